// The cross-section curves that several constructions of the surface entity are skinned through.
#pragma once

#include <cstdint>

class DrawingEntity;
class SurfaceEntity;

// What a subtype's section function works from, on its handler's stack for one run: the inputs in link
// order and the values and tolerance the subtype uses.
struct SectionContext {
    DrawingEntity* inputs[6];
    double a;
    double b;
    double c;
    double tolerance;
};

// The section at t in 0 ... 1 as a new curve entity, not in the drawing; null when there is none there.
using SectionFunction = DrawingEntity* (*)(double t, SectionContext* context);

// The most sections a set holds, and the nearest two adaptive sections may lie in t.
constexpr int16_t kMostSections = 199;
constexpr double kLeastSectionGap = 0.001;

// The caller's work record, zero-filled before use.
struct SectionSet {
    int16_t count;          // sections held
    double parameters[199]; // the parameter t of each section, ascending; entry i belongs to section i + 1
    DrawingEntity* sections[200]; // used from index 1
    DrawingEntity* rail1;         // through the sections' start points
    DrawingEntity* rail2;         // through their end points
    SectionContext* context;
    SectionFunction sectionFunction;
    int16_t fixedMode;  // 1: sections at fixed steps; 0: adaptive
    int16_t fixedCount; // the number of steps in fixed mode
};

// The section family of the surface from its inputs and parameters: 0 when the set is missing or the
// inputs are incomplete, 1 otherwise (an empty set for subtypes without sections). The sections belong to
// the caller, who frees them with FreeSections; they are not in the drawing, and the blends' conics are
// working curves (CurveEntity::working: an edge but no display polyline).
int16_t DecomposeEntityCurves(SurfaceEntity* surface, SectionSet* set);
// Deletes the sections of the set and empties it; 1.
int16_t FreeSections(SectionSet* set);

// The family of the set's section function and context: the sections at 0, 1/2 and 1 (each retried a
// little inwards when it cannot be made there) and the rails through their ends, then the fixed steps, or
// sections added where the rails stray from a section's ends by more than the tolerance. False when the
// first three cannot be made, when no rail exists, and (every section freed) when the kernel's interrupt
// ended the adaptive refinement. The rails stay in the set for the caller to delete.
bool GenerateSections(SectionSet* set);
