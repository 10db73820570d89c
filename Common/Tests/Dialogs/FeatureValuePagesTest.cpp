// The ellipsoid, offset-face, bend, stitch, swept-wall, sketch, trim, stretch and assembly pages: the values
// a selection shares, what an Apply writes to each entity and which entities get an undo record.
#include "Dialogs/FeatureValuePages.h"
#include "AcisGEI/AcisChecks.h"
#include "Dialogs/DisplayPage.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "PageTestSupport.h"
#include "Solids/AssemblyConstraint.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidRegeneration.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ToolkitEvents.h"

#include <cmath>

namespace {

// Most tests here work on bare records; Ellipsoid() is the one helper that regenerates its solid,
// so volumes are measured on ellipsoids only.
class FeatureValuePagesTest : public PageTest {
protected:
    SolidEntity* Feature(int subtype) {
        auto* solid = Add(new SolidEntity);
        solid->attributes.subtype = uint8_t(subtype);
        return solid;
    }
    // Takes semi-axes, while the page shows full axis lengths. The placement has to be set before
    // Regenerate, which builds the body from it.
    SolidEntity* Ellipsoid(const Vec3& centre, double a, double b, double c) {
        SolidEntity* solid = Feature(163);
        solid->SetPoints(&centre, 1);
        SetEllipsoidFromValues(solid, centre, a, b, c);
        EXPECT_GT(solid->Regenerate(), 0);
        return solid;
    }
    static double BodyVolume(SolidEntity* solid) {
        double volume = -1;
        EXPECT_EQ(AcisGetBodyVolume(solid->body, &volume), 1);
        return volume;
    }
    // Reads the placement back as semi-axes and centre, so a typed axis length has to be halved
    // before it is compared with the result.
    static void SemiAxes(SolidEntity* solid, double axes[3], Vec3& centre) {
        GetEllipsoidPlacement(solid, axes, centre);
    }
};

TEST_F(FeatureValuePagesTest, AnEllipsoidShowsItsAxisLengthsAndATypedOneRebuildsItsBodyInOneUndo) {
    SolidEntity* ellipsoid = Ellipsoid(Vec3{1, 2, 3}, 1, 2, 3);
    // 4/3 * pi * 1 * 2 * 3 is about 25.13.
    ASSERT_NEAR(BodyVolume(ellipsoid), 4 * kPi * 6 / 3, 1e-4);
    EXPECT_EQ(Fill({ellipsoid}),
              (std::vector<int32_t>{kEllipsoidPageCode, kDisplayPageCode, kEntDataPageCode}));
    EXPECT_NEAR(Shown(3753), 2, 1e-12);
    EXPECT_NEAR(Shown(3754), 4, 1e-12);
    EXPECT_NEAR(Shown(3755), 6, 1e-12);
    // A full length of 10 becomes a semi-axis of 5, so the product of the semi-axes goes from 6 to
    // 5 * 2 * 3 = 30 and the volume to about 125.66.
    Type(3753, u"10");
    dialog->ApplyChanges();
    double axes[3] = {0, 0, 0};
    Vec3 centre;
    SemiAxes(ellipsoid, axes, centre);
    EXPECT_NEAR(axes[0], 5, 1e-12);
    EXPECT_NEAR(axes[2], 3, 1e-12);
    EXPECT_NEAR(centre.z, 3, 1e-12);
    EXPECT_NEAR(BodyVolume(ellipsoid), 4 * kPi * 30 / 3, 1e-4);
    ASSERT_EQ(UndoGroups(), 1);
    gUndoList->Undo(1, 0);
    // The volume is measured again after the Undo, because restoring the placement without the
    // body would leave the two out of step.
    EXPECT_NEAR(BodyVolume(ellipsoid), 4 * kPi * 6 / 3, 1e-4);
}

TEST_F(FeatureValuePagesTest, TwoEllipsoidsKeepTheirOwnCentresAndOtherAxesWhenOneValueChanges) {
    SolidEntity* first = Ellipsoid(Vec3{0, 0, 0}, 1, 2, 3);
    SolidEntity* second = Ellipsoid(Vec3{10, 5, 0}, 1, 2, 3);
    auto* page = dialog->FindPage(kEllipsoidPageCode);
    ASSERT_TRUE(Offer(page, {first, second}));
    // The centres have x = 0 and x = 10, so there is no shared value to show.
    EXPECT_TRUE(TextOf(3750).IsEmpty());
    // Length 8 gives both solids a third semi-axis of 4, and the z typed next moves both centres
    // to 1. The blank x and the differing y have to stay as each solid has them.
    Type(3755, u"8");
    Type(3752, u"1");
    ApplyOnly(page);
    const Vec3 centres[2] = {{0, 0, 1}, {10, 5, 1}};
    SolidEntity* both[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        double axes[3] = {0, 0, 0};
        Vec3 centre;
        SemiAxes(both[i], axes, centre);
        EXPECT_NEAR(axes[2], 4, 1e-12) << i;
        EXPECT_NEAR(axes[1], 2, 1e-12) << i;
        EXPECT_NEAR(centre.x, centres[i].x, 1e-12) << i;
        EXPECT_NEAR(centre.y, centres[i].y, 1e-12) << i;
        EXPECT_NEAR(centre.z, centres[i].z, 1e-12) << i;
    }
    // A millimetre drawing shows a 1 inch semi-axis as 50.8, and an untouched Apply writes nothing.
    SetUnit(kUnitMillimetre);
    SolidEntity* inch = Ellipsoid(Vec3{0, 0, 0}, 1, 1, 1);
    ASSERT_TRUE(Offer(page, {inch}));
    EXPECT_NEAR(Shown(3753), 50.8, 1e-9);
    gUndoList->ClearAll();
    ApplyOnly(page);
    EXPECT_EQ(UndoGroups(), 0);
}

TEST_F(FeatureValuePagesTest, AnOffsetGoesToTheSolidAndEveryFaceItemAndAnUntouchedBlankWritesNothing) {
    SolidEntity* offsets[2] = {Feature(239), Feature(239)};
    offsets[0]->paramValues[0] = 0.1, offsets[1]->paramValues[0] = 0.2;
    // The offset is held by the solid and again by the table of each face, so the tables are
    // filled with the same value as slot 0.
    SetDraftItemAngle(offsets[0], 7, -1, 0.1);
    SetDraftItemAngle(offsets[0], 8, -1, 0.1);
    SetDraftItemAngle(offsets[1], 9, -1, 0.2);
    auto* page = dialog->FindPage(kOffsetFacePageCode);
    ASSERT_TRUE(Offer(page, {offsets[0], offsets[1]}));
    EXPECT_TRUE(TextOf(3800).IsEmpty());
    gUndoList->ClearAll();
    ApplyOnly(page);
    // A blank field that nobody typed into means "different values", not zero, so the Apply leaves
    // both solids alone and opens no undo group.
    EXPECT_EQ(UndoGroups(), 0);
    Type(3800, u"0.25");
    ApplyOnly(page);
    for (SolidEntity* solid : offsets) {
        EXPECT_EQ(solid->paramValues[0], 0.25);
        // These tables exist only because of the SetDraftItemAngle calls above; with an empty list
        // this loop would check nothing.
        for (int32_t i = 0; i < solid->paramTables->GetCount(); ++i)
            EXPECT_EQ(static_cast<SolidParamTable*>(solid->paramTables->At(i))->Get(3), 0.25);
    }
}

TEST_F(FeatureValuePagesTest, ABendAngleIsStoredAsTypedAndTheRadiusFollowsTheUnit) {
    SetUnit(kUnitMillimetre);
    SolidEntity* bend = Feature(50);
    // The radius of 1 inch is a length and shows as 25.4; the angle of 30 is not converted in
    // either direction.
    bend->paramValues[0] = 1, bend->paramValues[1] = 30;
    auto* page = dialog->FindPage(kBendPageCode);
    ASSERT_TRUE(Offer(page, {bend}));
    EXPECT_NEAR(Shown(3950), 25.4, 1e-9);
    Type(3951, u"45");
    Type(3950, u"50.8");
    ApplyOnly(page);
    EXPECT_EQ(bend->paramValues[1], 45);
    EXPECT_NEAR(bend->paramValues[0], 2, 1e-12);
    EXPECT_EQ(CountLastItems(7, bend), 1);
}

TEST_F(FeatureValuePagesTest, TwoStitchedSolidsBothRecordUndoAndOnlyTheOneThatDiffersIsWritten) {
    SolidEntity* stitched[2] = {Feature(223), Feature(223)};
    stitched[0]->paramValues[0] = 0.01, stitched[1]->paramValues[0] = 0.02;
    stitched[0]->paramValues[2] = stitched[1]->paramValues[2] = 0.5;
    auto* page = dialog->FindPage(kStitchPageCode);
    ASSERT_TRUE(Offer(page, {stitched[0], stitched[1]}));
    EXPECT_TRUE(TextOf(4300).IsEmpty());
    EXPECT_NEAR(Shown(4301), 0.5, 1e-12);
    // The second solid already holds 0.02. It still gets an undo record, but it is not written and
    // so not marked dirty, which the last two checks tell apart.
    Type(4300, u"0.02");
    ApplyOnly(page);
    EXPECT_EQ(stitched[0]->paramValues[0], 0.02);
    EXPECT_EQ(CountLastItems(7, stitched[0]), 1);
    EXPECT_EQ(CountLastItems(7, stitched[1]), 1);
    EXPECT_EQ(stitched[1]->attributes.dirty, 0) << "the solid that had the tolerance is not marked";
    EXPECT_NE(stitched[0]->attributes.dirty, 0);
}

TEST_F(FeatureValuePagesTest, ASweptWallsDirectionShowsUnitLengthAndATypedComponentIsStoredAsItStands) {
    SolidEntity* wall = Feature(227);
    // An axis of length 2 shows as (0, 0, 1), since the page brings the direction to unit length
    // for display.
    wall->xAxis = Vec3{0, 0, 2};
    wall->paramValues[0] = 0.1;
    auto* page = dialog->FindPage(kSweptWallPageCode);
    ASSERT_TRUE(Offer(page, {wall}));
    EXPECT_NEAR(Shown(4224), 1, 1e-12);
    EXPECT_NEAR(Shown(4222), 0, 1e-12);
    Type(4222, u"1");
    ApplyOnly(page);
    EXPECT_EQ(wall->xAxis.x, 1);
    EXPECT_EQ(wall->xAxis.y, 0);
    // z goes from 2 to 1 because the shown components are written together with the typed x. The
    // result (1, 0, 1) is not brought back to unit length.
    EXPECT_EQ(wall->xAxis.z, 1);

    // Walls that differ in y: a changed x keeps each wall's own y, never the blank.
    SolidEntity* walls[2] = {Feature(227), Feature(227)};
    // Both directions have unit length already, 0.36 + 0.64 = 1, so each y can be compared exactly
    // after the Apply.
    walls[0]->xAxis = Vec3{0, 0.6, 0.8}, walls[1]->xAxis = Vec3{0, 0.8, 0.6};
    ASSERT_TRUE(Offer(page, {walls[0], walls[1]}));
    EXPECT_TRUE(TextOf(4223).IsEmpty());
    Type(4222, u"2");
    ApplyOnly(page);
    EXPECT_EQ(walls[0]->xAxis.y, 0.6);
    EXPECT_EQ(walls[1]->xAxis.y, 0.8);
    EXPECT_EQ(walls[0]->xAxis.x, 2);

    // A direction of no length is refused.
    ASSERT_TRUE(Offer(page, {wall}));
    // The wall holds (1, 0, 1) by now, so with x and z at 0, and y at 0 already, no direction is
    // left.
    Type(4222, u"0");
    Type(4224, u"0");
    gUndoList->ClearAll();
    SYS_ScriptBoxAnswer(SysButtonOk);
    ApplyOnly(page);
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().caption), Narrow(StringRef(2388).GetString()));
    EXPECT_EQ(UndoGroups(), 0);
    // The value left by the first Apply in this test, not the 2 that the wall started with.
    EXPECT_EQ(wall->xAxis.z, 1);
}

