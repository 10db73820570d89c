// The Interference Check Results dialog: the rows an interference check made, whether its new solids
// stay, and the rows saved as a log file or printed as a paged report.
#pragma once

#include "Foundation/String.h"
#include "UserIo/DialogBase.h"

#include <cstdint>
#include <vector>

class vekEvent;

// The rows of the dialog that runs now; null while none runs. Saving and printing read the rows here.
extern const std::vector<String>* gInterferenceRows;

class InterferenceResultsDialog : public DialogBase {
public:
    InterferenceResultsDialog();
    ~InterferenceResultsDialog() override;
    // OK ends with the keep box's state; Save and Print act and leave the dialog open.
    void OnEvent(int32_t id, vekEvent& event) override;
};

// The button handlers: ask for a log file and write the rows into it; print the rows. Each acts only on
// a click and marks the event handled.
void SaveInterferenceList(vekEvent& event);
void PrintInterferenceReport(vekEvent& event);

// Writes the log: title, a blank line, the headings, the rule and every row, each as UTF-8 after the
// byte-order mark; a line longer than 1,023 bytes is cut at a whole character. False when the file cannot
// be written.
bool WriteInterferenceLog(const String& path, const std::vector<String>& rows);
// Prints the rows as a paged report in a new print job; false when no job started or a page failed.
bool PrintInterferenceRows(const std::vector<String>& rows);
