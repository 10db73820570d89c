// The scenario's own X server, driven through Xlib and XTest.
#include "Acceptance/Driver/Desktop.h"

#include "Acceptance/Driver/Processes.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <cctype>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

namespace Acceptance {

namespace {

// A short rest between input events, as a hand leaves between them: the program polls key and button
// state in its own loops and must see each state at least once.
constexpr int kInputRest = 15;

std::string TitleOf(Display* display, Window window) {
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        if (type == utf8 && format == 8)
            title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

// Windows come and go while they are looked at: an error about a window that is gone is no failure of
// the scenario (Xlib's own handler would end the process).
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

Desktop::~Desktop() {
    Stop();
}

bool Desktop::Start(const std::string& logPath, std::string& error) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        error = "no pipe for the X server's display number";
        return false;
    }
    // The server writes the number of the free display it took into the pipe once it listens.
    const std::string writeEnd = std::to_string(pipeEnds[1]);
    serverPid = StartProcess(
        {"Xvfb", "-displayfd", writeEnd, "-screen", "0", "1600x1200x24", "-nolisten", "tcp", "-noreset"}, {},
        logPath, {pipeEnds[1]});
    close(pipeEnds[1]);
    if (serverPid < 0) {
        close(pipeEnds[0]);
        error = "Xvfb could not be started (is the xvfb package installed?)";
        return false;
    }
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{pipeEnds[0], POLLIN, 0};
        if (poll(&ready, 1, 100) > 0) {
            char buffer[16];
            const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            number.append(buffer, size_t(n));
        }
    }
    close(pipeEnds[0]);
    if (number.empty() || !std::isdigit(static_cast<unsigned char>(number[0]))) {
        error = "Xvfb did not report a display within 10 s; see " + logPath;
        Stop();
        return false;
    }
    displayName = ":" + std::to_string(std::stoi(number));
    XSetErrorHandler(IgnoreXError);
    display = XOpenDisplay(displayName.c_str());
    if (!display) {
        error = "cannot connect to the X server at " + displayName;
        Stop();
        return false;
    }
    int event = 0, base = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &base, &major, &minor)) {
        error = "the X server has no XTest extension";
        Stop();
        return false;
    }
    // Every drawing on the screen is reported (the root's damage takes in its windows'), and so is every
    // top-level window mapped or moved, in one stream in the server's own order: what is drawn on a
    // window after its mapping is the program's painting of it.
    int damageErrors = 0;
    if (!XDamageQueryExtension(display, &damageEvents, &damageErrors)) {
        error = "the X server has no DAMAGE extension";
        Stop();
        return false;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XDamageCreate(display, DefaultRootWindow(display), XDamageReportRawRectangles);
    // Input goes where the pointer is, as on a desktop without a window manager; the program moves the
    // focus itself when it activates a window.
    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    return true;
}

void Desktop::TakeEvents() const {
    if (!display)
        return;
    // A window's frame is kept as far as it lies on the screen: no drawing is reported beyond it.
    const QRect screen(0, 0, DisplayWidth(display, DefaultScreen(display)),
                       DisplayHeight(display, DefaultScreen(display)));
    XSync(display, False);
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify) {
            XWindowAttributes attributes;
            int x = 0, y = 0;
            Window child = 0;
            if (XGetWindowAttributes(display, event.xmap.window, &attributes) &&
                XTranslateCoordinates(display, event.xmap.window, DefaultRootWindow(display), 0, 0, &x, &y,
                                      &child))
                mapped[event.xmap.window] = {
                    QRect(x, y, attributes.width, attributes.height).intersected(screen), QRegion()};
        } else if (event.type == ConfigureNotify) {
            const auto it = mapped.find(event.xconfigure.window);
            if (it != mapped.end())
                it->second.frame = QRect(event.xconfigure.x, event.xconfigure.y, event.xconfigure.width,
                                         event.xconfigure.height)
                                       .intersected(screen);
        } else if (event.type == UnmapNotify) {
            mapped.erase(event.xunmap.window);
        } else if (event.type == DestroyNotify) {
            mapped.erase(event.xdestroywindow.window);
        } else if (event.type == damageEvents + XDamageNotify) {
            const auto& drawn = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const QRect area(drawn.area.x, drawn.area.y, drawn.area.width, drawn.area.height);
            // Only what lies on the window counts; one drawn over already needs no more.
            for (auto& [window, record] : mapped)
                if (record.drawn.rectCount() != 1 || record.drawn.boundingRect() != record.frame)
                    record.drawn += area.intersected(record.frame);
        }
    }
}

