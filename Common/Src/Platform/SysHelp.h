// Help pages: an HTML page of the help folder opened in the desktop's browser.
#pragma once

#include "Foundation/String.h"

// Opens the page (a file path) in the browser; false when the file does not exist or cannot be opened.
// While pages are only recorded, the page is remembered instead of opened.
bool SYS_OpenHelpPage(const char16_t* path);
// Tests switch this on, so that no browser starts; the last page asked for is then remembered.
void SYS_RecordHelpPagesOnly(bool on);
const String& SYS_LastHelpPage();
