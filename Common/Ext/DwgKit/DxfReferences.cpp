// Block references with their attributes, attribute definitions and raster images: their placement and
// outline, and their DXF form read and written. Outside files come through the reader, so every value is
// checked as the main reader checks it.
#include "DwgKit/DxfGroupReader.h"
#include "DwgKit/OdDbBlockReference.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Degrees in one radian. Angles are degrees in the file and radians in the entities, so reading
// divides by this and writing multiplies: 90 in the file becomes about 1.5708.
constexpr double kDegrees = 57.29577951308232;

// Throws and does not return, so callers go on as if the value had passed its check. The message
// names the line of the group at fault.
[[noreturn]] void Damaged(const DxfReadContext& context, size_t line, const char* what) {
    throw OdError_FileException(eFileInternalError, context.file,
                                "line " + std::to_string(line) + ": " + what);
}

// Infinities and NaN are refused as well as unreadable text, because one of them in a coordinate
// would spread through every transform computed from it.
double RealOf(const DxfReadContext& context, const DxfGroup& g) {
    double v = 0;
    if (!DxfReal(g, &v) || !std::isfinite(v))
        Damaged(context, g.line, "not a number in range");
    return v;
}

// Falls back to a real number when the text is not an integer, so 256.0 is taken as 256 and a
// fraction is cut off toward zero. The bound of 2e9 keeps the cast within a 32-bit long.
long IntegerOf(const DxfReadContext& context, const DxfGroup& g) {
    long v = 0;
    if (!DxfInteger(g, &v)) {
        double r = 0;
        if (!DxfReal(g, &r) || std::fabs(r) > 2e9)
            Damaged(context, g.line, "not a whole number");
        v = long(r);
    }
    return v;
}

// Index of the next group with code 0, which opens the next object, or end if there is none. The
// search begins after start, so the result always moves forward: with codes 0, 8, 2, 0 and start 0
// it returns 3.
size_t ObjectEnd(const DxfReadContext& context, size_t start, size_t end) {
    size_t i = start + 1;
    while (i < end && context.groups[i].code != 0)
        ++i;
    return i;
}

// The groups of one record, by code: the first value of each, with points by their x code.
struct Fields {
    // Holds a reference to the context and pointers into its groups, so it must not outlive them,
    // nor may the groups change while it is in use.
    const DxfReadContext& context;
    // One slot per group code from 0 to 1071, null where the record lacks the code. The accessors
    // index it without a check, so they must be asked only for codes in that range; point() also
    // touches code + 10 and code + 20.
    std::vector<const DxfGroup*> first = std::vector<const DxfGroup*>(1072, nullptr);
    Fields(const DxfReadContext& c, size_t start, size_t end, int stopCode = -1) : context(c) {
        for (size_t i = start + 1; i < end; ++i) {
            const DxfGroup& g = c.groups[i];
            if (g.code == stopCode)
                break;
            // A repeated code keeps its first value. Records that repeat a code on purpose, such
            // as the clip points of an image, need their own pass over the groups.
            if (g.code >= 0 && g.code < 1072 && !first[size_t(g.code)])
                first[size_t(g.code)] = &g;
        }
    }
    bool has(int code) const { return first[size_t(code)] != nullptr; }
    // A missing group gives the default, but one that is present and malformed throws; the default
    // never hides damage.
    double real(int code, double otherwise = 0) const {
        return has(code) ? RealOf(context, *first[size_t(code)]) : otherwise;
    }
    long integer(int code, long otherwise = 0) const {
        return has(code) ? IntegerOf(context, *first[size_t(code)]) : otherwise;
    }
    std::string raw(int code) const { return has(code) ? first[size_t(code)]->value : std::string(); }
    std::string text(int code) const { return DxfTextOf(raw(code), context.utf8); }
    OdGePoint3d point(int code) const { return {real(code), real(code + 10), real(code + 20)}; }
    // Without group 210 and its partners this asks for the normal (0, 0, 1), the plane of the
    // world's x and y.
    OdGeVector3d normal() const { return DxfUnitNormal({real(210), real(220), real(230, 1)}); }
    // Handles are hexadecimal text: "1F" gives 31. A missing group gives an empty string and so 0.
    OdDbObjectId handle(int code) const { return std::strtoull(raw(code).c_str(), nullptr, 16); }
};

