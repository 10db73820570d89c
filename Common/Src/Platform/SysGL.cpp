// The OpenGL display primitives: colour and transparency, state switches, polylines, points, markers,
// polygons, faceted surfaces, triangle batches and the zebra and image textures.
#include "Platform/SysGL.h"
#include "Platform/SysGLLineBuffer.h"

#include "Dialogs/PreferencesManager.h"
#include "Drafting/RasterMarkerEntity.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/RgbColor.h"
#include "Platform/QtGL.h"
#include "Platform/QtHandles.h"
#include "Views/RenderOptions.h"

#include <QOpenGLContext>
#include <QPointer>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The stripe texture is one row of 512 RGB texels, so its byte array is 512 * 3 = 1536 long. Being
// a multiple of 3, that length lets the filling loop end exactly on a texel.
constexpr int kStripeTexels = 512;
constexpr int kStripeBytes = kStripeTexels * 3;
constexpr int kLargestImageTexture = 2048;
// Compared with single components of a normal, not with its length.
constexpr float kDegenerate = 1e-6f;

// Copy of the colour last given to OpenGL, so that SYS_GLColor can leave out a repeated call.
// While valid is false the other fields mean nothing and the next colour is sent whatever it is.
struct SentColor {
    uint8_t red = 0, green = 0, blue = 0, alpha = 0;
    bool valid = false;
};

// SYS_GLColor updates this even when it finds that OpenGL already holds the colour. Code that
// sends a passing colour must save it first and put it back.
RgbColor gColor{0, 0, 0}; // the current colour
uint8_t gAlpha = 128;     // the current alpha, used with every colour
SentColor gSent;          // what OpenGL holds
// Set when SYS_GLDrawFacets leaves its warning colour in OpenGL while gColor still holds the
// caller's colour; the next call with a usable context sends gColor again and clears it.
bool gColorOverridden = false;
GLuint gStripeTexture = 0;
// Kept between calls, since SYS_GLSetZebraTexture may fill it in one call and load it into a new
// texture in another.
uint8_t gStripeTexels[kStripeBytes] = {};

// Masks every floating-point exception while OpenGL works on the caller's arrays (drivers may compute
// with denormals and infinities), and puts the caller's environment back on every way out.
class FloatingPointGuard {
public:
    // feholdexcept saves the environment, clears the exception flags and turns trapping off in one
    // step.
    FloatingPointGuard() { std::feholdexcept(&mSaved); }
    ~FloatingPointGuard() {
        // Flags raised while drawing are dropped, not passed on: fesetenv brings back the saved
        // flags and traps without raising anything.
        std::feclearexcept(FE_ALL_EXCEPT);
        std::fesetenv(&mSaved);
    }
    // A copy would put the same environment back a second time, at a moment of its own.
    FloatingPointGuard(const FloatingPointGuard&) = delete;
    FloatingPointGuard& operator=(const FloatingPointGuard&) = delete;

private:
    std::fenv_t mSaved;
};

// The functions of the current context while OpenGL is usable, else null.
QOpenGLFunctions_2_1* UsableGL() {
    // Functions that call CurrentGL directly skip the GLUsable test and so also run while that
    // test fails.
    return GLUsable() ? CurrentGL() : nullptr;
}

// All three components must be tiny: (0, 0, 5e-7) is degenerate, while (0, 0, 0.001) passes
// although it is far from unit length.
bool IsDegenerate(const Vec3f& n) {
    return std::fabs(n.x) < kDegenerate && std::fabs(n.y) < kDegenerate && std::fabs(n.z) < kDegenerate;
}

// The normal turned towards the viewer when both sides are lit by the front's rule (sidedness 3).
Vec3f Facing(Vec3f n, int16_t sidedness) {
    const Vec3& view = GLViewDirection();
    // A positive dot product means that the normal points the way the viewer looks, thus away from
    // him. With the view (0, 0, -1) a normal (0, 0, -1) gives 1 and is turned to (0, 0, 1). The
    // normal is passed by value, so the caller's array keeps its direction.
    if (sidedness == 3 && n.x * view.x + n.y * view.y + n.z * view.z > 0)
        n = Vec3f{-n.x, -n.y, -n.z};
    return n;
}

// Cross product of the two edges leaving a, so counter-clockwise corners give a normal towards the
// viewer: (0,0,0), (1,0,0), (0,1,0) yield (0, 0, 1).
Vec3f TriangleNormal(const Vec3f& a, const Vec3f& b, const Vec3f& c) {
    const Vec3f u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - a.x, c.y - a.y, c.z - a.z};
    Vec3f n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    // Corners on one line give a zero vector, which must not be normalised. It is returned as it
    // is, and the caller tests it with IsDegenerate.
    if (n.Length() > 0)
        n.Normalize(n);
    return n;
}

