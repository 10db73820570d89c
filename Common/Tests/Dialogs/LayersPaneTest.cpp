// The model explorer and its layers pane: the window command and its remembered settings, the rows'
// counts and pictures, and the layer actions with their undo steps.
#include "Dialogs/LayersPane.h"
#include "Dialogs/ModelExplorer.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"
#include "PrefsTestSupport.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/TabControl.h"
#include "UserIo/UndoList.h"

#include <string>

namespace {

// Zone rectangles of a row as the list hands them to the row: the left area and the right area.
const IntRect kLeftZone{0, 0, 47, 22};
// The left zone holds the work cell at x 10 and the visibility cell at x 30; the right zone holds
// the lock cell at x 205 and the colour cell at x 230. A click needs the matching zone and hit
// code along with the point.
const IntRect kRightZone{200, 0, 287, 22};
const IntPoint kVisibilityCell{30, 10};
const IntPoint kLockCell{205, 10};
const IntPoint kColorCell{230, 10};

// Puts fresh layers, entities, colours, application state and an undo list behind the globals that
// the pane works on. A test usually builds its layers first, opens the pane, acts on a row or
// calls a command, and then compares the layer tree with the number of undo groups. Rows are
// looked up through Row by layer number, again after the list has been refilled.
class LayersPaneTest : public PrefsTest {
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
    }
    void TearDown() override {
        // The explorer is closed first, while the layers, the drawing and the undo list it works
        // on still exist.
        ModelExplorerCommand(0, 0);
        SYS_EndScriptedAnswers();
        // The undo list goes before the drawing and the layers whose changes it records.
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
    void AddEntities(uint16_t layer, int count, bool owned = false) {
        for (int i = 0; i < count; ++i) {
            auto* entity = new DrawingEntity;
            entity->attributes.kind = 9;
            entity->attributes.layer = layer;
            entity->attributes.ownerState = owned ? 1 : 0;
            drawing.AddEntity(entity);
        }
        // The entities are added straight to the list, so the tree's cached counts are marked out
        // of date by hand; otherwise a row could show the old numbers.
        gLayers->countsStale = 1;
    }
    // Opens the explorer on the layers tab and answers the filled list.
    TreeView* OpenPane() {
        // Command 1 opens the window on the given pane. The checks are not fatal because the
        // function returns a value, so the caller gets null if the pane is missing.
        EXPECT_EQ(ModelExplorerCommand(1, kLayersPaneId), 1);
        EXPECT_NE(gLayersPane, nullptr);
        return gLayersPane ? gLayersPane->List() : nullptr;
    }
    // The layer number itself is the item's data, widened to a pointer. The search starts at the
    // first top-level item and also reaches its siblings and their children. The result is null
    // for a layer that is not listed; the pane has to exist before the call.
    LayerRow* Row(uint16_t layer) {
        TreeView* list = gLayersPane->List();
        TreeItem* first = list->Root().At(0);
        return first ? dynamic_cast<LayerRow*>(
                           first->FindByData(reinterpret_cast<void*>(uintptr_t(layer)), true, true, true))
                     : nullptr;
    }
    int32_t Groups() const { return gUndoList->CountGroups(); }
    static std::string Text(const String& text) { return Narrow(text); }

    NamedColorTable colours;
    EntityList drawing;
    AppState state;
    AppState* savedState = nullptr;
};

TEST_F(LayersPaneTest, TheWindowCommandCreatesTogglesAndRemembersWhetherItWasOpen) {
    // Command -3 only asks: -1 stands for hidden and also for a window that does not exist.
    EXPECT_EQ(ModelExplorerCommand(-3, 0), -1);
    EXPECT_EQ(gModelExplorer, nullptr) << "asking creates nothing";
    ASSERT_NE(GetLayersPane(0), nullptr);
    EXPECT_EQ(ModelExplorerCommand(-3, 0), -1) << "a pane asked for without opening leaves it hidden";
    // Command -2 toggles, returning 1 when the window has become visible and -1 when it has become
    // hidden.
    EXPECT_EQ(ModelExplorerCommand(-2, 0), 1);
    EXPECT_EQ(ModelExplorerCommand(-2, 0), -1);
    EXPECT_EQ(ModelExplorerCommand(1, 0), 1);

    const String path = *GetSystemFilePath(3, 1);
    // Command 100 saves whether the window is open, and 99 further down acts on the saved value.
    // The save has to come before command 0, which destroys the window and leaves nothing to ask.
    EXPECT_EQ(ModelExplorerCommand(100, 0), 1);
    EXPECT_TRUE(IniGetBool(u"Model Explorer", u"DisplayAtStartup", 0, path.Text()));
    ModelExplorerCommand(0, 0);
    EXPECT_EQ(gModelExplorer, nullptr);
    EXPECT_EQ(gLayersPane, nullptr);
    EXPECT_EQ(ModelExplorerCommand(100, 0), -1) << "nothing to save without a window";
    // The state is cleared first so that the 1 found afterwards can only come from the start-up
    // command.
    gCommandState = 0;
    EXPECT_EQ(ModelExplorerCommand(99, 0), 1) << "it reopens at start-up";
    EXPECT_EQ(gCommandState, 1);
}

TEST_F(LayersPaneTest, TheSelectedTabIsRememberedAndAnUnknownOneOpensTheFirst) {
    ModelExplorerCommand(1, kLayersPaneId);
    // Closing the window is what writes the current tab to the settings file.
    ModelExplorerCommand(0, 0);
    const String path = *GetSystemFilePath(3, 1);
    String saved;
    IniGetString(u"Model Explorer", u"CurTab", u"", &saved, path.Text());
    // The tab is remembered by its caption and not by its pane id, so a caption that no longer
    // matches has to be handled, as the second half of the test does.
    EXPECT_EQ(Text(saved), Text(StringRef(3216).GetString()));

    ModelExplorerCommand(1, 0);
    EXPECT_TRUE(gLayersPane->IsShown()) << "opened on the remembered tab";
    ModelExplorerCommand(0, 0);
    IniPutString(u"Model Explorer", u"CurTab", u"No such tab", path.Text());
    ModelExplorerCommand(1, 0);
    EXPECT_FALSE(gLayersPane->IsShown());
    EXPECT_EQ(gModelExplorer->GetPane(0)->Id(), kObjectTreePaneId);
    EXPECT_TRUE(gModelExplorer->GetPane(0)->IsShown());
}

TEST_F(LayersPaneTest, CountsShowSubLayersWhileCollapsedAndOwnedEntitiesWithAStar) {
    const uint16_t parent = Layer(u"Parent");
    const uint16_t a = Layer(u"A", parent);
    const uint16_t b = Layer(u"B", parent);
    const uint16_t grouped = Layer(u"Grouped");
    // The parent holds 5 entities of its own and its sub-layers 1 + 2 = 3, so the collapsed row
    // reads 8 with a plus and the expanded row 5.
    AddEntities(parent, 5);
    AddEntities(a, 1);
    AddEntities(b, 2);
    AddEntities(grouped, 2, true);
    OpenPane();
    LayerRow* row = Row(parent);
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->IsExpanded());
    EXPECT_EQ(Text(LayerCountText(*row)), "8+");
    const std::string collapsedTip =
        Text(String(row->GetTipText(kTreeHitRightMargin, kRightZone, {260, 10})));
    // The tip gives the split that the row leaves out: 5 own and 3 below while collapsed, and the
    // total of 8 once expanded.
    EXPECT_NE(collapsedTip.find(": 5 /"), std::string::npos) << collapsedTip;
    EXPECT_NE(collapsedTip.find(": 3"), std::string::npos) << collapsedTip;
    row->SetExpanded(true, false, nullptr);
    EXPECT_EQ(Text(LayerCountText(*row)), "5");
    const std::string expandedTip = Text(String(row->GetTipText(kTreeHitRightMargin, kRightZone, {260, 10})));
    EXPECT_NE(expandedTip.find(": 8 /"), std::string::npos) << expandedTip;
    // Both entities of this layer are owned, so the count stays 0 and only the star tells that
    // something is there.
    EXPECT_EQ(Text(LayerCountText(*Row(grouped))), "0*");
}

