// The add-on tool pack: its menu and its commands. The pack's programs are installed beside the system
// and described by the pack's own ini file; choosing a tool hands it the selection as a DXF file.
#pragma once

#include <cstdint>

class Menu;
class String;

// The pack this program knows, and its two tools.
constexpr const char16_t* kAddOnPack = u"Fieldkit";
constexpr const char16_t* kAddOnFirstTool = u"Margina";
constexpr const char16_t* kAddOnSecondTool = u"Curvio";
// The sub-menu's command group.
constexpr int16_t kAddOnMenuGroup = 209;

// Appends a separator and the pack's sub-menu to the menu when the pack is installed.
void AddOnToolMenu(Menu* menu);

// The pack's ini file: the executables folder, the pack's sub-folder and the pack's name with ".ini".
// False for an empty name or when the folder is not available.
bool AddOnIniPath(const char16_t* pack, String* path);
// The [plugin] Installed value of the pack's ini; false for an empty name or without the ini.
bool IsAddOnInstalled(const char16_t* pack);
// The tool's program: its section's Exe (else the tool's name) in its section's BasePath, else the
// pack's [plugin] BasePath, else the pack's folder. False when a name is empty or the ini path cannot
// be made.
bool AddOnToolExePath(const char16_t* pack, const char16_t* tool, String* path);
// Whether the program may be started: an existing, executable regular file that lies, after links and
// ".." are resolved, inside the folder it was looked for in.
bool IsLaunchableAddOnProgram(const char16_t* pack, const char16_t* tool, const String& path);

// Writes the selected entities to the tool's DXF file in the Backup folder and starts the tool's program
// with that file's path as its one argument. A failed write shows "DXF_Write() Failed" and starts
// nothing; a program that cannot be started shows "Could not launch program".
void LaunchAddOnTool(const char16_t* pack, const char16_t* tool);
// The sub-menu's command: item 1 the first tool, item 2 the second; always handled.
int32_t OnAddOnToolCommand(int16_t group, int16_t item);

// True when the current selection holds an entity.
bool SelectionNotEmpty();
