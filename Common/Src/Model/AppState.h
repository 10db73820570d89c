// The one program-wide state: current window, pending command, attributes for new entities, scratch
// buffers, interrupt and regeneration state, tool-window flags, resolutions and hook functions.
#pragma once

#include "Drafting/TextStyle.h"
#include "Foundation/Vec3.h"
#include "Model/LineAttributes.h"
#include "Model/RgbColor.h"

#include <cstdint>

class DrawingEntity;
class EntityList;
class PrintLayout;

constexpr int kAuxWindowKinds = 22;
constexpr int kResolutionLevels = 5;
constexpr int kScratchCapacity = 4000;

// Error codes kept in AppState::errorCode.
constexpr int16_t kErrorOutOfMemory = -100;
constexpr int16_t kErrorInterrupted = 333;

using ModifierHook = int (*)(int arg);
using MenuHook = int (*)(int group, int item, int flags);
using RedrawHook = int (*)(int arg);
using WindowObjectHook = int (*)(void* object);
using DrawingWindowHook = int (*)(int windowId);

class AppState {
public:
    AppState();
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    // Posts a command; answers the previous pair as group x 65536 + item.
    int32_t PostCommand(int group, int item);

    int GetAuxWindowId(int kind) const;
    int FindAuxWindowKind(int windowId) const;
    int IsAuxWindowShown(int kind) const;
    // Stores the flag and mirrors it as the check mark of menu command (138, kind); 0 for a bad kind.
    int SetAuxWindowShown(int kind, int shown);
    int ClearAuxWindowShown(int kind) { return SetAuxWindowShown(kind, 0); }

    // The current line colour (clearing the pen index on a change), mirrored in the pen-colour palette.
    bool SetCurrentColor(const RgbColor& color);
    bool SetFillColor(const RgbColor& color);

    ModifierHook SetShiftHook(ModifierHook hook) { return shiftHook = hook; }
    ModifierHook SetCtrlHook(ModifierHook hook) { return ctrlHook = hook; }
    ModifierHook SetCtrlShiftHook(ModifierHook hook) { return ctrlShiftHook = hook; }
    MenuHook SetMenuHook(MenuHook hook) { return menuHook = hook; }
    RedrawHook SetRedrawHook(RedrawHook hook) { return redrawHook = hook; }
    WindowObjectHook SetWindowObjectHook(WindowObjectHook hook) { return windowObjectHook = hook; }
    DrawingWindowHook SetDrawingWindowHook(DrawingWindowHook hook) { return drawingWindowHook = hook; }
    ModifierHook GetShiftHook() const { return shiftHook; }
    ModifierHook GetCtrlHook() const { return ctrlHook; }
    ModifierHook GetCtrlShiftHook() const { return ctrlShiftHook; }
    RedrawHook GetRedrawHook() const { return redrawHook; }
    // Each answers the hook's result, or 0 without a hook.
    int CallShiftHook(int arg) const { return shiftHook ? shiftHook(arg) : 0; }
    int CallCtrlHook(int arg) const { return ctrlHook ? ctrlHook(arg) : 0; }
    int CallCtrlShiftHook(int arg) const { return ctrlShiftHook ? ctrlShiftHook(arg) : 0; }
    int CallMenuHook(int group, int item, int flags) const {
        return menuHook ? menuHook(group, item, flags) : 0;
    }
    int CallRedrawHook(int arg) const { return redrawHook ? redrawHook(arg) : 0; }
    int CallWindowObjectHook(void* object) const { return windowObjectHook ? windowObjectHook(object) : 0; }
    int CallDrawingWindowHook(int windowId) const {
        return drawingWindowHook ? drawingWindowHook(windowId) : 0;
    }

    // Reads "CurveResolutions" and "FacetResolutions" of "resolutions.ini"; missing keys keep the values.
    void LoadResolutions();

    // Text defaults, kept in section "DefaultText" of the preferences file. The setters answer whether
    // the value was written.
    double GetTextHeight(double scale) const { return defaultTextStyle.GetHeight(scale); }
    int GetTextFontStyle() const { return defaultTextStyle.style; }
    bool SetTextFont(int16_t fontId);
    // Stores the height; the file keeps it at scale 1, with 8 decimals or with full double precision.
    bool SetTextHeight(double height, bool fullPrecision = false);
    bool SetTextFontStyle(int style);
    void LoadTextDefaults();

