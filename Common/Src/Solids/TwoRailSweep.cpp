// The two-rail constructions: the sweep along two rails (profile copies placed at stations of rail 1,
// scaled to the rail-to-rail distance and skinned) for surfaces and solids, and the subtype-23 rebuild.
#include "Solids/TwoRailSweep.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisNet.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisSkin.h"
#include "AcisGEI/AcisSolStitch.h"
#include "AcisGEI/AcisSrf.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/CurveServices.h"
#include "Curves/PointEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/GroupEntity.h"
#include "Shell/MessageBox.h"
#include "Solids/SectionCurves.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kTwoRailLink = 45;

constexpr int kMostStations = 100;
constexpr double kStationGap = 0.005;
constexpr double kRailsMeet = 0.001;
constexpr double kCheckDistance = 0.001;
constexpr double kShortestBase = 1e-7;
constexpr uint32_t kTextSheetsNotClosed = StringNo(4694);
constexpr uint32_t kTextTwoRailSweep = StringNo(4695);

CurveEntity* AsCurve(DrawingEntity* entity) {
    return entity && entity->GetFamily() == kCurveFamily ? static_cast<CurveEntity*>(entity) : nullptr;
}

double Length(const Vec3& v) {
    return v.Length();
}

// A uniform scaling about the point, described as one so that circles and ellipses scale their radii.
Transform ScalingAbout(const Vec3& centre, double ratio) {
    Transform t;
    for (int i = 0; i < 3; ++i)
        t.m[i][i] = ratio;
    t.m[3][0] = (1 - ratio) * centre.x;
    t.m[3][1] = (1 - ratio) * centre.y;
    t.m[3][2] = (1 - ratio) * centre.z;
    t.kind = kTransformScaling;
    t.scale = ratio;
    t.origin = centre;
    return t;
}

// The two rails as the sweep sees them: rail 2 turned round when it runs against rail 1, the points where
// each comes nearest the profiles, and the base frame there.
class RailPair {
public:
    ~RailPair() {
        if (reversed_)
            reversed_->DeleteThis(1);
    }

    bool Set(DrawingEntity* first, DrawingEntity* second, DynArray* profiles) {
        rail1 = AsCurve(first);
        rail2 = AsCurve(second);
        if (!rail1 || !rail2 || !profiles || profiles->GetCount() == 0)
            return false;
        Vec3 tangent1{0, 0, 0}, tangent2{0, 0, 0};
        double t1 = 0, t2 = 0;
        if (!NearestToProfiles(rail1, profiles, base1, tangent1, t1) ||
            !NearestToProfiles(rail2, profiles, base2, tangent2, t2))
            return false;
        // The profiles' plane normal, turned along rail 1; without a plane rail 1's tangent stands in.
        if (!ComputeEntityListNormal(profiles, normal))
            normal = tangent1;
        if (Dot(normal, tangent1) < 0)
            normal = -1.0 * normal;
        if (Dot(tangent1, normal) * Dot(tangent2, normal) < 0) {
            reversed_ = static_cast<CurveEntity*>(rail2->Duplicate(nullptr));
            if (!reversed_)
                return false;
            reversed_->Reverse(0);
            rail2 = reversed_;
            t2 = 1 - t2;
        }
        closed1 = rail1->IsClosed();
        closed2 = rail2->IsClosed();
        // Which ends the profiles sit at; only closed rails (5) change how rail 2's points are found.
        if (t1 < 0.0001 && t2 < 0.0001)
            code = 1;
        else if (t1 > 0.999 && t2 > 0.999)
            code = 2;
        else if (t2 > 0.999)
            code = 3;
        else if (t1 > 0.999)
            code = 4;
        else
            code = closed1 || closed2 ? 5 : 0;

        baseDistance = PointDistance(base1, base2);
        frame[0] = UnitVector(base2 - base1);
        // A profile plane that holds the rail-to-rail direction as its normal gives no frame: the rail
        // takes its place.
        if (Length(Cross(normal, frame[0])) < 1e-9)
            normal = tangent1;
        frame[1] = UnitVector(Cross(normal, frame[0]));
        frame[2] = UnitVector(Cross(frame[0], frame[1]));
        length1 = rail1->GetLength(0, 1);
        length2 = rail2->GetLength(0, 1);
        polylines = rail1->Kind() == kLineKind && rail2->Kind() == kLineKind;
        return true;
    }

