// The model explorer's symbol library pane: a folder tree of the installation's symbol drawings, a
// splitter, and the pictures of the chosen folder's drawings, which the user drags onto a drawing.
#pragma once

#include "Dialogs/ExplorerPane.h"

class SymbolLibraryPane : public ExplorerPane {
public:
    SymbolLibraryPane(DialogBase* dialog, const IntRect& rect, int32_t flags);
    ~SymbolLibraryPane() override;
};

extern SymbolLibraryPane* gSymbolLibraryPane;
