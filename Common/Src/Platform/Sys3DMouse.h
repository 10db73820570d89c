// The 3D mouse: a six-axis controller whose rotations turn the active drawing window's view about the
// selection's centre, whose push and pull zooms and whose side motions pan; its buttons switch rotation
// and pan-zoom, fit the view and run the trackball's fit. Without a device or driver nothing happens.
#pragma once

#include <cstdint>

class Transform;

// With on 1 binds the device to the window (releasing any other window's); with 0 releases it from
// the window (-1: from every window). Events reach the view only while a window holds the device.
void Bind3DMouse(int16_t on, int32_t windowNumber);
// The window the device is bound to, -1 for none.
int32_t Bound3DMouseWindow();

// One event of the device: kind 1 a button (numbered from 1) pressed or released, kind 2 a motion of
// three translations and three rotations in the device's raw units.
struct Sys3DMouseEvent {
    int kind = 0;
    int32_t translation[3] = {0, 0, 0};
    int32_t rotation[3] = {0, 0, 0};
    int button = 0;
    bool pressed = false;
};

// Where events come from: the driver by default; tests put any six-axis source in its place.
class Sys3DMouseSource {
public:
    virtual ~Sys3DMouseSource() = default;
    // Connects; false when there is no device or driver.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // A descriptor that becomes readable when events wait.
    virtual int Fd() const = 0;
    // The next waiting event; false when none waits.
    virtual bool Next(Sys3DMouseEvent& event) = 0;
};

// The driver's source: the spacenav daemon's connection.
Sys3DMouseSource& Driver3DMouseSource();

// Replaces the source (null: the driver again); the caller keeps ownership. Closes an open connection.
void SYS_Use3DMouseSource(Sys3DMouseSource* source);

// Opens the program's connection (when the frame is made); true when it opened. Its events are then
// handled by the event pump as they arrive.
bool SYS_Open3DMouse();
// Closes the connection (at the program's end); nothing when none is open.
void SYS_Close3DMouse();
bool SYS_3DMouseOpen();

// The motion record: moves and turns scaled from the device's raw values.
struct MouseMotion {
    double move[3] = {0, 0, 0};
    double turn[3] = {0, 0, 0};
};
MouseMotion MakeMouseMotion(const int32_t translation[3], const int32_t rotation[3]);

// The rotation by three turns (radians), in the z, y, x order; no translation.
Transform& RotationFromAngles(Transform& out, double x, double y, double z);

// Turns, zooms and pans the current window's view by the record and redraws it.
void Apply3DMouseMotion(const Transform& rotation, const MouseMotion& motion);

// Handlers of the device's events, as the pump calls them.
void SYS_On3DMouseMotion(const Sys3DMouseEvent& event);
void SYS_On3DMouseButtonDown(int button);
void SYS_On3DMouseButtonUp(int button);
void On3DMouseButton(int button);
void On3DMouseButtonRelease(int button);

// The switches and the button-4 answer, kept for the run.
struct Sys3DMouseState {
    int16_t rotationEnabled = 1;
    int16_t panZoomEnabled = 1;
    int16_t menuOpen = 0;
    int16_t menuAnswer = 0;
};
Sys3DMouseState& Get3DMouseState();
