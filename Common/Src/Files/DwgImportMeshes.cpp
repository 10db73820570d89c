// The DWG/DXF import's converters of the surface-like entities: polyface and polygon meshes and 3D faces
// become meshes, 2D solids and traces filled polygons, and 3D solids, regions and bodies go through a
// kernel text file into solids, surfaces or curves.
#include "Files/DwgImport.h"

#include "Curves/ACurveEntity.h"
#include "Drafting/PolygonEntity.h"
#include "Files/DwgExport.h"
#include "Files/SystemFolders.h"
#include "Foundation/EntityBuilders.h"
#include "Foundation/Geometry.h"
#include "Platform/DwgStreams.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "AcisGEI/AcisBody.h"

#include "DwgKit/OdDbSurfaces.h"

#include <cmath>
#include <cstdlib>

// Goes up by one for each modeler entity whose body file the kernel fails to import. The
// converters only add to it, so a count for one import needs a reset by the caller.
int32_t gDwgSkippedBodies = 0;

namespace dwgimportmeshes {

Vec3 Corner(const OdGePoint3d& p) {
    return Vec3{p.x, p.y, p.z};
}

// Attributes are copied before the entity is added, so it already carries its layer and line
// settings when it joins the import.
void Take(const OdDbEntity& kit, DrawingEntity* entity) {
    TransferEntityAttributes(kit, entity);
    AddImportedEntity(entity);
}

// Each converter casts the entity to its own class; another class there is the kit's error.
template <typename Kit>
const Kit& KitOf(OdDbEntity* entity) {
    // The pointer form of dynamic_cast yields null on a mismatch and also for a null entity, so
    // both end in the same exception and callers get a usable reference.
    auto* cast = dynamic_cast<Kit*>(entity);
    if (!cast)
        throw OdError(eNotThatKindOfClass);
    return *cast;
}

int16_t AddTriangle(MeshEntity* mesh, const Vec3& a, const Vec3& b, const Vec3& c, int32_t hint) {
    const double corners[9] = {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z};
    return mesh->AddPolygon(3, corners, hint);
}

// Face records hold 1-based vertex numbers. Zero marks an unused slot, and a negative number marks
// a hidden edge, so only its absolute value selects a vertex. A bad face is skipped alone and the
// rest of the mesh is kept.
class OdDbPolyFaceMesh_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbPolyFaceMesh& kit = KitOf<OdDbPolyFaceMesh>(entity);
        const int nV = kit.numVertices(), nF = kit.numFaces();
        if (nV <= 2 || nF <= 0)
            return;
        auto* mesh = new MeshEntity();
        std::vector<Vec3> table;
        table.reserve(size_t(nV));
        for (const OdGePoint3d& p : kit.vertices)
            table.push_back(Corner(p));
        // With nV = 4, index -4 passes (3 < 4) and 5 fails. Zero would pass too, as -1 < 4, and
        // then index the table out of range, which is why zeros are dropped before this test.
        auto inside = [&](int index) { return std::abs(index) - 1 < nV; };
        for (const auto& face : kit.faces) {
            int used[4], n = 0;
            // Packs the nonzero indices to the front: {1, -2, 3, 0} gives used = {1, -2, 3} and n
            // = 3, which reads table entries 0, 1 and 2.
            for (int index : face)
                if (index != 0)
                    used[n++] = index;
            if (n < 3)
                continue;
            bool fits = true;
            for (int k = 0; k < n; ++k)
                fits = fits && inside(used[k]);
            if (!fits)
                continue;
            const Vec3& a = table[size_t(std::abs(used[0]) - 1)];
            const Vec3& b = table[size_t(std::abs(used[1]) - 1)];
            const Vec3& c = table[size_t(std::abs(used[2]) - 1)];
            if (n == 3) {
                AddTriangle(mesh, a, b, c, nV);
            } else {
                const Vec3 quad[4] = {a, b, c, table[size_t(std::abs(used[3]) - 1)]};
                AddMeshQuad(mesh, quad, nV);
            }
        }
        mesh->Regenerate();
        Take(kit, mesh);
    }
};

