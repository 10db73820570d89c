// The kit's drawing database: header variables, the symbol tables (layers, line types, text and dimension
// styles, application names, viewports, blocks), model and paper space with their layouts, the entities
// the exporters make, every object with its handle and owner; its audit and its DXF writer.
#pragma once

#include "DwgKit/OdError.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OdStreamBuf;
class OdDbDatabase;

// An object's handle; 0 is no object.
using OdDbObjectId = uint64_t;

struct OdGePoint3d {
    double x = 0, y = 0, z = 0;
};
using OdGeVector3d = OdGePoint3d;

// A true colour; the kit's colour method 0xC2 (by red, green and blue).
struct OdCmColor {
    uint8_t red = 255, green = 255, blue = 255;
    bool byLayer = true;
    void setRGB(uint8_t r, uint8_t g, uint8_t b) { red = r, green = g, blue = b, byLayer = false; }
    // The nearest of the drawing-interchange colour numbers 1 to 9 (used where a file version has no
    // true colours); 256 by layer.
    int colorIndex() const;
};

// A calendar date and time.
struct OdDbDate {
    int month = 1, day = 1, year = 2000, hour = 0, minute = 0, second = 0, millisecond = 0;
    // The Julian day with the time as its fraction, as the header stores dates.
    double julian() const;
};

// File versions, by the kit's codes.
constexpr int kDwgVersionR12 = 16;   // "AC1009"
constexpr int kDwgVersionR13 = 19;   // "AC1012"
constexpr int kDwgVersionR14 = 21;   // "AC1014"
constexpr int kDwgVersionR2000 = 23; // "AC1015"
constexpr int kDwgVersionR2004 = 25; // "AC1018"
constexpr int kDwgVersionR2007 = 27; // "AC1021"
// The version text of a code; null for a code the kit does not write.
const char* DwgVersionText(int version);

// Entities. Each lives in one block (model or paper space) that owns it.
class OdDbEntity {
public:
    virtual ~OdDbEntity() = default;
    // The entity's DXF name ("LINE", ...).
    virtual const char* dxfName() const = 0;

    OdDbObjectId objectId() const { return mHandle; }
    OdDbObjectId ownerId() const { return mOwner; }
    void setColor(const OdCmColor& color) { mColor = color; }
    const OdCmColor& color() const { return mColor; }
    void setLinetype(OdDbObjectId id) { mLinetype = id; }
    OdDbObjectId linetypeId() const { return mLinetype; }
    void setLinetypeScale(double scale) { mLinetypeScale = scale; }
    double linetypeScale() const { return mLinetypeScale; }
    void setLayer(OdDbObjectId id) { mLayer = id; }
    OdDbObjectId layerId() const { return mLayer; }
    void setVisibility(bool visible) { mVisible = visible; }
    bool visible() const { return mVisible; }

private:
    friend class OdDbDatabase;
    OdDbObjectId mHandle = 0, mOwner = 0;
    OdCmColor mColor;
    OdDbObjectId mLinetype = 0; // 0: by layer
    OdDbObjectId mLayer = 0;    // 0: the database's layer "0"
    double mLinetypeScale = 1.0;
    bool mVisible = true;
};

class OdDbPoint : public OdDbEntity {
public:
    const char* dxfName() const override { return "POINT"; }
    OdGePoint3d position;
};

class OdDbLine : public OdDbEntity {
public:
    const char* dxfName() const override { return "LINE"; }
    OdGePoint3d start, end;
};

// A 3D polyline: its vertices, simple or (poly type 2) spline-fit as a cubic B-spline (curve type 6).
class OdDb3dPolyline : public OdDbEntity {
public:
    const char* dxfName() const override { return "POLYLINE"; }
    void appendVertex(const OdGePoint3d& position) { vertices.push_back(position); }
    void setPolyType(int type) { polyType = type; }
    bool isSplineFit() const { return polyType == 2; }
    int curveType() const { return polyType == 2 ? 6 : 0; }
    std::vector<OdGePoint3d> vertices;
    int polyType = 0;
};

class OdDbCircle : public OdDbEntity {
public:
    const char* dxfName() const override { return "CIRCLE"; }
    OdGePoint3d center;
    OdGeVector3d normal{0, 0, 1};
    double radius = 0;
};

// Angles in radians about the normal, measured in the plane's own x direction (the arbitrary-axis rule).
class OdDbArc : public OdDbCircle {
public:
    const char* dxfName() const override { return "ARC"; }
    double startAngle = 0, endAngle = 0;
};

class OdDbEllipse : public OdDbEntity {
public:
    const char* dxfName() const override { return "ELLIPSE"; }
    OdGePoint3d center;
    OdGeVector3d normal{0, 0, 1};
    OdGeVector3d majorAxis{1, 0, 0};
    double radiusRatio = 1, startAngle = 0, endAngle = 6.283185307179586;
};

// A spline by fit data (fit points, tangents, tolerance) or by NURBS data.
class OdDbSpline : public OdDbEntity {
public:
    const char* dxfName() const override { return "SPLINE"; }
    void setFitData(const std::vector<OdGePoint3d>& points, int degree, double tolerance,
                    const OdGeVector3d& startTangent, const OdGeVector3d& endTangent);
    void setNurbsData(int degree, bool rational, bool closed, bool periodic,
                      const std::vector<OdGePoint3d>& controlPoints, const std::vector<double>& knots,
                      const std::vector<double>& weights, double controlTolerance, double knotTolerance);
    int degree = 3;
    bool rational = false, closed = false, periodic = false;
    std::vector<OdGePoint3d> fitPoints, controlPoints;
    std::vector<double> knots, weights;
    OdGeVector3d startTangent, endTangent;
    double fitTolerance = 0, controlTolerance = 1e-7, knotTolerance = 1e-7;
};

