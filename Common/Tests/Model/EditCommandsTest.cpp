// The Edit commands on the selection: Delete and Cut with the dependents question, Copy and Paste,
// Reverse, moving to a layer, and the menu items that follow the selection.
#include "Model/EditCommands.h"

#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisSol.h"
#include "Curves/ACurveEntity.h"
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Dialogs/GeneralPrefs.h"
#include "DrawingWindowFixture.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"
#include "Model/LayerTree.h"
#include "Model/SnapManager.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"
#include "TestEntity.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ToolkitEvents.h"
#include "UserIo/UndoList.h"

namespace {

// Runs the edit commands on real line, curve and solid entities and checks the drawing, the
// clipboard list and the undo groups they leave. SetUp adds an undo list and a layer tree, with a
// work layer and a second layer, to the environment of DrawingWindowFixture. A test makes entities
// with Line or by hand, selects them, calls the command, and often undoes one group to see the old
// state return. Message boxes and dialogs are answered by a script that has to be queued before
// the command that opens them.
class EditCommandsTest : public DrawingWindowFixture {
protected:
    void SetUp() override {
        DrawingWindowFixture::SetUp();
        savedUndo_ = gUndoList;
        savedLayers_ = gLayers;
        gUndoList = &undo;
        gLayers = &layers;
        prefs.generalGroup->AutoRegen = 0;
        String work(u"Work"), other(u"Other");
        layers.SetWorkLayer(layers.CreateLayer(&work, kRootLayer, false));
        otherLayer = layers.CreateLayer(&other, kRootLayer, false);
    }
    void TearDown() override {
        // The clipboard and the undo records are emptied before the base TearDown clears the
        // drawing, so no undo record outlives an entity it may name.
        state.editList->Clear(true);
        // A global value that the base fixture does not save; left set, it would carry over into
        // the next test.
        gCommandState = 0; // Paste ends the running tool
        state.pasteFromDrawing = 0;
        state.pasteX = state.pasteY = -1;
        undo.ClearAll();
        gUndoList = savedUndo_;
        gLayers = savedLayers_;
        SYS_EndScriptedAnswers();
        DrawingWindowFixture::TearDown();
    }
    LineEntity* Line(const Vec3& a, const Vec3& b) {
        const Vec3 ends[2] = {a, b};
        // MakeLineEntity has already put the line into the drawing, so a further AddEntity would
        // enter it twice.
        LineEntity* line = MakeLineEntity(ends, 2); // added to the drawing
        line->SetLayer(layers.GetWorkLayer());
        return line;
    }
    void Select(DrawingEntity* entity) { selection.SelectEntity(entity, false, 1, false); }
    // Walks the nodes of the clipboard list one by one, so an entity marked as erased would count
    // too.
    int ClipboardCount() const {
        int n = 0;
        for (EntityListNode* node = state.editList->head; node; node = node->next)
            ++n;
        return n;
    }

