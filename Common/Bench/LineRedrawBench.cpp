// The redraw of a drawing window holding 100,000 lines in eight colours, zoomed to fit, in the default
// display mode, against a bare OpenGL program (so under an X server) in the same process drawing the same
// segments in the same colours from one vertex buffer into a framebuffer of the window's size and reading
// the picture back once: the lines alone, which the window draws without OpenGL, and the lines beside a
// face, which bring the window's OpenGL frame. Then the window's frame alone (an empty drawing), begun and
// ended, against the bare program's clear and read-back. The pictures are compared: through OpenGL they
// must cover the same pixels; without it, nearly the same (the rasterisers end lines apart).
#include "BareFrame.h"
#include "BenchSupport.h"

#include "Curves/LineEntity.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/RgbColor.h"
#include "Platform/QtGL.h"
#include "Platform/QtWindowTable.h"
#include "Platform/SysDraw.h"
#include "Platform/SysGL.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/Application.h"
#include "Solids/MeshEntity.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <QApplication>
#include <QOpenGLFunctions_2_1>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 1600, kHeight = 1000;
constexpr int kColumns = 400, kRows = 250; // 100,000 lines, one a cell of 2.5 units
constexpr double kCell = 2.5;
constexpr double kGoal = 1.5;
constexpr double kFrameGoal = 0.0005; // seconds over the bare frame
// How far apart the pixels one-pixel lines cover may lie between the window's plain drawing and OpenGL's:
// the two take a line's end pixels by different rules, and these lines are a few pixels long.
constexpr double kRasterTolerance = 0.05;

const RgbColor kColours[8] = {{0, 0, 0},     {200, 0, 0},   {0, 150, 0},   {0, 0, 220},
                              {180, 0, 180}, {0, 140, 140}, {150, 100, 0}, {90, 90, 90}};

struct Segment {
    Vec3 a, b;
    RgbColor colour;
};

// The lines of the drawing: in every cell one of varying length and direction, the colour changing from
// line to line, so that no two neighbours in the drawing's order share a pen.
std::vector<Segment> MakeSegments() {
    std::vector<Segment> segments;
    segments.reserve(size_t(kColumns) * kRows);
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i) {
            const int n = j * kColumns + i;
            const double angle = 0.37 * n, length = 1.0 + 3.0 * ((n * 7919) % 100) / 100.0;
            const Vec3 a{i * kCell, j * kCell, 0};
            segments.push_back({a, Vec3{a.x + length * std::cos(angle), a.y + length * std::sin(angle), 0},
                                kColours[n % 8]});
        }
    return segments;
}

// The bare program: the segments and their colours in one vertex buffer, drawn in one call with the
// program's projection and line state into a frame of its own.
class BareDraw {
public:
    BareDraw(const std::vector<Segment>& segments, const double projection[16], const double modelView[16],
             RgbColor background)
        : frame_(kWidth, kHeight, projection, modelView, background), gl_(frame_.GL()) {
        std::vector<float> data;
        data.reserve(segments.size() * 8);
        std::vector<uint8_t> colours;
        for (const Segment& s : segments)
            for (const Vec3& p : {s.a, s.b}) {
                data.insert(data.end(), {float(p.x), float(p.y), float(p.z)});
                colours.insert(colours.end(),
                               {s.colour.red, s.colour.green, s.colour.blue, SYS_GLGetAlpha()});
            }
        vertices_ = GLsizei(segments.size() * 2);
        colourOffset_ = data.size() * sizeof(float);
        gl_->glGenBuffers(1, &buffer_);
        gl_->glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        gl_->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(colourOffset_ + colours.size()), nullptr,
                          GL_STATIC_DRAW);
        gl_->glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(colourOffset_), data.data());
        gl_->glBufferSubData(GL_ARRAY_BUFFER, GLintptr(colourOffset_), GLsizeiptr(colours.size()),
                             colours.data());
        gl_->glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    ~BareDraw() {
        if (frame_.MakeCurrent())
            gl_->glDeleteBuffers(1, &buffer_);
    }

    // The frame: cleared, the segments drawn unless `empty`, the picture read back. Smoothed, as the
    // program's OpenGL frames draw lines, or a plain pixel wide, as its window draws them without OpenGL.
    void Draw(bool empty = false, bool smoothed = true) {
        frame_.Begin();
        gl_->glDisable(GL_LIGHTING);
        if (smoothed)
            gl_->glEnable(GL_LINE_SMOOTH);
        gl_->glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        gl_->glEnableClientState(GL_VERTEX_ARRAY);
        gl_->glEnableClientState(GL_COLOR_ARRAY);
        gl_->glVertexPointer(3, GL_FLOAT, 0, nullptr);
        gl_->glColorPointer(4, GL_UNSIGNED_BYTE, 0, reinterpret_cast<const void*>(colourOffset_));
        gl_->glDrawArrays(GL_LINES, 0, empty ? 0 : vertices_);
        gl_->glDisableClientState(GL_COLOR_ARRAY);
        gl_->glDisableClientState(GL_VERTEX_ARRAY);
        gl_->glBindBuffer(GL_ARRAY_BUFFER, 0);
        gl_->glDisable(GL_LINE_SMOOTH);
        frame_.End();
    }

    long long DrawnPixels() const { return frame_.DrawnPixels(); }

