// The polygon entity: the outline of each subtype, the derived extents of the rectangles, buffers sized to
// the outline whatever the side count, the record through a saved drawing (and a record of a newer version
// skipped by its length), undo of the data block, drawing by mode, transforms, copies and the fill mesh.
#include "Drafting/PolygonEntity.h"

#include "AcisGEI/AcisGei.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "EntityFileSupport.h"
#include "Foundation/DynArray.h"
#include "Foundation/Memory.h"
#include "Foundation/Transform.h"
#include "Model/UnknownKindEntity.h"
#include "Platform/Recording/SysDrawRecording.h"
#include "Platform/SysDraw.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// These tests follow a polygon from its subtype, points and extents to the outline, and from there
// to the float points, the fill mesh, the boundary curves, the screen and the file. BuildOutline
// works directly on the fields, while Regenerate also derives extents and axes, refreshes the
// float points and discards an existing mesh. Tests that build a mesh or exact boundary curves
// start the modeller first, and release their polygons before stopping it. Globals that a test
// changes, such as the undo list and the current fill, are put back at its end.
struct Point {
    double x, y, z;
};

// The fields are set directly and nothing is regenerated, so a test that needs derived extents or
// float points calls Regenerate itself. The polygon belongs to the returned pointer and is not
// part of the drawing.
std::unique_ptr<PolygonEntity> MakePolygon(uint8_t subtype, std::vector<Vec3> points, double width = 0,
                                           double height = 0, double shape = 0, double radius = 0) {
    auto polygon = std::make_unique<PolygonEntity>();
    polygon->attributes.subtype = subtype;
    polygon->SetPoints(points.data(), int32_t(points.size()));
    polygon->width = width;
    polygon->height = height;
    polygon->shape = shape;
    polygon->radius = radius;
    return polygon;
}

void ExpectOutline(const std::vector<Vec3>& outline, const std::vector<Point>& expected) {
    // On a size mismatch the assertion leaves this function, so the loop does not index past the
    // shorter list; the calling test goes on.
    ASSERT_EQ(outline.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(outline[i].x, expected[i].x, 1e-9);
        EXPECT_NEAR(outline[i].y, expected[i].y, 1e-9);
        EXPECT_NEAR(outline[i].z, expected[i].z, 1e-9);
    }
}

class PolygonEntityTest : public EntityFileFixture {
protected:
    void TearDown() override {
        // The context exists only if a test has drawn something. It is released before the base
        // fixture tears down the rest.
        if (dc) {
            SYS_DeleteMemoryContext(dc);
            dc = nullptr;
        }
        EntityFileFixture::TearDown();
    }
    // The recorded drawing calls of the polygon drawn in the mode.
    std::vector<std::string> DrawnCalls(PolygonEntity& polygon, int mode, const std::string& prefix) {
        // The context is created at the first drawing and then reused by later calls in the same
        // test.
        if (!dc) {
            dc = SYS_CreateMemoryContext(200, 100);
            SYS_SetDrawingContext(dc);
        }
        // Recorded calls pile up in the context, so they are cleared first and the result
        // describes this one drawing.
        SYS_ClearRecordedCalls(dc);
        polygon.Draw(mode);
        std::vector<std::string> out;
        // Keeps the calls whose text begins with the prefix, in the order they were made.
        for (const std::string& call : SYS_RecordedCalls(dc))
            if (call.compare(0, prefix.size(), prefix) == 0)
                out.push_back(call);
        return out;
    }
    SysDC* dc = nullptr;
};

} // namespace

