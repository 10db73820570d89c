// Transforms: composition of kernel transforms, and bodies and bare edges placed by them.
#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each coordinate is checked on its own to 1e-12, so expected values must be exact up to rounding.
void ExpectPosition(const SPAposition& p, double x, double y, double z) {
    EXPECT_NEAR(p.x(), x, 1e-12);
    EXPECT_NEAR(p.y(), y, 1e-12);
    EXPECT_NEAR(p.z(), z, 1e-12);
}

// Transforms apply left to right: c goes to the origin, t acts there, then the result is moved
// back. The point c itself stays put as long as t fixes the origin.
SPAtransf About(const SPAposition& c, const SPAtransf& t) {
    return translate_transf(SPAposition() - c) * t * translate_transf(c - SPAposition());
}

TEST(KernelTransform, ComposesLeftToRightAndInverts) {
    SPAtransf r = About(SPAposition(1, 0, 0), rotate_transf(M_PI / 2, SPAvector(0, 0, 1)));
    // (2, 0, 0) shifts to (1, 0, 0), turns to (0, 1, 0) and shifts back to (1, 1, 0).
    ExpectPosition(SPAposition(2, 0, 0) * r, 1, 1, 0);
    ExpectPosition(SPAposition(1, 1, 0) * r.inverse(), 2, 0, 0);
    // Scaling comes first, giving (2, 4, 6), then x gains 1. The opposite order would give (4, 4,
    // 6).
    ExpectPosition(SPAposition(1, 2, 3) * scale_transf(2) * translate_transf(SPAvector(1, 0, 0)), 3, 4, 6);
    ExpectPosition(SPAposition(1, 2, 3) * reflect_transf(SPAvector(0, 0, 5)), 1, 2, -3);
    // Local x maps to +y and local y to -x; the third axis is their cross product, (0, 0, 1),
    // which the last check confirms.
    SPAtransf frame =
        coordinate_transf(SPAposition(5, 0, 0), SPAunit_vector(0, 1, 0), SPAunit_vector(-1, 0, 0));
    ExpectPosition(SPAposition(1, 0, 0) * frame, 5, 1, 0);
    ExpectPosition(SPAposition(0, 0, 1) * frame, 5, 0, 1);
}

TEST(KernelTransform, BodyKeepsGeometryAndPlacesItByItsTransform) {
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(2, 2, 2, box).ok());
    NumberBody(box);
    std::vector<ENTITY*> faces = Faces(box);
    ASSERT_TRUE(api_apply_transf(box, rotate_transf(M_PI / 4, SPAvector(0, 0, 1))).ok());
    // Placements accumulate in call order. Moving before turning would swing the centre off the x
    // axis, away from (10, 0, 0).
    ASSERT_TRUE(api_apply_transf(box, translate_transf(SPAvector(10, 0, 0))).ok());
    EXPECT_EQ(Faces(box), faces); // handles and ids are untouched by a placement
    // With no transform passed, the box is that of the stored geometry, still reaching x = 1 after
    // both placements.
    SPAbox raw = get_body_box(box, nullptr, 1);
    EXPECT_NEAR(raw.high().x(), 1, 1e-6);
    // The 45 degree turn brings the corner (1, 1) to x = sqrt(2), and the move adds 10.
    SPAbox placed = get_body_box(box, &box->transform()->transform(), 1);
    EXPECT_NEAR(placed.high().x(), 10 + std::sqrt(2.0), 1e-6);
    double volume = -1, accuracy;
    SPAposition centroid;
    tensor inertia;
    double moments[3];
    SPAunit_vector axes[3];
    ASSERT_TRUE(api_body_mass_pr(box, SPAposition(), z_axis, 0, 0.001, volume, centroid, inertia, moments,
                                 axes, accuracy)
                    .ok());
    EXPECT_NEAR(volume, 8, 1e-9);
    ExpectPosition(centroid, 10, 0, 0);
    // A cube's inertia about its centroid: V (a² + b²) / 12 on every axis.
    EXPECT_NEAR(inertia.element(2, 2), 8 * 8 / 12.0, 1e-9);
    EXPECT_NEAR(moments[0], 8 * 8 / 12.0, 1e-9);
    api_del_entity(box);
}

TEST(KernelTransform, MirroredBodyKeepsAPositiveVolume) {
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 2, 3, box).ok());
    // A reflection has determinant -1, which would flip the sign of a signed volume; the result
    // must still be 1 * 2 * 3 = 6.
    ASSERT_TRUE(api_apply_transf(box, reflect_transf(SPAvector(1, 0, 0))).ok());
    EXPECT_NEAR(Volume(box), 6, 1e-9);
    api_del_entity(box);
}

TEST(KernelTransform, RefusesCollapsingTransformsAndParts) {
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 1, 1, box).ok());
    EXPECT_EQ(api_apply_transf(box, scale_transf(0)).error_number(), KERN_TRANSFORM_FAILED);
    EXPECT_EQ(api_apply_transf(Faces(box)[0], scale_transf(2)).error_number(), KERN_WRONG_TYPE);
    // Neither refused call may leave a partial placement behind.
    EXPECT_EQ(box->transform(), nullptr);
    api_del_entity(box);
}

TEST(KernelTransform, BareEdgeMovesWithItsVertices) {
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(2, 2, 2, box).ok());
    EDGE* edge = nullptr;
    ASSERT_TRUE(api_edge(static_cast<EDGE*>(Edges(box)[0]), edge).ok());
    // The bare edge must outlive the box, so it cannot depend on the box's vertices or curve.
    api_del_entity(box);
    SPAposition start = edge->start()->geometry()->coords();
    ASSERT_TRUE(api_apply_transf(edge, translate_transf(SPAvector(0, 0, 7))).ok());
    ExpectPosition(edge->start()->geometry()->coords(), start.x(), start.y(), start.z() + 7);
    ASSERT_NE(edge->geometry(), nullptr);
    EXPECT_EQ(edge->geometry()->equation().type(), straight_type);
    // Evaluating the curve at the start parameter must land on the moved vertex: curve and
    // vertices have to shift together.
    ExpectPosition(edge->geometry()->equation().eval_position(edge->start_param()), start.x(), start.y(),
                   start.z() + 7);
    BODY* wire = nullptr;
    EDGE* edges[] = {edge};
    ASSERT_TRUE(api_make_ewire(1, edges, wire).ok());
    EXPECT_EQ(Edges(wire).size(), 1u);
    EXPECT_EQ(Faces(wire).size(), 0u);
    ENTITY_LIST coedges;
    api_get_coedges(Edges(wire)[0], coedges);
    // A lone edge in a wire is used once, hence one coedge and no face.
    EXPECT_EQ(coedges.count(), 1);
    api_del_entity(wire);
    api_del_entity(edge);
}

} // namespace
