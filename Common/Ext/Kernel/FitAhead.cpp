// Cubic fits made ahead on worker threads, and the look-up api_mk_ed_cubic makes before fitting itself.
#include "Kernel/FitAhead.h"

#include "Kernel/KernelPrivate.h"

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
        bool started = false;
        bool done = false;
    };
    std::mutex mutex;
    std::condition_variable work;
    std::condition_variable finished;
    std::deque<std::shared_ptr<job>> waiting;
    // Every job offered and not yet taken, in the order offered.
    std::vector<std::shared_ptr<job>> jobs;
    std::vector<std::thread> workers;
    bool stopping = false;
    int taken = 0;

    void Work();
    Handle(Geom_BSplineCurve) Take(int count, const SPAposition points[]);
};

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
        const Handle(Geom_BSplineCurve) curve = Fit(next->points);
        {
            std::lock_guard<std::mutex> lock(mutex);
            next->curve = curve;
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
        // No worker has begun it: fitting it here costs no more than waiting for one would.
        waiting.erase(std::find(waiting.begin(), waiting.end(), j));
        lock.unlock();
        return Fit(j->points);
    }
    finished.wait(lock, [&] { return j->done; });
    return j->curve;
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

void cubic_fits_ahead::offer(std::vector<SPAposition> points) {
    if (points.size() < 2)
        return;
    auto j = std::make_shared<queue::job>();
    j->points = std::move(points);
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
