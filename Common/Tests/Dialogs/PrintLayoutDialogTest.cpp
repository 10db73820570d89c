// The Print Layout dialog on a printer whose printable page is 8 by 10.5 inches: how modes, page counts,
// overlap, typed sizes and scales reach the live layout, what an unparsable entry does to OK, how every
// way of cancelling puts the layout back, and what the preview paints.
#include "Dialogs/PrintLayoutDialog.h"

#include "Dialogs/PreferencesManager.h"
#include "Dialogs/PrintPages.h"
#include "Dialogs/UnitsPrefs.h"
#include "Foundation/IniFile.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "Platform/SysFrame.h"
#include "Platform/SysPrint.h"
#include "PrefsTestSupport.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

const char kDrawSizes[] = "[_EnglishDrawingSizes]\n"
                          "Double=1\n"
                          "Wide=2\n"
                          "[_MetricDrawingSizes]\n"
                          "A4=11\n"
                          "[Double]\n"
                          "Width=15.5\n"
                          "Height=10.5\n"
                          "[Wide]\n"
                          "Width=30\n"
                          "Height=20\n"
                          "[A4]\n"
                          "Width=210\n"
                          "Height=297\n"
                          "[_DrawingScales]\n"
                          "1:1=1\n"
                          "1:2=0.5\n"
                          "1:4=0.25\n";

// 600 pixels per inch, a printable area of 8 by 10.5 inches and a quarter-inch margin all round.
SysPrinterPage LetterPage() {
    SysPrinterPage page;
    page.resolutionX = page.resolutionY = 600;
    page.printableWidth = 4800;
    page.printableHeight = 6300;
    page.physicalWidth = 5100;
    page.physicalHeight = 6600;
    page.offsetX = page.offsetY = 150;
    return page;
}

bool SameLayout(const PrintLayout& a, const PrintLayout& b) {
    for (int i = 0; i < 5; ++i)
        if (a.printFlags.flags[i] != b.printFlags.flags[i])
            return false;
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.origin.z == b.origin.z &&
           a.sizeChoice == b.sizeChoice && a.sizeValue == b.sizeValue && a.showSheet == b.showSheet &&
           a.multiPage == b.multiPage && a.printBackground == b.printBackground &&
           a.fitSelection == b.fitSelection && a.overlap == b.overlap && a.landscape == b.landscape &&
           a.height == b.height && a.width == b.width && a.scale == b.scale;
}

class PrintLayoutDialogTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        WriteText(Scratch() / "install" / "Environ" / "DrawSize.ini", kDrawSizes);
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        savedState = gAppState;
        savedDrawing = gDrawing;
        savedMetrics = gPrinterMetrics;
        gAppState = &state;
        gDrawing = &drawing;
        state.printLayout = &layout;
        page = LetterPage();
        SYS_SetTestPrinterPage(&page);
    }
    void TearDown() override {
        SYS_SetTestPrinterPage(nullptr);
        SYS_EndScriptedAnswers();
        DeletePreferencesManager();
        gWindowView = nullptr;
        gPrinterMetrics = savedMetrics;
        gDrawing = savedDrawing;
        gAppState = savedState;
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        PrefsTest::TearDown();
    }
    void UseMillimetres() {
        ASSERT_EQ(CreatePreferencesManager(), 1);
        gPrefsManager->unitsGroup->unit = 4;
    }

    static void Open(PrintLayoutDialog& dialog) {
        DialogEvent opened(kEventDialogOpening);
        dialog.DispatchEvent(kDialogId, opened);
    }
    static void Send(PrintLayoutDialog& dialog, int32_t id, int16_t reason) {
        vekEvent event(reason, 0, dialog.FindControl(id));
        dialog.DispatchEvent(id, event);
    }
    // What a user's typing does: the text changes, and the change is not the program's own.
    static void Type(PrintLayoutDialog& dialog, int32_t id, const char16_t* text) {
        DialogControl* edit = dialog.FindControl(id);
        edit->SetText(text);
        edit->ClearTextChangedFlag();
        Send(dialog, id, kEventTextChange);
    }
    static void Choose(PrintLayoutDialog& dialog, int32_t id, int32_t entry) {
        ASSERT_TRUE(dynamic_cast<ValueControl*>(dialog.FindControl(id))->NativeSelectIndex(entry));
        Send(dialog, id, kEventListSelChange);
    }
    static void Check(PrintLayoutDialog& dialog, int32_t id, bool on) {
        static_cast<CheckBox*>(dialog.FindControl(id))->SetCheck(on ? 1 : 0);
        Send(dialog, id, kEventCheckClick);
    }
    static int32_t Selected(PrintLayoutDialog& dialog, int32_t id) {
        int32_t index = -1;
        dynamic_cast<ValueControl*>(dialog.FindControl(id))->NativeGetSelection(&index, nullptr);
        return index;
    }
    static std::string Shown(PrintLayoutDialog& dialog, int32_t id) {
        String text;
        dialog.FindControl(id)->GetText(text);
        return Narrow(text);
    }
    static bool Enabled(PrintLayoutDialog& dialog, int32_t id) {
        return SYS_IsWindowEnabled(dialog.FindControl(id)->Window());
    }

    AppState state;
    AppState* savedState = nullptr;
    EntityList drawing;
    EntityList* savedDrawing = nullptr;
    PrinterMetrics savedMetrics;
    PrintLayout layout{false};
    SysPrinterPage page;
};

