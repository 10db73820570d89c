// The splash screen shown while the program starts.
#include "Shell/Splash.h"

// Minimal until the splash screen is built: it will show the product's picture while starting.
void ShowSplash(int) {}

// Minimal until the splash screen is built: it will paint the splash window again.
void RepaintSplash() {}

// Minimal until the splash screen is built: it will close the splash window.
void CloseSplash() {}
