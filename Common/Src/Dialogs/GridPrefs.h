// The grid preferences (group 15): grid and snap spacing, size, colour and the start-up switches. Its
// keys are read at start-up, once the drawing's unit is known, not at construction.
#pragma once

#include "Dialogs/PrefsGroup.h"
#include "Model/RgbColor.h"

class GridPrefs : public PrefsGroup {
public:
    GridPrefs();
    void OnStartup() override;

    int16_t gridShown = 0;
    double gridDX = 0.0;       // "GridDX", inches
    double gridDY = 0.0;       // "GridDY"
    uint16_t sizeX = 0;        // "SizeX"
    uint16_t sizeY = 0;        // "SizeY"
    int16_t displayAsDots = 0; // "DisplayAsDots"
    int16_t gridOnAtStart = 0; // "GridOnAtStart"
    int16_t snapOnAtStart = 0; // "SnapOnAtStart"
    RgbColor gridColor;        // "GridColor"
    RgbColor gridColorWritten;
};
