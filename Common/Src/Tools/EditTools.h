// The command loops of the editing tool families: corners, transforms and transformed copies, and
// the show/hide palette's tool.
#pragma once

#include <cstdint>

class DrawingEntity;

void CornerTool();
void XFormTool();
void XFormCopyTool();
// The tool of the show/hide palette (command group 114).
void ShowHideTool();
// Runs align or distribute operation `item` (menu group 182) on the selection, asking for a selection and
// a point as it needs them.
void ApplyTransformToSelection(int16_t item);
