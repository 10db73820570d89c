// The base of every object a drawing holds: attributes, points, caches, links, vertex marks and frame,
// with the fixed table of virtual operations that the database, files, display, picking and tools call.
#pragma once

#include "Foundation/Vec3.h"
#include "Model/EntityAttributes.h"

#include <cstdint>
#include <cstdio>

class DynArray;
class String;
class SnapPointCache;
struct EntityLink;
struct SelectRequest;
struct PickBox;
struct PickRecord;
class Transform;

// Entity records answer these.
constexpr int16_t kRecordNotThis = 100;
constexpr int16_t kRecordDone = 101;
constexpr int16_t kRecordFailed = 102;

// Coordinate of an unset extents box: +kUnsetExtent minima and -kUnsetExtent maxima.
constexpr double kUnsetExtent = 1e12;

// Cached extents: world box, view box (current view's plane coordinates) and screen box in pixels.
struct EntityExtents {
    Vec3 worldMin, worldMax;
    Vec3 viewMin, viewMax;
    int16_t left = 0, top = 0, right = 0, bottom = 0;

    EntityExtents() { ResetWorld(), ResetView(); }
    void ResetWorld();
    void ResetView();
    bool IsWorldUnset() const;
    bool IsViewUnset() const;
};

struct VertexMark {
    int32_t vertex;
    int16_t kind;
};

// An attached frame: origin and three axes.
struct EntityFrame {
    Vec3 origin, xAxis, yAxis, zAxis;
};

// Every entity derives from this; kinds override some of the slots below and inherit the rest.
// Slot order is fixed (CurveEntity appends its own after Reverse... SetFrame).
class DrawingEntity {
public:
    DrawingEntity();
    virtual ~DrawingEntity();
    DrawingEntity(const DrawingEntity&) = delete;
    DrawingEntity& operator=(const DrawingEntity&) = delete;

    // 0: destroys the entity (frees it when bit 0 of flags is set); answers the object.
    virtual DrawingEntity* DeleteThis(int flags);
    virtual int16_t Reserved1() { return 0; }
    virtual int32_t Reserved2() { return 4; }
    virtual int32_t Reserved3() { return 0; }
    // Common record, then the kind's own data.
    virtual int16_t Write(FILE* file, int16_t encoding, int fileVersion);
    virtual int16_t Read(FILE* file, int16_t encoding);
    virtual int16_t WriteData(FILE* file, int16_t encoding, int fileVersion);
    virtual int16_t ReadData(FILE* file, int16_t encoding);
    // Kind 8 passes the data block an undo item is about to free, so that the kind can release what it holds.
    virtual void RecordUndo(int itemKind, intptr_t mode);
    virtual int16_t GetResolutionValue();
    virtual void SetResolutionLevel(int level);
    virtual void RegenGeometry(int mode, int arg1, int arg2);
    virtual void ReserveByteData(int32_t count);
    virtual bool IsPickable(bool allowMembers);
    virtual void SetPoints(const Vec3* source, int32_t count);
    virtual void SetFloatPoints(const Vec3* source, int16_t mode, int32_t count);
    // The display points are floats: a display list that reaches beyond their range (a damaged file's
    // huge coordinate) is dropped rather than kept as infinities that every view transform and the saved
    // display list would carry on. False when it was dropped.
    bool KeepDisplayWithinFloatRange();
    virtual void UpdateExtents(int flags);
    virtual void AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum);
    virtual void Transform(int mode, const ::Transform& transform, void* unused);
    virtual int16_t CopyFrom(DrawingEntity* source);
    virtual DrawingEntity* Duplicate(const ::Transform* transform);
    virtual int16_t PickTest(SelectRequest* request, PickBox* box, PickRecord* record);
    virtual int16_t HitScreenBox(int16_t x, int16_t y, int16_t aperture);
    virtual uint16_t GetLayer();
    virtual uint16_t SetLayer(uint16_t layerId);
    virtual int DrawVertexHandles(int handleType, int mode);
    virtual int16_t Regenerate();
    virtual int16_t GetFamily();
    virtual void Display(int mode);
    virtual void Draw(int mode);
    virtual void DrawFrameAxes(int mode);
    virtual const String& SetName(const String& name);
    virtual String& GetName(String& out);
    virtual const String& SetLabel(const String& label);
    virtual String& GetLabel(String& out);
    virtual String& GetDefaultName(String& out, bool withId);
    virtual int32_t SetVertexMarks(int32_t count, const int32_t* vertices, int16_t kind);
    virtual void AddVertexMark(int32_t vertex, int16_t kind);
    virtual int32_t RemoveVertexMark(int32_t vertex, int16_t kind);
    virtual int16_t DetachLinks(bool withUndo, bool resetMade);
    virtual int16_t SetColorRgb(int red, int green, int blue);
    virtual int16_t SetColor(const RgbColor& color);
    virtual RgbColor& GetColor(RgbColor& out);
    virtual void Reverse() {}
    virtual int32_t ScaleLineAttributes(double a, double b);
    virtual int16_t GetFrame(EntityFrame* out);
    virtual int16_t SetFrame(bool attach, const EntityFrame* frame);

    // Non-virtual companions: texts held in one shared string each, valid until the next call.
    const String& GetNameText();
    const String& GetLabelText();
    const String& GetDefaultNameText(bool withId);
    int32_t GetNameLength(bool ownOnly);
    bool HasNoName() { return GetNameLength(true) == 0; }

    int Kind() const { return attributes.kind; }
    bool IsErased() const { return attributes.erased != kErasedNone; }

    // Ordered to leave no gaps, since a large drawing holds many entities; the two bytes after the last
    // field are taken by the first small field of a kind.
    String* name = nullptr;
    EntityAttributes attributes;
    int32_t pointCount = 0;
    Vec3* points = nullptr;
    EntityExtents* extents = nullptr;
    int32_t byteCount = 0;
    int32_t floatPointCount = 0;
    uint8_t* byteData = nullptr;
    Vec3f* floatPoints = nullptr;
    int16_t floatPointMode = 0;
    // The selected byte as it was when a row of the model explorer's object tree was last selected; view
    // state, never saved.
    int16_t previouslySelected = 0;
    int32_t vertexMarkCount = 0;
    VertexMark* vertexMarks = nullptr;
    EntityLink* links = nullptr;
    void* kindBlock = nullptr; // allocated by kinds with AllocBlock; freed here
    SnapPointCache* snapPoints = nullptr;
    EntityFrame* frame = nullptr;
    int32_t fileId = 0;   // id in the file it was read from
    int32_t sourceId = 0; // the entityId of the entity this one was copied from (clipboard copies)
    uint8_t displayOption = 0;
    // Whether the entity's row in the object tree was expanded at its last rebuild; view state, never saved.
    uint8_t treeExpanded = 0;
};