// Point markers: 8 pixels wide, rows from the bottom up.
struct MarkerBitmap {
    int16_t kind;
    GLsizei rows;
    // The bitmap's pixel that is laid on the marked point, counted from the lower left.
    GLfloat originX, originY;
    // One byte a row with the highest bit leftmost: 0x10 sets column 3 and 0x7C columns 1 to 5,
    // which centres the shape on originX 3. Bytes beyond the row count stay zero and are not
    // drawn.
    uint8_t bits[7];
};
const MarkerBitmap kMarkers[] = {
    {10, 5, 3, 2, {0x10, 0x10, 0x7C, 0x10, 0x10}},
    {11, 5, 3, 2, {0x44, 0x28, 0x10, 0x28, 0x44}},
    {12, 5, 3, 2, {0x28, 0x44, 0x10, 0x44, 0x28}},
    {13, 7, 3, 3, {0xFE, 0x82, 0x82, 0x82, 0x82, 0x82, 0xFE}},
    {15, 6, 3, 3, {0x3C, 0x66, 0x42, 0x42, 0x66, 0x3C}},
};

// Gives the smallest power of two from 2 to 2048 that holds the pixels, cut to the driver's limit:
// 300 gives 512, or 256 when the limit is 256. More than 2048 pixels give 0, which the caller
// takes as a refusal.
int32_t TextureSize(int32_t pixels, int32_t largest) {
    int32_t size = 0;
    for (int32_t s = 2; s <= kLargestImageTexture; s *= 2)
        if (s >= pixels) {
            size = s;
            break;
        }
    return std::min(size, largest);
}

} // namespace

bool OpenGLDrawing() {
    return gAppState && gAppState->directDraw;
}

// Needed after anything that changes OpenGL's current colour without SYS_GLColor, such as a colour
// array. Otherwise a colour equal to the remembered one would be skipped and the drawing would go
// on in the wrong one.
void GLForgetSentColor() {
    gSent.valid = false;
}

// --- Colour and state ---

int16_t SYS_GLColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    QOpenGLFunctions_2_1* gl = UsableGL();
    if (!gl)
        return 0;
    // The alpha passed in is not stored in gAlpha, so a single call may use another strength
    // without changing the one set by SYS_GLSetOpacity.
    gColor = RgbColor{red, green, blue};
    // A change of alpha alone must reach OpenGL too, or opacity changes would be lost on a same-coloured
    // entity.
    if (gSent.valid && gSent.red == red && gSent.green == green && gSent.blue == blue && gSent.alpha == alpha)
        return 1;
    gl->glColor4ub(red, green, blue, alpha);
    gSent = SentColor{red, green, blue, alpha, true};
    return 1;
}

int16_t SYS_GLSetColor(const RgbColor& rgb) {
    return SYS_GLColor(rgb.red, rgb.green, rgb.blue, gAlpha);
}

int16_t SYS_GLSetOpacity(float percent) {
    // The alpha is kept even before OpenGL is up: the render options set it at start-up, and every
    // later frame must blend with the strength the user saved.
    // The factor is held in single precision: 100 percent gives 254, as stored drawings expect.
    const double value = double(percent) * double(0.01f) * 255.0;
    // Clamping comes before the cast, because a double outside the range of uint8_t has no defined
    // conversion. The fraction is cut off: 50 percent gives 127. OpenGL hears of the new alpha
    // with the next colour sent.
    gAlpha = uint8_t(std::clamp(value, 0.0, 255.0));
    return GLUsable() ? 1 : 0;
}

uint8_t SYS_GLGetAlpha() {
    return gAlpha;
}

int16_t SYS_GLSetLineSmooth(int16_t on) {
    QOpenGLFunctions_2_1* gl = UsableGL();
    // With anti-aliasing off in the render options both directions are refused, so the blending
    // state is left alone.
    if (!gl || !gRenderOptions || !gRenderOptions->AntiAlias)
        return 0;
    if (on) {
        gl->glEnable(GL_LINE_SMOOTH);
        // Smoothing works by scaling the alpha at a line's edges, which shows only while blending
        // is on.
        gl->glEnable(GL_BLEND);
        gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl->glHint(GL_LINE_SMOOTH_HINT, GL_DONT_CARE);
        // Full alpha keeps the middle of the line solid, so that just its edges fade; switching
        // off returns to gAlpha.
        SYS_GLColor(gColor.red, gColor.green, gColor.blue, 255);
    } else {
        gl->glDisable(GL_LINE_SMOOTH);
        gl->glDisable(GL_BLEND);
        SYS_GLColor(gColor.red, gColor.green, gColor.blue, gAlpha);
    }
    return 1;
}

