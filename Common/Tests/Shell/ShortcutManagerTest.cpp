// The Short Cut Manager: which typed keys can be assigned, a key taken from another command only after
// the user agrees, switching key sets after edits, the default set that cannot be deleted, and OK
// keeping the keys for the next run.
#include "Shell/ShortcutManager.h"

#include "../Foundation/TextTestSupport.h"
#include "Files/SystemFolders.h"
#include "Foundation/ShortcutTable.h"
#include "Foundation/StringTable.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFrame.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ListBox.h"
#include "UserIo/ToolkitEvents.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// These numbers are the dialog's control ids. FindControl looks the controls up by them, so
// renumbering a control in the dialog means changing it here too.
constexpr int32_t kKeySets = 102, kDelete = 104, kCategories = 106, kCommands = 108, kKeyField = 109;
constexpr int32_t kAssign = 112;

// Calls the dialog's handler directly with an event built around the control, so its effects are
// in place when this returns. The point is fixed at 0, 0 because the tests only depend on the
// reason and the group.
void Send(DialogBase* dialog, int32_t id, int16_t reason, int16_t group) {
    const int32_t at[2] = {0, 0};
    vekEvent event(reason, group, dialog->FindControl(id), at);
    dialog->OnEvent(id, event);
}

bool Enabled(DialogBase* dialog, int32_t id) {
    return SYS_IsWindowEnabled(dialog->FindControl(id)->Window());
}

// Walks the lists as a user would: the entry's menu part picks the category, and the change event
// has to go out before the command list is searched. The line is found by item data, which holds
// the table index, so the order of the lines shown does not matter. A failed ASSERT leaves only
// this helper, not the calling test.
void SelectCommand(DialogBase* dialog, int entry) {
    String menuPart, itemPart, text;
    uint16_t key = 0;
    ASSERT_TRUE(GetShortcutEntry(entry, &menuPart, &itemPart, &key, &text));
    auto* categories = static_cast<ListBox*>(dialog->FindControl(kCategories));
    ASSERT_TRUE(categories->SelectText(menuPart.Text()));
    Send(dialog, kCategories, kEventListSelChange, kGroupList);
    auto* commands = static_cast<ListBox*>(dialog->FindControl(kCommands));
    const int32_t line = commands->FindItemData(entry);
    ASSERT_GE(line, 0);
    ASSERT_TRUE(commands->SelectIndex(line));
    Send(dialog, kCommands, kEventListSelChange, kGroupList);
}

// Sets the whole text in one step and then reports a single change, so typing "F3" never passes
// through a lone "F".
void TypeKey(DialogBase* dialog, const char16_t* text) {
    dialog->FindControl(kKeyField)->SetText(text);
    Send(dialog, kKeyField, kEventTextChange, kGroupEdit);
}

void Press(DialogBase* dialog, int32_t id) {
    Send(dialog, id, kEventButtonClick, kGroupButton);
}

