// The base of the model explorer's panes and their ids.
#pragma once

#include "UserIo/DialogPane.h"

#include <cstdint>

// Pane ids of the explorer's tabs.
constexpr int32_t kObjectTreePaneId = 1;
constexpr int32_t kLayersPaneId = 2;
constexpr int32_t kSymbolLibraryPaneId = 3;

// The base of the explorer's panes: a pane that lays its controls out in the page rectangle it is
// handed on every relayout, creating them on the first call.
class ExplorerPane : public DialogPane {
public:
    ExplorerPane(DialogBase* dialog, int32_t id, const char16_t* title) : DialogPane(dialog, id, title, 0) {}
    // Asks the pane to bring itself up to date when the window opens; true when it did.
    virtual bool Update() { return true; }
    virtual void SetRect(const IntRect&) {}
};
