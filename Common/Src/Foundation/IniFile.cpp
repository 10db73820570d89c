// The two passes over a settings file: the read pass that finds a value or lists names, and the write
// pass that copies the file through "scratch.ini", changing, adding or dropping lines on the way; and
// the snapshot, one read pass kept for many readings.
#include "Foundation/IniFile.h"

#include "Foundation/IniLines.h"
#include "Foundation/ScratchFile.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Foundation/WideText.h"
#include "Tools/Calculator.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

enum IniLineKind : int32_t { kEndOfFile, kComment, kSectionHeader, kEntry, kOther };

// New keys and values are cut to these lengths; lines read are kept whole, so that a rewrite never
// shortens a line that it does not change.
constexpr int kMaxKeyLength = 255;
constexpr int kMaxValueLength = 2048;

// The lines of a file as a read pass decoded them, with the bytes they came from (after any byte-order
// mark) and the file's encoding.
struct IniDecodedFile {
    std::string path;
    int32_t encoding = kIniEncodingUnknown;
    std::string bytes;
    std::vector<std::u16string> lines;
};

// Read passes over the same unchanged file share its decoded lines: start-up alone reads the dimension
// styles and the palette places key by key, hundreds of passes over a few small files. Every pass still
// reads the file's bytes, so that a change by any writer is seen; only the decoding is saved.
class IniDecodedFiles {
public:
    std::shared_ptr<const IniDecodedFile> Find(const std::string& path, int32_t encoding,
                                               const std::string& bytes) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& file : files_)
            if (file->path == path && file->encoding == encoding && file->bytes == bytes)
                return file;
        return nullptr;
    }
    void Keep(std::shared_ptr<const IniDecodedFile> file) {
        std::lock_guard<std::mutex> lock(mutex_);
        files_.erase(std::remove_if(files_.begin(), files_.end(),
                                    [&](const auto& kept) { return kept->path == file->path; }),
                     files_.end());
        files_.push_back(std::move(file));
        if (files_.size() > kKept)
            files_.pop_front();
    }

private:
    static constexpr size_t kKept = 8;
    std::mutex mutex_;
    std::deque<std::shared_ptr<const IniDecodedFile>> files_;
};

IniDecodedFiles& DecodedFiles() {
    static IniDecodedFiles files;
    return files;
}

// The record of one pass over a file.
struct IniParser {
    const char16_t* section = nullptr;  // null: list every section
    const char16_t* key = nullptr;      // null: list the section's keys, or remove the section
    const char16_t* newValue = nullptr; // write pass: null removes the key
    const char16_t* path = nullptr;
    int32_t encoding = kIniEncodingUnknown;
    std::FILE* input = nullptr;
    // A read pass takes its lines from here in place of the input, which is then closed.
    std::shared_ptr<const IniDecodedFile> decoded;
    size_t nextLine = 0;
    ScratchFile output;
    bool failed = false; // a read or write error: the pass must not replace the file
    int16_t inSection = 0;
    int16_t sectionSeen = 0;
    int16_t keyMatch = 0;
    int16_t keyDone = 0;
    int32_t listLength = 0;
    int32_t previousKind = kEndOfFile; // end of file before the first line marks the start of the file
    int32_t kind = kEndOfFile;
    String line;
    String sectionName;
    String keyName;
    String valueText;
    std::string bytes; // write pass: the output built so far, written out when the pass ends
};

// The first two bytes decide: both below 0x80 is an 8-bit file read from its start; otherwise a
// byte-order mark must match, and reading continues after it.
int32_t IniDetectEncoding(std::FILE* file) {
    unsigned char head[3] = {0, 0, 0};
    const size_t got = std::fread(head, 1, 3, file);
    (void)got; // a missing byte reads as 0
    int32_t encoding = kIniEncodingUnknown;
    long skip = 0;
    if (head[0] < 0x80 && head[1] < 0x80) {
        encoding = kIniEncodingNarrow;
    } else if (head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) {
        encoding = kIniEncodingUtf8;
        skip = 3;
    } else if (head[0] == 0xFF && head[1] == 0xFE) {
        encoding = kIniEncodingUtf16Le;
        skip = 2;
    } else if (head[0] == 0xFE && head[1] == 0xFF) {
        encoding = kIniEncodingUtf16Be;
        skip = 2;
    }
    std::clearerr(file);
    if (std::fseek(file, skip, SEEK_SET) != 0)
        return kIniEncodingUnknown;
    return encoding;
}

