// Helpers of the kernel-layer tests: the application state, the shipped texts, scripted boxes and small
// kernel bodies.
#pragma once

#include "Foundation/String.h"
#include "Model/DrawingEntity.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

class AppState;
class CircleEntity;
struct Vec3;

// Starts scripting with the one box it shows taken, so that any further box stops the test.
void NoBoxesFromHereOn();

// Lets exactly one report through and says afterwards whether it came.
class OneReport {
public:
    OneReport();
    bool Came() const;
};

std::u16string Text(const String& s);
std::u16string Numbered(uint32_t number);

// A fresh application state, the shipped numbered texts and a started kernel; scripted answers and the
// kernel's state are cleared afterwards.
class AcisTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    AppState* state_ = nullptr;
};

// Shows a marker box and leaves one answer waiting for the next: after the code under test the marker is
// still the last box shown unless that code showed one, and a second box would find no answer.
void MarkBoxes();
bool NoBoxSinceMark();

// A whole circle of the radius about the centre, facing +z and starting on +x.
std::unique_ptr<CircleEntity> Circle(const Vec3& centre, double radius);

// A box from (x, y, z) to (x + w, y + d, z + h), placed in its geometry (no body transform).
BODY* BoxAt(double x, double y, double z, double w, double d, double h);
std::vector<ENTITY*> Faces(ENTITY* e);
std::vector<ENTITY*> Edges(ENTITY* e);
// The ids of the faces or edges in the kernel's order.
std::vector<int32_t> FaceIds(ENTITY* e);
std::vector<int32_t> EdgeIds(ENTITY* e);
// True when every vertex of the face lies at height z (in the body's geometry).
bool FaceAtHeight(ENTITY* face, double z);
double Volume(BODY* body);
// The centre of the placed body's box.
SPAposition PlacedCentre(BODY* body);
// The distance from the point to the entity (the test fails when it cannot be measured).
double DistanceTo(ENTITY* e, const SPAposition& p);
// The angle in degrees between the two faces' surface normals at the point, either way round.
double NormalAngleAt(ENTITY* a, ENTITY* b, const SPAposition& p);
// A polyline wire body through the points.
BODY* WireThrough(std::vector<SPAposition> points);
// A one-face sheet of the parallelogram with corners a, b and d (the fourth closes it).
BODY* FlatSheet(const SPAposition& a, const SPAposition& b, const SPAposition& d);
// The entity's area to 0.001, expected to be measured.
double Area(ENTITY* e);
// The point's coordinates within the tolerance.
void ExpectPoint(const Vec3& p, double x, double y, double z, double tolerance = 1e-6);
void ExpectNear(const Vec3& a, const Vec3& b, double tolerance = 1e-6);
// The id of the body's face that lies in the plane at height z (FaceAtHeight); -1 when none does.
int32_t FaceIdAt(BODY* body, double z);
// The body's box with its placement.
SPAbox PlacedBox(BODY* body);
// The entity's kernel body.
BODY* BodyOf(DrawingEntity* entity);
// The volume of the entity's kernel body.
double BodyVolume(DrawingEntity* entity);

class SurfaceEntity;

// A test that keeps the drawing entities it makes until it ends.
class AcisEntitiesTest : public AcisTest {
protected:
    template <class T>
    T* Own(T* entity) {
        entities_.emplace_back(entity);
        return entity;
    }
    // A new surface entity holding the body (numbered afresh), or none.
    SurfaceEntity* Holding(BODY* body);
    void TearDown() override;

    std::vector<std::unique_ptr<DrawingEntity>> entities_;
};
