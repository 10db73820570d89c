// The classes of our 3DM reader: each one's data as a record holds it (Read), its text for the dump log
// (Dump) and the few geometric queries the import asks of it; the text log and the file calls.
#include "OpenNurbs/OpenNurbs.h"
#include "OpenNurbs/OpenNurbsFields.h"

#include <cstdarg>
#include <cstring>
#include <cwchar>

namespace {

constexpr double kOnPi = 3.14159265358979323846;
// A sweep this close to a full turn is a circle.
constexpr double kOnCircleSweep = 1e-9;

// Encodes each wide character as one code point in UTF-8, in one to four bytes. For example 0xE9
// takes the second branch: 0xC0 | 3 gives 0xC3 and 0x80 | 0x29 gives 0xA9. File names and log text
// both pass through here.
std::string OnNarrow(const ON_wString& text) {
    std::string out;
    for (wchar_t c : text) {
        const uint32_t code = uint32_t(c);
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | code >> 6);
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | code >> 12);
            out += char(0x80 | (code >> 6 & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | code >> 18);
            out += char(0x80 | (code >> 12 & 0x3F));
            out += char(0x80 | (code >> 6 & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }
    return out;
}

void OnDumpPoints(ON_TextLog& log, const char* title, const std::vector<ON_3dPoint>& points) {
    log.Print("%s: %d\n", title, int(points.size()));
    log.PushIndent();
    for (size_t k = 0; k < points.size(); ++k)
        log.Print("[%d] = (%g, %g, %g)\n", int(k), points[k].x, points[k].y, points[k].z);
    log.PopIndent();
}

// Fills the vector with count doubles from the record. On false the vector may already be resized
// and partly filled, so the caller must give up the whole object. The test divides the bytes left
// instead of multiplying the count, which could overflow: with 20 bytes left, 2 values pass and 3
// are refused.
bool OnReadDoubles(ON_BinaryArchive& archive, std::vector<double>& values, size_t count) {
    // Checked before the allocation: a damaged count must not ask for memory the record cannot fill.
    if (count > archive.RecordBytesLeft() / 8)
        return false;
    values.resize(count);
    for (double& value : values)
        if (!archive.ReadDouble(value))
            return false;
    return true;
}

// A NURBS direction's order and control-point count: order 2 or more, at least order points, and a
// product of counts the record can still hold.
bool OnSoundNurbs(int order, int count) {
    // A cubic, order 4, needs at least 4 control points, so a count of 3 is refused. The upper
    // limits keep sums of order and count far inside an int. A surface calls this once per
    // direction and has to limit the product of its counts itself.
    return order >= 2 && order <= 64 && count >= order && count <= 1000000;
}

// Reads the next nested object and hands it over only if it is a T. A failed read and an object of
// another class both give null, since dynamic_cast of null is null. Ownership leaves the first
// pointer only at release, so an object of the wrong class is destroyed on return.
template <class T>
std::unique_ptr<T> OnReadNested(ON_BinaryArchive& archive) {
    std::unique_ptr<ON_Object> object = archive.ReadNestedObject();
    if (!dynamic_cast<T*>(object.get()))
        return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(object.release()));
}

} // namespace

// A point takes 24 bytes, three doubles of 8, and ReadCount is given that size along with the
// count. A count of zero is valid and leaves an empty vector.
bool OnReadPoints(ON_BinaryArchive& archive, std::vector<ON_3dPoint>& points) {
    int32_t count = 0;
    if (!archive.ReadCount(count, 24))
        return false;
    points.resize(size_t(count));
    for (ON_3dPoint& point : points)
        if (!archive.ReadPoint(point))
            return false;
    return true;
}

// Accepts an index only if it names an item of a table of the given size; out is written only on
// success. With size 3 the values 0 to 2 pass and 3 fails, while -1, meaning none, passes only
// with noneAllowed. The sign is tested before the cast, because -1 as a size_t would look like a
// huge index.
bool OnReadIndex(ON_BinaryArchive& archive, int& out, size_t size, bool noneAllowed) {
    int32_t value = 0;
    if (!archive.ReadInt(value) || value < (noneAllowed ? -1 : 0) || (value >= 0 && size_t(value) >= size))
        return false;
    out = value;
    return true;
}

// Reads a count and then that many indices of 4 bytes. An empty list is valid, but -1 is not
// accepted as an entry.
bool OnReadIndexList(ON_BinaryArchive& archive, std::vector<int>& out, size_t size) {
    int32_t items = 0;
    if (!archive.ReadCount(items, 4))
        return false;
    out.resize(size_t(items));
    for (int& index : out)
        if (!OnReadIndex(archive, index, size, false))
            return false;
    return true;
}

// --- Files and the text log ---

std::FILE* ON::OpenFile(const wchar_t* path, const wchar_t* mode) {
    // The caller owns the file returned here and closes it with CloseFile, unlike one opened
    // through ON_Workspace. Null comes back for a null argument and when fopen fails.
    if (!path || !mode)
        return nullptr;
    return std::fopen(OnNarrow(path).c_str(), OnNarrow(mode).c_str());
}

