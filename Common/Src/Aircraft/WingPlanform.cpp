// The wing planform record and calculator, and its settings.
#include "Aircraft/WingPlanform.h"

#include "Foundation/IniFile.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"

namespace {

constexpr const char16_t* kSection = u"WingPlanform";
constexpr int kDecimals = 16;

struct MethodName {
    int32_t code;
    const char16_t* name;
};
// The names are what the settings file holds, so renaming one makes ReadSettings turn down files
// written under the old name. They must stay upper case, because ParsePlanformMethod compares an
// upper-cased copy of its text with them.
constexpr MethodName kMethods[] = {
    {kPlanformSpanChords, u"SPAN_TC_RC_SQC"},
    {kPlanformAreaRootChord, u"AR_S_RC_SQC"},
    {kPlanformAreaTaper, u"AR_S_TR_SQC"},
    {kPlanformAreaTaperSweepLE, u"AR_S_TR_SLE"},
};

// The real keys, in the order they are read and written.
struct RealKey {
    const char16_t* key;
    double WingPlanform::*field;
};
// Member pointers let this one table drive both ReadSettings and WriteSettings, so a further real
// value needs just one entry here.
constexpr RealKey kRealKeys[] = {
    {u"Span", &WingPlanform::Span},
    {u"RootChord", &WingPlanform::RootChord},
    {u"TipChord", &WingPlanform::TipChord},
    {u"TaperRatio", &WingPlanform::TaperRatio},
    {u"SurfaceArea", &WingPlanform::SurfaceArea},
    {u"SweepLE", &WingPlanform::SweepLE},
    {u"SweepTE", &WingPlanform::SweepTE},
    {u"AspectRatio", &WingPlanform::AspectRatio},
    {u"SweepQC", &WingPlanform::SweepQC},
    {u"MeanChord", &WingPlanform::MeanChord},
    {u"MeanChordY", &WingPlanform::MeanChordY},
    {u"MeanChordN", &WingPlanform::MeanChordN},
};

} // namespace

const char16_t* PlanformMethodName(int32_t code) {
    for (const MethodName& m : kMethods)
        if (m.code == code)
            return m.name;
    return nullptr;
}

int32_t ParsePlanformMethod(const char16_t* text) {
    if (!text)
        return 0;
    String upper(text);
    upper.SetCase(1);
    for (const MethodName& m : kMethods)
        if (upper.EqualsWide(m.name))
            return m.code;
    return 0;
}

// In feet the given values become 480, 120 and 24 inches, from which CalcFromSpanChords gets a
// taper of 0.2, an area of 480 * 144 / 2 = 34560 and an aspect ratio of 480 * 480 / 34560 = 6.667.
WingPlanform::WingPlanform(int16_t drawingUnit) {
    if (IsMetricUnit(drawingUnit)) {
        Span = UnitToInches(15, kUnitMetre);
        RootChord = UnitToInches(4, kUnitMetre);
        TipChord = UnitToInches(1, kUnitMetre);
    } else {
        Span = UnitToInches(40, kUnitFoot);
        RootChord = UnitToInches(10, kUnitFoot);
        TipChord = UnitToInches(2, kUnitFoot);
    }
    SweepQC = 15;
    CalcFromSpanChords();
}

int16_t WingPlanform::Calculate() {
    switch (CreateMethod) {
    case kPlanformSpanChords:
        return CalcFromSpanChords();
    case kPlanformAreaRootChord:
        return CalcFromAreaRootChord();
    case kPlanformAreaTaper:
        return CalcFromAreaTaper();
    case kPlanformAreaTaperSweepLE:
        return CalcFromAreaTaperLeadingSweep();
    default:
        return 0;
    }
}

int16_t WingPlanform::CalcFromSpanChords() {
    if (!IsPositiveReal(Span) || !IsPositiveReal(TipChord) || !IsPositiveReal(RootChord))
        return 0;
    TaperRatio = TipChord / RootChord;
    SurfaceArea = Span * (TipChord + RootChord) * 0.5;
    AspectRatio = Span * Span / SurfaceArea;
    FinishFromQuarterChord();
    return 1;
}

