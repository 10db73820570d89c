// File operations: existence and read-only tests on a scratch folder.
#include "Platform/SysFiles.h"

#include "Foundation/String.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The SYS_ functions take UTF-16 text by pointer, while the paths here are fs::path. The string
// returned is a temporary, so U16(p).c_str() holds only until the end of the statement it stands
// in: pass it straight to a call and do not store the pointer.
std::u16string U16(const fs::path& p) {
    return p.u16string();
}

// Gives each test its own empty folder. The process id in the folder name keeps test programs that
// run at the same time apart.
class SysFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("morvelta-sysfiles-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left behind. A folder that does
        // not exist is no error for remove_all.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Removing entries needs write and search rights on the folder that holds them, so these
        // are given back first. The read-only files the tests leave behind need no such step,
        // since their own mode does not stop removal on POSIX.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    // The stream is a temporary that closes at the end of its statement, so the content is on disk
    // before the path is returned. A file of the same name is overwritten.
    fs::path Make(const char* name, const char* content = "x") {
        fs::path p = dir / name;
        std::ofstream(p) << content;
        return p;
    }
    // A missing file reads as an empty string, so a comparison with "old" also fails when the file
    // is gone.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::u16string Text(const String& s) { return std::u16string(s.Text(), s.Length()); }
    fs::path dir;
};

// Each query must answer false for the other kind of entry, not just for a missing one. Null and
// empty paths are answered with false too.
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

// A single name of 300 letters is over the 255-byte limit of the usual Linux file systems, and the
// folder in front makes the path longer still. Both queries must answer false.
TEST_F(SysFilesTest, OverlongPathIsRefused) {
    std::u16string longPath = U16(dir) + u"/" + std::u16string(300, u'a');
    EXPECT_FALSE(SYS_FolderExists(longPath.c_str()));
    EXPECT_FALSE(SYS_FileExists(longPath.c_str()));
}

TEST_F(SysFilesTest, ReadOnlyFlagFollowsPermissions) {
    fs::path file = Make("ro.txt");
    // Starts as the opposite of the expected answer, so the first check shows that the call writes
    // false and does not merely leave the variable alone. The second call then has to turn it back
    // to true.
    bool readOnly = true;
    ASSERT_TRUE(SYS_FileExists(U16(file).c_str(), &readOnly));
    EXPECT_FALSE(readOnly);
    fs::permissions(file, fs::perms::owner_read, fs::perm_options::replace);
    ASSERT_TRUE(SYS_FileExists(U16(file).c_str(), &readOnly));
    EXPECT_TRUE(readOnly);
}

// The target exists before the call, and its new content together with the missing scratch file
// shows a move rather than a copy or a refusal.
TEST_F(SysFilesTest, RenameReplacesAnExistingFile) {
    fs::path scratch = Make("scratch.ini", "new");
    fs::path target = Make("Prefs.ini", "old");
    EXPECT_TRUE(SYS_RenameFile(U16(scratch).c_str(), U16(target).c_str()));
    EXPECT_EQ(Read(target), "new");
    EXPECT_FALSE(fs::exists(scratch));
}

// A plain POSIX rename cannot cross file systems, so this move needs a copy followed by a delete.
// On a machine where the temporary folder shares a file system with /dev/shm the test still holds,
// but as an ordinary rename.
TEST_F(SysFilesTest, RenameMovesAFileFromAnotherFileSystem) {
    fs::path other = fs::path("/dev/shm") / ("morvelta-move-" + std::to_string(::getpid()));
    // The folder is tested first, so nothing is written when it is absent. Otherwise the condition
    // itself creates the source file.
    if (!fs::is_directory("/dev/shm") || !(std::ofstream(other) << "new"))
        GTEST_SKIP() << "no second file system to move from";
    fs::path target = Make("Export.dxf", "old");
    EXPECT_TRUE(SYS_RenameFile(U16(other).c_str(), U16(target).c_str()));
    EXPECT_EQ(Read(target), "new");
    EXPECT_FALSE(fs::exists(other));
}

