// The named colour table: built-in palette, the user's "rgb.txt", lookups by colour and by name.
#include "UserIo/NamedColorTable.h"

#include "Files/SystemFolders.h"
#include "Foundation/Memory.h"
#include "Foundation/ScratchFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/WideText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

// Keeps a fixed array of colours with names, searchable by colour and by name. The constructor
// sets nine basic colours and then reads the user's file from index 9 on; when that yields
// nothing, computed ramps fill the palette instead. An empty name marks a free entry, which is why
// SetEntry gives a nameless colour its numbers as a name. LoadFile records where it started and
// SaveFile writes from the same index, so the basic colours ahead of it stay out of the file.
NamedColorTable* gNamedColors = nullptr;

namespace {

constexpr int kColorFileIndex = 2; // "rgb.txt" among the system files

String WithSuffix2(const String& name) {
    String out;
    out.Format(u"%s2", name);
    return out;
}

bool IsDelimiter(char c) {
    return c == ' ' || c == '\t' || c == ',';
}

// One whole decimal number (an optional sign, then digits), as its low byte; false when the token is
// not completely a number.
bool ParseComponent(const char* token, int length, uint8_t* out) {
    int i = 0;
    bool negative = false;
    if (i < length && (token[i] == '+' || token[i] == '-'))
        negative = token[i++] == '-';
    if (i == length)
        return false;
    // Unsigned arithmetic keeps overflow well defined: 300 is stored as 44, and -1 as 255.
    uint32_t value = 0;
    for (; i < length; ++i) {
        if (token[i] < '0' || token[i] > '9')
            return false;
        value = value * 10u + uint32_t(token[i] - '0'); // wraps like the original's long; low byte kept
    }
    *out = uint8_t(negative ? 0u - value : value);
    return true;
}

// What a line of the colour file holds: a colour (its numbers and its name), a comment or blank line,
// or neither. `whole` asks of the numbers that they be 0 to 255 and not only have a low byte.
enum class ColorLine { Colour, Skipped, Damaged };
ColorLine ReadColorLine(const char* line, uint8_t* rgb, std::string& raw, bool whole = false) {
    const char* p = line;
    while (*p && (IsDelimiter(*p) || *p == '\r'))
        ++p;
    if (!*p || *p == '!')
        return ColorLine::Skipped;
    for (int c = 0; c < 3; ++c) {
        while (*p && IsDelimiter(*p))
            ++p;
        const char* token = p;
        while (*p && !IsDelimiter(*p))
            ++p;
        if (p == token || !ParseComponent(token, int(p - token), &rgb[c]))
            return ColorLine::Damaged;
        // The strict reading also limits the token to four characters, so +255 passes while 00255
        // is damaged.
        if (whole && (*token == '-' || std::strtol(token, nullptr, 10) > 255 || p - token > 4))
            return ColorLine::Damaged;
    }
    while (*p && IsDelimiter(*p))
        ++p;
    // The rest of the line is the name, so spaces and commas inside it are kept and only those at
    // its ends are dropped.
    raw = p;
    while (!raw.empty() && IsDelimiter(raw.back()))
        raw.pop_back();
    // The save writes an entry without a name as its numbers alone; the reading skips it.
    return raw.empty() ? ColorLine::Skipped : ColorLine::Colour;
}

// A name as UTF-8 of at most 255 bytes, cut between characters; a name that has no UTF-8 form (a lone
// surrogate) is written as nothing, so the line reads back as skipped rather than garbled.
std::string NameAsUtf8(const String& name) {
    std::string out;
    try {
        char* bytes = name.ToUtf8(nullptr, -1);
        out = bytes;
        MemFree(bytes);
    } catch (...) {
        return std::string();
    }
    // The byte at cut is the first one dropped; while it is a continuation byte, the cut moves
    // back. If a two-byte character fills bytes 254 and 255, cut goes from 255 to 254 and the
    // whole character is left out.
    if (out.size() > 255) {
        size_t cut = 255;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;
        out.resize(cut);
    }
    return out;
}

} // namespace

