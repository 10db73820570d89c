// Menu bars, menus and their items.
#include "Shell/MenuBar.h"

MenuBar* gMainMenuBar = nullptr;
MenuBar* gSecondMenuBar = nullptr;

MenuItem::MenuItem(const String& text, int32_t commandId, int32_t key, int32_t flags, MenuCallback callback,
                   int16_t group, int16_t item)
    : text(text), commandId(commandId), key(key), flags(flags), callback(callback), group(group), item(item) {
}

MenuItem::~MenuItem() {
    delete subMenu;
}

Menu::~Menu() {
    for (MenuItem* item : items)
        delete item;
}

Menu* Menu::FindSubMenu(int16_t wanted) {
    if (group == wanted)
        return this;
    for (MenuItem* item : items) {
        if (Menu* found = item->subMenu ? item->subMenu->FindSubMenu(wanted) : nullptr)
            return found;
    }
    return nullptr;
}

MenuItem* Menu::FindItem(int32_t commandId) {
    for (MenuItem* item : items) {
        if (!item->separator && item->commandId == commandId)
            return item;
        if (MenuItem* found = item->subMenu ? item->subMenu->FindItem(commandId) : nullptr)
            return found;
    }
    return nullptr;
}

int Menu::IndexOfItem(const MenuItem* wanted) const {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] == wanted)
            return static_cast<int>(i) + 1;
    }
    return -1;
}

// Minimal until menu classes are built: the items are kept in memory; the native menu will follow.
void Menu::AppendItem(MenuItem* item) {
    if (item)
        items.push_back(item);
}

// Minimal until menu classes are built (see AppendItem).
void Menu::AppendSeparator() {
    MenuItem* item = new MenuItem(String(), 0, 0, 0, nullptr, group, 0);
    item->separator = true;
    items.push_back(item);
}

MenuBar::~MenuBar() {
    delete menus;
}

// The state is kept on the item in memory; the native menu shows it once menus are built natively.
void MenuBar::EnableItem(int group, int item, bool on) {
    if (MenuItem* found = menus ? menus->FindItem(group * 256 + item) : nullptr)
        found->flags = on ? (found->flags & ~kMenuItemGrayed) : (found->flags | kMenuItemGrayed);
}

void MenuBar::CheckItem(int group, int item, bool on) {
    if (MenuItem* found = menus ? menus->FindItem(group * 256 + item) : nullptr)
        found->flags = on ? (found->flags | kMenuItemChecked) : (found->flags & ~kMenuItemChecked);
}

bool MenuBar::TruncateMenu(int16_t group, int position) {
    Menu* menu = menus ? menus->FindSubMenu(group) : nullptr;
    if (!menu || position < 1)
        return false;
    while (static_cast<int>(menu->items.size()) >= position) {
        delete menu->items.back();
        menu->items.pop_back();
    }
    return true;
}

// Minimal until the shell's menu dispatch is built: it will run the command of the group and item.
int32_t MenuCommandCallback(int16_t, int16_t) {
    return 0;
}

// Minimal until menu bars are built: it will find the item and replace its text.
void MenuBar::SetItemText(int, int, const String&) {}

// Minimal until the shell's tool palettes are built: it will mark the current display mode's button.
void UpdateDisplayModeButtons() {}

// Minimal until menu bars are built: it will answer whether the bar is the frame's menu.
bool MenuBar::IsShown() const {
    return false;
}

// Minimal until menu bars are built: it will find the command's item and run its handler.
bool MenuBar::RunCommand(int) {
    return false;
}
