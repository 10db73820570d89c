// The shaded display's vertex-array cache: the triangles and normals it is built from a mesh's facets.
#include "Views/ShadedDisplay.h"

#include "Foundation/Vec3.h"
#include "Solids/DisplayCaches.h"
#include "Solids/MeshEntity.h"

#include <gtest/gtest.h>

namespace {

// One facet record: four point indices (-1 for a triangle's fourth), four normal indices, two unused.
void Facet(int32_t* record, int a, int b, int c, int d) {
    const int32_t values[10] = {a, b, c, d, a, b, c, d, 0, 0};
    std::copy(values, values + 10, record);
}

TEST(ShadedDisplayCache, QuadsBecomeTwoTrianglesAndShortNormalsPointUp) {
    MeshEntity mesh;
    const double points[5 * 3] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 2, 0, 0};
    const double normals[5 * 3] = {0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0};
    mesh.SetPoints(points, 5);
    mesh.SetNormals(normals, 5);
    int32_t records[2 * 10];
    Facet(records, 0, 1, 2, 3);
    Facet(records + 10, 1, 4, 2, -1);
    mesh.SetFacets(records, 2);

    VertexArrayCache cache;
    ASSERT_TRUE(BuildVertexArrayCache(&mesh, cache));
    ASSERT_EQ(cache.count, 27) << "two triangles of the quad and one more, nine floats each";
    // Corners in the cache, by point index: 0 1 2, 2 3 0, then 1 4 2.
    const int corners[9] = {0, 1, 2, 2, 3, 0, 1, 4, 2};
    for (int v = 0; v < 9; ++v) {
        SCOPED_TRACE(v);
        const int p = corners[v];
        EXPECT_FLOAT_EQ(cache.vertices[3 * v], float(points[3 * p]));
        EXPECT_FLOAT_EQ(cache.vertices[3 * v + 1], float(points[3 * p + 1]));
        EXPECT_FLOAT_EQ(cache.vertices[3 * v + 2], float(points[3 * p + 2]));
        // Point 2's normal is zero: it is drawn as (0, 0, 1).
        const float expected[3] = {p == 2 ? 0.0f : float(normals[3 * p]),
                                   p == 2 ? 0.0f : float(normals[3 * p + 1]),
                                   p == 2 ? 1.0f : float(normals[3 * p + 2])};
        EXPECT_FLOAT_EQ(cache.normals[3 * v], expected[0]);
        EXPECT_FLOAT_EQ(cache.normals[3 * v + 1], expected[1]);
        EXPECT_FLOAT_EQ(cache.normals[3 * v + 2], expected[2]);
    }
    delete[] cache.vertices;
    delete[] cache.normals;
}

TEST(ShadedDisplayCache, NoFacetsLeavesTheCacheAlone) {
    MeshEntity mesh;
    VertexArrayCache cache;
    EXPECT_FALSE(BuildVertexArrayCache(&mesh, cache));
    EXPECT_EQ(cache.count, 0);
    EXPECT_EQ(cache.vertices, nullptr);
}

} // namespace
