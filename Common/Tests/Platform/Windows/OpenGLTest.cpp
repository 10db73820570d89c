// The shaded display in a drawing window under the X server: a lit triangle batch reaches the window's
// canvas and inverting feedback drawn over it twice restores it; lights, degenerate facet normals,
// colours with alpha, the zebra stripes and image textures as OpenGL holds them.
#include "Drafting/RasterMarkerEntity.h"
#include "Model/AppState.h"
#include "Model/RgbColor.h"
#include "Platform/QtDraw.h"
#include "Platform/QtGL.h"
#include "Platform/QtHandles.h"
#include "Platform/QtWindowTable.h"
#include "Platform/SysDraw.h"
#include "Platform/SysGL.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/Application.h"
#include "Views/LightEntity.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLVersionFunctionsFactory>
#include <QWidget>

#include <array>
#include <vector>

namespace {

constexpr int kWidth = 200, kHeight = 150;

class OpenGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        gAppState = &state;
        state.extentsValid = 1;
        state.drawingMin = Vec3{-5, -5, -5};
        state.drawingMax = Vec3{5, 5, 5};
        g3DDrawingSuspended = 0;
        ASSERT_EQ(SYS_GLInit(), 1);
        number = SYS_CreateCanvasWindow(10, 10, kWidth, kHeight);
        ASSERT_GE(number, 0);
        window = WindowInSlot(number);
        SYS_3DLibInit(window);
        ASSERT_NE(CurrentGL(), nullptr) << "no OpenGL context on this display";
        view.SetScreenRect(0, 0, kWidth, kHeight);
        view.SetCamera(Vec3{0, 0, 20}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
        view.SetViewWindow(Vec3{-10, -10, -10}, Vec3{10, 10, 10});
        previousView = gCurrentView;
        gCurrentView = &view;
    }
    void TearDown() override {
        gCurrentView = previousView;
        SYS_3DLibClose(window);
        SYS_DestroyWindowNumber(number);
        g3DDrawingSuspended = 1;
        gAppState = nullptr;
    }
    QImage& Canvas() { return *SYS_GetWindowContext(number)->image; }
    QColor Pixel(int x, int y) { return Canvas().pixelColor(x, y); }
    std::array<float, 4> CurrentColor() {
        std::array<float, 4> c{};
        CurrentGL()->glGetFloatv(GL_CURRENT_COLOR, c.data());
        return c;
    }

    AppState state;
    ViewRecord view;
    ViewRecord* previousView = nullptr;
    int32_t number = -1;
    QWidget* window = nullptr;
};

// A triangle round the window's centre, facing the eye.
const Vec3f kTriangle[3] = {{-6, -6, 0}, {6, -6, 0}, {0, 6, 0}};
const Vec3f kUp[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};

TEST_F(OpenGLTest, ShadedBatchReachesTheCanvasAndInvertedFeedbackTwiceRestoresIt) {
    ASSERT_EQ(SYS_GLCommand(1, &view, 3), 1);
    SYS_GLSetColor(RgbColor{200, 40, 40});
    ASSERT_EQ(SYS_GLDrawTriangleArrays(3, kTriangle, kUp, nullptr, 0), 1);
    ASSERT_EQ(SYS_GLCommand(2, &view, 3), 1);

    const QColor inside = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(inside.red(), 100);
    EXPECT_LT(inside.green(), 60);
    EXPECT_EQ(Pixel(3, 3), QColor(255, 255, 255)) << "the background of a program without preferences";

    const QImage frame = Canvas().copy();
    DrawingContextScope scope(SYS_GetWindowContext(number));
    SYS_FillRect(3, 60, 40, 140, 110, 0);
    EXPECT_NE(Canvas(), frame);
    SYS_FillRect(3, 60, 40, 140, 110, 0);
    EXPECT_EQ(Canvas(), frame);
}

