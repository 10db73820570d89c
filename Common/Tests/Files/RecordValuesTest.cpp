// Values of binary and text records read from the stream's buffer: the same values, failures, refusals and
// stream positions as the typed reads, whatever the buffer size, also where a value straddles two fills
// and where the text is damaged.
#include "Files/RecordValues.h"

#include "Files/FileTypes.h"
#include "Files/FileValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// One value of each width in turn: byte, short, long, float, double, reference.
constexpr int kWidths = 6;

// A temporary binary stream holding `bytes`, buffered in blocks of `buffer` bytes.
class BufferedStream {
public:
    BufferedStream(const std::string& bytes, size_t buffer) : file(std::tmpfile()), block(buffer) {
        std::setvbuf(file, block.data(), _IOFBF, block.size());
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::rewind(file);
    }
    ~BufferedStream() { std::fclose(file); }
    BufferedStream(const BufferedStream&) = delete;
    BufferedStream& operator=(const BufferedStream&) = delete;

    std::FILE* file;
    std::vector<char> block;
};

// What was written to the temporary file, which is closed.
std::string Written(std::FILE* file) {
    std::string bytes(static_cast<size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
        bytes.clear();
    std::fclose(file);
    return bytes;
}

// The values written: mostly ordinary, now and then a real that no arithmetic can use.
std::string Values(int count) {
    std::FILE* file = std::tmpfile();
    std::mt19937 random(11);
    for (int i = 0; i < count; ++i) {
        const uint32_t r = random();
        switch (i % kWidths) {
        case 0:
            WriteByteValue(file, kFileBinaryDrawing, static_cast<uint8_t>(r));
            break;
        case 1:
            WriteShortValue(file, kFileBinaryDrawing, static_cast<int16_t>(r));
            break;
        case 2:
            WriteLongValue(file, kFileBinaryDrawing, static_cast<int32_t>(r));
            break;
        case 3:
            WriteFloatValue(file, kFileBinaryDrawing,
                            i % 41 == 3 ? std::numeric_limits<float>::infinity() : r * 0.37f);
            break;
        case 4:
            WriteDoubleValue(file, kFileBinaryDrawing, i % 53 == 4 ? std::nan("") : -r * 1.0e-3);
            break;
        default:
            WriteReferenceValue(file, kFileBinaryDrawing, r);
            break;
        }
    }
    return Written(file);
}

// The i-th value through `values` as the bits of a double, so that every width compares alike.
template <typename Source>
double Next(Source& values, int i) {
    switch (i % kWidths) {
    case 0:
        return values.Byte();
    case 1:
        return values.Short();
    case 2:
        return values.Long();
    case 3:
        return values.Float();
    case 4:
        return values.Double();
    default:
        return values.Reference();
    }
}

// The i-th value of the sequence Values writes, through a sink.
template <typename Sink>
void Put(Sink& values, int i, uint32_t r) {
    switch (i % kWidths) {
    case 0:
        values.Byte(static_cast<uint8_t>(r));
        break;
    case 1:
        values.Short(static_cast<int16_t>(r));
        break;
    case 2:
        values.Long(static_cast<int32_t>(r));
        break;
    case 3:
        values.Float(i % 41 == 3 ? std::numeric_limits<float>::infinity() : r * 0.37f);
        break;
    case 4:
        values.Double(i % 53 == 4 ? std::nan("") : -r * 1.0e-3);
        break;
    default:
        values.Reference(r);
        break;
    }
}

TEST(RecordValues, BufferedBinaryValuesWriteAsTheTypedWrites) {
    constexpr int kCount = 600;
    const std::string want = Values(kCount);
    ASSERT_FALSE(want.empty());
    // Buffers that end inside values of every width, and sinks that end and start again between values
    // that other writes put through the stream.
    for (size_t buffer : {1, 2, 3, 5, 8, 13, 4096}) {
        std::vector<char> block(buffer);
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        std::setvbuf(file, block.data(), _IOFBF, block.size());
        std::mt19937 random(11);
        std::optional<BufferedBinarySink> values;
        for (int i = 0; i < kCount; ++i) {
            const uint32_t r = random();
            if (i % 11 == 5) {
                values.reset();
                TypedValueSink typed(file, kFileBinaryDrawing);
                Put(typed, i, r);
                continue;
            }
            if (!values)
                values.emplace(file, kFileBinaryDrawing);
            Put(*values, i, r);
        }
        values.reset();
        std::fflush(file);
        EXPECT_EQ(Written(file), want) << buffer;
    }
}

TEST(RecordValues, ValuesWrittenThroughTheSinksAsTheTypedWrites) {
    const auto write = [](int type, bool throughSink) {
        CloseTextDrawingFile(nullptr); // the text layer's depth and blanks start afresh
        std::FILE* file = std::tmpfile();
        std::mt19937 random(11);
        const auto put = [&](auto& values) {
            for (int i = 0; i < 300; ++i) {
                const uint32_t r = random();
                if (i % 29 == 3 && r % 2 == 0) {
                    values.GroupStart(u"RGB8");
                } else if (i % 29 == 3) {
                    values.GroupStart(u"vsLineFont");
                } else if (i % 29 == 17) {
                    values.GroupEnd();
                } else if (i % 7 == 2) {
                    // A run of integer fields, mostly of one digit; now and then one that is not, a byte
                    // above 127 among them.
                    const bool wide = r % 5 == 0;
                    values.Integers(static_cast<uint8_t>(wide ? 200 : r % 10), static_cast<int16_t>(r % 7),
                                    static_cast<uint16_t>(wide ? r >> 16 : r % 3),
                                    static_cast<int32_t>(r % 4 == 1 ? -1 : 9));
                } else {
                    Put(values, i, r);
                }
            }
        };
        if (throughSink) {
            WriteWithValueSink(file, type, put);
        } else {
            TypedValueSink typed(file, type);
            put(typed);
        }
        return Written(file);
    };
    for (int type : {kFileTextDrawing, kFileBinaryDrawing}) {
        const std::string want = write(type, false);
        ASSERT_FALSE(want.empty());
        EXPECT_EQ(write(type, true), want) << type;
    }
}

TEST(RecordValues, BufferedBinaryValuesReadAsTheTypedReads) {
    constexpr int kCount = 600;
    const std::string whole = Values(kCount);
    ASSERT_FALSE(whole.empty());
    // The file whole, and cut short inside its last value.
    for (const std::string& bytes : {whole, whole.substr(0, whole.size() - 3)}) {
        for (size_t buffer : {1, 2, 3, 5, 8, 13, 4096}) {
            BufferedStream plain(bytes, buffer);
            BufferedStream buffered(bytes, buffer);
            TypedValueSource typed(plain.file, kFileBinaryDrawing);
            BufferedBinarySource values(buffered.file, kFileBinaryDrawing);
            for (int i = 0; i < kCount; ++i) {
                const uint32_t failures = ValueReadFailureCount();
                const uint32_t refused = ValueRefusedCount();
                const double want = Next(typed, i);
                const uint32_t wantFailures = ValueReadFailureCount() - failures;
                const uint32_t wantRefused = ValueRefusedCount() - refused;
                const double got = Next(values, i);
                ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << buffer << " " << i;
                ASSERT_EQ(ValueReadFailureCount() - failures - wantFailures, wantFailures)
                    << buffer << " " << i;
                ASSERT_EQ(ValueRefusedCount() - refused - wantRefused, wantRefused) << buffer << " " << i;
                if (i % 7 == 0) {
                    // Paused, the stream stands where the typed reads left theirs; a character read and put
                    // back in between is read again after it.
                    values.Pause();
                    ASSERT_EQ(std::ftell(buffered.file), std::ftell(plain.file)) << buffer << " " << i;
                    const int c = std::getc(buffered.file);
                    if (c != EOF)
                        std::ungetc(c, buffered.file);
                    values.Resume();
                }
            }
            values.Pause();
            EXPECT_EQ(std::ftell(buffered.file), std::ftell(plain.file)) << buffer;
        }
    }
}

// A line between records that no value's text holds.
constexpr char kMark[] = "@\r\n";

// One step of a text record: a value of one of the widths, a group's bracket, a sized record's size, or a
// counted text or fixed characters that the record reads with its values paused.
enum class Step { Value, Open, Close, Text, Chars, Size, Integers, Reals, At };

struct TextStep {
    Step step;
    // Of a value; for a group's start, the label it is read with (kLabels).
    int width;
};

// The labels a group's start is read with: none, the two the records write, and one they never do.
enum Label { kNoLabel, kColorLabel, kLineLabel, kOtherLabel, kLabels };

template <typename Source>
void OpenGroup(Source& values, int label) {
    switch (label) {
    case kColorLabel:
        values.GroupStart("RGB8");
        break;
    case kLineLabel:
        values.GroupStart("vsLineFont");
        break;
    case kOtherLabel:
        values.GroupStart("FlagData");
        break;
    default:
        values.GroupStart();
        break;
    }
}

// A record of values at several depths, as the text writer writes it, and the steps that read it.
std::string TextRecord(int count, std::vector<TextStep>& steps) {
    const int T = kFileTextDrawing;
    std::FILE* file = std::tmpfile();
    std::mt19937 random(5);
    int depth = 0;
    for (int i = 0; i < count; ++i) {
        const uint32_t r = random();
        const uint32_t pick = r % 16;
        if (pick == 0 && depth < 4) {
            const bool color = r % 3 == 0;
            WriteValueGroupStart(file, T, color ? u"RGB8" : u"vsLineFont");
            ++depth;
            // Mostly read with the label written, now and then with none or another.
            const int label =
                (r >> 4) % 4 == 0 ? static_cast<int>((r >> 6) % kLabels) : (color ? kColorLabel : kLineLabel);
            steps.push_back({Step::Open, label});
        } else if (pick == 1 && depth > 0) {
            WriteValueGroupEnd(file, T);
            --depth;
            steps.push_back({Step::Close, 0});
        } else if (pick == 2) {
            WriteCountedText(file, T, r % 5 == 0 ? "" : "Part name");
            steps.push_back({Step::Text, 0});
        } else if (pick == 5 || pick == 6) {
            // A run of integer fields, as a record's flags follow one another: mostly of one digit.
            const int count = 1 + static_cast<int>((r >> 4) % 7);
            for (int k = 0; k < count; ++k)
                WriteLongValue(file, T,
                               (r >> (8 + k)) % 9 == 0 ? -static_cast<int32_t>(r >> 12) : (r >> k) % 10);
            steps.push_back({Step::Integers, count});
        } else if (pick == 3) {
            WriteCharArray(file, T, "CURVE", 5);
            steps.push_back({Step::Chars, 0});
        } else if (pick == 4) {
            const long start = BeginSizedRecord(file, T);
            steps.push_back({Step::Size, 0});
            if (r % 3 == 0) {
                WriteCountedText(file, T, "Edge");
                steps.push_back({Step::Text, 0});
            }
            EndSizedRecord(file, T, start);
        } else {
            int width = static_cast<int>(r >> 8) % kWidths;
            // Mostly flags of one digit, as records hold them, and now and then a wide value.
            const bool wide = (r >> 12) % 4 == 0;
            switch (width) {
            case 0:
                WriteByteValue(file, T, static_cast<uint8_t>(wide ? r >> 16 : r % 10));
                break;
            case 1:
                WriteShortValue(file, T, static_cast<int16_t>(wide ? r >> 16 : r % 10));
                break;
            case 2:
                WriteLongValue(file, T, static_cast<int32_t>(wide ? r : r % 10));
                break;
            case 3:
                WriteFloatValue(file, T, (r % 2000) * 0.125f - 100.0f);
                break;
            case 4: {
                // Now and then one of the forms at the edges of the printed field: no whole digit, seven
                // and eight of them, a minus before them, more decimals than are printed.
                const double edges[] = {0.0,         -0.0, 1e-17,   9999999.5, -9999999.5, 12345678.25,
                                        -12345678.5, 0.1,  1.0 / 3, 1e15,      -1e-5,      2.5e-8};
                const double value = r % 7 == 0 ? edges[(r >> 3) % 12]
                                     : wide     ? -r * 1.0e-3
                                                : (r % 8000) * 0.25;
                WriteDoubleValue(file, T, value);
                WriteFloatValue(file, T, static_cast<float>(value));
                // Now and then the two read in one call.
                if ((r >> 5) % 3 == 0) {
                    steps.push_back({Step::Reals, 0});
                    continue;
                }
                steps.push_back({Step::Value, 4});
                width = 3;
                break;
            }
            default:
                WriteReferenceValue(file, T, wide ? r : r % 3);
                break;
            }
            steps.push_back({Step::Value, width});
        }
    }
    for (; depth > 0; --depth) {
        WriteValueGroupEnd(file, T);
        steps.push_back({Step::Close, 0});
    }
    return Written(file);
}

// What reading the steps gave: each value's bits, text and failure count, and the stream's position at
// every pause.
// With `readAhead` the file is read through a read-ahead stream, whose blocks after the first come with
// their reals converted ahead; `realsAhead` then tells whether they were there to be used.
std::vector<std::string> ReadSteps(const std::string& bytes, size_t buffer,
                                   const std::vector<TextStep>& steps, bool fromBuffer,
                                   bool readAhead = false, bool* realsAhead = nullptr) {
    const int T = kFileTextDrawing;
    CloseTextDrawingFile(nullptr); // the text layer's depth and blanks start afresh
    BufferedStream plain(bytes, buffer);
    std::optional<ReadAheadStream> ahead;
    if (readAhead)
        ahead.emplace(plain.file);
    std::FILE* file = ahead ? ahead->Stream() : plain.file;
    std::vector<std::string> trace;
    const auto read = [&](auto& values) {
        for (const TextStep& step : steps) {
            const uint32_t failures = ValueReadFailureCount();
            std::string seen;
            switch (step.step) {
            case Step::Value: {
                const double value = Next(values, step.width);
                seen.assign(reinterpret_cast<const char*>(&value), sizeof value);
                break;
            }
            case Step::Open:
                if (realsAhead && RealsAheadOf(file))
                    *realsAhead = true;
                OpenGroup(values, step.width);
                break;
            case Step::Size: {
                const double size = values.RecordSize();
                seen.assign(reinterpret_cast<const char*>(&size), sizeof size);
                break;
            }
            case Step::Close:
                values.GroupEnd();
                break;
            case Step::At: {
                // On behind the next line of kMark alone, outside groups, character by character.
                values.Pause();
                std::string last;
                for (int c; last != kMark && (c = std::fgetc(file)) != EOF;)
                    last = last.substr(last.size() < 3 ? 0 : 1) + static_cast<char>(c);
                CloseTextDrawingFile(nullptr);
                seen = std::to_string(TellDrawingFile(file));
                values.Resume();
                break;
            }
            case Step::Reals: {
                // A double and a float, or a run of three doubles or four floats, in one call.
                double wide[3] = {};
                float narrow[4] = {};
                if (step.width == 3)
                    values.Reals(wide[0], wide[1], wide[2]);
                else if (step.width == 4)
                    values.Reals(narrow[0], narrow[1], narrow[2], narrow[3]);
                else
                    values.Reals(wide[0], narrow[0]);
                seen.assign(reinterpret_cast<const char*>(wide), sizeof wide);
                seen.append(reinterpret_cast<const char*>(narrow), sizeof narrow);
                break;
            }
            case Step::Integers: {
                // Fields of each width, read in one call.
                uint8_t a = 0, e = 0;
                int16_t b = 0, f = 0;
                uint16_t c = 0;
                int32_t d = 0, g = 0;
                switch (step.width) {
                case 1:
                    values.Integers(a);
                    break;
                case 2:
                    values.Integers(a, b);
                    break;
                case 3:
                    values.Integers(a, b, c);
                    break;
                case 4:
                    values.Integers(a, b, c, d);
                    break;
                case 5:
                    values.Integers(a, b, c, d, e);
                    break;
                case 6:
                    values.Integers(a, b, c, d, e, f);
                    break;
                default:
                    values.Integers(a, b, c, d, e, f, g);
                    break;
                }
                for (long field : {long{a}, long{b}, long{c}, long{d}, long{e}, long{f}, long{g}})
                    seen += std::to_string(field) + ",";
                break;
            }
            case Step::Text: {
                // Its length is a value; its characters, read with the values paused, start behind the
                // blanks that the value left pending.
                const int16_t length = values.Short();
                char text[64] = {};
                values.Pause();
                if (length > 0 && length < 64)
                    ReadCharArray(file, T, text, length);
                seen = text + std::string("@") + std::to_string(TellDrawingFile(file));
                values.Resume();
                break;
            }
            case Step::Chars: {
                char chars[6] = {};
                values.Pause();
                ReadCharArray(file, T, chars, 5);
                seen = chars + std::string("@") + std::to_string(TellDrawingFile(file));
                values.Resume();
                break;
            }
            }
            trace.push_back(seen + "/" + std::to_string(ValueReadFailureCount() - failures));
        }
        values.Pause();
        trace.push_back("end@" + std::to_string(TellDrawingFile(file)));
    };
    if (fromBuffer) {
        BufferedTextSource values(file, T);
        read(values);
    } else {
        TypedValueSource values(file, T);
        read(values);
    }
    CloseTextDrawingFile(nullptr);
    return trace;
}

TEST(RecordValues, BufferedTextValuesReadAsTheTypedReads) {
    std::vector<TextStep> steps;
    const std::string whole = TextRecord(700, steps);
    ASSERT_FALSE(whole.empty());
    // The record whole, cut short inside a value, and damaged: characters changed to others a writer never
    // puts there (a letter in a number, a lost blank, a lost line end, a stray line end).
    std::vector<std::string> texts = {whole, whole.substr(0, whole.size() * 2 / 3)};
    std::mt19937 random(17);
    for (int variant = 0; variant < 12; ++variant) {
        std::string damaged = whole;
        for (int n = 0; n < 6; ++n) {
            const size_t at = random() % damaged.size();
            const char into[] = {'x', ' ', '\n', '\r', '-', '.', '9', '#'};
            damaged[at] = into[random() % sizeof into];
        }
        texts.push_back(damaged);
    }
    // And group brackets damaged where they are told apart: the blank or line end behind a "#", or the
    // character behind that.
    for (int variant = 0; variant < 4; ++variant) {
        std::string damaged = whole;
        for (size_t at = damaged.find('#', random() % 200);
             at != std::string::npos && at + 2 < damaged.size();
             at = damaged.find('#', at + 1 + random() % 300))
            damaged[at + 1 + random() % 2] = "x\r\n "[random() % 4];
        texts.push_back(damaged);
    }
    for (const std::string& bytes : texts) {
        for (size_t buffer : {1, 2, 3, 7, 16, 61, 4096}) {
            const std::vector<std::string> typed = ReadSteps(bytes, buffer, steps, false);
            const std::vector<std::string> buffered = ReadSteps(bytes, buffer, steps, true);
            ASSERT_EQ(buffered.size(), typed.size());
            for (size_t i = 0; i < typed.size(); ++i)
                ASSERT_EQ(buffered[i], typed[i])
                    << "buffer " << buffer << ", step " << i << " of text " << (&bytes - texts.data());
        }
    }
}

// A field of `width` characters with `value` right-aligned in it, as the writer pads reals.
std::string Field(const std::string& value, size_t width) {
    return std::string(width > value.size() ? width - value.size() : 0, ' ') + value;
}

// The steps that read the record FieldTexts alters.
std::vector<TextStep> FieldSteps() {
    return {{Step::Open, kLineLabel},  {Step::Value, 4},         {Step::Value, 0}, {Step::Value, 4},
            {Step::Open, kColorLabel}, {Step::Value, 0},         {Step::Close, 0}, {Step::Value, 3},
            {Step::Value, 3},          {Step::Close, 0},         {Step::Value, 4}, {Step::Size, 0},
            {Step::Value, 0},          {Step::Open, kLineLabel}, {Step::Reals, 4}, {Step::Close, 0},
            {Step::Reals, 3}};
}

// A record with reals in every place the writer puts one: first on a group's value line behind its
// indent, behind the separator of the value before it, first on its line behind a group's end, and alone
// on its line outside groups, also in runs read in one call (four floats in a group, three doubles
// outside); and a sized record's size. Each text holds it with one real or the size
// changed to one of the writer's fields or a form that only looks like one.
std::vector<std::string> FieldTexts() {
    const int T = kFileTextDrawing;
    std::FILE* file = std::tmpfile();
    WriteValueGroupStart(file, T, u"vsLineFont");
    WriteDoubleValue(file, T, 1.0);
    WriteByteValue(file, T, 7);
    WriteDoubleValue(file, T, 2.0);
    WriteValueGroupStart(file, T, u"RGB8");
    WriteByteValue(file, T, 3);
    WriteValueGroupEnd(file, T);
    WriteFloatValue(file, T, 5.0f);
    WriteFloatValue(file, T, 6.0f);
    WriteValueGroupEnd(file, T);
    WriteDoubleValue(file, T, 4.0);
    const long start = BeginSizedRecord(file, T);
    WriteByteValue(file, T, 8);
    EndSizedRecord(file, T, start);
    WriteValueGroupStart(file, T, u"vsLineFont");
    for (float value : {10.5f, 11.5f, 12.5f, 13.5f})
        WriteFloatValue(file, T, value);
    WriteValueGroupEnd(file, T);
    for (double value : {7.0, 8.0, 9.0})
        WriteDoubleValue(file, T, value);
    const std::string written = Written(file);
    // Where each written real's field and the size's field start.
    const auto fieldOf = [&](const std::string& printed, size_t width) {
        const size_t at = written.find(printed);
        EXPECT_NE(at, std::string::npos) << printed;
        return at + printed.size() - width;
    };
    const size_t doubleFields[] = {fieldOf("1.0000000000000000", 26), fieldOf("2.0000000000000000", 26),
                                   fieldOf("4.0000000000000000", 26), fieldOf("7.0000000000000000", 26),
                                   fieldOf("8.0000000000000000", 26), fieldOf("9.0000000000000000", 26)};
    const size_t floatFields[] = {fieldOf("5.00000000", 18),  fieldOf("6.00000000", 18),
                                  fieldOf("10.50000000", 18), fieldOf("11.50000000", 18),
                                  fieldOf("12.50000000", 18), fieldOf("13.50000000", 18)};
    const std::string tabbed = "  \t    1.0000000000000000";
    const std::vector<std::string> doubles = {
        Field("-1.0000000000000000", 26),       Field("1234567.2500000000000000", 26),
        Field("-1234567.2500000000000000", 26), Field("12345678.2500000000000000", 26),
        "-12345678.2500000000000000",           "123456789.2500000000000000",
        Field("-0.0000000000000000", 26),       Field("0.1000000000000000", 26),
        Field("0.3333333333333333", 26),        Field("9007199.2547409920000000", 26),
        Field("1.000000000000000x", 26),        Field("1.00000000000000000", 26),
        Field("+1.0000000000000000", 26),       Field("- 1.0000000000000000", 26),
        "-       1.0000000000000000",           tabbed,
        Field("1-1.0000000000000000", 26),      Field("1.0000000000000000", 25) + "5",
        Field("1.00000000 1234567", 26),        Field("1.0000000000000000", 26) + "\n",
        Field("1.0000000000000000", 26) + " \n"};
    const std::vector<std::string> floats = {
        Field("-1.00000000", 18),       Field("1234567.50000000", 18), Field("-1234567.50000000", 18),
        Field("12345678.50000000", 18), "-12345678.50000000",          Field("9999999.99999999", 18),
        Field("0.10000000", 18),        Field("1.0000000x", 18),       Field("+1.00000000", 18),
        Field("- 1.00000000", 18),      "-        1.00000000",         Field("1.000000000", 18),
        Field("1.00000000", 18) + "\t", Field("1.00000000", 18) + "x"};
    const std::vector<std::string> sizes = {Field("58", 11),       Field("-58", 11),     Field("1234567", 11),
                                            Field("12345678", 11), Field("5 8", 11),     "12345678901",
                                            "1" + Field("58", 10), "-" + Field("58", 10)};
    std::vector<std::string> texts;
    const auto put = [&](size_t at, const std::string& field) {
        std::string text = written;
        text.replace(at, field.size(), field);
        texts.push_back(text);
    };
    for (size_t at : doubleFields)
        for (const std::string& field : doubles)
            put(at, field);
    for (size_t at : floatFields)
        for (const std::string& field : floats)
            put(at, field);
    const size_t sizeField = written.find("\r\n", written.find("4.0000000000000000")) + 2;
    for (const std::string& field : sizes)
        put(sizeField, field);
    return texts;
}

// Reals in the writer's fields and in forms that only look like them, in every place the writer puts a
// real: first on a group's value line behind its indent, behind the separator of the value before it,
// first on its line behind a group's end, and alone on its line outside groups. Sizes of sized records in
// their field and near it. The same values, failures and positions as the typed reads.
TEST(RecordValues, ValuesInAndNearTheWritersFieldsReadAsTheTypedReads) {
    const std::vector<TextStep> steps = FieldSteps();
    const std::vector<std::string> texts = FieldTexts();
    for (const std::string& bytes : texts) {
        for (size_t buffer : {5, 4096}) {
            const std::vector<std::string> typed = ReadSteps(bytes, buffer, steps, false);
            const std::vector<std::string> buffered = ReadSteps(bytes, buffer, steps, true);
            ASSERT_EQ(buffered, typed) << "buffer " << buffer << ", text:\n" << bytes;
        }
    }
}

// The steps read from a file of several blocks through a read-ahead stream, whose blocks after the first
// come with their reals converted ahead: the same values, failures and positions as the typed reads.
void ExpectReadAheadAsTyped(const std::string& bytes, const std::vector<TextStep>& steps) {
    bool realsAhead = false;
    const std::vector<std::string> typed = ReadSteps(bytes, 4096, steps, false);
    const std::vector<std::string> buffered = ReadSteps(bytes, 4096, steps, true, true, &realsAhead);
    EXPECT_TRUE(realsAhead);
    ASSERT_EQ(buffered.size(), typed.size());
    for (size_t i = 0; i < typed.size(); ++i)
        ASSERT_EQ(buffered[i], typed[i]) << "step " << i;
}

// The same reals and forms that only look like them, many times over in a file of several blocks, read
// through a read-ahead stream, which converts the reals of each block after the first ahead of the
// reading, also where a field straddles two blocks: the same values, failures and positions as the typed
// reads of the file itself.
TEST(RecordValues, RealsConvertedAheadReadAsTheTypedReads) {
    const std::vector<TextStep> record = FieldSteps();
    std::vector<TextStep> steps;
    std::string bytes;
    const std::vector<std::string> texts = FieldTexts();
    for (size_t i = 0; bytes.size() < 3200000; ++i) {
        bytes += texts[i % texts.size()];
        steps.insert(steps.end(), record.begin(), record.end());
    }
    ExpectReadAheadAsTyped(bytes, steps);
}

// Runs of reals read in one call, as records hold them (four floats in a group, three doubles alone on
// their lines), in a file of several blocks read through a read-ahead stream, so that most runs were
// converted ahead. Now and then one field, or the blank or line end behind it, is of another form that
// keeps the run's count of values: the same values, failures and positions as the typed reads. Each
// record ends in a line of its own that the reading steps to, so that a record a form put out of step
// leaves the next in step.
TEST(RecordValues, RunsOfRealsConvertedAheadReadAsTheTypedReads) {
    const int T = kFileTextDrawing;
    std::FILE* file = std::tmpfile();
    std::vector<TextStep> steps;
    for (int i = 0; i < 20000; ++i) {
        WriteValueGroupStart(file, T, u"vsLineFont");
        for (int k = 0; k < 4; ++k)
            WriteFloatValue(file, T, 0.25f * static_cast<float>(i % 1000 + k));
        WriteValueGroupEnd(file, T);
        for (int k = 0; k < 3; ++k)
            WriteDoubleValue(file, T, 0.5 * i - k);
        std::fputs(kMark, file);
        steps.insert(
            steps.end(),
            {{Step::Open, kLineLabel}, {Step::Reals, 4}, {Step::Close, 0}, {Step::Reals, 3}, {Step::At, 0}});
    }
    std::string bytes = Written(file);
    ASSERT_GT(bytes.size(), size_t{3} << 20);
    // The forms put over a float's field (and the blank behind it) or a double's (and its CR); now and
    // then a character put before a line of floats instead.
    const std::vector<std::string> floats = {
        Field("1.0000000x", 18) + " ",  Field("+1.00000000", 18) + " ", Field("1.000000000", 18) + " ",
        Field("1.00000000", 18) + "\t", Field("1.00000000", 18) + "\n", "\t" + Field("1.00000000", 17) + " ",
        Field("1.00000000", 18) + "x",  Field("1.00000000", 18) + "e5"};
    const std::vector<std::string> doubles = {
        Field("1.000000000000000x", 26) + "\r",  Field("+1.0000000000000000", 26) + "\r",
        Field("1.00000000000000000", 26) + "\r", Field("1.0000000000000000", 26) + "\n",
        Field("1.0000000000000000", 26) + " ",   Field("1e5", 26) + "\r",
        Field("1.0000000000000000", 26) + "x",   Field("1.0000000000000000", 26) + "e5"};
    std::mt19937 random(41);
    for (size_t at = bytes.find('.'); at != std::string::npos;
         at = bytes.find('.', at + 400 + random() % 800)) {
        const bool isDouble = bytes.compare(at + 17, 2, "\r\n") == 0;
        const std::string& form =
            isDouble ? doubles[random() % doubles.size()] : floats[random() % floats.size()];
        const size_t field = at - 9; // the point stands as far into either field
        if (!isDouble && bytes[field - 1] == '\n' && random() % 4 == 0) {
            bytes.insert(field, "x");
            at = field + 1;
            continue;
        }
        bytes.replace(field, form.size(), form);
        at = field + form.size();
    }
    ExpectReadAheadAsTyped(bytes, steps);
}

// Reals alone on their lines, read on after seeks forward and back: where the read-ahead stream's buffer
// was filled other than from the block read ahead, the reals converted from that block are not taken for
// the characters now there. The lines start at the same places in the second block and the ninth, so that
// each real of one stands where one of the other did.
TEST(RecordValues, RealsConvertedAheadAreNotTakenAfterTheBufferChanged) {
    constexpr long kLine = 28; // a double's field and CR LF
    constexpr long kBlock = 1 << 20;
    constexpr long kHead = kBlock % kLine; // the second block starts a line, and so does the ninth
    static_assert((8 * kBlock - kHead) % kLine == 0);
    const long lines = 9 * kBlock / kLine;
    std::string bytes(static_cast<size_t>(kHead - 2), 'x');
    bytes += "\r\n";
    char field[kLine + 1];
    for (long i = 0; i < lines; ++i) {
        std::snprintf(field, sizeof field, "%26.16f\r\n", i + 0.25);
        bytes += field;
    }
    CloseTextDrawingFile(nullptr);
    BufferedStream plain(bytes, 4096);
    {
        const ReadAheadStream ahead(plain.file);
        std::FILE* file = ahead.Stream();
        char head[8];
        ASSERT_TRUE(ReadTextLine(file, head, sizeof head));
        BufferedTextSource values(file, kFileTextDrawing);
        const auto lineAt = [&](long line) {
            values.Pause();
            ASSERT_EQ(SeekDrawingFile(file, kHead + line * kLine), 0);
            values.Resume();
        };
        long line = 0;
        bool realsAhead = false;
        // Into the second block, forward into the ninth (not the one read ahead), back into the second,
        // and on to the end.
        const long ninth = (8 * kBlock - kHead) / kLine;
        const long seeks[][2] = {{kBlock / kLine + 100, ninth + 1000},
                                 {ninth + 1500, kBlock / kLine + 50},
                                 {kBlock / kLine + 2000, 2 * kBlock / kLine + 300}};
        for (const auto& [from, to] : seeks) {
            for (; line < from; ++line) {
                realsAhead = realsAhead || RealsAheadOf(file);
                ASSERT_EQ(values.Double(), line + 0.25) << line;
            }
            lineAt(to);
            line = to;
        }
        for (; line < lines; ++line)
            ASSERT_EQ(values.Double(), line + 0.25) << line;
        EXPECT_TRUE(realsAhead);
    }
    CloseTextDrawingFile(nullptr);
}

// Lines of every length with every line end, and brackets as the writer puts them, skipped several at a
// time from every position: the same place as stepping over them one character at a time, or null where
// the last line end, with the character behind it, does not lie before the end.
TEST(RecordValues, SkippedLinesEndWhereTheirLineEndsDo) {
    std::mt19937 random(29);
    const char kinds[] = {'\r', '\n', 'a', ' ', '#'};
    std::string text;
    while (text.size() < 3000) {
        // Now and then a group's brackets as the writer puts them, at some depth.
        if (random() % 5 == 0) {
            const std::string indent(2 * (random() % 6), ' ');
            text += random() % 2 ? " \r\n" : "\r\n";
            text += random() % 2 ? indent + "#\r\n" : indent + "# vsLineFont\r\n" + indent;
            continue;
        }
        // Mostly short lines, as labels and brackets are, some around sixteen characters and longer.
        const size_t length = random() % 4 == 0 ? random() % 40 : random() % 6;
        for (size_t i = 0; i < length; ++i)
            text += kinds[2 + random() % 3];
        for (size_t i = 1 + random() % 2; i > 0; --i)
            text += kinds[random() % 2];
    }
    const auto oneByOne = [&](size_t at, size_t end, int lines) -> long {
        for (int i = 0; i < lines; ++i) {
            while (at < end && text[at] != '\r' && text[at] != '\n')
                ++at;
            if (at + 1 >= end)
                return -1;
            const char pair = text[at] == '\r' ? '\n' : '\r';
            at += text[at + 1] == pair ? 2 : 1;
        }
        return static_cast<long>(at);
    };
    const char* base = text.data();
    for (size_t at = 0; at < text.size(); ++at) {
        for (int lines = 1; lines <= 3; ++lines) {
            const size_t end = std::min(text.size(), at + random() % 60);
            const char* got = SkipTextLines(base + at, base + end, lines);
            const long want = at < end ? oneByOne(at, end, lines) : -1;
            ASSERT_EQ(got ? got - base : -1, want) << at << " " << end << " " << lines;
        }
        // A group's brackets are two lines, however they are found.
        const size_t end = std::min(text.size(), at + random() % 60);
        const char* two = SkipTextLines(base + at, base + end, 2);
        ASSERT_EQ(SkipGroupStartLines(base + at, base + end), two) << at << " " << end;
        for (unsigned depth = 0; depth < 8; ++depth)
            ASSERT_EQ(SkipGroupEndLines(base + at, base + end, depth), two)
                << at << " " << end << " " << depth;
    }
}

} // namespace
