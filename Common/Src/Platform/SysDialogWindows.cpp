// The dialog window class and its procedure: the dialog's own messages and its controls'
// notifications become toolkit events for DialogBase::DispatchEvent; modal runs disable the owner.
#include "Platform/SysDialogWindows.h"

#include "Foundation/StringTable.h"
#include "Platform/ModalRunner.h"
#include "Platform/QtApp.h"
#include "Platform/QtControls.h"
#include "Platform/QtDraw.h"
#include "Platform/QtFrame.h"
#include "Platform/QtPump.h"
#include "Platform/SysDraw.h"
#include "UserIo/DialogBase.h"
#include "UserIo/DialogCollapseTimer.h"
#include "UserIo/ToolkitEvents.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const QString kDialogClass = QStringLiteral("VEK-TRAX Dialog");
bool gClassesRegistered = false;
std::vector<QPointer<QWidget>> gDialogWindows;
// The dialogs running modally, innermost last, each with the window that was active as it began.
struct ModalRun {
    QPointer<QWidget> window;
    ModalActivation activation;
    bool keepsOwner = false; // a pick in the drawing, or a click outside the dialog, is part of the run
};
std::vector<ModalRun> gModalWindows;

// A posted message of a dialog to itself (the deferred edit event, the end of a scroll).
class DeferredEvent : public QEvent {
public:
    static QEvent::Type Type() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    DeferredEvent(uint32_t message_, int reason_, QWidget* control_)
        : QEvent(Type()), message(message_), reason(reason_), control(control_) {}
    uint32_t message;
    int reason;
    QPointer<QWidget> control;
};

constexpr uint32_t kEndScrollMessage = WM_USER + 101;

int16_t ControlKindOf(QWidget* control) {
    return static_cast<int16_t>(control->property("controlKind").toInt());
}

int32_t ControlIdOf(QWidget* control) {
    return control->property("controlId").toInt();
}

// The toolkit's key code of a virtual key; 0 for keys that make no event.
int ToolkitKey(int vk) {
    switch (vk) {
    case VK_TAB:
        return 9;
    case VK_RETURN:
        return 7;
    case VK_ESCAPE:
        return 5;
    case VK_PRIOR:
        return 132;
    case VK_NEXT:
        return 133;
    case VK_END:
        return 136;
    case VK_HOME:
        return 135;
    case VK_LEFT:
        return 128;
    case VK_RIGHT:
        return 129;
    case VK_UP:
        return 130;
    case VK_DOWN:
        return 131;
    case VK_INSERT:
        return 137;
    case VK_DELETE:
        return 8;
    case 0x2F: // Help
        return 134;
    case 106:
        return 42;
    case VK_ADD:
        return 43;
    case VK_SUBTRACT:
        return 45;
    case 110:
        return 46;
    case 111:
        return 47;
    default:
        return 0;
    }
}

// The virtual key of a key event, with the keypad keys the pump's table leaves out.
int KeypadAware(const QKeyEvent& key) {
    if (key.modifiers() & Qt::KeypadModifier) {
        switch (key.key()) {
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return 110;
        case Qt::Key_Slash:
            return 111;
        default:
            break;
        }
    }
    return VirtualKeyOf(key);
}

// The transition bit and the button bit of a mouse event.
uint32_t MouseBits(const QMouseEvent& mouse) {
    uint32_t bits = 0;
    const Qt::MouseButtons held = mouse.buttons();
    if (held & Qt::LeftButton)
        bits |= kInputPrimaryDown;
    if (held & Qt::RightButton)
        bits |= kInputSecondaryDown;
    if (held & Qt::MiddleButton)
        bits |= kInputMiddleDown;
    if (mouse.modifiers() & Qt::ShiftModifier)
        bits |= kInputShift;
    if (mouse.modifiers() & Qt::ControlModifier)
        bits |= kInputCtrl;
    const Qt::MouseButton button = mouse.button();
    switch (mouse.type()) {
    case QEvent::MouseButtonPress:
        bits |= button == Qt::LeftButton    ? kStatePrimaryPress
                : button == Qt::RightButton ? kStateSecondaryPress
                                            : kStateMiddlePress;
        break;
    case QEvent::MouseButtonRelease:
        bits |= button == Qt::LeftButton    ? kStatePrimaryRelease
                : button == Qt::RightButton ? kStateSecondaryRelease
                                            : kStateMiddleRelease;
        break;
    case QEvent::MouseButtonDblClick:
        bits |= button == Qt::LeftButton    ? kStatePrimaryDouble
                : button == Qt::RightButton ? kStateSecondaryDouble
                                            : kStateMiddleDouble;
        break;
    default:
        break;
    }
    return bits;
}

} // namespace

