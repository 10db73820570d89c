// Progress feedback of long operations: the progress window and the animated wait cursor.
#pragma once

#include "Foundation/String.h"
#include "UserIo/DialogBase.h"

#include <cstdint>

class ProgressBar;

// The progress window: one label and bar, optionally (flag 1) a second label and bar or (flag 4) a
// second label alone, and (flag 2) a Cancel button.
class ProgressDialog : public DialogBase {
public:
    // Without owner; `extraHeight` is added to the window's height.
    ProgressDialog(int32_t flags, int32_t extraHeight, ControlFlags style);
    // Owned by the prompt bar, with one label and bar and no Cancel button.
    explicit ProgressDialog(SysObject* owner);
    void OnEvent(int32_t id, vekEvent& event) override;

    // The first or second bar at fraction x 100 percent; waiting paint messages are processed when the
    // position changed.
    void SetFraction(double fraction);
    void SetFraction2(double fraction);
    // Sets a label (null clears it) unless it already holds the text and force is 0.
    void SetLabel1(const char16_t* text, int16_t force);
    void SetLabel2(const char16_t* text, int16_t force);
    int16_t IsCancelled() const { return cancelled; }
    int32_t Position1() const;

    int32_t options = 0;
    int32_t extraHeight = 0;
    String label1;
    ProgressBar* bar1 = nullptr;
    String label2;
    ProgressBar* bar2 = nullptr;
    int16_t cancelled = 0;

private:
    void Build();
    static void SetBar(ProgressBar* bar, double fraction);
    void SetLabel(int32_t id, String& stored, const char16_t* text, int16_t force);
};

// The wait cursor's frames: the registered cursors 421 to 432, ending with 0.
extern const int32_t gWaitCursorIds[13];
extern uint8_t gWaitCursorFrame;
extern uint32_t gWaitCursorTime;

// Shows count / total in the prompt bar's progress window, only while the application's busy flag is
// set, nothing prints, and the total is at least 5; an empty text keeps the label.
void ShowProgress(const String& text, int32_t total, int32_t count);
// Closes the progress window; it is kept for the next progress unless forced or the bar is hidden.
void EndProgress(int force);

// Advances the animated wait cursor, at most every 3/60 s, while the busy flag is set (or before the
// application state exists).
void SpinWaitCursor();
