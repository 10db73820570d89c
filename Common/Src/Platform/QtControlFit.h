// Keeps every control's text whole at the fonts the program runs with: the program lays out its
// dialogs in its own rectangles, and the platform widens a control whose text needs more room, moving
// what lies to its right and widening what holds it. For the platform layer's sources only.
#pragma once

#include <QRect>

class QString;
class QWidget;

// Records the rectangle the program gave a control (in its parent's coordinates) and places the
// control there, widened where its text needs it.
void SetProgramRect(QWidget* control, const QRect& rect);
// Records the size the program gave a dialog window, which its controls may widen.
void NoteProgramSize(QWidget* dialog, const QSize& size);
// The rectangle the program gave the control; its geometry when it never gave one.
QRect ProgramRect(QWidget* control);
// Lays out the dialog that holds `window` (or `window` itself when it is a dialog) again after a
// change of a control's text, font, visibility or rectangle; nothing while the dialog is not shown.
void RefitDialogOf(QWidget* window);
// Lays out the dialog's controls now, as it is about to be shown.
void FitDialogControls(QWidget* dialog);
// Lays out the dialog's controls now and keeps its width as the least it has from then on.
void KeepDialogWidth(QWidget* dialog);
// Makes the control as wide as the text would need from now on, whatever text it shows: a label whose
// text changes does not move what lies to its right at each change.
void KeepRoomForText(QWidget* control, const QString& text);
