// File types, magic, header and the save file version.
#include "Files/FileTypes.h"

#include "Files/FileValues.h"
#include "Files/StagedWrites.h"
#include "Foundation/ScratchFile.h"
#include "Foundation/StringTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

int16_t gSaveFileVersion = 13;
// Kept at ten times the number the header shows: WriteHeader multiplies by 0.1, so 65.4 goes out
// as "6.54".
double gHeaderVersion = kProgramHeaderVersion;
char gHeaderUserName[24] = {};
// Where the count field of the header written last begins, or -1 before the first one. There is
// one position for the whole program, so PatchEntityCount must be given the file whose header was
// written last.
long gCountPosition = -1;
int32_t gHeaderEntityCount = 0;

// Eight characters with no terminator, so it is compared with memcmp over 8 bytes and not as a
// string.
constexpr char kMagic[8] = {'T', 'R', 'A', 'X', '-', 'P', 'R', 'O'};
constexpr uint8_t kTypeSizes[7] = {1, 2, 4, 4, 8, 4, 4};
// A file may carry 128 bytes of something else in front of the magic.
constexpr long kAlternateMagicOffset = 128;

// Header field widths in order: version, product tag, author, date, platform, entity count.
constexpr int kVersionWidth = 8;
constexpr int kTagWidth = 10;
constexpr int kAuthorWidth = 24;
constexpr int kDateWidth = 32;
constexpr int kPlatformWidth = 10;
constexpr int kCountWidth = 12;
constexpr char kProductTag[] = "MORVELTA";
constexpr char kPlatformName[] = "Win32";
constexpr double kMaxHeaderVersion = 1000.0;

// Text files are opened in binary mode too: the value layer writes its own CR LF line ends, and the
// sized records and the patched count need byte positions as they are on disk.
std::FILE* OpenNative(const char16_t* path, const char* mode) {
    if (!path || !*path)
        return nullptr;
    const std::string native = NativePath(path);
    // An empty conversion result counts as a failure, so fopen is not called with it.
    return native.empty() ? nullptr : std::fopen(native.c_str(), mode);
}

// The text, cut to leave room for its terminator, and zeros behind it.
void CopyField(char* field, int width, const char* text) {
    // WriteHeader uses one buffer for all its fields, so the whole width is cleared first;
    // otherwise the end of a longer field would follow a shorter one into the file. The tag
    // "MORVELTA" becomes 8 letters and 2 zeros.
    std::memset(field, 0, static_cast<size_t>(width));
    std::memcpy(field, text, std::min(std::strlen(text), static_cast<size_t>(width - 1)));
}

// WriteRawBytes returns nothing, so success is taken from the stream's error flag. The flag stays
// set, so an earlier failed write on the stream also makes this false.
bool WriteField(std::FILE* file, int type, const char* field, int width) {
    WriteRawBytes(file, type, field, width);
    return !std::ferror(file);
}

// The buffer must hold width + 1 characters. It starts as blanks, so a short read leaves blanks
// behind what arrived, and it is terminated again after the read whatever the read stored.
bool ReadField(std::FILE* file, int type, char* field, int width) {
    std::memset(field, ' ', static_cast<size_t>(width));
    field[width] = 0;
    const int got = ReadRawBytes(file, type, field, width);
    field[width] = 0;
    return got == width;
}

bool WriteHeader(std::FILE* file, int type) {
    char version[kVersionWidth + 1];
    std::snprintf(version, sizeof version, "%4.2f", gHeaderVersion * 0.1);
    char field[kDateWidth + 1];
    CopyField(field, kVersionWidth, version);
    // From here each write depends on the ones before it: after the first failure no further field
    // is written and the header counts as failed.
    bool ok = WriteField(file, type, field, kVersionWidth);
    CopyField(field, kTagWidth, kProductTag);
    ok = ok && WriteField(file, type, field, kTagWidth);
    CopyField(field, kAuthorWidth, gHeaderUserName);
    ok = ok && WriteField(file, type, field, kAuthorWidth);
    const std::time_t now = std::time(nullptr);
    char date[kDateWidth] = {};
    struct tm local {};
    // Without a local time the date stays all zeros and the header is still written.
    if (localtime_r(&now, &local))
        std::strftime(date, sizeof date, "%a %b %e %H:%M:%S %Y", &local);
    CopyField(field, kDateWidth, date);
    ok = ok && WriteField(file, type, field, kDateWidth);
    CopyField(field, kPlatformWidth, kPlatformName);
    ok = ok && WriteField(file, type, field, kPlatformWidth);
    // Must be taken directly before the count field is written, since PatchEntityCount later
    // overwrites exactly these bytes.
    gCountPosition = std::ftell(file);
    // Eleven blanks and a zero hold the place of a count not known yet. If it is never patched,
    // the scan in ReadHeader finds no number and the count reads as 0.
    std::memset(field, ' ', kCountWidth - 1);
    field[kCountWidth - 1] = 0;
    return ok && WriteField(file, type, field, kCountWidth);
}