// What every entity carries, for the records the main reader does not finish (attributes).
void ReadCommon(const Fields& f, OdDbEntity& entity) {
    entity.layerName = f.has(8) ? f.text(8) : std::string("0");
    if (f.has(6))
        entity.linetypeName = f.text(6);
    entity.fileHandle = f.handle(5);
    OdCmColor colour;
    // 256 is the index for "by layer", which stays when the record has neither group 420 nor group
    // 62.
    colour.setColorIndex(256);
    if (f.has(420)) {
        const long rgb = f.integer(420);
        // The three bytes are red, green and blue from the top down: 16744448 is 0xFF8000 and
        // gives 255, 128, 0. A true colour wins over an index in the same record.
        colour.setRGB(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
    } else if (f.has(62)) {
        // The sign is dropped and the index limited to 257, so -7 becomes 7 and 300 becomes 257.
        colour.setColorIndex(int(std::min(257L, std::labs(f.integer(62)))));
    }
    entity.setColor(colour);
    entity.setVisibility(f.integer(60) == 0);
}

// The text part of an attribute or its definition; an attribute made by a later version embeds a
// multi-line text after group 101, which is not read.
void ReadAttribute(const DxfReadContext& context, size_t start, size_t end, OdDbAttribute& attribute) {
    // Stopping at group 101 matters because the embedded text reuses codes such as 10 and 40,
    // which could otherwise fill slots the attribute itself left empty.
    const Fields f(context, start, end, 101);
    attribute.normal = f.normal();
    // The file gives the point in the plane of the normal, so the normal has to be read first.
    // ToPlane does the reverse on writing.
    attribute.position = DxfToWorld(attribute.normal, f.real(10), f.real(20), f.real(30));
    attribute.height = f.real(40);
    attribute.rotation = f.real(50) / kDegrees;
    attribute.widthFactor = f.real(41, 1);
    // The raw value goes through its own conversion, and AttributeGroups marks the same field
    // kKit8 on the way out. The tag and prompt are handled as ordinary text.
    attribute.textString = DxfKit8Of(f.raw(1), context.utf8);
    attribute.tag = f.text(2);
    if (f.has(7))
        attribute.textStyle = f.text(7);
    // Only the lowest bit means invisible: 5 hides the attribute, 4 does not.
    attribute.invisible = (f.integer(70) & 1) != 0;
    attribute.horizontalMode = int(f.integer(72)), attribute.verticalMode = int(f.integer(74));
    // Definitions share this reader with attributes and add only the prompt, so the actual type
    // decides whether group 3 is used.
    if (auto* definition = dynamic_cast<OdDbAttributeDefinition*>(&attribute))
        definition->prompt = f.text(3);
    ReadCommon(f, attribute);
}

// On return *pos is the first group after the insert and all that belongs to it, attributes and
// SEQEND included, so the caller does not meet those as separate entities.
std::unique_ptr<OdDbEntity> ReadInsert(const DxfReadContext& context, size_t start, size_t end, size_t* pos) {
    const size_t objectEnd = ObjectEnd(context, start, end);
    // Limited to the insert's own groups; otherwise a code missing here would be filled from an
    // attribute that follows.
    const Fields f(context, start, objectEnd);
    const long columns = f.integer(70, 1), rows = f.integer(71, 1);
    std::unique_ptr<OdDbBlockReference> reference;
    // Missing counts default to 1, so an ordinary insert stays a plain reference. One count above
    // 1 is enough to make it an array: 3 columns with no group 71 gives 3 by 1.
    if (columns > 1 || rows > 1) {
        auto multiple = std::make_unique<OdDbMInsertBlock>();
        multiple->columns = int(std::min(32767L, columns)), multiple->rows = int(std::min(32767L, rows));
        multiple->columnSpacing = f.real(44), multiple->rowSpacing = f.real(45);
        reference = std::move(multiple);
    } else {
        reference = std::make_unique<OdDbBlockReference>();
    }
    reference->blockName = f.text(2);
    reference->normal = f.normal();
    reference->position = DxfToWorld(reference->normal, f.real(10), f.real(20), f.real(30));
    // A missing factor means 1, not 0, which would flatten the block.
    reference->scale = {f.real(41, 1), f.real(42, 1), f.real(43, 1)};
    reference->rotation = f.real(50) / kDegrees;
    *pos = objectEnd;
    // Its attributes follow it up to SEQEND; they are its own.
    if (f.integer(66) != 0) {
        // The loop ends at the first object that is not an ATTRIB, so a sequence without its
        // SEQEND costs nothing: that object is left for the caller.
        while (*pos < end && context.groups[*pos].code == 0 && context.groups[*pos].value == "ATTRIB") {
            const size_t attributeEnd = ObjectEnd(context, *pos, end);
            auto attribute = std::make_unique<OdDbAttribute>();
            ReadAttribute(context, *pos, attributeEnd, *attribute);
            reference->attributes.push_back(std::move(attribute));
            *pos = attributeEnd;
        }
        if (*pos < end && context.groups[*pos].code == 0 && context.groups[*pos].value == "SEQEND")
            *pos = ObjectEnd(context, *pos, end);
    }
    return reference;
}

std::unique_ptr<OdDbEntity> ReadImage(const DxfReadContext& context, size_t start, size_t end, size_t* pos) {
    const size_t objectEnd = ObjectEnd(context, start, end);
    *pos = objectEnd;
    const Fields f(context, start, objectEnd);
    auto image = std::make_unique<OdDbRasterImage>();
    // The origin and both vectors are world values and need no plane conversion. As getVertices
    // uses them, u and v are the steps for one pixel across and one pixel up.
    image->origin = f.point(10);
    image->u = f.point(11);
    image->v = f.point(12);
    image->width = f.real(13, 1), image->height = f.real(23, 1);
    image->imageDefId = f.handle(340);
    image->clipped = f.integer(280) != 0;
    // Clip points repeat codes 14 and 24, of which Fields keeps only the first, hence this second
    // pass. A 14 opens a point with y at 0 and the next 24 completes it; a 24 before any 14 is
    // ignored. The count is capped so that a huge record cannot exhaust memory.
    for (size_t i = start + 1; i < objectEnd; ++i) {
        const DxfGroup& g = context.groups[i];
        if (g.code == 14 && image->clipBoundary.size() < 100000)
            image->clipBoundary.push_back({RealOf(context, g), 0, 0});
        else if (g.code == 24 && !image->clipBoundary.empty())
            image->clipBoundary.back().y = RealOf(context, g);
    }
    return image;
}

DxfOutGroup TextGroup(int code, const std::string& text, DxfOutGroup::Kind kind = DxfOutGroup::kText) {
    DxfOutGroup g;
    g.kind = kind, g.code = code, g.text = text;
    return g;
}

DxfOutGroup RealGroup(int code, double value) {
    DxfOutGroup g;
    g.kind = DxfOutGroup::kReal, g.code = code, g.real = value;
    return g;
}

DxfOutGroup IntGroup(int code, long value) {
    DxfOutGroup g;
    g.kind = DxfOutGroup::kInt, g.code = code, g.integer = value;
    return g;
}

// The layout matches Fields::point: y lies 10 codes above x, and z 20 above.
void PointGroups(std::vector<DxfOutGroup>& out, int code, const OdGePoint3d& p) {
    out.push_back(RealGroup(code, p.x));
    out.push_back(RealGroup(code + 10, p.y));
    out.push_back(RealGroup(code + 20, p.z));
}

// The comparison is exact on purpose: only a normal of precisely (0, 0, 1) may skip the conversion
// and be left out of the file, where the reader supplies it again.
bool IsPlainNormal(const OdGeVector3d& n) {
    return n.x == 0 && n.y == 0 && n.z == 1;
}

// A world point in the plane coordinates of the normal, as the file keeps planar points.
OdGePoint3d ToPlane(const OdGeVector3d& normal, const OdGePoint3d& p) {
    if (IsPlainNormal(normal))
        return p;
    OdGeVector3d ax, ay;
    DxfPlaneAxes(normal, ax, ay);
    // Each coordinate is the dot product of the point with one axis, which undoes the conversion
    // made on reading as long as the axes and the normal are unit length and at right angles.
    return {p.x * ax.x + p.y * ax.y + p.z * ax.z, p.x * ay.x + p.y * ay.y + p.z * ay.z,
            p.x * normal.x + p.y * normal.y + p.z * normal.z};
}

// Pass definition as true only for an OdDbAttributeDefinition, since the prompt is reached by a
// static_cast. The order of the groups counts: after each 100 marker come the groups of that
// subclass, so text geometry goes before the second marker and prompt, tag and flags after it. R12
// has no such markers.
void AttributeGroups(std::vector<DxfOutGroup>& out, const OdDbAttribute& attribute, bool r12,
                     bool definition) {
    if (!r12)
        out.push_back(TextGroup(100, "AcDbText"));
    PointGroups(out, 10, ToPlane(attribute.normal, attribute.position));
    out.push_back(RealGroup(40, attribute.height));
    out.push_back(TextGroup(1, attribute.textString, DxfOutGroup::kKit8));
    out.push_back(RealGroup(50, attribute.rotation * kDegrees));
    out.push_back(TextGroup(7, attribute.textStyle));
    if (!IsPlainNormal(attribute.normal))
        PointGroups(out, 210, attribute.normal);
    if (!r12)
        out.push_back(TextGroup(100, definition ? "AcDbAttributeDefinition" : "AcDbAttribute"));
    if (definition)
        out.push_back(TextGroup(3, static_cast<const OdDbAttributeDefinition&>(attribute).prompt));
    out.push_back(TextGroup(2, attribute.tag));
    out.push_back(IntGroup(70, attribute.invisible ? 1 : 0));
}

} // namespace

