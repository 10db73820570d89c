// The light entity (kind 25): a light of the shaded display, with its position, target, colour and beam.
#pragma once

#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"

#include <cstdint>

constexpr int kLightKind = 25;
// Light kinds, held in the entity's subtype.
constexpr uint8_t kLightDistant = 0;
constexpr uint8_t kLightPoint = 1;
constexpr uint8_t kLightSpot = 2;
constexpr uint8_t kLightAmbient = 4;

// Minimal until the light entity is built (file record, undo, picking, drawing, shadow presets): the
// fields that the shaded display reads. Point 0 is the light's position, point 1 its target; the colour is
// the entity's line colour.
class LightEntity : public DrawingEntity {
public:
    // A white light of the kind at the position, aimed along the direction (distance 1).
    explicit LightEntity(uint8_t lightKind = kLightDistant, const Vec3& position = {0, 0, 0},
                         const Vec3& direction = {0, 0, -1});
    // The unit vector from the position to the target.
    Vec3& GetDirection(Vec3& out) const;
    // Keeps the distance between position and target.
    void SetDirection(const Vec3& direction);

    int16_t enabled = 1;
    double intensity = 0.75;
    int16_t attenuation = 1; // 1 none, 2 and 4 linear, 3 and 5 quadratic
    double coneAngle = 45.0; // the spot's full opening angle, degrees
    double spotExponent = 1.0;
};
