// The local face features on a 2-inch cube: offset and move faces from the picks, one face item per
// picked face after the entries are split, the field edits that change every item in one undo group,
// and the failed build that leaves the feature unlinked and erased with nothing recorded.
#include "SolidFixture.h"

#include "Foundation/String.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "Shell/QuickBar.h"
#include "Solids/LocalFaceCommands.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPalettes.h"
#include "Solids/SolidPrimitives.h"
#include "Solids/SolidServices.h"
#include "UserIo/UndoList.h"

#include <vector>

namespace {

class LocalFaceCommandsTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo;
        gSelection = &selection;
        ASSERT_TRUE(SYS_InitDialogClasses());
        gQuickBar = new QuickBar();
        // The bar is never painted here: the tests draw through a recording backend of their own.
        gQuickBar->Close();
        // The solids draw through the recording backend of these tests, which knows only its own contexts.
        gCurrentDC = nullptr;
        selection.records.assign(8, PickRecord());
        gFeatureDefaults.offsetLength = 0.25;
        cube = new BlockSolid(Vec3{1, 1, 0}, 2, 2, 2);
        drawing.AddEntity(cube);
    }
    void TearDown() override {
        AttachPromptEntity(nullptr);
        delete gQuickBar;
        gQuickBar = nullptr;
        gCurrentDC = nullptr;
        undo.ClearAll();
        gUndoList = nullptr;
        gSelection = nullptr;
        SolidTest::TearDown();
    }
    int32_t FaceAt(const Vec3& point) {
        int32_t id = -1;
        Vec3 found;
        double u = 0, v = 0;
        EXPECT_TRUE(PickFaceAtPoint(cube, point, &id, &found, &u, &v));
        return id;
    }
    // One selection entry on the cube holding all the faces, as a pick that returned several at once.
    void PickFaces(const std::vector<int32_t>& faces) {
        selection.recordCount = 1;
        PickRecord& record = selection.records[0];
        record = PickRecord();
        record.entity = cube;
        record.pickKind = kPickFace;
        record.hitItems = faces;
        record.hitItems.resize(10, -1);
        record.hitCount = int32_t(faces.size());
    }

    UndoList undo;
    SelectionSet selection;
    SolidEntity* cube = nullptr;
};

} // namespace

TEST_F(LocalFaceCommandsTest, OffsetOfThreeFacesIsOneSolidAndItsFieldChangesEveryItemInOneGroup) {
    const std::vector<int32_t> faces = {FaceAt(Vec3{1, 1, 2}), FaceAt(Vec3{2, 1, 1}), FaceAt(Vec3{1, 0, 1})};
    PickFaces(faces);
    SolidEntity* offset = BuildOffsetFaces(cube);
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->attributes.subtype, 239);
    EXPECT_EQ(FaceItemValues(offset), (std::vector<double>{0.25, 0.25, 0.25}));
    EXPECT_NEAR(BodyVolume(offset), 2.25 * 2.25 * 2.25, 1e-6);
    DrawingEntity* source = nullptr;
    FindLinkedFrom(offset->links, 85, 1, &source);
    EXPECT_EQ(source, cube);
    EXPECT_EQ(undo.CountGroups(), 1);

    AttachPromptEntity(offset);
    const String typed[1] = {String(u"0.5")};
    OffsetFacesFieldCallback(typed, nullptr, 0, 0);
    EXPECT_EQ(offset->paramValues[0], 0.5);
    EXPECT_EQ(FaceItemValues(offset), (std::vector<double>{0.5, 0.5, 0.5}));
    EXPECT_NEAR(BodyVolume(offset), 2.5 * 2.5 * 2.5, 1e-6);
    EXPECT_EQ(undo.CountGroups(), 2) << "the edit is one group of its own";
    undo.Undo(1, 0);
    EXPECT_EQ(FaceItemValues(offset), (std::vector<double>{0.25, 0.25, 0.25}));
}

TEST_F(LocalFaceCommandsTest, FlaggedFieldOnlyRemembersTheValue) {
    PickFaces({FaceAt(Vec3{1, 1, 2})});
    SolidEntity* offset = BuildOffsetFaces(cube);
    ASSERT_NE(offset, nullptr);
    AttachPromptEntity(offset);
    const String typed[1] = {String(u"0.75")};
    OffsetFacesFieldCallback(typed, nullptr, 0, 1);
    EXPECT_EQ(gFeatureDefaults.offsetLength, 0.75);
    EXPECT_EQ(offset->paramValues[0], 0.25);
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(LocalFaceCommandsTest, MovedTopFaceFollowsTheTypedDisplacementFromTheSameFromPoint) {
    const int32_t top = FaceAt(Vec3{1, 1, 2});
    PickFaces({top});
    SolidEntity* move = BuildMoveFaces(cube, Vec3{0, 0, 0}, Vec3{0, 0, 1});
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->attributes.subtype, 234);
    EXPECT_EQ(FaceItemValues(move), (std::vector<double>{0}));
    EXPECT_NEAR(BodyVolume(move), 12, 1e-6);
    AttachPromptEntity(move);
    const String typed[3] = {String(u"0"), String(u"0"), String(u"3")};
    MoveFacesFieldCallback(typed, nullptr, 2, 0);
    ASSERT_EQ(move->pointCount, 2);
    EXPECT_EQ(move->points[0].z, 0);
    EXPECT_EQ(move->points[1].z, 3);
    EXPECT_NEAR(BodyVolume(move), 20, 1e-6);
}

TEST_F(LocalFaceCommandsTest, FailedBuildIsUnlinkedErasedAndUnrecorded) {
    // A face id the cube does not have: nothing to offset.
    PickFaces({987654});
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(BuildOffsetFaces(cube), nullptr);
    SolidEntity* failed = nullptr;
    for (EntityListNode* node = drawing.head; node; node = node->next)
        if (node->entity && node->entity->attributes.subtype == 239)
            failed = static_cast<SolidEntity*>(node->entity);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->attributes.erased, kErasedUndoable);
    DrawingEntity* source = nullptr;
    EXPECT_FALSE(FindLinkedFrom(failed->links, 85, 1, &source));
    EXPECT_EQ(undo.CountGroups(), 0);
}