TEST_F(PolygonEntityTest, OutlinesOfTheSubtypes) {
    const Vec3 origin{0, 0, 0};
    struct Case {
        const char* what;
        std::unique_ptr<PolygonEntity> polygon;
        std::vector<Point> outline;
    };
    // Each case owns its polygon, and its name is shown when an outline differs.
    std::vector<Case> cases;
    // Width 4 and height 2 about the origin give corners at x = -2 and 2 and y = -1 and 1, from
    // the upper left clockwise, closed by the first point again.
    cases.push_back({"rectangle about one point",
                     MakePolygon(1, {origin}, 4, 2),
                     {{-2, 1, 0}, {2, 1, 0}, {2, -1, 0}, {-2, -1, 0}, {-2, 1, 0}}});
    // With two points the outline starts at the first point and takes its extents from the second;
    // width and height are left at 0 here.
    cases.push_back({"rectangle by two corners",
                     MakePolygon(1, {origin, {4, 2, 0}}),
                     {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}, {0, 0, 0}}});
    // Two points with a shape other than 0 and 1 take the first as the centre.
    cases.push_back({"rectangle centred, shape 0.5",
                     MakePolygon(1, {origin, {9, 9, 0}}, 4, 2, 0.5),
                     {{-2, 1, 0}, {2, 1, 0}, {2, -1, 0}, {-2, -1, 0}, {-2, 1, 0}}});
    // The second point marks the middle of a side. At distance 1 the corners lie 1 / cos 45° =
    // 1.414 from the centre, the first turned by 45° from the point, which gives (1, 1).
    cases.push_back({"circumscribed square",
                     MakePolygon(8, {origin, {1, 0, 0}}, 0, 0, 4),
                     {{1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}}});
    // Here the second point is itself the first corner, and the others follow counterclockwise.
    cases.push_back({"inscribed square",
                     MakePolygon(7, {origin, {1, 0, 0}}, 0, 0, 4),
                     {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}}});
    // The side count is the shape with its fraction cut off: 2.9 becomes 2, too few for an
    // outline, so the result is empty.
    cases.push_back({"shape 2.9 has two sides", MakePolygon(7, {origin, {1, 0, 0}}, 0, 0, 2.9), {}});
    // The sine of 60°, the height of the triangle's corners at 120° and 240°.
    const double h = std::sqrt(3.0) / 2;
    cases.push_back({"shape 3.9 is a triangle",
                     MakePolygon(7, {origin, {1, 0, 0}}, 0, 0, 3.9),
                     {{1, 0, 0}, {-0.5, h, 0}, {-0.5, -h, 0}, {1, 0, 0}}});
    // For three sides the factor is 1 / cos 60° = 2, and the first corner is turned by 60°: (2 cos
    // 60°, 2 sin 60°) = (1, 2h).
    cases.push_back({"circumscribed triangle at twice the distance",
                     MakePolygon(8, {origin, {1, 0, 0}}, 0, 0, 3),
                     {{1, 2 * h, 0}, {-2, 0, 0}, {1, -2 * h, 0}, {1, 2 * h, 0}}});
    // The outline starts at the corner opposite the second point: (2, 1) is given, so (-2, -1)
    // comes first.
    cases.push_back({"centre and corner",
                     MakePolygon(9, {origin, {2, 1, 0}}, 4, 2),
                     {{-2, -1, 0}, {-2, 1, 0}, {2, 1, 0}, {2, -1, 0}, {-2, -1, 0}}});
    // The last point already equals the first, so no closing point is added.
    cases.push_back({"arbitrary",
                     MakePolygon(5, {origin, {1, 0, 0}, {0, 1, 0}, origin}),
                     {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}}});
    // Without points, width and height alone give no outline.
    cases.push_back({"no points", MakePolygon(10, {}, 4, 2), {}});
    cases.push_back({"unknown subtype", MakePolygon(13, {origin}, 4, 2), {}});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectOutline(c.polygon->BuildOutline(), c.outline);
    }
}

TEST_F(PolygonEntityTest, RoundedAndCircularOutlinesKeepToTheRectangle) {
    // The circle takes half the shorter side as its radius, 2 / 2 = 1, and leaves the longer side
    // unfilled. BuildOutline writes that radius back into the polygon, which started with 0.
    auto circle = MakePolygon(3, {{0, 0, 0}}, 4, 2);
    const std::vector<Vec3> ring = circle->BuildOutline();
    ASSERT_EQ(ring.size(), 25u);
    EXPECT_DOUBLE_EQ(circle->radius, 1.0);
    for (const Vec3& p : ring)
        EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-9);

    // A radius over half a side becomes a quarter of the shorter side: the first arc starts 0.5 below c0.
    auto rounded = MakePolygon(2, {{0, 0, 0}}, 4, 2, 0, 5);
    const std::vector<Vec3> outline = rounded->BuildOutline();
    // Eight points for each of the four corner arcs and one closing point: 4 * 8 + 1 = 33.
    ASSERT_EQ(outline.size(), 33u);
    EXPECT_NEAR(outline[0].x, -2, 1e-9);
    EXPECT_NEAR(outline[0].y, 0.5, 1e-9);
    // Point 7 is the last of the first arc, which runs from (-2, 0.5) to (-1.5, 1) and so has
    // radius 0.5.
    EXPECT_NEAR(outline[7].x, -1.5, 1e-9);
    EXPECT_NEAR(outline[7].y, 1, 1e-9);
    // With the radius of 5 left as given, the arcs would reach outside the rectangle.
    for (const Vec3& p : outline) {
        EXPECT_LE(std::fabs(p.x), 2 + 1e-9);
        EXPECT_LE(std::fabs(p.y), 1 + 1e-9);
    }
}