// Frames taken in turn by two windows are each drawn with the functions of that window's own context into
// its own canvas, and so are those of a window made after another was closed.
TEST_F(OpenGLTest, FramesInTurnDrawWithTheirOwnWindowsContext) {
    const auto frame = [this](QWidget* target, const RgbColor& colour) {
        SYS_GLSetWindow(target);
        ASSERT_EQ(SYS_GLCommand(1, &view, 3), 1);
        EXPECT_EQ(CurrentGL(), QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(
                                   QOpenGLContext::currentContext()));
        SYS_GLSetColor(colour);
        ASSERT_EQ(SYS_GLDrawTriangleArrays(3, kTriangle, kUp, nullptr, 0), 1);
        ASSERT_EQ(SYS_GLCommand(2, &view, 3), 1);
    };
    const auto centre = [](int32_t n) {
        return SYS_GetWindowContext(n)->image->pixelColor(kWidth / 2, kHeight / 2);
    };
    const RgbColor red{200, 40, 40}, blue{40, 40, 200};
    for (int round = 0; round < 2; ++round) {
        const int32_t other = SYS_CreateCanvasWindow(20, 20, kWidth, kHeight);
        ASSERT_GE(other, 0);
        SYS_3DLibInit(WindowInSlot(other));
        frame(window, red);
        frame(WindowInSlot(other), blue);
        frame(window, red);
        EXPECT_GT(centre(number).red(), 100) << round;
        EXPECT_LT(centre(number).blue(), 60) << round;
        EXPECT_GT(centre(other).blue(), 100) << round;
        EXPECT_LT(centre(other).red(), 60) << round;
        SYS_3DLibClose(WindowInSlot(other));
        SYS_DestroyWindowNumber(other);
    }
    SYS_GLSetWindow(window);
}

// A drawing window has no OpenGL context until its first frame, which makes one and draws with it.
TEST_F(OpenGLTest, AWindowGetsItsContextWithItsFirstFrame) {
    const int32_t other = SYS_CreateCanvasWindow(20, 20, kWidth, kHeight);
    ASSERT_GE(other, 0);
    QWidget* fresh = WindowInSlot(other);
    const QString contextName = QStringLiteral("morveltaGL");
    EXPECT_EQ(fresh->findChild<QObject*>(contextName), nullptr) << "a new window loads no driver";
    SYS_GLSetWindow(fresh);
    ASSERT_EQ(SYS_GLCommand(1, &view, 3), 1);
    SYS_GLSetColor(RgbColor{200, 40, 40});
    ASSERT_EQ(SYS_GLDrawTriangleArrays(3, kTriangle, kUp, nullptr, 0), 1);
    ASSERT_EQ(SYS_GLCommand(2, &view, 3), 1);
    EXPECT_NE(fresh->findChild<QObject*>(contextName), nullptr);
    EXPECT_GT(SYS_GetWindowContext(other)->image->pixelColor(kWidth / 2, kHeight / 2).red(), 100);
    SYS_3DLibClose(fresh);
    SYS_DestroyWindowNumber(other);
    SYS_GLSetWindow(window);
}

// A modal dialog disables the frame that holds the drawing windows; what its command draws meanwhile
// still reaches the window, while a window disabled itself takes no frame.
TEST_F(OpenGLTest, FramesGoOnInsideADisabledFrameButNotInADisabledWindow) {
    QWidget frame;
    window->setParent(&frame);
    frame.setEnabled(false);
    Canvas().fill(QColor(0, 0, 0));
    EXPECT_EQ(SYS_GLCommand(1, &view, 3), 1);
    SYS_GLCommand(2, &view, 3);
    EXPECT_EQ(Pixel(3, 3), QColor(255, 255, 255)) << "the frame's background reached the canvas";
    frame.setEnabled(true);
    window->setEnabled(false);
    EXPECT_EQ(SYS_GLCommand(1, &view, 3), 0);
    window->setEnabled(true);
    window->setParent(nullptr);
}

// A figure in the view plane looks the same in a perspective view as in a parallel one, and stays centred.
TEST_F(OpenGLTest, PerspectiveFrameShowsTheViewPlaneLikeAParallelOne) {
    auto redPixels = [this](bool perspective) {
        view.SetPerspective(perspective);
        view.SetPerspectiveDistance(40);
        EXPECT_EQ(SYS_GLCommand(1, &view, 3), 1);
        SYS_GLSetColor(RgbColor{200, 40, 40});
        SYS_GLDrawTriangleArrays(3, kTriangle, kUp, nullptr, 0);
        SYS_GLCommand(2, &view, 3);
        int red = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                red += Pixel(x, y).green() < 128;
        EXPECT_LT(Pixel(kWidth / 2, kHeight / 2).green(), 128);
        return red;
    };
    const int parallel = redPixels(false);
    const int perspective = redPixels(true);
    EXPECT_GT(parallel, 1000);
    EXPECT_NEAR(perspective, parallel, parallel * 0.08);
}

