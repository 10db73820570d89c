// The frame's menus over the native menus: the two menu bars, their drop-down and sub-menus, the items
// with their commands (group x 256 + item), and transient popup menus.
#pragma once

#include "Foundation/String.h"

#include <cstdint>
#include <vector>

class Menu;
struct SysBitmap;
struct SysMenu;

// The callback of a menu item, given the item's two arguments (normally its group and item).
using MenuCallback = int32_t (*)(int16_t group, int16_t item);

// Modifier bits of an item's key.
constexpr int16_t kMenuKeyCtrl = 1;
constexpr int16_t kMenuKeyAlt = 2;
constexpr int16_t kMenuKeyShift = 4;
// The key code of F4 in menu keys.
constexpr int16_t kMenuKeyF4 = 243;

// One command of a menu. Its state changes reach the native item at the item's position in its parent.
class MenuItem {
public:
    // `modifiers` holds the kMenuKey bits of `key` (0 for no key).
    MenuItem(const String& text, int32_t commandId, int32_t key, int32_t modifiers, MenuCallback callback,
             int16_t group, int16_t item);
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    virtual void SetEnabled(bool on);
    virtual void SetText(const String& text);
    virtual void SetChecked(bool on);

    bool IsEnabled() const { return enabled != 0; }
    bool IsChecked() const { return checked != 0; }
    const String& GetText() const { return text; }
    // Calls the callback with the item's two arguments; 0 without a callback.
    int32_t Run();

    int32_t commandId = 0;
    int16_t group = 0;
    int16_t item = 0;
    MenuCallback callback = nullptr;
    String text;
    Menu* parent = nullptr;
    int16_t modifiers = 0;
    int16_t key = 0;
    int16_t checked = 0;
    int16_t enabled = 1;
};

// An item shown as a bitmap from the tool-icon cache; its text is "bitmap".
class MenuBitmapItem : public MenuItem {
public:
    MenuBitmapItem(const char16_t* bitmapName, int32_t commandId, MenuCallback callback, int16_t group,
                   int16_t item);

    const SysBitmap* bitmap = nullptr; // the cache's, never freed here
};

// A separator: text "-", no command, always disabled.
class MenuSeparator : public MenuItem {
public:
    MenuSeparator();
    void SetEnabled(bool) override {}
};

// A menu bar's top level or a drop-down or sub-menu. Entry i (from 1) is native position i.
class Menu {
public:
    enum EntryKind : uint8_t { kItemEntry = 1, kBitmapEntry = 2, kSeparatorEntry = 3, kSubMenuEntry = 4 };
    struct Entry {
        EntryKind kind;
        MenuItem* item; // kinds 1-3
        Menu* subMenu;  // kind 4
    };

    // A drop-down menu with its caption and identifier (group x 256).
    Menu(const String& text, int32_t identifier);
    // The top level of a menu bar of the kind (1 or 2).
    explicit Menu(int16_t barKind);
    virtual ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // Renames this menu's entry in its parent; nothing without a parent.
    virtual void SetText(const String& text);

    // Appending takes ownership.
    void AppendItem(MenuItem* item);
    void AppendBitmapItem(MenuBitmapItem* item);
    void AppendSubMenu(Menu* menu);
    void AppendSeparator();

    // The native item count; 0 for a destroyed native menu.
    int32_t GetCount() const;
    // The first item (kinds 1-3) with the command identifier, searching the sub-menus where they stand.
    MenuItem* FindItem(int32_t commandId);
    // The menu of the group (identifier group x 256), depth first; null when none.
    Menu* FindSubMenu(int16_t group);
    // 1-based position of an item entry or of a sub-menu; -1 when absent.
    int IndexOfItem(const MenuItem* item) const;
    int PositionOfSubMenu(const Menu* menu) const;
    MenuItem* ItemAt(int position) const;
    Menu* SubMenuAt(int position) const;
    // Deletes the entry at the 1-based position with its native item; false when out of range.
    bool DeleteEntry(int position);
    bool EnableAt(int position, bool on);
    bool CheckAt(int position, bool on);

    SysMenu* native = nullptr;
    int32_t identifier = 0;
    std::vector<Entry> entries;
    String text;
    Menu* parent = nullptr;
};

// One of the frame's two menu bars: kind 1 the main bar, 2 the bar shown without drawing windows.
class MenuBar {
public:
    explicit MenuBar(int16_t kind);
    virtual ~MenuBar();
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    // With true, makes this bar the frame's menu and installs every key registered so far.
    void SetActive(bool on);
    bool IsActive() const { return active != 0; }
    void Redraw();
    // Runs the item of the identifier; its result, or 0 when no item has it.
    int32_t RunItem(int32_t commandId);
    // By (group, item); where no item has that identifier, position `item` of the group's menu.
    void CheckItem(int group, int item, bool on);
    // As CheckItem; item 0 enables or disables the group's menu entry in its parent.
    void EnableItem(int group, int item, bool on);
    // The item's text, or where there is no item the caption of the group's menu.
    void SetItemText(int group, int item, const String& text);
    String GetItemText(int group, int item);
    // Clears every check mark of the group's menu; the number of positions visited.
    int UncheckAll(int group);
    // Deletes the entries of the group's menu from the last down to the 1-based position.
    bool TruncateMenu(int16_t group, int from);
    Menu* FindSubMenu(int16_t group);

    int16_t kind = 0;
    int16_t active = 0;
    Menu* menus = nullptr; // the top-level menu; owned
};

// A transient context menu of one command group (item identifiers group x 256 + n).
class PopupMenu {
public:
    explicit PopupMenu(int16_t group);
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    void AddItem(int16_t n, const String& text);
    void AddSubMenu(Menu* menu);
    void AddSeparator();
    void EnableItem(int position, bool on);
    void CheckItem(int position, bool on);
    String GetItemText(int position) const;
    int32_t GetCount() const;
    // Shows the menu at the screen point for the native window (the frame when -1) and waits: the chosen
    // item n, its group in `group`; `defaultCommand` stands for no choice.
    int32_t Show(int32_t window, int32_t x, int32_t y, int32_t defaultCommand, int16_t* group = nullptr);

    Menu* menu = nullptr;
    int16_t group = 0;
};

// Marks the button of the current display mode on the view tool palettes.
void UpdateDisplayModeButtons();

extern MenuBar* gMainMenuBar;
extern MenuBar* gSecondMenuBar;

// The callback of every ordinary item: runs the command of the group and item at once.
int32_t MenuCommandCallback(int16_t group, int16_t item);
