// The frame's menus, built in code at start-up: the main bar's ten menus, the second bar's File and Help
// menus, and the drafting menus (work planes, attributes, text, dimensions, measuring).
#include "Shell/MenuBuilders.h"

#include "Drafting/HatchPalette.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Platform/SysImages.h"
#include "Shell/EditMenu.h"
#include "Shell/MenuBar.h"
#include "Tools/AddOnTools.h"
#include "Tools/FileTestManager.h"
#include "Views/LightTools.h"

namespace {

// Builds the menu trees of the two bars from constant tables and small helper loops. An item is
// identified by its group times 256 plus its item number, and for most items the same pair goes to
// MenuCommandCallback, so the group numbers here have to agree with the cases in RunGroupHandler.
// BuildMenuBars stores a new bar in its global and then hangs the finished menus in it, left to
// right. Texts come from the string table by number, except for a few literals and the Help texts
// that "help.ini" can replace. States such as enabled items and metric labels are worked out once,
// while the menus are built.
constexpr int16_t kFileGroup = 129;
constexpr int16_t kViewGroup = 132;
constexpr int16_t kWorkPlaneGroup = 133;
constexpr int16_t kAttributeGroup = 134;
constexpr int16_t kTextGroup = 135;
constexpr int16_t kDimensionGroup = 136;
constexpr int16_t kMeasureGroup = 137;
constexpr int16_t kWindowGroup = 138;
constexpr int16_t kHelpGroup = 139;
constexpr int16_t kFractionGroup = 176;
// The folder kinds of "help.ini" and "FileTest.ini".
constexpr int16_t kHelpIniFolder = 9;
constexpr int16_t kFileTestIniFolder = 5;

constexpr int16_t C = kMenuKeyCtrl;
constexpr int16_t A = kMenuKeyAlt;
constexpr int16_t S = kMenuKeyShift;

// One row of a menu table: item 0 is a separator.
struct Row {
    // The number is a command code, not a position: the tables may list items out of order or
    // leave gaps, and renumbering a row changes the command that runs.
    int16_t item;
    uint32_t text;
    // Key and modifiers default to 0, meaning no shortcut, so a plain row needs two values and a
    // separator is just {0, 0}.
    int16_t key = 0;
    int16_t modifiers = 0;
};

// The menu's own identifier is the group times 256, the value an item 0 would have. That is free
// because item 0 stands for a separator in the tables.
Menu* NewMenu(uint32_t title, int16_t group) {
    return new Menu(NumberedText(title), group * 256);
}

MenuItem* NewItem(int16_t group, int16_t item, const String& text, int16_t key = 0, int16_t modifiers = 0) {
    // Group 129 and item 5 give 129 * 256 + 5 = 33029. Item numbers have to stay below 256, or an
    // identifier would run into the next group. The product is computed as int, since groups from
    // 128 up no longer fit in 16 bits once multiplied.
    return new MenuItem(text, group * 256 + item, key, modifiers, MenuCommandCallback, group, item);
}

void AppendRows(Menu* menu, int16_t group, const Row* rows, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // The row's text, key and modifiers are ignored for a separator.
        if (rows[i].item == 0)
            menu->AppendSeparator();
        else
            menu->AppendItem(
                NewItem(group, rows[i].item, NumberedText(rows[i].text), rows[i].key, rows[i].modifiers));
    }
}

// Takes the row count from the array type, so a table can grow or shrink without a separate count
// to keep in step.
template <size_t N>
void AppendRows(Menu* menu, int16_t group, const Row (&rows)[N]) {
    AppendRows(menu, group, rows, N);
}

// A menu of the group with the table's entries.
template <size_t N>
Menu* TableMenu(uint32_t title, int16_t group, const Row (&rows)[N]) {
    Menu* menu = NewMenu(title, group);
    AppendRows(menu, group, rows);
    return menu;
}

// Items first..first+count-1 of the group with consecutive text numbers.
void AppendRun(Menu* menu, int16_t group, int16_t firstItem, uint32_t firstText, int count) {
    // The width menu's call with first item 10, first text 1905 and count 4 makes items 10 to 13
    // with texts 1905 to 1908. It works only where the string table holds the texts in menu order
    // without gaps; a separator inside a run needs two calls.
    for (int i = 0; i < count; ++i)
        menu->AppendItem(NewItem(group, static_cast<int16_t>(firstItem + i), NumberedText(firstText + i)));
}

