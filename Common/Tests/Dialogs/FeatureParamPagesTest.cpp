// The feature parameter pages: values shown from a feature's parameters, an edited value written where it
// changed (and rebuilt into the hole's body, measured), refusals of values that leave no feature, and
// the extrusion, cut, add and face-move directions.
#include "Dialogs/FeatureParamPages.h"
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "Dialogs/DisplayPage.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/EntityLink.h"
#include "PageTestSupport.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPrimitives.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ToolkitEvents.h"

#include "Kernel/Api.h"

#include <cmath>

namespace {

// Lengths in paramValues are kept in inches, so a size in millimetres is multiplied by this: 5 *
// kMm is a 5 mm radius.
constexpr double kMm = 1 / 25.4;

// Reads the string by its number at run time, so a caption check compares resources and does not
// depend on the wording of the string table.
std::string ParamText(uint32_t number) {
    return Narrow(StringRef(number).GetString());
}

// Feature() gives bare records whose values a test fills in by hand, while HoledBlock() builds
// real geometry, so only tests that start from it can measure a body.
class FeatureParamPagesTest : public PageTest {
protected:
    // Nothing is regenerated here, so the solid has its subtype and no computed body. The subtype
    // is narrowed to eight bits, so a number above 255 would silently become another kind; the
    // highest used here is 242.
    SolidEntity* Feature(int subtype) {
        auto* solid = Add(new SolidEntity);
        solid->attributes.subtype = uint8_t(subtype);
        return solid;
    }
    // The result is in cubic inches, which is why expected volumes worked out in millimetres are
    // multiplied by kMm cubed. The start value of -1 cannot be mistaken for the volume of an empty
    // body.
    static double BodyVolume(SolidEntity* solid) {
        double volume = -1;
        EXPECT_EQ(AcisGetBodyVolume(solid->body, &volume), 1);
        return volume;
    }
    // The id of the face of the solid whose vertices all lie in z = z0; -1 for none.
    static int32_t FaceAtHeight(SolidEntity* solid, double z0) {
        ENTITY_LIST faces;
        api_get_faces(AcisGetEntity(solid), faces);
        for (int i = 0; i < faces.count(); ++i) {
            ENTITY_LIST vertices;
            api_get_vertices(faces[i], vertices);
            // A face without vertices starts out as no match; otherwise the loop below would have
            // nothing to disprove and such a face would be returned for every height.
            bool inPlane = vertices.count() > 0;
            for (int k = 0; k < vertices.count(); ++k)
                inPlane = inPlane &&
                          std::fabs(static_cast<VERTEX*>(vertices[k])->geometry()->coords().z() - z0) < 1e-9;
            // The first matching face wins, so the height must single out one face, as the top of
            // a plain block does.
            if (inPlane)
                return AcisGetId(faces[i]);
        }
        return -1;
    }
    // A 40 x 40 x 30 mm block with a plain hole of diameter 10 mm and depth 20 mm in the middle of its top,
    // made as the hole command makes one (the block its parent, consumed).
    SolidEntity* HoledBlock() {
        auto* block = Add(new BlockSolid(Vec3{0, 0, 0}, Vec3{0, 0, 30 * kMm}, 40 * kMm, 40 * kMm));
        EXPECT_GT(block->Regenerate(), 0);
        auto* hole = new HoleSolid(212, 0);
        // Slot 0 holds the radius and slot 1 the depth, while the page shows the diameter: 5 mm
        // here appears as 10 in the dialog.
        hole->paramValues[0] = 5 * kMm;
        hole->paramValues[1] = 20 * kMm;
        hole->paramValues[5] = hole->paramValues[6] = 1000.5;
        // The body stands about its middle: its top face lies at half its height.
        hole->refId1 = FaceAtHeight(block, 15 * kMm);
        // The hole refers to its face by id, so a failed search must show up here and not later as
        // a hole that does not regenerate.
        EXPECT_NE(hole->refId1, -1);
        Vec3 at{0, 0, 0}, normal{0, 0, 0};
        EXPECT_TRUE(AcisEvalEntityFace(block, hole->refId1, 1000.5, 1000.5, at, normal));
        // The point evaluated on the top face becomes the hole's single placement point; the
        // normal is needed only to make the call.
        hole->SetPoints(&at, 1);
        // The link to the block is made before the hole regenerates, because the hole's body is
        // the whole block less the hole, as the volumes in the first test show.
        EXPECT_TRUE(CreateLink(block, hole, 55, 0, kLinkOwned));
        block->attributes.ownerState = 1;
        Add(hole);
        EXPECT_GT(hole->Regenerate(), 0);
        return hole;
    }
    // Selecting an entry in the combo does not by itself run the page's reaction, so the
    // list-change event is handed to OnCommand as well. A failed ASSERT leaves only this helper,
    // and the calling test carries on.
    void ChooseInCombo(EditPage* page, int32_t id, int32_t data) {
        ASSERT_TRUE(ControlOf<ComboBox>(id)->SelectByData(data));
        vekEvent event(kEventListSelChange, 0);
        page->OnCommand(id, event);
    }
};

TEST_F(FeatureParamPagesTest, ACounterboreChosenForAPlainHoleProposesItsSizesAndApplyCutsTheRingOneUndoStep) {
    SetUnit(kUnitMillimetre);
    SolidEntity* hole = HoledBlock();
    const double plain = BodyVolume(hole);
    // In cubic millimetres this is 48000 for the block less about 1570.8 for the hole, so about
    // 46429.2, checked to a thousandth of a cubic millimetre.
    ASSERT_NEAR(plain, (40 * 40 * 30 - kPi * 25 * 20) * std::pow(kMm, 3), 1e-3 * std::pow(kMm, 3));
    const std::vector<int32_t> tabs = Fill({hole});
    ASSERT_NE(std::find(tabs.begin(), tabs.end(), kHolePageCode), tabs.end());
    auto* page = PageOf<SolidHoleEditPage>(kHolePageCode);
    page->Show(true, false);
    EXPECT_NEAR(Shown(1504), 10, 1e-9);
    EXPECT_NEAR(Shown(1503), 20, 1e-9);
    EXPECT_TRUE(TextOf(1508).IsEmpty()) << "a plain hole has no counter values";
    // Choosing kind 213 fills the two empty counter fields with proposals, and nothing reaches the
    // hole until Apply. The proposed diameter of 11 is then stored as a radius of 5.5 in slot 3,
    // the depth of 4 in slot 4.
    ChooseInCombo(page, 1500, 213);
    EXPECT_NEAR(Shown(1508), 11, 1e-9);
    EXPECT_NEAR(Shown(1510), 4, 1e-9);
    dialog->ApplyChanges();
    EXPECT_EQ(hole->attributes.subtype, 213);
    EXPECT_NEAR(hole->paramValues[3], 5.5 * kMm, 1e-12);
    EXPECT_NEAR(hole->paramValues[4], 4 * kMm, 1e-12);
    // Only the ring outside the existing hole is removed in addition: pi * (30.25 - 25) * 4 is
    // about 66 cubic millimetres. This fails if the values were written without rebuilding the
    // body.
    EXPECT_NEAR(BodyVolume(hole), plain - kPi * (5.5 * 5.5 - 25) * 4 * std::pow(kMm, 3),
                1e-3 * std::pow(kMm, 3));
    // The change of kind, both counter sizes and the rebuilt body have to share one group, so that
    // a single Undo brings back the plain hole with its old volume and a single Redo the
    // counterbore.
    ASSERT_EQ(UndoGroups(), 1);
    gUndoList->Undo(1, 0);
    EXPECT_EQ(hole->attributes.subtype, 212);
    EXPECT_NEAR(BodyVolume(hole), plain, 1e-3 * std::pow(kMm, 3));
    gUndoList->Redo(1, 0);
    EXPECT_EQ(hole->attributes.subtype, 213);
    EXPECT_NEAR(BodyVolume(hole), plain - kPi * (5.5 * 5.5 - 25) * 4 * std::pow(kMm, 3),
                1e-3 * std::pow(kMm, 3));
}

TEST_F(FeatureParamPagesTest, TheCountersinkKindProposes45DegreesAndEndTypesBeyondBlindEmptyTheDepth) {
    SetUnit(kUnitMillimetre);
    SolidEntity* hole = Feature(212);
    hole->paramValues[0] = 5 * kMm;
    hole->paramValues[1] = 20 * kMm;
    auto* page = PageOf<SolidHoleEditPage>(kHolePageCode);
    ASSERT_TRUE(Offer(page, {hole}));
    page->Show(true, false);
    ChooseInCombo(page, 1500, 214);
    EXPECT_NEAR(Shown(1508), 11, 1e-9);
    // The same field and the same slot 4 hold a depth for kind 213 but an angle for kind 214. The
    // angle is not a length, so it is stored as 45 and not divided by 25.4.
    EXPECT_NEAR(Shown(1510), 45, 1e-9);
    // For these three end types the depth is emptied and its edit disabled, so the user cannot
    // type a value there.
    for (int32_t end : {1, 2, 3}) {
        ChooseInCombo(page, 1501, end);
        EXPECT_TRUE(TextOf(1503).IsEmpty()) << end;
        EXPECT_FALSE(SYS_IsWindowEnabled(ControlOf<NumberEdit>(1503)->Window())) << end;
    }
    // Going back to end type 0 brings the depth of 20 back, since the hole itself still holds it
    // while its field is empty.
    ChooseInCombo(page, 1501, 0);
    EXPECT_NEAR(Shown(1503), 20, 1e-9);
    ChooseInCombo(page, 1501, 2);
    ApplyOnly(page);
    EXPECT_EQ(hole->attributes.subtype, 214);
    EXPECT_EQ(hole->GetHoleEnd(), 2);
    EXPECT_NEAR(hole->paramValues[1], 20 * kMm, 1e-12) << "an emptied depth is not written";
    EXPECT_NEAR(hole->paramValues[3], 5.5 * kMm, 1e-12);
    EXPECT_NEAR(hole->paramValues[4], 45, 1e-12);
    ASSERT_EQ(UndoGroups(), 1);

    // Back to plain: the counter group empties, and the counter values stay as they were.
    ASSERT_TRUE(Offer(page, {hole}));
    page->Show(true, false);
    ChooseInCombo(page, 1500, 212);
    EXPECT_TRUE(TextOf(1508).IsEmpty());
    ApplyOnly(page);
    EXPECT_EQ(hole->attributes.subtype, 212);
    EXPECT_NEAR(hole->paramValues[4], 45, 1e-12);
    EXPECT_TRUE(Fill({Feature(212), Feature(213)}) ==
                (std::vector<int32_t>{kDisplayPageCode, kEntDataPageCode}))
        << "two holes get no hole tab";
}

TEST_F(FeatureParamPagesTest, APipesWallAndInnerDiameterSettleAgainstItsOuterDiameter) {
    struct Case {
        int32_t id;
        const char16_t* typed;
        double inner; // P2 after Apply
    } cases[] = {{1952, u"3", 2}, {1952, u"6", 0}, {1951, u"12", 4}, {1951, u"6", 3}, {1950, u"12", 4}};
    // The radii 5 and 4 show as outer 10, inner 8 and wall 1. A wall of 3 gives an inner radius of
    // 5 - 3 = 2, and a wall of 6, thicker than the outer radius, stops at 0. An inner diameter of
    // 12 does not fit into 10 and leaves the radius at 4, while 6 gives 3. A new outer diameter of
    // 12 does not move the inner radius.
    for (const Case& c : cases) {
        SolidEntity* pipe = Feature(217);
        pipe->paramValues[0] = 5, pipe->paramValues[1] = 4;
        auto* page = PageOf<SolidPipeEditPage>(kPipePageCode);
        ASSERT_TRUE(Offer(page, {pipe}));
        EXPECT_NEAR(Shown(1950), 10, 1e-12);
        EXPECT_NEAR(Shown(1951), 8, 1e-12);
        EXPECT_NEAR(Shown(1952), 1, 1e-12);
        Type(c.id, c.typed);
        // Emptied just before the Apply, so that the count below covers this case alone and not
        // the ones before it.
        gUndoList->ClearAll();
        ApplyOnly(page);
        EXPECT_NEAR(pipe->paramValues[1], c.inner, 1e-12) << c.id << " " << Narrow(String(c.typed));
        // This holds for the inner diameter of 12 too: the Apply records its group although the
        // inner radius ends up where it was.
        EXPECT_EQ(UndoGroups(), 1);
    }
}

TEST_F(FeatureParamPagesTest, APipeThatCannotBeIsRefusedWithABoxNamingTheValueAndRecordsNothing) {
    struct Case {
        int32_t id;
        const char16_t* typed;
    } cases[] = {{1950, u"0"}, {1950, u"-4"}, {1951, u"-1"}, {1952, u"0"}};
    for (const Case& c : cases) {
        SolidEntity* pipe = Feature(217);
        pipe->paramValues[0] = 5, pipe->paramValues[1] = 4;
        auto* page = PageOf<SolidPipeEditPage>(kPipePageCode);
        ASSERT_TRUE(Offer(page, {pipe}));
        Type(c.id, c.typed);
        gUndoList->ClearAll();
        // The answer has to be queued before the Apply, because the refusal box opens while the
        // Apply is running.
        SYS_ScriptBoxAnswer(SysButtonOk);
        ApplyOnly(page);
        EXPECT_EQ(Narrow(SYS_LastScriptedBox().caption), ParamText(2388)) << Narrow(String(c.typed));
        // The message has to quote the rejected text, such as -4, so the user can tell which value
        // was meant.
        EXPECT_NE(Narrow(SYS_LastScriptedBox().text).find(Narrow(String(c.typed))), std::string::npos);
        EXPECT_EQ(UndoGroups(), 0) << Narrow(String(c.typed));
        // Compared exactly, since a refused Apply must not even write back a value that was
        // converted to a diameter and halved again.
        EXPECT_EQ(pipe->paramValues[0], 5);
        EXPECT_EQ(pipe->paramValues[1], 4);
    }
    // Outer and inner together: an inner diameter above the outer one.
    SolidEntity* pipe = Feature(217);
    pipe->paramValues[0] = 5, pipe->paramValues[1] = 4;
    auto* page = PageOf<SolidPipeEditPage>(kPipePageCode);
    ASSERT_TRUE(Offer(page, {pipe}));
    Type(1950, u"6");
    // An inner diameter too large on its own is put right quietly, as the test before shows with
    // 12 against 10. Typed together with a new outer diameter, 7 against 6, it is refused.
    Type(1951, u"7");
    gUndoList->ClearAll();
    SYS_ScriptBoxAnswer(SysButtonOk);
    ApplyOnly(page);
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().caption), ParamText(2388));
    EXPECT_EQ(UndoGroups(), 0);
}