TEST_F(PrintLayoutDialogTest, SinglePageHidesSizeAndPagesAndCommitsOneAutomaticPage) {
    layout.sizeChoice = 0;
    layout.width = 20.0;
    layout.height = 30.0;
    bool sizeShown = true, pagesShown = true, widthShown = true, editShown = false;
    PrintLayoutDialog dialog(&layout);
    SYS_ScriptDialogAnswer(kIdOk, [&](SysWindow*) {
        sizeShown = dialog.FindControl(102)->IsVisible();
        widthShown = dialog.FindControl(104)->IsVisible();
        pagesShown = dialog.FindControl(113)->IsVisible();
        editShown = dialog.FindControl(118)->IsVisible();
    });
    EXPECT_EQ(dialog.RunModal(), 1);
    EXPECT_FALSE(sizeShown);
    EXPECT_FALSE(widthShown);
    EXPECT_FALSE(pagesShown);
    EXPECT_TRUE(editShown);
    EXPECT_EQ(layout.sizeChoice, 0);
    EXPECT_DOUBLE_EQ(layout.width, -8.0);
    EXPECT_DOUBLE_EQ(layout.height, -10.5);
}

TEST_F(PrintLayoutDialogTest, PagesAcrossGiveTheWidthWithTheOverlapBetweenThem) {
    layout.overlap = 0.25;
    PrintLayoutDialog dialog(&layout);
    Open(dialog);
    Choose(dialog, 101, 2);
    const struct {
        const char16_t* columns;
        double width;
    } cases[] = {{u"2", 15.5}, {u"1", 8.0}, {u"3", 23.25}};
    for (const auto& c : cases) {
        Type(dialog, 113, c.columns);
        EXPECT_DOUBLE_EQ(dialog.SheetWidth(), c.width) << Narrow(String(c.columns));
        EXPECT_DOUBLE_EQ(layout.width, -c.width) << Narrow(String(c.columns));
        EXPECT_EQ(layout.sizeChoice, 2);
    }
    // Two pages across with the overlap is the named size "Double", which the size list shows.
    Type(dialog, 113, u"2");
    EXPECT_EQ(Selected(dialog, 102), 1);
}

TEST_F(PrintLayoutDialogTest, OpeningKeepsTheLayoutsPages) {
    const struct {
        int32_t mode;
        double width, height;
        const char* columns;
    } cases[] = {{2, -16.0, -21.0, "2"}, {3, 30.0, -10.5, "4"}, {1, 17.0, 11.0, "3"}, {0, -8.0, -10.5, "1"}};
    for (const auto& c : cases) {
        layout.sizeChoice = c.mode;
        layout.width = c.width;
        layout.height = c.height;
        PrintLayoutDialog dialog(&layout);
        Open(dialog);
        EXPECT_EQ(layout.width, c.width) << c.mode;
        EXPECT_EQ(layout.height, c.height) << c.mode;
        EXPECT_EQ(Shown(dialog, 113), c.columns) << c.mode;
        EXPECT_TRUE(Enabled(dialog, kIdOk)) << c.mode;
    }
}

