// A tool of the acceptance suite: reads a drawing file as the program saved it and prints one line for
// each entity that is not erased, in the order of the drawing: its kind, its subtype and, for a solid, its
// density (pounds per cubic inch) and material id; for a polygon, its width, height and defining points;
// for a surface how far the point farthest from its body lies (with a points file: every line of three
// numbers is a point; -1 without one), its body's area (-1 without a body) and, after a "|", its seven
// values and the x and y of its first vector; for a mesh, its facet count
// and the lowest and highest x, y and z of its points; for a coordinate system (a work plane), its origin
// and its X and Y axes in the world; for an auxiliary view, its scale, its window box (x min, x max, y min,
// y max), its own camera's eye, reference and up points, its frozen value, its points (count, then each)
// and, after a "|", its name; for a view's callout (a dimension of subtype 99 to 102), its points (count,
// then each) and, each after a "|", its first two texts; for a text, its first point, the line of the view
// its aux-view id names and the line of the view that links to it as a pasted copy (each counted from 0
// among the printed lines; -1 for none) and, after a "|", its words; for a hatch, its pattern scale (without
// its view's factor) and rotation; for a placed group, its origin, its three scale factors and its three
// angles; for an image (a raster marker), its stretch flag. Exit code 2 when the file does not open as a
// drawing.
#include "ToolDrawing.h"

#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisPick.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/HatchEntity.h"
#include "Drafting/PolygonEntity.h"
#include "Drafting/RasterMarkerEntity.h"
#include "Drafting/TextEntity.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/GroupEntity.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "Views/AuxViewEntity.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<Vec3> ReadPoints(const char* path) {
    std::vector<Vec3> points;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Vec3 p;
        if (fields >> p.x >> p.y >> p.z)
            points.push_back(p);
    }
    return points;
}

// The distance of the point farthest from the entity's body; -1 when a point finds no face.
double Farthest(DrawingEntity* entity, const std::vector<Vec3>& points) {
    double farthest = 0;
    for (const Vec3& p : points) {
        Vec3 foot;
        double u = 0, v = 0;
        int32_t face = -1;
        if (!AcisPickEntity(entity, p, foot, &u, &v, &face))
            return -1;
        farthest = std::fmax(farthest, std::hypot(foot.x - p.x, foot.y - p.y, foot.z - p.z));
    }
    return farthest;
}

double Area(DrawingEntity* entity) {
    double area = 0;
    return AcisGetEntityArea(entity, &area) ? area : -1;
}

} // namespace

