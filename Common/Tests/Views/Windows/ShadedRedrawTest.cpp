// Redraw of a drawing window under the X server: a kernel solid drawn shaded in the default shaded mode,
// as wireframe in mode 1 and as the drawing's extents box in mode 14, each compared with a stored picture.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Dialogs/PreferencesManager.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/SnapManager.h"
#include "Platform/QtDraw.h"
#include "Platform/QtGL.h"
#include "Platform/QtHandles.h"
#include "Platform/QtWindowTable.h"
#include "Platform/SysDraw.h"
#include "Platform/SysGL.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/Application.h"
#include "Solids/FaceList.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidEntity.h"
#include "Views/RenderOptions.h"
#include "Views/ShadedDisplay.h"
#include "Views/ViewCamera.h"
#include "Views/ViewRecord.h"
#include "Views/ViewRedraw.h"

#include "Kernel/Api.h"
#include "Kernel/Maths.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Draws a red cube in a small canvas window and checks what the display code leaves behind:
// pixels, stored pictures, OpenGL matrices and colours, or the passes in which an entity was
// drawn. Tests either call Redraw on the view, which runs a whole picture, or open a frame
// themselves with SYS_GLCommand 1, set directDraw, call one drawing function and finish with
// commands 2 and 3. The program's global pointers lead to members of the fixture, so changing an
// option or the view there takes effect at the next redraw. The view, the cube and the canvas size
// belong together: pixel positions and edge counts in the tests hold only for this arrangement.
constexpr int kWidth = 160, kHeight = 120;

