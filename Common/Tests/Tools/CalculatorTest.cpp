// The calculator against tables of expressions, lengths with units and fractions, statements that
// define names, and hostile text that must fail without harm.
#include "Tools/Calculator.h"

#include "../Foundation/TextTestSupport.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/String.h"
#include "Platform/SysWindows.h"
#include "Tools/CalcExpression.h"
#include "Tools/CalcVariableTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// In these tables unit 1 is inches, 4 is millimetres and -1 stands for the drawing's unit. The
// value is not looked at when ok is false.
struct Case {
    const char16_t* text;
    int16_t unit;
    bool ok;
    double value;
};

// Used for failure messages only. Characters outside ASCII become '?', so the feet-and-inches
// separator prints as a question mark.
std::string NarrowAsciiText(const char16_t* text) {
    std::string s;
    for (; *text; ++text)
        s += *text < 128 ? static_cast<char>(*text) : '?';
    return s;
}

void CheckCases(const Case* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Case& c = cases[i];
        // An unlikely start value shows whether a failed evaluation wrote to its output: it must
        // still be there afterwards.
        double value = -12345.0;
        const bool ok = EvaluateExpression(c.text, &value, c.unit);
        EXPECT_EQ(ok, c.ok) << NarrowAsciiText(c.text);
        // The value is compared only if the evaluation succeeded, so a wrong result code is not
        // reported a second time as a wrong number.
        if (c.ok && ok) {
            EXPECT_NEAR(value, c.value, 1e-9) << NarrowAsciiText(c.text);
        }
        if (!c.ok) {
            EXPECT_EQ(value, -12345.0) << "a failure must leave the value alone: " << NarrowAsciiText(c.text);
        }
    }
}

} // namespace

// The rules differ from common arithmetic. A sign binds before the power, so -2^2 is 4, and 6/2^2
// is (6/2)^2 = 9. A second ^ in a row fails, as does a * after %, though 7*2%3 gives 14%3 = 2. A
// blank may follow an operator but not precede it. Text left over from a stray closing parenthesis
// is ignored, so 2+3) is 5.
TEST(Calculator, Arithmetic) {
    const Case cases[] = {
        {u"2+3*4", 1, true, 14},  {u"(2+3)*4", 1, true, 20}, {u"2^10", 1, true, 1024},
        {u"-2^2", 1, true, 4},    {u"2^3^2", 1, false, 0},   {u"7*2%3", 1, true, 2},
        {u"7%3*2", 1, false, 0},  {u"-7%3", 1, true, -1},    {u"7%0", 1, false, 0},
        {u"1/0", 1, false, 0},    {u"2 + 3", 1, false, 0},   {u"2 +3", 1, false, 0},
        {u"2+ 3", 1, true, 5},    {u"  2+3\t ", 1, true, 5}, {u"2,5*2", 1, true, 5},
        {u"6/2^2", 1, true, 9},   {u"3/+4", 1, true, 0.75},  {u"3/4.5", 1, true, 3 / 4.5},
        {u"3/0", 1, false, 0},    {u"2+3)", 1, true, 5},     {u"pi*2", 1, true, 2 * 3.141592653589793},
        {u"1.5e2", 1, true, 150}, {u"--3", 1, true, 3},
    };
    CheckCases(cases, std::size(cases));
}

// Angles are in degrees and function names ignore case, but the parentheses are required.
// Arguments out of range can give the nearest valid result: ASIN(2) is 90, like ASIN(1), and
// SQRT(-4) is 0. ROUND takes halves away from zero, so -2.5 gives -3. FACT(13) is 6227020800,
// which no longer fits in 32 bits.
TEST(Calculator, Functions) {
    const Case cases[] = {
        {u"sin(30)", 1, true, 0.5},    {u"SIN(30)", 1, true, 0.5},
        {u"SIN(30)^2", 1, true, 0.25}, {u"SIN 30", 1, false, 0},
        {u"SIN(30", 1, false, 0},      {u"SINR(0)", 1, true, 0},
        {u"ASIN(2)", 1, true, 90},     {u"SQRT(-4)", 1, true, 0},
        {u"ROUND(-2.5)", 1, true, -3}, {u"TRUNC(-2.7)", 1, true, -2},
        {u"SIGN(0)", 1, true, 0},      {u"FACT(5)", 1, true, 120},
        {u"FACT(0)", 1, true, 1},      {u"ODD(-3)", 1, true, 1},
        {u"EVEN(4)", 1, true, 1},      {u"FACT(13)", 1, true, 6227020800.0},
        {u"cos (60)", 1, true, 0.5},   {u"ABS(-2)*3", 1, true, 6},
        {u"nosuch(2)", 1, false, 0},
    };
    CheckCases(cases, std::size(cases));
}

