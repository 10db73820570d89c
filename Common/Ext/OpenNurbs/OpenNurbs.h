// Our 3DM archive reader: the calls and classes the 3DM import uses, under the names the import knows them
// by. It reads the container of a 3DM file (start section, tables of records, end mark) and the classes
// the import converts; a record of any other class comes back as a plain ON_Object.
//
// The archive, as this reader reads it (all numbers little-endian):
// - Start section: the 24 bytes "3D Geometry File Format " and the version, 8 characters, right-aligned
//   with blanks ("       5"). Versions 4 to 8 are read; any other is refused. Then a chunk of typecode
//   kOnCommentBlock holding the comments (a string).
// - A chunk is a 4-byte typecode and a length: 4 bytes in version 4, 8 bytes from version 5. A table
//   chunk's length covers the chunks it holds, ending with a chunk of typecode kOnEndOfTable and no
//   content. A record chunk's length covers its content and a CRC-32 (zlib's) of that content, stored
//   after it; a record whose CRC differs is damaged.
// - After the start section: the properties record (kOnProperties), the settings record (kOnSettings),
//   then the tables bitmap, material, layer, group, light and object in that order, each optional, then
//   any number of user tables and the end-mark record, which holds the file's length as 4 or 8 bytes.
// - Inside a record: an int32 is 4 bytes, a double 8, a string an int32 byte count and that many UTF-8
//   bytes, a colour an int32 0x00BBGGRR, a point or vector three doubles, a plane its origin, x axis and
//   y axis. An object record starts with its class code (ON_ClassCode), its version (an int32: above 1
//   means newer than this reader) and its attributes (name, layer index, colour, colour source, mode);
//   what follows is the class's data, written as ON_Object::Read of each class reads it (OpenNurbs.cpp).
// - A compressed buffer (a mesh's vertex list) is its raw size, its stored size (int32 each) and the
//   stored bytes, a zlib stream that must inflate to exactly the raw size.
//
// That is the compact layout our test writer makes. Files of other writers are in the 3DM layout, which
// this reader reads too (OpenNurbsStandard.cpp); the comment block tells them apart, since only the
// compact one holds a string with a CRC there:
// - Versions 4, 50, 60, 70 and 80 ("      50"); chunk lengths as above. A typecode with bit 0x80000000 is a
//   short chunk, whose length field is its value and which has no content; one with bit 0x8000 ends its
//   content with a CRC-32 of the rest. Chunks nest inside records the same way.
// - Tables the import does not read (texture mappings, line types, fonts, ...) are stepped over. A table
//   item is a record chunk of chunks; an object's class is a class chunk holding the class's 16-byte id,
//   its data and its end; the data start with a version byte (major << 4 | minor).
// - A string is an int32 count of UTF-16 units, its terminating zero included, and the units.
// - A buffer (a mesh's vertices) is its raw size and CRC, a flag byte and the raw bytes, or with the flag
//   set a chunk of a zlib stream.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Table, record and end typecodes of the archive.
enum : uint32_t {
    kOnCommentBlock = 0x00000001,
    kOnEndOfTable = 0xFFFFFFFF,
    kOnProperties = 0x10000014,
    kOnSettings = 0x10000015,
    kOnBitmapTable = 0x10000016,
    kOnMaterialTable = 0x10000010,
    kOnLayerTable = 0x10000011,
    kOnGroupTable = 0x10000018,
    kOnLightTable = 0x10000012,
    kOnObjectTable = 0x10000013,
    kOnUserTable = 0x10000017,
    kOnEndOfFile = 0x00007FFF,
    kOnRecord = 0x20008000, // an item of any table
    kOnUserRecord = 0x20008001,
    // The 3DM layout's typecode bits and records.
    kOnShortBit = 0x80000000,
    kOnCrcBit = 0x00008000,
    kOnStandardUnits = 0x20008031,
    kOnLayerRecord = 0x20008050,
    kOnLightRecord = 0x20008060,
    kOnLightAttributes = 0x02008061,
    kOnObjectRecord = 0x20008070,
    kOnObjectAttributes = 0x02008072,
    kOnStandardUserHeader = 0x20008080,
    kOnStandardUserRecord = 0x20000081,
    kOnClass = 0x00027FFA,
    kOnClassId = 0x0002FFFB,
    kOnClassData = 0x0002FFFC,
    kOnAnonymousChunk = 0x40008000,
};

