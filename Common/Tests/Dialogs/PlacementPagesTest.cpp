// The pages of views, hatches, images and placed groups: a scale of 0 or below refused with a box and
// nothing changed, blank fields for differing values that an untouched Apply leaves alone, and each typed
// value written only where it differs; an open Cross Hatch palette follows a hatch change, a curve of a
// view is shown as the solid it was drawn from, and a group's changes are made position first.
#include "Curves/LineEntity.h"
#include "Dialogs/AuxViewPage.h"
#include "Dialogs/GroupPlacementPages.h"
#include "Dialogs/HatchImagePages.h"
#include "Dialogs/PageFields.h"
#include "Dialogs/SolidPrimitivePages.h"
#include "Drafting/HatchEntity.h"
#include "Drafting/HatchLibrary.h"
#include "Drafting/HatchPalette.h"
#include "Drafting/RasterMarkerEntity.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Model/GroupEntity.h"
#include "PageTestSupport.h"
#include "Platform/SysFolders.h"
#include "Solids/SolidPrimitives.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/AuxViewEntity.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A placed group that notes its placement each time it is moved or regenerated: a move of its origin
// goes through Transform, and every change of its placement ends in Regenerate.
class NotingGroup : public GroupEntity {
public:
    void Transform(int mode, const ::Transform& transform, void* target) override {
        Note("move");
        GroupEntity::Transform(mode, transform, target);
    }
    int16_t Regenerate() override {
        Note("regenerate");
        return GroupEntity::Regenerate();
    }
    std::vector<std::string> notes;

private:
    void Note(const char* what) {
        Vec3 origin;
        GetInstanceOrigin(&origin);
        char line[96];
        std::snprintf(line, sizeof line, "%s at x %g, scale %g, angle %g", what, origin.x, block.scale.x,
                      block.rotation.x);
        notes.push_back(line);
    }
};

class PlacementPagesTest : public PageTest {
protected:
    AuxViewEntity* View(double scale) {
        auto* view = Add(new AuxViewEntity);
        view->settings.scale = scale;
        return view;
    }
    // The page's Apply answering any box it shows; the first line of the box's text, or "" for none.
    std::string ApplyAnsweringBox(EditPage* page) {
        SYS_EndScriptedAnswers();
        SYS_ScriptBoxAnswer(SysButtonOk);
        SYS_ScriptBoxAnswer(SysButtonOk);
        dialog->MessageBox(1, u"before", u"before");
        gUndoList->ClearAll();
        ApplyOnly(page);
        const SysShownBox box = SYS_LastScriptedBox();
        SYS_EndScriptedAnswers();
        if (Narrow(box.caption) == "before")
            return "";
        EXPECT_EQ(Narrow(box.caption), Narrow(StringRef(kPageRefusalCaption).GetString()));
        return Narrow(box.text);
    }
    HatchEntity* Hatch(double scale, double rotation) {
        auto* hatch = Add(new HatchEntity);
        hatch->SetScale(scale, true);
        hatch->SetRotation(rotation);
        return hatch;
    }
    RasterMarkerEntity* Image(bool stretched) {
        auto* image = Add(new RasterMarkerEntity);
        image->stretched = stretched ? 1 : 0;
        return image;
    }
    // A flat placed group whose frame has its origin at the point.
    GroupEntity* FlatGroup(const Vec3& at) { return FlatGroupOf(new GroupEntity, at); }
    template <typename Group>
    Group* FlatGroupOf(Group* made, const Vec3& at) {
        auto* group = Add(made);
        group->attributes.subtype = 2;
        Vec3 frame[11] = {{-1, -1, 0}, {5, -1, 0}, {5, 3, 0}, {-1, 3, 0}, {0, 0, 0}, {3, 0, 0},
                          {0, 3, 0},   {2, -1, 0}, {5, 1, 0}, {2, 3, 0},  {-1, 1, 0}};
        for (Vec3& p : frame)
            p = Vec3{p.x + at.x, p.y + at.y, p.z + at.z};
        group->SetPoints(frame, 11);
        return group;
    }
    static Vec3 OriginOf(const GroupEntity* group) {
        Vec3 origin;
        group->GetInstanceOrigin(&origin);
        return origin;
    }
    static std::string TextOfString(uint32_t number) { return Narrow(StringRef(number).GetString()); }
};