void AppendBitmaps(Menu* menu, int16_t group, const int16_t* items, const char16_t* const* names,
                   size_t count) {
    // The two arrays run in parallel: names[i] is the picture of items[i], and both need at least
    // count entries. The count is passed by hand here, so it must change together with the arrays.
    for (size_t i = 0; i < count; ++i)
        menu->AppendBitmapItem(
            new MenuBitmapItem(names[i], group * 256 + items[i], MenuCommandCallback, group, items[i]));
}

int32_t HatchItemCallback(int16_t code, int16_t) {
    // The item's second code is dropped. The first one tells the two hatch entries at the end of
    // the attribute menu apart, with 0 for item 12 and 1 for item 13.
    return OnHatchCommand(code, 0);
}

// --- File, Edit, View, Window, Help ---

Menu* BuildFileMenu() {
    // The table is split in two because a Row holds only a text number, while item 9 between the
    // halves has a literal text.
    static const Row kRows[] = {{1, StringNo(1702), 'N', C},
                                {2, StringNo(1703), 'O', C},
                                {0, 0},
                                {4, StringNo(1704), kMenuKeyF4, C},
                                {5, StringNo(1705), 'S', C},
                                {6, StringNo(1706)},
                                {7, StringNo(1707)},
                                {0, 0}};
    static const Row kRest[] = {{0, 0},
                                {11, StringNo(1708)},
                                {12, StringNo(1709)},
                                {13, StringNo(4546)},
                                {0, 0},
                                {16, StringNo(1710)},
                                {17, StringNo(1711)},
                                {0, 0},
                                {19, StringNo(1748)},
                                {20, StringNo(1712)},
                                {21, StringNo(1713), 'P', C},
                                {22, StringNo(1714)},
                                {23, StringNo(5435)},
                                {0, 0},
                                {25, StringNo(1716), 'Q', C}};
    Menu* menu = TableMenu(StringNo(1701), kFileGroup, kRows);
    // This text is a literal, so it stays the same whatever the string table holds.
    menu->AppendItem(NewItem(kFileGroup, 9, String(u"&Properties...")));
    AppendRows(menu, kFileGroup, kRest);
    // Counted from one with the separators, the seventh entry is item 7. Further down, positions
    // and item numbers part: item 16 is the fifteenth entry.
    menu->ItemAt(7)->SetEnabled(false);
    return menu;
}

Menu* BuildShortFileMenu() {
    static const Row kRows[] = {
        {1, StringNo(1702), 'N', C}, {2, StringNo(1703), 'O', C}, {0, 0}, {25, StringNo(1716), 'Q', C}};
    // The items keep the numbers they have in the full File menu, 25 for the last one included, so
    // both bars send the same commands to the same handler.
    return TableMenu(StringNo(1701), kFileGroup, kRows);
}

Menu* BuildEditMenu() {
    static const Row kHead[] = {{1, StringNo(1618), 'Z', C},
                                {2, StringNo(3984), 'Z', C | S},
                                {0, 0},
                                {4, StringNo(1719), 'X', C},
                                {5, StringNo(1720), 'C', C},
                                {6, StringNo(1721)},
                                {7, StringNo(1722), 'V', C},
                                {0, 0},
                                {9, StringNo(1723), 'A', C},
                                {10, StringNo(5448), 'A', C | S},
                                {11, StringNo(1725), '~'},
                                {0, 0}};
    static const Row kTail[] = {{0, 0},
                                {17, StringNo(1727)},
                                {18, StringNo(1728)},
                                {19, StringNo(1729)},
                                {20, StringNo(1730)},
                                {21, StringNo(5199)},
                                {0, 0},
                                {23, StringNo(1745), 'D', C},
                                {0, 0},
                                {25, StringNo(1732)},
                                {0, 0},
                                {27, StringNo(1733)}};
    static const Row kGrouping[] = {
        {1, StringNo(1856)}, {2, StringNo(1857)}, {3, StringNo(1858)}, {4, StringNo(1859)}};
    static const Row kOrder[] = {
        {1, StringNo(1850)}, {2, StringNo(1851)}, {3, StringNo(1852)}, {4, StringNo(1853)}};
    Menu* menu = TableMenu(StringNo(1718), kEditGroup, kHead);
    // The two submenus have groups of their own, 141 and 183, so their items 1 to 4 clash neither
    // with each other nor with the Edit items. The separator ending kHead and the one starting
    // kTail frame them.
    menu->AppendSubMenu(TableMenu(StringNo(1855), 141, kGrouping));
    menu->AppendSubMenu(TableMenu(StringNo(1849), 183, kOrder));
    AppendRows(menu, kEditGroup, kTail);
    // Entry 7, counted from one, is item 7 with Ctrl+V. Its state is asked for once, at build
    // time; later clipboard changes do not pass through this function.
    menu->ItemAt(7)->SetEnabled(SYS_PasteClipboardBitmap(1));
    // Looked up by identifier because positions no longer match item numbers after the submenus:
    // 12 head entries and 2 submenus come first, which makes item 25 the twenty-fourth entry.
    menu->FindItem(kEditGroup * 256 + 25)->SetEnabled(false);
    // Linking entities has no command behind it.
    menu->FindItem(kEditGroup * 256 + 27)->SetEnabled(false);
    return menu;
}

