// The text tools: texts typed straight onto the drawing at a point, along a curve, at an angle or in a
// box, the prompt-bar edits of a text's string and angle, and the in-place edit of a box text.
#include "Drafting/TextTools.h"

#include "Curves/CircleTools.h"
#include "Curves/CurveEntity.h"
#include "Curves/HelpContext.h"
#include "Dialogs/ColorPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/StrokeFont.h"
#include "Drafting/TextDrawing.h"
#include "Drafting/TextEntity.h"
#include "Drafting/TextGlyphs.h"
#include "Foundation/StringTable.h"
#include "Foundation/WideText.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFonts.h"
#include "Platform/SysFrame.h"
#include "Platform/SysOverlays.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "UserIo/DialogBase.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

double gTextAngle = 0;
TextEntity* gTextEditEntity = nullptr;

namespace {

constexpr int kPromptTextPoint = 705;
constexpr int kPromptTyping = 706;
constexpr int kUndoNewText = 707;
constexpr int kPromptPathCurve = 708;
constexpr int kUndoTextAngle = 709;
constexpr int kPromptPathUp = 4454;
constexpr int kPromptPathTyping = 3115;
constexpr int kPromptAnglePoint = 3113;
constexpr int kPromptAngleTyping = 3114;
constexpr int kPromptBoxCorners = 5349;
constexpr int kLabelAngle = 623;
constexpr int kLabelText = 439;
constexpr int kUndoBoxText = 5275;
constexpr int kTextCursor = 10;
constexpr int kMaxTyped = 255;
constexpr int kMaxBoxText = 2047;

bool IsPress(uint32_t message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

RgbColor DisplayColor(bool foreground) {
    if (gPrefsManager && gPrefsManager->colorGroup)
        return foreground ? gPrefsManager->colorGroup->foreground : gPrefsManager->colorGroup->background;
    return foreground ? RgbColor{0, 0, 0} : BackgroundColor();
}

int16_t TypingWindow() {
    return gAppState ? gAppState->currentWindow : -1;
}

TextStyle& CurrentStyle() {
    static TextStyle none;
    return gAppState ? gAppState->currentTextStyle : none;
}

// The current height put back when a tool ends typing: the shown height is divided by the scale of the
// current auxiliary view while typing.
class ScaledHeight {
public:
    ScaledHeight() : saved_(CurrentStyle().height) {
        const double scale = GetAuxViewScale(0);
        if (scale > 1e-12 && std::fabs(scale - 1) > 1e-12)
            CurrentStyle().height = float(saved_ / scale);
        CurrentStyle().pixelSize = TextHeightToPixels(CurrentStyle().height);
    }
    ~ScaledHeight() { CurrentStyle().height = saved_; }
    ScaledHeight(const ScaledHeight&) = delete;
    ScaledHeight& operator=(const ScaledHeight&) = delete;
    double Height() const { return CurrentStyle().height; }

private:
    float saved_;
};

// The typed text on the screen: its lines at (x, y) and the caret after the last line.
struct TypedText {
    std::u16string text;
    int32_t x = 0, y = 0;
    int32_t pixels = 12;

    int32_t Pitch() const { return int32_t(pixels * 1.2); }
    int LineCount() const {
        int count = 0;
        SplitTextLines(text.c_str(), nullptr, &count, 40);
        return std::max(count, 1);
    }
    int32_t LastLineWidth() const {
        size_t start = text.rfind(u"\\P");
        start = start == std::u16string::npos ? 0 : start + 2;
        int32_t h = 0;
        return SYS_GetTextExtent(String(text.substr(start).c_str()), &h);
    }
    int32_t Width() const {
        String longest;
        LongestTextLine(text.c_str(), longest);
        int32_t h = 0;
        return SYS_GetTextExtent(longest, &h);
    }
    void SelectFont() const {
        SYS_SelectFont(CurrentStyle().fontId == kStrokeFontId ? 0 : CurrentStyle().fontId, pixels,
                       CurrentStyle().style & 7, 0.0);
    }
    // The I-beam drawn with the inverting pen: drawing it again removes it.
    void Caret() const {
        const int32_t cx = x + LastLineWidth() + 1;
        const int32_t base = y + (LineCount() - 1) * Pitch();
        SYS_SetColorIndex(0);
        SYS_SetPen(2, 1, 1);
        SYS_DrawLine(cx, base - pixels, cx, base + 2);
        SYS_DrawLine(cx - 2, base - pixels, cx + 3, base - pixels);
        SYS_DrawLine(cx - 2, base + 2, cx + 3, base + 2);
        SYS_SetPen(1, 1, 1);
    }
    void Show() const {
        SelectFont();
        SYS_SetColorRGB(gAppState ? gAppState->lineAttributes.color : RgbColor{0, 0, 0});
        DrawTextLines(pixels, x, y, text.c_str());
        Caret();
    }
    // The area of the typed text in the display background colour.
    void Clear() const {
        SYS_SetColorRGB(DisplayColor(false));
        const int32_t right = x + int32_t(Width() * 1.1) + pixels;
        SYS_FillRect(1, x - 3, y - pixels - 3, right, y + (LineCount() - 1) * Pitch() + 4, 0);
    }
};

// The new text: added, regenerated, drawn, one undo group, and the prompt bar's entity.
void AddNewText(TextEntity* text, int undoArgument) {
    if (text->IsTrueTypeFont())
        text->SetScreenFacing(0);
    if (gAppState)
        text->attributes.lineAttributes.color = gAppState->lineAttributes.color;
    if (gDrawing)
        gDrawing->AddEntity(text);
    text->Regenerate();
    text->Display(1);
    BeginUndo(StringRef(kUndoNewText).GetText());
    text->RecordUndo(4, undoArgument);
    EndUndo();
    SetPromptEntity(text);
}

void ShowAngleField() {
    const String label = StringRef(kLabelAngle).GetString();
    const uint8_t type = 4;
    DefinePromptField(1, &label, &gTextAngle, &type, 0);
}

// Outlines the screen rectangle (one pixel larger) in a display colour.
void OutlineBox(int32_t left, int32_t top, int32_t right, int32_t bottom, bool foreground) {
    SYS_SetColorRGB(DisplayColor(foreground));
    SYS_FillRect(5, left - 1, top - 1, right + 2, bottom + 2, 0);
}

struct BoxPreview {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool shown = false;
};
BoxPreview gBoxPreview;

int16_t BoxTextPreview(InputContext* context, Vec3 point, int16_t) {
    if (!context || context->count < 1 || !gCurrentView)
        return 0;
    DrawingContextScope scope(CurrentWindowContext());
    if (gBoxPreview.shown)
        OutlineBox(gBoxPreview.left, gBoxPreview.top, gBoxPreview.right, gBoxPreview.bottom, false);
    gBoxPreview.shown = false;
    int32_t x1, y1, x2, y2;
    gCurrentView->WorldToScreen(context->points[0].x, context->points[0].y, context->points[0].z, &x1, &y1);
    gCurrentView->WorldToScreen(point.x, point.y, point.z, &x2, &y2);
    if (x1 == x2 || y1 == y2)
        return 0;
    gBoxPreview = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), true};
    OutlineBox(gBoxPreview.left, gBoxPreview.top, gBoxPreview.right, gBoxPreview.bottom, true);
    return 0;
}

