// One way of looking at the model: the camera and the viewing transforms built from it, the view window
// and the window's pixel rectangle, the perspective switch and the ring of earlier view windows; with the
// globals that select the active view and the view section of the drawing file.
#pragma once

#include "Foundation/String.h"
#include "Foundation/Transform.h"
#include "Model/DrawingEntity.h"

#include <cstdint>
#include <cstdio>

class EntityList;

constexpr int kViewKind = 23;
// Subtypes of the view kind: 0 an ordinary view, 1 to 8 the standard views, 20 a saved view, 200 the
// plan view of the work plane.
constexpr uint8_t kViewSubtypeSaved = 20;
constexpr uint8_t kViewSubtypePlan = 200;
// Slot 0 of the earlier-view ring is the home view; slots 1 to 7 hold the windows replaced by fits.
constexpr int kOldViewSlots = 8;

// Earlier view-window corners, one array per coordinate.
struct ViewRing {
    double x[kOldViewSlots];
    double y[kOldViewSlots];
    double z[kOldViewSlots];
};

// The view entity (kind 23). It never joins the drawing's entity list: views live in gNamedViews and in
// the window records. Of the base's slots it replaces the destructor, WriteData, ReadData and Duplicate.
//
// Spaces: world (model inches); view (x right, y up, z from the reference point towards the eye, the view
// plane z = 0); pixel (client pixels, y downwards). Set the pixel rectangle before any fit.
class ViewRecord : public DrawingEntity {
public:
    ViewRecord();
    ~ViewRecord() override;

    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    int16_t ReadData(FILE* file, int16_t encoding) override;
    // A copy of every field with a new entity id; the copy is always a saved view (subtype 20).
    DrawingEntity* Duplicate(const ::Transform* transform) override;

    // The view's own file record after the common header: record version 2 (wide name) from file
    // version 9, else 1 (8-bit name). 101 when written or read; 100 for raw files or an unknown record
    // version; 102 for a damaged record, which leaves the view as it was.
    int16_t WriteRecord(FILE* file, int16_t type, int fileVersion);
    int16_t ReadRecord(FILE* file, int16_t type);

    // Stores the pixel rectangle; nothing is recomputed.
    void SetScreenRect(int32_t left, int32_t top, int32_t right, int32_t bottom);

    // --- Camera and perspective ---

    // Stores the camera as given and rebuilds both matrices: ref is the view origin, the eye lies on
    // +z. An up vector parallel to the line of sight gives a degenerate matrix; callers never pass one.
    void SetCamera(const Vec3& eye, const Vec3& ref, const Vec3& up);
    // The sign of perspectiveDistance is the switch; its magnitude is the distance of the eye.
    bool IsPerspective() const { return perspectiveDistance > 0.0; }
    void SetPerspective(bool on);
    // |perspectiveDistance|; a stored 0 first becomes -100 (off, distance 100).
    double GetPerspectiveDistance();
    void SetPerspectiveDistance(double value);

    // --- Conversions (null outputs are skipped; nothing allocates) ---

    // World points to view coordinates in place, perspective applied.
    void ProjectPoints(int n, Vec3* points) const;
    void WorldToScreen(double x, double y, double z, int32_t* px, int32_t* py) const;
    void PointToScreen(Vec3 p, int32_t* px, int32_t* py) const;
    void WorldToScreenF(double x, double y, double z, double* px, double* py) const;
    // View-plane x, y to pixels (z is ignored); the integer form rounds by truncating x + 0.5.
    void ViewPlaneToScreen(double x, double y, double z, int32_t* px, int32_t* py) const;
    void ViewPlaneToScreenF(double x, double y, double z, double* px, double* py) const;
    void ScreenToViewPlane(int32_t px, int32_t py, double* x, double* y, double* z) const;
    void ScreenToViewPlaneF(double px, double py, double* x, double* y, double* z) const;
    // The world point of the view plane under a pixel.
    void ScreenToWorld(int32_t px, int32_t py, double* x, double* y, double* z) const;
    void ScreenToWorldF(double px, double py, double* x, double* y, double* z) const;
    // Through inverseMatrix only, whatever the perspective state.
    void ViewToWorld(double x, double y, double z, double* wx, double* wy, double* wz) const;

    // --- View window ---

    // Fits a view-coordinate box into the pixel rectangle keeping its aspect ratio; the replaced window
    // goes into the earlier-view ring. A box under 0.0001 in x and y, or a rectangle under 2 pixels,
    // changes nothing.
    void SetViewWindow(Vec3 min, Vec3 max);
    // Stores the box and the camera's depth range, then fits it.
    void SetViewBox(double xMin, double yMin, double zMin, double xMax, double yMax, double zMax);
    // Takes the active drawing window's pixel size and refits the current box.
    void RefitToWindow();
    // Centres the world origin at a scale (1 shows one unit as 72 pixels).
    void SetViewScale(double scale);
    void PushOldView();
    // The display scale in percent of real size at the platform's screen resolution.
    double GetZoomPercent() const;
    // The opening angle in radians: the vertical one, or the smaller one when asked.
    double GetViewAngle(bool smaller);
    bool IsAuxViewView() const { return auxViewFlag != 0; }

