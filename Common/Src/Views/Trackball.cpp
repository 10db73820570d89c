// The trackball window: its settings, its two faces and the rotations it and the View menu run.
#include "Views/Trackball.h"

#include "Dialogs/PreferencesManager.h"
#include "Dialogs/ViewInfoDialog.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityList.h"
#include "Model/RgbColor.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Platform/SysGL.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/CommandState.h"
#include "Shell/MenuBar.h"
#include "UserIo/PointInput.h"
#include "UserIo/ToolIcons.h"
#include "Views/AuxView.h"
#include "Views/CoordSystem.h"
#include "Views/NamedViews.h"
#include "Views/PanZoom.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"
#include "Views/ViewRotation.h"
#include "Views/ViewRotationOptionsDialog.h"
#include "Views/WindowTable.h"
#include "Views/WorkPlanes.h"

#include <chrono>
#include <cmath>
#include <vector>

// Turns the drawing's view by moving its camera, from presses and drags in a small floating window
// or from menu codes, and keeps the settings that steer this in ini files. OnClick sends a press
// to the sphere drag, a zone, the view strip or a corner button. Zones and menu codes end in
// ApplyRotation, once or repeatedly through SpinView, while the drag builds a transform from two
// pointer positions. The loops turn a working view obtained from StoreWorkingView and held in
// gCurrentView, and a RotationLoopScope undoes their temporary changes. Setting gCommandState ends
// either loop.
TrackballSettings* gTrackball = nullptr;
// The value 10.0 means that no direction has been chosen yet. KeyLockedRotateAbout replaces it
// with -1 or 1 and turns nothing while it is still 10.0.
double gKeyRotateSign = 10.0;

namespace {

constexpr const char16_t* kSection = u"Trackball";
constexpr uint32_t kTitle = 607;
constexpr uint32_t kNewViewName = 5276;
constexpr int16_t kViewStripGroup = 31;
// Indexed by zone number; entry 0 is the picture with no zone pressed.
const char* const kZoneImages[9] = {"TB_ZONE_0.bmp", "TB_ZONE_1.bmp", "TB_ZONE_2.bmp",
                                    "TB_ZONE_3.bmp", "TB_ZONE_4.bmp", "TB_ZONE_5.bmp",
                                    "TB_ZONE_6.bmp", "TB_ZONE_7.bmp", "TB_ZONE_8.bmp"};
// Serves both as the window kind and as the number of the auxiliary window. The array auxWindowIds
// starts at 0, so this window's entry is kTrackballKind - 1, that is 8.
constexpr int kTrackballKind = 9;

// Any value other than kTrackballVcr gives SPHERE, so the name written is always one that
// ParseChoice can read back.
const char16_t* UiModeName(int16_t v) {
    return v == kTrackballVcr ? u"VCR" : u"SPHERE";
}
const char16_t* RotationTypeName(int16_t v) {
    return v == kRotateModel ? u"MODEL" : u"SCREEN";
}
const char16_t* OriginModeName(int16_t v) {
    return v == kOriginModel ? u"MODEL" : u"CENTER";
}

// A text that is neither name leaves the value.
void ParseChoice(const String& text, const char16_t* first, const char16_t* second, int16_t& value) {
    // The place of a name in the call decides the number stored, 1 for the first and 2 for the
    // second, so each call must list the names in the order of their constants.
    if (text.EqualsWide(first))
        value = 1;
    else if (text.EqualsWide(second))
        value = 2;
}

// The steady clock does not jump when the system time is set. The 32-bit count wraps after about
// 49.7 days, but an unsigned difference of two readings stays right across one wrap.
uint32_t NowMs() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Mouse messages that waited during a step are dropped, so that they start nothing afterwards.
void DrainMouse() {
    if (SYS_FrameExists())
        DrainMouseMessages();
}

bool TrackballShown() {
    return gAppState && gAppState->GetAuxWindowId(kTrackballKind) > 0 &&
           gAppState->IsAuxWindowShown(kTrackballKind);
}

// The centre of the world extents of every drawable entity.
Vec3 DrawingCentre() {
    Vec3 centre{0, 0, 0}, min, max;
    ComputeVisibleExtents(2, centre, min, max);
    return centre;
}

// A world point or direction through a view transform and back: the camera turned in view space.
void TurnCameraInView(ViewRecord* view, const Transform& t) {
    // The eye and the reference point are positions and take the full transforms; up is a
    // direction and is only rotated. All three are worked out in locals from the same pair of
    // matrices before SetCamera changes the view.
    Vec3 eye, ref, up = view->up;
    TransformPoint(eye, view->eye, view->viewMatrix);
    TransformPoint(ref, view->ref, view->viewMatrix);
    TransformPoint(eye, eye, t);
    TransformPoint(ref, ref, t);
    TransformPoint(eye, eye, view->inverseMatrix);
    TransformPoint(ref, ref, view->inverseMatrix);
    RotateDirections(1, &up, view->viewMatrix);
    RotateDirections(1, &up, t);
    RotateDirections(1, &up, view->inverseMatrix);
    view->SetCamera(eye, ref, up);
}

// Repaints the current window and draws the view in the dynamic mode with the dynamic-redraw flag set.
void RedrawDynamic(ViewRecord* view) {
    if (!view || !gRenderOptions || !SYS_FrameExists())
        return;
    if (CurrentWindow() >= 0)
        SYS_RefreshWindow(static_cast<int16_t>(CurrentWindow()));
    // The flag is raised around this one redraw only and must be lowered again, or later ordinary
    // redraws would count as interactive.
    SetInteractiveRedraw(1);
    view->Redraw(gRenderOptions->DynamicMode, 1);
    SetInteractiveRedraw(0);
}

// Everything a rotation loop changes comes back however the loop ends.
struct RotationLoopScope {
    // Remembers whether snapping was on before switching it off, so that the destructor does not
    // turn on a snap the user had disabled.
    RotationLoopScope() {
        snap = gSnapManager && gSnapManager->IsSnapEnabled(0);
        if (gSnapManager)
            gSnapManager->SetSnapEnabled(0, false);
    }
    // Runs on early returns too. Restoring the rate a second time, after SphereDrag has already
    // done it, does nothing more because the first call cleared the rate's state.
    ~RotationLoopScope() {
        if (gTrackball)
            gTrackball->rate.Restore(gTrackball->windowId);
        // Command 5 closes what command 4 opened, so it is sent only if BeginDynamic really sent
        // 4.
        if (dynamic)
            SYS_GLCommand(5, nullptr, 0);
        if (gSnapManager)
            gSnapManager->SetSnapEnabled(0, snap);
    }
    // Kept apart from the constructor so that SphereDrag can prepare its view and origin first.
    // Without a frame, or with fast redraw not allowed, the loop still runs, just without these
    // commands.
    void BeginDynamic() {
        if (IsFastRedrawAllowed() && SYS_FrameExists()) {
            SYS_GLCommand(4, nullptr, 0);
            dynamic = true;
        }
    }
    bool snap = false;
    bool dynamic = false;
};

// One rotation step timed for the rate display.
template <typename Step>
void TimedStep(Step step) {
    // The step includes its redraw, so the rate shown is that of finished pictures.
    const uint32_t start = NowMs();
    step();
    if (gTrackball)
        gTrackball->rate.Step(start, NowMs() - start, gTrackball->windowId);
}

} // namespace

