// The frame's menus: the built bars item by item with their command identifiers, state changes through
// the bar, the Help and measuring menus changed by their ini files, option lists and popup menus.
#include "Shell/MenuBar.h"
#include "../Foundation/StringTestSupport.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "Platform/SysMenus.h"
#include "Shell/CommandOptions.h"
#include "Shell/MenuBuilders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

String WidePath(const fs::path& path) {
    std::string utf8 = path.string();
    return String(std::u16string(utf8.begin(), utf8.end()).c_str());
}

// The entries of a menu: command identifiers, 0 for a separator, the identifier of a sub-menu.
std::vector<int32_t> Layout(const Menu* menu) {
    std::vector<int32_t> ids;
    // An entry holds either a sub-menu or an item, so subMenu is tested before item is touched. A
    // separator is an item whose commandId is 0.
    for (const Menu::Entry& entry : menu->entries)
        ids.push_back(entry.subMenu ? entry.subMenu->identifier : entry.item->commandId);
    return ids;
}

// Sums the arguments of each call, so a test can tell from one number both that the callback ran
// and what it was given. The fixed result 7 shows that the callback's own return value reaches the
// caller.
int32_t Counter = 0;
int32_t CountingCallback(int16_t group, int16_t item) {
    Counter += group * 256 + item;
    return 7;
}

// Each test starts with the string table loaded, two empty base folders for the ini files and no
// bars. The tests call BuildMenuBars themselves, because the ini files must be in place before the
// bars are built.
class MenuBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Base folder 0 points at the resources just long enough to load the strings, then moves
        // to the temporary install folder. Swapping the two steps would make the load look in an
        // empty folder. If the load fails, the assertion ends SetUp and the test body is not run.
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES "/").c_str());
        ASSERT_TRUE(LoadStringTable());
        mRoot = fs::temp_directory_path() / ("menus-" + std::to_string(::getpid()));
        fs::remove_all(mRoot);
        fs::create_directories(mRoot / "install" / "Help");
        fs::create_directories(mRoot / "common" / "Vek" / "Morvelta");
        // Joining with "" adds the trailing separator the base folders are given with, as in
        // ".../install/".
        SYS_OverrideBaseFolder(0, WidePath(mRoot / "install" / "").Text());
        SYS_OverrideBaseFolder(3, WidePath(mRoot / "common" / "").Text());
    }
    void TearDown() override {
        delete gMainMenuBar;
        delete gSecondMenuBar;
        // The pointers must go back to null after the deletes: BuildMenuBars keeps bars that
        // already exist, so a stale pointer would be taken for a built bar by the next test.
        gMainMenuBar = gSecondMenuBar = nullptr;
        SYS_EndScriptedAnswers();
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
        SYS_OverrideBaseFolder(3, nullptr);
        fs::remove_all(mRoot);
    }
    void WriteFile(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    void WriteHelpIni(const std::string& text) { WriteFile(mRoot / "install" / "Help" / "help.ini", text); }
    void WriteFileTestIni(const std::string& text) {
        WriteFile(mRoot / "common" / "Vek" / "Morvelta" / "FileTest.ini", text);
    }
    fs::path mRoot;
};

} // namespace

