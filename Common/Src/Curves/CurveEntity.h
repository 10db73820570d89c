// The common base of the curve entities (points, polylines, circles, conics, splines, ellipses, kernel
// NURB curves and B-splines): the kernel edge of the curve and the sixteen curve operations that tools,
// snapping, dimensions and the kernel layer call on any curve without knowing its kind.
#pragma once

#include "Model/DrawingEntity.h"
#include "UserIo/UndoList.h"

#include <cstdint>
#include <cstdio>

class DynArray;
class ENTITY;

// The curve's even-spacing bit in the attributes' state word: display points evenly spaced by length.
constexpr uint32_t kStateEvenSpacing = 0x8000u;

// Parameters t are normalised: 0 at the start, 1 at the end of the curve. Results of type int16_t are 1
// for success and 0 for failure unless said otherwise.
class CurveEntity : public DrawingEntity {
public:
    // Resolution level from the edge-display preferences (2 before they exist).
    CurveEntity();
    // The resolution level a new curve takes.
    static int DefaultResolutionLevel();
    // Frees the kernel entity through the kernel layer.
    ~CurveEntity() override;

    void RecordUndo(int itemKind, intptr_t mode) override;
    // Sets the level as every entity does, then rebuilds the display polyline at once.
    void SetResolutionLevel(int level) override;
    // Rebuilds the display polyline from the kernel edge (not for points, polylines and working curves);
    // mode 2 also forces the extents and rebuilds the snap points.
    void RegenGeometry(int mode, int arg1, int arg2) override;
    // The entity-level reversal (FlipDirection): Reverse (0).
    void Reverse() override { FlipDirection(); }
    void FlipDirection() { Reverse(0); }

    // 1. Point (and, in mode 2, tangent) at t. The busy-feedback and interrupt flags are off meanwhile.
    virtual int16_t Evaluate(int16_t mode, double t, Vec3* point, Vec3* tangent);
    // 2. The curve point nearest to the point, its tangent and parameter; any output may be null. With
    // extend 0 the answer is clamped to the curve (result 0 when clamped); an incoming parameter of -10.0
    // asks the kernel path for the kernel's own parameter.
    virtual uint8_t ClosestPoint(int16_t extend, Vec3 point, Vec3* nearest, Vec3* tangent, double* parameter);
    // 3. Two new curves in the drawing, start to the point and point to end, left in gBreakFirstCurve and
    // gBreakSecondCurve (both null when none was made). The curve itself is unchanged.
    virtual void BreakAtPoint(int16_t mode, double t, const Vec3* point);
    // 4. Arc length between two parameters.
    virtual double GetLength(double t0, double t1);
    // 5. Point, tangent and parameter at an arc length from the start; past the end gives the end.
    virtual int16_t PointAtLength(double length, Vec3* point, Vec3* tangent, double* parameter);
    // 6. A new curve parallel to this one in the plane of the normal (not in the drawing): mode 1 through
    // the pick point, 3 by the distance on the pick point's side, else by the signed distance.
    virtual CurveEntity* Offset(int16_t mode, double tolerance, double distance, const Vec3* normal,
                                const Vec3* pickPoint);
    // 7. Moves the end (2) or the start (else) to the curve point nearest the point; the base cannot.
    virtual int16_t TrimToPoint(const Vec3* point, int16_t end);
    // 8. Piece index and parameter within it of a piecewise curve; the base leaves both unchanged.
    virtual void ParamToSegment(double t, double* localT, int16_t* segment);
    // 9. Mode 0 reverses the curve in place, mode 1 draws its direction marks.
    virtual int16_t Reverse(int16_t mode);
    // 10. A new curve: this one projected onto the plane (not in the drawing); null when none.
    virtual CurveEntity* ProjectOntoPlane(const Vec3* origin, const Vec3* normal, int16_t reportErrors);
    // 11. Points where lines from the point in the work plane touch the curve; their number.
    virtual int16_t TangentPointsFrom(Vec3 point, Vec3* points, int16_t* count);
    // 12. New pieces split at one point (mode 1) or two (mode 2), appended to the list, not in the drawing.
    virtual void SplitAtPoints(const Vec3* points, int16_t mode, DynArray* pieces);
    // 13. The curvature comb in the current view.
    virtual void DrawCurvatureComb(int drawMode);
    // 14. Arrows that show the direction and parametrisation.
    virtual void DrawParameterMarks(int drawMode);
    // 15. The edge-id sub-record of the common entity record; 101.
    virtual int16_t WriteEdgeId(FILE* file, int16_t encoding, int fileVersion);
    // 16. 101 read, 100 a sub-record of another version (skipped, the id unchanged), 102 damaged.
    virtual int16_t ReadEdgeId(FILE* file, int16_t encoding);