// The class codes of object records; a code not listed reads as a plain ON_Object.
enum class ON_ClassCode : int32_t {
    Point = 1,
    PointCloud = 2,
    LineCurve = 3,
    ArcCurve = 4,
    PolylineCurve = 5,
    NurbsCurve = 6,
    PolyCurve = 7,
    CurveOnSurface = 8,
    Mesh = 9,
    NurbsSurface = 10,
    PlaneSurface = 11,
    RevSurface = 12,
    Brep = 13,
    TextDot = 14,
    AnnotationArrow = 15,
    Annotation = 16,  // a first-generation dimension or leader
    TextEntity = 17,  // a first-generation text
    Annotation2 = 18, // a second-generation annotation of any type
    AnnotationTextDot = 19,
};

namespace ON {
enum unit_system {
    no_unit_system = 0,
    microns = 1,
    millimeters = 2,
    centimeters = 3,
    meters = 4,
    inches = 8
};
enum archive_mode { read3dm = 1 };
enum object_mode { normal_object = 0, hidden_object = 1, locked_object = 2 };
std::FILE* OpenFile(const wchar_t* path, const wchar_t* mode);
void CloseFile(std::FILE* file);
} // namespace ON

using ON_String = std::string;
using ON_wString = std::wstring;

// A text log: lines printed with the current indentation, into a file or a string.
class ON_TextLog {
public:
    explicit ON_TextLog(std::FILE* file);
    explicit ON_TextLog(std::string& text);
    void Print(const char* format, ...);
    void Print(const wchar_t* format, ...);
    void PushIndent();
    void PopIndent();

private:
    void Append(const std::string& text);
    std::FILE* mFile = nullptr;
    std::string* mText = nullptr;
    int mIndent = 0;
    bool mLineStart = true;
};

// The file behind the import's dump log, closed when the workspace goes.
class ON_Workspace {
public:
    ON_Workspace() = default;
    ON_Workspace(const ON_Workspace&) = delete;
    ON_Workspace& operator=(const ON_Workspace&) = delete;
    ~ON_Workspace();
    std::FILE* OpenFile(const wchar_t* path, const wchar_t* mode);

private:
    std::vector<std::FILE*> mFiles;
};

struct ON_3dPoint {
    double x = 0, y = 0, z = 0;
};
using ON_3dVector = ON_3dPoint;

class ON_Color {
public:
    ON_Color() = default;
    ON_Color(int red, int green, int blue)
        : mValue(uint32_t(red & 255) | uint32_t(green & 255) << 8 | uint32_t(blue & 255) << 16) {}
    explicit ON_Color(uint32_t abgr) : mValue(abgr) {}
    int Red() const { return int(mValue & 255); }
    int Green() const { return int(mValue >> 8 & 255); }
    int Blue() const { return int(mValue >> 16 & 255); }
    uint32_t Value() const { return mValue; }

private:
    uint32_t mValue = 0; // black, as a colour is constructed
};

class ON_Plane {
public:
    const ON_3dPoint& Origin() const { return origin; }
    ON_3dVector Normal() const;
    ON_3dPoint PointAt(double u, double v) const;
    ON_3dPoint origin;
    ON_3dVector xaxis{1, 0, 0}, yaxis{0, 1, 0};
};

class ON_BinaryArchive;

// The base of everything a record holds.
class ON_Object {
public:
    virtual ~ON_Object() = default;
    virtual const char* ClassName() const { return "ON_Object"; }
    virtual void Dump(ON_TextLog& log) const;
    // Reads the class's data from the archive's current record; false when the data are damaged.
    virtual bool Read(ON_BinaryArchive& archive);
};

class ON_3dmObjectAttributes : public ON_Object {
public:
    enum color_source {
        color_from_layer = 0,
        color_from_object = 1,
        color_from_material = 2,
        color_from_parent = 3
    };
    const char* ClassName() const override { return "ON_3dmObjectAttributes"; }
    void Default() { *this = ON_3dmObjectAttributes(); }
    int ColorSource() const { return m_color_source; }
    ON::object_mode Mode() const { return ON::object_mode(m_mode); }
    void Dump(ON_TextLog& log) const override;
    bool Read(ON_BinaryArchive& archive) override;
    ON_wString m_name;
    int m_layer_index = 0;
    ON_Color m_color;
    int m_color_source = color_from_layer;
    int m_mode = ON::normal_object;
};

class ON_3dmProperties {
public:
    void Dump(ON_TextLog& log) const;
    ON_wString m_application_name;
    ON_wString m_notes;
};

class ON_3dmSettings {
public:
    void Dump(ON_TextLog& log) const;
    int m_unit_system = ON::millimeters;
};

