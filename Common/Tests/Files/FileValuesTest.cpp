// The value encodings byte for byte, their round trips, and damaged or short input.
#include "Files/FileValues.h"
#include "Files/FileTypes.h"

#include "Foundation/String.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// A temporary stream in binary mode, so that the bytes on disk are exactly what was written.
class Stream {
public:
    Stream() : file(std::tmpfile()) {}
    explicit Stream(const std::string& bytes) : file(std::tmpfile()) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::rewind(file);
    }
    ~Stream() { std::fclose(file); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    std::string Bytes() {
        std::fflush(file);
        const long position = std::ftell(file);
        std::rewind(file);
        std::string bytes;
        for (int c = std::getc(file); c != EOF; c = std::getc(file))
            bytes.push_back(static_cast<char>(c));
        std::clearerr(file);
        std::fseek(file, position, SEEK_SET);
        return bytes;
    }
    bool AtEnd() {
        const int c = std::getc(file);
        if (c == EOF)
            return true;
        std::ungetc(c, file);
        return false;
    }

    std::FILE* file;
};

std::string Hex(const std::string& bytes) {
    std::string out;
    char pair[4];
    for (unsigned char c : bytes) {
        std::snprintf(pair, sizeof pair, "%02X ", c);
        out += pair;
    }
    if (!out.empty())
        out.pop_back();
    return out;
}

constexpr int B = kFileBinaryDrawing;
constexpr int T = kFileTextDrawing;

class FileValues : public testing::Test {
protected:
    void SetUp() override {
        CloseTextDrawingFile(nullptr); // nesting depth 0
        SetSaveFileVersion(13);
        SetBinaryCharWidth(3);
    }
    void TearDown() override {
        SetSaveFileVersion(13);
        SetBinaryCharWidth(0);
    }
};

} // namespace

