// The cut-out, protrusion, thicken and branch steps that need no window: a square cut out of a block with
// the block consumed or kept, the protrusion's stored face, the thickened solid's face id, the typed
// thickness that beeps, and the branch counts.
#include "Solids/ProfileFeatureCommands.h"

#include "SolidFixture.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisPick.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysSound.h"
#include "Shell/QuickBar.h"
#include "Solids/ProfileCommands.h"
#include "Solids/ProfilePick.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPrimitives.h"
#include "Solids/SolidServices.h"
#include "UserIo/UndoList.h"

#include "Kernel/Api.h"

#include <vector>

namespace {

class ProfileFeatureCommandsTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo;
        gSelection = &selection;
        gProfileValues = ProfileCommandValues();
        block = new BlockSolid(Vec3{2, 1.5, 0}, 4, 3, 1);
        drawing.AddEntity(block);
        block->Regenerate();
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        undo.ClearAll();
        gUndoList = nullptr;
        gSelection = nullptr;
        SolidTest::TearDown();
    }
    void Select(const std::vector<DrawingEntity*>& entities) {
        selection.records.assign(entities.size() + 1, PickRecord());
        for (size_t i = 0; i < entities.size(); ++i) {
            selection.records[i].entity = entities[i];
            selection.records[i].pickKind = kPickWhole;
        }
        selection.recordCount = static_cast<int32_t>(entities.size());
    }
    // The unit square of lines on the block's top, 1.5 to 2.5 by 1 to 2, as a profile; or the square of
    // the corners given.
    DrawingEntity* SquareProfile(std::vector<Vec3> c = {{1.5, 1, 1}, {2.5, 1, 1}, {2.5, 2, 1}, {1.5, 2, 1}}) {
        std::vector<DrawingEntity*> sides;
        for (int i = 0; i < 4; ++i) {
            sides.push_back(new LineEntity(c[i], c[(i + 1) % 4]));
            drawing.AddEntity(sides.back());
        }
        Select(sides);
        DrawingEntity* profile = nullptr;
        int32_t faceId = 0;
        EXPECT_TRUE(BuildProfileFromSelection(&profile, &faceId, false));
        LinkProfileCurves(profile, nullptr);
        selection.recordCount = 0;
        return profile;
    }
    static int LinkFlags(DrawingEntity* from, DrawingEntity* to, int kind) {
        const EntityLink* node = FindLinkNode(to, from, kind);
        return node ? node->flags : -1;
    }

    UndoList undo;
    SelectionSet selection;
    SolidEntity* block = nullptr;
};

TEST_F(ProfileFeatureCommandsTest, ASquareCutThroughTheBlockConsumesOrKeepsIt) {
    struct Case {
        bool keep;
        int16_t constructionMode;
        int baseFlags;
        uint8_t baseOwner;
        double volume; // the block less the square, or with the block kept the square's piece
    };
    for (const Case c : {Case{false, 0, 4, kOwnerConsumed, 11}, Case{true, 10, 1, kOwnerFree, 1}}) {
        DrawingEntity* profile = SquareProfile();
        const int32_t groups = undo.CountGroups();
        SolidEntity* cut = MakeCutoutSolid(block, Vec3{0, 0, -1}, profile, c.keep);
        ASSERT_NE(cut, nullptr) << "keep " << c.keep;
        EXPECT_EQ(cut->attributes.subtype, 218);
        EXPECT_NEAR(BodyVolume(cut), c.volume, 1e-6) << "keep " << c.keep;
        EXPECT_EQ(cut->optionWords[0], 4);
        EXPECT_EQ(cut->optionWords[1], c.constructionMode);
        EXPECT_EQ(cut->paramValues[0], 1);
        EXPECT_EQ(cut->paramValues[6], -1) << "the unit direction";
        EXPECT_EQ(LinkFlags(block, cut, 59), c.baseFlags);
        EXPECT_EQ(LinkFlags(profile, cut, 59), 1);
        EXPECT_EQ(block->attributes.ownerState, c.baseOwner);
        EXPECT_EQ(undo.CountGroups(), groups + 1);
        // The faces the cut added are handed on as the feature's marks.
        ASSERT_GT(cut->vertexMarkCount, 0) << "keep " << c.keep;
        EXPECT_EQ(cut->vertexMarks[0].kind, 6);
        EXPECT_NEAR(gProfileValues.extrusionDistance, 1, 1e-12);
        if (!c.keep) {
            // The block back for the next case.
            undo.Undo(1, 2);
            EXPECT_EQ(block->attributes.ownerState, kOwnerFree);
        }
    }
}

