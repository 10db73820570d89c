// Distances between entities, reversal of curves and bodies, faulty coedges as curves, the kernel's edge
// and face check reports, topology counts and ellipses from their axes.
#pragma once

#include <cstdint>

class BODY;
class CurveEntity;
class DrawingEntity;
class DynArray;
class String;
struct Vec3;
struct bs3_curve_def;
typedef bs3_curve_def* bs3_curve;

// The nearest points of two entities (a curve or polygon without a kernel entity gets one for the call)
// and their distance; two curves are refined by projecting back and forth when the first projection moves
// the distance by more than 0.001. 1 when found; the outputs are left alone otherwise.
int16_t AcisMinDistance(DrawingEntity* a, DrawingEntity* b, Vec3* onA, Vec3* onB, double* distance);
// Turns every face of the body inside out: 1; 0 after one report when the kernel refuses.
int16_t AcisReverseBody(BODY* body);
// Reverses the entity's kernel body, or its spline edge (which is replaced by a new one that keeps the
// edge's ids); other entities are left alone.
void AcisReverseCurve(DrawingEntity* entity);
// A new spline over [low, high] of a copy of the curve; a range equal to it, or equal to it negated (the
// range of a reversed edge), gives the whole copy.
bs3_curve AcisBs3CurveToRange(bs3_curve curve, double low, double high);
// The curves of the body's coedges that its check finds faulty, appended to the list as new entities.
void AcisFaultyCoedgeCurves(DrawingEntity* entity, DynArray* curves);
// The kernel's check of the curve's first edge: the report becomes text 25, ": " and the text of the last
// listed problem when one was found; 1 when none was, else the problem's code (2 to 10). 0 without an edge.
int16_t AcisCheckEdgeReport(DrawingEntity* curve, String* report);
// The same for the first face of the entity's kernel entity, the report emptied first; 0 without a kernel
// entity or a face.
int16_t AcisCheckFaceReport(DrawingEntity* entity, String* report);
// The number of topology items of a kind (1 lumps, 2 shells, 3 loops, 4 faces, 5 wires, 6 edges, 7 coedges,
// 8 vertices, 9 tolerant edges, 10 tolerant coedges, 11 tolerant vertices) of the entity's kernel entity;
// 0 for another kind, a failed query or no kernel entity.
int32_t AcisCountTopology(DrawingEntity* entity, int16_t kind);
// A new elliptic curve entity about the centre in the plane of the unit normal, its major axis the vector,
// minor radius ratio times major, between the angles (radians). 1 when made.
int16_t AcisEllipseFromAxes(CurveEntity** out, const Vec3* centre, const Vec3* normal, const Vec3* majorAxis,
                            double ratio, double startAngle, double endAngle);

// Rebuilds the curve's edge as a new curve entity within the tolerance; 0 when it cannot (the caller keeps
// the old one).
int16_t AcisRepairCurveEntity(DrawingEntity* curve, double tolerance, DrawingEntity** out);
