// Message boxes and file dialogs over Qt, with the scripted answers that tests give them.
#include "Platform/ModalRunner.h"

#include "Foundation/Assert.h"
#include "Platform/PreviewPane.h"
#include "Platform/QtApp.h"
#include "Platform/QtControls.h"
#include "Platform/QtFrame.h"
#include "Platform/QtText.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>

namespace {

struct ScriptedFileAnswer {
    bool chosen = false;
    QString path;
    int filterIndex = 1;
};

struct Script {
    bool active = false;
    std::deque<SysBoxButton> boxAnswers;
    std::deque<ScriptedFileAnswer> fileAnswers;
    std::deque<int32_t> menuAnswers;
    std::deque<ScriptedPrintAnswer> printAnswers;
    std::deque<std::pair<int32_t, std::function<void(SysWindow*)>>> dialogAnswers;
    SysShownBox lastBox;
    SysShownFileDialog lastFileDialog;
    SysShownPrintDialog lastPrintDialog;
};

Script& TheScript() {
    static Script script;
    return script;
}

// A test run sets MORVELTA_SCRIPTED_ANSWERS so that a box or dialog that no test scripted stops the
// test at once instead of waiting for a person until the run's time-out.
bool Scripting(const Script& script) {
    return script.active || std::getenv("MORVELTA_SCRIPTED_ANSWERS") != nullptr;
}

// A test that scripts answers must script every box it causes: waiting for a person would hang it.
[[noreturn]] void NoAnswerLeft(const char* what, const QString& text) {
    std::fprintf(stderr, "platform: %s \"%s\" has no scripted answer left\n", what,
                 text.toUtf8().constData());
    AssertFailed("scripted answer left", "a box or dialog was shown while scripting, without an answer",
                 __FILE__, __LINE__);
}

QMessageBox::Icon ToQtIcon(SysBoxIcon icon) {
    switch (icon) {
    case SysIconWarning:
        return QMessageBox::Warning;
    case SysIconQuestion:
        return QMessageBox::Question;
    case SysIconInformation:
        return QMessageBox::Information;
    case SysIconError:
        return QMessageBox::Critical;
    case SysIconNone:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(SysBoxButtons buttons) {
    switch (buttons) {
    case SysButtonsOkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case SysButtonsYesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case SysButtonsYesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case SysButtonsOk:
        break;
    }
    return QMessageBox::Ok;
}

SysBoxButton FromQtButton(int button, SysBoxButtons buttons) {
    switch (button) {
    case QMessageBox::Ok:
        return SysButtonOk;
    case QMessageBox::Yes:
        return SysButtonYes;
    case QMessageBox::No:
        return SysButtonNo;
    case QMessageBox::Cancel:
        return SysButtonCancel;
    default:
        // Closed by the window manager or Escape: what a box with only OK can mean is OK.
        return buttons == SysButtonsOk ? SysButtonOk : SysButtonCancel;
    }
}

// The program's filter text "description|patterns|..." as Qt's name filters. The patterns go in
// brackets at the end, which the dialog hides, so the user sees the descriptions as written.
QStringList ToQtFilters(const QString& filter) {
    QStringList parts = filter.split(u'|');
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            continue;
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            // "*.*" means every file, also those without a dot in the name.
            patterns << (pattern.trimmed() == QStringLiteral("*.*") ? QStringLiteral("*")
                                                                    : pattern.trimmed());
        }
        result << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return result;
}

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// The atom of the name when the X server knows it; none otherwise (nobody then uses it).
xcb_atom_t KnownAtom(xcb_connection_t* connection, const std::string& name) {
    const auto length = static_cast<uint16_t>(name.size());
    XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, length, name.c_str()), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Whether a window manager runs on the X display: one that follows the conventions owns the screen's
// manager selection or names its check window on the root window. Off X the platform's own handling
// stands, as under a manager.
bool WindowManagerRuns() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return true;
    const xcb_atom_t check = KnownAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    int number = 0;
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem;
         xcb_screen_next(&screen), ++number) {
        if (const xcb_atom_t selection = KnownAtom(connection, "WM_S" + std::to_string(number))) {
            XcbReply<xcb_get_selection_owner_reply_t> owner(
                xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection),
                                              nullptr),
                &std::free);
            if (owner && owner->owner != XCB_WINDOW_NONE)
                return true;
        }
        if (check != XCB_ATOM_NONE) {
            const auto request =
                xcb_get_property(connection, 0, screen.data->root, check, XCB_ATOM_WINDOW, 0, 1);
            XcbReply<xcb_get_property_reply_t> named(xcb_get_property_reply(connection, request, nullptr),
                                                     &std::free);
            if (named && xcb_get_property_value_length(named.get()) >= 4)
                return true;
        }
    }
    return false;
}