bool Desktop::DrawnSinceMapped(unsigned long window) const {
    TakeEvents();
    const auto it = mapped.find(window);
    if (it == mapped.end())
        return false;
    // A window whose frame moved since is drawn once its new place is; the toolkit paints a new
    // window whole at its first showing, so all of it that lies on the screen is asked for.
    return (QRegion(it->second.frame) - it->second.drawn).isEmpty();
}

struct Desktop::SharedScreen {
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
};

Desktop::SharedScreen* Desktop::Shared(int width, int height) const {
    if (shared && (shared->image->width != width || shared->image->height != height))
        return nullptr;
    if (shared || sharedTried)
        return shared;
    sharedTried = true;
    if (!XShmQueryExtension(display))
        return nullptr;
    auto* screen = new SharedScreen;
    const int number = DefaultScreen(display);
    screen->image =
        XShmCreateImage(display, DefaultVisual(display, number), unsigned(DefaultDepth(display, number)),
                        ZPixmap, nullptr, &screen->segment, unsigned(width), unsigned(height));
    if (!screen->image) {
        delete screen;
        return nullptr;
    }
    screen->segment.shmid =
        shmget(IPC_PRIVATE, size_t(screen->image->bytes_per_line) * size_t(height), IPC_CREAT | 0600);
    void* memory =
        screen->segment.shmid < 0 ? reinterpret_cast<void*>(-1) : shmat(screen->segment.shmid, nullptr, 0);
    bool attached = false;
    if (memory != reinterpret_cast<void*>(-1)) {
        screen->segment.shmaddr = screen->image->data = static_cast<char*>(memory);
        screen->segment.readOnly = False;
        attached = XShmAttach(display, &screen->segment);
        XSync(display, False);
    }
    // Gone with the last of the two that attached it, also when the driver ends without a word.
    if (screen->segment.shmid >= 0)
        shmctl(screen->segment.shmid, IPC_RMID, nullptr);
    // A server that cannot reach the memory (another machine's) refuses the first grab.
    if (attached && XShmGetImage(display, DefaultRootWindow(display), screen->image, 0, 0, AllPlanes)) {
        shared = screen;
        return shared;
    }
    if (attached)
        XShmDetach(display, &screen->segment);
    if (memory != reinterpret_cast<void*>(-1))
        shmdt(memory);
    screen->image->data = nullptr;
    XDestroyImage(screen->image);
    delete screen;
    return nullptr;
}

void Desktop::Stop() {
    pictures.clear();
    mapped.clear();
    if (shared) {
        if (display)
            XShmDetach(display, &shared->segment);
        shmdt(shared->segment.shmaddr);
        shared->image->data = nullptr;
        XDestroyImage(shared->image);
        delete shared;
        shared = nullptr;
    }
    sharedTried = false;
    if (display) {
        XCloseDisplay(display);
        display = nullptr;
    }
    if (serverPid > 0) {
        EndProcess(serverPid, std::chrono::milliseconds(3000));
        serverPid = -1;
    }
}

std::vector<TopWindow> Desktop::Windows() const {
    std::vector<TopWindow> windows;
    if (!display)
        return windows;
    // The reports are taken as often as the windows are looked at, so that they do not pile up.
    TakeEvents();
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return windows;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display, children[i], root, 0, 0, &x, &y, &child);
        windows.push_back(
            {children[i], TitleOf(display, children[i]), QRect(x, y, attributes.width, attributes.height)});
    }
    if (children)
        XFree(children);
    return windows;
}

bool Desktop::FindWindow(const std::string& titlePart, TopWindow* found) const {
    if (titlePart.empty())
        return false;
    for (const TopWindow& window : Windows()) {
        if (window.title.find(titlePart) != std::string::npos) {
            if (found)
                *found = window;
            return true;
        }
    }
    return false;
}

unsigned long Desktop::TransientFor(unsigned long window) const {
    Window owner = 0;
    if (!display || !XGetTransientForHint(display, window, &owner))
        return 0;
    return owner;
}

unsigned long Desktop::FocusWindow() const {
    if (!display)
        return 0;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    const Window root = DefaultRootWindow(display);
    if (focus == None || focus == PointerRoot || focus == root)
        return 0;
    // Up the tree to the child of the root: the window that Windows() lists.
    for (;;) {
        Window rootOfTree = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, focus, &rootOfTree, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return focus;
        focus = parent;
    }
}