int16_t WingPlanform::CalcFromAreaRootChord() {
    if (!IsPositiveReal(RootChord) || !SpanFromArea())
        return 0;
    // The trapezoid area, span * root * (1 + taper) / 2, solved for the taper: an area of 240 with
    // root 10 and span 40 gives 480 / 400 - 1 = 0.2, so the tip is 2.
    TaperRatio = 2 * SurfaceArea / (RootChord * Span) - 1;
    TipChord = RootChord * TaperRatio;
    FinishFromQuarterChord();
    return 1;
}

int16_t WingPlanform::CalcFromAreaTaper() {
    if (!IsPositiveReal(TaperRatio) || !SpanFromArea())
        return 0;
    ChordsFromTaper();
    FinishFromQuarterChord();
    return 1;
}

int16_t WingPlanform::CalcFromAreaTaperLeadingSweep() {
    if (!IsPositiveReal(TaperRatio) || !SpanFromArea())
        return 0;
    ChordsFromTaper();
    const double l = TaperRatio;
    // The relation of FinishFromQuarterChord solved the other way. SweepLE is a given value in
    // this method, so only the later half of the finishing steps follows and SweepLE stays as it
    // was entered.
    SweepQC = ArcTan(SafeTan(SweepLE * kDegToRad) - (1 - l) / ((1 + l) * EffectiveAspectRatio())) * kRadToDeg;
    FinishSweepsAndMeanChord();
    return 1;
}

bool WingPlanform::SpanFromArea() {
    if (!IsPositiveReal(AspectRatio) || !IsPositiveReal(SurfaceArea))
        return false;
    // Aspect ratio is span squared over area, so 6.667 and 240 give a span of 40. The local
    // variable keeps the old Span when the root is not usable.
    const double span = SafeSqrt(AspectRatio * SurfaceArea);
    if (!IsPositiveReal(span))
        return false;
    Span = span;
    return true;
}

void WingPlanform::ChordsFromTaper() {
    // Divides by Span, so SpanFromArea must have stored the new span first.
    RootChord = 2 * SurfaceArea / ((TaperRatio + 1) * Span);
    TipChord = TaperRatio * RootChord;
}

void WingPlanform::FinishFromQuarterChord() {
    const double l = TaperRatio;
    // With taper 0.2 and aspect ratio 6.667 the added term is 0.8 / (1.2 * 6.667) = 0.1, which
    // turns a quarter-chord sweep of 15 degrees into about 20.2 at the leading edge.
    SweepLE = ArcTan(SafeTan(SweepQC * kDegToRad) + (1 - l) / ((1 + l) * EffectiveAspectRatio())) * kRadToDeg;
    FinishSweepsAndMeanChord();
}

void WingPlanform::FinishSweepsAndMeanChord() {
    const double l = TaperRatio;
    // Starts from SweepLE, which must be current by now. The step from leading to trailing edge is
    // four times the quarter-chord step: 0.368 - 0.4 gives about -1.8 degrees.
    SweepTE =
        ArcTan(SafeTan(SweepLE * kDegToRad) - 4 * (1 - l) / ((1 + l) * EffectiveAspectRatio())) * kRadToDeg;
    MeanChord = 2 * RootChord * (1 + l + l * l) / (3 * (1 + l));
    // A wing's Span covers two halves, a vertical tail's just the one panel, hence the factor 2.
    MeanChordY = Span * (2 * l + 1) / (6 * (l + 1)) * (IsVertTail ? 2 : 1);
    MeanChordN = SweepLE * MeanChordY;
}

bool WingPlanform::ReadSettings(const char16_t* path) {
    String method;
    IniGetString(kSection, u"CreateMethod", u"", &method, path);
    const int32_t code = ParsePlanformMethod(method.Text());
    if (!code)
        return false;
    CreateMethod = code;
    IsVertTail = IniGetBool(kSection, u"IsVertTail", IsVertTail, path, nullptr) ? 1 : 0;
    // The record's present value is handed over as each key's default. Nothing is recomputed after
    // reading.
    for (const RealKey& k : kRealKeys)
        this->*k.field = IniGetReal(kSection, k.key, this->*k.field, path, nullptr);
    return true;
}

void WingPlanform::WriteSettings(const char16_t* path) const {
    const char16_t* name = PlanformMethodName(CreateMethod);
    IniPutString(kSection, u"CreateMethod", name ? name : u"", path);
    IniPutBool(kSection, u"IsVertTail", IsVertTail != 0, path);
    for (const RealKey& k : kRealKeys)
        IniPutRealDigits(kSection, k.key, this->*k.field, kDecimals, path);
}
