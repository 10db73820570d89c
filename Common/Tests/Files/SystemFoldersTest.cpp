// Folder kinds and system files: where each kind resolves, the start-up creation of the user's folders.
#include "Files/SystemFolders.h"

#include "Dialogs/PreferencesManager.h"
#include "Foundation/String.h"
#include "Platform/SysFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Checks how folder kinds and file numbers turn into paths, and what the start-up check creates or
// refuses. The fixture puts all six base folders below one scratch folder, so an expected path is
// the scratch path from S() followed by a fixed tail. Some tests only compare names, and nothing
// need exist on disk for them. Others make or remove folders and then look at the result of
// CheckInstallFolders. The overrides and the preferences pointer are global, so they have to be
// put back after use.
std::u16string Text(const String& s) {
    return std::u16string(s.Text(), s.Length());
}

// Every base folder points into a scratch folder, so the tests see and make only their own folders.
class SystemFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = fs::temp_directory_path() / ("morvelta-folders-" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        Base(0, u"install/");
        Base(1, u"appdata/");
        // Bases 2 and 3 share one folder, so the kinds that resolve below "shared/" do not show
        // which of the two they came from.
        Base(2, u"shared/");
        Base(3, u"shared/");
        Base(4, u"docs/");
        Base(5, u"tmp/");
    }
    void TearDown() override {
        // The count has to match the bases set in SetUp; one left out would keep pointing at a
        // folder that is deleted just below.
        for (int i = 0; i < 6; ++i)
            SYS_OverrideBaseFolder(i, nullptr);
        fs::remove_all(scratch);
    }
    void Base(int index, const std::u16string& sub) { SYS_OverrideBaseFolder(index, (S() + sub).c_str()); }
    std::u16string S() const { return scratch.u16string() + u"/"; }
    fs::path scratch;
};

TEST_F(SystemFoldersTest, EachKindResolvesToItsFolder) {
    // The rows run through every number from -9 to 35, and the two ends are just outside the kinds
    // that have a folder. Kinds 7 and 8 agree here only because no preferences are set; the next
    // test tells them apart.
    struct Case {
        int16_t kind;
        std::u16string folder; // below the scratch folder; empty for none
    } cases[] = {
        {-9, u""},
        {-8, u"shared/"},
        {-7, u""},
        {-6, u"tmp/"},
        {-5, u"appdata/"},
        {-4, u"shared/"},
        {-3, u"docs/Vek/Morvelta/"},
        {-2, u""}, // there is no Windows folder here
        {-1, u"install/"},
        {0, u"install/Airfoil/"},
        {1, u"install/Templates/"},
        {2, u"install/Environ/"},
        {3, u"appdata/Vek/Morvelta/"},
        {4, u"shared/Vek/Morvelta/"},
        {5, u"shared/Vek/Morvelta/"},
        {6, u"install/Skins/"},
        {7, u"install/Skins/sys/"},
        {8, u"install/Skins/sys/"},
        {9, u"install/Help/"},
        {10, u"install/Exe/"},
        {11, u"docs/Vek/Morvelta/Backup/"},
        {12, u"install/Example Files/"},
        {13, u"install/DXF/"},
        {14, u"install/Strings/"},
        {15, u"install/RizuzAzedud/"},
        {16, u"install/RizuzAzedud/Materials/"},
        {17, u"install/RizuzAzedud/Textures/"},
        {18, u"install/RizuzAzedud/Backgrounds/"},
        {19, u"install/RizuzAzedud/ForeGrounds/"},
        {20, u"install/RizuzAzedud/Decals/"},
        {21, u"install/RizuzAzedud/Posts/"},
        {22, u"install/Iges/"},
        {23, u"install/Step/"},
        {24, u"install/Dialogs/"},
        {25, u"install/JournalDemos/"},
        {26, u"install/ParaSat/"},
        {27, u"install/Granite/"},
        {28, u"install/Web/"},
        {29, u"install/Web/Viewpoint/"},
        {30, u"install/BOM/"},
        {31, u"install/Sounds/"},
        {32, u"install/XHatch/"},
        {33, u"install/Toolbars/"},
        {34, u"install/Symbols/"},
        {35, u""},
    };
    for (const Case& c : cases) {
        // The old text shows that a kind without a folder empties the string as well as returning
        // false.
        String folder(u"stale");
        bool found = GetInstallFolder(c.kind, folder);
        EXPECT_EQ(found, !c.folder.empty()) << c.kind;
        EXPECT_EQ(Text(folder), c.folder.empty() ? u"" : S() + c.folder) << c.kind;
    }
}

TEST_F(SystemFoldersTest, SkinFolderFollowsTheInterfacePreferences) {
    PreferencesManager manager;
    InterfacePrefs interface;
    manager.interfaceGroup = &interface;
    // The global points at a local object, so it has to be reset before the test ends. The checks
    // in between are EXPECTs, which do not leave the function early, so the reset is reached.
    gPrefsManager = &manager;
    interface.Skin = u"Blue";
    String folder;
    GetInstallFolder(8, folder);
    EXPECT_EQ(Text(folder), S() + u"install/Skins/Blue/");
    // An empty skin name gives the Skins folder itself, not the sys folder used when there is no
    // preferences manager.
    interface.Skin = u"";
    GetInstallFolder(8, folder);
    EXPECT_EQ(Text(folder), S() + u"install/Skins/");
    GetInstallFolder(7, folder);
    EXPECT_EQ(Text(folder), S() + u"install/Skins/sys/");
    gPrefsManager = nullptr;
}