String& FormatRgbText(int red, int green, int blue, String& out, const char16_t* prefix,
                      const char16_t* suffix) {
    out.Format(u"%s%hd,%hd,%hd%s", prefix ? prefix : u"", int16_t(red), int16_t(green), int16_t(blue),
               suffix ? suffix : u"");
    return out;
}

NamedColorTable::NamedColorTable() {
    struct Basic {
        int index, red, green, blue;
        uint32_t text;
    };
    static const Basic kBasic[] = {
        {0, 0, 0, 0, StringNo(546)},       {1, 255, 255, 255, StringNo(547)}, {2, 255, 0, 0, StringNo(548)},
        {4, 0, 255, 0, StringNo(549)},     {3, 0, 0, 255, StringNo(550)},     {5, 0, 255, 255, StringNo(551)},
        {6, 128, 128, 128, StringNo(552)}, {7, 255, 0, 255, StringNo(553)},   {8, 255, 255, 0, StringNo(554)},
    };
    for (const Basic& b : kBasic)
        SetEntry(b.index, b.red, b.green, b.blue, NumberedText(b.text).Text());

    // The file is read after the basic colours are set, because StoreLine compares each line with
    // the entries already there.
    if (LoadFile(9) <= 0) {
        struct Ramp {
            int k;
            RgbColor start, end;
            uint32_t text;
            bool suffix2;
        };
        static const Ramp kRamps[] = {
            {0, {0, 0, 0}, {120, 120, 120}, StringNo(546), false},
            {1, {255, 255, 255}, {128, 128, 128}, StringNo(547), false},
            {2, {255, 0, 0}, {128, 0, 0}, StringNo(548), false},
            {9, {144, 16, 16}, {255, 128, 128}, StringNo(548), false},
            {3, {0, 0, 255}, {0, 0, 128}, StringNo(550), false},
            {10, {40, 140, 240}, {128, 128, 255}, StringNo(5646), false},
            {4, {0, 255, 0}, {0, 128, 0}, StringNo(549), false},
            {11, {16, 144, 16}, {128, 255, 128}, StringNo(549), true},
            {5, {0, 255, 255}, {0, 128, 128}, StringNo(551), false},
            {12, {16, 144, 144}, {128, 255, 255}, StringNo(551), true},
            {6, {128, 128, 128}, {16, 16, 16}, StringNo(552), false},
            {13, {144, 144, 144}, {239, 239, 239}, StringNo(552), true},
            {7, {255, 0, 255}, {128, 0, 128}, StringNo(553), false},
            {14, {144, 16, 144}, {255, 128, 255}, StringNo(553), true},
            {8, {255, 255, 0}, {128, 128, 0}, StringNo(554), false},
            {15, {144, 144, 16}, {255, 255, 128}, StringNo(554), true},
        };
        // Sixteen ramps of sixteen shades fill the indices 0 to 255. The first shade of ramps 0 to
        // 8 falls on the basic colours and repeats their values.
        for (const Ramp& r : kRamps) {
            const String name = NumberedText(r.text);
            AddColorRamp(r.k, r.start, r.end, r.suffix2 ? WithSuffix2(name) : name);
        }
    }
    mCount = kNamedColorPalette;
    mLastIndex = -1;
}

void NamedColorTable::AddColorRamp(int k, const RgbColor& start, const RgbColor& end, const String& name) {
    // Fifteen steps lead from the first shade to the sixteenth. From 255 to 128 a step is about
    // -8.47, so shade 1 is 246.53, rounded to 247.
    const double step[3] = {(end.red - start.red) / 15.0, (end.green - start.green) / 15.0,
                            (end.blue - start.blue) / 15.0};
    for (int i = 0; i < 16; ++i) {
        RgbColor shade = end;
        if (i < 15) {
            // std::lround rounds halves away from zero.
            shade.red = uint8_t(std::lround(start.red + i * step[0]));
            shade.green = uint8_t(std::lround(start.green + i * step[1]));
            shade.blue = uint8_t(std::lround(start.blue + i * step[2]));
        }
        String shadeName = name;
        // Only the first shade bears the plain name. The others add their numbers, which tells
        // them apart for FindByName.
        if (i > 0) {
            String numbers;
            FormatRgbText(shade.red, shade.green, shade.blue, numbers, u" (", u")");
            shadeName += numbers;
        }
        // The shades of one ramp lie 16 entries apart: shade 1 of ramp 2 is entry 18.
        SetEntryRgb(k + 16 * i, shade, shadeName.Text());
    }
}

