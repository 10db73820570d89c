// The five surface tool palettes that open from cells of the main tool palette, the lengths the surface
// commands start from, and the surface whose values the prompt bar edits.
#pragma once

#include <cstdint>

class DynArray;
class PopupPalette;
class SurfaceEntity;

// Each built once at start-up and never freed here; null when it could not be made.
extern PopupPalette* gSurfacePopup;
extern PopupPalette* gSurfaceFeaturePopup;
extern PopupPalette* gSurfaceUtilsPopup;
extern PopupPalette* gSurfaceLocalPopup;
extern PopupPalette* gSurfaceUtils2Popup;

constexpr int16_t kSurfacePalette = 17;
constexpr int16_t kSurfaceFeaturePalette = 18;
constexpr int16_t kSurfaceUtilsPalette = 19;
constexpr int16_t kSurfaceLocalPalette = 20;
constexpr int16_t kSurfaceUtils2Palette = 24;
// The "Surface Popup" cell whose vector sweep starts from the curves already selected.
constexpr int16_t kSweepPointsCell = 5;

// BuildSurfacePalettes (SolidTools.h) builds the five in this order, then sets the starting lengths.
void BuildSurfacePopup();
void BuildSurfaceUtilsPopup();
void BuildSurfaceLocalPopup();
void BuildSurfaceFeaturePopup();
void BuildSurfaceUtils2Popup();

// The lengths (inches) the surface commands offer first and keep between runs.
struct SurfaceCommandDefaults {
    double tubeRadius = 1.0;
    double filletValue = 0.5;
    double offsetValue = 0.25;
    double draftValue = 2.0;
    double sweepX = 0;
    double sweepY = 0;
    double sweepZ = 1.0;
    double sweepLength = 1.0;
};
extern SurfaceCommandDefaults gSurfaceDefaults;

// The starting lengths for a drawing in the unit: millimetre and centimetre drawings start from round
// metric values; every other unit keeps the inch values.
void InitSurfaceCommandDefaults(int16_t drawingUnit);

// The surface whose values the prompt bar's fields change; null when none.
extern SurfaceEntity* gEditedSurface;
// The surfaces the last run of the revolve or the vector sweep made, which their fields change.
extern DynArray gLastSurfaces;

// Puts a selected surface's values on the prompt bar, by its subtype; first forgets the last-made
// surfaces (a null surface does only that).
void EditSurfaceOnQuickBar(SurfaceEntity* surface);
