// The camera animation key (kind 41): one key of a camera animation with its values, reference frame and
// camera up vector, kept at a point of its path curve, read and written as the "Animate" record and drawn
// as a small marker. Only the editing pages give its values a meaning.
#pragma once

#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"

#include <cstdint>

constexpr int kCameraAnimationKind = 41;
// The link from the path curve to its keys.
constexpr uint8_t kAnimationPathLink = 132;

class CameraAnimation : public DrawingEntity {
public:
    // The frame's axes come from the current coordinate system, when there is one.
    CameraAnimation();

    // The setters store the value whatever the subtype; each answers whether the value belongs to it.
    bool SetValue1(double value);
    bool SetValue2(double value);
    bool GetTriple1(double& a, double& b, double& c) const;
    bool SetTriple1(double a, double b, double c);
    bool SetUpVector(const Vec3& up);
    bool GetUpVector(Vec3& up) const;
    bool SetValue5(double value);
    bool SetValue6(double value);
    // Subtypes 1, 2, 3 and 5: the named kinds, drawn with the marker and kept on their path.
    bool IsNamedKind() const;

    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    int16_t ReadData(FILE* file, int16_t encoding) override;
    void RecordUndo(int itemKind, intptr_t mode) override;
    // With fewer than two points, a cube round the point whose half size is 3 pixels of the current view.
    void AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) override;
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    int16_t Regenerate() override;
    void Draw(int mode) override;
    String& GetDefaultName(String& out, bool withId) override;

    // The key's own fields, copied as one block by undo and by copies.
    struct Fields {
        double value1 = 0, value2 = 0;
        Vec3 triple1{0, 0, 0};
        Vec3 triple2{1.0, 1.0, 1.0};
        Vec3 triple3{0, 0, 0};
        Vec3 xAxis{0, 0, 0}, yAxis{0, 0, 0}, origin{0, 0, 0};
        int16_t countWord = 0;
        int16_t flag = 0;
        double value3 = 0, value4 = 1.0;
        Vec3 upVector{0, 0, 0};
        double value5 = 0, value6 = 0;
        Vec3 scratch[3] = {};
    };
    Fields fields;
};

DrawingEntity* CreateCameraAnimation();