bool ReadHeader(std::FILE* file, int type, double* headerVersion) {
    char version[kVersionWidth + 1], tag[kTagWidth + 1], author[kAuthorWidth + 1], date[kDateWidth + 1],
        platform[kPlatformWidth + 1], count[kCountWidth + 1];
    // Cleared first, so that the count of a file read earlier does not stand for this one.
    gHeaderEntityCount = 0;
    // The fields carry no names or lengths, so order and widths must match WriteHeader. Tag,
    // author, date and platform are read only to get past them; their contents are not checked.
    const bool ok = ReadField(file, type, version, kVersionWidth) && ReadField(file, type, tag, kTagWidth) &&
                    ReadField(file, type, author, kAuthorWidth) && ReadField(file, type, date, kDateWidth) &&
                    ReadField(file, type, platform, kPlatformWidth) &&
                    ReadField(file, type, count, kCountWidth);
    long scanned = 0;
    // A damaged count only feeds progress totals; it must never be negative there.
    if (std::sscanf(count, "%ld", &scanned) == 1 && scanned > 0 && scanned <= INT32_MAX)
        gHeaderEntityCount = static_cast<int32_t>(scanned);
    // The caller gets the number as it stands in the field, a tenth of what SetHeaderVersion
    // takes: 6.54, not 65.4. CheckHeaderVersion expects this smaller scale.
    if (headerVersion) {
        // A version no program of ours could have written (not finite, negative, or beyond any version
        // that the field's "%4.2f" would give) reads as 0, which the reader refuses as no drawing.
        double value = 0;
        const bool scanned = std::sscanf(version, "%lf", &value) == 1;
        *headerVersion =
            scanned && std::isfinite(value) && value >= 0 && value < kMaxHeaderVersion ? value : 0;
    }
    return ok;
}

} // namespace

// The numbers 3, 14, 20, 21 and 24 have no access class, nor has anything outside 1 to 27;
// OpenDrawingFile gives null for them.
FileAccess AccessOfFileType(int type) {
    switch (type) {
    case 1:
        return FileAccess::TextWithHeader;
    case 2:
        return FileAccess::BinaryWithHeader;
    case 4:
    case 11:
    case 16:
    case 18:
        return FileAccess::PlainBinary;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 12:
    case 13:
    case 15:
    case 17:
    case 19:
    case 22:
    case 23:
    case 25:
        return FileAccess::PlainText;
    case 26:
    case 27:
        return FileAccess::Utf8Text;
    default:
        return FileAccess::None;
    }
}

