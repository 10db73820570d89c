// The shortcut table: the commands that keys can be bound to (the fixed menu commands with their
// built-in keys), running a typed key, and the named key sets of the user's shortcuts file.
#include "Foundation/ShortcutTable.h"

#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/WideText.h"
#include "Model/AppState.h"
#include "Shell/CommandState.h"
#include "Shell/MenuBar.h"
#include "Shell/MenuCommand.h"
#include "Shell/MessageBox.h"
#include "Shell/ShortcutManager.h"
#include "UserIo/PopupPalette.h"

#include <algorithm>
#include <cstdlib>

// Holds the commands a key can start, finds and runs the one a typed key is bound to, and keeps
// named sets of bindings in an INI file, one section a set. RebuildCommands fills the table from
// the palettes and the fixed menu rows with their built-in keys. LoadKeySet then lays a section's
// keys over them, and SaveKeySet writes them back. The free functions work on this one global
// table and fail or do nothing while it is null. CreateShortcutTable must therefore run before
// them.
ShortcutTable* gShortcutTable = nullptr;

namespace {

constexpr int kShortcutsFile = 11;
// Key codes from here to 254 stand for F1 to F15: 240 is F1 and 254 is F15. Other codes are the
// character itself.
constexpr uint16_t kFirstFunctionKey = 240;
constexpr uint16_t kLastFunctionKey = 254;

// A menu title (group 0) followed by its commands: item text, command, built-in key, description.
struct MenuCommandRow {
    uint32_t text;
    int16_t group;
    int16_t item;
    char16_t key;
    uint32_t description;
};

// Rows take their menu name from the nearest title row above, so a moved row changes its full name
// and with it the name it is stored under in the file. A command may have several rows, such as
// item 21 of group 132 with '+', '=' and ']'. Each row becomes an entry that holds one key, so the
// number of rows limits how many keys the command can have.
const MenuCommandRow kMenuCommands[] = {
    {StringNo(4176), 0, 0, 0, 0},
    {StringNo(4177), 129, 1, 0, 0},
    {StringNo(4178), 129, 2, 0, 0},
    {StringNo(4179), 129, 4, 0, 0},
    {StringNo(4180), 129, 5, 0, 0},
    {StringNo(4181), 129, 6, 0, 0},
    {StringNo(4182), 129, 7, 0, 0},
    {StringNo(4183), 129, 11, 0, 0},
    {StringNo(4184), 129, 12, 0, 0},
    {StringNo(5304), 129, 13, 0, 0},
    {StringNo(4185), 129, 16, 0, 0},
    {StringNo(4186), 129, 17, 0, 0},
    {StringNo(4238), 129, 19, 0, 0},
    {StringNo(4188), 129, 20, 0, 0},
    {StringNo(4189), 129, 21, 0, 0},
    {StringNo(1714), 129, 22, 0, 0},
    {StringNo(4190), 129, 25, 0, 0},
    {StringNo(4191), 0, 0, 0, 0},
    {StringNo(4192), 130, 1, 0, 0},
    {StringNo(4193), 130, 2, 0, 0},
    {StringNo(4194), 130, 4, 0, 0},
    {StringNo(4195), 130, 5, 0, 0},
    {StringNo(4196), 130, 6, 0, 0},
    {StringNo(4197), 130, 7, 0, 0},
    {StringNo(4198), 130, 9, 0, 0},
    {StringNo(5448), 130, 10, 0, 0},
    {StringNo(4200), 130, 11, 0, 0},
    {StringNo(4201), 130, 17, 0, 0},
    {StringNo(4202), 130, 18, 0, 0},
    {StringNo(4203), 130, 19, 0, 0},
    {StringNo(4204), 130, 20, 0, 0},
    {StringNo(4205), 130, 25, 0, 0},
    {StringNo(4206), 130, 27, 0, 0},
    {StringNo(4235), 130, 23, 0, 0},
    {StringNo(4208), 130, 12, 0, 0},
    {StringNo(4217), 141, 1, 0, 0},
    {StringNo(4218), 141, 2, 0, 0},
    {StringNo(4219), 141, 3, 0, 0},
    {StringNo(4220), 141, 4, 0, 0},
    {StringNo(4221), 183, 1, 0, 0},
    {StringNo(4222), 183, 2, 0, 0},
    {StringNo(4223), 183, 3, 0, 0},
    {StringNo(4224), 183, 4, 0, 0},
    {StringNo(4241), 0, 0, 0, 0},
    {StringNo(4242), 132, 1, u'r', 0},
    {StringNo(4399), 132, 3, u'a', 0},
    {StringNo(4244), 132, 4, u's', 0},
    {StringNo(4245), 132, 5, u'd', 0},
    {StringNo(4400), 132, 6, 0, 0},
    {StringNo(4401), 132, 7, 0, 0},
    {StringNo(4402), 132, 8, 0, 0},
    {StringNo(4246), 132, 9, u'f', 0},
    {StringNo(4247), 132, 10, u'g', 0},
    {StringNo(4248), 132, 16, 0, 0},
    {StringNo(4397), 132, 13, 0, 0},
    {StringNo(4398), 132, 14, 0, 0},
    {StringNo(4256), 132, 12, 0, 0},
    {StringNo(4459), 132, 60, 0, 0},
    {StringNo(4460), 132, 61, 0, 0},
    {StringNo(4461), 132, 62, 0, 0},
    {StringNo(4462), 132, 63, 0, 0},
    {StringNo(4342), 132, 34, 0, 0},
    {StringNo(4344), 132, 35, 0, 0},
    {StringNo(4249), 132, 21, u'+', 0},
    {StringNo(4250), 132, 22, u'-', 0},
    {StringNo(4249), 132, 21, u'=', 0},
    {StringNo(4250), 132, 22, u'_', 0},
    {StringNo(4249), 132, 21, u']', 0},
    {StringNo(4250), 132, 22, u'[', 0},
    {StringNo(4251), 132, 23, 0, 0},
    {StringNo(4252), 132, 24, u'e', 0},
    {StringNo(4253), 132, 25, u'w', 0},
    {StringNo(4254), 132, 26, 0, 0},
    {StringNo(4255), 132, 27, 0, 0},
    {StringNo(4403), 132, 28, 0, 0},
    {StringNo(4452), 132, 29, 0, 0},
    {StringNo(4233), 132, 31, 0, 0},
    {StringNo(4341), 132, 33, 0, 0},
    {StringNo(5194), 132, 64, 0, 0},
    {StringNo(5195), 132, 65, 0, 0},
    {StringNo(4257), 0, 0, 0, 0},
    {StringNo(4677), 133, 1, 0, 0},
    {StringNo(4258), 133, 2, 0, 0},
    {StringNo(4259), 133, 3, 0, 0},
    {StringNo(4260), 133, 4, 0, 0},
    {StringNo(4261), 133, 5, 0, 0},
    {StringNo(4262), 133, 6, 0, 0},
    {StringNo(4263), 133, 7, 0, 0},
    {StringNo(4264), 133, 8, 0, 0},
    {StringNo(4265), 133, 9, 0, 0},
    {StringNo(4678), 133, 11, 0, 0},
    {StringNo(4210), 133, 16, 0, 0},
    {StringNo(4267), 133, 17, 0, 0},
    {StringNo(4268), 0, 0, 0, 0},
    {StringNo(4269), 188, 11, 0, 0},
    {StringNo(4270), 189, 15, 0, 0},
    {StringNo(4271), 190, 13, 0, 0},
    {StringNo(4272), 134, 6, 0, 0},
    {StringNo(4273), 134, 7, 0, 0},
    {StringNo(4274), 134, 8, 0, 0},
    {StringNo(4275), 192, 10, 0, 0},
    {StringNo(4276), 147, 11, 0, 0},
    {StringNo(4277), 134, 12, 0, 0},
    {StringNo(4278), 134, 13, 0, 0},
    {StringNo(4772), 0, 0, 0, 0},
    {StringNo(3594), 187, 1, 0, 0},
    {StringNo(3595), 187, 2, 0, 0},
    {StringNo(5201), 187, 3, 0, 0},
    {StringNo(4781), 187, 5, 0, 0},
    {StringNo(4782), 187, 6, 0, 0},
    {StringNo(4783), 187, 7, 0, 0},
    {StringNo(4784), 187, 8, 0, 0},
    {StringNo(4785), 187, 9, 0, 0},
    {StringNo(4786), 187, 10, 0, 0},
    {StringNo(4787), 187, 11, 0, 0},
    {StringNo(4788), 187, 12, 0, 0},
    {StringNo(4789), 187, 13, 0, 0},
    {StringNo(4269), 187, 15, 0, 0},
    {StringNo(4279), 0, 0, 0, 0},
    {StringNo(4280), 156, 17, 0, 0},
    {StringNo(4281), 146, 1, 0, 0},
    {StringNo(4282), 146, 2, 0, 0},
    {StringNo(4283), 146, 3, 0, 0},
    {StringNo(4284), 146, 4, 0, 0},
    {StringNo(4285), 135, 5, 0, 0},
    {StringNo(4286), 135, 6, 0, 0},
    {StringNo(4287), 135, 7, 0, 0},
    {StringNo(4288), 0, 0, 0, 0},
    {StringNo(4290), 136, 6, 0, 0},
    {StringNo(4291), 176, 1, 0, 0},
    {StringNo(4292), 176, 2, 0, 0},
    {StringNo(4293), 176, 3, 0, 0},
    {StringNo(4294), 176, 4, 0, 0},
    {StringNo(4295), 176, 5, 0, 0},
    {StringNo(4296), 176, 6, 0, 0},
    {StringNo(4297), 177, 1, 0, 0},
    {StringNo(4298), 177, 2, 0, 0},
    {StringNo(4299), 177, 3, 0, 0},
    {StringNo(4300), 177, 4, 0, 0},
    {StringNo(4301), 177, 5, 0, 0},
    {StringNo(4302), 177, 6, 0, 0},
    {StringNo(4303), 174, 1, 0, 0},
    {StringNo(4304), 174, 2, 0, 0},
    {StringNo(4305), 174, 3, 0, 0},
    {StringNo(4306), 174, 4, 0, 0},
    {StringNo(4314), 136, 8, 0, 0},
    {StringNo(4316), 181, 1, 0, 0},
    {StringNo(4317), 181, 2, 0, 0},
    {StringNo(4318), 0, 0, 0, 0},
    {StringNo(4319), 137, 1, 0, 0},
    {StringNo(4320), 137, 2, 0, 0},
    {StringNo(4322), 137, 3, 0, 0},
    {StringNo(4323), 137, 4, 0, 0},
    {StringNo(4325), 137, 6, 0, 0},
    {StringNo(4326), 137, 7, 0, 0},
    {StringNo(4327), 137, 8, 0, 0},
    {StringNo(4328), 137, 9, 0, 0},
    {StringNo(4329), 137, 10, 0, 0},
    {StringNo(4324), 137, 12, 0, 0},
    {StringNo(1810), 137, 13, 0, 0},
    {StringNo(4646), 137, 14, 0, 0},
    {StringNo(4330), 137, 16, 0, 0},
    {StringNo(3212), 137, 17, 0, 0},
    {StringNo(4918), 204, 2, 0, 0},
    {StringNo(4919), 204, 4, 0, 0},
    {StringNo(4920), 204, 5, 0, 0},
    {StringNo(4921), 204, 1, 0, 0},
    {StringNo(4331), 0, 0, 0, 0},
    {StringNo(4332), 138, 1, 0, 0},
    {StringNo(4336), 138, 9, 0, 0},
    {StringNo(4337), 138, 11, 0, 0},
    {StringNo(4212), 138, 12, 0, 0},
    {StringNo(4199), 138, 15, 0, 0},
    {StringNo(4345), 138, 13, 0, 0},
    {StringNo(4343), 138, 5, 0, 0},
    {StringNo(4338), 138, 19, 0, 0},
    {StringNo(1823), 138, 6, 0, 0},
    {StringNo(4335), 138, 14, 0, 0},
    {StringNo(4207), 138, 16, 0, 0},
    {StringNo(3156), 138, 7, 0, 0},
    {StringNo(4407), 138, 22, 0, 0},
    {StringNo(4355), 0, 0, 0, 0},
    {StringNo(4356), 166, 2, u'H', 0},
    {StringNo(4357), 166, 3, u'V', 0},
    {StringNo(4358), 0, 0, 0, 0},
    {StringNo(2568), 166, 9, 0, 0},
    {StringNo(2575), 166, 4, 0, 0},
    {StringNo(2576), 166, 5, 0, 0},
    {StringNo(2573), 166, 6, 0, 0},
    {StringNo(4363), 166, 7, 0, 0},
    {StringNo(2571), 166, 8, 0, 0},
    {StringNo(2569), 166, 15, 0, 0},
    {StringNo(2570), 166, 16, 0, 0},
    {StringNo(2574), 166, 17, 0, 0},
    {StringNo(2572), 166, 18, 0, 0},
    {StringNo(2577), 166, 19, 0, 0},
    {StringNo(4444), 166, 24, 0, 0},
    {StringNo(5450), 166, 29, u'z', 0},
    {StringNo(4370), 0, 0, 0, 0},
    {StringNo(4371), 166, 10, 0, StringNo(4374)},
    {StringNo(4372), 166, 11, 0, StringNo(4375)},
    {StringNo(4373), 166, 12, 0, StringNo(4376)},
    {StringNo(4340), 0, 0, 0, 0},
    {StringNo(4377), 166, 13, 0, 0},
    {StringNo(4378), 166, 14, 0, 0},
    {StringNo(4762), 166, 25, 0, 0},
    {StringNo(4763), 166, 26, 0, 0},
    {StringNo(792), 0, 0, 0, 0},
    {StringNo(4213), 166, 30, u'i', 0},
    {StringNo(4214), 166, 31, 0, 0},
    {StringNo(4215), 166, 32, 0, 0},
    {StringNo(4236), 166, 36, 0, 0},
    {StringNo(4237), 166, 37, 0, 0},
    {StringNo(4239), 166, 39, u'}', 0},
    {StringNo(4240), 166, 38, u'{', 0},
};

String ShortcutsPath() {
    String path;
    GetSystemFilePath(kUserSettingsFolder, kShortcutsFile, &path);
    return path;
}

// Read once, at the first call, and kept until the program ends. Besides naming the default set,
// it names the section in which the current set's name is stored.
const String& DefaultKeySetName() {
    static const String name = NumberedText(StringNo(5487));
    return name;
}

// Without preferences the keys count as switched on.
bool ShortcutKeysOn() {
    GeneralPrefs* general = gPrefsManager ? gPrefsManager->generalGroup : nullptr;
    return !general || general->ShortCutKeys != 0;
}

// The position of the name's first separator: ":", else U+FF1A, else U+30FB; -1 when none.
int SeparatorAt(const String& name) {
    // The kinds are tried in turn, so a plain colon wins even when a full-width one stands earlier
    // in the name.
    for (char16_t separator : {u':', u'\xFF1A', u'\x30FB'}) {
        int at = name.Find(separator);
        if (at >= 0)
            return at;
    }
    return -1;
}

// "File:Open" gives "File"; a name without a separator is returned whole.
String MenuPart(const String& name) {
    int at = SeparatorAt(name);
    return at < 0 ? name : name.Mid(0, at);
}

// The tip a cell's command is described by: the part before the help name's "|", without a key hint
// "[...]" after its first character.
String PaletteCommandText(const String& tip) {
    // "Fillet [F]|fillet" is cut to "Fillet [F]" and then to "Fillet".
    const int bar = tip.Find(u'|');
    String text = bar < 0 ? tip : tip.Mid(0, bar);
    text.Trim();
    // The search starts at the second character, so a tip that begins with a bracket keeps its
    // text. The length test keeps that start inside the string.
    const int bracket = text.Length() > 1 ? text.Find(u'[', 1) : -1;
    if (bracket > 0) {
        text = text.Mid(0, bracket);
        text.Trim();
    }
    return text;
}

// The first cell of the parent palette that opens the flyout; -1 when none does.
int16_t LinkingCell(const PopupPalette& parent, int16_t flyoutId) {
    for (int16_t cell = 0; cell < kPaletteCells; ++cell) {
        // Links may be stored negative, so they are compared by absolute value. -1 means no link
        // and is ruled out first.
        if (parent.flyoutLinks[cell] != -1 && std::abs(parent.flyoutLinks[cell]) == flyoutId)
            return cell;
    }
    return -1;
}

// Every tool cell of the registered palettes, also a cell a palette defines without showing it, so that
// a key can reach it; cells that open a flyout are reached through the flyout's own cells.
void AddPaletteCommands(ShortcutTable& table) {
    for (int slot = 0; slot < kPaletteSlots; ++slot) {
        const PopupPalette* palette = PaletteInSlot(slot);
        // A palette without a title has no category to list its commands under in the Short Cut Manager.
        if (!palette || palette->displayName.IsEmpty())
            continue;
        PopupPalette* parent = nullptr;
        const bool flyout = palette->parentGroup != -1;
        // Stays -1 when the parent palette or the linking cell is not found; the flyout's commands
        // are listed all the same.
        const int16_t parentCell = flyout && FindPopupPalette(palette->parentGroup, &parent) && parent
                                       ? LinkingCell(*parent, palette->paletteNumber)
                                       : -1;
        String prefix = palette->displayName;
        // A title that already carries a separator does not get a second one.
        if (SeparatorAt(prefix) < 0)
            prefix += u':';
        // Bounded by the palette's own count and also by the size of the cell arrays.
        for (int16_t cell = 0; cell < palette->cellCount && cell < kPaletteCells; ++cell) {
            if (palette->flyoutLinks[cell] != -1)
                continue;
            const String text = PaletteCommandText(palette->cellTips[cell]);
            if (palette->cellCommands[cell].IsEmpty() || text.IsEmpty())
                continue;
            String commandName = prefix;
            commandName += palette->cellCommands[cell];
            // A flyout's command is addressed by the parent palette, the parent's cell and the
            // cell within the flyout. A command directly on a palette has -1 as its third part, by
            // which RunEntry tells the two apart.
            if (flyout)
                table.AddCommand(palette->parentGroup, parentCell, cell, palette->postsCommands, 0,
                                 commandName, text);
            else
                table.AddCommand(palette->paletteNumber, cell, -1, palette->postsCommands, 0, commandName,
                                 text);
        }
    }
}

} // namespace