// --- rate -------------------------------------------------------------------------------------------

void RotationRate::Step(uint32_t start, uint32_t ticks, int16_t window) {
    // Averages the last 20 step times held in a ring. Times of 20 and 30 ms give an average of 25
    // and the title "40 fps". A step too short to measure is left out, since a zero would pull the
    // average down.
    if (ticks != 0) {
        ticks_[next_] = ticks;
        next_ = (next_ + 1) % 20;
        if (count_ < 20)
            ++count_;
    }
    uint32_t sum = 0;
    for (int i = 0; i < count_; ++i)
        sum += ticks_[i];
    const uint32_t average = count_ ? sum / static_cast<uint32_t>(count_) : 0;
    // Samples are kept even when they cannot be shown. The average test also keeps the division
    // below from dividing by zero.
    if (window <= 0 || start == 0 || average == 0)
        return;
    computed_ = true;
    // The title is written only when the average changes, which spares a title update on each
    // step.
    if (average != lastAverage_) {
        lastAverage_ = average;
        shownFps_ = static_cast<int>(1000.0 / average + 0.5);
        String title;
        title.Format(u"%d fps", shownFps_);
        SYS_SetWindowTitle(window, title);
    }
}

// The title is put back only if a rate was shown, but the samples are dropped in any case. Old
// entries may stay in the ring because count_ 0 keeps them from being read.
void RotationRate::Restore(int16_t window) {
    if (computed_ && window > 0)
        SYS_SetWindowTitle(window, StringRef(kTitle).GetString());
    computed_ = false;
    shownFps_ = 0;
    lastAverage_ = 0;
    count_ = next_ = 0;
}

// --- settings ---------------------------------------------------------------------------------------

void ReadTrackballSettingsFrom(const char16_t* path, const char16_t* section, int16_t& uiMode,
                               int16_t& rotationType, int16_t& originMode, Vec3& originPt,
                               double& stepAngle) {
    // The caller's values are the defaults, so a missing file or section leaves all of them as
    // they were.
    if (!path || !*path || !IniSectionExists(section, path))
        return;
    String text;
    // The name of the present value is handed over as the default, so a missing key parses back to
    // the same value. The text is emptied between keys so that nothing carries over from the one
    // before.
    IniGetString(section, u"UIMode", UiModeName(uiMode), &text, path);
    ParseChoice(text, u"SPHERE", u"VCR", uiMode);
    text = String();
    IniGetString(section, u"RotationType", RotationTypeName(rotationType), &text, path);
    ParseChoice(text, u"MODEL", u"SCREEN", rotationType);
    text = String();
    IniGetString(section, u"OriginMode", OriginModeName(originMode), &text, path);
    ParseChoice(text, u"MODEL", u"CENTER", originMode);
    // The origin is replaced only as a whole, when the point could be read.
    double x = originPt.x, y = originPt.y, z = originPt.z;
    if (IniGetPoint(section, u"OriginPt", &x, &y, &z, path))
        originPt = Vec3{x, y, z};
    stepAngle = IniGetReal(section, u"StepAngle", stepAngle, path);
    // A step of exactly 0 would make every rotation stand still, so 5 degrees take its place.
    // Negative steps pass and reverse the directions.
    if (stepAngle == 0.0)
        stepAngle = 5.0;
}

