// The stroke font: reading "plotter.txt" into the glyph table.
#include "Drafting/StrokeFont.h"

#include "Files/SystemFolders.h"
#include "Foundation/IniLines.h"
#include "Foundation/Memory.h"
#include "Foundation/ScratchFile.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Platform/SysFonts.h"
#include "Shell/ErrorLog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

StrokeGlyph* gStrokeFontGlyphs[kStrokeGlyphCodes] = {};

namespace {

void FreeGlyph(StrokeGlyph* glyph) {
    if (!glyph)
        return;
    for (int i = 0; i < glyph->strokeCount; ++i) {
        MemFree(glyph->strokes[i].points);
        MemFree(glyph->strokes[i].flags);
    }
    delete[] glyph->strokes;
    delete glyph;
}

// The lines of the file, handed out one by one; the floats of a stroke may run over several lines.
class LineSource {
public:
    explicit LineSource(std::FILE* file) : mFile(file) {}

    bool Next(std::string& line) {
        if (!mFile || !ReadIniByteLine(mFile, line))
            return false;
        // A line of ASCII reads as its bytes; any other takes the text's own reading of each byte, with
        // every character outside ASCII as "?" (and a NUL byte dropped).
        if (std::any_of(line.begin(), line.end(), [](char c) { return c == 0 || (c & 0x80) != 0; })) {
            String wide;
            for (const char c : line)
                wide.AppendNarrowChar(c);
            line.clear();
            for (int i = 0; i < wide.Length(); ++i)
                line.push_back(wide[i] < 128 ? char(wide[i]) : '?');
        }
        ++mNumber;
        return true;
    }
    int Number() const { return mNumber; }

private:
    std::FILE* mFile;
    int mNumber = 0;
};

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

// "%hd" at the start of the text; false when there is no number.
bool ReadShort(const char*& at, long* value) {
    char* end = nullptr;
    *value = std::strtol(at, &end, 10);
    if (end == at)
        return false;
    at = end;
    return true;
}

// A stroke's 2n floats, starting on the next line and running over as many lines as they need.
bool ReadStrokePoints(LineSource& lines, int n, float* values) {
    int got = 0;
    std::string line;
    while (got < 2 * n) {
        if (!lines.Next(line))
            return false;
        const char* at = line.c_str();
        while (got < 2 * n) {
            char* end = nullptr;
            double v = std::strtod(at, &end);
            if (end == at)
                break;
            if (!std::isfinite(v) || std::fabs(v) > 1e6)
                return false;
            values[got++] = float(v);
            at = end;
        }
        // A line that holds something other than numbers cuts the stroke off.
        if (got < 2 * n && !IsBlank(at))
            return false;
    }
    return true;
}

// While the start-up check asks, the line where the reading stopped instead of a note in the log.
bool gCheckingStrokeFont = false;
int gStrokeFontDamageLine = 0;

// The glyphs of a whole file that the start-up check read, with the file's path and bytes: the load
// that follows takes them when it reads the same bytes there, instead of reading the glyphs again.
struct CheckedStrokeFont {
    std::string path;
    std::string bytes;
    StrokeGlyph* glyphs[kStrokeGlyphCodes] = {};
};
CheckedStrokeFont* gCheckedStrokeFont = nullptr;

void ClearGlyphTable() {
    for (StrokeGlyph*& glyph : gStrokeFontGlyphs) {
        FreeGlyph(glyph);
        glyph = nullptr;
    }
}

void DropCheckedStrokeFont() {
    if (!gCheckedStrokeFont)
        return;
    for (StrokeGlyph* glyph : gCheckedStrokeFont->glyphs)
        FreeGlyph(glyph);
    delete gCheckedStrokeFont;
    gCheckedStrokeFont = nullptr;
}

// The whole file from its start, leaving it at its start again; false when it could not all be read.
bool ReadFileBytes(std::FILE* file, std::string& bytes) {
    bytes.clear();
    const bool whole = ReadRestOfFile(file, bytes);
    std::clearerr(file);
    return std::fseek(file, 0, SEEK_SET) == 0 && whole;
}

void Damaged(int lineNumber, const char* why) {
    if (gCheckingStrokeFont) {
        gStrokeFontDamageLine = lineNumber;
        return;
    }
    String reason;
    reason.FromUtf8(why);
    String text;
    text.Format(u"\"plotter.txt\" line %d: %s; the glyphs before it are kept", lineNumber, reason);
    LogError(text, u"stroke font", 0);
}

} // namespace

void FreeStrokeFont() {
    ClearGlyphTable();
    DropCheckedStrokeFont();
}

