// The 3D Studio import: a little-endian chunk file read whole, its materials and triangle objects into
// the mesh tables, neighbouring triangles joined into quads, and one mesh entity a run of one colour.
#include "Files/Studio3dsImport.h"

#include "Files/BmpImage.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FormatPanels.h"
#include "Files/MeshTranslators.h"
#include "Files/StudioMeshTables.h"
#include "Foundation/EntityBuilders.h"
#include "Foundation/Transform.h"
#include "Model/EntityList.h"
#include "Model/RgbColor.h"
#include "Shell/ErrorLog.h"
#include "Shell/MessageBox.h"
#include "Shell/Progress.h"
#include "Solids/MeshEntity.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

// The options of the last import that had them; both off before the first.
bool gStudioJoinFaces = false;
// Has an effect only together with gStudioJoinFaces, since BuildStudioMeshes smooths only joined
// meshes.
bool gStudioSmoothMeshes = false;

// A chunk of the file: where its data starts and how long it is.
struct StudioChunk {
    // An offset from the start of the file, just behind the chunk's six header bytes; length
    // leaves those six out too, so data + length is where the next chunk starts.
    size_t data = 0;
    size_t length = 0;
};

// Reads the bytes in place without copying them, so the buffer must outlive the reader. Float, U16
// and Byte check no bounds: callers first compare what they want with the length of the chunk that
// Find gave them.
class StudioReader {
public:
    StudioReader(const unsigned char* bytes, size_t size) : mBytes(bytes), mSize(size) {}

    // The first chunk with that id between start and end; false when there is none or the walk meets a
    // chunk whose length does not advance it or runs past the end, which marks the file damaged.
    bool Find(size_t start, size_t end, uint16_t id, StudioChunk& out) {
        size_t at = start;
        // Fewer than six bytes left cannot hold a header; they end the walk as "not found", not as
        // damage.
        while (at + 6 <= end) {
            const uint16_t chunkId = ReadU16LE(mBytes + at);
            const uint32_t length = ReadU32LE(mBytes + at + 2);
            // The stored length counts the header, so a value under 6 would move the walk by too
            // little or, at 0, keep it in place for ever. The test comes before the id is
            // compared, so a chunk that is handed out lies wholly within end. The subtraction
            // cannot wrap because the loop has checked at + 6 <= end.
            if (length < 6 || length > end - at) {
                damaged = true;
                return false;
            }
            if (chunkId == id) {
                out.data = at + 6;
                out.length = length - 6;
                return true;
            }
            // Steps over the whole chunk with its contents: only chunks of one level are compared,
            // and going down a level takes another Find that starts at the parent's data.
            at += length;
        }
        return false;
    }
    // Goes through a word because the offset may be unaligned. Infinities and NaN come out as they
    // are, so the callers test for them where they matter.
    float Float(size_t at) const {
        const uint32_t word = ReadU32LE(mBytes + at);
        float value;
        std::memcpy(&value, &word, sizeof value);
        return value;
    }
    uint16_t U16(size_t at) const { return ReadU16LE(mBytes + at); }
    uint8_t Byte(size_t at) const { return mBytes[at]; }
    // The zero-terminated text at `at`, ending before `end` and at most `most` characters; false when no
    // zero comes first. `after` is the position after the zero.
    bool Text(size_t at, size_t end, size_t most, std::string& out, size_t& after) const {
        // The zero itself may stand at at + most: with most 512, a text of 512 characters passes
        // when the next byte is the zero.
        for (size_t k = at; k < end && k - at <= most; ++k)
            if (mBytes[k] == 0) {
                out.assign(reinterpret_cast<const char*>(mBytes + at), k - at);
                after = k + 1;
                return true;
            }
        return false;
    }
    size_t Size() const { return mSize; }

    // Once set it stays set. Find returns false both for a missing chunk and for a broken one, and
    // this flag is how callers tell them apart.
    bool damaged = false;

private:
    const unsigned char* mBytes;
    size_t mSize;
};

// Maps 0..1 to 0..255 by cutting off the fraction: 0.5 gives 127.95 and so 127, and 1 gives 255.
// The test is written as a negation so that NaN also becomes 0, because converting NaN to an
// integer is undefined.
int32_t StudioComponent(double unit) {
    if (!(unit > 0))
        return 0;
    if (unit > 1)
        unit = 1;
    return int32_t(unit * 255.9);
}

