// Helices and spirals, display points and edge measures, intersections, splits and spline edges from
// control data.
#include "AcisGEI/AcisCrv.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysSound.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/CurveOps.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Runs the base set-up first, because state_ is used straight after it.
class AcisCrvOpsTest : public AcisTest {
protected:
    void SetUp() override {
        AcisTest::SetUp();
        state_->toolCursorId = 7;
    }
};

// Distance from the z axis; z itself is ignored. It therefore measures a radius only for shapes
// built around that axis.
double RadiusAbout(const Vec3& p) {
    return std::hypot(p.x, p.y);
}

// Samples of the edge at even fractions.
std::vector<Vec3> Samples(EDGE* edge, int n) {
    std::vector<Vec3> out;
    // Runs to n inclusive, so n = 2 gives the fractions 0, 0.5 and 1. n must be above zero, or the
    // division below gives no number.
    for (int i = 0; i <= n; ++i) {
        Vec3 p{0, 0, 0};
        EXPECT_EQ(AcisEvalEdgeAt(edge, static_cast<double>(i) / n, &p, nullptr), 1);
        out.push_back(p);
    }
    return out;
}

// The angle the samples turn through about the z axis, in turns.
double TurnsAboutZ(const std::vector<Vec3>& samples) {
    double total = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        double step = std::atan2(samples[i].y, samples[i].x) - std::atan2(samples[i - 1].y, samples[i - 1].x);
        // Brings a step that crosses the cut of atan2 back to the short way round: from 3.1 to
        // -3.1 is -6.2, which becomes 0.083. This holds only while neighbouring samples are less
        // than half a turn apart; 400 samples over five turns are 4.5 degrees apart.
        step = std::remainder(step, 2 * M_PI);
        total += step;
    }
    return std::fabs(total) / (2 * M_PI);
}

// The numbers of one helix in the order FillHelix stores them: the axis mode goes into s2, the
// other four into r[0] to r[3]. A height of zero asks for a flat spiral.
struct HelixSpec {
    int16_t axisMode;
    double pitch, diameter, taper, height;
};

// Sets up the entity only; no kernel edge exists until AcisMakeHelix is called on it. An empty
// point list leaves the entity without axis points, which the path helix tests rely on.
void FillHelix(ACurveEntity& helix, const HelixSpec& spec, std::vector<Vec3> points) {
    helix.attributes.subtype = 10;
    helix.s1 = 1;
    helix.s2 = spec.axisMode;
    helix.r[0] = spec.pitch;
    helix.r[1] = spec.diameter;
    helix.r[2] = spec.taper;
    helix.r[3] = spec.height;
    if (!points.empty())
        helix.SetPoints(points.data(), static_cast<int32_t>(points.size()));
}

// The number of turns is the height over the pitch: 10 / 2 = 5, and 5 / 2 = 2.5. The flat spiral
// has no height, so its turns come from the radius: it grows from 1 to 5 by a pitch of 1 a turn,
// which makes 4.
TEST_F(AcisCrvOpsTest, HelixSpringAndSpiralFollowTheirNumbers) {
    struct Case {
        HelixSpec spec;
        double startRadius, endRadius, endHeight, turns;
    };
    // The radius grows by the tangent of the taper for each unit of height: 2 + 10 * 0.0875, about
    // 2.875.
    const double taperEnd = 2 + 10 * std::tan(5 * M_PI / 180);
    const Case cases[] = {
        {{0, 2, 4, 0, 10}, 2, 2, 10, 5},        // plain helix: five turns of radius 2
        {{0, 2, 4, 0, 5}, 2, 2, 5, 2.5},        // axis cut to its height
        {{0, 2, 4, 5, 10}, 2, taperEnd, 10, 5}, // 5-degree tapered spring
        {{0, 1, 10, 0, 0}, 1, 5, 0, 4},         // flat spiral from radius 1 to 5
    };
    for (const Case& c : cases) {
        ACurveEntity helix;
        FillHelix(helix, c.spec, {{0, 0, 0}, {0, 0, 10}});
        EDGE* edge = nullptr;
        BODY* body = nullptr;
        // With wire mode 0 the result is a bare edge and the body stays null, so the edge is what
        // has to be deleted at the end of the loop.
        ASSERT_EQ(AcisMakeHelix(&helix, 0, &edge, &body), 1) << c.spec.taper << " " << c.spec.height;
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(body, nullptr);
        const std::vector<Vec3> samples = Samples(edge, 400);
        EXPECT_NEAR(RadiusAbout(samples.front()), c.startRadius, 1e-5);
        EXPECT_NEAR(RadiusAbout(samples.back()), c.endRadius, 1e-5);
        EXPECT_NEAR(samples.back().z, c.endHeight, 1e-5);
        EXPECT_NEAR(TurnsAboutZ(samples), c.turns, 1e-3);
        // Only an untapered helix with a height keeps one radius all along, so the tapered spring
        // and the flat spiral are left out.
        if (c.spec.taper == 0 && c.spec.height > 0) {
            for (const Vec3& p : samples)
                ASSERT_NEAR(RadiusAbout(p), 2, 1e-5);
        }
        api_del_entity(edge);
    }
}

TEST_F(AcisCrvOpsTest, HelixFromBadNumbersMakesNothing) {
    // The first spec sits right on the limit: half of the diameter 10 is 5, and a pitch equal to
    // it is already refused.
    const HelixSpec specs[] = {
        {0, 5, 10, 0, 0}, // spiral pitch not below half the diameter
        {0, 0, 4, 0, 10}, // no pitch
    };
    for (const HelixSpec& spec : specs) {
        ACurveEntity helix;
        FillHelix(helix, spec, {{0, 0, 0}, {0, 0, 10}});
        // Both pointers start as non-null markers, so the null checks show that a failed call
        // clears what it was given.
        EDGE* edge = reinterpret_cast<EDGE*>(1);
        BODY* body = reinterpret_cast<BODY*>(1);
        EXPECT_EQ(AcisMakeHelix(&helix, 1, &edge, &body), 0);
        EXPECT_EQ(edge, nullptr);
        EXPECT_EQ(body, nullptr);
    }
    ACurveEntity close;
    // The numbers are good here but the two axis points are only 1e-7 apart, too close to give the
    // axis a direction.
    FillHelix(close, {0, 2, 4, 0, 10}, {{0, 0, 0}, {0, 0, 1e-7}});
    EDGE* edge = nullptr;
    BODY* body = nullptr;
    EXPECT_EQ(AcisMakeHelix(&close, 0, &edge, &body), 0);
}

// The bend finds its path through a link on the helix entity. With no link it answers 0 and hands
// back the edge it was given, so the caller keeps a usable straight helix.
TEST_F(AcisCrvOpsTest, PathHelixWithoutItsPathStaysStraight) {
    ACurveEntity helix;
    FillHelix(helix, {2, 2, 4, 0, 10}, {});
    EDGE* edge = nullptr;
    BODY* body = nullptr;
    ASSERT_EQ(AcisMakeHelix(&helix, 1, &edge, &body), 1);
    ASSERT_NE(body, nullptr);
    EDGE* before = edge;
    EXPECT_EQ(AcisBendWireAlongCurve(&helix, 1, &edge, &body), 0);
    EXPECT_EQ(edge, before);
    const std::vector<Vec3> samples = Samples(edge, 200);
    EXPECT_NEAR(samples.back().z, 10, 1e-5);
    // Half the diameter, as every other axis mode.
    EXPECT_NEAR(RadiusAbout(samples.front()), 2, 1e-5);
    api_del_entity(body);
}