TEST_F(MenuBarTest, MainBarReadsAsListed) {
    BuildMenuBars();
    ASSERT_NE(gMainMenuBar, nullptr);
    // A menu's identifier is its group times 256: 129 * 256 = 33024 for the first drop-down and
    // 139 * 256 = 35584 for the last.
    EXPECT_EQ(Layout(gMainMenuBar->menus),
              (std::vector<int32_t>{33024, 33280, 33792, 34048, 34304, 34560, 34816, 35072, 35328, 35584}));
    struct Case {
        int16_t group;
        std::vector<int32_t> ids;
    };
    // An item's identifier is its group times 256 plus its item number, so item 4 of group 129 is
    // 33028. Separators mostly use up a number as well, which is why 33027 is skipped. A sub-menu
    // stands in its parent under its own identifier: 36096 in group 130 is 141 * 256. In groups
    // 138, 139, 191 and 204 number and position part ways, so an item's number can't be taken for
    // its place.
    const Case cases[] = {
        {129, {33025, 33026, 0,     33028, 33029, 33030, 33031, 0,     33033, 0,     33035, 33036,
               33037, 0,     33040, 33041, 0,     33043, 33044, 33045, 33046, 33047, 0,     33049}},
        {130, {33281, 33282, 0,     33284, 33285, 33286, 33287, 0, 33289, 33290, 33291, 0, 36096,
               46848, 0,     33297, 33298, 33299, 33300, 33301, 0, 33303, 0,     33305, 0, 33307}},
        {141, {36097, 36098, 36099, 36100}},
        {183, {46849, 46850, 46851, 46852}},
        {132, {33793, 0,     33795, 33796, 33797, 33798, 33799, 33800, 33801, 33802, 0,     33804,
               33805, 33806, 0,     33808, 35840, 37888, 33811, 0,     33813, 33814, 33815, 33816,
               33817, 33818, 33819, 33820, 33821, 0,     33823, 0,     33825, 33826, 33827}},
        {138,
         {35329, 0, 35337, 35339, 35340, 35342, 35344, 35343, 35347, 35348, 35345, 0, 35350, 0, 35352, 35353,
          0, 35355}},
        {139, {35585, 0, 35588, 35589, 35586, 0, 35591, 35593}},
        {133,
         {34049, 34050, 34051, 34052, 34053, 34054, 34055, 34056, 34057, 0, 34059, 3072, 3328, 3584, 0, 34064,
          34065, 34066}},
        {134, {47872, 48128, 48384, 48640, 0, 48896, 34310, 34311, 34312, 0, 37632, 49152, 34316, 34317}},
        {187, {47873, 52992, 53248, 0, 47877, 47878, 47879, 47880, 47881, 47882, 47883, 47884, 47885, 0}},
        {188, {48129, 48130, 48131, 48132, 48133, 48134, 48135, 48136, 48137, 0, 48139}},
        {189,
         {48385, 48386, 48387, 48388, 48389, 48390, 48391, 48392, 0, 48394, 48395, 48396, 48397, 0, 48399}},
        {190, {48641, 48642, 48643, 48644, 48645, 48646, 48647, 48648, 48649, 48650, 48651, 0, 48653}},
        {191, {48897, 48898, 48899, 48900, 48902, 48901, 48903, 48904, 48905, 48906, 48907, 48908, 48909}},
        {147, {37633, 37634, 37635, 37636, 37637, 37638, 37639, 37640, 37641, 0, 37643}},
        {192, {49153, 49154, 49155, 49156, 49157, 49158, 49159, 49160, 0, 49162}},
        {135, {36864, 39936, 37376, 0, 34565, 34566, 34567, 0, 34569, 34570, 34571}},
        {156,
         {39937, 39938, 39939, 39940, 39941, 39942, 39943, 39944, 39945, 0, 39947, 39948, 39949, 39950, 39951,
          0, 39953}},
        {146, {37377, 37378, 37379, 37380}},
        {136, {44544, 45056, 45312, 49920, 50176, 46336, 47104, 0, 34824}},
        {174, {44545, 44546, 44547, 44548, 0, 44550, 44551, 44552, 44553, 44554, 44555, 44556}},
        {176, {45057, 45058, 45059, 45060, 45061, 45062, 45063}},
        {177, {45313, 45314, 45315, 45316, 45317, 45318}},
        {184, {47105, 47106, 47107, 47108, 47109, 47110, 47111, 47112, 47113, 47114, 47115}},
        {137,
         {35073, 35074, 35075, 35076, 0, 35078, 35079, 35080, 35081, 35082, 0, 35084, 35085, 35086, 0, 35088,
          35089, 0, 52224}},
        {204, {52226, 52228, 52229, 52225}},
    };
    for (const Case& c : cases) {
        Menu* menu = gMainMenuBar->FindSubMenu(c.group);
        ASSERT_NE(menu, nullptr) << c.group;
        EXPECT_EQ(Layout(menu), c.ids) << "menu group " << c.group;
        EXPECT_EQ(menu->GetCount(), static_cast<int32_t>(c.ids.size())) << c.group;
    }
    // Group 131 has no menu, and asking for it gives null rather than an empty menu.
    EXPECT_EQ(gMainMenuBar->FindSubMenu(131), nullptr);
    // These groups do have a menu in the bar, but it is built with nothing in it.
    for (int16_t empty : {12, 13, 14, 140, 148, 144, 207, 208})
        EXPECT_EQ(gMainMenuBar->FindSubMenu(empty)->GetCount(), 0) << empty;

    // Texts come from their numbers; keys show behind the text; the bitmap items read "bitmap".
    EXPECT_EQ(Str(gMainMenuBar->GetItemText(129, 1)), NumberedStr(1702));
    EXPECT_EQ(Str(gMainMenuBar->GetItemText(129, 9)), u"&Properties...");
    Menu* file = gMainMenuBar->FindSubMenu(129);
    // The item keeps its bare text, and the shortcut is added after a tab in the native menu
    // alone. Native positions count from 1 and include separators.
    EXPECT_EQ(Str(SYS_GetMenuItemText(file->native, 1)), NumberedStr(1702) + u"\tCtrl+N");
    EXPECT_EQ(Str(SYS_GetMenuItemText(file->native, 4)), NumberedStr(1704) + u"\tCtrl+F4");
    Menu* edit = gMainMenuBar->FindSubMenu(130);
    EXPECT_EQ(Str(SYS_GetMenuItemText(edit->native, 2)), NumberedStr(3984) + u"\tCtrl+Shift+Z");
    EXPECT_EQ(Str(SYS_GetMenuItemText(edit->native, 11)), NumberedStr(1725) + u"\t~");
    EXPECT_EQ(Str(SYS_GetMenuItemText(gMainMenuBar->menus->native, 2)), NumberedStr(1718));
    EXPECT_EQ(Str(gMainMenuBar->GetItemText(191, 6)), u"bitmap");
    EXPECT_EQ(Str(gMainMenuBar->GetItemText(176, 1)), NumberedStr(2024));

    // Every item and menu has its text (a number without a text would leave it blank).
    std::vector<const Menu*> pending{gMainMenuBar->menus};
    while (!pending.empty()) {
        const Menu* menu = pending.back();
        pending.pop_back();
        for (const Menu::Entry& entry : menu->entries) {
            if (entry.subMenu) {
                EXPECT_FALSE(entry.subMenu->text.IsEmpty()) << entry.subMenu->identifier;
                pending.push_back(entry.subMenu);
            } else {
                EXPECT_FALSE(entry.item->text.IsEmpty()) << entry.item->commandId;
            }
        }
    }

    // Initial states.
    EXPECT_FALSE(gMainMenuBar->menus->FindItem(33031)->IsEnabled());
    EXPECT_FALSE(gMainMenuBar->menus->FindItem(33305)->IsEnabled());
    EXPECT_FALSE(gMainMenuBar->menus->FindItem(33307)->IsEnabled()); // Link Entities
    EXPECT_TRUE(gMainMenuBar->menus->FindItem(33030)->IsEnabled());
    // The items with callbacks of their own.
    EXPECT_EQ(gMainMenuBar->menus->FindItem(33827)->group, 0);
    EXPECT_EQ(gMainMenuBar->menus->FindItem(34317)->group, 1);
    EXPECT_EQ(gMainMenuBar->menus->FindItem(34317)->callback == MenuCommandCallback, false);
    EXPECT_EQ(gMainMenuBar->menus->FindItem(33025)->callback, MenuCommandCallback);
}