Menu* BuildViewMenu() {
    static const Row kHead[] = {{1, StringNo(1755), 'R', C},
                                {0, 0},
                                {3, StringNo(4013), '1', A},
                                {4, StringNo(1757), '2', A},
                                {5, StringNo(1758), '3', A},
                                {6, StringNo(4012)},
                                {7, StringNo(4014)},
                                {8, StringNo(2139)},
                                {9, StringNo(1759)},
                                {10, StringNo(1760)},
                                {0, 0},
                                {12, StringNo(1769)},
                                {13, StringNo(4397)},
                                {14, StringNo(4398)},
                                {0, 0},
                                {16, StringNo(1761)}};
    static const Row kTail[] = {{19, StringNo(4457)},         {0, 0},
                                {21, StringNo(1762), '+', C}, {22, StringNo(1763), '-', C},
                                {23, StringNo(1764)},         {24, StringNo(1765), 'F', C},
                                {25, StringNo(1766), '4', A}, {26, StringNo(1767), '6', A},
                                {27, StringNo(1768)},         {28, StringNo(4403)},
                                {29, StringNo(4452)},         {0, 0},
                                {31, StringNo(1743)},         {0, 0},
                                {33, StringNo(4404), 'T', C}, {34, StringNo(4405)}};
    Menu* menu = TableMenu(StringNo(1754), kViewGroup, kHead);
    // Both submenus start without items. In the dispatch, group 140 selects a saved view by its
    // negated number and group 148 deletes one.
    menu->AppendSubMenu(NewMenu(StringNo(1863), 140));
    menu->AppendSubMenu(NewMenu(StringNo(1861), 148));
    AppendRows(menu, kViewGroup, kTail);
    // This entry calls AmbientLightCommand directly with codes 0 and 0 instead of going through
    // MenuCommandCallback. Its identifier still belongs to the View group, so 35 must not be
    // reused there.
    menu->AppendItem(
        new MenuItem(NumberedText(StringNo(3163)), kViewGroup * 256 + 35, 0, 0, AmbientLightCommand, 0, 0));
    // Entries 17 and 18 are the two empty submenus, since kHead has 16 entries, separators
    // counted. A row added to or removed from kHead shifts them, and these two numbers have to
    // follow.
    menu->EnableAt(17, false);
    menu->EnableAt(18, false);
    return menu;
}

Menu* BuildWindowMenu() {
    // The rows stand in display order, not number order: 16 comes before 15, and 17 after 20.
    // PaletteMenuCommand receives the item number, so rows can be moved freely as long as they
    // keep their numbers.
    static const Row kRows[] = {{1, StringNo(1814)},
                                {0, 0},
                                {9, StringNo(1818)},
                                {11, StringNo(1819)},
                                {12, StringNo(4212)},
                                {14, StringNo(1817)},
                                {16, StringNo(1731), 'I', C},
                                {15, StringNo(1724)},
                                {19, StringNo(1820)},
                                {20, StringNo(4706)},
                                {17, StringNo(5690)},
                                {0, 0},
                                {22, StringNo(4407)},
                                {0, 0},
                                {24, StringNo(1824)},
                                {25, StringNo(1825)},
                                {0, 0},
                                {27, StringNo(1826)}};
    return TableMenu(StringNo(1813), kWindowGroup, kRows);
}

