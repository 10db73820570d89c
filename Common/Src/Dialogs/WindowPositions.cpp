// The window layout between runs: the frame, the drawing window, the palettes and the colour palettes
// in section "PalletPositions" of the user's preferences file, the first layout in "PalletPos.sys".
#include "Dialogs/GeneralPrefs.h"

#include "Dialogs/ModelExplorer.h"
#include "Dialogs/ObjectInfo.h"
#include "Drafting/BomDialog.h"
#include "Drafting/FontChooser.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/TextCompare.h"
#include "Model/AppState.h"
#include "Platform/SysWindowNumbers.h"
#include "Platform/SysWindows.h"
#include "Platform/WindowRecord.h"
#include "Tools/CalcVariableTable.h"
#include "Tools/SelectMask.h"
#include "Tools/SnapFilters.h"
#include "UserIo/DialogManager.h"
#include "UserIo/PopupPalette.h"
#include "Views/WindowTable.h"

namespace {

constexpr char16_t kLayoutSection[] = u"PalletPositions";
constexpr int16_t kFrameWindow = 100;
constexpr int16_t kDrawingClientWindow = 101;
// The shipped first layout: system file 18 in the installation's "Environ" folder.
constexpr int kShippedLayoutFile = 18;
// The palettes that show the pen and fill colours, with their sections.
struct ColorPalette {
    int number;
    const char16_t* name;
};
constexpr ColorPalette kColorPalettes[] = {{251, u"PenColor"}, {250, u"FillColor"}};
// Auxiliary windows that a restore hides before it places anything.
constexpr int kHiddenAuxKinds[] = {14, 9};
// Palette positions below this were never set.
constexpr int32_t kUnknownPosition = -32000;

// "Maximized", "Iconic" or left, top, width, height of a window; false when the window does not exist.
bool FormatPlacement(int16_t window, bool relativeToClient, String& out) {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    if (!SYS_IsValidWindow(window))
        return false;
    SYS_GetWindowRect(window, &left, &top, &right, &bottom);
    if (SYS_IsWindowZoomed(window)) {
        out = u"Maximized";
        return true;
    }
    if (SYS_IsWindowIconic(window)) {
        out = u"Iconic";
        return true;
    }
    int16_t x = static_cast<int16_t>(left), y = static_cast<int16_t>(top);
    if (relativeToClient)
        SYS_ScreenToWindow(kDrawingClientWindow, &x, &y);
    out.Format(u"%d,%d,%d,%d", x, y, right - left, bottom - top);
    return true;
}

// The key's text of the layout section: true for "Maximized", false with the rectangle, which is
// left unread (`parsed` false) when the text is not four numbers. Empty and missing count as maximised.
enum class Placement { Maximized, Iconic, Rectangle, Unreadable };
Placement ReadPlacement(const char16_t* key, const char16_t* file, int32_t* left, int32_t* top,
                        int32_t* width, int32_t* height) {
    String text;
    IniGetString(kLayoutSection, key, u"", &text, file);
    if (text.IsEmpty() || EqualsNoCase(text.Text(), u"Maximized", -1))
        return Placement::Maximized;
    if (EqualsNoCase(text.Text(), u"Iconic", -1))
        return Placement::Iconic;
    return IniGetRect(kLayoutSection, key, left, top, width, height, file) ? Placement::Rectangle
                                                                           : Placement::Unreadable;
}

bool IsToolWindow(const WindowRecord& window) {
    return IsPaletteWindowKind(window.kind) || window.kind == kTrackballWindowKind;
}

// A palette or trackball window whose position can be saved (displayed ones only) or applied (hidden
// ones too: the restore hides every palette first and shows those its file says were displayed).
bool HasKnownToolPosition(int place, bool includeHidden) {
    int32_t left, top;
    String name;
    int16_t displayed = 0;
    return gWindows[place] && IsToolWindow(*gWindows[place]) &&
           GetToolWindowState(place, &left, &top, &name, includeHidden ? 1 : 0, &displayed) &&
           !name.IsEmpty() && left > kUnknownPosition;
}

} // namespace

