// Every dialog the program opens, opened through its own entry, shows each label, check box, radio
// button and button text whole at the fonts we ship, and no text runs into another control: every page
// of Preferences, the Import and Export dialogs with each format's options, the prompt bar with long
// prompts and tool names, and the message, text-entry and progress boxes.
#include "../Foundation/TextTestSupport.h"
#include "Dialogs/PreferencesDialog.h"
#include "Dialogs/PreferencesManager.h"
#include "Files/FileTypeTable.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFrame.h"
#include "Platform/SysHelp.h"
#include "Platform/SysTextFit.h"
#include "Platform/WindowRecord.h"
#include "Shell/MessageBox.h"
#include "Shell/Progress.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Shell/Splash.h"
#include "Shell/TipOfTheDay.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogValues.h"
#include "UserIo/ListBox.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/WindowTable.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The cut or colliding texts of the dialog, each line prefixed with where it was seen.
void Judge(SysWindow* window, const std::string& where, std::vector<std::string>& problems) {
    // ASSERT_NE returns only from this function, so after a null window the test is marked as
    // failed but goes on with its next step.
    ASSERT_NE(window, nullptr) << where;
    // Problems are collected instead of asserted one by one, so a single run reports them for all
    // the pages and formats it visits. The tests check the list at their end.
    for (const String& problem : SYS_FindCutTexts(window))
        problems.push_back(where + ": " + NarrowAscii(problem));
}

// The pointer stays null unless SYS_GetDialogObject fills it, so callers assert on the result
// before they use it.
DialogBase* DialogOf(SysWindow* window) {
    DialogBase* dialog = nullptr;
    SYS_GetDialogObject(window, &dialog);
    return dialog;
}

// Collects the controls of one class by walking the dialog's chain: NextControl(nullptr) gives the
// first control and a null result ends the walk. The result keeps the dialog's own order, on which
// a caller that takes the first list box relies.
template <class Control>
std::vector<Control*> ControlsOf(DialogBase* dialog) {
    std::vector<Control*> found;
    for (DialogControl* control = dialog->NextControl(nullptr); control;
         control = dialog->NextControl(control))
        if (auto* wanted = dynamic_cast<Control*>(control))
            found.push_back(wanted);
    return found;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Brings up what a dialog needs to open: string table, window classes, frame window, preferences
// and a scratch folder. A test opens a modal dialog by way of Through, or creates gQuickBar
// itself, hands the window to Judge and finally expects mProblems to be empty. TearDown deletes
// the quick bar and the window records that are still there, so the next test starts without them.
class DialogTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES "/").c_str());
        ASSERT_TRUE(LoadStringTable());
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        SYS_RecordHelpPagesOnly(true);
        // The process id in the name keeps test processes that run side by side apart. A folder
        // left by an earlier process with the same id is removed before the new one is made.
        mRoot = fs::temp_directory_path() / ("dialog-texts-" + std::to_string(::getpid()));
        fs::remove_all(mRoot);
        fs::create_directories(mRoot);
        const std::string root = mRoot.string() + "/";
        // Base folder 1 points into the scratch folder before CreatePreferencesManager runs. The
        // path is handed over with a slash at its end.
        SYS_OverrideBaseFolder(1, std::u16string(root.begin(), root.end()).c_str());
        mSavedState = gAppState;
        gAppState = &mState;
        mState.currentWindow = 0;
        ASSERT_EQ(CreatePreferencesManager(), 1);
    }
    void TearDown() override {
        // Deleting a null pointer does nothing, so tests that never made a quick bar pass through
        // here as well.
        delete gQuickBar;
        gQuickBar = nullptr;
        // The loop takes the record in place 0 each time and relies on RemoveWindowRecord to lower
        // gWindowCount and move the next one up. The guard stops it after kWindowPlaces rounds, so
        // a record that stays in the table cannot hang the test run.
        for (int guard = 0; gWindowCount > 0 && guard < kWindowPlaces; ++guard) {
            WindowRecord* record = gWindows[0];
            // The record leaves the table before it is deleted, so the table does not hold a
            // pointer to freed memory.
            RemoveWindowRecord(record->windowNumber);
            delete record;
        }
        DestroyPopupPalettes();
        DeletePreferencesManager();
        gAppState = mSavedState;
        gCommandState = 0;
        SYS_EndScriptedAnswers();
        SYS_RecordHelpPagesOnly(false);
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
        SYS_OverrideBaseFolder(1, nullptr);
        fs::remove_all(mRoot);
    }

    // Runs an entry that opens a modal dialog; `look` sees the dialog before it is cancelled.
    void Through(const std::function<void()>& entry, const std::function<void(SysWindow*)>& look) {
        // Without this flag an entry that opens nothing would let the test pass, because the
        // checks inside look would not run.
        bool seen = false;
        // The answer is scripted before the entry is called, since a modal dialog returns control
        // only when it is closed. The lambda may capture by reference because the dialog has ended
        // before this function returns.
        SYS_ScriptDialogAnswer(kIdCancel, [&](SysWindow* window) {
            seen = true;
            look(window);
        });
        entry();
        EXPECT_TRUE(seen) << "the entry opened no dialog";
    }

    std::vector<std::string> mProblems;

private:
    fs::path mRoot;
    AppState mState;
    AppState* mSavedState = nullptr;
};

} // namespace

