// The 3DM layout that other writers give a file (OpenNurbs.h outlines it): the start and settings, the
// record chunks of the tables, object attributes in both of their generations, and each class's data
// by its id. A class this reader does not know comes back as a plain ON_Object; every count and length
// is checked against what its chunk still holds.
#include "OpenNurbs/OpenNurbs.h"
#include "OpenNurbs/OpenNurbsFields.h"

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

// Chunks nest this deep at most: a polycurve of polycurves of ... is a damaged file past it.
constexpr size_t kOnMaxChunkDepth = 64;

using OnClassId = unsigned char[16];

// The ids of the classes read, as a file stores them (the first three fields little-endian).
constexpr OnClassId kOnLayerId = {0x13, 0x98, 0x80, 0x95, 0x85, 0xe9, 0xd3, 0x11,
                                  0xbf, 0xe5, 0x00, 0x10, 0x83, 0x01, 0x22, 0xf0};
constexpr OnClassId kOnLightId = {0x13, 0x85, 0xa0, 0x85, 0x83, 0xf3, 0xd3, 0x11,
                                  0xbf, 0xe7, 0x00, 0x10, 0x83, 0x01, 0x22, 0xf0};
constexpr OnClassId kOnPointId = {0x1d, 0x1a, 0x10, 0xc3, 0x57, 0xf1, 0xd3, 0x11,
                                  0xbf, 0xe7, 0x00, 0x10, 0x83, 0x01, 0x22, 0xf0};
constexpr OnClassId kOnPointCloudId = {0x47, 0xf3, 0x88, 0x24, 0xfa, 0xf8, 0xd3, 0x11,
                                       0xbf, 0xec, 0x00, 0x10, 0x83, 0x01, 0x22, 0xf0};
constexpr OnClassId kOnBrepId = {0xc5, 0xdb, 0xb5, 0x60, 0x60, 0xe6, 0xd3, 0x11,
                                 0xbf, 0xe4, 0x00, 0x10, 0x83, 0x01, 0x22, 0xf0};
constexpr OnClassId kOnRevSurfaceId = {0xd3, 0x20, 0x62, 0xa1, 0x3b, 0x16, 0xd4, 0x11,
                                       0x80, 0x00, 0x00, 0x10, 0x83, 0x01, 0x22, 0xf0};
constexpr OnClassId kOnArcCurveId = {0x2a, 0xbe, 0x33, 0xcf, 0xb4, 0x09, 0xd4, 0x11,
                                     0xbf, 0xfb, 0x00, 0x10, 0x83, 0x01, 0x22, 0xf0};
// The line, NURBS curve and surface, plane surface, polycurve, mesh and polyline share all but the first
// byte.
constexpr OnClassId kOnCurveFamilyId = {0x00, 0xd4, 0xd7, 0x4e, 0x47, 0xe9, 0xd3, 0x11,
                                        0xbf, 0xe5, 0x00, 0x10, 0x83, 0x01, 0x22, 0xf0};
enum : unsigned char {
    kOnLineFirst = 0xdb,
    kOnNurbsCurveFirst = 0xdd,
    kOnNurbsSurfaceFirst = 0xde,
    kOnPlaneSurfaceFirst = 0xdf,
    kOnPolyCurveFirst = 0xe0,
    kOnMeshFirst = 0xe4,
    kOnPolylineFirst = 0xe6,
};

bool OnSameId(const unsigned char* id, const OnClassId& known) {
    return std::memcmp(id, known, 16) == 0;
}

// The major version of a class's data; a major this reader does not know makes the object "other".
bool OnReadMajor(ON_BinaryArchive& archive, int& major) {
    unsigned char version = 0;
    if (!archive.ReadByte(version))
        return false;
    major = version >> 4;
    return true;
}

bool OnSkip(ON_BinaryArchive& archive, size_t bytes) {
    if (bytes > archive.RecordBytesLeft())
        return false;
    std::string ignored(bytes, '\0');
    return bytes == 0 || archive.ReadBytes(&ignored[0], bytes);
}

// An int32 count, then that many doubles.
bool OnReadDoubleArray(ON_BinaryArchive& archive, std::vector<double>& values) {
    int32_t count = 0;
    if (!archive.ReadCount(count, 8))
        return false;
    values.resize(size_t(count));
    for (double& value : values)
        if (!archive.ReadDouble(value))
            return false;
    return true;
}

