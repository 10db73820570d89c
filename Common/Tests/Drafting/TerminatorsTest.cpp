// Line terminators: names, the outline of every style against its head geometry, and what drawing a
// head puts on the window.
#include "Drafting/Terminators.h"

#include "Drafting/PolylineDrawing.h"
#include "DraftingTestSupport.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/LineAttributes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void ExpectPoints(const std::vector<Vec3>& expected, const Vec3* actual, int count) {
    ASSERT_EQ(count, int(expected.size()));
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-12);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-12);
        EXPECT_NEAR(actual[i].z, expected[i].z, 1e-12);
    }
}

// A head at (5, 5, 0) on a line arriving along +x, L = 0.25 and H = 0.1, in the plane of +z.
const Vec3 kTip{5, 5, 0};
const Vec3 kFrom{1, 5, 0};
const Vec3 kUp{0, 0, 1};
constexpr double kL = 0.25;
constexpr double kH = 0.1;

} // namespace

TEST(Terminators, NamesBothWays) {
    for (int code = 1; code <= kTerminatorStyleCount; ++code) {
        const char16_t* name = TerminatorName(code, nullptr, 0);
        ASSERT_NE(name, nullptr);
        String upper(name);
        upper.SetCase(1);
        EXPECT_EQ(TerminatorFromName(upper.Text()), code);
    }
    EXPECT_EQ(TerminatorFromName(u"frame circle"), kTerminatorFrameCircle);
    EXPECT_EQ(TerminatorFromName(u"Arrowhead"), kTerminatorNone);
    EXPECT_EQ(TerminatorFromName(nullptr), kTerminatorNone);
    EXPECT_EQ(TerminatorName(14, nullptr, 0), nullptr);
    EXPECT_EQ(TerminatorName(0, nullptr, 0), nullptr);
    char16_t buffer[7];
    EXPECT_EQ(String(TerminatorName(kTerminatorFilledTriangle, buffer, 7)), String(u"Filled"));
}

