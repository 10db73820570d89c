// Menu bars, menus and their items over the native menus: every state change goes through these objects
// and reaches the native item by its position.
#include "Shell/MenuBar.h"

#include "Platform/SysMenus.h"
#include "Shell/MenuCommand.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/ToolIcons.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <string>

// Keeps a tree of Menu and MenuItem objects in step with the native menus. Each Menu lists its
// entries in native order, so an entry's 1-based place is also its native position, and appending
// or deleting must change both sides together. MenuBar finds items by the identifier group x 256 +
// item and falls back to the group's menu; the change then goes through the parent to the native
// entry. Commands run through an item's callback, whereas PopupMenu hands the choice back to its
// caller. A parent owns its items and sub-menus, and the topmost menu destroys the native tree.
MenuBar* gMainMenuBar = nullptr;
MenuBar* gSecondMenuBar = nullptr;

namespace {

// Translates bit by bit: 5, which is Ctrl (1) plus Shift (4), becomes kShortcutCtrl together with
// kShortcutShift.
int32_t PlatformModifiers(int16_t modifiers) {
    return ((modifiers & kMenuKeyCtrl) ? kShortcutCtrl : 0) | ((modifiers & kMenuKeyAlt) ? kShortcutAlt : 0) |
           ((modifiers & kMenuKeyShift) ? kShortcutShift : 0);
}

// The bitmap of a bitmap item, from the shared icon cache (loaded once for the run; null when missing).
const SysBitmap* MenuIcon(const char16_t* name) {
    if (!name)
        return nullptr;
    std::string narrow;
    for (const char16_t* c = name; *c; ++c)
        narrow += static_cast<char>(*c);
    String path;
    ToolIconPath(narrow.c_str(), 0, path);
    return gToolIcons.Lookup(path);
}

} // namespace

MenuItem::MenuItem(const String& text, int32_t commandId, int32_t key, int32_t modifiers,
                   MenuCallback callback, int16_t group, int16_t item)
    : commandId(commandId), group(group), item(item), callback(callback), text(text),
      modifiers(static_cast<int16_t>(modifiers)), key(static_cast<int16_t>(key)) {}

MenuItem::~MenuItem() = default;

// The native entry changes only while the item hangs in a menu; the field is stored in either
// case, so IsEnabled answers for a detached item too. SetText and SetChecked work the same way.
void MenuItem::SetEnabled(bool on) {
    if (parent) {
        int position = parent->IndexOfItem(this);
        if (position > 0)
            parent->EnableAt(position, on);
    }
    enabled = on ? 1 : 0;
}

void MenuItem::SetText(const String& newText) {
    if (parent) {
        int position = parent->IndexOfItem(this);
        if (position > 0)
            SYS_SetMenuItemText(parent->native, position, newText.Text());
    }
    text = newText;
}

void MenuItem::SetChecked(bool on) {
    if (parent) {
        int position = parent->IndexOfItem(this);
        if (position > 0)
            parent->CheckAt(position, on);
    }
    checked = on ? 1 : 0;
}

int32_t MenuItem::Run() {
    return callback ? callback(group, item) : 0;
}

MenuBitmapItem::MenuBitmapItem(const char16_t* bitmapName, int32_t commandId, MenuCallback callback,
                               int16_t group, int16_t item)
    : MenuItem(String(u"bitmap"), commandId, 0, 0, callback, group, item), bitmap(MenuIcon(bitmapName)) {}

MenuSeparator::MenuSeparator() : MenuItem(String(u"-"), 0, 0, 0, nullptr, 0, 0) {
    // Written to the field directly because this class overrides SetEnabled to do nothing.
    enabled = 0;
}

Menu::Menu(const String& text, int32_t identifier)
    : native(SYS_CreatePopupMenu()), identifier(identifier), text(text) {}

Menu::Menu(int16_t barKind) : native(SYS_CreateMenu()), identifier(barKind) {}

// Sub-menus still have their parent set while they are deleted here, so their destructors leave
// the native menus alone and the topmost one destroys them once.
Menu::~Menu() {
    for (Entry& entry : entries) {
        delete entry.item;
        delete entry.subMenu;
    }
    // A sub-menu's native menu goes with its parent's (or with its native entry when deleted alone).
    if (!parent)
        SYS_DestroyMenu(native);
}

void Menu::SetText(const String& newText) {
    // Without a parent even the stored caption stays as it was, unlike MenuItem::SetText, which
    // stores it regardless.
    if (!parent)
        return;
    int position = parent->PositionOfSubMenu(this);
    if (position > 0)
        SYS_SetMenuItemText(parent->native, position, newText.Text());
    text = newText;
}

// Only identifier, text and key go to the native item. Enabled and checked states reach it when
// set after appending, since the setters need the parent assigned here.
void Menu::AppendItem(MenuItem* item) {
    if (!item)
        return;
    item->parent = this;
    entries.push_back({kItemEntry, item, nullptr});
    // The platform shows the key text behind the caption and registers the key as an accelerator.
    SYS_AppendMenuItem(native, item->commandId, item->text.Text(), item->key,
                       PlatformModifiers(item->modifiers));
}

