// The pieces of the solid commands that need no window: the placement box's geometry, typed values of the
// three-point cone and of the slab, and the remove-faces solid made from picked faces.
#include "Foundation/SafeMath.h"
#include "SolidFixture.h"

#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/ConeCommand.h"
#include "Solids/LinkedSolids.h"
#include "Solids/PrimitiveInput.h"
#include "Solids/SlabCommand.h"
#include "Solids/SolidCommand.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPrimitives.h"
#include "UserIo/UndoList.h"

#include <cmath>
#include <vector>

namespace {

// The commands keep their last typed values and the solid being edited in globals. SetUp puts
// these back to a known state, so that a test's typed fields either make a new solid or change the
// one that this test chose.
class SolidCommandTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo;
        gConeDefaults = ConeDefaults();
        gEditedCone = nullptr;
        gSlabDefaults = SlabDefaults();
        gEditedSlab = nullptr;
    }
    void TearDown() override {
        undo.ClearAll();
        gUndoList = nullptr;
        // Tests that pick faces point this at a selection on their own stack, which is gone by the
        // time TearDown runs, so the pointer must not stay set.
        gSelection = nullptr;
        SolidTest::TearDown();
    }
    // Field texts as the prompt bar hands them over.
    static std::vector<String> Texts(std::vector<const char16_t*> values) {
        // There are six slots however few values are given, because the callbacks receive a bare
        // pointer to the texts. A test may pass six values at most; more would be written past the
        // end.
        std::vector<String> texts(6);
        for (size_t i = 0; i < values.size(); ++i)
            texts[i] = String(values[i]);
        return texts;
    }
    int Count() const {
        int n = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            if (node->entity && !node->entity->IsErased())
                ++n;
        return n;
    }
    // The entity at the tail of the list, or null for an empty drawing. The cast is unchecked, so
    // call it only when that entity is a solid.
    SolidEntity* Last() const {
        return drawing.tail ? static_cast<SolidEntity*>(drawing.tail->entity) : nullptr;
    }

    UndoList undo;
    const Vec3 worldFrame[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

} // namespace

TEST_F(SolidCommandTest, TheBoxStandsOnItsBaseRectangle) {
    Vec3 box[8];
    // Corners 0 to 3 go round the base and corner 4 + i stands above corner i. Corner 1 takes its
    // x from the second point and its y from the first: (4, 1, 0).
    ComputeBoxCorners(Vec3{1, 1, 0}, Vec3{4, 3, 0}, 2, worldFrame, box);
    ExpectPoint(box[0], 1, 1, 0);
    ExpectPoint(box[1], 4, 1, 0);
    ExpectPoint(box[2], 4, 3, 0);
    ExpectPoint(box[3], 1, 3, 0);
    for (int i = 0; i < 4; ++i)
        ExpectPoint(box[4 + i], box[i].x, box[i].y, 2);
}

TEST_F(SolidCommandTest, ASquareBaseCutsItsLongerSide) {
    struct Case {
        Vec3 opposite;
        Vec3 squared;
    };
    // The longer side shrinks to the length of the shorter and keeps its direction: from the
    // origin, sides 1 and -4 become 1 and -1, not 1 and 1.
    const Case cases[] = {
        {{5, 2, 0}, {2, 2, 0}},   // the X side is longer
        {{1, -4, 0}, {1, -1, 0}}, // the Y side is longer, pointing down
        {{3, 3, 0}, {3, 3, 0}},   // already square
    };
    for (const Case& c : cases) {
        Vec3 p1 = c.opposite;
        MakeBaseSquare(worldFrame, Vec3{0, 0, 0}, p1);
        ExpectPoint(p1, c.squared.x, c.squared.y, c.squared.z);
    }
}

TEST_F(SolidCommandTest, AHeightBelowTheBaseTurnsTheFrame) {
    Vec3 frame[3] = {worldFrame[0], worldFrame[1], worldFrame[2]};
    // The third point lies 3 below the base, so the frame's Z axis must turn over. Turning Z alone
    // would make the frame left-handed, so X turns with it and Y stays: (-1, 0, 0) x (0, 1, 0) =
    // (0, 0, -1).
    const Vec3 points[3] = {{0, 0, 0}, {2, 1, 0}, {2, 1, -3}};
    OrientBoxFrame(points, frame);
    ExpectPoint(frame[0], -1, 0, 0);
    ExpectPoint(frame[1], 0, 1, 0);
    ExpectPoint(frame[2], 0, 0, -1);
    EXPECT_NEAR(Dot(Cross(frame[0], frame[1]), frame[2]), 1.0, 1e-12) << "still right-handed";
}