    // The default dimension style's text; the setters save the whole style in section "DefaultDim".
    int16_t GetDefaultDimFont() const;
    int GetDefaultDimFontStyle() const;
    double ScaleByDefaultDimTextHeight(double x) const;
    bool SetDefaultDimFont(int16_t fontId);
    bool SetDefaultDimFontStyle(int style);
    bool SetDefaultDimTextHeight(double height);

    uint8_t& RegenerationSwitch() { return toolBytes[4]; }

    int16_t directDraw = 0;   // drawing goes straight to OpenGL
    int16_t openGLUsable = 0; // OpenGL may be used: start-up writes SYS_GLInit's answer
    int16_t backFaceCull = 0; // textured raster markers hide their back faces
    float printScale = 1.0f;
    PrintLayout* printLayout = nullptr; // the current drawing window's layout; none without one
    int16_t auxWindowIds[kAuxWindowKinds];
    uint8_t auxWindowShown[kAuxWindowKinds];
    int16_t sideWindows[2] = {-1, -1}; // the open side windows (window numbers), -1 for none
    int16_t currentWindow = -1;
    // 0 while the object tree itself changes the selection, so that the change does not rebuild it.
    int16_t treeRefresh = 1;
    uint8_t newDisplayFlags = 0;
    TextStyle currentTextStyle;     // used by the text tools
    TextStyle defaultTextStyle;     // the text defaults
    EntityList* editList = nullptr; // cut, copy and paste
    // Where Paste places the clipboard list: set when it was copied from the drawing, with the window
    // point it goes to (-1, -1 when none is known: in place).
    uint8_t pasteFromDrawing = 0;
    int16_t pasteX = -1, pasteY = -1;
    double smallTextHeight = 1.0; // 0.33 x the default text height once the defaults are loaded
    int16_t scratchCapacity = kScratchCapacity;
    Vec3* scratchPoints = nullptr;
    int32_t* scratchIndexes = nullptr;
    int32_t* scratchCounts = nullptr;
    int32_t inputState[18] = {}; // keyboard, mouse and snap state, modifier press times among them
    // Key state left by the event pump and the window procedures: flags set while a key is down, the
    // last key's code, and the press times of the modifiers (0 idle, -1 handed to the hook).
    uint8_t noEvent = 0; // the last pump call returned without an event
    int32_t enterDown = 0;
    int32_t escapeDown = 0;
    int32_t spaceDown = 0;
    int32_t ctrlDown = 0;
    int32_t tabDown = 0;
    int16_t lastKey = 0;
    int32_t ctrlTime = 0;
    int32_t shiftTime = 0;
    int32_t ctrlShiftTime = 0;
    int32_t altTime = 0;
    uint8_t printing = 0;
    uint8_t somethingDrawn = 0;    // set whenever a drawing primitive reaches the window
    uint8_t epsOutput = 0;         // an EPS export takes the polylines
    uint8_t penStreamCapture = 0;  // a pen stream is being captured
    double sheetScale = 1.0;       // the scale of the current window's sheet while printing
    uint8_t drawingMode = 0;       // the pen's mix last set: 2 inverting, 10 merge, else copy
    uint8_t quietMode = 0;         // set while a print job draws: windows are not selected for drawing
    LineAttributes lineAttributes; // given to new entities
    RgbColor fillColor;
    // The fifth is the regeneration switch: while it is 0 solids and surfaces neither regenerate nor
    // facet their bodies when drawn (the kernel's modal boxes clear it so repaints start no kernel work).
    uint8_t toolBytes[6] = {0, 0, 1, 1, 1, 0};
    int16_t toolCursorId = 0;      // the current tool's cursor, shown again after a kernel error box
    uint8_t regenerationState = 0; // 0 normal, 1 first newly dirty must enable, 2 enabled
    uint8_t associative = 1;
    int16_t windowRequest = 0;  // 1 close the current window, 2 quit, -1 done
    int16_t quitMirror = 0;     // the main loop's copy of the quit request after each turn
    int16_t display3D = 0;      // the drawing windows draw in 3D (set once at start-up)
    int16_t toolBarWindow = -1; // the main tool bar's window
    uint8_t modified = 0;       // the current drawing has unsaved changes
    int16_t fadeOffPlane = 0;   // entities off the work plane are drawn faded
    int16_t errorCode = 0;      // kErrorOutOfMemory, kErrorInterrupted
    int16_t interruptCode = 0;
    uint8_t escapeAllowed = 1; // Escape may interrupt kernel operations
    Vec3 drawingMin{0, 0, 0};
    Vec3 drawingMax{0, 0, 0};
    uint8_t extentsValid = 0;
    DrawingEntity* activeAuxView = nullptr; // the aux view being edited
    uint8_t auxViewsShown = 0;              // the last redraw drew auxiliary views
    uint8_t extraPenWidth = 0;
    int16_t showFrames = 0;
    double curveResolutions[kResolutionLevels] = {20, 15, 11, 4.5, 8};
    double facetResolutions[kResolutionLevels] = {20, 16, 12, 5, 7};
    uint8_t replaying = 0;     // an undo group is being replayed
    uint8_t busyFeedback = 1;  // progress and wait feedback shown
    double combScale = 1.0;    // curvature comb: tooth length per unit of curvature
    double combSamples = 40.0; // curvature comb: teeth along a curve
    uint8_t extentsStale = 0;  // view boxes wait for recomputation
    ModifierHook shiftHook = nullptr;
    ModifierHook ctrlHook = nullptr;
    ModifierHook ctrlShiftHook = nullptr;
    MenuHook menuHook = nullptr;
    RedrawHook redrawHook = nullptr;
    WindowObjectHook windowObjectHook = nullptr;
    DrawingWindowHook drawingWindowHook = nullptr;
    int16_t pendingGroup = 100;
    int16_t pendingItem = 3;
    uint8_t redrawEnabled = 1;     // 0 suspends every window redraw
    uint8_t interactiveRedraw = 0; // set while a view is changed interactively: wireframe goes through OpenGL
    uint8_t transparentMember = 0; // a group met in the OpenGL passes holds transparent members
    uint8_t keepDisplayCurves = 0; // set: solids leave their display curves as they are, however stale
    uint8_t pathCopying = 0;       // set while the copies along a path are placed
    int16_t wireframeState = 0;    // 1 once a kernel body has been drawn straight as a wireframe
};

