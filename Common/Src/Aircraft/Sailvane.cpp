// The aircraft-design pack's palette and tool.
#include "Aircraft/Sailvane.h"

// Minimal until the aircraft-design pack is built: it will run the pack palette's current tool.
void RunSailvaneTool() {}

// Minimal until the aircraft-design pack is built: it will delete the pack's palette.
void DestroySailvanePopup() {}
