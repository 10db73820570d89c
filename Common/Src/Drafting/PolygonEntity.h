// The polygon entity (kind 7): a closed, planar outline drawn with its edges, its fill or both, defined by
// its subtype from vertices, construction points with a width and height, a centre and a side count, or a
// chain of curves it stays linked to (subtype 6). The outline is always derived and rebuilt.
#pragma once

#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/RgbColor.h"

#include <cstdint>
#include <vector>

class DynArray;

constexpr int kPolygonEntityKind = 7;
// A curve bounding a polygon of subtype 6: the curve made the link, ordinals in chain order.
constexpr int kLinkPolygonCurve = 27;

// Subtypes.
constexpr uint8_t kPolygonRectangle = 1;       // one to three points by the corner rule, width, height
constexpr uint8_t kPolygonRounded = 2;         // as 1, with rounded corners of `radius`
constexpr uint8_t kPolygonInscribedCircle = 3; // the circle inscribed in the rectangle of 1
constexpr uint8_t kPolygonConicCorners = 4;    // as 1, with conic corners of the `shape` value
constexpr uint8_t kPolygonArbitrary = 5;       // the outline itself, in order
constexpr uint8_t kPolygonFromCurves = 6;      // chained from the linked curves
constexpr uint8_t kPolygonInscribed = 7;       // regular: P0 centre, P1 a vertex
constexpr uint8_t kPolygonCircumscribed = 8;   // regular: P0 centre, P1 the midpoint of a side
constexpr uint8_t kPolygonCentreCorner = 9;    // P0 centre, P1 a corner
constexpr uint8_t kPolygonTwoCorners = 10;     // P0 a corner, P1 the opposite corner
constexpr uint8_t kPolygonRotatedCentre = 11;  // P0 centre, P1 a side's midpoint, P2 at the height
constexpr uint8_t kPolygonRotatedCorners = 12; // P0, P1 two corners, P2 at the height

// Regular polygons of more sides than this have no outline, and typed side counts above it are refused:
// every outline buffer is sized to the outline, and this keeps the size within reason whatever a file or
// a field holds.
constexpr int32_t kMaxPolygonSides = 100000;

// The current fill of a new polygon (set only by SetCurrentFillPattern, PolygonFill.h).
extern uint8_t gCurrentFillPattern;
extern uint8_t gFillOn;

// The cached triangulation of a filled polygon's area; never stored or copied.
struct PolygonFillMesh {
    int32_t vertexCount = 0;
    int32_t triangleCount = 0;
    Vec3f* vertices = nullptr;    // three floats a vertex
    Vec3f normal{0, 0, 1};        // the polygon's normal
    int32_t* triangles = nullptr; // three vertex indices a triangle
};

// The polygon's own fields, which undo saves and restores as one block. The placeholder names that the
// entity makers and group drawing use (outline, fill, fillHeld) are kept as second names of the first
// three bytes.
struct PolygonData {
    union {
        uint8_t showEdges = 1; // the edges are drawn
        uint8_t outline;
    };
    union {
        uint8_t fillPattern = 0; // 0 none, 1 solid in fillColor, 2 and up a fill pattern
        uint8_t fill;
    };
    union {
        uint8_t reversed = 0; // the normal is flipped
        uint8_t fillHeld;
    };
    double radius = 0.0; // subtype 2: corner radius; subtype 3: the circle's radius (outline building)
    double shape = 0.0;  // 1.0 the centre-and-direction corner form; conic value (4); sides (7, 8)
    Vec3 xAxis{1, 0, 0};
    Vec3 yAxis{0, 1, 0};
    RgbColor fillColor;
    RgbColor extraColor1{255, 255, 255}; // kept, copied and stored only
    RgbColor extraColor2{255, 255, 255};
    double width = 0.0;  // signed extent along xAxis
    double height = 0.0; // signed extent along yAxis
};

class PolygonEntity : public DrawingEntity, public PolygonData {
public:
    // Kind 7, subtype 0 until the creator sets one; the current line attributes, fill and fill colour,
    // and the current coordinate system's axes.
    PolygonEntity();
    ~PolygonEntity() override;

