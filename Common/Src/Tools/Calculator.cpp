// The calculator's statements: the "@" forms that define names, the first evaluation that loads the
// user's macros, and the entry points every numeric field calls.
#include "Tools/Calculator.h"

#include "Files/SystemFolders.h"
#include "Foundation/String.h"
#include "Tools/CalcExpression.h"
#include "Tools/CalcVariableTable.h"

namespace {

bool gUserMacrosLoaded = false;

// Evaluates an expression text; `*rest` receives what follows it (from a closing parenthesis).
bool EvaluateWithRest(const String& text, double* value, String* rest) {
    size_t restAt = 0;
    const bool ok = CalcReadExpression(text.Text(), value, &restAt);
    if (rest)
        *rest = text.Text() + restAt;
    return ok;
}

} // namespace

bool EvaluateStatement(const char16_t* text, double* value, String* rest, int16_t unit) {
    if (rest)
        rest->Clear();
    if (!text || !value)
        return false;
    gCalcTargetUnit = unit;
    if (!gUserMacrosLoaded) {
        // Set first: the loading evaluates the saved constants and parameters itself. Reading the
        // file may evaluate texts of its own (numbered-text references), which sets the target
        // unit again, so it is set back for this evaluation afterwards.
        gUserMacrosLoaded = true;
        gCalcVariables.MeasureScreen();
        gCalcVariables.LoadUserMacros();
        gCalcTargetUnit = unit;
    }

    const String clean = CalcCleanText(text);
    if (clean[0] != u'@')
        return EvaluateWithRest(clean, value, rest);

    // @name=expr: the name is not trimmed, and text after a second "=" is ignored.
    const String statement = clean.Mid(1, clean.Length());
    String name, expression;
    int position = 0;
    statement.NextToken(name, u"=", position);
    statement.NextToken(expression, u"=", position);
    if (name.IsEmpty() || expression.IsEmpty())
        return false;

    double result;
    if (expression[0] == u'@') {
        const String macro = expression.Mid(1, expression.Length());
        gCalcVariables.SetMacro(name.Text(), macro.Text(), true);
        if (!EvaluateWithRest(macro, &result, rest))
            return false;
    } else if (expression[0] == u'#') {
        if (!EvaluateWithRest(expression.Mid(1, expression.Length()), &result, rest))
            return false;
        gCalcVariables.DefineConstant(name.Text(), result);
    } else {
        if (!EvaluateWithRest(expression, &result, rest))
            return false;
        gCalcVariables.SetValue(name.Text(), result, true);
    }
    *value = result;
    return true;
}

bool EvaluateExpression(const char16_t* text, double* value, int16_t unit) {
    return EvaluateStatement(text, value, nullptr, unit);
}

bool LoadCalculatorSections(const char16_t* file, const char16_t* paramsSection,
                            const char16_t* macrosSection, const char16_t* constsSection) {
    if (!file || !file[0])
        return false;
    return gCalcVariables.LoadUserMacros(file, paramsSection, macrosSection, constsSection);
}

bool SetCalculatorVariable(const char16_t* name, double value) {
    if (!name || !name[0])
        return false;
    return gCalcVariables.SetValue(name, value, true);
}

void SaveUserMacros() {
    String path;
    if (GetFolderFilePath(3, u"UserMacros.ini", &path))
        gCalcVariables.SaveSections(path.Text());
}