TEST(Terminators, OutlinesFollowTheHeadFrame) {
    struct Case {
        int style;
        std::vector<Vec3> points;
    };
    // Back corners 0.25 behind the tip and 0.05 to either side; the notch 0.2 behind the tip.
    const Vec3 backLow{4.75, 4.95, 0}, backHigh{4.75, 5.05, 0}, notch{4.8, 5, 0};
    const std::vector<Vec3> chevron = {kTip, backLow, notch, backHigh, kTip};
    const std::vector<Vec3> triangle = {kTip, backLow, backHigh, kTip};
    const Case cases[] = {
        {kTerminatorFilledChevron, chevron},
        {kTerminatorFrameChevron, chevron},
        {kTerminatorPlain, chevron},
        {kTerminatorFilledTriangle, triangle},
        {kTerminatorIso, triangle},
        {kTerminatorSlashRight, {{5.125, 5.125, 0}, {4.875, 4.875, 0}, kTip, {5.125, 5, 0}}},
        {kTerminatorSlashLeft, {{4.875, 5.125, 0}, {5.125, 4.875, 0}, kTip, {5.125, 5, 0}}},
        {kTerminatorFilledDatum, {{5, 4.95, 0}, {4.75, 5, 0}, {5, 5.05, 0}, {5, 4.95, 0}}},
        {kTerminatorFrameDatum, {{5, 4.95, 0}, {4.75, 5, 0}, {5, 5.05, 0}, {5, 4.95, 0}}},
        {kTerminatorNone, {}},
        {99, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Vec3 points[kTerminatorOutlineMax];
        int count = kTerminatorOutlineMax;
        TerminatorOutline(kTip, kFrom, kUp, kL, kH, c.style, &count, points);
        ExpectPoints(c.points, points, count);
    }
}

TEST(Terminators, SideFlipsWithTheNormal) {
    Vec3 points[kTerminatorOutlineMax];
    int count = kTerminatorOutlineMax;
    TerminatorOutline(kTip, kFrom, Vec3{0, 0, -1}, kL, kH, kTerminatorSlashRight, &count, points);
    ExpectPoints({{5.125, 4.875, 0}, {4.875, 5.125, 0}, kTip, {5.125, 5, 0}}, points, count);
}

TEST(Terminators, DegenerateHeadCollapsesOntoTheTip) {
    Vec3 points[kTerminatorOutlineMax];
    int count = kTerminatorOutlineMax;
    TerminatorOutline(kTip, kTip, kUp, kL, kH, kTerminatorFilledChevron, &count, points);
    ExpectPoints({kTip, kTip, kTip, kTip, kTip}, points, count);
}

TEST(Terminators, TooLittleRoomGivesNoOutline) {
    Vec3 points[2];
    int count = 2;
    TerminatorOutline(kTip, kFrom, kUp, kL, kH, kTerminatorFilledChevron, &count, points);
    EXPECT_EQ(count, 0);
}

using TerminatorDrawing = TopViewFixture;

TEST_F(TerminatorDrawing, CrossIsUprightInTheView) {
    Vec3 points[kTerminatorOutlineMax];
    int count = kTerminatorOutlineMax;
    // The line's direction plays no part.
    TerminatorOutline(kTip, Vec3{3, 1, 0}, kUp, kL, kH, kTerminatorCross, &count, points);
    ExpectPoints({{5, 4.875, 0}, {5, 5.125, 0}, {4.875, 5, 0}, {5.125, 5, 0}}, points, count);
}

TEST_F(TerminatorDrawing, CircleStartsTowardsTheViewsUpAndCloses) {
    Vec3 points[9];
    int count = 9;
    TerminatorOutline(kTip, kFrom, kUp, kL, kH, kTerminatorFrameCircle, &count, points);
    ASSERT_EQ(count, 9);
    EXPECT_NEAR(points[0].x, 5, 1e-12);
    EXPECT_NEAR(points[0].y, 5.125, 1e-12);
    for (const Vec3& p : points)
        EXPECT_NEAR(PointDistance(p, kTip), 0.125, 1e-12);
    EXPECT_NEAR(points[8].x, points[0].x, 1e-12);
    EXPECT_NEAR(points[8].y, points[0].y, 1e-12);
    // Turning backwards about the view normal, which points away from the eye, the circle runs
    // counter-clockwise as the eye sees it: a quarter on, it lies to the left.
    EXPECT_NEAR(points[2].x, 4.875, 1e-12);
    EXPECT_NEAR(points[2].y, 5, 1e-12);
}

TEST_F(TerminatorDrawing, StrokesOfEachStyle) {
    struct Case {
        int style;
        size_t strokes;
    };
    const Case cases[] = {
        {kTerminatorPlain, 2},      {kTerminatorIso, 3},         {kTerminatorFrameChevron, 4},
        {kTerminatorSlashRight, 2}, {kTerminatorCross, 2},       {kTerminatorFrameDatum, 3},
        {kTerminatorNone, 0},       {kTerminatorFrameCircle, 0}, // a circle is one ellipse
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Clear();
        DrawTerminator(kTip, kFrom, kUp, kL, kH, c.style, 1);
        EXPECT_EQ(Strokes(), c.strokes);
    }
    Clear();
    DrawTerminator(kTip, kFrom, kUp, kL, kH, kTerminatorFrameCircle, 1);
    EXPECT_EQ(Calls("FillEllipse 5").size(), 1u);
}

TEST_F(TerminatorDrawing, FilledChevronIsFilledAndOutlined) {
    DrawTerminator(kTip, kFrom, kUp, kL, kH, kTerminatorFilledChevron, 1);
    ASSERT_EQ(Calls("FillPolygon").size(), 1u);
    // The closed outline with the pen (4 sides), then the 5 points outlined (4 strokes).
    EXPECT_EQ(Strokes(), 8u);
    EXPECT_EQ(state.somethingDrawn, 1);
}

TEST_F(TerminatorDrawing, InvertedFilledCircleStaysVisible) {
    DrawTerminator(kTip, kFrom, kUp, kL, kH, kTerminatorFilledCircle, 2);
    const std::vector<std::string> fills = Calls("FillPolygon");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].compare(0, 16, "FillPolygon 1 2 "), 0); // the inverting kind
}

TEST_F(TerminatorDrawing, LineEndsFollowTheirFlagsAndStyles) {
    LineAttributes attributes;
    attributes.SetEndArrow(kTerminatorIso);
    attributes.SetEndArrowFlag(true);
    Vec3 line[2] = {{1, 5, 0}, {5, 5, 0}};
    DrawPolyline(2, line, &attributes, 2);
    EXPECT_EQ(Strokes(), 1u + 3u);

    // A shown end whose style is {none} draws no head.
    Clear();
    attributes.SetEndArrow(kTerminatorNone);
    Vec3 again[2] = {{1, 5, 0}, {5, 5, 0}};
    DrawPolyline(2, again, &attributes, 2);
    EXPECT_EQ(Strokes(), 1u);
}

TEST_F(TerminatorDrawing, LineEndOutlineForExport) {
    LineAttributes attributes;
    attributes.SetStartArrow(kTerminatorPlain);
    attributes.arrowLength = 0.25f;
    attributes.arrowWidth = 0.1f;
    Vec3 points[kTerminatorOutlineMax] = {kTip, kFrom};
    int count = 2;
    int closed = -1;
    LineEndOutline(&count, points, attributes, &closed, true);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(closed, 0);
    // The view's normal points into the top view, so the first back corner lies on the +y side.
    EXPECT_NEAR(points[1].y, 5.05, 1e-7);
}
