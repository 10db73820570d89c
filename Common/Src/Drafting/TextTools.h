// The text tools of the "Text Popup": texts typed onto the drawing at a point, along a curve, at an angle
// and in a box, and the edits of an existing text's string, angle and box text.
#pragma once

#include <cstdint>

class DrawingEntity;
class String;
class TextEntity;

// The angle the angled-text tool shows and gives new texts (degrees); kept between uses.
extern double gTextAngle;
// The text whose string the prompt bar edits, or null.
extern TextEntity* gTextEditEntity;

// The four tools (palette cells 0 to 3).
void PlaceTextTool();
void TextAlongPathTool();
void TextAtAngleTool();
void TextInBoxTool();

// Typing straight onto the drawing window at a screen point in the current text settings, with a caret,
// until Enter, Escape, a click or a command: Ctrl+Enter inserts a line break "\P", Backspace takes the
// last character (or the whole "\P"), zooming and panning carry the typed text with its model point.
// The typed text goes to `out`; answers the ending code (13 Enter, 27 Escape, 1 a palette click, 2 a
// click in the drawing, 0 when a command ended it).
int16_t TypeTextInPlace(int32_t x, int32_t y, String& out);

// The prompt-bar callbacks of the angle field and of a text's string.
void OnTextAngleEdited(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t inProgress);
void OnTextStringEdited(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t inProgress);
// Shows the text's string in the prompt bar for editing.
void StartTextEditPrompt(TextEntity* text);
