// The light entity (kind 25): a light of the shaded display, with its position, target, colour, beam and
// shadow settings, its file record, and the tables that name its codes.
#pragma once

#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"

#include <cstdint>

constexpr int kLightKind = 25;
// Light kinds, held in the entity's subtype (3 is never made and has no light vector).
constexpr uint8_t kLightDistant = 0;
constexpr uint8_t kLightPoint = 1;
constexpr uint8_t kLightSpot = 2;
constexpr uint8_t kLightAmbient = 4;

// Point 0 is the light's position, point 1 its target; the colour is the entity's line colour.
class LightEntity : public DrawingEntity {
public:
    // A white distant light with the defaults, without points.
    LightEntity();
    // A white light of the kind at the position, aimed along the direction; the target lies at the
    // distance from the position to (0, 0, -1) (1 for a light at the origin).
    LightEntity(uint8_t lightKind, const Vec3& position, const Vec3& direction, double intensity = 0.75);

    // The unit vector from the position to the target; zero when they coincide or without points.
    Vec3& GetDirection(Vec3& out) const;
    // Aims the light, keeping the distance to the target (1 when it was below 0.0001); a zero vector
    // becomes (0, 0, -1).
    void SetDirection(const Vec3& direction);
    // Only codes of the attenuation table are taken.
    void SetAttenuation(int16_t code);
    // A null text clears the name.
    void SetTextureName(const char16_t* text);
    const String& GetTextureName() const { return textureName; }

    // An ambient light survives the clean-up of owned entities without links.
    bool IsKeptWhenOrphaned() const { return attributes.subtype == kLightAmbient; }
    // The entity table's keep-when-orphaned slot, which the clean-up asks.
    int16_t Reserved1() override { return IsKeptWhenOrphaned() ? 1 : 0; }

    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    int16_t ReadData(FILE* file, int16_t encoding) override;
    void RecordUndo(int itemKind, intptr_t mode) override;
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    // While the flag byte is 0 only the position counts.
    void UpdateExtents(int flags) override;
    // The symbol, 2.5 % of the current view's width: its circles and lines grow the box.
    void AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) override;
    // An ambient light is never hit; others by their points or by a square round the symbol's tip.
    int16_t PickTest(SelectRequest* request, PickBox* box, PickRecord* record) override;
    void Draw(int mode) override;

    int16_t enabled = 1;
    double intensity = 0.75;
    int16_t attenuation = 1; // 1 none, 2 and 4 linear, 3 and 5 quadratic
    int16_t castsShadows = 1;
    int16_t shadowFlag = 0; // stored with the shadow settings only
    int16_t shadowPreset = 1;
    int32_t shadowResolution = 512;
    double shadowSoftness = 4.0 / 3.0;
    int32_t shadowQuality = 15;
    double coneAngle = 45.0;    // the spot's full opening angle, degrees
    double penumbraAngle = 5.0; // the spot's soft rim, degrees
    double spotExponent = 1.0;
    String textureName; // a file name without folder

    // The light's own fields, from `enabled` to `spotExponent` (undo and copies).
    struct Parameters {
        int16_t enabled, attenuation, castsShadows, shadowFlag, shadowPreset;
        double intensity;
        int32_t shadowResolution, shadowQuality;
        double shadowSoftness, coneAngle, penumbraAngle, spotExponent;
    };
    Parameters GetParameters() const;
    void SetParameters(const Parameters& p);

private:
    int16_t ReadOldRecord(FILE* file, int16_t encoding);
};

// The shadow-edge preset of a level (1-4) from "RenderFix.ini": resolution, softness, quality and
// tolerance; 1 when set, 0 for any other level (outputs untouched).
int16_t GetShadowEdgePreset(int level, int32_t* resolution, double* softness, int32_t* quality,
                            double* tolerance);

// The texts of the codes (null for a code not in its table); the code of a text, ignoring case (0, or -1
// for the kind, when none has it).
const String* AttenuationName(int code);
const String* LightKindName(int code);
const String* ShadowEdgeName(int code);
int16_t AttenuationFromName(const char16_t* text, bool* found = nullptr);
int16_t LightKindFromName(const char16_t* text, bool* found = nullptr);

// Start-up, once the string table is loaded (flag 1): fills the texts of the three tables.
void InitShadowOptionTexts(int flag);
