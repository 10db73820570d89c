// The program's one table of named colours: the user's palette of 256 entries (nine basic colours and
// either the colours of "rgb.txt" or built-in ramps) and a spill area of 256 entries for lookups.
#pragma once

#include "Foundation/String.h"
#include "Model/RgbColor.h"

#include <cstdint>

constexpr int kNamedColorCount = 512;
constexpr int kNamedColorPalette = 256;
// The not-found value that asks FindColor to add a colour it does not find.
constexpr int kNamedColorAdd = -512;

struct NamedColor {
    RgbColor color;
    String name;
};

class NamedColorTable {
public:
    // Builds the palette: the basic colours, then "rgb.txt" from entry 9, or the built-in ramps.
    NamedColorTable();

    // The colour of index 0-511 and found 1; black and found 0 otherwise. `found` may be null.
    RgbColor& GetRGB(RgbColor& out, int32_t index, int16_t* found) const;
    // The colour of the first entry with that name (case-blind); black and found 0 when none.
    RgbColor& GetRGBByName(RgbColor& out, const char16_t* name, int16_t* found) const;
    // The index of the first entry with that name (case-blind, whole text), else `notFound`.
    int32_t FindByName(const char16_t* name, int32_t notFound) const;
    // The first named entry whose components each lie within `tolerance` of the colour. When none:
    // kNamedColorAdd stores the colour in the first free entry (named by its numbers) and returns its
    // index, or -1 when the table is full; any other `notFound` is returned as it is.
    int32_t FindColor(int red, int green, int blue, int32_t notFound, int tolerance);
    int32_t FindRGB(const RgbColor& color, int32_t notFound, int tolerance) {
        return FindColor(color.red, color.green, color.blue, notFound, tolerance);
    }
    // The name of the exact entry, or the colour's "r,g,b" text. The result lives in one shared text
    // that the next call overwrites.
    const String& NameOfRGB(const RgbColor& color);
    // Stores a colour; an empty or null name names it by its numbers. 0 for an index outside 0-511.
    int16_t SetEntry(int32_t index, int red, int green, int blue, const char16_t* name);
    int16_t SetEntryRgb(int32_t index, const RgbColor& color, const char16_t* name) {
        return SetEntry(index, color.red, color.green, color.blue, name);
    }
    // Reads the user's colour file into the palette from `start`; the number of colours stored.
    int32_t LoadFile(int32_t start);
    // Writes the palette from the start of the last load to entry 255 back to the colour file; 0 when
    // it cannot be written.
    int16_t SaveFile();
    // Empties the spill area 256-511.
    void ClearUpper();

    const NamedColor& Entry(int index) const { return mEntries[index]; }
    int32_t Count() const { return mCount; }

private:
    void AddColorRamp(int k, const RgbColor& start, const RgbColor& end, const String& name);
    void StoreLine(const char* line, int32_t& next);

    int32_t mCount = kNamedColorPalette;
    NamedColor mEntries[kNamedColorCount];
    int16_t mLastIndex = -1;
    int32_t mLoadStart = 9; // the save writes from here
};

// The table, made by start-up and deleted at tear-down; null before that.
extern NamedColorTable* gNamedColors;

// The first line of a colour file that is neither blank, a comment ("!") nor three numbers from 0 to 255
// and a name (or no name, as the save writes an unnamed entry); 0 when every line is.
int32_t ColorFileDamage(const char16_t* path);

// out = prefix + "r,g,b" + suffix; null prefix or suffix count as empty.
String& FormatRgbText(int red, int green, int blue, String& out, const char16_t* prefix,
                      const char16_t* suffix);