// A path helix laid along its path: along a straight path up the z axis it stays the straight helix; along
// a quarter circle of radius 20 each point keeps the helix radius from the path. Both modes hand out the
// bent wire and its edge.
TEST_F(AcisCrvOpsTest, PathHelixBendsAlongItsPath) {
    const Vec3 centre{0, 0, 0}, start{20, 0, 0}, end{0, 20, 0}, normal{0, 0, 1};
    // The length of the quarter circle of radius 20: 20 * pi / 2. The helix is made exactly this
    // high so that its end falls on the end of the path.
    const double quarter = 10 * M_PI;
    for (int16_t wireMode = 0; wireMode <= 1; ++wireMode) {
        SCOPED_TRACE(wireMode);
        LineEntity straight(Vec3{0, 0, 0}, Vec3{0, 0, 10});
        CircleEntity arc(9, nullptr, &centre, &start, &end, &normal);
        struct Case {
            DrawingEntity* path;
            double height, pitch;
        };
        const Case cases[] = {{&straight, 10, 2}, {&arc, quarter, 4}};
        for (const Case& c : cases) {
            ACurveEntity helix;
            FillHelix(helix, {2, c.pitch, 4, 0, c.height}, {});
            // This link is what tells AcisBendWireAlongCurve which path to follow. It has to exist
            // before the bend is called.
            ASSERT_TRUE(CreateLink(c.path, &helix, 125, 0, 3));
            EDGE* edge = nullptr;
            BODY* body = nullptr;
            ASSERT_EQ(AcisMakeHelix(&helix, wireMode, &edge, &body), 1);
            // Taken before the bend, because edge and body are passed by address and may come back
            // as different objects.
            const std::vector<Vec3> before = Samples(edge, 400);
            ASSERT_EQ(AcisBendWireAlongCurve(&helix, wireMode, &edge, &body), 1);
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(edge, AcisFirstEdge(body));
            const std::vector<Vec3> after = Samples(edge, 400);
            for (size_t i = 0; i < after.size(); ++i) {
                const Vec3& p = after[i];
                if (c.path == &straight) {
                    ASSERT_NEAR(p.x, before[i].x, 1e-5) << i;
                    ASSERT_NEAR(p.y, before[i].y, 1e-5) << i;
                    ASSERT_NEAR(p.z, before[i].z, 1e-5) << i;
                } else {
                    // Distance from a circle of radius 20 in the plane z = 0: the gap in the plane
                    // and the height combined. A point at radius 22 and z = 0 gives 2, as does one
                    // at radius 20 and z = 2.
                    ASSERT_NEAR(std::hypot(RadiusAbout(p) - 20, p.z), 2, 1e-5) << i;
                }
            }
            if (c.path == &arc) {
                // It ends around the arc's end, across the arc's last direction (-x).
                EXPECT_NEAR(after.back().x, 0, 1e-5);
                EXPECT_NEAR(std::hypot(after.back().y - 20, after.back().z), 2, 1e-5);
            }
            api_del_entity(body);
            // The path lives longer than the helix, so the link between them is undone before the
            // helix goes out of scope.
            DetachAllLinks(&helix, false, false);
        }
    }
}

// A bare circular edge about the origin in the xy plane.
EDGE* CircleEdge(double radius, double ratio, double start, double end) {
    // A ratio of 1 makes a circle; any other makes an ellipse whose second half-axis is the ratio
    // times the radius, such as 10 and 5 for a ratio of 0.5. The angles are in radians. The caller
    // deletes the edge.
    EDGE* edge = nullptr;
    EXPECT_TRUE(api_mk_ed_ellipse(SPAposition(0, 0, 0), SPAunit_vector(0, 0, 1), SPAvector(radius, 0, 0),
                                  ratio, start, end, edge)
                    .ok());
    return edge;
}

EDGE* LineEdge(const SPAposition& a, const SPAposition& b) {
    EDGE* edge = nullptr;
    EXPECT_TRUE(api_mk_ed_line(a, b, edge).ok());
    return edge;
}

// A positive count is only a starting wish, which the sampler changes to suit length and
// tolerance: the same 0.3 long line gets 90 points at a tolerance of 0.001 and 30 at 0.075. A
// negative count is taken as it stands: -7 gives 7 points on the circle where 100 became 3997.
TEST_F(AcisCrvOpsTest, OwnSamplerCountsByLengthAndTolerance) {
    struct Case {
        EDGE* edge;
        int32_t asked;
        double tolerance;
        int32_t expected;
    };
    // 0.1 long: an arc of radius 0.05 over 2 radians; its chord height over two steps of nine scales 10
    // to 12.
    const Case cases[] = {
        {LineEdge(SPAposition(0, 0, 0), SPAposition(0.3, 0, 0)), 10, 0.001, 90},
        {LineEdge(SPAposition(0, 0, 0), SPAposition(0.3, 0, 0)), 10, 0.075, 30},
        {CircleEdge(0.05, 1, 0, 2), 10, 0.001, 12},
        {CircleEdge(100, 1, 0, 2 * M_PI), 100, 0.001, 3997},
        {CircleEdge(100, 1, 0, 2 * M_PI), -7, 0.001, 7},
    };
    // The sampler is not told how large the buffer is. It has to hold the largest expected count,
    // 3997, so a new case with more points needs a larger one.
    std::vector<Vec3> points(4000);
    for (const Case& c : cases) {
        // The count goes in as the number asked for and comes out as the number written, so each
        // case works on a copy.
        int32_t count = c.asked;
        EXPECT_EQ(AcisSampleCurve(c.edge, points.data(), &count, c.tolerance, 1, 0), 1);
        EXPECT_EQ(count, c.expected) << c.asked << " " << c.tolerance;
        api_del_entity(c.edge);
    }
}

// Sampling by length walks from each point to the next one step of length on: the points are those at
// the fractions of the whole length, as solved from the start, on a curve whose speed varies (an ellipse
// and a spline through uneven points) and on an arc of a circle.
TEST_F(AcisCrvOpsTest, SamplesByLengthLieAtEvenFractionsOfTheLength) {
    const std::vector<SPAposition> uneven = {SPAposition(0, 0, 0), SPAposition(0.2, 3, 0),
                                             SPAposition(5, 3.5, 1), SPAposition(5.1, 0, 0),
                                             SPAposition(12, -4, 2)};
    EDGE* spline = nullptr;
    ASSERT_TRUE(api_mk_ed_cubic(int(uneven.size()), uneven.data(), SPAunit_vector(0, 0, 0),
                                SPAunit_vector(0, 0, 0), 0, spline)
                    .ok());
    // The flat ellipse and the spline change speed along their parameter, so points even in
    // parameter would fail here. The circle arc has a constant speed and covers the plain case.
    for (EDGE* edge : {CircleEdge(10, 0.2, 0, 5), spline, CircleEdge(3, 1, 0, 2)}) {
        const int32_t n = 41;
        std::vector<Vec3> points(n);
        ASSERT_EQ(SampleCurveByLength(edge, points.data(), n), 1);
        const curve& c = edge->geometry()->equation();
        double lo = 0, hi = 0;
        AcisEdgeCurveRange(edge, lo, hi);
        const double length = c.length(lo, hi, 1);
        for (int32_t i = 0; i < n; ++i) {
            // The reference solves each point from the start of the curve, so errors do not add up
            // as they could in a walk. The last point takes the end of the range directly, so that
            // the solver's rounding cannot move it.
            const double t = i + 1 == n ? hi : c.length_param(lo, length * i / (n - 1));
            const SPAposition p = c.eval_position(t);
            EXPECT_NEAR(points[size_t(i)].x, p.x(), 1e-6) << i;
            EXPECT_NEAR(points[size_t(i)].y, p.y(), 1e-6) << i;
            EXPECT_NEAR(points[size_t(i)].z, p.z(), 1e-6) << i;
        }
        api_del_entity(edge);
    }
}

// Counts the polls of the key source below. It is set back to 0 before each walk, since otherwise
// the second walk would never see the Escape.
int gSamplingKeyPolls = 0;
// Escape pressed once: later polls find no key waiting.
int32_t SamplingEscapeOnce() {
    return gSamplingKeyPolls++ == 0 ? 27 : 126;
}

