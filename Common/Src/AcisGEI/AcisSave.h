// The steps every save of kernel data shares: which drawing entities take part, gathering their kernel
// entities with their colours, the product id and save version stamped on the data; and the drawing
// entity's colour carried to and from the kernel's render colour.
#pragma once

#include <cstdint>

class DrawingEntity;
class ENTITY;
class ENTITY_LIST;
class String;

// Whether the entity's kernel data is saved: mode 3 only selected entities that are not erased, mode 4
// only pickable ones, any other mode every entity; never a null entity.
int16_t AcisExportFilter(DrawingEntity* entity, int16_t mode);
// Stamps the product id on the kernel data saved next.
void AcisSetProductId(const String& productId);
// The kernel save version of the data saved next; a failure is reported. 1 when it was set.
int16_t AcisSetSaveVersion(int major, int minor);

// Adds the solid's or surface's body to the list (coloured first with the colour flag); nothing without
// a body. The second flag has no effect.
void AcisCollectBody(DrawingEntity* entity, ENTITY_LIST& list, int16_t unused, int16_t colour);
// Adds a kernel-held curve: with the wire flag a wire built from the curve (the builder's result), else
// the edges of its body, or a one-edge wire made from a copy of its bare edge (result 0).
int16_t AcisCollectCurveWire(DrawingEntity* curve, ENTITY_LIST& list, int16_t wire, int16_t colour);
// Adds the bodies and kernel-held curves of a group's members, nested groups included, each with its
// colour.
void AcisCollectGroup(DrawingEntity* group, ENTITY_LIST& list, int16_t wire, int16_t colour);

// Gives the kernel entity (null: the drawing entity's own) the drawing entity's effective colour as its
// render colour.
void AcisSetEntityColour(DrawingEntity* entity, ENTITY* kernelEntity);
// Gives the drawing entity the kernel entity's render colour, inherited from its owner when it has none.
void AcisGetEntityColour(ENTITY* kernelEntity, DrawingEntity* entity);
