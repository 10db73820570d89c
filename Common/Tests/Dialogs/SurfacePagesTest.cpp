// The surface pages: the values a selection of surfaces shares, what Apply writes to each surface, the
// rebuild that follows, and the values refused before anything is written.
#include "Dialogs/SurfacePages.h"
#include "AcisGEI/AcisBody.h"
#include "Curves/LineEntity.h"
#include "Dialogs/DisplayPage.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Kernel/Api.h"
#include "Model/EntityLink.h"
#include "Model/Regeneration.h"
#include "PageTestSupport.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ToolkitEvents.h"

#include <cmath>

namespace {

std::string SurfacePageText(uint32_t number) {
    return Narrow(StringRef(number).GetString());
}

// The tests use two levels. ApplyOnly runs a single page and is enough to check the values
// written, while Fill with ApplyChanges goes through the whole dialog and also covers the tabs
// offered and the rebuild. Most surfaces are given just a subtype and parameters; Pipe builds a
// real body where its area has to be measured.
class SurfacePagesTest : public PageTest {
protected:
    SurfaceEntity* Surface(int subtype) {
        auto* surface = Add(new SurfaceEntity);
        surface->attributes.subtype = uint8_t(subtype);
        return surface;
    }
    // A pipe of the radius about a 10 inch line, built by the kernel.
    SurfaceEntity* Pipe(double radius, double x) {
        auto* path = Add(new LineEntity(Vec3{x, 0, 0}, Vec3{x, 0, 10}));
        SurfaceEntity* tube = Surface(20);
        tube->paramValues[0] = radius;
        // The link of type 44 ties the tube to its path and must exist before Regenerate, which
        // needs the line to build the pipe. The line is 10 long, so the sheet area should be 2 *
        // pi * radius * 10.
        EXPECT_TRUE(CreateLink(path, tube, 44, 0, kLinkDependent));
        EXPECT_EQ(tube->Regenerate(), 1);
        return tube;
    }
    static double SheetArea(DrawingEntity* entity) {
        double area = 0, accuracy = 0;
        ENTITY* body = AcisGetEntity(entity);
        EXPECT_NE(body, nullptr);
        // EXPECT_NE reports a missing body but does not stop the test, hence the second check. The
        // function then returns 0, which no area expected here comes near.
        if (body) {
            EXPECT_TRUE(api_ent_area(body, 0.001, area, accuracy).ok());
        }
        return area;
    }
    InfinitePlaneEntity* Plane(const Vec3& origin, const Vec3& normal) {
        auto* plane = Add(new InfinitePlaneEntity);
        plane->attributes.subtype = 10;
        plane->SetPoints(&origin, 1);
        // The normal is stored exactly as passed and is not normalised here, so callers hand in a
        // unit vector.
        plane->normal = normal;
        return plane;
    }
    // The page's Apply answering the box it may show; whether a box was shown with the caption 2388 and
    // the text.
    // A click that checks the box, as the native box reports it.
    void Check(MultiValueCheckBox* box) {
        // The state is set before the event is sent, in the order of a real click: the box has
        // already changed when it reports.
        box->SetCheck(1);
        vekEvent click(kEventCheckClick, 0);
        box->OnControlEvent(dialog.get(), click);
    }
    // Returns false when Apply showed no box and true when it showed one. A box with the wrong
    // caption or text still returns true but fails the test through the expectations, so a
    // caller's EXPECT_FALSE means that no box came up at all.
    bool AppliedWithBox(EditPage* page, uint32_t text) {
        // A box of our own first, so that a box left from before never counts.
        SYS_EndScriptedAnswers();
        // One answer is for the "before" box and one for the box Apply may show.
        SYS_ScriptBoxAnswer(SysButtonOk);
        SYS_ScriptBoxAnswer(SysButtonOk);
        dialog->MessageBox(1, u"before", u"before");
        gUndoList->ClearAll();
        ApplyOnly(page);
        const bool shown = Narrow(SYS_LastScriptedBox().caption) != "before";
        SYS_EndScriptedAnswers();
        if (!shown)
            return false;
        EXPECT_EQ(Narrow(SYS_LastScriptedBox().caption), SurfacePageText(2388));
        // Comparing the first 12 characters is enough to tell the messages apart here and leaves
        // the rest of the text free to differ from the stored string.
        EXPECT_EQ(Narrow(SYS_LastScriptedBox().text).substr(0, 12), SurfacePageText(text).substr(0, 12));
        return true;
    }
};

// The edit shows a diameter while paramValues[0] holds a radius. Radius 1 shows as 2 and has an
// area of about 62.8; typing 4 stores radius 2 and doubles the area to about 125.7.
TEST_F(SurfacePagesTest, APipeShowsItsDiameterAndATypedOneRebuildsItInOneUndo) {
    SurfaceEntity* pipe = Pipe(1, 0);
    ASSERT_NEAR(SheetArea(pipe), 2 * kPi * 10, 0.05);
    EXPECT_EQ(Fill({pipe}), (std::vector<int32_t>{kSurfacePipePageCode, kDisplayPageCode, kEntDataPageCode}));
    EXPECT_NEAR(Shown(850), 2, 1e-12);
    Type(850, u"4");
    // The whole dialog is applied here, not the page alone, because the rebuild of the body
    // belongs to what is tested. The new value and the rebuild must end up in one undo group.
    dialog->ApplyChanges();
    EXPECT_EQ(pipe->paramValues[0], 2);
    EXPECT_NEAR(SheetArea(pipe), 2 * kPi * 20, 0.05);
    ASSERT_EQ(UndoGroups(), 1);
    gUndoList->Undo(1, 0);
    // Run before the area is measured, so that the sheet is compared after a rebuild from the
    // restored radius.
    RegenerateDrawing(0);
    EXPECT_EQ(pipe->paramValues[0], 1);
    EXPECT_NEAR(SheetArea(pipe), 2 * kPi * 10, 0.05);
}

TEST_F(SurfacePagesTest, TwoPipesOfDifferentDiametersShowItBlankAndATypedOneGivesBoth) {
    SetUnit(kUnitMillimetre);
    // Subtypes 20 and 32 share the pipe page, and their differing radii of 1 and 1.5 leave the
    // edit blank. A blank edit means "keep", so the first Apply records nothing.
    SurfaceEntity* pipes[2] = {Surface(20), Surface(32)};
    pipes[0]->paramValues[0] = 1, pipes[1]->paramValues[0] = 1.5;
    auto* page = PageOf<SurfacePipeEditPage>(kSurfacePipePageCode);
    ASSERT_TRUE(Offer(page, {pipes[0], pipes[1]}));
    EXPECT_TRUE(TextOf(850).IsEmpty());
    gUndoList->ClearAll();
    ApplyOnly(page);
    EXPECT_EQ(UndoGroups(), 0);
    // 101.6 mm is 4 inches of diameter, which gives each pipe a stored radius of 2.
    Type(850, u"101.6");
    ApplyOnly(page);
    for (SurfaceEntity* pipe : pipes)
        EXPECT_NEAR(pipe->paramValues[0], 2, 1e-12);
    // One pipe in millimetres shows 2 inches as 50.8, and an untouched Apply writes nothing.
    ASSERT_TRUE(Offer(page, {pipes[0]}));
    // The stored radius 2 is doubled to 4 inches and then converted: 4 * 25.4 = 101.6.
    EXPECT_NEAR(Shown(850), 101.6, 1e-9);
    gUndoList->ClearAll();
    ApplyOnly(page);
    EXPECT_EQ(UndoGroups(), 0);
}

// Both normals have Z 0.7071 and both origins have Z 3, so those edits show a value, while the
// differing X of the normals leaves 703 blank. Typing Z 0 turns (0.7071, 0, 0.7071) into (0.7071,
// 0, 0), which is scaled back to (1, 0, 0). The other plane becomes (0, 1, 0) in the same way,
// from its own Y.
TEST_F(SurfacePagesTest, ANewNormalZKeepsEachPlanesOwnXAndYNormalised) {
    InfinitePlaneEntity* planes[2] = {Plane(Vec3{1, 2, 3}, UnitVector(Vec3{1, 0, 1})),
                                      Plane(Vec3{4, 5, 3}, UnitVector(Vec3{0, 1, 1}))};
    auto* page = PageOf<SurfacePlnEditPage>(kSurfacePlnPageCode);
    ASSERT_TRUE(Offer(page, {planes[0], planes[1]}));
    EXPECT_TRUE(TextOf(703).IsEmpty());
    EXPECT_NEAR(Shown(705), std::sqrt(0.5), 1e-3); // shown to the unit's three places
    EXPECT_NEAR(Shown(702), 3, 1e-12);
    Type(705, u"0");
    Type(702, u"7");
    ApplyOnly(page);
    const Vec3 normals[2] = {{1, 0, 0}, {0, 1, 0}};
    const Vec3 origins[2] = {{1, 2, 7}, {4, 5, 7}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR((planes[i]->normal - normals[i]).Length(), 0, 1e-12) << i;
        EXPECT_NEAR((planes[i]->points[0] - origins[i]).Length(), 0, 1e-12) << i;
    }
    // The normal and the origin both change, yet each plane is recorded once.
    EXPECT_EQ(CountLastItems(kUndoData, planes[0]), 1);
    EXPECT_EQ(CountLastItems(kUndoData, planes[1]), 1);
}

TEST_F(SurfacePagesTest, ValuesThatCannotBeAreRefusedWithABoxAndNothingIsWritten) {
    // A normal of no length, a draft of no length (its angle typed too), a blend below 1e-6.
    InfinitePlaneEntity* plane = Plane(Vec3{0, 0, 0}, Vec3{0, 0, 1});
    auto* pln = PageOf<SurfacePlnEditPage>(kSurfacePlnPageCode);
    ASSERT_TRUE(Offer(pln, {plane}));
    // The normal is (0, 0, 1), so a Z of 0 leaves (0, 0, 0), which has no direction and cannot be
    // scaled to unit length.
    Type(705, u"0");
    EXPECT_TRUE(AppliedWithBox(pln, kPlaneNormalRefused));
    EXPECT_EQ(plane->normal.z, 1);
    EXPECT_EQ(UndoGroups(), 0);

    SurfaceEntity* draft = Surface(27);
    draft->paramValues[0] = 2, draft->paramValues[2] = 10;
    auto* draftPage = PageOf<SurfaceDraftEditPage>(kSurfaceDraftPageCode);
    ASSERT_TRUE(Offer(draftPage, {draft}));
    // The angle of 20 is acceptable on its own. It is typed together with the bad length to show
    // that all values are checked before any is written: the draft keeps its angle of 10 as well
    // as its length of 2.
    Type(2350, u"20");
    Type(2351, u"0");
    EXPECT_TRUE(AppliedWithBox(draftPage, 2505));
    EXPECT_EQ(draft->paramValues[0], 2);
    EXPECT_EQ(draft->paramValues[2], 10);
    EXPECT_EQ(UndoGroups(), 0);
    // The draft's own fields: the angle in P3, the length in P1.
    Type(2351, u"3");
    // The 20 typed before the refusal is still in the angle edit, so correcting the length alone
    // now writes both values.
    EXPECT_FALSE(AppliedWithBox(draftPage, 2505));
    EXPECT_EQ(draft->paramValues[0], 3);
    EXPECT_EQ(draft->paramValues[2], 20);

    SurfaceEntity* blends[2] = {Surface(30), Surface(30)};
    auto* blendPage = PageOf<SurfaceBlendEditPage>(kSurfaceBlendPageCode);
    // A common size of 0 is refused on every Apply, typed or not.
    ASSERT_TRUE(Offer(blendPage, {blends[0]}));
    EXPECT_TRUE(AppliedWithBox(blendPage, 2507));
    // 1e-7 lies below the limit of 1e-6, so a size that is small but not zero is refused as well.
    Type(3000, u"0.0000001");
    EXPECT_TRUE(AppliedWithBox(blendPage, 2507));
    EXPECT_EQ(blends[0]->paramValues[0], 0);
    EXPECT_EQ(UndoGroups(), 0);
    // Blends of differing sizes show none and are never refused untouched.
    blends[1]->paramValues[0] = 0.5;
    ASSERT_TRUE(Offer(blendPage, {blends[0], blends[1]}));
    EXPECT_FALSE(AppliedWithBox(blendPage, 2507));
    Type(3000, u"0.25");
    EXPECT_FALSE(AppliedWithBox(blendPage, 2507));
    for (SurfaceEntity* blend : blends)
        EXPECT_EQ(blend->paramValues[0], 0.25);
}

// Subtype 12 stores its axis as two points and subtype 24 is given none here. When both are
// selected, the angle is the one value they can share, so the page hides the axis controls.
TEST_F(SurfacePagesTest, ARevolveOfEachKindShowsTheAngleOnlyAndNeverMovesTheAxis) {
    SurfaceEntity* withAxis = Surface(12);
    const Vec3 axis[2] = {{0, 0, 0}, {0, 0, 5}};
    withAxis->SetPoints(axis, 2);
    SurfaceEntity* withoutAxis = Surface(24);
    withAxis->paramValues[0] = withoutAxis->paramValues[0] = 90;
    EXPECT_EQ(Fill({withAxis, withoutAxis}),
              (std::vector<int32_t>{kSurfaceRevPageCode, kDisplayPageCode, kEntDataPageCode}));
    // The page is shown first; otherwise the controls might be invisible merely because their page
    // is.
    dialog->FindPage(kSurfaceRevPageCode)->Show(true, false);
    for (int32_t id : {751, 754, 757, 762})
        EXPECT_FALSE(ControlOf<DialogControl>(id)->IsVisible()) << id;
    Type(750, u"180");
    // This edit belongs to the hidden axis. Its 9 must not reach the surface, so points[0].z stays
    // 0 below.
    Type(753, u"9");
    auto* page = PageOf<SurfaceRevEditPage>(kSurfaceRevPageCode);
    ApplyOnly(page);
    EXPECT_EQ(withAxis->paramValues[0], 180);
    EXPECT_EQ(withoutAxis->paramValues[0], 180);
    EXPECT_EQ(withAxis->points[0].z, 0);
    // The axis alone: it shows and a typed end moves only that coordinate.
    ASSERT_TRUE(Offer(page, {withAxis}));
    EXPECT_NEAR(Shown(756), 5, 1e-12);
    Type(754, u"1");
    ApplyOnly(page);
    EXPECT_EQ(withAxis->points[1].x, 1);
    EXPECT_EQ(withAxis->points[1].z, 5);
    EXPECT_EQ(withAxis->paramValues[0], 180);
}

TEST_F(SurfacePagesTest, ASweepKeepsADirectionWithinItsToleranceAndAnOffsetKeepsItsSign) {
    SurfaceEntity* sweep = Surface(28);
    sweep->paramValues[0] = 2;
    sweep->xAxis = Vec3{0, 0, 1};
    auto* page = PageOf<SurfaceSwpEditPage>(kSurfaceSwpPageCode);
    ASSERT_TRUE(Offer(page, {sweep}));
    EXPECT_NEAR(Shown(800), 2, 1e-12);
    // 5e-7 is too small a change to count as a new direction, so xAxis keeps an X of exactly 0.
    // The Apply is recorded as one undo group all the same.
    Type(801, u"0.0000005");
    gUndoList->ClearAll();
    ApplyOnly(page);
    EXPECT_EQ(sweep->xAxis.x, 0);
    EXPECT_EQ(UndoGroups(), 1);
    Type(801, u"1");
    Type(800, u"3");
    ApplyOnly(page);
    // An X of 1 added to the stored (0, 0, 1) gives (1, 0, 1), which is stored at unit length as
    // about (0.7071, 0, 0.7071).
    EXPECT_NEAR((sweep->xAxis - UnitVector(Vec3{1, 0, 1})).Length(), 0, 1e-12);
    EXPECT_EQ(sweep->paramValues[0], 3);

    SurfaceEntity* offset = Surface(223);
    offset->paramValues[0] = 1;
    auto* offsetPage = PageOf<SurfaceOffsetEditPage>(kSurfaceOffsetPageCode);
    ASSERT_TRUE(Offer(offsetPage, {offset}));
    // A negative offset is a valid value: the sign must survive and is neither refused nor
    // dropped.
    Type(3600, u"-0.5");
    ApplyOnly(offsetPage);
    EXPECT_EQ(offset->paramValues[0], -0.5);
}

// The two options start in different states. constructionValue is 0 and 1, so box 2804 is
// indeterminate; optionA is 1 on both and shows as unchecked, because box 2801 is the inverse of
// the stored value. A new factor must disturb neither.
TEST_F(SurfacePagesTest, TangentSurfacesThatDifferInAnOptionKeepItWhenOnlyAFactorChanges) {
    SurfaceEntity* tangents[2] = {Surface(25), Surface(25)};
    tangents[0]->constructionValue = 0, tangents[1]->constructionValue = 1;
    tangents[0]->optionA = tangents[1]->optionA = 1;
    auto* page = PageOf<SurfaceTangentEditPage>(kSurfaceTangentPageCode);
    ASSERT_TRUE(Offer(page, {tangents[0], tangents[1]}));
    EXPECT_TRUE(ControlOf<MultiValueCheckBox>(2804)->IsIndeterminate());
    EXPECT_TRUE(ControlOf<MultiValueCheckBox>(2801)->IsUnchecked());
    Type(2800, u"1.5");
    ApplyOnly(page);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(tangents[i]->paramValues[0], 1.5);
        // The index doubles as the expected value, since surface 0 was given 0 and surface 1 was
        // given 1.
        EXPECT_EQ(tangents[i]->constructionValue, i);
        EXPECT_EQ(tangents[i]->optionA, 1);
    }
    // A checked tangency box is a stored 0.
    Check(ControlOf<MultiValueCheckBox>(2801));
    ApplyOnly(page);
    EXPECT_EQ(tangents[0]->optionA, 0);
    EXPECT_EQ(tangents[1]->optionA, 0);
}