// The steps of SetUp build on each other: OpenGL before the window, the window before its drawing
// context, and the modeller before the cube, which is a kernel body. TearDown undoes them with the
// entities first.
class ShadedRedrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        gAppState = &state;
        gPrefsManager = &prefs;
        gRenderOptions = &options;
        g3DDrawingSuspended = 0;
        ASSERT_EQ(SYS_GLInit(), 1);
        // Redraw chooses between OpenGL and the drawing without it by this flag, and some tests
        // clear it for one picture.
        state.openGLUsable = 1;
        number = SYS_CreateCanvasWindow(10, 10, kWidth, kHeight);
        ASSERT_GE(number, 0);
        state.currentWindow = int16_t(number);
        window = WindowInSlot(number);
        SYS_3DLibInit(window);
        ASSERT_NE(CurrentGL(), nullptr) << "no OpenGL context on this display";
        ASSERT_EQ(AcisStartModeller(), 1);

        view.SetScreenRect(0, 0, kWidth, kHeight);
        // From this eye point three faces of the cube are seen, those towards +x, -y and +z. Nine
        // of its twelve edges are therefore visible and three hidden.
        view.SetCamera(Vec3{30, -40, 50}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
        // 16 by 12 units on 160 by 120 pixels make ten pixels to the unit in both directions, so
        // the picture is not distorted.
        view.SetViewWindow(Vec3{-8, -6, -50}, Vec3{8, 6, 50});
        gWindowView = &view;
        gCurrentView = &view;
        gDrawing = &drawing;

        solid = MakeSolid();
        ASSERT_NE(solid, nullptr);
        drawing.AddEntity(solid);
    }
    // A 6 x 6 x 6 cube around the origin in (200, 60, 40).
    static SolidEntity* MakeSolid(SolidEntity* made = new SolidEntity) {
        // The default argument makes a new entity at each call; a caller may pass an object of a
        // derived class instead and gets the same pointer back. A null result means that the
        // kernel failed.
        BODY* box = nullptr;
        if (!api_make_cuboid(6, 6, 6, box).ok())
            return nullptr;
        made->SetColor(RgbColor{200, 60, 40});
        if (AcisAttachBody(made, box, 0) != 1)
            return nullptr;
        made->UpdateExtents(3);
        return made;
    }
    void TearDown() override {
        // The solids hold kernel bodies, so the drawing is emptied while the modeller still runs.
        drawing.Clear(true);
        AcisStopModeller();
        gDrawing = nullptr;
        gWindowView = gCurrentView = nullptr;
        SYS_3DLibClose(window);
        SYS_DestroyWindowNumber(number);
        g3DDrawingSuspended = 1;
        gRenderOptions = nullptr;
        gPrefsManager = nullptr;
        gAppState = nullptr;
    }

    // In RGB32 the alpha byte is always 255, as in the values from qRgb, so whole pixels can be
    // compared with ==.
    QImage Canvas() { return SYS_GetWindowContext(number)->image->convertToFormat(QImage::Format_RGB32); }

    // Compares the canvas with the stored picture: at most 1 % of the pixels may differ by more than 24
    // in a channel (drivers round shading differently). MORVELTA_UPDATE_IMAGES=1 stores the picture.
    void ExpectMatchesReference(const char* name) {
        const QImage actual = Canvas();
        const std::string path = std::string(MORVELTA_TEST_DATA) + "/Views/" + name + ".png";
        if (std::getenv("MORVELTA_UPDATE_IMAGES")) {
            // A failed ASSERT leaves only this helper; the calling test goes on.
            ASSERT_TRUE(actual.save(QString::fromStdString(path)));
            return;
        }
        QImage expected(QString::fromStdString(path));
        ASSERT_FALSE(expected.isNull()) << "no reference picture " << path;
        expected = expected.convertToFormat(QImage::Format_RGB32);
        // Equal sizes are required before the loop, which reads both pictures at the same
        // positions.
        ASSERT_EQ(expected.size(), actual.size());
        int differing = 0;
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x) {
                const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
                // One channel is enough: a difference of 24 in all three passes, 25 in a single
                // one counts the pixel.
                if (std::abs(qRed(a) - qRed(e)) > 24 || std::abs(qGreen(a) - qGreen(e)) > 24 ||
                    std::abs(qBlue(a) - qBlue(e)) > 24)
                    ++differing;
            }
        // For 160 by 120 pixels the limit is 19200 / 100 = 192.
        EXPECT_LE(differing, actual.width() * actual.height() / 100) << name;
    }
    // Each call converts the whole canvas, so loops over many pixels take one Canvas() picture and
    // read from that.
    QColor Pixel(int x, int y) { return Canvas().pixelColor(x, y); }

    AppState state;
    PreferencesManager prefs;
    // These options start without a settings file, so the defaults the tests rely on do not depend
    // on saved settings.
    RenderOptions options{RenderOptions::NoSettingsFile{}};
    ViewRecord view;
    EntityList drawing;
    SolidEntity* solid = nullptr;
    int32_t number = -1;
    QWidget* window = nullptr;
};

TEST_F(ShadedRedrawTest, SolidIsShadedInTheDefaultMode) {
    // The stored picture belongs to this one mode; a changed default stops here instead of failing
    // in the comparison.
    ASSERT_EQ(options.StaticMode, kModePhongEdges);
    view.Redraw(options.StaticMode, 0);
    const QColor centre = Pixel(kWidth / 2, kHeight / 2);
    // Comparing two channels tests the hue and leaves room for the lighting: at half brightness
    // 200 and 40 become 100 and 20, still 80 apart.
    EXPECT_GT(centre.red(), centre.blue() + 40) << "the solid's own colour, lit";
    ExpectMatchesReference("SolidShaded");
}

TEST_F(ShadedRedrawTest, SolidIsWireframeInModeOne) {
    view.Redraw(1, 0);
    const QColor corner = Pixel(2, 2);
    // This point lies 2 units right of and 2 below the middle, inside the face towards +x and
    // clear of its edges. Pixel (2, 2) is outside the cube and stands for the background in these
    // tests.
    EXPECT_EQ(Pixel(100, 80), corner) << "no faces: the inside shows the background";
    ExpectMatchesReference("SolidWireframe");
}

TEST_F(ShadedRedrawTest, ExtentsModeDrawsOnlyTheBox) {
    view.Redraw(14, 0);
    ExpectMatchesReference("ExtentsBox");
}

