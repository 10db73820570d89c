// The symbol entity: placement, drawing of the members, picking, extents, transforms, copies, undo and
// the file record.
#include "Drafting/SymbolInstanceEntity.h"

#include "Drafting/MarkerRecord.h"
#include "Drafting/PolylineDrawing.h"
#include "Files/FileValues.h"
#include "Foundation/Geometry.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/Picking.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysDraw.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Byte length of the fixed name field in version 1 records. WriteData and ReadData must use the
// same number, or the mirror byte after the name is read from the wrong place.
constexpr int kOldNameBytes = 80;
// Marks a box that nothing has been measured into: the low corner starts at plus this value and
// the high corner at minus it.
constexpr double kNoExtent = 1e12;

bool InClipboardDrawing() {
    return gAppState && gAppState->editList && gDrawing == gAppState->editList;
}

Transform Translation(const Vec3& by) {
    Transform t;
    t.Translate(t, by.x, by.y, by.z);
    t.SetKind(kTransformTranslation);
    return t;
}

// A reflection of one coordinate.
Transform Reflection(int axis) {
    // A new Transform is the identity, so -1 on one diagonal place flips that coordinate alone:
    // axis 0 takes (3, 4, 5) to (-3, 4, 5).
    Transform t;
    t.m[axis][axis] = -1.0;
    t.SetKind(kTransformGeneral);
    return t;
}

// One buffer shared by all captures. The pointer CaptureSymbolData returns shows these values only
// until the next capture, so whoever needs them longer must copy them.
SymbolData gCapturedSymbol;

const void* CaptureSymbolData(DrawingEntity* entity) {
    if (!entity || entity->Kind() != kSymbolKind)
        return nullptr;
    gCapturedSymbol = static_cast<SymbolInstanceEntity*>(entity)->GetData();
    return &gCapturedSymbol;
}

// Takes a block only when its length is exactly that of SymbolData. Points are not part of the
// block; RecordUndo records them separately.
void RestoreSymbolData(DrawingEntity* entity, const void* block, int32_t length) {
    if (!entity || entity->Kind() != kSymbolKind || !block || length != int32_t(sizeof(SymbolData)))
        return;
    SymbolData saved;
    std::memcpy(static_cast<void*>(&saved), block, sizeof saved);
    static_cast<SymbolInstanceEntity*>(entity)->SetData(saved);
}

// The members of a definition that are not erased.
std::vector<DrawingEntity*> MembersOf(const DrawingEntity* definition) {
    // Asks for the first, second, third member link and so on until one is not found. An erased
    // member is left out but does not end the walk. The definition must not be null, and the
    // entities returned still belong to the drawing.
    std::vector<DrawingEntity*> members;
    for (int n = 1;; ++n) {
        DrawingEntity* member = nullptr;
        if (!FindLinkedFrom(definition->links, kLinkSymbolMember, n, &member) || !member)
            break;
        if (!member->IsErased())
            members.push_back(member);
    }
    return members;
}

} // namespace

// --- Construction ---

SymbolInstanceEntity::SymbolInstanceEntity() {
    attributes.kind = kSymbolKind;
    // Without a current coordinate system the axes keep their initial values. BuildPlacement later
    // takes the turning axis from their cross product.
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetXAxis(xAxis);
        gCurrentCoordSystem->GetYAxis(yAxis);
    }
}

// The symbol owns its extra entities, which is why Duplicate gives a copy its own twins: sharing
// them would delete each one twice. Empty slots are allowed.
SymbolInstanceEntity::~SymbolInstanceEntity() {
    for (DrawingEntity* extra : extraEntities)
        if (extra)
            extra->DeleteThis(1);
}

DrawingEntity* CreateSymbolInstanceEntity() {
    return new SymbolInstanceEntity;
}

