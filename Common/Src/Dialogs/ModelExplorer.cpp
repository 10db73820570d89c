// The model explorer window: its construction with the three panes, the remembered tab, the layout of
// the tab control, and the command that creates, shows, hides and destroys it.
#include "Dialogs/ModelExplorer.h"

#include "Dialogs/SymbolLibraryPane.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Platform/SysControls.h"
#include "Shell/MenuBar.h"
#include "UserIo/TabControl.h"
#include "UserIo/ToolkitEvents.h"

// Keeps one explorer window behind a global pointer and drives it through ModelExplorerCommand,
// which creates it on first need. Closing the window leaves the object in place, so "exists" and
// "is shown" are separate states; code 0 destroys it and clears the pointer. The constructor puts
// three panes into a tab control, the opening event restores the remembered tab, and the
// destructor saves the current one. Events of the controls go through the tab control to the
// panes.
ModelExplorer* gModelExplorer = nullptr;

namespace {

constexpr int32_t kTabsId = 11;
constexpr int32_t kMenuGroup = 138;
constexpr int32_t kMenuItem = 14;
constexpr ControlFlags kExplorerStyle = 0xC000008;
constexpr int32_t kPlaceOverMain = 0x10000000;
// The window's name: also its section in the dialogs settings file, so it never changes.
constexpr const char16_t* kSection = u"Model Explorer";
constexpr const char16_t* kStartupKey = u"DisplayAtStartup";
constexpr const char16_t* kTabKey = u"CurTab";
const IntRect kDefaultRect{0, 0, 241, 325};
const IntRect kPaneRect{5, 5, 241, 325};

bool IsShown() {
    return gModelExplorer && gModelExplorer->IsOpen();
}

// True also when the window already exists. If the toolkit window cannot be made, the object is
// deleted and the global stays null, so a later call tries again.
bool Create() {
    if (gModelExplorer)
        return true;
    auto* explorer = new ModelExplorer(0, kExplorerStyle);
    if (!explorer->Window()) {
        delete explorer;
        return false;
    }
    gModelExplorer = explorer;
    gModelExplorer->SetMenuCommand(kMenuGroup, kMenuItem);
    return true;
}

void Open(int32_t paneId) {
    if (!Create())
        return;
    if (!gModelExplorer->IsOpen())
        gModelExplorer->RunModal();
    // The pane is selected after opening, because the opening event picks the remembered tab and
    // would override an earlier choice.
    if (paneId != 0 && gModelExplorer->IsOpen())
        gModelExplorer->SelectPane(paneId);
}

// The user's dialogs settings file; empty when its path cannot be formed.
String SettingsPath() {
    String* path = GetSystemFilePath(3, 1);
    return path ? *path : String(u"");
}

} // namespace

ModelExplorer::ModelExplorer(int32_t clientWord, ControlFlags style)
    : DialogBase(nullptr, StringRef(1104).GetText(), kDefaultRect, style, clientWord, kSection) {
    // Without a window mTabs stays null, which is the state the other methods and the destructor
    // test for.
    if (!Window())
        return;
    mObjectTree = new ObjectTreePane(this, kPaneRect, 0);
    mLayers = new LayersPane(this, kPaneRect, 0);
    mSymbols = new SymbolLibraryPane(this, kPaneRect, 0);
    mTabs = new TabControl(this, kTabsId, kStyleContainer, kDefaultRect);
    AddControl(mTabs);
    mTabs->AddPage(mObjectTree);
    mTabs->AddPage(mLayers);
    mTabs->AddPage(mSymbols);
    IntRect area;
    // The panes start with a provisional rectangle and get the real page area here; if it cannot
    // be read, they keep the first one.
    if (SYS_GetTabPageRect(mTabs->Window(), &area)) {
        mObjectTree->SetRect(area);
        mLayers->SetRect(area);
        mSymbols->SetRect(area);
    }
    // Integer halves of the default size: 241 by 325 gives 120 by 162.
    SetSizeLimits(uint16_t(kDefaultRect.right / 2), uint16_t(kDefaultRect.bottom / 2), 0, 0);
    FinishLayout(kPlaceOverMain, nullptr);
}

ModelExplorer::~ModelExplorer() {
    const String& path = GetSettingsFile();
    char16_t title[256] = {};
    int32_t index = -1;
    // The tab is remembered by its title, not its index, to match SelectPageByName on opening. It
    // must be read before Clear below removes the pages.
    if (mTabs && !path.IsEmpty() && SYS_GetCurrentTab(mTabs->Window(), &index, title, 256) && index >= 0)
        IniPutString(GetSectionName().Text(), kTabKey, title, path.Text());
    SetAutoPlace();
    if (mTabs)
        mTabs->Clear();
}

