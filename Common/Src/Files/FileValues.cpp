// The typed value operations: each chooses the text or binary encoding from the file type.
#include "Files/FileValues.h"

#include "Files/FileValueState.h"
#include "Files/RealsAhead.h"
#include "Files/StagedWrites.h"
#include "Files/TextDigits.h"
#include "Foundation/String.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace file_values {

uint32_t gReadFailures = 0;
uint32_t gRefusedValues = 0;

void NoteReadFailure() {
    ++gReadFailures;
}

bool SeekInMemory(size_t& position, size_t size, long long& offset, int whence) {
    const long long from = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<long long>(position)
                                                : static_cast<long long>(size);
    if (offset < -from)
        return false;
    position = static_cast<size_t>(from + offset);
    offset = static_cast<long long>(position);
    return true;
}

void NoteRefusedValue() {
    ++gRefusedValues;
    ++gReadFailures;
}

uint32_t gUnreadableWrites = 0;
double gLargestRealRead = HUGE_VAL;

} // namespace file_values

namespace {

using file_values::HasRoomInBuffer;
using file_values::PutUpTo;
using file_values::WriteStream;

// The place a sized record's text length takes until the record ends: as wide as its "%11ld".
constexpr char kTextSizePlaceholder[] = "           \r\n";

// Counted texts carry a 16-bit length.
constexpr int kMaxCountedLength = 32767;

bool IsText(std::FILE* file, int type) {
    return file && EncodingOfFileType(type) == ValueEncoding::Text;
}

bool IsBinary(std::FILE* file, int type) {
    return file && EncodingOfFileType(type) == ValueEncoding::Binary;
}

// One value in the file's encoding: printed in text files, as its bytes in binary files.
template <typename T>
void WriteValue(std::FILE* file, int type, T value, void (*print)(std::FILE*, T),
                void (*binary)(std::FILE*, T)) {
    if (IsText(file, type))
        print(file, value);
    else if (IsBinary(file, type))
        binary(file, value);
}

// A binary value's N bytes, most significant first, put where the stream's buffer has room for them, as
// the binary writes put them: a record's values go one after another, and the calls a value passes
// through are most of what writing it costs. False, with nothing written, for another encoding or too
// little room; the value's write through its encoding then decides.
template <size_t N>
[[gnu::always_inline]] inline bool PutInBuffer(std::FILE* file, int type, uint64_t bits) {
#if defined(__GLIBC__)
    if (!file || EncodingOfFileType(type) != ValueEncoding::Binary || !HasRoomInBuffer(file, N))
        return false;
    auto* at = reinterpret_cast<unsigned char*>(file->_IO_write_ptr);
    for (size_t i = 0; i < N; ++i)
        at[i] = static_cast<unsigned char>(bits >> (8 * (N - 1 - i)));
    PutUpTo(file, file->_IO_write_ptr + N);
    return true;
#else
    (void)file;
    (void)type;
    (void)bits;
    return false;
#endif
}

// The bits of a binary value of n bytes, most significant first, taken from the stream's buffer when they
// lie there whole: a record's values come one after another, and the calls per value are what reading
// them costs most. False to leave the value to the binary reading.
template <size_t N>
bool TakeFromBuffer(std::FILE* file, uint64_t& bits) {
#if defined(__GLIBC__)
    if (file->_IO_read_ptr > file->_IO_read_end ||
        static_cast<size_t>(file->_IO_read_end - file->_IO_read_ptr) < N)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(file->_IO_read_ptr);
    uint64_t value = 0;
    for (size_t i = 0; i < N; ++i)
        value = (value << 8) | bytes[i];
    file->_IO_read_ptr += N;
    bits = value;
    return true;
#else
    (void)file;
    (void)bits;
    return false;
#endif
}

template <typename T>
T ValueOfBits(uint64_t bits) {
    if constexpr (std::is_same_v<T, float>) {
        const auto word = static_cast<uint32_t>(bits);
        float value;
        std::memcpy(&value, &word, sizeof value);
        return value;
    } else if constexpr (std::is_same_v<T, double>) {
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    } else {
        return static_cast<T>(static_cast<std::make_unsigned_t<T>>(bits));
    }
}

// One value in the file's encoding; 0 for a file type without values.
template <typename T>
T ReadValue(std::FILE* file, int type, T (*scan)(std::FILE*), T (*binary)(std::FILE*)) {
    if (!file)
        return T{};
    switch (EncodingOfFileType(type)) {
    case ValueEncoding::Text:
        return scan(file);
    case ValueEncoding::Binary: {
        uint64_t bits;
        return TakeFromBuffer<sizeof(T)>(file, bits) ? ValueOfBits<T>(bits) : binary(file);
    }
    default:
        return T{};
    }
}

// A real from a file: every coordinate, length and scale of a drawing comes through here, so this is
// the one place where a value that no arithmetic can use (an infinity, a NaN, in a drawing a value beyond
// the largest model) is kept out.
template <typename T>
T ReadRealValue(std::FILE* file, int type, T (*scan)(std::FILE*), T (*binary)(std::FILE*)) {
    const T value = ReadValue(file, type, scan, binary);
    if (RealReadable(value))
        return value;
    file_values::NoteRefusedValue();
    return T{};
}

void WriteBinaryReference(std::FILE* file, uint32_t value) {
    WriteBinaryLong(file, static_cast<int32_t>(value));
}

uint32_t ReadBinaryReference(std::FILE* file) {
    return static_cast<uint32_t>(ReadBinaryLong(file));
}

template <typename Char>
int CountedLength(const Char* text) {
    int n = 0;
    while (text && text[n] && n < kMaxCountedLength)
        ++n;
    return n;
}

int ReadFieldInto(std::FILE* file, char* buffer, int n) {
    return ReadTextField(file, buffer, n);
}
int ReadFieldInto(std::FILE* file, char16_t* buffer, int n) {
    return ReadWideTextField(file, buffer, n);
}
int ReadBinaryInto(std::FILE* file, char* buffer, int n) {
    return ReadBinaryChars(file, buffer, n);
}
int ReadBinaryInto(std::FILE* file, char16_t* buffer, int n) {
    return ReadBinaryWideChars(file, buffer, n);
}

// Reads the characters of a counted text of length L (L > 0) into buffer (L + 1 long) and terminates it
// within what was read; the length of the text.
template <typename Char>
int ReadCountedChars(std::FILE* file, int type, Char* buffer, int length) {
    int got;
    if (EncodingOfFileType(type) == ValueEncoding::Text) {
        got = ReadFieldInto(file, buffer, length);
        if (got < length)
            file_values::NoteReadFailure(); // a line shorter than its count
    } else {
        // The terminator is stored too; a damaged file may leave it out, so it is put back below.
        got = ReadBinaryInto(file, buffer, length + 1);
    }
    if (got < 0)
        got = 0;
    buffer[got < length ? got : length] = 0;
    int n = 0;
    while (buffer[n])
        ++n;
    return n;
}

template <typename Char>
void ReadCountedInto(std::FILE* file, int type, Char* buffer, int size) {
    if (!file)
        return;
    const int length = ReadShortValue(file, type);
    if (buffer && size > 0)
        buffer[0] = 0;
    if (length <= 0)
        return;
    if (buffer && length < size) {
        ReadCountedChars(file, type, buffer, length);
        return;
    }
    // Too long for the caller's buffer: read it whole (the 16-bit length bounds it), keep what fits.
    std::vector<Char> whole(static_cast<size_t>(length) + 1);
    const int n = ReadCountedChars(file, type, whole.data(), length);
    if (buffer && size > 0) {
        const int kept = n < size - 1 ? n : size - 1;
        std::memcpy(buffer, whole.data(), sizeof(Char) * static_cast<size_t>(kept));
        buffer[kept] = 0;
    }
}

// A fixed array of n characters as its text line: the line reads into n + 1, and the array keeps n, its
// end mark only where it fits (the writer writes a full array without one).
template <typename Char>
int ReadTextArray(std::FILE* file, Char* buffer, int n) {
    Char small[256];
    std::vector<Char> large;
    Char* line = small;
    if (n >= static_cast<int>(sizeof small / sizeof small[0])) {
        large.resize(static_cast<size_t>(n) + 1);
        line = large.data();
    }
    const int stored = ReadFieldInto(file, line, n);
    const int kept = stored < 0 ? 0 : stored;
    std::copy(line, line + kept, buffer);
    if (kept < n)
        buffer[kept] = 0;
    return stored;
}

} // namespace

