// The native controls over Qt widgets: each kind is a widget whose object name is its native class
// name, made in a dialog window that hears its notifications.
#include "Platform/SysControls.h"

#include "Drafting/Fonts.h"
#include "Platform/ModalRunner.h"
#include "Platform/QtApp.h"
#include "Platform/QtControlFit.h"
#include "Platform/QtControls.h"
#include "Platform/QtFrame.h"
#include "Platform/QtHandles.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysEvents.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// The widgets that stand behind handles, from TrackHandle until their destruction. WidgetOf looks
// a handle up here before using it, so the handle of a destroyed control resolves to null instead
// of leading to freed memory.
QSet<QObject*>& LiveHandles() {
    static QSet<QObject*> handles;
    return handles;
}

// Null reads as an empty text, so controls can be made without one.
QString ToQt(const char16_t* text) {
    return text ? QString::fromUtf16(text) : QString();
}

// Copies a text into a caller's buffer of `size` units, cut to fit.
bool CopyOut(const QString& text, char16_t* buffer, int32_t size) {
    if (!buffer || size <= 0)
        return false;
    // `size` counts the closing zero: "Hello" into 4 units gives "Hel" and the zero.
    const int32_t n = std::min<int32_t>(static_cast<int32_t>(text.size()), size - 1);
    for (int32_t i = 0; i < n; ++i)
        buffer[i] = text.at(i).unicode();
    buffer[n] = 0;
    return true;
}

// Replaces the whole of `out`; no length limit applies, unlike CopyOut.
void ToString(const QString& text, String& out) {
    out = String(reinterpret_cast<const char16_t*>(text.utf16()));
}

DialogWindow* ParentDialog(SysWindow* parent) {
    return DialogWindowOf(parent);
}

// Places a new control, gives it its identity and shows it; the dialog starts hearing it.
SysWindow* FinishControl(QWidget* control, DialogWindow* dialog, int16_t kind, int32_t id,
                         const IntRect& rect, const char* className, ControlFlags flags) {
    // The object name is more than a label: ListOf, ComboOf, SYS_IsScrollBarWindow and
    // SYS_RedrawIfStatic decide by it what a handle may be used for.
    control->setObjectName(QString::fromLatin1(className));
    // These properties carry the control's identity: the id and kind are read back by
    // SYS_GetControlId and SYS_GetControlKind, the kind also marks a widget as a control for
    // IsControl, and groupStart divides radio buttons into groups.
    control->setProperty("controlId", id);
    control->setProperty("controlKind", kind);
    control->setProperty("groupStart", (flags & kFlagGroup) != 0);
    if (const QFont* font = DialogFont((flags & kFlagFixedFont) ? 1 : 0))
        control->setFont(*font);
    // Tracked before the handle is given out, as WidgetOf answers null for a widget it does not
    // know.
    TrackHandle(control);
    if (dialog)
        dialog->WatchControl(control);
    control->show();
    // A negative width or height becomes 0. The rectangle is stored as the one the program gave,
    // which SYS_GetControlRect reads back for controls in a dialog.
    SetProgramRect(control,
                   QRect(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height())));
    return HandleOf(control);
}

// A control the platform made in a dialog (not a dialog or another top-level window).
bool IsControl(const QWidget* widget) {
    // SYS_MoveControl, SYS_SizeControl and SYS_SetWindowRect ask this to choose between the
    // program rectangle of a control and the real geometry of a window.
    return !widget->isWindow() && widget->property("controlKind").isValid() &&
           !dynamic_cast<const DialogWindow*>(widget);
}

// The cast rests on the name alone: SYS_CreateListBox names its QListWidget LISTBOX. Giving that
// name to another kind of widget would make the cast wrong.
QListWidget* ListOf(SysWindow* window) {
    QWidget* widget = WidgetOf(window);
    return widget && widget->objectName() == QLatin1String("LISTBOX") ? static_cast<QListWidget*>(widget)
                                                                      : nullptr;
}

// Works by name as ListOf does, with COMBOBOX as the name of a drop-down list.
QComboBox* ComboOf(SysWindow* window) {
    QWidget* widget = WidgetOf(window);
    return widget && widget->objectName() == QLatin1String("COMBOBOX") ? static_cast<QComboBox*>(widget)
                                                                       : nullptr;
}

// Takes both forms SYS_CreateSlider makes, scroll bar and track bar, as both derive from
// QAbstractSlider.
QAbstractSlider* SliderOf(SysWindow* window) {
    return qobject_cast<QAbstractSlider*>(WidgetOf(window));
}

// The whole text must match but case does not count: "Grid" equals "GRID", while "Gri" does not.
bool IsExact(const QString& a, const char16_t* b) {
    return a.compare(ToQt(b), Qt::CaseInsensitive) == 0;
}

} // namespace

// The pointer is only compared with the tracked addresses until it is found among them, so a null
// or outdated handle can be passed in; the functions below rely on this for their failure results.
QWidget* WidgetOf(SysWindow* window) {
    auto* object = reinterpret_cast<QObject*>(window);
    return window && LiveHandles().contains(object) ? static_cast<QWidget*>(object) : nullptr;
}

// A handle is the address of the widget's QObject part. WidgetOf goes back by the same step, so
// both casts must change together; a direct cast from QWidget would assume that the two addresses
// agree.
SysWindow* HandleOf(QWidget* widget) {
    return reinterpret_cast<SysWindow*>(static_cast<QObject*>(widget));
}

void TrackHandle(QWidget* widget) {
    LiveHandles().insert(widget);
    // Qt sends `destroyed` when the widget part is already gone, so the handler just removes the
    // pointer from the set and calls nothing on it.
    QObject::connect(widget, &QObject::destroyed, [](QObject* gone) { LiveHandles().remove(gone); });
}

// Alignment bits: 0x2 centred, 0x4 right, both together the simple one-line style, neither left;
// 0x8 centres vertically. Returns null when the parent is no dialog.
SysWindow* SYS_CreateStatic(SysWindow* parent, int32_t id, const IntRect& rect, const char16_t* text,
                            ControlFlags flags) {
    DialogWindow* dialog = ParentDialog(parent);
    if (!dialog)
        return nullptr;
    auto* label = new QLabel(ToQt(text), dialog);
    Qt::Alignment align = Qt::AlignLeft;
    // Both bits have to be tested first, or a simple label (0x6) would be caught by the 0x2 case
    // and centred.
    if ((flags & 0x6) == 0x6)
        align = Qt::AlignLeft; // the simple style: one line, left
    else if (flags & 0x2)
        align = Qt::AlignHCenter;
    else if (flags & 0x4)
        align = Qt::AlignRight;
    label->setAlignment(align | ((flags & 0x8) ? Qt::AlignVCenter : Qt::AlignTop));
    // Labels wrap at word ends except in the simple style.
    label->setWordWrap((flags & 0x6) != 0x6);
    SysWindow* handle = FinishControl(label, dialog, kKindLabel, id, rect, "STATIC", flags);
    // Coloured labels fill their rectangle: emphasised ones (0x10) write bold in the highlight colour,
    // 0x20 keeps the label's own text colour and 0x40 its own background, else the button face.
    if (flags & 0x70) {
        QPalette palette = label->palette();
        // With flags 0x30 the label keeps its own text colour but is still written bold below.
        if ((flags & 0x10) && !(flags & 0x20))
            palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
        if (!(flags & 0x40))
            palette.setColor(QPalette::Window, palette.color(QPalette::Button));
        label->setPalette(palette);
        // Without this a label does not paint the background colour just chosen.
        label->setAutoFillBackground(true);
    }
    // Set after FinishControl, which gives the control the ordinary dialog font and would replace
    // the bold one.
    if (flags & 0x10) {
        if (const QFont* bold = DialogFont(2))
            label->setFont(*bold);
    }
    return handle;
}