// The tables keep just the latest text, each call replacing the one before; the log receives them
// all.
void RecordStudioDiagnostic(const String& text) {
    gStudioTables.message = text;
    LogInfo(text, u"3DS", 0);
}

// Must run before the objects are read, because face groups name their material and look it up in
// the table filled here. The walk goes on to the end of the file, not of the editor chunk, so a
// broken chunk behind the editor marks the file damaged as well.
void ReadStudioMaterials(StudioReader& file, size_t editor) {
    StudioChunk block;
    size_t at = editor;
    while (file.Find(at, file.Size(), 0xAFFF, block)) {
        at = block.data + block.length;
        const size_t end = block.data + block.length;
        StudioChunk nameChunk, ambient;
        // A material without a name or an ambient colour ends the reading of materials; those
        // already added stay.
        if (!file.Find(block.data, end, 0xA000, nameChunk) || !file.Find(block.data, end, 0xA010, ambient))
            return;
        MeshMaterialRecord material;
        size_t after = 0;
        if (!file.Text(nameChunk.data, nameChunk.data + nameChunk.length, nameChunk.length, material.name,
                       after)) {
            file.damaged = true;
            return;
        }
        // The colour sub-chunk's data follows its own header.
        if (ambient.length < 6) {
            file.damaged = true;
            return;
        }
        // The colour's own id picks the encoding: 0x0010 is three floats (12 bytes), 0x0011 three
        // single bytes. The length in its header is not read; the room is measured against the end
        // of the ambient chunk.
        const uint16_t kind = file.U16(ambient.data);
        const size_t colour = ambient.data + 6;
        const size_t colourEnd = ambient.data + ambient.length;
        double rgb[3];
        if (kind == 0x0010 && colourEnd >= colour + 12) {
            for (int k = 0; k < 3; ++k)
                rgb[k] = file.Float(colour + 4 * k);
        } else if (kind == 0x0011 && colourEnd >= colour + 3) {
            for (int k = 0; k < 3; ++k)
                rgb[k] = file.Byte(colour + k) / 256.0;
        } else {
            return;
        }
        material.red = StudioComponent(rgb[0]);
        material.green = StudioComponent(rgb[1]);
        material.blue = StudioComponent(rgb[2]);
        if (!AddMeshMaterial(material))
            RecordStudioDiagnostic(gStudioTables.message);
    }
}

