// The regular, arbitrary and from-curves polygon tools, the in-place editing of a polygon on the prompt bar,
// and the palette's dispatch to the tool of its current cell.
#include "Drafting/PolygonTools.h"

#include "Curves/CurveTools.h"
#include "Curves/HelpContext.h"
#include "Drafting/DraftingTools.h"
#include "Drafting/PolygonEntity.h"
#include "Foundation/Geometry.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysFrame.h"
#include "Platform/SysSound.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/WindowTable.h"

#include <cmath>
#include <new>
#include <vector>

namespace {

// Runs the interactive tools for regular, free-form and from-curves polygons. A tool sets its
// prompt fields and, for the first two kinds, a typed-value callback and the Ctrl hook, then loops
// until a command is pending or the frame is gone. Within a loop pass an InputContext calls a
// preview function for presses and moves, and the shared accept or discard function then settles
// the preview polygon it left. Typed values arrive separately and either change an existing
// polygon or point, or make a new polygon. PolygonTool picks the tool from the palette cell.
constexpr int kUndoTypedRegularPolygon = StringNo(646);
constexpr int kUndoPolygonFromCurves = StringNo(657);
constexpr int16_t kArbitraryMostPoints = 100;

const String& PolygonText(int number) {
    // The table keeps each text alive; the reference only counts the lookup.
    return StringRef(uint32_t(number)).GetString();
}

int16_t CurrentDrawingWindow() {
    return gAppState ? gAppState->currentWindow : -1;
}

// The fourth and later points moved into the plane of the first three.
void ProjectOntoFirstPlane(InputContext& input) {
    // Three points define the plane themselves, so there is nothing to move before the fourth.
    if (input.count < 4)
        return;
    Vec3 normal;
    Cross(input.points[0] - input.points[1], input.points[2] - input.points[1]).Normalize(normal);
    // A normalised vector has length 1, so a clearly shorter one means that the first three points
    // lie on a line and give no plane. The points then stay as entered.
    if (normal.Length() < 0.5)
        return;
    for (int32_t i = 3; i < input.count; ++i) {
        Vec3 onPlane;
        ProjectPointToPlane(onPlane, input.points[i], normal, input.points[0]);
        input.points[i] = onPlane;
    }
}

void RunRegularShape(uint8_t subtype) {
    const bool inscribed = subtype == kPolygonInscribed;
    ShowPrompt(1, 0, PolygonText(inscribed ? StringNo(674) : StringNo(675)));
    // The mode is also the index of the prompt shown again while stamping, so it must agree with
    // the order of kModePrompts.
    gPolygonToolMode = inscribed ? 4 : 5;
    InputContext input(2, 2);
    input.showPointSquares = 0;
    input.callback = PreviewNSided;
    // PreviewNSided reads this to tell the two kinds apart: 1 inscribed, anything else
    // circumscribed.
    input.callerValue = inscribed ? 1 : 2;
    {
        HelpContextScope help(inscribed ? 158 : 159);
        input.RunAndMeasure(1);
    }
    // A pending command wins even when both points are there: the shape is then dropped and not
    // finished.
    if (gCommandState || input.count < 2) {
        DiscardPreviewPolygon(&input);
        return;
    }
    AcceptPreviewPolygon(&input);
}

void RunArbitraryShape() {
    InputContext input(1, kArbitraryMostPoints);
    input.showPointSquares = 0;
    input.callback = PreviewArbitraryPolygon;
    input.callerValue = 1;
    ShowPrompt(1, 0, PolygonText(StringNo(653)));
    // Published so that OnArbitraryPointTyped can reach the points while the input runs. The
    // context is local to this function, so the pointer has to be cleared as soon as the run
    // returns.
    gPolygonInput = &input;
    input.RunAndMeasure(2);
    gPolygonInput = nullptr;
    ProjectOntoFirstPlane(input);
    if (gCommandState || input.count <= 2 || !input.previewEntity) {
        DiscardPreviewPolygon(&input);
        return;
    }
    std::vector<Vec3> outline(input.points, input.points + input.count);
    // Closes the outline unless the user already did so by clicking the first point again: three
    // separate points are stored as four, while a last point equal to the first adds nothing.
    if (PolygonPointsDiffer(outline.back(), outline.front()))
        outline.push_back(outline.front());
    auto* preview = static_cast<PolygonEntity*>(input.previewEntity);
    // The rubber band is taken away before the outline changes under it.
    if (preview->points && preview->pointCount > 0)
        preview->Display(-kDrawInvert);
    preview->SetPoints(outline.data(), int32_t(outline.size()));
    preview->Regenerate();
    // The preview also held the cursor position, which the new points leave out. It is drawn
    // inverted once more because AcceptPreviewPolygon starts by drawing it inverted to take it
    // away; without this the two would not cancel.
    preview->Display(-kDrawInvert);
    AcceptPreviewPolygon(&input);
}

} // namespace