void ON::CloseFile(std::FILE* file) {
    if (file)
        std::fclose(file);
}

// The workspace owns the files it opened and closes them here, so nobody else may close them, and
// a text log that writes to one must not be used after the workspace is gone.
ON_Workspace::~ON_Workspace() {
    for (std::FILE* file : mFiles)
        std::fclose(file);
}

std::FILE* ON_Workspace::OpenFile(const wchar_t* path, const wchar_t* mode) {
    std::FILE* file = ON::OpenFile(path, mode);
    // A failed open is not recorded, so the destructor never hands a null file to fclose.
    if (file)
        mFiles.push_back(file);
    return file;
}

ON_TextLog::ON_TextLog(std::FILE* file) : mFile(file) {}

// The log keeps only the address of the string, as it keeps only the pointer of a file, so the
// target must outlive the log.
ON_TextLog::ON_TextLog(std::string& text) : mText(&text) {}

void ON_TextLog::PushIndent() {
    ++mIndent;
}

void ON_TextLog::PopIndent() {
    // A surplus PopIndent stops at zero. Append converts the depth to size_t, where a negative one
    // would turn into an enormous number of spaces.
    if (mIndent > 0)
        --mIndent;
}

// The indent, two spaces per level, is written only when the first character of a line arrives.
// Empty lines therefore carry no spaces, and since mLineStart survives between calls, one line can
// be put together by several Print calls without being indented again in the middle.
void ON_TextLog::Append(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (mLineStart && c != '\n')
            out.append(size_t(mIndent) * 2, ' ');
        mLineStart = c == '\n';
        out += c;
    }
    if (mText)
        *mText += out;
    if (mFile)
        std::fwrite(out.data(), 1, out.size(), mFile);
}

// The text is formatted into a fixed buffer: beyond 2047 bytes it is cut, and a line feed at its
// end is cut with it.
void ON_TextLog::Print(const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    Append(buffer);
}

void ON_TextLog::Print(const wchar_t* format, ...) {
    wchar_t buffer[2048];
    va_list args;
    va_start(args, format);
    // Unlike the narrow form, vswprintf returns a negative number when the text does not fit, so
    // an overlong message is left out as a whole and the buffer is not used.
    const int written = std::vswprintf(buffer, sizeof buffer / sizeof buffer[0], format, args);
    va_end(args);
    if (written >= 0)
        Append(OnNarrow(buffer));
}

// --- Plane and arc ---

ON_3dVector ON_Plane::Normal() const {
    // The cross product of the x and y axes: (1, 0, 0) and (0, 1, 0) give (0, 0, 1). It has unit
    // length only if the axes are unit and perpendicular, so a caller that needs a unit normal
    // must scale it.
    return {xaxis.y * yaxis.z - xaxis.z * yaxis.y, xaxis.z * yaxis.x - xaxis.x * yaxis.z,
            xaxis.x * yaxis.y - xaxis.y * yaxis.x};
}

ON_3dPoint ON_Plane::PointAt(double u, double v) const {
    return {origin.x + u * xaxis.x + v * yaxis.x, origin.y + u * xaxis.y + v * yaxis.y,
            origin.z + u * xaxis.z + v * yaxis.z};
}

ON_3dPoint ON_Arc::MidPoint() const {
    // The angles are in radians, and halving their sum gives the point halfway along the sweep.
    // Radius 2 from 0 to pi gives the plane coordinates (0, 2); for a full circle it is the point
    // opposite the start.
    const double middle = 0.5 * (start + end);
    return plane.PointAt(radius * std::cos(middle), radius * std::sin(middle));
}

bool ON_Arc::IsCircle() const {
    return std::fabs(end - start - 2 * kOnPi) <= kOnCircleSweep;
}

// Read takes radius and angles as they come, so this is where they are checked. The comparisons
// are written as negations so that a NaN fails them too. The sweep must be positive and at most a
// full turn plus the tolerance IsCircle allows; on false, arc stays untouched.
bool ON_ArcCurve::GetArc(ON_Arc& arc) const {
    const double sweep = m_arc.end - m_arc.start;
    if (!(m_arc.radius > 0) || !(sweep > 0) || sweep > 2 * kOnPi + kOnCircleSweep)
        return false;
    arc = m_arc;
    return true;
}

// --- Object base and tables ---

void ON_Object::Dump(ON_TextLog& log) const {
    log.Print("%s\n", ClassName());
}

// A class without its own Read succeeds here without taking a byte from the archive, and keeps its
// initial values.
bool ON_Object::Read(ON_BinaryArchive&) {
    return true;
}

void ON_3dmObjectAttributes::Dump(ON_TextLog& log) const {
    log.Print("object name = \"%s\"\n", OnNarrow(m_name).c_str());
    log.Print("layer index = %d\n", m_layer_index);
    log.Print("color = %d %d %d, color source = %d\n", m_color.Red(), m_color.Green(), m_color.Blue(),
              m_color_source);
    log.Print("mode = %d\n", m_mode);
}

