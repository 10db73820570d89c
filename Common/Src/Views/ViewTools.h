// The command loops of the view tool families of the tool bar: auxiliary views, dynamic view changes and
// zooming; and the analysis displays of the measuring menu (AnalysisDisplay.cpp).
#pragma once

#include <cstdint>

// The auxiliary, section and detail view tools of the "Auxview Popup" (tool-bar item 28).
void AuxViewTool();
// The tool loop of item 31, the "Dynamic View Popup"; returns when a command is chosen.
void DynamicViewTool();
// The tool loop of item 32, the "View Popup"; returns when a command is chosen.
void ViewTool();
// The analysis display of the measuring menu's item (menu group 204).
void AnalysisDisplayCommand(int16_t item);
