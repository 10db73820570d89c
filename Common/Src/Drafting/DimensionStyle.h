// Dimension styles: the record of every setting that decides how a dimension looks, its values for each
// drafting standard, its ini form, and the names of text placements and tolerance types.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>
#include <cstdio>

class DrawingEntity;
class IniSnapshot;
struct GdtFrame;

// The number of text slots a dimension has; a count read from a file must be checked against it.
constexpr int kDimensionTextSlots = 55;
// The text-slot count of a dimension record: 7 below record version 3, else the stored 16-bit count.
// A stored count outside 0-55 cannot be held by the slots: -1, and the reader refuses the record.
int ReadTextSlotCount(std::FILE* file, int type, int recordVersion);
// Characters of a style name, the terminating NUL included.
constexpr int kDimensionStyleNameSize = 32;

// Style indexes: 1-11 the standards, 12 and up the user's styles, 0 no standard, -1 a named style that
// is in no table.
constexpr int16_t kStandardAnsi = 1;
constexpr int16_t kStandardArchitecture = 7;
constexpr int16_t kStandardDualSide = 8;
constexpr int16_t kStandardStackedFraction = 10;
constexpr int16_t kStandardFraction = 11;
constexpr int16_t kStandardCount = 11;

// DimFlags bits that the style itself sets.
constexpr uint16_t kDimFlagStackedFraction = 0x04;
constexpr uint16_t kDimFlagAssociative = 0x08;
constexpr uint16_t kDimFlagTypedValue = 0x20;
constexpr uint16_t kDimFlagFraction = 0x40;

// Lengths are inches of the sheet. A style is copied as a whole record; the text slots and the frame
// slot belong to the dimension that holds the copy, and the style code never follows them.
class DimensionStyle {
public:
    int16_t index = 0;
    char16_t name[kDimensionStyleNameSize] = {};
    double extensionOver = 0;
    double extensionGap = 0;
    double textOffset = 0;
    double nextOffset = 0;
    double firstOffset = 0;
    int16_t textToleranceType = 1;
    uint16_t linearNumDec = 3;
    uint16_t linearTol = 3;
    uint8_t textPlacement = 2;
    int16_t dimLeadingZeros = 0;
    int16_t dimTrailingZeros = 0;
    int16_t tolLeadingZeros = 0;
    int16_t tolTrailingZeros = 0;
    int16_t units = -1;
    uint16_t arrowType = 13;
    double arrowLeader = 0;
    double arrowHeight = 0;
    double arrowLength = 0;
    double tolTextSizePct = 0;
    double upperTolerance = 0;
    double lowerTolerance = 0;
    int16_t dimLineInside = 0;
    int16_t witnessStart = 1;
    int16_t witnessEnd = 1;
    Vec3 textXAxis{1, 0, 0};
    Vec3 textYAxis{0, 1, 0};
    Vec3 textNormal{0, 0, 1};
    DrawingEntity* textSlots[kDimensionTextSlots] = {};
    int16_t fontId = 0;
    uint8_t fontStyle = 0;
    double fontHeight = 0.25;
    double styleFactor = 1.0;
    uint8_t showMeasuredValue = 1;
    uint16_t dimFlags = 0;
    GdtFrame* gdtFrameSlot = nullptr;

    // Every field to its first value (the text font, style and height from gDefaultDimStyle once the
    // application state exists), then the standard of the index.
    DimensionStyle& Init(int16_t standard);
    // The standard's values over a style whose name and unset fields stay as they are; decimals, unit,
    // tolerance form, text plane and font from gDefaultDimStyle are reset first.
    DimensionStyle& InitStandard(int16_t standard);
    // The values of the standards table; an unknown index takes the last row and becomes index 0.
    void ApplyStandard(int16_t standard);

    // Stores the index and answers the previous one; 0-9 clear the stacked-fraction bit, 10 sets it,
    // 11 sets the fraction bit.
    int16_t SetIndex(int16_t newIndex);
    int16_t GetIndex() const { return index; }
    // Copies the name into the buffer (at most size - 1 characters) and answers the buffer; without a
    // buffer answers the record's own name.
    const char16_t* GetName(char16_t* buffer, int size) const;
    // Keeps at most 31 characters.
    void SetName(const char16_t* text);
    bool IsStackedFraction() const;
    bool IsFraction() const;

    // The comparison that finds the table style a dimension's style came from (sizes within 0.0001).
    bool Equals(const DimensionStyle& other) const;

    // The style's keys into the section of an ini file; 0 for a missing file or section name.
    int Save(const char16_t* section, const char16_t* path) const;
    // Reads every key of the section, keeping the current value of a missing or unreadable key; 0 when
    // the file or the section is missing, which leaves the record as it was.
    int Load(const char16_t* section, const char16_t* path);
    // The same from a file read once, for a table that loads many styles of one file.
    int Load(const IniSnapshot& file, const char16_t* section);

    // Takes the look of the table's style of that index; decimals, unit and text plane stay.
    void CopyFromTable(int16_t tableIndex);
};

// The default dimension style: new dimensions are made from it; made at program start with the values
// of no standard.
extern DimensionStyle gDefaultDimStyle;

// Names of text placements (0 "<unknown>", 1-4) and tolerance types (0 "<unknown>", 1-11), as the
// ini files and lists show them. Null for a code without a name; the name is copied into the buffer
// when one is given.
const char16_t* PlacementName(int code, char16_t* buffer, int size);
const char16_t* ToleranceTypeName(int code, char16_t* buffer, int size);
// The code whose name equals the text ignoring case; 0 when none does.
int PlacementFromName(const char16_t* text);
int ToleranceTypeFromName(const char16_t* text);
