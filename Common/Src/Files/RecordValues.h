// The values of a record read through one description of its fields: by the typed value calls of the
// file's encoding, or for a binary file straight from the bytes its stream holds in its buffer.
#pragma once

#include "Files/FileValues.h"
#include "Files/RealsAhead.h"
#include "Files/TextDigits.h"
#include "Foundation/Assert.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <type_traits>

// An integer field of T's width is read as the value call of that width reads it: Byte for 8 bits, Short
// for 16 and Long for 32, the value cut to the field's type.
template <typename T>
using IntegerCallType =
    std::conditional_t<sizeof(T) == 1, uint8_t, std::conditional_t<sizeof(T) == 2, int16_t, int32_t>>;

template <typename T>
IntegerCallType<T> ReadIntegerOfWidth(std::FILE* file, int type) {
    static_assert(std::is_integral_v<T> && (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4));
    if constexpr (sizeof(T) == 1)
        return ReadByteValue(file, type);
    else if constexpr (sizeof(T) == 2)
        return ReadShortValue(file, type);
    else
        return ReadLongValue(file, type);
}

// The typed value calls, one call a value.
class TypedValueSource {
public:
    TypedValueSource(std::FILE* file, int type) : file_(file), type_(type) {}
    void GroupStart() { ReadValueGroupStart(file_, type_); }
    // Labels are not checked: the group's bracket reads as any other.
    template <size_t N>
    void GroupStart(const char (&)[N]) {
        GroupStart();
    }
    void GroupEnd() { ReadValueGroupEnd(file_, type_); }
    uint8_t Byte() { return ReadByteValue(file_, type_); }
    int16_t Short() { return ReadShortValue(file_, type_); }
    int32_t Long() { return ReadLongValue(file_, type_); }
    float Float() { return ReadFloatValue(file_, type_); }
    double Double() { return ReadDoubleValue(file_, type_); }
    uint32_t Reference() { return ReadReferenceValue(file_, type_); }
    int32_t RecordSize() { return ReadRecordSize(file_, type_); }
    // Integer fields that follow one another, each read by the call of its width.
    template <typename... T>
    void Integers(T&... fields) {
        ((fields = static_cast<T>(ReadIntegerOfWidth<T>(file_, type_))), ...);
    }
    // Real fields that follow one another, floats and doubles each by their own call.
    template <typename... T>
    void Reals(T&... fields) {
        ((fields = static_cast<T>(std::is_same_v<T, float> ? ReadFloatValue(file_, type_)
                                                           : ReadDoubleValue(file_, type_))),
         ...);
    }
    // The stream is always where the values read left it.
    void Pause() {}
    void Resume() {}
    long Tell() const { return TellDrawingFile(file_); }
    // Nothing is known ahead of the stream without asking it.
    bool HoldsAhead(int64_t, int, int) const { return false; }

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

// The room the stream's buffer has ahead of its write position, [*start, *end); an empty range when it
// has none yet or the platform's stream does not show it.
void BinaryRoomAhead(std::FILE* file, uint8_t** start, uint8_t** end);
// The bytes put in that room up to `next` handed to the stream.
void TakeBinaryRoomAhead(std::FILE* file, uint8_t* next);

// A binary value's N bytes (1, 2, 4 or 8), most significant first, moved as one word of the machine's:
// on a little-endian machine its bytes are swapped in a register rather than moved one at a time.
template <size_t N>
using BinaryWord =
    std::conditional_t<N == 1, uint8_t,
                       std::conditional_t<N == 2, uint16_t, std::conditional_t<N == 4, uint32_t, uint64_t>>>;

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
template <size_t N>
BinaryWord<N> SwappedBytes(BinaryWord<N> word) {
    static_assert(sizeof(BinaryWord<N>) == N);
    if constexpr (N == 1)
        return word;
    else if constexpr (N == 2)
        return __builtin_bswap16(word);
    else if constexpr (N == 4)
        return __builtin_bswap32(word);
    else
        return __builtin_bswap64(word);
}
#endif

template <size_t N>
uint64_t LoadMostSignificantFirst(const uint8_t* at) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    BinaryWord<N> word;
    std::memcpy(&word, at, N);
    return SwappedBytes<N>(word);
#else
    uint64_t bits = 0;
    for (size_t i = 0; i < N; ++i)
        bits = (bits << 8) | at[i];
    return bits;
#endif
}

template <size_t N>
void StoreMostSignificantFirst(uint8_t* at, uint64_t bits) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    const BinaryWord<N> word = SwappedBytes<N>(static_cast<BinaryWord<N>>(bits));
    std::memcpy(at, &word, N);
#else
    for (size_t i = 0; i < N; ++i)
        at[i] = static_cast<uint8_t>(bits >> (8 * (N - 1 - i)));
#endif
}

