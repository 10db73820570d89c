// The entity base: point arrays, extents, vertex marks, names, frames, line scaling and properties.
#include "Model/DrawingEntity.h"

#include "Foundation/String.h"
#include "Foundation/Transform.h"

#include "TestEntity.h"

#include <gtest/gtest.h>

// An unset box is inverted, minimum at 1e12 and maximum at -1e12, so the first point taken in
// replaces both ends without a special case. The world and the view box start alike.
TEST(EntityExtents, UnsetBoxesHoldPlusMinusOneE12) {
    EntityExtents extents;
    EXPECT_EQ(extents.worldMin.x, 1e12);
    EXPECT_EQ(extents.worldMin.z, 1e12);
    EXPECT_EQ(extents.worldMax.y, -1e12);
    EXPECT_EQ(extents.viewMin.y, 1e12);
    EXPECT_EQ(extents.viewMax.x, -1e12);
    EXPECT_TRUE(extents.IsWorldUnset());
    EXPECT_TRUE(extents.IsViewUnset());
}

// Without points the call must leave the inverted box as it was, because a box at the origin would
// count as real extents.
TEST(DrawingEntity, AccumulateLeavesBoxUnsetWithoutPoints) {
    TestEntity entity;
    EntityExtents extents;
    entity.AccumulateExtents(2, extents.worldMin, extents.worldMax);
    EXPECT_TRUE(extents.IsWorldUnset());
    EXPECT_EQ(extents.worldMax.x, -1e12);

    Vec3 points[] = {{1, -2, 3}, {-4, 5, 0}};
    entity.SetPoints(points, 2);
    // Each axis is widened on its own: (1, -2, 3) and (-4, 5, 0) give a minimum of (-4, -2, 0) and
    // a maximum of (1, 5, 3), corners that are neither of the points.
    entity.AccumulateExtents(2, extents.worldMin, extents.worldMax);
    EXPECT_EQ(extents.worldMin.x, -4);
    EXPECT_EQ(extents.worldMin.y, -2);
    EXPECT_EQ(extents.worldMax.y, 5);
    EXPECT_EQ(extents.worldMax.z, 3);
    EXPECT_FALSE(extents.IsWorldUnset());
}

TEST(DrawingEntity, FloatPointsReplaceControlPointsInExtents) {
    TestEntity entity;
    Vec3 control[] = {{10, 10, 10}};
    Vec3 display[] = {{0, 0, 0}, {1, 1, 1}};
    entity.SetPoints(control, 1);
    // The second argument is the mode kept in floatPointMode, the third the number of points. Once
    // they are set, the control point at 10 no longer counts and the maximum stays at 1.
    entity.SetFloatPoints(display, 1, 2);
    EXPECT_EQ(entity.floatPointMode, 1);
    EntityExtents extents;
    entity.AccumulateExtents(2, extents.worldMin, extents.worldMax);
    EXPECT_EQ(extents.worldMax.x, 1);
    // With control points shown they count too.
    entity.attributes.displayFlags = 1;
    // The box is not cleared between the calls: accumulating only widens it, here from 1 to 10 in
    // x.
    entity.AccumulateExtents(2, extents.worldMin, extents.worldMax);
    EXPECT_EQ(extents.worldMax.x, 10);
}

TEST(DrawingEntity, SetPointsReusesOrFrees) {
    TestEntity entity;
    // A null source with a count of 5 still allocates the array, so a caller can size it first and
    // fill it afterwards.
    entity.SetPoints(nullptr, 5);
    EXPECT_EQ(entity.pointCount, 5);
    ASSERT_NE(entity.points, nullptr);
    Vec3* array = entity.points;
    Vec3 three[] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    // Shrinking from 5 to 3 keeps the same array, so a pointer taken before stays valid here; only
    // the count and the contents change.
    entity.SetPoints(three, 3);
    EXPECT_EQ(entity.points, array);
    EXPECT_EQ(entity.points[2].y, 8);
    // A count of 0 drops the array even though a source is passed, and leaves the pointer null.
    entity.SetPoints(three, 0);
    EXPECT_EQ(entity.points, nullptr);
    EXPECT_EQ(entity.pointCount, 0);
}

