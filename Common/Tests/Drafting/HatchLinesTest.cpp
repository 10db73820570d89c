// Hatch line generation: scan lines cut by the boundaries, retries, the grid anchored at the world
// origin, dashes, and families from damaged drawings; checked against ezdxf's own hatching.
#include "Curves/CircleEntity.h"
#include "Curves/EllipseEntity.h"
#include "Curves/LineEntity.h"
#include "Drafting/HatchPattern.h"
#include "EntityFileSupport.h"
#include "Foundation/SafeMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Builds hatch patterns of one family, runs them over small boundaries and checks the lines that
// come out. Generate passes the boundaries to GenerateLines and turns its flat list of points, two
// to a line, into segments that the tests measure and sort. The boundary entities belong to the
// fixture's owned list and live until TearDown, so tests pass plain pointers about. GenerateLines
// also writes to the pattern it is given, which is why tests that compare two runs copy the
// pattern before the first one. The last test runs a Python script for reference lines and is
// skipped when that yields none.
struct Segment {
    Vec3 a, b;
};

// Boundaries measure their boxes in the fixture's view, as in a drawing window.
class HatchLinesTest : public EntityFileFixture {
protected:
    void TearDown() override {
        // The entities go first, so that their destructors still run with the base fixture's state
        // in place.
        owned.clear();
        EntityFileFixture::TearDown();
    }
    // A closed polyline through the corners (x, y pairs in the x-y plane).
    DrawingEntity* Outline(std::vector<std::pair<double, double>> corners) {
        std::vector<Vec3> points;
        for (auto [x, y] : corners)
            points.push_back(Vec3{x, y, 0});
        // The first corner is repeated to close the outline, so four corners make five points.
        points.push_back(points.front());
        owned.emplace_back(new LineEntity(points.data(), int32_t(points.size())));
        return owned.back().get();
    }
    DrawingEntity* Square(double x0, double y0, double x1, double y1) {
        return Outline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    }
    DrawingEntity* Circle(double x, double y, double radius) {
        auto* circle = new CircleEntity(Vec3{x, y, 0}, radius, Vec3{0, 0, 1});
        circle->Regenerate();
        owned.emplace_back(circle);
        return circle;
    }
    // A null dash specification makes the family solid, so tests that pass no dashes get unbroken
    // lines.
    static HatchPattern Pattern(double height, double rotation = 0, const char16_t* dashes = nullptr) {
        HatchPattern pattern;
        pattern.SetName(u"Test");
        HatchLineFamily family;
        family.LayerHeight = height;
        family.LayerRotation = rotation;
        family.SetDashSpec(dashes);
        pattern.AddFamily(family);
        return pattern;
    }
    // The pattern is taken by reference and not const because generating leaves results in it,
    // such as the normal that the downward test reads afterwards.
    static std::vector<Segment> Generate(HatchPattern& pattern, std::vector<DrawingEntity*> boundaries) {
        DynArray list;
        for (DrawingEntity* entity : boundaries)
            list.Append(entity);
        DynArray points(int(sizeof(Vec3)), 100);
        pattern.GenerateLines(list, points);
        std::vector<Segment> out;
        // Points i and i + 1 are the two ends of one line; the bound i + 1 keeps a lone last point
        // from being read as a pair.
        for (int i = 0; i + 1 < points.GetCount(); i += 2)
            out.push_back({*static_cast<Vec3*>(points.At(i)), *static_cast<Vec3*>(points.At(i + 1))});
        return out;
    }

    std::vector<std::unique_ptr<DrawingEntity>> owned;
};

double Length(const std::vector<Segment>& segments) {
    double sum = 0;
    for (const Segment& s : segments)
        sum += PointDistance(s.a, s.b);
    return sum;
}