TEST_F(PolygonEntityTest, RegenerationDerivesSignedExtents) {
    // The extents are twice the step from the centre to the corner, with its sign: 2 * -2 = -4 and
    // 2 * -1 = -2. The signs keep the starting corner opposite the second point, here at (2, 1).
    auto centred = MakePolygon(9, {{0, 0, 0}, {-2, -1, 0}});
    ASSERT_EQ(centred->Regenerate(), 1);
    EXPECT_DOUBLE_EQ(centred->width, -4);
    EXPECT_DOUBLE_EQ(centred->height, -2);
    ASSERT_EQ(centred->floatPointCount, 5);
    // Still the rectangle centred at P0 with P1 as a corner.
    Vec3 corner;
    corner.FromFloats(centred->floatPoints[0]);
    EXPECT_NEAR(corner.x, 2, 1e-6);
    EXPECT_NEAR(corner.y, 1, 1e-6);

    // The first point is the centre and the second sets the x axis, here (0, 1), with the width
    // twice its distance: 2 * 2 = 4. The step from the second to the third point is (-5, 0), which
    // measures 5 along the y axis (-1, 0), so the height is 10.
    auto rotated = MakePolygon(11, {{0, 0, 0}, {0, 2, 0}, {-5, 2, 0}});
    ASSERT_EQ(rotated->Regenerate(), 1);
    EXPECT_NEAR(rotated->xAxis.y, 1, 1e-12);
    EXPECT_NEAR(rotated->yAxis.x, -1, 1e-12);
    EXPECT_DOUBLE_EQ(rotated->width, 4);
    EXPECT_DOUBLE_EQ(rotated->height, 10);
    // The third point on the other side turns the height negative instead of turning the axis.
    auto opposite = MakePolygon(11, {{0, 0, 0}, {0, 2, 0}, {5, 2, 0}});
    opposite->Regenerate();
    EXPECT_DOUBLE_EQ(opposite->height, -10);

    // SetWidth moves the far corner of a two-corner rectangle and only stores the value for others.
    auto corners = MakePolygon(10, {{0, 0, 0}, {3, 2, 0}});
    corners->Regenerate();
    corners->SetWidth(5);
    EXPECT_DOUBLE_EQ(corners->points[1].x, 5);
    EXPECT_DOUBLE_EQ(corners->points[1].y, 2);
    auto regular = MakePolygon(7, {{0, 0, 0}, {1, 0, 0}}, 0, 0, 6);
    regular->SetWidth(5);
    EXPECT_DOUBLE_EQ(regular->width, 5);
    EXPECT_DOUBLE_EQ(regular->points[1].x, 1);
}

// Side counts come from files and fields: every buffer takes the outline whole, and counts past the limit
// make no outline rather than run past one.
TEST_F(PolygonEntityTest, ManySidesFitTheirBuffers) {
    // The largest side count that still gives an outline; the closing point makes 100001 float
    // points.
    auto many = MakePolygon(8, {{0, 0, 0}, {1, 0, 0}}, 0, 0, 100000);
    ASSERT_EQ(many->Regenerate(), 1);
    EXPECT_EQ(many->floatPointCount, 100001);
    std::vector<Vec3> small(4000);
    // Starts at -1 so that the 0 checked below must have been written by the call.
    int32_t count = -1;
    // A buffer that is too small gets no partial outline: the call returns 0 and reports 0 points.
    EXPECT_EQ(many->BuildOutline(small.data(), &count, int32_t(small.size())), 0);
    EXPECT_EQ(count, 0);
    // One past the limit, a value far beyond the range of an integer, and a NaN, for which every
    // ordering comparison is false, so a plain "greater than the limit" test would let it through.
    for (double shape : {100001.0, 1e300, std::nan("")}) {
        many->shape = shape;
        many->Regenerate();
        // The polygon held 100001 points before the loop, so a count of 0 also shows that the old
        // outline is dropped.
        EXPECT_EQ(many->floatPointCount, 0) << shape;
    }
}