// Reserving 0 on an empty entity leaves the count at 0. Growing from 4 to 100 must carry the old
// bytes over, which the 42 in the last of the first four shows.
TEST(DrawingEntity, ReserveByteDataKeepsContents) {
    TestEntity entity;
    entity.ReserveByteData(0);
    EXPECT_EQ(entity.byteCount, 0);
    entity.ReserveByteData(4);
    entity.byteData[3] = 42;
    entity.ReserveByteData(100);
    EXPECT_EQ(entity.byteCount, 100);
    EXPECT_EQ(entity.byteData[3], 42);
}

TEST(DrawingEntity, TransformMovesMarkedVerticesOrAll) {
    TestEntity entity;
    Vec3 points[] = {{0, 0, 0}, {1, 0, 0}};
    entity.SetPoints(points, 2);
    Transform move;
    move.SetIdentity();
    // The translation sits in the fourth row of the matrix, so this moves points by 5 in x.
    move.m[3][0] = 5;
    // Without vertex marks, mode 1 moves every point.
    entity.Transform(1, move, nullptr);
    EXPECT_EQ(entity.points[0].x, 5);
    EXPECT_EQ(entity.points[1].x, 6);
    // With vertex 1 marked, the same call moves that point alone: it goes from 6 to 11 while point
    // 0 stays at 5.
    entity.AddVertexMark(1, 1);
    entity.Transform(1, move, nullptr);
    EXPECT_EQ(entity.points[0].x, 5);
    EXPECT_EQ(entity.points[1].x, 11);
    // Both transforms regenerated the entity, once per call, whether all points moved or just the
    // marked one.
    EXPECT_EQ(entity.regenerations, 2);
}

TEST(DrawingEntity, VertexMarks) {
    TestEntity entity;
    entity.AddVertexMark(3, 1);
    // Marking the same vertex again with the same kind adds nothing, so vertices 3, 3 and 4 leave
    // two marks.
    entity.AddVertexMark(3, 1);
    entity.AddVertexMark(4, 1);
    EXPECT_EQ(entity.vertexMarkCount, 2);
    // The result is the number of marks left, not whether one was found: removing the unknown
    // vertex 9 returns 2. Taking out 3 closes the gap, so 4 moves to index 0, and removing the
    // last mark leaves the array null.
    EXPECT_EQ(entity.RemoveVertexMark(9, 1), 2);
    EXPECT_EQ(entity.RemoveVertexMark(3, 1), 1);
    EXPECT_EQ(entity.vertexMarks[0].vertex, 4);
    EXPECT_EQ(entity.RemoveVertexMark(4, 1), 0);
    EXPECT_EQ(entity.vertexMarks, nullptr);
    int32_t indexes[] = {1, 2, 3};
    EXPECT_EQ(entity.SetVertexMarks(3, indexes, 2), 3);
    EXPECT_EQ(entity.vertexMarks[2].kind, 2);
    // A count of 0 clears the marks, although the index array passed is not null.
    EXPECT_EQ(entity.SetVertexMarks(0, indexes, 2), 0);
    EXPECT_EQ(entity.vertexMarkCount, 0);
}

TEST(DrawingEntity, ResolutionLevelOutsideRangeStoresTwo) {
    TestEntity entity;
    for (int level : {0, 9, -1}) {
        // Setting 4 first tells a level that is replaced by 2 from one that is merely ignored,
        // which would leave 4.
        entity.SetResolutionLevel(4);
        entity.SetResolutionLevel(level);
        EXPECT_EQ(entity.attributes.resolutionLevel, 2) << level;
    }
    entity.SetResolutionLevel(5);
    EXPECT_EQ(entity.attributes.resolutionLevel, 5);
}

