// The rebuilders of the shell, offset and thickening features.
#pragma once

#include <cstdint>

class SolidEntity;

// How far apart curve ends may lie and still chain.
constexpr double kChainTolerance = 0.0001;

// The thickened profile (241): its linked curves, or the curves of its linked surface, chained.
int16_t RegenerateThickenedProfile(SolidEntity* solid);
// The shell (230), offset faces (239) and offset body (242, a text input offset glyph face by glyph face);
// -1 for any other subtype.
int16_t RegenerateShellOrOffset(SolidEntity* solid);