std::FILE* OpenTextDrawingFile(const char16_t* path, int mode) {
    if (!path || (mode != kFileModeRead && mode != kFileModeWrite))
        return nullptr;
    // Binary mode on every platform: the text encoding writes its own CR LF line ends, and sized records
    // count the bytes on disk.
    const String name(path);
    BufferHolder utf8(&name);
    std::FILE* file = utf8.Get() ? std::fopen(utf8.Get(), mode == kFileModeRead ? "rb" : "wb+") : nullptr;
    if (file) {
        file_values::gTextDepth = 0;
        file_values::gPendingBlanks = 0;
    }
    return file;
}

void CloseTextDrawingFile(std::FILE* file) {
    file_values::gTextDepth = 0;
    file_values::gPendingBlanks = 0;
    if (file)
        std::fclose(file);
}

void WriteByteValue(std::FILE* file, int type, uint8_t value) {
    if (!PutInBuffer<1>(file, type, value))
        WriteValue(file, type, value, PrintByteValue, WriteBinaryByte);
}

void WriteShortValue(std::FILE* file, int type, int16_t value) {
    if (!PutInBuffer<2>(file, type, static_cast<uint16_t>(value)))
        WriteValue(file, type, value, PrintShortValue, WriteBinaryShort);
}

void WriteLongValue(std::FILE* file, int type, int32_t value) {
    if (!PutInBuffer<4>(file, type, static_cast<uint32_t>(value)))
        WriteValue(file, type, value, PrintLongValue, WriteBinaryLong);
}