// The typed text written again in the display background colour.
void EraseTyped(const String& typed, int32_t x, int32_t y) {
    DrawingContextScope scope(CurrentWindowContext());
    TypedText shown;
    shown.text = typed.Text() ? typed.Text() : u"";
    shown.x = x;
    shown.y = y;
    shown.pixels = CurrentStyle().pixelSize;
    shown.SelectFont();
    SYS_SetColorRGB(DisplayColor(false));
    DrawTextLines(shown.pixels, x, y, shown.text.c_str());
}

bool PointToScreen(const Vec3& p, int32_t* x, int32_t* y) {
    if (!gCurrentView)
        return false;
    gCurrentView->WorldToScreen(p.x, p.y, p.z, x, y);
    return true;
}

} // namespace

int16_t TypeTextInPlace(int32_t x, int32_t y, String& out) {
    const int16_t window = TypingWindow();
    TypedText typed;
    typed.x = x;
    typed.y = y;
    typed.pixels = CurrentStyle().pixelSize > 0 ? CurrentStyle().pixelSize : 12;
    DrainMouseMessages();
    Vec3 anchor{0, 0, 0};
    if (gCurrentView)
        gCurrentView->ScreenToWorld(x, y, &anchor.x, &anchor.y, &anchor.z);
    // Where the anchor shows and how high the text is, as the view gives them back: the way to the
    // world and back may land a pixel away, which is no zoom or pan.
    int32_t seenX = x, seenY = y;
    PointToScreen(anchor, &seenX, &seenY);
    int32_t seenPixels = TextHeightToPixels(CurrentStyle().height);
    int32_t previousCursor = 0;
    SetToolCursor(kTextCursor, &previousCursor);
    {
        DrawingContextScope scope(CurrentWindowContext());
        typed.Show();
    }
    int16_t ending = 0;
    while (!gCommandState && SYS_FrameExists()) {
        int32_t ex = 0, ey = 0;
        int16_t code = kNoEvent, button = 0, from = -1;
        SYS_GetEvent(&ex, &ey, &code, &button, &from, 0);
        const uint32_t message = gLastMessage.message;
        DrawingContextScope scope(CurrentWindowContext());
        if (IsPress(message) && from >= 0 && from != window) {
            // A palette's cell may be chosen while typing; the release is waited for here.
            HandlePaletteClick(from, ex, ey);
            while (gMouseButton != 0 && SYS_FrameExists())
                SYS_GetEvent(nullptr, nullptr, nullptr, nullptr, nullptr, 2);
            RefreshWindow(window, 0);
            ending = 1;
            break;
        }
        const bool ctrl = SYS_IsKeyDown(VK_CONTROL) || gCtrlHookAnswer;
        if (ctrl && (code == 13 || code == 10 || code == 7)) {
            if (int(typed.text.size()) + 2 <= kMaxTyped) {
                typed.Caret();
                typed.text += u"\\P";
                typed.Show();
            }
            continue;
        }
        if (IsPress(message) && from == window) {
            ending = 2;
            break;
        }
        if (code == 27 || code == 3 || code == 13 || code == 7 || code == 5) {
            ending = code;
            break;
        }
        if (code == kNoEvent) {
            // A zoom or pan moves the typed text with its model point.
            const int32_t pixels = TextHeightToPixels(CurrentStyle().height);
            int32_t nx = seenX, ny = seenY;
            PointToScreen(anchor, &nx, &ny);
            if (pixels != seenPixels || nx != seenX || ny != seenY) {
                seenPixels = pixels;
                seenX = nx;
                seenY = ny;
                typed.pixels = pixels;
                typed.x = nx;
                typed.y = ny;
                CurrentStyle().pixelSize = pixels;
                typed.Show();
            }
            continue;
        }
        if (code == 8) {
            if (typed.text.empty())
                continue;
            typed.Caret();
            typed.Clear();
            const size_t n = typed.text.size();
            typed.text.erase(n >= 2 && typed.text.compare(n - 2, 2, u"\\P") == 0 ? n - 2 : n - 1);
            typed.Show();
            continue;
        }
        if (code == 9 || code <= 0 || code < 32 || int(typed.text.size()) >= kMaxTyped)
            continue;
        typed.Caret();
        typed.text.push_back(char16_t(code));
        typed.Show();
    }
    {
        DrawingContextScope scope(CurrentWindowContext());
        typed.Caret();
        typed.Clear();
    }
    RefreshWindow(window, 0);
    SetToolCursor(previousCursor, nullptr);
    out = typed.text.c_str();
    return ending;
}

