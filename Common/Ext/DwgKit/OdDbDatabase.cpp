// The kit's drawing database: default content, tables, spaces and the audit.
#include "DwgKit/OdDbDatabase.h"
#include "DwgKit/OdDbBlockReference.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

// Handles of the default records; the writer gives the fixed table objects their own below 0x100.
constexpr OdDbObjectId kLayerZeroId = 0x10;
// The ids below stay under 0x100, where the handle seed starts, so a handle from nextHandle()
// cannot collide with them.
constexpr OdDbObjectId kContinuousId = 0x16;
constexpr OdDbObjectId kAcadAppId = 0x12;
constexpr OdDbObjectId kActiveViewportId = 0x29;
// The two space ids serve only as owners of appended entities; the spaces themselves are plain
// entity lists and have no entry in mBlocks.
constexpr OdDbObjectId kModelSpaceId = 0x1F;
constexpr OdDbObjectId kPaperSpaceId = 0x1B;

// Comparison goes byte by byte through the C locale's tolower, so it does not fold multi-byte
// UTF-8 letters as whole characters. The size test must come first because std::equal reads b for
// the full length of a, and the casts keep bytes above 127 from reaching tolower as negative
// values.
bool SameNameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Symbol names may not be empty nor hold the characters the interchange format reserves.
void CheckSymbolName(const std::string& name) {
    // An asterisk is among the refused characters, so names of the "*D1" kind cannot enter a table
    // through the add methods; addBlock does not run this check.
    if (name.empty() || name.find_first_of("<>/\\\":;?*|,=`\r\n") != std::string::npos)
        throw OdError(eInvalidInput);
}

// Works on any record type with a name member. The add methods call it before nextHandle(), so a
// refused name uses up no handle and leaves the table unchanged.
template <typename Record>
void CheckUnique(const std::vector<Record>& records, const std::string& name) {
    CheckSymbolName(name);
    for (const Record& record : records)
        if (SameNameNoCase(record.name, name))
            throw OdError(eDuplicateRecordName);
}

double Length(const OdGeVector3d& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

} // namespace

// The sources are tried in order: by layer, then the number a file gave (0, by block, counts as
// one), then a match on the RGB values.
int OdCmColor::colorIndex() const {
    if (byLayer)
        return 256;
    if (index >= 0)
        return index;
    static const struct {
        int index, r, g, b;
    } palette[] = {{1, 255, 0, 0},     {2, 255, 255, 0},   {3, 0, 255, 0},
                   {4, 0, 255, 255},   {5, 0, 0, 255},     {6, 255, 0, 255},
                   {7, 255, 255, 255}, {8, 128, 128, 128}, {9, 192, 192, 192}};
    // Nearest means the smallest sum of squared channel differences, and on a tie the earlier
    // entry wins. For example (200, 10, 10) is 3225 from entry 1 and 33032 from entry 8, so it
    // gives 1. Pure black would come out as 8, the closest grey, without the special case at the
    // return.
    int best = 7;
    long bestDistance = -1;
    for (const auto& entry : palette) {
        const long dr = red - entry.r, dg = green - entry.g, db = blue - entry.b;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance)
            best = entry.index, bestDistance = distance;
    }
    // Black draws as colour 7, which shows black on a light background.
    return red == 0 && green == 0 && blue == 0 ? 7 : best;
}

// Years are counted from March so that the leap day falls at the end of the counted year. For 1
// January 2000, a = 1, y = 6799 and m = 10, which gives day number 2451545; midnight adds a
// fraction of 0 and 18:00 adds 0.75.
double OdDbDate::julian() const {
    // The Julian day number of the Gregorian date, then the day's fraction from noon-based days.
    const int a = (14 - month) / 12;
    const int y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    const long jdn = day + (153 * m + 2) / 5 + 365L * y + y / 4 - y / 100 + y / 400 - 32045;
    const double fraction = (hour * 3600.0 + minute * 60.0 + second + millisecond / 1000.0) / 86400.0;
    return double(jdn) + fraction;
}

const char* DwgVersionText(int version) {
    switch (version) {
    case kDwgVersionR12:
        return "AC1009";
    case kDwgVersionR13:
        return "AC1012";
    case kDwgVersionR14:
        return "AC1014";
    case kDwgVersionR2000:
        return "AC1015";
    case kDwgVersionR2004:
        return "AC1018";
    case kDwgVersionR2007:
        return "AC1021";
    default:
        return nullptr;
    }
}

// Clearing the NURBS arrays leaves the fit points as the spline's only geometry; setNurbsData does
// the reverse.
void OdDbSpline::setFitData(const std::vector<OdGePoint3d>& points, int splineDegree, double tolerance,
                            const OdGeVector3d& start, const OdGeVector3d& end) {
    fitPoints = points;
    degree = splineDegree;
    fitTolerance = tolerance;
    startTangent = start;
    endTangent = end;
    controlPoints.clear(), knots.clear(), weights.clear();
}

