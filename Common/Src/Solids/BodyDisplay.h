// What solids and surfaces share in showing a kernel body: the display curves (edges, iso-lines and
// silhouettes) built, picked, highlighted, drawn and moved with the body, and the facets of the face list
// drawn as outlines and normals and moved in place.
#pragma once

#include "Model/RgbColor.h"

#include <cstdint>
#include <functional>

class CurveEntity;
class DrawingEntity;
class DynArray;
class FaceListClass;
class SurfaceEntity;
class Transform;
struct AnalysisArrays;
struct FacetSettings;
struct PickBox;
struct PickRecord;
struct Vec3;
struct SelectRequest;
struct VertexArrayCache;

// Vertex-mark kinds of a picked edge (its id) and a picked face (its id).
constexpr int16_t kMarkPickedEdge = 5;
constexpr int16_t kMarkPickedFace = 6;

// The drawing mode of the redraw in progress (1 without render options).
int CurrentDrawingMode();

// The three curve lists of a solid or surface (value arrays of owned curve-entity pointers).
struct DisplayCurveLists {
    DynArray* edges;
    DynArray* silhouettes;
    DynArray* isoLines;
};

// A solid's or surface's silhouettes take longer than this many ticks to make: slow to remake.
constexpr uint32_t kSlowSilhouetteTicks = 120;

// Whether the curve draws as plain polylines of its display points: not selected or marked, no display
// flags, no point entity.
bool DrawsPlainPolylines(DrawingEntity* curve);
// The three curve lists of the surface.
DisplayCurveLists ListsOf(SurfaceEntity* surface);

// The colour of a body's curves: the owner's own colour through the edge-colour preferences, except in
// drawing mode 16.
RgbColor DisplayCurveColour(DrawingEntity* owner);
// The curve at the index of a list of curve-entity pointers.
CurveEntity* DisplayCurveAt(const DynArray& curves, int i);
// Deletes the curves of the list and empties it.
void DeleteDisplayCurves(DynArray& curves);
// The size curves are sampled at: the diagonal of the entity's extents (the body's box without them),
// clamped to [0.01, 1000]. The extents the entity has when its curves begin to be made are taken at once;
// the body is measured only when a curve first asks, since the polylines of the edges (most bodies' only
// curves) need no size, and a body's box costs a walk over all its faces.
class DisplayCurveSize {
public:
    explicit DisplayCurveSize(DrawingEntity* entity);
    int Get();

private:
    DrawingEntity* entity_;
    int size_ = -1;
};
// Curves from the index on that keep no polyline of their own build their display points at the size.
void RegenDisplayCurvePoints(DynArray& curves, int from, int mode, DisplayCurveSize& size);
// Copies of the curves, each placed by the transform, appended to `to`.
void CopyDisplayCurves(const DynArray& from, DynArray& to, const Transform& transform);

// A curve's hit test: a polyline by its segments, any other curve by its display points (scratch record).
bool DisplayCurveHit(CurveEntity* curve, SelectRequest* request, PickBox* box, PickRecord* scratch);
// Every curve of the list hit-tested, its hit byte (attributes.spareByte) set to whether it was hit; true
// when any was.
bool MarkHitDisplayCurves(DynArray& curves, SelectRequest* request, PickBox* box);
// The faces (ids, at most `most`) all of whose edge curves carry the hit byte become face candidates of the
// record with a kind-6 vertex mark on the entity; an edge curve belongs to the two faces whose ids it
// carries. A face that no edge curve bounds qualifies only with `unbounded`. The number of faces picked.
int PickFacesOfHitEdges(DrawingEntity* entity, const DynArray& edges, const int32_t* faceIds, int faceCount,
                        int most, bool unbounded, PickRecord* record);
// The display-curve pick: an edge curve hit (pick kind 5, its edge id: the first with firstEdge, else the
// last), else with `others` the first iso-line (kind 2, the curve's id) or silhouette (kind 7, its index)
// hit, replacing the record's last item. 1 on a hit.
int16_t PickDisplayCurves(DrawingEntity* entity, const DisplayCurveLists& lists, SelectRequest* request,
                          PickBox* box, PickRecord* record, bool others, bool firstEdge);
// The curves that the entity's kind-5 and kind-6 vertex marks name are flagged selected (edges by edge id
// or by either face, silhouettes by their face); the others are cleared.
void HighlightMarkedDisplayCurves(DrawingEntity* entity, const DisplayCurveLists& lists);
// Draws the curves with the owner's line attributes, layer and edge colour (with followSelection they take
// the owner's selection). In the shaded modes 2, 3 and 5 only selected edge and iso-line curves are drawn,
// and silhouettes too with `silhouettesWhenShaded`. A plain shaded redraw draws all segments in one call
// through the cache.
void DrawDisplayCurves(DrawingEntity* owner, VertexArrayCache* cache, const DisplayCurveLists& lists,
                       int mode, bool followSelection, bool silhouettesWhenShaded);

// The outlines of every facet of the list (DrawFacetEdges of the facet display).
void DrawFacetEdges(const FaceListClass* faceList);
// An arrow of 0.06 of the current view's width along the normal at each facet corner.
void DrawFaceListNormals(const FaceListClass* faceList);
// Calls `corner` with the point and the normal of each corner of every facet of every face; the number of
// corners visited.
int ForEachFacetCorner(const FaceListClass* faceList,
                       const std::function<void(const Vec3& point, const Vec3& normal)>& corner);
// Every face's points transformed and normals turned; the flat display copies dropped (the vertex arrays
// and edge segments are rebuilt when next drawn); with curves every display curve transformed too. False,
// changing nothing, for a scale that is not uniform. With stopOnInterrupt the curves stop at a stopped
// command (interrupt code 333).
bool TransformDisplayData(FaceListClass* faceList, VertexArrayCache* cache, AnalysisArrays* analysis,
                          const DisplayCurveLists& lists, const Transform& transform, bool withCurves,
                          bool stopOnInterrupt = false);
// Whether the matrix's diagonal holds one factor (as a uniform scale's does).
bool IsUniformScale(const Transform& transform);
// The facet settings of the entity's kind, changed by a needs-faceting value that a file brought: 2 drops
// the surface tolerance, 3 asks for triangles on a grid (`grid` 1).
void FacetSettingsFor(DrawingEntity* entity, uint8_t facetMode, FacetSettings& settings, int16_t& grid);
// The kernel operation that fits the transform's kind applied to the entity's body.
void TransformEntityBody(DrawingEntity* entity, const Transform& transform);
