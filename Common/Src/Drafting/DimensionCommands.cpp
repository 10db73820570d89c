// The steps the dimension commands share.
#include "Drafting/DimensionCommands.h"

#include "Curves/CurveEntity.h"
#include "Curves/HelpContext.h"
#include "Drafting/BalloonDimension.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/DimensionTools.h"
#include "Drafting/DimensionValueText.h"
#include "Drafting/LinearDimension.h"
#include "Drafting/PolylineDrawing.h"
#include "Drafting/RadialDimension.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysEvents.h"
#include "Shell/QuickBar.h"
#include "Solids/SolidEntity.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <cstdlib>
#include <new>

DrawingEntity* gPickedEntity1 = nullptr;
DrawingEntity* gPickedEntity2 = nullptr;
DrawingEntity* gMeasuredEntity1 = nullptr;
DrawingEntity* gMeasuredEntity2 = nullptr;
Vec3 gPickPoint1{0, 0, 0};
Vec3 gPickPoint2{0, 0, 0};

namespace {

constexpr uint32_t kDimensionLayerName = StringNo(507);
constexpr uint32_t kUndoNewLinear = StringNo(463);
constexpr uint32_t kUndoNewRadius = StringNo(461);
constexpr uint32_t kUndoNewDiameter = StringNo(457);
constexpr uint32_t kUndoEditText = StringNo(5289);
constexpr uint32_t kBalloonSizeLabel = StringNo(2203);
constexpr int32_t kGrabCursor = 20;
constexpr uint32_t kStateInAuxViewScale = 0x80000000u;

// The text kind of the fields last defined.
int gTextKind = kLinearTextKind;

String* KindText(int kind) {
    switch (kind) {
    case kRadiusTextKind:
        return &gRadiusDimText;
    case kDiameterTextKind:
        return &gDiameterDimText;
    case kAngularTextKind:
        return &gAngularDimText;
    default:
        return &gLinearDimText;
    }
}

DimensionEntity* PromptDimension() {
    DrawingEntity* entity = GetPromptEntity(1);
    return entity && entity->Kind() == kDimensionKind ? static_cast<DimensionEntity*>(entity) : nullptr;
}

bool IsMeasurable(DrawingEntity* entity) {
    if (!entity)
        return false;
    const int16_t family = entity->GetFamily();
    return family == 1 || family == 8 || entity->Kind() == kInfinitePlaneKind;
}

// The world point under a window pixel of the current view.
Vec3 PixelToWorld(int32_t x, int32_t y) {
    Vec3 point{0, 0, 0};
    if (gCurrentView)
        gCurrentView->ScreenToWorld(x, y, &point.x, &point.y, &point.z);
    return point;
}

bool IsHot(DimensionEntity* dimension, const Vec3& cursor) {
    if (IsNearOnScreen(cursor, dimension->points[2], false))
        return true;
    Vec3 box[5];
    if (!dimension->GetTextBox(0, box))
        return false;
    return IsPointInPolygon(cursor, &dimension->style.textNormal, box, 4) != 0;
}

// Redraws the prompt bar's dimension with its new text after a field edit, as one undo step that is
// taken back when the dimension cannot be regenerated.
template <typename Change>
void EditPromptDimension(DimensionEntity* dimension, Change change) {
    dimension->Display(5);
    BeginUndo(NumberedText(kUndoEditText).Text());
    dimension->RecordUndo(7, 0);
    EndUndo();
    change(dimension);
    if (!dimension->Regenerate() && gUndoList)
        gUndoList->Undo(1, 2);
    dimension->Display(5);
}

} // namespace

Vec3 DimensionViewDirection() {
    Vec3 direction{0, 0, -1};
    if (gCurrentView) {
        Vec3 unit;
        (gCurrentView->ref - gCurrentView->eye).Normalize(unit);
        if (unit.Length() > 0)
            direction = unit;
    }
    return direction;
}

void MoveDimensionBy(DimensionEntity* dimension, const Vec3& step, void* extra) {
    Transform move;
    move.Translate(move, step.x, step.y, step.z);
    move.SetKind(kTransformTranslation);
    move.SetOrigin(step);
    dimension->Transform(1, move, extra);
}

void PlaceInWorkPlane(DimensionEntity* dimension) {
    dimension->SetTextPlane(CurrentWorkPlaneAxis(0), CurrentWorkPlaneAxis(1));
    AssignDimensionLayer(dimension);
}

