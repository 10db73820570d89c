// The palette of the select tools.
#pragma once

// Builds and registers the select-tools palette (id 0, "Select Popup").
void BuildSelectPopup();
