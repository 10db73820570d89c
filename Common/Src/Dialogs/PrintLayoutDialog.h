// The print layout dialog of a drawing window, and the command that prints its layers.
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

// Prints the layers of the drawing one by one (0xFFFF: every layer).
void PrintLayersCommand(int32_t layers);
