// Units of length and angle: conversions and their round trips, unit names, and lengths formatted in
// every unit code, feet and inches with fractions included.
#include "Foundation/Units.h"

#include "Foundation/StringTable.h"
#include "StringTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Unit names come from the shipped strings file.
class UnitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        String folder;
        folder.FromUtf8(MORVELTA_RESOURCES "/Strings");
        gStringTable = new StringTable(u"Strings_English", folder);
        ASSERT_TRUE(gStringTable->IsLoaded());
        InitFeetInchSeparator();
    }
    void TearDown() override { UnloadStringTable(); }
};

} // namespace

TEST_F(UnitsTest, Conversions) {
    EXPECT_DOUBLE_EQ(InchesToUnit(25.4, kUnitMillimetre), 645.16);
    EXPECT_DOUBLE_EQ(UnitToInches(1, kUnitMetre), 39.37007874015748);
    EXPECT_DOUBLE_EQ(InchesToUnit(72, kUnitYard), 2);
    EXPECT_DOUBLE_EQ(InchesToUnit(1, kUnitPoint), 72);
    EXPECT_DOUBLE_EQ(InchesToUnit(5, kUnitDegree), 5);
    EXPECT_DOUBLE_EQ(InchesToUnit(5, 42), 5);
    EXPECT_DOUBLE_EQ(SquareInchesToUnit(1296, kUnitYard), 1);
    EXPECT_DOUBLE_EQ(SquareInchesToUnit(1, kUnitCentimetre), 6.4516);
    EXPECT_DOUBLE_EQ(SquareInchesToUnit(7, kUnitPoint), 7);
    EXPECT_DOUBLE_EQ(CubicInchesToUnit(1728, kUnitFeetInches), 1);
    EXPECT_DOUBLE_EQ(CubicInchesToUnit(1, kUnitMillimetre), 16387.064);
    EXPECT_DOUBLE_EQ(VolumeWeightToUnit(1, kUnitMillimetre), 0.45359237 / 16387.064);
    EXPECT_DOUBLE_EQ(VolumeWeightToUnit(1, kUnitYard), 1728);
    EXPECT_DOUBLE_EQ(AreaWeightFromInches(144, kUnitFoot), 1);
    EXPECT_DOUBLE_EQ(AreaWeightFromInches(1, kUnitInch), 1);
    EXPECT_TRUE(IsMetricUnit(kUnitDecimetre));
    EXPECT_FALSE(IsMetricUnit(kUnitPoint));
}

TEST_F(UnitsTest, ConversionsRoundTrip) {
    const double values[] = {0.0, 1.0, -3.7, 1234567.891, 1e-6};
    for (int16_t code = 0; code <= 11; ++code) {
        for (double v : values) {
            double tolerance = 1e-15 * std::fabs(v);
            EXPECT_NEAR(UnitToInches(InchesToUnit(v, code), code), v, tolerance) << code;
            EXPECT_NEAR(InchesToUnit(UnitToInches(v, code), code), v, tolerance) << code;
            EXPECT_NEAR(SquareUnitToInches(SquareInchesToUnit(v, code), code), v, tolerance) << code;
            EXPECT_NEAR(VolumeWeightFromUnit(VolumeWeightToUnit(v, code), code), v, tolerance) << code;
        }
    }
}

TEST_F(UnitsTest, UnitNames) {
    struct Case {
        int16_t code, form;
        const char16_t* name;
    } cases[] = {
        {kUnitInch, 1, u"Inches"},  {kUnitInch, 2, u"in"},       {kUnitInch, 3, u"\""},
        {kUnitFoot, 3, u"'"},       {kUnitFeetInches, 3, u" '"}, {kUnitMillimetre, 3, u"mm"},
        {kUnitMillimetre, 4, u""},  {kUnitDegree, 2, u"\u00B0"}, {kUnitYard, 1, u"in"},
        {kUnitPoint, 1, u"Points"}, {kUnitDecimetre, 2, u"dm"},  {42, 1, u"in"},
    };
    String name;
    for (const Case& c : cases) {
        GetUnitName(c.code, c.form, name, true);
        EXPECT_EQ(Str(name), c.name) << c.code << " form " << c.form;
    }
    GetUnitName(kUnitFeetInches, 3, name, false);
    EXPECT_EQ(Str(name), u" ' ");

    EXPECT_EQ(Str(GetAreaUnitName(kUnitMillimetre)), u"sq mm");
    EXPECT_EQ(Str(GetAreaUnitName(kUnitDegree)), u"???");
    EXPECT_EQ(Str(GetVolumeUnitName(kUnitYard)), u"cu ft");
    EXPECT_EQ(Str(GetDensityUnitName(kUnitMetre)), u"kg/cu m");
    EXPECT_EQ(Str(GetDensityUnitName(kUnitPoint)), u"???");

    const struct {
        int16_t code;
        const char16_t* name;
    } inertia[] = {{kUnitInch, u"lb-in2"},       {kUnitFeetInches, u"lb-ft2"}, {kUnitYard, u"lb-ft2"},
                   {kUnitMillimetre, u"kg-mm2"}, {kUnitMetre, u"kg-m2"},       {kUnitPoint, u"???"}};
    for (const auto& c : inertia)
        EXPECT_EQ(Str(GetInertiaUnitName(c.code)), c.name) << c.code;
}

