// The string formatter's directive rules, number parsing and UTF-8 conversion.
#include "Foundation/Memory.h"
#include "Foundation/String.h"
#include "StringTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

// Formats each row into a fresh String and compares the whole text, so a directive that writes too
// much fails as surely as one that writes too little.
TEST(StringFormat, DirectiveTable) {
    const String name(u"part");
    // Star arguments are taken before the value: "%*.*f" with 8, 2, 3.14159 prints "3.14" behind
    // four spaces, and a star width of -6 pads on the right. A width on "%s" or "%!" adds nothing,
    // "%ld" keeps the low 32 bits, so 2147483648 prints as -2147483648, and a directive without an
    // argument prints 0.
    const struct {
        std::u16string expected;
        // Each row wraps its own call because the arguments differ in number and type and could
        // not be stored as plain table data.
        std::function<void(String&)> format;
    } cases[] = {
        {u"3 items", [](String& s) { s.Format(u"%d items", 3); }},
        {u"100%", [](String& s) { s.Format(u"100%%"); }},
        {u"ends ", [](String& s) { s.Format(u"ends %", 1); }},
        {u"ends ", [](String& s) { s.Format(u"ends %-5", 1); }},
        {u"(null)", [](String& s) { s.Format(u"%s", static_cast<const char16_t*>(nullptr)); }},
        {u"abc", [](String& s) { s.Format(u"%.3s", u"abcdef"); }},
        {u"abc", [](String& s) { s.Format(u"%10s", u"abc"); }},
        {u"[]", [](String& s) { s.Format(u"[%.0s]", u"abc"); }},
        {u"    3.14", [](String& s) { s.Format(u"%*.*f", 8, 2, 3.14159); }},
        {u"3.1416", [](String& s) { s.Format(u"%.*f", 4, 3.14159); }},
        {u"2.50  |", [](String& s) { s.Format(u"%*.2f|", -6, 2.5); }},
        {u"part!", [&](String& s) { s.Format(u"%!!", &name); }},
        {u"part", [&](String& s) { s.Format(u"%20!", &name); }},
        {u"-2147483648", [](String& s) { s.Format(u"%ld", int64_t{2147483648}); }},
        {u"ffffffff 37777777777", [](String& s) { s.Format(u"%x %o", -1, -1); }},
        {u"  -42|-42  |+7|007", [](String& s) { s.Format(u"%5d|%-5d|%+d|%03d", -42, -42, 7, 7); }},
        {u"-1 65535", [](String& s) { s.Format(u"%hd %hu", 65535, -1); }},
        {u"0X1F", [](String& s) { s.Format(u"%#X", 31); }},
        {u"  A|\u20AC", [](String& s) { s.Format(u"%3c|%C", u'A', 0x80); }},
        {u"1.500000e+00 1.5 2E+10", [](String& s) { s.Format(u"%e %g %G", 1.5, 1.5, 2e10); }},
        {u"q", [](String& s) { s.Format(u"%-5q"); }},
        {u"7 missing 0", [](String& s) { s.Format(u"%d missing %d", 7); }},
    };
    for (const auto& c : cases) {
        String s;
        c.format(s);
        // The narrowing serves only the failure message; it cuts characters such as the euro sign,
        // while the comparison uses the full 16-bit text.
        EXPECT_EQ(Str(s), c.expected) << std::string(c.expected.begin(), c.expected.end());
    }
}

TEST(StringFormat, TextsKeepTheirOwnWidthInEitherMode) {
    String s;
    // In both calls "%s" goes with a text as wide as the format and "%S" with one of the other
    // width.
    s.FormatNarrow("%s and %S", "narrow", u"wide");
    EXPECT_EQ(Str(s), u"narrow and wide");
    s.Format(u"%s and %S", u"wide", "narrow\xE9");
    EXPECT_EQ(Str(s), u"wide and narrow\u00E9");
    String owned(u"owned");
    s.Format(u"<%s>", owned);
    EXPECT_EQ(Str(s), u"<owned>");
}

