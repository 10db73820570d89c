// Meshes, faces, traces and modeller entities: their DXF groups in and out.
#include "DwgKit/OdDbSurfaces.h"

#include "DwgKit/OdStreamBuf.h"

#include <algorithm>
#include <cmath>

namespace {

// Body data lines longer than a group value may be are cut; the rest follows in groups 3.
constexpr size_t kBodyChunk = 255;

// A read-only view of the group list that turns groups into numbers, points and record bounds.
// Indexes aren't checked here, so callers keep them below the list's size.
class Groups {
public:
    Groups(const std::vector<DxfGroup>& groups, const std::string& file) : g_(groups), file_(file) {}
    const DxfGroup& At(size_t i) const { return g_[i]; }
    bool IsZero(size_t i, const char* value) const { return g_[i].code == 0 && g_[i].value == value; }
    // A record begins with its group 0, so the search starts one past it; with codes 0, 10, 20, 0
    // and start 0 the result is 3. Without another group 0 the result is `end`.
    size_t ObjectEnd(size_t start, size_t end) const {
        size_t i = start + 1;
        while (i < end && g_[i].code != 0)
            ++i;
        return i;
    }
    [[noreturn]] void Damaged(const DxfGroup& g, const char* what) const {
        throw OdError_FileException(eFileInternalError, file_,
                                    "line " + std::to_string(g.line) + ": " + what);
    }
    // Infinities and NaN are refused as well as unreadable text, so no such value gets into the
    // geometry through here.
    double Real(const DxfGroup& g) const {
        double v = 0;
        if (!DxfReal(g, &v) || !std::isfinite(v))
            Damaged(g, "not a number");
        return v;
    }
    long Integer(const DxfGroup& g) const {
        long v = 0;
        if (DxfInteger(g, &v))
            return v;
        // A value DxfInteger refuses gets a second chance as a real, cut toward zero: 3.7 gives 3.
        // The 2e9 bound keeps the conversion inside a 32-bit long.
        double r = 0;
        if (!DxfReal(g, &r) || std::fabs(r) > 2e9)
            Damaged(g, "not a whole number");
        return long(r);
    }
    // The first value of each code among the record's groups that the caller asks about.
    long IntegerOf(size_t start, size_t end, int code, long otherwise = 0) const {
        // The first match wins; later groups of the same code are neither used nor parsed. An
        // absent code gives `otherwise`, which is how optional groups get their default.
        for (size_t i = start + 1; i < end; ++i)
            if (g_[i].code == code)
                return Integer(g_[i]);
        return otherwise;
    }
    // Gathers x, y and z from codes `code`, `code + 10` and `code + 20`, in whatever order they
    // come; code 11 takes 11, 21 and 31. The first of each counts, and a missing coordinate keeps
    // the point's initial value.
    OdGePoint3d PointOf(size_t start, size_t end, int code) const {
        OdGePoint3d p;
        bool x = false, y = false, z = false;
        for (size_t i = start + 1; i < end; ++i) {
            const int c = g_[i].code;
            if (c == code && !x)
                p.x = Real(g_[i]), x = true;
            else if (c == code + 10 && !y)
                p.y = Real(g_[i]), y = true;
            else if (c == code + 20 && !z)
                p.z = Real(g_[i]), z = true;
        }
        return p;
    }

private:
    // Both members are references, so the group list and the file name must outlive this object.
    const std::vector<DxfGroup>& g_;
    const std::string& file_;
};

// The vertex records after a mesh's header, up to and past its SEQEND.
template <typename Visit>
void ReadVertices(const Groups& in, size_t end, size_t* pos, Visit visit) {
    // *pos must already stand on the record after the mesh's header. ObjectEnd moves it forward by
    // at least one group a round, so the loop ends.
    while (*pos < end && in.IsZero(*pos, "VERTEX")) {
        const size_t vertexEnd = in.ObjectEnd(*pos, end);
        visit(*pos, vertexEnd);
        *pos = vertexEnd;
    }
    // SEQEND is skipped only if it is there; otherwise *pos stays on the record that stopped the
    // loop, which the caller can still read as an entity.
    if (*pos < end && in.IsZero(*pos, "SEQEND"))
        *pos = in.ObjectEnd(*pos, end);
}

// Body data lines carry their control characters (a line end's carriage return) in the caret form of
// DXF texts: ^M for a carriage return, "^ " for the caret itself.
std::string CaretEncoded(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line) {
        // As a plain char, a byte above 127 may be negative and would pass the test for control
        // characters. A carriage return becomes 13 + 64 = 77, the letter M.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '^')
            out += "^ ";
        else if (u < 32 || u == 127)
            out += '^', out += char(u == 127 ? '?' : u + 64);
        else
            out += c;
    }
    return out;
}

