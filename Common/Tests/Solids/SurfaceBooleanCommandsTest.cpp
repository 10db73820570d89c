// The surface booleans, join and split without a window: what each makes, which inputs it uses up, its
// one undo group, and the boxes the join shows.
#include "Solids/SurfaceBooleanCommands.h"

#include "SolidFixture.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Shell/CommandState.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/UndoList.h"

#include "Kernel/Api.h"

#include <vector>

namespace {

// Points the global undo list and selection at members of the fixture for the length of each test,
// so the commands find them without a window.
class SurfaceBooleanTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo;
        gSelection = &selection;
        // The join options are a global that some tests change, so each test starts from a fresh
        // set; otherwise a gap tolerance of 0.25 from one test would reach the next.
        gJoinOptions = JoinOptions();
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        // The undo groups concern entities of the drawing, so they are dropped before the base
        // class takes down what it set up.
        undo.ClearAll();
        gUndoList = nullptr;
        gSelection = nullptr;
        SolidTest::TearDown();
    }
    // A surface of one face of a 10 block about the origin, by its place in the block's face order.
    SurfaceEntity* BlockFace(int which) {
        // The block is only a source for the sheet and is deleted once the sheet exists, after
        // which the face pointer must not be used. Valid places are 0 to 5. Equal blocks at the
        // same spot let sheets from several calls meet edge to edge.
        BODY* block = nullptr;
        api_make_cuboid(10, 10, 10, block);
        ENTITY_LIST faces;
        api_get_faces(block, faces);
        FACE* face = static_cast<FACE*>(faces[which]);
        BODY* sheet = nullptr;
        EXPECT_TRUE(api_sheet_from_ff(1, &face, sheet).ok());
        api_del_entity(block);
        SurfaceEntity* surface = NewConstructionSurface(225);
        AcisAttachBody(surface, sheet, 1);
        drawing.AddEntity(surface);
        return surface;
    }
    static DynArray ListOf(const std::vector<DrawingEntity*>& entities) {
        DynArray list;
        for (DrawingEntity* e : entities)
            list.Append(e);
        return list;
    }
    // Erased entities are skipped, so a surface that undo has taken back does not count even while
    // its node is still in the list.
    std::vector<DrawingEntity*> Live(int kind) const {
        std::vector<DrawingEntity*> out;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            if (node->entity->Kind() == kind && !node->entity->IsErased())
                out.push_back(node->entity);
        return out;
    }
    // Compares with the string table's text for the number, so the tests do not depend on the
    // wording. Only the last box shown is looked at.
    static bool BoxSaid(uint32_t number) {
        return SYS_LastScriptedBox().text == StringRef(StringNo(number)).GetString();
    }

    UndoList undo;
    SelectionSet selection;
};

TEST_F(SurfaceBooleanTest, ASurfaceWithItselfMakesNothingAndNoGroup) {
    SurfaceEntity* face = BlockFace(0);
    // Groups are compared with the count before the call, so whatever the set-up recorded does not
    // matter.
    const int32_t groups = undo.CountGroups();
    for (int16_t operation : {0, 1, 2})
        EXPECT_EQ(BuildSurfaceBoolean(face, face, operation), nullptr);
    EXPECT_EQ(undo.CountGroups(), groups);
    EXPECT_EQ(Live(15).size(), 1u);
    EXPECT_EQ(face->attributes.ownerState, kOwnerFree);
}

TEST_F(SurfaceBooleanTest, ABooleanUsesUpBothInputsInOneGroup) {
    SolidEntity* first = MakeTenBlock(drawing);
    // A ball standing out of the block's side.
    auto* second = new SolidEntity;
    second->attributes.subtype = 16;
    BODY* ball = nullptr;
    // The ball spans x from 2 to 8 around its center at x = 5.
    api_solid_sphere(SPAposition(5, 0, 0), 3, ball);
    AcisAttachBody(second, ball, 1);
    drawing.AddEntity(second);
    const int32_t groups = undo.CountGroups();
    SurfaceEntity* united = BuildSurfaceBoolean(first, second, 0);
    ASSERT_NE(united, nullptr);
    EXPECT_EQ(united->attributes.subtype, 33);
    EXPECT_EQ(undo.CountGroups(), groups + 1);
    EXPECT_EQ(first->attributes.ownerState, kOwnerConsumed);
    EXPECT_EQ(second->attributes.ownerState, kOwnerConsumed);
    DrawingEntity* input = nullptr;
    // Link number 2 leads back to the second input, so the order in which the inputs were given is
    // kept.
    ASSERT_TRUE(FindLinkedFrom(united->links, 75, 2, &input));
    EXPECT_EQ(input, second);
    // One undo step has to free both inputs and remove the result. No entity of kind 15 is left
    // afterwards, as both inputs are solids.
    undo.Undo(1, 0);
    EXPECT_EQ(first->attributes.ownerState, kOwnerFree);
    EXPECT_TRUE(Live(15).empty());
}

