// The ordinate command.
#include "Drafting/OrdinateTools.h"

#include "Curves/HelpContext.h"
#include "Drafting/DimensionCommandTools.h"
#include "Drafting/DimensionCommands.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/DimensionTools.h"
#include "Drafting/OrdinateDimension.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Shell/ToolTable.h"
#include "UserIo/DialogBase.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"

#include <new>

// Runs the ordinate command: DimOrdinateTool starts one OrdinateSeries after another, and each
// picked point goes through AddChainOrdinate to CreateOrdinate, which builds, stores and shows the
// dimension. gOrdinateBase is the first dimension of the running series, and its first point is
// the origin of all later ones. AddChainOrdinate sets it, and it is cleared when a series starts
// and when the command ends. It does not own the dimension, which is added to the drawing.
DimensionEntity* gOrdinateBase = nullptr;

namespace {

constexpr uint32_t kUndoEditOrdinateText = StringNo(3261);
constexpr int kOrdinateCell = 4;

// The prompts and undo texts of one sub-tool.
struct OrdinateKind {
    uint8_t subtype;
    int32_t help;
    // atStart asks for the origin, afterOrigin is shown once after the first pick, and later after
    // each further one.
    uint32_t atStart, afterOrigin, later, undo;
};
// Indexed by the sub-tool number, so the order of the rows matters.
const OrdinateKind kKinds[2] = {
    {96, 203, StringNo(444), StringNo(442), StringNo(443), StringNo(3259)},
    {97, 204, StringNo(447), StringNo(445), StringNo(446), StringNo(3260)},
};

DimensionEntity* CreateOrdinate(const OrdinateKind& kind, const Vec3 pts[2]) {
    auto* d = new (std::nothrow) OrdinateDimension(gDefaultDimStyle);
    if (!d)
        return nullptr;
    PlaceInWorkPlane(d);
    d->attributes.subtype = kind.subtype;
    const Vec3& axis = kind.subtype == 96 ? d->style.textYAxis : d->style.textXAxis;
    // The leader's end is not picked but set one first offset from the measured point along the
    // leader's axis: for subtype 96 with Y as (0, 1, 0), an offset of 10 takes (35, 40) to (35,
    // 50).
    const Vec3 three[3] = {pts[0], pts[1], pts[1] + d->GetFirstOffset(true) * axis};
    d->SetPoints(three, 3);
    d->SetText(gOrdinateDimText.Text());
    if (!d->Regenerate()) {
        // Nothing else holds the dimension yet, so it can be deleted here; once it is in the
        // drawing it could not.
        delete d;
        return nullptr;
    }
    if (gDrawing)
        gDrawing->AddEntity(d);
    BeginUndo(NumberedText(kind.undo).Text());
    d->RecordUndo(4, 0);
    EndUndo();
    d->Display(1);
    SetPromptEntity(d);
    return d;
}

int gSubTool = 0;

// While the cursor moves, the origin is the tracking reference of the snaps.
int16_t OrdinatePreview(InputContext*, Vec3 cursor, int16_t code) {
    if (code != kPreviewMove)
        return 0;
    // Set only while no recent point is kept, so that points the user has tracked are not
    // replaced.
    if (gOrdinateBase && gOrdinateBase->pointCount > 0 && gSnapManager && gSnapManager->recentCount == 0)
        gSnapManager->SetRecentPoints(&gOrdinateBase->points[0], 1);
    if (DimensionEntity* last = GetPromptDimension())
        TryGrabDimensionText(last, cursor);
    return 0;
}

void OnOrdinateTextField(const String* values, const uint8_t*, uint8_t, int16_t mode) {
    // The text is kept for the dimensions still to come in any mode; only mode 0 also changes the
    // last one made.
    gOrdinateDimText = values[0];
    DimensionEntity* d = mode != 0 ? nullptr : GetPromptDimension();
    if (!d)
        return;
    BeginUndo(NumberedText(kUndoEditOrdinateText).Text());
    // Recorded before SetText, so that undo brings back the old text.
    d->RecordUndo(7, 0);
    EndUndo();
    d->Display(4);
    d->SetText(gOrdinateDimText.Text());
    d->Regenerate();
    d->Display(1);
}

void OrdinateSeries(int subTool) {
    // Any value but 1 becomes 0, which keeps the index within kKinds.
    gSubTool = subTool == 1 ? 1 : 0;
    const OrdinateKind& kind = kKinds[gSubTool];
    const String labels[2] = {NumberedText(kTextLabel), gOrdinateDimText};
    const uint8_t types[1] = {kFieldText};
    DefinePromptField(1, labels, nullptr, types, 0);
    SetPromptCallback(OnOrdinateTextField);
    if (gSelection)
        gSelection->DeselectAll(false);
    gOrdinateBase = nullptr;
    SetHelpContext(kind.help);
    ShowNumberedPrompt(kind.atStart);
    while (!gCommandState) {
        InputContext context{1, 1};
        context.callback = OrdinatePreview;
        context.Run(1);
        if (gCommandState || context.count < 1 || !context.points)
            break;
        // Read before the call, because AddChainOrdinate sets gOrdinateBase on the first success.
        const bool first = !gOrdinateBase;
        DimensionEntity* made = AddChainOrdinate(gSubTool, context.points[0]);
        if (first && made)
            DrawPointSquare(context.points[0], 2);
        ShowNumberedPrompt(first ? kind.afterOrigin : kind.later);
    }
    SetHelpContext(1);
    SetPromptCallback(nullptr);
}

} // namespace