// Follows the first instance link back to the definition. The result is null for a definition
// itself, for another kind of entity and for an instance whose link is gone, so callers have to
// test it.
SymbolInstanceEntity* GetSymbolDefinition(const DrawingEntity* instance) {
    if (!instance || instance->Kind() != kSymbolKind || instance->attributes.subtype != kSymbolInstance)
        return nullptr;
    DrawingEntity* definition = nullptr;
    if (!FindLinkedFrom(instance->links, kLinkSymbolInstance, 1, &definition) || !definition ||
        definition->Kind() != kSymbolKind)
        return nullptr;
    return static_cast<SymbolInstanceEntity*>(definition);
}

// Finds the layer by name and creates it below the root when the search gives the root or 0xFFFF,
// both of which count as not found. The result is 0xFFFF when there is no layer tree.
uint16_t GetSymbolContentsLayer() {
    if (!gLayers)
        return 0xFFFF;
    const String name(u"SymbolConLayer");
    const uint16_t found = gLayers->FindLayerByNameAny(name, true, -1);
    if (found != kRootLayer && found != 0xFFFF)
        return found;
    return gLayers->CreateLayer(&name, kRootLayer, true);
}

// Reads x alone, which stands for all three factors as long as they are equal, as SetSymbolScale
// makes them.
double GetSymbolScale(const SymbolInstanceEntity& symbol) {
    return symbol.scale.x;
}

void SetSymbolScale(SymbolInstanceEntity& symbol, double s) {
    symbol.scale = Vec3{s, s, s};
}

SymbolData SymbolInstanceEntity::GetData() const {
    SymbolData data;
    data.scale = scale;
    data.angles = angles;
    data.xAxis = xAxis;
    data.yAxis = yAxis;
    data.placement = placement;
    data.inversePlacement = inversePlacement;
    // Cuts the name so that the last place of the array stays free for the terminating zero. A
    // longer name therefore does not survive GetData followed by SetData.
    const int n = std::min(symbolName.Length(), kSymbolNameChars - 1);
    for (int i = 0; i < n; ++i)
        data.name[i] = symbolName[i];
    data.mirror = mirror;
    return data;
}

// Takes the placement and its inverse as stored and rebuilds nothing. The name comes from the
// fixed array, so callers that hold the full name assign it again afterwards.
void SymbolInstanceEntity::SetData(const SymbolData& data) {
    scale = data.scale;
    angles = data.angles;
    xAxis = data.xAxis;
    yAxis = data.yAxis;
    placement = data.placement;
    inversePlacement = data.inversePlacement;
    symbolName = String(data.name);
    mirror = data.mirror;
}

// --- Placement ---