class ON_Bitmap : public ON_Object {
public:
    const char* ClassName() const override { return "ON_Bitmap"; }
    void Dump(ON_TextLog& log) const override;
    bool Read(ON_BinaryArchive& archive) override;
    ON_wString m_file_name;
};

class ON_Material : public ON_Object {
public:
    const char* ClassName() const override { return "ON_Material"; }
    void Dump(ON_TextLog& log) const override;
    bool Read(ON_BinaryArchive& archive) override;
    ON_wString m_material_name;
    ON_Color m_diffuse;
};

class ON_Layer : public ON_Object {
public:
    const char* ClassName() const override { return "ON_Layer"; }
    const ON_wString& LayerName() const { return m_name; }
    ON_Color Color() const { return m_color; }
    bool IsVisible() const { return m_visible; }
    bool IsLocked() const { return m_locked; }
    void Dump(ON_TextLog& log) const override;
    bool Read(ON_BinaryArchive& archive) override;
    ON_wString m_name;
    ON_Color m_color;
    bool m_visible = true;
    bool m_locked = false;
};

class ON_Group : public ON_Object {
public:
    const char* ClassName() const override { return "ON_Group"; }
    void Dump(ON_TextLog& log) const override;
    bool Read(ON_BinaryArchive& archive) override;
    ON_wString m_name;
    int m_index = 0;
};

class ON_Light : public ON_Object {
public:
    enum style { point_light = 1, directional_light = 2, spot_light = 3 };
    const char* ClassName() const override { return "ON_Light"; }
    bool IsSpotLight() const { return m_style == spot_light; }
    ON_3dPoint Location() const { return m_location; }
    ON_3dVector Direction() const { return m_direction; }
    double Intensity() const { return m_intensity; }
    const ON_wString& LightName() const { return m_name; }
    ON_Color Diffuse() const { return m_diffuse; }
    bool IsEnabled() const { return m_enabled; }
    double SpotAngleDegrees() const { return m_spot_angle; }
    double HotSpot() const { return m_hotspot; }
    double ShadowIntensity() const { return m_shadow_intensity; }
    ON_3dVector Attenuation() const { return m_attenuation; }
    void Dump(ON_TextLog& log) const override;
    bool Read(ON_BinaryArchive& archive) override;
    int m_style = point_light;
    bool m_enabled = true;
    ON_3dPoint m_location;
    ON_3dVector m_direction{0, 0, -1};
    double m_intensity = 1;
    ON_wString m_name;
    ON_Color m_diffuse{255, 255, 255};
    double m_spot_angle = 45;
    double m_hotspot = 0.5;
    double m_shadow_intensity = 1;
    ON_3dVector m_attenuation{1, 0, 0};
};

// The user tables' contents, kept as read.
class ON_3dmGoo {
public:
    std::string m_value;
};

// --- Geometry ---

class ON_Geometry : public ON_Object {
public:
    const char* ClassName() const override { return "ON_Geometry"; }
};

class ON_Point : public ON_Geometry {
public:
    const char* ClassName() const override { return "ON_Point"; }
    static const ON_Point* Cast(const ON_Object* object) { return dynamic_cast<const ON_Point*>(object); }
    void Dump(ON_TextLog& log) const override;
    bool Read(ON_BinaryArchive& archive) override;
    ON_3dPoint point;
};

class ON_TextDot : public ON_Geometry {
public:
    const char* ClassName() const override { return "ON_TextDot"; }
    static const ON_TextDot* Cast(const ON_Object* object) { return dynamic_cast<const ON_TextDot*>(object); }
    void Dump(ON_TextLog& log) const override;
    bool Read(ON_BinaryArchive& archive) override;
    ON_3dPoint m_point;
    ON_wString m_text;
};

class ON_PointCloud : public ON_Geometry {
public:
    const char* ClassName() const override { return "ON_PointCloud"; }
    static const ON_PointCloud* Cast(const ON_Object* object) {
        return dynamic_cast<const ON_PointCloud*>(object);
    }
    int PointCount() const { return int(m_P.size()); }
    void Dump(ON_TextLog& log) const override;
    bool Read(ON_BinaryArchive& archive) override;
    std::vector<ON_3dPoint> m_P;
};

class ON_Curve : public ON_Geometry {
public:
    const char* ClassName() const override { return "ON_Curve"; }
    static const ON_Curve* Cast(const ON_Object* object) { return dynamic_cast<const ON_Curve*>(object); }
};

