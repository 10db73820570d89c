// The Arrow Sizes and Standards Settings dialogs as real dialogs: the arrow's four values kept in step
// as the user types, Cancel putting the target back, the shared OK handler; the standards list opening
// on the matching standard, and Save As with its refusals and the user's standards file read back.
#include "../../Foundation/StringTestSupport.h"
#include "Drafting/ArrowSizesDialog.h"
#include "Drafting/DimensionStyleTable.h"
#include "Drafting/StandardsSettingsDialog.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFolders.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/DialogValues.h"
#include "UserIo/ToolkitEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Each test builds a dialog over globals that the fixture sets up, feeds it events through OnEvent
// and the static helpers without a message loop, and compares the controls with the record or
// table behind them. The arrow tests watch a LineAttributes that the dialog edits in place, while
// the standards tests watch gDimensionStyleTable, which combines a shipped ini file with a user
// file in a temporary folder. Message boxes and the name dialog are modal, so their answers are
// scripted before the click that raises them.
void Click(DialogBase& dialog, int32_t id) {
    vekEvent click(kEventButtonClick, kGroupButton);
    dialog.OnEvent(id, click);
}

// kDialogId addresses the event to the dialog itself rather than to a control. The tests compare
// control contents after this event, once the dialog has filled them.
void Open(DialogBase& dialog) {
    DialogEvent opening(kEventDialogOpening);
    dialog.OnEvent(kDialogId, opening);
}

// Makes the globals afresh for each test, so a standard added by one test cannot be found by the
// next. gAppState points into the fixture itself and therefore has to be cleared before the
// fixture goes away.
class DimensionDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        String strings;
        strings.FromUtf8(MORVELTA_RESOURCES "/Strings");
        gStringTable = new StringTable(u"Strings_English", strings);
        // A fatal failure leaves SetUp at once and the test body is skipped, so no message is
        // compared against a table that did not load. TearDown still runs.
        ASSERT_TRUE(gStringTable->IsLoaded());
        gAppState = &state;
        ASSERT_TRUE(SYS_InitDialogClasses());
        // The u prefix extends to the plain literals joined to it, so the whole path is one UTF-16
        // literal.
        SYS_OverrideBaseFolder(0, u"" MORVELTA_RESOURCES "/");
        folder = std::filesystem::temp_directory_path() / "dimension-dialogs";
        // The folder name is the same in every run. Leftovers of a run that stopped early go
        // first, or a standard it saved would already be in the table.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Only a path at this point: the folder was just emptied, so the table starts with the
        // shipped standards and the file appears when a test saves one.
        userStandards = (folder / "StdDim.ini").string();
        String user;
        user.FromUtf8(userStandards.c_str());
        gDimensionStyleTable =
            new DimensionStyleTable(u"" MORVELTA_RESOURCES "/Environ/SysDimen.ini", user.Text());
    }
    void TearDown() override {
        // Comes first, so that an answer left unused by a failed test does not serve a box in the
        // next one.
        SYS_EndScriptedAnswers();
        delete gDimensionStyleTable;
        gDimensionStyleTable = nullptr;
        std::filesystem::remove_all(folder);
        SYS_OverrideBaseFolder(0, nullptr);
        gAppState = nullptr;
        delete gStringTable;
        gStringTable = nullptr;
    }

    // Types the text into the edit, as the user would: the dialog takes it at once.
    static void Type(ArrowSizesDialog& dialog, int32_t id, const char16_t* text) {
        dialog.SetControlText(id, text);
        // The id tells the dialog which edit was the source of the change. The other edits are
        // then rewritten from the target, while this one keeps its text.
        dialog.Update(id);
    }
    // Reads an edit as a number. The check is an EXPECT because gtest's ASSERT macros need a
    // function returning void; after unreadable text the test is marked failed and goes on.
    static double Shown(DialogBase& dialog, int32_t id) {
        double value = 0;
        EXPECT_TRUE(dialog.GetControlDouble(id, &value)) << "edit " << id;
        return value;
    }

    // Save As with the name typed into the name dialog.
    static void SaveAsNamed(StandardsSettingsDialog& dialog, const char16_t* name) {
        // Queued before the click, which does not return until the name dialog is done. The
        // callback receives a window, not a dialog object, so it searches gDialogs for the owner
        // and skips empty places. The lambda holds just the pointer to the name, which must stay
        // valid until the click returns.
        SYS_ScriptDialogAnswer(kIdOk, [name](SysWindow* window) {
            for (DialogBase* open : gDialogs)
                if (open && open->Window() == window)
                    open->SetControlText(kInputTextId, name);
        });
        Click(dialog, 119);
    }

    AppState state;
    std::filesystem::path folder;
    std::string userStandards;
};