bool OnReadLine(ON_BinaryArchive& archive, ON_LineCurve& line) {
    return archive.ReadPoint(line.from) && archive.ReadPoint(line.to);
}

// A circle's plane (origin, axes, normal and equation), radius and three points on it, then the arc's
// angles.
bool OnReadArc(ON_BinaryArchive& archive, ON_ArcCurve& curve) {
    ON_Arc& arc = curve.m_arc;
    return archive.ReadPlane(arc.plane) && OnSkip(archive, 7 * 8) && archive.ReadDouble(arc.radius) &&
           OnSoundCoordinate(arc.radius) && OnSkip(archive, 9 * 8) && archive.ReadDouble(arc.start) &&
           archive.ReadDouble(arc.end);
}

// Dimension, rationality, order, count, two reserved ints, a bounding box, the knots and the points.
// A curve of dimension 2 (a trim) is given z = 0.
bool OnReadNurbsCurve(ON_BinaryArchive& archive, ON_NurbsCurve& curve) {
    int32_t dim = 0, rational = 0, order = 0, count = 0, reserved = 0;
    if (!archive.ReadInt(dim) || !archive.ReadInt(rational) || !archive.ReadInt(order) ||
        !archive.ReadInt(count) || !archive.ReadInt(reserved) || !archive.ReadInt(reserved) ||
        !OnSkip(archive, 6 * 8))
        return false;
    if (dim < 1 || dim > 3 || order < 2 || order > 64 || count < order || count > 1000000)
        return false;
    curve.m_is_rat = rational != 0;
    curve.m_order = order;
    curve.m_cv_count = count;
    int32_t cvs = 0;
    if (!OnReadDoubleArray(archive, curve.m_knot) || int(curve.m_knot.size()) != order + count - 2 ||
        !archive.ReadCount(cvs, size_t(dim + (curve.m_is_rat ? 1 : 0)) * 8) || cvs != count)
        return false;
    curve.m_cv.clear();
    for (int32_t k = 0; k < count; ++k) {
        double cv[4] = {0, 0, 0, 1};
        for (int c = 0; c < dim; ++c)
            if (!archive.ReadDouble(cv[c]))
                return false;
        if (curve.m_is_rat && !archive.ReadDouble(cv[3]))
            return false;
        for (double c : cv)
            if (!OnSoundCoordinate(c))
                return false;
        curve.m_cv.insert(curve.m_cv.end(), cv, cv + (curve.m_is_rat ? 4 : 3));
    }
    return true;
}

bool OnReadNurbsSurface(ON_BinaryArchive& archive, ON_NurbsSurface& surface) {
    int32_t dim = 0, rational = 0, order[2] = {0, 0}, count[2] = {0, 0}, reserved = 0;
    if (!archive.ReadInt(dim) || !archive.ReadInt(rational) || !archive.ReadInt(order[0]) ||
        !archive.ReadInt(order[1]) || !archive.ReadInt(count[0]) || !archive.ReadInt(count[1]) ||
        !archive.ReadInt(reserved) || !archive.ReadInt(reserved) || !OnSkip(archive, 6 * 8))
        return false;
    if (dim != 3)
        return false;
    surface.m_is_rat = rational != 0;
    for (int dir = 0; dir < 2; ++dir) {
        if (order[dir] < 2 || order[dir] > 64 || count[dir] < order[dir] || count[dir] > 100000)
            return false;
        surface.m_order[dir] = order[dir];
        surface.m_cv_count[dir] = count[dir];
        if (!OnReadDoubleArray(archive, surface.m_knot[dir]) ||
            int(surface.m_knot[dir].size()) != order[dir] + count[dir] - 2)
            return false;
    }
    const int stride = surface.m_is_rat ? 4 : 3;
    int32_t cvs = 0;
    if (!archive.ReadCount(cvs, size_t(stride) * 8) || int64_t(cvs) != int64_t(count[0]) * count[1])
        return false;
    surface.m_cv.resize(size_t(cvs) * size_t(stride));
    for (double& value : surface.m_cv)
        if (!archive.ReadDouble(value) || !OnSoundCoordinate(value))
            return false;
    return true;
}

