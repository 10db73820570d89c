// The file preferences: the recent-files list (order, length, exact comparison, storage, reopening)
// and the automatic save by count and by timer.
#include "Dialogs/FilePrefs.h"

#include "Dialogs/PreferencesManager.h"
#include "Files/DrawingFileName.h"
#include "Foundation/Timer.h"
#include "Model/AppState.h"
#include "Platform/WindowRecord.h"
#include "PrefsTestSupport.h"
#include "Shell/FileMenu.h"
#include "Views/WindowTable.h"

#include <fstream>
#include <vector>

namespace {

DrawingFileName File(const char16_t* folder, const char16_t* name) {
    DrawingFileName file;
    file.folder = folder;
    file.name = name;
    return file;
}

std::vector<std::string> Names(const FilePrefs& group) {
    std::vector<std::string> names;
    DrawingFileName entry;
    for (int i = 0; group.GetRecentFile(i, entry); ++i)
        names.push_back(Narrow(entry.folder + entry.name));
    return names;
}

using Names_ = std::vector<std::string>;

class FilePrefsTest : public PrefsTest {};

TEST_F(FilePrefsTest, RecentFilesKeepOrderAndLength) {
    FilePrefs group;
    ASSERT_EQ(group.MenuMaxFiles, 5u);
    for (const char16_t* name : {u"1.mvd", u"2.mvd", u"3.mvd", u"4.mvd", u"5.mvd"})
        group.AddRecentFile(File(u"/d/", name));
    group.AddRecentFile(File(u"/d/", u"6.mvd")); // the oldest falls off
    EXPECT_EQ(Names(group), (Names_{"/d/6.mvd", "/d/5.mvd", "/d/4.mvd", "/d/3.mvd", "/d/2.mvd"}));
    group.AddRecentFile(File(u"/d/", u"4.mvd")); // item 3 moves to the top, no duplicate
    EXPECT_EQ(Names(group), (Names_{"/d/4.mvd", "/d/6.mvd", "/d/5.mvd", "/d/3.mvd", "/d/2.mvd"}));
    group.RemoveRecentFile(1);
    EXPECT_EQ(Names(group), (Names_{"/d/4.mvd", "/d/5.mvd", "/d/3.mvd", "/d/2.mvd"}));
    EXPECT_EQ(group.CountRecentFiles(), 4);
    EXPECT_EQ(group.RemoveRecentFile(5), 0);
    DrawingFileName out;
    EXPECT_EQ(group.GetRecentFile(20, out), 0);
    EXPECT_FALSE(group.SetMaxRecentFiles(21));
}

TEST_F(FilePrefsTest, RecentFilesComparePathsExactly) {
    FilePrefs group;
    group.AddRecentFile(File(u"/a/", u"Part.mvd"));
    group.AddRecentFile(File(u"/b/", u"Part.mvd")); // the same name in two folders
    group.AddRecentFile(File(u"/a/", u"part.mvd")); // another file on a case-sensitive file system
    group.AddRecentFile(File(u"/A/", u"Part.mvd"));
    EXPECT_EQ(Names(group), (Names_{"/A/Part.mvd", "/a/part.mvd", "/b/Part.mvd", "/a/Part.mvd"}));
}

TEST_F(FilePrefsTest, RecentFilesAreStoredAndReadInOrder) {
    {
        FilePrefs group;
        group.AddRecentFile(File(u"/d/", u"old.mvd"));
        group.AddRecentFile(File(u"/d/", u"new.mvd"));
    } // written back when the group goes
    EXPECT_NE(ReadText(UserFile())
                  .find("[RecentFiles]\nFilePath02=/d/\nFileName02=old.mvd\nFilePath01=/d/\n"
                        "FileName01=new.mvd\n"),
              std::string::npos)
        << ReadText(UserFile());
    FilePrefs restarted;
    EXPECT_EQ(Names(restarted), (Names_{"/d/new.mvd", "/d/old.mvd"}));

    // Gaps in the numbers close; entries without a folder or a name are skipped.
    WriteText(UserFile(), "[RecentFiles]\nFilePath01=/d/\nFileName01=a\nFilePath02=/d/\nFileName02=b\n"
                          "FilePath03=/d/\nFileName03=c\nFilePath05=/d/\nFilePath07=/d/\nFileName07=g\n");
    FilePrefs gaps;
    EXPECT_EQ(Names(gaps), (Names_{"/d/a", "/d/b", "/d/c", "/d/g"}));
}

TEST_F(FilePrefsTest, NoRecentFilesWhenTheCountIsZero) {
    WriteText(UserFile(), "[Files]\nMenuMaxFiles=0\n[RecentFiles]\nFilePath01=/d/\nFileName01=a\n");
    {
        FilePrefs group;
        EXPECT_EQ(group.CountRecentFiles(), 0);
        group.AddRecentFile(File(u"/d/", u"b"));
        EXPECT_EQ(group.CountRecentFiles(), 0);
    }
    EXPECT_EQ(ReadText(UserFile()).find("FileName01"), std::string::npos);
}

TEST_F(FilePrefsTest, ChoosingARecentFileReopensIt) {
    std::ofstream(Scratch() / "Part.mvd") << "x";
    CreatePreferencesManager();
    String folder = Wide(Scratch() / "");
    gPrefsManager->fileGroup->AddRecentFile(File(folder.Text(), u"Part.mvd"));

    // A window that shows a file whose name differs only in case is another file: it is not activated.
    WindowRecord other;
    other.kind = kDrawingWindowKind;
    other.windowNumber = 7;
    other.file = File(folder.Text(), u"part.mvd");
    gWindows[0] = &other;
    FileMenuCommand(27);
    EXPECT_NE(gAppState ? gAppState->currentWindow : -1, 7);

    // The window that shows the file itself is activated instead of opening a second copy.
    WindowRecord same = other;
    same.windowNumber = 8;
    same.file = File(folder.Text(), u"Part.mvd");
    gWindows[1] = &same;
    AppState state;
    AppState* saved = gAppState;
    gAppState = &state;
    FileMenuCommand(27);
    EXPECT_EQ(state.currentWindow, 8);
    gAppState = saved;
    gWindows[0] = gWindows[1] = nullptr;
    DeletePreferencesManager();
}

// The auto save asks for a save; the count and the timer are what the group keeps.
class AutoSaveTest : public PrefsTest {
protected:
    static uint32_t Now() { return sTicks; }
    void SetUp() override {
        PrefsTest::SetUp();
        sTicks = 1000;
        SetTickSource(Now);
    }
    void TearDown() override {
        DeletePreferencesManager();
        SetTickSource(nullptr);
        PrefsTest::TearDown();
    }
    static uint32_t sTicks;
};
uint32_t AutoSaveTest::sTicks = 0;

TEST_F(AutoSaveTest, CountedChangesSaveAndRestart) {
    WriteText(UserFile(), "[Files]\nAutoSave=TRUE\nAutoSaveCommands=3\n");
    CreatePreferencesManager();
    FilePrefs& files = *gPrefsManager->fileGroup;
    EXPECT_EQ(files.CountCommand(), 0);
    EXPECT_EQ(files.CountCommand(), 0);
    EXPECT_EQ(files.CountCommand(), 1); // the third change saves
    EXPECT_EQ(files.GetChangeCount(), 0u);
    EXPECT_FALSE(files.GetAutoSaveTimer().IsActive());

    // Changes during an open or a save are not counted.
    SuspendAutoSave();
    SuspendAutoSave();
    files.CountCommand();
    ResumeAutoSave();
    files.CountCommand();
    EXPECT_EQ(files.GetChangeCount(), 0u);
    ResumeAutoSave();
    files.CountCommand();
    EXPECT_EQ(files.GetChangeCount(), 1u);
}

TEST_F(AutoSaveTest, TimerStartsAtTheFirstChangeAndFiresOnce) {
    WriteText(UserFile(), "[Files]\nAutoSave=TRUE\nAutoSaveMinutes=5\n");
    CreatePreferencesManager();
    FilePrefs& files = *gPrefsManager->fileGroup;
    EXPECT_FALSE(files.GetAutoSaveTimer().IsActive());
    files.CountCommand();
    EXPECT_TRUE(files.GetAutoSaveTimer().IsActive());
    files.CountCommand();
    sTicks += 5 * 3600 - 1;
    PollTimers();
    EXPECT_EQ(files.GetChangeCount(), 2u);
    sTicks += 1;
    PollTimers(); // fired: the count restarts and the one-shot timer stays stopped
    EXPECT_EQ(files.GetChangeCount(), 0u);
    EXPECT_FALSE(files.GetAutoSaveTimer().IsActive());
    files.CountCommand();
    EXPECT_TRUE(files.GetAutoSaveTimer().IsActive());

    // Taking the only counted change back (an undo group discarded) stops the timer.
    files.ResetCommandCount(false);
    EXPECT_FALSE(files.GetAutoSaveTimer().IsActive());
    files.ResetCommandCount(false); // never below 0
    EXPECT_EQ(files.GetChangeCount(), 0u);
}

TEST_F(AutoSaveTest, LimitsOfTheStoredValues) {
    WriteText(UserFile(), "[Files]\nMaxTmpFiles=25\n");
    FilePrefs files;
    EXPECT_EQ(files.MaxTmpFiles, 10u);
    EXPECT_EQ(files.CompactFile, 1); // on when no file says otherwise
}

TEST(FormatRecentFileItem, LongPathsLoseTheirMiddleFolders) {
    DrawingFileName entry;
    entry.folder = u"/home/user/projects/";
    entry.name = u"Part.mvd";
    String text;
    FormatRecentFileItem(entry, 3, false, text);
    EXPECT_EQ(Narrow(text), "&3 Part.mvd");
    FormatRecentFileItem(entry, 3, true, text);
    EXPECT_EQ(Narrow(text), "&3 /home/user/projects/Part.mvd");

    std::u16string folder = u"/";
    for (int i = 0; i < 10; ++i)
        folder += u"folder" + std::u16string(1, char16_t(u'0' + i)) + u"/";
    entry.folder = folder.c_str(); // 81 characters: the item reaches 100
    entry.name = u"assembly-drawing.mvd";
    FormatRecentFileItem(entry, 12, true, text);
    std::string shortened = Narrow(text);
    EXPECT_LT(shortened.size(), 100u);
    EXPECT_EQ(shortened.rfind("&12 /folder0/", 0), 0u) << shortened;
    EXPECT_NE(shortened.find("/.../"), std::string::npos) << shortened;
    EXPECT_EQ(shortened.substr(shortened.size() - 29), "/folder9/assembly-drawing.mvd") << shortened;

    // One character short of 100 stays whole.
    entry.name = u"assembly-dr.mvd";
    FormatRecentFileItem(entry, 1, true, text);
    EXPECT_EQ(text.Length(), 99);
    EXPECT_EQ(text.FindText(u"..."), -1);
    entry.name = u"assembly-drw.mvd";
    FormatRecentFileItem(entry, 1, true, text);
    EXPECT_NE(text.FindText(u"..."), -1);
    EXPECT_LT(text.Length(), 100);
}

} // namespace
