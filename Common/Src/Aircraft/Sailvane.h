// The aircraft-design pack's palette and tool.
#pragma once

// Runs the pack's current tool (command group 113).
void RunSailvaneTool();
// Deletes the pack's palette at shut-down.
void DestroySailvanePopup();
