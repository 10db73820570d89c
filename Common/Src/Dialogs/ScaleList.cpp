// The drawing scales offered for model-to-sheet layouts.
#include "Dialogs/ScaleList.h"

#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/NumberText.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "UserIo/SysObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kTemplatesFolderKind = 1;
constexpr int kTemplatesFile = 12;
constexpr uint32_t kNoFixedScaleText = 5451;

void ExpandPlaceholders(String* text, double value) {
    String number;
    if (text->FindText(u"%LVAL%") >= 0) {
        FormatReal(value, &number, 0, 0);
        text->ReplaceAll(u"%LVAL%", number.Text());
    }
    if (text->FindText(u"%SVAL%") >= 0) {
        FormatReal(value, &number, 0, 1);
        text->ReplaceAll(u"%SVAL%", number.Text());
    }
}

void AddUserScales(ScaleList* scales, const char16_t* path) {
    String keys;
    IniListKeys(u"UserScales", &keys, path);
    String key;
    int32_t position = 0;
    for (bool more = IniFirstListItem(keys.Text(), &key, &position); more;
         more = IniNextListItem(keys.Text(), &key, &position)) {
        const double value = IniGetReal(u"UserScales", key.Text(), 1.0, path);
        String text = key;
        ExpandPlaceholders(&text, value);
        scales->AddScale(text.Text(), value, true);
    }
}

void BuildScaleList(ScaleList* scales) {
    scales->RemoveAll();
    String pathText;
    const String* found = GetSystemFilePath(kTemplatesFolderKind, kTemplatesFile, &pathText);
    const char16_t* path = found ? found->Text() : u"";
    if (IniGetBool(u"OnLoad", u"LoadUserScales", 1, path))
        AddUserScales(scales, path);
    if (scales->GetCount() == 0 || IniGetBool(u"OnLoad", u"LoadDefaultScales", 0, path)) {
        static const uint32_t kRatios[][2] = {{5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1},
                                              {1, 2}, {1, 3}, {1, 4}, {1, 5}};
        for (const auto& ratio : kRatios)
            scales->AddRatio(ratio[0], ratio[1]);
    }
    if (IniGetBool(u"OnLoad", u"DoSort", 1, path))
        scales->Sort(IniGetBool(u"OnLoad", u"SortAscending", 0, path));
    scales->AddScale(StringRef(kNoFixedScaleText).GetString().Text(), -1.0, false);
}

} // namespace

ScaleList::ScaleList() : DynArray(sizeof(ScaleEntry), 10) {}

void ScaleList::Sort(bool ascending) {
    int elementSize = 0;
    auto* first = static_cast<ScaleEntry*>(GetData(&elementSize));
    if (!first || GetCount() < 2)
        return;
    std::stable_sort(first, first + GetCount(), [ascending](const ScaleEntry& a, const ScaleEntry& b) {
        if (std::fabs(a.value - b.value) < kSameScale)
            return false;
        return ascending ? a.value < b.value : a.value > b.value;
    });
}

bool ScaleList::AddScale(const char16_t* text, double value, bool requirePositive) {
    if (requirePositive && (!(value > 0.0) || std::fabs(value) < kSameScale))
        return false;
    if (!allowDuplicates) {
        for (int i = 0; i < GetCount(); ++i) {
            if (std::fabs(EntryAt(i)->value - value) < kSameScale)
                return false;
        }
    }
    ScaleEntry entry;
    std::memset(&entry, 0, sizeof entry);
    if (text) {
        for (int i = 0; i < 127 && text[i]; ++i)
            entry.text[i] = text[i];
    }
    entry.value = value;
    return Append(&entry) != 0;
}

void ScaleList::AddRatio(uint32_t a, uint32_t b) {
    if (b == 0)
        return;
    const double value = static_cast<double>(a) / static_cast<double>(b);
    String number;
    FormatReal(value, &number, 0, 0);
    String text;
    text.Format(u"%lu:%lu (%s)", a, b, number.Text());
    AddScale(text.Text(), value, true);
}

int32_t LoadScaleList(ValueControl* list, ScaleList* scales) {
    if (!scales)
        return 0;
    if (scales->GetCount() == 0)
        BuildScaleList(scales);
    if (list) {
        for (int i = 0; i < scales->GetCount(); ++i)
            list->AddItem(scales->EntryAt(i)->text, i + 1);
    }
    return scales->GetCount();
}
