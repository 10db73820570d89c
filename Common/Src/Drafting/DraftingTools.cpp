// The command loops of the drafting tool families.
#include "Drafting/DraftingTools.h"

#include "UserIo/PointInput.h"

// Minimal until the polygon tools are built: it will run the palette's current polygon tool.
void PolygonTool() {
    WaitForCommand();
}

// Minimal until the text tools are built: it will run the palette's current text tool.
void TextTool() {
    WaitForCommand();
}
