// Offset copies: a corner of two lines offset as one chain with its corner closed, the side point's side
// taken, and one curve offset through a point.
#include "Curves/OffsetCurves.h"

#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "TrimFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class OffsetCurvesTest : public TrimFixture {
protected:
    void SetUp() override {
        TrimFixture::SetUp();
        savedDistance = gOffsetDistance;
        gOffsetGapMode = 2;
    }
    void TearDown() override {
        gOffsetDistance = savedDistance;
        gOffsetCurves.RemoveAll();
        TrimFixture::TearDown();
    }
    // Every curve made by the offset: the live ones after the sources.
    std::vector<CurveEntity*> Copies(size_t sources) const {
        std::vector<CurveEntity*> all;
        for (EntityListNode* node = fixture.list.head; node; node = node->next)
            if (!node->entity->IsErased() && node->entity->GetFamily() == 1)
                all.push_back(static_cast<CurveEntity*>(node->entity));
        return std::vector<CurveEntity*>(all.begin() + long(std::min(sources, all.size())), all.end());
    }
    // The largest distance of the curve's points from the line y = c (x = c with vertical).
    static double Off(CurveEntity* curve, double c, bool vertical) {
        double most = 0;
        for (int i = 0; i <= 10; ++i) {
            const Vec3 p = At(curve, i / 10.0);
            most = std::max(most, std::fabs((vertical ? p.x : p.y) - c));
        }
        return most;
    }
    double savedDistance = 1;
};

TEST_F(OffsetCurvesTest, TwoLinesAtACornerOffsetInwardsAsOneChainWithAClosedCorner) {
    DynArray corner;
    corner.Append(Line({0, 0, 0}, {10, 0, 0}));
    corner.Append(Line({10, 0, 0}, {10, 10, 0}));
    gOffsetDistance = 1;
    OffsetInOneGroup(&corner, Vec3{5, 5, 0}, true);
    const auto copies = Copies(2);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(undo.CountGroups(), 1);
    // One copy along y = 1 and one along x = 9, meeting at (9, 1).
    CurveEntity* along = Off(copies[0], 1, false) < 1e-6 ? copies[0] : copies[1];
    CurveEntity* up = along == copies[0] ? copies[1] : copies[0];
    EXPECT_LT(Off(along, 1, false), 1e-6);
    EXPECT_LT(Off(up, 9, true), 1e-6);
    EXPECT_TRUE(HasEnds(along, {0, 1, 0}, {9, 1, 0}, 1e-6));
    EXPECT_TRUE(HasEnds(up, {9, 1, 0}, {9, 10, 0}, 1e-6));
    // The sources stay as they were, in their own direction.
    ExpectNear(At(static_cast<CurveEntity*>(corner.At(1)), 0), {10, 0, 0});
}

TEST_F(OffsetCurvesTest, ASidePointOnTheFarSideFlipsTheChainOffset) {
    DynArray corner;
    corner.Append(Line({0, 0, 0}, {10, 0, 0}));
    corner.Append(Line({10, 0, 0}, {10, 10, 0}));
    gOffsetDistance = 1;
    OffsetInOneGroup(&corner, Vec3{5, -3, 0}, true);
    const auto copies = Copies(2);
    ASSERT_GE(copies.size(), 2u);
    // Every copy lies outside the corner: below y = 0 or right of x = 10.
    for (CurveEntity* copy : copies)
        for (int i = 0; i <= 10; ++i) {
            const Vec3 p = At(copy, i / 10.0);
            EXPECT_TRUE(p.y < -0.5 || p.x > 10.5) << p.x << ", " << p.y;
        }
}

TEST_F(OffsetCurvesTest, OneCurveOffsetThroughAPointPassesThroughItAndGivesItsDistance) {
    DynArray one;
    one.Append(Line({0, 0, 0}, {10, 0, 0}));
    gOffsetDistance = 1;
    OffsetInOneGroup(&one, Vec3{5, 3, 0}, false);
    const auto copies = Copies(1);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_LT(Off(copies[0], 3, false), 1e-6);
    EXPECT_NEAR(gOffsetDistance, 3, 1e-9);
}

} // namespace
