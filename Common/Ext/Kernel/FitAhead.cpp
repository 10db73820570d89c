// Cubic fits made ahead on worker threads, and the look-up api_mk_ed_cubic makes before fitting itself.
#include "Kernel/FitAhead.h"

#include "Kernel/KernelPrivate.h"

#include <GCPnts_TangentialDeflection.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <TColgp_HArray1OfPnt.hxx>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

struct cubic_fits_ahead::queue {
    struct job {
        std::vector<SPAposition> points;
        Handle(Geom_BSplineCurve) curve; // null until done, and after when the engine made none
        double facetAngle = 0;
        // The facets of the whole curve at facetAngle, when asked for and made.
        bool faceted = false;
        double first = 0, last = 0;
        std::vector<SPAposition> facetPoints;
        std::vector<double> facetParams;
        bool started = false;
        bool done = false;
    };
    std::mutex mutex;
    std::condition_variable work;
    std::condition_variable finished;
    std::deque<std::shared_ptr<job>> waiting;
    // Every job offered and not yet taken, in the order offered.
    std::vector<std::shared_ptr<job>> jobs;
    // Jobs taken whose facets are still to be asked for.
    std::vector<std::shared_ptr<job>> faceted;
    std::vector<std::thread> workers;
    bool stopping = false;
    int taken = 0;

    void Work();
    Handle(Geom_BSplineCurve) Take(int count, const SPAposition points[]);
    bool TakeFacets(const Geom_Curve* curve, double start, double end, double max_angle, int max_points,
                    int& count, SPAposition points[], double params[]);
};

using queue_job = cubic_fits_ahead::queue::job;

namespace {

// The batch api_mk_ed_cubic looks in; set and cleared only on the thread making kernel calls.
cubic_fits_ahead::queue* gFitsAhead = nullptr;

// The fit with free ends; null when the engine makes none or fails, the caller then fitting again itself
// to report the engine's error in its own outcome.
Handle(Geom_BSplineCurve) Fit(const std::vector<SPAposition>& points) {
    try {
        const int count = int(points.size());
        Handle(TColgp_HArray1OfPnt) through = new TColgp_HArray1OfPnt(1, count);
        for (int i = 0; i < count; ++i)
            through->SetValue(i + 1, Pnt(points[size_t(i)]));
        return FitCubicThrough(through, nullptr, nullptr);
    } catch (...) {
        return Handle(Geom_BSplineCurve)();
    }
}

// The facets api_facet_curve makes of the whole curve without a tolerance, into the job.
void Facet(queue_job& j) {
    try {
        const GeomAdaptor_Curve a(j.curve, j.curve->FirstParameter(), j.curve->LastParameter());
        j.first = a.FirstParameter();
        j.last = a.LastParameter();
        GCPnts_TangentialDeflection sampler(a, j.first, j.last, FacetChordAngle(j.facetAngle), 1e6);
        for (int i = 1; i <= sampler.NbPoints(); ++i) {
            j.facetPoints.push_back(Pos(sampler.Value(i)));
            j.facetParams.push_back(sampler.Parameter(i));
        }
        j.faceted = !j.facetPoints.empty();
    } catch (...) {
        j.faceted = false;
    }
}

bool SamePoints(const std::vector<SPAposition>& a, int count, const SPAposition points[]) {
    if (int(a.size()) != count)
        return false;
    for (int i = 0; i < count; ++i)
        if (a[size_t(i)].x() != points[i].x() || a[size_t(i)].y() != points[i].y() ||
            a[size_t(i)].z() != points[i].z())
            return false;
    return true;
}

} // namespace

void cubic_fits_ahead::queue::Work() {
    for (;;) {
        std::shared_ptr<job> next;
        {
            std::unique_lock<std::mutex> lock(mutex);
            work.wait(lock, [&] { return stopping || !waiting.empty(); });
            if (stopping)
                return;
            next = waiting.front();
            waiting.pop_front();
            next->started = true;
        }
        // Only this worker touches the job until it is done.
        next->curve = Fit(next->points);
        if (!next->curve.IsNull() && next->facetAngle > 0)
            Facet(*next);
        {
            std::lock_guard<std::mutex> lock(mutex);
            next->done = true;
        }
        finished.notify_all();
    }
}

Handle(Geom_BSplineCurve) cubic_fits_ahead::queue::Take(int count, const SPAposition points[]) {
    std::unique_lock<std::mutex> lock(mutex);
    const auto found = std::find_if(jobs.begin(), jobs.end(), [&](const std::shared_ptr<job>& j) {
        return SamePoints(j->points, count, points);
    });
    if (found == jobs.end())
        return Handle(Geom_BSplineCurve)();
    const std::shared_ptr<job> j = *found;
    jobs.erase(found);
    ++taken;
    if (!j->started) {
        // No worker has begun it: fitting it here costs no more than waiting for one would, and its facets
        // are left to be made when asked for.
        waiting.erase(std::find(waiting.begin(), waiting.end(), j));
        lock.unlock();
        return Fit(j->points);
    }
    finished.wait(lock, [&] { return j->done; });
    if (j->faceted)
        faceted.push_back(j);
    return j->curve;
}

bool cubic_fits_ahead::queue::TakeFacets(const Geom_Curve* curve, double start, double end, double max_angle,
                                         int max_points, int& count, SPAposition points[], double params[]) {
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = std::find_if(faceted.begin(), faceted.end(), [&](const std::shared_ptr<job>& j) {
        return j->curve.get() == curve && j->first == start && j->last == end && j->facetAngle == max_angle;
    });
    if (found == faceted.end())
        return false;
    const std::shared_ptr<job> j = *found;
    faceted.erase(found);
    const int n = std::min(int(j->facetPoints.size()), max_points);
    for (int i = 0; i < n; ++i) {
        if (points)
            points[i] = j->facetPoints[size_t(i)];
        if (params)
            params[i] = j->facetParams[size_t(i)];
    }
    count = int(j->facetPoints.size());
    return true;
}

cubic_fits_ahead::cubic_fits_ahead(int threads) : queue_(std::make_unique<queue>()) {
    const int n = std::max(1, threads);
    for (int i = 0; i < n; ++i)
        queue_->workers.emplace_back([q = queue_.get()] { q->Work(); });
    gFitsAhead = queue_.get();
}

cubic_fits_ahead::~cubic_fits_ahead() {
    if (gFitsAhead == queue_.get())
        gFitsAhead = nullptr;
    {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        queue_->stopping = true;
        queue_->waiting.clear();
    }
    queue_->work.notify_all();
    for (std::thread& t : queue_->workers)
        t.join();
}

void cubic_fits_ahead::offer(std::vector<SPAposition> points, double facet_angle) {
    if (points.size() < 2)
        return;
    auto j = std::make_shared<queue::job>();
    j->points = std::move(points);
    j->facetAngle = facet_angle;
    {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        queue_->jobs.push_back(j);
        queue_->waiting.push_back(j);
    }
    queue_->work.notify_one();
}

int cubic_fits_ahead::taken() const {
    std::lock_guard<std::mutex> lock(queue_->mutex);
    return queue_->taken;
}

Handle(Geom_BSplineCurve) TakeCubicFitAhead(int count, const SPAposition points[]) {
    return gFitsAhead ? gFitsAhead->Take(count, points) : Handle(Geom_BSplineCurve)();
}

bool TakeFacetsAhead(const Geom_Curve* curve, double start, double end, double max_angle, int max_points,
                     int& count, SPAposition points[], double params[]) {
    return gFitsAhead && curve &&
           gFitsAhead->TakeFacets(curve, start, end, max_angle, max_points, count, points, params);
}
