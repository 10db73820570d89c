// The auxiliary view tools: the palette, the tool loop, the model, arrow, section and detail views with
// their callouts, the sheet and regenerate tools, and the shared picking, activation, labels and placement.
#include "Views/AuxViewTools.h"

#include "Curves/CircleEntity.h"
#include "Curves/HelpContext.h"
#include "Drafting/DetailCalloutDimension.h"
#include "Drafting/DimensionCommands.h"
#include "Drafting/DimensionStyle.h"
#include "Drafting/LinePatterns.h"
#include "Drafting/PolylineDrawing.h"
#include "Drafting/SectionLineDimension.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDraw.h"
#include "Platform/SysFrame.h"
#include "Shell/CommandState.h"
#include "Shell/MessageBox.h"
#include "Shell/ModelToSheet.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Shell/ToolTable.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/UndoList.h"
#include "Views/AuxView.h"
#include "Views/AuxViewEditing.h"
#include "Views/AuxViewEntity.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"
#include "Views/ViewTools.h"

#include <cmath>
#include <new>

// Runs the commands that create auxiliary views on a sheet and the callouts that mark them on the
// parent view. The palette loop starts one tool at a time, and the view tools repeat until the
// command state is set. A round picks or activates a parent, takes points, builds a child view,
// lets the user drag it into place, then adds it to the drawing inside an undo step. The Create
// functions read the parent from the active view, so activation has to come before them. The
// label, detail scale factor and last created view are shared with the prompt bar callbacks, which
// edit that view between rounds.
PopupPalette* gAuxViewPalette = nullptr;
// Label for the next callout. NextViewLabel computes it, and the prompt bar callbacks overwrite it
// with what the user types.
String gViewLabel;
// Multiplies the parent's scale when a detail view is made. DetailFieldCallback stores only values
// above zero here.
double gDetailScaleFactor = 2.0;
// The view that edits in the prompt bar apply to. It is null until the running tool has finished a
// view, and then a typed label changes only gViewLabel.
AuxViewEntity* gLastAuxView = nullptr;
uint8_t gSheetEditing = 0;