// Pixels of exactly the colour.
int CountColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

TEST_F(ShadedRedrawTest, HiddenModesDrawVisibleEdgesAndDimTheHiddenOnesOnlyInModeEight) {
    // Per channel the dimmed value is 240 + 0.2 * (c - 240), so 200, 60 and 40 give 232, 204 and
    // 200.
    const QRgb edge = qRgb(200, 60, 40);
    // 20 % of the way from the background (240, 240, 240) to the solid's colour.
    const QRgb dimmed = qRgb(232, 204, 200);
    view.Redraw(kModeHidden, 0);
    // The dimmed colour was worked out from this background, so the counts mean nothing if it
    // differs.
    ASSERT_EQ(Pixel(2, 2), QColor(240, 240, 240));
    const QImage hidden = Canvas();
    EXPECT_GT(CountColour(hidden, edge), 100) << "the nine visible edges";
    EXPECT_EQ(CountColour(hidden, dimmed), 0);
    EXPECT_EQ(Pixel(100, 80), Pixel(2, 2)) << "no faces are drawn";
    ExpectMatchesReference("SolidHidden");

    view.Redraw(kModeHiddenDimmed, 0);
    EXPECT_GT(CountColour(Canvas(), dimmed), 20) << "the three hidden edges, dimmed";
    ExpectMatchesReference("SolidHiddenDimmed");
}

TEST_F(ShadedRedrawTest, HiddenModeWithoutOpenGLDrawsTheVisibleEdgesOnly) {
    // The flag is cleared for this one redraw only and set again before anything else draws.
    state.openGLUsable = 0;
    view.Redraw(kModeHidden, 0);
    state.openGLUsable = 1;
    EXPECT_GT(CountColour(Canvas(), qRgb(200, 60, 40)), 100);
    EXPECT_EQ(CountColour(Canvas(), qRgb(232, 204, 200)), 0);
    ExpectMatchesReference("SolidHiddenWithoutOpenGL");
}

// The solid of the fixture has never been faceted: the scan-line picture drawn without OpenGL facets it
// itself, as the OpenGL picture does, rather than leaving its faces out.
TEST_F(ShadedRedrawTest, SolidNeverFacetedIsShadedWithoutOpenGL) {
    // This is the condition the test depends on: no face list, or an empty one. In the message -1
    // stands for no list at all.
    ASSERT_TRUE(!solid->faceList || solid->faceList->GetFaceCount() == 0)
        << (solid->faceList ? solid->faceList->GetFaceCount() : -1);
    state.openGLUsable = 0;
    view.Redraw(kModeGouraud, 0);
    state.openGLUsable = 1;
    const QColor centre = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_NE(centre, Pixel(2, 2)) << "the faces are drawn";
    EXPECT_GT(centre.red(), centre.blue() + 40) << "in the solid's own colour, lit";
}

// An infinite plane of the clipping kind through the point, keeping the side its normal points to.
InfinitePlaneEntity* AddClipPlane(EntityList& drawing, double z, uint8_t clips) {
    auto* plane = new InfinitePlaneEntity;
    plane->attributes.subtype = kInfinitePlaneSymbol;
    const Vec3 origin{0, 0, z};
    plane->SetPoints(&origin, 1);
    // The part above z is kept, so a plane at 2.9 leaves the top 0.1 of a cube that ends at 3.
    plane->normal = Vec3{0, 0, 1};
    plane->flagByte = clips;
    drawing.AddEntity(plane);
    return plane;
}

