// The "Select Popup" palette of the select tools: deep select, match properties and the tape measure.
#pragma once

// Builds and registers the palette (number 0, opened from the main palette's cell 2).
void BuildSelectPopup();
// Runs the palette's current tool until a command is pending; a click on the deep-select cell first
// selects everything the filter allows.
void RunSelectPalette();