DimensionEntity* GetPromptDimension() {
    return PromptDimension();
}

uint16_t FindDimensionLayer() {
    if (!gLayers)
        return kNoLayer;
    const String name = NumberedText(kDimensionLayerName);
    const uint16_t found = gLayers->FindLayerByNameAny(name, true, 0xFFFF);
    if (found != kNoLayer)
        return found;
    // A default layer keeps no name of its own and reads as its numbered text.
    String layerName;
    for (uint16_t id = gLayers->FirstLayer(2, true, -1); id != kNoLayer;
         id = gLayers->NextLayer(id, 2, true, -1))
        if (gLayers->GetLayerName(id, layerName).Equals(name))
            return id;
    return kNoLayer;
}

void ResolveDimensionPick(DrawingEntity** picked, DrawingEntity** measured, Vec3* point) {
    DrawingEntity* hit = gSnapManager ? gSnapManager->GetSnappedEntity() : nullptr;
    DrawingEntity* second = gSnapManager ? gSnapManager->secondHitEntity : nullptr;
    const Vec3 at = gSnapManager ? gSnapManager->GetSnapPoint() : Vec3{0, 0, 0};
    if (hit && hit->Kind() == kSolidKind && gDrawing) {
        // A point entity lying on the solid is what the user meant.
        for (EntityListNode* node = gDrawing->head; node; node = node->next) {
            DrawingEntity* entity = node->entity;
            if (entity && entity->Kind() == kPointKind && entity->pointCount > 0 &&
                entity->IsPickable(false) && PointDistance(entity->points[0], at) <= 0.0001)
                hit = second = entity;
        }
    }
    // A point entity the snap remembered on the solid's edge stands for both.
    if (hit && hit->Kind() == kSolidKind && second && gSnapManager) {
        DrawingEntity* remembered = gSnapManager->GetSnapSourceEntity();
        if (remembered && remembered->Kind() == kPointKind)
            hit = second = remembered;
    }
    if (!second && hit && hit->Kind() == kSolidKind)
        second = FindEdgeCurveAt(hit, at);
    if (picked)
        *picked = hit;
    if (measured)
        *measured = second;
    if (point)
        *point = at;
}

DrawingEntity* FindEdgeCurveAt(DrawingEntity* solid, const Vec3& point) {
    auto* body = dynamic_cast<SolidEntity*>(solid);
    if (!body)
        return nullptr;
    body->MakeWaitingCurves();
    for (int i = 0; i < body->edgeCurves.GetCount(); ++i) {
        auto* curve = dynamic_cast<CurveEntity*>(*static_cast<DrawingEntity**>(body->edgeCurves.At(i)));
        Vec3 nearest;
        if (curve && curve->ClosestPoint(0, point, &nearest, nullptr, nullptr) &&
            PointDistance(nearest, point) <= 0.0001)
            return curve;
    }
    return nullptr;
}

uint16_t ChooseDimensionLayer() {
    if (!gLayers)
        return gDimensionLayer;
    const String name = NumberedText(kDimensionLayerName);
    if (gAppState && gAppState->activeAuxView) {
        uint16_t answer = gDimensionLayer;
        String layerName;
        for (uint16_t id = gLayers->FirstLayer(2, true, -1); id != kNoLayer;
             id = gLayers->NextLayer(id, 2, true, -1))
            if (gLayers->IsLayerVisible(id) &&
                gLayers->GetLayerName(id, layerName).FindText(name.Text()) >= 0)
                answer = id;
        return answer;
    }
    if (!gLayers->FindLayer(gDimensionLayer))
        gDimensionLayer = FindDimensionLayer();
    return gDimensionLayer;
}

void AssignDimensionLayer(DimensionEntity* dimension) {
    if (!dimension)
        return;
    if (dimension->GetTextPlacement() == 1 &&
        std::fabs(Dot(dimension->style.textNormal, DimensionViewDirection())) < 0.999)
        dimension->style.dimFlags |= 0x02;
    if (!gLayers)
        return;
    const uint16_t layer = ChooseDimensionLayer();
    dimension->SetLayer(
        gLayers->FindLayer(layer) && gLayers->IsLayerVisible(layer) ? layer : gLayers->GetWorkLayer());
}