TEST_F(FeatureParamPagesTest, TwoBossesOfDifferentDiametersShowItBlankAndANewHeightKeepsEach) {
    SolidEntity* bosses[2] = {Feature(215), Feature(215)};
    // Radii of 5 and 6 leave the shared diameter field blank, while the equal heights of 2 can be
    // shown.
    bosses[0]->paramValues[0] = 5, bosses[1]->paramValues[0] = 6;
    bosses[0]->paramValues[1] = bosses[1]->paramValues[1] = 2;
    auto* page = PageOf<SolidBossEditPage>(kBossPageCode);
    ASSERT_TRUE(Offer(page, {bosses[0], bosses[1]}));
    EXPECT_TRUE(TextOf(1551).IsEmpty());
    EXPECT_NEAR(Shown(1550), 2, 1e-12);
    Type(1550, u"3");
    ApplyOnly(page);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(bosses[i]->paramValues[1], 3) << i;
        // The blank diameter must not be written as a value: the radii stay 5 and 6, which is 5 +
        // i.
        EXPECT_EQ(bosses[i]->paramValues[0], 5 + i) << i;
    }
    ASSERT_EQ(UndoGroups(), 1);
    EXPECT_EQ(CountLastItems(7, bosses[0]), 1);
    EXPECT_EQ(CountLastItems(7, bosses[1]), 1);
}

