// Exclusive-or labels over the current drawing context and the in-place text editor.
#include "Platform/SysOverlays.h"

#include "Drafting/TextStyle.h"
#include "Platform/QtApp.h"
#include "Platform/QtDraw.h"
#include "Platform/QtWindowTable.h"
#include "Platform/SysDraw.h"
#include "Platform/SysWindowNumbers.h"
#include "UserIo/DialogBase.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>

#include <memory>
#include <vector>

namespace {

// One label as a monochrome image: true where a glyph pixel is.
struct XorLabel {
    QString text;
    int16_t bold = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t ascent = 0;
    std::vector<bool> glyph;
};

std::vector<XorLabel>* gLabels = nullptr;

const XorLabel* FindOrMakeLabel(const QString& text, int16_t bold) {
    if (!gLabels)
        gLabels = new std::vector<XorLabel>;
    for (const XorLabel& label : *gLabels) {
        if (label.bold == bold && label.text == text)
            return &label;
    }
    QFont font = QApplication::font();
    font.setPixelSize(10);
    font.setBold(bold != 0);
    const QFontMetrics metrics(font);
    XorLabel label;
    label.text = text;
    label.bold = bold;
    label.width = (metrics.horizontalAdvance(text) + 15) / 16 * 16;
    label.height = metrics.height();
    label.ascent = metrics.ascent();
    if (label.width <= 0 || label.height <= 0)
        return nullptr;
    QImage image(label.width, label.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(0, label.ascent, text);
    }
    // A monochrome image: a pixel is a glyph pixel when it came out darker than mid grey.
    label.glyph.resize(size_t(label.width) * size_t(label.height));
    for (int y = 0; y < label.height; ++y)
        for (int x = 0; x < label.width; ++x)
            label.glyph[size_t(y) * size_t(label.width) + size_t(x)] = qGray(image.pixel(x, y)) < 128;
    gLabels->push_back(std::move(label));
    return &gLabels->back();
}

// Ends the in-place edit on its keys and on input meant for other windows.
class InPlaceEditWatch : public QObject {
public:
    InPlaceEditWatch(QPlainTextEdit* edit, bool enterEnds) : mEdit(edit), mEnterEnds(enterEnds) {}
    bool done = false;
    bool accepted = false;

    bool eventFilter(QObject* object, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress: {
            if (object != mEdit && object != mEdit->viewport())
                return false;
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape) {
                End(false);
                return true;
            }
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mEnterEnds) {
                End(true);
                return true;
            }
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Close:
            // Input for another window accepts the edit and still takes effect there.
            if (object->isWidgetType() && !IsInsideEdit(static_cast<QWidget*>(object)))
                End(true);
            return false;
        default:
            return false;
        }
    }

private:
    bool IsInsideEdit(QWidget* widget) const {
        return mEdit && (widget == mEdit || mEdit->isAncestorOf(widget));
    }
    void End(bool accept) {
        if (done)
            return;
        done = true;
        accepted = accept;
    }

    QPointer<QPlainTextEdit> mEdit;
    bool mEnterEnds;
};

} // namespace

void SYS_DrawXorLabel(int32_t x, int32_t y, const char16_t* text, int16_t bold) {
    if (!gCurrentDC || !gCurrentDC->image || !text || !*text)
        return;
    const XorLabel* label = FindOrMakeLabel(QString::fromUtf16(text), bold ? 1 : 0);
    if (!label)
        return;
    QImage& canvas = *gCurrentDC->image;
    const int top = y - label->ascent;
    for (int row = 0; row < label->height; ++row) {
        const int cy = top + row;
        if (cy < 0 || cy >= canvas.height())
            continue;
        for (int col = 0; col < label->width; ++col) {
            const int cx = x + col;
            if (cx < 0 || cx >= canvas.width() ||
                !label->glyph[size_t(row) * size_t(label->width) + size_t(col)])
                continue;
            const QRgb p = canvas.pixel(cx, cy);
            canvas.setPixel(cx, cy, qRgba(255 - qRed(p), 255 - qGreen(p), 255 - qBlue(p), qAlpha(p)));
        }
    }
    if (gCurrentDC->changed)
        gCurrentDC->changed(QRect(x, top, label->width, label->height));
}

void SYS_FreeXorLabels() {
    delete gLabels;
    gLabels = nullptr;
}

int32_t SYS_XorLabelCount() {
    return gLabels ? static_cast<int32_t>(gLabels->size()) : 0;
}

int16_t SYS_EditTextInPlace(int16_t windowNumber, const TextStyle& style, int16_t align, int32_t left,
                            int32_t top, int32_t right, int32_t bottom, String& text, bool enterEnds) {
    QWidget* window = nullptr;
    if (!SYS_GetNativeWindow(windowNumber, &window) || !window)
        return 0;
    EnsureGuiApplication();
    // The style's font, as the window's own context selects it.
    QFont font = window->font();
    if (SysDC* dc = SYS_GetWindowContext(windowNumber)) {
        DrawingContextScope scope(dc);
        SYS_SelectFont(style.fontId, style.pixelSize, style.style, 0);
        font = gCurrentDC->font;
    }
    const QFontMetrics metrics(font);
    const int grow = metrics.averageCharWidth() * 2 / 3;

    QPointer<QPlainTextEdit> edit = new QPlainTextEdit(window);
    edit->setObjectName(QStringLiteral("InPlaceEdit"));
    edit->setFont(font);
    edit->setFrameShape(QFrame::Box);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->document()->setMaximumBlockCount(0);
    edit->setPlainText(QString::fromUtf16(text.Text(), text.Length()).left(2047));
    if (align == 1 || align == 2) {
        QTextOption option = edit->document()->defaultTextOption();
        option.setAlignment(align == 1 ? Qt::AlignHCenter : Qt::AlignRight);
        edit->document()->setDefaultTextOption(option);
    }
    const int height = std::max(bottom - top, metrics.height() + 8);
    edit->setGeometry(left - grow, top, right - left + 2 * grow, height);
    edit->show();
    edit->setFocus();

    InPlaceEditWatch watch(edit, enterEnds);
    edit->installEventFilter(&watch);
    qApp->installEventFilter(&watch);
    while (!watch.done && !gCommandState && edit)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    qApp->removeEventFilter(&watch);
    const bool accepted = !watch.done || watch.accepted;
    // Escape abandons the edit: the caller's text stays as it was.
    if (accepted && edit) {
        const QString edited = edit->toPlainText().left(2047);
        text = String(reinterpret_cast<const char16_t*>(edited.utf16()));
    }
    delete edit.data();
    return accepted ? 1 : 0;
}