void IniWriteText(IniParser& p, const String& text) {
    if (!EncodeIniText(text, p.encoding, p.bytes))
        p.failed = true;
}

void IniWriteText(IniParser& p, const char16_t* text) {
    IniWriteText(p, String(text));
}

bool IniReadLine(IniParser& p);

// Points a read pass, its input just past the byte-order mark, at the file's decoded lines: those of an
// earlier pass over the same bytes, else the lines decoded now, kept for the next pass. A file whose
// bytes cannot all be read is read line by line from the input as before.
void TakeDecodedLines(IniParser& p, const std::string& native) {
    const long start = std::ftell(p.input);
    std::string bytes;
    if (start < 0 || !ReadRestOfFile(p.input, bytes)) {
        std::clearerr(p.input);
        std::fseek(p.input, start < 0 ? 0 : start, SEEK_SET);
        return;
    }
    IniDecodedFiles& files = DecodedFiles();
    std::shared_ptr<const IniDecodedFile> decoded = files.Find(native, p.encoding, bytes);
    if (!decoded) {
        if (std::fseek(p.input, start, SEEK_SET) != 0)
            return;
        auto file = std::make_shared<IniDecodedFile>();
        file->path = native;
        file->encoding = p.encoding;
        file->bytes = std::move(bytes);
        while (IniReadLine(p))
            file->lines.emplace_back(p.line.Text(), static_cast<size_t>(p.line.Length()));
        decoded = file;
        // A file that failed on the way gives the lines before the failure, this once.
        if (!p.failed)
            files.Keep(decoded);
    }
    std::fclose(p.input);
    p.input = nullptr;
    p.decoded = std::move(decoded);
    p.nextLine = 0;
    p.line.Clear();
}

// Opens the file for a pass; a write pass also creates the scratch file with the output's mark.
bool IniOpen(IniParser& p, bool readOnly) {
    const std::string native = NativePath(p.path);
    if (native.empty())
        return false;
    p.input = std::fopen(native.c_str(), "rb");
    if (p.input) {
        p.encoding = IniDetectEncoding(p.input);
        if (p.encoding == kIniEncodingUnknown) {
            std::fclose(p.input);
            p.input = nullptr;
            return false;
        }
    } else {
        // Only a file that is not there may be created; one that cannot be read is left alone.
        if (readOnly || errno != ENOENT)
            return false;
        p.encoding = kIniEncodingNarrow;
    }
    p.listLength = 0;
    p.kind = kEndOfFile;
    if (readOnly) {
        if (p.input)
            TakeDecodedLines(p, native);
        return true;
    }

    if (!p.output.Create(p.path, u"scratch.ini")) {
        if (p.input)
            std::fclose(p.input);
        p.input = nullptr;
        return false;
    }
    // The output is UTF-16 in the input's byte order, else UTF-8 with a mark.
    if (p.encoding == kIniEncodingNarrow)
        p.encoding = kIniEncodingUtf8;
    static const char kUtf8Mark[] = "\xEF\xBB\xBF";
    static const char kLeMark[] = "\xFF\xFE";
    static const char kBeMark[] = "\xFE\xFF";
    p.bytes = p.encoding == kIniEncodingUtf8      ? kUtf8Mark
              : p.encoding == kIniEncodingUtf16Le ? kLeMark
                                                  : kBeMark;
    return true;
}