void Desktop::Pause(int milliseconds) const {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void Desktop::MoveTo(int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
    Pause(kInputRest);
}

void Desktop::NotePress(unsigned button) {
    // The wheel's "buttons" reach the program as turns of the wheel, not as presses.
    if (button != WheelAway && button != WheelTowards)
        lastPress = std::chrono::steady_clock::now();
}

void Desktop::WaitOutDoubleClick() const {
    // The program times double clicks by the server's time of each press, which the server took before
    // its answer to the sync after the press and takes for the next one after it is sent; its clock may
    // lag the driver's by a tick, hence the margin.
    constexpr auto kMargin = std::chrono::milliseconds(20);
    std::this_thread::sleep_until(lastPress + kDoubleClickInterval + kMargin);
}

void Desktop::Press(Button button) {
    XTestFakeButtonEvent(display, unsigned(button), True, CurrentTime);
    XSync(display, False);
    NotePress(unsigned(button));
    Pause(kInputRest);
}

void Desktop::Release(Button button) {
    XTestFakeButtonEvent(display, unsigned(button), False, CurrentTime);
    XSync(display, False);
    Pause(kInputRest);
}

void Desktop::Click(int x, int y, Button button, std::chrono::milliseconds hold) {
    MoveTo(x, y);
    Press(button);
    std::this_thread::sleep_for(hold);
    Release(button);
}

void Desktop::DoubleClick(int x, int y) {
    MoveTo(x, y);
    for (int i = 0; i < 2; ++i) {
        XTestFakeButtonEvent(display, Button1, True, CurrentTime);
        XSync(display, False);
        NotePress(Button1);
        Pause(30);
        XTestFakeButtonEvent(display, Button1, False, CurrentTime);
        XSync(display, False);
        Pause(30);
    }
}

void Desktop::Glide(int x, int y, int steps) {
    Window root = 0, child = 0;
    int fromX = 0, fromY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &fromX, &fromY, &winX, &winY, &mask);
    for (int i = 1; i <= steps; ++i)
        MoveTo(fromX + (x - fromX) * i / steps, fromY + (y - fromY) * i / steps);
}

int Desktop::KeyCodeOf(unsigned long keysym, bool* needsShift) const {
    const KeyCode code = XKeysymToKeycode(display, keysym);
    if (needsShift)
        *needsShift = code != 0 && XkbKeycodeToKeysym(display, code, 0, 0) != keysym &&
                      XkbKeycodeToKeysym(display, code, 0, 1) == keysym;
    return code;
}

void Desktop::SendKey(int keycode, bool down, bool rest) {
    XTestFakeKeyEvent(display, unsigned(keycode), down ? True : False, CurrentTime);
    XSync(display, False);
    if (rest)
        Pause(kInputRest);
}

void Desktop::Key(const std::string& keyName, int modifiers) {
    const KeySym keysym = XStringToKeysym(keyName.c_str());
    bool shifted = false;
    const int code = keysym == NoSymbol ? 0 : KeyCodeOf(keysym, &shifted);
    if (code == 0)
        return;
    std::vector<int> held;
    if (modifiers & Control)
        held.push_back(KeyCodeOf(XK_Control_L, nullptr));
    if (modifiers & Alt)
        held.push_back(KeyCodeOf(XK_Alt_L, nullptr));
    if ((modifiers & Shift) || shifted)
        held.push_back(KeyCodeOf(XK_Shift_L, nullptr));
    for (int modifier : held)
        SendKey(modifier, true);
    SendKey(code, true);
    SendKey(code, false);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        SendKey(*it, false);
}

void Desktop::KeyDown(const std::string& keyName) {
    const KeySym keysym = XStringToKeysym(keyName.c_str());
    if (const int code = keysym == NoSymbol ? 0 : KeyCodeOf(keysym, nullptr))
        SendKey(code, true);
}

void Desktop::KeyUp(const std::string& keyName) {
    const KeySym keysym = XStringToKeysym(keyName.c_str());
    if (const int code = keysym == NoSymbol ? 0 : KeyCodeOf(keysym, nullptr))
        SendKey(code, false);
}

