// The assembly command on two unit blocks: a mate constraint leaves the picked faces opposed and touching
// with the moved part first among its links, in one undo group; a typed offset separates them in one undo
// group of its own; the move-only mate moves the part, makes nothing
// and is undone; the checks refuse with their texts; connect references found on edges.
#include "Solids/AssemblyCommand.h"

#include "AcisGEI/AcisFace.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "Shell/QuickBar.h"
#include "Solids/AssemblyConstraint.h"
#include "Solids/SolidPrimitives.h"
#include "UserIo/UndoList.h"

#include "SolidFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Given for both face parameters, in the search for a face and in the picks alike, so that all of
// them evaluate the same spot on a face.
constexpr double kFaceMiddle = 1000.5;

// The id of the solid's planar face whose normal at its middle is the direction; -1 when none is.
int32_t AssemblyFaceFacing(SolidEntity* solid, const Vec3& direction) {
    DynArray ids(sizeof(int32_t), 10);
    AcisCollectIds(solid, kIdFaces, &ids);
    for (int i = 0; i < ids.GetCount(); ++i) {
        const int32_t id = *static_cast<const int32_t*>(ids.At(i));
        Vec3 point, normal;
        // The direction must have unit length for this limit to hold: a cosine above 0.9999 allows
        // a deviation of about 0.8 degrees. The first face that matches is taken.
        if (AcisEvalEntityFace(solid, id, kFaceMiddle, kFaceMiddle, point, normal) &&
            Dot(UnitVector(normal), direction) > 0.9999)
            return id;
    }
    return -1;
}

int AssemblyEntityCount(const EntityList& list) {
    int n = 0;
    for (const EntityListNode* node = list.head; node; node = node->next)
        ++n;
    return n;
}

// Two unit blocks stand side by side, and the pick of each names its top face. The tests pass
// these picks to the assembly functions, then evaluate the moved face to see where the part ended
// up, and count undo groups to see how the work was recorded. The undo list and the prompt bar are
// globals that the commands use, so they are set up before any command runs.
class AssemblyCommandTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo;
        ASSERT_TRUE(SYS_InitDialogClasses());
        gQuickBar = new QuickBar();
        // Never painted: the prompt bar only keeps the attached entity here.
        gQuickBar->Close();
        gCurrentDC = nullptr;
        gAssemblyOffset = 0;
        // The points are the centres of the bottom faces: this block spans 0 to 1 on all three
        // axes, the fixed one 3 to 4 in x. Both tops lie at z = 1 and face up.
        moving = new BlockSolid(Vec3{0.5, 0.5, 0}, 1, 1, 1);
        fixed = new BlockSolid(Vec3{3.5, 0.5, 0}, 1, 1, 1);
        drawing.AddEntity(moving);
        drawing.AddEntity(fixed);
        first = {moving, AssemblyFaceFacing(moving, Vec3{0, 0, 1}), kFaceMiddle, kFaceMiddle};
        second = {fixed, AssemblyFaceFacing(fixed, Vec3{0, 0, 1}), kFaceMiddle, kFaceMiddle};
        // A face that was not found has the id -1, and no test could do anything useful with such
        // a pick.
        ASSERT_GE(first.face, 0);
        ASSERT_GE(second.face, 0);
    }
    void TearDown() override {
        // The prompt bar keeps the attached entity, so it is detached before the bar is deleted
        // and before the drawing goes.
        AttachPromptEntity(nullptr);
        delete gQuickBar;
        gQuickBar = nullptr;
        gCurrentDC = nullptr;
        SYS_EndScriptedAnswers();
        gAssemblyOffset = 0;
        // The undo records are dropped while the global still points at the list and before the
        // base class takes the drawing down.
        undo.ClearAll();
        gUndoList = nullptr;
        SolidTest::TearDown();
    }
    // The moved face of the entity, where the first pick named it.
    void MovedFace(DrawingEntity* entity, Vec3* point, Vec3* normal) {
        // The face id of the first pick also holds for the constraint's body, so the same call
        // serves a moved part and a mate made from it.
        ASSERT_TRUE(AcisEvalEntityFace(entity, first.face, first.u, first.v, *point, *normal));
        *normal = UnitVector(*normal);
    }

    UndoList undo;
    SolidEntity* moving = nullptr;
    SolidEntity* fixed = nullptr;
    AssemblyFacePick first, second;
};

} // namespace