void PlaceTextTool() {
    HelpContextScope help(195);
    if (gAppState)
        gAppState->SetShiftHook(nullptr);
    int16_t lastEnding = 0;
    int32_t lastX = 0, lastY = 0;
    Vec3 at{0, 0, 0};
    while (!gCommandState && SYS_FrameExists()) {
        ShowPrompt(1, 0, StringRef(kPromptTextPoint).GetString());
        if ((lastEnding == 13 || lastEnding == 7) && gCurrentView) {
            // After Enter the next text starts one line lower.
            lastY += CurrentStyle().pixelSize;
            gCurrentView->ScreenToWorld(lastX, lastY, &at.x, &at.y, &at.z);
        } else {
            int32_t count = 1;
            int16_t button = 0;
            Vec3 points[2] = {gLastPoint, gLastPoint};
            GetPointWithPreview(&count, points, 0, &button, 0, nullptr);
            if (gCommandState || count < 1)
                continue;
            at = points[0];
            if (!PointToScreen(at, &lastX, &lastY))
                continue;
        }
        ShowPrompt(1, 0, StringRef(kPromptTyping).GetString());
        ScaledHeight height;
        String typed;
        lastEnding = TypeTextInPlace(lastX, lastY, typed);
        if (gCommandState && lastEnding != 1)
            break;
        if (lastEnding == 0 || typed.IsEmpty() || !gDrawing)
            continue;
        auto* text = new (std::nothrow) TextEntity(at);
        if (!text)
            continue;
        text->SetText(typed.Text());
        text->SetHeight(height.Height(), true);
        text->attributes.subtype = CurrentStyle().fontId == kStrokeFontId ? kTextInPlane : kTextPlatform;
        AddNewText(text, 1);
    }
}

