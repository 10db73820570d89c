// The text menus over the program's real menu bar: the Size check marks of a mixed selection and of
// metric sizes, the length of the Fonts menu, style toggles, case changes keeping line breaks, and the
// current text settings changed with nothing selected.
#include "Drafting/TextMenus.h"

#include "Drafting/DimensionStyle.h"
#include "Drafting/DimensionStyleTable.h"
#include "Drafting/Fonts.h"
#include "Drafting/TextEntity.h"
#include "Drafting/TextStyle.h"
#include "DraftingFixture.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Foundation/Units.h"
#include "Model/SelectionSet.h"
#include "Platform/SysFonts.h"
#include "Shell/MenuBar.h"
#include "Shell/MenuBuilders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The fixture builds the real main menus into its own bar and publishes that bar through
// gMainMenuBar, where the menu code looks for it. A test then adds selected texts, sends a command
// or a refresh, and reads the marks back from the bar.
class TextMenusTest : public DraftingFixture {
protected:
    void SetUp() override {
        DraftingFixture::SetUp();
        MakeUserSettingsFolder();
        // The font list is filled by hand before the menus are built, so the tests don't depend on
        // the fonts installed on the machine.
        const String families[] = {W("Arial"), W("Courier New")};
        const bool trueType[] = {true, true};
        SYS_FillFontList(families, trueType, 2);
        BuildMainMenus(&bar);
        gMainMenuBar = &bar;
        state->pendingGroup = 100;
        state->pendingItem = 1; // the selection tool
    }
    void TearDown() override {
        // The bar is a member and dies with the fixture, so the global must not outlive it.
        gMainMenuBar = nullptr;
        DraftingFixture::TearDown();
    }

    // Heights are stored in inches: 12 points become 12 / 72, about 0.1667. The text is left
    // selected, which makes it a target of the next menu command.
    TextEntity* AddText(const char16_t* string, double points) {
        auto* text = new TextEntity(Vec3{0, 0, 0}, string);
        text->SetHeight(points / 72, true);
        drawing.AddEntity(text);
        text->attributes.selected = 1;
        return text;
    }
    // A menu item's key is its group times 256 plus its number, so item 4 of group 156 is 39940.
    // An absent item also counts as unchecked.
    bool Checked(int group, int item) {
        MenuItem* entry = bar.menus->FindItem(group * 256 + item);
        return entry && entry->checked;
    }
    std::vector<int> CheckedSizes() {
        std::vector<int> out;
        for (int item = 1; item <= 17; ++item)
            if (Checked(156, item))
                out.push_back(item);
        return out;
    }

    MenuBar bar{1};
};

TEST_F(TextMenusTest, MixedPointSizesCheckOnlyTheOtherSizeItem) {
    AddText(u"twelve", 12);
    AddText(u"ten", 10);
    RefreshTextMenus(1);
    EXPECT_EQ(CheckedSizes(), std::vector<int>{17});
    // The first two texts must go, or the sizes would still be mixed.
    drawing.Clear(true);
    AddText(u"twelve", 12);
    RefreshTextMenus(1);
    EXPECT_EQ(CheckedSizes(), std::vector<int>{4}); // a point size matching no drawing size
}