TEST_F(AssemblyCommandTest, MateLeavesTheFacesOpposedAndTouchingAndATypedOffsetSeparatesThem) {
    // Both tops start at z = 1 facing up, so to bring them together the moving block has to be
    // turned over: its picked normal goes from +z to -z while the face stays at z = 1.
    AssemblyConstraint* mate = CreateMateConstraint(first, second);
    ASSERT_NE(mate, nullptr);
    EXPECT_EQ(mate->attributes.subtype, kAssemblyConstraintSubtype);
    EXPECT_EQ(mate->GetKind(), kConstraintMate);
    DrawingEntity* linked = nullptr;
    ASSERT_TRUE(FindLinkedFrom(mate->links, kLinkConstraint, 1, &linked));
    EXPECT_EQ(linked, moving) << "the moved part is the first kind-96 input";
    Vec3 point, normal;
    MovedFace(mate, &point, &normal);
    EXPECT_NEAR(point.z, 1.0, 1e-9) << "the face lies on the fixed top";
    EXPECT_NEAR(normal.z, -1.0, 1e-9) << "and faces it";
    EXPECT_EQ(undo.CountGroups(), 1);
    EXPECT_EQ(moving->attributes.ownerState, 1) << "the moved part is owned by its constraint";

    // The length field hands over the typed length in inches.
    AttachPromptEntity(mate);
    const String typed[1] = {String(u"0.25")};
    OffsetFieldCallback(typed, nullptr, 0, 0);
    EXPECT_DOUBLE_EQ(mate->paramValues[0], 0.25);
    MovedFace(mate, &point, &normal);
    // The fixed top is at 1 and the offset is 0.25, so the moved face now lies at 1.25.
    EXPECT_NEAR(point.z, 1.25, 1e-9);
    EXPECT_EQ(undo.CountGroups(), 2) << "the typed offset is one group of its own";
    // One step takes back the offset alone. The mate was made in the earlier group, so it still
    // exists and can be read.
    undo.Undo(1, 0);
    EXPECT_EQ(mate->paramValues[0], 0);
}

TEST_F(AssemblyCommandTest, MoveOnlyMateMovesThePartMakesNothingAndIsUndone) {
    Vec3 before;
    // The centroid is kept as the measure of the part's place, to be compared once the move is
    // undone.
    moving->GetCentroid(before);
    const int entities = AssemblyEntityCount(drawing);
    ASSERT_TRUE(MateMove(first, second, 0.25));
    Vec3 point, normal;
    // The block itself is evaluated here, since a move leaves no constraint that could carry the
    // result.
    MovedFace(moving, &point, &normal);
    EXPECT_NEAR(point.z, 1.25, 1e-9);
    EXPECT_NEAR(normal.z, -1.0, 1e-9);
    EXPECT_EQ(AssemblyEntityCount(drawing), entities) << "a move makes no entity";
    EXPECT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    Vec3 after;
    moving->GetCentroid(after);
    EXPECT_NEAR((after - before).Length(), 0, 1e-9) << "Undo puts the part back";
}

