// Linear dimensions: the dimension line and the texts made to agree. The text goes outside the extension
// lines when it does not fit or was put there, the terminators go outside when the text leaves them no
// room, and otherwise the line is broken around the text.
#include "Drafting/LinearDimension.h"

#include "Drafting/LinearDimensionHelpers.h"
#include "Drafting/Terminators.h"
#include "Foundation/Geometry.h"

#include <algorithm>

namespace {

using namespace linear_helpers;

// Crossings farther than these from the end they are measured from do not count.
constexpr double kEntryLimit = 10000.0;
constexpr double kBreakLimit = 1000000.0;

bool IsAligned(int subtype) {
    return subtype == kDimLinearSmart || subtype == kDimParallel;
}

// What one fitting works on: the text box, the dimension line as the lines left it and where the
// placement point lies along it.
class Fitting {
public:
    explicit Fitting(DimensionEntity& dimension) : d(dimension) {}

    // False when there is no text, and so no box to fit.
    bool Start() {
        placement = d.style.textPlacement;
        subtype = d.attributes.subtype;
        if (!d.GetTextBox(placement == 3 || placement == 4 ? 0 : 0x20, box))
            return false;
        t = LinearDimension::LocationParameter(d);
        d0 = d.dimensionLinePoints[0];
        d1 = d.dimensionLinePoints[1];
        length = PointDistance(d0, d1);
        Vec3(d1 - d0).Normalize(u);
        foot = d.pointCount >= 3 ? FootOn(d.points[2], d0, d1) : Midpoint(d0, d1);
        return true;
    }

    void Run() {
        Vec3 crossings[4];
        Vec3 copy[5];
        std::copy(box, box + 5, copy);
        int n = LinearDimension::LineBoxCrossings(d.style.textNormal, copy, d0, d1, crossings);
        if (placement == kPlacementScreenAligned)
            n = 0;
        if (PlaceTextOutside() || TerminatorsOutside())
            return;
        BreakLineAtText(n, crossings);
    }

private:
    bool HorizontalOnVertical() const { return subtype == kDimVertical && placement == 1; }
    double Extent() const {
        return HorizontalOnVertical() ? PointDistance(box[0], box[1]) : PointDistance(box[0], box[3]);
    }
    double Gap() const { return 0.1 * PointDistance(box[0], box[1]); }
    double Leader() const { return d.style.arrowLeader; }
    double ArrowLength() const { return d.style.arrowLength; }
    bool Fits() const { return Extent() <= length && t >= 0 && t <= 1; }
    bool MovesTexts() const { return placement >= 1 && placement <= 4; }

    // The corner of the box's start edge (reading direction) or of its end edge.
    const Vec3& EdgeCorner(bool startEdge) const {
        if (subtype == kDimHorizontal)
            return startEdge ? box[0] : box[3];
        if (HorizontalOnVertical())
            return startEdge ? box[1] : box[0];
        return startEdge ? box[1] : box[3];
    }
    // The corner at the text's near or far end, for a text beyond D1 or before D0.
    const Vec3& EndCorner(bool beyond, bool nearEnd) const {
        const Vec3 reading = HorizontalOnVertical() ? box[0] - box[1] : box[3] - box[0];
        Vec3 unit;
        Vec3(reading).Normalize(unit);
        const bool flip = Dot(unit, u) < 0;
        const bool nearIsStart = beyond ? !flip : flip;
        return EdgeCorner(nearEnd ? nearIsStart : !nearIsStart);
    }
    Vec3 TextGapPoint(const Vec3& c) const { return t > 1 ? c - ScaledTo(u, Gap()) : c + ScaledTo(u, Gap()); }

    // The point of the text that comes to the end of the line: beside the line its near end, over or
    // under the line its far end, one gap short.
    Vec3 EntryPoint(bool beyond) const {
        if (IsAligned(subtype) && placement == 1)
            return AlignedTextEntry();
        const bool nearEnd = placement != 3 && placement != 4;
        return TextGapPoint(FootOn(EndCorner(beyond, nearEnd), d0, d1));
    }