TEST_F(ShadedRedrawTest, ClipPlanesCutTheShadedPictureFirstSixOnly) {
    // A point of the cube's lower front faces, well below its top.
    const int x = 85, y = 100;
    view.Redraw(kModeGouraud, 0);
    const QColor face = Pixel(x, y);
    ASSERT_NE(face, Pixel(2, 2));

    AddClipPlane(drawing, 2.9, 0);
    view.Redraw(kModeGouraud, 0);
    EXPECT_EQ(Pixel(x, y), face) << "a plane not marked as clipping clips nothing";

    // The unmarked plane stays in the drawing; the marked one beside it makes the difference.
    AddClipPlane(drawing, 2.9, 1);
    view.Redraw(kModeGouraud, 0);
    EXPECT_EQ(Pixel(x, y), Pixel(2, 2)) << "only a slab at the top is left";

    options.UseClipPlanes = 0;
    view.Redraw(kModeGouraud, 0);
    EXPECT_EQ(Pixel(x, y), face) << "clip planes switched off";
    options.UseClipPlanes = 1;

    // Emptying the drawing removes the earlier planes, so the six added next come first. The cube
    // goes with them and has to be made anew.
    drawing.Clear(true);
    drawing.AddEntity(solid = MakeSolid());
    // Planes at -100 lie far below the cube and cut nothing, but they use up the six clip planes
    // that OpenGL guarantees. The plane at 2.9 would cut the test point away if it were counted.
    for (int i = 0; i < 6; ++i)
        AddClipPlane(drawing, -100, 1);
    AddClipPlane(drawing, 2.9, 1);
    view.Redraw(kModeGouraud, 0);
    EXPECT_EQ(Pixel(x, y), face) << "the seventh plane is not used";
}

TEST_F(ShadedRedrawTest, MeshFacetsAreShadedInTheirColourInsideAFrameOnly) {
    // With the cube hidden, only the mesh can colour the middle of the window.
    solid->attributes.displayed = 0;
    auto* mesh = new MeshEntity;
    const double points[4 * 3] = {-2, -2, 0, 2, -2, 0, 2, 2, 0, -2, 2, 0};
    const double normals[4 * 3] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    const int32_t quad[10] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 0};
    mesh->SetPoints(points, 4);
    mesh->SetNormals(normals, 4);
    mesh->SetFacets(quad, 1);
    mesh->SetColor(RgbColor{40, 160, 60});
    drawing.AddEntity(mesh);
    EXPECT_EQ(DrawEntityShaded(mesh, kModeGouraud), 0) << "no OpenGL frame is open";

    ASSERT_EQ(SYS_GLCommand(1, &view, kModeGouraud), 1);
    state.directDraw = 1;
    // Inside an open frame the mode decides: 16 and the hidden-line mode answer 0, and the shaded
    // mode draws and answers 1.
    EXPECT_EQ(DrawEntityShaded(mesh, 16), 0);
    EXPECT_EQ(DrawEntityShaded(mesh, kModeHidden), 0);
    EXPECT_EQ(DrawEntityShaded(mesh, kModeGouraud), 1);
    state.directDraw = 0;
    // Both closing commands come before the canvas is read.
    SYS_GLCommand(2, &view, kModeGouraud);
    SYS_GLCommand(3, &view, kModeGouraud);
    const QColor centre = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.green(), centre.red() + 40) << "the mesh's own green, lit";
    EXPECT_GT(centre.green(), centre.blue() + 40);
}

TEST_F(ShadedRedrawTest, AnalysisModeDrawsTheSolidsFaces) {
    view.Redraw(9, 0);
    // Wireframe leaves this pixel in the background colour, so any other colour here comes from a
    // face.
    EXPECT_NE(Pixel(100, 80), Pixel(2, 2));
}

TEST_F(ShadedRedrawTest, DrainEventsHandlesWaitingEventsAndClearsTheEmptyFlag) {
    struct Counter : QObject {
        int seen = 0;
        bool event(QEvent* e) override {
            // Only the posted user events are counted; others get the normal QObject handling.
            if (e->type() != QEvent::User)
                return QObject::event(e);
            ++seen;
            return true;
        }
    } counter;
    // The queue takes over posted events and deletes them after delivery.
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    DrainEvents();
    EXPECT_EQ(counter.seen, 2);
    EXPECT_EQ(state.noEvent, 0);
}