void SymbolInstanceEntity::BuildPlacement() {
    // Combines the steps in the order they act on a member's point: base point to the origin,
    // scale, reflection and turn, then the move to the insertion point. With base (0, 0, 0), scale
    // 2, normal along z, angle 180 and insertion point (10, 10, 0), the point (1, 0, 0) goes to
    // (2, 0, 0), (-2, 0, 0) and finally (8, 10, 0). Without a definition the stored placement
    // stays.
    SymbolInstanceEntity* definition = GetSymbolDefinition(this);
    if (!definition)
        return;
    const Vec3 base =
        definition->pointCount > 0 && definition->points ? definition->points[0] : Vec3{0, 0, 0};
    ::Transform t = Translation(Vec3{-base.x, -base.y, -base.z});
    t.Scale(t, scale.x, scale.y, scale.z);
    ::Transform rotation;
    const Vec3 normal = Cross(xAxis, yAxis);
    if (pointCount == 1) {
        // The mirror flags reflect the members in their own axes before the turn, so that they combine.
        ::Transform reflected;
        // Bit 0 of mirror flips x, bit 1 y and bit 2 z; a value of 3 flips both x and y.
        for (int axis = 0; axis < 3; ++axis)
            if (mirror & (1 << axis))
                MultiplyTransforms(reflected, reflected, Reflection(axis));
        ::Transform turn;
        // Parallel or zero axes have no normal to turn about, so the turn stays the identity and
        // just the reflections apply.
        if (normal.Length() > 0.0)
            MakeRotationAboutLine(Vec3{0, 0, 0}, normal, angles.z, turn);
        MultiplyTransforms(rotation, reflected, turn);
    } else if (pointCount == 2 && points) {
        // With two points the turn comes from the direction between them, not from the angle. Only
        // the direction counts: x axis (1, 0, 0) with points (0, 0, 0) and (0, 5, 0) gives a
        // quarter turn and no stretching. Coinciding points give no turn.
        Vec3 direction = points[1] - points[0], unit{0, 0, 0}, axis{0, 0, 0};
        if (direction.Length() > 0.0 && xAxis.Length() > 0.0) {
            direction.Normalize(unit);
            Vec3(xAxis).Normalize(axis);
            // Straight back along the axis is a half turn about the normal, not a reflection.
            if (Dot(axis, unit) < -1.0 + 1e-12 && normal.Length() > 0.0)
                MakeRotationAboutLine(Vec3{0, 0, 0}, normal, 180.0, rotation);
            else
                rotation.SetRotationBetween(axis, unit);
        }
    }
    MultiplyTransforms(placement, t, rotation);
    if (pointCount > 0 && points)
        MultiplyTransforms(placement, placement, Translation(points[0]));
    placement.SetKind(kTransformGeneral);
    // A scale factor of 0, for example, leaves a matrix without an inverse; the identity then
    // replaces the values of the previous placement.
    if (!InvertTransform(placement, inversePlacement))
        inversePlacement.SetIdentity();
}

int16_t SymbolInstanceEntity::Regenerate() {
    if (attributes.subtype == kSymbolInstance) {
        // The placement comes first, because the extents are measured through it. A definition has
        // no placement to build, so for it only the dirty mark is cleared.
        BuildPlacement();
        UpdateExtents(17);
        if (gSnapManager)
            gSnapManager->BuildEntitySnapPoints(this);
        MarkDependentsDirty(0, this, 0);
    }
    attributes.dirty = 0;
    return 1;
}

// --- Extents, drawing and picking ---

void SymbolInstanceEntity::AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) {
    // An instance measures its definition's members through the placement, a definition measures
    // its own members where they lie. An instance without a definition has no source and falls
    // through to its insertion point.
    const bool instance = attributes.subtype == kSymbolInstance;
    const DrawingEntity* source = instance ? GetSymbolDefinition(this) : this;
    if (source) {
        for (DrawingEntity* member : MembersOf(source)) {
            // Members are measured in the world and placed there; the view takes the placed box.
            Vec3 lo{kNoExtent, kNoExtent, kNoExtent}, hi{-kNoExtent, -kNoExtent, -kNoExtent};
            member->AccumulateExtents(2, lo, hi);
            // A member that measured nothing still has the starting values; placing such a box
            // would blow the result up to about 1e12.
            if (std::fabs(lo.x) >= kNoExtent || std::fabs(lo.y) >= kNoExtent ||
                std::fabs(hi.x) >= kNoExtent || std::fabs(hi.y) >= kNoExtent)
                continue;
            Vec3 corners[8];
            // All eight corners are placed, since two opposite ones no longer bound a turned box:
            // a unit square turned by 45 degrees puts (0, 0) and (1, 1) at the same x, though it
            // is 1.41 wide.
            MakeBoxCorners(lo, hi, corners);
            if (instance)
                TransformPoints(8, corners, placement);
            ExtendBoundingBox(corners, 8, 0, mode == 2 ? 0 : kBoxInViewCoordinates, minimum, maximum);
        }
    }
    // The insertion point stands in only while the caller's box is still empty, which needs a
    // minimum that started at 1e12 or more.
    if (minimum.x >= kNoExtent && pointCount > 0 && points) {
        Vec3 p = points[0];
        if (mode != 2 && gCurrentView)
            gCurrentView->ProjectPoints(1, &p);
        minimum = maximum = p;
    }
}

