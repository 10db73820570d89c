// The Pick Object dialog.
#include "Tools/PickObjectDialog.h"

#include "Dialogs/PreferencesManager.h"
#include "Dialogs/SelectionPrefs.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityKinds.h"
#include "Model/SelectionSet.h"
#include "Platform/SysControls.h"
#include "Platform/SysEvents.h"
#include "Platform/SysSound.h"
#include "Platform/SysWindows.h"
#include "UserIo/Buttons.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ListBox.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/WindowTable.h"

#include <algorithm>

namespace {

constexpr int32_t kListId = 101;
constexpr int16_t kMostCandidates = 10;
// The request's part flags: faces (mark kind 6) and edges (mark kind 5).
constexpr int32_t kPicksFaces = 4;
constexpr int32_t kPicksEdges = 2;

int32_t PickBoxSize() {
    return gPrefsManager && gPrefsManager->selectionGroup ? gPrefsManager->selectionGroup->pickBoxSize : 8;
}

} // namespace

PickObjectDialog::PickObjectDialog(PickRecord* candidates, int16_t count, const SelectRequest* request,
                                   SysObject* owner, int32_t style)
    : DialogBase(owner, NumberedText(StringNo(2578)).Text(), IntRect{0, 0, 170, 197},
                 static_cast<ControlFlags>(style) | kModal, 0, u"Pick Object"),
      mCandidates(candidates), mCount(std::min<int16_t>(count, kMostCandidates)), mRequest(request) {
    if (!Window())
        return;
    if (!mCandidates || mCount <= 0 || !mRequest) {
        EndModal(0);
        return;
    }
    mList = new ListBox(this, kListId, 0, IntRect{0, 0, 170, 200});
    if (!AddControl(mList)) {
        delete mList;
        mList = nullptr;
    }
    AddControl(new PushButton(this, kIdOk, kDefaultButton, NumberedText(StringNo(128)).Text(),
                              IntRect{5, 0, 80, 19}));
    AddControl(
        new PushButton(this, kIdCancel, 0, NumberedText(StringNo(129)).Text(), IntRect{90, 0, 165, 19}));
    Fill();
}

bool PickObjectDialog::PicksMarkKind(int16_t kind) const {
    if (!mRequest)
        return false;
    return (kind == kPickFace && (mRequest->partFlags & kPicksFaces)) ||
           (kind == kPickEdge && (mRequest->partFlags & kPicksEdges));
}

bool PickObjectDialog::LineText(int16_t candidate, String& out) const {
    const PickRecord& record = mCandidates[candidate];
    DrawingEntity* entity = record.entity;
    if (!entity)
        return false;
    const bool marked = entity->vertexMarkCount > 0;
    const int16_t kind = record.pickKind;
    const int32_t item = record.FirstItem();
    const int16_t family = entity->GetFamily();
    if (family == kSolidKind) {
        const bool face = marked && kind == kPickFace && PicksMarkKind(kPickFace);
        const bool edge = !face && marked && kind == kPickEdge && PicksMarkKind(kPickEdge);
        // A solid hit on a part of a kind that the pick does not take is no choice.
        if (marked && !face && !edge)
            return false;
        String name;
        GetEntityDisplayName(entity, name);
        if (face || edge) {
            String part(u": ");
            part.Append(NumberedText(face ? StringNo(2270) : StringNo(2487)).Text());
            out.Format(u"%s%s %ld", name.Text(), part.Text(), static_cast<int32_t>(item));
        } else {
            out = name;
        }
        return true;
    }
    if (family == kSurfaceKind) {
        const bool edge = marked && kind == kPickEdge && PicksMarkKind(kPickEdge);
        out.Format(u"%s%s%s %ld", entity->GetLabelText().Text(), u": ",
                   NumberedText(edge ? StringNo(2487) : StringNo(2270)).Text(), static_cast<int32_t>(item));
        return true;
    }
    out = entity->GetLabelText();
    return true;
}

void PickObjectDialog::Fill() {
    mLineCount = 0;
    for (int16_t c = 0; c < mCount; ++c) {
        String line;
        if (mList && LineText(c, line)) {
            mList->AddItem(line.Text());
            mLines[mLineCount++] = c;
        }
        // Every candidate keeps its selected state aside while the dialog runs.
        DrawingEntity* entity = mCandidates[c].entity;
        if (!entity)
            continue;
        entity->attributes.spareByte = entity->attributes.selected;
        entity->attributes.selected = 0;
        entity->Display(kDrawInvalidate);
    }
}

int16_t PickObjectDialog::CandidateOfLine(int32_t line) const {
    return line >= 0 && line < mLineCount ? mLines[line] : int16_t(-1);
}

void PickObjectDialog::Place(int32_t cursorX, int32_t cursorY) {
    if (!mList)
        return;
    IntRect item;
    const int32_t itemHeight = mList->GetItemRect(&item, 0) ? item.bottom - item.top : 16;
    const int32_t listHeight = itemHeight * mLineCount + 4;
    IntRect list{0, 0, 170, listHeight};
    mList->SetRect(list, 1, 0);
    SetControlRect(kIdOk, IntRect{5, listHeight + 5, 80, listHeight + 24});
    SetControlRect(kIdCancel, IntRect{90, listHeight + 5, 165, listHeight + 24});
    const int32_t width = 170, height = listHeight + 29;
    SetSize(width, height);
    IntRect outer;
    GetRect(&outer, 0);
    const int32_t outerWidth = outer.right - outer.left, outerHeight = outer.bottom - outer.top;
    int32_t areaLeft = 0, areaTop = 0, areaRight = 0, areaBottom = 0;
    int16_t flag = 0;
    SYS_GetScreenArea(&areaLeft, &areaTop, &areaRight, &areaBottom, &flag, 2);
    const int32_t left = PickObjectDialogLeft(cursorX, outerWidth, PickBoxSize(), areaRight);
    int32_t top = cursorY;
    if (top + outerHeight > areaBottom)
        top = areaBottom - outerHeight;
    MoveTo(IntPoint{left, top}, 0);
}

