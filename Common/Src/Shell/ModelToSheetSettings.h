// The choices with which the Model To Sheet command lays views of the selected parts out on sheets.
#pragma once

#include "Foundation/String.h"

#include <cstdint>

struct ModelToSheetSettings {
    String templateName;
    double scale = 1.0; // paper length per model length; -1 for no fixed scale
    int32_t method = 7;
    int16_t useDrawViews = 1;
    int16_t onePartPerSheet = 1;
    int16_t ignoreCurves = 1;
    // Line-style numbers of the edges; 0 for none.
    int32_t visibleStyle = 0;
    int32_t hiddenStyle = 0;
    int32_t holesStyle = 0;
    int32_t tangentStyle = 0;
    int32_t outlineStyle = 0;
};
