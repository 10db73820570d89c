// The hole and boss commands' builds and fields on a 2-inch block: the first hole's size from the
// remembered values, its linked centre point, the undo group, the field sets shown as diameters, the
// magnitudes the callbacks keep, and a typed position on or off the hole's face.
#include "SolidFixture.h"

#include "Curves/PointEntity.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Shell/QuickBar.h"
#include "Solids/HoleCommands.h"
#include "Solids/SolidCommand.h"
#include "Solids/SolidCommands.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPalettes.h"
#include "Solids/SolidPrimitives.h"
#include "Solids/SolidServices.h"
#include "UserIo/UndoList.h"

#include <cmath>

namespace {

constexpr double kHolePi = 3.14159265358979323846;

// Fixture with a block that spans 0 to 2 on each axis, so its top face is at z = 2 and its volume
// is 8. The commands work through globals, which SetUp points at the fixture's own undo list and
// selection.
class HoleCommandsTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo;
        gSelection = &selection;
        // The field callbacks write into these remembered values, so without the reset the sizes
        // typed in one test would shape the holes of the next. The sink angle of 45 is what the
        // subtype 214 row expects as its fifth value.
        gFeatureDefaults = FeatureDefaults{};
        gHoleAngle = 0;
        gSinkAngle = 45;
        gBossThirdLength = 0;
        block = new BlockSolid(Vec3{1, 1, 0}, 2, 2, 2);
        drawing.AddEntity(block);
    }
    void TearDown() override {
        // The edited solid belongs to this test's drawing, so the global must not outlive it.
        gEditedSolid = nullptr;
        undo.ClearAll();
        gUndoList = nullptr;
        gSelection = nullptr;
        SolidTest::TearDown();
    }
    // The place on the top face at (x, y).
    FeaturePlace OnTop(double x, double y) {
        // The pick supplies the face id and the u and v on that face. The position is the point
        // found on the face, not the one asked for.
        FeaturePlace place;
        place.solid = block;
        Vec3 found;
        EXPECT_TRUE(PickFaceAtPoint(block, Vec3{x, y, 2}, &place.faceId, &found, &place.u, &place.v));
        place.position = found;
        return place;
    }
    // Fills the front of the array and leaves the rest as it was: four texts written after five
    // keep the old fifth one. The array must have room for all the values.
    static String Texts(std::initializer_list<const char16_t*> values, String* out) {
        int i = 0;
        for (const char16_t* v : values)
            out[i++] = String(v);
        return out[0];
    }

    UndoList undo;
    SelectionSet selection;
    SolidEntity* block = nullptr;
};

} // namespace

TEST_F(HoleCommandsTest, TheFirstHoleIsOneAcrossAndHalfDeepWithItsCentrePoint) {
    SolidEntity* hole = BuildHole(212, OnTop(1, 1));
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->paramValues[0], 0.5);
    EXPECT_EQ(hole->paramValues[1], 0.5);
    // Radius 0.5 and depth 0.5 take away pi * 0.25 * 0.5 = 0.3927, which leaves about 7.6073 of
    // the 8.
    EXPECT_NEAR(BodyVolume(hole), 8 - kHolePi * 0.25 * 0.5, 1e-4);
    DrawingEntity* parent = nullptr;
    DrawingEntity* centre = nullptr;
    // Under link kind 55 number 1 is the solid the hole was cut from and number 2 its centre
    // point.
    FindLinkedFrom(hole->links, 55, 1, &parent);
    FindLinkedFrom(hole->links, 55, 2, &centre);
    EXPECT_EQ(parent, block);
    ASSERT_NE(centre, nullptr);
    ExpectPoint(centre->points[0], 1, 1, 2, 1e-9);
    // The source block stays in the drawing, marked as consumed by the hole. The undo below has to
    // free it again as well as erase the two new entities, all from one group.
    EXPECT_EQ(block->attributes.ownerState, kOwnerConsumed);
    EXPECT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    EXPECT_TRUE(hole->IsErased());
    EXPECT_TRUE(centre->IsErased()) << "undo takes the centre point with the hole";
    EXPECT_EQ(block->attributes.ownerState, kOwnerFree);
}

