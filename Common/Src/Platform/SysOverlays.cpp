// The drag outline, the selection fence, exclusive-or labels over the current drawing context and the
// in-place text editor.
#include "Platform/SysOverlays.h"

#include "Dialogs/PreferencesManager.h"
#include "Drafting/TextStyle.h"
#include "Model/AppState.h"
#include "Platform/QtApp.h"
#include "Platform/QtDraw.h"
#include "Platform/QtPump.h"
#include "Platform/QtWindowTable.h"
#include "Platform/SysDraw.h"
#include "Platform/SysWindowNumbers.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PopupPalette.h"
#include "Views/WindowTable.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The outline of a dragged window: a frameless window shaped to a 3-pixel border, so that the screen
// under it shows through and comes back untouched when it moves or goes.
class DragOutlineWindow : public QWidget {
public:
    // Qt::WindowTransparentForInput and WA_TransparentForMouseEvents let the mouse pass through
    // the outline, and the two activation settings leave the focus where it was while the drag
    // goes on. Being a Qt::ToolTip window, it is also passed over by OpenMenusOnTop.
    DragOutlineWindow()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                               Qt::WindowDoesNotAcceptFocus) {
        setObjectName(QStringLiteral("DragOutline"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void Place(int32_t x, int32_t y, int32_t width, int32_t height) {
        // Both sides are one pixel larger than asked and at least 2, so a width of 100 and height
        // of 50 give a 101 by 51 window with a 95 by 45 hole.
        const QRect outer(0, 0, std::max(width, 1) + 1, std::max(height, 1) + 1);
        setGeometry(x, y, outer.width(), outer.height());
        QRegion border(outer);
        // The hole is cut only where something remains inside the 3-pixel border: at 7 by 7 it is
        // a single pixel, and a smaller outline stays solid.
        if (outer.width() > 6 && outer.height() > 6)
            border -= QRegion(outer.adjusted(3, 3, -3, -3));
        setMask(border);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(224, 224, 224));
        painter.setPen(QPen(QColor(112, 112, 112), 3, Qt::DashDotDotLine, Qt::FlatCap));
        // A 3-pixel pen reaches one pixel to either side of its line, so the line is set in by one
        // pixel to make the dashes fill exactly the border that the mask leaves visible.
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
};

// Gives up the processor for 5 ms when a tracking loop found no mouse record, so that waiting on a
// held button does not spin.
void Pause() {
    QThread::msleep(5);
}

// One label as a monochrome image: true where a glyph pixel is.
struct XorLabel {
    QString text;
    int16_t bold = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t ascent = 0;
    std::vector<bool> glyph;
};

// Cache of the labels drawn so far, made by the first one and null before it and after
// SYS_FreeXorLabels.
std::vector<XorLabel>* gLabels = nullptr;

// Looks the label up by text and weight and rasterizes it on the first request. The result points
// into the vector, so it holds only until the next label is added or the cache is freed. Null
// means the text has no extent. A cached label keeps the application font it was made with.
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
    // Rounded up to a multiple of 16: an advance of 33 becomes 48, while 32 stays 32.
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
    // Stored row by row, pixel (x, y) at y * width + x; SYS_DrawXorLabel reads it with the same
    // formula.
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
            // When Enter does not end the edit, the key goes on to the editor, which breaks the
            // line. When it does, returning true keeps that break out of the accepted text.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mEnterEnds) {
                End(true);
                return true;
            }
            return false;
        }
        // The filter also sits on the application, which is how input for other windows gets here.
        // Qt passes mouse events through QWindow objects too; the isWidgetType test leaves those
        // out, so that a click within the editor is judged by the widget it reaches.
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
    // The editor's viewport and scroll bars are its children and count as inside.
    bool IsInsideEdit(QWidget* widget) const {
        return mEdit && (widget == mEdit || mEdit->isAncestorOf(widget));
    }
    // The first verdict stands: a click handled after Escape, before the waiting loop looks at
    // done, cannot turn the abandoned edit into an accepted one.
    void End(bool accept) {
        if (done)
            return;
        done = true;
        accepted = accept;
    }

    // Becomes null by itself if the parent window takes the editor down during the edit.
    QPointer<QPlainTextEdit> mEdit;
    bool mEnterEnds;
};

} // namespace

