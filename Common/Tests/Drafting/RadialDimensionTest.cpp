// Radial and diametric dimensions: the points laid out from one pick, the elbow and leader, the value of
// circles and ellipses, following the curve, dragged handles, drawing and explode.
#include "Drafting/RadialDimension.h"

#include "Curves/CircleEntity.h"
#include "Curves/EllipseEntity.h"
#include "Curves/LineEntity.h"
#include "DimensionTestStyle.h"
#include "Drafting/Fonts.h"
#include "Drafting/TextEntity.h"
#include "DraftingFixture.h"
#include "DraftingTestSupport.h"
#include "Foundation/DynArray.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// EXPECT rather than ASSERT, so one wrong coordinate still lets the other two be reported together
// with the label.
void ExpectPoint(const Vec3& p, const Vec3& expected, const std::string& what, double tolerance = 1e-9) {
    EXPECT_NEAR(p.x, expected.x, tolerance) << what;
    EXPECT_NEAR(p.y, expected.y, tolerance) << what;
    EXPECT_NEAR(p.z, expected.z, tolerance) << what;
}

// The display points are stored as floats and widened back to doubles here, so callers compare
// them at about 1e-6 instead of the 1e-9 used for the dimension's own points.
std::vector<Vec3> DisplayPoints(const DimensionEntity& d) {
    std::vector<Vec3> out;
    for (int32_t i = 0; i < d.floatPointCount; ++i) {
        Vec3 p;
        p.FromFloats(d.floatPoints[i]);
        out.push_back(p);
    }
    return out;
}

void RadialStyle(DimensionEntity& d) {
    StrokeDimensionStyle(d.style);
}

// A dimension of the subtype picked at one point of the curve, linked to it as the radial tool links it.
std::unique_ptr<RadialDimension> Picked(DrawingEntity* curve, uint8_t subtype, const Vec3& pick,
                                        uint8_t placement = 1) {
    auto d = std::make_unique<RadialDimension>();
    RadialStyle(*d);
    d->attributes.subtype = subtype;
    d->style.textPlacement = placement;
    // Only the pick is set. Regenerate has to work out the centre and the text point from the
    // linked curve, which leaves three points.
    d->SetPoints(&pick, 1);
    // The "#" stands for the measured value: for a circle of radius 2 the sub text comes out as
    // "2.00".
    d->SetSubText(0, u"#");
    // The link ties two separately owned objects together, so callers cut it with DetachLinks at
    // the end of a test, while curve and dimension both still exist.
    EXPECT_TRUE(CreateLink(curve, d.get(), 11, 0, kLinkPlain));
    return d;
}

class RadialDimensionTest : public DraftingFixture {};

// One pick with its expected outcome: p2 is the text point, display the polyline that gets drawn,
// and measurement the value, which is the radius for 92 and 93 and the diameter for 94 and 95.
struct LayoutCase {
    const char* what;
    uint8_t subtype;
    uint8_t placement;
    Vec3 pick;
    Vec3 p2;
    std::vector<Vec3> display;
    double measurement;
};

} // namespace

