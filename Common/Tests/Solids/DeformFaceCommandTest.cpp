// The deform-face features: a pressure on a cube's face and on a sheet's face with the values every
// feature starts with, a typed value in one undo group of its own, a feature that cannot be built left
// unlinked and erased with nothing recorded, and the handle that moves only by more than 0.0001.
#include "Solids/DeformFaceCommand.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "Curves/PointEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Kernel/Api.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityLink.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "Shell/QuickBar.h"
#include "Solids/SolidPrimitives.h"
#include "Solids/SolidServices.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/UndoList.h"

#include "SolidFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Returns the id of the first face collected, or -1 if the entity has none. The id is copied out
// before the array goes away.
int32_t DeformFirstFace(DrawingEntity* entity) {
    DynArray ids(sizeof(int32_t), 10);
    AcisCollectIds(entity, kIdFaces, &ids);
    return ids.GetCount() > 0 ? *static_cast<const int32_t*>(ids.At(0)) : -1;
}

// A 2 x 3 sheet of one face in the z = 0 plane.
BODY* DeformSheetBody() {
    BODY* box = nullptr;
    EXPECT_TRUE(api_make_cuboid(2, 3, 4, box).ok());
    ENTITY_LIST faces;
    EXPECT_TRUE(api_get_faces(box, faces).ok());
    FACE* first[1] = {static_cast<FACE*>(faces[0])};
    BODY* sheet = nullptr;
    EXPECT_TRUE(api_sheet_from_ff(1, first, sheet).ok());
    // The box is deleted before returning, so the caller receives only the sheet body and has to
    // attach it to an entity.
    api_del_entity(box);
    return sheet;
}

// Provides a cube spanning 0 to 2 on every axis, the id of its top face, and the undo list and
// prompt bar that the deform commands reach through globals.
class DeformFaceCommandTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo;
        ASSERT_TRUE(SYS_InitDialogClasses());
        gQuickBar = new QuickBar();
        // Never painted: the prompt bar only keeps the attached entity here.
        gQuickBar->Close();
        gCurrentDC = nullptr;
        // A new feature takes its first value from this global, and typing changes it. It is reset
        // here and again in TearDown so that no test sees another's number.
        gDeformValue = 500.0;
        cube = new BlockSolid(Vec3{1, 1, 0}, 2, 2, 2);
        drawing.AddEntity(cube);
        Vec3 found;
        double u = 0, v = 0;
        // The point is the middle of the top face, clear of its edges, so the pick has one face to
        // choose.
        ASSERT_TRUE(PickFaceAtPoint(cube, Vec3{1, 1, 2}, &top, &found, &u, &v));
    }
    void TearDown() override {
        // The attached entity is let go while the bar still exists, and before the drawing is torn
        // down.
        AttachPromptEntity(nullptr);
        delete gQuickBar;
        gQuickBar = nullptr;
        gCurrentDC = nullptr;
        undo.ClearAll();
        gUndoList = nullptr;
        gDeformValue = 500.0;
        SolidTest::TearDown();
    }

    UndoList undo;
    SolidEntity* cube = nullptr;
    int32_t top = -1;
};

} // namespace

