// The Jaguar mesh source writer over the shared mesh tables: meshes collected with one material a colour
// name and coincident points merged, then the data file's exact lines.
#include "Files/JaguarSource.h"

#include "Files/DrawingFileName.h"
#include "Files/MeshExportStep.h"
#include "Files/StudioMeshTables.h"
#include "Foundation/String.h"
#include "Foundation/Transform.h"
#include "Foundation/Utf8Text.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/RgbColor.h"
#include "Solids/MeshEntity.h"
#include "UserIo/NamedColorTable.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// The CRY colour square: the colour byte's high four bits x run from blue (0) to red (15), its low four
// bits y towards green; the cell (x, y) shows (u, v, 1 - u) with u = x / 15 and v = y / 15, brightened
// until its largest component is full. Each 5-bit colour takes the nearest cell, the first on a tie.
std::array<uint8_t, 32768> MakeCryTable() {
    std::array<uint8_t, 32768> table{};
    double cells[256][3];
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y) {
            // A cell's number x * 16 + y is itself the colour byte, so the search below can store
            // the cell number without any conversion.
            const double u = x / 15.0, v = y / 15.0;
            const double c[3] = {u, v, 1 - u};
            // The larger of u and 1 - u is at least one half, so this divisor is never zero, even
            // in the cells where v is 0.
            const double top = std::max(c[0], std::max(c[1], c[2]));
            for (int k = 0; k < 3; ++k)
                cells[x * 16 + y][k] = c[k] / top;
        }
    for (int r = 0; r < 32; ++r)
        for (int g = 0; g < 32; ++g)
            for (int b = 0; b < 32; ++b) {
                // Dividing by the largest component leaves only the hue: (8, 4, 0) and (16, 8, 0)
                // both become (1, 0.5, 0) and take the same cell. Black has no hue and stays (0,
                // 0, 0). Cell 0 is then chosen, because no cell is nearer than distance 1 and cell
                // 0 is the first at that distance.
                const int top = std::max(r, std::max(g, b));
                const double target[3] = {top ? double(r) / top : 0, top ? double(g) / top : 0,
                                          top ? double(b) / top : 0};
                double best = 1e9;
                int chosen = 0;
                for (int cell = 0; cell < 256; ++cell) {
                    double d = 0;
                    for (int k = 0; k < 3; ++k)
                        d += (cells[cell][k] - target[k]) * (cells[cell][k] - target[k]);
                    // The margin keeps rounding noise between equal distances from letting a later
                    // cell replace an earlier one, so the lowest cell number wins a tie.
                    if (d < best - 1e-9) {
                        best = d;
                        chosen = cell;
                    }
                }
                table[size_t(r * 1024 + g * 32 + b)] = uint8_t(chosen);
            }
    return table;
}

// The table costs over eight million cell comparisons, so it is built at the first lookup and then
// kept until the program ends.
const std::array<uint8_t, 32768>& CryTable() {
    static const std::array<uint8_t, 32768> table = MakeCryTable();
    return table;
}

// Rounds to the nearest 1/16384 and keeps the low 16 bits as two's complement: 1 gives $4000, -1
// gives $c000, -0.5 gives $e000. The step through a signed 64-bit integer is needed because
// converting a negative double straight to an unsigned type is undefined. Values from -2 to just
// below 2 fit; others wrap.
uint32_t JaguarFixed(double value) {
    return uint32_t(int64_t(std::floor(value * 16384 + 0.5))) & 0xFFFF;
}

// Halves go up, not away from zero: 2.5 gives 3 and -2.5 gives -2.
long JaguarRound(double value) {
    return long(std::floor(value + 0.5));
}

// Compares without regard to ASCII case. The caller must make sure that four characters remain
// from `at`.
bool EndsWith3ds(const String& name, int at) {
    static const char16_t ext[] = u".3ds";
    for (int k = 0; k < 4; ++k) {
        char16_t c = name[at + k];
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
        if (c != ext[k])
            return false;
    }
    return true;
}

} // namespace

// The masks keep the index inside the 32768 entries whatever is passed; the index must be formed
// as in MakeCryTable.
uint8_t JaguarCryTableEntry(int red5, int green5, int blue5) {
    return CryTable()[size_t((red5 & 31) * 1024 + (green5 & 31) * 32 + (blue5 & 31))];
}

// The colour is stretched to full brightness before the lookup, and its largest component becomes
// the low byte. For (128, 64, 0) the stretched colour is (255, 127, 0), or (31, 15, 0) in 5 bits,
// which finds cell $F7; the word is $F780.
uint16_t JaguarCryColor(int red, int green, int blue) {
    const int m = std::max(red, std::max(green, blue));
    unsigned r = 0, g = 0, b = 0;
    // Black skips the division by its zero maximum and looks up (0, 0, 0).
    if (m > 0) {
        r = unsigned(red) * 255 / unsigned(m);
        g = unsigned(green) * 255 / unsigned(m);
        b = unsigned(blue) * 255 / unsigned(m);
    }
    return uint16_t(JaguarCryTableEntry(int(r >> 3), int(g >> 3), int(b >> 3)) << 8 | (m & 0xFF));
}