TEST_F(DialogTextsTest, EveryPreferencesPageShowsItsTextsWhole) {
    int pages = 0;
    Through([] { gPrefsManager->OpenPreferencesDialog(); },
            [&](SysWindow* window) {
                auto* dialog = dynamic_cast<PreferencesDialog*>(DialogOf(window));
                ASSERT_NE(dialog, nullptr);
                for (PrefsPage* page : dialog->PageList()->Pages()) {
                    // The page is selected first so that the window shows its controls when Judge
                    // looks at it. The title then tells in the report which page a cut text
                    // belongs to.
                    ASSERT_TRUE(dialog->PageList()->SelectPageByName(page->GetTitle().Text()));
                    Judge(window, "Preferences page " + NarrowAscii(page->GetTitle()), mProblems);
                    ++pages;
                }
            });
    // Guards against a page list that comes up empty or short, with which the loop would find no
    // problem and the test would pass.
    EXPECT_GE(pages, 10);
    EXPECT_TRUE(mProblems.empty()) << Joined(mProblems);
}

TEST_F(DialogTextsTest, ImportAndExportShowTheirTextsWholeWithEveryFormatsOptions) {
    for (const bool import : {true, false}) {
        const std::string name = import ? "Import" : "Export";
        Through([import] { import ? ShowImportDialog() : ShowExportDialog(); },
                [&](SysWindow* window) {
                    DialogBase* dialog = DialogOf(window);
                    ASSERT_NE(dialog, nullptr);
                    // The scope box shows the second one when it is checked.
                    if (auto* scope = dynamic_cast<CheckBox*>(dialog->FindControl(kScopeCheckId))) {
                        scope->SetCheck(1);
                        // The click is built by hand and dispatched with the box already checked,
                        // so the dialog's own handling of the click runs. A dialog without this
                        // check box skips the step.
                        vekEvent click(kEventCheckClick, kGroupCheckBox, scope);
                        dialog->DispatchEvent(kScopeCheckId, click);
                    }
                    // The first list box in the dialog's order is taken as the list of formats. A
                    // list box put before it would be walked in its place.
                    auto lists = ControlsOf<ListBox>(dialog);
                    ASSERT_FALSE(lists.empty());
                    int32_t count = 0;
                    ASSERT_TRUE(lists.front()->GetCount(&count));
                    for (int32_t i = 0; i < count; ++i) {
                        // The formats are selected in turn because the options on show depend on
                        // the selected one, and a text can be cut in one format's options alone.
                        ASSERT_TRUE(lists.front()->SelectIndex(i));
                        String format;
                        lists.front()->GetItemText(i, format);
                        Judge(window, name + " with " + NarrowAscii(format), mProblems);
                    }
                    // At least eleven formats must have been walked in each of the two dialogs, so
                    // a list that fills only in part does not go unnoticed.
                    EXPECT_GT(count, 10);
                });
    }
    EXPECT_TRUE(mProblems.empty()) << Joined(mProblems);
}

TEST_F(DialogTextsTest, ThePromptBarShowsLongPromptsAndToolNamesWhole) {
    // ShowPrompt reaches the bar through the global, so the bar has to exist before the first
    // prompt. TearDown deletes it.
    gQuickBar = new QuickBar();
    ShowPrompt(1, 0, String(u"Choose a tool or a command"));
    Judge(gQuickBar->Window(), "prompt bar at start", mProblems);
    // The longest prompts of the cone and the slab.
    for (int number : {1079, 1080, 1081, 1140}) {
        ShowPrompt(4, 0, StringRef(number).GetString());
        Judge(gQuickBar->Window(), "prompt " + std::to_string(number), mProblems);
    }
    // The last prompt, 1140, has not been replaced here, so the tool names are judged beside a
    // long prompt.
    for (int number : {1083, 1084, 1085, 1279}) {
        gQuickBar->SetToolName(StringRef(number).GetString());
        Judge(gQuickBar->Window(), "tool name " + std::to_string(number), mProblems);
    }
    EXPECT_TRUE(mProblems.empty()) << Joined(mProblems);
}

TEST_F(DialogTextsTest, MessageTextEntryAndProgressBoxesShowTheirTextsWhole) {
    Through(
        [] { ShowTextMessageBox(u"The drawing could not be saved to the folder you chose.", u"Save", 1); },
        [&](SysWindow* window) { Judge(window, "message box", mProblems); });
    String entered(u"Layer 1");
    Through([&] { RunInputStringDialog(String(u"Name of the new layer:"), &entered); },
            [&](SysWindow* window) { Judge(window, "text entry", mProblems); });
    gQuickBar = new QuickBar();
    // The progress box is not modal and needs no Through: ShowProgress returns and its window
    // stays reachable through gQuickBar->progress until EndProgress.
    ShowProgress(String(u"Reading the drawing's solids"), 10, 3);
    ASSERT_NE(gQuickBar->progress, nullptr);
    Judge(gQuickBar->progress->Window(), "progress", mProblems);
    EndProgress(1);
    EXPECT_TRUE(mProblems.empty()) << Joined(mProblems);
}

TEST_F(DialogTextsTest, TheTipOfTheDayAndTheAboutBoxShowTheirTextsWhole) {
    Through([] { ShowTipOfTheDay(1); },
            [&](SysWindow* window) { Judge(window, "Tip of the Day", mProblems); });
    Through([] { ShowSplash(1); },
            [&](SysWindow* window) {
                // The folder list's button shows when the settings ask for it.
                DialogBase* about = DialogOf(window);
                ASSERT_NE(about, nullptr);
                // With the button forced on, the box is judged in its fuller form whatever the
                // settings of this test are.
                about->ShowControl(102, true);
                Judge(window, "About box", mProblems);
            });
    EXPECT_TRUE(mProblems.empty()) << Joined(mProblems);
}
