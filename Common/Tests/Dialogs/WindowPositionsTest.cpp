// The window layout through the user's preferences file: what a quit saves and what the next start
// restores, the shipped first layout, and the drawing window's placement rules.
#include "Dialogs/GeneralPrefs.h"

#include "Dialogs/PreferencesManager.h"
#include "Platform/SysWindowNumbers.h"
#include "Platform/WindowRecord.h"
#include "PrefsTestSupport.h"
#include "UserIo/PopupPalette.h"
#include "Views/WindowTable.h"

#include <memory>
#include <vector>

namespace {

class WindowPositionsTest : public PrefsTest {
protected:
    void TearDown() override {
        DeletePreferencesManager();
        for (auto& window : mWindows) {
            SYS_DestroyWindowNumber(window->windowNumber);
            for (WindowRecord*& place : gWindows) {
                if (place == window.get())
                    place = nullptr;
            }
        }
        PrefsTest::TearDown();
    }
    // A drawing window at table place `place`, on the screen at the rectangle.
    WindowRecord* AddDrawingWindow(int place, int x, int y, int width, int height) {
        auto window = std::make_unique<WindowRecord>();
        window->kind = kDrawingWindowKind;
        window->windowNumber = static_cast<int16_t>(SYS_CreateCanvasWindow(x, y, width, height));
        gWindows[place] = window.get();
        mWindows.push_back(std::move(window));
        return gWindows[place];
    }
    static void Rect(int16_t number, int32_t* r) { SYS_GetWindowRect(number, &r[0], &r[1], &r[2], &r[3]); }

    std::vector<std::unique_ptr<WindowRecord>> mWindows;
};

TEST_F(WindowPositionsTest, LayoutSavedAtQuitIsRestoredAtTheNextStart) {
    WindowRecord* drawing = AddDrawingWindow(0, 40, 50, 320, 240);
    PopupPalette palette;
    palette.name = u"View Popup";
    palette.left = 700;
    palette.top = 45;
    palette.displayed = 1;
    WindowRecord paletteWindow;
    paletteWindow.kind = 2;
    paletteWindow.palette = &palette;
    gWindows[1] = &paletteWindow;

    CreatePreferencesManager();
    ASSERT_TRUE(gPrefsManager->generalGroup->SavePalletPos);
    SaveAllPreferenceGroups(); // the quit request
    DeletePreferencesManager();
    std::string saved = ReadText(UserFile());
    EXPECT_NE(saved.find("[PalletPositions]\nDrawWin=40,50,320,240\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("View Popup=700,45\n"), std::string::npos) << saved;

    // The windows move before the next start; the restore puts them back.
    drawing->SetPlacement(5, 6, 100, 90);
    palette.left = 1;
    palette.top = 2;
    CreatePreferencesManager();
    gPrefsManager->generalGroup->RestoreWindowPositions();
    int32_t r[4];
    Rect(drawing->windowNumber, r);
    EXPECT_EQ(r[0], 40);
    EXPECT_EQ(r[1], 50);
    EXPECT_EQ(r[2] - r[0], 320);
    EXPECT_EQ(r[3] - r[1], 240);
    EXPECT_EQ(drawing->right, 360);
    EXPECT_EQ(palette.left, 700);
    EXPECT_EQ(palette.top, 45);
    gWindows[1] = nullptr;
}

TEST_F(WindowPositionsTest, QuitWithoutSavePalletPosLeavesTheLayout) {
    AddDrawingWindow(0, 40, 50, 320, 240);
    WriteText(UserFile(), "[General]\nSavePalletPos=FALSE\n[PalletPositions]\nDrawWin=1,2,3,4\n");
    CreatePreferencesManager();
    SaveAllPreferenceGroups();
    EXPECT_NE(ReadText(UserFile()).find("DrawWin=1,2,3,4"), std::string::npos);
    // The page's button saves at once all the same.
    gPrefsManager->generalGroup->SaveWindowPositions();
    EXPECT_NE(ReadText(UserFile()).find("DrawWin=40,50,320,240"), std::string::npos);
}

TEST_F(WindowPositionsTest, SeveralDrawingWindowsKeepTheEarlierPlacement) {
    AddDrawingWindow(0, 40, 50, 320, 240);
    AddDrawingWindow(1, 60, 70, 320, 240);
    AddDrawingWindow(2, 80, 90, 320, 240);
    WriteText(UserFile(), "[PalletPositions]\nDrawWin=11,12,13,14\n");
    CreatePreferencesManager();
    gPrefsManager->generalGroup->SaveWindowPositions();
    EXPECT_NE(ReadText(UserFile()).find("DrawWin=11,12,13,14"), std::string::npos) << ReadText(UserFile());
}

TEST_F(WindowPositionsTest, DrawingWindowPlacementTexts) {
    WindowRecord* drawing = nullptr;
    struct Case {
        const char* value;
        bool maximized, minimized;
    } cases[] = {
        {"maximized", true, false}, // any letter case
        {"", true, false},          // empty: maximised
        {"ICONIC", false, true},
        {"15,25,200,100", false, false},
        {"no numbers", false, false}, // left as it is
    };
    for (const Case& c : cases) {
        drawing = AddDrawingWindow(0, 40, 50, 320, 240);
        WriteText(UserFile(), std::string("[PalletPositions]\nDrawWin=") + c.value + "\n");
        PlaceDrawingWindowFromFile(0, Wide(UserFile()).Text());
        EXPECT_EQ(SYS_IsWindowZoomed(drawing->windowNumber), c.maximized) << c.value;
        EXPECT_EQ(SYS_IsWindowIconic(drawing->windowNumber), c.minimized) << c.value;
        if (!c.maximized && !c.minimized) {
            int32_t r[4];
            Rect(drawing->windowNumber, r);
            bool placed = std::string(c.value) == "15,25,200,100";
            EXPECT_EQ(r[0], placed ? 15 : 40) << c.value; // unreadable text leaves the window as it is
            EXPECT_EQ(r[1], placed ? 25 : 50) << c.value;
        }
        SYS_DestroyWindowNumber(drawing->windowNumber);
    }
    // Places without a drawing window are left alone.
    PlaceDrawingWindowFromFile(5, Wide(UserFile()).Text());
    PlaceDrawingWindowFromFile(100, Wide(UserFile()).Text());
}

TEST_F(WindowPositionsTest, WithoutAUserLayoutTheShippedOneIsUsed) {
    WindowRecord* drawing = AddDrawingWindow(0, 40, 50, 320, 240);
    WriteText(ShippedLayout(), "[PalletPositions]\nDrawWin=Iconic\n");
    CreatePreferencesManager();
    gPrefsManager->generalGroup->RestoreWindowPositions();
    EXPECT_TRUE(SYS_IsWindowIconic(drawing->windowNumber));

    // A user's layout, once there, wins; clearing it brings the shipped one back.
    WriteText(UserFile(), "[PalletPositions]\nDrawWin=Maximized\n");
    gPrefsManager->generalGroup->RestoreWindowPositions();
    EXPECT_TRUE(SYS_IsWindowZoomed(drawing->windowNumber));
    gPrefsManager->generalGroup->ClearWindowPositions();
    EXPECT_EQ(ReadText(UserFile()).find("PalletPositions"), std::string::npos);
    gPrefsManager->generalGroup->RestoreWindowPositions();
    EXPECT_TRUE(SYS_IsWindowIconic(drawing->windowNumber));
}

} // namespace