DimensionEntity* AddNewDimension(DimensionEntity* dimension, uint32_t undoName) {
    if (!dimension->Regenerate()) {
        dimension->DetachLinks(false, false);
        delete dimension;
        return nullptr;
    }
    if (gDrawing)
        gDrawing->AddEntity(dimension);
    if (undoName) {
        BeginUndo(NumberedText(undoName).Text());
        dimension->RecordUndo(4, 0);
        EndUndo();
    }
    dimension->Display(1);
    SetPromptEntity(dimension);
    return dimension;
}

DimensionEntity* CreateLinearDimension(uint8_t subtype, bool recordUndo, const Vec3* points, int count,
                                       double firstOffset) {
    auto* dimension = new (std::nothrow) LinearDimension(gDefaultDimStyle);
    if (!dimension)
        return nullptr;
    Vec3 x = CurrentWorkPlaneAxis(0), y = CurrentWorkPlaneAxis(1);
    if (Dot(CurrentWorkPlaneAxis(2), DimensionViewDirection()) > 0)
        y = Vec3{-y.x, -y.y, -y.z};
    dimension->SetTextPlane(x, y);
    AssignDimensionLayer(dimension);
    dimension->attributes.subtype = subtype;
    dimension->SetPoints(points, count);
    // A third point places the dimension line: the first offset follows it.
    if (count == 3)
        LinearDimension::UpdateFirstOffset(*dimension);
    dimension->SetText(gLinearDimText.Text());
    if (firstOffset != 0) {
        const double scale = GetEntityViewScale(dimension, 0);
        if (!dimension->attributes.TestStateBits(kStateInAuxViewScale, false) && scale > 1e-12 &&
            std::fabs(scale - 1) > 1e-12)
            firstOffset *= scale;
        dimension->SetFirstOffset(firstOffset, true);
    }
    LinkDimensionToPicks(dimension, 78);
    return AddNewDimension(dimension, recordUndo ? kUndoNewLinear : 0);
}

DimensionEntity* CreateRadialDimension(uint8_t subtype, DrawingEntity* curve, const Vec3& point,
                                       bool recordUndo) {
    if (!curve)
        return nullptr;
    auto* dimension = new (std::nothrow) RadialDimension(gDefaultDimStyle);
    if (!dimension)
        return nullptr;
    const bool diameter = subtype == kDimDiameter || subtype == kDimRadialLast;
    dimension->SetTextPlane(CurrentWorkPlaneAxis(0), CurrentWorkPlaneAxis(1));
    AssignDimensionLayer(dimension);
    CreateLink(curve, dimension, kLinkAngularRadial, 0, 1);
    dimension->attributes.subtype = subtype;
    dimension->SetPoints(&point, 1);
    dimension->SetText((diameter ? gDiameterDimText : gRadiusDimText).Text());
    // A curve whose circle cannot be found leaves nothing behind.
    if (!AddNewDimension(dimension, recordUndo ? (diameter ? kUndoNewDiameter : kUndoNewRadius) : 0))
        return nullptr;
    DropLinksOfFreeEdge(dimension, curve);
    return dimension;
}

DimensionEntity* CreateRadiusDimension(DrawingEntity* curve, const Vec3& point, bool recordUndo) {
    return CreateRadialDimension(kDimRadialFirst, curve, point, recordUndo);
}

DimensionEntity* CreateDiameterDimension(DrawingEntity* curve, const Vec3& point, bool recordUndo) {
    return CreateRadialDimension(kDimDiameter, curve, point, recordUndo);
}

void LinkDimensionToPicks(DimensionEntity* dimension, int linkKind) {
    if (!gMeasuredEntity1 && !gMeasuredEntity2)
        return;
    if (gMeasuredEntity2) {
        if (IsMeasurable(gMeasuredEntity1))
            LinkPickedObject(dimension, 1, linkKind);
        if (IsMeasurable(gMeasuredEntity2))
            LinkPickedObject(dimension, 2, linkKind);
    } else {
        LinkPickedObject(dimension, 3, linkKind);
    }
    gMeasuredEntity1 = gMeasuredEntity2 = nullptr;
}