// Undoes CaretEncoded: "^J" gives 74 - 64 = 10. It needs the whole line, since a pair may be split
// between two groups.
std::string CaretDecoded(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // A caret with nothing after it can't start a pair and is kept as it stands.
        if (value[i] != '^' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        out += next == ' '   ? '^'
               : next == '?' ? char(127)
                             : char((static_cast<unsigned char>(next) - 64) & 0x7f);
    }
    return out;
}

std::unique_ptr<OdDbEntity> ReadMesh(const Groups& in, size_t start, size_t objectEnd, size_t end,
                                     size_t* pos) {
    // Bit 64 makes a polyface mesh; whatever else arrives here is read as a polygon mesh. The
    // caller has already turned away polylines with neither bit 16 nor bit 64.
    const long flags = in.IntegerOf(start, objectEnd, 70);
    if (flags & 64) {
        auto mesh = std::make_unique<OdDbPolyFaceMesh>();
        ReadVertices(in, end, pos, [&](size_t vertex, size_t vertexEnd) {
            // Bit 64 must be tested before bit 128: the writer marks positions with 192 = 64 + 128
            // and face records with 128 alone. In the other order, positions would be taken for
            // faces.
            const long vertexFlags = in.IntegerOf(vertex, vertexEnd, 70);
            if (vertexFlags & 64) {
                mesh->vertices.push_back(in.PointOf(vertex, vertexEnd, 10));
            } else if (vertexFlags & 128) {
                std::array<int, 4> face{0, 0, 0, 0};
                for (int k = 0; k < 4; ++k) {
                    // Codes 71 to 74 hold the four vertex numbers; a triangle without 74 gets 0,
                    // the unused mark. Clamping to 16 bits keeps the sign, which carries the
                    // edge's visibility.
                    const long index = in.IntegerOf(vertex, vertexEnd, 71 + k);
                    face[k] = int(std::max(-32768L, std::min(32767L, index)));
                }
                mesh->faces.push_back(face);
            }
        });
        return mesh;
    }
    auto mesh = std::make_unique<OdDbPolygonMesh>();
    // Clamped while still long, so a negative size becomes 0 and a huge one 32767 before the
    // narrowing to int.
    mesh->mSize = int(std::max(0L, std::min(32767L, in.IntegerOf(start, objectEnd, 71))));
    mesh->nSize = int(std::max(0L, std::min(32767L, in.IntegerOf(start, objectEnd, 72))));
    mesh->closedM = (flags & 1) != 0, mesh->closedN = (flags & 32) != 0;
    ReadVertices(in, end, pos, [&](size_t vertex, size_t vertexEnd) {
        mesh->vertices.push_back(in.PointOf(vertex, vertexEnd, 10));
    });
    return mesh;
}