TEST_F(FileValues, GoldenBytesOfEachValueKind) {
    struct Case {
        const char* what;
        void (*write)(std::FILE*, int);
        const char* binaryHex;
        const char* text;
    };
    const Case cases[] = {
        {"byte 200", [](std::FILE* f, int t) { WriteByteValue(f, t, 200); }, "C8", "-56\r\n"},
        {"short", [](std::FILE* f, int t) { WriteShortValue(f, t, 0x1234); }, "12 34", "4660\r\n"},
        {"negative short", [](std::FILE* f, int t) { WriteShortValue(f, t, -2); }, "FF FE", "-2\r\n"},
        {"long", [](std::FILE* f, int t) { WriteLongValue(f, t, -7); }, "FF FF FF F9", "-7\r\n"},
        {"float", [](std::FILE* f, int t) { WriteFloatValue(f, t, 1.5f); }, "3F C0 00 00",
         "        1.50000000\r\n"},
        {"double", [](std::FILE* f, int t) { WriteDoubleValue(f, t, -2.5); }, "C0 04 00 00 00 00 00 00",
         "       -2.5000000000000000\r\n"},
        {"reference", [](std::FILE* f, int t) { WriteReferenceValue(f, t, 0xBEEF); }, "00 00 BE EF",
         "0000BEEF\r\n"},
        {"true", [](std::FILE* f, int t) { WriteBoolValue(f, t, true); }, "54", "84\r\n"},
        {"false", [](std::FILE* f, int t) { WriteBoolValue(f, t, false); }, "46", "70\r\n"},
        {"chars", [](std::FILE* f, int t) { WriteCharArray(f, t, "AB", 2); }, "00 41 00 42", "AB\r\n"},
        {"no chars", [](std::FILE* f, int t) { WriteCharArray(f, t, "AB", 0); }, "", ""},
        {"wide chars", [](std::FILE* f, int t) { WriteWideCharArray(f, t, u"A\u00E9\u20AC", 3); },
         "00 41 00 E9 20 AC", "A\xE9?\r\n"},
        {"counted text", [](std::FILE* f, int t) { WriteCountedText(f, t, "AB"); }, "00 02 00 41 00 42 00 00",
         "2\r\nAB\r\n"},
        {"empty counted text", [](std::FILE* f, int t) { WriteCountedText(f, t, ""); }, "00 00", "0\r\n"},
        {"missing counted text", [](std::FILE* f, int t) { WriteCountedText(f, t, nullptr); }, "00 00",
         "0\r\n"},
        {"counted wide text", [](std::FILE* f, int t) { WriteCountedWideText(f, t, u"Hi"); },
         "00 02 00 48 00 69 00 00", "2\r\nHi\r\n"},
        {"counted string", [](std::FILE* f, int t) { WriteCountedString(f, t, String(u"Hi")); },
         "00 02 00 48 00 69 00 00", "2\r\nHi\r\n"},
        {"raw bytes", [](std::FILE* f, int t) { WriteRawBytes(f, t, "\x01\xAB", 2); }, "01 AB", "01AB\r\n"},
        {"value group",
         [](std::FILE* f, int t) {
             WriteValueGroupStart(f, t, u"XAxis");
             WriteShortValue(f, t, 1);
             WriteShortValue(f, t, -1);
             WriteValueGroupEnd(f, t);
         },
         "00 01 FF FF", "\r\n# XAxis\r\n1 -1 \r\n#\r\n"},
        {"nested groups",
         [](std::FILE* f, int t) {
             WriteValueGroupStart(f, t, nullptr);
             WriteByteValue(f, t, 1);
             WriteValueGroupStart(f, t, u"in");
             WriteByteValue(f, t, 2);
             WriteValueGroupEnd(f, t);
             WriteValueGroupEnd(f, t);
         },
         "01 02", "\r\n# #\r\n1 \r\n  # in\r\n  2 \r\n  #\r\n\r\n#\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stream binary, text;
        c.write(binary.file, B);
        c.write(text.file, T);
        EXPECT_EQ(Hex(binary.Bytes()), c.binaryHex);
        EXPECT_EQ(text.Bytes(), c.text);
        Stream other;
        c.write(other.file, 3); // not a type: nothing at all
        EXPECT_EQ(other.Bytes(), "");
    }
}

TEST_F(FileValues, CharacterWidthFollowsVersions) {
    SetSaveFileVersion(8);
    Stream s;
    WriteCharArray(s.file, B, "AB", 2);
    WriteCountedText(s.file, B, "AB");
    EXPECT_EQ(Hex(s.Bytes()), "41 42 00 02 41 42 00");

    SetBinaryCharWidth(2); // a drawing of master version 2 stores one byte a character
    std::rewind(s.file);
    char buffer[8] = {};
    EXPECT_EQ(ReadCharArray(s.file, B, buffer, 2), 2);
    EXPECT_STREQ(buffer, "AB");
    ReadCountedText(s.file, B, buffer, 8);
    EXPECT_STREQ(buffer, "AB");

    SetBinaryCharWidth(3);
    Stream wide(std::string("\0A\0B", 4));
    std::memset(buffer, 0, sizeof buffer);
    EXPECT_EQ(ReadCharArray(wide.file, B, buffer, 2), 2);
    EXPECT_STREQ(buffer, "AB");
}

TEST_F(FileValues, AFullTextArrayReadsIntoItsOwnSizeAndNoFurther) {
    // A text array of n characters (a title, a code) fills its buffer of n with no end mark; a longer line,
    // as a damaged file may hold, is cut to n. The byte behind the buffer stays as it was.
    struct Case {
        const char* line;
        const char* kept;
    } cases[] = {{"ABCDEF\r\n7\r\n", "ABCDEF"}, {"ABCDEFGHIJ\r\n7\r\n", "ABCDEF"}, {"AB\r\n7\r\n", "AB"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Stream s{std::string(c.line)};
        char buffer[7];
        std::memset(buffer, '#', sizeof buffer);
        ReadCharArray(s.file, T, buffer, 6);
        EXPECT_EQ(std::string(buffer, std::strlen(c.kept)), c.kept);
        EXPECT_EQ(buffer[6], '#');
        EXPECT_EQ(ReadShortValue(s.file, T), 7) << "the value after the array reads in step";
        Stream wide{std::string(c.line)};
        char16_t wideBuffer[7];
        std::fill(std::begin(wideBuffer), std::end(wideBuffer), u'#');
        ReadWideCharArray(wide.file, T, wideBuffer, 6);
        EXPECT_EQ(wideBuffer[0], u'A');
        EXPECT_EQ(wideBuffer[6], u'#');
    }
}

TEST_F(FileValues, RawBytesInTextFilesEndFullLinesWithAnEmptyLine) {
    std::vector<uint8_t> bytes(80);
    for (int i = 0; i < 80; ++i)
        bytes[i] = static_cast<uint8_t>(i * 3);
    Stream s;
    WriteRawBytes(s.file, T, bytes.data(), 80);
    WriteShortValue(s.file, T, 77);
    const std::string text = s.Bytes();
    ASSERT_EQ(text.size(), 80u + 2 + 80 + 2 + 2 + 4);
    EXPECT_EQ(text.substr(0, 6), "000306");
    EXPECT_EQ(text.substr(80, 2), "\r\n");
    EXPECT_EQ(text.substr(164, 2), "\r\n"); // the empty line
    EXPECT_EQ(text.substr(166), "77\r\n");

    // The reader takes the empty line too, so the value behind it reads back.
    std::rewind(s.file);
    std::vector<uint8_t> back(80);
    EXPECT_EQ(ReadRawBytes(s.file, T, back.data(), 80), 80);
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(ReadShortValue(s.file, T), 77);
}

TEST_F(FileValues, SizedRecordLengthCountsItsPlaceholder) {
    const std::vector<char> data(100, 'x');
    Stream s;
    WriteLongValue(s.file, B, 9);
    const long p = BeginSizedRecord(s.file, B);
    EXPECT_EQ(p, 4);
    WriteRawBytes(s.file, B, data.data(), 100);
    EndSizedRecord(s.file, B, p);
    WriteByteValue(s.file, B, 1); // lands at the end, behind the record
    const std::string bytes = s.Bytes();
    ASSERT_EQ(bytes.size(), 4u + 104 + 1);
    EXPECT_EQ(Hex(bytes.substr(4, 4)), "00 00 00 68");
    std::rewind(s.file);
    EXPECT_EQ(ReadLongValue(s.file, B), 9);
    EXPECT_EQ(ReadRecordSize(s.file, B), 104);

    Stream t;
    const long q = BeginSizedRecord(t.file, T);
    WriteShortValue(t.file, T, 5);
    EndSizedRecord(t.file, T, q);
    EXPECT_EQ(t.Bytes(), "         16\r\n5\r\n");
    std::rewind(t.file);
    EXPECT_EQ(ReadRecordSize(t.file, T), 16);
    EXPECT_EQ(ReadShortValue(t.file, T), 5);
}

// Every kind of value, outside and inside nested groups, written and read back in both encodings.
TEST_F(FileValues, RoundTripEveryKindInBothEncodings) {
    const uint8_t raw[45] = {0, 1, 2, 0xFE, 0xFF, 0x7F, 0x80};
    for (int type : {B, T, kFileBinaryData, kFileTextData}) {
        SCOPED_TRACE(type);
        Stream s;
        auto writeAll = [&](std::FILE* f) {
            WriteByteValue(f, type, 200);
            WriteShortValue(f, type, -32768);
            WriteLongValue(f, type, INT32_MIN);
            WriteFloatValue(f, type, 0.15625f);
            WriteDoubleValue(f, type, 1234.0625);
            WriteReferenceValue(f, type, 0xFFFFFFFF);
            WriteBoolValue(f, type, true);
            WriteCountedString(f, type, String(u"outside"));
        };
        writeAll(s.file);
        WriteValueGroupStart(s.file, type, u"outer");
        writeAll(s.file);
        WriteCountedText(s.file, type, " two  blanks");
        WriteRawBytes(s.file, type, raw, 45);
        WriteValueGroupStart(s.file, type, u"inner");
        WriteCharArray(s.file, type, "line", 4);
        WriteRawBytes(s.file, type, raw, 40);
        WriteValueGroupEnd(s.file, type);
        WriteCountedWideText(s.file, type, u"after");
        WriteValueGroupEnd(s.file, type);
        WriteLongValue(s.file, type, 42);

        std::rewind(s.file);
        const uint32_t failures = ValueReadFailureCount();
        auto readAll = [&](std::FILE* f) {
            EXPECT_EQ(ReadByteValue(f, type), 200);
            EXPECT_EQ(ReadShortValue(f, type), -32768);
            EXPECT_EQ(ReadLongValue(f, type), INT32_MIN);
            EXPECT_EQ(ReadFloatValue(f, type), 0.15625f);
            EXPECT_EQ(ReadDoubleValue(f, type), 1234.0625);
            EXPECT_EQ(ReadReferenceValue(f, type), 0xFFFFFFFFu);
            EXPECT_TRUE(ReadBoolValue(f, type));
            String text;
            ReadCountedString(f, type, text);
            EXPECT_TRUE(text == u"outside");
        };
        readAll(s.file);
        ReadValueGroupStart(s.file, type);
        readAll(s.file);
        char buffer[64];
        ReadCountedText(s.file, type, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, " two  blanks");
        uint8_t back[45] = {};
        EXPECT_EQ(ReadRawBytes(s.file, type, back, 45), 45);
        EXPECT_EQ(std::memcmp(back, raw, 45), 0);
        ReadValueGroupStart(s.file, type);
        std::memset(buffer, 0, sizeof buffer);
        EXPECT_EQ(ReadCharArray(s.file, type, buffer, 4), 4);
        EXPECT_STREQ(buffer, "line");
        std::memset(back, 0xEE, sizeof back);
        EXPECT_EQ(ReadRawBytes(s.file, type, back, 40), 40);
        EXPECT_EQ(std::memcmp(back, raw, 40), 0);
        ReadValueGroupEnd(s.file, type);
        char16_t wide[16];
        ReadCountedWideText(s.file, type, wide, 16);
        EXPECT_EQ(std::u16string(wide), u"after");
        ReadValueGroupEnd(s.file, type);
        EXPECT_EQ(ReadLongValue(s.file, type), 42);
        EXPECT_EQ(ValueReadFailureCount(), failures);
        EXPECT_TRUE(s.AtEnd());
    }
}

TEST_F(FileValues, TextKeepsSixteenDecimalsAndReadsAnyLineEnd) {
    Stream s;
    WriteDoubleValue(s.file, T, 0.1);
    std::rewind(s.file);
    EXPECT_NEAR(ReadDoubleValue(s.file, T), 0.1, 1e-16);

    for (const char* text : {"1\n2\n# g\n3 4 \n#\n", "1\r2\r# g\r3 4 \r#\r", "1\r\n2\r\n# g\r\n3 4 \r\n#\r\n",
                             "1\n\r2\n\r# g\n\r3 4 \n\r#\n\r"}) {
        SCOPED_TRACE(Hex(text));
        Stream in(text);
        EXPECT_EQ(ReadShortValue(in.file, T), 1);
        ReadValueGroupStart(in.file, T); // "2" stands where the empty line would be
        EXPECT_EQ(ReadShortValue(in.file, T), 3);
        EXPECT_EQ(ReadShortValue(in.file, T), 4);
        ReadValueGroupEnd(in.file, T);
        EXPECT_TRUE(in.AtEnd());
    }
}

// Groups nested deeper than drawings nest them, with labels of every length up to past the longest in
// use: each opening is a line end, two blanks a level, "# ", the label and a line end, then the indent of
// its values; each close a line end, the indent and "#".
TEST_F(FileValues, GroupLinesAtAnyDepthAndLabelLength) {
    for (size_t n = 0; n < 80; n += 7) {
        std::u16string label;
        for (size_t i = 0; i < n; ++i)
            label += static_cast<char16_t>(u'A' + i % 26);
        Stream s;
        std::string expected;
        constexpr size_t kDepth = 12;
        for (size_t depth = 0; depth < kDepth; ++depth) {
            WriteValueGroupStart(s.file, T, label.c_str());
            WriteShortValue(s.file, T, 5);
            const std::string indent(2 * depth, ' ');
            expected +=
                "\r\n" + indent + "# " + std::string(label.begin(), label.end()) + "\r\n" + indent + "5 ";
        }
        for (size_t depth = kDepth; depth-- > 0;) {
            WriteValueGroupEnd(s.file, T);
            expected += "\r\n" + std::string(2 * depth, ' ') + "#\r\n";
        }
        EXPECT_EQ(s.Bytes(), expected) << n << " characters";
    }
    Stream s;
    WriteValueGroupStart(s.file, T, nullptr);
    WriteValueGroupEnd(s.file, T);
    EXPECT_EQ(s.Bytes(), "\r\n# #\r\n\r\n#\r\n");
}

// Labels and text lines of every length up to a few words, behind each kind of line end: groups skip
// exactly their two lines and a text line reads whole, wherever its end falls among the characters.
TEST_F(FileValues, LinesOfAnyLengthEndAtTheirOwnLineEnd) {
    for (const char* end : {"\n", "\r", "\r\n", "\n\r"}) {
        for (size_t n = 0; n < 40; ++n) {
            std::string label;
            for (size_t i = 0; i < n; ++i)
                label += static_cast<char>('a' + i % 26);
            SCOPED_TRACE(Hex(end) + " after " + std::to_string(n) + " characters");
            const std::string e = end;
            Stream in("1" + e + e + "# " + label + e + "7 " + label + e + "#" + e + label + e + "2" + e);
            EXPECT_EQ(ReadShortValue(in.file, T), 1);
            ReadValueGroupStart(in.file, T);
            EXPECT_EQ(ReadShortValue(in.file, T), 7);
            ReadValueGroupEnd(in.file, T); // the rest of the value line goes with it
            char line[64];
            EXPECT_TRUE(ReadTextLine(in.file, line, 63));
            EXPECT_EQ(std::string(line), label);
            EXPECT_EQ(ReadShortValue(in.file, T), 2);
            EXPECT_TRUE(in.AtEnd());
        }
    }
}

// Reals of every size and the ones whose last digit is a tie; the text encoding's digits are those of the
// C library's "%26.16f" and "%18.8f", and reading them back gives what its scan gives, outside and inside
// groups (where values also straddle the stream's buffer).
TEST_F(FileValues, TextRealsAreTheCLibrarysDigitsAndScanToItsValues) {
    std::vector<double> reals = {0.0,
                                 -0.0,
                                 1.0 / 3,
                                 -2.0 / 7,
                                 0.5,
                                 std::ldexp(1.0, -17), // ...3125: a tie at the 16th decimal
                                 std::ldexp(3.0, -19),
                                 std::ldexp(1.0, -9), // a tie at the 8th decimal of a float
                                 0.1,
                                 12345.678901,
                                 1e6,
                                 -1e-6,
                                 9007199254740993.0,
                                 1e300,
                                 -1.7976931348623157e308,
                                 4.9e-324,
                                 0.99999999999999995,
                                 0.9007199254740991, // digits about 2^53, where a quotient is exact
                                 0.9007199254740992,
                                 0.9007199254740993,
                                 -0.00000000000000005};
    std::mt19937_64 random(20261218);
    for (int i = 0; i < 20000; ++i) {
        // Any sign and fraction, with magnitudes from 1e-20 to 1e20.
        const double fraction = std::uniform_real_distribution<double>(-1, 1)(random);
        reals.push_back(std::ldexp(fraction, std::uniform_int_distribution<int>(-66, 66)(random)));
    }
    // Reals with few binary places, as typed and snapped coordinates are: from none to a few more than
    // the decimals printed, up to where a double holds no fraction.
    for (int i = 0; i < 20000; ++i) {
        const int places = std::uniform_int_distribution<int>(0, 19)(random);
        const int bits = std::uniform_int_distribution<int>(1, 53)(random);
        const auto units = static_cast<double>(random() >> (64 - bits));
        reals.push_back(std::ldexp(i % 2 ? -units : units, -places));
    }
    // And whole parts about eight digits, where the digits go in as one word or are counted one by one,
    // with those that a rounding carries into a ninth.
    for (double edge :
         {4503599627370495.5, 9007199254740991.0, 9007199254740992.0, 1.0 / 65536, -1.0 / 256,
          65535.0 / 65536, 1e22, 123456789012.0625, 99999999.0, -99999999.25, 99999999.999999999,
          -99999999.99999999, 99999999.999999996, 100000000.0, -10000000.5, 1.0, -1.0, 9.5})
        reals.push_back(edge);
    // The same as floats, where a float holds them.
    const auto single = [](double value) {
        const auto f = static_cast<float>(value);
        return std::isfinite(f) ? f : 1.5f;
    };
    for (int grouped = 0; grouped < 2; ++grouped) {
        SCOPED_TRACE(grouped ? "in a group" : "one a line");
        Stream s;
        std::string expected;
        if (grouped)
            WriteValueGroupStart(s.file, T, u"Reals");
        const std::string separator = grouped ? " " : "\r\n";
        const size_t start = s.Bytes().size();
        char text[400];
        for (double value : reals) {
            WriteDoubleValue(s.file, T, value);
            WriteFloatValue(s.file, T, single(value));
            std::snprintf(text, sizeof text, "%26.16f", value);
            expected += text + separator;
            std::snprintf(text, sizeof text, "%18.8f", static_cast<double>(single(value)));
            expected += text + separator;
        }
        if (grouped)
            WriteValueGroupEnd(s.file, T);
        const std::string written = s.Bytes().substr(start, expected.size());
        ASSERT_EQ(written.size(), expected.size());
        const size_t differ =
            std::mismatch(written.begin(), written.end(), expected.begin()).first - written.begin();
        ASSERT_EQ(differ, written.size())
            << "near \"" << written.substr(differ > 30 ? differ - 30 : 0, 60) << "\"";

        std::rewind(s.file);
        if (grouped)
            ReadValueGroupStart(s.file, T);
        const uint32_t failures = ValueReadFailureCount();
        for (double value : reals) {
            std::snprintf(text, sizeof text, "%.16f", value);
            double scanned = 0;
            std::sscanf(text, "%lf", &scanned);
            const double read = ReadDoubleValue(s.file, T);
            EXPECT_EQ(std::memcmp(&read, &scanned, sizeof read), 0) << text;
            std::snprintf(text, sizeof text, "%.8f", static_cast<double>(single(value)));
            float scannedFloat = 0;
            std::sscanf(text, "%f", &scannedFloat);
            const float readFloat = ReadFloatValue(s.file, T);
            EXPECT_EQ(std::memcmp(&readFloat, &scannedFloat, sizeof readFloat), 0) << text;
        }
        EXPECT_EQ(ValueReadFailureCount(), failures);
    }
}

// Reals of any bit pattern that is finite, from below 2^-1022 to the largest, where the printing takes
// the digits from the bits or leaves them to the general conversion: the C library's digits each time,
// for doubles and for floats, and for references of any bits.
TEST_F(FileValues, TextRealsOfAnyBitsPrintAsTheCLibraryPrintsThem) {
    std::mt19937_64 random(20261219);
    Stream s;
    std::string expected;
    char text[400];
    for (int i = 0; i < 20000; ++i) {
        uint64_t bits = random();
        // Every other one with a magnitude from 2^-140 to 2^63, where the digits come from the bits.
        if (i % 2)
            bits = (bits & ~(uint64_t{0x7FF} << 52)) | (883 + random() % 204) << 52;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value))
            continue;
        auto single = static_cast<float>(value);
        if (!std::isfinite(single)) {
            const auto word = static_cast<uint32_t>(bits);
            std::memcpy(&single, &word, sizeof single);
            if (!std::isfinite(single))
                single = 0.75f;
        }
        WriteDoubleValue(s.file, T, value);
        WriteFloatValue(s.file, T, single);
        // And the bits' low word as a reference, which is printed from bit patterns too.
        WriteReferenceValue(s.file, T, static_cast<uint32_t>(bits));
        std::snprintf(text, sizeof text, "%26.16f\r\n", value);
        expected += text;
        std::snprintf(text, sizeof text, "%18.8f\r\n", static_cast<double>(single));
        expected += text;
        std::snprintf(text, sizeof text, "%08X\r\n", static_cast<unsigned>(bits & 0xFFFFFFFFu));
        expected += text;
    }
    const std::string written = s.Bytes();
    ASSERT_EQ(written.size(), expected.size());
    const size_t differ =
        std::mismatch(written.begin(), written.end(), expected.begin()).first - written.begin();
    EXPECT_EQ(differ, written.size())
        << "near \"" << written.substr(differ > 30 ? differ - 30 : 0, 60) << "\"";
}

