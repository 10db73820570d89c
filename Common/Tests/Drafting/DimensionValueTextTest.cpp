// Dimension value texts: numbers with their decimals and zero rules, stacked and fraction parts, the
// placeholder split, and the value texts a dimension builds in its slots.
#include "Drafting/DimensionValueText.h"

#include "Foundation/String.h"
#include "Foundation/Units.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Pins the texts a dimension shows for its numbers, from plain decimals to stacked fractions and
// the split around a placeholder. Two tests walk tables of inputs and expected texts, and the
// others check single calls. The two helpers turn results into std::u16string so that the
// expectations compare contents, and the formatting helper does this before its local buffer goes
// out of scope.
std::u16string Formatted(int16_t unit, double value, int kind, int decimals, bool keepLeading,
                         bool keepTrailing) {
    char16_t buffer[kValueTextChars];
    return FormatValue(unit, false, value, kind, decimals, buffer, keepLeading, keepTrailing);
}

std::u16string Text(const String& s) {
    return s.Text();
}

} // namespace

TEST(DimensionValueText, FormatValueTable) {
    struct Case {
        int16_t unit;
        double value;
        int kind;
        int decimals;
        bool keepLeading, keepTrailing;
        std::u16string expected;
    } cases[] = {
        {kUnitInch, 0.0, kValueLength, 3, false, false, u".0"},
        {kUnitMillimetre, 0.0, kValueLength, 3, false, false, u"0"},
        {kUnitInch, 0.5, kValueLength, 3, false, false, u".5"},
        {kUnitInch, 0.5, kValueLength, 3, true, false, u"0.5"},
        {kUnitInch, 0.5, kValueLength, 3, false, true, u".500"},
        {kUnitInch, 0.5, kValueLength, 3, true, true, u"0.500"},
        {kUnitInch, -0.25, kValueLength, 3, false, false, u"-.25"},
        {kUnitInch, 2.0, kValueLength, 3, true, false, u"2."},
        {kUnitInch, 2.0, kValueLength, 8, false, false, u"2"}, // decimals outside 1-6 give none
        {kUnitMillimetre, 1.0, kValueLength, 2, false, true, u"25.40"},
        {kUnitInch, 45.5, kValueAngle, 4, false, false, u"45.5\u00B0"},
        {kUnitInch, 45.5, kValueAngle, 4, false, true, u"45.50\u00B0"},
        {kUnitInch, 1.0, 3, 3, false, false, u""}, // no such kind
    };
    for (const Case& c : cases)
        EXPECT_EQ(Formatted(c.unit, c.value, c.kind, c.decimals, c.keepLeading, c.keepTrailing), c.expected)
            << c.value << " unit " << c.unit << " decimals " << c.decimals;
}

TEST(DimensionValueText, AnglesInDegreesMinutesAndSecondsSkipTheZeroRules) {
    std::u16string degrees = Formatted(kUnitInch, 30.0, kValueAngle, 0, false, false);
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // text begins with 30.
    EXPECT_EQ(degrees.rfind(u"30", 0), 0u);
    std::u16string minutes = Formatted(kUnitInch, 30.5, kValueAngle, 1, false, true);
    EXPECT_NE(minutes.find(u"30"), std::u16string::npos);
    // The search starts at index 2, past the degrees, so it must find a second 30: half a degree
    // is 0.5 * 60 = 30 minutes.
    EXPECT_NE(minutes.find(u"30", 2), std::u16string::npos) << "30 minutes are shown";
}

TEST(DimensionValueText, ZeroSuppressKeepsAPointThatHasDigitsBeforeIt) {
    String text(u"10.000");
    ZeroSuppress(kUnitInch, false, false, text);
    EXPECT_EQ(Text(text), u"10.");
    String comma(u"0,500");
    ZeroSuppress(kUnitInch, true, false, comma);
    EXPECT_EQ(Text(comma), u"0,500") << "a decimal comma keeps its zeros";
}

// The power sets the finest denominator as a power of two, and the fraction is reduced. At power
// 3, 2.75 has 6/8 left over, which becomes 3/4, while 2.999 is 23.992 eighths, rounds to 24 and
// carries into the whole number 3. With feet and inches, 18.5 splits into 1 foot and 6 1/2 inches,
// and a zero part is left out.
TEST(DimensionValueText, StackedValueTable) {
    struct Case {
        double value;
        int power;
        bool feetInches;
        std::u16string whole, numerator, denominator;
    } cases[] = {
        {2.75, 2, false, u"2", u"3", u"4"}, {2.75, 3, false, u"2", u"3", u"4"},
        {2.999, 3, false, u"3", u"", u""},  {18.5, 1, true, u"1' 6", u"1", u"2"},
        {6.0, 1, true, u"6", u"", u""},     {0.5, 1, false, u"", u"1", u"2"},
        {24.0, 2, true, u"2'", u"", u""},   {0.6875, 4, false, u"", u"11", u"16"},
        {0.75, 9, false, u"1", u"", u""}, // no fraction outside powers 0-7
    };
    for (const Case& c : cases) {
        String whole, numerator, denominator;
        FormatStackedValue(c.value, c.power, whole, numerator, denominator, c.feetInches);
        EXPECT_EQ(Text(whole), c.whole) << c.value << " power " << c.power;
        EXPECT_EQ(Text(numerator), c.numerator) << c.value << " power " << c.power;
        EXPECT_EQ(Text(denominator), c.denominator) << c.value << " power " << c.power;
    }
}

TEST(DimensionValueText, SplitAtTheLastPlaceholder) {
    String value, prefix, suffix;
    SplitAtPlaceholder(u"\u00D8#", value, prefix, suffix);
    EXPECT_EQ(Text(prefix), u"\u00D8");
    EXPECT_EQ(Text(value), u"#");
    EXPECT_EQ(Text(suffix), u"");
    // Only the last placeholder splits the text, so the earlier one stays in the prefix as an
    // ordinary character.
    SplitAtPlaceholder(u"a#b#c", value, prefix, suffix);
    EXPECT_EQ(Text(prefix), u"a#b");
    EXPECT_EQ(Text(suffix), u"c");
    // The strings still hold the parts of the previous split, so this also checks that a text
    // without a placeholder empties prefix and suffix.
    SplitAtPlaceholder(u"12.5", value, prefix, suffix);
    EXPECT_EQ(Text(value), u"12.5");
    EXPECT_TRUE(prefix.IsEmpty() && suffix.IsEmpty());
}
