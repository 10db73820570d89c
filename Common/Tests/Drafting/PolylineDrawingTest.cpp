// Polyline drawing: clipping to the view box, the outputs, line widths, markers, boxes and display lists.
#include "Drafting/PolylineDrawing.h"

#include "DraftingTestSupport.h"
#include "Foundation/Memory.h"
#include "Foundation/Vec3.h"
#include "Model/LineAttributes.h"

#include <gtest/gtest.h>

#include <vector>

using PolylineDrawing = TopViewFixture;

namespace {

// The tests draw through the global view and state set up by the top view fixture and then inspect
// the recorded device calls. The view box runs from 0 to 10 in x and y at 40 pixels per unit, with
// pixel y counted downwards from 399, so (5, 5) becomes (200, 199). Where a writer captures
// polylines instead of the device, the writer below keeps the last polyline in this vector. Clear
// separates the parts of a test that count strokes more than once.
std::vector<Vec3> gWritten;
void RecordWriter(int count, const Vec3* points) {
    // Copies the points, so the test can look at them after the drawing call has returned; an
    // earlier polyline is replaced.
    gWritten.assign(points, points + count);
}

} // namespace

TEST_F(PolylineDrawing, ClipsSegmentsToTheViewBox) {
    struct Case {
        Vec3 a, b;
        bool visible;
        Vec3 clippedA, clippedB;
    };
    // The third case is cut at both ends: with slope 2 the line meets x = 0 at y = 8 and y = 10 at
    // x = 1. The last one passes x = 0 at about y = 14.7, so it misses the box although its x and
    // y ranges both overlap it.
    const Case cases[] = {
        {{1, 1, 0}, {9, 9, 0}, true, {1, 1, 0}, {9, 9, 0}},
        {{5, 5, 0}, {15, 5, 0}, true, {5, 5, 0}, {10, 5, 0}},
        {{-2, 4, 0}, {4, 16, 0}, true, {0, 8, 0}, {1, 10, 0}},
        {{11, 1, 0}, {12, 9, 0}, false, {}, {}},
        {{-5, 9, 0}, {9, 25, 0}, false, {}, {}}, // crosses the corner's outside
    };
    for (const Case& c : cases) {
        // Clipping changes the end points in place, so it works on copies. For an invisible
        // segment they are not compared.
        Vec3 a = c.a, b = c.b;
        ASSERT_EQ(ClipSegmentToView(a, b), c.visible);
        if (!c.visible)
            continue;
        EXPECT_NEAR(a.x, c.clippedA.x, 1e-12);
        EXPECT_NEAR(a.y, c.clippedA.y, 1e-12);
        EXPECT_NEAR(b.x, c.clippedB.x, 1e-12);
        EXPECT_NEAR(b.y, c.clippedB.y, 1e-12);
    }
}

TEST_F(PolylineDrawing, DepthIsClippedOnlyWhenSwitchedOn) {
    const double zMax = view.viewMax.z;
    // Seen from above the segment is a single point inside the box, so depth alone decides whether
    // it is cut.
    Vec3 a{5, 5, 0}, b{5, 5, zMax + 10};
    EXPECT_TRUE(ClipSegmentToView(a, b));
    EXPECT_DOUBLE_EQ(b.z, zMax + 10);
    options.DepthClip = 1;
    EXPECT_TRUE(ClipSegmentToView(a, b));
    EXPECT_DOUBLE_EQ(b.z, zMax);
}

TEST_F(PolylineDrawing, PlainPolylineLeavesAndReentersTheView) {
    // Out through the right side, back in through it: the pen moves to where the line comes back.
    Vec3 points[4] = {{5, 5, 0}, {15, 5, 0}, {15, 7, 0}, {5, 7, 0}};
    DrawPolyline(4, points, nullptr, 2);
    // The line leaves at (10, 5), pixel (400, 199), and returns at (10, 7), pixel (400, 399 - 280
    // = 119). The middle segment lies wholly outside and leaves no call.
    EXPECT_EQ(Calls("MoveTo"), (std::vector<std::string>{"MoveTo 200 199", "MoveTo 400 119"}));
    EXPECT_EQ(Calls("LineTo"), (std::vector<std::string>{"LineTo 400 199", "LineTo 200 119"}));
    EXPECT_EQ(state.somethingDrawn, 1);
}

TEST_F(PolylineDrawing, NothingWithoutAViewOrPoints) {
    Vec3 points[2] = {{1, 1, 0}, {2, 2, 0}};
    DrawPolyline(0, points, nullptr, 2);
    gCurrentView = nullptr;
    DrawPolyline(2, points, nullptr, 2);
    EXPECT_TRUE(SYS_RecordedCalls(dc).empty());
    // Without a view a paper width has no pixel size and gives 0, where the same width gives 4
    // with one.
    EXPECT_EQ(WidthToPixels(-0.05), 0);
}