// A plane (origin, axes, normal and equation), the parameter intervals, then the extents in the plane.
// The extents alone place the surface, so the parameters are passed over.
bool OnReadPlaneSurface(ON_BinaryArchive& archive, ON_PlaneSurface& surface) {
    if (!archive.ReadPlane(surface.m_plane) || !OnSkip(archive, 7 * 8 + 4 * 8))
        return false;
    for (auto& extent : surface.m_extents)
        for (double& value : extent)
            if (!archive.ReadDouble(value) || !OnSoundCoordinate(value))
                return false;
    return true;
}

// Count, two reserved ints, a bounding box, the segment parameters, then each segment as a class chunk.
bool OnReadPolyCurve(ON_BinaryArchive& archive, ON_PolyCurve& curve) {
    int32_t count = 0, reserved = 0;
    std::vector<double> parameters;
    if (!archive.ReadCount(count, 12) || !archive.ReadInt(reserved) || !archive.ReadInt(reserved) ||
        !OnSkip(archive, 6 * 8) || !OnReadDoubleArray(archive, parameters))
        return false;
    for (int32_t k = 0; k < count; ++k) {
        std::unique_ptr<ON_Object> segment = archive.ReadStandardClass();
        if (!dynamic_cast<ON_Curve*>(segment.get()))
            return false;
        curve.m_segment.emplace_back(static_cast<ON_Curve*>(segment.release()));
    }
    return true;
}

// Counts, domains and boxes, the faces (four indices each, of 1, 2 or 4 bytes as the vertex count
// needs), then the vertices and normals as buffers of floats.
bool OnReadMesh(ON_BinaryArchive& archive, ON_Mesh& mesh) {
    int32_t vertices = 0, faces = 0, closed = 0, manifold = 0, indexSize = 0;
    unsigned char flag = 0;
    if (!archive.ReadCount(vertices, 0) || !archive.ReadCount(faces, 4) ||
        !OnSkip(archive, 10 * 8 + 16 * 4) || !archive.ReadInt(closed) || !archive.ReadInt(manifold) ||
        !archive.ReadByte(flag) || !archive.ReadInt(indexSize))
        return false;
    if (indexSize != 1 && indexSize != 2 && indexSize != 4)
        return false;
    if (uint64_t(faces) * 4 * uint64_t(indexSize) > archive.RecordBytesLeft())
        return false;
    mesh.m_F.resize(size_t(faces));
    for (ON_MeshFace& face : mesh.m_F)
        for (int& index : face.vi) {
            unsigned char bytes[4] = {0, 0, 0, 0};
            if (!archive.ReadBytes(bytes, size_t(indexSize)))
                return false;
            const uint32_t value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                                   uint32_t(bytes[3]) << 24;
            if (value >= uint32_t(vertices))
                return false;
            index = int(value);
        }
    const size_t floats = size_t(vertices) * 3;
    std::string raw;
    if (!archive.ReadStandardBuffer(raw, floats * 4) || raw.size() != floats * 4)
        return false;
    mesh.m_V.resize(floats);
    if (floats)
        std::memcpy(mesh.m_V.data(), raw.data(), raw.size());
    for (float value : mesh.m_V)
        if (!std::isfinite(value))
            return false;
    if (!archive.ReadStandardBuffer(raw, floats * 4) || (!raw.empty() && raw.size() != floats * 4))
        return false;
    mesh.m_N.resize(raw.size() / 4);
    if (!raw.empty())
        std::memcpy(mesh.m_N.data(), raw.data(), raw.size());
    return true;
}

// Enabled, style, intensity, watts, three colours, direction, location, spot angle (degrees), spot
// exponent, attenuation and shadow intensity.
bool OnReadLight(ON_BinaryArchive& archive, ON_Light& light) {
    int32_t enabled = 0, style = 0;
    ON_Color ambient, specular;
    double watts = 0, exponent = 0;
    if (!archive.ReadInt(enabled) || !archive.ReadInt(style) || !archive.ReadDouble(light.m_intensity) ||
        !archive.ReadDouble(watts) || !archive.ReadColor(ambient) || !archive.ReadColor(light.m_diffuse) ||
        !archive.ReadColor(specular) || !archive.ReadPoint(light.m_direction) ||
        !archive.ReadPoint(light.m_location) || !archive.ReadDouble(light.m_spot_angle) ||
        !archive.ReadDouble(exponent) || !archive.ReadPoint(light.m_attenuation) ||
        !archive.ReadDouble(light.m_shadow_intensity))
        return false;
    light.m_enabled = enabled != 0;
    // Camera and world styles alike; ambient, linear and rectangular lights read as point lights.
    switch (style) {
    case 4:
    case 7:
        light.m_style = ON_Light::directional_light;
        break;
    case 6:
    case 9:
        light.m_style = ON_Light::spot_light;
        break;
    default:
        light.m_style = ON_Light::point_light;
    }
    return true;
}

