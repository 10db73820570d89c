// Shared set-up of the curve tests: an application state and a drawing list of their own, and the bytes
// of temporary files.
#pragma once

#include "Model/AppState.h"
#include "Model/EntityList.h"

#include <cstdint>
#include <cstdio>
#include <vector>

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

// The whole file from its start; a temporary file holding bytes, at its start.
Bytes Contents(std::FILE* file);
std::FILE* FileOf(const Bytes& bytes);
