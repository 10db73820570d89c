// The drafting test fixture.
#include "DraftingFixture.h"

#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Platform/SysFolders.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// Gives each drafting test its own globals: string table, application state, preferences, drawing
// and a scratch installation folder. Setting up saves the old pointers and installs the test's
// objects; tearing down puts the pointers back. Files written through the fixture land under the
// scratch root, which base folder 0 is redirected to.
String W(const char* utf8) {
    String s;
    s.FromUtf8(utf8);
    return s;
}

void MakeUserSettingsFolder() {
    String file;
    GetSystemFilePath(3, 0, &file);
    const String folder = GetPathFolder(file.Text());
    std::string path;
    // Each character is narrowed to one byte, so the folder's path has to be plain ASCII.
    for (int i = 0; i < folder.Length(); ++i)
        path += char(folder[i]);
    fs::create_directories(path);
}

void DraftingFixture::SetUp() {
    String folder;
    folder.FromUtf8(MORVELTA_RESOURCES "/Strings");
    savedTable_ = gStringTable;
    gStringTable = new StringTable(u"Strings_English", folder);
    ASSERT_TRUE(gStringTable->IsLoaded());
    savedState_ = gAppState;
    gAppState = nullptr; // the new state starts from the defaults
    state = new AppState;
    gAppState = state;
    savedPrefs_ = gPrefsManager;
    gPrefsManager = &prefs;
    prefs.unitsGroup->unit = kUnitInch;
    savedDrawing_ = gDrawing;
    gDrawing = &drawing;

    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = (fs::temp_directory_path() /
            ("drafting-" + std::string(info->test_suite_name()) + "-" + info->name()))
               .string();
    // Removes what an earlier run of the same test may have left, so that no old file is read.
    fs::remove_all(root);
    fs::create_directories(root + "/Environ");
    SYS_OverrideBaseFolder(0, W(root.c_str()).Text());
}

void DraftingFixture::TearDown() {
    SYS_OverrideBaseFolder(0, nullptr);
    fs::remove_all(root);
    // The entities go while the test's state, preferences and string table are still installed.
    drawing.Clear(true);
    gDrawing = savedDrawing_;
    gPrefsManager = savedPrefs_;
    gAppState = savedState_;
    delete state;
    delete gStringTable;
    gStringTable = savedTable_;
}

std::string DraftingFixture::InstallPath(const std::string& relative) const {
    return root + "/" + relative;
}

std::string DraftingFixture::WriteInstallFile(const std::string& relative, const std::string& text) {
    std::string path = InstallPath(relative);
    fs::create_directories(fs::path(path).parent_path());
    std::string crlf;
    // Callers pass bare line feeds: "a\nb" is written as "a\r\nb".
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    // Binary mode keeps the library from translating the line feeds again. The temporary stream
    // closes at the end of the statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << crlf;
    return path;
}
