// The commands of the dimension palette's radial, angular, center-mark and length cells.
#include "Drafting/DimensionCommandTools.h"

#include "Curves/CurveEntity.h"
#include "Curves/HelpContext.h"
#include "Drafting/AngularDimension.h"
#include "Drafting/CenterMarkDimension.h"
#include "Drafting/DimensionCommands.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/DimensionTools.h"
#include "Drafting/LengthDimension.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Shell/ToolTable.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/AuxView.h"
#include "Views/CoordSystem.h"

#include <cmath>
#include <new>
#include <utility>
#include <vector>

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

constexpr int32_t kCenterMarkHelp = 210;
constexpr uint32_t kCenterMarkPrompt = StringNo(451);
constexpr uint32_t kUndoNewCenterMark = StringNo(452);
constexpr uint32_t kUndoCenterMarkSize = StringNo(3265);
constexpr uint32_t kCenterMarkSizeLabel = StringNo(3266);
// A size this small is no size: the field keeps the last one.
constexpr double kLeastCenterMarkSize = 1e-6;

// The center mark made last; the next pass hands it to the prompt bar again.
DimensionEntity* gLastCenterMark = nullptr;

void DefineCenterMarkField() {
    const String label = NumberedText(kCenterMarkSizeLabel);
    const uint8_t type = kFieldLength;
    DefinePromptField(1, &label, &gCenterMarkSize, &type, 0);
}

void OnCenterMarkSizeField(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    const double typed = texts[0].ToDouble();
    if (std::fabs(typed) < kLeastCenterMarkSize)
        return;
    gCenterMarkSize = std::fabs(typed);
    if (mode != 0)
        return;
    DrawingEntity* entity = GetPromptEntity(1);
    // A menu command run during the pick (a save) lets go of the prompt bar's entity; the size is still
    // meant for the mark made last.
    if (!entity && gLastCenterMark && gDrawing && gDrawing->FindNode(gLastCenterMark) &&
        !gLastCenterMark->IsErased())
        entity = gLastCenterMark;
    if (entity && entity->Kind() == kDimensionKind && entity->attributes.subtype == kDimCenterMark) {
        auto* mark = static_cast<DimensionEntity*>(entity);
        BeginUndo(NumberedText(kUndoCenterMarkSize).Text());
        mark->RecordUndo(7, 0);
        EndUndo();
        mark->Display(4);
        CenterMarkDimension::SetExtension(*mark, gCenterMarkSize, true);
        mark->Regenerate();
        mark->Display(1);
    }
    DefineCenterMarkField();
}