std::FILE* OpenDrawingFile(int type, int mode, const char16_t* path, double* headerVersion) {
    if (mode != kFileModeRead && mode != kFileModeWrite)
        return nullptr;
    const bool read = mode == kFileModeRead;
    // Types 17, 18 and 27 are opened for update.
    const bool update = type == 17 || type == 18 || type == 27;
    std::FILE* file = nullptr;
    switch (AccessOfFileType(type)) {
    case FileAccess::None:
        return nullptr;
    case FileAccess::TextWithHeader:
        file = OpenTextDrawingFile(path, mode);
        if (!read)
            file = StageWrites(file);
        if (file && !ReadWriteFileHeader(file, type, mode, headerVersion)) {
            // Closed through the type, so that a text drawing refused here also resets the nesting
            // depth.
            CloseDrawingFile(file, type);
            return nullptr;
        }
        return file;
    case FileAccess::BinaryWithHeader:
        if (read) {
            // This leaves the stream just behind the magic and its size bytes, where the header
            // begins.
            file = OpenBinaryDrawingFile(path, mode);
        } else {
            // Staging has to start before the first byte is written, so that the magic is
            // assembled in memory with the rest. OpenBinaryDrawingFile writes the magic at once,
            // so it is not used here.
            file = StageWrites(OpenNative(path, "wb+"));
            if (file)
                WriteFileMagic(file);
        }
        if (file && !ReadWriteFileHeader(file, type, mode, headerVersion)) {
            CloseDrawingFile(file, type);
            return nullptr;
        }
        return file;
    case FileAccess::PlainBinary:
        // For the update types "rb+" needs an existing file and keeps its contents, while "wb+"
        // empties or creates it and also allows reading back.
        return OpenNative(path, read ? (update ? "rb+" : "rb") : (update ? "wb+" : "wb"));
    case FileAccess::PlainText:
    case FileAccess::Utf8Text:
        file = OpenNative(path, read ? (update ? "rb+" : "rb") : (update ? "wb+" : "wb"));
        if (file && AccessOfFileType(type) == FileAccess::Utf8Text) {
            static const uint8_t kMark[3] = {0xEF, 0xBB, 0xBF};
            if (read) {
                // The mark is optional when reading. A file that starts otherwise, or is shorter
                // than three bytes, is rewound so that its first characters are not lost; with the
                // mark, reading starts at offset 3.
                uint8_t head[3] = {};
                if (std::fread(head, 1, 3, file) != 3 || std::memcmp(head, kMark, 3) != 0)
                    std::fseek(file, 0, SEEK_SET);
            } else {
                std::fwrite(kMark, 1, 3, file);
            }
        }
        return file;
    }
    return nullptr;
}

bool FlushDrawingFile(std::FILE* file) {
    if (!file)
        return false;
    // The memory holds every byte once the stream's own buffer is flushed into it.
    if (std::fflush(file) != 0 || std::ferror(file))
        return false;
    return WriteStagedBytes(file);
}

// The type must be the one the stream was opened with, as it alone decides whether the text state
// is reset. A null file is accepted.
void CloseDrawingFile(std::FILE* file, int type) {
    if (AccessOfFileType(type) == FileAccess::TextWithHeader)
        CloseTextDrawingFile(file);
    else if (file)
        std::fclose(file);
}

// Unlike OpenDrawingFile, this neither stages the writes nor touches the header fields; the caller
// goes on directly behind the magic.
std::FILE* OpenBinaryDrawingFile(const char16_t* path, int mode) {
    if (mode == kFileModeWrite) {
        std::FILE* file = OpenNative(path, "wb+");
        if (file)
            WriteFileMagic(file);
        return file;
    }
    if (mode != kFileModeRead)
        return nullptr;
    std::FILE* file = OpenNative(path, "rb");
    uint8_t sizes[7];
    if (file && !FindFileMagic(file, sizes)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

void CloseBinaryDrawingFile(std::FILE* file) {
    if (file)
        std::fclose(file);
}

// Fifteen bytes in all, so in a file without a preamble the header begins at offset 15.
void WriteFileMagic(std::FILE* file) {
    for (char c : kMagic)
        WriteBinaryByte(file, static_cast<uint8_t>(c));
    for (uint8_t size : kTypeSizes)
        WriteBinaryByte(file, size);
}

bool FindFileMagic(std::FILE* file, uint8_t typeSizes[7]) {
    std::memset(typeSizes, 0, 7);
    if (!file)
        return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The second try goes to an absolute offset, wherever the first one started. In a file
        // shorter than that the seek can still succeed, and the read below then comes up short.
        if (attempt == 1 && std::fseek(file, kAlternateMagicOffset, SEEK_SET) != 0)
            return false;
        char head[8];
        // Once the magic matches, the result depends on the seven size bytes alone: if they are
        // cut short the search fails without trying the other offset.
        if (std::fread(head, 1, 8, file) == 8 && std::memcmp(head, kMagic, 8) == 0)
            return std::fread(typeSizes, 1, 7, file) == 7;
    }
    return false;
}

bool ReadWriteFileHeader(std::FILE* file, int type, int mode, double* headerVersion) {
    if (!file)
        return false;
    if (mode == kFileModeWrite)
        return WriteHeader(file, type);
    return mode == kFileModeRead && ReadHeader(file, type, headerVersion);
}

void SetHeaderVersion(double number) {
    gHeaderVersion = number;
}

void SetHeaderUserName(const char16_t* name) {
    std::memset(gHeaderUserName, 0, sizeof gHeaderUserName);
    // At most 23 characters are copied, so the last byte stays zero as the terminator. A null name
    // leaves the author empty.
    for (int i = 0; name && name[i] && i < static_cast<int>(sizeof gHeaderUserName) - 1; ++i)
        gHeaderUserName[i] = static_cast<char>(name[i] & 0xFF);
}

// The type must be the one the header was written with, so that the new field takes up the same
// bytes as the blanks it replaces. Before any header was written this does nothing.
void PatchEntityCount(std::FILE* file, int type, int32_t count) {
    if (!file || gCountPosition < 0)
        return;
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, gCountPosition, SEEK_SET) != 0)
        return;
    char field[kCountWidth + 1];
    // Right-aligned in 11 characters, which hold any 32-bit number: 1234 becomes seven blanks and
    // "1234". ReadHeader's scan skips the blanks.
    std::snprintf(field, sizeof field, "%11ld", static_cast<long>(count));
    field[kCountWidth - 1] = 0;
    WriteRawBytes(file, type, field, kCountWidth);
    // Back to where the writing stood; otherwise the next value would overwrite what follows the
    // header.
    std::fseek(file, here, SEEK_SET);
}