void Menu::AppendBitmapItem(MenuBitmapItem* item) {
    if (!item)
        return;
    item->parent = this;
    entries.push_back({kBitmapEntry, item, nullptr});
    SYS_AppendBitmapItem(native, item->commandId, item->bitmap);
}

void Menu::AppendSubMenu(Menu* menu) {
    if (!menu)
        return;
    // Setting the parent also hands over the native menu: from now on this sub-menu's destructor
    // no longer destroys it.
    menu->parent = this;
    entries.push_back({kSubMenuEntry, nullptr, menu});
    SYS_AppendSubmenu(native, menu->native, menu->identifier, menu->text.Text());
}

// The separator takes a place in the entries like any other item, which keeps later positions
// equal to the native ones.
void Menu::AppendSeparator() {
    auto* separator = new MenuSeparator;
    separator->parent = this;
    entries.push_back({kSeparatorEntry, separator, nullptr});
    SYS_AppendSeparator(native);
}

int32_t Menu::GetCount() const {
    return SYS_GetMenuItemCount(native);
}

// Depth first in menu order, so with duplicate identifiers the first one met wins. Separators
// carry identifier 0 and would answer a search for 0.
MenuItem* Menu::FindItem(int32_t commandId) {
    for (Entry& entry : entries) {
        if (entry.item && entry.item->commandId == commandId)
            return entry.item;
        if (MenuItem* found = entry.subMenu ? entry.subMenu->FindItem(commandId) : nullptr)
            return found;
    }
    return nullptr;
}

Menu* Menu::FindSubMenu(int16_t group) {
    for (Entry& entry : entries) {
        if (!entry.subMenu)
            continue;
        // Identifiers are group x 256, so group 129 is looked up as 33024. A direct child is
        // tested before its own sub-menus are searched.
        if (entry.subMenu->identifier == group * 256)
            return entry.subMenu;
        if (Menu* found = entry.subMenu->FindSubMenu(group))
            return found;
    }
    return nullptr;
}

// Callers test for a position above 0, so the -1 for an absent item keeps them from touching a
// native entry.
int Menu::IndexOfItem(const MenuItem* item) const {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].item && entries[i].item == item)
            return static_cast<int>(i) + 1;
    }
    return -1;
}

int Menu::PositionOfSubMenu(const Menu* menu) const {
    int32_t position = 0;
    if (!menu || !SYS_FindSubmenuPosition(native, menu->native, &position))
        return -1;
    return position;
}

MenuItem* Menu::ItemAt(int position) const {
    if (position < 1 || position > static_cast<int>(entries.size()))
        return nullptr;
    return entries[position - 1].item;
}

// Null means either a position out of range or an entry that is an item, just as ItemAt gives null
// for a sub-menu.
Menu* Menu::SubMenuAt(int position) const {
    if (position < 1 || position > static_cast<int>(entries.size()))
        return nullptr;
    return entries[position - 1].subMenu;
}

bool Menu::DeleteEntry(int position) {
    if (position < 1 || position > static_cast<int>(entries.size()))
        return false;
    // Copied before the erase, because erasing moves the later entries down and would leave a
    // reference pointing at the wrong one.
    Entry entry = entries[position - 1];
    entries.erase(entries.begin() + (position - 1));
    delete entry.item;
    delete entry.subMenu;
    // Removing a sub-menu's native entry also destroys its native menu.
    SYS_DeleteMenuItem(native, position);
    return true;
}

// Bounded by the native count, not by the entries, and leaves MenuItem::enabled untouched;
// MenuItem::SetEnabled keeps both in step.
bool Menu::EnableAt(int position, bool on) {
    if (position < 1 || position > GetCount())
        return false;
    return SYS_EnableMenuItem(native, position, on);
}

bool Menu::CheckAt(int position, bool on) {
    if (position < 1 || position > GetCount())
        return false;
    return SYS_CheckMenuItem(native, position, on);
}

MenuBar::MenuBar(int16_t kind) : kind(kind), menus(new Menu(kind)) {}

MenuBar::~MenuBar() {
    delete menus;
}

void MenuBar::SetActive(bool on) {
    // Turning a bar off only clears its flag; the frame keeps its menu until another bar is set
    // active.
    active = on ? 1 : 0;
    if (on)
        SYS_SetFrameMenu(menus->native);
}

void MenuBar::Redraw() {
    SYS_DrawMenuBar();
}

int32_t MenuBar::RunItem(int32_t commandId) {
    MenuItem* item = menus->FindItem(commandId);
    // A result of 0 can mean no such item, an item without a callback, or a callback that returned
    // 0.
    return item ? item->Run() : 0;
}