// All slots exist from the start and count says how many are in use, so adding a command never
// moves the entries.
ShortcutTable::ShortcutTable() : entries(kShortcutSlots) {}

// An empty name or a full table drops the command without a report, so count can grow by less than
// the number of calls.
void ShortcutTable::AddCommand(int16_t group, int16_t item, int16_t subIndex, int16_t postsTool, uint16_t key,
                               const String& commandName, const String& text) {
    if (commandName.IsEmpty() || count >= kShortcutSlots)
        return;
    ShortcutEntry& entry = entries[count++];
    // Clears what an earlier command left in the slot, such as its saved key and written mark.
    entry = ShortcutEntry();
    entry.name = commandName;
    entry.text = text;
    entry.key = key;
    entry.group = group;
    entry.item = item;
    entry.subIndex = subIndex;
    entry.postsTool = postsTool;
}

// Puts the commands of one menu next to each other, which NextShortcutMenu and
// NextShortcutMenuItem rely on. Any index obtained earlier may point to another command
// afterwards.
void ShortcutTable::Sort() {
    // Equal names keep their order, so that a command listed twice keeps its keys in the same slots.
    std::stable_sort(entries.begin(), entries.begin() + count,
                     [](const ShortcutEntry& a, const ShortcutEntry& b) {
                         return CompareStringsNoCase(a.name.Text(), b.name.Text()) < 0;
                     });
}

