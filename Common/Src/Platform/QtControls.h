// The native controls and dialog windows in Qt terms; for the platform layer's sources and tests only.
// A handle is the widget itself; a handle counts only while its widget lives.
#pragma once

#include "Platform/SysControls.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class DialogBase;
struct SysDC;

// The live widget behind a handle made by the platform layer; null for none or a destroyed one.
QWidget* WidgetOf(SysWindow* window);
SysWindow* HandleOf(QWidget* widget);
// Counts the widget as a live handle until it is destroyed.
void TrackHandle(QWidget* widget);

// The dialog fonts made by SYS_InitDialogClasses; null before. Kind 0 normal, 1 fixed-pitch, 2 bold.
const QFont* DialogFont(int kind);

// The property of an edit of several lines that takes Enter as a new line (edit flag 0x8).
constexpr char kWantsReturn[] = "wantsReturn";

// The notifications a control sends to its dialog (the command codes of its kind).
enum ControlNotification {
    kNotifyClicked,
    kNotifyDoubleClicked,
    kNotifySelectionChange,
    kNotifyTextChange,
    kNotifySetFocus,
    kNotifyKillFocus,
};

// Scroll codes of slider messages.
enum ScrollCode {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
};

// A dialog window ("VEK-TRAX Dialog"): its procedure turns its own events and its controls'
// notifications into toolkit events for the dialog object.
class DialogWindow : public QWidget {
public:
    DialogWindow(QWidget* parent, Qt::WindowFlags windowFlags, ControlFlags flags);
    // Leaves no current drawing context pointing into the destroyed window.
    ~DialogWindow() override;

    DialogBase* object = nullptr;
    ControlFlags flags = 0;
    QPointer<QWidget> owner; // the owner window of a dialog that is not a child
    int32_t defaultId = -1;  // the id of the default push button
    // An Escape press that a control or the dialog's handler used (an in-place editor cancelling) must
    // not close the dialog when the key comes up.
    bool escapeTaken = false;

    // The command handling for a control of this dialog.
    void OnCommand(QWidget* control, ControlNotification code);
    // A command without a control window (a key of the dialog's navigation): the standard ids 1 to 9
    // become the toolkit's button ids; false when no enabled control has the id.
    bool OnCommandId(int32_t command);
    // A scroll message of a slider of this dialog.
    void OnScroll(QWidget* slider, int code, int position);
    // Watches a new control: keys, focus of edit boxes, clicks on statics, releases on sliders.
    void WatchControl(QWidget* control);
    // The dialog's own drawing context over its canvas (the class-owned context).
    SysDC* Context();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void paintEvent(QPaintEvent* event) override;

private:
    bool mInScroll = false;
    QImage mCanvas;
    std::unique_ptr<SysDC> mContext;
    int16_t Deliver(int32_t id, class vekEvent& event);
    bool MouseEvent(QWidget* window, QEvent* event, bool control);
    // Asks the dialog for the cursor over the dialog or one of its controls; the arrow when no
    // handler takes the query.
    bool CursorQuery(QWidget* target, const QPoint& global);
};

// An owner-drawn control's window ("vekwcOWNERDRAW"): it paints through the toolkit and sends its
// mouse and key input to the dialog it lives in.
class OwnerDrawWindow : public QWidget {
public:
    explicit OwnerDrawWindow(QWidget* parent);
    ~OwnerDrawWindow() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage mCanvas;
    std::unique_ptr<SysDC> mContext;
};

// Paints a canvas-backed window: the canvas is grown to the window, filled with `background`, made
// the current drawing context while `draw` runs, and then shown.
void PaintThroughCanvas(QWidget* window, QImage& canvas, std::unique_ptr<SysDC>& context,
                        const QColor& background, const std::function<void()>& draw);

// Owner-drawn items: a push button the toolkit paints (5, 1282), and lists whose items the toolkit
// measures (14, 514), paints (14, 515) and is told about when they are deleted (14, 516).
class QListWidget;
class QPushButton;
QPushButton* MakeOwnerDrawnButton(DialogWindow* dialog, const QString& text);
void MakeListOwnerDrawn(QListWidget* list, DialogWindow* dialog);
bool IsOwnerDrawnList(QListWidget* list);
void SendDeleteItem(QListWidget* list, int index);

// The dialog window a handle names, or null.
DialogWindow* DialogWindowOf(SysWindow* window);
// The innermost of the program's dialogs running modally (SYS_BeginModal) when it holds up the program's
// other windows: null when none runs, or when its run takes presses outside it (a pick in the drawing, a
// click outside that ends it).
QWidget* ModalDialogHoldingUp();
