// The trackball window's settings: step angle, origin and the ball it draws.
#pragma once

// Minimal until the trackball is built: only the refresh that view changes ask for.
class TrackballSettings {
public:
    // With 1 redraws the ball while the trackball window is shown.
    void Refresh(int mode);
};

// Created and deleted by the shell; null before and after.
extern TrackballSettings* gTrackball;
