// The Pick Object dialog: when a pick hits several objects, the user chooses one from a list; the
// candidate under the mouse is highlighted in the drawing, on top of the others.
#pragma once

#include "UserIo/DialogBase.h"

#include <cstdint>

struct PickRecord;
struct SelectRequest;
class ListBox;

class PickObjectDialog : public DialogBase {
public:
    // At most the first ten candidates are offered. Without candidates or request the dialog gets no
    // controls and ends at once with 0.
    PickObjectDialog(PickRecord* candidates, int16_t count, const SelectRequest* request, SysObject* owner,
                     int32_t style);
    void OnEvent(int32_t id, vekEvent& event) override;

    // The candidate that list line `line` stands for; -1 for none. Candidates that get no line leave no
    // gap, so a line never stands for a neighbour.
    int16_t CandidateOfLine(int32_t line) const;
    int32_t LineCount() const { return mLineCount; }
    // Makes the line current and highlights its candidate on top of the others.
    void SetCurrentLine(int32_t line);
    // The text of a candidate's line; false when the candidate gets no line.
    bool LineText(int16_t candidate, String& out) const;
    // The selected states saved when the dialog opened come back (once); with acceptance the current
    // line's candidate is then the one selected.
    void Restore(bool accept);

private:
    void Fill();
    void Place(int32_t cursorX, int32_t cursorY);
    void RefreshHighlight();
    bool PicksMarkKind(int16_t kind) const;

    PickRecord* mCandidates = nullptr;
    int16_t mCount = 0;
    const SelectRequest* mRequest = nullptr;
    ListBox* mList = nullptr;
    int16_t mTracking = 1;
    int32_t mCurrent = -1;
    int16_t mLines[10] = {};
    int32_t mLineCount = 0;
    bool mRestored = false;
};

// The dialog's left edge: its list two pick boxes and 5 pixels right of the cursor, or, when the dialog
// would pass the right edge of the screen area, mirrored to the cursor's left, 10 pixels further.
int32_t PickObjectDialogLeft(int32_t cursorX, int32_t width, int32_t pickBox, int32_t areaRight);

// Lists the candidates modally; 1 when one was chosen (its entity, or its face or edge mark, is left
// selected), 0 when cancelled.
int16_t RunPickObjectDialog(PickRecord* candidates, int16_t count, SelectRequest* request, int reserved,
                            int flags);
