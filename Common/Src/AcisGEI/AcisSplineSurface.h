// NURBS data of faces to and from the program's surface record, spline sheets built from such records or
// fitted through a grid of points, and bodies split into one sheet body per face.
#pragma once

#include <cstdint>

class BODY;
class DrawingEntity;
class DynArray;
struct SurfacePointGrid;

// The NURBS data of the entity's first face into a cleared record, in model coordinates (the entity's body
// has its transform folded into its geometry); analytic faces give the data of their spline conversion.
// 0 without a record, body or face, or when the kernel cannot give the data.
int16_t AcisDumpSplineSurface(DrawingEntity* entity, SurfacePointGrid* grid);
// A spline sheet from the record, bound to the target (numbered as a first body); a face the kernel
// refuses is reported (0).
int16_t AcisSurfaceFromControlPoints(const SurfacePointGrid* grid, DrawingEntity* target);
// The same for a target that holds a body already: the new sheet takes over its face and edge ids. 0
// without a report when the kernel refuses or the target holds no body.
int16_t AcisReplaceSurfaceFromControlPoints(DrawingEntity* target, const SurfacePointGrid* grid);
// A cubic spline sheet within `tolerance` of the count u x count v points (u-major, three doubles each),
// bound to the target; 0 without a report when no surface fits.
int16_t AcisFitSurface(int32_t countU, int32_t countV, double tolerance, const double* points,
                       DrawingEntity* target);
// One sheet body per face of a copy of the entity's body, in model coordinates, each numbered (ids it
// carries kept), appended to the caller's list, which then owns them; faces the kernel cannot make a sheet
// of are skipped. A torus solid gives the two sheets of its rebuilt halves. 0 without a body.
int16_t AcisFacesToSheet(DrawingEntity* entity, DynArray* bodies);
// The torus body converted to splines (four faces) and its first and third faces rebuilt from their
// control nets as two numbered sheets, appended to the list; 0 unless the conversion gives four faces.
int16_t AcisRebuildTorusSheets(BODY* body, DynArray* bodies);