bool ON_3dmObjectAttributes::Read(ON_BinaryArchive& archive) {
    int32_t layer = 0, source = 0, mode = 0;
    // The chain is the record's layout: && runs left to right and each call takes its own bytes,
    // so changing the order of the operands would misread what follows. The other Read methods
    // rely on the same rule.
    if (!archive.ReadString(m_name) || !archive.ReadInt(layer) || !archive.ReadColor(m_color) ||
        !archive.ReadInt(source) || !archive.ReadInt(mode))
        return false;
    m_layer_index = layer;
    m_color_source = source;
    m_mode = mode;
    return true;
}

void ON_3dmProperties::Dump(ON_TextLog& log) const {
    log.Print("Application: %s\n", OnNarrow(m_application_name).c_str());
    log.Print("Notes: %s\n", OnNarrow(m_notes).c_str());
}

void ON_3dmSettings::Dump(ON_TextLog& log) const {
    log.Print("Unit system: %d\n", m_unit_system);
}

void ON_Bitmap::Dump(ON_TextLog& log) const {
    log.Print("ON_Bitmap \"%s\"\n", OnNarrow(m_file_name).c_str());
}

bool ON_Bitmap::Read(ON_BinaryArchive& archive) {
    return archive.ReadString(m_file_name);
}

void ON_Material::Dump(ON_TextLog& log) const {
    log.Print("ON_Material \"%s\": diffuse %d %d %d\n", OnNarrow(m_material_name).c_str(), m_diffuse.Red(),
              m_diffuse.Green(), m_diffuse.Blue());
}

bool ON_Material::Read(ON_BinaryArchive& archive) {
    return archive.ReadString(m_material_name) && archive.ReadColor(m_diffuse);
}

void ON_Layer::Dump(ON_TextLog& log) const {
    log.Print("ON_Layer \"%s\": color %d %d %d, %s, %s\n", OnNarrow(m_name).c_str(), m_color.Red(),
              m_color.Green(), m_color.Blue(), m_visible ? "visible" : "hidden",
              m_locked ? "locked" : "unlocked");
}

bool ON_Layer::Read(ON_BinaryArchive& archive) {
    // The record holds the two flags as 32-bit integers; any nonzero value counts as true.
    int32_t visible = 0, locked = 0;
    if (!archive.ReadString(m_name) || !archive.ReadColor(m_color) || !archive.ReadInt(visible) ||
        !archive.ReadInt(locked))
        return false;
    m_visible = visible != 0;
    m_locked = locked != 0;
    return true;
}

void ON_Group::Dump(ON_TextLog& log) const {
    log.Print("ON_Group %d \"%s\"\n", m_index, OnNarrow(m_name).c_str());
}

bool ON_Group::Read(ON_BinaryArchive& archive) {
    int32_t index = 0;
    if (!archive.ReadString(m_name) || !archive.ReadInt(index))
        return false;
    m_index = index;
    return true;
}

void ON_Light::Dump(ON_TextLog& log) const {
    // Read stores the style unchecked, so the dump maps a value outside 1 to 3 to entry 0 instead
    // of indexing past the table.
    static const char* const kStyles[] = {"unknown", "point", "directional", "spot"};
    log.Print("ON_Light \"%s\": %s light, %s\n", OnNarrow(m_name).c_str(),
              kStyles[m_style >= 1 && m_style <= 3 ? m_style : 0], m_enabled ? "on" : "off");
    log.Print("location = (%g, %g, %g), direction = (%g, %g, %g)\n", m_location.x, m_location.y, m_location.z,
              m_direction.x, m_direction.y, m_direction.z);
    log.Print("intensity = %g, spot angle = %g, hot spot = %g, shadow intensity = %g\n", m_intensity,
              m_spot_angle, m_hotspot, m_shadow_intensity);
}

bool ON_Light::Read(ON_BinaryArchive& archive) {
    int32_t style = 0, enabled = 0;
    if (!archive.ReadInt(style) || !archive.ReadInt(enabled) || !archive.ReadPoint(m_location) ||
        !archive.ReadPoint(m_direction) || !archive.ReadDouble(m_intensity) || !archive.ReadString(m_name) ||
        !archive.ReadColor(m_diffuse) || !archive.ReadDouble(m_spot_angle) ||
        !archive.ReadDouble(m_hotspot) || !archive.ReadDouble(m_shadow_intensity) ||
        !archive.ReadPoint(m_attenuation))
        return false;
    m_style = style;
    m_enabled = enabled != 0;
    return true;
}

// --- Points and curves ---

void ON_Point::Dump(ON_TextLog& log) const {
    log.Print("ON_Point: (%g, %g, %g)\n", point.x, point.y, point.z);
}

