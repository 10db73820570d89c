// The field callbacks and Ctrl hooks of the profile commands that change the solid on the prompt bar: a
// revolve's angles, a thin wall's distance and its side flipped by a Ctrl tap, a sweep's twist; and the
// thin wall's end giving the Ctrl key back to the hook it replaced.
#include "Solids/ProfileCommands.h"

#include "SolidFixture.h"

#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "Shell/CommandState.h"
#include "Shell/QuickBar.h"
#include "Solids/ProfileCommandTools.h"
#include "Solids/SolidEntity.h"
#include "UserIo/UndoList.h"

#include <cmath>
#include <vector>

namespace {

int gOtherHookCalls = 0;
// Its address is what matters: the test compares the installed hook with this function. It differs
// from the commands' own hook, so finding it installed shows which of the two holds the key.
int OtherCtrlHook(int) {
    return ++gOtherHookCalls;
}

class ProfileFieldCallbacksTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        ASSERT_TRUE(SYS_InitDialogClasses());
        gUndoList = &undo;
        gQuickBar = new QuickBar();
        // The solids draw through the recording backend of these tests, which knows only its own contexts.
        gCurrentDC = nullptr;
        // The callbacks write typed values here as well as into the solid (the sweep test reads
        // sweepTwist back), so each test starts from default values and not from what an earlier
        // one typed.
        gProfileValues = ProfileCommandValues();
        gEditedProfileSolid = nullptr;
        gCommandState = 0;
    }
    void TearDown() override {
        delete gQuickBar;
        gQuickBar = nullptr;
        gCurrentDC = nullptr;
        gCommandState = 0;
        undo.ClearAll();
        gUndoList = nullptr;
        SolidTest::TearDown();
    }
    template <class T>
    T* Add(T* entity) {
        drawing.AddEntity(entity);
        return entity;
    }
    // A solid of the subtype linked from its inputs, built and put on the prompt bar.
    SolidEntity* Attached(uint8_t subtype, const std::vector<DrawingEntity*>& inputs, int kind) {
        // The inputs are linked in the order of the vector, and before Finish, because the build
        // takes its curves from the links. For a sweep that means the profile first and then the
        // path.
        auto* solid = new SolidEntity;
        solid->attributes.subtype = subtype;
        for (DrawingEntity* input : inputs)
            EXPECT_TRUE(CreateLink(input, solid, kind, 0, 1));
        return Finish(solid);
    }
    // The order counts: the solid joins the drawing, gets its body, and only then goes on the
    // prompt bar. The field callbacks and the Ctrl hook take no solid as an argument; they work on
    // the one attached here.
    SolidEntity* Finish(SolidEntity* solid) {
        drawing.AddEntity(solid);
        EXPECT_TRUE(BuildProfileSolid(solid));
        AttachPromptEntity(solid);
        return solid;
    }
    SolidEntity* Wall() {
        LineEntity* line = Add(new LineEntity(Vec3{0, 0, 0}, Vec3{4, 0, 0}));
        SolidEntity* wall = MakeThinWallSolid(Vec3{0, 0, 2}, 0.1, 2);
        EXPECT_TRUE(CreateLink(line, wall, 88, 0, 1));
        return Finish(wall);
    }
    // The callbacks get a bare pointer with no count, so there are always six strings, those past
    // the given values left empty. Pass at most six values; the loop does not check.
    static std::vector<String> Texts(std::vector<const char16_t*> values) {
        std::vector<String> texts(6);
        for (size_t i = 0; i < values.size(); ++i)
            texts[i] = String(values[i]);
        return texts;
    }

    UndoList undo;
};

TEST_F(ProfileFieldCallbacksTest, ACtrlTapCyclesTheWallsSideInOneUndoGroupEach) {
    SolidEntity* wall = Wall();
    // Ctrl going down changes nothing; its release alone (the time stamp -1 during the call) does.
    state.ctrlTime = 1234;
    // The hook returns 1 here and after a real flip alike, so only optionWords tells whether the
    // side changed.
    EXPECT_EQ(ToggleExtrudeSide(0), 1);
    EXPECT_EQ(wall->optionWords[0], 2);
    state.ctrlTime = -1;
    // From 2 the side goes to 3, then round to 1 and back to 2. The body must exist after each
    // step, so a flip rebuilds the wall and does not just store the option.
    for (int16_t expected : {3, 1, 2}) {
        EXPECT_EQ(ToggleExtrudeSide(0), 1);
        EXPECT_EQ(wall->optionWords[0], expected);
        EXPECT_NE(wall->body, nullptr);
    }
    EXPECT_EQ(undo.CountGroups(), 3);
    // Undoing one of the three groups takes back only the last flip, 1 to 2, so the option reads 1
    // again.
    undo.Undo(1, 0);
    EXPECT_EQ(wall->optionWords[0], 1);
    state.ctrlTime = 0;
}