void ReadStrokeFont(std::FILE* file) {
    LineSource lines(file);
    std::string line;
    while (lines.Next(line)) {
        if ((!line.empty() && line[0] == '#') || (line.size() > 1 && line[1] == '#') || IsBlank(line))
            continue;
        const char* at = line.c_str();
        long code = 0;
        if (!ReadShort(at, &code)) {
            Damaged(lines.Number(), "a glyph header without a code");
            break;
        }
        char* end = nullptr;
        double advance = std::strtod(at, &end);
        if (end == at || !std::isfinite(advance) || std::fabs(advance) > 1e3) {
            Damaged(lines.Number(), "a glyph header without an advance");
            break;
        }
        if (code < 0 || code >= kStrokeGlyphCodes) {
            lines.Next(line);
            Damaged(lines.Number(), "a glyph code outside 0 to 254");
            break;
        }
        long strokeCount = -1;
        if (!lines.Next(line) || (at = line.c_str(), !ReadShort(at, &strokeCount)) || strokeCount < 0 ||
            strokeCount > kStrokeMaxStrokes) {
            Damaged(lines.Number(), "a stroke count outside 0 to 10");
            break;
        }
        StrokeGlyph* glyph = new StrokeGlyph;
        glyph->advance = float(advance);
        glyph->strokes = strokeCount > 0 ? new GlyphContour[size_t(strokeCount)] : nullptr;
        bool whole = true;
        for (int s = 0; s < strokeCount && whole; ++s) {
            long n = -1, kind = 0;
            whole = lines.Next(line) && (at = line.c_str(), ReadShort(at, &n)) && ReadShort(at, &kind);
            // A slot keeps room for 20 points a stroke: a longer stroke would run past it.
            if (!whole || n < 0 || n > kStrokeMaxPoints) {
                Damaged(lines.Number(), "a stroke whose point count is not 0 to 20");
                whole = false;
                break;
            }
            float values[2 * kStrokeMaxPoints];
            if (!ReadStrokePoints(lines, int(n), values)) {
                Damaged(lines.Number(), "a stroke cut off before its last point");
                whole = false;
                break;
            }
            GlyphContour& stroke = glyph->strokes[s];
            stroke.points = static_cast<Vec3f*>(MemAlloc(sizeof(Vec3f) * kStrokeMaxPoints));
            stroke.flags = static_cast<uint8_t*>(MemAlloc(kStrokeMaxPoints));
            glyph->strokeCount = uint8_t(s + 1);
            if (!stroke.points || !stroke.flags) {
                whole = false;
                break;
            }
            for (int k = 0; k < n; ++k) {
                stroke.points[k].Set(float(values[2 * k] * kGlyphUnits),
                                     float(values[2 * k + 1] * kGlyphUnits), float(advance));
                stroke.flags[k] = kind == 1 ? 1 : kind == 2 ? uint8_t(k % 2 == 0) : 0;
            }
            stroke.pointCount = uint8_t(n);
        }
        if (!whole) {
            FreeGlyph(glyph);
            break;
        }
        // A code read twice keeps its later glyph.
        FreeGlyph(gStrokeFontGlyphs[code]);
        gStrokeFontGlyphs[code] = glyph;
    }
    if (!gStrokeFontGlyphs[32])
        gStrokeFontGlyphs[32] = new StrokeGlyph;
}

void LoadStrokeFontFrom(const char16_t* path) {
    ClearGlyphTable();
    CheckedStrokeFont* checked = gCheckedStrokeFont;
    const std::string native = path ? NativePath(path) : std::string();
    std::FILE* file = path ? std::fopen(native.c_str(), "rb") : nullptr;
    // The file is read every time, so that a change since the check is always seen.
    std::string bytes;
    if (file && checked && checked->path == native && ReadFileBytes(file, bytes) && bytes == checked->bytes) {
        std::copy(std::begin(checked->glyphs), std::end(checked->glyphs), gStrokeFontGlyphs);
        std::fill(std::begin(checked->glyphs), std::end(checked->glyphs), nullptr);
    } else {
        ReadStrokeFont(file);
    }
    if (file)
        std::fclose(file);
    DropCheckedStrokeFont();
}

int StrokeFontFileDamage(const char16_t* path) {
    const std::string native = path ? NativePath(path) : std::string();
    std::FILE* file = path ? std::fopen(native.c_str(), "rb") : nullptr;
    if (!file)
        return 0;
    auto checked = std::make_unique<CheckedStrokeFont>();
    checked->path = native;
    const bool whole = ReadFileBytes(file, checked->bytes);
    gCheckingStrokeFont = true;
    gStrokeFontDamageLine = 0;
    FreeStrokeFont();
    ReadStrokeFont(file);
    gCheckingStrokeFont = false;
    std::fclose(file);
    // Only the glyphs of a whole file are kept: a damaged one is read again by the load, which notes
    // the damage in the log.
    if (whole && gStrokeFontDamageLine == 0) {
        std::copy(std::begin(gStrokeFontGlyphs), std::end(gStrokeFontGlyphs), checked->glyphs);
        std::fill(std::begin(gStrokeFontGlyphs), std::end(gStrokeFontGlyphs), nullptr);
        gCheckedStrokeFont = checked.release();
    }
    ClearGlyphTable();
    return gStrokeFontDamageLine;
}

void LoadPlotterFont() {
    String path;
    LoadStrokeFontFrom(GetFolderFilePath(kSystemFilesFolder, u"plotter.txt", &path) ? path.Text() : nullptr);
}

const StrokeGlyph* StrokeGlyphFor(int c) {
    if (c == 176)
        c = 161;
    const StrokeGlyph* glyph = c >= 0 && c < kStrokeGlyphCodes ? gStrokeFontGlyphs[c] : nullptr;
    return glyph ? glyph : gStrokeFontGlyphs[32];
}

bool StrokeCharAdvance(int c, double* advance) {
    const StrokeGlyph* glyph = StrokeGlyphFor(c);
    if (!glyph || glyph->strokeCount == 0)
        return false;
    if (advance)
        *advance = glyph->advance;
    return true;
}