// Puts the built-in keys back in place of the user's when clear is set. With clear at 0 the
// commands are appended to those already listed, which lists them twice if they were there before.
void ShortcutTable::RebuildCommands(int16_t clear) {
    if (clear) {
        for (int i = 0; i < count; ++i)
            entries[i] = ShortcutEntry();
        count = 0;
    }
    AddPaletteCommands(*this);
    BuildCommandList();
    Sort();
}

void ShortcutTable::BuildCommandList() {
    String prefix;
    for (const MenuCommandRow& row : kMenuCommands) {
        if (row.group == 0) {
            prefix = NumberedText(row.text);
            prefix += u':';
            continue;
        }
        String commandName = prefix;
        commandName += NumberedText(row.text);
        // Menu commands carry 0 for the third part and for postsTool, so RunEntry sends them to a
        // menu bar, and FindKey must be asked for them with subIndex 0.
        AddCommand(row.group, row.item, 0, 0, row.key, commandName,
                   row.description ? NumberedText(row.description) : String());
    }
}

bool ShortcutTable::IsReservedKey(uint16_t key) const {
    return std::find(std::begin(reservedKeys), std::end(reservedKeys), key) != std::end(reservedKeys);
}

// Codes are compared exactly, so 'h' and 'H' are different keys. False means that the key was not
// used here.
bool ShortcutTable::RunKey(uint16_t key) {
    if (!ShortcutKeysOn() || IsReservedKey(key))
        return false;
    for (int i = 0; i < count; ++i) {
        if (entries[i].key == key) {
            RunEntry(i);
            return true;
        }
    }
    return false;
}

