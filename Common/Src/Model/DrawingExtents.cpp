// The drawing box, the boxes of entities by mode, and the view boxes kept fresh after view changes.
#include "Model/DrawingExtents.h"

#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Views/AuxView.h"
#include "Views/ViewRecord.h"

#include <algorithm>

namespace {

// The box starts inside out, minima at +1e12 and maxima at -1e12, so the first Grow takes over the
// other box's coordinates and growing by an unset box changes nothing.
void SetEmpty(Vec3& min, Vec3& max) {
    min.Set(kUnsetExtent, kUnsetExtent, kUnsetExtent);
    max.Set(-kUnsetExtent, -kUnsetExtent, -kUnsetExtent);
}

void Grow(Vec3& min, Vec3& max, const Vec3& boxMin, const Vec3& boxMax) {
    min.x = std::min(min.x, boxMin.x);
    min.y = std::min(min.y, boxMin.y);
    min.z = std::min(min.z, boxMin.z);
    max.x = std::max(max.x, boxMax.x);
    max.y = std::max(max.y, boxMax.y);
    max.z = std::max(max.z, boxMax.z);
}

// Without a layer tree every layer counts as visible.
bool OnVisibleLayer(DrawingEntity* entity) {
    return !gLayers || gLayers->IsLayerVisible(entity->GetLayer());
}

// Recomputes one entity's boxes with `view` as the current view for the call.
void UpdateInView(DrawingEntity* entity, ViewRecord* view) {
    ViewRecord* saved = gCurrentView;
    // A null view leaves the current view in place. The previous view is put back after the
    // update, so the switch does not outlast this call.
    if (view)
        gCurrentView = view;
    entity->UpdateExtents(28);
    gCurrentView = saved;
}

int UpdateMember(DrawingEntity* member, void* view) {
    UpdateInView(member, static_cast<ViewRecord*>(view));
    return 1;
}

// The members of the aux view being edited are measured in that aux view's own view.
void RefreshAuxViewMemberExtents() {
    DrawingEntity* auxView = gAppState ? gAppState->activeAuxView : nullptr;
    // Nothing is measured for an aux view that is erased, not displayed or on a hidden layer.
    if (!auxView || auxView->IsErased() || !auxView->attributes.displayed || !OnVisibleLayer(auxView))
        return;
    ViewRecord* view = AuxViewOwnView(auxView);
    for (int kind : {kLinkAuxView, kLinkAuxMember, 97, 126})
        ForEachLinkedTo(auxView->links, kind, UpdateMember, view);
}

} // namespace

// Narrower than the test in RefreshAllExtents, which also lets through entities with ownerState 2;
// those get fresh boxes but are not drawable here.
bool IsDrawableEntity(DrawingEntity* entity) {
    const EntityAttributes& a = entity->attributes;
    return a.erased == kErasedNone && a.ownerState == 0 && a.displayed && a.auxViewId == 0 &&
           a.kind != kAuxViewKind && OnVisibleLayer(entity);
}

// Only records that boxes are out of date. The work is put off until RefreshAllExtents, a new
// DrawingExtentsWalk or ComputeVisibleExtents finds the flag set.
void SetExtentsStale(int flag) {
    if (gAppState)
        gAppState->extentsStale = static_cast<uint8_t>(flag != 0);
}

// The drawing box can only grow here: x from 0 to 50 and an entity from 40 to 70 give 0 to 70.
// Shrinking it takes a mode 1 walk, which builds the box anew.
void UpdateDrawingBox(DrawingEntity* entity) {
    if (!gAppState || !entity || !entity->extents)
        return;
    Grow(gAppState->drawingMin, gAppState->drawingMax, entity->extents->worldMin, entity->extents->worldMax);
    gAppState->extentsValid = 1;
}

// Without force this returns at once unless the boxes are marked stale, so repeated calls are
// cheap.
void RefreshAllExtents(int force) {
    if (!gDrawing || !gAppState)
        return;
    if (!force && !gAppState->extentsStale)
        return;
    bool auxViewMet = false;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        const EntityAttributes& a = entity->attributes;
        if (a.erased != kErasedNone || (a.ownerState != 0 && a.ownerState != 2) || !a.displayed ||
            !OnVisibleLayer(entity))
            continue;
        // An aux view is only noted, not measured in the window view. Entities with an auxViewId
        // are skipped too, because their view boxes belong to another view; the active aux view's
        // members follow after the loop.
        if (a.kind == kAuxViewKind)
            auxViewMet = true;
        else if (a.auxViewId == 0)
            UpdateInView(entity, gWindowView);
    }
    if (auxViewMet)
        RefreshAuxViewMemberExtents();
    gAppState->extentsStale = 0;
}

