// The snap filters dialog.
#include "Tools/SnapFilters.h"

#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/SnapManager.h"
#include "Shell/MenuBar.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ToolkitEvents.h"

namespace {

constexpr const char16_t* kSnapFiltersSection = u"SnapFiltersDlg";
constexpr const char16_t* kStartupKey = u"DisplayAtStartup";
constexpr int32_t kSnapMenuGroup = 138;
constexpr int32_t kSnapMenuItem = 12;
constexpr int32_t kSnapSwitchBox = 101;
constexpr int32_t kResyncBox = 123;
constexpr int32_t kWorkPlaneOnlyBox = 124;
// A mode box's snap mode is its id less this.
constexpr int32_t kModeBase = 101;

struct SnapBox {
    int32_t id;
    uint32_t text;
};

// In creation order.
constexpr SnapBox kBoxes[] = {
    {101, StringNo(2568)}, {103, StringNo(2569)}, {102, StringNo(2570)}, {105, StringNo(2571)},
    {112, StringNo(2572)}, {119, StringNo(2573)}, {104, StringNo(2574)}, {121, StringNo(2575)},
    {106, StringNo(2576)}, {123, StringNo(2577)}, {110, StringNo(4444)}, {124, StringNo(5216)},
};

SnapFiltersDialog* gSnapFiltersDialog = nullptr;

String SettingsPath() {
    String* path = GetSystemFilePath(3, 1);
    return path ? *path : String(u"");
}

bool IsModeBox(int32_t id) {
    return id != kSnapSwitchBox && id != kResyncBox && id != kWorkPlaneOnlyBox;
}

bool IsShown() {
    return gSnapFiltersDialog && gSnapFiltersDialog->IsOpen();
}

// The menu entry and the Window menu's shown flag follow the dialog.
void MarkShown(bool shown) {
    if (gMainMenuBar)
        gMainMenuBar->CheckItem(kSnapMenuGroup, kSnapMenuItem, shown);
    if (gAppState)
        gAppState->SetAuxWindowShown(kSnapMenuItem, shown ? 1 : 0);
}

void Open() {
    if (!gSnapFiltersDialog) {
        auto* dialog = new SnapFiltersDialog;
        if (!dialog->Window()) {
            delete dialog;
            return;
        }
        gSnapFiltersDialog = dialog;
    }
    gSnapFiltersDialog->RunModal();
}

} // namespace

SnapFiltersDialog::SnapFiltersDialog()
    : DialogBase(nullptr, StringRef(2567).GetString().Text(), IntRect{100, 100, 196, 286}, kDialogSystemMenu,
                 0, kSnapFiltersSection) {
    if (!Window())
        return;
    SetMenuCommand(kSnapMenuGroup, kSnapMenuItem);
    IntRect rect{12, 3, 84, 16};
    for (size_t i = 0; i < sizeof(kBoxes) / sizeof(kBoxes[0]); ++i) {
        AddControl(new CheckBox(this, kBoxes[i].id, 0, StringRef(kBoxes[i].text).GetString().Text(), rect));
        if (i == 0) {
            rect = IntRect{rect.left - 8, rect.top + 18, rect.right + 8, rect.bottom + 18};
        } else {
            rect.top += 15;
            rect.bottom += 15;
        }
    }
    FinishLayout(0x10000000, nullptr);
}

SnapFiltersDialog::~SnapFiltersDialog() {
    MarkShown(false);
}

int16_t SnapFiltersDialog::Refresh() {
    if (!gSnapManager)
        return 0;
    const bool on = gSnapManager->IsSnapEnabled(1);
    for (const SnapBox& box : kBoxes) {
        auto* check = static_cast<CheckBox*>(FindControl(box.id));
        if (!check)
            continue;
        if (box.id == kSnapSwitchBox) {
            check->SetCheck(on ? 1 : 0);
            continue;
        }
        bool value = false;
        if (box.id == kResyncBox)
            value = gSnapManager->ResyncOption(-1) != 0;
        else if (box.id == kWorkPlaneOnlyBox)
            value = gSnapManager->WorkPlaneOnlyOption(-1) != 0;
        else
            value = gSnapManager->IsModeOn(box.id - kModeBase);
        check->SetCheck(on && value ? 1 : 0);
        check->Enable(on);
    }
    return 1;
}

void SnapFiltersDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId) {
        if (event.reason == kEventDialogOpening) {
            Refresh();
            MarkShown(true);
            event.handled = 1;
        } else if (event.reason == kEventDialogClosed) {
            MarkShown(false);
            event.handled = 1;
        }
        return;
    }
    if (event.reason != kEventCheckClick || !gSnapManager)
        return;
    auto* check = static_cast<CheckBox*>(FindControl(id));
    if (!check)
        return;
    const bool checked = check->IsChecked();
    if (id == kSnapSwitchBox) {
        gSnapManager->SetSnapEnabled(1, checked);
        Refresh();
    } else if (id == kResyncBox) {
        gSnapManager->ResyncOption(checked ? 1 : 0);
    } else if (id == kWorkPlaneOnlyBox) {
        gSnapManager->WorkPlaneOnlyOption(checked ? 1 : 0);
        gSnapManager->SetMode(2);
    } else if (IsModeBox(id)) {
        gSnapManager->SetModeFlag(id - kModeBase, checked, true);
    }
}

void SnapFiltersCommand(int16_t code) {
    switch (code) {
    case 0:
        delete gSnapFiltersDialog;
        gSnapFiltersDialog = nullptr;
        break;
    case 1:
        Open();
        break;
    case -1:
        if (gSnapFiltersDialog)
            gSnapFiltersDialog->Close();
        break;
    case -2:
        if (IsShown())
            gSnapFiltersDialog->Close();
        else
            Open();
        break;
    case 99: {
        const String path = SettingsPath();
        if (!path.IsEmpty() && IniGetBool(kSnapFiltersSection, kStartupKey, 0, path.Text())) {
            gCommandState = 1;
            Open();
        }
        break;
    }
    case 100: {
        const String path = SettingsPath();
        if (!path.IsEmpty())
            IniPutBool(kSnapFiltersSection, kStartupKey, IsShown(), path.Text());
        break;
    }
    default:
        break;
    }
}

int16_t RefreshSnapFiltersDialog() {
    return gSnapFiltersDialog ? gSnapFiltersDialog->Refresh() : 0;
}

SnapFiltersDialog* GetSnapFiltersDialog() {
    return gSnapFiltersDialog;
}