void ShortcutTable::RunEntry(int index) {
    if (index < 0 || index >= count)
        return;
    const ShortcutEntry& entry = entries[index];
    // Palette tools that post are queued through the application state; all other commands go to
    // the menu bar.
    if (entry.postsTool) {
        if (gAppState)
            gAppState->PostCommand(entry.group, entry.item);
        gCommandState = 1;
        // The palettes show the chosen tool as their current cell, which is what the posted command runs.
        if (entry.subIndex != -1)
            SelectFlyoutTool(entry.group, entry.item, entry.subIndex);
        SelectPaletteTool(entry.group, entry.item);
        return;
    }
    // The main bar comes first, the second one only when the main bar is not active. With neither
    // active nothing runs, though RunKey still reports the key as used.
    MenuBar* bar = gMainMenuBar && gMainMenuBar->IsActive()       ? gMainMenuBar
                   : gSecondMenuBar && gSecondMenuBar->IsActive() ? gSecondMenuBar
                                                                  : nullptr;
    if (!bar)
        return;
    // Group and item are packed into one number, 132 and 21 giving 132 * 256 + 21 = 33813. When
    // the bar answers 0 the command is called directly.
    if (bar->RunItem(entry.group * 256 + entry.item) == 0)
        MenuCommand(entry.group, entry.item);
}