TEST_F(PrintLayoutDialogTest, AnOverlapAboveTheMaximumIsCutToIt) {
    layout.sizeChoice = 2;
    PrintLayoutDialog dialog(&layout);
    Open(dialog);
    Type(dialog, 115, u"1");
    EXPECT_EQ(Shown(dialog, 115), "0.75");
    EXPECT_DOUBLE_EQ(layout.overlap, 0.75);
    Type(dialog, 115, u"0.5");
    EXPECT_DOUBLE_EQ(layout.overlap, 0.5);
}

TEST_F(PrintLayoutDialogTest, AMetricDrawingTypesMillimetresAndStoresInches) {
    UseMillimetres();
    layout.sizeChoice = 3;
    PrintLayoutDialog dialog(&layout);
    Open(dialog);
    Type(dialog, 104, u"297");
    EXPECT_DOUBLE_EQ(layout.width, 297 / 25.4);
    EXPECT_EQ(layout.sizeChoice, 3);
    // The metric size list names 210 by 297 millimetres.
    Type(dialog, 107, u"210");
    Type(dialog, 104, u"210");
    Type(dialog, 107, u"297");
    EXPECT_EQ(Selected(dialog, 102), 1);
    // The overlap's maximum is 20 millimetres.
    Type(dialog, 115, u"30");
    EXPECT_EQ(Shown(dialog, 115), "20");
    EXPECT_DOUBLE_EQ(layout.overlap, 20 / 25.4);
}

TEST_F(PrintLayoutDialogTest, ANamedSizeSetsTheSheetAndItsNumber) {
    layout.sizeChoice = 1;
    PrintLayoutDialog dialog(&layout);
    Open(dialog);
    Choose(dialog, 102, 2);
    EXPECT_DOUBLE_EQ(layout.width, 30.0);
    EXPECT_DOUBLE_EQ(layout.height, 20.0);
    EXPECT_EQ(layout.sizeValue, 2.0);
    EXPECT_EQ(Shown(dialog, 113), "4");
    EXPECT_EQ(Shown(dialog, 111), "2");
    EXPECT_EQ(layout.multiPage, 1);
}

TEST_F(PrintLayoutDialogTest, ATypedScaleWithinATenThousandthSelectsTheListEntry) {
    PrintLayoutDialog dialog(&layout);
    Open(dialog);
    EXPECT_EQ(Selected(dialog, 117), 1);
    Type(dialog, 118, u"0.50005");
    EXPECT_EQ(Selected(dialog, 117), 2);
    EXPECT_DOUBLE_EQ(layout.scale, 0.50005);
    Type(dialog, 118, u"0.3");
    EXPECT_EQ(Selected(dialog, 117), 0);
    Choose(dialog, 117, 3);
    EXPECT_DOUBLE_EQ(layout.scale, 0.25);
    EXPECT_EQ(Shown(dialog, 118), "0.25");
}

TEST_F(PrintLayoutDialogTest, TheFitButtonsAreOffOnAnEmptyDrawing) {
    PrintLayoutDialog dialog(&layout);
    Open(dialog);
    EXPECT_FALSE(dialog.BoxKnown());
    for (int32_t id : {122, 123, 124})
        EXPECT_FALSE(Enabled(dialog, id)) << id;
    EXPECT_FALSE(Enabled(dialog, 120)) << "selection only without a selection";
}

TEST_F(PrintLayoutDialogTest, AnEntryThatDoesNotParseDisablesOk) {
    layout.sizeChoice = 3;
    const struct {
        int32_t edit;
        const char16_t* good;
    } cases[] = {{104, u"9"}, {107, u"9"}, {113, u"2"}, {111, u"2"}, {115, u"0.1"}, {118, u"0.5"}};
    for (const auto& c : cases) {
        PrintLayoutDialog dialog(&layout);
        Open(dialog);
        ASSERT_TRUE(Enabled(dialog, kIdOk)) << c.edit;
        const PrintLayout before = layout;
        Type(dialog, c.edit, u"two");
        EXPECT_FALSE(dialog.ValuesValid()) << c.edit;
        EXPECT_FALSE(Enabled(dialog, kIdOk)) << c.edit;
        EXPECT_EQ(layout.width, before.width) << c.edit;
        EXPECT_EQ(layout.height, before.height) << c.edit;
        Type(dialog, c.edit, c.good);
        EXPECT_TRUE(Enabled(dialog, kIdOk)) << c.edit;
        Send(dialog, kIdCancel, kEventButtonClick);
    }
}

