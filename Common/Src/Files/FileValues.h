// The typed values of the native drawing file and of the program's own data files, in a readable text
// encoding and a compact big-endian binary encoding chosen by the file type. Every record of the drawing
// is built from these operations.
#pragma once

#include "Foundation/ModelRange.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

class String;

// File types that choose an encoding (the full table belongs to the file-type layer).
constexpr int kFileTextDrawing = 1;
constexpr int kFileBinaryDrawing = 2;
constexpr int kFileRawBytes = 4;
constexpr int kFileTextData = 10;
constexpr int kFileBinaryData = 11;

// Open modes.
constexpr int kFileModeRead = 20;
constexpr int kFileModeWrite = 21;

enum class ValueEncoding { None, Text, Binary, Raw };
// Text for types 1 and 10, binary for 2 and 11, raw for 4; anything else reads and writes nothing.
// Asked for every value: defined here, so that it costs no call.
constexpr ValueEncoding EncodingOfFileType(int type) {
    switch (type) {
    case kFileTextDrawing:
    case kFileTextData:
        return ValueEncoding::Text;
    case kFileBinaryDrawing:
    case kFileBinaryData:
        return ValueEncoding::Binary;
    case kFileRawBytes:
        return ValueEncoding::Raw;
    default:
        return ValueEncoding::None;
    }
}

// Opens a text drawing file for reading (mode 20) or writing (21) and resets the text nesting depth;
// null when the file cannot be opened. Lines end in CR LF on disk on every platform, and byte positions
// count the bytes on disk.
std::FILE* OpenTextDrawingFile(const char16_t* path, int mode);
void CloseTextDrawingFile(std::FILE* file);

// The character width of binary character arrays when reading: 3 or more means two bytes a character.
// The drawing reader sets it to the file's master version.
void SetBinaryCharWidth(int16_t width);

// How many typed reads have failed (end of file, stream error, a text that does not scan) since the
// program started. A reader compares the count before and after a record to learn that the record was
// damaged or cut short: the reads themselves only give 0, as the format asks.
namespace file_values {
// The counts themselves, moved only by the value reads; records ask for them around every few values.
extern uint32_t gReadFailures;
extern uint32_t gRefusedValues;
} // namespace file_values
inline uint32_t ValueReadFailureCount() {
    return file_values::gReadFailures;
}
// How many values read were refused for what they hold: a real that is not finite (an infinity or NaN
// bit pattern, or a text beyond the range of its type). Each refusal is a read failure too, and the
// value reads as 0; a reader of a whole file refuses the file when this count moved while it read, so
// that no caller needs its own check.
inline uint32_t ValueRefusedCount() {
    return file_values::gRefusedValues;
}

// While one lives (a drawing being read), reals beyond the largest model (see InModelRange) are refused
// as those that are not finite; the other readers take every finite real, as the C library reads it.
namespace file_values {
extern double gLargestRealRead;
} // namespace file_values
class ModelRangeReads {
public:
    ModelRangeReads() : saved_(file_values::gLargestRealRead) {
        file_values::gLargestRealRead = kLargestModelSize;
    }
    ~ModelRangeReads() { file_values::gLargestRealRead = saved_; }
    ModelRangeReads(const ModelRangeReads&) = delete;
    ModelRangeReads& operator=(const ModelRangeReads&) = delete;

private:
    double saved_;
};
// Whether a real read is kept: finite, and within the model's range while a drawing is read.
inline bool RealReadable(double value) {
    return std::isfinite(value) && std::fabs(value) <= file_values::gLargestRealRead;
}

// How many reals written since the program started the drawing reader would refuse. The drawing writer
// compares it around every record, so that it never leaves a file that it cannot open again.
namespace file_values {
extern uint32_t gUnreadableWrites;
inline void NoteWrittenReal(double value) {
    if (!InModelRange(value))
        ++gUnreadableWrites;
}
} // namespace file_values
inline uint32_t UnreadableWriteCount() {
    return file_values::gUnreadableWrites;
}

// --- Typed values. A null stream does nothing and reads give 0. ---

void WriteByteValue(std::FILE* file, int type, uint8_t value);
void WriteShortValue(std::FILE* file, int type, int16_t value);
void WriteLongValue(std::FILE* file, int type, int32_t value);
void WriteFloatValue(std::FILE* file, int type, float value);
void WriteDoubleValue(std::FILE* file, int type, double value);
void WriteReferenceValue(std::FILE* file, int type, uint32_t value);
// The byte 84 ('T') for true, 70 ('F') for false.
void WriteBoolValue(std::FILE* file, int type, bool value);