class ShortcutManagerTest : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time in separate folders, and
    // remove_all clears whatever an earlier process with the same id left behind. Both base
    // folders are redirected before anything is created or loaded, so saved key sets land in the
    // temporary user folder.
    void SetUp() override {
        root = fs::temp_directory_path() / ("shortcut-manager-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "user");
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES "/").c_str());
        SYS_OverrideBaseFolder(1, Wide((root / "user").string() + "/").Text());
        ASSERT_TRUE(CreateFolderOfKind(3, nullptr));
        ASSERT_TRUE(LoadStringTable());
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        CreateShortcutTable();
        ASSERT_NE(gShortcutTable, nullptr);
        // The tests need one command with no key and one holding plain r. They are looked up by
        // key, not by fixed index, so commands can be added to the table without breaking the
        // tests.
        keyless = FirstEntry([](const ShortcutEntry& e) { return e.key == 0; });
        redraw = FirstEntry([](const ShortcutEntry& e) { return e.key == u'r'; });
        ASSERT_GE(keyless, 0);
        ASSERT_GE(redraw, 0);
    }
    // Undoes SetUp roughly backwards: the table goes first, the frame window before its window
    // classes, and the folder tree last, once the overrides no longer point into it.
    void TearDown() override {
        DestroyShortcutTable();
        SYS_EndScriptedAnswers();
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
        SYS_OverrideBaseFolder(1, nullptr);
        fs::remove_all(root);
    }
    static int FirstEntry(const std::function<bool(const ShortcutEntry&)>& wanted) {
        for (int i = 0; i < gShortcutTable->count; ++i) {
            const ShortcutEntry& e = gShortcutTable->entries[size_t(i)];
            // The colon must come after at least one character, so names without a menu part in
            // front of it are passed over; SelectCommand needs that part to choose a category.
            if (wanted(e) && e.name.FindOneOf(u":") > 0)
                return i;
        }
        return -1;
    }
    static uint16_t KeyOf(int entry) { return gShortcutTable->entries[size_t(entry)].key; }
    // Runs the dialog; `act` works it once it shows, then `button` ends it.
    int16_t RunDialog(int32_t button, const std::function<void(DialogBase*)>& act) {
        // The script has to be in place before RunShortcutManager, which returns only after the
        // dialog has ended. The lambda holds act by reference, which is sound because act outlives
        // that call.
        SYS_ScriptDialogAnswer(button, [&](SysWindow* window) {
            DialogBase* dialog = nullptr;
            ASSERT_TRUE(SYS_GetDialogObject(window, &dialog));
            act(dialog);
        });
        return RunShortcutManager();
    }

    fs::path root;
    int keyless = -1;
    int redraw = -1;
};

} // namespace

TEST_F(ShortcutManagerTest, AssignIsEnabledOnlyForAValidKeyTheCommandDoesNotHold) {
    struct Case {
        const char16_t* typed;
        bool enabled;
    };
    // Upper and lower case f both name the function key and a single letter is a key by itself,
    // while F16, two letters and an empty field leave Assign disabled.
    const Case cases[] = {{u"F3", true},   {u"f3", true},  {u"q", true},
                          {u"F16", false}, {u"ab", false}, {u"", false}};
    RunDialog(kIdCancel, [&](DialogBase* dialog) {
        SelectCommand(dialog, keyless);
        for (const Case& c : cases) {
            TypeKey(dialog, c.typed);
            EXPECT_EQ(Enabled(dialog, kAssign), c.enabled) << std::string(c.typed, c.typed + 3);
        }
        TypeKey(dialog, u"F3");
        Press(dialog, kAssign);
        // Function keys are stored as consecutive codes: F3 is 242, F5 is 244 and F7 is 246 in
        // these tests. A letter is stored as its own character.
        EXPECT_EQ(KeyOf(keyless), 242);
        TypeKey(dialog, u"F3");
        EXPECT_FALSE(Enabled(dialog, kAssign)) << "the command already holds F3";
    });
    // Cancel puts the keys back.
    EXPECT_EQ(KeyOf(keyless), 0);
}

TEST_F(ShortcutManagerTest, AKeyHeldByAnotherCommandMovesOnlyAfterYes) {
    // Cancel restores the keys after each pass, so the Yes pass again starts with the first
    // command free and r on the other one.
    for (SysBoxButton answer : {SysButtonNo, SysButtonYes}) {
        RunDialog(kIdCancel, [&](DialogBase* dialog) {
            SelectCommand(dialog, keyless);
            TypeKey(dialog, u"r");
            // The answer is queued before the press because the question comes up while Assign is
            // being handled.
            SYS_ScriptBoxAnswer(answer);
            Press(dialog, kAssign);
            EXPECT_TRUE(SYS_LastScriptedBox().caption.Equals(StringRef(4169).GetString()));
            // After Yes the key has moved, not been copied: the first command holds r and the
            // former holder drops to 0. After No both keep what they had.
            EXPECT_EQ(KeyOf(keyless), answer == SysButtonYes ? u'r' : 0);
            EXPECT_EQ(KeyOf(redraw), answer == SysButtonYes ? 0 : u'r');
        });
    }
}

