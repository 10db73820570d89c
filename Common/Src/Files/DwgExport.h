// The DWG/DXF export: the driver that writes the drawing through the drawing kit, and the converters that
// fill the kit's database with the drawing's layers, line types and entities.
#pragma once

#include "DwgKit/OdDbDatabase.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class DrawingEntity;
class DynArray;
class MeshEntity;
class ProgressDialog;
class String;
struct Vec3;

// The export's length unit code (1 inch, 2 foot, 3 feet and inches, 4 mm, 5 cm, 6 m) and the kit's file
// version code, set by the driver and read by the converters.
extern int32_t gDwgExportUnits;
extern int32_t gDwgExportVersion;
extern ProgressDialog* gDwgProgress;
// The clock of the header dates; tests set it.
extern time_t (*gDwgExportClock)();
// Counts the suffixes that make layer names unique, over the whole run.
extern int32_t gDwgLayerNameCounter;

// One written layer: the drawing's layer id, the record's id and the name it was written under.
struct DwgExportLayer {
    uint16_t drawingLayer;
    OdDbObjectId id;
    std::string name;
};
extern std::vector<DwgExportLayer>* gDwgExportLayers;

// The text as UTF-8, cut to at most `limit` bytes before a whole character.
std::string DwgUtf8(const String& text, size_t limit = std::string::npos);

// The factor that turns inches into the export unit.
double DwgExportUnitFactor();

// Fills an empty database with the drawing; scope 3 writes only the selected entities. Answers how many
// entities were left out because their kind has no writer.
int32_t DwgWriteDrawing(OdDbDatabase& database, int32_t scope);
bool DwgExportFilter(DrawingEntity* entity, int32_t scope);
// Writes one entity by its kind (a scaled copy in the export unit when `scaledCopy`); false when its kind
// has no writer.
bool DwgWriteEntity(DrawingEntity* entity, OdDbDatabase& database, bool scaledCopy);
// Colour, line type, visibility and layer of the drawing entity (none given: defaults), then appended to
// model space.
void DwgSetCommonProperties(DrawingEntity* entity, std::unique_ptr<OdDbEntity> kitEntity,
                            OdDbDatabase& database);
bool DwgFindLayerId(DrawingEntity* entity, OdDbObjectId* id);
bool DwgFindLinetypeId(DrawingEntity* entity, OdDbEntity* kitEntity, OdDbDatabase& database);

// Where DwgSetCommonProperties appends: model space, or a block of the database (a dimension's drawn form).
constexpr size_t kDwgModelSpace = size_t(-1);
extern size_t gDwgExportBlock;

// Texts and dimensions. Each dimension style's name takes the counter's value, which runs over the run.
extern int32_t gDwgDimStyleCounter;
bool DwgWriteText(DrawingEntity* entity, OdDbDatabase& database);
// Prefixes "%%u" to a text whose style byte is underline alone.
void DwgTextControlCodes(uint8_t styleByte, std::string& text);
bool DwgWriteDimension(DrawingEntity* entity, OdDbDatabase& database);
OdDbObjectId DwgMakeDimStyle(DrawingEntity* entity, OdDbDimension& kitDimension, OdDbDatabase& database,
                             const std::string& name);
// The program's measured-value mark "#" as the kit's "<>" ("#" alone: empty).
void DwgDimensionTextToKit(std::string& text);

// Layers and line types.
void DwgSanitizeLayerName(String& name);
bool DwgMakeNameUnique(std::vector<String>& used, String& name);
void DwgWriteLayers(OdDbDatabase& database);
void DwgWriteLineTypes(OdDbDatabase& database);
OdDbObjectId DwgAddLinetype(OdDbDatabase& database, const std::string& name, const std::string& description,
                            double patternLength, const std::vector<double>& dashes);

// Curves and polygons; each answers whether its kind has a writer (it may still write nothing).
bool DwgWritePoint(DrawingEntity* entity, OdDbDatabase& database);
bool DwgWritePolyline(DrawingEntity* entity, OdDbDatabase& database);
void DwgWritePolyline3d(DrawingEntity* entity, OdDbDatabase& database, bool doublePoints);
bool DwgWriteCircle(DrawingEntity* entity, OdDbDatabase& database);
void DwgWriteArc(DrawingEntity* entity, OdDbDatabase& database);
bool DwgWriteConic(DrawingEntity* entity, OdDbDatabase& database);
bool DwgWriteEllipse(DrawingEntity* entity, OdDbDatabase& database);
bool DwgWriteNurbCurve(DrawingEntity* entity, OdDbDatabase& database);
bool DwgWriteBSpline(DrawingEntity* entity, OdDbDatabase& database);
bool DwgWritePolygon(DrawingEntity* entity, OdDbDatabase& database);
// The kit's angles (degrees) of an arc or ellipse about its normal, which becomes +z when it was -z.
void DwgArcAngles(DrawingEntity* entity, Vec3& normal, double* startAngle, double* endAngle);
// The NURBS data of the entity's kernel edge; false when it has none.
bool GetCurveNurbsData(DrawingEntity* entity, int16_t* degree, int16_t* rational,
                       std::vector<Vec3>& controlPoints, std::vector<double>& knots,
                       std::vector<double>& weights);

// Solids, surfaces, kernel-held curves and meshes. A body goes out as a 3D solid holding the kernel's
// text of it, or faceted into polyface meshes in the R12 layout; a mesh of subtype 1 as a polyface mesh.
// Each answers true: its kind has a writer, even when nothing was written (a hidden entity, an infinite
// plane, an empty mesh).
bool DwgWriteSolidBody(DrawingEntity* entity, OdDbDatabase& database);
bool DwgWriteMesh(DrawingEntity* entity, OdDbDatabase& database);
// A new mesh (not in the drawing) of a solid's or surface's facets with its properties, faceted anew
// first with `refacet`; null when none can be made.
MeshEntity* DwgMeshFromBody(DrawingEntity* entity, bool refacet);
// Loosens a surface's faceting until it gives fewer faces than one polyface mesh holds; true when it did.
bool DwgLimitFacets(DrawingEntity* surface);
