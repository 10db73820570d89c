// The corner of two curves, the fillet arc and the trims to it or to the corner, with the links that move
// to the pieces kept.
#include "Tools/CornerGeometry.h"

#include "AcisGEI/AcisCrv.h"
#include "Curves/CircleEntity.h"
#include "Curves/CornerCurveOps.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveGeometry.h"
#include "Curves/CurveServices.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Platform/SysDialogWindows.h"
#include "Shell/MessageBox.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/UndoList.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kCornerEndSnap = 1e-8;
constexpr double kCornerPlaneGap = 0.001;
constexpr int kMostCornerCrossings = 50;
constexpr int kMostSliceCrossings = 10;
constexpr uint32_t kCornerNoFilletText = StringNo(608);
constexpr uint32_t kCornerCaption = StringNo(609);
constexpr int kCornerStripLink = 40;
constexpr uint8_t kCornerStripSubtype = 50;

// The intersection of the two curves nearest the hint (unbounded when asked, which searches bounded
// first); false when there is none.
bool NearestCornerCrossing(CurveEntity* a, CurveEntity* b, int16_t extend, const Vec3& hint, Vec3* out) {
    Vec3 crossings[kMostCornerCrossings];
    int count = 0;
    IntersectCurves(a, b, extend, crossings, &count);
    if (count > kMostCornerCrossings)
        count = kMostCornerCrossings;
    return count > 0 && NearestPointIndex(hint, crossings, count, *out) >= 0;
}

// Brings both curves into one plane: when a sample of either lies off the plane through curve1's start
// with their common normal, both are projected onto it and the projections (temporary copies the caller
// deletes) come back in *flat1 and *flat2. Whether the projections are used.
bool ProjectCornerCurvesToPlane(CurveEntity* curve1, CurveEntity* curve2, CurveEntity** flat1,
                                CurveEntity** flat2) {
    *flat1 = curve1;
    *flat2 = curve2;
    Vec3 normal, origin{0, 0, 0};
    if (!CornerCurvesNormal(curve1, curve2, &normal) || !curve1->Evaluate(1, 0, &origin, nullptr))
        return false;
    bool off = false;
    for (CurveEntity* curve : {curve1, curve2}) {
        for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            Vec3 p{0, 0, 0};
            if (curve->Evaluate(1, t, &p, nullptr) &&
                std::fabs(SignedPlaneDistance(p, normal, origin)) > kCornerPlaneGap) {
                off = true;
                break;
            }
        }
        if (off)
            break;
    }
    if (!off)
        return false;
    CurveEntity* a = curve1->ProjectOntoPlane(&origin, &normal, 0);
    CurveEntity* b = curve2->ProjectOntoPlane(&origin, &normal, 0);
    if (!a || !b) {
        if (a)
            a->DeleteThis(1);
        if (b)
            b->DeleteThis(1);
        return false;
    }
    *flat1 = a;
    *flat2 = b;
    return true;
}

double DistanceToCurve(CurveEntity* curve, const Vec3& p) {
    Vec3 foot = p;
    curve->ClosestPoint(1, p, &foot, nullptr, nullptr);
    return PointDistance(p, foot);
}

// The arc made by the kernel or the offsets as a three-point arc that starts on curve1.
CurveEntity* AsCornerArc(CurveEntity* made, CurveEntity* curve1, const Vec3& normal) {
    Vec3 s{0, 0, 0}, m{0, 0, 0}, e{0, 0, 0};
    if (made->Kind() != 10 || !made->Evaluate(1, 0, &s, nullptr) || !made->Evaluate(1, 0.5, &m, nullptr) ||
        !made->Evaluate(1, 1, &e, nullptr))
        return made;
    if (DistanceToCurve(curve1, e) < DistanceToCurve(curve1, s))
        std::swap(s, e);
    auto* arc = new CircleEntity(kArcThreePoints, &m, nullptr, &s, &e, &normal);
    if (arc->GetRadius() <= 1e-9) {
        arc->DeleteThis(1);
        return made;
    }
    made->DeleteThis(1);
    return arc;
}