void WriteFloatValue(std::FILE* file, int type, float value) {
    file_values::NoteWrittenReal(value);
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    if (!PutInBuffer<4>(file, type, bits))
        WriteValue(file, type, value, PrintFloatValue, WriteBinaryFloat);
}

void WriteDoubleValue(std::FILE* file, int type, double value) {
    file_values::NoteWrittenReal(value);
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    if (!PutInBuffer<8>(file, type, bits))
        WriteValue(file, type, value, PrintDoubleValue, WriteBinaryDouble);
}

void WriteReferenceValue(std::FILE* file, int type, uint32_t value) {
    if (!PutInBuffer<4>(file, type, value))
        WriteValue(file, type, value, PrintReferenceValue, WriteBinaryReference);
}

void WriteBoolValue(std::FILE* file, int type, bool value) {
    WriteByteValue(file, type, value ? 84 : 70);
}

uint8_t ReadByteValue(std::FILE* file, int type) {
    return ReadValue(file, type, ScanByteValue, ReadBinaryByte);
}

int16_t ReadShortValue(std::FILE* file, int type) {
    return ReadValue(file, type, ScanShortValue, ReadBinaryShort);
}

int32_t ReadLongValue(std::FILE* file, int type) {
    return ReadValue(file, type, ScanLongValue, ReadBinaryLong);
}

float ReadFloatValue(std::FILE* file, int type) {
    return ReadRealValue(file, type, ScanFloatValue, ReadBinaryFloat);
}

double ReadDoubleValue(std::FILE* file, int type) {
    return ReadRealValue(file, type, ScanDoubleValue, ReadBinaryDouble);
}

uint32_t ReadReferenceValue(std::FILE* file, int type) {
    return ReadValue(file, type, ScanReferenceValue, ReadBinaryReference);
}

bool ReadBoolValue(std::FILE* file, int type) {
    return ReadByteValue(file, type) == 84;
}

void WriteCharArray(std::FILE* file, int type, const char* chars, int n) {
    if (!chars || n <= 0)
        return;
    if (IsText(file, type))
        PrintTextLine(file, chars, n);
    else if (IsBinary(file, type))
        WriteBinaryChars(file, chars, n);
}

void WriteWideCharArray(std::FILE* file, int type, const char16_t* chars, int n) {
    if (!chars || n <= 0)
        return;
    if (IsText(file, type))
        PrintWideTextLine(file, chars, n);
    else if (IsBinary(file, type))
        WriteBinaryWideChars(file, chars, n);
}

int ReadCharArray(std::FILE* file, int type, char* buffer, int n) {
    if (!file || !buffer)
        return -1;
    if (n <= 0)
        return 0; // the writer writes nothing for an empty array
    if (IsText(file, type))
        return ReadTextArray(file, buffer, n);
    return IsBinary(file, type) ? ReadBinaryChars(file, buffer, n) : 0;
}

int ReadWideCharArray(std::FILE* file, int type, char16_t* buffer, int n) {
    if (!file || !buffer)
        return -1;
    if (n <= 0)
        return 0;
    if (IsText(file, type))
        return ReadTextArray(file, buffer, n);
    return IsBinary(file, type) ? ReadBinaryWideChars(file, buffer, n) : 0;
}

void WriteCountedText(std::FILE* file, int type, const char* text) {
    if (!IsText(file, type) && !IsBinary(file, type))
        return;
    const int n = CountedLength(text);
    WriteShortValue(file, type, static_cast<int16_t>(n));
    if (n == 0)
        return;
    if (IsText(file, type)) {
        PrintTextLine(file, text, n);
    } else {
        WriteBinaryChars(file, text, n);
        const char terminator = 0;
        WriteBinaryChars(file, &terminator, 1);
    }
}

void WriteCountedWideText(std::FILE* file, int type, const char16_t* text) {
    if (!IsText(file, type) && !IsBinary(file, type))
        return;
    const int n = CountedLength(text);
    WriteShortValue(file, type, static_cast<int16_t>(n));
    if (n == 0)
        return;
    if (IsText(file, type)) {
        PrintWideTextLine(file, text, n);
    } else {
        WriteBinaryWideChars(file, text, n);
        WriteBinaryShort(file, 0);
    }
}

void WriteCountedString(std::FILE* file, int type, const String& text) {
    WriteCountedWideText(file, type, text.Text());
}

