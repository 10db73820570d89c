// The prompt-bar command "trim_Offset": offset copies of selected curves at a typed distance or through a
// picked point, on the side of the picked point; a chain of curves is offset as one wire so that the
// corners of the copy meet, and the picked face of a selected surface can be offset across. A newly typed
// distance redoes the last offset at that distance.
#pragma once

#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"

#include <cstdint>

class CurveEntity;
class DrawingEntity;
class String;

// The offset distance (inches), set once when the trim palette is built; typed values and picks change it.
extern double gOffsetDistance;
// The source curves and the side point of the last offset.
extern DynArray gOffsetCurves;
extern Vec3 gOffsetSidePoint;
// How the kernel closes the corners of an offset wire: 2 at the start of a sub-tool and while Ctrl is
// held, 1 after Ctrl went up.
extern int16_t gOffsetGapMode;

// The two sub-tools; each runs until a command is chosen (the by-value one also after a surface offset).
void OffsetByValue();
void OffsetToPoint();

// With a curve, the distance becomes the distance of the point from it; then the distance field is
// defined again (or, with valuesOnly, only shows the new value).
void ShowOffsetField(CurveEntity* curve, const Vec3& point, int16_t valuesOnly);
// The distance field's callback: 0 beeps; another value becomes the distance and, while the last
// offset's undo group is still the newest, that offset is made again at the new distance.
void OffsetDistanceTyped(const String* texts, const uint8_t* types, uint8_t activeField, int16_t flag);

// One offset of the sub-tools: OffsetCurves in an undo group of its own, which a typed distance may take
// back while it stays the newest.
void OffsetInOneGroup(const DynArray* curves, const Vec3& side, bool byValue);
// Offsets the curves (a pointer array) to the side of the point: by gOffsetDistance, or (not by value)
// through the point. The copies join the drawing, recorded in the open undo group, and are selected.
void OffsetCurves(const DynArray* curves, const Vec3& side, bool byValue);
// The curves chained and offset as one wire by the distance to the point's side; 1 done, 0 when the
// kernel cannot offset the chain.
int16_t OffsetChain(const DynArray* curves, double distance, const Vec3& side);
// The point of the curves nearest to the point (into `nearest`) and its distance; 1e9 without curves.
double NearestCurvePoint(const DynArray* curves, const Vec3& point, Vec3* nearest);
// When a surface is selected and the user agrees, the selected curves (or the surface's picked edges) are
// carried across it by the distance; 1 when the surfaces were offset (the pass ends), else 0.
int16_t OffsetSurfaceFaces();

int OffsetCtrlHook(int arg);
int OffsetToPointCtrlHook(int arg);