ExplorerPane* ModelExplorer::GetPane(int32_t paneId) const {
    if (!mTabs)
        return nullptr;
    return static_cast<ExplorerPane*>(mTabs->Panes().FindPane(paneId));
}

void ModelExplorer::SelectPane(int32_t paneId) {
    if (mTabs)
        mTabs->SelectPage(paneId);
}

void ModelExplorer::Layout(int32_t width, int32_t height) {
    if (!mTabs)
        return;
    // The tab control is placed first because the page area asked for next depends on its size. A
    // client size of 300 by 400 gives a rectangle from (5, 5) to (290, 390).
    SetControlRect(kTabsId, IntRect{5, 5, width - 10, height - 10});
    IntRect area;
    if (!SYS_GetTabPageRect(mTabs->Window(), &area))
        return;
    mTabs->Panes().SetRect(area);
    // The three pointers are set whenever mTabs is, since the constructor makes the panes before
    // the tab control.
    for (ExplorerPane* pane : {mObjectTree, mLayers, mSymbols})
        pane->SetRect(area);
}

void ModelExplorer::OnDialogEvent(vekEvent& event) {
    if (event.reason == kEventDialogOpening) {
        const String& path = GetSettingsFile();
        String remembered;
        bool selected = false;
        if (mTabs && !path.IsEmpty() &&
            IniGetString(GetSectionName().Text(), kTabKey, u"", &remembered, path.Text()) > 0)
            selected = mTabs->SelectPageByName(remembered.Text());
        // Falls back to the first page when no title is stored or no page carries the stored one.
        if (!selected && mTabs)
            mTabs->SelectPage(0);
        for (ExplorerPane* pane : {mObjectTree, mLayers, mSymbols})
            pane->Update();
    } else if (event.reason == kEventSizeChanged) {
        if (auto* sized = dynamic_cast<DialogEvent*>(&event)) {
            Layout(sized->newWidth, sized->newHeight);
            event.handled = 1;
        }
    }
}

void ModelExplorer::OnEvent(int32_t id, vekEvent& event) {
    // Events of id 1 stop here and do not reach the panes.
    if (id == 1)
        return;
    if (id == kDialogId) {
        OnDialogEvent(event);
        return;
    }
    if (mTabs)
        mTabs->ForwardToPane(this, id, event);
}

int32_t ModelExplorerCommand(int16_t code, int32_t paneId) {
    switch (code) {
    case -2:
        if (IsShown())
            gModelExplorer->Close();
        else
            Open(paneId);
        break;
    case -1:
        if (gModelExplorer)
            gModelExplorer->Close();
        break;
    case 0:
        // The destructor saves the tab, so it runs before the pointer is cleared; deleting null
        // does nothing, so a repeated call is harmless.
        delete gModelExplorer;
        gModelExplorer = nullptr;
        return -1;
    case 1:
        Open(paneId);
        break;
    case -6:
        Create();
        break;
    case -4:
    case -5:
        if (gModelExplorer)
            gModelExplorer->Enable(code == -4);
        break;
    case 99: {
        const String path = SettingsPath();
        // The default of 0 keeps the explorer closed when the key has never been written.
        if (!path.IsEmpty() && IniGetBool(kSection, kStartupKey, 0, path.Text())) {
            gCommandState = 1;
            Open(paneId);
        }
        break;
    }
    case 100: {
        const String path = SettingsPath();
        // Without a window the stored key keeps its value. Code 100 must therefore come before
        // code 0, which removes the window whose state is saved here.
        if (!gModelExplorer)
            return -1;
        if (!path.IsEmpty())
            IniPutBool(kSection, kStartupKey, gModelExplorer->IsOpen(), path.Text());
        break;
    }
    default:
        break;
    }
    return IsShown() ? 1 : -1;
}

ExplorerPane* GetExplorerPane(int32_t paneId, int open) {
    // Code -6 ignores the pane id and leaves a window that is already shown as it is; code 1 also
    // brings the pane's tab to the front.
    ModelExplorerCommand(open ? 1 : -6, paneId);
    return gModelExplorer ? gModelExplorer->GetPane(paneId) : nullptr;
}

LayersPane* GetLayersPane(int open) {
    return static_cast<LayersPane*>(GetExplorerPane(kLayersPaneId, open));
}

void NotifyModelExplorer() {
    // Nothing is refreshed or counted while no explorer exists.
    if (!gModelExplorer)
        return;
    RefreshLayersPaneIfChanged(0);
    UpdateObjectTree(0);
}