bool IniReadLine(IniParser& p) {
    if (p.decoded) {
        if (p.nextLine >= p.decoded->lines.size())
            return false;
        const std::u16string& text = p.decoded->lines[p.nextLine++];
        const int length = static_cast<int>(text.size());
        if (length == 0) {
            p.line.Clear();
            return true;
        }
        p.line.Reserve(length);
        std::memcpy(p.line.GetBuffer(), text.data(), text.size() * sizeof(char16_t));
        p.line.ReleaseBuffer(length);
        return true;
    }
    if (!p.input)
        return false;
    bool got;
    if (p.encoding == kIniEncodingUtf16Le || p.encoding == kIniEncodingUtf16Be) {
        got = ReadIniUtf16Line(p.input, p.encoding == kIniEncodingUtf16Be, p.line);
    } else {
        std::string raw;
        got = ReadIniByteLine(p.input, raw);
        if (got)
            DecodeIniBytes(raw, p.line);
    }
    if (!got && std::ferror(p.input))
        p.failed = true;
    return got;
}

// Reads the next line and classifies it.
void IniNextLine(IniParser& p) {
    p.previousKind = p.kind;
    p.keyMatch = 0;
    if (!IniReadLine(p)) {
        p.kind = kEndOfFile;
        return;
    }
    const char16_t* text = p.line.Text();
    const int start = WideSpan(text, u" \t");
    const char16_t first = text[start];
    if (first == u';') {
        p.kind = kComment;
        return;
    }
    if (first == u'[') {
        const char16_t* close = FindLastWideChar(text + start + 1, u']');
        if (close) {
            p.kind = kSectionHeader;
            const int nameStart = start + 1;
            p.sectionName = p.line.Mid(nameStart, static_cast<int>(close - text) - nameStart);
            if (p.section) {
                p.inSection = EqualsNoCase(p.sectionName.Text(), p.section, -1);
                if (p.inSection)
                    p.sectionSeen = 1;
            }
            return;
        }
        p.kind = kOther;
        return;
    }
    const int equals = p.line.Find(u'=', start);
    if (equals < 0) {
        p.kind = kOther;
        return;
    }
    p.kind = kEntry;
    p.keyName = p.line.Mid(start, equals - start);
    p.valueText = p.line.Mid(equals + 1, p.line.Length());
    if (p.inSection && p.key && EqualsNoCase(p.keyName.Text(), p.key, -1)) {
        p.keyMatch = 1;
        p.keyDone = 1;
    }
}

// Writes the current line in the file's layout: blank lines go, and one empty line stands before every
// section header but the first line and before every block of comments.
void IniWriteLine(IniParser& p) {
    switch (p.kind) {
    case kComment:
        if (p.previousKind != kComment)
            IniWriteText(p, kCrLf);
        IniWriteText(p, p.line);
        IniWriteText(p, kCrLf);
        break;
    case kSectionHeader:
        if (p.previousKind != kEndOfFile)
            IniWriteText(p, kCrLf);
        IniWriteText(p, u"[");
        IniWriteText(p, p.sectionName);
        IniWriteText(p, u"]\r\n");
        break;
    case kEntry:
        IniWriteText(p, p.keyName);
        IniWriteText(p, u"=");
        IniWriteText(p, p.valueText);
        IniWriteText(p, kCrLf);
        break;
    case kOther:
        if (!p.line.IsEmpty()) {
            IniWriteText(p, p.line);
            IniWriteText(p, kCrLf);
        }
        break;
    default:
        break;
    }
}

void IniWriteNewKey(IniParser& p) {
    if (!p.key || !p.newValue)
        return;
    String key(p.key);
    key.Truncate(kMaxKeyLength);
    String value(p.newValue);
    value.Truncate(kMaxValueLength);
    IniWriteText(p, key);
    IniWriteText(p, u"=");
    IniWriteText(p, value);
    IniWriteText(p, kCrLf);
    p.keyDone = 1;
}

void IniWriteNewSection(IniParser& p) {
    if (!p.key || !p.newValue)
        return;
    if (p.previousKind != kEndOfFile)
        IniWriteText(p, kCrLf);
    IniWriteText(p, u"[");
    IniWriteText(p, p.section);
    IniWriteText(p, u"]\r\n");
}

