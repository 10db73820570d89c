// Redraw of curves under the X server. Beside faces, the window's redraw draws its plain curves from
// vertex buffers kept between redraws, and must show exactly what each curve drawn by itself shows, after
// whatever changed in between. A drawing of curves alone is drawn without OpenGL.
#include "Curves/CircleEntity.h"
#include "Curves/EllipseEntity.h"
#include "Curves/LineEntity.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/String.h"
#include "Model/AppState.h"
#include "Model/DrawingPasses.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/RgbColor.h"
#include "Platform/QtDraw.h"
#include "Platform/QtGL.h"
#include "Platform/QtWindowTable.h"
#include "Platform/SysDraw.h"
#include "Platform/SysGL.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/Application.h"
#include "Solids/MeshEntity.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kCurveWidth = 200, kCurveHeight = 150;

class CurveRedrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        gAppState = &state;
        gPrefsManager = &prefs;
        gRenderOptions = &options;
        gLayers = &layers;
        g3DDrawingSuspended = 0;
        if (prefs.generalGroup)
            prefs.generalGroup->axisDisplayed = 0;
        // Selected entities show in the highlight colour.
        prefs.SelectMode = 1;
        ASSERT_EQ(SYS_GLInit(), 1);
        state.openGLUsable = 1;
        number = SYS_CreateCanvasWindow(10, 10, kCurveWidth, kCurveHeight);
        ASSERT_GE(number, 0);
        state.currentWindow = int16_t(number);
        window = WindowInSlot(number);
        SYS_3DLibInit(window);
        ASSERT_NE(CurrentGL(), nullptr) << "no OpenGL context on this display";
        view.SetScreenRect(0, 0, kCurveWidth, kCurveHeight);
        view.SetCamera(Vec3{10, 7.5, 50}, Vec3{10, 7.5, 0}, Vec3{0, 1, 0});
        view.SetViewWindow(Vec3{-10, -7.5, -100}, Vec3{10, 7.5, 100});
        gWindowView = gCurrentView = &view;
        gDrawing = &drawing;

        // Crossing lines in different colours (the later one covers the crossing), a polyline, pairs of
        // segments, a circle and an ellipse, with a dashed line among them, which draws itself.
        first = Line({{1, 1, 0}, {19, 14, 0}}, RgbColor{200, 0, 0});
        Line({{1, 14, 0}, {19, 1, 0}}, RgbColor{0, 0, 220});
        polyline = Line({{2, 2, 0}, {6, 12, 0}, {10, 3, 0}, {14, 12, 0}}, RgbColor{0, 150, 0});
        LineEntity* pairs = Line({{3, 8, 0}, {7, 8, 0}, {9, 9, 0}, {12, 11, 0}}, RgbColor{150, 100, 0});
        pairs->attributes.subtype = 2;
        LineEntity* dashed = Line({{1, 5, 0}, {19, 6, 0}}, RgbColor{0, 0, 0});
        dashed->attributes.lineAttributes.SetLineType(2);
        circle = new CircleEntity(Vec3{12, 7, 0}, 4, Vec3{0, 0, 1});
        circle->SetColor(RgbColor{180, 0, 180});
        drawing.AddEntity(circle);
        auto* ellipse = new EllipseEntity(Vec3{6, 6, 0}, Vec3{4, 0, 0}, Vec3{0, 0, 1}, 0.5, 0, 360, 0);
        ellipse->SetColor(RgbColor{0, 140, 140});
        ellipse->Regenerate();
        drawing.AddEntity(ellipse);
        last = Line({{2, 13, 0}, {18, 13, 0}}, RgbColor{60, 60, 200});
        // An empty mesh, which draws nothing: a drawing that holds faces is drawn through OpenGL frames.
        faces = new MeshEntity;
        drawing.AddEntity(faces);
    }
    void TearDown() override {
        drawing.Clear(true);
        gDrawing = nullptr;
        gWindowView = gCurrentView = nullptr;
        SYS_3DLibClose(window);
        SYS_DestroyWindowNumber(number);
        g3DDrawingSuspended = 1;
        gLayers = nullptr;
        gRenderOptions = nullptr;
        gPrefsManager = nullptr;
        gAppState = nullptr;
    }

    LineEntity* Line(std::vector<Vec3> points, RgbColor colour) {
        LineEntity* line = MakeLineEntity(points.data(), int32_t(points.size()));
        line->SetColor(colour);
        return line;
    }
    QImage Canvas() { return SYS_GetWindowContext(number)->image->convertToFormat(QImage::Format_RGB32); }
    QImage Redrawn() {
        view.Redraw(options.StaticMode, 0);
        return Canvas();
    }
    // The frame with every entity drawn by itself, one after another in the drawing's order.
    QImage EachByItself() {
        const int mode = options.StaticMode;
        options.DrawingMode = uint8_t(mode);
        EXPECT_EQ(SYS_GLCommand(1, &view, int16_t(mode)), 1);
        state.directDraw = 1;
        SYS_GLSetLighting(1);
        DrawEntities(1);
        state.directDraw = 0;
        SYS_GLCommand(2, &view, int16_t(mode));
        return Canvas();
    }
    // The pixels that differ and the first of them, as a text for a failure.
    static std::string Differences(const QImage& a, const QImage& b) {
        int count = 0;
        std::string first;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                    first = " first at " + std::to_string(x) + ", " + std::to_string(y) + ": " +
                            std::to_string(a.pixel(x, y) & 0xFFFFFF) + " against " +
                            std::to_string(b.pixel(x, y) & 0xFFFFFF);
        return std::to_string(count) + " pixels differ" + first;
    }
    static int PixelsOf(const QImage& image, RgbColor colour) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == qRgb(colour.red, colour.green, colour.blue);
        return count;
    }

    AppState state;
    PreferencesManager prefs;
    RenderOptions options{RenderOptions::NoSettingsFile{}};
    LayerTree layers{true};
    ViewRecord view;
    EntityList drawing;
    LineEntity *first = nullptr, *polyline = nullptr, *last = nullptr;
    CircleEntity* circle = nullptr;
    MeshEntity* faces = nullptr;
    int32_t number = -1;
    QWidget* window = nullptr;
};

