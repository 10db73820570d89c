// The wing planform record: its four creation methods, refusals and settings.
#include "Aircraft/WingPlanform.h"

#include "AircraftFixture.h"
#include "Foundation/IniFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Lengths in the record are inches, so a foot is 12 and an area in square feet is divided by 12 *
// 12.
constexpr double kFoot = 12;

class WingPlanformTest : public AircraftFixture {};

// Checks the default of span 15 m, tip chord 1 m, root chord 4 m and quarter-chord sweep 15
// degrees against values worked out by hand.
TEST_F(WingPlanformTest, MetricDefaultWingAndTail) {
    WingPlanform wing(kUnitMillimetre);
    EXPECT_EQ(wing.CreateMethod, kPlanformSpanChords);
    EXPECT_DOUBLE_EQ(wing.TaperRatio, 0.25);
    // 15 * (1 + 4) / 2 = 37.5, and the aspect ratio below is 15 * 15 / 37.5 = 6.
    EXPECT_NEAR(wing.SurfaceArea / (kMetre * kMetre), 37.5, 1e-9);
    EXPECT_NEAR(wing.AspectRatio, 6, 1e-12);
    // Over the half span of 7.5 the leading edge gains a quarter of the chord difference: tan 15 +
    // 0.75 / 7.5 = 0.368, or 20.2 degrees. The trailing edge loses three quarters: tan 15 - 2.25 /
    // 7.5 = -0.032.
    EXPECT_NEAR(wing.SweepLE, 20.2010, 1e-4);
    EXPECT_NEAR(wing.SweepTE, -1.8357, 1e-4);
    // With taper 0.25 this is 2/3 * 4 * (1 + 0.25 + 0.0625) / 1.25 = 2.8. It lies 7.5 / 3 * 1.5 /
    // 1.25 = 3 m out along the half span.
    EXPECT_NEAR(wing.MeanChord / kMetre, 2.8, 1e-12);
    EXPECT_NEAR(wing.MeanChordY / kMetre, 3.0, 1e-12);
    EXPECT_NEAR(wing.MeanChordY, 118.110, 1e-3);
    EXPECT_NEAR(wing.MeanChordN, 2385.95, 0.01);

    WingPlanform tail = wing;
    tail.IsVertTail = 1;
    // Setting the flag alone changes no other field. The sweeps and the mean chord's place follow
    // when Calculate runs.
    ASSERT_EQ(tail.Calculate(), 1);
    // A vertical tail is one panel over the full span of 15, so the edges turn half as far from
    // the quarter-chord line: tan 15 + 0.75 / 15 = 0.318. The mean chord moves out to 6 m, but its
    // length depends on the chords alone.
    EXPECT_NEAR(tail.SweepLE, 17.6380, 1e-4);
    EXPECT_NEAR(tail.SweepTE, 6.7269, 1e-4);
    EXPECT_NEAR(tail.MeanChordY / kMetre, 6.0, 1e-12);
    EXPECT_DOUBLE_EQ(tail.MeanChord, wing.MeanChord);
}

TEST_F(WingPlanformTest, FootDefault) {
    WingPlanform wing(kUnitInch);
    EXPECT_DOUBLE_EQ(wing.TaperRatio, 0.2);
    // An area of 240 square feet at aspect ratio 6.6667 means a span of 40 feet, and taper 0.2
    // then gives chords of 10 and 2.
    EXPECT_NEAR(wing.SurfaceArea / (kFoot * kFoot), 240, 1e-9);
    EXPECT_NEAR(wing.AspectRatio, 6.6667, 1e-4);
    // The sweeps agree although the sizes differ: a quarter of the chord difference over the half
    // span is 2 / 20 here and 0.75 / 7.5 in metres, 0.1 both times.
    EXPECT_NEAR(wing.SweepLE, WingPlanform(kUnitMetre).SweepLE, 1e-12);
}