// A filled quadrilateral: corners 0, 1, 3, 2 run round it.
class OdDbSolid : public OdDbEntity {
public:
    const char* dxfName() const override { return "SOLID"; }
    void setPointAt(int index, const OdGePoint3d& point) { corners[index & 3] = point; }
    OdGePoint3d corners[4];
};

class OdDbViewport : public OdDbEntity {
public:
    const char* dxfName() const override { return "VIEWPORT"; }
    OdGePoint3d center{5.25, 4, 0};
    double width = 10.5, height = 8;
};

// Symbol table records.
struct OdDbLayerTableRecord {
    OdDbObjectId id = 0;
    std::string name; // UTF-8
    OdCmColor color;
    bool locked = false, frozen = false, off = false;
};

struct OdDbLinetypeTableRecord {
    OdDbObjectId id = 0;
    std::string name, comments; // UTF-8
    double patternLength = 0;
    std::vector<double> dashes; // > 0 dash, < 0 gap, 0 dot
};

struct OdDbRegAppTableRecord {
    OdDbObjectId id = 0;
    std::string name;
};

// The active viewport's view.
struct OdDbViewportTableRecord {
    OdDbObjectId id = 0;
    std::string name = "*Active";
    OdGePoint3d viewCenter;
    double viewHeight = 1;
    double aspect = 1.5;
};

// The audit's report: the kit prints its lines through these.
class OdDbAuditInfo {
public:
    virtual ~OdDbAuditInfo() = default;
    virtual void printError(const std::string& name, const std::string& value, const std::string& validation,
                            const std::string& defaultValue) = 0;
    virtual void printInfo(const std::string& text) = 0;
    void setFixErrors(bool fix) { mFixErrors = fix; }
    bool fixErrors() const { return mFixErrors; }
    void setPrintDest(int destination) { mPrintDest = destination; }
    int printDest() const { return mPrintDest; }
    int numErrors = 0, numFixes = 0;

private:
    bool mFixErrors = false;
    int mPrintDest = 0;
};

class OdDbDatabase {
public:
    // The default content: layer "0"; line types ByBlock, ByLayer and Continuous; text style and
    // dimension style "Standard"; application name "ACAD"; the "*Active" viewport; model and paper space.
    // measurement 0 is imperial, 1 metric.
    explicit OdDbDatabase(int measurement = 0);
    ~OdDbDatabase();
    OdDbDatabase(const OdDbDatabase&) = delete;
    OdDbDatabase& operator=(const OdDbDatabase&) = delete;

    // Header variables.
    OdGePoint3d extmin{1e20, 1e20, 1e20}, extmax{-1e20, -1e20, -1e20};
    OdDbDate tdcreate, tdupdate;
    int tilemode = 1;
    int insunits = 0;
    int measurement = 0;

    // Tables. Adding a record gives it its id; a name the table holds already (without regard to case),
    // an empty name or one with characters symbol names refuse raises eDuplicateRecordName or
    // eInvalidInput.
    OdDbObjectId addLayer(OdDbLayerTableRecord record);
    OdDbObjectId addLinetype(OdDbLinetypeTableRecord record);
    OdDbObjectId addRegApp(const std::string& name);
    const OdDbLayerTableRecord* layer(OdDbObjectId id) const;
    const OdDbLinetypeTableRecord* linetype(OdDbObjectId id) const;
    const std::vector<OdDbLayerTableRecord>& layers() const { return mLayers; }
    std::vector<OdDbLinetypeTableRecord>& linetypes() { return mLinetypes; }
    const std::vector<OdDbLinetypeTableRecord>& linetypes() const { return mLinetypes; }
    const std::vector<OdDbRegAppTableRecord>& regApps() const { return mRegApps; }
    bool hasRegApp(const std::string& name) const;
    OdDbViewportTableRecord& activeViewport() { return mActive; }
    const OdDbViewportTableRecord& activeViewport() const { return mActive; }
    // Fits the active viewport's view to a box.
    void zoomExtents(const OdGePoint3d& minimum, const OdGePoint3d& maximum);

    // Appends an entity to model or paper space (the database owns it from then on) and gives its id.
    OdDbObjectId appendToModelSpace(std::unique_ptr<OdDbEntity> entity);
    OdDbObjectId appendToPaperSpace(std::unique_ptr<OdDbEntity> entity);
    const std::vector<std::unique_ptr<OdDbEntity>>& modelSpace() const { return mModel; }
    const std::vector<std::unique_ptr<OdDbEntity>>& paperSpace() const { return mPaper; }

    // Checks every object; with fixing on, errors are mended (a reference to a missing layer or line type
    // goes to layer "0" or by layer, a normal of zero length becomes +z, a negative radius its size).
    void auditDatabase(OdDbAuditInfo& audit);

    // Writes the drawing as DXF in a version (kDwgVersion...) with `precision` significant digits for
    // reals. DWG is not written: eInvalidVersion.
    void writeDxf(OdStreamBuf& stream, int version, int precision) const;

    // Handles of the fixed objects.
    OdDbObjectId nextHandle() { return mHandSeed++; }
    OdDbObjectId handSeed() const { return mHandSeed; }

private:
    friend class DxfWriter;
    OdDbObjectId append(std::vector<std::unique_ptr<OdDbEntity>>& space, OdDbObjectId owner,
                        std::unique_ptr<OdDbEntity> entity);
    std::vector<OdDbLayerTableRecord> mLayers;
    std::vector<OdDbLinetypeTableRecord> mLinetypes;
    std::vector<OdDbRegAppTableRecord> mRegApps;
    OdDbViewportTableRecord mActive;
    std::vector<std::unique_ptr<OdDbEntity>> mModel, mPaper;
    OdDbObjectId mHandSeed = 0x100;
};