TEST_F(FeatureParamPagesTest, EachParameterPageTakesItsFeatureWritesTheTypedValueAndUndoesInOneStep) {
    struct Case {
        int32_t code;
        int subtype;
        int16_t optionA, optionB;
        int32_t edit;
        int param;
        double shown, stored; // shown before; stored after typing 7
    } cases[] = {
        {kRonlyFilletPageCode, 222, 0, 0, 2601, 0, 1, 7}, {kPartingPageCode, 232, 0, 0, 1651, 0, 1, 7},
        {kPartingPageCode, 232, 0, 0, 1652, 1, 1, 7},     {kLoftPageCode, 226, 0, 0, 3702, 1, 1, 7},
        {kLathePageCode, 1, 0, 0, 1800, 0, 1, 7},         {kSweepPageCode, 3, 0, 0, 1901, 1, 1, 7},
        {kThickenPageCode, 242, 0, 0, 3100, 0, 1, 7},     {kBossPageCode, 215, 0, 0, 1551, 0, 2, 3.5},
        {kRonlyFilletPageCode, 236, 1, 0, 2601, 0, 1, 7}, {kBossPageCode, 215, 0, 0, 1553, 3, 1, 7},
    };
    // Each row changes one edit and names the slot it must reach. The boss diameter is the only
    // row that converts: slots of 1 show 2, and a typed 7 is stored as the radius 3.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.edit);
        SolidEntity* solid = Feature(c.subtype);
        solid->optionWords[0] = c.optionA, solid->optionWords[1] = c.optionB;
        // With every slot at 1 the shown value cannot tell which slot an edit reads; the check of
        // the stored value after the Apply is what ties the edit to its slot.
        for (double& value : solid->paramValues)
            value = 1;
        EditPage* page = dialog->FindPage(c.code);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(Offer(page, {solid}));
        EXPECT_NEAR(Shown(c.edit), c.shown, 1e-12);
        Type(c.edit, u"7");
        gUndoList->ClearAll();
        ApplyOnly(page);
        EXPECT_NEAR(solid->paramValues[c.param], c.stored, 1e-12);
        ASSERT_EQ(UndoGroups(), 1);
        EXPECT_EQ(CountLastItems(7, solid), 1);
        // Another kind of solid in the selection removes the tab.
        EXPECT_FALSE(Offer(page, {solid, Feature(c.subtype == 4 ? 5 : 4)}));
    }
}