TEST_F(SystemFoldersTest, SystemFileNamesCarryTheProductPrefix) {
    EXPECT_EQ(std::u16string(GetSystemFileName(0)), u"MvPrefs.ini");
    EXPECT_EQ(std::u16string(GetSystemFileName(0)), u"MvPrefs.ini");
    EXPECT_EQ(std::u16string(GetSystemFileName(2)), u"rgb.txt");
    EXPECT_EQ(std::u16string(GetSystemFileName(11)), u"MvShortcuts.ini");
    EXPECT_EQ(std::u16string(GetSystemFileName(20)), u"FONTS");
    EXPECT_EQ(std::u16string(GetSystemFileName(22)), u"MvPrefs.sys");
    // A number that names no file gives null, and this can happen between valid numbers: 11 and 20
    // have names, 13 has none.
    EXPECT_EQ(GetSystemFileName(13), nullptr);
    EXPECT_EQ(GetSystemFileName(23), nullptr);
    EXPECT_EQ(GetSystemFileName(-1), nullptr);
}

TEST_F(SystemFoldersTest, PathsJoinFolderAndName) {
    String path;
    // The result is the caller's own string when one is passed, so the return value serves both as
    // the path and as the sign of success.
    ASSERT_EQ(GetSystemFilePath(3, 1, &path), &path);
    EXPECT_EQ(Text(path), S() + u"appdata/Vek/Morvelta/MvDialogs.ini");
    String* shared = GetSystemFilePath(2, 8);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(Text(*shared), S() + u"install/Environ/gdt.ini");
    // Null comes back if either half is missing: -7 has no folder, 23 has no file name. A null or
    // empty name is refused in the same way below.
    EXPECT_EQ(GetSystemFilePath(-7, 0, &path), nullptr);
    EXPECT_EQ(GetSystemFilePath(3, 23, &path), nullptr);
    EXPECT_EQ(GetFolderFilePath(2, nullptr, &path), nullptr);
    EXPECT_EQ(GetFolderFilePath(2, u"", &path), nullptr);
    ASSERT_NE(GetFolderFilePath(2, u"resolutions.ini", &path), nullptr);
    EXPECT_EQ(Text(path), S() + u"install/Environ/resolutions.ini");
    // A slash is added only where the folder lacks one. An empty folder adds none, as "/c.ini"
    // would name a file in the root.
    EXPECT_EQ(Text(*JoinFolderAndName(u"/a/b", u"c.ini", &path)), u"/a/b/c.ini");
    EXPECT_EQ(Text(*JoinFolderAndName(u"/a/b/", u"c.ini", &path)), u"/a/b/c.ini");
    EXPECT_EQ(Text(*JoinFolderAndName(u"", u"c.ini")), u"c.ini");
}

TEST_F(SystemFoldersTest, CreateFolderPathMakesMissingParents) {
    String error;
    std::u16string deep = S() + u"a/b/c/";
    // Neither a nor a/b exists yet, and without the flag for parents the call fails with a
    // message. The same path succeeds once the flag is set.
    EXPECT_FALSE(CreateFolderPath(deep.c_str(), false, &error));
    EXPECT_EQ(Text(error), u"Parent Folder Does Not Exist");
    EXPECT_TRUE(CreateFolderPath(deep.c_str(), true, &error));
    EXPECT_TRUE(fs::is_directory(scratch / "a" / "b" / "c"));
    EXPECT_TRUE(CreateFolderPath(deep.c_str(), false, &error)); // exists: succeeds
    EXPECT_FALSE(CreateFolderPath(nullptr, true, &error));
    EXPECT_EQ(Text(error), u"Folder is NULL");
}

TEST_F(SystemFoldersTest, StartUpCreatesTheUsersMissingFolders) {
    String error;
    EXPECT_FALSE(FolderKindExists(3));
    // The check fails and still does its other work: the user's folders are there afterwards,
    // although the installation is reported as corrupt.
    EXPECT_FALSE(CheckInstallFolders(&error)); // the installation's folders are missing
    EXPECT_EQ(Text(error), u"Corrupt Installation");
    for (int16_t kind : {-6, 3, 5, 11})
        EXPECT_TRUE(FolderKindExists(kind)) << kind;
    EXPECT_TRUE(fs::is_directory(scratch / "appdata" / "Vek" / "Morvelta"));
    EXPECT_TRUE(fs::is_directory(scratch / "docs" / "Vek" / "Morvelta" / "Backup"));
}

TEST_F(SystemFoldersTest, StartUpCheckPassesWhenTheInstallationIsWhole) {
    // Makes the folder of every kind from 0 to 34, the user's included, so that the removals below
    // are the only gaps.
    for (int16_t kind = 0; kind <= 34; ++kind) {
        String folder;
        if (GetInstallFolder(kind, folder))
            fs::create_directories(fs::path(Text(folder)));
    }
    fs::remove_all(scratch / "install" / "Sounds"); // optional
    // The user's folder is missing again but the check passes, because it makes that folder
    // itself, as the look at kind 3 shows.
    fs::remove_all(scratch / "appdata");
    String error;
    EXPECT_TRUE(CheckInstallFolders(&error));
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_TRUE(FolderKindExists(3));
    // A required folder of the installation is not made anew; the check fails instead.
    fs::remove_all(scratch / "install" / "Help"); // required
    EXPECT_FALSE(CheckInstallFolders(&error));
}

TEST_F(SystemFoldersTest, ShippedResourcesAreAWholeInstallation) {
    // Only base 0 moves to the resources. The other bases stay in the scratch folder, so folders
    // created for the user do not end up in the real ones.
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    EXPECT_TRUE(CheckInstallFolders());
}

TEST_F(SystemFoldersTest, ProductFolderIsTheProductName) {
    String product;
    GetProductFolderName(product);
    EXPECT_EQ(Text(product), u"Morvelta");
}

} // namespace