TEST_F(HatchLinesTest, CircleInsideRectangleLeavesTheRing) {
    HatchPattern pattern = Pattern(0.25, 30);
    const auto segments = Generate(pattern, {Square(0, 0, 6, 4), Circle(3, 2, 1)});
    // Across lines turned by 30 degrees the rectangle measures 6 sin 30 + 4 cos 30, about 6.46,
    // which at a height of 0.25 gives some 25 lines, and the circle cuts about 8 of them in two.
    ASSERT_GT(segments.size(), 20u);
    int crossingTheHole = 0;
    for (const Segment& s : segments) {
        // The middle is tested because a line wrongly drawn across the hole would have both ends
        // on the circle and pass a test of its ends, while its middle would lie nearer than 1 to
        // the centre.
        const Vec3 mid = 0.5 * (s.a + s.b);
        EXPECT_GT(PointDistance(mid, Vec3{3, 2, 0}), 1.0 - 1e-9);
        for (const Vec3& end : {s.a, s.b}) {
            EXPECT_GE(end.x, -1e-9);
            EXPECT_LE(end.x, 6 + 1e-9);
            EXPECT_GE(end.y, -1e-9);
            EXPECT_LE(end.y, 4 + 1e-9);
        }
        // A segment counts once when either end lies on the circle, which shows that lines really
        // stop at the hole and do not merely miss it.
        if (std::fabs(PointDistance(s.a, Vec3{3, 2, 0}) - 1) < 1e-6 ||
            std::fabs(PointDistance(s.b, Vec3{3, 2, 0}) - 1) < 1e-6)
            ++crossingTheHole;
    }
    EXPECT_GT(crossingTheHole, 4);
}

TEST_F(HatchLinesTest, AnEllipseIsFilledAsACircleIs) {
    // Half-axes 2 and 1 about (3, 2): its lines fill its area, one height apart.
    auto* ellipse = new EllipseEntity(Vec3{3, 2, 0}, Vec3{2, 0, 0}, Vec3{0, 0, 1}, 0.5, 0, 360, 0);
    owned.emplace_back(ellipse);
    HatchPattern pattern = Pattern(0.25, 30);
    const auto segments = Generate(pattern, {ellipse});
    // Measured across the lines the ellipse is about 2.65 wide, and the grid of 0.25 from the
    // origin puts 11 lines in it, one more than the bound.
    ASSERT_GT(segments.size(), 10u);
    for (const Segment& s : segments)
        for (const Vec3& end : {s.a, s.b})
            EXPECT_NEAR(std::pow((end.x - 3) / 2, 2) + std::pow(end.y - 2, 2), 1, 1e-4)
                << "an end off the ellipse";
    // The area is 2 * pi * 1, about 6.28, and each unit of line stands for 0.25 of area, so about
    // 25.1 in all; the tolerance is wide because strips only approximate a curved area.
    EXPECT_NEAR(Length(segments), 2 * kPi / 0.25, 0.5);
}

TEST_F(HatchLinesTest, ScanLineThroughACornerIsRetried) {
    // The line y = 1 meets the corner (4, 1) where two edges meet: three crossings, so it is moved.
    HatchPattern pattern = Pattern(1.0);
    const auto segments = Generate(pattern, {Outline({{0, 0}, {4, 1}, {1, 3}})});
    int nearOne = 0;
    // The test is strict at 1.0, so a line left on the corner does not count, and the bound 1.05
    // keeps out the next line at y = 2. Just above the corner the scan line meets two edges, at
    // about x = 0.34 and x = 4, which is one segment.
    for (const Segment& s : segments)
        if (s.a.y > 1.0 && s.a.y < 1.05)
            ++nearOne;
    EXPECT_EQ(nearOne, 1);
}

TEST_F(HatchLinesTest, DownwardNormalHatchesAsUpward) {
    HatchPattern up = Pattern(0.3, 20, u"DASHED");
    HatchPattern down = up;
    const auto a = Generate(up, {Outline({{0, 0}, {3, 0}, {3, 2}, {0, 2}})});
    // The same rectangle with its corners in the opposite order, so its own normal points down;
    // both patterns must still end with the normal pointing up.
    const auto b = Generate(down, {Outline({{0, 0}, {0, 2}, {3, 2}, {3, 0}})});
    EXPECT_NEAR(up.normal.z, 1.0, 1e-12);
    EXPECT_NEAR(down.normal.z, 1.0, 1e-12);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_NEAR(Length(a), Length(b), 1e-9);
}

