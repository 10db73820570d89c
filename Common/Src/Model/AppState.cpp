// Defaults, tool-window flags, current colours, resolutions and hook scopes of the application state.
#include "Model/AppState.h"

#include "Drafting/DimensionStyle.h"
#include "Drafting/Fonts.h"
#include "Files/FrameCapture.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Timer.h"
#include "Model/EntityList.h"
#include "Platform/SysFonts.h"
#include "Shell/MenuBar.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/PopupPalette.h"
#include "Views/ViewRecord.h"

AppState* gAppState = nullptr;

namespace {

constexpr int kPenColorPalette = 251;
constexpr int kFillColorPalette = 250;
constexpr int kAuxWindowMenuGroup = 138;
constexpr const char16_t* kTextSection = u"DefaultText";
constexpr const char16_t* kDimSection = u"DefaultDim";

// The user's preferences file, which holds the text and dimension defaults; empty when unavailable.
String PreferencesPath() {
    String path;
    GetSystemFilePath(3, 0, &path);
    return path;
}

bool SaveDefaultDimStyle() {
    String path = PreferencesPath();
    return !path.IsEmpty() && gDefaultDimStyle.Save(kDimSection, path.Text()) != 0;
}

// Captures a movie frame each time it fires, numbering the frames from 0.
class FrameCaptureTimer : public Timer {
public:
    FrameCaptureTimer() : Timer(nullptr, 0) {}
    int32_t Notify(int32_t code) override {
        if (code == kTimerFired) {
            Stop();
            CaptureMovieFrame(nullptr, frameCounter++);
        }
        return Timer::Notify(code);
    }

    int32_t frameCounter = 0;
};

FrameCaptureTimer* gFrameCaptureTimer = nullptr;

const char16_t* const kResolutionNames[kResolutionLevels] = {u"COARSE", u"MEDIUM", u"FINE", u"SUPER_FINE",
                                                             u"VERY_FINE"};

bool IsAuxWindowKind(int kind) {
    return kind >= 1 && kind <= kAuxWindowKinds;
}

// Makes the palette's selection the named colour of `color`, when the table holds it.
void SelectColorInPalette(int paletteId, const RgbColor& color, bool onlyWhenShown) {
    PopupPalette* palette = nullptr;
    if (!FindPopupPalette(paletteId, &palette) || !palette)
        return;
    if (onlyWhenShown && !palette->IsShown())
        return;
    int entry = gNamedColors ? gNamedColors->FindRGB(color, -1, 0) : -1;
    if (entry < 0 || palette->selectedCell == entry)
        return;
    palette->selectedCell = static_cast<int16_t>(entry);
    if (palette->IsShown())
        PopupPalette::Show(palette, 2, -1, -1);
}

} // namespace

AppState::AppState() {
    for (int i = 0; i < kAuxWindowKinds; ++i) {
        auxWindowIds[i] = -1;
        auxWindowShown[i] = 0;
    }
    fillColor = lineAttributes.color;
    defaultTextStyle.SetPointSize(10.0, 1.0);
    currentTextStyle = defaultTextStyle;
    scratchPoints = new Vec3[kScratchCapacity];
    scratchIndexes = new int32_t[kScratchCapacity];
    scratchCounts = new int32_t[kScratchCapacity];
    editList = new EntityList;
    LoadResolutions();
}

AppState::~AppState() {
    delete editList;
    delete[] scratchPoints;
    delete[] scratchIndexes;
    delete[] scratchCounts;
}

int32_t AppState::PostCommand(int group, int item) {
    int32_t previous = static_cast<int32_t>(pendingGroup) * 65536 + pendingItem;
    pendingGroup = static_cast<int16_t>(group);
    pendingItem = static_cast<int16_t>(item);
    return previous;
}

int AppState::GetAuxWindowId(int kind) const {
    return IsAuxWindowKind(kind) ? auxWindowIds[kind - 1] : -1;
}

int AppState::FindAuxWindowKind(int windowId) const {
    for (int kind = 1; kind <= kAuxWindowKinds; ++kind) {
        if (auxWindowIds[kind - 1] == windowId)
            return kind;
    }
    return 0;
}

int AppState::IsAuxWindowShown(int kind) const {
    if (!IsAuxWindowKind(kind) || auxWindowIds[kind - 1] == 0)
        return 0;
    return auxWindowShown[kind - 1];
}

int AppState::SetAuxWindowShown(int kind, int shown) {
    if (!IsAuxWindowKind(kind))
        return 0;
    auxWindowShown[kind - 1] = shown ? 1 : 0;
    // Kinds 8, 21 and 22 have no menu command.
    if (kind != 8 && kind != 21 && kind != 22) {
        if (gMainMenuBar)
            gMainMenuBar->CheckItem(kAuxWindowMenuGroup, kind, shown != 0);
        if (gSecondMenuBar)
            gSecondMenuBar->CheckItem(kAuxWindowMenuGroup, kind, shown != 0);
    }
    return 1;
}

bool AppState::SetCurrentColor(const RgbColor& color) {
    bool changed = lineAttributes.SetColor(color);
    SelectColorInPalette(kPenColorPalette, color, false);
    return changed;
}

