// The program's start-up until its main window, tool bar and tip of the day are drawn, and its peak
// resident memory opening a drawing of 100,000 lines, against LibreCAD (an independent 2D CAD program)
// starting until its main window is drawn and opening the same lines as a DXF file. Both are whole
// processes, each run in a fresh home folder, watched from outside through the X server alike.
#include "BenchSupport.h"
#include "DrawingBench.h"

#include "Curves/LineEntity.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/ipc.h>
#include <sys/select.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Last: X11's macros (None, Bool, Status) would break the project's headers after them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLines = 100000;
// Our start-up in at most 0.8 times LibreCAD's; our peak memory with the lines open in at most 1.2 times.
constexpr double kStartupGoal = 0.8;
constexpr double kMemoryGoal = 1.2;
constexpr int kMemoryRuns = 3;
constexpr auto kPoll = std::chrono::milliseconds(20);
constexpr auto kGiveUp = std::chrono::seconds(90);
constexpr char kLibreCad[] = "/usr/bin/librecad";
constexpr char kStem[] = "lines100k";

// A top-level window that the start-up is only over with: its title is `title` exactly, or holds it.
struct WindowSign {
    std::string title;
    bool whole;
};

struct Program {
    std::vector<std::string> command;
    std::vector<WindowSign> windows;
    // Files written into each fresh home before the start, path below the home and contents.
    std::vector<std::pair<std::string, std::string>> seeds;
};

// What one watched start gave: seconds until drawn, and the process's peak resident bytes once its
// resident size stopped growing after that (0 when not asked for).
struct Start {
    bool drawn = false;
    double seconds = 0;
    double peakBytes = 0;
};

void Fail(const char* why) {
    std::fprintf(stderr, "%s\n", why);
    std::exit(1);
}

// The X server's screen, read whole at each poll, through shared memory when the server offers it (a
// full-screen window then costs a copy, not a round trip of its pixels through the socket); the poll before
// is kept, for what lay under a window that has been mapped since.
class ScreenReader {
public:
    explicit ScreenReader(Display* display) : display_(display) {
        const int screen = DefaultScreen(display);
        root_ = RootWindow(display, screen);
        width_ = DisplayWidth(display, screen);
        height_ = DisplayHeight(display, screen);
        if (!XShmQueryExtension(display))
            return;
        image_ = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                                 ZPixmap, nullptr, &shm_, width_, height_);
        if (!image_)
            return;
        shm_.shmid =
            shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * height_, IPC_CREAT | 0600);
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        XShmAttach(display, &shm_);
        XSync(display, False);
        shmctl(shm_.shmid, IPC_RMID, nullptr);
    }
    ~ScreenReader() {
        if (!image_)
            return;
        XShmDetach(display_, &shm_);
        XDestroyImage(image_);
        shmdt(shm_.shmaddr);
    }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // Reads the screen; returns the number of the request that read it: an event of a lower number
    // happened before the read.
    unsigned long Grab() {
        std::swap(current_, previous_);
        const unsigned long request = NextRequest(display_);
        XImage* picture = image_;
        if (image_)
            XShmGetImage(display_, root_, image_, 0, 0, AllPlanes);
        else
            picture = XGetImage(display_, root_, 0, 0, width_, height_, AllPlanes, ZPixmap);
        if (!picture)
            return request;
        stride_ = static_cast<size_t>(picture->bytes_per_line);
        pixel_ = static_cast<size_t>(picture->bits_per_pixel / 8);
        current_.assign(picture->data, picture->data + stride_ * height_);
        if (picture != image_)
            XDestroyImage(picture);
        return request;
    }

    // A fingerprint of the pixels inside the rectangle at the last read, or at the one before.
    size_t Fingerprint(const XRectangle& r, bool before) const {
        const std::vector<char>& frame = before ? previous_ : current_;
        const int left = std::max<int>(r.x, 0), top = std::max<int>(r.y, 0);
        const int right = std::min<int>(r.x + r.width, width_),
                  bottom = std::min<int>(r.y + r.height, height_);
        size_t print = 0;
        if (right <= left || bottom <= top || frame.size() < stride_ * bottom)
            return print;
        for (int y = top; y < bottom; ++y) {
            const char* row = frame.data() + static_cast<size_t>(y) * stride_ + left * pixel_;
            print = print * 1000003u ^ std::hash<std::string_view>()(
                                           std::string_view(row, static_cast<size_t>(right - left) * pixel_));
        }
        return print;
    }