TEST_F(ShortcutManagerTest, SwitchingSetsAfterEditsAsksWhetherToSave) {
    const String other(u"Other");
    // Both sets are saved while the command has no key. That is why F5 can only show up later in a
    // set that the dialog itself saved. A null name here goes with the set the list shows as
    // string 5487.
    ASSERT_TRUE(SaveKeySet(&other));
    SetKeySetName(nullptr);
    ASSERT_TRUE(SaveKeySet(nullptr));
    // No has to come first. Yes writes F5 into the set that is left, so a No pass after it would
    // load 244 where 0 is expected.
    for (SysBoxButton answer : {SysButtonNo, SysButtonYes}) {
        RunDialog(kIdCancel, [&](DialogBase* dialog) {
            auto* sets = static_cast<ComboBox*>(dialog->FindControl(kKeySets));
            ASSERT_TRUE(sets->NativeSelectText(StringRef(5487).GetString().Text()));
            Send(dialog, kKeySets, kEventListSelChange, kGroupList);
            SelectCommand(dialog, keyless);
            TypeKey(dialog, u"F5");
            Press(dialog, kAssign);
            ASSERT_EQ(KeyOf(keyless), 244);
            ASSERT_TRUE(sets->NativeSelectText(other.Text()));
            SYS_ScriptBoxAnswer(answer);
            // Selecting the line does not replace this event; it is the handler that asks the
            // question and loads the other set, so the box answer must already be waiting.
            Send(dialog, kKeySets, kEventListSelChange, kGroupList);
            EXPECT_TRUE(SYS_LastScriptedBox().caption.Equals(StringRef(4162).GetString()));
            EXPECT_EQ(KeyOf(keyless), 0) << "the other set does not bind F5";
            String current;
            GetKeySetName(current);
            EXPECT_TRUE(current.Equals(other));
        });
        // Yes kept the edit in the set left; No dropped it.
        SetKeySetName(nullptr);
        LoadKeySet(nullptr);
        EXPECT_EQ(KeyOf(keyless), answer == SysButtonYes ? 244 : 0);
    }
}

TEST_F(ShortcutManagerTest, TheDefaultKeySetCannotBeDeletedWhateverItsCase) {
    struct Case {
        const char16_t* name;
        bool deletable;
    };
    const Case cases[] = {{u"Default", false}, {u"DEFAULT", false}, {u"default", false}, {u"Other", true}};
    for (const Case& c : cases) {
        const String name(c.name);
        // The set is saved and made current before the dialog opens, so the dialog starts on the
        // name under test.
        ASSERT_TRUE(SaveKeySet(&name));
        SetKeySetName(&name);
        RunDialog(kIdCancel, [&](DialogBase* dialog) {
            SelectCommand(dialog, keyless);
            // F9 is typed but never assigned, so the table stays unedited and only the set's name
            // differs between the cases.
            TypeKey(dialog, u"F9");
            EXPECT_EQ(Enabled(dialog, kDelete), c.deletable) << std::string(c.name, c.name + 5);
        });
    }
}

TEST_F(ShortcutManagerTest, OkKeepsTheKeysForTheNextRun) {
    ASSERT_EQ(RunDialog(kIdOk,
                        [&](DialogBase* dialog) {
                            SelectCommand(dialog, keyless);
                            TypeKey(dialog, u"F7");
                            Press(dialog, kAssign);
                        }),
              1);
    // Rebuilding the table stands in for a restart: 246 can then only come from what OK saved. The
    // index in keyless stays usable because the table is built in the same order again.
    DestroyShortcutTable();
    CreateShortcutTable();
    EXPECT_EQ(KeyOf(keyless), 246);
    String shown;
    RunDialog(kIdCancel, [&](DialogBase* dialog) {
        SelectCommand(dialog, keyless);
        dialog->FindControl(kKeyField)->GetText(shown);
    });
    EXPECT_TRUE(shown.Equals(String(u"F7")));
}