// A walk by length over a damaged curve can take minutes: Escape answered Yes ends it, the points left
// spread by parameter so that the display is still whole and on the curve; answered No, the walk gives
// the same points as without the key.
TEST_F(AcisCrvOpsTest, EscapeEndsAWalkByLengthWithItsPointsStillOnTheCurve) {
    EDGE* ellipse = CircleEdge(10, 0.5, 0, 2 * M_PI);
    const int32_t n = 400;
    std::vector<Vec3> plain(n), stopped(n), goneOn(n);
    ASSERT_EQ(SampleCurveByLength(ellipse, plain.data(), n), 1);
    struct Answer {
        SysBoxButton button;
        std::vector<Vec3>* points;
    };
    for (const Answer& answer : {Answer{SysButtonYes, &stopped}, Answer{SysButtonNo, &goneOn}}) {
        // The key source is global: it is put in for one walk and taken out again with a null
        // pointer, so later tests do not poll it.
        AcisSetKeySource(SamplingEscapeOnce);
        gSamplingKeyPolls = 0;
        gAcisInterruptCountdown = 75; // the 75th point's check polls the keys
        // Cleared for each walk. The value read after the loop then belongs to the last one,
        // answered No, so the order of the two answers matters.
        state_->interruptCode = 0;
        // The answer is queued first because the question comes up inside the sampling call.
        SYS_ScriptBoxAnswer(answer.button);
        ASSERT_EQ(SampleCurveByLength(ellipse, answer.points->data(), n), 1);
        AcisSetKeySource(nullptr);
    }
    EXPECT_EQ(state_->interruptCode, 0); // after No
    double moved = 0;
    for (int32_t i = 0; i < n; ++i) {
        const Vec3& p = stopped[size_t(i)];
        // The equation of the ellipse with half-axes 10 and 5. It holds for points spread by
        // parameter as well as for those walked by length, so it tests only that they lie on the
        // curve.
        EXPECT_NEAR(p.x * p.x / 100 + p.y * p.y / 25, 1, 1e-9) << i;
        moved = std::max(moved, PointDistance(p, plain[size_t(i)]));
        EXPECT_NEAR(PointDistance(goneOn[size_t(i)], plain[size_t(i)]), 0, 1e-12) << i;
        // The stop comes with the 75th point, so the points before it keep the places the walk
        // gave them.
        if (i < 75) {
            EXPECT_NEAR(PointDistance(p, plain[size_t(i)]), 0, 1e-12) << i;
        }
    }
    EXPECT_GT(moved, 0.01); // the points after the stop were not walked by length
    EXPECT_NEAR(PointDistance(stopped.back(), plain.back()), 0, 1e-9);
    api_del_entity(ellipse);
}

TEST_F(AcisCrvOpsTest, FacetedDisplayRunsFromStartToEndWithinTheScratchBuffer) {
    CircleEntity circle;
    circle.data.center = Vec3{0, 0, 0};
    circle.data.normal = Vec3{0, 0, 1};
    circle.data.xAxis = Vec3{1, 0, 0};
    circle.data.radius = 3;
    circle.data.angle = 90;
    circle.data.startAngle = 0;
    circle.data.endAngle = 90;
    ASSERT_NE(AcisGetOrMakeEntity(&circle), nullptr);
    for (int level = 1; level <= 5; ++level) {
        // A finer or coarser level may change the number of points but not the ends of the arc,
        // nor its radius of 3. At each level the count has to stay within the scratch buffer.
        circle.attributes.resolutionLevel = static_cast<uint8_t>(level);
        ASSERT_EQ(AcisRegenCurveDisplay(&circle), 1);
        ASSERT_GE(circle.floatPointCount, 2);
        ASSERT_LE(circle.floatPointCount, kScratchCapacity);
        const Vec3f& first = circle.floatPoints[0];
        // The arc covers 90 degrees, so the display has to start at (3, 0) and finish at (0, 3).
        // Points stored in reverse would fail both end checks.
        const Vec3f& last = circle.floatPoints[circle.floatPointCount - 1];
        EXPECT_NEAR(first.x, 3, 1e-5);
        EXPECT_NEAR(last.y, 3, 1e-5);
        for (int32_t i = 0; i < circle.floatPointCount; ++i)
            EXPECT_NEAR(std::hypot(circle.floatPoints[i].x, circle.floatPoints[i].y), 3, 1e-4);
    }
}

TEST_F(AcisCrvOpsTest, ClosestPointFractionsAroundTheSeam) {
    CircleEntity circle;
    circle.data.center = Vec3{0, 0, 0};
    circle.data.normal = Vec3{0, 0, 1};
    circle.data.xAxis = Vec3{1, 0, 0};
    circle.data.radius = 1;
    circle.data.angle = 360;
    ASSERT_NE(AcisGetOrMakeEntity(&circle), nullptr);
    struct Case {
        double angle, passedIn, expected;
    };
    // The fraction is read before it is written: 0 asks for an answer between 0 and 1, while -10
    // asks for the raw kernel parameter, here the angle of 1 radian. The first case lies 0.01
    // radians before the seam and gives 1 - 0.0016 = 0.9984.
    const Case cases[] = {
        {-0.01, 0, 1 - 0.01 / (2 * M_PI)}, // just before the seam: the end, not a negative fraction
        {1.0, 0, 1 / (2 * M_PI)},
        {1.0, -10, 1.0}, // the kernel's own parameter
    };
    for (const Case& c : cases) {
        Vec3 foot{0, 0, 0}, derivative{0, 0, 0};
        double fraction = c.passedIn;
        // Twice the radius out along the same ray, so the nearest point of the unit circle is
        // exactly (cos, sin) of the angle.
        const Vec3 point{2 * std::cos(c.angle), 2 * std::sin(c.angle), 0};
        EXPECT_EQ(AcisClosestPointOnCurve(&circle, point, &foot, &derivative, &fraction), 1);
        EXPECT_NEAR(fraction, c.expected, 1e-6) << c.angle << " " << c.passedIn;
        EXPECT_NEAR(foot.x, std::cos(c.angle), 1e-6);
        EXPECT_NEAR(foot.y, std::sin(c.angle), 1e-6);
    }
}

