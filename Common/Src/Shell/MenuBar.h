// The frame's menu bars: enabling and checking items.
#pragma once

class MenuBar {
public:
    void EnableItem(int group, int item, bool on);
    void CheckItem(int group, int item, bool on);
};

extern MenuBar* gMainMenuBar;
extern MenuBar* gSecondMenuBar;