SysWindow* SYS_CreateEdit(SysWindow* parent, int32_t id, const IntRect& rect, const char16_t* text,
                          ControlFlags flags) {
    // `host` is the widget the edit lives in and `dialog` the one that hears it. They are the same
    // except inside an owner-drawn control, where the edit is that control's child and still
    // reports to the dialog around it.
    QWidget* host = WidgetOf(parent);
    DialogWindow* dialog = ParentDialog(parent);
    // Inside an owner-drawn control only when asked; its dialog is then the control's parent.
    if (!dialog && host && (flags & kFlagInOwnerDraw) &&
        host->objectName() == QLatin1String("vekwcOWNERDRAW"))
        dialog = dynamic_cast<DialogWindow*>(host->parentWidget());
    else
        host = dialog;
    // Reached with null for an unknown parent, for one that is no dialog, and for an owner-drawn
    // control when kFlagInOwnerDraw was not given.
    if (!dialog || !host)
        return nullptr;
    QWidget* edit = nullptr;
    // Flag 0x1 chooses a multi-line edit and 0x2 makes either form read-only; 0x4 (a plain box
    // frame) and 0x8 (Return wanted) count for the multi-line form only.
    if (flags & 0x1) {
        auto* multi = new QPlainTextEdit(ToQt(text), host);
        multi->setReadOnly(flags & 0x2);
        multi->setFrameShape((flags & 0x4) ? QFrame::Box : QFrame::StyledPanel);
        multi->setProperty(kWantsReturn, (flags & 0x8) != 0);
        // Connected after the constructor has set the first text, so making the edit sends no
        // change notification.
        QObject::connect(multi, &QPlainTextEdit::textChanged,
                         [dialog, multi] { dialog->OnCommand(multi, kNotifyTextChange); });
        edit = multi;
    } else {
        auto* line = new QLineEdit(ToQt(text), host);
        line->setReadOnly(flags & 0x2);
        QObject::connect(line, &QLineEdit::textChanged,
                         [dialog, line] { dialog->OnCommand(line, kNotifyTextChange); });
        edit = line;
    }
    // An edit takes the focus by Tab and by click whether or not kFlagTabStop is given, unlike the
    // buttons and lists that look at that flag.
    edit->setFocusPolicy(Qt::StrongFocus);
    return FinishControl(edit, dialog, kKindEdit, id, rect, "EDIT", flags);
}

namespace {

// Radio buttons form groups like the native ones: a group runs from a control marked as a group's
// first up to the next such control, in creation order. Checking one unchecks the others of its group
// only, so that a dialog may hold several groups.
void UncheckOthersOfGroup(QRadioButton* checked) {
    QWidget* parent = checked->parentWidget();
    if (!parent)
        return;
    // Collects the radio buttons since the last group start. With controls A (start), B, C
    // (start), D and B checked, the walk stops at C holding A and B, so only A is unchecked. With
    // D checked, the list is cleared at C and ends as C and D.
    std::vector<QRadioButton*> group;
    bool inGroup = false;
    // Qt keeps this list in stacking order: a raised child moves to its end and a lowered one to
    // its start.
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Children that FinishControl did not mark are passed over and neither join nor end a
        // group.
        if (!widget || !widget->property("controlKind").isValid())
            continue;
        if (widget->property("groupStart").toBool()) {
            // A new start after the checked button closes its group; before it, the start only
            // discards the buttons gathered so far.
            if (inGroup)
                break;
            group.clear();
        }
        if (auto* radio = qobject_cast<QRadioButton*>(widget))
            group.push_back(radio);
        if (widget == checked)
            inGroup = true;
    }
    // Unchecking from the program does not emit `clicked`, so the dialog hears of the pressed
    // button alone.
    for (QRadioButton* radio : group)
        if (radio != checked)
            radio->setChecked(false);
}

} // namespace