TEST_F(ProfileFeatureCommandsTest, AProtrusionStandsOnTheBlockAndConsumesIt) {
    DrawingEntity* profile = SquareProfile();
    SYS_ScriptBoxAnswer(SysButtonOk);
    SolidEntity* boss = MakeProtrusionSolid(block, Vec3{0, 0, 2}, profile, 0);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->attributes.subtype, 219);
    EXPECT_EQ(boss->refId1, 0);
    EXPECT_EQ(LinkFlags(block, boss, 60), 4);
    EXPECT_EQ(block->attributes.ownerState, kOwnerConsumed);
    EXPECT_NEAR(BodyVolume(boss), 14, 1e-6);
    ASSERT_GT(boss->vertexMarkCount, 0) << "the faces the protrusion added";
    EXPECT_EQ(boss->vertexMarks[0].kind, 6);
}

TEST_F(ProfileFeatureCommandsTest, ThickeningEveryFaceStoresMinusOne) {
    gProfileValues.thickenThickness = 0.1;
    std::vector<int32_t> faces;
    for (int32_t i = 0; i < block->faceIds.GetCount(); ++i)
        faces.push_back(*static_cast<const int32_t*>(block->faceIds.At(i)));
    ASSERT_EQ(faces.size(), 6u);
    struct Case {
        size_t picked;
        bool all;
    };
    for (const Case c : {Case{6, true}, Case{1, false}}) {
        Select({block});
        selection.records[0].pickKind = kPickFace;
        selection.records[0].hitItems.assign(faces.begin(), faces.begin() + long(c.picked));
        selection.records[0].hitItems.resize(10, -1);
        SYS_ScriptBoxAnswer(SysButtonOk);
        SYS_ScriptBoxAnswer(SysButtonOk);
        SolidEntity* thick = MakeThickenSolid(block);
        ASSERT_NE(thick, nullptr) << c.picked << " faces picked";
        EXPECT_EQ(thick->attributes.subtype, 242);
        EXPECT_EQ(thick->refId1, c.all ? -1 : faces[0]) << c.picked << " faces picked";
        EXPECT_EQ(thick->paramValues[0], 0.1);
        undo.Undo(1, 2);
    }
}

TEST_F(ProfileFeatureCommandsTest, AZeroThicknessBeepsAndChangesNothing) {
    gProfileValues.thickenThickness = 0.1;
    std::vector<String> texts(6);
    texts[0] = String(u"0");
    const int beeps = SYS_BeepCount();
    ThickenFieldCallback(texts.data(), nullptr, 0, 0);
    EXPECT_EQ(SYS_BeepCount(), beeps + 1);
    EXPECT_EQ(gProfileValues.thickenThickness, 0.1);
    texts[0] = String(u"0.25");
    ThickenFieldCallback(texts.data(), nullptr, 0, 1);
    EXPECT_EQ(gProfileValues.thickenThickness, 0.25);
}

// Whether any link of the kind is left in the entity's chain.
bool HasLinkOfKind(const DrawingEntity* entity, int kind) {
    for (const EntityLink* node = entity->links; node; node = node->next)
        if (node->kind == kind)
            return true;
    return false;
}

// The face of the solid through the point, by the kernel's pick.
int32_t FaceAt(SolidEntity* solid, const Vec3& point) {
    Vec3 on;
    double u = 0, v = 0;
    int32_t face = -1;
    EXPECT_EQ(AcisPickEntity(solid, point, on, &u, &v, &face), 1);
    return face;
}

TEST_F(ProfileFeatureCommandsTest, ALoftJoinsTheFacingFacesOfTwoBlocks) {
    // A second block 2 right of the first: x from 6 to 10, the same 3 by 1 section.
    auto* other = new BlockSolid(Vec3{8, 1.5, 0}, 4, 3, 1);
    drawing.AddEntity(other);
    other->Regenerate();
    gLoftValue = 1;
    const int32_t faceA = FaceAt(block, Vec3{4, 1.5, 0.5});
    const int32_t faceB = FaceAt(other, Vec3{6, 1.5, 0.5});
    const int32_t groups = undo.CountGroups();
    SolidEntity* loft = MakeLoftSolid(block, faceA, other, faceB, nullptr);
    ASSERT_NE(loft, nullptr);
    EXPECT_EQ(loft->attributes.subtype, 226);
    EXPECT_EQ(loft->refId1, faceA);
    EXPECT_EQ(loft->refId2, faceB);
    EXPECT_EQ(LinkFlags(block, loft, 101), 4);
    EXPECT_EQ(LinkFlags(other, loft, 101), 1);
    // The 2 x 3 x 1 gap filled; leaving each face along its normal at magnitude 1 swells it a little.
    EXPECT_NEAR(BodyVolume(loft), 6, 0.05);
    EXPECT_EQ(undo.CountGroups(), groups + 1);
    undo.Undo(1, 2);
    EXPECT_TRUE(loft->IsErased());
    EXPECT_EQ(block->attributes.ownerState, kOwnerFree);
    EXPECT_EQ(other->attributes.ownerState, kOwnerFree);
}

