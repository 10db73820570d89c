// The surface entity (kind 15): a sheet body of the modelling kernel in the drawing, the inputs and values
// that rebuild it, and the curves and facets it is shown with.
#pragma once

#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Solids/DisplayCaches.h"
#include "Solids/SolidEntity.h"

#include <cstdint>
#include <cstdio>

class BODY;
class FaceListClass;
struct SurfacePointGrid;
struct Vec3f;

// Display states.
constexpr uint8_t kSurfaceDisplayNotBuilt = 0;
constexpr uint8_t kSurfaceDisplayBuilt = 1;
constexpr uint8_t kSurfaceRegenerating = 2;
// Body states.
constexpr uint8_t kSurfaceBodyNormal = 0;
constexpr uint8_t kSurfaceBodyLost = 3;
// The plain surface: a body with no construction behind it.
constexpr uint8_t kSurfacePlain = 225;
// The display flag that shows a plain surface's control points.
constexpr uint8_t kShowControlPoints = 1;

class SurfaceEntity : public DrawingEntity {
public:
    // An empty surface of subtype 0: display values from the edge preferences of kind 15, the directions
    // from the current coordinate system, an empty face list and curve lists.
    SurfaceEntity();
    // Deletes the display curves, the facets, the body through the kernel layer, the grid and the tables.
    ~SurfaceEntity() override;

