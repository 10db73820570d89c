// Shared parts of the tests that write the cone drawings of the acceptance suite: the cone as the cone
// command makes one, its base face, the volume and face ids of a solid's body, and a test fixture with the
// shipped texts and a folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class DrawingEntity;
class SolidEntity;

// A cone lying along -y from the origin, base radius 2, height 3, its base facing +y; pointed (as the cone
// command makes one) unless given a top radius. Regenerated.
SolidEntity* MakeFixtureCone(double topRadius = 0);
// The volume of a pointed cone of base radius 2 and the height.
double ConeVolume(double height);
double SolidBodyVolume(DrawingEntity* solid);
// The area of the entity's body; 0 when it has none.
double BodyArea(DrawingEntity* entity);
std::vector<int32_t> SolidFaceIds(DrawingEntity* solid);
// The id of the cone's base: the face whose vertices all lie in y = 0; -1 when none.
int32_t ConeBaseFaceId(SolidEntity* cone);

// Reads the drawing back (the cone first, the solid made from it second) and expects the solid of the
// subtype with the volume as written, the same again with the same face ids after a rebuild, and after the
// cone was made 5 tall (the solid's volume then in `taller`) and 3 again, the volume as written.
void ExpectSolidFollowsConeHeight(const std::filesystem::path& path, int subtype, double volume,
                                  double* taller);

// The shipped texts loaded and a fresh folder named after the stem, removed with scripted answers ended.
class ConeDrawingFileTest : public ::testing::Test {
protected:
    explicit ConeDrawingFileTest(std::string stem) : stem_(std::move(stem)) {}
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path folder;

private:
    std::string stem_;
};
