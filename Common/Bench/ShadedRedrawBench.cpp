// Shaded redraw of a drawing window (OpenGL, so under an X server): the redraw of one cone in the default
// shaded mode against a bare OpenGL draw of its triangles into the same canvas, and a prism of many edges
// and a finely faceted torus with their edges against bare vertex-buffer draws of the same triangles and
// edges. Both sides begin and end their frame alike: the frame copied into the window's canvas.
#include "BenchSupport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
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
#include <QOpenGLFunctions_2_1>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 800, kHeight = 600;

SolidEntity* Solid(BODY* body, int resolution) {
    auto* solid = new SolidEntity;
    solid->SetColor(RgbColor{200, 60, 40});
    solid->attributes.resolutionLevel = static_cast<uint8_t>(resolution);
    if (!body || AcisAttachBody(solid, body, 0) != 1)
        std::abort();
    solid->UpdateExtents(3);
    return solid;
}

// The same triangles and edges in vertex buffers, drawn in one call each.
class BareDraw {
public:
    BareDraw(QOpenGLFunctions_2_1* gl, SolidEntity* solid) : gl_(gl) {
        const VertexArrayCache* cache = VertexArrayCacheOf(solid);
        if (!cache || cache->count == 0)
            std::abort();
        triangleVertices_ = cache->count / 3;
        std::vector<float> interleaved;
        interleaved.reserve(size_t(cache->count) * 2);
        for (int32_t i = 0; i < cache->count; i += 3)
            interleaved.insert(interleaved.end(),
                               {cache->vertices[i], cache->vertices[i + 1], cache->vertices[i + 2],
                                cache->normals[i], cache->normals[i + 1], cache->normals[i + 2]});
        std::vector<float> lines;
        for (int i = 0; i < solid->edgeCurves.GetCount(); ++i) {
            const DrawingEntity* curve = *static_cast<DrawingEntity**>(solid->edgeCurves.At(i));
            for (int32_t p = 0; p + 1 < curve->pointCount; ++p)
                for (const Vec3& v : {curve->points[p], curve->points[p + 1]})
                    lines.insert(lines.end(), {float(v.x), float(v.y), float(v.z)});
        }
        lineVertices_ = int32_t(lines.size() / 3);
        gl_->glGenBuffers(2, buffers_);
        gl_->glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
        gl_->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(interleaved.size() * sizeof(float)), interleaved.data(),
                          GL_STATIC_DRAW);
        gl_->glBindBuffer(GL_ARRAY_BUFFER, buffers_[1]);
        gl_->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(lines.size() * sizeof(float)), lines.data(),
                          GL_STATIC_DRAW);
        gl_->glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    ~BareDraw() { gl_->glDeleteBuffers(2, buffers_); }
    int32_t Triangles() const { return triangleVertices_ / 3; }
    int32_t Lines() const { return lineVertices_ / 2; }

    void Draw() {
        gl_->glEnable(GL_LIGHTING);
        gl_->glEnable(GL_DEPTH_TEST);
        gl_->glColor3ub(200, 60, 40);
        gl_->glEnableClientState(GL_VERTEX_ARRAY);
        gl_->glEnableClientState(GL_NORMAL_ARRAY);
        gl_->glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
        gl_->glVertexPointer(3, GL_FLOAT, 6 * sizeof(float), nullptr);
        gl_->glNormalPointer(GL_FLOAT, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
        gl_->glDrawArrays(GL_TRIANGLES, 0, triangleVertices_);
        gl_->glDisableClientState(GL_NORMAL_ARRAY);
        gl_->glDisable(GL_LIGHTING);
        gl_->glColor3ub(0, 0, 0);
        // Smoothed, as the program draws its lines, so that both draw the same picture.
        gl_->glEnable(GL_LINE_SMOOTH);
        gl_->glBindBuffer(GL_ARRAY_BUFFER, buffers_[1]);
        gl_->glVertexPointer(3, GL_FLOAT, 0, nullptr);
        gl_->glDrawArrays(GL_LINES, 0, lineVertices_);
        gl_->glDisableClientState(GL_VERTEX_ARRAY);
        gl_->glDisable(GL_LINE_SMOOTH);
        gl_->glBindBuffer(GL_ARRAY_BUFFER, 0);
    }

private:
    QOpenGLFunctions_2_1* gl_;
    GLuint buffers_[2] = {0, 0};
    int32_t triangleVertices_ = 0, lineVertices_ = 0;
};