TEST_F(FeatureParamPagesTest, ALinearFilletWritesItsRadiiIntoEveryItemAndOneWithoutItemsIsNotCounted) {
    SolidEntity* fillet = Feature(235);
    fillet->optionWords[0] = 4;
    // The two items share a first radius of 0.25 but differ in the second, 0.5 and 0.75, and in
    // the last number, so a write that spills over from one field to another shows up.
    SetVarBlendFeatureParams(fillet, 11, 1, 2, 0.25, 0.5, 3);
    SetVarBlendFeatureParams(fillet, 12, 4, 5, 0.25, 0.75, 6);
    auto* page = PageOf<SolidLinearFilletEditPage>(kLinearFilletPageCode);
    ASSERT_TRUE(Offer(page, {fillet}));
    EXPECT_NEAR(Shown(2551), 0.25, 1e-12);
    // The page shows 0.5 although item 12 holds 0.75, so what is shown must not be copied into
    // every item unless the user edited it.
    EXPECT_NEAR(Shown(2553), 0.5, 1e-12);
    Type(2551, u"0.4");
    ApplyOnly(page);
    // The radius is held twice, in the solid's own slot and in each item, and an edit has to reach
    // both places.
    EXPECT_NEAR(fillet->paramValues[0], 0.4, 1e-12);
    for (int32_t item : {11, 12}) {
        int32_t o7 = 0, o8 = 0;
        double r1 = 0, r2 = 0;
        int16_t kind = 0;
        ASSERT_TRUE(GetVarBlendFeatureParams(fillet, item, &o7, &o8, &r1, &r2, &kind));
        EXPECT_NEAR(r1, 0.4, 1e-12) << item;
        EXPECT_NEAR(r2, item == 11 ? 0.5 : 0.75, 1e-12) << "the second radius was not edited";
        EXPECT_EQ(kind, item == 11 ? 3 : 6);
    }
    SolidEntity* bare = Feature(235);
    bare->optionWords[0] = 4;
    // Drops the first fillet from the page, so an empty entity list below says something about the
    // bare one alone.
    page->Reset();
    // The page accepts the fillet without items, so its tab is not refused, but leaves it out of
    // the entities that an Apply works on.
    EXPECT_TRUE(page->AddEntity(bare));
    EXPECT_TRUE(page->Entities().empty());
}

