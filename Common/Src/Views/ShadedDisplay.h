// Shaded display through OpenGL: the faces of solids, surfaces and meshes drawn from their facets inside an
// OpenGL frame, the depth offset that lifts edges over faces, and the routing of shaded redraws that
// OpenGL does not draw.
#pragma once

#include <cstdint>

class DrawingEntity;
class FaceListClass;
struct RgbColor;
struct Vec3f;
struct VertexArrayCache;

// The facets of a solid or surface, made now when it has none (the entity's own faceting marks it while it
// runs); null when there are none to be had.
FaceListClass* EnsureFacets(DrawingEntity* entity);
// Meshes on all cores, before a shaded redraw, the bodies of the drawing's solids that it will facet, so
// that their faceting one by one while it draws only hands out the triangles.
void PrepareShadedFacets();
// Draws the entity's faces in a display mode; the number of facets drawn (0 outside an OpenGL frame, in
// modes 1, 7, 8, 12 and 16, and for kinds other than solids, surfaces and meshes).
int32_t DrawEntityShaded(DrawingEntity* entity, int mode);
// Shifts the model toward the eye (kind 0; 2 or 4 further), back again (1; 3 or 5), or away (10), so that
// edges and transparent passes sit in front of or behind the faces. 0 outside an OpenGL frame.
int16_t ApplyDepthOffset(int kind, int mode);
// A shaded redraw that OpenGL does not draw directly: printing and EPS output through the sorted-triangle
// renderer, the analysis colours (mode 9) inside the open frame, stripes and shading without OpenGL
// through the scan-line renderer.
void RenderShadedView(int mode);
// The colour a face is shaded in: the background in mode 7, nothing in mode 9, else the entity's colour
// with pure black and white replaced by the interface preferences' stand-ins.
void SetShadeColour(int mode, DrawingEntity* entity);
// The entity's colour (its layer's when the layer overrides it) with pure black and white replaced by the
// interface preferences' stand-ins.
RgbColor ShadeColourOf(DrawingEntity* entity);
// Fills the cache with the entity's facets as triangles (nine floats each, a quadrilateral 0 1 2 3 as
// 0 1 2 and 2 3 0), vertices and normals alike, a normal too short to point anywhere as (0, 0, 1). False,
// the cache unchanged, when there are no facets or memory is short.
bool BuildVertexArrayCache(DrawingEntity* entity, VertexArrayCache& cache);
// For a solid or surface without analysis arrays: makes them (zeroed, one entry a vertex) and has the
// kernel fill the curvatures at the points. Other entities are left alone.
void EnsureAnalysisArrays(int32_t vertexCount, const Vec3f* points, DrawingEntity* entity);
// Handles every waiting event, so that windows stay painted during long work; the pump's queue-empty flag
// is cleared afterwards.
void DrainEvents();