// Runs its own loop until the left button's release is read or gMouseButton is cleared elsewhere.
// The caller's x and y are overwritten on every move, so on return they hold the last snapped
// place; the release itself does not move the outline.
void SYS_DragOutline(int32_t owner, int32_t* x, int32_t* y, int32_t width, int32_t height) {
    if (!x || !y)
        return;
    // Must come before the outline is constructed, since Qt allows no widget without an
    // application object.
    EnsureGuiApplication();
    DragOutlineWindow outline;
    outline.Place(*x, *y, width, height);
    outline.show();
    while (gMouseButton != 0) {
        PumpRecord record;
        if (!TakeMouseRecord(&record)) {
            Pause();
            continue;
        }
        const uint32_t message = record.message.message;
        if (message == WM_MOUSEMOVE) {
            int32_t nx = record.message.x, ny = record.message.y;
            int16_t edge = 0;
            SnapWindowToPalettes(owner, &nx, &ny, width, height, &edge);
            *x = nx;
            *y = ny;
            outline.Place(*x, *y, width, height);
        } else if (message == WM_LBUTTONUP) {
            gMouseButton = 0;
        }
    }
    outline.hide();
    if (gAppState)
        RefreshWindow(gAppState->currentWindow, 0);
}

// Turns a transparency in percent into alphas from 0 to 255, dropping the fraction. The outline is
// 39 more opaque than the fill, capped at 255: 50 percent gives 127 and 166, and 0 percent gives
// 255 for both.
void SYS_FenceAlphas(int32_t transparency, int32_t* fillAlpha, int32_t* outlineAlpha) {
    const auto fill = static_cast<int32_t>(255.0 - transparency * 0.01 * 255.0);
    if (fillAlpha)
        *fillAlpha = fill;
    if (outlineAlpha)
        *outlineAlpha = fill > 216 ? 255 : fill + 39;
}

// Takes the fence's look from the preferences, or a fixed light blue when they are not loaded.
// Each output may be null.
void SYS_GetFenceColors(RgbColor* color, int32_t* fillAlpha, int32_t* outlineAlpha) {
    if (gPrefsManager && gPrefsManager->selectionGroup) {
        if (color)
            *color = gPrefsManager->selectionGroup->fenceColor;
        SYS_FenceAlphas(gPrefsManager->selectionGroup->fenceTransparency, fillAlpha, outlineAlpha);
        return;
    }
    if (color)
        *color = RgbColor{178, 204, 255};
    if (fillAlpha)
        *fillAlpha = 51;
    if (outlineAlpha)
        *outlineAlpha = 204;
}