TEST_F(DimensionDialogsTest, ArrowSizesKeepTheirFourValuesInStep) {
    struct Case {
        const char* what;
        int32_t edit;
        const char16_t* typed;
        // keepsAngle and keepsSide name what must equal the value before typing; changes says
        // whether length or width may move. A refused entry keeps both and changes nothing.
        bool keepsAngle, keepsSide, changes;
    };
    const Case cases[] = {
        {"a new side keeps the angle", 104, u"0.5", true, false, true},
        {"a new angle keeps the side", 105, u"60", false, true, true},
        {"an angle of 180 changes nothing", 105, u"180", true, true, false},
        {"a width of 0 changes nothing", 103, u"0", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new target for each case, so that no case starts from the result of the one before.
        LineAttributes target;
        target.SetArrowLength(0.25);
        target.SetArrowWidth(0.1);
        // Copied after the setters, so it supplies the expected angle and side as well as the
        // length and width.
        const LineAttributes before = target;
        ArrowSizesDialog dialog(&target, nullptr, 0, 1);
        Open(dialog);
        EXPECT_NEAR(Shown(dialog, 101), 0.25, 1e-6);
        EXPECT_NEAR(Shown(dialog, 102), 0.25, 1e-6);
        EXPECT_NEAR(Shown(dialog, 103), 0.1, 1e-6);
        // The round values 0.25 and 0.1 survive the edit's decimal text to 1e-6; the side is a
        // computed number, so its text is allowed 1e-3.
        EXPECT_NEAR(Shown(dialog, 104), before.GetArrowSide(), 1e-3);

        Type(dialog, c.edit, c.typed);
        if (c.keepsAngle) {
            EXPECT_NEAR(target.GetArrowAngle(), before.GetArrowAngle(), 1e-4);
        }
        if (c.keepsSide) {
            EXPECT_NEAR(target.GetArrowSide(), before.GetArrowSide(), 1e-6);
        }
        // The left side is true when either measure moved by more than 1e-6. Comparing it with the
        // flag demands movement in the first two cases and stillness in the last two.
        EXPECT_EQ(std::fabs(target.GetArrowLength() - before.GetArrowLength()) > 1e-6 ||
                      std::fabs(target.GetArrowWidth() - before.GetArrowWidth()) > 1e-6,
                  c.changes);
        // The other edits show the target; the one typed into keeps what was typed.
        if (c.edit != 101) {
            EXPECT_NEAR(Shown(dialog, 101), target.GetArrowLength(), 1e-3);
        }
        // Compared as text: 0.5 rewritten as 0.500 would still be equal as a number, but would
        // disturb what the user is typing.
        String typed;
        dialog.GetControlText(c.edit, typed);
        EXPECT_EQ(Utf16(typed), std::u16string(c.typed));
    }
}

TEST_F(DimensionDialogsTest, CancelPutsBackEveryFieldAndOkEndsWithOne) {
    LineAttributes target;
    target.SetArrowLength(0.25);
    target.SetArrowWidth(0.1);
    target.lineWidth = 2;
    // The reference for the restore, taken before the dialog is constructed, with lineWidth at 2.
    const LineAttributes before = target;
    {
        ArrowSizesDialog dialog(&target, u"Pen", 0, 1);
        char16_t title[64] = {};
        SYS_GetWindowText(dialog.Window(), title, 64);
        // The caller's prefix is followed by one space and then the title from the string table.
        EXPECT_EQ(std::u16string(title), u"Pen " + Utf16(NumberedText(2151)));
        Open(dialog);
        Type(dialog, 101, u"0.5");
        EXPECT_NEAR(target.GetArrowLength(), 0.5, 1e-6);
        Type(dialog, 105, u"40");
        // No edit typed into here sets this field, yet Cancel must bring it from 5 back to 2, so
        // restoring just the edited values would fail.
        target.lineWidth = 5; // changed meanwhile by its owner
        Click(dialog, kIdCancel);
        // Comparing all bytes also covers fields without an accessor and any added to the record
        // later.
        EXPECT_EQ(std::memcmp(&target, &before, sizeof target), 0) << "Cancel restores the whole record";
    }
    ArrowSizesDialog dialog(&target, nullptr, 0, 1);
    // The shared handler has to ignore events other than a button click: the text change leaves
    // handled at 0, and the click sets it to 1.
    vekEvent other(kEventTextChange, kGroupEdit);
    OnOkButton(&dialog, other);
    EXPECT_EQ(other.handled, 0);
    vekEvent click(kEventButtonClick, kGroupButton);
    OnOkButton(&dialog, click);
    EXPECT_EQ(click.handled, 1);
}

TEST_F(DimensionDialogsTest, StandardsSettingsOpensOnTheMatchingStandardWithSaveAndDeleteDisabled) {
    const DimensionStyleEntry* iso = gDimensionStyleTable->FindByIndex(2, nullptr);
    ASSERT_NE(iso, nullptr);
    StandardsSettingsDialog dialog(iso->style, 0, 1);
    Open(dialog);
    // The cast gives null both when the control is absent and when it is of another kind, so one
    // check covers both.
    auto* list = dynamic_cast<ComboBox*>(dialog.FindControl(101));
    ASSERT_NE(list, nullptr);
    int32_t index = 0;
    // Reads the number stored with the selected item rather than its row, so the order of the list
    // does not matter.
    ASSERT_TRUE(list->GetSelectedData(&index));
    EXPECT_EQ(index, 2);
    // Number 2 comes from the shipped file, since there is no user file yet. Such a standard can
    // be copied with 119 but not overwritten or deleted.
    EXPECT_FALSE(SYS_IsWindowEnabled(dialog.FindControl(117)->Window()));
    EXPECT_FALSE(SYS_IsWindowEnabled(dialog.FindControl(118)->Window()));
    EXPECT_TRUE(SYS_IsWindowEnabled(dialog.FindControl(119)->Window()));
}

TEST_F(DimensionDialogsTest, SaveAsWritesTheUsersStandardAndRefusesBadNames) {
    StandardsSettingsDialog dialog(gDimensionStyleTable->FindByIndex(1, nullptr)->style, 0, 1);
    Open(dialog);
    dialog.SetControlText(116, u"0");
    // The baseline for the whole test: the first save adds one, and the refusals and the
    // replacement below must leave the count there.
    const int count = gDimensionStyleTable->GetCount();

    SaveAsNamed(dialog, u"Shop");
    ASSERT_EQ(gDimensionStyleTable->GetCount(), count + 1);
    const DimensionStyleEntry* shop = gDimensionStyleTable->FindByName(u"Shop", nullptr);
    ASSERT_NE(shop, nullptr);
    EXPECT_DOUBLE_EQ(shop->style.tolTextSizePct, 1.0) << "0 % stores 100 %";
    EXPECT_NE(shop->editable, 0);
    {
        String user;
        user.FromUtf8(userStandards.c_str());
        // A second table built from the same two paths shares no entries with the global one, so
        // what it finds was read from disk.
        DimensionStyleTable reread(u"" MORVELTA_RESOURCES "/Environ/SysDimen.ini", user.Text());
        const DimensionStyleEntry* back = reread.FindByName(u"Shop", nullptr);
        ASSERT_NE(back, nullptr) << "the standard was written to the user's file";
        EXPECT_DOUBLE_EQ(back->style.tolTextSizePct, 1.0);
    }
    // Now shown, it can be saved and deleted.
    EXPECT_TRUE(SYS_IsWindowEnabled(dialog.FindControl(118)->Window()));

    struct Refusal {
        const char16_t* name;
        uint32_t message;
    };
    // An empty name, the name of a shipped standard, and two names with characters that have a
    // meaning in an ini file, where ] closes a section header and = parts a key from its value.
    const Refusal refusals[] = {
        {u"", 2963},
        {gDimensionStyleTable->FindByIndex(1, nullptr)->style.name, 2965},
        {u"Shop]", 5922},
        {u"A=B", 5922},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.message);
        SYS_ScriptBoxAnswer(SysButtonOk);
        SaveAsNamed(dialog, r.name);
        EXPECT_EQ(Utf16(SYS_LastScriptedBox().text), Utf16(NumberedText(r.message)));
        EXPECT_EQ(gDimensionStyleTable->GetCount(), count + 1);
    }

    // The same name in other case is the same standard: replacing it keeps its index.
    const int16_t shopIndex = shop->style.index;
    // Yes answers the question whether to replace. The lookup as Shop afterwards succeeds because
    // names are compared without regard to case.
    SYS_ScriptBoxAnswer(SysButtonYes);
    SaveAsNamed(dialog, u"SHOP");
    EXPECT_EQ(Utf16(SYS_LastScriptedBox().text), Utf16(NumberedText(2967)));
    EXPECT_EQ(gDimensionStyleTable->GetCount(), count + 1);
    EXPECT_EQ(gDimensionStyleTable->FindByName(u"Shop", nullptr)->style.index, shopIndex);
}

TEST_F(DimensionDialogsTest, ASaveAsThatCannotWriteTheUsersFileSaysWhere) {
    // A folder where the user's standards file should be: nothing can be written there.
    std::filesystem::create_directories(userStandards);
    StandardsSettingsDialog dialog(gDimensionStyleTable->FindByIndex(1, nullptr)->style, 0, 1);
    Open(dialog);
    SYS_ScriptBoxAnswer(SysButtonOk);
    SaveAsNamed(dialog, u"Shop");
    const std::u16string said = Utf16(SYS_LastScriptedBox().text);
    // Searching backwards from position 0 can match just at the start, so this tests that the text
    // begins with message 5923.
    EXPECT_EQ(said.rfind(Utf16(NumberedText(5923)), 0), 0u) << "the message names the failure first";
    EXPECT_NE(said.find(u"StdDim.ini"), std::u16string::npos) << "and the file it could not write";
}

} // namespace
