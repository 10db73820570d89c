// The command loops of the auxiliary view tools of the tool bar; the analysis displays of the measuring
// menu are in AnalysisDisplay.cpp.
#pragma once

#include <cstdint>

// The auxiliary, section and detail view tools of the "Auxview Popup" (tool-bar item 28).
void AuxViewTool();
// The analysis display of the measuring menu's item (menu group 204).
void AnalysisDisplayCommand(int16_t item);
