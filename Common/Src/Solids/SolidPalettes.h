// The five solid tool palettes (Solid Primitives, Solid Profiles, Solid Features, Solid Utils and Local
// Face) that open from cells of the main tool palette, and the metric defaults of the feature commands.
#pragma once

class PopupPalette;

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