// Mode, index, IGES level, material, line type, colour, plot fields, the name, visibility and a lock.
bool OnReadLayer(ON_BinaryArchive& archive, ON_Layer& layer) {
    int32_t mode = 0, index = 0, iges = 0, material = 0, linetype = 0;
    double weight = 0;
    unsigned char visible = 1, locked = 0;
    if (!archive.ReadInt(mode) || !archive.ReadInt(index) || !archive.ReadInt(iges) ||
        !archive.ReadInt(material) || !archive.ReadInt(linetype) || !archive.ReadColor(layer.m_color) ||
        !OnSkip(archive, 12) || !archive.ReadDouble(weight) || !archive.ReadUtf16String(layer.m_name))
        return false;
    // Older writers end the record before these.
    if (archive.ReadByte(visible) && OnSkip(archive, 16))
        archive.ReadByte(locked);
    layer.m_visible = visible != 0 && mode != ON::hidden_object;
    layer.m_locked = locked != 0 || mode == ON::locked_object;
    return true;
}

// One of a brep's tables: a chunk of its own with a version byte and a count of items of at least
// `itemSize` bytes; `readItem(k)` reads item k.
template <class ReadItem>
bool OnReadBrepTable(ON_BinaryArchive& archive, size_t itemSize, ReadItem readItem) {
    uint32_t typecode = 0;
    int64_t value = 0;
    unsigned char version = 0;
    int32_t count = 0;
    if (!archive.EnterChunk(typecode, value) || typecode != kOnAnonymousChunk || !archive.ReadByte(version) ||
        !archive.ReadCount(count, itemSize))
        return false;
    for (int32_t k = 0; k < count; ++k)
        if (!readItem(k))
            return false;
    return archive.LeaveChunk();
}

// Curves or surfaces: a flag of 1 and a class chunk each.
template <class T>
bool OnReadBrepGeometry(ON_BinaryArchive& archive, std::vector<std::unique_ptr<T>>& out) {
    return OnReadBrepTable(archive, 16, [&](int32_t) {
        int32_t present = 0;
        if (!archive.ReadInt(present) || present != 1)
            return false;
        std::unique_ptr<ON_Object> object = archive.ReadStandardClass();
        if (!dynamic_cast<T*>(object.get()))
            return false;
        out.emplace_back(static_cast<T*>(object.release()));
        return true;
    });
}

// The 2D and 3D curves, the surfaces, the vertices (not kept), edges, trims, loops and faces, each
// item starting with its own index; every index must name an item of its table, since the converters
// follow them without checking again.
bool OnReadBrep(ON_BinaryArchive& archive, ON_Brep& brep) {
    auto index = [&](int& out, size_t size, bool noneAllowed) {
        return OnReadIndex(archive, out, size, noneAllowed);
    };
    auto indexList = [&](std::vector<int>& out, size_t size) { return OnReadIndexList(archive, out, size); };
    auto itemIndex = [&](int32_t k) {
        int32_t value = 0;
        return archive.ReadInt(value) && value == k;
    };
    int32_t ignored = 0;
    uint32_t typecode = 0;
    int64_t value = 0;
    if (!OnReadBrepGeometry(archive, brep.m_C2) || !OnReadBrepGeometry(archive, brep.m_C3) ||
        !OnReadBrepGeometry(archive, brep.m_S) || !archive.EnterChunk(typecode, value) ||
        !archive.LeaveChunk())
        return false;
    // An edge: its 3D curve, a flag, its domain, vertices, trims, tolerance and its curve's domain.
    if (!OnReadBrepTable(archive, 72, [&](int32_t k) {
            brep.m_E.emplace_back();
            return itemIndex(k) && index(brep.m_E.back().m_c3i, brep.m_C3.size(), false) &&
                   OnSkip(archive, 28) && archive.ReadCount(ignored, 4) &&
                   OnSkip(archive, size_t(ignored) * 4 + 24);
        }))
        return false;
    // A trim: its 2D curve, its domain, its edge (-1 for none), then fields of a fixed size.
    if (!OnReadBrepTable(archive, 132, [&](int32_t k) {
            brep.m_T.emplace_back();
            return itemIndex(k) && index(brep.m_T.back().m_c2i, brep.m_C2.size(), false) &&
                   OnSkip(archive, 16) && index(brep.m_T.back().m_ei, brep.m_E.size(), true) &&
                   OnSkip(archive, 104);
        }))
        return false;
    // A loop: its trims, its type and its face.
    if (!OnReadBrepTable(archive, 16, [&](int32_t k) {
            brep.m_L.emplace_back();
            return itemIndex(k) && indexList(brep.m_L.back().m_ti, brep.m_T.size()) && OnSkip(archive, 8);
        }))
        return false;
    // A face: its loops, its surface, its orientation and material channel.
    return OnReadBrepTable(archive, 20, [&](int32_t k) {
        brep.m_F.emplace_back();
        return itemIndex(k) && indexList(brep.m_F.back().m_li, brep.m_L.size()) &&
               index(brep.m_F.back().m_si, brep.m_S.size(), false) && OnSkip(archive, 8);
    });
}