TEST_F(PolylineDrawing, WritersTakeThePolylinesWhileTheyCapture) {
    gWritten.clear();
    // Writer and flag are both needed for the capture, and both are reset afterwards so that later
    // drawing reaches the device again.
    SetEpsPolylineWriter(RecordWriter);
    state.epsOutput = 1;
    Vec3 points[2] = {{1, 2, 0}, {3, 4, 0}};
    DrawPolyline(2, points, nullptr, 2);
    state.epsOutput = 0;
    SetEpsPolylineWriter(nullptr);
    ASSERT_EQ(gWritten.size(), 2u);
    EXPECT_DOUBLE_EQ(gWritten[1].y, 4); // in view coordinates, which a top view keeps
    EXPECT_EQ(Strokes(), 0u);

    // Emptied first, so the three points below can only come from the second writer.
    gWritten.clear();
    SetPenStreamWriter(RecordWriter);
    state.penStreamCapture = 1;
    Vec3 more[3] = {{1, 2, 0}, {3, 4, 0}, {5, 6, 0}};
    DrawPolyline(3, more, nullptr, 2);
    state.penStreamCapture = 0;
    SetPenStreamWriter(nullptr);
    EXPECT_EQ(gWritten.size(), 3u);
    EXPECT_EQ(Strokes(), 0u);
}

TEST_F(PolylineDrawing, PaperWidthsInPixels) {
    // A negative width is a size on paper, here 80 pixels per unit: 0.05 gives 4. The result is
    // held between 1 and 400, so 10 does not give 800 and 0.001 does not vanish.
    EXPECT_EQ(WidthToPixels(-0.05), 4);
    EXPECT_EQ(WidthToPixels(-10), 400);
    EXPECT_EQ(WidthToPixels(-0.001), 1);
    state.printing = 1;
    state.printScale = 4;
    EXPECT_EQ(WidthToPixels(-0.05), 17);

    LineAttributes attributes;
    attributes.lineWidth = 3;
    // A positive width is already in view units and passes through unchanged.
    EXPECT_DOUBLE_EQ(LineWidthInView(attributes), 3);
    // Printing is switched off again, otherwise the pixel count would be the 17 from above instead
    // of 4.
    state.printing = 0;
    attributes.lineWidth = -0.05f;
    EXPECT_DOUBLE_EQ(LineWidthInView(attributes), -4 / view.xScale);
}

TEST_F(PolylineDrawing, WidePaperLinesAreFilledWhilePrinting) {
    state.printing = 1;
    state.printScale = 1;
    state.drawingMode = 1;
    LineAttributes attributes;
    attributes.lineWidth = -0.1f; // 8 pixels
    Vec3 points[3] = {{1, 1, 0}, {5, 1, 0}, {5, 5, 0}};
    DrawPolyline(3, points, &attributes, 2);
    // Three points make two segments, each filled as its own area instead of being stroked.
    EXPECT_EQ(Calls("FillPolygon").size(), 2u);
    EXPECT_EQ(Strokes(), 0u);
}

TEST_F(PolylineDrawing, DiamondGrowsWithThePrintScale) {
    state.printing = 1;
    state.printScale = 4;
    // The centre x = 5 lies at pixel 200, and at print scale 4 the diamond reaches 9 pixels to
    // either side.
    DrawPointDiamond(Vec3{5, 5, 0}, 1);
    const std::vector<std::string> fills = Calls("FillPolygon");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_NE(fills[0].find("191"), std::string::npos); // 200 - 9
    EXPECT_NE(fills[0].find("209"), std::string::npos);
}

TEST_F(PolylineDrawing, MarkersOnlyInsideTheWindow) {
    DrawPointCross(Vec3{5, 5, 0});
    DrawPointCross(Vec3{50, 5, 0});
    DrawPointSquare(Vec3{5, 5, 0}, 2);
    // Same place as the square before, yet the two calls together leave one marker, so the second
    // argument also decides whether a square is drawn.
    DrawPointSquare(Vec3{5, 5, 0}, 7);
    EXPECT_EQ(Calls("InvertCross").size(), 1u);
    EXPECT_EQ(Calls("DrawPointMarker").size(), 1u);
}

