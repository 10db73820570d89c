// Base behaviour of the entity slots: arrays, extents, transforms, names, vertex marks, colours and frame.
#include "Model/DrawingEntity.h"

#include "AcisGEI/AcisFacets.h"
#include "Drafting/DimensionStyle.h"
#include "Drafting/Fonts.h"
#include "Foundation/DynArray.h"
#include "Foundation/Memory.h"
#include "Foundation/String.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/EntityRecord.h"
#include "Model/LayerTree.h"
#include "Model/Picking.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Model/UnknownKindEntity.h"
#include "Solids/SolidServices.h"
#include "UserIo/UndoList.h"
#include "Views/AuxView.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Blocks of plain records; a failure is recorded in the application state by the allocator.
template <typename T>
T* AllocArray(int32_t count) {
    // The block is raw memory: no constructor runs, so T must be a plain record and the owner
    // releases it with FreeBlock. The count must be positive, because a negative one would turn
    // into a huge size_t; the callers below test it first.
    return static_cast<T*>(AllocBlock(sizeof(T) * static_cast<size_t>(count)));
}

void Widen(Vec3& minimum, Vec3& maximum, double x, double y, double z) {
    minimum.x = std::min(minimum.x, x);
    minimum.y = std::min(minimum.y, y);
    minimum.z = std::min(minimum.z, z);
    maximum.x = std::max(maximum.x, x);
    maximum.y = std::max(maximum.y, y);
    maximum.z = std::max(maximum.z, z);
}

// Widens the box by points, projected into the current view unless mode 2 asks for world coordinates.
void AccumulatePoint(int mode, Vec3 p, Vec3& minimum, Vec3& maximum) {
    // The point arrives by value, so projecting it here leaves the entity's own coordinates alone.
    if (mode != 2 && gCurrentView)
        gCurrentView->ProjectPoints(1, &p);
    Widen(minimum, maximum, p.x, p.y, p.z);
}

int16_t ClampPixel(int v) {
    // Pixel edges are kept as 16-bit numbers. Without the clamp a far-off edge would wrap to the
    // opposite side: 40000 would become -25536 instead of 32767.
    return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

} // namespace

// The box starts inside out, minimum at +kUnsetExtent and maximum at -kUnsetExtent, so the first
// point widened into it becomes both corners.
void EntityExtents::ResetWorld() {
    worldMin = Vec3{kUnsetExtent, kUnsetExtent, kUnsetExtent};
    worldMax = Vec3{-kUnsetExtent, -kUnsetExtent, -kUnsetExtent};
}

void EntityExtents::ResetView() {
    viewMin = Vec3{kUnsetExtent, kUnsetExtent, kUnsetExtent};
    viewMax = Vec3{-kUnsetExtent, -kUnsetExtent, -kUnsetExtent};
}

// Testing x alone is enough, since Widen moves the three axes together. The test holds only for
// the exact sentinel value, so nothing may round or scale an unset box.
bool EntityExtents::IsWorldUnset() const {
    return std::fabs(worldMin.x) == kUnsetExtent;
}

bool EntityExtents::IsViewUnset() const {
    return std::fabs(viewMin.x) == kUnsetExtent;
}

DrawingEntity::DrawingEntity() {
    attributes.InitFromCurrent();
    // While an aux view is being edited, each new entity joins it by taking the view's entity id,
    // the same id FindAuxViewById searches for.
    if (gAppState && gAppState->activeAuxView)
        attributes.auxViewId = gAppState->activeAuxView->attributes.entityId;
}

DrawingEntity::~DrawingEntity() {
    FreeBlock(floatPoints);
    FreeBlock(points);
    FreeBlock(byteData);
    delete extents;
    // The links are taken apart while the attributes are still intact; attributes.Destroy comes
    // last for that reason.
    DetachAllLinks(this, false, false);
    delete name;
    FreeBlock(kindBlock);
    FreeBlock(vertexMarks);
    delete frame;
    FreeSnapPointCache(snapPoints);
    attributes.Destroy();
}

// Bit 0 of flags also frees the memory; without it only the destructor runs and the storage stays
// with the caller. The returned pointer is the old address in both cases and must not be used as
// an entity.
DrawingEntity* DrawingEntity::DeleteThis(int flags) {
    if (flags & 1)
        delete this;
    else
        this->~DrawingEntity();
    return this;
}