// The auxiliary window slot of the trackball.
constexpr int kTrackballSlot = 9;

extern AppState* gAppState;

// True while the regeneration switch is off.
inline bool RegenerationOff() {
    return gAppState && gAppState->RegenerationSwitch() == 0;
}

// The time of the Ctrl key's last change (0 up, -1 released).
inline int32_t CtrlState() {
    return gAppState ? gAppState->ctrlTime : 0;
}

// Installs the tool's Ctrl hook.
inline void SetCtrlHook(ModifierHook hook) {
    if (gAppState)
        gAppState->SetCtrlHook(hook);
}

// Removes the tool's Ctrl hook.
inline void ClearCtrlHook() {
    if (gAppState)
        gAppState->SetCtrlHook(nullptr);
}

// The current window's number, -1 without an application state.
inline int16_t CurrentWindow() {
    return gAppState ? gAppState->currentWindow : -1;
}

// The "resolutions.ini" key of a level 1 to 5, else null.
const char16_t* ResolutionLevelName(int level);

// The timer that captures one movie frame each time it fires; made once at start-up.
bool CreateFrameCaptureTimer();
void DestroyFrameCaptureTimer();

// Installs a modifier hook for the length of a tool; the first installation remembers the replaced hook.
class ShiftHookScope {
public:
    ShiftHookScope() = default;
    explicit ShiftHookScope(ModifierHook hook) { Install(hook); }
    void Install(ModifierHook hook);
    void Restore();

private:
    ModifierHook previous_ = nullptr;
    bool active_ = false;
};

class CtrlHookScope {
public:
    CtrlHookScope() = default;
    explicit CtrlHookScope(ModifierHook hook) { Install(hook); }
    void Install(ModifierHook hook);
    void Restore();

private:
    ModifierHook previous_ = nullptr;
    bool active_ = false;
};
