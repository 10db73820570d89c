// The selection-mask palette, told of changes to the drawing and its layers.
#pragma once

// 7 after an undo group or a drawing change; the layer tree sends 2, 10, 7 or 15.
void SelectMaskNotify(int code);
