// Angular dimensions: the angle that holds the pick, the arc and its extension, following the linked
// lines, explode and the default location.
#include "Drafting/AngularDimension.h"

#include "Curves/LineEntity.h"
#include "DimensionTestStyle.h"
#include "Drafting/TextEntity.h"
#include "DraftingFixture.h"
#include "Foundation/DynArray.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kDegree = M_PI / 180;

Vec3 Polar(double degrees, double r = 1) {
    return Vec3{r * std::cos(degrees * kDegree), r * std::sin(degrees * kDegree), 0};
}

Vec3 Display(const DimensionEntity& d, int i) {
    return Widened(d.floatPoints[i]);
}

// The dimension the angular tool makes: oriented by the pick, located at it, linked to both lines and
// regenerated, its inside point then moved onto the arc.
std::unique_ptr<AngularDimension> Dimensioned(LineEntity& first, LineEntity& second, const Vec3& pick) {
    auto d = std::make_unique<AngularDimension>();
    StrokeDimensionStyle(d->style);
    d->style.witnessStart = 1;
    d->style.witnessEnd = 1;
    d->SetSubText(0, u"#");
    Vec3 six[6];
    if (!AngularDimension::FromTwoLines(*d, &first, &second, pick, six, true))
        return nullptr;
    six[4] = six[5] = pick;
    d->SetPoints(six, 6);
    EXPECT_TRUE(CreateLink(&first, d.get(), kLinkAngularRadial, 0, kLinkPlain));
    EXPECT_TRUE(CreateLink(&second, d.get(), kLinkAngularRadial, 0, kLinkPlain));
    EXPECT_EQ(d->Regenerate(), 1);
    AngularDimension::StoreInsidePoint(*d);
    return d;
}

// The arc's middle point lies on the bisector at the location's distance from the vertex.
void ExpectArcAlong(const DimensionEntity& d, const Vec3& vertex, double bisector, const std::string& what) {
    const int n = int(d.dimensionLinePoints[0].x);
    ASSERT_GE(d.floatPointCount, n) << what;
    const double r = PointDistance(d.points[4], vertex);
    // An odd number of points has no middle one: the mean of the two around the middle is inside the
    // chord by a hair.
    const Vec3 middle = 0.5 * (Display(d, n / 2 - 1) + Display(d, n / 2));
    const Vec3 expected = vertex + Polar(bisector, r);
    EXPECT_NEAR(PointDistance(middle, expected), 0, 0.01 * r) << what;
    EXPECT_NEAR(PointDistance(Display(d, 0), vertex), r, 1e-5) << what;
    EXPECT_NEAR(PointDistance(Display(d, n - 1), vertex), r, 1e-5) << what;
}

class AngularDimensionTest : public DraftingFixture {};

} // namespace

TEST_F(AngularDimensionTest, MeasuresTheAngleThatHoldsThePick) {
    struct Case {
        const char* what;
        Vec3 a0, a1, b0, b1, pick;
        double angle, bisector;
        int points;
    };
    const Case cases[] = {
        {"crossing, first quadrant", {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0.5, 0.5, 0}, 90, 45, 30},
        {"crossing, second quadrant",
         {-1, 0, 0},
         {1, 0, 0},
         {0, -1, 0},
         {0, 1, 0},
         {-0.5, 0.5, 0},
         90,
         135,
         30},
        {"crossing, third quadrant",
         {-1, 0, 0},
         {1, 0, 0},
         {0, -1, 0},
         {0, 1, 0},
         {-0.5, -0.5, 0},
         90,
         225,
         30},
        {"crossing, fourth quadrant",
         {-1, 0, 0},
         {1, 0, 0},
         {0, -1, 0},
         {0, 1, 0},
         {0.5, -0.5, 0},
         90,
         315,
         30},
        {"picked the other way round",
         {0, 1, 0},
         {0, -1, 0},
         {1, 0, 0},
         {-1, 0, 0},
         {0.5, -0.5, 0},
         90,
         315,
         30},
        {"a common end: the continuation beyond the vertex",
         {2, 0, 0},
         {0, 0, 0},
         {0, 0, 0},
         {0, 2, 0},
         {-1, 1, 0},
         90,
         135,
         30},
        {"an obtuse angle at a common end",
         {0, 0, 0},
         {2, 0, 0},
         {0, 0, 0},
         {1, 1, 0},
         {-1, 0.2, 0},
         135,
         112.5,
         60},
        {"just over a right angle",
         {0, 0, 0},
         {1, 0, 0},
         {0, 0, 0},
         Polar(90.0001),
         {0.3, 0.3, 0},
         90.0001,
         45.00005,
         60},
    };
    for (const Case& c : cases) {
        LineEntity first(c.a0, c.a1), second(c.b0, c.b1);
        auto d = Dimensioned(first, second, c.pick);
        ASSERT_TRUE(d) << c.what;
        EXPECT_NEAR(d->GetMeasurement(), c.angle, 1e-9) << c.what;
        EXPECT_EQ(d->dimensionLinePoints[0].x, c.points) << c.what;
        EXPECT_EQ(d->dimensionLinePoints[0].y, 0.0) << c.what;
        EXPECT_EQ(d->floatPointCount, c.points) << c.what;
        ExpectArcAlong(*d, Vec3{0, 0, 0}, c.bisector, c.what);
        // Regenerating from the links re-orients the lines by the inside point: the same angle.
        ASSERT_EQ(d->Regenerate(), 1) << c.what;
        EXPECT_NEAR(d->GetMeasurement(), c.angle, 1e-9) << c.what;
        ExpectArcAlong(*d, Vec3{0, 0, 0}, c.bisector, std::string(c.what) + " after regeneration");
        d->DetachLinks(false, false);
    }
}