namespace {

// View-plane radius of the preview circle now on the screen, or -1 when none has been drawn.
// DetailViewTool resets it each round.
double gDetailPreviewRadius = -1.0;
// Pixel of the moving corner of the last rubber band. An x of -1 means that no outline is on the
// screen.
int32_t gRubberX = -1, gRubberY = -1;

constexpr uint32_t kAvModelViewName = 566;

struct AuxToolCell {
    const char* bitmap;
    uint32_t tip;
    uint32_t help;
};

// The index is the palette cell, and the switch in AuxViewTool depends on the same order, so a
// cell moved here must be moved there too.
const AuxToolCell kAuxToolCells[6] = {
    {"AUXVIEW_SHEET.bmp", 4561, 4558},   {"AUXVIEW_PRINCIPLE.bmp", 4562, 4559},
    {"AUXVIEW_AUXVIEW.bmp", 4573, 4025}, {"AUXVIEW_SECTION.bmp", 4574, 4024},
    {"AUXVIEW_DETAIL.bmp", 4572, 4023},  {"AUXVIEW_REGEN.bmp", 4563, 4560},
};

String AvText(uint32_t number) {
    return StringRef(number).GetString();
}

// Vectors no longer than 1e-14 come back unchanged rather than scaled, which avoids a division by
// zero. Callers can therefore get a near-zero vector instead of a unit one.
Vec3 AvUnit(const Vec3& v) {
    const double l = v.Length();
    return l > 1e-14 ? (1.0 / l) * v : v;
}

// Points from the eye to the reference point, so into the scene and away from the viewer. The
// cross products that find drag directions depend on this sense.
Vec3 AvViewDirection(const ViewRecord& view) {
    return AvUnit(view.ref - view.eye);
}

// Accepts null and passes it on, so callers can chain it with AvActiveView and test only the
// result.
ViewRecord* AvOwnView(AuxViewEntity* view) {
    return view ? view->settings.ownView : nullptr;
}

AuxViewEntity* AvActiveView() {
    return gAppState ? AsAuxView(gAppState->activeAuxView) : nullptr;
}

void AvRefreshAndRedraw() {
    if (gAppState)
        SYS_RefreshWindow(gAppState->currentWindow);
    if (gWindowView && gRenderOptions)
        gWindowView->Redraw(gRenderOptions->StaticMode, 1);
}

// The window pixel of a world point through the window view.
void AvWindowPixel(const Vec3& p, int32_t& x, int32_t& y) {
    // Without a window view both coordinates stay 0, so callers always get defined values.
    x = y = 0;
    if (gWindowView)
        gWindowView->PointToScreen(p, &x, &y);
}

// Callers take an outline off by drawing the same rectangle a second time, so the corners must
// match the first call exactly. The pen is set back afterwards so that later drawing does not
// inherit it.
void AvInvertRectangle(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    SYS_SetColorIndex(0);
    SYS_SetPen(2, 1, 0);
    SYS_DrawRectOutline(x0, y0, x1, y1);
    SYS_SetPen(1, 1, 0);
}

// The callout of a view (linked to it with kind 95).
DimensionEntity* AvCalloutOf(AuxViewEntity* view) {
    // Takes the first linked entity that really is a dimension and skips the others. Null means
    // the view has no callout to update.
    DynArray callouts;
    CollectLinkedFrom(view, kLinkAuxCallout, callouts);
    for (int i = 0; i < callouts.GetCount(); ++i)
        if (auto* d = dynamic_cast<DimensionEntity*>(EntityAt(&callouts, i)))
            return d;
    return nullptr;
}

// A callout label that takes part in the labelling: one or two capital letters. The rank orders them:
// A..Z, then AA..ZZ.
int AvLabelRank(const char16_t* text) {
    // Examples: "A" gives 0, "Z" 25, "AA" 26, "BA" 52 and "ZZ" 701. Null, empty, lower-case or
    // longer texts give -1.
    if (!text)
        return -1;
    auto letter = [](char16_t c) { return c >= u'A' && c <= u'Z'; };
    // The tests run left to right and stop at the first failure, so no character after the
    // terminator is read.
    if (letter(text[0]) && text[1] == 0)
        return text[0] - u'A';
    if (letter(text[0]) && letter(text[1]) && text[2] == 0)
        return 26 + (text[0] - u'A') * 26 + (text[1] - u'A');
    return -1;
}

// The prompt bar's label field; the detail tools add the scale factor.
void AvDefineLabelField(uint32_t label) {
    // The field is filled with the label as it stands at this call, so the tools call this again
    // after NextViewLabel to show the new one.
    const String labels[2] = {AvText(label), gViewLabel};
    const uint8_t types[1] = {3};
    DefinePromptField(1, labels, nullptr, types, -1);
}

// The two captions come first, then the initial texts. The label is field 0 and the factor field
// 1, the order in which DetailFieldCallback reads its texts. The 0 in the values only fills the
// place of the text field.
void AvDefineDetailFields() {
    const String labels[4] = {AvText(3418), AvText(4961), gViewLabel, String()};
    const double values[2] = {0, gDetailScaleFactor};
    const uint8_t types[2] = {3, 1};
    DefinePromptField(2, labels, values, types, -1);
}

// `count` points (one or two) with a preview callback; false when the tool was left or fewer came. With
// one point the second is the first.
bool AvInputTwoPoints(Vec3 points[2], InputPreviewCallback preview, int16_t minimum = 2) {
    InputContext input(minimum, minimum);
    if (!input.AllocPoints(4))
        return false;
    input.callback = preview;
    input.Run(2);
    // A set command state discards even a complete set of points, because the user has left the
    // tool.
    if (gCommandState || input.count < minimum)
        return false;
    points[0] = input.points[0];
    // Keeps the second point defined for one-point input. CreateSectionView replaces it for the
    // vertical and horizontal cuts.
    points[1] = input.count > 1 ? input.points[1] : input.points[0];
    return true;
}

int16_t ModelViewRubberBand(InputContext* context, Vec3 point, int16_t code) {
    if (!context || context->count < 1)
        return 0;
    // Runs once the first corner is in: any active view is switched off and the prompt moves on to
    // the second corner.
    if (code == kPreviewPress && context->count == 1) {
        ActivateAuxView(nullptr);
        ShowPrompt(1, 0, AvText(4571));
    }
    const Vec3& first = context->points[0];
    // A cursor still on the first corner would give an empty rectangle, so nothing is drawn or
    // recorded.
    if (std::fabs(point.x - first.x) <= 1e-6 && std::fabs(point.y - first.y) <= 1e-6 &&
        std::fabs(point.z - first.z) <= 1e-6)
        return 0;
    int32_t x0, y0, x1, y1;
    AvWindowPixel(first, x0, y0);
    AvWindowPixel(point, x1, y1);
    // The previous outline is drawn again to remove it before the new one appears. Without the -1
    // test the first move would draw a stray rectangle to pixel -1.
    if (gRubberX != -1)
        AvInvertRectangle(x0, y0, gRubberX, gRubberY);
    AvInvertRectangle(x0, y0, x1, y1);
    gRubberX = x1, gRubberY = y1;
    return 0;
}

void AvDrawPreviewCircle(const Vec3& centre, double radius) {
    if (!gCurrentView)
        return;
    // The ring lies in the plane facing the viewer, so it shows as a true circle whatever way the
    // view is turned.
    Vec3 normal = AvViewDirection(*gCurrentView);
    Vec3 ring[50];
    SampleCirclePoints(centre, radius, &normal, 50, ring);
    DrawPolyline(50, ring, nullptr, 2);
}

int16_t DetailCirclePreview(InputContext* context, Vec3 point, int16_t code) {
    if (code == kPreviewPress)
        ShowPrompt(1, 0, AvText(3394));
    if (!context || context->count < 1 || !gCurrentView)
        return 0;
    const Vec3 centre = context->points[0];
    if ((point - centre).Length() <= 0.00001)
        return 0;
    // The radius is measured after projection, so a difference in depth between the two points
    // does not count. TakeDetailCircle applies the same rule to the final points.
    Vec3 p[2] = {centre, point};
    gCurrentView->ProjectPoints(2, p);
    const double r = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
    // An unchanged radius is skipped, since removing and redrawing the same circle would only
    // flicker.
    if (r <= 1e-6 || r == gDetailPreviewRadius)
        return 0;
    SYS_SetColorIndex(0);
    SYS_SetPen(2, 1, 0);
    // Repeats the old circle to take it off before the new one is drawn, as the rubber band does.
    // The stored radius must be the one last drawn, or traces stay on the screen.
    if (gDetailPreviewRadius != -1.0)
        AvDrawPreviewCircle(centre, gDetailPreviewRadius);
    AvDrawPreviewCircle(centre, r);
    SYS_SetPen(1, 1, 0);
    gDetailPreviewRadius = r;
    return 0;
}

// Copies a view to make a child: the copy is taken while the parent's subtype reads 255.
AuxViewEntity* AvCopyForChild(AuxViewEntity* parent) {
    // The parent's real subtype is saved and put back straight after the copy, so the 255 is seen
    // only while Duplicate runs. Both callers then give the copy its own subtype.
    const uint8_t subtype = parent->attributes.subtype;
    parent->attributes.subtype = 255;
    DrawingEntity* copy = parent->Duplicate(nullptr);
    parent->attributes.subtype = subtype;
    auto* view = AsAuxView(copy);
    // A copy that is not an auxiliary view is deleted here, so the caller gets either a usable
    // view or null and has nothing to release.
    if (!view && copy)
        copy->DeleteThis(1);
    return view;
}

// The closest point of a line to a point.
Vec3 AvOntoLine(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 d = b - a;
    // The line is not cut off at a and b, so the result may lie beyond them. For p (3,4), a (0,0)
    // and b (10,0), l2 is 100, the dot product 30 and the result (3,0). When a and b coincide, a
    // is returned.
    const double l2 = Dot(d, d);
    if (l2 < 1e-24)
        return a;
    return a + (Dot(p - a, d) / l2) * d;
}

void AvRecordCreation(DrawingEntity* entity) {
    entity->RecordUndo(4, 0);
}

// A screen direction (y up) from a world vector through the parent's view.
Vec3 AvScreenDirection(const ViewRecord& view, const Vec3& n) {
    // Projecting the origin as well and subtracting it leaves only the direction, free of the
    // view's offset. A vector along the line of sight projects to almost nothing and comes back
    // near zero rather than as a unit vector.
    Vec3 p[2] = {Vec3{0, 0, 0}, n};
    view.ProjectPoints(2, p);
    return AvUnit(Vec3{p[1].x - p[0].x, p[1].y - p[0].y, 0});
}

// A section or arrow line's last steps: its text plane, the label at both ends, drawn, added and recorded.
void AvFinishLine(DimensionEntity* line, const Vec3& right, const Vec3& up) {
    // Text plane and labels are set before Regenerate so that the generated line includes them.
    // NextViewLabel later finds the label by walking the drawing, so the line must be added before
    // the next label is chosen.
    line->SetTextPlane(right, up);
    line->SetSubText(0, gViewLabel.Text());
    line->SetSubText(1, gViewLabel.Text());
    line->Regenerate();
    line->Display(1);
    if (gDrawing)
        gDrawing->AddEntity(line);
    AvRecordCreation(line);
}

} // namespace

// Maps the view's origin and one unit along each of its axes to world space, then subtracts the
// origin. The results are not normalised here, so callers that need unit length use AvUnit.
void ViewScreenAxes(const ViewRecord& view, Vec3& right, Vec3& up) {
    Vec3 o, r, u;
    view.ViewToWorld(0, 0, 0, &o.x, &o.y, &o.z);
    view.ViewToWorld(1, 0, 0, &r.x, &r.y, &r.z);
    view.ViewToWorld(0, 1, 0, &u.x, &u.y, &u.z);
    right = r - o;
    up = u - o;
}