// Integers and references as the C library prints them, and values that other programs may have written
// in forms ours never writes, read as the C library's scan reads them.
TEST_F(FileValues, TextIntegersAndForeignFormsReadAsTheCLibraryReadsThem) {
    Stream s;
    const int32_t longs[] = {0, -1, 7, INT32_MAX, INT32_MIN, 65535, -32768};
    for (int32_t value : longs) {
        WriteLongValue(s.file, T, value);
        WriteShortValue(s.file, T, static_cast<int16_t>(value));
        WriteByteValue(s.file, T, static_cast<uint8_t>(value));
        WriteReferenceValue(s.file, T, static_cast<uint32_t>(value));
    }
    std::string expected;
    char text[64];
    for (int32_t value : longs) {
        std::snprintf(text, sizeof text, "%ld\r\n%hd\r\n%hd\r\n%08X\r\n", static_cast<long>(value),
                      static_cast<short>(value), static_cast<short>(static_cast<int8_t>(value)),
                      static_cast<unsigned>(value));
        expected += text;
    }
    EXPECT_EQ(s.Bytes(), expected);

    // Then written forms about the lengths where the reading stops counting digits itself: 18 and 19
    // decimal digits, 16 and 17 hexadecimal ones, mantissas about 2^53 and 2^64, and 22 and 23 decimals.
    const char* const forms[] = {"+1.5",
                                 "1e3",
                                 "0x10",
                                 "12abc",
                                 "  -7 ",
                                 ".25",
                                 "5.",
                                 "-",
                                 "99999999999999999999",
                                 "123456789012345678",
                                 "-1234567890123456789",
                                 "9223372036854775807",
                                 "-9223372036854775808",
                                 "9223372036854775808",
                                 "FFFFFFFFFFFFFFFF",
                                 "10000000000000000",
                                 "0000000000000000000000000042",
                                 "9007199254740993",
                                 "9007199254740992.5",
                                 "-900719925474099.3",
                                 "1844674407370955161.5",
                                 "18446744073709551617.0000000000000000",
                                 "0.0000000000000000000001",
                                 "0.00000000000000000000001",
                                 "1.0000000000000000000000000000000000001",
                                 "-0.0000000000000000",
                                 "123456.0001220703125000"};
    for (const char* form : forms) {
        SCOPED_TRACE(form);
        for (int grouped = 0; grouped < 2; ++grouped) {
            const std::string line = std::string(form) + "\r\n";
            const std::string group = "\r\n# g\r\n" + std::string(form) + " \r\n#\r\n";
            double real = 0;
            long long integer = 0;
            unsigned long long reference = 0;
            std::sscanf(form, "%lf", &real);
            std::sscanf(form, "%lld", &integer);
            std::sscanf(form, "%llX", &reference);
            Stream a(grouped ? group : line), b(grouped ? group : line), c(grouped ? group : line);
            if (grouped) {
                ReadValueGroupStart(a.file, T);
                ReadValueGroupStart(b.file, T);
                ReadValueGroupStart(c.file, T);
            }
            const double read = ReadDoubleValue(a.file, T);
            EXPECT_EQ(std::memcmp(&read, &real, sizeof read), 0) << read << " against " << real;
            EXPECT_EQ(ReadLongValue(b.file, T), static_cast<int32_t>(integer));
            EXPECT_EQ(ReadReferenceValue(c.file, T), static_cast<uint32_t>(reference));
            CloseTextDrawingFile(nullptr);
        }
    }
}

