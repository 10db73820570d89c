// The Object Info framework and entity data page: numbers shown rounded are not written back, points
// that differ leave their coordinate blank and keep it, layer lists show the nesting, a click never
// leaves a box mixed, a cancelled colour chooser changes nothing, every applied value is undone
// exactly, driven entities are not written, and the chosen tab outlives a new selection.
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/EditPage.h"
#include "Dialogs/EntDataPage.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/LinePatterns.h"
#include "Drafting/PenTable.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "PageTestSupport.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysColorChooser.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"
#include "PrefsTestSupport.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/EditControls.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/TabControl.h"
#include "UserIo/ToolkitEvents.h"
#include "UserIo/UndoList.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// An entity that counts its regenerations.
class CountingEntity : public DrawingEntity {
public:
    // The kind goes straight into the attribute block, a line unless the test asks for something
    // else.
    explicit CountingEntity(int kind = kLineKind) { attributes.kind = static_cast<uint8_t>(kind); }
    // Counts the call and then lets the base class do the work, so the entity behaves like any
    // other.
    int16_t Regenerate() override {
        ++regenerations;
        return DrawingEntity::Regenerate();
    }
    int regenerations = 0;
};

// A page that takes every entity, moves each one to layer 7 on Apply and counts its own regenerations.
class CountingPage : public EditPage {
public:
    // The title is also the text of the tab, which a later test compares with the remembered tab.
    explicit CountingPage(ObjectInfoDialog* dialog) : EditPage(dialog, 107, u"Counting", 0) {}
    // Returning true tells the dialog that the page takes the entity, so this page takes part in
    // each non-empty selection.
    bool AddEntity(DrawingEntity* entity) override {
        AppendEntity(entity);
        return true;
    }
    void Apply() override {
        for (DrawingEntity* entity : mEntities) {
            // The undo record is taken before the layer is overwritten, since it has to hold the
            // old value. Dependents are marked only after the change.
            entity->RecordUndo(3, 0);
            entity->attributes.layer = 7;
            MarkDependentsDirty(1, entity, 1);
        }
    }
    // The base call regenerates the page's entities, so each call counted here also raises the
    // counter of each entity on the page.
    bool RegenerateEntities() override {
        ++regenerations;
        return EditPage::RegenerateEntities();
    }
    int regenerations = 0;
};

// Owns a dialog with its standard pages and the global tables that those pages draw their lists
// from. Tests either feed the entity data page directly or go through the dialog.
class ObjectInfoTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        ASSERT_TRUE(SYS_InitDialogClasses());
        // The dialog belongs to the frame, as in the running program.
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        // Layers, colours and line patterns are installed before the dialog is built, as its pages
        // offer them in their lists.
        gLayers = new LayerTree(true);
        gNamedColors = &colours;
        // The continuous line and one dashed type, for the line-type list.
        LoadLinePatternsFrom(nullptr);
        const double dashes[] = {0.5, -0.25};
        AddLinePattern(String(u"Dashed"), String(u"- -"), 2, dashes);
        dialog = std::make_unique<ObjectInfoDialog>();
        ASSERT_NE(dialog->Window(), nullptr);
        // The dialog owns the page and the fixture only borrows it, so the pointer must not be
        // used once a test has reset the dialog.
        page = static_cast<EntDataEditPage*>(dialog->FindPage(kEntDataPageCode));
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override {
        // The dialog goes first because its pages work with the tables released below. The colour
        // pointer is cleared because it points at a member of this fixture.
        dialog.reset();
        gNamedColors = nullptr;
        FreeLinePatterns();
        delete gLayers;
        gLayers = nullptr;
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        PrefsTest::TearDown();
    }
    // Adds an extra edit to the dialog and returns a borrowed pointer. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value.
    EditBox* Edit(int32_t id) {
        auto* edit = new EditBox(dialog.get(), id, 0, u"", IntRect{0, 0, 80, 22}, 0);
        EXPECT_TRUE(dialog->AddControl(edit));
        return edit;
    }
    template <typename T>
    T* Control(int32_t id) {
        // The result is null both for an unknown id and for a control of another type.
        return dynamic_cast<T*>(dialog->FindControl(id));
    }
    // Two entities of one kind, each with its own attribute block.
    void AddPair(DrawingEntity& a, DrawingEntity& b) {
        // Resetting first drops the entities of an earlier fill. The page keeps pointers, so both
        // entities must live for as long as it is used.
        page->Reset();
        ASSERT_TRUE(page->AddEntity(&a));
        ASSERT_TRUE(page->AddEntity(&b));
        ASSERT_TRUE(page->ShowValues());
    }

    NamedColorTable colours;
    std::unique_ptr<ObjectInfoDialog> dialog;
    EntDataEditPage* page = nullptr;
};

