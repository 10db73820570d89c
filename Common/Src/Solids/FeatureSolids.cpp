// The feature solids' accessors and the blend form codes.
#include "Solids/FeatureSolids.h"

#include "Foundation/SafeMath.h"
#include "Foundation/Units.h"
#include "Model/EntityKinds.h"

#include <cmath>

namespace {

constexpr int kSkinSubtype = 224;

// The drawing's unit (-1) follows the unit preference of the open drawing.
double LengthIn(double d, bool drawingUnit) {
    return drawingUnit ? UnitToInches(d, -1) : d;
}

double LengthOut(double d, bool drawingUnit) {
    return drawingUnit ? InchesToUnit(d, -1) : d;
}

double AngleIn(double a, bool radians) {
    return radians ? a * kRadToDeg : a;
}

double AngleOut(double a, bool radians) {
    return radians ? a * kDegToRad : a;
}

double StoredTakeOff(double a) {
    return a > 90 ? 450 : a < -90 ? 270 : a + 360;
}

double Magnitude(double m) {
    return std::fabs(m) < 0.0001 ? 1.0 : m;
}

bool NearValue(double a, double b) {
    return std::fabs(a - b) <= 1e-8;
}

int32_t CodeOf(const SolidEntity* solid, int32_t code) {
    return code == -1 ? GetBlendKindCode(solid, nullptr, nullptr) : code;
}

} // namespace

// --- Holes ---

HoleSolid::HoleSolid(int16_t subtype, int16_t form) {
    SetSubtype(subtype);
    SetHoleEnd(form);
}

bool HoleSolid::IsHoleSubtype(int code) {
    return code == 212 || code == 213 || code == 214;
}

int16_t HoleSolid::SetSubtype(int code) {
    if (!IsHoleSubtype(code))
        return 0;
    attributes.subtype = uint8_t(code);
    return 1;
}

bool SolidEntity::SetHoleEnd(int end) {
    if (end < 0 || end > 3)
        return false;
    optionWords[3] = int16_t(end);
    return true;
}

double SolidEntity::GetHoleDiameter(bool drawingUnit) const {
    return LengthOut(paramValues[0] * 2, drawingUnit);
}

void SolidEntity::SetHoleDiameter(double diameter, bool drawingUnit) {
    paramValues[0] = LengthIn(diameter, drawingUnit) * 0.5;
}

double SolidEntity::GetHoleDepth(bool drawingUnit) const {
    return LengthOut(paramValues[1], drawingUnit);
}

void SolidEntity::SetHoleDepth(double depth, bool drawingUnit) {
    paramValues[1] = LengthIn(depth, drawingUnit);
}

double SolidEntity::GetHolePointAngle(bool radians) const {
    return AngleOut(paramValues[2], radians);
}

void SolidEntity::SetHolePointAngle(double angle, bool radians) {
    paramValues[2] = AngleIn(angle, radians);
}

double SolidEntity::GetCounterDiameter(bool drawingUnit) const {
    return LengthOut(paramValues[3] * 2, drawingUnit);
}

void SolidEntity::SetCounterDiameter(double diameter, bool drawingUnit) {
    paramValues[3] = LengthIn(diameter, drawingUnit) * 0.5;
}

double SolidEntity::GetCounterboreDepth(bool drawingUnit) const {
    return LengthOut(paramValues[4], drawingUnit);
}

void SolidEntity::SetCounterboreDepth(double depth, bool drawingUnit) {
    paramValues[4] = LengthIn(depth, drawingUnit);
}

double SolidEntity::GetCountersinkAngle(bool radians) const {
    return AngleOut(paramValues[4], radians);
}

void SolidEntity::SetCountersinkAngle(double angle, bool radians) {
    paramValues[4] = AngleIn(angle, radians);
}

// --- The first two parameters and the direction ---

double SolidEntity::SetParam1UnlessZero(double value) {
    const double previous = paramValues[0];
    if (!IsZeroReal(value))
        paramValues[0] = value;
    return previous;
}

double SolidEntity::SetParam2(double value) {
    const double previous = paramValues[1];
    paramValues[1] = value;
    return previous;
}

Vec3& SolidEntity::GetDirection(Vec3& out) const {
    const Vec3 stored{paramValues[4], paramValues[5], paramValues[6]};
    out = stored.Length() < 1e-7 ? Vec3{0, 0, 0} : UnitVector(stored);
    return out;
}