// Ends a pass. A write pass that ran without error puts the scratch file in place of the file; any
// failure leaves the file as it was. Answers whether the file now holds the pass's output.
bool IniClose(IniParser& p) {
    const bool readFailed = p.input && std::ferror(p.input);
    if (p.input)
        std::fclose(p.input);
    p.input = nullptr;
    if (!p.output.IsOpen())
        return !readFailed;
    if (p.failed || readFailed || !p.output.Write(p.bytes)) {
        p.output.Abandon();
        return false;
    }
    return p.output.Commit();
}

// The read pass: the value of the key, or the list of sections or keys appended to `out`.
int32_t IniReadValue(const char16_t* section, const char16_t* key, const char16_t* defaultText, String& out,
                     const char16_t* path, int16_t* usedDefault) {
    if (usedDefault)
        *usedDefault = 0;
    IniParser p;
    p.section = section;
    p.key = key;
    p.path = path;
    auto giveDefault = [&]() {
        out = defaultText;
        if (usedDefault)
            *usedDefault = 1;
        return out.Length();
    };
    if (!IniOpen(p, true))
        return key ? giveDefault() : 0;

    const char16_t kListEnd = u'\x0001';
    for (bool reading = true; reading;) {
        IniNextLine(p);
        switch (p.kind) {
        case kSectionHeader:
            if (section) {
                // Only the first occurrence of the section counts.
                if (p.sectionSeen && !p.inSection)
                    reading = false;
            } else {
                out += p.sectionName;
                out += kListEnd;
                p.listLength += p.sectionName.Length() + 1;
            }
            break;
        case kEntry:
            if (key) {
                if (p.keyMatch)
                    reading = false;
            } else if (p.inSection) {
                out += p.keyName;
                out += kListEnd;
                p.listLength += p.keyName.Length() + 1;
            }
            break;
        case kEndOfFile:
            reading = false;
            break;
        default:
            break;
        }
    }
    int32_t result;
    if (p.keyMatch) {
        out = p.valueText;
        result = out.Length();
    } else if (key) {
        result = giveDefault();
    } else {
        result = p.listLength;
    }
    IniClose(p);
    return result;
}

bool Evaluate(const String& text, double* value, int16_t unit) {
    return EvaluateExpression(text.Text(), value, unit) != 0;
}

// Reads `count` numbers of a tuple through the calculator; nothing is stored unless all are numbers.
bool GetNumberTuple(const char16_t* section, const char16_t* key, const char16_t* path, int count,
                    int16_t unit, double* numbers) {
    String value;
    if (IniGetString(section, key, u"", &value, path) == 0)
        return false;
    String tokens[4];
    if (!SplitIniTuple(value, u", ", count, tokens))
        return false;
    for (int i = 0; i < count; ++i) {
        if (!Evaluate(tokens[i], &numbers[i], unit))
            return false;
    }
    return true;
}

// The integer fallback of the numeric getters: decimal, 0x hexadecimal or a leading 0 for octal.
int32_t ReadInteger(const String& text, bool* whole) {
    const char16_t* end = nullptr;
    const int32_t value = WideStrToLong(text.Text(), &end, 0);
    if (whole)
        *whole = end && *end == 0;
    return value;
}

bool PutFormatted(const char16_t* section, const char16_t* key, const String& text, const char16_t* path) {
    return IniPutString(section, key, text.Text(), path);
}

// The typed readings of a value that IniGetString gave with its length (0: absent or empty), shared by
// the getters over the file and over a snapshot of it.
uint32_t ULongFromValue(int32_t length, const String& value, uint32_t defaultValue, int16_t* valid,
                        int16_t* missing) {
    if (valid)
        *valid = 1;
    if (missing)
        *missing = 1;
    if (length == 0)
        return defaultValue;
    if (missing)
        *missing = 0;
    double number = 0;
    if (Evaluate(value, &number, 1))
        return static_cast<uint32_t>(TruncateToInt32(number));
    bool whole = false;
    const uint32_t result = static_cast<uint32_t>(ReadInteger(value, &whole));
    if (valid)
        *valid = whole;
    return result;
}

