// The splash window: the start-up splash shown while the program starts, and the modal About box.
#pragma once

#include "UserIo/DialogBase.h"

#include <cstdint>

class ListBox;
class PushButton;
class SplashItemList;

// Shows the start-up splash (0), which stays until CloseSplash, or runs the About box (1) until the
// user closes it.
void ShowSplash(int about);
// Redraws the splash window at once, when there is one.
void RepaintSplash();
// Closes and deletes the splash window; 0 when there was none.
int CloseSplash();

class SplashWindow;
SplashWindow* GetSplashWindow();

class SplashWindow : public DialogBase {
public:
    // The window for the canvas of gSplashWidth by gSplashHeight; the About box has a strip with the
    // "Show Paths" button below it and the folder list over it.
    explicit SplashWindow(int16_t about);
    ~SplashWindow() override;

    void OnEvent(int32_t id, vekEvent& event) override;
    bool IsAbout() const { return UserValue() != 0; }

    SplashItemList* items = nullptr;
    int16_t pathsShown = 0;
    PushButton* pathsButton = nullptr;
    ListBox* pathsList = nullptr;

private:
    void OnWindowEvent(vekEvent& event);
    void TogglePaths();
    void Paint();
};

// The About box's folder list while it exists.
extern ListBox* gSplashPathsList;