TEST_F(MenuBarTest, SecondBarAndSecondBuild) {
    BuildMenuBars();
    MenuBar* main = gMainMenuBar;
    MenuBar* second = gSecondMenuBar;
    // A second build must leave existing bars alone. The pointers taken before it show that
    // neither bar was replaced.
    BuildMenuBars();
    EXPECT_EQ(gMainMenuBar, main);
    EXPECT_EQ(gSecondMenuBar, second);
    EXPECT_EQ(Layout(second->menus), (std::vector<int32_t>{33024, 35584}));
    // The short bar reuses the main bar's identifiers, so the last item is still 33049 although it
    // stands in fourth place. The same command thus has one number in both bars.
    EXPECT_EQ(Layout(second->FindSubMenu(129)), (std::vector<int32_t>{33025, 33026, 0, 33049}));
    EXPECT_EQ(Layout(second->FindSubMenu(139)),
              (std::vector<int32_t>{35585, 0, 35588, 35589, 35586, 0, 35591, 35593}));
}

TEST_F(MenuBarTest, HelpMenuFollowsHelpIni) {
    struct Case {
        const char* ini;
        std::vector<int32_t> ids;
        std::u16string first; // text of the first item; empty: the default
    };
    // The extra guides get numbers 10 and 11 (35594 and 35595) but stand right after the first
    // item, before the separator. An empty value such as "UserGuide3=" adds no item, and
    // "UseThese=0" switches the whole section off. In the last case the first item has no entry
    // and keeps its default text while the other two are still added.
    const Case cases[] = {
        {nullptr, {35585, 0, 35588, 35589, 35586, 0, 35591, 35593}, u""},
        {"[MenuText]\r\nUserGuide=Guide\r\nUserGuide2=Second guide\r\nUserGuide3=\r\n",
         {35585, 35594, 0, 35588, 35589, 35586, 0, 35591, 35593},
         u"Guide"},
        {"[MenuText]\r\nUseThese=0\r\nUserGuide=Guide\r\nUserGuide2=Second\r\nUserGuide3=Third\r\n",
         {35585, 0, 35588, 35589, 35586, 0, 35591, 35593},
         u""},
        {"[MenuText]\r\nUserGuide2=Two\r\nUserGuide3=Three\r\nHomePage=Home\r\n",
         {35585, 35594, 35595, 0, 35588, 35589, 35586, 0, 35591, 35593},
         u""},
    };
    for (const Case& c : cases) {
        // The file of the previous case is removed first, so the case without an ini really runs
        // without one.
        fs::remove(mRoot / "install" / "Help" / "help.ini");
        if (c.ini)
            WriteHelpIni(c.ini);
        BuildMenuBars();
        Menu* help = gMainMenuBar->FindSubMenu(139);
        EXPECT_EQ(Layout(help), c.ids) << (c.ini ? c.ini : "no file");
        EXPECT_EQ(Str(help->ItemAt(1)->GetText()), c.first.empty() ? NumberedStr(1835) : c.first);
        // The bars have to go before the next case, or BuildMenuBars would keep them and the new
        // ini would have no effect.
        delete gMainMenuBar;
        delete gSecondMenuBar;
        gMainMenuBar = gSecondMenuBar = nullptr;
    }
    WriteHelpIni("[MenuText]\r\nHomePage=Home\r\n");
    BuildMenuBars();
    // GetItemText goes by item number, not by position: number 4 is 35588, which stands third in
    // the menu. Number 5 has no entry in the ini and keeps its own text.
    EXPECT_EQ(Str(gMainMenuBar->GetItemText(139, 4)), u"Home");
    EXPECT_EQ(Str(gMainMenuBar->GetItemText(139, 5)), NumberedStr(3177));
}

