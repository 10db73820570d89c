// The conic tool: conics from their two ends, from the ends and the apex, or from the ends, the apex and
// the shoulder, with a preview that follows the cursor, a Rho field on the prompt bar that sets the Rho of
// the next conics and edits the attached one, and Ctrl copies of the last conic.
#pragma once

#include "Foundation/String.h"
#include "Foundation/Vec3.h"

#include <cstdint>

class ConicEntity;
class InputContext;

// The Rho of new conics, always within [0.501, 0.999].
extern double gConicRho;
// The conic the running method made last: the source of Ctrl copies.
extern ConicEntity* gLastConic;

void ShowConicField(ConicEntity* conic, int16_t refresh);
void ConicRhoTyped(const String* texts, const uint8_t* types, uint8_t active, int16_t flag);
int16_t ConicTwoPointPreview(InputContext* context, Vec3 cursor, int16_t code);
int16_t ConicThreePointPreview(InputContext* context, Vec3 cursor, int16_t code);
int16_t ConicFourPointPreview(InputContext* context, Vec3 cursor, int16_t code);
// Adds a finished conic to the drawing as one undo step; 0 for none or one without points.
int16_t FinishConic(ConicEntity* conic);
// Whether a two-point conic from start to end can be made: the end must leave the start tangent and the
// tangents must meet away from both ends.
int16_t IsTwoPointConicValid(ConicEntity* conic, Vec3 start, Vec3 end);
int ConicCopyCtrlHook(int);
void ConicCopyLoop();
