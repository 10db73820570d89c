// Face removal, tweaks, face replacement, face moves and simplification of feature solids.
#include "AcisGEI/AcisLocalOps.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/FaceOps.h"
#include "Kernel/Healing.h"

#include <algorithm>

namespace {

using AcisLocalOpsTest = AcisTest;

// AcisRegenTweakFaces is handed only the feature, so links of this kind are how the test ties the
// source and the tool solid to it.
constexpr int kLinkLocalOp = 92;

// The faces of the body whose box middles lie above the height.
std::vector<int32_t> FaceIdsAbove(ENTITY* body, double z) {
    // The comparison is strict, so a face lying exactly at the height is left out. With z = 10 on
    // a 10 block carrying a boss, the block's own top has its middle at 10 and stays out.
    std::vector<int32_t> ids;
    for (ENTITY* f : Faces(body))
        if (get_face_box(static_cast<FACE*>(f)).mid().z() > z)
            ids.push_back(AcisGetId(f));
    return ids;
}

// Takes the first face found at the height, whichever way it looks: the tweak test uses it for a
// bottom face. It gives 0 when no face lies there and raises no failure itself, so a wrong height
// shows up only in the operation that uses the id.
int32_t TopFaceId(ENTITY* body, double z) {
    for (ENTITY* f : Faces(body))
        if (FaceAtHeight(f, z))
            return AcisGetId(f);
    return 0;
}

// The operations read their faces from the feature's item list by id. The point of the item plays
// no part here and is left at the origin.
void AddFaces(SolidEntity& feature, const std::vector<int32_t>& ids) {
    for (int32_t id : ids) {
        FeatureItem item{Vec3{0, 0, 0}, id};
        feature.itemList.Append(&item);
    }
}

// The move is stored as two points. The first is the origin, so the second equals the vector
// itself.
void SetMove(SolidEntity& feature, const Vec3& vector) {
    const Vec3 points[2] = {{0, 0, 0}, vector};
    feature.SetPoints(points, 2);
}

// A 10 block with a 2 boss on its top.
BODY* BlockWithBoss() {
    // The boss spans 4 to 6 in x and y and 10 to 12 in z, so it only touches the block. The volume
    // is 1000 + 8 = 1008 and the faces are 6 + 5 = 11. The second argument of api_unite holds the
    // result; the first body is used up.
    BODY* block = BoxAt(0, 0, 0, 10, 10, 10);
    EXPECT_TRUE(api_unite(BoxAt(4, 4, 10, 2, 2, 2), block).ok());
    return block;
}

TEST_F(AcisLocalOpsTest, RemovingTheBossFacesGivesTheBlockAndKeepsTheOtherIds) {
    SolidEntity source, feature;
    AcisAttachBody(&source, BlockWithBoss(), 0);
    ASSERT_NEAR(Volume(source.body), 1008, 1e-9);
    const std::vector<int32_t> boss = FaceIdsAbove(source.body, 10);
    // Four boss sides with their middles at 11 and the boss top at 12.
    ASSERT_EQ(boss.size(), 5u);
    AddFaces(feature, boss);
    ASSERT_EQ(AcisRegenRemoveFaces(&source, &feature), 1);
    EXPECT_NEAR(Volume(feature.body), 1000, 1e-6);
    EXPECT_EQ(Faces(feature.body).size(), 6u);
    // The faces that stayed keep their ids.
    const std::vector<int32_t> kept = FaceIds(feature.body);
    // The source must still have its 11 faces here. Leaving out the 5 removed ones gives 6 ids to
    // find, which with the count of 6 above accounts for the whole result.
    for (int32_t id : FaceIds(source.body)) {
        if (std::find(boss.begin(), boss.end(), id) == boss.end()) {
            EXPECT_NE(std::find(kept.begin(), kept.end(), id), kept.end()) << id;
        }
    }
}

TEST_F(AcisLocalOpsTest, RemovingEveryFaceIsRefusedWithOneReport) {
    SolidEntity source, feature;
    AcisAttachBody(&source, BoxAt(0, 0, 0, 10, 10, 10), 0);
    AddFaces(feature, FaceIds(source.body));
    // The answer has to be queued before the call that raises the box.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(AcisRegenRemoveFaces(&source, &feature), 0);
    SYS_EndScriptedAnswers();
    EXPECT_EQ(feature.body, nullptr);
    EXPECT_NEAR(Volume(source.body), 1000, 1e-9);
}

TEST_F(AcisLocalOpsTest, ARemovalThatLeavesAHoleWarnsAndKeepsTheOldBody) {
    // A sheet of two faces of a block: taking one out leaves an open sheet.
    SolidEntity source, feature;
    BODY* block = BoxAt(0, 0, 0, 10, 10, 10);
    ENTITY_LIST faces;
    api_get_faces(block, faces);
    FACE* two[2] = {static_cast<FACE*>(faces[0]), static_cast<FACE*>(faces[1])};
    BODY* sheet = nullptr;
    ASSERT_TRUE(api_sheet_from_ff(2, two, sheet).ok());
    // The sheet is used after the block is gone, so it must not share faces with it.
    api_del_entity(block);
    AcisAttachBody(&source, sheet, 1);
    // Gives the feature a body to lose. The check at the end compares pointers, so an equal copy
    // would not pass.
    BODY* previous = BoxAt(0, 0, 0, 1, 1, 1);
    AcisAttachBody(&feature, previous, 1);
    AddFaces(feature, {FaceIds(source.body)[0]});
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(AcisRegenRemoveFaces(&source, &feature), 0);
    EXPECT_EQ(Text(SYS_LastScriptedBox().text), Numbered(31));
    EXPECT_EQ(Text(SYS_LastScriptedBox().caption), Numbered(1));
    SYS_EndScriptedAnswers();
    EXPECT_EQ(feature.body, previous);
}

TEST_F(AcisLocalOpsTest, ATopFaceMovedUpTwoGivesHeightTwelveWithTheSameIds) {
    SolidEntity source, feature;
    AcisAttachBody(&source, BoxAt(0, 0, 0, 10, 10, 10), 0);
    AddFaces(feature, {TopFaceId(source.body, 10)});
    SetMove(feature, Vec3{0, 0, 2});
    ASSERT_EQ(AcisRegenMoveFaces(&source, &feature), 1);
    const SPAbox box = get_body_box(feature.body);
    EXPECT_NEAR(box.high().z() - box.low().z(), 12, 1e-6);
    EXPECT_NEAR(Volume(feature.body), 1200, 1e-6);
    // The lists are compared unsorted, so the ids must also come back in the same order.
    EXPECT_EQ(FaceIds(feature.body), FaceIds(source.body));
    EXPECT_EQ(EdgeIds(feature.body), EdgeIds(source.body));
}

TEST_F(AcisLocalOpsTest, AMoveShorterThanTheResolutionBindsAnUnchangedCopy) {
    SolidEntity source, feature;
    AcisAttachBody(&source, BoxAt(0, 0, 0, 10, 10, 10), 0);
    AddFaces(feature, {TopFaceId(source.body, 10)});
    SetMove(feature, Vec3{0, 0, 0.000001});
    ASSERT_EQ(AcisRegenMoveFaces(&source, &feature), 1);
    // Really moving the 10 x 10 face by 0.000001 would add 0.0001 to the volume, far beyond this
    // tolerance, so a tiny move cannot pass for no move.
    EXPECT_NEAR(Volume(feature.body), 1000, 1e-9);
}

TEST_F(AcisLocalOpsTest, AMoveUpToABodyWhoseFacesAreGoneIsAReportedFailure) {
    SolidEntity source, feature;
    AcisAttachBody(&source, BoxAt(0, 0, 0, 10, 10, 10), 0);
    // An id that no face of the source is meant to carry; the move itself would be valid.
    AddFaces(feature, {987654});
    SetMove(feature, Vec3{0, 0, 2});
    feature.optionWords[0] = 10;
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(AcisRegenMoveFaces(&source, &feature), 0);
    SYS_EndScriptedAnswers();
    EXPECT_EQ(feature.body, nullptr);
}

TEST_F(AcisLocalOpsTest, ATweakThatPassesOnlyReversedBindsThatResult) {
    // The top face takes the bottom face of a block standing on z = 12: that face looks down, so only the
    // reversed surface keeps the block outward.
    SolidEntity source, tool, feature;
    AcisAttachBody(&source, BoxAt(0, 0, 0, 10, 10, 10), 0);
    AcisAttachBody(&tool, BoxAt(0, 0, 12, 10, 10, 10), 0);
    feature.refId1 = TopFaceId(source.body, 10);
    // The tool fills z = 12 to 22, so the face found at 12 is its bottom.
    feature.refId2 = TopFaceId(tool.body, 12);
    ASSERT_TRUE(CreateLink(&source, &feature, kLinkLocalOp, 0, 0));
    ASSERT_TRUE(CreateLink(&tool, &feature, kLinkLocalOp, 0, 0));
    ASSERT_EQ(AcisRegenTweakFaces(&feature), 1);
    EXPECT_NEAR(Volume(feature.body), 1200, 1e-6);
    // The tweaked face keeps the source's id and does not take over the tool's.
    EXPECT_EQ(FaceIds(feature.body), FaceIds(source.body));
    UnlinkPair(&source, &feature);
    UnlinkPair(&tool, &feature);
}

TEST_F(AcisLocalOpsTest, MergingFacesOfPlanesCountsTheFaces) {
    SolidEntity solid;
    BODY* body = BoxAt(0, 0, 0, 1, 1, 1);
    ASSERT_TRUE(api_unite(BoxAt(1, 0, 0, 1, 1, 1), body).ok());
    AcisAttachBody(&solid, body, 1);
    // Each block loses the shared side, 5 + 5 = 10; the four coplanar pairs are still separate
    // faces.
    ASSERT_EQ(Faces(solid.body).size(), 10u);
    // Starting at -1 keeps an entry that was never written from passing as an expected 0.
    int32_t counts[4] = {-1, -1, -1, -1};
    ASSERT_EQ(AcisMergeFaces(&solid, counts), 1);
    // Planes only: nothing but analytic faces before and after, fewer of them after.
    EXPECT_EQ(counts[0], 0);
    // Entries 0 and 1 count the other and the analytic faces before the merge, entries 2 and 3 the
    // same after it. Joining four pairs gives 10 - 4 = 6.
    EXPECT_EQ(counts[1], 10);
    EXPECT_EQ(counts[2], 0);
    EXPECT_EQ(counts[3], 6);
    EXPECT_EQ(Faces(solid.body).size(), 6u);
    EXPECT_NEAR(Volume(solid.body), 2, 1e-6);
}

TEST_F(AcisLocalOpsTest, SplineFacesThatAreReallyPlanesBecomePlanesKeepingTheirIds) {
    BODY* block = BoxAt(0, 0, 0, 2, 3, 4);
    ENTITY* converted = nullptr;
    ASSERT_TRUE(api_convert_to_spline(block, converted).ok());
    // The conversion works in place, so the code below can go on using the block.
    ASSERT_EQ(converted, block);
    // Read after the conversion, so the comparison below tests only whether simplifying keeps the
    // ids.
    const std::vector<int32_t> ids = FaceIds(block);
    int32_t other = -1, analytic = -1;
    AcisCountAnalyticFaces(block, &other, &analytic);
    ASSERT_EQ(other, 6);
    ASSERT_EQ(analytic, 0);
    ASSERT_TRUE(api_simplify_body(block).ok());
    AcisCountAnalyticFaces(block, &other, &analytic);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(analytic, 6);
    EXPECT_EQ(FaceIds(block), ids);
    EXPECT_NEAR(Volume(block), 24, 1e-6);
    // No entity was given this body, so the test deletes it itself.
    api_del_entity(block);

    // Two spline blocks side by side: once planes, the faces on one plane merge.
    SolidEntity solid;
    BODY* pair = BoxAt(0, 0, 0, 1, 1, 1);
    ASSERT_TRUE(api_unite(BoxAt(1, 0, 0, 1, 1, 1), pair).ok());
    ASSERT_TRUE(api_convert_to_spline(pair, converted).ok());
    AcisAttachBody(&solid, pair, 1);
    int32_t counts[4] = {-1, -1, -1, -1};
    ASSERT_EQ(AcisMergeFaces(&solid, counts), 1);
    // The first two entries describe the body before it is simplified; counted afterwards they
    // would read 0 and 10, as for the plane blocks above.
    EXPECT_EQ(counts[0], 10);
    EXPECT_EQ(counts[1], 0);
    EXPECT_EQ(counts[2], 0);
    EXPECT_EQ(counts[3], 6);
    EXPECT_NEAR(Volume(solid.body), 2, 1e-6);
}

} // namespace
