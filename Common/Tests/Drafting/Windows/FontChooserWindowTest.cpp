// The font chooser as a real bar: it mirrors what the text menus set, its boxes run the menus' style
// commands, and whether it was open comes back at the next start.
#include "Drafting/FontChooser.h"

#include "Drafting/Fonts.h"
#include "Drafting/TextMenus.h"
#include "Files/SystemFolders.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/QtControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFonts.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include <filesystem>
#include <string>

namespace {

class FontChooserWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        String folder;
        folder.FromUtf8(MORVELTA_RESOURCES "/Strings");
        savedTable = gStringTable;
        gStringTable = new StringTable(u"Strings_English", folder);
        ASSERT_TRUE(SYS_InitDialogClasses());
        gAppState = &state;
        state.pendingGroup = 100;
        state.pendingItem = 13; // the text tool: the menus act on the current text settings
        const String families[] = {String(u"Arial"), String(u"Courier New")};
        const bool trueType[] = {true, true};
        SYS_FillFontList(families, trueType, 2);
    }
    void TearDown() override {
        ShowFontChooser(0);
        gAppState = nullptr;
        delete gStringTable;
        gStringTable = savedTable;
    }
    static QWidget* Widget(int32_t id) { return WidgetOf(gFontChooser->FindControl(id)->Window()); }

    AppState state;
    StringTable* savedTable = nullptr;
};

TEST_F(FontChooserWindowTest, MirrorsTheMenusAndRunsTheirStyleCommands) {
    ShowFontChooser(1);
    ASSERT_NE(gFontChooser, nullptr);
    ASSERT_TRUE(gFontChooser->IsOpen());
    OnTextMenu(156, 4); // 12 points
    EXPECT_EQ(static_cast<QComboBox*>(Widget(104))->currentIndex(), 3);
    OnTextMenu(146, 2); // bold
    EXPECT_TRUE(static_cast<QCheckBox*>(Widget(105))->isChecked());
    OnTextMenu(144, FontIdToMenuIndex(int16_t(SYS_FindFontIndex(u"Courier New"))));
    EXPECT_EQ(static_cast<QComboBox*>(Widget(102))->currentText(), QString("Courier New"));

    // The italic box runs the Style menu's italic item.
    QTest::mouseClick(Widget(106), Qt::LeftButton, {}, QPoint(4, Widget(106)->height() / 2));
    EXPECT_EQ(state.currentTextStyle.style, kTextBold | kTextItalic);

    // With a tool the menus do not serve, the bar is disabled and emptied.
    state.pendingItem = 3;
    RefreshTextMenus(1);
    EXPECT_FALSE(Widget(102)->isEnabled());
    EXPECT_EQ(static_cast<QComboBox*>(Widget(104))->currentIndex(), -1);
    EXPECT_FALSE(static_cast<QCheckBox*>(Widget(105))->isChecked());
}

TEST_F(FontChooserWindowTest, OpenStateComesBackAtTheNextStart) {
    String dialogs;
    ASSERT_TRUE(GetSystemFilePath(3, 1, &dialogs));
    std::string path;
    for (int i = 0; i < dialogs.Length(); ++i)
        path += char(dialogs[i]);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    for (bool open : {true, false}) {
        SCOPED_TRACE(open);
        ShowFontChooser(open ? 1 : 0);
        FontChooserNotify(5, 0); // shut-down
        ShowFontChooser(0);
        FontChooserNotify(4, 0); // start-up
        EXPECT_EQ(gFontChooser != nullptr, open);
    }
}

} // namespace