Vec3& SolidEntity::SetDirectionUnlessZero(Vec3& out, double x, double y, double z) {
    GetDirection(out);
    if (IsZeroReal(Vec3{x, y, z}.Length()))
        return out;
    paramValues[4] = x;
    paramValues[5] = y;
    paramValues[6] = z;
    return out;
}

// --- Skins ---

SkinSolid::SkinSolid() {
    attributes.subtype = kSkinSubtype;
    optionWords[2] = 0;
}

bool SkinSolid::IsSkin(const DrawingEntity* entity) {
    return entity && entity->Kind() == kSolidKind && entity->attributes.subtype == kSkinSubtype;
}

bool SkinSolid::SetOptionBit(SolidEntity* skin, uint32_t bit, bool on) {
    const bool was = skin->attributes.TestStateBits(bit, true);
    if (on)
        skin->attributes.SetStateBits(bit);
    else
        skin->attributes.ClearStateBits(bit);
    return was;
}

bool SkinSolid::HasDraftAngles(const SolidEntity* skin) {
    return std::fabs(skin->paramValues[4]) > 180 || std::fabs(skin->paramValues[5]) > 180;
}

void SkinSolid::SetDraftAngles(SolidEntity* skin, bool on, double start, double end) {
    if (on) {
        SetStartAngle(skin, start);
        SetEndAngle(skin, end);
    } else {
        skin->paramValues[4] = skin->paramValues[5] = 0;
    }
}

double SkinSolid::SetStartAngle(SolidEntity* skin, double a) {
    const double previous = GetStartAngle(skin);
    skin->paramValues[4] = StoredTakeOff(a);
    return previous;
}

double SkinSolid::SetEndAngle(SolidEntity* skin, double a) {
    const double previous = GetEndAngle(skin);
    skin->paramValues[5] = StoredTakeOff(a);
    return previous;
}

double SkinSolid::SetStartMagnitude(SolidEntity* skin, double m) {
    const double previous = skin->xAxis.x;
    skin->xAxis.x = Magnitude(m);
    return previous;
}

double SkinSolid::SetEndMagnitude(SolidEntity* skin, double m) {
    const double previous = skin->xAxis.y;
    skin->xAxis.y = Magnitude(m);
    return previous;
}

// --- Per-edge blend values ---

void SetBlendFeatureParams(SolidEntity* solid, int32_t edgeId, int32_t option7, int32_t option8,
                           double radius, int16_t kind) {
    SetSolidParam(solid, 9, edgeId, edgeId);
    SetSolidParam(solid, 1, edgeId, radius);
    SetSolidParam(solid, 11, edgeId, kind);
    SetSolidParam(solid, 7, edgeId, option7);
    SetSolidParam(solid, 8, edgeId, option8);
}

int16_t GetBlendFeatureParams(SolidEntity* solid, int32_t edgeId, int32_t* option7, int32_t* option8,
                              double* radius, int16_t* kind) {
    const SolidParamTable* table = FindSolidParamTable(solid, edgeId);
    if (!table)
        return 0;
    if (radius)
        *radius = table->Get(1);
    if (kind)
        *kind = int16_t(table->Get(11));
    if (option7)
        *option7 = int32_t(table->Get(7));
    if (option8)
        *option8 = int32_t(table->Get(8));
    return 1;
}

void SetVarBlendFeatureParams(SolidEntity* solid, int32_t edgeId, int32_t option7, int32_t option8,
                              double radius1, double radius2, int16_t kind) {
    SetBlendFeatureParams(solid, edgeId, option7, option8, radius1, kind);
    SetSolidParam(solid, 2, edgeId, radius2);
}

int16_t GetVarBlendFeatureParams(SolidEntity* solid, int32_t edgeId, int32_t* option7, int32_t* option8,
                                 double* radius1, double* radius2, int16_t* kind) {
    if (!GetBlendFeatureParams(solid, edgeId, option7, option8, radius1, kind))
        return 0;
    if (radius2)
        *radius2 = FindSolidParamTable(solid, edgeId)->Get(2);
    return 1;
}

namespace {
const int kFourValueNumbers[4] = {1, 2, 13, 14};
} // namespace

void SetFourValueParams(SolidEntity* solid, int32_t edgeId, const double* values) {
    SetSolidParam(solid, 9, edgeId, edgeId);
    for (int i = 0; values && i < 4; ++i)
        SetSolidParam(solid, kFourValueNumbers[i], edgeId, values[i]);
}

