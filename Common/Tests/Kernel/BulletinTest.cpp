// Guarded sections: a failed section undoes every change its kernel calls made, a good one keeps them.
#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Every cube is placed through api_apply_transf, even at x = 0, so the body has a TRANSFORM that a
// test can read back through transform().
BODY* CubeAt(double size, double x) {
    BODY* b = nullptr;
    EXPECT_TRUE(api_make_cuboid(size, size, size, b).ok());
    EXPECT_TRUE(api_apply_transf(b, translate_transf(SPAvector(x, 0, 0))).ok());
    return b;
}

TEST(KernelBulletin, FailedSectionUndoesBooleanPlacementAndDeletion) {
    BODY* blank = CubeAt(2, 0);
    // The cubes share a slab of 1 x 2 x 2, so uniting them gives 8 + 8 - 4 = 12 and subtracting
    // one leaves 8 - 4 = 4.
    BODY* tool = CubeAt(2, 1);
    BODY* other = CubeAt(1, 10);
    NumberBody(blank);
    NumberBody(tool);
    std::vector<ENTITY*> blankFaces = Faces(blank);
    std::vector<ENTITY*> toolFaces = Faces(tool);
    // Held so that the undo can be checked to bring back this very TRANSFORM, not just an equal
    // placement.
    TRANSFORM* placement = blank->transform();
    {
        API_BEGIN
        result = api_unite(tool, blank);
        EXPECT_TRUE(result.ok());
        // Each call overwrites result, so the failing call has to come last: a later success would
        // replace its error before API_END.
        result = api_apply_transf(blank, translate_transf(SPAvector(0, 5, 0)));
        result = api_del_entity(other);
        BODY* made = nullptr;
        result = api_make_cuboid(3, 3, 3, made);
        result = api_make_cuboid(-1, 1, 1, made); // fails: the whole section is undone
        API_END
        EXPECT_EQ(result.error_number(), KERN_BAD_SIZE);
    }
    EXPECT_EQ(Faces(blank), blankFaces);
    EXPECT_EQ(Faces(tool), toolFaces);
    EXPECT_FALSE(tool->is_dead());
    EXPECT_FALSE(other->is_dead());
    for (ENTITY* f : toolFaces)
        EXPECT_FALSE(f->is_dead());
    EXPECT_NEAR(Volume(blank), 8, 1e-9);
    EXPECT_NEAR(Volume(tool), 8, 1e-9);
    EXPECT_EQ(blank->transform(), placement);
    // The pointer alone would not show a shift made inside the same TRANSFORM, so the y of 5 is
    // checked to be gone as well.
    EXPECT_NEAR(blank->transform()->transform().translation().y(), 0, 1e-12);
    for (size_t i = 0; i < blankFaces.size(); ++i)
        EXPECT_EQ(IdOf(blankFaces[i]), static_cast<int>(i) + 1);
    // The bodies still work after being put back.
    ASSERT_TRUE(api_unite(tool, blank).ok());
    EXPECT_NEAR(Volume(blank), 12, 1e-9);
    // The second unite succeeded and consumed tool, which leaves only blank and other to delete.
    api_del_entity(blank);
    api_del_entity(other);
}

TEST(KernelBulletin, GoodSectionKeepsItsChanges) {
    BODY* blank = CubeAt(2, 0);
    BODY* tool = CubeAt(2, 1);
    {
        API_BEGIN
        result = api_subtract(tool, blank);
        API_END
        EXPECT_TRUE(result.ok());
    }
    EXPECT_NEAR(Volume(blank), 4, 1e-9);
    api_del_entity(blank);
}

TEST(KernelBulletin, InnerSectionThatWentWellIsUndoneWithItsOuterOne) {
    BODY* blank = CubeAt(2, 0);
    BODY* tool = CubeAt(2, 1);
    std::vector<ENTITY*> faces = Faces(blank);
    outcome bad(KERN_FAILED);
    // The outer section is opened by hand, so it can be ended with a chosen outcome although no
    // kernel call in it failed.
    api_bb_begin(1);
    {
        API_BEGIN
        result = api_unite(tool, blank);
        API_END
        EXPECT_TRUE(result.ok());
    }
    EXPECT_NEAR(Volume(blank), 12, 1e-9);
    // The unite's own section has already ended well, yet ending the outer one with bad takes the
    // volume from 12 back to 8 and revives tool.
    api_bb_end(bad, 1, 0);
    EXPECT_NEAR(Volume(blank), 8, 1e-9);
    EXPECT_EQ(Faces(blank), faces);
    EXPECT_FALSE(tool->is_dead());
    api_del_entity(blank);
    api_del_entity(tool);
}

TEST(KernelBulletin, BodiesMadeInAFinishedSectionAreKeptByTheNextOne) {
    // Made inside sections that ended (well, and badly inside a good one): to a later section these are
    // bodies from before it, whose changes a failure there must undo.
    outcome good, bad(KERN_FAILED);
    BODY* blank = nullptr;
    BODY* kept = nullptr;
    api_bb_begin(1);
    blank = CubeAt(2, 0);
    api_bb_begin(1);
    // This cube goes with the inner section, so the pointer is only looked at before that section
    // ends and is never deleted here.
    BODY* dropped = CubeAt(1, 5);
    EXPECT_NE(dropped, nullptr);
    api_bb_end(bad, 1, 0);
    api_bb_end(good, 1, 0);
    api_bb_begin(1);
    kept = CubeAt(2, 1);
    api_bb_end(good, 1, 0);
    const std::vector<ENTITY*> faces = Faces(blank);
    // Both blank and kept predate this section, so its failure has to restore them rather than
    // remove them.
    api_bb_begin(1);
    ASSERT_TRUE(api_unite(kept, blank).ok());
    EXPECT_NEAR(Volume(blank), 12, 1e-9);
    api_bb_end(bad, 1, 0);
    EXPECT_NEAR(Volume(blank), 8, 1e-9);
    EXPECT_EQ(Faces(blank), faces);
    EXPECT_FALSE(kept->is_dead());
    EXPECT_NEAR(Volume(kept), 8, 1e-9);
    api_del_entity(blank);
    api_del_entity(kept);
}

} // namespace
