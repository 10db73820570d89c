// The hole and boss commands: a hole of three kinds or a boss placed at a point on a picked face of a
// solid, as a feature solid linked to the solid, and the fields that rebuild it from typed values.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class PointEntity;
class SolidEntity;

// The remembered values beside gFeatureDefaults': the hole angle (shared with the boss's angle), the
// countersink angle and the boss's third length.
extern double gHoleAngle;
extern double gSinkAngle;
extern double gBossThirdLength;

// Where a hole or boss goes: the solid, the face picked first, the point on it and its face parameters,
// the direction mode (0-4) and, for holes, the extent type (0-3) and the end face of type 3.
struct FeaturePlace {
    SolidEntity* solid = nullptr;
    int32_t faceId = -1;
    Vec3 position;
    double u = 0, v = 0;
    int16_t direction = 0;
    int16_t extent = 0;
    int32_t endFace = 0;
};

// Writes the direction mode's axis into the solid's direction vector (mode 4 asks two points, prompt
// 3062 with the prompt flag 1, else 3063); false when the two-point input was ended by the command state.
bool SetFeatureDirection(SolidEntity* solid, int16_t promptFlag, int16_t mode);
// The new hole (212 simple, 213 counterbore, 214 countersink) from the remembered values, with its centre
// point, regenerated and recorded with the solid owned in one undo group; null when it did not regenerate
// (the hole and its point unlinked and erased, nothing recorded) or the direction input was ended.
SolidEntity* BuildHole(int subtype, const FeaturePlace& place);
// The same for a boss (215).
SolidEntity* BuildBoss(const FeaturePlace& place);
// A point at the hole's position, added, drawn and linked to the hole; null when none can be made.
PointEntity* AddHoleCentrePoint(SolidEntity* hole);