DialogWindow::DialogWindow(QWidget* parent, Qt::WindowFlags windowFlags, ControlFlags flags_)
    : QWidget(parent, windowFlags), flags(flags_) {
    setObjectName(kDialogClass);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMouseTracking(true);
}

DialogWindow::~DialogWindow() {
    if (mContext && gCurrentDC == mContext.get())
        SYS_SetDrawingContext(nullptr);
}

DialogWindow* DialogWindowOf(SysWindow* window) {
    return dynamic_cast<DialogWindow*>(WidgetOf(window));
}

int16_t DialogWindow::Deliver(int32_t id, vekEvent& event) {
    if (!object)
        return 0;
    object->DispatchEvent(id, event);
    return event.handled;
}

void DialogWindow::OnCommand(QWidget* control, ControlNotification code) {
    if (!object || !control)
        return;
    const SysWindow* handle = HandleOf(control);
    DialogControl* target = object->FindControlByWindow(const_cast<SysWindow*>(handle));
    const int32_t id = ControlIdOf(control);
    switch (ControlKindOf(control)) {
    case kKindLabel:
    case kKindGroupBox:
    case kKindBox:
    case kKindBitmap:
        if (code == kNotifyClicked) {
            vekEvent event(kEventMouseButton, kGroupInput, target);
            event.sender = HandleOf(control);
            Deliver(id, event);
        }
        break;
    case kKindEdit:
        if (code == kNotifySetFocus || code == kNotifyKillFocus) {
            // The focus change reaches the dialog after the native control has finished with it.
            QCoreApplication::postEvent(
                this, new DeferredEvent(WM_DEFERREDEDITEVENT,
                                        code == kNotifySetFocus ? kEventEditSetFocus : kEventEditKillFocus,
                                        control));
        } else if (code == kNotifyTextChange) {
            vekEventEdit event(kEventTextChange, target);
            event.sender = HandleOf(control);
            Deliver(id, event);
            if (target)
                target->ClearTextChangedFlag();
        }
        break;
    case kKindRadio:
    case kKindCheckBox:
    case kKindPushButton:
        if (code == kNotifyClicked) {
            const int16_t kind = ControlKindOf(control);
            const int16_t group = kind == kKindRadio      ? kGroupRadio
                                  : kind == kKindCheckBox ? kGroupCheckBox
                                                          : kGroupButton;
            const int16_t reason = kind == kKindRadio      ? kEventRadioClick
                                   : kind == kKindCheckBox ? kEventCheckClick
                                                           : kEventButtonClick;
            vekEvent event(reason, group, target);
            event.sender = HandleOf(control);
            Deliver(id, event);
        }
        break;
    case kKindListBox:
    case kKindDropList:
        if (code == kNotifySelectionChange ||
            (code == kNotifyDoubleClicked && ControlKindOf(control) == kKindListBox)) {
            ListEvent event(code == kNotifyDoubleClicked ? kEventListDoubleClick : kEventListSelChange,
                            target);
            event.sender = HandleOf(control);
            // A value control of the toolkit has filled in its own selection and item data; for any
            // other wrapper the native list's own are taken.
            int32_t index = -1;
            const bool list = ControlKindOf(control) == kKindListBox;
            if (!event.hasIndex &&
                (list ? SYS_ListGetCurSel(HandleOf(control), &index, nullptr, 0, nullptr)
                      : SYS_ComboGetCurSel(HandleOf(control), &index, nullptr, 0, nullptr))) {
                event.hasIndex = 1;
                event.index = index;
                int32_t data = 0;
                if (list && SYS_ListGetItemData(HandleOf(control), index, &data)) {
                    event.hasData = 1;
                    event.data = data;
                }
            }
            Deliver(id, event);
        }
        break;
    default:
        break;
    }
}

