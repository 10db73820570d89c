// Kernel edges of curves.
#include "AcisGEI/AcisCrv.h"

#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisGei.h"
#include "Foundation/Vec3.h"

#include "Kernel/Api.h"

#include <vector>

// Answers whether a point lies on a body, and turns a point list into a kernel wire body after
// dropping repeated neighbours.
int16_t AcisPointOnBody(const Vec3& point, DrawingEntity* entity) {
    return AcisTestPointAgainstEntity(point, entity);
}

int16_t AcisMakeWireFromPoints(const Vec3* points, int32_t count, int16_t close, BODY** out) {
    *out = nullptr;
    if (!points || count <= 0)
        return 0;
    std::vector<SPAposition> kept;
    kept.reserve(count + 1);
    for (int32_t i = 0; i < count; ++i) {
        const SPAposition p(points[i].x, points[i].y, points[i].z);
        // Compared with the last kept point, not the last input point, so a run of tiny steps
        // still gives a point once it has moved far enough.
        if (!kept.empty() && (p - kept.back()).len() <= 0.00001)
            continue;
        kept.push_back(p);
    }
    if (close) {
        // The first point is kept whatever it is, so front and back exist here.
        if ((kept.back() - kept.front()).len() > 0.001)
            kept.push_back(kept.front());
        else
            kept.back() = kept.front();
    }
    BODY* wire = nullptr;
    const outcome result = api_make_wire(nullptr, static_cast<int>(kept.size()), kept.data(), wire);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        return 0;
    }
    *out = wire;
    return 1;
}
