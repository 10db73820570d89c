// The infinite plane (kind 2): an unbounded reference plane given by an origin vertex and a normal, drawn
// as a square symbol of fixed screen size with its normal arrow. Subtype 73 is a reference frame (origin
// and two axis points); older subtypes carry a parametric display grid. A plane of subtype 10 whose flag
// byte is set clips the shaded display.
#pragma once

#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"

#include <cstdint>
#include <cstdio>

constexpr uint8_t kInfinitePlaneSymbol = 10;
constexpr uint8_t kInfinitePlaneFrame = 73;

class ENTITY;

// The tolerance that new infinite planes take, in the preferred length unit (0.001 at start); the
// polyconic command's Ctrl tap lets the user change it.
extern double gInfinitePlaneTolerance;

class InfinitePlaneEntity : public DrawingEntity {
public:
    // Kind 2, subtype 0, normal (0, 0, 1), no vertices; the tolerance is 0.001 of the current length unit.
    InfinitePlaneEntity();
    ~InfinitePlaneEntity() override;

    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    int16_t ReadData(FILE* file, int16_t encoding) override;
    void RecordUndo(int itemKind, intptr_t mode) override;
    void RegenGeometry(int mode, int arg1, int arg2) override;
    void AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) override;
    void Transform(int mode, const ::Transform& transform, void* unused) override;
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    int16_t PickTest(SelectRequest* request, PickBox* box, PickRecord* record) override;
    int16_t Regenerate() override;
    void Draw(int mode) override;
    void Reverse() override;

    // The five corners (the last repeating the first) of the drawn square; 0 without an origin.
    static int16_t GetSymbol(const InfinitePlaneEntity* plane, Vec3* corners);
    // The model length of 10 pixels in the current view (1 without one).
    static double SymbolSize();
    // Subtypes 11, 13, 14, 15, 16, 17, 20, 21 and 24.
    static bool HasParametricGrid(const DrawingEntity* plane);
    // The kernel face's point at (u, v) for those subtypes; 0 for the others.
    static int16_t EvaluateGrid(DrawingEntity* plane, double u, double v, Vec3* point);

    int32_t ownerWord = 0;
    Vec3 normal{0, 0, 1};
    int16_t displayDataFlag = 0;
    double parameter1 = 0;
    double parameter2 = 0;
    double tolerance = 0.001;
    uint8_t flagByte = 0;         // subtype 10: the plane clips the shaded display
    void* displayBlock = nullptr; // owned
    // The kernel body of a plane whose grid is a surface's (the net of subtype 16), owned; null for the
    // others.
    ENTITY* body = nullptr;

private:
    void TransposeLinkedEntities();
    void SampleBoundaryPatch();
};

// The point at (u, v) of the patch bounded by four curves in link order (bottom, right, top, left; a top
// equal to the bottom collapses into a point); 0 when a curve cannot be evaluated.
int16_t EvaluateCoonsPatch(DrawingEntity* const* curves, double u, double v, Vec3* point);
