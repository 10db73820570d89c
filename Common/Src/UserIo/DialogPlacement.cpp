// Where a dialog goes: its saved placement and docking, placement against a reference window, and
// rolling a docked dialog up into a strip and out again.
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Model/AppState.h"
#include "Platform/SysWindowNumbers.h"
#include "UserIo/DialogBase.h"
#include "UserIo/DialogCollapseTimer.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Restores a dialog's place and size from a settings section, writes them back, and shrinks the
// dialog to a strip kStrip thick and out again. FinishLayout reads the keys that SaveLayout
// writes, and turns to PlaceDialog and its reference window when there is no saved corner or the
// caller's code skips the saved values. Size changes of sizable dialogs pass through
// SetSizeWithEvents, so handlers can adjust them. Collapse leaves the full rectangle in
// mExpandedRect, which Expand needs to undo it.
constexpr int32_t kStrip = 20;

bool HasSection(const String& section, const String* file) {
    String keys;
    return file && IniListKeys(section.Text(), &keys, file->Text()) > 0;
}

} // namespace

// The text lives in one static string shared by all dialogs, so the next call overwrites what the
// reference shows; copy it to keep it. A name wins over the caption, and the caption over the id,
// where 42 gives "Dlg42". Without a name, a changed caption means another section.
const String& DialogBase::GetSectionName() const {
    static String section;
    if (mName) {
        section = *mName;
        return section;
    }
    String caption;
    if (GetText(caption) > 0) {
        section = caption;
        return section;
    }
    section.Format(u"Dlg%lu", static_cast<uint32_t>(mId));
    return section;
}

const String& DialogBase::GetSettingsFile() const {
    static String file;
    if (mSettingsFile) {
        file = *mSettingsFile;
    } else {
        String* path = GetSystemFilePath(3, 1);
        file = path ? *path : String(u"");
    }
    return file;
}

void DialogBase::SetSettingsFile(const char16_t* path) {
    delete mSettingsFile;
    mSettingsFile = (path && path[0]) ? new String(path) : nullptr;
}

void DialogBase::FinishLayout(int32_t code, SysWindow* reference) {
    if (!(code & 0x4)) {
        const String section = GetSectionName();
        String file = GetSettingsFile();
        // A dialog the user never moved takes its place from the shipped placement file.
        if (!mSettingsFile && !HasSection(section, &file)) {
            if (String* shipped = GetSystemFilePath(2, 18))
                file = *shipped;
        }
        mCollapseAllowed =
            IniGetBool(section.Text(), u"AllowCollapse", mCollapseAllowed, file.Text()) ? 1 : 0;
        mEdgeLR = ReadCollapseEdge("LRN", section.Text(), u"LRCollapseMode", file.Text());
        mEdgeTB = ReadCollapseEdge("TBN", section.Text(), u"TBCollapseMode", file.Text());
        if (mCollapseTimer && !IsModal()) {
            if (!mEdgeLR && !mEdgeTB)
                mCollapseTimer->SetState(1, true);
            else if (mCollapseAllowed)
                mCollapseTimer->SetState(4, true);
        }
        int32_t x = 0, y = 0;
        if (IniGetPair(section.Text(), u"UpperLeftPos", &x, &y, file.Text())) {
            if (MoveTo(IntPoint{x, y}, 1) && HasFlag(kDialogSizable)) {
                IntRect rect;
                int32_t width = 0, height = 0;
                // Without a saved size the present one is sent through the size events, so the
                // handlers hear of it all the same.
                if (!IniGetPair(section.Text(), u"WidthHeight", &width, &height, file.Text()) &&
                    GetRect(&rect, 1)) {
                    width = rect.right - rect.left;
                    height = rect.bottom - rect.top;
                }
                SetSizeWithEvents(width, height);
            }
            if (SYS_GetMonitorCount() == 1)
                KeepOnScreen();
            return;
        }
    }
    if (code != 0) {
        IntRect rect;
        // The size events come first because a handler may change the size that PlaceDialog then
        // measures.
        if (HasFlag(kDialogSizable) && GetRect(&rect, 1))
            SetSizeWithEvents(rect.right - rect.left, rect.bottom - rect.top);
        PlaceDialog(code, reference);
    }
    if (SYS_GetMonitorCount() == 1)
        KeepOnScreen();
}

void DialogBase::SaveLayout() {
    const String section = GetSectionName();
    const String file = GetSettingsFile();
    if (file.IsEmpty())
        return;
    IniPutBool(section.Text(), u"AllowCollapse", mCollapseAllowed != 0, file.Text());
    WriteCollapseEdge(mEdgeLR, section.Text(), u"LRCollapseMode", file.Text());
    WriteCollapseEdge(mEdgeTB, section.Text(), u"TBCollapseMode", file.Text());
    // While the dialog is rolled up this holds its full rectangle, which keeps the strip's size
    // out of the file.
    IntRect rect = mExpandedRect;
    if (rect.IsEmpty() && (!GetRect(&rect, 1) || rect.IsEmpty()))
        return;
    IniPutPair(section.Text(), u"UpperLeftPos", rect.left, rect.top, file.Text());
    if (HasFlag(kDialogSizable))
        IniPutPair(section.Text(), u"WidthHeight", rect.right - rect.left, rect.bottom - rect.top,
                   file.Text());
}