TEST(StringFormat, ErrorsKeepWhatWasFormatted) {
    String s;
    // The directive has three stars, one more than width and precision can use, so code 5 is
    // thrown. "a1b", written before it, stays in the string.
    EXPECT_EQ(ThrownCode([&] { s.Format(u"a%db%**.*f", 1, 2, 3, 4, 5.0); }), 5);
    EXPECT_EQ(Str(s), u"a1b");
    EXPECT_EQ(ThrownCode([&] { s.Format(u"x%sy%n", u"T"); }), 6);
    EXPECT_EQ(Str(s), u"xTy");
    EXPECT_EQ(CountFormatStars(u"**.*f"), 3);
    // The count covers one directive, starting just after its percent sign. Here that directive
    // ends at "f", so the star of the following "%*d" is not counted.
    EXPECT_EQ(CountFormatStars(u"5.2f %*d"), 0);
}

TEST(StringFormat, LongNumbersDoNotOverflowTheScratch) {
    String s;
    s.Format(u"%f", 1e300);
    // 1e300 has 301 digits before the point; the point and six decimals add 7.
    ASSERT_EQ(s.Length(), 301 + 7);
    EXPECT_EQ(Str(s).substr(0, 2), u"10");
    EXPECT_EQ(Str(s).substr(301), u".000000");

    s.Format(u"%200d|", 5);
    EXPECT_EQ(s.Length(), 201);

    String real;
    // A precision of 60 is cut to 48, which gives sign, 301 digits, point and 48 decimals: 351
    // characters.
    real.AppendReal(-1e300, 60);
    EXPECT_EQ(real.Length(), 1 + 301 + 1 + 48);
}

TEST(StringFormat, FormatOnASharedBufferLeavesTheOtherString) {
    String a(u"original"), b(a);
    // b starts as a copy of a, so Format must give b a buffer of its own before writing; otherwise
    // a would change too.
    b.Format(u"%d", 5);
    EXPECT_EQ(Str(a), u"original");
    EXPECT_EQ(Str(b), u"5");
    EXPECT_EQ(b.Capacity(), 31);

    String fresh;
    fresh.Format(u"%s: %d", u"x", 1);
    // The sum is 162, and setting its low five bits gives a capacity of 191.
    EXPECT_EQ(fresh.Capacity(), (2 + 128 + 32) | 31);

    String self(u"<%d>");
    // The format text lies in the string's own buffer, so it has to stay readable until the result
    // is complete.
    self.Format(self.Text(), 9);
    EXPECT_EQ(Str(self), u"<9>");
    self.AppendFormat(u" %s", u"more");
    EXPECT_EQ(Str(self), u"<9> more");
}

TEST(StringFormat, IntoACallersArrayCutToFit) {
    char16_t buffer[8];
    EXPECT_EQ(FormatWideInt(buffer, 8, u"%05d", 42), 5);
    EXPECT_EQ(std::u16string(buffer), u"00042");
    // The size includes the closing 0, so 4 leaves room for three characters of "abc-1". The
    // result is the number written, not the number needed as with snprintf.
    EXPECT_EQ(FormatWide(buffer, 4, u"%s-%d", u"abc", 1), 3);
    EXPECT_EQ(std::u16string(buffer), u"abc");
    EXPECT_EQ(FormatWidePointer(buffer, 1, u"%p", buffer), 0);
    EXPECT_EQ(buffer[0], 0);
}

