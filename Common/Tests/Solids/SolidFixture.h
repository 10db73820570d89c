// Shared set-up of the solid tests: an application state and a drawing of their own, the shipped texts, a
// started kernel, and the bytes of temporary files.
#pragma once

#include "Model/AppState.h"
#include "Model/EntityList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

class SolidEntity;

using Bytes = std::vector<uint8_t>;

class SolidTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    AppState state;
    EntityList drawing;
};

// A cone (subtype 160) with its base centre at the point: base radius 2, top radius 0.5, height 3 along the
// work plane's normal; regenerated and added to the drawing.
SolidEntity* MakeCone(EntityList& drawing, const Vec3& base = Vec3{0, 0, 0});
// A 10 block about the origin, as a plain body (subtype 16) added to the drawing.
SolidEntity* MakeTenBlock(EntityList& drawing);
// The whole file from its start; a temporary file holding bytes, at its start.
Bytes Contents(std::FILE* file);
std::FILE* FileOf(const Bytes& bytes);
// The volume of the solid's body through the kernel layer's mass properties.
double BodyVolume(SolidEntity* solid);