// The object a class id names, its data read; a plain ON_Object for another class or version; null when
// the data are damaged.
std::unique_ptr<ON_Object> OnReadClassData(ON_BinaryArchive& archive, const unsigned char* id) {
    int major = 0;
    if (!OnReadMajor(archive, major))
        return nullptr;
    auto read = [&](auto object, int knownMajor, auto reader) -> std::unique_ptr<ON_Object> {
        if (major != knownMajor)
            return std::make_unique<ON_Object>();
        // The data of these classes hold chunks, which their CRC leaves out; any other's CRC is final.
        using T = typename decltype(object)::element_type;
        constexpr bool holdsChunks = std::is_same_v<T, ON_Layer> || std::is_same_v<T, ON_PolyCurve> ||
                                     std::is_same_v<T, ON_Mesh> || std::is_same_v<T, ON_Brep>;
        if (!holdsChunks && !archive.IsChunkCrcSound())
            return nullptr;
        if (!reader(archive, *object))
            return nullptr;
        return object;
    };
    if (OnSameId(id, kOnLayerId))
        return read(std::make_unique<ON_Layer>(), 1, OnReadLayer);
    if (OnSameId(id, kOnLightId))
        return read(std::make_unique<ON_Light>(), 1, OnReadLight);
    if (OnSameId(id, kOnPointId))
        return read(std::make_unique<ON_Point>(), 1,
                    [](ON_BinaryArchive& a, ON_Point& p) { return a.ReadPoint(p.point); });
    if (OnSameId(id, kOnPointCloudId))
        return read(std::make_unique<ON_PointCloud>(), 1,
                    [](ON_BinaryArchive& a, ON_PointCloud& c) { return OnReadPoints(a, c.m_P); });
    if (OnSameId(id, kOnArcCurveId))
        return read(std::make_unique<ON_ArcCurve>(), 1, OnReadArc);
    if (OnSameId(id, kOnBrepId)) {
        // A brep in a form this reader does not follow (a surface class it does not know, a table of
        // another size) is another object, not damage: its chunk's CRC vouches for the bytes.
        std::unique_ptr<ON_Object> brep = read(std::make_unique<ON_Brep>(), 3, OnReadBrep);
        return brep ? std::move(brep) : std::make_unique<ON_Object>();
    }
    // A surface of revolution is a surface the import does not convert; its data are not needed.
    if (OnSameId(id, kOnRevSurfaceId))
        return std::make_unique<ON_RevSurface>();
    if (std::memcmp(id + 1, kOnCurveFamilyId + 1, 15) != 0)
        return std::make_unique<ON_Object>();
    switch (id[0]) {
    case kOnLineFirst:
        return read(std::make_unique<ON_LineCurve>(), 1, OnReadLine);
    case kOnNurbsCurveFirst:
        return read(std::make_unique<ON_NurbsCurve>(), 1, OnReadNurbsCurve);
    case kOnNurbsSurfaceFirst:
        return read(std::make_unique<ON_NurbsSurface>(), 1, OnReadNurbsSurface);
    case kOnPlaneSurfaceFirst:
        return read(std::make_unique<ON_PlaneSurface>(), 1, OnReadPlaneSurface);
    case kOnPolyCurveFirst:
        return read(std::make_unique<ON_PolyCurve>(), 1, OnReadPolyCurve);
    case kOnMeshFirst:
        return read(std::make_unique<ON_Mesh>(), 3, OnReadMesh);
    case kOnPolylineFirst:
        return read(std::make_unique<ON_PolylineCurve>(), 1,
                    [](ON_BinaryArchive& a, ON_PolylineCurve& c) { return OnReadPoints(a, c.m_pline); });
    }
    return std::make_unique<ON_Object>();
}

} // namespace

