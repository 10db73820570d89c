// The command loops of the editing tool families.
#include "Tools/EditTools.h"

#include "UserIo/PointInput.h"

// Minimal until the corner tools are built: it will run the palette's current corner tool.
void CornerTool() {
    WaitForCommand();
}

// Minimal until the transform tools are built: it will run the palette's current transform.
void XFormTool() {
    WaitForCommand();
}

// Minimal until the transformed-copy tools are built: it will run the palette's current copy tool.
void XFormCopyTool() {
    WaitForCommand();
}

// Minimal until the show/hide tool is built: it will run the palette's current show or hide command.
void ShowHideTool() {
    WaitForCommand();
}

// Minimal until the selection transforms are built: it will apply the item's transform.
void ApplyTransformToSelection(int16_t) {}

// Minimal until the Change Type dialog is built: it will change the kind of the entity, or of the
// selection.
void ChangeTypeDialog(DrawingEntity*) {}