// Reals that are not finite are refused (see ValueRefusedCount) and read as 0.
uint8_t ReadByteValue(std::FILE* file, int type);
int16_t ReadShortValue(std::FILE* file, int type);
int32_t ReadLongValue(std::FILE* file, int type);
float ReadFloatValue(std::FILE* file, int type);
double ReadDoubleValue(std::FILE* file, int type);
uint32_t ReadReferenceValue(std::FILE* file, int type);
// True exactly when the byte read is 84.
bool ReadBoolValue(std::FILE* file, int type);

// n 8-bit characters. Text: the characters up to their terminator (at most n) and a line end; nothing
// for n = 0. Binary: two bytes a character (0, then the byte) from save file version 9, else one byte.
void WriteCharArray(std::FILE* file, int type, const char* chars, int n);
// n UTF-16 characters. Text: one byte a character (characters above 255 become '?') and a line end.
// Binary: two bytes a character, high byte first.
void WriteWideCharArray(std::FILE* file, int type, const char16_t* chars, int n);
// Text: one line of at most n characters into the buffer, which holds n + 1; the length, or -1.
// Binary: n characters, not terminated; the number read, or -1 when nothing could be read.
int ReadCharArray(std::FILE* file, int type, char* buffer, int n);
int ReadWideCharArray(std::FILE* file, int type, char16_t* buffer, int n);

// A 16-bit length L, then (only when L is not 0) the L characters and the terminator (binary) or the
// characters and a line end (text). Texts longer than 32,767 characters are cut to that length.
void WriteCountedText(std::FILE* file, int type, const char* text);
void WriteCountedWideText(std::FILE* file, int type, const char16_t* text);
void WriteCountedString(std::FILE* file, int type, const String& text);
// Reads a counted text into a buffer of `size` characters, keeping at most size - 1 and always
// terminating it; the text is consumed whole even when the buffer is too small.
void ReadCountedText(std::FILE* file, int type, char* buffer, int size);
void ReadCountedWideText(std::FILE* file, int type, char16_t* buffer, int size);
void ReadCountedString(std::FILE* file, int type, String& text);

// n raw bytes: as they are in binary and raw files; two upper-case hexadecimal digits a byte, 40 bytes to
// a line, in text files (the last line holds the rest, so a multiple of 40 ends with an empty line).
void WriteRawBytes(std::FILE* file, int type, const void* bytes, int n);
void WriteFixedBytes(std::FILE* file, int n, const void* bytes);
// The number of bytes read; binary: -1 when nothing could be read.
int ReadRawBytes(std::FILE* file, int type, void* buffer, int n);
// True when n is 0 or something was read.
bool ReadFixedBytes(std::FILE* file, int n, void* buffer);

// Labelled groups of values: in text files a "# label" line and one line of blank-separated values
// indented by depth; nothing in binary files. Labels are never checked on reading.
void WriteValueGroupStart(std::FILE* file, int type, const char16_t* label);
void WriteValueGroupEnd(std::FILE* file, int type);
void ReadValueGroupStart(std::FILE* file, int type);
void ReadValueGroupEnd(std::FILE* file, int type);

// Sized records: BeginSizedRecord writes a placeholder and returns its byte position P; EndSizedRecord
// writes the length from P to the current position (the placeholder included) into it and returns to the
// end of the file. ReadRecordSize reads the stored length, which a damaged file can set to anything:
// check it against the file before seeking by it.
long BeginSizedRecord(std::FILE* file, int type);
void EndSizedRecord(std::FILE* file, int type, long position);
int32_t ReadRecordSize(std::FILE* file, int type);
// The byte position of a stream, as ftell tells it; a drawing written through memory or read through a
// ReadAheadStream answers without a call into the stream. -1 without a stream.
long TellDrawingFile(std::FILE* file);
// Seeks to an absolute byte position; 0, or -1 without a stream or when the seek fails.
int SeekDrawingFile(std::FILE* file, long position);

// The size of a file being read, in bytes; -1 when it cannot be told. Asked of a file that a
// KnownFileSize names, it costs nothing; else the system is asked without disturbing the stream's
// buffer, and only a stream that is no file of the system's is measured by seeking.
long FileSizeOf(std::FILE* file);
// The bytes from the current position to the end of a file being read; -1 when it cannot be told.
long FileBytesLeft(std::FILE* file);

