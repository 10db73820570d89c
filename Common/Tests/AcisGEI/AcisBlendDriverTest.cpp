// The general round: the rule that picks its method (each against its closed-form volume on a block),
// the rolling ball's fallbacks, tolerant retries that put both resolutions back, and an Escape before a
// fallback that leaves everything as it was.
#include "AcisGEI/AcisBlend.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisPick.h"
#include "AcisTestSupport.h"
#include "BlendTestSupport.h"
#include "Model/AppState.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidRegeneration.h"

#include "Kernel/Blends.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

// The kernel's current value of an option (its own call, not part of the interface the program uses).
int get_int_option(const char* name);

namespace {

using AcisBlendDriverTest = AcisTest;

constexpr double kDriverPi = 3.14159265358979323846;

// Kernel polls answered by a test: the ones `fails` picks raise a kernel failure, or with `interrupts`
// the user's confirmed Escape (the interrupt mark and the interrupt error).
std::function<bool(int)> gDriverFails;
bool gDriverInterrupts = false;
int gDriverPolls = 0;

void DriverChecker(const char*) {
    ++gDriverPolls;
    if (!gDriverFails || !gDriverFails(gDriverPolls))
        return;
    if (gDriverInterrupts) {
        gAppState->errorCode = 333;
        sys_error(KERN_INTERRUPTED);
    }
    sys_error(KERN_OCCT_FAILURE);
}

struct DriverPolls {
    explicit DriverPolls(std::function<bool(int)> fails, bool interrupts = false) {
        gDriverFails = std::move(fails);
        gDriverInterrupts = interrupts;
        gDriverPolls = 0;
        set_acis_interrupt_checker(DriverChecker);
    }
    ~DriverPolls() {
        set_acis_interrupt_checker(AcisInterruptChecker);
        gDriverFails = nullptr;
    }
};

double Volume235(Blend& b) {
    return Volume(BodyOf(&b.feature));
}

TEST_F(AcisBlendDriverTest, TheRuleTableChoosesTheMethod) {
    const double quarter = 1 - kDriverPi / 4;
    struct Item {
        double y, z, radius1, radius2;
    };
    struct Case {
        const char* name;
        int method, second, form;
        double value2, value3;
        std::vector<Item> items;
        double volume, tolerance;
    } cases[] = {
        {"rolling ball", 0, 0, 0, 0, 0, {{0, 10, 1.5, 0}}, 1000 - RoundLoss(1.5, 10), 1e-6},
        {"value 3 of exactly 1.0 is circular",
         0,
         0,
         0,
         0,
         1.0,
         {{0, 10, 2, 1}},
         1000 - RoundLoss(2, 10),
         1e-6},
        {"method not 0: fixed width",
         51,
         0,
         0,
         0,
         0,
         {{0, 10, 2, 0}},
         1000 - RoundLoss(std::sqrt(2.0), 10),
         1e-3},
        {"value 3 of 0.5: elliptic", 0, 0, 0, 0, 0.5, {{0, 10, 2, 1}}, 1000 - quarter * 2 * 1 * 10, 1e-3},
        {"form 4: two ends", 0, 0, 4, 0, 0, {{0, 10, 1, 2}}, 1000 - quarter * 10 * 7 / 3, 0.05},
        {"differing radii: constant rounds",
         0,
         0,
         0,
         0,
         0,
         {{0, 10, 1, 0}, {10, 0, 2, 0}},
         1000 - RoundLoss(1, 10) - RoundLoss(2, 10),
         1e-6},
        {"value 2 not 0: constant rounds",
         0,
         0,
         0,
         0.5,
         0,
         {{0, 10, 1, 0}, {10, 0, 1, 0}},
         1000 - 2 * RoundLoss(1, 10),
         1e-6},
        {"second method 20: guided", 0, 20, 0, 0, 0, {{0, 10, 1, 0}}, 1000 - RoundLoss(1, 10), 1e-6},
    };
    for (const Case& c : cases) {
        Blend b(235, c.method);
        b.feature.optionWords[0] = int16_t(c.form);
        b.feature.optionWords[3] = int16_t(c.second);
        b.feature.paramValues[1] = c.value2;
        b.feature.paramValues[2] = c.value3;
        for (const Item& item : c.items)
            b.AddVarEdgeAt(5, item.y, item.z, item.radius1, item.radius2);
        ASSERT_EQ(RegenerateBlendOrLocalFeature(&b.feature), 1) << c.name;
        EXPECT_NEAR(Volume235(b), c.volume, c.tolerance) << c.name;
    }
}

TEST_F(AcisBlendDriverTest, RoundsAreNeededForDifferentRadiiOrTwoItemsFromCode22) {
    struct Case {
        std::vector<double> radii;
        int second;
        int16_t needs;
    } cases[] = {{{1, 1}, 0, 0}, {{1, 2}, 0, 1}, {{1, 1}, 22, 1}, {{1, 1}, 21, 0}, {{1}, 23, 0}};
    for (const Case& c : cases) {
        Blend b(235, 0);
        b.feature.optionWords[3] = int16_t(c.second);
        const double y[2] = {0, 10}, z[2] = {10, 0};
        for (size_t i = 0; i < c.radii.size(); ++i)
            b.AddEdgeAt(5, y[i], z[i], c.radii[i]);
        EXPECT_EQ(AcisBlendNeedsRounds(&b.feature), c.needs) << c.radii.size() << " items, " << c.second;
    }
}

TEST_F(AcisBlendDriverTest, AnEdgeThatCarriesABlendIsNotRoundedAgain) {
    Blend b(235, 0);
    b.AddEdgeAt(5, 0, 10, 1.0);
    b.AddEdgeAt(5, 10, 0, 2.0);
    BODY* body = nullptr;
    ASSERT_EQ(AcisCopyBody(&b.base, &body), 1);
    EDGE* marked = EdgeAt(body, 5, 0, 10);
    ENTITY_LIST list;
    list.add(marked);
    ASSERT_TRUE(api_set_const_rounds(list, 3.0, 0.0, 0.0, 0.0, 0.0, 1, 1, 0.0, 0.0, 0).ok());
    EXPECT_EQ(AcisHasBlendAttrib(marked), 1);
    EXPECT_EQ(AcisHasBlendAttrib(EdgeAt(body, 5, 10, 0)), 0);
    ASSERT_TRUE(AcisConstantRoundItems(&b.feature, body, false).ok());
    // Only the other item's edge is rounded; the marked one keeps its own mark.
    EXPECT_NEAR(Volume(body), 1000 - RoundLoss(2, 10), 1e-6);
    EXPECT_FALSE(marked->is_dead());
    EXPECT_EQ(find_blend_attrib(marked)->radius.start, 3.0);
    api_del_entity(body);
}

TEST_F(AcisBlendDriverTest, ARollingBallWithTheRemoteFlagFallsBackInTurn) {
    // The full size fails once: a tenth of the size makes it, grown back by 10.
    {
        Blend b(235, 0);
        b.feature.optionWords[2] = 1;
        b.AddEdgeAt(5, 0, 10, 1.0);
        DriverPolls polls([](int poll) { return poll == 1; });
        ASSERT_EQ(AcisBlendDriver(&b.feature), 1);
        EXPECT_NEAR(Volume235(b), 1000 - RoundLoss(1, 10), 1e-6);
        SPAtransf placement;
        AcisGetBodyTransform(BodyOf(&b.feature), placement);
        EXPECT_NEAR(placement.scaling(), 10, 1e-9);
        EXPECT_EQ(get_int_option("bl_remote_ints"), 0);
    }
    // Every try with remote intersections fails (full size and a tenth): the two ends on a fresh copy.
    {
        Blend b(235, 0);
        b.feature.optionWords[2] = 1;
        b.AddEdgeAt(5, 0, 10, 1.0);
        DriverPolls polls([](int) { return get_int_option("bl_remote_ints") == 1; });
        ASSERT_EQ(AcisBlendDriver(&b.feature), 1);
        EXPECT_NEAR(Volume235(b), 1000 - RoundLoss(1, 10), 1e-6);
        SPAtransf placement;
        AcisGetBodyTransform(BodyOf(&b.feature), placement);
        EXPECT_NEAR(placement.scaling(), 1, 1e-9);
    }
    // The full size, the tenth and the two ends all fail (one fix each): the chord width makes it, last.
    {
        Blend b(235, 0);
        b.feature.optionWords[2] = 1;
        b.AddEdgeAt(5, 0, 10, 1.0);
        // Made in the rolling ball's own turn, before any tolerant retry of it.
        double resabsAtLast = 0;
        const double resabs = SPAresabs;
        DriverPolls polls([&](int poll) {
            resabsAtLast = SPAresabs;
            return poll <= 3;
        });
        ASSERT_EQ(AcisBlendDriver(&b.feature), 1);
        EXPECT_EQ(gDriverPolls, 4);
        EXPECT_EQ(resabsAtLast, resabs);
        EXPECT_NEAR(Volume235(b), 1000 - RoundLoss(1, 10), 1e-3);
        SPAtransf placement;
        AcisGetBodyTransform(BodyOf(&b.feature), placement);
        EXPECT_NEAR(placement.scaling(), 1, 1e-9);
    }
    // The chord of the quarter circle where the faces are square: a width of sqrt 2 r is a round of r.
    {
        Blend b(235, 0);
        b.AddEdgeAt(5, 0, 10, 1.0);
        BODY* body = nullptr;
        ASSERT_EQ(AcisCopyBody(&b.base, &body), 1);
        outcome made;
        ASSERT_EQ(AcisChordWidthBlend(&b.feature, body, &made), 1);
        EXPECT_TRUE(made.ok());
        EXPECT_NEAR(Volume(body), 1000 - RoundLoss(1, 10), 1e-3);
        api_del_entity(body);
    }
}

TEST_F(AcisBlendDriverTest, FacesMeetSquareOnlyAtARightAngle) {
    Blend b(235, 0);
    BODY* body = nullptr;
    ASSERT_EQ(AcisCopyBody(&b.base, &body), 1);
    ENTITY_LIST square;
    square.add(EdgeAt(body, 5, 0, 10));
    EXPECT_EQ(AcisFacesPerpendicular(body, square), 1);
    // A chamfer's face meets the top at 135 degrees.
    ENTITY_LIST chamfered;
    chamfered.add(EdgeAt(body, 5, 10, 10));
    ASSERT_TRUE(api_chamfer_edges(chamfered, 1.0).ok());
    ENTITY_LIST slanted;
    slanted.add(EdgeAt(body, 5, 9, 10));
    ASSERT_NE(slanted[0], nullptr);
    EXPECT_EQ(AcisFacesPerpendicular(body, slanted), 0);
    api_del_entity(body);
}

TEST_F(AcisBlendDriverTest, WithoutTheRemoteFlagAFailedRollingBallIsReportedWithoutRetries) {
    Blend b(235, 0);
    b.AddEdgeAt(5, 0, 10, 1.0);
    OneReport report;
    DriverPolls polls([](int poll) { return poll == 1; });
    EXPECT_EQ(AcisBlendDriver(&b.feature), 0);
    EXPECT_TRUE(report.Came());
    EXPECT_EQ(BodyOf(&b.feature), nullptr);
}

TEST_F(AcisBlendDriverTest, TolerantRetriesPutBothResolutionsBack) {
    const double resabs = SPAresabs, resfit = SPAresfit;
    // Constant rounds that fail until the resolutions are loosened: made by the tolerant retry.
    {
        Blend b(235, 0);
        b.AddEdgeAt(5, 0, 10, 1.0);
        b.AddEdgeAt(5, 10, 0, 2.0);
        DriverPolls polls([](int) { return SPAresabs < 0.0004; });
        ASSERT_EQ(AcisBlendDriver(&b.feature), 1);
        EXPECT_NEAR(Volume235(b), 1000 - RoundLoss(1, 10) - RoundLoss(2, 10), 1e-6);
        EXPECT_EQ(SPAresabs, resabs);
        EXPECT_EQ(SPAresfit, resfit);
    }
    // Rounds too large for the block fail every try: one report naming the feature, the old body kept.
    {
        Blend b(235, 0);
        b.AddEdgeAt(5, 0, 10, 20.0);
        b.AddEdgeAt(5, 10, 0, 30.0);
        BODY* old = BoxAt(20, 0, 0, 1, 1, 1);
        AcisAttachBody(&b.feature, old, 1);
        OneReport report;
        EXPECT_EQ(AcisBlendDriver(&b.feature), 0);
        EXPECT_TRUE(report.Came());
        EXPECT_NE(Text(SYS_LastScriptedBox().text).find(u':'), std::u16string::npos);
        EXPECT_EQ(BodyOf(&b.feature), old);
        EXPECT_EQ(SPAresabs, resabs);
        EXPECT_EQ(SPAresfit, resfit);
    }
    // A fixed width and an elliptic round put them back too.
    for (int method : {51, 0}) {
        Blend b(235, method);
        b.feature.paramValues[2] = method ? 0 : 0.5;
        b.AddVarEdgeAt(5, 0, 10, 25.0, 20.0);
        OneReport report;
        EXPECT_EQ(AcisBlendDriver(&b.feature), 0) << method;
        EXPECT_EQ(SPAresabs, resabs) << method;
        EXPECT_EQ(SPAresfit, resfit) << method;
    }
}

TEST_F(AcisBlendDriverTest, AnEscapeBeforeAFallbackBindsNothingAndShowsNothing) {
    for (bool remote : {false, true}) {
        Blend b(235, 0);
        b.feature.optionWords[2] = remote ? 1 : 0;
        // Constant rounds (they have fallbacks), or a rolling ball that may fall back.
        b.AddEdgeAt(5, 0, 10, 1.0);
        if (!remote)
            b.AddEdgeAt(5, 10, 0, 2.0);
        BODY* old = BoxAt(20, 0, 0, 1, 1, 1);
        AcisAttachBody(&b.feature, old, 1);
        MarkBoxes();
        DriverPolls polls([](int poll) { return poll == 1; }, true);
        EXPECT_EQ(AcisBlendDriver(&b.feature), 0) << remote;
        EXPECT_TRUE(NoBoxSinceMark()) << remote;
        EXPECT_EQ(BodyOf(&b.feature), old) << remote;
        EXPECT_EQ(get_int_option("bl_remote_ints"), 0);
    }
}

} // namespace