void GeneralPrefs::SaveWindowPositions() {
    String path;
    GetUserFile(path);
    const char16_t* file = path.Text();
    String previousDrawWin;
    IniGetString(kLayoutSection, u"DrawWin", u"", &previousDrawWin, file);
    IniDeleteSection(kLayoutSection, file);

    // A window that does not exist (no frame yet) leaves its key out, so the next start maximises it.
    String text;
    if (FormatPlacement(kFrameWindow, false, text))
        IniPutString(kLayoutSection, u"FrameWin", text.Text(), file);

    // One drawing window gives the placement of the next start's; with none or several the earlier
    // placement stays.
    const WindowRecord* drawing = nullptr;
    for (int place = 0; place < kWindowPlaces && !drawing; ++place) {
        if (gWindows[place] && gWindows[place]->kind == kDrawingWindowKind)
            drawing = gWindows[place];
    }
    if (drawing && CountDrawingWindows(2) == 1 && FormatPlacement(drawing->windowNumber, true, text)) {
        IniPutString(kLayoutSection, u"DrawWin", text.Text(), file);
    } else if (!previousDrawWin.IsEmpty()) {
        IniPutString(kLayoutSection, u"DrawWin", previousDrawWin.Text(), file);
    }

    for (int place = 0; place < kWindowPlaces; ++place) {
        if (!HasKnownToolPosition(place, false))
            continue;
        int32_t left, top;
        String name;
        int16_t displayed = 0;
        GetToolWindowState(place, &left, &top, &name, 0, &displayed);
        // Palettes that are not shown are not written, so they stay hidden after a restore.
        if (displayed || gWindows[place]->kind == kTrackballWindowKind)
            SavePaletteWindowState(gWindows[place], file, kLayoutSection);
    }

    SelectMaskNotify(32);
    FontChooserCommand(5, 0);
    ObjectInfoCommand(100);
    ModelExplorerCommand(100, 0);
    SnapFiltersCommand(100);
    BomDialogCommand(100);

    for (const ColorPalette& color : kColorPalettes) {
        IniDeleteSection(color.name, file);
        PopupPalette* palette = nullptr;
        if (!FindPopupPalette(color.number, &palette) || !palette)
            continue;
        IniPutPair(kLayoutSection, color.name, palette->left, palette->top, file);
        IniPutPair(color.name, u"BtnWdHt", palette->buttonWidth, palette->buttonHeight, file);
        IniPutPair(color.name, u"BtnRowsCols", palette->rows, palette->columns, file);
        IniPutBool(color.name, u"Displayed", palette->displayed != 0, file);
    }
}

