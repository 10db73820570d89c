// The deformable-surface, patch, cover and spline-information pages: values shown for a selection, the
// sliders that follow their edits, what Apply writes, and the values refused before anything is written.
#include "Dialogs/SurfaceInfoPages.h"
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisSplineSurface.h"
#include "Curves/LineEntity.h"
#include "Foundation/StringTable.h"
#include "Kernel/Api.h"
#include "PageTestSupport.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfacePointGrid.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/SliderControl.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Each test builds bare SurfaceEntity objects with a subtype and the few parameters it needs,
// loads them into one page, types into controls by id and applies. Offer loads the page and tells
// whether it accepts the selection, so a false result means that no tab is given. Edits are read
// back from the surfaces themselves, and the undo list shows whether a surface was touched at all.
class SurfaceInfoPagesTest : public PageTest {
protected:
    SurfaceEntity* Surface(int subtype) {
        auto* surface = Add(new SurfaceEntity);
        surface->attributes.subtype = uint8_t(subtype);
        return surface;
    }
    double SliderValue(int32_t id) {
        // Starting at -1 keeps a failed read, which the expectation reports, from returning an
        // uninitialised number.
        double value = -1;
        EXPECT_TRUE(ControlOf<SliderControl>(id)->GetValue(&value));
        return value;
    }
    // Apply with a box answered; whether the box with the caption 2388 and the text was shown.
    bool RefusedWith(EditPage* page, uint32_t text) {
        SYS_EndScriptedAnswers();
        // Two answers are queued because two boxes can appear: the one shown just below and the
        // one Apply may raise. The first overwrites the record of the last box with "before".
        // Without it, the second pass of a loop that expects the same refusal twice would match
        // the box left from the first pass.
        SYS_ScriptBoxAnswer(SysButtonOk);
        SYS_ScriptBoxAnswer(SysButtonOk);
        dialog->MessageBox(1, u"before", u"before");
        // Cleared right before Apply, so that a caller asking UndoGroups() afterwards counts what
        // this Apply recorded and nothing from earlier steps.
        gUndoList->ClearAll();
        ApplyOnly(page);
        const std::string caption = Narrow(SYS_LastScriptedBox().caption);
        const std::string shown = Narrow(SYS_LastScriptedBox().text);
        SYS_EndScriptedAnswers();
        return caption == Narrow(StringRef(2388).GetString()) && shown == Narrow(StringRef(text).GetString());
    }
};

// Edit 4054 and slider 4055 both stand for paramValues[1]. The value goes 20, then 40 from the
// slider, then 55 from the edit, and the last one is what Apply stores.
TEST_F(SurfaceInfoPagesTest, ASliderAndItsEditFollowEachOther) {
    SurfaceEntity* surface = Surface(58);
    surface->paramValues[1] = 20;
    auto* page = dialog->FindPage(kDeformableSurfacePageCode);
    // Filled as the dialog fills itself, so that the edit's own change events reach the page on its tab.
    ASSERT_EQ(Fill({surface}).front(), kDeformableSurfacePageCode);
    EXPECT_EQ(SliderValue(4055), 20);
    auto* slider = ControlOf<SliderControl>(4055);
    slider->SetValue(40);
    vekEvent drag(kEventSliderValChange, 0, slider);
    page->OnCommand(4055, drag);
    EXPECT_EQ(Shown(4054), 40);
    EXPECT_EQ(SliderValue(4055), 40) << "the edit's change does not move the slider back";
    Type(4054, u"55");
    vekEvent typed(kEventTextChange, 0);
    page->OnCommand(4054, typed);
    EXPECT_EQ(SliderValue(4055), 55);
    ApplyOnly(page);
    EXPECT_EQ(surface->paramValues[1], 55);
}

// The fraction is cut off, not rounded: 3.9 is stored as 3.
TEST_F(SurfaceInfoPagesTest, ARefinementIsStoredWholeAndANegativeOneIsRefused) {
    SurfaceEntity* surface = Surface(58);
    surface->paramValues[5] = 10;
    auto* page = dialog->FindPage(kDeformableSurfacePageCode);
    ASSERT_TRUE(Offer(page, {surface}));
    Type(4060, u"3.9");
    ApplyOnly(page);
    EXPECT_EQ(surface->paramValues[5], 3.0);
    // The page is offered the surface again so that it starts from the stored 3 before the
    // negative value is typed.
    ASSERT_TRUE(Offer(page, {surface}));
    Type(4060, u"-2.5");
    EXPECT_TRUE(RefusedWith(page, kRefinementRefused));
    EXPECT_EQ(surface->paramValues[5], 3.0);
    EXPECT_EQ(UndoGroups(), 0) << "a refused refinement records nothing";
}

