// Wireframe drawing of kernel entities: edges, vertices, iso-lines and silhouettes.
#pragma once

class DrawingEntity;
class ENTITY;
class SPAtransf;

// Draws the kernel entity's wireframe in the current view; the drawing entity (or null) supplies the
// display switches.
void AcisDrawWireframe(ENTITY* kernelEntity, const SPAtransf& transform, DrawingEntity* entity, int mode);