TEST_F(AcisCrvOpsTest, PointAtLengthAndLengthAlongALine) {
    LineEntity line(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    struct Case {
        double length, x, fraction;
    };
    // A length beyond the end stops there: 15 along a line of length 10 gives x = 10 and the
    // fraction 1, and the call still answers 1.
    const Case cases[] = {{4, 4, 0.4}, {15, 10, 1}};
    for (const Case& c : cases) {
        double fraction = -1;
        Vec3 p{0, 0, 0}, d{0, 0, 0};
        EXPECT_EQ(AcisPointAtLength(&line, c.length, &fraction, &p, &d), 1);
        EXPECT_NEAR(p.x, c.x, 1e-6);
        EXPECT_NEAR(fraction, c.fraction, 1e-9);
    }
    double length = -1;
    // The last two arguments are fractions of the curve: from 0.25 to 0.75 of 10 is 5.
    EXPECT_EQ(AcisCurveEntityLength(&line, &length, 0.25, 0.75), 1);
    EXPECT_NEAR(length, 5, 1e-9);
    EXPECT_EQ(AcisCurveEntityLength(nullptr, &length, 0, 1), 0);
}

TEST_F(AcisCrvOpsTest, CircleEdgeSweeps) {
    struct Case {
        double ratio, end;
        int16_t answered;
        double sweep;
    };
    // The unit of the sweep depends on the case: a full circle answers 360, a part of one answers
    // its angle in radians, so a half circle gives pi. An ellipse is not answered and its sweep
    // reads zero.
    const Case cases[] = {{1, 2 * M_PI, 1, 360}, {1, M_PI, 1, M_PI}, {0.5, 2 * M_PI, 0, 0}};
    for (const Case& c : cases) {
        EDGE* edge = CircleEdge(2, c.ratio, 0, c.end);
        Vec3 centre{9, 9, 9}, normal{0, 0, 0};
        double radius = 0, sweep = 0;
        EXPECT_EQ(AcisCircleEdgeParameters(edge, SPAtransf(), &centre, &radius, &sweep, &normal), c.answered);
        EXPECT_NEAR(sweep, c.sweep, 1e-9);
        if (c.answered) {
            EXPECT_NEAR(radius, 2, 1e-9);
            EXPECT_NEAR(normal.z, 1, 1e-9);
        }
        api_del_entity(edge);
    }
}

TEST_F(AcisCrvOpsTest, CircleEdgeDataPlacesTheCentre) {
    const SPAtransf moved = translate_transf(SPAvector(1, 2, 3));
    struct Case {
        double ratio;
        int16_t answered;
    };
    // A ratio that falls short of 1 by a millionth still counts as a circle, while 0.5 is refused.
    const Case cases[] = {{1, 1}, {1 - 0.000001, 1}, {0.5, 0}};
    for (const Case& c : cases) {
        EDGE* edge = CircleEdge(2, c.ratio, 0, 2 * M_PI);
        Vec3 centre{9, 9, 9}, normal{0, 0, 0};
        double radius = 0, second = 0;
        EXPECT_EQ(AcisGetCircleEdgeData(edge, moved, &centre, &radius, &second, &normal), c.answered);
        // The edge is centred at the origin, so (1, 2, 3) comes from the transform alone. The
        // normal is a direction and stays +z under the move. When refused, the centre keeps the 9
        // it started with.
        if (c.answered) {
            EXPECT_NEAR(centre.x, 1, 1e-9);
            EXPECT_NEAR(centre.y, 2, 1e-9);
            EXPECT_NEAR(centre.z, 3, 1e-9);
            EXPECT_NEAR(radius, 2, 1e-9);
            EXPECT_NEAR(normal.z, 1, 1e-9);
        } else {
            EXPECT_EQ(centre.x, 9);
        }
        api_del_entity(edge);
    }
    // A null edge is turned down before the outputs are used, since these are null as well.
    EXPECT_EQ(AcisGetCircleEdgeData(nullptr, moved, nullptr, nullptr, nullptr, nullptr), 0);
}

// A full circle in the xy plane with its centre on the x axis. The entity's angle is in degrees,
// unlike the radians of CircleEdge.
void SetCircle(CircleEntity& c, double x, double radius) {
    c.data.center = Vec3{x, 0, 0};
    c.data.normal = Vec3{0, 0, 1};
    c.data.xAxis = Vec3{1, 0, 0};
    c.data.radius = radius;
    c.data.angle = 360;
}

TEST_F(AcisCrvOpsTest, TwoCirclesMeetTwiceWithinTheCallersRoom) {
    CircleEntity a, b;
    SetCircle(a, 0, 1);
    SetCircle(b, 1, 1);
    struct Case {
        int16_t room, found;
    };
    // The count goes in as the room and comes out as the number found. A room of 1 caps the
    // answer, but 0 and -3 set no cap and both points are written, so the array must have space
    // for them.
    const Case cases[] = {{0, 2}, {1, 1}, {-3, 2}};
    for (const Case& c : cases) {
        Vec3 points[3] = {};
        int16_t count = c.room;
        AcisIntersectCurves(&a, &b, nullptr, points, &count);
        ASSERT_EQ(count, c.found) << c.room;
        for (int i = 0; i < count; ++i) {
            // Unit circles centred at x = 0 and x = 1 cross halfway between, at y = plus and minus
            // 0.866.
            EXPECT_NEAR(points[i].x, 0.5, 1e-6);
            EXPECT_NEAR(std::fabs(points[i].y), std::sqrt(0.75), 1e-6);
        }
    }
}

// The array holds plain pointers and the curves in it belong to the test, so each one is deleted
// by hand. Each entry must be a CurveEntity, as the cast does not check.
void DeleteCurves(DynArray& curves) {
    for (int i = 0; i < curves.GetCount(); ++i)
        static_cast<CurveEntity*>(curves.At(i))->DeleteThis(1);
}

TEST_F(AcisCrvOpsTest, SplittingALineAtItsMiddleGivesTwoHalves) {
    LineEntity line(Vec3{0, 0, 0}, Vec3{4, 0, 0});
    DynArray pieces;
    ASSERT_EQ(AcisSplitCurveAtPick(&line, Vec3{2, 0, 0}, &pieces), 1);
    ASSERT_EQ(pieces.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* piece = static_cast<CurveEntity*>(pieces.At(i));
        EXPECT_NEAR(piece->GetLength(0, 1), 2, 1e-6);
        Vec3 start{0, 0, 0};
        piece->Evaluate(1, 0, &start, nullptr);
        // The pieces come in the order of the line's direction: the first starts at x = 0, the
        // second at x = 2.
        EXPECT_NEAR(start.x, 2.0 * i, 1e-6);
    }
    DeleteCurves(pieces);
    DynArray none;
    // A pick only 0.00005 from the start would leave a piece of almost no length. The split is
    // refused and the list stays empty.
    EXPECT_EQ(AcisSplitCurveAtPick(&line, Vec3{0.00005, 0, 0}, &none), 0);
    EXPECT_EQ(none.GetCount(), 0);
}

// The list holds the through-points first and then one handle for each, so its length is even: six
// entries are three points and three handles.
void FillInterpolated(BSplineEntity& spline, const std::vector<Vec3>& points) {
    spline.attributes.subtype = 4;
    spline.SetPoints(points.data(), static_cast<int32_t>(points.size()));
}

TEST_F(AcisCrvOpsTest, InterpolatedSplineJoinsItsBezierSegmentsThroughItsPoints) {
    // Three through-points, then their outgoing handles.
    BSplineEntity spline;
    FillInterpolated(spline, {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {1, 1, 0}, {5, -1, 0}, {9, 1, 0}});
    ASSERT_EQ(AcisJoinEdges(&spline), 1);
    EDGE* edge = AcisGetEntityEdge(&spline);
    ASSERT_NE(edge, nullptr);
    Vec3 start{0, 0, 0}, end{0, 0, 0};
    AcisEvalEdgeAt(edge, 0, &start, nullptr);
    AcisEvalEdgeAt(edge, 1, &end, nullptr);
    EXPECT_NEAR(start.x, 0, 1e-6);
    EXPECT_NEAR(end.x, 8, 1e-6);
    SPAposition foot;
    // Drops the middle through-point onto the joined curve. A distance of zero shows that the two
    // segments meet there and not just near it.
    ASSERT_TRUE(edge->geometry()->equation().point_perp(SPAposition(4, 0, 0), foot));
    EXPECT_NEAR((foot - SPAposition(4, 0, 0)).len(), 0, 1e-6);
}

TEST_F(AcisCrvOpsTest, AHandleOnItsPointDropsThatSegmentWithABeep) {
    BSplineEntity spline;
    // The fourth entry is the handle of the first point and lies exactly on it. Of the two
    // segments only the second can then be built, and the call still answers 1.
    FillInterpolated(spline, {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {0, 0, 0}, {5, -1, 0}, {9, 1, 0}});
    ENTITY_LIST segments;
    // Read before the call, because the counter may already hold beeps from elsewhere.
    const int beeps = SYS_BeepCount();
    EXPECT_EQ(AcisBezierSegments(&spline, segments), 1);
    EXPECT_EQ(SYS_BeepCount(), beeps + 1);
    ASSERT_EQ(segments.count(), 1);
    for (int i = 0; i < segments.count(); ++i)
        api_del_entity(segments[i]);
    LineEntity notSpline(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    EXPECT_EQ(AcisJoinEdges(&notSpline), 0);
}

// Scales a cubic with uneven weights by 2 and reads the control data back from the kernel. Uneven
// weights matter, because with equal ones a transform that dropped them would go unnoticed.
TEST_F(AcisCrvOpsTest, ScalingControlPointsKeepsWeightsAndKnots) {
    const SPAposition points[4] = {SPAposition(0, 0, 0), SPAposition(1, 2, 0), SPAposition(3, 2, 0),
                                   SPAposition(4, 0, 1)};
    const double weights[4] = {1, 0.5, 2, 1};
    const double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    EDGE* edge = nullptr;
    ASSERT_TRUE(api_mk_ed_int_ctrlpts(3, 1, 0, 0, 4, points, weights, 1e-6, 8, knots, 1e-6, edge).ok());
    ACurveEntity nurb;
    AcisAttachBody(&nurb, edge, 1);
    Transform scale;
    scale.ScaleUniform(scale, 2);
    ASSERT_EQ(AcisTransformCurveControlPoints(&nurb, scale), 1);
    EDGE* scaled = AcisGetEntityEdge(&nurb);
    ASSERT_NE(scaled, nullptr);
    // This edge is made in addition to the entity's own, so it is deleted at the end, while the
    // scaled one stays with the entity.
    EDGE* spline = nullptr;
    ASSERT_TRUE(api_edge_to_spline(scaled, spline).ok());
    std::unique_ptr<curve> copy(spline->geometry()->equation().trans_curve());
    auto* free = dynamic_cast<intcurve*>(copy.get());
    ASSERT_NE(free, nullptr);
    int dim = 0, degree = 0, count = 0, knotCount = 0;
    logical rational = 0;
    SPAposition* out = nullptr;
    double *outWeights = nullptr, *outKnots = nullptr;
    // The kernel allocates the three arrays and hands them over, hence the delete[] calls at the
    // end.
    bs3_curve_to_array(free->cur(), dim, degree, rational, count, out, outWeights, knotCount, outKnots);
    ASSERT_EQ(count, 4);
    ASSERT_TRUE(rational);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR((out[i] - SPAposition(2 * points[i].x(), 2 * points[i].y(), 2 * points[i].z())).len(), 0,
                    1e-9);
        // Multiplying all weights by one factor leaves a rational curve unchanged, so only their
        // ratios to the first are compared.
        EXPECT_NEAR(outWeights[i] / outWeights[0], weights[i] / weights[0], 1e-9);
    }
    ASSERT_EQ(knotCount, 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(outKnots[i], knots[i], 1e-9);
    delete[] out;
    delete[] outWeights;
    delete[] outKnots;
    api_del_entity(spline);
}

TEST_F(AcisCrvOpsTest, JoiningNeedsExactlyTwoCurvesAndNoCornerWhenSmooth) {
    LineEntity a(Vec3{0, 0, 0}, Vec3{1, 0, 0}), b(Vec3{1, 0, 0}, Vec3{1, 1, 0}),
        c(Vec3{1, 1, 0}, Vec3{2, 1, 0});
    struct Case {
        std::vector<LineEntity*> curves;
        int16_t smooth, joined;
    };
    // The first two lines meet at a right angle in (1, 0). That is refused when a smooth join is
    // asked for and accepted when it is not. Three curves are refused although they touch end to
    // end.
    const Case cases[] = {{{&a, &b, &c}, 0, 0}, {{&a, &b}, 1, 0}, {{&a, &b}, 0, 1}};
    for (const Case& k : cases) {
        DynArray curves;
        for (LineEntity* line : k.curves)
            curves.Append(line);
        // A fresh target for each case. It must end up with a kernel entity only when the join
        // succeeds.
        ACurveEntity target;
        EXPECT_EQ(AcisConnectCurveEntities(&curves, &target, k.smooth), k.joined);
        EXPECT_EQ(AcisGetEntity(&target) != nullptr, k.joined == 1);
    }
}

// A typed view of the array for easy indexing. It copies pointers only, so the curves are still
// deleted once, through the array.
std::vector<CurveEntity*> CurvesOf(const DynArray& array) {
    std::vector<CurveEntity*> out;
    for (int i = 0; i < array.GetCount(); ++i)
        out.push_back(static_cast<CurveEntity*>(array.At(i)));
    return out;
}

TEST_F(AcisCrvOpsTest, ABoxGivesItsTwelveEdgesWithTheirIdsAndNoSilhouettes) {
    SolidEntity solid;
    BODY* box = BoxAt(0, 0, 0, 2, 2, 2);
    ASSERT_EQ(AcisAttachBody(&solid, box, 1), 1);
    const std::vector<int32_t> faceIds = FaceIds(box), edgeIds = EdgeIds(box);
    DynArray edges, silhouettes;
    const Vec3 from{10, 5, 3}, to{0, 0, 0};
    EXPECT_EQ(AcisEntitySilhouettes(&solid, 1, 1, &from, &to, &edges, &silhouettes), 1);
    const std::vector<CurveEntity*> curves = CurvesOf(edges);
    ASSERT_EQ(curves.size(), 12u);
    EXPECT_EQ(silhouettes.GetCount(), 0);
    for (size_t i = 0; i < curves.size(); ++i) {
        // The curves come in the same order as the ids taken from the body, so an index in one
        // list serves for the other.
        EXPECT_EQ(curves[i]->edgeId, edgeIds[i]);
        // A box edge lies between two faces, so the curve carries two different ids, both found
        // among the body's faces.
        EXPECT_NE(curves[i]->firstFaceId, curves[i]->secondFaceId);
        for (int32_t id : {curves[i]->firstFaceId, curves[i]->secondFaceId})
            EXPECT_NE(std::find(faceIds.begin(), faceIds.end(), id), faceIds.end()) << id;
        EXPECT_NEAR(curves[i]->GetLength(0, 1), 2, 1e-6);
    }
    DeleteCurves(edges);
}

TEST_F(AcisCrvOpsTest, ACylinderSeenFromTheSideHasTwoStraightSilhouettesOfItsFace) {
    SolidEntity solid;
    BODY* cylinder = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 4), 1, 1, 1, nullptr, cylinder).ok());
    ASSERT_EQ(AcisAttachBody(&solid, cylinder, 1), 1);
    // Picks out the curved side, which the kernel treats as a cone. Ids are expected to be
    // non-zero, so 0 can stand for not found.
    int32_t sideId = 0;
    for (ENTITY* face : Faces(cylinder))
        if (static_cast<FACE*>(face)->geometry()->equation().type() == cone_type)
            sideId = AcisGetId(face);
    ASSERT_NE(sideId, 0);
    DynArray silhouettes;
    const Vec3 from{10, 0, 2}, to{0, 0, 2};
    // A null edge list means the edges are not wanted; the silhouettes are still made.
    EXPECT_EQ(AcisEntitySilhouettes(&solid, 1, 1, &from, &to, nullptr, &silhouettes), 1);
    const std::vector<CurveEntity*> curves = CurvesOf(silhouettes);
    ASSERT_EQ(curves.size(), 2u);
    for (CurveEntity* curve : curves) {
        EXPECT_EQ(curve->firstFaceId, sideId);
        // A silhouette lies inside a single face, so it has no second one.
        EXPECT_EQ(curve->secondFaceId, 0);
        EXPECT_NEAR(curve->GetLength(0, 1), 4, 1e-6);
        Vec3 start{0, 0, 0};
        curve->Evaluate(1, 0, &start, nullptr);
        EXPECT_NEAR(std::fabs(start.y), 1, 1e-6);
        // The two view points serve as a direction only. Seen from a true eye 10 away, the outline
        // of a unit cylinder would lie at x = 0.1 instead of 0.
        EXPECT_NEAR(start.x, 0, 1e-6);
    }
    DeleteCurves(silhouettes);
}

