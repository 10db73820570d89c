// Through-spline fits begun ahead on the kernel's worker threads.
#include "AcisGEI/AcisFitsAhead.h"

#include "AcisGEI/AcisCrv.h"
#include "Foundation/Vec3.h"

#include "Kernel/FitAhead.h"

#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Below this many points a fit takes less than handing it to a worker and back.
constexpr int32_t kFitAheadPoints = 100;
// More workers than this only share the same reader's pace.
constexpr int kMaxWorkers = 4;

} // namespace

AcisFitsAhead::AcisFitsAhead() {
    const int others = int(std::thread::hardware_concurrency()) - 1;
    if (others >= 1)
        fits_ = std::make_unique<cubic_fits_ahead>(std::min(others, kMaxWorkers));
}

AcisFitsAhead::~AcisFitsAhead() = default;

void AcisFitsAhead::Offer(const Vec3* points, int32_t n, int level) {
    if (!fits_ || !points || n < kFitAheadPoints)
        return;
    std::vector<SPAposition> through;
    through.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i)
        through.emplace_back(points[i].x, points[i].y, points[i].z);
    fits_->offer(std::move(through), CurveResolutionOfLevel(level));
}

int AcisFitsAhead::Taken() const {
    return fits_ ? fits_->taken() : 0;
}
