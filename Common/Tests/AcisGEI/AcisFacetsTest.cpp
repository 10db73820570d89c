// Faceting of solids and surfaces: the triangles kept per face, their winding and normals, the counts,
// the refinements the settings give, the mesh manager's corner handling and a faceting cut short.
#include "AcisGEI/AcisFacets.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisMeshManager.h"
#include "AcisTestSupport.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"
#include "Views/FacetSettings.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using AcisFacetsTest = AcisTest;

// Widens a stored single-precision vector so that the differences and products in the checks below
// are worked out on Vec3.
Vec3 Wide(const Vec3f& v) {
    return {v.x, v.y, v.z};
}

// Every triangle of the solid's faces, checked against the box's centre: the winding and the corner
// normals point away from it. Answers the number of triangles seen.
int CheckOutward(const SolidEntity& solid, const Vec3& centre, double sign) {
    const FaceListClass* list = solid.faceList;
    int triangles = 0;
    // The dot products below suit a convex body with its centre inside: the step from the centre
    // to a point on a face then has a positive part along that face's outward normal. A body with
    // a hollow could fail with correct facets.
    for (int f = 0; f < list->GetFaceCount(); ++f) {
        const Vec3f* points = list->GetFacePoints(f);
        const Vec3f* normals = list->GetFaceNormals(f);
        const int32_t* polygons = list->GetFaceIndices(f);
        for (int i = 0; i < list->GetFacetCount(f); ++i, ++triangles) {
            // A record is kFacetWords words long: words 0 to 3 index the face's points, with -1 in
            // word 3 for a triangle, words 4 to 7 index its normals, and word 8 repeats the face's
            // id. The indices count from the start of the face's own arrays.
            const int32_t* record = polygons + i * kFacetWords;
            EXPECT_EQ(record[3], -1);
            EXPECT_EQ(record[8], list->GetFaceId(f));
            Vec3 p0 = Wide(points[record[0]]), p1 = Wide(points[record[1]]), p2 = Wide(points[record[2]]);
            // The triangle's middle as seen from the centre. For the cube around (11, 1, 1) a
            // triangle on the top face at z = 2 gives mid.z = 1, so its dot product with an upward
            // normal is positive.
            Vec3 mid{(p0.x + p1.x + p2.x) / 3 - centre.x, (p0.y + p1.y + p2.y) / 3 - centre.y,
                     (p0.z + p1.z + p2.z) / 3 - centre.z};
            // With sign -1 the same test asks for the opposite: the winding, and below it the
            // corner normals, must point towards the centre.
            EXPECT_GT(sign * Dot(Cross(p1 - p0, p2 - p0), mid), 0) << "face " << f << " polygon " << i;
            for (int c = 0; c < 3; ++c)
                EXPECT_GT(sign * Dot(Wide(normals[record[4 + c]]), mid), 0);
        }
    }
    return triangles;
}

TEST_F(AcisFacetsTest, CubeGivesTwoOutwardTrianglesPerFaceInModelSpace) {
    gNextEntityId = 1;
    SolidEntity solid;
    BODY* box = BoxAt(0, 0, 0, 2, 2, 2);
    // Placed by its transform: the facets are stored where the body is shown.
    ASSERT_TRUE(api_apply_transf(box, translate_transf(SPAvector(10, 0, 0))).ok());
    AcisAttachBody(&solid, box, 1);
    FacetSettings settings;
    int32_t nodes = -1;
    int32_t polygons = AcisFacetEntity(&solid, settings, 0, 1, &nodes);
    // Six faces of two triangles make 12. The nodes are counted per face, 6 x 4 = 24, because a
    // cube corner is stored once for each face that meets there.
    EXPECT_EQ(polygons, 12);
    EXPECT_EQ(nodes, 24);
    ASSERT_NE(solid.faceList, nullptr);
    ASSERT_EQ(solid.faceList->GetFaceCount(), 6);
    std::vector<int32_t> ids;
    for (int f = 0; f < 6; ++f) {
        ids.push_back(solid.faceList->GetFaceId(f));
        EXPECT_EQ(solid.faceList->GetFacetCount(f), 2);
        EXPECT_EQ(solid.faceList->GetPointCount(f), 4);
        // The cube spans 0 to 2 in its own coordinates and 10 to 12 once moved, so points stored
        // without the transform would fail here. The slack allows for single precision.
        for (int p = 0; p < 4; ++p)
            EXPECT_GE(solid.faceList->GetFacePoints(f)[p].x, 10 - 1e-5);
    }
    // The order counts as well: faces stand in the list as FaceIds gives them for the body.
    EXPECT_EQ(ids, FaceIds(box));
    EXPECT_EQ(CheckOutward(solid, {11, 1, 1}, 1), 12);

    // Faceting again replaces the facets rather than adding to them.
    EXPECT_EQ(AcisFacetEntity(&solid, settings, 0, 1), 12);
    // Four here would mean that the second run had appended to the first.
    EXPECT_EQ(solid.faceList->GetFacetCount(0), 2);
}

