// The Help menu's links.
#include "Shell/HelpLinks.h"

#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Foundation/TextCompare.h"
#include "Platform/SysFiles.h"
#include "Platform/SysShell.h"
#include "Platform/SysSound.h"
#include "Shell/Splash.h"
#include "Shell/TipOfTheDay.h"

namespace {

constexpr int16_t kHelpFolder = 9;

// The maker's pages, used when help.ini says nothing.
constexpr char16_t kCurrentVersionPage[] = u"https://www.morvelta.example/current-version";
constexpr char16_t kHomePage[] = u"https://www.morvelta.example/";
constexpr char16_t kSupportPage[] = u"https://www.morvelta.example/support";

// A file of the help folder; empty when the name would leave it.
String HelpFolderFile(const String& name) {
    String path;
    if (!IsNameInsideFolder(name.Text()) || !GetFolderFilePath(kHelpFolder, name.Text(), &path))
        return String();
    return path;
}

// A document of the help folder through the shell; a file that is not there opens nothing.
bool OpenHelpFolderDocument(const char16_t* name) {
    const String path = HelpFolderFile(String(name));
    return !path.IsEmpty() && SYS_FileExists(path.Text()) && SYS_OpenDocument(path.Text());
}

bool Is(const String& type, const char16_t* name) {
    return EqualsNoCase(type.Text(), name, -1) != 0;
}

// Item 1, 2, 4, 5, 10 and 11: the link of help.ini, else the built-in target, else a beep.
void OpenLinkOrFallback(const char16_t* key, const char16_t* document, const char16_t* address) {
    if (OpenHelpLink(key))
        return;
    if (document ? OpenHelpFolderDocument(document) : SYS_OpenDocument(address))
        return;
    SYS_Beep();
}

} // namespace

bool IsNameInsideFolder(const char16_t* name) {
    if (!name || !*name || name[0] == u'/' || name[0] == u'\\')
        return false;
    // A drive ("C:") or any other colon form is no name of the folder's.
    for (const char16_t* c = name; *c; ++c)
        if (*c == u':')
            return false;
    // No part may climb out: "..", "a/../b", "a\..".
    const char16_t* part = name;
    for (const char16_t* c = name;; ++c) {
        if (*c == u'/' || *c == u'\\' || *c == 0) {
            if (c - part == 2 && part[0] == u'.' && part[1] == u'.')
                return false;
            if (*c == 0)
                return true;
            part = c + 1;
        }
    }
}

bool OpenHelpLink(const char16_t* key) {
    String ini;
    if (!key || !GetFolderFilePath(kHelpFolder, u"help.ini", &ini) || !SYS_FileExists(ini.Text()))
        return false;
    String type;
    IniGetString(key, u"Type", u"", &type, ini.Text());
    type.Trim();
    String value;
    if (Is(type, u"chm")) {
        if (IniGetString(key, u"chm", u"", &value, ini.Text()) <= 0)
            return false;
        const String file = HelpFolderFile(value);
        const bool contents = IniGetBool(key, u"opentoc", 1, ini.Text());
        return !file.IsEmpty() && SYS_ShowHelp(file.Text(), contents);
    }
    if (Is(type, u"www")) {
        if (IniGetString(key, u"www", u"", &value, ini.Text()) <= 0)
            return false;
        return SYS_OpenDocument(value.Text());
    }
    if (Is(type, u"file")) {
        if (IniGetString(key, u"file", u"", &value, ini.Text()) <= 0)
            return false;
        const String file = HelpFolderFile(value);
        return !file.IsEmpty() && SYS_FileExists(file.Text()) && SYS_ShellOpen(file.Text());
    }
    if (Is(type, u"exe")) {
        if (IniGetString(key, u"exe", u"", &value, ini.Text()) <= 0)
            return false;
        const String program = HelpFolderFile(value);
        String arguments;
        IniGetString(key, u"cmdline", u"", &arguments, ini.Text());
        // Started directly with its argument list: help.ini's command line never reaches a shell.
        return !program.IsEmpty() && SYS_FileExists(program.Text()) &&
               SYS_ShellOpenWithArgs(program.Text(), arguments.Text());
    }
    return false;
}

void HelpLinkCommand(int16_t item) {
    switch (item) {
    case 1:
        OpenLinkOrFallback(u"UserGuide", u"User Guide.pdf", nullptr);
        break;
    case 2:
        OpenLinkOrFallback(u"CurVersion", nullptr, kCurrentVersionPage);
        break;
    case 4:
        OpenLinkOrFallback(u"HomePage", nullptr, kHomePage);
        break;
    case 5:
        OpenLinkOrFallback(u"TechSupport", nullptr, kSupportPage);
        break;
    case 7:
        ShowTipOfTheDay(1);
        break;
    case 10:
        OpenLinkOrFallback(u"UserGuide2", u"mvu-UM2.pdf", nullptr);
        break;
    case 11:
        OpenLinkOrFallback(u"UserGuide3", u"mvu-UM3.pdf", nullptr);
        break;
    default:
        ShowSplash(1);
        break;
    }
}
