// The prompt line.
#include "Shell/Prompt.h"

// Minimal until the prompt bar is built: it will show the text on its prompt line.
void ShowPrompt(int, int, const String&) {}

// Minimal until the prompt bar is built: it will show (or reset) the cursor's coordinates.
void ShowCursorCoordinates(int, int, int, int) {}

// Minimal until the prompt bar is built: it will lay its fields out across the new width.
void LayoutPromptBar(int) {}