TEST_F(FeatureValuePagesTest, ATrimsSideIsWrittenOnlyWhereItDiffers) {
    SolidEntity* trims[2] = {Feature(228), Feature(228)};
    // Different sides put the box in its third state, which an untouched Apply must not turn into
    // a value for either trim.
    trims[0]->optionWords[0] = 0, trims[1]->optionWords[0] = 3;
    auto* page = dialog->FindPage(kTrimPageCode);
    ASSERT_TRUE(Offer(page, {trims[0], trims[1]}));
    auto* box = ControlOf<MultiValueCheckBox>(4260);
    EXPECT_TRUE(box->IsIndeterminate());
    gUndoList->ClearAll();
    ApplyOnly(page);
    EXPECT_EQ(UndoGroups(), 0);
    // One click on the indeterminate box unchecks it.
    vekEvent click(kEventCheckClick, 0);
    box->OnControlEvent(dialog.get(), click);
    EXPECT_TRUE(box->IsUnchecked());
    ApplyOnly(page);
    EXPECT_EQ(trims[1]->optionWords[0], 0);
    // The first trim had side 0 from the start and gets no undo record. The stitch page differs
    // here: it records each selected solid.
    EXPECT_EQ(CountLastItems(7, trims[0]), 0);
    EXPECT_EQ(CountLastItems(7, trims[1]), 1);
}