// Changes state that outlasts the call. A translucent pass must be ended by a call with a non-zero
// argument, for while the depth mask is off even clearing the depth buffer has no effect.
int16_t SYS_GLSetTransparency(uint8_t opaque) {
    QOpenGLFunctions_2_1* gl = UsableGL();
    if (!gl || !OpenGLDrawing())
        return 0;
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (opaque) {
        gl->glDisable(GL_BLEND);
        gl->glDisable(GL_ALPHA_TEST);
        gl->glDepthMask(GL_TRUE);
    } else {
        gl->glEnable(GL_BLEND);
        gl->glEnable(GL_ALPHA_TEST);
        // Translucent faces are still tested against the depth buffer but do not write to it, so
        // they do not hide what is drawn behind them later.
        gl->glDepthMask(GL_FALSE);
    }
    return 1;
}

namespace {

// Switches an OpenGL capability; 0 without a context.
int16_t Switch(QOpenGLFunctions_2_1* gl, GLenum capability, bool on) {
    // Accepting null here lets callers pass the result of UsableGL or CurrentGL straight on.
    if (!gl)
        return 0;
    if (on)
        gl->glEnable(capability);
    else
        gl->glDisable(capability);
    return 1;
}

// Back faces (front faces run counter-clockwise) culled or every face drawn.
void SetCulling(QOpenGLFunctions_2_1* gl, bool cull) {
    // The side and winding are set even when culling is switched off, so a later plain enable of
    // GL_CULL_FACE works by the same rule. Unlike Switch, this needs a context that is not null.
    Switch(gl, GL_CULL_FACE, cull);
    gl->glCullFace(GL_BACK);
    gl->glFrontFace(GL_CCW);
}

} // namespace

int16_t SYS_GLSetLighting(int16_t mode) {
    // Modes 2 to 6 are lit, and 1 and 7 to 9 unlit. Other values change nothing and return 0.
    if (mode < 1 || mode > 9)
        return 0;
    return Switch(UsableGL(), GL_LIGHTING, mode >= 2 && mode <= 6);
}

int16_t SYS_GLSetLineWidth(int16_t width) {
    QOpenGLFunctions_2_1* gl = UsableGL();
    if (!gl)
        return 0;
    gl->glLineWidth(width);
    return 1;
}

int16_t SYS_GLSetLineStipple(int16_t on) {
    // Exactly 1 switches stippling on; any other value, even a non-zero one, switches it off.
    return Switch(UsableGL(), GL_LINE_STIPPLE, on == 1);
}

int16_t SYS_GLSetDepthTest(int16_t on) {
    return Switch(CurrentGL(), GL_DEPTH_TEST, on != 0);
}

int16_t SYS_GLTranslate(const Vec3& offset) {
    QOpenGLFunctions_2_1* gl = UsableGL();
    if (!gl)
        return 0;
    // Multiplied into the current matrix, so successive calls add up until the caller moves back
    // or restores the matrix.
    gl->glTranslated(offset.x, offset.y, offset.z);
    return 1;
}

// --- Geometry ---

namespace {

// Lines from one vertex array of `count` points, in the state every polyline is drawn in.
template <typename Point>
int16_t DrawLineArray(const Point* points, int32_t count, GLenum type, GLenum primitive) {
    QOpenGLFunctions_2_1* gl = UsableGL();
    if (!gl)
        return 0;
    // Nothing to draw counts as success; 0 is kept for a missing context.
    if (!points || count < 1)
        return 1;
    gl->glEnable(GL_LINE_SMOOTH);
    // Lets a line pass at the same depth as a surface already drawn, as with the edges of a face.
    gl->glDepthFunc(GL_LEQUAL);
    gl->glDisable(GL_LIGHTING);
    gl->glEnableClientState(GL_VERTEX_ARRAY);
    // Stride 0 means tightly packed points of three coordinates, and the type must match Point:
    // GL_DOUBLE for Vec3, GL_FLOAT for Vec3f.
    gl->glVertexPointer(3, type, 0, points);
    // Locking is optional and may be unavailable, hence the null test. It must follow
    // glVertexPointer, since it covers the arrays set at that time.
    GLLockArraysProc lock = GLLockArrays();
    if (lock)
        lock(0, count);
    gl->glDrawArrays(primitive, 0, count);
    if (lock)
        GLUnlockArrays()();
    // Left enabled, the array would still refer to the caller's points in later array drawing,
    // when they may be gone.
    gl->glDisableClientState(GL_VERTEX_ARRAY);
    gl->glDisable(GL_LINE_SMOOTH);
    return 1;
}

GLenum StripOf(int32_t count) {
    // A strip of one point would draw nothing, so a single point is drawn as a dot.
    return count == 1 ? GL_POINTS : GL_LINE_STRIP;
}

} // namespace