TEST_F(PlacementPagesTest, AViewScaleIsWrittenOnlyWhereItDiffersAndZeroOrBelowIsRefused) {
    AuxViewEntity* a = View(2);
    AuxViewEntity* b = View(1);
    auto* page = PageOf<AuxViewEditPage>(kAuxViewPageCode);
    ASSERT_TRUE(Offer(page, {a, b}));
    EXPECT_EQ(Narrow(TextOf(3551)), "") << "the scales differ";
    EXPECT_EQ(ApplyAnsweringBox(page), "") << "an untouched blank is no typed 0";
    EXPECT_EQ(UndoGroups(), 0);

    struct Case {
        const char16_t* typed;
        uint32_t refusal;
    } refused[] = {{u"0", kZeroScaleText}, {u"-2", kNegativeScaleText}};
    for (const Case& c : refused) {
        ASSERT_TRUE(Offer(page, {a, b}));
        Type(3551, c.typed);
        const std::string shown = ApplyAnsweringBox(page);
        EXPECT_EQ(shown.substr(0, 10), TextOfString(c.refusal).substr(0, 10)) << Narrow(String(c.typed));
        EXPECT_EQ(a->settings.scale, 2);
        EXPECT_EQ(b->settings.scale, 1);
        EXPECT_EQ(CountLastItems(kUndoData), 0) << "nothing recorded for " << Narrow(String(c.typed));
    }

    ASSERT_TRUE(Offer(page, {a, b}));
    Type(3551, u"2");
    EXPECT_EQ(ApplyAnsweringBox(page), "");
    EXPECT_EQ(b->settings.scale, 2);
    EXPECT_EQ(CountLastItems(kUndoData, a), 0) << "the view that had the scale is not touched";
    EXPECT_EQ(CountLastItems(kUndoData, b), 1);
    gUndoList->Undo(1, 0);
    EXPECT_EQ(b->settings.scale, 1);
}

TEST_F(PlacementPagesTest, AViewAndATextShowNoViewPage) {
    AuxViewEntity* view = View(1);
    auto* text = Add(new TextEntity(Vec3{0, 0, 0}, u"a"));
    for (int32_t code : Fill({view, text}))
        EXPECT_NE(code, kAuxViewPageCode);
}