// What `read` gives with the source's values paused, so that the stream stands where they left it, and
// resumed after it: the typed read of a value its source does not take from the buffer.
template <typename Source, typename Read>
auto ReadPaused(Source& source, Read&& read) {
    source.Pause();
    if constexpr (std::is_void_v<decltype(read())>) {
        read();
        source.Resume();
    } else {
        const auto value = read();
        source.Resume();
        return value;
    }
}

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
    template <size_t N>
    void GroupStart(const char (&)[N]) {}
    void GroupEnd() {}
    uint8_t Byte() { return Value<uint8_t, 1>(ReadByteValue); }
    int16_t Short() { return Value<int16_t, 2>(ReadShortValue); }
    int32_t Long() { return Value<int32_t, 4>(ReadLongValue); }
    float Float() { return Real<float, uint32_t>(ReadFloatValue); }
    double Double() { return Real<double, uint64_t>(ReadDoubleValue); }
    uint32_t Reference() { return Value<uint32_t, 4>(ReadReferenceValue); }
    // A sized record's size: a long in binary files.
    int32_t RecordSize() { return Value<int32_t, 4>(ReadRecordSize); }
    template <typename... T>
    void Integers(T&... fields) {
        ((fields = static_cast<T>(Value<IntegerCallType<T>, sizeof(T)>(ReadIntegerOfWidth<T>))), ...);
    }
    template <typename... T>
    void Reals(T&... fields) {
        ((fields = RealOf<T>()), ...);
    }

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
    // Whether `count` values of `binaryBytes` each lie in the buffer ahead (false for a negative count).
    bool HoldsAhead(int64_t count, int binaryBytes, int) const {
        return count >= 0 && count * binaryBytes <= end_ - next_;
    }

