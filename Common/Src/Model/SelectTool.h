// The select tool and the entity it shows on the prompt bar.
#pragma once

// Refills the prompt bar from the entity it shows; nothing without a prompt bar.
void RefreshQuickBarEntity();
// The command loops of the selection tool (tool-bar item 1) and of the tools of the "Select Popup"
// (item 2); each runs until a command is pending.
void SelectTool();
void SelectPopupTool();
