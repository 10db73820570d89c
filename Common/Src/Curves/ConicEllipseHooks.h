// The prompt-bar hooks of the conic and ellipse tools: a selected conic or ellipse shows its fields on the
// prompt bar, and typing edits it.
#pragma once

class ConicEntity;
class EllipseEntity;

void AttachConicToPromptBar(ConicEntity* conic);
void AttachEllipseToPromptBar(EllipseEntity* ellipse);