TEST_F(SolidCommandTest, TheBoxTopFollowsASnappedPoint) {
    Vec3 box[8];
    ComputeBoxCorners(Vec3{0, 0, 0}, Vec3{2, 2, 0}, 0, worldFrame, box);
    // The snapped point is well outside the 2 by 2 base. Only its height along the given axis
    // counts, so the top rises to 1.5 and does not shift towards (7, 9).
    DragBoxHeightToPoint(box, Vec3{7, 9, 1.5}, worldFrame[2]);
    for (int i = 0; i < 4; ++i)
        ExpectPoint(box[4 + i], box[i].x, box[i].y, 1.5);
}

TEST_F(SolidCommandTest, ThreeTypedValuesMakeAConeInTheirBox) {
    // The fields are the base point, two diameters and the height. The diameters also span the
    // box: 1 + 4 and 2 + 2 give the corner (5, 4, 0), and the height puts the third point at (5,
    // 4, 3).
    const std::vector<String> texts = Texts({u"1", u"2", u"0", u"4", u"2", u"3"});
    ConeFieldsThreePoint(texts.data(), nullptr, 5, 0);
    ASSERT_EQ(Count(), 1);
    SolidEntity* cone = Last();
    EXPECT_EQ(cone->attributes.subtype, 162);
    ASSERT_EQ(cone->pointCount, 3);
    ExpectPoint(cone->points[1], 5, 4, 0);
    ExpectPoint(cone->points[2], 5, 4, 3);
    // An elliptical cone with half axes 2 and 1 and height 3 holds pi * 2 * 1 * 3 / 3, about
    // 6.283. The defaults below store the same halves, not the typed diameters.
    EXPECT_NEAR(BodyVolume(cone), kPi * 2 * 1 * 3 / 3, 1e-2);
    EXPECT_EQ(undo.CountGroups(), 1);
    EXPECT_NEAR(gConeDefaults.radius, 2, 1e-9);
    EXPECT_NEAR(gConeDefaults.secondRadius, 1, 1e-9);
}

TEST_F(SolidCommandTest, AZeroSecondDiameterIsReportedAndMakesNothing) {
    SYS_ScriptBoxAnswer(SysButtonOk);
    const std::vector<String> texts = Texts({u"0", u"0", u"0", u"4", u"0", u"3"});
    ConeFieldsThreePoint(texts.data(), nullptr, 4, 0);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(undo.CountGroups(), 0);
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(3357).GetString());
}

TEST_F(SolidCommandTest, OnlyACommitChangesTheCone) {
    const std::vector<String> texts = Texts({u"0", u"0", u"0", u"6", u"5"});
    // The last argument tells a field that lost focus (1) from a commit (0). Here the diameter 6
    // and the height 5 reach the defaults as radius 3 and height 5, but no cone is made.
    ConeFieldsOnePoint(texts.data(), nullptr, 3, 1);
    EXPECT_EQ(Count(), 0) << "a field that lost focus only stores the defaults";
    EXPECT_NEAR(gConeDefaults.radius, 3, 1e-9);
    EXPECT_NEAR(gConeDefaults.height, 5, 1e-9);

    SYS_ScriptBoxAnswer(SysButtonOk);
    const std::vector<String> zero = Texts({u"0", u"0", u"0", u"6", u"0"});
    ConeFieldsOnePoint(zero.data(), nullptr, 4, 0);
    EXPECT_EQ(Count(), 0) << "a height of 0 changes nothing";
    // The refused 0 must not replace the stored height, or the next cone would start from a value
    // that cannot be built.
    EXPECT_NEAR(gConeDefaults.height, 5, 1e-9);
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(3361).GetString()) << "and says why";
}

