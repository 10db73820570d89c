// Faceting: what the mesh manager receives, per face and in total.
#include "Kernel/Facet.h"

#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace {

struct Triangle {
    SPAposition p[3];
};

// Keeps every announced face, node and triangle.
class Collector : public MESH_MANAGER {
public:
    // Called once per face: the list ends up in the order of the calls, so comparing it with
    // Faces(box) checks both completeness and order.
    void begin_mesh_output(ENTITY* faceted, ENTITY*, ENTITY*) override { faces.push_back(faceted); }
    // The totals add up over all faces, but faceNodes starts afresh, because node numbers are used
    // below as indices within one face.
    void announce_counts(int polygons, int nodes, int) override {
        announcedPolygons += polygons;
        announcedNodes += nodes;
        faceNodes.clear();
    }
    void* announce_indexed_node(int node, const SPApar_pos&, const SPAposition& p,
                                const SPAunit_vector& n) override {
        // Tested before the node is counted, so with stopAfter at 5 five nodes are taken, the
        // sixth call raises and nodeCount stays 5. A negative stopAfter turns this off.
        if (stopAfter >= 0 && nodeCount >= stopAfter)
            sys_error(KERN_INTERRUPTED);
        ++nodeCount;
        faceNodes.push_back(p);
        normals.push_back({p, n});
        // The handle is the node's number cast to a pointer, not an address, and
        // announce_indexed_polynode casts it back to index faceNodes. This needs the nodes of a
        // face to arrive in order from 0; node 0 travels as a null pointer.
        return reinterpret_cast<void*>(static_cast<intptr_t>(node));
    }
    void start_indexed_polygon(int, int corners, int) override {
        EXPECT_EQ(corners, 3);
        // Each polygon refills current from its first corner; end_indexed_polygon then stores a
        // copy, so current can be reused.
        corner = 0;
    }
    void announce_indexed_polynode(int, int, void* node) override {
        current.p[corner++] = faceNodes[reinterpret_cast<intptr_t>(node)];
    }
    void end_indexed_polygon(int) override { triangles.push_back(current); }

    double Area() const {
        // Between two vectors * is the cross product, whose length is twice the triangle's area.
        double a = 0;
        for (const Triangle& t : triangles)
            a += 0.5 * ((t.p[1] - t.p[0]) * (t.p[2] - t.p[0])).len();
        return a;
    }
    // Triangles whose winding normal points towards the centre.
    int Inward(const SPAposition& centre) const {
        // The % is the dot product of the winding normal with the direction from the centre to the
        // triangle's middle, and a negative one counts as 1. The result says something about
        // orientation just for shapes whose whole surface faces away from the centre, such as a
        // box or ball round it.
        int n = 0;
        for (const Triangle& t : triangles) {
            SPAvector w = (t.p[1] - t.p[0]) * (t.p[2] - t.p[0]);
            SPAposition mid((t.p[0].x() + t.p[1].x() + t.p[2].x()) / 3,
                            (t.p[0].y() + t.p[1].y() + t.p[2].y()) / 3,
                            (t.p[0].z() + t.p[1].z() + t.p[2].z()) / 3);
            n += (w % (mid - centre)) < 0;
        }
        return n;
    }

    std::vector<ENTITY*> faces;
    std::vector<SPAposition> faceNodes;
    // Unlike faceNodes this is not cleared between faces, so it covers everything received since
    // the collector was made.
    std::vector<std::pair<SPAposition, SPAunit_vector>> normals;
    std::vector<Triangle> triangles;
    Triangle current;
    int corner = 0;
    // The announced numbers are what the faceter promised; nodeCount is what it delivered, so a
    // test can compare the two.
    int announcedPolygons = 0, announcedNodes = 0, nodeCount = 0;
    int stopAfter = -1;
};

class KernelFacet : public ::testing::Test {
protected:
    void SetUp() override { api_set_mesh_manager(&collector); }
    // The manager is registered by address, so it is taken out here, before the fixture and its
    // collector are destroyed.
    void TearDown() override { api_set_mesh_manager(nullptr); }
    // The triangles of a cylinder faceted at the first surface tolerance, and after its facets were
    // deleted, at the second.
    std::pair<size_t, size_t> Triangles(double first, double second) {
        BODY* a = nullptr;
        EXPECT_TRUE(api_solid_cylinder_cone(SPAposition(), SPAposition(0, 0, 1), 1, 1, 1, nullptr, a).ok());
        REFINEMENT* r = nullptr;
        api_create_refinement(r);
        r->set_surface_tol(first);
        api_set_entity_refinement(a, r);
        EXPECT_TRUE(api_facet_entity(a).ok());
        // Read before the clear below, which makes the second count hold the second faceting's
        // triangles alone.
        const size_t before = collector.triangles.size();
        collector.triangles.clear();
        EXPECT_TRUE(api_delete_entity_facets(a).ok());
        // The refinement is changed in place and not attached again: the second faceting has to
        // see the new value through the one the body already has.
        r->set_surface_tol(second);
        EXPECT_TRUE(api_facet_entity(a).ok());
        const size_t after = collector.triangles.size();
        api_del_entity(a);
        api_del_entity(r);
        return {before, after};
    }
    Collector collector;
};

