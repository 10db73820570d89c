// Native menus: menu bars, drop-down and popup menus with the program's command identifiers (group x
// 256 + item), the shortcut texts behind item labels, and the frame's table of keyboard shortcuts.
#pragma once

#include "Foundation/String.h"

#include <cstdint>

struct SysBitmap;
struct SysMenu; // a native menu, opaque outside the platform layer

// Item state bits of SYS_SetMenuItemState.
constexpr uint32_t MF_GRAYED = 0x01;
constexpr uint32_t MF_DISABLED = 0x02;
constexpr uint32_t MF_CHECKED = 0x08;

// Modifier bits of a shortcut.
constexpr int kShortcutCtrl = 1;
constexpr int kShortcutAlt = 2;
constexpr int kShortcutShift = 4;
// The program's key code of F4 in shortcuts.
constexpr int kShortcutKeyF4 = 243;

// A shortcut record: flags (0x01 virtual key, 0x04 Shift, 0x08 Ctrl, 0x10 Alt), key and command.
struct AcceleratorRecord {
    uint8_t flags = 0;
    uint16_t key = 0;
    uint16_t command = 0;
};

// Every shortcut registered so far, in order; null before the first. It only grows, until
// SYS_FreeAccelerators at shut-down.
struct AcceleratorList;
extern AcceleratorList* gAcceleratorList;
int32_t SYS_GetAcceleratorCount();
AcceleratorRecord SYS_GetAccelerator(int32_t index);
void SYS_FreeAccelerators();

// A new empty menu bar or drop-down (popup) menu. The caller destroys it with SYS_DestroyMenu, which
// also destroys the submenus appended to it.
SysMenu* SYS_CreateMenu();
SysMenu* SYS_CreatePopupMenu();
void SYS_DestroyMenu(SysMenu* menu);

// Makes the menu the frame's menu bar and rebuilds the frame's shortcut table from every record of the
// list; false without frame or for a handle that is no menu.
bool SYS_SetFrameMenu(SysMenu* menu);
// Shows the frame's menu bar again after its menu changed; false without frame.
bool SYS_DrawMenuBar();

// Items are appended behind the last item; positions are 1-based. A chosen item posts its identifier to
// the frame as a menu command.
bool SYS_AppendSubmenu(SysMenu* menu, SysMenu* submenu, int32_t identifier, const char16_t* text);
// The text (cut to 515 characters) followed by the shortcut text of key and modifiers; the shortcut is
// registered. False without text or menu.
bool SYS_AppendMenuItem(SysMenu* menu, int32_t identifier, const char16_t* text, int32_t key,
                        int32_t modifiers);
// Appends the shortcut's text ("\tCtrl+Shift+Z", "\tAlt+F4", "\tN") to `text` and registers the
// shortcut, except for the keys "+" and "-", whose Ctrl forms the event pump handles. Key 0 does nothing.
void SYS_AddAccelerator(int32_t identifier, String& text, int32_t key, int32_t modifiers);
bool SYS_AppendBitmapItem(SysMenu* menu, int32_t identifier, const SysBitmap* bitmap);
bool SYS_AppendSeparator(SysMenu* menu);
bool SYS_DeleteMenuItem(SysMenu* menu, int32_t position);
// The 1-based position of the item that holds the submenu; false when none does.
bool SYS_FindSubmenuPosition(SysMenu* menu, SysMenu* submenu, int32_t* position);
bool SYS_SetMenuItemState(SysMenu* menu, int32_t position, bool set, uint32_t bits);
// The item's MF_ state bits; 0 for a bad position.
uint32_t SYS_GetMenuItemState(SysMenu* menu, int32_t position);
bool SYS_CheckMenuItem(SysMenu* menu, int32_t position, bool checked);
bool SYS_EnableMenuItem(SysMenu* menu, int32_t position, bool enabled);
bool SYS_SetMenuItemText(SysMenu* menu, int32_t position, const char16_t* text);
// The item's text; empty for a bad position.
String SYS_GetMenuItemText(SysMenu* menu, int32_t position);
int32_t SYS_GetMenuItemCount(SysMenu* menu);

// Shows the popup menu at the screen point for the window (the frame when -1) and waits for a choice:
// returns the chosen identifier's low byte (the item) and stores its high byte (the group) in `group`;
// the default command stands for no choice. A handle that is no menu gives the default command at
// once. The held mouse button is reset, since the menu took its release.
int32_t SYS_TrackPopupMenu(int32_t window, SysMenu* menu, int32_t x, int32_t y, int32_t defaultCommand,
                           int16_t* group);