TEST_F(SolidCommandTest, TypedThicknessChangesTheSlabOnTheBarAndAFailureIsUndone) {
    const Vec3 outline[4] = {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}};
    auto* slab = new ExtrudedPolygonSolid(4, outline, 1.0, 0.0);
    ASSERT_GT(BodyVolume(slab), 0);
    drawing.AddEntity(slab);
    // This sets the slab that the field callback will change; the callback itself is given only
    // texts and numbers.
    SlabCommand_Edit(slab);
    EXPECT_EQ(gEditedSlab, slab);

    const std::vector<String> thicker = Texts({u"2.5", u"0"});
    SlabFieldsCallback(thicker.data(), nullptr, 0, 0);
    EXPECT_NEAR(slab->paramValues[0], 2.5, 1e-12);
    // The outline is 2 by 3, so a thickness of 2.5 gives 6 * 2.5 = 15.
    EXPECT_NEAR(BodyVolume(slab), 6 * 2.5, 1e-6);
    EXPECT_EQ(undo.CountGroups(), 1);

    // A thickness of 0 is stored without a check; the kernel cannot build it and the change goes back.
    SYS_ScriptBoxAnswer(SysButtonOk);
    const std::vector<String> flat = Texts({u"0", u"0"});
    SlabFieldsCallback(flat.data(), nullptr, 0, 0);
    // The default keeps the typed 0 although the slab returns to 2.5. The failed change adds no
    // undo group, so the one left is still that of the change to 2.5.
    EXPECT_EQ(gSlabDefaults.thickness, 0);
    EXPECT_NEAR(slab->paramValues[0], 2.5, 1e-12);
    EXPECT_NEAR(BodyVolume(slab), 6 * 2.5, 1e-6);
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(SolidCommandTest, ARemoveFacesSolidTakesThePickedFaces) {
    SolidEntity* cone = MakeCone(drawing);
    SelectionSet selection;
    gSelection = &selection;
    PickRecord record;
    record.entity = cone;
    record.pickKind = kPickFace;
    record.hitItems = {11, 12, 13};
    record.hitCount = 3;
    selection.records.assign(2, PickRecord());
    selection.records[0] = record;
    selection.recordCount = 1;

    SolidEntity* one = MakeRemoveFacesSolid(cone);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->attributes.subtype, 233);
    // With a single record all its faces count: the first becomes the solid's reference id, and
    // each of the three gets its own parameter table.
    EXPECT_EQ(one->refId1, 11);
    for (int32_t id : {11, 12, 13})
        EXPECT_NE(FindSolidParamTable(one, id), nullptr) << id;

    record.hitItems = {21, 22};
    record.hitCount = 2;
    selection.records[1] = record;
    selection.recordCount = 2;
    SolidEntity* two = MakeRemoveFacesSolid(cone);
    ASSERT_NE(two, nullptr);
    EXPECT_NE(FindSolidParamTable(two, 11), nullptr);
    EXPECT_NE(FindSolidParamTable(two, 21), nullptr);
    EXPECT_EQ(FindSolidParamTable(two, 12), nullptr) << "from several records only the first face of each";
    EXPECT_EQ(FindSolidParamTable(two, 22), nullptr);
    // The solids were made outside the drawing; adding them hands them over to it, so the test
    // does not delete them.
    drawing.AddEntity(one);
    drawing.AddEntity(two);
}

TEST_F(SolidCommandTest, EditingATwoPointConeKeepsItsAxisAndMovesItsBase) {
    auto* cone = new ConeSolid(Vec3{0, 0, 0}, Vec3{0, 2, 0}, 1.0);
    drawing.AddEntity(cone);
    EditSolidOnQuickBar(cone);
    EXPECT_EQ(gEditedCone, cone);

    // Only the base point, diameter and height are typed; the direction comes from the cone as it
    // was. The old axis runs along Y, so the new end is (5, 0, 1) plus 4 along Y, which is (5, 4,
    // 1).
    const std::vector<String> texts = Texts({u"5", u"0", u"1", u"3", u"4"});
    ConeFieldsTwoPoint(texts.data(), nullptr, 0, 0);
    EXPECT_EQ(Count(), 1) << "the edited cone changed, none made";
    ASSERT_EQ(cone->pointCount, 2);
    ExpectPoint(cone->points[0], 5, 0, 1);
    ExpectPoint(cone->points[1], 5, 4, 1);
    // Diameter 3 means radius 1.5, and so a volume of 3 * pi, about 9.425.
    EXPECT_NEAR(BodyVolume(cone), kPi * 1.5 * 1.5 * 4 / 3, 1e-3);
    EXPECT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    ExpectPoint(cone->points[1], 0, 2, 0);
    gEditedCone = nullptr;
}