    // --- View commands ---

    // One view command by code (1 redraw, 12 plan view, 13 opposite, 14 turned around, 21 zoom in,
    // 22 zoom out, 23 previous, 24 extents, 25 zoom window, 26 start scale, 27 typed factor, 28 typed
    // scale, 29 extents of the selection, 110 refit all, 150 view info, 1000 and 1001 redraws).
    void ViewCommand(int code);
    // Kinds: 1 typed factor, 2 typed scale, 3 and 13 factor, 4 and 5 scale; 3 and 4 redraw.
    void Zoom(int kind, double factor);
    // Keeps the model point under the pixel in place; px = -1 takes the snap manager's cursor.
    void ZoomAtPixel(int32_t px, int32_t py, double factor);
    void ZoomToExtents(bool selectedOnly, bool redraw);
    // Kinds: 1 start scale, 2 rectangle dragged by the user, 3 into the rectangle, 5 out by it.
    void ZoomWindow(int kind, int32_t x1 = 0, int32_t y1 = 0, int32_t x2 = 0, int32_t y2 = 0);
    // Steps back through the ring of earlier view windows.
    void PreviousView(bool redraw);
    // 1 stores the view window as the home view, 2 applies it.
    void HomeView(int mode);
    void OppositeView();
    void TurnAroundView();
    // Rotates the camera about view axis 1 (x), 2 (y) or 3 (z) through a world centre, by degrees.
    void RotateAboutScreenAxis(int axis, const Vec3& centre, double angle);
    // Step codes 202 and -202 pan by +-0.02 of the window.
    void PanView(bool vertical, int stepCode);
    // Draws the window's content through this view in a display mode.
    void Redraw(int mode, int flag);
    // The world axes with their letters: mode 1 draws them, any other mode erases them in the background.
    void DrawAxes(int mode);
    // The current drawing window's sheet: its printer pages in light grey, the sheet outline (grey, except
    // in modes 2 and -2) with a diamond at its first corner, and the paper edge around it by the printer's
    // margins. Nothing while printing, without a sheet, or for an auxiliary view's own view.
    void DrawPrintLayout(int mode);

    String name;
    ::Transform viewMatrix;    // world to view
    ::Transform inverseMatrix; // view to world
    int16_t setting1 = 1;      // carried with the view, not interpreted here
    int16_t setting2 = 0;
    Vec3 eye{0, 0, 0};
    Vec3 ref{0, 0, 0};
    Vec3 up{0, 0, 0}; // as passed to SetCamera, not normalised
    Vec3 viewNormal{0, 0, 0};
    // View window corners (x, y) and the near (min) and far (max) depth.
    Vec3 viewMin{0, 0, -1000};
    Vec3 viewMax{1000, 1000, 1000};
    int32_t SMinX = 0, SMaxX = 0, SMinY = 0, SMaxY = 0; // left, right, top, bottom
    double xScale = 1.0, yScale = 1.0;                  // pixels per view unit
    double depth = 0.0;
    ViewRing oldViewMin;
    ViewRing oldViewMax;
    double depthMin = -1.0, depthMax = 1.0;
    double viewAngle = 60.0;
    double perspectiveDistance = -100.0;
    int16_t auxViewFlag = 0; // 1 for the view of an auxiliary view
    uint8_t oldViewIndex = 1;
};

// The active drawing window's view, the view that drawing and projection use now (the window view or
// the view of the auxiliary view being edited), and the drawing's list of views (standard, plan and
// saved views; the window view is one of them).
extern ViewRecord* gWindowView;
extern ViewRecord* gCurrentView;
extern EntityList* gNamedViews;

// Makes the view the window view; the current view follows unless an auxiliary view is being edited.
void SetActiveView(ViewRecord* view);
// 1 enter the edited auxiliary view, 2 back, 3 suspend, 4 resume, 5 leave. 0 when nothing was done.
int SwitchAuxViewContext(int operation);
void ClearSuspendedAuxView();

// The first displayed, present view of that name, ignoring case; null when none.
ViewRecord* FindNamedView(const String& name);
// False when a present view already has the name, ignoring case (as the lookups compare).
bool IsViewNameFree(const String& name);
int CountSavedViews();

// The view section of the drawing file: the count, the saved views, last the window view.
int16_t WriteViewList(FILE* file, int16_t type);
// 1 read; 0 for a count outside 0..10000 or a damaged record; 100 for raw files.
int16_t ReadViewList(FILE* file, int16_t type, bool apply);

// Refits every view of the drawing to the window.
void RefitSavedViews();
// Switches the window view to a pixel rectangle (the printer page and back) and refits it.
void SetViewScreenRect(int32_t left, int32_t right, int32_t top, int32_t bottom);
// Switches the current view's perspective and re-applies its view window.
void SetPerspectiveAndRefit(bool on);
// The plan view of the current work plane made the window view.
void PlanView();