// The modal window that holds up the program's other windows now: the toolkit's box or dialog, else the
// innermost of the program's own modal dialogs; null when none runs.
QWidget* ModalWindowHoldingUp() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return ModalDialogHoldingUp();
}

// Whether the modal window holds up the top-level window: every window but its own (those it parents or
// owns) and the popups and tips, as the toolkit blocks them.
bool HoldsUp(const QWidget* modal, const QWidget* window) {
    const QWindow* modalWindow = modal->windowHandle();
    const QWindow* pressed = window->windowHandle();
    if (!modalWindow || !pressed || pressed == modalWindow ||
        modalWindow->isAncestorOf(pressed, QWindow::IncludeTransients))
        return false;
    return window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip;
}

// The major opcode of the X input extension on the connection, through which the toolkit takes the
// pointer's presses; 0 when the server lacks it.
uint8_t InputExtensionOpcode(xcb_connection_t* connection) {
    static const uint8_t opcode = [connection] {
        const char name[] = "XInputExtension";
        XcbReply<xcb_query_extension_reply_t> reply(
            xcb_query_extension_reply(connection, xcb_query_extension(connection, sizeof name - 1, name),
                                      nullptr),
            &std::free);
        return reply && reply->present ? reply->major_opcode : uint8_t(0);
    }();
    return opcode;
}

// The window that a press of a pointer button went to, in the core form or the input extension's;
// none for any other event, and for a turn of the wheel (buttons 4 to 7), which activates nothing.
xcb_window_t PressedWindow(xcb_connection_t* connection, const xcb_generic_event_t* event) {
    const uint8_t type = event->response_type & 0x7f;
    uint32_t button = 0;
    xcb_window_t window = XCB_WINDOW_NONE;
    if (type == XCB_BUTTON_PRESS) {
        const auto* press = reinterpret_cast<const xcb_button_press_event_t*>(event);
        button = press->detail;
        window = press->event;
    } else if (type == XCB_GE_GENERIC) {
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        // The extension's device event: its type, device and time, then the button, root and event
        // window, in the protocol's byte layout.
        constexpr uint16_t kButtonPress = 4;
        constexpr size_t kButtonAt = 16, kWindowAt = 24;
        const uint8_t opcode = InputExtensionOpcode(connection);
        if (opcode == 0 || generic->extension != opcode || generic->event_type != kButtonPress)
            return XCB_WINDOW_NONE;
        const auto* bytes = reinterpret_cast<const unsigned char*>(event);
        std::memcpy(&button, bytes + kButtonAt, sizeof button);
        std::memcpy(&window, bytes + kWindowAt, sizeof window);
    }
    return button >= 4 && button <= 7 ? xcb_window_t(XCB_WINDOW_NONE) : window;
}

// Without a window manager nothing keeps a modal window over the windows it holds up, and a press on one
// of them makes the toolkit give that window the input focus: the modal window, which still holds the
// program, loses the keys, and once another window has come over it, stays hidden behind it. So a press
// on a held-up window puts the modal window on top and gives it the activation instead, and goes no
// further: the held-up window would not act on it anyway.
class HeldUpPressWatch : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
        if (!connection || QApplication::activePopupWidget())
            return false;
        const xcb_window_t pressed = PressedWindow(connection, static_cast<xcb_generic_event_t*>(message));
        if (pressed == XCB_WINDOW_NONE)
            return false;
        QWidget* modal = ModalWindowHoldingUp();
        QWidget* widget = QWidget::find(static_cast<WId>(pressed));
        if (!modal || !widget || !HoldsUp(modal, widget->window()) || WindowManagerRuns())
            return false;
        // A modal window not shown (yet) lets the press through.
        return RaiseHoldingModalWindow();
    }
};

} // namespace