// The common part goes first and the kind's own data after it. Read takes them in the same order,
// so the two must change together.
int16_t DrawingEntity::Write(FILE* file, int16_t encoding, int fileVersion) {
    WriteEntityCommon(file, encoding, this, fileVersion);
    return WriteData(file, encoding, fileVersion);
}

int16_t DrawingEntity::Read(FILE* file, int16_t encoding) {
    // The class's kind is taken before the common part is read, because the record brings its own
    // kind along. An own kind of 0 skips the comparison below, as the placeholder does.
    const int ownKind = Kind();
    if (ReadEntityCommon(file, encoding, this) == 0)
        return kRecordFailed;
    // The kind's data reader, and all it calls, knows the entity's class by its kind: a record that names
    // another kind than the class's is damaged and never reaches it. Only the placeholder takes any kind.
    if (ownKind != 0 && ownKind != kUnknownKind && Kind() != ownKind)
        return kRecordFailed;
    return ReadData(file, encoding);
}

int16_t DrawingEntity::WriteData(FILE*, int16_t, int) {
    return kRecordDone;
}

int16_t DrawingEntity::ReadData(FILE*, int16_t encoding) {
    // The base has no data of its own. Under encoding 4 it answers that the record is not its own,
    // under the others that it is done, and it consumes nothing either way.
    return encoding == 4 ? kRecordNotThis : kRecordDone;
}

// A kind without its own recording still gets the items every kind records alike, so that no change
// made through this slot escapes the undo list.
void DrawingEntity::RecordUndo(int itemKind, intptr_t mode) {
    RecordCommonUndoItem(this, itemKind, mode);
}

int16_t DrawingEntity::GetResolutionValue() {
    return ResolutionValueOf(attributes.kind, attributes.resolutionLevel);
}

void DrawingEntity::SetResolutionLevel(int level) {
    // The facets were made for the old level, so they are dropped before the level changes. A
    // level outside 1 to 5 becomes 2: both 0 and 7 are stored as 2.
    AcisDeleteFacets(this);
    attributes.resolutionLevel = static_cast<uint8_t>((level >= 1 && level <= 5) ? level : 2);
}

void DrawingEntity::RegenGeometry(int, int, int) {}

// Sets the length of the byte buffer and reallocates only when it must grow. A count of zero or
// less leaves the buffer as it is, unlike SetPoints, which empties its array.
void DrawingEntity::ReserveByteData(int32_t count) {
    if (count <= 0)
        return;
    if (count > byteCount || !byteData) {
        void* grown = ReallocBlock(byteData, static_cast<size_t>(count), 0);
        if (!grown) {
            // After a failed growth the old bytes are given up too, so that a null pointer and a
            // zero count always go together.
            FreeBlock(byteData);
            byteData = nullptr;
            byteCount = 0;
            return;
        }
        byteData = static_cast<uint8_t*>(grown);
    }
    byteCount = count;
}

bool DrawingEntity::IsPickable(bool allowMembers) {
    if (!attributes.displayed || attributes.erased)
        return false;
    // A free entity (0) passes, a group member (2) passes only when the caller allows members, and
    // a consumed one is refused either way.
    if (attributes.ownerState != 0 && !(allowMembers && attributes.ownerState == 2))
        return false;
    // The layer is asked for through GetLayer, not read from the attributes. Without a layer tree
    // every layer counts as visible.
    return !gLayers || gLayers->IsLayerVisible(GetLayer());
}

// Resizes the point array and fills it when a source is given; with a null source the caller fills
// the points itself. A smaller count keeps the block, but only pointCount remembers its size:
// going from 10 points to 4 and then to 8 allocates again.
void DrawingEntity::SetPoints(const Vec3* source, int32_t count) {
    if (count <= 0) {
        FreeBlock(points);
        points = nullptr;
        pointCount = 0;
        return;
    }
    if (!points || pointCount < count) {
        // Growing frees the old block before allocating, so the old points are lost. A caller that
        // wants to keep them must copy them first.
        FreeBlock(points);
        points = AllocArray<Vec3>(count);
        if (!points) {
            pointCount = 0;
            return;
        }
    }
    pointCount = count;
    if (source)
        std::memmove(points, source, sizeof(Vec3) * static_cast<size_t>(count));
}