// The numbers differ from one another so that fields swapped between writing and reading would
// show. The fractions, such as 0.25 and -2.5, are exact in binary, which allows exact comparison
// after the text format too.
TEST_F(PolygonEntityTest, EveryOwnFieldSurvivesSaveAndReopen) {
    auto* polygon = new PolygonEntity;
    polygon->attributes.subtype = 4;
    const Vec3 at{1, 2, 3};
    polygon->SetPoints(&at, 1);
    polygon->showEdges = 0;
    polygon->fillPattern = 17;
    polygon->reversed = 1;
    polygon->radius = 0.25;
    polygon->shape = 0.75;
    polygon->xAxis = Vec3{0, 1, 0};
    polygon->yAxis = Vec3{-1, 0, 0};
    polygon->fillColor = RgbColor{10, 20, 30};
    polygon->extraColor1 = RgbColor{1, 2, 3};
    polygon->extraColor2 = RgbColor{4, 5, 6};
    polygon->width = 6.5;
    polygon->height = -2.5;
    drawing.AddEntity(polygon);
    // Copied by value, because the polygon pointer is not to be relied on once the drawing has
    // been reopened.
    const PolygonData saved = polygon->Data();
    // The second round saves what the first one read, so the values go through both formats in
    // turn.
    for (int type : {kFileBinaryDrawing, kFileTextDrawing}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(SaveAndReopen(type));
        const std::vector<DrawingEntity*> read = OfKind(kPolygonEntityKind);
        ASSERT_EQ(read.size(), 1u);
        const auto* back = static_cast<PolygonEntity*>(read[0]);
        EXPECT_EQ(back->attributes.subtype, 4);
        const PolygonData& data = back->Data();
        EXPECT_EQ(data.showEdges, saved.showEdges);
        EXPECT_EQ(data.fillPattern, saved.fillPattern);
        EXPECT_EQ(data.reversed, saved.reversed);
        EXPECT_EQ(data.radius, saved.radius);
        EXPECT_EQ(data.shape, saved.shape);
        EXPECT_EQ(data.xAxis.y, 1);
        EXPECT_EQ(data.yAxis.x, -1);
        EXPECT_TRUE(data.fillColor.Equals(saved.fillColor));
        EXPECT_TRUE(data.extraColor1.Equals(saved.extraColor1));
        EXPECT_TRUE(data.extraColor2.Equals(saved.extraColor2));
        EXPECT_EQ(data.width, saved.width);
        EXPECT_EQ(data.height, saved.height);
        EXPECT_EQ(back->pointCount, 1);
    }
}

namespace {

// A polygon as a newer program would write it: record version 2 with more values.
class NewerPolygon : public PolygonEntity {
public:
    int16_t WriteData(FILE* file, int16_t encoding, int) override {
        // The returned position has to reach EndSizedRecord, which closes the record begun here.
        // The length stored with the record is what lets a reader that does not know the version
        // step over it.
        const long start = BeginSizedRecord(file, encoding);
        // The version comes before the values, so a reader can decide before it interprets them.
        WriteShortValue(file, encoding, 2);
        // Seven values, 0 to 9 in steps of 1.5, that a reader of the known version must not take
        // for its own fields.
        for (int i = 0; i < 7; ++i)
            WriteDoubleValue(file, encoding, 1.5 * i);
        EndSizedRecord(file, encoding, start);
        return kRecordDone;
    }
};

} // namespace