    DrawingEntity* DeleteThis(int flags) override;
    // The polygon record (version 1); 101.
    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    // 101; 100 for the raw encoding and a record version other than 1 (the fields as they were); 102 for
    // a damaged record, which changes nothing.
    int16_t ReadData(FILE* file, int16_t encoding) override;
    // 1 whole, 2 points, 3 attributes, 4 creation, 6 state change, 7 the data block and the points.
    void RecordUndo(int itemKind, intptr_t mode) override;
    // The outline, rebuilt whole as the float points (drawing mode 1); the fill mesh is dropped.
    void RegenGeometry(int mode, int arg1, int arg2) override;
    // Mode 1 moves marked vertices (one defining point of a shape, or every marked vertex of subtypes 5
    // and 6); modes 2 and 3 transform the points and the plane axes. Then regenerates.
    void Transform(int mode, const ::Transform& transform, void* unused) override;
    // A transformed copy with a new id, not in the drawing; a subtype-6 polygon's copy is an unlinked
    // subtype 5. Null when there are no defining points.
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    int16_t PickTest(SelectRequest* request, PickBox* box, PickRecord* record) override;
    // Brings the derived values in step with the points (width, height and the axes of 9 to 12; the chain
    // of 6), then the outline, extents and snap points. 0 when a subtype-6 polygon has no linked curve.
    int16_t Regenerate() override;
    void Draw(int mode) override;
    // Detaches every link and freezes the outline as an arbitrary polygon (subtype 5). 0 when memory fails.
    int16_t DetachLinks(bool withUndo, bool resetMade) override;
    // Flips the normal (not the order of the outline).
    void Reverse() override { reversed = reversed ? 0 : 1; }

    // xAxis x yAxis, negated when reversed.
    Vec3& GetNormal(Vec3& out) const;
    // Outline-only polygons are drawn with the wireframe; filled ones in a later pass.
    int16_t IsOutlineOnly() const { return fillPattern == 0 && showEdges != 0 ? 1 : 0; }
    // Whether the fill is drawn: the fill byte set and the byte after it clear.
    bool FillTest() const { return fill != 0 && fillHeld == 0; }
    // axes[0] becomes xAxis and axes[1] yAxis; 0 and nothing changed without axes.
    int16_t SetPlaneAxes(const Vec3* axes);

    // The number of points the outline of the current definition has (0 for none).
    int32_t OutlinePointCount();
    // Writes the outline into out (room for `capacity` points) and its length into *count; 1 when it was
    // written, 0 (and a count of 0) when there is none or it does not fit.
    int16_t BuildOutline(Vec3* out, int32_t* count, int32_t capacity);
    // The outline of the current definition; empty when there is none.
    std::vector<Vec3> BuildOutline();
    // The corners c0 ... c4 (c4 = c0) of subtypes 1 to 4; 0 without defining points.
    int16_t BuildCorners(Vec3 corners[5]);
    // The exact boundary of subtypes 2 (8 slots: line, arc ...; an arc slot stays empty without a radius),
    // 3 (one circle) and 4 (four conics) as new curves appended to the drawing; the number of slots, 0 for
    // other subtypes. `out` must hold 8 entries.
    int32_t BuildBoundaryCurves(DrawingEntity* out[8]);
    // The boundary curves appended to the array; their number.
    int32_t GetOutlineCurves(DynArray* curves);

    // A new block (FreeBlock) of the outline (built first when there is none; the defining points when
    // there is still none), closed, every point projected onto the plane through the first point with
    // the normal (the polygon's own without one). 1, or 0 when memory fails.
    int16_t GetPlanarOutline(const Vec3* normal, int32_t* count, Vec3** points);
    // The same, as the kernel wire builder asks for it.
    int16_t GetOutlinePoints(const Vec3* normal, int32_t* count, Vec3** points) {
        return GetPlanarOutline(normal, count, points);
    }
    // The outline point nearest the query, its segment's direction and parameter; (0, 0, 0), (1, 0, 0)
    // and 0 without a segment. 1.
    int16_t NearestPointOnOutline(const Vec3& query, Vec3* point, Vec3* direction, double* param);

    // The triangulation of the filled area through the kernel's cover of the outline; 1 when made.
    int16_t BuildFillMesh();
    void FreeFillMesh();
    const PolygonFillMesh* GetFillMesh() const { return fillMesh; }

    // Subtype 6: the defining points from the linked curves' chain; 0 when none is linked.
    int16_t UpdateFromCurves();
    // Store the extent; subtypes 9 to 12 move their points to match. The caller regenerates. 1.
    int16_t SetWidth(double value);
    int16_t SetHeight(double value);
    // New curves tracing the polygon (copies of a subtype 6's curves, else one line a segment), not in
    // the drawing, appended to out. 1.
    int16_t ExplodeToCurves(DynArray& out);

    // The data block with the fill mesh left out.
    const PolygonData& Data() const { return *this; }
    void SetData(const PolygonData& data);

private:
    void KeepDerivedValuesInStep();
    bool FitsOutline(int32_t count) const;

    PolygonFillMesh* fillMesh = nullptr;
    // A cover that failed is not tried again until the outline changes.
    bool fillMeshFailed = false;
};

// The reader's creator: an empty polygon.
DrawingEntity* CreatePolygonEntity();

// The new subtype-6 polygon bounded by the curves of the list (members of groups among them), or null
// when there is none or they do not close. Not in the drawing, no undo.
PolygonEntity* BuildPolygonFromCurves(const DynArray& entities);
