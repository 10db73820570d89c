// Windows by number over Qt, and the drawing windows' persistent canvases: the drawing primitives
// paint into a window's canvas at once and ask for an update; a paint only copies the canvas.
#include "Platform/SysWindowNumbers.h"

#include "Model/AppState.h"
#include "Platform/QtApp.h"
#include "Platform/QtDraw.h"
#include "Platform/QtFrame.h"
#include "Platform/QtGL.h"
#include "Platform/QtHandles.h"
#include "Platform/QtPump.h"
#include "Platform/QtSmallCaption.h"
#include "Platform/QtText.h"
#include "Platform/QtWindowTable.h"
#include "Platform/SysDraw.h"
#include "Platform/SysFrame.h"
#include "Platform/WindowRecord.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

constexpr int kSlots = 102;
constexpr const char* kDrawingWindowClass = "VEK-TRAX Child";

// A window whose picture is its canvas. The canvas grows with the window and keeps what was drawn.
class CanvasWindow : public QWidget {
public:
    explicit CanvasWindow(const QString& className, QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(className);
        setAttribute(Qt::WA_OpaquePaintEvent);
        mDC = MakeCanvasContext(&mCanvas, [this](const QRect& r) { update(r); });
    }
    ~CanvasWindow() override {
        // A drawing window takes its OpenGL context with it; the context must not stay current.
        if (objectName() == QLatin1String(kDrawingWindowClass))
            SYS_3DLibClose(this);
        if (gCurrentDC == mDC.get())
            gCurrentDC = nullptr;
    }
    SysDC* Context() {
        Fit();
        return mDC.get();
    }
    bool IsDrawingWindow() const { return objectName() == QLatin1String(kDrawingWindowClass); }
    const QImage& Canvas() {
        Fit();
        return mCanvas;
    }
    // The program asked for the window to be drawn again: its procedure gets one paint message, however
    // many requests come before it runs. Requests made while it paints are part of that paint.
    // Each posted paint message carries the number of its request.
    void RequestPaint() {
        if (mPaintPending || mPainting)
            return;
        mPaintPending = true;
        QCoreApplication::postEvent(this, new SysMessageEvent(WM_PAINT, ++mPaintRequest, 0));
    }
    bool PaintPending() const { return mPaintPending; }
    // The pending request is painted now, out of turn: its posted message, when it comes, paints nothing.
    void ServePendingPaint() { mServedRequest = mPaintRequest; }
    bool Served(uintptr_t request) const { return request != 0 && request == mServedRequest; }
    // Runs a paint: the pending request is taken, and the window counts as painting until it returns.
    template <typename Paint>
    void RunPaint(Paint paint) {
        mPaintPending = false;
        mPainting = true;
        paint(Context());
        mPainting = false;
    }

protected:
    void resizeEvent(QResizeEvent*) override { Fit(); }
    // The client of a floating window carries the window's class too: its mouse input must not travel on
    // to the window, whose procedure would see every press twice (and take the second for a double click).
    void mousePressEvent(QMouseEvent* event) override { KeepMouse(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { KeepMouse(event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { KeepMouse(event); }
    void mouseMoveEvent(QMouseEvent* event) override { KeepMouse(event); }
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        p.drawImage(event->rect(), mCanvas, event->rect());
    }

private:
    void KeepMouse(QMouseEvent* event) {
        if (parentWidget() && parentWidget()->objectName() == objectName())
            event->accept();
        else
            event->ignore();
    }
    void Fit() {
        const QSize size = this->size().expandedTo(QSize(1, 1));
        if (mCanvas.size() == size)
            return;
        QImage grown(size, QImage::Format_RGB32);
        grown.fill(Qt::white);
        QPainter(&grown).drawImage(0, 0, mCanvas);
        mCanvas = grown;
    }

    QImage mCanvas;
    std::unique_ptr<SysDC> mDC;
    bool mPaintPending = false;
    bool mPainting = false;
    uintptr_t mPaintRequest = 0;
    uintptr_t mServedRequest = 0;
};

QPointer<QWidget> gWindowWidgets[kSlots];

QWidget* Slot(int32_t n) {
    return n >= 0 && n < kSlots ? gWindowWidgets[n].data() : nullptr;
}

bool IsFrameNumber(int32_t n) {
    return n >= kFrameWindowNumber && n <= kFrameWindowNumber + 2;
}

// The binding of a window to its record: the "DOVU" word and the record's address.
const char kBindingWord[] = "morveltaBinding";
const char kRecordWord[] = "morveltaRecord";
constexpr uint32_t kBindingValue = 1145127767; // "DOVU"

void Bind(QWidget* w, WindowRecord* record) {
    w->setProperty(kBindingWord, record ? QVariant(kBindingValue) : QVariant());
    w->setProperty(kRecordWord, record ? QVariant::fromValue(quintptr(record)) : QVariant());
}

WindowRecord* BoundRecord(QWidget* w) {
    if (!w || w->property(kBindingWord).toUInt() != kBindingValue)
        return nullptr;
    auto* record = reinterpret_cast<WindowRecord*>(w->property(kRecordWord).value<quintptr>());
    return record && record->marker == kWindowRecordMarker ? record : nullptr;
}

// The window style of a floating window by its record's kind; 0 for kinds without one.
uint32_t FloatingStyle(int16_t kind) {
    switch (kind) {
    case 2:
        return WS_BORDER | WS_SYSMENU | kCaptionVertical;
    case 3:
    case 9:
        return WS_BORDER | WS_SYSMENU | kCaptionHorizontal;
    case 6:
        return WS_BORDER | WS_SYSMENU | kCaptionHorizontal | WS_MAXIMIZEBOX;
    case 4:
        return WS_BORDER;
    default:
        return 0;
    }
}

// A drawing window moves with the MDI frame round it: the frame's moves are the window's. A press on the
// frame (its title bar, its edges) brings the window's drawing forward, as a press inside the window does.
class SubWindowMoves : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        const bool press = type == QEvent::MouseButtonPress || type == QEvent::NonClientAreaMouseButtonPress;
        if (!gStartupComplete || (!press && type != QEvent::Move))
            return false;
        auto* sub = static_cast<QMdiSubWindow*>(object);
        if (press) {
            SYS_ActivateWindowByHandle(sub->widget());
            return false;
        }
        WindowRecord* record = sub->widget() ? SYS_GetWindowRecord(sub->widget()) : nullptr;
        if (record && !record->closing && !sub->isMinimized())
            record->OnMoved();
        return false;
    }
};

} // namespace

