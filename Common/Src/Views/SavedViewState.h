// A copy of everything of a view that printing changes, so that the window shows exactly what it
// showed before the pages were drawn through it.
#pragma once

#include "Views/ViewRecord.h"

// Copies a view's matrices, window, scales, depths and related values on construction and writes
// them back in Restore. The copy keeps no reference to its source, so the caller must pass the
// view to restore. A value joins the snapshot only when it is declared as a member, initialised in
// the constructor and assigned in Restore.
struct SavedViewState {
    explicit SavedViewState(const ViewRecord& v)
        : viewMatrix(v.viewMatrix), inverseMatrix(v.inverseMatrix), eye(v.eye), ref(v.ref), up(v.up),
          viewNormal(v.viewNormal), viewMin(v.viewMin), viewMax(v.viewMax), SMinX(v.SMinX), SMaxX(v.SMaxX),
          SMinY(v.SMinY), SMaxY(v.SMaxY), xScale(v.xScale), yScale(v.yScale), depth(v.depth),
          oldViewMin(v.oldViewMin), oldViewMax(v.oldViewMax), depthMin(v.depthMin), depthMax(v.depthMax),
          viewAngle(v.viewAngle), perspectiveDistance(v.perspectiveDistance), oldViewIndex(v.oldViewIndex) {}

    // Does not alter the snapshot, so it can be applied repeatedly. Fields of the view not
    // assigned here keep whatever they hold at the call.
    void Restore(ViewRecord& v) const {
        v.viewMatrix = viewMatrix;
        v.inverseMatrix = inverseMatrix;
        v.eye = eye;
        v.ref = ref;
        v.up = up;
        v.viewNormal = viewNormal;
        v.viewMin = viewMin;
        v.viewMax = viewMax;
        v.SMinX = SMinX;
        v.SMaxX = SMaxX;
        v.SMinY = SMinY;
        v.SMaxY = SMaxY;
        v.xScale = xScale;
        v.yScale = yScale;
        v.depth = depth;
        v.oldViewMin = oldViewMin;
        v.oldViewMax = oldViewMax;
        v.depthMin = depthMin;
        v.depthMax = depthMax;
        v.viewAngle = viewAngle;
        v.perspectiveDistance = perspectiveDistance;
        v.oldViewIndex = oldViewIndex;
    }

    ::Transform viewMatrix, inverseMatrix;
    Vec3 eye, ref, up, viewNormal, viewMin, viewMax;
    int32_t SMinX, SMaxX, SMinY, SMaxY;
    double xScale, yScale, depth;
    ViewRing oldViewMin, oldViewMax;
    double depthMin, depthMax, viewAngle, perspectiveDistance;
    // Travels with the two rings above, so that index and ring contents come from the same moment.
    uint8_t oldViewIndex;
};
