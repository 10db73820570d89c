// The prompt line and hint lines of the prompt bar, and its cursor readout.
#include "Shell/Prompt.h"

#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Foundation/TextLines.h"
#include "Foundation/Units.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/RgbColor.h"
#include "Model/SnapManager.h"
#include "Platform/SysControls.h"
#include "Platform/SysDraw.h"
#include "Shell/QuickBar.h"
#include "UserIo/Buttons.h"
#include "UserIo/CurrentTool.h"
#include "UserIo/ToolIcons.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <string>

// Prompt text goes through ShowPrompt, which substitutes, remembers and splits it over the prompt
// bar's lines, then refreshes the name and icon of the running tool. The hint lines fade
// separately: ShowHints starts the switch's animation, whose events QuickBar::OnEvent passes to
// OnHintAnimation. Cursor positions take a third path, from pixel or snap point through
// ShowCursorCoordinates to ShowCoordinateValues. The last pixel, the last shown point and the hint
// colours are kept so that repeated calls skip needless control updates.
RgbColor gHintEndColour{240, 240, 240};

namespace {

int32_t gLastCursorX = -1;
int32_t gLastCursorY = -1;
// Differs from the origin, so a first call that shows the origin still writes the readouts.
Vec3 gShownCoordinates{-1, -99, -999};

void SetLine(DialogControl* line, const String& text) {
    if (!line)
        return;
    String trimmed(text);
    trimmed.Trim();
    line->SetText(trimmed.Text());
}

// Gives one char per UTF-16 unit, with '_' for each unit outside ASCII, because the icon cache is
// asked by narrow name.
std::string Narrow(const String& text) {
    std::string out;
    for (int i = 0; i < text.Length(); ++i)
        out += text[i] < 128 ? static_cast<char>(text[i]) : '_';
    return out;
}

// The running tool's name, icon and help, or those of its current sub-tool.
void ShowToolIdentity(QuickBar* bar) {
    String name, bitmap;
    int16_t hasHelp = 0;
    if (!GetCurrentToolInfo(&name, &bitmap, &hasHelp))
        return;
    const SubToolBar& tools = bar->subTools;
    // A valid current cell overrides name and icon, but hasHelp stays that of the running tool.
    if (tools.count > 0 && tools.currentCell >= 0 && tools.currentCell < tools.count) {
        bitmap = tools.bitmaps[tools.currentCell];
        const String& tip = tools.tips[tools.currentCell];
        // The name is the tip up to its first bracket: "Arc [A]" gives "Arc".
        const int end = tip.Find(u'[');
        name = end >= 0 ? tip.Mid(0, end) : tip;
        name.Trim();
    }
    bar->SetToolName(name);
    bar->SetToolIcon(bitmap);
    if (bar->helpButton)
        bar->helpButton->Show(hasHelp != 0);
}

} // namespace

void ShowNumberedPrompt(uint32_t number) {
    ShowPrompt(1, 0, NumberedText(number));
}

void ShowPrompt(int kind, int, const String& text) {
    QuickBar* bar = gQuickBar;
    if (!bar || !gAppState || gAppState->printing || gAppState->currentWindow < 0)
        return;
    String shown;
    if (!CopyReplace(text.Text(), &shown, StringRef(49).GetString().Text(), StringRef(50).GetString().Text(),
                     0))
        shown = text;
    // An empty text never overwrites the remembered prompt. What is stored already has the
    // replacement done, so kind 5 can show it as it is.
    if (kind == 1 && !shown.IsEmpty())
        bar->rememberedPrompt = shown;
    if (kind == 5)
        shown = bar->rememberedPrompt;
    if (shown.IsEmpty())
        return;
    char16_t separator[2] = {u'.', 0};
    String body = shown;
    // "@|Pick 1.5|Esc ends" is split at "|" into "Pick 1.5" and "Esc ends", so the point in the
    // number survives. A lone "@" leaves no separator and no body, and the lines keep their text.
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
    if (count > 0) {
        SetLine(bar->promptLine, parts[0]);
        // Hint lines without a part are cleared, or hints of the previous prompt would remain.
        // Parts after the fourth are not shown.
        for (int i = 0; i < 3; ++i)
            SetLine(bar->hintLines[i], i + 1 < count ? parts[i + 1] : String());
    }
    ShowToolIdentity(bar);
}

RgbColor HintFadeColour(const RgbColor& start, const RgbColor& end, int32_t frame, int32_t count) {
    if (frame <= 0)
        return start;
    // The last frame returns the end colour exactly; the formula would stop short of it: from 0 to
    // 240 over 8 frames, frame 7 gives 210. This test also keeps a count of zero away from the
    // division.
    if (frame + 1 >= count)
        return end;
    auto channel = [frame, count](uint8_t from, uint8_t to) {
        return static_cast<uint8_t>(from + (static_cast<int32_t>(to) - from) * frame / count);
    };
    return RgbColor{channel(start.red, end.red), channel(start.green, end.green),
                    channel(start.blue, end.blue)};
}

