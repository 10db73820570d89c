// While a drawing opens there is no view to see its solids from: their silhouettes wait for the first view
// that draws them, which makes them for its own eye and has the drawing's extents measured again.
#pragma once

// While one lives, solids regenerated without a current view make no silhouettes yet (those whose edges
// or iso lines show them at all); the view's display makes them.
class SilhouettesWaitForAView {
public:
    SilhouettesWaitForAView();
    ~SilhouettesWaitForAView();
    SilhouettesWaitForAView(const SilhouettesWaitForAView&) = delete;
    SilhouettesWaitForAView& operator=(const SilhouettesWaitForAView&) = delete;

private:
    bool outer_;
};

// True while silhouettes wait for a view.
bool SilhouettesWaiting();