// Follows the mouse from the anchor (x, y) until a button is released, with outX and outY giving
// the latest position in client coordinates. They are left untouched when there is no image to
// draw on. The fence is gone from the image on return, and gMouseButton is not cleared here.
void SYS_TrackFence(int32_t x, int32_t y, int32_t* outX, int32_t* outY) {
    if (!gCurrentDC || !gCurrentDC->image || !gAppState || !outX || !outY)
        return;
    *outX = x;
    *outY = y;
    RgbColor color;
    int32_t fillAlpha = 0, outlineAlpha = 0;
    SYS_GetFenceColors(&color, &fillAlpha, &outlineAlpha);
    const QColor fill(color.red, color.green, color.blue, fillAlpha);
    const QColor edge(color.red, color.green, color.blue, outlineAlpha);

    // The window is never redrawn: the fence is drawn on a backing copy, and only the saved area under
    // the previous fence is put back before the next one is drawn.
    SysDC* dc = gCurrentDC;
    QImage backing = dc->image->copy();
    // Starting with the anchor's pixel gives the first restore, and the final one if no record
    // ever comes, a valid area to work on.
    QRect previous(x, y, 1, 1);
    // (An empty rectangle would copy the whole image.)
    auto copyOf = [&backing](const QRect& area) { return area.isEmpty() ? QImage() : backing.copy(area); };
    QImage saved = copyOf(previous);
    // Copies an area of the backing image to the context and reports it as changed. The fence may
    // reach beyond the image, so the area is clipped first; the painter is ended before the
    // callback runs, leaving the image free for it.
    auto show = [dc, &backing](const QRect& area) {
        const QRect clipped = area.intersected(dc->image->rect());
        if (clipped.isEmpty())
            return;
        QPainter painter(dc->image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(clipped.topLeft(), backing, clipped);
        painter.end();
        if (dc->changed)
            dc->changed(clipped);
    };
    // The fence ends at its own release as read: a press that came after it, under load before the fence
    // read the release, is held still, and its button is the next loop's.
    bool released = false;
    while (!released && gMouseButton != 0) {
        PumpRecord record;
        if (!TakeMouseRecord(&record)) {
            Pause();
            continue;
        }
        // The release record still goes through the rest of the pass, so its position is the one
        // the caller receives.
        released = record.message.message == WM_LBUTTONUP || record.message.message == WM_RBUTTONUP ||
                   record.message.message == WM_MBUTTONUP;
        *outX = record.clientX;
        *outY = record.clientY;
        {
            // The old fence must be wiped before the next area is saved; otherwise its pixels
            // would be saved as background and stay behind as a trail. Source mode replaces pixels
            // instead of blending them.
            QPainter painter(&backing);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(previous.topLeft(), saved);
        }
        // The anchor may be any corner: from (30, 25) to (10, 10) gives a rectangle at (10, 10),
        // 20 wide and 15 high.
        const QRect next(std::min(x, *outX), std::min(y, *outY), std::abs(*outX - x), std::abs(*outY - y));
        saved = copyOf(next);
        if (next.width() > 0 && next.height() > 0) {
            QPainter painter(&backing);
            painter.fillRect(next, fill);
            painter.setPen(QPen(edge, 1));
            painter.setBrush(Qt::NoBrush);
            // Qt draws a rectangle's right and bottom lines one pixel beyond its size. Taking one
            // off keeps the edge within the saved area, so that the restore removes all of it.
            painter.drawRect(next.adjusted(0, 0, -1, -1));
        }
        // One update covers both the area the old fence left and the area of the new one.
        show(previous.united(next));
        previous = next;
    }
    // Putting the saved area back takes the fence away.
    {
        QPainter painter(&backing);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(previous.topLeft(), saved);
    }
    show(previous);
}

// Inverts the context's pixels under the glyphs, with y as the baseline. Drawing the same label
// again at the same place undoes it where the image keeps full 8-bit channels: 200 becomes 55,
// then 200 again.
void SYS_DrawXorLabel(int32_t x, int32_t y, const char16_t* text, int16_t bold) {
    if (!gCurrentDC || !gCurrentDC->image || !text || !*text)
        return;
    // The weight is reduced to 0 or 1 so that different nonzero values share one cached label.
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

// Lets the user edit the text in a child widget of the window and blocks until the edit ends.
// Returns 1 when accepted, 0 after Escape or when the window number has no native window.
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
        // The font is copied out before the braces close, as the scope that selects the context
        // ends there. Without a context the widget's own font serves.
        SYS_SelectFont(style.fontId, style.pixelSize, style.style, 0);
        font = gCurrentDC->font;
    }
    const QFontMetrics metrics(font);
    // The box is widened by two thirds of a character on each side: with an average width of 9, an
    // edit from 100 to 200 starts at 94 and is 112 wide.
    const int grow = metrics.averageCharWidth() * 2 / 3;

    QPointer<QPlainTextEdit> edit = new QPlainTextEdit(window);
    edit->setObjectName(QStringLiteral("InPlaceEdit"));
    edit->setFont(font);
    edit->setFrameShape(QFrame::Box);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->document()->setMaximumBlockCount(0);
    // The limit of 2047 UTF-16 units applies here and again on reading back, since the editor
    // itself accepts longer input.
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
    // Besides the watch, a pending command or the loss of the editor ends the wait.
    while (!watch.done && !gCommandState && edit)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    qApp->removeEventFilter(&watch);
    // An end that did not come from the watch counts as accepted, so a command that interrupts the
    // edit keeps what was typed.
    const bool accepted = !watch.done || watch.accepted;
    // Escape abandons the edit: the caller's text stays as it was.
    if (accepted && edit) {
        const QString edited = edit->toPlainText().left(2047);
        text = String(reinterpret_cast<const char16_t*>(edited.utf16()));
    }
    // Deleting null does nothing, which covers an editor already destroyed with its window.
    delete edit.data();
    return accepted ? 1 : 0;
}
