// File references, format names by extension and file name, and folder file lists.
#include "Files/DrawingFileName.h"
#include "Files/FolderFileList.h"
#include "Files/FormatNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Pins how paths split into folder and name, which format id belongs to an extension or a file
// name, and which entries a folder list returns. Each test builds its own objects, so they can run
// in any order. The folder list test alone writes to disk, in a folder of its own under the
// temporary directory. The conversion helper widens byte by byte, which gives correct UTF-16 for
// ASCII text alone.
std::u16string U16(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

TEST(DrawingFileName, SetPathSplitsAtTheLastSeparator) {
    DrawingFileName file = DrawingFileName::FromPath(u"/a/b.mvu");
    EXPECT_TRUE(file.folder.EqualsWide(u"/a/"));
    EXPECT_TRUE(file.name.EqualsWide(u"b.mvu"));
    // The second path has no folder, so the folder of the first must be cleared, not left behind.
    file.SetPath(u"b.mvu");
    EXPECT_TRUE(file.folder.IsEmpty());
    EXPECT_TRUE(file.name.EqualsWide(u"b.mvu"));
    EXPECT_EQ(file.untitled, 1);

    // The folder comes without a closing separator; GetFullPath puts one in between.
    const DrawingFileName joined = DrawingFileName::FromNameAndFolder(u"c.mv2", u"/x");
    String path;
    EXPECT_TRUE(joined.GetFullPath(path).EqualsWide(u"/x/c.mv2"));
}

TEST(DrawingFileName, AssignKeepsTheStreamAndCopyTakesIt) {
    DrawingFileName source = DrawingFileName::FromPath(u"/a/b.mv2");
    // A recognisable non-null value, not an open stream: it may be compared but not read.
    source.stream = reinterpret_cast<std::FILE*>(&source);
    source.readOnly = 1;
    source.untitled = 0;
    DrawingFileName target;
    target = source;
    EXPECT_EQ(target.stream, nullptr);
    EXPECT_EQ(target.readOnly, 1);
    EXPECT_EQ(target.untitled, 0);
    EXPECT_TRUE(target.name.EqualsWide(u"b.mv2"));
    const DrawingFileName copy(source);
    EXPECT_EQ(copy.stream, source.stream);
}

TEST(DrawingFileName, EmptyNameReadsAsUntitledWithNativeExtension) {
    const DrawingFileName file;
    const String name(file.GetName());
    EXPECT_GE(name.FindText(u".mv2"), 0);
    // Room for three characters and the terminator; without the terminator the string built from
    // it would run past the array.
    char16_t buffer[4];
    file.GetName(buffer, 4);
    EXPECT_EQ(std::u16string(buffer).size(), 3u);
}

TEST(PathOperations, FolderOfPathAndAppend) {
    String out;
    EXPECT_TRUE(FolderOfPath(u"/a/b/c.txt", out).EqualsWide(u"/a/b/"));
    // With a closing separator the last component is b, so the result is its parent, not the path
    // itself.
    EXPECT_TRUE(FolderOfPath(u"/a/b/", out).EqualsWide(u"/a/"));
    EXPECT_TRUE(FolderOfPath(u"name", out).IsEmpty());
    String path(u"/a");
    EXPECT_TRUE(AppendPathComponent(path, u"b", true).EqualsWide(u"/a/b/"));
    String empty;
    EXPECT_TRUE(AppendPathComponent(empty, u"b", false).EqualsWide(u"b"));
}

TEST(FormatNames, FormatIdOfFileName) {
    // The numeric ending of part.prt.3 is passed over, so it gets 37 like a plain prt. Case is
    // ignored, and an unknown extension falls back to 1 here, where ExtensionToFormatId answers
    // -1.
    const struct {
        const char16_t* name;
        int32_t id;
    } cases[] = {
        {u"part.prt.3", 37}, {u"x.ASC", 2}, {u"x.dwg", 18}, {u"x.unknown", 1}, {u"a.model", 38},
        {u"b.asm", 37},      {u"c.MVU", 1}, {u"d.stl", 5},  {u"e.html", 69},   {u"f.3dm", 46},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatIdOfFileName(DrawingFileName::FromPath(c.name)), c.id) << String(c.name).Text()[0];
}

TEST(FormatNames, ExtensionToFormatIdAndBack) {
    EXPECT_EQ(ExtensionToFormatId(u"xyz"), -1);
    EXPECT_EQ(ExtensionToFormatId(u"IGS"), 6);
    EXPECT_EQ(ExtensionToFormatId(u"prt"), 37);
    EXPECT_EQ(ExtensionToFormatId(u"mv3"), 1);
    EXPECT_EQ(ExtensionToFormatId(u"mov"), 10);
    char16_t buffer[8];
    // The way back is not an inverse: x.dwg gives 18 above, while 68 also has the extension dwg.
    EXPECT_EQ(std::u16string(GetFileTypeExtension(68, buffer, 8)), u"dwg");
    EXPECT_EQ(GetFileTypeExtension(999), nullptr);
    String description;
    ASSERT_TRUE(GetFormatDescription(1, description));
    EXPECT_GE(description.FindText(u" (Binary)"), 0);
    ASSERT_TRUE(GetFormatDescription(2, description));
    EXPECT_GE(description.FindText(u" (ASCII)"), 0);
    // Every id from 1 to 69 but 55 has a row.
    for (int id = 1; id <= 69; ++id)
        EXPECT_EQ(GetFileTypeExtension(id) != nullptr, id != 55) << id;
}

TEST(FolderFileList, PatternsJoinedAndSortedIgnoringCase) {
    const fs::path folder = fs::temp_directory_path() / ("folderlist-" + std::to_string(::getpid()));
    // A folder whose name fits a pattern; the count of 3 holds only if it is left out.
    fs::create_directories(folder / "sub.ini");
    for (const char* name : {"b.ini", "A.sys", "c.txt", "D.INI.ini"})
        std::ofstream(folder / name) << "x";
    FolderFileList list(U16(folder.string()).c_str(), u".ini|.sys", true);
    list.Sort();
    ASSERT_EQ(list.GetCount(), 3);
    String name;
    ASSERT_TRUE(list.GetName(0, name));
    EXPECT_TRUE(name.EqualsWide(u"A.sys"));
    ASSERT_TRUE(list.GetName(1, name));
    EXPECT_TRUE(name.EqualsWide(u"b.ini"));
    ASSERT_TRUE(list.GetName(2, name));
    EXPECT_TRUE(name.EqualsWide(u"D.INI.ini"));
    EXPECT_FALSE(list.GetName(3, name));
    EXPECT_EQ(list.rescanNeeded, 0);
    String path;
    ASSERT_TRUE(list.GetFullPath(0, path));
    EXPECT_TRUE(path.EqualsWide(U16((folder / "A.sys").string()).c_str()));

    // Nothing found marks the list for another scan.
    EXPECT_TRUE(list.SetPatterns(u".none", false));
    EXPECT_FALSE(list.Rescan(false));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.rescanNeeded, 1);
    EXPECT_FALSE(list.SetFolder(u"", false));
    fs::remove_all(folder);
}

} // namespace