// The entity at the index of a list of entity pointers, in either form (DynArray::PointerAt).
DrawingEntity* EntityAt(const DynArray* list, int index);
// Selected, or with vertex marks.
bool IsSelectedOrMarked(const DrawingEntity* entity);
// The float point at the index, in double precision.
Vec3 FloatPoint(const DrawingEntity* entity, int32_t index);

// Family: 1 for the curve kinds, else the kind itself.
int16_t FamilyOfKind(int kind);
bool IsCurveLike(const DrawingEntity* entity);
bool IsViewScalable(const DrawingEntity* entity);
bool IsIconMarker(const DrawingEntity* entity);

// For a solid, the name of the solid that carries its result body; else the entity's name.
String& GetEntityDisplayName(DrawingEntity* entity, String& out);

// Counts over gDrawing: -1 all, -2 selected, -3 present and free, -4 present and owned, else the
// present entities free or grouped on layer `which`.
int32_t CountEntities(int which, int32_t* count);

// Copies display properties (resolution, layer, line attributes, flags ...) from source to target.
void CopyEntityProperties(const DrawingEntity* source, DrawingEntity* target);

// Scale of an aux view by id; without one, of the aux view being edited; else 1.
double GetAuxViewScale(int32_t auxViewId);
double GetEntityViewScale(const DrawingEntity* entity, int32_t auxViewId);
DrawingEntity* FindAuxViewById(int32_t id);
int32_t RescaleAuxViewEntities(int32_t auxViewId, double oldScale, double newScale);
double GetEntityLineWidth(const DrawingEntity* entity, double x);

// Marks the fonts in use (current text font, default dimension font, fonts of pickable texts and
// dimensions); answers how many the entities use.
int32_t RefreshFontInUseFlags();
// The font of a text or a dimension; 0 for other kinds.
int16_t GetTextFontOfKind(int kind, const DrawingEntity* entity, int16_t* out);

// The length of drawn frame axes: 0.095 of the smaller of the current view window's width and height;
// 0 without a current view.
double GetFrameAxisLength();

// Whether an extents box coordinate pair is the unset value.
inline bool IsUnsetExtent(double minimumX) {
    return minimumX == kUnsetExtent || minimumX == -kUnsetExtent;
}