void ReadTrackballSettings(const char16_t* section, int16_t& uiMode, int16_t& rotationType,
                           int16_t& originMode, Vec3& originPt, double& stepAngle) {
    String shipped, user;
    // The order matters: the second file is read over the results of the first, so its keys win
    // and keys it lacks keep the first file's values.
    if (GetSystemFilePath(2, 22, &shipped))
        ReadTrackballSettingsFrom(shipped.Text(), section, uiMode, rotationType, originMode, originPt,
                                  stepAngle);
    if (GetSystemFilePath(3, 0, &user))
        ReadTrackballSettingsFrom(user.Text(), section, uiMode, rotationType, originMode, originPt,
                                  stepAngle);
}

void WriteTrackballSettingsTo(const char16_t* path, const char16_t* section, int16_t uiMode,
                              int16_t rotationType, int16_t originMode, const Vec3& originPt,
                              double stepAngle) {
    if (!path || !*path)
        return;
    IniPutString(section, u"UIMode", UiModeName(uiMode), path);
    IniPutString(section, u"RotationType", RotationTypeName(rotationType), path);
    IniPutString(section, u"OriginMode", OriginModeName(originMode), path);
    IniPutPoint(section, u"OriginPt", originPt.x, originPt.y, originPt.z, path);
    IniPutReal(section, u"StepAngle", stepAngle, path);
}

void WriteTrackballSettings(const char16_t* section, int16_t uiMode, int16_t rotationType, int16_t originMode,
                            const Vec3& originPt, double stepAngle) {
    String user;
    if (GetSystemFilePath(3, 0, &user))
        WriteTrackballSettingsTo(user.Text(), section, uiMode, rotationType, originMode, originPt, stepAngle);
}

// --- the object -------------------------------------------------------------------------------------

TrackballSettings::TrackballSettings(NoWindow) {}

TrackballSettings::TrackballSettings() {
    // The settings are read before the window is made, so they are usable even when AddWindow
    // fails and the object has no window.
    ReadTrackballSettings(kSection, UIMode, RotationType, OriginMode, OriginPt, StepAngle);
    int16_t id = -1;
    if (!AddWindow(100, 400, 200, 525, kTrackballKind, nullptr, &id))
        return;
    windowId = id;
    SYS_SetWindowTitle(windowId, StringRef(kTitle).GetString());
    if (gAppState) {
        // Registers the window as hidden. TrackballShown needs both the id and the shown flag, so
        // nothing is painted until someone shows it.
        gAppState->auxWindowIds[kTrackballKind - 1] = windowId;
        gAppState->SetAuxWindowShown(kTrackballKind, 0);
    }
}

TrackballSettings::~TrackballSettings() {
    // The entry is cleared only while it still names this window, so destroying an object without
    // a window leaves another object's registration alone.
    if (windowId > 0 && gAppState && gAppState->GetAuxWindowId(kTrackballKind) == windowId) {
        gAppState->auxWindowIds[kTrackballKind - 1] = 0;
        gAppState->SetAuxWindowShown(kTrackballKind, 0);
    }
}

void TrackballSettings::Write() const {
    WriteTrackballSettings(kSection, UIMode, RotationType, OriginMode, OriginPt, StepAngle);
}

void TrackballSettings::ToggleUIMode() {
    SetUIMode(UIMode == kTrackballSphere ? kTrackballVcr : kTrackballSphere);
    Refresh(1);
}

// Unknown modes and the present mode are ignored. A real change is written to the settings file at
// once, together with all other settings.
void TrackballSettings::SetUIMode(int16_t mode) {
    if ((mode != kTrackballSphere && mode != kTrackballVcr) || mode == UIMode)
        return;
    UIMode = mode;
    Write();
    Refresh(1);
}

void TrackballSettings::OnCaptionButton() {
    ToggleUIMode();
}

// --- geometry ---------------------------------------------------------------------------------------

bool IsInTrackballBall(int32_t x, int32_t y) {
    // Coordinates are doubled so that the centre (50, 52.5) stays a whole number. The limit 9696
    // is four times the squared radius, a radius of about 49.2: x = 99 at y = 53 gives 9604 + 1
    // and is inside, x = 100 gives 10001 and is outside.
    const int64_t dx = 2 * int64_t{x} - 100, dy = 2 * int64_t{y} - 105;
    return dx * dx + dy * dy < 9696;
}

// Zones run clockwise from 1 at the top to 8 at the top left, with 0 in the middle: (80, 20) is
// column 2, row 0, zone 2. Points outside the ball get a zone too, so OnClick tests the ball
// first.
int TrackballZone(int32_t x, int32_t y) {
    const int column = x <= 35 ? 0 : x <= 64 ? 1 : 2;
    const int row = y <= 37 ? 0 : y <= 66 ? 1 : 2;
    static const int kZones[3][3] = {{8, 1, 2}, {7, 0, 3}, {6, 5, 4}};
    return kZones[row][column];
}