class OdDbPolygonMesh_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbPolygonMesh& kit = KitOf<OdDbPolygonMesh>(entity);
        // 64-bit counts keep M * N and the vertex index from wrapping at 32 bits.
        const int64_t M = kit.mSize, N = kit.nSize;
        // A grid whose counts its vertices do not fill makes nothing.
        if (M <= 0 || N <= 0 || int64_t(kit.vertices.size()) < M * N)
            return;
        // Vertices are stored row by row with N to a row: for N = 3, v(2, 1) is vertex 2 * 3 + 1 =
        // 7. The size check above keeps each index within M * N.
        auto v = [&](int64_t g, int64_t i) { return Corner(kit.vertices[size_t(g * N + i)]); };
        // Counts the faces to come: the open grid, then a seam for each closed direction, then the
        // corner face. A 4 by 3 grid closed both ways gives 6 + 2 + 3 + 1 = 12, which is M * N.
        int64_t hint = (M - 1) * (N - 1);
        if (kit.closedM)
            hint += N - 1;
        if (kit.closedN)
            hint += M - 1;
        if (kit.closedM && kit.closedN)
            hint += 1;
        // The cap is applied in 64 bits before narrowing, so a huge grid cannot turn into a
        // negative hint. It limits only the hint, not the number of faces added.
        const int32_t reserve = int32_t(std::min<int64_t>(hint, 1 << 24));
        auto* mesh = new MeshEntity();
        auto quad = [&](const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
            const Vec3 corners[4] = {a, b, c, d};
            AddMeshQuad(mesh, corners, reserve);
        };
        if (M > 1) {
            for (int64_t g = 0; g <= M - 2; ++g) {
                if (N > 1)
                    for (int64_t i = 0; i <= N - 2; ++i) {
                        quad(v(g, i), v(g, i + 1), v(g + 1, i + 1), v(g + 1, i));
                        // The seam between the last row and row 0 needs one face per column step,
                        // so it is added during the first row only. Without the g == 0 test it
                        // would be repeated for every row.
                        if (kit.closedM && g == 0)
                            quad(v(M - 1, i), v(0, i), v(0, i + 1), v(M - 1, i + 1));
                    }
                // The seam in the other direction needs one face per row step, from the last
                // column back to column 0, so it sits outside the column loop.
                if (kit.closedN)
                    quad(v(g, N - 1), v(g, 0), v(g + 1, 0), v(g + 1, N - 1));
            }
        }
        // Only a grid closed both ways has the corner face; closed one way, no face joins its corners.
        if (kit.closedM && kit.closedN)
            quad(v(M - 1, N - 1), v(0, N - 1), v(0, 0), v(M - 1, 0));
        Take(kit, mesh);
    }
};

class OdDbFace_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbFace& kit = KitOf<OdDbFace>(entity);
        const Vec3 corners[4] = {Corner(kit.corners[0]), Corner(kit.corners[1]), Corner(kit.corners[2]),
                                 Corner(kit.corners[3])};
        if (MeshEntity* mesh = MakeFaceMesh(corners))
            Take(kit, mesh);
    }
};

// A filled polygon through the outline, in the line colour.
void TakeFilledOutline(const OdDbEntity& kit, const std::vector<Vec3>& outline) {
    DrawingEntity* made = nullptr;
    int32_t status = 0;
    // Success is judged by the returned pointer; the status value is not read.
    MakePolygonEntity(&status, outline.data(), int32_t(outline.size()), &made);
    if (!made)
        return;
    TransferEntityAttributes(kit, made);
    auto* polygon = static_cast<PolygonEntity*>(made);
    // The fill colour is copied from the line colour, so this must follow
    // TransferEntityAttributes, which brings that colour over from the kit entity.
    polygon->fillColor = made->attributes.lineAttributes.color;
    AddImportedEntity(made);
}