void TextAlongPathTool() {
    HelpContextScope help(196);
    while (!gCommandState && SYS_FrameExists()) {
        ShowPrompt(1, 0, StringRef(kPromptPathCurve).GetString());
        CurveEntity* curve = nullptr;
        Vec3 picked{0, 0, 0};
        if (!PickTangentCurve(&curve, &picked) || !curve)
            continue;
        HelpContextScope upHelp(418);
        ShowPrompt(1, 0, StringRef(kPromptPathUp).GetString());
        int32_t count = 2;
        int16_t button = 0;
        Vec3 up[3] = {gLastPoint, gLastPoint, gLastPoint};
        GetPointWithPreview(&count, up, 1, &button, 0, nullptr);
        if (gCommandState || count < 2)
            continue;
        Vec3 start{0, 0, 0}, tangent{1, 0, 0};
        curve->Evaluate(1, 0.0, &start, &tangent);
        int32_t x = 0, y = 0;
        if (!PointToScreen(start, &x, &y))
            continue;
        ShowPrompt(1, 0, StringRef(kPromptPathTyping).GetString());
        ScaledHeight height;
        String typed;
        const int16_t ending = TypeTextInPlace(x, y, typed);
        EraseTyped(typed, x, y);
        if (!gCommandState && ending != 0 && gDrawing) {
            // The path text is made even when nothing was typed: it then builds no glyphs.
            const Vec3 corners[3] = {start, up[0], up[1]};
            auto* text = new (std::nothrow) TextEntity(start);
            if (text) {
                text->SetPoints(corners, 3);
                text->SetText(typed.Text());
                text->SetHeight(height.Height(), true);
                text->attributes.subtype = kTextOnPath;
                CreateLink(curve, text, kPathLinkKind, 0, 1);
                AddNewText(text, 0);
            }
        }
        if (gSelection)
            gSelection->DeselectAll(true);
    }
}

void OnTextAngleEdited(const String* texts, const uint8_t*, uint8_t, int16_t inProgress) {
    gTextAngle = texts[0].ToDouble();
    if (inProgress)
        return;
    auto* text = dynamic_cast<TextEntity*>(GetPromptEntity(1));
    if (!text)
        return;
    text->Display(4);
    BeginUndo(StringRef(kUndoTextAngle).GetText());
    text->RecordUndo(7, 0);
    EndUndo();
    text->data.style.SetAngle(gTextAngle);
    gTextAngle = text->data.style.angle;
    text->FreeGlyphs();
    text->Regenerate();
    text->Display(1);
    SetPromptFieldValues(&gTextAngle, nullptr);
}

void TextAtAngleTool() {
    HelpContextScope help(197);
    ShowAngleField();
    SetPromptCallback(OnTextAngleEdited);
    while (!gCommandState && SYS_FrameExists()) {
        ShowPrompt(1, 0, StringRef(kPromptAnglePoint).GetString());
        int32_t count = 1;
        int16_t button = 0;
        Vec3 points[2] = {gLastPoint, gLastPoint};
        GetPointWithPreview(&count, points, 0, &button, 0, nullptr);
        if (gCommandState)
            break;
        if (count < 1)
            continue;
        SetPromptEntity(nullptr);
        int32_t x = 0, y = 0;
        if (!PointToScreen(points[0], &x, &y))
            continue;
        ShowPrompt(1, 0, StringRef(kPromptAngleTyping).GetString());
        ScaledHeight height;
        String typed;
        TypeTextInPlace(x, y, typed);
        EraseTyped(typed, x, y);
        if (gCommandState)
            break;
        if (typed.IsEmpty() || !gDrawing)
            continue;
        auto* text = new (std::nothrow) TextEntity(points[0]);
        if (!text)
            continue;
        // The text's plane is turned towards the viewer.
        if (gCurrentView && Dot(gCurrentView->viewNormal, text->data.normal) > 0) {
            text->data.normal = -1.0 * text->data.normal;
            text->data.xAxis = -1.0 * text->data.xAxis;
        }
        text->SetText(typed.Text());
        text->SetHeight(height.Height(), true);
        text->attributes.subtype = kTextInPlane;
        text->data.style.SetAngle(gTextAngle);
        text->SetScreenFacing(0);
        gTextAngle = text->data.style.angle;
        SetPromptFieldValues(&gTextAngle, nullptr);
        AddNewText(text, 0);
    }
    SetPromptCallback(nullptr);
}

