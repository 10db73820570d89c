// Face lists: flattening two faces into one mesh, the "FaceListClass" chunk and its packed block in both
// encodings, damaged lists and blocks, reversed facets, and the facet totals of groups.
#include "Solids/FaceList.h"

#include "AcisGEI/AcisBody.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "SolidFixture.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

// Face 11: a triangle of 3 points; face 12: a quad of 4 points with a triangle on three of them.
void FillTwoFaces(FaceListClass& list) {
    list.BeginFace(11, 3, 3, 1);
    for (int i = 0; i < 3; ++i) {
        list.AddPointXYZ(11, i, 0, 0);
        list.AddNormal(11, Vec3f{0, 0, 1});
    }
    const int32_t tri[4] = {0, 1, 2, -1};
    list.AddFacet(11, tri, tri);
    list.BeginFace(12, 4, 4, 2);
    for (int i = 0; i < 4; ++i) {
        list.AddPointXYZ(12, i, 1, 0.5);
        list.AddNormal(12, Vec3f{0, 1, 0});
    }
    const int32_t quad[4] = {0, 1, 2, 3};
    const int32_t second[4] = {3, 2, 1, -1};
    list.AddFacet(12, quad, quad);
    list.AddFacet(12, second, second);
}

Bytes WriteChunk(const FaceListClass& list, int encoding) {
    std::FILE* file = std::tmpfile();
    EXPECT_EQ(list.Write(file, int16_t(encoding)), 1);
    Bytes bytes = Contents(file);
    std::fclose(file);
    return bytes;
}

void ExpectSameFaces(const FaceListClass& a, const FaceListClass& b) {
    ASSERT_EQ(a.GetFaceCount(), b.GetFaceCount());
    for (int i = 0; i < a.GetFaceCount(); ++i) {
        EXPECT_EQ(a.GetFaceId(i), b.GetFaceId(i));
        ASSERT_EQ(a.GetPointCount(i), b.GetPointCount(i));
        ASSERT_EQ(a.GetNormalCount(i), b.GetNormalCount(i));
        ASSERT_EQ(a.GetFacetCount(i), b.GetFacetCount(i));
        for (int k = 0; k < a.GetPointCount(i); ++k) {
            EXPECT_EQ(a.GetFacePoints(i)[k].x, b.GetFacePoints(i)[k].x);
            EXPECT_EQ(a.GetFacePoints(i)[k].y, b.GetFacePoints(i)[k].y);
            EXPECT_EQ(a.GetFacePoints(i)[k].z, b.GetFacePoints(i)[k].z);
        }
        for (int f = 0; f < a.GetFacetCount(i) * kFacetWords; ++f)
            if (f % kFacetWords < 8) {
                EXPECT_EQ(a.GetFaceIndices(i)[f], b.GetFaceIndices(i)[f]) << f;
            }
    }
}

TEST(FaceList, TwoFacesFlattenWithOffsetIndices) {
    FaceListClass list;
    FillTwoFaces(list);
    int32_t points = 0, facets = 0, normals = 0;
    Vec3f* flatPoints = nullptr;
    Vec3f* flatNormals = nullptr;
    int32_t* flatFacets = nullptr;
    list.CopyFacets(&points, &facets, &normals, &flatPoints, &flatNormals, &flatFacets);
    EXPECT_EQ(points, 7);
    EXPECT_EQ(normals, 7);
    EXPECT_EQ(facets, 3);
    ASSERT_NE(flatFacets, nullptr);
    const int32_t* second = flatFacets + kFacetWords; // the quad, first facet of face 12
    EXPECT_EQ(second[0], 3);
    EXPECT_EQ(second[3], 6);
    EXPECT_EQ(second[7], 6);
    EXPECT_EQ(second[8], 12);
    EXPECT_EQ(flatFacets[3], -1) << "a triangle keeps its -1";
    EXPECT_EQ(flatFacets[7], -1);
    const int32_t* third = flatFacets + 2 * kFacetWords;
    EXPECT_EQ(third[0], 6);
    EXPECT_EQ(third[3], -1);
    EXPECT_EQ(flatPoints[3].y, 1.0f);

    // Totals only, without arrays; and a copy of the list is a copy of its faces.
    int32_t p2 = 0, f2 = 0, n2 = 0;
    list.CopyFacets(&p2, &f2, &n2, nullptr, nullptr, nullptr);
    EXPECT_EQ(p2 + f2 + n2, 17);
    FaceListClass copy(list);
    ExpectSameFaces(copy, list);
    EXPECT_NE(copy.GetFacePoints(0), list.GetFacePoints(0));
}

