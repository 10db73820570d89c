/*
 * Makes a polyline entity through the given points; only one that was made without error is
 * regenerated and added to the current drawing, if there is one.
 */
#include "Aircraft/PolylineFromPoints.h"

#include "Foundation/EntityBuilders.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"

DrawingEntity* CreatePolylineFromPoints(const Vec3* points, int32_t count) {
    int32_t status = -1;
    DrawingEntity* line = nullptr;
    MakePolylineEntity(&status, points, count, &line);
    if (status != 0 || !line)
        return nullptr;
    line->Regenerate();
    if (gDrawing)
        gDrawing->AddEntity(line);
    return line;
}