void OdDbSpline::setNurbsData(int splineDegree, bool isRational, bool isClosed, bool isPeriodic,
                              const std::vector<OdGePoint3d>& controls, const std::vector<double>& knotValues,
                              const std::vector<double>& weightValues, double controlTol, double knotTol) {
    degree = splineDegree;
    rational = isRational, closed = isClosed, periodic = isPeriodic;
    controlPoints = controls;
    knots = knotValues;
    // Weights passed for a non-rational spline are dropped, so a filled weights list goes with the
    // rational flag.
    weights = isRational ? weightValues : std::vector<double>();
    controlTolerance = controlTol, knotTolerance = knotTol;
    fitPoints.clear();
}

OdDbDatabase::OdDbDatabase(int measurementValue) : measurement(measurementValue) {
    // The default records are pushed directly with their fixed ids, not through the add methods,
    // which would take handles from the seed.
    OdDbLayerTableRecord zero;
    zero.id = kLayerZeroId;
    zero.name = "0";
    zero.color.setRGB(255, 255, 255);
    mLayers.push_back(zero);
    OdDbLinetypeTableRecord continuous;
    continuous.id = kContinuousId;
    continuous.name = "Continuous";
    continuous.comments = "Solid line";
    mLinetypes.push_back(continuous);
    mRegApps.push_back({kAcadAppId, "ACAD"});
    mActive.id = kActiveViewportId;
}

OdDbDatabase::~OdDbDatabase() = default;

OdDbObjectId OdDbDatabase::addLayer(OdDbLayerTableRecord record) {
    CheckUnique(mLayers, record.name);
    record.id = nextHandle();
    mLayers.push_back(record);
    return record.id;
}

OdDbObjectId OdDbDatabase::addLinetype(OdDbLinetypeTableRecord record) {
    CheckUnique(mLinetypes, record.name);
    // These two names have no record in mLinetypes, so CheckUnique cannot find them and they are
    // refused here.
    if (SameNameNoCase(record.name, "ByLayer") || SameNameNoCase(record.name, "ByBlock"))
        throw OdError(eDuplicateRecordName);
    record.id = nextHandle();
    mLinetypes.push_back(record);
    return record.id;
}

OdDbObjectId OdDbDatabase::addRegApp(const std::string& name) {
    CheckUnique(mRegApps, name);
    const OdDbObjectId id = nextHandle();
    mRegApps.push_back({id, name});
    return id;
}

bool OdDbDatabase::hasRegApp(const std::string& name) const {
    return std::any_of(mRegApps.begin(), mRegApps.end(),
                       [&](const OdDbRegAppTableRecord& r) { return SameNameNoCase(r.name, name); });
}

// The pointer refers to an element of the vector, so a later addLayer may invalidate it; keep the
// id rather than the pointer.
const OdDbLayerTableRecord* OdDbDatabase::layer(OdDbObjectId id) const {
    for (const auto& record : mLayers)
        if (record.id == id)
            return &record;
    return nullptr;
}

const OdDbLinetypeTableRecord* OdDbDatabase::linetype(OdDbObjectId id) const {
    for (const auto& record : mLinetypes)
        if (record.id == id)
            return &record;
    return nullptr;
}

OdDbObjectId OdDbDatabase::addTextStyle(OdDbTextStyleTableRecord record) {
    CheckUnique(mTextStyles, record.name);
    // The constructor puts no "Standard" record in the table, so the name is reserved by this
    // test; addDimStyle does the same.
    if (SameNameNoCase(record.name, "Standard"))
        throw OdError(eDuplicateRecordName);
    record.id = nextHandle();
    mTextStyles.push_back(record);
    return record.id;
}

OdDbObjectId OdDbDatabase::addDimStyle(OdDbDimStyleTableRecord record) {
    CheckUnique(mDimStyles, record.name);
    if (SameNameNoCase(record.name, "Standard"))
        throw OdError(eDuplicateRecordName);
    record.id = nextHandle();
    mDimStyles.push_back(record);
    return record.id;
}

// Gives write access to a stored style, for setting variables after addDimStyle. The pointer lasts
// only until the table next grows.
OdDbDimStyleTableRecord* OdDbDatabase::dimStyle(OdDbObjectId id) {
    for (auto& record : mDimStyles)
        if (record.id == id)
            return &record;
    return nullptr;
}

const OdDbTextStyleTableRecord* OdDbDatabase::textStyle(const std::string& name) const {
    for (const auto& record : mTextStyles)
        if (SameNameNoCase(record.name, name))
            return &record;
    return nullptr;
}

