// The trackball: its settings in the preferences files, its zones, its steps and drags, and the rate.
#include "Views/Trackball.h"
#include "Foundation/SafeMath.h"

#include "Files/SystemFolders.h"
#include "Foundation/Transform.h"
#include "Model/EntityList.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "Shell/CommandState.h"
#include "UserIo/Buttons.h"
#include "UserIo/DialogBase.h"
#include "ViewTestSupport.h"
#include "Views/NamedViews.h"
#include "Views/ViewRotation.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The eye as the old view's coordinates see it.
Vec3 InView(const Transform& viewMatrix, const Vec3& p) {
    // The result is the first argument. Tests copy the matrix before a step and pass that copy for
    // both the old and the new eye, so the movement is measured in axes that did not turn with the
    // camera.
    Vec3 out;
    TransformPoint(out, p, viewMatrix);
    return out;
}

// Puts a windowless trackball and an empty drawing behind the globals the view commands use. Both
// are members, so TearDown clears the pointers before the fixture goes away.
class TrackballTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        gDrawing = &drawing;
        gTrackball = &ball;
        // A value that is no sign, so a test expecting 1.0 knows that the step wrote it.
        gKeyRotateSign = 10.0;
    }
    void TearDown() override {
        gTrackball = nullptr;
        gDrawing = nullptr;
        drawing.Clear(true);
        ViewFixture::TearDown();
    }
    // A window view of an oblique camera, current as the trackball finds it.
    ViewRecord* ObliqueWindowView() {
        // The new view is picked up through gWindowView. Its 400 by 300 pixels show 40 by 30
        // units, the same proportion in both directions.
        CreateView(Vec3{30, -40, 25}, Vec3{1, 2, 3}, Vec3{0, 0, 1}, kViewSubtypeSaved, String(u"Oblique"));
        gWindowView->SetScreenRect(0, 0, 400, 300);
        gWindowView->SetViewWindow(Vec3{-20, -15, 0}, Vec3{20, 15, 0});
        gCurrentView = gWindowView;
        return gWindowView;
    }
    std::string TempIni(const char* name, const char* text) {
        const std::string path = std::string(::testing::TempDir()) + name;
        // Binary mode keeps the \r\n of the text as given. The stream is a temporary that closes
        // at the end of the statement, so the file is complete before anyone reads it, and a
        // second call with the same name replaces it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    EntityList drawing;
    TrackballSettings ball{TrackballSettings::NoWindow{}};
};

