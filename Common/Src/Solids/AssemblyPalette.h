// The palette of the assembly commands and the assembly command's entries.
#pragma once

#include <cstdint>

class PopupPalette;

constexpr int16_t kAssemblyPaletteNumber = 201;
// The Window menu's slot of the palette.
constexpr int kAssemblyPaletteSlot = 7;

extern PopupPalette* gAssemblyPalette;

// Builds and registers the assembly palette (201): connect, mate, align and insert, hidden at start.
void BuildAssemblyPopup();
// Places one part against another by connecting points, mating or aligning faces, or inserting an axis;
// runs in the prompt bar's current mode until another command is chosen.
void AssemblyCommand();
// A cell of the assembly palette: the command in the cell's mode (0 connect, 1 mate, 2 align, 3 insert).
void AssemblyPaletteCommand(int16_t cell);
