// Line readers over every kind of line end, long lines and file ends, and token splitting.
#include "Foundation/TextLines.h"

#include "Foundation/String.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::FILE* FileWith(const std::string& bytes) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

} // namespace

TEST(TextLines, NarrowLinesEndAtCrLfOrBoth) {
    std::FILE* f = FileWith("one\r\ntwo\rthree\n\nlast");
    char buffer[16];
    const char* expected[] = {"one", "two", "three", "", "last"};
    for (const char* line : expected) {
        ASSERT_EQ(ReadNarrowLine(f, buffer, sizeof buffer), 1);
        EXPECT_STREQ(buffer, line);
    }
    EXPECT_EQ(ReadNarrowLine(f, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    std::fclose(f);
}

TEST(TextLines, LongLineContinuesOnTheNextCall) {
    std::FILE* f = FileWith("abcdefgh\r\nabc\r\nx");
    char buffer[4];
    const char* expected[] = {"abc", "def", "gh", "abc", "x"};
    for (const char* line : expected) {
        ASSERT_EQ(ReadNarrowLine(f, buffer, sizeof buffer), 1);
        EXPECT_STREQ(buffer, line);
    }
    EXPECT_EQ(ReadNarrowLine(f, buffer, sizeof buffer), 0);
    std::fclose(f);
}

TEST(TextLines, WideLinesWidenTheCodePage) {
    std::FILE* f = FileWith("caf\xE9\r\n\x80 5\n");
    String line;
    ASSERT_EQ(ReadWideLine(f, &line), 1);
    EXPECT_TRUE(line == u"caf\u00E9");
    ASSERT_EQ(ReadWideLine(f, &line), 1);
    EXPECT_TRUE(line == u"\u20AC 5");
    EXPECT_EQ(ReadWideLine(f, &line), 0);
    EXPECT_TRUE(line.IsEmpty());
    std::fclose(f);
}

TEST(TextLines, Utf16LinesInBothByteOrders) {
    std::FILE* little = FileWith(std::string("a\0\r\0b\0\n\0c\0", 10));
    std::FILE* big = FileWith(std::string("\0a\0\r\0b\0\n\0c", 10));
    for (int order = 0; order < 2; ++order) {
        std::FILE* f = order ? big : little;
        char16_t buffer[8];
        const char16_t* expected[] = {u"a", u"b", u"c"};
        for (const char16_t* line : expected) {
            ASSERT_EQ(ReadUtf16Line(f, buffer, 8, order == 1), 1);
            EXPECT_TRUE(String(buffer) == line);
        }
        EXPECT_EQ(ReadUtf16Line(f, buffer, 8, order == 1), 0);
        std::fclose(f);
    }
}

TEST(TextLines, SplitText) {
    String parts[20];
    int count = 0;
    EXPECT_EQ(SplitText(String(u"a,,b"), parts, &count, u","), 2);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(parts[1] == u"b");
    std::u16string many;
    for (int i = 0; i < 25; ++i)
        many += u"t ";
    EXPECT_EQ(SplitWideText(many.c_str(), parts, &count, u" "), 20);
}