// Passing true admits owner state 2 but not 1, and it does not override erasure or a switched-off
// display. Each state is put back before the next is set, so each refusal has a single cause.
TEST(DrawingEntity, PickableByStateAndOwner) {
    TestEntity entity;
    EXPECT_TRUE(entity.IsPickable(false));
    entity.attributes.ownerState = 2;
    EXPECT_FALSE(entity.IsPickable(false));
    EXPECT_TRUE(entity.IsPickable(true));
    entity.attributes.ownerState = 1;
    EXPECT_FALSE(entity.IsPickable(true));
    entity.attributes.ownerState = 0;
    entity.attributes.erased = kErasedUndoable;
    EXPECT_FALSE(entity.IsPickable(true));
    entity.attributes.erased = 0;
    entity.attributes.displayed = 0;
    EXPECT_FALSE(entity.IsPickable(true));
}

TEST(DrawingEntity, OwnNameAndNameLength) {
    TestEntity entity;
    EXPECT_EQ(entity.GetNameLength(true), 0);
    EXPECT_TRUE(entity.HasNoName());
    entity.SetName(String(u"Bracket"));
    String name;
    EXPECT_EQ(std::u16string(entity.GetName(name).Text()), u"Bracket");
    EXPECT_EQ(entity.GetNameLength(true), 7);
    // An empty label removes the name altogether: the pointer becomes null instead of holding an
    // empty string.
    entity.SetLabel(String());
    EXPECT_EQ(entity.name, nullptr);
}

TEST(DrawingEntity, FrameFromExtentsOrAttached) {
    TestEntity entity;
    // Null is accepted by both calls and answered with 0; nothing is attached.
    EXPECT_EQ(entity.GetFrame(nullptr), 0);
    EXPECT_EQ(entity.SetFrame(true, nullptr), 0);
    EntityFrame frame{{1, 2, 3}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(entity.SetFrame(true, &frame), 1);
    EntityFrame out;
    EXPECT_EQ(entity.GetFrame(&out), 1);
    EXPECT_EQ(out.origin.y, 2);
    EXPECT_EQ(out.xAxis.y, 1);
    // False detaches the frame even though one is passed. GetFrame then falls back to axes along
    // the world's, so the x axis turns from (0, 1, 0) to (1, 0, 0).
    entity.SetFrame(false, &frame);
    EXPECT_EQ(entity.frame, nullptr);
    entity.GetFrame(&out);
    EXPECT_EQ(out.xAxis.x, 1);
    EXPECT_EQ(out.zAxis.z, 1);
}

TEST(DrawingEntity, GroupFrameFromPoints) {
    TestEntity group(22);
    group.attributes.subtype = 2;
    // The frame comes from the points at indexes 4, 5 and 6: the origin, a point along x and one
    // along y. They lie 2 and 3 away from the origin, yet the axes come out with length 1.
    Vec3 points[7] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {3, 1, 1}, {1, 4, 1}};
    group.SetPoints(points, 7);
    EntityFrame out;
    group.GetFrame(&out);
    EXPECT_EQ(out.origin.x, 1);
    EXPECT_NEAR(out.xAxis.x, 1, 1e-12);
    EXPECT_NEAR(out.yAxis.y, 1, 1e-12);
    EXPECT_NEAR(out.zAxis.z, 1, 1e-12);
}

