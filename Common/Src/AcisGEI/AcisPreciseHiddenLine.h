// Precise hidden lines: the exact visible and hidden lines of the drawing's solids, surfaces and given
// meshes for a view, drawn at once or made into curve entities that name the model edge they came from.
#pragma once

#include <cstdint>

class BODY;
class CurveEntity;
class DynArray;
class EDGE;
class ENTITY;
class ENTITY_LIST;
class FACE;
class PHLV5_EDGE;
class ViewRecord;
class curve;
struct HiddenLineStyles;
struct phlv5_segment;

// The hidden lines of the entities (null: every displayed solid and surface) seen through the view, in
// perspective handed to the interactive computation. Without an out list they are drawn at once; with
// one they become curve entities appended to it, styled by the styles (null: by the mode; 8 and 20 also
// draw hidden lines, 20 as polylines) with `hiddenWidth` as the width of hidden lines. 1 done, 0 when the
// kernel failed (reported once, no curves), -1 when there is nothing to compute. `simplify` is not used.
// The bodies keep their placement and render colours.
int16_t AcisComputeHiddenLines(ViewRecord* view, int mode, double hiddenWidth, int16_t perspective,
                               DynArray* entities, DynArray* outList, const HiddenLineStyles* styles,
                               int simplify);
// The curves' display resolution, at least 3.
int HiddenLineResolution();
// Every segment of every result with a body made into a curve (or drawn); 1.
int16_t AcisPhlEdgesToCurves(ViewRecord* view, DynArray* outList, const ENTITY_LIST& results, int mode,
                             double hiddenWidth, const HiddenLineStyles* styles, int resolution);
// The style code of the segment (0 not produced, 1 visible, 2 hidden, 3 outline, 5 tangent, 6 hidden
// hole) into *style, and its curve entity, or null (also when it was drawn at once); *modelEdge gets the
// kernel edge whose id the curve takes, or null.
CurveEntity* AcisPhlSegmentToCurve(BODY* body, PHLV5_EDGE* edge, const phlv5_segment& segment, int resolution,
                                   const HiddenLineStyles* styles, int* style, ENTITY** modelEdge,
                                   DynArray* outList, int mode);
// Pen, line type, width and colour of a curve of the style.
void ApplyHiddenLineStyle(CurveEntity* curve, BODY* body, const HiddenLineStyles* styles, int style,
                          double hiddenWidth);
// In a front, top or side view the curve projected onto the view plane through the origin: a polyline in
// place (every point), another curve as a new projected copy in *out. 1 when *out is valid.
int16_t FlattenCurveToViewPlane(CurveEntity* curve, ViewRecord* view, CurveEntity** out);
// 1 when the two faces beside the model edge meet smoothly (normals within |cos| above 0.99) at t0.
int16_t AcisIsSmoothEdgeAt(ENTITY* modelEdge, const curve& c, double t0, double t1);
// 1 for a hole edge: on a cylinder or cone face bounded by a full circle, or a full circle itself.
int16_t AcisIsHoleEdge(PHLV5_EDGE* edge, FACE* face);
// A polyline (B-spline) through the result's points in the body's full or dimmed colour, edge id -1.
CurveEntity* AcisPhlPolylineEntity(BODY* body, PHLV5_EDGE* edge, int style, int mode);
CurveEntity* AcisPhlSpline(BODY* body, PHLV5_EDGE* edge, int style, int mode);
// Draws the result's points as one polyline in the body's colour.
void AcisDrawPhlEdge(BODY* body, PHLV5_EDGE* edge, int style, int mode);
// The curve entity takes the model edge's id, unless it has none.
void AcisSetCurveEdgeId(ENTITY* modelEdge, CurveEntity* curve);