TEST_F(AcisCrvOpsTest, LawTextsMakeCurvesAndSheetsAndABadOneIsReportedOnce) {
    CurveEntity* curve = nullptr;
    ASSERT_EQ(AcisLawCurve(String(u"vec(x,2*x,cos(x))"), 0, 1, &curve), 1);
    ASSERT_NE(curve, nullptr);
    Vec3 end{0, 0, 0};
    // At parameter 1 the law gives (1, 2, cos 1), so the curve's fraction and the law's variable
    // agree over the range 0 to 1.
    curve->Evaluate(1, 1, &end, nullptr);
    EXPECT_NEAR(end.x, 1, 1e-6);
    EXPECT_NEAR(end.y, 2, 1e-6);
    EXPECT_NEAR(end.z, std::cos(1.0), 1e-6);
    curve->DeleteThis(1);

    SurfaceEntity* sheet = nullptr;
    ASSERT_EQ(AcisLawSurfaceSheet(String(u"vec(u,v,u*v)"), 0, 1, 0, 2, &sheet), 1);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->attributes.subtype, 225);
    ENTITY* body = AcisGetEntity(sheet);
    ASSERT_NE(body, nullptr);
    // The faces and edges of the new sheet must have ids already, as other code finds them by id.
    for (int32_t id : FaceIds(body))
        EXPECT_GT(id, 0);
    for (int32_t id : EdgeIds(body))
        EXPECT_GT(id, 0);
    sheet->DeleteThis(1);

    // One answer for the marker box and one for the report: a second report would find none left.
    const char16_t marker[] = u"the boolean operation failed";
    SYS_ScriptBoxAnswer(SysButtonOk);
    AcisReportError(outcome(KERN_BOOLEAN_FAILED), nullptr);
    // Makes sure the marker was really shown. Without this, the check after the bad law would pass
    // for the wrong reason.
    ASSERT_EQ(Text(SYS_LastScriptedBox().text), marker);
    SYS_ScriptBoxAnswer(SysButtonOk);
    curve = reinterpret_cast<CurveEntity*>(1);
    EXPECT_EQ(AcisLawCurve(String(u"vec(x,"), 0, 1, &curve), 0);
    EXPECT_EQ(curve, nullptr);
    // The last box must be another one than the marker, which proves that the unfinished law
    // raised a report of its own.
    EXPECT_NE(Text(SYS_LastScriptedBox().text), marker);

    // A curve law that reads z (a surface's or a warp's variable) is refused, not read past its parameter.
    SYS_ScriptBoxAnswer(SysButtonOk);
    curve = reinterpret_cast<CurveEntity*>(1);
    EXPECT_EQ(AcisLawCurve(String(u"vec(cos(x),sin(x),z/10)"), 0, 6.28, &curve), 0);
    EXPECT_EQ(curve, nullptr);
}

