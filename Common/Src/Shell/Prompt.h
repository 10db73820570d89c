// The prompt line of the prompt bar.
#pragma once

class String;

// Kind 1 shows and remembers the text, 4 shows it only, 5 shows the remembered text again.
void ShowPrompt(int kind, int flag, const String& text);

// The cursor's coordinates on the prompt bar: kind 2 resets the readout, kind 10 shows the snap point,
// any other kind the point under window pixel (x, y); unless forced, an unchanged pixel does nothing.
void ShowCursorCoordinates(int kind, int x, int y, int force);
// Lays the prompt bar out for the frame's new client width.
void LayoutPromptBar(int width);