bool RaiseHoldingModalWindow() {
    QWidget* modal = ModalWindowHoldingUp();
    if (!modal || !modal->isVisible())
        return false;
    modal->raise();
    modal->activateWindow();
    return true;
}

ModalActivation::ModalActivation(QWidget* owner) : mBefore(QApplication::activeWindow()), mOwner(owner) {
    static HeldUpPressWatch* watch = nullptr;
    if (!watch && qApp) {
        watch = new HeldUpPressWatch;
        qApp->installNativeEventFilter(watch);
    }
}

void ModalActivation::GiveBack(const QWidget* modal) const {
    // Only an activation that the modal window held is given back: one still with it, or one that went
    // with it as it closed. A window that never had it (the program's own dialogs show without taking
    // it) leaves the activation where it was, even where none was.
    const QWidget* active = QApplication::activeWindow();
    const bool held = active ? active == modal || !active->isVisible() : !modal->isVisible();
    if (!held)
        return;
    if (WindowManagerRuns())
        return;
    for (QWidget* candidate : {mBefore.data(), mOwner.data(), static_cast<QWidget*>(FrameWindow())}) {
        QWidget* window = candidate ? candidate->window() : nullptr;
        if (window && window != modal && window->isVisible()) {
            window->activateWindow();
            return;
        }
    }
}

int RunModalDialog(QDialog& dialog) {
    const ModalActivation activation;
    const int result = dialog.exec();
    activation.GiveBack(&dialog);
    return result;
}

void SYS_ScriptBoxAnswer(SysBoxButton button) {
    Script& script = TheScript();
    script.active = true;
    script.boxAnswers.push_back(button);
}

void SYS_ScriptFileDialogAnswer(const char16_t* path, int filterIndex) {
    Script& script = TheScript();
    script.active = true;
    script.fileAnswers.push_back({path != nullptr, ToQString(path), filterIndex});
}

void SYS_ScriptMenuAnswer(int32_t command) {
    Script& script = TheScript();
    script.active = true;
    script.menuAnswers.push_back(command);
}

void SYS_ScriptDialogAnswer(int32_t buttonId, std::function<void(SysWindow*)> look) {
    Script& script = TheScript();
    script.active = true;
    script.dialogAnswers.emplace_back(buttonId, std::move(look));
}

void SYS_ScriptPrintDialogAnswer(bool confirm, int32_t firstPage, int32_t lastPage) {
    Script& script = TheScript();
    script.active = true;
    script.printAnswers.push_back({confirm, firstPage, lastPage});
}

void SYS_EndScriptedAnswers() {
    Script& script = TheScript();
    script.active = false;
    script.boxAnswers.clear();
    script.fileAnswers.clear();
    script.menuAnswers.clear();
    script.printAnswers.clear();
    script.dialogAnswers.clear();
}

bool TakeScriptedDialogAnswer(int32_t* buttonId, std::function<void(SysWindow*)>* look) {
    Script& script = TheScript();
    if (!Scripting(script) || script.dialogAnswers.empty())
        return false;
    *buttonId = script.dialogAnswers.front().first;
    *look = std::move(script.dialogAnswers.front().second);
    script.dialogAnswers.pop_front();
    return true;
}

bool TakeScriptedPrintAnswer(const SysShownPrintDialog& shown, ScriptedPrintAnswer* answer) {
    Script& script = TheScript();
    if (!Scripting(script))
        return false;
    if (script.printAnswers.empty())
        NoAnswerLeft(shown.setupOnly ? "printer set-up dialog" : "print dialog", QString());
    script.lastPrintDialog = shown;
    *answer = script.printAnswers.front();
    script.printAnswers.pop_front();
    return true;
}