// From a distance of 2 the tangent points of a unit circle lie at x = 1 / 2 and y = plus and minus
// 0.866. From a point inside there are none, and the count comes back as 0 instead of its starting
// value of -1.
TEST_F(AcisCrvOpsTest, TangentPointsFromAPointOutsideACircleAndNoneFromInside) {
    CircleEntity circle;
    SetCircle(circle, 0, 1);
    Vec3 points[10] = {};
    int16_t count = -1;
    EXPECT_NE(AcisTangentLineFromPoint(&circle, Vec3{2, 0, 0}, Vec3{0, 0, 1}, points, &count), 0);
    ASSERT_EQ(count, 2);
    for (int i = 0; i < count; ++i) {
        EXPECT_NEAR(points[i].x, 0.5, 1e-6);
        EXPECT_NEAR(std::fabs(points[i].y), std::sqrt(0.75), 1e-6);
    }
    // Both points pass the check on the absolute y, so this rules out the same point given twice.
    EXPECT_NE(points[0].y, points[1].y);
    count = -1;
    AcisTangentLineFromPoint(&circle, Vec3{0.2, 0.1, 0}, Vec3{0, 0, 1}, points, &count);
    EXPECT_EQ(count, 0);
}

TEST_F(AcisCrvOpsTest, OffsetsOfARectangleChainAndOfALine) {
    LineEntity sides[4] = {LineEntity(Vec3{0, 0, 0}, Vec3{4, 0, 0}), LineEntity(Vec3{4, 0, 0}, Vec3{4, 2, 0}),
                           LineEntity(Vec3{4, 2, 0}, Vec3{0, 2, 0}),
                           LineEntity(Vec3{0, 2, 0}, Vec3{0, 0, 0})};
    DynArray chain, offset;
    for (LineEntity& side : sides)
        chain.Append(&side);
    const Vec3 up{0, 0, 1};
    ASSERT_EQ(AcisOffsetPlanarWire(&chain, 1, 1, &up, &offset), 1);
    const std::vector<CurveEntity*> curves = CurvesOf(offset);
    ASSERT_EQ(curves.size(), 4u);
    double total = 0;
    // The lengths are summed because a single side could be right while a corner is cut or
    // rounded. Two sides of 6 and two of 4 give 20.
    for (CurveEntity* curve : curves)
        total += curve->GetLength(0, 1);
    // Outwards for a loop running anticlockwise about the normal, corners sharp: 6 by 4.
    EXPECT_NEAR(total, 20, 1e-6);
    DeleteCurves(offset);

    LineEntity line(Vec3{0, 0, 0}, Vec3{4, 0, 0});
    CurveEntity* moved = nullptr;
    ASSERT_EQ(AcisOffsetCurveEntity(&line, 0, 0, 1, 1, &moved), 1);
    Vec3 start{0, 0, 0};
    moved->Evaluate(1, 0, &start, nullptr);
    // To the right of the line's direction seen from above.
    EXPECT_NEAR(start.y, -1, 1e-6);
    EXPECT_NEAR(moved->GetLength(0, 1), 4, 1e-6);
    moved->DeleteThis(1);
}

TEST_F(AcisCrvOpsTest, AFilletBetweenPerpendicularLinesIsAQuarterArc) {
    LineEntity a(Vec3{0, 0, 0}, Vec3{4, 0, 0}), b(Vec3{0, 0, 0}, Vec3{0, 4, 0});
    CurveEntity* arc = nullptr;
    // The two picks say which arms of the lines the arc is to join. Here the lines only meet at
    // the origin, so there is one corner to round.
    ASSERT_EQ(AcisCurveFillet(&a, &b, 0.5, Vec3{2, 0, 0}, Vec3{0, 2, 0}, &arc), 1);
    ASSERT_NE(arc, nullptr);
    // A quarter of a circle of radius 0.5: 0.5 * pi / 2.
    EXPECT_NEAR(arc->GetLength(0, 1), M_PI / 4, 1e-6);
    for (double t : {0.0, 0.3, 1.0}) {
        Vec3 p{0, 0, 0};
        arc->Evaluate(1, t, &p, nullptr);
        EXPECT_NEAR(PointDistance(p, Vec3{0.5, 0.5, 0}), 0.5, 1e-6);
    }
    arc->DeleteThis(1);
}

TEST_F(AcisCrvOpsTest, AFilletBetweenCrossingLinesIsAQuarterArcToo) {
    // The engine goes the long way round the circle for edges that cross: the short way rounds the corner.
    LineEntity a(Vec3{-4, 0, 0}, Vec3{10, 0, 0}), b(Vec3{0, -4, 0}, Vec3{0, 10, 0});
    CurveEntity* arc = nullptr;
    // Crossing lines have four corners, and the picks on the positive arms choose the one between
    // +x and +y.
    ASSERT_EQ(AcisCurveFillet(&a, &b, 2, Vec3{6, 0, 0}, Vec3{0, 6, 0}, &arc), 1);
    ASSERT_NE(arc, nullptr);
    // The short way round is 2 * pi / 2 = pi; the long way would be 3 * pi.
    EXPECT_NEAR(arc->GetLength(0, 1), M_PI, 1e-6);
    Vec3 middle{0, 0, 0};
    arc->Evaluate(1, 0.5, &middle, nullptr);
    // The arc's centre is (2, 2), and its middle is the point nearest the corner: 2 - 1.414 =
    // 0.586 in both x and y. An arc of the right length on the wrong side would fail here.
    EXPECT_NEAR(PointDistance(middle, Vec3{2 - std::sqrt(2.0), 2 - std::sqrt(2.0), 0}), 0, 1e-6);
    arc->DeleteThis(1);
}

TEST_F(AcisCrvOpsTest, ACircleCrossesAPlaneThroughItsCentreTwice) {
    CircleEntity circle;
    SetCircle(circle, 0, 1);
    struct Case {
        int16_t passedIn, found;
    };
    // The incoming count steers the search: 5 and 0 both give the two crossings, while -1 gives
    // just one. This differs from AcisIntersectCurves, where a negative count sets no limit.
    const Case cases[] = {{5, 2}, {0, 2}, {-1, 1}};
    for (const Case& c : cases) {
        Vec3 points[10] = {};
        int16_t count = c.passedIn;
        EXPECT_EQ(AcisCurvePlaneIntersections(&circle, Vec3{0, 0, 0}, Vec3{1, 0, 0}, points, &count), 1);
        ASSERT_EQ(count, c.found) << c.passedIn;
        for (int i = 0; i < count; ++i) {
            EXPECT_NEAR(points[i].x, 0, 1e-7);
            EXPECT_NEAR(std::fabs(points[i].y), 1, 1e-7);
        }
    }
}

TEST_F(AcisCrvOpsTest, TrimmingTheMiddleOutOfACircleLeavesOneArc) {
    CircleEntity circle;
    SetCircle(circle, 0, 1);
    DynArray pieces;
    // The cuts are at 90 and 180 degrees and the pick lies near 135, so the quarter between them
    // is removed. What is left runs from 180 through 270 to 90 degrees, with its middle at 315,
    // that is -45 degrees.
    const Vec3 second{-1, 0, 0};
    ASSERT_EQ(
        AcisTrimCurveAtPick(&circle, nullptr, Vec3{0, 1, 0}, &second, Vec3{-0.7, 0.7, 0}, nullptr, &pieces),
        1);
    const std::vector<CurveEntity*> curves = CurvesOf(pieces);
    ASSERT_EQ(curves.size(), 1u);
    // Three quarters stay, away from the picked quarter.
    EXPECT_NEAR(curves[0]->GetLength(0, 1), 1.5 * M_PI, 1e-6);
    Vec3 middle{0, 0, 0};
    curves[0]->Evaluate(1, 0.5, &middle, nullptr);
    EXPECT_NEAR(middle.x, std::cos(-M_PI / 4), 1e-6);
    EXPECT_NEAR(middle.y, std::sin(-M_PI / 4), 1e-6);
    DeleteCurves(pieces);
}