TEST_F(FeatureParamPagesTest, DirectionsOnTheCutAndAddPagesAreStoredAsUnitVectors) {
    SetUnit(kUnitMillimetre);
    SolidEntity* cut = Feature(218);
    cut->paramValues[6] = 1;
    auto* cutPage = dialog->FindPage(kCutoutPageCode);
    ASSERT_TRUE(Offer(cutPage, {cut}));
    // Slots 4 to 6 hold the direction. The typed (0, 0, 2) is divided by its length before it is
    // stored, so slot 6 still ends at 1.
    Type(1704, u"2");
    ApplyOnly(cutPage);
    EXPECT_EQ(cut->paramValues[4], 0);
    EXPECT_NEAR(cut->paramValues[6], 1, 1e-12);

    SolidEntity* add = Feature(219);
    add->paramValues[6] = 1;
    auto* addPage = dialog->FindPage(kAddonPageCode);
    ASSERT_TRUE(Offer(addPage, {add}));
    EXPECT_NEAR(Shown(1752), 0, 1e-12);
    // This page shows the components as lengths in the drawing's unit, so a stored 1 appears as
    // 25.4. The 50.8 typed next is read as 2 and then brought to unit length, 1.
    EXPECT_NEAR(Shown(1754), 25.4, 1e-9);
    Type(1754, u"50.8");
    Type(1752, u"0");
    ApplyOnly(addPage);
    EXPECT_NEAR(add->paramValues[6], 1, 1e-12);
    EXPECT_TRUE(Offer(addPage, {add}));
    EXPECT_FALSE(Offer(addPage, {add, Feature(219)})) << "the add page takes one solid";
}

