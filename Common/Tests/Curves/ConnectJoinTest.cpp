// Connect and join: collinear lines and polylines joined by their nearest ends, the gaps of a selection
// closed once each with one beep, an arc's end moved onto a line's, and the shared tolerance field.
#include "Curves/ConnectJoin.h"

#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/String.h"
#include "Platform/SysSound.h"
#include "Shell/QuickBar.h"
#include "TrimFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using ConnectJoin = TrimFixture;

TEST_F(ConnectJoin, CollinearTouchingLinesJoinFromTheFreeStartToTheFreeEnd) {
    struct Case {
        Vec3 a0, a1, b0, b1;
    };
    // Every way round: A's end on B's start, A's end on B's end, both starts, A's start on B's end.
    const Case cases[] = {
        {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {5, 0, 0}},
        {{0, 0, 0}, {2, 0, 0}, {5, 0, 0}, {2, 0, 0}},
        {{2, 0, 0}, {0, 0, 0}, {2, 0, 0}, {5, 0, 0}},
        {{2, 0, 0}, {0, 0, 0}, {5, 0, 0}, {2, 0, 0}},
    };
    for (const Case& c : cases) {
        CurveEntity* a = Line(c.a0, c.a1);
        CurveEntity* b = Line(c.b0, c.b1);
        JoinSelectedPair(a, b, 0.001);
        EXPECT_TRUE(a->IsErased());
        EXPECT_TRUE(b->IsErased());
        // The inputs stay in the list with an erased mark, so the live lines are counted to find
        // the joined one. In the four cases the shared point is (2, 0, 0), and it must vanish,
        // leaving two points.
        const auto lines = Live(kTrimTestLine);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->pointCount, 2);
        EXPECT_TRUE(HasEnds(lines[0], {0, 0, 0}, {5, 0, 0}));
        // Erasing two lines and adding one must count as a single step for the user.
        EXPECT_EQ(undo.CountGroups(), 1);
        // The undo steps refer to entities of this case, so they are dropped before the list is
        // emptied. The next case can then again expect exactly one group and one live line.
        undo.ClearAll();
        fixture.list.Clear(true);
    }
}

TEST_F(ConnectJoin, PolylinesMeetingStartToStartJoinWithTheFirstReversed) {
    const Vec3 first[3] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    const Vec3 second[3] = {{0, 0, 0}, {-1, 1, 0}, {-2, 0, 0}};
    auto* a = Add(new LineEntity(first, 3));
    auto* b = Add(new LineEntity(second, 3));
    JoinSelectedPair(a, b, 0.001);
    const auto lines = Live(kTrimTestLine);
    ASSERT_EQ(lines.size(), 1u);
    // The first polyline is turned round so that its start, the shared vertex, comes last; the
    // second follows as it is. Three and three points with one in common make five.
    const Vec3 expected[5] = {{2, 0, 0}, {1, 1, 0}, {0, 0, 0}, {-1, 1, 0}, {-2, 0, 0}};
    ASSERT_EQ(lines[0]->pointCount, 5) << "the shared vertex once";
    for (int i = 0; i < 5; ++i)
        ExpectNear(lines[0]->points[i], expected[i]);
}

