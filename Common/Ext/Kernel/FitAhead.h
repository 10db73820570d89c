// Cubic fits made ahead on worker threads: a reader that knows the point runs it is about to hand to
// api_mk_ed_cubic offers them first, and api_mk_ed_cubic of exactly those points with free ends takes the
// finished fit instead of fitting again, while the reader goes on reading.
#pragma once

#include "Kernel/Maths.h"

#include <memory>
#include <vector>

class cubic_fits_ahead {
public:
    // Up to `threads` workers (at least one). While it lives, api_mk_ed_cubic looks here first. Made and
    // destroyed on the thread that makes the kernel calls, one at a time.
    explicit cubic_fits_ahead(int threads);
    // Waits for the fits under way and drops those nobody took.
    ~cubic_fits_ahead();
    cubic_fits_ahead(const cubic_fits_ahead&) = delete;
    cubic_fits_ahead& operator=(const cubic_fits_ahead&) = delete;

    // Starts the fit through the points with free ends, and with a `facet_angle` above 0 the points
    // api_facet_curve gives for the whole fitted curve at that chord angle (degrees) without a tolerance.
    // The work touches no kernel entity, so it runs beside the caller's other kernel calls.
    void offer(std::vector<SPAposition> points, double facet_angle = 0);
    // How many offers api_mk_ed_cubic has taken so far (one no worker had begun is fitted by the caller).
    int taken() const;

    struct queue;

private:
    std::unique_ptr<queue> queue_;
};