QWidget* WindowInSlot(int32_t n) {
    return Slot(n);
}

bool SYS_GetNativeWindow(int32_t n, QWidget** out) {
    QWidget* w = Slot(n);
    if (out)
        *out = w;
    return w != nullptr;
}

void SetWindowSlot(int32_t n, QWidget* widget) {
    if (n >= 0 && n < kSlots)
        gWindowWidgets[n] = widget;
}

void SYS_ClearWindowTable() {
    for (auto& w : gWindowWidgets)
        w = nullptr;
}

bool SYS_IsValidWindow(int32_t n) {
    return Slot(n) != nullptr;
}

int32_t SYS_FindFreeWindowSlot() {
    for (int32_t n = 0; n < 100; ++n)
        if (!gWindowWidgets[n])
            return n;
    return -1;
}

int32_t SYS_CreateCanvasWindow(int32_t x, int32_t y, int32_t width, int32_t height) {
    const int32_t n = SYS_FindFreeWindowSlot();
    if (n < 0)
        return -1;
    EnsureGuiApplication();
    auto* window = new CanvasWindow(QLatin1String(kDrawingWindowClass));
    window->setWindowTitle(QStringLiteral("Untitled"));
    window->setAcceptDrops(true);
    const QRect asked(x, y, width > 0 ? width : 1, height > 0 ? height : 1);
    if (auto* client = qobject_cast<QMdiArea*>(Slot(kMdiClientNumber))) {
        // Opens maximised beside a maximised drawing window, at the default place beside any other,
        // and at the asked place when it is the first.
        QMdiSubWindow* active = client->currentSubWindow();
        QMdiSubWindow* sub = client->addSubWindow(window);
        sub->installEventFilter(new SubWindowMoves(sub));
        // Maximising and restoring a drawing window puts the frame's own title words back.
        QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub, [] { RefreshFrameTitle(); });
        if (active && active->isMaximized())
            sub->showMaximized();
        else if (!active)
            sub->setGeometry(asked);
        sub->show();
    } else {
        window->setGeometry(asked);
    }
    gWindowWidgets[n] = window;
    if (n == 0)
        gCurrentDC = window->Context();
    return n;
}

