// The window table in Qt terms; for the platform layer's sources and tests only.
#pragma once

#include <cstdint>

class QWidget;

// The widget in slot n, or null.
QWidget* WindowInSlot(int32_t n);
// Puts a widget (the frame, the MDI client, a window of a record) into slot n.
void SetWindowSlot(int32_t n, QWidget* widget);
