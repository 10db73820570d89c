// Shared set-up of the solid tests: an application state and a drawing of their own, the shipped texts, a
// started kernel, and the bytes of temporary files.
#pragma once

#include "Files/FileValues.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

class DrawingEntity;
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

// Saves in the file version for its lifetime (and the binary character width that goes with it).
class SaveVersion {
public:
    explicit SaveVersion(int16_t version);
    ~SaveVersion();
    SaveVersion(const SaveVersion&) = delete;
    SaveVersion& operator=(const SaveVersion&) = delete;

private:
    int16_t saved_;
};

// The file version stored in a binary record's header.
inline int16_t StoredVersion(const Bytes& binary) {
    return int16_t((binary[4] << 8) | binary[5]);
}

// Both encodings of drawing files.
constexpr int kEncodings[] = {kFileTextDrawing, kFileBinaryDrawing};

// The area the kernel layer gives for the entity's body, expected to be measured.
double KernelArea(DrawingEntity* entity);

// The point's coordinates within the tolerance.
void ExpectPoint(const Vec3& p, double x, double y, double z, double tolerance = 1e-9);

// The second value of each of the feature's face items, in item order.
std::vector<double> FaceItemValues(SolidEntity* feature);

// A solid of the subtype added to the drawing, linked from each input with the kind.
SolidEntity* Feature(EntityList& drawing, uint8_t subtype, const std::vector<DrawingEntity*>& inputs,
                     int kind);
