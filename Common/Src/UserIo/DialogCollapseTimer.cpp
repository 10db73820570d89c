// The collapse timer of docked modeless dialogs and the docking edges in a dialog's settings.
#include "UserIo/DialogCollapseTimer.h"

#include "Dialogs/PreferencesManager.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Platform/SysControls.h"
#include "UserIo/DialogBase.h"

namespace {

// The polling delay of watched dialogs, in tenths of a second; read once per run.
int32_t PollDelay() {
    static int32_t delay = -1;
    if (delay < 0) {
        String* file = GetSystemFilePath(3, 1);
        delay = file ? IniGetLong(u"CollapseSettings", u"PollDelay", 0, nullptr, file->Text()) : 0;
        if (delay < 0)
            delay = 0;
    }
    return delay;
}

int32_t Delay(bool open) {
    if (!gPrefsManager || !gPrefsManager->interfaceGroup)
        return 0;
    return static_cast<int32_t>(open ? gPrefsManager->interfaceGroup->OpenDelay
                                     : gPrefsManager->interfaceGroup->CollapseDelay);
}

} // namespace

CollapseTimer::CollapseTimer() : Timer(nullptr, 0) {}

void CollapseTimer::SetState(int32_t state, bool force) {
    const int32_t poll = PollDelay();
    if (!force && state == mState)
        return;
    Stop();
    mState = state;
    switch (state) {
    case 1:
        SetIntervalTenths(0);
        ExpandDialog();
        break;
    case 2:
        SetIntervalTenths(0);
        CollapseDialog();
        break;
    case 3:
        SetIntervalTenths(Delay(true));
        SetOneShot(true);
        SetActive(true);
        break;
    case 4:
        ExpandDialog();
        SetIntervalTenths(poll);
        SetOneShot(true);
        break;
    case 5:
        SetIntervalTenths(Delay(false));
        SetOneShot(true);
        SetActive(true);
        break;
    default:
        break;
    }
}

void CollapseTimer::MouseOver() {
    switch (mState) {
    case 2:
    case 3:
        SetState(3, false);
        break;
    case 4:
        SetState(4, true);
        break;
    case 5:
        SetState(4, false);
        break;
    default:
        break;
    }
}

void CollapseTimer::RequestCollapse() {
    if (mState == 2 || mState == 3)
        SetState(2, false);
    else if (mState == 4)
        SetState(5, false);
}

int32_t CollapseTimer::Notify(int32_t code) {
    if (code != kTimerFired)
        return 0;
    Stop();
    int16_t x = 0, y = 0;
    int32_t left = 0, top = 0, right = -1, bottom = -1;
    SYS_GetCursorPos(&x, &y, nullptr, nullptr);
    const bool read = ReadDialogRect(&left, &top, &right, &bottom);
    const bool inside = read && x >= left && x <= right && y >= top && y <= bottom;
    if (!inside) {
        if (mState == 3 || mState == 5)
            SetState(2, false);
        else if (mState == 4)
            SetState(5, false);
    } else {
        if (mState == 3 || mState == 5)
            SetState(4, false);
        else if (mState == 4)
            SetState(4, true);
    }
    if (!mOneShot)
        SetActive(true);
    return 0;
}

void DialogCollapseTimer::CollapseDialog() {
    mDialog->Collapse();
}

void DialogCollapseTimer::ExpandDialog() {
    mDialog->Expand();
}

bool DialogCollapseTimer::ReadDialogRect(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
    IntRect rect;
    if (!mDialog->GetRect(&rect, 0) || rect.IsEmpty())
        return false;
    *left = rect.left;
    *top = rect.top;
    *right = rect.right;
    *bottom = rect.bottom;
    return true;
}

char ReadCollapseEdge(const char* allowed, const char16_t* section, const char16_t* key,
                      const char16_t* file) {
    String value;
    IniGetString(section, key, u"NONE", &value, file);
    bool any = false;
    char first = 0;
    for (int i = 0; i < value.Length(); ++i) {
        char16_t c = value.Text()[i];
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
        if (i == 0)
            first = c < 128 ? static_cast<char>(c) : 0;
        for (const char* a = allowed; *a; ++a)
            if (c == static_cast<char16_t>(*a))
                any = true;
    }
    if (!any)
        return 0;
    return (first == 'B' || first == 'L' || first == 'R' || first == 'T') ? first : 0;
}

void WriteCollapseEdge(char edge, const char16_t* section, const char16_t* key, const char16_t* file) {
    const char16_t* text = edge == 'B'   ? u"BOTTOM"
                           : edge == 'L' ? u"LEFT"
                           : edge == 'R' ? u"RIGHT"
                           : edge == 'T' ? u"TOP"
                                         : u"NONE";
    IniPutString(section, key, text, file);
}

void CollapseOtherDialogs(DialogBase* except) {
    for (size_t i = gDialogs.size(); i-- > 0;)
        if (gDialogs[i] && gDialogs[i] != except)
            gDialogs[i]->Collapse();
}