void SymbolInstanceEntity::DrawSymbolContents(int mode) {
    // A definition shows a marker at its base point; its members appear only through instances.
    if (attributes.subtype != kSymbolInstance) {
        if (pointCount > 0 && points)
            DrawSymbolMarker(1, points[0]);
        return;
    }
    SymbolInstanceEntity* definition = GetSymbolDefinition(this);
    if (!definition || !gCurrentView)
        return;
    // The members are drawn through the placement: it goes in front of the view's own transforms, and
    // its inverse behind their inverse.
    const ::Transform savedView = gCurrentView->viewMatrix, savedInverse = gCurrentView->inverseMatrix;
    MultiplyTransforms(gCurrentView->viewMatrix, placement, savedView);
    // The inverse of a product is the product of the inverses in reverse order, hence the swapped
    // operands.
    MultiplyTransforms(gCurrentView->inverseMatrix, savedInverse, inversePlacement);
    for (DrawingEntity* member : MembersOf(definition)) {
        // The members are shared by all instances, so the mode passed in decides how they look,
        // not a selection mark of their own.
        member->attributes.selected = 0;
        const uint16_t layer = member->attributes.layer;
        // The member borrows the instance's layer for this one call and gets its own back at once,
        // before another instance draws it.
        member->attributes.layer = attributes.layer;
        member->Draw(mode);
        member->attributes.layer = layer;
    }
    // Every way out after the view was changed must pass here, or whatever is drawn next would be
    // placed like this symbol. A member that is itself an instance restores the view it found,
    // which is this symbol's.
    gCurrentView->viewMatrix = savedView;
    gCurrentView->inverseMatrix = savedInverse;
}

void SymbolInstanceEntity::Draw(int mode) {
    if (attributes.subtype == 0)
        return;
    if (attributes.selected && mode == kDrawNormal)
        mode = kDrawHighlight;
    SetEntityDrawPen(this, mode, nullptr);
    // These two modes draw a box in place of the members, measuring the extents first when there
    // are none yet.
    if (mode == 2 || mode == -2) {
        if (!extents)
            UpdateExtents(17);
        if (extents && !extents->IsWorldUnset()) {
            const Vec3& lo = extents->worldMin;
            const Vec3& hi = extents->worldMax;
            // A box needs some depth in all three directions. Members lying flat in one plane z =
            // 0 have a depth of 0 and get the screen rectangle instead.
            if (hi.x - lo.x > 0.0001 && hi.y - lo.y > 0.0001 && hi.z - lo.z > 0.0001)
                DrawBox(lo, hi);
            else
                SYS_DrawRectOutline(extents->left, extents->top, extents->right, extents->bottom);
        }
    } else {
        DrawSymbolContents(mode);
    }
    if (gAppState)
        gAppState->somethingDrawn = 1;
    if (attributes.displayFlags & 1)
        DrawVertexHandles(2, mode);
    if (!HighlightByColor() && (mode == kDrawHighlight || mode == -kDrawHighlight || attributes.selected))
        DrawEntityGrips(this, mode);
}

int16_t SymbolInstanceEntity::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    if (!request || !box || !record)
        return 0;
    if (attributes.subtype != kSymbolInstance) {
        // The point count is lowered to 1 during the call so that only the base point can be hit,
        // and must be put back before returning.
        const int32_t saved = pointCount;
        if (pointCount > 1)
            pointCount = 1;
        const int16_t hit = PickVertices(this, request, box, record);
        pointCount = saved;
        return hit;
    }
    // Vertices go first, so a hit on a point wins over a hit on the symbol as a whole.
    if (PickVertices(this, request, box, record))
        return 1;
    if (!extents || extents->IsWorldUnset() || !gCurrentView)
        return 0;
    Vec3 corners[8];
    MakeBoxCorners(extents->worldMin, extents->worldMax, corners);
    Vec3 lo, hi;
    ExtendBoundingBox(corners, 8, 1, kBoxInViewCoordinates, lo, hi);
    // Only the centre of the pick box is tested against the symbol's box in the view. A pick box
    // from 10 to 14 has its centre at 12 and misses a symbol ending at 11. Inside the box, empty
    // space between the members counts as a hit too.
    const double cx = 0.5 * (box->x0 + box->x1), cy = 0.5 * (box->y0 + box->y1);
    if (cx < lo.x || cx > hi.x || cy < lo.y || cy > hi.y)
        return 0;
    AddPickCandidate(record, this, -1, extents->worldMin, nullptr, kPickWhole);
    return 1;
}