// A partial redraw: only the swap-hint rectangle of the frame reaches the canvas.
TEST_F(OpenGLTest, SwapHintLimitsWhatTheFrameReplaces) {
    Canvas().fill(QColor(0, 0, 0));
    SYS_GLSetSwapHint(50, 40, 150, 110);
    ASSERT_EQ(SYS_GLCommand(1, &view, 3), 1);
    SYS_GLCommand(2, &view, 3);
    SYS_GLSetSwapHint(-1, 0, 0, 0);
    EXPECT_EQ(Pixel(50, 40), QColor(255, 255, 255));
    EXPECT_EQ(Pixel(149, 109), QColor(255, 255, 255));
    EXPECT_EQ(Pixel(49, 40), QColor(0, 0, 0));
    EXPECT_EQ(Pixel(150, 109), QColor(0, 0, 0));
    EXPECT_EQ(Pixel(100, 110), QColor(0, 0, 0));

    ASSERT_EQ(SYS_GLCommand(1, &view, 3), 1);
    SYS_GLCommand(2, &view, 3);
    EXPECT_EQ(Pixel(0, 0), QColor(255, 255, 255)) << "switched off, the whole frame is copied";
}

// The frame reaches the canvas top side up and opaque (OpenGL's rows run upwards, and colours carry an
// alpha below 255), whole and through a swap hint that covers part of it.
TEST_F(OpenGLTest, TheFrameArrivesTopSideUpAndOpaqueWholeAndInPart) {
    // A square in the view's upper left quarter, in a colour of alpha 128.
    const Vec3 square[4] = {{-12, 0.5, 0}, {-0.5, 0.5, 0}, {-0.5, 9.5, 0}, {-12, 9.5, 0}};
    const auto frame = [&] {
        ASSERT_EQ(SYS_GLCommand(1, &view, 3), 1);
        SYS_GLSetColor(RgbColor{30, 160, 60});
        SYS_GLDrawPolygon(square, 4);
        SYS_GLCommand(2, &view, 3);
    };
    for (const bool part : {false, true}) {
        Canvas().fill(QColor(0, 0, 0));
        if (part)
            SYS_GLSetSwapHint(0, 0, 100, 150);
        frame();
        SYS_GLSetSwapHint(-1, 0, 0, 0);
        // The hint's frame shows the whole view in its rectangle, the left half of the window.
        EXPECT_EQ(Pixel(kWidth / 8, kHeight / 4), QColor(30, 160, 60)) << part;
        EXPECT_EQ(Pixel(kWidth / 8, 3 * kHeight / 4), QColor(255, 255, 255)) << part;
        EXPECT_EQ(Pixel(kWidth / 8, kHeight - 1), QColor(255, 255, 255)) << part;
        // The stored word itself: a canvas without alpha answers every pixel opaque.
        EXPECT_EQ(reinterpret_cast<const uint32_t*>(Canvas().constScanLine(kHeight / 4))[kWidth / 8] >> 24,
                  255u)
            << part;
        EXPECT_EQ(Pixel(3 * kWidth / 4, kHeight / 4), part ? QColor(0, 0, 0) : QColor(255, 255, 255)) << part;
    }
}

