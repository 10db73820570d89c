// The colour chooser with the sixteen custom colours the user keeps in the preferences file.
#pragma once

#include <cstdint>

struct RgbColor;

// Shows the colour dialog, starting from named colour *indexIn when that is 0-255, else from
// *rgbInOut. Confirmed: the colour goes to *rgbInOut (the index is left alone), changed custom colours
// are written back, and the result is 1. Cancelled or failed: 0 and nothing changes.
int16_t SYS_ChooseColor(const int16_t* indexIn, RgbColor* rgbInOut, int32_t owner);

// Tests answer the next colour dialog without showing it: the colour chosen (null cancels) and, when
// given, the sixteen custom colours the user left in it.
void SYS_ScriptColorAnswer(const RgbColor* chosen, const RgbColor* customColors);
// The colour the last scripted dialog started from.
RgbColor SYS_LastScriptedColorStart();
