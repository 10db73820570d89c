// The attribute menus over the program's real menu bar: a colour on a mixed selection in one undo step
// and as the default, the layer-colour warning once, the width and pen-style items with a short pen
// table, user pen styles in the menus and their deletion keeping the later styles' entities on their
// styles, a fill item turning a closing chain into a polygon, and the beeps of unknown items.
#include "Drafting/AttributeMenus.h"

#include "AcisGEI/AcisGei.h"
#include "Curves/LineEntity.h"
#include "Drafting/LineStyleTable.h"
#include "Drafting/PenTable.h"
#include "Drafting/PolygonEntity.h"
#include "Drafting/PolygonFill.h"
#include "EntityFileSupport.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysSound.h"
#include "Shell/MenuBar.h"
#include "Shell/MenuBuilders.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives the text as a std::string so that a failed expectation prints it readably. A null result
// and the kUtf8TooSmall marker are both caught before the pointer is read, and both come out as an
// empty string.
std::string Utf8(const String& text) {
    char buffer[512];
    const char* bytes = text.ToUtf8(buffer, sizeof buffer);
    return bytes && bytes != kUtf8TooSmall ? std::string(bytes) : std::string();
}

bool Same(const RgbColor& a, const RgbColor& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

const RgbColor kRed{255, 0, 0};
const RgbColor kBlue{0, 0, 255};
const RgbColor kGreen{0, 255, 0};

// Runs each test with the global menu bar, undo list and named colours pointing at this fixture's
// own members, while the line style and pen tables are set up anew. Tests then drive
// OnAttributeMenu and look at the entities, the current attributes, the check marks and the stored
// preferences.
class AttributeMenusTest : public EntityFileFixture {
protected:
    void SetUp() override {
        EntityFileFixture::SetUp();
        MakeUserSettingsFolder();
        BuildMainMenus(&bar);
        gMainMenuBar = &bar;
        savedUndo_ = gUndoList;
        gUndoList = &undo;
        savedColors_ = gNamedColors;
        gNamedColors = &colors;
        // Dropping the table first removes user styles added earlier. The pen style test counts on
        // this, since it expects its first added style at index 10.
        DestroyLineStyleTable();
        CreateLineStyleTable();
        LoadPenTable(nullptr);
    }
    // The saved globals go back before the members are destroyed, so gUndoList, gNamedColors and
    // gMainMenuBar never outlive what they point at. The scripted answers end first, so none left
    // over reaches the next test.
    void TearDown() override {
        SYS_EndScriptedAnswers();
        undo.ClearAll();
        drawing.Clear(true);
        DestroyLineStyleTable();
        gNamedColors = savedColors_;
        gUndoList = savedUndo_;
        gMainMenuBar = nullptr;
        EntityFileFixture::TearDown();
    }

    // The line is handed to the drawing and the pointer returned is only for looking at it; tests
    // must not delete it. It is selected unless told otherwise, so merely adding a line turns
    // later menu commands from the defaults to the selection.
    LineEntity* AddLine(Vec3 a, Vec3 b, const RgbColor& color, bool selected = true) {
        auto* line = new LineEntity(a, b);
        line->attributes.lineAttributes.color = color;
        line->attributes.selected = selected ? 1 : 0;
        drawing.AddEntity(line);
        return line;
    }
    // A menu command is group * 256 + item, so item 3 of group 188 is looked up as 48131. An item
    // that does not exist counts as unchecked.
    bool Checked(int group, int item) {
        MenuItem* entry = bar.menus->FindItem(group * 256 + item);
        return entry && entry->checked;
    }
    // Collects the checked items among 1 to 39 in rising order. Comparing the whole list with {3}
    // therefore also proves that no other item in that range is still checked.
    std::vector<int> CheckedItems(int group) {
        std::vector<int> out;
        for (int item = 1; item < 40; ++item)
            if (Checked(group, item))
                out.push_back(item);
        return out;
    }
    static String Preferences() {
        String path;
        GetSystemFilePath(kUserSettingsFolder, 0, &path);
        return path;
    }
    static RgbColor StoredColor(const char16_t* section) {
        // The components start at 1, a colour no test expects, so a read that leaves them
        // untouched cannot pass for a stored colour.
        uint8_t r = 1, g = 1, b = 1;
        IniGetColor(section, u"PenColor", &r, &g, &b, Preferences().Text());
        return RgbColor{r, g, b};
    }
    static int StoredShort(const char16_t* section, const char16_t* key) {
        // The default of -99 is a value no test expects, which makes a missing key show up as a
        // failure instead of passing as 0.
        return IniGetShort(section, key, -99, nullptr, Preferences().Text());
    }

    MenuBar bar{1};
    UndoList undo;
    NamedColorTable colors;

private:
    UndoList* savedUndo_ = nullptr;
    NamedColorTable* savedColors_ = nullptr;
};

} // namespace

