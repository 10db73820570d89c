// The OpenGL client library's set-up for the display, begun on a helper thread: its first use loads and
// links the rendering driver (for a software renderer, a code generator of a hundred megabytes), which
// the first drawing window's context would otherwise wait for on the main thread. The helper's own
// connection stays open until the end of the run, so that the driver stays loaded for the program's
// contexts. Its own source: X11's macros (None, Bool, Status) break the project's and Qt's headers.
#include "Platform/GLWarmUp.h"

#include <thread>

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

std::thread gGLWarmUp;
Display* gGLWarmUpDisplay = nullptr;

} // namespace

void BeginGLWarmUp() {
    if (gGLWarmUp.joinable() || gGLWarmUpDisplay)
        return;
    // Connections on several threads need the library's locks (the default of recent versions).
    XInitThreads();
    gGLWarmUp = std::thread([] {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return;
        glXQueryExtensionsString(display, DefaultScreen(display));
        gGLWarmUpDisplay = display;
    });
}

void EndGLWarmUp() {
    if (gGLWarmUp.joinable())
        gGLWarmUp.join();
    if (gGLWarmUpDisplay)
        XCloseDisplay(gGLWarmUpDisplay);
    gGLWarmUpDisplay = nullptr;
}
