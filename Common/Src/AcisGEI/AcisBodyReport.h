// The kernel's body check written as a report into a file the caller holds open.
#pragma once

#include <cstdint>
#include <cstdio>

class DrawingEntity;

// Checks a copy of the entity's kernel body, so that checking never changes the model; the faults found go
// into the open file as text lines (a sound body writes nothing) and their number to `errors`. 1 when the
// check ran; 0 without a kernel body, without a file or when the check itself failed (errors then 0).
int16_t AcisCheckBodyReport(DrawingEntity* entity, int32_t* errors, std::FILE* file);