// Our redraw of the window in the default shaded mode, and the bare draw in a frame of the same view.
void Compare(const char* name, int runs, ViewRecord& view, RenderOptions& options, SolidEntity* solid) {
    const auto start = std::chrono::steady_clock::now();
    view.Redraw(options.StaticMode, 0); // facets, vertex arrays and edge curves made once
    const std::chrono::duration<double> first = std::chrono::steady_clock::now() - start;
    std::printf("%s: the first redraw (faceting included) took %.2f s\n", name, first.count());
    std::fflush(stdout);
    BareDraw bare(CurrentGL(), solid);
    const double ours = bench::Median(runs, [&] { view.Redraw(options.StaticMode, 0); });
    const double bareTime = bench::Median(runs, [&] {
        if (SYS_GLCommand(1, &view, options.StaticMode)) {
            bare.Draw();
            SYS_GLCommand(2, &view, options.StaticMode);
        }
    });
    std::printf("%s: %d triangles, %d edge segments\n", name, bare.Triangles(), bare.Lines());
    bench::Report(name, ours, bareTime);
    std::printf("%s: ours costs %.3f ms more than the bare draw\n", name, 1e3 * (ours - bareTime));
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
    g3DDrawingSuspended = 0;
    SYS_GLInit();
    state.openGLUsable = 1;
    const int32_t number = SYS_CreateCanvasWindow(10, 10, kWidth, kHeight);
    state.currentWindow = int16_t(number);
    QWidget* window = WindowInSlot(number);
    SYS_3DLibInit(window);
    if (!CurrentGL()) {
        std::printf("shaded redraw: no OpenGL context on this display (run under an X server)\n");
        return 0;
    }
    AcisStartModeller();
    ViewRecord view;
    view.SetScreenRect(0, 0, kWidth, kHeight);
    view.SetCamera(Vec3{30, -40, 50}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
    view.SetViewWindow(Vec3{-16, -12, -100}, Vec3{16, 12, 100});
    gWindowView = gCurrentView = &view;
    EntityList drawing;
    gDrawing = &drawing;

    BODY* cone = nullptr;
    api_solid_cylinder_cone(SPAposition(0, 0, -3), SPAposition(0, 0, 3), 4, 4, 1, nullptr, cone);
    drawing.AddEntity(Solid(cone, 3));
    Compare("shaded redraw of one cone", runs, view, options,
            static_cast<SolidEntity*>(drawing.head->entity));
    drawing.Clear(true);

    // Many edges and few triangles: a prism of 1,000 sides, whose 3,000 edges are each a curve of their own.
    BODY* prism = nullptr;
    api_make_prism(6, 8, 8, 1000, prism);
    drawing.AddEntity(Solid(prism, 3));
    Compare("shaded redraw of a 1,000-sided prism with its edges", runs, view, options,
            static_cast<SolidEntity*>(drawing.head->entity));
    drawing.Clear(true);

    // The finest resolution level with a normal tolerance of three degrees (about 115,000 triangles), or
    // the second argument's degrees: one degree gives about a million, but the engine's mesher then takes
    // minutes to facet the torus before the first redraw.
    state.facetResolutions[0] = argc > 2 ? std::atof(argv[2]) : 3.0;
    BODY* torus = nullptr;
    api_solid_torus(SPAposition(), 10, 3, torus);
    drawing.AddEntity(Solid(torus, 1));
    Compare("shaded redraw of a torus with its edges", std::max(3, runs / 4), view, options,
            static_cast<SolidEntity*>(drawing.head->entity));
    drawing.Clear(true);

    AcisStopModeller();
    gDrawing = nullptr;
    gWindowView = gCurrentView = nullptr;
    SYS_3DLibClose(window);
    SYS_DestroyWindowNumber(number);
    return 0;
}
