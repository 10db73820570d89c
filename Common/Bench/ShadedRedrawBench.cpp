// Shaded redraw of a drawing window of 1600 x 1000 in the default shaded mode (OpenGL, so under an X
// server), against a bare OpenGL program in the same process with a context and framebuffer of its own,
// drawing the same triangles and edges from vertex buffers, one call each, with the view's matrices and one
// light, and reading its picture back once. One cone and a prism of 1,000 sides with its 3,000 edges, where
// the frame is most of the work, are judged on the time ours takes over the bare draw; nine tori of
// 115,200 triangles each, over a million in all, on the ratio. Both pictures must cover the same pixels.
#include "BareFrame.h"
#include "BenchSupport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Platform/QtGL.h"
#include "Platform/QtWindowTable.h"
#include "Platform/SysGL.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/Application.h"
#include "Solids/DisplayCaches.h"
#include "Solids/SolidEntity.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include "Kernel/Api.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 1600, kHeight = 1000;
constexpr double kFrameGoal = 0.0005; // seconds over the bare draw, for a drawing of few triangles
constexpr double kGoal = 1.2;         // for a million triangles
const RgbColor kColour{200, 60, 40};

SolidEntity* Solid(BODY* body, int resolution) {
    auto* solid = new SolidEntity;
    solid->SetColor(kColour);
    solid->attributes.resolutionLevel = static_cast<uint8_t>(resolution);
    if (!body || AcisAttachBody(solid, body, 0) != 1)
        std::abort();
    solid->UpdateExtents(3);
    return solid;
}

// The triangles and edges of the drawing's solids, as the first redraw left them, in two vertex buffers
// drawn in a frame of the bare program's own.
class BareDraw {
public:
    BareDraw(const EntityList& drawing, const double projection[16], const double modelView[16],
             RgbColor background)
        : frame_(kWidth, kHeight, projection, modelView, background), gl_(frame_.GL()) {
        // The positions of all triangles' corners, then all their normals: of the layouts tried, the one
        // the software renderer draws fastest.
        std::vector<float> positions, normals, lines;
        for (const EntityListNode* node = drawing.head; node; node = node->next) {
            auto* solid = static_cast<SolidEntity*>(node->entity);
            const VertexArrayCache* cache = VertexArrayCacheOf(solid);
            if (!cache || cache->count == 0)
                std::abort();
            positions.insert(positions.end(), cache->vertices, cache->vertices + cache->count);
            normals.insert(normals.end(), cache->normals, cache->normals + cache->count);
            // The segments of its edges, silhouettes and other display curves, as the redraw made them.
            if (!cache->edges.made || !cache->edges.points.empty())
                std::abort();
            lines.insert(lines.end(), cache->edges.segments.begin(), cache->edges.segments.end());
        }
        triangleVertices_ = int32_t(positions.size() / 3);
        lineVertices_ = int32_t(lines.size() / 3);
        normalOffset_ = positions.size() * sizeof(float);
        gl_->glGenBuffers(2, buffers_);
        gl_->glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
        gl_->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(2 * normalOffset_), nullptr, GL_STATIC_DRAW);
        gl_->glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(normalOffset_), positions.data());
        gl_->glBufferSubData(GL_ARRAY_BUFFER, GLintptr(normalOffset_), GLsizeiptr(normalOffset_),
                             normals.data());
        gl_->glBindBuffer(GL_ARRAY_BUFFER, buffers_[1]);
        gl_->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(lines.size() * sizeof(float)), lines.data(),
                          GL_STATIC_DRAW);
        gl_->glBindBuffer(GL_ARRAY_BUFFER, 0);
        // OpenGL's own first light, white from the eye's side, on the colour the triangles are drawn in.
        gl_->glEnable(GL_LIGHT0);
        gl_->glEnable(GL_COLOR_MATERIAL);
        gl_->glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    }
    ~BareDraw() {
        if (frame_.MakeCurrent())
            gl_->glDeleteBuffers(2, buffers_);
    }
    int32_t Triangles() const { return triangleVertices_ / 3; }
    int32_t Lines() const { return lineVertices_ / 2; }
    long long DrawnPixels() const { return frame_.DrawnPixels(); }

    void Draw() {
        frame_.Begin();
        // The back faces culled, as the program culls those of solids when no clipping plane cuts them.
        gl_->glEnable(GL_CULL_FACE);
        gl_->glEnable(GL_LIGHTING);
        gl_->glColor3ub(kColour.red, kColour.green, kColour.blue);
        gl_->glEnableClientState(GL_VERTEX_ARRAY);
        gl_->glEnableClientState(GL_NORMAL_ARRAY);
        gl_->glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
        gl_->glVertexPointer(3, GL_FLOAT, 0, nullptr);
        gl_->glNormalPointer(GL_FLOAT, 0, reinterpret_cast<const void*>(normalOffset_));
        gl_->glDrawArrays(GL_TRIANGLES, 0, triangleVertices_);
        gl_->glDisableClientState(GL_NORMAL_ARRAY);
        gl_->glDisable(GL_LIGHTING);
        gl_->glDisable(GL_CULL_FACE);
        gl_->glColor3ub(0, 0, 0);
        // Smoothed, as the program draws its lines, so that both draw the same picture.
        gl_->glEnable(GL_LINE_SMOOTH);
        gl_->glBindBuffer(GL_ARRAY_BUFFER, buffers_[1]);
        gl_->glVertexPointer(3, GL_FLOAT, 0, nullptr);
        gl_->glDrawArrays(GL_LINES, 0, lineVertices_);
        gl_->glDisableClientState(GL_VERTEX_ARRAY);
        gl_->glDisable(GL_LINE_SMOOTH);
        gl_->glBindBuffer(GL_ARRAY_BUFFER, 0);
        frame_.End();
    }

