// Placing lights: the second point of each tool, the refusal of coinciding points, one undo group each.
#include "Views/LightTools.h"

#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "UserIo/UndoList.h"
#include "ViewTestSupport.h"
#include "Views/LightEntity.h"

namespace {

// Places lights through PlaceLight, which takes a tool number and two points and answers the new
// light, or null when it refuses. The fixture installs its own drawing, undo list and selection in
// the globals, so each test starts with none of them filled and can count what a placement left
// behind.
class LightToolsTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        gDrawing = &drawing;
        gUndoList = &undo;
        gSelection = &selection;
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        // The undo history is cleared while the drawing and its lights still exist, and the
        // drawing is emptied last.
        undo.ClearAll();
        gSelection = nullptr;
        gUndoList = nullptr;
        gDrawing = nullptr;
        drawing.Clear(true);
        ViewFixture::TearDown();
    }
    // Erased lights are skipped, so the count is right after an undo even if the light stays in
    // the list.
    int PresentLights() const {
        int n = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            if (node->entity && node->entity->Kind() == kLightKind && !node->entity->IsErased())
                ++n;
        return n;
    }
    EntityList drawing;
    UndoList undo;
    SelectionSet selection;
};

TEST_F(LightToolsTest, EachToolAimsItsLightAtTheRightPoint) {
    const struct {
        int tool;
        Vec3 points[2];
        uint8_t kind;
        Vec3 target;
    } cases[] = {
        {2, {{0, 0, 0}, {}}, kLightPoint, {0, 0, -1}}, // at the origin: straight down
        {2, {{3, 4, 0}, {}}, kLightPoint, {0, 0, 0}},  // elsewhere: at the origin
        {0, {{1, 1, 1}, {1, 1, 5}}, kLightDistant, {1, 1, 5}},
        {1, {{0, 2, 0}, {0, 2, 0.5}}, kLightSpot, {0, 2, 0.5}},
    };
    for (const auto& c : cases) {
        LightEntity* light = PlaceLight(c.tool, c.points);
        ASSERT_NE(light, nullptr) << c.tool;
        EXPECT_EQ(light->attributes.subtype, c.kind);
        EXPECT_EQ(light->intensity, 0.75);
        ASSERT_EQ(light->pointCount, 2);
        EXPECT_NEAR((light->points[0] - c.points[0]).Length(), 0.0, 1e-12);
        // The target is the picked point itself, not a point at unit distance: the distant light
        // at (1, 1, 1) keeps its aim at (1, 1, 5), 4 away.
        EXPECT_NEAR((light->points[1] - c.target).Length(), 0.0, 1e-12) << c.tool;
        EXPECT_EQ(light->attributes.selected != 0, true) << "the new light is selected";
    }
}

TEST_F(LightToolsTest, CoincidingPointsAreRefusedWithAWarningAndMakeNothing) {
    for (int tool : {1, 0}) {
        // The warning waits for a button, so the answer has to be ready before the call.
        SYS_ScriptBoxAnswer(SysButtonOk);
        // The points are 0.00005 apart, so the test for coinciding points works with a tolerance
        // and not with exact equality.
        const Vec3 points[2] = {{5, 5, 5}, {5, 5, 5.00005}};
        EXPECT_EQ(PlaceLight(tool, points), nullptr) << tool;
        EXPECT_TRUE(SYS_LastScriptedBox().text == Text(3322));
        EXPECT_TRUE(SYS_LastScriptedBox().caption == Text(2388));
        EXPECT_EQ(PresentLights(), 0);
        // A refusal must not leave an empty group, or the user's next undo would appear to do
        // nothing.
        EXPECT_EQ(undo.CountGroups(), 0);
    }
}

TEST_F(LightToolsTest, EachLightIsOneUndoGroupUndoneAndRedone) {
    // One array serves both tools: tool 0 aims at the second point, and tool 2, away from the
    // origin, aims at the origin anyway.
    const Vec3 points[2] = {{1, 2, 3}, {0, 0, 0}};
    ASSERT_NE(PlaceLight(0, points), nullptr);
    ASSERT_NE(PlaceLight(2, points), nullptr);
    EXPECT_EQ(undo.CountGroups(), 2);
    EXPECT_EQ(PresentLights(), 2);
    // One step takes back one light, from 2 to 1, which shows that the two placements were not
    // merged into one group.
    undo.Undo(1, 0);
    EXPECT_EQ(PresentLights(), 1);
    undo.Redo(1, 0);
    EXPECT_EQ(PresentLights(), 2);
}

} // namespace
