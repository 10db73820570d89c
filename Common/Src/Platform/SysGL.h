// The shaded display through OpenGL: each drawing window's context, the frame set-up from a view (projection,
// lights, depth, clear) and the display primitives drawn inside a frame. Frames are rendered off screen and
// copied into the window's canvas, so that 2D feedback draws over them. While OpenGL is not usable (the
// application state's flag) every entry point answers 0 and does nothing.
#pragma once

#include <cstdint>
#include <vector>

struct RgbColor;
struct SysBitmap;
struct Vec3;
struct Vec3f;
class LightEntity;
class RasterMarkerEntity;
class ViewRecord;

// --- Context and frame ---

// True while drawing goes straight through OpenGL (the application state's direct-draw flag).
bool OpenGLDrawing();

// Start-up: marks the six clip planes unset and sets the application state's OpenGL-usable flag. Answers 1.
int16_t SYS_GLInit();
// Start-up, once the first drawing window and the tool bars exist: whether the drawing windows draw in
// 3D (1 when OpenGL is usable).
int16_t SYS_Init3DState();
// Makes no context current and forgets the current OpenGL window (shut-down). Answers 1.
int16_t SYS_GLReleaseCurrent();
// The implementation's largest viewport, read once; until a context has been current, the largest screen
// (at least 2048 x 2048), which OpenGL's never falls below; 2048 x 2048 while OpenGL is not usable.
void SYS_GLGetMaxViewport(int32_t* width, int32_t* height);
// A partial redraw: the frame's viewport and the part copied to the window are this rectangle (window
// pixels); left = -1 switches it off.
void SYS_GLSetSwapHint(int16_t left, int16_t top, int16_t right, int16_t bottom);
// The 3D clip rectangle: shaded frames draw into and show only this rectangle; left = -1 clears it.
inline void SYS_Set3DClipRect(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    SYS_GLSetSwapHint(left, top, right, bottom);
}
// Kind 1 begins a frame (Init3DDraw's result), 2 ends it, 3 nothing, 4 and 5 set and clear the no-finish
// flag (interactive view changes skip the wait at the end of a frame); 0 while OpenGL is not usable.
int16_t SYS_GLCommand(int16_t kind, ViewRecord* view, int16_t mode);
// Begins a frame in the current OpenGL window (else the active drawing window) for a view and a display
// mode (1 wireframe, 2 flat, 3 Gouraud, 4 Gouraud with edges, 5 Phong, 6 Phong with edges, 7 hidden,
// 8 hidden with dimmed, 9 without the drawing's lights). A window's first frame makes its context. 0 when
// refused: during start-up, for a minimised or disabled window, or a window whose context cannot be made.
int16_t Init3DDraw(ViewRecord* view, int16_t mode);
// Ends the frame: the picture goes into the window's canvas, the window is refreshed, and unless the
// no-finish flag is set OpenGL is waited for and the program pauses 10 ms.
void SYS_GLEndFrame();

// --- Lights and clip planes ---

// The implementation's light limit (read once); 0 while OpenGL is not usable.
int32_t SYS_GLMaxLights();
// Switches every light off; the next light added takes the first slot.
void SYS_GLClearLights();
// Adds a light entity in the next free slot (an ambient light sets the model's ambient colour and takes
// none). 1 when added; 0 for an unknown kind, when every slot is taken or OpenGL is not usable.
int16_t SYS_GLAddLight(LightEntity* light);
// With `on`, stores plane `index` (0-5; a, b, c, d) and loads it; the frame enables it when the render
// options use clip planes. Without `on`, all six planes are unset and disabled.
void SYS_GLSetClipPlane(int16_t index, const double plane[4], bool on);
// Shows the OpenGL layer's last error with the caption, when there is one (code not 0).
void SYS_ShowLastError(const char16_t* caption);

// --- Colour and state ---

// Sends the colour when red, green, blue or alpha differ from what was last sent, and remembers it.
int16_t SYS_GLColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
// The colour with the current alpha.
int16_t SYS_GLSetColor(const RgbColor& rgb);
// Current alpha from a percentage (the render options' transparency intensity): 20 gives 50, 100 gives 254.
int16_t SYS_GLSetOpacity(float percent);
// The alpha sent with every colour (128 until an opacity is set).
uint8_t SYS_GLGetAlpha();
// Only when the render options' anti-aliasing is on: smooth, blended lines (colour sent opaque), or off.
int16_t SYS_GLSetLineSmooth(int16_t on);
// Only inside OpenGL drawing: non-zero opaque draws solid; 0 blends and leaves the depth buffer unwritten.
int16_t SYS_GLSetTransparency(uint8_t opaque);
// Modes 1, 7, 8 and 9 switch lighting off, 2 to 6 on; 0 for any other mode.
int16_t SYS_GLSetLighting(int16_t mode);
int16_t SYS_GLSetLineWidth(int16_t width);
// 1 enables the stipple pattern set up with the context, anything else disables it.
int16_t SYS_GLSetLineStipple(int16_t on);
int16_t SYS_GLSetDepthTest(int16_t on);
// Multiplies the current matrix by a translation.
int16_t SYS_GLTranslate(const Vec3& offset);