// --- The palette and the tool loop ---

void BuildAuxViewPalette() {
    // Sets the starting label even if the palette itself cannot be allocated.
    gViewLabel = String(u"A");
    auto* palette = new (std::nothrow) PopupPalette(u"Auxview Popup");
    if (!palette)
        return;
    const int16_t w = gToolBarCellWidth, h = gToolBarCellHeight;
    palette->windowKind = kPaletteHorizontal;
    palette->layout = kPaletteGrid;
    palette->columns = 6;
    palette->rows = 1;
    palette->cellCount = 6;
    palette->buttonWidth = w;
    palette->buttonHeight = h;
    palette->left = 132;
    palette->top = 100;
    // With left at 132 and top at 100, this leaves a window 4 pixels wider than six cells and 4
    // pixels higher than one.
    palette->right = 136 + 6 * w;
    palette->bottom = 104 + h;
    palette->paletteNumber = kAuxViewPaletteNumber;
    palette->parentGroup = kToolBarGroup;
    for (int16_t cell = 0; cell < 6; ++cell)
        palette->cellBitmaps[cell] = kAuxToolCells[cell].bitmap;
    palette->SetName(AvText(4557).Text());
    for (int16_t cell = 0; cell < 6; ++cell)
        palette->SetTool(cell, AvText(kAuxToolCells[cell].tip).Text(),
                         AvText(kAuxToolCells[cell].help).Text());
    SetPaletteToolId(kToolBarGroup, kAuxViewPaletteNumber, kAuxViewToolBarCell);
    // A failed registration deletes the palette and leaves gAuxViewPalette as it was, so that
    // pointer is set only for a registered palette. The window number is read after this for the
    // same reason.
    if (RegisterPopupPalette(palette, -1) < 0) {
        delete palette;
        return;
    }
    gAuxViewPalette = palette;
    if (gAppState) {
        gAppState->auxWindowIds[kAuxViewPaletteAuxWindow] = palette->windowNumber;
        gAppState->auxWindowShown[kAuxViewPaletteAuxWindow] = 0;
    }
}

void BuildAuxviewPopup() {
    BuildAuxViewPalette();
}

// The cell is read afresh in each round, so a new choice in the palette takes effect as soon as
// the running tool returns. With no palette the cell stays -1, and the loop waits for one command
// and leaves.
void AuxViewTool() {
    while (!gCommandState && SYS_FrameExists()) {
        int16_t cell = -1, value = 0;
        if (gAuxViewPalette)
            gAuxViewPalette->GetCurrentTool(&cell, &value);
        switch (cell) {
        case 0:
            SheetTool();
            break;
        case 1:
            ModelViewTool();
            break;
        case 2:
            ArrowViewTool();
            break;
        case 3:
            SectionViewTool();
            break;
        case 4:
            DetailViewTool();
            break;
        case 5:
            RegenerateAuxViewsTool();
            break;
        default:
            WaitForCommand();
            break;
        }
        // Called before the command state is tested, so the palette can deal with the finished
        // command first. A state still set after it ends the loop.
        if (gAuxViewPalette)
            CheckPaletteCommandDone(gAuxViewPalette);
        if (gCommandState || !gAuxViewPalette)
            return;
        if (cell == 0 || cell == 5) {
            // One-shot tools hand over to the select tool.
            EndToolCommand();
            return;
        }
    }
}

// --- Shared operations ---

bool IsLiveAuxView(AuxViewEntity* view) {
    if (!view)
        return true;
    if (!view->IsErased())
        return true;
    if (gAppState && gAppState->activeAuxView == view)
        gAppState->activeAuxView = nullptr;
    return false;
}

// Null only switches the current view off. Passing the view that is already active switches it off
// and on again.
void ActivateAuxView(AuxViewEntity* view) {
    // The old view is switched off and its context left before the new one is entered, so two
    // views are not marked active at once.
    if (AuxViewEntity* active = AvActiveView()) {
        active->SetActive(false);
        gAppState->activeAuxView = nullptr;
        SwitchAuxViewContext(2);
    }
    if (!view || !gAppState)
        return;
    // The screen frame is brought up to date before the view is marked active and its context
    // entered.
    view->UpdateScreenFrame();
    view->SetActive(true);
    gAppState->activeAuxView = view;
    SwitchAuxViewContext(1);
    gSheetEditing = 1;
}

// Counts through the ranks of AvLabelRank: "Z" (25) gives 26, which is "AA", and "AZ" (51) gives
// 52, which is "BA". A text without a rank starts again at "A".
String LabelAfter(const String& label) {
    const int rank = AvLabelRank(label.Text());
    if (rank < 0)
        return String(u"A");
    const int next = rank + 1;
    char16_t text[3] = {0, 0, 0};
    if (next < 26) {
        text[0] = char16_t(u'A' + next);
    } else if (next < 26 + 26 * 26) {
        text[0] = char16_t(u'A' + (next - 26) / 26);
        text[1] = char16_t(u'A' + (next - 26) % 26);
    } else {
        // Past ZZ the labels start again: a drawing never holds that many callouts.
        text[0] = u'A';
    }
    return String(text);
}

// Takes the label after the highest one in use, so gaps are not filled: with callouts A and C the
// next is D. Only dimensions with subtypes 99 to 102 that are not erased are looked at.
void NextViewLabel() {
    int best = -1;
    String bestText;
    if (gDrawing)
        for (EntityListNode* node = gDrawing->head; node; node = node->next) {
            auto* d = dynamic_cast<DimensionEntity*>(node->entity);
            const int subtype = node->entity ? node->entity->attributes.subtype : 0;
            if (!d || d->IsErased() || d->Kind() != kDimensionKind || subtype < 99 || subtype > 102)
                continue;
            TextEntity* text = d->GetSubEntity(0);
            // A callout without text, or with a label the user typed in another form, ranks -1 and
            // has no influence.
            const int rank = text ? AvLabelRank(text->GetText()) : -1;
            if (rank > best) {
                best = rank;
                bestText = String(text->GetText());
            }
        }
    // Replaces whatever was in gViewLabel, including a label typed by the user that no callout
    // carries.
    gViewLabel = best < 0 ? String(u"A") : LabelAfter(bestText);
}

