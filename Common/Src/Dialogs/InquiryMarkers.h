// The points and lines that the properties dialogs leave in the drawing on OK.
#pragma once

class DrawingEntity;

// Draws the new entity, adds it to the drawing and records its creation; the first marker opens the
// undo group named by `undoName` (`opened` says whether it is open). A null entity is skipped.
void AddInquiryMarker(DrawingEntity* entity, bool& opened, const char16_t* undoName);
