// The section families of construction surfaces: fixed and adaptive placement, the rails that drive the
// refinement, the retry at the ends, the interrupt, and the subtypes' sections and the skins through them.
#include "Solids/SectionCurves.h"

#include "AcisGEI/AcisChecks.h"
#include "Curves/CircleEntity.h"
#include "Curves/ConicEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "SolidFixture.h"
#include "Solids/SectionHandlers.h"
#include "Solids/SurfaceEntity.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

class SectionCurvesTest : public SolidTest {
protected:
    void TearDown() override {
        FreeSections(&set);
        SolidTest::TearDown();
    }

    template <class T>
    T* Add(T* entity) {
        drawing.AddEntity(entity);
        return entity;
    }
    LineEntity* Line(const Vec3& a, const Vec3& b) { return Add(new LineEntity(a, b)); }
    // A surface of the subtype linked to the inputs in order with the link kind.
    SurfaceEntity* Construction(int16_t subtype, int kind, std::initializer_list<DrawingEntity*> inputs) {
        auto* surface = Add(new SurfaceEntity);
        surface->attributes.subtype = subtype;
        for (DrawingEntity* input : inputs)
            EXPECT_TRUE(CreateLink(input, surface, kind, 0, 0));
        return surface;
    }
    int Decompose(SurfaceEntity* surface) {
        FreeSections(&set);
        set = SectionSet{};
        EXPECT_EQ(DecomposeEntityCurves(surface, &set), 1);
        return set.count;
    }
    bool GapsAtLeast(double gap) const {
        for (int i = 1; i < set.count; ++i)
            if (!(set.parameters[i] - set.parameters[i - 1] > gap))
                return false;
        return true;
    }
    int DrawingCount() const {
        int n = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            ++n;
        return n;
    }

    SectionSet set{};
};

double Radius(DrawingEntity* section) {
    auto* circle = dynamic_cast<CircleEntity*>(section);
    return circle ? circle->GetRadius() : -1;
}

// Custom families: lines from a start to an end that the test's functions place.
int gCalls = 0;
int gInterruptAfter = 0;

DrawingEntity* LineSection(const Vec3& start, const Vec3& end) {
    ++gCalls;
    if (gInterruptAfter > 0 && gCalls >= gInterruptAfter && gAppState)
        gAppState->interruptCode = kErrorInterrupted;
    return new LineEntity(start, end);
}

// Every section starts at the apex; the ends run round a half circle.
DrawingEntity* ConeSection(double t, SectionContext*) {
    const double a = kPi * t;
    return LineSection(Vec3{0, 0, 3}, Vec3{2 * std::cos(a), 2 * std::sin(a), 0});
}

// Straight rails: nothing to refine.
DrawingEntity* PlainSection(double t, SectionContext*) {
    return LineSection(Vec3{t, 0, 0}, Vec3{t, 1, 0});
}

TEST_F(SectionCurvesTest, FixedStepsHoldEachStepOnceAndAdaptiveOnesKeepTheirGapAndCap) {
    SectionContext context{};
    context.tolerance = 0.005;
    set.context = &context;
    set.sectionFunction = PlainSection;
    set.fixedMode = 1;
    set.fixedCount = 50;
    GenerateSections(&set);
    EXPECT_EQ(set.count, 51) << "0, 1/2 and 1 and the 48 other steps; the middle step is not kept twice";
    for (int i = 0; i < set.count; ++i)
        EXPECT_NEAR(set.parameters[i], i / 50.0, 1e-12);
    FreeSections(&set);

    // With no tolerance every section differs from the rails by something: only the gap and the cap stop.
    set = SectionSet{};
    context.tolerance = 0;
    set.context = &context;
    set.sectionFunction = ConeSection;
    ASSERT_TRUE(GenerateSections(&set));
    EXPECT_EQ(set.count, kMostSections) << "refinement stops at the cap, never at a 200th section";
    EXPECT_TRUE(GapsAtLeast(kLeastSectionGap));
}

TEST_F(SectionCurvesTest, StartsInOnePointLeaveOnlyTheEndRailToDriveTheRefinement) {
    SectionContext context{};
    context.tolerance = 0.005;
    set.context = &context;
    set.sectionFunction = ConeSection;
    ASSERT_TRUE(GenerateSections(&set));
    EXPECT_EQ(set.rail1, nullptr);
    ASSERT_NE(set.rail2, nullptr);
    EXPECT_GT(set.count, 3) << "the rail through three points of the half circle strays from it";
    // Every end lies on the rail laid through them.
    CurveEntity* rail = SectionCurveOf(set.rail2);
    for (int i = 1; i <= set.count; ++i) {
        Vec3 end{0, 0, 0}, near{0, 0, 0};
        static_cast<CurveEntity*>(set.sections[i])->Evaluate(1, 1, &end, nullptr);
        rail->ClosestPoint(0, end, &near, nullptr, nullptr);
        EXPECT_LT(PointDistance(end, near), 1e-6);
    }
}