    // The "Curve DisplayList" chunk of splines, kernel NURB curves and B-splines. Write: 0 when the file
    // version is below 9 (nothing written), else 1. Read: 100 for the raw encoding, 0 when no list is
    // stored or the chunk has another version, 1 read, 102 damaged.
    int16_t WriteDisplayList(FILE* file, int16_t encoding, int fileVersion);
    int16_t ReadDisplayList(FILE* file, int16_t encoding);

    // Whether the ends lie less than 0.00001 apart.
    bool IsClosed();
    void SetEvenSpacing(bool on);
    bool IsEvenSpacing() const { return attributes.TestStateBits(kStateEvenSpacing, false); }

    // The small fields first: they take the bytes that the entity's own fields leave free at its end.
    // A working curve of a construction (a section a surface is skinned through), never drawn and freed
    // once used: it regenerates its edge but no display polyline and no snap points.
    bool working = false;
    int32_t firstFaceId = 0; // faces next to the body edge the curve came from
    int32_t secondFaceId = 0;
    int32_t edgeId = 0;           // id of the body edge the curve came from (-1 none); 0 for a drawn curve
    ENTITY* kernelEdge = nullptr; // owned; built on demand by the kernel layer

protected:
    // For curves that keep a data block beside their points: kind 7 records the block (taken by
    // `capture`, put back by `restore`) and the points; kinds 5 and above 7 record nothing; the others
    // as every curve records them.
    void RecordUndoWithData(int itemKind, intptr_t mode, int32_t length, UndoRestoreData restore,
                            UndoCaptureData capture);

    // The end of a regeneration once the kernel edge is built: the display points, the extents, the snap
    // points, the dependents marked; the curve is no longer dirty. 1.
    int16_t FinishRegeneration();
    bool IsPointKind() const { return attributes.kind == 8; }
    bool IsPolylineKind() const { return attributes.kind == 9; }
};

// An empty entity of a curve kind whose class reads its own record (8 point, 9 line, 10 circle, 11 conic,
// 12 spline, 13 ellipse, 16 kernel NURB curve, 17 B-spline), for the drawing reader; null for the others.
DrawingEntity* CreateCurveEntityOfKind(int kind);

// The pieces left by the last BreakAtPoint of any curve.
extern CurveEntity* gBreakFirstCurve;
extern CurveEntity* gBreakSecondCurve;

// The start of a curve kind's own record: its size and version. 101 with the version and the position
// where the record ends (0 when the size is unknown); 100 for the raw encoding; 102 for a damaged file.
int16_t ReadCurveRecordHead(FILE* file, int16_t encoding, int16_t* version, long* recordEnd);

// The edge-id sub-record for any entity of the curve family, also a placeholder of a curve kind that
// keeps its id elsewhere: 101 written; reading answers 101, 100 (another version, skipped) or 102. A record
// that reads it among its own values reads it through them (Curves/EdgeIdRecord.h).
int16_t WriteEdgeIdRecord(FILE* file, int16_t encoding, int32_t edgeId);
int16_t ReadEdgeIdRecord(FILE* file, int16_t encoding, int32_t* edgeId);

// The 32 bits of a value as four bytes, most significant first (the display list's floats go through
// their bit patterns, so they read back identical on any machine).
void WriteInt32BigEndian(uint8_t* out, uint32_t value);
// Four bytes, most significant first, as the bit pattern of a float.
float ReadFloatBigEndian(const uint8_t* in);
