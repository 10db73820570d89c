// The polygon tools' shared parts: the state, the creation option and the line batch, the prompt-bar field
// sets, the preview polygons, the common finish, the rectangle tool with its typed edits, and stamping.
#include "Drafting/PolygonTools.h"

#include "Curves/CurveTools.h"
#include "Curves/HelpContext.h"
#include "Curves/LineEntity.h"
#include "Drafting/PolygonEntity.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysFrame.h"
#include "Shell/CommandState.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/WindowTable.h"

#include <cmath>
#include <new>
#include <vector>

// Holds what the polygon tools share: the current values, the field sets, the preview's life
// cycle, the rectangle tool and stamping. A preview function fetches or creates the input's
// preview polygon and moves it by inverted drawing; when the input ends, the preview is accepted
// or discarded. Accepted, typed and stamped polygons pass through FinishPolygon, which adds them
// to the drawing, applies the lines option and remembers them in gLastPolygon. The remembered
// pointers can outlive their entities, so LivePolygon checks them against the drawing before use.
PopupPalette* gPolygonPopup = nullptr;
// Set by the tool that runs: 0 to 3 are the rectangle sub-tools, 4 and 5 the regular polygons, 6
// the arbitrary and 7 the from-curves tool. It stays -1 until one has run.
int32_t gPolygonToolMode = -1;
PolygonEntity* gLastPolygon = nullptr;
PolygonEntity* gInPlacePolygon = nullptr;
// Points to a local object of RunArbitraryShape, so it is null except while that input runs.
InputContext* gPolygonInput = nullptr;
// The outline lines made last. It holds bare pointers that undo or a purge can leave behind, so
// entries are read through BatchLine.
DynArray gPolygonLineBatch;
uint8_t gPolygonNSidedSubtype = 8;
int32_t gPolygonSides = 6;
// Half of the size shown in the field, which is a diameter: 5 here shows as 10.
double gPolygonRadius = 5.0;
double gPolygonWidth = 3.0;
double gPolygonHeight = 3.0;
// The time of the Ctrl press handled last. It starts at -2 because -1 already means that there is
// no press.
int32_t gPolygonCtrlStamp = -2;
int32_t gPolygonStampCtrl = -2;
uint8_t gPolygonStampDone = 0;

