// Shared set-up of the curve tests: an application state and a drawing list of their own, and the bytes
// of temporary files.
#pragma once

#include "Model/AppState.h"
#include "Model/EntityList.h"

#include <cstdint>
#include <cstdio>
#include <vector>

struct Vec3;

using Bytes = std::vector<uint8_t>;

class CurveFixture {
public:
    CurveFixture();
    ~CurveFixture();
    CurveFixture(const CurveFixture&) = delete;
    CurveFixture& operator=(const CurveFixture&) = delete;

    AppState state;
    EntityList list;

private:
    AppState* savedState_;
    EntityList* savedDrawing_;
};

// The point's coordinates within the tolerance.
void ExpectPoint(const Vec3& p, const Vec3& q, double tol = 1e-9);
void ExpectPoint(const Vec3& p, double x, double y, double z = 0, double tol = 1e-9);
// The record version a binary record stores after its size.
int16_t RecordVersion(const Bytes& binary);

// The whole file from its start; a temporary file holding bytes, at its start.
Bytes Contents(std::FILE* file);
std::FILE* FileOf(const Bytes& bytes);
