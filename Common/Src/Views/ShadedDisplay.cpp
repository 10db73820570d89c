// Shaded display of faceted entities through the OpenGL primitives.
#include "Views/ShadedDisplay.h"

#include "AcisGEI/AcisFacets.h"
#include "Dialogs/ColorPrefs.h"
#include "Dialogs/InterfacePrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/RgbColor.h"
#include "Platform/SysDraw.h"
#include "Platform/SysGL.h"
#include "Solids/FaceList.h"
#include "Views/FacetSettings.h"
#include "Views/RenderOptions.h"
#include "Views/ViewCamera.h"
#include "Views/ViewRecord.h"

#include <cmath>

namespace {

constexpr int kMeshKind = 3;
constexpr int kSolidKind = 4;
constexpr int kSurfaceKind = 15;
constexpr uint32_t kNeverCullBit = 0x8000000;

bool InGLFrame() {
    return gAppState && gAppState->directDraw;
}

bool IsLineMode(int mode) {
    return mode == 1 || mode == 7 || mode == 8 || mode == 12;
}

// A solid or surface without facets is faceted now, with the display settings.
FaceListClass* EnsureFacets(DrawingEntity* entity) {
    FaceListClass* faces = FaceListOf(entity);
    if (!faces || faces->GetFaceCount() == 0) {
        FacetSettings settings;
        AcisFacetEntity(entity, settings, 0, 0);
        faces = FaceListOf(entity);
    }
    return faces && faces->GetFaceCount() > 0 ? faces : nullptr;
}

} // namespace

void SetShadeColour(int mode, DrawingEntity* entity) {
    if (mode == 9)
        return;
    RgbColor colour{255, 255, 255};
    if (mode == 7) {
        if (gPrefsManager && gPrefsManager->colorGroup)
            colour = gPrefsManager->colorGroup->background;
    } else {
        entity->GetColor(colour);
        const InterfacePrefs* prefs = gPrefsManager ? gPrefsManager->interfaceGroup : nullptr;
        // Pure black or white would vanish against a black or white background once lit.
        if (prefs && colour.Equals(RgbColor{0, 0, 0}))
            colour = prefs->PseudoBlack;
        else if (prefs && colour.Equals(RgbColor{255, 255, 255}))
            colour = prefs->PseudoWhite;
    }
    SYS_SetColorRGB(colour);
}

int32_t DrawEntityShaded(DrawingEntity* entity, int mode) {
    if (!entity || mode == 16 || !InGLFrame() || IsLineMode(mode))
        return 0;
    SYS_GLSetLighting(int16_t(mode));
    const int kind = entity->Kind();
    if (kind != kSolidKind && kind != kSurfaceKind)
        return 0; // meshes keep their own facet arrays, drawn by the mesh entity
    FaceListClass* faces = EnsureFacets(entity);
    if (!faces)
        return 0;
    const bool flip = kind == kSurfaceKind && gRenderOptions && gRenderOptions->FlipNormals;
    int16_t cull = kind == kSolidKind && gAppState->backFaceCull ? 1 : 0;
    if (entity->attributes.stateBits & kNeverCullBit)
        cull = 0;
    int32_t drawn = 0;
    for (int i = 0; i < faces->GetFaceCount(); ++i) {
        const int count = faces->GetFacetCount(i);
        if (count <= 0)
            continue;
        SetShadeColour(mode, entity);
        SYS_GLDrawFacets(reinterpret_cast<const GLFacet*>(faces->GetFaceIndices(i)), count,
                         faces->GetFacePoints(i), nullptr, faces->GetFaceNormals(i), flip ? 3 : 0, 0,
                         int16_t(mode), nullptr, cull);
        drawn += count;
    }
    return drawn;
}

int16_t ApplyDepthOffset(int kind, int mode) {
    if (kind == 4)
        kind = 2;
    else if (kind == 5)
        kind = 3;
    if (!InGLFrame() || !gCurrentView)
        return 0;
    if (IsLineMode(mode))
        return 1;
    Vec3 eye, target;
    double nearDistance = 0, farDistance = 0;
    GetViewCamera(gCurrentView, eye, target, nearDistance, farDistance, gCurrentView->IsPerspective());
    const double depth = std::fabs(farDistance - nearDistance);
    double s = 0.0035 * (gCurrentView->viewMax.x - gCurrentView->viewMin.x);
    if (s > depth)
        s = 0.3 * depth;
    const Vec3 towardsEye = eye - target, away = target - eye;
    Vec3 shift;
    switch (kind) {
    case 0:
        ScaleToLength(shift, towardsEye, s);
        break;
    case 1:
        ScaleToLength(shift, away, s);
        break;
    case 2:
        ScaleToLength(shift, towardsEye, 1.2 * s);
        break;
    case 3:
        ScaleToLength(shift, away, 1.2 * s);
        break;
    case 10:
        ScaleToLength(shift, away, 1.1 * s);
        break;
    default:
        return 1;
    }
    SYS_GLTranslate(shift);
    if (kind == 0 || kind == 3)
        SYS_GLSetLighting(1);
    return 1;
}

// Minimal until the software renderers are built (the scan-line renderer for stripes and for shading
// without OpenGL, the sorted-triangle renderer for printing and EPS, the analysis-colour pass): a shaded
// redraw without OpenGL shows its wireframe only.
void RenderShadedView(int) {}