int16_t SYS_GLDrawPolyline(const Vec3* points, int32_t count) {
    return DrawLineArray(points, count, GL_DOUBLE, StripOf(count));
}

int16_t SYS_GLDrawPolylineF(const Vec3f* points, int32_t count) {
    return DrawLineArray(points, count, GL_FLOAT, StripOf(count));
}

int16_t SYS_GLDrawSegments(const Vec3f* ends, int32_t segments) {
    // Two points make a segment, so 3 segments read 6 points. A negative number becomes 0 and
    // draws nothing.
    return DrawLineArray(ends, segments > 0 ? 2 * segments : 0, GL_FLOAT, GL_LINES);
}

// --- Lines kept in a vertex buffer ---

struct GLLineBuffer::Loaded {
    GLuint name = 0;
    QPointer<QOpenGLContextGroup> group; // the contexts the name belongs to; null once they are gone
    // The GLLineBuffer version whose data the buffer holds; a difference from the current one
    // causes a new upload.
    uint64_t version = 0;
    size_t colourOffset = 0;
};

// The constructor and destructor are defined after Loaded because the owning pointer needs the
// complete type to delete it.
GLLineBuffer::GLLineBuffer() = default;

GLLineBuffer::~GLLineBuffer() {
    // The name can only be given back while a context of its group is current; otherwise the group's
    // end frees it.
    QOpenGLContext* current = QOpenGLContext::currentContext();
    QOpenGLFunctions_2_1* gl = CurrentGL();
    // Names are numbered within a share group, so deleting this one in another group could destroy
    // an unrelated buffer.
    if (loaded && loaded->name && gl && loaded->group && current->shareGroup() == loaded->group)
        gl->glDeleteBuffers(1, &loaded->name);
}

// Draws part of the buffer's segments, uploading the data first when needed. The arguments first
// and count are in points, not segments, and an even first starts on a segment. Whoever changes
// points or colours must also change the version, or the old data is drawn.
int16_t SYS_GLDrawLineBuffer(GLLineBuffer& lines, int32_t first, int32_t count) {
    QOpenGLFunctions_2_1* gl = UsableGL();
    if (!gl)
        return 0;
    const size_t pointCount = lines.points.size() / 3;
    // The sum is taken in size_t so that two large values cannot overflow. A range outside the
    // data, or too few colours, draws nothing and still returns 1.
    if (first < 0 || count < 2 || size_t(first) + size_t(count) > pointCount ||
        lines.colours.size() < 4 * pointCount)
        return 1;
    QOpenGLContextGroup* group = QOpenGLContext::currentContext()->shareGroup();
    if (!lines.loaded)
        lines.loaded = std::make_unique<GLLineBuffer::Loaded>();
    GLLineBuffer::Loaded& loaded = *lines.loaded;
    if (!loaded.name || loaded.group != group) {
        // A name of contexts that are gone is no name here.
        loaded = GLLineBuffer::Loaded{};
        gl->glGenBuffers(1, &loaded.name);
        loaded.group = group;
        // One less than the current version is sure to differ from it, so the new, empty buffer is
        // filled below.
        loaded.version = lines.version - 1;
    }
    gl->glBindBuffer(GL_ARRAY_BUFFER, loaded.name);
    if (loaded.version != lines.version) {
        // All points come first, then all colours: 100 points take 1200 bytes, followed by 400
        // bytes of colours that start at offset 1200.
        const size_t pointBytes = 3 * pointCount * sizeof(float), colourBytes = 4 * pointCount;
        gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(pointBytes + colourBytes), nullptr, GL_STATIC_DRAW);
        gl->glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(pointBytes), lines.points.data());
        gl->glBufferSubData(GL_ARRAY_BUFFER, GLintptr(pointBytes), GLsizeiptr(colourBytes),
                            lines.colours.data());
        loaded.colourOffset = pointBytes;
        loaded.version = lines.version;
    }
    gl->glEnable(GL_LINE_SMOOTH);
    gl->glDepthFunc(GL_LEQUAL);
    gl->glDisable(GL_LIGHTING);
    gl->glEnableClientState(GL_VERTEX_ARRAY);
    gl->glEnableClientState(GL_COLOR_ARRAY);
    // While a buffer is bound these pointers are read as byte offsets into it, so null means its
    // start.
    gl->glVertexPointer(3, GL_FLOAT, 0, nullptr);
    gl->glColorPointer(4, GL_UNSIGNED_BYTE, 0, reinterpret_cast<const void*>(loaded.colourOffset));
    // GL_LINES needs pairs: a count of 7 draws 6 points.
    gl->glDrawArrays(GL_LINES, first, count - count % 2);
    gl->glDisableClientState(GL_COLOR_ARRAY);
    gl->glDisableClientState(GL_VERTEX_ARRAY);
    // Other drawing hands OpenGL arrays of its own memory: no buffer may stay bound.
    gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl->glDisable(GL_LINE_SMOOTH);
    // A colour array leaves the current colour undefined: the last segment's is sent, as drawing them
    // one by one would have left it.
    const uint8_t* last = &lines.colours[4 * (size_t(first) + size_t(count) - 1)];
    // Must come first, or SYS_GLColor would skip a colour equal to the one sent before the array
    // was used.
    GLForgetSentColor();
    SYS_GLColor(last[0], last[1], last[2], last[3]);
    return 1;
}