private:
    bench::BareFrame frame_;
    QOpenGLFunctions_2_1* gl_;
    GLuint buffer_ = 0;
    GLsizei vertices_ = 0;
    size_t colourOffset_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    // OpenGL needs the X server; the benchmark script's default platform has none.
    if (std::getenv("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    const int runs = bench::Runs(argc, argv, 15);
    AppState state;
    PreferencesManager prefs;
    RenderOptions options{RenderOptions::NoSettingsFile{}};
    gAppState = &state;
    gPrefsManager = &prefs;
    gRenderOptions = &options;
    gLayers = new LayerTree(true);
    // The world axes are no part of the lines the bare program draws.
    if (prefs.generalGroup)
        prefs.generalGroup->axisDisplayed = 0;
    g3DDrawingSuspended = 0;
    SYS_GLInit();
    state.openGLUsable = 1;
    const int32_t number = SYS_CreateCanvasWindow(10, 10, kWidth, kHeight);
    state.currentWindow = int16_t(number);
    QWidget* window = WindowInSlot(number);
    SYS_3DLibInit(window);
    if (!CurrentGL()) {
        std::printf("line redraw: no OpenGL context on this display (run under an X server)\n");
        return 1;
    }

    EntityList drawing;
    gDrawing = &drawing;
    const std::vector<Segment> segments = MakeSegments();
    for (const Segment& s : segments) {
        const Vec3 ends[2] = {s.a, s.b};
        LineEntity* line = MakeLineEntity(ends, 2);
        line->SetColor(s.colour);
    }
    // Zoomed to fit: the lines' box in the middle of the window, the window's shape kept.
    const double width = kColumns * kCell + 8, height = width * kHeight / kWidth;
    const Vec3 centre{kColumns * kCell / 2, kRows * kCell / 2, 0};
    ViewRecord view;
    view.SetScreenRect(0, 0, kWidth, kHeight);
    view.SetCamera(Vec3{centre.x, centre.y, 100}, centre, Vec3{0, 1, 0});
    view.SetViewWindow(Vec3{-width / 2, -height / 2, -1000}, Vec3{width / 2, height / 2, 1000});
    gWindowView = gCurrentView = &view;

    // The bare program draws with the projection a frame of the window's view begins with.
    double projection[16], modelView[16];
    if (!SYS_GLCommand(1, &view, options.StaticMode))
        std::abort();
    CurrentGL()->glGetDoublev(GL_PROJECTION_MATRIX, projection);
    CurrentGL()->glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    SYS_GLCommand(2, &view, options.StaticMode);
    const RgbColor background = prefs.colorGroup ? prefs.colorGroup->background : RgbColor{255, 255, 255};
    BareDraw bare(segments, projection, modelView, background);

    const auto redraw = [&] { view.Redraw(options.StaticMode, 0); };
    const bench::Timings plain = bench::Interleaved(runs, redraw, [&] { bare.Draw(false, false); });
    bool met = bench::ReportGoal("redraw of 100,000 lines, zoomed to fit", plain, kGoal);
    // The last of each drew the same lines.
    redraw();
    bare.Draw(false, false);
    met =
        bench::SameCountWithin("pixels drawn", bench::CanvasDrawnPixels(number, kWidth, kHeight, background),
                               bare.DrawnPixels(), kRasterTolerance) &&
        met;

    // An empty mesh draws nothing, but it is a face in the drawing: the redraw goes through OpenGL.
    drawing.AddEntity(new MeshEntity);
    const bench::Timings framed = bench::Interleaved(runs, redraw, [&] { bare.Draw(); });
    met = bench::ReportGoal("redraw of 100,000 lines beside a face (through OpenGL)", framed, kGoal) && met;
    redraw();
    bare.Draw();
    met =
        bench::SameCount("pixels drawn through OpenGL",
                         bench::CanvasDrawnPixels(number, kWidth, kHeight, background), bare.DrawnPixels()) &&
        met;

    // The frame alone, which every redraw pays whatever the drawing holds: begun (cleared) and ended (its
    // picture in the canvas) for an empty drawing, against the bare program clearing its framebuffer and
    // reading it back.
    drawing.Clear(true);
    const auto frame = [&] {
        SYS_GLCommand(1, &view, options.StaticMode);
        SYS_GLCommand(2, &view, options.StaticMode);
    };
    const bench::Timings frames = bench::Interleaved(4 * runs, frame, [&] { bare.Draw(true); });
    met = bench::ReportOverGoal("a frame of 1600 x 1000 begun and ended", frames, kFrameGoal) && met;
    met =
        bench::SameCount("pixels drawn in an empty frame",
                         bench::CanvasDrawnPixels(number, kWidth, kHeight, background), bare.DrawnPixels()) &&
        met;

    gDrawing = nullptr;
    gWindowView = gCurrentView = nullptr;
    SYS_3DLibClose(window);
    SYS_DestroyWindowNumber(number);
    delete gLayers;
    gLayers = nullptr;
    return met ? 0 : 1;
}
