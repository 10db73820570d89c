// Printing the current window, the printer set-up and the file summary.
#include "Shell/WindowPrinting.h"

#include "Dialogs/ColorPrefs.h"
#include "Dialogs/FileSummaryDialog.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/PrintPages.h"
#include "Drafting/TextEntity.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Platform/SysAlerts.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "Platform/SysPrint.h"
#include "Platform/SysWindowNumbers.h"
#include "Platform/WindowRecord.h"
#include "Shell/MessageBox.h"
#include "UserIo/DialogManager.h"
#include "UserIo/PopupPalette.h"
#include "Views/WindowTable.h"

#include <algorithm>

namespace {

// The bottom rows of a drawing window that the picture leaves out.
constexpr int32_t kLeftOutRows = 24;

bool IsSummaryText(const DrawingEntity* entity, int field) {
    return entity->attributes.kind == kTextKind && entity->attributes.subtype == kTextData &&
           entity->attributes.erased == kErasedNone &&
           static_cast<const TextEntity*>(entity)->GetBoxAlignment() == field;
}

// Shows palettes, dialogs and the side windows again, and the window in its own colours.
void HideToolWindows(bool hide) {
    if (hide) {
        HandlePaletteEvent(-1, 0, 0, 7);
        RefreshAllDialogs(0);
        if (gAppState) {
            RefreshWindow(static_cast<int16_t>(gAppState->GetAuxWindowId(14)), 4);
            RefreshWindow(static_cast<int16_t>(gAppState->GetAuxWindowId(kTrackballSlot)), 4);
        }
        return;
    }
    RefreshAllWindows(1);
    RefreshAllDialogs(1);
    if (gAppState && gAppState->IsAuxWindowShown(kTrackballSlot))
        RefreshWindow(static_cast<int16_t>(gAppState->GetAuxWindowId(kTrackballSlot)), 2);
}

// The window drawn again at once, as its paint would draw it, so that the picture taken next shows it.
void RepaintWindow(int16_t window) {
    PumpPaintMessages();
    SYS_InvalidateWindowRect(window, 0, 0, 4096, 4096);
    WindowRecord* record = nullptr;
    if (FindWindowRecord(window, &record) && record)
        record->Redraw();
    PumpPaintMessages();
}

// The window's picture, without its bottom rows, as large as fits the page: whole multiples of its
// pixels where it fits, else scaled down.
bool PrintWindowPicture(SysPrintJob* job, int16_t window) {
    int32_t top = 0, bottom = 0, left = 0, right = 0;
    int32_t w = 0, h = 0;
    SYS_GetPageRect(job, &top, &bottom, &left, &right);
    SYS_GetWindowSize(window, &w, &h);
    const int32_t sourceWidth = w - 1, sourceHeight = h - kLeftOutRows;
    const int32_t pageWidth = right - left + 1, pageHeight = bottom - top + 1;
    double scale = std::min(pageWidth / sourceWidth, pageHeight / sourceHeight);
    if (scale < 1.0)
        scale = std::min(double(pageWidth) / sourceWidth, double(pageHeight) / sourceHeight);
    const int32_t width = int32_t(sourceWidth * scale), height = int32_t(sourceHeight * scale);
    const int32_t x = (pageWidth - width) / 2, y = (pageHeight - height) / 2;
    if (!SYS_StartPage(job))
        return false;
    const bool drawn = SYS_CanStretchBlt(job) &&
                       SYS_PrintScreenArea(job, x, y, width, height, window, 0, 0, sourceWidth, sourceHeight);
    SYS_EndPage(job);
    return drawn;
}

} // namespace

String GetSummaryField(int field) {
    String out;
    if (!gDrawing)
        return out;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        if (node->entity && IsSummaryText(node->entity, field)) {
            String text;
            static_cast<TextEntity*>(node->entity)->GetLongText(text);
            out = text;
        }
    }
    return out;
}

bool SetSummaryField(const String& text, int field) {
    if (!gDrawing)
        return false;
    bool changed = false;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        if (node->entity && IsSummaryText(node->entity, field)) {
            static_cast<TextEntity*>(node->entity)->SetLongText(text.Text());
            changed = true;
        }
    }
    if (changed)
        return true;
    auto* entity = new TextEntity(Vec3{0.0, 0.0, 0.0});
    entity->attributes.subtype = kTextData;
    entity->attributes.displayed = 0;
    // Owned, so that it cannot be picked and object counts pass it by; its kind keeps it in the file.
    entity->attributes.ownerState = 1;
    entity->SetHeight(1.0, true);
    entity->SetBoxAlignment(uint8_t(field));
    entity->SetLongText(text.Text());
    gDrawing->AddEntity(entity);
    return false;
}

void FileSummaryCommand() {
    static constexpr int kFields[8] = {1, 2, 3, 4, 6, 7, 8, 9};
    FileSummaryDialog dialog;
    for (int i = 0; i < 8; ++i)
        dialog.fields[i] = GetSummaryField(kFields[i]);
    if (dialog.RunModal() == 0)
        return;
    for (int i = 0; i < 8; ++i)
        SetSummaryField(dialog.fields[i], kFields[i]);
}

void PrintSetupCommand() {
    if (!gAppState || !gAppState->printLayout)
        return;
    // The platform's dialog makes the layout follow the chosen paper and refits every layout.
    SYS_PrintSetupDialog(-1);
}

bool PrintCurrentWindow(int16_t mode) {
    if (!gAppState || !SYS_IsValidWindow(gAppState->currentWindow) || !gAppState->printLayout)
        return false;
    const int16_t window = gAppState->currentWindow;
    if (!SYS_PrintDialog(-1))
        return false;
    // A window without a picture of at least one pixel above its left-out rows has nothing to print.
    int32_t w = 0, h = 0;
    SYS_GetWindowSize(window, &w, &h);
    if (w < 2 || h < kLeftOutRows + 1) {
        ShowMessageBox(1, StringRef(5916).GetString(), String());
        return false;
    }

    ColorPrefs* colors = gPrefsManager ? gPrefsManager->colorGroup : nullptr;
    const RgbColor white{255, 255, 255};
    bool onWhite = false;
    if (colors && colors->background.Differs(white)) {
        if (mode == -1) {
            const int answer = SYS_AskYesNoCancel(StringRef(861).GetString().Text());
            if (answer == 4 || answer == 0)
                return false;
            onWhite = answer == 2;
        } else {
            onWhite = mode == 0;
        }
    }
    const RgbColor background = colors ? colors->background : white;
    if (onWhite) {
        colors->background = white;
        SYS_SetWindowBackColor(window, white);
    }

    HideToolWindows(true);
    PumpPaintMessages();
    if (mode != -2)
        RepaintWindow(window);

    SysPrintJob* job = SYS_StartPrintJob(nullptr);
    const bool started = job != nullptr;
    if (job) {
        const bool printed = PrintWindowPicture(job, window);
        SYS_EndPrintJob(&job, printed);
    }

    if (onWhite) {
        colors->background = background;
        SYS_SetWindowBackColor(window, background);
    }
    HideToolWindows(false);
    RepaintWindow(window);
    return started;
}
