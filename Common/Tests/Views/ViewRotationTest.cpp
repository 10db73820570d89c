// Turning the view: the trackball sphere, drag steps, typed angles, the spin step and the working view.
#include "Views/ViewRotation.h"
#include "Foundation/SafeMath.h"

#include "Files/FileValues.h"
#include "Foundation/Transform.h"
#include "Model/EntityList.h"
#include "ViewTestSupport.h"
#include "Views/LightEntity.h"
#include "Views/NamedViews.h"

#include <cmath>
#include <cstdio>

namespace {

// A world direction seen in the view's coordinates.
Vec3 DirectionInView(const ViewRecord& view, const Vec3& direction) {
    // TransformPoint applies the whole matrix, its translation included, so a direction sent
    // through it alone would come back shifted. Transforming the origin as well and subtracting it
    // cancels the shift and leaves the turned direction.
    Vec3 origin{0, 0, 0}, tip;
    TransformPoint(tip, direction, view.viewMatrix);
    TransformPoint(origin, origin, view.viewMatrix);
    return tip - origin;
}

// The world direction that the view shows along a view-space direction.
Vec3 InWorld(const ViewRecord& view, const Vec3& direction) {
    Vec3 origin{0, 0, 0}, tip;
    TransformPoint(tip, direction, view.inverseMatrix);
    // The origin is both source and result of this call. The tip has already been computed, so
    // overwriting the origin does no harm.
    TransformPoint(origin, origin, view.inverseMatrix);
    return tip - origin;
}

class ViewRotationTest : public ViewFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, so that application state, options and preferences are
        // installed before the drawing becomes current.
        ViewFixture::SetUp();
        gDrawing = &drawing;
    }
    void TearDown() override {
        gDrawing = nullptr;
        // The entities go while the state, options and preferences are still installed; the base
        // TearDown takes those globals away.
        drawing.Clear(true);
        ViewFixture::TearDown();
    }
    // An oblique camera on a 400 x 300 window, so that no axis lines up by chance.
    void AimOblique(ViewRecord& view) {
        Aim(view, Vec3{30, -40, 25}, Vec3{1, 2, 3}, Vec3{0, 0, 1});
        // The window is 40 by 30 view units on 400 x 300 pixels, which makes 10 pixels to the unit
        // in both directions.
        view.SetViewWindow(Vec3{-20, -15, 0}, Vec3{20, 15, 0});
    }
    EntityList drawing;
};

TEST_F(ViewRotationTest, PixelsMapOntoTheUnitSphereAndOutsideOntoItsRim) {
    const struct {
        // With the centre at 100, 100 and a radius of 50, pixel 120, 100 gives x = 20 / 50 = 0.4
        // and y = 0, so z = sqrt(1 - 0.16) = sqrt(0.84). Pixel 400, 100 gives x = 6, which is
        // scaled back to length 1 with z = 0.
        int32_t px, py;
        Vec3 expected;
    } cases[] = {
        {100, 100, {0, 0, 1}},    // the centre faces the viewer
        {150, 100, {1, 0, 0}},    // on the circle: the rim
        {100, 50, {0, 1, 0}},     // pixel y runs down, view y up
        {400, 100, {1, 0, 0}},    // outside: pulled onto the rim
        {130, 60, {0.6, 0.8, 0}}, // outside again, on the rim along (30, -40)
        {120, 100, {0.4, 0, std::sqrt(0.84)}},
    };
    for (const auto& c : cases) {
        const Vec3 v = ProjectToTrackballSphere(c.px, c.py, 100, 100, 50);
        ExpectNear(v, c.expected, "pixel");
        EXPECT_NEAR(v.Length(), 1.0, 1e-12);
    }
    // The pixel is the centre itself, so with a radius of one the offsets are 0 / 1 = 0 and z is
    // 1. Dividing by the zero radius would give NaN, which fails the comparison.
    const Vec3 tiny = ProjectToTrackballSphere(5, 5, 5, 5, 0);
    ExpectNear(tiny, Vec3{0, 0, 1}, "a zero radius counts as one pixel");
}