private:
    template <typename T>
    T RealOf() {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
        if constexpr (std::is_same_v<T, float>)
            return Real<float, uint32_t>(ReadFloatValue);
        else
            return Real<double, uint64_t>(ReadDoubleValue);
    }

    // The next N bytes, most significant first, as one word.
    template <size_t N>
    uint64_t Bits() {
        const uint8_t* at = next_;
        next_ = at + N;
        return LoadMostSignificantFirst<N>(at);
    }

    template <typename T, size_t N>
    T Value(T (*typed)(std::FILE*, int)) {
        if (static_cast<size_t>(end_ - next_) >= N)
            return static_cast<T>(Bits<N>());
        return ReadPaused(*this, [&] { return typed(file_, type_); });
    }

    template <typename T, typename Word>
    T Real(T (*typed)(std::FILE*, int)) {
        if (static_cast<size_t>(end_ - next_) < sizeof(T))
            return ReadPaused(*this, [&] { return typed(file_, type_); });
        const auto word = static_cast<Word>(Bits<sizeof(T)>());
        T value;
        std::memcpy(&value, &word, sizeof value);
        if (RealReadable(value))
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

// The characters a text stream holds in its buffer ahead of its position, [*start, *end), the depth of
// the value groups it stands in and the blanks pending before a line value; an empty range when it holds
// none, has met its end, or the platform's stream does not show them.
void TextCharsAhead(std::FILE* file, const char** start, const char** end, uint16_t* depth,
                    int* pendingBlanks);
// The stream's position moved on to `next`, within the range TextCharsAhead gave, standing in `depth`
// groups with `pendingBlanks` blanks of a separator or indentation before a line value that may follow.
void TakeTextCharsAhead(std::FILE* file, const char* next, uint16_t depth, int pendingBlanks);
// A value in [p, end) in the written form the text writer gives it: inside a group behind the blanks
// before it and with the blank that ends it, outside groups its whole line with the line end. The
// position behind it, or null when it does not lie there whole in that form; the typed reads then decide.
const char* TextIntegerAhead(const char* p, const char* end, bool inGroup, long long& value);
const char* TextReferenceAhead(const char* p, const char* end, bool inGroup, unsigned long long& value);
const char* TextRealAhead(const char* p, const char* end, bool inGroup, float& value);
const char* TextRealAhead(const char* p, const char* end, bool inGroup, double& value);
// The position behind the rest of the current line and the `lines` - 1 lines after it in [p, end), with
// the character behind the last line end; null when they do not lie there whole.
const char* SkipTextLines(const char* p, const char* end, int lines);
// The same for a group's two bracket lines, the rest of the line before the group's label and the label
// line, or the rest of the line behind its last value and its end line at `depth` (that of the group's
// values): mostly found from where the writer puts them rather than by looking for their line ends.
const char* SkipGroupStartLines(const char* p, const char* end);
const char* SkipGroupEndLines(const char* p, const char* end, unsigned depth);

// A text file's values scanned from its stream's buffer as the typed reads scan them, without the calls
// through the stream a value costs: a record's values are mostly flags of one digit, and the calls are
// most of what they cost. A value not held whole in the buffer in its written form goes through its
// typed call. Like the binary source, the stream follows only when the source pauses (or ends).
class BufferedTextSource {
public:
    BufferedTextSource(std::FILE* file, int type) : file_(file), type_(type) { Resume(); }
    ~BufferedTextSource() { Pause(); }
    BufferedTextSource(const BufferedTextSource&) = delete;
    BufferedTextSource& operator=(const BufferedTextSource&) = delete;

    // A group's bracket is the rest of the line before it and its own label or end line.
    void GroupStart() {
        if (const char* after = SkipGroupStartLines(next_, end_))
            return OpenedGroup(after);
        ReadPaused(*this, [this] { ReadValueGroupStart(file_, type_); });
    }
    // The same, told first from the label line the writer puts for `label`: where it ends is then known
    // without looking for it. Labels are not checked; one of another text reads as any other.
    template <size_t N>
    void GroupStart(const char (&label)[N]) {
        constexpr size_t kLabel = N - 1;
        const unsigned indent = 2u * depth_;
        const char* p = next_;
        if constexpr (text_digits::kEightAtOnce) {
            if (indent <= 8 && end_ - p >= static_cast<long>(kLabel + 24)) {
                p += p[0] == ' ' ? 1 : 0;
                // Up to the depths the records' groups stand at, the line end, indent and "# " before the
                // label are one word.
                if (depth_ < kBracketDepths) {
                    const uint64_t mask = ~uint64_t{0} >> (64 - 8 * (indent + 4));
                    if ((text_digits::EightCharacters(p) & mask) == kStartWords[depth_] &&
                        IsLabelLine(p + indent + 4, label))
                        return OpenedGroup(p + indent + kLabel + 6);
                } else if (p[0] == '\r' && p[1] == '\n' && OnlyBlanks(p + 2, indent)) {
                    p += 2 + indent;
                    if (p[0] == '#' && p[1] == ' ' && IsLabelLine(p + 2, label))
                        return OpenedGroup(p + kLabel + 4);
                }
            }
        }
        GroupStart();
    }
    void GroupEnd() {
        if (const char* after = WrittenGroupEnd())
            return ClosedGroup(after);
        if (const char* after = SkipGroupEndLines(next_, end_, depth_))
            return ClosedGroup(after);
        ReadPaused(*this, [this] { ReadValueGroupEnd(file_, type_); });
    }
    // Integers are scanned wide and cut to their width, as the typed reads cut them. The scans are put
    // in place in every record: left to the compiler, that would change with whatever else the record's
    // file holds.
    [[gnu::always_inline]] uint8_t Byte() { return Integer<uint8_t>(ReadByteValue); }
    [[gnu::always_inline]] int16_t Short() { return Integer<int16_t>(ReadShortValue); }
    [[gnu::always_inline]] int32_t Long() { return Integer<int32_t>(ReadLongValue); }
    // Integer fields that follow one another. Most of a record's flags are digits alone on one line, each
    // behind a blank (the first may stand first on its line): such a run is told and taken at once; any
    // other is read a value at a time.
    template <typename... T>
    void Integers(T&... fields) {
        constexpr long kCount = sizeof...(T);
        if (const char* first = SingleDigitsAhead<kCount>()) {
            long at = 0;
            ((fields = static_cast<T>(first[2 * at++] - '0')), ...);
            next_ = first + 2 * kCount - 1;
            pendingBlanks_ = 1;
            return;
        }
        // Outside groups each stands alone on its line.
        if (const char* first = SingleDigitLinesAhead(kCount)) {
            long at = 0;
            ((fields = static_cast<T>(first[3 * at++] - '0')), ...);
            next_ = first + 3 * kCount;
            pendingBlanks_ = 0;
            return;
        }
        IntegersOneByOne(fields...);
    }
    float Float() { return Real<float>(ReadFloatValue); }
    double Double() { return Real<double>(ReadDoubleValue); }
    // Real fields that follow one another, in one call. A run of one type that stands in the writer's
    // fields, converted ahead, is told and taken at once; any other is read a real at a time.
    template <typename... T>
    void Reals(T&... fields) {
        using First = std::tuple_element_t<0, std::tuple<T...>>;
        if constexpr ((std::is_same_v<T, First> && ...)) {
            double values[sizeof...(T)];
            if (RealRunAhead<First>(values)) {
                size_t at = 0;
                ((fields = static_cast<T>(values[at++])), ...);
                return;
            }
        }
        RealsOneByOne(fields...);
    }
    [[gnu::always_inline]] uint32_t Reference() {
        // Eight digits alone on their line, as the writer puts a reference outside groups.
        if constexpr (text_digits::kEightAtOnce) {
            uint32_t eight = 0;
            if (depth_ == 0 && end_ - next_ >= 10 && next_[8] == '\r' && next_[9] == '\n' &&
                text_digits::EightHexDigits(text_digits::EightCharacters(next_), eight)) {
                Took(next_ + 10);
                return eight;
            }
        }
        unsigned long long value = 0;
        if (const char* after = TextReferenceAhead(next_, end_, depth_ > 0, value)) {
            Took(after);
            return static_cast<uint32_t>(value);
        }
        return ReadPaused(*this, [this] { return ReadReferenceValue(file_, type_); });
    }
    // A sized record's size, its line as the writer puts it ("%11ld"): no wider than the field the typed
    // read takes, with nothing pending before it.
    int32_t RecordSize() {
        long long value = 0;
        if (depth_ == 0 && pendingBlanks_ == 0) {
            // Right-aligned in its field, as the writer prints it.
            if (end_ - next_ >= kSizeLine && next_[kSizeLine - 2] == '\r' && next_[kSizeLine - 1] == '\n' &&
                text_digits::FixedFieldInteger<kSizeLine - 2>(next_, value)) {
                Took(next_ + kSizeLine);
                return static_cast<int32_t>(value);
            }
            const char* after = TextIntegerAhead(next_, end_, false, value);
            if (after && after - next_ <= kSizeLine && value >= INT32_MIN && value <= INT32_MAX) {
                Took(after);
                return static_cast<int32_t>(value);
            }
        }
        return ReadPaused(*this, [this] { return ReadRecordSize(file_, type_); });
    }

    void Pause() {
        if (next_ != start_)
            TakeTextCharsAhead(file_, next_, depth_, pendingBlanks_);
        start_ = next_;
    }
    void Resume() {
        TextCharsAhead(file_, &start_, &end_, &depth_, &pendingBlanks_);
        next_ = start_;
        reals_ = start_ != end_ ? RealsAheadOf(file_) : nullptr;
    }
    // Where the next value starts in the file, as the stream would tell it once paused.
    long Tell() const {
        const long at = TellDrawingFile(file_);
        return at < 0 ? at : at + static_cast<long>(next_ - start_);
    }
    // Whether `count` values of at least `textChars` characters each lie in the buffer ahead (false for a
    // negative count).
    bool HoldsAhead(int64_t count, int, int textChars) const {
        return count >= 0 && count * textChars <= end_ - next_;
    }

private:
    // The eleven characters of a size and its line end.
    static constexpr long kSizeLine = 13;

    // The depths whose group brackets are told a word at a time: those of the records' groups.
    static constexpr unsigned kBracketDepths = 3;
    // Before a group's label at each depth: the line end before its line, the indent and "# ".
    static constexpr uint64_t kStartWords[kBracketDepths] = {
        text_digits::WordOf("\r\n# "), text_digits::WordOf("\r\n  # "), text_digits::WordOf("\r\n    # ")};
    // A group's end at the depth it opened at: the line end before its line, the indent, "#" and CR.
    static constexpr uint64_t kEndWords[kBracketDepths] = {
        text_digits::WordOf("\r\n#\r"), text_digits::WordOf("\r\n  #\r"), text_digits::WordOf("\r\n    #\r")};

    // Whether the first n (up to 8) of the eight characters at p are blanks.
    static bool OnlyBlanks(const char* p, unsigned n) {
        const uint64_t others = text_digits::EightCharacters(p) ^ 0x2020202020202020u;
        return n == 0 || (others << (64 - 8 * n)) == 0;
    }

    // Whether the label and the line end stand at p, told from two words whose wanted characters are
    // known once the call is built in; p has 16 characters to look at.
    template <size_t N>
    static bool IsLabelLine(const char* p, const char (&label)[N]) {
        constexpr size_t kLine = N - 1 + 2;
        static_assert(kLine <= 16, "labels of the writer's groups are short");
        char line[16] = {};
        std::memcpy(line, label, N - 1);
        line[N - 1] = '\r';
        line[N] = '\n';
        constexpr uint64_t kFirst = kLine >= 8 ? ~uint64_t{0} : ~uint64_t{0} >> (64 - 8 * kLine);
        constexpr uint64_t kSecond = kLine <= 8 ? 0 : ~uint64_t{0} >> (64 - 8 * (kLine - 8));
        const bool first =
            (text_digits::EightCharacters(p) & kFirst) == (text_digits::EightCharacters(line) & kFirst);
        if constexpr (kSecond == 0)
            return first;
        return first && (text_digits::EightCharacters(p + 8) & kSecond) ==
                            (text_digits::EightCharacters(line + 8) & kSecond);
    }
    // Where the first of `kCount` integers of one digit stands when they follow in a group as the fast
    // forms of Integer take them: the first behind the separator or first on its line behind its indent,
    // each after it behind one blank, and a blank behind the last. Null for any other run.
    template <long kCount>
    const char* SingleDigitsAhead() const {
        const char* p = next_;
        if (depth_ == 0 || end_ - p < 2 * kCount + 10)
            return nullptr;
        const unsigned indent = 2u * (depth_ - 1u);
        const char* first;
        if (p[0] == ' ' && text_digits::IsDigit(p[1]))
            first = p + 1;
        else if (indent <= 8 && text_digits::IsDigit(p[indent]) && OnlyBlanks(p, indent))
            first = p + indent;
        else
            return nullptr;
        // A run of four or more fills a word or two (the last word overlapping the first), each of them
        // told at once: digits in its even bytes, blanks in its odd ones.
        if constexpr (text_digits::kEightAtOnce && kCount >= 4) {
            const auto stray = [](uint64_t word) {
                constexpr uint64_t kEvenHighs = 0x0080008000800080u;
                constexpr uint64_t kOdd = 0xFF00FF00FF00FF00u;
                return (text_digits::NonDigitBytes(word) & kEvenHighs) |
                       ((word & kOdd) ^ (kOdd & 0x2020202020202020u));
            };
            const bool all = (stray(text_digits::EightCharacters(first)) |
                              stray(text_digits::EightCharacters(first + 2 * kCount - 8))) == 0;
            return all ? first : nullptr;
        }
        bool all = first[2 * kCount - 1] == ' ';
        for (long i = 1; i < kCount; ++i)
            all = all && first[2 * i - 1] == ' ' && text_digits::IsDigit(first[2 * i]);
        return all ? first : nullptr;
    }
    // The same outside groups, where Integer takes a digit with its line's CR LF.
    const char* SingleDigitLinesAhead(long count) const {
        const char* p = next_;
        if (depth_ != 0 || end_ - p < 3 * count)
            return nullptr;
        bool all = true;
        for (long i = 0; i < count; ++i)
            all = all && text_digits::IsDigit(p[3 * i]) && p[3 * i + 1] == '\r' && p[3 * i + 2] == '\n';
        return all ? p : nullptr;
    }
    template <typename T>
    [[gnu::always_inline]] T RealOf() {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
        if constexpr (std::is_same_v<T, float>)
            return Real<float>(ReadFloatValue);
        else
            return Real<double>(ReadDoubleValue);
    }
    // K reals of type T where the one-by-one reading would find each: in the writer's field where
    // FieldOfReal finds one behind the one before, and converted ahead. The stream moves behind them.
    template <typename T, size_t K>
    [[gnu::always_inline]] bool RealRunAhead(double (&values)[K]) {
        if (!reals_)
            return false;
        const char* points[K];
        const char* p = next_;
        for (size_t i = 0; i < K; ++i) {
            const char* field = nullptr;
            p = text_digits::FieldOfReal<T, text_digits::kFieldWidth<T>>(p, end_, depth_ > 0, field);
            if (!p)
                return false;
            points[i] = field + text_digits::kFieldPoint<T>;
        }
        if (!reals_->FindRun(points, std::is_same_v<T, double>, values))
            return false;
        Took(p);
        return true;
    }
    // Kept apart from the runs taken at once, which then stay short.
    template <typename... T>
    [[gnu::noinline]] void RealsOneByOne(T&... fields) {
        ((fields = RealOf<T>()), ...);
    }
    template <typename... T>
    [[gnu::noinline]] void IntegersOneByOne(T&... fields) {
        ((fields = static_cast<T>(Integer<IntegerCallType<T>>(ReadIntegerOfWidth<T>))), ...);
    }
    void OpenedGroup(const char* after) {
        next_ = after;
        // The writer indents the group's first value line to the depth the group opened at.
        pendingBlanks_ = 2 * depth_;
        ++depth_;
    }
    void ClosedGroup(const char* after) {
        next_ = after;
        pendingBlanks_ = 0;
        if (depth_ > 0)
            --depth_;
    }
    // Behind the group's end as the writer puts it, or null: the rest of the line behind its last value
    // (its separator, or nothing) and the end line, the indent of the depth the group opened at, "#" and
    // the line end, told from one word.
    const char* WrittenGroupEnd() const {
        if constexpr (text_digits::kEightAtOnce) {
            const unsigned opened = depth_ > 0 ? depth_ - 1u : 0u;
            const char* p = next_;
            if (opened >= kBracketDepths || end_ - p < 11)
                return nullptr;
            p += p[0] == ' ' ? 1 : 0;
            // The line end before the end line and that line but its LF, told from one word.
            const unsigned length = 2 * opened + 4;
            const uint64_t mask = ~uint64_t{0} >> (64 - 8 * length);
            return (text_digits::EightCharacters(p) & mask) == kEndWords[opened] && p[length] == '\n'
                       ? p + length + 1
                       : nullptr;
        }
        return nullptr;
    }

    // A value taken: inside a group the separator behind it, outside groups nothing, is pending.
    void Took(const char* after) {
        next_ = after;
        pendingBlanks_ = depth_ > 0 ? 1 : 0;
    }

    template <typename T>
    [[gnu::always_inline]] T Integer(T (*typed)(std::FILE*, int)) {
        // A flag of one digit with its separator, or alone on its line, in the fewest steps.
        const char* p = next_;
        if (end_ - p >= 3) {
            if (depth_ > 0) {
                // Behind the separator of the value before it, as the writer puts it: where it ends is
                // known before its digit is looked at.
                if (p[0] == ' ' && text_digits::IsDigit(p[1]) && p[2] == ' ') {
                    Took(p + 2);
                    return static_cast<T>(p[1] - '0');
                }
                // First on its line, behind the indent of the depth its group opened at.
                if constexpr (text_digits::kEightAtOnce) {
                    const unsigned indent = 2u * (depth_ - 1u);
                    if (indent <= 8 && end_ - p >= 10 && text_digits::IsDigit(p[indent]) &&
                        p[indent + 1] == ' ' && OnlyBlanks(p, indent)) {
                        Took(p + indent + 1);
                        return static_cast<T>(p[indent] - '0');
                    }
                }
                if (text_digits::IsDigit(p[0]) && p[1] == ' ') {
                    Took(p + 1);
                    return static_cast<T>(p[0] - '0');
                }
                // A few digits behind the separator.
                if constexpr (text_digits::kEightAtOnce) {
                    uint64_t number = 0;
                    const int n =
                        end_ - p >= 9 && p[0] == ' ' ? text_digits::LeadingDigits(p + 1, number) : 0;
                    if (n > 0 && n < 8 && p[1 + n] == ' ') {
                        Took(p + 1 + n);
                        return static_cast<T>(static_cast<std::make_unsigned_t<T>>(number));
                    }
                }
            } else if (text_digits::IsDigit(p[0]) && p[1] == '\r' && p[2] == '\n') {
                Took(p + 3);
                return static_cast<T>(p[0] - '0');
            }
        }
        long long value = 0;
        if (const char* after = TextIntegerAhead(next_, end_, depth_ > 0, value)) {
            Took(after);
            return static_cast<T>(
                static_cast<std::make_unsigned_t<T>>(static_cast<unsigned long long>(value)));
        }
        return ReadPaused(*this, [&] { return typed(file_, type_); });
    }

    template <typename T>
    [[gnu::always_inline]] T Real(T (*typed)(std::FILE*, int)) {
        T value{};
        // Most reals stand in the writer's field, told here without a call, and were mostly converted
        // already by the thread that read the block ahead; the others are found there.
        constexpr int kWidth = text_digits::kFieldWidth<T>;
        const char* field = nullptr;
        if (const char* after = text_digits::FieldOfReal<T, kWidth>(next_, end_, depth_ > 0, field)) {
            double converted = 0;
            if (reals_ &&
                reals_->Find(field + text_digits::kFieldPoint<T>, std::is_same_v<T, double>, converted)) {
                Took(after);
                return InRange(static_cast<T>(converted));
            }
            if (text_digits::FixedFieldReal<T, kWidth>(field, value)) {
                Took(after);
                return InRange(value);
            }
        }
        if (const char* after = TextRealAhead(next_, end_, depth_ > 0, value);
            after && std::isfinite(value)) {
            Took(after);
            return InRange(value);
        }
        return ReadPaused(*this, [&] { return typed(file_, type_); });
    }

    // A finite real beyond the largest model, in a drawing, is refused as the typed reads refuse it.
    template <typename T>
    static T InRange(T value) {
        if (RealReadable(value))
            return value;
        RefuseBinaryReal();
        return T{};
    }

    std::FILE* file_;
    int type_;
    const char* start_ = nullptr;
    const char* next_ = nullptr;
    const char* end_ = nullptr;
    uint16_t depth_ = 0;
    int pendingBlanks_ = 0;
    RealsAhead* reals_ = nullptr;
};

// The values of a record written through one description of its fields, as the sources read them: by the
// typed value calls of the file's encoding, or for a binary file straight into its stream's buffer.
class TypedValueSink {
public:
    TypedValueSink(std::FILE* file, int type) : file_(file), type_(type) {}
    void GroupStart(const char16_t* label) { WriteValueGroupStart(file_, type_, label); }
    void GroupEnd() { WriteValueGroupEnd(file_, type_); }
    void Byte(uint8_t value) { WriteByteValue(file_, type_, value); }
    void Short(int16_t value) { WriteShortValue(file_, type_, value); }
    void Long(int32_t value) { WriteLongValue(file_, type_, value); }
    void Float(float value) { WriteFloatValue(file_, type_, value); }
    void Double(double value) { WriteDoubleValue(file_, type_, value); }
    void Reference(uint32_t value) { WriteReferenceValue(file_, type_, value); }
    // Integer fields that follow one another, each written by the call of its width.
    template <typename... T>
    void Integers(const T&... fields) {
        (WriteIntegerOfWidth(*this, fields), ...);
    }
    // Real fields that follow one another, floats and doubles each by their own call.
    template <typename... T>
    void Reals(const T&... fields) {
        (WriteRealOfType(*this, fields), ...);
    }
    // A sized record: its length, counted from the length's own place, ahead of what `fields` writes
    // (at most `most` bytes in a binary file) through these values.
    template <typename Fields>
    void SizedRecord(size_t, Fields&& fields) {
        WriteSizedRecordByCalls(*this, file_, type_, fields);
    }

private:
    std::FILE* file_;
    int type_;
};

// An integer field written by the sink's value of the field's width, as ReadIntegerOfWidth reads it back.
template <typename Sink, typename T>
void WriteIntegerOfWidth(Sink& values, T field) {
    static_assert(std::is_integral_v<T> && (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4));
    if constexpr (sizeof(T) == 1)
        values.Byte(static_cast<uint8_t>(field));
    else if constexpr (sizeof(T) == 2)
        values.Short(static_cast<int16_t>(field));
    else
        values.Long(static_cast<int32_t>(field));
}

// A sized record through the typed calls, which ask the stream where it starts and patch its length
// through the stream.
template <typename Sink, typename Fields>
void WriteSizedRecordByCalls(Sink& values, std::FILE* file, int type, Fields& fields) {
    const long start = BeginSizedRecord(file, type);
    fields(values);
    EndSizedRecord(file, type, start);
}

// A real field written by the sink's value of its type.
template <typename Sink, typename T>
void WriteRealOfType(Sink& values, T field) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
    if constexpr (std::is_same_v<T, float>)
        values.Float(field);
    else
        values.Double(field);
}