private:
    bench::BareFrame frame_;
    QOpenGLFunctions_2_1* gl_;
    GLuint buffers_[2] = {0, 0};
    int32_t triangleVertices_ = 0, lineVertices_ = 0;
    size_t normalOffset_ = 0;
};

struct Run {
    ViewRecord& view;
    RenderOptions& options;
    EntityList& drawing;
    int32_t window;
    RgbColor background;
};

// Our redraw of the window against the bare draw of the same solids in the same view; true when the goal,
// a time over the bare draw's (`overGoal`) or else a ratio (`goal`), is met and both covered the same
// pixels.
bool Compare(const char* name, int runs, const Run& run, double overGoal, double goal) {
    const auto start = std::chrono::steady_clock::now();
    run.view.Redraw(run.options.StaticMode, 0); // facets, vertex arrays and edge curves made once
    const std::chrono::duration<double> first = std::chrono::steady_clock::now() - start;
    std::printf("%s: the first redraw (faceting included) took %.2f s\n", name, first.count());
    std::fflush(stdout);
    // The bare program draws with the matrices a frame of the window's view begins with.
    double projection[16], modelView[16];
    if (!SYS_GLCommand(1, &run.view, run.options.StaticMode))
        std::abort();
    CurrentGL()->glGetDoublev(GL_PROJECTION_MATRIX, projection);
    CurrentGL()->glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    SYS_GLCommand(2, &run.view, run.options.StaticMode);
    BareDraw bare(run.drawing, projection, modelView, run.background);
    std::printf("%s: %d triangles, %d edge segments\n", name, bare.Triangles(), bare.Lines());
    const bench::Timings timings = bench::Interleaved(
        runs, [&] { run.view.Redraw(run.options.StaticMode, 0); }, [&] { bare.Draw(); });
    const bool met = overGoal > 0 ? bench::ReportOverGoal(name, timings, overGoal)
                                  : bench::ReportGoal(name, timings, goal);
    // The last of each drew the same picture: the same pixels covered.
    const bool same = bench::SameCount("pixels drawn",
                                       bench::CanvasDrawnPixels(run.window, kWidth, kHeight, run.background),
                                       bare.DrawnPixels());
    run.drawing.Clear(true);
    return met && same;
}

} // namespace

int main(int argc, char** argv) {
    // OpenGL needs the X server; the benchmark script's default platform has none.
    if (std::getenv("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    const int runs = bench::Runs(argc, argv, 21);
    AppState state;
    PreferencesManager prefs;
    RenderOptions options{RenderOptions::NoSettingsFile{}};
    gAppState = &state;
    gPrefsManager = &prefs;
    gRenderOptions = &options;
    // The world axes are no part of what the bare program draws.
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
        std::printf("shaded redraw: no OpenGL context on this display (run under an X server)\n");
        return 1;
    }
    AcisStartModeller();
    ViewRecord view;
    view.SetScreenRect(0, 0, kWidth, kHeight);
    view.SetCamera(Vec3{30, -40, 50}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
    view.SetViewWindow(Vec3{-20, -12.5, -100}, Vec3{20, 12.5, 100});
    gWindowView = gCurrentView = &view;
    EntityList drawing;
    gDrawing = &drawing;
    const RgbColor background = prefs.colorGroup ? prefs.colorGroup->background : RgbColor{255, 255, 255};
    const Run run{view, options, drawing, number, background};

    BODY* cone = nullptr;
    api_solid_cylinder_cone(SPAposition(0, 0, -3), SPAposition(0, 0, 3), 4, 4, 1, nullptr, cone);
    drawing.AddEntity(Solid(cone, 3));
    bool met = Compare("shaded redraw of one cone", runs, run, kFrameGoal, 0);

    // Many edges and few triangles: a prism of 1,000 sides, whose 3,000 edges are each a curve of their own.
    BODY* prism = nullptr;
    api_make_prism(6, 8, 8, 1000, prism);
    drawing.AddEntity(Solid(prism, 3));
    met = Compare("shaded redraw of a 1,000-sided prism with its edges", runs, run, kFrameGoal, 0) && met;

    // A million triangles: nine tori at the finest resolution level with a normal tolerance of three
    // degrees, meshed together on the first redraw (a single torus of a million triangles, at one degree,
    // takes the engine's mesher minutes).
    state.facetResolutions[0] = 3.0;
    for (int i = 0; i < 9; ++i) {
        BODY* torus = nullptr;
        api_solid_torus(SPAposition(28.0 * (i % 3 - 1), 28.0 * (i / 3 - 1), 0), 10, 3, torus);
        drawing.AddEntity(Solid(torus, 1));
    }
    view.SetViewWindow(Vec3{-64, -40, -200}, Vec3{64, 40, 200});
    met = Compare("shaded redraw of nine tori with their edges", std::max(9, runs / 2), run, 0, kGoal) && met;

    AcisStopModeller();
    gDrawing = nullptr;
    gWindowView = gCurrentView = nullptr;
    SYS_3DLibClose(window);
    SYS_DestroyWindowNumber(number);
    return met ? 0 : 1;
}