// --- Regular polygons ---

int16_t PreviewNSided(InputContext* input, Vec3 cursor, int16_t event) {
    if (!input || input->count < 1)
        return 1;
    const bool inscribed = input->callerValue == 1;
    if (event == kPreviewPress && input->count == 1) {
        ShowPrompt(1, 0, PolygonText(inscribed ? StringNo(672) : StringNo(673)));
        ClearLineBatch();
    }
    PolygonEntity* preview =
        PreviewPolygon(input, inscribed ? kPolygonInscribed : kPolygonCircumscribed, false);
    if (!preview)
        return 1;
    // Set on every call and before the preview is regenerated, so a number of sides typed during
    // the drag shows at the next cursor move.
    preview->shape = gPolygonSides;
    // A cursor on the centre gives a zero radius and no direction for the first vertex, so the
    // preview stays as it was.
    if (!PolygonPointsDiffer(cursor, input->points[0]))
        return 1;
    const Vec3 defining[2] = {input->points[0], cursor};
    MovePreviewPolygon(preview, defining, 2, event);
    DefineRegularPolygonFields(preview, 1);
    return 1;
}

void PolygonNSidedTool(uint8_t subtype) {
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"polyuio_nsided");
        bar->AddOptionMenu(0, 2, 22, PolygonText(StringNo(662)).Text());
        bar->ActivateSubTools(nullptr);
    }
    gPolygonLineBatch.RemoveAll();
    gLastPolygon = nullptr;
    // Kept for OnNSidedValuesTyped, which has no subtype among its arguments when it makes a
    // polygon from typed values alone.
    gPolygonNSidedSubtype = subtype;
    DefineRegularPolygonFields(nullptr, 0);
    SetPromptCallback(OnNSidedValuesTyped);
    SetPolygonCtrlHook(PolygonCtrlPressHook);
    while (!gCommandState && SYS_FrameExists())
        RunRegularShape(subtype);
    // The hook and the callback are global, so they are taken off before leaving; otherwise Ctrl
    // or typed values would still reach this tool after it ended.
    SetPolygonCtrlHook(nullptr);
    SetPromptCallback(nullptr);
    if (bar)
        bar->EndCommand();
}

// The texts are the centre's three coordinates, the diameter and the number of sides. The size and
// sides are stored in any mode, which lets a running preview pick up the sides, but an entity is
// changed or made only in mode 0.
void OnNSidedValuesTyped(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    if (!texts)
        return;
    const Vec3 p0{texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble()};
    const double size = texts[3].ToDouble();
    const int32_t sides = texts[4].ToLong();
    // A count the outline cannot be built for is refused like one of fewer than three sides.
    if (sides < 3 || sides > kMaxPolygonSides) {
        SYS_Beep();
        DefineRegularPolygonFields(nullptr, 0);
        return;
    }
    gPolygonRadius = size / 2;
    gPolygonSides = sides;
    if (mode != 0)
        return;
    PolygonEntity* target = PolygonEditTarget(true);
    if (target && target->points && target->pointCount >= 2) {
        // The old direction from the centre is read before point 0 is overwritten, so the polygon
        // keeps its rotation. With the old centre at (0,0), the old second point at (0,3), a typed
        // centre of (0,0) and size 10, the new second point is (0,5).
        const Vec3 d = target->points[1] - target->points[0];
        BeginUndo(PolygonText(kUndoTypedRegularPolygon).Text());
        // Recorded before the points and shape change, so that undo has the former state to return
        // to.
        target->RecordUndo(7, 0);
        ShowPolygonUnlessErased(target, kDrawInvalidate);
        target->points[0] = p0;
        Vec3 radius;
        target->points[1] = p0 + ScaleToLength(radius, d, size / 2);
        target->shape = sides;
        target->Regenerate();
        ShowPolygonUnlessErased(target, kDrawInvalidate);
        RebuildOutlineLines(target);
        EndUndo();
        // Later typed values now reach this polygon through the in-place or prompt entity, no
        // longer through the last-polygon fallback, and Ctrl has nothing to stamp until another
        // polygon is finished.
        gLastPolygon = nullptr;
        DefineRegularPolygonFields(target, 0);
        return;
    }
    auto* polygon = new (std::nothrow) PolygonEntity;
    if (!polygon)
        return;
    if (!PolygonLinesChosen())
        polygon->fillPattern = 0;
    Vec3 radius;
    // There is no earlier direction to keep, so the second point goes along the first work-plane
    // axis.
    const Vec3 defining[2] = {p0, p0 + ScaleToLength(radius, CurrentWorkPlaneAxis(0), size / 2)};
    polygon->SetPoints(defining, 2);
    polygon->attributes.subtype = gPolygonNSidedSubtype;
    polygon->shape = sides;
    if (FinishPolygon(polygon)) {
        ShowPolygonUnlessErased(polygon, kDrawNormal);
        DefineRegularPolygonFields(polygon, 0);
    } else {
        // FinishPolygon refused the polygon, so it is still this function's to delete.
        polygon->DeleteThis(1);
    }
}