TEST(StringFormat, AppendRealAndInt) {
    // A negative precision gives the maximum of 48 decimals, and the sign survives rounding to
    // zero: -0.125 without decimals is "-0".
    const struct {
        double value;
        int precision;
        std::u16string expected;
    } cases[] = {
        {2.5, 2, u"2.50"},
        {-0.125, 0, u"-0"},
        {1.0, 60, u"1." + std::u16string(48, u'0')},
        {1.0, -1, u"1." + std::u16string(48, u'0')},
    };
    for (const auto& c : cases) {
        String s;
        s.AppendReal(c.value, c.precision);
        EXPECT_EQ(Str(s), c.expected) << c.precision;
    }
    String n(u"n=");
    n.AppendInt(-2147483647 - 1);
    EXPECT_EQ(Str(n), u"n=-2147483648");
}

TEST(StringParse, Integers) {
    // Blanks are accepted before the number but not after it, and an empty text is 0 without a
    // failure.
    const struct {
        const char16_t* text;
        int32_t value;
        int failed;
    } cases[] = {
        {u"42", 42, 0}, {u" 42", 42, 0}, {u"42 ", 0, 1}, {u"", 0, 0}, {u"-17", -17, 0}, {u"4x", 0, 1},
    };
    for (const auto& c : cases) {
        // Starting at -1 shows that ToLong writes the flag on success as well as on failure.
        int failed = -1;
        EXPECT_EQ(String(c.text).ToLong(&failed), c.value);
        EXPECT_EQ(failed, c.failed);
    }
    // Without a flag to report through, the same failure is thrown as code 10.
    EXPECT_EQ(ThrownCode([] { String(u"abc").ToLong(); }), 10);
}

TEST(StringParse, WideStrToLongBases) {
    // Base 0 goes by the prefix: "0x1A" is hexadecimal and "017" octal. Without a digit nothing is
    // consumed, not even the blanks of "  +". Overflow wraps instead of stopping at the limit:
    // 4294967297 is 2^32 + 1 and gives 1.
    const struct {
        const char16_t* text;
        int base;
        int32_t value;
        int consumed;
    } cases[] = {
        {u"0x1A", 0, 26, 4}, {u"017", 0, 15, 3},         {u"-12", 0, -12, 3}, {u"12", 1, 0, 0},
        {u"ff", 16, 255, 2}, {u"0XfF", 16, 255, 4},      {u"z", 36, 35, 1},   {u"  +", 10, 0, 0},
        {u"19", 8, 1, 1},    {u"4294967297", 10, 1, 10},
    };
    for (const auto& c : cases) {
        const char16_t* end = nullptr;
        EXPECT_EQ(WideStrToLong(c.text, &end, c.base), c.value) << c.base;
        EXPECT_EQ(end - c.text, c.consumed) << c.base;
    }
}

TEST(StringParse, Reals) {
    int failed = -1;
    EXPECT_DOUBLE_EQ(String(u"2.5e3").ToDouble(&failed), 2500.0);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(String(u"2,5").ToDouble(&failed), 0.0);
    EXPECT_EQ(failed, 1);
    EXPECT_DOUBLE_EQ(String(u" -.5").ToDouble(&failed), -0.5);
    // strtod would accept "inf"; here it counts as a failure, although the overflowing 1e999 does
    // give infinity.
    EXPECT_EQ(String(u"inf").ToDouble(&failed), 0.0);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(std::isinf(String(u"1e999").ToDouble(&failed)));
    EXPECT_EQ(String::ToDoubleThunk(String(u"7"), &failed), 7.0);
    EXPECT_EQ(ThrownCode([] { String(u"x1").ToDouble(); }), 10);

    // The value would be a plain 1.0; its 92 characters are what make the conversion fail.
    std::u16string longNumber = u"1." + std::u16string(90, u'0');
    EXPECT_EQ(String(longNumber.c_str()).ToDouble(&failed), 0.0);
    EXPECT_EQ(failed, 1);
}