TEST_F(SurfacePagesTest, AConstructionEntityMadeFreeIsUndoneAndASurfaceWithoutOneIsSkipped) {
    SurfaceEntity* surface = Surface(15);
    SurfaceEntity* bare = Surface(26);
    DrawingEntity* inputs[3] = {Add(new LineEntity(Vec3{0, 0, 0}, Vec3{1, 0, 0})),
                                Add(new LineEntity(Vec3{0, 1, 0}, Vec3{1, 1, 0})),
                                Add(new LineEntity(Vec3{0, 2, 0}, Vec3{1, 2, 0}))};
    for (DrawingEntity* input : inputs) {
        ASSERT_TRUE(CreateLink(input, surface, 18, 0, kLinkDependent));
        input->attributes.ownerState = 1;
    }
    // Of several entities linked to the surface, the one linked last is taken as its construction
    // entity. The other two must keep their ownerState.
    EXPECT_EQ(SurfacePolycEditPage::ConstructionEntity(surface), inputs[2]);
    auto* page = PageOf<SurfacePolycEditPage>(kSurfacePolycPageCode);
    ASSERT_TRUE(Offer(page, {surface, bare}));
    auto* box = ControlOf<MultiValueCheckBox>(2400);
    // The bare surface has no linked entity and takes no part in the box's state, so the box is
    // unchecked rather than indeterminate.
    EXPECT_TRUE(box->IsUnchecked());
    Check(box);
    gUndoList->ClearAll();
    ApplyOnly(page);
    EXPECT_EQ(inputs[2]->attributes.ownerState, 0);
    EXPECT_EQ(inputs[1]->attributes.ownerState, 1);
    // The surface itself is neither recorded nor rebuilt.
    EXPECT_EQ(CountLastItems(kUndoData), 0);
    // The change is recorded as a state change of the line itself, and that record is what lets
    // Undo bring its ownerState back to 1.
    EXPECT_EQ(CountLastItems(kUndoStateChange, inputs[2]), 1);
    gUndoList->Undo(1, 0);
    EXPECT_EQ(inputs[2]->attributes.ownerState, 1);
}

// Millimetres are set so that a conversion would show: a factor of 2 must read as 2, not 50.8, and
// 0.75 must be stored as typed instead of being divided by 25.4.
TEST_F(SurfacePagesTest, FactorsOfSubtype64AreWrittenUnconverted) {
    SetUnit(kUnitMillimetre);
    SurfaceEntity* surface = Surface(64);
    surface->paramValues[0] = 1, surface->paramValues[1] = 2;
    auto* page = PageOf<TangentFactorsEditPage>(kTangentFactorsPageCode);
    ASSERT_TRUE(Offer(page, {surface}));
    EXPECT_NEAR(Shown(4176), 2, 1e-12);
    Type(4176, u"0.75");
    ApplyOnly(page);
    EXPECT_EQ(surface->paramValues[0], 1);
    EXPECT_EQ(surface->paramValues[1], 0.75);
}

} // namespace