// Each method fed from the metric default gives the default back.
TEST_F(WingPlanformTest, EveryMethodRecoversThePlanform) {
    const WingPlanform reference(kUnitMetre);
    for (int32_t method : {kPlanformAreaRootChord, kPlanformAreaTaper, kPlanformAreaTaperSweepLE}) {
        WingPlanform wing = reference;
        wing.CreateMethod = method;
        // Results are cleared so that they must be calculated and cannot be left over from the
        // reference. Span and tip chord are results in all three methods.
        wing.Span = wing.TipChord = 0;
        // The root chord is an input of the first method. The other two get it from the taper: 2 *
        // 37.5 / (15 * 1.25) = 4.
        if (method != kPlanformAreaRootChord)
            wing.RootChord = 0;
        // This method starts from the leading-edge sweep and works back to the quarter-chord
        // sweep, while the others take the latter as given.
        if (method == kPlanformAreaTaperSweepLE)
            wing.SweepQC = 0;
        ASSERT_EQ(wing.Calculate(), 1) << method;
        EXPECT_NEAR(wing.Span, reference.Span, 1e-9) << method;
        EXPECT_NEAR(wing.RootChord, reference.RootChord, 1e-9) << method;
        EXPECT_NEAR(wing.TipChord, reference.TipChord, 1e-9) << method;
        EXPECT_NEAR(wing.SweepQC, 15, 1e-9) << method;
        EXPECT_NEAR(wing.SweepLE, reference.SweepLE, 1e-9) << method;
        EXPECT_NEAR(wing.SweepTE, reference.SweepTE, 1e-9) << method;
        EXPECT_NEAR(wing.MeanChordN, reference.MeanChordN, 1e-6) << method;
    }
}

// Each case sets one input of its method to zero, which Calculate must refuse.
TEST_F(WingPlanformTest, RefusedInputsChangeNothing) {
    const struct {
        int32_t method;
        double WingPlanform::*field;
    } cases[] = {
        {kPlanformSpanChords, &WingPlanform::RootChord},
        {kPlanformAreaRootChord, &WingPlanform::RootChord},
        {kPlanformAreaTaper, &WingPlanform::TaperRatio},
        {kPlanformAreaTaperSweepLE, &WingPlanform::TaperRatio},
        {kPlanformAreaRootChord, &WingPlanform::SurfaceArea},
        {kPlanformSpanChords, &WingPlanform::Span},
    };
    for (const auto& c : cases) {
        WingPlanform wing(kUnitMetre);
        wing.CreateMethod = c.method;
        wing.*c.field = 0;
        // Copied after the zero is set. The whole record is compared below, so a field changed
        // before the refusal would be noticed.
        WingPlanform before = wing;
        EXPECT_EQ(wing.Calculate(), 0) << c.method;
        EXPECT_EQ(std::memcmp(&wing, &before, sizeof wing), 0) << c.method;
    }
    WingPlanform unknown(kUnitMetre);
    unknown.CreateMethod = 7;
    EXPECT_EQ(unknown.Calculate(), 0);

    // An area too small for the root chord gives a negative taper without a refusal.
    WingPlanform wing(kUnitMetre);
    wing.CreateMethod = kPlanformAreaRootChord;
    // Aspect ratio 6 gives a span of about 7.75 m and a mean width of 1.29 m. With the root chord
    // at 4 m the tip comes out as 2 * 1.29 - 4, about -1.42 m.
    wing.SurfaceArea = 10 * kMetre * kMetre;
    ASSERT_EQ(wing.Calculate(), 1);
    EXPECT_LT(wing.TaperRatio, 0);
    EXPECT_LT(wing.TipChord, 0);
}

// Case does not matter but the name must be complete: "AR_S_TR" matches none. An unknown or null
// name gives 0, and an unknown number gives a null name.
TEST_F(WingPlanformTest, MethodNames) {
    EXPECT_EQ(ParsePlanformMethod(u"ar_s_tr_sqc"), kPlanformAreaTaper);
    EXPECT_EQ(ParsePlanformMethod(u"Span_TC_RC_SQC"), kPlanformSpanChords);
    EXPECT_EQ(ParsePlanformMethod(u"AR_S_RC_SQC"), kPlanformAreaRootChord);
    EXPECT_EQ(ParsePlanformMethod(u"AR_S_TR_SLE"), kPlanformAreaTaperSweepLE);
    EXPECT_EQ(ParsePlanformMethod(u"AR_S_TR"), 0);
    EXPECT_EQ(ParsePlanformMethod(nullptr), 0);
    EXPECT_EQ(String(PlanformMethodName(kPlanformAreaTaperSweepLE)), String(u"AR_S_TR_SLE"));
    EXPECT_EQ(PlanformMethodName(16), nullptr);
}