// Appends to the shared tables without clearing them, so the caller frees them first and also sets
// the merge tolerance, which the last step reads.
void CollectDrawingMeshes(int16_t mode) {
    Transform r;
    // The axis passes through the origin, so the transform only turns and moves nothing; the same
    // one therefore serves for points and normals.
    MakeRotationAboutLine(Vec3{0, 0, 0}, Vec3{1, 0, 0}, 90.0, r);
    if (!gDrawing)
        return;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity->IsPickable(false) || entity->Kind() != kMeshKind ||
            (mode == 3 && !entity->attributes.selected))
            continue;
        auto* mesh = static_cast<MeshEntity*>(entity);
        RgbColor colour;
        entity->GetColor(colour);
        MeshMaterialRecord material;
        if (gNamedColors) {
            material.name = Utf8OfText(gNamedColors->NameOfRGB(colour), 255);
        } else {
            char text[16];
            std::snprintf(text, sizeof text, "%d,%d,%d", colour.red, colour.green, colour.blue);
            material.name = text;
        }
        material.red = colour.red;
        material.green = colour.green;
        material.blue = colour.blue;
        // Materials are matched by name alone: a later colour with a name already in the table
        // uses that entry and its first red, green and blue.
        if (FindMaterialIndex(material.name) < 0)
            AddMeshMaterial(material);
        const int32_t materialIndex = FindMaterialIndex(material.name);
        // Facets number their corners within their own mesh. Adding the count of points already in
        // the table makes those numbers valid for the shared list.
        const int32_t base = int32_t(gStudioTables.points.size());
        for (int32_t i = 0; i < mesh->meshPointCount; ++i) {
            Vec3 p, n{0, 0, 0};
            TransformPoint(p, Widened(mesh->meshPoints[i]), r);
            // A point without a normal of its own keeps the zero vector.
            if (mesh->normals && i < mesh->normalCount)
                TransformPoint(n, Widened(mesh->normals[i]), r);
            AddMeshPoint(MeshPointRecord{p.x, p.y, p.z, n.x, n.y, n.z});
        }
        for (int32_t f = 0; f < mesh->facetCount; ++f) {
            // Each facet takes ten integers, of which the first four are corners; a fourth of -1
            // marks a triangle.
            const int32_t* record = mesh->facets + size_t(f) * 10;
            MeshFaceRecord face;
            face.material = materialIndex;
            face.vertexCount = record[3] == -1 ? 3 : 4;
            bool inside = true;
            for (int k = 0; k < face.vertexCount; ++k) {
                // The corners are taken in reverse, which turns the winding round: with base 8,
                // the triangle 0, 1, 2 becomes 10, 9, 8.
                face.points[k] = base + record[face.vertexCount - 1 - k];
                inside = inside && record[k] >= 0 && record[k] < mesh->meshPointCount;
            }
            // A facet with a corner outside its mesh is dropped before its normal is computed, so
            // the table receives only faces whose points exist.
            if (!inside)
                continue;
            ComputeFaceNormal(face);
            AddMeshFace(face, size_t(mesh->facetCount));
        }
    }
    // Merging waits until every mesh is in, so that coincident points of different meshes also
    // become one.
    MergeMeshPoints(gStudioTables.pointMergeTolerance);
}

// The distance is the sum of the three coordinate differences and must be strictly below the
// tolerance, so 0 merges nothing. Points are compared only with those kept: with 0.001, x values
// 0, 0.0008 and 0.0016 leave two points, 0 and 0.0016. The first point of a cluster stays, with
// its normal; the normals of the others are lost. The time grows with the square of the point
// count.
void MergeMeshPoints(double tolerance) {
    auto& points = gStudioTables.points;
    std::vector<MeshPointRecord> distinct;
    std::vector<int32_t> map(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const MeshPointRecord& p = points[i];
        int32_t found = -1;
        for (size_t j = 0; j < distinct.size() && found < 0; ++j)
            if (std::fabs(p.x - distinct[j].x) + std::fabs(p.y - distinct[j].y) +
                    std::fabs(p.z - distinct[j].z) <
                tolerance)
                found = int32_t(j);
        if (found < 0) {
            found = int32_t(distinct.size());
            distinct.push_back(p);
        }
        map[i] = found;
    }
    // Without a merge every point maps to itself, so the faces are already right.
    if (distinct.size() == points.size())
        return;
    points = distinct;
    for (MeshFaceRecord& face : gStudioTables.faces)
        for (int k = 0; k < face.vertexCount; ++k)
            face.points[k] = map[size_t(face.points[k])];
}