namespace {

constexpr int16_t kLinesOption = 1;
constexpr int kUndoNewPolygon = StringNo(644);
constexpr int kUndoTypedRectangle = StringNo(649);
constexpr int kTextNoPolygon = StringNo(654);
constexpr int kTextPolygonCaption = StringNo(655);

// The rectangle sub-tools: their bitmap, tip, help, first prompt, points, preview and its mode.
struct RectSubTool {
    const char16_t* bitmap;
    int tip;
    int16_t isDefault;
    int32_t help;
    int prompt;
    int16_t points;
    InputPreviewCallback preview;
    int32_t previewMode;
};
// The row number is the sub-tool number and also the tool mode, so the rows must keep the order of
// the first four entries of kModePrompts. The last column reaches the preview function as
// callerValue.
const RectSubTool kRectSubTools[4] = {
    {u"POLYGON_CENTER_PT_ON.bmp", StringNo(658), 0, 157, StringNo(666), 2, PreviewRectTwoPoints, 1},
    {u"POLYGON_DIAGONALS.bmp", StringNo(659), 1, 388, StringNo(665), 2, PreviewRectTwoPoints, 2},
    {u"POLYGON_CENTER.bmp", StringNo(660), 0, 389, StringNo(671), 3, PreviewRectThreePoints, 3},
    {u"POLYGON_AXIS.bmp", StringNo(661), 0, 390, StringNo(665), 3, PreviewRectThreePoints, 4},
};
// The prompt of each tool mode, shown again while stamping.
const int kModePrompts[8] = {StringNo(666), StringNo(665), StringNo(671), StringNo(665),
                             StringNo(674), StringNo(675), StringNo(653), StringNo(656)};

Vec3 ScaledAxis(const Vec3& axis, double length) {
    Vec3 out;
    return ScaleToLength(out, axis, length);
}

// Labels, values and types of a field set, defined anew or refreshed in place.
void ApplyFieldSet(int count, const int* labels, const double* values, const uint8_t* types, int16_t active,
                   int16_t refresh) {
    // A refresh changes the values alone, leaving the labels and the active field as they are; the
    // previews use it so as not to define the fields anew at every cursor move.
    if (refresh) {
        SetPromptFieldValues(values, nullptr);
        return;
    }
    String texts[2 * kPromptFields];
    for (int i = 0; i < count; ++i)
        texts[i] = StringRef(uint32_t(labels[i])).GetString();
    DefinePromptField(count, texts, values, types, -1);
    // A negative number leaves the active field alone.
    if (active >= 0)
        SetActivePromptField(active);
}

const int kPointLabels[3] = {StringNo(134), StringNo(135), StringNo(136)};
const uint8_t kPointTypes[3] = {kFieldPointX, kFieldPointX + 1, kFieldPointX + 2};

double TypedPolygonValue(const String* texts, int field) {
    return texts ? texts[field].ToDouble() : 0.0;
}

// One shape of a rectangle sub-tool: its points with the preview, then the finished rectangle.
void RunRectShape(const RectSubTool& tool) {
    ShowPrompt(1, 0, StringRef(uint32_t(tool.prompt)).GetString());
    // The same number is given as least and most, so the input ends by itself with the last point
    // the shape needs.
    InputContext input(tool.points, tool.points);
    input.showPointSquares = 0;
    input.callback = tool.preview;
    input.callerValue = tool.previewMode;
    input.RunAndMeasure(1);
    if (gCommandState || input.count < tool.points) {
        DiscardPreviewPolygon(&input);
        return;
    }
    AcceptPreviewPolygon(&input);
}

// The number indexes the table unchecked; the caller has to keep it between 0 and 3.
void RunRectSubTool(int16_t subTool) {
    const RectSubTool& tool = kRectSubTools[subTool];
    gPolygonToolMode = subTool;
    SetHelpContext(tool.help);
    // Cleared so that typed values do not change, and Ctrl does not stamp, a polygon made before
    // this sub-tool began.
    gLastPolygon = nullptr;
    DefineRectangleFields(nullptr, 0);
    SetPromptCallback(OnRectValuesTyped);
    SetPolygonCtrlHook(PolygonCtrlPressHook);
    while (!gCommandState && SYS_FrameExists())
        RunRectShape(tool);
    SetPolygonCtrlHook(nullptr);
    SetPromptCallback(nullptr);
}

} // namespace

// --- State, option and lines ---

bool PolygonPointsDiffer(const Vec3& a, const Vec3& b) {
    // Compared axis by axis, not by distance: points that differ by 0.0000009 on all three axes
    // still count as the same.
    return std::fabs(a.x - b.x) >= 1e-6 || std::fabs(a.y - b.y) >= 1e-6 || std::fabs(a.z - b.z) >= 1e-6;
}

void SetPolygonCtrlHook(ModifierHook hook) {
    if (gAppState)
        gAppState->SetCtrlHook(hook);
}

// Looks for the polygon that typed values should change: the one edited in place, then the one
// attached to the prompt bar, then the last one made. The first that is live and fits wins; null
// tells the caller to make a new one.
PolygonEntity* PolygonEditTarget(bool regular) {
    auto fits = [regular](PolygonEntity* polygon) {
        const uint8_t subtype = polygon ? polygon->attributes.subtype : 0;
        const bool isRegular = subtype == kPolygonInscribed || subtype == kPolygonCircumscribed;
        // With regular set, rectangles and other kinds are passed over, because the size and sides
        // fields mean nothing to them. Without it any polygon fits, regular ones included.
        return polygon && (!regular || isRegular) ? polygon : nullptr;
    };
    if (PolygonEntity* inPlace = fits(LivePolygon(gInPlacePolygon)))
        return inPlace;
    DrawingEntity* attached = GetPromptEntity(1);
    // The prompt can have any kind of entity attached, so the kind is tested before the cast.
    if (attached && attached->Kind() == kPolygonEntityKind)
        if (PolygonEntity* polygon = fits(LivePolygon(static_cast<PolygonEntity*>(attached))))
            return polygon;
    return fits(LivePolygon(gLastPolygon));
}