// Reals in the written form with any number of digits on either side of the point and runs of zeros
// anywhere among them (where the reading takes digits several at a time and drops the zeros that end the
// decimals), one a line and in a group: each reads as the C library's scan reads it, as a double and as a
// float.
TEST_F(FileValues, RealsOfAnyDigitsReadAsTheCLibraryReadsThem) {
    std::mt19937 random(20261219);
    std::vector<std::string> forms = {
        "12345678.0000000100000000", "99999999.9999999999999999", "1234567890123456789.0",
        "12345678901234567.0000000000000001", "0.1000000000000000000000000", "1.00000000000000000000001",
        "9007199254.7409920000000000", "-0.0000000000000000000000000000001",
        // As the writer prints doubles and floats: 16 and 8 decimals.
        "24999.7500000000000000", "-0.0000000000000000", "0.1000000000000000", "1234567.1234567890123456",
        "9007199.2547409920000000", "0.0000000000000001", "3.00000000", "-0.10000000", "1677721.70000000",
        "16777217.00000000"};
    const auto digits = [&](int n) {
        std::string text;
        // Mostly zeros, so that runs of them fall before, inside and behind groups of eight.
        for (int i = 0; i < n; ++i)
            text += random() % 3 ? '0' : static_cast<char>('0' + random() % 10);
        return text;
    };
    for (int i = 0; i < 20000; ++i) {
        std::string form = random() % 2 ? "-" : "";
        form += digits(1 + static_cast<int>(random() % 20));
        if (random() % 8)
            form += "." + digits(1 + static_cast<int>(random() % 26));
        forms.push_back(form);
    }
    for (int grouped = 0; grouped < 2; ++grouped) {
        SCOPED_TRACE(grouped ? "in a group" : "one a line");
        std::string text = grouped ? "\r\n# g\r\n" : "";
        for (const std::string& form : forms)
            text += form + (grouped ? " " : "\r\n") + form + (grouped ? " " : "\r\n");
        Stream in(text + (grouped ? "\r\n#\r\n" : ""));
        if (grouped)
            ReadValueGroupStart(in.file, T);
        const uint32_t failures = ValueReadFailureCount();
        for (const std::string& form : forms) {
            double real = 0;
            float single = 0;
            std::sscanf(form.c_str(), "%lf", &real);
            std::sscanf(form.c_str(), "%f", &single);
            const double read = ReadDoubleValue(in.file, T);
            const float readSingle = ReadFloatValue(in.file, T);
            EXPECT_EQ(std::memcmp(&read, &real, sizeof read), 0) << form;
            EXPECT_EQ(std::memcmp(&readSingle, &single, sizeof single), 0) << form;
        }
        if (grouped)
            ReadValueGroupEnd(in.file, T);
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(ValueReadFailureCount(), failures);
        CloseTextDrawingFile(nullptr);
    }
}