TEST_F(MenuBarTest, FileTestIniAddsTheTestManager) {
    struct Case {
        const char* ini;
        bool shown;
    };
    // The value counts as on for 1 and for "true" in either case. Other words, such as "yes",
    // leave the item out.
    const Case cases[] = {{nullptr, false},
                          {"[Menu]\r\nShow=1\r\n", true},
                          {"[Menu]\r\nShow=TRUE\r\n", true},
                          {"[Menu]\r\nShow=true\r\n", true},
                          {"[Menu]\r\nShow=yes\r\n", false},
                          {"[Menu]\r\nShow=0\r\n", false}};
    for (const Case& c : cases) {
        fs::remove(mRoot / "common" / "Vek" / "Morvelta" / "FileTest.ini");
        if (c.ini)
            WriteFileTestIni(c.ini);
        BuildMenuBars();
        Menu* measure = gMainMenuBar->FindSubMenu(137);
        // Without the test manager the menu ends in a sub-menu, whose entry has no item, so the
        // item pointer is checked before its identifier is read. 35093 is 137 * 256 + 21.
        EXPECT_EQ(measure->entries.back().item && measure->entries.back().item->commandId == 35093, c.shown)
            << (c.ini ? c.ini : "no file");
        if (c.shown) {
            EXPECT_EQ(Str(measure->entries.back().item->GetText()), u"File Test Manager...");
            // The plain menu has 19 entries, so the test manager brings two: its own item as
            // number 21 and one entry before it.
            EXPECT_EQ(measure->entries.size(), 21u);
        }
        delete gMainMenuBar;
        delete gSecondMenuBar;
        gMainMenuBar = gSecondMenuBar = nullptr;
    }
}

