// The tape measure tool.
#include "Foundation/MeasureTape.h"

#include "Curves/LineEntity.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/Geometry.h"
#include "Foundation/NumberText.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Platform/SysDraw.h"
#include "Platform/SysFrame.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "UserIo/DialogBase.h"
#include "UserIo/InputContext.h"
#include "UserIo/PopupPalette.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

// Measures by drawing a temporary line from a pressed point to the cursor and reporting its length
// and angle. MeasureTapeTool creates the line and runs one point request after another until the
// command state is set; the requests call MeasureReadoutCallback, which erases the old tape, draws
// the new one and updates the prompt bar and tooltip. Because the tape is erased by drawing it
// again in inverting mode, these two shared points must match what is on screen.
Vec3 gTapeStart = kNoTape;
Vec3 gTapeEnd = kNoTape;

namespace {

// The rubber band, never added to the drawing; it exists while the tool runs.
LineEntity* gTapeLine = nullptr;

// One differing coordinate is enough, so (-1, -2, 0) still counts as a real end point.
bool TapeShown() {
    return gTapeEnd.x != kNoTape.x || gTapeEnd.y != kNoTape.y || gTapeEnd.z != kNoTape.z;
}

// Draws the tape between the two points; in the inverting mode drawing it again removes it.
void DrawTape(const Vec3& a, const Vec3& b, int mode = -kDrawInvert) {
    // The line exists only between the start and end of MeasureTapeTool; outside that there is
    // nothing to draw with.
    if (!gTapeLine)
        return;
    const Vec3 ends[2] = {a, b};
    gTapeLine->SetPoints(ends, 2);
    gTapeLine->Display(mode);
}

// Forgetting the end after the erasing draw makes a second call harmless; inverting once more
// would bring the tape back.
void RemoveTape() {
    if (TapeShown())
        DrawTape(gTapeStart, gTapeEnd);
    gTapeEnd = kNoTape;
}

// While the tape follows the cursor, typed values on the prompt bar are ignored.
void IgnorePromptInput(const String*, const uint8_t*, uint8_t, int16_t) {}

bool DecimalAngles() {
    return gPrefsManager && gPrefsManager->unitsGroup && gPrefsManager->unitsGroup->GetDecimalAngles();
}

} // namespace

double MeasureTapeAngle(const Vec3& a, const Vec3& b) {
    Vec3 xAxis{1, 0, 0}, normal{0, 0, 1};
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetXAxis(xAxis);
        gCurrentCoordSystem->GetZAxis(normal);
    }
    const Vec3 d = b - a;
    Vec3 unit = d;
    unit.Normalize(unit);
    double angle = AngleAtVertex(xAxis, Vec3{0, 0, 0}, unit, normal);
    // Without a current view the subtype counts as 0 and the angle keeps its sign. In views 1 to 3
    // a downward 30 becomes -30.
    const int subtype = gCurrentView ? gCurrentView->attributes.subtype : 0;
    if (subtype >= 1 && subtype <= 3 && d.z < 0)
        angle = -angle;
    return angle;
}

void ShowTapeReadout(const Vec3& a, const Vec3& b) {
    const Vec3 d = b - a;
    const String labels[5] = {StringRef(StringNo(150)).GetString(), StringRef(StringNo(151)).GetString(),
                              StringRef(StringNo(152)).GetString(), StringRef(StringNo(236)).GetString(),
                              StringRef(StringNo(154)).GetString()};
    // The three arrays run in parallel: the first four entries are lengths, the last is the angle
    // in degrees.
    const double values[5] = {d.x, d.y, d.z, d.Length(), MeasureTapeAngle(a, b)};
    const uint8_t types[5] = {11, 11, 11, 11, 4};
    DefinePromptField(5, labels, values, types, -1);
}

int16_t MeasureReadoutCallback(InputContext* request, Vec3 point, int16_t event) {
    if (event == kPreviewPress) {
        // With one point in the request a new measurement begins, so the previous tape and its
        // tooltip are cleared first.
        if (request && request->count == 1) {
            if (TapeShown()) {
                RemoveTape();
                SYS_ShowTooltip(0, 0, 0, u"");
            }
            ShowPrompt(1, 0, StringRef(StringNo(5913)).GetString());
        }
        return 1;
    }
    // The end is reset without drawing, since inverting a line that is already gone would paint it
    // again.
    if (event == kPreviewRedraw) {
        // The redrawn window no longer shows the tape.
        gTapeEnd = kNoTape;
        return 1;
    }
    if (event != kPreviewMove || !request || request->count < 1 || !request->points)
        return 1;
    const Vec3 a = request->points[0];
    // Points this close give no usable direction for the angle, so the tape and readouts stay as
    // they were.
    if (PointDistance(a, point) <= 0.00001)
        return 1;

    const int16_t window = gAppState ? gAppState->currentWindow : -1;
    RefreshWindow(window, 0);
    ShowTapeReadout(a, point);
    SetPromptCallback(IgnorePromptInput);
    // The old tape must go before the stored ends change, because RemoveTape redraws from them.
    // The new ends are then kept for the next erase.
    RemoveTape();
    DrawTape(a, point);
    gTapeStart = a;
    gTapeEnd = point;

    String distance, angle;
    // Precision 0 takes the number of places from the preferences; at four places 12.5 is trimmed
    // from 12.5000 to 12.50.
    FormatReal(InchesToUnit(PointDistance(a, point), -1), &distance, 1, 0);
    const double degrees = MeasureTapeAngle(a, point);
    if (DecimalAngles())
        FormatReal(degrees, &angle, 1, 0);
    else
        FormatAngleDMS(degrees, &angle, 6);
    String tip;
    tip.Format(u"Dist = %s | Ang = %s", distance, angle);
    if (gCurrentView) {
        int32_t px = 0, py = 0;
        gCurrentView->PointToScreen(point, &px, &py);
        int16_t sx = static_cast<int16_t>(px), sy = static_cast<int16_t>(py);
        SYS_WindowToScreen(window, &sx, &sy);
        SYS_ShowTooltip(1, sx, sy, tip.Text());
    }
    SYS_SetPen(1, 1, 1);
    return 1;
}

void MeasureTapeTool() {
    gTapeStart = kNoTape;
    gTapeEnd = kNoTape;
    gTapeLine = new LineEntity;
    gTapeLine->attributes.lineAttributes.SetColor(RgbColor{0, 0, 0});
    gTapeLine->attributes.lineAttributes.lineWidth = 3;
    // Must be paired with the call after the loop, or hover tips stay off when the tool ends.
    SetHoverTipsEnabled(false);
    while (!gCommandState) {
        InputContext request(2, 2);
        request.callback = MeasureReadoutCallback;
        request.previewEntity = gTapeLine;
        ShowPrompt(1, 0, StringRef(StringNo(5912)).GetString());
        request.Run(1);
    }
    // The default inverting mode would erase the tape here, so a different mode is passed.
    if (TapeShown())
        DrawTape(gTapeStart, gTapeEnd, 5);
    SYS_ShowTooltip(0, 0, 0, u"");
    SetHoverTipsEnabled(true);
    SetPromptCallback(nullptr);
    // The tape never joined the drawing, so nothing would ever purge it: it goes with the tool.
    gTapeLine->DeleteThis(1);
    // A null pointer turns a later DrawTape into a no-op instead of a use of the deleted line.
    gTapeLine = nullptr;
}