// A text file's values printed by the text writer straight, without asking each value's encoding again.
class TextValueSink {
public:
    TextValueSink(std::FILE* file, int type) : file_(file), type_(type) {}
    // A label the record writes as it stands in its code, its length known when the call is built.
    template <size_t N>
    void GroupStart(const char16_t (&label)[N]) {
        PrintGroupOpen(file_, label, N - 1);
    }
    void GroupEnd() { PrintGroupClose(file_); }
    void Byte(uint8_t value) { PrintByteValue(file_, value); }
    void Short(int16_t value) { PrintShortValue(file_, value); }
    void Long(int32_t value) { PrintLongValue(file_, value); }
    void Float(float value) {
        file_values::NoteWrittenReal(value);
        PrintFloatValue(file_, value);
    }
    void Double(double value) {
        file_values::NoteWrittenReal(value);
        PrintDoubleValue(file_, value);
    }
    void Reference(uint32_t value) { PrintReferenceValue(file_, value); }
    // Integer fields that follow one another: a run of one digit each, as most of a record's flags are,
    // is printed in one step.
    template <typename... T>
    void Integers(const T&... fields) {
        const auto digit = [](auto field) { return field >= 0 && field < 10; };
        if ((digit(fields) && ...)) {
            const uint8_t digits[] = {static_cast<uint8_t>(fields)...};
            if (PrintDigitValues(file_, digits, static_cast<int>(sizeof digits)))
                return;
        }
        (WriteIntegerOfWidth(*this, fields), ...);
    }
    template <typename... T>
    void Reals(const T&... fields) {
        (WriteRealOfType(*this, fields), ...);
    }
    template <typename Fields>
    void SizedRecord(size_t, Fields&& fields) {
        WriteSizedRecordByCalls(*this, file_, type_, fields);
    }

private:
    std::FILE* file_;
    int type_;
};