// A zero constraint leaves the cursor free. Exactly 1.0 in x or y holds that coordinate at its
// last value, so the axis named is the fixed one. In any other case the vector is the direction of
// travel, and the cursor is projected onto the line through the start point.
void ConstrainPlacement(const Vec3& constraint, int32_t startX, int32_t startY, int32_t lastX, int32_t lastY,
                        int32_t& x, int32_t& y) {
    if (constraint.x == 0 && constraint.y == 0 && constraint.z == 0)
        return;
    if (constraint.x == 1.0) {
        x = lastX;
        return;
    }
    if (constraint.y == 1.0) {
        y = lastY;
        return;
    }
    // Screen y grows downwards while the constraint has y up, hence the minus sign.
    const double dx = constraint.x, dy = -constraint.y;
    const double l2 = dx * dx + dy * dy;
    if (l2 < 1e-24)
        return;
    // Dividing by the squared length means the direction need not be a unit vector. With
    // constraint (0.5, 0.5), start (100,100) and cursor (200,100), t is 50 / 0.5 = 100 and the
    // result is (150,50).
    const double t = ((x - startX) * dx + (y - startY) * dy) / l2;
    x = int32_t(startX + t * dx);
    y = int32_t(startY + t * dy);
}

// Turns a direction of travel into the form ConstrainPlacement expects. Travel along x, (1,0,0),
// becomes (0,1,0), which holds y fixed. Other directions, including (-1,0,0), pass through
// unchanged and are handled by projection.
Vec3 PlacementCode(const Vec3& d) {
    if (d.x == 1.0 && d.y == 0 && d.z == 0)
        return Vec3{0, 1, 0};
    if (d.x == 0 && d.y == 1.0 && d.z == 0)
        return Vec3{1, 0, 0};
    return d;
}

// Drags the frame until a button is pressed or the command is left. False means that the view was
// not placed, and the arrow and section tools then delete it. The view is not yet in the drawing
// at this point.
bool PlaceNewAuxView(AuxViewEntity* view, const Vec3& constraint, int32_t helpId) {
    if (!view || !gWindowView || view->pointCount < 2)
        return false;
    // Clears waiting mouse messages so that the click which ended the point input is not taken as
    // the placement.
    DrainMouseMessages();
    ShowPrompt(1, 0, AvText(3417));
    int32_t startX = 0, startY = 0;
    int16_t key = kNoKey, button = 0, window = -1;
    GetPointRaw(&startX, &startY, &key, &button, 0, &window);
    int32_t cx0, cy0, cx1, cy1;
    AvWindowPixel(view->points[0], cx0, cy0);
    AvWindowPixel(view->points[1], cx1, cy1);
    int32_t cx = (cx0 + cx1) / 2, cy = (cy0 + cy1) / 2;
    // The frame jumps to the cursor along the free axis: its centre taken to the start point.
    int32_t tx = startX, ty = startY;
    ConstrainPlacement(constraint, cx, cy, cx, cy, tx, ty);
    MoveAuxViewFrame(view, tx, ty, startX, startY, 13);
    view->UpdateScreenFrame();
    HelpContextScope help(helpId);
    int32_t lastX = startX, lastY = startY;
    bool moved = false;
    while (button == 0 && !gCommandState) {
        int32_t x = lastX, y = lastY;
        GetPointRaw(&x, &y, &key, &button, 0, &window);
        if (button != 0 || gCommandState)
            break;
        if (x == lastX && y == lastY)
            continue;
        // The last position starts at the start point, so a held coordinate keeps its starting
        // value through the whole drag.
        ConstrainPlacement(constraint, startX, startY, lastX, lastY, x, y);
        // Removes the frame at its old position, which must happen before the move changes its
        // corners. On the first move no frame has been drawn yet, so there is nothing to remove.
        if (moved)
            view->DrawFrame(2, false, false);
        MoveAuxViewFrame(view, lastX, lastY, x, y, 13);
        view->UpdateScreenFrame();
        view->DrawFrame(2, false, false);
        lastX = x, lastY = y;
        moved = true;
    }
    if (moved || button != 0) {
        // Extents and snap points are rebuilt once at the end, not on each mouse move.
        view->UpdateExtents(17);
        view->RebuildSnapPoints();
        view->Display(1);
        AvRefreshAndRedraw();
    }
    DrainMouseMessages();
    return !gCommandState;
}

// Returns the parent view, which is also the active one, as the Create functions require. Mode 2
// accepts model views, mode 4 model and arrow views, other modes any view. Null comes back only
// once the command state is set, so a caller's continue then ends its loop.
AuxViewEntity* PickAuxView(uint32_t prompt, int mode) {
    auto acceptable = [mode](AuxViewEntity* v) {
        const int s = v->attributes.subtype;
        if (mode == 2)
            return s == kAuxModelView;
        if (mode == 4)
            return s == kAuxModelView || s == kAuxArrowView;
        return true;
    };
    AuxViewEntity* active = AvActiveView();
    if (active && IsLiveAuxView(active)) {
        if (mode == 1)
            return active;
        // In these modes only an active model view is taken without asking. Any other is switched
        // off and the user must pick. Since ArrowViewTool activates each view it makes, its next
        // round asks for a parent instead of chaining from the new view.
        if (mode == 2 || mode == 4) {
            if (active->attributes.subtype == kAuxModelView)
                return active;
            active->SetActive(false);
            gAppState->activeAuxView = nullptr;
            SwitchAuxViewContext(2);
        }
    }
    ShowPrompt(4, 0, AvText(prompt));
    DrainMouseMessages();
    while (!gCommandState) {
        int32_t x = 0, y = 0;
        int16_t key = kNoKey, button = 0, window = -1;
        GetPointRaw(&x, &y, &key, &button, 0, &window);
        if (gCommandState)
            break;
        if (button == 0)
            continue;
        // The press handler does the activation, so the result is read back from the active view.
        // A press that leaves no view active simply waits for the next one.
        HandleAuxViewPress(x, y);
        AuxViewEntity* now = AvActiveView();
        if (!now || !IsLiveAuxView(now))
            continue;
        if (acceptable(now)) {
            ShowPrompt(5, 0, String());
            return now;
        }
        // A view of the wrong type is reported and the loop goes on, so the user can pick again
        // without restarting the tool.
        ShowMessageBox(1, AvText(4566), AvText(4567));
    }
    ShowPrompt(5, 0, String());
    return nullptr;
}

// --- Model views ---