// What counts is the number as displayed. 1.23456789 appears as 1.2346 with four decimals, so
// typing 1.2346 is no change and the stored digits survive. Empty text and text without a number
// are no change either.
TEST_F(ObjectInfoTest, AnEditIsWrittenOnlyWhenItsNumberDiffersFromTheValueAsShown) {
    EditBox* edit = Edit(9300);
    struct Case {
        const char16_t* typed; // null: the stored value left as shown
        double stored;
        bool changed;
        double value;
    } cases[] = {
        {nullptr, 1.23456789, false, 0}, {u"1.2346", 1.23456789, false, 0},
        {u"2", 1.23456789, true, 2},     {u"", 5, false, 0},
        {u"abc", 5, false, 0},           {u"5.5", 5, true, 5.5},
    };
    for (const Case& c : cases) {
        edit->SetDouble(c.stored, 4, -99, 0);
        if (c.typed)
            edit->SetText(c.typed);
        // The output is compared only when a change is reported; otherwise just the return value
        // matters.
        double value = -1;
        EXPECT_EQ(ReadChangedNumber(edit, c.stored, &value), c.changed)
            << "typed " << (c.typed ? Narrow(String(c.typed)) : "nothing");
        if (c.changed) {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
}

TEST_F(ObjectInfoTest, PointsThatDifferInZLeaveZBlankAndAChangedXKeepsEachZ) {
    PointFieldGroup group;
    group.Init(1);
    group.xEdit = Edit(9301);
    group.yEdit = Edit(9302);
    group.zEdit = Edit(9303);
    // The two points share X and Y and differ only in Z, 0 against 5, so Z alone has no common
    // value to show.
    group.Add(Vec3{0, 0, 0});
    group.Add(Vec3{0, 0, 5});
    ASSERT_TRUE(group.Show());
    String z;
    group.zEdit->GetText(z);
    EXPECT_TRUE(z.IsEmpty());
    EXPECT_DOUBLE_EQ(group.point.z, kBlankCoordinate);

    group.xEdit->SetText(u"1");
    Vec3 read;
    // A flag of 1 means the coordinate is left alone and 0 means it is written. Starting from -1
    // shows up a flag that Read did not set.
    int32_t skipX = -1, skipY = -1, skipZ = -1;
    ASSERT_TRUE(group.Read(&read, &skipX, &skipY, &skipZ));
    EXPECT_DOUBLE_EQ(read.x, 1);
    EXPECT_EQ(skipX, 0);
    EXPECT_EQ(skipY, 1) << "an untouched Y is not written";
    EXPECT_EQ(skipZ, 1) << "a blank Z is not written, so each point keeps its own";
}

TEST_F(ObjectInfoTest, ALayerFiveLevelsDeepIsListedWithThreeLeadingBlanks) {
    uint16_t parent = kRootLayer;
    std::vector<uint16_t> chain;
    // Each layer is created under the one before it, so the index into chain is also the depth.
    for (int depth = 0; depth <= 5; ++depth) {
        String name;
        name.Format(u"Level%ld", depth);
        parent = gLayers->CreateLayer(&name, parent, false);
        chain.push_back(parent);
    }
    // The layers were made after the dialog was built, so the page has to refill its list before
    // they can be selected.
    page->RefreshValues();
    auto* combo = Control<ComboBox>(kEntDataLayer);
    ASSERT_NE(combo, nullptr);
    struct Case {
        int depth;
        // The indent is one blank a level and stops at three: depth 1 gives one blank, and depths
        // 3 and 5 both give three.
        const char16_t* shown;
    } cases[] = {{0, u"Level0"}, {1, u" Level1"}, {3, u"   Level3"}, {5, u"   Level5"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(combo->SelectByData(chain[static_cast<size_t>(c.depth)]));
        String text;
        ASSERT_TRUE(combo->NativeGetSelectedText(text));
        EXPECT_EQ(Narrow(text), Narrow(String(c.shown))) << "depth " << c.depth;
    }
}

TEST_F(ObjectInfoTest, AClickNeverLeavesTheMixedPickGuardBoxMixed) {
    DrawingEntity a, b;
    // Only one of the two entities has the guard set, which is what makes the box start out mixed.
    a.attributes.auxState = 1;
    AddPair(a, b);
    auto* box = Control<CheckBox>(kEntDataPickGuard);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsIndeterminate()) << "differing values show mixed";
    vekEvent click(kEventCheckClick, kGroupCheckBox, box);
    // The click goes straight to the page's handler, so it is the handler that has to settle the
    // box. From mixed it goes to unchecked.
    page->OnCommand(kEntDataPickGuard, click);
    EXPECT_TRUE(box->IsUnchecked());
}

TEST_F(ObjectInfoTest, ACancelledColourChooserKeepsTheShownColour) {
    DrawingEntity a, b;
    AddPair(a, b);
    auto* combo = Control<ComboBox>(kEntDataColour);
    ASSERT_NE(combo, nullptr);
    int32_t before = -2;
    ASSERT_TRUE(combo->NativeGetSelection(&before, nullptr));
    // Null answers stand for a cancelled chooser and must be in place before the selection event
    // opens it.
    SYS_ScriptColorAnswer(nullptr, nullptr);
    // The colours fill entries 0 to size - 1, so the index equal to the size is the entry after
    // them, the one that opens the chooser. Selecting it moves the list away from the shown
    // colour, and the page has to move it back.
    ASSERT_TRUE(combo->NativeSelectIndex(static_cast<int32_t>(page->ColourChoices().size())));
    ListEvent choose(kEventListSelChange, combo);
    page->OnCommand(kEntDataColour, choose);
    int32_t after = -2;
    ASSERT_TRUE(combo->NativeGetSelection(&after, nullptr));
    EXPECT_EQ(after, before);
}

TEST_F(ObjectInfoTest, PageRegistryRefusesNoneAndDuplicates) {
    const size_t registered = dialog->Pages().size();
    EXPECT_EQ(dialog->AddEditPage(nullptr), 0);
    EXPECT_EQ(dialog->AddEditPage(page), 0);
    // A different page object with a type code already in use is refused as well, since pages are
    // found by that code. A refused page stays with its caller, hence the unique_ptr.
    auto second = std::make_unique<EditPage>(dialog.get(), kEntDataPageCode, u"x", 0);
    EXPECT_EQ(dialog->AddEditPage(second.get()), 0);
    EXPECT_EQ(dialog->Pages().size(), registered);
    EXPECT_EQ(dialog->Pages().front()->TypeCode(), kBlankPageCode);
    EXPECT_EQ(dialog->Pages().back()->TypeCode(), kEntDataPageCode) << "the entity data page is last";
}

// Adds an undo list, so that tests can count the groups an Apply leaves and undo them.
class ObjectInfoApplyTest : public ObjectInfoTest {
protected:
    void SetUp() override {
        ObjectInfoTest::SetUp();
        gUndoList = new UndoList;
    }
    void TearDown() override {
        // The undo list is deleted while the layer tree and the dialog still exist, before the
        // base class takes them down.
        delete gUndoList;
        gUndoList = nullptr;
        SYS_EndScriptedAnswers();
        ObjectInfoTest::TearDown();
    }
};

// The controls still show what the entities hold, so nothing may be recorded. An empty group would
// give the user an undo step without effect.
TEST_F(ObjectInfoApplyTest, AnApplyThatChangesNothingLeavesNoUndoGroup) {
    DrawingEntity a, b;
    AddPair(a, b);
    dialog->ApplyChanges();
    EXPECT_EQ(gUndoList->CountGroups(), 0);
}

TEST_F(ObjectInfoApplyTest, ALayerWrittenToEveryEntityIsOneUndoableStep) {
    DrawingEntity a, b;
    // The entities start on different layers, so the undo has to give each its own value back and
    // not one common value.
    a.attributes.layer = 1;
    b.attributes.layer = 2;
    const String name(u"Other");
    const uint16_t other = gLayers->CreateLayer(&name, kRootLayer, false);
    AddPair(a, b);
    ASSERT_TRUE(Control<ComboBox>(kEntDataLayer)->SelectByData(other));
    dialog->ApplyChanges();
    EXPECT_EQ(a.attributes.layer, other);
    EXPECT_EQ(b.attributes.layer, other);
    ASSERT_EQ(gUndoList->CountGroups(), 1);
    gUndoList->Undo(1, 0);
    EXPECT_EQ(a.attributes.layer, 1);
    EXPECT_EQ(b.attributes.layer, 2);
}

TEST_F(ObjectInfoApplyTest, AResultSolidWithoutItsLinkRollsTheApplyBackAndTellsTheUser) {
    DrawingEntity solid;
    // By its kind and subtype this entity counts as a result solid, but the test gives it no link,
    // and that makes the Apply fail.
    solid.attributes.kind = 4;
    solid.attributes.subtype = 53;
    solid.attributes.layer = 1;
    const String name(u"Other");
    const uint16_t other = gLayers->CreateLayer(&name, kRootLayer, false);
    page->Reset();
    ASSERT_TRUE(page->AddEntity(&solid));
    ASSERT_TRUE(page->ShowValues());
    ASSERT_TRUE(Control<ComboBox>(kEntDataLayer)->SelectByData(other));
    // The failing Apply reports through a message box, so the answer has to be queued before
    // ApplyChanges is called.
    SYS_ScriptBoxAnswer(SysButtonOk);
    dialog->ApplyChanges();
    // Comparing with the string table entry keeps the check independent of the language of the
    // text.
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), Narrow(StringRef(1627).GetString()));
    EXPECT_EQ(solid.attributes.layer, 1) << "the failed Apply was undone";
    EXPECT_EQ(gUndoList->CountGroups(), 0);
    EXPECT_EQ(gUndoList->redoHead, nullptr) << "a rolled-back Apply is not offered for redo";
}

