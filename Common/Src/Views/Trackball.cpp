// The trackball window's settings.
#include "Views/Trackball.h"

TrackballSettings* gTrackball = nullptr;

// Minimal until the trackball is built: it will redraw the ball in the trackball window.
void TrackballSettings::Refresh(int) {}