// Works like SetPoints, but narrows the coordinates to float for display. The mode is stored only
// at the end, so emptying the array or running out of memory leaves the previous mode in place.
void DrawingEntity::SetFloatPoints(const Vec3* source, int16_t mode, int32_t count) {
    if (count <= 0) {
        FreeBlock(floatPoints);
        floatPoints = nullptr;
        floatPointCount = 0;
        return;
    }
    if (!floatPoints || floatPointCount < count) {
        FreeBlock(floatPoints);
        floatPoints = AllocArray<Vec3f>(count);
        if (!floatPoints) {
            floatPointCount = 0;
            return;
        }
    }
    floatPointCount = count;
    if (source) {
        for (int32_t i = 0; i < count; ++i) {
            floatPoints[i] = Vec3f{static_cast<float>(source[i].x), static_cast<float>(source[i].y),
                                   static_cast<float>(source[i].z)};
        }
    }
    floatPointMode = mode;
}

// One infinite or NaN coordinate discards the whole float array and answers false. With
// floatPointCount at 0, AccumulateExtents then measures the double points instead.
bool DrawingEntity::KeepDisplayWithinFloatRange() {
    for (int32_t i = 0; floatPoints && i < floatPointCount; ++i) {
        const Vec3f& p = floatPoints[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            SetFloatPoints(nullptr, 0, 0);
            return false;
        }
    }
    return true;
}

void DrawingEntity::AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) {
    // The double points count when bit 0 of the display flags is set or when there are no float
    // points to stand in for them. The float points are included whenever they exist.
    if ((attributes.displayFlags & 1) || floatPointCount == 0) {
        for (int32_t i = 0; i < pointCount && points; ++i)
            AccumulatePoint(mode, points[i], minimum, maximum);
    }
    for (int32_t i = 0; i < floatPointCount && floatPoints; ++i) {
        const Vec3f& f = floatPoints[i];
        AccumulatePoint(mode, Vec3{f.x, f.y, f.z}, minimum, maximum);
    }
}

// Bits 0 and 1 of flags rebuild the world box, and bits 0 to 2 the view box. So 17 renews both, 4
// projects the existing world box again, and 0 recomputes only the pixel rectangle unless the
// world box is unset. Without a current view nothing is done, and extents may remain null.
void DrawingEntity::UpdateExtents(int flags) {
    if (!gCurrentView)
        return;
    // An aux view's member is measured in that aux view's own view.
    ViewRecord* saved = gCurrentView;
    // The global current view is switched for the measuring and put back at the end. A return
    // added in between would leave the program in the aux view's view.
    if (attributes.auxViewId != 0 && !gCurrentView->IsAuxViewView()) {
        if (ViewRecord* auxView = ViewOfEntityAuxView(this))
            gCurrentView = auxView;
    }
    if (!extents) {
        extents = new EntityExtents;
        // A new box has nothing to reuse, so the caller's flags are replaced by a full rebuild.
        flags = 17;
    }
    if ((flags & 3) || extents->IsWorldUnset()) {
        extents->ResetWorld();
        AccumulateExtents(2, extents->worldMin, extents->worldMax);
        // The extents of the whole drawing were gathered from the old box and have to be gathered
        // again.
        if (gAppState)
            gAppState->extentsValid = 0;
    }
    if (flags & 7) {
        extents->ResetView();
        if (!extents->IsWorldUnset()) {
            const Vec3& a = extents->worldMin;
            const Vec3& b = extents->worldMax;
            // The bits of corner choose minimum or maximum for x, y and z: corner 5 (binary 101)
            // is maximum x, minimum y, maximum z. All eight are projected because a rotated view
            // can put any of them outermost. The result encloses the projected box, so it may be
            // looser than the projected points.
            for (int corner = 0; corner < 8; ++corner) {
                Vec3 p{(corner & 1) ? b.x : a.x, (corner & 2) ? b.y : a.y, (corner & 4) ? b.z : a.z};
                gCurrentView->ProjectPoints(1, &p);
                Widen(extents->viewMin, extents->viewMax, p.x, p.y, p.z);
            }
        }
    }
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    gCurrentView->ViewPlaneToScreen(extents->viewMin.x, extents->viewMin.y, 0.0, &x1, &y1);
    gCurrentView->ViewPlaneToScreen(extents->viewMax.x, extents->viewMax.y, 0.0, &x2, &y2);
    // The mapping to the screen may reverse an axis, so the edges are sorted instead of taking the
    // minimum corner for left and top.
    extents->left = ClampPixel(std::min(x1, x2));
    extents->right = ClampPixel(std::max(x1, x2));
    extents->top = ClampPixel(std::min(y1, y2));
    extents->bottom = ClampPixel(std::max(y1, y2));
    gCurrentView = saved;
}

