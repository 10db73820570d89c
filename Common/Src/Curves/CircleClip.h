// Clipping curves to a circle, as the detail views show the part of their parent view inside the detail
// circle, and the sorting of intersection points along a curve that the trim tools share.
#pragma once

#include <cstdint>

class CircleEntity;
class DrawingEntity;
class DynArray;
struct Vec3;

// The most intersection points one curve gives (IntersectCurves writes at most this many).
constexpr int kMaxCurveCrossings = 50;

// Sorts the parameters ascending, each point moving with its parameter; equal parameters keep their
// order.
void SortPointsByParameter(double* parameters, Vec3* points, int n);

// How the entity lies against the circle as seen through the current view: 1 outside, 2 inside,
// 3 crossing.
int16_t ClassifyAgainstCircle(DrawingEntity* entity, CircleEntity* circle);

// Cuts the curve where it crosses the circle: the pieces whose middles lie inside go to `kept`, the others
// are deleted, and the curve is marked erased (2). Without crossings the curve goes to `kept` unchanged;
// when it cannot be cut it is left as it was.
void CutCurveAtCircle(DynArray* kept, DrawingEntity* curve, CircleEntity* circle);

// Sorts every entity of the list (the caller's, typically copies) against the circle through the current
// view: inside ones go to `kept`, outside ones are marked erased (1, to be purged), crossing curves are
// cut and only their inside pieces kept.
void ClipEntitiesToCircle(DynArray* entities, DynArray* kept, CircleEntity* circle);
// The detail views' name for the same clip.
inline void ClipCurvesToCircle(DynArray* curves, DynArray* kept, CircleEntity* circle) {
    ClipEntitiesToCircle(curves, kept, circle);
}