int32_t GetHeaderEntityCount() {
    return gHeaderEntityCount;
}

int16_t GetSaveFileVersion() {
    return gSaveFileVersion;
}

void SetSaveFileVersion(int16_t version) {
    gSaveFileVersion = version;
}

// The results are on the scale SetHeaderVersion takes: save version 12 gives 64.2, which the
// header shows as "6.42".
double HeaderVersionOf(int saveFileVersion) {
    switch (saveFileVersion) {
    case 3:
        return 30.7;
    case 4:
        return 33.1;
    case 5:
        return 37.7;
    case 6:
        return 43.6;
    case 7:
        return 46.3;
    case 8:
        return 52.6;
    case 9:
        return 56.2;
    case 10:
        return 57.5;
    case 11:
        return 62.4;
    case 12:
        return 64.2;
    default:
        return kProgramHeaderVersion;
    }
}

// The tests are upper bounds in rising order, so a new range has to go in at its place. Negative
// numbers give 0.
int16_t MasterVersionOf(int saveFileVersion) {
    if (saveFileVersion <= 1)
        return 0;
    if (saveFileVersion <= 5)
        return 1;
    if (saveFileVersion <= 8)
        return 2;
    return 3;
}

int32_t CheckHeaderVersion(double headerVersion) {
    // Written as a negated comparison so that a NaN is refused too. Save version 8 writes 5.26 and
    // passes; save version 7 writes 4.63 and does not.
    if (!(headerVersion >= 5.0))
        return StringNo(5112);
    // The small margin absorbs the rounding of 65.4 * 0.1 against the 6.54 scanned from text. The
    // field has two decimals, so the next higher version, 6.55, is still refused.
    if (headerVersion > kProgramHeaderVersion * 0.1 + 0.00001)
        return StringNo(3768);
    return 0;
}

// The bytes are appended, so whatever `out` already holds stays in front of them. After a read
// error it keeps the part that was read.
bool ReadBinaryFileBytes(const char16_t* path, std::string& out, bool* opened) {
    std::FILE* stream = OpenDrawingFile(11, 20, path, nullptr);
    if (opened)
        *opened = stream != nullptr;
    if (!stream)
        return false;
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
        out.append(buffer, got);
    // A zero count ends the loop at the end of the file and on an error alike; only the error flag
    // tells them apart, and it must be asked before the stream is closed. An empty file gives
    // true.
    const bool ok = !std::ferror(stream);
    CloseDrawingFile(stream, 11);
    return ok;
}