    Vec3 AlignedTextEntry() const {
        const double h = PointDistance(box[0], box[1]);
        const double w = PointDistance(box[0], box[3]);
        const Vec3 e = d1 - d0;
        Vec3 crossings[4];
        Vec3 copy[5];
        std::copy(box, box + 5, copy);
        const int n = LinearDimension::LineBoxCrossings(d.style.textNormal, copy, foot - ScaledTo(e, w),
                                                        foot + ScaledTo(e, w), crossings);
        const Vec3& from = t > 1 ? d1 : d0;
        Vec3 r = foot;
        double best = kEntryLimit;
        for (int i = 0; i < n; ++i) {
            const double distance = PointDistance(crossings[i], from);
            if (distance < best) {
                best = distance;
                r = crossings[i];
            }
        }
        return t > 1 ? r - ScaledTo(e, 0.1 * h) : r + ScaledTo(e, 0.1 * h);
    }

    void MoveTexts(const Vec3& v) {
        if (MovesTexts())
            d.MoveSubEntity(-1, v.x, v.y, v.z);
    }

    bool PlaceTextOutside() {
        double room = 2 * Leader();
        if (d.GetArrowType() != kTerminatorNone)
            room = std::max(room, 2 * ArrowLength());
        if (Fits() || subtype < kDimLinearSmart || subtype > kDimParallel)
            return false;
        if (length > room)
            TextOutsideTerminatorsInside();
        else
            TextAndTerminatorsOutside();
        return true;
    }

    void TextOutsideTerminatorsInside() {
        Vec3* dl = d.dimensionLinePoints;
        if (t > 1) {
            const Vec3 c = EntryPoint(true);
            dl[3] = d1;
            dl[1] = foot;
            dl[2] = d0;
            MoveTexts(foot - c);
        } else if (t < 0) {
            const Vec3 c = EntryPoint(false);
            dl[0] = d1;
            dl[1] = foot;
            dl[2] = d1;
            dl[3] = d0;
            MoveTexts(foot - c);
        } else {
            const Vec3 c = EntryPoint(true);
            dl[3] = d1;
            dl[2] = d0;
            dl[1] = d1 + ScaledTo(u, Leader());
            MoveTexts(dl[1] - c);
        }
    }

    void TextAndTerminatorsOutside() {
        Vec3* dl = d.dimensionLinePoints;
        double leader = Leader();
        if (subtype == kDimHorizontal && leader <= 0)
            leader = 3 * ArrowLength();
        if (t > 1) {
            const Vec3 c = EntryPoint(true);
            dl[3] = d1;
            dl[2] = foot;
            dl[1] = d0 - ScaledTo(u, leader);
            MoveTexts(foot - c);
        } else if (t < 0) {
            const Vec3 c = EntryPoint(false);
            dl[2] = d1 + ScaledTo(u, leader);
            dl[3] = d1;
            dl[1] = foot;
            MoveTexts(foot - c);
        } else {
            const Vec3 c = EntryPoint(true);
            dl[3] = d1;
            dl[2] = d1 + ScaledTo(u, leader);
            dl[1] = d0 - ScaledTo(u, leader);
            if (!MovesTexts() && subtype == kDimHorizontal) {
                // The horizontal text of an unplaced dimension still follows the second leader.
                const Vec3 corner = FootOn(EndCorner(true, true), d0, d1);
                d.MoveSubEntity(-1, dl[2].x - corner.x, dl[2].y - corner.y, dl[2].z - corner.z);
                return;
            }
            MoveTexts(dl[2] - c);
        }
    }

