// Connect and join of the trim palette: connect moves an end of one curve onto an end of another (for a
// larger selection, every pair of open ends closer than the tolerance); join replaces two curves by one.
// Both share the tolerance field of the prompt bar.
#pragma once

#include <cstdint>

class CurveEntity;
class DrawingEntity;
class String;
struct SelectRequest;
struct Vec3;

// The gap tolerance of both tools (inches), set once when the trim palette is built.
extern double gJoinTolerance;

// The tolerance field's callback: a value of 0 or more is taken, a negative one beeps.
void JoinToleranceTyped(const String* texts, const uint8_t* types, uint8_t activeField, int16_t flag);

// Forgets which entities this pass has recorded for undo (an entity moved twice is recorded once).
void ClearEditMarks();

// Two collinear two-point lines that meet at an end, as one line from their free ends: 1 with it in *out,
// 0 when they do not make one (or memory runs out).
int16_t JoinCollinearLines(CurveEntity* a, CurveEntity* b, CurveEntity** out);
// Two polylines joined at their nearest ends into one; 0 when their vertices do not fit the scratch
// buffer.
int16_t JoinPolylines(CurveEntity* a, CurveEntity* b, CurveEntity** out);
// One curve made of the two (not in the drawing): the polyline rules, else the curve service's join.
int16_t JoinPair(CurveEntity* a, CurveEntity* b, double tolerance, CurveEntity** out);
// JoinPair, and the two replaced by the joined curve in one undo group; nothing when they do not join.
void JoinSelectedPair(DrawingEntity* a, DrawingEntity* b, double tolerance);

// Moves the curve's start (end 1) or end (2) onto the target by its kind's defining points; 1 when the
// curve changed. The undo item is recorded once per pass (into the open group).
int16_t MoveCurveEnd(CurveEntity* curve, const Vec3& target, int16_t end, int16_t beep);
// Of two open curves, the first end pair (1 start-start, 2 start-end, 3 end-start, 4 end-end) closer than
// the tolerance and farther than the minimum; 0 when none.
int16_t ConnectableEnds(DrawingEntity* a, DrawingEntity* b, double tolerance, double minimum);
// Moves B's end of the pair onto A's; 1 when B moved.
int16_t ConnectEnds(DrawingEntity* a, DrawingEntity* b, int16_t pair, int16_t beep);
// Two curves picked at the points joined at the ends nearest their picks, in one undo group: the second
// moves (the first when only it has defining points); a box when neither has any.
void ConnectPair(DrawingEntity* a, const Vec3& pickA, DrawingEntity* b, const Vec3& pickB, int16_t beep);
// Every near pair of open ends among the selected curves closed, in one undo group, beeping once.
void ConnectMany(const SelectRequest& filter, double tolerance);