// The kernel's fillet of the two curves, else the fillet by offsets; a warning when neither makes one.
CurveEntity* MakeFilletArc(CurveEntity* curve1, CurveEntity* curve2, double radius, const Vec3& hint,
                           const Vec3 picks[2]) {
    CurveEntity* made = nullptr;
    if (!AcisCurveFillet(curve1, curve2, radius, picks[0], picks[1], &made) || !made) {
        made = nullptr;
        CurveEntity* both[2] = {curve1, curve2};
        made = FilletByOffsets(radius, both, hint);
    }
    if (!made) {
        PumpPaintMessages();
        ShowMessageBox(1, StringRef(kCornerNoFilletText).GetString(), StringRef(kCornerCaption).GetString());
        return nullptr;
    }
    Vec3 normal{0, 0, 1};
    if (!CornerCurvesNormal(curve1, curve2, &normal))
        GetCurvePlane(made, &normal, nullptr);
    return AsCornerArc(made, curve1, normal);
}

// The parameter of the point's foot on the piece, snapped to its ends within 1e-8; the foot's distance
// from the point in *distance.
double CornerPieceParameter(CurveEntity* piece, const Vec3& p, double* distance) {
    Vec3 foot = p;
    double t = 0;
    piece->ClosestPoint(0, p, &foot, nullptr, &t);
    if (std::fabs(t) < kCornerEndSnap)
        t = 0;
    else if (std::fabs(t - 1) < kCornerEndSnap)
        t = 1;
    if (distance)
        *distance = PointDistance(p, foot);
    return t;
}

bool StrictlyInside(double t) {
    return t > 0 && t < 1;
}

void DiscardCornerPiece(CurveEntity* piece) {
    piece->attributes.erased = kErasedPurge;
}

// A piece of the fillet trim: one that the arc's midpoint falls inside lies towards the corner and goes.
bool ClassifyFilletPiece(CurveEntity* piece, const Vec3& middle, double* distance) {
    if (StrictlyInside(CornerPieceParameter(piece, middle, distance))) {
        DiscardCornerPiece(piece);
        return false;
    }
    piece->Display(kDrawNormal);
    return true;
}

// A piece of the corner trim: the one the pick lies on stays.
bool ClassifyCornerPiece(CurveEntity* piece, const Vec3& pick) {
    if (!StrictlyInside(CornerPieceParameter(piece, pick, nullptr))) {
        DiscardCornerPiece(piece);
        return false;
    }
    piece->Display(kDrawNormal);
    return true;
}

// Splits the curve at the point into new pieces that join the drawing with the curve's looks.
std::vector<CurveEntity*> SplitCornerCurve(CurveEntity* curve, const Vec3& at) {
    DynArray made;
    curve->SplitAtPoints(&at, 1, &made);
    std::vector<CurveEntity*> pieces;
    for (int i = 0; i < made.GetCount(); ++i) {
        auto* piece = static_cast<CurveEntity*>(made.At(i));
        if (!piece)
            continue;
        CopyEntityProperties(curve, piece);
        if (gDrawing)
            gDrawing->AddEntity(piece);
        pieces.push_back(piece);
    }
    return pieces;
}

// The tangent point at one end of the arc; after a projection it is carried back onto the real curve
// across the plane through it square to the arc's tangent.
Vec3 FilletTangentPoint(CurveEntity* arc, double t, CurveEntity* real, bool projected) {
    Vec3 p{0, 0, 0}, tangent{0, 0, 0};
    arc->Evaluate(2, t, &p, &tangent);
    if (!projected || tangent.Length() < 1e-12)
        return p;
    Vec3 unit;
    tangent.Normalize(unit);
    Vec3 crossings[kMostSliceCrossings];
    int16_t count = -kMostSliceCrossings;
    if (!SliceBodyWithPlane(real, p, unit, crossings, &count) || count <= 0)
        return p;
    Vec3 nearest = p;
    NearestPointIndex(p, crossings, count, nearest);
    return nearest;
}

