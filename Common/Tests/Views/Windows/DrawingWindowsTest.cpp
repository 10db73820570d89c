// Drawing windows on real windows: the menus that list a drawing's saved views follow the current
// drawing, and the menu bar follows whether any drawing is open.
#include "Dialogs/FilePrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/SnapManager.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFrame.h"
#include "Platform/SysWindowNumbers.h"
#include "Platform/WindowRecord.h"
#include "Shell/Application.h"
#include "Shell/MenuBar.h"
#include "Views/NamedViews.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

// Opens, switches and closes drawing windows through their window numbers, then checks what the
// rest of the program shows: the saved-view menu, the active menu bar, the remembered snap points
// and the change count behind the automatic save. SetUp points the program's global pointers at
// members of the fixture, so the window code works on state that the tests can read directly.
// TearDown closes the remaining windows first and clears those pointers last, because closing
// still goes through them.
class DrawingWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        String folder;
        folder.FromUtf8(MORVELTA_RESOURCES "/Strings");
        gStringTable = new StringTable(u"Strings_English", folder);
        gAppState = &state;
        gPrefsManager = &prefs;
        gRenderOptions = &options;
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        // The window table is global and outlives the fixture object, so a test starts by emptying
        // it.
        ClearWindowTable();
        // A question nobody answers stops the test instead of waiting.
        SYS_ScriptMenuAnswer(0);
        // The submenus are created with the number group * 256, while SavedViewItems finds them by
        // the bare group.
        for (int16_t group : {kSavedViewMenuGroup, kDeleteViewMenuGroup, kSavedViewListMenuGroup})
            main.menus->AppendSubMenu(new Menu(String(u"views"), group * 256));
        gMainMenuBar = &main;
        gSecondMenuBar = &second;
        main.SetActive(true);
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        // With the modified marks cleared, closing has no reason to ask about saving; the scripted
        // answers have already ended here.
        state.modified = 0;
        // Slot 0 is closed again and again, since the next window moves up into it. A close that
        // is refused ends the loop, which would otherwise never finish.
        while (gWindowCount > 0) {
            gWindows[0]->modified = 0;
            if (!CloseWindowById(gWindows[0]->windowNumber))
                break;
        }
        CloseAllWindowRecords();
        SYS_UnregisterWindowClasses();
        // Events still queued for the closed windows are handled while the global pointers lead to
        // live objects.
        QCoreApplication::processEvents();
        gMainMenuBar = gSecondMenuBar = nullptr;
        gRenderOptions = nullptr;
        gPrefsManager = nullptr;
        gAppState = nullptr;
        delete gStringTable;
        gStringTable = nullptr;
    }
    // The names listed in the menu of saved views, in order.
    std::vector<std::u16string> SavedViewItems() {
        std::vector<std::u16string> names;
        Menu* menu = main.menus->FindSubMenu(kSavedViewMenuGroup);
        // Menu items are numbered from 1, so the loop runs up to and including the size.
        for (size_t i = 1; i <= menu->entries.size(); ++i)
            names.emplace_back(menu->ItemAt(int(i))->text.Text());
        return names;
    }

    AppState state;
    PreferencesManager prefs;
    RenderOptions options{RenderOptions::NoSettingsFile{}};
    MenuBar main{1}, second{2};
};

TEST_F(DrawingWindowsTest, SavedViewMenusFollowTheCurrentDrawing) {
    ASSERT_TRUE(OpenDrawingWindow(1));
    // Opening a window makes it current, so its number can be read from the state.
    const int first = state.currentWindow;
    CreateView(Vec3{0, -10, 5}, Vec3{0, 0, 0}, Vec3{0, 0, 1}, kViewSubtypeSaved, String(u"Alpha"));
    EXPECT_EQ(SavedViewItems(), (std::vector<std::u16string>{u"Alpha"}));

    ASSERT_TRUE(OpenDrawingWindow(0));
    const int other = state.currentWindow;
    EXPECT_TRUE(SavedViewItems().empty()) << "a new drawing has no saved views";
    CreateView(Vec3{10, 0, 5}, Vec3{0, 0, 0}, Vec3{0, 0, 1}, kViewSubtypeSaved, String(u"Beta"));

    // Switching both ways shows that each drawing keeps its own list, and that the menu is not
    // just showing the view created last.
    ActivateWindowById(first, 1);
    EXPECT_EQ(SavedViewItems(), (std::vector<std::u16string>{u"Alpha"}));
    ActivateWindowById(other, 1);
    EXPECT_EQ(SavedViewItems(), (std::vector<std::u16string>{u"Beta"}));
    SetDocumentModified(0); // a saved view marks the drawing modified: no save question here
    // Closing the current window hands over to the one that remains, and the menu has to follow
    // without an explicit activation.
    ASSERT_EQ(CloseWindowById(other), 1);
    EXPECT_EQ(state.currentWindow, first);
    EXPECT_EQ(SavedViewItems(), (std::vector<std::u16string>{u"Alpha"}));
}

// Closing the last drawing swaps the two menu bars and empties the view menu, opening one swaps
// them back, and closing one of two changes nothing.
TEST_F(DrawingWindowsTest, TheMenuBarFollowsWhetherADrawingIsOpen) {
    ASSERT_TRUE(OpenDrawingWindow(1));
    ASSERT_EQ(CloseWindowById(state.currentWindow), 1);
    EXPECT_FALSE(main.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(state.printLayout, nullptr);
    EXPECT_TRUE(SavedViewItems().empty());

    ASSERT_TRUE(OpenDrawingWindow(0));
    EXPECT_TRUE(main.IsActive());
    EXPECT_FALSE(second.IsActive());
    ASSERT_TRUE(OpenDrawingWindow(0));
    ASSERT_EQ(CloseWindowById(state.currentWindow), 1);
    EXPECT_TRUE(main.IsActive()) << "a drawing is still open";
}

TEST_F(DrawingWindowsTest, SwitchingDrawingsForgetsTheLastSnap) {
    SnapManager snaps;
    gSnapManager = &snaps;
    ASSERT_TRUE(OpenDrawingWindow(1));
    const int first = state.currentWindow;
    ASSERT_TRUE(OpenDrawingWindow(0));
    const Vec3 typed{1, 2, 3};
    // One remembered point makes the later zero meaningful: the count had something to lose.
    snaps.SetRecentPoints(&typed, 1);
    ASSERT_EQ(snaps.recentCount, 1);
    ActivateWindowById(first, 1);
    EXPECT_EQ(snaps.recentCount, 0) << "points typed in another drawing are not offered here";
    EXPECT_EQ(snaps.GetSnappedEntity(), nullptr);
    gSnapManager = nullptr;
}

TEST_F(DrawingWindowsTest, ChangesCountTowardsTheAutomaticSave) {
    ASSERT_NE(prefs.fileGroup, nullptr);
    FilePrefs& files = *prefs.fileGroup;
    files.AutoSave = 1;
    // Two changes stay far below 50 commands, and with 0 minutes the time plays no part, so the
    // count can be read before a save would restart it.
    files.AutoSaveCommands = 50;
    files.AutoSaveMinutes = 0;
    files.ResetCommandCount(true);
    ASSERT_TRUE(OpenDrawingWindow(1));
    SetDocumentModified(1);
    // The second call counts too, although the drawing is already marked modified.
    SetDocumentModified(1);
    EXPECT_EQ(files.GetChangeCount(), 2u);
    SetDocumentModified(0);
    EXPECT_EQ(files.GetChangeCount(), 0u) << "a saved drawing starts the count again";
}

} // namespace