// When hints are switched on, frames count down, so the colour runs from the end colour back to
// the start colour; when switched off, they count up and the lines are hidden at the end.
void QuickBar::OnHintAnimation(int16_t reason, bool on, int32_t frame, int32_t count) {
    auto colourLines = [this](const RgbColor& colour) {
        for (int i = 0; i < 3; ++i) {
            if (!hintLines[i] || hintColours[i].Equals(colour))
                continue;
            hintColours[i] = colour;
            SYS_SetControlTextColor(hintLines[i]->Window(), colour.red, colour.green, colour.blue);
        }
    };
    if (reason == kEventAnimationStarted && on) {
        // Coloured before being shown, so the text does not flash up at full strength before the
        // fade.
        colourLines(gHintEndColour);
        for (DialogControl* line : hintLines)
            if (line)
                line->Show(true);
    } else if (reason == kEventAnimationStepped) {
        colourLines(HintFadeColour(hintStartColour, gHintEndColour, frame, count));
    } else if (reason == kEventAnimationAtEnd && !on) {
        for (DialogControl* line : hintLines)
            if (line)
                line->Show(false);
    }
}

// Does not change hintsShown itself: OnEvent sets it from the direction when the animation reports
// its start.
void QuickBar::ShowHints(bool on) {
    // The switch runs backwards (on) or forwards (off) and reports each frame.
    if (hintButton)
        static_cast<AnimatedIconButton*>(hintButton)->Start(on ? 1 : 0);
}

void QuickBar::SetToolName(const String& name) {
    if (!toolName)
        return;
    IntRect rect;
    toolName->GetRect(&rect, 1);
    // Each name starts again at 18 points, so a short name after a long one regains its size. The
    // search stops at 8 points even if the name is still too wide.
    int16_t points = 18;
    while (points > 8 && SYS_GetControlTextWidth(toolName->Window(), name.Text(), points, 1) > rect.Width())
        --points;
    if (points != toolNamePoints) {
        toolName->SetFontByName(u"Sans", points, 1);
        toolNamePoints = points;
    }
    toolName->SetText(name.Text());
}

void QuickBar::SetToolIcon(const String& bitmap) {
    if (bitmap.Equals(toolBitmap))
        return;
    // Stored before the redraw, because DrawToolIcon reads it, and stored even while the icon
    // control does not exist yet.
    toolBitmap = bitmap;
    if (toolIcon)
        toolIcon->Redraw(true);
}

void QuickBar::DrawToolIcon() {
    if (!toolIcon)
        return;
    IntRect rect;
    toolIcon->GetRect(&rect, 1);
    const IntRect area{0, 0, rect.Width(), rect.Height()};
    SYS_SetColorRGB(SYS_GetSystemColor(8, nullptr));
    // The background is filled first because the icon is blended over it; with no bitmap name the
    // area just stays blank.
    SYS_FillRect(2, area.left, area.top, area.right, area.bottom, 0);
    if (!toolBitmap.IsEmpty()) {
        const std::string name = Narrow(toolBitmap);
        const SysBitmap* icon = gToolIcons.GetIcon(name.c_str(), 64);
        if (!icon)
            icon = gToolIcons.GetIcon(name.c_str(), 32);
        // At its own size, centred: a missing 64-pixel icon shows the 32-pixel one.
        if (icon)
            DrawBitmapInRect(icon, area, kBitmapCentre | kBitmapAlpha);
    }
    // More than one sub-tool: the marker that says the icon opens them.
    if (subTools.count > 1)
        gToolIcons.DrawIconAlpha("TOOLTEAR.bmp", 0, area.right - 1 - 10, area.bottom - 1 - 10);
}

void QuickBar::ShowToolHelpIfAny() {
    int16_t hasHelp = 0;
    if (GetCurrentToolInfo(nullptr, nullptr, &hasHelp) && hasHelp)
        ShowToolHelp();
}

// Returns a reference to the bar's own string, which the next kind 1 prompt changes; the static
// empty string gives the reference a target when there is no bar.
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
    // Only the pixel is compared, so a caller must force the update when the view, coordinate
    // system or snap point changed under a resting cursor.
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
        // Rounding noise such as -3e-9 becomes plain 0 before it is formatted.
        for (double* c : {&point.x, &point.y, &point.z})
            if (std::fabs(*c) < 1e-6)
                *c = 0;
    }
    ShowCoordinateValues(&point);
    // Remembered only after a point was found: an early return above leaves the pixel open for
    // another try.
    gLastCursorX = x;
    gLastCursorY = y;
}

void ShowCoordinateValues(const Vec3* point) {
    QuickBar* bar = gQuickBar;
    // Layout creates the three readouts in one loop, so the first one stands for all of them.
    if (!bar || !bar->readouts[0])
        return;
    const Vec3 p = point ? *point : Vec3{0, 0, 0};
    // Compared with the point last written, not the last one passed in, so small steps add up
    // until they show.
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
