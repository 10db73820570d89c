// The infinite plane: its record, symbol size, reversing, the square frame and the rebuilds of linked
// grids, with damaged records and short links.
#include "Solids/InfinitePlaneEntity.h"

#include "AcisGEI/AcisBody.h"
#include "Curves/LineEntity.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"
#include "Views/ViewRecord.h"

#include "SolidFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Writes the plane's record to a temporary file and returns its bytes, so that a test can alter or
// shorten them before reading them back. A failed write is reported, but the bytes are still
// returned.
Bytes WritePlaneRecord(InfinitePlaneEntity& plane, int encoding) {
    std::FILE* file = std::tmpfile();
    EXPECT_EQ(plane.WriteData(file, int16_t(encoding), 13), kRecordDone);
    Bytes bytes = Contents(file);
    std::fclose(file);
    return bytes;
}

// The reader's result is passed on unchecked, because some tests expect it to refuse the record.
int16_t ReadPlaneRecord(const Bytes& bytes, int encoding, InfinitePlaneEntity& into) {
    std::FILE* in = FileOf(bytes);
    const int16_t result = into.ReadData(in, int16_t(encoding));
    std::fclose(in);
    return result;
}

// Fixture with a 400 x 300 pixel view over a window of 40 x 30 units, which is 10 pixels to the
// unit on both axes. Its helpers add planes and lines to the drawing; the subtype given to a plane
// decides what its rebuild does.
class InfinitePlaneTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        view.SetScreenRect(0, 0, 400, 300);
        view.SetViewWindow(Vec3{-20, -15, -100}, Vec3{20, 15, 100});
        saved = gCurrentView;
        gCurrentView = &view;
    }
    void TearDown() override {
        // The view is a member of the fixture, so the global must go back to its former value
        // before the fixture is destroyed.
        gCurrentView = saved;
        SolidTest::TearDown();
    }
    InfinitePlaneEntity* AddPlane(uint8_t subtype) {
        auto* plane = new InfinitePlaneEntity;
        plane->attributes.subtype = subtype;
        drawing.AddEntity(plane);
        return plane;
    }
    LineEntity* AddLine(std::initializer_list<Vec3> points) {
        std::vector<Vec3> v(points);
        auto* line = new LineEntity(v.data(), int32_t(v.size()));
        drawing.AddEntity(line);
        return line;
    }
    // A net plane through two lines each way: the saddle z = x y / 2 with `saddle`, else the square z = 0 of
    // side 2; the links third to fifth are not the net's.
    InfinitePlaneEntity* AddNetPlane(bool saddle) {
        InfinitePlaneEntity* plane = AddPlane(16);
        const double z = saddle ? 2 : 0;
        std::vector<LineEntity*> linked = {AddLine({{0, 0, 0}, {2, 0, 0}}), AddLine({{0, 2, 0}, {2, 2, z}}),
                                           AddLine({{9, 9, 9}, {8, 8, 8}}), AddLine({{9, 9, 9}, {8, 8, 8}}),
                                           AddLine({{9, 9, 9}, {8, 8, 8}}), AddLine({{0, 0, 0}, {0, 2, 0}}),
                                           AddLine({{2, 0, 0}, {2, 2, z}})};
        // Links are numbered from 1, so the net's curves are links 1 and 2 one way and 6 and 7 the
        // other. Here the lines are the sources and the plane depends on them; the transposition
        // and patch tests link from the plane to the lines.
        for (size_t i = 0; i < linked.size(); ++i)
            CreateLink(linked[i], plane, 18, int(i) + 1, kLinkPlain);
        return plane;
    }
    ViewRecord view;
    ViewRecord* saved = nullptr;
};