// Integers of one digit to past what 64 bits hold, with either sign, one a line and in a group, and
// references of any length and case, where the reading takes up to eight digits in one step: each
// reads as the C library's scan reads it.
TEST_F(FileValues, IntegersOfAnyDigitsReadAsTheCLibraryReadsThem) {
    std::mt19937 random(20261219);
    std::vector<std::string> forms;
    for (int i = 0; i < 20000; ++i) {
        std::string form = random() % 4 ? "" : "-";
        const int n = 1 + static_cast<int>(random() % (i % 2 ? 8 : 21));
        for (int d = 0; d < n; ++d)
            form += static_cast<char>('0' + random() % 10);
        forms.push_back(form);
    }
    // References: mostly eight hexadecimal digits of either case as the writer puts them, some of other
    // lengths, some with a character in them that is none.
    std::vector<std::string> references;
    for (int i = 0; i < 20000; ++i) {
        const int n = i % 4 ? 8 : 1 + static_cast<int>(random() % 17);
        std::string form;
        for (int d = 0; d < n; ++d)
            form += "0123456789ABCDEFabcdef"[random() % 22];
        if (i % 16 == 1)
            form[random() % form.size()] = "Gg:@`/\x7F\x80"[random() % 8];
        references.push_back(form);
    }
    for (int grouped = 0; grouped < 2; ++grouped) {
        SCOPED_TRACE(grouped ? "in a group" : "one a line");
        std::string text = grouped ? "\r\n# g\r\n" : "";
        for (const std::string& form : forms)
            text += form + (grouped ? " " : "\r\n");
        Stream in(text + (grouped ? "\r\n#\r\n" : ""));
        if (grouped)
            ReadValueGroupStart(in.file, T);
        for (const std::string& form : forms) {
            long long integer = 0;
            std::sscanf(form.c_str(), "%lld", &integer);
            EXPECT_EQ(ReadLongValue(in.file, T), static_cast<int32_t>(integer)) << form;
        }
        if (grouped)
            ReadValueGroupEnd(in.file, T);
        EXPECT_TRUE(in.AtEnd());
        CloseTextDrawingFile(nullptr);
    }
    // One a line, as references stand outside groups.
    std::string text;
    for (const std::string& form : references)
        text += form + "\r\n";
    Stream in(text);
    for (const std::string& form : references) {
        unsigned long long reference = 0;
        std::sscanf(form.c_str(), "%llX", &reference);
        EXPECT_EQ(ReadReferenceValue(in.file, T), static_cast<uint32_t>(reference)) << form;
    }
    EXPECT_TRUE(in.AtEnd());
}