bool DialogWindow::OnCommandId(int32_t command) {
    // Commands 1 to 9 are the standard buttons under their toolkit ids.
    static const int32_t ids[] = {98, 99, 96, 95, 94, 93, 92, 91, 90};
    const int32_t id = command >= 1 && command <= 9 ? ids[command - 1] : command;
    DialogControl* control = object ? object->FindControl(id) : nullptr;
    QWidget* widget = control ? WidgetOf(control->Window()) : nullptr;
    if (!widget || !widget->isEnabled())
        return false;
    OnCommand(widget, kNotifyClicked);
    return true;
}

void DialogWindow::OnScroll(QWidget* slider, int code, int position) {
    // A handler that moves the slider must not start a second round of scroll events.
    if (mInScroll || !object || !slider)
        return;
    mInScroll = true;
    static const int16_t reasons[] = {
        kEventSliderStepLeftUp,    kEventSliderStepRightDown, kEventSliderPageLeftUp,
        kEventSliderPageRightDown, kEventSliderValChange,     kEventSliderValDrag,
        kEventSliderValMax,        kEventSliderValMin,        kEventSliderValDrop};
    DialogControl* target = object->FindControlByWindow(HandleOf(slider));
    // The slider control puts the value the position stands for into the event.
    vekEventSlider event(reasons[code], target, HandleOf(slider), static_cast<int16_t>(position), position);
    event.sender = HandleOf(slider);
    Deliver(ControlIdOf(slider), event);
    mInScroll = false;
}

void DialogWindow::WatchControl(QWidget* control) {
    control->installEventFilter(this);
    // Moves over a control ask the dialog for the cursor.
    control->setMouseTracking(true);
    // The inner widgets of a control (a list's viewport) take the clicks.
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        list->viewport()->installEventFilter(this);
        // A list's moves arrive on its viewport: they reach the dialog as the list's (the Pick Object
        // list highlights the line under the pointer).
        list->viewport()->setMouseTracking(true);
    }
    if (auto* multi = qobject_cast<QPlainTextEdit*>(control))
        multi->viewport()->installEventFilter(this);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    QWidget* control = widget;
    if (widget && !widget->property("controlKind").isValid() && widget->parentWidget())
        control = widget->parentWidget();
    if (!control || !object)
        return false;
    const int16_t kind = ControlKindOf(control);
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (widget != control)
            return false;
        SysMessage messages[2];
        const int count = TranslateEvent(control, event, messages);
        // The pump's table leaves out some keypad keys: take them here.
        if (count > 0 && messages[0].message == WM_KEYDOWN)
            messages[0].wParam = static_cast<uintptr_t>(KeypadAware(*static_cast<QKeyEvent*>(event)));
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            escapeTaken = false;
        // A key-down the dialog used makes no character.
        for (int i = 0; i < count; ++i)
            if (SYS_PreTranslateDialogMessage(messages[i]) != 0)
                return true;
        return false;
    }
    case QEvent::KeyRelease:
        if (widget == control && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
            if (escapeTaken) {
                escapeTaken = false;
                return true;
            }
            DialogEvent close(kEventCloseRequest);
            close.sender = HandleOf(this);
            Deliver(kDialogId, close);
            return true;
        }
        return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (kind == kKindEdit && widget == control)
            OnCommand(control, event->type() == QEvent::FocusIn ? kNotifySetFocus : kNotifyKillFocus);
        return false;
    case QEvent::MouseButtonPress: {
        // A press on a label, a frame or a picture is a click on it; a press into an edit box reaches the
        // dialog before the box acts on it (a click into a pick step's field makes that step current).
        // Both carry the transition bit.
        const bool isStatic =
            kind == kKindLabel || kind == kKindGroupBox || kind == kKindBox || kind == kKindBitmap;
        if (!isStatic && kind != kKindEdit)
            return false;
        DialogControl* target = object->FindControlByWindow(HandleOf(control));
        if (kind == kKindEdit && !target)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        vekEvent press(kEventMouseButton, kGroupInput, target);
        press.sender = HandleOf(control);
        press.state |= MouseBits(*mouse);
        Deliver(ControlIdOf(control), press);
        return false;
    }
    case QEvent::MouseMove:
        if (widget == control || qobject_cast<QListWidget*>(control))
            CursorQuery(control, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return false;
    case QEvent::MouseButtonRelease:
        if (kind == kKindSlider)
            QCoreApplication::postEvent(this, new DeferredEvent(kEndScrollMessage, 0, control));
        return false;
    default:
        return false;
    }
}