const OdDbDimStyleTableRecord* OdDbDatabase::dimStyle(const std::string& name) const {
    for (const auto& record : mDimStyles)
        if (SameNameNoCase(record.name, name))
            return &record;
    return nullptr;
}

// Everything in out is replaced first, then the dimension's variables are laid over it by group
// code. With 41 = 2.5 in the style and 41 = 3 in the overrides, out.var(41) is 3, while a code
// that neither sets falls back to OdDimVarDefault. The overrides are applied even when the style
// is not found.
bool OdDbDatabase::effectiveDimStyle(const OdDbDimension& dimension, OdDbDimStyleTableRecord& out) const {
    const OdDbDimStyleTableRecord* style = dimStyle(dimension.dimStyle);
    out = style ? *style : OdDbDimStyleTableRecord();
    for (const auto& value : dimension.overrides)
        out.vars[value.first] = value.second;
    if (!dimension.arrowBlockOverride.empty())
        out.arrowBlock = dimension.arrowBlockOverride;
    return style != nullptr;
}

size_t OdDbDatabase::addAnonymousBlock() {
    // The number counts all blocks, named ones included: after two addBlock calls the next
    // anonymous block is "*D3".
    return addBlock("*D" + std::to_string(mBlocks.size() + 1), OdGePoint3d{});
}

size_t OdDbDatabase::addBlock(const std::string& name, const OdGePoint3d& origin) {
    OdDbBlockTableRecord block;
    block.name = name;
    block.origin = origin;
    // Three handles are taken in a row; in a fresh database they are 0x100, 0x101 and 0x102, and
    // the next object gets 0x103.
    block.id = nextHandle();
    block.beginId = nextHandle();
    block.endId = nextHandle();
    mBlocks.push_back(std::move(block));
    // The index stays valid as more blocks are added, which a pointer into mBlocks would not.
    return mBlocks.size() - 1;
}

OdDbObjectId OdDbDatabase::appendToBlock(size_t block, std::unique_ptr<OdDbEntity> entity) {
    if (block >= mBlocks.size())
        throw OdError(eInvalidInput);
    return append(mBlocks[block].entities, mBlocks[block].id, std::move(entity));
}

// OdDbDimStyleTableRecord::var falls back to this. Codes without a case, such as the tolerance and
// suppression switches, default to 0.
double OdDimVarDefault(int code) {
    switch (code) {
    case kDimScale:
    case kDimLfac:
    case kDimTfac:
        return 1;
    case kDimAsz:
    case kDimExe:
    case kDimTxt:
        return 0.18;
    case kDimExo:
        return 0.0625;
    case kDimGap:
        return 0.09;
    case kDimDec:
    case kDimTdec:
        return 4;
    default:
        return 0;
    }
}

OdRxClass* OdDbDimension::isA() const {
    // Indexed by Kind, so the names must keep the enum's order: kAngular2Line is 2 and picks the
    // third name. A new kind needs its name at the same position.
    static const char* const classes[] = {"OdDbRotatedDimension",      "OdDbAlignedDimension",
                                          "OdDb2LineAngularDimension", "OdDbDiametricDimension",
                                          "OdDbRadialDimension",       "OdDb3PointAngularDimension",
                                          "OdDbOrdinateDimension",     "OdDbDimension"};
    return OdRxClass::named(classes[kind]);
}

void OdDbDatabase::zoomExtents(const OdGePoint3d& minimum, const OdGePoint3d& maximum) {
    // Extents that were never grown, like the initial 1e20 to -1e20, have their minimum above
    // their maximum and leave the view unchanged.
    if (minimum.x > maximum.x || minimum.y > maximum.y)
        return;
    mActive.viewCenter = {(minimum.x + maximum.x) / 2, (minimum.y + maximum.y) / 2, 0};
    const double width = maximum.x - minimum.x, height = maximum.y - minimum.y;
    // The height must also be enough for the box's width. A 30 by 10 box at aspect 1.5 needs
    // max(10, 30 / 1.5) = 20. The 1e-9 floor keeps the height above zero for a box that is a
    // single point.
    mActive.viewHeight = std::max({height, width / mActive.aspect, 1e-9});
}

// Shared by model space, paper space and blocks. The handles of sub-records are reserved by
// counting them here, so vertices and attributes must be filled in before the entity is appended.
// A 3D polyline of three vertices that gets 0x100 also reserves 0x101 to 0x104, and the next
// entity gets 0x105.
OdDbObjectId OdDbDatabase::append(std::vector<std::unique_ptr<OdDbEntity>>& space, OdDbObjectId owner,
                                  std::unique_ptr<OdDbEntity> entity) {
    if (!entity)
        throw OdError(eNullObjectPointer);
    entity->mHandle = nextHandle();
    entity->mOwner = owner;
    // A 3D polyline's vertices and end marker take handles of their own in the file.
    if (auto* polyline = dynamic_cast<OdDb3dPolyline*>(entity.get()))
        mHandSeed += polyline->vertices.size() + 1;
    mHandSeed += entity->subRecordCount();
    mHandSeed += DxfReferenceExtraHandles(*entity);
    // Read before the move below, which leaves entity null.
    const OdDbObjectId id = entity->mHandle;
    space.push_back(std::move(entity));
    return id;
}

