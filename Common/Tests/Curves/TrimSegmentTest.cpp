// Divide and split at a point: equal pieces with their ends marked, the typed count, and a full circle
// split at a pick and at its start.
#include "Curves/TrimSegment.h"

#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/String.h"
#include "Platform/SysSound.h"
#include "Shell/QuickBar.h"
#include "TrimFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using TrimSegment = TrimFixture;

// Divides and splits lines and circles inside an undo group that the test opens and closes itself.
// A successful call erases the picked curve and adds its pieces to the drawing, where Live finds
// them in drawing order. A call that changes nothing records nothing, and EndUndo then returns -1.
// The typed count goes through the global gDivideCount, which outlives a single entry.
TEST_F(TrimSegment, ATenUnitLineDividedIntoFourGivesPiecesOfTwoAndAHalfMarkedAtTheirEnds) {
    CurveEntity* line = Line({0, 0, 0}, {10, 0, 0});
    line->attributes.layer = 7;
    Vec3 marks[kMostDivideMarks];
    int marked = 0;
    BeginUndo(u"divide");
    DivideCurve(line, 4, marks, &marked);
    EndUndo();
    EXPECT_TRUE(line->IsErased());
    const auto lines = Live(kTrimTestLine);
    ASSERT_EQ(lines.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(HasEnds(lines[i], {2.5 * double(i), 0, 0}, {2.5 * double(i + 1), 0, 0}, 1e-9)) << i;
        EXPECT_EQ(lines[i]->attributes.layer, 7) << "a piece keeps the curve's layer";
    }
    // A mark lies at the far end of each piece, at 2.5, 5, 7.5 and 10; the start of the line gets
    // none.
    ASSERT_EQ(marked, 4);
    for (int i = 0; i < 4; ++i)
        ExpectNear(marks[i], {2.5 * (i + 1), 0, 0}, 1e-9);
    undo.Undo(1, 0);
    EXPECT_FALSE(line->IsErased());
    // One live line means the four pieces went away in the same undo step that brought the
    // original back.
    EXPECT_EQ(Live(kTrimTestLine).size(), 1u);
}

TEST_F(TrimSegment, AFullCircleDividesIntoEqualArcs) {
    auto* circle = Add(new CircleEntity(Vec3{0, 0, 0}, 3, Vec3{0, 0, 1}));
    BeginUndo(u"divide");
    // The mark arguments can be left out. A full circle has no ends, so three pieces sweep 360 / 3
    // = 120 degrees each.
    DivideCurve(circle, 3);
    EndUndo();
    const auto arcs = Live(kTrimTestCircle);
    ASSERT_EQ(arcs.size(), 3u);
    for (CurveEntity* arc : arcs)
        EXPECT_NEAR(static_cast<CircleEntity*>(arc)->GetSweepAngle(), 120, 1e-6);
}

TEST_F(TrimSegment, ACurveTooShortOrACountOfOneStaysAsItIs) {
    // A length of 0.00005 is below what gets divided, whatever the count.
    CurveEntity* tiny = Line({0, 0, 0}, {0.00005, 0, 0});
    CurveEntity* line = Line({0, 1, 0}, {4, 1, 0});
    BeginUndo(u"divide");
    DivideCurve(tiny, 4);
    DivideCurve(line, 1);
    EXPECT_EQ(EndUndo(), -1) << "nothing recorded, the group dropped";
    EXPECT_FALSE(tiny->IsErased());
    EXPECT_FALSE(line->IsErased());
}

TEST_F(TrimSegment, ATypedCountIsTruncatedAndOneBelowOneBeeps) {
    struct Case {
        const char16_t* typed;
        int16_t count;
        int beeps;
    };
    // The order matters: a refused entry leaves the count as it was, so the last two cases expect
    // the 7 set by the second. 3.9 becomes 3 by truncation, not 4 by rounding.
    const Case cases[] = {{u"3.9", 3, 0}, {u"7", 7, 0}, {u"0.5", 7, 1}, {u"-2", 7, 1}};
    for (const Case& c : cases) {
        String texts[kPromptFields];
        texts[0] = String(c.typed);
        // The beep counter runs on across cases, so only the difference counts.
        const int before = SYS_BeepCount();
        DivideCountTyped(texts, nullptr, 0, 0);
        EXPECT_EQ(gDivideCount, c.count) << String(c.typed).ToDouble();
        EXPECT_EQ(SYS_BeepCount() - before, c.beeps);
    }
    // The count is a global, so the 7 left by the cases must not carry over into other tests.
    gDivideCount = 4;
}

TEST_F(TrimSegment, AFullCircleSplitAtAPickGivesTwoArcsMeetingThereAndAtItsStart) {
    auto* circle = Add(new CircleEntity(Vec3{0, 0, 0}, 2, Vec3{0, 0, 1}));
    ASSERT_EQ(circle->attributes.subtype, kCircleCentrePoint);
    const Vec3 start = circle->points[1];
    BeginUndo(u"split");
    // The pick is 3 from the centre of a circle of radius 2; the cut falls at the nearest point of
    // the circle, (0, 2, 0).
    SplitCurveAtPoint(circle, Vec3{0, 3, 0});
    EndUndo();
    const auto arcs = Live(kTrimTestCircle);
    ASSERT_EQ(arcs.size(), 2u);
    double sweeps = 0;
    for (CurveEntity* arc : arcs) {
        // Both arcs share the same two ends and HasEnds takes them either way round, so the sum of
        // the sweeps is what shows that they make up the whole circle.
        EXPECT_TRUE(HasEnds(arc, {0, 2, 0}, start, 1e-6));
        sweeps += static_cast<CircleEntity*>(arc)->GetSweepAngle();
    }
    EXPECT_NEAR(sweeps, 360, 1e-6);
}

TEST_F(TrimSegment, ASplitAtTheEndOfAnOpenCurveChangesNothing) {
    CurveEntity* line = Line({0, 0, 0}, {4, 0, 0});
    BeginUndo(u"split");
    // A cut here would leave a piece of no length.
    SplitCurveAtPoint(line, Vec3{4, 0, 0});
    EXPECT_EQ(EndUndo(), -1);
    EXPECT_FALSE(line->IsErased());
    BeginUndo(u"split");
    // The pick is 0.5 off the line and is dropped onto it at (1, 0, 0).
    SplitCurveAtPoint(line, Vec3{1, 0.5, 0});
    EndUndo();
    const auto lines = Live(kTrimTestLine);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(HasEnds(lines[0], {0, 0, 0}, {1, 0, 0}));
    EXPECT_TRUE(HasEnds(lines[1], {1, 0, 0}, {4, 0, 0}));
}

} // namespace
