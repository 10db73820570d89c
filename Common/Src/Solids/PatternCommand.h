// The pattern command: a picked solid, or picked faces of it, repeated in one of eight kinds by a pattern
// feature that takes the solid over as its hidden input; the fields change the pattern on the prompt bar.
#pragma once

#include "Foundation/Vec3.h"
#include "Solids/SolidEntity.h"

#include <cstdint>

class String;

class PatternFeatureSolid : public SolidEntity {
public:
    PatternFeatureSolid() = default;
    ~PatternFeatureSolid() override = default;
};

extern double gPatternLinearSpacings[3];
extern int16_t gPatternLinearCounts[3];
extern double gPatternSpacing;
extern int16_t gPatternCountA, gPatternCountB, gPatternCountC, gPatternCountD;
extern int16_t gPatternCtrlFlag;
extern int32_t gPatternCtrlTime;
extern SolidEntity* gEditedPattern;

void PatternCommand_InitDefaults();

// The feature of the subtype on the source (face -1: the whole body), with the values the kind stores
// already written by `fill`; added, rebuilt and recorded in one undo group. Null when the rebuild failed
// (then unlinked and erased, nothing recorded) or the values were refused with a beep.
SolidEntity* BuildPatternFeature(SolidEntity* source, int16_t subtype, DrawingEntity* second,
                                 void (*fill)(SolidEntity* feature, const void* data), const void* data);
// The linear pattern of the source at the current counts and spacings, the Ctrl flag stored.
SolidEntity* BuildLinearPattern(SolidEntity* source, int32_t faceId);
// Whether the counts and spacing make a pattern the kernel is given: counts of 1 or more, at most
// 10,000 copies, a spacing that is not 0.
bool PatternValuesFit(const int32_t* counts, int n, const double* spacings, int m);

int PatternCtrlHook(int flag);

void PatternLinear_SetFields(SolidEntity* feature);
void PatternList_SetFields(SolidEntity* feature);
void PatternPolarGrid_SetFields(SolidEntity* feature);
void PatternRadial_SetFields(SolidEntity* feature);
void PatternCylindrical_SetFields(SolidEntity* feature);
void PatternSpherical_SetFields(SolidEntity* feature);
void PatternOnEdge_SetFields(SolidEntity* feature);

void PatternLinearFields(const String* texts, const uint8_t* types, uint8_t field, int16_t flag);
void PatternListFields(const String* texts, const uint8_t* types, uint8_t field, int16_t flag);
void PatternPolarGridFields(const String* texts, const uint8_t* types, uint8_t field, int16_t flag);
void PatternRadialFields(const String* texts, const uint8_t* types, uint8_t field, int16_t flag);
void PatternCylindricalFields(const String* texts, const uint8_t* types, uint8_t field, int16_t flag);
void PatternSphericalFields(const String* texts, const uint8_t* types, uint8_t field, int16_t flag);
void PatternOnEdgeFields(const String* texts, const uint8_t* types, uint8_t field, int16_t flag);

void PatternLinear();
void PatternList();
void PatternPolarGrid();
void PatternRadial();
void PatternCylindrical();
void PatternSpherical();
void PatternOnEdge();
void PatternFromPoints();
