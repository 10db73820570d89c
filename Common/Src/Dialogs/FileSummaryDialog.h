// The "File Summary" dialog: the eight texts of the drawing's summary.
#pragma once

#include "Foundation/String.h"

#include <cstdint>

class FileSummaryDialog {
public:
    // 1 when the user confirmed (the texts are then the edited ones), 0 otherwise.
    int16_t RunModal();

    // Title, Subject, Author, Manager, Company, Category, Keywords, Comments.
    String fields[8];
};
