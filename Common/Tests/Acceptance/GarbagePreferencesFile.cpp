// The program started with a user preferences file (MvPrefs.ini) of garbage bytes: one box names the file,
// says what was wrong and where it was set aside; the session works, and what it changed is kept at its
// end: a drawing saved with File > Save As is in the preferences file on disk after File > Exit, the
// garbage is kept whole beside it, and the next start says nothing and offers the drawing in the File
// menu.
#include "Acceptance/Driver/Scenario.h"

#include <filesystem>
#include <fstream>

using namespace Acceptance;

TEST_F(Scenario, GarbagePreferencesFile) {
    const std::string preferences = UserSettingsFolder() + "/MvPrefs.ini";
    std::string garbage;
    for (int i = 0; i < 600; ++i)
        garbage += static_cast<char>((i * 151 + 0x9C) % 256);
    std::filesystem::create_directories(UserSettingsFolder());
    std::ofstream(preferences, std::ios::binary) << garbage;

    ASSERT_TRUE(StartAndWait());
    TopWindow box;
    ASSERT_TRUE(WaitForWindow("Damaged Settings", &box, seconds(20))) << "no box named the damaged file";
    const std::string text = JoinWords(ReadWindowText(box));
    Note("the box reads: " + text);
    EXPECT_TRUE(Reads(text, "MvPrefs.ini:")) << text;
    EXPECT_TRUE(Reads(text, "no text the program can read")) << text;
    EXPECT_TRUE(Reads(text, "set aside as")) << text;
    EXPECT_TRUE(Reads(text, "MvPrefs.ini.damaged")) << text;
    ASSERT_TRUE(DismissBox(box));
    EXPECT_EQ(ReadAll(preferences + ".damaged"), garbage) << "the damaged file was not kept whole";

    const std::string drawing = FilesFolder() + "/kept.mvu";
    ASSERT_TRUE(SaveAs(drawing));
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    ASSERT_TRUE(WaitForExit(Program(), seconds(20), nullptr)) << "the program still runs after File > Exit";
    const std::string written = ReadAll(preferences);
    EXPECT_NE(written.find("FileName01=kept.mvu\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("FilePath01=" + FilesFolder()), std::string::npos) << written;

    ASSERT_TRUE(StartAndWait());
    EXPECT_FALSE(WaitForWindow("Damaged Settings", nullptr, seconds(3)))
        << "the next start named a file again";
    ASSERT_TRUE(ChooseMenuItem("File", "kept.mvu")) << "the File menu does not offer the saved drawing";
    EXPECT_TRUE(WaitForWindow("[kept.mvu--", nullptr)) << "the saved drawing did not open from the File menu";
}
