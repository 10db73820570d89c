// The point tools: a point at each pick (and a point on the prompt bar moved by typing its coordinates),
// a number of points spread along picked curves, a grid of points on picked faces, and layer buttons.
#pragma once

#include "Foundation/String.h"

#include <cstdint>
#include <vector>

class DrawingEntity;
class PointEntity;

// Points per curve of the along-curve tool, kept within 1 ... 255; 5 at start-up.
extern int16_t gPointsPerCurve;
// The face-grid counts, each at least 2; 5 and 5 at start-up.
extern double gGridCountU;
extern double gGridCountV;
// The curves the along-curve tool last spread points on, so that a typed count can rebuild them.
extern std::vector<DrawingEntity*> gPointCurves;

// Typed coordinates: move the prompt bar's point, or make a new one there when none is attached.
void PointFieldsTyped(const String* texts, const uint8_t* types, uint8_t active, int16_t flag);
// A selected point on the prompt bar: its coordinates, with typing moving it.
void AttachPointToPromptBar(PointEntity* point);

// A typed number of points per curve: clamped into 1 ... 255 with a beep; the last curves' points are
// made again with the new count while the tool's own undo step is still the last one.
void PointCountTyped(const String* texts, const uint8_t* types, uint8_t active, int16_t flag);
// Typed face-grid counts: both must be at least 2, else a beep and the counts stay.
void GridCountTyped(const String* texts, const uint8_t* types, uint8_t active, int16_t flag);
// N points spread along each curve (from its start, the last at its end unless it is closed), owned by
// one master point per curve, in one undo step with the text. 1 done, 0 nothing made or out of memory.
int16_t MakePointsAlongCurves(const std::vector<DrawingEntity*>& curves, int16_t n, const char16_t* text);
// A u x v grid of points on the face of a surface or solid, owned by one master point; into the open
// undo group. Nothing unless both counts are below 255.
void MakePointsOnSurface(DrawingEntity* body, int u, int v, int32_t faceId);