TEST(FaceList, ChunkRoundTripsInBothEncodings) {
    FaceListClass list;
    FillTwoFaces(list);
    for (int encoding : kEncodings) {
        const Bytes written = WriteChunk(list, encoding);
        std::FILE* in = FileOf(written);
        FaceListClass read;
        ASSERT_EQ(read.Read(in, int16_t(encoding)), 1) << encoding;
        std::fclose(in);
        ExpectSameFaces(read, list);
        EXPECT_EQ(read.GetFaceIndices(1)[8], 0) << "the face id word is not stored";
        EXPECT_EQ(WriteChunk(read, encoding), written) << encoding;
    }
}

TEST(FaceList, PackedBlockRoundTripsInBothEncodings) {
    FaceListClass list;
    FillTwoFaces(list);
    for (int encoding : kEncodings) {
        std::FILE* file = std::tmpfile();
        ASSERT_EQ(WriteFaceListCompressed(&list, file, int16_t(encoding)), 1);
        WriteLongValue(file, encoding, 4711); // what follows the block in a record
        std::rewind(file);
        FaceListClass read;
        FaceListClass* into = &read;
        ASSERT_EQ(ReadFaceListCompressed(&into, file, int16_t(encoding)), 1) << encoding;
        EXPECT_EQ(ReadLongValue(file, encoding), 4711) << "the reader stands right after the block";
        std::fclose(file);
        ExpectSameFaces(read, list);
    }
    // An empty list still packs its group, version and reference.
    FaceListClass empty;
    std::FILE* file = std::tmpfile();
    ASSERT_EQ(WriteFaceListCompressed(&empty, file, kFileBinaryDrawing), 1);
    std::rewind(file);
    EXPECT_GT(ReadLongValue(file, kFileBinaryDrawing), 0);
    EXPECT_GT(ReadLongValue(file, kFileBinaryDrawing), 0);
    std::fclose(file);
}

TEST(FaceList, FailureFormAndDamagedStreams) {
    FaceListClass list;
    FaceListClass* into = &list;
    // The failure form: exactly two longs, nothing loaded.
    std::FILE* file = std::tmpfile();
    WriteLongValue(file, kFileBinaryDrawing, 0);
    WriteLongValue(file, kFileBinaryDrawing, 0);
    WriteLongValue(file, kFileBinaryDrawing, 99);
    std::rewind(file);
    EXPECT_EQ(ReadFaceListCompressed(&into, file, kFileBinaryDrawing), 0);
    EXPECT_EQ(ReadLongValue(file, kFileBinaryDrawing), 99);
    EXPECT_EQ(list.GetFaceCount(), 0);
    std::fclose(file);

    // A stream whose bytes were damaged, and sizes larger than the file: -1, nothing sized by them.
    FaceListClass source;
    FillTwoFaces(source);
    file = std::tmpfile();
    WriteFaceListCompressed(&source, file, kFileBinaryDrawing);
    Bytes bytes = Contents(file);
    std::fclose(file);
    Bytes damaged = bytes;
    for (size_t i = 10; i < damaged.size(); ++i)
        damaged[i] ^= 0x5A;
    Bytes huge = bytes;
    huge[4] = 0x7F; // compressed size far beyond the file
    for (const Bytes& bad : {damaged, huge}) {
        std::FILE* in = FileOf(bad);
        FaceListClass target;
        FaceListClass* at = &target;
        EXPECT_EQ(ReadFaceListCompressed(&at, in, kFileBinaryDrawing), -1);
        std::fclose(in);
    }
}

TEST(FaceList, DamagedChunksStopCleanly) {
    FaceListClass list;
    FillTwoFaces(list);
    const Bytes good = WriteChunk(list, kFileBinaryDrawing);
    // Version other than 1: 0 after the group end, nothing appended.
    Bytes version = good;
    version[1] = 2;
    // A face count far beyond the file, and a file cut short.
    Bytes count = good;
    count[6] = 0x7F;
    Bytes cut(good.begin(), good.begin() + long(good.size() / 2));
    for (const Bytes& bad : {version, count, cut}) {
        std::FILE* in = FileOf(bad);
        FaceListClass read;
        EXPECT_EQ(read.Read(in, kFileBinaryDrawing), 0);
        std::fclose(in);
    }
}