TEST(StringUtf8, EncodesIntoACallersBuffer) {
    char buffer[8];
    EXPECT_EQ(String(u"\u00E9").ToUtf8(buffer, sizeof buffer), buffer);
    EXPECT_STREQ(buffer, "\xC3\xA9");
    // The character takes two bytes and the closing 0 a third, so 2 is refused and 3 is just
    // enough.
    EXPECT_EQ(String(u"\u00E9").ToUtf8(buffer, 2), kUtf8TooSmall);
    EXPECT_EQ(String(u"\u00E9").ToUtf8(buffer, 3), buffer);
    EXPECT_EQ(ThrownCode([&] { String(u"a\xD800").ToUtf8(buffer, sizeof buffer); }), 11);
    EXPECT_EQ(ThrownCode([&] { String(u"\xFFFE").ToUtf8(nullptr, -1); }), 11);
}

TEST(StringUtf8, AllocatedBufferGrowsByItsRule) {
    // The first size adds a quarter, with a minimum of 16. Later sizes add half, rounded down (125
    // + 62 = 187), with a minimum of 128.
    EXPECT_EQ(Utf8FirstBufferSize(100), 125);
    EXPECT_EQ(Utf8FirstBufferSize(3), 16);
    EXPECT_EQ(Utf8NextBufferSize(125), 187);
    EXPECT_EQ(Utf8NextBufferSize(187), 280);
    EXPECT_EQ(Utf8NextBufferSize(280), 420);
    EXPECT_EQ(Utf8NextBufferSize(16), 128);

    std::u16string euros(100, u'\u20AC');
    String s(euros.c_str());
    // Without a caller's buffer the result is allocated and must be released with MemFree. The 100
    // euro signs need 301 bytes, more than the first 125, so the buffer has to grow.
    char* utf8 = s.ToUtf8(nullptr, -1);
    ASSERT_EQ(std::strlen(utf8), 300u);
    EXPECT_EQ(std::memcmp(utf8 + 297, "\xE2\x82\xAC", 3), 0);
    MemFree(utf8);
}

TEST(StringUtf8, RoundTrips) {
    // The last text holds the characters on either side of the changes from one to two bytes and
    // from two to three.
    const char16_t* texts[] = {u"", u"plain", u"\u00E9t\u00E9 \u20AC \u0416 \u4E2D \uFFFD",
                               u"\u007F\u0080\u07FF\u0800"};
    for (const char16_t* text : texts) {
        String original(text);
        BufferHolder holder(&original);
        String back;
        back.FromUtf8(holder.Get());
        EXPECT_TRUE(back.Equals(original));
    }
}

TEST(StringUtf8, DecodingRules) {
    String s;
    s.FromUtf8("\xE2\x82\xAC", 3);
    EXPECT_EQ(Str(s), u"\u20AC");
    s.FromUtf8("\xC1\x81"); // an over-long 'A' is accepted
    EXPECT_EQ(Str(s), u"A");
    // A four-byte character becomes a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper
    // and lower ten bits give D83D and DE00.
    s.FromUtf8("\xF0\x9F\x98\x80");
    EXPECT_EQ(Str(s), u"\xD83D\xDE00");
    s.FromUtf8("ab\0cd", 2);
    EXPECT_EQ(Str(s), u"ab");

    // The rows include cut-off sequences, stray bytes, an encoded surrogate (ED A0 80), U+FFFF and
    // a 0 inside the counted length.
    const struct {
        const char* bytes;
        int length;
    } malformed[] = {
        {"\xC3", 1},     {"\xED\xA0\x80", 3}, {"\xEF\xBF\xBF", 3}, {"\x80", 1},
        {"\xC3\x41", 2}, {"a\0b", 3},         {"\xFF", 1},         {"\xE2\x82", 2},
    };
    for (const auto& m : malformed) {
        // The old text shows that a failed decode empties the string, unlike a failed Format,
        // which keeps its partial result.
        s.AssignWide(u"before");
        EXPECT_EQ(ThrownCode([&] { s.FromUtf8(m.bytes, m.length); }), 11) << m.length;
        EXPECT_TRUE(s.IsEmpty());
    }
}
