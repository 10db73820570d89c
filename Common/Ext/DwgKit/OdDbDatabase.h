// The kit's drawing database: header variables, the symbol tables (layers, line types, text and dimension
// styles, application names, viewports, blocks), model and paper space with their layouts, the entities
// the exporters make, every object with its handle and owner; its audit and its DXF writer.
#pragma once

#include "DwgKit/OdError.h"
#include "DwgKit/OdRxClass.h"

#include <cstdint>
#include <map>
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
    // The colour number a file gave (0 by block, 1 to 255, 256 by layer); -1 for a colour given by red,
    // green and blue.
    int16_t index = -1;
    void setRGB(uint8_t r, uint8_t g, uint8_t b) {
        red = r, green = g, blue = b, byLayer = false, index = -1;
    }
    void setColorIndex(int number) { index = int16_t(number), byLayer = number == 256; }
    bool isByColorIndex() const { return index >= 0; }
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
    // The entity's kit class, through which the host's converters are found.
    virtual OdRxClass* isA() const { return OdRxClass::named("OdDbEntity"); }
    // The records that follow the entity's own in a file (vertices, faces, the end marker), each with
    // a handle of its own.
    virtual size_t subRecordCount() const { return 0; }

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
    // As a file names them: the layer's and the line type's names (UTF-8), as the reader found them.
    std::string layerName = "0", linetypeName = "ByLayer";
    // The handle a file gave the entity; 0 for entities the kit made.
    OdDbObjectId fileHandle = 0;
    double thickness = 0;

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
    OdRxClass* isA() const override { return OdRxClass::named("OdDbPoint"); }
    OdGePoint3d position;
    OdGeVector3d normal{0, 0, 1};
};