// What the kernel cannot build leaves nothing: no undo group, the inputs free and drawn, the feature unlinked
// from them and erased.
TEST_F(ProfileFeatureCommandsTest, ACutOutOrLoftTheKernelCannotBuildLeavesNothing) {
    auto failedAndGone = [&](SolidEntity* made, const char* what) {
        EXPECT_EQ(made, nullptr) << what;
        EXPECT_EQ(block->attributes.ownerState, kOwnerFree) << what;
        EXPECT_FALSE(block->IsErased()) << what;
        for (EntityListNode* node = drawing.head; node; node = node->next) {
            DrawingEntity* e = node->entity;
            if (e->Kind() == kSolidKind && e != block && !e->IsErased())
                ADD_FAILURE() << what << ": a solid of subtype " << int(e->attributes.subtype) << " is left";
        }
        EXPECT_FALSE(HasLinkOfKind(block, 59) || HasLinkOfKind(block, 101)) << what;
    };
    // A cut along the square's own plane sweeps nothing.
    DrawingEntity* profile = SquareProfile();
    const int32_t groups = undo.CountGroups();
    for (int i = 0; i < 4; ++i)
        SYS_ScriptBoxAnswer(SysButtonOk);
    failedAndGone(MakeCutoutSolid(block, Vec3{1, 0, 0}, profile, false), "cut-out");
    EXPECT_EQ(undo.CountGroups(), groups);
    // A loft from a face to the same face of the same block.
    const int32_t face = FaceAt(block, Vec3{4, 1.5, 0.5});
    for (int i = 0; i < 4; ++i)
        SYS_ScriptBoxAnswer(SysButtonOk);
    failedAndGone(MakeLoftSolid(block, face, block, face, nullptr), "loft");
    EXPECT_EQ(undo.CountGroups(), groups);
}

TEST_F(ProfileFeatureCommandsTest, ABranchSkinsATrunkIntoTwoBranchesAndStoresTheirCounts) {
    auto circle = [&](double x, double z, double radius) {
        auto* c = new CircleEntity(Vec3{x, 0, z}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, radius, 0, 360);
        drawing.AddEntity(c);
        return c;
    };
    DynArray lists[6];
    DynArray* branches[6];
    for (int i = 0; i < 6; ++i)
        branches[i] = &lists[i];
    // The trunk of two circles, each branch one small circle above its end.
    DrawingEntity* trunk[2] = {circle(0, 0, 2), circle(0, 2, 2)};
    lists[0].Append(trunk[0]);
    lists[0].Append(trunk[1]);
    lists[1].Append(circle(-1, 4, 0.5));
    lists[2].Append(circle(1, 4, 0.5));
    const int32_t groups = undo.CountGroups();
    SolidEntity* branch = MakeBranchSolid(branches, 2);
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->attributes.subtype, 55);
    EXPECT_EQ(branch->optionWords[0], 2) << "the trunk's curves";
    EXPECT_EQ(branch->optionWords[1], 2);
    EXPECT_EQ(branch->paramValues[0], 1);
    EXPECT_EQ(branch->paramValues[1], 1);
    EXPECT_EQ(branch->paramValues[2], 0) << "a branch not asked";
    // The curves linked branch by branch.
    std::vector<DrawingEntity*> linked;
    DrawingEntity* input = nullptr;
    for (int n = 1; FindLinkedFrom(branch->links, 119, n, &input) && input; ++n, input = nullptr)
        linked.push_back(input);
    ASSERT_EQ(linked.size(), 4u);
    EXPECT_EQ(linked[0], trunk[0]);
    EXPECT_EQ(linked[1], trunk[1]);
    EXPECT_EQ(linked[3], lists[2].At(0));
    EXPECT_EQ(undo.CountGroups(), groups + 1);

    // A trunk of one curve cannot be skinned: nothing is added, the curves keep no link to it.
    DynArray short0;
    short0.Append(circle(10, 0, 1));
    branches[0] = &short0;
    const int32_t entities = [&] {
        int32_t n = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            ++n;
        return n;
    }();
    for (int i = 0; i < 4; ++i)
        SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(MakeBranchSolid(branches, 2), nullptr);
    EXPECT_EQ(undo.CountGroups(), groups + 1);
    int32_t after = 0;
    for (EntityListNode* node = drawing.head; node; node = node->next)
        ++after;
    EXPECT_EQ(after, entities);
    EXPECT_FALSE(HasLinkOfKind(static_cast<DrawingEntity*>(short0.At(0)), 119));
}