TEST_F(MenuBarTest, EnablingCheckingAndRenaming) {
    BuildMenuBars();
    MenuBar* bar = gMainMenuBar;
    // Starts from an item that is built disabled and then takes one that is built enabled, so both
    // calls have to change something.
    bar->EnableItem(129, 7, true);
    EXPECT_TRUE(bar->menus->FindItem(33031)->IsEnabled());
    bar->EnableItem(129, 5, false);
    EXPECT_FALSE(bar->menus->FindItem(33029)->IsEnabled());
    bar->CheckItem(132, 31, true);
    EXPECT_TRUE(bar->menus->FindItem(33823)->IsChecked());
    bar->CheckItem(188, 2, true);
    bar->CheckItem(188, 3, true);
    // The result is the number of entries gone through, separator included, and not the number of
    // ticks removed: group 188 has 11 entries, of which two were ticked.
    EXPECT_EQ(bar->UncheckAll(188), 11);
    EXPECT_FALSE(bar->menus->FindItem(48130)->IsChecked());
    EXPECT_FALSE(bar->menus->FindItem(48131)->IsChecked());
    // Item 0 is the drop-down's own entry on the bar; a position without an item is set directly.
    bar->EnableItem(129, 0, false);
    // Position 1 of the native bar is the drop-down of group 129. Its state is held in the bar, so
    // it is read there and not in the menu itself.
    EXPECT_NE(SYS_GetMenuItemState(bar->menus->native, 1) & MF_GRAYED, 0u);
    bar->EnableItem(129, 0, true);
    EXPECT_EQ(SYS_GetMenuItemState(bar->menus->native, 1) & MF_GRAYED, 0u);
    Menu* view = bar->FindSubMenu(132);
    // Position 17 in group 132 is the empty sub-menu 140. It has no item to hold a state, so the
    // check reads the native menu.
    EXPECT_NE(SYS_GetMenuItemState(view->native, 17) & MF_GRAYED, 0u); // built disabled
    bar->EnableItem(132, 17, true);
    EXPECT_EQ(SYS_GetMenuItemState(view->native, 17) & MF_GRAYED, 0u);
    EXPECT_NE(SYS_GetMenuItemState(bar->FindSubMenu(187)->native, 2) & MF_GRAYED, 0u);
    // Position 12 of group 133 is the sub-menu of group 12 (3072), so the tick is set on the
    // sub-menu's entry in its parent.
    bar->CheckItem(133, 12, true);
    EXPECT_NE(SYS_GetMenuItemState(bar->FindSubMenu(133)->native, 12) & MF_CHECKED, 0u);
    EXPECT_EQ(SYS_GetMenuItemState(bar->FindSubMenu(129)->native, 5) & MF_GRAYED, MF_GRAYED);
    // A separator stays disabled.
    bar->FindSubMenu(129)->ItemAt(3)->SetEnabled(true);
    EXPECT_FALSE(bar->FindSubMenu(129)->ItemAt(3)->IsEnabled());

    bar->SetItemText(130, 1, String(u"Undo Move"));
    EXPECT_EQ(Str(bar->GetItemText(130, 1)), u"Undo Move");
    EXPECT_EQ(Str(SYS_GetMenuItemText(bar->FindSubMenu(130)->native, 1)), u"Undo Move");
    // No item (134, 0): the attribute menu itself is retitled, in its parent too.
    bar->SetItemText(134, 0, String(u"Attributes of the selection"));
    EXPECT_EQ(Str(bar->FindSubMenu(134)->text), u"Attributes of the selection");
    // Group 134 is the fifth drop-down, hence position 5. The second change of title below shows
    // that the entry is still found once its text is no longer the built one.
    EXPECT_EQ(Str(SYS_GetMenuItemText(bar->menus->native, 5)), u"Attributes of the selection");
    bar->SetItemText(134, 0, String(u"Pen"));
    EXPECT_EQ(Str(SYS_GetMenuItemText(bar->menus->native, 5)), u"Pen");
    EXPECT_TRUE(bar->GetItemText(134, 99).IsEmpty());

    // Running by identifier: the item's callback with its arguments; an unknown identifier runs nothing.
    Menu* work = bar->FindSubMenu(12);
    // Group 12 is built empty, so the test can fill it by itself. Its item has identifier 12 * 256
    // + 1 = 3073 and passes 12 and 1 to the callback, which makes Counter 3073 as well.
    work->AppendItem(new MenuItem(String(u"Plane 1"), 12 * 256 + 1, 0, 0, CountingCallback, 12, 1));
    Counter = 0;
    EXPECT_EQ(bar->RunItem(12 * 256 + 1), 7);
    EXPECT_EQ(Counter, 12 * 256 + 1);
    EXPECT_EQ(bar->RunItem(12 * 256 + 2), 0);
    EXPECT_EQ(bar->menus->FindItem(0)->commandId, 0); // separators are found by identifier 0

    // Truncating: beyond the end nothing goes; from 1 everything.
    EXPECT_TRUE(bar->TruncateMenu(12, 5));
    EXPECT_EQ(work->GetCount(), 1);
    EXPECT_TRUE(bar->TruncateMenu(12, 1));
    EXPECT_EQ(work->GetCount(), 0);
    EXPECT_TRUE(work->entries.empty());
    EXPECT_FALSE(bar->TruncateMenu(99, 1));

    // Deleting a sub-menu entry removes its native entry too, so positions stay in step.
    Menu* edit = bar->FindSubMenu(130);
    // Position 13 of group 130 is the sub-menu 141, with 183 right behind it at 14. After the
    // delete 183 must move up to 13, in step with the native menu. Positions count from 1, so 0 is
    // refused just like 99.
    ASSERT_TRUE(edit->DeleteEntry(13));
    EXPECT_EQ(bar->FindSubMenu(141), nullptr);
    EXPECT_EQ(edit->GetCount(), static_cast<int32_t>(edit->entries.size()));
    EXPECT_EQ(edit->PositionOfSubMenu(bar->FindSubMenu(183)), 13);
    EXPECT_FALSE(edit->DeleteEntry(0));
    EXPECT_FALSE(edit->DeleteEntry(99));
}