// The matrix takes column vectors: a block point is scaled, turned and then moved to position,
// which is already in world coordinates. With normal (0, 0, 1), rotation of 90 degrees, scale (2,
// 1, 1) and position (10, 0, 0), the point (1, 0, 0) lands on (10, 2, 0).
void OdDbBlockReference::blockTransform(double m[4][4]) const {
    OdGeVector3d ax{1, 0, 0}, ay{0, 1, 0};
    const OdGeVector3d n = DxfUnitNormal(normal);
    if (!IsPlainNormal(n))
        DxfPlaneAxes(n, ax, ay);
    const double c = std::cos(rotation), s = std::sin(rotation);
    // Columns: the block's x and y turned by the rotation in the normal's plane, and the normal; each
    // scaled by its factor.
    const OdGeVector3d x{c * ax.x + s * ay.x, c * ax.y + s * ay.y, c * ax.z + s * ay.z};
    const OdGeVector3d y{-s * ax.x + c * ay.x, -s * ax.y + c * ay.y, -s * ax.z + c * ay.z};
    const OdGeVector3d columns[3] = {x, y, n};
    const double factors[3] = {scale.x, scale.y, scale.z};
    const double at[3] = {position.x, position.y, position.z};
    for (int r = 0; r < 3; ++r) {
        const double axis[3][3] = {{columns[0].x, columns[0].y, columns[0].z},
                                   {columns[1].x, columns[1].y, columns[1].z},
                                   {columns[2].x, columns[2].y, columns[2].z}};
        // axis[k] is a whole axis and r its component, so each axis fills a column, and its factor
        // scales that column alone. Scaling rows instead would stretch along the world's axes.
        for (int k = 0; k < 3; ++k)
            m[r][k] = axis[k][r] * factors[k];
        m[r][3] = at[r];
    }
    m[3][0] = m[3][1] = m[3][2] = 0;
    m[3][3] = 1;
}