// The sub-index comes before the item here, unlike in AddCommand. For a command with several keys
// the first bound one in table order is returned.
bool ShortcutTable::FindKey(int16_t group, int16_t subIndex, int16_t item, uint16_t* key) const {
    if (!ShortcutKeysOn())
        return false;
    for (int i = 0; i < count; ++i) {
        const ShortcutEntry& entry = entries[i];
        if (entry.group == group && entry.item == item && entry.subIndex == subIndex && entry.key) {
            if (key)
                *key = entry.key;
            return true;
        }
    }
    return false;
}

// Tries to make the key free and answers whether it now is. The flags choose the way: ask alone
// only names the holder in a message, allowClear alone takes the key silently, both let the user
// decide, and neither refuses.
bool ShortcutTable::ClearKey(uint16_t key, int16_t ask, int16_t allowClear) {
    int holder = -1;
    for (int i = 0; i < count && holder < 0; ++i) {
        if (entries[i].key == key)
            holder = i;
    }
    if (holder < 0)
        return true;
    ShortcutEntry& entry = entries[holder];
    if (ask) {
        String keyName;
        KeyName(key, keyName);
        String message;
        if (allowClear) {
            message = String(u"'") + keyName + String(u"' ") + NumberedText(StringNo(4170)) + String(u" '") +
                      entry.name + String(u"'\n ") + NumberedText(StringNo(4171));
            // Only the answer 1 releases the key; any other leaves the binding as it was.
            if (ShowMessageBox(2, message, NumberedText(StringNo(4169))) != 1)
                return false;
            entry.key = 0;
            return true;
        }
        message = NumberedText(StringNo(4170)) + String(u" '") + entry.name + String(u"'");
        ShowMessageBox(1, message, NumberedText(StringNo(4169)));
        return false;
    }
    if (!allowClear)
        return false;
    entry.key = 0;
    return true;
}