// The elbow lies 0.5 beyond the curve along the radius and the shoulder runs 0.25 sideways from
// it: a pick at (0, 2) gives the elbow (0, 2.5) and the text point (0.25, 2.5). A pick at (-2, 0)
// has a leader that is already level, so both lengths add up to -2.75 and the middle display point
// is simply halfway, at -2.375. Subtype 93 adds the centre in front of this polyline, and 95 adds
// the opposite curve point and the centre.
TEST_F(RadialDimensionTest, PointsLeaderAndValueFromOnePick) {
    const LayoutCase cases[] = {
        {"radius picked on top",
         92,
         1,
         {0, 2, 0},
         {0.25, 2.5, 0},
         {{0, 2, 0}, {0, 2.5, 0}, {0.25, 2.5, 0}},
         2},
        {"radius picked on the left: the elbow falls on the curve point",
         92,
         1,
         {-2, 0, 0},
         {-2.75, 0, 0},
         {{-2, 0, 0}, {-2.375, 0, 0}, {-2.75, 0, 0}},
         2},
        {"break in: the leader ends at the elbow",
         92,
         2,
         {0, 2, 0},
         {0.25, 2.5, 0},
         {{0, 2, 0}, {0, 2.5, 0}, {0, 2.5, 0}},
         2},
        {"radius from the centre",
         93,
         1,
         {0, 2, 0},
         {0.25, 2.5, 0},
         {{0, 0, 0}, {0, 2, 0}, {0, 2.5, 0}, {0.25, 2.5, 0}},
         2},
        {"diameter outside", 94, 1, {0, 2, 0}, {0.25, 2.5, 0}, {{0, 2, 0}, {0, 2.5, 0}, {0.25, 2.5, 0}}, 4},
        {"diameter across",
         95,
         1,
         {0, 2, 0},
         {0.25, 2.5, 0},
         {{0, -2, 0}, {0, 0, 0}, {0, 2, 0}, {0, 2.5, 0}, {0.25, 2.5, 0}},
         4},
    };
    for (const LayoutCase& c : cases) {
        CircleEntity circle(Vec3{0, 0, 0}, 2, Vec3{0, 0, 1});
        auto d = Picked(&circle, c.subtype, c.pick, c.placement);
        ASSERT_EQ(d->Regenerate(), 1) << c.what;
        // Point 0 is the centre, point 1 the curve point and point 2 the text point; the other
        // tests rely on this order.
        ASSERT_EQ(d->pointCount, 3) << c.what;
        ExpectPoint(d->points[0], Vec3{0, 0, 0}, std::string(c.what) + ": centre");
        ExpectPoint(d->points[1], c.pick, std::string(c.what) + ": curve point");
        ExpectPoint(d->points[2], c.p2, std::string(c.what) + ": text point");
        const std::vector<Vec3> display = DisplayPoints(*d);
        // Must stop here on a mismatch, because the loop below indexes both lists with the same
        // counter.
        ASSERT_EQ(display.size(), c.display.size()) << c.what;
        for (size_t i = 0; i < display.size(); ++i)
            ExpectPoint(display[i], c.display[i],
                        std::string(c.what) + ": display point " + std::to_string(i), 1e-6);
        EXPECT_NEAR(d->GetMeasurement(), c.measurement, 1e-12) << c.what;
        d->DetachLinks(false, false);
    }
}

TEST_F(RadialDimensionTest, HorizontalTextStandsBeyondTheShoulder) {
    CircleEntity circle(Vec3{0, 0, 0}, 2, Vec3{0, 0, 1});
    // One pick for each direction of the shoulder: the top pick sends it to the right, the left
    // pick to the left.
    for (const Vec3& pick : {Vec3{0, 2, 0}, Vec3{-2, 0, 0}}) {
        auto d = Picked(&circle, 92, pick);
        ASSERT_EQ(d->Regenerate(), 1);
        const TextEntity* value = d->GetSubEntity(0);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(std::u16string(value->GetText()), u"2.00");
        Vec3 box[5];
        value->GetBoxCorners(0, value->points[0], box);
        const double gap = value->GetHeight(nullptr, true) / 2;
        // Half the text height beyond the shoulder's end, on the side the shoulder points to.
        if (pick.x < 0)
            EXPECT_NEAR(box[3].x, d->points[2].x - gap, 1e-9);
        else
            EXPECT_NEAR(box[0].x, d->points[2].x + gap, 1e-9);
        // The mean of corners 0 and 1 is the middle of the text's height, so the text is centred
        // on the shoulder and does not sit on top of it.
        EXPECT_NEAR(0.5 * (box[0].y + box[1].y), d->points[2].y, 1e-9);
        d->DetachLinks(false, false);
    }
}