TEST_F(WingPlanformTest, SettingsRoundTripWithSixteenDecimals) {
    const std::string path = InstallPath("Sailvane.ini");
    WingPlanform wing(kUnitMetre);
    wing.CreateMethod = kPlanformAreaTaper;
    wing.IsVertTail = 1;
    ASSERT_EQ(wing.Calculate(), 1);
    wing.WriteSettings(W(path).Text());

    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("CreateMethod=AR_S_TR_SQC"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("IsVertTail=TRUE"), std::string::npos);
    // 15 m in inches. The last digits are left open here, and their count is checked below.
    EXPECT_NE(text.str().find("Span=590.55118110236"), std::string::npos);
    const size_t span = text.str().find("Span=");
    const size_t dot = text.str().find('.', span);
    // Finds the first character after the point that is not a digit, so the difference is the
    // number of decimals.
    EXPECT_EQ(text.str().find_first_not_of("0123456789", dot + 1) - dot - 1, 16u);

    // Starts from the foot default, whose span is 480 inches, so a value that was not read could
    // not pass for the one written.
    WingPlanform read(kUnitInch);
    ASSERT_TRUE(read.ReadSettings(W(path).Text()));
    EXPECT_EQ(read.CreateMethod, kPlanformAreaTaper);
    EXPECT_EQ(read.IsVertTail, 1);
    // The allowed difference is relative for values above 1 and absolute below that, because a
    // sweep near zero would otherwise have almost none.
    for (double WingPlanform::*field :
         {&WingPlanform::Span, &WingPlanform::RootChord, &WingPlanform::TipChord, &WingPlanform::TaperRatio,
          &WingPlanform::SurfaceArea, &WingPlanform::AspectRatio, &WingPlanform::SweepLE,
          &WingPlanform::SweepTE, &WingPlanform::SweepQC, &WingPlanform::MeanChord, &WingPlanform::MeanChordY,
          &WingPlanform::MeanChordN})
        EXPECT_NEAR(read.*field, wing.*field, 1e-12 * std::max(1.0, std::abs(wing.*field)));

    // The file's values stand as written, a lower-case method included; a missing key keeps the record's.
    const std::string handMade = WriteInstallFile(
        "Hand.ini",
        "[WingPlanform]\r\nCreateMethod=ar_s_rc_sqc\r\nIsVertTail=1\r\nSpan=100\r\nTipChord=x\r\n");
    WingPlanform hand(kUnitInch);
    // Kept from before the read: "TipChord=x" is no number and SurfaceArea is missing, so both
    // must stay. The area is not worked out again from the new span either.
    const double tip = hand.TipChord, area = hand.SurfaceArea;
    ASSERT_TRUE(hand.ReadSettings(W(handMade).Text()));
    EXPECT_EQ(hand.CreateMethod, kPlanformAreaRootChord);
    EXPECT_EQ(hand.IsVertTail, 1);
    EXPECT_EQ(hand.Span, 100);
    EXPECT_EQ(hand.TipChord, tip);
    EXPECT_EQ(hand.SurfaceArea, area);

    const std::string unknown =
        WriteInstallFile("Unknown.ini", "[WingPlanform]\r\nCreateMethod=WIDE\r\nSpan=1\r\n");
    WingPlanform kept(kUnitInch);
    // An unknown method refuses the whole section, so the valid Span=1 beside it is not taken
    // over.
    EXPECT_FALSE(kept.ReadSettings(W(unknown).Text()));
    EXPECT_EQ(kept.Span, WingPlanform(kUnitInch).Span);
}

} // namespace
