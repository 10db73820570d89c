// Reals, angles and stacked fractions as text and back, against the cases the formatting must keep.
#include "Foundation/NumberText.h"

#include "Dialogs/PreferencesManager.h"
#include "Foundation/String.h"
#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>

namespace {

const char16_t kDeg[] = u"\u00B0";

} // namespace

TEST(NumberText, FormatReal) {
    // A positive precision is the number of decimals, and 203 and 206 print three and six. Zero
    // takes the preference, and a negative one is a minimum: -1 still gives the preferred 3
    // decimals, -5 gives 5. With trim set, one zero stays behind the last digit that counts, so
    // 1.500000 becomes "1.50" and 2.000000 becomes "2.0".
    struct Case {
        double value;
        int trim;
        int16_t precision;
        const char* text;
    };
    // Without preferences the decimal places are 3 and the separator is a point.
    const Case cases[] = {
        {2.5, 0, 3, "2.500"},
        {2.5, 0, -1, "2.500"},
        {2.5, 0, -5, "2.50000"},
        {2.5, 0, 0, "2.500"},
        {1234567.0, 0, 206, "1234567.000000"},
        {0.0, 1, 3, "0.0"},
        {1.5, 1, 6, "1.50"},
        {2.0, 1, 6, "2.0"},
        {12.25, 1, 6, "12.250"},
        {-3.0, 1, 2, "-3.0"},
        {0.125, 0, 1, "0.1"},
        {1.0 / 3.0, 0, 203, "0.333"},
    };
    for (const Case& c : cases) {
        String out;
        const char16_t* text = FormatReal(c.value, &out, c.trim, c.precision);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(NarrowAscii(out), c.text) << c.value << " " << c.precision;
    }
    // At 203 a third printed as "0.333" above, but three decimals would show 1e-7 as nothing but
    // zeros, so it comes out with an exponent.
    String out;
    FormatReal(1e-7, &out, 0, 203);
    EXPECT_EQ(NarrowAscii(out), "1.00e-07");
    EXPECT_EQ(NarrowAscii(String(FormatRealStatic(0.5, 0, 2))), "0.50");
}

TEST(NumberText, FormatRealFollowsThePreferences) {
    UnitsPrefs units;
    units.precision = 5;
    NumberEntryPrefs numberEntry;
    numberEntry.CommaAsDecimal = 1;
    PreferencesManager manager;
    manager.unitsGroup = &units;
    manager.numberEntryGroup = &numberEntry;
    gPrefsManager = &manager;
    String out;
    FormatReal(2.5, &out, 0, 3);
    EXPECT_EQ(NarrowAscii(out), "2,500");
    FormatReal(2.5, &out, 0, -1); // at least one decimal, more when the preference asks
    EXPECT_EQ(NarrowAscii(out), "2,50000");
    FormatReal(2.5, &out, 0, 0);
    EXPECT_EQ(NarrowAscii(out), "2,50000");
    // The manager and its groups are locals, so the global pointer has to be cleared before they
    // go. The tests that format without preferences also count on it being null.
    gPrefsManager = nullptr;
}

// The parts come out without a sign, which is reported apart: -12.5 gives 12, 30 and a negative of
// 1. Outputs the caller does not want may be null.
TEST(NumberText, SplitDegrees) {
    double d, m, s;
    int negative;
    EXPECT_EQ(SplitDegrees(10.5, &d, &m, &s, &negative), 10);
    EXPECT_EQ(m, 30);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(negative, 0);
    SplitDegrees(10.0001, &d, &m, &s, nullptr);
    EXPECT_EQ(d, 10);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(s, 1);
    SplitDegrees(-0.000000001, nullptr, nullptr, nullptr, &negative);
    EXPECT_EQ(negative, 0);
    SplitDegrees(-12.5, &d, &m, nullptr, &negative);
    EXPECT_EQ(negative, 1);
    EXPECT_EQ(d, 12);
    EXPECT_EQ(m, 30);
}

TEST(NumberText, FormatAngleDMS) {
    struct Case {
        double value;
        int flags;
        std::u16string text;
    };
    // Flag 1 prints degrees and minutes, 2 adds seconds, 6 leaves out trailing parts that are
    // zero, and 0x8000 takes the value in radians. Rounding carries upwards: 10.9958333 has 59.75
    // minutes, which round to 60 and so make 11 degrees 0 minutes. With no flags the degrees alone
    // are rounded, 12.5 to 13.
    const Case cases[] = {
        {30.25, 1, std::u16string(u"30") + kDeg + u" 15'"},
        {30.25, 2, std::u16string(u"30") + kDeg + u" 15' 0\""},
        {30.25, 6, std::u16string(u"30") + kDeg + u" 15'"},
        {30.0, 6, std::u16string(u"30") + kDeg},
        {10.9958333, 1, std::u16string(u"11") + kDeg + u" 0'"},
        {10.9999, 1, std::u16string(u"11") + kDeg + u" 0'"},
        {1.5707963267948966, 0x8000, std::u16string(u"90") + kDeg},
        {-12.5, 1, std::u16string(u"-12") + kDeg + u" 30'"},
        {12.5, 0, std::u16string(u"13") + kDeg},
        {1e300, 0, std::u16string(u"2147483647") + kDeg}, // held at the 32-bit end, not overflowed
    };
    for (const Case& c : cases) {
        String out;
        ASSERT_NE(FormatAngleDMS(c.value, &out, c.flags), nullptr);
        EXPECT_TRUE(out == c.text.c_str()) << c.value << " flags " << c.flags << ": " << NarrowAscii(out);
    }
}

