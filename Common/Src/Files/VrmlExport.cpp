// The VRML export: the faceted solids, surfaces and meshes of the drawing as a VRML 1.0 scene with the
// drawing's lights, or as a VRML 2.0 world with a background.
#include "Dialogs/ColorPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Files/DrawingFileName.h"
#include "Files/FormatPanels.h"
#include "Files/MeshExportStep.h"
#include "Files/MeshTranslators.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/RgbColor.h"
#include "Shell/MessageBox.h"
#include "Shell/Progress.h"
#include "Shell/Prompt.h"
#include "Solids/FaceList.h"
#include "Views/LightEntity.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Lines are formatted with "\n" and get their CR LF when the file is written.
bool IsVrmlExported(DrawingEntity* entity, int16_t mode) {
    return entity->IsPickable(false) && (mode != 3 || entity->attributes.selected);
}

void VrmlPoint(std::string& out, const Vec3f& p) {
    Vec3 converted;
    PointInchesToUnit(converted, Widened(p), -1);
    AppendFormatted(out, "%8.5f %8.5f %8.5f", converted.x, converted.y, converted.z);
}

void VrmlVector(std::string& out, const Vec3f& v) {
    AppendFormatted(out, "%8.5f %8.5f %8.5f", double(v.x), double(v.y), double(v.z));
}

// The faces' index lists (point indices from word 0, normal indices from word 4) between separators, each
// ended by -1: a triangle's three indices, a quad's four.
void VrmlIndexLists(std::string& out, const int32_t* facets, int32_t count, int first,
                    const char* separator) {
    for (int32_t f = 0; f < count; ++f) {
        const int32_t* record = facets + size_t(f) * 10;
        const int32_t* i = record + first;
        if (f > 0)
            out += separator;
        if (record[3] == -1)
            AppendFormatted(out, "%ld, %ld, %ld, -1", long(i[0]), long(i[1]), long(i[2]));
        else
            AppendFormatted(out, "%ld, %ld, %ld, %ld, -1", long(i[0]), long(i[1]), long(i[2]), long(i[3]));
    }
}

template <typename Write>
void VrmlList(std::string& out, const Vec3f* items, int32_t count, const char* separator, Write write) {
    for (int32_t k = 0; k < count; ++k) {
        if (k > 0)
            out += separator;
        write(out, items[k]);
    }
}

