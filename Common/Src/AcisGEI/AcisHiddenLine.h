// Interactive hidden lines: the drawing's solids and surfaces seen through a view, their visible and
// hidden edge pieces drawn at once in the view, with the render colours of their bodies.
#pragma once

#include <cstdint>

class DynArray;
class ENTITY;
class ViewRecord;
struct RgbColor;

// Pen bytes of the kinds of hidden-line curve (0 not produced, 255 the body's colour).
struct HiddenLineStyles {
    uint8_t visible = 255;
    uint8_t hidden = 0;
    uint8_t hiddenHole = 0;
    uint8_t tangent = 255;
    uint8_t outline = 0;
};

// Initialises the kernel's interactive hidden-line component on the first call only.
void AcisInitHiddenLine();
// The render colour of a kernel entity (inherited from its owner), full or dimmed towards the background
// (each channel 20 % of the way from the background); also made the current drawing colour.
RgbColor& AcisGetFaceColour(RgbColor& colour, ENTITY* kernelEntity, int16_t full);
// The hidden-line picture of every displayed solid and surface for the view, from its eye (in
// perspective when asked). Mode 8 takes hidden pieces dimmed; modes 7 and 20 leave them out unless the
// styles give a hidden pen (they then take style 2). Without an out list the pieces are drawn at once;
// with one (a pointer array) they become line entities appended to it, each with the id of its body edge
// as edge id and the styles' pen, the pieces of one edge gathered into one line of separate segments.
// `hiddenWidth` and `simplify` are not used. 1 when done, 0 on a kernel failure (reported once) or when
// there is nothing to do.
int16_t AcisInteractiveHiddenLine(ViewRecord* view, int mode, double hiddenWidth, int16_t perspective,
                                  DynArray* entities, DynArray* outList, const HiddenLineStyles* styles,
                                  int simplify);