bool BoolFromValue(int32_t length, const String& value, int16_t defaultValue, int16_t* missing) {
    if (missing)
        *missing = length == 0 ? 1 : 0;
    if (length == 0)
        return defaultValue != 0;
    return IniTextIsTrue(value);
}

double RealFromValue(int32_t length, const String& value, double defaultValue, int16_t* missing) {
    if (missing)
        *missing = 0;
    double number = 0;
    if (length == 0 || !Evaluate(value, &number, 1)) {
        if (missing)
            *missing = 1;
        return defaultValue;
    }
    return number;
}

} // namespace

String GetPathFolder(const char16_t* path) {
    const String text(path);
    int cut = text.ReverseFind(u'/');
#ifdef _WIN32
    cut = std::max(cut, text.ReverseFind(u'\\'));
#endif
    return cut < 0 ? String() : text.Mid(0, cut + 1);
}

bool ResolveIniStringRef(String* text) {
    if (!text)
        return false;
    String reference(*text);
    reference.Trim();
    if (!EqualsNoCase(reference.Text(), u"@CSTR", 5))
        return false;
    reference.RemoveLeft(5);
    int32_t n = 0;
    if (!EvaluateTextNumber(reference, &n))
        return false;
    *text = StringRef(static_cast<uint32_t>(n)).GetString();
    return true;
}

int32_t IniGetString(const char16_t* section, const char16_t* key, const char16_t* defaultText, String* out,
                     const char16_t* path, int16_t* usedDefault) {
    if (usedDefault)
        *usedDefault = 0;
    if (!defaultText || !out)
        return 0;
    const int32_t length = IniReadValue(section, key, defaultText, *out, path, usedDefault);
    if (length && ResolveIniStringRef(out))
        return out->Length();
    return length;
}

bool IniPutString(const char16_t* section, const char16_t* key, const char16_t* value, const char16_t* path) {
    // A line end inside a name or value would turn into lines of their own in the file.
    if (!section || HasLineEnd(section) || HasLineEnd(key) || HasLineEnd(value))
        return false;
    IniParser p;
    p.section = section;
    p.key = key;
    p.newValue = value;
    p.path = path;
    if (!IniOpen(p, false))
        return false;
    if (!p.input && (!key || !value)) {
        // Nothing to remove from a file that is not there; no empty file is left behind.
        p.output.Abandon();
        return true;
    }

    for (bool copying = true; copying && !p.failed;) {
        IniNextLine(p);
        switch (p.kind) {
        case kComment:
        case kOther:
            IniWriteLine(p);
            break;
        case kSectionHeader:
            if (p.inSection && !key)
                break; // the section is being removed
            if (!p.inSection && p.sectionSeen && !p.keyDone)
                IniWriteNewKey(p); // a new key ends the section's first occurrence
            IniWriteLine(p);
            break;
        case kEntry:
            if (p.inSection) {
                if (!key)
                    break;
                if (p.keyMatch) {
                    if (!value)
                        break;
                    p.valueText = value;
                    p.valueText.Truncate(kMaxValueLength);
                }
            }
            IniWriteLine(p);
            break;
        default: // end of file
            if (p.inSection && !p.keyDone)
                IniWriteNewKey(p);
            if (!p.sectionSeen && !p.keyDone) {
                IniWriteNewSection(p);
                IniWriteNewKey(p);
            }
            copying = false;
            break;
        }
    }
    return IniClose(p);
}

uint32_t IniGetULong(const char16_t* section, const char16_t* key, uint32_t defaultValue, int16_t* valid,
                     const char16_t* path, int16_t* missing) {
    String value;
    const int32_t length = IniGetString(section, key, u"", &value, path);
    return ULongFromValue(length, value, defaultValue, valid, missing);
}