// The target must outlive a missing source, a null source and a null target. Deleting the target
// before the source is known to exist would break the first case.
TEST_F(SysFilesTest, FailedRenameKeepsTheOldFile) {
    fs::path target = Make("Prefs.ini", "old");
    EXPECT_FALSE(SYS_RenameFile(U16(dir / "missing").c_str(), U16(target).c_str()));
    EXPECT_EQ(Read(target), "old");
    EXPECT_FALSE(SYS_RenameFile(nullptr, U16(target).c_str()));
    EXPECT_FALSE(SYS_RenameFile(U16(target).c_str(), nullptr));
    EXPECT_EQ(Read(target), "old");
}

// The folder stays writable, so a bare POSIX rename would replace the target despite its mode. The
// refusal has to come from looking at the target's own read-only state before the move.
TEST_F(SysFilesTest, RenameOntoAReadOnlyFileFailsAndLeavesBoth) {
    fs::path scratch = Make("scratch.ini", "new");
    fs::path target = Make("Locked.ini", "old");
    fs::permissions(target, fs::perms::owner_read, fs::perm_options::replace);
    EXPECT_FALSE(SYS_RenameFile(U16(scratch).c_str(), U16(target).c_str()));
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(Read(scratch), "new");
}

TEST_F(SysFilesTest, DeleteReportsWhy) {
    fs::path file = Make("a.txt");
    fs::path locked = Make("locked.txt");
    fs::permissions(locked, fs::perms::owner_read, fs::perm_options::replace);
    // Old text in the message shows that success empties it, so a caller can reuse one String for
    // several calls.
    String error(u"stale");
    EXPECT_TRUE(SYS_DeleteFile(U16(file).c_str(), &error));
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(SYS_DeleteFile(U16(file).c_str(), &error));
    EXPECT_EQ(Text(error), u"file or path is not found");
    EXPECT_FALSE(SYS_DeleteFile(U16(locked).c_str(), &error));
    EXPECT_EQ(Text(error), u"file is read-only");
    EXPECT_TRUE(fs::exists(locked));
    // A folder is neither missing nor read-only here, so it gets the catch-all text, and it must
    // not be removed.
    EXPECT_FALSE(SYS_DeleteFile(U16(dir).c_str(), &error));
    EXPECT_EQ(Text(error), u"unknown error");
    EXPECT_TRUE(fs::exists(dir));
}

TEST_F(SysFilesTest, CreateFolderReportsWhy) {
    String error(u"stale");
    EXPECT_TRUE(SYS_CreateFolder(U16(dir / "new").c_str(), &error));
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_TRUE(fs::is_directory(dir / "new"));
    EXPECT_FALSE(SYS_CreateFolder(U16(dir / "new").c_str(), &error));
    EXPECT_EQ(Text(error), u"Folder Already Exists");
    // Only the last folder of a path is created. With "no" missing, "no/such" fails and the parent
    // is not made on the way.
    EXPECT_FALSE(SYS_CreateFolder(U16(dir / "no" / "such").c_str(), &error));
    EXPECT_EQ(Text(error), u"Parent Folder Does Not Exist");
}

// The result tells whether the mode was changed, not whether the file now has the wanted state:
// asking for the state it already has gives false, as a missing file does.
TEST_F(SysFilesTest, ReadOnlyAttributeChangesOnlyWhenItDiffers) {
    fs::path file = Make("a.txt");
    // Mode 0640. Setting read-only must give 0440 and clearing it 0640 again, so the group's read
    // right survives both ways and the group gains no write right.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                    fs::perm_options::replace);
    EXPECT_FALSE(SYS_SetFileReadOnly(U16(file).c_str(), false));
    EXPECT_TRUE(SYS_SetFileReadOnly(U16(file).c_str(), true));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(SYS_SetFileReadOnly(U16(file).c_str(), true));
    EXPECT_TRUE(SYS_SetFileReadOnly(U16(file).c_str(), false));
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_FALSE(SYS_SetFileReadOnly(U16(dir / "missing").c_str(), true));
}

} // namespace