TEST_F(HoleCommandsTest, EachKindKeepsItsRememberedSizes) {
    const struct {
        int subtype;
        double fourth, fifth;
    } cases[] = {{213, 0.75, 0.25}, {214, 0.75, 45}};
    for (const auto& c : cases) {
        SolidEntity* hole = BuildHole(c.subtype, OnTop(1, 1));
        ASSERT_NE(hole, nullptr) << c.subtype;
        EXPECT_EQ(hole->paramValues[3], c.fourth);
        EXPECT_EQ(hole->paramValues[4], c.fifth);
        EXPECT_EQ(hole->attributes.subtype, c.subtype);
        // Undoing frees the block again, so the next kind is built from the same uncut solid.
        undo.Undo(1, 0);
    }
}

TEST_F(HoleCommandsTest, TheFieldCallbacksKeepMagnitudesAndTheAnglesSign) {
    String texts[6];
    Texts({u"-0.75", u"-2", u"-5", u"-0.5", u"-3"}, texts);
    // Lengths lose their sign and diameters are also halved: "-2" is kept as radius 1 and "-3" as
    // 1.5, while the depth "-0.75" becomes 0.75. The last argument of 1 goes with values that are
    // only remembered; the position test passes 0 to change the edited solid.
    CounterboreFieldCallback(texts, nullptr, 0, 1);
    EXPECT_EQ(gFeatureDefaults.holeDepth, 0.75);
    EXPECT_EQ(gFeatureDefaults.holeRadius, 1);
    EXPECT_EQ(gHoleAngle, -5) << "a negative hole angle keeps its sign";
    EXPECT_EQ(gFeatureDefaults.boreDepth, 0.5);
    EXPECT_EQ(gFeatureDefaults.boreRadius, 1.5);
    Texts({u"1", u"-1.2", u"0.3", u"2"}, texts);
    // The boss shares the hole's remembered radius and angle, so this call replaces what the
    // counterbore call stored: "-1.2" gives radius 0.6.
    BossFieldCallback(texts, nullptr, 0, 1);
    EXPECT_EQ(gFeatureDefaults.bossHeight, 1);
    EXPECT_EQ(gFeatureDefaults.holeRadius, 0.6);
    EXPECT_EQ(gBossThirdLength, 0.3);
    EXPECT_EQ(gHoleAngle, 2);
}

TEST_F(HoleCommandsTest, ATypedPositionMovesTheHoleAlongItsFaceOnly) {
    SolidEntity* hole = BuildHole(212, OnTop(1, 1));
    ASSERT_NE(hole, nullptr);
    gEditedSolid = hole;
    // Building the hole recorded a group of its own. Clearing it lets the counts below start from
    // zero.
    undo.ClearAll();
    String texts[6];
    // Off the top face: refused, nothing changes.
    SYS_ScriptBoxAnswer(SysButtonOk);
    Texts({u"5", u"5", u"2", u"0.5", u"1", u"0"}, texts);
    SimpleHoleFieldCallback(texts, nullptr, 0, 0);
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(1216).GetString());
    EXPECT_EQ(undo.CountGroups(), 0);
    // On it: the hole's centre point, from which it is placed, moves there in one undo step.
    Texts({u"0.5", u"1.5", u"2", u"0.5", u"1", u"0"}, texts);
    SimpleHoleFieldCallback(texts, nullptr, 0, 0);
    DrawingEntity* centre = nullptr;
    FindLinkedFrom(hole->links, 55, 2, &centre);
    ASSERT_NE(centre, nullptr);
    ExpectPoint(centre->points[0], 0.5, 1.5, 2, 1e-6);
    // At (0.5, 1.5) a radius of 0.5 just touches two sides of the block without breaking through,
    // so the volume removed is the same as at the middle.
    EXPECT_NEAR(BodyVolume(hole), 8 - kHolePi * 0.25 * 0.5, 1e-4);
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(HoleCommandsTest, ABossStandsOnTheFace) {
    SolidEntity* boss = BuildBoss(OnTop(1, 1));
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->attributes.subtype, 215);
    // A boss adds its cylinder where a hole removes it: 8 + 0.3927, about 8.3927.
    EXPECT_NEAR(BodyVolume(boss), 8 + kHolePi * 0.25 * 0.5, 1e-4);
    EXPECT_EQ(undo.CountGroups(), 1);
}
