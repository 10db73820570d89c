// The line style table: the named sets of colour, width, line type and dash scale (shown as pen
// styles) that entities' pen indices number: nine built in, then the user's and the drawing's own.
#pragma once

#include "Foundation/String.h"
#include "Model/RgbColor.h"

#include <cstdint>
#include <cstdio>
#include <vector>

class DrawingEntity;

constexpr int kBuiltinLineStyles = 9;

struct LineStyle {
    explicit LineStyle(const char16_t* text = nullptr);

    // 1 for the record of file version 9 and later (counted name), 0 before version 6.
    int16_t Write(std::FILE* file, int16_t encoding, int fileVersion) const;
    // One style record; 0 for a record version other than 1 or 2 (the style keeps its defaults).
    int16_t Read(std::FILE* file, int16_t encoding);
    // Names (case-sensitive), built-in flag, width, line type, scale and reserved fields; not the
    // colour.
    bool Equals(const LineStyle& other) const;

    int16_t builtin = 0;
    String name;
    RgbColor color;
    float width = 1.0f; // > 0 pixels; < 0 minus a width in inches
    uint8_t lineType = 0;
    float lineTypeScale = 1.0f;
    uint8_t reserved1 = 0, reserved2 = 0;
    float reserved3 = 0.0f, reserved4 = 0.0f;
};

class LineStyleTable {
public:
    // The nine built-in styles, with widths for the current unit system.
    LineStyleTable();
    ~LineStyleTable();
    LineStyleTable(const LineStyleTable&) = delete;
    LineStyleTable& operator=(const LineStyleTable&) = delete;

    int Count() const { return int(styles.size()); }
    // Style n from 1; null for 0 and past the end.
    LineStyle* At(int n) const;
    // Appends a user style and marks the document modified; 0 when it cannot be made.
    int16_t Add(const String& name, const RgbColor& color, float width, uint8_t lineType,
                float lineTypeScale);
    // User style userNumber (style userNumber + 9); 0 when there is none.
    int16_t Modify(uint8_t userNumber, const char16_t* name, const RgbColor& color, float width,
                   uint8_t lineType, float lineTypeScale);
    // Removes user style userNumber; the later ones move down by one number.
    int16_t Remove(uint8_t userNumber);
    // Widths of the built-in styles for the unit system of the drawing.
    void SetBuiltinWidths();
    // The drawing's user styles; nothing (0) before file version 6.
    int16_t Write(std::FILE* file, int16_t encoding, int fileVersion) const;
    // Reads a drawing's user styles, reusing equal ones, and renumbers the pens of the entities read
    // from `first` on; 0 for a record version it does not know.
    int16_t Read(std::FILE* file, int16_t encoding, DrawingEntity* first);
    // The position of an equal user style, or of the new style appended (taking ownership).
    int FindOrAppend(LineStyle* style);
    void RemapEntityPens(DrawingEntity* first);

    std::vector<LineStyle*> styles; // style n at n - 1; owned
    std::vector<int32_t>* readMap = nullptr;
};

// Null before start-up makes it and after shut-down.
extern LineStyleTable* gLineStyleTable;

void CreateLineStyleTable();
void DestroyLineStyleTable();
// The first style named so (any letter case), its number through `number`.
LineStyle* FindLineStyleByName(const char16_t* text, uint8_t* number);
int LineStyleNumberByName(const char16_t* text);