TEST_F(SurfaceBooleanTest, SheetsClosingAShellJoinAndSaySo) {
    std::vector<DrawingEntity*> faces;
    for (int i = 0; i < 6; ++i)
        faces.push_back(BlockFace(i));
    DynArray list = ListOf(faces);
    // Differs from the 0.5 the join command starts with, so finding 0.25 in the surface's first
    // value shows that the option in force was stored.
    gJoinOptions.gapTolerance = 0.25;
    // The answer has to be queued before the join, which shows its box during the call.
    SYS_ScriptBoxAnswer(SysButtonOk);
    const int32_t groups = undo.CountGroups();
    SurfaceEntity* joined = nullptr;
    // Sheets that close a shell give 2, where a failed join gives 0. The rebuild from the links at
    // the end must come to the same 2.
    EXPECT_EQ(JoinSurfaces(&list, &joined), 2);
    EXPECT_TRUE(BoxSaid(1534));
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->attributes.subtype, 66);
    EXPECT_EQ(joined->paramValues[0], 0.25);
    EXPECT_EQ(joined->paramValues[1], 1.0);
    EXPECT_EQ(joined->paramValues[2], 0.5);
    EXPECT_EQ(joined->paramValues[3], 1.0);
    EXPECT_EQ(undo.CountGroups(), groups + 1);
    for (DrawingEntity* face : faces)
        EXPECT_EQ(face->attributes.ownerState, kOwnerConsumed);
    // Rebuilt from its links, it is the same closed body.
    EXPECT_EQ(joined->Regenerate(), 2);
}

TEST_F(SurfaceBooleanTest, AJoinTheKernelCannotMakeSaysSoAndLeavesNoSurface) {
    SurfaceEntity* face = BlockFace(0);
    // This surface never gets a body, which is what makes the join fail.
    SurfaceEntity* empty = NewConstructionSurface(225);
    drawing.AddEntity(empty);
    DynArray list = ListOf({face, empty});
    SYS_ScriptBoxAnswer(SysButtonOk);
    const int32_t groups = undo.CountGroups();
    EXPECT_EQ(JoinSurfaces(&list, nullptr), 0);
    EXPECT_TRUE(BoxSaid(1532));
    EXPECT_EQ(undo.CountGroups(), groups);
    // The two are the inputs; a third would be a result left over from the failed join. The face
    // must also carry no link and stay free.
    EXPECT_EQ(Live(15).size(), 2u);
    EXPECT_EQ(face->links, nullptr);
    EXPECT_EQ(face->attributes.ownerState, kOwnerFree);
}

TEST_F(SurfaceBooleanTest, TheJoinStartsFromItsOwnTolerancesEveryTime) {
    // All three values differ from the ones the command starts with, so the checks below pass only
    // if the command itself sets them.
    gJoinOptions.gapTolerance = 2;
    gJoinOptions.secondTolerance = 3;
    gJoinOptions.optionFlag = 0;
    // Ended at once: only the start runs.
    const int16_t saved = gCommandState;
    // The command state is global, so it is put back after the call for the tests that follow.
    gCommandState = 1;
    SurfJoinCommand();
    gCommandState = saved;
    EXPECT_EQ(gJoinOptions.gapTolerance, 0.5);
    EXPECT_EQ(gJoinOptions.secondTolerance, 0.5);
    EXPECT_EQ(gJoinOptions.optionWord, 0);
    EXPECT_EQ(gJoinOptions.optionFlag, 1);
}

TEST_F(SurfaceBooleanTest, ASplitLeavesItsPiecesUnderAnOwnedOwnerInOneGroup) {
    SurfaceEntity* face = BlockFace(0);
    // A plane across the face's middle, whichever face of the block it is.
    Vec3 low, high;
    // The box starts inside out, low at 1e9 and high at -1e9, so the first point met replaces both
    // corners.
    face->AccumulateExtents(0, low = Vec3{1e9, 1e9, 1e9}, high = Vec3{-1e9, -1e9, -1e9});
    auto* plane = new InfinitePlaneEntity;
    plane->attributes.subtype = 10;
    // A face of the block has no width in one direction. If it is 10 wide in x, a plane across x
    // cuts it; if its x width is 0, such a plane would lie in the face itself, so the cut goes
    // across y.
    const bool acrossX = high.x - low.x > 1;
    plane->normal = acrossX ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    const Vec3 middle{(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
    plane->SetPoints(&middle, 1);
    drawing.AddEntity(plane);
    DynArray none;
    const int32_t groups = undo.CountGroups();
    // Without tools there is nothing to split by: the result is 0 and no undo group is left
    // behind.
    EXPECT_EQ(SplitSurface(face, &none), 0);
    EXPECT_EQ(undo.CountGroups(), groups);
    DynArray tools = ListOf({plane});
    ASSERT_EQ(SplitSurface(face, &tools), 2);
    EXPECT_EQ(undo.CountGroups(), groups + 1);
    EXPECT_EQ(face->attributes.ownerState, kOwnerConsumed);
    DrawingEntity* owner = nullptr;
    // The pieces hang two links below the face: link 1 of the face leads to the owner, and the
    // owner's links 1 and 2 lead to the pieces.
    ASSERT_TRUE(FindLinkedTo(face->links, 74, 1, &owner));
    EXPECT_EQ(owner->attributes.subtype, 55);
    EXPECT_EQ(owner->attributes.ownerState, kOwnerConsumed);
    DrawingEntity* piece = nullptr;
    for (int n = 1; n <= 2; ++n) {
        ASSERT_TRUE(FindLinkedTo(owner->links, 74, n, &piece));
        EXPECT_EQ(piece->attributes.subtype, 225);
        // The face is 10 by 10 and cut through its middle, so each piece has half of 100.
        EXPECT_NEAR(KernelArea(piece), 50, 1e-6);
    }
    undo.Undo(1, 0);
    EXPECT_EQ(face->attributes.ownerState, kOwnerFree);
    EXPECT_EQ(Live(15).size(), 1u);
}

} // namespace