// --- painting ---------------------------------------------------------------------------------------

void TrackballSettings::Refresh(int invalidateOnly) {
    if (windowId <= 0 || !TrackballShown())
        return;
    // The window's picture is its canvas, and invalidating a floating window only copies the canvas to
    // the screen again: no paint message follows that would draw a changed face. So the ball is drawn now
    // in both cases.
    Paint();
    if (invalidateOnly)
        SYS_InvalidateWindowRect(windowId, 0, 0, 100, 125);
}

void TrackballSettings::PaintBall() {
    // The picture of a pressed zone appears only on the VCR face; the sphere face has one picture
    // for all states.
    const char* picture = UIMode == kTrackballVcr ? zoneImage : "TRACK_BALL.bmp";
    if (gToolIcons.GetIcon(picture, 0)) {
        gToolIcons.DrawIconAlpha(picture, 0, 0, 0);
    } else {
        // Without the installation's pictures the ball is drawn as a disc with its zone lines.
        SYS_SetPen(0, 1, 1);
        SYS_SetColorRGB(RgbColor{200, 200, 200});
        SYS_FillEllipse(1, 1, 3, 99, 102, 0);
        if (UIMode == kTrackballVcr) {
            SYS_SetColorRGB(RgbColor{90, 90, 90});
            // These lines follow the borders in TrackballZone and must move with them, or a press
            // would act on a neighbouring zone.
            for (int32_t x : {35, 65})
                SYS_DrawLine(x, 3, x, 102);
            for (int32_t y : {37, 67})
                SYS_DrawLine(1, y, 99, y);
        }
    }
    if (UIMode == kTrackballVcr)
        gToolIcons.DrawIconAlpha(spin ? "TB_SPIN.bmp" : "TB_STEP.bmp", 0, 34, 36);
}

void TrackballSettings::PaintAxes() {
    if (!gCurrentView)
        return;
    static const RgbColor kColours[3] = {{255, 0, 0}, {0, 160, 0}, {0, 0, 255}};
    for (int i = 0; i < 3; ++i) {
        Vec3 axisPoint{i == 0 ? 1.0 : 0.0, i == 1 ? 1.0 : 0.0, i == 2 ? 1.0 : 0.0};
        // Only the rotation of the view is applied, so the axes show its orientation whatever its
        // position.
        RotateDirections(1, &axisPoint, gCurrentView->viewMatrix);
        SYS_SetColorRGB(kColours[i]);
        // Window y grows downward, so the vertical part is subtracted. An axis pointing right ends
        // at (90, 52), one pointing up at (50, 10), and one pointing at the viewer shrinks to the
        // centre.
        SYS_DrawLine(50, 52, 50 - static_cast<int32_t>(-40 * axisPoint.x),
                     52 - static_cast<int32_t>(42 * axisPoint.y));
    }
    if (gCurrentCoordSystem) {
        // The work plane appears as a triangle with its X side longer than its Y side, so the two
        // can be told apart. Seen straight on, its corners are (50, 52), (78, 52) and (50, 31).
        Vec3 axes[2] = {gCurrentCoordSystem->worldX, gCurrentCoordSystem->worldY};
        RotateDirections(2, axes, gCurrentView->viewMatrix);
        SYS_SetColorIndex(0);
        const int32_t x1 = 50 - static_cast<int32_t>(-28.571428571428573 * axes[0].x);
        const int32_t y1 = 52 - static_cast<int32_t>(30 * axes[0].y);
        const int32_t x2 = 50 - static_cast<int32_t>(-20 * axes[1].x);
        const int32_t y2 = 52 - static_cast<int32_t>(21 * axes[1].y);
        SYS_DrawLine(50, 52, x1, y1);
        SYS_DrawLine(x1, y1, x2, y2);
        SYS_DrawLine(x2, y2, 50, 52);
    }
}

void TrackballSettings::Paint() {
    SYS_SetWindowTitle(windowId, StringRef(kTitle).GetString());
    // The ball draws into its own window, whichever window was current.
    DrawingContextScope scope(SYS_GetWindowContext(windowId));
    SYS_SetColorRGB(RgbColor{240, 240, 240});
    // The whole canvas is filled first, which removes the old axes, zone picture and view name
    // before the new ones are drawn.
    SYS_FillRect(2, 0, 0, 100, 125, 0);
    PaintBall();
    SYS_SetColorRGB(RgbColor{0, 0, 0});
    SYS_DrawLine(1, 106, 99, 106);
    SYS_DrawLine(1, 124, 99, 124);
    if (gWindowView)
        SYS_DrawText(4, 120, gWindowView->name, 0);
    if (UIMode == kTrackballSphere)
        PaintAxes();
    SYS_SetPen(0, 1, 1);
}

// --- presses ----------------------------------------------------------------------------------------

