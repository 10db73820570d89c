// Curves fitted across a face: the outer edge of a flange standing on an edge, and a curve offset along
// a face by a distance measured on the face.
#include "Curves/CurveFit.h"

#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisFace.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisSections.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"

#include <cmath>

namespace {

struct FlangeData {
    DrawingEntity* face;
    CurveEntity* edge;
    double distance;
    double angle;
    bool side;
    // The previous call, to catch a flange folding over itself.
    bool havePrevious = false;
    double previousT = 0;
    Vec3 previousEdgePoint{0, 0, 0};
    Vec3 previousResult{0, 0, 0};
};

int16_t FlangeEvaluator(double t, void* data, Vec3* point, Vec3* tangent) {
    auto* flange = static_cast<FlangeData*>(data);
    Vec3 p, d;
    if (!flange->edge->Evaluate(2, t, &p, &d))
        return 0;
    const double at[3] = {p.x, p.y, p.z};
    Vec3 onFace{0, 0, 0}, u{0, 0, 0}, v{0, 0, 0};
    AcisClosestPointOnFace(flange->face, at, -1, &onFace, &u, &v);
    const Vec3 along = UnitVector(d);
    Vec3 across = Cross(Cross(u, v), d);
    if (flange->side) {
        const Vec3 uu = UnitVector(u), vu = UnitVector(v);
        across = std::fabs(Dot(uu, along)) < std::fabs(Dot(vu, along)) ? uu : vu;
    }
    if (across.Length() < 1e-12)
        return 0;
    Vec3 result = onFace + flange->distance * UnitVector(across);
    if (flange->angle != 0) {
        Transform turn;
        MakeRotationAboutLine(onFace, along, flange->angle, turn);
        Vec3 turned;
        result = turn.ApplyToPoint(turned, result);
    }
    // A flange narrower than its bend folds over: neighbouring rulings cross.
    bool folds = false;
    if (flange->havePrevious && std::fabs(t - flange->previousT) <= 0.01) {
        const Vec3 pair[4] = {flange->previousEdgePoint, flange->previousResult, p, result};
        Vec3 crossing;
        folds = IntersectSegments(pair, crossing, nullptr, 0, 0) != 0;
    }
    flange->havePrevious = true;
    flange->previousT = t;
    flange->previousEdgePoint = p;
    flange->previousResult = result;
    if (folds)
        return 0;
    *point = result;
    if (tangent)
        *tangent = d;
    return 1;
}

struct FaceOffsetData {
    DrawingEntity* face;
    CurveEntity* curve;
    double distance;
    int16_t direction; // 0: either face direction; else the one the offset runs along
};

void DeleteCurves(DynArray& curves) {
    for (int i = 0; i < curves.GetCount(); ++i)
        static_cast<CurveEntity*>(curves.At(i))->DeleteThis(1);
}

int16_t FaceOffsetEvaluator(double t, void* data, Vec3* point, Vec3* tangent) {
    auto* offset = static_cast<FaceOffsetData*>(data);
    Vec3 p, d;
    if (!offset->curve->Evaluate(2, t, &p, &d))
        return 0;
    Vec3 onFace;
    double u = 0, v = 0, uf = 0, vf = 0;
    int32_t faceId = -1;
    if (!AcisPickEntity(offset->face, p, onFace, &u, &v, &faceId) ||
        !AcisFaceParameterFractions(offset->face, faceId, u, v, &uf, &vf))
        return 0;
    DynArray curves;
    if (offset->direction == 0 || std::abs(offset->direction) == 1)
        AcisFaceIsoCurves(offset->face, faceId, 1, vf, &curves);
    if (offset->direction == 0 || std::abs(offset->direction) == 2)
        AcisFaceIsoCurves(offset->face, faceId, 2, uf, &curves);
    if (curves.GetCount() == 0) {
        const double at[3] = {p.x, p.y, p.z}, normal[3] = {d.x, d.y, d.z};
        AcisPlanarSection(offset->face, at, normal, &curves);
    }
    int16_t found = 0;
    for (int i = 0; i < curves.GetCount() && !found; ++i) {
        auto* across = static_cast<CurveEntity*>(curves.At(i));
        Vec3 nearest = p;
        double s = 0;
        across->ClosestPoint(0, p, &nearest, nullptr, &s);
        if ((nearest - p).Length() > 0.001)
            continue;
        // Measured from the end of the iso-curve nearer to the curve.
        const double length = across->GetLength(0, 1);
        const double at = s < 0.5 ? offset->distance : length - offset->distance;
        Vec3 q, dq;
        if (across->PointAtLength(at, &q, &dq, nullptr)) {
            *point = q;
            if (tangent)
                *tangent = d;
            found = 1;
        }
    }
    DeleteCurves(curves);
    return found;
}

// The face direction an offset of a curve lying on a border of the face runs along (1 or -1 the first,
// 2 or -2 the second, towards the face's inside); 0 when the curve is inside the face.
int16_t BorderDirection(DrawingEntity* face, CurveEntity* curve) {
    Vec3 middle, d, onFace;
    if (!curve->Evaluate(2, 0.5, &middle, &d))
        return 0;
    double u = 0, v = 0, uf = 0, vf = 0;
    int32_t faceId = -1;
    if (!AcisPickEntity(face, middle, onFace, &u, &v, &faceId) ||
        !AcisFaceParameterFractions(face, faceId, u, v, &uf, &vf))
        return 0;
    const double tolerance = 1e-6;
    if (std::fabs(uf) < tolerance)
        return 1;
    if (std::fabs(uf - 1) < tolerance)
        return -1;
    if (std::fabs(vf) < tolerance)
        return 2;
    if (std::fabs(vf - 1) < tolerance)
        return -2;
    return 0;
}

// The windowed fit of 250 samples, its end slopes left free.
BSplineEntity* FitAcrossFace(FitEvaluator evaluate, void* data, double tolerance) {
    FitContext fit;
    fit.capacity = 250;
    fit.tolerance = tolerance;
    fit.evaluate = evaluate;
    fit.data = data;
    FitByWindows(fit);
    return fit.spline;
}

} // namespace

int16_t FlangeCurveFromEdge(DrawingEntity* face, CurveEntity* edge, double distance, double angle,
                            int16_t side, CurveEntity** out) {
    *out = nullptr;
    if (!face || !edge)
        return 0;
    FlangeData data{face, edge, distance, angle, side != 0};
    *out = FitAcrossFace(FlangeEvaluator, &data, 0.005);
    return *out ? 1 : 0;
}

int16_t OffsetCurveOnFace(DrawingEntity* face, CurveEntity* curve, double distance, CurveEntity** out) {
    *out = nullptr;
    if (!face || !curve)
        return 0;
    FaceOffsetData data{face, curve, distance, BorderDirection(face, curve)};
    *out = FitAcrossFace(FaceOffsetEvaluator, &data, 0.001);
    return *out ? 1 : 0;
}