// The canvas takes the frame's pixels exactly as OpenGL holds them, the top row first and opaque, whole (in
// a window of the fixture's size and in a larger one of odd width and height) and through a swap hint of an
// odd number of rows, and nothing outside the hint's rectangle: a figure of colours below full alpha and
// smoothed, blended lines, compared word for word with the frame read apart.
TEST_F(OpenGLTest, TheCanvasHoldsTheFramesPixelsExactly) {
    RenderOptions options{RenderOptions::NoSettingsFile{}};
    options.AntiAlias = 1;
    RenderOptions* previous = gRenderOptions;
    gRenderOptions = &options;
    const Vec3 square[4] = {{-12, 0.5, 0}, {-0.5, 0.5, 0}, {-0.5, 9.5, 0}, {-12, 9.5, 0}};
    const Vec3 strokes[4] = {{-9, -8, 0}, {8, 7.3, 0}, {-3, 9, 0}, {6, -9.5, 0}};
    const struct {
        QSize window;
        bool hint;
        QRect copied;
    } cases[] = {{QSize(kWidth, kHeight), false, QRect(0, 0, kWidth, kHeight)},
                 {QSize(kWidth, kHeight), true, QRect(QPoint(30, 20), QPoint(170, 94))},
                 {QSize(701, 451), false, QRect(0, 0, 701, 451)}};
    for (const auto& c : cases) {
        const int width = c.window.width(), height = c.window.height();
        window->resize(c.window);
        view.SetScreenRect(0, 0, width, height);
        Canvas().fill(QColor(0, 0, 0));
        if (c.hint)
            SYS_GLSetSwapHint(int16_t(c.copied.left()), int16_t(c.copied.top()),
                              int16_t(c.copied.right() + 1), int16_t(c.copied.bottom() + 1));
        ASSERT_EQ(SYS_GLCommand(1, &view, 3), 1);
        SYS_GLSetColor(RgbColor{30, 160, 60});
        const float figureAlpha = CurrentColor()[3];
        SYS_GLDrawPolygon(square, 4);
        ASSERT_EQ(SYS_GLSetLineSmooth(1), 1);
        SYS_GLSetColor(RgbColor{200, 40, 90});
        SYS_GLDrawPolyline(strokes, 4);
        SYS_GLSetLineSmooth(0);
        std::vector<uint8_t> frame(size_t(width) * size_t(height) * 4); // RGBA, the bottom row first
        CurrentGL()->glPixelStorei(GL_PACK_ALIGNMENT, 1);
        CurrentGL()->glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
        SYS_GLCommand(2, &view, 3);
        SYS_GLSetSwapHint(-1, 0, 0, 0);
        ASSERT_EQ(Canvas().size(), c.window);
        int drawn = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint32_t want = 0xFF000000u; // the black the canvas was filled with
                if (c.copied.contains(x, y)) {
                    const uint8_t* p = &frame[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
                    want |= uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
                    drawn += (want & 0xFFFFFFu) != 0xFFFFFFu;
                }
                ASSERT_EQ(reinterpret_cast<const uint32_t*>(Canvas().constScanLine(y))[x], want)
                    << "pixel " << x << ", " << y << " of " << width << " x " << height
                    << (c.hint ? " through the hint" : "");
            }
        EXPECT_LT(figureAlpha, 1.0f)
            << "the figure must be drawn in a colour below full alpha for the test to tell";
        EXPECT_GT(drawn, 1000);
    }
    gRenderOptions = previous;
}

TEST_F(OpenGLTest, FramesAreRefusedDuringStartUpAndWhileNotUsable) {
    g3DDrawingSuspended = 1;
    EXPECT_EQ(SYS_GLCommand(1, &view, 3), 0);
    g3DDrawingSuspended = 0;
    state.openGLUsable = 0;
    EXPECT_EQ(SYS_GLCommand(1, &view, 3), 0);
    EXPECT_EQ(SYS_GLMaxLights(), 0);
    int32_t w = 0, h = 0;
    SYS_GLGetMaxViewport(&w, &h);
    EXPECT_EQ(w, 2048);
    EXPECT_EQ(h, 2048);
}

TEST_F(OpenGLTest, SpotLightGetsHalfItsAngleAndLightsStopAtTheLimit) {
    SYS_GLClearLights();
    LightEntity spot(kLightSpot, Vec3{0, 0, 10}, Vec3{0, 0, -1});
    spot.coneAngle = 60;
    ASSERT_EQ(SYS_GLAddLight(&spot), 1);
    GLfloat cutoff = 0;
    CurrentGL()->glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &cutoff);
    EXPECT_FLOAT_EQ(cutoff, 30.0f);

    const int32_t limit = SYS_GLMaxLights();
    ASSERT_GE(limit, 8);
    LightEntity distant(kLightDistant, Vec3{0, 0, 0}, Vec3{0, 0, -1});
    for (int32_t i = 1; i < limit; ++i)
        EXPECT_EQ(SYS_GLAddLight(&distant), 1) << "light " << i;
    EXPECT_EQ(SYS_GLAddLight(&distant), 0) << "one light more than the implementation has";
    EXPECT_TRUE(CurrentGL()->glIsEnabled(GL_LIGHT0 + limit - 1));

    LightEntity ambient(kLightAmbient, Vec3{0, 0, 0}, Vec3{0, 0, -1});
    EXPECT_EQ(SYS_GLAddLight(&ambient), 1) << "an ambient light takes no slot";
    SYS_GLClearLights();
    EXPECT_FALSE(CurrentGL()->glIsEnabled(GL_LIGHT0));
    EXPECT_EQ(SYS_GLAddLight(&distant), 1);
}

