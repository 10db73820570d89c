// The frame's menu bars: enabling and checking items, and the menus with their items.
#pragma once

#include "Foundation/String.h"

#include <cstdint>
#include <vector>

class Menu;

// The callback of a menu item: the shell's menu dispatch by command group and item.
using MenuCallback = int32_t (*)(int16_t group, int16_t item);

// Bits of MenuItem::flags.
constexpr int32_t kMenuItemGrayed = 0x01;
constexpr int32_t kMenuItemChecked = 0x08;

class MenuItem {
public:
    MenuItem(const String& text, int32_t commandId, int32_t key, int32_t flags, MenuCallback callback,
             int16_t group, int16_t item);
    ~MenuItem();

    String text;
    int32_t commandId = 0;
    int32_t key = 0;
    int32_t flags = 0;
    MenuCallback callback = nullptr;
    int16_t group = 0;
    int16_t item = 0;
    bool separator = false;
    Menu* subMenu = nullptr; // owned
};

class Menu {
public:
    explicit Menu(int16_t group) : group(group) {}
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // The sub-menu of a command group, searching the sub-menus; null when none.
    Menu* FindSubMenu(int16_t group);
    // The item with the command id, searching the sub-menus; null when none.
    MenuItem* FindItem(int32_t commandId);
    // The item's 1-based position in this menu; -1 when absent.
    int IndexOfItem(const MenuItem* item) const;
    // Appends an item (the menu owns it) or a separator.
    void AppendItem(MenuItem* item);
    void AppendSeparator();

    int16_t group;
    std::vector<MenuItem*> items;
};

class MenuBar {
public:
    ~MenuBar();
    // Set or clear the item's (group x 256 + item) disabled and checked bits; nothing for an absent item.
    void EnableItem(int group, int item, bool on);
    void CheckItem(int group, int item, bool on);
    // Deletes the items of the group's menu from the 1-based position to the end.
    bool TruncateMenu(int16_t group, int position);

    Menu* menus = nullptr; // the bar's top menu, whose items hold the drop-down menus; owned

    // Replaces the item's text.
    void SetItemText(int group, int item, const String& text);
    // True for the bar currently attached to the frame.
    bool IsShown() const;
    // Runs the handler of the command's item; true when a handler ran.
    bool RunCommand(int command);
};

// Marks the button of the current display mode on the view tool palettes.
void UpdateDisplayModeButtons();

extern MenuBar* gMainMenuBar;
extern MenuBar* gSecondMenuBar;

// Forwards a chosen item to the shell's menu dispatch.
int32_t MenuCommandCallback(int16_t group, int16_t item);