void LinkPickedObject(DimensionEntity* dimension, int which, int linkKind) {
    DrawingEntity* measured = which == 2 ? gMeasuredEntity2 : gMeasuredEntity1;
    DrawingEntity* picked = which == 2 ? gPickedEntity2 : gPickedEntity1;
    DrawingEntity* object = picked ? picked : measured;
    if (!dimension || !object)
        return;
    int32_t edgeId = 0;
    if (object->Kind() == kSolidKind)
        if (auto* curve = dynamic_cast<CurveEntity*>(measured))
            edgeId = curve->edgeId;
    CreateLink(object, dimension, linkKind, 0, 1);
    if (which == 3) {
        dimension->assocEdgeIds[0] = dimension->assocEdgeIds[1] = edgeId;
        dimension->assocPointCodes[0] = kPointStart;
        dimension->assocPointCodes[1] = kPointEnd;
        return;
    }
    const int i = which == 2 ? 1 : 0;
    dimension->assocEdgeIds[i] = edgeId;
    dimension->assocPointCodes[i] = FindPointCode(measured, which == 2 ? gPickPoint2 : gPickPoint1);
}

void DropLinksOfFreeEdge(DimensionEntity* dimension, DrawingEntity* curve) {
    auto* edge = dynamic_cast<CurveEntity*>(curve);
    if (!dimension || !edge || edge->edgeId == 0 || edge->edgeId == -1)
        return;
    DrawingEntity* owner = nullptr;
    if (!FindLinkedFrom(edge->links, 91, 1, &owner))
        DetachAllLinks(dimension, false, false);
}

void DefineDimensionTextFields(int kind) {
    gTextKind = kind;
    const String labels[6] = {NumberedText(kTextLabel),
                              NumberedText(kUpperLabel),
                              NumberedText(kLowerLabel),
                              *KindText(kind),
                              String(),
                              String()};
    const double values[3] = {0, gDefaultDimStyle.upperTolerance, gDefaultDimStyle.lowerTolerance};
    const uint8_t types[3] = {kFieldText, kFieldLength, kFieldLength};
    DefinePromptField(3, labels, values, types, 0);
}

void OnDimensionTextFields(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    *KindText(gTextKind) = texts[0];
    gDefaultDimStyle.upperTolerance = texts[1].ToDouble();
    gDefaultDimStyle.lowerTolerance = texts[2].ToDouble();
    if (mode != 0)
        return;
    // An edit of the dimension just made is one undo step, as every other change of a dimension is.
    const double tolerances[2] = {gDefaultDimStyle.upperTolerance, gDefaultDimStyle.lowerTolerance};
    EditDimensionText(PromptDimension(), texts[0], tolerances);
}

void EditDimensionText(DimensionEntity* dimension, const String& text, const double* tolerances) {
    if (!dimension)
        return;
    EditPromptDimension(dimension, [&](DimensionEntity* d) {
        if (tolerances) {
            d->SetUpperTolerance(tolerances[0]);
            d->SetLowerTolerance(tolerances[1]);
        }
        d->SetText(text.Text());
    });
}

void DefineOneTextField(const String& text) {
    const String labels[2] = {NumberedText(kTextLabel), text};
    const uint8_t types[1] = {kFieldText};
    DefinePromptField(1, labels, nullptr, types, 0);
}

void DefineBalloonTextFields(DimensionEntity* balloon) {
    const TextEntity* first = balloon->GetSubEntity(0);
    const TextEntity* second = balloon->GetSubEntity(1);
    const String labels[8] = {NumberedText(kUpperLabel),
                              NumberedText(kLowerLabel),
                              NumberedText(kBalloonSizeLabel),
                              NumberedText(kLeaderLabel),
                              String(first ? first->GetText() : u""),
                              String(second ? second->GetText() : u""),
                              String(),
                              String()};
    const double values[4] = {0, 0, BalloonDimension::GetBalloonSize(*balloon),
                              balloon->GetArrowLeader(true)};
    const uint8_t types[4] = {kFieldText, kFieldText, kFieldLength, kFieldLength};
    DefinePromptField(4, labels, values, types, 0);
}

void EditDimensionOnPromptBar(DimensionEntity* dimension) {
    if (!dimension) {
        DefineOneTextField(String(u"0.0"));
        SetPromptCallback(OnDimensionTextField);
        return;
    }
    if (dimension->Kind() != kDimensionKind)
        return;
    const uint8_t subtype = dimension->attributes.subtype;
    if (subtype == kDimDatumTarget || subtype == kDimBalloonSplitSquare) {
        DefineBalloonTextFields(dimension);
        SetPromptCallback(OnBalloonTextFields);
    } else {
        char16_t buffer[kValueTextChars] = {};
        DefineOneTextField(String(dimension->GetText(buffer)));
        SetPromptCallback(OnDimensionTextField);
    }
    SetPromptEntity(dimension);
}