AuxViewEntity* CreateModelView(const Vec3 corners[2]) {
    if (!gWindowView)
        return nullptr;
    ViewRecord front;
    front.attributes.subtype = 3;
    front.name = AvText(kAvModelViewName);
    // The camera stands on the negative y axis and looks at the origin with z up, which gives the
    // front view.
    front.SetCamera(Vec3{0, -500, 0}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
    int32_t x0, y0, x1, y1;
    AvWindowPixel(corners[0], x0, y0);
    AvWindowPixel(corners[1], x1, y1);
    // The corners may be picked in any order, so the pixels are sorted into left, top, right and
    // bottom.
    front.SetScreenRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    auto* view = new (std::nothrow) AuxViewEntity(&front, corners[0], corners[1], 1.0);
    if (!view)
        return nullptr;
    // The normal comes from the window's view, since the frame lies on the sheet the user is
    // looking at and not in the front view's own plane.
    view->settings.sheetNormal = AvViewDirection(*gWindowView);
    view->attributes.subtype = kAuxModelView;
    view->settings.active = 0;
    view->settings.flatten = 1;
    view->SetName(AvText(kAvModelViewName));
    view->Regenerate();
    view->UpdateScreenFrame();
    return view;
}

void ModelViewTool() {
    while (!gCommandState && SYS_FrameExists()) {
        ActivateAuxView(nullptr);
        HelpContextScope help(327);
        // Forgets the outline of the previous round, or the first mouse move would try to remove
        // it.
        gRubberX = gRubberY = -1;
        ShowPrompt(1, 0, AvText(4565));
        Vec3 corners[2];
        const bool taken = AvInputTwoPoints(corners, ModelViewRubberBand);
        if (gRubberX != -1) {
            int32_t x0, y0;
            AvWindowPixel(corners[0], x0, y0);
            AvInvertRectangle(x0, y0, gRubberX, gRubberY);
            gRubberX = -1;
        }
        if (!taken || gCommandState || !gDrawing)
            continue;
        AuxViewEntity* view = CreateModelView(corners);
        if (!view)
            continue;
        gDrawing->AddEntity(view);
        if (view->Regenerate()) {
            view->settings.showFrame = 1;
            view->Display(1);
            gLastAuxView = view;
            gSheetEditing = 1;
        }
        // The creation is recorded after the view is in the drawing, in an undo step of its own.
        BeginUndo(AvText(4564).Text());
        AvRecordCreation(view);
        EndUndo();
    }
}

// --- Arrow views ---

AuxViewEntity* CreateArrowView(const Vec3 arrow[2]) {
    AuxViewEntity* parent = AvActiveView();
    if (!parent)
        return nullptr;
    auto* view = AsAuxView(parent->Duplicate(nullptr));
    if (!view)
        return nullptr;
    // The copy's links are dropped before the new source link is made, so that link to the parent
    // is the one that counts.
    DetachAllLinks(view, false, true);
    view->attributes.subtype = kAuxArrowView;
    view->settings.flatten = 1;
    const Vec3 points[4] = {view->points[0], view->points[1], arrow[0], arrow[1]};
    view->SetPoints(points, 4);
    CreateLink(parent, view, kLinkAuxSource, 0, kLinkPlain);
    view->SetDefaultName(gViewLabel.Text());
    return view;
}

// Gives the constraint for dragging: the view travels at right angles to the arrow as seen in the
// parent. A parent without its own view gives zero, which means free placement.
Vec3 ArrowViewDragDirection(AuxViewEntity* parent, const Vec3 arrow[2]) {
    ViewRecord* own = AvOwnView(parent);
    if (!own)
        return Vec3{0, 0, 0};
    const Vec3 f = AvUnit(arrow[1] - arrow[0]);
    const Vec3 n = AvUnit(Cross(f, AvViewDirection(*own)));
    const Vec3 d = AvScreenDirection(*own, n);
    Vec3 right, up;
    ViewScreenAxes(*own, right, up);
    // An arrow along the screen's x axis returns (1,0,0), which ConstrainPlacement reads as x
    // held, so the view moves straight up or down. The 0.9999 limit lets an arrow within about one
    // degree count as parallel.
    if (std::fabs(Dot(f, AvUnit(right))) > 0.9999)
        return Vec3{1, 0, 0};
    if (std::fabs(Dot(f, AvUnit(up))) > 0.9999)
        return Vec3{0, 1, 0};
    return d;
}

void CreateArrowLine(AuxViewEntity* parent, AuxViewEntity* view) {
    auto* line = new (std::nothrow) SectionLineDimension(gDefaultDimStyle);
    if (!line || !view || view->pointCount < 4)
        return;
    AssignDimensionLayer(line);
    CreateLink(line, view, kLinkAuxCallout, 0, kLinkPlain);
    // The line is centred on the arrow and twice its length. An arrow from x = 0 to 10 has m = 5
    // and d = 10, so the points are -5, 5 and 15.
    const Vec3 m = 0.5 * (view->points[2] + view->points[3]);
    const Vec3 d = view->points[3] - view->points[2];
    const Vec3 points[3] = {m - d, m, m + d};
    line->SetPoints(points, 3);
    line->attributes.subtype = 101;
    if (ViewRecord* own = AvOwnView(parent)) {
        Vec3 right, up;
        ViewScreenAxes(*own, right, up);
        AvFinishLine(line, AvUnit(right), AvUnit(up));
    }
}

void ArrowViewTool() {
    NextViewLabel();
    gLastAuxView = nullptr;
    AvDefineLabelField(5103);
    // The callback stays in place while the tool runs, so the user can relabel the last view
    // between rounds. It is taken off on leaving.
    SetPromptCallback(LabelFieldCallback);
    while (!gCommandState && SYS_FrameExists()) {
        HelpContextScope help(329);
        AuxViewEntity* parent = PickAuxView(4568, 4);
        if (!parent)
            continue;
        HelpContextScope arrowHelp(330);
        ShowPrompt(1, 0, AvText(4569));
        Vec3 arrow[2];
        if (!AvInputTwoPoints(arrow, nullptr))
            continue;
        AuxViewEntity* view = CreateArrowView(arrow);
        if (!view)
            continue;
        // The contents are generated before placement, so the frame dragged is already fitted to
        // them. A view that cannot be generated is deleted, as it is not in the drawing yet.
        if (!AvActiveView() || !view->Regenerate()) {
            view->DeleteThis(1);
            continue;
        }
        view->AlignWith(parent);
        const Vec3 direction = ArrowViewDragDirection(parent, arrow);
        view->FitFrameToContents();
        if (!PlaceNewAuxView(view, direction, 444)) {
            view->DeleteThis(1);
            continue;
        }
        BeginUndo(AvText(4570).Text());
        gDrawing->AddEntity(view);
        AvRecordCreation(view);
        view->SetShowLabel(true);
        CreateArrowLine(parent, view);
        ActivateAuxView(view);
        // Alignment and fit are repeated now that the view has been dragged and activated.
        view->AlignWith(parent);
        view->FitFrameToContents();
        view->settings.fitFrame = 1;
        view->UpdateExtents(17);
        AvRefreshAndRedraw();
        gLastAuxView = view;
        // Must follow CreateArrowLine, because the next label is worked out from the callouts
        // already in the drawing.
        NextViewLabel();
        AvDefineLabelField(5103);
        EndUndo();
    }
    SetPromptCallback(nullptr);
}

// --- Section views ---

AuxViewEntity* CreateSectionView(int kind, const Vec3 points[2], Vec3* rightOut, Vec3* upOut) {
    AuxViewEntity* parent = AvActiveView();
    ViewRecord* own = AvOwnView(parent);
    if (!parent || !own)
        return nullptr;
    Vec3 right, up;
    ViewScreenAxes(*own, right, up);
    if (rightOut)
        *rightOut = right;
    if (upOut)
        *upOut = up;
    // Kinds 0 and 1 bring only one real point, so the second is made one view unit away from it.
    // Without that the cut would have no direction.
    Vec3 cut[2] = {points[0], points[1]};
    if (kind == 0)
        cut[1] = points[0] + up;
    else if (kind == 1)
        cut[1] = points[0] + right;
    AuxViewEntity* view = AvCopyForChild(parent);
    if (!view)
        return nullptr;
    if (view->settings.displayMode == 6 || view->settings.displayMode == 4)
        view->settings.displayMode = 7;
    DetachAllLinks(view, false, true);
    view->attributes.subtype = kAuxSectionView;
    const Vec3 all[4] = {view->points[0], view->points[1], cut[0], cut[1]};
    view->SetPoints(all, 4);
    view->settings.directionMode = int16_t(kind);
    DynArray sources;
    CollectLinkedFrom(parent, kLinkAuxSource, sources);
    // A single surface among the parent's sources turns hatching off for the whole view.
    bool surface = false;
    for (int i = 0; i < sources.GetCount(); ++i)
        if (DrawingEntity* s = EntityAt(&sources, i); s && s->Kind() == kSurfaceKind)
            surface = true;
    view->settings.hatch = surface ? 0 : 1;
    view->settings.flatten = 1;
    view->settings.fitFrame = 1;
    CreateLink(parent, view, kLinkAuxSource, 0, kLinkPlain);
    view->AlignWith(parent);
    view->SetDefaultName(gViewLabel.Text());
    view->SetShowLabel(true);
    return view;
}

// The cross product of the cut line and the line of sight is the direction across the cut, and the
// section is dragged along it.
Vec3 SectionDragDirection(AuxViewEntity* parent, const Vec3 points[2]) {
    ViewRecord* own = AvOwnView(parent);
    if (!own)
        return Vec3{0, 0, 0};
    const Vec3 n = AvUnit(Cross(points[1] - points[0], AvViewDirection(*own)));
    return PlacementCode(AvScreenDirection(*own, n));
}

void CreateSectionLine(AuxViewEntity* parent, AuxViewEntity* view, int kind) {
    ViewRecord* own = AvOwnView(parent);
    if (!own || !view || view->pointCount < 4)
        return;
    auto* line = new (std::nothrow) SectionLineDimension(gDefaultDimStyle);
    if (!line)
        return;
    AssignDimensionLayer(line);
    CreateLink(line, view, kLinkAuxCallout, 0, kLinkPlain);
    // Fallback for a parent with no generated geometry: its screen rectangle, drawn in by 20
    // pixels on each side.
    int32_t left = own->SMinX + 20, top = own->SMinY + 20, right = own->SMaxX - 20, bottom = own->SMaxY - 20;
    DynArray generated;
    CollectLinkedTo(parent, kLinkAuxView, generated);
    if (generated.GetCount() > 0) {
        Vec3 low, high;
        ComputeArrayExtents(generated, 1, low, high);
        {
            int32_t xs[8], ys[8];
            // The three bits of c choose low or high for x, y and z, so c = 5 is high x, low y,
            // high z. All eight corners are needed, because in a turned view any of them can be
            // the outermost on the screen.
            for (int c = 0; c < 8; ++c)
                own->WorldToScreen(c & 1 ? high.x : low.x, c & 2 ? high.y : low.y, c & 4 ? high.z : low.z,
                                   &xs[c], &ys[c]);
            left = right = xs[0], top = bottom = ys[0];
            for (int c = 1; c < 8; ++c) {
                left = std::min(left, xs[c]), right = std::max(right, xs[c]);
                top = std::min(top, ys[c]), bottom = std::max(bottom, ys[c]);
            }
        }
    }
    Vec3 tl, tr, bl, br;
    own->ScreenToWorld(left, top, &tl.x, &tl.y, &tl.z);
    own->ScreenToWorld(right, top, &tr.x, &tr.y, &tr.z);
    own->ScreenToWorld(left, bottom, &bl.x, &bl.y, &bl.z);
    own->ScreenToWorld(right, bottom, &br.x, &br.y, &br.z);
    const Vec3 p = view->points[2];
    Vec3 o = view->points[2], t = view->points[3];
    int subtype = 101;
    // The picked point is dropped onto the top and bottom edges, or onto the left and right ones
    // for kind 1, so the line passes through it and spans the geometry. Kind 2 keeps the two
    // picked points as they are.
    if (kind == 0) {
        o = AvOntoLine(p, tl, tr), t = AvOntoLine(p, bl, br), subtype = 100;
    } else if (kind == 1) {
        o = AvOntoLine(p, tl, bl), t = AvOntoLine(p, tr, br), subtype = 99;
    }
    // Lengthens the line by a tenth at each end. With o at 0 and t at 100, e0 is -10 and e1 is
    // 110, and the middle point stays at 50.
    const Vec3 e0 = t + 1.1 * (o - t), e1 = o + 1.1 * (t - o);
    const Vec3 ends[3] = {e0, 0.5 * (e0 + e1), e1};
    line->attributes.subtype = uint8_t(subtype);
    line->SetPoints(ends, 3);
    Vec3 r, u;
    ViewScreenAxes(*own, r, u);
    AvFinishLine(line, r, u);
}

namespace {

bool AvInputSectionLine(int kind, Vec3 points[2]) {
    struct Step {
        uint32_t prompt;
        int32_t help;
        int16_t count;
    };
    // Indexed by kind. The last number is how many points to ask for: one where the view fixes the
    // direction, two for a free cut.
    static const Step kSteps[3] = {{3422, 334, 1}, {3423, 332, 1}, {3424, 336, 2}};
    if (kind < 0 || kind > 2)
        return false;
    const Step& s = kSteps[kind];
    HelpContextScope help(s.help);
    ShowPrompt(1, 0, AvText(s.prompt));
    return AvInputTwoPoints(points, nullptr, s.count) && !gCommandState;
}

void AvSectionViewStep(int kind) {
    AvDefineLabelField(3418);
    SetPromptCallback(LabelFieldCallback);
    gLastAuxView = nullptr;
    while (!gCommandState && SYS_FrameExists()) {
        NextViewLabel();
        AvDefineLabelField(3418);
        HelpContextScope help(kind == 1 ? 331 : kind == 2 ? 335 : 333);
        AuxViewEntity* parent = PickAuxView(3425, 2);
        if (!parent)
            continue;
        Vec3 points[2];
        if (!AvInputSectionLine(kind, points))
            continue;
        // Read again after the point input, since CreateSectionView takes its parent from the
        // active view and both must mean the same one.
        parent = AvActiveView();
        if (!parent)
            continue;
        AuxViewEntity* view = CreateSectionView(kind, points, nullptr, nullptr);
        if (!view)
            continue;
        // A vertical cut holds y, so the section slides sideways. A horizontal cut holds x, so it
        // slides up and down. Only the two-point cut needs a computed direction.
        Vec3 constraint{0, 1, 0};
        int32_t placeHelp = 401;
        if (kind == 1)
            constraint = Vec3{1, 0, 0}, placeHelp = 399;
        else if (kind == 2)
            constraint = SectionDragDirection(parent, points), placeHelp = 404;
        if (!PlaceNewAuxView(view, constraint, placeHelp)) {
            view->DeleteThis(1);
            continue;
        }
        BeginUndo(AvText(3426).Text());
        gDrawing->AddEntity(view);
        AvRecordCreation(view);
        if (view->Regenerate()) {
            view->AlignWith(parent);
            view->FitFrameToContents();
            // The fit can change the frame, so the view is lined up with its parent once more.
            view->AlignWith(parent);
            view->UpdateExtents(17);
            // The section line goes on the parent and is made inside the same undo step, so view
            // and line are undone together.
            CreateSectionLine(parent, view, kind);
            ActivateAuxView(view);
            view->Display(1);
            gLastAuxView = view;
        }
        EndUndo();
    }
    SetPromptCallback(nullptr);
}

} // namespace

void SectionViewTool() {
    struct SectionSubTool {
        const char16_t* bitmap;
        uint32_t tip;
    };
    // The index of a sub tool is passed on as the kind of cut, so this order must match kSteps and
    // CreateSectionView.
    static const SectionSubTool kSubTools[3] = {
        {u"AUXVIEW_SECTION.bmp", 3427}, {u"SECTION_HORIZ.bmp", 3428}, {u"SECTION_2PT.bmp", 3429}};
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"auxview_section");
        for (int i = 0; i < 3; ++i)
            bar->AddSubTool(kSubTools[i].bitmap, AvText(kSubTools[i].tip).Text(), i == 0 ? 1 : 0);
        int16_t first = 0;
        bar->ActivateSubTools(&first);
        bar->MirrorSubToolImage(kAuxViewPaletteNumber, 3, kToolBarGroup, kAuxViewToolBarCell);
    }
    for (;;) {
        // With a quick bar, its interrupt check decides whether to stop, and otherwise the sub
        // tool is read again for the next run. Without one, a single run makes vertical cuts.
        if (bar ? bar->CheckInterrupt() : gCommandState)
            break;
        AvSectionViewStep(bar ? bar->GetCurrentSubTool() : 0);
        if (!bar)
            break;
    }
    if (bar)
        bar->EndCommand();
}

