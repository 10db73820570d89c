// The prompt-bar hooks of the conic and ellipse tools: a selected conic or ellipse shows its fields on the
// prompt bar, and typing edits it. Also the Ctrl copy placement that they and the circle tools share.
#pragma once

class ConicEntity;
class DrawingEntity;
class EllipseEntity;

void AttachConicToPromptBar(ConicEntity* conic);
void AttachEllipseToPromptBar(EllipseEntity* ellipse);

// While Ctrl stays down, each click places a copy of `*source` moved from its first point to the snapped
// click, on the work layer, attached to the prompt bar and recorded as one undo step named by `undoText`.
// `*source` is read at each click, so a source that left the drawing places nothing. `placed`, when
// given, is told of each copy once it is recorded.
void PlaceCopiesWhileCtrlHeld(DrawingEntity* const* source, int undoText,
                              void (*placed)(DrawingEntity* copy) = nullptr);