TEST_F(LayersPaneTest, DimmedPicturesTellOfAWorkLayerBelowAndALockAbove) {
    const uint16_t parent = Layer(u"Parent");
    const uint16_t child = Layer(u"Child", parent);
    gLayers->SetWorkLayer(child);
    gLayers->SetLayerLocked(parent, true);
    EXPECT_STREQ(WorkLayerBitmap(parent, false), "LAYER_WORK_DIMMED.bmp");
    EXPECT_EQ(WorkLayerBitmap(parent, true), nullptr);
    EXPECT_STREQ(WorkLayerBitmap(child, false), "LAYER_WORK.bmp");
    EXPECT_STREQ(LockBitmap(parent), "LAYER_LOCKED.bmp");
    // The child's own lock is off; the dimmed picture stands for the lock it gets from its parent.
    EXPECT_STREQ(LockBitmap(child), "LAYER_LOCKED_DIMMED.bmp");
    const uint16_t shown = Layer(u"Shown", parent);
    gLayers->SetLayerVisible(parent, false);
    const uint16_t other = Layer(u"Other");
    gLayers->SetLayerVisible(other, false);
    // The hidden picture marks a layer whose own visibility is on but whose parent is hidden. A
    // layer switched off itself has no picture at all, as the last check shows.
    EXPECT_STREQ(VisibilityBitmap(shown), "LAYER_HIDDEN.bmp");
    EXPECT_STREQ(VisibilityBitmap(child), "LAYER_SHOWN.bmp") << "the work layer is always shown";
    EXPECT_EQ(VisibilityBitmap(other), nullptr);
}

