// The status-word entry points: what they make or refuse, the ellipse in axis-end form, layers by name,
// and null entities.
#include "Foundation/EntityBuilders.h"

#include "Curves/EllipseEntity.h"
#include "Foundation/String.h"
#include "Model/GroupEntity.h"
#include "Model/LayerTree.h"
#include "Model/RgbColor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

TEST(EntityBuilders, PointsBeyondTheLongRangeAreRefused) {
    struct Case {
        Vec3 point;
        int32_t status;
    } cases[] = {{{2147483646, 1, 0}, -1}, {{2e9, 0, 0}, 0}, {{-2147483647, 0, 0}, -1}};
    for (const Case& c : cases) {
        int32_t status = 5;
        DrawingEntity* made = nullptr;
        EXPECT_EQ(MakePointEntity(&status, c.point, &made), &status);
        EXPECT_EQ(status, c.status) << c.point.x;
        EXPECT_EQ(made != nullptr, c.status == 0);
        if (made)
            made->DeleteThis(1);
    }
}

TEST(EntityBuilders, GroupNameIsCutToItsBuffer) {
    const std::u16string name(100, u'n');
    int32_t status = 5;
    DrawingEntity* made = nullptr;
    MakeGroupEntity(&status, name.c_str(), &made);
    ASSERT_EQ(status, 0);
    std::unique_ptr<GroupEntity> group(static_cast<GroupEntity*>(made));
    EXPECT_EQ(group->attributes.subtype, 1);
    EXPECT_EQ(std::u16string(group->block.groupTitle), name.substr(0, 79));
}

TEST(EntityBuilders, TallEllipseIsGivenByItsYAxis) {
    EllipseEntity ellipse;
    ellipse.majorRadius = 2;
    ellipse.minorRadius = 4;
    ellipse.startAngle = 0;
    ellipse.endAngle = 360;
    int32_t status = 5;
    Vec3 centre, axisEnd;
    double ratio = 0, start = 0, end = 0;
    GetEllipseGeometry(&status, &centre, &axisEnd, &ratio, &start, &end, &ellipse);
    EXPECT_EQ(status, 0);
    EXPECT_DOUBLE_EQ(ratio, 0.5);
    EXPECT_DOUBLE_EQ(axisEnd.y, 4);
    EXPECT_DOUBLE_EQ(axisEnd.x, 0);
    EXPECT_DOUBLE_EQ(start, -90);
    EXPECT_DOUBLE_EQ(end, 270);
}

TEST(EntityBuilders, ExistingLayerIsLeftAsItIs) {
    LayerTree tree;
    LayerTree* saved = gLayers;
    gLayers = &tree;
    const String name(u"Walls");
    const uint16_t id = tree.CreateLayer(&name, kRootLayer, false);
    tree.SetLayerVisible(id, true);
    int32_t status = 5;
    CreateLayerIfMissing(&status, u"Walls", false, true, 3);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(tree.IsLayerVisible(id));
    EXPECT_EQ(FindLayerIdByName(u"Walls"), id);
    CreateLayerIfMissing(&status, u"Doors", false, false, 3);
    EXPECT_EQ(status, 0);
    const uint16_t doors = FindLayerIdByName(u"Doors");
    ASSERT_NE(doors, kNoLayer);
    EXPECT_FALSE(tree.IsLayerVisible(doors));
    gLayers = saved;
}

TEST(EntityBuilders, NullEntityReportsFailure) {
    RgbColor colour{1, 2, 3};
    Vec3 a{7, 7, 7}, b{7, 7, 7};
    double r = 9, s = 9, e = 9;
    const struct {
        const char* what;
        std::function<void(int32_t*)> call;
    } cases[] = {
        {"MakeLineEntity",
         [](int32_t* st) {
             MakeLineEntity(st, {0, 0, 0}, {1, 0, 0}, nullptr);
         }},
        {"MakePolylineEntity", [](int32_t* st) { MakePolylineEntity(st, nullptr, 0, nullptr); }},
        {"MakePointEntity",
         [](int32_t* st) {
             MakePointEntity(st, {0, 0, 0}, nullptr);
         }},
        {"MakeGroupEntity", [](int32_t* st) { MakeGroupEntity(st, u"g", nullptr); }},
        {"AttachToOwnerEntity", [](int32_t* st) { AttachToOwnerEntity(st, nullptr, nullptr); }},
        {"GetLineEndPoints", [&](int32_t* st) { GetLineEndPoints(st, &a, &b, nullptr); }},
        {"GetEntityFirstPoint", [&](int32_t* st) { GetEntityFirstPoint(st, &a, nullptr); }},
        {"GetEllipseGeometry", [&](int32_t* st) { GetEllipseGeometry(st, &a, &b, &r, &s, &e, nullptr); }},
        {"SetEntityColor", [&](int32_t* st) { SetEntityColor(st, nullptr, colour); }},
        {"GetEntityColor", [&](int32_t* st) { GetEntityColor(st, nullptr, &colour); }},
    };
    for (const auto& c : cases) {
        int32_t status = 5;
        c.call(&status);
        EXPECT_EQ(status, -1) << c.what;
    }
    // Readers of a null entity give zeros.
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(b.z, 0);
    EXPECT_EQ(colour.red, 0);
}