// One triangle object's point list, face list and material groups; false when a list is missing or
// damaged.
bool ReadStudioObject(StudioReader& file, const StudioChunk& mesh, const std::string& name, double scale) {
    const size_t end = mesh.data + mesh.length;
    // All objects share one point table, while the file numbers each object's points from 0. With
    // 100 points already in the table, the file's point 2 becomes 102. This relies on AddMeshPoint
    // appending one entry for each point, in order.
    const size_t pointBase = gStudioTables.points.size();
    const size_t faceBase = gStudioTables.faces.size();
    String text;
    StudioChunk list;
    if (!file.Find(mesh.data, end, 0x4110, list)) {
        // A damaged walk is not reported here, as the caller turns the flag into its own result.
        if (!file.damaged) {
            text.Format(u"%s: points array not found\n", name.c_str());
            RecordStudioDiagnostic(text);
        }
        return false;
    }
    const size_t pointCount = list.length >= 2 ? file.U16(list.data) : 0;
    // Twelve bytes a point behind the two-byte count: a length of 26 has room for (26 - 2) / 12 =
    // 2 points. The length is tested first because length - 2 would wrap below 2. Spare bytes are
    // accepted.
    if (list.length < 2 || (list.length - 2) / 12 < pointCount) {
        file.damaged = true;
        return false;
    }
    for (size_t i = 0; i < pointCount; ++i) {
        const size_t at = list.data + 2 + 12 * i;
        MeshPointRecord point;
        point.x = double(file.Float(at)) * scale;
        point.y = double(file.Float(at + 4)) * scale;
        point.z = -double(file.Float(at + 8)) * scale;
        // The meshes hold floats: a point beyond them is damage too.
        if (!(std::fabs(point.x) <= 3.0e38 && std::fabs(point.y) <= 3.0e38 && std::fabs(point.z) <= 3.0e38)) {
            file.damaged = true;
            return false;
        }
        AddMeshPoint(point);
    }
    if (!file.Find(mesh.data, end, 0x4120, list)) {
        if (!file.damaged) {
            text.Format(u"%s: face array not found\n", name.c_str());
            RecordStudioDiagnostic(text);
        }
        return false;
    }
    const size_t faceCount = list.length >= 2 ? file.U16(list.data) : 0;
    // Eight bytes a face: three point numbers and a fourth word that is stepped over.
    if (list.length < 2 || (list.length - 2) / 8 < faceCount) {
        file.damaged = true;
        return false;
    }
    for (size_t i = 0; i < faceCount; ++i) {
        const size_t at = list.data + 2 + 8 * i;
        const uint16_t a = file.U16(at), b = file.U16(at + 2), c = file.U16(at + 4);
        // Checked before pointBase is added, so a face cannot reach into the points of another
        // object.
        if (a >= pointCount || b >= pointCount || c >= pointCount) {
            file.damaged = true;
            return false;
        }
        MeshFaceRecord face;
        face.vertexCount = 3;
        // z was negated, so the loop turns the other way.
        face.points[0] = int32_t(pointBase + a);
        face.points[1] = int32_t(pointBase + c);
        face.points[2] = int32_t(pointBase + b);
        ComputeFaceNormal(face);
        AddMeshFace(face, faceCount);
    }
    const size_t listEnd = list.data + list.length;
    StudioChunk group;
    // Material groups are chunks nested in the face list, directly behind its records. With 2
    // faces they start 2 + 8 * 2 = 18 bytes into the data.
    for (size_t at = list.data + 2 + 8 * faceCount; file.Find(at, listEnd, 0x4130, group);
         at = group.data + group.length) {
        const size_t groupEnd = group.data + group.length;
        std::string material;
        size_t after = 0;
        // Also makes sure the two-byte count fits behind the name, without which the subtraction
        // in the next test could wrap.
        if (!file.Text(group.data, groupEnd, group.length, material, after) || after + 2 > groupEnd) {
            file.damaged = true;
            return false;
        }
        const size_t count = file.U16(after);
        if ((groupEnd - after - 2) / 2 < count) {
            file.damaged = true;
            return false;
        }
        int32_t index = FindMaterialIndex(material);
        if (index < 0) {
            text.Format(u"Warning: material (%s) not found\n", material.c_str());
            RecordStudioDiagnostic(text);
            // Index 0 counts as a material, so AssignDefaultMaterial leaves these faces alone. If
            // the table is empty, the range check in StudioColour covers it.
            index = 0;
        }
        for (size_t k = 0; k < count; ++k) {
            const size_t number = file.U16(after + 2 + 2 * k);
            if (number >= faceCount) {
                file.damaged = true;
                return false;
            }
            // A face listed in two groups keeps the material of the later one.
            gStudioTables.faces[faceBase + number].material = index;
        }
    }
    // The group loop ends the same way on the last group and on a broken chunk, so the flag
    // decides.
    return !file.damaged;
}

bool ReadStudioObjects(StudioReader& file, size_t editor, double scale) {
    size_t at = editor;
    StudioChunk object;
    while (file.Find(at, file.Size(), 0x4000, object)) {
        SpinWaitCursor();
        const size_t objectEnd = object.data + object.length;
        std::string name;
        size_t after = 0;
        if (!file.Text(object.data, objectEnd, 512, name, after)) {
            file.damaged = true;
            return false;
        }
        StudioChunk mesh;
        // The object's chunks begin right behind the zero of its name, hence the start at after
        // and not at the object's data.
        if (!file.Find(after, objectEnd, 0x4100, mesh)) {
            if (file.damaged)
                return false;
            at = objectEnd; // a camera or a light
            continue;
        }
        if (!ReadStudioObject(file, mesh, name, scale))
            return false;
        // Goes on right behind the mesh, still inside the object; chunks left there are passed
        // over by their ids until the next object comes.
        at = mesh.data + mesh.length;
    }
    return !file.damaged;
}

// Faces still without a material take the grey default one (or the material of that name the file has).
void AssignDefaultMaterial() {
    int32_t uncoloured = 0;
    for (const MeshFaceRecord& face : gStudioTables.faces)
        uncoloured += face.material < 0 ? 1 : 0;
    if (uncoloured == 0)
        return;
    String text;
    text.Format(u"Warning: %d uncolored faces\n", uncoloured);
    RecordStudioDiagnostic(text);
    int32_t index = FindMaterialIndex("Default Material");
    if (index < 0) {
        // Taken before the add: the present size is the slot the new entry gets.
        index = int32_t(gStudioTables.materials.size());
        MeshMaterialRecord grey;
        grey.name = "Default Material";
        grey.red = grey.green = grey.blue = 128;
        AddMeshMaterial(grey);
    }
    for (MeshFaceRecord& face : gStudioTables.faces)
        if (face.material < 0)
            face.material = index;
}