TEST_F(LayersPaneTest, AVisibilityClickHidesTheLayerInOneUndoStep) {
    const uint16_t work = Layer(u"Work");
    const uint16_t other = Layer(u"Other");
    // The work layer cannot be hidden, so it is set to a layer other than the one clicked first.
    gLayers->SetWorkLayer(work);
    OpenPane();
    LayerRow* row = Row(other);
    ASSERT_NE(row, nullptr);
    row->OnLeftButton(kTreeHitMargin, kVisibilityCell, false, false, kLeftZone);
    EXPECT_FALSE(gLayers->IsLayerVisible(other));
    ASSERT_EQ(Groups(), 1);
    EXPECT_EQ(Text(gUndoList->GroupFromEnd(1)->name), Text(StringRef(5480).GetString()));
    gUndoList->Undo(1, 0);
    EXPECT_TRUE(gLayers->IsLayerVisible(other));
    // The same click on the work layer's row must have no effect on its visibility.
    Row(work)->OnLeftButton(kTreeHitMargin, kVisibilityCell, false, false, kLeftZone);
    EXPECT_TRUE(gLayers->IsLayerVisible(work)) << "the work layer stays visible";
}

TEST_F(LayersPaneTest, ColourClicksCycleTheNamedColoursAndSkipAnInheritedColour) {
    const uint16_t parent = Layer(u"Parent");
    const uint16_t child = Layer(u"Child", parent);
    OpenPane();
    LayerRow* row = Row(parent);
    // Nine clicks walk through colours 1 to 9, and the tenth takes the layer's colour away again.
    // Each click is an undo step of its own, hence ten groups.
    for (int expected = 1; expected <= 9; ++expected) {
        row->OnLeftButton(kTreeHitRightMargin, kColorCell, false, false, kRightZone);
        ASSERT_EQ(gLayers->GetItem(parent)->GetColorIndex(), expected);
    }
    row->OnLeftButton(kTreeHitRightMargin, kColorCell, false, false, kRightZone);
    EXPECT_FALSE(gLayers->UsesLayerColor(parent));
    EXPECT_EQ(Groups(), 10);

    // One more click gives the parent a colour again, so that the child has one to inherit when
    // its own cell is clicked.
    row->OnLeftButton(kTreeHitRightMargin, kColorCell, false, false, kRightZone);
    const int32_t before = Groups();
    gLayersPane->Refill(true);
    Row(child)->OnLeftButton(kTreeHitRightMargin, kColorCell, false, false, kRightZone);
    EXPECT_FALSE(gLayers->TestLayerBit(child, kLayerColorOverride));
    EXPECT_EQ(Groups(), before) << "a colour from the parent leaves no undo step";
}

TEST_F(LayersPaneTest, ADoubleClickOnTheLockLeavesItAsItWasWithTwoUndoSteps) {
    const uint16_t layer = Layer(u"Layer");
    OpenPane();
    LayerRow* row = Row(layer);
    row->OnLeftButton(kTreeHitRightMargin, kLockCell, false, false, kRightZone);
    // A double click reaches the row as a click followed by a double-click event. The second has
    // to act as another click: the lock goes on, then off, and each change has its undo step.
    EXPECT_EQ(row->OnDoubleClick(kTreeHitRightMargin, kLockCell, kRightZone), 1);
    EXPECT_FALSE(gLayers->TestLayerBit(layer, kLayerLocked));
    EXPECT_EQ(Groups(), 2);
}

