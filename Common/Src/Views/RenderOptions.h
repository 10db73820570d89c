// The display options of the drawing windows: the display modes of ordinary, interactive and current
// redraws and the switches of the shaded display.
#pragma once

#include <cstdint>

// Minimal until the render options are built: the display modes and the switches that the view code and
// the OpenGL layer read, with the values of a fresh installation.
class RenderOptions {
public:
    uint8_t StaticMode = 1;  // the display mode of every ordinary redraw
    uint8_t DrawingMode = 1; // the mode of the redraw in progress
    uint8_t EyeClip = 0;     // the near-plane rule of the view depth range
    uint8_t DepthClip = 0;   // drawn polylines are clipped in depth too
    uint8_t AntiAlias = 0;   // smooth OpenGL lines
    uint8_t UseClipPlanes = 0;
    float TransparencyIntensity = 20.0f; // percent opacity of transparent shading
};

// Created by the start-up sequence; null before and after.
extern RenderOptions* gRenderOptions;
