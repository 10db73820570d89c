// The bend command's features on a long block: the axis line two bends share, a third axis's new line,
// and the Ctrl reversal of the last bend that Undo takes back together with the shared line.
#include "SolidFixture.h"

#include "Foundation/String.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/BendCommand.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPalettes.h"
#include "Solids/SolidPrimitives.h"
#include "Solids/SolidServices.h"
#include "UserIo/UndoList.h"

namespace {

class BendCommandTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo;
        gFeatureDefaults.bendLength = 1;
        gBendAngle = 90;
    }
    void TearDown() override {
        undo.ClearAll();
        gUndoList = nullptr;
        SolidTest::TearDown();
    }
    // A plate 6 long in x, 2 wide in y and 0.5 thick, from z = 0.
    SolidEntity* Plate(double centreY) {
        auto* plate = new BlockSolid(Vec3{3, centreY, 0}, 6, 2, 0.5);
        drawing.AddEntity(plate);
        return plate;
    }
    // The pick point lies on the top face of the body picked at (x, y).
    DrawingEntity* Bend(DrawingEntity* body, const Vec3& a, const Vec3& b, int16_t mode, double pickY) {
        const Vec3 axis[2] = {a, b};
        for (int i = 0; i < 4; ++i)
            SYS_ScriptBoxAnswer(SysButtonOk);
        // The last box stays from earlier tests: only a box shown here changes it.
        const String earlier = SYS_LastScriptedBox().text;
        undo.InitList(u"bend");
        DrawingEntity* bend = MakeBendFeature(body, axis, Vec3{3, pickY, 0.5}, mode);
        undo.CloseList();
        char said[200] = {};
        SYS_LastScriptedBox().text.ToUtf8(said, 200);
        EXPECT_EQ(SYS_LastScriptedBox().text, earlier) << "a box was shown: " << said;
        SYS_EndScriptedAnswers();
        return bend;
    }
    static DrawingEntity* AxisLine(DrawingEntity* bend) {
        DrawingEntity* line = nullptr;
        FindLinkedFrom(bend->links, 102, 2, &line);
        return line;
    }

    UndoList undo;
};

} // namespace

TEST_F(BendCommandTest, BendsOnTheSameAxisPointsShareOneLine) {
    SolidEntity* first = Plate(1);
    SolidEntity* second = Plate(10);
    // An axis across both plates on their top faces.
    const Vec3 a{3, 0, 0.5}, b{3, 11, 0.5};
    DrawingEntity* one = Bend(first, a, b, 0, 1);
    DrawingEntity* two = Bend(second, a, b, 0, 10);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(one->attributes.subtype, 50);
    ASSERT_NE(AxisLine(one), nullptr);
    EXPECT_EQ(AxisLine(one), AxisLine(two));
    SolidEntity* third = Plate(20);
    DrawingEntity* three = Bend(third, Vec3{2, 19, 0.5}, Vec3{2, 21, 0.5}, 0, 20);
    ASSERT_NE(three, nullptr);
    EXPECT_NE(AxisLine(three), AxisLine(one)) << "another axis makes its own line";
}

TEST_F(BendCommandTest, AReversalTurnsTheSharedLineInOneUndoStep) {
    SolidEntity* plate = Plate(1);
    const Vec3 a{3, 0, 0.5}, b{3, 2, 0.5};
    DrawingEntity* bend = Bend(plate, a, b, 0, 1);
    ASSERT_NE(bend, nullptr);
    DrawingEntity* line = AxisLine(bend);
    ASSERT_NE(line, nullptr);
    const int32_t groups = undo.CountGroups();
    ReverseBend(bend);
    EXPECT_EQ(undo.CountGroups(), groups + 1);
    ExpectPoint(line->points[0], b.x, b.y, b.z);
    ExpectPoint(line->points[1], a.x, a.y, a.z);
    undo.Undo(1, 0);
    ExpectPoint(line->points[0], a.x, a.y, a.z);
    ExpectPoint(line->points[1], b.x, b.y, b.z);
}

TEST_F(BendCommandTest, UndoingABendOfABendGivesTheFirstBendBack) {
    SolidEntity* plate = Plate(1);
    const Vec3 a{3, 0, 0.5}, b{3, 2, 0.5};
    DrawingEntity* first = Bend(plate, a, b, 0, 1);
    ASSERT_NE(first, nullptr);
    const double firstVolume = BodyVolume(static_cast<SolidEntity*>(first));
    ReverseBend(first);
    undo.Undo(1, 0);
    int results = 0;
    for (EntityListNode* node = drawing.head; node; node = node->next)
        results += node->entity->attributes.subtype == 53 ? 1 : 0;
    EXPECT_EQ(results, 1);
    DrawingEntity* second = Bend(first, a, b, 0, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(AxisLine(second), AxisLine(first));
    EXPECT_EQ(first->attributes.ownerState, kOwnerConsumed);
    undo.Undo(1, 0);
    EXPECT_TRUE(second->IsErased());
    EXPECT_FALSE(first->IsErased()) << "the first bend went with the second";
    EXPECT_EQ(first->attributes.ownerState, kOwnerFree);
    EXPECT_FALSE(AxisLine(first)->IsErased()) << "the shared line went with the second bend";
    // The history's result is the first bend again, not the undone second one.
    auto* result = static_cast<SolidEntity*>(GetResultSolid(first, false));
    ASSERT_NE(result, nullptr);
    EXPECT_NEAR(BodyVolume(result), firstVolume, 1e-6);
    // Nothing is left waiting for a regeneration, which saving would ask about, also once the first bend
    // is rebuilt again (as drawing it does).
    ASSERT_GT(static_cast<SolidEntity*>(first)->Regenerate(), 0);
    for (EntityListNode* node = drawing.head; node; node = node->next) {
        if (!node->entity->IsErased()) {
            EXPECT_EQ(node->entity->attributes.dirty, 0)
                << "kind " << int(node->entity->Kind()) << " subtype "
                << int(node->entity->attributes.subtype);
        }
    }
    ASSERT_GT(static_cast<SolidEntity*>(first)->RegenerateForSave(), 0);
    EXPECT_NEAR(BodyVolume(static_cast<SolidEntity*>(first)), firstVolume, 1e-6);
}

TEST_F(BendCommandTest, ReversingACentreBendTurnsItsAngleAndUndoTurnsItBack) {
    SolidEntity* plate = Plate(1);
    const Vec3 a{3, 0, 0.5}, b{3, 2, 0.5};
    auto* bend = static_cast<SolidEntity*>(Bend(plate, a, b, 1, 1));
    ASSERT_NE(bend, nullptr) << "no centre bend";
    EXPECT_EQ(bend->optionWords[0], 1);
    ReverseBend(bend);
    EXPECT_EQ(bend->paramValues[1], -90);
    ExpectPoint(AxisLine(bend)->points[0], b.x, b.y, b.z);
    undo.Undo(1, 0);
    EXPECT_EQ(bend->paramValues[1], 90);
    ExpectPoint(AxisLine(bend)->points[0], a.x, a.y, a.z);
}
