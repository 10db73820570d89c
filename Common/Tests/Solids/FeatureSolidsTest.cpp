// The feature solids' stored values: skins, holes, blend forms and per-edge values, the sphere and torus
// forms and the linked items of local face solids.
#include "Solids/FeatureSolids.h"
#include "Foundation/SafeMath.h"

#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Foundation/Units.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidPrimitives.h"

#include "SolidFixture.h"

#include <gtest/gtest.h>

namespace {

class FeatureSolidsTest : public SolidTest {};

// An angle is clamped to -90..90 and stored with 360 added, so 120 becomes 90 and is kept as 450,
// and -100 becomes -90 and is kept as 270. The getters take the 360 off again. Stored angles
// therefore lie between 270 and 450 and are never 0.
TEST_F(FeatureSolidsTest, SkinTakeOffAnglesAreClampedAndStoredAboveAFullTurn) {
    const struct {
        double given, stored, read;
    } cases[] = {{120, 450, 90}, {-100, 270, -90}, {30, 390, 30}, {90, 450, 90}, {-90, 270, -90}};
    for (const auto& c : cases) {
        SkinSolid skin;
        SkinSolid::SetStartAngle(&skin, c.given);
        SkinSolid::SetEndAngle(&skin, c.given);
        EXPECT_EQ(skin.paramValues[4], c.stored) << c.given;
        EXPECT_EQ(SkinSolid::GetStartAngle(&skin), c.read) << c.given;
        EXPECT_EQ(SkinSolid::GetEndAngle(&skin), c.read) << c.given;
        EXPECT_TRUE(SkinSolid::HasDraftAngles(&skin));
        SkinSolid::SetDraftAngles(&skin, false, 0, 0);
        EXPECT_FALSE(SkinSolid::HasDraftAngles(&skin));
    }
    SkinSolid skin;
    EXPECT_EQ(skin.attributes.subtype, 224);
    // A start magnitude this close to zero reads back as 1.0, while a negative one such as -0.5 is
    // kept with its sign.
    SkinSolid::SetStartMagnitude(&skin, 0.00005);
    SkinSolid::SetEndMagnitude(&skin, -0.5);
    EXPECT_EQ(SkinSolid::GetStartMagnitude(&skin), 1.0);
    EXPECT_EQ(SkinSolid::GetEndMagnitude(&skin), -0.5);
    // The return value is the bit's state before the call, hence false when it is first set and
    // true when it is cleared.
    EXPECT_FALSE(SkinSolid::SetOptionBit(&skin, kSkinClosed, true));
    EXPECT_TRUE(SkinSolid::HasOptionBit(&skin, kSkinClosed));
    EXPECT_TRUE(SkinSolid::SetOptionBit(&skin, kSkinClosed, false));
    EXPECT_FALSE(SkinSolid::HasOptionBit(&skin, kSkinClosed));
}

TEST_F(FeatureSolidsTest, HoleValuesKeepHalfTheDiameterInInches) {
    HoleSolid hole(213, 2);
    EXPECT_EQ(hole.attributes.subtype, 213);
    // With false the number is taken without unit conversion; only the halving remains, so 10 is
    // stored as 5.
    hole.SetHoleDiameter(10, false);
    EXPECT_EQ(hole.paramValues[0], 5);
    EXPECT_EQ(hole.GetHoleDiameter(false), 10);
    PreferencesManager prefs;
    ASSERT_NE(prefs.unitsGroup, nullptr);
    prefs.unitsGroup->unit = kUnitMillimetre;
    // The global points at a local object, so it has to be set back to null before this test ends.
    // While it is set, lengths passed with true are read as millimetres and stored in inches: a
    // diameter of 25.4 is 1 inch and is kept as 0.5, and 12.7 is kept as 0.25. The depth of 50.8
    // is converted but not halved, giving 2.0.
    gPrefsManager = &prefs;
    hole.SetHoleDiameter(25.4, true);
    hole.SetCounterboreDepth(50.8, true);
    hole.SetCounterDiameter(12.7, true);
    EXPECT_NEAR(hole.paramValues[0], 0.5, 1e-12);
    EXPECT_NEAR(hole.GetHoleDiameter(true), 25.4, 1e-9);
    EXPECT_NEAR(hole.paramValues[4], 2.0, 1e-12);
    EXPECT_NEAR(hole.paramValues[3], 0.25, 1e-12);
    EXPECT_NEAR(hole.GetCounterDiameter(true), 12.7, 1e-9);
    gPrefsManager = nullptr;
    // For angles the flag means radians instead of the preferred length unit. Storage is in
    // degrees, so half of pi is kept as 90, and 45 given in degrees reads back as a quarter of pi.
    hole.SetHolePointAngle(1.5707963267948966, true);
    EXPECT_NEAR(hole.paramValues[2], 90, 1e-9);
    hole.SetCountersinkAngle(45, false);
    EXPECT_NEAR(hole.GetCountersinkAngle(true), 0.7853981633974483, 1e-12);
    // A value outside the accepted range is refused with false, and the 2 set at construction
    // stays.
    EXPECT_FALSE(hole.SetHoleEnd(4));
    EXPECT_FALSE(hole.SetHoleEnd(-1));
    EXPECT_EQ(hole.GetHoleEnd(), 2);
    // A refused subtype returns 0 and leaves the hole as it was.
    EXPECT_EQ(hole.SetSubtype(215), 0);
    EXPECT_EQ(hole.attributes.subtype, 213);
}

TEST_F(FeatureSolidsTest, ZeroFirstParameterAndZeroDirectionLeaveTheStoredOnes) {
    SolidEntity solid;
    solid.paramValues[0] = 2;
    solid.paramValues[4] = 0, solid.paramValues[5] = 0, solid.paramValues[6] = 4;
    // The setters return the value held before the call. Zero is ignored, so the next call still
    // reports 2 as the old value, and only then does 3 take its place.
    EXPECT_EQ(solid.SetParam1UnlessZero(0), 2);
    EXPECT_EQ(solid.GetParam1(), 2);
    EXPECT_EQ(solid.SetParam1UnlessZero(3), 2);
    EXPECT_EQ(solid.GetParam1(), 3);
    EXPECT_EQ(solid.SetParam2(-1.5), 0);
    EXPECT_EQ(solid.GetParam2(), -1.5);
    Vec3 previous;
    // The old direction is handed back as a unit vector even when the new one is refused: the
    // stored (0, 0, 4) comes out as (0, 0, 1).
    solid.SetDirectionUnlessZero(previous, 0, 0, 0);
    EXPECT_TRUE(previous.x == 0 && previous.y == 0 && previous.z == 1);
    EXPECT_EQ(solid.paramValues[6], 4);
    // A new direction is kept as given, not made unit length; reading it gives the unit vector.
    solid.SetDirectionUnlessZero(previous, 0, 3, 4);
    EXPECT_TRUE(previous.x == 0 && previous.y == 0 && previous.z == 1);
    EXPECT_EQ(solid.paramValues[5], 3);
    Vec3 direction;
    solid.GetDirection(direction);
    // The stored (0, 3, 4) has length 5, which gives 0.6 and 0.8.
    EXPECT_NEAR(direction.y, 0.6, 1e-12);
    EXPECT_NEAR(direction.z, 0.8, 1e-12);
    // A vector this short has no usable direction, and reading it gives zero instead of a
    // scaled-up unit vector.
    solid.paramValues[4] = solid.paramValues[5] = solid.paramValues[6] = 1e-8;
    solid.GetDirection(direction);
    EXPECT_TRUE(direction.x == 0 && direction.y == 0 && direction.z == 0);
}

// The code depends on the subtype first, then on the option words and the third parameter. Subtype
// 235 shows the spread: word 0 of 4 gives 0x100, word 3 of 21 gives 0x1000, a third parameter of
// 0.5 gives 0x500002, and all zeros give 0xd00001, the only one of these with a value slot. A slot
// of -1 means the form has none.
TEST_F(FeatureSolidsTest, BlendFormCodesFollowSubtypeAndOptionWords) {
    const struct {
        uint8_t subtype;
        int16_t word0, word1, word3;
        double value2;
        int32_t code;
        int slot;
    } cases[] = {
        {211, 0, 21, 0, 0, 0x300008, -1}, {236, 5, 0, 0, 0, 0, -1},       {236, 3, 0, 0, 0, 0x400200, -1},
        {235, 4, 0, 0, 0, 0x100, -1},     {235, 0, 0, 21, 0, 0x1000, -1}, {235, 0, 0, 0, 0.5, 0x500002, -1},
        {235, 0, 0, 0, 0, 0xd00001, 1},   {211, 0, 0, 0, 0, 0xf00001, 5}, {176, 0, 30, 0, 0, 0xe00200, 5},
        {222, 0, 0, 0, 0, 0x100004, -1},  {177, 0, 0, 0, 0, 0, -1},
    };
    for (const auto& c : cases) {
        BlendSolid blend;
        blend.attributes.subtype = c.subtype;
        blend.optionWords[0] = c.word0, blend.optionWords[1] = c.word1, blend.optionWords[3] = c.word3;
        blend.paramValues[2] = c.value2;
        bool a = false, b = false;
        SCOPED_TRACE(testing::Message() << int(c.subtype) << " " << c.word0 << " " << c.word1);
        EXPECT_EQ(GetBlendKindCode(&blend, &a, &b), c.code);
        // The two flags repeat single bits of the code. For example, 0xe00200 has 0x200000 but not
        // 0x100000, so a is true and b false; 0xd00001 is the reverse.
        EXPECT_EQ(a, c.code != 0 && (c.code & 0x200000) != 0);
        EXPECT_EQ(b, c.code != 0 && (c.code & 0x100000) != 0);
        EXPECT_EQ(BlendKindValueSlot(&blend, -1), c.slot);
        EXPECT_EQ(BlendKindHasValueSlot(&blend, -1), c.slot >= 0);
        // The value goes in as -3 and must come back as 3, so the sign does not survive. A form
        // without a slot makes the getter return 0.
        SetBlendSlotValue(&blend, -3);
        double value = 0;
        EXPECT_EQ(GetBlendSlotValue(&blend, &value), c.slot >= 0 ? 1 : 0);
        if (c.slot >= 0) {
            EXPECT_EQ(value, 3.0);
        }
    }
    BlendSolid blend;
    blend.attributes.subtype = 211, blend.optionWords[1] = 21;
    bool a = false, b = false;
    GetBlendKindCode(&blend, &a, &b);
    EXPECT_TRUE(a && b);
    blend.attributes.subtype = 236, blend.optionWords[0] = 5;
    // Both flags were left true by the call before; clearing them lets the last check show that
    // code 0 does not raise them.
    a = b = false;
    EXPECT_EQ(GetBlendKindCode(&blend, &a, &b), 0);
    EXPECT_FALSE(a || b);
}

TEST_F(FeatureSolidsTest, PerEdgeBlendValuesLiveInTheEdgesTable) {
    BlendSolid blend;
    // Values are filed under the edge id, here 17, and edge 18 below gets its own entry with a
    // different set of values.
    SetVarBlendFeatureParams(&blend, 17, 3, 4, 0.25, 0.75, 2);
    int32_t o7 = 0, o8 = 0;
    double r1 = 0, r2 = 0;
    int16_t kind = 0;
    ASSERT_EQ(GetVarBlendFeatureParams(&blend, 17, &o7, &o8, &r1, &r2, &kind), 1);
    EXPECT_EQ(o7, 3);
    EXPECT_EQ(o8, 4);
    EXPECT_EQ(r1, 0.25);
    EXPECT_EQ(r2, 0.75);
    EXPECT_EQ(kind, 2);
    const double four[4] = {1, 2, 3, 4};
    SetFourValueParams(&blend, 18, four);
    double back[4] = {};
    ASSERT_EQ(GetFourValueParams(&blend, 18, back), 1);
    EXPECT_EQ(back[3], 4);
    // r1 still holds 0.25 from the read above, so a fresh marker is needed to notice a write by
    // the failing call.
    r1 = -1;
    EXPECT_EQ(GetBlendFeatureParams(&blend, 99, &o7, &o8, &r1, &kind), 0);
    EXPECT_EQ(r1, -1) << "nothing written without a table";
}

TEST_F(FeatureSolidsTest, SphereAndTorusFormsStoreTheirPointsAndRadii) {
    SphereSolid sphere(Vec3{1, 2, 3}, 4);
    EXPECT_EQ(sphere.attributes.subtype, 100);
    EXPECT_EQ(sphere.pointCount, 1);
    EXPECT_EQ(sphere.points[0].z, 3);
    EXPECT_EQ(sphere.paramValues[0], 4);
    SphereSolid byVector(Vec3{1, 0, 0}, Vec3{0, 2, 0});
    EXPECT_EQ(byVector.attributes.subtype, 101);
    EXPECT_EQ(byVector.points[1].y, 2);
    // Both two-vector forms take the same argument types, and the tag alone selects this one. Its
    // second argument is a point kept as given: x stays 0, where an offset from the centre would
    // have made it 1.
    SphereSolid byPoints(Vec3{1, 0, 0}, Vec3{0, 2, 0}, SphereSolid::ThroughPoint{});
    EXPECT_EQ(byPoints.attributes.subtype, 102);
    EXPECT_EQ(byPoints.points[1].x, 0);

    // The second point lies 1 from the centre on the outer rim and the tube radius is 0.2, so the
    // main radius is 1 - 0.2 = 0.8.
    TorusSolid threePoint(Vec3{0, 0, 0}, Vec3{1, 0, 0}, 0.2, Vec3{1, 0, 0}, Vec3{0, 1, 0});
    EXPECT_EQ(threePoint.attributes.subtype, 152);
    EXPECT_EQ(threePoint.yAxis.y, 1.0) << "the second reference vector";
    ASSERT_EQ(threePoint.pointCount, 3);
    EXPECT_NEAR(threePoint.points[2].z, 0.2, 1e-12);
    // Its regeneration keeps the radii it was made with, and the body is that torus.
    EXPECT_NEAR(threePoint.paramValues[0], 0.8, 1e-12);
    EXPECT_NEAR(threePoint.paramValues[1], 0.2, 1e-12);
    // A torus has volume 2 pi² R r², about 0.632 for R = 0.8 and r = 0.2.
    EXPECT_NEAR(BodyVolume(&threePoint), 2 * kPi * kPi * 0.8 * 0.2 * 0.2, 1e-6);
    TorusSolid byVectorTorus(Vec3{0, 0, 0}, Vec3{0, 0, 2});
    EXPECT_EQ(byVectorTorus.attributes.subtype, 151);
    EXPECT_EQ(byVectorTorus.paramValues[1], 0.5);
    SYS_EndScriptedAnswers();
}

TEST_F(FeatureSolidsTest, LinkedItemsKeepTheirPairAndValue) {
    LocalFaceSolid solid;
    const int32_t pair[2] = {0x12345678, -7};
    SolidEntity::SetLinkedItem(&solid, 42, 9, pair);
    const int32_t other[2] = {1, 2};
    // The pair is replaced on each call even when the value is not, so the item ends with 9 beside
    // {1, 2}.
    SolidEntity::SetLinkedItem(&solid, 42, -1, other);
    SolidEntity::SetLinkedItem(&solid, 42, 0, other);
    int32_t value = 0, back[2] = {0, 0};
    ASSERT_EQ(SolidEntity::GetLinkedItem(&solid, 42, &value, back), 1);
    EXPECT_EQ(value, 9) << "0 and -1 leave the value";
    EXPECT_EQ(back[0], 1);
    EXPECT_EQ(back[1], 2);
    value = 5;
    // An id that was never set returns 0 and leaves the caller's value of 5 alone.
    EXPECT_EQ(SolidEntity::GetLinkedItem(&solid, 43, &value, back), 0);
    EXPECT_EQ(value, 5);
}

} // namespace
