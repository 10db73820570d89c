// The splash window: the start-up splash and the About box over the same item list.
#include "Shell/Splash.h"

#include "Files/SystemFolders.h"
#include "Foundation/String.h"
#include "Model/RgbColor.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFonts.h"
#include "Platform/SysShell.h"
#include "Shell/SplashItems.h"
#include "UserIo/Buttons.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ListBox.h"
#include "UserIo/ToolkitEvents.h"

ListBox* gSplashPathsList = nullptr;

namespace {

SplashWindow* gSplashWindow = nullptr;

constexpr int32_t kPathsButtonId = 102;
constexpr int32_t kPathsListId = 105;
constexpr int32_t kAboutStrip = 59;

} // namespace

SplashWindow* GetSplashWindow() {
    return gSplashWindow;
}

SplashWindow::SplashWindow(int16_t about)
    : DialogBase(nullptr, u"", IntRect{0, 0, gSplashWidth, gSplashHeight + (about ? kAboutStrip : 0)},
                 (about ? kModal : 0) | kDialogNoTitle, about, u"Splash") {
    items = new SplashItemList(gSplashWidth, gSplashHeight, gSplashDoBeta != 0);
    if (!about)
        return;
    const int32_t w = gSplashWidth, h = gSplashHeight;
    pathsButton =
        new PushButton(this, kPathsButtonId, 0, u"Show Paths", IntRect{w - 186, h + 5, w - 104, h + 28});
    AddControl(pathsButton);
    pathsList = new ListBox(this, kPathsListId, 0x10000000, IntRect{5, 5, w - 10, h - 10});
    AddControl(pathsList);
    gSplashPathsList = pathsList;
    pathsList->Show(false);
}

SplashWindow::~SplashWindow() {
    gSplashPathsList = nullptr;
    delete items;
    items = nullptr;
}

void SplashWindow::OnEvent(int32_t id, vekEvent& event) {
    if ((id == kIdOk || id == 103) && event.reason == kEventButtonClick) {
        Close();
        EndModal(0);
        event.handled = 1;
    } else if (id == kPathsButtonId && event.reason == kEventButtonClick) {
        TogglePaths();
        event.handled = 1;
    } else if (id == kDialogId) {
        OnWindowEvent(event);
    }
}

void SplashWindow::OnWindowEvent(vekEvent& event) {
    switch (event.reason) {
    case kEventDialogOpening: {
        ShowControl(103, false);
        int16_t showPaths = 0;
        SplashSettings::Current().GetBool(u"Settings", u"ShowPaths", &showPaths);
        ShowControl(kPathsButtonId, showPaths != 0);
        CenterOver(nullptr);
        Redraw(true);
        return;
    }
    case kEventPaint:
        Paint();
        event.handled = 1;
        return;
    case kEventMouseMove: {
        if (!IsAbout() || !(event.state & kStateCursorQuery) || (event.state & kStateNonClient))
            return;
        SYS_SetCursorById(0);
        IntPoint point{event.x, event.y};
        ScreenToClient(point);
        for (SplashItem* item : items->Items()) {
            const int16_t lit = item->Contains(point.x, point.y) && item->HasLink() ? 1 : 0;
            if (lit != item->highlighted) {
                item->highlighted = lit;
                // The frame lies on the rectangle's right and bottom edges too.
                InvalidateRect(
                    IntRect{item->rect.left, item->rect.top, item->rect.right + 1, item->rect.bottom + 1},
                    true);
            }
            if (lit)
                SYS_SetCursorById(126);
        }
        event.handled = 1;
        return;
    }
    case kEventMouseButton: {
        if (!IsAbout())
            return;
        const uint32_t state = event.state;
        if ((state & kInputPrimaryDown) && (state & kInputSecondaryDown) && (state & kInputCtrl) &&
            (state & kInputShift)) {
            if (SplashItem* secret = items->SetItemVisible(u"Secret", 1))
                InvalidateRect(secret->rect, true);
            event.handled = 1;
            return;
        }
        if (state & kInputPrimaryDown)
            return;
        IntPoint point{event.x, event.y};
        ScreenToClient(point);
        SplashItem* item = items->ItemAt(point.x, point.y);
        if (item && item->HasLink()) {
            // Whatever the desktop answers, the box stays.
            SYS_OpenDocument(item->url.Text());
        } else {
            Close();
            EndModal(0);
        }
        event.handled = 1;
        return;
    }
    default:
        return;
    }
}

void SplashWindow::TogglePaths() {
    pathsShown = pathsShown ? 0 : 1;
    if (pathsButton)
        pathsButton->SetText(pathsShown ? u"Hide Paths" : u"Show Paths");
    if (pathsList)
        pathsList->Show(pathsShown != 0);
    Redraw(true);
}

void SplashWindow::Paint() {
    RgbColor background{255, 255, 255};
    SplashSettings::Current().GetColor(u"Settings", u"rgbBg", &background);
    SYS_SetColorRGB(background);
    SYS_FillRect(2, 0, 0, gSplashWidth + 1, gSplashHeight + (IsAbout() ? kAboutStrip : 0) + 1, 0);
    const int32_t arial = SYS_FindFontIndex(u"Arial");
    SYS_SelectFont(arial > 0 ? arial : 0, 15, 1, 0);
    if (pathsShown && pathsList) {
        pathsList->Clear();
        for (int16_t kind = -8; kind <= 34; ++kind) {
            String folder;
            if (GetInstallFolder(kind, folder))
                pathsList->AddItem(folder.Text());
        }
        return;
    }
    items->DrawAll();
}

void ShowSplash(int about) {
    if (!gSplashWindow) {
        // The canvas section may change the picture and its size before anything is laid out.
        PictureSplashItem canvas(u"Canvas", IntRect{0, 0, 465, 375}, u"SPLASH_MVU.bmp", 0, 0);
        const SplashSettings settings = SplashSettings::Current();
        canvas.ReadSection(settings);
        gSplashCanvasPict = canvas.pictId;
        gSplashWidth = static_cast<int16_t>(canvas.rect.right - canvas.rect.left);
        gSplashHeight = static_cast<int16_t>(canvas.rect.bottom - canvas.rect.top);
        int16_t shadows = gSplashDoShadows, beta = 0;
        settings.GetBool(u"Settings", u"DoShadows", &shadows);
        settings.GetBool(u"Settings", u"DoBeta", &beta);
        gSplashDoShadows = static_cast<uint8_t>(shadows);
        gSplashDoBeta = static_cast<uint8_t>(beta);
        gSplashWindow = new SplashWindow(static_cast<int16_t>(about ? 1 : 0));
    }
    SplashWindow* window = gSplashWindow;
    window->RunModal();
    if (window->IsAbout() && gSplashWindow == window) {
        delete window;
        gSplashWindow = nullptr;
    }
}

void RepaintSplash() {
    if (!gSplashWindow)
        return;
    gSplashWindow->Redraw(true);
    // Start-up paints the splash between its steps and reads no events meanwhile.
    if (!gSplashWindow->IsAbout())
        SYS_ShowPaintedNow(gSplashWindow->Window(), 1000);
}

int CloseSplash() {
    if (!gSplashWindow)
        return 0;
    gSplashWindow->Close();
    delete gSplashWindow;
    gSplashWindow = nullptr;
    return 1;
}