void ShowPolygonUnlessErased(PolygonEntity* polygon, int mode) {
    // With the lines option a finished polygon is in the drawing but marked erased, and showing it
    // would draw it over its own lines.
    if (polygon && !polygon->IsErased())
        polygon->Display(mode);
}

PolygonEntity* LivePolygon(PolygonEntity* polygon) {
    // Only the pointer is compared until the drawing is found to hold it: a purged polygon is freed.
    if (!polygon || !gDrawing || !gDrawing->FindNode(polygon) || polygon->Kind() != kPolygonEntityKind)
        return nullptr;
    // The lines option leaves the polygon erased on purpose; any other erased polygon is gone for the user.
    if (polygon->IsErased() && !PolygonLinesChosen())
        return nullptr;
    return polygon;
}

bool PolygonLinesChosen() {
    // Read from the prompt bar at each call and not remembered, so the answer can change while a
    // tool runs.
    return GetPromptFieldChoice(0) == kLinesOption;
}

namespace {

// The batch's line when the drawing still holds it (undo and a purge may have taken it away).
DrawingEntity* BatchLine(int index) {
    auto* line = static_cast<DrawingEntity*>(gPolygonLineBatch.At(index));
    return line && gDrawing && gDrawing->FindNode(line) ? line : nullptr;
}

// Drops the selection and forgets the lines; the lines themselves stay in the drawing.
void DeselectBatch() {
    for (int i = 0; gSelection && i < gPolygonLineBatch.GetCount(); ++i)
        if (DrawingEntity* line = BatchLine(i))
            gSelection->DeselectEntity(line, 0, true, false);
    gPolygonLineBatch.RemoveAll();
}

// New lines along the polygon's outline, made, recorded and selected, and appended to the batch.
void AddOutlineLines(PolygonEntity* polygon) {
    const std::vector<Vec3> outline = polygon->BuildOutline();
    // Fewer than two points make no line. This returns before the selection bracket opens, so the
    // bracket is never left open.
    if (outline.size() < 2 || !gDrawing)
        return;
    BatchSelectionUpdate(1);
    // One line per pair of neighbours: the five points of a rectangle make four lines.
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        auto* line = new (std::nothrow) LineEntity(outline[i], outline[i + 1]);
        if (!line)
            break;
        line->Regenerate();
        gDrawing->AddEntity(line);
        // Each line is recorded once it is in the drawing. The callers here have already begun an
        // undo step, so undoing takes all the lines back together.
        line->RecordUndo(4, 0);
        if (gSelection)
            gSelection->SelectEntity(line, false, 1, false);
        gPolygonLineBatch.Append(line);
    }
    BatchSelectionUpdate(2);
}

} // namespace

void ClearLineBatch() {
    // Called when the next shape begins, so that the lines of the previous one lose their
    // selection; without the lines option the batch is left alone.
    if (PolygonLinesChosen())
        DeselectBatch();
}

void MakeOutlineLines(PolygonEntity* polygon) {
    if (!polygon)
        return;
    DeselectBatch();
    AddOutlineLines(polygon);
}

void RebuildOutlineLines(PolygonEntity* polygon) {
    if (!polygon || !PolygonLinesChosen())
        return;
    for (int i = 0; i < gPolygonLineBatch.GetCount(); ++i) {
        DrawingEntity* line = BatchLine(i);
        // Lines the drawing no longer holds, and those already erased, are passed over, so an edit
        // neither touches freed memory nor records an erasure twice.
        if (!line || line->IsErased())
            continue;
        line->Display(kDrawErase);
        line->RecordUndo(6, 1);
        RefreshLinkedEntities(line);
    }
    gPolygonLineBatch.RemoveAll();
    // The new lines join the batch, so that the next typed edit replaces them in turn.
    AddOutlineLines(polygon);
    // AddOutlineLines has just selected the new lines; after a typed edit nothing is to stay
    // selected.
    if (gSelection)
        gSelection->DeselectAll(true);
}