// --- Arbitrary polygons ---

int16_t PreviewArbitraryPolygon(InputContext* input, Vec3 cursor, int16_t event) {
    if (!input)
        return 1;
    const bool added = event == kPreviewPress;
    if (added) {
        ShowPrompt(1, 0, PolygonText(StringNo(651)));
        ClearLineBatch();
    }
    const int32_t n = input->count;
    if (n < 1)
        return 1;
    // One point makes no line yet, so its coordinates are shown and no preview is created.
    if (n == 1) {
        DefinePolygonPointFields(&input->points[0], 1);
        return 1;
    }
    RefreshWindow(CurrentDrawingWindow(), 0);
    PolygonEntity* preview = PreviewPolygon(input, kPolygonArbitrary, true);
    if (!preview)
        return 1;
    if (PolygonPointsDiffer(cursor, input->points[n - 1])) {
        // The placed points are copied and the cursor added at the end as the loose segment; the
        // input's own list must not grow by a mere move.
        std::vector<Vec3> points(input->points, input->points + n);
        points.push_back(cursor);
        MovePreviewPolygon(preview, points.data(), int32_t(points.size()), event);
        DefinePolygonPointFields(&input->points[n - 1], 1);
    }
    // The first point clicked again closes the polygon.
    if (added && n >= 3 && !PolygonPointsDiffer(input->points[n - 1], input->points[0])) {
        RequestInputFinish(0);
        SYS_Beep();
    }
    // Marks the preview as the one OnArbitraryPointTyped may redraw. Ctrl cannot stamp it yet,
    // because LivePolygon refuses a polygon that the drawing does not hold.
    gLastPolygon = preview;
    return 1;
}

void OnArbitraryPointTyped(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    if (mode != 0 || !texts)
        return;
    const Vec3 typed{texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble()};
    InputContext* input = gPolygonInput;
    if (input && input->count > 0) {
        // Typing corrects the point placed last; it does not add one.
        input->points[input->count - 1] = typed;
        if (gSnapManager) {
            // Tracking is switched on just for the calls that hand over the changed points, and
            // the former setting is put back afterwards.
            const int16_t tracking = gSnapManager->trackingSwitch;
            gSnapManager->trackingSwitch = 1;
            gSnapManager->SetMode(1);
            gSnapManager->SetRecentPoints(input->points, input->count);
            gSnapManager->trackingSwitch = tracking;
        }
        auto* preview = static_cast<PolygonEntity*>(input->previewEntity);
        if (preview && preview == gLastPolygon && preview->pointCount > 1)
            MovePreviewPolygon(preview, input->points, input->count, kPreviewMove);
    }
    DefinePolygonPointFields(&typed, 0);
}

void PolygonArbitraryTool() {
    gPolygonToolMode = 6;
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"polyuio_arb");
        bar->AddOptionMenu(0, 2, 22, PolygonText(StringNo(652)).Text());
        bar->ActivateSubTools(nullptr);
    }
    SetHelpContext(160);
    gPolygonLineBatch.RemoveAll();
    gLastPolygon = nullptr;
    DefinePolygonPointFields(nullptr, 0);
    SetPromptCallback(OnArbitraryPointTyped);
    SetPolygonCtrlHook(PolygonCtrlPressHook);
    while (!gCommandState && SYS_FrameExists())
        RunArbitraryShape();
    SetPolygonCtrlHook(nullptr);
    SetPromptCallback(nullptr);
    gLastPolygon = nullptr;
    gPolygonInput = nullptr;
    SetHelpContext(1);
    if (bar)
        bar->EndCommand();
}

