// Plain UTF-16 text functions, the case mapping and the single-byte code page.
#include "Foundation/WideText.h"
#include "Foundation/CodePage.h"

#include <gtest/gtest.h>

TEST(WideText, Comparisons) {
    const struct {
        const char16_t* a;
        const char16_t* b;
        int exact, noCase;
    } cases[] = {
        {u"abc", u"abc", 0, 0},
        {u"ab", u"abc", -1, -1},
        {u"abd", u"abc", 1, 1},
        {u"ABC", u"abc", -1, 0},
        {u"\u00E9t\u00E9", u"\u00C9T\u00C9", 1, 0},
        {u"\u0436", u"\u0416", 1, 0},
        {u"", u"", 0, 0},
        {u"\xFFFF", u"a", 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareStrings(c.a, c.b), c.exact);
        EXPECT_EQ(CompareStringsNoCase(c.a, c.b), c.noCase);
        EXPECT_EQ(WideCompareNoCase(c.b, c.a), -c.noCase);
    }
}

TEST(WideText, CaseMappingIsSymmetric) {
    for (char32_t c = 0; c < 0x500; ++c) {
        char16_t u = static_cast<char16_t>(c);
        char16_t upper = WideCharUpper(u), lower = WideCharLower(u);
        if (upper != u && u != 0x131 && u != 0x3C2) {
            EXPECT_EQ(WideCharLower(upper), u) << std::hex << c;
        }
        if (lower != u && u != 0x130) {
            EXPECT_EQ(WideCharUpper(lower), u) << std::hex << c;
        }
    }
    EXPECT_EQ(WideCharUpper(u'\u00FF'), u'\u0178');
    EXPECT_EQ(WideCharUpper(u'\u00F7'), u'\u00F7');

    char16_t text[] = u"abc-\u00E9";
    UpperCaseWideN(text, 2);
    EXPECT_EQ(std::u16string(text), u"ABc-\u00E9");
    LowerCaseWideN(text, 100);
    EXPECT_EQ(std::u16string(text), u"abc-\u00E9");
}

TEST(WideText, Searching) {
    const char16_t* text = u"a.b.c";
    EXPECT_EQ(WideLength(text), 5);
    EXPECT_EQ(WideLength(nullptr), 0);
    EXPECT_EQ(FindWideChar(text, u'.'), text + 1);
    EXPECT_EQ(FindWideChar(text, 0), nullptr);
    EXPECT_EQ(FindLastWideChar(text, u'.'), text + 3);
    EXPECT_EQ(FindLastWideChar(u"", u'.'), nullptr);
    EXPECT_EQ(FindWideCharN(text, u'c', 4), nullptr);
    EXPECT_EQ(FindWideCharN(text, u'c', 5), text + 4);

    const char* narrow = "x\xE9y";
    EXPECT_EQ(FindNarrowChar(narrow, 0xE9), narrow + 1);
    EXPECT_EQ(FindNarrowChar(narrow, 0), narrow + 3);
    EXPECT_EQ(FindNarrowChar(narrow, 0x1E9), nullptr);

    EXPECT_EQ(WideSpan(u"   x", u" "), 3);
    EXPECT_EQ(WideSpan(u" ,; x", u" ,;"), 4);
    EXPECT_EQ(WideFindOneOf(u"abc;d", u",;"), 3);
    EXPECT_EQ(WideFindOneOf(u"abc", u",;"), -1);
}

TEST(CodePage, EveryByteSurvivesARoundTrip) {
    for (int b = 1; b < 256; ++b) {
        char16_t wide = SingleByteToWide(static_cast<unsigned char>(b));
        EXPECT_EQ(static_cast<unsigned char>(WideToSingleByte(wide)), b) << b;
    }
    EXPECT_EQ(SingleByteToWide(0x80), u'\u20AC');
    EXPECT_EQ(SingleByteToWide(0xE9), u'\u00E9');
    EXPECT_EQ(WideToSingleByte(u'\u4E2D'), '?');
}