// --- Fields and chunks inside a record ---

bool ON_BinaryArchive::ReadByte(unsigned char& value) {
    return ReadBytes(&value, 1);
}

bool ON_BinaryArchive::ReadUtf16String(ON_wString& text) {
    int32_t count = 0;
    if (!ReadCount(count, 2))
        return false;
    text.clear();
    for (int32_t k = 0; k < count; ++k) {
        unsigned char unit[2];
        if (!ReadBytes(unit, 2))
            return false;
        const uint32_t code = uint32_t(unit[0]) | uint32_t(unit[1]) << 8;
        if (code == 0) // the terminator, and whatever a writer left after it
            continue;
        // A pair of surrogates is one character; a lone one is kept as it is.
        if (code >= 0xDC00 && code < 0xE000 && !text.empty()) {
            const uint32_t high = uint32_t(text.back());
            if (high >= 0xD800 && high < 0xDC00) {
                text.back() = wchar_t(0x10000 + ((high - 0xD800) << 10) + (code - 0xDC00));
                continue;
            }
        }
        text += wchar_t(code);
    }
    return true;
}

bool ON_BinaryArchive::EnterChunk(uint32_t& typecode, int64_t& value) {
    const size_t lengthSize = mVersion >= 5 ? 8 : 4;
    unsigned char header[12];
    const size_t headerStart = mRecordPos;
    if (mOpenChunks.size() >= kOnMaxChunkDepth || !ReadBytes(header, 4 + lengthSize))
        return false;
    typecode = uint32_t(header[0]) | uint32_t(header[1]) << 8 | uint32_t(header[2]) << 16 |
               uint32_t(header[3]) << 24;
    uint64_t length = 0;
    for (size_t k = 0; k < lengthSize; ++k)
        length |= uint64_t(header[4 + k]) << (8 * k);
    value = 0;
    OpenChunk chunk;
    chunk.start = chunk.contentEnd = chunk.end = mRecordPos;
    chunk.outerEnd = mRecordEnd;
    if (typecode & kOnShortBit) {
        value = lengthSize == 4 ? int64_t(int32_t(uint32_t(length))) : int64_t(length);
    } else {
        if (length > RecordBytesLeft())
            return false;
        chunk.end = chunk.contentEnd = mRecordPos + size_t(length);
        if (typecode & kOnCrcBit) {
            if (length < 4)
                return false;
            chunk.contentEnd = chunk.end - 4;
            for (int k = 0; k < 4; ++k)
                chunk.stored |= uint32_t(static_cast<unsigned char>(mRecord[chunk.contentEnd + size_t(k)]))
                                << (8 * k);
            const uLong sum = crc32(0L, reinterpret_cast<const Bytef*>(mRecord.data() + chunk.start),
                                    uInt(chunk.contentEnd - chunk.start));
            chunk.pending = uint32_t(sum) != chunk.stored;
        }
    }
    if (!mOpenChunks.empty() && mOpenChunks.back().pending)
        mOpenChunks.back().inner.emplace_back(headerStart, chunk.end);
    mOpenChunks.push_back(std::move(chunk));
    mRecordEnd = mOpenChunks.back().contentEnd;
    return true;
}

bool ON_BinaryArchive::LeaveChunk() {
    if (mOpenChunks.empty())
        return false;
    const OpenChunk chunk = std::move(mOpenChunks.back());
    mOpenChunks.pop_back();
    const bool readToEnd = mRecordPos == chunk.contentEnd;
    mRecordPos = chunk.end;
    mRecordEnd = chunk.outerEnd;
    if (!chunk.pending || !readToEnd)
        return true;
    uLong sum = crc32(0L, nullptr, 0);
    size_t from = chunk.start;
    for (const auto& inner : chunk.inner) {
        sum = crc32(sum, reinterpret_cast<const Bytef*>(mRecord.data() + from), uInt(inner.first - from));
        from = inner.second;
    }
    sum = crc32(sum, reinterpret_cast<const Bytef*>(mRecord.data() + from), uInt(chunk.contentEnd - from));
    return uint32_t(sum) == chunk.stored;
}

