// The solid entity (kind 4): a drawing entity whose geometry is a body of the modelling kernel, rebuilt
// from the values that define it whenever it is regenerated; the body, its facets and its display curves
// are caches of that definition.
#pragma once

#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Solids/DisplayCaches.h"

#include <cstdint>
#include <cstdio>

class BODY;
class FaceListClass;
struct FacetSettings;
struct Vec3f;

// One edge of a solid's or surface's body in the kernel's edge order: the edge's id and the ids of the
// faces on either side (0 where there is none).
// A picked face or edge of a feature: where it was picked and its id.
struct FeatureItem {
    Vec3 point;
    int32_t id;
};

struct BodyEdgeItem {
    int32_t edgeId;
    int32_t faceIds[2];
};

// A per-face or per-edge table of parameters, keyed by the face or edge id. Parameter numbers: 1 and 3
// value 0, 2 and 4 value 1, 13 to 15 values 2 to 4, 9 the key, 5 to 8 the integers (12 as 7), 10 and 11
// the short.
struct SolidParamTable {
    double values[5];
    int32_t key;
    int32_t integers[4]; // integers 5 to 8
    int16_t short10;
    int16_t spareShort;

    // Doubles 0, the five 32-bit fields -1, the shorts 0.
    void Init();
    // Numbers outside 1 to 15 change and answer nothing.
    void Set(int number, double value);
    double Get(int number) const;
    // The table in the solid record; values 3 and 4 only from record version 9; the shorts as signed bytes.
    void Write(FILE* file, int16_t encoding, int16_t recordVersion) const;
    void Read(FILE* file, int16_t encoding, int16_t recordVersion);
};

// The geometry of a face or edge a feature refers to, as it was at the feature's last regeneration.
struct ReferenceGeometry {
    Vec3 points[4];
    int32_t idA;
    int32_t idB;
    double value;
    int32_t kind;
    int32_t itemId;
    int32_t count;

    void Init();
};

// Bits of the solid flag byte.
constexpr uint8_t kSolidBodyFromOwner = 1;
// A suppressed feature is one that passes its predecessor's body on unchanged.
constexpr uint8_t kSolidSuppressed = kSolidBodyFromOwner;
constexpr uint8_t kSolidRegenFailed = 4;

// States of the regeneration byte.
constexpr uint8_t kRegenIdle = 0;
constexpr uint8_t kRegenCurvesCurrent = 1;
constexpr uint8_t kRegenRunning = 2;
constexpr uint8_t kRegenKeepExtents = 255;

class SolidEntity : public DrawingEntity {
public:
    // Kind 4, subtype 0, no body; axes from the current work plane; display values from the edge-display
    // preferences. Builds no body: a subclass sets its values and regenerates.
    SolidEntity();
    // Frees the display curves, the body through the kernel layer and everything else the solid owns.
    ~SolidEntity() override;