void DrawingEntity::Transform(int mode, const ::Transform& transform, void*) {
    // Mode 1 moves only the marked vertices; with no marks or no points the whole entity is
    // transformed instead.
    if (vertexMarkCount == 0 || pointCount == 0)
        mode = 2;
    if (mode == 1) {
        // Only the translation row of the matrix is used here, and any rotation or scale in it is
        // ignored. With a last row of (5, 0, 0) and a mark on vertex 2, points[2].x grows by 5 and
        // unmarked points stay put. Marks beyond the point count are skipped.
        Vec3 offset{transform.m[3][0], transform.m[3][1], transform.m[3][2]};
        for (int32_t i = 0; i < vertexMarkCount; ++i) {
            int32_t v = vertexMarks[i].vertex;
            if (v >= 0 && v < pointCount) {
                points[v].x += offset.x;
                points[v].y += offset.y;
                points[v].z += offset.z;
            }
        }
    } else if (mode == 2 || mode == 3) {
        for (int32_t i = 0; i < pointCount; ++i)
            TransformPoint(points[i], points[i], transform);
    }
    // The points have changed, so whatever is derived from them is rebuilt. This also happens for
    // a mode that moved nothing.
    Regenerate();
    if (mode != 3)
        MarkDependentsDirty(0, this, 1);
}

int16_t DrawingEntity::CopyFrom(DrawingEntity*) {
    // The base copies nothing and answers 0, just as Duplicate answers null. Callers must expect
    // both from a kind without its own version.
    return 0;
}

DrawingEntity* DrawingEntity::Duplicate(const ::Transform*) {
    return nullptr;
}

int16_t DrawingEntity::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    int16_t hit = 0;
    // Vertices are tried on a vertex pass, or when no float points exist to be picked instead. The
    // secondary points follow only when that gave no hit and the request wants segment hits.
    if (request->vertexPass || floatPointCount == 0)
        hit = PickVertices(this, request, box, record);
    if (!hit && request->segmentHits)
        hit = PickSecondaryPoints(this, request, box, record);
    return hit;
}

int16_t DrawingEntity::HitScreenBox(int16_t x, int16_t y, int16_t aperture) {
    UpdateExtents(17);
    // UpdateExtents makes no box when there is no current view.
    if (!extents)
        return 0;
    // The rectangle grows by half the aperture on each side, edges included. With left 100, right
    // 140 and aperture 10, x hits from 95 to 145. An odd aperture rounds down: 5 adds 2.
    int h = aperture / 2;
    return extents->left - h <= x && x <= extents->right + h && extents->top - h <= y &&
           y <= extents->bottom + h;
}

uint16_t DrawingEntity::GetLayer() {
    return attributes.layer;
}

uint16_t DrawingEntity::SetLayer(uint16_t layerId) {
    uint16_t previous = attributes.layer;
    attributes.layer = layerId;
    return previous;
}

int16_t DrawingEntity::Regenerate() {
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(this);
    RegenGeometry(0, 0, 0);
    // The extents measure the points RegenGeometry has just produced, so this must come after it.
    // The dirty flag is cleared last, once everything is up to date.
    UpdateExtents(17);
    MarkDependentsDirty(0, this, 1);
    attributes.dirty = 0;
    return 1;
}

DrawingEntity* EntityAt(const DynArray* list, int index) {
    return static_cast<DrawingEntity*>(list->PointerAt(index));
}

bool IsSelectedOrMarked(const DrawingEntity* entity) {
    return entity->attributes.selected != 0 || entity->vertexMarkCount > 0;
}

Vec3 FloatPoint(const DrawingEntity* entity, int32_t index) {
    const Vec3f& f = entity->floatPoints[index];
    return Vec3{f.x, f.y, f.z};
}