bool AppState::SetFillColor(const RgbColor& color) {
    if (color.Equals(fillColor))
        return false;
    fillColor = color;
    SelectColorInPalette(kFillColorPalette, color, true);
    return true;
}

void AppState::LoadResolutions() {
    String path;
    GetFolderFilePath(2, u"resolutions.ini", &path);
    for (int level = 1; level <= kResolutionLevels; ++level) {
        const char16_t* key = kResolutionNames[level - 1];
        curveResolutions[level - 1] =
            IniGetReal(u"CurveResolutions", key, curveResolutions[level - 1], path.Text(), nullptr);
        facetResolutions[level - 1] =
            IniGetReal(u"FacetResolutions", key, facetResolutions[level - 1], path.Text(), nullptr);
    }
}

const char16_t* ResolutionLevelName(int level) {
    return (level >= 1 && level <= kResolutionLevels) ? kResolutionNames[level - 1] : nullptr;
}

void ShiftHookScope::Install(ModifierHook hook) {
    if (!gAppState)
        return;
    if (!active_) {
        previous_ = gAppState->GetShiftHook();
        active_ = true;
    }
    gAppState->SetShiftHook(hook);
}

void ShiftHookScope::Restore() {
    if (active_ && gAppState)
        gAppState->SetShiftHook(previous_);
    active_ = false;
}

void CtrlHookScope::Install(ModifierHook hook) {
    if (!gAppState)
        return;
    if (!active_) {
        previous_ = gAppState->GetCtrlHook();
        active_ = true;
    }
    gAppState->SetCtrlHook(hook);
}

void CtrlHookScope::Restore() {
    if (active_ && gAppState)
        gAppState->SetCtrlHook(previous_);
    active_ = false;
}

bool AppState::SetTextFont(int16_t fontId) {
    defaultTextStyle.SetFont(fontId);
    String name;
    String path = PreferencesPath();
    return !path.IsEmpty() &&
           IniPutString(kTextSection, u"TextFontType", FontIdToName(fontId, name).Text(), path.Text());
}

bool AppState::SetTextHeight(double height, bool fullPrecision) {
    defaultTextStyle.SetHeight(height, 1.0);
    String path = PreferencesPath();
    if (path.IsEmpty())
        return false;
    double stored = defaultTextStyle.GetHeight(1.0);
    return fullPrecision
               ? IniPutReal(kTextSection, u"TextFontHeight", height, path.Text())
               : IniPutFloat(kTextSection, u"TextFontHeight", static_cast<float>(stored), path.Text());
}

bool AppState::SetTextFontStyle(int style) {
    defaultTextStyle.style = static_cast<uint8_t>(style);
    String path = PreferencesPath();
    return !path.IsEmpty() &&
           IniPutShort(kTextSection, u"TextFontStyle", static_cast<int16_t>(style), path.Text());
}

void AppState::LoadTextDefaults() {
    String path = PreferencesPath();
    String name;
    int16_t usedDefault = 0;
    IniGetString(kTextSection, u"TextFontType", GetSystemFontName(1).Text(), &name, path.Text(),
                 &usedDefault);
    int16_t font = usedDefault ? gUiFontId : FontNameToId(name);
    int16_t style = IniGetShort(kTextSection, u"TextFontStyle", 0, nullptr, path.Text(), nullptr);
    double fallback = gCurrentView ? 0.05 * (gCurrentView->viewMax.x - gCurrentView->viewMin.x)
                                   : GetSystemFontSize(1) / 72.0;
    double height = IniGetReal(kTextSection, u"TextFontHeight", fallback, path.Text(), nullptr);
    defaultTextStyle.SetFont(font);
    defaultTextStyle.style = static_cast<uint8_t>(style);
    defaultTextStyle.SetHeight(height, 1.0);
    smallTextHeight = 0.33 * defaultTextStyle.GetHeight(1.0);
}

int16_t AppState::GetDefaultDimFont() const {
    return gDefaultDimStyle.fontId;
}

int AppState::GetDefaultDimFontStyle() const {
    return gDefaultDimStyle.fontStyle;
}

double AppState::ScaleByDefaultDimTextHeight(double x) const {
    return x * gDefaultDimStyle.fontHeight;
}

bool AppState::SetDefaultDimFont(int16_t fontId) {
    gDefaultDimStyle.fontId = fontId;
    return SaveDefaultDimStyle();
}

bool AppState::SetDefaultDimFontStyle(int style) {
    gDefaultDimStyle.fontStyle = static_cast<uint8_t>(style);
    return SaveDefaultDimStyle();
}

bool AppState::SetDefaultDimTextHeight(double height) {
    gDefaultDimStyle.fontHeight = height;
    return SaveDefaultDimStyle();
}

bool CreateFrameCaptureTimer() {
    if (!gFrameCaptureTimer)
        gFrameCaptureTimer = new FrameCaptureTimer;
    return gFrameCaptureTimer != nullptr;
}

void DestroyFrameCaptureTimer() {
    delete gFrameCaptureTimer;
    gFrameCaptureTimer = nullptr;
}