// An index outside the table yields a default-constructed RgbColor instead of a read past the end.
RgbColor StudioColour(int32_t material) {
    RgbColor colour;
    const auto& materials = gStudioTables.materials;
    if (material >= 0 && size_t(material) < materials.size()) {
        colour.red = uint8_t(materials[size_t(material)].red);
        colour.green = uint8_t(materials[size_t(material)].green);
        colour.blue = uint8_t(materials[size_t(material)].blue);
    }
    return colour;
}

// The mesh coloured and regenerated, and smoothed when asked; null (the mesh deleted) when it does not
// regenerate.
MeshEntity* CloseStudioMesh(MeshEntity* mesh, int32_t material, bool smooth) {
    // The colour is set before the mesh regenerates. The caller must go on with the returned
    // pointer and drop its own, which is dead after a failure.
    mesh->SetColor(StudioColour(material));
    if (!mesh->Regenerate()) {
        mesh->DeleteThis(1);
        return nullptr;
    }
    // Meshes of 500 facets or more stay unsmoothed even when smoothing is asked for.
    if (smooth && mesh->facetCount < 500)
        SmoothMeshNormals(mesh, 20.0);
    return mesh;
}

// The format must hold exactly one %s, which takes the path.
void ShowStudioFailure(const char16_t* format, const String& path) {
    String text;
    text.Format(format, path);
    ShowMessageBox(1, text, String(u"Importing 3DS"));
}

} // namespace

// Leaves its result in gStudioTables, for BuildStudioMeshes to read. The tables are not freed on a
// failure, so the caller frees them whatever comes back.
StudioReadResult ReadStudioBytes(const unsigned char* bytes, size_t size, const String& path) {
    FreeStudioTables();
    gStudioTables.mergeFaces = true;
    gStudioTables.faceMergeTolerance = 0.01;
    gStudioTables.pointMergeTolerance = 0.001;
    gStudioTables.scaleDivisor = 1.0;
    gStudioTables.dataSection = true;
    if (size < 2 || ReadU16LE(bytes) != 0x4D4D)
        return StudioReadResult::kNotStudio;
    StudioReader file(bytes, size);
    StudioChunk editor;
    // Starts behind the main chunk's header and is bounded by the real size, not by the length
    // that header states. A file with the right id but under 12 bytes ends as kNoEditor.
    if (!file.Find(6, size, 0x3D3D, editor))
        return file.damaged ? StudioReadResult::kDamaged : StudioReadResult::kNoEditor;
    double scale = 1.0;
    StudioChunk scaleChunk;
    // A scale chunk too short for a float is treated like a missing one: the scale stays 1.0 and a
    // note is logged.
    if (file.Find(editor.data, size, 0x0100, scaleChunk) && scaleChunk.length >= 4) {
        scale = double(file.Float(scaleChunk.data)) / gStudioTables.scaleDivisor;
        if (!std::isfinite(scale))
            return StudioReadResult::kDamaged;
    } else if (file.damaged) {
        return StudioReadResult::kDamaged;
    } else {
        String text;
        text.Format(u"%s has no scale.\nUsing Scale = 1.0", path);
        RecordStudioDiagnostic(text);
    }
    ReadStudioMaterials(file, editor.data);
    if (file.damaged)
        return StudioReadResult::kDamaged;
    if (!ReadStudioObjects(file, editor.data, scale))
        return file.damaged ? StudioReadResult::kDamaged : StudioReadResult::kMissingList;
    // Pairs are joined after the groups have given the faces their materials and before the
    // default is assigned, so the warning about uncoloured faces counts the faces left after
    // joining.
    if (gStudioTables.mergeFaces)
        MergeFacePairs();
    AssignDefaultMaterial();
    return StudioReadResult::kRead;
}

