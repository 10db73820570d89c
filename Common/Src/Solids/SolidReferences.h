// A feature's references to the faces and edges of its parent: the geometry of each, recorded after a
// successful regeneration, and the same faces and edges found again in the rebuilt parent, whose ids the
// feature then takes.
#pragma once

#include <cstdint>

class DrawingEntity;
class SolidEntity;
struct ReferenceGeometry;

// An edge record for every parameter table of the feature whose edge (the key, or integer 5 for subtype
// 236 form 3) the parent's body can describe; the others are passed over.
void CaptureEdges(DrawingEntity* parent, SolidEntity* feature);
// A face record of the parent's face evaluated at the middle of its parameter box; 0, with nothing
// appended, when the face cannot be read.
int16_t CaptureFace(DrawingEntity* parent, int32_t faceId, SolidEntity* feature);
// The placement face `refId1` of a hole, boss or sketch, evaluated at its (u, v) in values 5 and 6.
int16_t CapturePlacementFace(DrawingEntity* parent, SolidEntity* feature);
// Every face that keys a parameter table; 0 at the first face that cannot be read.
int16_t CaptureShellFaces(DrawingEntity* parent, SolidEntity* feature);
// As the shell's, and `refId1` becomes the last key.
int16_t CaptureListedFaces(DrawingEntity* parent, SolidEntity* feature);
// The faces `refId1` (and for subtype 225 `refId2`) of the feature's history predecessor.
int16_t CapturePredecessorFaces(SolidEntity* feature);

// The id of the recorded edge in the parent: by its id, by its curve, ends and length, by both ends, or
// as the edge between its two faces; 0 when none. The record takes the found edge's geometry.
int32_t MatchEdge(DrawingEntity* parent, ReferenceGeometry& record);
// Every edge of the feature's tables found again, the tables taking the new edge and face ids; 0 when one
// is lost. Nothing changes (1) unless there is a record for every table.
int16_t MatchBlendEdges(DrawingEntity* parent, SolidEntity* feature);
// The id of the face of the feature's record of the index in the parent; 0 when none.
int32_t MatchFace(DrawingEntity* parent, int index, SolidEntity* feature);
// The placement face found again, `refId1` and values 5 and 6 following it; 0 when it is lost.
int16_t MatchPlacementFace(DrawingEntity* parent, SolidEntity* feature);