int16_t SYS_GLDrawPoint(int16_t kind, const Vec3& point) {
    QOpenGLFunctions_2_1* gl = UsableGL();
    if (!gl)
        return 0;
    gl->glDisable(GL_LIGHTING);
    // Kinds other than 1 and 2 take the size in force, which this function leaves at 3 when it
    // ends.
    if (kind == 1)
        gl->glPointSize(4);
    else if (kind == 2)
        gl->glPointSize(2);
    gl->glBegin(GL_POINTS);
    gl->glVertex3d(point.x, point.y, point.z);
    gl->glEnd();
    gl->glPointSize(3);
    return 1;
}

int16_t SYS_GLDrawMarker(int16_t kind, const Vec3& point) {
    QOpenGLFunctions_2_1* gl = CurrentGL();
    if (!gl)
        return 1;
    gl->glDisable(GL_LIGHTING);
    // OpenGL takes the bitmap's colour from the current colour at this call, so lighting is
    // switched off before it and the caller's colour must already be set. If the point falls
    // outside the view, the position is invalid and glBitmap draws nothing.
    gl->glRasterPos3d(point.x, point.y, point.z);
    for (const MarkerBitmap& marker : kMarkers)
        if (marker.kind == kind) {
            // Marker rows are one byte long; with the default alignment of 4 OpenGL would step
            // four bytes from row to row.
            gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            gl->glBitmap(8, marker.rows, marker.originX, marker.originY, 0, 0, marker.bits);
        }
    return 1;
}

int16_t SYS_GLDrawPolygon(const Vec3* points, int16_t count) {
    QOpenGLFunctions_2_1* gl = CurrentGL();
    if (!gl || !points)
        return 1;
    gl->glDisable(GL_LIGHTING);
    gl->glEnable(GL_DEPTH_TEST);
    // OpenGL fills GL_POLYGON correctly just for convex outlines, and fewer than three points draw
    // nothing.
    gl->glBegin(GL_POLYGON);
    for (int16_t i = 0; i < count; ++i)
        gl->glVertex3f(float(points[i].x), float(points[i].y), float(points[i].z));
    gl->glEnd();
    return 1;
}

