// The horizontal, vertical and parallel dimension commands: two picked points make a linear dimension;
// baseline and chain series place each next dimension from the one before.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class DimensionEntity;
class InputContext;

// Asks for two points of a linear dimension of the kind (77, 78, 79); false when cancelled.
bool PickLinearPoints(uint8_t kind, Vec3 points[2]);
// As PickLinearPoints for `count` points (1 or 2) of a baseline or a chain series.
bool PickBaselinePoints(uint8_t kind, Vec3* points, int count);
bool PickChainPoints(uint8_t kind, Vec3* points, int count);
// The preview of the linear picks: the second point's prompt, and the last dimension's text that may be
// grabbed and moved, which restarts the pick.
int16_t LinearPickPreview(InputContext* context, Vec3 cursor, int16_t code);
// The first prompt of a single dimension of the kind.
void ShowLinearPrompt(uint8_t kind);

// A baseline series of the kind: a base dimension, then dimensions from its first point, each one line
// further out. A chain series: each dimension from the previous one's second point, on its line.
void BaselineDimensions(uint8_t kind);
void ChainDimensions(uint8_t kind);

// The first offset of the next baseline dimension to point p: one NextOffset beyond the previous
// dimension line when that line lies beyond p, else 0 (the default placement).
double BaselineOffset(const DimensionEntity& base, const DimensionEntity& previous, const Vec3& p);
// The three points of the next dimension of a baseline series to p, and its first offset.
void NextBaselinePoints(const DimensionEntity& base, const DimensionEntity& previous, const Vec3& p,
                        Vec3 out[3], double* firstOffset);
// The three points of the next dimension of a chain after `previous`, to p.
void NextChainPoints(const DimensionEntity& previous, const Vec3& p, Vec3 out[3]);
// The next dimension of the series after `previous`, made with its undo group; null when it cannot be.
DimensionEntity* AddBaselineDimension(uint8_t kind, DimensionEntity* base, DimensionEntity* previous,
                                      const Vec3& p);
DimensionEntity* AddChainDimension(uint8_t kind, DimensionEntity* previous, const Vec3& p);