class ON_LineCurve : public ON_Curve {
public:
    const char* ClassName() const override { return "ON_LineCurve"; }
    static const ON_LineCurve* Cast(const ON_Object* object) {
        return dynamic_cast<const ON_LineCurve*>(object);
    }
    void Dump(ON_TextLog& log) const override;
    bool Read(ON_BinaryArchive& archive) override;
    ON_3dPoint from, to;
};

class ON_Arc {
public:
    ON_3dPoint StartPoint() const {
        return plane.PointAt(radius * std::cos(start), radius * std::sin(start));
    }
    ON_3dPoint MidPoint() const;
    ON_3dPoint EndPoint() const { return plane.PointAt(radius * std::cos(end), radius * std::sin(end)); }
    ON_3dPoint Center() const { return plane.origin; }
    ON_3dVector Normal() const { return plane.Normal(); }
    double Radius() const { return radius; }
    bool IsCircle() const;
    ON_Plane plane;
    double radius = 1;
    double start = 0, end = 0; // radians
};
using ON_Circle = ON_Arc;

class ON_ArcCurve : public ON_Curve {
public:
    const char* ClassName() const override { return "ON_ArcCurve"; }
    static const ON_ArcCurve* Cast(const ON_Object* object) {
        return dynamic_cast<const ON_ArcCurve*>(object);
    }
    bool IsCircle() const { return m_arc.IsCircle(); }
    double Radius() const { return m_arc.radius; }
    // The arc; false when it is degenerate (no positive radius or no sweep).
    bool GetArc(ON_Arc& arc) const;
    void Dump(ON_TextLog& log) const override;
    bool Read(ON_BinaryArchive& archive) override;
    ON_Arc m_arc;
};

class ON_PolylineCurve : public ON_Curve {
public:
    const char* ClassName() const override { return "ON_PolylineCurve"; }
    static const ON_PolylineCurve* Cast(const ON_Object* object) {
        return dynamic_cast<const ON_PolylineCurve*>(object);
    }
    int PointCount() const { return int(m_pline.size()); }
    void Dump(ON_TextLog& log) const override;
    bool Read(ON_BinaryArchive& archive) override;
    std::vector<ON_3dPoint> m_pline;
};

// A NURBS curve of dimension 3; a rational one keeps its control points homogeneous (x w, y w, z w, w).
class ON_NurbsCurve : public ON_Curve {
public:
    const char* ClassName() const override { return "ON_NurbsCurve"; }
    static const ON_NurbsCurve* Cast(const ON_Object* object) {
        return dynamic_cast<const ON_NurbsCurve*>(object);
    }
    int CVCount() const { return m_cv_count; }
    int Order() const { return m_order; }
    bool IsRational() const { return m_is_rat; }
    int KnotCount() const { return m_order + m_cv_count - 2; }
    double Knot(int i) const { return m_knot[size_t(i)]; }
    const double* CV(int i) const { return &m_cv[size_t(i) * size_t(m_is_rat ? 4 : 3)]; }
    double Weight(int i) const { return m_is_rat ? CV(i)[3] : 1.0; }
    void Dump(ON_TextLog& log) const override;
    bool Read(ON_BinaryArchive& archive) override;
    bool m_is_rat = false;
    int m_order = 0;
    int m_cv_count = 0;
    std::vector<double> m_knot;
    std::vector<double> m_cv;
};

class ON_CurveOnSurface : public ON_Curve {
public:
    const char* ClassName() const override { return "ON_CurveOnSurface"; }
    static const ON_CurveOnSurface* Cast(const ON_Object* object) {
        return dynamic_cast<const ON_CurveOnSurface*>(object);
    }
};

class ON_PolyCurve : public ON_Curve {
public:
    const char* ClassName() const override { return "ON_PolyCurve"; }
    static const ON_PolyCurve* Cast(const ON_Object* object) {
        return dynamic_cast<const ON_PolyCurve*>(object);
    }
    int Count() const { return int(m_segment.size()); }
    const ON_Curve* SegmentCurve(int i) const {
        return i >= 0 && i < Count() ? m_segment[size_t(i)].get() : nullptr;
    }
    void Dump(ON_TextLog& log) const override;
    bool Read(ON_BinaryArchive& archive) override;
    std::vector<std::unique_ptr<ON_Curve>> m_segment;
};

struct ON_MeshFace {
    int vi[4] = {0, 0, 0, 0};
    bool IsQuad() const { return vi[2] != vi[3]; }
};