void MenuBar::CheckItem(int group, int item, bool on) {
    if (MenuItem* found = menus->FindItem(group * 256 + item))
        found->SetChecked(on);
    else if (Menu* menu = FindSubMenu(static_cast<int16_t>(group)))
        menu->CheckAt(item, on);
}

// For group 129, item 5 is looked up as 33029. If no item has that identifier, 5 is taken as a
// position in the group's menu, while item 0 addresses the group's own entry in its parent.
void MenuBar::EnableItem(int group, int item, bool on) {
    if (MenuItem* found = menus->FindItem(group * 256 + item)) {
        found->SetEnabled(on);
        return;
    }
    Menu* menu = FindSubMenu(static_cast<int16_t>(group));
    if (!menu)
        return;
    if (item != 0) {
        menu->EnableAt(item, on);
    } else if (menu->parent) {
        int position = menu->parent->PositionOfSubMenu(menu);
        if (position > 0)
            menu->parent->EnableAt(position, on);
    }
}

// In the fallback the item number is ignored and the menu's caption is replaced.
void MenuBar::SetItemText(int group, int item, const String& text) {
    if (MenuItem* found = menus->FindItem(group * 256 + item))
        found->SetText(text);
    else if (Menu* menu = FindSubMenu(static_cast<int16_t>(group)))
        menu->SetText(text);
}

String MenuBar::GetItemText(int group, int item) {
    MenuItem* found = menus->FindItem(group * 256 + item);
    return found ? found->GetText() : String();
}

int MenuBar::UncheckAll(int group) {
    Menu* menu = FindSubMenu(static_cast<int16_t>(group));
    if (!menu)
        return 0;
    int count = menu->GetCount();
    for (int position = 1; position <= count; ++position) {
        // Sub-menu entries have no MenuItem, so their mark is cleared natively; items go through
        // SetChecked so that their stored state follows.
        if (MenuItem* item = menu->ItemAt(position))
            item->SetChecked(false);
        else
            menu->CheckAt(position, false);
    }
    return count;
}

bool MenuBar::TruncateMenu(int16_t group, int from) {
    Menu* menu = FindSubMenu(group);
    if (!menu || from < 1)
        return false;
    // Going backwards keeps the positions still to be deleted valid: with 7 entries and from 5, it
    // deletes 7, 6 and 5. A start beyond the last entry deletes nothing and still returns true.
    for (int position = static_cast<int>(menu->entries.size()); position >= from; --position)
        menu->DeleteEntry(position);
    return true;
}

Menu* MenuBar::FindSubMenu(int16_t group) {
    return menus->FindSubMenu(group);
}

PopupMenu::PopupMenu(int16_t group) : menu(new Menu(String(u"popup"), group * 256)), group(group) {}

PopupMenu::~PopupMenu() {
    delete menu;
}

void PopupMenu::AddItem(int16_t n, const String& text) {
    // No callback is given, since Show returns the chosen number and the caller acts on it.
    menu->AppendItem(new MenuItem(text, group * 256 + n, 0, 0, nullptr, group, n));
}

void PopupMenu::AddSubMenu(Menu* subMenu) {
    menu->AppendSubMenu(subMenu);
}

void PopupMenu::AddSeparator() {
    menu->AppendSeparator();
}

void PopupMenu::EnableItem(int position, bool on) {
    menu->EnableAt(position, on);
}

void PopupMenu::CheckItem(int position, bool on) {
    menu->CheckAt(position, on);
}

String PopupMenu::GetItemText(int position) const {
    const MenuItem* item = menu->ItemAt(position);
    // Sub-menu entries have no item here, so their caption is read from the native menu.
    return item ? item->GetText() : SYS_GetMenuItemText(menu->native, position);
}

int32_t PopupMenu::GetCount() const {
    return menu->GetCount();
}

int32_t PopupMenu::Show(int32_t window, int32_t x, int32_t y, int32_t defaultCommand, int16_t* outGroup) {
    HideHoverTip();
    return SYS_TrackPopupMenu(window, menu->native, x, y, defaultCommand, outGroup);
}

int32_t MenuCommandCallback(int16_t group, int16_t item) {
    return MenuCommand(group, item);
}

void UpdateDisplayModeButtons() {
    // Cells 33 to 37 are written below, hence the minimum of 38. Mode 4, for example, marks cell
    // 36 and clears 33 to 35, while cell 37 follows the current view's perspective independently
    // of the mode.
    PopupPalette* bar = nullptr;
    if (!FindPopupPalette(100, &bar) || !bar || !gRenderOptions || bar->cellRects.size() < 38)
        return;
    const int mode = gRenderOptions->StaticMode;
    const bool checked[] = {mode == 1 || mode == 12, mode == 7, mode == 8, mode >= 2 && mode < 7,
                            gCurrentView && gCurrentView->IsPerspective()};
    for (int i = 0; i < 5; ++i)
        bar->cellRects[static_cast<size_t>(33 + i)].state = checked[i] ? 1 : 0;
    bar->RedrawCellGroup(33);
    bar->RedrawCellGroup(37);
}