TEST_F(ObjectInfoTest, ADialogOpenAtTheEndIsOpenedAgainAtTheNextStart) {
    // The command works with its own dialog in gObjectInfoDialog, so the fixture's dialog is
    // removed first.
    dialog.reset();
    ASSERT_EQ(ObjectInfoCommand(1), 1);
    ASSERT_NE(gObjectInfoDialog, nullptr);
    EXPECT_EQ(ObjectInfoCommand(-4), 1) << "ending a disabling that never began only beeps";
    // Command 100 notes whether the dialog is open, so it must come before 0 closes it. Command 99
    // later reads that note and either opens the dialog, returning 1, or leaves it closed,
    // returning -1.
    ObjectInfoCommand(100);
    EXPECT_EQ(ObjectInfoCommand(0), -1);
    EXPECT_EQ(gObjectInfoDialog, nullptr);
    // Cleared here so that the 1 found after command 99 can only have been set by that command.
    gCommandState = 0;
    EXPECT_EQ(ObjectInfoCommand(99), 1);
    EXPECT_EQ(gCommandState, 1);
    EXPECT_EQ(ObjectInfoCommand(-2), -1) << "a toggle hides the shown dialog";
    // This time the dialog is already hidden when its state is noted, so the following 99 must not
    // bring it back.
    ObjectInfoCommand(100);
    ObjectInfoCommand(0);
    EXPECT_EQ(ObjectInfoCommand(99), -1) << "a dialog closed at the end stays closed";
    ObjectInfoCommand(0);
    // The state is global and would otherwise carry over into later tests.
    gCommandState = 0;
}