TEST_F(SolidCommandTest, ANegativeTypedDiameterIsRefusedInOurWordsAndLeavesNothing) {
    SYS_ScriptBoxAnswer(SysButtonOk);
    const std::vector<String> texts = Texts({u"0", u"0", u"0", u"-2", u"1"});
    ConeFieldsOnePoint(texts.data(), nullptr, 3, 0);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(undo.CountGroups(), 0);
    // The text shows that the command itself caught the negative diameter, before the kernel had
    // anything to refuse.
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(3360).GetString()) << "not the kernel's report";
    EXPECT_EQ(SYS_LastScriptedBox().caption, StringRef(2388).GetString());
}

TEST_F(SolidCommandTest, ADiameterTypedForAConePickedInAUnionRebuildsTheUnionInOneStep) {
    // The bases have radius 2 and centres 3 apart, so the cones overlap and the union is one
    // merged body.
    auto* left = new ConeSolid(Vec3{0, 0, 0}, 2.0, 3.0);
    auto* right = new ConeSolid(Vec3{3, 0, 0}, 2.0, 3.0);
    auto* both = new SolidEntity;
    both->attributes.subtype = 200;
    for (SolidEntity* cone : {left, right}) {
        drawing.AddEntity(cone);
        ASSERT_TRUE(CreateLink(cone, both, 49, 0, 0));
        cone->attributes.ownerState = 1;
    }
    drawing.AddEntity(both);
    ASSERT_GT(both->Regenerate(), 0);
    const double before = BodyVolume(both);
    ASSERT_GT(left->faceIds.GetCount(), 0);

    // A click on the union's face that came from the left cone.
    SelectionSet selection;
    gSelection = &selection;
    PickRecord record;
    record.entity = both;
    record.pickKind = kPickFace;
    record.hitItems = {*static_cast<int32_t*>(left->faceIds.At(0))};
    record.hitCount = 1;
    selection.records.assign(1, record);
    selection.recordCount = 1;
    // The union is what gets passed in, but the picked face carries an id that belongs to the left
    // cone. The edit must follow that id through the links and end at the cone.
    EditSolidOnQuickBar(both);
    ASSERT_EQ(gEditedCone, left);

    const std::vector<String> texts = Texts({u"0", u"0", u"0", u"2", u"3"});
    ConeFieldsOnePoint(texts.data(), nullptr, 3, 0);
    EXPECT_NEAR(left->paramValues[0], 1, 1e-12);
    const double smaller = BodyVolume(both);
    EXPECT_LT(smaller, before - 1) << "the union was not rebuilt from the smaller cone";
    // The cone and the union that depends on it change within one group, so a single undo must
    // bring back both the radius of 2 and the union's old volume.
    EXPECT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    EXPECT_NEAR(left->paramValues[0], 2, 1e-12);
    EXPECT_NEAR(BodyVolume(both), before, 1e-6);
    gEditedCone = nullptr;
}

TEST_F(SolidCommandTest, SolidsLinkedInARingAreSearchedOnceForAFaceId) {
    auto* one = new SolidEntity;
    auto* two = new SolidEntity;
    drawing.AddEntity(one);
    drawing.AddEntity(two);
    // Each solid is an input of the other, so a search that simply followed the links would never
    // end.
    ASSERT_TRUE(CreateLink(one, two, 49, 0, 0));
    ASSERT_TRUE(CreateLink(two, one, 49, 0, 0));
    const int32_t id = 7;
    two->faceIds.Append(&id);
    DrawingEntity* holder = nullptr;
    EXPECT_EQ(HasLinkedSolid(one, id, &holder, 1, 1), 1);
    EXPECT_EQ(holder, two);
    // No solid holds 8, so nothing stops the search early: it has to go round the whole ring and
    // notice that it is back where it began.
    EXPECT_EQ(HasLinkedSolid(one, 8, &holder, 1, 1), 0);
}