// The text of a Help item: the key's value of section "MenuText" of "help.ini", unless "UseThese" is
// false or the value is missing or empty.
String ReadHelpMenuText(const String& path, const char16_t* key, const String& defaultText) {
    // The default of 1 makes a file without "UseThese" count as switched on, so a lone text key in
    // it is enough to take effect.
    if (!IniGetBool(u"MenuText", u"UseThese", 1, path.Text()))
        return defaultText;
    String value;
    // With an empty default, a missing key and an empty one look alike, and both end in the
    // caller's text.
    IniGetString(u"MenuText", key, u"", &value, path.Text());
    return value.IsEmpty() ? defaultText : value;
}

Menu* BuildHelpMenu() {
    String path;
    GetFolderFilePath(kHelpIniFolder, u"help.ini", &path);
    Menu* menu = NewMenu(StringNo(1834), kHelpGroup);
    // Leaves out an entry whose text is empty. Items 10 and 11 have an empty default, so they
    // appear only when "help.ini" gives them a text; the first guide has a default from the string
    // table.
    auto add = [&](int16_t item, const String& text) {
        if (!text.IsEmpty())
            menu->AppendItem(NewItem(kHelpGroup, item, text));
    };
    add(1, ReadHelpMenuText(path, u"UserGuide", NumberedText(StringNo(1835))));
    add(10, ReadHelpMenuText(path, u"UserGuide2", String()));
    add(11, ReadHelpMenuText(path, u"UserGuide3", String()));
    menu->AppendSeparator();
    // The entries from here on bypass the empty-text test. The three read from the file fall back
    // to numbered texts, and the file decides only their wording, not their item numbers or order.
    menu->AppendItem(
        NewItem(kHelpGroup, 4, ReadHelpMenuText(path, u"HomePage", NumberedText(StringNo(3176)))));
    menu->AppendItem(
        NewItem(kHelpGroup, 5, ReadHelpMenuText(path, u"TechSupport", NumberedText(StringNo(3177)))));
    menu->AppendItem(
        NewItem(kHelpGroup, 2, ReadHelpMenuText(path, u"CurVersion", NumberedText(StringNo(1838)))));
    menu->AppendSeparator();
    menu->AppendItem(NewItem(kHelpGroup, 7, NumberedText(StringNo(5406))));
    menu->AppendItem(NewItem(kHelpGroup, 9, NumberedText(StringNo(1837))));
    return menu;
}

// --- the drafting menus ---

Menu* BuildWorkPlaneMenu() {
    static const Row kHead[] = {{1, StringNo(4547)}, {2, StringNo(1772)},
                                {3, StringNo(1773)}, {4, StringNo(1774)},
                                {5, StringNo(1775)}, {6, StringNo(1776)},
                                {7, StringNo(1777)}, {8, StringNo(1778)},
                                {9, StringNo(1779)}, {0, 0},
                                {11, StringNo(4548)}};
    static const Row kTail[] = {
        {0, 0}, {16, StringNo(1736), 'G', C}, {17, StringNo(1781)}, {18, StringNo(4705)}};
    Menu* menu = TableMenu(StringNo(1771), kWorkPlaneGroup, kHead);
    // These submenus are added without items. Their groups 12, 13 and 14 give the menu identifiers
    // 3072, 3328 and 3584.
    menu->AppendSubMenu(NewMenu(StringNo(4549), 12));
    menu->AppendSubMenu(NewMenu(StringNo(4550), 13));
    menu->AppendSubMenu(NewMenu(StringNo(4665), 14));
    AppendRows(menu, kWorkPlaneGroup, kTail);
    return menu;
}

