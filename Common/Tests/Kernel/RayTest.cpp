// Rays through bodies: the faces met ahead of the start, nearest first, in model space.
#include "KernelTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(KernelRay, FacesAlongTheRayNearestFirst) {
    BODY* block = nullptr;
    ASSERT_TRUE(api_make_cuboid(2, 2, 2, block).ok());
    ENTITY_LIST hits;
    double* parameters = nullptr;
    ASSERT_TRUE(api_ray_test_body(SPAposition(0.2, 0.3, -10), SPAunit_vector(0, 0, 1), 0.001, 40, block, hits,
                                  parameters)
                    .ok());
    ASSERT_EQ(hits.count(), 2);
    ASSERT_NE(parameters, nullptr);
    EXPECT_NEAR(parameters[0], 9, 1e-7);
    EXPECT_NEAR(parameters[1], 11, 1e-7);
    EXPECT_TRUE(is_FACE(hits[0]));
    // The first face met is the bottom one: its normal, by its sense, points against the ray.
    auto* bottom = static_cast<FACE*>(hits[0]);
    const surface& shape = bottom->geometry()->equation();
    SPAunit_vector n = shape.eval_normal(shape.param(SPAposition(0.2, 0.3, -1)));
    const double z = bottom->sense() == REVERSED ? -n.z() : n.z();
    EXPECT_NEAR(z, -1, 1e-9);
    acis_discard(parameters, 0, 0);

    // One hit wanted, and a ray that starts inside meets only what lies ahead.
    ENTITY_LIST one;
    ASSERT_TRUE(
        api_ray_test_body(SPAposition(0, 0, 0), SPAunit_vector(0, 0, 1), 0.001, 1, block, one, parameters)
            .ok());
    ASSERT_EQ(one.count(), 1);
    EXPECT_NEAR(parameters[0], 1, 1e-7);
    acis_discard(parameters, 0, 0);

    // A placed body is met where it stands.
    ASSERT_TRUE(api_apply_transf(block, translate_transf(SPAvector(5, 0, 0))).ok());
    ENTITY_LIST moved;
    ASSERT_TRUE(api_ray_test_body(SPAposition(5, 0, -10), SPAunit_vector(0, 0, 1), 0.001, 40, block, moved,
                                  parameters)
                    .ok());
    ASSERT_EQ(moved.count(), 2);
    EXPECT_NEAR(parameters[0], 9, 1e-7);
    acis_discard(parameters, 0, 0);
    ENTITY_LIST missed;
    parameters = nullptr;
    ASSERT_TRUE(api_ray_test_body(SPAposition(0, 0, -10), SPAunit_vector(0, 0, 1), 0.001, 40, block, missed,
                                  parameters)
                    .ok());
    EXPECT_EQ(missed.count(), 0);
    EXPECT_EQ(parameters, nullptr);
    api_del_entity(block);
}

} // namespace