void ReadCountedText(std::FILE* file, int type, char* buffer, int size) {
    ReadCountedInto(file, type, buffer, size);
}

void ReadCountedWideText(std::FILE* file, int type, char16_t* buffer, int size) {
    ReadCountedInto(file, type, buffer, size);
}

void ReadCountedString(std::FILE* file, int type, String& text) {
    if (!file)
        return;
    const int length = ReadShortValue(file, type);
    if (length <= 0) {
        text.FreeBuffer();
        return;
    }
    // The 16-bit length bounds the buffer; a file cut short leaves the text it holds.
    text.Reserve(length + 1);
    char16_t* buffer = text.GetBuffer();
    text.ReleaseBuffer(ReadCountedChars(file, type, buffer, length));
}

void WriteRawBytes(std::FILE* file, int type, const void* bytes, int n) {
    if (!file || !bytes || n < 0)
        return;
    switch (EncodingOfFileType(type)) {
    case ValueEncoding::Text:
        PrintHexBytes(file, bytes, n);
        break;
    case ValueEncoding::Binary:
    case ValueEncoding::Raw:
        WriteBinaryBytes(file, bytes, n);
        break;
    case ValueEncoding::None:
        break;
    }
}

void WriteFixedBytes(std::FILE* file, int n, const void* bytes) {
    WriteRawBytes(file, kFileRawBytes, bytes, n);
}

int ReadRawBytes(std::FILE* file, int type, void* buffer, int n) {
    if (!file || !buffer || n < 0)
        return 0;
    switch (EncodingOfFileType(type)) {
    case ValueEncoding::Text:
        return ReadHexBytes(file, buffer, n);
    case ValueEncoding::Binary:
    case ValueEncoding::Raw: {
        if (n == 0)
            return 0;
        const int got = ReadBinaryBytes(file, buffer, n);
        if (got < n)
            file_values::NoteReadFailure();
        return got == 0 ? -1 : got;
    }
    case ValueEncoding::None:
        break;
    }
    return 0;
}

bool ReadFixedBytes(std::FILE* file, int n, void* buffer) {
    return n == 0 || ReadRawBytes(file, kFileRawBytes, buffer, n) > 0;
}

void WriteValueGroupStart(std::FILE* file, int type, const char16_t* label) {
    if (IsText(file, type))
        PrintGroupOpen(file, label);
}

void WriteValueGroupEnd(std::FILE* file, int type) {
    if (IsText(file, type))
        PrintGroupClose(file);
}

void ReadValueGroupStart(std::FILE* file, int type) {
    if (!IsText(file, type))
        return;
    char line[2];
    // What is left of the current line, then the label line; labels are not checked.
    if (!file_values::SkipLinesInBuffer(file, 2) &&
        (ReadTextField(file, line, 0) < 0 || ReadTextLine(file, line, 0) == false))
        file_values::NoteReadFailure();
    // The writer indents the first value line of the group to the depth it opened at.
    file_values::gPendingBlanks = 2 * file_values::gTextDepth;
    ++file_values::gTextDepth;
}

void ReadValueGroupEnd(std::FILE* file, int type) {
    if (!IsText(file, type))
        return;
    if (file_values::SkipLinesInBuffer(file, 2)) {
        if (file_values::gTextDepth > 0)
            --file_values::gTextDepth;
        return;
    }
    char line[2];
    const bool restRead = ReadTextField(file, line, 0) >= 0;
    if (file_values::gTextDepth > 0)
        --file_values::gTextDepth;
    if (!restRead || !ReadTextLine(file, line, 0))
        file_values::NoteReadFailure();
    file_values::gPendingBlanks = 0;
}

long BeginSizedRecord(std::FILE* file, int type) {
    if (!IsText(file, type) && !IsBinary(file, type))
        return 0;
    const long position = TellDrawingFile(file);
    if (IsText(file, type))
        WriteStream(kTextSizePlaceholder, sizeof kTextSizePlaceholder - 1, file);
    else
        WriteBinaryLong(file, 0);
    return position;
}

void EndSizedRecord(std::FILE* file, int type, long position) {
    if (!IsText(file, type) && !IsBinary(file, type))
        return;
    const long end = TellDrawingFile(file);
    if (position < 0 || end < position)
        return; // no placeholder of ours there
    const int32_t length = static_cast<int32_t>(end - position);
    char text[sizeof kTextSizePlaceholder];
    uint8_t word[4];
    const char* bytes = text;
    size_t n = sizeof kTextSizePlaceholder - 1;
    if (IsText(file, type)) {
        // "%11ld" and the line end, as wide as the placeholder.
        char digits[11];
        const auto written =
            static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, length).ptr - digits);
        std::memset(text, ' ', n);
        std::memcpy(text + sizeof digits - written, digits, written);
        text[11] = '\r';
        text[12] = '\n';
    } else {
        const auto value = static_cast<uint32_t>(length);
        for (int i = 0; i < 4; ++i)
            word[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
        bytes = reinterpret_cast<const char*>(word);
        n = 4;
    }
    // A drawing written through memory takes the length where its placeholder lies now; another stream
    // goes back to it and returns to its end.
    if (PatchStagedBytes(file, position, bytes, n))
        return;
    if (std::fseek(file, position, SEEK_SET) != 0)
        return;
    WriteStream(bytes, n, file);
    std::fseek(file, 0, SEEK_END);
}