bool ON_Point::Read(ON_BinaryArchive& archive) {
    return archive.ReadPoint(point);
}

void ON_TextDot::Dump(ON_TextLog& log) const {
    log.Print("ON_TextDot \"%s\" at (%g, %g, %g)\n", OnNarrow(m_text).c_str(), m_point.x, m_point.y,
              m_point.z);
}

bool ON_TextDot::Read(ON_BinaryArchive& archive) {
    return archive.ReadPoint(m_point) && archive.ReadString(m_text);
}

void ON_PointCloud::Dump(ON_TextLog& log) const {
    OnDumpPoints(log, "ON_PointCloud points", m_P);
}

bool ON_PointCloud::Read(ON_BinaryArchive& archive) {
    return OnReadPoints(archive, m_P);
}

void ON_LineCurve::Dump(ON_TextLog& log) const {
    log.Print("ON_LineCurve: (%g, %g, %g) to (%g, %g, %g)\n", from.x, from.y, from.z, to.x, to.y, to.z);
}

bool ON_LineCurve::Read(ON_BinaryArchive& archive) {
    return archive.ReadPoint(from) && archive.ReadPoint(to);
}

void ON_ArcCurve::Dump(ON_TextLog& log) const {
    const ON_3dPoint& c = m_arc.plane.origin;
    log.Print("ON_ArcCurve: center (%g, %g, %g), radius %g, angles %g to %g\n", c.x, c.y, c.z, m_arc.radius,
              m_arc.start, m_arc.end);
}

bool ON_ArcCurve::Read(ON_BinaryArchive& archive) {
    return archive.ReadPlane(m_arc.plane) && archive.ReadDouble(m_arc.radius) &&
           archive.ReadDouble(m_arc.start) && archive.ReadDouble(m_arc.end);
}

void ON_PolylineCurve::Dump(ON_TextLog& log) const {
    OnDumpPoints(log, "ON_PolylineCurve points", m_pline);
}

bool ON_PolylineCurve::Read(ON_BinaryArchive& archive) {
    return OnReadPoints(archive, m_pline);
}

void ON_NurbsCurve::Dump(ON_TextLog& log) const {
    log.Print("ON_NurbsCurve: order %d, %d control points, %s\n", m_order, m_cv_count,
              m_is_rat ? "rational" : "non-rational");
    log.PushIndent();
    for (int k = 0; k < KnotCount(); ++k)
        log.Print("knot[%d] = %g\n", k, Knot(k));
    for (int k = 0; k < m_cv_count; ++k)
        log.Print("CV[%d] = (%g, %g, %g) weight %g\n", k, CV(k)[0], CV(k)[1], CV(k)[2], Weight(k));
    log.PopIndent();
}

bool ON_NurbsCurve::Read(ON_BinaryArchive& archive) {
    int32_t rational = 0, order = 0, count = 0;
    if (!archive.ReadInt(rational) || !archive.ReadInt(order) || !archive.ReadInt(count) ||
        !OnSoundNurbs(order, count))
        return false;
    // Order and count must be stored before KnotCount is asked, because it works from the members.
    // A rational curve has four doubles per control point, the others three, so 10 points take 40
    // or 30 values.
    m_is_rat = rational != 0;
    m_order = order;
    m_cv_count = count;
    return OnReadDoubles(archive, m_knot, size_t(KnotCount())) &&
           OnReadDoubles(archive, m_cv, size_t(count) * (m_is_rat ? 4 : 3));
}

void ON_PolyCurve::Dump(ON_TextLog& log) const {
    log.Print("ON_PolyCurve: %d segments\n", Count());
    log.PushIndent();
    // The segments are dereferenced without a test, which holds because Read refuses a segment it
    // could not make. A segment that is itself a polycurve indents its own segments one level
    // deeper.
    for (const auto& segment : m_segment)
        segment->Dump(log);
    log.PopIndent();
}

bool ON_PolyCurve::Read(ON_BinaryArchive& archive) {
    int32_t count = 0;
    if (!archive.ReadCount(count, 8))
        return false;
    for (int32_t k = 0; k < count; ++k) {
        std::unique_ptr<ON_Curve> segment = OnReadNested<ON_Curve>(archive);
        // A nested object that is not a curve ends the read as surely as a damaged one. The
        // segments read so far stay in m_segment, so a polycurve whose Read failed is to be
        // discarded.
        if (!segment)
            return false;
        m_segment.push_back(std::move(segment));
    }
    return true;
}

// --- Meshes and surfaces ---

void ON_Mesh::Dump(ON_TextLog& log) const {
    log.Print("ON_Mesh: %d vertices, %d faces%s%s\n", VertexCount(), FaceCount(),
              HasVertexNormals() ? ", vertex normals" : "", HasFaceNormals() ? ", face normals" : "");
}