// Gathers several kinds into family 1; any other kind is its own family. Kind 1 therefore lands in
// family 1 as well, while 14 and 15 stay apart.
int16_t FamilyOfKind(int kind) {
    switch (kind) {
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 16:
    case 17:
        return 1;
    default:
        return static_cast<int16_t>(kind);
    }
}

int16_t DrawingEntity::GetFamily() {
    return FamilyOfKind(attributes.kind);
}

// An empty text removes the own name, after which GetName falls back to the default name. Labels
// share the same storage through SetLabel.
const String& DrawingEntity::SetName(const String& text) {
    delete name;
    name = nullptr;
    if (text.Length() > 0)
        name = new String(text);
    return text;
}

String& DrawingEntity::GetName(String& out) {
    if (name && name->Length() > 0) {
        out = *name;
        return out;
    }
    return GetDefaultName(out, true);
}

const String& DrawingEntity::SetLabel(const String& label) {
    return SetName(label);
}

String& DrawingEntity::GetLabel(String& out) {
    return GetName(out);
}

String& DrawingEntity::GetDefaultName(String& out, bool withId) {
    // An id of 0 asks for the type name without a number.
    EntityTypeName(attributes.kind, attributes.subtype, out, withId ? attributes.entityId : 0);
    return out;
}

// Replaces the whole set and gives every mark the same kind. Answers how many marks were stored, 0
// when there is nothing to store or no memory. Repeated vertices are kept, whereas AddVertexMark
// refuses an equal pair.
int32_t DrawingEntity::SetVertexMarks(int32_t count, const int32_t* vertices, int16_t kind) {
    FreeBlock(vertexMarks);
    vertexMarks = nullptr;
    vertexMarkCount = 0;
    if (count <= 0 || !vertices)
        return 0;
    vertexMarks = AllocArray<VertexMark>(count);
    if (!vertexMarks)
        return 0;
    for (int32_t i = 0; i < count; ++i)
        vertexMarks[i] = VertexMark{vertices[i], kind};
    vertexMarkCount = count;
    return count;
}

void DrawingEntity::AddVertexMark(int32_t vertex, int16_t kind) {
    for (int32_t i = 0; i < vertexMarkCount; ++i) {
        if (vertexMarks[i].vertex == vertex && vertexMarks[i].kind == kind)
            return;
    }
    VertexMark* grown = AllocArray<VertexMark>(vertexMarkCount + 1);
    if (!grown)
        return;
    // The new block is filled before the old one is freed, so a failed allocation above leaves the
    // existing marks untouched.
    std::copy(vertexMarks, vertexMarks + vertexMarkCount, grown);
    grown[vertexMarkCount] = VertexMark{vertex, kind};
    FreeBlock(vertexMarks);
    vertexMarks = grown;
    ++vertexMarkCount;
}

int32_t DrawingEntity::RemoveVertexMark(int32_t vertex, int16_t kind) {
    for (int32_t i = 0; i < vertexMarkCount; ++i) {
        if (vertexMarks[i].vertex == vertex && vertexMarks[i].kind == kind) {
            // Closes the gap by moving the later marks down one place, which keeps their order.
            // The answer is the number of marks left, whether or not one was found.
            std::copy(vertexMarks + i + 1, vertexMarks + vertexMarkCount, vertexMarks + i);
            if (--vertexMarkCount == 0) {
                FreeBlock(vertexMarks);
                vertexMarks = nullptr;
            }
            return vertexMarkCount;
        }
    }
    return vertexMarkCount;
}

// Removes every link, then restores the membership in an aux view. The view and the members have
// to be looked up beforehand, because the links that lead to them are gone afterwards.
int16_t DrawingEntity::DetachLinks(bool withUndo, bool resetMade) {
    DrawingEntity* auxView = nullptr;
    if (attributes.auxViewId != 0) {
        if (!FindLinkedFrom(links, 93, 1, &auxView))
            FindLinkedFrom(links, 91, 1, &auxView);
    }
    // Entities this one made a link to that live in an aux view stay in it.
    std::vector<DrawingEntity*> members;
    for (EntityLink* node = links; node; node = node->next) {
        // The entities are collected in a vector, not the link nodes, since DetachAllLinks takes
        // the nodes away.
        if (node->end == 1 && node->other && node->other->attributes.auxViewId != 0)
            members.push_back(node->other);
    }
    DetachAllLinks(this, withUndo, resetMade);
    if (auxView) {
        CreateLink(auxView, this, 93, 0, 1);
        for (DrawingEntity* member : members) {
            // The view itself can be among the collected entities and must not be linked to
            // itself.
            if (member != auxView)
                CreateLink(auxView, member, 93, 0, 1);
        }
    }
    return 1;
}

