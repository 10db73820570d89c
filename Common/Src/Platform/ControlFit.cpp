// Widens controls whose texts need more room at the fonts the program runs with. The program's
// rectangles were made for a narrower interface font; here a control that would cut its text first takes
// free room beside it (or, for a wrapping label, above or below it); where there is none, a column as
// wide as the shortfall is opened at the control's edge: everything right of it moves right, and the
// group boxes and the dialog around it widen. Controls crossing that edge in other rows stay as they
// are, so opening a column never makes two controls overlap.
#include "Platform/QtControlFit.h"

#include "Platform/QtControls.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QVariant>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

namespace {

constexpr char kProgramRect[] = "programRect";
constexpr char kProgramSize[] = "programSize";
constexpr char kLeastWidth[] = "leastWidth"; // kept by KeepDialogWidth
constexpr char kRoomFor[] = "roomFor";       // the texts KeepRoomForText added
constexpr int kGap = 2;                      // between a widened control and the next one
constexpr int kInset = 4;                    // between a control and the edge of what holds it

struct Item {
    QWidget* widget = nullptr;
    int kind = 0;
    QRect rect; // the program's rectangle, as left, top, right, bottom in the Parts' sense
    int growLeft = 0, growRight = 0, growUp = 0, growDown = 0;
};

int KindOf(const QWidget* widget) {
    return widget->property("controlKind").toInt();
}

bool IsContainer(int kind) {
    return kind == kKindGroupBox || kind == kKindBox;
}

QString ShownText(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    return QString();
}

// Whether the control takes up its rectangle: an empty label draws nothing, a frame holds others.
bool Occupies(const Item& item) {
    if (IsContainer(item.kind))
        return false;
    return item.kind != kKindLabel || !ShownText(item.widget).isEmpty();
}

bool RowsMeet(const QRect& a, const QRect& b) {
    return a.top() < b.bottom() && b.top() < a.bottom();
}

bool ColumnsMeet(const QRect& a, const QRect& b) {
    return a.left() < b.right() && b.left() < a.right();
}

// Rectangles here run from left/top to right/bottom exclusive, as the program gives them.
QRect FromProgram(int left, int top, int right, int bottom) {
    QRect rect;
    rect.setCoords(left, top, right, bottom);
    return rect;
}

int Width(const QRect& r) {
    return r.right() - r.left();
}

int Height(const QRect& r) {
    return r.bottom() - r.top();
}

bool WrapsWords(const QWidget* widget) {
    auto* label = qobject_cast<const QLabel*>(widget);
    return label && label->wordWrap();
}

// What the label's frame and margins take from its width.
int LabelChrome(const QLabel* label) {
    return 2 * (label->frameWidth() + label->margin()) + std::max(0, label->indent());
}

int LongestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The width the control needs to show the text on one line (a wrapping label on as many lines as it has).
int WidthForText(const QWidget* widget, const QString& text) {
    if (text.isEmpty())
        return 0;
    const QFontMetrics metrics(widget->font());
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return LongestLine(metrics, text) + LabelChrome(label) + 1;
    if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget))
        return widget->sizeHint().width() - LongestLine(metrics, ShownText(widget)) +
               LongestLine(metrics, text);
    if (auto* button = qobject_cast<const QPushButton*>(widget)) {
        if (!button->icon().isNull())
            return 0; // a bitmap button shows its picture, not its text
        const QStyle* style = button->style();
        return LongestLine(metrics, text) + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
               2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button) + 2;
    }
    if (qobject_cast<const QGroupBox*>(widget))
        return metrics.horizontalAdvance(text) + 4 * kInset;
    return 0;
}

// The width its text needs, and that of every text it keeps room for.
int NeededWidth(const QWidget* widget) {
    int needed = WidthForText(widget, ShownText(widget));
    for (const QString& text : widget->property(kRoomFor).toStringList())
        needed = std::max(needed, WidthForText(widget, text));
    return needed;
}

// The height a wrapping label's text takes at the given width; the tallest of its own text and those it
// keeps room for.
int WrappedHeight(const QLabel* label, int width) {
    const QFontMetrics metrics(label->font());
    const int inner = std::max(1, width - LabelChrome(label));
    int height = 0;
    QStringList texts = label->property(kRoomFor).toStringList();
    texts.append(label->text());
    for (const QString& text : texts)
        height = std::max(
            height, metrics.boundingRect(QRect(0, 0, inner, INT_MAX / 2), Qt::TextWordWrap, text).height());
    return height + 2 * (label->frameWidth() + label->margin());
}