TEST_F(HatchLinesTest, NeighbouringHatchesContinueLinesAndDashes) {
    HatchPattern whole = Pattern(0.25, 0, u"0.3, 0.2");
    // Copied before anything is generated, so that all three runs start from the same pattern.
    HatchPattern left = whole, right = whole;
    const auto all = Generate(whole, {Square(0.1, 0.1, 4.1, 2.1)});
    auto parts = Generate(left, {Square(0.1, 0.1, 2.1, 2.1)});
    const auto more = Generate(right, {Square(2.1, 0.1, 4.1, 2.1)});
    parts.insert(parts.end(), more.begin(), more.end());
    // Lengths are compared and not counts, since the seam can cut a dash in two: with dashes of
    // 0.3 every 0.5 from the origin, one runs from 2.0 to 2.3 and the seam at x = 2.1 leaves a
    // piece in each half.
    EXPECT_NEAR(Length(parts), Length(all), 1e-9);
    // Every piece of the halves lies on a piece of the whole.
    for (const Segment& p : parts) {
        bool covered = false;
        // Both ends of the piece must lie within the x range of one piece of the whole on the same
        // row; min and max make the test independent of the direction in which that piece was
        // drawn.
        for (const Segment& w : all)
            if (std::fabs(p.a.y - w.a.y) < 1e-9 && p.a.x >= std::min(w.a.x, w.b.x) - 1e-9 &&
                p.b.x <= std::max(w.a.x, w.b.x) + 1e-9 && p.a.x <= std::max(w.a.x, w.b.x) + 1e-9 &&
                p.b.x >= std::min(w.a.x, w.b.x) - 1e-9)
                covered = true;
        EXPECT_TRUE(covered) << p.a.x << "," << p.a.y << " - " << p.b.x;
    }
}

TEST_F(HatchLinesTest, DashesAtScaleTwoStartAtTheOrigin) {
    // DASHED is 0.5 on and 0.5 off, so at scale 2 the period is 2.0. The row distance doubles too,
    // which leaves y = 2 as the row between the edges at 0.5 and 3.5.
    HatchPattern pattern = Pattern(1.0, 0, u"DASHED");
    pattern.Family(0)->OrigXOffset = 0.25;
    pattern.scale = 2;
    const auto segments = Generate(pattern, {Square(0.1, 0.5, 9.9, 3.5)});
    ASSERT_FALSE(segments.empty());
    for (const Segment& s : segments) {
        const double from = std::min(s.a.x, s.b.x), to = std::max(s.a.x, s.b.x);
        // Dashes of 1.0 start at 0.5 + 2k (the offset 0.25 at scale 2), clipped by the edges.
        const double phase = std::fmod(from - 0.5 + 20, 2.0);
        // A dash cut by the left edge would start at 0.1 and have no phase to check, so it is
        // passed over.
        if (from > 0.1 + 1e-9) {
            EXPECT_NEAR(phase, 0, 1e-9) << from;
        }
        EXPECT_LE(to - from, 1.0 + 1e-9);
        // Adding 20, a multiple of the period, keeps the argument of fmod positive without
        // changing the remainder.
        EXPECT_NEAR(std::fmod(s.a.y + 20, 2.0), 0, 1e-9);
    }
}

TEST_F(HatchLinesTest, ManyCrossingsOnOneLineAreAllKept) {
    std::vector<DrawingEntity*> strips;
    for (int i = 0; i < 80; ++i)
        strips.push_back(Square(i * 0.2, 0.2, i * 0.2 + 0.1, 0.8));
    // Only the line y = 0.5 meets the strips: 160 crossings on one scan line.
    HatchPattern pattern = Pattern(0.5);
    const auto segments = Generate(pattern, strips);
    // The crossings pair up into one segment for each strip, so a limit on crossings below 160
    // would show as a smaller count.
    EXPECT_EQ(segments.size(), 80u);
}

TEST_F(HatchLinesTest, DamagedFamiliesDrawNothing) {
    // Besides plain bad values, some cases are valid numbers that ask for too much: a height of
    // 1e-9 would put 4 billion lines across the square of side 4, and dashes of 1e-9 some 2
    // billion on each line.
    struct Case {
        double height;
        const char16_t* dashes;
        uint32_t lines;
    } cases[] = {{0.0, nullptr, 1},           {-1.0, nullptr, 1}, {0.5, u"0", 1},
                 {0.5, nullptr, 1000000000u}, {1e-9, nullptr, 1}, {0.5, u"1e-9, 1e-9", 1}};
    for (const Case& c : cases) {
        // The pattern starts out sound and is damaged through its fields, which gets past the
        // checks that loading a family from a file makes.
        HatchPattern pattern = Pattern(0.5);
        HatchLineFamily* family = pattern.Family(0);
        family->LayerHeight = c.height;
        family->SetDashSpec(c.dashes);
        // When the specification leaves no dash, the array is set to zeros by hand, so the case
        // runs on zero lengths whatever the parse left there.
        if (c.dashes && family->DashCount() == 0)
            std::fill(std::begin(family->dashes), std::end(family->dashes), 0.0);
        family->LineCnt = c.lines;
        family->LineSpacing = 0.001;
        EXPECT_TRUE(Generate(pattern, {Square(0, 0, 4, 4)}).empty()) << c.height << " " << c.lines;
    }
}

