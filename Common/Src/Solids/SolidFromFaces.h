// The faces command: picked surfaces, solids, groups and meshes stitched into one solid; the gaps of a
// stitch that does not close offered as red curves; the stitch settings behind a Ctrl release.
#pragma once

#include <cstdint>

class SolidEntity;

// The stitch settings: the two lengths are the Solid Utils defaults (gFeatureDefaults.facesLengths); the
// three options go back to 0, 1 and 1 at every start of the command.
struct StitchOptions {
    int16_t option = 0;
    int16_t secondOption = 1;
    int16_t thirdOption = 1;
};
extern StitchOptions gStitchOptions;

// Mode 1: the first input's properties copied to the stitched solid and every picked mesh, solid, surface
// and group linked to it (kind 63) in selection order; mode 2: every such input recorded as consumed.
void LinkStitchInputs(int16_t mode, SolidEntity* solid);
// The stitched solid of the selection from the settings: linked, added and rebuilt. A failed stitch
// warns and leaves nothing; a closed one is recorded in one undo group and drawn at the finest resolution
// of its inputs; an open one asks whether to show its gaps (ShowStitchGaps). The closed solid, else null.
SolidEntity* StitchSelection();
// Asks whether to show the open stitch's gaps; Yes adds them as red selected curves in one undo group.
// Either way the open stitched solid goes (unlinked, erased). 1 when the user declined.
int16_t ShowStitchGaps(SolidEntity* solid);
// A Ctrl release alone opens the Stitching Options dialog on the settings. Always 1.
int StitchCtrlHook(int flag);
