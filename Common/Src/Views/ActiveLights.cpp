// The active-light list of the shaded display and the software lighting formula.
#include "Views/ActiveLights.h"

#include "Foundation/Transform.h"
#include "Model/EntityList.h"
#include "Model/RgbColor.h"
#include "Platform/SysGL.h"
#include "Views/LightEntity.h"
#include "Views/ViewRecord.h"

#include <cmath>

namespace {

// Fixed storage behind gActiveLights. Only the first gActiveLightCount entries are current; later
// slots may hold pointers from an earlier list.
LightEntity* gActiveLightStorage[kMaxActiveLights] = {};

// The built-in lights live for the whole run and never enter a drawing.
LightEntity& BuiltInAmbient() {
    // Allocated on the first call and not deleted, so a list entry pointing here cannot dangle.
    static LightEntity* light = new LightEntity(kLightAmbient, Vec3{0, 0, 0}, Vec3{0, 0, -1}, 0.2);
    return *light;
}

LightEntity& BuiltInHeadlight() {
    static LightEntity* light = new LightEntity(kLightDistant, Vec3{0, 0, 0}, Vec3{0, 0, -1}, 1.0);
    return *light;
}

// There is no capacity test here: each caller must first check that the count is below
// kMaxActiveLights.
void Append(LightEntity* light, int16_t openGL) {
    if (openGL)
        SYS_GLAddLight(light);
    gActiveLights[gActiveLightCount++] = light;
}

// Physical-looking highlight of the shading material: roughness 0.5.
constexpr double kAmbientFactor = 0.3;
constexpr double kSpecularFactor = 1.0;
// Used squared in the highlight formula, where it gives 0.25.
constexpr double kRoughness = 0.5;

} // namespace

LightEntity** gActiveLights = gActiveLightStorage;
int16_t gActiveLightCount = 0;

void BuildActiveLightList(int16_t openGL, double headlightIntensity, int16_t headlightShadows) {
    gActiveLightCount = 0;
    if (openGL)
        SYS_GLClearLights();
    bool ambient = false, directed = false;
    // Every frame begins with this walk: the entities are asked for ahead of it.
    EntitiesAhead ahead(gDrawing ? gDrawing->head : nullptr);
    // The look-ahead steps in the loop header, so it keeps pace with the walk even when an entity
    // is skipped.
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next, ahead.Step()) {
        DrawingEntity* entity = node->entity;
        // A deleted light waits in the list until it is purged: it lights nothing.
        if (!entity || entity->Kind() != kLightKind || entity->IsErased() ||
            gActiveLightCount >= kMaxActiveLights)
            continue;
        // The cast relies on the kind test above.
        auto* light = static_cast<LightEntity*>(entity);
        // An ambient light lights the drawing even while hidden; a directed one only while shown.
        const bool isAmbient = light->attributes.subtype == kLightAmbient;
        // A light that is switched off does not count as present either, so a drawing whose only
        // ambient light is off gets the built-in one.
        if (!(light->IsPickable(true) || isAmbient) || !light->enabled)
            continue;
        (isAmbient ? ambient : directed) = true;
        Append(light, openGL);
    }
    // A full list takes no built-in light: 128 directed lights leave no slot for the ambient one.
    if (!ambient && gActiveLightCount < kMaxActiveLights) {
        LightEntity& light = BuiltInAmbient();
        if (openGL)
            light.attributes.layer = uint16_t(-1);
        Append(&light, openGL);
    }
    if (!directed && gActiveLightCount < kMaxActiveLights) {
        LightEntity& light = BuiltInHeadlight();
        // The headlight is one shared object, so its place and settings are rewritten on each
        // rebuild to follow the view. This must be finished before Append, which hands the light
        // to OpenGL.
        Vec3 position, direction;
        PlaceHeadlight(position, direction);
        light.intensity = headlightIntensity;
        light.points[0] = position;
        light.SetDirection(direction);
        light.shadowSoftness = 2.5;
        light.shadowPreset = 5;
        light.shadowResolution = 1500;
        light.shadowQuality = 15;
        light.castsShadows = headlightShadows;
        if (openGL)
            light.attributes.layer = uint16_t(-1);
        Append(&light, openGL);
    }
}

