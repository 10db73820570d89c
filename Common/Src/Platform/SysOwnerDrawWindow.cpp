// The owner-drawn control class "vekwcOWNERDRAW": its window paints through the toolkit and hands its
// mouse and character input to the dialog it lives in as toolkit events.
#include "Platform/QtControls.h"
#include "Platform/QtDraw.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ToolkitEvents.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>

namespace {

// Turns painting, printable key presses and mouse activity of one child widget into event objects,
// dispatched on the parent DialogWindow's object under the widget's controlId property.
// SYS_CreateOwnerDrawWindow builds and registers the widget; event() and paintEvent() then look
// the dialog object up afresh on each call. Without that object nothing is painted and input gets
// plain QWidget handling. The canvas and its drawing context stay with the widget from one paint
// to the next.
const QString kOwnerDrawClass = QStringLiteral("vekwcOWNERDRAW");

// The dialog object that receives this window's events, or null (then the window answers nothing).
DialogBase* DialogObjectOf(QWidget* window) {
    // Looks at the direct parent alone: a control placed inside another container finds no dialog.
    auto* dialog = dynamic_cast<DialogWindow*>(window->parentWidget());
    return dialog ? dialog->object : nullptr;
}

// The event type picks press, release or double click and the button picks the variant, with any
// button other than left or right counted as middle. A move has no button bits, so moving with
// Shift held yields kInputShift alone.
uint32_t ButtonBits(const QMouseEvent& mouse) {
    uint32_t bits = 0;
    const Qt::MouseButton button = mouse.button();
    const bool left = button == Qt::LeftButton;
    const bool right = button == Qt::RightButton;
    switch (mouse.type()) {
    case QEvent::MouseButtonPress:
        bits = left ? kStatePrimaryPress : right ? kStateSecondaryPress : kStateMiddlePress;
        break;
    case QEvent::MouseButtonRelease:
        bits = left ? kStatePrimaryRelease : right ? kStateSecondaryRelease : kStateMiddleRelease;
        break;
    case QEvent::MouseButtonDblClick:
        bits = left ? kStatePrimaryDouble : right ? kStateSecondaryDouble : kStateMiddleDouble;
        break;
    default:
        break;
    }
    if (mouse.modifiers() & Qt::ShiftModifier)
        bits |= kInputShift;
    if (mouse.modifiers() & Qt::ControlModifier)
        bits |= kInputCtrl;
    return bits;
}

} // namespace

OwnerDrawWindow::OwnerDrawWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(kOwnerDrawClass);
    // Without tracking, Qt sends moves only while a button is down.
    setMouseTracking(true);
    // Qt does not erase the background before a paint, so the canvas has to cover the exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

OwnerDrawWindow::~OwnerDrawWindow() {
    // mContext is freed right after this body; a gCurrentDC still pointing at it would dangle.
    if (mContext && gCurrentDC == mContext.get())
        SYS_SetDrawingContext(nullptr);
}

void OwnerDrawWindow::paintEvent(QPaintEvent* event) {
    DialogBase* dialog = DialogObjectOf(this);
    if (!dialog)
        return;
    const QRect area = event->rect();
    PaintThroughCanvas(this, mCanvas, mContext, palette().color(QPalette::Button), [this, dialog, area] {
        DialogControl* control = dialog->FindControlByWindow(HandleOf(this));
        // The right and bottom edges are exclusive: an area at left 10 with width 20 gives 30,
        // where QRect::right() would give 29.
        OwnerDrawEvent paint(
            control, 1,
            IntRect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
        paint.sender = HandleOf(this);
        dialog->DispatchEvent(property("controlId").toInt(), paint);
    });
}

bool OwnerDrawWindow::event(QEvent* event) {
    DialogBase* dialog = DialogObjectOf(this);
    if (!dialog)
        return QWidget::event(event);
    const int32_t id = property("controlId").toInt();
    DialogControl* control = dialog->FindControlByWindow(HandleOf(this));
    switch (event->type()) {
    case QEvent::KeyPress: {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Keys without printable text, such as arrows or Enter, go on to QWidget.
        if (text.isEmpty() || !text.at(0).isPrint())
            break;
        vekEvent key(kEventKeyDown, kGroupInput, control);
        key.detail = static_cast<int16_t>(text.at(0).unicode());
        key.sender = HandleOf(this);
        dialog->DispatchEvent(id, key);
        // A printable key counts as consumed whether or not the dialog handled it, unlike mouse
        // input.
        return true;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The event carries screen coordinates, not positions inside this widget.
        const QPoint global = mouse->globalPosition().toPoint();
        const int32_t position[2] = {global.x(), global.y()};
        const bool move = event->type() == QEvent::MouseMove;
        vekEvent input(move ? kEventMouseMove : kEventMouseButton, kGroupInput, control, position);
        input.sender = HandleOf(this);
        input.state |= ButtonBits(*mouse);
        dialog->DispatchEvent(id, input);
        if (input.handled)
            return true;
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

bool SYS_IsOwnerDrawWindow(SysWindow* window) {
    return dynamic_cast<OwnerDrawWindow*>(WidgetOf(window)) != nullptr;
}

SysWindow* SYS_CreateOwnerDrawWindow(SysWindow* parent, int32_t id, const IntRect& rect, ControlFlags flags) {
    DialogWindow* dialog = DialogWindowOf(parent);
    if (!dialog)
        return nullptr;
    auto* window = new OwnerDrawWindow(dialog);
    // Set before show(), because paintEvent() and event() read it to address the dialog.
    window->setProperty("controlId", id);
    window->setProperty("controlKind", kKindOwnerDraw);
    // Without a tab stop the window still takes focus on a click, which it needs to receive keys.
    window->setFocusPolicy((flags & kFlagTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    window->setGeometry(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
    TrackHandle(window);
    dialog->WatchControl(window);
    window->show();
    return HandleOf(window);
}