OdDbObjectId OdDbDatabase::appendToModelSpace(std::unique_ptr<OdDbEntity> entity) {
    return append(mModel, kModelSpaceId, std::move(entity));
}

OdDbObjectId OdDbDatabase::appendToPaperSpace(std::unique_ptr<OdDbEntity> entity) {
    return append(mPaper, kPaperSpaceId, std::move(entity));
}

void OdDbDatabase::auditDatabase(OdDbAuditInfo& audit) {
    const bool fix = audit.fixErrors();
    // Counts and prints one finding. The repair itself is left to the caller, so numFixes is right
    // only if each check mends its value when fix is set.
    auto report = [&](const OdDbEntity& entity, const char* name, const std::string& value,
                      const char* validation, const char* defaultValue) {
        char text[64];
        std::snprintf(text, sizeof text, "%s(%llX)", entity.dxfName(),
                      static_cast<unsigned long long>(entity.objectId()));
        audit.printError(std::string(text) + " " + name, value, validation, defaultValue);
        ++audit.numErrors;
        if (fix)
            ++audit.numFixes;
    };
    size_t checked = 0;
    // Pointers to the lists are gathered so that one loop covers model space, paper space and the
    // blocks made by addBlock.
    std::vector<std::vector<std::unique_ptr<OdDbEntity>>*> spaces{&mModel, &mPaper};
    for (auto& block : mBlocks)
        spaces.push_back(&block.entities);
    for (auto* space : spaces) {
        for (auto& owned : *space) {
            OdDbEntity& entity = *owned;
            ++checked;
            // Id 0 stands for layer "0" and is valid without a lookup, which is why the repair can
            // simply set 0; the line type check below treats 0 as by layer in the same way.
            if (entity.layerId() != 0 && !layer(entity.layerId())) {
                report(entity, "Layer", std::to_string(entity.layerId()), "Invalid", "0");
                if (fix)
                    entity.setLayer(0);
            }
            if (entity.linetypeId() != 0 && !linetype(entity.linetypeId())) {
                report(entity, "Linetype", std::to_string(entity.linetypeId()), "Invalid", "ByLayer");
                if (fix)
                    entity.setLinetype(0);
            }
            OdGeVector3d* normal = nullptr;
            double* radius = nullptr;
            // Arcs derive from OdDbCircle, so this cast covers them too. Entities of other types
            // leave both pointers null and skip the two geometry checks.
            if (auto* circle = dynamic_cast<OdDbCircle*>(&entity))
                normal = &circle->normal, radius = &circle->radius;
            else if (auto* ellipse = dynamic_cast<OdDbEllipse*>(&entity))
                normal = &ellipse->normal;
            if (normal && Length(*normal) < 1e-12) {
                report(entity, "Normal", "(0,0,0)", "Zero length", "(0,0,1)");
                if (fix)
                    *normal = {0, 0, 1};
            }
            // With fixing on, a radius of -2.5 becomes 2.5.
            if (radius && !(*radius >= 0)) {
                report(entity, "Radius", std::to_string(*radius), "Negative", "Its size");
                if (fix)
                    *radius = std::fabs(*radius);
            }
        }
    }
    char summary[160];
    // The entity count belongs to this run, but the error and fix counts live in the audit object
    // and are not reset here, so reusing that object adds to its earlier totals.
    std::snprintf(summary, sizeof summary, "Audited %zu entities, %d errors found, %d fixed", checked,
                  audit.numErrors, audit.numFixes);
    audit.printInfo(summary);
}

// File names are not compared, so adding the same picture twice makes two definitions with
// different handles.
OdDbObjectId OdDbDatabase::addImageDefinition(const std::string& sourceFileName, double width,
                                              double height) {
    OdDbRasterImageDef definition;
    definition.id = nextHandle();
    definition.sourceFileName = sourceFileName;
    definition.width = width, definition.height = height;
    imageDefinitions.push_back(definition);
    return definition.id;
}

const OdDbRasterImageDef* OdDbDatabase::imageDefinition(OdDbObjectId id) const {
    for (const OdDbRasterImageDef& definition : imageDefinitions)
        if (id != 0 && definition.id == id)
            return &definition;
    return nullptr;
}