class OdDbSolid_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbSolid& kit = KitOf<OdDbSolid>(entity);
        // The stored corners run in zigzag order, so the last two are swapped to walk round the
        // edge. Corners (0,0), (1,0), (0,1), (1,1) become (0,0), (1,0), (1,1), (0,1); unswapped,
        // the outline would cross itself.
        const Vec3 s0 = Corner(kit.corners[0]), s1 = Corner(kit.corners[1]), s2 = Corner(kit.corners[3]),
                   s3 = Corner(kit.corners[2]);
        std::vector<Vec3> outline;
        // If s3 coincides with s1 or s2, the shape is the triangle s0, s1, s2. Otherwise it keeps
        // four corners, and both of its halves must be non-collinear. Each outline repeats s0 at
        // the end to close itself.
        if (PointsMatch(s1, s3)) {
            if (ArePointsCollinear(s0, s1, s2))
                return;
            outline = {s0, s1, s2, s0};
        } else if (!PointsMatch(s2, s3)) {
            if (ArePointsCollinear(s0, s1, s2) || ArePointsCollinear(s1, s2, s3))
                return;
            outline = {s0, s1, s2, s3, s0};
        } else {
            if (ArePointsCollinear(s0, s1, s2))
                return;
            outline = {s0, s1, s2, s0};
        }
        TakeFilledOutline(kit, outline);
    }
};

class OdDbTrace_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbTrace& kit = KitOf<OdDbTrace>(entity);
        // Uses the same corner swap as the 2D solid, with the first corner repeated to close the
        // outline.
        TakeFilledOutline(kit, {Corner(kit.corners[0]), Corner(kit.corners[1]), Corner(kit.corners[3]),
                                Corner(kit.corners[2]), Corner(kit.corners[0])});
    }
};

// 3D solids, regions and bodies: the body data goes to a file in the user's private temporary folder,
// from which the kernel restores it.
class OdDbModelerGeometry_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbModelerGeometry& kit = KitOf<OdDbModelerGeometry>(entity);
        String path;
        GetInstallFolder(-6, path);
        path += u"00tmp.sat";
        {
            DwgWriteStream stream;
            // Every body reuses this one path and replaces the previous contents, so each file
            // must be imported before the next entity is converted. The stream is closed before
            // the kernel opens the file, so that the data is complete.
            stream.open(DwgUtf8(path), kDwgShareDenyNo, kDwgAccessWrite, kDwgCreateAlways);
            kit.acisOut(stream);
            stream.close();
        }
        SolidEntity* solid = nullptr;
        SurfaceEntity* surface = nullptr;
        ACurveEntity* curve = nullptr;
        if (!AcisImportBodyFile(path.Text(), &solid, &surface, &curve)) {
            // Body data of another modeller, or none: the entity is counted and left out.
            ++gDwgSkippedBodies;
            return;
        }
        // A solid is preferred, then a surface, then a curve. An import that succeeds but yields
        // none of them adds nothing and is not counted as skipped.
        DrawingEntity* made = solid     ? static_cast<DrawingEntity*>(solid)
                              : surface ? static_cast<DrawingEntity*>(surface)
                                        : static_cast<DrawingEntity*>(curve);
        if (made)
            Take(kit, made);
    }
};

} // namespace dwgimportmeshes

