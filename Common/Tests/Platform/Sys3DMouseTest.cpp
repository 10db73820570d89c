// The 3D mouse fed by a six-axis source in the driver's place: turns above the threshold turn the view
// about the selection's centre in the order x, y, z; a push zooms by 2.5 percent a side only past its
// threshold; button 2 stops translations but not rotations; button 4 answers 14 while its action runs.
// Without the daemon the connection simply does not open.
#include "Platform/Sys3DMouse.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDraw.h"
#include "Platform/SysWindowNumbers.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <unistd.h>

#include <array>
#include <cmath>
#include <deque>
#include <utility>
#include <vector>

namespace {

// Events written into a pipe, so that they reach the program through the event pump as the driver's do.
class PipeSource : public Sys3DMouseSource {
public:
    bool Open() override { return ::pipe(fds) == 0; }
    void Close() override {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    int Fd() const override { return fds[0]; }
    bool Next(Sys3DMouseEvent& event) override {
        if (waiting.empty())
            return false;
        char byte;
        if (::read(fds[0], &byte, 1) != 1)
            return false;
        event = waiting.front();
        waiting.pop_front();
        return true;
    }
    void Send(const Sys3DMouseEvent& event) {
        waiting.push_back(event);
        const char byte = 1;
        ASSERT_EQ(::write(fds[1], &byte, 1), 1);
        // The pump delivers it.
        for (int i = 0; i < 20 && !waiting.empty(); ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(waiting.empty()) << "the pump did not take the event";
    }
    void Motion(int32_t tx, int32_t ty, int32_t tz, int32_t rx, int32_t ry, int32_t rz) {
        Sys3DMouseEvent event;
        event.kind = 2;
        event.translation[0] = tx, event.translation[1] = ty, event.translation[2] = tz;
        event.rotation[0] = rx, event.rotation[1] = ry, event.rotation[2] = rz;
        Send(event);
    }
    void Button(int button, bool pressed) {
        Sys3DMouseEvent event;
        event.kind = 1;
        event.button = button;
        event.pressed = pressed;
        Send(event);
    }

    int fds[2] = {-1, -1};
    std::deque<Sys3DMouseEvent> waiting;
};

// A box entity with fixed extents.
class Box : public DrawingEntity {
public:
    Box(const Vec3& a, const Vec3& b) {
        attributes.kind = 27;
        const Vec3 corners[2] = {a, b};
        SetPoints(corners, 2);
        UpdateExtents(17);
    }
};

// The raw rotation that makes a turn of `radians` (the driver's factors, sign included).
int32_t RawTurn(double radians, bool negated) {
    const double factor = static_cast<double>(0.000033333334f) * -8;
    return static_cast<int32_t>(std::lround((negated ? -radians : radians) / factor));
}

class Sys3DMouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = gAppState, savedDrawing = gDrawing, savedSelection = gSelection,
        savedOptions = gRenderOptions, savedViews = gNamedViews;
        gAppState = &state, gDrawing = &list, gSelection = &selection, gRenderOptions = &options;
        // A turn stores the working view among the drawing's named views.
        gNamedViews = &namedViews;
        SYS_ClearWindowTable();
        window = SYS_CreateCanvasWindow(0, 0, 200, 200);
        ASSERT_GE(window, 0);
        state.currentWindow = static_cast<int16_t>(window);
        view.SetCamera(Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
        view.SetScreenRect(0, 0, 200, 200);
        view.SetViewWindow(Vec3{0, 0, 0}, Vec3{200, 200, 0});
        gWindowView = gCurrentView = &view;
        Get3DMouseState() = Sys3DMouseState();
        SYS_Use3DMouseSource(&source);
        ASSERT_TRUE(SYS_Open3DMouse());
        Bind3DMouse(1, window);
    }
    void TearDown() override {
        Bind3DMouse(0, -1);
        SYS_Use3DMouseSource(nullptr);
        list.Clear(true);
        namedViews.Clear(true);
        gWindowView = gCurrentView = nullptr;
        SYS_DestroyWindowNumber(window);
        SYS_SetDrawingContext(nullptr);
        gAppState = saved, gDrawing = savedDrawing, gSelection = savedSelection,
        gRenderOptions = savedOptions, gNamedViews = savedViews;
    }

    // The view the window shows: motion turns a working copy of the view the window showed before.
    static const ViewRecord& Shown() { return *gWindowView; }

    // The camera after turning by the angles about the axes in this order, about the pivot.
    void ExpectTurned(const Vec3& eye0, const Vec3& ref0, const Vec3& pivot,
                      const std::vector<std::pair<Vec3, double>>& turns) {
        Vec3 eye = eye0, ref = ref0;
        for (const auto& [axis, radians] : turns) {
            Transform rotation;
            MakeRotationAboutLine(pivot, axis, radians * 57.29577951308232, rotation);
            Vec3 moved;
            eye = TransformPoint(moved, eye, rotation);
            ref = TransformPoint(moved, ref, rotation);
        }
        EXPECT_NEAR(Shown().eye.x, eye.x, 1e-6);
        EXPECT_NEAR(Shown().eye.y, eye.y, 1e-6);
        EXPECT_NEAR(Shown().eye.z, eye.z, 1e-6);
        EXPECT_NEAR(Shown().ref.x, ref.x, 1e-6);
        EXPECT_NEAR(Shown().ref.y, ref.y, 1e-6);
        EXPECT_NEAR(Shown().ref.z, ref.z, 1e-6);
    }

    AppState state;
    EntityList list;
    EntityList namedViews;
    EntityList* savedViews = nullptr;
    SelectionSet selection;
    RenderOptions options{RenderOptions::NoSettingsFile{}};
    ViewRecord view;
    PipeSource source;
    int32_t window = -1;

private:
    AppState* saved = nullptr;
    EntityList* savedDrawing = nullptr;
    SelectionSet* savedSelection = nullptr;
    RenderOptions* savedOptions = nullptr;
};

TEST_F(Sys3DMouseTest, TheThreeAxesTurnInOneEventInTheOrderXYZAboutTheSelectionsCentre) {
    Box* box = new Box(Vec3{40, 60, 0}, Vec3{80, 100, 0});
    list.AddEntity(box);
    list.AddEntity(new Box(Vec3{150, 150, 0}, Vec3{190, 190, 0}));
    box->attributes.selected = 1;
    selection.SelectEntity(box, false, 1, true);
    // Rotations about x, y and z do not commute: only this order gives this camera.
    const int32_t rx = RawTurn(0.3, false), ry = RawTurn(0.2, false), rz = RawTurn(0.25, true);
    const MouseMotion motion =
        MakeMouseMotion(std::array<int32_t, 3>{0, 0, 0}.data(), std::array<int32_t, 3>{rx, ry, rz}.data());
    const Vec3 eye = Shown().eye, ref = Shown().ref;
    source.Motion(0, 0, 0, rx, ry, rz);
    ExpectTurned(
        eye, ref, Vec3{60, 80, 0},
        {{Vec3{1, 0, 0}, motion.turn[0]}, {Vec3{0, 1, 0}, motion.turn[1]}, {Vec3{0, 0, 1}, motion.turn[2]}});
}

TEST_F(Sys3DMouseTest, ATurnOfAThousandthOrLessLeavesThatAxisAlone) {
    // One raw step is 0.000267 rad: three steps about x stay below 0.001, four about y pass it.
    const int32_t rx = 3, ry = 4, rz = RawTurn(0.4, true);
    const MouseMotion motion =
        MakeMouseMotion(std::array<int32_t, 3>{0, 0, 0}.data(), std::array<int32_t, 3>{rx, ry, rz}.data());
    ASSERT_LE(std::fabs(motion.turn[0]), 0.001);
    ASSERT_GT(std::fabs(motion.turn[1]), 0.001);
    const Vec3 eye = Shown().eye, ref = Shown().ref;
    source.Motion(0, 0, 0, rx, ry, rz);
    // Nothing selected: the centre of what the window shows, here the view's origin.
    ExpectTurned(eye, ref, Vec3{0, 0, 0}, {{Vec3{0, 1, 0}, motion.turn[1]}, {Vec3{0, 0, 1}, motion.turn[2]}});
}

TEST_F(Sys3DMouseTest, APushZoomsByTwoAndAHalfPercentASideOnlyPastItsThreshold) {
    // move z = tz x 0.001 (single-precision factor): x 3.5 must pass 0.5, so tz 142 does not and 143 does.
    source.Motion(0, 0, -142, 0, 0, 0);
    EXPECT_DOUBLE_EQ(Shown().viewMax.x - Shown().viewMin.x, 200.0);
    source.Motion(0, 0, -143, 0, 0, 0);
    EXPECT_NEAR(Shown().viewMin.x, 5.0, 1e-9);
    EXPECT_NEAR(Shown().viewMax.x, 195.0, 1e-9);
    EXPECT_NEAR(Shown().viewMax.y - Shown().viewMin.y, 190.0, 1e-9);
    // A pull widens it again by 2.5 percent of the window as it is now.
    source.Motion(0, 0, 143, 0, 0, 0);
    EXPECT_NEAR(Shown().viewMax.x - Shown().viewMin.x, 190.0 * 1.05, 1e-9);
}

TEST_F(Sys3DMouseTest, AfterButtonTwoTranslationsDoNothingWhileRotationsWork) {
    source.Motion(100, 0, 0, 0, 0, 0);
    const double panned = Shown().viewMin.x;
    EXPECT_NEAR(panned, -0.35, 1e-6) << "move x = 100 x 0.001, panned by -3.5 times that";
    source.Button(2, true);
    source.Button(2, false);
    EXPECT_EQ(Get3DMouseState().panZoomEnabled, 0);
    const Vec3 eye = Shown().eye;
    source.Motion(100, 100, -500, 0, RawTurn(0.5, false), 0);
    EXPECT_DOUBLE_EQ(Shown().viewMin.x, panned);
    EXPECT_DOUBLE_EQ(Shown().viewMax.x - Shown().viewMin.x, 200.0);
    EXPECT_GT(std::fabs(Shown().eye.x - eye.x), 1.0) << "the turn about y still moved the eye";
    // Button 1 switches the turns off too.
    source.Button(1, true);
    const Vec3 still = Shown().eye;
    source.Motion(0, 0, 0, 0, RawTurn(0.5, false), 0);
    EXPECT_DOUBLE_EQ(Shown().eye.x, still.x);
}

TEST_F(Sys3DMouseTest, ButtonFourDuringItsActionAnswersFourteenAndAReleaseZero) {
    Get3DMouseState().menuOpen = 1;
    source.Button(4, true);
    EXPECT_EQ(Get3DMouseState().menuAnswer, 14);
    source.Button(4, false);
    EXPECT_EQ(Get3DMouseState().menuAnswer, 0);
    // Outside its action button 4 fits the view and leaves the menu closed.
    Get3DMouseState().menuOpen = 0;
    list.AddEntity(new Box(Vec3{10, 20, 0}, Vec3{110, 70, 0}));
    source.Button(4, true);
    EXPECT_EQ(Get3DMouseState().menuOpen, 0);
    EXPECT_EQ(Get3DMouseState().menuAnswer, 0);
    EXPECT_NEAR((Shown().viewMin.x + Shown().viewMax.x) / 2, 60.0, 1e-6);
}

TEST_F(Sys3DMouseTest, AWindowWithoutTheDeviceTakesNoEvents) {
    Bind3DMouse(0, window);
    const Vec3 eye = Shown().eye;
    source.Motion(500, 0, -500, RawTurn(0.5, false), 0, 0);
    EXPECT_DOUBLE_EQ(Shown().eye.y, eye.y);
    EXPECT_DOUBLE_EQ(Shown().viewMin.x, 0.0);
}

TEST(Sys3DMouseDriver, WithoutTheDaemonNothingOpens) {
    SYS_Use3DMouseSource(nullptr);
    // No spacenav daemon runs for the tests.
    EXPECT_FALSE(SYS_Open3DMouse());
    EXPECT_FALSE(SYS_3DMouseOpen());
    SYS_Close3DMouse();
}

TEST(Sys3DMouseMotion, TheRotationMatrixFollowsTheZYXOrder) {
    Transform rotation;
    RotationFromAngles(rotation, 0.3, -0.2, 0.5);
    const double cx = std::cos(0.3), sx = std::sin(0.3), cy = std::cos(-0.2), sy = std::sin(-0.2);
    const double cz = std::cos(0.5), sz = std::sin(0.5);
    EXPECT_NEAR(rotation.m[0][2], -sy, 1e-12);
    EXPECT_NEAR(rotation.m[1][0], cz * sy * sx - sz * cx, 1e-12);
    EXPECT_NEAR(rotation.m[2][1], sz * sy * cx - cz * sx, 1e-12);
    EXPECT_NEAR(rotation.m[2][2], cy * cx, 1e-12);
    EXPECT_EQ(rotation.m[3][0], 0.0);
}

} // namespace
