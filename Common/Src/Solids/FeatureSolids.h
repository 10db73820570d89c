// The feature solids: blends, shells, holes and skins made from another solid, with the accessors of the
// values each keeps in the solid's option words, dimension values and per-edge or per-face tables.
#pragma once

#include "Solids/SolidEntity.h"

#include <cstdint>

class BlendSolid : public SolidEntity {
public:
    BlendSolid() = default;
};

class ShellSolid : public SolidEntity {
public:
    ShellSolid() = default;
};

// Holes of subtypes 212, 213 and 214; their values are read and written through the hole accessors of
// SolidEntity.
class HoleSolid : public SolidEntity {
public:
    HoleSolid(int16_t subtype, int16_t form);

    static bool IsHoleSubtype(int code);
    // 1, or 0 with nothing changed for a code that is no hole subtype.
    int16_t SetSubtype(int code);
};

// Option bits of a skin, kept in the entity's state bits.
constexpr uint32_t kSkinArcLength = 0x8000;
constexpr uint32_t kSkinNoTwist = 0x4000;
constexpr uint32_t kSkinAlignDirections = 0x2000;
constexpr uint32_t kSkinSimplify = 0x1000;
constexpr uint32_t kSkinClosed = 0x0800;
constexpr uint32_t kSkinPerpendicular = 0x0400;

// A skin through profile curves with guides, or a loft between two faces (subtype 224). The take-off
// angles are stored as angle + 360 (0: not set), the tangent magnitudes in the x axis's x and y.
class SkinSolid : public SolidEntity {
public:
    SkinSolid();

    // The accessors take any solid of subtype 224: a skin read from a drawing is a plain SolidEntity.
    static bool IsSkin(const DrawingEntity* entity);
    // Sets or clears one option bit; whether it was set before.
    static bool SetOptionBit(SolidEntity* skin, uint32_t bit, bool on);
    static bool HasOptionBit(const SolidEntity* skin, uint32_t bit) {
        return skin->attributes.TestStateBits(bit, true);
    }
    static bool HasDraftAngles(const SolidEntity* skin);
    static void SetDraftAngles(SolidEntity* skin, bool on, double start, double end);
    // The angle is clamped to -90 ... 90; the previous angle.
    static double SetStartAngle(SolidEntity* skin, double a);
    static double SetEndAngle(SolidEntity* skin, double a);
    static double GetStartAngle(const SolidEntity* skin) { return skin->paramValues[4] - 360; }
    static double GetEndAngle(const SolidEntity* skin) { return skin->paramValues[5] - 360; }
    // A magnitude below 0.0001 in size becomes 1; the previous magnitude.
    static double SetStartMagnitude(SolidEntity* skin, double m);
    static double SetEndMagnitude(SolidEntity* skin, double m);
    static double GetStartMagnitude(const SolidEntity* skin) { return skin->xAxis.x; }
    static double GetEndMagnitude(const SolidEntity* skin) { return skin->xAxis.y; }
};

// Per-edge values of a blend, in the table keyed by the edge id. Getters give 0 and write nothing when the
// edge has no table.
void SetBlendFeatureParams(SolidEntity* solid, int32_t edgeId, int32_t option7, int32_t option8,
                           double radius, int16_t kind);
int16_t GetBlendFeatureParams(SolidEntity* solid, int32_t edgeId, int32_t* option7, int32_t* option8,
                              double* radius, int16_t* kind);
void SetVarBlendFeatureParams(SolidEntity* solid, int32_t edgeId, int32_t option7, int32_t option8,
                              double radius1, double radius2, int16_t kind);
int16_t GetVarBlendFeatureParams(SolidEntity* solid, int32_t edgeId, int32_t* option7, int32_t* option8,
                                 double* radius1, double* radius2, int16_t* kind);
void SetFourValueParams(SolidEntity* solid, int32_t edgeId, const double* values);
int16_t GetFourValueParams(SolidEntity* solid, int32_t edgeId, double* values);
void SetTwoValueParams(SolidEntity* solid, int32_t edgeId, int32_t integer, double value1, double value2);
int16_t GetTwoValueParams(SolidEntity* solid, int32_t edgeId, int32_t* integer, double* value1,
                          double* value2);

// The blend form of the solid's subtype and option words as one code (0: not a blend form); the two
// property flags (bits 21 and 20) are written only for a form.
int32_t GetBlendKindCode(const SolidEntity* solid, bool* flagA, bool* flagB);
// Each takes a code, or -1 to compute it from the solid.
bool BlendKindHasBit22(const SolidEntity* solid, int32_t code);
bool BlendKindHasValueSlot(const SolidEntity* solid, int32_t code);
// The dimension value the form keeps its extra value in; -1 for none.
int BlendKindValueSlot(const SolidEntity* solid, int32_t code);
int16_t GetBlendSlotValue(const SolidEntity* solid, double* value);
void SetBlendSlotValue(SolidEntity* solid, double x);
