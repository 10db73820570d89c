// The cut of a facet set by a plane.
#include "Foundation/FacetSection.h"

#include "Foundation/Memory.h"
#include "Foundation/Vec3.h"
#include "Solids/FaceList.h"

#include <cmath>

namespace {

// Corners this close to the plane (relative to the normal's length) count as on it.
constexpr double kOnPlane = 1e-9;

} // namespace

int16_t SectionFacetsByPlane(const int32_t* facets, const Vec3f* points, int32_t facetCount,
                             int32_t pointCount, const Vec3& point, const Vec3& normal, Vec3** outPolyline,
                             int32_t* outCount) {
    if (outPolyline)
        *outPolyline = nullptr;
    if (outCount)
        *outCount = 0;
    const double length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
    if (!facets || !points || facetCount <= 0 || pointCount <= 0 || !outPolyline || !outCount ||
        !(length > 0))
        return 0;
    const Vec3 n{normal.x / length, normal.y / length, normal.z / length};
    auto* out = static_cast<Vec3*>(AllocBlock(static_cast<size_t>(facetCount) * 2 * sizeof(Vec3)));
    if (!out)
        return 0;
    int32_t made = 0;
    for (int32_t f = 0; f < facetCount; ++f) {
        const int32_t* record = facets + static_cast<size_t>(f) * kFacetWords;
        const int corners = record[3] < 0 ? 3 : 4;
        Vec3 p[4];
        double d[4];
        bool usable = true;
        for (int c = 0; c < corners && usable; ++c) {
            const int32_t index = record[c];
            usable = index >= 0 && index < pointCount;
            if (usable) {
                p[c].Set(points[index].x, points[index].y, points[index].z);
                d[c] = (p[c].x - point.x) * n.x + (p[c].y - point.y) * n.y + (p[c].z - point.z) * n.z;
                if (std::fabs(d[c]) < kOnPlane)
                    d[c] = 0;
            }
        }
        bool inPlane = true;
        for (int c = 0; c < corners && usable; ++c)
            inPlane = inPlane && d[c] == 0;
        if (!usable || inPlane)
            continue;
        // The points where the outline meets the plane: corners on it and crossings of the edges whose ends
        // lie on opposite sides. A convex facet has at most two.
        Vec3 hits[2];
        int found = 0;
        for (int c = 0; c < corners && found < 2; ++c) {
            const int next = (c + 1) % corners;
            if (d[c] == 0) {
                hits[found++] = p[c];
            } else if ((d[c] < 0 && d[next] > 0) || (d[c] > 0 && d[next] < 0)) {
                const double t = d[c] / (d[c] - d[next]);
                hits[found++].Set(p[c].x + t * (p[next].x - p[c].x), p[c].y + t * (p[next].y - p[c].y),
                                  p[c].z + t * (p[next].z - p[c].z));
            }
        }
        if (found < 2)
            continue;
        out[made++] = hits[0];
        out[made++] = hits[1];
    }
    if (made == 0) {
        FreeBlock(out);
        return 0;
    }
    *outPolyline = out;
    *outCount = made;
    return 1;
}
