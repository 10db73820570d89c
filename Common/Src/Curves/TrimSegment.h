// The prompt-bar command "trim_segment" of the trim palette: its sub-tools cut curves at the boundaries
// (the boundary trim in split mode), divide selected curves into equal lengths, and split one curve at a
// picked point.
#pragma once

#include <cstdint>

class CurveEntity;
class String;
struct Vec3;

// The number of pieces the divide sub-tool makes; 4 at the start, at least 1.
extern int16_t gDivideCount;

// The divide sub-tool: selections of curves, each curve divided into gDivideCount equal lengths in one
// undo group per selection; runs until a command is chosen.
void DivideCurves();
// The count field's callback: a value below 1 beeps, any other becomes the count truncated.
void DivideCountTyped(const String* texts, const uint8_t* types, uint8_t activeField, int16_t flag);
// The most piece ends the divide sub-tool marks.
constexpr int kMostDivideMarks = 100;
// Replaces the curve by n pieces of equal length (recorded in the open undo group) and marks their ends
// with diamonds; the ends marked (at most kMostDivideMarks) also go to `marks` with their number in
// *markCount when asked. A curve shorter than 0.0001, or a count below 2, is left as it is.
void DivideCurve(CurveEntity* curve, int n, Vec3* marks = nullptr, int* markCount = nullptr);

// The split sub-tool: a curve, then a point; the curve is split there in one undo group.
void SplitAtPickedPoint();
// Replaces the curve by its pieces split at its point nearest the point (a full circle or ellipse also at
// its start), recorded in the open undo group; nothing when the split makes no two pieces.
void SplitCurveAtPoint(CurveEntity* curve, const Vec3& point);