TEST_F(LayersPaneTest, RenamingToASiblingsNameIsRefusedWithABox) {
    const uint16_t first = Layer(u"First");
    Layer(u"Second");
    const uint16_t parent = Layer(u"Parent");
    Layer(u"Inner", parent);
    OpenPane();
    LayerRow* row = Row(first);
    SYS_ScriptBoxAnswer(SysButtonOk);
    // First and Second share the root as parent, and names are compared among siblings only; Inner
    // lies under Parent and is therefore free for First further down.
    EXPECT_FALSE(row->Rename(String(u"Second")));
    EXPECT_EQ(Text(SYS_LastScriptedBox().text), Text(StringRef(2968).GetString()));
    String name;
    EXPECT_EQ(Text(gLayers->GetLayerName(first, name)), "First");
    EXPECT_EQ(Groups(), 0);
    EXPECT_TRUE(row->Rename(String(u"First")));
    EXPECT_EQ(Groups(), 0) << "the same name changes nothing";
    EXPECT_TRUE(row->Rename(String(u"Inner"))) << "a name used elsewhere in the tree is fine";
    EXPECT_EQ(Text(gLayers->GetLayerName(first, name)), "Inner");
    EXPECT_EQ(Groups(), 1);
}

TEST_F(LayersPaneTest, DeletingALayerWhoseSubLayerHoldsAnEntityAsksAndNoKeepsAll) {
    const uint16_t parent = Layer(u"Parent");
    const uint16_t child = Layer(u"Child", parent);
    const uint16_t work = Layer(u"Work");
    // The work layer is placed outside the branch to be deleted, so that the question asked
    // concerns only the entity.
    gLayers->SetWorkLayer(work);
    // The entity lies in the child and not in the selected layer, so the check before deleting has
    // to look through the whole branch.
    AddEntities(child, 1);
    TreeView* list = OpenPane();
    list->SelectItemByData(reinterpret_cast<void*>(uintptr_t(parent)));
    ASSERT_EQ(list->GetCurrentItem(), Row(parent));
    SYS_ScriptBoxAnswer(SysButtonNo);
    DeleteSelectedLayer(gModelExplorer, list, gLayersPane->GetFilterMode());
    EXPECT_EQ(Text(SYS_LastScriptedBox().text), Text(StringRef(5346).GetString()));
    EXPECT_TRUE(gLayers->FindLayer(parent));
    EXPECT_TRUE(gLayers->FindLayer(child));
    EXPECT_EQ(Groups(), 0);
    EXPECT_NE(Row(parent), nullptr);

    SYS_ScriptBoxAnswer(SysButtonYes);
    DeleteSelectedLayer(gModelExplorer, list, gLayersPane->GetFilterMode());
    EXPECT_FALSE(gLayers->FindLayer(parent));
    EXPECT_EQ(Row(parent), nullptr);
    // Deleting the branch is one undo step, while the refused attempt before it left none.
    EXPECT_EQ(Groups(), 1);
}

TEST_F(LayersPaneTest, ALayerMadeWhileAnotherTabShowsIsListedAfterTheNextIdleTurn) {
    Layer(u"First");
    OpenPane();
    state.currentWindow = 0;
    // Selecting another tab takes the layers pane out of view, so the layer made next is not
    // listed at once.
    gModelExplorer->SelectPane(kSymbolLibraryPaneId);
    const uint16_t made = Layer(u"Made");
    // Called with 0 the function leaves the list as it is; called with 1 it brings the list up to
    // date and clears the pending changes.
    RefreshLayersPaneIfChanged(0);
    EXPECT_EQ(Row(made), nullptr);
    RefreshLayersPaneIfChanged(1);
    EXPECT_NE(Row(made), nullptr);
    EXPECT_EQ(gLayersPane->PendingChanges(), 0u);
}