TEST_F(FeatureValuePagesTest, AStretchedSolidAndSurfaceShareTheStretchPage) {
    SolidEntity* solid = Feature(52);
    auto* surface = Add(new SurfaceEntity);
    surface->attributes.subtype = 75;
    // Solid and surface are different classes but keep this value in the same slot, so one edit
    // can serve both.
    solid->paramValues[1] = surface->paramValues[1] = 1;
    auto* page = dialog->FindPage(kStretchPageCode);
    ASSERT_TRUE(Offer(page, {solid, surface}));
    Type(4280, u"2.5");
    ApplyOnly(page);
    EXPECT_EQ(solid->paramValues[1], 2.5);
    EXPECT_EQ(surface->paramValues[1], 2.5);
    auto* plain = Add(new SurfaceEntity);
    // One surface of a kind the page does not know is enough to refuse the whole selection, even
    // with a stretched solid in it.
    plain->attributes.subtype = 28;
    EXPECT_FALSE(Offer(page, {solid, plain}));
}

TEST_F(FeatureValuePagesTest, AnAssemblyOffsetTypedInMillimetresIsStoredInInchesAndKind5RemovesTheTab) {
    SetUnit(kUnitMillimetre);
    AssemblyConstraint* both[2] = {Add(new AssemblyConstraint), Add(new AssemblyConstraint)};
    both[0]->SetKind(1), both[1]->SetKind(2);
    // These are inches, so the two constraints would show 12.7 and 25.4, and the field stays
    // blank.
    both[0]->SetOffset(0.5), both[1]->SetOffset(1);
    auto* page = dialog->FindPage(kAssemblyPageCode);
    ASSERT_TRUE(Offer(page, {both[0], both[1]}));
    EXPECT_TRUE(TextOf(3401).IsEmpty());
    gUndoList->ClearAll();
    ApplyOnly(page);
    EXPECT_EQ(UndoGroups(), 0);
    // 10 mm is stored as 10 / 25.4, about 0.3937 inches, in both constraints whatever their kind.
    Type(3401, u"10");
    ApplyOnly(page);
    for (AssemblyConstraint* constraint : both)
        EXPECT_NEAR(constraint->paramValues[0], 10 / 25.4, 1e-12);
    both[1]->SetKind(5);
    EXPECT_FALSE(Offer(page, {both[0], both[1]}));
}

} // namespace

