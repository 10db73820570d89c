// Field readers that the classes of both layouts share.
#pragma once

#include "OpenNurbs/OpenNurbs.h"

// A coordinate that stays finite when scaled to inches from any unit; farther ones are damaged fields.
inline bool OnSoundCoordinate(double value) {
    return value >= -1e300 && value <= 1e300;
}

// An int32 count, then that many points.
bool OnReadPoints(ON_BinaryArchive& archive, std::vector<ON_3dPoint>& points);

// An index into a table of `size` items (or -1 when `noneAllowed`); a list of such indices.
bool OnReadIndex(ON_BinaryArchive& archive, int& out, size_t size, bool noneAllowed);
bool OnReadIndexList(ON_BinaryArchive& archive, std::vector<int>& out, size_t size);