TEST_F(PolygonEntityTest, ARecordOfAnotherVersionIsSkippedByItsLength) {
    PolygonEntity reader;
    NewerPolygon newer;
    // An unknown version is reported as not this record, which differs from the failure result
    // given for damaged data.
    EXPECT_EQ(ReadRecord(reader, RecordBytes(newer, 13, kFileBinaryDrawing), kFileBinaryDrawing),
              kRecordNotThis);
    EXPECT_EQ(ReadRecord(reader, RecordBytes(newer, 13, kFileBinaryDrawing), 4), kRecordNotThis);

    for (int type : {kFileBinaryDrawing}) {
        SCOPED_TRACE(type);
        drawing.Clear(true);
        auto* polygon = new NewerPolygon;
        const Vec3 at{0, 0, 0};
        polygon->SetPoints(&at, 1);
        polygon->attributes.subtype = 9;
        drawing.AddEntity(polygon);
        // The line follows the polygon in the drawing and can be read correctly only if the skip
        // lands exactly at the end of the polygon's record.
        drawing.AddEntity(new LineEntity(Vec3{0, 0, 0}, Vec3{3, 4, 0}));
        ASSERT_TRUE(SaveAndReopen(type));
        EXPECT_TRUE(OfKind(kPolygonEntityKind).empty());
        // Kind 9 is the line here and has nothing to do with the subtype 9 given to the polygon
        // above.
        ASSERT_EQ(OfKind(9).size(), 1u);
        EXPECT_EQ(OfKind(9)[0]->points[1].y, 4);
        // The polygon is not lost: an entity of unknown kind takes its place and remembers the
        // kind it was stored under.
        ASSERT_EQ(OfKind(kUnknownKind).size(), 1u);
        EXPECT_EQ(static_cast<UnknownKindEntity*>(OfKind(kUnknownKind)[0])->storedKind, kPolygonEntityKind);
    }
}

// Reading must take over the values only after the whole record has arrived. The width of 42
// stands for the reader's previous state, and the record itself carries 2, so a partial take-over
// would show.
TEST_F(PolygonEntityTest, ADamagedRecordChangesNothing) {
    auto polygon = MakePolygon(9, {{0, 0, 0}, {1, 1, 0}}, 2, 2);
    std::vector<uint8_t> bytes = RecordBytes(*polygon, 13, kFileBinaryDrawing);
    PolygonEntity reader;
    reader.width = 42;
    // The cuts fall near the start and two bytes before the end, where nearly everything has
    // already been read when the data runs out.
    for (size_t cut : {size_t(3), size_t(8), bytes.size() - 2}) {
        std::vector<uint8_t> shorter(bytes.begin(), bytes.begin() + long(cut));
        EXPECT_EQ(ReadRecord(reader, shorter, kFileBinaryDrawing), kRecordFailed) << cut;
        EXPECT_EQ(reader.width, 42);
    }
}

TEST_F(PolygonEntityTest, UndoRestoresTheWholeDataBlockAndDropsTheMesh) {
    // Building the fill mesh needs the running modeller.
    ASSERT_EQ(AcisStartModeller(), 1);
    UndoList undo;
    // The global list is replaced by a local one for this test and has to be put back before the
    // local one goes out of scope, or the global would point to a dead object.
    UndoList* savedUndo = gUndoList;
    gUndoList = &undo;
    auto* polygon = new PolygonEntity;
    polygon->attributes.subtype = 10;
    const Vec3 corners[2] = {{0, 0, 0}, {4, 2, 0}};
    polygon->SetPoints(corners, 2);
    polygon->fillPattern = 1;
    drawing.AddEntity(polygon);
    polygon->Regenerate();
    // A copy of the data block as it is before the change, to compare with after the undo.
    const PolygonData before = polygon->Data();

    undo.InitList(u"Change");
    // The state must be recorded while the list is open and before the first field changes;
    // recorded later, the undo would bring back the changed values.
    polygon->RecordUndo(7, 0);
    undo.CloseList();
    polygon->fillPattern = 5;
    polygon->showEdges = 0;
    polygon->reversed = 1;
    polygon->shape = 9;
    polygon->xAxis = Vec3{0, 1, 0};
    polygon->yAxis = Vec3{-1, 0, 0};
    polygon->points[1] = Vec3{8, 8, 0};
    polygon->Regenerate();
    // This mesh belongs to the changed outline with the corner at (8, 8), so keeping it through
    // the undo would fill the wrong area.
    ASSERT_EQ(polygon->BuildFillMesh(), 1);
    ASSERT_NE(polygon->GetFillMesh(), nullptr);
    EXPECT_GT(polygon->GetFillMesh()->triangleCount, 0);

    undo.Undo(1, 0);
    EXPECT_EQ(polygon->GetFillMesh(), nullptr);
    EXPECT_EQ(polygon->fillPattern, before.fillPattern);
    EXPECT_EQ(polygon->showEdges, before.showEdges);
    EXPECT_EQ(polygon->reversed, before.reversed);
    EXPECT_EQ(polygon->shape, before.shape);
    EXPECT_EQ(polygon->xAxis.x, 1);
    EXPECT_EQ(polygon->yAxis.y, 1);
    // The points come back along with the data block.
    EXPECT_EQ(polygon->points[1].x, 4);
    undo.ClearAll();
    gUndoList = savedUndo;
    // The drawing's entities are released while the modeller is still running.
    drawing.Clear(true);
    AcisStopModeller();
    DeleteKernelDeltaState();
}