// Whether a center mark can mark the entity: a circle or arc, or a view's edge polyline whose solid edge
// is circular.
bool IsMarkable(DrawingEntity* entity) {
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

// A center mark linked to the circle, each in an undo group of its own; null when it cannot be made.
DimensionEntity* CreateCenterMark(DrawingEntity* circle) {
    auto* mark = new (std::nothrow) CenterMarkDimension(gDefaultDimStyle);
    if (!mark)
        return nullptr;
    AssignDimensionLayer(mark);
    CreateLink(circle, mark, kLinkAngularRadial, 0, 1);
    mark->attributes.subtype = kDimCenterMark;
    CenterMarkDimension::SetExtension(*mark, gCenterMarkSize, true);
    if (!mark->Regenerate()) {
        mark->DetachLinks(false, false);
        delete mark;
        return nullptr;
    }
    if (gDrawing)
        gDrawing->AddEntity(mark);
    BeginUndo(NumberedText(kUndoNewCenterMark).Text());
    mark->RecordUndo(4, 0);
    EndUndo();
    mark->Display(1);
    return mark;
}

constexpr int32_t kLengthHelp = 383;
constexpr uint32_t kLengthPrompt = StringNo(4663);
constexpr uint32_t kUndoNewLength = StringNo(463);
// A picked point farther than this from the curve is not on it.
constexpr double kOnCurve = 0.001;
constexpr double kOnVertex = 0.0001;

// The index of the curve's first point within a hair of the point; 0 when none is.
int32_t VertexIndexAt(const DrawingEntity* curve, const Vec3& point) {
    for (int32_t i = 0; curve->points && i < curve->pointCount; ++i)
        if (PointDistance(curve->points[i], point) <= kOnVertex)
            return i;
    return 0;
}

int16_t LengthPickPreview(InputContext*, Vec3 cursor, int16_t) {
    if (gLastDimension && gDrawing && gDrawing->FindNode(gLastDimension) &&
        gLastDimension->attributes.selected)
        TryGrabDimensionText(gLastDimension, cursor);
    return 0;
}

// A length dimension of the curve between the two picked points, its parameters ascending; null when a
// point is off the curve or the dimension cannot be made.
DimensionEntity* CreateLengthDimension(CurveEntity* curve, const Vec3 picked[2]) {
    Vec3 on[2];
    double t[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        on[i] = picked[i];
        curve->ClosestPoint(0, picked[i], &on[i], nullptr, &t[i]);
        if (PointDistance(on[i], picked[i]) > kOnCurve)
            return nullptr;
    }
    auto* dimension = new (std::nothrow) LengthDimension(gDefaultDimStyle);
    if (!dimension)
        return nullptr;
    dimension->SetTextPlane(CurrentWorkPlaneAxis(0), CurrentWorkPlaneAxis(1));
    AssignDimensionLayer(dimension);
    dimension->SetPoints(picked, 2);
    dimension->SetText(gLinearDimText.Text());
    CreateLink(curve, dimension, kLinkMeasured, 0, 1);
    int32_t codes[2] = {VertexIndexAt(curve, picked[0]), VertexIndexAt(curve, picked[1])};
    if (t[1] < t[0]) {
        std::swap(t[0], t[1]);
        std::swap(codes[0], codes[1]);
    }
    for (int i = 0; i < 2; ++i) {
        dimension->assocParams[i] = t[i];
        dimension->assocPointCodes[i] = codes[i];
    }
    return AddNewDimension(dimension, kUndoNewLength);
}

constexpr int16_t kAngularPickMode = 4;
constexpr int32_t kAngularHelp = 209;
constexpr uint32_t kAngularPrompt = StringNo(453);
constexpr uint32_t kAngularSecondPrompt = StringNo(454);
constexpr uint32_t kUndoNewAngular = StringNo(455);
constexpr uint32_t kAngularNeedsLines = StringNo(3267);
constexpr uint32_t kAngularCaption = StringNo(3268);

CornerCurvesPick gCornerCurvesPick = nullptr;

// The angle of the two lines that holds the midpoint of the picks, linked to both, in one undo group;
// null when the lines make no angle.
DimensionEntity* CreateAngularDimension(CurveEntity* curves[2], const Vec3 picks[2]) {
    Vec3 middle;
    LerpPoint(0.5, picks[0], picks[1], middle);
    DimensionEntity* dimension = NewAngularDimension(curves[0], curves[1], middle);
    if (!dimension)
        return nullptr;
    for (int i = 0; i < 2; ++i)
        CreateLink(curves[i], dimension, kLinkAngularRadial, 0, 1);
    if (!AddNewDimension(dimension, 0))
        return nullptr;
    AngularDimension::StoreInsidePoint(*dimension);
    // The undo record is taken once the inside point is on the arc, so that Redo brings back this arc.
    BeginUndo(NumberedText(kUndoNewAngular).Text());
    dimension->RecordUndo(4, 0);
    EndUndo();
    return dimension;
}

} // namespace

void SetCornerCurvesPick(CornerCurvesPick pick) {
    gCornerCurvesPick = pick;
}

bool FilletCurves(int16_t pickMode, CurveEntity* curves[2], Vec3 picks[2], const String& trimPrompt,
                  const String& plainPrompt, bool oneStep) {
    if (!gCornerCurvesPick)
        return false;
    Vec3 hint{0, 0, 0};
    return gCornerCurvesPick(pickMode, curves, &hint, picks, trimPrompt, plainPrompt, oneStep) == 1;
}

DimensionEntity* AngularFromPickedCurves(CurveEntity* curves[2], const Vec3 picks[2]) {
    if (curves[0]->Kind() != kLineKind || curves[1]->Kind() != kLineKind) {
        ShowMessageBox(1, NumberedText(kAngularNeedsLines), NumberedText(kAngularCaption));
        return nullptr;
    }
    return CreateAngularDimension(curves, picks);
}

