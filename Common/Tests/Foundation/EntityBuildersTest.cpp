// The status-word entry points: what they make or refuse, the ellipse in axis-end form, layers by name,
// and null entities.
#include "Foundation/EntityBuilders.h"

#include "Curves/CircleEntity.h"
#include "Curves/EllipseEntity.h"
#include "Curves/LineEntity.h"
#include "Drafting/TextEntity.h"
#include "Foundation/String.h"
#include "Model/GroupEntity.h"
#include "Model/LayerTree.h"
#include "Model/RgbColor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// Calls makers, readers and setters of entities and checks the status word they write: 0 when the
// work is done, -1 when it is refused. The word is usually preset to 5, so a call that writes
// nothing is noticed. Makers hand the new entity out through their last argument, and the test
// then owns it and frees it, by DeleteThis(1) or a unique_ptr. Tests that need layers point the
// global gLayers at a tree of their own and put the old one back before that tree goes out of
// scope.
TEST(EntityBuilders, PointsBeyondTheLongRangeAreRefused) {
    struct Case {
        Vec3 point;
        int32_t status;
    } cases[] = {{{2147483646, 1, 0}, -1}, {{2e9, 0, 0}, 0}, {{-2147483647, 0, 0}, -1}};
    for (const Case& c : cases) {
        int32_t status = 5;
        DrawingEntity* made = nullptr;
        // The call returns the status pointer it was given, besides writing through it.
        EXPECT_EQ(MakePointEntity(&status, c.point, &made), &status);
        EXPECT_EQ(status, c.status) << c.point.x;
        // A refused point must leave the output null, so a caller can test either the status or
        // the pointer.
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
    // The cast relies on the maker having built a GroupEntity; the unique_ptr then frees it even
    // when a check fails.
    std::unique_ptr<GroupEntity> group(static_cast<GroupEntity*>(made));
    EXPECT_EQ(group->attributes.subtype, 1);
    // The title is read up to its terminator, so this also shows that the cut name is still
    // terminated after 79 characters.
    EXPECT_EQ(std::u16string(group->block.groupTitle), name.substr(0, 79));
}

TEST(EntityBuilders, TallEllipseIsGivenByItsYAxis) {
    EllipseEntity ellipse;
    // The radius named minor is the longer one here, so the y axis must serve as the main axis:
    // the ratio is 2 / 4 = 0.5 and the axis end lies 4 up in y. Angles are then counted from that
    // axis, a quarter turn on, so 0 to 360 becomes -90 to 270.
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
    // The entry points find layers through this global, so the local tree has to be in place
    // before the first call and the old one restored after the last.
    LayerTree* saved = gLayers;
    gLayers = &tree;
    const String name(u"Walls");
    const uint16_t id = tree.CreateLayer(&name, kRootLayer, false);
    tree.SetLayerVisible(id, true);
    int32_t status = 5;
    const uint8_t colourBefore = tree.GetLayerColorIndexInherited(id);
    // The layer exists, so this is a success that changes nothing: it stays visible and keeps its
    // colour index whatever the further arguments say.
    CreateLayerIfMissing(&status, u"Walls", false, true, 3);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(tree.IsLayerVisible(id));
    EXPECT_EQ(tree.GetLayerColorIndexInherited(id), colourBefore);
    EXPECT_EQ(FindLayerIdByName(u"Walls"), id);
    // No layer has this name yet, so one is made, and this time the arguments take effect: it
    // starts hidden.
    CreateLayerIfMissing(&status, u"Doors", false, false, 3);
    EXPECT_EQ(status, 0);
    const uint16_t doors = FindLayerIdByName(u"Doors");
    ASSERT_NE(doors, kNoLayer);
    EXPECT_FALSE(tree.IsLayerVisible(doors));
    gLayers = saved;
}

TEST(EntityBuilders, NullEntityReportsFailure) {
    // The starting values are neither zero nor what a call would plausibly write, so the checks
    // after the loop can tell an output set to zero from one left alone.
    RgbColor colour{1, 2, 3};
    Vec3 a{7, 7, 7}, b{7, 7, 7};
    double r = 9, s = 9, e = 9;
    float f = 9;
    uint8_t style = 9;
    String name(u"kept");
    // The calls share the variables above by reference and run in this order, so a value zeroed by
    // one reader is what later calls get as input. The checks at the end see the result of the
    // whole series.
    const struct {
        const char* what;
        std::function<void(int32_t*)> call;
    } cases[] = {
        {"MakeLineEntity",
         [](int32_t* st) {
             // For a maker the null is the place for the result: with nowhere to hand the entity
             // out, it must fail although the points are good.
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
        {"MakePolylineEntityFromArray",
         [&](int32_t* st) { MakePolylineEntityFromArray(st, &a, 1, nullptr); }},
        {"MakeConstructionLineEntity", [&](int32_t* st) { MakeConstructionLineEntity(st, a, b, nullptr); }},
        {"MakeBSplineEntity", [&](int32_t* st) { MakeBSplineEntity(st, 1, &a, 1, nullptr); }},
        {"MakeTextEntity", [&](int32_t* st) { MakeTextEntity(st, a, nullptr); }},
        {"MakePolygonEntity", [&](int32_t* st) { MakePolygonEntity(st, &a, 1, nullptr); }},
        {"MakeFaceEntity", [&](int32_t* st) { MakeFaceEntity(st, a, b, a, b, nullptr); }},
        {"GetEntityPlaneNormal", [&](int32_t* st) { GetEntityPlaneNormal(st, nullptr, &a); }},
        {"GetCircleCentreRadius", [&](int32_t* st) { GetCircleCentreRadius(st, &a, &r, nullptr); }},
        {"GetArcGeometry", [&](int32_t* st) { GetArcGeometry(st, &a, &r, &s, &e, nullptr); }},
        {"SetEntityLineTypeByName", [&](int32_t* st) { SetEntityLineTypeByName(st, nullptr, u"DASHED"); }},
        {"GetEntityLineTypeName", [&](int32_t* st) { GetEntityLineTypeName(st, nullptr, &name); }},
        {"GetEntityLineTypeScale", [&](int32_t* st) { GetEntityLineTypeScale(st, nullptr, &f); }},
        {"SetEntityLayerByName", [&](int32_t* st) { SetEntityLayerByName(st, nullptr, u"Walls"); }},
        {"SetEntityLayerByNarrowName",
         [&](int32_t* st) { SetEntityLayerByNarrowName(st, nullptr, "Walls"); }},
        {"SetTextContent", [&](int32_t* st) { SetTextContent(st, u"x", nullptr); }},
        {"SetTextContentNarrow", [&](int32_t* st) { SetTextContentNarrow(st, "x", nullptr); }},
        {"SetTextFontStyle", [&](int32_t* st) { SetTextFontStyle(st, 1, nullptr); }},
        {"GetTextFontStyle", [&](int32_t* st) { GetTextFontStyle(st, &style, nullptr); }},
        {"SetTextHeight", [&](int32_t* st) { SetTextHeight(st, 2, nullptr); }},
        {"SetTextHeightDouble", [&](int32_t* st) { SetTextHeightDouble(st, 2, nullptr); }},
        {"GetTextHeight", [&](int32_t* st) { GetTextHeight(st, &f, nullptr); }},
        {"SetTextAngle", [&](int32_t* st) { SetTextAngle(st, 30, nullptr); }},
        {"SetTextAngleDouble", [&](int32_t* st) { SetTextAngleDouble(st, 30, nullptr); }},
        {"GetTextAngle", [&](int32_t* st) { GetTextAngle(st, &f, nullptr); }},
    };
    for (const auto& c : cases) {
        // Set afresh for each call, so a -1 left by the call before cannot pass for this one's.
        int32_t status = 5;
        c.call(&status);
        EXPECT_EQ(status, -1) << c.what;
    }
    // Readers of a null entity give zeros; the others leave their outputs alone.
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(b.z, 0);
    EXPECT_EQ(colour.red, 0);
    EXPECT_EQ(r, 0);
    // The line type scale and the font style keep their 9 and the name its text, unlike the
    // points, colour and radius above. A caller must not count on zeros from these readers after a
    // failure.
    EXPECT_EQ(f, 9);
    EXPECT_EQ(style, 9);
    EXPECT_TRUE(name.EqualsWide(u"kept"));
}

TEST(EntityBuilders, ConstructionLineThroughOnePointRunsAlongZ) {
    int32_t status = 5;
    DrawingEntity* made = nullptr;
    // Two equal points give no direction, so the line takes z and its points lie one unit to
    // either side: z = 3 - 1 = 2 and 3 + 1 = 4, with x unchanged.
    MakeConstructionLineEntity(&status, {1, 2, 3}, {1, 2, 3}, &made);
    ASSERT_EQ(status, 0);
    std::unique_ptr<DrawingEntity> line(made);
    EXPECT_EQ(line->attributes.subtype, kLineConstruction);
    // Stops the test before the two points are read if there are fewer.
    ASSERT_GE(line->pointCount, 2);
    EXPECT_EQ(line->points[0].z, 2);
    EXPECT_EQ(line->points[1].z, 4);
    EXPECT_EQ(line->points[1].x, 1);
}

TEST(EntityBuilders, MakersRefuseWhatMakesNothing) {
    const Vec3 p{0, 0, 0}, q{1, 0, 0};
    // Each call gets a valid place for its result, so a refusal can only come from the points: a
    // null array with a count above zero, a good array with a count of zero, or corners that span
    // no plane.
    struct Case {
        const char* what;
        std::function<void(int32_t*, DrawingEntity**)> call;
    } cases[] = {
        {"polyline without points",
         [](int32_t* st, DrawingEntity** out) { MakePolylineEntity(st, nullptr, 3, out); }},
        {"polyline of no points",
         [&](int32_t* st, DrawingEntity** out) { MakePolylineEntity(st, &p, 0, out); }},
        {"B-spline without points",
         [](int32_t* st, DrawingEntity** out) { MakeBSplineEntity(st, 1, nullptr, 4, out); }},
        {"polygon without points",
         [](int32_t* st, DrawingEntity** out) { MakePolygonEntity(st, nullptr, 4, out); }},
        // Four points on one line span no plane.
        {"face on a line",
         [&](int32_t* st, DrawingEntity** out) { MakeFaceEntity(st, p, q, 2 * q, 3 * q, out); }},
    };
    for (const Case& c : cases) {
        int32_t status = 5;
        DrawingEntity* made = nullptr;
        c.call(&status, &made);
        EXPECT_EQ(status, -1) << c.what;
        EXPECT_EQ(made, nullptr) << c.what;
    }
    int32_t status = 5;
    DrawingEntity* made = nullptr;
    // The fourth corner repeats the first, which leaves a triangle. Three corners off one line are
    // enough for a plane, so a repeated point alone is no reason to refuse.
    MakeFaceEntity(&status, p, q, {1, 1, 0}, p, &made);
    EXPECT_EQ(status, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Kind(), 3);
    made->DeleteThis(1);
}

TEST(EntityBuilders, TextPropertiesAreKeptAsGiven) {
    TextEntity text({0, 0, 0});
    int32_t status = 5;
    // A tiny angle such as 0.00002 counts as none when the subtype is chosen, yet it is stored
    // unrounded. Larger angles of either sign make the text kTextInPlane, and 400 is not brought
    // down to 40 nor -30 turned into 330.
    struct Case {
        float angle;
        uint8_t subtype;
    } cases[] = {{0.00002f, kTextPlatform}, {-30, kTextInPlane}, {400, kTextInPlane}};
    for (const Case& c : cases) {
        SetTextAngle(&status, c.angle, &text);
        EXPECT_EQ(status, 0);
        float angle = 0;
        GetTextAngle(&status, &angle, &text);
        // An exact comparison is right here, as the same float goes in and comes out without
        // arithmetic.
        EXPECT_EQ(angle, c.angle);
        EXPECT_EQ(text.attributes.subtype, c.subtype) << c.angle;
    }
    // Longer than the text buffer: the content is cut to kTextChars - 1 characters, and the call
    // still reports success. A caller that needs the full text must check its length beforehand.
    const std::string longText(300, 'a');
    SetTextContentNarrow(&status, longText.c_str(), &text);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::u16string(text.GetText()), std::u16string(kTextChars - 1, u'a'));
    // Set as a double but read back as a float; 0.25 has an exact form in both.
    SetTextHeightDouble(&status, 0.25, &text);
    float height = 0;
    GetTextHeight(&status, &height, &text);
    EXPECT_FLOAT_EQ(height, 0.25f);
    // A line is no text: its fields are never taken for one.
    LineEntity line({0, 0, 0}, {1, 0, 0});
    SetTextAngle(&status, 30, &line);
    EXPECT_EQ(status, -1);
}

TEST(EntityBuilders, UnknownLineTypeNameSetsTheContinuousLine) {
    LineEntity line({0, 0, 0}, {1, 0, 0});
    // Begins with a type other than 0, so the fall back to the continuous line can be seen.
    line.attributes.lineAttributes.SetLineType(2);
    int32_t status = 5;
    SetEntityLineTypeByName(&status, &line, u"NoSuchPattern");
    // The failure status does not mean that the entity is unchanged: its former line type 2 is
    // gone.
    EXPECT_EQ(status, -1);
    EXPECT_EQ(line.attributes.lineAttributes.GetLineType(), 0);
}

TEST(EntityBuilders, EntityGoesToALayerMadeForItsName) {
    LayerTree tree;
    LayerTree* saved = gLayers;
    gLayers = &tree;
    LineEntity line({0, 0, 0}, {1, 0, 0});
    int32_t status = 5;
    // The tree has no such layer, so setting it by name also creates it. The narrow name given
    // here and the wide one used for the lookup below lead to the same layer.
    SetEntityLayerByNarrowName(&status, &line, "Doors");
    EXPECT_EQ(status, 0);
    const uint16_t doors = FindLayerIdByName(u"Doors");
    ASSERT_NE(doors, kNoLayer);
    EXPECT_EQ(line.GetLayer(), doors);
    gLayers = saved;
}

TEST(EntityBuilders, CircleGeometryReadsBack) {
    CircleEntity circle({1, 2, 3}, 4, {0, 1, 0});
    int32_t status = 5;
    Vec3 centre, normal;
    // Both angles start equal, so their difference would be 0 and not 360 if the reader left them
    // alone.
    double radius = 0, start = -1, end = -1;
    GetCircleCentreRadius(&status, &centre, &radius, &circle);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(centre.z, 3);
    EXPECT_EQ(radius, 4);
    GetArcGeometry(&status, &centre, &radius, &start, &end, &circle);
    EXPECT_EQ(status, 0);
    // A full circle reads as an arc of one whole turn. Only the difference is checked, so the
    // angle where it starts is left open.
    EXPECT_EQ(end - start, 360);
    // A line has no plane of its own here, and is no circle.
    LineEntity line({0, 0, 0}, {1, 0, 0});
    GetEntityPlaneNormal(&status, &line, &normal);
    EXPECT_EQ(status, -1);
    GetCircleCentreRadius(&status, &centre, &radius, &line);
    EXPECT_EQ(status, -1);
    // The radius was 4 from the circle, so the refused call has set it to 0: this reader clears
    // its output on a wrong kind of entity as it does on a null one.
    EXPECT_EQ(radius, 0);
}
