// The smart dimension command's choices: which kind of dimension one or two picks make, and the subtype
// of a linear dimension by where the cursor stands.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class DimensionEntity;
class DrawingEntity;

// Whether both are polylines whose first segments are not parallel (|cos| < 0.999999).
bool LinesAtAngle(DrawingEntity* a, DrawingEntity* b);
// The subtype of a linear dimension between the two points with the cursor at c: aligned (79) inside the
// rectangle of the two points in the work plane, horizontal (77) above or below them within 50 along the
// work plane's Y, vertical (78) beside them within 50 along its X, else aligned.
uint8_t ChooseLinearSubtype(const Vec3 points[2], const Vec3& c);

// The dimensions the command makes, each then placed with the cursor; null when nothing is made or the
// placement was cancelled (nothing is left behind then). None records an undo group.
// A diameter (95) of a circle of more than 359 degrees, else a radius (92), at the pick.
DimensionEntity* SmartRadial(DrawingEntity* entity, const Vec3& pt1);
// A linear dimension of a curve's ends (no second entity) or of the two picks.
DimensionEntity* SmartLinear(DrawingEntity* e1, DrawingEntity* e2, bool pointSnap1, bool pointSnap2,
                             const Vec3& pt1, const Vec3& pt2);
// The angle of the two lines that holds the cursor.
DimensionEntity* SmartAngular(DrawingEntity* line1, DrawingEntity* line2, const Vec3& pt1, const Vec3& pt2);
// Which of the three the picks ask for, first match wins: 1 angular, 2 radial, 3 linear; 0 nothing.
int ChooseSmartKind(DrawingEntity* measured1, DrawingEntity* measured2, bool pointSnap1, bool pointSnap2);