int32_t IniGetLong(const char16_t* section, const char16_t* key, int32_t defaultValue, int16_t* valid,
                   const char16_t* path, int16_t* missing) {
    // Signed and unsigned readings share their bits in 32 bits.
    return static_cast<int32_t>(
        IniGetULong(section, key, static_cast<uint32_t>(defaultValue), valid, path, missing));
}

uint16_t IniGetUShort(const char16_t* section, const char16_t* key, uint16_t defaultValue, int16_t* valid,
                      const char16_t* path, int16_t* missing) {
    return static_cast<uint16_t>(IniGetULong(section, key, defaultValue, valid, path, missing));
}

int16_t IniGetShort(const char16_t* section, const char16_t* key, int16_t defaultValue, int16_t* valid,
                    const char16_t* path, int16_t* missing) {
    return static_cast<int16_t>(IniGetLong(section, key, defaultValue, valid, path, missing));
}

bool IniPutULong(const char16_t* section, const char16_t* key, uint32_t value, const char16_t* path) {
    return PutFormatted(section, key, String().Format(u"%lu", value), path);
}

bool IniPutLong(const char16_t* section, const char16_t* key, int32_t value, const char16_t* path) {
    return PutFormatted(section, key, String().Format(u"%ld", value), path);
}

bool IniPutUShort(const char16_t* section, const char16_t* key, uint16_t value, const char16_t* path) {
    return IniPutULong(section, key, value, path);
}

bool IniPutShort(const char16_t* section, const char16_t* key, int16_t value, const char16_t* path) {
    return IniPutLong(section, key, value, path);
}

bool IniGetBool(const char16_t* section, const char16_t* key, int16_t defaultValue, const char16_t* path,
                int16_t* missing) {
    String value;
    const int32_t length = IniGetString(section, key, u"", &value, path);
    return BoolFromValue(length, value, defaultValue, missing);
}

bool IniPutBool(const char16_t* section, const char16_t* key, bool value, const char16_t* path) {
    return IniPutString(section, key, value ? u"TRUE" : u"FALSE", path);
}

double IniGetReal(const char16_t* section, const char16_t* key, double defaultValue, const char16_t* path,
                  int16_t* missing) {
    String value;
    const int32_t length = IniGetString(section, key, u"", &value, path);
    return RealFromValue(length, value, defaultValue, missing);
}

double IniGetFloat(const char16_t* section, const char16_t* key, float defaultValue, const char16_t* path,
                   int16_t* missing) {
    return IniGetReal(section, key, defaultValue, path, missing);
}

bool IniPutRealDigits(const char16_t* section, const char16_t* key, double value, int decimals,
                      const char16_t* path) {
    const int places = decimals < 0 ? 0 : decimals > 32 ? 32 : decimals;
    return PutFormatted(section, key, String().Format(u"%1.*lf", places, value), path);
}

bool IniPutReal(const char16_t* section, const char16_t* key, double value, const char16_t* path) {
    return IniPutRealDigits(section, key, value, 16, path);
}

bool IniPutFloat(const char16_t* section, const char16_t* key, float value, const char16_t* path) {
    return IniPutRealDigits(section, key, value, 8, path);
}

bool IniGetPair(const char16_t* section, const char16_t* key, int32_t* first, int32_t* second,
                const char16_t* path) {
    double numbers[2];
    if (!first || !second || !GetNumberTuple(section, key, path, 2, 1, numbers))
        return false;
    *first = static_cast<int16_t>(TruncateToInt32(numbers[0]));
    *second = static_cast<int16_t>(TruncateToInt32(numbers[1]));
    return true;
}

bool IniPutPair(const char16_t* section, const char16_t* key, int32_t first, int32_t second,
                const char16_t* path) {
    return PutFormatted(section, key, String().Format(u"%d,%d", first, second), path);
}

bool ParseRealTriple(const char16_t* text, double* x, double* y, double* z) {
    if (!text || !x || !y || !z)
        return false;
    const String value(text);
    double* outs[3] = {x, y, z};
    int position = 0;
    String token;
    for (double* out : outs) {
        if (position < 0 || !value.NextToken(token, u", ", position) || token.IsEmpty())
            return false;
        if (!Evaluate(token, out, 1))
            return false;
    }
    return true;
}