TEST(Calculator, OnlyADecimalCommaBecomesAPoint) {
    // A comma between digits outside parentheses is a decimal comma; any other comma keeps its
    // meaning, so an argument list is not read as one number.
    const Case kCases[] = {
        {u"2,5", 1, true, 2.5},       {u"2,5+1,25", 1, true, 3.75}, {u" 3,5 ", 1, true, 3.5},
        {u"sqrt(2,25)", 1, false, 0}, {u"1, 2", 1, false, 0},       {u",5", 1, false, 0},
    };
    CheckCases(kCases, std::size(kCases));
    // Checks the cleaned text itself, since a failed evaluation does not show which commas were
    // changed. In f(2,5)*3,5 the first comma separates arguments and stays, while the second
    // becomes a point.
    const struct {
        const char16_t* text;
        const char16_t* clean;
    } kTexts[] = {
        {u"2,5", u"2.5"}, {u"max(1,2)", u"max(1,2)"}, {u"f(2,5)*3,5", u"f(2,5)*3.5"},
        {u"a,b", u"a,b"}, {u"1, 2", u"1, 2"},         {u"5,", u"5,"},
    };
    for (const auto& c : kTexts)
        EXPECT_EQ(std::u16string(CalcCleanText(c.text).Text()), std::u16string(c.clean))
            << NarrowAsciiText(c.text);
}

// A number with a unit is converted to the caller's unit: 3/4in for unit 4 is 0.75 * 25.4 = 19.05.
// A bare number is taken as already being in that unit, so 10 stays 10. The unit must follow its
// number directly, which is why "2 ft" fails, and inches after feet need their own mark, which is
// why 5'6 fails.
TEST(Calculator, LengthsAndFractionsInTheCallersUnit) {
    const Case cases[] = {
        {u"5' 6in", 1, true, 66},
        {u"5'", 1, true, 60},
        {u"5' 6\"", 1, true, 66},
        {u"1 1/2", 1, true, 1.5},
        {u"3/4\"", 1, true, 0.75},
        {u"2ft", 1, true, 24},
        {u"2 ft", 1, false, 0},
        {u"2m", 1, true, 2 / 0.0254},
        {u"1yd", 1, true, 36},
        {u"72pt", 1, true, 1},
        {u"3/4in", 4, true, 19.05},
        {u"1in", 4, true, 25.4},
        {u"25mm", 1, true, 25 / 25.4},
        {u"25mm", 4, true, 25},
        {u"2.5cm", 4, true, 25},
        {u"10", 4, true, 10},
        {u"5'6", 1, false, 0},
        {u"5' 1 1/2\"", 1, true, 61.5},
        {u"1ft+6in", 1, true, 18},
        {u"2INCHES", 1, true, 2},
        {u"1 1/2ft", 1, true, 18},
        // The separator the length formatter puts between feet and inches reads as a blank.
        {u"5'\u25006\"", 1, true, 66},
    };
    CheckCases(cases, std::size(cases));
}

// Unit -1 takes the target from the preferences. With millimetres set there, 2cm+5 is 20 + 5 = 25,
// the bare 5 counting as millimetres.
TEST(Calculator, DrawingUnitIsTheDefaultTarget) {
    UnitsPrefs units;
    units.unit = 4; // millimetres
    PreferencesManager manager;
    manager.unitsGroup = &units;
    gPrefsManager = &manager;
    const Case cases[] = {
        {u"1in", -1, true, 25.4},
        {u"1 1/2in", -1, true, 38.1},
        {u"10", -1, true, 10},
        {u"2cm+5", -1, true, 25},
    };
    CheckCases(cases, std::size(cases));
    // The manager and its units are local objects, so the global pointer must be cleared before
    // they go out of scope. CheckCases uses only EXPECT checks, so a failing case does not skip
    // this line.
    gPrefsManager = nullptr;
}

// Includes spellings that the C library's number reader accepts, such as inf, nan and 0x10.
// Results too large for a double, as from 1e999 or EXP(1000), must fail instead of giving
// infinity.
TEST(Calculator, MalformedTextFails) {
    const Case cases[] = {
        {u"", 1, false, 0},
        {u"   ", 1, false, 0},
        {u"abc", 1, false, 0},
        {u"2*", 1, false, 0},
        {u"(2", 1, false, 0},
        {u"2 2", 1, false, 0},
        {u"1..2", 1, false, 0},
        {u"inf", 1, false, 0},
        {u"nan", 1, false, 0},
        {u"0x10", 1, false, 0},
        {u"1e999", 1, false, 0},
        {u"EXP(1000)", 1, false, 0},
        {u"LN(-1)", 1, false, 0},
        {u"3 /0", 1, false, 0},
        {u"@", 1, false, 0},
        {u"2mmm", 1, false, 0},
        {u"1e99999999999999999999%3", 1, false, 0},
    };
    CheckCases(cases, std::size(cases));
}

