// The values of a record read through one description of its fields: by the typed value calls of the
// file's encoding, or for a binary file straight from the bytes its stream holds in its buffer.
#pragma once

#include "Files/FileValues.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>

// The typed value calls, one call a value.
class TypedValueSource {
public:
    TypedValueSource(std::FILE* file, int type) : file_(file), type_(type) {}
    void GroupStart() { ReadValueGroupStart(file_, type_); }
    void GroupEnd() { ReadValueGroupEnd(file_, type_); }
    uint8_t Byte() { return ReadByteValue(file_, type_); }
    int16_t Short() { return ReadShortValue(file_, type_); }
    int32_t Long() { return ReadLongValue(file_, type_); }
    float Float() { return ReadFloatValue(file_, type_); }
    double Double() { return ReadDoubleValue(file_, type_); }
    uint32_t Reference() { return ReadReferenceValue(file_, type_); }
    int32_t RecordSize() { return ReadRecordSize(file_, type_); }
    // The stream is always where the values read left it.
    void Pause() {}
    void Resume() {}

private:
    std::FILE* file_;
    int type_;
};

// The bytes the stream holds in its buffer ahead of its position, [*start, *end); an empty range when it
// holds none or the platform's stream does not show them.
void BinaryBytesAhead(std::FILE* file, const uint8_t** start, const uint8_t** end);
// The stream's position moved on to `next`, which lies within the range BinaryBytesAhead gave.
void TakeBinaryBytesAhead(std::FILE* file, const uint8_t* next);
// A real read that no arithmetic can use: refused as the typed reads refuse it.
void RefuseBinaryReal();

// A binary file's values decoded from its stream's buffer as the typed reads decode them, without a call
// a value: a record's small values come one after another and the calls are most of what they cost. A
// value not held whole in the buffer goes through its typed call. The stream's position follows only
// when the source pauses (or ends): anything else that reads the stream, or asks where it is, comes
// between Pause and Resume.
class BufferedBinarySource {
public:
    BufferedBinarySource(std::FILE* file, int type) : file_(file), type_(type) { Resume(); }
    ~BufferedBinarySource() { Pause(); }
    BufferedBinarySource(const BufferedBinarySource&) = delete;
    BufferedBinarySource& operator=(const BufferedBinarySource&) = delete;

    // Binary files mark no groups.
    void GroupStart() {}
    void GroupEnd() {}
    uint8_t Byte() { return Value<uint8_t, 1>(ReadByteValue); }
    int16_t Short() { return Value<int16_t, 2>(ReadShortValue); }
    int32_t Long() { return Value<int32_t, 4>(ReadLongValue); }
    float Float() { return Real<float, uint32_t>(ReadFloatValue); }
    double Double() { return Real<double, uint64_t>(ReadDoubleValue); }
    uint32_t Reference() { return Value<uint32_t, 4>(ReadReferenceValue); }
    // A sized record's size: a long in binary files.
    int32_t RecordSize() { return Value<int32_t, 4>(ReadRecordSize); }

    // The stream's position moved on past the values taken.
    void Pause() {
        if (next_ != start_)
            TakeBinaryBytesAhead(file_, next_);
        start_ = next_;
    }
    // The values that follow taken from the stream's buffer again, wherever the stream was left.
    void Resume() {
        BinaryBytesAhead(file_, &start_, &end_);
        next_ = start_;
    }

private:
    // The next N bytes, most significant first, as one word.
    template <size_t N>
    uint64_t Bits() {
        const uint8_t* at = next_;
        next_ = at + N;
        if constexpr (N == 1) {
            return at[0];
        } else {
            using Word = std::conditional_t<N == 2, uint16_t, std::conditional_t<N == 4, uint32_t, uint64_t>>;
            static_assert(sizeof(Word) == N);
            Word word;
            std::memcpy(&word, at, N);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
            if constexpr (N == 2)
                word = __builtin_bswap16(word);
            else if constexpr (N == 4)
                word = __builtin_bswap32(word);
            else
                word = __builtin_bswap64(word);
            return word;
#else
            uint64_t bits = 0;
            for (size_t i = 0; i < N; ++i)
                bits = (bits << 8) | at[i];
            return bits;
#endif
        }
    }

    template <typename T, size_t N>
    T Value(T (*typed)(std::FILE*, int)) {
        if (static_cast<size_t>(end_ - next_) >= N)
            return static_cast<T>(Bits<N>());
        Pause();
        const T value = typed(file_, type_);
        Resume();
        return value;
    }

    template <typename T, typename Word>
    T Real(T (*typed)(std::FILE*, int)) {
        if (static_cast<size_t>(end_ - next_) < sizeof(T)) {
            Pause();
            const T value = typed(file_, type_);
            Resume();
            return value;
        }
        const auto word = static_cast<Word>(Bits<sizeof(T)>());
        T value;
        std::memcpy(&value, &word, sizeof value);
        if (std::isfinite(value))
            return value;
        RefuseBinaryReal();
        return T{};
    }

    std::FILE* file_;
    int type_;
    const uint8_t* start_ = nullptr;
    const uint8_t* next_ = nullptr;
    const uint8_t* end_ = nullptr;
};

// Reads through the source that suits the file: `read` is called with a TypedValueSource or a
// BufferedBinarySource.
template <typename Read>
auto ReadWithValueSource(std::FILE* file, int type, Read&& read) {
    if (file && EncodingOfFileType(type) == ValueEncoding::Binary) {
        BufferedBinarySource values(file, type);
        return read(values);
    }
    TypedValueSource values(file, type);
    return read(values);
}
