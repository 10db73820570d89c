// Swept features rebuilt from their inputs by subtype: the cut swept along a path of lines and groups, the
// rib on a block, and the edge-path sweep without a body or a profile.
#include "AcisGEI/AcisBody.h"
#include "Curves/LineEntity.h"
#include "Foundation/SafeMath.h"
#include "Model/EntityLink.h"
#include "SolidFixture.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidRegeneration.h"

#include "Kernel/Api.h"

#include <vector>

namespace {

using SolidSweepRegenTest = SolidTest;

// A plain body: the block from the origin to (10, 10, 2).
SolidEntity* BlockOfSize(EntityList& drawing) {
    auto* block = new SolidEntity;
    block->attributes.subtype = 16;
    BODY* body = nullptr;
    EXPECT_TRUE(api_make_cuboid(10, 10, 2, body).ok());
    EXPECT_TRUE(api_apply_transf(body, translate_transf(SPAvector(5, 5, 1))).ok());
    EXPECT_EQ(AcisAttachBody(block, body, 1), 1);
    drawing.AddEntity(block);
    return block;
}

LineEntity* Line(EntityList& drawing, const Vec3& a, const Vec3& b) {
    auto* line = new LineEntity(a, b);
    drawing.AddEntity(line);
    return line;
}

TEST_F(SolidSweepRegenTest, ACutSweptAlongAPathChainsItsLinesInAnyOrder) {
    // Given out of order and one of them turned round, the lines still chain into one path of 6.
    LineEntity* second = Line(drawing, Vec3{0, 0, 6}, Vec3{0, 0, 2});
    LineEntity* first = Line(drawing, Vec3{0, 0, 0}, Vec3{0, 0, 2});
    SolidEntity* pipe = Feature(drawing, 217, {second, first}, 58);
    pipe->paramValues[0] = 1;
    ASSERT_EQ(RegenerateBlendOrLocalFeature(pipe), 1);
    EXPECT_NEAR(BodyVolume(pipe), kPi * 6, 1e-3);
    SolidEntity* empty = Feature(drawing, 217, {}, 58);
    EXPECT_EQ(RegenerateBlendOrLocalFeature(empty), 0);
}

TEST_F(SolidSweepRegenTest, ARibGrowsFromItsProfileToTheBlock) {
    SolidEntity* block = BlockOfSize(drawing);
    LineEntity* profile = Line(drawing, Vec3{2, 5, 5}, Vec3{8, 5, 5});
    SolidEntity* rib = Feature(drawing, 227, {block, profile}, 110);
    rib->paramValues[0] = 1;
    rib->xAxis = Vec3{0, 0, -1};
    ASSERT_EQ(RegenerateBlendOrLocalFeature(rib), 1);
    EXPECT_NEAR(BodyVolume(rib), 200 + 6 * 3, 1e-3);
    SolidEntity* bare = Feature(drawing, 227, {block}, 110);
    EXPECT_EQ(RegenerateBlendOrLocalFeature(bare), 0);
    SolidEntity* edgePath = Feature(drawing, 206, {block}, 111);
    EXPECT_EQ(RegenerateBlendOrLocalFeature(edgePath), 0);
}

} // namespace
