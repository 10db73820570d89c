// The frame window and its MDI client in Qt terms; for the platform layer's sources and tests only.
#pragma once

#include <cstdint>

class QMainWindow;
class QString;
class QMdiArea;
class QMenu;
class QWidget;
struct SysMessage;

// The frame ("VEK-TRAX Frame"), or null when none exists.
QMainWindow* FrameWindow();
// The MDI client ("mdiclient") inside the frame, or null.
QMdiArea* MdiClientWindow();
// The number of a window: 100 the frame, 101 the MDI client, 0-99 windows of the window table; -1 for
// any other widget.
int16_t WindowNumberOfWidget(QWidget* window);
// Makes the drawing window the MDI client's current child and its drawing the current drawing; false
// for a widget that is no drawing window (or one that is closing).
bool SYS_ActivateWindowByHandle(QWidget* window);
// The system's keys of the MDI client: Ctrl+Tab and Ctrl+F6 bring the next drawing window forward, with
// Shift the previous one; true when the message is such a key (or the character of Ctrl+Tab), which is
// then used up.
bool SYS_TranslateMdiKeys(const SysMessage& message);
// Puts the list of the drawing windows, the current one checked, at the end of the menu, in place of the
// list it held; choosing an entry brings that window forward.
void FillWindowListMenu(QMenu* menu);
// A press outside the drawing and floating windows (a popup menu's item, a dialog's button) comes between
// the presses in them: the next press there is the first of a click again, never the second of a double
// click.
void ForgetLastWindowPress();
// The frame's title: its own name (set by SetFrameName) and, while a drawing window is the MDI client's
// current child, " - [" that window's title "]", whether the window is maximised or not. Set again at
// once and once more after the events in hand, since the MDI client puts its own words there when a
// window is maximised or restored.
void SetFrameName(const QString& name);
void RefreshFrameTitle();