TEST_F(PrintLayoutDialogTest, CancelAndTheCloseBoxRestoreEveryField) {
    layout.sizeChoice = 2;
    layout.origin = Vec3{1, 2, 3};
    layout.sizeValue = 5;
    layout.overlap = 0.1;
    const PrintLayout original = layout;
    const std::function<void(PrintLayoutDialog&)> closes[] = {
        [](PrintLayoutDialog& d) { Send(d, kIdCancel, kEventButtonClick); },
        [](PrintLayoutDialog& d) {
            DialogEvent close(kEventCloseRequest);
            d.DispatchEvent(kDialogId, close);
        }};
    for (const auto& close : closes) {
        PrintLayoutDialog dialog(&layout);
        Open(dialog);
        Choose(dialog, 101, 3);
        Type(dialog, 104, u"30");
        Type(dialog, 115, u"0.5");
        Type(dialog, 118, u"0.25");
        Check(dialog, 121, true);
        Check(dialog, 119, true);
        // Fields that other code may change while the dialog is open.
        layout.origin = Vec3{7, 8, 9};
        layout.printFlags.flags[2] = 0;
        layout.landscape = 1;
        ASSERT_FALSE(SameLayout(layout, original));
        close(dialog);
        EXPECT_TRUE(dialog.IsEnded());
        EXPECT_TRUE(SameLayout(layout, original));
    }
}

TEST_F(PrintLayoutDialogTest, RunModalAnswersOneForOkAndZeroForCancel) {
    const struct {
        int32_t button;
        int16_t result;
        double width;
    } cases[] = {{kIdOk, 1, 12.0}, {kIdCancel, 0, -10.5}};
    for (const auto& c : cases) {
        layout = PrintLayout(false);
        layout.sizeChoice = 3;
        layout.width = -8.0;
        layout.height = -10.5;
        PrintLayoutDialog dialog(&layout);
        SYS_ScriptDialogAnswer(c.button, [&](SysWindow*) { Type(dialog, 107, u"12"); });
        EXPECT_EQ(dialog.RunModal(), c.result);
        EXPECT_DOUBLE_EQ(layout.height, c.width);
    }
}

TEST_F(PrintLayoutDialogTest, PrinterSetupShowsThePlatformsSetUpDialogAndGivesTheDialogBack) {
    PrintLayoutDialog dialog(&layout);
    Open(dialog);
    SYS_ScriptPrintDialogAnswer(true);
    Send(dialog, 125, kEventButtonClick);
    EXPECT_TRUE(SYS_LastScriptedPrintDialog().setupOnly);
    EXPECT_TRUE(SYS_IsWindowEnabled(dialog.Window()));
    EXPECT_FALSE(dialog.IsEnded());
}

TEST_F(PrintLayoutDialogTest, WithoutAPrinterEditingIsOffAndThePreviewSaysSo) {
    SysPrinterPage none;
    SYS_SetTestPrinterPage(&none);
    PrintLayoutDialog dialog(&layout);
    Open(dialog);
    for (int32_t id : {101, 102, 117, 119, 120, 121, 104, 107, 111, 113, 115, 118, 122, 123, 124})
        EXPECT_FALSE(Enabled(dialog, id)) << id;

    SysDC* canvas = SYS_CreateMemoryContext(525, 262);
    ASSERT_NE(canvas, nullptr);
    {
        DrawingContextScope scope(canvas);
        DialogEvent paint(kEventPaint);
        dialog.DispatchEvent(kDialogId, paint);
    }
    // The text of the preview is drawn in the foreground colour (40, 140, 240) on the background.
    int text = 0, background = 0;
    for (int y = 18; y < 214; ++y)
        for (int x = 177; x < 400; ++x) {
            const int32_t pixel = SYS_GetContextPixel(canvas, x, y);
            background += pixel == (240 << 16 | 240 << 8 | 240);
            text += (pixel & 0xFF) > ((pixel >> 16) & 0xFF) + 60;
        }
    EXPECT_GT(background, 223 * 196 / 2);
    SYS_DeleteMemoryContext(canvas);
    EXPECT_GT(text, 10);
}