void TextInBoxTool() {
    HelpContextScope help(198);
    if (gAppState)
        gAppState->SetShiftHook(nullptr);
    while (!gCommandState && SYS_FrameExists()) {
        ShowPrompt(1, 0, StringRef(kPromptBoxCorners).GetString());
        gBoxPreview = BoxPreview();
        InputContext input(2, 2);
        input.callback = BoxTextPreview;
        input.showPointSquares = 0;
        input.Run(1);
        if (gCommandState || input.count < 2 || !gCurrentView)
            continue;
        const Vec3 corners[2] = {input.points[0], input.points[1]};
        int32_t x1, y1, x2, y2;
        PointToScreen(corners[0], &x1, &y1);
        PointToScreen(corners[1], &x2, &y2);
        const int32_t left = std::min(x1, x2), top = std::min(y1, y2), right = std::max(x1, x2),
                      bottom = std::max(y1, y2);
        {
            DrawingContextScope scope(CurrentWindowContext());
            if (gBoxPreview.shown)
                OutlineBox(gBoxPreview.left, gBoxPreview.top, gBoxPreview.right, gBoxPreview.bottom, false);
            OutlineBox(left, top, right, bottom, true);
        }
        ShowPrompt(1, 0, StringRef(kPromptTyping).GetString());
        ScaledHeight height;
        // A box text is drawn by the platform: the stroke font gives way to "Arial", which stays current.
        if (CurrentStyle().fontId == kStrokeFontId) {
            const int32_t arial = SYS_FindFontIndex(u"Arial");
            CurrentStyle().fontId = uint16_t(arial > 0 ? arial : SYS_GetDefaultFontIndex());
            if (gAppState)
                gAppState->SetTextFont(int16_t(CurrentStyle().fontId));
        }
        String typed;
        const int16_t accepted =
            SYS_EditTextInPlace(TypingWindow(), CurrentStyle(), 0, left, top, right, bottom, typed, false);
        {
            DrawingContextScope scope(CurrentWindowContext());
            OutlineBox(left, top, right, bottom, false);
        }
        if (!accepted || typed.IsEmpty() || !gDrawing)
            continue;
        if (typed.Length() > kMaxBoxText)
            typed = String(std::u16string(typed.Text(), kMaxBoxText).c_str());
        auto* text = new (std::nothrow) TextEntity(corners[0]);
        if (!text)
            continue;
        text->SetPoints(corners, 2);
        text->SetHeight(height.Height(), true);
        text->attributes.subtype = kTextBox;
        text->SetLongText(typed.Text());
        AddNewText(text, 1);
    }
}

void StartTextEditPrompt(TextEntity* text) {
    if (!text)
        return;
    gTextEditEntity = text;
    const String labels[2] = {StringRef(kLabelText).GetString(), String(text->GetText())};
    const uint8_t type = 3;
    DefinePromptField(1, labels, nullptr, &type, 0);
    SetPromptCallback(OnTextStringEdited);
    SetPromptEntity(text);
}

void OnTextStringEdited(const String* texts, const uint8_t*, uint8_t, int16_t inProgress) {
    if (inProgress)
        return;
    auto* text = dynamic_cast<TextEntity*>(GetPromptEntity(1));
    if (!text)
        text = gTextEditEntity;
    if (!text)
        return;
    text->Display(5);
    text->SetText(texts[0].Text());
    text->Regenerate();
    text->Display(5);
}

void TextBoxEditPrompt(DrawingEntity* entity) {
    auto* text = dynamic_cast<TextEntity*>(entity);
    if (!text || text->attributes.subtype != kTextBox || text->pointCount < 2 || !gCurrentView)
        return;
    Vec3 corners[5];
    text->GetBoxCorners(0, text->points[0], corners);
    int32_t x1, y1, x2, y2;
    PointToScreen(corners[1], &x1, &y1);
    PointToScreen(corners[3], &x2, &y2);
    const int32_t left = std::min(x1, x2), top = std::min(y1, y2), right = std::max(x1, x2),
                  bottom = std::max(y1, y2);
    {
        DrawingContextScope scope(CurrentWindowContext());
        OutlineBox(left, top, right, bottom, true);
    }
    TextStyle style = text->data.style;
    style.pixelSize = TextHeightToPixels(style.height);
    String edited;
    text->GetLongText(edited);
    if (SYS_EditTextInPlace(TypingWindow(), style, text->GetBoxAlignment(), left, top, right, bottom, edited,
                            false)) {
        text->Display(4);
        BeginUndo(StringRef(kUndoBoxText).GetText());
        text->RecordUndo(7, 0);
        text->RecordUndo(3, 0);
        EndUndo();
        text->SetLongText(edited.Text());
        text->Regenerate();
        text->Display(1);
    }
    {
        DrawingContextScope scope(CurrentWindowContext());
        SYS_SetColorRGB(DisplayColor(false));
        SYS_FillRect(1, left - 1, top - 1, right + 2, bottom + 2, 0);
    }
    DrainMouseMessages();
}
