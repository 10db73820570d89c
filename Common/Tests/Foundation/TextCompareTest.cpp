// Comparing, replacing and bounded copying of texts.
#include "Foundation/TextCompare.h"

#include "Foundation/String.h"

#include <gtest/gtest.h>

TEST(TextCompare, Comparisons) {
    EXPECT_EQ(WideEqualsN(u"abc", u"abd", 2), 1);
    EXPECT_EQ(WideEqualsN(u"abc", u"abd", -1), 0);
    EXPECT_EQ(WideEqualsN(u"abc", u"abc", 0), 0);
    EXPECT_EQ(WideEqualsN(u"ab", u"ab", 5), 1);
    EXPECT_EQ(WideEqualsN(u"ab", u"abc", 5), 0);
    EXPECT_EQ(WideEqualsN(nullptr, u"a", -1), 0);
    EXPECT_EQ(EqualsNoCase(u"Params", u"PARAMS", -1), 1);
    EXPECT_EQ(EqualsNoCase(u"Params", u"PARAM", -1), 0);
    EXPECT_EQ(EqualsNoCase(u"\u00E9t\u00E9", u"\u00C9T\u00C9", -1), 1);
    EXPECT_LT(WideCompareOrdinal(u"a", u"b"), 0);
    EXPECT_EQ(WideCompareOrdinal(u"a", u"a"), 0);
    EXPECT_EQ(FindSubstringIndex("hello", "llo"), 2);
    EXPECT_EQ(FindSubstringIndex("hello", "x"), 0xFFFF);
    EXPECT_EQ(FindSubstringIndex("", "x"), 0xFFFF);
}

TEST(TextCompare, Replacing) {
    String out;
    EXPECT_EQ(CopyReplace(u"a-b-c", &out, u"-", u"--", 1), 1);
    EXPECT_TRUE(out == u"a--b--c");
    EXPECT_EQ(CopyReplace(u"a-b-c", &out, u"-", u"", 0), 1);
    EXPECT_TRUE(out == u"ab-c");
    EXPECT_EQ(CopyReplace(u"abc", &out, u"x", u"y", 1), 0);
    EXPECT_TRUE(out == u"abc");
    EXPECT_EQ(CopyReplace(u"abc", &out, u"", u"y", 1), 0);

    String text(u"a.b.c");
    EXPECT_EQ(ReplaceChar(&text, u'.', u',', 0), 1);
    EXPECT_TRUE(text == u"a,b.c");
    EXPECT_EQ(ReplaceChar(&text, u'.', u',', 1), 1);
    EXPECT_TRUE(text == u"a,b,c");
    EXPECT_EQ(ReplaceChar(&text, u'.', u',', 1), 0);
}

TEST(TextCompare, ChangeCase) {
    char16_t text[] = u"hello world";
    ChangeCaseWide(text, nullptr, 3);
    EXPECT_TRUE(String(text) == u"Hello World");
    char16_t markup[] = u"LINE\\PNEXT";
    char16_t lower[16];
    ChangeCaseWide(markup, lower, 2);
    EXPECT_TRUE(String(lower) == u"line\\Pnext");
    ChangeCaseWide(lower, nullptr, 1);
    EXPECT_TRUE(String(lower) == u"LINE\\PNEXT");
}

TEST(TextCompare, BoundedCopies) {
    char16_t buffer[4];
    EXPECT_EQ(CopyWideN(buffer, u"abcdef", 4), 1);
    EXPECT_TRUE(String(buffer) == u"abc");
    EXPECT_EQ(CopyWideN(buffer, u"x", 0), 0);

    char16_t ab[4] = u"ab";
    EXPECT_EQ(AppendWideN(ab, u"xyz", 4), 1);
    EXPECT_TRUE(String(ab) == u"abx");
    char16_t small[3] = u"ab";
    EXPECT_EQ(AppendWideN(small, u"xyz", 3), 0);
    EXPECT_TRUE(String(small) == u"ab");

    char16_t safe[3];
    EXPECT_EQ(SafeWideCopy(safe, u"abcdef", 3), 1);
    EXPECT_TRUE(String(safe) == u"ab");
    EXPECT_EQ(SafeWideCopy(nullptr, u"a", 3), 0);
    EXPECT_EQ(SafeWideCat(safe, u"c", 3), 0);
}