bool IniGetPoint(const char16_t* section, const char16_t* key, double* x, double* y, double* z,
                 const char16_t* path) {
    String value;
    if (!x || !y || !z || IniGetString(section, key, u"", &value, path) == 0)
        return false;
    return ParseRealTriple(value.Text(), x, y, z);
}

bool IniPutPoint(const char16_t* section, const char16_t* key, double x, double y, double z,
                 const char16_t* path) {
    return PutFormatted(section, key, String().Format(u"%lf,%lf,%lf", x, y, z), path);
}

bool IniGetRect(const char16_t* section, const char16_t* key, int32_t* left, int32_t* top, int32_t* right,
                int32_t* bottom, const char16_t* path) {
    double numbers[4];
    if (!left || !top || !right || !bottom || !GetNumberTuple(section, key, path, 4, -1, numbers))
        return false;
    int32_t* outs[4] = {left, top, right, bottom};
    for (int i = 0; i < 4; ++i)
        *outs[i] = static_cast<int16_t>(TruncateToInt32(numbers[i]));
    return true;
}

bool IniPutRect(const char16_t* section, const char16_t* key, int32_t left, int32_t top, int32_t right,
                int32_t bottom, const char16_t* path) {
    return PutFormatted(section, key, String().Format(u"%d,%d,%d,%d", left, top, right, bottom), path);
}

bool IniGetColor(const char16_t* section, const char16_t* key, uint8_t* red, uint8_t* green, uint8_t* blue,
                 const char16_t* path) {
    double numbers[3];
    if (!red || !green || !blue || !GetNumberTuple(section, key, path, 3, -1, numbers))
        return false;
    uint8_t* outs[3] = {red, green, blue};
    for (int i = 0; i < 3; ++i) {
        // A part of at most 1 is a fraction of full intensity.
        const double part = numbers[i] <= 1.0 ? numbers[i] * 255.0 : numbers[i];
        *outs[i] = static_cast<uint8_t>(TruncateToInt32(part));
    }
    return true;
}

bool IniPutColor(const char16_t* section, const char16_t* key, uint8_t red, uint8_t green, uint8_t blue,
                 const char16_t* path) {
    return PutFormatted(section, key, String().Format(u"%d,%d,%d", red, green, blue), path);
}

bool IniGetVersion(const char16_t* section, const char16_t* key, int32_t* major, int32_t* minor,
                   int32_t* build, const char16_t* path) {
    String value;
    if (!major || !minor || !build || IniGetString(section, key, u"", &value, path) == 0)
        return false;
    String tokens[3];
    if (!SplitIniTuple(value, u".", 3, tokens))
        return false;
    int32_t* outs[3] = {major, minor, build};
    for (int i = 0; i < 3; ++i)
        *outs[i] = static_cast<uint8_t>(ReadInteger(tokens[i], nullptr));
    return true;
}

bool IniPutVersion(const char16_t* section, const char16_t* key, int32_t major, int32_t minor, int32_t build,
                   const char16_t* path) {
    return PutFormatted(section, key, String().Format(u"%ld.%ld.%ld", major, minor, build), path);
}

int32_t IniListSections(String* out, const char16_t* path) {
    return IniGetString(nullptr, nullptr, u"", out, path);
}

int32_t IniListKeys(const char16_t* section, String* out, const char16_t* path) {
    return IniGetString(section, nullptr, u"", out, path);
}

bool IniFirstListItem(const char16_t* list, String* out, int32_t* position) {
    if (!position)
        return false;
    *position = 0;
    return IniNextListItem(list, out, position);
}

bool IniNextListItem(const char16_t* list, String* out, int32_t* position) {
    if (!list || !out || !position || *position < 0)
        return false;
    int at = *position;
    String(list).NextToken(*out, u"\x0001", at);
    *position = at;
    return !out->IsEmpty();
}

bool IniSectionExists(const char16_t* section, const char16_t* path) {
    String keys;
    return IniListKeys(section, &keys, path) > 0;
}