void OnDimensionTextField(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    if (mode == 0)
        EditDimensionText(PromptDimension(), texts[0], nullptr);
}

void OnBalloonTextFields(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    DimensionEntity* dimension = mode != 0 ? nullptr : PromptDimension();
    if (!dimension)
        return;
    EditPromptDimension(dimension, [&](DimensionEntity* d) {
        for (int slot = 0; slot < 2; ++slot) {
            TextEntity* text = d->GetSubEntity(slot);
            if (text && !texts[slot].Equals(String(text->GetText())))
                d->SetSubText(slot, texts[slot].Text());
        }
        int failed = 0;
        const double size = texts[2].ToDouble(&failed);
        // A balloon without size cannot be drawn: such a size is refused.
        if (!failed && size > 0 && RealsDiffer(size, BalloonDimension::GetBalloonSize(*d)))
            BalloonDimension::SetBalloonSize(*d, size);
        failed = 0;
        const double leader = texts[3].ToDouble(&failed);
        if (!failed && RealsDiffer(leader, d->GetArrowLeader(true)))
            d->SetArrowLeader(leader, true);
    });
}

bool IsNearOnScreen(const Vec3& a, const Vec3& b, bool mark) {
    if (!gCurrentView)
        return false;
    int32_t ax = 0, ay = 0, bx = 0, by = 0;
    gCurrentView->WorldToScreen(a.x, a.y, a.z, &ax, &ay);
    gCurrentView->WorldToScreen(b.x, b.y, b.z, &bx, &by);
    const int32_t half = gSnapManager ? gSnapManager->hitRadius : 6;
    const bool near = std::abs(ax - bx) < half && std::abs(ay - by) < half;
    if (!near && mark) {
        DrawPointCross(a);
        DrawPointCross(b);
    }
    return near;
}

bool TryGrabDimensionText(DimensionEntity* dimension, const Vec3& cursor) {
    if (!dimension || dimension->pointCount < 2 || !gCurrentView)
        return false;
    // A two-point dimension has its placement point once it has been laid out.
    if (dimension->pointCount < 3 || !IsHot(dimension, cursor))
        return false;
    int32_t savedHelp = 1;
    SetHelpContext(kGrabCursor, &savedHelp);
    bool dragged = false;
    int32_t lastX = -1, lastY = -1;
    Vec3 at = cursor;
    while (!gCommandState) {
        int32_t x = 0, y = 0;
        int16_t key = 0, button = 0, window = -1;
        GetPointRaw(&x, &y, &key, &button, 0, &window);
        SYS_SetCursorById(kGrabCursor);
        if (button == 1 || gMouseButton == 1) {
            if (!IsHot(dimension, at))
                break;
            DragDimensionText(dimension);
            dragged = true;
            break;
        }
        if (x == lastX && y == lastY)
            continue;
        lastX = x;
        lastY = y;
        at = PixelToWorld(x, y);
        if (!IsHot(dimension, at))
            break;
    }
    SetHelpContext(savedHelp);
    return dragged;
}

void DragDimensionText(DimensionEntity* dimension) {
    if (!dimension || !gCurrentView)
        return;
    Vec3 lastPoint{0, 0, 0};
    bool started = false;
    int32_t lastX = -1, lastY = -1;
    while (!gCommandState) {
        int32_t x = 0, y = 0;
        int16_t key = 0, button = 0, window = -1;
        GetPointRaw(&x, &y, &key, &button, 0, &window);
        if (x != lastX || y != lastY) {
            const Vec3 point = PixelToWorld(x, y);
            if (started) {
                dimension->Display(-2);
                MoveDimensionBy(dimension, point - lastPoint, nullptr);
                dimension->attributes.selected = 1;
                dimension->Display(2);
            }
            started = true;
            lastPoint = point;
            lastX = x;
            lastY = y;
        }
        if (gMouseButton == 0)
            break;
    }
    dimension->Regenerate();
    // The inverted drawings of the drag leave traces: the window is drawn anew.
    gCurrentView->ViewCommand(1);
    dimension->Display(1);
}