TEST_F(OpenGLTest, DegenerateFacetNormalIsReplacedAndDrawnInTheWarningColour) {
    ASSERT_EQ(SYS_GLCommand(1, &view, 3), 1);
    SYS_GLSetColor(RgbColor{20, 200, 20});
    const GLFacet facet{{0, 1, 2, -1}, {0, 1, 2, 0}, {}};
    Vec3f normals[3] = {{0, 0, 1}, {0, 0, 0}, {0, 0, 1}};
    ASSERT_EQ(SYS_GLDrawFacets(&facet, 1, kTriangle, nullptr, normals, 0, 0, 3, nullptr, 0), 1);
    EXPECT_EQ(normals[1].z, 1.0f);
    EXPECT_EQ(normals[1].x, 0.0f);
    std::array<float, 4> warning = CurrentColor();
    EXPECT_FLOAT_EQ(warning[0], 1.0f);
    EXPECT_NEAR(warning[1], 10 / 255.0, 1e-3);
    EXPECT_NEAR(warning[3], 128 / 255.0, 1e-3);

    // The next call restores the current colour, even with nothing to draw.
    EXPECT_EQ(SYS_GLDrawFacets(nullptr, 0, kTriangle, nullptr, normals, 0, 0, 3, nullptr, 0), 0);
    std::array<float, 4> restored = CurrentColor();
    EXPECT_NEAR(restored[1], 200 / 255.0, 1e-3);
    SYS_GLCommand(2, &view, 3);
}