private:
    Display* display_;
    Window root_;
    int width_ = 0, height_ = 0;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
    std::vector<char> current_, previous_;
    size_t stride_ = 0, pixel_ = 4;
};

long ResidentKb(int pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return 0;
}

std::string Title(Display* display, Window window) {
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    char* plain = nullptr;
    if (title.empty() && XFetchName(display, window, &plain) && plain) {
        title = plain;
        XFree(plain);
    }
    return title;
}

// The process that made the window, as the toolkit records it; 0 when it does not say.
long WindowPid(Display* display, Window window) {
    const Atom property = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        if (count == 1 && format == 32)
            pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

int IgnoreXError(Display*, XErrorEvent*) {
    // A window of the program may go between its map and our look at it.
    return 0;
}

class Watcher {
public:
    Watcher() : display_(XOpenDisplay(nullptr)) {
        if (!display_)
            Fail("no X display to start the programs on");
        XSetErrorHandler(IgnoreXError);
        root_ = DefaultRootWindow(display_);
        // Maps and unmaps of the top-level windows, of whichever client, as they happen.
        XSelectInput(display_, root_, SubstructureNotifyMask);
        reader_ = std::make_unique<ScreenReader>(display_);
    }
    ~Watcher() {
        reader_.reset();
        XCloseDisplay(display_);
    }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    // Starts the program in a fresh home and waits until the windows it is known by are mapped and
    // every window it has mapped shows the same pixels at two polls in a row; then, when asked, until its
    // resident size stops growing, for its peak. Ends the process.
    Start Run(const Program& program, const std::string& home, bool memory) {
        MakeHome(home, program);
        XSync(display_, False);
        Drain(reader_->Grab());
        mapped_.clear();
        under_.clear();
        painted_.clear();
        Start result;
        const Clock::time_point start = Clock::now();
        const int pid = Launch(program, home);
        if (pid <= 0)
            return result;
        size_t previous = 0;
        bool havePrevious = false;
        Clock::time_point previousAt = start;
        Clock::time_point nextPoll = start;
        while (Clock::now() - start < kGiveUp) {
            Wait(nextPoll);
            nextPoll += kPoll;
            const Clock::time_point at = Clock::now();
            const unsigned long read = reader_->Grab();
            // Every map the read saw has come in with its reply.
            Drain(read);
            std::vector<Window> windows = OwnWindows(pid);
            if (!Known(program, windows) || !Painted(windows)) {
                havePrevious = false;
                continue;
            }
            const size_t print = Fingerprint(windows);
            if (havePrevious && print == previous) {
                result.drawn = true;
                // The picture was whole at the first of the two polls.
                result.seconds = std::chrono::duration<double>(previousAt - start).count();
                break;
            }
            previous = print;
            previousAt = at;
            havePrevious = true;
        }
        if (result.drawn && memory)
            result.peakBytes = PeakOnceSettled(pid);
        End(pid);
        std::system(("rm -rf '" + home + "'").c_str());
        return result;
    }

private:
    static void MakeHome(const std::string& home, const Program& program) {
        std::system(("rm -rf '" + home + "'").c_str());
        for (const char* sub : {"", "/.config", "/.local/share", "/.cache", "/tmp", "/run"})
            mkdir((home + sub).c_str(), 0700);
        for (const auto& [path, contents] : program.seeds) {
            const std::string full = home + "/" + path;
            std::system(("mkdir -p \"$(dirname '" + full + "')\"").c_str());
            std::ofstream(full) << contents;
        }
    }

    static int Launch(const Program& program, const std::string& home) {
        std::vector<std::string> environment{"HOME=" + home,
                                             "XDG_CONFIG_HOME=" + home + "/.config",
                                             "XDG_DATA_HOME=" + home + "/.local/share",
                                             "XDG_CACHE_HOME=" + home + "/.cache",
                                             "XDG_RUNTIME_DIR=" + home + "/run",
                                             "TMPDIR=" + home + "/tmp",
                                             "QT_QPA_PLATFORM=xcb"};
        for (const char* kept : {"DISPLAY", "XAUTHORITY", "PATH", "LANG"})
            if (const char* value = std::getenv(kept))
                environment.push_back(std::string(kept) + "=" + value);
        std::vector<char*> argv, envp;
        for (const std::string& a : program.command)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const std::string& e : environment)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        const int pid = fork();
        if (pid == 0) {
            setpgid(0, 0);
            if (chdir(home.c_str()) != 0)
                _exit(127);
            const int quiet = ::open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        return pid;
    }

    static void End(int pid) {
        kill(-pid, SIGTERM);
        const Clock::time_point asked = Clock::now();
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (Clock::now() - asked > std::chrono::seconds(2)) {
                kill(-pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            usleep(10000);
        }
        // Helpers of its own that outlived it.
        kill(-pid, SIGKILL);
    }

    // Its peak resident size, read once its resident size has not grown for a second: a program may show
    // its window before it has read the whole file.
    static double PeakOnceSettled(int pid) {
        long most = ResidentKb(pid, "VmRSS:");
        for (int still = 0; still < 20 && most > 0;) {
            usleep(50000);
            const long now = ResidentKb(pid, "VmRSS:");
            still = now > most ? 0 : still + 1;
            most = std::max(most, now);
        }
        return 1024.0 * static_cast<double>(ResidentKb(pid, "VmHWM:"));
    }

    void Wait(Clock::time_point until) {
        for (;;) {
            const auto left = until - Clock::now();
            if (left <= Clock::duration::zero())
                return;
            Drain();
            const long us = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
            timeval timeout{us / 1000000, us % 1000000};
            fd_set read;
            FD_ZERO(&read);
            FD_SET(ConnectionNumber(display_), &read);
            select(ConnectionNumber(display_) + 1, &read, nullptr, nullptr, &timeout);
        }
    }

    // Keeps the top-level windows mapped now, in the order they were mapped, with what lay under each
    // before it: the read before the map when the map came before the last read (`read`), else the last.
    void Drain(unsigned long read = 0) {
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == MapNotify && event.xmap.event == root_) {
                const Window window = event.xmap.window;
                Forget(window);
                mapped_.push_back(window);
                under_[window] = Under(window, read != 0 && event.xmap.serial < read);
            } else if (event.type == UnmapNotify && event.xunmap.event == root_) {
                Forget(event.xunmap.window);
            } else if (event.type == DestroyNotify && event.xdestroywindow.event == root_) {
                Forget(event.xdestroywindow.window);
            }
        }
    }

    void Forget(Window window) {
        mapped_.erase(std::remove(mapped_.begin(), mapped_.end(), window), mapped_.end());
        under_.erase(window);
        painted_.erase(window);
    }

    bool Rect(Window window, XRectangle* rect) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, window, &attributes))
            return false;
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child);
        *rect = XRectangle{static_cast<short>(x), static_cast<short>(y),
                           static_cast<unsigned short>(attributes.width),
                           static_cast<unsigned short>(attributes.height)};
        return attributes.map_state == IsViewable;
    }

    size_t Under(Window window, bool before) {
        XRectangle rect{};
        Rect(window, &rect);
        return reader_->Fingerprint(rect, before);
    }

    // Whether each window has been drawn into since its map: a window of no background of its own shows
    // what lay under it until its program paints it, which a still screen alone does not tell apart.
    bool Painted(const std::vector<Window>& windows) {
        bool all = true;
        for (Window window : windows) {
            if (painted_.count(window))
                continue;
            XRectangle rect{};
            if (Rect(window, &rect) && reader_->Fingerprint(rect, false) != under_[window])
                painted_.insert(window);
            else
                all = false;
        }
        return all;
    }

    std::vector<Window> OwnWindows(int pid) {
        std::vector<Window> own;
        for (Window window : mapped_) {
            const long of = WindowPid(display_, window);
            if (of == 0 || of == pid)
                own.push_back(window);
        }
        return own;
    }

    bool Known(const Program& program, const std::vector<Window>& windows) {
        std::vector<bool> used(windows.size(), false);
        for (const WindowSign& sign : program.windows) {
            bool found = false;
            for (size_t i = 0; i < windows.size() && !found; ++i) {
                if (used[i])
                    continue;
                const std::string title = Title(display_, windows[i]);
                if (sign.whole ? title == sign.title : title.find(sign.title) != std::string::npos)
                    used[i] = found = true;
            }
            if (!found)
                return false;
        }
        return true;
    }

    size_t Fingerprint(const std::vector<Window>& windows) {
        size_t print = 0;
        for (Window window : windows) {
            XRectangle rect{};
            if (!Rect(window, &rect))
                continue;
            // A window that moves or resizes is not settled either.
            print =
                (print * 31 + window + 7 * static_cast<size_t>(rect.x) + 13 * static_cast<size_t>(rect.y) +
                 17 * static_cast<size_t>(rect.width) + 19 * static_cast<size_t>(rect.height)) *
                    1000003u ^
                reader_->Fingerprint(rect, false);
        }
        return print;
    }

    Display* display_;
    Window root_ = 0;
    std::unique_ptr<ScreenReader> reader_;
    std::vector<Window> mapped_;
    std::map<Window, size_t> under_;
    std::set<Window> painted_;
};