void VrmlColor(std::string& out, const char* format, DrawingEntity* entity) {
    RgbColor colour;
    entity->GetColor(colour);
    AppendFormatted(out, format, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

void WriteVrmlLights(std::string& out) {
    if (!gDrawing)
        return;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (entity->Kind() != kLightKind || !entity->IsPickable(false))
            continue;
        auto* light = static_cast<LightEntity*>(entity);
        const uint8_t kind = light->attributes.subtype;
        if (kind == kLightDistant)
            out += "\tDirectionalLight\n";
        else if (kind == kLightPoint)
            out += "\tPointLight\n";
        else if (kind == kLightSpot)
            out += "\tSpotLight\n";
        else
            continue;
        out += "\t{\n";
        AppendFormatted(out, "\t\ton\t\t%s\n", light->enabled ? "TRUE" : "FALSE");
        AppendFormatted(out, "\t\tintensity\t%6.4f\n", light->intensity);
        VrmlColor(out, "\t\tcolor\t%6.4f %6.4f %6.4f\n", light);
        if (kind != kLightPoint) {
            Vec3 direction;
            light->GetDirection(direction);
            AppendFormatted(out, "\t\tdirection\t%6.4f %6.4f %6.4f\n", direction.x, direction.y, direction.z);
        }
        if (kind != kLightDistant && light->pointCount > 0) {
            // The location is in the unit of the points, as every other coordinate of the scene.
            Vec3 location;
            PointInchesToUnit(location, light->points[0], -1);
            AppendFormatted(out, "\t\tlocation\t%6.4f %6.4f %6.4f\n", location.x, location.y, location.z);
        }
        out += "\t}\n";
    }
}

void WriteVrmlEntity(std::string& out, DrawingEntity* entity, bool first) {
    ExportFacets mesh;
    if (!GetExportFacets(entity, mesh))
        return;
    const int32_t* facets = mesh.facets;
    const int32_t pointCount = mesh.pointCount, facetCount = mesh.facetCount, normalCount = mesh.normalCount;
    const Vec3f* points = mesh.points;
    const Vec3f* normals = mesh.normals;
    if (first) {
        out += "\tSeparator\n\t{\n";
        out += "\t\tMaterial\n\t\t{\n";
        VrmlColor(out, "\t\t\tdiffuseColor %6.4f %6.4f %6.4f\n", entity);
        out += "\t\t}\n";
        out += "\t\tCoordinate3\n\t\t{\n\t\t\tpoint [";
        VrmlList(out, points, pointCount, ",\n\t\t\t\t\t", VrmlPoint);
        out += "]\n\t\t}\n";
        out += "\t\tNormal\n\t\t{\n\t\t\tvector [";
        VrmlList(out, normals, normalCount, ",\n\t\t\t\t\t", VrmlVector);
        out += "]\n\t\t}\n";
        out += "\t\tIndexedFaceSet\n\t\t{\n\t\t\tcoordIndex [";
        VrmlIndexLists(out, facets, facetCount, 0, ",\n\t\t\t\t\t\t");
        out += "]\n\t\t\tnormalIndex [";
        VrmlIndexLists(out, facets, facetCount, 4, ",\n\t\t\t\t\t\t");
        out += "]\n\t\t}\n";
        out += "\t}\n";
        return;
    }
    out += "Shape\n{\n";
    out += "\tappearance Appearance\n\t{\n";
    VrmlColor(out,
              "\t\tmaterial Material {ambientIntensity 0.5 diffuseColor %f %f %f specularColor 0 0 0 "
              "emissiveColor 0 0 0 shininess 1 transparency 0}\n",
              entity);
    out += "\t}\n";
    out += "\tgeometry IndexedFaceSet \n\t{\n";
    out += "\t\tccw    TRUE\n\t\tconvex TRUE\n\t\tsolid  FALSE\n";
    out += "\t\tcoordIndex\n\t\t[\n\t\t\t";
    VrmlIndexLists(out, facets, facetCount, 0, ",\n\t\t\t");
    out += "\n\t\t]\n";
    // The normals are indexed as the points are: a face's corners name their own normals.
    out += "\t\tnormalIndex\n\t\t[\n\t\t\t";
    VrmlIndexLists(out, facets, facetCount, 4, ",\n\t\t\t");
    out += "\n\t\t]\n";
    out += "\t\tcoord Coordinate\n\t\t{\n\t\t\tpoint\n\t\t\t[\n\t\t\t\t";
    VrmlList(out, points, pointCount, ",\n\t\t\t\t", VrmlPoint);
    out += "\n\t\t\t\t]\n\t\t}\n";
    out += "\t\tnormal Normal\n\t\t{\n\t\t\tvector\n\t\t\t[\n\t\t\t";
    VrmlList(out, normals, normalCount, ",\n\t\t\t", VrmlVector);
    out += "\n\t\t\t]\n\t\t}\n";
    out += "\t}\n}\n";
}

std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

} // namespace

int16_t ExportVrmlFile(const DrawingFileName& file, int16_t mode, FormatDescriptor* descriptor) {
    const auto* format = dynamic_cast<VrmlFormat*>(descriptor);
    const bool first = format ? format->formatChoice != 0 : true;
    std::vector<DrawingEntity*> exported;
    if (gDrawing)
        for (EntityListNode* node = gDrawing->head; node; node = node->next)
            if (IsVrmlExported(node->entity, mode))
                exported.push_back(node->entity);
    if (exported.empty()) {
        if (mode == 3)
            ShowMessageBox(1, StringRef(696).GetString(), StringRef(843).GetString());
        return 0;
    }
    const int32_t total = static_cast<int32_t>(exported.size()) + 2;
    std::string out;
    ShowProgress(StringRef(844).GetString(), total, 1);
    if (first) {
        out += "#VRML V1.0 ascii\n#\n# created by: VEK Morvelta \n#\nSeparator\n{\n";
    } else {
        out += "#VRML V2.0 utf8\n#\n# created by: VEK Morvelta\n#\nBackground\n{\n";
        RgbColor sky{240, 240, 240};
        if (gPrefsManager && gPrefsManager->colorGroup)
            sky = gPrefsManager->colorGroup->background;
        AppendFormatted(out, "\tskyColor [ %f %f %f ]\n", sky.red / 255.0, sky.green / 255.0,
                        sky.blue / 255.0);
        out += "}\n";
    }
    ShowProgress(StringRef(845).GetString(), total, 2);
    if (first)
        WriteVrmlLights(out);
    ShowPrompt(4, 0, StringRef(846).GetString());
    int32_t step = 2;
    for (DrawingEntity* entity : exported) {
        ShowProgress(StringRef(846).GetString(), total, ++step);
        WriteVrmlEntity(out, entity, first);
    }
    if (first)
        out += "}\n";
    const bool written = CommitExportFile(file, WithCrLf(out));
    ShowPrompt(4, 0, StringRef(847).GetString());
    EndProgress(1);
    return written ? 1 : 0;
}
