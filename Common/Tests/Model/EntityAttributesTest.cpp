// Attribute records: the id counter, line-attribute setters and arrows, colours and the kind tables.
#include "Model/EntityAttributes.h"
#include "Model/AppState.h"
#include "Model/LineAttributes.h"

#include "TestEntity.h"

#include <gtest/gtest.h>

#include <cmath>

// Checks the values kept with an entity: its id, its line attributes, its colour and the numbers
// looked up by kind. Ids come from one counter shared by the whole process, so a test that expects
// fixed ids first resets the counter or sets it from a largest id read. The remaining tests work
// on local objects, or on tables of cases whose failure message names the kind and level or
// subtype.
TEST(EntityIdCounter, StartsAtOneAndCountsEveryNewBlock) {
    ResetEntityIdCounter();
    EntityAttributes a, b, c;
    a.InitFromCurrent();
    b.InitFromCurrent();
    EXPECT_EQ(a.entityId, 1);
    EXPECT_EQ(b.entityId, 2);
    // A copy never shares its source's id, and is not selected.
    a.selected = 3;
    c.CopyWithNewId(&a);
    EXPECT_EQ(c.entityId, 3);
    EXPECT_EQ(c.selected, 0);
    EXPECT_EQ(PeekNextEntityId(), 4);
}

TEST(EntityIdCounter, ConstructedEntitiesTakeConsecutiveIds) {
    // Entities made by earlier tests have used up ids, so without the reset the first one here
    // would not be 1.
    ResetEntityIdCounter();
    TestEntity first, second;
    EXPECT_EQ(first.attributes.entityId, 1);
    EXPECT_EQ(second.attributes.entityId, 2);
}

TEST(EntityIdCounter, AfterReadingIsLargestPlusOne) {
    SetEntityIdCounterAfterRead(41);
    EXPECT_EQ(TakeNewEntityId(), 42);
    // A drawing without ids still leaves the counter above 1.
    SetEntityIdCounterAfterRead(0);
    // The result is 2, not 1: with 0 as the largest id the counter still starts as if id 1 had
    // been used.
    EXPECT_EQ(TakeNewEntityId(), 2);
}

TEST(EntityAttributes, NewBlockTakesCurrentLineAttributes) {
    AppState state;
    // The state is a local object, so the old pointer must be back before the test returns. The
    // checks are EXPECT and not ASSERT, so a failing one cannot skip that last line.
    AppState* saved = gAppState;
    gAppState = &state;
    state.lineAttributes.lineWidth = 3.0f;
    state.newDisplayFlags = 1;
    EntityAttributes a;
    a.InitFromCurrent();
    EXPECT_EQ(a.lineAttributes.lineWidth, 3.0f);
    EXPECT_EQ(a.displayFlags, 1);
    EXPECT_EQ(a.resolutionLevel, 2);
    EXPECT_EQ(a.displayed, 1);
    gAppState = saved;
}

TEST(EntityAttributes, StateBits) {
    EntityAttributes a;
    EXPECT_EQ(a.SetStateBits(kStateUnscaled | kStateKindFlag), kStateUnscaled | kStateKindFlag);
    a.ClearStateBits(kStateKindFlag);
    // Only kStateUnscaled is still set. With false one matching bit is enough; with true all the
    // bits asked for must be set.
    EXPECT_TRUE(a.TestStateBits(kStateUnscaled | kStateKindFlag, false));
    EXPECT_FALSE(a.TestStateBits(kStateUnscaled | kStateKindFlag, true));
}

TEST(LineAttributes, SettersClearPenOnlyOnChange) {
    LineAttributes line;
    // The 5 is a marker: a setter that changes something resets the index to 0, one given the
    // present value leaves the 5 standing.
    line.penIndex = 5;
    RgbColor black;
    EXPECT_FALSE(line.SetColor(black));
    EXPECT_EQ(line.penIndex, 5);
    RgbColor red;
    red.red = 255;
    EXPECT_TRUE(line.SetColor(red));
    EXPECT_EQ(line.penIndex, 0);
    line.penIndex = 5;
    line.SetLineType(0);
    EXPECT_EQ(line.penIndex, 5);
    line.SetWidth(2.0);
    EXPECT_EQ(line.penIndex, 0);
}