TEST_F(UnitsTest, ParseUnitName) {
    struct Case {
        const char16_t* text;
        int16_t code; // 0: not a unit name
    } cases[] = {
        {u"\"", kUnitInch},         {u"\u00B0", kUnitDegree}, {u"in", kUnitInch},
        {u"mm  ", kUnitMillimetre}, {u"Feet", kUnitFoot},     {u"ft-in", kUnitFeetInches},
        {u"pt", kUnitPoint},        {u"furlong", 0},          {u"", 0},
    };
    for (const Case& c : cases) {
        int16_t code = -5;
        EXPECT_EQ(ParseUnitName(String(c.text), &code), c.code ? 1 : 0);
        if (c.code) {
            EXPECT_EQ(code, c.code);
        }
    }
}

TEST_F(UnitsTest, FormatLengthInEveryUnit) {
    struct Case {
        double value;
        int16_t code, form, width, precision;
        const char16_t* text;
    } cases[] = {
        {2.125, kUnitInch, 2, 0, 3, u"2.125in"},
        {2.125, kUnitInch, 3, 0, 3, u"2.125\""},
        {31.5, kUnitFoot, 2, 0, 3, u"2.625ft"},
        {30.5, kUnitFeetInches, 2, 0, 3, u"2'\u25006 1/2\""},
        {25.4, kUnitMillimetre, 2, 0, 2, u"645.16mm"},
        {25.4, kUnitMillimetre, 2, 10, 2, u"    645.16mm"},
        {25.4, kUnitMillimetre, 1, 0, 2, u"645.16Millimeters"},
        {1, kUnitCentimetre, 2, 0, 2, u"2.54cm"},
        {10, kUnitMetre, 2, 0, 3, u"0.254m"},
        {30, kUnitDegree, 1, 6, 1, u"  30.0\u00B0"},
        {36, kUnitYard, 2, 0, 2, u""},
        {10, kUnitDecimetre, 2, 0, 2, u"2.54dm"},
        {0.5, kUnitPoint, 2, 0, 1, u"36.0pt"},
        {1, 42, 2, 0, 2, u""},
    };
    String out;
    for (const Case& c : cases) {
        EXPECT_EQ(FormatLength(c.value, c.code, c.form, c.width, c.precision, out, true), 1);
        EXPECT_EQ(Str(out), c.text) << "code " << c.code << " value " << c.value;
    }
    FormatLength(1, kUnitCentimetre, 2, 100, 2, out, true);
    EXPECT_EQ(out.Length(), 30 + 6); // at most 30 blanks in front
}

TEST_F(UnitsTest, FormatAngleValue) {
    String out;
    FormatAngleValue(0, kUnitDegree, 1, 3, out, true);
    EXPECT_EQ(Str(out), u"    0.0\u00B0"); // zero shows one decimal
    FormatAngleValue(45.5, kUnitDegree, 1, 2, out, true);
    EXPECT_EQ(Str(out), u"  45.50\u00B0");
}

TEST_F(UnitsTest, FormatFeetInches) {
    struct Case {
        double value;
        int16_t fraction;
        const char16_t* text;
    } cases[] = {
        {0, 3, u"0\""},         {-0.01, 3, u"0\""}, {30.5, 3, u"2'\u25006 1/2\""}, {24, 3, u"2'"},
        {0.375, 3, u"3/8\""},   {11.99, 3, u"1'"},  {-5.25, 2, u"-5 1/4\""},       {13, 3, u"1'\u25001\""},
        {12.5, 3, u"1' 1/2\""}, {5.4, 0, u"5\""},   {0.3, 9, u"19/64\""},          {5.9375, 3, u"6\""},
    };
    String out;
    for (const Case& c : cases) {
        FormatFeetInches(c.value, out, c.fraction);
        EXPECT_EQ(Str(out), c.text) << c.value << " code " << c.fraction;
    }
}

TEST_F(UnitsTest, Fractions) {
    int32_t d = 0;
    EXPECT_EQ(FractionDenominator(9, &d, 128), 128);
    EXPECT_EQ(FractionDenominator(0, &d, 128), 1);
    EXPECT_EQ(FractionDenominator(8, &d, 128), 256);
    EXPECT_EQ(d, 256);

    int32_t n = 0;
    d = 8;
    EXPECT_EQ(RoundToFraction(2.75, &d, &n, true), 4);
    EXPECT_EQ(n, 3);
    d = 8;
    EXPECT_EQ(RoundToFraction(2.75, &d, &n, false), 8);
    EXPECT_EQ(n, 6);
    d = 8;
    EXPECT_EQ(RoundToFraction(2.98, &d, &n, true), 0); // rounds to a whole
    EXPECT_EQ(n, 0);
    EXPECT_EQ(d, 0);
}
