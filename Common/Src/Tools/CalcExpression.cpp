// The calculator's expression reader: a recursive descent over the text with no blank skipping
// between tokens, numbers with unit names and integer fractions, the function table and the
// variable table. Nesting and macro expansion are bounded so that hostile text cannot exhaust the
// stack or the processor.
#include "Tools/CalcExpression.h"

#include "Foundation/SafeMath.h"
#include "Foundation/Units.h"
#include "Tools/CalcVariableTable.h"
#include "Tools/Calculator.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <random>

int16_t gCalcTargetUnit = -1;

namespace {

// Every level of parenthesis, prefix sign, function argument and macro takes one step of this
// depth; 200 levels keep the stack small even in a sanitizer build.
constexpr int kMaxDepth = 200;
// A macro may use other macros; fan-out through a chain of them grows exponentially, so one
// evaluation may expand at most this many macros in all.
constexpr int kMaxMacroExpansions = 10000;

int gDepth = 0;
int gMacroExpansions = 0;
int gEvaluations = 0; // nesting of CalcReadExpression, to reset the expansion count at the top

struct UnitName {
    const char16_t* name;
    int16_t code;
    size_t length;
};

// The names that may follow a number; ordered by decreasing length once, before the first use, so
// that "mm" is tried before "m" and "inches" before "in".
const std::array<UnitName, 29>& UnitNames() {
    static const std::array<UnitName, 29> table = [] {
        std::array<UnitName, 29> t = {{
            {u"i", 1, 0},          {u"in", 1, 0},          {u"inch", 1, 0},        {u"inchs", 1, 0},
            {u"inches", 1, 0},     {u"\"", 1, 0},          {u"f", 2, 0},           {u"ft", 2, 0},
            {u"feet", 2, 0},       {u"'", 2, 0},           {u"y", 8, 0},           {u"yd", 8, 0},
            {u"yds", 8, 0},        {u"yards", 8, 0},       {u"millimeters", 4, 0}, {u"millimeter", 4, 0},
            {u"mm", 4, 0},         {u"centimeters", 5, 0}, {u"centimeter", 5, 0},  {u"cm", 5, 0},
            {u"decimeters", 9, 0}, {u"decimeter", 9, 0},   {u"dm", 9, 0},          {u"meters", 6, 0},
            {u"meter", 6, 0},      {u"m", 6, 0},           {u"pts", 10, 0},        {u"pt", 10, 0},
            {u"p", 10, 0},
        }};
        for (UnitName& u : t)
            u.length = std::char_traits<char16_t>::length(u.name);
        std::stable_sort(t.begin(), t.end(),
                         [](const UnitName& a, const UnitName& b) { return a.length > b.length; });
        return t;
    }();
    return table;
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool IsLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool IsIdentChar(char16_t c) {
    return IsLetter(c) || IsDigit(c);
}
char16_t UpperAscii(char16_t c) {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}

bool SameNoCase(const char16_t* a, const char16_t* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    }
    return true;
}

// A length read in `unit`, in the target unit of the evaluation.
double ToTargetUnit(double value, int16_t unit) {
    return InchesToUnit(UnitToInches(value, unit), gCalcTargetUnit);
}

double Truncate(double x) {
    return std::trunc(x);
}

double RoundHalfAway(double x) {
    return std::trunc(x >= 0 ? x + 0.5 : x - 0.5);
}

double Random(double x) {
    static std::minstd_rand generator(
        static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int> draw(0, 32767);
    if (std::fabs(x) < 1e-8)
        x = 1.0;
    return draw(generator) * x / 32767.0;
}

double ClampUnit(double x) {
    if (x > 1.0)
        return 1.0;
    if (x < -1.0)
        return -1.0;
    if (std::fabs(x) < 1e-14)
        return 0.0;
    return x;
}

double SinDeg(double r) {
    return std::fabs(r) < 1e-14 ? 0.0 : std::sin(r);
}
double CosDeg(double r) {
    return std::fabs(r) < 1e-14 ? 1.0 : std::cos(r);
}
double TanDeg(double r) {
    return std::fabs(r) < 1e-14 ? 0.0 : std::tan(r);
}

double Factorial(double x) {
    // Counted in doubles: exact up to 22!, and no overflow for the larger arguments that 32-bit
    // integers would wrap on.
    double t = Truncate(x);
    if (!(t >= 2))
        return 1.0;
    int n = t > 100 ? 100 : static_cast<int>(t);
    double f = 1.0;
    for (int i = 2; i <= n; ++i)
        f *= i;
    return f;
}

bool IsOdd(double x) {
    return std::fabs(std::fmod(Truncate(x), 2.0)) == 1.0;
}

using CalcFunction = double (*)(double);

struct FunctionEntry {
    const char16_t* name;
    CalcFunction f;
};

// CalcFunctionTable: one argument each; angles in degrees unless the name ends in R.
const FunctionEntry kFunctions[] = {
    {u"ABS", [](double x) { return std::fabs(x); }},
    {u"SIN", [](double x) { return SinDeg(x * kDegToRad); }},
    {u"COS", [](double x) { return CosDeg(x * kDegToRad); }},
    {u"TAN", [](double x) { return TanDeg(x * kDegToRad); }},
    {u"SINR", [](double x) { return SinDeg(x); }},
    {u"COSR", [](double x) { return CosDeg(x); }},
    {u"TANR", [](double x) { return TanDeg(x); }},
    {u"ASIN", [](double x) { return std::asin(ClampUnit(x)) * kRadToDeg; }},
    {u"ACOS", [](double x) { return std::acos(ClampUnit(x)) * kRadToDeg; }},
    {u"ATAN", [](double x) { return std::atan(x) * kRadToDeg; }},
    {u"ASINR", [](double x) { return std::asin(ClampUnit(x)); }},
    {u"ACOSR", [](double x) { return std::acos(ClampUnit(x)); }},
    {u"ATANR", [](double x) { return std::atan(x); }},
    {u"DTOR", [](double x) { return x * kDegToRad; }},
    {u"RTOD", [](double x) { return x * kRadToDeg; }},
    {u"SQRT", [](double x) { return x < 1e-14 ? 0.0 : std::sqrt(x); }},
    {u"SQR", [](double x) { return x * x; }},
    {u"CUBE", [](double x) { return x * x * x; }},
    {u"EXP", [](double x) { return std::exp(x); }},
    {u"LOG", [](double x) { return std::log10(x); }},
    {u"LN", [](double x) { return std::log(x); }},
    {u"CEILING", [](double x) { return std::ceil(x); }},
    {u"CEIL", [](double x) { return std::ceil(x); }},
    {u"FLOOR", [](double x) { return std::floor(x); }},
    {u"ROUND", RoundHalfAway},
    {u"TRUNCATE", Truncate},
    {u"TRUNC", Truncate},
    {u"NEG", [](double x) { return -x; }},
    {u"SIGN", [](double x) { return x < 0 ? -1.0 : (x > 0 ? 1.0 : 0.0); }},
    {u"ODD", [](double x) { return IsOdd(x) ? 1.0 : 0.0; }},
    {u"EVEN", [](double x) { return IsOdd(x) ? 0.0 : 1.0; }},
    {u"FACTORIAL", Factorial},
    {u"FACT", Factorial},
    {u"RND", Random},
};

CalcFunction FindFunction(const char16_t* name, size_t length) {
    for (const FunctionEntry& e : kFunctions) {
        if (std::char_traits<char16_t>::length(e.name) == length && SameNoCase(e.name, name, length))
            return e.f;
    }
    return nullptr;
}

// Counts one level of nesting for as long as it lives; `ok` is false past the limit.
class DepthStep {
public:
    DepthStep() : ok(++gDepth <= kMaxDepth) {}
    ~DepthStep() { --gDepth; }
    DepthStep(const DepthStep&) = delete;
    DepthStep& operator=(const DepthStep&) = delete;
    const bool ok;
};

class Reader {
public:
    explicit Reader(const char16_t* text) : t_(text) {}

    bool Expression(double* v) { return Sum(v) && (t_[pos] == 0 || t_[pos] == u')'); }

    size_t pos = 0;

private:
    bool Sum(double* v) {
        if (!Term(v))
            return false;
        while (t_[pos] == u'+' || t_[pos] == u'-') {
            const bool add = t_[pos++] == u'+';
            double r;
            if (!Term(&r))
                return false;
            *v = add ? *v + r : *v - r;
        }
        return true;
    }

    bool Term(double* v) {
        if (!Power(v))
            return false;
        for (;;) {
            const char16_t op = t_[pos];
            if (op != u'*' && op != u'/' && op != u'%')
                return true;
            ++pos;
            double r;
            if (!Power(&r))
                return false;
            if (op == u'*') {
                *v *= r;
            } else if (op == u'/') {
                if (r == 0.0)
                    return false;
                *v /= r;
            } else {
                // The remainder of the operands truncated to 32-bit integers; it ends the term.
                return Remainder(v, r);
            }
        }
    }

    static bool Remainder(double* v, double r) {
        const double a = Truncate(*v), b = Truncate(r);
        // Operands that do not fit 32 bits (or are not numbers) have no 32-bit remainder.
        if (!(a >= INT32_MIN && a <= INT32_MAX && b >= INT32_MIN && b <= INT32_MAX))
            return false;
        const int32_t ia = static_cast<int32_t>(a), ib = static_cast<int32_t>(b);
        if (ib == 0)
            return false;
        *v = (ib == -1) ? 0.0 : static_cast<double>(ia % ib);
        return true;
    }

    bool Power(double* v) {
        if (!Unary(v))
            return false;
        if (t_[pos] != u'^')
            return true;
        ++pos;
        double e;
        if (!Unary(&e))
            return false;
        *v = std::pow(*v, e);
        return true;
    }

    bool Unary(double* v) {
        DepthStep step;
        if (!step.ok)
            return false;
        const char16_t c = t_[pos];
        if (c == u'+' || c == u'-') {
            ++pos;
            if (!Unary(v))
                return false;
            if (c == u'-')
                *v = -*v;
            return true;
        }
        return Primary(v);
    }

    bool Primary(double* v) {
        const size_t start = pos;
        if (IsLetter(t_[pos])) {
            if (FunctionCall(v))
                return true;
            pos = start;
        }
        if (IsLetter(t_[pos]) || t_[pos] == u'$') {
            if (Variable(v))
                return true;
            pos = start;
        }
        if (t_[pos] == u'(') {
            ++pos;
            if (!Sum(v) || t_[pos] != u')')
                return false;
            ++pos;
            return true;
        }
        return Number(v);
    }

    bool FunctionCall(double* v) {
        size_t end = pos;
        while (IsIdentChar(t_[end]) && end - pos < 31)
            ++end;
        const CalcFunction f = FindFunction(t_ + pos, end - pos);
        size_t open = end;
        while (IsBlank(t_[open]))
            ++open;
        if (!f || t_[open] != u'(')
            return false;
        pos = open;
        double x;
        if (!Unary(&x))
            return false;
        *v = f(x);
        return true;
    }

    bool Variable(double* v) {
        size_t end = pos + 1;
        while (IsIdentChar(t_[end]) && end - pos < kCalcNameMax)
            ++end;
        char16_t name[kCalcNameMax + 1];
        std::copy(t_ + pos, t_ + end, name);
        name[end - pos] = 0;
        if (!gCalcVariables.GetValue(name, v))
            return false;
        pos = end;
        return true;
    }

    bool Number(double* v) {
        const size_t start = pos;
        if (LengthSum(v))
            return true;
        pos = start;
        return Decimal(v);
    }

    // A run of digits read as a whole number (in a double, so long runs cannot overflow).
    size_t Digits(size_t p, double* value) const {
        double d = 0;
        while (IsDigit(t_[p]))
            d = d * 10 + (t_[p++] - u'0');
        *value = d;
        return p;
    }

    size_t SkipBlanks(size_t p) const {
        while (IsBlank(t_[p]))
            ++p;
        return p;
    }

    // Reading A: components such as 5' 6in, then an optional integer fraction such as 1 1/2".
    bool LengthSum(double* v) {
        double sum = 0;
        int components = 0;
        size_t p = pos;
        for (;;) {
            size_t q = p;
            if (components > 0) {
                if (!IsBlank(t_[q]))
                    break;
                q = SkipBlanks(q);
            }
            if (!IsDigit(t_[q]))
                break;
            double d;
            q = Digits(q, &d);
            size_t length;
            const int16_t unit = CalcMatchUnitName(t_ + q, &length);
            if (!unit)
                break;
            sum += ToTargetUnit(d, unit);
            p = q + length;
            ++components;
        }
        size_t f = p;
        double fraction;
        if (MixedNumber(&f, components > 0, &fraction)) {
            *v = sum + fraction;
            pos = f;
            return true;
        }
        if (components == 0)
            return false;
        *v = sum;
        pos = p;
        return true;
    }

    // The fraction part: W/D, W N/D, or a bare W directly before an operator.
    bool MixedNumber(size_t* at, bool skipBlanks, double* v) {
        size_t p = skipBlanks ? SkipBlanks(*at) : *at;
        if (!IsDigit(t_[p]))
            return false;
        double whole;
        const size_t afterWhole = Digits(p, &whole);

        size_t q = SkipBlanks(afterWhole);
        if (t_[q] == u'/') {
            q = SkipBlanks(q + 1);
            if (IsDigit(t_[q]) && Fraction(q, 0, whole, at, v))
                return true;
        }
        q = afterWhole;
        if (IsBlank(t_[q])) {
            q = SkipBlanks(q);
            if (IsDigit(t_[q])) {
                double numerator;
                q = SkipBlanks(Digits(q, &numerator));
                if (t_[q] == u'/') {
                    q = SkipBlanks(q + 1);
                    if (IsDigit(t_[q]) && Fraction(q, whole, numerator, at, v))
                        return true;
                }
            }
        }
        q = SkipBlanks(afterWhole);
        if (t_[q] && std::char_traits<char16_t>::find(u"+-*/^%)", 7, t_[q])) {
            *v = whole;
            *at = afterWhole;
            return true;
        }
        return false;
    }

    // whole + numerator / D with D's digits at p, and an optional unit name right after D.
    bool Fraction(size_t p, double whole, double numerator, size_t* at, double* v) {
        double denominator;
        p = Digits(p, &denominator);
        if (t_[SkipBlanks(p)] == u'.' || std::fabs(denominator) < 1e-8)
            return false;
        double value = whole + numerator / denominator;
        size_t length;
        if (const int16_t unit = CalcMatchUnitName(t_ + p, &length)) {
            value = ToTargetUnit(value, unit);
            p += length;
        }
        *v = value;
        *at = p;
        return true;
    }

    // Reading B: a decimal number in the usual form, optionally followed by a unit name.
    bool Decimal(double* v) {
        size_t p = SkipBlanks(pos);
        const size_t start = p;
        if (t_[p] == u'+' || t_[p] == u'-')
            ++p;
        size_t digits = 0;
        while (IsDigit(t_[p])) {
            ++p;
            ++digits;
        }
        if (t_[p] == u'.') {
            ++p;
            while (IsDigit(t_[p])) {
                ++p;
                ++digits;
            }
        }
        if (digits == 0)
            return false;
        if (t_[p] == u'e' || t_[p] == u'E') {
            size_t e = p + 1;
            if (t_[e] == u'+' || t_[e] == u'-')
                ++e;
            if (IsDigit(t_[e])) {
                while (IsDigit(t_[e]))
                    ++e;
                p = e;
            }
        }
        // The text is ASCII here; from_chars reads it whatever the process's locale says.
        char narrow[512];
        const size_t n = p - start;
        if (n >= sizeof narrow)
            return false;
        for (size_t i = 0; i < n; ++i)
            narrow[i] = static_cast<char>(t_[start + i]);
        const char* first = narrow[0] == '+' ? narrow + 1 : narrow;
        double value;
        const auto [end, error] = std::from_chars(first, narrow + n, value);
        if (error != std::errc() || end != narrow + n)
            return false;
        size_t length;
        if (const int16_t unit = CalcMatchUnitName(t_ + p, &length)) {
            value = ToTargetUnit(value, unit);
            p += length;
        }
        *v = value;
        pos = p;
        return true;
    }

    const char16_t* t_;
};

} // namespace

int16_t CalcMatchUnitName(const char16_t* text, size_t* length) {
    static const char16_t kFollowers[] = u" )+-*^/!%1234567890.";
    for (const UnitName& u : UnitNames()) {
        // Compare character by character so that a shorter text stops at its terminator.
        size_t i = 0;
        while (i < u.length && text[i] && UpperAscii(text[i]) == UpperAscii(u.name[i]))
            ++i;
        if (i < u.length)
            continue;
        const char16_t next = text[u.length];
        if (next == 0 || std::char_traits<char16_t>::find(kFollowers, 20, next)) {
            *length = u.length;
            return u.code;
        }
    }
    return 0;
}

bool CalcReadExpression(const char16_t* text, double* value, size_t* restAt) {
    if (gEvaluations == 0)
        gMacroExpansions = 0;
    ++gEvaluations;
    Reader reader(text);
    double v = 0;
    const bool ok = reader.Expression(&v);
    --gEvaluations;
    *restAt = reader.pos;
    // Domain errors and overflow give no number a drawing could hold: an infinite or undefined
    // length would spread into every entity built from it.
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

String WithDecimalPoints(const String& text) {
    String out(text);
    int depth = 0;
    const auto isDigit = [&out](int i) { return out[i] >= u'0' && out[i] <= u'9'; };
    for (int i = 0; i < out.Length(); ++i) {
        const char16_t c = out[i];
        if (c == u'(')
            ++depth;
        else if (c == u')' && depth > 0)
            --depth;
        else if (c == u',' && depth == 0 && i > 0 && i + 1 < out.Length() && isDigit(i - 1) && isDigit(i + 1))
            out.SetAt(i, u'.');
    }
    return out;
}

String CalcCleanText(const char16_t* text) {
    static const char16_t kBlanks[] = u" \t\n\r\v\f";
    String clean(text);
    clean.TrimRightChars(kBlanks);
    clean.TrimLeftChars(kBlanks);
    clean = WithDecimalPoints(clean);
    for (int i = 0; i < clean.Length(); ++i)
        if (clean[i] == gFeetInchSeparator)
            clean.SetAt(i, u' ');
    return clean;
}

bool CalcEvaluateText(const char16_t* text, double* value) {
    // A macro's use counts against the whole evaluation, and takes a level of depth of its own so
    // that a macro that names itself ends in a failure.
    if (gEvaluations > 0 && ++gMacroExpansions > kMaxMacroExpansions)
        return false;
    DepthStep step;
    if (!step.ok)
        return false;
    size_t rest;
    const String clean = CalcCleanText(text);
    return CalcReadExpression(clean.Text(), value, &rest);
}