TEST_F(InfinitePlaneTest, TheSymbolIsTwentyPixelsWideAtEveryZoom) {
    InfinitePlaneEntity* plane = AddPlane(kInfinitePlaneSymbol);
    const Vec3 origin{1, 2, 0};
    plane->SetPoints(&origin, 1);
    for (double half : {20.0, 5.0}) {
        // The factor 0.75 matches the 400 x 300 screen, so both axes keep one scale. At half = 20
        // a unit is 10 pixels and the symbol is about 2 units wide; at half = 5 a unit is 40
        // pixels and it is about 0.5.
        view.SetViewWindow(Vec3{-half, -0.75 * half, -100}, Vec3{half, 0.75 * half, 100});
        Vec3 corners[5];
        ASSERT_EQ(InfinitePlaneEntity::GetSymbol(plane, corners), 1);
        double x0, y0, x1, y1;
        // Corners 0 and 2 lie opposite each other, so one pair of screen points gives both the
        // width and the height.
        view.WorldToScreenF(corners[0].x, corners[0].y, corners[0].z, &x0, &y0);
        view.WorldToScreenF(corners[2].x, corners[2].y, corners[2].z, &x1, &y1);
        EXPECT_NEAR(std::fabs(x1 - x0), 20.0, 0.5) << half;
        EXPECT_NEAR(std::fabs(y1 - y0), 20.0, 0.5) << half;
        EXPECT_NEAR(InfinitePlaneEntity::SymbolSize() * 400 / (2 * half), 10.0, 0.5) << "the arrow's length";
        // The fifth corner repeats the first and closes the outline.
        EXPECT_EQ(PointDistance(corners[4], corners[0]), 0.0);
    }
}

TEST_F(InfinitePlaneTest, ReversingTwiceRestoresTheNormal) {
    InfinitePlaneEntity* plane = AddPlane(kInfinitePlaneSymbol);
    plane->normal = Vec3{0, 0.6, 0.8};
    plane->Reverse();
    // Reversing only changes signs, so the values are compared exactly, without a tolerance.
    EXPECT_EQ(plane->normal.y, -0.6);
    plane->Reverse();
    EXPECT_EQ(plane->normal.y, 0.6);
    EXPECT_EQ(plane->normal.z, 0.8);
}

TEST_F(InfinitePlaneTest, MovingTheSecondAxisPointKeepsTheFrameSquare) {
    InfinitePlaneEntity* frame = AddPlane(kInfinitePlaneFrame);
    const Vec3 points[] = {{1, 1, 0}, {4, 1, 0}, {1, 3, 0}};
    frame->SetPoints(points, 3);
    // The mark is on points[2], the end of the y axis. The move takes it from (1, 3) to (3, 3),
    // where y would be (2, 2, 0) and its product with the x axis (3, 0, 0) would be 6. The frame
    // has to bring that back to 0 while the x axis keeps its length of 3.
    frame->AddVertexMark(2, 1);
    Transform move;
    move.Translate(move, 2, 0, 0);
    move.SetKind(kTransformTranslation);
    frame->Transform(1, move, nullptr);
    const Vec3 x = frame->points[1] - frame->points[0], y = frame->points[2] - frame->points[0];
    EXPECT_NEAR(Dot(x, y), 0.0, 1e-9);
    EXPECT_NEAR(x.Length(), 3.0, 1e-9);
    EXPECT_EQ(frame->points[0].x, 1.0) << "the origin stays";
    // Moving the whole frame carries the normal with it.
    frame->SetVertexMarks(0, nullptr, 0);
    Transform turn;
    // A quarter turn about the x axis takes the normal from z onto the y axis. Only its size along
    // y is checked, not its direction.
    MakeRotationAboutLine(Vec3{0, 0, 0}, Vec3{1, 0, 0}, 90, turn);
    frame->Transform(2, turn, nullptr);
    EXPECT_NEAR(std::fabs(frame->normal.y), 1.0, 1e-9);
}