// --- Detail views ---

AuxViewEntity* CreateDetailView(const Vec3 circle[2]) {
    AuxViewEntity* parent = AvActiveView();
    ViewRecord* own = AvOwnView(parent);
    if (!parent || !own || !gWindowView)
        return nullptr;
    AuxViewEntity* view = AvCopyForChild(parent);
    if (!view)
        return nullptr;
    view->attributes.subtype = kAuxDetailView;
    // The factors multiply, so a parent at 0.5 with a factor of 2 gives a detail at 1. A product
    // that is not above zero leaves the copied scale in place.
    const double s = parent->settings.scale * gDetailScaleFactor;
    if (s > 0)
        view->settings.scale = s;
    Vec3 p[2] = {circle[0], circle[1]};
    own->ProjectPoints(2, p);
    // Half the side of the square around the circle, in the parent's view plane. A radius of 10
    // and a factor of 2 give 20, so the square is 40 wide.
    const double a = std::hypot(p[0].x - p[1].x, p[0].y - p[1].y) * gDetailScaleFactor;
    int32_t x0, y0, x1, y1;
    own->ViewPlaneToScreen(p[0].x - a, p[0].y + a, 0, &x0, &y0);
    own->ViewPlaneToScreen(p[0].x + a, p[0].y - a, 0, &x1, &y1);
    // These pixels link two coordinate systems: the parent's view plane, which gives the view
    // window, and the sheet, which gives the frame corners. They are sorted because y turns over
    // on the screen.
    const int32_t left = std::min(x0, x1), right = std::max(x0, x1);
    const int32_t top = std::min(y0, y1), bottom = std::max(y0, y1);
    if (view->settings.displayMode == 6 || view->settings.displayMode == 4)
        view->settings.displayMode = 7;
    AuxViewSettings& st = view->settings;
    const double scale = st.scale;
    double vx0, vy0, vx1, vy1, z;
    own->ScreenToViewPlane(left, top, &vx0, &vy0, &z);
    own->ScreenToViewPlane(right, bottom, &vx1, &vy1, &z);
    const double cx = (vx0 + vx1) / 2, cy = (vy0 + vy1) / 2;
    st.windowXMin = cx - scale * (vx1 - vx0) / 2;
    st.windowXMax = cx + scale * (vx1 - vx0) / 2;
    // The top pixel row has the larger view y, so vy0 - vy1 is positive. With vy0 = 30, vy1 = 10
    // and a scale of 2, the centre is 20 and the window runs from 0 to 40.
    st.windowYMin = cy - scale * (vy0 - vy1) / 2;
    st.windowYMax = cy + scale * (vy0 - vy1) / 2;
    double X0, Y0, X1, Y1;
    gWindowView->ScreenToViewPlane(left, top, &X0, &Y0, &z);
    gWindowView->ScreenToViewPlane(right, bottom, &X1, &Y1, &z);
    const double CX = (X0 + X1) / 2, CY = (Y0 + Y1) / 2;
    // The frame grows about its own centre, so it stays over the circle until it is dragged. With
    // X0 = 10, X1 = 30 and a scale of 2 it becomes 0 to 40.
    X0 = CX + scale * (X0 - CX), X1 = CX + scale * (X1 - CX);
    Y0 = CY + scale * (Y0 - CY), Y1 = CY + scale * (Y1 - CY);
    Vec3 c0, c1;
    gWindowView->ViewToWorld(X0, Y0, 0, &c0.x, &c0.y, &c0.z);
    gWindowView->ViewToWorld(X1, Y1, 0, &c1.x, &c1.y, &c1.z);
    const Vec3 all[4] = {c0, c1, circle[0], circle[1]};
    view->SetPoints(all, 4);
    view->SetDefaultName(gViewLabel.Text());
    view->SetShowLabel(true);
    CreateLink(parent, view, kLinkAuxSource, 0, kLinkPlain);
    // Made last, because it links itself to the view and also sets the view's line type and width.
    CreateDetailCircle(circle, parent, view);
    return view;
}

