// The parallel and double-line tools of the Line palette: an offset copy of a line or polygon edge
// dragged through the cursor or put at a typed distance, and a clicked path kept with a second polyline
// offset beside it, finally turned into separate two-point lines.
#pragma once

#include "Foundation/String.h"
#include "Foundation/Vec3.h"

#include <cstdint>

class DrawingEntity;
class InputContext;
class LineEntity;

// The line the last parallel was made from (a temporary line for a polygon edge), or null.
extern LineEntity* gParallelSource;
// The last cursor point of the parallel drag: the side of a typed offset.
extern Vec3 gParallelPickPoint;
// The double line being built: a line in the drawing whose vertices are the clicked path and whose float
// points hold the path's segments followed by the offset polyline's, as pairs.
extern LineEntity* gDoubleLinePreview;

// The source the snap reports at the pressed point: a line, or a polygon's edge longer than 0.001 as a
// temporary line; null otherwise.
LineEntity* PickParallelSource();
// The parallel of the source through the point, as the drag leaves it: in the source's line style, a
// construction line's parallel a construction line; null when the source gives none.
LineEntity* ParallelThroughPoint(LineEntity* source, const Vec3& point);
// Typed distance: moves the parallel just made to that distance from its source, or makes a new one on
// the side of the last drag.
void ParallelDistanceTyped(const String* texts, const uint8_t* types, uint8_t active, int16_t flag);

int16_t DoubleLinePreview(InputContext* context, Vec3 cursor, int16_t phase);
void DoubleLineWidthTyped(const String* texts, const uint8_t* types, uint8_t active, int16_t flag);
// The width field, with the length and angle of the line's last segment computed alongside.
void DefineDoubleLineFields(LineEntity* line);
// Rebuilds the line's float points: its segments, then the offset polyline with mitred corners.
void ComputeDoubleLines(LineEntity* line, double width);
// On a closed path, makes the offset polyline's start and end meet at the mitred closing corner.
void CloseDoubleLineCorner(Vec3* buffer, int32_t count, double width, const Vec3& normal);
// Turns the double line into separate two-point lines in one undo step and drops the preview.
void CommitDoubleLine();