bool ON_Mesh::Read(ON_BinaryArchive& archive) {
    int32_t normals = 0, faceNormals = 0, faces = 0;
    std::string vertices;
    // The vertices come as one unpacked buffer of floats, 12 bytes for each vertex, so a length
    // that 12 does not divide is refused.
    if (!archive.ReadInt(normals) || !archive.ReadInt(faceNormals) ||
        !archive.ReadCompressedBuffer(vertices) || vertices.size() % 12 != 0)
        return false;
    // A buffer of 96 bytes makes 24 floats and so 8 vertices. The bytes are copied as they are,
    // which takes the floats to be in the machine's own byte order.
    m_V.resize(vertices.size() / 4);
    std::memcpy(m_V.data(), vertices.data(), vertices.size());
    const size_t vertexCount = m_V.size() / 3;
    // Normals are stored as doubles, unlike the vertices, and are narrowed to float one by one.
    // The count comes from vertices or faces already read, three values for each.
    auto readFloats = [&](std::vector<float>& out, size_t count) {
        out.resize(count);
        for (float& value : out) {
            double wide = 0;
            if (!archive.ReadDouble(wide))
                return false;
            value = float(wide);
        }
        return true;
    };
    if (normals && !readFloats(m_N, vertexCount * 3))
        return false;
    if (!archive.ReadCount(faces, 16))
        return false;
    m_F.resize(size_t(faces));
    for (ON_MeshFace& face : m_F)
        for (int& index : face.vi) {
            // Each of a face's indices must name a vertex that was read, so that later code can
            // look up m_V with it directly.
            int32_t value = 0;
            if (!archive.ReadInt(value) || value < 0 || size_t(value) >= vertexCount)
                return false;
            index = value;
        }
    // The face normals end the record, since their number follows from the face count. Without the
    // flag nothing more is read and the mesh is complete.
    return !faceNormals || readFloats(m_FN, size_t(faces) * 3);
}

// 0 tells the caller that the surface has no NURBS form and that the output was not touched; the
// classes that have one return 1.
int ON_Surface::GetNurbForm(ON_NurbsSurface&, double) const {
    return 0;
}

// Closed means that the first and the last row of control points across the direction coincide.
// For dir 0 it compares CV(0, k) with CV(count - 1, k) for each k of the other direction. The
// tolerance of 1e-12 is absolute and applies to each coordinate on its own.
bool ON_NurbsSurface::IsClosed(int dir) const {
    const int count = m_cv_count[dir];
    const int other = m_cv_count[1 - dir];
    if (count < 2)
        return false;
    for (int k = 0; k < other; ++k) {
        const double* first = dir == 0 ? CV(0, k) : CV(k, 0);
        const double* last = dir == 0 ? CV(count - 1, k) : CV(k, count - 1);
        for (int c = 0; c < 3; ++c)
            if (std::fabs(first[c] - last[c]) > 1e-12)
                return false;
    }
    return true;
}

// A closed direction counts as periodic when its first order - 1 knots are not all equal. For
// order 4, knots starting 0, 0, 0 are clamped and give false, while 0, 1, 2 give true. For order 2
// there is nothing to compare, so the answer is false. The knots are compared exactly.
bool ON_NurbsSurface::IsPeriodic(int dir) const {
    if (!IsClosed(dir))
        return false;
    const std::vector<double>& knots = m_knot[dir];
    for (int k = 1; k < m_order[dir] - 1; ++k)
        if (knots[size_t(k)] != knots[0])
            return true;
    return false;
}

int ON_NurbsSurface::GetNurbForm(ON_NurbsSurface& out, double) const {
    out = *this;
    return 1;
}

void ON_NurbsSurface::Dump(ON_TextLog& log) const {
    log.Print("ON_NurbsSurface: order %d x %d, %d x %d control points, %s\n", m_order[0], m_order[1],
              m_cv_count[0], m_cv_count[1], m_is_rat ? "rational" : "non-rational");
    log.PushIndent();
    for (int dir = 0; dir < 2; ++dir)
        for (int k = 0; k < KnotCount(dir); ++k)
            log.Print("%c knot[%d] = %g\n", dir ? 'v' : 'u', k, Knot(dir, k));
    for (int u = 0; u < m_cv_count[0]; ++u)
        for (int v = 0; v < m_cv_count[1]; ++v)
            log.Print("CV[%d][%d] = (%g, %g, %g) weight %g\n", u, v, CV(u, v)[0], CV(u, v)[1], CV(u, v)[2],
                      Weight(u, v));
    log.PopIndent();
}