// The bytes of a DXF file of release 12 holding only an ENTITIES section of the lines.
std::string LinesDxf(const std::vector<std::pair<Vec3, Vec3>>& lines) {
    std::ostringstream dxf;
    dxf.precision(17);
    dxf << "0\nSECTION\n2\nENTITIES\n";
    for (const auto& [a, b] : lines)
        dxf << "0\nLINE\n8\n0\n10\n"
            << a.x << "\n20\n"
            << a.y << "\n30\n"
            << a.z << "\n11\n"
            << b.x << "\n21\n"
            << b.y << "\n31\n"
            << b.z << "\n";
    dxf << "0\nENDSEC\n0\nEOF\n";
    return dxf.str();
}

std::vector<std::pair<Vec3, Vec3>> Lines() {
    std::vector<std::pair<Vec3, Vec3>> lines;
    for (int i = 0; i < kLines; ++i)
        lines.push_back({Vec3{0.5 * i, 0.25 * i, 0}, Vec3{0.5 * i + 3, 0.25 * i - 1, 0}});
    return lines;
}

// Saves the lines as the program's own drawing file, through its own code.
bool SaveLines(const std::string& path, const std::vector<std::pair<Vec3, Vec3>>& lines) {
    bench::DrawingScope drawing;
    for (const auto& [a, b] : lines) {
        const Vec3 ends[2] = {a, b};
        MakeLineEntity(ends, 2);
    }
    return bench::SaveDrawing(path, kFileBinaryDrawing);
}