// Integers of mostly one digit (the flags and counts of a drawing) between any blanks and line ends, in a
// group, and alone on lines that end in any of the line ends, with blanks in front: each reads as the C
// library's scan reads it, and the reading ends where the text ends.
TEST_F(FileValues, IntegersBetweenAnyBlanksAndLineEndsReadAsTheCLibraryReadsThem) {
    std::mt19937 random(20261219);
    const char* const separators[] = {" ", " ", " ", "  ", "\t", " \r\n", "\r\n", "\n", "\r", " \r\n  "};
    const char* const lineEnds[] = {"\r\n", "\r\n", "\r\n", "\n", "\r", "\n\r"};
    const char* const indents[] = {"", "", "", " ", "  ", "\t"};
    std::vector<std::string> forms;
    for (int i = 0; i < 20000; ++i) {
        std::string form = random() % 8 ? "" : "-";
        const int n = random() % 4 ? 1 : 2 + static_cast<int>(random() % 3);
        for (int d = 0; d < n; ++d)
            form += static_cast<char>('0' + random() % 10);
        forms.push_back(form);
    }
    for (int grouped = 0; grouped < 2; ++grouped) {
        SCOPED_TRACE(grouped ? "in a group" : "one a line");
        std::string text = grouped ? "\r\n# g\r\n" : "";
        for (const std::string& form : forms) {
            if (grouped)
                text += form + separators[random() % std::size(separators)];
            else
                text +=
                    indents[random() % std::size(indents)] + form + lineEnds[random() % std::size(lineEnds)];
        }
        Stream in(text + (grouped ? "\r\n#\r\n" : ""));
        if (grouped)
            ReadValueGroupStart(in.file, T);
        const uint32_t failures = ValueReadFailureCount();
        for (size_t i = 0; i < forms.size(); ++i) {
            long long integer = 0;
            std::sscanf(forms[i].c_str(), "%lld", &integer);
            // Each width in turn, as records mix them.
            switch (i % 3) {
            case 0:
                EXPECT_EQ(ReadByteValue(in.file, T), static_cast<uint8_t>(integer)) << forms[i];
                break;
            case 1:
                EXPECT_EQ(ReadShortValue(in.file, T), static_cast<int16_t>(integer)) << forms[i];
                break;
            default:
                EXPECT_EQ(ReadLongValue(in.file, T), static_cast<int32_t>(integer)) << forms[i];
            }
        }
        EXPECT_EQ(ValueReadFailureCount(), failures);
        if (grouped)
            ReadValueGroupEnd(in.file, T);
        EXPECT_TRUE(in.AtEnd());
        CloseTextDrawingFile(nullptr);
    }
}