TEST_F(PolylineDrawing, HexahedronSeenAlongAnEdgeDrawsCoincidingEdgesOnce) {
    // Seen from above, the four upper corners fall on the four lower ones, so 4 of the 12 edges
    // repeat others and 8 remain.
    const Vec3 corners[8] = {{1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0},
                             {1, 1, 1}, {2, 1, 1}, {2, 2, 1}, {1, 2, 1}};
    DrawHexahedron(corners);
    EXPECT_EQ(Strokes(), 8u); // the top square lies on the bottom one
    Clear();
    // DrawBox does not look for coinciding edges and strokes all 12.
    DrawBox(Vec3{1, 1, 0}, Vec3{2, 2, 1});
    EXPECT_EQ(Strokes(), 12u);
}

TEST_F(PolylineDrawing, ShortDashedSegmentIsSolid) {
    DrawDashedSegment(Vec3{1, 1, 0}, Vec3{1.05, 1, 0}); // 2 pixels
    EXPECT_EQ(Strokes(), 1u);
    Clear();
    DrawDashedSegment(Vec3{1, 1, 0}, Vec3{1.76, 1, 0}); // 30 pixels: 10 pieces, every other drawn
    EXPECT_EQ(Strokes(), 5u);
}

TEST_F(PolylineDrawing, DisplayListLongerThanTheScratchBuffer) {
    DisplayList list;
    std::vector<Vec3> line;
    // 5000 points from x = 1 to x = 9 stay inside the view, so none of the 4999 segments is lost
    // to clipping.
    for (int i = 0; i < 5000; ++i)
        line.push_back(Vec3{1 + 8.0 * i / 4999, 5, 0});
    ASSERT_EQ(AppendDisplayPolyline(&list, line.data(), int(line.size())), &list);
    const Vec3 triangle[3] = {{1, 1, 0}, {2, 1, 0}, {1, 2, 0}};
    ASSERT_EQ(AppendDisplayPolyline(&list, triangle, 3), &list);
    // The first cell counts the polylines appended so far.
    EXPECT_EQ(list.cells[0], 2.0f);

    DrawDisplayList(5, &list);
    // The triangle's three points are drawn as an open line, which adds 2 strokes and not 3.
    EXPECT_EQ(Strokes(), 4999u + 2u);
    Clear();
    DrawDisplayList(4, &list);
    EXPECT_EQ(Strokes(), 0u);

    // A damaged point count cannot walk past the list's cells.
    list.cells[3] = 1e9f;
    Clear();
    DrawDisplayList(5, &list);
    EXPECT_GT(Strokes(), 0u);
    EXPECT_NE(AppendDisplayPolyline(&list, triangle, 3), nullptr);
    // The append calls allocate the cells, and here the test frees them.
    MemFree(list.cells);

    EXPECT_EQ(AppendDisplayPolyline(nullptr, triangle, 3), nullptr);
}

// The first number of a pattern says how many entries follow: a positive one is a dash, a negative
// one a gap and 0 a dot. The second case has a path of length 4 and a dash of 3, which bends at
// the corner and therefore takes two strokes. Patterns with no entries or with a tiny total length
// draw nothing, since walking them would take a huge number of steps: 8 units at 0.00002 per round
// is 400000 rounds.
TEST_F(PolylineDrawing, DashWalk) {
    struct Case {
        std::vector<double> pattern;
        std::vector<Vec3> points;
        size_t strokes;
    };
    const Case cases[] = {
        {{2, 1, -1}, {{1, 5, 0}, {9, 5, 0}}, 4},             // 8 long: four dashes
        {{2, 3, -1}, {{1, 1, 0}, {3, 1, 0}, {3, 3, 0}}, 2},  // one dash round the corner
        {{3, 1, -0.5, 0}, {{1, 5, 0}, {4, 5, 0}}, 4},        // dash, gap, dot, dash, gap, dot
        {{2, 0, -0.0000001}, {{1, 5, 0}, {9, 5, 0}}, 0},     // no length to walk
        {{2, 0.00001, -0.00001}, {{1, 5, 0}, {9, 5, 0}}, 0}, // far too fine
        {{0}, {{1, 5, 0}, {9, 5, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern.size());
        Clear();
        DrawDashPattern(c.pattern.data(), c.points.data(), int(c.points.size()), 0);
        EXPECT_EQ(Strokes(), c.strokes);
    }
    // Wide dashes are filled.
    Clear();
    const double pattern[] = {2, 1, -1};
    const Vec3 line[2] = {{1, 5, 0}, {9, 5, 0}};
    // The same four dashes as in the first case, but with a width each one becomes a filled area.
    DrawDashPattern(pattern, line, 2, -0.2);
    EXPECT_EQ(Calls("FillPolygon").size(), 4u);
}