// Does not look for another holder of the key. A caller that wants one command per key calls
// ClearKey first, as LoadKeySet does.
bool ShortcutTable::SetEntryKey(int index, uint16_t key) {
    if (index < 0 || index >= kShortcutSlots)
        return false;
    entries[index].key = key;
    return true;
}

bool ShortcutTable::FindCommand(const String& commandName, int* index, int n) const {
    for (int i = 0; i < count; ++i) {
        // n is counted down only on a match, because the name is tested first. With n = 2 a
        // command listed three times gives its third entry.
        if (entries[i].name.Equals(commandName) && n-- == 0) {
            if (index)
                *index = i;
            return true;
        }
    }
    return false;
}

void CreateShortcutTable() {
    const String& defaultName = DefaultKeySetName();
    delete gShortcutTable;
    gShortcutTable = new ShortcutTable;
    // Set before the file is read, so that a name SetKeySetName rejects leaves the default in
    // place.
    gShortcutTable->name = defaultName;
    String current;
    IniGetString(defaultName.Text(), u"CurKeySetName", defaultName.Text(), &current, ShortcutsPath().Text());
    SetKeySetName(&current);
    // The result is not needed: when the set has no section, the table still holds the commands
    // with their built-in keys.
    LoadKeySet(nullptr);
    gShortcutTable->Sort();
}

void DestroyShortcutTable() {
    delete gShortcutTable;
    // Set to null because the other functions test this pointer before using the table.
    gShortcutTable = nullptr;
}

uint16_t KeyFromName(const String& name) {
    // Function keys have two or three characters, "F1" to "F15", in either case. "F16" matches
    // none and then fails the length test below, giving 0; a lone "F" is the letter.
    if ((name.Length() == 2 || name.Length() == 3) && (name.Text()[0] == u'F' || name.Text()[0] == u'f')) {
        for (uint16_t key = kFirstFunctionKey; key <= kLastFunctionKey; ++key) {
            String keyName;
            if (CompareStringsNoCase(KeyName(key, keyName).Text(), name.Text()) == 0)
                return key;
        }
    }
    if (name.Length() != 1)
        return 0;
    char16_t c = name.Text()[0];
    // Control codes, 127 and halves of surrogate pairs do not count as keys.
    bool printable = (c >= kFirstFunctionKey && c <= kLastFunctionKey) ||
                     (c >= 32 && c != 127 && (c < 0xD800 || c > 0xDFFF));
    return printable ? c : 0;
}

// Returns the caller's own string so that the call can stand inside an expression. Code 0 gives an
// empty text and 244 gives "F5", from 244 - 240 + 1.
const String& KeyName(uint16_t key, String& out) {
    out.Clear();
    if (key >= kFirstFunctionKey && key <= kLastFunctionKey) {
        out.Format(u"F%d", key - kFirstFunctionKey + 1);
    } else if (key != 0) {
        out += static_cast<char16_t>(key);
    }
    return out;
}

// The name becomes a section header in the INI file, where brackets or a line break would end it
// early.
bool IsValidKeySetName(const String& name) {
    if (name.IsEmpty() || name.FindOneOf(u"[]") >= 0)
        return false;
    for (int i = 0; i < name.Length(); ++i) {
        if (name[i] < 0x20 || name[i] == 0x7F)
            return false;
    }
    return true;
}

// Null selects the default name, while an invalid name leaves the current one unchanged. Only the
// name changes; the keys stay until LoadKeySet.
void SetKeySetName(const String* name) {
    if (!gShortcutTable)
        return;
    if (!name)
        gShortcutTable->name = DefaultKeySetName();
    else if (IsValidKeySetName(*name))
        gShortcutTable->name = *name;
}

