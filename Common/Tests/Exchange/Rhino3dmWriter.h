// Writes 3DM files in the layout our 3DM reader reads (Common/Ext/OpenNurbs/OpenNurbs.h), for the tests,
// the fuzz seeds and the acceptance scenarios: no 3DM files come from elsewhere.
#pragma once

#include "OpenNurbs/OpenNurbs.h"

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace rhino3dm_test {

// The fields of one record, in the order the reader reads them.
class Fields {
public:
    Fields& Int(int32_t value) {
        for (int k = 0; k < 4; ++k)
            bytes += char(uint32_t(value) >> (8 * k) & 255);
        return *this;
    }
    Fields& Double(double value) {
        uint64_t word = 0;
        std::memcpy(&word, &value, 8);
        for (int k = 0; k < 8; ++k)
            bytes += char(word >> (8 * k) & 255);
        return *this;
    }
    Fields& Point(double x, double y, double z) { return Double(x).Double(y).Double(z); }
    Fields& Text(const std::string& utf8) {
        Int(int32_t(utf8.size()));
        bytes += utf8;
        return *this;
    }
    Fields& Color(int red, int green, int blue) { return Int(red | green << 8 | blue << 16); }
    Fields& Plane(const ON_Plane& plane) {
        return Point(plane.origin.x, plane.origin.y, plane.origin.z)
            .Point(plane.xaxis.x, plane.xaxis.y, plane.xaxis.z)
            .Point(plane.yaxis.x, plane.yaxis.y, plane.yaxis.z);
    }
    Fields& Compressed(const std::string& raw) {
        uLongf size = compressBound(uLong(raw.size()));
        std::string stored(size, '\0');
        compress(reinterpret_cast<Bytef*>(&stored[0]), &size, reinterpret_cast<const Bytef*>(raw.data()),
                 uLong(raw.size()));
        stored.resize(size);
        Int(int32_t(raw.size())).Int(int32_t(stored.size()));
        bytes += stored;
        return *this;
    }
    // A curve or surface inside a polycurve or brep.
    Fields& Nested(ON_ClassCode code, const Fields& data) {
        Int(int32_t(code)).Int(1);
        bytes += data.bytes;
        return *this;
    }
    std::string bytes;
};

// An object's attributes as a record holds them.
struct Attributes {
    std::string name;
    int layer = 0;
    int red = 0, green = 0, blue = 0;
    int colorSource = 0; // from the layer
    int mode = 0;
};

inline Fields LineData(double x0, double y0, double z0, double x1, double y1, double z1) {
    return Fields().Point(x0, y0, z0).Point(x1, y1, z1);
}

// An arc in the XY plane about (cx, cy, cz), angles in radians.
inline Fields ArcData(double cx, double cy, double cz, double radius, double start, double end) {
    ON_Plane plane;
    plane.origin = {cx, cy, cz};
    return Fields().Plane(plane).Double(radius).Double(start).Double(end);
}

inline Fields PointsData(const std::vector<ON_3dPoint>& points) {
    Fields data;
    data.Int(int32_t(points.size()));
    for (const ON_3dPoint& p : points)
        data.Point(p.x, p.y, p.z);
    return data;
}

// A NURBS curve: its knots as a 3DM file stores them (order + count - 2), points x y z (and w when rational,
// the point then stored multiplied by w).
inline Fields NurbsCurveData(int order, bool rational, const std::vector<double>& knots,
                             const std::vector<double>& cvs) {
    Fields data;
    data.Int(rational).Int(order).Int(int32_t(cvs.size() / (rational ? 4 : 3)));
    for (double k : knots)
        data.Double(k);
    for (double c : cvs)
        data.Double(c);
    return data;
}

// A mesh: vertices x y z, faces of four indices (a triangle repeats its third), optional normals.
inline Fields MeshData(const std::vector<float>& vertices, const std::vector<int>& faces,
                       const std::vector<double>& vertexNormals = {},
                       const std::vector<double>& faceNormals = {}) {
    Fields data;
    data.Int(!vertexNormals.empty()).Int(!faceNormals.empty());
    std::string raw(vertices.size() * 4, '\0');
    std::memcpy(&raw[0], vertices.data(), raw.size());
    data.Compressed(raw);
    for (double n : vertexNormals)
        data.Double(n);
    data.Int(int32_t(faces.size() / 4));
    for (int index : faces)
        data.Int(index);
    for (double n : faceNormals)
        data.Double(n);
    return data;
}

// A NURBS surface: orders, counts, the knots of u and v as stored, control points u-major.
inline Fields NurbsSurfaceData(int orderU, int orderV, int countU, int countV, bool rational,
                               const std::vector<double>& knotsU, const std::vector<double>& knotsV,
                               const std::vector<double>& cvs) {
    Fields data;
    data.Int(rational).Int(orderU).Int(orderV).Int(countU).Int(countV);
    for (double k : knotsU)
        data.Double(k);
    for (double k : knotsV)
        data.Double(k);
    for (double c : cvs)
        data.Double(c);
    return data;
}

// A bilinear patch through four corners (u-major: p00, p01, p10, p11) on [0, 1] x [0, 1].
inline Fields PatchData(const ON_3dPoint corners[4]) {
    std::vector<double> cvs;
    for (int k = 0; k < 4; ++k)
        cvs.insert(cvs.end(), {corners[k].x, corners[k].y, corners[k].z});
    return NurbsSurfaceData(2, 2, 2, 2, false, {0, 1}, {0, 1}, cvs);
}

// A closed box brep of corner (0, 0, 0) and the given sizes: six bilinear faces, twelve edges, each face
// one loop of four trims (line curves in the face's unit square), every edge used by two trims. The face
// `revolvedFace`, when given, has a surface of revolution, which has no NURBS form.
inline Fields BoxBrepData(double sx, double sy, double sz, int revolvedFace = -1) {
    const ON_3dPoint v[8] = {{0, 0, 0},  {sx, 0, 0},  {sx, sy, 0},  {0, sy, 0},
                             {0, 0, sz}, {sx, 0, sz}, {sx, sy, sz}, {0, sy, sz}};
    // Each face by its corners in loop order; its surface maps (0,0) (1,0) (1,1) (0,1) to them.
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {1, 2, 6, 5}, {3, 0, 4, 7}};
    std::vector<std::pair<int, int>> edges;
    auto edgeOf = [&](int a, int b) {
        for (size_t k = 0; k < edges.size(); ++k)
            if ((edges[k].first == a && edges[k].second == b) ||
                (edges[k].first == b && edges[k].second == a))
                return int(k);
        edges.push_back({a, b});
        return int(edges.size() - 1);
    };
    std::vector<int> trimEdges;
    for (const auto& face : faces)
        for (int k = 0; k < 4; ++k)
            trimEdges.push_back(edgeOf(face[k], face[(k + 1) % 4]));
    const double square[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    Fields data;
    data.Int(4); // 2D curves: the unit square's sides, shared by every face
    for (int k = 0; k < 4; ++k)
        data.Nested(ON_ClassCode::LineCurve,
                    LineData(square[k][0], square[k][1], 0, square[k + 1][0], square[k + 1][1], 0));
    data.Int(int32_t(edges.size()));
    for (const auto& edge : edges)
        data.Nested(ON_ClassCode::LineCurve, LineData(v[edge.first].x, v[edge.first].y, v[edge.first].z,
                                                      v[edge.second].x, v[edge.second].y, v[edge.second].z));
    data.Int(6);
    for (const auto& face : faces) {
        if (&face - faces == revolvedFace) {
            data.Nested(ON_ClassCode::RevSurface, Fields());
            continue;
        }
        // Bilinear: p(u, v) with (0,0) = c0, (1,0) = c1, (1,1) = c2, (0,1) = c3; u-major rows.
        const ON_3dPoint corners[4] = {v[face[0]], v[face[3]], v[face[1]], v[face[2]]};
        data.Nested(ON_ClassCode::NurbsSurface, PatchData(corners));
    }
    data.Int(int32_t(edges.size()));
    for (size_t k = 0; k < edges.size(); ++k)
        data.Int(int32_t(k));
    data.Int(24);
    for (int t = 0; t < 24; ++t)
        data.Int(t % 4).Int(trimEdges[size_t(t)]);
    data.Int(6);
    for (int f = 0; f < 6; ++f)
        data.Int(4).Int(4 * f).Int(4 * f + 1).Int(4 * f + 2).Int(4 * f + 3);
    data.Int(6);
    for (int f = 0; f < 6; ++f)
        data.Int(f).Int(1).Int(f);
    return data;
}

// A first-generation annotation (the classes Annotation and TextEntity): type, text, plane, height, font.
inline Fields AnnotationData(int type, const std::string& text, const ON_Plane& plane, double height,
                             const std::string& font) {
    return Fields().Int(type).Text(text).Plane(plane).Double(height).Text(font);
}

// A second-generation annotation: type, dimension-style index, plane, points in the plane, text.
inline Fields Annotation2Data(int type, int styleIndex, const ON_Plane& plane,
                              const std::vector<std::pair<double, double>>& points, const std::string& text) {
    Fields data;
    data.Int(type).Int(styleIndex).Plane(plane).Int(int32_t(points.size()));
    for (const auto& p : points)
        data.Double(p.first).Double(p.second);
    return data.Text(text);
}

struct Light {
    int style = ON_Light::spot_light;
    bool enabled = true;
    ON_3dPoint location;
    ON_3dVector direction{0, 0, -1};
    double intensity = 1;
    std::string name;
    int red = 255, green = 255, blue = 255;
    double spotAngle = 40, hotSpot = 0.5, shadowIntensity = 1;
    ON_3dVector attenuation{1, 0, 0};
    int layer = 0;
};

// One 3DM file in the making; Bytes gives it whole.
class File {
public:
    explicit File(int version = 5, int unitSystem = ON::millimeters) : version(version), units(unitSystem) {}

    void Layer(const std::string& name, int red, int green, int blue, bool visible = true,
               bool locked = false) {
        layers.push_back(Fields().Text(name).Color(red, green, blue).Int(visible).Int(locked).bytes);
    }
    void Material(const std::string& name) {
        materials.push_back(Fields().Text(name).Color(200, 200, 200).bytes);
    }
    void Group(const std::string& name) {
        groups.push_back(Fields().Text(name).Int(int32_t(groups.size())).bytes);
    }
    void AddLight(const Light& l) {
        Fields data = AttributeFields({l.name, l.layer});
        data.Int(l.style).Int(l.enabled).Point(l.location.x, l.location.y, l.location.z);
        data.Point(l.direction.x, l.direction.y, l.direction.z).Double(l.intensity).Text(l.name);
        data.Color(l.red, l.green, l.blue).Double(l.spotAngle).Double(l.hotSpot).Double(l.shadowIntensity);
        data.Point(l.attenuation.x, l.attenuation.y, l.attenuation.z);
        lights.push_back(data.bytes);
    }
    void Object(ON_ClassCode code, const Fields& data, const Attributes& attributes = {},
                int classVersion = 1) {
        Fields record;
        record.Int(int32_t(code)).Int(classVersion);
        record.bytes += AttributeFields(attributes).bytes + data.bytes;
        objects.push_back(record.bytes);
    }
    void UserTable(const std::string& contents) { userTables.push_back(contents); }

    std::string Bytes() {
        std::string version8 = std::to_string(version);
        std::string out = "3D Geometry File Format " + std::string(8 - version8.size(), ' ') + version8;
        out += Record(kOnCommentBlock, Fields().Text(comments).bytes);
        out += Record(kOnProperties, Fields().Text("rhino3dm test writer").Text("").bytes);
        out += Record(kOnSettings, Fields().Int(units).bytes);
        if (withBitmapTable)
            out += Table(kOnBitmapTable, {}, kOnRecord);
        out += Table(kOnMaterialTable, materials, kOnRecord);
        out += Table(kOnLayerTable, layers, kOnRecord);
        out += Table(kOnGroupTable, groups, kOnRecord);
        if (withLightTable)
            out += Table(kOnLightTable, lights, kOnRecord);
        objectTableOffset = out.size();
        objectCrcEnds.clear();
        std::string table;
        for (const std::string& record : objects) {
            table += Record(kOnRecord, record);
            objectCrcEnds.push_back(objectTableOffset + Header().size() + table.size());
        }
        table += Chunk(kOnEndOfTable, "");
        out += Chunk(kOnObjectTable, table);
        for (const std::string& contents : userTables)
            out += Chunk(kOnUserTable,
                         std::string(16, 'u') + Record(kOnUserRecord, contents) + Chunk(kOnEndOfTable, ""));
        endMarkOffset = out.size();
        const size_t lengthSize = version >= 5 ? 8 : 4;
        const size_t total = out.size() + 4 + lengthSize + lengthSize + 4;
        std::string length;
        for (size_t k = 0; k < lengthSize; ++k)
            length += char(uint64_t(total) >> (8 * k) & 255);
        out += Record(kOnEndOfFile, length);
        return out;
    }

    int version;
    int units;
    std::string comments = "made by the tests";
    bool withBitmapTable = true;
    bool withLightTable = true;
    std::vector<std::string> materials, layers, groups, lights, objects, userTables;
    // Filled by Bytes: where the object table and the end mark start, and where each object's CRC ends.
    size_t objectTableOffset = 0, endMarkOffset = 0;
    std::vector<size_t> objectCrcEnds;

private:
    static Fields AttributeFields(const Attributes& a) {
        return Fields()
            .Text(a.name)
            .Int(a.layer)
            .Color(a.red, a.green, a.blue)
            .Int(a.colorSource)
            .Int(a.mode);
    }
    std::string Header() const { return std::string(4 + (version >= 5 ? 8 : 4), '\0'); }
    std::string Chunk(uint32_t typecode, const std::string& content) const {
        std::string out;
        for (int k = 0; k < 4; ++k)
            out += char(typecode >> (8 * k) & 255);
        const uint64_t length = content.size();
        for (size_t k = 0; k < (version >= 5 ? 8u : 4u); ++k)
            out += char(length >> (8 * k) & 255);
        return out + content;
    }
    std::string Record(uint32_t typecode, const std::string& content) const {
        const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(content.data()), uInt(content.size()));
        std::string withCrc = content;
        for (int k = 0; k < 4; ++k)
            withCrc += char(uint32_t(crc) >> (8 * k) & 255);
        return Chunk(typecode, withCrc);
    }
    std::string Table(uint32_t typecode, const std::vector<std::string>& records, uint32_t recordCode) const {
        std::string content;
        for (const std::string& record : records)
            content += Record(recordCode, record);
        return Chunk(typecode, content + Chunk(kOnEndOfTable, ""));
    }
};

} // namespace rhino3dm_test
