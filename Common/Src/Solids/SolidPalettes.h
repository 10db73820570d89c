// The five solid tool palettes (Solid Primitives, Solid Profiles, Solid Features, Solid Utils and Local
// Face) that open from cells of the main tool palette, and the metric defaults of the feature commands.
#pragma once

#include <cstddef>
#include <cstdint>

class PopupPalette;

// One cell of a tool flyout: its bitmap, its name and tip texts and the command it starts (null: the
// cell waits for another command).
struct PaletteCell {
    const char* bitmap;
    uint32_t firstText;
    uint32_t secondText;
    void (*command)();
};

// A tool flyout: its name, palette number, the main palette's cell that opens it, caption and cells;
// moreTexts, when given, sets texts of cells beyond those shown before the palette opens.
struct PaletteSpec {
    const char16_t* name;
    int16_t number;
    int16_t mainCell;
    uint32_t title;
    const PaletteCell* cells;
    int16_t count;
    void (*moreTexts)(PopupPalette*) = nullptr;
};

template <size_t N>
constexpr int16_t CountOf(const PaletteCell (&)[N]) {
    return int16_t(N);
}

// One row of tool-icon cells at (100, 100) with the described cells' bitmaps and texts, linked to its
// main-palette cell and registered; null when it could not be made.
PopupPalette* BuildToolPopup(const PaletteSpec& spec);
// The registered palette's current cell; -1 when the palette is not registered.
int16_t CurrentPaletteCell(int16_t number);
// Runs the cell's command, or waits for another command when the cell has none or is not one of the
// palette's.
void RunPaletteCell(const PaletteSpec& spec, int16_t cell);

// Each built once at start-up and never freed here; null when it could not be made.
extern PopupPalette* gSolidPrimitivesPopup;
extern PopupPalette* gSolidProfilesPopup;
extern PopupPalette* gSolidFeaturesPopup;
extern PopupPalette* gSolidUtilsPopup;
extern PopupPalette* gLocalFacePopup;

// The palette numbers; a palette's cells post (number, cell) through the main palette's cell.
constexpr short kSolidPrimitivesPalette = 25;
constexpr short kSolidProfilesPalette = 26;
constexpr short kSolidFeaturesPalette = 27;
constexpr short kSolidUtilsPalette = 28;
constexpr short kLocalFacePalette = 29;

// BuildSolidPalettes (SolidTools.h) builds the five palettes in this order, then sets the commands'
// metric defaults.
void BuildSolidPrimitivesPopup();
void BuildSolidProfilesPopup();
void BuildSolidFeaturesPopup();
void BuildSolidUtilsPopup();
void BuildLocalFacePopup();

// The lengths the feature commands start from, in inches; metric values replace them once when the
// preferred unit is millimetre or centimetre.
struct FeatureDefaults {
    double filletRadius = 0.5;
    double filletEndRadius = 0.5;
    double bossHeight = 0.5;
    double holeRadius = 0.5; // shared by the hole and the boss
    double holeDepth = 0.5;
    double boreDepth = 0.25;
    double boreRadius = 0.75;
    double sinkRadius = 0.75;
    double facesLengths[2] = {0.1, 0.1};
    double offsetLength = 0.25;
    double shellThickness = 0.25;
    double chamferDistances[4] = {0.5, 0.5, 0.5, 0.5};
    double bendLength = 1.0;
};
extern FeatureDefaults gFeatureDefaults;

// The metric values of the feature commands, then those of the profile commands; nothing for units other
// than millimetre and centimetre.
void InitSolidCommandDefaults();