class OdDbLine : public OdDbEntity {
public:
    const char* dxfName() const override { return "LINE"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDbLine"); }
    OdGePoint3d start, end;
    OdGeVector3d normal{0, 0, 1};
};

// A 3D polyline: its vertices, simple or (poly type 2) spline-fit as a cubic B-spline (curve type 6).
class OdDb3dPolyline : public OdDbEntity {
public:
    const char* dxfName() const override { return "POLYLINE"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDb3dPolyline"); }
    void appendVertex(const OdGePoint3d& position) { vertices.push_back(position); }
    void setPolyType(int type) { polyType = type; }
    bool isSplineFit() const { return polyType == 2; }
    int curveType() const { return polyType == 2 ? 6 : 0; }
    std::vector<OdGePoint3d> vertices;
    int polyType = 0; // 0 simple, 1 quadratic spline, 2 cubic spline
    bool closed = false;
};

class OdDbCircle : public OdDbEntity {
public:
    const char* dxfName() const override { return "CIRCLE"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDbCircle"); }
    OdGePoint3d center;
    OdGeVector3d normal{0, 0, 1};
    double radius = 0;
};

// Angles in radians about the normal, measured in the plane's own x direction (the arbitrary-axis rule).
class OdDbArc : public OdDbCircle {
public:
    const char* dxfName() const override { return "ARC"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDbArc"); }
    double startAngle = 0, endAngle = 0;
};

class OdDbEllipse : public OdDbEntity {
public:
    const char* dxfName() const override { return "ELLIPSE"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDbEllipse"); }
    OdGePoint3d center;
    OdGeVector3d normal{0, 0, 1};
    OdGeVector3d majorAxis{1, 0, 0};
    double radiusRatio = 1, startAngle = 0, endAngle = 6.283185307179586;
};

// A spline by fit data (fit points, tangents, tolerance) or by NURBS data.
class OdDbSpline : public OdDbEntity {
public:
    const char* dxfName() const override { return "SPLINE"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDbSpline"); }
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
    OdRxClass* isA() const override { return OdRxClass::named("OdDbSolid"); }
    void setPointAt(int index, const OdGePoint3d& point) { corners[index & 3] = point; }
    OdGePoint3d corners[4];
};

class OdDbViewport : public OdDbEntity {
public:
    const char* dxfName() const override { return "VIEWPORT"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDbViewport"); }
    OdGePoint3d center{5.25, 4, 0};
    double width = 10.5, height = 8;
    // 1 is the paper-space viewport itself; 2 and up look into model space.
    int number = 1;
    // The view: its target, its direction (towards the eye), its centre in the view's own plane, its
    // height in model units and its twist (radians).
    OdGePoint3d viewTarget, viewCenter;
    OdGeVector3d viewDirection{0, 0, 1};
    double viewHeight = 8, twistAngle = 0;
    // 0 scaled to fit, 1 custom, 2 and up the standard scales by their DWG numbers; DXF files carry none.
    int standardScaleType = 0;
    // The sheet's height over the view's.
    double customScale() const { return viewHeight != 0 ? height / viewHeight : 1; }
    bool nonRectClipOn = false;
    OdDbObjectId nonRectClipEntityId = 0;
};

// A lightweight polyline: plane vertices with bulges in the plane of its normal at its elevation.
class OdDbPolyline : public OdDbEntity {
public:
    const char* dxfName() const override { return "LWPOLYLINE"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDbPolyline"); }
    struct Vertex {
        double x = 0, y = 0, bulge = 0;
    };
    enum SegType { kLine, kArc, kCoincident, kPoint, kEmpty };
    unsigned numVerts() const { return unsigned(vertices.size()); }
    // The segment that starts at vertex i (the closing one for the last vertex of a closed polyline).
    SegType segType(unsigned i) const;
    // Vertex i in world coordinates.
    OdGePoint3d pointAt(unsigned i) const;
    // The arc of an arc segment: its centre in world coordinates.
    OdGePoint3d arcCenter(unsigned i) const;
    std::vector<Vertex> vertices;
    bool closed = false;
    double constantWidth = 0, elevation = 0;
    OdGeVector3d normal{0, 0, 1};
};

// A 2D polyline: vertices with their kinds in the plane of its normal.
class OdDb2dPolyline : public OdDbEntity {
public:
    const char* dxfName() const override { return "POLYLINE"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDb2dPolyline"); }
    enum VertexType { kSimpleVertex, kControlVertex, kFitVertex, kCurveFitVertex };
    enum PolyType { kSimplePoly, kFitCurvePoly, kQuadSplinePoly, kCubicSplinePoly };
    struct Vertex {
        OdGePoint3d position; // world coordinates
        VertexType type = kSimpleVertex;
    };
    std::vector<Vertex> vertices;
    PolyType polyType = kSimplePoly;
    bool closed = false;
    double defaultStartWidth = 0, defaultEndWidth = 0;
    OdGeVector3d normal{0, 0, 1};
};

// A half-infinite and an infinite line: a base point and a unit direction.
class OdDbRay : public OdDbEntity {
public:
    const char* dxfName() const override { return "RAY"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDbRay"); }
    OdGePoint3d basePoint;
    OdGeVector3d unitDir{1, 0, 0};
};

class OdDbXline : public OdDbRay {
public:
    const char* dxfName() const override { return "XLINE"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDbXline"); }
};

// A hatch's boundary: loops of a polyline or of edges, in the hatch's plane coordinates.
class OdDbHatch : public OdDbEntity {
public:
    const char* dxfName() const override { return "HATCH"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDbHatch"); }
    struct Edge {
        enum Kind { kLine = 1, kCircArc = 2, kEllipArc = 3, kSpline = 4 } kind = kLine;
        double start[2] = {0, 0}, end[2] = {0, 0}; // line
        double center[2] = {0, 0}, majorAxis[2] = {1, 0};
        double radius = 0, ratio = 1, startAngle = 0, endAngle = 0; // arcs: angles in degrees
        bool counterClockwise = true;
        int degree = 3;
        bool rational = false, periodic = false;
        std::vector<double> knots, weights;
        std::vector<OdGePoint3d> controlPoints; // z = 0
    };
    struct Loop {
        bool isPolyline = false, closed = true;
        std::vector<OdDbPolyline::Vertex> vertices; // polyline loops
        std::vector<Edge> edges;                    // edge loops
    };
    std::vector<Loop> loops;
    double elevation = 0;
    OdGeVector3d normal{0, 0, 1};
};

// A single-line text. Its string, like every text the kit hands over, is 8-bit text in the system code
// page (Windows-1252), with \U+XXXX for the characters it lacks; a file in a Japanese code page keeps its
// Shift_JIS bytes (OdDbDatabase::textCodePage).
class OdDbText : public OdDbEntity {
public:
    const char* dxfName() const override { return "TEXT"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDbText"); }
    OdGePoint3d position;
    OdGeVector3d normal{0, 0, 1};
    double height = 0, rotation = 0, widthFactor = 1; // rotation in radians
    int horizontalMode = 0, verticalMode = 0;
    std::string textString;
    std::string textStyle = "Standard"; // the text style's name
};

// A multi-line text: its contents as the file holds them, with their format codes.
class OdDbMText : public OdDbEntity {
public:
    const char* dxfName() const override { return "MTEXT"; }
    OdRxClass* isA() const override { return OdRxClass::named("OdDbMText"); }
    OdGePoint3d location;
    OdGeVector3d normal{0, 0, 1};
    double textHeight = 0, rotation = 0, width = 0; // rotation in radians
    std::string contents;
    std::string textStyle = "Standard";
};

// Dimension style variables by their group codes.
enum OdDimVar {
    kDimScale = 40,
    kDimAsz = 41,
    kDimExo = 42,
    kDimExe = 44,
    kDimTp = 47,
    kDimTm = 48,
    kDimTol = 71,
    kDimSe1 = 75,
    kDimSe2 = 76,
    kDimTad = 77,
    kDimTxt = 140,
    kDimLfac = 144,
    kDimTfac = 146,
    kDimGap = 147,
    kDimDec = 271,
    kDimTdec = 272,
    kDimTzin = 284,
};
// The value a style has for a variable it does not set (the imperial defaults).
double OdDimVarDefault(int code);

// A dimension of any kind, with its definition points named by their group codes: 10 the definition
// point, 11 the text's middle point, 13 to 16 as the kind uses them.
class OdDbDimension : public OdDbEntity {
public:
    enum Kind { kRotated, kAligned, kAngular2Line, kDiametric, kRadial, kAngular3Point, kOrdinate, kOther };
    explicit OdDbDimension(Kind kind = kRotated) : kind(kind) {}
    const char* dxfName() const override { return "DIMENSION"; }
    OdRxClass* isA() const override;
    Kind kind;
    OdGePoint3d defPoint, textPosition, point13, point14, point15, point16;
    OdGeVector3d normal{0, 0, 1};
    double rotation = 0, textRotation = 0, leaderLength = 0; // radians
    bool ordinateX = false, userTextPosition = false;
    std::string text;                  // 8-bit as a text's string; "<>" stands for the measured value
    std::string dimStyle = "Standard"; // the style's name
    std::string block;                 // the anonymous block that draws it
    std::map<int, double> overrides;   // the dimension's own style variables
    std::string arrowBlockOverride;    // its own arrow block's name, when it has one
};

struct OdDbTextStyleTableRecord {
    OdDbObjectId id = 0;
    std::string name, fileName, typeface; // UTF-8; no typeface for a shape font
    bool bold = false, italic = false, isShapeFile = false;
    int characterSet = 0, pitchAndFamily = 0;
    void setFont(const std::string& face, bool isBold, bool isItalic, int charset, int pitch) {
        typeface = face, bold = isBold, italic = isItalic, characterSet = charset, pitchAndFamily = pitch;
    }
};

struct OdDbDimStyleTableRecord {
    OdDbObjectId id = 0;
    std::string name;
    std::map<int, double> vars; // by group code (OdDimVar)
    std::string arrowBlock;     // DIMBLK's block name; empty for the default arrow
    double var(int code) const {
        const auto found = vars.find(code);
        return found == vars.end() ? OdDimVarDefault(code) : found->second;
    }
    void setVar(int code, double value) { vars[code] = value; }
};

// An entity the kit reads without a model of its own: its class (for the host's converters) and its
// groups as the file gave them.
class OdDbGenericEntity : public OdDbEntity {
public:
    OdDbGenericEntity(std::string name, const char* kitClass) : mName(std::move(name)), mClass(kitClass) {}
    const char* dxfName() const override { return mName.c_str(); }
    OdRxClass* isA() const override { return OdRxClass::named(mClass); }
    std::vector<std::pair<int, std::string>> groups;

private:
    std::string mName;
    const char* mClass;
};

// A raster image's definition: the picture's file and its size in pixels.
struct OdDbRasterImageDef {
    OdDbObjectId id = 0;
    std::string sourceFileName; // UTF-8
    double width = 1, height = 1;
};

// A block table record as a file gave it: model space, a paper-space layout's block or a block
// definition, with its base point and entities.
struct OdDbBlockTableRecord {
    std::string name;                            // UTF-8
    OdDbObjectId id = 0, beginId = 0, endId = 0; // blocks the kit writes: record, BLOCK and ENDBLK
    OdGePoint3d origin;
    std::vector<std::unique_ptr<OdDbEntity>> entities;
    bool isLayout() const { return layout >= 0; }
    int layout = -1; // index into the database's layouts
};

// A layout of the layout dictionary: its name, tab order (0 model space) and block's name.
struct OdDbLayout {
    std::string name, blockName;
    int tabOrder = 0;
};

// Symbol table records.
struct OdDbLayerTableRecord {
    OdDbObjectId id = 0;
    std::string name; // UTF-8
    OdCmColor color;
    bool locked = false, frozen = false, off = false;
    std::string linetypeName = "Continuous";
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
    OdDbObjectId addTextStyle(OdDbTextStyleTableRecord record);
    OdDbObjectId addDimStyle(OdDbDimStyleTableRecord record);
    const std::vector<OdDbTextStyleTableRecord>& textStyles() const { return mTextStyles; }
    const std::vector<OdDbDimStyleTableRecord>& dimStyles() const { return mDimStyles; }
    OdDbDimStyleTableRecord* dimStyle(OdDbObjectId id);
    // By name, without regard to case; null when the table has none.
    const OdDbTextStyleTableRecord* textStyle(const std::string& name) const;
    const OdDbDimStyleTableRecord* dimStyle(const std::string& name) const;
    // The dimension's style with its own variables over it; false, and the defaults, when the style it
    // names is not in the table.
    bool effectiveDimStyle(const OdDbDimension& dimension, OdDbDimStyleTableRecord& out) const;
    // The file's code page: 932 for a Japanese one (its texts keep their Shift_JIS bytes), else 1252.
    int textCodePage() const { return codePage == "ANSI_932" ? 932 : 1252; }
    std::string codePage = "ANSI_1252";