int16_t SYS_GLDrawFacets(const GLFacet* facets, int32_t count, const Vec3f* vertices, const void*,
                         Vec3f* normals, int16_t sidedness, int16_t, int16_t mode, void* perVertex,
                         int16_t cull) {
    // Declared first so that it is destroyed last, whichever return is taken. The function draws
    // triangles and quads by index; mode 2 computes one normal a facet, 7 sends none, 9 adds
    // vertex colours and 33 adds stripes. Both normals and, in mode 33, the perVertex values may
    // be changed in the caller's arrays.
    FloatingPointGuard guard;
    QOpenGLFunctions_2_1* gl = UsableGL();
    if (!gl)
        return 0;
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LEQUAL);
    gl->glEnable(GL_LIGHTING);
    SetCulling(gl, cull != 0);
    const bool zebra = mode == 33;
    if (zebra) {
        gl->glEnable(GL_TEXTURE_1D);
        gl->glBindTexture(GL_TEXTURE_1D, gStripeTexture);
    } else {
        gl->glEnable(GL_COLOR_MATERIAL);
    }
    if (sidedness < 0)
        sidedness = 0;
    // The meaning of perVertex depends on the mode: three colour bytes a vertex in mode 9, one
    // double a vertex in mode 33, and unused otherwise.
    const auto* colors = mode == 9 ? static_cast<const uint8_t*>(perVertex) : nullptr;
    auto* texture = zebra ? static_cast<double*>(perVertex) : nullptr;
    // Stands before the test for empty input, so even a call without facets restores the colour.
    if (gColorOverridden) {
        GLForgetSentColor();
        SYS_GLColor(gColor.red, gColor.green, gColor.blue, gAlpha);
        gColorOverridden = false;
    }
    if (!facets || count <= 0 || !vertices || !normals) {
        if (zebra)
            gl->glDisable(GL_TEXTURE_1D);
        return 0;
    }
    if (mode == 7 && gPrefsManager && gPrefsManager->colorGroup) {
        const RgbColor& back = gPrefsManager->colorGroup->background;
        // This also makes the background the current colour in gColor, so the caller has to set
        // its own colour again afterwards.
        SYS_GLColor(back.red, back.green, back.blue, gAlpha);
    }
    const bool vertexOnly = mode == 2 || mode == 7;
    for (int32_t f = 0; f < count; ++f) {
        const GLFacet& facet = facets[f];
        // A fourth index of -1 marks a triangle.
        const int corners = facet.vertex[3] == -1 ? 3 : 4;
        gl->glBegin(corners == 3 ? GL_TRIANGLES : GL_QUADS);
        // The first three corners decide the normal for the whole facet, including a quad.
        if (mode == 2) {
            Vec3f n = TriangleNormal(vertices[facet.vertex[0]], vertices[facet.vertex[1]],
                                     vertices[facet.vertex[2]]);
            // A facet without area gets (0, 0, 1), so that OpenGL is not handed a zero normal.
            if (IsDegenerate(n))
                n.z = 1;
            n = Facing(n, sidedness);
            gl->glNormal3f(n.x, n.y, n.z);
        }
        for (int c = 0; c < corners; ++c) {
            const int32_t v = facet.vertex[c];
            if (!vertexOnly) {
                // Colours are indexed by vertex, not by corner: vertex 5 uses bytes 15 to 17.
                if (colors)
                    SYS_GLColor(colors[3 * v], colors[3 * v + 1], colors[3 * v + 2], gAlpha);
                // Normals have an index of their own, so facets sharing a vertex can meet there in
                // a sharp edge.
                Vec3f& normal = normals[facet.normal[c]];
                if (IsDegenerate(normal)) {
                    // Drawn in the warning colour so that the broken facet shows; the next call of this
                    // function restores the current colour.
                    normal = Vec3f{0, 0, 1};
                    const RgbColor kept = gColor;
                    SYS_GLColor(255, 10, 10, 128);
                    // SYS_GLColor has just stored the warning colour in gColor; without this the
                    // caller's colour could not be restored by the next call.
                    gColor = kept;
                    gColorOverridden = true;
                }
                const Vec3f n = Facing(normal, sidedness);
                gl->glNormal3f(n.x, n.y, n.z);
                if (zebra) {
                    SYS_GLColor(255, 255, 255, gAlpha);
                    double& s = texture[v];
                    // The clamped value is written back. Under OpenGL's default wrapping 1.2 would
                    // otherwise start the stripes again at 0.2.
                    s = std::clamp(s, 0.0, 1.0);
                    gl->glTexCoord1d(s);
                }
            }
            const Vec3f& p = vertices[v];
            gl->glVertex3f(p.x, p.y, p.z);
        }
        gl->glEnd();
    }
    if (zebra)
        gl->glDisable(GL_TEXTURE_1D);
    return 1;
}

