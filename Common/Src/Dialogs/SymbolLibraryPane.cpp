// The symbol library pane.
#include "Dialogs/SymbolLibraryPane.h"

#include "Foundation/StringTable.h"

SymbolLibraryPane* gSymbolLibraryPane = nullptr;

SymbolLibraryPane::SymbolLibraryPane(DialogBase* dialog, const IntRect&, int32_t)
    : ExplorerPane(dialog, kSymbolLibraryPaneId, StringRef(1821).GetText()) {
    if (!gSymbolLibraryPane)
        gSymbolLibraryPane = this;
}

SymbolLibraryPane::~SymbolLibraryPane() {
    if (gSymbolLibraryPane == this)
        gSymbolLibraryPane = nullptr;
}
