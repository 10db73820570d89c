// The facet file: a text file of objects, each a vertex list and groups of faces by vertex number with a
// colour index; its writer of the drawing's faceted entities and its reader into mesh entities.
#include "Files/FacetFile.h"

#include "Dialogs/ColorPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/IndexedMesh.h"
#include "Files/MeshExportStep.h"
#include "Files/MeshTranslators.h"
#include "Foundation/Geometry.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Utf8Text.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/RgbColor.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Solids/FaceList.h"
#include "Solids/MeshEntity.h"
#include "UserIo/NamedColorTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// The faces of one group of an object as they are written: one corner count a group.
struct FacetGroup {
    int corners;
    std::vector<IndexedFace> faces;
};

// The formatted text and the CR LF that ends every line of the file.
template <typename... Args>
void AppendFacetLine(std::string& out, const char* format, Args... args) {
    AppendFormatted(out, format, args...);
    out += "\r\n";
}

int32_t FacetColorIndex(DrawingEntity* entity) {
    RgbColor colour;
    entity->GetColor(colour);
    return gNamedColors ? gNamedColors->FindRGB(colour, -1, 0) : -1;
}

// The object of an entity that has facets; false (nothing written) when it has none.
bool WriteFacetObject(std::string& out, DrawingEntity* entity) {
    int32_t* facets = nullptr;
    int32_t pointCount = 0, facetCount = 0, normalCount = 0;
    Vec3f* points = nullptr;
    Vec3f* normals = nullptr;
    GetEntityFacets(entity, &facets, &pointCount, &facetCount, &normalCount, &points, &normals, 2);
    if (!facets || !points || !normals || facetCount <= 0 || pointCount <= 0)
        return false;
    // A mixed mesh is written as a group of triangles and a group of quads: one corner count holds for
    // a whole group. Faces naming a vertex the object does not hold are left out.
    FacetGroup groups[2] = {{3, {}}, {4, {}}};
    for (int32_t f = 0; f < facetCount; ++f) {
        const int32_t* record = facets + size_t(f) * 10;
        const IndexedFace face{record[0], record[1], record[2], record[3]};
        if (FacesWithinVertices({face}, size_t(pointCount)))
            groups[face[3] == -1 ? 0 : 1].faces.push_back(face);
    }
    const int groupCount = (groups[0].faces.empty() ? 0 : 1) + (groups[1].faces.empty() ? 0 : 1);
    if (groupCount == 0)
        return false;
    const int32_t colour = FacetColorIndex(entity);
    String name;
    entity->GetName(name);
    out += Utf8OfText(name, 255) + "\r\n";
    out += "9\r\n";
    AppendFacetLine(out, "%d 0 0", pointCount);
    for (int32_t i = 0; i < pointCount; ++i)
        AppendFacetLine(out, "%12.5f %12.5f %12.5f", double(points[i].x), double(points[i].y),
                        double(points[i].z));
    AppendFacetLine(out, "%d", groupCount);
    for (const FacetGroup& group : groups) {
        if (group.faces.empty())
            continue;
        out += "AllFaces\r\n";
        AppendFacetLine(out, "%d %d", static_cast<int>(group.faces.size()), group.corners);
        for (const IndexedFace& face : group.faces) {
            if (group.corners == 3)
                AppendFacetLine(out, "%d %d %d %d", face[0] + 1, face[1] + 1, face[2] + 1, colour);
            else
                AppendFacetLine(out, "%d %d %d %d %d", face[0] + 1, face[1] + 1, face[2] + 1, face[3] + 1,
                                colour);
        }
    }
    return true;
}

// The reader's lines whole, whatever their length: a name longer than a line buffer must not spill into
// the lines after it. What lies beyond the buffer is dropped.
class FacetLines {
public:
    explicit FacetLines(std::FILE* file) : mFile(file) {}
    // False at the end of the file.
    bool Next(char* buffer, int size) {
        int c = std::getc(mFile);
        if (c == EOF) {
            buffer[0] = 0;
            return false;
        }
        int n = 0;
        for (; c != EOF && c != '\n' && c != '\r'; c = std::getc(mFile))
            if (n < size - 1)
                buffer[n++] = static_cast<char>(c);
        buffer[n] = 0;
        // CR LF ends a line once.
        if (c == '\r') {
            const int next = std::getc(mFile);
            if (next != '\n' && next != EOF)
                std::ungetc(next, mFile);
        }
        return true;
    }

private:
    std::FILE* mFile;
};

struct FacetObject {
    std::vector<double> vertices;
    std::vector<IndexedFace> faces;
    int32_t colourIndex = -1; // of the last group's first face
};