int16_t DrawingEntity::SetColorRgb(int red, int green, int blue) {
    RgbColor color;
    // The cast keeps the low eight bits and does not clamp: 300 becomes 44.
    color.red = static_cast<uint8_t>(red);
    color.green = static_cast<uint8_t>(green);
    color.blue = static_cast<uint8_t>(blue);
    return SetColor(color);
}

int16_t DrawingEntity::SetColor(const RgbColor& color) {
    return attributes.lineAttributes.SetColor(color);
}

// A layer that imposes its colour wins over the entity's own. A colour stored with SetColor
// therefore stays hidden until the layer stops imposing one.
RgbColor& DrawingEntity::GetColor(RgbColor& out) {
    if (gLayers && gLayers->UsesLayerColor(GetLayer())) {
        return gLayers->GetLayerColor(GetLayer(), out);
    }
    out = attributes.lineAttributes.color;
    return out;
}

int32_t DrawingEntity::ScaleLineAttributes(double a, double b) {
    // With a usable b the pair is an old and a new scale: 2 and 5 give 2.5. With b at or near 0, a
    // is the factor itself, which is how RescaleAuxViewEntities calls it. A tiny a or a factor of
    // practically 1 changes nothing.
    double r = b > 1e-6 ? b / a : a;
    if (a <= 1e-6 || std::fabs(1.0 - r) <= 1e-8)
        return 0;
    LineAttributes& line = attributes.lineAttributes;
    uint8_t pen = line.penIndex;
    // Only a negative width follows the scale; zero and positive widths stay as they are.
    if (line.lineWidth < 0)
        line.SetWidth(line.lineWidth * r);
    line.SetLineTypeScale(line.lineTypeScale * r);
    line.SetArrowLength(line.arrowLength * r);
    line.SetArrowWidth(line.arrowWidth * r);
    // The pen index is put back after the setters, so that scaling never changes which pen the
    // entity uses.
    line.penIndex = pen;
    return 0;
}

int16_t DrawingEntity::GetFrame(EntityFrame* out) {
    if (!out)
        return 0;
    // An attached frame wins. Otherwise the frame is the centre of the world box with the world
    // axes, except for the one kind treated below.
    if (frame) {
        *out = *frame;
        return 1;
    }
    if (!extents) {
        RegenGeometry(1, 0, 0);
        UpdateExtents(17);
    }
    if (extents) {
        // For an unset box the two sentinels cancel out, so the origin becomes (0, 0, 0).
        out->origin = Vec3{(extents->worldMin.x + extents->worldMax.x) / 2,
                           (extents->worldMin.y + extents->worldMax.y) / 2,
                           (extents->worldMin.z + extents->worldMax.z) / 2};
    } else {
        out->origin = Vec3{0, 0, 0};
    }
    out->xAxis = Vec3{1, 0, 0};
    out->yAxis = Vec3{0, 1, 0};
    out->zAxis = Vec3{0, 0, 1};
    // Here the frame comes from the entity's points: 4 is the origin, 5 lies along x and 6 along
    // y. More than six points are needed, as index 6 is read. The y axis is taken as it is, not
    // made perpendicular to x.
    if (attributes.kind == 22 && (attributes.subtype == 2 || attributes.subtype == 3) && pointCount > 6) {
        out->origin = points[4];
        out->xAxis = UnitVector(points[5] - points[4]);
        out->yAxis = UnitVector(points[6] - points[4]);
        out->zAxis = UnitVector(Cross(out->xAxis, out->yAxis));
    }
    return 1;
}

int16_t DrawingEntity::SetFrame(bool attach, const EntityFrame* newFrame) {
    // A frame must be passed even for detaching; with null nothing changes and the answer is 0.
    if (!newFrame)
        return 0;
    if (attach) {
        if (!frame)
            frame = new EntityFrame;
        *frame = *newFrame;
    } else {
        delete frame;
        frame = nullptr;
    }
    return 1;
}