// Answers 0, having changed nothing, when the polygon has no points; the caller then still owns it
// and must delete it. Once it answers 1 the polygon must not be deleted by the caller.
int16_t FinishPolygon(PolygonEntity* polygon) {
    if (!polygon || !polygon->points || polygon->pointCount <= 0)
        return 0;
    if (gAppState)
        polygon->attributes.lineAttributes = gAppState->lineAttributes;
    BeginUndo(StringRef(kUndoNewPolygon).GetText());
    polygon->Regenerate();
    if (gDrawing)
        gDrawing->AddEntity(polygon);
    if (PolygonLinesChosen()) {
        MakeOutlineLines(polygon);
        // The polygon stays in the drawing, erased, beside its lines. Typed edits and stamping
        // still need it as the source of the outline, and LivePolygon lets it through while the
        // lines option is on.
        polygon->attributes.erased = kErasedUndoable;
    } else {
        polygon->RecordUndo(4, 0);
        SetPromptEntity(polygon);
    }
    gLastPolygon = polygon;
    EndUndo();
    return 1;
}

// --- Field sets ---

void DefinePolygonPointFields(const Vec3* point, int16_t refresh) {
    const Vec3 p = point ? *point : CurrentWorkPlaneOrigin();
    const double values[3] = {p.x, p.y, p.z};
    ApplyFieldSet(3, kPointLabels, values, kPointTypes, -1, refresh);
}

void DefineRectangleFields(const PolygonEntity* polygon, int16_t refresh) {
    static const int labels[5] = {StringNo(134), StringNo(135), StringNo(136), StringNo(647), StringNo(648)};
    static const uint8_t types[5] = {kFieldPointX, kFieldPointX + 1, kFieldPointX + 2, kFieldLength,
                                     kFieldLength};
    const bool given = polygon && polygon->points && polygon->pointCount > 0;
    // Without a usable polygon the fields show the work-plane origin and the stored width and
    // height, so they are never empty.
    const Vec3 p = given ? polygon->points[0] : CurrentWorkPlaneOrigin();
    const double values[5] = {p.x, p.y, p.z, given ? polygon->width : gPolygonWidth,
                              given ? polygon->height : gPolygonHeight};
    ApplyFieldSet(5, labels, values, types, 3, refresh);
}

void DefineRegularPolygonFields(const PolygonEntity* polygon, int16_t refresh) {
    static const int labels[5] = {StringNo(134), StringNo(135), StringNo(136), StringNo(137), StringNo(645)};
    static const uint8_t types[5] = {kFieldPointX, kFieldPointX + 1, kFieldPointX + 2, kFieldLength,
                                     kFieldWhole};
    // Two points are needed because the size comes from the distance between them: a centre at
    // (0,0) and a second point at (0,5) show as 10, which OnNSidedValuesTyped halves again.
    const bool given = polygon && polygon->points && polygon->pointCount > 1;
    const Vec3 p = given ? polygon->points[0] : CurrentWorkPlaneOrigin();
    const double values[5] = {
        p.x, p.y, p.z, given ? 2 * PointDistance(polygon->points[1], polygon->points[0]) : 2 * gPolygonRadius,
        given ? std::trunc(polygon->shape) : double(gPolygonSides)};
    ApplyFieldSet(5, labels, values, types, 3, refresh);
}

// --- Preview polygons ---

PolygonEntity* PreviewPolygon(InputContext* input, uint8_t subtype, bool keepFill) {
    if (!input)
        return nullptr;
    // The first call creates the polygon and later calls return that same one, so the subtype and
    // fill arguments count just once per input.
    if (input->previewEntity)
        return static_cast<PolygonEntity*>(input->previewEntity);
    auto* preview = new (std::nothrow) PolygonEntity;
    if (!preview)
        return nullptr;
    preview->SetColorRgb(0, 0, 0);
    preview->attributes.subtype = subtype;
    if (!keepFill && !PolygonLinesChosen())
        preview->fillPattern = 0;
    Vec3 frame[3];
    // The plane of the current snap is preferred, and the work plane stands in when there is none.
    // The axes are set here, before any points arrive.
    if (gSnapManager && gSnapManager->GetSnapFrame(frame)) {
        preview->SetPlaneAxes(frame);
    } else {
        const Vec3 axes[2] = {CurrentWorkPlaneAxis(0), CurrentWorkPlaneAxis(1)};
        preview->SetPlaneAxes(axes);
    }
    // The input carries the polygon from here on, until the accept or discard function takes it
    // off again.
    input->previewEntity = preview;
    return preview;
}

