// The DWG/DXF export of solids, surfaces, kernel-held curves and meshes: the kernel's own text of a body
// becomes a 3D solid's body data; the R12 layout, which has no such entities, gets faceted polyface
// meshes instead, as meshes of the drawing do in every version.
#include "Files/DwgExport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisFacets.h"
#include "AcisGEI/AcisSatFile.h"
#include "AcisGEI/AcisSplineSurface.h"
#include "Files/DwgServices.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Files/SystemFolders.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/Transform.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Platform/DwgStreams.h"
#include "Solids/FaceList.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "Solids/SurfaceEntity.h"
#include "Views/FacetSettings.h"

#include "DwgKit/OdDbSurfaces.h"

#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

// The most faces one polyface mesh of the R12 layout holds, and the coarsest angle tolerance (degrees)
// to which a surface's faceting is loosened to stay below it.
constexpr int32_t kDwgFaceLimit = 32767;
constexpr double kDwgAngleLimit = 20;

// While a body is written the drawing's entity list is a list that lends the one entity: on every way
// out, also a kit error, the list is the user's own again.
class LoneEntityDrawing {
public:
    explicit LoneEntityDrawing(DrawingEntity* entity) : saved_(gDrawing) {
        lone_.AddEntity(entity);
        gDrawing = &lone_;
    }
    ~LoneEntityDrawing() {
        while (lone_.head)
            lone_.Unlink(lone_.head);
        gDrawing = saved_;
    }
    LoneEntityDrawing(const LoneEntityDrawing&) = delete;
    LoneEntityDrawing& operator=(const LoneEntityDrawing&) = delete;

private:
    EntityList* saved_;
    EntityList lone_;
};

// The kernel text save version the export version takes.
void SaveVersionFor(int version, int* major, int* minor) {
    *major = version == kDwgVersionR2000 ? 4 : version == kDwgVersionR2004 ? 5 : 1;
    *minor = *major == 1 ? 6 : 0;
}

// Writes the entity alone as kernel text to the file; true when a body was written.
bool WriteKernelText(DrawingEntity* entity, const String& path, int major, int minor) {
    std::FILE* file = OpenDrawingFile(17, kFileModeWrite, path.Text(), nullptr);
    if (!file)
        return false;
    int16_t written = 0;
    {
        LoneEntityDrawing lone(entity);
        try {
            written = AcisExportSatFile(file, 1, 1, 4, major, minor, 2, 1, 1, 0);
        } catch (...) {
            CloseDrawingFile(file, 17);
            throw;
        }
    }
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    CloseDrawingFile(file, 17);
    return written && flushed;
}

// Whether the kernel text holds a variable-radius blend surface, which older readers cannot take.
bool HoldsVariableBlend(const String& path) {
    std::FILE* file = OpenDrawingFile(10, kFileModeRead, path.Text(), nullptr);
    if (!file)
        return false;
    char line[2048];
    bool found = false;
    while (!found && std::fgets(line, sizeof line, file))
        found = std::strstr(line, "spline-surface") && std::strstr(line, "varblndsur");
    CloseDrawingFile(file, 10);
    return found;
}

bool WriteBodyAsKernelText(DrawingEntity* entity, OdDbDatabase& database) {
    String path;
    if (!GetInstallFolder(-6, path))
        return true;
    path += u"01tmp.sat";
    int major = 1, minor = 6;
    SaveVersionFor(gDwgExportVersion, &major, &minor);
    if (!WriteKernelText(entity, path, major, minor))
        return true; // a hidden entity or an infinite plane has no body to write
    if (HoldsVariableBlend(path)) {
        const Transform identity;
        if (DrawingEntity* duplicate = entity->Duplicate(&identity)) {
            struct Drop {
                DrawingEntity* entity;
                ~Drop() {
                    if (gDrawing && gDrawing->FindNode(entity))
                        gDrawing->RemoveEntity(entity);
                    entity->DeleteThis(1);
                }
            } drop{duplicate};
            if (AcisConvertBodyToSpline(duplicate) && !WriteKernelText(duplicate, path, major, minor))
                return true;
        }
    }
    DwgServices services;
    const std::string name = DwgUtf8(path);
    if (!services.accessFile(name, kDwgAccessRead))
        return true;
    DwgMappedReadStream stream;
    stream.open(name, kDwgShareDenyWrite, kDwgAccessRead, kDwgOpenExisting);
    auto solid = std::make_unique<OdDb3dSolid>();
    solid->acisIn(stream);
    stream.close();
    DwgSetCommonProperties(entity, std::move(solid), database);
    return true;
}

} // namespace

