// Folder listings: pattern by ending, hidden entries skipped, files and folders apart, names cut to fit.
#include "Platform/SysFolderList.h"

#include "Foundation/DynArray.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kRecord = 512; // 256 wide characters, as the program's file lists keep them

// Reads a record as text up to its terminator, so the listing has to end each name with one. The
// index must be below the count, which is why the tests assert the count first.
std::u16string Name(const DynArray& list, int index) {
    return std::u16string(static_cast<const char16_t*>(list.At(index)));
}

// The entries are picked to collide: "more.ini" is a folder with a file's ending, "b.INI" differs
// from the pattern in case only, and ".hidden.ini" matches it but is hidden. That leaves four
// visible files and two visible folders.
class SysFolderListTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("morvelta-list-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "sub");
        fs::create_directories(dir / ".git");
        fs::create_directories(dir / "more.ini");
        for (const char* name : {"a.ini", "b.INI", "c.sys", ".hidden.ini", "noext"})
            std::ofstream(dir / name) << "x";
    }
    void TearDown() override { fs::remove_all(dir); }
    // The listing functions get the folder with its closing slash, as the "missing/" case does
    // too.
    std::u16string Folder() const { return dir.u16string() + u"/"; }
    fs::path dir;
};

// The ending is compared with case, which leaves out "b.INI", and it filters folders as well,
// which leaves out "sub". The result of 1 means that something was found; it is not a count, as
// the next test gets 1 for six entries.
TEST_F(SysFolderListTest, PatternSelectsByEndingAndSkipsHiddenEntries) {
    DynArray files(kRecord, 10);
    DynArray folders(kRecord, 10);
    EXPECT_EQ(SYS_ListFolder(Folder().c_str(), u".ini", &files, &folders), 1);
    ASSERT_EQ(files.GetCount(), 1);
    EXPECT_EQ(Name(files, 0), u"a.ini");
    ASSERT_EQ(folders.GetCount(), 1);
    EXPECT_EQ(Name(folders, 0), u"more.ini");
}

// A directory is read in no fixed order, so the fixed positions checked here need the listing to
// sort by name.
TEST_F(SysFolderListTest, EmptyPatternListsEverythingVisible) {
    DynArray files(kRecord, 10);
    DynArray folders(kRecord, 10);
    EXPECT_EQ(SYS_ListFolder(Folder().c_str(), u"", &files, &folders), 1);
    ASSERT_EQ(files.GetCount(), 4);
    EXPECT_EQ(Name(files, 0), u"a.ini");
    EXPECT_EQ(Name(files, 1), u"b.INI");
    EXPECT_EQ(Name(files, 2), u"c.sys");
    EXPECT_EQ(Name(files, 3), u"noext");
    ASSERT_EQ(folders.GetCount(), 2);
    EXPECT_EQ(Name(folders, 0), u"more.ini");
    EXPECT_EQ(Name(folders, 1), u"sub");
}

// Each list can be asked for alone, and the folder call accepts null as its last argument. An
// existing folder without a match gives 0, the same answer as a missing one.
TEST_F(SysFolderListTest, FilesOrFoldersAlone) {
    DynArray files(kRecord, 10);
    EXPECT_EQ(SYS_ListFolderFiles(Folder().c_str(), u".sys", &files), 1);
    ASSERT_EQ(files.GetCount(), 1);
    EXPECT_EQ(Name(files, 0), u"c.sys");
    DynArray folders(kRecord, 10);
    EXPECT_EQ(SYS_ListFolderDirectories(Folder().c_str(), &folders, nullptr), 1);
    EXPECT_EQ(folders.GetCount(), 2);
    DynArray none(kRecord, 10);
    EXPECT_EQ(SYS_ListFolderFiles(Folder().c_str(), u".dxf", &none), 0);
    EXPECT_EQ(none.GetCount(), 0);
}

// A null pattern is refused, unlike the empty one, which matches by any ending. The array must
// stay empty after all three calls.
TEST_F(SysFolderListTest, NothingWithoutFolderOrPattern) {
    DynArray files(kRecord, 10);
    EXPECT_EQ(SYS_ListFolder(nullptr, u"", &files, nullptr), 0);
    EXPECT_EQ(SYS_ListFolder(Folder().c_str(), nullptr, &files, nullptr), 0);
    EXPECT_EQ(SYS_ListFolder((Folder() + u"missing/").c_str(), u"", &files, nullptr), 0);
    EXPECT_EQ(files.GetCount(), 0);
}

TEST_F(SysFolderListTest, LongNamesAreCutToTheRecord) {
    // Eight bytes hold four UTF-16 units, so "c.sys" is kept as "c.s". The pattern has to be
    // compared with the full name before the cut, because "c.s" no longer ends in ".sys".
    DynArray files(8, 10); // room for three characters and the terminator
    EXPECT_EQ(SYS_ListFolderFiles(Folder().c_str(), u".sys", &files), 1);
    ASSERT_EQ(files.GetCount(), 1);
    EXPECT_EQ(Name(files, 0), u"c.s");
}

} // namespace