TEST_F(DeformFaceCommandTest, PressureOnACubeFaceIsOneFeatureAndATypedValueOneGroupOfItsOwn) {
    DrawingEntity* made = MakeDeformFeature(0, cube, {}, top, nullptr);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->Kind(), kSolidKind);
    auto* feature = static_cast<SolidEntity*>(made);
    EXPECT_EQ(feature->attributes.subtype, 244);
    EXPECT_EQ(feature->refId1, top);
    EXPECT_EQ(feature->optionWords[0], 0);
    EXPECT_EQ(feature->optionWords[2], 70);
    // The first value is the global 500 set in SetUp.
    EXPECT_EQ(std::vector<double>(feature->paramValues, feature->paramValues + 5),
              (std::vector<double>{500, 2, 2, 0.5, 0.5}));
    EXPECT_NE(feature->body, nullptr);
    DrawingEntity* source = nullptr;
    FindLinkedFrom(feature->links, 94, 1, &source);
    EXPECT_EQ(source, cube);
    EXPECT_EQ(cube->attributes.ownerState, 1);
    EXPECT_EQ(undo.CountGroups(), 1);
    EXPECT_EQ(GetPromptEntity(1), feature) << "the value field edits the new feature";
    // The value field edits whichever entity is attached, so the feature has to be attached before
    // the callback runs.
    AttachPromptEntity(feature);

    const String typed[1] = {String(u"250")};
    DeformValueFieldCallback(typed, nullptr, 0, 0);
    EXPECT_EQ(feature->paramValues[0], 250);
    EXPECT_EQ(undo.CountGroups(), 2);
    // Only the typed value is undone; the group that created the feature stays in the list.
    undo.Undo(1, 0);
    EXPECT_EQ(feature->paramValues[0], 500);

    // With the handle of another feature attached, a typed value is only remembered.
    auto* handle = new PointEntity(1.0, 1.0, 3.0);
    drawing.AddEntity(handle);
    AttachPromptEntity(handle);
    const String again[1] = {String(u"125")};
    DeformValueFieldCallback(again, nullptr, 0, 0);
    EXPECT_EQ(gDeformValue, 125);
    EXPECT_EQ(feature->paramValues[0], 500);
}

TEST_F(DeformFaceCommandTest, PressureOnASheetFaceIsASurfaceFeatureWithTheStartingValues) {
    auto* sheet = new SurfaceEntity;
    ASSERT_EQ(AcisAttachBody(sheet, DeformSheetBody(), 0), 1);
    drawing.AddEntity(sheet);
    const int32_t face = DeformFirstFace(sheet);
    ASSERT_GE(face, 0);
    DrawingEntity* made = MakeDeformFeature(0, sheet, {}, face, nullptr);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->Kind(), kSurfaceKind);
    auto* feature = static_cast<SurfaceEntity*>(made);
    EXPECT_EQ(feature->attributes.subtype, 58);
    // A surface feature stores its data differently from a solid one: the face id is in bodyIndex
    // instead of refId1, and the 70 is the sixth parameter instead of an option word.
    EXPECT_EQ(feature->bodyIndex, face);
    EXPECT_EQ(feature->optionA, 0);
    EXPECT_EQ(std::vector<double>(feature->paramValues, feature->paramValues + 6),
              (std::vector<double>{500, 2, 2, 0.5, 0.5, 70}));
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(DeformFaceCommandTest, AFeatureThatCannotBeBuiltIsErasedUnlinkedAndNotRecorded) {
    // Kind 1 is given two points, one on the top face and one an inch above it. The face id 987654
    // is not on the cube, so the build fails after the feature and its handle have been added.
    const Vec3 points[2] = {Vec3{1, 1, 2}, Vec3{1, 1, 3}};
    EXPECT_EQ(MakeDeformFeature(1, cube, {}, 987654, points), nullptr);
    EXPECT_EQ(undo.CountGroups(), 0);
    int erased = 0;
    for (EntityListNode* node = drawing.head; node; node = node->next)
        if (node->entity != cube && node->entity->attributes.erased == kErasedUndoable) {
            ++erased;
            EXPECT_EQ(node->entity->links, nullptr) << "left linked";
        }
    EXPECT_EQ(erased, 2) << "the feature and its handle";
    // The cube is free again, as if the command had not run.
    EXPECT_EQ(cube->attributes.ownerState, 0);
}

TEST_F(DeformFaceCommandTest, TheHandleMovesOnlyByMoreThanATenThousandth) {
    PointEntity point(1.0, 1.0, 3.0);
    // The limit applies to each coordinate, not to the distance. The first move is 0.00005 in x
    // and 0.00009 in z, a distance of about 0.000103, yet the point stays. The second moves 0.0002
    // in y alone and is accepted.
    const struct {
        Vec3 to;
        bool moves;
    } cases[] = {
        {{1.00005, 1.0, 3.00009}, false},
        {{1.0, 1.0002, 3.0}, true},
    };
    for (const auto& c : cases) {
        const Vec3 start = point.points[0];
        EXPECT_EQ(MoveDeformPoint(&point, start, c.to), c.moves);
        // A refused move must leave the point exactly at its start, not partly shifted.
        EXPECT_NEAR((point.points[0] - (c.moves ? c.to : start)).Length(), 0, 1e-12);
    }
}
