// The aircraft-design pack's palette.
#pragma once

#include <cstdint>

class PopupPalette;

// The palette's number: its clicks arrive as commands of this group.
constexpr int16_t kSailvanePalette = 113;
// Its item in the application state's table of palettes that the Window menu shows and hides.
constexpr int kSailvaneMenuItem = 19;
constexpr int16_t kSailvaneCells = 14;

// The pack's palette; null before it is built or when it could not be made.
extern PopupPalette* gSailvanePopup;

// Builds and registers the pack's palette (113, "Sailvane Popup"), hidden, and records its window as
// item 19 of the application state's palettes.
void BuildSailvanePopup();