    bool TerminatorsOutside() {
        const double e = Extent();
        double room = 2 * Leader();
        if (d.GetArrowType() != kTerminatorNone && room <= 0)
            room = 2 * ArrowLength();
        const double leader = Leader() > 0 ? Leader() : 3 * ArrowLength();
        if (e >= length || length >= e + room)
            return false;
        Vec3* dl = d.dimensionLinePoints;
        dl[3] = d1;
        dl[2] = d1 + ScaledTo(u, leader);
        dl[1] = d0 - ScaledTo(u, leader);
        return true;
    }

    void BreakLineAtText(int n, const Vec3* crossings) {
        Vec3* dl = d.dimensionLinePoints;
        if (n >= 2) {
            Vec3 x0 = crossings[0], x1 = crossings[1];
            Vec3 f;
            if (ProjectPointToLine(x1, d0, d1, f) < ProjectPointToLine(x0, d0, d1, f))
                std::swap(x0, x1);
            dl[3] = d1;
            dl[1] = x0;
            dl[2] = x1;
            return;
        }
        const Vec3 m = Midpoint(box[0], box[3]);
        Vec3 f;
        const double tm = ProjectPointToLine(m, d0, d1, f);
        dl[2] = Midpoint(d0, d1);
        dl[3] = d1;
        dl[1] = dl[2];
        const double a0 = PointDistance(m, dl[0]);
        const double a3 = PointDistance(m, dl[3]);
        if (placement == 1) {
            // The line is carried out to a text that lies beyond one of its ends.
            Vec3 s0, s1;
            if (a3 >= a0) {
                s0 = dl[3];
                s1 = dl[0] + ScaledTo(dl[0] - dl[3], 2 * a0);
            } else {
                s0 = dl[0];
                s1 = dl[3] + ScaledTo(dl[3] - dl[0], 2 * a3);
            }
            Vec3 found[4];
            Vec3 copy[5];
            std::copy(box, box + 5, copy);
            const int count = LinearDimension::LineBoxCrossings(d.style.textNormal, copy, s0, s1, found);
            double best = kBreakLimit;
            int nearest = -1;
            for (int i = 0; i < count; ++i) {
                const double distance = PointDistance(found[i], dl[0]);
                if (distance < best) {
                    best = distance;
                    nearest = i;
                }
            }
            if (nearest >= 0)
                dl[a0 >= a3 ? 1 : 2] = found[nearest];
        } else if (placement == 2) {
            if (a3 <= a0)
                dl[1] = FootOn(dl[1], box[0], box[1]);
            else
                dl[2] = FootOn(dl[2], box[2], box[3]);
        } else if ((placement == 3 || placement == 4) && (tm <= 0 || tm >= 1)) {
            if (a3 <= a0)
                dl[1] = FootOn(box[3], dl[0], dl[3]);
            else
                dl[2] = FootOn(box[0], dl[0], dl[3]);
        }
    }

    DimensionEntity& d;
    Vec3 box[5];
    Vec3 d0{0, 0, 0}, d1{0, 0, 0}, u{0, 0, 0}, foot{0, 0, 0};
    double length = 0;
    double t = 0;
    int placement = 0;
    int subtype = 0;
};

} // namespace

int LinearDimension::LineBoxCrossings(const Vec3& normal, Vec3 box[5], const Vec3& s0, Vec3 s1, Vec3 out[4]) {
    ProjectPointToPlane(s1, s1, normal, s0);
    for (int i = 0; i < 4; ++i)
        ProjectPointToPlane(box[i], box[i], normal, s0);
    int count = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec3 pair[4] = {box[i], box[(i + 1) % 4], s0, s1};
        Vec3 at;
        if (IntersectSegments(pair, at, nullptr, 0, 0))
            out[count++] = at;
    }
    return count;
}

int16_t LinearDimension::FitTextToLine(DimensionEntity& d) {
    Fitting fitting(d);
    // Without any text there is no box to fit the line to: the line stays whole.
    if (fitting.Start())
        fitting.Run();
    return 1;
}