// While it lives, a file being read is read in large blocks through a stream of its own, at the same
// positions and with its size known once: the readers of records ask where they stand and step back
// often, which on the file itself costs a system call each time. The memory it holds is bounded, whatever
// the file's size. When it ends, the file stands where the reading stopped. Where such streams are not to
// be had, or the file's size cannot be told, the file itself is read.
class ReadAheadStream {
public:
    explicit ReadAheadStream(std::FILE* file);
    ~ReadAheadStream();
    ReadAheadStream(const ReadAheadStream&) = delete;
    ReadAheadStream& operator=(const ReadAheadStream&) = delete;
    std::FILE* Stream() const { return memory_ ? memory_ : file_; }
    struct Held;

private:
    std::FILE* file_;
    std::FILE* memory_ = nullptr;
    Held* held_ = nullptr;
};

// While it lives, the size of a file being read is known once: readers that check each count against
// what is left of the file ask it for every record.
class KnownFileSize {
public:
    explicit KnownFileSize(std::FILE* file);
    ~KnownFileSize();
    KnownFileSize(const KnownFileSize&) = delete;
    KnownFileSize& operator=(const KnownFileSize&) = delete;

private:
    std::FILE* file_;
    long size_;
    KnownFileSize* outer_;
    friend long FileSizeOf(std::FILE* file);
};

// --- Text primitives ---

// Reads one line of at most n characters into the buffer (n + 1 long), dropping the rest of a longer
// line; CR, LF, CR LF and LF CR each end a line. False at the end of the file or without a stream.
bool ReadTextLine(std::FILE* file, char* buffer, int n);
bool ReadWideTextLine(std::FILE* file, char16_t* buffer, int n);
// Reads a line value: the separator that the writer put in front of it inside a group is skipped, then
// one line is read. The length read, or -1.
int ReadTextField(std::FILE* file, char* buffer, int n);
int ReadWideTextField(std::FILE* file, char16_t* buffer, int n);
// Reads hexadecimal lines until n bytes are stored; the number stored.
int ReadHexBytes(std::FILE* file, void* buffer, int n);
void PrintTextLine(std::FILE* file, const char* text, int n);
void PrintWideTextLine(std::FILE* file, const char16_t* text, int n);
void PrintHexBytes(std::FILE* file, const void* bytes, int n);
void PrintGroupOpen(std::FILE* file, const char16_t* label);
// The same for a label of `labelLength` characters, its length known already.
void PrintGroupOpen(std::FILE* file, const char16_t* label, size_t labelLength);
void PrintGroupClose(std::FILE* file);

void PrintByteValue(std::FILE* file, uint8_t value);
void PrintShortValue(std::FILE* file, int16_t value);
void PrintLongValue(std::FILE* file, int32_t value);
void PrintFloatValue(std::FILE* file, float value);
void PrintDoubleValue(std::FILE* file, double value);
void PrintReferenceValue(std::FILE* file, uint32_t value);
// Values of one digit each (0 to 9), printed as the integer prints print them, in one step where the
// stream's buffer has the room; false, with nothing printed, where it has not.
bool PrintDigitValues(std::FILE* file, const uint8_t* digits, int count);
uint8_t ScanByteValue(std::FILE* file);
int16_t ScanShortValue(std::FILE* file);
int32_t ScanLongValue(std::FILE* file);
float ScanFloatValue(std::FILE* file);
double ScanDoubleValue(std::FILE* file);
uint32_t ScanReferenceValue(std::FILE* file);

// --- Binary primitives (most significant byte first) ---

// The number of bytes read.
int ReadBinaryBytes(std::FILE* file, void* buffer, int n);
// Missing bytes read as 0.
uint8_t ReadBinaryByte(std::FILE* file);
int16_t ReadBinaryShort(std::FILE* file);
int32_t ReadBinaryLong(std::FILE* file);
float ReadBinaryFloat(std::FILE* file);
double ReadBinaryDouble(std::FILE* file);
// n characters in the layout of the character width setting; the number read, or -1 when none was.
int ReadBinaryChars(std::FILE* file, char* buffer, int n);
int ReadBinaryWideChars(std::FILE* file, char16_t* buffer, int n);
void WriteBinaryBytes(std::FILE* file, const void* bytes, int n);
void WriteBinaryByte(std::FILE* file, uint8_t value);
void WriteBinaryShort(std::FILE* file, int16_t value);
void WriteBinaryLong(std::FILE* file, int32_t value);
void WriteBinaryFloat(std::FILE* file, float value);
void WriteBinaryDouble(std::FILE* file, double value);
void WriteBinaryChars(std::FILE* file, const char* chars, int n);
void WriteBinaryWideChars(std::FILE* file, const char16_t* chars, int n);
