// The fixed alert boxes, their texts and their result codes.
#include "Platform/SysAlerts.h"

#include "Foundation/StringTable.h"
#include "Platform/ModalRunner.h"
#include "Platform/QtText.h"

namespace {

// The answer codes of the three-way questions.
int YesNoCancelCode(SysBoxButton button) {
    // The codes 1, 2 and 4 are the callers' answer values. Any other button gives 0, which
    // SYS_AskSaveChanges takes as no answer and SYS_AskYesNoCancel hands straight to its caller.
    switch (button) {
    case SysButtonYes:
        return 1;
    case SysButtonNo:
        return 2;
    case SysButtonCancel:
        return 4;
    default:
        return 0;
    }
}

// Turns a numbered text of the string table into a Qt string for the boxes below.
QString QtNumberedText(uint32_t number) {
    StringRef text(number);
    return ToQString(text.GetText());
}

} // namespace

void SYS_ShowStringsFileError() {
    RunMessageBox(QStringLiteral("Unable to load 'strings' file"), QStringLiteral("Installation problem!"),
                  SysIconWarning, SysButtonsOk);
}

int SYS_AskSaveChanges(uint8_t* answer, const char16_t* drawingName) {
    // For a drawing named Plan the question reads: text 3988, a space, "Plan ?".
    QString text = QtNumberedText(StringNo(3988)) + u' ' + ToQString(drawingName) + QStringLiteral(" ?");
    int code = YesNoCancelCode(
        RunMessageBox(text, QStringLiteral("Morvelta"), SysIconQuestion, SysButtonsYesNoCancel));
    // With code 0 the caller's value stays as it was, so it should be set before the call.
    if (answer && code != 0)
        *answer = uint8_t(code);
    // The result says nothing of the choice, which travels through `answer`.
    return 1;
}

int SYS_AskYesNoCancel(const char16_t* text) {
    return YesNoCancelCode(RunMessageBox(ToQString(text), QtNumberedText(StringNo(3481)), SysIconQuestion,
                                         SysButtonsYesNoCancel));
}

// The box has no caption. Closing it with anything but OK counts as a refusal.
bool SYS_AskOkCancel() {
    return RunMessageBox(QtNumberedText(StringNo(3482)), QString(), SysIconQuestion, SysButtonsOkCancel) ==
           SysButtonOk;
}

bool SYS_Alert(int kind, const char16_t* text, const char16_t* caption) {
    QString message = ToQString(text);
    switch (kind) {
    case 1:
    case 3:
        RunMessageBox(message, ToQString(caption), SysIconWarning, SysButtonsOk);
        return false;
    case 2:
        return RunMessageBox(message, ToQString(caption), SysIconQuestion, SysButtonsYesNo) == SysButtonYes;
    case 4:
        RunMessageBox(message, ToQString(caption), SysIconInformation, SysButtonsOk);
        return false;
    default:
        // An unknown kind still shows the message, but the caller's caption gives way to the fixed
        // one.
        RunMessageBox(message, QStringLiteral("Unknown Alert Option"), SysIconWarning, SysButtonsOk);
        return false;
    }
}

bool SYS_ShowError(const char16_t* text) {
    RunMessageBox(ToQString(text), QStringLiteral("Error"), SysIconError, SysButtonsOk);
    return true;
}