// Inverted drawing undoes itself when repeated, so the old shape must be drawn again before its
// points change. On a redraw event that step is left out, since drawing a shape no longer on the
// screen would make it appear. The preview must not be null.
void MovePreviewPolygon(PolygonEntity* preview, const Vec3* points, int32_t count, int16_t event) {
    if (preview->points && preview->pointCount > 0 && event != kPreviewRedraw)
        preview->Display(-kDrawInvert);
    preview->SetPoints(points, count);
    preview->Regenerate();
    preview->Display(-kDrawInvert);
}

void DiscardPreviewPolygon(InputContext* input) {
    if (!input || !input->previewEntity)
        return;
    auto* preview = static_cast<PolygonEntity*>(input->previewEntity);
    // Taken off the input first, so that nothing can reach the polygon through it while it is
    // being removed.
    input->previewEntity = nullptr;
    if (gAppState)
        RefreshWindow(gAppState->currentWindow, 0);
    // The rubber band is taken away as it was drawn: drawn inverted once more.
    if (preview->points && preview->pointCount > 0)
        preview->Display(-kDrawInvert);
    // The arbitrary preview registers itself as the last polygon; the pointer would dangle after
    // the deletion below.
    if (gLastPolygon == preview)
        gLastPolygon = nullptr;
    preview->DeleteThis(1);
}

void AcceptPreviewPolygon(InputContext* input) {
    auto* preview = input ? static_cast<PolygonEntity*>(input->previewEntity) : nullptr;
    if (input)
        input->previewEntity = nullptr;
    if (preview && preview->points && preview->pointCount > 0)
        preview->Display(-kDrawInvert);
    // The colour changes after the inverted shape is gone, because the second drawing has to match
    // the first to cancel it.
    if (preview && gAppState)
        preview->SetColor(gAppState->lineAttributes.color);
    if (preview && FinishPolygon(preview)) {
        ShowPolygonUnlessErased(preview, kDrawNormal);
        return;
    }
    if (gLastPolygon == preview)
        gLastPolygon = nullptr;
    if (preview)
        preview->DeleteThis(1);
    // Reached with no preview at all as well as with one that had no points, for instance when the
    // points clicked all fell together.
    ShowMessageBox(1, StringRef(kTextNoPolygon).GetString(), StringRef(kTextPolygonCaption).GetString());
}

int16_t PreviewRectTwoPoints(InputContext* input, Vec3 cursor, int16_t event) {
    if (!input || input->count < 1)
        return 1;
    const bool corners = input->callerValue == 2;
    if (event == kPreviewPress) {
        ClearLineBatch();
        ShowPrompt(1, 0, StringRef(corners ? StringNo(663) : StringNo(664)).GetString());
    }
    PolygonEntity* preview =
        PreviewPolygon(input, corners ? kPolygonTwoCorners : kPolygonCentreCorner, false);
    // A cursor on the first point would give a rectangle without size, so the last preview is
    // kept.
    if (!preview || !PolygonPointsDiffer(cursor, input->points[0]))
        return 1;
    const Vec3 defining[2] = {input->points[0], cursor};
    MovePreviewPolygon(preview, defining, 2, event);
    DefineRectangleFields(preview, 1);
    return 1;
}

int16_t PreviewRectThreePoints(InputContext* input, Vec3 cursor, int16_t event) {
    if (!input)
        return 1;
    const bool byCentre = input->callerValue == 3;
    if (event == kPreviewPress && input->count >= 1 && input->count <= 2) {
        static const int prompts[2][2] = {{StringNo(667), StringNo(669)}, {StringNo(668), StringNo(670)}};
        // The row is the kind of rectangle and the column the number of points placed less one: by
        // centre with two points down, the text is 669.
        ShowPrompt(1, 0, StringRef(uint32_t(prompts[byCentre ? 0 : 1][input->count - 1])).GetString());
        ClearLineBatch();
    }
    if (input->count < 2)
        return 1;
    PolygonEntity* preview =
        PreviewPolygon(input, byCentre ? kPolygonRotatedCentre : kPolygonRotatedCorners, false);
    // The cursor is the third defining point and has to differ from both placed ones, or a side
    // would have no length.
    if (!preview || !PolygonPointsDiffer(cursor, input->points[0]) ||
        !PolygonPointsDiffer(cursor, input->points[1]))
        return 1;
    const Vec3 defining[3] = {input->points[0], input->points[1], cursor};
    MovePreviewPolygon(preview, defining, 3, event);
    DefineRectangleFields(preview, 1);
    return 1;
}