// The caller owns the returned meshes. Runs follow the order of the face table and nothing is
// sorted: with joining on, faces coloured red, red, blue, red make three meshes. With joining off,
// each usable face makes its own.
std::vector<MeshEntity*> BuildStudioMeshes(bool joinFaces, bool smoothMeshes) {
    std::vector<MeshEntity*> meshes;
    const auto& faces = gStudioTables.faces;
    if (faces.empty())
        return meshes;
    Transform r;
    MakeRotationAboutLine(Vec3{0, 0, 0}, Vec3{1, 0, 0}, 270.0, r);
    const bool smooth = joinFaces && smoothMeshes;
    int32_t m = faces.front().material;
    MeshEntity* current = nullptr;
    // Colours the open mesh by m, so it has to be called before m moves on to the next face's
    // material. A mesh that fails to regenerate is left out of the result.
    auto close = [&]() {
        if (current)
            if (MeshEntity* done = CloseStudioMesh(current, m, smooth))
                meshes.push_back(done);
        current = nullptr;
    };
    for (const MeshFaceRecord& face : faces) {
        const int32_t* slot = face.points;
        // A face that names one point twice has no area. It is skipped without touching m, so it
        // does not break a run.
        if (slot[0] == slot[1] || slot[1] == slot[2] || slot[0] == slot[2])
            continue;
        Vec3 p[4];
        for (int k = 0; k < face.vertexCount && k < 4; ++k) {
            const MeshPointRecord& point = gStudioTables.points[size_t(slot[k])];
            TransformPoint(p[k], Vec3{point.x, point.y, point.z}, r);
        }
        // Reversed loop; a triangle passes its first point again as the fourth, which makes it one.
        const Vec3 p3 = face.vertexCount >= 4 ? p[3] : p[2];
        // Different materials of equal colour still share a run, as the mesh carries only the
        // colour.
        const bool sameColour = face.material == m || StudioColour(face.material).Equals(StudioColour(m));
        if (joinFaces && current && sameColour) {
            current->AddQuad(p[2], p[1], p[0], p3);
        } else {
            close();
            DrawingEntity* made = nullptr;
            int32_t status = 0;
            MakeFaceEntity(&status, p[2], p[1], p[0], p3, &made);
            // When no entity was made, current is null and the next face starts a new mesh even if
            // its colour is the same.
            current = status == 0 ? static_cast<MeshEntity*>(made) : nullptr;
        }
        m = face.material;
    }
    // The last run has no following face to close it.
    close();
    return meshes;
}

int16_t Import3dsFile(const DrawingFileName& file, FormatDescriptor* descriptor) {
    SpinWaitCursor();
    // A null descriptor or one of another type leaves the options of the previous import in force.
    if (const auto* format = dynamic_cast<Studio3dsFormat*>(descriptor)) {
        gStudioJoinFaces = format->groupMeshes != 0;
        gStudioSmoothMeshes = format->smoothNormals != 0;
    }
    String path;
    file.GetFullPath(path);
    std::string bytes;
    bool opened = false;
    if (!ReadBinaryFileBytes(path.Text(), bytes, &opened)) {
        if (!opened)
            ShowStudioFailure(u"Unable to open 3DS file: %s\n", path);
        else
            ShowStudioFailure(u"%s could not be read in full.\n", path);
        return 1;
    }
    const StudioReadResult read =
        ReadStudioBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), path);
    // The tables now hold all that the build needs, so the file's bytes need not stay in memory
    // while the meshes are made.
    bytes = std::string();
    switch (read) {
    case StudioReadResult::kNotStudio:
        ShowStudioFailure(u"%s is not a valid 3DS file.\n", path);
        break;
    case StudioReadResult::kNoEditor:
        ShowStudioFailure(u"%s has no MDATA chunk.\n", path);
        break;
    case StudioReadResult::kDamaged:
        ShowStudioFailure(u"%s is damaged: a chunk, count or index lies outside the file.\n", path);
        break;
    // No message box here: ReadStudioObject has already logged which list is absent.
    case StudioReadResult::kMissingList:
        break;
    case StudioReadResult::kRead:
        // Every mesh is made before the first enters the drawing.
        for (MeshEntity* mesh : BuildStudioMeshes(gStudioJoinFaces, gStudioSmoothMeshes)) {
            // The drawing takes the mesh when there is one; otherwise it is deleted here, as
            // nothing else holds it.
            if (gDrawing)
                gDrawing->AddEntity(mesh);
            else
                mesh->DeleteThis(1);
        }
        break;
    }
    // Comes after the switch because BuildStudioMeshes reads the tables, and it also clears what a
    // refused file left in them.
    FreeStudioTables();
    return 1;
}
