// The area and centre-of-gravity curves: the selected solids, surfaces, meshes and planes cut at evenly
// spaced stations across x, the section areas plotted against x in the x-z plane and the curve through
// the sections' centroids, on a new layer that alone is shown.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class CurveEntity;
class DrawingEntity;
struct RgbColor;

// The plotted area per square inch; asked every run, kept for the next.
extern double gAreaCurveScale;

// The area curve and the centroid curve through the stations at which a section could be measured (both
// in the drawing, on their pens), each null when it was not made. Fewer than two stations give nothing.
void BuildAreaCurves(int32_t n, double scale, CurveEntity** areaCurve, CurveEntity** cgCurve);
// The section at one station: sideFlag 0 (first station) and 1 (last) move a plane that gives no area
// inwards by 1 % of the step, up to 99 times; -1 gives up at once.
bool MeasureSection(int sideFlag, const Vec3& planePoint, const Vec3& planeNormal, double step, double& area,
                    Vec3& centroid);
// The section of every selected body by the plane: each closed loop measured on its own and the areas
// added, the centroid weighted by area. True when the area is above 0.
bool SectionAreaAt(const Vec3& planePoint, const Vec3& planeNormal, double& area, Vec3& centroid);

// The line style named by the text, made with these values when no style has that name; its number, or 0.
int EnsureNamedPen(uint32_t text, const RgbColor& color, float width, uint8_t lineType, float lineTypeScale);
// A new layer named after the text (made unique), with undo, made the work layer and shown; its id, or
// the no-layer id.
uint16_t CreateToolLayer(uint32_t text);