// Appends from the incoming *count onwards, so the caller must set it first. Layers beyond
// kMaxExcludedLayers are left out silently.
void CollectExcludedLayers(uint16_t* ids, int* count) {
    if (!ids || !count)
        return;
    if (!gLayers)
        return;
    const String& fragment = StringRef(4789).GetString();
    for (uint16_t id = gLayers->FirstLayer(kAllLayerTypes, true, -1);
         id != kNoLayer && *count < kMaxExcludedLayers;
         id = gLayers->NextLayer(id, kAllLayerTypes, true, -1)) {
        if (!gLayers->FindLayer(id) || !gLayers->IsLayerVisible(id))
            continue;
        String name;
        gLayers->GetLayerName(id, name);
        // A layer is excluded when its name contains the fragment from the string table; an empty
        // fragment excludes none.
        if (!fragment.IsEmpty() && name.FindText(fragment.Text()) >= 0)
            ids[(*count)++] = id;
    }
}

// The first mark of kind 1 with a valid vertex index decides, giving a box of a single point.
// Otherwise the view box is used, and without extents min and max keep the caller's values, so
// they must be initialised.
void MarkedVertexBox(DrawingEntity* entity, int mode, Vec3& min, Vec3& max) {
    for (int32_t i = 0; i < entity->vertexMarkCount; ++i) {
        const VertexMark& mark = entity->vertexMarks[i];
        if (mark.kind == 1 && mark.vertex >= 0 && mark.vertex < entity->pointCount && entity->points) {
            // Works on a copy, since ProjectPoints changes the point in place and the entity's own
            // point must stay as it is.
            Vec3 p = entity->points[mark.vertex];
            if (mode == 2 && gCurrentView)
                gCurrentView->ProjectPoints(1, &p);
            min = max = p;
            return;
        }
    }
    if (entity->extents) {
        min = entity->extents->viewMin;
        max = entity->extents->viewMax;
    }
}

// Without a drawing or application state the walk is inactive: Take ignores its entities and
// Finish leaves the caller's values untouched.
DrawingExtentsWalk::DrawingExtentsWalk(int mode, int excludeLayers)
    : mode_(mode), active_(gDrawing && gAppState) {
    SetEmpty(min_, max_);
    SetEmpty(boxMin_, boxMax_);
    if (!active_)
        return;
    if (gAppState->extentsStale)
        RefreshAllExtents(1);
    drawingMin_ = gAppState->drawingMin;
    drawingMax_ = gAppState->drawingMax;
    // Mode 1 rebuilds the drawing box instead of extending the old one. This cube of 20 units is
    // what remains when no pickable entity turns up.
    if (mode == 1) {
        drawingMin_.Set(-10, -10, -10);
        drawingMax_.Set(10, 10, 10);
    }
    if (excludeLayers)
        CollectExcludedLayers(excluded_, &excludedCount_);
}

void DrawingExtentsWalk::Take(DrawingEntity* entity) {
    if (!active_)
        return;
    const EntityAttributes& a = entity->attributes;
    // Lines of subtype 3 count only in mode 5.
    if (a.kind == kLineKind && a.subtype == 3 && mode_ != 5)
        return;
    if (a.auxViewId != 0 || !entity->extents)
        return;
    if (excludedCount_ > 0 &&
        std::find(excluded_, excluded_ + excludedCount_, entity->GetLayer()) != excluded_ + excludedCount_)
        return;
    const EntityExtents& e = *entity->extents;
    switch (mode_) {
    case 1:
    case 2:
        if (!entity->IsPickable(false))
            break;
        if (mode_ == 2) {
            boxMin_ = e.viewMin, boxMax_ = e.viewMax;
            break;
        }
        boxMin_ = e.worldMin, boxMax_ = e.worldMax;
        // The first box replaces the default cube. Merged with it, a lone entity with x from 40 to
        // 50 would give -10 to 50.
        if (firstBox_) {
            drawingMin_ = e.worldMin;
            drawingMax_ = e.worldMax;
            firstBox_ = false;
        }
        // The drawing box grows as UpdateDrawingBox grows it, applied when the walk is finished.
        Grow(drawingMin_, drawingMax_, e.worldMin, e.worldMax);
        drawingBoxTaken_ = true;
        break;
    case 3:
    case 4:
    case 5:
        if (!IsSelectedOrMarked(entity))
            break;
        // Mode 3 takes world boxes. Mode 4 narrows an entity with vertex marks to its marked
        // vertex, while mode 5 keeps the whole view box.
        if (mode_ == 3)
            boxMin_ = e.worldMin, boxMax_ = e.worldMax;
        else if (mode_ == 4 && entity->vertexMarkCount > 0)
            MarkedVertexBox(entity, 1, boxMin_, boxMax_);
        else
            boxMin_ = e.viewMin, boxMax_ = e.viewMax;
        break;
    // Takes the world box without asking whether the entity is pickable or selected.
    case -1:
        boxMin_ = e.worldMin, boxMax_ = e.worldMax;
        break;
    default:
        break;
    }
    // An entity that passed no test grows the result by the last box taken, as the pass always did.
    Grow(min_, max_, boxMin_, boxMax_);
}