TEST_F(AttributeMenusTest, RedOnTwoLinesOfDifferentColoursIsOneUndoStep) {
    LineEntity* first = AddLine({0, 0, 0}, {2, 0, 0}, kBlue);
    LineEntity* second = AddLine({0, 1, 0}, {2, 1, 0}, kGreen);
    RefreshAttributeMenus();
    // One blue and one green line have no colour in common, so no colour item may be checked.
    EXPECT_EQ(CheckedItems(188), std::vector<int>{});

    OnAttributeMenu(188, 3);
    EXPECT_TRUE(Same(first->attributes.lineAttributes.color, kRed));
    EXPECT_TRUE(Same(second->attributes.lineAttributes.color, kRed));
    EXPECT_EQ(CheckedItems(188), std::vector<int>{3});
    // Two entities changed, yet there is a single group, so one undo must bring back both.
    EXPECT_EQ(undo.CountGroups(), 1);
    EXPECT_EQ(Utf8(undo.GroupFromEnd(1)->name), Utf8(StringRef(937).GetString()));
    // The current colour is left as it was.
    EXPECT_FALSE(Same(state->lineAttributes.color, kRed));

    // Each line has to return to its own earlier colour, blue and green, which shows that the step
    // recorded them separately.
    undo.Undo(1, 0);
    EXPECT_TRUE(Same(first->attributes.lineAttributes.color, kBlue));
    EXPECT_TRUE(Same(second->attributes.lineAttributes.color, kGreen));
}

TEST_F(AttributeMenusTest, AColourWithNothingSelectedBecomesTheDefaultPen) {
    const RgbColor magenta{255, 0, 255};
    // A pen style is applied first so that the later penIndex of 0 means something: picking a
    // plain colour has to release the style.
    state->lineAttributes.ApplyPen(nullptr, 3);
    ASSERT_EQ(state->lineAttributes.penIndex, 3);
    ASSERT_FALSE(Same(state->lineAttributes.color, magenta));
    OnAttributeMenu(188, 8);
    EXPECT_TRUE(Same(state->lineAttributes.color, magenta));
    EXPECT_EQ(state->lineAttributes.penIndex, 0);
    EXPECT_TRUE(Same(StoredColor(u"DefaultPen"), magenta));
    EXPECT_EQ(StoredShort(u"DefaultPen", u"PenStyle"), 0);
    // With nothing selected only the current attributes and the preferences change, and neither is
    // recorded for undo.
    EXPECT_EQ(undo.CountGroups(), 0);
    EXPECT_EQ(CheckedItems(188), std::vector<int>{8});
    // The title of submenu 134 depends on the selection: string 1784 while nothing is selected,
    // string 5512 once the added line is selected and the menus are refreshed.
    EXPECT_EQ(Utf8(bar.FindSubMenu(134)->text), Utf8(StringRef(1784).GetString()));
    AddLine({0, 0, 0}, {2, 0, 0}, kBlue);
    RefreshAttributeMenus();
    EXPECT_EQ(Utf8(bar.FindSubMenu(134)->text), Utf8(StringRef(5512).GetString()));
}