// A label of one line's height may still show that line when its rectangle is a little short.
int LabelRoom(const QLabel* label, int height) {
    return std::max(height, QFontMetrics(label->font()).height()) + 1;
}

class Fitter {
public:
    Fitter(QWidget* dialog, std::vector<Item> items) : mDialog(dialog), mItems(std::move(items)) {
        const QSize size = dialog->property(kProgramSize).toSize();
        mWidth = size.isValid() ? size.width() : dialog->width();
        mHeight = size.isValid() ? size.height() : dialog->height();
    }

    void Run() {
        for (Item& item : mItems) {
            if (WrapsWords(item.widget) && FitWrapped(item))
                continue;
            const int deficit = NeededWidth(item.widget) - Width(item.rect);
            if (deficit <= 0)
                continue;
            auto* label = qobject_cast<QLabel*>(item.widget);
            if (label && (label->alignment() & Qt::AlignRight))
                WidenLeft(item, deficit);
            else
                WidenRight(item, deficit);
        }
        Place();
    }

private:
    // The innermost frame around the item, or null.
    const Item* Container(const Item& item) const {
        const Item* best = nullptr;
        for (const Item& other : mItems) {
            if (&other == &item || !IsContainer(other.kind) || !other.rect.contains(item.rect))
                continue;
            if (!best || best->rect.contains(other.rect))
                best = &other;
        }
        return best;
    }

    bool Contains(const Item& outer, const Item& inner) const {
        return IsContainer(outer.kind) && outer.rect.contains(inner.rect);
    }

    void WidenRight(Item& item, int deficit) {
        const Item* box = Container(item);
        int limit = box ? box->rect.right() - kInset : mWidth - kInset;
        for (const Item& other : mItems)
            if (&other != &item && Occupies(other) && RowsMeet(other.rect, item.rect) &&
                other.rect.left() >= item.rect.right())
                limit = std::min(limit, other.rect.left() - kGap);
        const int free = std::max(0, limit - item.rect.right());
        item.growRight = deficit;
        if (deficit > free)
            OpenColumn(item.rect.right(), deficit - free);
    }

    void WidenLeft(Item& item, int deficit) {
        const Item* box = Container(item);
        int limit = box ? box->rect.left() + kInset : kInset;
        for (const Item& other : mItems)
            if (&other != &item && Occupies(other) && RowsMeet(other.rect, item.rect) &&
                other.rect.right() <= item.rect.left())
                limit = std::max(limit, other.rect.right() + kGap);
        const int free = std::max(0, item.rect.left() - limit);
        item.growLeft = deficit;
        if (deficit > free)
            OpenColumn(item.rect.left(), deficit - free);
    }

    // A wrapping label first takes the lines it needs from free room below or above it; true when
    // its text then fits.
    bool FitWrapped(Item& item) {
        auto* label = static_cast<QLabel*>(item.widget);
        if (label->text().isEmpty())
            return true;
        const int needed = WrappedHeight(label, Width(item.rect));
        const int extra = needed - LabelRoom(label, Height(item.rect)) + 1;
        if (extra <= 0)
            return true;
        const int line = QFontMetrics(label->font()).height();
        if (needed <= line + 1)
            return false; // one line that is too long: only width helps
        // A label made for one line keeps to one line where its window can widen; a bar fixed in the
        // frame cannot, so there it takes more lines.
        if (Height(item.rect) < 2 * line && mDialog->isWindow())
            return false;
        const Item* box = Container(item);
        int below = (box ? box->rect.bottom() - kInset : mHeight) - item.rect.bottom();
        int above = item.rect.top() - (box ? box->rect.top() + kInset : 0);
        for (const Item& other : mItems) {
            if (&other == &item || !Occupies(other) || !ColumnsMeet(other.rect, item.rect))
                continue;
            if (other.rect.top() >= item.rect.bottom())
                below = std::min(below, other.rect.top() - item.rect.bottom() - kGap);
            else if (other.rect.bottom() <= item.rect.top())
                above = std::min(above, item.rect.top() - other.rect.bottom() - kGap);
        }
        below = std::max(0, below);
        above = std::max(0, above);
        if (below + above < extra)
            return false;
        item.growDown = std::min(below, extra);
        item.growUp = extra - item.growDown;
        return true;
    }

    void OpenColumn(int x, int width) {
        int& column = mColumns[x];
        column = std::max(column, width);
    }