TEST(DrawingEntity, ScaleLineAttributesByRatio) {
    TestEntity entity;
    LineAttributes& line = entity.attributes.lineAttributes;
    line.lineWidth = -0.5f;
    line.penIndex = 3;
    // With 0 as the second argument the first is the ratio itself. A negative width scales with
    // it, -0.5 to -1.0, as do the line type scale and the arrow length, while the pen index stays.
    EXPECT_EQ(entity.ScaleLineAttributes(2.0, 0), 0);
    EXPECT_FLOAT_EQ(line.lineWidth, -1.0f);
    EXPECT_FLOAT_EQ(line.lineTypeScale, 2.0f);
    EXPECT_FLOAT_EQ(line.arrowLength, 0.5f);
    EXPECT_EQ(line.penIndex, 3);
    // (old, new) works too; a pixel width is left alone.
    line.lineWidth = 2.0f;
    // The ratio is new over old, 2 / 4 = 0.5, which takes the line type scale from 2 back to 1.
    entity.ScaleLineAttributes(4.0, 2.0);
    EXPECT_FLOAT_EQ(line.lineWidth, 2.0f);
    EXPECT_FLOAT_EQ(line.lineTypeScale, 1.0f);
    // No change within 1e-8 of 1, or for a tiny a.
    entity.ScaleLineAttributes(1.0, 0);
    entity.ScaleLineAttributes(1e-7, 0);
    EXPECT_FLOAT_EQ(line.lineTypeScale, 1.0f);
}

TEST(DrawingEntity, FamilyAndPredicates) {
    for (int kind : {9, 10, 11, 12, 13, 16, 17})
        EXPECT_EQ(FamilyOfKind(kind), 1) << kind;
    EXPECT_EQ(FamilyOfKind(4), 4);
    TestEntity polygon(7), text(5), solid(4), marker(29);
    EXPECT_TRUE(IsCurveLike(&polygon));
    EXPECT_FALSE(IsCurveLike(&text));
    EXPECT_TRUE(IsViewScalable(&text));
    EXPECT_FALSE(IsViewScalable(&solid));
    EXPECT_TRUE(IsIconMarker(&marker));
}

// The point of kind 8 takes layer and line width from the source but keeps its own start arrow and
// subtype. The line, of the source's kind 9, takes those two as well.
TEST(DrawingEntity, CopyPropertiesKeepsPointMarker) {
    TestEntity source(9), point(8), line(9);
    source.attributes.subtype = 3;
    source.attributes.layer = 7;
    source.attributes.resolutionLevel = 4;
    source.attributes.stateBits = kStateKindFlag;
    source.attributes.lineAttributes.startArrow = 9;
    source.attributes.lineAttributes.lineWidth = 3;
    point.attributes.lineAttributes.startArrow = 2;
    CopyEntityProperties(&source, &point);
    CopyEntityProperties(&source, &line);
    EXPECT_EQ(point.attributes.lineAttributes.startArrow, 2);
    EXPECT_EQ(point.attributes.lineAttributes.lineWidth, 3);
    EXPECT_EQ(point.attributes.layer, 7);
    EXPECT_EQ(point.attributes.subtype, 0);
    EXPECT_EQ(line.attributes.subtype, 3);
    EXPECT_EQ(line.attributes.lineAttributes.startArrow, 9);
    EXPECT_EQ(line.attributes.resolutionLevel, 4);
    EXPECT_TRUE(line.attributes.TestStateBits(kStateKindFlag, false));
}

TEST(DrawingEntity, CountEntitiesOverDrawing) {
    DrawingFixture drawing;
    TestEntity* a = drawing.Add();
    TestEntity* b = drawing.Add();
    TestEntity* c = drawing.Add();
    b->attributes.selected = 1;
    b->attributes.ownerState = 2;
    c->attributes.erased = kErasedUndoable;
    a->attributes.layer = 3;
    b->attributes.layer = 3;
    int32_t n = 0;
    // The count is both returned and stored through the pointer, which may be null. Selector -1
    // includes the erased entity; a layer number such as 3 counts the entities on that layer, here
    // a and b.
    EXPECT_EQ(CountEntities(-1, &n), 3);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(CountEntities(-2, nullptr), 1);
    EXPECT_EQ(CountEntities(-3, nullptr), 1);
    EXPECT_EQ(CountEntities(-4, nullptr), 1);
    EXPECT_EQ(CountEntities(3, nullptr), 2);
}