bool ON_NurbsSurface::Read(ON_BinaryArchive& archive) {
    int32_t rational = 0, order[2] = {0, 0}, count[2] = {0, 0};
    if (!archive.ReadInt(rational) || !archive.ReadInt(order[0]) || !archive.ReadInt(order[1]) ||
        !archive.ReadInt(count[0]) || !archive.ReadInt(count[1]) || !OnSoundNurbs(order[0], count[0]) ||
        !OnSoundNurbs(order[1], count[1]))
        return false;
    m_is_rat = rational != 0;
    for (int dir = 0; dir < 2; ++dir) {
        m_order[dir] = order[dir];
        m_cv_count[dir] = count[dir];
    }
    // Each count may be as large as a million, so the product is formed in 64 bits and then
    // limited on its own: 2000 by 2000 passes the test per direction but is refused here.
    const uint64_t points = uint64_t(count[0]) * uint64_t(count[1]);
    if (points > 1000000)
        return false;
    return OnReadDoubles(archive, m_knot[0], size_t(KnotCount(0))) &&
           OnReadDoubles(archive, m_knot[1], size_t(KnotCount(1))) &&
           OnReadDoubles(archive, m_cv, size_t(points) * (m_is_rat ? 4 : 3));
}

int ON_PlaneSurface::GetNurbForm(ON_NurbsSurface& out, double) const {
    // Starting from a fresh surface matters because the control points are appended below; points
    // left in the caller's object would otherwise stay in front of them.
    out = ON_NurbsSurface();
    out.m_order[0] = out.m_order[1] = 2;
    out.m_cv_count[0] = out.m_cv_count[1] = 2;
    // With order 2 and the extents as knots, a parameter pair of the NURBS form is the same point
    // as that pair on the plane, so trim curves keep their meaning.
    for (int dir = 0; dir < 2; ++dir)
        out.m_knot[dir] = {m_extents[dir][0], m_extents[dir][1]};
    // v runs fastest: extents 0 to 4 in u and 0 to 3 in v give the corners (0, 0), (0, 3), (4, 0),
    // (4, 3) in plane coordinates.
    for (int u = 0; u < 2; ++u)
        for (int v = 0; v < 2; ++v) {
            const ON_3dPoint p = m_plane.PointAt(m_extents[0][u], m_extents[1][v]);
            out.m_cv.insert(out.m_cv.end(), {p.x, p.y, p.z});
        }
    return 1;
}

void ON_PlaneSurface::Dump(ON_TextLog& log) const {
    const ON_3dPoint& o = m_plane.origin;
    log.Print("ON_PlaneSurface: origin (%g, %g, %g), u %g to %g, v %g to %g\n", o.x, o.y, o.z,
              m_extents[0][0], m_extents[0][1], m_extents[1][0], m_extents[1][1]);
}

bool ON_PlaneSurface::Read(ON_BinaryArchive& archive) {
    return archive.ReadPlane(m_plane) && archive.ReadDouble(m_extents[0][0]) &&
           archive.ReadDouble(m_extents[0][1]) && archive.ReadDouble(m_extents[1][0]) &&
           archive.ReadDouble(m_extents[1][1]);
}

// --- Breps ---

bool ON_Brep::IsSurface() const {
    // This only counts: one face with one loop qualifies, whatever the shape of that loop.
    return m_F.size() == 1 && m_F[0].m_li.size() == 1;
}

// Counts how many trims use each edge; one or two is allowed, none or three is not. Trims without
// an edge (-1) are passed over, so a brep with faces but no edges qualifies, and one without faces
// does not. The index needs no upper check because Read has made it.
bool ON_Brep::IsManifold() const {
    std::vector<int> uses(m_E.size(), 0);
    for (const ON_BrepTrim& trim : m_T)
        if (trim.m_ei >= 0)
            ++uses[size_t(trim.m_ei)];
    for (int use : uses)
        if (use < 1 || use > 2)
            return false;
    return !m_F.empty();
}

// Stricter than IsManifold: each edge must join exactly two trims, so no border stays open. A box
// has 12 edges and 24 trims. Without its lid 20 trims remain, 4 edges are used once, and it is
// manifold but not solid.
bool ON_Brep::IsSolid() const {
    if (!IsManifold())
        return false;
    std::vector<int> uses(m_E.size(), 0);
    for (const ON_BrepTrim& trim : m_T)
        if (trim.m_ei >= 0)
            ++uses[size_t(trim.m_ei)];
    for (int use : uses)
        if (use != 2)
            return false;
    return true;
}

// Follows the face to its entry in the surface table and gives null if either number is out of
// range. The brep keeps ownership, so the pointer is good only as long as the brep holds that
// surface.
const ON_Surface* ON_Brep::FaceSurface(int face) const {
    if (face < 0 || size_t(face) >= m_F.size())
        return nullptr;
    const int index = m_F[size_t(face)].m_si;
    return index >= 0 && size_t(index) < m_S.size() ? m_S[size_t(index)].get() : nullptr;
}

// Looks in m_C2, the curves in a surface's parameter plane, while EdgeCurve looks in m_C3, the
// curves in space. Null and ownership work as in FaceSurface.
const ON_Curve* ON_Brep::TrimCurve(int trim) const {
    if (trim < 0 || size_t(trim) >= m_T.size())
        return nullptr;
    const int index = m_T[size_t(trim)].m_c2i;
    return index >= 0 && size_t(index) < m_C2.size() ? m_C2[size_t(index)].get() : nullptr;
}

