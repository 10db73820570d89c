// The "File Summary" dialog: the eight texts of the drawing's summary.
#pragma once

#include "Foundation/String.h"
#include "UserIo/DialogBase.h"

#include <cstdint>

// Shows the eight texts in its edits when it opens and takes them back on OK; Cancel leaves them as the
// caller set them.
class FileSummaryDialog : public DialogBase {
public:
    FileSummaryDialog();
    void OnEvent(int32_t id, vekEvent& event) override;

    // Title, Subject, Author, Manager, Company, Category, Keywords, Comments.
    String fields[8];
};
