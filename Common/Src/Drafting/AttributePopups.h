// The fill-pattern and colour popups of the attribute palettes.
#pragma once

// Builds the fill-pattern popup (id 252).
void BuildFillPatternPopup();
// Builds the pen colour and fill colour popups (ids 251 and 250).
void BuildColorPopups();