TEST_F(AngularDimensionTest, ParallelLinesMakeNothing) {
    LineEntity first(Vec3{0, 0, 0}, Vec3{2, 0, 0}), second(Vec3{0, 1, 0}, Vec3{2, 1, 0});
    AngularDimension d;
    StrokeDimensionStyle(d.style);
    Vec3 four[6];
    EXPECT_FALSE(AngularDimension::FromTwoLines(d, &first, &second, Vec3{1, 0.5, 0}, four, true));
    EXPECT_FALSE(AngularDimension::FromTwoLines(d, &first, nullptr, Vec3{1, 0.5, 0}, four, true));
    const Vec3 points[4] = {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}};
    d.SetPoints(points, 4);
    EXPECT_EQ(AngularDimension::GetAngle(d), 0);
    AngularDimension::PlaceDefaultLocation(d);
    EXPECT_EQ(d.pointCount, 4);
    d.RegenGeometry(kPointsFinal, 0, 0);
    EXPECT_EQ(d.floatPointCount, 0);
}

TEST_F(AngularDimensionTest, FollowsItsLines) {
    LineEntity first(Vec3{-1, 0, 0}, Vec3{1, 0, 0}), second(Vec3{0, -1, 0}, Vec3{0, 1, 0});
    auto d = Dimensioned(first, second, Vec3{1, 1, 0});
    ASSERT_TRUE(d);
    const Vec3 turned[2] = {Polar(240), Polar(60)};
    second.SetPoints(turned, 2);
    d->style.SetIndex(9);
    ASSERT_EQ(d->Regenerate(), 1);
    EXPECT_NEAR(d->GetMeasurement(), 60, 1e-9);
    ExpectArcAlong(*d, Vec3{0, 0, 0}, 30, "turned second line");
    EXPECT_EQ(d->style.GetIndex(), 1) << "a dual stacked standard is not kept on an angle";

    // A line that is no longer a two-point line leaves the points as they were.
    const Vec3 three[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    const Vec3 before = d->points[1];
    first.SetPoints(three, 3);
    ASSERT_EQ(d->Regenerate(), 1);
    EXPECT_NEAR(PointDistance(d->points[1], before), 0, 1e-12);
    d->DetachLinks(false, false);
}

TEST_F(AngularDimensionTest, LocationOutsideTheAngleAddsAnExtensionArc) {
    struct Case {
        double at;
        double kind;
    };
    for (const Case c : {Case{135, 1.0}, Case{300, 2.0}, Case{180, 0.0}}) {
        LineEntity first(Vec3{-1, 0, 0}, Vec3{1, 0, 0}), second(Vec3{0, -1, 0}, Vec3{0, 1, 0});
        auto d = Dimensioned(first, second, Vec3{1, 1, 0});
        ASSERT_TRUE(d);
        // Exactly opposite ray A: no extension arc either way.
        d->points[4] = c.at == 180 ? Vec3{-2, 0, 0} : Polar(c.at, 2);
        d->RegenGeometry(kPointsFinal, 0, 0);
        EXPECT_EQ(d->dimensionLinePoints[0].y, c.kind) << c.at;
        ASSERT_EQ(d->floatPointCount, c.kind == 0 ? 30 : 60) << c.at;
        // The main arc still runs from ray A (+x) to ray B (+y).
        EXPECT_NEAR(PointDistance(Display(*d, 0), Vec3{2, 0, 0}), 0, 1e-5) << c.at;
        EXPECT_NEAR(PointDistance(Display(*d, 29), Vec3{0, 2, 0}), 0, 1e-5) << c.at;
        if (c.kind == 1.0) {
            EXPECT_NEAR(PointDistance(Display(*d, 30), Vec3{0, 2, 0}), 0, 1e-5);
            EXPECT_NEAR(PointDistance(Display(*d, 59), Polar(135, 2)), 0, 1e-5);
        } else if (c.kind == 2.0) {
            EXPECT_NEAR(PointDistance(Display(*d, 30), Polar(300, 2)), 0, 1e-5);
            EXPECT_NEAR(PointDistance(Display(*d, 59), Vec3{2, 0, 0}), 0, 1e-5);
        }
        // Extension lines start a gap beyond the lines' ends and end beyond the arc.
        EXPECT_NEAR(PointDistance(d->extensionLinePoints[0], Vec3{1.0625, 0, 0}), 0, 1e-9);
        EXPECT_NEAR(PointDistance(d->extensionLinePoints[1], Vec3{2.125, 0, 0}), 0, 1e-9);
        EXPECT_NEAR(PointDistance(d->extensionLinePoints[3], Vec3{0, 2.125, 0}), 0, 1e-9);
        d->DetachLinks(false, false);
    }
}

TEST_F(AngularDimensionTest, ExplodeKeepsTheExtensionArc) {
    for (const bool outside : {false, true}) {
        LineEntity first(Vec3{-1, 0, 0}, Vec3{1, 0, 0}), second(Vec3{0, -1, 0}, Vec3{0, 1, 0});
        auto d = Dimensioned(first, second, Vec3{1, 1, 0});
        ASSERT_TRUE(d);
        d->style.showMeasuredValue = 0;
        d->DeleteSubEntity(0);
        if (outside)
            d->points[4] = Polar(135, 2);
        d->RegenGeometry(kPointsFinal, 0, 0);
        DynArray list(sizeof(DrawingEntity*), 8);
        ASSERT_EQ(d->Explode(list), outside ? 6 : 5) << outside;
        auto at = [&](int i) { return *static_cast<DrawingEntity**>(list.At(i)); };
        EXPECT_EQ(at(0)->pointCount, 30);
        EXPECT_TRUE(at(1)->attributes.lineAttributes.GetStartArrowFlag());
        EXPECT_TRUE(at(2)->attributes.lineAttributes.GetStartArrowFlag());
        const double r = PointDistance(d->points[4], Vec3{0, 0, 0});
        EXPECT_NEAR(PointDistance(at(1)->points[0], Vec3{r, 0, 0}), 0, 1e-5)
            << "the first terminator sits on ray A";
        if (outside) {
            EXPECT_EQ(at(5)->pointCount, 30) << "the extension arc as a polyline of its own";
        }
        for (int i = 0; i < list.GetCount(); ++i)
            at(i)->DeleteThis(1);
        d->DetachLinks(false, false);
    }
}

TEST_F(AngularDimensionTest, DefaultLocationOnTheBisectorBeyondTheFartherEnd) {
    AngularDimension d;
    StrokeDimensionStyle(d.style);
    const Vec3 four[4] = {{0, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 3, 0}};
    d.SetPoints(four, 4);
    d.SetSubText(0, u"#");
    ASSERT_EQ(d.Regenerate(), 1);
    ASSERT_EQ(d.pointCount, 6);
    const Vec3 expected = Polar(45, 3 + 0.0625 + 0.5);
    EXPECT_NEAR(PointDistance(d.points[4], expected), 0, 1e-9);
    EXPECT_NEAR(PointDistance(d.points[5], expected), 0, 1e-9);
    EXPECT_NEAR(d.GetMeasurement(), 90, 1e-9);
}

TEST(AngularArrowBase, FirstSegmentBeyondTheArrowLength) {
    const Vec3f points[4] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    EXPECT_EQ(AngularDimension::ArrowBaseIndex(points, 4, 1.5), 1);
    EXPECT_EQ(AngularDimension::ArrowBaseIndex(points, 4, 2.5), 2);
    EXPECT_EQ(AngularDimension::ArrowBaseIndex(points, 4, 0.5), 0);
    EXPECT_EQ(AngularDimension::ArrowBaseIndex(points, 4, 10), 1) << "an arc shorter than the arrow";
}

TEST_F(AngularDimensionTest, TextGroupStandsAtTheLocationByPlacement) {
    struct Case {
        uint8_t placement;
        const char* what;
    };
    for (const Case c : {Case{1, "horizontal: centred on the location"}, Case{2, "break in: centred"},
                         Case{3, "over: half a height above"}, Case{4, "under: half a height below"}}) {
        LineEntity first(Vec3{-1, 0, 0}, Vec3{1, 0, 0}), second(Vec3{0, -1, 0}, Vec3{0, 1, 0});
        auto d = Dimensioned(first, second, Vec3{1, 1, 0});
        ASSERT_TRUE(d);
        d->style.textPlacement = c.placement;
        ASSERT_EQ(d->Regenerate(), 1) << c.what;
        Vec3 b[5];
        ASSERT_TRUE(d->GetTextBox(1, b)) << c.what;
        const Vec3 p4 = d->points[4];
        const Vec3 up = 0.5 * (b[1] - b[0]);
        Vec3 at = 0.5 * (b[0] + b[2]);
        if (c.placement == 3)
            at = 0.5 * (b[0] + b[3]) - up;
        else if (c.placement == 4)
            at = 0.5 * (b[1] + b[2]) + up;
        EXPECT_NEAR(PointDistance(at, p4), 0, 1e-9) << c.what;
        // Along the arc for the placements that read along it: the text's base runs along the tangent.
        if (c.placement != 1) {
            const Vec3 along = b[3] - b[0];
            EXPECT_NEAR(std::fabs(along.x + along.y), 0, 1e-9 * PointDistance(b[3], b[0])) << c.what;
        } else {
            EXPECT_NEAR(b[3].y - b[0].y, 0, 1e-9) << c.what;
        }
        d->DetachLinks(false, false);
    }
}