TEST_F(AttributeMenusTest, ALayerThatOverridesColoursWarnsOnceAndTakesTheColour) {
    LineEntity* first = AddLine({0, 0, 0}, {2, 0, 0}, kBlue);
    LineEntity* second = AddLine({0, 1, 0}, {2, 1, 0}, kGreen);
    LayerItem* layer = layers.GetItem(first->GetLayer());
    ASSERT_NE(layer, nullptr);
    // The flag is set on the layer of the first line, and the command must still colour both lines
    // after the box is answered.
    layer->layerFlags |= kLayerColorOverride;
    // One answer only: a second box would stop the test.
    SYS_ScriptBoxAnswer(SysButtonOk);
    OnAttributeMenu(188, 3);
    EXPECT_EQ(Utf8(SYS_LastScriptedBox().text), Utf8(StringRef(935).GetString()));
    EXPECT_EQ(Utf8(SYS_LastScriptedBox().caption), Utf8(StringRef(936).GetString()));
    EXPECT_TRUE(Same(first->attributes.lineAttributes.color, kRed));
    EXPECT_TRUE(Same(second->attributes.lineAttributes.color, kRed));
}

TEST_F(AttributeMenusTest, UnknownItemsAndGroupsBeepFourTimesAndChangeNothing) {
    LineEntity* line = AddLine({0, 0, 0}, {2, 0, 0}, kBlue);
    // A line type other than 0 is set beforehand, so a command that wrongly reset the type would
    // be noticed. The line is selected and would be the target of any item that was accepted.
    line->attributes.lineAttributes.SetLineType(2);
    // Covers items beyond the accepted ones in groups 190 and 191, item 0, and a group that is not
    // handled at all.
    const struct { int group, item; } cases[] = {{190, 12}, {190, 40}, {191, 14}, {191, 0}, {150, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + "/" + std::to_string(c.item));
        // The beep count runs on through the loop, so each case compares the difference rather
        // than the total.
        const int before = SYS_BeepCount();
        OnAttributeMenu(c.group, c.item);
        EXPECT_EQ(SYS_BeepCount() - before, 4);
        EXPECT_EQ(line->attributes.lineAttributes.lineType, 2);
        EXPECT_EQ(undo.CountGroups(), 0);
    }
}