void PlaceHeadlight(Vec3& position, Vec3& direction) {
    if (!gCurrentView) {
        position = Vec3{0, 0, 0}, direction = Vec3{0, 0, -1};
        return;
    }
    const ViewRecord& view = *gCurrentView;
    // Normalized in a copy, so the view's own up vector stays as it is.
    Vec3 axis = view.up;
    axis.Normalize(axis);
    direction = view.viewNormal;
    const Vec3& n = view.viewNormal;
    // A component above 0.9999 means that the view normal, taken as a unit vector, runs along a
    // world axis. A normal of (0, 0, 1) gives -40 degrees, while (0.6, 0, 0.8) gives -15.
    const double angle =
        std::fabs(n.x) > 0.9999 || std::fabs(n.y) > 0.9999 || std::fabs(n.z) > 0.9999 ? -40.0 : -15.0;
    ::Transform rotation;
    MakeRotationAboutLine(view.ref, axis, angle, rotation);
    // Only the direction is turned; the position stays exactly at the eye.
    RotateDirections(1, &direction, rotation);
    position = view.eye;
}

double LightVectorAt(int index, const Vec3& point, Vec3& out) {
    // Every kind gets a defined vector: a light without direction leaves none to use.
    out = Vec3{0, 0, 0};
    // A bad index answers 0 like an ambient light does, so callers can skip both with one test.
    if (index < 0 || index >= gActiveLightCount || !gActiveLights[index])
        return 0.0;
    LightEntity* light = gActiveLights[index];
    switch (light->attributes.subtype) {
    // The stored direction leads away from the light, so it is negated: a light shining along (0,
    // 0, -1) gives (0, 0, 1).
    case kLightDistant: {
        Vec3 d;
        light->GetDirection(d);
        out = Vec3{-d.x, -d.y, -d.z};
        return 1.0;
    }
    case kLightPoint:
    // A spot is treated like a point light here: its direction is not consulted, and the weight
    // stays 1 at any distance.
    case kLightSpot: {
        if (light->pointCount < 1)
            return 0.0;
        Vec3 towards = light->points[0] - point;
        towards.Normalize(out);
        return 1.0;
    }
    default:
        return 0.0;
    }
}

void ComputeLitColour(const Vec3& point, const Vec3& normal, const Vec3& toViewer, const double colour[3],
                      double out[3]) {
    out[0] = out[1] = out[2] = 0.0;
    RgbColor bytes;
    bytes.SetFromUnit(colour[0], colour[1], colour[2]);
    // The colour goes through bytes first, so each component lands on a multiple of 1/255.
    const double c[3] = {bytes.red / 255.0, bytes.green / 255.0, bytes.blue / 255.0};
    const double w = kRoughness * kRoughness;
    double diffuse[3] = {0, 0, 0}, specular[3] = {0, 0, 0};
    for (int i = 0; i < gActiveLightCount; ++i) {
        LightEntity* light = gActiveLights[i];
        if (!light)
            continue;
        RgbColor rgb;
        light->GetColor(rgb);
        const double lc[3] = {rgb.red / 255.0, rgb.green / 255.0, rgb.blue / 255.0};
        const double intensity = light->intensity;
        // Ambient light adds the same amount whatever the normal, and it has no vector to reflect.
        if (light->attributes.subtype == kLightAmbient) {
            for (int k = 0; k < 3; ++k)
                diffuse[k] += intensity * lc[k];
            continue;
        }
        Vec3 l;
        const double a = LightVectorAt(i, point, l);
        if (a <= 0.0001)
            continue;
        // The cosine of the angle between the light and the normal. A light behind the surface
        // gives a negative value and adds no diffuse part.
        const double m = Dot(l, normal);
        if (m > 0)
            for (int k = 0; k < 3; ++k)
                diffuse[k] += m * a * intensity * lc[k];
        // The light vector mirrored about the normal. With both of unit length the result is too;
        // a light straight along the normal reflects back along it.
        const Vec3 r{2 * m * normal.x - l.x, 2 * m * normal.y - l.y, 2 * m * normal.z - l.z};
        const double u = Dot(r, toViewer);
        if (u > 0) {
            // With w at 0.25, u = 1 gives 0.25 / 0.25 = 1, and u = 0.5 gives 0.125 / 0.8125, about
            // 0.15. The highlight therefore falls off quickly, and the divisor stays at 0.25 or
            // more while u is at most 1.
            const double highlight = u * w / ((w - 1) * u * u + 1);
            for (int k = 0; k < 3; ++k)
                specular[k] += a * intensity * highlight * lc[k];
        }
    }
    // The surface colour tints the diffuse part but not the highlight. The fixed 0.3 applies even
    // without lights, so a component of 1.0 then shows as 0.3. The cap yields exactly 1.0, which
    // the equality test below relies on.
    for (int k = 0; k < 3; ++k)
        out[k] = std::fmin((diffuse[k] + kAmbientFactor) * c[k] + specular[k] * kSpecularFactor, 1.0);
    // Pure white would read as the background on white paper.
    if (out[0] == 1.0 && out[1] == 1.0 && out[2] == 1.0)
        out[0] = out[1] = out[2] = 0.9;
}