TEST_F(AcisFacetsTest, ReversedNormalsAreStoredNegatedAndTheWindingFollowsThem) {
    SolidEntity solid;
    AcisAttachBody(&solid, BoxAt(0, 0, 0, 1, 1, 1), 1);
    solid.reversedNormals = 1;
    EXPECT_EQ(AcisFacetEntity(&solid, FacetSettings(), 0, 1), 12);
    // Still 12 triangles: the flag turns them round without changing how the faces are divided.
    EXPECT_EQ(CheckOutward(solid, {0.5, 0.5, 0.5}, -1), 12);
}

TEST_F(AcisFacetsTest, CountOnlyStoresNothing) {
    SolidEntity solid;
    AcisAttachBody(&solid, BoxAt(0, 0, 0, 1, 1, 1), 1);
    int32_t nodes = 0;
    EXPECT_EQ(AcisFacetEntity(&solid, FacetSettings(), 1, 1, &nodes), 12);
    EXPECT_EQ(nodes, 24);
    // Both a list never made and a list without faces pass as nothing stored.
    EXPECT_TRUE(solid.faceList == nullptr || solid.faceList->GetFaceCount() == 0);

    // Without a body the node count is written as 0, not left at the 24 of the call before.
    SolidEntity empty;
    EXPECT_EQ(AcisFacetEntity(&empty, FacetSettings(), 0, 1, &nodes), 0);
    EXPECT_EQ(nodes, 0);
}

TEST_F(AcisFacetsTest, EntityAskingForTrianglesGetsThemWhateverTheCaller) {
    SolidEntity solid;
    AcisAttachBody(&solid, BoxAt(0, 0, 0, 1, 1, 1), 1);
    // The last argument is 0 in both calls, so the display style alone makes the difference. The
    // mode can be read afterwards because the refinement is a shared global that keeps what the
    // last faceting set.
    AcisFacetEntity(&solid, FacetSettings(), 0, 0);
    EXPECT_EQ(gBodyRefinement->get_triang_mode(), AF_TRIANG_FRINGE_1);
    solid.displayStyle = 100;
    AcisFacetEntity(&solid, FacetSettings(), 0, 0);
    EXPECT_EQ(gBodyRefinement->get_triang_mode(), AF_TRIANG_ALL);
}

TEST_F(AcisFacetsTest, RawFacetsOfEveryEntityWithABody) {
    SolidEntity first, second, empty;
    AcisAttachBody(&first, BoxAt(0, 0, 0, 1, 1, 1), 1);
    AcisAttachBody(&second, BoxAt(3, 0, 0, 1, 1, 1), 1);
    // The array holds pointers, so Append is given the address of one. The entity without a body
    // stands in the middle to show that it is skipped without ending the run.
    DynArray entities(sizeof(DrawingEntity*), 4);
    for (DrawingEntity* e : {static_cast<DrawingEntity*>(&first), static_cast<DrawingEntity*>(&empty),
                             static_cast<DrawingEntity*>(&second)})
        entities.Append(&e);
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    int32_t bodies = 0;
    EXPECT_EQ(AcisWriteRawFacets(entities, file, &bodies), 24);
    EXPECT_EQ(bodies, 2);
    // Going back to the start is also what allows reading after writing on the same stream.
    std::rewind(file);
    int lines = 0;
    for (int c; (c = std::fgetc(file)) != EOF;)
        lines += c == '\n';
    // One line for each triangle: two boxes of 12.
    EXPECT_EQ(lines, 24);
    std::fclose(file);
    EXPECT_EQ(AcisWriteRawFacets(entities, nullptr, &bodies), 0);
}

TEST_F(AcisFacetsTest, MemoryRunningOutEndsTheFacetingWithoutAReport) {
    SolidEntity solid;
    AcisAttachBody(&solid, BoxAt(0, 0, 0, 1, 1, 1), 1);
    // Set before the faceting starts, so the run is cut short: it answers 0 with no nodes, and the
    // code itself must still stand afterwards.
    state_->interruptCode = -100;
    int32_t nodes = -1;
    EXPECT_EQ(AcisFacetBody(&solid, solid.body, 0, &nodes), 0);
    EXPECT_EQ(nodes, 0);
    EXPECT_EQ(state_->interruptCode, -100);
    EXPECT_EQ(solid.solidFlags & 4, 0);
    // The manager must let go of the entity even on this path, since the solid is a local that
    // ends with the test.
    EXPECT_EQ(gMeshManager->entity, nullptr);
    state_->interruptCode = 0;
}

