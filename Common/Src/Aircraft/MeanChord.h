// The mean geometric chord tool: the mean geometric chord of a wing drawn as chord lines (a straight
// tapered wing by its root and tip chords, a cranked wing by its root, crank and tip chords), drawn as a
// line with a checkered band and a "c =" label of its length.
#pragma once

#include "Foundation/Vec3.h"

// The mean geometric chord of the straight-tapered wing with root chord root[0] (leading edge) to root[1]
// (trailing edge) and tip chord tip[0] to tip[1]: its leading- and trailing-edge points in mgc and the
// wing plane's normal (A1 - A0) x (B0 - A0). False when the construction's diagonal and mid-chord line
// do not meet.
bool MeanGeometricChord(const Vec3* root, const Vec3* tip, Vec3* mgc, Vec3& normal);
// The straight-tapered wing of the same area and tip as the cranked wing whose chords lie in the plane
// of normal n: out[0], out[1] its root chord, out[2], out[3] the tip chord.
bool EquivalentTaperedWing(const Vec3& n, const Vec3* root, const Vec3* crank, const Vec3* tip, Vec3* out);
// The band of 20 polygons along the chord mgc[0] to mgc[1] (in one group) and the label, added to the
// drawing with undo records; normal is the wing plane's.
void DrawMeanChordMarks(const Vec3* mgc, const Vec3& normal);
// The two sub-tools' own loops: each picks its chord lines and builds, until the command state is set.
void MeanChordTapered();
void MeanChordCranked();