TEST_F(InfinitePlaneTest, TheRecordRoundTripsAndRefusesOtherVersions) {
    InfinitePlaneEntity plane;
    plane.normal = Vec3{0, 1, 0};
    plane.parameter1 = 2.5, plane.parameter2 = -1, plane.tolerance = 0.0254, plane.flagByte = 1;
    for (int encoding : kEncodings) {
        const Bytes written = WritePlaneRecord(plane, encoding);
        // A fresh entity for each encoding, so that values read in an earlier pass cannot hide a
        // field this one fails to read.
        InfinitePlaneEntity read;
        ASSERT_EQ(ReadPlaneRecord(written, encoding, read), kRecordDone);
        EXPECT_EQ(read.normal.y, 1.0);
        EXPECT_EQ(read.parameter1, 2.5);
        EXPECT_EQ(read.parameter2, -1.0);
        EXPECT_EQ(read.tolerance, 0.0254);
        EXPECT_EQ(read.flagByte, 1);
    }
    Bytes version2 = WritePlaneRecord(plane, kFileBinaryDrawing);
    // Only this byte differs from a good record. The reader has to answer that the record is not
    // its own and leave the entity at its defaults, among them the normal along z.
    version2[5] = 2;
    InfinitePlaneEntity read;
    EXPECT_EQ(ReadPlaneRecord(version2, kFileBinaryDrawing, read), kRecordNotThis);
    EXPECT_EQ(read.normal.z, 1.0) << "nothing read";
    Bytes cut = WritePlaneRecord(plane, kFileBinaryDrawing);
    // Twenty bytes end inside the record, which is a failure and not a foreign version. The full
    // record holds flag byte 1, so the 0 found afterwards shows that the field was not filled.
    cut.resize(20);
    EXPECT_EQ(ReadPlaneRecord(cut, kFileBinaryDrawing, read), kRecordFailed);
    EXPECT_EQ(read.flagByte, 0);
}

TEST_F(InfinitePlaneTest, TranspositionFillsColumnsOnlyWhenEverySizeFits) {
    // Two rows of three points become three columns of two: columns[j] takes point j of each row.
    // So columns[1] ends as (1, 0, 0), (1, 1, 0). When the third column holds a single point
    // nothing is written, not even to the columns that would fit, and the 9s stay.
    for (bool shortColumn : {false, true}) {
        InfinitePlaneEntity* plane = AddPlane(13);
        LineEntity* rows[] = {AddLine({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}),
                              AddLine({{0, 1, 0}, {1, 1, 0}, {2, 1, 0}})};
        LineEntity* columns[] = {AddLine({{9, 9, 9}, {9, 9, 9}}), AddLine({{9, 9, 9}, {9, 9, 9}}),
                                 shortColumn ? AddLine({{9, 9, 9}}) : AddLine({{9, 9, 9}, {9, 9, 9}})};
        // The numbering runs on from the rows to the columns: links 1 and 2 are the rows, 3 to 5
        // the columns.
        int ordinal = 1;
        for (LineEntity* line : rows)
            CreateLink(plane, line, 21, ordinal++, kLinkPlain);
        for (LineEntity* line : columns)
            CreateLink(plane, line, 21, ordinal++, kLinkPlain);
        plane->Regenerate();
        SCOPED_TRACE(shortColumn);
        EXPECT_EQ(columns[1]->points[0].x, shortColumn ? 9.0 : 1.0);
        EXPECT_EQ(columns[1]->points[1].y, shortColumn ? 9.0 : 1.0);
        EXPECT_EQ(columns[2]->points[0].x, shortColumn ? 9.0 : 2.0);
    }
}

TEST_F(InfinitePlaneTest, TheBoundaryPatchFillsAllNineteenLinksOrNone) {
    // The first four links are the boundary of a 4 x 4 square and the rest are lines to be filled.
    // With 12 links some are missing, and the lines that are there have to stay as they were.
    for (int links : {19, 12}) {
        InfinitePlaneEntity* plane = AddPlane(14);
        std::vector<LineEntity*> linked = {AddLine({{0, 0, 0}, {4, 0, 0}}), AddLine({{4, 0, 0}, {4, 4, 0}}),
                                           AddLine({{0, 4, 0}, {4, 4, 0}}), AddLine({{0, 0, 0}, {0, 4, 0}})};
        while (int(linked.size()) < links)
            linked.push_back(AddLine({{9, 9, 9}, {9, 9, 9}}));
        for (size_t i = 0; i < linked.size(); ++i)
            CreateLink(plane, linked[i], 43, int(i) + 1, kLinkPlain);
        plane->Regenerate();
        SCOPED_TRACE(links);
        if (links == 19) {
            // These lines started with two points, so the rebuild also sets their number of
            // points. Index 6 is link 7: at u = 0.5 on a side of 4 it runs along x = 2 and ends at
            // y = 4.
            ASSERT_EQ(linked[6]->pointCount, 10) << "the patch at u = 0.5";
            EXPECT_NEAR(linked[6]->points[0].x, 2.0, 1e-9);
            EXPECT_NEAR(linked[6]->points[9].y, 4.0, 1e-9);
            ASSERT_EQ(linked[18]->pointCount, 5) << "the patch at v = 1";
            EXPECT_NEAR(linked[18]->points[2].y, 4.0, 1e-9);
        } else {
            EXPECT_EQ(linked[6]->pointCount, 2);
            EXPECT_EQ(linked[6]->points[0].x, 9.0);
        }
    }
}

