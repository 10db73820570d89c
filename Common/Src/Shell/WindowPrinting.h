// Printing the current window, the printer set-up and the file summary.
#pragma once

#include <cstdint>

class String;

// The text of the drawing's summary field (1-9): that of the last hidden summary text carrying the
// number, or empty.
String GetSummaryField(int field);
// Sets the text of every hidden summary text carrying the number; with none, adds one. Whether an
// existing one was changed.
bool SetSummaryField(const String& text, int field);
// The "File Summary" dialog over the drawing's summary fields.
void FileSummaryCommand();
// The platform's printer set-up; the print layouts follow the chosen paper.
void PrintSetupCommand();
// Prints the picture of the current window on one page. Mode -1 asks whether to print a background
// that is not white as it is, 0 prints on white, any other value as it is (-2 without repainting the
// window first). Whether a print job started.
bool PrintCurrentWindow(int16_t mode);