const ON_Curve* ON_Brep::EdgeCurve(int edge) const {
    if (edge < 0 || size_t(edge) >= m_E.size())
        return nullptr;
    const int index = m_E[size_t(edge)].m_c3i;
    return index >= 0 && size_t(index) < m_C3.size() ? m_C3[size_t(index)].get() : nullptr;
}

void ON_Brep::Dump(ON_TextLog& log) const {
    log.Print("ON_Brep: %d faces, %d loops, %d trims, %d edges, %d surfaces, %d 2d curves, %d 3d curves\n",
              int(m_F.size()), int(m_L.size()), int(m_T.size()), int(m_E.size()), int(m_S.size()),
              int(m_C2.size()), int(m_C3.size()));
}

// The tables come in an order in which each refers only to those before it: curves and surfaces,
// then edges, trims, loops and faces. Thus each index can be checked against a table of final
// size. Curves and surfaces are appended, so the method expects a new object, and after a false
// return the brep is only partly filled.
bool ON_Brep::Read(ON_BinaryArchive& archive) {
    int32_t count = 0;
    auto readCurves = [&](std::vector<std::unique_ptr<ON_Curve>>& curves) {
        if (!archive.ReadCount(count, 8))
            return false;
        for (int32_t k = 0; k < count; ++k) {
            std::unique_ptr<ON_Curve> curve = OnReadNested<ON_Curve>(archive);
            if (!curve)
                return false;
            curves.push_back(std::move(curve));
        }
        return true;
    };
    if (!readCurves(m_C2) || !readCurves(m_C3) || !archive.ReadCount(count, 8))
        return false;
    for (int32_t k = 0; k < count; ++k) {
        std::unique_ptr<ON_Surface> surface = OnReadNested<ON_Surface>(archive);
        if (!surface)
            return false;
        m_S.push_back(std::move(surface));
    }
    // Every index must name an item of its table: the converters follow them without checking again.
    auto readIndex = [&](int& out, size_t size, bool noneAllowed) {
        return OnReadIndex(archive, out, size, noneAllowed);
    };
    auto readIndexList = [&](std::vector<int>& out, size_t size) {
        return OnReadIndexList(archive, out, size);
    };
    // The second argument is the least an item can take: 4 bytes for an edge's one index, 8 for a
    // trim's two, 4 for a loop's bare count and 8 for a face's surface index and count.
    if (!archive.ReadCount(count, 4))
        return false;
    m_E.resize(size_t(count));
    for (ON_BrepEdge& edge : m_E)
        if (!readIndex(edge.m_c3i, m_C3.size(), false))
            return false;
    if (!archive.ReadCount(count, 8))
        return false;
    m_T.resize(size_t(count));
    // Only a trim's edge may be -1; its curve must exist. IsManifold and IsSolid test for that
    // value before they index by edge.
    for (ON_BrepTrim& trim : m_T)
        if (!readIndex(trim.m_c2i, m_C2.size(), false) || !readIndex(trim.m_ei, m_E.size(), true))
            return false;
    if (!archive.ReadCount(count, 4))
        return false;
    m_L.resize(size_t(count));
    for (ON_BrepLoop& loop : m_L)
        if (!readIndexList(loop.m_ti, m_T.size()))
            return false;
    if (!archive.ReadCount(count, 8))
        return false;
    m_F.resize(size_t(count));
    for (ON_BrepFace& face : m_F)
        if (!readIndex(face.m_si, m_S.size(), false) || !readIndexList(face.m_li, m_L.size()))
            return false;
    return true;
}

// --- Annotations ---

ON_3dPoint ON_Xform::operator*(const ON_3dPoint& p) const {
    const double(&m)[4][4] = m_xform;
    const double w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
    // The bottom row gives w, and the result is divided by it: a w of 2 halves the coordinates.
    // With w at 0 the scale is 1, so the point comes back undivided instead of infinite.
    const double scale = w != 0 ? 1 / w : 1;
    return {(m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3]) * scale,
            (m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3]) * scale,
            (m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]) * scale};
}

void ON_AnnotationArrow::Dump(ON_TextLog& log) const {
    log.Print("ON_AnnotationArrow: tail (%g, %g, %g), head (%g, %g, %g)\n", m_tail.x, m_tail.y, m_tail.z,
              m_head.x, m_head.y, m_head.z);
}

bool ON_AnnotationArrow::Read(ON_BinaryArchive& archive) {
    return archive.ReadPoint(m_tail) && archive.ReadPoint(m_head);
}

void ON_Annotation::Dump(ON_TextLog& log) const {
    log.Print("%s: type %d, text \"%s\", height %g\n", ClassName(), m_type, OnNarrow(m_usertext).c_str(),
              m_textheight);
}

bool ON_Annotation::Read(ON_BinaryArchive& archive) {
    int32_t type = 0;
    if (!archive.ReadInt(type) || !archive.ReadString(m_usertext) || !archive.ReadPlane(m_plane) ||
        !archive.ReadDouble(m_textheight) || !archive.ReadString(m_fontface))
        return false;
    m_type = type;
    return true;
}

