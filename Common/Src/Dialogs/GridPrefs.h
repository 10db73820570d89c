// The grid preferences (group 15): grid and snap spacing, size, look and the start-up switches. Its
// keys are read at start-up, once the drawing's unit is known, not at construction.
#pragma once

#include "Dialogs/PrefsGroup.h"
#include "Foundation/Vec3.h"
#include "Model/RgbColor.h"

#include <cstdint>

// The ten stored values of the grid.
struct GridValues {
    double gridDX = 1.0;       // "GridDX", inches
    double gridDY = 1.0;       // "GridDY"
    double snapDX = 0.25;      // "SnapDX"
    double snapDY = 0.25;      // "SnapDY"
    uint16_t sizeX = 5;        // "SizeX": grid cells along X
    uint16_t sizeY = 5;        // "SizeY"
    int16_t displayAsDots = 0; // "DisplayAsDots"
    int16_t gridOnAtStart = 0; // "GridOnAtStart"
    int16_t snapOnAtStart = 0; // "SnapOnAtStart"
    RgbColor gridColor;        // "GridColor"
};

// The built-in values of the drawing's unit system overlaid by the keys of one file (the snap
// spacings derived from "SnapDiv"). `divisions` receives the snap divisions.
void ReadGridDefaults(const char16_t* section, const char16_t* file, GridValues& out, uint16_t* divisions);

class GridPrefs : public PrefsGroup {
public:
    GridPrefs();
    // Reads every key: the shipped file's values serve as the defaults of the user's file.
    void OnStartup() override;
    void Save() override;
    void CreatePage(PreferencesDialog* dialog, PrefsPageList* pages) override;

    // Stores the shown flag with the grid menu item's check mark; answers the previous flag.
    int16_t SetGridShown(int16_t shown);
    // Inverts the shown flag with the check mark; answers the new flag.
    int16_t ToggleGrid();

    int16_t gridShown = 0;
    double gridDX = 0.0;
    double gridDY = 0.0;
    double snapDX = 0.0;
    double snapDY = 0.0;
    uint16_t sizeX = 0;
    uint16_t sizeY = 0;
    int16_t displayAsDots = 0;
    int16_t gridOnAtStart = 0;
    int16_t snapOnAtStart = 0;
    RgbColor gridColor;
    Vec3 gridBoxMin; // the grid as last displayed
    Vec3 gridBoxMax;
    GridValues written; // last-written copies

    GridValues Values() const;
    void SetValues(const GridValues& values);
};
