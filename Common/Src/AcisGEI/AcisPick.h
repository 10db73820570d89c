// Picking faces, edges and vertices of kernel bodies and evaluating faces.
#pragma once

class ENTITY;
class SPAtransf;

// The transform of the body that owns the entity, identity when it has none; nothing for a null entity.
void AcisGetBodyTransform(ENTITY* entity, SPAtransf& out);