TEST_F(KernelFacet, CuboidFacesAreAnnouncedInOrderAndWindOutward) {
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 2, 3, box).ok());
    ASSERT_TRUE(api_facet_entity(box).ok());
    EXPECT_EQ(collector.faces, Faces(box));
    EXPECT_EQ(collector.triangles.size(), 12u); // two to a face
    EXPECT_EQ(collector.announcedPolygons, static_cast<int>(collector.triangles.size()));
    EXPECT_EQ(collector.announcedNodes, collector.nodeCount);
    // Sides 1, 2 and 3 give faces of 2, 3 and 6, each twice: 22 in all.
    EXPECT_NEAR(collector.Area(), 2 * (2 + 3 + 6), 1e-9);
    EXPECT_EQ(collector.Inward(SPAposition()), 0);
    api_del_entity(box);
}

TEST_F(KernelFacet, SphereNormalsPointOutAndAreaApproachesTheSurface) {
    BODY* ball = nullptr;
    ASSERT_TRUE(api_solid_sphere(SPAposition(), 1, ball).ok());
    REFINEMENT* fine = nullptr;
    api_create_refinement(fine);
    fine->set_surface_tol(0.001);
    fine->set_normal_tol(10);
    ASSERT_TRUE(api_set_entity_refinement(ball, fine).ok());
    ASSERT_TRUE(api_facet_entity(ball).ok());
    // Flat triangles with corners on the sphere cover less than its area, so one percent is
    // allowed, about 0.126 of 12.566.
    EXPECT_NEAR(collector.Area(), 4 * M_PI, 4 * M_PI * 0.01);
    EXPECT_EQ(collector.Inward(SPAposition()), 0);
    // Nodes that come with a zero normal have no direction to test and are passed over.
    for (const auto& pn : collector.normals)
        if (pn.second.len() > 0) {
            // On a unit sphere round the origin the position is itself the outward normal, so the
            // dot product is the cosine of the error: 0.99 allows about 8 degrees.
            EXPECT_GT(pn.second % (pn.first - SPAposition()), 0.99);
        }
    api_del_entity(ball);
    api_del_entity(fine);
}

TEST_F(KernelFacet, TighterToleranceGivesMoreFacets) {
    const auto [coarse, fine] = Triangles(0.1, 0.001);
    EXPECT_GT(fine, coarse);
}

TEST_F(KernelFacet, DeletedFacetsAreMadeAgainAtACoarserTolerance) {
    // Facets that stayed would still be fine enough for the coarser tolerance and be handed out again.
    const auto [fine, coarse] = Triangles(0.001, 0.1);
    EXPECT_LT(coarse, fine);
}

TEST_F(KernelFacet, ManagerThatRaisesStopsTheFacetingWithItsError) {
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 1, 1, box).ok());
    collector.stopAfter = 5;
    // The error raised inside the collector's callback has to come back as the outcome of the API
    // call.
    EXPECT_EQ(api_facet_entity(box).error_number(), KERN_INTERRUPTED);
    EXPECT_EQ(collector.nodeCount, 5);
    EXPECT_EQ(api_facet_entity(nullptr).error_number(), KERN_NULL_ENTITY);
    api_del_entity(box);
}

} // namespace

