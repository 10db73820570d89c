// Feature control frames: the frame record with its rows, unit bases and datum references, its place in
// the native drawing file, and the table of the GD&T symbols with the font they are drawn in.
#pragma once

#include "Foundation/String.h"
#include "Foundation/Vec3.h"

#include <cstdint>
#include <cstdio>

// A datum reference: none (-1), one letter (1) or a common datum of two letters (2).
struct GdtDatumRef {
    int16_t kind = -1;
    String letter;
    String secondLetter;
    int16_t modifier = -1; // 1 maximum, 2 least material condition, 3 regardless of feature size
    int16_t secondModifier = -1;
};

// The per-unit basis of a tolerance: 1 per unit length, 2 per unit area (length X width).
struct GdtUnitBasis {
    int16_t kind = -1;
    double length = 0;
    double width = 0;
};

// One row of the frame; a characteristic of -1 marks the row empty.
struct GdtCompartment {
    int16_t characteristic = -1; // 1-14
    int16_t diameterZone = -1;
    double tolerance = 0;
    GdtUnitBasis unitBasis;
    int16_t materialModifier = -1;
    int16_t zoneModifier = -1; // 1 free state, 2 statistical, 3 tangent plane
    int16_t projectedZone = -1;
    double projectedHeight = 0;
    GdtDatumRef datums[3];
};

// The data of one feature control frame. The layout results are filled by the frame dimension's
// layout and are not stored. Copying copies every field; datum letters are shared by reference count.
struct GdtFrame {
    int16_t showLeader = 1;
    int16_t frameOnly = 0;
    int16_t toleranceType = 3; // 1 None, 2 Single, 3 UpperLower, 4 Limit1, 5 Limit2
    int16_t featureCount = 0;
    int16_t featureSymbol = -1; // 1-11
    double nominalValue = 0;
    double upperValue = 0;
    double lowerValue = 0;
    int16_t valueSuffix = -1;   // 1 MIN, 2 MAX, 3 AVG, 4 THRU
    int16_t valueModifier = -1; // 1 free state, 2 statistical
    int16_t isReference = 0;
    int16_t frameKind = 1; // 1 one row, 2 two rows, 3 composite
    int16_t showAllAround = 0;
    GdtCompartment rows[2];
    Vec3 origin{0, 0, 0};
    double symbolWidth = 0;
    double toleranceWidth = 0;
    double modifierWidth = 0;
    double projectedWidth = 0;
    double datumWidths[3] = {0, 0, 0};
    double rowHeight = 0;
};

// The most characters of a datum letter text read from a file.
constexpr int kGdtDatumLetterMax = 7;
constexpr int kGdtSymbolCount = 37;

// Symbol indexes that the frame code names.
enum GdtSymbol : int {
    kGdtPlusMinus = 0,
    kGdtDiameter = 3,
    kGdtModFreeState = 5,
    kGdtModLeastMC = 9,
    kGdtModMaxMC = 10,
    kGdtProjTolZone = 12,
    kGdtRegardlessFS = 13,
    kGdtStatTol = 14,
    kGdtTangentPln = 15,
    kGdtAllAround = 17,
};

// The symbol index a feature-symbol code 1-11 draws; -1 for any other code.
int GdtFeatureSymbolIndex(int code);
// The symbol index of a characteristic 1-14 (code + 19); -1 for any other code.
int GdtCharacteristicSymbolIndex(int code);
// The symbol index of a material modifier code (1-3), a zone modifier code (1-3) and a value modifier
// code (1-2); -1 for any other code.
int GdtMaterialModifierSymbolIndex(int code);
int GdtZoneModifierSymbolIndex(int code);
int GdtValueModifierSymbolIndex(int code);
// The symbol's name, also its "gdt.ini" key; null outside 0-36.
const char16_t* GdtSymbolName(int index);

// The one-character text of a symbol, loading the table on first use; no text and code 0 outside 0-36.
const String& GdtSymbolText(int index, int16_t* code);
const String& GdtSymbolText(int index);
// The GD&T font named in "gdt.ini" (empty while the file or its header is missing; retried each call).
const String& GdtFontName();
// The platform font index of the GD&T font; 0 while it is not installed (retried each call).
int32_t GdtFontId();
// Reads the codes of all symbols from "gdt.ini" once; nothing while the file is missing.
void LoadGdtSymbols();
// Empties the symbol table and the caches, so that the next use reads "gdt.ini" again; a path makes
// that file take the place of the installation's "gdt.ini" (null goes back to the installation's).
void ResetGdtSymbols(const char16_t* iniPath = nullptr);

// True when the text is not empty and every character is one of "ABCDEFGHJKLMNPRSTUVWXYZ".
bool IsDatumLetters(const String& text);
// 0, 1 or 2 rows, and whether the frame is composite.
int GdtFrameRowCount(const GdtFrame& frame, bool* composite);

// The frame record of the native file (after the dimension's leading 16-bit 1). The writer answers
// 101. The reader makes a new frame into *frame (the caller owns it) and answers 101, or 102 when the
// record is cut short or damaged (nothing is then made).
int16_t WriteGdtFrame(std::FILE* file, int type, const GdtFrame& frame);
int16_t ReadGdtFrame(std::FILE* file, int type, GdtFrame** frame);
