// Polygons from curves: the closed chain of lines in any order and direction, refused gaps, the samples per
// curve by resolution, a polygon that follows its moved curves, freezing, groups, and the curves that
// trace a polygon.
#include "Drafting/PolygonCurves.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Drafting/PolygonEntity.h"
#include "EntityFileSupport.h"
#include "Foundation/DynArray.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"
#include "Model/GroupEntity.h"
#include "Model/Regeneration.h"
#include "Solids/CurveChainClosed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Each test puts plain curves into the fixture's drawing, passes them as a raw pointer list to
// BuildPolygonFromCurves and checks the outline, the links and the refusals. A successful build
// returns a polygon that the test adds to the drawing itself, while a refused one returns null.
// From then on the polygon gets its shape through its links: the curves are edited, the drawing is
// regenerated, and the outline follows until DetachLinks cuts it loose. The same square of four
// lines serves most tests, and its list order is deliberately not its chain order.
class PolygonCurvesTest : public EntityFileFixture {
protected:
    // A line of the drawing.
    LineEntity* Line(Vec3 a, Vec3 b) {
        // The line is handed to the drawing, so tests keep the bare pointer and do not delete it.
        auto* line = new LineEntity(a, b);
        drawing.AddEntity(line);
        return line;
    }
    // The four sides of the square (0, 0) - (2, 2), in the order and direction given by the flags.
    std::vector<LineEntity*> Square(double gap = 0) {
        // The list holds top, bottom, left, right, and the sides run head to tail in the order 1,
        // 3, 0, 2. A gap above 0 lifts the lower end of the left side off (0, 0), so that corner
        // no longer meets.
        return {Line({2, 2, 0}, {0, 2, 0}), Line({0, 0, 0}, {2, 0, 0}), Line({0, 2, 0}, {0, gap, 0}),
                Line({2, 0, 0}, {2, 2, 0})};
    }
    // The list stores bare pointers in the order given; that order decides which curve the chain
    // starts from.
    static DynArray ListOf(const std::vector<LineEntity*>& lines) {
        DynArray list;
        for (LineEntity* line : lines)
            list.Append(line);
        return list;
    }
};

// Compares x and y only, since the curves here lie in the plane z = 0.
bool Near(const Vec3& a, double x, double y) {
    return std::fabs(a.x - x) < 1e-9 && std::fabs(a.y - y) < 1e-9;
}

} // namespace