void PaintThroughCanvas(QWidget* window, QImage& canvas, std::unique_ptr<SysDC>& context,
                        const QColor& background, const std::function<void()>& draw) {
    if (canvas.size() != window->size())
        canvas = QImage(window->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(background);
    if (!context)
        context = MakeCanvasContext(&canvas, nullptr);
    context->image = &canvas;
    // Drawing inside the paint is shown by the paint itself, not by another update.
    context->changed = nullptr;
    // Every paint starts with the black pen, the stock brush and the window's font, whatever the
    // previous paint left selected.
    context->penStyle = 1;
    context->penWidth = 1;
    context->penColor = Qt::black;
    context->textColor = Qt::black;
    context->backColor = background;
    context->transparentBack = false;
    context->mix = SysMix::Copy;
    context->font = window->font();
    {
        DrawingContextScope scope(context.get());
        draw();
    }
    QPointer<QWidget> guarded(window);
    context->changed = [guarded](const QRect& area) {
        if (guarded)
            guarded->update(area);
    };
    QPainter painter(window);
    painter.drawImage(0, 0, canvas);
}

SysDC* DialogWindow::Context() {
    if (mCanvas.size() != size()) {
        mCanvas = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        mCanvas.fill(palette().color(QPalette::Button));
    }
    if (!mContext) {
        QPointer<QWidget> guarded(this);
        mContext = MakeCanvasContext(&mCanvas, [guarded](const QRect& area) {
            if (guarded)
                guarded->update(area);
        });
    }
    mContext->image = &mCanvas;
    return mContext.get();
}

void DialogWindow::paintEvent(QPaintEvent* event) {
    if (!object) {
        QWidget::paintEvent(event);
        return;
    }
    PaintThroughCanvas(this, mCanvas, mContext, palette().color(QPalette::Button), [this] {
        DialogEvent paint(kEventPaint);
        paint.sender = HandleOf(this);
        Deliver(kDialogId, paint);
    });
}

bool DialogWindow::CursorQuery(QWidget* target, const QPoint& global) {
    // The pointer is over this dialog: every other docked dialog rolls up.
    if (object)
        CollapseOtherDialogs(object);
    const int32_t position[2] = {global.x(), global.y()};
    const bool own = target == this;
    DialogControl* control = own ? nullptr : object->FindControlByWindow(HandleOf(target));
    if (!own && !control)
        return false;
    vekEvent query(kEventMouseMove, kGroupInput, control, position);
    query.sender = HandleOf(target);
    query.state |= kStateCursorQuery;
    const int16_t handled = Deliver(own ? kDialogId : ControlIdOf(target), query);
    // Nobody chose a cursor: the arrow.
    if (!handled)
        target->setCursor(Qt::ArrowCursor);
    return handled != 0;
}

bool DialogWindow::MouseEvent(QWidget*, QEvent* event, bool) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    const int32_t position[2] = {global.x(), global.y()};
    const bool move = event->type() == QEvent::MouseMove;
    // The cursor is asked for before the move itself is reported.
    if (move)
        CursorQuery(this, global);
    if (!object)
        return false;
    vekEvent input(move ? kEventMouseMove : kEventMouseButton, kGroupInput, nullptr, position);
    input.sender = HandleOf(this);
    input.state |= MouseBits(*mouse);
    return Deliver(kDialogId, input) != 0;
}