namespace {

TEST_F(FeatureValuePagesTest, ATwistedSolidAndSurfaceShareTheTwistPageInOneUndoGroup) {
    SolidEntity* solid = Feature(51);
    auto* surface = Add(new SurfaceEntity);
    surface->attributes.subtype = 74;
    // The first angles differ, 0 and 30, and the second ones agree at 45, so one field is blank
    // and the other filled.
    solid->paramValues[0] = 0, solid->paramValues[1] = 45;
    surface->paramValues[0] = 30, surface->paramValues[1] = 45;
    EXPECT_EQ(Fill({solid, surface}),
              (std::vector<int32_t>{kTwistPageCode, kDisplayPageCode, kEntDataPageCode}));
    EXPECT_TRUE(TextOf(4270).IsEmpty());
    EXPECT_NEAR(Shown(4271), 45, 1e-12);
    auto* page = dialog->FindPage(kTwistPageCode);
    Type(4271, u"90");
    gUndoList->ClearAll();
    ApplyOnly(page);
    EXPECT_EQ(solid->paramValues[1], 90);
    EXPECT_EQ(surface->paramValues[1], 90);
    // The blank first angle stays out of the Apply: each entity keeps its own 0 or 30 while the
    // second angle changes.
    EXPECT_EQ(solid->paramValues[0], 0);
    EXPECT_EQ(surface->paramValues[0], 30);
    // One undo group holds both, each recorded before its first angle was written.
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_EQ(CountLastItems(kUndoData, solid), 1);
    EXPECT_EQ(CountLastItems(kUndoData, surface), 1);
    // A start angle the solid holds already leaves it without an undo record.
    ASSERT_TRUE(Offer(page, {solid, surface}));
    // The solid has 0 here already and the surface 30, so only the surface changes and only it may
    // be recorded.
    Type(4270, u"0");
    gUndoList->ClearAll();
    ApplyOnly(page);
    EXPECT_EQ(surface->paramValues[0], 0);
    EXPECT_EQ(CountLastItems(kUndoData, solid), 0);
    EXPECT_EQ(CountLastItems(kUndoData, surface), 1);
}

} // namespace
