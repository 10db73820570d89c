// The select tool.
#include "Model/SelectTool.h"

#include "UserIo/PointInput.h"

// Minimal until the select tool is built: it will run the prompt-bar editor of the entity's kind.
void RefreshQuickBarEntity() {}

// Minimal until the select tool is built: it will pick, drag and edit entities; until then it waits for
// the next command.
void SelectTool() {
    WaitForCommand();
}

// Minimal until the Select Popup's tools are built: it will run the palette's current select tool.
void SelectPopupTool() {
    WaitForCommand();
}