// Draws a plain list of triangles from arrays.
int16_t SYS_GLDrawTriangleArrays(int32_t count, const Vec3f* vertices, const Vec3f* normals,
                                 const uint8_t* colors, int16_t cull) {
    // The count is in vertices, three to a triangle, so 4 triangles need 12 vertices and 12
    // normals.
    FloatingPointGuard guard;
    QOpenGLFunctions_2_1* gl = UsableGL();
    if (!gl)
        return 0;
    // Unlike the line functions, empty input returns 0 here.
    if (!vertices || !normals || count <= 0)
        return 0;
    gl->glEnable(GL_DEPTH_TEST);
    // Of triangles at equal depth the first one drawn stays visible, while SYS_GLDrawFacets lets
    // the later one win.
    gl->glDepthFunc(GL_LESS);
    // Under lighting OpenGL ignores plain colours unless colour material is on.
    gl->glEnable(GL_COLOR_MATERIAL);
    gl->glEnable(GL_LIGHTING);
    SetCulling(gl, cull != 0);
    gl->glEnableClientState(GL_VERTEX_ARRAY);
    gl->glEnableClientState(GL_NORMAL_ARRAY);
    gl->glVertexPointer(3, GL_FLOAT, 0, vertices);
    gl->glNormalPointer(GL_FLOAT, 0, normals);
    if (colors) {
        gl->glEnableClientState(GL_COLOR_ARRAY);
        // Three bytes a vertex carry no alpha, so OpenGL takes these colours as fully opaque,
        // whatever gAlpha is.
        gl->glColorPointer(3, GL_UNSIGNED_BYTE, 0, colors);
    }
    GLLockArraysProc lock = GLLockArrays();
    if (lock)
        lock(0, count);
    gl->glDrawArrays(GL_TRIANGLES, 0, count);
    gl->glDisableClientState(GL_VERTEX_ARRAY);
    gl->glDisableClientState(GL_NORMAL_ARRAY);
    if (colors) {
        gl->glDisableClientState(GL_COLOR_ARRAY);
        // The colour array leaves OpenGL's current colour undefined.
        GLForgetSentColor();
    }
    if (lock)
        GLUnlockArrays()();
    return 1;
}

// --- Textures ---

int16_t SYS_GLSetZebraTexture(int16_t stripes, const RgbColor& colorA, const RgbColor& colorB) {
    QOpenGLFunctions_2_1* gl = CurrentGL();
    // A number from 2 to 256 computes the stripes, even without a context. Any other number makes
    // the texture from what gStripeTexels holds, so the stripes must be computed before that; this
    // branch returns 0 even when the texture was made.
    if (stripes < 2 || stripes > 256) {
        if (!gl)
            return 0;
        gl->glGenTextures(1, &gStripeTexture);
        gl->glBindTexture(GL_TEXTURE_1D, gStripeTexture);
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl->glTexImage1D(GL_TEXTURE_1D, 0, 3, kStripeTexels, 0, GL_RGB, GL_UNSIGNED_BYTE, gStripeTexels);
        gl->glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // The default minifying filter expects mipmaps, and without them the texture would not be
        // applied. GL_NEAREST also keeps the stripe edges sharp.
        gl->glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        return 0;
    }
    // Bytes in one stripe: 8 stripes give 1536 / 8 = 192 bytes, or 64 texels.
    const double d = double(kStripeBytes) / stripes;
    int i = 0;
    auto fill = [&i](const RgbColor& c, int end) {
        // Writes whole texels, so an end inside a texel is rounded up: an end of 109 stops at 111.
        // The shared i lets the next stripe start where this one stopped.
        for (; i < end && i + 2 < kStripeBytes; i += 3) {
            gStripeTexels[i] = c.red;
            gStripeTexels[i + 1] = c.green;
            gStripeTexels[i + 2] = c.blue;
        }
    };
    // Starts with half a stripe. With 8 stripes colorB fills bytes 0 to 95, colorA 96 to 287, and
    // so on, until half a stripe of colorB closes the row from 1440.
    fill(colorB, int(d / 2));
    const int i0 = i;
    for (int k = 1; i < kStripeBytes; ++k)
        fill(k % 2 ? colorA : colorB, std::min(kStripeBytes, int(i0 + k * d)));
    if (gl) {
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl->glTexImage1D(GL_TEXTURE_1D, 0, 3, kStripeTexels, 0, GL_RGB, GL_UNSIGNED_BYTE, gStripeTexels);
    }
    return 1;
}

int16_t SYS_GLMakeImageTexture(RasterMarkerEntity* marker) {
    // Builds a texture from the marker's picture and stores its name, size and used part in the
    // marker. A name already held is overwritten, so an existing texture must first go through
    // SYS_GLDeleteImageTexture.
    QOpenGLFunctions_2_1* gl = CurrentGL();
    if (!gl || !marker || !marker->bitmap || marker->bitmap->image.isNull())
        return 0;
    GLint largest = 0;
    gl->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (marker->pixelWidth <= 0 || marker->pixelHeight <= 0)
        return 0;
    const int32_t width = TextureSize(marker->pixelWidth, largest),
                  height = TextureSize(marker->pixelHeight, largest);
    if (width == 0 || height == 0)
        return 0;
    // The bitmap is read through a converted copy, whatever its depth; the marker's picture stays as it is.
    const QImage source = marker->bitmap->image.convertToFormat(QImage::Format_RGB888);
    // The part of the texture beyond the picture stays black; the texture coordinates below leave
    // it out.
    std::vector<uint8_t> texels(size_t(width) * size_t(height) * 3, 0);
    // The least of the three heights keeps the copy inside both the picture and the texture, even
    // where the marker's size differs from its bitmap's.
    const int rows = std::min({int(marker->pixelHeight), int(height), source.height()});
    const int columns = std::min({int(marker->pixelWidth), int(width), source.width()});
    for (int row = 0; row < rows; ++row) {
        // Texture rows run from the bottom of the picture up.
        const uchar* line = source.constScanLine(rows - 1 - row);
        // Copied row by row because QImage pads its rows to four bytes, while texels has none of
        // that padding.
        std::copy(line, line + 3 * columns, texels.begin() + size_t(row) * size_t(width) * 3);
    }
    GLuint id = 0;
    gl->glGenTextures(1, &id);
    gl->glBindTexture(GL_TEXTURE_2D, id);
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    marker->textureId = id;
    marker->textureWidth = int16_t(width);
    marker->textureHeight = int16_t(height);
    marker->textureS0 = marker->textureT0 = 0.0f;
    // The share of the texture that the picture covers: 300 by 200 pixels in a 512 by 256 texture
    // give about 0.586 and 0.781.
    marker->textureS1 = float(marker->pixelWidth) / float(width);
    marker->textureT1 = float(marker->pixelHeight) / float(height);
    return 1;
}