// Returns a closed outline in world coordinates: the last point equals the first. Both branches
// yield at least two points, so front() and back() are valid.
std::vector<OdGePoint3d> OdDbRasterImage::getVertices() const {
    std::vector<OdGePoint3d> out;
    auto at = [&](double px, double py) {
        return OdGePoint3d{origin.x + u.x * px + v.x * py, origin.y + u.y * px + v.y * py,
                           origin.z + u.z * px + v.z * py};
    };
    if (clipped && clipBoundary.size() >= 2) {
        // Clip points are pixel centres counted from the top-left corner.
        std::vector<OdGePoint3d> path = clipBoundary;
        // Two points are opposite corners of a rectangle; the other two are built by mixing their
        // x and y, in order around the edge so the outline does not cross itself.
        if (path.size() == 2)
            path = {path[0], {path[1].x, path[0].y, 0}, path[1], {path[0].x, path[1].y, 0}};
        // The half pixel moves from centre to edge, and y is turned over because origin is at the
        // bottom. For a 200 by 100 image, (-0.5, -0.5) becomes (0, 100), the top-left corner, and
        // (199.5, 99.5) becomes (200, 0).
        for (const OdGePoint3d& p : path)
            out.push_back(at(p.x + 0.5, height - p.y - 0.5));
    } else {
        out = {at(0, 0), at(width, 0), at(width, height), at(0, height)};
    }
    const OdGePoint3d& a = out.front();
    const OdGePoint3d& b = out.back();
    if (a.x != b.x || a.y != b.y || a.z != b.z)
        out.push_back(a);
    return out;
}