// One object; false when a line is missing, a count is not positive, or a face names no vertex.
bool ReadFacetObject(FacetLines& lines, FacetObject& object) {
    char line[256];
    long vertexCount = 0;
    if (!lines.Next(line, 200) || !lines.Next(line, 200) || !lines.Next(line, 200) ||
        std::sscanf(line, "%ld", &vertexCount) != 1 || vertexCount <= 0)
        return false;
    for (long v = 0; v < vertexCount; ++v) {
        if (!lines.Next(line, 255))
            return false;
        float x = 0, y = 0, z = 0;
        std::sscanf(line, "%f %f %f", &x, &y, &z);
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
            return false;
        object.vertices.insert(object.vertices.end(), {double(x), double(y), double(z)});
    }
    long groupCount = 0;
    if (!lines.Next(line, 200) || std::sscanf(line, "%ld", &groupCount) != 1 || groupCount < 0)
        return false;
    long colour = 0; // the "30" layout carries none and keeps the last one read
    for (long g = 0; g < groupCount; ++g) {
        long faceCount = 0;
        short code = 0;
        char name[256];
        if (!lines.Next(name, 200) || !lines.Next(line, 200) ||
            std::sscanf(line, "%ld %hd", &faceCount, &code) != 2 || faceCount < 0)
            return false;
        String shown;
        shown.AssignNarrow(name);
        shown += u"   ";
        String count;
        count.AssignNarrow(line);
        shown += count;
        ShowPrompt(4, 0, shown);
        for (long f = 0; f < faceCount; ++f) {
            long i[4] = {0, 0, 0, -1};
            if (!lines.Next(line, 200))
                return false;
            if (code == 3) {
                if (std::sscanf(line, "%ld %ld %ld %ld", &i[0], &i[1], &i[2], &colour) != 4)
                    return false;
                i[0] -= 1, i[1] -= 1, i[2] -= 1;
            } else if (code == 30) {
                if (std::sscanf(line, "%ld %ld %ld", &i[0], &i[1], &i[2]) != 3)
                    return false;
            } else {
                if (std::sscanf(line, "%ld %ld %ld %ld %ld", &i[0], &i[1], &i[2], &i[3], &colour) != 5)
                    return false;
                i[0] -= 1, i[1] -= 1, i[2] -= 1, i[3] -= 1;
            }
            const IndexedFace face{int32_t(i[0]), int32_t(i[1]), int32_t(i[2]), int32_t(i[3])};
            for (long index : i)
                if (index < -1 || index > INT32_MAX)
                    return false;
            if (!FacesWithinVertices({face}, object.vertices.size() / 3))
                return false;
            object.faces.push_back(face);
            if (f == 0)
                object.colourIndex = int32_t(colour >= 0 && colour <= 255 ? colour : -1);
        }
    }
    return true;
}

// The mesh of an object, coloured from the palette; a background colour is drawn in the foreground's.
// One face gives the one-face mesh of its corners alone.
MeshEntity* MakeFacetMesh(const FacetObject& object) {
    MeshEntity* mesh = nullptr;
    if (object.faces.size() == 1) {
        const IndexedFace& face = object.faces[0];
        const int corners = face[3] == -1 ? 3 : 4;
        double xyz[12];
        Vec3 c[4];
        for (int k = 0; k < corners; ++k) {
            c[k] = Vec3{object.vertices[3 * size_t(face[k])], object.vertices[3 * size_t(face[k]) + 1],
                        object.vertices[3 * size_t(face[k]) + 2]};
            xyz[3 * k] = c[k].x, xyz[3 * k + 1] = c[k].y, xyz[3 * k + 2] = c[k].z;
        }
        Vec3 normal;
        PlaneNormalFrom3Points(normal, c[0], c[1], c[2]);
        mesh = new (std::nothrow) MeshEntity(xyz, corners, normal);
    } else {
        mesh = MakeIndexedMesh(object.vertices, object.faces);
    }
    if (!mesh)
        return nullptr;
    if (object.colourIndex >= 0 && gNamedColors) {
        RgbColor colour;
        gNamedColors->GetRGB(colour, object.colourIndex, nullptr);
        const ColorPrefs* prefs = gPrefsManager ? gPrefsManager->colorGroup : nullptr;
        if (prefs && colour.Equals(prefs->background))
            colour = prefs->foreground;
        mesh->SetColor(colour);
    }
    return mesh;
}

} // namespace

int16_t ReadFacetObjects(std::FILE* file, std::vector<MeshEntity*>& meshes) {
    FacetLines lines(file);
    char line[256];
    short count = 0;
    if (!lines.Next(line, 200) || !lines.Next(line, 200) || std::sscanf(line, "%hd", &count) != 1 ||
        count < 0)
        return 0;
    for (short k = 0; k < count; ++k) {
        FacetObject object;
        if (!ReadFacetObject(lines, object))
            return 0;
        if (object.faces.empty())
            continue;
        MeshEntity* mesh = MakeFacetMesh(object);
        if (!mesh)
            return 0;
        meshes.push_back(mesh);
    }
    return 1;
}

int16_t ImportFacetFile(const DrawingFileName& file) {
    ShowPrompt(4, 0, StringRef(759).GetString());
    String path;
    file.GetFullPath(path);
    std::FILE* stream = OpenDrawingFile(kTextDataFile, 20, path.Text(), nullptr);
    if (!stream) {
        ShowPrompt(5, 0, String());
        return 0;
    }
    // Every object is read before the first enters the drawing: a damaged file leaves it as it was.
    std::vector<MeshEntity*> meshes;
    const int16_t read = ReadFacetObjects(stream, meshes);
    CloseDrawingFile(stream, kTextDataFile);
    ShowPrompt(5, 0, String());
    if (!read) {
        DeleteMeshes(meshes);
        String text;
        text.Format(u"%s %s", file.name, StringRef(849).GetString());
        ShowMessageBox(1, text, StringRef(813).GetString());
        return 0;
    }
    AddMeshesToDrawing(meshes);
    return 1;
}

int16_t ExportFacetFile(const DrawingFileName& file, int16_t) {
    std::string out = "FACET FILE Morvelta\r\n";
    std::string objects;
    int32_t count = 0;
    ShowPrompt(4, 0, StringRef(760).GetString());
    if (gDrawing)
        for (EntityListNode* node = gDrawing->head; node; node = node->next)
            if (node->entity->IsPickable(false) && WriteFacetObject(objects, node->entity))
                ++count;
    AppendFacetLine(out, "%d", count);
    out += objects;
    const bool written = CommitExportFile(file, out);
    ShowPrompt(4, 0, StringRef(761).GetString());
    return written ? 1 : 0;
}