TEST_F(AssemblyCommandTest, ChecksRefuseWithTheirTexts) {
    auto* cylinder = new CylinderSolid(Vec3{0, 3, 0}, 0.5, 0.5, 1);
    drawing.AddEntity(cylinder);
    int32_t round = -1;
    DynArray ids(sizeof(int32_t), 10);
    AcisCollectIds(cylinder, kIdFaces, &ids);
    // The loop ends at the first face of kind kFaceCone. The cylinder's side is reported as that
    // kind, while its flat ends are not.
    for (int i = 0; i < ids.GetCount() && round < 0; ++i) {
        const int32_t id = *static_cast<const int32_t*>(ids.At(i));
        Vec3 p, d;
        double a = 0, b = 0;
        if (AcisGetFaceGeometry(cylinder, id, &p, &d, &a, &b, nullptr) == kFaceCone)
            round = id;
    }
    ASSERT_GE(round, 0);
    struct Case {
        const char* what;
        std::function<bool()> check;
        bool passes;
        uint32_t text;
    };
    // Each refusal is paired with a similar check that passes where there is one, so a check that
    // refused everything would be noticed. The text is 0 where no box is expected.
    const Case cases[] = {
        {"planar mate face", [&] { return CheckPlanarFace(moving, first.face); }, true, 0},
        {"round mate face", [&] { return CheckPlanarFace(cylinder, round); }, false, 3335},
        {"two parts", [&] { return CheckDifferentParts(moving, fixed); }, true, 0},
        {"one part twice", [&] { return CheckDifferentParts(moving, moving); }, false, 3331},
        {"first align face round", [&] { return CheckAssemblyFaceKind(cylinder, round, 0, 1) == kFaceCone; },
         true, 0},
        {"planar second insert face",
         [&] { return CheckAssemblyFaceKind(fixed, second.face, kFaceCone, 2) != 0; }, false, 3342},
        {"insert plane on another part", [&] { return CheckSamePart(moving, fixed); }, false, 3344},
    };
    for (const Case& c : cases) {
        // An answer is queued for the passing cases too, although they show no box. Ending the
        // script after each case drops an unused answer, so it can't serve the next one.
        SYS_ScriptBoxAnswer(SysButtonOk);
        EXPECT_EQ(c.check(), c.passes) << c.what;
        if (!c.passes) {
            EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(c.text).GetString()) << c.what;
        }
        SYS_EndScriptedAnswers();
    }
}

TEST_F(AssemblyCommandTest, ConnectPointsAreFoundOnTheEdgesOfAPart) {
    int32_t id = 0;
    double a = -1, b = -1;
    // The point is halfway along the bottom edge from (0,0,0) to (1,0,0), so the parameter comes
    // out as 0.5.
    FindEdgeReferenceAtPoint(moving, Vec3{0.5, 0, 0}, &id, &a, &b);
    ASSERT_NE(id, -1) << "the middle of a bottom edge";
    EXPECT_NEAR(a, 0.5, 1e-6);
    EXPECT_GT(b, 0.5) << "a point on an edge, which the constraint takes at the parameter";
    FindEdgeReferenceAtPoint(moving, Vec3{0.5, 0.5, 0.5}, &id, &a, &b);
    EXPECT_EQ(id, -1) << "the centre of the block is on no edge";

    auto* constraint = new AssemblyConstraint;
    constraint->SetKind(kConstraintConnect);
    drawing.AddEntity(constraint);
    SYS_ScriptBoxAnswer(SysButtonOk);
    // The moving point is the block's centre, which lies on no edge, so the references are refused
    // and the box shows string 3333.
    EXPECT_FALSE(
        ResolveConnectReferences(constraint, moving, Vec3{0.5, 0.5, 0.5}, fixed, Vec3{3, 0, 0}, -1, -1));
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(3333).GetString());
    // The same constraint can be used again after the refusal. Both points are now corners of
    // their blocks, 2 apart in x.
    EXPECT_TRUE(ResolveConnectReferences(constraint, moving, Vec3{1, 0, 0}, fixed, Vec3{3, 0, 0}, -1, -1));
    EXPECT_EQ(constraint->GetReferenceMode(), 1);
    ASSERT_GT(constraint->Recompute(), 0) << "the moved corner goes onto the fixed one";
    // A volume of 1 is that of a single unit block, so the constraint holds the moved part alone
    // and not both parts joined.
    EXPECT_NEAR(BodyVolume(constraint), 1.0, 1e-9);
}
