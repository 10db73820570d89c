// Checks and properties of kernel bodies.
#pragma once

#include <cstdint>
#include <cstdio>

class BODY;
class DrawingEntity;
class ENTITY;

// A body's mass properties at unit density, in model space.
struct MassProperties {
    double volume;
    double centroid[3];
    double inertia[6]; // xx, yy, zz, yz, zx, xy
    double principalMoments[3];
    double principalAxes[3][3];
    double accuracy; // the relative accuracy reached
};

// 1 when the body is closed: it has faces and every edge with geometry lies between two coedges (a body
// of edgeless faces, such as a whole sphere, is closed); 0 when it is open.
int16_t AcisIsBodyClosed(ENTITY* body, int16_t draw);

// The kernel's check of a copy of the entity, so that checking never changes the model: 1 when sound, 0
// when faulty or when it cannot be copied. With a file the check writes its report there and only the
// faults it lists count; without one the report goes to "checkEntity.log" in the temporary folder and is
// scanned (AcisScanCheckLog), and a log that cannot be made skips the check (1). `warning` is cleared
// first and set when the scanned log warns.
int16_t AcisCheckEntity(ENTITY* entity, int16_t* warning, std::FILE* file);
// AcisCheckEntity with its own log, the warning dropped.
int16_t AcisCheckBody(ENTITY* entity);
// 1 when "checkEntity.log" in the temporary folder holds a line with "Error" or "error"; a line with
// "Warning" or "warning" sets `warning`. Reading stops at the first error line.
int16_t AcisScanCheckLog(int16_t* warning);

// The volume of the placed body at a relative accuracy of 0.001: 1, or 0 with -1.0 when it cannot be
// measured. Nothing is reported.
int16_t AcisGetBodyVolume(BODY* body, double* volume);
// The mass properties of the entity's placed body at a relative accuracy of 0.001: 1; 0 without a body,
// and 0 after one report when the kernel cannot compute them.
int16_t AcisGetMassProperties(DrawingEntity* entity, MassProperties* out);
