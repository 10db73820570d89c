// The model explorer: a modeless, resizable tool window beside the drawing windows whose tabs hold the
// object tree, the drawing's layer tree and the symbol library, and its command entry.
#pragma once

#include "Dialogs/ExplorerPane.h"
#include "Dialogs/LayersPane.h"
#include "Dialogs/ObjectTreePane.h"
#include "UserIo/DialogBase.h"

#include <cstdint>

class TabControl;

class ModelExplorer : public DialogBase {
public:
    // Builds the window hidden, with its tab control and the three panes.
    ModelExplorer(int32_t clientWord, ControlFlags style);
    // Saves the selected tab and the placement; the panes go with the tab control.
    ~ModelExplorer() override;

    void OnEvent(int32_t id, vekEvent& event) override;
    // The pane with that id among the tabs' pages, the first for 0; null for none.
    ExplorerPane* GetPane(int32_t paneId) const;
    void SelectPane(int32_t paneId);
    // Places the tab control inside the client size and hands each pane the page area.
    void Layout(int32_t width, int32_t height);
    TabControl* Tabs() const { return mTabs; }

private:
    void OnDialogEvent(vekEvent& event);

    TabControl* mTabs = nullptr;
    ExplorerPane* mObjectTree = nullptr;
    ExplorerPane* mLayers = nullptr;
    ExplorerPane* mSymbols = nullptr;
};

// The one explorer window, null until it is first needed and after tear-down.
extern ModelExplorer* gModelExplorer;

// The window's command entry: 1 opens (selecting the pane when not 0), -1 hides, -2 toggles, 0 destroys,
// -6 creates it hidden, -4/-5 enable and disable it, 99 reopens it at start-up when "DisplayAtStartup"
// says so, 100 writes that key at quit; any other code only asks. 1 when the window is shown after the
// step, else -1.
int32_t ModelExplorerCommand(int16_t code, int32_t paneId);
// The explorer's pane of that id, the window created (and shown when `open`) first; null without one.
ExplorerPane* GetExplorerPane(int32_t paneId, int open);
// The layers pane, whose filter and parent layer the other layer lists follow; null without a window.
LayersPane* GetLayersPane(int open);
// After a drawing was opened or a window got a new document state: counts a layer change and refreshes
// the object tree.
void NotifyModelExplorer();

// The object tree's refresh as the rest of the program asks for it (RefreshObjectTree's modes): 0 after a
// selection change or a new current window, 1 after a regeneration pass, 2 before a drawing closes.
void UpdateObjectTree(int mode);

// The layers pane's change counter: 0 reports a layer change (cheap, from anywhere); any other value,
// from the idle loops, refills the pane when changes were reported. Answers the argument, or the
// window refresh's result when it refilled.
int RefreshLayersPaneIfChanged(int idle);