TEST_F(PrintLayoutDialogTest, ThePreviewDrawsTheSheetAndGivesTheViewBack) {
    ViewRecord view;
    view.name = u"Top";
    view.SetCamera(Vec3{0, 0, 10}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    view.SetScreenRect(0, 0, 800, 600);
    view.SetViewWindow(Vec3{-50, -50, -10}, Vec3{50, 50, 10});
    gWindowView = &view;
    state.currentWindow = 3;
    struct {
        String name;
        int32_t left, right, bottom;
        double minX, maxY, xScale, ring;
        uint8_t ringIndex;
    } before{view.name,      view.SMinX,  view.SMaxX,           view.SMaxY,       view.viewMin.x,
             view.viewMax.y, view.xScale, view.oldViewMin.x[1], view.oldViewIndex};
    layout.sizeChoice = 2;
    PrintLayoutDialog dialog(&layout);
    Open(dialog);

    SysDC* canvas = SYS_CreateMemoryContext(525, 262);
    ASSERT_NE(canvas, nullptr);
    {
        DrawingContextScope scope(canvas);
        DialogEvent paint(kEventPaint);
        dialog.DispatchEvent(kDialogId, paint);
    }
    int outline = 0, outside = 0;
    for (int y = 0; y < 262; ++y)
        for (int x = 0; x < 525; ++x) {
            const bool grey = SYS_GetContextPixel(canvas, x, y) == (100 << 16 | 100 << 8 | 100);
            const bool inside = x >= 177 && x < 400 && y >= 18 && y < 214;
            (inside ? outline : outside) += grey;
        }
    SYS_DeleteMemoryContext(canvas);
    EXPECT_GT(outline, 100) << "no sheet outline in the preview";
    EXPECT_EQ(outside, 0) << "the preview drew outside its rectangle";

    EXPECT_EQ(state.currentWindow, 3);
    EXPECT_EQ(Narrow(view.name), Narrow(before.name));
    EXPECT_EQ(view.SMinX, before.left);
    EXPECT_EQ(view.SMaxX, before.right);
    EXPECT_EQ(view.SMaxY, before.bottom);
    EXPECT_EQ(view.viewMin.x, before.minX);
    EXPECT_EQ(view.viewMax.y, before.maxY);
    EXPECT_EQ(view.xScale, before.xScale);
    EXPECT_EQ(view.oldViewIndex, before.ringIndex);
    EXPECT_EQ(view.oldViewMin.x[1], before.ring);
}

// The shipped file: English and metric sizes, each with its number, width and height, and the scales.
TEST(ShippedDrawSizes, EveryNamedSizeAndScaleHasItsValues) {
    const String file = Wide(std::filesystem::path(MORVELTA_RESOURCES) / "Environ" / "DrawSize.ini");
    const char16_t* path = file.Text();
    const auto keys = [&](const char16_t* section) {
        std::vector<String> names;
        String list, name;
        IniListKeys(section, &list, path);
        int32_t at = 0;
        for (bool more = IniFirstListItem(list.Text(), &name, &at); more;
             more = IniNextListItem(list.Text(), &name, &at))
            names.push_back(name);
        return names;
    };
    for (const char16_t* section : {u"_EnglishDrawingSizes", u"_MetricDrawingSizes"}) {
        const std::vector<String> sizes = keys(section);
        EXPECT_GE(sizes.size(), 4u) << Narrow(String(section));
        for (const String& size : sizes) {
            EXPECT_GT(IniGetLong(section, size.Text(), 0, nullptr, path), 0) << Narrow(size);
            EXPECT_GT(IniGetReal(size.Text(), u"Width", 0.0, path), 0.0) << Narrow(size);
            EXPECT_GT(IniGetReal(size.Text(), u"Height", 0.0, path), 0.0) << Narrow(size);
        }
    }
    EXPECT_EQ(IniGetReal(u"ISO A4", u"Height", 0.0, path), 297.0);
    const std::vector<String> scales = keys(u"_DrawingScales");
    EXPECT_GE(scales.size(), 5u);
    for (const String& scale : scales)
        EXPECT_GT(IniGetReal(u"_DrawingScales", scale.Text(), 0.0, path), 0.0) << Narrow(scale);
}

} // namespace
