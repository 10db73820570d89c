// The line tools: rubber-band and centre lines between picked points, and the five prompt-bar fields
// (start x, y, z, length, angle) that show the line just made or selected and edit it when typed over.
#pragma once

#include "Foundation/String.h"
#include "Foundation/Vec3.h"

#include <cstdint>

class CircleEntity;
class DrawingEntity;
class InputContext;
class LineEntity;

// The undo texts of a changed line and of a line typed into the prompt bar.
constexpr int kUndoLineChange = 305;
constexpr int kUndoTypedLine = 306;

// The last line made or edited by the line tools; null when none.
extern DrawingEntity* gLastLine;
// The five field values: x, y, z, length, angle (degrees).
extern double gLineFieldValues[5];
// Set while the centre method runs: typed lines are then centre-anchored.
extern bool gCentreLineMode;
// The input of the running polyline, or null.
extern InputContext* gPolylineInput;
// The tool defaults, in inches; 0 until the line command first runs.
extern double gParallelDistance;
extern double gDoubleLineWidth;
extern double gPolylineArcRadius;

// Sets the tool defaults the first time the line command runs: 1, 0.25 and 1 inch, or 10 mm or 1 cm in
// metric drawings.
void InitLineToolDefaults();
// The field values of a line (its start, or its midpoint when centre-anchored; its length and angle), or
// without one the defaults: y and length 1 inch (10 mm, 1 cm in metric drawings).
void UpdateLineFieldValues(DrawingEntity* line);
// Defines the five fields with the current values.
void DefineLineFields();
// As DefineLineFields, then field 0 active and LineFieldsTyped as the prompt callback.
void InitLineFields();
// Typed values: edit the prompt bar's line, or make a new one when none is attached.
void LineFieldsTyped(const String* texts, const uint8_t* types, uint8_t active, int16_t flag);
// Commits a tool's new line or arc: current line attributes, into the drawing, onto the prompt bar and
// recorded as one undo step; it becomes gLastLine.
void FinishToolLine(DrawingEntity* entity, InputContext* context);
// A selected line on the prompt bar: its fields, with typing editing it.
void AttachLineToPromptBar(LineEntity* line);

int16_t LineRubberBandPreview(InputContext* context, Vec3 cursor, int16_t phase);
int16_t LineCentrePreview(InputContext* context, Vec3 cursor, int16_t phase);
// The pending segment of a polyline from the end of the last one to the cursor; a press commits it.
int16_t PolylineSegmentPreview(InputContext* context, Vec3 cursor, int16_t phase);
// The running polyline's Ctrl hook: while Ctrl is held the next segments are arcs tangent to the last
// one, with the arc diameter on the prompt bar; released, lines again.
int PolylineCtrlHook(int);
// The one field of a polyline arc: its diameter, or twice the default arc radius without an arc.
void DefineArcDiameterField(CircleEntity* arc);
// A typed diameter becomes the default, and resizes the attached tangent arc about its start.
void ArcDiameterTyped(const String* texts, const uint8_t* types, uint8_t active, int16_t flag);
