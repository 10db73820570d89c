// The marker records' file reference, and BMP file images inside entity records through the platform's
// BMP reader and writer.
#include "Drafting/MarkerRecord.h"

#include "Files/DrawingFileName.h"
#include "Files/FileValues.h"
#include "Foundation/CodePage.h"
#include "Foundation/Memory.h"
#include "Foundation/String.h"
#include "Platform/SysImages.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kMarkerNameChars = 255;

constexpr int kBmpFileHeader = 14;

// The bytes of a scratch file, which the platform's BMP writer filled.
bool ScratchBytes(std::FILE* scratch, std::vector<uint8_t>& out) {
    const long size = std::ftell(scratch);
    if (size <= 0)
        return false;
    out.resize(size_t(size));
    std::rewind(scratch);
    return std::fread(out.data(), 1, out.size(), scratch) == out.size();
}

// Whether the next bytes are the signature "BM", looked at without counting a failed read: what
// follows may be any other value. The file is back at `start` afterwards.
bool StartsWithSignature(std::FILE* file, int16_t encoding, long start) {
    bool found = false;
    if (EncodingOfFileType(encoding) == ValueEncoding::Text) {
        char line[8] = {};
        if (ReadTextLine(file, line, 7)) {
            const char* p = line;
            while (*p == ' ')
                ++p;
            found = p[0] == '4' && p[1] == '2' && p[2] == '4' && (p[3] == 'D' || p[3] == 'd');
        }
    } else {
        uint8_t signature[2] = {};
        found = ReadBinaryBytes(file, signature, 2) == 2 && signature[0] == 'B' && signature[1] == 'M';
    }
    std::clearerr(file);
    std::fseek(file, start, SEEK_SET);
    return found;
}

} // namespace

bool WriteEmbeddedBmp(std::FILE* file, int16_t encoding, const SysBitmap* bitmap) {
    if (!file || !bitmap)
        return false;
    std::FILE* scratch = std::tmpfile();
    if (!scratch)
        return false;
    std::vector<uint8_t> bytes;
    const bool made = SYS_WriteBitmapFile(scratch, bitmap) && ScratchBytes(scratch, bytes);
    std::fclose(scratch);
    if (!made)
        return false;
    WriteRawBytes(file, encoding, bytes.data(), int(bytes.size()));
    return true;
}

EmbeddedBmpResult ReadEmbeddedBmp(std::FILE* file, int16_t encoding, long recordEnd, SysBitmap** out) {
    *out = nullptr;
    const long start = std::ftell(file);
    if (start < 0)
        return EmbeddedBmpResult::Damaged;
    if (!StartsWithSignature(file, encoding, start)) {
        std::clearerr(file);
        std::fseek(file, start, SEEK_SET);
        return EmbeddedBmpResult::NoImage;
    }
    const uint32_t failures = ValueReadFailureCount();
    uint8_t header[kBmpFileHeader] = {};
    if (ReadRawBytes(file, encoding, header, kBmpFileHeader) != kBmpFileHeader ||
        ValueReadFailureCount() != failures)
        return EmbeddedBmpResult::Damaged;
    const uint32_t length = uint32_t(header[2]) | uint32_t(header[3]) << 8 | uint32_t(header[4]) << 16 |
                            uint32_t(header[5]) << 24;
    // The image's own length is only a claim: it must fit what is left of the record (text files need
    // two digits a byte, so the bound is looser there but still keeps the allocation to the file's size).
    if (length < kBmpFileHeader || int64_t(length) > int64_t(recordEnd) - start)
        return EmbeddedBmpResult::Damaged;
    std::vector<uint8_t> bytes(length);
    if (std::fseek(file, start, SEEK_SET) != 0 ||
        ReadRawBytes(file, encoding, bytes.data(), int(length)) != int(length) ||
        ValueReadFailureCount() != failures)
        return EmbeddedBmpResult::Damaged;
    std::FILE* scratch = std::tmpfile();
    if (!scratch)
        return EmbeddedBmpResult::Damaged;
    bool decoded = std::fwrite(bytes.data(), 1, bytes.size(), scratch) == bytes.size();
    std::rewind(scratch);
    decoded = decoded && SYS_ReadBitmapFile(scratch, out);
    std::fclose(scratch);
    return decoded ? EmbeddedBmpResult::Read : EmbeddedBmpResult::Damaged;
}

void WriteUtf8CharArray(std::FILE* file, int16_t encoding, const String& text, int n) {
    std::vector<char> bytes(size_t(n), 0);
    String copy = text;
    char* utf8 = nullptr;
    try {
        utf8 = copy.ToUtf8(nullptr, -1);
    } catch (...) {
        utf8 = nullptr; // unpaired surrogates: the text is left out
    }
    if (utf8) {
        size_t length = std::strlen(utf8);
        if (length > size_t(n - 1)) {
            length = size_t(n - 1);
            while (length > 0 && (static_cast<unsigned char>(utf8[length]) >> 6) == 2)
                --length; // never cut inside a character
        }
        std::memcpy(bytes.data(), utf8, length);
        MemFree(utf8);
    }
    WriteCharArray(file, encoding, bytes.data(), n);
}

void ReadUtf8CharArray(std::FILE* file, int16_t encoding, int n, String& out) {
    std::vector<char> bytes(size_t(n) + 1, 0);
    ReadCharArray(file, encoding, bytes.data(), n);
    bytes[size_t(n - 1)] = 0; // never trust the stored terminator
    const int length = int(std::strlen(bytes.data()));
    out.Clear();
    try {
        out.FromUtf8(bytes.data(), length);
        return;
    } catch (...) {
        out.Clear();
    }
    for (int i = 0; i < length; ++i)
        out.AppendChar(SingleByteToWide(static_cast<unsigned char>(bytes[size_t(i)])));
}

void WriteMarkerFileReference(std::FILE* file, int16_t encoding, bool counted,
                              const DrawingFileName& reference) {
    if (counted) {
        String name = reference.name, folder = reference.folder;
        name.Truncate(kMarkerNameChars - 1);
        folder.Truncate(kMarkerNameChars - 1);
        WriteCountedString(file, encoding, name);
        WriteCountedString(file, encoding, folder);
    } else {
        WriteUtf8CharArray(file, encoding, reference.name, kMarkerNameChars);
        WriteUtf8CharArray(file, encoding, reference.folder, kMarkerNameChars);
    }
    WriteShortValue(file, encoding, reference.fileInfo1);
    WriteLongValue(file, encoding, reference.fileInfo2);
    WriteShortValue(file, encoding, reference.reserved);
    WriteLongValue(file, encoding, reference.readOnly);
}

void ReadMarkerFileReference(std::FILE* file, int16_t encoding, bool counted, DrawingFileName& reference) {
    for (String* text : {&reference.name, &reference.folder}) {
        if (counted) {
            // Written wide: read wide, so that names outside the code page come back whole.
            ReadCountedString(file, encoding, *text);
        } else {
            ReadUtf8CharArray(file, encoding, kMarkerNameChars, *text);
        }
        if (text->Length() > kMarkerNameChars - 1)
            text->Truncate(kMarkerNameChars - 1);
    }
    reference.fileInfo1 = ReadShortValue(file, encoding);
    reference.fileInfo2 = ReadLongValue(file, encoding);
    reference.reserved = ReadShortValue(file, encoding);
    reference.readOnly = int16_t(ReadLongValue(file, encoding));
}