RgbColor& NamedColorTable::GetRGB(RgbColor& out, int32_t index, int16_t* found) const {
    // An index out of range gives a default colour and found 0. GetRGBByName relies on this, as an
    // unknown name reaches it as -1.
    const bool ok = index >= 0 && index < kNamedColorCount;
    out = ok ? mEntries[index].color : RgbColor();
    if (found)
        *found = ok ? 1 : 0;
    return out;
}

RgbColor& NamedColorTable::GetRGBByName(RgbColor& out, const char16_t* name, int16_t* found) const {
    return GetRGB(out, FindByName(name, -1), found);
}

int32_t NamedColorTable::FindByName(const char16_t* name, int32_t notFound) const {
    if (!name)
        return notFound;
    // Free entries are passed over here and the search goes on behind them, unlike in FindColor.
    // With equal names the lowest index wins.
    for (int i = 0; i < kNamedColorCount; ++i)
        if (!mEntries[i].name.IsEmpty() && WideCompareNoCase(mEntries[i].name.Text(), name) == 0)
            return i;
    return notFound;
}

int32_t NamedColorTable::FindColor(int red, int green, int blue, int32_t notFound, int tolerance) {
    int i = 0;
    // The search stops at the first free entry, so colours stored behind a gap are not found. The
    // tolerance holds for each component alone: with 2, a red of 100 matches 98 to 102.
    for (; i < kNamedColorCount && !mEntries[i].name.IsEmpty(); ++i) {
        const RgbColor& c = mEntries[i].color;
        if (std::abs(c.red - red) <= tolerance && std::abs(c.green - green) <= tolerance &&
            std::abs(c.blue - blue) <= tolerance)
            return i;
    }
    // With kNamedColorAdd as notFound, a missing colour is stored in the free entry where the
    // search stopped, named by its numbers; -1 means the table is full.
    if (notFound != kNamedColorAdd)
        return notFound;
    if (i >= kNamedColorCount)
        return -1;
    SetEntry(i, red, green, blue, nullptr);
    return i;
}

const String& NamedColorTable::NameOfRGB(const RgbColor& color) {
    // The returned reference is to one shared string that the next call overwrites, so a caller
    // who needs the name for longer must copy it.
    static String result;
    const int32_t i = FindRGB(color, -1, 0);
    if (i >= 0)
        result = mEntries[i].name;
    else
        FormatRgbText(color.red, color.green, color.blue, result, nullptr, nullptr);
    return result;
}

int16_t NamedColorTable::SetEntry(int32_t index, int red, int green, int blue, const char16_t* name) {
    if (index < 0 || index >= kNamedColorCount)
        return 0;
    NamedColor& e = mEntries[index];
    // Components keep their low byte only, so 256 is stored as 0. A name made from numbers uses
    // the stored values.
    e.color.red = uint8_t(red);
    e.color.green = uint8_t(green);
    e.color.blue = uint8_t(blue);
    if (name && *name)
        e.name = name;
    else
        FormatRgbText(e.color.red, e.color.green, e.color.blue, e.name, nullptr, nullptr);
    return 1;
}

void NamedColorTable::ClearUpper() {
    // Entries beyond the palette lose their names as well, which makes them free for FindColor
    // again.
    for (int i = kNamedColorPalette; i < kNamedColorCount; ++i)
        mEntries[i] = NamedColor();
}