void ON_AnnotationTextDot::Dump(ON_TextLog& log) const {
    log.Print("ON_AnnotationTextDot \"%s\" at (%g, %g, %g)\n", OnNarrow(m_text).c_str(), point.x, point.y,
              point.z);
}

bool ON_AnnotationTextDot::Read(ON_BinaryArchive& archive) {
    return archive.ReadPoint(point) && archive.ReadString(m_text);
}

bool ON_Annotation2::GetECStoWCSXform(ON_Xform& xform) const {
    const ON_3dVector x = m_plane.xaxis, y = m_plane.yaxis, z = m_plane.Normal();
    // Refuses a plane whose axes are parallel or zero, where the normal is shorter than about
    // 1e-12; the division by its length below depends on this. The negated comparison also turns
    // away a NaN, and xform stays untouched.
    if (!(z.x * z.x + z.y * z.y + z.z * z.z > 1e-24))
        return false;
    const double zl = std::sqrt(z.x * z.x + z.y * z.y + z.z * z.z);
    // The columns are the images of the three axes and the origin. Only the normal is brought to
    // unit length; the x and y axes go in as stored. With standard axes and the origin at (5, 0,
    // 0), the point (1, 2, 0) maps to (6, 2, 0).
    const double columns[4][3] = {{x.x, x.y, x.z},
                                  {y.x, y.y, y.z},
                                  {z.x / zl, z.y / zl, z.z / zl},
                                  {m_plane.origin.x, m_plane.origin.y, m_plane.origin.z}};
    xform = ON_Xform();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            xform.m_xform[r][c] = columns[c][r];
    return true;
}

void ON_Annotation2::Dump(ON_TextLog& log) const {
    log.Print("ON_Annotation2: type %d, style %d, %d points, text \"%s\"\n", m_type, m_index, PointCount(),
              OnNarrow(m_usertext).c_str());
}

bool ON_Annotation2::Read(ON_BinaryArchive& archive) {
    int32_t type = 0, index = 0, count = 0;
    if (!archive.ReadInt(type) || !archive.ReadInt(index) || !archive.ReadPlane(m_plane) ||
        !archive.ReadCount(count, 16))
        return false;
    m_type = type;
    m_index = index;
    // A point here is two doubles in the annotation's own plane, 16 bytes, and the text follows
    // the last of them.
    m_points.resize(size_t(count));
    for (ON_2dPoint& p : m_points)
        if (!archive.ReadDouble(p.x) || !archive.ReadDouble(p.y))
            return false;
    return archive.ReadString(m_usertext);
}

// Makes an object of the class a code stands for, with its initial values; its Read has to fill it
// afterwards. A class missing from this switch cannot be made here, so a new one needs its own
// case.
std::unique_ptr<ON_Object> ON_MakeObject(ON_ClassCode code) {
    switch (code) {
    case ON_ClassCode::Point:
        return std::make_unique<ON_Point>();
    case ON_ClassCode::PointCloud:
        return std::make_unique<ON_PointCloud>();
    case ON_ClassCode::LineCurve:
        return std::make_unique<ON_LineCurve>();
    case ON_ClassCode::ArcCurve:
        return std::make_unique<ON_ArcCurve>();
    case ON_ClassCode::PolylineCurve:
        return std::make_unique<ON_PolylineCurve>();
    case ON_ClassCode::NurbsCurve:
        return std::make_unique<ON_NurbsCurve>();
    case ON_ClassCode::PolyCurve:
        return std::make_unique<ON_PolyCurve>();
    case ON_ClassCode::CurveOnSurface:
        return std::make_unique<ON_CurveOnSurface>();
    case ON_ClassCode::Mesh:
        return std::make_unique<ON_Mesh>();
    case ON_ClassCode::NurbsSurface:
        return std::make_unique<ON_NurbsSurface>();
    case ON_ClassCode::PlaneSurface:
        return std::make_unique<ON_PlaneSurface>();
    case ON_ClassCode::RevSurface:
        return std::make_unique<ON_RevSurface>();
    case ON_ClassCode::Brep:
        return std::make_unique<ON_Brep>();
    case ON_ClassCode::TextDot:
        return std::make_unique<ON_TextDot>();
    case ON_ClassCode::AnnotationArrow:
        return std::make_unique<ON_AnnotationArrow>();
    case ON_ClassCode::Annotation:
        return std::make_unique<ON_Annotation>();
    case ON_ClassCode::TextEntity:
        return std::make_unique<ON_TextEntity>();
    case ON_ClassCode::Annotation2:
        return std::make_unique<ON_Annotation2>();
    case ON_ClassCode::AnnotationTextDot:
        return std::make_unique<ON_AnnotationTextDot>();
    }
    // Reached for a code that no case names, such as an unknown number cast to the enum; the
    // caller has to test for null.
    return nullptr;
}