TEST_F(SectionCurvesTest, AnInterruptDuringTheRefinementFreesEverySection) {
    SectionContext context{};
    context.tolerance = 0;
    set.context = &context;
    set.sectionFunction = ConeSection;
    gCalls = 0;
    gInterruptAfter = 8;
    EXPECT_FALSE(GenerateSections(&set));
    gInterruptAfter = 0;
    EXPECT_EQ(set.count, 0);
    EXPECT_EQ(set.rail1, nullptr);
    EXPECT_EQ(set.rail2, nullptr);
    state.interruptCode = 0;
}

TEST_F(SectionCurvesTest, ARevolvedProfileOnTheAxisIsRetriedInwardsUntilASectionExists) {
    LineEntity* profile = Line({0, 0, 0}, {1, 0, 2});
    LineEntity* axis = Line({0, 0, -1}, {0, 0, 1});
    SurfaceEntity* surface = Construction(24, 20, {profile, axis});
    surface->paramValues[0] = 270;
    ASSERT_GE(Decompose(surface), 3);
    // The profile's point at t lies t from the axis; none within 0.005, tried again 0.0005 further on.
    const double first = Radius(set.sections[1]);
    EXPECT_GT(first, 0.005);
    EXPECT_LT(first, 0.0055 + 1e-9);
    EXPECT_NEAR(static_cast<CircleEntity*>(set.sections[1])->GetSweepAngle(), 270, 1e-9);
    EXPECT_TRUE(GapsAtLeast(kLeastSectionGap));
    for (int i = 1; i <= set.count; ++i)
        EXPECT_EQ(set.sections[i]->attributes.ownerState, 1) << "the sections belong to the rebuild";
}