TEST_F(CurveRedrawTest, KeptCurvesShowWhatEachCurveDrawnByItselfShowsAfterEveryChange) {
    QImage before = Redrawn();
    ASSERT_GT(PixelsOf(before, RgbColor{180, 0, 180}), 40) << "the circle is drawn";
    ASSERT_GT(PixelsOf(before, RgbColor{0, 140, 140}), 30) << "the ellipse is drawn";
    EXPECT_EQ(Differences(before, EachByItself()), "0 pixels differ");

    String name(u"Coloured");
    const uint16_t coloured = layers.CreateLayer(&name, kRootLayer, false);
    ASSERT_NE(coloured, 0xFFFF);
    // Each change is made the way commands make it, without telling the display.
    const struct {
        const char* what;
        std::function<void()> change;
        bool highlighted = false;
    } changes[] = {
        {"a point moved in place", [&] { polyline->points[2].y = 9; }},
        {"a colour changed",
         [&] {
             first->SetColor(RgbColor{250, 120, 0});
         }},
        {"a line selected shows highlighted", [&] { first->attributes.selected = 1; }, true},
        {"the selection taken away", [&] { first->attributes.selected = 0; }},
        {"a line on a layer of its own colour",
         [&] {
             layers.SetLayerColor(coloured, RgbColor{0, 200, 200});
             layers.SetColorOverride(coloured, true);
             last->SetLayer(coloured);
         }},
        {"that layer hidden", [&] { layers.SetLayerVisible(coloured, false); }},
        {"a circle not displayed", [&] { circle->attributes.displayed = 0; }},
        {"a line taken out of the drawing", [&] { drawing.RemoveEntity(polyline); }},
        {"the view zoomed",
         [&] {
             view.SetViewWindow(Vec3{-6, -4.5, -100}, Vec3{6, 4.5, 100});
         }},
    };
    for (const auto& c : changes) {
        c.change();
        const QImage after = Redrawn();
        EXPECT_NE(after, before) << c.what;
        EXPECT_EQ(Differences(after, EachByItself()), "0 pixels differ") << c.what;
        if (c.highlighted) {
            EXPECT_GT(PixelsOf(after, HighlightColor()), 20) << c.what;
        }
        before = after;
    }
    polyline->DeleteThis(1);
}

// Curves alone come out in the default shaded mode as in wireframe, and the window makes no OpenGL context
// for them; the first face in the drawing brings one.
TEST_F(CurveRedrawTest, CurvesAloneAreDrawnWithoutOpenGLUntilTheDrawingHoldsFaces) {
    drawing.RemoveEntity(faces);
    SYS_3DLibClose(window);
    // Frames go to this window, as they go to the program's active drawing window.
    SYS_GLSetWindow(window);
    const QString contextName = QStringLiteral("morveltaGL");
    const QImage shaded = Redrawn();
    EXPECT_EQ(window->findChild<QObject*>(contextName), nullptr);
    ASSERT_GT(PixelsOf(shaded, RgbColor{180, 0, 180}), 40) << "the circle is drawn";
    view.Redraw(kModeWireframe, 0);
    EXPECT_EQ(Differences(shaded, Canvas()), "0 pixels differ");

    drawing.AddEntity(faces);
    const QImage withFaces = Redrawn();
    EXPECT_NE(window->findChild<QObject*>(contextName), nullptr);
    EXPECT_EQ(Differences(withFaces, EachByItself()), "0 pixels differ");
}

} // namespace