// The value is one of the two radii and not the distance to the curve point. At 2.5 the major
// radius 3 is nearer (0.5 against 1.5). At 2 both radii are 1 away, and the minor one is expected.
TEST_F(RadialDimensionTest, EllipseMeasuresTheNearerRadius) {
    // The points 2.5 and 2 from the centre of an ellipse with radii 3 and 1.
    struct Case {
        double distance;
        double measurement;
    };
    for (const Case c : {Case{2.5, 3}, Case{2, 1}}) {
        EllipseEntity ellipse(Vec3{0, 0, 0}, Vec3{3, 0, 0}, Vec3{0, 0, 1}, 1.0 / 3, 0, 360, 2);
        // cos² of the direction in which the ellipse lies at that distance.
        const double cos2 = (1 - 1 / (c.distance * c.distance)) * 9 / 8;
        // From 1/r² = cos²/9 + sin² follows cos² = (1 - 1/r²) * 9/8, which is 0.945 for r = 2.5
        // and 0.84375 for r = 2. Both are below 1, so the second root is real.
        const Vec3 dir{std::sqrt(cos2), std::sqrt(1 - cos2), 0};
        auto d = Picked(&ellipse, 92, c.distance * dir);
        ASSERT_EQ(d->Regenerate(), 1);
        // The curve point only has to agree to a thousandth, while the value below is an exact
        // radius and is held to 1e-12.
        EXPECT_NEAR(PointDistance(d->points[1], d->points[0]), c.distance, 1e-3);
        EXPECT_NEAR(d->GetMeasurement(), c.measurement, 1e-12) << c.distance;
        d->DetachLinks(false, false);
    }
}

TEST_F(RadialDimensionTest, LargeEllipseGetsItsCurvePointOnTheCurve) {
    // Radii 20 and 10: a pick inside, 5 from the centre, must still land on the curve.
    EllipseEntity ellipse(Vec3{0, 0, 0}, Vec3{20, 0, 0}, Vec3{0, 0, 1}, 0.5, 0, 360, 2);
    // The pick lies on the major axis, 15 short of the curve. Its direction from the centre is
    // kept and its distance is not, so the curve point becomes (20, 0).
    auto d = Picked(&ellipse, 92, Vec3{5, 0, 0});
    ASSERT_EQ(d->Regenerate(), 1);
    ExpectPoint(d->points[1], Vec3{20, 0, 0}, "curve point", 1e-3);
    EXPECT_NEAR(d->GetMeasurement(), 20, 1e-12);
    d->DetachLinks(false, false);
}

TEST_F(RadialDimensionTest, FollowsTheCircleKeepingItsSides) {
    // The leader dragged inside the circle keeps its elbow inside after the radius changes.
    CircleEntity circle(Vec3{0, 0, 0}, 2, Vec3{0, 0, 1});
    auto d = Picked(&circle, 92, Vec3{0, 2, 0});
    ASSERT_EQ(d->Regenerate(), 1);
    // Only point 2, the text point, is marked, so Transform with mode 1 moves it alone and leaves
    // the centre and the curve point where they are.
    const int32_t marked[1] = {2};
    d->SetVertexMarks(1, marked, 1);
    ::Transform move;
    move.Translate(move, -0.5, -1.25, 0);
    d->Transform(1, move, nullptr);
    // The marks are taken off again so that they do not limit later transforms.
    d->SetVertexMarks(0, nullptr, 1);
    // The text point at (-0.25, 1.25): the elbow (0, 1.25) is 0.75 inside and the shoulder 0.25 long.
    EXPECT_NEAR(d->style.firstOffset, 0.75, 1e-9);
    // Both offsets are positive lengths even though the elbow is now inside and the shoulder
    // points left, so the sides cannot be read from their signs.
    EXPECT_NEAR(d->style.nextOffset, 0.25, 1e-9);

    // The circle is regenerated before the dimension, which reads the new radius from it. The kept
    // offset then gives the elbow 3 - 0.75 = 2.25, and the shoulder ends 0.25 to its left.
    circle.SetRadius(3);
    circle.Regenerate();
    ASSERT_EQ(d->Regenerate(), 1);
    ExpectPoint(d->points[1], Vec3{0, 3, 0}, "curve point on the new circle");
    ExpectPoint(d->points[2], Vec3{-0.25, 2.25, 0}, "elbow inside, shoulder to the left");
    EXPECT_NEAR(d->GetMeasurement(), 3, 1e-12);
    d->DetachLinks(false, false);
}