int32_t ReadRecordSize(std::FILE* file, int type) {
    if (IsBinary(file, type))
        return ReadBinaryLong(file);
    if (!IsText(file, type))
        return 0;
    char line[13];
    long long length = 0;
    const int n = ReadTextField(file, line, 12);
    const char* digits = line;
    while (*digits == ' ')
        ++digits;
    // The writer's own "%11ld" converts without the scan; anything else is left to it.
    const std::from_chars_result done = std::from_chars(digits, line + (n > 0 ? n : 0), length);
    const bool converted = n > 0 && done.ec == std::errc() && done.ptr == line + n;
    if (n < 0 || (!converted && std::sscanf(line, "%lld", &length) != 1) || length < INT32_MIN ||
        length > INT32_MAX) {
        file_values::NoteReadFailure();
        return 0;
    }
    return static_cast<int32_t>(length);
}

int SeekDrawingFile(std::FILE* file, long position) {
    if (!file || position < 0)
        return -1;
    return std::fseek(file, position, SEEK_SET) == 0 ? 0 : -1;
}

namespace {
KnownFileSize* gKnownSizes = nullptr;
} // namespace

KnownFileSize::KnownFileSize(std::FILE* file) : file_(nullptr), size_(-1), outer_(gKnownSizes) {
    size_ = FileSizeOf(file);
    file_ = file;
    gKnownSizes = this;
}

KnownFileSize::~KnownFileSize() {
    gKnownSizes = outer_;
}

long FileSizeOf(std::FILE* file) {
    if (!file)
        return -1;
    for (const KnownFileSize* known = gKnownSizes; known; known = known->outer_)
        if (known->file_ == file)
            return known->size_;
#if defined(__unix__) || defined(__APPLE__)
    struct stat status {};
    if (fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode))
        return static_cast<long>(status.st_size);
#endif
    // Seeking empties the stream's buffer: only for streams the system cannot measure.
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return end;
}

long FileBytesLeft(std::FILE* file) {
    const long size = FileSizeOf(file);
    const long here = TellDrawingFile(file);
    return size < 0 || here < 0 || size < here ? -1 : size - here;
}

namespace {

// A bit for each point among the 64 characters at `p`, the first in the lowest bit.
[[gnu::always_inline]] inline uint64_t PointsAmong64(const char* p) {
#if defined(__SSE2__)
    const __m128i points = _mm_set1_epi8('.');
    uint64_t found = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        found |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, points)))}
                 << (16 * i);
    }
    return found;
#else
    uint64_t found = 0;
    for (int i = 0; i < 64; ++i)
        found |= uint64_t{p[i] == '.'} << i;
    return found;
#endif
}

} // namespace

void RealsAhead::Convert(const char* block, size_t size) {
    Forget();
    block_ = block;
    const char* end = block + size;
    // The point stands nine characters into either field, behind a blank and eight characters that end
    // in the whole digits; the field ends 16 or 8 decimals behind it, where no digit follows.
    constexpr int kPoint = text_digits::kFieldPoint<double>;
    static_assert(text_digits::kFieldPoint<float> == kPoint);
    // Behind each type's decimals, from its point.
    constexpr int kDoubleEnd = text_digits::kFieldDecimals<double> + 1;
    constexpr int kFloatEnd = text_digits::kFieldDecimals<float> + 1;
    // Where a float's field ends a double's has its ninth decimal, so that character tells which of the
    // two a point may begin. A field converted holds no other point, so every point is tried.
    const auto convertAt = [&](const char* point) {
        if (end - point <= kFloatEnd)
            return;
        const char* field = point - kPoint;
        if (text_digits::IsDigit(point[kFloatEnd])) {
            double real = 0;
            if (end - point > kDoubleEnd && !text_digits::IsDigit(point[kDoubleEnd]) &&
                text_digits::FixedFieldReal<double, text_digits::kFieldWidth<double>>(field, real)) {
                points_[count_] = static_cast<uint32_t>(point - block) | kDoubleMark;
                values_[count_++] = real;
            }
        } else {
            float narrow = 0;
            if (text_digits::FixedFieldReal<float, text_digits::kFieldWidth<float>>(field, narrow)) {
                points_[count_] = static_cast<uint32_t>(point - block);
                values_[count_++] = narrow;
            }
        }
    };
    // The points are found 64 characters a step, and those among the last few one at a time.
    const char* from = block + kPoint;
    for (; end - from >= 64 && count_ < capacity_; from += 64) {
        for (uint64_t points = PointsAmong64(from); points != 0 && count_ < capacity_; points &= points - 1)
            convertAt(from + __builtin_ctzll(points));
    }
    for (; from < end && count_ < capacity_; ++from) {
        if (*from == '.')
            convertAt(from);
    }
}

