// The lines of a text as the screen shows them: runs of rows whose pixels changed, shared by the
// scenarios that count a text's lines.
#pragma once

#include "Acceptance/Driver/Picture.h"

#include <QImage>
#include <QRect>

#include <utility>
#include <vector>

namespace Acceptance {

// Rows of the region whose pixels changed, as runs of rows (top, bottom) at least 3 rows apart.
inline std::vector<std::pair<int, int>> ChangedBands(const QImage& before, const QImage& after,
                                                     const QRect& region) {
    std::vector<std::pair<int, int>> bands;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        if (CountChanged(before, after, QRect(region.left(), y, region.width(), 1)) == 0)
            continue;
        if (!bands.empty() && y - bands.back().second <= 3)
            bands.back().second = y;
        else
            bands.push_back({y, y});
    }
    return bands;
}

} // namespace Acceptance
