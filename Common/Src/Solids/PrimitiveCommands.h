// The block, ellipsoid, sphere, torus, prism and pyramid commands of the Solid Primitives palette: each
// builds its solid from one point, two points or a placement box, takes typed values on the prompt bar
// for a new solid or the one on the bar, and puts a selected solid of its kind on the bar for editing.
// The command functions and edit entries are declared in SolidCommands.h.
#pragma once

#include <cstdint>

class SolidEntity;
class String;

// --- Block "SolPrimBlock" (subtypes 120-122) ---
struct BlockDefaults {
    double length = 1.0, width = 1.0, height = 1.0;
    bool firstUse = true;
};
extern BlockDefaults gBlockDefaults;
// The block whose sizes are on the bar after an edit; null when none.
extern SolidEntity* gEditedBlock;
void BlockCommand_Run(int16_t mode);
// The six fields (X, Y, Z and the three sizes), field 3 focused; null: the work plane's origin and the
// defaults.
void BlockCommand_SetFields(SolidEntity* block);
// The edited block's three sizes, field 0 focused.
void BlockCommand_SetSizeFields(SolidEntity* block);
void BlockFieldsOnePoint(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
void BlockFieldsTwoPoint(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
void BlockFieldsBox(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
void BlockSizeFieldsCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);

// --- Ellipsoid "ellipsoid" (subtypes 163-165) ---
struct EllipsoidDefaults {
    double diameters[3] = {1.0, 2.0, 1.0};
    double centre[3] = {0, 0, 0}; // the last typed centre
    bool firstUse = true;
};
extern EllipsoidDefaults gEllipsoidDefaults;
extern SolidEntity* gEditedEllipsoid;
void EllipsoidCommand_Run();
void EllipsoidCommand_SetFields(SolidEntity* ellipsoid);
void EllipsoidFieldsCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);

// --- Sphere "spheruio_sphere" (subtypes 100-102) and torus "torusuio_torus" (150-152) ---
struct SphereTorusDefaults {
    double sphereDiameter = 1.0;
    double torusMajorRadius = 0.5, torusMinorRadius = 0.125;
    bool sphereFirstUse = true, torusFirstUse = true;
};
extern SphereTorusDefaults gSphereTorusDefaults;
extern SolidEntity* gEditedSphere;
extern SolidEntity* gEditedTorus;
void SphereCommand_Run(int16_t mode);
void SphereCommand_SetFields(int16_t mode, SolidEntity* sphere);
void SphereFieldsOnePoint(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
void SphereFieldsTwoPoint(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
void SphereFieldsThreePoint(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
void TorusCommand_Run(int16_t mode);
void TorusCommand_SetFields(int16_t mode, SolidEntity* torus);
void TorusFieldsOnePoint(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
void TorusFieldsTwoPoint(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
void TorusFieldsThreePoint(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);

// --- Prism "prismuio" (subtypes 135-137) and pyramid "pyramiduio" (130-132) ---
struct PolygonSolidDefaults {
    double radius = 1.0, height = 1.0;
    int16_t sides = -1;  // negative until the first use
    uint8_t subtype = 0; // what typed values without a solid create
};
extern PolygonSolidDefaults gPrismDefaults, gPyramidDefaults;
extern SolidEntity* gEditedPrism;
extern SolidEntity* gEditedPyramid;
void PrismCommand_Run(int16_t mode);
void PyramidCommand_Run(int16_t mode);
void PrismCommand_SetFields(SolidEntity* prism);
void PyramidCommand_SetFields(SolidEntity* pyramid);
void PrismFields(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
void PyramidFields(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