SysWindow* SYS_CreateRadioButton(SysWindow* parent, int32_t id, const IntRect& rect, const char16_t* text,
                                 ControlFlags flags) {
    // A radio button does not check its parent, but it still needs a window to live in.
    QWidget* host = WidgetOf(parent);
    if (!host)
        return nullptr;
    auto* radio = new QRadioButton(ToQt(text), host);
    // Qt would otherwise treat all radio buttons under one parent as a single group;
    // UncheckOthersOfGroup does the job by group instead.
    radio->setAutoExclusive(false);
    radio->setFocusPolicy((flags & kFlagTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    // May be null when the host is no dialog; FinishControl then leaves out the dialog's watching,
    // and a click sends no command.
    auto* dialog = dynamic_cast<DialogWindow*>(host);
    QObject::connect(radio, &QRadioButton::clicked, [radio] {
        // An automatic radio button stays checked when clicked again.
        radio->setChecked(true);
        // The others are unchecked before the command goes out, so that the dialog's handler
        // already finds the group in its new state.
        UncheckOthersOfGroup(radio);
        if (auto* owner = dynamic_cast<DialogWindow*>(radio->parentWidget()))
            owner->OnCommand(radio, kNotifyClicked);
    });
    // In the dialog font like every other control, so that its text takes the room its neighbours
    // expect.
    return FinishControl(radio, dialog, kKindRadio, id, rect, "BUTTON", flags);
}

SysWindow* SYS_CreateCheckBox(SysWindow* parent, int32_t id, const IntRect& rect, const char16_t* text,
                              ControlFlags flags) {
    DialogWindow* dialog = ParentDialog(parent);
    if (!dialog)
        return nullptr;
    auto* check = new QCheckBox(ToQt(text), dialog);
    // Flag 0x1 adds the third, partly checked state to the ones a click steps through.
    check->setTristate(flags & 0x1);
    check->setFocusPolicy((flags & kFlagTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    // `clicked` comes from the user's action; SYS_SetCheckState changes the box without sending
    // this command.
    QObject::connect(check, &QCheckBox::clicked,
                     [dialog, check] { dialog->OnCommand(check, kNotifyClicked); });
    return FinishControl(check, dialog, kKindCheckBox, id, rect, "BUTTON", flags);
}

// Flags: 0x1 the dialog's default button, 0x2 a picture in place of the text, 0x4 a button drawn
// by its owner.
SysWindow* SYS_CreatePushButton(SysWindow* parent, int32_t id, const IntRect& rect, const char16_t* text,
                                ControlFlags flags, const SysBitmap* bitmap) {
    DialogWindow* dialog = ParentDialog(parent);
    if (!dialog)
        return nullptr;
    QPushButton* button =
        (flags & 0x4) ? MakeOwnerDrawnButton(dialog, ToQt(text)) : new QPushButton(ToQt(text), dialog);
    // Qt's automatic default would let a focused button of a QDialog take Enter; here the default
    // is set by flag 0x1 alone.
    button->setAutoDefault(false);
    // An owner-drawn button takes no focus, so pressing it leaves the focus in the field being
    // edited.
    button->setFocusPolicy((flags & 0x4) ? Qt::NoFocus : Qt::StrongFocus);
    // Without a usable picture the button keeps its text. The icon gets its own copy of the image.
    if ((flags & 0x2) && bitmap && !bitmap->image.isNull()) {
        button->setIcon(QIcon(QPixmap::fromImage(bitmap->image)));
        button->setIconSize(bitmap->image.size());
        button->setText(QString());
    }
    QObject::connect(button, &QPushButton::clicked,
                     [dialog, button] { dialog->OnCommand(button, kNotifyClicked); });
    SysWindow* handle = FinishControl(button, dialog, kKindPushButton, id, rect, "BUTTON", flags);
    // Only the default flag makes the dialog's default button: the owner-drawn and bitmap styles share
    // the native style's lowest bit but must not take Enter away from the real default.
    if (flags & 0x1) {
        // The Qt default and the dialog's own record are set together. A later button with the
        // flag overwrites `defaultId`.
        button->setDefault(true);
        dialog->defaultId = id;
    }
    return handle;
}

SysWindow* SYS_CreateGroupBox(SysWindow* parent, int32_t id, const IntRect& rect, const char16_t* text,
                              ControlFlags flags) {
    DialogWindow* dialog = ParentDialog(parent);
    if (!dialog)
        return nullptr;
    auto* group = new QGroupBox(ToQt(text), dialog);
    SysWindow* handle = FinishControl(group, dialog, kKindGroupBox, id, rect, "BUTTON", flags);
    // Moved behind its siblings, as a group box made after the controls it frames would lie over
    // them and take their clicks.
    group->lower();
    return handle;
}

// Flag 0x1 allows several selected items, 0x2 makes the list owner-drawn. `itemHeight` counts only
// for an owner-drawn list and only when positive.
SysWindow* SYS_CreateListBox(SysWindow* parent, int32_t id, const IntRect& rect, ControlFlags flags,
                             int32_t itemHeight) {
    DialogWindow* dialog = ParentDialog(parent);
    if (!dialog)
        return nullptr;
    auto* list = new QListWidget(dialog);
    list->setSelectionMode((flags & 0x1) ? QAbstractItemView::ExtendedSelection
                                         : QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (flags & 0x2) {
        MakeListOwnerDrawn(list, dialog);
        // Kept as a property because the list is still empty; SYS_ListInsertString gives the
        // height to each item it adds.
        if (itemHeight > 0)
            list->setProperty("itemHeight", itemHeight);
    }
    // After the selection has moved, so that the event reads the new one.
    QObject::connect(list, &QListWidget::itemSelectionChanged,
                     [dialog, list] { dialog->OnCommand(list, kNotifySelectionChange); });
    QObject::connect(list, &QListWidget::itemDoubleClicked,
                     [dialog, list] { dialog->OnCommand(list, kNotifyDoubleClicked); });
    return FinishControl(list, dialog, kKindListBox, id, rect, "LISTBOX", flags);
}

SysWindow* SYS_CreateBoxStatic(SysWindow* parent, int32_t id, const IntRect& rect, ControlFlags flags) {
    DialogWindow* dialog = ParentDialog(parent);
    if (!dialog)
        return nullptr;
    auto* box = new QFrame(dialog);
    // White (0x8) goes before gray (0x10); with neither bit the box is black.
    const QColor colour = (flags & 0x8) ? Qt::white : (flags & 0x10) ? Qt::gray : Qt::black;
    // The sunken style comes first: it ignores the colour, and flags 0x3 give a sunken frame
    // rather than a filled box.
    if (flags & 0x2) {
        box->setFrameStyle(QFrame::Box | QFrame::Sunken);
    } else if (flags & 0x1) {
        box->setAutoFillBackground(true);
        QPalette palette = box->palette();
        // A filled box is coloured through the background role, while the plain frame below is
        // drawn in the text role.
        palette.setColor(QPalette::Window, colour);
        box->setPalette(palette);
    } else {
        box->setFrameStyle(QFrame::Box | QFrame::Plain);
        QPalette palette = box->palette();
        palette.setColor(QPalette::WindowText, colour);
        box->setPalette(palette);
    }
    SysWindow* handle = FinishControl(box, dialog, kKindBox, id, rect, "STATIC", flags);
    // A box is drawn round or behind the controls it frames, as a group box is: made after them and left
    // on top, it took the clicks meant for them (a list it frames never dropped down).
    box->lower();
    return handle;
}

SysWindow* SYS_CreateComboBox(SysWindow* parent, int32_t id, const IntRect& rect, ControlFlags flags) {
    DialogWindow* dialog = ParentDialog(parent);
    if (!dialog)
        return nullptr;
    auto* combo = new QComboBox(dialog);
    // Without the tab stop flag the list can still be reached by a click, only not by Tab.
    combo->setFocusPolicy((flags & kFlagTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    QObject::connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged),
                     [dialog, combo] { dialog->OnCommand(combo, kNotifySelectionChange); });
    // The native drop-down list's rectangle includes its list; only the field's height shows, as high
    // as the dialog font makes it.
    if (const QFont* font = DialogFont((flags & kFlagFixedFont) ? 1 : 0))
        combo->setFont(*font);
    // With a font 15 pixels high and a given height of 120, the field becomes 23 pixels high; a
    // given height of 18 stays 18. The font is set above because this measure depends on it.
    IntRect field = rect;
    // Natively the field is the font's line and a frame of four pixels around it.
    field.bottom = field.top + std::min(rect.Height(), QFontMetrics(combo->font()).height() + 8);
    return FinishControl(combo, dialog, kKindDropList, id, field, "COMBOBOX", flags);
}

SysWindow* SYS_CreateProgressBar(SysWindow* parent, int32_t id, const IntRect& rect, ControlFlags flags) {
    DialogWindow* dialog = ParentDialog(parent);
    if (!dialog)
        return nullptr;
    auto* bar = new QProgressBar(dialog);
    // The range fits SYS_SetProgressPos, which brings every value into 0 to 100.
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setOrientation((flags & 0x4) ? Qt::Vertical : Qt::Horizontal);
    return FinishControl(bar, dialog, kKindProgress, id, rect, "msctls_progress32", flags);
}

SysWindow* SYS_CreateSlider(SysWindow* parent, int32_t id, const IntRect& rect, ControlFlags flags) {
    QWidget* host = WidgetOf(parent);
    DialogWindow* dialog = ParentDialog(parent);
    // The same rule as in SYS_CreateEdit: inside an owner-drawn control the slider is that
    // control's child, and the dialog around it hears the scrolling.
    if (!dialog && host && (flags & kFlagInOwnerDraw) &&
        host->objectName() == QLatin1String("vekwcOWNERDRAW"))
        dialog = dynamic_cast<DialogWindow*>(host->parentWidget());
    else
        host = dialog;
    if (!dialog || !host)
        return nullptr;
    const Qt::Orientation orientation = (flags & 0x2) ? Qt::Vertical : Qt::Horizontal;
    QAbstractSlider* slider = nullptr;
    const char* className = "msctls_trackbar32";
    // Flag 0x1 makes a scroll bar instead of a track bar; the class name chosen with it is what
    // SYS_IsScrollBarWindow later tells the two apart by.
    if (flags & 0x1) {
        slider = new QScrollBar(orientation, host);
        className = "SCROLLBAR";
    } else {
        auto* track = new QSlider(orientation, host);
        // Ticks exist for the track bar alone; a scroll bar ignores 0x4 and 0x8.
        const bool below = flags & 0x4;
        const bool above = flags & 0x8;
        track->setTickPosition(below && above ? QSlider::TicksBothSides
                               : below        ? QSlider::TicksBelow
                               : above        ? QSlider::TicksAbove
                                              : QSlider::NoTicks);
        slider = track;
    }
    slider->setRange(0, 100);
    slider->setFocusPolicy((flags & kFlagTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    // Qt emits this for the user's actions, not for SYS_SetSliderPos. It comes before the value
    // changes but after the slider position has, which is why the handler passes sliderPosition()
    // and not value().
    QObject::connect(slider, &QAbstractSlider::actionTriggered, [dialog, slider](int action) {
        // Stays -1 for an action without a scroll code, and then nothing is sent.
        int code = -1;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            code = SB_LINEUP;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            code = SB_LINEDOWN;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = SB_PAGEUP;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = SB_PAGEDOWN;
            break;
        case QAbstractSlider::SliderMove:
            code = SB_THUMBTRACK;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = SB_TOP;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = SB_BOTTOM;
            break;
        default:
            break;
        }
        if (code >= 0)
            dialog->OnScroll(slider, code, slider->sliderPosition());
    });
    // Dragging sends SB_THUMBTRACK over and over; letting go adds one SB_THUMBPOSITION with the
    // final place.
    QObject::connect(slider, &QAbstractSlider::sliderReleased, [dialog, slider] {
        dialog->OnScroll(slider, SB_THUMBPOSITION, slider->sliderPosition());
    });
    return FinishControl(slider, dialog, kKindSlider, id, rect, className, flags);
}

// The widget is deleted at once and not later from the event loop, so callers up the stack must
// not use it afterwards. Its handle leaves the live set through `destroyed`, and the caller's
// variable becomes null even if it was already outdated.
void SYS_DestroyControl(SysWindow*& window) {
    if (QWidget* widget = WidgetOf(window))
        delete widget;
    window = nullptr;
}

// -1 stands both for an unknown handle and for a widget that carries no id.
int32_t SYS_GetControlId(SysWindow* window) {
    QWidget* widget = WidgetOf(window);
    return widget && widget->property("controlId").isValid() ? widget->property("controlId").toInt() : -1;
}

// 0 means an unknown handle or a widget without a kind.
int16_t SYS_GetControlKind(SysWindow* window) {
    QWidget* widget = WidgetOf(window);
    return widget ? static_cast<int16_t>(widget->property("controlKind").toInt()) : int16_t(0);
}

// Works for single-line edits only; a multi-line one gives false. A length of 0 lifts the limit to
// 32767, and 32768 is refused because its bit 0x8000 is set.
bool SYS_SetEditLimit(SysWindow* window, int32_t length) {
    auto* line = qobject_cast<QLineEdit*>(WidgetOf(window));
    if (!line || (length & 0x8000) || length < 0)
        return false;
    line->setMaxLength(length == 0 ? 32767 : length);
    return true;
}

bool SYS_SetEditSelection(SysWindow* window, int32_t first, int32_t last) {
    auto* line = qobject_cast<QLineEdit*>(WidgetOf(window));
    if (!line)
        return false;
    // A negative `last` means the end of the text, so 0 and -1 select everything. In "12345", 1
    // and 3 select "23": `last` is the position after the selection.
    if (last < 0)
        last = static_cast<int32_t>(line->text().size());
    line->setSelection(first, last - first);
    return true;
}

bool SYS_SetEditNotify(SysWindow* window, bool on) {
    QWidget* edit = WidgetOf(window);
    if (!edit)
        return true;
    // blockSignals returns whether signals were blocked before, so the result is true when
    // notifications had been on, ready for restoring them later. Qt emits `destroyed` even from a
    // blocked object, so the handle is still dropped at the end.
    return !edit->blockSignals(!on);
}

// Changes this one button and sends no command. The rest of its group is unchecked only after a
// user's click, so a caller that checks one button clears the others itself.
bool SYS_SetRadioCheck(SysWindow* window, int16_t on) {
    auto* radio = qobject_cast<QRadioButton*>(WidgetOf(window));
    if (!radio)
        return false;
    radio->setChecked(on != 0);
    return true;
}

bool SYS_GetRadioCheck(SysWindow* window) {
    auto* radio = qobject_cast<QRadioButton*>(WidgetOf(window));
    return radio && radio->isChecked();
}

bool SYS_SetCheckState(SysWindow* window, int16_t state) {
    auto* check = qobject_cast<QCheckBox*>(WidgetOf(window));
    if (!check)
        return false;
    // 2 is the partly checked state; any other value but 0 counts as checked.
    check->setCheckState(state == 2 ? Qt::PartiallyChecked : state ? Qt::Checked : Qt::Unchecked);
    return true;
}

// An unknown handle and an unchecked box both give 0.
int16_t SYS_GetCheckState(SysWindow* window) {
    auto* check = qobject_cast<QCheckBox*>(WidgetOf(window));
    if (!check)
        return 0;
    return check->checkState() == Qt::PartiallyChecked ? 2 : check->checkState() == Qt::Checked ? 1 : 0;
}

// List boxes. Program changes never notify: only the user's selection changes reach the dialog.
bool SYS_ListInsertString(SysWindow* window, int32_t index, const char16_t* text) {
    // -1 and the present count both append; an index past the count is refused.
    QListWidget* list = ListOf(window);
    if (!list || !text || index < -1 || index > list->count())
        return false;
    // Silences the list itself but not its model, so the view still shows the new item.
    QSignalBlocker quiet(list);
    auto* item = new QListWidgetItem(ToQt(text));
    if (list->property("itemHeight").isValid())
        item->setSizeHint(QSize(0, list->property("itemHeight").toInt()));
    // From here on the list owns the item.
    list->insertItem(index < 0 ? list->count() : index, item);
    return true;
}

// `length` is filled even when the copy fails, so a caller can ask for it first and then bring a
// buffer. A text of 5 units needs a size of 6; a smaller buffer is refused and the text is not
// cut.
bool SYS_ListGetText(SysWindow* window, int32_t index, char16_t* buffer, int32_t size, int32_t* length) {
    QListWidget* list = ListOf(window);
    QListWidgetItem* item = list ? list->item(index) : nullptr;
    if (length)
        *length = item ? static_cast<int32_t>(item->text().size()) : -1;
    if (!item || !buffer || item->text().size() >= size)
        return false;
    return CopyOut(item->text(), buffer, size);
}

// The number is kept in the item itself, so it moves with the item when others are inserted or
// deleted before it.
bool SYS_ListSetItemData(SysWindow* window, int32_t index, int32_t data) {
    QListWidget* list = ListOf(window);
    QListWidgetItem* item = list ? list->item(index) : nullptr;
    if (!item)
        return false;
    item->setData(Qt::UserRole, data);
    return true;
}

// An item that was never given a number reads as 0.
bool SYS_ListGetItemData(SysWindow* window, int32_t index, int32_t* data) {
    QListWidget* list = ListOf(window);
    QListWidgetItem* item = list ? list->item(index) : nullptr;
    if (!item || !data)
        return false;
    *data = item->data(Qt::UserRole).toInt();
    return true;
}

// Finds the first item with this text, ignoring case. `index` is left alone when nothing matches.
bool SYS_ListFindString(SysWindow* window, const char16_t* text, int32_t* index) {
    QListWidget* list = ListOf(window);
    if (!list || !text || !index)
        return false;
    for (int i = 0; i < list->count(); ++i)
        if (IsExact(list->item(i)->text(), text)) {
            *index = i;
            return true;
        }
    return false;
}

bool SYS_ListDeleteString(SysWindow* window, int32_t index) {
    QListWidget* list = ListOf(window);
    if (!list || index < 0 || index >= list->count())
        return false;
    // Announced while the item is still in the list, so that the receiver can still reach it by
    // this index.
    if (IsOwnerDrawnList(list))
        SendDeleteItem(list, index);
    QSignalBlocker quiet(list);
    // takeItem only removes the item and hands over its ownership, so it has to be deleted here.
    delete list->takeItem(index);
    return true;
}

bool SYS_ListGetCount(SysWindow* window, int32_t* count) {
    QListWidget* list = ListOf(window);
    if (!list || !count)
        return false;
    *count = list->count();
    return true;
}

bool SYS_ListGetCurSel(SysWindow* window, int32_t* index, char16_t* buffer, int32_t size, int32_t* length) {
    QListWidget* list = ListOf(window);
    if (!list || !index)
        return false;
    QListWidgetItem* current = list->currentItem();
    // In Qt an item can be current without being selected; that counts as no selection.
    if (!current || !current->isSelected())
        return false;
    *index = list->currentRow();
    // A buffer that is too small does not change the result: the index still holds, and `length`
    // tells the size needed.
    if (buffer && size > 0)
        SYS_ListGetText(window, *index, buffer, size, length);
    return true;
}

bool SYS_ListSetCurSel(SysWindow* window, int32_t index) {
    QListWidget* list = ListOf(window);
    if (!list)
        return false;
    QSignalBlocker quiet(list);
    // Clears the current row and the selection, since Qt keeps the two apart and SYS_ListGetCurSel
    // looks at both.
    if (index == -1) {
        list->setCurrentRow(-1);
        list->clearSelection();
        return true;
    }
    if (index < 0 || index >= list->count())
        return false;
    list->setCurrentRow(index);
    return true;
}

// Without a match the present selection stays and the result is false.
bool SYS_ListSelectString(SysWindow* window, const char16_t* text) {
    int32_t index = -1;
    return SYS_ListFindString(window, text, &index) && SYS_ListSetCurSel(window, index);
}

bool SYS_ListReset(SysWindow* window) {
    QListWidget* list = ListOf(window);
    if (!list)
        return false;
    // All items are announced before any is removed, so each index sent still names its own item.
    if (IsOwnerDrawnList(list))
        for (int i = 0; i < list->count(); ++i)
            SendDeleteItem(list, i);
    QSignalBlocker quiet(list);
    list->clear();
    return true;
}

bool SYS_ComboInsertString(SysWindow* window, int32_t index, const char16_t* text) {
    QComboBox* combo = ComboOf(window);
    if (!combo || !text || index < -1 || index > combo->count())
        return false;
    QSignalBlocker quiet(combo);
    // Read before the insertion, because Qt makes the first item added to an empty combo box
    // current.
    const int current = combo->currentIndex();
    combo->insertItem(index < 0 ? combo->count() : index, ToQt(text));
    // A native drop-down list starts without a selection and keeps it when items are added.
    if (current < 0)
        combo->setCurrentIndex(-1);
    return true;
}

// The same terms as SYS_ListGetText: the length comes even on failure, and a buffer without room
// for the closing zero is refused.
bool SYS_ComboGetText(SysWindow* window, int32_t index, char16_t* buffer, int32_t size, int32_t* length) {
    QComboBox* combo = ComboOf(window);
    const bool valid = combo && index >= 0 && index < combo->count();
    if (length)
        *length = valid ? static_cast<int32_t>(combo->itemText(index).size()) : -1;
    if (!valid || !buffer || combo->itemText(index).size() >= size)
        return false;
    return CopyOut(combo->itemText(index), buffer, size);
}

bool SYS_ComboFindString(SysWindow* window, const char16_t* text, int32_t* index) {
    QComboBox* combo = ComboOf(window);
    if (!combo || !text || !index)
        return false;
    for (int i = 0; i < combo->count(); ++i)
        if (IsExact(combo->itemText(i), text)) {
            *index = i;
            return true;
        }
    return false;
}

bool SYS_ComboDeleteString(SysWindow* window, int32_t index) {
    QComboBox* combo = ComboOf(window);
    if (!combo || index < 0 || index >= combo->count())
        return false;
    // Removing the current item makes Qt choose another; the blocker keeps that from reaching the
    // dialog as a user's choice.
    QSignalBlocker quiet(combo);
    combo->removeItem(index);
    return true;
}

bool SYS_ComboGetCount(SysWindow* window, int32_t* count) {
    QComboBox* combo = ComboOf(window);
    if (!combo || !count)
        return false;
    *count = combo->count();
    return true;
}

bool SYS_ComboGetCurSel(SysWindow* window, int32_t* index, char16_t* buffer, int32_t size, int32_t* length) {
    QComboBox* combo = ComboOf(window);
    // With nothing selected Qt's index is -1; the result is then false and `index` is not written.
    if (!combo || !index || combo->currentIndex() < 0)
        return false;
    *index = combo->currentIndex();
    if (buffer && size > 0)
        SYS_ComboGetText(window, *index, buffer, size, length);
    return true;
}

bool SYS_ComboSetCurSel(SysWindow* window, int32_t index) {
    QComboBox* combo = ComboOf(window);
    // -1 is accepted and clears the selection.
    if (!combo || index < -1 || index >= combo->count())
        return false;
    QSignalBlocker quiet(combo);
    combo->setCurrentIndex(index);
    return true;
}

bool SYS_ComboSelectString(SysWindow* window, const char16_t* text) {
    // A null text clears the selection, while a text that is not found leaves it as it was.
    if (!text)
        return SYS_ComboSetCurSel(window, -1);
    int32_t index = -1;
    return SYS_ComboFindString(window, text, &index) && SYS_ComboSetCurSel(window, index);
}

bool SYS_ComboReset(SysWindow* window) {
    QComboBox* combo = ComboOf(window);
    if (!combo)
        return false;
    QSignalBlocker quiet(combo);
    combo->clear();
    return true;
}

// Looks at the first letter only: "SCROLLBAR" passes and "msctls_trackbar32" does not. "STATIC"
// passes as well, so SYS_SetSliderRange asks only after SliderOf has accepted the window.
bool SYS_IsScrollBarWindow(SysWindow* window) {
    QWidget* widget = WidgetOf(window);
    return widget && widget->objectName().startsWith(QLatin1Char('S'));
}

bool SYS_SetSliderRange(SysWindow* window, int16_t minimum, int16_t maximum, int16_t page) {
    QAbstractSlider* slider = SliderOf(window);
    if (!slider)
        return false;
    // A narrower range can push the value to a new limit; the blocker keeps that move silent.
    QSignalBlocker quiet(slider);
    slider->setRange(minimum, maximum);
    // A track bar ignores `page` and keeps its page step, which SYS_SetSliderSteps sets.
    if (SYS_IsScrollBarWindow(window))
        slider->setPageStep(page);
    return true;
}

bool SYS_GetSliderRange(SysWindow* window, int16_t* minimum, int16_t* maximum) {
    QAbstractSlider* slider = SliderOf(window);
    if (!slider || !minimum || !maximum)
        return false;
    *minimum = static_cast<int16_t>(slider->minimum());
    *maximum = static_cast<int16_t>(slider->maximum());
    return true;
}

// -1 for the line step and 0xffff (-1 in sixteen bits) for the page step leave that step
// unchanged, so one can be set without the other.
bool SYS_SetSliderSteps(SysWindow* window, int16_t lineStep, uint16_t pageStep) {
    QAbstractSlider* slider = SliderOf(window);
    if (!slider)
        return false;
    if (lineStep != -1)
        slider->setSingleStep(lineStep);
    if (pageStep != 0xffff)
        slider->setPageStep(pageStep);
    return true;
}

bool SYS_GetSliderSteps(SysWindow* window, int16_t* lineStep, int16_t* pageStep) {
    QAbstractSlider* slider = SliderOf(window);
    if (!slider || !lineStep || !pageStep)
        return false;
    *lineStep = static_cast<int16_t>(slider->singleStep());
    *pageStep = static_cast<int16_t>(slider->pageStep());
    return true;
}

// A position outside the range is brought to the nearer end by Qt. The dialog is not notified.
bool SYS_SetSliderPos(SysWindow* window, int16_t position) {
    QAbstractSlider* slider = SliderOf(window);
    if (!slider)
        return false;
    QSignalBlocker quiet(slider);
    slider->setValue(position);
    return true;
}

bool SYS_GetSliderPos(SysWindow* window, int16_t* position) {
    QAbstractSlider* slider = SliderOf(window);
    if (!slider || !position)
        return false;
    *position = static_cast<int16_t>(slider->value());
    return true;
}

bool SYS_SetProgressPos(SysWindow* window, int32_t value) {
    auto* bar = qobject_cast<QProgressBar*>(WidgetOf(window));
    if (!bar)
        return false;
    // Values wrap round instead of stopping at the ends: 100 stays 100, 101 becomes 0, 250 becomes
    // 48 and -1 becomes 100.
    int32_t shown = value % 101;
    if (shown < 0)
        shown += 101;
    bar->setValue(shown);
    return true;
}

bool SYS_GetProgressPos(SysWindow* window, int32_t* value) {
    auto* bar = qobject_cast<QProgressBar*>(WidgetOf(window));
    if (!bar || !value)
        return false;
    *value = bar->value();
    return true;
}

namespace {

// Picks the property that holds the text for each kind of widget; QAbstractButton covers push
// buttons, radio buttons and check boxes. Dialogs, and controls without a text such as lists and
// sliders, end at the window title.
QString TextOf(QWidget* widget) {
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line->text();
    if (auto* multi = qobject_cast<QPlainTextEdit*>(widget))
        return multi->toPlainText();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    return widget->windowTitle();
}

} // namespace

// The closing zero is not counted, so SYS_GetWindowText needs a buffer one unit larger to return
// the whole text.
int32_t SYS_GetWindowTextLength(SysWindow* window) {
    QWidget* widget = WidgetOf(window);
    return widget ? static_cast<int32_t>(TextOf(widget).size()) : 0;
}

// Sets the same property that TextOf reads. Signals are not blocked, so a changed text in an edit
// notifies the dialog as typing does, unless SYS_SetEditNotify has turned that off.
bool SYS_SetWindowText(SysWindow* window, const char16_t* text) {
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return false;
    const QString value = ToQt(text);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setText(value);
        // A text set by the program shows from its start, as the native field shows it; the toolkit leaves
        // the caret at the end, so that a value longer than its field showed only its last digits.
        line->setCursorPosition(0);
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(widget))
        multi->setPlainText(value);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(value);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(value);
    else
        widget->setWindowTitle(value);
    // Done last, so that the dialog is refitted with the new text in place.
    RefitDialogOf(widget);
    return true;
}

// A text longer than the buffer is cut, unlike in SYS_ListGetText, which refuses it.
bool SYS_GetWindowText(SysWindow* window, char16_t* buffer, int32_t size) {
    QWidget* widget = WidgetOf(window);
    return widget && CopyOut(TextOf(widget), buffer, size);
}

bool SYS_GetWindowString(SysWindow* window, String& text) {
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return false;
    ToString(TextOf(widget), text);
    return true;
}

bool SYS_SetFocus(SysWindow* window) {
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return false;
    widget->setFocus(Qt::OtherFocusReason);
    return true;
}

void SYS_KeepDialogWideEnough(SysWindow* window) {
    // A control's handle is ignored; only a dialog window is widened.
    if (QWidget* widget = WidgetOf(window); widget && dynamic_cast<DialogWindow*>(widget))
        KeepDialogWidth(widget);
}

bool SYS_KeepRoomForText(SysWindow* window, const char16_t* text) {
    QWidget* widget = WidgetOf(window);
    if (!widget || !text)
        return false;
    KeepRoomForText(widget, ToQt(text));
    return true;
}

// Returns whether the window was visible before, not whether the call worked; an unknown handle
// also gives false.
bool SYS_ShowWindow(SysWindow* window, bool show) {
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return false;
    const bool wasVisible = widget->isVisible();
    if (show) {
        // A dialog's controls are fitted before it appears, so it does not show once in the
        // unfitted state.
        if (dynamic_cast<DialogWindow*>(widget))
            FitDialogControls(widget);
        // Keeps a window that opens from taking the activation away from the one being worked in.
        widget->setAttribute(Qt::WA_ShowWithoutActivating);
        widget->show();
        RefitDialogOf(widget);
    } else {
        widget->hide();
        // Hiding an owned dialog gives the focus back to its owner; otherwise the dialog around
        // the hidden widget is refitted.
        if (auto* dialog = dynamic_cast<DialogWindow*>(widget); dialog && dialog->owner)
            dialog->owner->setFocus(Qt::OtherFocusReason);
        else
            RefitDialogOf(widget);
    }
    return wasVisible;
}

// Qt counts a widget as visible only while its parents are shown too, so a control in a hidden
// dialog gives false.
bool SYS_IsWindowVisible(SysWindow* window) {
    QWidget* widget = WidgetOf(window);
    return widget && widget->isVisible();
}

// Qt passes the state down to child widgets, so disabling a dialog disables its controls as well.
bool SYS_EnableWindow(SysWindow* window, bool on) {
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return false;
    widget->setEnabled(on);
    return true;
}

bool SYS_IsWindowEnabled(SysWindow* window) {
    QWidget* widget = WidgetOf(window);
    return widget && widget->isEnabled();
}

bool SYS_MoveControl(SysWindow* window, int32_t x, int32_t y) {
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return false;
    // A control is moved through its program rectangle, keeping the size the program gave it.
    // Moving the widget directly would leave that record behind, and SYS_GetControlRect would
    // return the old place.
    if (IsControl(widget))
        SetProgramRect(widget, QRect(QPoint(x, y), ProgramRect(widget).size()));
    else
        widget->move(x, y);
    return true;
}

namespace {

// A window the user cannot size keeps a fixed size; the program still sizes it (rolling a docked
// dialog up, keeping it on the screen), so the fixed size follows.
void FollowFixedSize(QWidget* widget, int32_t width, int32_t height) {
    // Equal limits are how a window of fixed size is recognised; one the user can size is left
    // alone. Negative sizes become 0.
    if (widget->isWindow() && widget->minimumSize() == widget->maximumSize())
        widget->setFixedSize(std::max(0, width), std::max(0, height));
}

} // namespace

bool SYS_SizeControl(SysWindow* window, int32_t width, int32_t height) {
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return false;
    if (IsControl(widget)) {
        // Keeps the corner the program gave and replaces only the size.
        SetProgramRect(widget, QRect(ProgramRect(widget).topLeft(), QSize(width, height)));
        return true;
    }
    // The limits must change before the resize, or Qt would hold the window at its old fixed size.
    FollowFixedSize(widget, width, height);
    widget->resize(width, height);
    // For a dialog the size is also noted as the one the program asked for.
    if (dynamic_cast<DialogWindow*>(widget))
        NoteProgramSize(widget, QSize(width, height));
    return true;
}

bool SYS_SetWindowRect(SysWindow* window, const IntRect& rect) {
    QWidget* widget = WidgetOf(window);
    // An empty rectangle is refused, so this call cannot shrink a window to nothing.
    if (!widget || rect.IsEmpty())
        return false;
    if (IsControl(widget)) {
        SetProgramRect(widget, QRect(rect.left, rect.top, rect.Width(), rect.Height()));
        widget->update();
        return true;
    }
    FollowFixedSize(widget, rect.Width(), rect.Height());
    // setGeometry places the area inside the window's frame, not the frame itself.
    widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    if (dynamic_cast<DialogWindow*>(widget))
        NoteProgramSize(widget, QSize(rect.Width(), rect.Height()));
    widget->update();
    return true;
}

bool SYS_GetControlRect(SysWindow* window, IntRect* rect, bool inDialog) {
    QWidget* widget = WidgetOf(window);
    if (!widget || !rect)
        return false;
    // Starts from the place on the screen. The result's right and bottom lie one past the area:
    // left 10 and width 30 give 40, where QRect's own right() would say 39.
    QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    // In the dialog the program reads back the rectangle it gave, whatever room the text took.
    if (inDialog && widget->parentWidget() && dynamic_cast<DialogWindow*>(widget->parentWidget()))
        area = ProgramRect(widget);
    *rect = IntRect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
    return true;
}

// In the widget's own coordinates, so left and top are 0 and right and bottom are the real width
// and height.
bool SYS_GetClientRect(SysWindow* window, IntRect* rect) {
    QWidget* widget = WidgetOf(window);
    if (!widget || !rect)
        return false;
    *rect = IntRect{0, 0, widget->width(), widget->height()};
    return true;
}

bool SYS_Redraw(SysWindow* window, bool) {
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return false;
    // Paints before returning instead of waiting for the event loop.
    widget->repaint();
    return true;
}

bool SYS_SetRedraw(SysWindow* window, bool on) {
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return false;
    widget->setUpdatesEnabled(on);
    // Drawing that was asked for while updates were off did not happen, so the whole widget is
    // queued again.
    if (on)
        widget->update();
    return true;
}

// Each mouse button sets one of two bits, down or up, so a released button is reported too. Ctrl
// and Shift set a bit only while held. The state is the one Qt knows from the events handled so
// far.
uint32_t SYS_GetInputState() {
    EnsureGuiApplication();
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    uint32_t state = 0;
    state |= (buttons & Qt::LeftButton) ? kInputPrimaryDown : kInputPrimaryUp;
    state |= (buttons & Qt::RightButton) ? kInputSecondaryDown : kInputSecondaryUp;
    state |= (buttons & Qt::MiddleButton) ? kInputMiddleDown : kInputMiddleUp;
    if (modifiers & Qt::ControlModifier)
        state |= kInputCtrl;
    if (modifiers & Qt::ShiftModifier)
        state |= kInputShift;
    return state;
}

// Each output may be null. The position is on the screen and cut to sixteen bits.
bool SYS_GetCursorPos(int16_t* x, int16_t* y, int16_t* button, int16_t* windowNumber) {
    EnsureGuiApplication();
    const QPoint at = QCursor::pos();
    if (x)
        *x = static_cast<int16_t>(at.x());
    if (y)
        *y = static_cast<int16_t>(at.y());
    // Comes from the shared record of mouse events, not from asking Qt for the buttons now.
    if (button)
        *button = gMouseButton;
    if (windowNumber) {
        *windowNumber = -1;
        // Climbs from the innermost widget to the first that has a window number, so a point over
        // a child finds the numbered window around it. Outside the program's windows the number
        // stays -1.
        for (QWidget* under = QApplication::widgetAt(at); under; under = under->parentWidget()) {
            const int16_t number = WindowNumberOfWidget(under);
            if (number >= 0) {
                *windowNumber = number;
                break;
            }
        }
    }
    return true;
}

// The answers are 98 for OK, 99 for Cancel, 93 for Yes and 92 for No. 0 means that no box was
// shown, as the owner is no dialog or the text is null; the owner is checked but not passed on to
// the box.
int32_t SYS_MessageBox(SysWindow* owner, int16_t kind, const char16_t* text, const char16_t* caption) {
    if (!SYS_IsDialogWindow(owner) || !text)
        return 0;
    const QString body = ToQt(text);
    const QString title = ToQt(caption);
    switch (kind) {
    case 1:
        RunMessageBox(body, title, SysIconInformation, SysButtonsOk);
        return 98;
    case 2:
        return RunMessageBox(body, title, SysIconWarning, SysButtonsOkCancel) == SysButtonOk ? 98 : 99;
    case 4:
        return RunMessageBox(body, title, SysIconQuestion, SysButtonsYesNo) == SysButtonYes ? 93 : 92;
    default:
        // An unknown kind returns the box's own button code instead of one of the numbers above.
        return RunMessageBox(body, title, SysIconWarning, SysButtonsOk);
    }
}

bool SYS_ListGetTextLength(SysWindow* window, int32_t index, int32_t* length) {
    QListWidget* list = ListOf(window);
    QListWidgetItem* item = list ? list->item(index) : nullptr;
    if (!item || !length)
        return false;
    *length = static_cast<int32_t>(item->text().size());
    return true;
}

bool SYS_ListSetSel(SysWindow* window, int32_t index, bool on) {
    QListWidget* list = ListOf(window);
    if (!list || index < -1 || index >= list->count())
        return false;
    QSignalBlocker quiet(list);
    // One loop serves both cases: index 3 touches row 3 alone, and -1 runs over all rows.
    for (int i = index < 0 ? 0 : index; i < (index < 0 ? list->count() : index + 1); ++i)
        list->item(i)->setSelected(on);
    return true;
}

bool SYS_ListGetSel(SysWindow* window, int32_t index, bool* on) {
    QListWidget* list = ListOf(window);
    QListWidgetItem* item = list ? list->item(index) : nullptr;
    if (!item || !on)
        return false;
    *on = item->isSelected();
    return true;
}

// The first item with this text, ignoring case, is changed; false when there is none.
bool SYS_ListSetSelString(SysWindow* window, const char16_t* text, bool on) {
    int32_t index = -1;
    return SYS_ListFindString(window, text, &index) && SYS_ListSetSel(window, index, on);
}

bool SYS_ListGetSelString(SysWindow* window, const char16_t* text, bool* on) {
    int32_t index = -1;
    return SYS_ListFindString(window, text, &index) && SYS_ListGetSel(window, index, on);
}

bool SYS_ListSetTopIndex(SysWindow* window, int32_t index) {
    QListWidget* list = ListOf(window);
    QListWidgetItem* item = list ? list->item(index) : nullptr;
    if (!item)
        return false;
    // The list scrolls as far as it can, so an item near the end may come to rest below the top.
    list->scrollToItem(item, QAbstractItemView::PositionAtTop);
    return true;
}

bool SYS_ListGetTopIndex(SysWindow* window, int32_t* index) {
    QListWidget* list = ListOf(window);
    if (!list || !index)
        return false;
    // The item just inside the upper left corner is the top one. An empty list has none and gives
    // 0.
    QListWidgetItem* top = list->itemAt(QPoint(1, 1));
    *index = top ? list->row(top) : 0;
    return true;
}

// The result tells only whether the list could be asked: over empty space it is true with `index`
// -1. The point is in the list's coordinates, or the screen's when `onScreen` is set.
bool SYS_ListItemFromPoint(SysWindow* window, int32_t x, int32_t y, bool onScreen, int32_t* index,
                           char16_t* buffer, int32_t size) {
    QListWidget* list = ListOf(window);
    if (!list || !index)
        return false;
    QPoint at(x, y);
    if (onScreen)
        at = list->mapFromGlobal(at);
    // The list's client area is its viewport.
    at = list->viewport()->mapFrom(list, at);
    // The rectangle test after this makes sure that the point really lies on the item found.
    QListWidgetItem* item = list->itemAt(at);
    *index = item && list->visualItemRect(item).contains(at) ? list->row(item) : -1;
    if (*index >= 0 && buffer && size > 0)
        CopyOut(item->text(), buffer, size);
    return true;
}

bool SYS_ListGetItemRect(SysWindow* window, int32_t index, IntRect* rect) {
    QListWidget* list = ListOf(window);
    QListWidgetItem* item = list ? list->item(index) : nullptr;
    if (!item || !rect)
        return false;
    // Qt gives the rectangle within the viewport; it is shifted by the viewport's place, so it is
    // in the list's coordinates that SYS_ListItemFromPoint takes.
    const QRect area = list->visualItemRect(item).translated(list->viewport()->pos());
    *rect = IntRect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
    return true;
}

bool SYS_ListSetItemHeight(SysWindow* window, int32_t height, int32_t index) {
    QListWidget* list = ListOf(window);
    if (!list || height <= 0)
        return false;
    // Lists of fixed-height items take the height for every item, whatever the index.
    (void)index;
    // Kept for the items added later; the loop below changes those already there.
    list->setProperty("itemHeight", height);
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSizeHint(QSize(0, height));
    if (list->isVisible())
        list->viewport()->update();
    return true;
}

bool SYS_ComboGetTextLength(SysWindow* window, int32_t index, int32_t* length) {
    QComboBox* combo = ComboOf(window);
    if (!combo || !length || index < 0 || index >= combo->count())
        return false;
    *length = static_cast<int32_t>(combo->itemText(index).size());
    return true;
}

// The area is painted at once and not merely marked. An empty rectangle means the whole widget,
// and the last parameter is not used.
bool SYS_InvalidateRect(SysWindow* window, const IntRect& rect, bool) {
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return false;
    if (rect.IsEmpty())
        widget->repaint();
    else
        widget->repaint(rect.left, rect.top, rect.Width(), rect.Height());
    return true;
}

bool SYS_RedrawIfStatic(SysWindow* window) {
    QWidget* widget = WidgetOf(window);
    // Besides text labels, boxes and pictures carry this name and are redrawn too.
    if (!widget || widget->objectName() != QLatin1String("STATIC"))
        return false;
    widget->repaint();
    return true;
}

bool SYS_BringToTop(SysWindow* window) {
    return SYS_SetZOrder(window, true);
}

bool SYS_SendToBottom(SysWindow* window) {
    return SYS_SetZOrder(window, false);
}

// Changes the order among widgets with the same parent, which for Qt is also the order of the
// parent's children that UncheckOthersOfGroup walks through.
bool SYS_SetZOrder(SysWindow* window, bool onTop) {
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return false;
    if (onTop)
        widget->raise();
    else
        widget->lower();
    return true;
}

bool SYS_CaptureWindowMouse(SysWindow* window) {
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return false;
    // All mouse events go to this widget until the grab is released.
    widget->grabMouse();
    return true;
}

namespace {

// A null window stands for the screen, so the point is returned unchanged.
QPoint ToScreen(SysWindow* from, QPoint at) {
    QWidget* widget = WidgetOf(from);
    return widget ? widget->mapToGlobal(at) : at;
}

QPoint FromScreen(SysWindow* to, QPoint at) {
    QWidget* widget = WidgetOf(to);
    return widget ? widget->mapFromGlobal(at) : at;
}

// Null is allowed and means the screen, but a handle that is not live is refused. Without this
// check ToScreen and FromScreen would treat such a handle as the screen and return a wrong place.
bool Mappable(SysWindow* from, SysWindow* to) {
    return (!from || WidgetOf(from)) && (!to || WidgetOf(to));
}

} // namespace

// Goes from one window to the screen and from there to the other, so the two need not be related.
// The results pass through sixteen bits and are right only from -32768 to 32767.
bool SYS_MapPoint(int32_t* x, int32_t* y, SysWindow* from, SysWindow* to) {
    if (!x || !y || !Mappable(from, to))
        return false;
    const QPoint at = FromScreen(to, ToScreen(from, QPoint(*x, *y)));
    *x = static_cast<int16_t>(at.x());
    *y = static_cast<int16_t>(at.y());
    return true;
}

bool SYS_MapRect(IntRect* rect, SysWindow* from, SysWindow* to) {
    if (!rect || !Mappable(from, to))
        return false;
    // Only the corner is mapped and the other edges move by the same distance, so the size is
    // kept. From a window at 100, 200 to the screen, the rectangle 10, 20, 50, 60 becomes 110,
    // 220, 150, 260.
    const QPoint topLeft = FromScreen(to, ToScreen(from, QPoint(rect->left, rect->top)));
    const int32_t dx = topLeft.x() - rect->left;
    const int32_t dy = topLeft.y() - rect->top;
    *rect = IntRect{rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
    return true;
}

// The returned font belongs to the caller, who frees it with SYS_DeleteFont. Null, with nothing
// changed, comes back for a dialog, an unknown window, a missing face or a height of 0.
SysFont* SYS_SetWindowFont(SysWindow* window, const char16_t* face, int32_t height, int16_t style) {
    QWidget* widget = WidgetOf(window);
    if (!widget || !face || height == 0 || SYS_IsDialogWindow(window))
        return nullptr;
    auto* made = new SysFont;
    made->font = QFont(ToQt(face));
    // The sign of the height is dropped, so -13 and 13 both give 13 pixels.
    made->font.setPixelSize(std::abs(height));
    // Style bits: 1 bold, 2 italic, 4 underlined; 3 is bold italic.
    made->font.setBold(style & 1);
    made->font.setItalic(style & 2);
    made->font.setUnderline(style & 4);
    made->font.setStyleStrategy(QFont::PreferAntialias);
    widget->setFont(made->font);
    RefitDialogOf(widget);
    return made;
}

SysFont* SYS_SetWindowFontByIndex(SysWindow* window, int32_t index, int32_t height, int16_t style) {
    // Without a font list, or with an index outside it, no font is made.
    if (!gFontList || index < 0 || index >= gFontList->Count())
        return nullptr;
    return SYS_SetWindowFont(window, gFontList->At(index)->name, height, style);
}

void SYS_DeleteFont(SysFont* font) {
    // A widget keeps its own copy of the Qt font, so it can go on showing in this font afterwards.
    delete font;
}

bool SYS_SetWindowFontObject(SysWindow* window, const SysFont* font) {
    QWidget* widget = WidgetOf(window);
    if (!widget || !font)
        return false;
    // The font stays the caller's, so one object can serve several controls.
    widget->setFont(font->font);
    RefitDialogOf(widget);
    return true;
}

namespace {

// One colour of a control's palette; the background is filled only when it is the control's own.
bool SetControlColour(SysWindow* window, QPalette::ColorRole role, const QColor& colour) {
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return false;
    // Starts from the present palette, so that setting the text colour does not undo a background
    // set earlier, and the other way round.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
    if (role == QPalette::Window)
        widget->setAutoFillBackground(true);
    return true;
}

} // namespace

bool SYS_SetControlTextColor(SysWindow* window, uint8_t red, uint8_t green, uint8_t blue) {
    return SetControlColour(window, QPalette::WindowText, QColor(red, green, blue));
}

bool SYS_SetControlBackColor(SysWindow* window, uint8_t red, uint8_t green, uint8_t blue) {
    return SetControlColour(window, QPalette::Window, QColor(red, green, blue));
}

bool SYS_ClearControlColors(SysWindow* window) {
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return false;
    // An empty palette resolves nothing of its own, so the widget inherits its dialog's again.
    widget->setPalette(QPalette());
    // Undoes the filling that SetControlColour turned on, so the dialog shows through again.
    widget->setAutoFillBackground(false);
    return true;
}

// Measures with a copy of the control's font, so the control itself does not change. With height 0
// that font is used as it is and `style` is ignored.
int32_t SYS_GetControlTextWidth(SysWindow* window, const char16_t* text, int32_t height, int16_t style) {
    QWidget* widget = WidgetOf(window);
    if (!widget || !text)
        return 0;
    QFont font = widget->font();
    if (height != 0) {
        font.setPixelSize(std::abs(height));
        font.setBold(style & 1);
        font.setItalic(style & 2);
        font.setUnderline(style & 4);
    }
    return QFontMetrics(font).horizontalAdvance(ToQt(text));
}

bool SYS_SetButtonBitmap(SysWindow* window, const SysBitmap* bitmap) {
    auto* button = qobject_cast<QPushButton*>(WidgetOf(window));
    if (!button)
        return false;
    // Stores the address and not the picture, as SYS_GetButtonBitmap returns the very pointer
    // given here. The bitmap must therefore live as long as that pointer may be asked for; the
    // icon itself is a copy.
    button->setProperty("bitmap", QVariant::fromValue(reinterpret_cast<quintptr>(bitmap)));
    // A null or empty bitmap takes the icon away.
    button->setIcon(bitmap && !bitmap->image.isNull() ? QIcon(QPixmap::fromImage(bitmap->image)) : QIcon());
    if (bitmap)
        button->setIconSize(bitmap->image.size());
    return true;
}

// Null when the window is no push button or no bitmap was set with SYS_SetButtonBitmap.
const SysBitmap* SYS_GetButtonBitmap(SysWindow* window) {
    auto* button = qobject_cast<QPushButton*>(WidgetOf(window));
    return button ? reinterpret_cast<const SysBitmap*>(button->property("bitmap").value<quintptr>())
                  : nullptr;
}

SysWindow* SYS_CreateBitmapStatic(SysWindow* parent, int32_t id, const IntRect& rect, ControlFlags flags,
                                  const SysBitmap* bitmap) {
    DialogWindow* dialog = ParentDialog(parent);
    if (!dialog)
        return nullptr;
    auto* picture = new QLabel(dialog);
    if (flags & 0x1)
        picture->setFrameStyle(QFrame::Box | QFrame::Plain);
    SysWindow* handle = FinishControl(picture, dialog, kKindBitmap, id, rect, "STATIC", flags);
    // A null bitmap is allowed here and leaves the control empty until a picture is set.
    SYS_SetStaticBitmap(handle, bitmap);
    return handle;
}

bool SYS_SetStaticBitmap(SysWindow* window, const SysBitmap* bitmap) {
    auto* picture = qobject_cast<QLabel*>(WidgetOf(window));
    if (!picture)
        return false;
    // The label gets a copy, so the caller may free the bitmap afterwards. A null or empty one
    // clears the picture.
    picture->setPixmap(bitmap && !bitmap->image.isNull() ? QPixmap::fromImage(bitmap->image) : QPixmap());
    return true;
}

bool SYS_GetOSVersion(OSVersionInfo* info) {
    if (!info)
        return false;
    // None of the versions the program tells apart: the code stays 0.
    info->platform = 1;
    return true;
}