    // Anonymous blocks the exporters fill (a dimension's graphics): the index of a new one named "*D<n>".
    size_t addAnonymousBlock();
    // A named block with its base point (for block references to place).
    size_t addBlock(const std::string& name, const OdGePoint3d& origin);
    OdDbObjectId appendToBlock(size_t block, std::unique_ptr<OdDbEntity> entity);
    const std::vector<OdDbBlockTableRecord>& writtenBlocks() const { return mBlocks; }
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

    // A drawing read from a file (readDxf): its block table records in table order, model space first,
    // the layouts of its layout dictionary and the current layout's name; the file's length unit code
    // of the header (INSUNITS) and its version text.
    std::vector<OdDbBlockTableRecord> blockRecords;
    std::vector<OdDbLayout> layouts;
    std::string currentLayout = "Model", fileVersion;
    // Replaces the content by the DXF drawing of the text (R12 and R13 to R2018; names in the file's code
    // page, or UTF-8 from R2007). A text that is no drawing raises OdError_FileException with the file's
    // name and the reason: eInvalidVersion for a DWG binary file, eFileInternalError for damage.
    void readDxf(const std::string& text, const std::string& fileName);
    void setReadLayers(std::vector<OdDbLayerTableRecord> layers);
    void setReadStyles(std::vector<OdDbTextStyleTableRecord> textStyles,
                       std::vector<OdDbDimStyleTableRecord> dimStyles);

    // Raster image definitions by their handles (IMAGEDEF objects); adding one gives it its handle.
    std::vector<OdDbRasterImageDef> imageDefinitions;
    OdDbObjectId addImageDefinition(const std::string& sourceFileName, double width, double height);
    const OdDbRasterImageDef* imageDefinition(OdDbObjectId id) const;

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
    std::vector<OdDbTextStyleTableRecord> mTextStyles;
    std::vector<OdDbDimStyleTableRecord> mDimStyles;
    std::vector<OdDbBlockTableRecord> mBlocks;
    OdDbViewportTableRecord mActive;
    std::vector<std::unique_ptr<OdDbEntity>> mModel, mPaper;
    OdDbObjectId mHandSeed = 0x100;
};