// The file is read in large blocks into one block of bounded size, which is the stream's own buffer too: a
// token rarely straddles two of its fills, and what is read in sequence goes from the file straight to
// where the values are scanned, with no copy between.
constexpr size_t kReadBlock = size_t{1} << 20;

#if defined(__unix__)
namespace {

// A block of a file ahead of the one being scanned, read by a thread of its own meanwhile, so that the
// wait for the system's copy of it overlaps the scanning. It reads with positioned reads, which leave
// the file's own position and stream alone.
class NextBlock {
public:
    explicit NextBlock(int descriptor) : descriptor_(descriptor), worker_([this] { Work(); }) {}
    ~NextBlock() {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            quit_ = true;
        }
        changed_.notify_all();
        worker_.join();
    }
    NextBlock(const NextBlock&) = delete;
    NextBlock& operator=(const NextBlock&) = delete;

    // Whether the block at `at` is the one asked for and not yet taken.
    bool Holds(long long at) {
        const std::lock_guard<std::mutex> hold(lock_);
        return asked_ && start_ == at;
    }
    // Whether no block is asked for, or the one asked for was taken.
    bool Idle() {
        const std::lock_guard<std::mutex> hold(lock_);
        return !asked_;
    }

    // Asks for the block at `at`, once the one asked for before is read.
    void Ask(long long at) {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [this] { return !asked_ || done_; });
        start_ = at;
        used_ = 0;
        failed_ = false;
        done_ = false;
        asked_ = true;
        hold.unlock();
        changed_.notify_all();
    }

    // The block of the file from `at`, of up to n bytes, when it is the one asked for and it was read
    // whole: it changes places with `into` (a block of kReadBlock bytes), and the reals converted from it
    // with `reals`, and its count is given; 0 when it is not (the caller reads the bytes itself).
    size_t Take(long long at, std::unique_ptr<char[]>& into, RealsAhead& reals, size_t n) {
        std::unique_lock<std::mutex> hold(lock_);
        if (!asked_ || start_ != at)
            return 0;
        changed_.wait(hold, [this] { return done_; });
        asked_ = false;
        if (failed_ || used_ == 0 || used_ > n)
            return 0;
        into.swap(block_);
        std::swap(reals, reals_);
        return used_;
    }

private:
    void Work() {
        std::unique_lock<std::mutex> hold(lock_);
        for (;;) {
            changed_.wait(hold, [this] { return quit_ || (asked_ && !done_); });
            if (quit_)
                return;
            const long long at = start_;
            hold.unlock();
            size_t got = 0;
            bool failed = false;
            while (got < kReadBlock) {
                const ssize_t n = pread(descriptor_, block_.get() + got, kReadBlock - got,
                                        static_cast<off_t>(at + static_cast<long long>(got)));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0) {
                    failed = n < 0;
                    break;
                }
                got += static_cast<size_t>(n);
            }
            // The block's reals are converted here too, while the one before it is still scanned.
            if (got > 0 && !failed)
                reals_.Convert(block_.get(), got);
            else
                reals_.Forget();
            hold.lock();
            used_ = got;
            failed_ = failed;
            done_ = true;
            changed_.notify_all();
        }
    }

    int descriptor_;
    std::unique_ptr<char[]> block_{new char[kReadBlock]};
    RealsAhead reals_{kReadBlock};
    std::mutex lock_;
    std::condition_variable changed_;
    long long start_ = 0;
    size_t used_ = 0;
    bool asked_ = false;
    bool done_ = false;
    bool failed_ = false;
    bool quit_ = false;
    std::thread worker_; // last: it starts once the rest is set
};

// The two blocks that follow the one being scanned, each read by a thread of its own: one thread alone,
// reading and converting, can take as long as the scanning of a block, and would often keep it waiting.
class BlocksAhead {
public:
    explicit BlocksAhead(int descriptor) {
        for (auto& next : next_)
            next = std::make_unique<NextBlock>(descriptor);
    }

