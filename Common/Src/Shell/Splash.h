// The splash screen shown while the program starts.
#pragma once

// Opens the splash window (mode 0 at start-up).
void ShowSplash(int mode);
void RepaintSplash();
void CloseSplash();