TEST_F(LayersPaneTest, ARefillInsideAnOpenUndoGroupAddsNothingToIt) {
    const uint16_t parent = Layer(u"Parent");
    Layer(u"Child", parent);
    OpenPane();
    Row(parent)->SetExpanded(true, false, nullptr);
    BeginUndo(u"Some command");
    // The refill saves which rows are expanded and restores them afterwards. That is view state,
    // and recording it would put a step into whatever command happens to be open.
    gLayersPane->Refill(true);
    EXPECT_EQ(EndUndo(), -1) << "the group stays empty and is dropped";
    EXPECT_EQ(Groups(), 0);
    EXPECT_TRUE(gLayers->TestLayerBit(parent, kLayerExpanded)) << "the view state is kept all the same";
    EXPECT_TRUE(Row(parent)->IsExpanded());
}

TEST_F(LayersPaneTest, NewSubLayerGetsItsParentsKindAndUndoRemovesIt) {
    const uint16_t parent = Layer(u"Parent");
    TreeView* list = OpenPane();
    LayerRow* row = Row(parent);
    // With a row given, the new layer goes under that row's layer and the row is expanded to show
    // it; with null, as in the second call, it goes directly under the root.
    ASSERT_TRUE(CreateLayerRow(list, kRootLayer, row, true));
    EXPECT_TRUE(row->IsExpanded());
    EXPECT_EQ(gLayers->CountLayers(kAllLayerTypes, false, parent), 1);
    ASSERT_TRUE(CreateLayerRow(list, kRootLayer, nullptr, true));
    // The false argument counts direct children only: Parent and the new layer make 2, and the
    // sub-layer is left out. The last check passes true to count the whole tree, so it would also
    // find a sub-layer that undo had left behind.
    EXPECT_EQ(gLayers->CountLayers(kAllLayerTypes, false, kRootLayer), 2);
    EXPECT_EQ(Groups(), 2);
    gUndoList->Undo(1, 0);
    gUndoList->Undo(1, 0);
    EXPECT_EQ(gLayers->CountLayers(kAllLayerTypes, true, kRootLayer), 1);
}

} // namespace

namespace {

TEST_F(LayersPaneTest, MoveDownPassesTheNextListedSiblingOverUnlistedOnes) {
    const uint16_t first = Layer(u"First");
    const String name(u"Symbol");
    // The symbol layer sits between the two in the tree but not in the list. A move by one place
    // in the tree would pass only this layer, and the user would see no change.
    gLayers->CreateSymbolLayer(&name, kRootLayer, false);
    const uint16_t second = Layer(u"Second");
    OpenPane();
    ASSERT_EQ(gLayersPane->List()->Root().Count(), 2) << "the symbol layer is not listed";
    // The menu is answered inside ShowContextMenu, so choice 2, the move down, has to be scripted
    // beforehand.
    SYS_ScriptMenuAnswer(2);
    Row(first)->ShowContextMenu(0, 0);
    std::vector<uint16_t> order;
    gLayers->CollectLayers(order, kAllLayerTypes, false, kRootLayer);
    ASSERT_EQ(order.size(), 3u);
    // The order goes from First, Symbol, Second to Symbol, Second, First.
    EXPECT_EQ(order.back(), first) << "the tree moved it past the listed sibling, as the list shows";
    EXPECT_EQ(order[1], second);
    ASSERT_EQ(Groups(), 1);
    // The move past two layers is a single undo group, so one undo brings First back to the front.
    gUndoList->Undo(1, 0);
    order.clear();
    gLayers->CollectLayers(order, kAllLayerTypes, false, kRootLayer);
    EXPECT_EQ(order.front(), first);
}

TEST_F(LayersPaneTest, TheWorkCellMakesTheWorkLayerAndMovesTheBoldRow) {
    const uint16_t first = Layer(u"First");
    const uint16_t second = Layer(u"Second");
    gLayers->SetWorkLayer(first);
    OpenPane();
    EXPECT_TRUE(Row(first)->TestFlags(kTreeLabelStyle1, true));
    // The click has to do two things: change the work layer in the tree, and take the bold style
    // from the old row as well as give it to the new one.
    Row(second)->OnLeftButton(kTreeHitMargin, {10, 10}, false, false, kLeftZone);
    EXPECT_EQ(gLayers->GetWorkLayer(), second);
    EXPECT_TRUE(Row(second)->TestFlags(kTreeLabelStyle1, true));
    EXPECT_FALSE(Row(first)->TestFlags(kTreeLabelStyle1, true));
    EXPECT_EQ(Groups(), 1);
}

} // namespace