    UndoList undo;
    LayerTree layers;
    uint16_t otherLayer = 0;

private:
    UndoList* savedUndo_ = nullptr;
    LayerTree* savedLayers_ = nullptr;
};

TEST_F(EditCommandsTest, CutErasesTheLineUndoablyAndKeepsOneCopyNamingIt) {
    LineEntity* line = Line(Vec3{10, 10, 0}, Vec3{20, 10, 0});
    Line(Vec3{10, 30, 0}, Vec3{20, 30, 0});
    Select(line);
    DeleteSelectedEntities(1);
    // Erasing only marks the line. It stays in the list, which is why the pointer can still be
    // read here and why undo can bring the same object back.
    EXPECT_EQ(line->attributes.erased, kErasedUndoable);
    EXPECT_EQ(line->attributes.selected, 0);
    ASSERT_EQ(ClipboardCount(), 1);
    // The clipboard holds a copy with an id of its own; sourceId leads back to the line it was
    // made from.
    EXPECT_EQ(state.editList->head->entity->sourceId, line->attributes.entityId);
    ASSERT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    EXPECT_FALSE(line->IsErased());
}

TEST_F(EditCommandsTest, NoToTheDependentsQuestionDeletesNothingAndLeavesNoGroup) {
    LineEntity* line = Line(Vec3{10, 10, 0}, Vec3{20, 10, 0});
    TestEntity* dependent = new TestEntity;
    list.AddEntity(dependent);
    // Flags 1 make the second entity die with the first, and that is what makes the command ask
    // before deleting.
    ASSERT_TRUE(CreateLink(line, dependent, 3, 1, 1));
    Select(line);
    // The answer must be waiting before the command runs, because the box opens and closes inside
    // the call.
    SYS_ScriptBoxAnswer(SysButtonNo);
    DeleteSelectedEntities(0);
    EXPECT_EQ(SYS_LastScriptedBox().buttons, SysButtonsYesNo);
    EXPECT_FALSE(line->IsErased());
    EXPECT_FALSE(dependent->IsErased());
    // A refused question must not leave an empty group either, or the next undo would appear to do
    // nothing.
    EXPECT_EQ(undo.CountGroups(), 0);
}

TEST_F(EditCommandsTest, YesToTheDependentsQuestionDeletesThemTooInOneGroup) {
    LineEntity* line = Line(Vec3{10, 10, 0}, Vec3{20, 10, 0});
    LineEntity* dependent = Line(Vec3{10, 30, 0}, Vec3{20, 30, 0});
    ASSERT_TRUE(CreateLink(line, dependent, 3, 1, 1));
    Select(line);
    SYS_ScriptBoxAnswer(SysButtonYes);
    DeleteSelectedEntities(0);
    EXPECT_TRUE(line->IsErased());
    EXPECT_EQ(undo.CountGroups(), 1);
    // One step has to restore both lines; with a group for each, the dependent or the line would
    // still be erased after it.
    undo.Undo(1, 0);
    EXPECT_FALSE(line->IsErased());
    EXPECT_FALSE(dependent->IsErased());
}

TEST_F(EditCommandsTest, PasteRightAfterCopyPastesInPlaceOnTheWorkLayer) {
    LineEntity* line = Line(Vec3{10, 10, 0}, Vec3{20, 10, 0});
    // Moving the source off the work layer makes the two layers differ, so the check on the pasted
    // entity's layer can tell which of them paste uses.
    line->SetLayer(otherLayer);
    Select(line);
    ASSERT_EQ(CopySelection(1), 1);
    Transform place;
    ASSERT_EQ(ComputePasteTransform(1, &place), 1);
    Vec3 moved;
    // With no paste position known, the transform must be the identity: (3, 4, 5) has to come out
    // unchanged.
    place.ApplyToPoint(moved, Vec3{3, 4, 5});
    EXPECT_EQ(moved.x, 3);
    EXPECT_EQ(moved.y, 4);
    EXPECT_EQ(moved.z, 5);

    ASSERT_EQ(PasteClipboard(1), 1);
    // A pasted entity is appended to the drawing, so it is found at the tail. Comparing it with
    // the line rules out that nothing was added.
    DrawingEntity* pasted = list.tail->entity;
    ASSERT_NE(pasted, line);
    EXPECT_EQ(pasted->points[0].x, 10);
    EXPECT_EQ(pasted->points[1].x, 20);
    EXPECT_EQ(pasted->GetLayer(), layers.GetWorkLayer());
    // The source of the pasted entity is the clipboard copy, not the line that was copied first.
    EXPECT_EQ(pasted->sourceId, state.editList->head->entity->attributes.entityId);
    EXPECT_EQ(pasted->attributes.selected, 1);
    EXPECT_EQ(line->attributes.selected, 0);
    undo.Undo(1, 0);
    EXPECT_TRUE(pasted->IsErased());
}

TEST_F(EditCommandsTest, AKnownPastePositionCentresThePastedBoxOnIt) {
    LineEntity* line = Line(Vec3{10, 10, 0}, Vec3{30, 20, 0});
    Select(line);
    ASSERT_EQ(CopySelection(1), 1);
    int32_t px = 0, py = 0;
    view.WorldToScreen(100, 120, 0, &px, &py);
    state.pasteX = static_cast<int16_t>(px);
    state.pasteY = static_cast<int16_t>(py);
    Transform place;
    ASSERT_EQ(ComputePasteTransform(1, &place), 1);
    Vec3 centre;
    // The line's box runs from (10, 10) to (30, 20), so its centre (20, 15) must land on (100,
    // 120). The position is kept in whole pixels of one world unit, hence the tolerance of 1.
    place.ApplyToPoint(centre, Vec3{20, 15, 0});
    EXPECT_NEAR(centre.x, 100, 1);
    EXPECT_NEAR(centre.y, 120, 1);
}

TEST_F(EditCommandsTest, PasteWithNothingToPasteRecordsNothing) {
    EXPECT_EQ(PasteClipboard(1), 0);
    EXPECT_EQ(undo.CountGroups(), 0);
}

TEST_F(EditCommandsTest, MovingASelectionToItsOwnLayerRecordsNothing) {
    LineEntity* line = Line(Vec3{10, 10, 0}, Vec3{20, 10, 0});
    Select(line);
    // The return value counts the entities that really changed layer: 0 for the layer the line is
    // on already, 1 for the other. A group is opened only in the second case.
    EXPECT_EQ(MoveSelectionToLayer(layers.GetWorkLayer()), 0);
    EXPECT_EQ(undo.CountGroups(), 0);
    EXPECT_EQ(MoveSelectionToLayer(otherLayer), 1);
    EXPECT_EQ(line->GetLayer(), otherLayer);
    ASSERT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    EXPECT_EQ(line->GetLayer(), layers.GetWorkLayer());
}

TEST_F(EditCommandsTest, ReverseTurnsTheSelectedLineInOneGroup) {
    LineEntity* line = Line(Vec3{10, 10, 0}, Vec3{20, 10, 0});
    ReverseCommand(); // nothing selected: no group
    EXPECT_EQ(undo.CountGroups(), 0);
    Select(line);
    ReverseCommand();
    // The end points have changed places: x 20 was the second point and is now the first.
    EXPECT_EQ(line->points[0].x, 20);
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(EditCommandsTest, CurrentAttributesOfAnUnknownKindChangeNothing) {
    LineEntity* line = Line(Vec3{10, 10, 0}, Vec3{20, 10, 0});
    Select(line);
    state.lineAttributes.color = RgbColor{0, 200, 0};
    // The current colour already differs from the line's, so a return of 0 comes from the kind 5
    // and not from a lack of anything to change. Kind 0 then applies the same colour.
    EXPECT_EQ(ApplyCurrentAttributes(5, nullptr), 0);
    EXPECT_EQ(undo.CountGroups(), 0);
    EXPECT_EQ(ApplyCurrentAttributes(0, nullptr), 1);
    RgbColor color;
    line->GetColor(color);
    EXPECT_EQ(color.green, 200);
    EXPECT_EQ(line->attributes.selected, 1);
}

TEST_F(EditCommandsTest, RefreshingEntityPointsRebuildsTheSnapCachesOfTheDrawing) {
    SnapManager snaps;
    // Puts the old manager back when the test leaves, also through a failing ASSERT. Being
    // declared after snaps it is destroyed first, so the global never points at a dead object.
    struct Installed {
        SnapManager* saved = gSnapManager;
        ~Installed() { gSnapManager = saved; }
    } installed;
    gSnapManager = &snaps;
    auto* point = new PointEntity(3, 4, 0);
    list.AddEntity(point);
    std::vector<Vec3> cached;
    // This first call fills the cache. Without it there would be no stale entry for the refresh to
    // replace.
    snaps.CollectSnapPoints(point, SnapDefinitionPoint, cached);
    ASSERT_EQ(cached.size(), 1u);
    // Moved behind the cache's back, as a regeneration that changed it would leave it.
    point->points[0] = Vec3{5, 6, 0};

    RefreshEntityPoints();
    snaps.CollectSnapPoints(point, SnapDefinitionPoint, cached);
    ASSERT_EQ(cached.size(), 1u);
    EXPECT_EQ(cached[0].x, 5);
    EXPECT_EQ(cached[0].y, 6);
}

TEST_F(EditCommandsTest, SimplifyLeavesACurveWithoutAKernelEdgeAsItWas) {
    ASSERT_EQ(AcisStartModeller(), 1);
    // A helix without a pitch: the kernel builds no edge, so the curve has neither length nor start point.
    auto* helix = new ACurveEntity;
    helix->attributes.subtype = 10;
    helix->s1 = 1;
    helix->r[1] = 4; // the diameter; the pitch r[0] stays 0
    helix->r[3] = 10;
    const Vec3 axis[2] = {{10, 10, 0}, {10, 10, 10}};
    helix->SetPoints(axis, 2);
    list.AddEntity(helix);
    Select(helix);
    SYS_ScriptBoxAnswer(SysButtonOk);
    SimplifySelection();
    EXPECT_FALSE(helix->IsErased());
    // Erased entities stay in the list, so the live ones are counted by their mark. One must
    // remain: the helix itself.
    int live = 0;
    for (EntityListNode* node = list.head; node; node = node->next)
        live += node->entity->IsErased() ? 0 : 1;
    EXPECT_EQ(live, 1) << "no point made of nothing takes the curve's place";
    // Undo records and entities are dropped while the modeller still runs; TearDown would clear
    // them only after it had stopped.
    undo.ClearAll();
    list.Clear(true);
    AcisStopModeller();
}

TEST_F(EditCommandsTest, ObjectResolutionChangesTheCountsInOneGroupThatUndoTakesBack) {
    ASSERT_EQ(AcisStartModeller(), 1);
    auto* solid = new SolidEntity; // a block 2 by 3 by 4 on its base centre
    solid->attributes.subtype = 120;
    const Vec3 base{1, 1, 1};
    solid->SetPoints(&base, 1);
    solid->paramValues[0] = 2, solid->paramValues[1] = 3, solid->paramValues[2] = 4;
    solid->xAxis = Vec3{1, 0, 0};
    solid->yAxis = Vec3{0, 1, 0};
    ASSERT_EQ(AcisMakeCuboid(solid), 1);
    solid->isoU = 4;
    solid->isoV = 6;
    solid->attributes.resolutionLevel = 2;
    list.AddEntity(solid);
    Select(solid);
    // Cancel has to come first, since the cases share one solid and one undo list: it must leave
    // the count at 4 with no group, after which OK gives 9 and one group.
    const struct {
        int32_t button;
        int groups;   // the groups the command leaves
        int16_t isoU; // after the command
    } cases[] = {{kIdCancel, 0, 4}, {kIdOk, 1, 9}};
    for (const auto& c : cases) {
        bool shown = false;
        SYS_ScriptDialogAnswer(c.button, [&](SysWindow* window) {
            // The script receives a bare window, so its dialog is found by comparing windows. The
            // table can contain null entries.
            for (DialogBase* dialog : gDialogs) {
                if (!dialog || dialog->Window() != window)
                    continue;
                shown = true;
                dialog->SetControlText(113, u"9"); // the U count
                // The text is set from code, so the change event that typing would send is
                // dispatched by hand.
                vekEventEdit typed(kEventTextChange, dialog->FindControl(113));
                dialog->DispatchEvent(113, typed);
            }
        });
        ObjectResolutionCommand();
        // Without this check a callback that never met its dialog would go unnoticed in the Cancel
        // case, where nothing changes anyway.
        EXPECT_TRUE(shown);
        EXPECT_EQ(solid->isoU, c.isoU);
        EXPECT_EQ(solid->isoV, 6);
        EXPECT_EQ(undo.CountGroups(), c.groups);
    }
    undo.Undo(1, 0);
    EXPECT_EQ(solid->isoU, 4) << "the count is recorded with the attributes";
    EXPECT_EQ(solid->attributes.resolutionLevel, 2);
    undo.ClearAll();
    list.Clear(true);
    AcisStopModeller();
}

} // namespace