TEST_F(ViewRotationTest, ADragStepTurnsTheCameraSoTheModelFollowsTheMouse) {
    ViewRecord view;
    AimOblique(view);
    RotateDrag drag;
    // The rotation centre is held in view coordinates. Its world position has to be worked out
    // before the turn, because the turn changes the matrices; afterwards that world point must map
    // back to the same view coordinates.
    drag.centre = Vec3{1.5, -0.5, 2.0};
    drag.centreX = 200;
    drag.centreY = 150;
    drag.radius = 120;
    Vec3 centreWorld;
    TransformPoint(centreWorld, drag.centre, view.inverseMatrix);
    const int32_t sx = 230, sy = 140, ex = 170, ey = 190;
    // The first vector belongs to the end pixel and the second to the start pixel. Swapping them
    // would test a turn in the opposite direction.
    const Vec3 a = ProjectToTrackballSphere(ex, ey, 200, 150, 120);
    const Vec3 b = ProjectToTrackballSphere(sx, sy, 200, 150, 120);
    // What the view showed along the start point's sphere direction is afterwards seen along the end's.
    const Vec3 shownAtStart = InWorld(view, b);

    TurnCameraByDrag(&view, drag, sx, sy, ex, ey);

    ExpectNear(DirectionInView(view, shownAtStart), a, "sphere(start) comes under sphere(end)");
    Vec3 centreAfter;
    TransformPoint(centreAfter, centreWorld, view.viewMatrix);
    ExpectNear(centreAfter, drag.centre, "the rotation centre stays in place");
    EXPECT_NEAR(view.up.Length(), 1.0, 1e-12);
}

TEST_F(ViewRotationTest, AMoveTurnsAsFarAsTwiceTheMoveAndSidewaysJitterNotAtAll) {
    RotateDrag drag;
    drag.centreX = 200;
    drag.centreY = 150;
    drag.radius = 120;
    // With no vertical part, the moves of one or two pixels are expected to be ignored and the
    // move of three to turn. A single vertical pixel is enough to turn.
    const struct {
        int32_t dx, dy;
        bool turns;
    } moves[] = {{1, 0, false}, {2, 0, false}, {-2, 0, false}, {3, 0, true}, {0, 1, true}, {7, -5, true}};
    for (const auto& m : moves) {
        // Both cameras are made afresh for each move, so turns do not add up from one case to the
        // next.
        ViewRecord moved, doubled;
        AimOblique(moved);
        AimOblique(doubled);
        const Vec3 eyeBefore = moved.eye;
        EXPECT_EQ(ApplyDragMove(&moved, drag, 210, 160, 210 + m.dx, 160 + m.dy), m.turns)
            << m.dx << "," << m.dy;
        if (!m.turns) {
            ExpectNear(moved.eye, eyeBefore, "jitter leaves the camera");
            // The comparison below holds just for moves that turn: the direct call has no jitter
            // rule and would turn the second camera even for a small sideways move.
            continue;
        }
        // For the move 7, -5 from 210, 160 the direct call ends at 224, 150, which is 14, -10 from
        // the start. Both cameras must then agree.
        TurnCameraByDrag(&doubled, drag, 210, 160, 210 + 2 * m.dx, 160 + 2 * m.dy);
        ExpectNear(moved.eye, doubled.eye, "eye");
        ExpectNear(moved.up, doubled.up, "up");
    }
}

TEST_F(ViewRotationTest, TypedAnglesTurnTheEyeAboutWorldAxesThroughTheReferencePoint) {
    ViewRecord view;
    Aim(view, Vec3{1, -10, 2}, Vec3{1, 0, 2}, Vec3{0, 0, 1});
    TurnCameraByAngles(&view, 30, 0, 0);
    ExpectNear(view.ref, Vec3{1, 0, 2}, "reference point fixed");
    // The eye starts at 0, -10, 0 from the reference point. Turned 30 degrees about X, that offset
    // becomes 0, -8.66, -5, so the eye lands at about 1, -8.66, -3.
    ExpectNear(view.eye, Vec3{1, -10 * std::cos(kPi / 6), 2 - 10 * std::sin(kPi / 6)}, "eye about X");
    EXPECT_NEAR(view.up.Length(), 1.0, 1e-12);

    // Several fields compose in the order X, Y, Z.
    ViewRecord together, oneByOne;
    AimOblique(together);
    AimOblique(oneByOne);
    // Rotations about different axes do not commute, so with three non-zero angles another order
    // of composition would give a different eye and up vector.
    TurnCameraByAngles(&together, 20, 35, -50);
    TurnCameraByAngles(&oneByOne, 20, 0, 0);
    TurnCameraByAngles(&oneByOne, 0, 35, 0);
    TurnCameraByAngles(&oneByOne, 0, 0, -50);
    ExpectNear(together.eye, oneByOne.eye, "X then Y then Z");
    ExpectNear(together.up, oneByOne.up, "up follows");
}