TEST_F(FileValues, DamagedOrShortInputGivesZerosAndAFailureNeverACrash) {
    struct Case {
        const char* what;
        std::string bytes;
        int type;
        void (*read)(std::FILE*, int);
    };
    const Case cases[] = {
        {"empty binary long", "", B, [](std::FILE* f, int t) { EXPECT_EQ(ReadLongValue(f, t), 0); }},
        {"short binary double", std::string("\x3F\xF0\x00", 3), B, // missing bytes read as 0
         [](std::FILE* f, int t) { EXPECT_EQ(ReadDoubleValue(f, t), 1.0); }},
        {"half a short", "\x12", B, [](std::FILE* f, int t) { EXPECT_EQ(ReadShortValue(f, t), 0x1200); }},
        {"empty text", "", T, [](std::FILE* f, int t) { EXPECT_EQ(ReadShortValue(f, t), 0); }},
        {"not a number", "abc\r\n", T, [](std::FILE* f, int t) { EXPECT_EQ(ReadDoubleValue(f, t), 0.0); }},
        {"garbage in a group", "\r\n# g\r\n1 x 3 \r\n#\r\n", T,
         [](std::FILE* f, int t) {
             ReadValueGroupStart(f, t);
             EXPECT_EQ(ReadLongValue(f, t), 1);
             EXPECT_EQ(ReadLongValue(f, t), 0);
             ReadValueGroupEnd(f, t);
         }},
        {"counted string longer than the file", std::string("\x7F\xFF\x00\x41\x00\x42", 6), B,
         [](std::FILE* f, int t) {
             String s;
             ReadCountedString(f, t, s);
             EXPECT_TRUE(s == u"AB");
         }},
        {"counted text longer than the file", std::string("\x7F\xFF\x00\x41", 4), B,
         [](std::FILE* f, int t) {
             char buffer[4];
             ReadCountedText(f, t, buffer, 4);
             EXPECT_STREQ(buffer, "A");
         }},
        {"counted text without its terminator", std::string("\x00\x02\x00\x41\x00\x42\x00\x43", 8), B,
         [](std::FILE* f, int t) {
             SetBinaryCharWidth(3);
             char buffer[8];
             std::memset(buffer, 'z', sizeof buffer);
             ReadCountedText(f, t, buffer, 8);
             EXPECT_STREQ(buffer, "AB");
             char16_t wide[2];
             ReadCountedWideText(f, t, wide, 2); // nothing left
             EXPECT_EQ(wide[0], 0);
         }},
        {"counted text with a text length past its line", "5\r\nAB\r\n", T,
         [](std::FILE* f, int t) {
             char buffer[16];
             ReadCountedText(f, t, buffer, 16);
             EXPECT_STREQ(buffer, "AB");
         }},
        {"chars at the end", "", B,
         [](std::FILE* f, int t) {
             char buffer[4];
             EXPECT_EQ(ReadCharArray(f, t, buffer, 3), -1);
             char16_t wide[4];
             EXPECT_EQ(ReadWideCharArray(f, t, wide, 3), -1);
         }},
        {"raw bytes at the end", "\x01", B,
         [](std::FILE* f, int t) {
             uint8_t buffer[4];
             EXPECT_EQ(ReadRawBytes(f, t, buffer, 4), 1);
             EXPECT_EQ(ReadRawBytes(f, t, buffer, 4), -1);
             EXPECT_FALSE(ReadFixedBytes(f, 4, buffer));
         }},
        {"hexadecimal that is not", "0G1\r\n", T,
         [](std::FILE* f, int t) {
             uint8_t buffer[3] = {9, 9, 9};
             EXPECT_EQ(ReadRawBytes(f, t, buffer, 3), 2);
             EXPECT_EQ(buffer[0], 0);
             EXPECT_EQ(buffer[1], 0x10);
         }},
        {"record size that is not", "    garbage\r\n", T,
         [](std::FILE* f, int t) { EXPECT_EQ(ReadRecordSize(f, t), 0); }},
        {"record size out of range", "99999999999\r\n", T,
         [](std::FILE* f, int t) { EXPECT_EQ(ReadRecordSize(f, t), 0); }},
        {"group cut short", "\r\n# g\r\n1 ", T,
         [](std::FILE* f, int t) {
             ReadValueGroupStart(f, t);
             EXPECT_EQ(ReadLongValue(f, t), 1);
             EXPECT_EQ(ReadLongValue(f, t), 0);
             ReadValueGroupEnd(f, t);
         }},
        {"a line far longer than any value line", std::string(5000, '7') + "\r\n", T,
         [](std::FILE* f, int t) { ReadDoubleValue(f, t); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stream in(c.bytes);
        const uint32_t before = ValueReadFailureCount();
        c.read(in.file, c.type);
        EXPECT_GT(ValueReadFailureCount(), before);
        CloseTextDrawingFile(nullptr);
    }
}

TEST_F(FileValues, NothingHappensWithoutAStreamOrAType) {
    const uint32_t before = ValueReadFailureCount();
    WriteDoubleValue(nullptr, B, 1.0);
    WriteValueGroupStart(nullptr, T, u"x");
    EXPECT_EQ(ReadDoubleValue(nullptr, B), 0.0);
    char buffer[4] = {'q', 0, 0, 0};
    EXPECT_EQ(ReadCharArray(nullptr, B, buffer, 3), -1);
    ReadCountedText(nullptr, T, buffer, 4);
    EXPECT_EQ(buffer[0], 'q');
    EXPECT_EQ(SeekDrawingFile(nullptr, 0), -1);

    Stream s("\x01\x02\x03\x04");
    EXPECT_EQ(ReadLongValue(s.file, 4), 0); // raw files carry raw bytes only: a record version of 0
    EXPECT_EQ(ReadLongValue(s.file, 3), 0);
    uint8_t raw[4] = {};
    EXPECT_TRUE(ReadFixedBytes(s.file, 4, raw));
    EXPECT_EQ(raw[3], 4);
    EXPECT_TRUE(ReadFixedBytes(s.file, 0, raw));
    EXPECT_EQ(ValueReadFailureCount(), before);

    ReadValueGroupEnd(s.file, T); // unbalanced: the depth stays at 0
    Stream t;
    WriteShortValue(t.file, T, 1);
    EXPECT_EQ(t.Bytes(), "1\r\n");
}

TEST_F(FileValues, TextDrawingFilesOpenAndResetTheDepth) {
    const std::string path = testing::TempDir() + "values.mvu";
    const std::u16string widePath(path.begin(), path.end());
    std::FILE* out = OpenTextDrawingFile(widePath.c_str(), kFileModeWrite);
    ASSERT_NE(out, nullptr);
    WriteValueGroupStart(out, T, u"left open");
    CloseTextDrawingFile(out);
    std::FILE* in = OpenTextDrawingFile(widePath.c_str(), kFileModeRead);
    ASSERT_NE(in, nullptr);
    CloseTextDrawingFile(in);
    Stream s;
    WriteShortValue(s.file, T, 1);
    EXPECT_EQ(s.Bytes(), "1\r\n"); // depth 0 again
    EXPECT_EQ(OpenTextDrawingFile(u"/no/such/folder/x.mvu", kFileModeRead), nullptr);
    EXPECT_EQ(OpenTextDrawingFile(widePath.c_str(), 7), nullptr);
    std::remove(path.c_str());
}

// Lines of every length and line end, and binary values of every width, read through a read-ahead stream
// and from the file itself: the same values, the same positions at every step, and the file left where the
// reading stopped.
TEST_F(FileValues, ReadAheadStreamReadsAndTellsAsTheFileItself) {
    const char* ends[] = {"\r", "\n", "\r\n", "\n\r"};
    std::mt19937 random(47);
    std::string text;
    // Several blocks of the stream's, so that the two after the one read are read ahead meanwhile, by
    // each of the threads that read ahead in turn.
    for (int i = 0; text.size() < 5600000; ++i) {
        // Mostly short lines; now and then one longer than the stream's buffer.
        const size_t length = i % 97 == 5 ? 70000 + i : random() % 450;
        text.append(length, static_cast<char>('A' + i % 26));
        text += ends[i % 4];
    }
    text += "last line without an end";
    char expected[401];
    char line[401];
    {
        Stream plain(text);
        Stream source(text);
        {
            const ReadAheadStream ahead(source.file);
            const KnownFileSize size(ahead.Stream());
            for (int i = 0;; ++i) {
                const bool wanted = ReadTextLine(plain.file, expected, 400);
                ASSERT_EQ(ReadTextLine(ahead.Stream(), line, 400), wanted) << i;
                if (!wanted)
                    break;
                ASSERT_STREQ(line, expected) << i;
                ASSERT_EQ(TellDrawingFile(ahead.Stream()), std::ftell(plain.file)) << i;
                ASSERT_EQ(FileBytesLeft(ahead.Stream()),
                          static_cast<long>(text.size()) - std::ftell(plain.file));
            }
        }
        EXPECT_EQ(std::ftell(source.file), static_cast<long>(text.size()));
    }
    Stream plain(text);
    Stream source(text);
    const int widths[] = {1, 2, 4, 8, 3};
    {
        const ReadAheadStream ahead(source.file);
        for (int i = 0; i < 100000; ++i) {
            uint8_t want[8] = {}, got[8] = {};
            const int n = widths[i % 5];
            ASSERT_EQ(ReadBinaryBytes(ahead.Stream(), got, n), ReadBinaryBytes(plain.file, want, n)) << i;
            ASSERT_EQ(std::memcmp(got, want, 8), 0) << i;
            if (i % 7 == 0) {
                // A character looked at and put back, as the text reader does.
                const int c = std::getc(ahead.Stream());
                std::ungetc(c, ahead.Stream());
            }
            ASSERT_EQ(TellDrawingFile(ahead.Stream()), std::ftell(plain.file)) << i;
        }
    }
    EXPECT_EQ(std::ftell(source.file), std::ftell(plain.file));
}

// Reads of every size, some larger than the stream's buffer, and seeks back into what was just read, far
// back, ahead and to the end, through a read-ahead stream of a file of several of its blocks and from the
// file itself: the same bytes, the same positions.
TEST_F(FileValues, ReadAheadStreamSeeksAndReadsLargeAsTheFileItself) {
    std::mt19937 random(53);
    std::string bytes(3500000, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    const long size = static_cast<long>(bytes.size());
    Stream plain(bytes);
    Stream source(bytes);
    // Started behind a header, as a drawing's entities are read: its blocks lie off the stream's own
    // alignment of seeks.
    std::fseek(plain.file, 12345, SEEK_SET);
    std::fseek(source.file, 12345, SEEK_SET);
    {
        const ReadAheadStream ahead(source.file);
        const KnownFileSize known(ahead.Stream());
        const size_t sizes[] = {1, 3, 8, 100, 4096, 70000, 700000, 1500000};
        std::vector<char> want(1500000), got(1500000);
        for (int i = 0; i < 400; ++i) {
            // First a seek into the block read last, past the stream's own alignment of seeks.
            if (i == 1) {
                ASSERT_EQ(SeekDrawingFile(ahead.Stream(), 1048676), SeekDrawingFile(plain.file, 1048676));
            } else if (i % 3 == 2) {
                const long here = std::ftell(plain.file);
                const long to[] = {here - static_cast<long>(random() % 5000), here - 1200000,
                                   here + static_cast<long>(random() % 300000), size,
                                   static_cast<long>(random() % bytes.size())};
                const long at = std::clamp(to[random() % 5], 0L, size);
                ASSERT_EQ(SeekDrawingFile(ahead.Stream(), at), SeekDrawingFile(plain.file, at)) << i;
            }
            const size_t n = sizes[random() % 8];
            const size_t read = std::fread(want.data(), 1, n, plain.file);
            ASSERT_EQ(std::fread(got.data(), 1, n, ahead.Stream()), read) << i;
            ASSERT_EQ(std::memcmp(got.data(), want.data(), read), 0) << i;
            ASSERT_EQ(TellDrawingFile(ahead.Stream()), std::ftell(plain.file)) << i;
            std::clearerr(plain.file);
            std::clearerr(ahead.Stream());
        }
    }
    EXPECT_EQ(std::ftell(source.file), std::ftell(plain.file));
}
