// The kit's entities that refer to other content: block references with their attributes, attribute
// definitions, multiple inserts and raster images with their definitions; their DXF form read and written.
#pragma once

#include "DwgKit/OdDbDatabase.h"

#include <memory>
#include <string>
#include <vector>

struct DxfGroup;

// An attribute of a block reference: a text with its tag. Its string is 8-bit text as a text's.
class OdDbAttribute : public OdDbText {
public:
    const char* dxfName() const override { return "ATTRIB"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDbAttribute"); }
    std::string tag;
    bool invisible = false;
};

// An attribute's definition in a block: its tag, prompt and default value.
class OdDbAttributeDefinition : public OdDbAttribute {
public:
    const char* dxfName() const override { return "ATTDEF"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDbAttributeDefinition"); }
    std::string prompt;
};

// A placed block: the block's name, its insertion point, scale factors, rotation (radians) about the
// normal, and the attributes that follow it in the file.
class OdDbBlockReference : public OdDbEntity {
public:
    const char* dxfName() const override { return "INSERT"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDbBlockReference"); }
    // The matrix (column vectors, the translation in column 3) that carries block coordinates, taken from
    // the block's base point, into the drawing: scale, then rotation, then the normal's plane, then the
    // insertion point.
    void blockTransform(double m[4][4]) const;
    std::string blockName; // UTF-8
    OdGePoint3d position;
    OdGeVector3d scale{1, 1, 1};
    OdGeVector3d normal{0, 0, 1};
    double rotation = 0;
    std::vector<std::unique_ptr<OdDbAttribute>> attributes;
};

// A block placed in rows and columns.
class OdDbMInsertBlock : public OdDbBlockReference {
public:
    OdRxClass* isA() const override { return OdRxClass::named("OdDbMInsertBlock"); }
    int columns = 1, rows = 1;
    double columnSpacing = 0, rowSpacing = 0;
};

// A raster image: its insertion point (the lower-left corner), one pixel's u and v vectors, its size in
// pixels, its clip boundary in pixel coordinates (the origin at the top-left corner; two points are a
// rectangle) and its definition's handle.
class OdDbRasterImage : public OdDbEntity {
public:
    const char* dxfName() const override { return "IMAGE"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDbRasterImage"); }
    // The boundary in drawing coordinates, closed: the clip boundary when there is one, else the image's
    // outline from its insertion point.
    std::vector<OdGePoint3d> getVertices() const;
    OdGePoint3d origin;
    OdGeVector3d u{1, 0, 0}, v{0, 1, 0};
    double width = 1, height = 1;
    std::vector<OdGePoint3d> clipBoundary; // z = 0
    bool clipped = false;
    OdDbObjectId imageDefId = 0;
};

// The reader's side: the entity at `start` (an INSERT with the attributes after it up to SEQEND, an ATTDEF,
// an IMAGE) or null for another name. *pos moves past what was read; damage raises as the reader's does.
struct DxfReadContext {
    const std::vector<DxfGroup>& groups;
    const std::string& file;
    bool utf8;
};
std::unique_ptr<OdDbEntity> DxfReadReference(const DxfReadContext& context, size_t start, size_t end,
                                             size_t* pos);
// An IMAGEDEF object at `start`.
OdDbRasterImageDef DxfReadImageDef(const DxfReadContext& context, size_t start, size_t end);
// The reader's text conversions: a name into UTF-8, a text string into the kit's 8-bit form.
std::string DxfTextOf(const std::string& raw, bool utf8);
std::string DxfKit8Of(const std::string& raw, bool utf8);
// The arbitrary-axis rule: a point of the normal's plane in the world, the unit normal (+z for none) and
// the plane's x and y axes.
OdGePoint3d DxfToWorld(const OdGeVector3d& normal, double x, double y, double z);
OdGeVector3d DxfUnitNormal(const OdGeVector3d& normal);
void DxfPlaneAxes(const OdGeVector3d& normal, OdGeVector3d& ax, OdGeVector3d& ay);

// The writer's side: the records an entity of this file writes (an INSERT, its ATTRIBs and SEQEND; an
// ATTDEF; an IMAGE), each a head and its groups after it. False for another entity.
struct DxfOutGroup {
    enum Kind { kText, kKit8, kReal, kInt, kHandle } kind = kText;
    int code = 0;
    std::string text;
    double real = 0;
    long integer = 0;
    OdDbObjectId handle = 0;
};
struct DxfOutRecord {
    const char* name = "";
    OdDbObjectId handle = 0, owner = 0;
    const OdDbEntity* head = nullptr; // whose layer, colour and line type the head carries
    std::vector<DxfOutGroup> groups;
};
bool DxfReferenceRecords(const OdDbEntity& entity, bool r12, std::vector<DxfOutRecord>& out);
// The handles an entity's records take after its own (its attributes and their SEQEND).
size_t DxfReferenceExtraHandles(const OdDbEntity& entity);
