// The binary encoding: integers and IEEE bit patterns most significant byte first, and character arrays
// one or two bytes a character.
#include "Files/FileTypes.h"
#include "Files/FileValueState.h"
#include "Files/FileValues.h"
#include "Files/RecordValues.h"

#include <cstdio>
#include <cstring>

namespace file_values {

// Assembles and splits values with shifts, so the byte layout doesn't depend on the host's byte
// order. Fixed-size reads go through ReadBigEndian, which fills missing bytes with zero and notes
// the failure, so the returned value alone doesn't show a cut file; the array reads also return a
// count. The width held here affects only ReadBinaryChars, while WriteBinaryChars goes by the save
// version. The functions near the end give direct access to the stream's buffer, and callers need
// the ordinary calls when they get null pointers.
int16_t gBinaryCharWidth = 0;

} // namespace file_values

using file_values::NoteReadFailure;

namespace {

using file_values::ReadStream;
using file_values::WriteStream;

// Reads n bytes; missing bytes are 0 and count as a failed read.
void ReadBigEndian(std::FILE* file, uint8_t* bytes, int n) {
    // A null file gives zeros without noting a failure, unlike a short read.
    if (!file) {
        std::memset(bytes, 0, static_cast<size_t>(n));
        return;
    }
    const int got = ReadBinaryBytes(file, bytes, n);
    // Bytes that did arrive keep their place: if only 12 34 (hex) of a four-byte word is left,
    // ReadWord returns 0x12340000.
    if (got < n) {
        std::memset(bytes + got, 0, static_cast<size_t>(n - got));
        NoteReadFailure();
    }
}

uint32_t ReadWord(std::FILE* file) {
    uint8_t b[4];
    ReadBigEndian(file, b, 4);
    // Each byte is widened to unsigned before shifting; as a plain int, a first byte of 0x80 or
    // more would be shifted into the sign bit.
    return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

void WriteWord(std::FILE* file, uint32_t value) {
    const uint8_t b[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                          static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    WriteBinaryBytes(file, b, 4);
}

} // namespace

void SetBinaryCharWidth(int16_t width) {
    file_values::gBinaryCharWidth = width;
}

int ReadBinaryBytes(std::FILE* file, void* buffer, int n) {
    if (!file || !buffer || n <= 0)
        return 0;
    return static_cast<int>(ReadStream(buffer, static_cast<size_t>(n), file));
}

uint8_t ReadBinaryByte(std::FILE* file) {
    uint8_t b = 0;
    ReadBigEndian(file, &b, 1);
    return b;
}

int16_t ReadBinaryShort(std::FILE* file) {
    uint8_t b[2];
    ReadBigEndian(file, b, 2);
    // The cast restores the sign: FF FE gives 65534, which becomes -2.
    return static_cast<int16_t>((b[0] << 8) | b[1]);
}

int32_t ReadBinaryLong(std::FILE* file) {
    return static_cast<int32_t>(ReadWord(file));
}

float ReadBinaryFloat(std::FILE* file) {
    const uint32_t bits = ReadWord(file);
    float value;
    // Copies the bit pattern; a cast would convert the integer's numeric value instead.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double ReadBinaryDouble(std::FILE* file) {
    // The high word needs its own statement: C++ doesn't fix the order in which the operands of |
    // are evaluated, so two reads in one expression could swap the halves.
    const uint64_t high = ReadWord(file);
    const uint64_t bits = (high << 32) | ReadWord(file);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

int ReadBinaryChars(std::FILE* file, char* buffer, int n) {
    if (!file || !buffer)
        return -1;
    const bool wide = file_values::gBinaryCharWidth >= 3;
    int i = 0;
    for (; i < n; ++i) {
        uint8_t b[2];
        const int width = wide ? 2 : 1;
        // A two-byte character cut after its first byte is dropped, not stored in part.
        if (ReadBinaryBytes(file, b, width) < width)
            break;
        // Two-byte characters of drawings carry the 8-bit character in their second byte.
        buffer[i] = static_cast<char>(b[width - 1]);
    }
    // If 4 of 10 characters arrive, the failure is noted and 4 is returned; -1 means none arrived.
    // A request for 0 returns 0 with no failure. No terminator is added.
    if (i < n) {
        NoteReadFailure();
        if (i == 0)
            return -1;
    }
    return i;
}

// Takes two bytes a character whatever the width setting.
int ReadBinaryWideChars(std::FILE* file, char16_t* buffer, int n) {
    if (!file || !buffer)
        return -1;
    int i = 0;
    for (; i < n; ++i) {
        uint8_t b[2];
        if (ReadBinaryBytes(file, b, 2) < 2)
            break;
        buffer[i] = static_cast<char16_t>((b[0] << 8) | b[1]);
    }
    if (i < n) {
        NoteReadFailure();
        if (i == 0)
            return -1;
    }
    return i;
}

void WriteBinaryBytes(std::FILE* file, const void* bytes, int n) {
    if (!file || !bytes || n <= 0)
        return;
    WriteStream(bytes, static_cast<size_t>(n), file);
}

void WriteBinaryByte(std::FILE* file, uint8_t value) {
    WriteBinaryBytes(file, &value, 1);
}

void WriteBinaryShort(std::FILE* file, int16_t value) {
    const uint16_t v = static_cast<uint16_t>(value);
    const uint8_t b[2] = {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    WriteBinaryBytes(file, b, 2);
}

void WriteBinaryLong(std::FILE* file, int32_t value) {
    WriteWord(file, static_cast<uint32_t>(value));
}

void WriteBinaryFloat(std::FILE* file, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteWord(file, bits);
}

void WriteBinaryDouble(std::FILE* file, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // High word first, as ReadBinaryDouble expects: 1.0 is written as 3F F0 and six zero bytes.
    WriteWord(file, static_cast<uint32_t>(bits >> 32));
    WriteWord(file, static_cast<uint32_t>(bits));
}

void WriteBinaryChars(std::FILE* file, const char* chars, int n) {
    if (!file || !chars)
        return;
    // From version 9 on, "A" is written as 00 41, which ReadBinaryChars reads back only with a
    // width setting of 3 or more.
    const bool wide = GetSaveFileVersion() >= 9;
    for (int i = 0; i < n; ++i) {
        const uint8_t c = static_cast<uint8_t>(chars[i]);
        if (wide)
            WriteBinaryByte(file, 0);
        WriteBinaryByte(file, c);
    }
}

void WriteBinaryWideChars(std::FILE* file, const char16_t* chars, int n) {
    if (!file || !chars)
        return;
    for (int i = 0; i < n; ++i)
        WriteBinaryShort(file, static_cast<int16_t>(chars[i]));
}

// Shows the bytes already buffered without consuming them. The pointers go stale once the stream
// is read by other means.
void BinaryBytesAhead(std::FILE* file, const uint8_t** start, const uint8_t** end) {
#if defined(__GLIBC__)
    if (file && file->_IO_read_ptr && file->_IO_read_ptr < file->_IO_read_end) {
        *start = reinterpret_cast<const uint8_t*>(file->_IO_read_ptr);
        *end = reinterpret_cast<const uint8_t*>(file->_IO_read_end);
        return;
    }
#else
    (void)file;
#endif
    *start = *end = nullptr;
}

// Consumes everything before `next`, which must lie within the range BinaryBytesAhead just gave,
// its end included.
void TakeBinaryBytesAhead(std::FILE* file, const uint8_t* next) {
#if defined(__GLIBC__)
    file->_IO_read_ptr = reinterpret_cast<char*>(const_cast<uint8_t*>(next));
#else
    (void)file;
    (void)next;
#endif
}

void BinaryRoomAhead(std::FILE* file, uint8_t** start, uint8_t** end) {
#if defined(__GLIBC__)
    if (char* room = file ? file_values::RoomInBuffer(file, 1) : nullptr) {
        *start = reinterpret_cast<uint8_t*>(room);
        *end = reinterpret_cast<uint8_t*>(file->_IO_write_end);
        return;
    }
#else
    (void)file;
#endif
    *start = *end = nullptr;
}

void TakeBinaryRoomAhead(std::FILE* file, uint8_t* next) {
    file_values::PutUpTo(file, reinterpret_cast<char*>(next));
}

void RefuseBinaryReal() {
    file_values::NoteRefusedValue();
}