TEST_F(RadialDimensionTest, DraggingTheCurvePointRelaysTheText) {
    CircleEntity circle(Vec3{0, 0, 0}, 2, Vec3{0, 0, 1});
    auto d = Picked(&circle, 93, Vec3{0, 2, 0});
    ASSERT_EQ(d->Regenerate(), 1);
    // Still vertical: this drag puts the shoulder to the left, where the layout put it to the right.
    RadialDimension::MoveHandle(*d, 1, Vec3{0, 1, 0});
    // The vector given to MoveHandle is a displacement: the curve point goes from (0, 2) to (0,
    // 3), the elbow follows 0.5 further out at 3.5, and the shoulder ends at -0.25.
    ExpectPoint(d->points[2], Vec3{-0.25, 3.5, 0}, "text point");
    d->DetachLinks(false, false);
}

// The leader is picked at 60° on an arc from 0° to 90°, then linked to one that ends at 30°, so
// the old curve point is no longer on the arc. Subtype 92 moves to the arc's middle at 15°, while
// 93, whose leader starts at the centre, keeps its 60°.
TEST_F(RadialDimensionTest, OutsideLeaderReturnsToAShortenedArc) {
    for (const uint8_t subtype : {uint8_t(92), uint8_t(93)}) {
        CircleEntity arc(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 2, 0, 90);
        const double a = M_PI / 3;
        auto d = Picked(&arc, subtype, Vec3{2 * std::cos(a), 2 * std::sin(a), 0});
        ASSERT_EQ(d->Regenerate(), 1);
        CircleEntity shorter(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 2, 0, 30);
        // The old link goes first, so that the shorter arc is the only curve the next Regenerate
        // can follow.
        d->DetachLinks(false, false);
        ASSERT_TRUE(CreateLink(&shorter, d.get(), 11, 0, kLinkPlain));
        ASSERT_EQ(d->Regenerate(), 1);
        const double kept = subtype == 92 ? M_PI / 12 : a;
        ExpectPoint(d->points[1], Vec3{2 * std::cos(kept), 2 * std::sin(kept), 0},
                    subtype == 92 ? "outside: the arc's middle" : "inside: where it was", 1e-6);
        // The shorter arc is declared after the dimension and therefore destroyed before it, so
        // the link has to be cut here.
        d->DetachLinks(false, false);
    }
}

TEST_F(RadialDimensionTest, AFullCircleKeepsAPickAtItsStart) {
    // Parameter 0 of a closed circle is on the curve like any other: the leader stays where it was picked.
    CircleEntity circle(Vec3{0, 0, 0}, 2, Vec3{0, 0, 1});
    Vec3 start;
    circle.Evaluate(1, 0, &start, nullptr);
    auto d = Picked(&circle, 92, start);
    ASSERT_EQ(d->Regenerate(), 1);
    // Were the start taken for a point off the curve, the rule for shortened arcs would send this
    // outside leader to the middle of the curve, half a turn away.
    ExpectPoint(d->points[1], start, "curve point", 1e-9);
    d->DetachLinks(false, false);
}