void TrackballSettings::OnClick(int32_t x, int32_t y) {
    // The strip matches the two lines drawn by Paint at 106 and 124. The ball ends at y = 101, so
    // the two areas do not overlap.
    if (y >= 106 && y <= 124) {
        ViewStripMenu(x, y);
        return;
    }
    if (IsInTrackballBall(x, y)) {
        if (UIMode == kTrackballSphere) {
            // The release must come back to this window wherever the pointer goes meanwhile.
            SYS_SetMouseCapture(windowId, true);
            SphereDrag(x, y);
            SYS_SetMouseCapture(windowId, false);
        } else
            ZoneClick(TrackballZone(x, y));
        return;
    }
    // The corner squares lie outside the ball: (15, 15) gives 4900 + 5625 = 10525, above the limit
    // of 9696. The left one opens the options by way of OnDoubleClick, the right one changes the
    // face.
    if (x >= 0 && x <= 15 && y <= 15) {
        OnDoubleClick(x, y);
    } else if (x >= 85 && x <= 100 && y <= 15) {
        ToggleUIMode();
        DrainMouse();
    }
}

void TrackballSettings::ViewStripMenu(int32_t x, int32_t y) {
    PopupMenu menu(kViewStripGroup);
    // The order fixes the item numbers: these eight are items 1 to 8, and saved views start at 9.
    // The test item >= 9 below relies on it, so a change in this count must be made there too.
    static const uint32_t kStandardViewTexts[8] = {4013, 566, 565, 4012, 4014, 2139, 567, 568};
    std::vector<String> names;
    for (uint32_t number : kStandardViewTexts)
        names.push_back(StringRef(number).GetString());
    if (gNamedViews) {
        for (EntityListNode* node = gNamedViews->head; node; node = node->next) {
            DrawingEntity* entity = node->entity;
            // Only saved views that are displayed and not erased are offered.
            if (entity && entity->Kind() == kViewKind && entity->attributes.subtype == kViewSubtypeSaved &&
                !entity->IsErased() && entity->attributes.displayed)
                names.push_back(static_cast<ViewRecord*>(entity)->name);
        }
    }
    for (size_t i = 0; i < names.size(); ++i) {
        menu.AddItem(static_cast<int16_t>(i + 1), names[i]);
        if (gWindowView && names[i].Equals(gWindowView->name))
            menu.CheckItem(static_cast<int>(i + 1), true);
    }
    menu.AddSeparator();
    // The item for a new view comes right after the last name: with three saved views, 9 to 11 are
    // those views and 12 makes a new one.
    const int16_t newViewItem = static_cast<int16_t>(names.size() + 1);
    menu.AddItem(newViewItem, StringRef(2113).GetString());
    // The press arrives in window coordinates, but the menu is placed on the screen.
    int16_t sx = static_cast<int16_t>(x), sy = static_cast<int16_t>(y);
    SYS_WindowToScreen(windowId, &sx, &sy);
    int16_t group = 0;
    const int32_t item = menu.Show(windowId, sx, sy, 0, &group);
    if (group != kViewStripGroup || item < 1 || item > newViewItem)
        return;
    if (item == newViewItem) {
        MakeNewNamedView();
        return;
    }
    Refresh(0);
    SelectViewByName(names[static_cast<size_t>(item - 1)], item >= 9);
    DrainMouse();
}

void TrackballSettings::SelectViewByName(const String& name, bool named) {
    // When no view can be activated, nothing is redrawn and the current view stays in use.
    if (!ActivateViewByName(&name, true) || !gCurrentView)
        return;
    if (named) {
        // A saved view comes back with the view window it was saved with.
        gCurrentView->HomeView(2);
        RefreshWindow(static_cast<int16_t>(CurrentWindow()), 0);
        gCurrentView->Redraw(gRenderOptions ? gRenderOptions->StaticMode : 1, 1);
    }
}

void TrackballSettings::MakeNewNamedView() {
    if (!gCurrentView || !gNamedViews)
        return;
    const String prefix = StringRef(kNewViewName).GetString();
    String name;
    // Tries 1, 2, 3 and so on until the name is free: with the names for 1 and 2 taken, the new
    // view gets 3.
    for (int n = 1;; ++n) {
        name.Format(u"%s%d", prefix, n);
        if (!FindNamedView(name))
            break;
    }
    auto* view = static_cast<ViewRecord*>(gCurrentView->Duplicate(nullptr));
    if (!view)
        return;
    view->name = name;
    // Until it joins the list the duplicate belongs to this method, which therefore deletes it
    // when the dialog is not confirmed.
    if (ShowViewInfo(0, view) != 1) {
        view->DeleteThis(1);
        return;
    }
    // The view is listed before the menus are rebuilt and before it is activated by name, so that
    // both steps can find it.
    gNamedViews->AddEntity(view);
    RebuildSavedViewMenus();
    SelectViewByName(name, false);
    if (gCurrentView)
        gCurrentView->HomeView(1);
    SetDocumentModified(1);
    RefreshWindow(static_cast<int16_t>(CurrentWindow()), 0);
    if (gCurrentView)
        gCurrentView->Redraw(gRenderOptions ? gRenderOptions->StaticMode : 1, 1);
    Refresh(0);
}

