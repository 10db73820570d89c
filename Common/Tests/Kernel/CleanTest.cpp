// Cleaning a body merges the faces and edges that only split a surface or a curve.
#include "KernelTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(KernelClean, MergesFacesThatSplitOnePlane) {
    BODY* left = nullptr;
    BODY* right = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 1, 1, left).ok());
    ASSERT_TRUE(api_make_cuboid(1, 1, 1, right).ok());
    ASSERT_TRUE(api_apply_transf(right, translate_transf(SPAvector(1, 0, 0))).ok());
    ASSERT_TRUE(api_unite(right, left).ok());
    NumberBody(left);
    ASSERT_EQ(Faces(left).size(), 10u);
    ASSERT_TRUE(api_clean_body(left).ok());
    EXPECT_EQ(Faces(left).size(), 6u);
    EXPECT_EQ(Edges(left).size(), 12u);
    EXPECT_NEAR(Volume(left), 2, 1e-9);
    // Every face kept an id of the faces it was made from.
    for (ENTITY* face : Faces(left))
        EXPECT_GT(IdOf(face), 0);
    EXPECT_FALSE(api_clean_body(nullptr).ok());
    api_del_entity(left);
}

} // namespace
