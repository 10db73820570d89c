// Boxes of the drawing: the drawing box, the boxes of the drawing's, the selection's or an array's
// entities by mode, and the view boxes of every entity kept fresh after view changes.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class DrawingEntity;
class DynArray;

// The most layers whose entities the drawing's extents may leave out.
constexpr int kMaxExcludedLayers = 30;

// The box of the drawing's entities by mode: 1 world boxes of pickable entities (also made the
// application state's drawing box), 2 their view boxes, 3 world boxes of the selected or marked
// entities, 4 the same with the box of the first marked vertex, 5 view boxes of the selected or marked,
// -1 every entity's world box. With excludeLayers, layers named with text 4789 are left out.
void ComputeDrawingExtents(int mode, double& minX, double& minY, double& minZ, double& maxX, double& maxY,
                           double& maxZ, int excludeLayers);
// ComputeDrawingExtents an entity at a time, for a pass that walks the drawing in list order anyway:
// Take every entity of the drawing in order, then Finish. It begins as ComputeDrawingExtents does,
// refreshing stale view boxes first, and keeps the drawing box it makes until Finish.
class DrawingExtentsWalk {
public:
    DrawingExtentsWalk(int mode, int excludeLayers);
    void Take(DrawingEntity* entity);
    void Finish(double& minX, double& minY, double& minZ, double& maxX, double& maxY, double& maxZ);

private:
    int mode_;
    bool active_;
    bool firstBox_ = true;
    bool drawingBoxTaken_ = false;
    Vec3 min_, max_;
    Vec3 boxMin_, boxMax_; // the last box taken
    Vec3 drawingMin_, drawingMax_;
    uint16_t excluded_[kMaxExcludedLayers];
    int excludedCount_ = 0;
};

// The box of an array of entities (a pointer array, or a value array of entity pointers): mode 1 world
// boxes, 2 view boxes.
void ComputeArrayExtents(const DynArray& entities, int mode, Vec3& min, Vec3& max);
// The box and centre of the drawable entities: 2 world boxes, 4 view boxes, 10 selected or marked in
// view, 20 view boxes that overlap the current view window. Answers 1.
int ComputeVisibleExtents(int mode, Vec3& centre, Vec3& min, Vec3& max);
// The box of an entity's first marked vertex (mode 1 world, 2 view coordinates); else its view box.
void MarkedVertexBox(DrawingEntity* entity, int mode, Vec3& min, Vec3& max);
// Sets or clears the flag that every view box is out of date.
void SetExtentsStale(int flag);
// Recomputes the view boxes when they are stale, or always when forced.
void RefreshAllExtents(int force);
// Grows the application state's drawing box by the entity's world box and marks it valid.
void UpdateDrawingBox(DrawingEntity* entity);
// The visible layers whose name contains text 4789, in tree order, up to 30.
void CollectExcludedLayers(uint16_t* ids, int* count);
// Whether the entity is drawn by the drawing-wide passes: present, free, displayed, not an aux view or
// its member, and on a visible layer.
bool IsDrawableEntity(DrawingEntity* entity);