TEST_F(ObjectInfoTest, AnEmptySelectionShowsTheBlankPageAndACountOfNone) {
    dialog.reset();
    ASSERT_EQ(ObjectInfoCommand(1), 1);
    // No record is in the selection yet, so the first fill takes the empty path: the blank page, a
    // count of 0 and Apply disabled.
    SelectionSet selection(10, 10);
    gObjectInfoDialog->FillPages(&selection);
    String status;
    ASSERT_TRUE(gObjectInfoDialog->GetControlText(kObjectInfoStatus, status));
    EXPECT_EQ(Narrow(status), Narrow(StringRef(2334).GetString()) + " 0");
    EXPECT_EQ(gObjectInfoDialog->CurrentPage(), gObjectInfoDialog->FindPage(kBlankPageCode));
    // Looks the button up again on each call, so it reports the state after the latest fill.
    auto applyEnabled = [] {
        return SYS_IsWindowEnabled(gObjectInfoDialog->FindControl(kObjectInfoApply)->Window());
    };
    EXPECT_FALSE(applyEnabled());

    DrawingEntity a;
    a.attributes.selected = 1;
    PickRecord pick;
    pick.entity = &a;
    pick.redrawOnAdd = 0;
    // The pick is written into the record array by hand, so the count has to be set along with it.
    selection.records[0] = pick;
    selection.recordCount = 1;
    gObjectInfoDialog->FillPages(&selection);
    ASSERT_TRUE(gObjectInfoDialog->GetControlText(kObjectInfoStatus, status));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // more text may follow the count.
    EXPECT_EQ(Narrow(status).rfind(Narrow(StringRef(2333).GetString()) + " 1", 0), 0u) << Narrow(status);
    EXPECT_EQ(gObjectInfoDialog->CurrentPage(), gObjectInfoDialog->FindPage(kEntDataPageCode));
    EXPECT_EQ(Narrow(gObjectInfoDialog->RememberedTab()), Narrow(StringRef(3990).GetString()));
    EXPECT_TRUE(applyEnabled());
    // Closes the command's dialog before the local entity and selection it was filled from go out
    // of scope.
    ObjectInfoCommand(0);
}

