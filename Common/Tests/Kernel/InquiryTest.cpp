// Queries that only read bodies: the entities a ray passes near, where a point lies, distances, the edge
// and face checks, planar area properties and face parameter ranges.
#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds a block for each test, usually moves it by a transform, and compares what the read-only
// queries report with values worked out from its size. Results go into lists and variables owned
// by the test, several of them preset to impossible values so that a call which leaves them
// untouched is noticed. The parameter array of the ray query is the exception: the call makes it
// and the test discards it.
TEST(KernelInquiry, EdgesNearARayNearestFirst) {
    BODY* block = nullptr;
    ASSERT_TRUE(api_make_cuboid(2, 2, 2, block).ok());
    ASSERT_TRUE(api_apply_transf(block, translate_transf(SPAvector(10, 0, 0))).ok());
    // Along the front bottom and front top edges (y = -1), just outside the block.
    ENTITY_LIST near;
    double* parameters = nullptr;
    ASSERT_TRUE(api_get_ents(SPAposition(10, -1.0005, -10), SPAunit_vector(0, 0, 1), 0.001, EDGE_TYPE, block,
                             near, parameters)
                    .ok());
    ASSERT_EQ(near.count(), 2);
    // The ray starts at z = -10 and runs along +z, so it passes the edges at z = -1 and z = 1
    // after 9 and 11. It runs 0.0005 outside them, within the radius of 0.001.
    EXPECT_NEAR(parameters[0], 9, 1e-6);
    EXPECT_NEAR(parameters[1], 11, 1e-6);
    acis_discard(parameters, 0, 0);
    ENTITY_LIST none;
    ASSERT_TRUE(api_get_ents(SPAposition(0, 0, -10), SPAunit_vector(0, 0, 1), 0.001, EDGE_TYPE, block, none,
                             parameters)
                    .ok());
    EXPECT_EQ(none.count(), 0);
    // The pointer still holds the discarded array's address before this call, so null here shows
    // that a query without hits resets it and leaves nothing to discard.
    EXPECT_EQ(parameters, nullptr);
    // BODY_TYPE is not a kind of entity this query looks for, so the call must fail instead of
    // giving an empty list.
    EXPECT_FALSE(
        api_get_ents(SPAposition(0, 0, 0), SPAunit_vector(0, 0, 1), 0.001, BODY_TYPE, block, none, parameters)
            .ok());
    api_del_entity(block);
}

TEST(KernelInquiry, WhereAPointLiesAndHowFarItIs) {
    BODY* block = nullptr;
    ASSERT_TRUE(api_make_cuboid(2, 2, 2, block).ok());
    ASSERT_TRUE(api_apply_transf(block, translate_transf(SPAvector(0, 0, 5))).ok());
    struct Case {
        SPAposition at;
        point_entity_rel relation;
        double distance;
    };
    // The block spans z = 4 to 6 once placed: z = 5 is its centre, z = 6 lies on the top face and
    // z = 9 is 3 above it.
    const Case cases[] = {{{0, 0, 5}, point_inside_entity, 1},
                          {{0, 0, 6}, point_on_entity, 0},
                          {{0, 0, 9}, point_off_entity, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.z());
        APOINT point(c.at);
        // Starts as unknown, so a call that succeeds without setting the relation fails the
        // comparison.
        point_entity_rel relation = point_unknown_entity;
        ASSERT_TRUE(api_ptent_rel(&point, block, relation).ok());
        EXPECT_EQ(relation, c.relation);
        SPAposition closest;
        double distance = -1;
        ASSERT_TRUE(api_entity_point_distance(block, c.at, closest, distance).ok());
        // Inside a solid the nearest point of the body is on its boundary.
        EXPECT_NEAR(distance, c.relation == point_inside_entity ? 0 : c.distance, 1e-9);
    }
    api_del_entity(block);
}

TEST(KernelInquiry, ChecksOfSoundEdgesAndFacesListNothing) {
    BODY* block = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 1, 1, block).ok());
    ENTITY_LIST faces, edges;
    api_get_faces(block, faces);
    api_get_edges(block, edges);
    // A non-null marker that is never followed: the check must overwrite it with null to show that
    // it found nothing.
    check_status_list* list = reinterpret_cast<check_status_list*>(1);
    ASSERT_TRUE(api_check_face(static_cast<FACE*>(faces[0]), list).ok());
    EXPECT_EQ(list, nullptr);
    ASSERT_TRUE(api_check_edge(static_cast<EDGE*>(edges[0]), list).ok());
    EXPECT_EQ(list, nullptr);
    // A face passed as an edge must be refused by its type, before anything is read from it as an
    // edge.
    EXPECT_FALSE(api_check_edge(reinterpret_cast<EDGE*>(faces[0]), list).ok());
    double tolerance = -1;
    ASSERT_TRUE(api_calculate_edge_tolerance(static_cast<EDGE*>(edges[0]), tolerance).ok());
    EXPECT_LT(tolerance, 1e-6);
    api_del_entity(block);
}

TEST(KernelInquiry, PlanarAreaPropertiesAndParameterRangesOfAFace) {
    BODY* block = nullptr;
    ASSERT_TRUE(api_make_cuboid(2, 4, 6, block).ok());
    ENTITY_LIST faces;
    api_get_faces(block, faces);
    for (int i = 0; i < faces.count(); ++i) {
        auto* face = static_cast<FACE*>(faces[i]);
        SCOPED_TRACE(i);
        double area = 0, first = 0, second = 0, accuracy = 0;
        SPAposition centroid;
        SPAunit_vector a, b;
        ASSERT_TRUE(api_planar_face_pr(face, 0.001, area, centroid, first, second, a, b, accuracy).ok());
        const SPAbox box = get_face_box(face);
        const SPAvector size = box.high() - box.low();
        // The face is flat along one axis; its two sides are the other two sizes (the box is widened by the
        // face's tolerance, so they are rounded to the block's whole sizes).
        double sides[2];
        int n = 0;
        // The flat axis measures almost nothing and falls below 0.5, while the real sides are 2, 4
        // or 6. The limit on n keeps the array from overflowing, and the assertion after the loop
        // stops the test if fewer than two sides were found.
        for (double s : {size.x(), size.y(), size.z()})
            if (s > 0.5 && n < 2)
                sides[n++] = std::round(s);
        ASSERT_EQ(n, 2);
        EXPECT_NEAR(area, sides[0] * sides[1], 1e-9);
        const double small = std::min(sides[0], sides[1]), large = std::max(sides[0], sides[1]);
        // Second moments of a rectangle about its centroid, the smaller one first. For the 2 x 4
        // face they are 4 * 8 / 12 = 2.67 and 2 * 64 / 12 = 10.67.
        EXPECT_NEAR(first, large * small * small * small / 12, 1e-9);
        EXPECT_NEAR(second, small * large * large * large / 12, 1e-9);
        EXPECT_NEAR((centroid - box.mid()).len(), 0, 1e-6);
        // The first principal axis must lie in the face, so its dot product with the normal is 0.
        EXPECT_NEAR(std::fabs(a % planar_face_normal(face)), 0, 1e-9);
        const surface& shape = face->geometry()->equation();
        const SPAinterval u = shape.param_range_u(box), v = shape.param_range_v(box);
        // Holds only if the plane's parameters measure true lengths along square directions; a
        // scaled parameter would change the product.
        EXPECT_NEAR((u.end_pt() - u.start_pt()) * (v.end_pt() - v.start_pt()), area, 1e-6);
    }
    api_del_entity(block);
}

} // namespace
