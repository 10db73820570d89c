// The prompt-bar hooks of the conic and ellipse tools.
#include "Curves/ConicEllipseHooks.h"

// Minimal until the conic tool is built: the bar shows only the conic's label.
void AttachConicToPromptBar(ConicEntity*) {}

// Minimal until the ellipse tool is built: the bar shows only the ellipse's label.
void AttachEllipseToPromptBar(EllipseEntity*) {}