// Labelled pens come first as negative widths, up to the first pen without a label. In LL-L the
// gap at the third pen ends them, so the fourth is not offered in spite of its label. Then follow
// the entity's own -0.5 and the widths 1 to 4. With the first pen unlabelled, no pen width is
// offered at all.
TEST_F(ObjectInfoTest, PenWidthsAreOfferedUpToTheFirstPenWithoutALabel) {
    // The pen table is global, so its contents are copied here and put back at the end.
    PenTableEntry saved[kPenTableSize];
    std::copy(std::begin(gPenTable), std::end(gPenTable), saved);
    struct Case {
        const char* pens; // one letter a pen: L labelled, - without a label
        std::vector<float> offered;
    } cases[] = {
        {"LL-L", {-0.01f, -0.02f, -0.5f, 1, 2, 3, 4}},
        {"-LLL", {-0.5f, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < kPenTableSize; ++i) {
            // Each entry is blanked first, which leaves the pens from the fifth on without a label
            // and clears what the previous case set.
            gPenTable[i] = PenTableEntry{};
            if (i >= 4)
                continue;
            gPenTable[i].number = static_cast<int16_t>(i + 1);
            gPenTable[i].width = 0.01f * static_cast<float>(i + 1);
            if (c.pens[i] == 'L')
                gPenTable[i].label = u"Pen";
        }
        DrawingEntity line;
        line.attributes.kind = kLineKind;
        // Matches none of the pens, whose widths run from 0.01 to 0.04, so it has to appear as an
        // entry of its own.
        line.attributes.lineAttributes.lineWidth = -0.5f;
        page->Reset();
        ASSERT_TRUE(page->AddEntity(&line));
        ASSERT_TRUE(page->ShowValues());
        std::vector<float> offered;
        for (const EntDataEditPage::WidthChoice& choice : page->WidthChoices())
            offered.push_back(choice.width);
        ASSERT_EQ(offered.size(), c.offered.size()) << c.pens;
        for (size_t i = 0; i < offered.size(); ++i)
            EXPECT_NEAR(offered[i], c.offered[i], 1e-6) << c.pens << " entry " << i;
    }
    std::copy(std::begin(saved), std::end(saved), gPenTable);
}

TEST_F(ObjectInfoApplyTest, ClearingTheNameRemovesEveryOwnNameAndUndoBringsThemBack) {
    DrawingEntity a, b;
    a.SetName(String(u"Bracket"));
    // Equal to the first name apart from case, so the page shows one name for both instead of a
    // blank.
    b.SetName(String(u"BRACKET"));
    AddPair(a, b);
    String shown;
    Control<EditBox>(kEntDataName)->GetText(shown);
    EXPECT_EQ(Narrow(shown), "Bracket") << "names that differ only in case show the first";

    // Applying here would turn BRACKET into Bracket if the shown name were written without having
    // been edited.
    dialog->ApplyChanges();
    EXPECT_EQ(gUndoList->CountGroups(), 0) << "an untouched name is not written";

    // An emptied edit is a real change when a name was shown before: it removes the name from both
    // entities as one step.
    Control<EditBox>(kEntDataName)->SetText(u"");
    dialog->ApplyChanges();
    EXPECT_TRUE(a.HasNoName());
    EXPECT_TRUE(b.HasNoName());
    ASSERT_EQ(gUndoList->CountGroups(), 1);
    gUndoList->Undo(1, 0);
    // Each entity gets its own spelling back, not the one that was shown for both.
    EXPECT_EQ(Narrow(a.GetNameText()), "Bracket");
    EXPECT_EQ(Narrow(b.GetNameText()), "BRACKET");
    gUndoList->Redo(1, 0);
    EXPECT_TRUE(a.HasNoName() && b.HasNoName()) << "redo clears them again";
}

// Applies through the dialog with a drawing and the application state installed.
class ObjectInfoDrawingTest : public ObjectInfoApplyTest {
protected:
    void SetUp() override {
        ObjectInfoApplyTest::SetUp();
        // The previous globals are kept, so that TearDown can put them back rather than leave
        // pointers to members of this fixture.
        savedDrawing = gDrawing;
        savedState = gAppState;
        gDrawing = &drawing;
        gAppState = &state;
        counting = new CountingPage(dialog.get());
        // An accepted page passes to the dialog, so the fixture does not delete it.
        ASSERT_EQ(dialog->AddEditPage(counting), 1);
        // No answer is scripted for this call: it has to return with the dialog open, because the
        // tests go on to drive it.
        dialog->RunModal();
    }
    void TearDown() override {
        // The entities are cleared while the drawing, state and layer globals are still installed,
        // before the base class removes the layers.
        drawing.Clear(true);
        gDrawing = savedDrawing;
        gAppState = savedState;
        ObjectInfoApplyTest::TearDown();
    }
    // The drawing keeps the entity, so the pointer stays good until TearDown clears the drawing.
    CountingEntity* Add(int kind = kLineKind) {
        auto* entity = new CountingEntity(kind);
        drawing.AddEntity(entity);
        return entity;
    }
    bool ApplyEnabled() { return SYS_IsWindowEnabled(dialog->FindControl(kObjectInfoApply)->Window()); }

    EntityList drawing;
    AppState state;
    CountingPage* counting = nullptr;
    SelectionSet selection{10, 10};

private:
    EntityList* savedDrawing = nullptr;
    AppState* savedState = nullptr;
};

TEST_F(ObjectInfoDrawingTest, AutoRegenRegeneratesTheDrawingOnceInPlaceOfThePages) {
    PreferencesManager prefs;
    // The manager is local to the test, so the global pointer is taken back before the test
    // returns.
    gPrefsManager = &prefs;
    ASSERT_NE(prefs.generalGroup, nullptr);
    // Without AutoRegen every active page regenerates its own entities: the test page and ENTDATA.
    struct Case {
        int16_t autoRegen;
        int pageRegenerations;
        int lineRegenerations;
    } cases[] = {{1, 0, 1}, {0, 1, 2}};
    // With AutoRegen on, the pages are passed over and the line is regenerated once, with the
    // drawing. With it off, both pages regenerate the same line, which gives one call on the
    // counting page and two on the line.
    for (const Case& c : cases) {
        prefs.generalGroup->AutoRegen = c.autoRegen;
        CountingEntity* line = Add();
        SelectEntities(selection, {line});
        dialog->FillPages(&selection);
        // The page lives through both cases and may have been counted in the earlier one, whereas
        // the line is new each time and starts at 0.
        counting->regenerations = 0;
        dialog->ApplyChanges();
        EXPECT_EQ(line->attributes.layer, 7) << "AutoRegen " << c.autoRegen;
        EXPECT_EQ(line->regenerations, c.lineRegenerations) << "AutoRegen " << c.autoRegen;
        EXPECT_EQ(counting->regenerations, c.pageRegenerations) << "AutoRegen " << c.autoRegen;
    }
    gPrefsManager = nullptr;
}

TEST_F(ObjectInfoDrawingTest, AnEntityDrivenByALinkDisablesApplyAndIsNotWritten) {
    CountingEntity* driver = Add();
    CountingEntity* line = Add();
    // The first argument drives the second, so only line is driven.
    ASSERT_TRUE(CreateLink(driver, line, 66, 0, 1));
    SelectEntities(selection, {line});
    dialog->FillPages(&selection);
    EXPECT_FALSE(ApplyEnabled());
    // Called directly although the button is disabled, to show that ApplyChanges itself refuses.
    // The counting page would otherwise have moved the line to layer 7.
    dialog->ApplyChanges();
    EXPECT_NE(line->attributes.layer, 7);
    EXPECT_EQ(gUndoList->CountGroups(), 0);

    SelectEntities(selection, {driver});
    dialog->FillPages(&selection);
    EXPECT_TRUE(ApplyEnabled()) << "the driver itself is free";
}

TEST_F(ObjectInfoDrawingTest, TheTabTheUserChoseIsSelectedAgainAfterTheSelectionChanges) {
    CountingEntity* first = Add();
    CountingEntity* second = Add();
    SelectEntities(selection, {first});
    dialog->FillPages(&selection);
    EXPECT_EQ(dialog->CurrentPage(), page) << "the first tab is chosen at first";

    // This moves only the native tab; the page changes when the dialog handles the event sent
    // after it. Index 1 is the counting page, as the entity data page has the first tab.
    ASSERT_TRUE(SYS_SetCurrentTab(dialog->Tabs()->Window(), 1));
    TabEvent changed(kEventTabChanged, dialog->Tabs());
    dialog->OnEvent(kObjectInfoTabs, changed);
    ASSERT_EQ(dialog->CurrentPage(), counting);
    // The choice is kept as the tab's text, not its index, so it can be found again when a new
    // selection brings other tabs.
    EXPECT_EQ(Narrow(dialog->RememberedTab()), "Counting");

    // The old entity loses its selected mark by hand before the next one is chosen, so that only
    // the second counts as selected.
    first->attributes.selected = 0;
    SelectEntities(selection, {second});
    dialog->FillPages(&selection);
    EXPECT_EQ(dialog->CurrentPage(), counting);
    // The page must hold the new entity alone, which shows that the earlier one was dropped when
    // the pages were filled again.
    EXPECT_EQ(counting->Entities(), std::vector<DrawingEntity*>{second});
}

// A page with a title longer than the dialog is wide, taking every entity.
class LongTitlePage : public EditPage {
public:
    // The type code has to differ from that of the counting page already in the dialog, because a
    // duplicate would be refused.
    explicit LongTitlePage(ObjectInfoDialog* dialog)
        : EditPage(dialog, 120, u"A page whose title alone is wider than the whole dialog", 0) {}
    bool AddEntity(DrawingEntity* entity) override {
        AppendEntity(entity);
        return true;
    }
};

TEST_F(ObjectInfoDrawingTest, TheDialogWidensUntilItsRowShowsEveryTabAndKeepsThatWidth) {
    auto* wide = new LongTitlePage(dialog.get());
    ASSERT_EQ(dialog->AddEditPage(wide), 1);
    IntRect before;
    // Measured before the fill, since that is where the tabs appear and the dialog may widen.
    ASSERT_TRUE(dialog->GetRect(&before, 0));
    CountingEntity* line = Add();
    SelectEntities(selection, {line});
    dialog->FillPages(&selection);
    int32_t shortfall = 0;
    ASSERT_TRUE(SYS_GetTabRowShortfall(dialog->Tabs()->Window(), &shortfall));
    // A shortfall of zero or less means the row has room for its tabs. Only the width may grow to
    // get there.
    EXPECT_LE(shortfall, 0) << "the last tab is cut";
    IntRect widened;
    ASSERT_TRUE(dialog->GetRect(&widened, 0));
    EXPECT_GT(widened.Width(), before.Width());
    EXPECT_EQ(widened.Height(), before.Height());

    // An empty selection shows one blank tab: the dialog does not jump back under the pointer. Only the
    // status text's own fit may take back the few pixels its shorter text needs less.
    line->attributes.selected = 0;
    SelectEntities(selection, {});
    dialog->FillPages(&selection);
    IntRect after;
    ASSERT_TRUE(dialog->GetRect(&after, 0));
    // At least nine tenths of the gain must remain. If the dialog went from 400 to 600, the gain
    // is 200, so the width afterwards has to be above 580.
    EXPECT_GT(after.Width() - before.Width(), (widened.Width() - before.Width()) * 9 / 10)
        << "made " << before.Width() << " wide, widened to " << widened.Width() << ", then " << after.Width();
}

// What the entity data page can change on an entity, for comparing before and after.
struct LineEntityData {
    std::string name;
    int level, displayFlags, layer, red, green, blue, lineType, startArrow, endArrow, pickGuard;
    float width;
    // An entity without a name is recorded with empty text, so losing or gaining a name shows up
    // as a difference. The values are copied, so a later change to the entity does not alter the
    // record.
    explicit LineEntityData(DrawingEntity& e)
        : name(e.HasNoName() ? "" : Narrow(e.GetNameText())), level(e.attributes.resolutionLevel),
          displayFlags(e.attributes.displayFlags), layer(e.attributes.layer),
          red(e.attributes.lineAttributes.color.red), green(e.attributes.lineAttributes.color.green),
          blue(e.attributes.lineAttributes.color.blue), lineType(e.attributes.lineAttributes.lineType),
          startArrow(e.attributes.lineAttributes.startArrow), endArrow(e.attributes.lineAttributes.endArrow),
          pickGuard(e.attributes.auxState), width(e.attributes.lineAttributes.lineWidth) {}
    // The width is compared exactly, without a tolerance, because an undo has to bring back the
    // stored value itself and not one close to it.
    bool operator==(const LineEntityData& o) const {
        return name == o.name && level == o.level && displayFlags == o.displayFlags && layer == o.layer &&
               red == o.red && green == o.green && blue == o.blue && lineType == o.lineType &&
               startArrow == o.startArrow && endArrow == o.endArrow && pickGuard == o.pickGuard &&
               width == o.width;
    }
};

TEST_F(ObjectInfoApplyTest, EachValueAppliedIsPutBackExactlyByOneUndo) {
    const String layerName(u"Other");
    const uint16_t other = gLayers->CreateLayer(&layerName, kRootLayer, false);
    struct Case {
        const char* value;
        // Changes a single control and reports whether that worked. The control is looked up only
        // when the function runs, after the page has been filled for the case.
        std::function<bool()> edit;
    } cases[] = {
        {"name", [this] { return Control<EditBox>(kEntDataName)->SetText(u"Renamed"); }},
        {"resolution", [this] { return Control<ComboBox>(kEntDataResolution)->NativeSelectIndex(0); }},
        {"control points", [this] { return Control<ComboBox>(kEntDataControlPoints)->NativeSelectIndex(1); }},
        {"layer", [this, other] { return Control<ComboBox>(kEntDataLayer)->SelectByData(other); }},
        {"colour", [this] { return Control<ComboBox>(kEntDataColour)->NativeSelectIndex(3); }},
        {"line type", [this] { return Control<ComboBox>(kEntDataLineType)->NativeSelectIndex(1); }},
        {"width", [this] { return Control<ComboBox>(kEntDataWidth)->NativeSelectIndex(0); }},
        {"start arrow", [this] { return Control<ComboBox>(kEntDataStartArrow)->NativeSelectIndex(2); }},
        {"end arrow", [this] { return Control<ComboBox>(kEntDataEndArrow)->NativeSelectIndex(3); }},
        {"pick guard", [this] { return Control<CheckBox>(kEntDataPickGuard)->SetCheck(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Each case works on a fresh entity, so a value left by one case cannot hide a fault in
        // the next. The name and the width of 2 give the undo something definite to restore.
        DrawingEntity line;
        line.attributes.kind = kLineKind;
        line.attributes.layer = 1;
        line.SetName(String(u"Original"));
        line.attributes.lineAttributes.lineWidth = 2;
        page->Reset();
        ASSERT_TRUE(page->AddEntity(&line));
        ASSERT_TRUE(page->ShowValues());
        const LineEntityData before(line);
        ASSERT_TRUE(c.edit());
        dialog->ApplyChanges();
        // Checked before the undo, so that there is exactly one group to take back.
        ASSERT_EQ(gUndoList->CountGroups(), 1) << "nothing was written";
        // Without this check a case whose edit had no effect would pass, since the entity would
        // also equal its earlier state after the undo.
        EXPECT_FALSE(LineEntityData(line) == before) << "the Apply changed nothing";
        gUndoList->Undo(1, 0);
        EXPECT_TRUE(LineEntityData(line) == before);
        // The entity ends with this round, so no record of it may stay in the list, and the next
        // case again expects exactly one group.
        gUndoList->ClearAll();
    }
}

} // namespace
