// Owner-drawn push buttons and list items: the toolkit paints them through a drawing context over a
// canvas, with the item's rectangle and drawing state in the event.
#include "Platform/QtControls.h"
#include "Platform/QtDraw.h"
#include "Platform/SysDraw.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ToolkitEvents.h"

#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

// Lets a dialog object draw push buttons and list rows by sending it draw, measure and delete
// events under the control's controlId. MakeOwnerDrawnButton returns a button that does this in
// its paintEvent(), while MakeListOwnerDrawn installs a delegate that does it for each row and
// marks the list for IsOwnerDrawnList. SendDeleteItem reports a row that is still in its list.
// Button and delegate each keep a canvas and a context between paints and give up the current
// drawing context when destroyed.
constexpr uint32_t kDrawSelected = 2;
constexpr uint32_t kDrawGreyed = 4;
constexpr uint32_t kDrawEnabled = 8;
constexpr uint32_t kDrawFocused = 0x10;

// Right and bottom are exclusive: a row at top 40 with height 20 gets bottom 60, where
// QRect::bottom() says 59.
IntRect ToIntRect(const QRect& area) {
    return IntRect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

DialogControl* ControlOf(DialogWindow* dialog, QWidget* widget) {
    return dialog && dialog->object ? dialog->object->FindControlByWindow(HandleOf(widget)) : nullptr;
}

class OwnerDrawnButton : public QPushButton {
public:
    OwnerDrawnButton(const QString& text, DialogWindow* dialog)
        : QPushButton(text, dialog), mDialog(dialog) {}
    ~OwnerDrawnButton() override {
        // The context is a member and dies after this body, so it must not stay the current one.
        if (mContext && gCurrentDC == mContext.get())
            SYS_SetDrawingContext(nullptr);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!mDialog || !mDialog->object)
            return;
        PaintThroughCanvas(this, mCanvas, mContext, palette().color(QPalette::Button), [this] {
            ButtonEvent draw(kEventButtonDraw, ControlOf(mDialog, this));
            draw.sender = HandleOf(this);
            // The full button is drawn each time, whatever part was exposed.
            draw.itemRect = IntRect{0, 0, width(), height()};
            // A pressed, enabled button with focus gives 2 | 8 | 16 = 26; a disabled one that is
            // neither pressed nor focused gives 4.
            draw.drawState = (isDown() ? kDrawSelected : 0) | (isEnabled() ? kDrawEnabled : kDrawGreyed) |
                             (hasFocus() ? kDrawFocused : 0);
            mDialog->object->DispatchEvent(property("controlId").toInt(), draw);
        });
    }

private:
    // Turns null when the dialog is destroyed, which paintEvent() tests before using it.
    QPointer<DialogWindow> mDialog;
    QImage mCanvas;
    std::unique_ptr<SysDC> mContext;
};

// Paints and measures a list's items through the toolkit.
class ListItemPainter : public QStyledItemDelegate {
public:
    ListItemPainter(QListWidget* list, DialogWindow* dialog)
        : QStyledItemDelegate(list), mList(list), mDialog(dialog) {}
    ~ListItemPainter() override {
        if (mContext && gCurrentDC == mContext.get())
            SYS_SetDrawingContext(nullptr);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!mDialog || !mDialog->object)
            return;
        // One canvas over the viewport: the item's rectangle is in the list's client coordinates.
        const QSize size = mList->viewport()->size().expandedTo(QSize(1, 1));
        // The size is at least 1 x 1, so a collapsed viewport still gets a usable image. The
        // canvas is reallocated only when the viewport's size changes.
        if (mCanvas.size() != size)
            mCanvas = QImage(size, QImage::Format_ARGB32_Premultiplied);
        // Cleared for every row, so nothing drawn for the previous one shows through.
        mCanvas.fill(mList->palette().color(QPalette::Base));
        if (!mContext)
            mContext = MakeCanvasContext(&mCanvas, nullptr);
        mContext->image = &mCanvas;
        ListEvent draw(kEventListDraw, ControlOf(mDialog, mList));
        draw.sender = HandleOf(mList);
        draw.hasIndex = 1;
        draw.index = index.row();
        draw.hasData = 1;
        // A row without user data reports 0.
        draw.data = index.data(Qt::UserRole).toInt();
        draw.itemRect = ToIntRect(option.rect);
        draw.drawState = ((option.state & QStyle::State_Selected) ? kDrawSelected : 0) |
                         ((option.state & QStyle::State_Enabled) ? kDrawEnabled : kDrawGreyed) |
                         ((option.state & QStyle::State_HasFocus) ? kDrawFocused : 0);
        {
            // The inner block ends the scope once the event is answered, before the canvas is
            // copied to the view.
            DrawingContextScope scope(mContext.get());
            mDialog->object->DispatchEvent(mList->property("controlId").toInt(), draw);
        }
        // Source and target are the same rectangle, so anything the dialog drew outside the row is
        // dropped.
        painter->drawImage(option.rect, mCanvas, option.rect);
    }

    // Starts from the list's itemHeight property, or the default height if that is not positive,
    // and lets the dialog override it. With itemHeight 18, a handled answer of 24 gives 24, while
    // a handled answer of 0 leaves 18.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int fixed = mList->property("itemHeight").toInt();
        int height = fixed > 0 ? fixed : QStyledItemDelegate::sizeHint(option, index).height();
        if (mDialog && mDialog->object) {
            ListEvent measure(kEventListMeasure, ControlOf(mDialog, mList));
            measure.sender = HandleOf(mList);
            measure.hasData = 1;
            measure.data = index.data(Qt::UserRole).toInt();
            // Preset, so a handler that leaves the height alone keeps it.
            measure.heightAnswer = height;
            mDialog->object->DispatchEvent(mList->property("controlId").toInt(), measure);
            if (measure.handled && measure.heightAnswer > 0)
                height = measure.heightAnswer;
        }
        return QSize(option.rect.width(), height);
    }

private:
    // A plain pointer is enough, since the list is this delegate's parent and destroys it.
    QListWidget* mList;
    QPointer<DialogWindow> mDialog;
    mutable QImage mCanvas;
    mutable std::unique_ptr<SysDC> mContext;
};

} // namespace

QPushButton* MakeOwnerDrawnButton(DialogWindow* dialog, const QString& text) {
    return new OwnerDrawnButton(text, dialog);
}

void MakeListOwnerDrawn(QListWidget* list, DialogWindow* dialog) {
    // setItemDelegate() does not take ownership; the list frees the delegate as its QObject child.
    list->setItemDelegate(new ListItemPainter(list, dialog));
    list->setProperty("ownerDrawn", true);
    // Rows may differ in height, so the view must not reuse one row's size for the others.
    list->setUniformItemSizes(false);
}

bool IsOwnerDrawnList(QListWidget* list) {
    return list && list->property("ownerDrawn").toBool();
}

// Call this before the row is removed, as index and data are read from the list. An index out of
// range finds no item and sends nothing.
void SendDeleteItem(QListWidget* list, int index) {
    auto* dialog = dynamic_cast<DialogWindow*>(list->parentWidget());
    QListWidgetItem* item = list->item(index);
    if (!dialog || !dialog->object || !item)
        return;
    ListEvent gone(kEventListDelete, ControlOf(dialog, list));
    gone.sender = HandleOf(list);
    gone.hasIndex = 1;
    gone.index = index;
    gone.hasData = 1;
    gone.data = item->data(Qt::UserRole).toInt();
    dialog->object->DispatchEvent(list->property("controlId").toInt(), gone);
}