TEST_F(TrackballTest, SettingsTextsAreComparedExactlyAndAZeroStepReadsAsFive) {
    // Only the exact spellings count: "VCR" gives 2 but "vcr" stays at 1, and "MODEL" gives 1 but
    // "Model" stays at 2. The origin point is read even when its mode is not recognised, and a key
    // in another section has no effect.
    const struct {
        const char* text;
        int16_t uiMode, rotationType, originMode;
        double step;
        Vec3 origin;
    } cases[] = {
        {"[Trackball]\r\nUIMode=VCR\r\n", 2, 2, 2, 5.0, {0, 0, 0}},
        {"[Trackball]\r\nUIMode=vcr\r\n", 1, 2, 2, 5.0, {0, 0, 0}},
        {"[Trackball]\r\nStepAngle=0\r\n", 1, 2, 2, 5.0, {0, 0, 0}},
        {"[Trackball]\r\nStepAngle=12.5\r\nRotationType=MODEL\r\nOriginMode=MODEL\r\n",
         1,
         1,
         1,
         12.5,
         {0, 0, 0}},
        {"[Trackball]\r\nOriginPt=1,2,3\r\nOriginMode=Model\r\n", 1, 2, 2, 5.0, {1, 2, 3}},
        {"[Other]\r\nUIMode=VCR\r\n", 1, 2, 2, 5.0, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        String path;
        path.FromUtf8(TempIni("trackball.ini", c.text).c_str());
        // These are the values expected when the file holds nothing usable, so such a case must
        // come out as it went in.
        int16_t uiMode = 1, rotationType = 2, originMode = 2;
        Vec3 origin{0, 0, 0};
        double step = 5.0;
        ReadTrackballSettingsFrom(path.Text(), u"Trackball", uiMode, rotationType, originMode, origin, step);
        EXPECT_EQ(uiMode, c.uiMode) << c.text;
        EXPECT_EQ(rotationType, c.rotationType) << c.text;
        EXPECT_EQ(originMode, c.originMode) << c.text;
        EXPECT_DOUBLE_EQ(step, c.step) << c.text;
        ExpectNear(origin, c.origin, c.text);
    }
}

TEST_F(TrackballTest, WrittenSettingsReadBackTheSame) {
    String path;
    path.FromUtf8(TempIni("trackball-out.ini", "").c_str());
    WriteTrackballSettingsTo(path.Text(), u"Trackball", 2, 1, 1, Vec3{1.5, -2.25, 3}, 7.125);
    // Each starting value differs from the one written, so a key that was lost cannot pass as
    // read.
    int16_t uiMode = 1, rotationType = 2, originMode = 2;
    Vec3 origin{0, 0, 0};
    double step = 5.0;
    ReadTrackballSettingsFrom(path.Text(), u"Trackball", uiMode, rotationType, originMode, origin, step);
    EXPECT_EQ(uiMode, 2);
    EXPECT_EQ(rotationType, 1);
    EXPECT_EQ(originMode, 1);
    ExpectNear(origin, Vec3{1.5, -2.25, 3}, "origin");
    EXPECT_DOUBLE_EQ(step, 7.125);
}

TEST_F(TrackballTest, PixelsFallInTheZonesAndTheBall) {
    // The zones run clockwise from 1 at the top to 8 at the top left, with y growing downwards,
    // around a centre square at (50, 52). The last four rows pin that square's corners: x from 36
    // to 64 and y from 38 to 66 belong to zone 0, and one pixel further out is already 8 or 4.
    const struct {
        int32_t x, y;
        int zone;
    } cases[] = {{50, 52, 0}, {50, 20, 1}, {80, 20, 2}, {80, 52, 3}, {80, 90, 4}, {50, 90, 5}, {20, 90, 6},
                 {20, 52, 7}, {20, 20, 8}, {35, 37, 8}, {36, 38, 0}, {64, 66, 0}, {65, 67, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(TrackballZone(c.x, c.y), c.zone) << c.x << "," << c.y;
    // The ball is round. (50, 5) lies 47 pixels above the centre and is inside, while (2, 2) is at
    // most 50 away along either axis but about 69 along the diagonal, and so is outside.
    EXPECT_TRUE(IsInTrackballBall(50, 52));
    EXPECT_TRUE(IsInTrackballBall(50, 5));
    EXPECT_FALSE(IsInTrackballBall(2, 2));
    EXPECT_FALSE(IsInTrackballBall(50, 110));
}

// Zone 3 with spin off turns by one step about Y: on the screen's axis the eye swings left by the step;
// on the model's axis the camera itself turns the other way about the model's Y through the origin.
TEST_F(TrackballTest, ZoneThreeStepsAboutY) {
    ViewRecord* view = ObliqueWindowView();
    ball.UIMode = kTrackballVcr;
    ball.OriginMode = kOriginModel;
    // Turning about the view's own target keeps that target in place, so the eye's angle around it
    // is the whole step.
    ball.OriginPt = view->ref;
    const Transform before = view->viewMatrix;
    const Vec3 eye = view->eye, ref = view->ref;
    ball.ZoneClick(3);
    const Vec3 oldEye = InView(before, eye), newEye = InView(before, gCurrentView->eye);
    const Vec3 oldRef = InView(before, ref);
    // The angle about the view's Y axis, measured from Z towards X. A negative difference means
    // that the eye moved towards negative X, which is left on the screen.
    const double angle = std::atan2(newEye.x - oldRef.x, newEye.z - oldRef.z) -
                         std::atan2(oldEye.x - oldRef.x, oldEye.z - oldRef.z);
    EXPECT_NEAR(angle * 180 / kPi, -5.0, 1e-9);
    EXPECT_NEAR(newEye.y, oldEye.y, 1e-9);
    EXPECT_EQ(ball.axis, 2);

    ball.RotationType = kRotateModel;
    // The first step has already moved the camera, so the model step is measured from here.
    const Vec3 eye2 = gCurrentView->eye;
    ball.ZoneClick(3);
    Transform expected;
    MakeRotationAboutLine(ball.OriginPt, Vec3{0, 1, 0}, 5.0, expected);
    Vec3 expectedEye;
    TransformPoint(expectedEye, eye2, expected);
    ExpectNear(gCurrentView->eye, expectedEye, "model step");
}

TEST_F(TrackballTest, CentreZoneTogglesSpinAndTurningItOffEndsTheCommand) {
    ObliqueWindowView();
    // Cleared first, so that a value other than 0 after the second click can only come from
    // turning spin off.
    gCommandState = 0;
    ball.ZoneClick(0);
    EXPECT_EQ(ball.spin, 1);
    EXPECT_EQ(gCommandState, 0);
    ball.ZoneClick(0);
    EXPECT_EQ(ball.spin, 0);
    EXPECT_NE(gCommandState, 0);
    gCommandState = 0;
}

// A drag from the ball's centre to its right edge rolls a quarter turn about the screen's vertical.
TEST_F(TrackballTest, SphereDragFromCentreToEdgeTurnsAQuarterAboutVertical) {
    const Vec3 origin{1, 2, 3};
    // The drag starts at the centre (50, 52), the point of the ball nearest the viewer, and ends
    // at x = 50 + 50 = 100 on its right edge. The front point should therefore swing from Z to X,
    // a full 90 degrees.
    const Transform t = SphereRotation(50, 52, 100, 52, 50, 52, 50, origin);
    Vec3 front;
    // Points are given relative to the origin because the turn is about that point and not about
    // the world's zero.
    TransformPoint(front, origin + Vec3{0, 0, 1}, t);
    ExpectNear(front, origin + Vec3{1, 0, 0}, "front point");
    Vec3 top;
    TransformPoint(top, origin + Vec3{0, 1, 0}, t);
    ExpectNear(top, origin + Vec3{0, 1, 0}, "vertical axis");
    Vec3 still;
    // A drag of no length defines no axis to turn about; it must leave every point where it was.
    TransformPoint(still, Vec3{4, 5, 6}, SphereRotation(50, 52, 50, 52, 50, 52, 50, origin));
    ExpectNear(still, Vec3{4, 5, 6}, "no move");
}

TEST_F(TrackballTest, KeyLockedStepsTurnAboutTheModelAxisAndIgnoreSmallMoves) {
    ViewRecord* view = ObliqueWindowView();
    ball.OriginPt = Vec3{1, 1, 1};
    const Vec3 eye = view->eye;
    // The last position is passed in and updated by the call. Going from y = 60 to 50 is ten
    // pixels, enough for one step of the 5 degree angle, and lastY then moves on to 50.
    int32_t lastX = 50, lastY = 60;
    EXPECT_TRUE(ball.KeyLockedRotateAbout(1, lastX, lastY, 50, 50));
    EXPECT_EQ(gKeyRotateSign, 1.0);
    Transform expected;
    MakeRotationAboutLine(ball.OriginPt, Vec3{1, 0, 0}, -5.0, expected);
    Vec3 expectedEye;
    TransformPoint(expectedEye, eye, expected);
    ExpectNear(view->eye, expectedEye, "one step");
    EXPECT_EQ(lastY, 50);

    const Vec3 after = view->eye;
    // Three pixels are too few for a step. The call still returns true but leaves lastY at 50, so
    // slow movement adds up until it is enough.
    EXPECT_TRUE(ball.KeyLockedRotateAbout(1, lastX, lastY, 50, 47));
    ExpectNear(view->eye, after, "3-pixel move");
    EXPECT_EQ(lastY, 50);
}

TEST_F(TrackballTest, TwentyStepsOf25MsShowFortyFpsUntilTheLoopEnds) {
    RotationRate rate;
    // Twenty steps of 25 ms make 500 ms, and 20 / 0.5 s is 40 frames per second.
    for (int i = 0; i < 20; ++i)
        rate.Step(1000 + 25 * i, 25, 7);
    EXPECT_EQ(rate.ShownFps(), 40);
    // A step that took 0 ms must neither disturb the shown rate nor be divided by.
    rate.Step(2000, 0, 7);
    EXPECT_EQ(rate.ShownFps(), 40);
    rate.Restore(7);
    EXPECT_EQ(rate.ShownFps(), 0);
    EXPECT_FALSE(rate.Computed());

    RotationRate windowless;
    // With -1 in place of a window there is nowhere to show a rate, so it stays at 0.
    windowless.Step(1000, 25, -1);
    EXPECT_EQ(windowless.ShownFps(), 0);
}

TEST_F(TrackballTest, OriginIsFixedOnlyInModelMode) {
    // Differs from the point in the settings, so the later comparison proves that the call filled
    // it in.
    Vec3 origin{9, 9, 9};
    ball.OriginPt = Vec3{1, 2, 3};
    ball.OriginMode = kOriginCenter;
    EXPECT_EQ(GetTrackballOrigin(origin), 0);
    ball.OriginMode = kOriginModel;
    EXPECT_EQ(GetTrackballOrigin(origin), 1);
    ExpectNear(origin, Vec3{1, 2, 3}, "origin");
    // Having no trackball at all counts as having no fixed origin.
    gTrackball = nullptr;
    EXPECT_EQ(GetTrackballOrigin(origin), 0);
}

// Without a window the trackball still turns the view from the View menu's items.
TEST_F(TrackballTest, RotateItemsTurnAboutTheScreenAxesWithoutAWindow) {
    const struct {
        int code;
        int axis;
        double sign;
    } cases[] = {{0, 1, -1}, {1, 1, 1}, {2, 2, -1}, {3, 2, 1}};
    for (const auto& c : cases) {
        // A fresh view for each case, so the turns do not add up.
        ViewRecord* view = ObliqueWindowView();
        ball.OriginPt = view->ref;
        const Transform before = view->viewMatrix;
        const Vec3 oldEye = InView(before, view->eye), oldRef = InView(before, view->ref);
        EXPECT_EQ(RotateViewCommand(c.code), 1);
        const Vec3 newEye = InView(before, gCurrentView->eye);
        // Both angles grow in the positive sense of their axis: from Y to Z about X, and from Z to
        // X about Y. An eye straight in front of the target starts at 90 or 0 degrees, far from
        // the jump of atan2 at 180, so the difference is the plain step.
        const double a = c.axis == 1 ? std::atan2(newEye.z - oldRef.z, newEye.y - oldRef.y) -
                                           std::atan2(oldEye.z - oldRef.z, oldEye.y - oldRef.y)
                                     : std::atan2(newEye.x - oldRef.x, newEye.z - oldRef.z) -
                                           std::atan2(oldEye.x - oldRef.x, oldEye.z - oldRef.z);
        EXPECT_NEAR(a * 180 / kPi, c.sign * 5.0, 1e-9) << c.code;
    }
    // The turns were made without a trackball window being opened on the way.
    EXPECT_EQ(ball.windowId, -1);
}

// The settings box opens View Rotation Options over the settings; what OK hands back is written to the
// user's preferences file and reads back the same.
TEST_F(TrackballTest, SettingsChangedInTheDialogAreWrittenAndReadBack) {
    // The user's settings folder in a scratch folder of this test.
    const std::string base = std::string(::testing::TempDir()) + "trackball-user/";
    // A preferences file left by an earlier run would otherwise be read as this test's result.
    std::filesystem::remove_all(base);
    String baseText;
    baseText.FromUtf8(base.c_str());
    // Must come before the folder is asked for, so that the path created below lies in the scratch
    // folder and not in the user's real one.
    SYS_OverrideBaseFolder(1, baseText.Text());
    String folder;
    ASSERT_TRUE(GetInstallFolder(3, folder));
    std::filesystem::create_directories(
        std::filesystem::path(std::u16string(folder.Text(), folder.Length())));
    // The callback does not touch this setting, yet it has to reach the file with the others; it
    // is checked after reading back.
    ball.UIMode = kTrackballVcr;
    bool shown = false;
    SYS_ScriptDialogAnswer(kIdOk, [&](SysWindow* window) {
        for (DialogBase* dialog : gDialogs) {
            if (!dialog || dialog->Window() != window)
                continue;
            shown = true;
            // Both buttons of a pair are set by hand, so the test does not depend on one clearing
            // the other.
            static_cast<RadioButton*>(dialog->FindControl(102))->SetCheck(true);
            static_cast<RadioButton*>(dialog->FindControl(103))->SetCheck(false);
            dialog->SetControlText(105, u"7.5");
            static_cast<RadioButton*>(dialog->FindControl(106))->SetCheck(true);
            static_cast<RadioButton*>(dialog->FindControl(107))->SetCheck(false);
            dialog->SetControlText(109, u"1");
            dialog->SetControlText(111, u"-2");
            dialog->SetControlText(113, u"0.5");
        }
    });
    ball.OnDoubleClick(5, 5);
    SYS_EndScriptedAnswers();
    gCommandState = 0;
    ASSERT_TRUE(shown) << "the settings box opened no dialog";
    EXPECT_EQ(ball.RotationType, kRotateModel);
    EXPECT_EQ(ball.OriginMode, kOriginModel);
    EXPECT_DOUBLE_EQ(ball.StepAngle, 7.5);
    ExpectNear(ball.OriginPt, Vec3{1, -2, 0.5}, "origin");

    int16_t uiMode = 1, rotationType = 2, originMode = 2;
    Vec3 origin{0, 0, 0};
    double step = 5.0;
    // Reads by section name alone, so the file has to be found through the same folders the dialog
    // wrote to.
    ReadTrackballSettings(u"Trackball", uiMode, rotationType, originMode, origin, step);
    EXPECT_EQ(uiMode, kTrackballVcr);
    EXPECT_EQ(rotationType, kRotateModel);
    EXPECT_EQ(originMode, kOriginModel);
    EXPECT_DOUBLE_EQ(step, 7.5);
    ExpectNear(origin, Vec3{1, -2, 0.5}, "origin read back");
    // Lifts the override, which would otherwise still hold for later tests.
    SYS_OverrideBaseFolder(1, nullptr);
}

// The view strip's menu lists the standard views and then the saved ones; a choice becomes the window's
// view.
TEST_F(TrackballTest, TheViewStripChoosesAStandardOrASavedView) {
    CreateStandardViews(false);
    CreateView(Vec3{5, 5, 5}, Vec3{0, 0, 0}, Vec3{0, 0, 1}, kViewSubtypeSaved, String(u"Corner"));
    gCurrentView = gWindowView;
    // Item 2 falls among the standard views, while 9 is the saved one, listed after them.
    const struct {
        int item;
        String name;
    } cases[] = {{2, Text(566)}, {9, String(u"Corner")}};
    for (const auto& c : cases) {
        // The answer packs the chosen item into the low byte below 31, so item 9 is 31 * 256 + 9 =
        // 7945.
        SYS_ScriptMenuAnswer(31 * 256 + c.item);
        // y = 115 is 63 pixels below the ball's centre, outside its radius of 50, so the click
        // goes to the strip.
        ball.OnClick(50, 115);
        SYS_EndScriptedAnswers();
        ASSERT_NE(gWindowView, nullptr);
        EXPECT_TRUE(gWindowView->name.Equals(c.name)) << c.item;
    }
}

} // namespace
