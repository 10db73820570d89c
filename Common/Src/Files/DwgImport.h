// The DWG/DXF import: the driver that has the drawing kit read a file, the converters that turn the kit's
// entities into drawing entities, and the walk over the kit's block table with its layers and layouts.
#pragma once

#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/RgbColor.h"

#include "DwgKit/OdDbDatabase.h"

#include <cstdint>
#include <string>
#include <vector>

// Each converter casts the entity to its own class; another class there is the kit's error.
template <typename Kit>
Kit& AsKit(OdDbEntity* entity) {
    auto* cast = dynamic_cast<Kit*>(entity);
    if (!cast)
        throw OdError(eNotThatKindOfClass);
    return *cast;
}

inline Vec3 KitVec(const OdGePoint3d& p) {
    return Vec3{p.x, p.y, p.z};
}

class DimensionEntity;
class DrawingEntity;
class GroupEntity;
class MeshEntity;
class SurfaceEntity;
class TextEntity;

// Set by the driver: the file's length unit code (1 inch, 2 foot, 4 mm, 5 cm, 6 m) and whether the
// paper-space layouts come in too.
extern int16_t gDwgImportUnits;
extern int16_t gDwgIncludeLayouts;

// --- the converter registry ---
class OdDbEntity_Dumper : public OdRxObject {
public:
    static OdRxClass* ClassDescriptor();
    virtual void Convert(OdDbEntity* entity);
};
extern OdRxClass* gDumperClass;
// Errors 143 when the class exists, 116 when it does not.
void CreateDumperClass();
void DeleteDumperClass();

class DwgConverterSet;
class DwgImportConverters {
public:
    DwgImportConverters() = default;
    ~DwgImportConverters();
    DwgImportConverters(const DwgImportConverters&) = delete;
    DwgImportConverters& operator=(const DwgImportConverters&) = delete;
    void Install();
    void Uninstall();
    bool Installed() const { return mSet != nullptr; }

private:
    DwgConverterSet* mSet = nullptr;
};

// The converters of texts and dimensions by kit class name; null for other classes.
OdDbEntity_Dumper* DwgAnnotationConverter(const char* kitClass);

// Two points coincide for the converters when every coordinate is within 1e-6.
bool PointsMatch(const Vec3& a, const Vec3& b);
// The converters of meshes, faces, 2D solids, traces and modeller entities by kit class name; null for
// other classes.
OdDbEntity_Dumper* DwgSurfaceConverter(const char* kitClass);
// Adds the quad P0..P3 to the mesh, as a triangle when two corners coincide (every coordinate within
// 1e-6), or nothing when only P1 and P3 do; the hint sizes the mesh's blocks at its first face. 1 when a
// face was added.
int16_t AddMeshQuad(MeshEntity* mesh, const Vec3 p[4], int32_t hint);
// A one-face mesh through the face's corners: a triangle when two corners lie within 0.0001 of each
// other, else the quad.
MeshEntity* MakeFaceMesh(const Vec3 p[4]);
// Modeller entities whose body data the kernel could not restore, counted over one import.
extern int32_t gDwgSkippedBodies;

// --- texts and dimensions ---
// The database being imported (set by the walk).
extern const OdDbDatabase* gImportDatabase;
// The code page of the file's 8-bit texts: 932 (Shift_JIS) or 1252; set by the walk.
extern int gDwgTextCodePage;
// Pairs of a Shift_JIS code and its UTF-16 code, ended by a pair of zeros.
extern const uint16_t gShiftJisTable[][2];
char16_t ShiftJisToUnicode(uint16_t code);
int TextHexDigitValue(int ch);
// Drops one format code that opens a text (\A1; and the like, or \L).
void StripLeadingFormatCode(std::string& text);
// Translates the percent and backslash codes of an 8-bit text in place; 4 when it asked for underlining,
// else 0. With a text entity, font codes give it the system's font and \pt codes its size.
int TranslateTextControlCodes(std::string& text, TextEntity* textEntity);
// The wide form of a cleaned 8-bit text: its \U+ and \M+ escapes decoded, its other bytes by the
// file's code page.
void DwgTextToWide(String& wide, const std::string& text);
// The arrow type of an arrow block's name (2 for none or an unknown name).
int16_t DwgArrowTypeOf(const std::string& blockName);
// The text entity of a kit text: its leading format code stripped, cleaned up, widened into `wide`, sized,
// turned and in its style's font; not added. Null when no text could be made.
TextEntity* DwgMakeImportedText(const OdGePoint3d& at, std::string text, double height, double rotation,
                                const std::string& styleName, String& wide);
void ImportDimensionStyle(DimensionEntity* dimension, const OdDbDimension& kitDimension);
void ImportDimensionText(DimensionEntity* dimension, const std::string& text);

