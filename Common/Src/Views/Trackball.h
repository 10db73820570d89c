// The trackball window's settings: step angle, origin and the ball it draws.
#pragma once

#include <cstdint>

struct Vec3;

// Minimal until the trackball is built: only the refresh that view changes ask for.
class TrackballSettings {
public:
    // With 1 redraws the ball while the trackball window is shown.
    void Refresh(int mode);
    // A double click in the trackball window, at a point of its client area.
    void OnDoubleClick(int32_t x, int32_t y);
    // The trackball window's caption button.
    void OnCaptionButton();
    // A left click at a client pixel of the trackball window.
    void OnClick(int32_t x, int32_t y);
};

// Created and deleted by the shell; null before and after.
extern TrackballSettings* gTrackball;

// Runs an action of the trackball window; action 4 fits the view to the drawable entities' extents.
void TrackballAction(int action);

// The trackball's fixed origin (inches) when its origin mode is 1: 1 and the point, else 0.
int GetTrackballOrigin(Vec3& origin);