TEST_F(ViewRotationTest, ASpinStepTurnsMinusFiveDegreesAboutWorldZThroughTheExtentsCentre) {
    ViewRecord view;
    Aim(view, Vec3{10, 0, 5}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
    TurnCameraBySpinStep(&view);
    const double a = -5.0 * kPi / 180.0;
    // The drawing is empty here, and the expected axis runs through the origin. The eye goes from
    // 10, 0, 5 to about 9.962, -0.872, 5; its height does not change.
    ExpectNear(view.eye, Vec3{10 * std::cos(a), 10 * std::sin(a), 5}, "eye");
    ExpectNear(view.up, Vec3{0, 0, 1}, "up about Z stays");
}

TEST_F(ViewRotationTest, StoringTheWorkingViewTwiceLeavesOneThatTravelsWithTheDrawing) {
    ViewRecord* window = new ViewRecord;
    AimOblique(*window);
    views.AddEntity(window);
    SetActiveView(window);
    // The camera is noted before storing, because storing moves the window on to another view
    // record.
    const Vec3 eye = window->eye, ref = window->ref;
    const double width = window->viewMax.x - window->viewMin.x;

    ViewRecord* first = StoreWorkingView();
    ViewRecord* second = StoreWorkingView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(gWindowView, first);
    const String name = Text(586);
    int named = 0;
    // The names are counted over the whole list, since a lookup by name would not reveal a second
    // entry left by the second call.
    for (EntityListNode* node = views.head; node; node = node->next)
        if (node->entity && static_cast<ViewRecord*>(node->entity)->name == name)
            ++named;
    EXPECT_EQ(named, 1);
    EXPECT_EQ(first->attributes.subtype, kViewSubtypeSaved);
    ExpectNear(first->eye, eye, "camera copied");
    ExpectNear(first->ref, ref, "reference copied");
    EXPECT_NEAR(first->viewMax.x - first->viewMin.x, width, 1e-9);

    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    WriteViewList(file, kFileBinaryDrawing);
    // The same stream is written and then read, and C requires a repositioning between the two.
    std::rewind(file);
    EntityList reopened;
    // Reading into a separate list makes sure that the view found below comes from the file and
    // not from the list that was written.
    gNamedViews = &reopened;
    EXPECT_EQ(ReadViewList(file, kFileBinaryDrawing, false), 1);
    std::fclose(file);
    ViewRecord* back = FindNamedView(name);
    ASSERT_NE(back, nullptr) << "the working view is saved with the drawing";
    ExpectNear(back->eye, eye, "eye read back");
    // The global must leave the local list before that list goes out of scope.
    gNamedViews = &views;
    reopened.Clear(true);
}

// The two hooks do nothing. The test compares their addresses to see that the drag put them back.
int SomeMenuHook(int, int, int) {
    return 0;
}

int SomeCtrlHook(int) {
    return 0;
}

// An Escape while the drag facets the drawing (interrupt 333) starts no drag, and everything the drag
// would have changed is as it was.
TEST_F(ViewRotationTest, AnInterruptedSetUpStartsNoDragAndPutsEverythingBack) {
    ViewRecord* window = new ViewRecord;
    AimOblique(*window);
    views.AddEntity(window);
    SetActiveView(window);
    drawing.AddEntity(new LightEntity(kLightPoint, Vec3{1, 1, 1}, Vec3{0, 0, -1}));
    options.DynamicMode = kModePhong;
    state.SetMenuHook(SomeMenuHook);
    state.SetCtrlHook(SomeCtrlHook);
    // The interrupt is simulated by setting its code beforehand, so the set-up finds it pending
    // without a real key press.
    state.errorCode = kErrorInterrupted;
    const Vec3 eye = window->eye;

    DragRotateView(2);

    EXPECT_EQ(state.errorCode, 0) << "the interrupt is taken";
    EXPECT_EQ(state.menuHook, &SomeMenuHook);
    EXPECT_EQ(state.GetCtrlHook(), &SomeCtrlHook);
    EXPECT_EQ(options.DynamicDrawing, 0);
    ASSERT_NE(gWindowView, nullptr);
    // The view is compared by name because the window no longer shows the record it was given at
    // the start of the test.
    EXPECT_TRUE(gWindowView->name == Text(586)) << "the window stays on the working view";
    ExpectNear(gWindowView->eye, eye, "nothing turned");
}

} // namespace
