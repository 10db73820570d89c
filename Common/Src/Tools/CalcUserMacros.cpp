// Loading and saving the calculator's table: "UserMacros.ini" and the calculator sections of dialog
// and palette files.
#include "Tools/CalcVariableTable.h"

#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Tools/CalcExpression.h"

bool CalcVariableTable::LoadUserMacros(const char16_t* file, const char16_t* paramsSection,
                                       const char16_t* macrosSection, const char16_t* constsSection) {
    String path;
    if (!file) {
        if (!GetFolderFilePath(3, u"UserMacros.ini", &path))
            return false;
        file = path.Text();
    }
    if (!file[0])
        return false;

    // Macros first, so that the constants and parameters that follow may use them. A text is only
    // ever evaluated as an expression here: a file cannot define names through statements.
    enum Kind { kMacros, kConsts, kParams };
    const char16_t* sections[] = {macrosSection, constsSection, paramsSection};
    for (int kind = kMacros; kind <= kParams; ++kind) {
        const char16_t* section = sections[kind];
        if (!section || !section[0])
            continue;
        String keys, key, text;
        if (IniListKeys(section, &keys, file) <= 0)
            continue;
        int32_t position = 0;
        for (bool more = IniFirstListItem(keys.Text(), &key, &position); more;
             more = IniNextListItem(keys.Text(), &key, &position)) {
            text.Clear();
            IniGetString(section, key.Text(), u"", &text, file);
            if (kind == kMacros) {
                SetMacro(key.Text(), text.Text(), true);
                continue;
            }
            double value;
            if (!CalcEvaluateText(text.Text(), &value))
                continue;
            if (kind == kConsts)
                DefineConstant(key.Text(), value);
            else
                SetValue(key.Text(), value, true);
        }
    }
    return true;
}

bool CalcVariableTable::SaveSections(const char16_t* file) const {
    if (!file || !file[0])
        return false;
    // A file that has no such sections yet is no failure: only the writes count.
    IniDeleteSection(u"Macros", file);
    IniDeleteSection(u"Consts", file);
    IniDeleteSection(u"Params", file);
    bool ok = true;
    for (const CalcVariable& slot : mSlots) {
        // Names beginning with "$" are temporary: they live for the run only.
        if (!slot.name[0] || slot.name[0] == u'$')
            continue;
        if (slot.readOnly)
            ok = IniPutReal(u"Consts", slot.name, slot.value, file) && ok;
        else if (slot.hasMacro)
            ok = IniPutString(u"Macros", slot.name, slot.macroText.Text(), file) && ok;
        else
            ok = IniPutReal(u"Params", slot.name, slot.value, file) && ok;
    }
    return ok;
}