class ON_Mesh : public ON_Geometry {
public:
    const char* ClassName() const override { return "ON_Mesh"; }
    static const ON_Mesh* Cast(const ON_Object* object) { return dynamic_cast<const ON_Mesh*>(object); }
    int VertexCount() const { return int(m_V.size() / 3); }
    int FaceCount() const { return int(m_F.size()); }
    bool HasVertexNormals() const { return !m_N.empty(); }
    bool HasFaceNormals() const { return !m_FN.empty(); }
    void Dump(ON_TextLog& log) const override;
    bool Read(ON_BinaryArchive& archive) override;
    std::vector<float> m_V;  // x y z a vertex
    std::vector<float> m_N;  // a normal a vertex, or none
    std::vector<float> m_FN; // a normal a face, or none
    std::vector<ON_MeshFace> m_F;
};

class ON_NurbsSurface;

class ON_Surface : public ON_Geometry {
public:
    const char* ClassName() const override { return "ON_Surface"; }
    static const ON_Surface* Cast(const ON_Object* object) { return dynamic_cast<const ON_Surface*>(object); }
    // The surface as a NURBS surface; 0 when it has no such form.
    virtual int GetNurbForm(ON_NurbsSurface& out, double tolerance = 0.0) const;
};

// A NURBS surface of dimension 3, control points u-major (index u × count v + v), homogeneous when
// rational.
class ON_NurbsSurface : public ON_Surface {
public:
    const char* ClassName() const override { return "ON_NurbsSurface"; }
    static const ON_NurbsSurface* Cast(const ON_Object* object) {
        return dynamic_cast<const ON_NurbsSurface*>(object);
    }
    bool IsRational() const { return m_is_rat; }
    int CVCount(int dir) const { return m_cv_count[dir]; }
    int Order(int dir) const { return m_order[dir]; }
    int Degree(int dir) const { return m_order[dir] - 1; }
    int KnotCount(int dir) const { return m_order[dir] + m_cv_count[dir] - 2; }
    double Knot(int dir, int i) const { return m_knot[dir][size_t(i)]; }
    const double* CV(int u, int v) const {
        return &m_cv[(size_t(u) * size_t(m_cv_count[1]) + size_t(v)) * size_t(m_is_rat ? 4 : 3)];
    }
    double Weight(int u, int v) const { return m_is_rat ? CV(u, v)[3] : 1.0; }
    // Closed: the first and last rows of control points in that direction coincide. Periodic: closed
    // with unclamped end knots.
    bool IsClosed(int dir) const;
    bool IsPeriodic(int dir) const;
    int GetNurbForm(ON_NurbsSurface& out, double tolerance = 0.0) const override;
    void Dump(ON_TextLog& log) const override;
    bool Read(ON_BinaryArchive& archive) override;
    bool m_is_rat = false;
    int m_order[2] = {0, 0};
    int m_cv_count[2] = {0, 0};
    std::vector<double> m_knot[2];
    std::vector<double> m_cv;
};

class ON_PlaneSurface : public ON_Surface {
public:
    const char* ClassName() const override { return "ON_PlaneSurface"; }
    static const ON_PlaneSurface* Cast(const ON_Object* object) {
        return dynamic_cast<const ON_PlaneSurface*>(object);
    }
    int GetNurbForm(ON_NurbsSurface& out, double tolerance = 0.0) const override;
    void Dump(ON_TextLog& log) const override;
    bool Read(ON_BinaryArchive& archive) override;
    ON_Plane m_plane;
    double m_extents[2][2] = {{0, 1}, {0, 1}}; // u and v intervals in the plane
};

// A surface of revolution: read and dumped, never given a NURBS form here.
class ON_RevSurface : public ON_Surface {
public:
    const char* ClassName() const override { return "ON_RevSurface"; }
    static const ON_RevSurface* Cast(const ON_Object* object) {
        return dynamic_cast<const ON_RevSurface*>(object);
    }
};

class ON_BrepFace;
class ON_SurfaceProxy : public ON_Surface {
public:
    const char* ClassName() const override { return "ON_SurfaceProxy"; }
    static const ON_SurfaceProxy* Cast(const ON_Object* object) {
        return dynamic_cast<const ON_SurfaceProxy*>(object);
    }
};

class ON_Brep;

// The parts of a brep, each by index into the brep's tables.
class ON_BrepEdge : public ON_Curve {
public:
    const char* ClassName() const override { return "ON_BrepEdge"; }
    static const ON_BrepEdge* Cast(const ON_Object* object) {
        return dynamic_cast<const ON_BrepEdge*>(object);
    }
    int m_c3i = -1;
};

class ON_BrepVertex : public ON_Point {
public:
    const char* ClassName() const override { return "ON_BrepVertex"; }
    static const ON_BrepVertex* Cast(const ON_Object* object) {
        return dynamic_cast<const ON_BrepVertex*>(object);
    }
};