TEST_F(AcisFacetsTest, RefinementFollowsTheSettings) {
    struct Case {
        double maxEdge;
        int16_t triangles;
        double scale;
        double expectedEdge;
    };
    // In order: 0.005 is raised to the smallest edge, 0.01; a negative length and zero both give
    // 0; a body scaled by 2 takes 1 / 2 = 0.5, as the length applies in the body's own
    // coordinates; without triangles the length is dropped to 0.
    const Case cases[] = {
        {0.005, 1, 1, 0.01}, {-3, 1, 1, 0}, {0, 1, 1, 0}, {1, 1, 2, 0.5}, {1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        BODY* box = BoxAt(0, 0, 0, 1, 1, 1);
        if (c.scale != 1) {
            ASSERT_TRUE(api_apply_transf(box, scale_transf(c.scale)).ok());
        }
        FacetSettings settings;
        settings.maxEdgeLength = c.maxEdge;
        settings.surfaceTolerance = 0;
        settings.gridAspectRatio = 3;
        settings.normalTolerance = 20;
        EXPECT_EQ(AcisSetRefinement(box, settings, c.triangles), 1);
        EXPECT_DOUBLE_EQ(gBodyRefinement->get_max_edge_length(), c.expectedEdge) << c.maxEdge;
        // A surface tolerance of 0 in the settings reaches the refinement as -1.
        EXPECT_EQ(gBodyRefinement->get_surface_tol(), -1);
        EXPECT_EQ(gBodyRefinement->get_normal_tol(), 20);
        EXPECT_EQ(gBodyRefinement->get_triang_mode(), c.triangles ? AF_TRIANG_ALL : AF_TRIANG_FRINGE_1);
        // The aspect ratio, like the edge length, is passed on only when triangles are asked for.
        EXPECT_EQ(gBodyRefinement->get_grid_aspect_ratio(), c.triangles ? 3 : 0);
        EXPECT_EQ(gBodyRefinement->get_grid_mode(), AF_GRID_TO_EDGES);
        EXPECT_EQ(gBodyRefinement->get_max_grid_lines(), 2048);
        api_del_entity(box);
    }
}

// The manager's callbacks driven by hand: corner indices offset by the face's base, triangles with -1,
// quadrilaterals whole, longer polygons cut to four corners and at most 256 handles held.
TEST_F(AcisFacetsTest, PolygonsKeepTheirFirstFourCorners) {
    SolidEntity solid;
    MeshManager& manager = *gMeshManager;
    manager.entity = &solid;
    manager.countOnly = 0;
    manager.aborted = 0;
    manager.polygonTotal = manager.nodeTotal = manager.nodeBase = 0;
    gFacetFaceId = 7;
    manager.announce_counts(3, 6, 12);
    // The handle given back for a node is its index cast to a pointer, not an address. With the
    // node base at 0, node n gives n, which is what the polygons below hand in as corners.
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(
            manager.announce_indexed_node(n, SPApar_pos(), SPAposition(n, 0, 0), SPAunit_vector(0, 0, 1)),
            reinterpret_cast<void*>(static_cast<intptr_t>(n)));
    auto polygon = [&](std::vector<int> corners) {
        manager.start_indexed_polygon(0, static_cast<int>(corners.size()), -2);
        for (int c : corners)
            manager.announce_indexed_polynode(0, 0, reinterpret_cast<void*>(static_cast<intptr_t>(c)));
        manager.end_indexed_polygon(0);
    };
    polygon({0, 1, 2});
    polygon({2, 3, 4, 5});
    polygon({0, 1, 2, 3, 4, 5});
    std::vector<int> many(300, 1);
    // This polygon is started but never ended, so it adds no record and the totals below stay at
    // 3. Of its 300 corners the manager holds 256.
    manager.start_indexed_polygon(0, 300, -2);
    for (int c : many)
        manager.announce_indexed_polynode(0, 0, reinterpret_cast<void*>(static_cast<intptr_t>(c)));
    EXPECT_EQ(manager.polygonNodeCount, 256);
    // Detached by hand because no faceting run does it here; the global manager would otherwise
    // keep pointing at the local solid.
    manager.entity = nullptr;

    ASSERT_NE(solid.faceList, nullptr);
    ASSERT_EQ(solid.faceList->GetFacetCount(0), 3);
    const int32_t* records = solid.faceList->GetFaceIndices(0);
    // The triangle is closed with -1, the quadrilateral is whole, and the six-cornered polygon
    // keeps 0, 1, 2, 3. Points and normals share the same indices, so words 4 to 7 repeat words 0
    // to 3.
    const int32_t expected[3][4] = {{0, 1, 2, -1}, {2, 3, 4, 5}, {0, 1, 2, 3}};
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(records[i * kFacetWords + c], expected[i][c]);
            EXPECT_EQ(records[i * kFacetWords + 4 + c], expected[i][c]);
        }
    EXPECT_EQ(manager.polygonTotal, 3);
    // Nodes are counted as announced, six, not by how often polygons use them.
    EXPECT_EQ(manager.nodeTotal, 6);
}