// One surface has optionB 1 and the other 0, so box 4062 is indeterminate. In that state Apply has
// to leave optionB alone on both while still writing the 7 to paramValues[0] of both.
TEST_F(SurfaceInfoPagesTest, AMixedBoundaryIsKeptWhenOnlyThePressureChanges) {
    SurfaceEntity* held = Surface(58);
    SurfaceEntity* free = Surface(58);
    held->optionB = 1;
    auto* page = dialog->FindPage(kDeformableSurfacePageCode);
    ASSERT_TRUE(Offer(page, {held, free}));
    EXPECT_TRUE(ControlOf<CheckBox>(4062)->IsIndeterminate());
    Type(4051, u"7");
    ApplyOnly(page);
    EXPECT_EQ(held->paramValues[0], 7);
    EXPECT_EQ(free->paramValues[0], 7);
    EXPECT_EQ(held->optionB, 1);
    EXPECT_EQ(free->optionB, 0);
    // A click on the mixed box unchecks it, which frees both.
    auto* box = ControlOf<CheckBox>(4062);
    box->SetCheck(1); // the native box steps from mixed to checked
    vekEvent click(kEventCheckClick, kGroupCheckBox, box);
    // The page handles the click itself: the box goes in checked and comes out unchecked, and the
    // next Apply then writes 0 to the surface that held 1.
    page->OnCommand(4062, click);
    EXPECT_TRUE(box->IsUnchecked());
    ApplyOnly(page);
    EXPECT_EQ(held->optionB, 0);
}

// With optionA 0 on one patch and 1 on the other, neither radio button is checked, and an Apply in
// that state must not record anything. Button 4101 stands for the stored value 1, so checking it
// changes patches[0] alone; patches[1] already holds 1 and gets no undo item.
TEST_F(SurfaceInfoPagesTest, APatchMethodIsWrittenOnlyWhereItDiffers) {
    SurfaceEntity* patches[2] = {Surface(62), Surface(62)};
    patches[1]->optionA = 1;
    auto* page = dialog->FindPage(kPatchMethodPageCode);
    ASSERT_TRUE(Offer(page, {patches[0], patches[1]}));
    EXPECT_FALSE(ControlOf<RadioButton>(4100)->IsChecked());
    EXPECT_FALSE(ControlOf<RadioButton>(4101)->IsChecked());
    gUndoList->ClearAll();
    ApplyOnly(page);
    EXPECT_EQ(UndoGroups(), 0);
    ControlOf<RadioButton>(4101)->SetCheck(true);
    ApplyOnly(page);
    EXPECT_EQ(patches[0]->optionA, 1);
    EXPECT_EQ(CountLastItems(kUndoData, patches[0]), 1);
    EXPECT_EQ(CountLastItems(kUndoData, patches[1]), 0);
}

// The range includes its upper end: 1.5 and -0.1 are refused, 1 is accepted. The stored 0.2 and
// 0.4 differ, which is why the edit starts blank.
TEST_F(SurfaceInfoPagesTest, AFlatteningOutsideZeroToOneIsRefused) {
    SurfaceEntity* covers[2] = {Surface(63), Surface(63)};
    covers[0]->paramValues[0] = 0.2, covers[1]->paramValues[0] = 0.4;
    auto* page = dialog->FindPage(kCoverFlatteningPageCode);
    ASSERT_TRUE(Offer(page, {covers[0], covers[1]}));
    EXPECT_TRUE(TextOf(4151).IsEmpty());
    for (const char16_t* typed : {u"1.5", u"-0.1"}) {
        Type(4151, typed);
        EXPECT_TRUE(RefusedWith(page, kFlatteningRefused)) << Narrow(typed);
        EXPECT_EQ(UndoGroups(), 0);
        // The refusal has to come before the first surface is written, so the 0.2 must survive
        // each bad value.
        EXPECT_EQ(covers[0]->paramValues[0], 0.2);
    }
    Type(4151, u"1");
    ApplyOnly(page);
    EXPECT_EQ(covers[0]->paramValues[0], 1.0);
    EXPECT_EQ(covers[1]->paramValues[0], 1.0);
}

TEST_F(SurfaceInfoPagesTest, APlanarFaceShowsTheDegreesAndCountsOfItsSplineForm) {
    SurfaceEntity* surface = Surface(225);
    BODY* block = nullptr;
    ASSERT_TRUE(api_make_cuboid(2, 3, 4, block).ok());
    ASSERT_EQ(AcisAttachBody(surface, block, 1), 1);
    SurfacePointGrid grid;
    grid.Clear();
    ASSERT_EQ(AcisDumpSplineSurface(surface, &grid), 1);
    // A plane becomes a bilinear patch: degree 1 and two control points each way, not rational.
    EXPECT_EQ(grid.degreeU, 1);
    EXPECT_EQ(grid.degreeV, 1);
    EXPECT_EQ(grid.countU, 2);
    EXPECT_EQ(grid.countV, 2);
    auto* page = dialog->FindPage(kSplineInfoPageCode);
    ASSERT_TRUE(Offer(page, {surface}));
    // The expected texts are taken from the grid that AcisDumpSplineSurface filled for this same
    // surface, so the page and the dump have to agree. The fixed numbers are checked above, on the
    // grid alone.
    EXPECT_EQ(Narrow(TextOf(3852)), std::to_string(grid.degreeU));
    EXPECT_EQ(Narrow(TextOf(3855)), std::to_string(grid.degreeV));
    EXPECT_EQ(Narrow(TextOf(3859)), std::to_string(grid.countU));
    EXPECT_EQ(Narrow(TextOf(3861)), std::to_string(grid.countV));
    EXPECT_TRUE(TextOf(3853).IsEmpty());
    // Freed after the last comparison, because the degrees and counts are read from the grid up to
    // here.
    grid.Free();

    // Two body surfaces, or one with a line, give no tab.
    auto* line = Add(new LineEntity(Vec3{0, 0, 0}, Vec3{1, 0, 0}));
    EXPECT_FALSE(Offer(page, {surface, Surface(225)}));
    EXPECT_FALSE(Offer(page, {surface, line}));
}

} // namespace