    // Asks for the block at `at` and the one behind it, those of the file's `size` bytes that are not
    // asked for already.
    void Ask(long long at, long long size) {
        for (long long start = at; start < at + 2 * static_cast<long long>(kReadBlock) && start < size;
             start += static_cast<long long>(kReadBlock)) {
            if (next_[0]->Holds(start) || next_[1]->Holds(start))
                continue;
            // A thread whose block was taken, else the one whose block is not among these two.
            const long long other = start == at ? at + static_cast<long long>(kReadBlock) : at;
            NextBlock* free = next_[0]->Idle() ? next_[0].get() : next_[1]->Idle() ? next_[1].get() : nullptr;
            if (!free)
                free = next_[0]->Holds(other) ? next_[1].get() : next_[0].get();
            free->Ask(start);
        }
    }

    // As NextBlock::Take, from the thread that holds the block at `at` (no two hold the same block).
    size_t Take(long long at, std::unique_ptr<char[]>& into, RealsAhead& reals, size_t n) {
        for (auto& next : next_) {
            if (const size_t taken = next->Take(at, into, reals, n))
                return taken;
        }
        return 0;
    }

private:
    std::unique_ptr<NextBlock> next_[2];
};

} // namespace
#endif

struct ReadAheadStream::Held {
    std::FILE* file = nullptr;
    long long size = 0; // known once, when the reading starts
    std::unique_ptr<char[]> block{new char[kReadBlock]};
    long long blockStart = 0; // the file position of the block's first byte
    size_t blockUsed = 0;
    size_t position = 0; // where the stream stands
    long long filePosition = -1;
    std::FILE* stream = nullptr;
    Held* outer = nullptr;
#if defined(__unix__)
    // Only for a file of more blocks than one: the next two blocks are read while this one is scanned.
    std::unique_ptr<BlocksAhead> nextBlock;
    // The reals of the block the stream's buffer holds, when it came from the next block's thread.
    std::unique_ptr<RealsAhead> reals;
#endif
};

namespace {

// The read-ahead streams alive, newest first.
ReadAheadStream::Held* gReadAhead = nullptr;

#if defined(__GLIBC__)
// Set in a stream's flags while ungetc holds back characters apart from its buffer.
constexpr int kGlibcInBackup = 0x100;

// Where a read-ahead stream stands, from what its source has given and what its buffer still holds;
// -1 for another stream, or while characters are held back.
long ReadAheadPosition(std::FILE* stream) {
    for (const ReadAheadStream::Held* held = gReadAhead; held; held = held->outer) {
        if (held->stream != stream)
            continue;
        if ((stream->_flags & kGlibcInBackup) != 0 || stream->_IO_read_ptr > stream->_IO_read_end)
            return -1;
        return static_cast<long>(held->position) -
               static_cast<long>(stream->_IO_read_end - stream->_IO_read_ptr);
    }
    return -1;
}

RealsAhead* ReadAheadReals(std::FILE* stream) {
    for (ReadAheadStream::Held* held = gReadAhead; held; held = held->outer) {
        if (held->stream == stream)
            return held->reals && held->reals->Block() == stream->_IO_buf_base ? held->reals.get() : nullptr;
    }
    return nullptr;
}

// Up to n bytes of the file from `at` into `into`, straight from the file; what was read.
size_t ReadFileAt(ReadAheadStream::Held* held, long long at, char* into, size_t n, bool* failed) {
    if (held->filePosition != at && std::fseek(held->file, static_cast<long>(at), SEEK_SET) != 0) {
        *failed = true;
        return 0;
    }
    const size_t got = std::fread(into, 1, n, held->file);
    held->filePosition = at + static_cast<long long>(got);
    if (got < n)
        std::clearerr(held->file);
    return got;
}

// Whether the stream stands as it does while it refills its buffer: everything in it read, nothing written.
bool RefillingBuffer(const std::FILE* stream) {
    char* base = stream->_IO_buf_base;
    return (stream->_flags & kGlibcInBackup) == 0 && stream->_IO_read_base == base &&
           stream->_IO_read_ptr == base && stream->_IO_read_end == base && stream->_IO_write_base == base &&
           stream->_IO_write_ptr == base && stream->_IO_write_end == base;
}

// The stream's buffer, in the middle of its refill, moved to `block`, which the refill fills.
void MoveBufferTo(std::FILE* stream, char* block) {
    stream->_IO_buf_base = block;
    stream->_IO_buf_end = block + kReadBlock;
    stream->_IO_read_base = stream->_IO_read_ptr = stream->_IO_read_end = block;
    stream->_IO_write_base = stream->_IO_write_ptr = stream->_IO_write_end = block;
}

ssize_t HeldRead(void* cookie, char* into, size_t n) {
    auto* held = static_cast<ReadAheadStream::Held*>(cookie);
    const auto at = static_cast<long long>(held->position);
    if (at >= held->size || n == 0)
        return 0;
    const bool inBlock =
        at >= held->blockStart && at < held->blockStart + static_cast<long long>(held->blockUsed);
    const auto offset = static_cast<size_t>(inBlock ? at - held->blockStart : 0);
    bool failed = false;
    size_t given = 0;
    if (into == held->block.get()) {
        // The stream refills its buffer, the block: after a seek back into what the block holds, those
        // bytes move to its start and only the rest comes from the file.
        size_t kept = 0;
        if (inBlock) {
            kept = std::min(n, held->blockUsed - offset);
            std::memmove(into, into + offset, kept);
        }
        const long long next = at + static_cast<long long>(kept);
        // The block read ahead becomes the stream's buffer in place of being copied there, when the stream
        // is refilling it as it does when it reads on.
        const bool movable = kept == 0 && held->nextBlock && held->stream && n == kReadBlock &&
                             held->stream->_IO_buf_base == into && RefillingBuffer(held->stream);
        const size_t ahead = movable ? held->nextBlock->Take(at, held->block, *held->reals, n) : 0;
        if (ahead > 0) {
            MoveBufferTo(held->stream, held->block.get());
            given = ahead;
        } else {
            if (held->reals)
                held->reals->Forget();
            given = kept + (kept < n ? ReadFileAt(held, next, into + kept, n - kept, &failed) : 0);
        }
        held->blockStart = at;
        held->blockUsed = given;
        // Reading on in sequence is what the stream does most: the two blocks after this one are read now.
        if (held->nextBlock && given > 0 && at + static_cast<long long>(given) < held->size)
            held->nextBlock->Ask(at + static_cast<long long>(given), held->size);
    } else if (inBlock) {
        // A large read past the stream's buffer, from bytes the block still holds.
        given = std::min(n, held->blockUsed - offset);
        std::memcpy(into, held->block.get() + offset, given);
    } else {
        given = ReadFileAt(held, at, into, n, &failed);
    }
    if (failed && given == 0)
        return -1;
    held->position += given;
    return static_cast<ssize_t>(given);
}

int HeldSeek(void* cookie, off64_t* offset, int whence) {
    auto* held = static_cast<ReadAheadStream::Held*>(cookie);
    long long to = *offset;
    if (!file_values::SeekInMemory(held->position, static_cast<size_t>(held->size), to, whence))
        return -1;
    *offset = static_cast<off64_t>(to);
    return 0;
}
#endif

} // namespace

