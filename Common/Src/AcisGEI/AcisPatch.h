// N-sided patches, and faces turned into spline surfaces.
#pragma once

class DrawingEntity;
class ENTITY;

// Converts the faces of a kernel entity to spline surfaces; answers the converted entity, the same entity
// when nothing changed, or null.
ENTITY* AcisUnhookFacesToSpline(ENTITY* kernelEntity, DrawingEntity** entity);