Menu* BuildLineStyleMenu() {
    Menu* menu = NewMenu(StringNo(5202), 187);
    menu->AppendItem(NewItem(187, 1, NumberedText(StringNo(3594))));
    menu->AppendSubMenu(NewMenu(StringNo(5200), 207));
    menu->AppendSubMenu(NewMenu(StringNo(5201), 208));
    menu->AppendSeparator();
    static const uint32_t kStyles[] = {StringNo(4781), StringNo(4782), StringNo(4783),
                                       StringNo(4784), StringNo(4785), StringNo(4786),
                                       StringNo(4787), StringNo(4788), StringNo(4789)};
    // Items 5 to 13 take the nine texts in table order: i = 0 makes item 5 with text 4781, i = 8
    // makes item 13 with text 4789. The limit 9 must match the table's length.
    for (int i = 0; i < 9; ++i)
        menu->AppendItem(NewItem(187, static_cast<int16_t>(5 + i), NumberedText(kStyles[i])));
    menu->AppendSeparator();
    // Entries 2 and 3, counted from one, are the submenus of groups 207 and 208. They hold no
    // items at this point, so they start disabled. An entry inserted before them would move the
    // positions.
    menu->EnableAt(2, false);
    menu->EnableAt(3, false);
    return menu;
}

Menu* BuildAttributeMenu() {
    // The submenus use separate groups, which RunGroupHandler sends to the one handler
    // OnAttributeMenu together with the group number. Item 1 of the pen menu (188) and item 1 of
    // the width menu (189) are told apart by that group alone.
    Menu* menu = NewMenu(StringNo(1784), kAttributeGroup);
    menu->AppendSubMenu(BuildLineStyleMenu());

    Menu* pen = NewMenu(StringNo(1911), 188);
    static const Row kPen[] = {{1, StringNo(1912)}, {2, StringNo(1913)},
                               {3, StringNo(1914)}, {4, StringNo(1915)},
                               {5, StringNo(1916)}, {6, StringNo(1917)},
                               {7, StringNo(1918)}, {8, StringNo(1919)},
                               {9, StringNo(5646)}, {0, 0},
                               {11, StringNo(1920)}};
    AppendRows(pen, 188, kPen);
    menu->AppendSubMenu(pen);

    Menu* width = NewMenu(StringNo(1896), 189);
    // The texts run on across the separators while the item numbers skip one: items 1 to 8 use
    // 1897 to 1904, items 10 to 13 use 1905 to 1908, and item 15 uses 1909.
    AppendRun(width, 189, 1, StringNo(1897), 8);
    width->AppendSeparator();
    AppendRun(width, 189, 10, StringNo(1905), 4);
    width->AppendSeparator();
    width->AppendItem(NewItem(189, 15, NumberedText(StringNo(1909))));
    menu->AppendSubMenu(width);

    Menu* lineType = NewMenu(StringNo(1882), 190);
    AppendRun(lineType, 190, 1, StringNo(1883), 11);
    lineType->AppendSeparator();
    lineType->AppendItem(NewItem(190, 13, NumberedText(StringNo(1894))));
    menu->AppendSubMenu(lineType);
    menu->AppendSeparator();

    Menu* arrows = NewMenu(StringNo(1880), 191);
    // Items 6 and 5 are swapped on purpose of display only: the fifth picture, ARROW_ISO.bmp,
    // sends item 6 and the sixth, ARROW_NONE.bmp, sends item 5. Sorting this array without the
    // names would pair pictures with the wrong commands.
    static const int16_t kArrowItems[] = {1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12, 13};
    static const char16_t* const kArrowNames[] = {u"ARROW_FANCYFILL.bmp",
                                                  u"ARROW_BLOCKFILL.bmp",
                                                  u"ARROW_FANCYOUTLINE.bmp",
                                                  u"ARROW_PLAIN.bmp",
                                                  u"ARROW_ISO.bmp",
                                                  u"ARROW_NONE.bmp",
                                                  u"ARROW_SLANTRIGHT.bmp",
                                                  u"ARROW_SLANTLEFT.bmp",
                                                  u"ARROW_CIRCLEFILL.bmp",
                                                  u"ARROW_CIRCLEOUTLINE.bmp",
                                                  u"PEN_ARROWHEADS_DATUMFILL.bmp",
                                                  u"PEN_ARROWHEADS_DATUMOUTLINE.bmp",
                                                  u"PEN_ARROWHEADS_X.bmp"};
    AppendBitmaps(arrows, 191, kArrowItems, kArrowNames, 13);
    menu->AppendSubMenu(arrows);
    static const Row kArrowSwitches[] = {
        {6, StringNo(1785)}, {7, StringNo(1786)}, {8, StringNo(1787)}, {0, 0}};
    AppendRows(menu, kAttributeGroup, kArrowSwitches);

    Menu* patterns = NewMenu(StringNo(1876), 147);
    patterns->AppendItem(NewItem(147, 1, NumberedText(StringNo(1877))));
    // Item n shows SOLPAT_n.bmp, for n from 2 to 9. Items 1 and 11, before and after the pictures,
    // are text entries of the same group.
    static const int16_t kPatternItems[] = {2, 3, 4, 5, 6, 7, 8, 9};
    static const char16_t* const kPatternNames[] = {u"SOLPAT_2.bmp", u"SOLPAT_3.bmp", u"SOLPAT_4.bmp",
                                                    u"SOLPAT_5.bmp", u"SOLPAT_6.bmp", u"SOLPAT_7.bmp",
                                                    u"SOLPAT_8.bmp", u"SOLPAT_9.bmp"};
    AppendBitmaps(patterns, 147, kPatternItems, kPatternNames, 8);
    patterns->AppendSeparator();
    patterns->AppendItem(NewItem(147, 11, NumberedText(StringNo(1878))));
    menu->AppendSubMenu(patterns);

    Menu* fill = NewMenu(StringNo(1865), 192);
    AppendRun(fill, 192, 1, StringNo(1866), 8);
    fill->AppendSeparator();
    fill->AppendItem(NewItem(192, 10, NumberedText(StringNo(1874))));
    menu->AppendSubMenu(fill);

    // The two hatch entries have identifiers in the attribute group but carry codes 0 and 1 for
    // HatchItemCallback, so choosing one does not reach OnAttributeMenu by way of
    // MenuCommandCallback.
    menu->AppendItem(new MenuItem(NumberedText(StringNo(3158)), kAttributeGroup * 256 + 12, 0, 0,
                                  HatchItemCallback, 0, 0));
    menu->AppendItem(new MenuItem(NumberedText(StringNo(3159)), kAttributeGroup * 256 + 13, 0, 0,
                                  HatchItemCallback, 1, 0));
    return menu;
}

