// The kit's surface-like entities: polyface and polygon meshes, 3D faces, traces and the modeller
// entities (3D solids, regions, bodies) whose body data is kernel text; how the DXF reader builds them
// from a file's groups and how the DXF writer puts them out.
#pragma once

#include "DwgKit/DxfGroupReader.h"
#include "DwgKit/OdDbDatabase.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// A mesh of vertices and faces of three or four vertex numbers (1-based; negative: the edge that starts
// there is invisible; 0 unused).
class OdDbPolyFaceMesh : public OdDbEntity {
public:
    const char* dxfName() const override { return "POLYLINE"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDbPolyFaceMesh"); }
    size_t subRecordCount() const override { return vertices.size() + faces.size() + 1; }
    int numVertices() const { return int(vertices.size()); }
    int numFaces() const { return int(faces.size()); }
    std::vector<OdGePoint3d> vertices;
    std::vector<std::array<int, 4>> faces;
};

// A grid of m by n vertices, row by row (vertex (g, i) is number g * n + i), open or closed in each
// direction.
class OdDbPolygonMesh : public OdDbEntity {
public:
    const char* dxfName() const override { return "POLYLINE"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDbPolygonMesh"); }
    size_t subRecordCount() const override { return vertices.size() + 1; }
    int mSize = 0, nSize = 0;
    bool closedM = false, closedN = false;
    std::vector<OdGePoint3d> vertices;
};

// A three- or four-cornered face in space; a triangle repeats a corner.
class OdDbFace : public OdDbEntity {
public:
    const char* dxfName() const override { return "3DFACE"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDbFace"); }
    OdGePoint3d corners[4];
    int invisibleEdges = 0;
};

// A filled quadrilateral as a wide line draws it: its corners as a 2D solid's.
class OdDbTrace : public OdDbSolid {
public:
    const char* dxfName() const override { return "TRACE"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDbTrace"); }
};

// An entity whose geometry is the modelling kernel's: its body data is kernel text, handed in and out
// through streams.
class OdDbModelerGeometry : public OdDbEntity {
public:
    // Replaces the body data by the stream's bytes from its position to its end.
    void acisIn(OdStreamBuf& stream);
    // Writes the body data to the stream.
    void acisOut(OdStreamBuf& stream) const;
    std::string body;
};

class OdDb3dSolid : public OdDbModelerGeometry {
public:
    const char* dxfName() const override { return "3DSOLID"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDb3dSolid"); }
};

class OdDbRegion : public OdDbModelerGeometry {
public:
    const char* dxfName() const override { return "REGION"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDbRegion"); }
};

class OdDbBody : public OdDbModelerGeometry {
public:
    const char* dxfName() const override { return "BODY"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDbBody"); }
};

// The reader's side: the entity of these kinds that starts at `start` (its groups up to `objectEnd`);
// a mesh's vertex records follow it up to its SEQEND, and *pos moves past them (never beyond `end`).
// Null for any other entity. A value that is not a number raises the file error with its line.
std::unique_ptr<OdDbEntity> DxfReadSurfaceEntity(const std::vector<DxfGroup>& groups, size_t start,
                                                 size_t objectEnd, size_t end, size_t* pos,
                                                 const std::string& fileName);

// The writer's side: the primitives of the DXF writer the entities are put out with.
class DxfSurfaceOut {
public:
    virtual ~DxfSurfaceOut() = default;
    // An entity record's name, handle, owner and common groups (the entity's own properties).
    virtual void head(const char* name, OdDbObjectId handle, OdDbObjectId owner) = 0;
    virtual void group(int code, const std::string& value) = 0;
    virtual void integer(int code, long value) = 0;
    virtual void real(int code, double value) = 0;
    virtual void point(int code, const OdGePoint3d& p) = 0;
    bool r12 = false;
};
// Writes the entity when it is of these kinds; false for any other.
bool DxfWriteSurfaceEntity(const OdDbEntity& entity, DxfSurfaceOut& out);