    // The point of rail 2 that goes with rail 1's point at t.
    Vec3 PartnerOf(double t, const Vec3& onRail1) const {
        Vec3 q = onRail1;
        if (code == 5) {
            rail2->ClosestPoint(0, onRail1, &q, nullptr, nullptr);
            return q;
        }
        const double fraction = length1 > 0 ? rail1->GetLength(0, t) / length1 : t;
        rail2->PointAtLength(fraction * length2, &q, nullptr, nullptr);
        return q;
    }

    CurveEntity* rail1 = nullptr;
    CurveEntity* rail2 = nullptr;
    Vec3 base1{0, 0, 0}, base2{0, 0, 0};
    Vec3 normal{0, 0, 1};
    Vec3 frame[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double baseDistance = 0;
    double length1 = 0, length2 = 0;
    int code = 0;
    bool closed1 = false, closed2 = false;
    bool polylines = false;

private:
    // The rail's point nearest to any of the profiles, its unit tangent and parameter there.
    static bool NearestToProfiles(CurveEntity* rail, DynArray* profiles, Vec3& point, Vec3& tangent,
                                  double& t) {
        double best = 100000.0;
        bool found = false;
        for (int i = 0; i < profiles->GetCount(); ++i) {
            auto* profile = static_cast<DrawingEntity*>(profiles->At(i));
            Vec3 p{0, 0, 0}, q{0, 0, 0};
            double d = -11.0;
            MinimumCurveDistance(rail, profile, &p, &q, &d);
            if (d >= 0 && d < best) {
                best = d;
                point = p;
                found = true;
            }
        }
        if (!found)
            return false;
        Vec3 nearest = point, along{0, 0, 0};
        t = 0;
        rail->ClosestPoint(0, point, &nearest, &along, &t);
        point = nearest;
        tangent = UnitVector(along);
        return true;
    }

    CurveEntity* reversed_ = nullptr;
};

void AddStation(std::vector<double>& stations, double t) {
    if (int(stations.size()) >= kMostStations || t < 0 || t > 1)
        return;
    for (double s : stations)
        if (std::fabs(s - t) < kStationGap)
            return;
    stations.insert(std::upper_bound(stations.begin(), stations.end(), t), t);
}

// The stations: the ends and the middle, where rail 1's speed turns between growing and shrinking, and
// an even spread when that leaves fewer than 20.
std::vector<double> Stations(const RailPair& rails) {
    std::vector<double> stations;
    AddStation(stations, 0);
    AddStation(stations, 0.5);
    AddStation(stations, 1);
    if (!rails.polylines) {
        constexpr int kSamples = 400;
        double previousLength = 0, previousChange = 0, previousT = 0, lastTurn = 0;
        for (int i = 0; i < kSamples; ++i) {
            const double t = double(i) / (kSamples - 1);
            Vec3 point{0, 0, 0}, derivative{0, 0, 0};
            rails.rail1->Evaluate(2, t, &point, &derivative);
            const double length = Length(derivative);
            if (i > 0) {
                // Rounding noise on a curve of even speed is no turn.
                double change = length - previousLength;
                if (std::fabs(change) < 1e-9 * std::max(1.0, length))
                    change = 0;
                if (change != 0) {
                    if (previousChange != 0 && change * previousChange < 0) {
                        AddStation(stations, (previousT + t) / 2);
                        AddStation(stations, previousT);
                        lastTurn = previousT;
                    }
                    previousChange = change;
                }
            }
            previousLength = length;
            previousT = t;
        }
        if (lastTurn != 0)
            AddStation(stations, (lastTurn + 1) / 2);
    }
    if (stations.size() < 20)
        for (int k = 1; k < 20; ++k)
            if (k != 10)
                AddStation(stations, 0.05 * k);
    return stations;
}

// The section at the station t: copies of the profiles carried from the base frame to the frame between
// the rails at t, or a point where the rails meet; null when the station has no frame.
DrawingEntity* SectionAt(const RailPair& rails, DynArray* profiles, int16_t scalingMode, double t) {
    Vec3 p{0, 0, 0}, tangent{0, 0, 0};
    rails.rail1->Evaluate(2, t, &p, &tangent);
    const Vec3 q = rails.PartnerOf(t, p);
    if (PointDistance(p, q) < kRailsMeet)
        return new PointEntity(&p);
    if (rails.baseDistance < kShortestBase)
        return nullptr;
    Vec3 frame[3];
    frame[0] = UnitVector(q - p);
    Vec3 across = Cross(UnitVector(tangent), frame[0]);
    if (Length(across) < 1e-6) {
        // The rail runs towards rail 2 here: its direction a little way off gives the frame.
        Vec3 other{0, 0, 0};
        rails.rail1->Evaluate(2, t < 0.99 ? t + 0.01 : t - 0.01, &other, &tangent);
        across = Cross(UnitVector(tangent), frame[0]);
        if (Length(across) < 1e-6)
            return nullptr;
    }
    frame[1] = UnitVector(across);
    frame[2] = UnitVector(Cross(frame[0], frame[1]));
    const double ratio = PointDistance(p, q) / rails.baseDistance;

    Transform align;
    MakeAlignTransform(rails.base1, rails.frame, p, frame, align);
    Transform shape;
    if (scalingMode == 0) {
        shape = ScalingAbout(rails.base1, ratio);
    } else {
        // Stretched along the rail-to-rail direction only: into a world frame, scaled along X, back.
        static const Vec3 kWorld[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        static const Vec3 kOrigin{0, 0, 0};
        Transform toWorld, back, stretch;
        MakeAlignTransform(rails.base1, rails.frame, kOrigin, kWorld, toWorld);
        MakeAlignTransform(kOrigin, kWorld, rails.base1, rails.frame, back);
        stretch.m[0][0] = ratio;
        stretch.kind = kTransformGeneral;
        MultiplyTransforms(shape, toWorld, stretch);
        MultiplyTransforms(shape, shape, back);
        shape.kind = kTransformGeneral;
    }

    DynArray copies;
    for (int i = 0; i < profiles->GetCount(); ++i) {
        CurveEntity* profile = AsCurve(static_cast<DrawingEntity*>(profiles->At(i)));
        if (!profile)
            continue;
        CurveEntity* simple = nullptr;
        CurveEntity* source = profile;
        // A circle or ellipse stretched one way is neither: it goes as a spline.
        if (scalingMode != 0 && (profile->Kind() == kCircleKind || profile->Kind() == kEllipseKind) &&
            SimplifyCurve(profile, &simple, 0) && simple)
            source = simple;
        DrawingEntity* copy = source->Duplicate(&shape);
        if (simple)
            simple->DeleteThis(1);
        if (!copy)
            continue;
        copy->Transform(2, align, nullptr);
        copies.Append(copy);
    }
    if (copies.GetCount() == 0)
        return nullptr;
    GroupEntity* group = CreateGroupFromEntities(&copies, false);
    if (!group)
        for (int i = 0; i < copies.GetCount(); ++i)
            static_cast<DrawingEntity*>(copies.At(i))->DeleteThis(1);
    return group;
}

// The sections at the stations into `sections`; false (nothing kept) when a station has none.
bool MakeSections(const RailPair& rails, DynArray* profiles, int16_t scalingMode,
                  const std::vector<double>& stations, DynArray* sections) {
    for (double t : stations) {
        DrawingEntity* section = SectionAt(rails, profiles, scalingMode, t);
        if (!section) {
            DeleteTwoRailSections(sections);
            return false;
        }
        sections->Append(section);
    }
    return true;
}

bool Closed(const RailPair& rails) {
    return rails.closed1 && rails.closed2;
}

// The default stations, without the last when both rails are closed (it is the first again).
std::vector<double> SweepStations(const RailPair& rails) {
    std::vector<double> stations = Stations(rails);
    if (Closed(rails) && stations.size() > 1)
        stations.pop_back();
    return stations;
}

// The skin through the sections into the entity: with both rails as guides, then without, then with
// rail 1 alone, then rail 2 alone. A failure is reported (by the last try) only when `report` is set.
bool SkinSections(DynArray* sections, const RailPair& rails, DrawingEntity* entity, bool report) {
    DynArray both, first, second;
    both.Append(rails.rail1);
    both.Append(rails.rail2);
    first.Append(rails.rail1);
    second.Append(rails.rail2);
    return AcisSkinWires(sections, &both, entity, 0) || AcisSkinWires(sections, nullptr, entity, 0) ||
           AcisSkinWires(sections, &first, entity, 0) ||
           AcisSkinWires(sections, &second, entity, report ? 1 : 0);
}

// A surface skins with its own settings; the closure of the skin is the rails', whatever the surface's
// option B holds for the scaling.
bool SkinSurface(SurfaceEntity* surface, DynArray* sections, const RailPair& rails, bool report) {
    const int16_t optionB = surface->optionB;
    surface->optionB = Closed(rails) ? 2 : 0;
    const bool made = SkinSections(sections, rails, surface, report);
    surface->optionB = optionB;
    return made;
}

// A solid: the sheet through the sections (arc-length and aligned), closed by covers over its first and
// last sections unless the rails close it round, healed into one solid. On failure nothing is bound;
// `tell` shows why when the pieces would not close.
bool SkinSolid(SolidEntity* solid, DynArray* sections, const RailPair& rails, bool report, bool tell) {
    std::vector<DrawingEntity*> made;
    auto cleanUp = [&] {
        for (DrawingEntity* e : made)
            e->DeleteThis(1);
    };
    auto* sheet = new SurfaceEntity;
    made.push_back(sheet);
    sheet->paramValues[0] = 1.0;
    sheet->paramValues[2] = 1.0;
    sheet->optionB = Closed(rails) ? 2 : 0;
    if (!SkinSections(sections, rails, sheet, report)) {
        cleanUp();
        return false;
    }
    DynArray pieces;
    pieces.Append(sheet);
    bool covered = true;
    if (!Closed(rails)) {
        const int n = sections->GetCount();
        for (int end : {0, n - 1}) {
            auto* section = static_cast<DrawingEntity*>(sections->At(end));
            // A section where the rails meet needs no cover.
            if (!section || section->Kind() == kPointKind)
                continue;
            DynArray one;
            one.Append(section);
            auto* cover = new SurfaceEntity;
            made.push_back(cover);
            if (!AcisCoverOrPatch(&one, nullptr, cover)) {
                covered = false;
                break;
            }
            pieces.Append(cover);
        }
    }
    bool closed = false;
    if (covered) {
        auto* healed = new SolidEntity;
        made.push_back(healed);
        closed = AcisStitchSurfacesToSolid(&pieces, healed, 0, 0, 0, 1, 0, 0.1, 0.1) == 1 &&
                 healed->optionWords[2] == 1 && AcisGetEntity(healed);
        if (closed) {
            AcisAttachBody(solid, AcisGetEntity(healed), 0);
            AcisSetEntity(healed, nullptr);
        }
    }
    cleanUp();
    if (!closed && tell)
        ShowMessageBox(1, StringRef(kTextSheetsNotClosed).GetString(),
                       StringRef(kTextTwoRailSweep).GetString());
    return closed;
}

bool SkinTarget(DrawingEntity* target, DynArray* sections, const RailPair& rails, bool first) {
    if (target->Kind() == kSurfaceKind)
        return SkinSurface(static_cast<SurfaceEntity*>(target), sections, rails, first);
    if (target->Kind() == kSolidKind)
        return SkinSolid(static_cast<SolidEntity*>(target), sections, rails, first, first);
    return false;
}

// Whether the target's body passes within the check distance of rail 2 at ten even parameters.
bool FollowsRail(DrawingEntity* target, CurveEntity* rail) {
    for (int i = 0; i < 10; ++i) {
        Vec3 point{0, 0, 0}, on{0, 0, 0};
        rail->Evaluate(1, i / 9.0, &point, nullptr);
        double u = 0, v = 0;
        int32_t face = -1;
        if (!AcisPickEntity(target, point, on, &u, &v, &face) || PointDistance(point, on) > kCheckDistance)
            return false;
    }
    return true;
}

bool IsPointSection(DrawingEntity* section) {
    return section && section->Kind() == kPointKind;
}

// Option A 1: sections of the one profile between the rails (a polyline profile first tries a skin of
// the rails themselves).
bool TwoRailsAndProfile(SurfaceEntity* surface, CurveEntity* rail1, CurveEntity* rail2,
                        DrawingEntity* input) {
    if (input->Kind() == kLineKind) {
        DynArray rails;
        rails.Append(rail1);
        rails.Append(rail2);
        if (AcisSkinWires(&rails, nullptr, surface, 0))
            return true;
    }
    CurveEntity* profile = AsCurve(input);
    if (!profile)
        return false;
    Vec3 start{0, 0, 0}, end{0, 0, 0};
    profile->Evaluate(1, 0, &start, nullptr);
    profile->Evaluate(1, 1, &end, nullptr);
    const bool closed = PointDistance(start, end) <= 0.001;

    SectionSet set{};
    if (!closed) {
        set.fixedMode = 1;
        set.fixedCount = 10;
    }
    DecomposeEntityCurves(surface, &set);
    bool made = false;
    if (set.count > 1) {
        DynArray sections;
        bool point = false;
        for (int i = 1; i <= set.count && i < 200; ++i) {
            sections.Append(set.sections[i]);
            point = point || IsPointSection(set.sections[i]);
        }
        if (closed) {
            DynArray guides;
            guides.Append(rail1);
            guides.Append(rail2);
            made = AcisSkinWires(&sections, point ? nullptr : &guides, surface, 1);
        } else {
            // A net across the sections: the rails and a spline through the sections' middles.
            std::vector<Vec3> middles;
            for (int i = 0; i < sections.GetCount(); ++i) {
                Vec3 middle{0, 0, 0};
                if (CurveEntity* section = AsCurve(static_cast<DrawingEntity*>(sections.At(i))))
                    section->Evaluate(1, 0.5, &middle, nullptr);
                middles.push_back(middle);
            }
            BSplineEntity* spine = nullptr;
            if (MakeBSplineThroughPoints(middles.data(), int32_t(middles.size()), 4, &spine) && spine) {
                surface->paramValues[2] = 1.0;
                DynArray across;
                across.Append(rail1);
                across.Append(spine);
                across.Append(rail2);
                made = AcisNetSurface(&across, &sections, surface, 0);
                if (!made) {
                    DynArray ends;
                    ends.Append(sections.At(0));
                    ends.Append(sections.At(sections.GetCount() - 1));
                    made = AcisNetSurface(&across, &ends, surface, 1);
                }
            }
            if (spine)
                spine->DeleteThis(1);
        }
    }
    FreeSections(&set);
    return made;
}

} // namespace

int BuildTwoRailSections(DrawingEntity* rail1, DrawingEntity* rail2, DynArray* profiles, int16_t scalingMode,
                         DynArray* sections, double* parameters, bool* closedRails) {
    RailPair rails;
    if (!sections || !rails.Set(rail1, rail2, profiles))
        return 0;
    const std::vector<double> stations = SweepStations(rails);
    DynArray made;
    if (!MakeSections(rails, profiles, scalingMode, stations, &made))
        return 0;
    for (int i = 0; i < made.GetCount(); ++i) {
        sections->Append(made.At(i));
        if (parameters)
            parameters[i] = stations[i];
    }
    if (closedRails)
        *closedRails = Closed(rails);
    return made.GetCount();
}

void DeleteTwoRailSections(DynArray* sections) {
    if (!sections)
        return;
    for (int i = 0; i < sections->GetCount(); ++i) {
        auto* section = static_cast<DrawingEntity*>(sections->At(i));
        if (!section)
            continue;
        if (section->Kind() == kGroupKind) {
            DynArray members;
            CollectGroupMembers(section, &members, false, nullptr);
            section->DeleteThis(1);
            for (int m = 0; m < members.GetCount(); ++m)
                static_cast<DrawingEntity*>(members.At(m))->DeleteThis(1);
        } else {
            section->DeleteThis(1);
        }
    }
    sections->RemoveAll();
}

int16_t SweepAlongTwoRails(DrawingEntity* target, DrawingEntity* rail1, DrawingEntity* rail2,
                           DynArray* profiles, int16_t scalingMode) {
    if (!target || (target->Kind() != kSurfaceKind && target->Kind() != kSolidKind))
        return 0;
    RailPair rails;
    if (!rails.Set(rail1, rail2, profiles))
        return 0;
    const std::vector<double> stations = SweepStations(rails);
    DynArray sections;
    if (!MakeSections(rails, profiles, scalingMode, stations, &sections))
        return 0;
    const bool made = SkinTarget(target, &sections, rails, true);
    DeleteTwoRailSections(&sections);
    if (!made)
        return 0;
    if (!FollowsRail(target, AsCurve(rail2))) {
        // Many stations can make the skin wave away from rail 2 between them: once more through five.
        const std::vector<double> five = {stations.front(), 0.25, 0.5, 0.75, stations.back()};
        if (MakeSections(rails, profiles, scalingMode, five, &sections)) {
            SkinTarget(target, &sections, rails, false);
            DeleteTwoRailSections(&sections);
        }
    }
    return 1;
}

int16_t RegenerateSubtype245(SolidEntity* solid, DrawingEntity* rail1, DrawingEntity* rail2,
                             DynArray* profiles, int16_t optionWord) {
    return solid ? SweepAlongTwoRails(solid, rail1, rail2, profiles, optionWord) : 0;
}

void CollectTwoRailProfiles(const EntityLink* links, int kind, DynArray* out) {
    if (!out)
        return;
    DrawingEntity* input = nullptr;
    for (int n = 3; FindLinkedFrom(links, kind, n, &input) && input; ++n, input = nullptr) {
        if (input->Kind() == kGroupKind)
            CollectGroupMembers(input, out, false, nullptr);
        else
            out->Append(input);
    }
}

bool RegenerateTwoRails(SurfaceEntity* surface) {
    if (!surface)
        return false;
    DrawingEntity* rail1 = nullptr;
    DrawingEntity* rail2 = nullptr;
    FindLinkedFrom(surface->links, kTwoRailLink, 1, &rail1);
    FindLinkedFrom(surface->links, kTwoRailLink, 2, &rail2);
    CurveEntity* first = AsCurve(rail1);
    CurveEntity* second = AsCurve(rail2);
    if (!first || !second)
        return false;
    if (surface->optionA == 3) {
        DynArray profiles;
        CollectTwoRailProfiles(surface->links, kTwoRailLink, &profiles);
        return SweepAlongTwoRails(surface, first, second, &profiles, surface->optionB) != 0;
    }
    if (surface->optionA == 1) {
        DrawingEntity* profile = nullptr;
        FindLinkedFrom(surface->links, kTwoRailLink, 3, &profile);
        return profile && TwoRailsAndProfile(surface, first, second, profile);
    }
    return false;
}