std::unique_ptr<OdDbEntity> ReadModeler(const Groups& in, size_t start, size_t objectEnd,
                                        std::unique_ptr<OdDbModelerGeometry> made) {
    // The body data: each group 1 starts a line, groups 3 continue it.
    bool inBody = false, first = true;
    // Collected still encoded and decoded only once complete, so a caret pair divided between a
    // group 1 and its group 3 comes out right.
    std::string line;
    for (size_t i = start + 1; i < objectEnd; ++i) {
        // Each group 100 switches `inBody` on or off, so groups 1 and 3 under another subclass
        // marker don't get into the body.
        const DxfGroup& g = in.At(i);
        if (g.code == 100)
            inBody = g.value == "AcDbModelerGeometry";
        else if (inBody && g.code == 1) {
            // The line end is added when the next line starts, not after each line: "a" and "b"
            // give "a\nb", with no line end invented after the last.
            if (!first)
                made->body += CaretDecoded(line) + '\n';
            line = g.value;
            first = false;
        } else if (inBody && g.code == 3 && !first)
            line += g.value;
    }
    if (!first)
        made->body += CaretDecoded(line);
    return made;
}

} // namespace

void OdDbModelerGeometry::acisIn(OdStreamBuf& stream) {
    const uint64_t size = stream.length() - stream.tell();
    // The limit also makes the later narrowing to uint32_t lossless.
    if (size > 0x7fffffffu)
        throw OdError(eOutOfMemory);
    // Read into a local buffer first, so `body` keeps its old content if the read throws. With no
    // bytes left, `body` becomes empty.
    std::string bytes(size_t(size), '\0');
    if (size > 0)
        stream.getBytes(&bytes[0], uint32_t(size));
    body = std::move(bytes);
}

void OdDbModelerGeometry::acisOut(OdStreamBuf& stream) const {
    stream.putText(body);
}

std::unique_ptr<OdDbEntity> DxfReadSurfaceEntity(const std::vector<DxfGroup>& groups, size_t start,
                                                 size_t objectEnd, size_t end, size_t* pos,
                                                 const std::string& fileName) {
    const Groups in(groups, fileName);
    const std::string& name = in.At(start).value;
    if (name == "POLYLINE") {
        // A polyline that is no mesh is left to the caller, with *pos untouched.
        if (!(in.IntegerOf(start, objectEnd, 70) & (16 | 64)))
            return nullptr;
        return ReadMesh(in, start, objectEnd, end, pos);
    }
    if (name == "3DFACE") {
        auto face = std::make_unique<OdDbFace>();
        for (int k = 0; k < 4; ++k)
            face->corners[k] = in.PointOf(start, objectEnd, 10 + k);
        // Four bits are kept, one for each edge.
        face->invisibleEdges = int(in.IntegerOf(start, objectEnd, 70) & 15);
        return face;
    }
    if (name == "3DSOLID")
        return ReadModeler(in, start, objectEnd, std::make_unique<OdDb3dSolid>());
    if (name == "REGION")
        return ReadModeler(in, start, objectEnd, std::make_unique<OdDbRegion>());
    if (name == "BODY")
        return ReadModeler(in, start, objectEnd, std::make_unique<OdDbBody>());
    return nullptr;
}

