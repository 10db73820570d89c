// The region trim: four lines crossing like a hash sign, clicked in the middle square, become its four
// sides (with Ctrl, the sides are added and the lines stay); a click outside any closed area changes
// nothing.
#include "Curves/RegionTrim.h"

#include "Foundation/DynArray.h"
#include "TrimFixture.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

namespace {

class RegionTrimTest : public TrimFixture {
protected:
    void HashSign() {
        Line({-5, -2, 0}, {5, -2, 0});
        Line({-5, 2, 0}, {5, 2, 0});
        Line({-2, -5, 0}, {-2, 5, 0});
        Line({2, -5, 0}, {2, 5, 0});
    }
    // One region click, as the command makes it.
    void Click(const Vec3& at, int16_t mode) {
        DynArray candidates, outline;
        ASSERT_EQ(CollectRegionCandidates(&candidates), 1);
        BeginUndo(u"region");
        FindRegion(at, &candidates, &outline);
        if (mode == 2)
            CopyRegionOutline(&outline);
        else
            TrimToRegion(&candidates, &outline);
        EndUndo();
    }
    // Whether one of the lines runs between the two points.
    bool HasSide(const std::vector<CurveEntity*>& lines, const Vec3& a, const Vec3& b) const {
        for (CurveEntity* line : lines)
            if (HasEnds(line, a, b, 1e-6))
                return true;
        return false;
    }
    void ExpectSquare(const std::vector<CurveEntity*>& lines) const {
        EXPECT_TRUE(HasSide(lines, {-2, -2, 0}, {2, -2, 0}));
        EXPECT_TRUE(HasSide(lines, {2, -2, 0}, {2, 2, 0}));
        EXPECT_TRUE(HasSide(lines, {2, 2, 0}, {-2, 2, 0}));
        EXPECT_TRUE(HasSide(lines, {-2, 2, 0}, {-2, -2, 0}));
    }
};

TEST_F(RegionTrimTest, AHashSignClickedInTheMiddleBecomesTheSquaresFourSides) {
    HashSign();
    Click({0, 0, 0}, 1);
    const auto lines = Live(kTrimTestLine);
    ASSERT_EQ(lines.size(), 4u);
    ExpectSquare(lines);
    for (CurveEntity* side : lines)
        EXPECT_EQ(side->attributes.selected, 1);
    EXPECT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    EXPECT_EQ(Live(kTrimTestLine).size(), 4u);
    EXPECT_TRUE(HasSide(Live(kTrimTestLine), {-5, -2, 0}, {5, -2, 0}));
}

TEST_F(RegionTrimTest, WithCtrlTheSidesAreAddedAndTheLinesStay) {
    HashSign();
    Click({0, 0, 0}, 2);
    const auto lines = Live(kTrimTestLine);
    ASSERT_EQ(lines.size(), 8u);
    ExpectSquare(std::vector<CurveEntity*>(lines.begin() + 4, lines.end()));
    EXPECT_TRUE(HasSide(lines, {-5, 2, 0}, {5, 2, 0}));
}

TEST_F(RegionTrimTest, AClickOutsideAnyClosedAreaChangesNothing) {
    // Beside the square of a hash sign, and inside three lines that close nothing.
    HashSign();
    Click({4, 4, 0}, 1);
    EXPECT_EQ(Live(kTrimTestLine).size(), 4u);
    EXPECT_TRUE(HasSide(Live(kTrimTestLine), {-5, 2, 0}, {5, 2, 0}));
    EXPECT_EQ(undo.CountGroups(), 0) << "the empty group is dropped";
    undo.ClearAll();
    fixture.list.Clear(true);
    Line({-5, -2, 0}, {5, -2, 0});
    Line({-5, 2, 0}, {5, 2, 0});
    Line({-2, -5, 0}, {-2, 5, 0});
    Click({0, 0, 0}, 1);
    EXPECT_EQ(Live(kTrimTestLine).size(), 3u);
    EXPECT_EQ(undo.CountGroups(), 0);
}

TEST_F(RegionTrimTest, SelectedCurvesAreTheOnlyCandidates) {
    HashSign();
    CurveEntity* outside = Line({-9, 9, 0}, {9, 9, 0});
    selection.SelectEntity(outside, false, 1, false);
    DynArray candidates;
    ASSERT_EQ(CollectRegionCandidates(&candidates), 1);
    ASSERT_EQ(candidates.GetCount(), 1);
    EXPECT_EQ(candidates.At(0), outside);
}

} // namespace
