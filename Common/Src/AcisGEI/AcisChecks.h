// Checks and properties of kernel bodies.
#pragma once

#include <cstdint>
#include <cstdio>

class BODY;
class DrawingEntity;
class ENTITY;
class FACE;
struct Vec3;

// A body's mass properties at unit density, in model space.
struct MassProperties {
    double volume;
    double centroid[3];
    double inertia[6]; // xx, yy, zz, yz, zx, xy
    double principalMoments[3];
    double principalAxes[3][3];
    double accuracy; // the relative accuracy reached
};

// The area properties of a planar region in model space; moments about the centroid in the region's plane.
struct PlanarAreaProperties {
    double area;
    double centroid[3];
    double firstMoment;
    double secondMoment;
    double firstAxis[3];
    double secondAxis[3];
    double perimeter;
};

// 1 when the body is closed: it has faces and every edge with geometry lies between two coedges (a body
// of edgeless faces, such as a whole sphere, is closed); 0 when it is open. Tolerant edges do not decide;
// with `draw` they are drawn.
int16_t AcisIsBodyClosed(ENTITY* body, int16_t draw);
// The closed test of the entity's kernel entity (0 without one); the body's volume into `volume` when
// asked for.
int16_t AcisCheckClosedBody(DrawingEntity* entity, double* volume);

// The kernel's check of the entity, which it only reads (checking never changes the model): 1 when sound,
// 0 when faulty or without an entity. With a file the check writes its report there and only the
// faults it lists count; without one the report goes to "checkEntity.log" in the temporary folder and is
// scanned (AcisScanCheckLog). A log that cannot be made fails the check (0) with a line in the message
// log, since nothing then says the entity is sound. `warning` is cleared first and set when the scanned
// log warns.
int16_t AcisCheckEntity(ENTITY* entity, int16_t* warning, std::FILE* file);
// AcisCheckEntity with its own log, the warning dropped.
int16_t AcisCheckBody(ENTITY* entity);
// AcisCheckBody on the entity's kernel entity; 0 without one.
int16_t AcisCheckDrawingEntity(DrawingEntity* entity);
// AcisCheckEntity on the entity's kernel entity; 0 without one.
int16_t AcisCheckDrawingEntityLog(DrawingEntity* entity, int16_t* warning, std::FILE* file);
// 1 when "checkEntity.log" in the temporary folder holds a line with the word "error" in any case; a line
// with "warning" in any case sets `warning`. Reading stops at the first error line.
int16_t AcisScanCheckLog(int16_t* warning);
// The number of tolerant edges of the entity's kernel entity and the largest tolerance worked out for
// them (0 and 0 when there are none). 1; 0 without a kernel entity.
int16_t AcisCheckTolerantEdges(DrawingEntity* entity, double* largest, int32_t* count);
// The numbers of faces and edges of the entity's kernel entity; 1 (outputs untouched without one).
int16_t AcisCountFacesAndEdges(DrawingEntity* entity, int32_t* faces, int32_t* edges);

// The surface area of a body or face (placed) at a relative accuracy of 0.001: 1; 0 when it cannot be
// measured.
int16_t AcisKernelEntityArea(ENTITY* entity, double* area);
// AcisKernelEntityArea on the entity's kernel entity; 0 and area 0 without one or on failure.
int16_t AcisGetEntityArea(DrawingEntity* entity, double* area);
// The sum of the lengths of the face's edges.
double AcisFacePerimeter(FACE* face);
// The area properties of the entity's first face, or of a closed planar curve covered in its plane (the
// given normal, else the curve's own). A face that is not planar gives its area and perimeter only. 1; 0
// when nothing could be measured.
int16_t AcisGetPlanarFaceProperties(DrawingEntity* entity, const Vec3* normal, PlanarAreaProperties* out);
// 0 when the point lies off the entity's kernel entity (outside a solid), tested to 0.001; else 1, also
// without a kernel entity.
int16_t AcisTestPointAgainstEntity(const Vec3& point, DrawingEntity* entity);

// The volume of the placed body at a relative accuracy of 0.001: 1, or 0 with -1.0 when it cannot be
// measured. Nothing is reported.
int16_t AcisGetBodyVolume(BODY* body, double* volume);
// The mass properties of the entity's placed body at a relative accuracy of 0.001: 1; 0 without a body,
// and 0 after one report when the kernel cannot compute them.
int16_t AcisGetMassProperties(DrawingEntity* entity, MassProperties* out);