// One line of the colour file: red, green, blue and a name; anything else is skipped.
void NamedColorTable::StoreLine(const char* line, int32_t& next) {
    uint8_t rgb[3];
    std::string raw;
    if (ReadColorLine(line, rgb, raw) != ColorLine::Colour)
        return;
    String name;
    try {
        name.FromUtf8(raw.c_str(), int(raw.size()));
    } catch (...) {
        name.AssignNarrow(raw.c_str()); // an older file in the single-byte code page
    }

    // Compares the line with the first entry of this colour and the first of this name; being the
    // same entry means there is nothing to add.
    const int32_t m = FindColor(rgb[0], rgb[1], rgb[2], -1, 0);
    const int32_t n = FindByName(name.Text(), -1);
    if (m != -1 && m == n)
        return; // this colour under this name is there already
    if (n != -1) {
        String numbers;
        FormatRgbText(rgb[0], rgb[1], rgb[2], numbers, u" (", u")");
        name += numbers;
    }
    SetEntry(next++, rgb[0], rgb[1], rgb[2], name.Text());
}

int32_t NamedColorTable::LoadFile(int32_t start) {
    // Set before any check can fail, so that SaveFile knows its first index even when no file was
    // read.
    mLoadStart = start;
    if (start < 0 || start >= kNamedColorPalette)
        return 0;
    String path;
    if (!GetSystemFilePath(kUserSettingsFolder, kColorFileIndex, &path))
        return 0;
    std::FILE* file = std::fopen(NativePath(path.Text()).c_str(), "rb");
    if (!file)
        return 0;

    int32_t next = start;
    std::string line;
    int ch = 0;
    while (next < kNamedColorPalette && ch != EOF) {
        line.clear();
        // Either line-end character closes a line; the pair CR LF thus yields an extra empty line,
        // which is skipped below.
        while ((ch = std::fgetc(file)) != EOF && ch != '\n' && ch != '\r')
            line.push_back(char(ch));
        // A line with a zero byte is dropped whole, since as a C string it would be cut at that
        // byte.
        if (!line.empty() && line.find('\0') == std::string::npos)
            StoreLine(line.c_str(), next);
    }
    std::fclose(file);
    return next - start;
}

// Answers the number, counted from 1, of the first damaged line, or 0 when there is none or the
// file cannot be opened.
int32_t ColorFileDamage(const char16_t* path) {
    std::FILE* file = path ? std::fopen(NativePath(path).c_str(), "rb") : nullptr;
    if (!file)
        return 0;
    int32_t number = 0, damaged = 0;
    std::string line, raw;
    int ch = 0;
    uint8_t rgb[3];
    while (!damaged && ch != EOF) {
        line.clear();
        // Unlike LoadFile, this splits at LF alone and strips the CR afterwards, so a CR LF pair
        // counts as one line and the number is right.
        while ((ch = std::fgetc(file)) != EOF && ch != '\n')
            line.push_back(char(ch));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ++number;
        if (ReadColorLine(line.c_str(), rgb, raw, true) == ColorLine::Damaged)
            damaged = number;
    }
    std::fclose(file);
    return damaged;
}

int16_t NamedColorTable::SaveFile() {
    String path;
    if (!GetSystemFilePath(kUserSettingsFolder, kColorFileIndex, &path))
        return 0;
    std::string text;
    // Starts where the last LoadFile began to store, or at 0 if that start was negative.
    const int32_t first = mLoadStart < 0 ? 0 : mLoadStart;
    for (int32_t i = first; i < kNamedColorPalette; ++i) {
        char line[32];
        // Three padded components with their spaces take 12 characters, well within the buffer.
        std::snprintf(line, sizeof line, "%03d %03d %03d ", mEntries[i].color.red, mEntries[i].color.green,
                      mEntries[i].color.blue);
        text += line;
        text += NameAsUtf8(mEntries[i].name);
        text += "\r\n";
    }
    // Written aside and renamed over the old file, so that a failed write keeps the user's colours.
    ScratchFile out;
    // Each step runs only if the one before succeeded, so Commit is reached only with the complete
    // text written.
    if (!out.Create(path.Text(), u"rgb.txt.new") || !out.Write(text) || !out.Commit())
        return 0;
    return 1;
}
