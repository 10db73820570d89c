// The common maker of B-spline entities from point lists.
#include "Curves/BSplineEntity.h"
#include "Curves/CurveFit.h"

#include "Foundation/Vec3.h"

#include <vector>

int16_t MakeBSplineThroughPoints(const Vec3* points, int32_t count, int type, BSplineEntity** entity) {
    if (!entity)
        return 0;
    if (!points || count <= 0) {
        return 0;
    }
    if (type == 4) {
        BSplineEntity* spline = *entity ? *entity : new BSplineEntity;
        spline->attributes.subtype = 4;
        spline->SetPoints(points, count);
        spline->slopeStart = 0;
        spline->BuildHandles(true);
        const int16_t result = spline->Regenerate();
        *entity = spline;
        return result;
    }
    if (BSplineEntity* existing = *entity) {
        existing->slopeStart = 0;
        if (type == 1) {
            std::vector<Vec3> all(points, points + count);
            all.push_back(points[0]);
            all.push_back(points[count - 1]);
            existing->SetPoints(all.data(), int32_t(all.size()));
        } else {
            existing->SetPoints(points, count);
        }
        existing->Regenerate();
        return 1;
    }
    auto* spline = new BSplineEntity(points, count, uint8_t(type));
    if (!spline->Regenerate()) {
        spline->DeleteThis(1);
        *entity = nullptr;
        return 0;
    }
    *entity = spline;
    return 1;
}