// A binary file's values put into its stream's buffer at a position of the sink's own, in the bytes the
// binary writes give them. Written a call a value, each value would wait for the stream's position that
// the one before it moved. A value the buffer has no room for goes through its typed call; the stream's
// position follows when the sink ends.
class BufferedBinarySink {
public:
    BufferedBinarySink(std::FILE* file, int type) : file_(file), type_(type) { Resume(); }
    ~BufferedBinarySink() { Pause(); }
    BufferedBinarySink(const BufferedBinarySink&) = delete;
    BufferedBinarySink& operator=(const BufferedBinarySink&) = delete;

    // Binary files mark no groups.
    void GroupStart(const char16_t*) {}
    void GroupEnd() {}
    void Byte(uint8_t value) { Put<1>(value, WriteByteValue, value); }
    void Short(int16_t value) { Put<2>(static_cast<uint16_t>(value), WriteShortValue, value); }
    void Long(int32_t value) { Put<4>(static_cast<uint32_t>(value), WriteLongValue, value); }
    // A value through the typed call is counted there, one put in the buffer here.
    void Float(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        if (Put<4>(bits, WriteFloatValue, value))
            file_values::NoteWrittenReal(value);
    }
    void Double(double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        if (Put<8>(bits, WriteDoubleValue, value))
            file_values::NoteWrittenReal(value);
    }
    void Reference(uint32_t value) { Put<4>(value, WriteReferenceValue, value); }
    // Fields that follow one another go in after one look at the room for them all, each at its own
    // place from the first: put one by one, every byte stored could be the sink's own position or end
    // to the compiler, which then reads them again and stores the position behind every value.
    template <typename... T>
    void Integers(const T&... fields) {
        static_assert(
            ((std::is_integral_v<T> && (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4)) && ...));
        constexpr size_t kBytes = (sizeof(T) + ...);
        uint8_t* const at = next_;
        if (static_cast<size_t>(end_ - at) < kBytes) {
            (WriteIntegerOfWidth(*this, fields), ...);
            return;
        }
        size_t offset = 0;
        ((StoreMostSignificantFirst<sizeof(T)>(at + offset, static_cast<BinaryWord<sizeof(T)>>(fields)),
          offset += sizeof(T)),
         ...);
        next_ = at + kBytes;
    }
    template <typename... T>
    void Reals(const T&... fields) {
        constexpr size_t kBytes = (sizeof(T) + ...);
        uint8_t* const at = next_;
        if (static_cast<size_t>(end_ - at) < kBytes) {
            (WriteRealOfType(*this, fields), ...);
            return;
        }
        size_t offset = 0;
        ((StoreMostSignificantFirst<sizeof(T)>(at + offset, BitsOfReal(fields)),
          file_values::NoteWrittenReal(fields), offset += sizeof(T)),
         ...);
        next_ = at + kBytes;
    }
    // With room for the whole record its length goes straight into its place once the fields are in:
    // the typed sized record asks the stream for its position twice and patches the length through it.
    template <typename Fields>
    void SizedRecord(size_t most, Fields&& fields) {
        uint8_t* const at = next_;
        if (static_cast<size_t>(end_ - at) < 4 + most) {
            Pause();
            const long start = BeginSizedRecord(file_, type_);
            Resume();
            fields(*this);
            Pause();
            EndSizedRecord(file_, type_, start);
            Resume();
            return;
        }
        next_ = at + 4;
        fields(*this);
        const auto length = static_cast<size_t>(next_ - at);
        MORVELTA_ASSERT(length <= 4 + most, "a sized record wrote more than the room it asked for");
        StoreMostSignificantFirst<4>(at, length);
    }

private:
    static uint64_t BitsOfReal(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    static uint64_t BitsOfReal(double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }

    // The N bytes of `bits`, most significant first; the typed write when the room is too small.
    // True when the bytes went into the buffer.
    template <size_t N, typename T>
    bool Put(uint64_t bits, void (*typed)(std::FILE*, int, T), T value) {
        // The position is held apart while the bytes go in, and the bytes go in as one word: a byte
        // stored through the position itself may be the position, which would then be read back from
        // memory before every byte.
        uint8_t* const at = next_;
        if (static_cast<size_t>(end_ - at) >= N) {
            StoreMostSignificantFirst<N>(at, bits);
            next_ = at + N;
            return true;
        }
        Pause();
        typed(file_, type_, value);
        Resume();
        return false;
    }
    void Pause() {
        if (next_ != start_)
            TakeBinaryRoomAhead(file_, next_);
        start_ = next_;
    }
    void Resume() {
        BinaryRoomAhead(file_, &start_, &end_);
        next_ = start_;
    }

    std::FILE* file_;
    int type_;
    uint8_t* start_ = nullptr;
    uint8_t* next_ = nullptr;
    uint8_t* end_ = nullptr;
};

// Writes through the sink that suits the file: `write` is called with a BufferedBinarySink for a binary
// file, a TextValueSink for a text one, else with a TypedValueSink.
template <typename Write>
void WriteWithValueSink(std::FILE* file, int type, Write&& write) {
    if (file && EncodingOfFileType(type) == ValueEncoding::Binary) {
        BufferedBinarySink values(file, type);
        write(values);
        return;
    }
    if (file && EncodingOfFileType(type) == ValueEncoding::Text) {
        TextValueSink values(file, type);
        write(values);
        return;
    }
    TypedValueSink values(file, type);
    write(values);
}

// Reads through the source that suits the file: `read` is called with a BufferedTextSource or a
// BufferedBinarySource (a TypedValueSource for another encoding).
template <typename Read>
auto ReadWithValueSource(std::FILE* file, int type, Read&& read) {
    if (file && EncodingOfFileType(type) == ValueEncoding::Binary) {
        BufferedBinarySource values(file, type);
        return read(values);
    }
    if (file && EncodingOfFileType(type) == ValueEncoding::Text) {
        BufferedTextSource values(file, type);
        return read(values);
    }
    TypedValueSource values(file, type);
    return read(values);
}