TEST_F(AcisCrvOpsTest, AQuadIsCentredAtAPointAndOtherShapesAreLeftAlone) {
    BODY* quad = nullptr;
    // The fifth point repeats the first to close the wire, so this is a shape with four corners.
    // Its centre starts at (1, 2, 0).
    const SPAposition corners[5] = {SPAposition(0, 0, 0), SPAposition(2, 0, 0), SPAposition(2, 4, 0),
                                    SPAposition(0, 4, 0), SPAposition(0, 0, 0)};
    ASSERT_TRUE(api_make_wire(nullptr, 5, corners, quad).ok());
    ASSERT_EQ(AcisCentreQuadAt(quad, 10, 10, 1), 1);
    EXPECT_NEAR((PlacedCentre(quad) - SPAposition(10, 10, 1)).len(), 0, 1e-9);
    api_del_entity(quad);

    BODY* five = nullptr;
    const SPAposition pentagon[6] = {SPAposition(0, 0, 0), SPAposition(2, 0, 0),  SPAposition(3, 2, 0),
                                     SPAposition(1, 3, 0), SPAposition(-1, 2, 0), SPAposition(0, 0, 0)};
    ASSERT_TRUE(api_make_wire(nullptr, 6, pentagon, five).ok());
    // Taken before the call, so the test can show that a refused shape has not moved at all.
    const SPAposition before = PlacedCentre(five);
    EXPECT_EQ(AcisCentreQuadAt(five, 10, 10, 1), 0);
    EXPECT_NEAR((PlacedCentre(five) - before).len(), 0, 1e-12);
    api_del_entity(five);
}

TEST_F(AcisCrvOpsTest, AnArcLengthCopyRunsEvenlyAlongTheCurve) {
    // A quadratic whose parameter crowds towards its start: half the parameter is not half the length.
    const SPAposition points[3] = {SPAposition(0, 0, 0), SPAposition(1, 0, 0), SPAposition(2, 4, 0)};
    const double knots[6] = {0, 0, 0, 1, 1, 1};
    EDGE* edge = nullptr;
    ASSERT_TRUE(api_mk_ed_int_ctrlpts(2, 0, 0, 0, 3, points, nullptr, 1e-6, 6, knots, 1e-6, edge).ok());
    ACurveEntity nurb;
    AcisAttachBody(&nurb, edge, 1);
    const double total = nurb.GetLength(0, 1);
    // Guards the test itself: half the parameter covers about 1.48 of a total of 4.65, far from
    // half. On a curve that was even already, the copy would prove nothing.
    ASSERT_GT(std::fabs(nurb.GetLength(0, 0.5) - total / 2), 0.1);
    CurveEntity* even = nullptr;
    ASSERT_EQ(AcisArcLengthCurve(&nurb, 1e-6, &even), 1);
    ASSERT_NE(even, nullptr);
    EXPECT_NEAR(even->GetLength(0, 1), total, 1e-4);
    // On the copy, half the parameter has to reach half the length. The looser allowance leaves
    // room for the copy being an approximation.
    EXPECT_NEAR(even->GetLength(0, 0.5), total / 2, 1e-3);
    even->DeleteThis(1);
}

} // namespace

namespace {

TEST_F(AcisCrvOpsTest, CurvesProjectOntoAPlaneWhateverTheirSizeOrPlace) {
    struct Case {
        Vec3 a, b;              // the line
        Vec3 origin, direction; // the plane
        Vec3 wantA, wantB;
    };
    // The third plane has a direction of length 2, so a plane normal need not be a unit vector.
    // The point (0, 2, 0) must still land on z = 7 and not at some scaled height. In the last case
    // the plane is x = 0 and the line runs parallel to it.
    const Case cases[] = {
        {{0, 0, 5}, {4, 0, 5}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {4, 0, 0}},
        {{0, 0, -5}, {4, 0, -5}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {4, 0, 0}}, // behind the plane
        {{0, 2, 0}, {4, 2, 3}, {0, 0, 7}, {0, 0, 2}, {0, 2, 7}, {4, 2, 7}},
        {{0, 0, 3}, {4000, 0, 3}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {4000, 0, 0}},                   // long
        {{9000, 9000, 2}, {9010, 9000, 2}, {0, 0, 0}, {0, 0, 1}, {9000, 9000, 0}, {9010, 9000, 0}}, // far out
        {{1, 0, 0}, {1, 0, 6}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 6}},
    };
    for (const Case& c : cases) {
        LineEntity line(c.a, c.b);
        CurveEntity* projected = nullptr;
        ASSERT_EQ(AcisProjectCurveToPlane(&line, c.origin, c.direction, 0, &projected), 1) << c.b.x;
        ASSERT_NE(projected, nullptr);
        Vec3 a{0, 0, 0}, b{0, 0, 0};
        // The ends are compared in order, so the projected curve has to run the same way as the
        // line.
        projected->Evaluate(1, 0, &a, nullptr);
        projected->Evaluate(1, 1, &b, nullptr);
        EXPECT_NEAR(PointDistance(a, c.wantA), 0, 1e-6) << c.b.x;
        EXPECT_NEAR(PointDistance(b, c.wantB), 0, 1e-6) << c.b.x;
        projected->DeleteThis(1);
    }
}

TEST_F(AcisCrvOpsTest, ACircleProjectsOntoAParallelPlaneAsItsShadow) {
    CircleEntity circle;
    SetCircle(circle, 0, 1);
    CurveEntity* projected = nullptr;
    // The plane lies 3 below the circle and is parallel to it, so the projection keeps its size:
    // the length stays 2 * pi and only z changes.
    ASSERT_EQ(AcisProjectCurveToPlane(&circle, Vec3{0, 0, -3}, Vec3{0, 0, 1}, 0, &projected), 1);
    EXPECT_NEAR(projected->GetLength(0, 1), 2 * M_PI, 1e-6);
    for (double t : {0.0, 0.4, 0.8}) {
        Vec3 p{0, 0, 0};
        projected->Evaluate(1, t, &p, nullptr);
        EXPECT_NEAR(p.z, -3, 1e-7);
        EXPECT_NEAR(RadiusAbout(p), 1, 1e-6);
    }
    projected->DeleteThis(1);
}

// The spiral has the same kind of entity as the helix but a height of zero, so it lies in a plane.
// The decision therefore depends on the shape and not on the type of curve. The projection itself
// also refuses the helix, and no curve comes out.
TEST_F(AcisCrvOpsTest, OnlyPlanarCurvesProject) {
    ACurveEntity helix, spiral;
    FillHelix(helix, {0, 2, 4, 0, 10}, {{0, 0, 0}, {0, 0, 10}});
    FillHelix(spiral, {0, 1, 10, 0, 0}, {{0, 0, 0}, {0, 0, 10}});
    EXPECT_EQ(IsPlanarForProjection(&helix), 0);
    EXPECT_EQ(IsPlanarForProjection(&spiral), 1);
    CurveEntity* projected = nullptr;
    EXPECT_EQ(AcisProjectCurveToPlane(&helix, Vec3{0, 0, 0}, Vec3{0, 0, 1}, 0, &projected), 0);
    EXPECT_EQ(projected, nullptr);
}

TEST_F(AcisCrvOpsTest, ProjectionDepthFollowsTheSideTheCurveLiesOn) {
    struct Case {
        double z0, z1, depth;
    };
    // Two cases show the lower limits at work: 3 * 0.5 = 1.5 is raised to 3, and 50 * 0.2 = 10 is
    // raised to 50. A curve that lies behind the plane, wholly or in part, takes the factor of 50.
    const Case cases[] = {
        {1, 2, 6},                       // in front: three times the farthest
        {0.2, 0.5, 3},                   // at least 3
        {-1, 2, 100},                    // across the plane: fifty times the farthest either way
        {-3, -1, 150}, {-0.1, -0.2, 50}, // at least 50
    };
    for (const Case& c : cases) {
        LineEntity line(Vec3{0, 0, c.z0}, Vec3{1, 0, c.z1});
        EXPECT_NEAR(ProjectionDepth(&line, Vec3{0, 0, 0}, Vec3{0, 0, 1}), c.depth, 1e-9)
            << c.z0 << " " << c.z1;
    }
}

} // namespace