bool GetKeySetName(String& out) {
    if (!gShortcutTable)
        return false;
    out = gShortcutTable->name;
    return true;
}

// Null reloads the set the table already names. True means that at least one key from the file was
// bound.
bool LoadKeySet(const String* name) {
    if (!gShortcutTable || (name && !IsValidKeySetName(*name)))
        return false;
    ShortcutTable& table = *gShortcutTable;
    if (name)
        table.name = *name;
    // Comes before the file is read, so that bindings of the previous set do not carry over and a
    // set without a section ends with the built-in keys.
    table.RebuildCommands(1);
    const String path = ShortcutsPath();
    String keys;
    if (!IsValidKeySetName(table.name) || IniListKeys(table.name.Text(), &keys, path.Text()) <= 0)
        return false;
    bool bound = false;
    String commandName;
    int32_t position = 0;
    for (bool more = IniFirstListItem(keys.Text(), &commandName, &position); more;
         more = IniNextListItem(keys.Text(), &commandName, &position)) {
        String value;
        IniGetString(table.name.Text(), commandName.Text(), u"", &value, path.Text());
        int n = 0;
        int start = 0;
        // The value is a list of key names separated by blanks. "r F5" gives "r", then "F5", and
        // the scan ends when start reaches 5, past the length of 4.
        while (start <= value.Length()) {
            int end = value.Find(u' ', start);
            if (end < 0)
                end = value.Length();
            String token = value.Mid(start, end - start);
            start = end + 1;
            uint16_t key = token.IsEmpty() ? 0 : KeyFromName(token);
            // Skipped before n advances, so an empty or unreadable name does not use up one of the
            // command's entries.
            if (key == 0)
                continue;
            int index = -1;
            // The first key goes to the command's first entry, the second to its second, and keys
            // beyond its number of entries are dropped. The line CurKeySetName in the default
            // section finds no command, since every command name contains a separator.
            if (table.FindCommand(commandName, &index, n++)) {
                // Takes the key from its present holder, often a built-in binding, before it is
                // assigned. In the reverse order the search could hit the new binding and clear it
                // again.
                table.ClearKey(key, 0, 1);
                table.SetEntryKey(index, key);
                bound = true;
            }
        }
    }
    return bound;
}

bool SaveKeySet(const String* name) {
    if (!gShortcutTable)
        return false;
    ShortcutTable& table = *gShortcutTable;
    const String setName = name ? *name : table.name;
    if (!IsValidKeySetName(setName))
        return false;
    const String path = ShortcutsPath();
    // Removes the old lines first, or a command that has lost its key would keep its line in the
    // file.
    IniDeleteSection(setName.Text(), path.Text());
    // Must follow the deletion: when the default set is saved, this line lies in the section just
    // removed.
    IniPutString(DefaultKeySetName().Text(), u"CurKeySetName", setName.Text(), path.Text());
    for (int i = 0; i < table.count; ++i) {
        ShortcutEntry& entry = table.entries[i];
        // This entry's key already went into the line of an earlier entry of the same name. Its
        // mark is reset here so that the next save starts clean.
        if (entry.written) {
            entry.written = 0;
            continue;
        }
        if (!entry.key)
            continue;
        String value;
        KeyName(entry.key, value);
        // Collects the command's other keys into one line, since a second line under the same name
        // would replace the first. Entries with '+', '=' and ']' are saved as "+ = ]", in the form
        // LoadKeySet splits.
        for (int j = i + 1; j < table.count; ++j) {
            ShortcutEntry& later = table.entries[j];
            if (later.key && later.name.Equals(entry.name)) {
                String keyName;
                value += u' ';
                value += KeyName(later.key, keyName);
                later.written = 1;
            }
        }
        IniPutString(setName.Text(), entry.name.Text(), value.Text(), path.Text());
    }
    return true;
}

// Changes the file only; the table keeps its keys and name even if they belong to the deleted set.
bool DeleteKeySet(const String* name) {
    if (!gShortcutTable || !name || !IsValidKeySetName(*name))
        return false;
    return IniDeleteSection(name->Text(), ShortcutsPath().Text());
}

// The sections are listed anew at each call, so after a deletion the later sets move down by one
// position. When there is no such set, out is left unchanged.
bool KeySetAt(int16_t position, String& out) {
    if (!gShortcutTable || position < 0)
        return false;
    String sections;
    IniListSections(&sections, ShortcutsPath().Text());
    int32_t at = 0;
    String section;
    int index = 0;
    for (bool more = IniFirstListItem(sections.Text(), &section, &at); more;
         more = IniNextListItem(sections.Text(), &section, &at)) {
        if (index++ == position) {
            out = section;
            return true;
        }
    }
    return false;
}