MeshEntity* DwgMeshFromBody(DrawingEntity* entity, bool refacet) {
    if (!entity || (entity->Kind() != kSolidKind && entity->Kind() != kSurfaceKind))
        return nullptr;
    // Facet answers false also when the facets it holds are current: the face list then decides.
    if (refacet && entity->Kind() == kSolidKind)
        static_cast<SolidEntity*>(entity)->Facet();
    else if (refacet)
        static_cast<SurfaceEntity*>(entity)->Facet();
    MeshEntity* mesh = nullptr;
    if (!MakeMeshFromFacets(entity, &mesh) || !mesh)
        return nullptr;
    CopyEntityProperties(entity, mesh);
    return mesh;
}

bool DwgLimitFacets(DrawingEntity* surface) {
    if (!surface || surface->Kind() != kSurfaceKind)
        return false;
    FacetSettings settings;
    int16_t overrideFlag = 0;
    GetFacetSettings(surface, settings, &overrideFlag);
    int32_t count = AcisFacetEntity(surface, settings, 0, 0);
    if (count <= kDwgFaceLimit)
        return false;
    while (settings.normalTolerance < kDwgAngleLimit) {
        settings.normalTolerance += 1;
        count = AcisFacetEntity(surface, settings, 0, 0);
        if (count < kDwgFaceLimit)
            return true;
        if (count == kDwgFaceLimit)
            return false;
    }
    return false;
}

bool DwgWriteMesh(DrawingEntity* entity, OdDbDatabase& database) {
    auto* mesh = static_cast<MeshEntity*>(entity);
    if (entity->attributes.subtype != 1 || mesh->facetCount <= 0 || !mesh->facets || !mesh->meshPoints)
        return true;
    auto kit = std::make_unique<OdDbPolyFaceMesh>();
    kit->vertices.reserve(size_t(mesh->meshPointCount));
    for (int32_t i = 0; i < mesh->meshPointCount; ++i) {
        const Vec3f& p = mesh->meshPoints[i];
        kit->vertices.push_back({double(p.x), double(p.y), double(p.z)});
    }
    kit->faces.reserve(size_t(mesh->facetCount));
    for (int32_t i = 0; i < mesh->facetCount; ++i) {
        const int32_t* f = mesh->facets + size_t(i) * kFacetWords;
        kit->faces.push_back({f[0] + 1, f[1] + 1, f[2] + 1, f[3] == -1 ? 0 : f[3] + 1});
    }
    DwgSetCommonProperties(entity, std::move(kit), database);
    return true;
}

bool DwgWriteSolidBody(DrawingEntity* entity, OdDbDatabase& database) {
    const int kind = entity->Kind();
    if (gDwgExportVersion != kDwgVersionR12)
        return WriteBodyAsKernelText(entity, database);
    if (kind != kSolidKind && kind != kSurfaceKind)
        return true;
    MeshEntity* mesh = DwgMeshFromBody(entity, true);
    if (!mesh)
        return true;
    if (mesh->facetCount < kDwgFaceLimit) {
        struct Drop {
            MeshEntity* mesh;
            ~Drop() { mesh->DeleteThis(1); }
        } drop{mesh};
        DwgWriteMesh(mesh, database);
        return true;
    }
    mesh->DeleteThis(1);
    // Too many faces for one mesh: one mesh for each face of the body.
    DynArray bodies(sizeof(void*), 16), surfaces(sizeof(DrawingEntity*), 16);
    AcisFacesToSheet(entity, &bodies);
    MakeSurfacesFromBodies(nullptr, &bodies, &surfaces, false);
    struct DropAll {
        DynArray& surfaces;
        int next = 0;
        ~DropAll() {
            for (int i = next; i < surfaces.GetCount(); ++i)
                EntityAt(&surfaces, i)->DeleteThis(1);
        }
    } dropAll{surfaces};
    for (; dropAll.next < surfaces.GetCount(); ++dropAll.next) {
        DrawingEntity* surface = EntityAt(&surfaces, dropAll.next);
        CopyEntityProperties(entity, surface);
        DwgLimitFacets(surface);
        if (MeshEntity* part = DwgMeshFromBody(surface, false)) {
            struct Drop {
                MeshEntity* mesh;
                ~Drop() { mesh->DeleteThis(1); }
            } drop{part};
            DwgWriteMesh(part, database);
        }
        surface->DeleteThis(1);
    }
    return true;
}