void DrawingExtentsWalk::Finish(double& minX, double& minY, double& minZ, double& maxX, double& maxY,
                                double& maxZ) {
    if (!active_)
        return;
    // The drawing box is written back only in mode 1, even if it is still the default cube; in
    // that case extentsValid is not raised.
    if (mode_ == 1) {
        gAppState->drawingMin = drawingMin_;
        gAppState->drawingMax = drawingMax_;
    }
    if (drawingBoxTaken_)
        gAppState->extentsValid = 1;
    // If no box was taken these are the unset values, which a caller can recognise with
    // IsUnsetExtent.
    minX = min_.x, minY = min_.y, minZ = min_.z;
    maxX = max_.x, maxY = max_.y, maxZ = max_.z;
}

void ComputeDrawingExtents(int mode, double& minX, double& minY, double& minZ, double& maxX, double& maxY,
                           double& maxZ, int excludeLayers) {
    if (!gDrawing || !gAppState)
        return;
    DrawingExtentsWalk walk(mode, excludeLayers);
    for (EntityListNode* node = gDrawing->head; node; node = node->next)
        walk.Take(node->entity);
    walk.Finish(minX, minY, minZ, maxX, maxY, maxZ);
}

// Mode 1 unites world boxes and mode 2 view boxes; any other mode, or an empty array, leaves the
// box unset.
void ComputeArrayExtents(const DynArray& entities, int mode, Vec3& min, Vec3& max) {
    SetEmpty(min, max);
    RefreshAllExtents(1);
    for (int i = 0; i < entities.GetCount(); ++i) {
        // Pointer arrays give the entity itself, value arrays of entity pointers the slot holding it.
        auto* entity = entities.IsPointerArray() ? static_cast<DrawingEntity*>(entities.At(i))
                                                 : *static_cast<DrawingEntity* const*>(entities.At(i));
        if (!entity)
            continue;
        // The refresh above passes over erased, undisplayed and hidden-layer entities, so a listed
        // one may still have no extents. It is measured here, and skipped if that yields none.
        if (!entity->extents)
            entity->UpdateExtents(17);
        if (!entity->extents)
            continue;
        if (mode == 1)
            Grow(min, max, entity->extents->worldMin, entity->extents->worldMax);
        else if (mode == 2)
            Grow(min, max, entity->extents->viewMin, entity->extents->viewMax);
    }
}

// Answers 1 even when nothing was found; the caller must look at min and max, which then stay
// unset with the centre at the origin.
int ComputeVisibleExtents(int mode, Vec3& centre, Vec3& min, Vec3& max) {
    if (gAppState && gAppState->extentsStale)
        RefreshAllExtents(1);
    SetEmpty(min, max);
    centre.Set(0, 0, 0);
    if (gDrawing) {
        for (EntityListNode* node = gDrawing->head; node; node = node->next) {
            DrawingEntity* entity = node->entity;
            if (!IsDrawableEntity(entity) || !entity->extents)
                continue;
            const EntityExtents& e = *entity->extents;
            switch (mode) {
            case 2:
                Grow(min, max, e.worldMin, e.worldMax);
                break;
            case 4:
                Grow(min, max, e.viewMin, e.viewMax);
                break;
            case 10:
                // Vertex marks go before selection, so a selected entity with a valid kind 1 mark
                // adds just that vertex, projected into the current view.
                if (entity->vertexMarkCount > 0) {
                    Vec3 a, b;
                    SetEmpty(a, b);
                    MarkedVertexBox(entity, 2, a, b);
                    Grow(min, max, a, b);
                } else if (entity->attributes.selected) {
                    Grow(min, max, e.viewMin, e.viewMax);
                }
                break;
            case 20:
                // An overlap in x and y is enough, touching edges included, and the box is not
                // clipped. With a window from 0 to 100 in x, a box from 90 to 150 extends the
                // result to 150.
                if (gCurrentView && e.viewMax.x >= gCurrentView->viewMin.x &&
                    e.viewMin.x <= gCurrentView->viewMax.x && e.viewMin.y <= gCurrentView->viewMax.y &&
                    e.viewMax.y >= gCurrentView->viewMin.y)
                    Grow(min, max, e.viewMin, e.viewMax);
                break;
            default:
                break;
            }
        }
    }
    // The centre is the midpoint of the united box: x from 20 to 60 gives 40. Testing x is enough,
    // since Grow sets all three coordinates together.
    if (min.x != kUnsetExtent && max.x != -kUnsetExtent)
        centre.Set((min.x + max.x) * 0.5, (min.y + max.y) * 0.5, (min.z + max.z) * 0.5);
    return 1;
}