TEST_F(MenuBarTest, FractionMenuAndTextSizeMenu) {
    BuildMenuBars();
    Menu* fractions = gMainMenuBar->FindSubMenu(176);
    // The bar is built with this menu filled already. Emptying it first makes sure that the seven
    // items checked come from this call.
    gMainMenuBar->TruncateMenu(176, 1);
    FillFractionMenu(fractions, true);
    EXPECT_EQ(Layout(fractions), (std::vector<int32_t>{45057, 45058, 45059, 45060, 45061, 45062, 45063}));
    // The flag passed as true decides the first text: here it is number 3270, whereas the bar as
    // built shows number 2024 in the same place.
    EXPECT_EQ(Str(fractions->ItemAt(1)->GetText()), NumberedStr(3270));
    EXPECT_EQ(Str(fractions->ItemAt(2)->GetText()), u"1/2");
    EXPECT_EQ(Str(fractions->ItemAt(7)->GetText()), u"1/64");

    // A menu outside the bar keeps the dash forms.
    Menu detached(String(u"fractions"), 200 * 256);
    FillFractionMenu(&detached, true);
    EXPECT_EQ(Str(detached.ItemAt(2)->GetText()), u"1-2");
    EXPECT_EQ(Str(detached.ItemAt(7)->GetText()), u"1-64");

    Menu* sizes = CreateTextSizeMenu(18);
    std::vector<int32_t> expected;
    // A 0 in this list stands for a separator, which uses up a number: sizes 1 to 9, a gap at 10,
    // 11 to 15, a gap at 16 and then 17. Item 11 of group 18 is thus 18 * 256 + 11 = 4619. The
    // caller owns the menu and deletes it.
    for (int item : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 11, 12, 13, 14, 15, 0, 17})
        expected.push_back(item ? 18 * 256 + item : 0);
    EXPECT_EQ(Layout(sizes), expected);
    EXPECT_EQ(sizes->identifier, 18 * 256);
    delete sizes;
}