TEST_F(PolygonCurvesTest, FourLinesInAnyOrderMakeOneClosedChain) {
    const DynArray lines = ListOf(Square());
    PolygonEntity* polygon = BuildPolygonFromCurves(lines);
    ASSERT_NE(polygon, nullptr);
    drawing.AddEntity(polygon);
    EXPECT_EQ(polygon->attributes.subtype, kPolygonFromCurves);
    // Four corners plus the repeated first one make 5.
    ASSERT_EQ(polygon->pointCount, 5);
    // It starts with the first curve's points; each corner once, the first again at the end.
    EXPECT_TRUE(Near(polygon->points[0], 2, 2) || Near(polygon->points[0], 0, 2));
    EXPECT_TRUE(Near(polygon->points[4], polygon->points[0].x, polygon->points[0].y));
    const Vec3 corners[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    // The search stops before the fifth point; with it the starting corner would be counted twice.
    for (const Vec3& corner : corners)
        EXPECT_EQ(std::count_if(polygon->points, polygon->points + 4,
                                [&](const Vec3& p) { return Near(p, corner.x, corner.y); }),
                  1);
    // Each curve is linked in chain order, the curve making the link.
    DrawingEntity* first = nullptr;
    // Link number 1 must lead to the first listed curve, the top side: sorting the others into a
    // chain leaves the start where the caller put it.
    ASSERT_TRUE(FindLinkedFrom(polygon->links, kLinkPolygonCurve, 1, &first));
    EXPECT_EQ(first, lines.At(0));
    EXPECT_EQ(polygon->floatPointCount, 5);
}

// The left side ends at (0, 0.002) while the bottom starts at (0, 0), and that distance is already
// too wide to count as joined. A refusal has to leave no trace: the number of polygons is
// unchanged and no line has gained a link from the attempt.
TEST_F(PolygonCurvesTest, AGapIsRefusedAndNothingIsMade) {
    const DynArray lines = ListOf(Square(0.002));
    const int before = int(OfKind(kPolygonEntityKind).size());
    EXPECT_EQ(BuildPolygonFromCurves(lines), nullptr);
    EXPECT_EQ(int(OfKind(kPolygonEntityKind).size()), before);
    for (int i = 0; i < lines.GetCount(); ++i)
        EXPECT_EQ(static_cast<DrawingEntity*>(lines.At(i))->links, nullptr);
    // An empty list is refused like an open chain.
    DynArray none;
    EXPECT_EQ(BuildPolygonFromCurves(none), nullptr);
    // A closed first curve does not hide the curves that join nothing.
    auto* circle = new CircleEntity(Vec3{5, 5, 0}, 1, Vec3{0, 0, 1});
    drawing.AddEntity(circle);
    DynArray mixed;
    mixed.Append(circle);
    mixed.Append(lines.At(0));
    EXPECT_EQ(BuildPolygonFromCurves(mixed), nullptr);
}

// Unlike BuildPolygonFromCurves, IsCurveChainClosed does not sort its list; it judges the curves
// in the order given.
TEST_F(PolygonCurvesTest, TheChainTestOfOrderedCurves) {
    const std::vector<LineEntity*> square = Square();
    DynArray ordered;
    // Bottom, right, top, left: each side ends where the next begins, and the last ends at (0, 0)
    // where the first began.
    for (int i : {1, 3, 0, 2})
        ordered.Append(square[size_t(i)]);
    EXPECT_EQ(IsCurveChainClosed(&ordered), 1);
    DynArray shuffled;
    // Bottom ends at (2, 0), but the top side has its ends at (2, 2) and (0, 2), so the run breaks
    // at the first step.
    for (int i : {1, 0, 3, 2})
        shuffled.Append(square[size_t(i)]);
    EXPECT_EQ(IsCurveChainClosed(&shuffled), 0) << "the order given must run end to end";
    DynArray open;
    open.Append(square[0]);
    EXPECT_EQ(IsCurveChainClosed(&open), 0);
    DynArray empty;
    EXPECT_EQ(IsCurveChainClosed(&empty), 0);
}

TEST_F(PolygonCurvesTest, ResolutionSetsTheSamplesPerCurve) {
    auto* circle = new CircleEntity(Vec3{0, 0, 0}, 1, Vec3{0, 0, 1});
    drawing.AddEntity(circle);
    DynArray one;
    one.Append(circle);
    PolygonEntity* polygon = BuildPolygonFromCurves(one);
    ASSERT_NE(polygon, nullptr);
    drawing.AddEntity(polygon);
    // The level is read on regeneration, so setting it changes nothing until Regenerate is called.
    // Level 2 gives 30 samples for the circle and level 4 gives 80.
    polygon->attributes.resolutionLevel = 2;
    ASSERT_EQ(polygon->Regenerate(), 1);
    // A closed curve is not closed again.
    EXPECT_EQ(polygon->pointCount, 30);
    polygon->attributes.resolutionLevel = 4;
    polygon->Regenerate();
    EXPECT_EQ(polygon->pointCount, 80);
    for (int32_t i = 0; i < polygon->pointCount; ++i)
        EXPECT_NEAR(std::hypot(polygon->points[i].x, polygon->points[i].y), 1, 1e-6);

    // Polylines keep their own points whatever the resolution.
    const DynArray lines = ListOf(Square());
    PolygonEntity* square = BuildPolygonFromCurves(lines);
    drawing.AddEntity(square);
    square->attributes.resolutionLevel = 4;
    square->Regenerate();
    EXPECT_EQ(square->pointCount, 5);
}

// The polygon stores no shape of its own while linked; it is rebuilt from the curves when the
// drawing regenerates.
TEST_F(PolygonCurvesTest, MovingALineReshapesThePolygonAndFreezingKeepsTheShape) {
    const std::vector<LineEntity*> square = Square();
    PolygonEntity* polygon = BuildPolygonFromCurves(ListOf(square));
    ASSERT_NE(polygon, nullptr);
    drawing.AddEntity(polygon);
    // The right side moves one to the right, and so do the ends of top and bottom that meet it.
    Transform move;
    move.Translate(move, 1, 0, 0);
    // Moving the right side alone would leave gaps of one unit at both of its corners, so the
    // top's start and the bottom's end are set to x = 3 before the drawing is regenerated.
    square[3]->Transform(2, move, nullptr);
    square[0]->points[0].x = 3;
    square[0]->Regenerate();
    square[1]->points[1].x = 3;
    square[1]->Regenerate();
    RegenerateDrawing(0);
    double right = -1e9;
    for (int32_t i = 0; i < polygon->pointCount; ++i)
        right = std::max(right, polygon->points[i].x);
    EXPECT_DOUBLE_EQ(right, 3);

    // A copy of the points, because the polygon's own float buffer is rebuilt by the Regenerate
    // below.
    std::vector<Vec3f> outline(polygon->floatPoints, polygon->floatPoints + polygon->floatPointCount);
    ASSERT_EQ(polygon->DetachLinks(false, false), 1);
    EXPECT_EQ(polygon->attributes.subtype, kPolygonArbitrary);
    EXPECT_EQ(polygon->links, nullptr);
    // With the links gone, the outline has to come from the polygon's own points and still match.
    polygon->Regenerate();
    ASSERT_EQ(polygon->floatPointCount, int32_t(outline.size()));
    for (size_t i = 0; i < outline.size(); ++i) {
        EXPECT_FLOAT_EQ(polygon->floatPoints[i].x, outline[i].x);
        EXPECT_FLOAT_EQ(polygon->floatPoints[i].y, outline[i].y);
    }
    // It no longer follows the lines.
    square[3]->Transform(2, move, nullptr);
    RegenerateDrawing(0);
    EXPECT_FLOAT_EQ(polygon->floatPoints[0].x, outline[0].x);
}

TEST_F(PolygonCurvesTest, GroupsAreTakenApartAndSegmentPairsJoin) {
    const std::vector<LineEntity*> square = Square();
    auto* group = new GroupEntity;
    drawing.AddEntity(group);
    // The list receives just the group, so the four sides can be found only by going through its
    // members.
    for (LineEntity* line : square)
        AddGroupMember(group, line);
    DynArray grouped;
    grouped.Append(group);
    PolygonEntity* polygon = BuildPolygonFromCurves(grouped);
    ASSERT_NE(polygon, nullptr);
    drawing.AddEntity(polygon);
    EXPECT_EQ(polygon->pointCount, 5);

    // A segment-pair polyline gives its pairs as one sequence.
    const Vec3 pairs[6] = {{1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}};
    LineEntity pairLine(pairs, 6);
    pairLine.attributes.subtype = kLineSegmentPairs;
    std::vector<Vec3> points;
    ASSERT_EQ(GetCurveChainPoints(&pairLine, points, 30), 1);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_TRUE(Near(points.front(), points.back().x, points.back().y));
    // The two pairs share no end, so no single sequence exists and the call reports 0.
    const Vec3 loose[4] = {{0, 0, 0}, {1, 0, 0}, {5, 5, 0}, {6, 5, 0}};
    LineEntity broken(loose, 4);
    broken.attributes.subtype = kLineSegmentPairs;
    EXPECT_EQ(GetCurveChainPoints(&broken, points, 30), 0);
}

TEST_F(PolygonCurvesTest, ExplodingTracesThePolygon) {
    const std::vector<LineEntity*> square = Square();
    PolygonEntity* polygon = BuildPolygonFromCurves(ListOf(square));
    drawing.AddEntity(polygon);
    DynArray copies;
    ASSERT_EQ(polygon->ExplodeToCurves(copies), 1);
    ASSERT_EQ(copies.GetCount(), 4);
    for (int i = 0; i < copies.GetCount(); ++i) {
        auto* copy = static_cast<DrawingEntity*>(copies.At(i));
        // The curves given out are new entities and not the linked originals.
        EXPECT_NE(copy, square[size_t(i)]);
        EXPECT_EQ(copy->points[0].x, square[size_t(i)]->points[0].x);
        // The copies belong to the caller, who has to delete them.
        copy->DeleteThis(1);
    }

    PolygonEntity rectangle;
    rectangle.attributes.subtype = kPolygonTwoCorners;
    const Vec3 corners[2] = {{0, 0, 0}, {3, 1, 0}};
    rectangle.SetPoints(corners, 2);
    rectangle.Regenerate();
    DynArray lines;
    rectangle.ExplodeToCurves(lines);
    ASSERT_EQ(lines.GetCount(), 4);
    double length = 0;
    for (int i = 0; i < lines.GetCount(); ++i) {
        auto* line = static_cast<LineEntity*>(lines.At(i));
        length += line->GetTotalLength();
        line->DeleteThis(1);
    }
    // The rectangle is 3 by 1, so its four sides add up to 2 * (3 + 1) = 8.
    EXPECT_NEAR(length, 8, 1e-6);
}
