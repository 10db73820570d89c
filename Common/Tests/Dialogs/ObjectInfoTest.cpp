// The Object Info framework and entity data page: numbers shown rounded are not written back, points
// that differ leave their coordinate blank and keep it, layer lists show the nesting, a click never
// leaves a box mixed and a cancelled colour chooser changes nothing.
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/EditPage.h"
#include "Dialogs/EntDataPage.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysColorChooser.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"
#include "PrefsTestSupport.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/EditControls.h"
#include "UserIo/ToolkitEvents.h"
#include "UserIo/UndoList.h"

#include <memory>

namespace {

class ObjectInfoTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        ASSERT_TRUE(SYS_InitDialogClasses());
        // The dialog belongs to the frame, as in the running program.
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        gLayers = new LayerTree(true);
        dialog = std::make_unique<ObjectInfoDialog>();
        ASSERT_NE(dialog->Window(), nullptr);
        page = static_cast<EntDataEditPage*>(dialog->FindPage(kEntDataPageCode));
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override {
        dialog.reset();
        delete gLayers;
        gLayers = nullptr;
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        PrefsTest::TearDown();
    }
    EditBox* Edit(int32_t id) {
        auto* edit = new EditBox(dialog.get(), id, 0, u"", IntRect{0, 0, 80, 22}, 0);
        EXPECT_TRUE(dialog->AddControl(edit));
        return edit;
    }
    template <typename T>
    T* Control(int32_t id) {
        return dynamic_cast<T*>(dialog->FindControl(id));
    }
    // Two entities of one kind, each with its own attribute block.
    void AddPair(DrawingEntity& a, DrawingEntity& b) {
        page->Reset();
        ASSERT_TRUE(page->AddEntity(&a));
        ASSERT_TRUE(page->AddEntity(&b));
        ASSERT_TRUE(page->ShowValues());
    }

    std::unique_ptr<ObjectInfoDialog> dialog;
    EntDataEditPage* page = nullptr;
};

TEST_F(ObjectInfoTest, AnEditIsWrittenOnlyWhenItsNumberDiffersFromTheValueAsShown) {
    EditBox* edit = Edit(300);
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
        double value = -1;
        EXPECT_EQ(ReadChangedNumber(edit, c.stored, &value), c.changed)
            << "typed " << (c.typed ? Narrow(String(c.typed)) : "nothing");
        if (c.changed)
            EXPECT_DOUBLE_EQ(value, c.value);
    }
}

TEST_F(ObjectInfoTest, PointsThatDifferInZLeaveZBlankAndAChangedXKeepsEachZ) {
    PointFieldGroup group;
    group.Init(1);
    group.xEdit = Edit(301);
    group.yEdit = Edit(302);
    group.zEdit = Edit(303);
    group.Add(Vec3{0, 0, 0});
    group.Add(Vec3{0, 0, 5});
    ASSERT_TRUE(group.Show());
    String z;
    group.zEdit->GetText(z);
    EXPECT_TRUE(z.IsEmpty());
    EXPECT_DOUBLE_EQ(group.point.z, kBlankCoordinate);

    group.xEdit->SetText(u"1");
    Vec3 read;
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
    for (int depth = 0; depth <= 5; ++depth) {
        String name;
        name.Format(u"Level%ld", depth);
        parent = gLayers->CreateLayer(&name, parent, false);
        chain.push_back(parent);
    }
    page->RefreshValues();
    auto* combo = Control<ComboBox>(kEntDataLayer);
    ASSERT_NE(combo, nullptr);
    struct Case {
        int depth;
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
    a.attributes.auxState = 1;
    AddPair(a, b);
    auto* box = Control<CheckBox>(kEntDataPickGuard);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsIndeterminate()) << "differing values show mixed";
    vekEvent click(kEventCheckClick, kGroupCheckBox, box);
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
    SYS_ScriptColorAnswer(nullptr, nullptr);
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
    auto second = std::make_unique<EditPage>(dialog.get(), kEntDataPageCode, u"x", 0);
    EXPECT_EQ(dialog->AddEditPage(second.get()), 0);
    EXPECT_EQ(dialog->Pages().size(), registered);
    EXPECT_EQ(dialog->Pages().front()->TypeCode(), kBlankPageCode);
    EXPECT_EQ(dialog->Pages().back()->TypeCode(), kEntDataPageCode) << "the entity data page is last";
}

