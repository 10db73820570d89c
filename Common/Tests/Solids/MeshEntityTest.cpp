// The mesh entity: building by polygons and grids, reversing and mirroring, its record and damaged records.
#include "Solids/MeshEntity.h"

#include "Curves/LineEntity.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"
#include "Solids/FaceList.h"
#include "UserIo/UndoList.h"

#include "SolidFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// The bytes are taken before the file is closed, because a tmpfile is deleted on close. The write
// is checked with EXPECT rather than ASSERT, since ASSERT's bare return does not compile in a
// function that returns a value.
Bytes WriteMeshRecord(MeshEntity& mesh, int encoding) {
    std::FILE* file = std::tmpfile();
    EXPECT_EQ(mesh.WriteData(file, int16_t(encoding), 13), kRecordDone);
    Bytes bytes = Contents(file);
    std::fclose(file);
    return bytes;
}

// The read result goes back unchecked, so that callers can also expect kRecordFailed or
// kRecordNotThis from damaged bytes.
int16_t ReadMeshRecord(const Bytes& bytes, int encoding, MeshEntity& into) {
    std::FILE* in = FileOf(bytes);
    const int16_t result = into.ReadData(in, int16_t(encoding));
    std::fclose(in);
    return result;
}

// A big-endian 32-bit word of a binary record.
void PutLong(Bytes& bytes, size_t at, int32_t value) {
    // The highest byte goes first: 4000000 is 0x003D0900 and becomes 00 3D 09 00. The cast to
    // unsigned keeps the shift well defined for negative values, so -5 becomes FF FF FF FB.
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(uint32_t(value) >> (24 - 8 * i));
}

// A bent strip of quads: three rows of columns along x, rising in z so that facets differ in direction.
std::unique_ptr<MeshEntity> MakeStrip() {
    // Each quad brings its own four points, even where neighbours come close, so the strip has 12
    // points. The damaged record test counts on this when it lowers the point count to 11.
    auto mesh = std::make_unique<MeshEntity>();
    for (int i = 0; i < 3; ++i) {
        const double x = i, z = 0.3 * i * i;
        const double quad[12] = {x, 0, z, x + 1, 0, z + 0.2, x + 1, 1, z + 0.2, x, 1, z};
        EXPECT_EQ(mesh->AddPolygon(4, quad, 3), 1);
    }
    return mesh;
}

// A facet holds its point indices in words 0 to 3 and the matching normal indices in words 4 to 7.
// The first three corners settle the direction of the winding, so word 3 is not read and the check
// serves triangles, where it is -1, as well as quads.
bool WindingsMatchNormals(const MeshEntity& mesh) {
    for (int32_t i = 0; i < mesh.facetCount; ++i) {
        const int32_t* f = mesh.facets + i * kFacetWords;
        const Vec3f corners[3] = {mesh.meshPoints[f[0]], mesh.meshPoints[f[1]], mesh.meshPoints[f[2]]};
        const Vec3f normals[3] = {mesh.normals[f[4]], mesh.normals[f[5]], mesh.normals[f[6]]};
        if (!IsFacetWindingConsistent(corners, normals))
            return false;
    }
    return true;
}

class MeshEntityTest : public SolidTest {};

// The fourth corner lies `offset` along x from the first. At 0.00005 it counts as the same point
// and the quad shrinks to one triangle; at 0.0002 it is a corner of its own, so the merging
// distance lies between the two.
TEST_F(MeshEntityTest, AQuadClosingOnItsFirstPointIsOneTriangle) {
    const struct {
        double offset;
        int facets;
    } cases[] = {{0.00005, 1}, {0.0, 1}, {0.0002, 2}, {1.0, 2}};
    for (const auto& c : cases) {
        MeshEntity mesh;
        ASSERT_EQ(mesh.AddQuad(Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{1, 1, 0}, Vec3{c.offset, 0, 0}), 1);
        EXPECT_EQ(mesh.facetCount, c.facets) << c.offset;
        // AddQuad stores triangles even for four distinct corners, which is why the far cases
        // expect two facets and the first facet has no fourth point and no fourth normal in either
        // case.
        EXPECT_EQ(mesh.facets[3], -1);
        EXPECT_EQ(mesh.facets[7], -1);
        EXPECT_TRUE(mesh.IsConsistent());
    }
}

