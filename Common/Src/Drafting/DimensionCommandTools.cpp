// The dimension palette's commands that are still waiting for their families.
#include "Drafting/DimensionCommandTools.h"

#include "Curves/HelpContext.h"
#include "Drafting/DimensionCommands.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/DimensionTools.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Shell/ToolTable.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "Views/AuxView.h"

namespace {

constexpr int16_t kRadialCell = 5;
constexpr uint8_t kEdgePolyline = 2;
constexpr int16_t kCircularEdge = 10;
// The only snap the radial pick uses: a point on a curve.
constexpr int kSnapOnCurve = 3;

// One sub-tool of the radial command.
struct RadialMethodSpec {
    const char16_t* bitmap;
    uint32_t tip;
    int32_t help;
    uint32_t prompt;
    int textKind;
    uint8_t subtype;
};

const RadialMethodSpec kRadialMethods[4] = {
    {u"DIM_RADIAL_OUT.bmp", StringNo(496), 205, StringNo(462), kRadiusTextKind, kDimRadialFirst},
    {u"DIM_RADIAL_IN.bmp", StringNo(494), 206, StringNo(459), kRadiusTextKind, kDimRadialFirst + 1},
    {u"DIM_DIAM_IN.bmp", StringNo(498), 207, StringNo(458), kDiameterTextKind, kDimRadialLast},
    {u"DIM_DIAM_OUT.bmp", StringNo(500), 208, StringNo(456), kDiameterTextKind, kDimDiameter},
};

int16_t RadialPickPreview(InputContext*, Vec3 cursor, int16_t) {
    // The last dimension may have been undone or deleted since it was made: only one still in the
    // drawing is looked at.
    if (gLastDimension && gDrawing && gDrawing->FindNode(gLastDimension) &&
        gLastDimension->attributes.selected) {
        TryGrabDimensionText(gLastDimension, cursor);
        if (gSnapManager)
            gSnapManager->SelectOnlyMode(-kSnapOnCurve, false);
    }
    return 0;
}

// Whether a radial dimension can measure the entity: a circle or arc, or a view's edge polyline whose
// solid edge is circular.
bool IsCircular(DrawingEntity* entity) {
    if (!entity)
        return false;
    if (entity->Kind() == kCircleKind)
        return true;
    if (entity->Kind() != kLineKind || entity->attributes.subtype != kEdgePolyline)
        return false;
    Vec3 centre{0, 0, 0}, normal{0, 0, 1};
    double radius = 0, sweep = 0;
    return MeasureSourceEdge(entity, nullptr, &centre, &radius, &sweep, &normal) == kCircularEdge;
}

// Asks for a point on a circle or arc until one is picked; a pick on anything else is asked again. Null
// when the pick is cancelled or the command ends.
DrawingEntity* PickCircle(Vec3& point) {
    if (gSnapManager)
        gSnapManager->SelectOnlyMode(-kSnapOnCurve, false);
    DrawingEntity* accepted = nullptr;
    while (!accepted && !gCommandState && SYS_FrameExists()) {
        InputContext context(1, 1);
        context.callback = RadialPickPreview;
        context.RunAndMeasure(1);
        if (gCommandState || context.count < 1 || !context.points)
            break;
        DrawingEntity* candidate = context.lastSnapEntity;
        if (!candidate && gSnapManager)
            candidate = gSnapManager->GetSecondSnappedEntity();
        if (IsCircular(candidate)) {
            accepted = candidate;
            point = context.points[0];
        }
    }
    if (gSnapManager)
        gSnapManager->SyncModeFlags();
    if (!accepted)
        return nullptr;
    // The rest of the click that picked the circle is spent here, without waiting for the user's next
    // action.
    SYS_GetEvent(nullptr, nullptr, nullptr, nullptr, nullptr, 2);
    return accepted;
}

void RadialMethod(const RadialMethodSpec& method) {
    DefineDimensionTextFields(method.textKind);
    SetPromptCallback(OnDimensionTextFields);
    while (!gCommandState) {
        SetHelpContext(method.help);
        ShowPrompt(1, 0, NumberedText(method.prompt));
        Vec3 point{0, 0, 0};
        DrawingEntity* curve = PickCircle(point);
        if (!curve)
            break;
        if (DimensionEntity* dimension = CreateRadialDimension(method.subtype, curve, point, true))
            gLastDimension = dimension;
        SetHelpContext(1);
    }
    SetHelpContext(1);
    SetPromptCallback(nullptr);
}

} // namespace

// Minimal until the smart dimension command is built: it will pick objects and choose the dimension.
void DimSmartTool() {
    WaitForCommand();
}

void DimRadialTool() {
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"ndimuio_rad_dim");
        for (int i = 0; i < 4; ++i) {
            // The first tip is also the palette cell's "status|tip" text: the sub-tool shows its first part.
            String tip = NumberedText(kRadialMethods[i].tip);
            const int cut = tip.Find(u'|');
            if (cut >= 0)
                tip = tip.Mid(0, cut);
            bar->AddSubTool(kRadialMethods[i].bitmap, tip.Text(), i == 0 ? 1 : 0);
        }
        bar->ActivateSubTools(nullptr);
        bar->MirrorSubToolImage(kDimensionPalette, kRadialCell, kToolBarGroup, kDimensionToolBarCell);
    }
    for (;;) {
        // A sub-tool change comes back as 0 and runs the newly chosen method.
        if (bar ? bar->CheckInterrupt() : gCommandState)
            break;
        if (gSelection)
            gSelection->DeselectAll(false);
        const int chosen = bar ? bar->GetCurrentSubTool() : 0;
        if (chosen >= 0 && chosen < 4)
            RadialMethod(kRadialMethods[chosen]);
        else
            WaitForCommand();
    }
    if (bar)
        bar->EndCommand();
}

// Minimal until angular dimensions are built: it will dimension the angle between two lines.
void DimAngularTool() {
    WaitForCommand();
}

// Minimal until center marks are built: it will mark the centres of circles.
void DimCenterMarkTool() {
    WaitForCommand();
}

// Minimal until the length command is built: it will dimension the length of curves between two picks.
void DimLengthTool() {
    WaitForCommand();
}