void GeneralPrefs::RestoreWindowPositions() {
    HandlePaletteEvent(-1, 0, 0, 2);
    RefreshAllDialogs(0);
    if (gAppState) {
        for (int kind : kHiddenAuxKinds)
            RefreshWindow(static_cast<int16_t>(gAppState->GetAuxWindowId(kind)), 4);
    }

    String path;
    GetUserFile(path);
    if (!IniSectionExists(kLayoutSection, path.Text()))
        GetSystemFilePath(kSystemFilesFolder, kShippedLayoutFile, &path);
    const char16_t* file = path.Text();
    gCalcVariables.LoadUserMacros(file);

    int32_t left = 0, top = 0, width = 0, height = 0;
    switch (ReadPlacement(u"FrameWin", file, &left, &top, &width, &height)) {
    case Placement::Maximized:
        SYS_SizeWindow(kFrameWindow, 0, 0);
        break;
    case Placement::Iconic:
        SYS_SizeWindow(kFrameWindow, -1, -1);
        break;
    case Placement::Rectangle:
        ClampRectToScreen(&left, &top, &width, &height);
        SYS_MoveWindow(kFrameWindow, left, top, false);
        SYS_SizeWindow(kFrameWindow, width, height);
        break;
    case Placement::Unreadable:
        break;
    }

    for (const ColorPalette& color : kColorPalettes) {
        PopupPalette* palette = nullptr;
        if (!FindPopupPalette(color.number, &palette) || !palette)
            continue;
        int32_t x, y, w, h, r, c;
        if (!IniGetPair(kLayoutSection, color.name, &x, &y, file) ||
            !IniGetPair(color.name, u"BtnWdHt", &w, &h, file) ||
            !IniGetPair(color.name, u"BtnRowsCols", &r, &c, file))
            continue;
        palette->buttonWidth = static_cast<int16_t>(w);
        palette->buttonHeight = static_cast<int16_t>(h);
        palette->rows = static_cast<int16_t>(r);
        palette->columns = static_cast<int16_t>(c);
        palette->cellCount = static_cast<int16_t>(r * c);
        // The bottom leaves room for the palette's caption.
        int32_t right = (w - 1) * c + x + 1;
        int32_t bottom = (h - 1) * r + y + 25;
        SYS_SizeWindow(palette->windowNumber, right - x, bottom - y);
        if (IniGetBool(color.name, u"Displayed", 1, file))
            HandlePaletteEvent(color.number, x, y, 3);
        else
            SYS_MoveWindow(palette->windowNumber, x, y, false);
    }

    bool drawingPlaced = false;
    for (int place = 0; place < kWindowPlaces; ++place) {
        WindowRecord* window = gWindows[place];
        if (!window)
            continue;
        if (window->kind == kDrawingWindowKind) {
            if (!drawingPlaced)
                PlaceDrawingWindowFromFile(place, file);
            drawingPlaced = true;
            continue;
        }
        if (!HasKnownToolPosition(place, true))
            continue;
        bool flipped = false;
        PopupPalette* palette = window->palette;
        LoadPaletteWindowState(window, file, kLayoutSection, &flipped);
        // A palette of the other orientation was flipped into a new window with a new record, appended
        // to the table: read its keys once more for its new shape, and look at this place again, which
        // now holds the next record.
        if (flipped && palette) {
            if (FindWindowRecord(palette->windowNumber, &window) && window)
                LoadPaletteWindowState(window, file, kLayoutSection, &flipped);
            --place;
        }
    }

    SelectMaskNotify(16);
    FontChooserCommand(4, 0);
    ObjectInfoCommand(99);
    ModelExplorerCommand(99, 0);
    SnapFiltersCommand(99);
    BomDialogCommand(99);
}

void GeneralPrefs::ClearWindowPositions() {
    String path;
    GetUserFile(path);
    IniDeleteSection(kLayoutSection, path.Text());
    for (const ColorPalette& color : kColorPalettes)
        IniDeleteSection(color.name, path.Text());
}

void GeneralPrefs::PlaceDrawingWindow(int index) {
    String path;
    GetUserFile(path);
    PlaceDrawingWindowFromFile(index, path.Text());
}

void PlaceDrawingWindowFromFile(int index, const char16_t* file) {
    if (index < 0 || index >= kWindowPlaces || !gWindows[index] ||
        gWindows[index]->kind != kDrawingWindowKind)
        return;
    WindowRecord& window = *gWindows[index];
    int32_t left = 0, top = 0, width = 0, height = 0;
    switch (ReadPlacement(u"DrawWin", file, &left, &top, &width, &height)) {
    case Placement::Maximized:
        SYS_SizeWindow(window.windowNumber, 0, 0);
        break;
    case Placement::Iconic:
        SYS_SizeWindow(window.windowNumber, -1, -1);
        break;
    case Placement::Rectangle:
        window.SetPlacement(left, top, width, height);
        break;
    case Placement::Unreadable:
        break;
    }
}