TEST_F(PolygonEntityTest, TheFillMeshCoversTheRectangle) {
    ASSERT_EQ(AcisStartModeller(), 1);
    auto polygon = MakePolygon(10, {{0, 0, 0}, {4, 2, 0}});
    polygon->Regenerate();
    ASSERT_EQ(polygon->BuildFillMesh(), 1);
    const PolygonFillMesh* mesh = polygon->GetFillMesh();
    // Half the cross product of two sides gives each triangle's area, and the sum must be 4 * 2 =
    // 8. A hole would make it smaller and an overlap larger; the absolute value leaves the
    // triangles' turning direction out of it.
    double area = 0;
    for (int32_t t = 0; t < mesh->triangleCount; ++t) {
        const Vec3f& a = mesh->vertices[mesh->triangles[3 * t]];
        const Vec3f& b = mesh->vertices[mesh->triangles[3 * t + 1]];
        const Vec3f& c = mesh->vertices[mesh->triangles[3 * t + 2]];
        area += 0.5 * std::fabs(double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y));
    }
    EXPECT_NEAR(area, 8.0, 1e-4);
    EXPECT_FLOAT_EQ(mesh->normal.z, 1.0f);
    // The outline changes: the mesh goes.
    polygon->Regenerate();
    // The mesh pointer taken above must not be used after this point, since the polygon has let go
    // of that mesh.
    EXPECT_EQ(polygon->GetFillMesh(), nullptr);
    // The polygon is destroyed before the modeller stops.
    polygon.reset();
    AcisStopModeller();
    DeleteKernelDeltaState();
}

