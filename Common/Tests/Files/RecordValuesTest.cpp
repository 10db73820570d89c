// Values of binary records read from the stream's buffer: the same values, failures, refusals and stream
// positions as the typed reads, whatever the buffer size, also where a value straddles two fills.
#include "Files/RecordValues.h"

#include "Files/FileTypes.h"
#include "Files/FileValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int B = kFileBinaryDrawing;

// One value of each width in turn: byte, short, long, float, double, reference.
constexpr int kWidths = 6;

// A temporary binary stream holding `bytes`, buffered in blocks of `buffer` bytes.
class Stream {
public:
    Stream(const std::string& bytes, size_t buffer) : file(std::tmpfile()), block(buffer) {
        std::setvbuf(file, block.data(), _IOFBF, block.size());
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::rewind(file);
    }
    ~Stream() { std::fclose(file); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    std::FILE* file;
    std::vector<char> block;
};

// The values written: mostly ordinary, now and then a real that no arithmetic can use.
std::string Values(int count) {
    std::FILE* file = std::tmpfile();
    std::mt19937 random(11);
    for (int i = 0; i < count; ++i) {
        const uint32_t r = random();
        switch (i % kWidths) {
        case 0:
            WriteByteValue(file, B, static_cast<uint8_t>(r));
            break;
        case 1:
            WriteShortValue(file, B, static_cast<int16_t>(r));
            break;
        case 2:
            WriteLongValue(file, B, static_cast<int32_t>(r));
            break;
        case 3:
            WriteFloatValue(file, B, i % 41 == 3 ? std::numeric_limits<float>::infinity() : r * 0.37f);
            break;
        case 4:
            WriteDoubleValue(file, B, i % 53 == 4 ? std::nan("") : -r * 1.0e-3);
            break;
        default:
            WriteReferenceValue(file, B, r);
            break;
        }
    }
    std::string bytes(static_cast<size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
        bytes.clear();
    std::fclose(file);
    return bytes;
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

TEST(RecordValues, BufferedBinaryValuesReadAsTheTypedReads) {
    constexpr int kCount = 600;
    const std::string whole = Values(kCount);
    ASSERT_FALSE(whole.empty());
    // The file whole, and cut short inside its last value.
    for (const std::string& bytes : {whole, whole.substr(0, whole.size() - 3)}) {
        for (size_t buffer : {1, 2, 3, 5, 8, 13, 4096}) {
            Stream plain(bytes, buffer);
            Stream buffered(bytes, buffer);
            TypedValueSource typed(plain.file, B);
            BufferedBinarySource values(buffered.file, B);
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

} // namespace
