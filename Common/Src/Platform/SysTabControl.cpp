// The tab control ("SysTabControl32"): a row of tabs over a framed display area whose pages are the
// dialog's other controls; a user's change of tab may be refused by the dialog.
#include "Platform/QtControls.h"
#include "Platform/QtPump.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ToolkitEvents.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

#include <algorithm>

namespace {

class TabControl : public QWidget {
public:
    explicit TabControl(DialogWindow* dialog) : QWidget(dialog), mDialog(dialog), bar(new QTabBar(this)) {
        bar->setDrawBase(false);
        // Tabs that do not fit keep their whole titles and are reached by the row's scroll buttons.
        bar->setUsesScrollButtons(true);
        bar->setElideMode(Qt::ElideNone);
        bar->installEventFilter(this);
        connect(bar, &QTabBar::currentChanged, this, [this](int) {
            TabEvent changed(kEventTabChanged, Control());
            Deliver(changed);
        });
    }

    // The pages' area inside the control.
    QRect DisplayArea() const {
        const int top = bar->sizeHint().height();
        return QRect(2, top + 2, std::max(0, width() - 4), std::max(0, height() - top - 4));
    }

    QPointer<DialogWindow> mDialog;
    QTabBar* bar;

protected:
    void resizeEvent(QResizeEvent*) override { bar->setGeometry(0, 0, width(), bar->sizeHint().height()); }

    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionTabWidgetFrame frame;
        frame.initFrom(this);
        frame.rect = QRect(0, bar->sizeHint().height(), width(), height() - bar->sizeHint().height());
        painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != bar || !mDialog || !mDialog->object)
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            const int index = bar->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (index < 0 || index == bar->currentIndex())
                return false;
            TabEvent changing(kEventTabChanging, Control());
            Deliver(changing);
            return changing.answer != 0;
        }
        if (event->type() == QEvent::KeyPress) {
            vekEvent key(kEventKeyDown, kGroupInput, Control());
            key.detail = static_cast<int16_t>(VirtualKeyOf(*static_cast<QKeyEvent*>(event)));
            Deliver(key);
            return key.handled != 0;
        }
        return false;
    }

private:
    DialogControl* Control() const {
        return mDialog && mDialog->object
                   ? mDialog->object->FindControlByWindow(HandleOf(const_cast<TabControl*>(this)))
                   : nullptr;
    }
    void Deliver(vekEvent& event) {
        if (!mDialog || !mDialog->object)
            return;
        event.sender = HandleOf(this);
        mDialog->object->DispatchEvent(property("controlId").toInt(), event);
    }
};

// The tab control behind a handle, sent to the bottom of the z-order first.
TabControl* LoweredTabs(SysWindow* window) {
    auto* tabs = dynamic_cast<TabControl*>(WidgetOf(window));
    if (tabs)
        tabs->lower();
    return tabs;
}

TabControl* TabsOf(SysWindow* window) {
    return dynamic_cast<TabControl*>(WidgetOf(window));
}

bool CopyTabText(const QString& text, char16_t* buffer, int32_t size) {
    if (!buffer || size <= 1)
        return false;
    const int32_t n = std::min<int32_t>(static_cast<int32_t>(text.size()), size - 1);
    for (int32_t i = 0; i < n; ++i)
        buffer[i] = text.at(i).unicode();
    buffer[n] = 0;
    return true;
}

} // namespace

SysWindow* SYS_CreateTabControl(SysWindow* parent, int32_t id, const IntRect& rect, ControlFlags flags) {
    DialogWindow* dialog = DialogWindowOf(parent);
    if (!dialog)
        return nullptr;
    auto* tabs = new TabControl(dialog);
    tabs->setObjectName(QStringLiteral("SysTabControl32"));
    tabs->setProperty("controlId", id);
    tabs->setProperty("controlKind", kKindTabSet);
    tabs->bar->setFocusPolicy((flags & kFlagTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    tabs->setGeometry(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
    TrackHandle(tabs);
    tabs->show();
    return HandleOf(tabs);
}

bool SYS_InsertTab(SysWindow* window, int32_t index, const char16_t* text) {
    TabControl* tabs = LoweredTabs(window);
    if (!tabs || !text || index < -1 || index > tabs->bar->count())
        return false;
    QSignalBlocker quiet(tabs->bar);
    tabs->bar->insertTab(index < 0 ? tabs->bar->count() : index, QString::fromUtf16(text));
    return true;
}

bool SYS_DeleteTab(SysWindow* window, int32_t index) {
    TabControl* tabs = TabsOf(window);
    if (!tabs || index < 0 || index >= tabs->bar->count())
        return false;
    QSignalBlocker quiet(tabs->bar);
    tabs->bar->removeTab(index);
    return true;
}

bool SYS_GetTabText(SysWindow* window, int32_t index, char16_t* buffer, int32_t size) {
    TabControl* tabs = TabsOf(window);
    if (!tabs || index < 0 || index >= tabs->bar->count())
        return false;
    return CopyTabText(tabs->bar->tabText(index), buffer, size);
}

bool SYS_GetCurrentTab(SysWindow* window, int32_t* index, char16_t* buffer, int32_t size) {
    TabControl* tabs = LoweredTabs(window);
    if (!tabs || !index)
        return false;
    *index = tabs->bar->currentIndex();
    if (*index >= 0 && buffer && size > 1)
        CopyTabText(tabs->bar->tabText(*index), buffer, size);
    return true;
}

bool SYS_SetCurrentTab(SysWindow* window, int32_t index) {
    TabControl* tabs = LoweredTabs(window);
    if (!tabs || index < 0 || index >= tabs->bar->count())
        return false;
    QSignalBlocker quiet(tabs->bar);
    tabs->bar->setCurrentIndex(index);
    return true;
}

bool SYS_FindTabByText(SysWindow* window, const char16_t* text, int32_t* index) {
    TabControl* tabs = TabsOf(window);
    if (!tabs || !text || !index)
        return false;
    const QString wanted = QString::fromUtf16(text);
    char16_t read[128];
    for (int32_t i = 0; SYS_GetTabText(window, i, read, 128); ++i)
        if (QString::fromUtf16(read) == wanted) {
            *index = i;
            return true;
        }
    return false;
}

bool SYS_SelectTabByText(SysWindow* window, const char16_t* text) {
    int32_t index = -1;
    return SYS_FindTabByText(window, text, &index) && SYS_SetCurrentTab(window, index);
}

bool SYS_GetTabCount(SysWindow* window, int32_t* count) {
    TabControl* tabs = LoweredTabs(window);
    if (!tabs || !count)
        return false;
    *count = tabs->bar->count();
    return true;
}

bool SYS_GetTabRowShortfall(SysWindow* window, int32_t* pixels) {
    TabControl* tabs = TabsOf(window);
    if (!tabs || !pixels)
        return false;
    // A scrolled row leaves its first tabs left of 0: the tabs' own widths are what counts.
    int32_t row = 0;
    for (int i = 0; i < tabs->bar->count(); ++i)
        row += tabs->bar->tabRect(i).width();
    *pixels = row - tabs->width();
    return true;
}

bool SYS_GetTabPageRect(SysWindow* window, IntRect* rect) {
    TabControl* tabs = LoweredTabs(window);
    if (!tabs || !rect)
        return false;
    const QRect area = tabs->DisplayArea().translated(tabs->pos());
    *rect =
        IntRect{area.left(), area.top() + 1, area.left() + area.width() - 3, area.top() + area.height() - 3};
    return true;
}