struct ON_BrepTrim {
    int m_c2i = -1; // 2D curve
    int m_ei = -1;  // edge, -1 for none (a singular trim)
};

struct ON_BrepLoop {
    std::vector<int> m_ti;
};

class ON_BrepFace : public ON_SurfaceProxy {
public:
    const char* ClassName() const override { return "ON_BrepFace"; }
    static const ON_BrepFace* Cast(const ON_Object* object) {
        return dynamic_cast<const ON_BrepFace*>(object);
    }
    int m_si = -1;
    std::vector<int> m_li;
};

class ON_Brep : public ON_Geometry {
public:
    const char* ClassName() const override { return "ON_Brep"; }
    static const ON_Brep* Cast(const ON_Object* object) { return dynamic_cast<const ON_Brep*>(object); }
    // One face, which has only its outer loop.
    bool IsSurface() const;
    // Every edge is used by one or two trims.
    bool IsManifold() const;
    // Manifold, with every edge used by exactly two trims.
    bool IsSolid() const;
    // The surface of the face; null when the index is out of the table.
    const ON_Surface* FaceSurface(int face) const;
    const ON_Curve* TrimCurve(int trim) const;
    const ON_Curve* EdgeCurve(int edge) const;
    void Dump(ON_TextLog& log) const override;
    bool Read(ON_BinaryArchive& archive) override;
    std::vector<std::unique_ptr<ON_Curve>> m_C2;
    std::vector<std::unique_ptr<ON_Curve>> m_C3;
    std::vector<std::unique_ptr<ON_Surface>> m_S;
    std::vector<ON_BrepEdge> m_E;
    std::vector<ON_BrepTrim> m_T;
    std::vector<ON_BrepLoop> m_L;
    std::vector<ON_BrepFace> m_F;
};

// --- Annotations ---

// A 4 x 4 transform, row-major, acting on column vectors.
class ON_Xform {
public:
    double m_xform[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    ON_3dPoint operator*(const ON_3dPoint& p) const;
};

struct ON_2dPoint {
    double x = 0, y = 0;
};

// The annotation types of both generations.
enum ON_AnnotationType {
    dtNothing = 0,
    dtDimLinear = 1,
    dtDimAligned = 2,
    dtDimAngular = 3,
    dtDimDiameter = 4,
    dtDimRadius = 5,
    dtLeader = 6,
    dtTextBlock = 7,
    dtDimOrdinate = 8,
};

class ON_AnnotationArrow : public ON_Geometry {
public:
    const char* ClassName() const override { return "ON_AnnotationArrow"; }
    static const ON_AnnotationArrow* Cast(const ON_Object* object) {
        return dynamic_cast<const ON_AnnotationArrow*>(object);
    }
    ON_3dPoint Head() const { return m_head; }
    ON_3dPoint Tail() const { return m_tail; }
    void Dump(ON_TextLog& log) const override;
    bool Read(ON_BinaryArchive& archive) override;
    ON_3dPoint m_tail, m_head;
};

// A first-generation annotation: its type, user text, plane, text height and font face.
class ON_Annotation : public ON_Geometry {
public:
    const char* ClassName() const override { return "ON_Annotation"; }
    static const ON_Annotation* Cast(const ON_Object* object) {
        return dynamic_cast<const ON_Annotation*>(object);
    }
    ON_AnnotationType Type() const { return ON_AnnotationType(m_type); }
    const ON_wString& UserText() const { return m_usertext; }
    const ON_Plane& Plane() const { return m_plane; }
    void Dump(ON_TextLog& log) const override;
    bool Read(ON_BinaryArchive& archive) override;
    int m_type = dtNothing;
    ON_wString m_usertext;
    ON_Plane m_plane;
    double m_textheight = 1;
    ON_wString m_fontface;
};

class ON_TextEntity : public ON_Annotation {
public:
    const char* ClassName() const override { return "ON_TextEntity"; }
    static const ON_TextEntity* Cast(const ON_Object* object) {
        return dynamic_cast<const ON_TextEntity*>(object);
    }
};

class ON_AnnotationTextDot : public ON_Point {
public:
    const char* ClassName() const override { return "ON_AnnotationTextDot"; }
    static const ON_AnnotationTextDot* Cast(const ON_Object* object) {
        return dynamic_cast<const ON_AnnotationTextDot*>(object);
    }
    void Dump(ON_TextLog& log) const override;
    bool Read(ON_BinaryArchive& archive) override;
    ON_wString m_text;
};

// A second-generation annotation: points in its plane's coordinates (the ECS), a dimension-style index.
class ON_Annotation2 : public ON_Geometry {
public:
    const char* ClassName() const override { return "ON_Annotation2"; }
    static const ON_Annotation2* Cast(const ON_Object* object) {
        return dynamic_cast<const ON_Annotation2*>(object);
    }
    int Index() const { return m_index; }
    int PointCount() const { return int(m_points.size()); }
    const std::vector<ON_2dPoint>& Points() const { return m_points; }
    const ON_wString& UserText() const { return m_usertext; }
    bool IsLeader() const { return m_type == dtLeader; }
    bool IsText() const { return m_type == dtTextBlock; }
    bool IsDimension() const { return m_type >= dtDimLinear && m_type <= dtDimRadius; }
    // From the plane's coordinates to the world's; false when the plane's axes are not a frame.
    bool GetECStoWCSXform(ON_Xform& xform) const;
    void Dump(ON_TextLog& log) const override;
    bool Read(ON_BinaryArchive& archive) override;
    int m_type = dtNothing;
    int m_index = 0;
    ON_Plane m_plane;
    std::vector<ON_2dPoint> m_points;
    ON_wString m_usertext;
};

// The dimension style the leaders of style 0 take.
class ON_DimStyle {
public:
    void SetDefaults() { *this = ON_DimStyle(); }
    double ArrowSize() const { return m_arrowsize; }
    int ArrowType() const { return m_arrowtype; }
    double m_arrowsize = 1.0;
    int m_arrowtype = 0; // a solid triangle
};

// --- The archive ---

class ON_BinaryArchive {
public:
    virtual ~ON_BinaryArchive() = default;