TEST_F(FeatureParamPagesTest, AZeroDirectionIsRefusedOnTheCutAddAndExtrusionPagesAndNothingIsRecorded) {
    struct Case {
        int32_t code;
        int subtype;
        int32_t z; // the z edit, typed 0 (x and y are 0 already)
    } cases[] = {{kCutoutPageCode, 218, 1704}, {kAddonPageCode, 219, 1754}, {kExtrudePageCode, 4, 1859}};
    for (const Case& c : cases) {
        SolidEntity* solid = Feature(c.subtype);
        // Option word 1 matters for the extrusion row: 1 is the variant that has a direction,
        // while 4, used in the next test, has none that the page writes.
        solid->optionWords[1] = 1;
        solid->paramValues[0] = 2;
        solid->paramValues[6] = 1;
        EditPage* page = dialog->FindPage(c.code);
        ASSERT_TRUE(Offer(page, {solid}));
        Type(c.z, u"0");
        gUndoList->ClearAll();
        SYS_ScriptBoxAnswer(SysButtonOk);
        ApplyOnly(page);
        EXPECT_EQ(Narrow(SYS_LastScriptedBox().caption), ParamText(2388)) << c.code;
        EXPECT_EQ(UndoGroups(), 0) << c.code;
        // The old component has to survive exactly; a zero vector has no length to divide by and
        // must never reach the solid.
        EXPECT_EQ(solid->paramValues[6], 1) << c.code;
    }
}

