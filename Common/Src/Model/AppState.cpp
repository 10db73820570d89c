// Defaults, tool-window flags, current colours, resolutions and hook scopes of the application state.
#include "Model/AppState.h"

#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Model/EntityList.h"
#include "Shell/MenuBar.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/PopupPalette.h"

AppState* gAppState = nullptr;

namespace {

constexpr int kPenColorPalette = 251;
constexpr int kFillColorPalette = 250;
constexpr int kAuxWindowMenuGroup = 138;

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