bool IniDeleteSection(const char16_t* section, const char16_t* path) {
    return IniPutString(section, nullptr, nullptr, path);
}

// The entries of each section's first occurrence, as the read pass finds them: from the section's first
// header up to the next header of another name.
struct IniSnapshot::Image {
    struct Entry {
        String key;
        String value;
    };
    struct Section {
        String name;
        std::vector<Entry> entries;
    };
    std::vector<Section> sections;

    const Section* Find(const char16_t* name) const {
        for (const Section& section : sections)
            if (name && EqualsNoCase(section.name.Text(), name, -1))
                return &section;
        return nullptr;
    }
};

IniSnapshot::IniSnapshot(const char16_t* path) {
    IniParser p;
    p.path = path;
    if (!IniOpen(p, true))
        return;
    mImage = std::make_unique<Image>();
    // The section whose first occurrence the entries read now belong to; null after the header of a
    // section met before, whose later entries no reading sees.
    Image::Section* open = nullptr;
    for (IniNextLine(p); p.kind != kEndOfFile; IniNextLine(p)) {
        if (p.kind == kSectionHeader) {
            if (open && EqualsNoCase(open->name.Text(), p.sectionName.Text(), -1))
                continue;
            open = nullptr;
            if (!mImage->Find(p.sectionName.Text())) {
                mImage->sections.push_back(Image::Section{p.sectionName, {}});
                open = &mImage->sections.back();
            }
        } else if (p.kind == kEntry && open) {
            open->entries.push_back(Image::Entry{p.keyName, p.valueText});
        }
    }
    IniClose(p);
}

IniSnapshot::~IniSnapshot() = default;

int32_t IniSnapshot::GetString(const char16_t* section, const char16_t* key, const char16_t* defaultText,
                               String* out, int16_t* usedDefault) const {
    if (usedDefault)
        *usedDefault = 0;
    if (!defaultText || !out)
        return 0;
    const Image::Section* found = mImage ? mImage->Find(section) : nullptr;
    int32_t length = 0;
    if (!key) {
        // The keys, each followed by the list's end mark, as IniListKeys gives them.
        if (!mImage)
            return 0;
        if (found) {
            for (const Image::Entry& entry : found->entries) {
                *out += entry.key;
                *out += u'\x0001';
                length += entry.key.Length() + 1;
            }
        }
    } else {
        const Image::Entry* match = nullptr;
        for (size_t i = 0; found && !match && i < found->entries.size(); ++i)
            if (EqualsNoCase(found->entries[i].key.Text(), key, -1))
                match = &found->entries[i];
        if (match) {
            *out = match->value;
        } else {
            *out = defaultText;
            if (usedDefault)
                *usedDefault = 1;
        }
        length = out->Length();
    }
    if (length && ResolveIniStringRef(out))
        return out->Length();
    return length;
}

uint16_t IniSnapshot::GetUShort(const char16_t* section, const char16_t* key, uint16_t defaultValue,
                                int16_t* valid, int16_t* missing) const {
    String value;
    const int32_t length = GetString(section, key, u"", &value);
    return static_cast<uint16_t>(ULongFromValue(length, value, defaultValue, valid, missing));
}

bool IniSnapshot::GetBool(const char16_t* section, const char16_t* key, int16_t defaultValue,
                          int16_t* missing) const {
    String value;
    const int32_t length = GetString(section, key, u"", &value);
    return BoolFromValue(length, value, defaultValue, missing);
}

double IniSnapshot::GetReal(const char16_t* section, const char16_t* key, double defaultValue,
                            int16_t* missing) const {
    String value;
    const int32_t length = GetString(section, key, u"", &value);
    return RealFromValue(length, value, defaultValue, missing);
}

int32_t IniSnapshot::ListKeys(const char16_t* section, String* out) const {
    return GetString(section, nullptr, u"", out);
}

bool IniSnapshot::SectionExists(const char16_t* section) const {
    String keys;
    return ListKeys(section, &keys) > 0;
}