void PickObjectDialog::RefreshHighlight() {
    if (gAppState)
        RefreshWindow(gAppState->currentWindow, 2);
    const int16_t current = CandidateOfLine(mCurrent);
    for (int16_t c = 0; c < mCount; ++c) {
        PickRecord& record = mCandidates[c];
        DrawingEntity* entity = record.entity;
        if (!entity)
            continue;
        entity->attributes.selected = c == current ? 1 : 0;
        const int16_t family = entity->GetFamily();
        if ((family == kSolidKind || family == kSurfaceKind) && PicksMarkKind(record.pickKind)) {
            if (c == current)
                entity->AddVertexMark(record.FirstItem(), record.pickKind);
            else
                entity->RemoveVertexMark(record.FirstItem(), record.pickKind);
        }
    }
    // The highlighted candidate is drawn last, over the others; drawn at once, since the drawing is not
    // repainted while the dialog holds the pump.
    for (int16_t c = 0; c < mCount; ++c)
        if (mCandidates[c].entity && c != current)
            mCandidates[c].entity->Display(kDrawNormal);
    if (current >= 0 && mCandidates[current].entity)
        mCandidates[current].entity->Display(kDrawNormal);
}

void PickObjectDialog::SetCurrentLine(int32_t line) {
    if (line < 0 || line >= mLineCount || line == mCurrent)
        return;
    mCurrent = line;
    RefreshHighlight();
}

void PickObjectDialog::Restore(bool accept) {
    if (mRestored)
        return;
    mRestored = true;
    for (int16_t c = 0; c < mCount; ++c) {
        DrawingEntity* entity = mCandidates[c].entity;
        if (!entity)
            continue;
        const uint8_t saved = entity->attributes.spareByte;
        if (entity->attributes.selected != saved) {
            entity->attributes.selected = saved;
            entity->Display(kDrawInvalidate);
        }
    }
    if (!accept)
        return;
    const int16_t chosen = CandidateOfLine(mCurrent);
    for (int16_t c = 0; c < mCount; ++c)
        if (mCandidates[c].entity)
            mCandidates[c].entity->attributes.selected = c == chosen ? 1 : 0;
}

void PickObjectDialog::OnEvent(int32_t id, vekEvent& event) {
    if (event.group == kGroupInput && event.reason == kEventMouseButton &&
        (event.state & kInputSecondaryDown)) {
        SYS_Beep();
        return;
    }
    if (id == kDialogId) {
        if (event.reason == kEventDialogOpening) {
            int16_t x = 0, y = 0;
            SYS_GetCursorPos(&x, &y, nullptr, nullptr);
            Place(x, y);
        } else if (event.reason == kEventCloseRequest || event.reason == kEventClickOutside) {
            Restore(false);
            EndModal(0);
            event.handled = 1;
        }
        return;
    }
    if (id == kListId && mList) {
        if (event.reason == kEventMouseMove && mTracking) {
            // The line under the pointer is highlighted in the drawing but not selected in the list, so
            // that a click on it is always a change of the list's selection, which chooses it.
            int32_t line = -1;
            if (mList->ItemFromPoint(IntPoint{event.x, event.y}, &line, true) && line >= 0 &&
                line != mCurrent)
                SetCurrentLine(line);
        } else if (event.reason == kEventListDoubleClick) {
            mList->SelectIndex(-1);
            RefreshHighlight();
            event.handled = 1;
        } else if (event.reason == kEventListSelChange && mTracking) {
            int32_t line = -1;
            if (mList->GetSelection(&line, nullptr))
                mCurrent = line;
            Restore(true);
            EndModal(1);
            event.handled = 1;
        }
        return;
    }
    if (event.reason != kEventButtonClick)
        return;
    if (id == kIdOk) {
        Restore(true);
        EndModal(1);
        event.handled = 1;
    } else if (id == kIdCancel) {
        Restore(false);
        EndModal(0);
        event.handled = 1;
    }
}

int32_t PickObjectDialogLeft(int32_t cursorX, int32_t width, int32_t pickBox, int32_t areaRight) {
    const int32_t gap = 2 * pickBox + 5;
    if (cursorX + gap + width <= areaRight)
        return cursorX + gap;
    return cursorX - gap - width - 10;
}

int16_t RunPickObjectDialog(PickRecord* candidates, int16_t count, SelectRequest* request, int, int) {
    PickObjectDialog dialog(candidates, count, request, nullptr, 0);
    const int16_t result = dialog.RunModal();
    // Ended some other way, the candidates still get their states back.
    dialog.Restore(result == 1);
    // A click on a line ends the dialog at its press: its release must not reach the waiting tool.
    while (SYS_PumpMouseMessages() != 0) {
    }
    return result == 1 ? 1 : 0;
}
