// The eye dropper: the match-properties tool of the "Select Popup".
#pragma once

// Runs the tool until a command is pending.
void EyeDropperTool();