std::string OurProgram() {
    // The benchmarks' build folder holds the program: <build>/Common/Bench/StartupBench. Started from its
    // home folder, the program needs a path that does not depend on the folder it starts in.
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return "";
    std::string path(self, static_cast<size_t>(length));
    path = path.substr(0, path.find_last_of('/'));
    return path.substr(0, path.find_last_of('/')) + "/../Morvelta";
}

double Measure(Watcher& watcher, const Program& program, const std::string& home, bool memory, bool* failed,
               const char* label) {
    const Start start = watcher.Run(program, home, memory);
    if (!start.drawn) {
        std::printf(
            "  %s: its windows were not drawn within %lld s\n", label,
            static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(kGiveUp).count()));
        *failed = true;
    } else if (memory) {
        std::printf("  %s: peak %.1f MB\n", label, start.peakBytes / (1 << 20));
    } else {
        std::printf("  %s: drawn after %.3f s\n", label, start.seconds);
    }
    std::fflush(stdout);
    return memory ? start.peakBytes : start.seconds;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 7);
    const std::string startupName = "start-up until the main window is drawn";
    const std::string memoryName = "peak memory opening 100,000 lines";
    if (access(kLibreCad, X_OK) != 0) {
        std::printf("%s: LibreCAD not installed, goal %.2f: missed\n", startupName.c_str(), kStartupGoal);
        std::printf("%s: LibreCAD not installed, goal %.2f: missed\n", memoryName.c_str(), kMemoryGoal);
        return 1;
    }
    const std::string ours = OurProgram();
    if (access(ours.c_str(), X_OK) != 0)
        Fail("the program is not built next to the benchmarks");
    const std::string folder = "/tmp/startup-bench-" + std::to_string(getpid());
    mkdir(folder.c_str(), 0700);
    const std::string drawing = folder + "/" + kStem + ".mvu";
    const std::string dxf = folder + "/" + kStem + ".dxf";
    const std::vector<std::pair<Vec3, Vec3>> lines = Lines();
    if (!SaveLines(drawing, lines))
        Fail("the drawing of lines did not save");
    std::ofstream(dxf) << LinesDxf(lines);

    // Both come up as after a first start that the user has answered: our tip of the day shows at every
    // start until it is turned off, and is waited for; LibreCAD's welcome box, asked once, would hold its
    // main window back until answered, so its settings say it was.
    const std::vector<std::pair<std::string, std::string>> answered{
        {".config/LibreCAD/LibreCAD.conf", "[Startup]\nFirstLoad=0\n"}};
    const Program ourStart{
        {ours}, {{"Morvelta - [", false}, {"Morvelta", true}, {"Tip of the Day", true}}, {}};
    const Program theirStart{{kLibreCad}, {{"LibreCAD - [", false}}, answered};
    const Program ourOpen{
        {ours, drawing}, {{kStem, false}, {"Morvelta", true}, {"Tip of the Day", true}}, {}};
    const Program theirOpen{{kLibreCad, dxf}, {{kStem, false}}, answered};

    Watcher watcher;
    const std::string home = folder + "/home";
    bool failed = false;
    const bench::Timings startup = bench::InterleavedMeasures(
        runs, [&] { return Measure(watcher, ourStart, home, false, &failed, "ours"); },
        [&] { return Measure(watcher, theirStart, home, false, &failed, "LibreCAD"); });
    bool met =
        !failed && bench::ReportGoal(startupName.c_str(), startup, kStartupGoal, "LibreCAD", "ms", 1e3);
    if (failed)
        std::printf("%s: a start was not drawn, goal %.2f: missed\n", startupName.c_str(), kStartupGoal);

    // The same peaks without the lines: opening them must have grown both, or one did not read them.
    failed = false;
    const double ourEmpty = Measure(watcher, ourStart, home, true, &failed, "ours, no file");
    const double theirEmpty = Measure(watcher, theirStart, home, true, &failed, "LibreCAD, no file");
    const bench::Timings memory = bench::InterleavedMeasures(
        kMemoryRuns, [&] { return Measure(watcher, ourOpen, home, true, &failed, "ours"); },
        [&] { return Measure(watcher, theirOpen, home, true, &failed, "LibreCAD"); });
    constexpr double kLeastGrowth = 50.0 * kLines;
    const bool grew = memory.oursMin - ourEmpty > kLeastGrowth && memory.bareMin - theirEmpty > kLeastGrowth;
    std::printf("  grown by the lines: ours %.1f MB, LibreCAD %.1f MB\n",
                (memory.oursMedian - ourEmpty) / (1 << 20), (memory.bareMedian - theirEmpty) / (1 << 20));
    if (failed || !grew) {
        std::printf("%s: %s, goal %.2f: missed\n", memoryName.c_str(),
                    failed ? "a file was not opened and drawn" : "the lines did not grow both processes",
                    kMemoryGoal);
        met = false;
    } else {
        met = bench::ReportGoal(memoryName.c_str(), memory, kMemoryGoal, "LibreCAD", "MB", 1.0 / (1 << 20)) &&
              met;
    }
    std::system(("rm -rf '" + folder + "'").c_str());
    return met ? 0 : 1;
}