    bool Read3dmStartSection(int* version, ON_String& comments);
    bool Read3dmProperties(ON_3dmProperties& properties);
    bool Read3dmSettings(ON_3dmSettings& settings);

    // Table calls: Begin gives false when the next chunk is not that table (nothing is consumed) or is
    // damaged (it is skipped when its end lies inside the file); an item call gives 1 with an item (the
    // caller owns it), 0 at the end of the table and -1 for a damaged item; End steps past the table's
    // end and gives false when there is no sound end.
    bool BeginRead3dmBitmapTable() { return BeginTable(kOnBitmapTable); }
    int Read3dmBitmap(ON_Bitmap** bitmap);
    bool EndRead3dmBitmapTable() { return EndTable(); }
    bool BeginRead3dmMaterialTable() { return BeginTable(kOnMaterialTable); }
    int Read3dmMaterial(ON_Material** material);
    bool EndRead3dmMaterialTable() { return EndTable(); }
    bool BeginRead3dmLayerTable() { return BeginTable(kOnLayerTable); }
    int Read3dmLayer(ON_Layer** layer);
    bool EndRead3dmLayerTable() { return EndTable(); }
    bool BeginRead3dmGroupTable() { return BeginTable(kOnGroupTable); }
    int Read3dmGroup(ON_Group** group);
    bool EndRead3dmGroupTable() { return EndTable(); }
    bool BeginRead3dmLightTable() { return BeginTable(kOnLightTable); }
    int Read3dmLight(ON_Light** light, ON_3dmObjectAttributes* attributes);
    bool EndRead3dmLightTable() { return EndTable(); }
    bool BeginRead3dmObjectTable() { return BeginTable(kOnObjectTable); }
    // 1 with an object; 3 with none for a class version newer than this reader; 0 at the end; -1 damaged.
    int Read3dmObject(ON_Object** object, ON_3dmObjectAttributes* attributes, unsigned int filter);
    bool EndRead3dmObjectTable() { return EndTable(); }
    // A user table: its 16-byte id, then its contents.
    bool BeginRead3dmUserTable(unsigned char id[16]);
    bool Read3dmAnonymousUserTable(ON_3dmGoo& goo);
    bool EndRead3dmUserTable() { return EndTable(); }
    // The end mark's file length; false when it is missing, damaged or not the file's length.
    bool Read3dmEndMark(std::size_t* fileLength);

    int Archive3dmVersion() const { return mVersion; }
    // The compact layout of our test writer rather than the 3DM layout of other writers.
    bool IsCompactLayout() const { return mCompact; }