Menu* BuildTextMenu() {
    Menu* menu = NewMenu(StringNo(1789), kTextGroup);
    // The three submenus come from the builders that other code can call with a different group.
    // The numbers 144, 156 and 146 are the ones RunGroupHandler passes to OnTextMenu. The font
    // submenu is added with a title and no items.
    menu->AppendSubMenu(CreateFontMenu(144));
    menu->AppendSubMenu(CreateTextSizeMenu(156));
    menu->AppendSubMenu(CreateTextStyleMenu(146));
    static const Row kRows[] = {{0, 0}, {5, StringNo(1790)}, {6, StringNo(1791)},  {7, StringNo(1792)},
                                {0, 0}, {9, StringNo(5313)}, {10, StringNo(5314)}, {11, StringNo(5315)}};
    AppendRows(menu, kTextGroup, kRows);
    return menu;
}

Menu* BuildDimensionMenu() {
    Menu* menu = NewMenu(StringNo(1794), kDimensionGroup);

    Menu* tolerance = NewMenu(StringNo(2002), 174);
    AppendRun(tolerance, 174, 1, StringNo(2003), 4);
    tolerance->AppendSeparator();
    // The pictures continue the numbering of group 174 after the four text entries: items 1 to 4,
    // a separator, then 6 to 12.
    static const int16_t kToleranceItems[] = {6, 7, 8, 9, 10, 11, 12};
    static const char16_t* const kToleranceNames[] = {
        u"DIMLINTOL_XXX.bmp",          u"DIMLINTOL_XXXTOL.bmp",  u"DIMLINTOL_XXXUPPERLOWER.bmp",
        u"DIMLINTOL_YYYsXXX.bmp",      u"DIMLINTOL_YYYdXXX.bmp", u"DIMLINTOL_XXXBASIC.bmp",
        u"DIMLINTOL_XXXNOTTOSCALE.bmp"};
    AppendBitmaps(tolerance, 174, kToleranceItems, kToleranceNames, 7);
    menu->AppendSubMenu(tolerance);

    // The menu is created in the same group that FillFractionMenu gives its items, because that
    // function uses kFractionGroup whatever menu it receives.
    Menu* linear = NewMenu(StringNo(2023), kFractionGroup);
    FillFractionMenu(linear, false);
    menu->AppendSubMenu(linear);

    Menu* angular = NewMenu(StringNo(3161), 177);
    // Shares its texts with the decimal form of the linear menu but stops one earlier: six items
    // with 2024 to 2029, against seven with 2024 to 2030.
    AppendRun(angular, 177, 1, StringNo(2024), 6);
    menu->AppendSubMenu(angular);

    // This menu and the next show the same six texts, 2009 to 2014. Only the groups 195 and 196
    // tell OnDimensionMenu which of them was used.
    Menu* linear2 = NewMenu(StringNo(2008), 195);
    AppendRun(linear2, 195, 1, StringNo(2009), 6);
    menu->AppendSubMenu(linear2);
    Menu* angular2 = NewMenu(StringNo(5449), 196);
    AppendRun(angular2, 196, 1, StringNo(2009), 6);
    menu->AppendSubMenu(angular2);

    static const Row kSwitches[] = {{1, StringNo(1948)}, {2, StringNo(1949)}};
    menu->AppendSubMenu(TableMenu(StringNo(1947), 181, kSwitches));
    // Item n chooses standard n of the style table, so items 6 and 7 carry the names of standards 6 and 7
    // (GOST and Architecture); the names of standards 5 and 6 would show BSI twice and hide Architecture.
    static const Row kStyles[] = {{1, StringNo(2064)},  {2, StringNo(2065)}, {3, StringNo(2067)},
                                  {4, StringNo(2068)},  {5, StringNo(2069)}, {6, StringNo(4116)},
                                  {7, StringNo(4121)},  {8, StringNo(2071)}, {9, StringNo(2072)},
                                  {10, StringNo(2073)}, {11, StringNo(5101)}};
    menu->AppendSubMenu(TableMenu(StringNo(2063), 184, kStyles));
    menu->AppendSeparator();
    menu->AppendItem(NewItem(kDimensionGroup, 8, NumberedText(StringNo(1797))));
    return menu;
}

