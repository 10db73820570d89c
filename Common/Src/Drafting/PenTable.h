// The pen table (up to eight named pen widths per unit system), the current attributes that every new
// entity takes, the start-up step that reads them, and the attribute summary of the selection that the
// attribute menus and popups read.
#pragma once

#include "Foundation/String.h"
#include "Model/LineAttributes.h"
#include "Model/RgbColor.h"

#include <cstdint>

class DrawingEntity;

constexpr int kPenTableSize = 8;

struct PenTableEntry {
    int16_t number = 0; // 1..8; 0 a free entry
    String label;
    float width = 0.0f; // inches

    // True when the entry exists, w >= 0 and the width equals w exactly.
    static bool HasWidth(const PenTableEntry* entry, double w);
};

extern PenTableEntry gPenTable[kPenTableSize];
// The colour and width every new dimension takes.
extern LineAttributes gDimensionPen;

// Rebuilds the pen table from "MetricPens" or "ImperialPens" (by the drawing's unit) of the ini file;
// null: the user's preferences. Without a usable key the default pens of the unit system.
void LoadPenTable(const char16_t* iniPath);
PenTableEntry* FindPen(int number);
double GetPenWidth(int number);
// The label, copied into the buffer when one is given; null for no pen, an empty label or width 0.
const char16_t* GetPenLabel(int number, char16_t* buffer, int length);
bool PenWidthIs(int number, double w);
// Reloads the pens for the drawing's unit system and refreshes the width menu and palettes.
void ReloadPenTable();
// Start-up: the current pen, arrows, dimension pen and fill from the user's preferences, the pen table
// and the attribute popups. `iniPath` null: the user's preferences.
void LoadDefaultPen(const char16_t* iniPath = nullptr);

// Whether the dimension tool is the main tool palette's current tool (dimension mode).
bool IsDimensionToolCurrent();

// Which kinds carry which attribute.
bool TakesArrowFlags(DrawingEntity* e);
bool TakesArrows(DrawingEntity* e);
bool TakesWidth(DrawingEntity* e);
bool TakesLineType(DrawingEntity* e);
bool TakesPenStyle(DrawingEntity* e);
bool IsFillable(DrawingEntity* e);

// The first selected pickable entity of the drawing (with arrows when asked); null for none.
DrawingEntity* FirstSelectedEntity(bool needArrows);
DrawingEntity* FirstSelectedWidthEntity();

// What the selected entities (or, with none summarised, the current attributes) have in each attribute
// and whether they differ.
struct AttributeSummary {
    // fromSelection: the selected entities; else empty (the current attributes).
    explicit AttributeSummary(bool fromSelection = true);
    void Reset();
    void AddSelection();
    void AddEntity(DrawingEntity* e);

    bool PenStyleApplies() const;
    bool LineTypeApplies() const;
    bool ArrowFlagsApply() const;
    bool FillApplies() const;
    bool HatchApplies() const;
    bool WidthApplies() const;
    bool ArrowsApply() const;
    bool IsArrowStyle(int s) const;
    bool StartArrowShown() const;
    bool EndArrowShown() const;

    int32_t count = 0;
    uint8_t penStyleSeen = 0;
    uint8_t penStyle = 0;
    uint8_t penStyleDiffers = 0;
    RgbColor color;
    uint8_t colorDiffers = 0;
    uint8_t widthSeen = 0;
    float width = 0.0f;
    uint8_t widthDiffers = 0;
    uint8_t lineTypeSeen = 0;
    uint8_t lineType = 0;
    uint8_t lineTypeDiffers = 0;
    float lineTypeScale = 1.0f;
    uint8_t lineTypeScaleDiffers = 0;
    uint8_t arrowsSeen = 0;
    uint8_t arrowStyle = 0;
    uint8_t arrowStyleDiffers = 0;
    float arrowLength = 0.0f;
    uint8_t arrowLengthDiffers = 0;
    float arrowWidth = 0.0f;
    uint8_t arrowWidthDiffers = 0;
    uint8_t arrowFlagsSeen = 0;
    int16_t startShown = 0;
    uint8_t startShownDiffers = 0;
    int16_t endShown = 0;
    uint8_t endShownDiffers = 0;
    uint8_t fillSeen = 0;
    RgbColor fillColor;
    uint8_t fillColorDiffers = 0;
    uint8_t fillPattern = 0;
    uint8_t fillPatternDiffers = 0;
};