bool SYS_CreateWindow(WindowRecord* record) {
    if (!record || SYS_FindFreeWindowSlot() < 0)
        return false;
    const int32_t width = record->right - record->left, height = record->bottom - record->top;
    int32_t n = -1;
    if (record->kind == kDrawingWindowKind) {
        n = SYS_CreateCanvasWindow(record->left, record->top, width, height);
        if (n < 0)
            return false;
    } else if (const uint32_t style = FloatingStyle(record->kind)) {
        EnsureGuiApplication();
        n = SYS_FindFreeWindowSlot();
        auto* window = new SmallCaptionWindow(style, FrameWindow());
        window->SetClient(new CanvasWindow(QStringLiteral("VEK-TRAX Menu"), window));
        // The window grows round the record's rectangle by its frame and caption, so that its client
        // area covers the rectangle; it is placed without being activated.
        const SysRect outer =
            window->Geometry().AdjustRect({record->left, record->top, record->right, record->bottom});
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->setGeometry(outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top);
        window->SetClient(window->Client()); // a hidden window gets its resize only when shown
        gWindowWidgets[n] = window;
    } else {
        return false;
    }
    Bind(gWindowWidgets[n], record);
    record->windowNumber = int16_t(n);
    if (n == 0)
        gCurrentDC = SYS_GetWindowContext(0);
    return true;
}

WindowRecord* SYS_GetWindowRecord(QWidget* window) {
    if (WindowRecord* record = BoundRecord(window))
        return record;
    // The client widget of a floating window belongs to that window's record.
    auto* floating = window ? dynamic_cast<SmallCaptionWindow*>(window->parentWidget()) : nullptr;
    return floating && floating->Client() == window ? BoundRecord(floating) : nullptr;
}

int32_t SYS_GetWindowNumber(QWidget* window) {
    WindowRecord* record = SYS_GetWindowRecord(window);
    return record ? record->windowNumber : -1;
}

WindowRecord* SYS_WindowRecordFromPoint(int32_t x, int32_t y) {
    EnsureGuiApplication();
    for (QWidget* w = QApplication::widgetAt(x, y); w; w = w->parentWidget())
        if (WindowRecord* record = SYS_GetWindowRecord(w))
            return record;
    return nullptr;
}

bool SYS_DestroyWindowNumber(int32_t n) {
    QWidget* w = Slot(n);
    if (!w)
        return false;
    Bind(w, nullptr);
    gWindowWidgets[n] = nullptr;
    // A drawing window goes with the MDI frame round it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        delete sub;
        RefreshFrameTitle();
    } else {
        delete w;
    }
    return true;
}

SysDC* SYS_GetWindowContext(int32_t n) {
    QWidget* w = Slot(n);
    if (auto* floating = dynamic_cast<SmallCaptionWindow*>(w))
        w = floating->Client();
    auto* canvas = dynamic_cast<CanvasWindow*>(w);
    return canvas ? canvas->Context() : nullptr;
}

