// State shared by the text and binary halves of the file value layer (not for use outside it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace file_values {

// Nesting depth of text value groups: one counter for the whole program, since only one text file is
// written or read through groups at a time.
extern uint16_t gTextDepth;
// Blanks the writer put between the last value read and a line value that may follow it on the same
// line (the separator behind a value, or the indentation behind a group's label line).
extern int gPendingBlanks;
extern int16_t gBinaryCharWidth;

void NoteReadFailure();

// What is left of the current line and the `lines` - 1 lines behind it skipped straight in the stream's
// buffer, as reading them one by one skips them, when they lie there whole with the character behind
// their last line end; false, with nothing taken, when they do not (or the stream met its end), which
// leaves them to the line reading. The group brackets are two such lines each.
bool SkipLinesInBuffer(std::FILE* file, int lines);

// Moves a position in bytes held in memory as fseek moves one in a file (whence SEEK_SET, SEEK_CUR or
// SEEK_END, where the end is `size`); false for a position before the start. `offset` becomes the new
// position.
bool SeekInMemory(size_t& position, size_t size, long long& offset, int whence);
// A value that was read but cannot be taken: a read failure and a refusal.
void NoteRefusedValue();

// A drawing file's stream has one reader or writer at a time, so characters and values of a few bytes are
// moved without taking the stream's lock, straight from and into its buffer: the call per value is what
// reading and writing records of many small values costs most.
#if defined(__GLIBC__)
inline int GetChar(std::FILE* file) {
    return getc_unlocked(file);
}
inline void PutChar(int c, std::FILE* file) {
    putc_unlocked(c, file);
}
inline bool AtEnd(std::FILE* file) {
    return feof_unlocked(file) != 0;
}
inline size_t ReadStream(void* into, size_t n, std::FILE* file) {
    auto* bytes = static_cast<unsigned char*>(into);
    // A value that lies whole in the stream's buffer is taken from there.
    if (file->_IO_read_ptr <= file->_IO_read_end &&
        static_cast<size_t>(file->_IO_read_end - file->_IO_read_ptr) >= n) {
        std::memcpy(bytes, file->_IO_read_ptr, n);
        file->_IO_read_ptr += n;
        return n;
    }
    if (n > 8)
        return fread_unlocked(bytes, 1, n, file);
    size_t got = 0;
    for (int c; got < n && (c = getc_unlocked(file)) != EOF; ++got)
        bytes[got] = static_cast<unsigned char>(c);
    return got;
}
// Whether the stream's buffer has room for n more bytes, which can then be put in place at its write
// position, as putc puts one. A stream that has no buffer yet has none.
inline bool HasRoomInBuffer(std::FILE* file, size_t n) {
    return file->_IO_write_ptr <= file->_IO_write_end &&
           static_cast<size_t>(file->_IO_write_end - file->_IO_write_ptr) >= n;
}
// Room for n bytes in the stream's buffer, where a value is then put in place: assembled elsewhere and
// copied, its bytes would be read back while they are still being stored, which stalls. Null when the
// buffer has no such room (or is not to be had); the value is then assembled and written whole.
inline char* RoomInBuffer(std::FILE* file, size_t n) {
    return file->_IO_write_ptr && HasRoomInBuffer(file, n) ? file->_IO_write_ptr : nullptr;
}
// Hands the bytes put in place, in the room RoomInBuffer gave, up to `end` to the stream.
inline void PutUpTo(std::FILE* file, char* end) {
    file->_IO_write_ptr = end;
}
inline void WriteStream(const void* from, size_t n, std::FILE* file) {
    const auto* bytes = static_cast<const unsigned char*>(from);
    // Bytes that fit in the room left in the stream's buffer go there.
    if (HasRoomInBuffer(file, n)) {
        std::memcpy(file->_IO_write_ptr, bytes, n);
        PutUpTo(file, file->_IO_write_ptr + n);
        return;
    }
    if (n > 8) {
        fwrite_unlocked(bytes, 1, n, file);
        return;
    }
    for (size_t i = 0; i < n; ++i)
        putc_unlocked(bytes[i], file);
}
#else
inline int GetChar(std::FILE* file) {
    return std::getc(file);
}
inline void PutChar(int c, std::FILE* file) {
    std::putc(c, file);
}
inline bool AtEnd(std::FILE* file) {
    return std::feof(file) != 0;
}
inline size_t ReadStream(void* into, size_t n, std::FILE* file) {
    return std::fread(into, 1, n, file);
}
inline bool HasRoomInBuffer(std::FILE*, size_t) {
    return false;
}
inline char* RoomInBuffer(std::FILE*, size_t) {
    return nullptr;
}
inline void PutUpTo(std::FILE*, char*) {}
inline void WriteStream(const void* from, size_t n, std::FILE* file) {
    std::fwrite(from, 1, n, file);
}
#endif

} // namespace file_values
