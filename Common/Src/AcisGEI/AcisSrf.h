// Kernel operations that build and query surfaces: covers of wires.
#pragma once

#include <cstdint>

class BODY;
class DrawingEntity;
class ENTITY_LIST;
class FACE;
struct Vec3;

// Covers a wire body with faces in place: the wire body becomes a double-sided sheet, `face` its first face
// (null first; it may be set even when 0 comes back), and a planar face is turned so that its normal does
// not point against `direction`. 1 when covered; a cover or double-siding the kernel refuses is reported
// once with no entity named (0); no face, or one without a surface, gives 0 without a report.
int16_t AcisCoverWires(BODY* wire, const Vec3& direction, FACE** face);

// The position and normal (turned with a reversed face) of the entity's first face at (u, v), in model
// coordinates; with `normalised` set, u and v run from 0 to 1 across the face's parameter box. 0 only
// without a body or face.
int16_t AcisEvalFaceAtParam(DrawingEntity* entity, double u, double v, Vec3* position, Vec3* normal,
                            int normalised);

// A sheet body covering the planar region the edges bound; 1 with the body, 0 (body untouched, nothing
// reported) when the kernel cannot cover them.
int16_t AcisCoverPlanarEdges(const ENTITY_LIST& edges, BODY** body);