void Desktop::HoldModifiers(int modifiers, bool down) {
    const KeySym keys[] = {XK_Control_L, XK_Alt_L, XK_Shift_L};
    const int flags[] = {Control, Alt, Shift};
    for (int i = 0; i < 3; ++i) {
        if (modifiers & flags[i])
            SendKey(KeyCodeOf(keys[i], nullptr), down);
    }
}

void Desktop::Type(const std::string& text) {
    TypeKeys(text, true);
}

void Desktop::TypePath(const std::string& path) {
    TypeKeys(path, false);
    Pause(kInputRest);
}

void Desktop::TypePathFromItsEnd(const std::string& path) {
    const int left = KeyCodeOf(XK_Left, nullptr);
    for (auto c = path.rbegin(); c != path.rend(); ++c) {
        TypeKeys(std::string(1, *c), false);
        SendKey(left, true, false);
        SendKey(left, false, false);
    }
    Pause(kInputRest);
}

void Desktop::TypeKeys(const std::string& text, bool rest) {
    for (char c : text) {
        // Printable ASCII characters are their own key symbols.
        const KeySym keysym = c == ' ' ? XK_space : KeySym(static_cast<unsigned char>(c));
        bool shifted = false;
        const int code = KeyCodeOf(keysym, &shifted);
        if (code == 0)
            continue;
        const int shift = KeyCodeOf(XK_Shift_L, nullptr);
        if (shifted)
            SendKey(shift, true, rest);
        SendKey(code, true, rest);
        SendKey(code, false, rest);
        if (shifted)
            SendKey(shift, false, rest);
    }
}

QImage Desktop::Grab() const {
    return Grab(QRect(0, 0, 1600, 1200));
}

QImage* Desktop::FreePicture(const QSize& size) const {
    for (QImage& picture : pictures)
        if (picture.size() == size && picture.isDetached())
            return &picture;
    // A few pictures are enough for a wait's current and last grab; the kept ones are the callers'.
    if (pictures.size() < 4) {
        pictures.emplace_back(size, QImage::Format_RGB32);
        return &pictures.back();
    }
    for (QImage& picture : pictures)
        if (picture.isDetached()) {
            picture = QImage(size, QImage::Format_RGB32);
            return &picture;
        }
    return nullptr;
}

QImage Desktop::Grab(const QRect& wanted) const {
    if (!display)
        return QImage();
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    const QRect region = wanted.intersected(QRect(0, 0, attributes.width, attributes.height));
    if (region.isEmpty())
        return QImage();
    // Written while only the pool holds it, so that the writes do not copy it; the caller gets a share.
    QImage own;
    QImage* pooled = FreePicture(region.size());
    QImage& image = pooled ? *pooled : (own = QImage(region.size(), QImage::Format_RGB32));
    SharedScreen* screen = Shared(attributes.width, attributes.height);
    XImage* shot = nullptr;
    int left = 0, top = 0;
    if (screen && XShmGetImage(display, root, screen->image, 0, 0, AllPlanes)) {
        shot = screen->image;
        left = region.x();
        top = region.y();
    } else {
        shot = XGetImage(display, root, region.x(), region.y(), unsigned(region.width()),
                         unsigned(region.height()), AllPlanes, ZPixmap);
        screen = nullptr;
    }
    if (!shot)
        return QImage();
    const bool direct = shot->bits_per_pixel == 32 && shot->red_mask == 0xff0000 &&
                        shot->green_mask == 0xff00 && shot->blue_mask == 0xff && shot->byte_order == LSBFirst;
    for (int y = 0; y < region.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (direct) {
            std::memcpy(line, shot->data + (top + y) * shot->bytes_per_line + left * 4,
                        size_t(region.width()) * 4);
            for (int x = 0; x < region.width(); ++x)
                line[x] |= 0xff000000u;
            continue;
        }
        for (int x = 0; x < region.width(); ++x) {
            const unsigned long pixel = XGetPixel(shot, left + x, top + y);
            auto channel = [pixel](unsigned long mask) {
                int shift = 0;
                while (mask && !(mask & 1)) {
                    mask >>= 1;
                    ++shift;
                }
                return int(((pixel >> shift) & mask) * 255 / (mask ? mask : 1));
            };
            line[x] = qRgb(channel(shot->red_mask), channel(shot->green_mask), channel(shot->blue_mask));
        }
    }
    if (!screen)
        XDestroyImage(shot);
    image.setOffset(region.topLeft());
    return image;
}

} // namespace Acceptance
