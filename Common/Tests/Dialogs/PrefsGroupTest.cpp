// The two-file store of the preference groups: which file a value comes from, what a save writes, the
// layout version, and the manager's groups, Misc settings and quit calls.
#include "Dialogs/PrefsGroup.h"

#include "Dialogs/PreferencesManager.h"
#include "Foundation/StringTable.h"
#include "Model/RgbColor.h"
#include "PrefsTestSupport.h"

namespace {

class PrefsGroupTest : public PrefsTest {};

TEST_F(PrefsGroupTest, UserFileOverridesShippedFileWhichOverridesTheDefault) {
    WriteText(ShippedFile(), "[Files]\nShipped=7\nBoth=1\nName=shipped\nColor=10,20,30\n");
    WriteText(UserFile(), "[Files]\nBoth=2\nName=user\n");
    PrefsGroup group(1, 13, u"Files", kPrefsVendorName);

    EXPECT_EQ(group.GetULong(u"Shipped", 99, false), 7u); // only in the shipped file
    EXPECT_EQ(group.GetULong(u"Both", 99, false), 2u);    // the user's file wins
    EXPECT_EQ(group.GetULong(u"Both", 99, true), 1u);     // the shipped settings
    EXPECT_EQ(group.GetULong(u"Neither", 99, false), 99u);
    EXPECT_EQ(group.GetShort(u"Both", -5, false), 2);
    EXPECT_EQ(group.GetUShort(u"Shipped", 0, false), 7);
    EXPECT_DOUBLE_EQ(group.GetDouble(u"Both", 0.5, true), 1.0);
    EXPECT_EQ(group.GetBool(u"Both", 0, false), 0); // "2" is not a true text
    String text;
    group.GetString(u"Name", u"default", text, false);
    EXPECT_EQ(Narrow(text), "user");
    group.GetString(u"Name", u"default", text, true);
    EXPECT_EQ(Narrow(text), "shipped");
    group.GetString(u"Missing", u"default", text, false);
    EXPECT_EQ(Narrow(text), "default");

    // A colour only the shipped file holds is returned, but the read answers for the user's file.
    RgbColor color;
    EXPECT_FALSE(group.GetColor(u"Color", RgbColor{9, 9, 9}, color, false));
    EXPECT_EQ(color.red, 10);
    EXPECT_EQ(color.blue, 30);
    EXPECT_TRUE(group.GetColor(u"Color", RgbColor{9, 9, 9}, color, true));
    EXPECT_FALSE(group.GetColor(u"Missing", RgbColor{9, 9, 9}, color, false));
    EXPECT_EQ(color.green, 9);
}

TEST_F(PrefsGroupTest, VersionIsReadFromTheUserFileAsThreeNumbers) {
    struct Case {
        const char* text;
        uint32_t version;
    } cases[] = {
        {"1.0.0", 1u << 24}, {"2.3.0x10", 2u << 24 | 3u << 16 | 16u}, {"1.0", 0}, {"1.0.0.0", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        WriteText(UserFile(), std::string("[Files]\nPrefsGroupVersion=") + c.text + "\n");
        PrefsGroup group(1, 13, u"Files", kPrefsVendorName);
        EXPECT_EQ(group.GetVersion(), c.version) << c.text;
    }
    // The shipped file's version is not the user's.
    std::filesystem::remove(UserFile());
    WriteText(ShippedFile(), "[Files]\nPrefsGroupVersion=1.0.0\n");
    EXPECT_EQ(PrefsGroup(1, 13, u"Files", kPrefsVendorName).GetVersion(), 0u);
}

TEST_F(PrefsGroupTest, SaveWritesTheVersionUntilAStartReadsIt) {
    PrefsGroup group(1, 13, u"Files", kPrefsVendorName);
    group.Save();
    EXPECT_EQ(ReadText(UserFile()), "[Files]\nPrefsGroupVersion=1.0.0\n");
    WriteText(UserFile(), "[Files]\n");
    group.Save(); // the field still holds 0: written again
    EXPECT_EQ(ReadText(UserFile()), "[Files]\nPrefsGroupVersion=1.0.0\n");

    PrefsGroup restarted(1, 13, u"Files", kPrefsVendorName);
    EXPECT_EQ(restarted.GetVersion(), PrefsGroup::GetCodeVersion(nullptr, nullptr, nullptr));
    WriteText(UserFile(), "[Files]\n");
    restarted.Save();
    EXPECT_EQ(ReadText(UserFile()), "[Files]\n");
}

TEST_F(PrefsGroupTest, SaveWritesOnlyTheChangedKeyAfterTheVersion) {
    WriteText(ShippedFile(), "[Files]\nMenuMaxFiles=8\nAutoSaveCommands=4\nPreviewImage=FALSE\n");
    FilePrefs group;
    EXPECT_EQ(group.MenuMaxFiles, 8u); // from the shipped file alone
    EXPECT_EQ(group.AutoSaveCommands, 4u);
    EXPECT_EQ(group.PreviewImage, 0);
    group.AutoSaveCommands = 12;
    group.Save();
    // The shipped values that did not change do not migrate into the user's file.
    EXPECT_EQ(ReadText(UserFile()), "[Files]\nPrefsGroupVersion=1.0.0\nAutoSaveCommands=12\n");

    FilePrefs restarted;
    EXPECT_EQ(restarted.AutoSaveCommands, 12u);
    EXPECT_EQ(restarted.MenuMaxFiles, 8u);
}

TEST_F(PrefsGroupTest, EmptyNamesGetFallbacks) {
    PrefsGroup group(1, 10, String(), String());
    EXPECT_EQ(Narrow(group.GetGroupName()), "PrefsGroup 1 10");
    EXPECT_EQ(Narrow(group.GetVendorName()), "Vendor 1");
}

TEST_F(PrefsGroupTest, ManagerCreatesTheTenGroupsInTheirOrder) {
    ASSERT_EQ(CreatePreferencesManager(), 1);
    PreferencesManager& manager = *gPrefsManager;
    const uint32_t order[] = {10, 17, 12, 13, 14, 15, 18, 16, 11, 20};
    ASSERT_EQ(manager.GetGroupCount(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(manager.GetGroup(i)->GetGroupId(), order[i]) << i;
    EXPECT_EQ(manager.fileGroup->GetGroupId(), 13u);
    EXPECT_EQ(manager.interfaceGroup->GetGroupId(), 20u);
    EXPECT_EQ(Narrow(manager.fileGroup->GetGroupName()), "Files");

    // Without a user's file the Misc defaults; the current drawing is untitled in the documents folder.
    EXPECT_EQ(manager.SelectMode, 1);
    EXPECT_DOUBLE_EQ(manager.ModelStartScale, 1.0);
    EXPECT_EQ(Narrow(manager.currentDrawing.name), "Untitled");
    EXPECT_EQ(manager.currentDrawing.folder, Wide(Scratch() / "docs" / "Vek" / "Morvelta" / ""));
    EXPECT_EQ(manager.currentDrawing.fileInfo1, -255);
    EXPECT_EQ(manager.defaultFolder.fileInfo1, 0);
    DeletePreferencesManager();
    EXPECT_EQ(gPrefsManager, nullptr);
    DeletePreferencesManager(); // nothing left to delete
    SaveAllPreferenceGroups();
}

TEST_F(PrefsGroupTest, MiscSettingsComeFromTheUserFileOnly) {
    WriteText(ShippedFile(), "[Misc]\nModelStartScale=2\nSelectMode=FALSE\n");
    WriteText(UserFile(), "[Misc]\nModelStartScale=0.5\n");
    CreatePreferencesManager();
    EXPECT_DOUBLE_EQ(gPrefsManager->ModelStartScale, 0.5);
    EXPECT_EQ(gPrefsManager->SelectMode, 1);
    DeletePreferencesManager();
}

} // namespace