bool DialogWindow::event(QEvent* event) {
    if (!object)
        return QWidget::event(event);
    switch (event->type()) {
    case QEvent::Close: {
        // Always answered: the toolkit destroys the window itself.
        DialogEvent close(kEventCloseRequest);
        close.sender = HandleOf(this);
        Deliver(kDialogId, close);
        event->ignore();
        return true;
    }
    case QEvent::KeyPress: {
        SysMessage messages[2];
        const int count = TranslateEvent(this, event, messages);
        for (int i = 0; i < count; ++i)
            if (SYS_PreTranslateDialogMessage(messages[i]) != 0)
                return true;
        return QWidget::event(event);
    }
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            DialogEvent close(kEventCloseRequest);
            close.sender = HandleOf(this);
            Deliver(kDialogId, close);
            return true;
        }
        break;
    case QEvent::Move: {
        DialogEvent moved(kEventMoved);
        moved.sender = HandleOf(this);
        const QRect frame = frameGeometry();
        moved.movingRect =
            IntRect{frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
        if (Deliver(kDialogId, moved))
            return true;
        break;
    }
    case QEvent::Resize:
        // Minimising and maximising send nothing.
        if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
            DialogEvent sized(kEventSizeChanged);
            sized.sender = HandleOf(this);
            sized.newWidth = static_cast<int16_t>(width());
            sized.newHeight = static_cast<int16_t>(height());
            if (Deliver(kDialogId, sized))
                return true;
        }
        break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (MouseEvent(this, event, false))
            return true;
        break;
    case QEvent::Leave: {
        vekEvent left(kEventMouseLeave, kGroupInput);
        left.sender = HandleOf(this);
        Deliver(kDialogId, left);
        break;
    }
    default:
        if (event->type() == DeferredEvent::Type()) {
            auto* deferred = static_cast<DeferredEvent*>(event);
            QWidget* control = deferred->control;
            if (!control)
                return true;
            if (deferred->message == WM_DEFERREDEDITEVENT) {
                vekEventEdit edit(static_cast<int16_t>(deferred->reason),
                                  object->FindControlByWindow(HandleOf(control)));
                edit.sender = HandleOf(control);
                Deliver(ControlIdOf(control), edit);
            } else if (deferred->message == kEndScrollMessage) {
                auto* slider = qobject_cast<QAbstractSlider*>(control);
                if (slider)
                    OnScroll(slider, SB_ENDSCROLL, slider->sliderPosition());
            }
            return true;
        }
        break;
    }
    return QWidget::event(event);
}

namespace {

std::unique_ptr<QFont> gDialogFont;
std::unique_ptr<QFont> gDialogFixedFont;
std::unique_ptr<QFont> gDialogBoldFont;

} // namespace

const QFont* DialogFont(int kind) {
    return kind == 1 ? gDialogFixedFont.get() : kind == 2 ? gDialogBoldFont.get() : gDialogFont.get();
}

bool SYS_InitDialogClasses() {
    EnsureGuiApplication();
    gClassesRegistered = true;
    if (!gDialogFont) {
        // The interface font's point size in pixels of the screen.
        QScreen* screen = QGuiApplication::primaryScreen();
        const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        const int pixels = std::max(1, static_cast<int>(std::lround(GetSystemFontSize(0) * dpi / 72.0)));
        const QString face = QString::fromUtf16(GetSystemFontName(0).Text());
        gDialogFont = std::make_unique<QFont>(face);
        gDialogFont->setPixelSize(pixels);
        gDialogFont->setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
        gDialogFixedFont = std::make_unique<QFont>(QStringLiteral("Courier New"));
        gDialogFixedFont->setPixelSize(pixels);
        gDialogFixedFont->setStyleHint(QFont::TypeWriter, QFont::PreferAntialias);
        gDialogBoldFont = std::make_unique<QFont>(*gDialogFont);
        gDialogBoldFont->setWeight(QFont::ExtraBold);
    }
    return gClassesRegistered;
}

void SYS_FreeDialogClasses() {
    gDialogFont.reset();
    gDialogFixedFont.reset();
    gDialogBoldFont.reset();
    gClassesRegistered = false;
}

bool SYS_IsWindowOfClass(SysWindow* window, const char16_t* className) {
    QWidget* widget = WidgetOf(window);
    return widget && className &&
           widget->objectName().left(64).compare(QString::fromUtf16(className), Qt::CaseInsensitive) == 0;
}

bool SYS_IsDialogWindow(SysWindow* window) {
    return DialogWindowOf(window) != nullptr;
}

bool SYS_GetDialogDC(SysWindow* window) {
    DialogWindow* dialog = DialogWindowOf(window);
    if (!dialog)
        return false;
    SYS_SetDrawingContext(dialog->Context());
    return true;
}

