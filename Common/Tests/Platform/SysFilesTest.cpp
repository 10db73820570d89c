// File operations: existence and read-only tests on a scratch folder.
#include "Platform/SysFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::u16string U16(const fs::path& p) {
    return p.u16string();
}

class SysFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("morvelta-sysfiles-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    fs::path Make(const char* name) {
        fs::path p = dir / name;
        std::ofstream(p) << "x";
        return p;
    }
    fs::path dir;
};

TEST_F(SysFilesTest, ExistenceTellsFilesFromFolders) {
    fs::path file = Make("a.ini");
    EXPECT_TRUE(SYS_FolderExists(U16(dir).c_str()));
    EXPECT_FALSE(SYS_FolderExists(U16(file).c_str()));
    EXPECT_TRUE(SYS_FileExists(U16(file).c_str()));
    EXPECT_FALSE(SYS_FileExists(U16(dir).c_str()));
    EXPECT_FALSE(SYS_FileExists(U16(dir / "missing").c_str()));
    EXPECT_FALSE(SYS_FileExists(nullptr));
    EXPECT_FALSE(SYS_FolderExists(u""));
}

TEST_F(SysFilesTest, OverlongPathIsRefused) {
    std::u16string longPath = U16(dir) + u"/" + std::u16string(300, u'a');
    EXPECT_FALSE(SYS_FolderExists(longPath.c_str()));
    EXPECT_FALSE(SYS_FileExists(longPath.c_str()));
}

TEST_F(SysFilesTest, ReadOnlyFlagFollowsPermissions) {
    fs::path file = Make("ro.txt");
    bool readOnly = true;
    ASSERT_TRUE(SYS_FileExists(U16(file).c_str(), &readOnly));
    EXPECT_FALSE(readOnly);
    fs::permissions(file, fs::perms::owner_read, fs::perm_options::replace);
    ASSERT_TRUE(SYS_FileExists(U16(file).c_str(), &readOnly));
    EXPECT_TRUE(readOnly);
}

} // namespace