RealsAhead* RealsAheadOf(std::FILE* file) {
#if defined(__GLIBC__) && defined(__unix__)
    return file ? ReadAheadReals(file) : nullptr;
#else
    (void)file;
    return nullptr;
#endif
}

long TellDrawingFile(std::FILE* file) {
    if (!file)
        return -1;
    const long staged = StagedPosition(file);
    if (staged >= 0)
        return staged;
#if defined(__GLIBC__)
    const long ahead = ReadAheadPosition(file);
    if (ahead >= 0)
        return ahead;
#endif
    return std::ftell(file);
}

ReadAheadStream::ReadAheadStream(std::FILE* file) : file_(file) {
#if defined(__GLIBC__)
    const long size = FileSizeOf(file);
    const long here = file ? std::ftell(file) : -1;
    if (size < 0 || here < 0 || here > size)
        return;
    auto held = std::make_unique<Held>();
    held->file = file;
    held->size = size;
    held->position = static_cast<size_t>(here);
    held->filePosition = here;
#if defined(__unix__)
    // Without a thread to be had, every block is read when the stream needs it.
    if (size - here > static_cast<long>(kReadBlock) && fileno(file) >= 0) {
        try {
            held->reals = std::make_unique<RealsAhead>(kReadBlock);
            held->nextBlock = std::make_unique<BlocksAhead>(fileno(file));
        } catch (const std::system_error&) {
            held->nextBlock.reset();
            held->reals.reset();
        }
    }
#endif
    cookie_io_functions_t io{};
    io.read = HeldRead;
    io.seek = HeldSeek;
    memory_ = fopencookie(held.get(), "r", io);
    if (!memory_)
        return;
    setvbuf(memory_, held->block.get(), _IOFBF, kReadBlock);
    held->stream = memory_;
    held->outer = gReadAhead;
    gReadAhead = held.get();
    held_ = held.release();
#endif
}

ReadAheadStream::~ReadAheadStream() {
    if (!memory_)
        return;
    // The file stands where the reading stopped, with the end-of-file mark if the reading met it.
    const long at = std::ftell(memory_);
    const bool ended = std::feof(memory_) != 0;
    std::fclose(memory_);
    for (Held** link = &gReadAhead; *link; link = &(*link)->outer) {
        if (*link == held_) {
            *link = held_->outer;
            break;
        }
    }
    delete held_;
    std::fseek(file_, at < 0 ? 0 : at, SEEK_SET);
    if (ended) {
        char c;
        if (std::fread(&c, 1, 1, file_) == 1)
            std::fseek(file_, at, SEEK_SET);
    }
}