// start must be the index of the group that names the object. For a name not handled here the
// result is null and *pos is left as it was, so the caller must advance by itself.
std::unique_ptr<OdDbEntity> DxfReadReference(const DxfReadContext& context, size_t start, size_t end,
                                             size_t* pos) {
    const std::string& name = context.groups[start].value;
    if (name == "INSERT")
        return ReadInsert(context, start, end, pos);
    if (name == "IMAGE")
        return ReadImage(context, start, end, pos);
    if (name == "ATTDEF") {
        const size_t objectEnd = ObjectEnd(context, start, end);
        auto definition = std::make_unique<OdDbAttributeDefinition>();
        ReadAttribute(context, start, objectEnd, *definition);
        *pos = objectEnd;
        return definition;
    }
    return nullptr;
}

// end must be the end of this one object: unlike the entity readers, this does not look for the
// next code 0, and groups of a later object would fill missing values. The id is what an image's
// imageDefId refers to.
OdDbRasterImageDef DxfReadImageDef(const DxfReadContext& context, size_t start, size_t end) {
    const Fields f(context, start, end);
    OdDbRasterImageDef definition;
    definition.id = f.handle(5);
    definition.sourceFileName = f.text(1);
    definition.width = f.real(10, 1), definition.height = f.real(20, 1);
    return definition;
}

// Handles needed beyond the entity's own: one for each attribute and one for SEQEND. A reference
// with two attributes gives 3. This must stay in step with the numbering in DxfReferenceRecords.
size_t DxfReferenceExtraHandles(const OdDbEntity& entity) {
    const auto* reference = dynamic_cast<const OdDbBlockReference*>(&entity);
    return reference && !reference->attributes.empty() ? reference->attributes.size() + 1 : 0;
}