void CreateDetailCircle(const Vec3 circle[2], AuxViewEntity* parent, AuxViewEntity* view) {
    auto* callout = new (std::nothrow) DetailCalloutDimension(gDefaultDimStyle);
    if (!callout)
        return;
    callout->SetPoints(circle, 2);
    // A negative pattern means none is set, and both circle and view keep the line type they have.
    if (gAuxViewLinePattern >= 0) {
        callout->attributes.lineAttributes.lineType = uint8_t(gAuxViewLinePattern);
        if (view)
            view->attributes.lineAttributes.lineType = uint8_t(gAuxViewLinePattern);
    }
    callout->attributes.lineAttributes.SetWidth(0.2);
    if (view)
        view->attributes.lineAttributes.SetWidth(0.2);
    AssignDimensionLayer(callout);
    if (ViewRecord* own = AvOwnView(parent)) {
        Vec3 right, up;
        ViewScreenAxes(*own, right, up);
        callout->SetTextPlane(AvUnit(right), AvUnit(up));
    }
    callout->SetSubText(0, gViewLabel.Text());
    callout->Regenerate();
    // This link is how AvCalloutOf finds the circle when the label is edited later.
    CreateLink(callout, view, kLinkAuxCallout, 0, kLinkPlain);
    if (gDrawing)
        gDrawing->AddEntity(callout);
    callout->Display(1);
    AvRecordCreation(callout);
}

