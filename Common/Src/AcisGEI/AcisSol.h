// Kernel operations that build and change solids: the primitive solids' bodies and the drafted polygon
// prism.
#pragma once

#include <cstdint>

class SolidEntity;

// Each builds the body of a primitive solid from the solid's parameters, places it in the solid's frame
// and binds it to the solid (face and edge ids carried over from a body it had): 1. When the kernel
// refuses, the failure is reported once naming the solid, which keeps its previous body: 0. A null solid
// gives 0 without a report.
// The ellipsoid (subtypes 163-165), made of two law-surface halves.
int16_t AcisLawSolid(SolidEntity* solid);
// Subtypes 100-102, made where its centre lies.
int16_t AcisMakeSphere(SolidEntity* solid);
// The block (subtypes 120-122); the extents' signs do not matter.
int16_t AcisMakeCuboid(SolidEntity* solid);
// Subtypes 140-142 and 160-162, made between its base and top centres with the major axis along the
// solid's x axis.
int16_t AcisMakeCylinderCone(SolidEntity* solid);
// Subtypes 130-132 and 135-137; the height's sign does not matter.
int16_t AcisMakePyramid(SolidEntity* solid);
int16_t AcisMakePrism(SolidEntity* solid);
// Subtypes 150-152; the minor radius's sign does not matter.
int16_t AcisMakeTorus(SolidEntity* solid);

// The drafted polygon prism (subtype 110, the slab): the solid's closed planar outline (its defining
// points) swept along its unit normal (the y-axis direction) by the height (first value) with the draft
// angle in degrees (second value); a positive draft widens the outline along the sweep. 1 when bound; 0
// after one report naming the solid when the sweep fails; 0 without a report when the outline cannot be
// made into a face or the swept body is not sound. The solid keeps its previous body on every failure.
int16_t AcisExtrudePolygonSolid(SolidEntity* solid);