SysBitmap* SYS_CopyWindowCanvas(int32_t n, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                const uint8_t background[3]) {
    QWidget* w = Slot(n);
    if (auto* floating = dynamic_cast<SmallCaptionWindow*>(w))
        w = floating->Client();
    auto* canvas = dynamic_cast<CanvasWindow*>(w);
    if (!canvas || right <= left || bottom <= top)
        return nullptr;
    QImage image(right - left, bottom - top, QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    image.fill(background ? QColor(background[0], background[1], background[2]) : QColor(Qt::white));
    QPainter(&image).drawImage(QPoint(0, 0), canvas->Canvas(), QRect(left, top, right - left, bottom - top));
    return new SysBitmap{std::move(image)};
}

bool SYS_SelectWindow(int32_t n, int16_t mode) {
    QWidget* w = Slot(n);
    if (!w)
        return false;
    if (gAppState && gAppState->quietMode)
        return true;
    if (SysDC* dc = SYS_GetWindowContext(n))
        gCurrentDC = dc;
    if (mode == 4 || mode == 6) {
        w->hide();
    } else if (mode == 2 || mode == 3 || mode == 5) {
        const bool drawing = dynamic_cast<CanvasWindow*>(w) != nullptr;
        w->setAttribute(Qt::WA_ShowWithoutActivating, !drawing);
        w->show();
        if (drawing)
            w->setFocus();
    }
    return true;
}

bool SYS_SetWindowTitle(int32_t n, const String& title) {
    QWidget* w = Slot(n);
    if (!w)
        return false;
    // The frame's title is its own name followed by the current drawing's title.
    if (n == kFrameWindowNumber) {
        SetFrameName(ToQString(title));
        return true;
    }
    w->setWindowTitle(ToQString(title));
    if (dynamic_cast<CanvasWindow*>(w))
        RefreshFrameTitle();
    return true;
}

bool SYS_InvalidateWindowRect(int32_t n, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    QWidget* w = Slot(n);
    if (!w)
        return false;
    if (right < left)
        w->update();
    else
        w->update(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    // What lies under an invalidated part of a drawing window is drawn again by the program, not only
    // copied from the canvas: that is how erased and newly shaded entities reach the screen.
    if (auto* canvas = dynamic_cast<CanvasWindow*>(w); canvas && canvas->IsDrawingWindow())
        canvas->RequestPaint();
    return true;
}

void PaintDrawingWindow(QWidget* window, const std::function<void(SysDC*)>& paint, uintptr_t request) {
    auto* canvas = dynamic_cast<CanvasWindow*>(window);
    if (!canvas || !canvas->IsDrawingWindow() || canvas->Served(request))
        return;
    canvas->RunPaint(paint);
}

void SYS_PaintPendingDrawingWindows() {
    for (int n = 0; n < kSlots; ++n) {
        auto* canvas = dynamic_cast<CanvasWindow*>(gWindowWidgets[n].data());
        if (!canvas || !canvas->IsDrawingWindow() || !canvas->PaintPending())
            continue;
        canvas->ServePendingPaint();
        SysMessageEvent paint(WM_PAINT, 0, 0);
        QCoreApplication::sendEvent(canvas, &paint);
    }
}

bool SYS_GetWindowSize(int32_t n, int32_t* width, int32_t* height) {
    QWidget* w = Slot(n);
    const QSize size = !w ? QSize(0, 0) : IsFrameNumber(n) ? w->frameGeometry().size() : w->size();
    if (width)
        *width = size.width();
    if (height)
        *height = size.height();
    return w != nullptr;
}

namespace {

// The window that is minimised or maximised: a drawing window's MDI frame, else the window itself.
QWidget* OuterWindow(int32_t n) {
    QWidget* w = Slot(n);
    if (auto* sub = w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr)
        return sub;
    return w;
}

} // namespace

bool SYS_IsWindowIconic(int32_t n) {
    QWidget* w = OuterWindow(n);
    return w && w->isMinimized();
}

bool SYS_IsWindowZoomed(int32_t n) {
    QWidget* w = OuterWindow(n);
    return w && w->isMaximized();
}

int32_t SYS_GetMonitorCount() {
    EnsureGuiApplication();
    return int32_t(QGuiApplication::screens().size());
}

int32_t SYS_GetActiveWindowNumber() {
    auto* client = qobject_cast<QMdiArea*>(Slot(kMdiClientNumber));
    QMdiSubWindow* active = client ? client->currentSubWindow() : nullptr;
    if (!active)
        return -1;
    for (int32_t n = 0; n < 100; ++n)
        if (gWindowWidgets[n] && (gWindowWidgets[n] == active || gWindowWidgets[n] == active->widget()))
            return n;
    return -1;
}

bool SYS_GetWindowFrameRect(int32_t n, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
    QWidget* w = Slot(n);
    QRect r;
    if (w)
        r = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    *left = r.left();
    *top = r.top();
    *right = w ? r.left() + r.width() : 0;
    *bottom = w ? r.top() + r.height() : 0;
    return w != nullptr;
}

int32_t SYS_GetWindowRect(int32_t n, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
    QWidget* w = Slot(n);
    if (!w || IsFrameNumber(n)) {
        SYS_GetWindowFrameRect(n, left, top, right, bottom);
        return *bottom;
    }
    const QPoint corner = w->mapToGlobal(QPoint(0, 0));
    *left = corner.x();
    *top = corner.y();
    *right = corner.x() + w->width();
    *bottom = corner.y() + w->height();
    return *bottom;
}

bool SYS_MoveWindow(int32_t n, int32_t x, int32_t y, bool exact) {
    QWidget* w = OuterWindow(n);
    if (!w)
        return false;
    const WindowRecord* record = BoundRecord(Slot(n));
    if (!exact && record) {
        // The point is where the client area (a palette's caption) is to appear.
        switch (record->kind) {
        case 1:
        case 4: {
            const QWidget* client = Slot(n);
            if (auto* floating = dynamic_cast<SmallCaptionWindow*>(Slot(n)))
                client = floating->Client();
            const QPoint offset = client && client != w ? client->mapTo(w, QPoint(0, 0)) : QPoint(0, 0);
            x -= offset.x();
            y -= offset.y();
            break;
        }
        case 2:
            x -= SYS_GetCaptionSize(n);
            y -= 1;
            break;
        case 3:
        case 6:
        case 9:
            x -= 1;
            y -= SYS_GetCaptionSize(n);
            break;
        default:
            break;
        }
    }
    w->move(x, y);
    return true;
}

bool SYS_SizeWindow(int32_t n, int32_t width, int32_t height) {
    QWidget* w = OuterWindow(n);
    if (!w)
        return false;
    if (n == kFrameWindowNumber)
        w->show();
    if (width == 0 && height == 0) {
        w->showMaximized();
        return true;
    }
    if (width == -1 && height == -1) {
        w->showMinimized();
        return true;
    }
    const WindowRecord* record = BoundRecord(Slot(n));
    if (auto* floating = dynamic_cast<SmallCaptionWindow*>(Slot(n)); floating && record) {
        // The client area gets the size; the window grows by its frame and caption.
        const SysRect outer = floating->Geometry().AdjustRect({0, 0, width, height});
        floating->resize(outer.right - outer.left, outer.bottom - outer.top);
        floating->SetClient(floating->Client());
    } else if (record) {
        const QSize border = w->size() - Slot(n)->size();
        w->resize(width + border.width(), height + border.height());
    } else {
        const QSize border = w->isWindow() ? w->frameGeometry().size() - w->size() : QSize(0, 0);
        w->resize(std::max(1, width - border.width()), std::max(1, height - border.height()));
    }
    return true;
}

bool SYS_SetMouseCapture(int32_t n, bool on) {
    QWidget* w = Slot(n);
    if (!w)
        return false;
    if (on)
        w->grabMouse();
    else
        w->releaseMouse();
    return true;
}

namespace {

bool MapPoint(int32_t n, int16_t* x, int16_t* y, bool toScreen) {
    QWidget* w = Slot(n);
    if (!w || !x || !y)
        return false;
    const QPoint p = toScreen ? w->mapToGlobal(QPoint(*x, *y)) : w->mapFromGlobal(QPoint(*x, *y));
    *x = int16_t(p.x());
    *y = int16_t(p.y());
    return true;
}

} // namespace

bool SYS_ScreenToWindow(int32_t n, int16_t* x, int16_t* y) {
    return MapPoint(n, x, y, false);
}

bool SYS_WindowToScreen(int32_t n, int16_t* x, int16_t* y) {
    return MapPoint(n, x, y, true);
}