namespace {

int Read(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <drawing file> [<points file>]\n", argv[0]);
        return 2;
    }
    const std::vector<Vec3> points = argc == 3 ? ReadPoints(argv[2]) : std::vector<Vec3>();
    ToolDrawing read;
    if (!read.Read(argv[1])) {
        std::fprintf(stderr, "%s does not open as a drawing\n", argv[1]);
        return 2;
    }
    // The printed line of each view by its entity id, and of the view that links each pasted copy.
    std::map<int32_t, int> viewLine;
    std::map<const DrawingEntity*, int> pastedBy;
    int line = 0;
    for (EntityListNode* node = read.drawing.head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || entity->IsErased())
            continue;
        if (AsAuxView(entity)) {
            viewLine[entity->attributes.entityId] = line;
            DrawingEntity* copy = nullptr;
            for (int n = 1; FindLinkedTo(entity->links, kLinkAuxPasted, n, &copy); ++n)
                pastedBy[copy] = line;
        }
        ++line;
    }
    auto lineOf = [](const auto& lines, const auto& key) {
        const auto found = lines.find(key);
        return found == lines.end() ? -1 : found->second;
    };
    for (EntityListNode* node = read.drawing.head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || entity->IsErased())
            continue;
        std::printf("%d %d", entity->Kind(), int(entity->attributes.subtype));
        if (auto* solid = dynamic_cast<SolidEntity*>(entity))
            std::printf(" %.6f %d", solid->GetDensity(), int(solid->GetMassCategory()));
        else if (auto* polygon = dynamic_cast<PolygonEntity*>(entity)) {
            std::printf(" %.9g %.9g %d", polygon->width, polygon->height, int(polygon->pointCount));
            for (int32_t i = 0; i < polygon->pointCount; ++i)
                std::printf(" %.9g %.9g %.9g", polygon->points[i].x, polygon->points[i].y,
                            polygon->points[i].z);
        } else if (auto* mesh = dynamic_cast<MeshEntity*>(entity)) {
            double low[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, high[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
            for (int32_t i = 0; i < mesh->meshPointCount; ++i) {
                const double p[3] = {mesh->meshPoints[i].x, mesh->meshPoints[i].y, mesh->meshPoints[i].z};
                for (int k = 0; k < 3; ++k)
                    low[k] = std::fmin(low[k], p[k]), high[k] = std::fmax(high[k], p[k]);
            }
            std::printf(" %d %.9g %.9g %.9g %.9g %.9g %.9g", int(mesh->facetCount), low[0], low[1], low[2],
                        high[0], high[1], high[2]);
        } else if (auto* plane = dynamic_cast<CoordSystem*>(entity)) {
            Vec3 origin, x, y;
            plane->GetOrigin(origin);
            plane->GetXAxis(x);
            plane->GetYAxis(y);
            std::printf(" %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g", origin.x, origin.y, origin.z, x.x,
                        x.y, x.z, y.x, y.y, y.z);
        } else if (auto* view = AsAuxView(entity)) {
            const AuxViewSettings& v = view->settings;
            std::printf(" %.9g %.9g %.9g %.9g %.9g", v.scale, v.windowXMin, v.windowXMax, v.windowYMin,
                        v.windowYMax);
            const ViewRecord* own = v.ownView;
            const Vec3 none{0, 0, 0};
            for (const Vec3& p : {own ? own->eye : none, own ? own->ref : none, own ? own->up : none})
                std::printf(" %.9g %.9g %.9g", p.x, p.y, p.z);
            std::printf(" %.9g %d", v.frozen, int(view->pointCount));
            for (int32_t i = 0; i < view->pointCount; ++i)
                std::printf(" %.9g %.9g %.9g", view->points[i].x, view->points[i].y, view->points[i].z);
            char name[512] = {};
            std::printf(" |%s", view->GetNameText().ToUtf8(name, int(sizeof(name))));
        } else if (auto* callout = dynamic_cast<DimensionEntity*>(entity);
                   callout && entity->attributes.subtype >= 99 && entity->attributes.subtype <= 102) {
            std::printf(" %d", int(callout->pointCount));
            for (int32_t i = 0; i < callout->pointCount; ++i)
                std::printf(" %.9g %.9g %.9g", callout->points[i].x, callout->points[i].y,
                            callout->points[i].z);
            for (int slot = 0; slot < 2; ++slot) {
                char text[256] = {};
                const TextEntity* t = callout->GetSubEntity(slot);
                std::printf(" |%s", t ? String(t->GetText()).ToUtf8(text, int(sizeof(text))) : "");
            }
        } else if (auto* text = dynamic_cast<TextEntity*>(entity); text && entity->Kind() == kTextKind) {
            char words[1024] = {};
            const Vec3 at = entity->pointCount > 0 ? entity->points[0] : Vec3{0, 0, 0};
            std::printf(" %.9g %.9g %.9g %d %d", at.x, at.y, at.z,
                        entity->attributes.auxViewId ? lineOf(viewLine, entity->attributes.auxViewId) : -1,
                        lineOf(pastedBy, static_cast<const DrawingEntity*>(entity)));
            std::printf(" |%s",
                        text->GetText() ? String(text->GetText()).ToUtf8(words, int(sizeof(words))) : "");
        } else if (auto* hatch = dynamic_cast<HatchEntity*>(entity); hatch && entity->Kind() == kHatchKind) {
            std::printf(" %.9g %.9g", hatch->GetScale(true), hatch->GetRotation());
        } else if (auto* group = dynamic_cast<GroupEntity*>(entity); group && group->IsPlaced()) {
            Vec3 origin;
            double scale[3] = {0, 0, 0}, turn[3] = {0, 0, 0};
            group->GetInstanceOrigin(&origin);
            group->GetInstanceScale(&scale[0], &scale[1], &scale[2]);
            group->GetInstanceRotation(&turn[0], &turn[1], &turn[2]);
            std::printf(" %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g", origin.x, origin.y, origin.z,
                        scale[0], scale[1], scale[2], turn[0], turn[1], turn[2]);
        } else if (auto* image = dynamic_cast<RasterMarkerEntity*>(entity);
                   image && entity->Kind() == kRasterMarkerKind) {
            std::printf(" %d", int(image->stretched));
        } else if (entity->Kind() == 15) {
            std::printf(" %.6f %.6f", points.empty() ? -1.0 : Farthest(entity, points), Area(entity));
            if (auto* surface = dynamic_cast<SurfaceEntity*>(entity)) {
                std::printf(" |");
                for (double value : surface->paramValues)
                    std::printf(" %.9g", value);
                std::printf(" %.9g %.9g", surface->xAxis.x, surface->xAxis.y);
            }
        }
        std::printf("\n");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return ToolMain(argc, argv, Read);
}
