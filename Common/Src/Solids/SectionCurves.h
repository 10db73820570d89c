// The cross-section curves that several constructions of the surface entity are skinned through.
#pragma once

#include <cstdint>

class DrawingEntity;
class SurfaceEntity;
struct SectionContext;

// The caller's work record, zero-filled before use.
struct SectionSet {
    int16_t count;          // sections held
    double parameters[199]; // the parameter t of each section, ascending; entry i belongs to section i + 1
    DrawingEntity* sections[200]; // used from index 1
    DrawingEntity* rail1;         // through the sections' start points
    DrawingEntity* rail2;         // through their end points
    SectionContext* context;
    DrawingEntity* (*sectionFunction)(double t, SectionContext* context);
    int16_t fixedMode;  // 1: sections at fixed steps; 0: adaptive
    int16_t fixedCount; // the number of steps in fixed mode
};

// The section family of the surface from its inputs and parameters: 0 when the set is missing or the
// inputs are incomplete, 1 otherwise (an empty set for subtypes without sections).
int16_t DecomposeEntityCurves(SurfaceEntity* surface, SectionSet* set);
// Deletes the sections and the rails of the set and empties it.
void FreeSections(SectionSet* set);
