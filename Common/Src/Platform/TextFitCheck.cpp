// Judges a dialog's texts the way the style draws them: the text rectangle the style gives each
// control, against the text's size in the control's font.
#include "Platform/SysTextFit.h"

#include "Platform/QtControls.h"
#include "Platform/QtText.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <climits>

namespace {

struct Shown {
    QWidget* control = nullptr;
    QString what; // kind and text, for the report
    QRect text;   // where the text is drawn, in the dialog
    QRect room;   // where it may be drawn, in the dialog
};

QString Describe(const char* kind, const QString& text) {
    return QString::fromLatin1(kind) + QStringLiteral(" \"") + text + u'"';
}

QRect InDialog(QWidget* control, const QRect& rect) {
    return rect.translated(control->pos());
}

// The text's rectangle and its room, for the kinds whose texts are judged; false for the others.
bool Measure(QWidget* control, Shown& shown) {
    const QFontMetrics metrics(control->font());
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->text().isEmpty())
            return false;
        const QRect room = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        // A wrapped text is laid out in the label's width; its longest word may still stick out.
        QRect text = metrics.boundingRect(QRect(room.left(), room.top(), room.width(), INT_MAX / 2), flags,
                                          label->text());
        if (label->alignment() & Qt::AlignVCenter)
            text.moveTop(room.top() + (room.height() - text.height()) / 2);
        shown.what = Describe("label", label->text());
        shown.text = InDialog(control, text);
        // One line may fill a rectangle a little lower than the font's line.
        shown.room = InDialog(control, room.adjusted(0, 0, 0, std::max(0, metrics.height() - room.height())));
        return true;
    }
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (!button || button->text().isEmpty() || !button->icon().isNull())
        return false;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool check = qobject_cast<QCheckBox*>(button);
    const bool radio = qobject_cast<QRadioButton*>(button);
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (check)
        element = QStyle::SE_CheckBoxContents;
    else if (radio)
        element = QStyle::SE_RadioButtonContents;
    const QRect room = button->style()->subElementRect(element, &option, button);
    const int width = metrics.horizontalAdvance(button->text());
    QRect text(room.left(), room.top() + (room.height() - metrics.height()) / 2, width, metrics.height());
    if (!check && !radio)
        text.moveLeft(room.left() + (room.width() - width) / 2);
    shown.what = Describe(check ? "check box" : radio ? "radio button" : "button", button->text());
    shown.text = InDialog(control, text);
    shown.room = InDialog(control, room.adjusted(0, 0, 0, std::max(0, metrics.height() - room.height())));
    return true;
}

// Where a one-line text's glyphs are; a wrapped text keeps its whole rectangle.
QRect Ink(const Shown& shown) {
    const QFontMetrics metrics(shown.control->font());
    if (shown.text.height() > metrics.height())
        return shown.text;
    const QString text = shown.what.mid(shown.what.indexOf(u'"') + 1).chopped(1);
    const QRect glyphs = metrics.tightBoundingRect(text);
    return QRect(shown.text.left(), shown.text.top() + metrics.ascent() + glyphs.top(), shown.text.width(),
                 glyphs.height());
}

bool Fits(const QRect& text, const QRect& room) {
    return text.left() >= room.left() && text.right() <= room.right() && text.top() >= room.top() &&
           text.bottom() <= room.bottom();
}

String Line(const QString& text) {
    return ToString(text);
}

} // namespace

std::vector<String> SYS_FindCutTexts(SysWindow* window) {
    std::vector<String> problems;
    QWidget* dialog = DialogWindowOf(window);
    if (!dialog)
        return problems;
    std::vector<QWidget*> controls;
    std::vector<Shown> texts;
    for (QObject* child : dialog->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isWindow() || control->isHidden() ||
            !control->property("controlKind").isValid())
            continue;
        controls.push_back(control);
        Shown shown;
        shown.control = control;
        if (Measure(control, shown))
            texts.push_back(shown);
    }
    for (const Shown& shown : texts) {
        if (!Fits(shown.text, shown.room))
            problems.push_back(Line(QStringLiteral("%1 needs %2 x %3 pixels, has %4 x %5")
                                        .arg(shown.what)
                                        .arg(shown.text.width())
                                        .arg(shown.text.height())
                                        .arg(shown.room.width())
                                        .arg(shown.room.height())));
        // The text's ink as far as it is drawn, against every other control except the frames around
        // it: the blank top of a line's cell may lie under a neighbour, as it does natively.
        const QRect drawn = Ink(shown).intersected(shown.room);
        for (QWidget* other : controls) {
            if (other == shown.control || qobject_cast<QGroupBox*>(other) ||
                other->geometry().contains(shown.control->geometry()))
                continue;
            if (auto* label = qobject_cast<QLabel*>(other); label && label->text().isEmpty())
                continue;
            // A glyph's edge may graze a neighbour's outer frame line, as the native layouts have it.
            if (drawn.intersects(other->geometry().adjusted(1, 1, -1, -1)))
                problems.push_back(
                    Line(shown.what + QStringLiteral(" at %1,%2 to %3,%4 runs into the control "
                                                     "at %5,%6 to %7,%8")
                                          .arg(drawn.left())
                                          .arg(drawn.top())
                                          .arg(drawn.right() + 1)
                                          .arg(drawn.bottom() + 1)
                                          .arg(other->x())
                                          .arg(other->y())
                                          .arg(other->x() + other->width())
                                          .arg(other->y() + other->height())));
        }
    }
    return problems;
}
