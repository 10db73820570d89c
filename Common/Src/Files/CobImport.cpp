// The trueSpace COB import: the binary form's chunks walked within the file's bytes, each polygon mesh
// chunk made into a named, placed mesh entity that the material chunk after it colours.
#include "Files/BmpImage.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/MeshTranslators.h"
#include "Foundation/String.h"
#include "Foundation/Transform.h"
#include "Model/EntityList.h"
#include "Model/RgbColor.h"
#include "Shell/MessageBox.h"
#include "Shell/Progress.h"
#include "Solids/MeshEntity.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The file's bytes under a cursor; a read past the end marks the file cut and gives 0.
class CobBytes {
public:
    CobBytes(const unsigned char* bytes, size_t size) : mBytes(bytes), mSize(size) {}
    bool Has(size_t n) const { return n <= mSize - at; }
    uint32_t U8() { return Take(1) ? mBytes[at - 1] : 0; }
    uint32_t U16() { return Take(2) ? ReadU16LE(mBytes + at - 2) : 0; }
    uint32_t U32() { return Take(4) ? ReadU32LE(mBytes + at - 4) : 0; }
    float Float() {
        const uint32_t word = U32();
        float value;
        std::memcpy(&value, &word, 4);
        // A mesh holds floats: a value that is none cannot be read into one.
        if (!(std::fabs(value) <= 1e30f))
            damaged = true;
        return value;
    }
    void Skip(size_t n) {
        if (Take(n))
            return;
    }
    // A name: a short length and that many 8-bit characters, of which 255 are kept.
    std::string Name() {
        const size_t length = U16();
        std::string out;
        if (Take(length))
            out.assign(reinterpret_cast<const char*>(mBytes + at - length), std::min<size_t>(length, 255));
        return out;
    }
    size_t Size() const { return mSize; }

    size_t at = 0;
    bool damaged = false;

private:
    bool Take(size_t n) {
        if (damaged || !Has(n)) {
            damaged = true;
            at = mSize;
            return false;
        }
        at += n;
        return true;
    }
    const unsigned char* mBytes;
    size_t mSize;
};

// The local axes and the current position, the latter as the transform that applies to row vectors.
Transform ReadCobPlacement(CobBytes& file) {
    for (int k = 0; k < 12; ++k)
        file.Float();
    float rows[3][4];
    for (auto& row : rows)
        for (float& value : row)
            value = file.Float();
    Transform t;
    t.SetKind(kTransformGeneral);
    for (int i = 0; i < 3; ++i)
        for (int r = 0; r < 4; ++r)
            t.m[r][i] = rows[i][r];
    for (int r = 0; r < 3; ++r)
        t.m[r][3] = 0;
    t.m[3][3] = 1;
    return t;
}

// One "PolH" chunk's mesh, named and placed; null when it has no face, and when the chunk is damaged
// (`file.damaged`).
MeshEntity* ReadCobMesh(CobBytes& file) {
    file.U16();
    const std::string name = file.Name();
    const Transform placement = ReadCobPlacement(file);
    const uint32_t vertexCount = file.U32();
    if (!file.Has(size_t(vertexCount) * 12)) {
        file.damaged = true;
        return nullptr;
    }
    std::vector<Vec3> vertices(vertexCount);
    for (Vec3& p : vertices) {
        p.x = file.Float();
        p.y = file.Float();
        p.z = file.Float();
    }
    const uint32_t textureCount = file.U32();
    if (!file.Has(size_t(textureCount) * 8)) {
        file.damaged = true;
        return nullptr;
    }
    file.Skip(size_t(textureCount) * 8);
    const uint32_t faceCount = file.U32();
    auto* mesh = new MeshEntity;
    for (uint32_t f = 0; f < faceCount && !file.damaged; ++f) {
        const uint32_t flags = file.U8();
        const uint32_t n = file.U16();
        if (!(flags & 8))
            file.U16(); // the face's material
        if (!file.Has(size_t(n) * 8)) {
            file.damaged = true;
            break;
        }
        Vec3 p[4];
        for (uint32_t k = 0; k < n; ++k) {
            const uint32_t index = file.U32();
            file.U32();
            if (flags & 8 || n > 4)
                continue;
            if (index >= vertexCount) {
                file.damaged = true;
                break;
            }
            p[k] = vertices[index];
        }
        // Holes, and faces of fewer than three or more than four corners, are left out.
        if (file.damaged || flags & 8 || n < 3 || n > 4)
            continue;
        if (n == 3) {
            const double xyz[9] = {p[0].x, p[0].y, p[0].z, p[1].x, p[1].y, p[1].z, p[2].x, p[2].y, p[2].z};
            mesh->AddPolygon(3, xyz, 0);
        } else {
            mesh->AddQuad(p[0], p[1], p[2], p[3]);
        }
    }
    if (file.damaged || mesh->facetCount == 0) {
        mesh->DeleteThis(1);
        return nullptr;
    }
    mesh->SetName(String(std::u16string(name.begin(), name.end()).c_str()));
    mesh->Transform(2, placement, nullptr);
    return mesh;
}