bool ON_BinaryArchive::ReadStandardBuffer(std::string& raw, std::size_t maxSize) {
    int32_t size = 0, crc = 0;
    unsigned char compressed = 0;
    raw.clear();
    if (!ReadInt(size) || !ReadInt(crc) || !ReadByte(compressed) || size < 0 || size_t(size) > maxSize)
        return false;
    if (compressed == 0) {
        if (size_t(size) > RecordBytesLeft())
            return false;
        raw.assign(size_t(size), '\0');
        if (size && !ReadBytes(&raw[0], raw.size()))
            return false;
    } else if (compressed == 1) {
        uint32_t typecode = 0;
        int64_t value = 0;
        // zlib streams shrink at most about a thousand times: a larger raw size is a damaged field.
        if (!EnterChunk(typecode, value) || typecode != kOnAnonymousChunk ||
            uint64_t(size) > uint64_t(RecordBytesLeft()) * 1032 + 64)
            return false;
        raw.assign(size_t(size), '\0');
        uLongf length = uLongf(size);
        const int result =
            uncompress(reinterpret_cast<Bytef*>(&raw[0]), &length,
                       reinterpret_cast<const Bytef*>(mRecord.data() + mRecordPos), uLong(RecordBytesLeft()));
        if (result != Z_OK || length != uLongf(size) || !LeaveChunk())
            return false;
    } else {
        return false;
    }
    return size == 0 ||
           uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(raw.data()), uInt(raw.size()))) == uint32_t(crc);
}

std::unique_ptr<ON_Object> ON_BinaryArchive::ReadClassContent() {
    uint32_t typecode = 0;
    int64_t value = 0;
    unsigned char id[16];
    if (!EnterChunk(typecode, value) || typecode != kOnClassId || !ReadBytes(id, 16) || !LeaveChunk())
        return nullptr;
    if (!EnterChunk(typecode, value) || typecode != kOnClassData)
        return nullptr;
    std::unique_ptr<ON_Object> object = OnReadClassData(*this, id);
    if (!object || !LeaveChunk())
        return nullptr;
    return object;
}

std::unique_ptr<ON_Object> ON_BinaryArchive::ReadStandardClass() {
    uint32_t typecode = 0;
    int64_t value = 0;
    if (!EnterChunk(typecode, value) || typecode != kOnClass)
        return nullptr;
    std::unique_ptr<ON_Object> object = ReadClassContent();
    if (!object || !LeaveChunk())
        return nullptr;
    return object;
}

// --- Sections and tables ---

bool ON_BinaryArchive::ReadStandardStart(const Chunk& comment, ON_String& comments) {
    if (!LoadRecord(comment))
        return false;
    comments.clear();
    for (char c : mRecord) {
        if (c == '\0')
            break;
        comments += static_cast<unsigned char>(c) < 128 ? c : '?';
    }
    return true;
}

bool ON_BinaryArchive::ReadStandardSettings(ON_3dmSettings& settings) {
    Chunk table;
    if (!ReadChunkHeader(table) || table.typecode != kOnSettings || !LoadRecord(table))
        return false;
    // Of all the settings, the import needs the unit system only.
    while (RecordBytesLeft() > 0) {
        uint32_t typecode = 0;
        int64_t value = 0;
        if (!EnterChunk(typecode, value))
            return false;
        int32_t version = 0, units = 0;
        if (typecode == kOnStandardUnits) {
            if (!ReadInt(version) || !ReadInt(units))
                return false;
            settings.m_unit_system = units;
            return true;
        }
        if (!LeaveChunk())
            return false;
    }
    return false;
}

int ON_BinaryArchive::ReadStandardLayer(ON_Layer** layer) {
    *layer = nullptr;
    const int next = NextRecord(kOnLayerRecord);
    if (next != 1)
        return next;
    uint32_t typecode = 0;
    int64_t value = 0;
    if (!EnterChunk(typecode, value) || typecode != kOnClass)
        return -1;
    std::unique_ptr<ON_Object> read = ReadClassContent();
    if (!dynamic_cast<ON_Layer*>(read.get()))
        return -1;
    *layer = static_cast<ON_Layer*>(read.release());
    return 1;
}