// Adds four corners as one face, or as a triangle when two of them coincide. All six pairs are
// compared, diagonals included, and the first matching case below decides which corner is dropped.
// The result is that of AddPolygon, or 0 when nothing is added.
int16_t AddMeshQuad(MeshEntity* mesh, const Vec3 p[4], int32_t hint) {
    const bool m03 = PointsMatch(p[0], p[3]), m01 = PointsMatch(p[0], p[1]), m20 = PointsMatch(p[2], p[0]),
               m21 = PointsMatch(p[2], p[1]), m23 = PointsMatch(p[2], p[3]), m13 = PointsMatch(p[1], p[3]);
    if (!m03 && !m01 && !m20 && !m21 && !m23 && !m13) {
        double corners[12];
        for (int k = 0; k < 4; ++k)
            corners[3 * k] = p[k].x, corners[3 * k + 1] = p[k].y, corners[3 * k + 2] = p[k].z;
        return mesh->AddPolygon(4, corners, hint);
    }
    if (m03)
        return dwgimportmeshes::AddTriangle(mesh, p[0], p[1], p[2], hint);
    if (m01)
        return dwgimportmeshes::AddTriangle(mesh, p[1], p[2], p[3], hint);
    if (m20 || m21)
        return dwgimportmeshes::AddTriangle(mesh, p[0], p[1], p[3], hint);
    if (m23)
        return dwgimportmeshes::AddTriangle(mesh, p[0], p[1], p[2], hint);
    // Reached only when corners 1 and 3 are the sole matching pair; the quad is then folded onto a
    // line and no face is made.
    return 0;
}

// Unlike AddMeshQuad, this compares only neighbouring corners, using its own distance limit, and
// builds a new mesh holding a single face.
MeshEntity* MakeFaceMesh(const Vec3 p[4]) {
    constexpr double kClose = 0.0001;
    // used lists the corners to keep. If corners 1 and 2 lie within 0.0001, used[2] becomes 3 and
    // the face is built from 0, 1 and 3. The first close pair wins, so at most one corner is
    // dropped.
    int used[4] = {0, 1, 2, 3}, n = 4;
    if (PointDistance(p[3], p[0]) <= kClose)
        n = 3;
    else if (PointDistance(p[0], p[1]) <= kClose)
        used[0] = 1, used[1] = 2, used[2] = 3, n = 3;
    else if (PointDistance(p[1], p[2]) <= kClose)
        used[2] = 3, n = 3;
    else if (PointDistance(p[2], p[3]) <= kClose)
        n = 3;
    Vec3 normal;
    // The triangle's normal comes from the kept corners, since a dropped duplicate would leave no
    // plane to measure. With four corners used is still 0 to 3, so p is read directly.
    if (n == 3)
        PlaneNormalFrom3Points(normal, p[used[0]], p[used[1]], p[used[2]]);
    else
        PlaneNormalFrom4Points(normal, p[0], p[1], p[2], p[3]);
    double xyz[12];
    for (int k = 0; k < n; ++k) {
        const Vec3& c = p[used[k]];
        xyz[3 * k] = c.x, xyz[3 * k + 1] = c.y, xyz[3 * k + 2] = c.z;
    }
    return new MeshEntity(xyz, n, normal);
}

// Maps a kit class name to its converter, or null for a class not handled here. The converters are
// function statics without data of their own, so each call returns the same shared object, which
// the caller must not delete.
OdDbEntity_Dumper* DwgSurfaceConverter(const char* kitClass) {
    static dwgimportmeshes::OdDbPolyFaceMesh_Dumper polyFace;
    static dwgimportmeshes::OdDbPolygonMesh_Dumper polygonMesh;
    static dwgimportmeshes::OdDbFace_Dumper face;
    static dwgimportmeshes::OdDbSolid_Dumper solid;
    static dwgimportmeshes::OdDbTrace_Dumper trace;
    static dwgimportmeshes::OdDbModelerGeometry_Dumper modeler;
    // Building a std::string from a null pointer is undefined, so a null name is replaced first.
    const std::string name = kitClass ? kitClass : "";
    if (name == "OdDbPolyFaceMesh")
        return &polyFace;
    if (name == "OdDbPolygonMesh")
        return &polygonMesh;
    if (name == "OdDbFace")
        return &face;
    if (name == "OdDbSolid")
        return &solid;
    if (name == "OdDbTrace")
        return &trace;
    if (name == "OdDb3dSolid" || name == "OdDbRegion" || name == "OdDbBody")
        return &modeler;
    return nullptr;
}