TEST_F(ProfileFieldCallbacksTest, TheThinWallGivesTheCtrlKeyBack) {
    // The hook is installed before the command runs, so that there is something to give back. With
    // none set beforehand, a command that merely cleared the hook would pass too.
    state.SetCtrlHook(OtherCtrlHook);
    gCommandState = 1;
    ThinWallExtrudeCommand();
    EXPECT_EQ(state.GetCtrlHook(), &OtherCtrlHook)
        << "a later Ctrl tap elsewhere would still flip whatever solid the prompt bar holds";
    state.SetCtrlHook(nullptr);
}

TEST_F(ProfileFieldCallbacksTest, ATypedDistanceRescalesTheWall) {
    SolidEntity* wall = Wall();
    const double before = BodyVolume(wall);
    // Fields 0 to 2 hold the vector, field 3 the distance and field 4 the thickness. The vector
    // still has its old length 2 while the distance says 3.
    const std::vector<String> texts = Texts({u"0", u"0", u"2", u"3", u"0.1"});
    // Index 3 names the distance as the edited field, so it wins over the vector: (0, 0, 2) is
    // scaled by 3/2 to (0, 0, 3), and the volume grows by the same 1.5.
    ThinWallFieldCallback(texts.data(), nullptr, 3, 0);
    EXPECT_NEAR(wall->paramValues[0], 3, 1e-12);
    EXPECT_NEAR(wall->paramValues[6], 3, 1e-12) << "the wall's vector keeps its direction at the new length";
    EXPECT_NEAR(BodyVolume(wall), before * 1.5, 1e-3);
    // No vector: a beep, nothing changed.
    const std::vector<String> none = Texts({u"0", u"0", u"0", u"3", u"0.1"});
    // A zero vector has no direction to carry a length, so the wall keeps its 3 and no second undo
    // group is opened.
    ThinWallFieldCallback(none.data(), nullptr, 0, 0);
    EXPECT_NEAR(wall->paramValues[0], 3, 1e-12);
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(ProfileFieldCallbacksTest, TypedAnglesTurnTheRevolveUnlessAFullTurnHasASecondAngle) {
    auto* circle = Add(new CircleEntity(Vec3{3, 0, 0}, 1, Vec3{0, 1, 0}));
    const Vec3 axisPoints[2] = {{0, 0, -2}, {0, 0, 2}};
    auto* axis = Add(new LineEntity(axisPoints, 2));
    auto* revolve = new SolidEntity;
    revolve->attributes.subtype = 1;
    revolve->paramValues[0] = 360;
    EXPECT_TRUE(CreateLink(circle, revolve, 32, 0, 1));
    EXPECT_TRUE(CreateLink(axis, revolve, 32, 0, 1));
    Finish(revolve);
    const std::vector<String> half = Texts({u"180", u"0"});
    RevolveFieldCallback(half.data(), nullptr, 0, 0);
    // Pappus: the circle's area pi times the half turn of its centre, pi * 3, gives 3 * pi * pi.
    EXPECT_NEAR(BodyVolume(revolve), kPi * kPi * 3, 1e-2);
    // The answer must be queued before the callback, which raises a message box while it runs.
    SYS_ScriptBoxAnswer(SysButtonOk);
    const std::vector<String> refused = Texts({u"360", u"5"});
    RevolveFieldCallback(refused.data(), nullptr, 1, 0);
    EXPECT_TRUE(SYS_LastScriptedBox().text.EqualsWide(StringRef(1037).GetString().Text()));
    EXPECT_NEAR(revolve->paramValues[0], 180, 1e-12) << "the refused angles changed the revolve";
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(ProfileFieldCallbacksTest, ASweepTakesTheTwistsMagnitude) {
    auto* circle = Add(new CircleEntity(Vec3{0, 0, 0}, 0.5, Vec3{0, 0, 1}));
    LineEntity* path = Add(new LineEntity(Vec3{0, 0, 0}, Vec3{0, 0, 6}));
    SolidEntity* sweep = Attached(3, {circle, path}, 30);
    const std::vector<String> texts = Texts({u"-30", u"0"});
    SweepFieldCallback(texts.data(), nullptr, 0, 0);
    EXPECT_EQ(sweep->paramValues[0], 30);
    EXPECT_EQ(gProfileValues.sweepTwist, 30);
    // Twisting a circle about its own centre leaves the solid a plain cylinder, so the volume is
    // pi * 0.5 * 0.5 * 6 whatever the angle.
    EXPECT_NEAR(BodyVolume(sweep), kPi * 0.25 * 6, 1e-2);
    EXPECT_EQ(undo.CountGroups(), 1);
}

} // namespace