// The casts run from one kind to the next, and the first that fits writes the record. Subclass
// markers (group 100) are left out for R12.
bool DxfWriteSurfaceEntity(const OdDbEntity& entity, DxfSurfaceOut& out) {
    const OdDbObjectId h = entity.objectId(), owner = entity.ownerId();
    if (auto* mesh = dynamic_cast<const OdDbPolyFaceMesh*>(&entity)) {
        out.head("POLYLINE", h, owner);
        if (!out.r12)
            out.group(100, "AcDbPolyFaceMesh");
        out.integer(66, 1);
        out.point(10, {});
        out.integer(70, 64);
        out.integer(71, mesh->numVertices());
        out.integer(72, mesh->numFaces());
        // Sub-records take the handles right after the mesh's own and name it as owner. Four
        // vertices and one face use h + 1 to h + 6, SEQEND included, which matches
        // subRecordCount(); those handles must be free for them.
        OdDbObjectId next = h + 1;
        for (const OdGePoint3d& vertex : mesh->vertices) {
            out.head("VERTEX", next++, h);
            if (!out.r12) {
                out.group(100, "AcDbVertex");
                out.group(100, "AcDbPolyFaceMeshVertex");
            }
            out.point(10, vertex);
            out.integer(70, 192);
        }
        // Faces follow all the vertices, and their numbers refer to the order in which the
        // vertices were written.
        for (const auto& face : mesh->faces) {
            out.head("VERTEX", next++, h);
            if (!out.r12)
                out.group(100, "AcDbFaceRecord");
            out.point(10, {});
            out.integer(70, 128);
            for (int k = 0; k < 4; ++k)
                out.integer(71 + k, face[k]);
        }
        out.head("SEQEND", next, h);
        return true;
    }
    if (auto* mesh = dynamic_cast<const OdDbPolygonMesh*>(&entity)) {
        out.head("POLYLINE", h, owner);
        if (!out.r12)
            out.group(100, "AcDbPolygonMesh");
        out.integer(66, 1);
        out.point(10, {});
        // 16 marks the polygon mesh, 1 and 32 its closed directions, as ReadMesh tests them;
        // closed both ways gives 49.
        out.integer(70, 16 | (mesh->closedM ? 1 : 0) | (mesh->closedN ? 32 : 0));
        out.integer(71, mesh->mSize);
        out.integer(72, mesh->nSize);
        OdDbObjectId next = h + 1;
        for (const OdGePoint3d& vertex : mesh->vertices) {
            out.head("VERTEX", next++, h);
            if (!out.r12) {
                out.group(100, "AcDbVertex");
                out.group(100, "AcDbPolygonMeshVertex");
            }
            out.point(10, vertex);
            out.integer(70, 64);
        }
        out.head("SEQEND", next, h);
        return true;
    }
    if (auto* face = dynamic_cast<const OdDbFace*>(&entity)) {
        out.head("3DFACE", h, owner);
        if (!out.r12)
            out.group(100, "AcDbFace");
        for (int k = 0; k < 4; ++k)
            out.point(10 + k, face->corners[k]);
        // Left out when zero, since the reader takes an absent group 70 as 0.
        if (face->invisibleEdges)
            out.integer(70, face->invisibleEdges);
        return true;
    }
    if (auto* trace = dynamic_cast<const OdDbTrace*>(&entity)) {
        out.head("TRACE", h, owner);
        if (!out.r12)
            out.group(100, "AcDbTrace");
        for (int k = 0; k < 4; ++k)
            out.point(10 + k, trace->corners[k]);
        return true;
    }
    // The base class catches solids, regions and bodies alike; dxfName() then gives each its own
    // record name.
    if (auto* modeler = dynamic_cast<const OdDbModelerGeometry*>(&entity)) {
        // The R12 layout has no modeller entities: they are left out.
        if (out.r12)
            return true;
        out.head(entity.dxfName(), h, owner);
        out.group(100, "AcDbModelerGeometry");
        out.integer(70, 1);
        const std::string& body = modeler->body;
        size_t lineStart = 0;
        // `<=` lets the empty line after a final line end be written too: "a\n" gives "a" and an
        // empty group 1, from which ReadModeler rebuilds "a\n". An empty body gives one empty
        // group.
        while (lineStart <= body.size()) {
            size_t lineEnd = body.find('\n', lineStart);
            if (lineEnd == std::string::npos)
                lineEnd = body.size();
            // Each group holds whole characters of the caret form, at most a group value's length.
            const std::string line = body.substr(lineStart, lineEnd - lineStart);
            std::string value;
            int code = 1;
            for (char c : line) {
                const std::string encoded = CaretEncoded(std::string(1, c));
                // Checked before adding, so a pair is never split: at 254 characters "^M" would
                // make 256, so the 254 go out and the pair opens the next group, a 3.
                if (value.size() + encoded.size() > kBodyChunk) {
                    out.group(code, value);
                    value.clear();
                    code = 3;
                }
                value += encoded;
            }
            // Written even when empty, because each body line needs its closing group; a blank
            // line would otherwise vanish.
            out.group(code, value);
            lineStart = lineEnd + 1;
        }
        return true;
    }
    return false;
}