TEST(FaceList, FaceWithoutNormalsReadsBackWithoutThem) {
    PerFaceInfo face;
    face.Reset(5, 2, 0, 1);
    delete face.normals;
    face.normals = nullptr;
    face.AddPoint(Vec3f{1, 2, 3});
    for (int encoding : kEncodings) {
        std::FILE* file = std::tmpfile();
        face.Write(file, int16_t(encoding));
        std::rewind(file);
        PerFaceInfo read;
        ASSERT_EQ(read.Read(file, int16_t(encoding)), 1);
        std::fclose(file);
        EXPECT_EQ(read.faceId, 5);
        EXPECT_EQ(read.normals, nullptr);
        EXPECT_EQ(read.GetPointCount(), 1);
        ASSERT_NE(read.facets, nullptr);
        EXPECT_EQ(read.GetFacetCount(), 0);
    }
}

TEST(FaceList, ReversingTwiceRestoresTheFacets) {
    SurfaceEntity surface;
    FillTwoFaces(*surface.faceList);
    const FaceListClass before(*surface.faceList);
    ReverseEntityFacets(&surface);
    EXPECT_EQ(surface.faceList->GetFaceIndices(0)[0], 2) << "a triangle swaps corners 0 and 2";
    EXPECT_EQ(surface.faceList->GetFaceIndices(1)[0], 3) << "a quad swaps corners 0 and 3";
    EXPECT_EQ(surface.faceList->GetFaceNormals(0)[0].z, -1.0f);
    ReverseEntityFacets(&surface);
    ExpectSameFaces(*surface.faceList, before);
    EXPECT_EQ(surface.faceList->GetFaceNormals(0)[0].z, 1.0f);
}

TEST(FaceList, GroupTotalsSkipErasedMembers) {
    SurfaceEntity a, b;
    FillTwoFaces(*a.faceList);
    FillTwoFaces(*b.faceList);
    DrawingEntity group;
    group.attributes.kind = 22;
    ASSERT_TRUE(CreateLink(&a, &group, kLinkGroupMember, 0, kLinkMembership));
    ASSERT_TRUE(CreateLink(&b, &group, kLinkGroupMember, 0, kLinkMembership));
    b.attributes.erased = kErasedUndoable;
    int32_t points = 0, facets = 0;
    GetEntityFacetsByFace(&group, &points, &facets);
    EXPECT_EQ(points, 7);
    EXPECT_EQ(facets, 3);
    UnlinkPair(&a, &group);
    UnlinkPair(&b, &group);

    // Another kind has no facets at all.
    int32_t* flat = reinterpret_cast<int32_t*>(&points);
    int32_t count = 5;
    Vec3f* out = reinterpret_cast<Vec3f*>(&facets);
    DrawingEntity plane;
    plane.attributes.kind = 2;
    GetEntityFacets(&plane, &flat, &count, nullptr, nullptr, &out, nullptr, 1);
    EXPECT_EQ(flat, nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(out, nullptr);
}

// A surface given its body and never drawn, as the SAT import leaves one of its faces, has no face list
// yet: asking for its facets makes them, as it does for one whose list is empty.
TEST_F(SolidTest, SurfaceNeverFacetedIsFacetedWhenItsFacetsAreAsked) {
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(2, 3, 4, box).ok());
    ENTITY_LIST faces;
    ASSERT_TRUE(api_get_faces(box, faces).ok());
    FACE* first[1] = {static_cast<FACE*>(faces[0])};
    BODY* sheet = nullptr;
    ASSERT_TRUE(api_sheet_from_ff(1, first, sheet).ok());
    api_del_entity(box);
    auto* surface = new SurfaceEntity;
    ASSERT_EQ(AcisAttachBody(surface, sheet, 0), 1);
    drawing.AddEntity(surface);
    // The constructor makes the face list; it holds no face until the body is faceted.
    ASSERT_NE(surface->faceList, nullptr);
    ASSERT_EQ(surface->faceList->GetFaceCount(), 0);
    int32_t* facets = nullptr;
    int32_t points = 0, count = 0, normals = 0;
    Vec3f *pointArray = nullptr, *normalArray = nullptr;
    GetEntityFacets(surface, &facets, &points, &count, &normals, &pointArray, &normalArray, 2);
    EXPECT_GT(count, 0);
    EXPECT_GE(points, 4);
    EXPECT_NE(facets, nullptr);
    EXPECT_NE(pointArray, nullptr);
}

} // namespace
