// Through-spline fits begun ahead on other threads, for a reader that makes many long splines one after
// another: the fits run while it reads on, and each spline's edge takes its finished fit.
#pragma once

#include <cstdint>
#include <memory>

class cubic_fits_ahead;
struct Vec3;

class AcisFitsAhead {
public:
    // Workers on the processors the machine has beside this one (none on a single processor: each spline
    // is then fitted when its edge is made, as without this).
    AcisFitsAhead();
    // Waits for the fits under way and drops those no edge took.
    ~AcisFitsAhead();
    AcisFitsAhead(const AcisFitsAhead&) = delete;
    AcisFitsAhead& operator=(const AcisFitsAhead&) = delete;

    // Begins the fit a through spline (subtype 1, free ends) of these points will ask for when its edge is
    // made, and its display points at the resolution level. Short runs are left to that moment: handing
    // them over costs more than fitting them.
    void Offer(const Vec3* points, int32_t n, int level);
    // How many edges have taken the fit of an offer.
    int Taken() const;

private:
    std::unique_ptr<cubic_fits_ahead> fits_;
};