TEST_F(PlacementPagesTest, ACurvePickedInAViewIsShownAsTheSolidItWasDrawnFrom) {
    auto* block = Add(new BlockSolid(Vec3{0, 0, 0}, 4, 2, 2));
    // The view looks at the model from the front; the drawing window from above.
    ViewRecord window, front;
    window.SetCamera(Vec3{0, 0, 100}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    front.SetCamera(Vec3{0, -100, 0}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
    for (ViewRecord* each : {&window, &front}) {
        each->SetScreenRect(0, 0, 400, 300);
        each->SetViewWindow(Vec3{-20, -15, -1000}, Vec3{20, 15, 1000});
    }
    struct Views {
        ViewRecord* savedWindow = gWindowView;
        ViewRecord* savedCurrent = gCurrentView;
        ~Views() {
            gWindowView = savedWindow;
            gCurrentView = savedCurrent;
        }
    } views;
    gWindowView = gCurrentView = &window;
    auto* view = Add(new AuxViewEntity(&front, Vec3{-6, 4, 0}, Vec3{6, -4, 0}, 1.0));
    view->attributes.subtype = kAuxModelView;
    view->settings.displayMode = 7;
    CreateLink(block, view, kLinkAuxSource, 0, kLinkPlain);
    ASSERT_EQ(view->Regenerate(), 1);
    DynArray curves;
    CollectLinkedTo(view, kLinkAuxView, curves);
    ASSERT_GT(curves.GetCount(), 0);
    auto* curve = static_cast<DrawingEntity*>(curves.At(0));
    ASSERT_NE(curve->attributes.auxViewId, 0);

    Fill({block});
    const std::string blockStatus = Narrow(TextOf(kObjectInfoStatus));
    const std::vector<int32_t> tabs = Fill({curve});
    EXPECT_NE(std::find(tabs.begin(), tabs.end(), kBlockPageCode), tabs.end()) << "the block's own page";
    EXPECT_EQ(PageOf<SolidBlockEditPage>(kBlockPageCode)->Entities(), std::vector<DrawingEntity*>{block});
    EXPECT_EQ(Narrow(TextOf(kObjectInfoStatus)), blockStatus) << "named and counted as the block";
}

TEST_F(PlacementPagesTest, AHatchScaleGoesToEveryHatchAndZeroOrBelowIsRefused) {
    HatchEntity* a = Hatch(1, 10);
    HatchEntity* b = Hatch(2, 20);
    auto* page = PageOf<HatchEditPage>(kHatchPageCode);
    ASSERT_TRUE(Offer(page, {a, b}));
    EXPECT_EQ(Narrow(TextOf(3451)), "") << "the scales differ";
    EXPECT_EQ(Narrow(TextOf(3453)), "") << "the rotations differ";

    for (const char16_t* typed : {u"0", u"-1"}) {
        ASSERT_TRUE(Offer(page, {a, b}));
        Type(3451, typed);
        EXPECT_NE(ApplyAnsweringBox(page), "") << Narrow(String(typed));
        EXPECT_EQ(a->GetScale(true), 1);
        EXPECT_EQ(b->GetScale(true), 2);
    }

    // Only the rotation typed: both turn, neither scale moves.
    ASSERT_TRUE(Offer(page, {a, b}));
    Type(3453, u"45");
    EXPECT_EQ(ApplyAnsweringBox(page), "");
    EXPECT_EQ(a->GetRotation(), 45);
    EXPECT_EQ(b->GetRotation(), 45);
    EXPECT_EQ(a->GetScale(true), 1);
    EXPECT_EQ(b->GetScale(true), 2);

    ASSERT_TRUE(Offer(page, {a, b}));
    Type(3451, u"3");
    EXPECT_EQ(ApplyAnsweringBox(page), "");
    EXPECT_EQ(a->GetScale(true), 3);
    EXPECT_EQ(b->GetScale(true), 3);
    gUndoList->Undo(1, 0);
    EXPECT_EQ(b->GetScale(true), 2);
}

TEST_F(PlacementPagesTest, AnOpenCrossHatchPaletteShowsTheScaleTheHatchPageApplied) {
    HatchEntity* a = Hatch(1, 10);
    HatchEntity* b = Hatch(2, 10);
    // The palette over the shipped pattern library (in the installation folder) and the selection, put
    // away again whatever the test's outcome.
    struct OpenPalette {
        OpenPalette(SelectionSet* selection, const String& installation)
            : installation(installation), savedSelection(gSelection) {
            gSelection = selection;
            SYS_OverrideBaseFolder(0, u"" MORVELTA_RESOURCES "/");
            OnHatchCommand(0, 0);
        }
        ~OpenPalette() {
            OnHatchCommand(99, 99);
            gHatchLibrary.Clear();
            gDefaultHatchPattern = HatchPattern();
            SYS_OverrideBaseFolder(0, installation.Text());
            gSelection = savedSelection;
        }
        String installation;
        SelectionSet* savedSelection;
    };
    SelectEntities(selection, {a, b});
    OpenPalette palette(&selection, Wide(Scratch() / "install" / ""));
    ASSERT_NE(gCrossHatchPalette, nullptr);
    ASSERT_TRUE(gCrossHatchPalette->IsOpen());
    ASSERT_GT(gHatchLibrary.Count(), 0);
    constexpr int32_t kPaletteScale = 113, kPaletteRotation = 111;
    const auto paletteText = [](int32_t id) {
        String text;
        gCrossHatchPalette->GetControlText(id, text);
        return Narrow(text);
    };
    EXPECT_EQ(paletteText(kPaletteScale), "") << "the selected hatches' scales differ";

    auto* page = PageOf<HatchEditPage>(kHatchPageCode);
    ASSERT_TRUE(Offer(page, {a, b}));
    Type(3451, u"3");
    EXPECT_EQ(ApplyAnsweringBox(page), "");
    ASSERT_EQ(b->GetScale(true), 3);
    double shown = 0;
    EXPECT_TRUE(gCrossHatchPalette->GetControlDouble(kPaletteScale, &shown)) << paletteText(kPaletteScale);
    EXPECT_DOUBLE_EQ(shown, 3);
    EXPECT_NE(paletteText(kPaletteRotation), "") << "the shared rotation stays shown";
}

TEST_F(PlacementPagesTest, AMixedStretchBoxClickedOnceClearsBothImagesAndAgainSetsThem) {
    RasterMarkerEntity* a = Image(true);
    RasterMarkerEntity* b = Image(false);
    auto* page = PageOf<ImageEditPage>(kImagePageCode);
    ASSERT_TRUE(Offer(page, {a, b}));
    auto* box = ControlOf<CheckBox>(2901);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsIndeterminate());
    ApplyOnly(page);
    EXPECT_EQ(a->stretched, 1) << "an untouched box changes nothing";
    EXPECT_EQ(b->stretched, 0);

    // Each click as the platform's three-state box takes it: the state it steps to, then the click.
    struct Click {
        int16_t nativeStep;
        uint8_t stored;
    } clicks[] = {{1, 0}, {2, 1}, {0, 0}};
    for (const Click& c : clicks) {
        SYS_SetCheckState(box->Window(), c.nativeStep);
        vekEvent click(kEventCheckClick, 0);
        page->OnEvent(2901, click);
        ApplyOnly(page);
        EXPECT_EQ(a->stretched, c.stored) << "after a click that stepped to " << c.nativeStep;
        EXPECT_EQ(b->stretched, c.stored) << "after a click that stepped to " << c.nativeStep;
    }
    gUndoList->Undo(1, 0);
    EXPECT_EQ(a->stretched, 1);
}

TEST_F(PlacementPagesTest, ANewXMovesEveryFlatGroupKeepingItsYAndZWithOneUndoRecordEach) {
    SetUnit(0); // inches
    GroupEntity* a = FlatGroup({0, 0, 0});
    GroupEntity* b = FlatGroup({10, 5, 1});
    auto* page = PageOf<GroupPlacement2DEditPage>(kGroupPlacement2DPageCode);
    ASSERT_TRUE(Offer(page, {a, b}));
    EXPECT_EQ(Narrow(TextOf(4540)), "") << "the X positions differ";
    EXPECT_EQ(ControlOf<DialogControl>(4545) != nullptr, true) << "a flat group's one angle";

    Type(4540, u"2");
    EXPECT_EQ(ApplyAnsweringBox(page), "");
    const Vec3 movedA = OriginOf(a), movedB = OriginOf(b);
    EXPECT_DOUBLE_EQ(movedA.x, 2);
    EXPECT_DOUBLE_EQ(movedB.x, 2);
    EXPECT_DOUBLE_EQ(movedA.y, 0);
    EXPECT_DOUBLE_EQ(movedB.y, 5);
    EXPECT_DOUBLE_EQ(movedB.z, 1);
    EXPECT_EQ(CountLastItems(kUndoData, a), 1);
    EXPECT_EQ(CountLastItems(kUndoData, b), 1);
    gUndoList->Undo(1, 0);
    EXPECT_DOUBLE_EQ(OriginOf(b).x, 10);
}

TEST_F(PlacementPagesTest, AGroupMovedScaledAndTurnedAtOnceIsMovedFirstThenScaledThenTurnedUnderOneUndo) {
    SetUnit(0); // inches
    NotingGroup* group = FlatGroupOf(new NotingGroup, {0, 0, 0});
    auto* member = Add(new LineEntity(Vec3{1, 0, 0}, Vec3{2, 0, 0}));
    AddGroupMember(group, member);
    auto* page = PageOf<GroupPlacement2DEditPage>(kGroupPlacement2DPageCode);
    ASSERT_TRUE(Offer(page, {group}));
    Type(4540, u"4");
    Type(4543, u"2");
    Type(4544, u"2");
    Type(4545, u"90");
    group->notes.clear();
    EXPECT_EQ(ApplyAnsweringBox(page), "");
    // Each change finds the ones before it made and the ones after it not yet made.
    EXPECT_EQ(group->notes, (std::vector<std::string>{"move at x 0, scale 1, angle 0",
                                                      "regenerate at x 4, scale 1, angle 0",
                                                      "regenerate at x 4, scale 2, angle 0",
                                                      "regenerate at x 4, scale 2, angle 90"}));
    // The member's far end: 2 out along X, moved to 4, doubled to 4 + 4, turned a quarter about the origin.
    EXPECT_NEAR(member->points[1].x, 4, 1e-9);
    EXPECT_NEAR(member->points[1].y, 4, 1e-9);
    EXPECT_EQ(CountLastItems(kUndoData, group), 1);

    gUndoList->Undo(1, 0);
    Vec3 scale, angles;
    group->GetInstanceScale(&scale.x, &scale.y, &scale.z);
    group->GetInstanceRotation(&angles.x, &angles.y, &angles.z);
    EXPECT_DOUBLE_EQ(OriginOf(group).x, 0);
    EXPECT_DOUBLE_EQ(scale.x, 1);
    EXPECT_DOUBLE_EQ(angles.x, 0);
    EXPECT_NEAR(member->points[1].x, 2, 1e-9);
    EXPECT_NEAR(member->points[1].y, 0, 1e-9);
}

TEST_F(PlacementPagesTest, APlacementScaleOfZeroIsRefusedAndMovesNoGroup) {
    GroupEntity* group = FlatGroup({0, 0, 0});
    auto* page = PageOf<GroupPlacement2DEditPage>(kGroupPlacement2DPageCode);
    ASSERT_TRUE(Offer(page, {group}));
    Type(4540, u"4");
    Type(4543, u"0");
    EXPECT_EQ(ApplyAnsweringBox(page).substr(0, 10), TextOfString(kZeroScaleText).substr(0, 10));
    EXPECT_DOUBLE_EQ(OriginOf(group).x, 0) << "nothing of the Apply is written";
    EXPECT_DOUBLE_EQ(group->block.scale.x, 1);
}

TEST_F(PlacementPagesTest, FlatAndSpatialGroupsTogetherShowNeitherPlacementPage) {
    GroupEntity* flat = FlatGroup({0, 0, 0});
    auto* spatial = Add(new GroupEntity);
    spatial->attributes.subtype = 3;
    for (int32_t code : Fill({flat, spatial}))
        EXPECT_TRUE(code != kGroupPlacement2DPageCode && code != kGroupPlacement3DPageCode) << code;
}

} // namespace
