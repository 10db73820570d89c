// The program's fixed alert boxes: all owned by no window, topmost and modal for the whole program.
#pragma once

#include <cstdint>

// "Unable to load 'strings' file", captioned "Installation problem!", with a warning icon and OK.
void SYS_ShowStringsFileError();

// Asks whether to save the changes to a drawing: Yes, No, Cancel. `answer` becomes 1 for Yes, 2 for No
// and 4 for Cancel. Returns 1.
int SYS_AskSaveChanges(uint8_t* answer, const char16_t* drawingName);

// A question with Yes, No and Cancel: 1 for Yes, 2 for No, 4 for Cancel.
int SYS_AskYesNoCancel(const char16_t* text);

// The fixed OK/Cancel question; true for OK.
bool SYS_AskOkCancel();

// The alert by kind that the shell's message box uses: 1 and 3 a warning with OK, 2 a question with Yes
// and No, 4 information with OK; any other kind a warning captioned "Unknown Alert Option". True only
// when kind 2 was answered Yes.
bool SYS_Alert(int kind, const char16_t* text, const char16_t* caption);

// An error box captioned "Error" with OK; returns true.
bool SYS_ShowError(const char16_t* text);