void TrackballSettings::ZoneClick(int zone) {
    if (zone == 0) {
        // The middle zone only changes between spinning and stepping; it turns nothing itself.
        // Switching spin off sets gCommandState, the condition that ends a running SpinView loop.
        spin = spin ? 0 : 1;
        Refresh(0);
        DrainMouse();
        if (!spin)
            gCommandState = 1;
        return;
    }
    if (zone < 1 || zone > 8)
        return;
    // A rotation must not alter a standard or saved view, so a window showing one is first moved
    // to the working view.
    if (!gWindowView || !gWindowView->name.Equals(StringRef(kWorkingViewName).GetString())) {
        if (ViewRecord* working = StoreWorkingView())
            gCurrentView = working;
        RetitleWindow(CurrentWindow());
        Refresh(1);
    }
    // The pressed zone is lit while it turns the view.
    zoneImage = kZoneImages[zone];
    Refresh(0);
    // Axis, then the spin and the step action, by zone.
    static const int kZoneActions[9][3] = {{0, 0, 0}, {1, 2, 4}, {3, 0, 3}, {2, 0, 3}, {3, 2, 4},
                                           {1, 0, 3}, {3, 0, 3}, {2, 2, 4}, {3, 2, 4}};
    // Zone 1 turns about axis 1, with action 2 (spin) or 4 (one step) in the positive direction;
    // zone 5 opposite it uses 0 or 3 and turns back. The corner zones turn about axis 3.
    axis = static_cast<int16_t>(kZoneActions[zone][0]);
    StepRotate(spin ? kZoneActions[zone][1] : kZoneActions[zone][2]);
    // While spinning, StepRotate returns only when the loop ends, so the zone stays lit for the
    // whole spin.
    zoneImage = kZoneImages[0];
    Refresh(0);
    DrainMouse();
}

// Actions 0 and 2 spin until stopped, 3 and 4 make one step; 0 and 3 take the negative angle. The
// centre of the drawing is computed once, so it stays fixed during a spin.
void TrackballSettings::StepRotate(int action) {
    const Vec3 origin = OriginMode == kOriginCenter ? DrawingCentre() : OriginPt;
    switch (action) {
    case 0:
        SpinView(RotationType, -StepAngle, axis, origin, true);
        break;
    case 2:
        SpinView(RotationType, StepAngle, axis, origin, true);
        break;
    case 3:
        ApplyRotation(nullptr, RotationType, -StepAngle, axis, origin);
        break;
    case 4:
        ApplyRotation(nullptr, RotationType, StepAngle, axis, origin);
        break;
    default:
        break;
    }
    SetExtentsStale(1);
}

void TrackballSettings::OnDoubleClick(int32_t x, int32_t y) {
    // The options dialog is modal and can let further presses through while it is open; the flag
    // keeps them from opening a second one.
    if (inDoubleClick_)
        return;
    inDoubleClick_ = true;
    // The second press of a quick pair counts as an ordinary press, so fast pressing on a zone
    // loses no steps.
    if (IsInTrackballBall(x, y)) {
        OnClick(x, y);
    } else if (x >= 85 && x <= 100 && y <= 15) {
        ToggleUIMode();
        DrainMouse();
    } else {
        RunOptionsDialog();
    }
    inDoubleClick_ = false;
}

void TrackballSettings::RunOptionsDialog() {
    const int16_t unit = GetDrawingUnit();
    Vec3 shown;
    // The origin is kept in inches and shown in the drawing's unit. The unit is read once, before
    // the dialog, so that both conversions use the same one; cancelling leaves every setting
    // unchanged.
    PointInchesToUnit(shown, OriginPt, unit);
    ViewRotationOptionsDialog dialog(RotationType, OriginMode, &shown, StepAngle, UIMode, 1);
    if (!dialog.RunModal())
        return;
    RotationType = dialog.RotationType();
    OriginMode = dialog.OriginMode();
    PointUnitToInches(OriginPt, dialog.Origin(), unit);
    StepAngle = dialog.StepAngle();
    Write();
}

// With several keys held, X wins over Y and Y over Z, because the later test overwrites the
// earlier. True means that a key is held, even if nothing turned, and SphereDrag then skips its
// free rotation.
bool TrackballSettings::KeyLockedRotate(int32_t& lastX, int32_t& lastY, int32_t x, int32_t y) {
    int held = 0;
    if (SYS_IsKeyDown('Z'))
        held = 3;
    if (SYS_IsKeyDown('Y'))
        held = 2;
    if (SYS_IsKeyDown('X'))
        held = 1;
    return held != 0 && KeyLockedRotateAbout(held, lastX, lastY, x, y);
}

