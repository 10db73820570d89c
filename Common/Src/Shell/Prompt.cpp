// The prompt line and hint lines of the prompt bar, and its cursor readout.
#include "Shell/Prompt.h"

#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Foundation/TextLines.h"
#include "Foundation/Units.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/SnapManager.h"
#include "Shell/QuickBar.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"

#include <cmath>

namespace {

int32_t gLastCursorX = -1;
int32_t gLastCursorY = -1;
Vec3 gShownCoordinates{-1, -99, -999};

void SetLine(DialogControl* line, const String& text) {
    if (!line)
        return;
    String trimmed(text);
    trimmed.Trim();
    line->SetText(trimmed.Text());
}

} // namespace

void ShowPrompt(int kind, int, const String& text) {
    QuickBar* bar = gQuickBar;
    if (!bar || !gAppState || gAppState->printing || gAppState->currentWindow < 0)
        return;
    String shown;
    if (!CopyReplace(text.Text(), &shown, StringRef(49).GetString().Text(), StringRef(50).GetString().Text(),
                     0))
        shown = text;
    if (kind == 1 && !shown.IsEmpty())
        bar->rememberedPrompt = shown;
    if (kind == 5)
        shown = bar->rememberedPrompt;
    if (shown.IsEmpty())
        return;
    char16_t separator[2] = {u'.', 0};
    String body = shown;
    if (body[0] == u'@') {
        separator[0] = body.Length() > 1 ? body[1] : 0;
        body = body.Length() > 2 ? body.Mid(2, body.Length() - 2) : String();
    }
    String parts[20];
    int count = 0;
    if (separator[0])
        SplitText(body, parts, &count, separator);
    else if (!body.IsEmpty())
        parts[count++] = body;
    if (count == 0)
        return;
    SetLine(bar->promptLine, parts[0]);
    for (int i = 0; i < 3; ++i)
        SetLine(bar->hintLines[i], i + 1 < count ? parts[i + 1] : String());
}

const String& GetRememberedPrompt() {
    static const String empty;
    return gQuickBar ? gQuickBar->rememberedPrompt : empty;
}

void ShowCursorCoordinates(int kind, int x, int y, int force) {
    if (kind == 2) {
        gLastCursorX = gLastCursorY = -1;
        ShowCoordinateValues(nullptr);
        return;
    }
    if (!force && x == gLastCursorX && y == gLastCursorY)
        return;
    Vec3 point{0, 0, 0};
    if (kind == 10) {
        if (!gSnapManager)
            return;
        point = gSnapManager->GetSnapPoint();
    } else {
        if (!gCurrentCoordSystem || !gCurrentView)
            return;
        Vec3 world;
        gCurrentView->ScreenToWorld(x, y, &world.x, &world.y, &world.z);
        gCurrentCoordSystem->ProjectAlongView(world, point);
        for (double* c : {&point.x, &point.y, &point.z})
            if (std::fabs(*c) < 1e-6)
                *c = 0;
    }
    ShowCoordinateValues(&point);
    gLastCursorX = x;
    gLastCursorY = y;
}

void ShowCoordinateValues(const Vec3* point) {
    QuickBar* bar = gQuickBar;
    if (!bar || !bar->readouts[0])
        return;
    const Vec3 p = point ? *point : Vec3{0, 0, 0};
    if (std::fabs(p.x - gShownCoordinates.x) < 1e-6 && std::fabs(p.y - gShownCoordinates.y) < 1e-6 &&
        std::fabs(p.z - gShownCoordinates.z) < 1e-6)
        return;
    gShownCoordinates = p;
    const double xyz[3] = {p.x, p.y, p.z};
    for (int i = 0; i < 3; ++i) {
        String text;
        FormatLength(xyz[i], kUnitDrawing, 3, 0, -1, text, true);
        text.Trim();
        bar->readouts[i]->SetText(text.Text());
    }
}
