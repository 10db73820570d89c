// The skin pages: a skin solid as a drawing gives it (a plain solid of subtype 224) and skin surfaces,
// their options and draft shown for a selection, what Apply writes into each skin, and the controls that
// guides and an unchecked draft disable, and a draft the kernel cannot skin with taken back.
#include "Dialogs/SkinPages.h"
#include "AcisGEI/AcisChecks.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "PageTestSupport.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ToolkitEvents.h"

namespace {

double BodyArea(DrawingEntity* entity) {
    double area = 0;
    AcisGetEntityArea(entity, &area);
    return area;
}

class SkinPagesTest : public PageTest {
protected:
    // A skin as a drawing file gives it back: a plain solid entity of subtype 224.
    SolidEntity* Skin(bool draft = false, double start = 0, double end = 0) {
        auto* skin = Add(new SolidEntity);
        skin->attributes.subtype = 224;
        if (draft)
            SkinSolid::SetDraftAngles(skin, true, start, end);
        return skin;
    }
    SurfaceEntity* SkinSurface() {
        auto* surface = Add(new SurfaceEntity);
        surface->attributes.subtype = 13;
        surface->xAxis = Vec3{1, 1, 0};
        return surface;
    }
    // The open tube skinned through two circles of radius 2, 3 apart, as the skin drawing holds it.
    SurfaceEntity* Tube() {
        auto* skin = new SurfaceEntity;
        skin->attributes.subtype = 13;
        for (int i = 0; i < 2; ++i) {
            auto* circle =
                Add(new CircleEntity(Vec3{0, -3.0 * i, 0}, Vec3{0, 1, 0}, Vec3{1, 0, 0}, 2, 0, 360));
            EXPECT_TRUE(CreateLink(circle, skin, 61, 0, 0));
        }
        Add(skin);
        EXPECT_EQ(skin->Regenerate(), 1);
        return skin;
    }
    void Guide(DrawingEntity* skin, int kind) {
        auto* curve = Add(new LineEntity(Vec3{0, 0, 0}, Vec3{0, 0, 1}));
        ASSERT_TRUE(CreateLink(curve, skin, kind, 0, 0));
    }
    // A user's click on a box as the native box leaves it: checked, unchecked, or unchanged (mixed).
    void Click(int32_t id, int16_t nativeState) {
        auto* box = ControlOf<MultiValueCheckBox>(id);
        if (nativeState >= 0)
            box->SetCheck(nativeState);
        vekEvent click(kEventCheckClick, kGroupCheckBox, box);
        box->OnControlEvent(dialog.get(), click);
        if (!click.handled)
            dialog->FindPage(id >= 4340 ? kSkinPageCode : kSkinOptionsPageCode)->OnCommand(id, click);
    }
    bool Enabled(int32_t id) { return SYS_IsWindowEnabled(dialog->FindControl(id)->Window()); }
};

TEST_F(SkinPagesTest, ASkinReadFromADrawingTakesDraftAnglesClampedWithTheOtherValuesAsShown) {
    SolidEntity* skin = Skin();
    auto* page = dialog->FindPage(kSkinPageCode);
    ASSERT_TRUE(Offer(page, {skin}));
    EXPECT_TRUE(ControlOf<MultiValueCheckBox>(4346)->IsUnchecked());
    EXPECT_FALSE(Enabled(4348)) << "the draft edits wait for the draft box";
    Click(4346, 1);
    EXPECT_TRUE(Enabled(4348));
    Type(4348, u"95");
    gUndoList->ClearAll();
    ApplyOnly(page);
    EXPECT_TRUE(SkinSolid::HasDraftAngles(skin));
    EXPECT_EQ(SkinSolid::GetStartAngle(skin), 90);
    EXPECT_EQ(SkinSolid::GetEndAngle(skin), 0);
    EXPECT_EQ(SkinSolid::GetStartMagnitude(skin), 1.0);
    EXPECT_EQ(SkinSolid::GetEndMagnitude(skin), 1.0);
    EXPECT_EQ(CountLastItems(kUndoData, skin), 1);

    // A magnitude too small to draft with is stored as 1; only the edited value is written.
    ASSERT_TRUE(Offer(page, {skin}));
    Type(4352, u"0.00001");
    Type(4350, u"-20");
    ApplyOnly(page);
    EXPECT_EQ(SkinSolid::GetStartMagnitude(skin), 1.0);
    EXPECT_EQ(SkinSolid::GetEndAngle(skin), -20);
    EXPECT_EQ(SkinSolid::GetStartAngle(skin), 90);
}

TEST_F(SkinPagesTest, OneSkinWithGuidesDisablesArcLengthAndNoTwistForAll) {
    const struct {
        int page, kind, arcLength, noTwist;
        bool surfaces;
    } cases[] = {{kSkinPageCode, 109, 4344, 4345, false}, {kSkinOptionsPageCode, 108, 3904, 3905, true}};
    for (const auto& c : cases) {
        DrawingEntity* guided = c.surfaces ? static_cast<DrawingEntity*>(SkinSurface()) : Skin();
        DrawingEntity* plain = c.surfaces ? static_cast<DrawingEntity*>(SkinSurface()) : Skin();
        Guide(guided, c.kind);
        auto* page = dialog->FindPage(c.page);
        ASSERT_TRUE(Offer(page, {plain}));
        EXPECT_TRUE(Enabled(c.arcLength)) << c.page;
        ASSERT_TRUE(Offer(page, {plain, guided}));
        EXPECT_FALSE(Enabled(c.arcLength)) << c.page;
        EXPECT_FALSE(Enabled(c.noTwist)) << c.page;
    }
}

TEST_F(SkinPagesTest, AMixedDraftClickedOffRemovesTheDraftOfTheSkinThatHadIt) {
    SolidEntity* drafted = Skin(true, 10, 20);
    SolidEntity* plain = Skin();
    auto* page = dialog->FindPage(kSkinPageCode);
    ASSERT_TRUE(Offer(page, {drafted, plain}));
    EXPECT_TRUE(ControlOf<MultiValueCheckBox>(4346)->IsIndeterminate());
    EXPECT_TRUE(TextOf(4348).IsEmpty());
    EXPECT_TRUE(Enabled(4348));
    Click(4346, -1);
    EXPECT_TRUE(ControlOf<MultiValueCheckBox>(4346)->IsUnchecked());
    EXPECT_FALSE(Enabled(4348));
    gUndoList->ClearAll();
    ApplyOnly(page);
    EXPECT_FALSE(SkinSolid::HasDraftAngles(drafted));
    EXPECT_EQ(CountLastItems(kUndoData, drafted), 1);
    EXPECT_EQ(CountLastItems(kUndoData, plain), 0);
}

TEST_F(SkinPagesTest, ADraftSwitchedOnGivesASkinWithoutOneTheDefaultsForValuesThatDiffer) {
    SolidEntity* drafted = Skin(true, 10, 20);
    SkinSolid::SetStartMagnitude(drafted, 2);
    SolidEntity* plain = Skin();
    auto* page = dialog->FindPage(kSkinPageCode);
    ASSERT_TRUE(Offer(page, {drafted, plain}));
    EXPECT_TRUE(TextOf(4352).IsEmpty());
    Click(4346, 1);
    ApplyOnly(page);
    EXPECT_EQ(SkinSolid::GetStartAngle(plain), 0);
    EXPECT_EQ(SkinSolid::GetStartMagnitude(plain), 1.0);
    EXPECT_EQ(SkinSolid::GetEndMagnitude(plain), 1.0);
    EXPECT_EQ(SkinSolid::GetStartAngle(drafted), 10);
    EXPECT_EQ(SkinSolid::GetStartMagnitude(drafted), 2) << "a skin that drafts keeps its own values";
}

TEST_F(SkinPagesTest, ArcLengthIsWrittenOnlyIntoAnOpenSkin) {
    SolidEntity* skin = Skin();
    SkinSolid::SetOptionBit(skin, kSkinClosed, true);
    auto* page = dialog->FindPage(kSkinPageCode);
    ASSERT_TRUE(Offer(page, {skin}));
    Click(4344, 1);
    ApplyOnly(page);
    EXPECT_FALSE(SkinSolid::HasOptionBit(skin, kSkinArcLength));
    ASSERT_TRUE(Offer(page, {skin}));
    Click(4340, 0);
    Click(4344, 1);
    ApplyOnly(page);
    EXPECT_FALSE(SkinSolid::HasOptionBit(skin, kSkinClosed));
    EXPECT_TRUE(SkinSolid::HasOptionBit(skin, kSkinArcLength));
}

TEST_F(SkinPagesTest, ASkinSurfaceStoresItsDraftWith360AddedAndAngleLimits) {
    SurfaceEntity* surface = SkinSurface();
    auto* page = dialog->FindPage(kSkinOptionsPageCode);
    ASSERT_TRUE(Offer(page, {surface}));
    Click(3906, 1);
    ApplyOnly(page);
    EXPECT_EQ(surface->paramValues[4], 360.0);
    EXPECT_EQ(surface->paramValues[5], 360.0);
    EXPECT_EQ(surface->xAxis.x, 1.0);
    ASSERT_TRUE(Offer(page, {surface}));
    EXPECT_TRUE(ControlOf<MultiValueCheckBox>(3906)->IsChecked());
    Type(3908, u"120");
    Type(3912, u"2.5");
    ApplyOnly(page);
    EXPECT_EQ(surface->paramValues[4], 450.0);
    EXPECT_EQ(surface->xAxis.x, 2.5);
    // Drafting switched off: both angles 0 and both magnitudes 1, the edits then disabled.
    ASSERT_TRUE(Offer(page, {surface}));
    Click(3906, 0);
    EXPECT_FALSE(Enabled(3908));
    ApplyOnly(page);
    EXPECT_EQ(surface->paramValues[4], 0.0);
    EXPECT_EQ(surface->paramValues[5], 0.0);
    EXPECT_EQ(surface->xAxis.x, 1.0);
    EXPECT_EQ(surface->xAxis.y, 1.0);
}

TEST_F(SkinPagesTest, ASkinSurfacesClosureAndSwitchesAreWrittenOnlyWhereTheyDiffer) {
    SurfaceEntity* closedSolid = SkinSurface();
    closedSolid->optionB = 4;
    SurfaceEntity* fixed = SkinSurface();
    fixed->optionA = 1; // its arc length and twist are not the page's to change
    auto* page = dialog->FindPage(kSkinOptionsPageCode);
    ASSERT_TRUE(Offer(page, {closedSolid}));
    EXPECT_TRUE(ControlOf<MultiValueCheckBox>(3900)->IsChecked());
    Click(3900, 0);
    ApplyOnly(page);
    EXPECT_EQ(closedSolid->optionB, 0);
    ASSERT_TRUE(Offer(page, {closedSolid}));
    Click(3900, 1);
    ApplyOnly(page);
    EXPECT_EQ(closedSolid->optionB, 2);

    fixed->paramValues[3] = 1;
    ASSERT_TRUE(Offer(page, {closedSolid, fixed}));
    EXPECT_TRUE(ControlOf<MultiValueCheckBox>(3901)->IsIndeterminate());
    Click(3901, 1);
    Click(3904, 1);
    gUndoList->ClearAll();
    ApplyOnly(page);
    EXPECT_EQ(closedSolid->paramValues[3], 1.0);
    EXPECT_EQ(closedSolid->paramValues[0], 1.0);
    EXPECT_EQ(fixed->paramValues[0], 0.0);
    EXPECT_EQ(CountLastItems(kUndoData, fixed), 0) << "a surface holding every value is left alone";
}

// A start angle of 120 is stored as 90, a take-off along the circles' plane that the kernel cannot skin
// the tube with: the kernel reports it, the dialog says the changes are undone, and the tube is as it was,
// rebuilt and drawable, with nothing left to undo.
TEST_F(SkinPagesTest, ADraftTheKernelRefusesLeavesTheTubeAsItWas) {
    SurfaceEntity* tube = Tube();
    const double area = BodyArea(tube);
    ASSERT_NEAR(area, 2 * kPi * 2 * 3, 0.05);
    const Vec3 magnitudes = tube->xAxis;
    Fill({tube});
    Click(3906, 1);
    Type(3908, u"120");
    // The kernel's report and the dialog's: a third box would stop the test.
    SYS_ScriptBoxAnswer(SysButtonOk);
    SYS_ScriptBoxAnswer(SysButtonOk);
    dialog->ApplyChanges();
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), Narrow(StringRef(1627).GetString()));
    ASSERT_NE(drawing.FindNode(tube), nullptr);
    EXPECT_FALSE(tube->IsErased());
    EXPECT_TRUE(tube->IsPickable(false));
    EXPECT_EQ(tube->paramValues[4], 0.0);
    EXPECT_EQ(tube->paramValues[5], 0.0);
    EXPECT_EQ(tube->xAxis.x, magnitudes.x);
    EXPECT_EQ(tube->xAxis.y, magnitudes.y);
    EXPECT_EQ(tube->bodyState, kSurfaceBodyNormal) << "a surface left lost is not drawn";
    EXPECT_NEAR(BodyArea(tube), area, 1e-6);
    EXPECT_EQ(tube->EnsureDisplayData(), 1);
    EXPECT_GT(tube->edgeCurves.GetCount(), 0) << "the tube has edges to draw";
    EXPECT_EQ(UndoGroups(), 0) << "the refused change is not left to undo";
    EXPECT_EQ(gUndoList->redoTail, nullptr) << "nor to redo";
    Fill({tube});
    EXPECT_TRUE(ControlOf<MultiValueCheckBox>(3906)->IsUnchecked()) << "the page shows the tube as it is";
}

TEST_F(SkinPagesTest, AnythingButASkinRemovesTheTabs) {
    auto* line = Add(new LineEntity(Vec3{0, 0, 0}, Vec3{1, 0, 0}));
    EXPECT_FALSE(Offer(dialog->FindPage(kSkinPageCode), {Skin(), line}));
    EXPECT_FALSE(Offer(dialog->FindPage(kSkinOptionsPageCode), {SkinSurface(), line}));
    auto* other = Add(new SolidEntity);
    other->attributes.subtype = 223;
    EXPECT_FALSE(Offer(dialog->FindPage(kSkinPageCode), {other}));
}

} // namespace