DimensionEntity* CreateHorizontalOrdinate(const Vec3 pts[2]) {
    return CreateOrdinate(kKinds[0], pts);
}

DimensionEntity* CreateVerticalOrdinate(const Vec3 pts[2]) {
    return CreateOrdinate(kKinds[1], pts);
}

// For the first point of a series both points are the same, so its text already measures 0 when it
// is built, before the origin flag is set. If creation fails, gOrdinateBase is left as it was.
DimensionEntity* AddChainOrdinate(int subTool, const Vec3& point) {
    const Vec3 pts[2] = {gOrdinateBase && gOrdinateBase->pointCount > 0 ? gOrdinateBase->points[0] : point,
                         point};
    DimensionEntity* d = subTool == 1 ? CreateVerticalOrdinate(pts) : CreateHorizontalOrdinate(pts);
    if (!d)
        return nullptr;
    if (gOrdinateBase) {
        // The link runs from the base to the new dimension; FamilyMeasurement follows it back to
        // fetch the origin.
        CreateLink(gOrdinateBase, d, kChainLinkKind, 0, 1);
    } else {
        d->style.dimFlags = uint16_t(d->style.dimFlags | kDimFlagChainOrigin);
        gOrdinateBase = d;
    }
    return d;
}

void DimOrdinateTool() {
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"ndimuio_ordinate");
        bar->AddSubTool(u"DIM_ORDINATE.bmp", NumberedText(StringNo(5290)).Text(), 1);
        bar->AddSubTool(u"DIM_ORDINATEVERT.bmp", NumberedText(StringNo(3304)).Text(), 0);
        bar->ActivateSubTools(nullptr);
        bar->MirrorSubToolImage(kDimensionPalette, kOrdinateCell, kToolBarGroup, kDimensionToolBarCell);
    }
    // Each turn is a new series with its own origin. Without a quick bar only gCommandState ends
    // the loop, and sub-tool 0 is used.
    for (;;) {
        if (gAppState)
            gAppState->SetCtrlHook(nullptr);
        if (bar ? bar->CheckInterrupt() : gCommandState)
            break;
        OrdinateSeries(bar ? bar->GetCurrentSubTool() : 0);
    }
    if (gAppState)
        gAppState->SetCtrlHook(nullptr);
    // The dimension may be deleted once the command is over, so the pointer must not outlive it.
    gOrdinateBase = nullptr;
    if (bar)
        bar->EndCommand();
}
