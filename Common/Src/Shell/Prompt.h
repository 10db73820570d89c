// The prompt line and hint lines of the prompt bar, and its cursor readout.
#pragma once

#include <cstdint>

class String;
struct RgbColor;
struct Vec3;

// The colour into which the hint lines fade: the system's button face, taken when the bar opens.
extern RgbColor gHintEndColour;

// Kind 1 shows and remembers the text, 4 shows it only, 5 shows the remembered text again. The text is
// split at "." (or, after a leading "@", at the character that follows it): the first part goes on the
// prompt line, the next three on the hint lines. Nothing shows while a report prints or no window is
// current.
void ShowPrompt(int kind, int flag, const String& text);
// The numbered text as the prompt (kind 1).
void ShowNumberedPrompt(uint32_t number);
// The prompt that kind 5 shows again; empty without a prompt bar.
const String& GetRememberedPrompt();

// The cursor's coordinates on the prompt bar: kind 2 resets the readout, kind 10 shows the snap point,
// any other kind the point under window pixel (x, y); unless forced, an unchanged pixel does nothing.
void ShowCursorCoordinates(int kind, int x, int y, int force);
// Shows the point (null: the origin) in the X, Y, Z readout, unless it is the one shown.
void ShowCoordinateValues(const Vec3* point);