TEST_F(AcisFacetsTest, ShutDownTakesTheManagerAndRefinementsAway) {
    EXPECT_NE(gMeshManager, nullptr);
    EXPECT_NE(gBodyRefinement, nullptr);
    EXPECT_EQ(AcisCreateMeshManager(0), 1);
    EXPECT_EQ(gMeshManager, nullptr);
    EXPECT_EQ(gBodyRefinement, nullptr);
    EXPECT_EQ(gSplineFaceRefinement, nullptr);
    // Made again, so that whatever runs after this test finds a manager.
    EXPECT_EQ(AcisCreateMeshManager(1), 1);
}

// Every face of the solid's face list: its id, points, normals and polygon records.
std::vector<std::vector<float>> FaceLists(const SolidEntity& solid) {
    std::vector<std::vector<float>> faces;
    const FaceListClass* list = solid.faceList;
    // A solid without a face list gives an empty result rather than a failure.
    for (int f = 0; list && f < list->GetFaceCount(); ++f) {
        std::vector<float> face{float(list->GetFaceId(f))};
        for (int i = 0; i < list->GetPointCount(f); ++i)
            face.insert(face.end(), {list->GetFacePoints(f)[i].x, list->GetFacePoints(f)[i].y,
                                     list->GetFacePoints(f)[i].z});
        for (int i = 0; i < list->GetNormalCount(f); ++i)
            face.insert(face.end(), {list->GetFaceNormals(f)[i].x, list->GetFaceNormals(f)[i].y,
                                     list->GetFaceNormals(f)[i].z});
        // Everything becomes float so that one flat list per face can be compared with ==; small
        // indices, ids and -1 convert exactly.
        for (int i = 0; i < list->GetFacetCount(f) * kFacetWords; ++i)
            face.push_back(float(list->GetFaceIndices(f)[i]));
        faces.push_back(face);
    }
    return faces;
}

TEST_F(AcisFacetsTest, SolidsMeshedTogetherAheadGetTheFacetsOfFacetingOneByOne) {
    // Each at its own resolution, so that the shared refinements change between the solids.
    for (int level = 1; level <= 5; ++level)
        state_->facetResolutions[level - 1] = 4.0 * level;
    std::vector<std::unique_ptr<SolidEntity>> solids;
    // Level 0 has no entry among the resolutions set above; levels 1 to 5 get 4, 8, 12, 16 and 20.
    // Level 2 also takes the display style that asks for triangles everywhere, so the
    // triangulation mode changes between solids too.
    for (int level = 0; level <= 5; ++level) {
        BODY* cone = nullptr;
        ASSERT_TRUE(api_solid_cylinder_cone(SPAposition(4.0 * level, 0, 0), SPAposition(4.0 * level, 0, 3),
                                            1.5, 1.5, 0.5, nullptr, cone)
                        .ok());
        solids.push_back(std::make_unique<SolidEntity>());
        solids.back()->attributes.resolutionLevel = uint8_t(level);
        solids.back()->displayStyle = level == 2 ? 100 : 0;
        AcisAttachBody(solids.back().get(), cone, 1);
    }
    // The last solid is a moved box with reversed normals, so the transform and the negation are
    // compared as well.
    solids.push_back(std::make_unique<SolidEntity>());
    BODY* box = BoxAt(0, 0, 0, 1, 2, 3);
    ASSERT_TRUE(api_apply_transf(box, translate_transf(SPAvector(0, 9, 0))).ok());
    AcisAttachBody(solids.back().get(), box, 1);
    solids.back()->reversedNormals = 1;

    std::vector<std::vector<std::vector<float>>> alone;
    for (auto& solid : solids) {
        solid->UpdateExtents(3);
        ASSERT_TRUE(solid->Facet());
        alone.push_back(FaceLists(*solid));
        // Freed so that the lists compared at the end come from the second faceting, not from this
        // one.
        solid->FreeFacets();
    }
    AcisFacetBatch batch;
    for (auto& solid : solids) {
        FacetSettings settings;
        int16_t grid = 0;
        // Settings and grid are taken from each solid in turn, as they differ from one to the
        // next.
        solid->FacetSettingsNow(settings, grid);
        EXPECT_TRUE(batch.Add(solid.get(), settings, grid));
    }
    batch.Mesh(3);
    for (size_t i = 0; i < solids.size(); ++i) {
        ASSERT_TRUE(solids[i]->Facet());
        // Compared without tolerance: ids, points, normals and records must agree exactly and in
        // the same order.
        EXPECT_EQ(FaceLists(*solids[i]), alone[i]) << "solid " << i;
    }
}

} // namespace