TEST_F(AttributeMenusTest, WidthItemsFollowTheLabelledPens) {
    // Five pens: the labels of items 6 to 8 stay, and those items give width 0.
    for (int i = 5; i < kPenTableSize; ++i) {
        gPenTable[i].number = 0;
        gPenTable[i].label.Clear();
        gPenTable[i].width = 0;
    }
    // The text is kept before the menu is relabelled, because the check below is that an emptied
    // pen entry leaves its item's old text alone.
    const String seventh = bar.GetItemText(189, 7);
    SetPenMenuTexts(189, 1);
    EXPECT_EQ(Utf8(bar.GetItemText(189, 1)), Utf8(gPenTable[0].label));
    EXPECT_EQ(Utf8(bar.GetItemText(189, 5)), Utf8(gPenTable[4].label));
    EXPECT_EQ(Utf8(bar.GetItemText(189, 7)), Utf8(seventh));

    // Item n of the pen part reads gPenTable[n - 1] and stores its width negated, so item 2 gives
    // minus the width of entry 1. Items 10, 12 and 13 give the positive widths 1, 3 and 4, which
    // is the item less 9.
    const struct {
        int item;
        float width;
    } cases[] = {{2, -gPenTable[1].width}, {7, 0.0f}, {10, 1.0f}, {13, 4.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        OnAttributeMenu(189, c.item);
        EXPECT_FLOAT_EQ(state->lineAttributes.lineWidth, c.width);
        // Item 7 points at an emptied pen and sets width 0, and that width is shown by the check
        // mark on item 15, not on the item that was picked.
        EXPECT_EQ(CheckedItems(189), c.item == 7 ? std::vector<int>{15} : std::vector<int>{c.item});
    }
    // On a selected line: the width goes to the line, not to the current attributes.
    LineEntity* line = AddLine({0, 0, 0}, {2, 0, 0}, kBlue);
    OnAttributeMenu(189, 12);
    EXPECT_FLOAT_EQ(line->attributes.lineAttributes.lineWidth, 3.0f);
    // The 4.0 is left from item 13, the last case of the loop, and shows that the selection alone
    // took the new width.
    EXPECT_FLOAT_EQ(state->lineAttributes.lineWidth, 4.0f);
}

TEST_F(AttributeMenusTest, UserPenStylesAreListedCheckedAndDeletedWithoutLosingTheLaterOnes) {
    // These three become pen styles 10, 11 and 12, following nine that the new table already
    // holds.
    ASSERT_TRUE(gLineStyleTable->Add(W("Thin red"), kRed, 1.0f, 0, 1.0f));
    ASSERT_TRUE(gLineStyleTable->Add(W("Blue dash"), kBlue, 2.0f, 2, 1.0f));
    ASSERT_TRUE(gLineStyleTable->Add(W("Green"), kGreen, 3.0f, 0, 1.0f));
    LineEntity* onFirst = AddLine({0, 0, 0}, {2, 0, 0}, kBlue, false);
    // Only this line is selected, so the check mark in the pen style menu follows its style alone.
    LineEntity* onSecond = AddLine({0, 1, 0}, {2, 1, 0}, kBlue);
    LineEntity* onThird = AddLine({0, 2, 0}, {2, 2, 0}, kBlue, false);
    onFirst->attributes.lineAttributes.ApplyPen(onFirst, 10);
    onSecond->attributes.lineAttributes.ApplyPen(onSecond, 11);
    onThird->attributes.lineAttributes.ApplyPen(onThird, 12);
    RefreshAttributeMenus();
    // In menu 187 a user style sits at its index plus 14, so style 11 is item 25. Menus 207 and
    // 208 list user styles alone, counted from 1, which makes the same style item 2 there.
    EXPECT_EQ(Utf8(bar.GetItemText(187, 25)), "Blue dash");
    EXPECT_EQ(Utf8(bar.GetItemText(207, 2)), "Blue dash");
    EXPECT_EQ(Utf8(bar.GetItemText(208, 3)), "Green");
    EXPECT_EQ(CheckedItems(187), std::vector<int>{25});

    // Item 1 of menu 207 deletes style 10. The later styles move down by one, so the lines on 11
    // and 12 must be renumbered to 10 and 11 or they would show the wrong style. The line on the
    // deleted style drops to index 0.
    OnAttributeMenu(207, 1);
    EXPECT_EQ(gLineStyleTable->Count(), 11);
    EXPECT_EQ(onFirst->attributes.lineAttributes.penIndex, 0);
    EXPECT_TRUE(Same(onFirst->attributes.lineAttributes.color, kRed)); // keeps the look it had
    EXPECT_EQ(onSecond->attributes.lineAttributes.penIndex, 10);
    EXPECT_EQ(onThird->attributes.lineAttributes.penIndex, 11);
    EXPECT_EQ(Utf8(gLineStyleTable->At(10)->name), "Blue dash");
    // Item 26 held the third user style. With two left, the list ends at item 25 and the old last
    // item has to disappear.
    EXPECT_EQ(bar.menus->FindItem(187 * 256 + 26), nullptr);
    EXPECT_EQ(CheckedItems(187), std::vector<int>{24});

    // A built-in style from the menu on the selection: its colour and width, in one undo step.
    OnAttributeMenu(187, 5);
    // Item 5 is style 1: the built-in styles sit four places above their index in this menu,
    // unlike the user styles.
    EXPECT_EQ(onSecond->attributes.lineAttributes.penIndex, 1);
    EXPECT_EQ(Utf8(undo.GroupFromEnd(1)->name), Utf8(StringRef(5168).GetString()));
}

TEST_F(AttributeMenusTest, FillItemFiveMakesAPolygonOfTheClosingLinesAndFillsBoth) {
    ASSERT_EQ(AcisStartModeller(), 1);
    auto* polygon = new PolygonEntity;
    polygon->attributes.subtype = 10;
    const Vec3 corners[2] = {{5, 0, 0}, {7, 2, 0}};
    polygon->SetPoints(corners, 2);
    polygon->attributes.selected = 1;
    drawing.AddEntity(polygon);
    polygon->Regenerate();
    // The three lines run head to tail from (0,0) over (2,0) and (1,2) back to (0,0), so they
    // close into a triangle. AddLine leaves them selected together with the polygon.
    AddLine({0, 0, 0}, {2, 0, 0}, kBlue);
    AddLine({2, 0, 0}, {1, 2, 0}, kBlue);
    AddLine({1, 2, 0}, {0, 0, 0}, kBlue);
    gCurrentFillPattern = 0;

    OnAttributeMenu(147, 5);
    std::vector<PolygonEntity*> polygons;
    // The polygon made from the lines is not returned by the command, so the drawing's list is
    // searched for it.
    for (EntityListNode* node = drawing.head; node; node = node->next)
        if (node->entity->Kind() == kPolygonKind)
            polygons.push_back(static_cast<PolygonEntity*>(node->entity));
    ASSERT_EQ(polygons.size(), 2u);
    for (PolygonEntity* each : polygons)
        EXPECT_EQ(each->fillPattern, 27);
    // The selection took the pattern, so the current one must stay as it was.
    EXPECT_EQ(gCurrentFillPattern, 0);
    // Making the new polygon and filling both belong to one group, so a single undo also takes the
    // fill off the polygon that was there before.
    EXPECT_EQ(undo.CountGroups(), 1);
    EXPECT_EQ(Utf8(undo.GroupFromEnd(1)->name), Utf8(StringRef(942).GetString()));
    undo.Undo(1, 0);
    EXPECT_EQ(polygon->fillPattern, 0);
}

TEST_F(AttributeMenusTest, FillItemsWithoutAPolygonToFill) {
    // Lines that close nothing: nothing at all changes.
    AddLine({0, 0, 0}, {2, 0, 0}, kBlue);
    // Starting from 4, which is neither 0 nor the 27 that item 5 stands for, shows whether the
    // command touched the current pattern.
    gCurrentFillPattern = 4;
    OnAttributeMenu(147, 5);
    EXPECT_EQ(gCurrentFillPattern, 4);
    EXPECT_EQ(undo.CountGroups(), 0);
    // With nothing selected the pattern becomes the current one and the default.
    drawing.Clear(true);
    OnAttributeMenu(147, 5);
    EXPECT_EQ(gCurrentFillPattern, 27);
    EXPECT_EQ(gFillOn, 1);
    EXPECT_EQ(StoredShort(u"DefaultFill", u"FillPattern"), 27);
    EXPECT_EQ(CheckedItems(147), std::vector<int>{5});
    // Item 1 switches filling off, after item 5 had switched it on.
    OnAttributeMenu(147, 1);
    EXPECT_EQ(gFillOn, 0);
}

TEST_F(AttributeMenusTest, LineTypeAndArrowItemsOnTheSelectionAndAsDefaults) {
    LineEntity* line = AddLine({0, 0, 0}, {2, 0, 0}, kBlue);
    // The line type is the item less 1: item 3 gives type 2 here, and item 4 gives type 3 further
    // down.
    OnAttributeMenu(190, 3);
    EXPECT_EQ(line->attributes.lineAttributes.lineType, 2);
    EXPECT_EQ(state->lineAttributes.lineType, 0);
    OnAttributeMenu(191, 6); // item 6 is the ISO arrow
    EXPECT_EQ(line->attributes.lineAttributes.GetStartArrow(), 13);
    EXPECT_EQ(line->attributes.lineAttributes.GetEndArrow(), 13);
    EXPECT_EQ(CheckedItems(191), std::vector<int>{6});
    // The line type and the arrow were two commands, so they are two undo steps. The arrow command
    // set both ends within one of them.
    EXPECT_EQ(undo.CountGroups(), 2);

    // With the line no longer selected, the same menu groups now set the current attributes and
    // write the defaults to the preferences.
    line->attributes.selected = 0;
    OnAttributeMenu(190, 4);
    EXPECT_EQ(state->lineAttributes.lineType, 3);
    EXPECT_EQ(StoredShort(u"DefaultPen", u"PenPattern"), 3);
    OnAttributeMenu(191, 5);
    EXPECT_EQ(StoredShort(u"DefaultPen", u"PenArrowStartStyle"), 4);
    EXPECT_EQ(StoredShort(u"DefaultPen", u"PenArrowEndStyle"), 4);
}