int16_t GetFourValueParams(SolidEntity* solid, int32_t edgeId, double* values) {
    const SolidParamTable* table = FindSolidParamTable(solid, edgeId);
    if (!table)
        return 0;
    for (int i = 0; values && i < 4; ++i)
        values[i] = table->Get(kFourValueNumbers[i]);
    return 1;
}

void SetTwoValueParams(SolidEntity* solid, int32_t edgeId, int32_t integer, double value1, double value2) {
    SetSolidParam(solid, 9, edgeId, edgeId);
    SetSolidParam(solid, 1, edgeId, value1);
    SetSolidParam(solid, 2, edgeId, value2);
    SetSolidParam(solid, 5, edgeId, integer);
}

int16_t GetTwoValueParams(SolidEntity* solid, int32_t edgeId, int32_t* integer, double* value1,
                          double* value2) {
    const SolidParamTable* table = FindSolidParamTable(solid, edgeId);
    if (!table)
        return 0;
    if (value1)
        *value1 = table->Get(1);
    if (value2)
        *value2 = table->Get(2);
    if (integer)
        *integer = int32_t(table->Get(5));
    return 1;
}

// --- Blend forms ---

int32_t GetBlendKindCode(const SolidEntity* solid, bool* flagA, bool* flagB) {
    if (!solid)
        return 0;
    const int16_t* w = solid->optionWords;
    int32_t code = 0;
    switch (solid->attributes.subtype) {
    case 235:
        if (w[0] == 4)
            code = 0x100;
        else if (w[1] == 0)
            code = w[3] == 21 ? 0x1000 : !NearValue(solid->paramValues[2], 0) ? 0x500002 : 0xd00001;
        else if (w[1] == 1)
            code = 0x400800;
        break;
    case 236: {
        const struct {
            int16_t word;
            int32_t code;
        } forms[] = {{1, 0x100008}, {2, 0x100010}, {3, 0x400200}, {6, 0x400}, {10, 0x100020}};
        for (const auto& f : forms)
            if (w[0] == f.word)
                code = f.code;
        break;
    }
    case 222:
        code = 0x100004;
        break;
    case 221:
        code = 0x100040;
        break;
    case 211: {
        const struct {
            int16_t word;
            int32_t code;
        } forms[] = {{0, 0xf00001}, {20, 0xf00002}, {21, 0x300008}, {22, 0x600800}, {51, 0x601000}};
        for (const auto& f : forms)
            if (w[1] == f.word)
                code = f.code;
        break;
    }
    case 175:
        code = w[1] == 0 ? 0xf00004 : w[1] == 40 ? 0xe00400 : 0;
        break;
    case 176:
        code = w[1] == 0 ? 0xe00100 : w[1] == 30 ? 0xe00200 : 0;
        break;
    default:
        break;
    }
    if (code != 0) {
        if (flagA)
            *flagA = (code & 0x200000) != 0;
        if (flagB)
            *flagB = (code & 0x100000) != 0;
    }
    return code;
}

bool BlendKindHasBit22(const SolidEntity* solid, int32_t code) {
    return (CodeOf(solid, code) & 0x400000) != 0;
}

int BlendKindValueSlot(const SolidEntity* solid, int32_t code) {
    switch (CodeOf(solid, code)) {
    case 0xd00001:
        return 1;
    case 0xe00100:
    case 0xe00200:
    case 0xe00400:
    case 0xf00001:
    case 0xf00002:
    case 0xf00004:
        return 5;
    default:
        return -1;
    }
}

bool BlendKindHasValueSlot(const SolidEntity* solid, int32_t code) {
    code = CodeOf(solid, code);
    return (code & 0x800000) != 0 && BlendKindValueSlot(solid, code) >= 0;
}

int16_t GetBlendSlotValue(const SolidEntity* solid, double* value) {
    const int slot = BlendKindValueSlot(solid, -1);
    if (slot < 0 || !solid)
        return 0;
    if (value)
        *value = solid->paramValues[slot];
    return 1;
}

void SetBlendSlotValue(SolidEntity* solid, double x) {
    const int slot = BlendKindValueSlot(solid, -1);
    if (slot >= 0 && solid)
        solid->paramValues[slot] = std::fabs(x);
}
