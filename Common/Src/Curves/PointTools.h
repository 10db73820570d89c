// The single-point tool and the prompt-bar fields of a point: a point at each pick, and a point on the
// prompt bar moved by typing its coordinates.
#pragma once

#include "Foundation/String.h"

#include <cstdint>

class PointEntity;

// Typed coordinates: move the prompt bar's point, or make a new one there when none is attached.
void PointFieldsTyped(const String* texts, const uint8_t* types, uint8_t active, int16_t flag);
// A selected point on the prompt bar: its coordinates, with typing moving it.
void AttachPointToPromptBar(PointEntity* point);