namespace {

TEST(KernelRawFacets, PlacedCuboidIsWrittenAsTrianglesInModelSpace) {
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(2, 2, 2, box).ok());
    // Moves the box to x from 9 to 11, while y and z stay between -1 and 1.
    ASSERT_TRUE(api_apply_transf(box, translate_transf(SPAvector(10, 0, 0))).ok());
    int polygons = 0, nodes = 0;
    int made = FacetEntity(box, 0, &polygons, &nodes);
    EXPECT_EQ(made, 12);
    EXPECT_EQ(polygons, 12);
    // Four nodes for each of six faces: a corner is not shared between the faces that meet there.
    EXPECT_EQ(nodes, 24);
    ENTITY_LIST list;
    list.add(box);
    FILE* f = std::tmpfile();
    EXPECT_EQ(WriteRAWEntityFacets(list, f), 12);
    std::rewind(f);
    int lines = 0;
    double c[9];
    while (std::fscanf(f, "%lf %lf %lf %lf %lf %lf %lf %lf %lf", &c[0], &c[1], &c[2], &c[3], &c[4], &c[5],
                       &c[6], &c[7], &c[8]) == 9) {
        ++lines;
        // Steps through the x of each of the three corners. In model space x is 9 or 11, so its
        // distance from 10 is 1; without the placement it would be 9 or 11.
        for (int i = 0; i < 9; i += 3)
            EXPECT_NEAR(std::fabs(c[i] - 10), 1, 1e-9);
    }
    std::fclose(f);
    EXPECT_EQ(lines, 12);
    EXPECT_EQ(WriteRAWEntityFacets(list, nullptr), 0);
    api_del_entity(box);
}

} // namespace

namespace {

void StopAtOnce(const char*) {
    sys_error(KERN_INTERRUPTED);
}

TEST(KernelFacetInterrupt, UserCanStopTheMesher) {
    BODY* ball = nullptr;
    ASSERT_TRUE(api_solid_sphere(SPAposition(), 1, ball).ok());
    set_acis_interrupt_checker(StopAtOnce);
    outcome r = api_facet_entity(ball);
    // The checker is global, so it is removed before anything else is faceted; the second faceting
    // then shows that the interrupted body can still be meshed.
    set_acis_interrupt_checker(nullptr);
    EXPECT_EQ(r.error_number(), KERN_INTERRUPTED);
    EXPECT_TRUE(api_facet_entity(ball).ok());
    api_del_entity(ball);
}

} // namespace

