// Scripted answers for modal boxes and file dialogs, so that tests never wait for a person: while a
// script runs, a box or dialog is not shown; it takes the next scripted answer and records what it
// would have shown.
#pragma once

#include "Foundation/String.h"

#include <cstdint>
#include <functional>

struct SysWindow;

// Buttons of the program's message boxes, as a box reports the one that closed it.
enum SysBoxButton {
    SysButtonOk = 1,
    SysButtonCancel = 2,
    SysButtonAbort = 3,
    SysButtonRetry = 4,
    SysButtonIgnore = 5,
    SysButtonYes = 6,
    SysButtonNo = 7,
};

enum SysBoxIcon { SysIconNone, SysIconWarning, SysIconQuestion, SysIconInformation, SysIconError };

enum SysBoxButtons { SysButtonsOk, SysButtonsOkCancel, SysButtonsYesNo, SysButtonsYesNoCancel };

// What a message box showed.
struct SysShownBox {
    String text;
    String caption;
    SysBoxIcon icon = SysIconNone;
    SysBoxButtons buttons = SysButtonsOk;
};

// What a file dialog offered.
struct SysShownFileDialog {
    bool open = false;
    String title;
    String folder;           // the folder it started in
    String name;             // the proposed file name
    String defaultExtension; // without the dot; empty for none
    String filter;           // "description|patterns|" entries, as the program builds them
    int filterIndex = 0;     // 1-based entry selected at the start
};

// Queues the button that the next message box is closed with, and starts scripting.
void SYS_ScriptBoxAnswer(SysBoxButton button);

// Queues the answer of the next file dialog: the chosen file's full path and the 1-based filter entry
// the user ended with; a null path cancels the dialog. Starts scripting.
void SYS_ScriptFileDialogAnswer(const char16_t* path, int filterIndex);

// Queues the command that the next popup menu is closed with (0: dismissed without a choice), and
// starts scripting.
void SYS_ScriptMenuAnswer(int32_t command);

// Queues the answer of the next toolkit dialog that runs modally: once it is shown, `look` (when given)
// sees its window, then the dialog's button `buttonId` (98 OK, 99 Cancel) is pressed; a dialog that the
// press does not end ends with that id. Starts scripting.
void SYS_ScriptDialogAnswer(int32_t buttonId, std::function<void(SysWindow*)> look = nullptr);

// What the Print or printer set-up dialog offered.
struct SysShownPrintDialog {
    bool setupOnly = false;
    int32_t lastPage = 0;    // the last page proposed
    int32_t highestPage = 0; // the highest page allowed
};

// Queues the answer of the next Print or printer set-up dialog: confirmed or cancelled, and the page
// range the user chose (0 and 0 for all pages). Starts scripting.
void SYS_ScriptPrintDialogAnswer(bool confirm, int32_t firstPage = 0, int32_t lastPage = 0);

// Ends scripting and drops unused answers. While scripting, a box or dialog with no answer left stops
// the program with a message instead of waiting.
void SYS_EndScriptedAnswers();

// The last box and the last file dialog that took a scripted answer.
const SysShownBox& SYS_LastScriptedBox();
const SysShownFileDialog& SYS_LastScriptedFileDialog();
const SysShownPrintDialog& SYS_LastScriptedPrintDialog();