// The surface strip that follows a fillet onto the surface the curves were projected on: the kept piece's
// projection record and its surface give a new record that projects the arc there as well.
void AddFilletSurfaceStrip(CurveEntity* arc, CurveEntity* piece, CurveEntity* kept1, CurveEntity* kept2) {
    if (!piece || !piece->links)
        return;
    DrawingEntity* record = nullptr;
    DrawingEntity* surface = nullptr;
    if (!FindLinkedFrom(piece->links, kCornerStripLink, 1, &record) || !record ||
        !FindLinkedFrom(record->links, kCornerStripLink, 2, &surface) || !surface)
        return;
    auto* strip = new SurfaceEntity;
    strip->attributes.subtype = kCornerStripSubtype;
    strip->attributes.ownerState = 1;
    if (record->points && record->pointCount > 0)
        strip->SetPoints(record->points, record->pointCount);
    CreateLink(arc, strip, kCornerStripLink, 0, kLinkDependent);
    CreateLink(surface, strip, kCornerStripLink, 0, kLinkDependent);
    if (gDrawing)
        gDrawing->AddEntity(strip);
    strip->RecordUndo(4, 0);
    strip->Regenerate();
    for (CurveEntity* kept : {kept1, kept2}) {
        DrawingEntity* follower = nullptr;
        if (kept && FindLinkedFrom(kept->links, kCornerStripLink, 1, &follower) && follower)
            follower->Regenerate();
    }
}

// Links that pointed at the curves now point at their kept pieces. 1 when there is an arc and a kept
// piece (the surface strip then added), else 0.
int16_t TransferCornerLinks(CurveEntity* curve1, CurveEntity* curve2, CurveEntity* arc, CurveEntity* kept1,
                            CurveEntity* kept2) {
    const std::pair<CurveEntity*, CurveEntity*> pairs[2] = {{curve1, kept1}, {curve2, kept2}};
    for (const auto& [curve, kept] : pairs) {
        if (!curve->links || !kept)
            continue;
        if (gUndoList)
            gUndoList->RecordPair(curve, kept);
        ReplaceLinkTarget(curve, kept);
    }
    if ((!kept1 && !kept2) || !arc)
        return 0;
    AddFilletSurfaceStrip(arc, kept1 ? kept1 : kept2, kept1, kept2);
    return 1;
}

// The piece kept of a curve cut for the fillet, after both classification rules; null when none.
CurveEntity* KeptFilletPiece(CurveEntity* curve, const std::vector<CurveEntity*>& pieces,
                             const Vec3& middle) {
    if (pieces.empty())
        return nullptr;
    curve->RecordUndo(6, 1);
    std::vector<double> distances(pieces.size(), 0);
    std::vector<bool> kept(pieces.size(), false);
    for (size_t i = 0; i < pieces.size(); ++i)
        kept[i] = ClassifyFilletPiece(pieces[i], middle, &distances[i]);
    if (pieces.size() >= 2 && kept[0] && kept[1] && distances[0] > 0 && distances[1] > 0) {
        const size_t gone = distances[1] <= distances[0] ? 1 : 0;
        kept[gone] = false;
        pieces[gone]->Display(kDrawErase);
        DiscardCornerPiece(pieces[gone]);
    }
    for (size_t i = 0; i < pieces.size(); ++i)
        if (kept[i])
            return pieces[i];
    return nullptr;
}

void TrimCornerToFillet(CurveEntity* arc, CurveEntity* curve1, CurveEntity* curve2, const Vec3& hint,
                        bool projected) {
    Vec3 corner;
    FindCornerPoint(curve1, curve2, hint, &corner);
    Vec3 middle{0, 0, 0};
    arc->Evaluate(1, 0.5, &middle, nullptr);
    Vec3 t1 = FilletTangentPoint(arc, 0, curve1, projected);
    Vec3 t2 = FilletTangentPoint(arc, 1, curve2, projected);
    curve1->ClosestPoint(0, t1, &t1, nullptr, nullptr);
    curve2->ClosestPoint(0, t2, &t2, nullptr, nullptr);
    const std::vector<CurveEntity*> a = SplitCornerCurve(curve1, t1);
    const std::vector<CurveEntity*> b = SplitCornerCurve(curve2, t2);
    CurveEntity* kept1 = KeptFilletPiece(curve1, a, middle);
    CurveEntity* kept2 = KeptFilletPiece(curve2, b, middle);
    const bool moved = TransferCornerLinks(curve1, curve2, arc, kept1, kept2) != 0;
    for (CurveEntity* kept : {kept1, kept2})
        if (kept)
            kept->RecordUndo(moved ? 6 : 4, moved ? 5 : 0);
}