// Unlike EvaluateExpression, which drops what follows a complete expression, EvaluateStatement
// hands it back. The second call reuses rest, still holding ")" from the first, and so shows that
// it is emptied when nothing is left over.
TEST(Calculator, StatementReturnsTheRest) {
    double value = 0;
    String rest;
    ASSERT_TRUE(EvaluateStatement(u"2+3)", &value, &rest, 1));
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(rest == u")");
    ASSERT_TRUE(EvaluateStatement(u"(1+1)*2", &value, &rest, 1));
    EXPECT_EQ(value, 4);
    EXPECT_TRUE(rest.IsEmpty());
}

// After @name=, plain text sets a variable, # a constant and @ a macro. The steps share one table
// and must run in this order. A statement can return a value without storing it: @x=#7 gives 7 but
// leaves the variable x at 5, and @k=4 gives 4 while the constant k stays 3. The macro m follows
// x, so it goes from 6 to 11 once x is 10, until @m=7 replaces it.
TEST(Calculator, StatementsDefineNames) {
    struct Step {
        const char16_t* text;
        bool ok;
        double value;
    };
    const Step steps[] = {
        {u"@x=5", true, 5},
        {u"X*2", true, 10},
        {u"@x=#7", true, 7},
        {u"x", true, 5},
        {u"@k=#3", true, 3},
        {u"@k=4", true, 4},
        {u"k", true, 3},
        {u"@m=@x+1", true, 6},
        {u"@x=10", true, 10},
        {u"m", true, 11},
        {u"@x=", false, 0},
        {u"@=5", false, 0},
        {u"@x=1=2", true, 1},
        {u"x", true, 1},
        {u"@pi=3", true, 3},
        {u"pi", true, 3.141592653589793},
        {u"@$t=2", true, 2},
        {u"$t+1", true, 3},
        {u"@m=7", true, 7},
        {u"m", true, 7},
        // A macro whose text does not evaluate fails at each use instead of giving a partial value.
        {u"@bad=@2*(3", false, 0},
        {u"bad", false, 0},
        {u"bad+1", false, 0},
    };
    for (const Step& s : steps) {
        double value = -1;
        EXPECT_EQ(EvaluateExpression(s.text, &value, 1), s.ok) << NarrowAsciiText(s.text);
        if (s.ok) {
            EXPECT_DOUBLE_EQ(value, s.value) << NarrowAsciiText(s.text);
        }
    }
}

// A macro keeps its text, not its value, so units are converted at each use. For unit 4, len is
// 50.8 and len*2 is 101.6; a stored 2 would have given 4.
TEST(Calculator, VariablesEvaluateInTheCallersUnit) {
    double value = 0;
    ASSERT_TRUE(EvaluateExpression(u"@len=@2in", &value, 1));
    EXPECT_DOUBLE_EQ(value, 2);
    ASSERT_TRUE(EvaluateExpression(u"len*2", &value, 4));
    EXPECT_DOUBLE_EQ(value, 101.6);
    EXPECT_TRUE(SetCalculatorVariable(u"$cliWd", 320));
    ASSERT_TRUE(EvaluateExpression(u"$cliWd/2", &value, 1));
    EXPECT_DOUBLE_EQ(value, 160);
    EXPECT_FALSE(SetCalculatorVariable(u"", 1));
    // QBarHt is already defined and cannot be set from outside. The sum below shows that the
    // refused call left its value alone.
    EXPECT_FALSE(SetCalculatorVariable(u"QBarHt", 1));
    ASSERT_TRUE(EvaluateExpression(u"QBarHt+TicksPerSec", &value, 1));
    EXPECT_DOUBLE_EQ(value, 134);
}

