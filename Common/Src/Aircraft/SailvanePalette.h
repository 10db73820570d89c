// The aircraft-design pack's palette.
#pragma once

// Builds and registers the pack's palette (113, "Sailvane Popup").
void BuildSailvanePopup();
