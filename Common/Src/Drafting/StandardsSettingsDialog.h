// The Standards Settings dialog: the dimension standards of the style table, the user's own standards
// saved, replaced and deleted, and pictures of the zero-suppression choices.
#pragma once

#include "UserIo/DialogBase.h"

#include <cstdint>

class ComboBox;
class DimensionStyle;
struct DimensionStyleEntry;

// Runs the dialog over a copy of the style it starts from; the style itself is never written. 0 when the
// user closed it.
int16_t RunStandardsSettingsDialog(const DimensionStyle& style);