bool FirstKeySet(int16_t* position, String& out) {
    if (!position)
        return false;
    *position = 0;
    return KeySetAt(*position, out);
}

bool NextKeySet(int16_t* position, String& out) {
    if (!position)
        return false;
    // Advances even when no further set exists, so the position ends one past the last.
    ++*position;
    return KeySetAt(*position, out);
}

// Any slot may be asked for, used or not; an unused one has an empty name and gives false. Each
// output may be null.
bool GetShortcutEntry(int index, String* menuPart, String* itemPart, uint16_t* key, String* text) {
    if (!gShortcutTable || index < 0 || index >= kShortcutSlots)
        return false;
    const ShortcutEntry& entry = gShortcutTable->entries[index];
    if (entry.name.IsEmpty())
        return false;
    int at = SeparatorAt(entry.name);
    if (menuPart)
        *menuPart = at < 0 ? entry.name : entry.name.Mid(0, at);
    // Without a separator there is no item part, and the caller's string keeps what it held.
    if (itemPart && at >= 0)
        *itemPart = entry.name.Mid(at + 1, entry.name.Length() - at - 1);
    if (key)
        *key = entry.key;
    if (text)
        *text = entry.text;
    return true;
}

bool FirstShortcutMenu(int16_t* position, String& out) {
    if (!gShortcutTable || !position || gShortcutTable->count == 0)
        return false;
    *position = 0;
    out = MenuPart(gShortcutTable->entries[0].name);
    return true;
}

// The position may stand on any entry of the current menu; the rest of that menu is passed over.
// At the last menu the position is left where it was.
bool NextShortcutMenu(int16_t* position, String& out) {
    if (!gShortcutTable || !position || *position < 0 || *position >= gShortcutTable->count)
        return false;
    const String current = MenuPart(gShortcutTable->entries[*position].name);
    for (int i = *position + 1; i < gShortcutTable->count; ++i) {
        String part = MenuPart(gShortcutTable->entries[i].name);
        if (!part.Equals(current)) {
            *position = static_cast<int16_t>(i);
            out = part;
            return true;
        }
    }
    return false;
}

// Leaves the position on the menu's first entry, from where NextShortcutMenuItem walks through the
// others.
bool FindShortcutMenu(int16_t* position, const String& menuPart, String& itemPart) {
    if (!gShortcutTable || !position)
        return false;
    for (int i = 0; i < gShortcutTable->count; ++i) {
        if (MenuPart(gShortcutTable->entries[i].name).Equals(menuPart)) {
            *position = static_cast<int16_t>(i);
            return GetShortcutEntry(i, nullptr, &itemPart, nullptr, nullptr);
        }
    }
    return false;
}

bool NextShortcutMenuItem(int16_t* position, String& itemPart) {
    if (!gShortcutTable || !position || *position < 0 || *position + 1 >= gShortcutTable->count)
        return false;
    const String previous = MenuPart(gShortcutTable->entries[*position].name);
    // Moves before the menu is compared, so when the walk ends at a menu boundary the position is
    // already on the first entry of the next menu.
    ++*position;
    if (!MenuPart(gShortcutTable->entries[*position].name).Equals(previous))
        return false;
    return GetShortcutEntry(*position, nullptr, &itemPart, nullptr, nullptr);
}

void OpenShortcutManager() {
    RunShortcutManager();
}

bool BeginShortcutEdit() {
    // A second start is refused, because it would overwrite the saved keys with ones already
    // edited.
    if (!gShortcutTable || gShortcutTable->editing)
        return false;
    for (ShortcutEntry& entry : gShortcutTable->entries) {
        // The old keys are kept inside the entries themselves, so RebuildCommands during an edit
        // would discard them.
        entry.savedKey = entry.key;
        entry.written = 0;
    }
    gShortcutTable->editing = 1;
    return true;
}

// Compares keys rather than recording edits, so a key that was changed and then set back does not
// count as a change.
bool ShortcutEditChanged() {
    if (!gShortcutTable || !gShortcutTable->editing)
        return false;
    for (const ShortcutEntry& entry : gShortcutTable->entries) {
        if (entry.key != entry.savedKey)
            return true;
    }
    return false;
}

// With keep at 0 every slot gets its saved key back. With keep set the new keys stay in memory
// only, and SaveKeySet is what writes them to the file.
void EndShortcutEdit(int16_t keep) {
    if (!gShortcutTable || !gShortcutTable->editing)
        return;
    gShortcutTable->editing = 0;
    for (ShortcutEntry& entry : gShortcutTable->entries) {
        if (!keep)
            entry.key = entry.savedKey;
        entry.savedKey = 0;
        entry.written = 0;
    }
}
