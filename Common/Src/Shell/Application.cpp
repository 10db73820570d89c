// The shell's start-up sequence and main loop.
#include "Shell/Application.h"

#include "Dialogs/PrintPages.h"
#include "Model/AppState.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Platform/SysGL.h"

int16_t gStartupInProgress = 1;
int16_t gQuitRequested = 0;

// Minimal until the shell's start-up sequence is built: it will set the program up, open the command
// line's files and run the main loop with its window requests; here it opens the frame and runs until
// the frame closes or a quit is requested.
void RunApplication() {
    const int16_t openGL = SYS_GLInit();
    if (gAppState)
        gAppState->openGLUsable = openGL;
    if (!SYS_CreateFrame())
        return;
    // Sheets follow the printer's page: its metrics are read once before any drawing window opens.
    QueryPrinterPageMetrics();
    RefitPrintLayouts();
    gStartupInProgress = 0;
    gStartupComplete = 1;
    while (SYS_FrameExists() && !(gAppState && gAppState->windowRequest == 2))
        SYS_GetEvent(nullptr, nullptr, nullptr, nullptr, nullptr, 1);
}