// Ignores both codes, as a single entry uses it, and returns 1, the value MenuCommand gives for a
// handled command.
int32_t TestManagerCallback(int16_t, int16_t) {
    RunTestManager();
    return 1;
}

Menu* BuildMeasureMenu() {
    static const Row kRows[] = {{1, StringNo(1801)},
                                {2, StringNo(1802)},
                                {3, StringNo(1803)},
                                {4, StringNo(1804)},
                                {0, 0},
                                {6, StringNo(1805)},
                                {7, StringNo(1806)},
                                {8, StringNo(1807)},
                                {9, StringNo(1808)},
                                {10, StringNo(3155)},
                                {0, 0},
                                {12, StringNo(3475)},
                                {13, StringNo(3474)},
                                {14, StringNo(4406)},
                                {0, 0},
                                {16, StringNo(1811)},
                                {17, StringNo(1812)},
                                {0, 0}};
    // Item 1 is listed last on purpose of the table's order; AnalysisDisplayCommand gets the
    // number, not the position.
    static const Row kAnalysis[] = {
        {2, StringNo(3151)}, {4, StringNo(3152)}, {5, StringNo(3153)}, {1, StringNo(3154)}};
    Menu* menu = TableMenu(StringNo(1800), kMeasureGroup, kRows);
    menu->AppendSubMenu(TableMenu(StringNo(3150), 204, kAnalysis));
    // Called before the optional test entry, which is therefore appended after anything this call
    // adds.
    AddOnToolMenu(menu);

    String path;
    // The file is read only if its path was obtained. The default of 0 keeps the entry hidden
    // unless "Show" is switched on, the reverse of "UseThese" in the Help menu.
    if (GetFolderFilePath(kFileTestIniFolder, u"FileTest.ini", &path) &&
        IniGetBool(u"Menu", u"Show", 0, path.Text())) {
        menu->AppendSeparator();
        menu->AppendItem(new MenuItem(String(u"File Test Manager..."), kMeasureGroup * 256 + 21, 0, 0,
                                      TestManagerCallback, 0, 0));
    }
    return menu;
}

} // namespace

Menu* CreateTextStyleMenu(int16_t group) {
    // The items take the group passed in, so a menu made for another group sends its commands
    // there with the same item numbers 1 to 4.
    static const Row kRows[] = {
        {1, StringNo(1923)}, {2, StringNo(1924)}, {3, StringNo(1925)}, {4, StringNo(1926)}};
    return TableMenu(StringNo(1922), group, kRows);
}