namespace {

TEST_F(AcisCrvOpsTest, ACircleTangentToThreeCurvesTouchesEachNearItsPick) {
    CircleEntity unit;
    SetCircle(unit, 0, 1);
    struct Case {
        Vec3 a0, a1, b0, b1; // two lines
        bool circleFirst;    // the unit circle in place of the third line
        Vec3 c0, c1;
        Vec3 picks[3];
        Vec3 centre;
        double radius;
    };
    // The triangle's inscribed circle has the radius (3 + 4 - 5) / 2 = 1. In the second case
    // circles on both sides of the line x = 0 would fit, and the picks at x = 3 choose the one at
    // x = 1. In the third the centres are 4 apart, the sum of the radii 3 and 1, so the circles
    // touch from outside.
    const Case cases[] = {
        // the circle inscribed in a 3-4-5 triangle
        {{0, 0, 0},
         {4, 0, 0},
         {4, 0, 0},
         {0, 3, 0},
         false,
         {0, 3, 0},
         {0, 0, 0},
         {{2, 0, 0}, {2, 1.5, 0}, {0, 1.5, 0}},
         {1, 1, 0},
         1},
        // between two parallel lines, touching a third across them
        {{0, 0, 0},
         {6, 0, 0},
         {0, 2, 0},
         {6, 2, 0},
         false,
         {0, -1, 0},
         {0, 3, 0},
         {{3, 0, 0}, {3, 2, 0}, {0, 1, 0}},
         {1, 1, 0},
         1},
        // between two lines, outside the unit circle
        {{-6, 3, 0},
         {6, 3, 0},
         {-6, -3, 0},
         {6, -3, 0},
         true,
         {},
         {},
         {{4, 3, 0}, {4, -3, 0}, {1, 0.1, 0}},
         {4, 0, 0},
         3},
    };
    for (const Case& c : cases) {
        LineEntity a(c.a0, c.a1), b(c.b0, c.b1), third(c.c0, c.c1);
        CurveEntity* curves[3] = {&a, &b, c.circleFirst ? static_cast<CurveEntity*>(&unit) : &third};
        CircleEntity* circle = AcisArcTangentToThreeCurves(curves, c.picks, 0);
        ASSERT_NE(circle, nullptr) << c.radius;
        // The result is a full circle and not just the arc between the touching points, so its
        // length is 2 * pi times the radius.
        EXPECT_NEAR(circle->GetLength(0, 1), 2 * M_PI * c.radius, 1e-6);
        for (double t : {0.0, 0.3, 0.7}) {
            Vec3 p{0, 0, 0};
            circle->Evaluate(1, t, &p, nullptr);
            EXPECT_NEAR(PointDistance(p, c.centre), c.radius, 1e-6);
        }
        circle->DeleteThis(1);
    }
}

// A circle can touch at most two parallel lines, those one diameter apart. With three there is no
// answer, and the call must return null instead of a near fit.
TEST_F(AcisCrvOpsTest, NoCircleTouchesThreeParallelLines) {
    LineEntity a(Vec3{0, 0, 0}, Vec3{6, 0, 0}), b(Vec3{0, 1, 0}, Vec3{6, 1, 0}),
        c(Vec3{0, 3, 0}, Vec3{6, 3, 0});
    CurveEntity* curves[3] = {&a, &b, &c};
    const Vec3 picks[3] = {{1, 0, 0}, {3, 1, 0}, {5, 3, 0}};
    EXPECT_EQ(AcisArcTangentToThreeCurves(curves, picks, 0), nullptr);
}

} // namespace

namespace {

TEST_F(AcisCrvOpsTest, NurbArraysBecomeTheEntitysWireAndBadOnesLeaveItAlone) {
    // The cosine of 45 degrees, the middle weight that turns a quadratic with these three corner
    // points into an exact quarter circle.
    const double h = std::sqrt(0.5);
    // Three points of degree 2 need 3 + 2 + 1 = 6 knots. The repeated ends make the curve start
    // and finish on its outer points.
    const double clamped[6] = {0, 0, 0, 1, 1, 1};
    const Vec3 bezier[3] = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
    const Vec3 quarter[3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const double weights[3] = {1, h, 1};

    BSplineEntity plain;
    EXPECT_EQ(AcisMakeWireFromNurbArrays(2, 0, 3, 6, clamped, bezier, nullptr, &plain), 1);
    EDGE* edge = AcisFirstEdge(AcisGetEntity(&plain));
    ASSERT_NE(edge, nullptr);
    const std::vector<Vec3> mid = Samples(edge, 2);
    // Halfway along, the points count 1/4, 1/2 and 1/4: x = 0.5 + 0.5 = 1 and y = 2 / 2 = 1.
    EXPECT_NEAR(PointDistance(mid[1], Vec3{1, 1, 0}), 0, 1e-9);

    BSplineEntity arc;
    EXPECT_EQ(AcisMakeWireFromNurbArrays(2, 1, 3, 6, clamped, quarter, weights, &arc), 1);
    edge = AcisFirstEdge(AcisGetEntity(&arc));
    ASSERT_NE(edge, nullptr);
    // Without the weights the middle would be at (0.75, 0.75), a radius of 1.06, and this check
    // would fail.
    for (const Vec3& p : Samples(edge, 8))
        EXPECT_NEAR(RadiusAbout(p), 1, 1e-9) << "the weights are used";

    BSplineEntity bad;
    // Five knots are one too few. The call still answers 1, so a caller learns of the failure only
    // by finding no kernel entity on the target.
    EXPECT_EQ(AcisMakeWireFromNurbArrays(2, 0, 3, 5, clamped, bezier, nullptr, &bad), 1);
    EXPECT_EQ(AcisGetEntity(&bad), nullptr);
}

TEST_F(AcisCrvOpsTest, DerivativesOfACircleGiveItsCurvature) {
    CircleEntity circle;
    SetCircle(circle, 3, 2);
    const double fractions[3] = {0, 0.25, 0.6};
    Vec3 first[3] = {}, second[3] = {};
    ASSERT_EQ(AcisEvalDerivativesAt(&circle, 3, fractions, first, second), 1);
    for (int i = 0; i < 3; ++i) {
        Vec3 p{0, 0, 0};
        circle.Evaluate(1, fractions[i], &p, nullptr);
        const Vec3 out = p - Vec3{3, 0, 0};
        const double speed = first[i].Length();
        ASSERT_GT(speed, 0);
        EXPECT_NEAR(Dot(first[i], out) / speed, 0, 1e-9) << fractions[i];
        // The curvature formula |f' x f''| / |f'|^3 does not depend on how the parameter is
        // scaled, so it gives 1 / 2 for radius 2 whether the derivatives are by angle or by
        // fraction.
        EXPECT_NEAR(Cross(first[i], second[i]).Length() / (speed * speed * speed), 0.5, 1e-9) << fractions[i];
        EXPECT_LT(Dot(second[i], out), 0) << "towards the centre";
    }
}

TEST_F(AcisCrvOpsTest, PointsOnBodyEdgesFollowTheBodysPlacement) {
    SolidEntity solid;
    BODY* box = BoxAt(0, 0, 0, 2, 2, 2);
    ASSERT_EQ(AcisAttachBody(&solid, box, 1), 1);
    const std::vector<int32_t> ids = EdgeIds(box);
    ASSERT_FALSE(ids.empty());
    std::vector<Vec3> before;
    for (int32_t id : ids) {
        Vec3 a{0, 0, 0}, m{0, 0, 0}, b{0, 0, 0};
        ASSERT_EQ(AcisBodyEdgePointAt(&solid, id, 0, &a), 1);
        ASSERT_EQ(AcisBodyEdgePointAt(&solid, id, 0.5, &m), 1);
        ASSERT_EQ(AcisBodyEdgePointAt(&solid, id, 1, &b), 1);
        EXPECT_NEAR(PointDistance(a, b), 2, 1e-9);
        // On a straight edge of even speed the point at 0.5 is the mean of the two ends. It is
        // kept for comparison after the move.
        EXPECT_NEAR(PointDistance(m, 0.5 * (a + b)), 0, 1e-9);
        before.push_back(m);
    }
    // Moves the body by its transform only. The ids read earlier stay good, and the points must
    // follow by 10 in x; points taken without the transform would stay where they were.
    ASSERT_TRUE(api_apply_transf(box, translate_transf(SPAvector(10, 0, 0))).ok());
    for (size_t i = 0; i < ids.size(); ++i) {
        Vec3 m{0, 0, 0};
        ASSERT_EQ(AcisBodyEdgePointAt(&solid, ids[i], 0.5, &m), 1);
        EXPECT_NEAR(PointDistance(m, before[i] + Vec3{10, 0, 0}), 0, 1e-9);
    }
    Vec3 untouched{7, 7, 7};
    // An id that no edge has answers 0, and so does an entity without a body, even with an id that
    // was good on the box.
    EXPECT_EQ(AcisBodyEdgePointAt(&solid, -12345, 0.5, &untouched), 0);
    SolidEntity empty;
    EXPECT_EQ(AcisBodyEdgePointAt(&empty, ids[0], 0.5, &untouched), 0);
}

} // namespace
