// Holes and bosses rebuild from the solid they are linked to, a hole placed on the face under its
// placement point or circle.
#include "Solids/HoleRegeneration.h"
#include "Foundation/SafeMath.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "Curves/CircleEntity.h"
#include "Curves/PointEntity.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include "SolidFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using HoleRegenerationTest = SolidTest;

// Finds the top face by the middle of its bounding box, which lies at z = 5. A side face reaches
// up to the same height, but the middle of its box is halfway down. Gives 0 when no face matches.
int32_t TopFaceIdAt(SolidEntity* solid) {
    ENTITY_LIST faces;
    api_get_faces(AcisGetEntity(solid), faces);
    for (int i = 0; i < faces.count(); ++i)
        if (std::fabs(get_face_box(static_cast<FACE*>(faces[i])).mid().z() - 5) < 1e-6)
            return AcisGetId(faces[i]);
    return 0;
}

// A feature of the subtype, radius 1 and depth (height) 2, linked to the block by the kind; the
// placement, when given, is its second input.
SolidEntity* HoleFeature(EntityList& drawing, int subtype, SolidEntity* block, int kind,
                         DrawingEntity* placement = nullptr) {
    auto* feature = new SolidEntity;
    feature->attributes.subtype = static_cast<uint8_t>(subtype);
    feature->paramValues[0] = 1;
    feature->paramValues[1] = 2;
    drawing.AddEntity(feature);
    // A null block leaves the feature without a parent, which the failure checks use. Both links
    // carry the same kind and number 0, so the block is linked first to come before the placement.
    if (block)
        CreateLink(block, feature, kind, 0, 0);
    if (placement) {
        drawing.AddEntity(placement);
        CreateLink(placement, feature, kind, 0, 0);
    }
    return feature;
}

TEST_F(HoleRegenerationTest, AHoleSitsOnTheFaceUnderItsPlacement) {
    SolidEntity* block = MakeTenBlock(drawing);
    auto* circle = new CircleEntity;
    circle->data.center = Vec3{2, 1, 5};
    circle->data.normal = Vec3{0, 0, 1};
    circle->data.xAxis = Vec3{1, 0, 0};
    circle->data.radius = 0.5;
    circle->data.angle = 360;
    struct Case {
        const char* name;
        DrawingEntity* placement;
        double radius;
    };
    // The point floats 0.5 above the top face, yet the hole must land on the face at z = 5. A
    // point leaves the feature's own radius of 1 in force, while a circle's radius of 0.5 replaces
    // it.
    const Case cases[] = {{"point", new PointEntity(2, 1, 5.5), 1}, {"circle", circle, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolidEntity* hole = HoleFeature(drawing, 212, block, 55, c.placement);
        ASSERT_EQ(hole->Regenerate(), 1);
        EXPECT_EQ(hole->refId1, TopFaceIdAt(block));
        ASSERT_EQ(hole->pointCount, 1);
        EXPECT_NEAR(hole->points[0].x, 2, 1e-9);
        EXPECT_NEAR(hole->points[0].y, 1, 1e-9);
        EXPECT_NEAR(hole->points[0].z, 5, 1e-9);
        // The depth is 2 in both cases, so the point's hole leaves 1000 - 2 pi, about 993.717, and
        // the circle's 1000 - 0.5 pi, about 998.429.
        EXPECT_NEAR(BodyVolume(hole), 1000 - kPi * c.radius * c.radius * 2, 1e-3);
    }
    // Without its parent a hole cannot be made.
    EXPECT_EQ(RegenerateHoleOrBoss(HoleFeature(drawing, 213, nullptr, 55)), 0);
}

TEST_F(HoleRegenerationTest, ABossStandsOnItsParentsFace) {
    SolidEntity* block = MakeTenBlock(drawing);
    SolidEntity* boss = HoleFeature(drawing, 215, block, 57);
    // This boss has no placement to find a face with, so it is told its face by id. In the hole
    // test above refId1 is a result of the rebuild instead.
    boss->refId1 = TopFaceIdAt(block);
    boss->paramValues[5] = boss->paramValues[6] = 1000.5;
    ASSERT_EQ(boss->Regenerate(), 1);
    EXPECT_NEAR(BodyVolume(boss), 1000 + 2 * kPi, 1e-3);
    EXPECT_EQ(RegenerateHoleOrBoss(HoleFeature(drawing, 215, nullptr, 57)), 0);
    // Two different refusals: 0 means that the subtype is handled but its parent is missing, -1
    // that the subtype is neither a hole nor a boss, even with a parent linked.
    EXPECT_EQ(RegenerateHoleOrBoss(HoleFeature(drawing, 216, block, 57)), -1);
}

} // namespace
