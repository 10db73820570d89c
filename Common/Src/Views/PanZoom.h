// Interactive pan and zoom of the active drawing window: the view window follows a drag, shrinks or grows
// in steps of a horizontal drag, or zooms by a click or a box; only the view window changes, never the
// camera.
#pragma once

#include <cstdint>

class String;
class ViewRecord;

// The direction of the click and box zoom: 0 in, 1 out. Set from the mode at every start.
extern int16_t gZoomOut;
// 1 while the click and box zoom runs; the Ctrl hook acts only then.
extern int16_t gClickZoomRunning;

// The pan: mode 2 as a tool (press after press until another command), 10 from the point input with the
// button already down (one drag).
void PanDrag(int mode);
// The zoom drag: each event with a horizontal move zooms one step, in to the left and out to the right.
void ZoomDrag(int mode);
// Zoom by click or box: mode 1 zooms in, 2 out; Ctrl held reverses the direction. Returns when another
// command is chosen.
void ZoomByClickOrBox(int mode);
// The Ctrl hook while zooming by click or box (0 on a press or a release, as the event pump calls it):
// answers 2 when a press switched the direction, else 0. Nothing while no such zoom runs.
int OnZoomCtrlKey(int flag);
// The scale field of the prompt bar (string 873): the current scale, 1 for 100 percent.
void ShowZoomScaleField();
// Its callback: |value| becomes the scale on Enter; below 1e-6 the field shows the current scale again.
void OnZoomScaleTyped(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
// True while no auxiliary view is shown, so that OpenGL may skip waiting for each frame.
bool IsFastRedrawAllowed();
// Sets the application state's interactive-redraw flag (never while an auxiliary view is shown).
void SetInteractiveRedraw(int flag);

// The steps themselves, on a view, without redrawing:
// the view window moved so that the model point under `from` comes under `to`;
void PanViewWindow(ViewRecord* view, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
// one zoom-drag step: 5 percent of each extent off (in) or on (out), about the centre;
void StepViewWindow(ViewRecord* view, bool zoomIn);
// a rectangle of the click and box zoom (corners sorted, as the rectangle input gives them): a box above
// 4 pixels each way fits the window to it (in) or pushes each side out by its distance to the box (out);
// anything else is a click at its first corner (the centre of a click's square), which centres the
// pixel and zooms by 2 (in) or 0.5 (out).
void ZoomByRectangle(ViewRecord* view, int32_t left, int32_t top, int32_t right, int32_t bottom, bool click,
                     bool zoomOut);