// Moves the rim point into the plane through the centre that faces the viewer, so that the
// distance between the points is the radius as seen. Looking along y, a centre at the origin and a
// rim at (3,50,4) give (3,0,4) and a radius of 5. False means the circle shrank to a point.
bool TakeDetailCircle(Vec3 circle[2]) {
    if (!gCurrentView)
        return false;
    Vec3 onPlane;
    ProjectPointToPlane(onPlane, circle[1], AvViewDirection(*gCurrentView), circle[0]);
    circle[1] = onPlane;
    return (circle[1] - circle[0]).Length() > 0.00001;
}

void DetailViewTool() {
    gLastAuxView = nullptr;
    NextViewLabel();
    AvDefineDetailFields();
    SetPromptCallback(DetailFieldCallback);
    while (!gCommandState && SYS_FrameExists()) {
        HelpContextScope help(337);
        gDetailPreviewRadius = -1.0;
        AuxViewEntity* parent = PickAuxView(3419, 1);
        if (!parent)
            continue;
        HelpContextScope circleHelp(338);
        ShowPrompt(1, 0, AvText(3420));
        Vec3 circle[2];
        if (!AvInputTwoPoints(circle, DetailCirclePreview) || !gCurrentView)
            continue;
        if (!TakeDetailCircle(circle))
            continue;
        // Opened before CreateDetailView, because that call already records the callout. Circle
        // and view thus share one undo step, and the step is closed even when no view was made.
        BeginUndo(AvText(3421).Text());
        AuxViewEntity* view = CreateDetailView(circle);
        if (view) {
            view->FitFrameToContents();
            // The zero constraint lets a detail view go anywhere, as it need not line up with its
            // parent.
            PlaceNewAuxView(view, Vec3{0, 0, 0}, 368);
            gDrawing->AddEntity(view);
            AvRecordCreation(view);
            if (view->Regenerate()) {
                ActivateAuxView(view);
                view->Display(1);
                gLastAuxView = view;
                NextViewLabel();
                AvDefineDetailFields();
            }
        }
        EndUndo();
    }
    SetPromptCallback(nullptr);
}

// --- Prompt-bar fields ---

void LabelFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    if (!texts)
        return;
    // The label is kept even if no view exists yet, so it applies to the next one made. A flag
    // other than 0 stops at this point and leaves the last view alone.
    gViewLabel = texts[0];
    if (flag != 0 || !gLastAuxView)
        return;
    gLastAuxView->SetDefaultName(gViewLabel.Text());
    if (DimensionEntity* callout = AvCalloutOf(gLastAuxView)) {
        // Arrow and section lines carry the label at both ends, so both texts must change
        // together.
        callout->SetSubText(0, gViewLabel.Text());
        callout->SetSubText(1, gViewLabel.Text());
        callout->Regenerate();
    }
    AvRefreshAndRedraw();
}

void DetailFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    if (!texts)
        return;
    gViewLabel = texts[0];
    const double v = texts[1].ToDouble();
    // Written this way round so that a value that is not a number is refused as well. The label
    // has already been stored by then, but the last view is not touched.
    if (!(v > 0))
        return;
    gDetailScaleFactor = v;
    if (flag != 0 || !gLastAuxView)
        return;
    // Display(0) comes while the view still has its old scale, and Display(1) after it has been
    // regenerated.
    gLastAuxView->Display(0);
    gLastAuxView->settings.scale = v;
    gLastAuxView->Regenerate();
    gLastAuxView->Display(1);
    gLastAuxView->SetDefaultName(gViewLabel.Text());
    if (DimensionEntity* callout = AvCalloutOf(gLastAuxView)) {
        callout->SetSubText(0, gViewLabel.Text());
        callout->Regenerate();
    }
    AvRefreshAndRedraw();
}

// --- Regenerate and sheet ---

namespace {

// Null and erased views count as current, so callers can pass on the result of AsAuxView untested.
// A frozen value of 1 is frozen but up to date, and above 1 means that it has fallen behind.
bool AvIsOutOfDate(AuxViewEntity* view) {
    return view && !view->IsErased() && (view->settings.frozen > 1 || view->attributes.dirty);
}

} // namespace

void RegenerateAuxViewsTool() {
    // Counted first so that the question can name the number and nothing is changed before the
    // user agrees. A count above zero also proves that the drawing exists for the loop below.
    int n = 0;
    if (gDrawing)
        for (EntityListNode* node = gDrawing->head; node; node = node->next)
            n += AvIsOutOfDate(AsAuxView(node->entity)) ? 1 : 0;
    if (n == 0) {
        ShowMessageBox(1, AvText(4553), AvText(4554));
        return;
    }
    String question;
    question.Format(u"%d %s", n, AvText(4556).Text());
    if (ShowMessageBox(2, question, AvText(4554)) != 1)
        return;
    ShowPrompt(1, 0, AvText(4555));
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        AuxViewEntity* view = AsAuxView(node->entity);
        if (!AvIsOutOfDate(view))
            continue;
        // A live view stays live; a frozen one that was out of date is frozen again, now current.
        const double frozen = view->settings.frozen;
        // Freezing is lifted for the regenerate and then set again: 2 ends as 1, and 0 stays 0.
        view->settings.frozen = 0;
        view->Regenerate();
        view->settings.frozen = frozen == 0 ? 0 : 1;
        // Annotations that belong to the view are brought up to date after it, and only those
        // marked dirty.
        DynArray annotations;
        CollectLinkedTo(view, kLinkAuxMember, annotations);
        for (int i = 0; i < annotations.GetCount(); ++i)
            if (DrawingEntity* e = EntityAt(&annotations, i); e && e->attributes.dirty)
                e->Regenerate();
        view->Display(1);
    }
}

void SheetTool() {
    // Asks for a selection only when nothing is selected, so entities chosen beforehand go
    // straight to the sheet command.
    if (CountSelectedEntities(0) == 0 && gSelection) {
        ShowPrompt(1, 0, AvText(4575));
        // Works on a copy, so the changed cursor does not stay in the selection's default request.
        SelectRequest request = gSelection->defaultRequest;
        request.cursorId = 326;
        HelpContextScope help(326);
        gSelection->SelectCandidates(request, 1);
        gSelection->selectionMode = 0;
    }
    if (!gCommandState)
        ModelToSheetCommand(1, nullptr);
}