bool TrackballSettings::KeyLockedRotateAbout(int lockedAxis, int32_t& lastX, int32_t& lastY, int32_t x,
                                             int32_t y) {
    const int32_t dx = lastX - x, dy = lastY - y;
    const int32_t adx = std::abs(dx), ady = std::abs(dy);
    // The last position is left alone here, so slow movements add up until they reach 5 pixels.
    if (adx < 5 && ady < 5)
        return true;
    // The larger movement picks the direction; up and left give 1, down and right give -1. From
    // (50, 50) to (52, 40), dx is -2 and dy is 10, so the sign becomes 1. An exact diagonal keeps
    // the earlier sign.
    const bool chosen = gKeyRotateSign != 10.0;
    if (ady >= adx || (chosen && adx < 5)) {
        if (ady > adx && (!chosen || ady > 4))
            gKeyRotateSign = dy < 0 ? -1.0 : 1.0;
    } else {
        gKeyRotateSign = dx < 0 ? -1.0 : 1.0;
    }
    if (gKeyRotateSign == 1.0 || gKeyRotateSign == -1.0) {
        // Each accepted movement turns by one StepAngle however far the pointer went, about the
        // model axis through OriginPt in either origin mode.
        ApplyRotation(gCurrentView, kRotateModel, gKeyRotateSign * StepAngle, lockedAxis, OriginPt);
        Refresh(0);
    }
    lastX = x;
    lastY = y;
    return true;
}

void TrackballSettings::SphereDrag(int32_t x0, int32_t y0) {
    // Auxiliary views are left before the working view is taken, so that the drag turns the main
    // view.
    DeactivateAllAuxViews();
    RotationLoopScope scope;
    if (ViewRecord* working = StoreWorkingView())
        gCurrentView = working;
    if (!gCurrentView)
        return;
    ActivateWindowById(CurrentWindow(), 2);
    RetitleWindow(CurrentWindow());
    // The turn is applied between the view matrix and its inverse, so the origin has to be in view
    // space; a model origin is projected for that.
    Vec3 origin = OriginPt;
    if (OriginMode == kOriginModel) {
        gCurrentView->ProjectPoints(1, &origin);
    } else {
        Vec3 min, max;
        // With entities selected the extents are asked for in mode 10, otherwise in mode 20, and
        // their centre becomes the pivot.
        ComputeVisibleExtents(CountSelectedEntities(1) > 0 ? 10 : 20, origin, min, max);
    }
    Refresh(1);
    scope.BeginDynamic();
    ViewRecord* stored = gCurrentView;
    int32_t lastX = x0, lastY = y0;
    // The loop ends when the button is released, a command is waiting or the frame is gone.
    while (SYS_MouseButtonAsRead() != 0 && !gCommandState && SYS_FrameExists()) {
        int32_t x = 0, y = 0;
        int16_t code = kNoEvent, button = 0, window = -1;
        SYS_GetEvent(&x, &y, &code, &button, &window, 0);
        // Only plain pointer movement in this window turns the view; other events read here are
        // passed over.
        if (window != windowId || code != kNoEvent)
            continue;
        // A sideways move of up to 2 pixels is taken for jitter. lastX stays as it was, so three
        // moves of 1 pixel still count as 3.
        if (std::abs(x - lastX) <= 2 && y == lastY)
            continue;
        if (KeyLockedRotate(lastX, lastY, x, y))
            continue;
        // Handling events can replace the current view. The drag then takes a new working view
        // instead of turning the replacement itself.
        if (gCurrentView != stored) {
            stored = StoreWorkingView();
            gCurrentView = stored;
        }
        const Transform t = SphereRotation(lastX, lastY, x, y, 50, 52, 50, origin);
        TimedStep([&] {
            TurnViewByViewTransform(gCurrentView, t);
            RedrawDynamic(gCurrentView);
        });
        Refresh(0);
        lastX = x;
        lastY = y;
    }
    // The normal title returns before the final redraw, which is not part of the measured rate.
    rate.Restore(windowId);
    RefreshWindow(static_cast<int16_t>(CurrentWindow()), 0);
    // The last picture of the drag is in the dynamic mode, so the static one is drawn when the two
    // modes differ.
    if (gRenderOptions && gRenderOptions->DynamicMode != gRenderOptions->StaticMode && gCurrentView) {
        RefreshWindow(static_cast<int16_t>(CurrentWindow()), 0);
        gCurrentView->Redraw(gRenderOptions->StaticMode, 1);
    }
    SetExtentsStale(1);
    SYS_SetPen(0, 1, 1);
    RefreshWorkPlaneMenus(nullptr);
}

// --- rotations --------------------------------------------------------------------------------------

void RotateAboutModelAxis(ViewRecord* view, int axisNumber, double angle, const Vec3& origin) {
    if (!view || axisNumber < 1 || axisNumber > 3)
        return;
    const Vec3 direction{axisNumber == 1 ? 1.0 : 0.0, axisNumber == 2 ? 1.0 : 0.0,
                         axisNumber == 3 ? 1.0 : 0.0};
    Transform turn;
    // Turning the camera by the negative angle makes the model appear to turn by the positive one:
    // 5 degrees about axis 3 moves the camera by -5 about world Z.
    MakeRotationAboutLine(origin, direction, -angle, turn);
    Vec3 eye, ref, up = view->up;
    TransformPoint(eye, view->eye, turn);
    TransformPoint(ref, view->ref, turn);
    RotateDirections(1, &up, turn);
    view->SetCamera(eye, ref, up);
}