TEST(NumberText, ParseAngleDMS) {
    struct Case {
        std::u16string text;
        int ok;
        double value;
    };
    // A minus sign covers the whole angle, so "-12 30" is -(12 + 30/60) = -12.5. A lone "30'" is
    // 30/60 = 0.5 degree. Minutes before degrees are refused, and a comma is a decimal separator
    // here.
    const Case cases[] = {
        {u"12d30'15\"", 1, 12 + 30 / 60.0 + 15 / 3600.0},
        {std::u16string(u"12") + kDeg + u"30", 1, 12.5},
        {u"-12 30", 1, -12.5},
        {u"1,5", 1, 1.5},
        {u"45", 1, 45},
        {u"30'", 1, 0.5},
        {u"12m30d", 0, 0},
        {u"", 0, 0},
        {u"abc", 0, 0},
        {u"12/30", 1, 12.5},    // "/" separates two parts
        {u"90*0.5", 1, 45},     // not an angle pattern: the calculator takes it
        {u"10 20 30 40", 0, 0}, // a fourth number is no angle
    };
    for (const Case& c : cases) {
        double value = -999, d = -1, m = -1, s = -1;
        EXPECT_EQ(ParseAngleDMS(String(c.text.c_str()), &value, &d, &m, &s), c.ok)
            << NarrowAscii(String(c.text.c_str()));
        if (c.ok) {
            EXPECT_NEAR(value, c.value, 1e-9) << NarrowAscii(String(c.text.c_str()));
        } else {
            EXPECT_EQ(value, -999);
            EXPECT_EQ(d, -1);
        }
    }
    double value, d, m, s;
    ASSERT_EQ(ParseAngleDMS(String(u"12d30'15\""), &value, &d, &m, &s), 1);
    EXPECT_EQ(d, 12);
    EXPECT_EQ(m, 30);
    EXPECT_EQ(s, 15);
}

TEST(NumberText, AngleLists) {
    const double angles[] = {30.25, 90};
    String text;
    ASSERT_EQ(FormatAngleList(angles, 2, &text), 1);
    EXPECT_TRUE(text == (std::u16string(u"30") + kDeg + u" 15';90" + kDeg).c_str());
    EXPECT_EQ(FormatAngleList(angles, 0, &text), 0);

    double values[4] = {};
    int count = 0;
    // Both ";" and "," separate items in a list, so a comma cannot be a decimal separator as it is
    // for a single angle.
    EXPECT_EQ(ParseAngleList(String(u"10;20, 30"), values, 4, &count), 1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(values[2], 30);
    EXPECT_EQ(ParseAngleList(String(u"10;x;30"), values, 4, &count), 0);
    EXPECT_EQ(count, 2);
    // The fifth item does not fit the array of four: the count stops at 4 and the result is still
    // 1.
    EXPECT_EQ(ParseAngleList(String(u"1;2;3;4;5"), values, 4, &count), 1);
    EXPECT_EQ(count, 4);
}

TEST(NumberText, FormatStackedFraction) {
    struct Case {
        double value;
        int k;
        const char* out;
        const char* numerator;
        const char* denominator;
    };
    // The fraction is counted in steps of 1/2^k: 0.375 at k = 3 is 3/8, and 0.0625 at k = 7 is
    // 8/128, reduced to 1/16 with the numerator padded to the denominator's width. 0.999 at k = 3
    // rounds to 8/8, so the whole number goes up and 3 stands alone.
    const Case cases[] = {
        {2.375, 3, "3^__ ^8", "3", "8"},
        {2.5, 1, "1^_ ^2", "1", "2"},
        {2.0625, 7, " 1^___ ^16", " 1", "16"},
        {2.999, 3, "3", "", ""},
        {2.0, 3, "", "", ""},
        {2.5, 8, "", "", ""},
        {NAN, 3, "", "", ""},
        {1e300 + 0.5, 1, "", "", ""}, // no fraction left at that magnitude
    };
    for (const Case& c : cases) {
        String numerator, denominator, out;
        FormatStackedFraction(c.value, c.k, &numerator, &denominator, &out);
        EXPECT_EQ(NarrowAscii(out), c.out) << c.value << " " << c.k;
        EXPECT_EQ(NarrowAscii(numerator), c.numerator);
        EXPECT_EQ(NarrowAscii(denominator), c.denominator);
    }
    int32_t n = 8, d = 128;
    ReduceFraction(&n, &d);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(d, 16);
}

TEST(NumberText, HexAndUnsigned) {
    EXPECT_EQ(HexDigitValue(u'f'), 15);
    EXPECT_EQ(HexDigitValue(u'F'), 15);
    EXPECT_EQ(HexDigitValue(u'0'), 0);
    EXPECT_EQ(HexDigitValue(u'g'), 0);

    const char16_t* end = nullptr;
    const char16_t text[] = u"  0x1Fz";
    // Base 0 reads the base from the prefix: 0x means 16 and a leading 0 means 8, so 017 is 15.
    // The end pointer stops at the z, after two blanks, the prefix and two digits: 6 characters.
    EXPECT_EQ(WideToULong(text, &end, 0), 31u);
    EXPECT_EQ(end, text + 6);
    EXPECT_EQ(WideToULong(u"017", nullptr, 0), 15u);
    EXPECT_EQ(WideToULong(u"99999999999", nullptr, 10), 0xFFFFFFFFu);
    EXPECT_EQ(WideToULong(u"-1", nullptr, 10), 0xFFFFFFFFu);
    const char16_t none[] = u"xyz";
    // Without a digit the end goes back to the start of the text, which tells this 0 from a parsed
    // zero.
    EXPECT_EQ(WideToULong(none, &end, 10), 0u);
    EXPECT_EQ(end, none);
}