TEST_F(PolygonEntityTest, DrawingByMode) {
    auto polygon = MakePolygon(10, {{1, 1, 0}, {5, 4, 0}});
    polygon->fillPattern = 3;
    polygon->Regenerate();
    // Of the modes tried here, 1 is the one that fills.
    EXPECT_EQ(DrawnCalls(*polygon, 1, "FillPolygon").size(), 1u);
    EXPECT_EQ(DrawnCalls(*polygon, 2, "FillPolygon").size(), 0u) << "rubber band never fills";
    EXPECT_EQ(DrawnCalls(*polygon, -2, "FillPolygon").size(), 0u);
    EXPECT_EQ(DrawnCalls(*polygon, 3, "FillPolygon").size(), 0u);
    const std::vector<std::string> fill = DrawnCalls(*polygon, 1, "FillPolygon");
    ASSERT_EQ(fill.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // call begins with that text.
    EXPECT_EQ(fill[0].rfind("FillPolygon 3 1", 0), 0u) << fill[0];

    // With neither fill nor edges the polygon is invisible in these four modes, yet mode 10 still
    // draws its lines.
    polygon->fillPattern = 0;
    polygon->showEdges = 0;
    for (int mode : {0, 1, 2, -2}) {
        EXPECT_TRUE(DrawnCalls(*polygon, mode, "LineTo").empty()) << mode;
        EXPECT_TRUE(DrawnCalls(*polygon, mode, "FillPolygon").empty()) << mode;
    }
    EXPECT_FALSE(DrawnCalls(*polygon, 10, "LineTo").empty()) << "highlighted polygons show their edges";
    polygon->showEdges = 1;
    EXPECT_GE(DrawnCalls(*polygon, 1, "LineTo").size(), 4u);
}

TEST_F(PolygonEntityTest, MovingMarkedVerticesOfARectangle) {
    auto polygon = MakePolygon(10, {{0, 0, 0}, {4, 2, 0}});
    polygon->Regenerate();
    Transform move;
    move.Translate(move, 1, 1, 0);
    // Marking only the far corner stretches the rectangle: it moves from (4, 2) to (5, 3) while
    // the first corner stays, so the extents become 5 and 3.
    const int32_t one[1] = {1};
    polygon->SetVertexMarks(1, one, 1);
    polygon->Transform(1, move, nullptr);
    EXPECT_DOUBLE_EQ(polygon->points[0].x, 0);
    EXPECT_DOUBLE_EQ(polygon->width, 5);
    EXPECT_DOUBLE_EQ(polygon->height, 3);
    // With both corners marked they move to (1, 1) and (6, 4), and the difference between them
    // stays the same.
    const int32_t both[2] = {0, 1};
    polygon->SetVertexMarks(2, both, 1);
    polygon->Transform(1, move, nullptr);
    EXPECT_DOUBLE_EQ(polygon->points[0].x, 1);
    EXPECT_DOUBLE_EQ(polygon->width, 5) << "two marks move the whole rectangle";
}

TEST_F(PolygonEntityTest, CopiesReversalAndQueries) {
    auto polygon = MakePolygon(9, {{0, 0, 0}, {2, 1, 0}});
    polygon->fillPattern = 2;
    polygon->Regenerate();
    Transform move;
    move.Translate(move, 10, 0, 0);
    // The duplicate belongs to the caller and gets its own entity id; the transform is applied to
    // the copy, and the fill is carried over.
    std::unique_ptr<DrawingEntity> copy(polygon->Duplicate(&move));
    ASSERT_NE(copy, nullptr);
    auto* moved = static_cast<PolygonEntity*>(copy.get());
    EXPECT_NE(moved->attributes.entityId, polygon->attributes.entityId);
    EXPECT_DOUBLE_EQ(moved->points[0].x, 10);
    EXPECT_EQ(moved->fillPattern, 2);
    // Twice the step of 2 from centre to corner; the shift by 10 does not affect it.
    EXPECT_DOUBLE_EQ(moved->width, 4);
    auto empty = MakePolygon(9, {});
    // A polygon without points cannot be duplicated and yields null.
    EXPECT_EQ(empty->Duplicate(&move), nullptr);

    Vec3 normal;
    EXPECT_DOUBLE_EQ(polygon->GetNormal(normal).z, 1);
    const Vec3f first = polygon->floatPoints[0];
    // Reversing turns the normal round but leaves the float points as they are, so code that needs
    // the direction has to ask for the normal and not derive it from the point order.
    polygon->Reverse();
    EXPECT_DOUBLE_EQ(polygon->GetNormal(normal).z, -1);
    EXPECT_EQ(polygon->floatPoints[0].x, first.x) << "reversing keeps the outline's order";

    Vec3 point, direction;
    double t = -1;
    // The rectangle spans -2 to 2 by -1 to 1, so the nearest point to (0, 3) is (0, 1), the middle
    // of the upper side. The value 0.5 is the position along that side, not along the whole
    // outline, where it would be 4 of 12 units.
    polygon->NearestPointOnOutline(Vec3{0, 3, 0}, &point, &direction, &t);
    EXPECT_NEAR(point.y, 1, 1e-6);
    EXPECT_NEAR(point.x, 0, 1e-6);
    // Either direction along the side is accepted, hence the absolute value.
    EXPECT_NEAR(std::fabs(direction.x), 1, 1e-6);
    EXPECT_NEAR(t, 0.5, 1e-6);
    PolygonEntity bare;
    // Without an outline the call still fills its results, with the origin, the x direction and 0,
    // so the values from the previous query do not remain.
    bare.NearestPointOnOutline(Vec3{1, 1, 1}, &point, &direction, &t);
    EXPECT_EQ(point.x, 0);
    EXPECT_EQ(direction.x, 1);
    EXPECT_EQ(t, 0);

    int32_t count = 0;
    Vec3* planar = nullptr;
    const Vec3 up{0, 0, 1};
    // Three points at heights 0, 1 and 2, not closed. The plane goes through the first one, so the
    // others drop to z = 0 and a closing point is added.
    auto open = MakePolygon(5, {{0, 0, 0}, {1, 0, 1}, {0, 1, 2}});
    ASSERT_EQ(open->GetPlanarOutline(&up, &count, &planar), 1);
    ASSERT_EQ(count, 4) << "the outline is closed";
    for (int32_t i = 0; i < count; ++i)
        EXPECT_NEAR(planar[i].z, 0, 1e-6) << "projected onto the plane through the first point";
    // The call allocates the array and the caller has to free it.
    FreeBlock(planar);
}

// The constructor reads two globals: the current pattern counts only while filling is switched on,
// otherwise the new polygon has pattern 0. Edges are on by default.
TEST_F(PolygonEntityTest, NewPolygonsTakeTheCurrentFill) {
    gFillOn = 0;
    gCurrentFillPattern = 4;
    EXPECT_EQ(PolygonEntity().fillPattern, 0);
    gFillOn = 1;
    EXPECT_EQ(PolygonEntity().fillPattern, 4);
    EXPECT_EQ(PolygonEntity().showEdges, 1);
    // The globals outlive this test, and a value left behind would change the polygons that later
    // tests create.
    gFillOn = 0;
    gCurrentFillPattern = 0;
}

// The exact boundary uses the radius the outline uses: an unreduced radius over half a side would make
// sides of negative length.
TEST_F(PolygonEntityTest, BoundaryCurvesOfRoundedCircularAndConicCorners) {
    ASSERT_EQ(AcisStartModeller(), 1);
    // The radius 5 is reduced to a quarter of the shorter side, 0.5, which leaves straight sides
    // of 4 - 1 = 3 and 2 - 1 = 1.
    auto rounded = MakePolygon(2, {{0, 0, 0}}, 4, 2, 0, 5);
    DrawingEntity* curves[8];
    // Four sides and four arcs fill the array completely.
    ASSERT_EQ(rounded->BuildBoundaryCurves(curves), 8);
    double length = 0;
    for (DrawingEntity* curve : curves) {
        ASSERT_NE(curve, nullptr);
        length += static_cast<CurveEntity*>(curve)->GetLength(0, 1);
    }
    // Sides 3 and 1 long, four quarter circles of radius 0.5.
    EXPECT_NEAR(length, 2 * 3 + 2 * 1 + 2 * M_PI * 0.5, 1e-6);
    // The boundary curves were entered in the drawing by the call, so they are not deleted one by
    // one; clearing the drawing below releases them.
    EXPECT_EQ(OfKind(9).size(), 4u);
    EXPECT_EQ(OfKind(10).size(), 4u);

    auto circle = MakePolygon(3, {{0, 0, 0}}, 4, 2);
    // A circle needs one curve, so just the first entry is read.
    ASSERT_EQ(circle->BuildBoundaryCurves(curves), 1);
    EXPECT_NEAR(static_cast<CircleEntity*>(curves[0])->GetRadius(), 1, 1e-12);

    auto conic = MakePolygon(4, {{0, 0, 0}}, 4, 2, 0.8);
    conic->attributes.resolutionLevel = 2;
    // At resolution level 2 a conic corner has 30 samples; four corners and the closing point make
    // 121.
    EXPECT_EQ(conic->OutlinePointCount(), 4 * 30 + 1);
    DynArray listed;
    EXPECT_EQ(conic->GetOutlineCurves(&listed), 4);
    // With one point and no extents there is no second corner, and no curve is made.
    EXPECT_EQ(MakePolygon(10, {{0, 0, 0}})->BuildBoundaryCurves(curves), 0);
    // The curves go before the modeller that served them is stopped.
    drawing.Clear(true);
    AcisStopModeller();
    DeleteKernelDeltaState();
}