bool ON_BinaryArchive::ReadStandardAttributes(ON_3dmObjectAttributes& attributes) {
    int major = 0;
    unsigned char id[16];
    int32_t layer = 0;
    if (!OnReadMajor(*this, major) || !ReadBytes(id, 16) || !ReadInt(layer))
        return false;
    attributes.m_layer_index = layer;
    unsigned char mode = 0, source = 0;
    if (major == 1) {
        // One fixed sequence: material, colour, plot fields, wire density, mode, colour source, the
        // plot and weight sources, the name.
        int32_t material = 0, density = 0;
        double weight = 0;
        if (!ReadInt(material) || !ReadColor(attributes.m_color) || !OnSkip(*this, 12) ||
            !ReadDouble(weight) || !ReadInt(density) || !ReadByte(mode) || !ReadByte(source) ||
            !OnSkip(*this, 2) || !ReadUtf16String(attributes.m_name))
            return false;
        attributes.m_mode = mode;
        attributes.m_color_source = source;
        return true;
    }
    if (major != 2)
        return true; // a newer generation: the layer alone is known
    // Only the fields that differ from the defaults, each after its item number, up to a zero. The items
    // read are those the import uses and the ones before them; at any other the rest keeps its defaults.
    unsigned char visible = 1;
    auto finish = [&] {
        attributes.m_mode = mode;
        if (!visible && mode == ON::normal_object)
            attributes.m_mode = ON::hidden_object;
        return true;
    };
    for (;;) {
        unsigned char item = 0;
        if (!ReadByte(item))
            return false;
        switch (item) {
        case 0:
            return finish();
        case 1:
            if (!ReadUtf16String(attributes.m_name))
                return false;
            break;
        case 6:
            if (!ReadColor(attributes.m_color))
                return false;
            break;
        case 11:
            if (!ReadByte(visible))
                return false;
            break;
        case 12:
            if (!ReadByte(mode))
                return false;
            break;
        case 13:
            if (!ReadByte(source))
                return false;
            attributes.m_color_source = source;
            break;
        default:
            return finish();
        }
    }
}

int ON_BinaryArchive::ReadStandardItem(uint32_t record, uint32_t attributesChunk,
                                       std::unique_ptr<ON_Object>& object,
                                       ON_3dmObjectAttributes& attributes) {
    const int next = NextRecord(record);
    if (next != 1)
        return next;
    while (RecordBytesLeft() > 0) {
        uint32_t typecode = 0;
        int64_t value = 0;
        if (!EnterChunk(typecode, value))
            return -1;
        if (typecode == kOnClass && !object && !(object = ReadClassContent()))
            return -1;
        if (typecode == attributesChunk && !ReadStandardAttributes(attributes))
            return -1;
        if (!LeaveChunk())
            return -1;
    }
    return object ? 1 : -1;
}

int ON_BinaryArchive::ReadStandardObject(ON_Object** object, ON_3dmObjectAttributes* attributes) {
    *object = nullptr;
    std::unique_ptr<ON_Object> read;
    ON_3dmObjectAttributes readAttributes;
    const int result = ReadStandardItem(kOnObjectRecord, kOnObjectAttributes, read, readAttributes);
    if (result != 1)
        return result;
    if (attributes)
        *attributes = readAttributes;
    *object = read.release();
    return 1;
}

int ON_BinaryArchive::ReadStandardLight(ON_Light** light, ON_3dmObjectAttributes* attributes) {
    *light = nullptr;
    std::unique_ptr<ON_Object> read;
    ON_3dmObjectAttributes readAttributes;
    const int result = ReadStandardItem(kOnLightRecord, kOnLightAttributes, read, readAttributes);
    if (result != 1)
        return result;
    if (!dynamic_cast<ON_Light*>(read.get()))
        return -1;
    if (attributes)
        *attributes = readAttributes;
    *light = static_cast<ON_Light*>(read.release());
    return 1;
}

bool ON_BinaryArchive::BeginStandardUserTable(unsigned char id[16]) {
    Chunk header;
    if (ReadChunkHeader(header) && header.typecode == kOnStandardUserHeader && LoadRecord(header) &&
        ReadBytes(id, 16))
        return true;
    EndTable();
    return false;
}