void SYS_GLDeleteImageTexture(RasterMarkerEntity* marker) {
    if (!marker || !marker->textureId)
        return;
    if (QOpenGLFunctions_2_1* gl = CurrentGL())
        gl->glDeleteTextures(1, &marker->textureId);
    // Zero makes the next SYS_GLDrawImage build the texture afresh, for example after the picture
    // has changed.
    marker->textureId = 0;
}

int16_t SYS_GLDrawImage(RasterMarkerEntity* marker) {
    QOpenGLFunctions_2_1* gl = UsableGL();
    if (!gl || !OpenGLDrawing() || !marker)
        return 0;
    Vec3 corners[4];
    if (!marker->GetCorners(corners))
        return 0;
    // The texture is made at the first drawing and then reused as long as textureId is set.
    if (!marker->textureId && !SYS_GLMakeImageTexture(marker))
        return 0;
    Switch(gl, GL_CULL_FACE, gAppState->backFaceCull != 0);
    gl->glEnable(GL_TEXTURE_2D);
    gl->glBindTexture(GL_TEXTURE_2D, marker->textureId);
    // SYS_GLColor replaces gColor, so the caller's colour is saved here and sent again after the
    // quad. White lets the picture's own colours through where OpenGL multiplies the two.
    const RgbColor kept = gColor;
    SYS_GLColor(255, 255, 255, gAlpha);
    const float s0 = marker->textureS0, t0 = marker->textureT0, s1 = marker->textureS1,
                t1 = marker->textureT1;
    const float s[4] = {s0, s1, s1, s0}, t[4] = {t0, t0, t1, t1};
    gl->glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        // The corners are taken backwards to match the texture order: corner 3 gets the picture's
        // lower left, 2 the lower right, 1 the upper right and 0 the upper left.
        const Vec3& p = corners[3 - i];
        gl->glTexCoord2f(s[i], t[i]);
        gl->glVertex3d(p.x, p.y, p.z);
    }
    gl->glEnd();
    SYS_GLColor(kept.red, kept.green, kept.blue, gAlpha);
    gl->glDisable(GL_TEXTURE_2D);
    return 1;
}

// Describes the bitmap in a newly allocated record that the caller must delete; a missing or null
// image gives null.
SysBitmapInfo* SYS_MakeBitmapInfo(const SysBitmap* bitmap) {
    if (!bitmap || bitmap->image.isNull())
        return nullptr;
    const QImage& image = bitmap->image;
    const int stored = image.depth();
    int bits = 32;
    // Takes the first listed depth that holds the stored one, so 15 bits would count as 16.
    for (int depth : {1, 4, 8, 16, 24, 32})
        if (stored <= depth) {
            bits = depth;
            break;
        }
    auto* info = new SysBitmapInfo;
    info->width = image.width();
    info->height = image.height();
    info->planes = 1;
    info->bitCount = uint16_t(stored);
    // Rows are rounded up to four bytes: 10 pixels of 24 bits are 240 bits, which become 32 bytes,
    // and 5 such rows take 160.
    info->sizeImage = uint32_t((image.width() * bits + 31) / 32 * 4) * uint32_t(image.height());
    if (bits <= 8) {
        // Up to 8 bits a table is needed with one entry for each possible value, 2 for 1 bit and
        // 256 for 8; the entries start at zero.
        info->colorsUsed = 1u << bits;
        info->colors.assign(info->colorsUsed, 0);
    }
    return info;
}