// The sections lie on the surface that the construction describes, and the skin through them has its area
// (within the skin's own sag between sections).
TEST_F(SectionCurvesTest, SectionsLieOnTheSurfaceTheyDescribeAndTheSkinHasItsArea) {
    struct Case {
        const char* what;
        int16_t subtype;
        double expected;
        double (*off)(const Vec3& p); // how far a point lies from the described surface
    };
    const Case cases[] = {
        {"a line revolved once about the z axis", 24, 4 * kPi,
         [](const Vec3& p) { return std::fabs(std::hypot(p.x, p.y) - 1); }},
        // Half a circle of radius 0.5 from the path outwards, turned a quarter round (Pappus).
        {"a half circle swept along a quarter circle", 31, kPi * 0.5 * 5.5 * kPi / 2,
         [](const Vec3& p) { return std::fabs(std::hypot(std::hypot(p.x, p.y) - 5.5, p.z) - 0.5); }},
        {"a tube round a quarter circle", 32, 2 * kPi * 0.5 * (5 * kPi / 2),
         [](const Vec3& p) { return std::fabs(std::hypot(std::hypot(p.x, p.y) - 5, p.z) - 0.5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SurfaceEntity* surface = nullptr;
        if (c.subtype == 24) {
            surface = Construction(24, 20, {Line({1, 0, 0}, {1, 0, 2}), Line({0, 0, 0}, {0, 0, 1})});
            surface->paramValues[0] = 360;
        } else {
            auto* path = Add(new CircleEntity({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 5, 0, 90));
            if (c.subtype == 31) {
                auto* profile = Add(new CircleEntity({5.5, 0, 0}, {0, 1, 0}, {-1, 0, 0}, 0.5, 0, 180));
                surface = Construction(31, 45, {profile, path});
            } else {
                surface = Construction(32, 44, {path});
                surface->paramValues[0] = 0.5;
            }
        }
        ASSERT_GE(Decompose(surface), 3);
        for (int i = 1; i <= set.count; ++i)
            for (double u : {0.0, 0.3, 0.7, 1.0}) {
                Vec3 p{0, 0, 0};
                static_cast<CurveEntity*>(set.sections[i])->Evaluate(1, u, &p, nullptr);
                EXPECT_LT(c.off(p), 1e-6) << "section " << i << " at " << u;
            }
        const int inputs = DrawingCount();
        ASSERT_EQ(surface->Regenerate(), 1);
        EXPECT_NEAR(KernelArea(surface), c.expected, 0.02 * c.expected);
        EXPECT_EQ(DrawingCount(), inputs) << "no section is left in the drawing";
    }
}

TEST_F(SectionCurvesTest, RuledAndConicBlendsHoldFiftyOneSectionsAlongTheSpine) {
    // The bodies' curves run along x beyond the spine's ends, so that every plane across it cuts them.
    LineEntity* a = Line({-1, 0, 0}, {11, 0, 0});
    LineEntity* b = Line({-1, 3, 3}, {11, 3, 3});
    LineEntity* apex = Line({-1, 0, 3}, {11, 0, 3});
    LineEntity* rho = Line({0, 0, 70.7}, {10, 0, 70.7});
    LineEntity* spine = Line({0, 1, 1}, {10, 1, 1});
    SurfaceEntity* ruled = Construction(65, 18, {a, b, rho, spine});
    ruled->paramValues[6] = 0.001;
    EXPECT_EQ(Decompose(ruled), 51);
    EXPECT_EQ(set.sections[1]->Kind(), 9);
    ASSERT_EQ(ruled->Regenerate(), 1);
    EXPECT_NEAR(KernelArea(ruled), 10 * std::sqrt(18.0), 1e-3);

    SurfaceEntity* conic = Construction(15, 18, {a, b, rho, apex, spine});
    conic->paramValues[6] = 0.001;
    EXPECT_EQ(Decompose(conic), 51);
    auto* section = dynamic_cast<ConicEntity*>(set.sections[26]);
    ASSERT_NE(section, nullptr);
    EXPECT_NEAR(section->rho, 0.707, 1e-9);
    ASSERT_EQ(conic->Regenerate(), 1);
    // A conic bulges out of the chord's plane: more area than the ruled blend, less than the two faces.
    EXPECT_GT(KernelArea(conic), 10 * std::sqrt(18.0));
    EXPECT_LT(KernelArea(conic), 10 * 6.0);
}

TEST_F(SectionCurvesTest, AnEdgeIdThatNoEdgeCarriesGivesNoEdgeAndNoSection) {
    auto* face = Construction(24, 20, {Line({1, 0, 0}, {1, 0, 2}), Line({0, 0, 0}, {0, 0, 1})});
    face->paramValues[0] = 90;
    ASSERT_EQ(face->Regenerate(), 1);
    face->RegenGeometry(1, 0, 0);
    ASSERT_GT(face->edgeCurves.GetCount(), 0);
    auto* known = *static_cast<CurveEntity**>(face->edgeCurves.At(0));
    EXPECT_EQ(FindEdgeCurveById(face, known->edgeId), known);
    EXPECT_EQ(FindEdgeCurveById(face, 987654), nullptr) << "the last edge looked at is not taken instead";

    SurfaceEntity* blend =
        Construction(56, 18, {face, face, Line({0, 0, 70.7}, {10, 0, 70.7}), Line({0, 0, 0}, {0, 0, 2})});
    blend->paramValues[2] = 987654;
    blend->paramValues[3] = known->edgeId;
    EXPECT_EQ(Decompose(blend), 0);
}

TEST_F(SectionCurvesTest, AProfileThatMissesARailSaysSoAndMakesNoSections) {
    LineEntity* rail1 = Line({0, 0, 0}, {0, 0, 10});
    LineEntity* rail2 = Line({2, 0, 0}, {2, 0, 10});
    auto* profile = Add(new CircleEntity({1, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0.5, 0, 180));
    SurfaceEntity* surface = Construction(23, 45, {rail1, rail2, profile});
    SYS_ScriptBoxAnswer(SysButtonOk);
    set = SectionSet{};
    EXPECT_EQ(DecomposeEntityCurves(surface, &set), 0);
    EXPECT_EQ(set.count, 0);
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(4395).GetString());
    EXPECT_EQ(SYS_LastScriptedBox().caption, StringRef(4396).GetString());
}

TEST_F(SectionCurvesTest, AProfileBetweenTwoRailsFollowsThemAsTheyPartAndMeet) {
    // The rails part from 2 to 4 apart; the half circle between them grows with them.
    LineEntity* rail1 = Line({0, 0, 0}, {0, 0, 10});
    LineEntity* rail2 = Line({2, 0, 0}, {4, 0, 10});
    auto* profile = Add(new CircleEntity({1, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1, 0, 180));
    SurfaceEntity* surface = Construction(23, 45, {rail1, rail2, profile});
    ASSERT_GE(Decompose(surface), 3);
    for (int i = 1; i <= set.count; ++i) {
        const double t = set.parameters[i - 1];
        auto* section = static_cast<CurveEntity*>(set.sections[i]);
        Vec3 s{0, 0, 0}, e{0, 0, 0};
        section->Evaluate(1, 0, &s, nullptr);
        section->Evaluate(1, 1, &e, nullptr);
        const Vec3 on1{0, 0, 10 * t}, on2{2 + 2 * t, 0, 10 * t};
        EXPECT_LT(std::fmin(PointDistance(s, on2), PointDistance(e, on2)), 0.01) << t;
        EXPECT_LT(std::fmin(PointDistance(s, on1), PointDistance(e, on1)), 0.01) << t;
    }
}

TEST_F(SectionCurvesTest, AClosedRailRevolvesTheProfileOnceRoundAndClosesTheSkin) {
    // A line from radius 0.5 out to radius 1, stretched about the axis to reach the circle of radius 2
    // that the rail is: a frustum from radius 1 at the top to 2 at the bottom.
    LineEntity* profile = Line({0.5, 0, 2}, {1, 0, 0});
    LineEntity* axis = Line({0, 0, 0}, {0, 0, 1});
    auto* rail = Add(new CircleEntity({0, 0, 0}, 2, {0, 0, 1}));
    SurfaceEntity* surface = Construction(68, 20, {profile, axis, rail});
    EXPECT_EQ(Decompose(surface), 50) << "51 steps, the last one the first again";
    EXPECT_EQ(surface->optionB, 2);
    for (int i = 1; i <= set.count; ++i) {
        Vec3 s{0, 0, 0}, e{0, 0, 0};
        static_cast<CurveEntity*>(set.sections[i])->Evaluate(1, 0, &s, nullptr);
        static_cast<CurveEntity*>(set.sections[i])->Evaluate(1, 1, &e, nullptr);
        EXPECT_NEAR(std::hypot(e.x, e.y), 2, 1e-3) << i;
        EXPECT_NEAR(e.z, 0, 1e-3) << i;
        EXPECT_NEAR(std::hypot(s.x, s.y), 1, 1e-3) << i;
        EXPECT_NEAR(s.z, 2, 1e-3) << i;
        // The sections go round evenly, the way the rail goes.
        EXPECT_NEAR(std::atan2(e.y, e.x), std::remainder(2 * kPi * (i - 1) / 50, 2 * kPi), 1e-3) << i;
    }
    ASSERT_EQ(surface->Regenerate(), 1);
    const double frustum = kPi * (1 + 2) * std::sqrt(5.0);
    EXPECT_NEAR(KernelArea(surface), frustum, 0.01 * frustum);
}

} // namespace

namespace {

TEST_F(SectionCurvesTest, AFullCircleBetweenRailsIsTheCircleAcrossThemAtEveryStep) {
    LineEntity* rail1 = Line({0, 0, 0}, {0, 0, 10});
    LineEntity* rail2 = Line({2, 0, 0}, {3, 0, 10});
    auto* profile = Add(new CircleEntity({1, 0, 0}, 1, {0, 0, 1}));
    SurfaceEntity* surface = Construction(23, 45, {rail1, rail2, profile});
    surface->optionA = 1;
    ASSERT_GE(Decompose(surface), 3);
    for (int i = 1; i <= set.count; ++i) {
        const double t = set.parameters[i - 1];
        auto* circle = dynamic_cast<CircleEntity*>(set.sections[i]);
        ASSERT_NE(circle, nullptr);
        // The diameter runs from rail 1's point to the nearest point of rail 2.
        const Vec3 p{0, 0, 10 * t};
        Vec3 q{0, 0, 0};
        rail2->ClosestPoint(0, p, &q, nullptr, nullptr);
        EXPECT_NEAR(circle->GetRadius(), PointDistance(p, q) / 2, 1e-9);
    }
    // Between parallel rails the skin is the cylinder.
    LineEntity* parallel = Line({2, 0, 0}, {2, 0, 10});
    SurfaceEntity* cylinder =
        Construction(23, 45, {rail1, parallel, Add(new CircleEntity({1, 0, 0}, 1, {0, 0, 1}))});
    ASSERT_EQ(cylinder->Regenerate(), 1);
    EXPECT_NEAR(KernelArea(cylinder), 2 * kPi * 10, 0.01);
}

} // namespace