// --- The rectangle tool ---

void PolygonRectTool() {
    SetHelpContext(157);
    gPolygonLineBatch.RemoveAll();
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"polyuio");
        for (const RectSubTool& tool : kRectSubTools)
            bar->AddSubTool(tool.bitmap, StringRef(uint32_t(tool.tip)).GetString().Text(), tool.isDefault);
        // Polygons unless the user asks for lines.
        bar->AddOptionMenu(0, 2, 22, StringRef(662).GetString().Text());
        bar->ActivateSubTools(nullptr);
        bar->MirrorSubToolImage(5, 0, 100, 9);
    }
    for (;;) {
        // A sub-tool change (2) comes back as 0 and starts the new sub-tool.
        const int16_t state = bar ? bar->CheckInterrupt() : gCommandState;
        // Any state left after the interrupt check ends the tool, while a sub-tool change has
        // already been turned into 0 and goes round again.
        if (state || !SYS_FrameExists())
            break;
        // Without a bar the default sub-tool is used: number 1, by diagonal corners.
        const int16_t subTool = bar ? bar->GetCurrentSubTool() : 1;
        if (subTool >= 0 && subTool < 4)
            RunRectSubTool(subTool);
        else
            WaitForCommand();
    }
    SetHelpContext(1);
    if (bar)
        bar->EndCommand();
}

// Builds the rectangle from one corner and the two work-plane axes: (1,2,0) with width 4 and
// height 3 has its opposite corner at (5,5,0) when the axes are plain x and y. Returns null on
// failure, with nothing left to delete.
PolygonEntity* MakeRectFromValues(double x, double y, double z, double width, double height) {
    auto* polygon = new (std::nothrow) PolygonEntity;
    if (!polygon)
        return nullptr;
    const Vec3 p0{x, y, z};
    const Vec3 defining[2] = {p0, p0 + ScaledAxis(CurrentWorkPlaneAxis(0), width) +
                                      ScaledAxis(CurrentWorkPlaneAxis(1), height)};
    polygon->SetPoints(defining, 2);
    polygon->attributes.subtype = kPolygonTwoCorners;
    if (!FinishPolygon(polygon)) {
        polygon->DeleteThis(1);
        return nullptr;
    }
    ShowPolygonUnlessErased(polygon, kDrawNormal);
    return polygon;
}

void OnRectValuesTyped(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    if (mode != 0 || !texts)
        return;
    const Vec3 p0{TypedPolygonValue(texts, 0), TypedPolygonValue(texts, 1), TypedPolygonValue(texts, 2)};
    const double width = TypedPolygonValue(texts, 3), height = TypedPolygonValue(texts, 4);
    PolygonEntity* target = PolygonEditTarget(false);
    if (!target) {
        target = MakeRectFromValues(p0.x, p0.y, p0.z, width, height);
        DefineRectangleFields(target, 0);
        return;
    }
    // A zero width or height would flatten the rectangle, so the target stays as it is and the
    // fields are filled again from it below.
    if (width != 0 && height != 0) {
        BeginUndo(StringRef(kUndoTypedRectangle).GetText());
        target->RecordUndo(7, 0);
        if (gSelection)
            gSelection->DeselectAll(true);
        ShowPolygonUnlessErased(target, 4);
        const uint8_t subtype = target->attributes.subtype;
        if (subtype >= kPolygonCentreCorner && subtype <= kPolygonRotatedCorners && target->points) {
            // For the centre kinds the other points lie half a side away: width 6 and height 4
            // about (0,0) put the second point of a centre-corner rectangle at (3,2).
            const bool halves = subtype == kPolygonCentreCorner || subtype == kPolygonRotatedCentre;
            const Vec3 w = ScaledAxis(target->xAxis, halves ? width / 2 : width);
            const Vec3 h = ScaledAxis(target->yAxis, halves ? height / 2 : height);
            target->points[0] = p0;
            // The two-point kinds store the diagonal corner. The three-point kinds store the end
            // of the width first and then go on along the height, so their third point is the
            // diagonal corner.
            if (subtype <= kPolygonTwoCorners && target->pointCount >= 2) {
                target->points[1] = p0 + w + h;
            } else if (target->pointCount >= 3) {
                target->points[1] = p0 + w;
                target->points[2] = target->points[1] + h;
            }
            // Set together with the points, because BuildOutline sizes these subtypes from the
            // fields.
            target->width = width;
            target->height = height;
        }
        target->Regenerate();
        ShowPolygonUnlessErased(target, kDrawNormal);
        RebuildOutlineLines(target);
        EndUndo();
    }
    DefineRectangleFields(target, 0);
}

