// The shell command's build and thickness field on a 2-inch cube: the hollow's volume against its closed
// form, the face items of the open faces, the companion solid in the same undo group, and the typed
// thicknesses that are ignored or taken by magnitude.
#include "SolidFixture.h"

#include "Foundation/String.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Shell/QuickBar.h"
#include "Solids/ShellCommand.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPalettes.h"
#include "Solids/SolidPrimitives.h"
#include "Solids/SolidServices.h"
#include "UserIo/UndoList.h"

#include <vector>

namespace {

// The fixture points the global undo list and selection at its own members and takes them away
// again in TearDown, where the undo list is emptied before the base class is torn down.
class ShellCommandTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo;
        gSelection = &selection;
        // PickFaces writes to records[0] without growing the list, so the records must exist
        // beforehand.
        selection.records.assign(8, PickRecord());
        // BuildShell takes no thickness argument; it reads this default, and the volumes expected
        // below rest on 0.25.
        gFeatureDefaults.shellThickness = 0.25;
        // The point is the middle of the base, so the cube fills 0 to 2 on each axis. The points
        // handed to FaceAt are the middles of its faces.
        cube = new BlockSolid(Vec3{1, 1, 0}, 2, 2, 2);
        drawing.AddEntity(cube);
    }
    void TearDown() override {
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
    // One selection entry on the cube holding the faces.
    void PickFaces(const std::vector<int32_t>& faces) {
        selection.recordCount = 1;
        PickRecord& record = selection.records[0];
        record = PickRecord();
        record.entity = cube;
        record.pickKind = kPickFace;
        record.hitItems = faces;
        // The list is filled up to ten entries with -1, and hitCount tells how many are real. Give
        // at most ten faces: resize would cut a longer list while hitCount kept the full number.
        record.hitItems.resize(10, -1);
        record.hitCount = int32_t(faces.size());
    }
    // Runs to the end of the list without stopping at a match, so the latest one wins. The cast
    // goes by subtype alone, so ask only for a subtype that solids carry here.
    SolidEntity* Last(int subtype) const {
        SolidEntity* found = nullptr;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            if (node->entity && node->entity->attributes.subtype == subtype)
                found = static_cast<SolidEntity*>(node->entity);
        return found;
    }

    UndoList undo;
    SelectionSet selection;
    SolidEntity* cube = nullptr;
};

// The cube less its inside, open at the top: walls of t on five sides.
double OpenBoxVolume(double t) {
    // For t = 0.25 the inside is 1.5 * 1.5 * 1.75 = 3.9375, which leaves 4.0625. The height loses
    // t once only, because the top is open.
    return 8 - (2 - 2 * t) * (2 - 2 * t) * (2 - t);
}

} // namespace

TEST_F(ShellCommandTest, OneOpenFaceHollowsTheCubeInOneUndoGroup) {
    const int32_t top = FaceAt(Vec3{1, 1, 2});
    PickFaces({top});
    SolidEntity* shell = BuildShell(cube, false);
    ASSERT_NE(shell, nullptr);
    EXPECT_NEAR(BodyVolume(shell), OpenBoxVolume(0.25), 1e-6);
    EXPECT_NEAR(BodyVolume(shell), 4.0625, 1e-6);
    ASSERT_NE(FindSolidParamTable(shell, top), nullptr) << "the open face is the shell's one item";
    EXPECT_EQ(shell->paramTables->GetCount(), 1);
    EXPECT_EQ(cube->attributes.ownerState, kOwnerConsumed);
    EXPECT_EQ(Last(246), nullptr);
    EXPECT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    // Undo marks the shell as erased but keeps the object, so the pointer can still be read. The
    // cube, consumed by the build, is free again.
    EXPECT_TRUE(shell->IsErased());
    EXPECT_EQ(cube->attributes.ownerState, kOwnerFree);
}

TEST_F(ShellCommandTest, AnEntryOfThreeFacesGivesThreeItemsInItsOrder) {
    const std::vector<int32_t> faces = {FaceAt(Vec3{1, 1, 2}), FaceAt(Vec3{2, 1, 1}), FaceAt(Vec3{1, 0, 1})};
    PickFaces(faces);
    SolidEntity* shell = BuildShell(cube, false);
    ASSERT_NE(shell, nullptr);
    ASSERT_EQ(shell->paramTables->GetCount(), 3);
    // The items keep the order of the pick, with the face id as key, so a build that sorted the
    // faces or dropped one would show here.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<const SolidParamTable*>(shell->paramTables->At(i))->key, faces[size_t(i)]);
    // The three open faces meet in a corner, so each axis keeps a single wall and the inside
    // measures 2 - 0.25 = 1.75 each way.
    EXPECT_NEAR(BodyVolume(shell), 8 - 1.75 * 1.75 * 1.75, 1e-6);
}

TEST_F(ShellCommandTest, CtrlModeAddsTheCompanionToTheShellsUndoGroup) {
    PickFaces({FaceAt(Vec3{1, 1, 2})});
    SolidEntity* shell = BuildShell(cube, true);
    ASSERT_NE(shell, nullptr);
    SolidEntity* companion = Last(246);
    ASSERT_NE(companion, nullptr);
    DrawingEntity* first = nullptr;
    DrawingEntity* second = nullptr;
    // The link numbers fix the roles: 1 is the original cube, 2 the shell made from it.
    FindLinkedFrom(companion->links, 120, 1, &first);
    FindLinkedFrom(companion->links, 120, 2, &second);
    EXPECT_EQ(first, cube);
    EXPECT_EQ(second, shell);
    EXPECT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    EXPECT_TRUE(companion->IsErased()) << "one Undo takes the companion back with the shell";
    EXPECT_TRUE(shell->IsErased());
}

TEST_F(ShellCommandTest, TheFieldIgnoresZeroAndTakesAMagnitude) {
    PickFaces({FaceAt(Vec3{1, 1, 2})});
    SolidEntity* shell = BuildShell(cube, false);
    ASSERT_NE(shell, nullptr);
    // The callback is not handed a solid; it finds the shell through the prompt entity.
    SetPromptEntity(shell);
    const struct {
        const char16_t* text;
        double remembered;
    } cases[] = {{u"0", 0.25}, {u"-0.1", 0.1}};
    // The order matters: zero must leave the 0.25 of SetUp, which the second case then replaces
    // with 0.1, the magnitude of -0.1.
    for (const auto& c : cases) {
        String texts[6] = {String(c.text)};
        uint8_t types[6] = {11};
        ShellFieldCallback(texts, types, 0, 1);
        EXPECT_EQ(gFeatureDefaults.shellThickness, c.remembered) << c.remembered;
    }
}
