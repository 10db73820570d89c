// The trackball window's settings.
#include "Views/Trackball.h"

#include "Views/ViewRecord.h"

TrackballSettings* gTrackball = nullptr;

// Minimal until the trackball is built: it will redraw the ball in the trackball window.
void TrackballSettings::Refresh(int) {}

// Minimal until the trackball is built: it will run the action of the zone clicked twice.
void TrackballSettings::OnDoubleClick(int32_t, int32_t) {}

// Minimal until the trackball is built: it will fit the view as the trackball's caption button does.
void TrackballSettings::OnCaptionButton() {}

// Minimal until the trackball is built: a click will turn the view by the ball's step or run one of its
// actions; here it does nothing.
void TrackballSettings::OnClick(int32_t, int32_t) {}

// Minimal until the trackball is built: action 4 fits the current view to the extents at once, without
// the trackball's transition; the other actions do nothing.
void TrackballAction(int action) {
    if (action == 4 && gCurrentView)
        gCurrentView->ZoomToExtents(false, true);
}

// Minimal until the trackball is built: it has no origin mode yet, so rotations turn about their own
// centre.
int GetTrackballOrigin(Vec3&) {
    return 0;
}