// The return value is the drawing size item, with 17 when none fits, and the out parameter is the
// point size item, with 0 when none fits. An eighth of an inch is 9 points and so has both, 11 and
// 2. The tolerances differ: 0.2501 inches still counts as drawing size 15 but no longer as 18
// points.
TEST_F(TextMenusTest, SizeItemsOfAHeight) {
    struct Case {
        int16_t unit;
        double height; // inches
        int drawing, point;
    } cases[] = {
        {kUnitMillimetre, 5.0 / 25.4, 12, 0}, {kUnitMillimetre, 5.05 / 25.4, 12, 0},
        {kUnitMillimetre, 5.2 / 25.4, 17, 0}, {kUnitInch, 0.125, 11, 2},
        {kUnitInch, 12.0 / 72, 17, 4},        {kUnitInch, 0.25, 15, 6},
        {kUnitInch, 0.2501, 15, 0},           {kUnitInch, 0.252, 17, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        SetUnit(c.unit);
        // Starting from -1 shows up a point item that was never written, since 0 is a valid
        // answer.
        int point = -1;
        EXPECT_EQ(HeightToSizeItems(c.height, &point), c.drawing);
        EXPECT_EQ(point, c.point);
    }
}

TEST_F(TextMenusTest, FontsMenuIsBoundedByTheSetting) {
    std::vector<String> names;
    bool trueType[300];
    for (int i = 0; i < 300; ++i) {
        names.push_back(W(("Face " + std::to_string(1000 + i)).c_str()));
        trueType[i] = true;
    }
    SYS_FillFontList(names.data(), trueType, 300);
    String preferences;
    GetSystemFilePath(3, 0, &preferences);
    struct Case {
        // The setting is held between 1 and 250: 400 gives at most 250 fonts, and 0 still allows
        // one.
        uint32_t setting;
        int most;
    } cases[] = {{400, 250}, {1, 1}, {0, 1}, {30, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        IniPutULong(u"Fonts", u"NumFontItemsInMenu", c.setting, preferences.Text());
        BuildFontMenu(144, 0);
        int listed = 0;
        // Item 255 is left out of the count because it is the chooser and not a font.
        for (int index = 1; index < 255; ++index)
            listed += bar.menus->FindItem(144 * 256 + index) ? 1 : 0;
        EXPECT_LE(listed, c.most);
        EXPECT_NE(bar.menus->FindItem(144 * 256 + 255), nullptr); // the chooser's item closes the menu
    }
}

TEST_F(TextMenusTest, AFontUsedByATextComesFirstInTheFontsMenu) {
    // Neither current font is one of the two, so only the text can bring one forward.
    const DimensionStyle savedDimStyle = gDefaultDimStyle;
    gDefaultDimStyle.fontId = int16_t(kStrokeFontId);
    state->currentTextStyle.fontId = kStrokeFontId;
    int arial = -1, courier = -1;
    for (int i = 0; i < gFontList->Count(); ++i) {
        if (String(gFontList->At(i)->name).Equals(W("Arial")))
            arial = i;
        if (String(gFontList->At(i)->name).Equals(W("Courier New")))
            courier = i;
    }
    // Index 0 is refused along with -1, because the index serves below as a menu item number and
    // those start at 1.
    ASSERT_TRUE(arial > 0 && courier > 0);
    AddText(u"typed", 12)->SetFont(uint16_t(gFontList->At(courier)->fontId));
    RefreshStyleInUseFlags();
    BuildFontMenu(144, 0);
    gDefaultDimStyle = savedDimStyle;
    EXPECT_EQ(gFontList->At(courier)->inUse, 1);
    EXPECT_EQ(gFontList->At(arial)->inUse, 0);
    // The fonts in use open the list, behind the menu's own first item and before the others.
    Menu* fonts = bar.FindSubMenu(144);
    MenuItem* used = bar.menus->FindItem(144 * 256 + courier);
    ASSERT_TRUE(fonts && used);
    EXPECT_EQ(fonts->IndexOfItem(used), 2);
}

TEST_F(TextMenusTest, StyleItemsToggleAndPlainClears) {
    TextEntity* text = AddText(u"styled", 12);
    OnTextMenu(146, 2);
    OnTextMenu(146, 3);
    EXPECT_EQ(text->GetFontStyle(), kTextBold | kTextItalic);
    EXPECT_TRUE(Checked(146, 2) && Checked(146, 3) && !Checked(146, 1));
    OnTextMenu(146, 2);
    EXPECT_EQ(text->GetFontStyle(), kTextItalic);
    OnTextMenu(146, 4);
    // Bold is already off, so italic and the style of item 4 are what plain has to clear here.
    OnTextMenu(146, 1);
    EXPECT_EQ(text->GetFontStyle(), 0);
    EXPECT_TRUE(Checked(146, 1));
}

TEST_F(TextMenusTest, ChangingCaseKeepsLineBreaks) {
    // The text holds a backslash and a capital P as its line break code. Both commands must leave
    // that P alone while changing the letters around it.
    TextEntity* text = AddText(u"ab cd\\Pef", 12);
    OnTextMenu(135, 6);
    EXPECT_EQ(std::u16string(text->GetText()), u"AB CD\\PEF");
    OnTextMenu(135, 7);
    EXPECT_EQ(std::u16string(text->GetText()), u"Ab Cd\\Pef");
}

TEST_F(TextMenusTest, WithNothingSelectedTheTextToolsSettingsChange) {
    state->pendingItem = 13;
    // The starting height matches neither 12 points nor the sizes tried later, so a command that
    // did nothing would be noticed.
    state->currentTextStyle.height = 0.5f;
    OnTextMenu(156, 4);
    EXPECT_NEAR(state->currentTextStyle.GetHeight(1.0), 12.0 / 72, 1e-6);
    EXPECT_TRUE(Checked(156, 4));
    OnTextMenu(156, 10); // leaves the size
    EXPECT_NEAR(state->currentTextStyle.GetHeight(1.0), 12.0 / 72, 1e-6);
    // The selection tool with nothing selected: nothing changes.
    state->pendingItem = 1;
    OnTextMenu(156, 9);
    EXPECT_NEAR(state->currentTextStyle.GetHeight(1.0), 12.0 / 72, 1e-6);
}

} // namespace