    // Field reads inside the current record: false once the record's content is exhausted.
    bool ReadInt(int32_t& value);
    bool ReadDouble(double& value);
    bool ReadPoint(ON_3dPoint& point);
    bool ReadPlane(ON_Plane& plane);
    bool ReadColor(ON_Color& color);
    bool ReadString(ON_wString& text);
    bool ReadBytes(void* out, std::size_t count);
    // A count of items of `itemSize` bytes each that the record can still hold.
    bool ReadCount(int32_t& count, std::size_t itemSize);
    bool ReadCompressedBuffer(std::string& raw);
    std::size_t RecordBytesLeft() const { return mRecordEnd - mRecordPos; }
    // A nested curve or surface of a polycurve or brep: its class code, version and data.
    std::unique_ptr<ON_Object> ReadNestedObject();

    // Fields of the 3DM layout inside the current record.
    bool ReadByte(unsigned char& value);
    bool ReadUtf16String(ON_wString& text);
    // A chunk inside the current record: its typecode and, for a short chunk, its value. The field reads
    // stay inside its content (its CRC checked and left out) until LeaveChunk steps past it.
    bool EnterChunk(uint32_t& typecode, int64_t& value);
    bool LeaveChunk();
    // False when the chunk entered last has a CRC that differs over all its content: damage, for a
    // chunk that holds no chunks.
    bool IsChunkCrcSound() const { return mOpenChunks.empty() || !mOpenChunks.back().pending; }
    // A buffer of the 3DM layout, of at most `maxSize` raw bytes.
    bool ReadStandardBuffer(std::string& raw, std::size_t maxSize);
    // A class chunk inside the current record: the object, a plain ON_Object for a class this reader does
    // not know, null when damaged.
    std::unique_ptr<ON_Object> ReadStandardClass();

protected:
    explicit ON_BinaryArchive(std::FILE* file);

private:
    struct Chunk {
        uint32_t typecode = 0;
        uint64_t begin = 0; // of the content
        uint64_t end = 0;   // past the content
    };
    bool ReadChunkHeader(Chunk& chunk);
    bool PeekTypecode(uint32_t& typecode);
    bool Seek(uint64_t offset);
    bool BeginTable(uint32_t typecode);
    bool EndTable();
    // The next record of the open table into the record buffer: 1, 0 at the table's end, -1 damaged.
    int NextRecord(uint32_t typecode);
    bool LoadRecord(const Chunk& chunk);
    template <class T>
    int ReadTableItem(T** item);
    // The 3DM layout's start, settings, items and user tables (OpenNurbsStandard.cpp).
    bool ReadStandardStart(const Chunk& comment, ON_String& comments);
    bool ReadStandardSettings(ON_3dmSettings& settings);
    int ReadStandardLayer(ON_Layer** layer);
    int ReadStandardLight(ON_Light** light, ON_3dmObjectAttributes* attributes);
    int ReadStandardObject(ON_Object** object, ON_3dmObjectAttributes* attributes);
    // A light's or object's record: its class chunk and its attributes chunk.
    int ReadStandardItem(uint32_t record, uint32_t attributesChunk, std::unique_ptr<ON_Object>& object,
                         ON_3dmObjectAttributes& attributes);
    bool ReadStandardAttributes(ON_3dmObjectAttributes& attributes);
    bool BeginStandardUserTable(unsigned char id[16]);
    // The id and data of the class chunk just entered, its data chunk left again.
    std::unique_ptr<ON_Object> ReadClassContent();
    // Steps over the rest of the open table's items: 0 at its end, -1 when it has no sound end.
    int SkipRecords();

    std::FILE* mFile;
    uint64_t mFileSize = 0;
    int mVersion = 0;
    std::vector<Chunk> mTables;
    std::string mRecord;
    std::size_t mRecordPos = 0;
    std::size_t mRecordEnd = 0; // where the field reads stop: the record's or a chunk's end
    // A chunk entered inside the record. Its CRC covers its own bytes but not those of the chunks it
    // holds: one whose CRC differs over all its content is checked again on leaving, without the
    // chunks entered inside it, when it has been read to its end.
    struct OpenChunk {
        std::size_t start = 0, contentEnd = 0, end = 0, outerEnd = 0;
        bool pending = false;
        uint32_t stored = 0;
        std::vector<std::pair<std::size_t, std::size_t>> inner;
    };
    std::vector<OpenChunk> mOpenChunks;
    bool mCompact = true;
    int mNesting = 0;
};

class ON_BinaryFile : public ON_BinaryArchive {
public:
    ON_BinaryFile(ON::archive_mode mode, std::FILE* file) : ON_BinaryArchive(file) { (void)mode; }
};

// The object a class code names, empty; null for a code this reader does not know.
std::unique_ptr<ON_Object> ON_MakeObject(ON_ClassCode code);