// Lists are written in table order, since faces refer to points and materials by position. Each
// face must have valid point numbers, because its first corner is read here.
std::string JaguarSourceText(const std::string& label) {
    std::string out;
    const auto& points = gStudioTables.points;
    const auto& faces = gStudioTables.faces;
    const auto& materials = gStudioTables.materials;
    out += ";*========================================\n";
    out += "; 3D Library Data File\n";
    out += ";*========================================\n\n";
    out += "\n\t.include\t'jaguar.inc'\n\n";
    // The data section line is always written: a file that depends on whether an import ran first since
    // the program started is not one a user can rely on.
    out += "\t.data\n";
    AppendFormatted(out, "\t.globl\t_%s\n", label.c_str());
    AppendFormatted(out, "_%s:\n", label.c_str());
    AppendFormatted(out, "\tdc.w\t%d\t\t;Number of faces\n", int(faces.size()));
    AppendFormatted(out, "\tdc.w\t%d\t\t;Number of points\n", int(points.size()));
    AppendFormatted(out, "\tdc.w\t%d\t\t;Number of materials\n", int(materials.size()));
    out += "\tdc.w\t0\t\t; reserved word\n";
    out += "\tdc.l\t.facelist\n\tdc.l\t.vertlist\n\tdc.l\t.matlist\n";
    out += "\t.phrase\n.facelist:\n";
    for (size_t i = 0; i < faces.size(); ++i) {
        const MeshFaceRecord& face = faces[i];
        const MeshPointRecord& first = points[size_t(face.points[0])];
        // The plane's constant term, so that normal · point + d is 0 on the face. Unlike the
        // normal it is written in whole units: a first corner (0, 0, 10) with normal (0, 0, 1)
        // gives -10, written as $fff6.
        const double d = -(first.x * face.nx + first.y * face.ny + first.z * face.nz);
        AppendFormatted(out, ";* Face %d\n", int(i));
        AppendFormatted(out, "\tdc.w\t$%x,$%x,$%x,$%x\t; face normal\n", JaguarFixed(face.nx),
                        JaguarFixed(face.ny), JaguarFixed(face.nz), unsigned(JaguarRound(d)) & 0xFFFF);
        AppendFormatted(out, "\tdc.w\t%d\t\t; number of points\n", face.vertexCount);
        // One branch makes a temporary, so the whole expression yields a string of its own, which
        // the const reference keeps alive to the end of the loop pass.
        const std::string& name = face.material >= 0 && size_t(face.material) < materials.size()
                                      ? materials[size_t(face.material)].name
                                      : std::string();
        AppendFormatted(out, "\tdc.w\t%d\t\t; material %s\n", face.material, name.c_str());
        for (int k = 0; k < face.vertexCount; ++k) {
            AppendFormatted(out, "\tdc.w\t%d, ", face.points[k]);
            AppendFormatted(out, "$%02x%02x\t; Point index, texture coordinates\n", 0, 0);
        }
        out += "\n";
    }
    out += "\t.long\n.vertlist:\n";
    for (size_t j = 0; j < points.size(); ++j) {
        const MeshPointRecord& p = points[j];
        AppendFormatted(out, ";* Vertex %d\n", int(j));
        AppendFormatted(out, "\tdc.w\t%ld,%ld,%ld\t; coordinates\n", JaguarRound(p.x), JaguarRound(p.y),
                        JaguarRound(p.z));
        AppendFormatted(out, "\tdc.w\t$%04x,$%04x,$%04x\t; vertex normal\n\n", JaguarFixed(p.nx),
                        JaguarFixed(p.ny), JaguarFixed(p.nz));
    }
    out += "\n";
    out += "\t.phrase\n.matlist:\n";
    for (size_t k = 0; k < materials.size(); ++k) {
        const MeshMaterialRecord& m = materials[k];
        AppendFormatted(out, "\n; Material %d: %s\n", int(k), m.name.c_str());
        AppendFormatted(out, "\tdc.w\t$%04x, 0\n", unsigned(JaguarCryColor(m.red, m.green, m.blue)));
        out += "\tdc.l\t0\t\t; no texture\n";
    }
    out += "\n\n";
    return out;
}

int16_t Write3dsAsJaguarSource(const DrawingFileName& file, int16_t mode) {
    // Only the chosen name's own extension changes: a folder whose name holds ".3ds" stays as it is.
    String name = file.name;
    const int length = name.Length();
    // A name without the extension is used unchanged; "robot.3DS" becomes "robot.s".
    if (length >= 4 && EndsWith3ds(name, length - 4)) {
        name.Truncate(length - 4);
        name += u".s";
    }
    String label = file.name;
    // The label ends at the first ".3ds", the file name loses only the last: "a.3ds.3ds" is
    // written as "a.3ds.s" with the label "_a".
    for (int at = 0; at + 4 <= label.Length(); ++at)
        if (EndsWith3ds(label, at)) {
            label.Truncate(at);
            break;
        }
    // The tables are shared by the whole program: freeing them first keeps earlier contents out of
    // this file, and freeing them again below leaves nothing for the next user. The text must be
    // made before that second call.
    FreeStudioTables();
    gStudioTables.pointMergeTolerance = 0.001;
    CollectDrawingMeshes(mode);
    const std::string text = JaguarSourceText(Utf8OfText(label, 127));
    FreeStudioTables();
    DrawingFileName target = DrawingFileName::FromNameAndFolder(name.Text(), file.folder.Text());
    CommitExportFile(target, text);
    return 1;
}
