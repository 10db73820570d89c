// Splits of entity bodies by planes and sheets and into lumps: the pieces, their volumes and their ids.
#include "AcisGEI/AcisSolSplit.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisSolBoolean.h"
#include "AcisTestSupport.h"
#include "Foundation/DynArray.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include <algorithm>

namespace {

using AcisSolSplitTest = AcisTest;

BODY* PieceAt(const DynArray& pieces, int i) {
    return static_cast<BODY*>(pieces.At(i));
}

void DeletePieces(DynArray& pieces) {
    for (int i = 0; i < pieces.GetCount(); ++i)
        api_del_entity(PieceAt(pieces, i));
    pieces.RemoveAll();
}

bool HasIds(BODY* body) {
    for (int32_t id : FaceIds(body))
        if (id != kNoId)
            return true;
    return false;
}

TEST_F(AcisSolSplitTest, APlaneThroughABlockGivesItsPiecesWithoutIds) {
    struct Case {
        const char* name;
        Vec3 point, normal;
        int16_t keepBehind, requireCut;
        int16_t result;
        std::vector<double> volumes;
    };
    const Case cases[] = {
        {"through the middle", {1, 0, 0}, {1, 0, 0}, 0, 0, 1, {4, 4}},
        {"keep behind", {1.5, 0, 0}, {1, 0, 0}, 1, 0, 1, {6}},
        {"turned plane", {1, 1, 1}, {0.6, 0.8, 0}, 0, 1, 1, {4, 4}},
        {"missing, cut required", {5, 0, 0}, {1, 0, 0}, 0, 1, 0, {}},
        // Nothing cut and none required: the whole block, even when it lies in front of the plane.
        {"missing behind", {-5, 0, 0}, {1, 0, 0}, 0, 0, 1, {8}},
        {"missing in front", {5, 0, 0}, {1, 0, 0}, 0, 0, 1, {8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolidEntity block;
        AcisAttachBody(&block, BoxAt(0, 0, 0, 2, 2, 2), 1);
        DynArray pieces;
        SplitPlaneRequest request{c.point, c.normal, &pieces, c.keepBehind, c.requireCut};
        ASSERT_EQ(AcisSplitBody(&block, request), c.result);
        std::vector<double> volumes;
        for (int i = 0; i < pieces.GetCount(); ++i) {
            volumes.push_back(Volume(PieceAt(pieces, i)));
            EXPECT_FALSE(HasIds(PieceAt(pieces, i)));
        }
        std::sort(volumes.begin(), volumes.end());
        ASSERT_EQ(volumes.size(), c.volumes.size());
        for (size_t i = 0; i < volumes.size(); ++i)
            EXPECT_NEAR(volumes[i], c.volumes[i], 1e-6);
        // The block itself is untouched and keeps its ids.
        EXPECT_NEAR(Volume(static_cast<BODY*>(AcisGetEntity(&block))), 8, 1e-9);
        EXPECT_TRUE(HasIds(static_cast<BODY*>(AcisGetEntity(&block))));
        DeletePieces(pieces);
    }
    // Keep-behind gives the piece opposite the normal.
    SolidEntity block;
    AcisAttachBody(&block, BoxAt(0, 0, 0, 2, 2, 2), 1);
    DynArray pieces;
    SplitPlaneRequest request{{1.5, 0, 0}, {1, 0, 0}, &pieces, 1, 0};
    ASSERT_EQ(AcisSplitBody(&block, request), 1);
    ASSERT_EQ(pieces.GetCount(), 1);
    EXPECT_NEAR(PlacedCentre(PieceAt(pieces, 0)).x(), 0.75, 1e-6);
    DeletePieces(pieces);
}

TEST_F(AcisSolSplitTest, ASheetSplitKeepsTheIdsOfTheBody) {
    SolidEntity block;
    SurfaceEntity sheet;
    AcisAttachBody(&block, BoxAt(0, 0, 0, 2, 2, 2), 1);
    BODY* plate = BoxAt(-1, -1, 0.5, 4, 4, 1);
    ENTITY* bottom = nullptr;
    for (ENTITY* f : Faces(plate))
        if (FaceAtHeight(f, 0.5))
            bottom = f;
    FACE* one[1] = {static_cast<FACE*>(bottom)};
    BODY* face = nullptr;
    ASSERT_TRUE(api_sheet_from_ff(1, one, face).ok());
    api_del_entity(plate);
    api_body_to_2d(face);
    AcisAttachBody(&sheet, face, 1);
    // The pieces' faces carry the block's ids, and the cut faces the sheet's.
    std::vector<int32_t> ids = FaceIds(AcisGetEntity(&block));
    ids.push_back(FaceIds(AcisGetEntity(&sheet))[0]);

    DynArray pieces;
    ASSERT_EQ(AcisSeparateBody(&block, &sheet, &pieces), 1);
    ASSERT_EQ(pieces.GetCount(), 2);
    std::vector<double> volumes{Volume(PieceAt(pieces, 0)), Volume(PieceAt(pieces, 1))};
    std::sort(volumes.begin(), volumes.end());
    EXPECT_NEAR(volumes[0], 2, 1e-6);
    EXPECT_NEAR(volumes[1], 6, 1e-6);
    for (int i = 0; i < 2; ++i)
        for (int32_t id : FaceIds(PieceAt(pieces, i))) {
            if (id != kNoId) {
                EXPECT_NE(std::find(ids.begin(), ids.end(), AcisBaseId(id)), ids.end()) << id;
            }
        }
    EXPECT_TRUE(HasIds(PieceAt(pieces, 0)));
    EXPECT_TRUE(HasIds(PieceAt(pieces, 1)));
    DeletePieces(pieces);
}

TEST_F(AcisSolSplitTest, LumpsWithVolumeAreHandedBack) {
    SolidEntity one, two, both;
    AcisAttachBody(&one, BoxAt(0, 0, 0, 1, 1, 1), 1);
    AcisAttachBody(&two, BoxAt(3, 0, 0, 2, 1, 1), 1);
    ASSERT_EQ(AcisCombineBodies(&one, &two, &both), 1);
    DynArray pieces;
    ASSERT_EQ(AcisSeparateLumps(&one, &pieces), 1);
    EXPECT_EQ(pieces.GetCount(), 0);
    ASSERT_EQ(AcisSeparateLumps(&both, &pieces), 1);
    ASSERT_EQ(pieces.GetCount(), 2);
    EXPECT_NEAR(Volume(PieceAt(pieces, 0)) + Volume(PieceAt(pieces, 1)), 3, 1e-6);
    DeletePieces(pieces);
}

TEST_F(AcisSolSplitTest, TheFaceAverageServesABodyOfManyFaces) {
    // A sheet of more faces than the old scratch buffer held: no volume, so the centre is the mean of the
    // faces' middles.
    BODY* cell = BoxAt(0, 0, 0, 1, 1, 1);
    ENTITY* bottom = nullptr;
    for (ENTITY* f : Faces(cell))
        if (FaceAtHeight(f, 0))
            bottom = f;
    FACE* one[1] = {static_cast<FACE*>(bottom)};
    BODY* strip = nullptr;
    ASSERT_TRUE(api_sheet_from_ff(1, one, strip).ok());
    api_del_entity(cell);
    // Doubled twelve times: 4096 unit squares in a row.
    int faces = 1;
    for (int i = 0; i < 12; ++i, faces *= 2) {
        BODY* copy = nullptr;
        ASSERT_TRUE(api_copy_body(strip, copy).ok());
        api_apply_transf(copy, translate_transf(SPAvector(faces, 0, 0)));
        api_change_body_trans(copy, nullptr, 0);
        ASSERT_TRUE(api_combine_body(copy, strip).ok());
    }
    ASSERT_EQ(Faces(strip).size(), 4096u);
    const int kFaces = faces;
    Vec3 centre;
    AcisBodyMassByFaces(centre, strip);
    EXPECT_NEAR(centre.x, kFaces / 2.0, 1e-6);
    EXPECT_NEAR(centre.y, 0.5, 1e-6);
    EXPECT_NEAR(centre.z, 0, 1e-6);
    api_del_entity(strip);
}

} // namespace