TEST_F(ConnectJoin, LinesThatAreNotCollinearJoinAsAPolyline) {
    // These lines never enter the drawing, so the test owns them, and it takes over the joined
    // curve as well.
    auto a = std::make_unique<LineEntity>(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    auto b = std::make_unique<LineEntity>(Vec3{1, 1, 0}, Vec3{1, 0, 0});
    CurveEntity* joined = nullptr;
    // One line runs along x and the other along y, so the collinear join declines with 0. JoinPair
    // then keeps the corner as a vertex: (0, 0, 0), (1, 0, 0), (1, 1, 0), with the second line
    // reversed.
    EXPECT_EQ(JoinCollinearLines(a.get(), b.get(), &joined), 0);
    ASSERT_EQ(JoinPair(a.get(), b.get(), 0.001, &joined), 1);
    std::unique_ptr<CurveEntity> owned(joined);
    ASSERT_EQ(joined->pointCount, 3);
    ExpectNear(joined->points[1], {1, 0, 0});
}

TEST_F(ConnectJoin, AnOpenTriangleWithSmallGapsClosesEveryGapWithOneBeep) {
    // The three gaps measure 0.0005, 0.0004 and 0.0003, all below the tolerance of 0.001 passed to
    // ConnectMany. The ring's centre lies 0.0002 from the end of the first line, so it would be
    // caught too if a centre counted as an end.
    CurveEntity* l1 = Line({0, 0, 0}, {10, 0, 0}, true);
    CurveEntity* l2 = Line({10.0005, 0, 0}, {5, 8, 0}, true);
    CurveEntity* l3 = Line({5, 8.0004, 0}, {0.0003, 0, 0}, true);
    // A closed curve among them is neither moved nor a target.
    auto* ring = Add(new CircleEntity(Vec3{10.0002, 0, 0}, 2, Vec3{0, 0, 1}), true);
    for (DrawingEntity* e : {static_cast<DrawingEntity*>(l1), static_cast<DrawingEntity*>(l2),
                             static_cast<DrawingEntity*>(l3), static_cast<DrawingEntity*>(ring)})
        selection.SelectEntity(e, false, 1, false);
    // The counter runs on through the whole program, so the test compares the difference and not
    // the total.
    const int beeps = SYS_BeepCount();
    ClearEditMarks();
    ConnectMany(SelectRequest(), 0.001);
    EXPECT_EQ(SYS_BeepCount() - beeps, 1);
    EXPECT_EQ(undo.CountGroups(), 1);
    // The ends are compared with each other and not with fixed positions, since it does not matter
    // which side of a gap was moved.
    ExpectNear(At(l1, 1), At(l2, 0), 1e-12);
    ExpectNear(At(l2, 1), At(l3, 0), 1e-12);
    ExpectNear(At(l3, 1), At(l1, 0), 1e-12);
    EXPECT_NEAR(ring->GetRadius(), 2, 1e-12);
    // Connecting edits the lines in place, where joining replaces them with a new curve.
    EXPECT_FALSE(l1->IsErased());
    undo.Undo(1, 0);
    ExpectNear(At(l2, 0), {10.0005, 0, 0}, 1e-12);
    ExpectNear(At(l3, 1), {0.0003, 0, 0}, 1e-12);
}

TEST_F(ConnectJoin, ConnectMovesTheSecondCurvesPickedEndOntoTheFirstCurvesPickedEnd) {
    CurveEntity* line = Line({0, 0, 0}, {4, 0, 0});
    // The arc's centre is (6, 3, 0) and its radius 2, so it starts at (4, 3, 0) and ends at (6, 1,
    // 0). Parameter 0.05 picks it near the start, and that end must move to (4, 0, 0) while the
    // line stays.
    auto* arc = Add(new CircleEntity(Vec3{6, 3, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 2, 180, 270));
    ConnectPair(line, Vec3{3.8, 0, 0}, arc, At(arc, 0.05), 1);
    ExpectNear(At(arc, 0), {4, 0, 0}, 1e-9);
    ExpectNear(At(line, 1), {4, 0, 0}, 1e-12);
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(ConnectJoin, TheToleranceFieldTakesZeroAndMoreAndBeepsAtLess) {
    // The tolerance is a program-wide value, so it is restored at the end for the tests that
    // follow.
    const double kept = gJoinTolerance;
    String texts[kPromptFields];
    texts[0] = String(u"0.02");
    JoinToleranceTyped(texts, nullptr, 0, 0);
    EXPECT_DOUBLE_EQ(gJoinTolerance, 0.02);
    texts[0] = String(u"-1");
    const int beeps = SYS_BeepCount();
    // A refused entry leaves the last good value, 0.02, in force.
    JoinToleranceTyped(texts, nullptr, 0, 0);
    EXPECT_DOUBLE_EQ(gJoinTolerance, 0.02);
    EXPECT_EQ(SYS_BeepCount() - beeps, 1);
    gJoinTolerance = kept;
}

} // namespace
