// Faceting: what the mesh manager receives, per face and in total.
#include "Kernel/Facet.h"

#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>

namespace {

struct Triangle {
    SPAposition p[3];
};

// Keeps every announced face, node and triangle.
class Collector : public MESH_MANAGER {
public:
    void begin_mesh_output(ENTITY* faceted, ENTITY*, ENTITY*) override { faces.push_back(faceted); }
    void announce_counts(int polygons, int nodes, int) override {
        announcedPolygons += polygons;
        announcedNodes += nodes;
        faceNodes.clear();
    }
    void* announce_indexed_node(int node, const SPApar_pos&, const SPAposition& p,
                                const SPAunit_vector& n) override {
        if (stopAfter >= 0 && nodeCount >= stopAfter)
            sys_error(KERN_INTERRUPTED);
        ++nodeCount;
        faceNodes.push_back(p);
        normals.push_back({p, n});
        return reinterpret_cast<void*>(static_cast<intptr_t>(node));
    }
    void start_indexed_polygon(int, int corners, int) override {
        EXPECT_EQ(corners, 3);
        corner = 0;
    }
    void announce_indexed_polynode(int, int, void* node) override {
        current.p[corner++] = faceNodes[reinterpret_cast<intptr_t>(node)];
    }
    void end_indexed_polygon(int) override { triangles.push_back(current); }

    double Area() const {
        double a = 0;
        for (const Triangle& t : triangles)
            a += 0.5 * ((t.p[1] - t.p[0]) * (t.p[2] - t.p[0])).len();
        return a;
    }
    // Triangles whose winding normal points towards the centre.
    int Inward(const SPAposition& centre) const {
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
    std::vector<std::pair<SPAposition, SPAunit_vector>> normals;
    std::vector<Triangle> triangles;
    Triangle current;
    int corner = 0;
    int announcedPolygons = 0, announcedNodes = 0, nodeCount = 0;
    int stopAfter = -1;
};

class KernelFacet : public ::testing::Test {
protected:
    void SetUp() override { api_set_mesh_manager(&collector); }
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
        const size_t before = collector.triangles.size();
        collector.triangles.clear();
        EXPECT_TRUE(api_delete_entity_facets(a).ok());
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
    EXPECT_NEAR(collector.Area(), 4 * M_PI, 4 * M_PI * 0.01);
    EXPECT_EQ(collector.Inward(SPAposition()), 0);
    for (const auto& pn : collector.normals)
        if (pn.second.len() > 0) {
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
    ASSERT_TRUE(api_apply_transf(box, translate_transf(SPAvector(10, 0, 0))).ok());
    int polygons = 0, nodes = 0;
    int made = FacetEntity(box, 0, &polygons, &nodes);
    EXPECT_EQ(made, 12);
    EXPECT_EQ(polygons, 12);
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
    set_acis_interrupt_checker(nullptr);
    EXPECT_EQ(r.error_number(), KERN_INTERRUPTED);
    EXPECT_TRUE(api_facet_entity(ball).ok());
    api_del_entity(ball);
}

} // namespace