    // --- Entity operations ---
    // The surface record; its version follows the file version (1 to 5). 101.
    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    // 101 read (also when the body could not be loaded: body state 3), 100 not a record of this class,
    // 102 damaged.
    int16_t ReadData(FILE* file, int16_t encoding) override;
    // 1 whole copy, 2 points, 3 attributes, 4 creation, 6 state change, 7 data snapshot and points.
    void RecordUndo(int itemKind, intptr_t mode) override;
    void SetResolutionLevel(int level) override;
    // Rebuilds the display curve lists (argument 1000: the silhouettes only when edges exist).
    void RegenGeometry(int mode, int arg1, int arg2) override;
    void UpdateExtents(int flags) override;
    void AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) override;
    void Transform(int mode, const ::Transform& transform, void* unused) override;
    // The source's body copied into this surface; 1.
    int16_t CopyFrom(DrawingEntity* source) override;
    // A plain surface (subtype 225) with a copy of the body placed by the transform.
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    int16_t PickTest(SelectRequest* request, PickBox* box, PickRecord* record) override;
    // Rebuilds the body from the inputs by subtype: 1 done (or nothing to rebuild), 0 failed (body
    // state 3).
    int16_t Regenerate() override;
    void Draw(int mode) override;
    // The subtype's type name, with "_<id>" when withId.
    String& GetDefaultName(String& out, bool withId) override;
    // Leaves the construction: the surface keeps its body and becomes subtype 225.
    int16_t DetachLinks(bool withUndo, bool resetMade) override;
    int16_t SetColor(const RgbColor& color) override;
    // Flips the face normals: the flag, the body's faces and the facets.
    void Reverse() override;

    // --- Undo of the data record ---
    // The data record's snapshot block (null for another kind), and putting it back into a surface.
    static const void* SnapshotForUndo(DrawingEntity* entity);
    static int16_t RestoreUndoSnapshot(DrawingEntity* entity, const void* data, int32_t length);

    // --- Parameters ---
    // Stores the typed value in the record of the index, made and appended when missing. The types are
    // the slot numbers of SolidParamTable; body and id give the record's (body, id) pair when not null.
    void SetParameter(int type, int32_t index, double value, const int32_t* body, const int32_t* id);
    // The record of the index, or null.
    SolidParamTable* FindParameterRecord(int32_t index);
    // The parameter record of boundary item i of a patch (the record with that index), or null; a patch
    // names the neighbouring surfaces' edges through them.
    static SolidParamTable* FindItemParams(SurfaceEntity* surface, int32_t index);

    // --- Facets and display data ---
    // Frees the flat buffers and the face list's facets and sets needs-faceting; 1.
    int16_t FreeFacets();
    // Frees the four flat facet buffers and clears their count and word.
    void FreeFlatFacets();
    // Facets the body into the face list; true when facets were made.
    bool Facet();
    // The facet sink of the kernel's faceting and of the record readers.
    int16_t BeginFace(int32_t faceId, int pointCapacity, int facetCapacity, int normalCapacity);
    int AddPoint(int32_t faceId, const Vec3f& point, int* index = nullptr);
    int AddPointXYZ(int32_t faceId, double x, double y, double z, int* index = nullptr);
    int AddNormal(int32_t faceId, const Vec3f& normal, int* index = nullptr);
    void AddFacet(int32_t faceId, const int32_t* pointIndices, const int32_t* normalIndices);
    // Before drawing: the silhouette refresh when the curves are missing or the view changed.
    void EnsureCurveLists();
    // Builds the display data when they are not built: 1 built, 0 not possible now.
    int16_t EnsureDisplayData();
    // Deletes the edge, silhouette and iso-line curves.
    void ClearDisplayCurves();

    // --- Transform and copies ---
    // The body moved by the transform (by its kind); 1 done.
    int16_t TransformBody(const ::Transform& transform);
    // The facets (and with withCurves the display curves) transformed in place; 0 when that is not exact.
    int16_t TransformFacets(const ::Transform& transform, bool withCurves);
    // The facets and the display curves copied into the other surface, transformed; 1 done.
    int16_t CopyDisplayDataTo(SurfaceEntity* target, const ::Transform* transform);

    // --- Drawing ---
    void DrawDisplayCurves(int mode);
    void DrawControlNet(int mode);
    void DrawCurvatureCombs(int mode);
    void DrawFacetNormals(int mode);

    // --- Picking and control points ---
    // The point and normal of the face under the pick point: 1, or 0 when nothing was hit.
    static int16_t PointUnderCursor(SurfaceEntity* surface, const Vec3& pickPoint, Vec3* point, Vec3* normal);
    // Pick-tests every edge curve of a solid or surface, marking each curve's hit byte: whether any was hit.
    static int16_t PickEdgeCurves(DrawingEntity* entity, SelectRequest* request, PickBox* box,
                                  PickRecord* record);
    // The control net of a plain surface loaded as its points when no grid exists: whether it has a body.
    int16_t LoadControlPoints();
    // The points copied back into the grid and the face rebuilt from them: 1, 0 without a grid.
    int16_t ApplyControlPoints();

    // --- Values ---
    // The display style without its override mark.
    uint8_t GetDisplayStyle() const { return displayStyle >= 100 ? displayStyle - 100 : displayStyle; }
    bool HasBody() const { return body != nullptr; }

    // --- The data record (undo snapshots copy it whole) ---
    // The flattened facet buffers that the shaded display keeps beside the facets: the vertex-array cache
    // (vertices, normals and their count) and the analysis arrays, with a spare word. Never filled by the
    // surface itself; freed whenever its facets are.
    VertexArrayCache vertexCache;
    AnalysisArrays analysisArrays;
    int32_t legacyFacetWord = 0;
    // 555 marks the shaded body a detail view cut from its parent's bodies (not saved).
    int16_t markerWord = 0;
    FaceListClass* faceList = nullptr; // owned; made by the constructor
    BODY* body = nullptr;              // owned; bound, replaced and freed only by the kernel layer
    // Stored and restored: the skins read its low 16 bits as their perpendicular flag, the law loft as
    // its second edge id.
    int32_t constructionValue = 0;
    // Index of the body in the list it was taken from; the face to deform of subtype 58; the selected face
    // of a several-face sheet.
    int32_t bodyIndex = -1;
    int16_t optionA = 0; // construction option by subtype
    int16_t optionB = 0; // skin mode; the scaling of the sweep along two rails
    int16_t isoLinesU = 0;
    int16_t isoLinesV = 0; // also the constraint count of subtype 58
    Vec3 xAxis;            // the current coordinate system's axes at creation
    Vec3 yAxis;
    double paramValues[7] = {0, 0, 0, 0, 0, 0, 1e-6};
    uint8_t reversed = 0;     // the face normals are flipped
    uint8_t displayStyle = 2; // silhouette mode; 100 and more: an override of the preference
    uint8_t facetMode = 1;    // needs-faceting: 1 rebuild; 2 and 3 rebuild with changed settings
    DynArray isoCurves{sizeof(DrawingEntity*), 10};        // owned curve entities
    DynArray edgeCurves{sizeof(DrawingEntity*), 10};       // owned curve entities
    DynArray silhouetteCurves{sizeof(DrawingEntity*), 10}; // owned curve entities
    uint32_t silhouetteTicks = 0;                          // ticks the last silhouette computation took
    int16_t viewStamp = 0; // the current view's subtype byte when the silhouettes were computed
    uint8_t displayState = kSurfaceDisplayNotBuilt;
    uint8_t bodyState = kSurfaceBodyNormal;
    SurfacePointGrid* controlGrid = nullptr; // owned; the control net of a plain surface while shown
    DynArray* paramTables = nullptr;         // owned SolidParamTable values, made on first use

    // The ids of the body's edges and the faces either side, kept by the kernel layer.
    DynArray edgeItems{sizeof(BodyEdgeItem), 10};
};

// A new surface for a construction: parameter 7 is 0.001 for the subtypes 15, 16, 17, 26 and 65; null when
// memory is short.
SurfaceEntity* NewConstructionSurface(int16_t subtype);
// One plain surface per kernel body of the list (BODY pointers), with body index i and display settings
// from the template, added to the drawing when add is set, regenerated and appended to out (entity
// pointers). 1, or 0 when a surface cannot be made (those made so far stay in out).
int16_t MakeSurfacesFromBodies(SurfaceEntity* templateSurface, DynArray* bodies, DynArray* out, bool add);
// Display style, resolution level, line attributes, the attribute word after the layer, the reversed flag
// and the iso-line counts; nothing when either is null.
void CopySurfaceDisplaySettings(const SurfaceEntity* from, SurfaceEntity* to);
// Widens the box by the facet points of every face of the list.
void ExtendFaceListBox(const FaceListClass* faceList, Vec3& minimum, Vec3& maximum);
// The record version of the surface record written for a drawing file version.
int16_t SurfaceRecordVersionForFile(int fileVersion);
// The entity's facets cut by the plane: one polyline per section with more than one point, drawn and
// appended to out. The number of polylines made.
int16_t SectionFacetsWithPlane(const Vec3& point, const Vec3& normal, DrawingEntity* entity, DynArray* out);
