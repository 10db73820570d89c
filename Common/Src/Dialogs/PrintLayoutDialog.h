// The print layout dialog of a drawing window.
#pragma once

#include <cstdint>

class PrintLayout;

class PrintLayoutDialog {
public:
    explicit PrintLayoutDialog(PrintLayout* layout) : layout(layout) {}
    // 1 when the user confirmed a changed layout, 0 otherwise.
    int16_t RunModal();

    PrintLayout* layout;
};