TEST(Calculator, HostileTextFailsWithoutHarm) {
    double value = 0;
    // Macros that name themselves, directly or through each other.
    EXPECT_FALSE(EvaluateExpression(u"@selfm=@selfm+1", &value, 1));
    EXPECT_FALSE(EvaluateExpression(u"selfm", &value, 1));
    // The results of these two definitions are not checked, since pong does not exist yet at the
    // first one. What counts is that using ping afterwards ends with a failure.
    EvaluateExpression(u"@ping=@pong*2", &value, 1);
    EvaluateExpression(u"@pong=@ping+1", &value, 1);
    EXPECT_FALSE(EvaluateExpression(u"ping", &value, 1));

    // A chain of macros that doubles at each step stops at the expansion budget.
    EvaluateExpression(u"@fan0=@1", &value, 1);
    // Each macro names the one before it twice, as in @fan1=@fan0+fan0, so fan5 is 2^5 = 32.
    // Evaluating fan39 in full would expand fan0 2^39 times, about 5.5e11, so it has to be cut
    // off.
    for (int i = 1; i < 40; ++i) {
        const std::string previous = "fan" + std::to_string(i - 1);
        EvaluateExpression(Widened("@fan" + std::to_string(i) + "=@" + previous + "+" + previous).c_str(),
                           &value, 1);
    }
    EXPECT_TRUE(EvaluateExpression(u"fan5", &value, 1));
    EXPECT_DOUBLE_EQ(value, 32);
    EXPECT_FALSE(EvaluateExpression(u"fan39", &value, 1));

    // Deep nesting of parentheses, signs and function calls.
    std::u16string deep(100000, u'(');
    deep += u"1";
    deep += std::u16string(100000, u')');
    // The parentheses are balanced, so the depth alone is the reason to fail. It must be reported
    // as an ordinary failure, without exhausting the stack.
    EXPECT_FALSE(EvaluateExpression(deep.c_str(), &value, 1));
    std::u16string signs(100000, u'-');
    signs += u"1";
    // Repeated signs are valid in themselves, as --3 shows among the arithmetic cases; only their
    // number is refused here.
    EXPECT_FALSE(EvaluateExpression(signs.c_str(), &value, 1));
    std::u16string calls;
    for (int i = 0; i < 50000; ++i)
        calls += u"ABS(";
    calls += u"1";
    calls += std::u16string(50000, u')');
    EXPECT_FALSE(EvaluateExpression(calls.c_str(), &value, 1));
    // Moderate nesting still works.
    std::u16string fine(50, u'(');
    fine += u"2";
    fine += std::u16string(50, u')');
    EXPECT_TRUE(EvaluateExpression(fine.c_str(), &value, 1));
    EXPECT_EQ(value, 2);

    // Names and macro texts that would break the saved ini file apart are refused.
    EXPECT_FALSE(EvaluateExpression(u"@inj=@1\n[Params]\npi=3", &value, 1));
    // The refused statement must not leave the name defined with the part before the line break.
    EXPECT_FALSE(EvaluateExpression(u"inj", &value, 1));
}

TEST(CalcVariableTable, FullTableRefusesNewNames) {
    CalcVariableTable table; // the seven built-in constants take the first slots
    double value = 0;
    ASSERT_TRUE(table.GetValue(u"PI", &value));
    EXPECT_DOUBLE_EQ(value, 3.141592653589793);
    int defined = 0;
    // The second letter changes at each step and the third after every 26, so the names run vaa,
    // vba and so on, and all 300 differ. There must be more of them than free slots, or the
    // refusals below would not occur.
    for (int i = 0; i < 300; ++i) {
        const std::u16string name =
            u"v" + std::u16string(1, u'a' + i % 26) + std::u16string(1, u'a' + i / 26);
        // SetValue's result counts as 0 or 1, so this adds up the names that found a slot.
        defined += table.SetValue(name.c_str(), i, true);
    }
    EXPECT_EQ(defined, kCalcSlotCount - 7);
    EXPECT_TRUE(table.GetValue(u"vaa", &value));
    EXPECT_FALSE(table.SetMacro(u"late", u"1", true));
    EXPECT_FALSE(table.DefineConstant(u"late", 1));
    // An existing name can still change.
    EXPECT_TRUE(table.SetValue(u"vaa", 42, true));
    EXPECT_TRUE(table.GetValue(u"VAA", &value));
    EXPECT_EQ(value, 42);
}

// Names are cut to 32 characters, both when stored and when looked up. The long name has 36; its
// first 32, the alphabet and 012345, find the same slot in either case.
TEST(CalcVariableTable, NamesAreCutToTheSlotLength) {
    CalcVariableTable table;
    const char16_t* longName = u"abcdefghijklmnopqrstuvwxyz0123456789";
    EXPECT_TRUE(table.SetValue(longName, 1, true));
    EXPECT_TRUE(table.SetValue(longName, 2, true)); // the same slot, not a new one
    double value = 0;
    EXPECT_TRUE(table.GetValue(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", &value));
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(table.SetValue(u"", 1, true)); // an empty name defines nothing
    EXPECT_FALSE(table.GetValue(u"", &value));
    // For an empty name DefineConstant reports failure, whereas SetValue above reports success and
    // stores nothing.
    EXPECT_FALSE(table.DefineConstant(u"", 1));
}

// The table exists before the window system is up; the screen constants are measured when the
// calculator is first used, so they hold the screen's real size.
TEST(Calculator, ScreenConstantsMeasuredOnFirstUse) {
    double width = -1.0;
    ASSERT_TRUE(EvaluateExpression(u"screenWd", &width, -1));
    int32_t left, top, right, bottom;
    int16_t flag;
    SYS_GetScreenArea(&left, &top, &right, &bottom, &flag, 1);
    // The comparison can be exact, because a difference of two 32-bit integers is held in a double
    // without rounding.
    EXPECT_EQ(width, static_cast<double>(right - left));
}