SysWindow* SYS_CreateDialogWindow(SysWindow* ownerWindow, const char16_t* title, const IntRect& rect,
                                  ControlFlags flags) {
    EnsureGuiApplication();
    QWidget* owner = nullptr;
    if (!(flags & kDialogNoOwner)) {
        owner = DialogWindowOf(ownerWindow);
        if (!owner)
            owner = FrameWindow();
        if (!owner)
            return nullptr;
    }
    DialogWindow* dialog = nullptr;
    if (flags & kDialogChild) {
        // A child of the frame lies in its client area, below the menus.
        QWidget* parent = owner;
        if (auto* frame = qobject_cast<QMainWindow*>(owner); frame && frame->centralWidget())
            parent = frame->centralWidget();
        dialog = new DialogWindow(parent, Qt::Widget, flags);
    } else {
        // The owner is kept apart from Qt's parent: disabling an owner must not disable its dialogs.
        Qt::WindowFlags windowFlags = (flags & kDialogToolWindow) ? Qt::Tool : Qt::Dialog;
        if (flags & kDialogNoTitle)
            windowFlags |= Qt::FramelessWindowHint;
        windowFlags |= Qt::WindowTitleHint | Qt::CustomizeWindowHint;
        if (flags & kDialogSystemMenu)
            windowFlags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        dialog = new DialogWindow(nullptr, windowFlags, flags);
        dialog->owner = owner;
        if (owner) {
            dialog->winId();
            owner->winId();
            if (dialog->windowHandle() && owner->window()->windowHandle())
                dialog->windowHandle()->setTransientParent(owner->window()->windowHandle());
        }
        if (!(flags & kDialogSizable))
            dialog->setFixedSize(std::max(0, rect.Width()), std::max(0, rect.Height()));
    }
    dialog->setWindowTitle(title ? QString::fromUtf16(title) : QString());
    dialog->setGeometry(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
    if (flags & kDialogDisabled)
        dialog->setEnabled(false);
    TrackHandle(dialog);
    if (flags & kDialogVisible) {
        dialog->setAttribute(Qt::WA_ShowWithoutActivating);
        dialog->show();
    }
    SYS_RegisterDialogWindow(HandleOf(dialog));
    return HandleOf(dialog);
}

void SYS_DestroyDialogWindow(SysWindow*& window) {
    if (DialogWindow* dialog = DialogWindowOf(window)) {
        SYS_UnregisterDialogWindow(window);
        dialog->object = nullptr;
        delete dialog;
    }
    window = nullptr;
}

bool SYS_SetDialogObject(SysWindow* window, DialogBase* object) {
    DialogWindow* dialog = DialogWindowOf(window);
    if (!dialog)
        return false;
    dialog->object = object;
    return true;
}

bool SYS_GetDialogObject(SysWindow* window, DialogBase** object) {
    DialogWindow* dialog = DialogWindowOf(window);
    if (!dialog)
        return false;
    if (object)
        *object = dialog->object;
    return true;
}

SysWindow* SYS_GetParentDialog(SysWindow* window) {
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return nullptr;
    QWidget* parent = widget->parentWidget();
    if (auto* dialog = dynamic_cast<DialogWindow*>(widget); dialog && dialog->owner)
        parent = dialog->owner;
    return dynamic_cast<DialogWindow*>(parent) ? HandleOf(parent) : nullptr;
}

int32_t SYS_GetDefaultButtonId(SysWindow* window) {
    DialogWindow* dialog = DialogWindowOf(window);
    return dialog ? dialog->defaultId : -1;
}

namespace {

QWidget* OwnerOf(DialogWindow* dialog) {
    return dialog->owner ? dialog->owner.data() : dialog->parentWidget();
}

} // namespace

namespace {

// A test's scripted answer: it looks at the shown dialog, then the dialog's button is pressed.
void AnswerFromScript(DialogWindow* dialog) {
    int32_t buttonId = 0;
    std::function<void(SysWindow*)> look;
    if (!TakeScriptedDialogAnswer(&buttonId, &look))
        return;
    QPointer<DialogWindow> alive(dialog);
    if (look)
        look(HandleOf(dialog));
    if (!alive)
        return;
    for (QObject* child : dialog->children()) {
        auto* button = qobject_cast<QPushButton*>(child);
        if (button && button->property("controlId").toInt() == buttonId) {
            dialog->OnCommand(button, kNotifyClicked);
            break;
        }
    }
    if (alive && dialog->object && !dialog->object->IsEnded())
        dialog->object->EndModal(static_cast<int16_t>(buttonId));
}

} // namespace

void SYS_BeginModal(SysWindow* window) {
    DialogWindow* dialog = DialogWindowOf(window);
    if (!dialog)
        return;
    QWidget* owner = OwnerOf(dialog);
    const bool keepOwner = (dialog->object && dialog->object->GetCurrentPickStep()) ||
                           (dialog->flags & kDialogOwnerStaysEnabled);
    if (owner && !keepOwner)
        owner->setEnabled(false);
    gModalWindows.push_back({dialog, ModalActivation(owner), keepOwner});
    AnswerFromScript(dialog);
}

QWidget* ModalDialogHoldingUp() {
    // Dialogs destroyed while modal leave empty places, which SYS_EndModal clears.
    for (auto run = gModalWindows.rbegin(); run != gModalWindows.rend(); ++run)
        if (run->window)
            return run->keepsOwner ? nullptr : run->window.data();
    return nullptr;
}

void SYS_EndModal(SysWindow* window) {
    DialogWindow* dialog = DialogWindowOf(window);
    // Dialogs destroyed while modal leave empty places on top of the stack.
    while (!gModalWindows.empty() && !gModalWindows.back().window)
        gModalWindows.pop_back();
    if (!dialog || !dialog->isEnabled() || gModalWindows.empty() || gModalWindows.back().window != dialog)
        return;
    // A dialog without owner leaves the stack too: kept on it, it would stand above the modal dialog it
    // was run from, whose owner would then stay disabled for good.
    const ModalActivation activation = gModalWindows.back().activation;
    gModalWindows.pop_back();
    if (QWidget* owner = OwnerOf(dialog))
        owner->setEnabled(true);
    activation.GiveBack(dialog);
}

namespace {

// The frame's widths around a dialog's client area: left, top, right, bottom.
QMargins FrameMargins(DialogWindow* dialog) {
    const QRect outer = dialog->frameGeometry();
    const QRect inner = dialog->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

} // namespace

bool SYS_ClientToWindowRect(SysWindow* window, const IntRect& client, IntRect* outer) {
    DialogWindow* dialog = DialogWindowOf(window);
    if (!dialog || !dialog->object || !outer)
        return false;
    const QMargins m = FrameMargins(dialog);
    *outer = IntRect{client.left - m.left(), client.top - m.top(), client.right + m.right(),
                     client.bottom + m.bottom()};
    return true;
}

bool SYS_WindowToClientRect(SysWindow* window, const IntRect& outer, IntRect* client) {
    DialogWindow* dialog = DialogWindowOf(window);
    if (!dialog || !dialog->object || !client)
        return false;
    const QMargins m = FrameMargins(dialog);
    *client = IntRect{outer.left + m.left(), outer.top + m.top(), outer.right - m.right(),
                      outer.bottom - m.bottom()};
    return true;
}

namespace {

// A window shown during long work that runs no event loop is never painted by Qt: X exposes a newly
// mapped window a moment later, that expose waits in the queue with every other event, and Qt flushes
// nothing into a window it has not seen exposed. Taking in the queue would run timers and posted calls in
// the middle of the work, so the window's picture is put into it directly, over the connection Qt's own
// requests go through, after them. A window the server has not mapped yet (a window manager maps it in
// its own time) takes nothing, and the next pump puts the picture again.
void PutPictureOfUnexposed(QWidget* widget) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const auto window = static_cast<xcb_window_t>(widget->winId());
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    // The picture's layout (32 bits a pixel, blue first) is that of the true-colour depths only.
    if (!geometry || (geometry->depth != 24 && geometry->depth != 32))
        return;
    const QImage picture = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (picture.isNull())
        return;
    const xcb_gcontext_t context = xcb_generate_id(connection);
    xcb_create_gc(connection, context, window, 0, nullptr);
    // Bands of rows keep each request within the server's limit.
    const uint32_t limit = xcb_get_maximum_request_length(connection) * 4u - 64u;
    const int rows = std::max(1, static_cast<int>(limit / static_cast<uint32_t>(picture.bytesPerLine())));
    for (int y = 0; y < picture.height(); y += rows) {
        const int band = std::min(rows, picture.height() - y);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, context,
                      static_cast<uint16_t>(picture.width()), static_cast<uint16_t>(band), 0,
                      static_cast<int16_t>(y), 0, geometry->depth,
                      static_cast<uint32_t>(band * picture.bytesPerLine()), picture.constScanLine(y));
    }
    xcb_free_gc(connection, context);
    xcb_flush(connection);
}

} // namespace