TEST_F(ShadedRedrawTest, HiddenLinesFollowAPerspectiveView) {
    view.SetPerspective(true);
    ASSERT_TRUE(view.IsPerspective());
    // In perspective the lines of sight meet at the eye instead of running parallel, so hidden
    // edges have to be found for that projection. No picture is stored for this case, only the
    // edge colour is counted.
    view.Redraw(kModeHidden, 0);
    EXPECT_GT(CountColour(Canvas(), qRgb(200, 60, 40)), 100);
    EXPECT_EQ(Pixel(100, 80), Pixel(2, 2)) << "no faces are drawn";
}

TEST_F(ShadedRedrawTest, SnapMarkerShowsAgainAfterARedraw) {
    solid->attributes.displayed = 0;
    view.Redraw(1, 0);
    // The picture without a marker is the baseline for the pixel count below.
    const QImage plain = Canvas();
    SnapManager snaps;
    snaps.labelSwitch = 0;
    snaps.current.kind = SnapEndPoint;
    snaps.current.screenX = 30;
    snaps.current.screenY = 90;
    gSnapManager = &snaps;
    view.Redraw(1, 0);
    // The manager is a local object, so the global pointer is cleared before a later redraw could
    // reach it.
    gSnapManager = nullptr;
    const QImage marked = Canvas();
    int changed = 0;
    // The square of 9 by 9 pixels is centred on the marker at (30, 90).
    for (int y = 86; y <= 94; ++y)
        for (int x = 26; x <= 34; ++x)
            changed += marked.pixel(x, y) != plain.pixel(x, y);
    EXPECT_GE(changed, 4) << "the marker's cross is drawn on the new picture";
    // Drawing records where the marker was put, so the position has been copied from current to
    // drawn.
    EXPECT_EQ(snaps.drawn.screenX, 30);
}

TEST_F(ShadedRedrawTest, ShadingOffsetShiftsSelectedEntitiesButNotSolids) {
    ASSERT_EQ(SYS_GLCommand(1, &view, kModeGouraud), 1);
    state.directDraw = 1;
    options.DrawingMode = kModeGouraud;
    const auto modelView = [] {
        GLfloat m[16];
        CurrentGL()->glGetFloatv(GL_MODELVIEW_MATRIX, m);
        return std::vector<float>(m, m + 16);
    };
    const std::vector<float> start = modelView();
    // The plane is never added to the drawing; only its kind and its selected mark matter to the
    // offset.
    InfinitePlaneEntity plane;
    ApplyShadingOffset(&plane, 0);
    EXPECT_EQ(modelView(), start) << "not selected";
    solid->attributes.selected = 1;
    ApplyShadingOffset(solid, 0);
    EXPECT_EQ(modelView(), start) << "solids shift their own edges";
    plane.attributes.selected = 1;
    ApplyShadingOffset(&plane, 0);
    const std::vector<float> shifted = modelView();
    EXPECT_NE(shifted, start);
    ApplyShadingOffset(&plane, 1);
    // The shift is taken back in float arithmetic, so the matrix returns only to within a small
    // tolerance.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(modelView()[i], start[i], 1e-4) << "step 1 takes step 0 back";
    state.directDraw = 0;
    SYS_GLCommand(2, &view, kModeGouraud);
    SYS_GLCommand(3, &view, kModeGouraud);
}

// How far the model was moved since the matrix `before`: the change of the model-view translation.
double MovedSince(const std::vector<float>& before) {
    GLfloat m[16];
    CurrentGL()->glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // OpenGL stores matrices by column, which puts the translation in elements 12 to 14.
    return std::sqrt((m[12] - before[12]) * (m[12] - before[12]) +
                     (m[13] - before[13]) * (m[13] - before[13]) +
                     (m[14] - before[14]) * (m[14] - before[14]));
}