// The option item decides how many of the branches the solid takes: with all six lists filled, item 1 (choice
// 2) links and counts the trunk and two branches, item 4 (choice 5) all six, each branch's count in its
// own field.
TEST_F(ProfileFeatureCommandsTest, TheBranchItemDecidesHowManyBranchesAreLinkedAndCounted) {
    auto circle = [&](double x, double y, double z, double radius) {
        auto* c = new CircleEntity(Vec3{x, y, z}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, radius, 0, 360);
        drawing.AddEntity(c);
        return c;
    };
    // Branches 2 to 6 around the trunk's top, each one small circle, spread within the trunk's radius.
    const double spots[5][2] = {{-1.2, 0}, {1.2, 0}, {0, 1.2}, {0, -1.2}, {0, 0}};
    struct Case {
        int item;
        int branches;
    };
    for (const Case c : {Case{1, 3}, Case{4, 6}}) {
        DynArray lists[6];
        DynArray* branches[6];
        for (int i = 0; i < 6; ++i)
            branches[i] = &lists[i];
        const double x = 10.0 * c.item;
        lists[0].Append(circle(x, 0, 0, 2));
        lists[0].Append(circle(x, 0, 2, 2));
        for (int i = 1; i < 6; ++i)
            lists[i].Append(circle(x + spots[i - 1][0], spots[i - 1][1], 4, 0.3));
        const int16_t choice = int16_t(c.item + 1);
        const int32_t groups = undo.CountGroups();
        SolidEntity* branch = MakeBranchSolid(branches, choice);
        ASSERT_NE(branch, nullptr) << "item " << c.item;
        EXPECT_EQ(branch->optionWords[0], 2) << "the trunk's curves, item " << c.item;
        EXPECT_EQ(branch->optionWords[1], choice);
        for (int i = 1; i < 6; ++i)
            EXPECT_EQ(branch->paramValues[i - 1], i < c.branches ? 1 : 0)
                << "branch " << i + 1 << ", item " << c.item;
        std::vector<DrawingEntity*> linked;
        DrawingEntity* input = nullptr;
        for (int n = 1; FindLinkedFrom(branch->links, 119, n, &input) && input; ++n, input = nullptr)
            linked.push_back(input);
        ASSERT_EQ(linked.size(), size_t(c.branches + 1)) << "item " << c.item;
        EXPECT_EQ(linked.back(), lists[c.branches - 1].At(0)) << "the last branch asked, item " << c.item;
        for (int i = c.branches; i < 6; ++i)
            EXPECT_FALSE(HasLinkOfKind(static_cast<DrawingEntity*>(lists[i].At(0)), 119))
                << "branch " << i + 1 << " not asked, item " << c.item;
        // The trunk's sheet and one sheet up to each branch asked, sewn into one body.
        ENTITY_LIST faces;
        api_get_faces(AcisGetEntity(branch), faces);
        EXPECT_EQ(faces.count(), c.branches) << "item " << c.item;
        EXPECT_EQ(undo.CountGroups(), groups + 1);
    }
}

} // namespace

TEST_F(ProfileFeatureCommandsTest, ATypedDirectionChangesTheProtrusionAndItsResult) {
    // A 1 x 0.5 rectangle standing half a unit in front of the block's long side (y = 0), pushed 0.2
    // towards it: apart from the block.
    DrawingEntity* profile =
        SquareProfile({{1.5, -0.5, 0.25}, {2.5, -0.5, 0.25}, {2.5, -0.5, 0.75}, {1.5, -0.5, 0.75}});
    SYS_ScriptBoxAnswer(SysButtonOk);
    SolidEntity* boss = MakeProtrusionSolid(block, Vec3{0, 0.2, 0}, profile, 0);
    ASSERT_NE(boss, nullptr);
    EXPECT_NEAR(BodyVolume(boss), 12.1, 1e-6);
    // The solid the typed values change, as the prompt bar names it.
    gEditedProfileSolid = boss;
    std::vector<String> texts(6);
    const char16_t* typed[5] = {u"0", u"4", u"0", u"4", u"0"};
    for (int i = 0; i < 5; ++i)
        texts[size_t(i)] = String(typed[i]);
    ProtrusionFieldCallback(texts.data(), nullptr, 2, 0);
    // Through the half unit before the block, its depth of 3 and half a unit past its back.
    EXPECT_NEAR(BodyVolume(boss), 12.5, 1e-6);
    auto* result = static_cast<SolidEntity*>(GetResultSolid(boss, false));
    if (result) {
        EXPECT_NEAR(BodyVolume(result), 12.5, 1e-6) << "the history's result";
    }
    gEditedProfileSolid = nullptr;
}