// --- Geometry ---

// A line strip through the points (a single point for a count of 1); depth test less-or-equal, lighting
// off. Nothing for null points or a count below 1.
int16_t SYS_GLDrawPolyline(const Vec3* points, int32_t count);
int16_t SYS_GLDrawPolylineF(const Vec3f* points, int32_t count);
// Separate segments in one call (two points a segment), drawn as SYS_GLDrawPolylineF draws a strip: the
// segments of a strip drawn this way cover the same pixels as the strip. Nothing for a count below 1.
int16_t SYS_GLDrawSegments(const Vec3f* ends, int32_t segments);
// A point of size 4 (kind 1) or 2 (kind 2), lighting off; the point size is 3 afterwards.
int16_t SYS_GLDrawPoint(int16_t kind, const Vec3& point);
// A bitmap marker at the point: 10 plus, 11 cross, 12 diamond, 13 square, 15 circle; other kinds draw
// nothing. Answers 1.
int16_t SYS_GLDrawMarker(int16_t kind, const Vec3& point);
// One filled polygon through the points, lighting off, depth test on. Answers 1.
int16_t SYS_GLDrawPolygon(const Vec3* points, int16_t count);

// One facet of a faceted surface: vertex and normal indices; vertex 3 is -1 for a triangle.
struct GLFacet {
    int32_t vertex[4];
    int32_t normal[4];
    uint8_t unused[8];
};
static_assert(sizeof(GLFacet) == 40, "a facet record is 40 bytes");

// Facets with per-vertex normals in a display mode (2 flat: one normal a facet; 7 hidden: background
// colour; 9: per-vertex colours of three bytes in perVertex; 33 zebra: one texture coordinate (double) a
// vertex in perVertex, clamped to 0..1 in place). Sidedness 3 turns normals towards the viewer. A normal
// shorter than 1e-6 in every component becomes (0, 0, 1) in the array and its vertex is drawn in the
// warning colour (red, alpha 128). The fourth and seventh arguments are not read. 1 when drawn; 0 without
// input.
int16_t SYS_GLDrawFacets(const GLFacet* facets, int32_t count, const Vec3f* vertices, const void* unused,
                         Vec3f* normals, int16_t sidedness, int16_t unused2, int16_t mode, void* perVertex,
                         int16_t cull);
// Triangles straight from vertex and normal arrays (three vertices a triangle), with optional colours of
// three bytes a vertex; lit, depth test less; back faces culled when `cull` is set. 1 when drawn.
int16_t SYS_GLDrawTriangleArrays(int32_t count, const Vec3f* vertices, const Vec3f* normals,
                                 const uint8_t* colors, int16_t cull);

// --- Textures ---

// The 1-D zebra stripe texture: 2-256 stripes alternating colour A and B fill and load it (1); any other
// count makes the texture object and loads the present stripes into it (0).
int16_t SYS_GLSetZebraTexture(int16_t stripes, const RgbColor& colorA, const RgbColor& colorB);
// A raster marker's image on its four corners, textured, in white with the current alpha. Only inside
// OpenGL drawing; makes the texture on first use.
int16_t SYS_GLDrawImage(RasterMarkerEntity* marker);
// Builds the marker's texture from its bitmap, read at the bitmap's own depth; the bitmap is not changed.
// 1 when made.
int16_t SYS_GLMakeImageTexture(RasterMarkerEntity* marker);
void SYS_GLDeleteImageTexture(RasterMarkerEntity* marker);

// How a bitmap's bits are read: the 40-byte device-independent header and room for its colour table.
struct SysBitmapInfo {
    uint32_t size = 40;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 1;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t sizeImage = 0; // rows of whole 32-bit words times the height
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t colorsUsed = 0; // 2^bits for depths up to 8
    uint32_t colorsImportant = 0;
    std::vector<uint32_t> colors; // the colour table, colorsUsed entries
};
// A new information block for the bitmap, or null when there is none. The caller deletes it.
SysBitmapInfo* SYS_MakeBitmapInfo(const SysBitmap* bitmap);