void RotateAboutScreenAxis(ViewRecord* view, int axisNumber, double angle, const Vec3& origin) {
    if (!view || axisNumber < 1 || axisNumber > 3)
        return;
    Vec3 centre = origin;
    // The axis is a view-space direction, so the pivot must be in view space as well.
    TransformPoint(centre, origin, view->viewMatrix);
    const Vec3 direction{axisNumber == 1 ? 1.0 : 0.0, axisNumber == 2 ? 1.0 : 0.0,
                         axisNumber == 3 ? 1.0 : 0.0};
    Transform turn;
    MakeRotationAboutLine(centre, direction, angle, turn);
    TurnCameraInView(view, turn);
}

void TurnViewByViewTransform(ViewRecord* view, const Transform& t) {
    if (view)
        TurnCameraInView(view, t);
}

// Without a view, a working view is made and becomes the current one; a view passed in is turned
// as it is. A type that is neither model nor screen turns nothing but still redraws.
void ApplyRotation(ViewRecord* view, int type, double angle, int axisNumber, const Vec3& origin) {
    if (!view) {
        view = StoreWorkingView();
        if (view)
            gCurrentView = view;
    }
    if (!view)
        return;
    if (type == kRotateModel)
        RotateAboutModelAxis(view, axisNumber, angle, origin);
    else if (type == kRotateScreen)
        RotateAboutScreenAxis(view, axisNumber, angle, origin);
    RedrawDynamic(view);
}

Transform SphereRotation(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx, int32_t cy,
                         int32_t radius, const Vec3& origin) {
    const Vec3 a = ProjectToTrackballSphere(ax, ay, cx, cy, radius);
    const Vec3 b = ProjectToTrackballSphere(bx, by, cx, cy, radius);
    Transform t;
    // The axis is perpendicular to both sphere points: from (0, 0, 1) to (1, 0, 0) it is (0, 1,
    // 0), with sine 1 and cosine 0, hence 90 degrees.
    Vec3 axisVector = Cross(a, b);
    const double sine = axisVector.Length();
    // Points that coincide or lie opposite each other give no axis, so the transform is returned
    // without a rotation set.
    if (sine < 1e-12)
        return t;
    // The arctangent of sine and cosine stays accurate for the tiny angles of a slow drag, and the
    // lengths of the two vectors cancel out in it.
    const double angle = std::atan2(sine, Dot(a, b)) * 180.0 / kPi;
    MakeRotationAboutLine(origin, axisVector, angle, t);
    return t;
}

void SpinView(int type, double angle, int axisNumber, const Vec3& origin, bool drainMouse) {
    ViewRecord* view = StoreWorkingView();
    if (!view)
        return;
    gCurrentView = view;
    RotationLoopScope scope;
    // Mouse messages left from the press that started the spin are dropped first, because a button
    // ends the loop.
    if (drainMouse)
        DrainMouse();
    scope.BeginDynamic();
    while (!gCommandState && SYS_FrameExists()) {
        int32_t x = 0, y = 0;
        int16_t key = kNoEvent, button = 0, window = -1;
        GetPointRaw(&x, &y, &key, &button, 2, &window);
        if (gCommandState || button != 0)
            break;
        // Waiting events are read before the next step, so a press can stop the spin even when
        // each redraw is slow.
        if (SYS_HasWaitingEvents())
            continue;
        // If handling an event replaced the current view, the spin goes on in a new working view,
        // and the titles are brought up to date.
        if (gCurrentView != view) {
            view = StoreWorkingView();
            if (!view)
                break;
            gCurrentView = view;
            RetitleWindow(CurrentWindow());
            if (gTrackball)
                gTrackball->Refresh(1);
        }
        TimedStep([&] { ApplyRotation(view, type, angle, axisNumber, origin); });
    }
}

// Works without the trackball object, with a step of 5 degrees about the world origin. Unknown
// codes turn nothing, yet the answer is still 1.
int RotateViewCommand(int code) {
    const double step = gTrackball ? gTrackball->StepAngle : 5.0;
    const Vec3 origin = gTrackball ? gTrackball->OriginPt : Vec3{0, 0, 0};
    // Codes 0 to 3: down and up about the screen's X axis, then about its Y axis.
    static const struct {
        int axis;
        double sign;
    } kScreenSteps[4] = {{1, -1.0}, {1, 1.0}, {2, -1.0}, {2, 1.0}};
    // With a step of 5, code 0 turns -5 degrees about screen axis 1 and code 3 turns 5 about axis
    // 2. Code 4 spins by 4 degrees a step about model axis 3 through the drawing's centre and
    // ignores the stored step and origin.
    if (code >= 0 && code < 4)
        ApplyRotation(nullptr, kRotateScreen, kScreenSteps[code].sign * step, kScreenSteps[code].axis,
                      origin);
    else if (code == 4)
        SpinView(kRotateModel, 4.0, 3, DrawingCentre(), false);
    return 1;
}

void TrackballAction(int action) {
    if (action == 4 && gCurrentView)
        gCurrentView->ZoomToExtents(false, true);
}

int GetTrackballOrigin(Vec3& origin) {
    // The answer 0 leaves the caller's point untouched, so it may hold a default beforehand.
    if (!gTrackball || gTrackball->OriginMode != kOriginModel)
        return 0;
    origin = gTrackball->OriginPt;
    return 1;
}