// --- Stamping ---

int PolygonCtrlPressHook(int) {
    const int32_t time = gAppState ? gAppState->ctrlTime : -1;
    if (time == -1 || time == gPolygonCtrlStamp) {
        ShowPrompt(5, 0, String());
        return 0;
    }
    gPolygonCtrlStamp = time;
    // Taken off while stamping runs its own loop and its own hook; otherwise the press could start
    // a second round inside the first.
    SetPolygonCtrlHook(nullptr);
    if (LivePolygon(gLastPolygon)) {
        // A mode outside the table, such as the initial -1, falls back to the first prompt.
        const int mode = gPolygonToolMode >= 0 && gPolygonToolMode < 8 ? gPolygonToolMode : 0;
        ShowPrompt(4, 0, StringRef(uint32_t(kModePrompts[mode])).GetString());
        StampLastPolygon();
    }
    SetPolygonCtrlHook(PolygonCtrlPressHook);
    return 0;
}

int StampCtrlHook(int) {
    const int32_t time = gAppState ? gAppState->ctrlTime : -1;
    // Another valid press time keeps stamping alive; -1 or 0 sets the flag that ends the loop in
    // StampLastPolygon.
    if (time != -1 && time != 0) {
        gPolygonStampCtrl = time;
        gPolygonStampDone = 0;
    } else {
        ShowPrompt(5, 0, String());
        gPolygonStampDone = 1;
    }
    return 0;
}

// Puts a copy of the last polygon at each click until Ctrl or a command ends it. It leaves its own
// hook installed, so the caller has to put the former one back.
void StampLastPolygon() {
    SetPolygonCtrlHook(StampCtrlHook);
    gPolygonStampCtrl = -2;
    gPolygonStampDone = 0;
    while (!gPolygonStampDone && !gCommandState && SYS_FrameExists()) {
        int32_t count = 1;
        int16_t button = 0;
        Vec3 picked[2] = {gLastPoint, gLastPoint};
        GetPointWithPreview(&count, picked, 2, &button, 0, nullptr);
        // Both can change while the pick waits, so they are tested again before the point is used.
        if (gCommandState || gPolygonStampDone)
            break;
        // Fetched anew in each round: FinishPolygon has made the latest copy the last polygon, and
        // an undo may have removed the one before.
        PolygonEntity* last = LivePolygon(gLastPolygon);
        if (button && last && last->points && last->pointCount > 0) {
            const Vec3 target = gSnapManager ? gSnapManager->GetSnapPoint() : picked[0];
            // The first stored point lands on the target: from (1,1) to a target of (4,5) the copy
            // moves by (3,4). For a polygon defined by its centre, that is the centre.
            const Vec3 shift = target - last->points[0];
            ::Transform move;
            move.Translate(move, shift.x, shift.y, shift.z);
            auto* copy = static_cast<PolygonEntity*>(last->Duplicate(&move));
            // Each copy goes through the common finish, so it is an undo step of its own and
            // follows the lines option like a drawn polygon.
            if (copy && FinishPolygon(copy)) {
                ShowPolygonUnlessErased(copy, kDrawNormal);
                if (PolygonLinesChosen())
                    HighlightPromptEntity(0);
                else
                    DefinePolygonPointFields(&copy->points[0], 0);
            } else if (copy) {
                copy->DeleteThis(1);
            }
        }
        // The rest of a click (its release) is dispatched before the next pick; after a mere move nothing
        // is, or a press already waiting would be dispatched here and lost to the pick.
        while (button && DrainMouseMessages() != 0 && SYS_FrameExists()) {
        }
    }
}
