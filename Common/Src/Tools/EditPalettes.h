// The palettes of the editing tools.
#pragma once

#include <cstdint>

// The transformed-copy palette and its cell on the main tool bar.
constexpr int16_t kXFormCopyPalette = 30;
constexpr int16_t kXFormCopyToolBarCell = 16;

// Build and register the corner (9), transform (12, with the transform-copy palette 30) and show/hide
// (114) palettes. The corner palette also hands the dimension tools the corner tools' two-curve pick.
void BuildCornerPopup();
void BuildXFormPopup();
// The transformed-copy palette (30), built with the transform palette.
void BuildXFormCopyPopup();
void BuildShowHidePopup();
