// The frame window and its MDI client in Qt terms; for the platform layer's sources and tests only.
#pragma once

#include <cstdint>

class QMainWindow;
class QMdiArea;
class QWidget;

// The frame ("VEK-TRAX Frame"), or null when none exists.
QMainWindow* FrameWindow();
// The MDI client ("mdiclient") inside the frame, or null.
QMdiArea* MdiClientWindow();
// The number of a window: 100 the frame, 101 the MDI client, 0-99 windows of the window table; -1 for
// any other widget.
int16_t WindowNumberOfWidget(QWidget* window);
