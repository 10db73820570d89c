// The trackball window: a ball that turns the view when dragged (SPHERE) or by steps and spins when its
// zones are clicked (VCR), its settings in the preferences files and the View menu's rotate items.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class String;
class ViewRecord;
class Transform;

constexpr int16_t kTrackballSphere = 1;
constexpr int16_t kTrackballVcr = 2;
constexpr int16_t kRotateModel = 1;
constexpr int16_t kRotateScreen = 2;
constexpr int16_t kOriginModel = 1;
constexpr int16_t kOriginCenter = 2;

// The redraw rate of a rotation loop: the last 20 step durations (milliseconds) and the title they give.
class RotationRate {
public:
    // One step that began at `start` (0: unknown) and took `ticks`; with a window, the title becomes
    // "%d fps" whenever the mean duration changes.
    void Step(uint32_t start, uint32_t ticks, int16_t window);
    // Puts the window title back when a rate was ever shown.
    void Restore(int16_t window);
    bool Computed() const { return computed_; }
    // The rate the title shows; 0 while it shows its own text.
    int ShownFps() const { return shownFps_; }

private:
    uint32_t ticks_[20] = {};
    int count_ = 0, next_ = 0;
    uint32_t lastAverage_ = 0;
    bool computed_ = false;
    int shownFps_ = 0;
};

class TrackballSettings {
public:
    // Reads the settings and adds the hidden trackball window; without a window (table full) it still
    // turns views but paints nothing.
    TrackballSettings();
    // For tests: the settings only, no window.
    struct NoWindow {};
    explicit TrackballSettings(NoWindow);
    ~TrackballSettings();
    TrackballSettings(const TrackballSettings&) = delete;
    TrackballSettings& operator=(const TrackballSettings&) = delete;

    // Nonzero only invalidates the window; zero paints it now.
    void Refresh(int invalidateOnly);
    // The window table's hooks: a double click, the caption button and a left press (client pixels).
    void OnDoubleClick(int32_t x, int32_t y);
    void OnCaptionButton();
    void OnClick(int32_t x, int32_t y);

    void ToggleUIMode();
    void SetUIMode(int16_t mode);
    // Runs the step or spin of the last zone's axis: 0 spin -, 2 spin +, 3 step -, 4 step +.
    void StepRotate(int action);
    // A held X, Y or Z key turns the view by steps about that model axis; false when none is held.
    bool KeyLockedRotate(int32_t& lastX, int32_t& lastY, int32_t x, int32_t y);
    // The same with the axis given (1 X, 2 Y, 3 Z).
    bool KeyLockedRotateAbout(int axis, int32_t& lastX, int32_t& lastY, int32_t x, int32_t y);
    // The press in the ball of the VCR face: zone z turns or spins; zone 0 toggles spin.
    void ZoneClick(int zone);
    // The sphere drag from a press at (x, y) while the button is held.
    void SphereDrag(int32_t x, int32_t y);
    // Writes the five settings to the user's preferences file.
    void Write() const;
    // The "View Rotation Options" dialog over the settings; an accepted change is written at once.
    void RunOptionsDialog();

    int16_t windowId = -1;
    int16_t UIMode = kTrackballSphere;
    int16_t spin = 0;
    double StepAngle = 5.0;
    Vec3 OriginPt{0, 0, 0};
    int16_t axis = 1;
    int16_t RotationType = kRotateScreen;
    int16_t OriginMode = kOriginCenter;
    const char* zoneImage = "TB_ZONE_0.bmp";
    RotationRate rate;

private:
    void Paint();
    void PaintBall();
    void PaintAxes();
    void ViewStripMenu(int32_t x, int32_t y);
    // Makes the named view the window view; a saved view also takes back its view window.
    void SelectViewByName(const String& name, bool named);
    // The strip's last item: a copy of the current view under the next free name, kept when View Info
    // confirms it.
    void MakeNewNamedView();
    bool inDoubleClick_ = false;
};

// Created and deleted by the shell; null before and after.
extern TrackballSettings* gTrackball;
// The sign of the key-locked steps: 10 until a direction has been chosen, then -1 or +1.
extern double gKeyRotateSign;

// Reads section `section` of the shipped and then of the user's preferences file into the values.
void ReadTrackballSettings(const char16_t* section, int16_t& uiMode, int16_t& rotationType,
                           int16_t& originMode, Vec3& originPt, double& stepAngle);
// The same from one file.
void ReadTrackballSettingsFrom(const char16_t* path, const char16_t* section, int16_t& uiMode,
                               int16_t& rotationType, int16_t& originMode, Vec3& originPt, double& stepAngle);
void WriteTrackballSettings(const char16_t* section, int16_t uiMode, int16_t rotationType, int16_t originMode,
                            const Vec3& originPt, double stepAngle);
void WriteTrackballSettingsTo(const char16_t* path, const char16_t* section, int16_t uiMode,
                              int16_t rotationType, int16_t originMode, const Vec3& originPt,
                              double stepAngle);

// The zone 0 to 8 of a client pixel of the ball (0 the centre, 1 the top, then clockwise).
int TrackballZone(int32_t x, int32_t y);
// True inside the ball of the trackball window.
bool IsInTrackballBall(int32_t x, int32_t y);

// Turns `view` (null: the working view) by `angle` degrees about axis 1 X, 2 Y or 3 Z of the model
// (type 1) or of the screen (type 2) through `origin`, and redraws it.
void ApplyRotation(ViewRecord* view, int type, double angle, int axis, const Vec3& origin);
void RotateAboutModelAxis(ViewRecord* view, int axis, double angle, const Vec3& origin);
void RotateAboutScreenAxis(ViewRecord* view, int axis, double angle, const Vec3& origin);
// Repeats ApplyRotation until a mouse button is pressed or another command is chosen.
void SpinView(int type, double angle, int axis, const Vec3& origin, bool drainMouse);
// The rotation (view coordinates) that rolls the ball from pixel a to pixel b about `origin`.
Transform SphereRotation(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx, int32_t cy,
                         int32_t radius, const Vec3& origin);
// Turns the current view's camera by a view-space transform.
void TurnViewByViewTransform(ViewRecord* view, const Transform& t);

// The 3D mouse's button 4 outside its action: action 4 fits the view to the drawable entities' extents.
void TrackballAction(int action);

// The View menu's rotate items (codes 0 to 3) and the 3D mouse's spin (code 4). Answers 1.
int RotateViewCommand(int code);

// The trackball's fixed origin (inches) when its origin mode is MODEL: 1 and the point, else 0.
int GetTrackballOrigin(Vec3& origin);