    // --- Entity operations ---
    // The solid record; record version by file version (3, 4, 6, 9, 10, 11, 12).
    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    // Whether a record of a file version after 2 holds the face list: in compact files, for a solid that
    // can be picked.
    bool HoldsFaceList();
    // Whether the record of the file version holds the face list as a packed block.
    bool PacksFaceList(int fileVersion);
    // 101 read, 100 not a record of this class, 102 damaged (no body, the failed flag set).
    int16_t ReadData(FILE* file, int16_t encoding) override;
    void SetResolutionLevel(int level) override;
    // Rebuilds the display curves (edges, iso-lines, silhouettes for the current view).
    void RegenGeometry(int mode, int arg1, int arg2) override;
    void UpdateExtents(int flags) override;
    void AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) override;
    int16_t PickTest(SelectRequest* request, PickBox* box, PickRecord* record) override;
    // >0 done, 0 failed (the old body kept, the failed flag set).
    int16_t Regenerate() override;
    void Draw(int mode) override;
    const String& SetLabel(const String& label) override;
    String& GetLabel(String& out) override;
    // The subtype's name text, with "_<id>" when withId.
    String& GetDefaultName(String& out, bool withId) override;
    int16_t SetColor(const RgbColor& color) override;
    // A stretch of marked points, or a move, turn, scale, mirror or alignment of the whole solid (mode 3:
    // without marking its dependents); the facets and curves are mapped where that is exact.
    void Transform(int mode, const ::Transform& transform, void* unused) override;
    // Takes the other solid's definition, tables, body, face list, points and attributes (keeping its own
    // subtype, id and lists) and regenerates; 0 for no solid.
    int16_t CopyFrom(DrawingEntity* other) override;
    // A transformed copy: a primitive rebuilt from its values, anything else a plain body (subtype 16).
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    void RecordUndo(int itemKind, intptr_t mode) override;
    // Leaves the history: a solid that is not a primitive becomes a plain body and the owned solids of its
    // chain go (kept for undo). 1 when it had a base solid.
    int16_t DetachLinks(bool withUndo, bool resetMade) override;
    // The undo block of the solid's own values, and putting it back.
    static const void* SnapshotForUndo(DrawingEntity* entity);
    static int16_t RestoreFromUndo(DrawingEntity* entity, const void* data, int32_t length);
    // A face or edge of another body that a local operation uses, in the parameter record of the index:
    // the (body, id) pair of 32-bit words kept unchanged, and the value unless it is 0 or -1. Get: 0 with
    // the outputs untouched when the index has no record.
    static void SetLinkedItem(SolidEntity* solid, int32_t index, int32_t value, const int32_t* bodyAndId);
    static int16_t GetLinkedItem(SolidEntity* solid, int32_t index, int32_t* value, int32_t* bodyAndId);

    // --- Regeneration and caches ---
    // 1 unless a regeneration it needed failed.
    int16_t EnsureBody();
    // Rebuilds the display curves when there are none or the view changed in a silhouette style; never
    // while AppState::keepDisplayCurves is set (curves left for their first use are still made).
    void EnsureDisplayCurves();
    // A solid regenerated while a drawing opens without a view leaves its edge and iso curves for their
    // first use (drawing, picking, measuring, copying): this makes them then, as the opening would have,
    // and does nothing for a solid whose curves are not waiting.
    void MakeWaitingCurves();
    // Facets the body into the face list; true when faceting succeeded.
    bool Facet();
    // The settings and grid flag the next Facet() facets with.
    void FacetSettingsNow(FacetSettings& settings, int16_t& grid);
    // Frees the facets and marks the solid as needing faceting; 1.
    int16_t FreeFacets();
    // Frees the four legacy facet buffers and clears their count and word.
    void FreeLegacyFacets();
    void ClearDisplayData();
    void ClearEdgeCurves();
    void ClearSilhouetteCurves();
    void ClearIsoCurves();
    // With renumber the stored ids go back onto the body's faces and edges; then both lists are refilled
    // from the body. 1.
    int16_t UpdateIdLists(bool renumber);
    // The body of the history predecessor copied into this solid (flag value 1): 1; -1 without the flag;
    // 0 without a predecessor.
    int16_t CopyBodyFromOwner();
    // Subtype 53: the top solid's body copied; -1 for other subtypes.
    int16_t RegenerateResult();
    // Moves the definition point of the index to the point and rebuilds the solid: its result; 0 for an
    // index the solid does not have.
    int16_t MoveDefinitionPoint(int16_t mode, int32_t index, const Vec3& point);
    void UpdateResultSolid();
    // File version 0: the solid and the solids it is made from regenerated before saving; 0 on a failure.
    int16_t RegenerateForSave();
    // A feature's references: re-found by id, geometry and position in its rebuilt parent before it is
    // regenerated (0 when a needed one is lost), recorded again after a successful regeneration.
    int16_t MatchReferenceGeometry();
    void RecordReferenceGeometry();

    // The kernel's faceting calls these for each face.
    int16_t BeginFacets(int32_t faceId, int pointCapacity, int polygonCapacity, int normalCapacity);
    int16_t BeginFaceFacets(int32_t faceId, int pointCapacity, int polygonCapacity, int normalCapacity) {
        return BeginFacets(faceId, pointCapacity, polygonCapacity, normalCapacity);
    }
    int AddFacetPoint(int32_t faceId, const double* point, int* index);

    // --- Picking and drawing ---
    int16_t PickFaces(SelectRequest* request, PickBox* box, PickRecord* record);
    int16_t PickEdges(SelectRequest* request, PickBox* box, PickRecord* record);
    int16_t PickCurves(SelectRequest* request, PickBox* box, PickRecord* record);
    int16_t PickVertex(SelectRequest* request, PickBox* box, PickRecord* record);
    void DrawDisplayCurves(int mode, bool followSelection);
    void DrawMarkedEdges(int mode);
    DrawingEntity* FindLinkedEdgeCurve(int32_t edgeId);
    void HighlightMarkedItems(int mode);
    void DrawFacetEdges();
    void DrawFacetNormals();
    void DrawLinkedItems(int mode);

    // --- Values ---
    // The display style without its override mark (100 or more: the user set it for this solid).
    uint8_t GetDisplayStyle() const { return displayStyle >= 100 ? displayStyle - 100 : displayStyle; }
    // The display style of a solid or surface without its override mark, and whether the mark is set (the
    // user chose the style for this entity); 0 and false for other kinds.
    static uint8_t GetDisplayStyle(const DrawingEntity* entity);
    static bool HasDisplayStyleOverride(const DrawingEntity* entity);
    void SetDisplayStyle(uint8_t style);
    void SetDisplayStyleOverride(bool on);
    void SetWorkPlaneAxes(const Vec3* x, const Vec3* y);
    // The two reference vectors of the plane a primitive lies in, e.g. a snapped face's frame.
    void SetFrameAxes(const Vec3& x, const Vec3& y) { SetWorkPlaneAxes(&x, &y); }
    // A negative density is ignored.
    void SetDensity(double value);
    double GetDensity() const { return density; }
    void SetMassCategory(int16_t index) { massCategory = index; }
    int16_t GetMassCategory() const { return massCategory; }
    bool IsPrimitive() const;
    bool IsProfileFeature() const;
    // 2 swept profiles, 3 booleans, 220 transformed copies, 1 profile features, 4 primitives, 5 the rest.
    int GetSolidClass() const;
    bool RegenerationFailed() const { return (solidFlags & kSolidRegenFailed) != 0; }
    // The centroid of the body's mass properties; (0, 0, 0) when they cannot be computed.
    Vec3& GetCentroid(Vec3& out);
    // Called after a feature is made or changed: passes the ids of the faces the feature added on to its
    // bookkeeping (kind-6 vertex marks) and selects the solid, when there are any.
    void ForEachLinkedItem();

    // The option word; the number of sides of a prism or pyramid.
    int16_t GetPrimitiveOption() const { return optionWords[0]; }
    // A prism's or pyramid's diameter: twice its radius (the second value).
    double GetPrimitiveDiameter() const { return 2 * paramValues[1]; }

    // The first two parameters and the direction (P5, P6, P7) of a feature, as the feature pages and
    // commands read and write them. None regenerates: callers mark the solid.
    double GetParam1() const { return paramValues[0]; }
    double GetParam2() const { return paramValues[1]; }
    // The previous P1; a zero value (below 1e-8) leaves P1 as it is.
    double SetParam1UnlessZero(double value);
    // The previous P2.
    double SetParam2(double value);
    // (P5, P6, P7) made unit length; (0, 0, 0) for a vector shorter than 1e-7.
    Vec3& GetDirection(Vec3& out) const;
    // `out` takes the previous direction made unit length; (P5, P6, P7) become (x, y, z) as given, unless
    // that vector has no length, which leaves them as they are.
    Vec3& SetDirectionUnlessZero(Vec3& out, double x, double y, double z);

    // A hole's values (subtypes 212-214): lengths in inches, or in the drawing's unit with `drawingUnit`;
    // angles in degrees, or radians with `radians`. The diameters are kept as radii (P1, P4).
    int16_t GetHoleEnd() const { return optionWords[3]; }
    // The end type 0-3 in option C; false, nothing changed, for another value.
    bool SetHoleEnd(int end);
    double GetHoleDiameter(bool drawingUnit) const;
    void SetHoleDiameter(double diameter, bool drawingUnit);
    double GetHoleDepth(bool drawingUnit) const;
    void SetHoleDepth(double depth, bool drawingUnit);
    double GetHolePointAngle(bool radians) const;
    void SetHolePointAngle(double angle, bool radians);
    double GetCounterDiameter(bool drawingUnit) const;
    void SetCounterDiameter(double diameter, bool drawingUnit);
    double GetCounterboreDepth(bool drawingUnit) const;
    void SetCounterboreDepth(double depth, bool drawingUnit);
    double GetCountersinkAngle(bool radians) const;
    void SetCountersinkAngle(double angle, bool radians);

    // The flattened facet buffers the shaded display keeps beside the facets: the vertex-array cache
    // (vertices, normals and their count) and the analysis arrays (colours and curvatures), with a spare
    // word. Owned, never shared with copies, freed whenever the facets are.
    VertexArrayCache vertexCache;
    AnalysisArrays analysisArrays;
    int32_t legacyFacetWord = 0;
    FaceListClass* faceList = nullptr;
    BODY* body = nullptr; // owned; bound, replaced and freed only by the kernel layer
    int32_t refId1 = -1;
    int32_t refId2 = 0;
    int16_t optionWords[4] = {0, 0, 0, 0};
    Vec3 xAxis; // placement directions, from the work plane when the solid is made
    Vec3 yAxis;
    double paramValues[7] = {0, 0, 0, 0, 0, 0, 0};
    uint8_t spareByte = 0;
    uint8_t displayStyle = 2;
    uint8_t facetMode = 1;
    uint8_t reversedNormals = 0; // facet normals are stored negated
    int16_t isoU = 0;
    int16_t isoV = 0;
    DynArray edgeCurves{sizeof(DrawingEntity*), 10}; // owned curve entities
    DynArray edgeIds{4, 10};
    DynArray faceIds{4, 10};
    DynArray silhouetteCurves{sizeof(DrawingEntity*), 10}; // owned curve entities
    DynArray isoCurves{sizeof(DrawingEntity*), 10};        // owned curve entities
    uint8_t silhouetteViewStamp = 0;
    bool curvesWaiting = false; // the edge and iso curves are left for their first use
    uint32_t silhouetteTicks = 0;
    DynArray* paramTables = nullptr; // SolidParamTable values
    uint8_t regenState = kRegenIdle;
    DynArray* refGeometry = nullptr; // ReferenceGeometry values
    char* extraText1 = nullptr;      // kept as read
    char* extraText2 = nullptr;
    int16_t massCategory = -1;
    double density = 0;
    uint8_t solidFlags = 0;
    DynArray edgeItems{sizeof(BodyEdgeItem), 10};
    // The picks of a feature made in this session (FeatureItem values). The solid record does not hold
    // them: there the parameter tables' keys name the same faces and edges, so read the items through
    // FeatureItemCount and FeatureItemId.
    DynArray itemList{sizeof(FeatureItem), 10};
};