bool TakeScriptedMenuAnswer(int32_t* command) {
    Script& script = TheScript();
    if (!Scripting(script))
        return false;
    if (script.menuAnswers.empty())
        NoAnswerLeft("popup menu", QString());
    *command = script.menuAnswers.front();
    script.menuAnswers.pop_front();
    return true;
}

const SysShownBox& SYS_LastScriptedBox() {
    return TheScript().lastBox;
}

const SysShownFileDialog& SYS_LastScriptedFileDialog() {
    return TheScript().lastFileDialog;
}

const SysShownPrintDialog& SYS_LastScriptedPrintDialog() {
    return TheScript().lastPrintDialog;
}

SysBoxButton RunMessageBox(const QString& text, const QString& caption, SysBoxIcon icon,
                           SysBoxButtons buttons) {
    Script& script = TheScript();
    if (Scripting(script)) {
        if (script.boxAnswers.empty())
            NoAnswerLeft("message box", text);
        script.lastBox.text = ToString(text);
        script.lastBox.caption = ToString(caption);
        script.lastBox.icon = icon;
        script.lastBox.buttons = buttons;
        SysBoxButton answer = script.boxAnswers.front();
        script.boxAnswers.pop_front();
        return answer;
    }
    EnsureGuiApplication();
    QMessageBox box(ToQtIcon(icon), caption, text, ToQtButtons(buttons));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setWindowModality(Qt::ApplicationModal);
    return FromQtButton(RunModalDialog(box), buttons);
}

bool RunFileDialog(FileDialogRun& run) {
    Script& script = TheScript();
    if (Scripting(script)) {
        if (script.fileAnswers.empty())
            NoAnswerLeft("file dialog", run.title);
        SysShownFileDialog& shown = script.lastFileDialog;
        shown.open = run.open;
        shown.title = ToString(run.title);
        shown.folder = ToString(run.folder);
        shown.name = ToString(run.name);
        shown.defaultExtension = ToString(run.defaultExtension);
        shown.filter = ToString(run.filter);
        shown.filterIndex = run.filterIndex;
        ScriptedFileAnswer answer = script.fileAnswers.front();
        script.fileAnswers.pop_front();
        if (!answer.chosen)
            return false;
        run.chosenPath = answer.path;
        run.chosenFilterIndex = answer.filterIndex;
        return true;
    }
    EnsureGuiApplication();
    QFileDialog dialog(nullptr, run.title, run.folder);
    // Qt's own dialog behaves the same on every desktop and shows the descriptions without patterns.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(run.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(run.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (run.folderOnly) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    }
    QStringList filters = ToQtFilters(run.filter);
    dialog.setNameFilters(filters);
    if (run.filterIndex >= 1 && run.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[run.filterIndex - 1]);
    if (!run.defaultExtension.isEmpty() && !run.defaultExtension.contains(u'*'))
        dialog.setDefaultSuffix(run.defaultExtension);
    if (!run.name.isEmpty())
        dialog.selectFile(run.name);
    if (run.preview) {
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            auto* pane = new PreviewPane(&dialog);
            grid->addWidget(pane, 0, grid->columnCount(), grid->rowCount(), 1);
            QObject::connect(&dialog, &QFileDialog::currentChanged, pane, [pane](const QString& path) {
                if (QFileInfo(path).isFile())
                    pane->SetFile(path);
            });
            QObject::connect(&dialog, &QFileDialog::directoryEntered, pane, [pane, &dialog](const QString&) {
                pane->ClearFile();
                dialog.selectFile(QString());
            });
        }
    }
    dialog.setWindowModality(Qt::ApplicationModal);
    if (RunModalDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    run.chosenPath = dialog.selectedFiles().first();
    // With the patterns hidden the dialog names the chosen entry by its description alone.
    QString selected = dialog.selectedNameFilter();
    int index = filters.indexOf(selected);
    for (int i = 0; index < 0 && i < filters.size(); ++i) {
        if (filters[i].startsWith(selected.trimmed() + QStringLiteral(" (")))
            index = i;
    }
    run.chosenFilterIndex = index >= 0 ? index + 1 : 1;
    return true;
}