TEST_F(FeatureParamPagesTest, AnExtrusionsDirectionGoesOnlyToTheVariantThatHasOneAndIsKeptAsTyped) {
    SolidEntity* drafted = Feature(4);
    SolidEntity* straight = Feature(4);
    drafted->optionWords[1] = 1, straight->optionWords[1] = 4;
    for (SolidEntity* solid : {drafted, straight}) {
        solid->paramValues[0] = 2, solid->paramValues[1] = 5;
        // A direction of length 3 on purpose: the page shows it as 1, which makes visible whether
        // the shown or the stored value is written later.
        solid->paramValues[6] = 3;
    }
    auto* page = PageOf<SolidExtrudeEditPage>(kExtrudePageCode);
    ASSERT_TRUE(Offer(page, {drafted, straight}));
    EXPECT_NEAR(Shown(1851), 2, 1e-12);
    EXPECT_NEAR(Shown(1853), 5, 1e-12);
    EXPECT_NEAR(Shown(1859), 1, 1e-12);
    // Typed x = 1 joins the shown z = 1, so (1, 0, 1) is stored as it stands, with length sqrt(2).
    // Slot 6 drops from 3 to 1 although z was not typed, because all components are written
    // together.
    Type(1855, u"1");
    // A zero length is passed over and raises no refusal, unlike a zero direction, so the rest of
    // the Apply still takes effect.
    Type(1851, u"0");
    ApplyOnly(page);
    EXPECT_EQ(drafted->paramValues[4], 1);
    EXPECT_EQ(drafted->paramValues[6], 1) << "the direction is read unit length and kept as typed";
    EXPECT_EQ(straight->paramValues[4], 0);
    EXPECT_EQ(straight->paramValues[6], 3);
    EXPECT_EQ(drafted->paramValues[0], 2) << "a zero length leaves P1";
    EXPECT_EQ(CountLastItems(7), 2) << "but each solid still records undo";

    // Two thickened profiles on different sides: no side shown; a chosen one is written to both.
    SolidEntity* sides[2] = {Feature(241), Feature(241)};
    sides[0]->optionWords[0] = 1, sides[1]->optionWords[0] = 2;
    ASSERT_TRUE(Offer(page, {sides[0], sides[1]}));
    int32_t data = 0;
    EXPECT_FALSE(ControlOf<ComboBox>(1863)->GetSelectedData(&data));
    // No list-change event follows here, so the Apply has to pick up the side from the combo
    // itself.
    ASSERT_TRUE(ControlOf<ComboBox>(1863)->SelectByData(3));
    ApplyOnly(page);
    EXPECT_EQ(sides[0]->optionWords[0], 3);
    EXPECT_EQ(sides[1]->optionWords[0], 3);
}

TEST_F(FeatureParamPagesTest, AFaceMoveShowsItsDistanceAndDirectionAndMovesItsEndPoint) {
    struct Case {
        int32_t id;
        const char16_t* typed;
        Vec3 end;
    } cases[] = {{3050, u"8", {0, 0, 8}}, {3051, u"1", {5 / std::sqrt(2.0), 0, 5 / std::sqrt(2.0)}}};
    // With a distance of 8 the end point goes from (0, 0, 5) to (0, 0, 8). With x typed as 1 the
    // direction (1, 0, 1) is brought to unit length and multiplied by the kept distance 5, which
    // gives about 3.536 in x and in z.
    for (const Case& c : cases) {
        SolidEntity* move = Feature(234);
        const Vec3 points[2] = {{0, 0, 0}, {0, 0, 5}};
        // Distance and direction are not stored; they come from the difference of these two
        // points, and an Apply moves only the second one.
        move->SetPoints(points, 2);
        auto* page = dialog->FindPage(kFaceMovePageCode);
        ASSERT_TRUE(Offer(page, {move}));
        EXPECT_NEAR(Shown(3050), 5, 1e-12);
        EXPECT_NEAR(Shown(3053), 1, 1e-12);
        Type(c.id, c.typed);
        ApplyOnly(page);
        EXPECT_NEAR(move->points[1].x, c.end.x, 1e-12) << c.id;
        EXPECT_NEAR(move->points[1].z, c.end.z, 1e-12) << c.id;
    }
}

} // namespace