void PumpPaintMessages() {
    EnsureGuiApplication();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const QWindow* handle = widget->windowHandle();
        if (dynamic_cast<DialogWindow*>(widget) && widget->isVisible() && handle && !handle->isExposed())
            PutPictureOfUnexposed(widget);
    }
}

bool SYS_ShowPaintedNow(SysWindow* window, int milliseconds) {
    QWidget* widget = WidgetOf(window);
    if (!widget || !widget->isVisible())
        return false;
    // X exposes a mapped window a moment later, and Qt paints nothing into a window before that.
    const QWindow* handle = widget->windowHandle();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (handle && !handle->isExposed() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    if (!handle || !handle->isExposed())
        return false;
    widget->repaint();
    // What was painted goes to the X server only when the event loop next waits; the caller goes on
    // working without one.
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        xcb_flush(x11->connection());
    return true;
}

void SYS_CenterWindow(SysWindow* referenceWindow, SysWindow* window) {
    QWidget* widget = WidgetOf(window);
    QWidget* reference = referenceWindow ? WidgetOf(referenceWindow) : FrameWindow();
    if (!widget || !reference)
        return;
    const QRect area = reference->frameGeometry();
    const QRect own = widget->frameGeometry();
    QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(own.width(), own.height());
    int x = area.left() + (area.width() - own.width()) / 2;
    int y = area.top() + (area.height() - own.height()) / 2;
    x = std::max(0, std::min(x, screenSize.width() - own.width()));
    y = std::max(0, std::min(y, screenSize.height() - own.height()));
    widget->move(x, y);
}

void SYS_RegisterDialogWindow(SysWindow* window) {
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return;
    for (const auto& each : gDialogWindows)
        if (each == widget)
            return;
    for (auto& each : gDialogWindows)
        if (!each) {
            each = widget;
            return;
        }
    gDialogWindows.emplace_back(widget);
}

void SYS_UnregisterDialogWindow(SysWindow* window) {
    QWidget* widget = WidgetOf(window);
    for (auto& each : gDialogWindows)
        if (widget && each == widget)
            each = nullptr;
}

int32_t SYS_PreTranslateDialogMessage(const SysMessage& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_CHAR)
        return 0;
    const int code = message.message == WM_CHAR ? static_cast<int>(message.wParam)
                                                : ToolkitKey(static_cast<int>(message.wParam));
    if (code == 0)
        return 0;
    auto* window = static_cast<QWidget*>(message.window);
    SysWindow* handle = HandleOf(window);
    if (!WidgetOf(handle))
        return 0;
    // An edit of several lines that was made to take Enter keeps it: a line typed there ends in a new
    // line, not in the dialog's default button.
    if (code == 7 || (message.message == WM_CHAR && (code == '\r' || code == '\n')))
        if (window->property(kWantsReturn).toBool())
            return 0;
    DialogWindow* receiver = dynamic_cast<DialogWindow*>(window);
    int32_t id = kDialogId;
    DialogControl* control = nullptr;
    if (!receiver || !receiver->object) {
        receiver = nullptr;
        QWidget* parent = window->parentWidget();
        if (parent && parent->objectName() == QLatin1String("vekwcOWNERDRAW"))
            parent = parent->parentWidget();
        auto* dialog = dynamic_cast<DialogWindow*>(parent);
        if (dialog && dialog->object) {
            receiver = dialog;
            id = ControlIdOf(window);
            control = dialog->object->FindControlByWindow(handle);
        }
    }
    if (!receiver)
        return 0;
    vekEvent key(kEventKeyDown, kGroupInput, control);
    key.detail = static_cast<int16_t>(code);
    key.sender = handle;
    receiver->object->DispatchEvent(id, key);
    if (key.handled) {
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE)
            receiver->escapeTaken = true;
        return key.handled;
    }
    // The dialog's own navigation: Enter is the command of the default button (OK without one),
    // Escape the command of Cancel.
    if (message.message == WM_KEYDOWN && (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE)) {
        int32_t command = message.wParam == VK_ESCAPE ? 2 : 1;
        if (message.wParam == VK_RETURN && receiver->defaultId != -1)
            command = receiver->defaultId;
        if (receiver->OnCommandId(command))
            return 1;
    }
    return 0;
}
