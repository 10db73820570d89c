// The add-on tool pack: its menu and its commands.
#include "Tools/AddOnTools.h"

#include "Files/CadTranslators.h"
#include "Files/DrawingFileName.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Model/SelectionSet.h"
#include "Platform/SysShell.h"
#include "Shell/MenuBar.h"
#include "Shell/MessageBox.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int16_t kAddOnExeFolder = 10;
constexpr int16_t kAddOnBackupFolder = 11;
// DXF_Write: the selected entities that can be picked, as DXF.
constexpr int16_t kAddOnSelectedMode = 3;
constexpr int16_t kAddOnDxfKind = 1;
constexpr const char16_t* kAddOnPluginSection = u"plugin";

// The pack's own folder inside the executables folder.
bool AddOnPackFolder(const char16_t* pack, String* folder) {
    if (!pack || !*pack || !GetInstallFolder(kAddOnExeFolder, *folder))
        return false;
    *folder += pack;
    *folder += kPathSeparator;
    return true;
}

// The folder the tool's program is looked for in (ending with the separator), and its file name.
bool AddOnProgramFolderAndFile(const char16_t* pack, const char16_t* tool, String* folder, String* file) {
    String ini;
    if (!tool || !*tool || !AddOnIniPath(pack, &ini))
        return false;
    IniGetString(tool, u"Exe", u"", file, ini.Text());
    if (file->IsEmpty())
        *file = tool; // programs carry no ".exe" here
    IniGetString(tool, u"BasePath", u"", folder, ini.Text());
    if (folder->IsEmpty())
        IniGetString(kAddOnPluginSection, u"BasePath", u"", folder, ini.Text());
    if (folder->IsEmpty())
        return AddOnPackFolder(pack, folder);
    if (folder->LastChar() != kPathSeparator)
        *folder += kPathSeparator;
    return true;
}

std::string AddOnUtf8(const String& text) {
    std::u16string wide(text.Text(), static_cast<size_t>(text.Length()));
    return fs::path(wide).string();
}

void AddOnWarn(const char16_t* text) {
    ShowMessageBox(1, String(text), String(kAddOnPack));
}

} // namespace

bool AddOnIniPath(const char16_t* pack, String* path) {
    String folder;
    if (!AddOnPackFolder(pack, &folder))
        return false;
    *path = folder;
    *path += pack;
    *path += u".ini";
    return true;
}

bool IsAddOnInstalled(const char16_t* pack) {
    String ini;
    if (!AddOnIniPath(pack, &ini))
        return false;
    return IniGetBool(kAddOnPluginSection, u"Installed", 0, ini.Text());
}

bool AddOnToolExePath(const char16_t* pack, const char16_t* tool, String* path) {
    String folder, file;
    if (!AddOnProgramFolderAndFile(pack, tool, &folder, &file))
        return false;
    *path = folder;
    *path += file;
    return true;
}

bool IsLaunchableAddOnProgram(const char16_t* pack, const char16_t* tool, const String& path) {
    String folder, file;
    if (!AddOnProgramFolderAndFile(pack, tool, &folder, &file))
        return false;
    std::error_code error;
    const fs::path program = fs::canonical(AddOnUtf8(path), error);
    if (error)
        return false;
    const fs::path root = fs::canonical(AddOnUtf8(folder), error);
    if (error)
        return false;
    // An Exe such as "../../bin/sh", or a link out of the folder, would start a program the pack never
    // installed.
    const auto [rootEnd, programAt] = std::mismatch(root.begin(), root.end(), program.begin(), program.end());
    if (rootEnd != root.end() || programAt == program.end())
        return false;
    const fs::file_status status = fs::status(program, error);
    if (error || !fs::is_regular_file(status))
        return false;
    const fs::perms executable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    return (status.permissions() & executable) != fs::perms::none;
}

void LaunchAddOnTool(const char16_t* pack, const char16_t* tool) {
    String program;
    if (!AddOnToolExePath(pack, tool, &program))
        return;
    String name(tool);
    name += u".dxf";
    String exchange;
    if (!GetFolderFilePath(kAddOnBackupFolder, name.Text(), &exchange))
        return;
    CreateFolderOfKind(kAddOnBackupFolder, nullptr);
    if (!DXF_Write(DrawingFileName::FromPath(exchange.Text()), 0, kAddOnSelectedMode, kAddOnDxfKind,
                   nullptr)) {
        AddOnWarn(u"DXF_Write() Failed");
        return;
    }
    // The file's path is one argument however many blanks it holds, and no shell ever reads it.
    if (!IsLaunchableAddOnProgram(pack, tool, program) || !SYS_StartProgram(program.Text(), {exchange}))
        AddOnWarn(u"Could not launch program");
}

int32_t OnAddOnToolCommand(int16_t, int16_t item) {
    if (item == 1)
        LaunchAddOnTool(kAddOnPack, kAddOnFirstTool);
    else if (item == 2)
        LaunchAddOnTool(kAddOnPack, kAddOnSecondTool);
    return 1;
}

void AddOnToolMenu(Menu* menu) {
    if (!menu || !IsAddOnInstalled(kAddOnPack))
        return;
    menu->AppendSeparator();
    Menu* pack = new Menu(String(kAddOnPack), kAddOnMenuGroup * 256);
    pack->AppendItem(new MenuItem(String(u"Margina..."), kAddOnMenuGroup * 256 + 1, 0, 0, OnAddOnToolCommand,
                                  kAddOnMenuGroup, 1));
    pack->AppendItem(new MenuItem(String(u"Curvion..."), kAddOnMenuGroup * 256 + 2, 0, 0, OnAddOnToolCommand,
                                  kAddOnMenuGroup, 2));
    menu->AppendSubMenu(pack);
}

bool SelectionNotEmpty() {
    return gSelection && gSelection->recordCount > 0;
}