// The piece kept of a curve cut at the corner; null when none. A curve that gave no piece is drawn again.
CurveEntity* KeptCornerPiece(CurveEntity* curve, const std::vector<CurveEntity*>& pieces, const Vec3& pick) {
    if (pieces.empty()) {
        curve->Display(kDrawNormal);
        return nullptr;
    }
    curve->RecordUndo(6, 1);
    CurveEntity* kept = nullptr;
    for (CurveEntity* piece : pieces)
        if (ClassifyCornerPiece(piece, pick) && !kept)
            kept = piece;
    return kept;
}

void TrimCornerToIntersection(CurveEntity* curve1, CurveEntity* curve2, const Vec3& hint,
                              const Vec3 picks[2]) {
    Vec3 corner;
    if (!FindCornerPoint(curve1, curve2, hint, &corner)) {
        curve1->Display(kDrawNormal);
        curve2->Display(kDrawNormal);
        return;
    }
    Vec3 p1 = corner, p2 = corner;
    curve1->ClosestPoint(0, corner, &p1, nullptr, nullptr);
    curve2->ClosestPoint(0, corner, &p2, nullptr, nullptr);
    const std::vector<CurveEntity*> a = SplitCornerCurve(curve1, p1);
    const std::vector<CurveEntity*> b = SplitCornerCurve(curve2, p2);
    CurveEntity* kept1 = KeptCornerPiece(curve1, a, picks[0]);
    CurveEntity* kept2 = KeptCornerPiece(curve2, b, picks[1]);
    if (kept1 && kept2)
        TransferCornerLinks(curve1, curve2, nullptr, kept1, kept2);
    for (CurveEntity* kept : {kept1, kept2})
        if (kept)
            kept->RecordUndo(4, 0);
}

} // namespace

int16_t FindCornerPoint(CurveEntity* curve1, CurveEntity* curve2, const Vec3& hint, Vec3* out) {
    if (!curve1 || !curve2 || !out)
        return 0;
    if (NearestCornerCrossing(curve1, curve2, 0, hint, out))
        return 1;
    if (!NearestCornerCrossing(curve1, curve2, 1, hint, out))
        return 0;
    ExtendCurveToPoint(curve1, *out);
    ExtendCurveToPoint(curve2, *out);
    return 1;
}

CurveEntity* FilletCorner(CurveEntity* curve1, CurveEntity* curve2, double radius, const Vec3& hint,
                          const Vec3 picks[2], uint8_t mode) {
    if (!curve1 || !curve2 || !picks)
        return nullptr;
    if (radius == 0)
        mode = kCornerToIntersection;
    if (mode == kCornerToIntersection) {
        curve1->Display(kDrawErase);
        curve2->Display(kDrawErase);
        TrimCornerToIntersection(curve1, curve2, hint, picks);
        return nullptr;
    }
    CurveEntity* flat1 = curve1;
    CurveEntity* flat2 = curve2;
    const bool projected = ProjectCornerCurvesToPlane(curve1, curve2, &flat1, &flat2);
    CurveEntity* arc = MakeFilletArc(flat1, flat2, radius, hint, picks);
    if (projected) {
        flat1->DeleteThis(1);
        flat2->DeleteThis(1);
    }
    if (!arc)
        return nullptr;
    if (mode == kCornerTrim) {
        curve1->Display(kDrawErase);
        curve2->Display(kDrawErase);
        TrimCornerToFillet(arc, curve1, curve2, hint, projected);
    }
    arc->Display(kDrawNormal);
    return arc;
}