// --- attributes and the palette ---
extern RgbColor gAciPalette[256];
extern GroupEntity* gImportOwner;
void TransferEntityAttributes(const OdDbEntity& kitEntity, DrawingEntity* entity);
// The colour an imported entity on the layer takes: the layer's when by layer, its own true colour, its
// colour number's (black for 0, 7, 256 and 257).
RgbColor DwgImportColour(const OdDbEntity& kitEntity, uint16_t layer);
void AddImportedEntity(DrawingEntity* entity);
void RemoveCoincidentPoints(std::vector<Vec3>& points);
// The sheet (surface subtype 28) swept from the curve, or the group's members, along the direction by
// the thickness, linked to them by kind 45; false, and nothing made, without a thickness or when it
// does not regenerate.
bool MakeExtrusionSurface(DrawingEntity* curve, const Vec3& direction, double thickness, SurfaceEntity** out);
bool MakeGroupExtrusionSurface(GroupEntity* group, const Vec3& direction, double thickness,
                               SurfaceEntity** out);
// The factor that turns a width in the file's unit into inches (the unit factor of the walk).
double DwgImportWidthFactor();

// --- block references, attribute definitions, images and viewports ---
class AuxViewEntity;
class ViewRecord;
// The name of an image's group: this text, "_" and the picture's file name.
constexpr uint32_t kDwgImageGroupText = 5997;
// The converters of those kit classes by name; null for other classes.
OdDbEntity_Dumper* DwgReferenceConverter(const char* kitClass);
// An attribute definition the walk gives the attribute texts of the same tag.
struct ImportAttributeDef {
    String tag;
    RgbColor colour{0, 0, 0};
    uint16_t layer = 0;
};
// Created on first use during an import, freed at its end.
extern std::vector<ImportAttributeDef>* gImportAttributeDefs;
extern std::vector<AuxViewEntity*>* gImportViews;
void DwgImportAddView(AuxViewEntity* view);
// The scale of a viewport's standard scale type (its DWG number); the custom scale for 0, 1 and others.
double StandardScaleFactor(int type, double customScale);
// The auxiliary view of a paper-space viewport numbered 2 and up: its sheet corners, camera and scale.
AuxViewEntity* DwgImportViewport(long number, const Vec3& lowerLeft, const Vec3& upperRight, const Vec3& eye,
                                 const Vec3& reference, const Vec3& up, double scale);

// --- the walk ---
void DwgImportDatabase(OdDbDatabase& database);
// Places a copy of its block's group for each block reference the group holds, with the reference's
// attribute texts as members; references whose block is missing stay as they are.
void DwgResolveBlockReferences(GroupEntity* group);
// Takes a placed block's members out of the drawing and appends them again, deleting the references
// it held and the nested groups that are left empty.
void DwgFlattenGroup(GroupEntity* group);
// Links every visible entity of the import's model layer to each view (kind 126).
void DwgLinkModelToViews(const std::vector<AuxViewEntity*>& views);
void DwgImportEntity(OdDbEntity* entity);
void DwgImportMapId(OdDbObjectId id, DrawingEntity* entity);
// During the block walk: the entity joins the group's members, which the walk links to the group (block
// definitions) or moves into the drawing (model space and included layouts) once the record is read, so
// that a large space is not one long link chain. False outside the walk.
bool DwgImportCollectMember(GroupEntity* group, DrawingEntity* entity);
GroupEntity* DwgFindImportGroup(const String& name);
void DwgScaleImported(DrawingEntity* entity);
double DwgImportUnitFactor();

// --- layers, layouts and line types ---
struct ImportLayerRecord {
    RgbColor colour{0, 0, 0};
    uint8_t frozen = 0, off = 0, locked = 0;
    String linetype;
};
extern uint16_t gImportRootLayer;
void DwgCreateImportRootLayer(const String& name);
void DwgImportLayers(const OdDbDatabase& database);
void DwgImportLinetypes(const OdDbDatabase& database);
bool DwgBlockGroupName(const OdDbDatabase& database, const OdDbBlockTableRecord& record, String& name,
                       int* index, bool prefix);
uint16_t DwgImportLayerFor(const OdDbEntity& entity);
void DwgImportLayerLinetype(const OdDbEntity& entity, String& name);
uint16_t DwgOwnerLayer(GroupEntity* group);
bool DwgIsIncludedGroupName(GroupEntity* group);
// Empties the table of the file's layers.
void DwgClearImportLayerTable();
void DwgDeleteEmptyImportLayers();

// The import root layer's name for a file name: "DXF_Plan" for Plan.dxf, "DWG_" and the stem otherwise.
String DwgImportLayerName(const String& fileName);
