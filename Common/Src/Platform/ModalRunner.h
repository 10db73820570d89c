// Runs the program's message boxes and file dialogs, or answers them from the test script; for the
// platform layer's sources only.
#pragma once

#include "Platform/ScriptedAnswers.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

class QDialog;
class QWidget;

// The window that was active as a modal window opened, so that its end can give the activation back.
// A desktop's window manager does that itself; without one, X lets the input focus fall to the root
// window when the focused window goes, and keys typed next reach no window until a click.
// Made as each modal window starts. From the first one on, and likewise only without a window manager, a
// press on a window that the running modal window holds up puts the modal window on top and gives it the
// activation, instead of reaching the held-up window.
class ModalActivation {
public:
    // `owner`: the modal window's owner, taken when no window was active.
    explicit ModalActivation(QWidget* owner = nullptr);
    // Once `modal` ends (closed already, or about to close): when it held the activation and no window
    // manager runs, the window that was active before (else the owner, else the frame) is activated
    // again, if it still shows.
    void GiveBack(const QWidget* modal) const;

private:
    QPointer<QWidget> mBefore;
    QPointer<QWidget> mOwner;
};

// Puts the modal window that holds up the program's other windows, if one runs, on top and makes it active:
// a window raised over it (the frame, brought forward for a second start) would hide it while it still
// holds the program. False when none runs.
bool RaiseHoldingModalWindow();

// Runs the toolkit's dialog modally and gives the activation back at its end; what `exec` returned.
int RunModalDialog(QDialog& dialog);

// Shows a task-modal, topmost message box owned by no window and returns the button that closed it
// (Cancel, or OK for a box with OK alone, when it was closed otherwise).
SysBoxButton RunMessageBox(const QString& text, const QString& caption, SysBoxIcon icon,
                           SysBoxButtons buttons);

// A file dialog request and its outcome.
struct FileDialogRun {
    bool open = false;
    QString title;
    QString folder;
    QString name;
    QString defaultExtension;
    QString filter; // the program's "description|patterns|" form
    int filterIndex = 1;
    bool preview = false;    // a preview of the native drawing under the cursor
    bool folderOnly = false; // the user picks a folder, not a file
    // Outcome:
    QString chosenPath;
    int chosenFilterIndex = 1;
    uint32_t errorCode = 0; // why the dialog failed; 0 for a plain cancel
};

// Runs the dialog; true when the user chose a file.
bool RunFileDialog(FileDialogRun& run);

// While scripting, takes the next popup-menu answer into `command` and returns true; false when no
// script runs (the menu is then shown).
bool TakeScriptedMenuAnswer(int32_t* command);

// While scripting, takes the next toolkit dialog answer (the button to press and what looks at the
// dialog first); false when none is queued, and the dialog then runs as usual.
bool TakeScriptedDialogAnswer(int32_t* buttonId, std::function<void(SysWindow*)>* look);

// A scripted answer of the Print or printer set-up dialog.
struct ScriptedPrintAnswer {
    bool confirm = false;
    int32_t firstPage = 0, lastPage = 0; // 0 and 0: all pages
};

// While scripting, records what the print dialog offered and takes the next answer into `answer`;
// false when no script runs (the dialog is then shown).
bool TakeScriptedPrintAnswer(const SysShownPrintDialog& shown, ScriptedPrintAnswer* answer);