bool DialogBase::PlaceDialog(int32_t code, SysWindow* reference) {
    IntRect ref;
    bool known = false;
    switch (code & 0xF0000000) {
    case 0x10000000:
        SYS_GetWindowRect(100, &ref.left, &ref.top, &ref.right, &ref.bottom);
        known = ref.right > ref.left;
        break;
    case 0x20000000:
        if (gAppState)
            SYS_GetWindowRect(gAppState->currentWindow, &ref.left, &ref.top, &ref.right, &ref.bottom);
        known = ref.right > ref.left;
        break;
    case 0x40000000:
        if (mOwner) {
            known = mOwner->GetRect(&ref, 0);
        } else {
            SYS_GetWindowRect(100, &ref.left, &ref.top, &ref.right, &ref.bottom);
            known = ref.right > ref.left;
        }
        break;
    default:
        known = reference && SYS_GetControlRect(reference, &ref, false);
        break;
    }
    IntRect own;
    if (!known || ref.IsEmpty() || !GetRect(&own, 0) || own.IsEmpty())
        return false;
    auto centre = [](int32_t refLow, int32_t refHigh, int32_t low, int32_t high) {
        // For a reference from 0 to 800 and a dialog from 100 to 300 this gives 0 + 400 - 100 -
        // 100 = 200, which puts the dialog at 300 to 500. The halves are held in 16 bits, so spans
        // have to stay below 65536.
        const auto refHalf = static_cast<int16_t>((refHigh - refLow) / 2);
        const auto half = static_cast<int16_t>((high - low) / 2);
        return refLow + refHalf - half - low;
    };
    // Rules 0x10 to 0x30 are left, centre and right along the top, 0x40 to 0x60 the same along the
    // bottom, 0x70 and 0x80 left and right at middle height; other values centre both ways.
    const int32_t rule = code & 0xF0;
    int32_t dx = 0, dy = 0;
    const bool top = rule == 0x10 || rule == 0x20 || rule == 0x30;
    const bool bottom = rule == 0x40 || rule == 0x50 || rule == 0x60;
    const bool left = rule == 0x10 || rule == 0x40 || rule == 0x70;
    const bool right = rule == 0x30 || rule == 0x60 || rule == 0x80;
    // Bit 0x1 sets the dialog outside the reference: with ref.top 100 and a dialog from 300 to
    // 500, dy is -200 for a place from 100 to 300 inside, and -400 for -100 to 100 above it. Bit
    // 0x2 does the same sideways.
    if (top)
        dy = (code & 0x1) ? ref.top - own.bottom : ref.top - own.top;
    else if (bottom)
        dy = (code & 0x1) ? ref.bottom - own.top : ref.bottom - own.bottom;
    else
        dy = centre(ref.top, ref.bottom, own.top, own.bottom);
    if (left)
        dx = (code & 0x2) ? ref.left - own.right : ref.left - own.left;
    else if (right)
        dx = (code & 0x2) ? ref.right - own.left : ref.right - own.right;
    else
        dx = centre(ref.left, ref.right, own.left, own.right);
    return MoveTo(IntPoint{own.left + dx, own.top + dy}, 0);
}

bool DialogBase::SetSize(int32_t width, int32_t height) {
    if (HasFlag(kDialogSizable))
        return SetSizeWithEvents(width, height);
    return SysObject::SetSize(width, height);
}

bool DialogBase::SetSizeWithEvents(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0)
        return false;
    IntRect rect;
    if (!GetRect(&rect, 0))
        return false;
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    DialogEvent sizing(kEventSizing);
    sizing.edges = 10;
    if (!SYS_ClientToWindowRect(mWindow, rect, &sizing.sizingRect))
        sizing.sizingRect = rect;
    // Handlers may change sizingRect here; its width and height then decide the size, while a
    // moved corner is ignored.
    DispatchEvent(kDialogId, sizing);
    IntRect client;
    if (!SYS_WindowToClientRect(mWindow, sizing.sizingRect, &client))
        client = sizing.sizingRect;
    if (!SysObject::SetSize(client.right - client.left, client.bottom - client.top))
        return false;
    DialogEvent changed(kEventSizeChanged);
    changed.newWidth = static_cast<int16_t>(client.right - client.left);
    changed.newHeight = static_cast<int16_t>(client.bottom - client.top);
    DispatchEvent(kDialogId, changed);
    return true;
}

void DialogBase::Collapse() {
    if (!mOpen || IsModal() || !mCollapseAllowed || mCollapsed || (!mEdgeLR && !mEdgeTB))
        return;
    IntRect rect;
    if (!GetRect(&rect, 0) || rect.IsEmpty())
        return;
    mExpandedRect = rect;
    // With edge L a dialog from 100 to 500 becomes 100 to 120, with R 480 to 500; an edge in both
    // directions leaves a 20 by 20 corner.
    IntRect strip = rect;
    if (mEdgeLR == 'L')
        strip.right = strip.left + kStrip;
    else if (mEdgeLR == 'R')
        strip.left = strip.right - kStrip;
    if (mEdgeTB == 'T')
        strip.bottom = strip.top + kStrip;
    else if (mEdgeTB == 'B')
        strip.top = strip.bottom - kStrip;
    // With a timer outside state 2 the call just passes on the request, and the roll-up is left to
    // a later call; with no timer it happens at once.
    if (mCollapseTimer && mCollapseTimer->State() != 2) {
        mCollapseTimer->RequestCollapse();
        return;
    }
    if (strip.IsEmpty() || (strip.left == rect.left && strip.top == rect.top && strip.right == rect.right &&
                            strip.bottom == rect.bottom))
        return;
    mCollapsed = 1;
    SetRect(strip, 0, 0);
    if (SYS_GetMonitorCount() == 1)
        KeepOnScreen();
}

void DialogBase::Expand() {
    if (!mOpen || IsModal() || !mCollapsed || mExpandedRect.IsEmpty())
        return;
    mCollapsed = 0;
    SetRect(mExpandedRect, 0, 0);
    SetZOrder(0);
    // Cleared last, as SetRect needs it; once it is empty, SaveLayout measures the dialog itself
    // again.
    mExpandedRect = IntRect{};
}
