// Finds texts that a dialog shows only in part: for the checks that walk the program's dialogs.
#pragma once

#include "Foundation/String.h"

#include <vector>

struct SysWindow;

// One line for every shown label, check box, radio button or push button of the dialog whose text is
// wider (or, wrapped, taller) than the room its control gives it at the fonts in use, and for every
// such text that runs into another shown control. Empty when every text shows whole.
std::vector<String> SYS_FindCutTexts(SysWindow* dialog);