String& SymbolInstanceEntity::GetDefaultName(String& out, bool withId) {
    SymbolInstanceEntity* definition = GetSymbolDefinition(this);
    if (!definition)
        return DrawingEntity::GetDefaultName(out, withId);
    // The instance goes by its definition's name: "Bolt" with id 57 gives "Bolt_57" when the id is
    // wanted.
    out = definition->symbolName;
    if (withId)
        out.AppendFormat(u"_%ld", attributes.entityId);
    return out;
}

// --- Transforms, copies and undo ---

void SymbolInstanceEntity::Transform(int mode, const ::Transform& transform, void*) {
    // Without a definition Regenerate cannot rebuild the placement, so the transform is applied to
    // the stored matrix itself.
    if (!GetSymbolDefinition(this)) {
        MultiplyTransforms(placement, placement, transform);
        if (!InvertTransform(placement, inversePlacement))
            inversePlacement.SetIdentity();
        return;
    }
    if (vertexMarkCount > 0 && pointCount > 0 && points) {
        if (mode == 3)
            return;
        if (mode == 1) {
            // Row 3 of the matrix holds the translation, the only part used when marked vertices
            // are moved.
            const Vec3 offset{transform.m[3][0], transform.m[3][1], transform.m[3][2]};
            for (int32_t i = 0; i < vertexMarkCount; ++i) {
                const int32_t v = vertexMarks[i].vertex;
                if (v == 0 || (v == 1 && pointCount > 1))
                    points[v] = points[v] + offset;
            }
            // The direction point follows the insertion point when that alone is moved.
            if (vertexMarkCount == 1 && vertexMarks[0].vertex == 0 && pointCount == 2)
                points[1] = points[1] + offset;
        } else if (mode == 2) {
            TransformPoints(pointCount, points, transform);
        }
    } else {
        TransformPoints(pointCount, points, transform);
    }
    // Changed points alone do not move the drawn members; the placement, extents and snap points
    // have to be derived from them again.
    Regenerate();
}

DrawingEntity* SymbolInstanceEntity::Duplicate(const ::Transform* transform) {
    if (InClipboardDrawing() || attributes.subtype != kSymbolInstance)
        return nullptr;
    ::Transform identity;
    // No transform means a copy in the same place.
    const ::Transform& m = transform ? *transform : identity;
    auto* copy = new SymbolInstanceEntity;
    copy->SetPoints(points, pointCount);
    TransformPoints(copy->pointCount, copy->points, m);
    copy->attributes.CopyWithNewId(&attributes);
    copy->attributes.kind = kSymbolKind;
    copy->SetData(GetData());
    // SetData brought a name that may have been cut to the array's length; this restores it in
    // full.
    copy->symbolName = symbolName;
    for (DrawingEntity* extra : extraEntities)
        if (DrawingEntity* twin = extra ? extra->Duplicate(&identity) : nullptr)
            copy->extraEntities.push_back(twin);
    // The copy has no link to a definition yet, so BuildPlacement would do nothing; its placement
    // is worked out directly from this one.
    MultiplyTransforms(copy->placement, placement, m);
    if (!InvertTransform(copy->placement, copy->inversePlacement))
        copy->inversePlacement.SetIdentity();
    if (SymbolInstanceEntity* definition = GetSymbolDefinition(this)) {
        CreateLink(definition, copy, kLinkSymbolInstance, 0, kLinkDependent);
    } else {
        String own;
        copy->SetName(GetName(own));
    }
    return copy;
}