// Counts every node in the list, erased entities included, so a helper entity that was added and
// then erased would still show up in the count.
int EntityCount(const EntityList& list) {
    int count = 0;
    for (EntityListNode* node = list.NextNodeAfter(nullptr); node; node = node->next)
        ++count;
    return count;
}

TEST_F(InfinitePlaneTest, ANetPlaneRebuildsItsSurfaceAndGridFromItsCurves) {
    InfinitePlaneEntity* plane = AddNetPlane(true);
    ASSERT_EQ(plane->Regenerate(), 1);
    ASSERT_NE(AcisGetEntity(plane), nullptr);
    Vec3 middle{0, 0, 0};
    // The parameters need not run evenly over the surface, so the test does not ask for a certain
    // point. It checks that the one found lies on the saddle z = x y / 2, for instance z = 0.5 at
    // (1, 1).
    ASSERT_EQ(InfinitePlaneEntity::EvaluateGrid(plane, 0.5, 0.5, &middle), 1);
    EXPECT_NEAR(middle.z, middle.x * middle.y / 2, 1e-3);
    EXPECT_GT(plane->floatPointCount, 4) << "the grid of the rebuilt surface";
    // Without its curves the plane keeps what it had.
    InfinitePlaneEntity* bare = AddPlane(16);
    // A plane without links still reports success, so a result of 1 does not mean that there is a
    // body.
    EXPECT_EQ(bare->Regenerate(), 1);
    EXPECT_EQ(AcisGetEntity(bare), nullptr);
}

TEST_F(InfinitePlaneTest, DerivedPlanesRunOnGriddedInputsAndKeepNothing) {
    // A net plane as the body the curve, the slice and the section meet; a plain plane as the section's.
    InfinitePlaneEntity* net = AddNetPlane(false);
    ASSERT_EQ(net->Regenerate(), 1);
    EXPECT_NE(AcisGetEntity(net), nullptr) << "flat net";
    EXPECT_TRUE(InfinitePlaneEntity::HasParametricGrid(net));
    InfinitePlaneEntity* cut = AddPlane(kInfinitePlaneSymbol);
    const Vec3 origin{1, 1, 0};
    cut->SetPoints(&origin, 1);
    // The cutting plane stands at x = 1, through the middle of the net's square, which spans 0 to
    // 2. The line below pierces the same square at (1, 1, 0), so each case has something to meet.
    cut->normal = Vec3{1, 0, 0};
    LineEntity* through = AddLine({{1, 1, -3}, {1, 1, 3}});
    struct Case {
        int subtype, kind;
        DrawingEntity* first;
    } const cases[] = {{50, 40, through}, {51, 36, net}, {52, 37, cut}, {53, 38, through}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtype);
        InfinitePlaneEntity* plane = AddPlane(uint8_t(c.subtype));
        plane->normal = Vec3{0, 0, 1};
        // The number 1 is the input that differs from case to case and 2 is the net. In the second
        // case the net is linked as both.
        CreateLink(c.first, plane, c.kind, 1, kLinkPlain);
        CreateLink(net, plane, c.kind, 2, kLinkPlain);
        // Taken after the plane and its links are made, so that only what the rebuild itself adds
        // can change the count.
        const int before = EntityCount(drawing);
        EXPECT_EQ(plane->Regenerate(), 1);
        EXPECT_EQ(EntityCount(drawing), before);
        EXPECT_EQ(plane->floatPointCount, 0) << "no grid of its own";
    }
}

} // namespace
