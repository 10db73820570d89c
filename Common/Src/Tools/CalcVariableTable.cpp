// The calculator's table of variables, constants and macros: a fixed array searched linearly, with
// its loading from and saving to ini files.
#include "Tools/CalcVariableTable.h"

#include "Foundation/TextCompare.h"
#include "Foundation/WideText.h"
#include "Platform/SysWindows.h"
#include "Tools/CalcExpression.h"

#include <algorithm>

CalcVariableTable gCalcVariables;

namespace {

// The name as a slot stores and compares it: cut to the slot's length. Comparing the cut form
// also keeps a long name from taking a new slot on every definition.
void CutName(const char16_t* name, char16_t* out) {
    size_t n = 0;
    while (n < kCalcNameMax && name[n])
        ++n;
    std::copy(name, name + n, out);
    out[n] = 0;
}

bool HasLineEnd(const char16_t* text) {
    for (; *text; ++text) {
        if (*text == u'\r' || *text == u'\n')
            return true;
    }
    return false;
}

// Names and macro texts are written back as ini lines, so text that would break a line apart
// or read back as a section header, comment or other key is never stored.
bool AcceptableName(const char16_t* name) {
    if (HasLineEnd(name) || WideFindOneOf(name, u"=") >= 0)
        return false;
    return name[0] != u'[' && name[0] != u';';
}

void ScreenSize(int16_t mode, double* width, double* height) {
    int32_t left, top, right, bottom;
    int16_t flag;
    SYS_GetScreenArea(&left, &top, &right, &bottom, &flag, mode);
    *width = right - left;
    *height = bottom - top;
}

} // namespace

CalcVariableTable::CalcVariableTable() {
    // The table is built before the program's entry runs, when no window system is up yet, so the
    // screen constants start at 0 and are measured on the first evaluation.
    DefineConstant(u"pi", 3.141592653589793);
    DefineConstant(u"screenWd", 0.0);
    DefineConstant(u"screenHt", 0.0);
    DefineConstant(u"canvasWd", 0.0);
    DefineConstant(u"canvasHt", 0.0);
    DefineConstant(u"QBarHt", 74.0);
    DefineConstant(u"TicksPerSec", 60.0);
}

void CalcVariableTable::MeasureScreen() {
    double size[4];
    ScreenSize(1, &size[0], &size[1]);
    ScreenSize(2, &size[2], &size[3]);
    const char16_t* names[4] = {u"screenWd", u"screenHt", u"canvasWd", u"canvasHt"};
    for (int k = 0; k < 4; ++k) {
        const int i = Find(names[k]);
        if (i >= 0)
            mSlots[i].value = size[k];
    }
}

int CalcVariableTable::Find(const char16_t* name) const {
    char16_t key[kCalcNameMax + 1];
    CutName(name, key);
    for (int i = 0; i < kCalcSlotCount; ++i) {
        if (mSlots[i].name[0] && EqualsNoCase(mSlots[i].name, key, -1))
            return i;
    }
    return -1;
}

int CalcVariableTable::NewSlot(const char16_t* name) {
    if (!AcceptableName(name))
        return -1;
    for (int i = 0; i < kCalcSlotCount; ++i) {
        if (!mSlots[i].name[0]) {
            CalcVariable& slot = mSlots[i];
            CutName(name, slot.name);
            slot.value = 0.0;
            slot.macroText.FreeBuffer();
            slot.hasMacro = false;
            slot.readOnly = 0;
            return i;
        }
    }
    return -1;
}

bool CalcVariableTable::SetValue(const char16_t* name, double value, bool force) {
    if (!name || !name[0])
        return true;
    int i = Find(name);
    if (i >= 0) {
        CalcVariable& slot = mSlots[i];
        if (!force || slot.readOnly)
            return false;
        slot.value = value;
        slot.macroText.FreeBuffer();
        slot.hasMacro = false;
        return true;
    }
    i = NewSlot(name);
    if (i < 0)
        return false;
    mSlots[i].value = value;
    return true;
}

bool CalcVariableTable::DefineConstant(const char16_t* name, double value) {
    if (!name || !name[0] || Find(name) >= 0)
        return false;
    if (!SetValue(name, value, false))
        return false;
    mSlots[Find(name)].readOnly = 1;
    return true;
}

bool CalcVariableTable::SetMacro(const char16_t* name, const char16_t* text, bool force) {
    if (!name || !name[0] || !text || HasLineEnd(text))
        return false;
    int i = Find(name);
    if (i >= 0) {
        if (!force)
            return false;
    } else {
        i = NewSlot(name);
        if (i < 0)
            return false;
    }
    mSlots[i].macroText = text;
    mSlots[i].hasMacro = true;
    return true;
}

bool CalcVariableTable::GetValue(const char16_t* name, double* value) const {
    if (!name || !name[0])
        return false;
    const int i = Find(name);
    if (i < 0)
        return false;
    const CalcVariable& slot = mSlots[i];
    if (!slot.hasMacro) {
        *value = slot.value;
        return true;
    }
    // A copy shares the buffer, so the text stays valid whatever the evaluation does.
    const String text = slot.macroText;
    return CalcEvaluateText(text.Text(), value);
}