TEST_F(MenuBarTest, OptionLists) {
    String text;
    CommandOptionList(18, text);
    // Each option is preceded by the character 1, the first one too, so counting that character
    // gives the number of options.
    EXPECT_EQ(Str(text), u"\x0001" + NumberedStr(2301) + u"\x0001" + NumberedStr(2302));
    // The string still holds the two options of the call before, so a command without options has
    // to clear it and not just leave it alone.
    CommandOptionList(30, text);
    EXPECT_TRUE(text.IsEmpty());
    CommandOptionList(79, text);
    std::u16string joined = Str(text);
    EXPECT_EQ(std::count(joined.begin(), joined.end(), u'\x0001'), 6);
    EXPECT_NE(joined.find(u"\x0001" + NumberedStr(2374) + u"\x0001" + NumberedStr(5859)),
              std::u16string::npos);
    CommandOptionList(26, text);
    joined = Str(text);
    EXPECT_EQ(std::count(joined.begin(), joined.end(), u'\x0001'), 5);
}

TEST_F(MenuBarTest, PopupMenuWithoutChoiceGivesTheDefault) {
    PopupMenu popup(22);
    popup.AddItem(1, String(u"one"));
    popup.AddSeparator();
    popup.AddItem(3, String(u"three"));
    // The separator counts and takes position 2, which is why the next item is number 3.
    EXPECT_EQ(popup.GetCount(), 3);
    EXPECT_EQ(Str(popup.GetItemText(3)), u"three");
    // An answer of 0 plays a menu closed without a choice. Show then falls back to its fourth
    // argument and splits it: 22 * 256 + 3 gives item 3 and group 22, and 0 gives 0 for both.
    // Starting group at -1 proves that it is written even then. A real choice, as in the last
    // call, overrides the default.
    SYS_ScriptMenuAnswer(0);
    int16_t group = -1;
    EXPECT_EQ(popup.Show(-1, 10, 10, 0, &group), 0);
    EXPECT_EQ(group, 0);
    SYS_ScriptMenuAnswer(0);
    EXPECT_EQ(popup.Show(-1, 10, 10, 22 * 256 + 3, &group), 3);
    EXPECT_EQ(group, 22);
    SYS_ScriptMenuAnswer(22 * 256 + 1);
    EXPECT_EQ(popup.Show(-1, 10, 10, 0, &group), 1);
}

TEST_F(MenuBarTest, TextSizesFollowTheDrawingUnit) {
    PreferencesManager prefs;
    PreferencesManager* saved = gPrefsManager;
    // The global points at a local object here, so it must be put back before the test ends. It is
    // put back before the texts are compared, which also shows that a menu's texts are settled
    // when it is created and don't follow the preferences later.
    gPrefsManager = &prefs;
    prefs.unitsGroup->unit = kUnitMillimetre;
    Menu* metric = CreateTextSizeMenu(156);
    prefs.unitsGroup->unit = kUnitInch;
    Menu* inches = CreateTextSizeMenu(156);
    gPrefsManager = saved;
    const char16_t* const kMetric[] = {u"3.5 mm", u"5.0", u"7.0", u"10.0", u"15.0"};
    for (int i = 0; i < 5; ++i) {
        // Numbers 11 to 15 are the five sizes that depend on the unit. In millimetres just the
        // first one names the unit; in inches the texts are numbers 1938 to 1942 of the string
        // table.
        EXPECT_EQ(Str(metric->ItemAt(11 + i)->GetText()), kMetric[i]);
        EXPECT_EQ(Str(inches->ItemAt(11 + i)->GetText()), NumberedStr(1938 + i));
    }
    delete metric;
    delete inches;
}