TEST_F(RadialDimensionTest, WithoutACurveItKeepsItsPoints) {
    RadialDimension d;
    RadialStyle(d);
    d.attributes.subtype = 94;
    const Vec3 three[3] = {{1, 1, 0}, {4, 5, 0}, {5, 6, 0}};
    d.SetPoints(three, 3);
    d.SetSubText(0, u"#");
    // Without a link Regenerate still succeeds and works from the stored points alone.
    ASSERT_EQ(d.Regenerate(), 1);
    ExpectPoint(d.points[1], three[1], "curve point");
    ExpectPoint(d.points[2], three[2], "text point");
    // From (1, 1) to (4, 5) is a distance of 5, and subtype 94 doubles it.
    EXPECT_NEAR(d.GetMeasurement(), 10, 1e-12);

    // A plain line is no curve a radial dimension can measure: nothing changes.
    LineEntity line(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    ASSERT_TRUE(CreateLink(&line, &d, 11, 0, kLinkPlain));
    // Linking to a line succeeds; it is Regenerate that refuses with 0, and it must do so before
    // it has changed a point.
    EXPECT_EQ(d.Regenerate(), 0);
    ExpectPoint(d.points[1], three[1], "after a failed update");
    d.DetachLinks(false, false);
}

// Explode gives one line for each segment of the display polyline, so 95 with its five points
// gives four. Only 95 has a terminator at both ends of the diameter.
TEST_F(RadialDimensionTest, ExplodeGivesTheLeaderWithItsTerminators) {
    struct Case {
        uint8_t subtype;
        int lines;
        int terminated;
    };
    for (const Case c : {Case{92, 2, 1}, Case{93, 3, 1}, Case{94, 2, 1}, Case{95, 4, 2}}) {
        CircleEntity circle(Vec3{0, 0, 0}, 2, Vec3{0, 0, 1});
        auto d = Picked(&circle, c.subtype, Vec3{0, 2, 0});
        // The value is switched off and its text removed before the layout, so that the list holds
        // leader lines and no text entity.
        d->style.showMeasuredValue = 0;
        d->DeleteSubEntity(0);
        ASSERT_EQ(d->Regenerate(), 1);
        DynArray list(sizeof(DrawingEntity*), 8);
        ASSERT_EQ(d->Explode(list), c.lines) << int(c.subtype);
        int terminated = 0;
        for (int i = 0; i < list.GetCount(); ++i) {
            auto* line = *static_cast<DrawingEntity**>(list.At(i));
            // Terminators are counted by the start arrow flag alone, so each one has to sit at the
            // first point of its line.
            if (line->attributes.lineAttributes.GetStartArrowFlag())
                ++terminated;
        }
        EXPECT_EQ(terminated, c.terminated) << int(c.subtype);
        if (c.subtype == 95) {
            auto* first = *static_cast<DrawingEntity**>(list.At(0));
            ExpectPoint(first->points[0], Vec3{0, -2, 0}, "the first terminated line starts opposite P1");
        }
        // The exploded entities belong to the caller, and the list holds only pointers to them, so
        // they are deleted one by one.
        for (int i = 0; i < list.GetCount(); ++i)
            (*static_cast<DrawingEntity**>(list.At(i)))->DeleteThis(1);
        d->DetachLinks(false, false);
    }
}

namespace {

class RadialDimensionDrawTest : public TopViewFixture {};

struct PixelPoint {
    int x, y;
};

} // namespace

TEST_F(RadialDimensionDrawTest, DiameterDrawsItsFirstTerminatorOppositeTheCurvePoint) {
    // The top view maps (x, y) to pixel (40 x, 400 - 40 y): W = (5, 3) is pixel (200, 280).
    CircleEntity circle(Vec3{5, 5, 0}, 2, Vec3{0, 0, 1});
    auto d = Picked(&circle, 95, Vec3{5, 7, 0});
    d->style.showMeasuredValue = 0;
    d->DeleteSubEntity(0);
    ASSERT_EQ(d->Regenerate(), 1);
    // Drops what was recorded so far, so that the first fill found below comes from this Draw.
    Clear();
    d->Draw(1);
    // Each terminator is one filled polygon starting at its tip (within the pixel rounding).
    const std::vector<std::string> fills = Calls("FillPolygon");
    ASSERT_GE(fills.size(), 2u);
    // The order matters: the end opposite the pick is filled first, then the picked point (5, 7),
    // which is pixel (200, 400 - 280) = (200, 120).
    const PixelPoint tips[2] = {{200, 280}, {200, 120}};
    for (int i = 0; i < 2; ++i) {
        int x = 0, y = 0;
        // The two numbers after the name are skipped and the next pair is the polygon's first
        // vertex. Skipped fields do not count, so a full match returns 2.
        ASSERT_EQ(std::sscanf(fills[size_t(i)].c_str(), "FillPolygon %*d %*d %d,%d", &x, &y), 2)
            << fills[size_t(i)];
        EXPECT_NEAR(x, tips[i].x, 1) << fills[size_t(i)];
        EXPECT_NEAR(y, tips[i].y, 1) << fills[size_t(i)];
    }
    d->DetachLinks(false, false);
}