const String& DrawingEntity::GetNameText() {
    // The string is shared by all entities, so the next call overwrites the text behind an earlier
    // reference. Copy it before asking for another name. GetLabelText and GetDefaultNameText each
    // have one shared string of the same sort.
    static String text;
    return GetName(text);
}

const String& DrawingEntity::GetLabelText() {
    static String text;
    return GetLabel(text);
}

const String& DrawingEntity::GetDefaultNameText(bool withId) {
    static String text;
    return GetDefaultName(text, withId);
}

int32_t DrawingEntity::GetNameLength(bool ownOnly) {
    if (ownOnly && (!name || name->Length() == 0))
        return 0;
    String text;
    return GetName(text).Length();
}

bool IsCurveLike(const DrawingEntity* entity) {
    return entity && (FamilyOfKind(entity->attributes.kind) == 1 || entity->attributes.kind == 7);
}

bool IsViewScalable(const DrawingEntity* entity) {
    if (!entity)
        return false;
    int kind = entity->attributes.kind;
    return IsCurveLike(entity) || kind == 5 || kind == 6 || kind == 31 || kind == 33 || kind == 37;
}

bool IsIconMarker(const DrawingEntity* entity) {
    return entity && entity->attributes.kind == 29;
}

String& GetEntityDisplayName(DrawingEntity* entity, String& out) {
    // For kind 4 the name of its result solid is shown when there is one. The entity must not be
    // null here.
    if (entity->attributes.kind == 4) {
        if (DrawingEntity* result = GetResultSolid(entity, true))
            return result->GetName(out);
    }
    return entity->GetName(out);
}

// A which of -1 counts every node, erased ones too; -2 the selected, erased or not; -3 the free
// and -4 the owned entities that are not erased. Any other value is a layer number and counts the
// free entities and group members on it. The count pointer may be null.
int32_t CountEntities(int which, int32_t* count) {
    int32_t n = 0;
    if (gDrawing) {
        for (EntityListNode* node = gDrawing->head; node; node = node->next) {
            const EntityAttributes& a = node->entity->attributes;
            bool present = a.erased == kErasedNone;
            switch (which) {
            case -1:
                ++n;
                break;
            case -2:
                n += a.selected != 0;
                break;
            case -3:
                n += present && a.ownerState == 0;
                break;
            case -4:
                n += present && a.ownerState != 0;
                break;
            default:
                n += present && (a.ownerState == 0 || a.ownerState == 2) &&
                     node->entity->GetLayer() == static_cast<uint16_t>(which);
                break;
            }
        }
    }
    if (count)
        *count = n;
    return n;
}

void CopyEntityProperties(const DrawingEntity* source, DrawingEntity* target) {
    if (!source || !target)
        return;
    const EntityAttributes& from = source->attributes;
    EntityAttributes& to = target->attributes;
    CopySolidDisplayProperties(source, target);
    if (from.kind == 9 && to.kind == 9 && from.subtype == 3)
        to.subtype = 3;
    // The flag is only ever added; a target that already has it keeps it even if the source does
    // not.
    if (from.stateBits & kStateKindFlag)
        to.stateBits |= kStateKindFlag;
    target->displayOption = source->displayOption;
    to.resolutionLevel = from.resolutionLevel;
    to.displayed = from.displayed;
    to.layer = from.layer;
    to.displayFlags = from.displayFlags;
    // A point keeps its own start arrow: it is the point's marker style.
    uint8_t ownStartArrow = to.lineAttributes.startArrow;
    // This overwrites the whole line record, which is why the start arrow had to be saved first.
    to.lineAttributes = from.lineAttributes;
    if (to.kind == 8)
        to.lineAttributes.startArrow = ownStartArrow;
}

DrawingEntity* FindAuxViewById(int32_t id) {
    static DrawingEntity* cachedView = nullptr;
    static DrawingEntity* cachedFirst = nullptr;
    if (!gDrawing || id == 0)
        return nullptr;
    DrawingEntity* first = gDrawing->head ? gDrawing->head->entity : nullptr;
    // FindNode comes before any access through the cached pointer, because the view may have been
    // deleted since. The id and kind are compared as well, since a new entity may occupy the same
    // address. A different first entity also sends the search through the list again.
    if (cachedView && cachedFirst == first && gDrawing->FindNode(cachedView) &&
        cachedView->attributes.entityId == id && cachedView->attributes.kind == 31)
        return cachedView;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* e = node->entity;
        if (e->attributes.kind == 31 && e->attributes.entityId == id) {
            cachedView = e;
            cachedFirst = first;
            return e;
        }
    }
    return nullptr;
}