// --- Polygons from curves ---

void PolygonFromCurvesTool() {
    gPolygonToolMode = 7;
    if (!gSelection)
        return;
    SelectRequest request = gSelection->defaultRequest;
    request.cursorId = 161;
    KindMask::Change(request.kindMask, 1, 3);
    while (!gCommandState && SYS_FrameExists()) {
        ShowPrompt(1, 0, PolygonText(StringNo(656)));
        const bool picked = gSelection->SelectCandidates(request, 1) && gSelection->recordCount > 0;
        // Tested before the pick is judged, so that leaving the tool also drops whatever was
        // selected so far.
        if (gCommandState) {
            gSelection->DeselectAll(true);
            break;
        }
        if (!picked)
            continue;
        DynArray curves;
        for (int32_t i = 0; i < gSelection->recordCount; ++i)
            if (DrawingEntity* entity = gSelection->Record(i).entity)
                curves.Append(entity);
        // Curves that do not close are refused, as the fill command refuses them.
        PolygonEntity* polygon = BuildPolygonFromCurves(curves);
        if (!polygon) {
            SYS_Beep();
            gSelection->DeselectAll(true);
            continue;
        }
        // The level is taken from the first picked curve and has to be set before the polygon is
        // regenerated.
        polygon->attributes.resolutionLevel =
            static_cast<DrawingEntity*>(curves.At(0))->attributes.resolutionLevel;
        polygon->Regenerate();
        BeginUndo(PolygonText(kUndoPolygonFromCurves).Text());
        // This tool does not go through FinishPolygon, so the lines option, the current line
        // attributes and gLastPolygon play no part in it.
        if (gDrawing)
            gDrawing->AddEntity(polygon);
        polygon->RecordUndo(4, 0);
        polygon->Display(kDrawNormal);
        gSelection->DeselectAll(true);
        gSelection->SelectEntity(polygon, false, 1, true);
        EndUndo();
    }
}

// --- In-place editing and the dispatch ---

void EditPolygonInPlace(PolygonEntity* polygon) {
    if (!polygon)
        return;
    // Both tests rely on the order of the subtype values: the two regular kinds come first, the
    // rectangle kinds up to the rotated-corners one after them. Other polygons get no fields.
    const uint8_t subtype = polygon->attributes.subtype;
    if (subtype < kPolygonInscribed || subtype > kPolygonRotatedCorners)
        return;
    if (subtype <= kPolygonCircumscribed) {
        DefineRegularPolygonFields(polygon, 0);
        SetPromptCallback(OnNSidedValuesTyped);
    } else {
        DefineRectangleFields(polygon, 0);
        SetPromptCallback(OnRectValuesTyped);
    }
    SetActivePromptField(0);
    SetPromptEntity(polygon);
    // PolygonEditTarget looks here first, so typed values go to this polygon until PolygonTool
    // starts and clears the pointer.
    gInPlacePolygon = polygon;
}

void PolygonTool() {
    gInPlacePolygon = nullptr;
    gCurveToolRunning = 1;
    if (gSelection)
        gSelection->DeselectAll(true);
    while (!gCommandState && SYS_FrameExists()) {
        // The cell stays -1 when there is no palette, which leads to the default case: prompt and
        // wait.
        int16_t cell = -1, value = 0;
        if (gPolygonPopup)
            gPolygonPopup->GetCurrentTool(&cell, &value);
        switch (cell) {
        case 0:
            PolygonRectTool();
            break;
        case 1:
            PolygonNSidedTool(kPolygonInscribed);
            break;
        case 2:
            PolygonNSidedTool(kPolygonCircumscribed);
            break;
        case 3:
            PolygonArbitraryTool();
            break;
        case 4:
            PolygonFromCurvesTool();
            break;
        default:
            ShowPrompt(1, 0, PolygonText(StringNo(687)));
            WaitForCommand();
            break;
        }
        // Without a palette the choice could not change, so the tool ends after one round.
        if (!gPolygonPopup)
            break;
        CheckPaletteCommandDone(gPolygonPopup);
    }
    gCurveToolRunning = 0;
}