DimensionEntity* NewAngularDimension(DrawingEntity* line1, DrawingEntity* line2, const Vec3& location) {
    auto* dimension = new (std::nothrow) AngularDimension(gDefaultDimStyle);
    if (!dimension)
        return nullptr;
    dimension->style.linearNumDec = uint16_t(gAngularDecimals);
    dimension->style.linearTol = uint16_t(gAngularTolDecimals);
    dimension->SetText(gAngularDimText.Text());
    PlaceInWorkPlane(dimension);
    dimension->attributes.subtype = kDimAngular;
    Vec3 points[6];
    if (!AngularDimension::FromTwoLines(*dimension, line1, line2, location, points, true)) {
        dimension->DetachLinks(false, false);
        delete dimension;
        return nullptr;
    }
    points[4] = points[5] = location;
    dimension->SetPoints(points, 6);
    // The texts were made before the style's font was settled: they take it again.
    dimension->SetFontStyle(dimension->GetFontStyle());
    return dimension;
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

void DimAngularTool() {
    DefineDimensionTextFields(kAngularTextKind);
    SetPromptCallback(OnDimensionTextFields);
    while (!gCommandState && SYS_FrameExists()) {
        SetHelpContext(kAngularHelp);
        ShowPrompt(1, 0, NumberedText(kAngularPrompt));
        CurveEntity* curves[2] = {nullptr, nullptr};
        Vec3 picks[2] = {{0, 0, 0}, {0, 0, 0}};
        const String second = NumberedText(kAngularSecondPrompt);
        if (!FilletCurves(kAngularPickMode, curves, picks, second, second, true)) {
            // A refused pick asks again; without a pick at all the tool can only wait for the next command.
            if (!gCornerCurvesPick)
                WaitForCommand();
            continue;
        }
        if (DimensionEntity* dimension = AngularFromPickedCurves(curves, picks))
            gLastDimension = dimension;
        SetHelpContext(1);
    }
    SetHelpContext(1);
    SetPromptCallback(nullptr);
}

void DimCenterMarkTool() {
    DefineCenterMarkField();
    SetPromptCallback(OnCenterMarkSizeField);
    while (!gCommandState && SYS_FrameExists() && gSelection) {
        // The mark made last may have been undone since: only one still in the drawing is offered.
        if (gLastCenterMark && gDrawing && gDrawing->FindNode(gLastCenterMark))
            SetPromptEntity(gLastCenterMark);
        SelectRequest request = gSelection->defaultRequest;
        KindMask::Change(request.kindMask, kCircleKind, 3);
        KindMask::Change(request.kindMask, kLineKind, 1);
        request.cursorId = uint16_t(kCenterMarkHelp);
        SetHelpContext(kCenterMarkHelp);
        ShowPrompt(1, 0, NumberedText(kCenterMarkPrompt));
        if (gSelection->SelectCandidates(request, 1)) {
            // The marks go on after the pick: copy the picks first, since each new mark changes the drawing.
            std::vector<DrawingEntity*> picked;
            for (int32_t i = 0; i < gSelection->recordCount; ++i)
                picked.push_back(gSelection->Record(i).entity);
            for (DrawingEntity* entity : picked)
                if (IsMarkable(entity))
                    if (DimensionEntity* mark = CreateCenterMark(entity))
                        gLastCenterMark = mark;
        }
        gSelection->DeselectAll(false);
    }
    SetHelpContext(1);
    SetPromptCallback(nullptr);
}

void DimLengthTool() {
    DefineDimensionTextFields(kLinearTextKind);
    SetPromptCallback(OnDimensionTextFields);
    gLastDimension = nullptr;
    while (!gCommandState && SYS_FrameExists()) {
        gPickedEntity1 = gPickedEntity2 = gMeasuredEntity1 = gMeasuredEntity2 = nullptr;
        SetHelpContext(kLengthHelp);
        InputContext context(2, 2);
        context.callback = LengthPickPreview;
        ShowPrompt(1, 0, NumberedText(kLengthPrompt));
        // Both points must lie on the curve: the pick snaps onto curves only, as the radial pick does.
        if (gSnapManager)
            gSnapManager->SelectOnlyMode(-kSnapOnCurve, false);
        context.RunAndMeasure(1);
        if (gSnapManager)
            gSnapManager->SyncModeFlags();
        if (gCommandState || context.count < 2 || !context.points)
            continue;
        gMeasuredEntity1 = gSnapManager ? gSnapManager->GetSecondSnappedEntity() : nullptr;
        if (!gMeasuredEntity1)
            gMeasuredEntity1 = context.lastSnapEntity;
        if (!gMeasuredEntity1 || gMeasuredEntity1->GetFamily() != 1)
            continue;
        const Vec3 picked[2] = {context.points[0], context.points[1]};
        if (DimensionEntity* dimension =
                CreateLengthDimension(static_cast<CurveEntity*>(gMeasuredEntity1), picked))
            gLastDimension = dimension;
    }
    SetHelpContext(1);
    SetPromptCallback(nullptr);
}