// An id of 0 or less, or one that is not found, falls back to the view being edited, and without
// one to 1.0.
double GetAuxViewScale(int32_t auxViewId) {
    DrawingEntity* view = auxViewId > 0 ? FindAuxViewById(auxViewId) : nullptr;
    if (!view && gAppState)
        view = gAppState->activeAuxView;
    return view ? AuxViewScale(view) : 1.0;
}

double GetEntityViewScale(const DrawingEntity* entity, int32_t auxViewId) {
    // The entity decides only whether scaling applies; the scale comes from the view passed in,
    // not from the entity's own auxViewId.
    if (!entity || entity->attributes.auxViewId == 0 || (entity->attributes.stateBits & kStateUnscaled))
        return 1.0;
    return GetAuxViewScale(auxViewId);
}

int32_t RescaleAuxViewEntities(int32_t auxViewId, double oldScale, double newScale) {
    if (oldScale <= 1e-6 || !gDrawing)
        return 0;
    // The ratio from old to new: 2 and 4 give 2. When the new scale is practically 0, the old
    // scale serves as the ratio itself.
    double r = newScale <= 1e-6 ? oldScale : newScale / oldScale;
    if (std::fabs(r - 1.0) <= 1e-8)
        return 0;
    int32_t count = 0;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* e = node->entity;
        // Group members are included by IsPickable(true); hidden and erased entities keep their
        // line attributes.
        if (e->attributes.auxViewId != auxViewId || (e->attributes.stateBits & kStateUnscaled) ||
            !e->IsPickable(true))
            continue;
        if (e->ScaleLineAttributes(r, 0) != 0) {
            e->Regenerate();
            ++count;
        }
    }
    return count;
}

// The scale is that of the aux view being edited, not of the entity's own view. Without an entity,
// x is scaled; with one, x is ignored and its line width is used, scaled only for an aux view
// member. A width of 0.5 at scale 2 gives 1.0 there.
double GetEntityLineWidth(const DrawingEntity* entity, double x) {
    double scale = 1.0;
    if (gAppState && gAppState->activeAuxView)
        scale = AuxViewScale(gAppState->activeAuxView);
    if (!entity)
        return x * scale;
    double width = entity->attributes.lineAttributes.lineWidth;
    return entity->attributes.auxViewId > 0 ? width * scale : width;
}

int16_t GetTextFontOfKind(int kind, const DrawingEntity* entity, int16_t* out) {
    int16_t font = 0;
    if (entity && kind == 5)
        font = TextEntityFont(entity);
    else if (entity && kind == 33)
        font = DimensionEntityFont(entity);
    if (out)
        *out = font;
    return font;
}

// Marks each font as in use when a pickable text or dimension, the current text style or the
// default dimension style has it. The answer counts fonts used by entities, not the entities:
// twelve texts in one font, with another font current, give 1 but flag two fonts.
int32_t RefreshFontInUseFlags() {
    if (!gFontList)
        return 0;
    int32_t usedByEntities = 0;
    for (int i = 0; i < gFontList->Count(); ++i) {
        FontListEntry* entry = gFontList->At(i);
        if (!entry)
            continue;
        bool used = false;
        if (gDrawing) {
            for (EntityListNode* node = gDrawing->head; node && !used; node = node->next) {
                DrawingEntity* e = node->entity;
                int kind = e->attributes.kind;
                // Free, shown entities on visible layers count; group members do not, because
                // members are not allowed here.
                used = (kind == 5 || kind == 33) && e->IsPickable(false) &&
                       GetTextFontOfKind(kind, e, nullptr) == entry->fontId;
            }
        }
        usedByEntities += used;
        bool current = (gAppState && gAppState->currentTextStyle.fontId == uint16_t(entry->fontId)) ||
                       gDefaultDimStyle.fontId == entry->fontId;
        entry->inUse = (used || current) ? 1 : 0;
    }
    return usedByEntities;
}