// What a new solid or surface takes at its creation: the kind, no arrows, the current coordinate system's
// axes (world x and y without one) and, from the edge preferences of its kind, the resolution level,
// display style and iso-line counts (2, 2, 0 and 0 without the preferences).
void InitBodyEntityDefaults(DrawingEntity& entity, int kind, Vec3& xAxis, Vec3& yAxis, uint8_t& displayStyle,
                            int16_t& isoU, int16_t& isoV);

// The table of the key in the solid's list, or null.
SolidParamTable* FindSolidParamTable(SolidEntity* solid, int32_t key);
// Stores the value under the number in the key's table, made and appended when missing.
void SetSolidParam(SolidEntity* solid, int number, int32_t key, double value);

// Lists of curve entities (value arrays of entity pointers) inside solid and surface records: a count,
// then per curve its code (kind x 256 + subtype) and its record. The writer leaves out empty entries; 0
// for no list (a count of 0 written). The reader skips entries of kinds that are not curves and answers
// false when a record cannot be read, the list then ending there.
int16_t WriteCurveList(const DynArray* list, FILE* file, int16_t encoding, int fileVersion);
bool ReadCurveList(FILE* file, int16_t encoding, DynArray* list);
// A count from a record fits when it is not negative, not above the limit and could be held by the bytes
// left at one byte an element.
bool RecordCountFits(FILE* file, int32_t count, int32_t limit);
// The inline facets of the oldest solid and surface records: the points and normals (three floats each),
// then the first eight words of each facet record. The reader offers them to the entity's face 0 through
// the facet sink (kept only when that face was begun) and answers false at damage.
void WriteInlineFacets(FILE* file, int16_t encoding, int32_t points, int32_t normals, int32_t facets,
                       const Vec3f* flatPoints, const Vec3f* flatNormals, const int32_t* flatFacets);
