// Print Layers: the range lists follow the layers pane, the printed walk stays within them, and a
// cancelled dialog changes nothing.
#include "Dialogs/PrintLayersDialog.h"

#include "Dialogs/ExplorerPane.h"
#include "Dialogs/LayersPane.h"
#include "Dialogs/ModelExplorer.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"
#include "PrefsTestSupport.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolkitEvents.h"
#include "UserIo/UndoList.h"

#include <string>
#include <vector>

namespace {

class PrintLayersTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        gNamedColors = &colours;
        gLayers = new LayerTree(false);
        gDrawing = &drawing;
        savedState = gAppState;
        gAppState = &state;
        gUndoList = new UndoList;
        a = Layer(u"A");
        a1 = Layer(u"A1", a);
        a2 = Layer(u"A2", a);
        a3 = Layer(u"A3", a);
        b = Layer(u"B");
        c = Layer(u"C");
    }
    void TearDown() override {
        ModelExplorerCommand(0, 0);
        SYS_EndScriptedAnswers();
        delete gUndoList;
        gUndoList = nullptr;
        drawing.Clear(true);
        gDrawing = nullptr;
        gAppState = savedState;
        delete gLayers;
        gLayers = nullptr;
        gNamedColors = nullptr;
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        PrefsTest::TearDown();
    }
    uint16_t Layer(const char16_t* name, uint16_t parent = kRootLayer) {
        const String text(name);
        return gLayers->CreateLayer(&text, parent, false);
    }
    // The explorer opened on its layers pane, showing the sub-layers of `parent`.
    void OpenPane(uint16_t parent) {
        ASSERT_EQ(ModelExplorerCommand(1, kLayersPaneId), 1);
        ASSERT_NE(gLayersPane, nullptr);
        gLayersPane->parentLayer = parent;
    }
    static void Open(PrintLayersDialog& dialog) {
        DialogEvent opened(kEventDialogOpening);
        dialog.DispatchEvent(kDialogId, opened);
    }
    // Every item of a list: its layer and its text.
    static std::vector<std::pair<int32_t, std::string>> Items(PrintLayersDialog& dialog, int32_t id) {
        auto* list = dynamic_cast<ValueControl*>(dialog.FindControl(id));
        std::vector<std::pair<int32_t, std::string>> items;
        int32_t selected = -1;
        list->NativeGetSelection(&selected, nullptr);
        for (int32_t i = 0, data = 0; list->GetItemData(i, &data); ++i) {
            String text;
            list->NativeSelectIndex(i);
            list->NativeGetSelectedText(text);
            items.emplace_back(data, Narrow(text));
        }
        list->NativeSelectIndex(selected);
        return items;
    }
    static int32_t Selected(PrintLayersDialog& dialog, int32_t id) {
        int32_t data = -1;
        dynamic_cast<ValueControl*>(dialog.FindControl(id))->GetSelectedData(&data);
        return data;
    }

    NamedColorTable colours;
    EntityList drawing;
    AppState state;
    AppState* savedState = nullptr;
    uint16_t a = 0, a1 = 0, a2 = 0, a3 = 0, b = 0, c = 0;
};

TEST_F(PrintLayersTest, ListsShowThePanesSubLayersWithTheToListIndented) {
    OpenPane(a);
    PrintLayersDialog dialog(a2);
    Open(dialog);
    using List = std::vector<std::pair<int32_t, std::string>>;
    EXPECT_EQ(Items(dialog, 101), (List{{a1, "A1"}, {a2, "A2"}, {a3, "A3"}}));
    EXPECT_EQ(Items(dialog, 102), (List{{a2, "   A2"}, {a3, "   A3"}}));
    EXPECT_EQ(Selected(dialog, 101), a2);
    EXPECT_EQ(Selected(dialog, 102), a2);
}

TEST_F(PrintLayersTest, WithoutALayerTheListsOpenOnTheWorkLayer) {
    OpenPane(kRootLayer);
    gLayers->SetWorkLayer(b);
    PrintLayersDialog dialog(kNoLayer);
    Open(dialog);
    EXPECT_EQ(dialog.firstLayer, b);
    EXPECT_EQ(Selected(dialog, 101), b);
    EXPECT_EQ(Selected(dialog, 102), b);
    EXPECT_EQ(Items(dialog, 102).size(), 2u); // B and C
}

TEST_F(PrintLayersTest, ChangingTheFirstLayerRebuildsTheToListAndKeepsAListedLast) {
    OpenPane(kRootLayer);
    PrintLayersDialog dialog(a);
    dialog.lastLayer = b;
    Open(dialog);
    auto* from = dynamic_cast<ValueControl*>(dialog.FindControl(101));
    struct Step {
        uint16_t first;
        size_t listed;
        uint16_t last;
    };
    // B stays the last while listed; from C on only C is, and it becomes the last.
    for (const Step& step : {Step{b, 2, b}, Step{c, 1, c}, Step{a, 3, c}}) {
        from->SelectByData(step.first);
        vekEvent changed(kEventListSelChange, 0, from);
        dialog.DispatchEvent(101, changed);
        EXPECT_EQ(Items(dialog, 102).size(), step.listed) << step.first;
        EXPECT_EQ(Selected(dialog, 102), step.last) << step.first;
    }
}

TEST_F(PrintLayersTest, TheWalkOfSubLayersStaysAmongThemAndStopsAtTheLast) {
    OpenPane(a);
    struct Case {
        uint16_t first, last;
        std::vector<uint16_t> printed;
    };
    const Case cases[] = {
        {a2, a2, {a2}},
        {a1, a2, {a1, a2}},
        {a2, a1, {a2, a3}}, // a last layer before the first: on to the end of the list
    };
    for (const Case& k : cases) {
        PrintLayersDialog dialog(k.first);
        Open(dialog);
        dialog.lastLayer = k.last;
        std::vector<uint16_t> printed;
        for (uint16_t layer = dialog.firstLayer; layer != kNoLayer && printed.size() < 10;
             layer = dialog.NextLayerToPrint(layer))
            printed.push_back(layer);
        EXPECT_EQ(printed, k.printed) << k.first << " to " << k.last;
    }
}

TEST_F(PrintLayersTest, CancelInEitherDialogLeavesTheDrawingAsItWas) {
    OpenPane(kRootLayer);
    gLayers->SetWorkLayer(b);
    gLayers->SetLayerVisible(c, false);
    SYS_ScriptDialogAnswer(kIdCancel);
    EXPECT_FALSE(PrintLayersCommand(a));
    SYS_ScriptDialogAnswer(kIdOk);
    SYS_ScriptPrintDialogAnswer(false);
    EXPECT_FALSE(PrintLayersCommand(a));
    EXPECT_EQ(gLayers->GetWorkLayer(), b);
    EXPECT_FALSE(gLayers->IsLayerVisible(c));
    EXPECT_TRUE(gLayers->IsLayerVisible(a));
    EXPECT_EQ(state.modified, 0);
}

} // namespace
