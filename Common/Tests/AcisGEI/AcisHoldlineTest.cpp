// Holdline rounds: the kernel refuses, and the radius measured at stations along a block's edge from a
// guide on its top face makes the round; the refinement's levels; the reference edge of each attempt; and
// an interrupt between stations that blends and binds nothing.
#include "AcisGEI/AcisBlend.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "AcisTestSupport.h"
#include "BlendTestSupport.h"
#include "Curves/LineEntity.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Solids/SolidRegeneration.h"

#include "Kernel/Blends.h"

#include <cmath>
#include <memory>

namespace {

using AcisHoldlineTest = AcisTest;

// A round of the block's top front edge (along x at y = 0, z = 10) held by a line on the top face at
// y = `offset`, reaching past the block at both ends.
struct Holdline {
    Blend b{235, 0};
    LineEntity guide;
    explicit Holdline(double offset = 2.0, double slope = 0.0)
        : guide(Vec3{-1, offset - slope, 10}, Vec3{11, offset + 11 * slope, 10}) {
        b.feature.optionWords[3] = 21;
        b.AddEdgeAt(5, 0, 10, 1.0);
        EXPECT_TRUE(CreateLink(&guide, &b.feature, 53, 0, 0));
    }
    EDGE* Edge(BODY* body) { return EdgeAt(body, 5, 0, 10); }
};

TEST_F(AcisHoldlineTest, TheKernelRefusesAndTheMeasuredRadiiMakeTheRound) {
    Holdline h;
    BODY* body = nullptr;
    ASSERT_EQ(AcisCopyBody(&h.b.base, &body), 1);
    EXPECT_EQ(AcisHoldlineBlend(&h.b.feature, &h.guide, &h.b.base, body).error_number(), KERN_NOT_AVAILABLE);
    // The middle station finds the face under the holdline; the others keep to it.
    int32_t face = -1;
    for (double fraction : {0.5, 0.0, 0.25, 0.95, 1.0}) {
        Vec3 at{0, 0, 0};
        double radius = 0;
        ASSERT_EQ(AcisHoldlineStation(&h.guide, h.Edge(body), body, &h.b.base, fraction, &face, &at, &radius),
                  1)
            << fraction;
        EXPECT_NEAR(radius, 2, 0.01) << fraction;
        // The face under the holdline is the top.
        Vec3 point{0, 0, 0}, normal{0, 0, 0};
        ASSERT_EQ(AcisEvalEntityFace(&h.b.base, face, 1000.5, 1000.5, point, normal), 1);
        EXPECT_NEAR(normal.z, 1, 1e-9);
    }
    api_del_entity(body);
    ASSERT_EQ(RegenerateBlendOrLocalFeature(&h.b.feature), 1);
    EXPECT_NEAR(Volume(BodyOf(&h.b.feature)), 1000 - RoundLoss(2, 10), 1e-3);
}

TEST_F(AcisHoldlineTest, AFirstTrialThatTouchesIsNotRefined) {
    Holdline h(2.5);
    BODY* body = nullptr;
    ASSERT_EQ(AcisCopyBody(&h.b.base, &body), 1);
    int32_t face = -1;
    Vec3 at{0, 0, 0};
    double radius = 0;
    ASSERT_EQ(AcisHoldlineStation(&h.guide, h.Edge(body), body, &h.b.base, 0.5, &face, &at, &radius), 1);
    // 2.5 itself: the refinement's trials (2.5 - 2.5 + 5 i / 9) never give it.
    EXPECT_EQ(radius, 2.5);
    api_del_entity(body);
}

TEST_F(AcisHoldlineTest, TheRefinementTriesAtMostSixLevels) {
    Blend b(235, 0);
    // The bottom face is 10 below the holdline point: no ball of the range touches both.
    int32_t bottom = 0;
    for (ENTITY* f : Faces(BodyOf(&b.base)))
        if (FaceAtHeight(f, 0))
            bottom = AcisGetId(f);
    double radius = 1.0, best = 100000.0;
    int depth = 0;
    EXPECT_EQ(AcisHoldlineRefine(&b.base, bottom, Vec3{1, 0, 0}, Vec3{5, 2, 10}, Vec3{0, 0, -1}, &radius,
                                 &best, 0.5, &depth),
              1);
    EXPECT_EQ(depth, 5);
    EXPECT_GT(best, 0.005);
    // A side face 2 away is touched early, well before the last level.
    const int32_t front = AcisGetId(Faces(BodyOf(&b.base))[0]);
    int32_t side = 0;
    int32_t f1 = 0, f2 = 0;
    ASSERT_EQ(AcisFaceIdsOfEdge(&b.base, EdgeIdAt(&b.base, 5, 0, 10), &f1, &f2), 1);
    for (int32_t f : {f1, f2}) {
        Vec3 p{0, 0, 0}, n{0, 0, 0};
        AcisEvalEntityFace(&b.base, f, 1000.5, 1000.5, p, n);
        if (std::fabs(n.y + 1) < 1e-9)
            side = f;
    }
    ASSERT_NE(side, 0);
    (void)front;
    radius = 1.8;
    best = 100000.0;
    depth = 0;
    ASSERT_EQ(AcisHoldlineRefine(&b.base, side, Vec3{1, 0, 0}, Vec3{5, 2, 10}, Vec3{0, 0, -1}, &radius, &best,
                                 1.0, &depth),
              1);
    EXPECT_LT(depth, 5);
    EXPECT_LE(best, 0.005);
    EXPECT_NEAR(radius, 2, 0.01);
}

TEST_F(AcisHoldlineTest, TheSecondAttemptPassesNoReferenceEdge) {
    for (int attempt : {1, 2}) {
        Holdline h;
        BODY* body = nullptr;
        ASSERT_EQ(AcisCopyBody(&h.b.base, &body), 1);
        EDGE* edge = h.Edge(body);
        ASSERT_TRUE(AcisHoldlineSheetBlend(&h.b.feature, &h.guide, &h.b.base, body, attempt).ok()) << attempt;
        EXPECT_NEAR(Volume(body), 1000 - RoundLoss(2, 10), 1e-3) << attempt;
        // The edge is blended away; its mark still tells what the round was given.
        ASSERT_NE(find_blend_attrib(edge), nullptr);
        EXPECT_EQ(find_blend_attrib(edge)->reference_edge, attempt == 1 ? edge : nullptr) << attempt;
        EXPECT_EQ(find_blend_attrib(edge)->radius.kind, var_radius::kPositions);
        EXPECT_EQ(find_blend_attrib(edge)->radius.radii.size(), 21u);
        api_del_entity(body);
    }
}

TEST_F(AcisHoldlineTest, AGuideThatMeetsTheEdgeGivesNoRadiusAndOneReport) {
    // The guide runs from the edge itself (radius 0 there) to 2 from it.
    Holdline h(0.0, 2.0 / 12);
    OneReport report;
    EXPECT_EQ(RegenerateBlendOrLocalFeature(&h.b.feature), 0);
    EXPECT_TRUE(report.Came());
    EXPECT_EQ(BodyOf(&h.b.feature), nullptr);
}

TEST_F(AcisHoldlineTest, AnInterruptBetweenStationsBindsNothing) {
    Holdline h;
    BODY* old = BoxAt(20, 0, 0, 1, 1, 1);
    AcisAttachBody(&h.b.feature, old, 1);
    BODY* body = nullptr;
    ASSERT_EQ(AcisCopyBody(&h.b.base, &body), 1);
    // The user's Escape was confirmed: the mark stays while the stations are measured.
    set_acis_interrupt_checker([](const char*) {});
    state_->errorCode = 333;
    MarkBoxes();
    const outcome stopped = AcisHoldlineSheetBlend(&h.b.feature, &h.guide, &h.b.base, body, 1);
    EXPECT_FALSE(stopped.ok());
    EXPECT_NEAR(Volume(body), 1000, 1e-9);
    EXPECT_EQ(AcisBlendDriver(&h.b.feature), 0);
    set_acis_interrupt_checker(AcisInterruptChecker);
    state_->errorCode = 0;
    EXPECT_TRUE(NoBoxSinceMark());
    EXPECT_EQ(BodyOf(&h.b.feature), old);
    api_del_entity(body);
}

} // namespace
