// Whether the selection holds curves, listing them.
#pragma once

class DynArray;

// Whether a selected, pickable entity of the drawing is a curve (with texts: or a text); every such entity
// is appended to the list when one is given.
bool HasSelectedCurves(bool withTexts, DynArray* list);