// Ctrl with + and - are only shown: the event pump posts those two commands itself. "~" has no modifier.
TEST_F(MenuBarTest, KeysRegisteredByTheMenus) {
    // TearDown does not empty the accelerator table, so keys from earlier tests could still be in
    // it. Clearing it first leaves the keys of this one build.
    SYS_FreeAccelerators();
    BuildMenuBars();
    bool tilde = false;
    for (int32_t i = 0; i < SYS_GetAcceleratorCount(); ++i) {
        AcceleratorRecord record = SYS_GetAccelerator(i);
        // These are items 21 and 22 of group 132. Registering them as well would run each command
        // twice for one key press, as the event pump already posts it.
        EXPECT_NE(record.command, 33813);
        EXPECT_NE(record.command, 33814);
        if (record.command == 33291) {
            tilde = true;
            EXPECT_EQ(record.key, u'~');
            EXPECT_EQ(record.flags & 0x1C, 0);
        }
    }
    // The checks on the key sit inside the loop and would pass unseen if the command never came
    // up. This flag makes its absence a failure.
    EXPECT_TRUE(tilde);
    Menu* view = gMainMenuBar->FindSubMenu(132);
    EXPECT_EQ(Str(SYS_GetMenuItemText(view->native, 21)), NumberedStr(1762) + u"\tCtrl++");
    SYS_FreeAccelerators();
}

// Every item of the main bar reads as the command it runs: the bar is compared item by item with the
// table of command identifiers and texts in MainMenuTexts.txt (one "identifier<TAB>text" line each, in
// menu order, the text without its shortcut). A text that lands on the wrong number in the strings file,
// or an item built with the wrong number, shows here. Set MORVELTA_UPDATE_MENU_TEXTS=1 to rewrite the
// table after a deliberate change, and read the difference before keeping it.
TEST_F(MenuBarTest, EveryItemOfTheMainBarReadsAsItsCommand) {
    BuildMenuBars();
    ASSERT_NE(gMainMenuBar, nullptr);
    std::string listed;
    std::vector<const Menu*> pending{gMainMenuBar->menus};
    // The holder is a temporary, so its buffer is copied into a std::string before the statement
    // ends.
    auto utf8 = [](const String& text) { return std::string(BufferHolder(&text).Get()); };
    // A std::function, because the lambda has to call itself by name. Each call has its own list
    // of seen texts, so two different menus may hold the same text.
    std::function<void(const Menu*)> walk = [&](const Menu* menu) {
        std::vector<std::string> seen;
        for (const Menu::Entry& entry : menu->entries) {
            const int32_t id = entry.subMenu ? entry.subMenu->identifier : entry.item->commandId;
            if (id == 0)
                continue;
            const std::string text = utf8(entry.subMenu ? entry.subMenu->text : entry.item->text);
            // A sub-menu's own line is written before the lines of its items, so the table follows
            // the menus from top to bottom, depth first.
            listed += std::to_string(id) + "\t" + text + "\n";
            // Two items of one menu never read alike: one of them would be on the wrong number. (The
            // owner-drawn line-style items all read "bitmap".)
            std::string plain;
            // The "&" that marks the access key is dropped before comparing, so "&Copy" and
            // "Cop&y" would count as the same text.
            for (char c : text)
                if (c != '&')
                    plain += c;
            EXPECT_TRUE(plain == "bitmap" || std::count(seen.begin(), seen.end(), plain) == 0)
                << "\"" << plain << "\" twice in menu " << menu->identifier;
            seen.push_back(plain);
            if (entry.subMenu)
                walk(entry.subMenu);
        }
    };
    walk(gMainMenuBar->menus);
    const fs::path table = fs::path(MORVELTA_TEST_DATA) / "Shell" / "MainMenuTexts.txt";
    // The variable's presence is what counts, not its value, so setting it to 0 rewrites the table
    // too. The comparison below then reads back what was just written and passes, which is why
    // such a run proves nothing about the texts.
    if (std::getenv("MORVELTA_UPDATE_MENU_TEXTS")) {
        fs::create_directories(table.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the table is
        // complete on disk before it is read again.
        std::ofstream(table, std::ios::binary) << listed;
    }
    std::ifstream in(table, std::ios::binary);
    // The extra parentheses around the first argument keep the line from being read as a function
    // declaration. A table that can't be opened gives an empty string, so the test fails rather
    // than passing without a comparison.
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(listed, expected) << "the main bar's items differ from " << table;
}