void SymbolInstanceEntity::RecordUndo(int itemKind, intptr_t mode) {
    // The undo list gets the first chance; only an item it does not handle itself is recorded
    // here.
    if (!gUndoList || gUndoList->RecordCommonItem(this, itemKind, mode))
        return;
    if (itemKind == 7) {
        gUndoList->RecordData(this, CaptureSymbolData(this), int32_t(sizeof(SymbolData)), RestoreSymbolData,
                              CaptureSymbolData);
        gUndoList->RecordPoints(this);
    }
}

// --- File record ---

int16_t SymbolInstanceEntity::WriteData(FILE* file, int16_t encoding, int fileVersion) {
    const long start = BeginSizedRecord(file, encoding);
    // File version 8 gets record version 1 with the name in a fixed byte field, 9 gets version 2
    // with a counted string. ReadData must read the fields in exactly the order written here.
    const int16_t version = fileVersion < 9 ? 1 : 2;
    WriteShortValue(file, encoding, version);
    scale.Write(file, encoding);
    angles.Write(file, encoding);
    xAxis.Write(file, encoding);
    yAxis.Write(file, encoding);
    placement.WriteChunks(file, encoding);
    inversePlacement.WriteChunks(file, encoding);
    if (version == 2) {
        // The cut is made on a copy, so saving does not shorten the entity's own name.
        String cut = symbolName;
        if (cut.Length() > kSymbolNameChars - 1)
            cut.Truncate(kSymbolNameChars - 1);
        WriteCountedString(file, encoding, cut);
    } else {
        WriteUtf8CharArray(file, encoding, symbolName, kOldNameBytes);
    }
    WriteByteValue(file, encoding, mirror);
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

int16_t SymbolInstanceEntity::ReadData(FILE* file, int16_t encoding) {
    if (EncodingOfFileType(encoding) == ValueEncoding::Raw)
        return kRecordNotThis;
    // The count of failed reads is noted here and compared at the end, which catches a failure in
    // any value without testing each one.
    const uint32_t failures = ValueReadFailureCount();
    ReadRecordSize(file, encoding);
    const int16_t version = ReadShortValue(file, encoding);
    if (version != 1 && version != 2)
        return kRecordNotThis;
    // Everything is read into a local block first, so a rejected record leaves the entity's values
    // as they were.
    SymbolData read;
    read.scale.Read(file, encoding);
    read.angles.Read(file, encoding);
    read.xAxis.Read(file, encoding);
    read.yAxis.Read(file, encoding);
    if (!read.placement.ReadChunks(file, encoding) || !read.inversePlacement.ReadChunks(file, encoding))
        return kRecordNotThis;
    String name;
    if (version == 2) {
        // Written wide: read wide, so that names outside the code page come back whole.
        ReadCountedString(file, encoding, name);
        if (name.Length() > kSymbolNameChars - 1)
            name.Truncate(kSymbolNameChars - 1);
    } else {
        ReadUtf8CharArray(file, encoding, kOldNameBytes, name);
    }
    read.mirror = ReadByteValue(file, encoding);
    if (ValueReadFailureCount() != failures)
        return kRecordNotThis;
    SetData(read);
    // Has to follow SetData, which sets the name from the block's array, and that array was not
    // filled here.
    symbolName = name;
    // Relies on the subtype being set before this call. A definition's members lie in its own
    // coordinates, so the matrices from the file give way to the identity.
    if (attributes.subtype == kSymbolDefinition) {
        placement.SetIdentity();
        inversePlacement.SetIdentity();
        attributes.ownerState = kOwnerConsumed;
    }
    return kRecordDone;
}