// ezdxf's hatching of the same polygons with the same baseline: one "x0 y0 x1 y1" line a segment.
std::vector<Segment> EzdxfLines(const std::string& polygons, double height) {
    // The base line runs along x from the origin and repeats every height in y, the same grid as
    // an unrotated family. The height is written with the stream's default six digits, enough for
    // the 0.5 used here.
    std::ostringstream script;
    script << "import sys\n"
              "from ezdxf.math import Vec2\n"
              "from ezdxf.render import hatching\n"
              "base = hatching.HatchBaseLine(Vec2(0, 0), Vec2(1, 0), Vec2(0, "
           << height << "))\n"
           << "for l in hatching.hatch_polygons(base, " << polygons << "):\n"
           << "    print(repr(l.start.x), repr(l.start.y), repr(l.end.x), repr(l.end.y))\n";
    // The script stands between single quotes for the shell, so neither it nor the polygons may
    // contain one. Error output is dropped, so a missing module shows only as an empty result.
    const std::string command = "/usr/bin/python3 -c '" + script.str() + "' 2>/dev/null";
    std::vector<Segment> out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    double x0, y0, x1, y1;
    // Reading stops at the first output that is not four numbers; repr writes each coordinate so
    // that it reads back as the same double.
    while (std::fscanf(pipe, "%lf %lf %lf %lf", &x0, &y0, &x1, &y1) == 4)
        out.push_back({Vec3{x0, y0, 0}, Vec3{x1, y1, 0}});
    pclose(pipe);
    return out;
}

TEST_F(HatchLinesTest, SolidFamilyMatchesEzdxf) {
    const auto reference = EzdxfLines("[[Vec2(0.3, 0.35), Vec2(3.3, 0.35), Vec2(3.3, 3.35), Vec2(0.3, 3.35)],"
                                      " [Vec2(1.1, 1.1), Vec2(2.1, 1.1), Vec2(2.1, 2.1), Vec2(1.1, 2.1)]]",
                                      0.5);
    if (reference.empty())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    HatchPattern pattern = Pattern(0.5);
    // No edge lies on a multiple of 0.5, so no scan line has to be moved. The rows from 0.5 to 3.0
    // make six lines, and the hole from 1.1 to 2.1 splits those at 1.5 and 2.0, which gives eight
    // segments.
    auto ours = Generate(pattern, {Square(0.3, 0.35, 3.3, 3.35), Square(1.1, 1.1, 2.1, 2.1)});
    // The two programs may draw a line from either end, so each segment is turned to run towards
    // greater x before comparing.
    auto order = [](Segment s) {
        if (s.a.x > s.b.x)
            std::swap(s.a, s.b);
        return s;
    };
    // Rows are compared with a tolerance, so that two pieces of one row whose y differs in the
    // last digits still sort by x. This gives a proper order only because rows lie far more than
    // 1e-6 apart.
    auto before = [](const Segment& p, const Segment& q) {
        return std::fabs(p.a.y - q.a.y) > 1e-6 ? p.a.y < q.a.y : p.a.x < q.a.x;
    };
    std::vector<Segment> expected;
    for (const Segment& s : reference)
        expected.push_back(order(s));
    for (Segment& s : ours)
        s = order(s);
    std::sort(expected.begin(), expected.end(), before);
    std::sort(ours.begin(), ours.end(), before);
    ASSERT_EQ(ours.size(), expected.size());
    for (size_t i = 0; i < ours.size(); ++i) {
        EXPECT_NEAR(PointDistance(ours[i].a, expected[i].a), 0, 1e-6) << i;
        EXPECT_NEAR(PointDistance(ours[i].b, expected[i].b), 0, 1e-6) << i;
    }
}

} // namespace