TEST_F(ShadedRedrawTest, DepthOffsetIsAFractionOfTheViewWidthByKind) {
    struct Case {
        double halfWidth;
        int kind;
        double factor; // of the step s
    };
    // The view is 16 units wide, so the step is 0.0035 * 16 = 0.056. Kind 0 moves by that much,
    // kinds 2 and 4 by 0.0672 and kind 10 by 0.0616.
    const Case cases[] = {{8, 0, 1.0}, {8, 2, 1.2}, {8, 4, 1.2}, {8, 10, 1.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.halfWidth);
        SCOPED_TRACE(c.kind);
        // Three quarters of the half width keeps the shape of the canvas: 8 gives a half height of
        // 6.
        view.SetViewWindow(Vec3{-c.halfWidth, -0.75 * c.halfWidth, -50},
                           Vec3{c.halfWidth, 0.75 * c.halfWidth, 50});
        ASSERT_EQ(SYS_GLCommand(1, &view, kModeGouraud), 1);
        state.directDraw = 1;
        Vec3 eye, target;
        double nearDistance = 0, farDistance = 0;
        GetViewCamera(&view, eye, target, nearDistance, farDistance, false);
        const double depth = std::fabs(farDistance - nearDistance);
        double step = 0.0035 * (view.viewMax.x - view.viewMin.x);
        // A step larger than the depth of the view would push the model out of it, so 0.3 of the
        // depth is used instead.
        if (step > depth)
            step = 0.3 * depth;
        GLfloat m[16];
        // The matrix is read after the frame is opened, since the offset is measured from the
        // matrix of that frame.
        CurrentGL()->glGetFloatv(GL_MODELVIEW_MATRIX, m);
        const std::vector<float> before(m, m + 16);
        EXPECT_EQ(ApplyDepthOffset(c.kind, kModeGouraud), 1);
        EXPECT_NEAR(MovedSince(before), c.factor * step, 1e-3 * step);
        EXPECT_EQ(ApplyDepthOffset(c.kind, kModeHidden), 1) << "line modes answer 1 and do nothing";
        // The distance is still that of the first call, which shows that the line mode added
        // nothing.
        EXPECT_NEAR(MovedSince(before), c.factor * step, 1e-3 * step);
        state.directDraw = 0;
        SYS_GLCommand(2, &view, kModeGouraud);
        SYS_GLCommand(3, &view, kModeGouraud);
    }
    // The last frame has been closed and directDraw is 0 again, so the call refuses.
    EXPECT_EQ(ApplyDepthOffset(0, kModeGouraud), 0) << "outside a frame";
}

TEST_F(ShadedRedrawTest, ShadeColourStandsInForBlackAndWhiteAndHidesInModeSeven) {
    struct Case {
        RgbColor entity;
        int mode;
        RgbColor shaded;
    };
    const Case cases[] = {
        {RgbColor{255, 255, 255}, kModeGouraud, RgbColor{150, 150, 150}}, // the interface's PseudoWhite
        {RgbColor{0, 0, 0}, kModeGouraud, RgbColor{120, 120, 120}},       // its PseudoBlack
        {RgbColor{200, 60, 40}, kModeGouraud, RgbColor{200, 60, 40}},
        {RgbColor{200, 60, 40}, kModeHidden, RgbColor{240, 240, 240}}, // the background
    };
    ASSERT_EQ(SYS_GLCommand(1, &view, kModeGouraud), 1);
    state.directDraw = 1;
    for (const Case& c : cases) {
        solid->SetColor(c.entity);
        // The colour is read back from the OpenGL state, so nothing has to be drawn. In the
        // hidden-line mode it equals the background, and faces in it would cover what lies behind
        // them without being seen.
        SetShadeColour(c.mode, solid);
        GLfloat colour[4] = {};
        CurrentGL()->glGetFloatv(GL_CURRENT_COLOR, colour);
        // OpenGL returns channels from 0 to 1; 150 comes back as about 0.588, and half a unit of
        // 255 allows for rounding.
        EXPECT_NEAR(colour[0] * 255, c.shaded.red, 0.5);
        EXPECT_NEAR(colour[1] * 255, c.shaded.green, 0.5);
        EXPECT_NEAR(colour[2] * 255, c.shaded.blue, 0.5);
    }
    state.directDraw = 0;
    SYS_GLCommand(2, &view, kModeGouraud);
    SYS_GLCommand(3, &view, kModeGouraud);
}