bool ReadInlineFacets(FILE* file, int16_t encoding, int32_t points, int32_t normals, int32_t facets,
                      DrawingEntity* entity);
// A curve of the kind (8-13, 16, 17) read from its record; null for another kind or a record that does
// not read.
DrawingEntity* ReadCurveEntity(FILE* file, int16_t encoding, int kind);

// A shell's per-face values: the face's thickness (parameter 4) and flag (parameter 10) in the table of
// the face id. Get answers 0, leaving the outputs alone, when the face has no table.
void SetShellFaceParams(SolidEntity* solid, int32_t faceId, double thickness, int16_t flag);
int16_t GetShellFaceParams(SolidEntity* solid, int32_t faceId, double* thickness, int16_t* flag);
// A face's values: parameter 12 in `a` and parameter 3 (its taper angle in degrees or offset distance) in
// `b`; 0, leaving the outputs alone, when the face has no table.
int16_t GetFaceValues(SolidEntity* solid, int32_t faceId, double* a, double* b);
// Writes the face item's id and parameter 3 (a draft angle in degrees, or an offset distance in inches),
// and parameter 12 unless it is given as -1 or 0; the item is made when missing.
void SetDraftItemAngle(SolidEntity* solid, int32_t faceId, int32_t param12, double value);
// The items a feature acts on: its picks where it has them, otherwise (a feature read from a drawing) the
// keys of its parameter tables in table order. FeatureItemId answers false for an index out of range.
int FeatureItemCount(const SolidEntity* feature);
bool FeatureItemId(const SolidEntity* feature, int item, int32_t* id);

// 1 when the nonzero wall thicknesses of the solid's picked faces take more than one value: a face without
// a table counts with the solid's first value, an open face as 0. 0 without picked faces.
int16_t HasMixedShellThickness(SolidEntity* solid);

// The record version written for a drawing file version.
int16_t SolidRecordVersionForFile(int fileVersion);

// The state stamp of the current view: it changes when the view's eye or target moves.
uint8_t CurrentViewStamp();
