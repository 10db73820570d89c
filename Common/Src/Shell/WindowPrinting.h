// Printing the current window, the printer set-up and the file summary.
#pragma once

#include <cstdint>

// The "File Summary" dialog over the drawing's summary fields.
void FileSummaryCommand();
// The platform's printer set-up; the print layouts follow the chosen paper.
void PrintSetupCommand();
// Prints the current window as it is shown (mode -1 asks about the background); whether a job started.
bool PrintCurrentWindow(int16_t mode);