void ReadCobMaterial(CobBytes& file, MeshEntity* mesh) {
    file.U16();
    file.Skip(3);
    double rgb[3];
    for (double& c : rgb)
        c = file.Float();
    for (int k = 0; k < 5; ++k)
        file.Float();
    if (file.damaged)
        return;
    // Optional sub-blocks, each announced by two characters; two others belong to the next chunk.
    while (file.Has(2)) {
        const size_t at = file.at;
        const char a = char(file.U8()), b = char(file.U8());
        if (b != ':' || (a != 'e' && a != 't' && a != 'b')) {
            file.at = at;
            break;
        }
        file.U8();
        file.Name();
        for (int k = 0; k < (a == 't' ? 4 : a == 'b' ? 5 : 0); ++k)
            file.Float();
        if (file.damaged)
            return;
    }
    if (mesh) {
        RgbColor colour;
        colour.SetFromUnit(rgb[0], rgb[1], rgb[2]);
        mesh->SetColor(colour);
    }
}

void ReportCobFile(const String& path, const char16_t* why) {
    String text;
    text.Format(u"%s %s Nothing was imported.", path, why);
    ShowMessageBox(1, text, String(u"COB Import"));
}

} // namespace

int16_t ImportCobFile(const DrawingFileName& reference) {
    String path;
    reference.GetFullPath(path);
    std::string bytes;
    if (!ReadBinaryFileBytes(path.Text(), bytes))
        return 0;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 32 || std::memcmp(data, "Caligari", 8) != 0 || data[15] != 'B') {
        ReportCobFile(path, u"is not a binary trueSpace object file.");
        return 0;
    }
    CobBytes file(data, bytes.size());
    file.at = 32;
    std::vector<MeshEntity*> meshes;
    MeshEntity* current = nullptr;
    const String progress(u"Importing COB...");
    while (file.Has(20)) {
        SpinWaitCursor();
        ShowProgress(progress, int32_t(std::min<size_t>(bytes.size(), INT32_MAX)),
                     int32_t(std::min<size_t>(file.at, INT32_MAX)));
        const std::string type(reinterpret_cast<const char*>(data + file.at), 4);
        file.Skip(16);
        const uint32_t size = file.U32();
        if (type == "PolH") {
            current = ReadCobMesh(file);
            if (current)
                meshes.push_back(current);
        } else if (type == "Mat1") {
            ReadCobMaterial(file, current);
        } else if (type == "Grou") {
            file.U16();
            file.Name();
            ReadCobPlacement(file);
        } else if (!file.Has(size)) {
            file.damaged = true;
        } else {
            file.Skip(size);
        }
        if (file.damaged)
            break;
    }
    EndProgress(1);
    // A chunk cut short by the file's end marks it damaged, and what was read before is not kept either.
    if (file.damaged || (file.at < bytes.size() && !file.Has(20))) {
        for (MeshEntity* mesh : meshes)
            mesh->DeleteThis(1);
        ReportCobFile(path, u"is damaged: a chunk, count or index lies outside the file.");
        return 0;
    }
    for (MeshEntity* mesh : meshes) {
        mesh->Regenerate();
        if (gDrawing)
            gDrawing->AddEntity(mesh);
        else
            mesh->DeleteThis(1);
    }
    return 1;
}