// Returns false, with nothing added to out, when the entity has no form here. The records keep
// pointers to the entity and its attributes, which must live until the records are written.
bool DxfReferenceRecords(const OdDbEntity& entity, bool r12, std::vector<DxfOutRecord>& out) {
    const OdDbObjectId h = entity.objectId();
    // The returned pointer leads into the last element of out and may dangle once another record
    // is added, so each record's groups must be finished before the next call.
    auto record = [&](const char* name, OdDbObjectId handle, OdDbObjectId owner, const OdDbEntity& head) {
        DxfOutRecord made;
        made.name = name, made.handle = handle, made.owner = owner, made.head = &head;
        out.push_back(std::move(made));
        return &out.back().groups;
    };
    if (const auto* reference = dynamic_cast<const OdDbBlockReference*>(&entity)) {
        std::vector<DxfOutGroup>* g = record("INSERT", h, entity.ownerId(), entity);
        if (!r12)
            g->push_back(TextGroup(100, "AcDbBlockReference"));
        // Announces the attributes: ReadInsert looks for ATTRIB records only if this flag is not
        // 0.
        if (!reference->attributes.empty())
            g->push_back(IntGroup(66, 1));
        g->push_back(TextGroup(2, reference->blockName));
        PointGroups(*g, 10, ToPlane(reference->normal, reference->position));
        g->push_back(RealGroup(41, reference->scale.x));
        g->push_back(RealGroup(42, reference->scale.y));
        g->push_back(RealGroup(43, reference->scale.z));
        g->push_back(RealGroup(50, reference->rotation * kDegrees));
        // Counts and spacings are written only for the array type; a plain reference leaves them
        // out and reads back with counts of 1.
        if (const auto* multiple = dynamic_cast<const OdDbMInsertBlock*>(reference)) {
            g->push_back(IntGroup(70, multiple->columns));
            g->push_back(IntGroup(71, multiple->rows));
            g->push_back(RealGroup(44, multiple->columnSpacing));
            g->push_back(RealGroup(45, multiple->rowSpacing));
        }
        if (!IsPlainNormal(reference->normal))
            PointGroups(*g, 210, reference->normal);
        // Attributes take the handles straight after the reference's and SEQEND the one after
        // them: with h = 100 and two attributes, 101, 102 and 103. The caller must have kept these
        // free. All of them name the reference as owner.
        OdDbObjectId next = h + 1;
        for (const auto& attribute : reference->attributes)
            AttributeGroups(*record("ATTRIB", next++, h, *attribute), *attribute, r12, false);
        if (!reference->attributes.empty())
            record("SEQEND", next, h, entity);
        return true;
    }
    if (const auto* definition = dynamic_cast<const OdDbAttributeDefinition*>(&entity)) {
        AttributeGroups(*record("ATTDEF", h, entity.ownerId(), entity), *definition, r12, true);
        return true;
    }
    if (const auto* image = dynamic_cast<const OdDbRasterImage*>(&entity)) {
        // Images have no R12 form.
        if (r12)
            return false;
        std::vector<DxfOutGroup>* g = record("IMAGE", h, entity.ownerId(), entity);
        g->push_back(TextGroup(100, "AcDbRasterImage"));
        g->push_back(IntGroup(90, 0));
        PointGroups(*g, 10, image->origin);
        PointGroups(*g, 11, image->u);
        PointGroups(*g, 12, image->v);
        g->push_back(RealGroup(13, image->width));
        g->push_back(RealGroup(23, image->height));
        DxfOutGroup definition;
        definition.kind = DxfOutGroup::kHandle, definition.code = 340, definition.handle = image->imageDefId;
        g->push_back(definition);
        g->push_back(IntGroup(70, 7));
        g->push_back(IntGroup(280, image->clipped ? 1 : 0));
        // These last three settings are written with fixed values; ReadImage does not read them
        // back.
        g->push_back(IntGroup(281, 50));
        g->push_back(IntGroup(282, 50));
        g->push_back(IntGroup(283, 0));
        // A boundary is written even when clipping is off, so it is kept for later use. Fewer than
        // two points enclose nothing and are left out.
        if (image->clipBoundary.size() >= 2) {
            // Type 1 is a rectangle given by two corners, type 2 a polygon, the same distinction
            // getVertices makes by the number of points.
            g->push_back(IntGroup(71, image->clipBoundary.size() == 2 ? 1 : 2));
            g->push_back(IntGroup(91, long(image->clipBoundary.size())));
            for (const OdGePoint3d& p : image->clipBoundary) {
                g->push_back(RealGroup(14, p.x));
                g->push_back(RealGroup(24, p.y));
            }
        }
        return true;
    }
    return false;
}