    // Where a left edge (or, with `inside`, a right edge that holds others) moves.
    int Moved(int x, bool inside) const {
        int moved = x;
        for (const auto& [at, width] : mColumns)
            if (at < x || (!inside && at == x))
                moved += width;
        return moved;
    }

    void Place() {
        for (const Item& item : mItems) {
            const QRect& r = item.rect;
            const int left = Moved(r.left(), false);
            const int right = IsContainer(item.kind) ? Moved(r.right(), true) + item.growRight
                                                     : left + Width(r) + item.growRight;
            const QRect placed =
                FromProgram(left - item.growLeft, r.top() - item.growUp, right, r.bottom() + item.growDown);
            const QRect geometry(placed.left(), placed.top(), Width(placed), Height(placed));
            if (item.widget->geometry() != geometry)
                item.widget->setGeometry(geometry);
        }
        const int width = std::max(Moved(mWidth, true), mDialog->property(kLeastWidth).toInt());
        const bool sizable = mDialog->minimumSize() != mDialog->maximumSize();
        if (sizable && (mColumns.empty() || width <= mDialog->width()))
            return;
        if (width == mDialog->width())
            return;
        if (!sizable)
            mDialog->setFixedWidth(width);
        mDialog->resize(width, mDialog->height());
        KeepOnScreen();
    }

    // A window placed against the screen's right edge (Object Info, inside the frame's right edge) that
    // widens here moves left by as much as it would run off the screen.
    void KeepOnScreen() {
        if (!mDialog->isWindow() || !mDialog->screen())
            return;
        const QRect screen = mDialog->screen()->availableGeometry();
        const QRect frame = mDialog->frameGeometry();
        const int over = frame.right() - screen.right();
        if (over > 0)
            mDialog->move(std::max(screen.left(), mDialog->x() - over), mDialog->y());
    }

    QWidget* mDialog;
    std::vector<Item> mItems;
    int mWidth = 0;
    int mHeight = 0;
    std::map<int, int> mColumns; // x of each opened column, and its width
};

bool gFitting = false;

void FitDialog(QWidget* dialog) {
    if (gFitting)
        return;
    // Windows placed before the program's rectangles were recorded keep the place they were given.
    if (!dialog->property(kProgramSize).isValid())
        dialog->setProperty(kProgramSize, dialog->size());
    std::vector<Item> items;
    for (QObject* child : dialog->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Only what is shown takes room: the pages of a dialog share one area.
        if (!widget || widget->isWindow() || widget->isHidden() || !widget->property("controlKind").isValid())
            continue;
        Item item;
        item.widget = widget;
        item.kind = KindOf(widget);
        if (!widget->property(kProgramRect).isValid())
            widget->setProperty(kProgramRect, widget->geometry());
        const QRect given = ProgramRect(widget);
        item.rect = FromProgram(given.left(), given.top(), given.left() + given.width(),
                                given.top() + given.height());
        items.push_back(item);
    }
    gFitting = true;
    Fitter(dialog, std::move(items)).Run();
    gFitting = false;
}

} // namespace

void SetProgramRect(QWidget* control, const QRect& rect) {
    control->setProperty(kProgramRect, rect);
    control->setGeometry(rect);
    RefitDialogOf(control);
}

void NoteProgramSize(QWidget* dialog, const QSize& size) {
    dialog->setProperty(kProgramSize, size);
    RefitDialogOf(dialog);
}

QRect ProgramRect(QWidget* control) {
    const QVariant given = control->property(kProgramRect);
    return given.isValid() ? given.toRect() : control->geometry();
}

void RefitDialogOf(QWidget* window) {
    if (!window)
        return;
    auto* dialog = dynamic_cast<DialogWindow*>(window);
    if (!dialog)
        dialog = dynamic_cast<DialogWindow*>(window->parentWidget());
    // A dialog that is not shown is laid out as it is shown.
    if (dialog && dialog->isVisible())
        FitDialog(dialog);
}

void FitDialogControls(QWidget* dialog) {
    FitDialog(dialog);
}

void KeepDialogWidth(QWidget* dialog) {
    FitDialog(dialog);
    dialog->setProperty(kLeastWidth, std::max(dialog->width(), dialog->property(kLeastWidth).toInt()));
}

void KeepRoomForText(QWidget* control, const QString& text) {
    QStringList texts = control->property(kRoomFor).toStringList();
    if (texts.contains(text))
        return;
    texts.append(text);
    control->setProperty(kRoomFor, texts);
    RefitDialogOf(control);
}