namespace {

// What the collector received for one body: every node's position and normal and every triangle.
struct Received {
    std::vector<std::pair<SPAposition, SPAunit_vector>> normals;
    std::vector<Triangle> triangles;
};

// Compares exactly, without a tolerance, and serves positions and unit vectors alike.
template <class T>
bool Identical(const T& a, const T& b) {
    return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
}

void ExpectSame(const Received& a, const Received& b, size_t body) {
    // A failed ASSERT returns from this function, so the loops below do not index past the shorter
    // list; the calling test goes on to the next body.
    ASSERT_EQ(a.triangles.size(), b.triangles.size()) << "body " << body;
    ASSERT_EQ(a.normals.size(), b.normals.size()) << "body " << body;
    for (size_t i = 0; i < a.normals.size(); ++i) {
        EXPECT_TRUE(Identical(a.normals[i].first, b.normals[i].first)) << "body " << body << " node " << i;
        EXPECT_TRUE(Identical(a.normals[i].second, b.normals[i].second));
    }
    for (size_t i = 0; i < a.triangles.size(); ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(Identical(a.triangles[i].p[c], b.triangles[i].p[c]))
                << "body " << body << " triangle " << i;
}

class KernelFacetBatch : public ::testing::Test {
protected:
    void SetUp() override {
        BODY* b = nullptr;
        api_make_cuboid(1, 2, 3, b);
        bodies.push_back(b);
        // This ball must stay second in the list: a test below takes it as bodies[1] and places a
        // cutting box by its centre at (5, 0, 0).
        api_solid_sphere(SPAposition(5, 0, 0), 1, b);
        bodies.push_back(b);
        api_solid_cylinder_cone(SPAposition(0, 5, 0), SPAposition(0, 5, 2), 1, 1, 0.5, nullptr, b);
        bodies.push_back(b);
        api_solid_torus(SPAposition(0, 0, 9), 3, 1, b);
        bodies.push_back(b);
        // One with a refinement of its own, placed by a transform.
        api_solid_cylinder_cone(SPAposition(), SPAposition(0, 0, 4), 2, 2, 2, nullptr, b);
        api_apply_transf(b, translate_transf(SPAvector(-6, 0, 0)));
        api_create_refinement(fine);
        fine->set_surface_tol(0.002);
        fine->set_normal_tol(7);
        api_set_entity_refinement(b, fine);
        bodies.push_back(b);
    }
    void TearDown() override {
        // The checker and the manager are global and would otherwise carry over into the next
        // test.
        set_acis_interrupt_checker(nullptr);
        api_set_mesh_manager(nullptr);
        for (BODY* b : bodies)
            api_del_entity(b);
        api_del_entity(fine);
    }
    // Each body faceted on its own into a fresh collector.
    std::vector<Received> FacetEach() {
        std::vector<Received> all;
        for (BODY* b : bodies) {
            Collector collector;
            api_set_mesh_manager(&collector);
            EXPECT_TRUE(api_facet_entity(b).ok());
            // Without this, a later call would be handed the facets kept from this one instead of
            // meshing again or taking those of a batch.
            EXPECT_TRUE(api_delete_entity_facets(b).ok());
            all.push_back({collector.normals, collector.triangles});
        }
        // The last collector ended with the loop, so it must not stay registered.
        api_set_mesh_manager(nullptr);
        return all;
    }
    std::vector<BODY*> bodies;
    REFINEMENT* fine = nullptr;
};

TEST_F(KernelFacetBatch, BodiesMeshedTogetherOnThreadsGiveTheTrianglesOfFacetingOneByOne) {
    // Taken before any batch exists, as the reference for both thread counts.
    const std::vector<Received> alone = FacetEach();
    for (int threads : {0, 3}) {
        FacetBatch batch;
        for (BODY* b : bodies)
            EXPECT_TRUE(batch.add(b));
        batch.mesh(threads);
        // The batch has meshed but announced nothing to a collector yet; this faceting hands its
        // triangles out body by body, while the batch is still in scope.
        const std::vector<Received> batched = FacetEach();
        for (size_t i = 0; i < bodies.size(); ++i)
            ExpectSame(alone[i], batched[i], i);
    }
}

TEST_F(KernelFacetBatch, TrianglesMadeAheadServeOnlyTheUnchangedBodysNextFaceting) {
    // The checker stops any mesher that runs, and without a manager the faceting polls nothing else: a
    // faceting that succeeds handed out the batch's triangles.
    BODY* ball = bodies[1];
    const struct {
        const char* meanwhile;
        // Runs between the batch's meshing and the faceting. Error 0 means the triangles made
        // ahead were used, KERN_INTERRUPTED that the mesher had to run again.
        std::function<void()> change;
        int error;
    } cases[] = {
        {"nothing", [] {}, 0},
        {"facets deleted", [&] { api_delete_entity_facets(ball); }, KERN_INTERRUPTED},
        {"another refinement", [&] { api_set_entity_refinement(ball, fine); }, KERN_INTERRUPTED},
        {"a box cut away",
         [&] {
             BODY* tool = nullptr;
             api_make_cuboid(1, 1, 1, tool);
             // The unit box now spans 5 to 6 in x and 0 to 1 in y and z, so it cuts one octant out
             // of the ball. The ball stays cut, which is why this case comes last.
             api_apply_transf(tool, translate_transf(SPAvector(5.5, 0.5, 0.5)));
             ASSERT_TRUE(api_subtract(tool, ball).ok());
         },
         KERN_INTERRUPTED},
    };
    for (const auto& c : cases) {
        // Takes off the refinement an earlier case may have left on the ball.
        api_set_entity_refinement(ball, nullptr);
        FacetBatch batch;
        ASSERT_TRUE(batch.add(ball));
        // A body already in the batch (or sharing its faces) is left to its own faceting.
        EXPECT_FALSE(batch.add(ball));
        batch.mesh(1);
        c.change();
        // Set after batch.mesh, which has to finish undisturbed, and removed before the next
        // round's batch.
        set_acis_interrupt_checker(StopAtOnce);
        EXPECT_EQ(api_facet_entity(ball).error_number(), c.error) << c.meanwhile;
        set_acis_interrupt_checker(nullptr);
        // The case that succeeds leaves facets on the ball; the next round must not find them.
        api_delete_entity_facets(ball);
    }
    EXPECT_FALSE(FacetBatch().add(nullptr));
}

TEST_F(KernelFacetBatch, AnInterruptedBatchLeavesTheRestToTheirOwnFaceting) {
    const std::vector<Received> alone = FacetEach();
    FacetBatch batch;
    for (BODY* b : bodies)
        batch.add(b);
    // Covers just the batch's own meshing. The stop must not escape from mesh, and the bodies left
    // without triangles are meshed in FacetEach with the same result as before.
    set_acis_interrupt_checker(StopAtOnce);
    batch.mesh(2);
    set_acis_interrupt_checker(nullptr);
    const std::vector<Received> after = FacetEach();
    for (size_t i = 0; i < bodies.size(); ++i)
        ExpectSame(alone[i], after[i], i);
}

} // namespace