// The reserve is for two facets and five are added, so the arrays have to grow while keeping what
// they already hold.
TEST_F(MeshEntityTest, AReservedMeshGrowsPastItsReserve) {
    MeshEntity mesh;
    const double triangle[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    EXPECT_EQ(mesh.AddPolygon(0, nullptr, 2), 0) << "reserving alone adds nothing";
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(mesh.AddPolygon(3, triangle, 2), 1);
    EXPECT_EQ(mesh.facetCount, 5);
    EXPECT_EQ(mesh.meshPointCount, 15);
    // Equal points are not shared between polygons: each triangle appends three, so the fifth one
    // starts at index 4 * 3 = 12.
    EXPECT_EQ(mesh.facets[4 * kFacetWords], 12);
    // The last of the 15 normals, written after the arrays grew. The triangle runs
    // counter-clockwise in the xy plane, so it points up z.
    EXPECT_FLOAT_EQ(mesh.normals[14].z, 1.0f);
    EXPECT_TRUE(mesh.IsConsistent());
}

// An edit that changes how many facets a mesh has changes the length of its undo block: undo and redo
// must each carry the block of the length the mesh has at that moment.
TEST_F(MeshEntityTest, UndoAndRedoFollowAMeshWhoseSizeChanged) {
    UndoList undo;
    // The list is a local of this test, so the global must get its former value back before the
    // list goes out of scope.
    UndoList* saved = gUndoList;
    gUndoList = &undo;
    const double triangle[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // One case shrinks the mesh and the other grows it, so the block recorded for undo is once
    // longer and once shorter than the one redo needs.
    const struct { int before, after; } cases[] = {{5, 2}, {2, 5}};
    for (const auto& c : cases) {
        auto* mesh = new MeshEntity;
        drawing.AddEntity(mesh);
        for (int i = 0; i < c.before; ++i)
            ASSERT_EQ(mesh->AddPolygon(3, triangle, 0), 1);
        undo.InitList(u"Edit");
        // Recorded before the edit, while the mesh still has its `before` size; this is the state
        // that Undo brings back.
        mesh->RecordUndo(7, 0);
        undo.CloseList();
        // The new shape is built in a separate mesh and then copied over, so that the recorded
        // mesh changes size in one step.
        MeshEntity changed;
        for (int i = 0; i < c.after; ++i)
            ASSERT_EQ(changed.AddPolygon(3, triangle, 0), 1);
        mesh->SetFacets(changed.facets, changed.facetCount);
        // With a null source the call only sizes the point array; the memcpy below fills it. The
        // order matters, since the copy needs room for changed.meshPointCount points.
        mesh->SetPoints(static_cast<const double*>(nullptr), changed.meshPointCount);
        std::memcpy(mesh->meshPoints, changed.meshPoints, sizeof(Vec3f) * size_t(changed.meshPointCount));
        ASSERT_EQ(mesh->facetCount, c.after);

        // While going back, Undo also has to keep the present state for Redo. In the first case
        // that is a mesh of 2 facets, although the block being restored holds 5.
        undo.Undo(1, 0);
        EXPECT_EQ(mesh->facetCount, c.before) << c.before << " to " << c.after;
        undo.Redo(1, 0);
        EXPECT_EQ(mesh->facetCount, c.after) << c.before << " to " << c.after;
        EXPECT_EQ(mesh->meshPointCount, changed.meshPointCount);
        // Empties the list so that the second case does not undo into the groups of the first.
        undo.ClearAll();
    }
    gUndoList = saved;
}

TEST_F(MeshEntityTest, GridQuadsWithCoincidingCornersBecomeTriangles) {
    // Two rows of two columns; the middle column's top point and the whole top row meet in a pole.
    const double grid[] = {0, 0, 0, 1, 0, 0, 2, 0, 0, //
                           0, 1, 0, 1, 1, 0, 2, 1, 0, //
                           1, 2, 0, 1, 2, 0, 1, 2, 0};
    MeshEntity mesh;
    // Two by two cells need 3 x 3 = 9 points, stored row by row, so point 4 is the middle one.
    // Facets follow in the same order, two to a row.
    ASSERT_EQ(MeshFromGrid(&mesh, 2, 2, grid, nullptr, 2, 1), 1);
    ASSERT_EQ(mesh.facetCount, 4);
    // Coinciding points are all kept; merging corners changes the facets, not the point array.
    EXPECT_EQ(mesh.meshPointCount, 9);
    // Bottom row: plain quads with the normal of their first corner.
    const int32_t bottom[] = {0, 1, 4, 3, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(mesh.facets, bottom, sizeof bottom), 0);
    // Top row: corner 2 coincides with corner 3 in both, so corner 3 goes.
    const int32_t top[] = {3, 4, 7, -1, 3, 3, 3, -1};
    // Facet 2 is the first of the top row. Its corners would be points 3, 4, 7 and 6, but 7 and 6
    // both lie at (1, 2, 0), so 6 is dropped and its normal word becomes -1 with it.
    EXPECT_EQ(std::memcmp(mesh.facets + 2 * kFacetWords, top, sizeof top), 0);
    // The last facet would be 4, 5, 8, 7, and points 8 and 7 meet in the pole too.
    EXPECT_EQ(mesh.facets[3 * kFacetWords + 3], -1);
    EXPECT_TRUE(mesh.IsConsistent());

    // A column whose two end points coincide (winding 0): corner 1 meets corner 0.
    const double pole[] = {0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0};
    MeshEntity cone;
    // With winding 0 the cell runs up the column first: 0, 2, 3, 1. Point 2 lies on point 0, so it
    // goes and 0, 3, 1 remains. The grid is passed as normals as well, which gives every corner
    // its own normal index, equal to its point index.
    ASSERT_EQ(MeshFromGrid(&cone, 1, 1, pole, pole, 1, 0), 1);
    const int32_t triangle[] = {0, 3, 1, -1, 0, 3, 1, -1};
    EXPECT_EQ(std::memcmp(cone.facets, triangle, sizeof triangle), 0);
}

TEST_F(MeshEntityTest, ReversingTwiceRestoresNormalsAndWinding) {
    auto mesh = MakeStrip();
    // A copy is needed because Reverse changes the facet array that the mesh owns.
    const std::vector<int32_t> facets(mesh->facets, mesh->facets + mesh->facetCount * kFacetWords);
    const float z = mesh->normals[0].z;
    mesh->Reverse();
    EXPECT_EQ(mesh->reversed, 1);
    EXPECT_FLOAT_EQ(mesh->normals[0].z, -z);
    EXPECT_NE(std::vector<int32_t>(mesh->facets, mesh->facets + facets.size()), facets);
    // Flipping the normals alone would leave each facet wound against them, so the corner order
    // has to turn as well.
    EXPECT_TRUE(WindingsMatchNormals(*mesh));
    mesh->Reverse();
    EXPECT_EQ(mesh->reversed, 0);
    EXPECT_FLOAT_EQ(mesh->normals[0].z, z);
    // Compared word for word: the second call must bring back the same starting corner, not just
    // the same direction of travel.
    EXPECT_EQ(std::vector<int32_t>(mesh->facets, mesh->facets + facets.size()), facets);
}

// A mirror swaps left and right, so points carried through it with their old corner order would
// wind against the mirrored normals. The order must therefore be turned along with the transform.
TEST_F(MeshEntityTest, AMirroredMeshKeepsWindingsThatMatchItsNormals) {
    for (const Vec3& plane : {Vec3{1, 0, 0}, Vec3{0, 0, 1}}) {
        auto mesh = MakeStrip();
        ASSERT_TRUE(WindingsMatchNormals(*mesh));
        Transform mirror;
        MakeMirrorTransform(plane, mirror);
        mesh->Transform(2, mirror, nullptr);
        EXPECT_TRUE(WindingsMatchNormals(*mesh)) << plane.x;
        // And a copy mirrored on the way.
        std::unique_ptr<DrawingEntity, void (*)(DrawingEntity*)> copy(
            mesh->Duplicate(&mirror), [](DrawingEntity* e) { e->DeleteThis(1); });
        // The mesh has already been mirrored in place, so the copy is mirrored a second time. It
        // is not in the drawing, so the pointer's deleter disposes of it through DeleteThis.
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(WindingsMatchNormals(*static_cast<MeshEntity*>(copy.get())));
    }
}

// The strip's coordinates include multiples of 0.3, which have no exact binary form, and they are
// compared bit for bit. The text form must therefore carry enough digits to bring back the same
// float.
TEST_F(MeshEntityTest, TheRecordRoundTripsInTextAndBinary) {
    auto mesh = MakeStrip();
    mesh->reversed = 1;
    mesh->samplingLaw = 3;
    mesh->options[2] = -7;
    mesh->direction = Vec3{0, 0, 2.5};
    mesh->secondVector = Vec3{1, 2, 3};
    mesh->parameters[1] = 12;
    mesh->parameters[6] = -0.125;
    mesh->flagByte = 9;
    for (int encoding : kEncodings) {
        SCOPED_TRACE(encoding);
        const Bytes written = WriteMeshRecord(*mesh, encoding);
        MeshEntity read;
        ASSERT_EQ(ReadMeshRecord(written, encoding, read), kRecordDone);
        EXPECT_EQ(read.meshPointCount, mesh->meshPointCount);
        EXPECT_EQ(read.normalCount, mesh->normalCount);
        ASSERT_EQ(read.facetCount, mesh->facetCount);
        EXPECT_EQ(std::memcmp(read.meshPoints, mesh->meshPoints, sizeof(Vec3f) * size_t(read.meshPointCount)),
                  0);
        EXPECT_EQ(std::memcmp(read.normals, mesh->normals, sizeof(Vec3f) * size_t(read.normalCount)), 0);
        EXPECT_EQ(
            std::memcmp(read.facets, mesh->facets, sizeof(int32_t) * kFacetWords * size_t(read.facetCount)),
            0);
        EXPECT_EQ(read.reversed, 1);
        EXPECT_EQ(read.samplingLaw, 3);
        EXPECT_EQ(read.options[2], -7);
        EXPECT_EQ(read.direction.z, 2.5);
        EXPECT_EQ(read.secondVector.y, 2);
        EXPECT_EQ(read.parameters[1], 12);
        EXPECT_EQ(read.parameters[6], -0.125);
        EXPECT_EQ(read.flagByte, 9);
        // Writing the read mesh again must give the same bytes, which also covers record fields
        // that have no check of their own above.
        EXPECT_EQ(WriteMeshRecord(read, encoding), written);
    }
}

TEST_F(MeshEntityTest, AThreePointMeshReadsAsTriangles) {
    // A record holding a quad index in word 3 over three points: every facet reads as a triangle.
    MeshEntity mesh;
    const double corners[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    ASSERT_EQ(mesh.AddPolygon(3, corners, 0), 1);
    // Three points cannot carry a quad, so a fourth corner naming point 2 again is discarded on
    // reading, together with its normal index.
    mesh.facets[3] = 2, mesh.facets[7] = 2;
    for (int encoding : kEncodings) {
        MeshEntity read;
        ASSERT_EQ(ReadMeshRecord(WriteMeshRecord(mesh, encoding), encoding, read), kRecordDone);
        EXPECT_EQ(read.facets[3], -1);
        EXPECT_EQ(read.facets[7], -1);
        EXPECT_EQ(read.facets[8], 0);
    }
}

TEST_F(MeshEntityTest, AnEmptyMeshRecordReadsNoArrays) {
    MeshEntity empty, read;
    for (int encoding : kEncodings) {
        ASSERT_EQ(ReadMeshRecord(WriteMeshRecord(empty, encoding), encoding, read), kRecordDone);
        // Zero counts leave the pointer null instead of pointing at an empty allocation. The same
        // mesh is read into for each encoding.
        EXPECT_EQ(read.meshPoints, nullptr);
        EXPECT_EQ(read.facetCount, 0);
    }
}

TEST_F(MeshEntityTest, DamagedRecordsFailAndLeaveTheMeshAlone) {
    auto mesh = MakeStrip();
    const Bytes good = WriteMeshRecord(*mesh, kFileBinaryDrawing);
    // After the size (4) and version (2): point, normal and facet counts.
    struct Damage {
        const char* what;
        // Byte offset in the binary record. The three counts take four bytes each: points at 6,
        // normals at 10, facets at 14.
        size_t at;
        int32_t value;
        int16_t result;
    } cases[] = {
        {"facet count beyond the record", 14, 4000000, kRecordFailed},
        {"point count beyond the record", 6, 0x7fffffff, kRecordFailed},
        {"negative normal count", 10, -5, kRecordFailed},
        {"fewer points than the facets use", 6, 11, kRecordFailed},
        {"version 2", 4, 0x00020000, kRecordNotThis},
    };
    for (const Damage& d : cases) {
        // Each case starts from the intact record, so the damages do not add up.
        Bytes bytes = good;
        // The version has only two bytes; writing four here would run over the point count at
        // offset 6 and spoil the case.
        if (d.at == 4) {
            bytes[4] = 0, bytes[5] = 2;
        } else {
            PutLong(bytes, d.at, d.value);
        }
        MeshEntity read;
        // The target already holds a square of two triangles. A failed read must leave exactly
        // these, which shows that nothing is replaced before the record has been accepted.
        read.AddQuad(Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{1, 1, 0}, Vec3{0, 1, 0});
        EXPECT_EQ(ReadMeshRecord(bytes, kFileBinaryDrawing, read), d.result) << d.what;
        EXPECT_EQ(read.facetCount, 2) << d.what;
        EXPECT_TRUE(read.IsConsistent()) << d.what;
    }
    // A facet index at the point count.
    auto bad = MakeStrip();
    // Valid indices end at meshPointCount - 1, so 12 in a strip of 12 points is the first value
    // out of range. It sits in the second facet, so checking the first alone would not find it.
    bad->facets[kFacetWords + 2] = bad->meshPointCount;
    for (int encoding : kEncodings) {
        MeshEntity read;
        EXPECT_EQ(ReadMeshRecord(WriteMeshRecord(*bad, encoding), encoding, read), kRecordFailed);
        EXPECT_EQ(read.facetCount, 0);
    }
}

} // namespace

namespace {

using MeshLinkTest = SolidTest;

Vec3 PointOf(const MeshEntity& mesh, int i) {
    return Vec3{mesh.meshPoints[i].x, mesh.meshPoints[i].y, mesh.meshPoints[i].z};
}

// The five samples leave four intervals. Laws 0 and 1 space them evenly, 4 / 4 = 1. Law 2 follows
// a quarter cosine, 4 * (1 - cos 22.5°), about 0.304, and crowds the start. Law 4 follows a half
// cosine, 2 * (1 - cos 45°), about 0.586.
TEST_F(MeshLinkTest, SectionMeshesSampleTheirCurvesByTheirLaw) {
    // Two parallel sections 4 long, five samples each; the law places the samples along the length.
    const struct {
        int law;
        double second; // x of the second sample
    } cases[] = {{1, 1.0},
                 {0, 1.0},
                 {2, 4 * (1 - std::cos(3.14159265358979 / 8))},
                 {4, 4 * (0.5 - 0.5 * std::cos(3.14159265358979 / 4))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.law);
        auto* near = new LineEntity(Vec3{0, 0, 0}, Vec3{4, 0, 0});
        auto* far = new LineEntity(Vec3{0, 1, 0}, Vec3{4, 1, 0});
        drawing.AddEntity(near);
        drawing.AddEntity(far);
        auto* mesh = new MeshEntity;
        mesh->attributes.subtype = 5;
        mesh->samplingLaw = int16_t(c.law);
        mesh->parameters[1] = 5;
        // The order of the links sets the order of the rows: points 0 to 4 come from `near` and 5
        // to 9 from `far`.
        CreateLink(near, mesh, 16, 0, kLinkDependent);
        CreateLink(far, mesh, 16, 0, kLinkDependent);
        drawing.AddEntity(mesh);
        ASSERT_EQ(mesh->Regenerate(), 1);
        ASSERT_EQ(mesh->meshPointCount, 10);
        ASSERT_EQ(mesh->facetCount, 4);
        EXPECT_NEAR(PointOf(*mesh, 1).x, c.second, 1e-5);
        EXPECT_NEAR(PointOf(*mesh, 4).x, 4, 1e-5);
        EXPECT_NEAR(PointOf(*mesh, 9).y, 1, 1e-6);
        // The sections run along x and lie apart in y; the expected -z is y cross x, across to the
        // other section first and then along.
        for (int i = 0; i < mesh->normalCount; ++i)
            EXPECT_NEAR(mesh->normals[i].z, -1, 1e-6) << i;
        // The section moves: the mesh follows on its next regeneration.
        Transform lift;
        lift.Translate(lift, 0, 0, 2);
        lift.SetKind(kTransformTranslation);
        // Only the curve is moved and the mesh is not told, so the new height can come only from
        // evaluating the linked curve again.
        far->Transform(3, lift, nullptr);
        ASSERT_EQ(mesh->Regenerate(), 1);
        EXPECT_NEAR(PointOf(*mesh, 9).z, 2, 1e-6);
    }
}

TEST_F(MeshLinkTest, StripsExtrudeTheirCurveOrPolygonByTheDirection) {
    auto* line = new LineEntity(Vec3{0, 0, 0}, Vec3{2, 0, 0});
    drawing.AddEntity(line);
    auto* strip = new MeshEntity;
    strip->attributes.subtype = 4;
    strip->direction = Vec3{0, 0, 3};
    strip->parameters[1] = 1; // fewer than two samples become two
    CreateLink(line, strip, 13, 0, kLinkDependent);
    drawing.AddEntity(strip);
    ASSERT_EQ(strip->Regenerate(), 1);
    // The raised sample count is written back to the parameter, not just used for the build.
    EXPECT_EQ(strip->parameters[1], 2.0);
    ASSERT_EQ(strip->meshPointCount, 4);
    ASSERT_EQ(strip->facetCount, 1);
    // Two samples on the curve and two on its shifted copy make four points. The last is the
    // line's end plus the direction: (2, 0, 0) + (0, 0, 3).
    EXPECT_NEAR(PointOf(*strip, 3).z, 3, 1e-6);
    EXPECT_NEAR(PointOf(*strip, 3).x, 2, 1e-6);
    // Along the row and then up is x cross z, which points along -y.
    for (int i = 0; i < strip->normalCount; ++i)
        EXPECT_NEAR(strip->normals[i].y, -1, 1e-6) << i;
    // Winding 1: the first quad runs along the row, then up.
    EXPECT_EQ(strip->facets[1], 1);
    EXPECT_EQ(strip->facets[2], 3);
}

} // namespace