TEST_F(ShadedRedrawTest, AxesDrawnInTheBackgroundDisappearLettersIncluded) {
    solid->attributes.displayed = 0;
    // Looking straight down the Z axis shrinks it to a point, so the blue pixels come from its
    // letter.
    view.SetCamera(Vec3{0, 0, 50}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    view.Redraw(1, 0);
    const QImage withAxes = Canvas();
    int blue = 0, red = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            blue += withAxes.pixel(x, y) == qRgb(0, 0, 255);
            red += withAxes.pixel(x, y) == qRgb(255, 0, 0);
        }
    EXPECT_GT(blue, 4) << "the Z letter, with its axis seen end on";
    EXPECT_GT(red, 10) << "the X axis and letter";
    {
        // Drawing outside Redraw needs the window's context made current; the block ends that
        // before the canvas is read.
        DrawingContextScope scope(SYS_GetWindowContext(number));
        view.DrawAxes(0);
    }
    const QImage erased = Canvas();
    const QRgb background = erased.pixel(1, 1);
    int left = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            left += erased.pixel(x, y) != background;
    // Nothing may remain, so erasing has to cover exactly the pixels that drawing the axes had
    // set, letters included.
    EXPECT_EQ(left, 0);
}

// A solid that notes the OpenGL entity pass of each of its drawings.
class PassRecordingSolid : public SolidEntity {
public:
    void Draw(int mode) override {
        // The pass is noted before the base class draws, once for each call, so the list also
        // gives the number of drawings.
        passes.push_back(gTransparentPass);
        SolidEntity::Draw(mode);
    }
    std::vector<int> passes;
};

TEST_F(ShadedRedrawTest, TransparentSolidsAreDrawnInTheBlendedPassesWhileTransparencyIsOn) {
    auto* clear = new PassRecordingSolid;
    auto* marked = new PassRecordingSolid;
    // The cubes all lie in the same place, which does not matter here because only the passes are
    // checked.
    ASSERT_EQ(MakeSolid(clear), clear);
    ASSERT_EQ(MakeSolid(marked), marked);
    marked->displayOption = 1;
    drawing.AddEntity(clear);
    drawing.AddEntity(marked);
    view.Redraw(options.StaticMode, 0);
    EXPECT_EQ(clear->passes, std::vector<int>{0});
    EXPECT_EQ(marked->passes, std::vector<int>{1});

    marked->attributes.selected = 1;
    // The lists grow with each redraw and are emptied so that they describe the next one alone.
    clear->passes.clear();
    marked->passes.clear();
    view.Redraw(options.StaticMode, 0);
    EXPECT_EQ(clear->passes, std::vector<int>{0});
    EXPECT_EQ(marked->passes, (std::vector<int>{1, 1})) << "the selected pass, then the blended one";

    // With the option off, the mark on the solid stays but has no effect, even while it is
    // selected.
    options.UseTransparency = 0;
    clear->passes.clear();
    marked->passes.clear();
    view.Redraw(options.StaticMode, 0);
    EXPECT_EQ(clear->passes, std::vector<int>{0});
    EXPECT_EQ(marked->passes, std::vector<int>{0}) << "drawn with the opaque entities";
}

TEST_F(ShadedRedrawTest, TransparencyStartsAtTheSavedStrength) {
    ASSERT_TRUE(CreateFolderOfKind(3, nullptr));
    String path;
    ASSERT_NE(GetSystemFilePath(3, 6, &path), nullptr);
    ASSERT_TRUE(IniPutString(u"RenderOptions", u"TransparencyIntensity", u"100", path.Text()));
    {
        // Unlike the fixture's options, this object reads the settings file. Nothing else in the
        // block passes the strength on, so the alpha below shows what its constructor did.
        RenderOptions saved;
        ASSERT_EQ(SYS_GLCommand(1, &view, 3), 1);
        SYS_GLSetColor(RgbColor{10, 20, 30});
        GLfloat colour[4] = {};
        CurrentGL()->glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_NEAR(colour[3] * 255.0f, 254.0f, 0.5f) << "100 percent gives 254, not the fixed start of 128";
        SYS_GLCommand(2, &view, 3);
        // The opacity belongs to the OpenGL layer and outlives this test, so it is set again for
        // the following ones.
        SYS_GLSetOpacity(20.0f);
    }
    // The saved section is removed, or a later RenderOptions would start from 100 percent.
    IniPutString(u"RenderOptions", nullptr, nullptr, path.Text());
}