TEST_F(OpenGLTest, ZebraTextureCoordinatesAreClampedInPlace) {
    ASSERT_EQ(SYS_GLCommand(1, &view, 3), 1);
    const GLFacet facet{{0, 1, 2, -1}, {0, 1, 2, 0}, {}};
    Vec3f normals[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    double coordinates[3] = {-0.5, 1.7, 0.25};
    ASSERT_EQ(SYS_GLDrawFacets(&facet, 1, kTriangle, nullptr, normals, 0, 0, 33, coordinates, 0), 1);
    EXPECT_EQ(coordinates[0], 0.0);
    EXPECT_EQ(coordinates[1], 1.0);
    EXPECT_EQ(coordinates[2], 0.25);
    EXPECT_FALSE(CurrentGL()->glIsEnabled(GL_TEXTURE_1D));
    SYS_GLCommand(2, &view, 3);
}

TEST_F(OpenGLTest, ClipPlanesCutTheFrameOnlyWhenTheRenderOptionsUseThem) {
    RenderOptions options{RenderOptions::NoSettingsFile{}};
    options.UseClipPlanes = 0;
    RenderOptions* previous = gRenderOptions;
    gRenderOptions = &options;
    const double keepRight[4] = {1, 0, 0, 0};
    SYS_GLSetClipPlane(6, keepRight, true); // no such plane: nothing changes
    SYS_GLSetClipPlane(0, keepRight, true);
    auto drawTriangle = [this](bool enabled) {
        ASSERT_EQ(SYS_GLCommand(1, &view, 3), 1);
        EXPECT_EQ(CurrentGL()->glIsEnabled(GL_CLIP_PLANE0), enabled);
        for (int plane = 1; plane < 6; ++plane)
            EXPECT_FALSE(CurrentGL()->glIsEnabled(GL_CLIP_PLANE0 + plane)) << plane;
        SYS_GLSetColor(RgbColor{200, 40, 40});
        SYS_GLDrawTriangleArrays(3, kTriangle, kUp, nullptr, 0);
        SYS_GLCommand(2, &view, 3);
    };
    const int left = kWidth / 2 - 15, right = kWidth / 2 + 15, middle = kHeight / 2 + 10;
    drawTriangle(false);
    EXPECT_NE(Pixel(left, middle), QColor(255, 255, 255));

    options.UseClipPlanes = 1;
    drawTriangle(true);
    EXPECT_EQ(Pixel(left, middle), QColor(255, 255, 255)) << "the half left of x = 0 is cut away";
    EXPECT_NE(Pixel(right, middle), QColor(255, 255, 255));

    SYS_GLSetClipPlane(0, nullptr, false);
    drawTriangle(false);
    gRenderOptions = previous;
}

TEST_F(OpenGLTest, ColourIsSentWhenOnlyItsAlphaChanges) {
    ASSERT_EQ(SYS_GLColor(10, 20, 30, 128), 1);
    EXPECT_NEAR(CurrentColor()[3], 128 / 255.0, 1e-3);
    ASSERT_EQ(SYS_GLColor(10, 20, 30, 255), 1);
    EXPECT_FLOAT_EQ(CurrentColor()[3], 1.0f);
}

TEST_F(OpenGLTest, OpacityFollowsTheSinglePrecisionFactor) {
    const struct {
        float percent;
        int alpha;
    } cases[] = {{20, 50}, {100, 254}, {0, 0}, {250, 255}};
    for (const auto& c : cases) {
        SYS_GLSetOpacity(c.percent);
        SYS_GLSetColor(RgbColor{1, 2, 3});
        EXPECT_NEAR(CurrentColor()[3], c.alpha / 255.0, 1e-3) << c.percent;
    }
}

// The 512 texels start with half a stripe of the second colour, then whole stripes alternate from the
// first colour: 4 stripes give 64 texels then 128-texel stripes, 8 give 32 then 64.
TEST_F(OpenGLTest, ZebraStripesSplitTheTexture) {
    const RgbColor a{255, 255, 255}, b{0, 0, 255};
    const struct {
        int16_t stripes;
        int half, width;
    } cases[] = {{4, 64, 128}, {8, 32, 64}};
    for (const auto& c : cases) {
        ASSERT_EQ(SYS_GLSetZebraTexture(c.stripes, a, b), 1);
        std::vector<uint8_t> texels(512 * 3);
        CurrentGL()->glPixelStorei(GL_PACK_ALIGNMENT, 1);
        CurrentGL()->glGetTexImage(GL_TEXTURE_1D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
        for (int texel = 0; texel < 512; ++texel) {
            const bool isA = texel >= c.half && (texel - c.half) / c.width % 2 == 0;
            const RgbColor& want = isA ? a : b;
            ASSERT_EQ(texels[3 * texel], want.red) << c.stripes << " stripes, texel " << texel;
            ASSERT_EQ(texels[3 * texel + 1], want.green) << c.stripes << " stripes, texel " << texel;
            ASSERT_EQ(texels[3 * texel + 2], want.blue) << c.stripes << " stripes, texel " << texel;
        }
    }
}

TEST_F(OpenGLTest, ImageTextureReadsAPalettedBitmapAndLeavesItAlone) {
    auto* bitmap = new SysBitmap; // the marker owns it
    bitmap->image = QImage(300, 20, QImage::Format_Indexed8);
    bitmap->image.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 50)});
    bitmap->image.fill(0);
    for (int x = 0; x < 300; ++x)
        bitmap->image.setPixel(x, 19, 1); // the bottom row
    const QImage before = bitmap->image.copy();
    RasterMarkerEntity marker;
    marker.bitmap = bitmap;
    marker.pixelWidth = 300;
    marker.pixelHeight = 20;

    ASSERT_EQ(SYS_GLMakeImageTexture(&marker), 1);
    EXPECT_EQ(marker.textureWidth, 512);
    EXPECT_EQ(marker.textureHeight, 32);
    EXPECT_FLOAT_EQ(marker.textureS1, 300.0f / 512.0f);
    EXPECT_FLOAT_EQ(marker.textureT1, 20.0f / 32.0f);
    EXPECT_EQ(bitmap->image, before);

    std::vector<uint8_t> texels(512 * 32 * 3);
    CurrentGL()->glPixelStorei(GL_PACK_ALIGNMENT, 1);
    CurrentGL()->glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(texels[0], 200) << "texture row 0 is the picture's bottom row";
    EXPECT_EQ(texels[3 * 512], 10);
    EXPECT_EQ(texels[3 * 300], 0) << "padding past the picture";
    SYS_GLDeleteImageTexture(&marker);
    EXPECT_EQ(marker.textureId, 0u);
}

TEST_F(OpenGLTest, MarkerKindFourteenDrawsNothing) {
    ASSERT_EQ(SYS_GLCommand(1, &view, 1), 1);
    SYS_GLSetColor(RgbColor{0, 0, 0});
    EXPECT_EQ(SYS_GLDrawMarker(14, Vec3{0, 0, 0}), 1);
    EXPECT_EQ(SYS_GLDrawMarker(13, Vec3{5, 5, 0}), 1);
    SYS_GLCommand(2, &view, 1);
    int dark = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            dark += Pixel(x, y).red() < 128;
    EXPECT_EQ(dark, 24) << "only the square's outline of 7 + 7 + 5 + 5 pixels";
}

} // namespace