Menu* CreateTextSizeMenu(int16_t group) {
    Menu* menu = NewMenu(StringNo(1928), group);
    AppendRun(menu, group, 1, StringNo(1929), 9);
    menu->AppendSeparator();
    // The unit is tested once, at build time, so an existing menu keeps its labels when the unit
    // changes. Both branches make items 11 to 15, so the item number alone does not tell a handler
    // which set was shown.
    if (IsMetricUnit(-1)) {
        static const char16_t* const kMetric[] = {u"3.5 mm", u"5.0", u"7.0", u"10.0", u"15.0"};
        for (int16_t i = 0; i < 5; ++i)
            menu->AppendItem(NewItem(group, static_cast<int16_t>(11 + i), String(kMetric[i])));
    } else {
        AppendRun(menu, group, 11, StringNo(1938), 5);
    }
    menu->AppendSeparator();
    menu->AppendItem(NewItem(group, 17, NumberedText(StringNo(1943))));
    return menu;
}

Menu* CreateFontMenu(int16_t group) {
    return NewMenu(StringNo(1945), group);
}

// Appends without clearing. On a menu that already holds these items it would add a second set
// with the same identifiers, so the menu has to be emptied before it is filled again. A null menu
// is ignored.
void FillFractionMenu(Menu* menu, bool fractional) {
    if (!menu)
        return;
    if (!fractional) {
        AppendRun(menu, kFractionGroup, 1, StringNo(2024), 7);
        return;
    }
    // The two arrays run in parallel and start at item 2, because item 1 has a numbered text: 1-2
    // and 1/2 belong to item 2, 1-64 and 1/64 to item 7.
    static const char16_t* const kDashed[] = {u"1-2", u"1-4", u"1-8", u"1-16", u"1-32", u"1-64"};
    static const char16_t* const kSlashed[] = {u"1/2", u"1/4", u"1/8", u"1/16", u"1/32", u"1/64"};
    menu->AppendItem(NewItem(kFractionGroup, 1, NumberedText(StringNo(3270))));
    for (int16_t i = 0; i < 6; ++i)
        menu->AppendItem(NewItem(kFractionGroup, static_cast<int16_t>(2 + i), String(kDashed[i])));
    // The slashes are set through the bar, so they reach the items only when the menu hangs in it.
    if (gMainMenuBar) {
        // The bar finds the item by group and number, not through the menu pointer. The items must
        // therefore be appended before this step.
        gMainMenuBar->SetItemText(kFractionGroup, 1, NumberedText(StringNo(3270)));
        for (int16_t i = 0; i < 6; ++i)
            gMainMenuBar->SetItemText(kFractionGroup, 2 + i, String(kSlashed[i]));
    }
}

void BuildMainMenus(MenuBar* bar) {
    // The bar's top-level menu takes the ten menus in this order, which is their order in the bar.
    Menu* top = bar->menus;
    top->AppendSubMenu(BuildFileMenu());
    top->AppendSubMenu(BuildEditMenu());
    top->AppendSubMenu(BuildViewMenu());
    top->AppendSubMenu(BuildWorkPlaneMenu());
    top->AppendSubMenu(BuildAttributeMenu());
    top->AppendSubMenu(BuildTextMenu());
    top->AppendSubMenu(BuildDimensionMenu());
    top->AppendSubMenu(BuildMeasureMenu());
    top->AppendSubMenu(BuildWindowMenu());
    top->AppendSubMenu(BuildHelpMenu());
}

void BuildSecondMenus(MenuBar* bar) {
    bar->menus->AppendSubMenu(BuildShortFileMenu());
    // Builds a second Help menu instead of sharing the first bar's, so "help.ini" is read again
    // here.
    bar->menus->AppendSubMenu(BuildHelpMenu());
}

void BuildMenuBars() {
    // One existing bar is enough to stop the build, so both globals must be null for the bars to
    // be made.
    if (gMainMenuBar || gSecondMenuBar)
        return;
    // The global is set before the menus are built, so builder code that tests gMainMenuBar
    // already finds the bar while it is still being filled.
    gMainMenuBar = new MenuBar(1);
    BuildMainMenus(gMainMenuBar);
    gSecondMenuBar = new MenuBar(2);
    BuildSecondMenus(gSecondMenuBar);
}
