// The kernel-held NURB curve (kind 16): a curve whose geometry is a kernel edge or wire body, remade on
// regeneration by its subtype (0 a plain kernel curve, 1 an edge of a body, 2 through points with end
// handles, 5 an intersection of two linked curves, 10 the helix family, 20 a NURB curve of its own data).
#pragma once

#include "Curves/CurveEntity.h"

struct NurbDataClass;

class ACurveEntity : public CurveEntity {
public:
    // Subtype 0, every added field zero.
    ACurveEntity();
    // Subtype 20 with a clone of the record as its NURB data.
    explicit ACurveEntity(const NurbDataClass& data);
    // Frees its NURB data, and its kernel entity through the kernel layer.
    ~ACurveEntity() override;

    // A subtype-20 curve written for file versions below 3 carries subtype 0 in its header.
    int16_t Write(FILE* file, int16_t encoding, int fileVersion) override;
    // The "ACurve" record: 101 written (102 when the NURB record cannot be); read 101, 100 (raw encoding,
    // a version outside 1-5), 102 damaged (the curve left as it was).
    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    int16_t ReadData(FILE* file, int16_t encoding) override;
    // Kinds 2 and 7 also record a snapshot of the definition block with a kernel copy and a NURB clone;
    // 8 frees such a snapshot.
    void RecordUndo(int itemKind, intptr_t mode) override;
    int16_t GetResolutionValue() override;
    void RegenGeometry(int mode, int arg1, int arg2) override;
    void Transform(int mode, const ::Transform& transform, void* unused) override;
    int16_t CopyFrom(DrawingEntity* source) override;
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    int16_t PickTest(SelectRequest* request, PickBox* box, PickRecord* record) override;
    // Remakes the kernel edge by subtype; 0 the first time it fails (bit 0 of DisplayMethod set), 1 on a
    // repeated failure and on success.
    int16_t Regenerate() override;
    void Draw(int mode) override;
    int16_t Evaluate(int16_t mode, double t, Vec3* point, Vec3* tangent) override;
    int16_t Reverse(int16_t mode) override;
    using DrawingEntity::Reverse;
    // The kind's name by subtype ("_" and the id when asked).
    String& GetDefaultName(String& out, bool withId) override;
    // An edge curve that does not follow its body keeps its shape as a NURB curve of its own.
    int16_t DetachLinks(bool withUndo, bool resetMade) override;

    // Subtype 20: NURB data from the kernel edge when it has none, and its control points as the points.
    // 1 when points were set.
    int16_t EnsureNurbData();
    // Subtypes 2 and 20: a point on the curve near the given one joins the defining points (at most
    // 150); 1 when one was inserted.
    int16_t InsertPoint(const Vec3& point);
    // Subtypes 2 (through points, at least 5 points) and 20 (more than 4): removes the point equal to
    // the given one; 1 when one was removed.
    int16_t RemovePoint(double x, double y, double z);
    // The NURB data of a control-point B-spline through the points; 1 when it became the curve's.
    int16_t RefitNurbData(const Vec3* controlPoints, int32_t count);

    // The definition block.
    ENTITY* kernelEntity = nullptr; // owned; takes the place of the kernel edge for this kind
    int32_t pid = 0;                // subtype 1: the source edge's id in the linked body
    int16_t s1 = 0, s2 = 0, s3 = 0, s4 = 0;
    double r[7] = {0, 0, 0, 0, 0, 0, 0};
    uint8_t reverseNormals = 0;
    uint8_t displayMethod = 0;         // bit 0: the last regeneration failed
    uint8_t bodyState = 0;             // 3 when the stored kernel body could not be read
    NurbDataClass* nurbData = nullptr; // owned

private:
    void SetNurbData(NurbDataClass* data);
    // Subtype 20 with NURB data read from the kernel edge; false (still subtype 1) when none can be read.
    bool BecomeNurbCurve();
    // The helix's axis direction and the third axis point that sets where the turns start.
    void PlaceHelixAxis();
    // The body edge with the id again, or the one that matches the current edge when the id is gone.
    void RefindBodyEdge(DrawingEntity* body);
    // The curve made from this definition (link kind) is made again and takes the old one's place.
    void ReplaceResultCurve(CurveEntity* made, int linkKind);
    // A kernel curve whose kernel entity is its definition follows the transform by the matching
    // kernel operation.
    void TransformKernelEntity(const ::Transform& transform);
};

// Most defining points a kernel NURB curve takes by InsertPoint.
constexpr int32_t kMaxACurvePoints = 150;

// A new subtype-1 curve of the body edge with the id, linked from the solid (its result solid) or
// surface, regenerated, not in the drawing; null for other kinds.
ACurveEntity* MakeBodyEdgeCurve(DrawingEntity* body, int32_t edgeId);
// A curve extracted from the body edge with the id that follows the body: both it and its definition (a
// subtype-1 curve with S4 = 1, returned through `definition`) are added to the drawing, the body linked
// to the definition and the definition to the curve (kind 65). Null when the edge cannot be extracted.
CurveEntity* MakeFollowingBodyEdgeCurve(DrawingEntity* body, ACurveEntity** definition, int32_t edgeId);
// A new curve entity of a copy of the edge with the id of the solid's (its result solid's) or surface's
// body, not in the drawing; 0 when the body has no such edge.
int16_t AcisCurveFromBodyEdgeId(DrawingEntity* body, int32_t edgeId, CurveEntity** out);