TEST(LineAttributes, ArrowStyleKeepsFlagBit) {
    LineAttributes line;
    line.SetStartArrowFlag(true);
    line.SetStartArrow(5);
    EXPECT_EQ(line.GetStartArrow(), 5);
    EXPECT_TRUE(line.GetStartArrowFlag());
    // The flag is the top bit of the same byte as the style: 0x80 | 5 = 0x85. Setting the style
    // must not wipe it.
    EXPECT_EQ(line.startArrow, 0x85);
    EXPECT_EQ(line.GetEndArrow(), 1);
}

TEST(LineAttributes, ArrowAngleAndSide) {
    LineAttributes line;
    line.arrowLength = 1.0f;
    line.arrowWidth = 2.0f; // 90 degrees open, side sqrt 2
    // Half the width against the length gives half the angle: atan(1 / 1) = 45 degrees, doubled
    // 90. The side is sqrt(1 + 1).
    EXPECT_NEAR(line.GetArrowAngle(), 90.0, 1e-5);
    EXPECT_NEAR(line.GetArrowSide(), std::sqrt(2.0), 1e-6);
    // A new angle keeps the side, so length and width both change: length sqrt 2 * cos 30 = 1.22,
    // width 2 * sqrt 2 * sin 30 = 1.41.
    line.SetArrowAngle(60.0);
    EXPECT_NEAR(line.GetArrowAngle(), 60.0, 1e-4);
    EXPECT_NEAR(line.GetArrowSide(), std::sqrt(2.0), 1e-5);
    // Out-of-range values change nothing.
    for (double bad : {0.0, 180.0, -5.0}) {
        line.SetArrowAngle(bad);
        EXPECT_NEAR(line.GetArrowAngle(), 60.0, 1e-4);
    }
    line.SetArrowLength(0);
    EXPECT_NEAR(line.GetArrowSide(), std::sqrt(2.0), 1e-5);
    line.SetArrowSide(2 * std::sqrt(2.0));
    EXPECT_NEAR(line.GetArrowSide(), 2 * std::sqrt(2.0), 1e-5);
    EXPECT_NEAR(line.GetArrowAngle(), 60.0, 1e-4);
}

TEST(RgbColor, FromUnitClampsAndTruncates) {
    RgbColor c;
    // 1.5 is clamped to 255 and -2 to 0; 0.5 * 255 = 127.5 loses its fraction and gives 127.
    c.SetFromUnit(1.5, 0.5, -2);
    EXPECT_EQ(c.red, 255);
    EXPECT_EQ(c.green, 127);
    EXPECT_EQ(c.blue, 0);
    RgbColor d = c;
    EXPECT_TRUE(c.Equals(d));
    d.blue = 1;
    EXPECT_TRUE(c.Differs(d));
}

TEST(ResolutionValue, TableByKindAndLevel) {
    struct Case {
        // Kind 9 answers 2 even at levels 0 and 7, while kind 4 answers 0 at levels 0 and 6.
        int kind, level, value;
    } cases[] = {{9, 1, 2},   {9, 4, 2},   {9, 0, 2},  {9, 7, 2}, {4, 1, 4}, {4, 4, 125}, {12, 4, 300},
                 {10, 5, 50}, {13, 3, 55}, {2, 5, 40}, {4, 0, 0}, {4, 6, 0}, {5, 2, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ResolutionValueOf(c.kind, c.level), c.value) << c.kind << " at " << c.level;
}

TEST(EntityTypeName, NumbersByKindAndSubtype) {
    struct Case {
        int kind, subtype;
        uint32_t number;
    } cases[] = {{10, 7, 3639}, {10, 4, 3638}, {8, 0, 3642},  {8, 21, 3640}, {8, 3, 3643}, {2, 73, 4962},
                 {17, 4, 399},  {17, 3, 2171}, {41, 5, 5604}, {33, 0, 3625}, {99, 0, 3609}};
    for (const Case& c : cases)
        EXPECT_EQ(EntityTypeNameNumber(c.kind, c.subtype), c.number) << c.kind << "/" << c.subtype;
}
