// The choices with which the Model To Sheet command lays views of the selected parts out on sheets, and
// the texts it fills into the sheet template's title block.
#pragma once

#include "Foundation/String.h"

#include <cstdint>

struct ModelToSheetSettings {
    // The title block's placeholders; an empty value leaves its placeholder as it stands.
    String company;
    String designer;
    String title;
    String description;
    String date;
    String templateName;
    double scale = 1.0; // paper length per model length; -1 for no fixed scale
    // The layers made for the last sheet: the sheet and, under it, its frame, symbol and view layers.
    uint16_t sheetLayer = 0;
    uint16_t frameLayer = 0;
    uint16_t symbolLayer = 0;
    uint16_t viewLayer = 0;
    // The hidden-line style of the views.
    int32_t method = 7;
    // 1 keeps the generated drawing views; 0 turns them into plain geometry.
    int16_t useDrawViews = 1;
    int16_t onePartPerSheet = 0;
    int16_t ignoreCurves = 1;
    // Line-style numbers of the edges; 0 for none.
    int32_t visibleStyle = 0;
    int32_t hiddenStyle = 0;
    int32_t holesStyle = 0;
    int32_t tangentStyle = 0;
    int32_t outlineStyle = 0;
};