// The solid's colour at the middle of the window: the mean of a small square, so that an edge line
// running near the middle does not decide it.
QColor MiddleColour(const QImage& image) {
    int red = 0, green = 0, blue = 0, n = 0;
    // The square is 13 by 13, so 169 pixels; a line one pixel wide crossing it straight touches 13
    // of them, about 8 percent.
    for (int y = kHeight / 2 - 6; y <= kHeight / 2 + 6; ++y)
        for (int x = kWidth / 2 - 6; x <= kWidth / 2 + 6; ++x, ++n) {
            const QColor c = image.pixelColor(x, y);
            red += c.red(), green += c.green(), blue += c.blue();
        }
    return QColor(red / n, green / n, blue / n);
}

TEST_F(ShadedRedrawTest, TransparentSolidShowsTheSolidBehindItBlended) {
    // A blue cube straight behind the red one, as seen from the eye.
    auto* behind = new SolidEntity;
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(6, 6, 6, box).ok());
    // The eye is 70.7 units from the origin, so the factor is about -0.212 and the cube moves by
    // (-6.4, 8.5, -10.6), 15 units straight away from the eye. The diagonal of a cube is only
    // 10.4, so the two do not touch.
    const double away = -15.0 / std::sqrt(30.0 * 30.0 + 40.0 * 40.0 + 50.0 * 50.0);
    ASSERT_TRUE(api_apply_transf(box, translate_transf(SPAvector(30 * away, -40 * away, 50 * away))).ok());
    behind->SetColor(RgbColor{40, 60, 200});
    ASSERT_EQ(AcisAttachBody(behind, box, 0), 1);
    behind->UpdateExtents(3);
    drawing.AddEntity(behind);
    options.TransparencyIntensity = 50.0f;
    // Setting the field alone is not enough; this call passes the strength on to the drawing.
    options.ApplyTransparency();

    // Flat faces go facet by facet, the others through the vertex arrays.
    for (const uint8_t mode : {kModeFlat, kModePhongEdges}) {
        SCOPED_TRACE(int(mode));
        // Both switches are set again in each round, because the previous one ends with the solid
        // marked and transparency off.
        solid->displayOption = 0;
        options.UseTransparency = 1;
        view.Redraw(mode, 0);
        const QColor opaque = MiddleColour(Canvas());
        EXPECT_GT(opaque.red(), opaque.blue() + 60) << "the red cube hides the blue one";

        solid->displayOption = 1;
        view.Redraw(mode, 0);
        const QColor blended = MiddleColour(Canvas());
        EXPECT_GT(blended.blue(), opaque.blue() + 30) << "the blue cube shows through";
        EXPECT_LT(blended.red(), opaque.red() - 30) << "half of the red cube's colour";
        EXPECT_GT(blended.red(), blended.green() + 20) << "the red cube still shows";
        // The background is grey, with equal channels. Before lighting, half red cube and half
        // blue cube give (120, 60, 120), while half red cube and half background give (220, 150,
        // 140), where blue is below green.
        EXPECT_GT(blended.blue(), blended.green() + 20) << "blended with the blue cube, not the background";

        options.UseTransparency = 0;
        view.Redraw(mode, 0);
        const QColor off = MiddleColour(Canvas());
        EXPECT_GT(off.red(), off.blue() + 60) << "without transparency the marked solid is opaque";
    }
    SYS_GLSetOpacity(20.0f);
}

} // namespace