class ObjectInfoApplyTest : public ObjectInfoTest {
protected:
    void SetUp() override {
        ObjectInfoTest::SetUp();
        gUndoList = new UndoList;
    }
    void TearDown() override {
        delete gUndoList;
        gUndoList = nullptr;
        SYS_EndScriptedAnswers();
        ObjectInfoTest::TearDown();
    }
};

TEST_F(ObjectInfoApplyTest, AnApplyThatChangesNothingLeavesNoUndoGroup) {
    DrawingEntity a, b;
    AddPair(a, b);
    dialog->ApplyChanges();
    EXPECT_EQ(gUndoList->CountGroups(), 0);
}

TEST_F(ObjectInfoApplyTest, ALayerWrittenToEveryEntityIsOneUndoableStep) {
    DrawingEntity a, b;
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
    solid.attributes.kind = 4;
    solid.attributes.subtype = 53;
    solid.attributes.layer = 1;
    const String name(u"Other");
    const uint16_t other = gLayers->CreateLayer(&name, kRootLayer, false);
    page->Reset();
    ASSERT_TRUE(page->AddEntity(&solid));
    ASSERT_TRUE(page->ShowValues());
    ASSERT_TRUE(Control<ComboBox>(kEntDataLayer)->SelectByData(other));
    SYS_ScriptBoxAnswer(SysButtonOk);
    dialog->ApplyChanges();
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), Narrow(StringRef(1627).GetString()));
    EXPECT_EQ(solid.attributes.layer, 1) << "the failed Apply was undone";
    EXPECT_EQ(gUndoList->CountGroups(), 0);
    EXPECT_EQ(gUndoList->redoHead, nullptr) << "a rolled-back Apply is not offered for redo";
}

TEST_F(ObjectInfoTest, ADialogOpenAtTheEndIsOpenedAgainAtTheNextStart) {
    dialog.reset();
    ASSERT_EQ(ObjectInfoCommand(1), 1);
    ASSERT_NE(gObjectInfoDialog, nullptr);
    EXPECT_EQ(ObjectInfoCommand(-4), 1) << "ending a disabling that never began only beeps";
    ObjectInfoCommand(100);
    EXPECT_EQ(ObjectInfoCommand(0), -1);
    EXPECT_EQ(gObjectInfoDialog, nullptr);
    gCommandState = 0;
    EXPECT_EQ(ObjectInfoCommand(99), 1);
    EXPECT_EQ(gCommandState, 1);
    EXPECT_EQ(ObjectInfoCommand(-2), -1) << "a toggle hides the shown dialog";
    ObjectInfoCommand(100);
    ObjectInfoCommand(0);
    EXPECT_EQ(ObjectInfoCommand(99), -1) << "a dialog closed at the end stays closed";
    ObjectInfoCommand(0);
    gCommandState = 0;
}

TEST_F(ObjectInfoTest, AnEmptySelectionShowsTheBlankPageAndACountOfNone) {
    dialog.reset();
    ASSERT_EQ(ObjectInfoCommand(1), 1);
    SelectionSet selection(10, 10);
    gObjectInfoDialog->FillPages(&selection);
    String status;
    ASSERT_TRUE(gObjectInfoDialog->GetControlText(kObjectInfoStatus, status));
    EXPECT_EQ(Narrow(status), Narrow(StringRef(2334).GetString()) + " 0");
    EXPECT_EQ(gObjectInfoDialog->CurrentPage(), gObjectInfoDialog->FindPage(kBlankPageCode));
    auto applyEnabled = [] {
        return SYS_IsWindowEnabled(gObjectInfoDialog->FindControl(kObjectInfoApply)->Window());
    };
    EXPECT_FALSE(applyEnabled());

    DrawingEntity a;
    a.attributes.selected = 1;
    PickRecord pick;
    pick.entity = &a;
    pick.redrawOnAdd = 0;
    selection.records[0] = pick;
    selection.recordCount = 1;
    gObjectInfoDialog->FillPages(&selection);
    ASSERT_TRUE(gObjectInfoDialog->GetControlText(kObjectInfoStatus, status));
    EXPECT_EQ(Narrow(status).rfind(Narrow(StringRef(2333).GetString()) + " 1", 0), 0u) << Narrow(status);
    EXPECT_EQ(gObjectInfoDialog->CurrentPage(), gObjectInfoDialog->FindPage(kEntDataPageCode));
    EXPECT_EQ(Narrow(gObjectInfoDialog->RememberedTab()), Narrow(StringRef(3990).GetString()));
    EXPECT_TRUE(applyEnabled());
    ObjectInfoCommand(0);
}

} // namespace
