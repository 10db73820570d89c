// The lights that shade the current frame: the drawing's lights that are on, with a built-in ambient light
// and a headlight standing in when the drawing has none of that sort, and the software lighting formula
// over that list.
#pragma once

#include <cstdint>

class LightEntity;
struct Vec3;

constexpr int kMaxActiveLights = 128;

// The list, valid until the next BuildActiveLightList; entries point at drawing lights or built-in ones.
extern LightEntity** gActiveLights;
extern int16_t gActiveLightCount;

// Rebuilds the list; with `openGL` set each light is also set up as an OpenGL light (after all are
// switched off). The headlight takes the intensity and the shadow flag.
void BuildActiveLightList(int16_t openGL, double headlightIntensity, int16_t headlightShadows);
// The headlight of the current view: at the eye, looking along the line of sight turned about the view's
// up axis (by 15 degrees, or 40 when the view looks straight along a world axis).
void PlaceHeadlight(Vec3& position, Vec3& direction);
// The unit vector from the point towards light i; answers the light's weight there: 1, or 0 for a light
// that has no direction (ambient and unknown kinds), whose vector is then zero.
double LightVectorAt(int index, const Vec3& point, Vec3& out);
// The colour of a surface point of colour `colour` (0-1 each) with unit normal N, seen along the unit
// vector E towards the viewer, lit by the active-light list.
void ComputeLitColour(const Vec3& point, const Vec3& normal, const Vec3& toViewer, const double colour[3],
                      double out[3]);
