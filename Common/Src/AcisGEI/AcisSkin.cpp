// Skins through section curves: the general, basic and branched skin surfaces, the skin solid with its
// caps and the loft between faces.
#include "AcisGEI/AcisSkin.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisHeal.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisSrf.h"
#include "Curves/CurveEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Null by default, so skin calls go unwatched until a watcher is set. The pointer stays in force
// for the later calls of all the skin operations here until it is replaced.
AcisSkinWatcher gWatcher = nullptr;

// Builds the record on the spot and hands it over by reference. The options pointer refers to the
// caller's local settings, so a watcher has to copy what it wants to keep. Angles and magnitudes
// stay 0 for the forms that do not pass them, and the branched form reports its group count in the
// guides place.
void Watch(AcisSkinForm form, const skin_options* options, int wires, int guides, double a1 = 0,
           double a2 = 0, double m1 = 0, double m2 = 0) {
    if (gWatcher)
        gWatcher(AcisSkinCall{form, options, wires, guides, {a1, a2}, {m1, m2}});
}

// The feature fields of a solid or a surface, which keep them alike.
struct SkinFields {
    // The meaning depends on the operation: AcisSkinWires reads flags, angles and a switch here,
    // while AcisSkinBranches reads the first six as curve counts.
    double values[7] = {0, 0, 0, 0, 0, 0, 0};
    int16_t options[4] = {0, 0, 0, 0};
    int32_t faceId = 0;
    // Taken from x and y of the entity's x axis, which carries the two take-off magnitudes here
    // and not a direction.
    double magnitudes[2] = {0, 0};
};

// A null entity or one of another kind gives the zeros of a fresh SkinFields, which AcisSkinWires
// reads as all flags off, no angles and magnitudes of 1.
SkinFields SkinFieldsOf(DrawingEntity* entity) {
    SkinFields f;
    // Generic because the solid and the surface are separate classes with equally named members;
    // only the fields they name alike are copied here, the rest below by class.
    auto copy = [&](const auto* e) {
        for (int i = 0; i < 7; ++i)
            f.values[i] = e->paramValues[i];
        f.magnitudes[0] = e->xAxis.x;
        f.magnitudes[1] = e->xAxis.y;
    };
    if (entity && entity->Kind() == kSolidKind) {
        auto* solid = static_cast<SolidEntity*>(entity);
        copy(solid);
        for (int i = 0; i < 4; ++i)
            f.options[i] = solid->optionWords[i];
        f.faceId = solid->refId1;
    } else if (entity && entity->Kind() == kSurfaceKind) {
        auto* surface = static_cast<SurfaceEntity*>(entity);
        copy(surface);
        // The surface keeps the four words in separate fields, so their order here decides what
        // the skins read: optionA lands where a solid has option word 0, and optionB where it has
        // word 1, the closure.
        const int16_t options[4] = {surface->optionA, surface->optionB, surface->isoLinesU,
                                    surface->isoLinesV};
        for (int i = 0; i < 4; ++i)
            f.options[i] = options[i];
        f.faceId = surface->constructionValue;
    }
    return f;
}

// The wires and edges an operation made for its call, deleted when it ends.
class MadeWires {
public:
    // Runs on each early return as well as after the kernel call, so no skin function needs its
    // own cleanup of wires or guide edges. The skin body is never entered in made_, so it outlives
    // this object.
    ~MadeWires() {
        for (ENTITY* e : made_)
            api_del_entity(e);
    }
    // The curve's wire (of its own edge with `take`), kept in order; false when it makes none.
    bool AddWire(DrawingEntity* curve, bool take = false) {
        BODY* wire = nullptr;
        if (!curve || !(take ? AcisTakeCurveWire(curve, &wire) : AcisMakeWire(curve, &wire)) || !wire)
            return false;
        made_.push_back(wire);
        wires.push_back(wire);
        list.add(wire);
        return true;
    }
    bool AddEdge(DrawingEntity* curve) {
        EDGE* edge = nullptr;
        if (!curve || !AcisMakeEdge(curve, &edge) || !edge)
            return false;
        made_.push_back(edge);
        edges.push_back(edge);
        edgeList.add(edge);
        return true;
    }
    // The first `most` curves' wires (or edges), in order; false at the first that makes none.
    bool AddWires(DynArray* curves, int most, bool take = false) {
        // A null list adds nothing and still succeeds, which is how a skin without guides passes.
        // Curves beyond the limit are ignored without failing: 250 curves with a limit of 200 give
        // 200 wires.
        for (int i = 0; curves && i < curves->GetCount() && i < most; ++i)
            if (!AddWire(static_cast<DrawingEntity*>(curves->At(i)), take))
                return false;
        return true;
    }
    bool AddEdges(DynArray* curves, int most) {
        for (int i = 0; curves && i < curves->GetCount() && i < most; ++i)
            if (!AddEdge(static_cast<DrawingEntity*>(curves->At(i))))
                return false;
        return true;
    }
    std::vector<BODY*> wires;
    ENTITY_LIST list;
    std::vector<EDGE*> edges;
    ENTITY_LIST edgeList;

private:
    std::vector<ENTITY*> made_;
};

int16_t BindSheet(BODY* body, DrawingEntity* entity) {
    // The faces become double-sided before the body is attached, so the entity receives the
    // finished sheet.
    api_body_to_2d(body);
    AcisAttachBody(entity, body, 0);
    return 1;
}

} // namespace

void AcisSetSkinWatcher(AcisSkinWatcher watcher) {
    gWatcher = watcher;
}

int16_t AcisSkinWires(DynArray* curves, DynArray* guides, DrawingEntity* entity, int16_t report,
                      bool takeEdges) {
    AcisInterruptGuard guard;
    guard.Suspend(0);
    // Starts as error 1 so that the report for too few wires, made before any kernel call, has a
    // failure to show.
    outcome result(1);
    if (!curves || !entity)
        return 0;
    MadeWires made;
    if (!made.AddWires(curves, 200, takeEdges) || !made.AddEdges(guides, 200))
        return 0;
    const int n = int(made.wires.size()), g = int(made.edges.size());
    if (n < 2) {
        if (report)
            AcisReportError(result, nullptr);
        return 0;
    }
    // The settings come from the entity that will also receive the body, so they are read out
    // before anything is bound to it.
    const SkinFields f = SkinFieldsOf(entity);
    const logical arcLength = logical(f.values[0]), noTwist = logical(f.values[1]),
                  align = logical(f.values[2]), simplify = logical(f.values[3]);
    // Only the low 16 bits of the face id count: 1 turns the setting on, while 65536 leaves it
    // off.
    const logical perpendicular = int16_t(f.faceId & 0xFFFF);
    const int16_t closure = f.options[1];
    // Closure 2 gives closed 2 without solid, closure 4 gives closed 2 with solid, and any other
    // word gives 0 for both. A closed skin is also made periodic below.
    const int closed = closure == 4 || closure == 2 ? 2 : 0;
    const logical solid = closure == 4 ? 1 : 0;
    const logical virtualGuides = f.values[6] == 10.0 ? 1 : 0;
    skin_options options;
    options.set_arc_length(arcLength);
    options.set_no_twist(noTwist);
    options.set_align(align);
    options.set_perpendicular(perpendicular);
    options.set_simplify(simplify);
    options.set_closed(closed);
    options.set_solid(solid);
    options.set_periodic(0);
    options.set_virtualGuides(virtualGuides);
    if (closed != 0)
        options.set_periodic(1);
    double a1 = f.values[4], a2 = f.values[5];
    // Decided on the stored values, before the shift. Stored 360 and 360 therefore still choose a
    // take-off form, with both angles 0, whereas stored 0 and 0 mean no take-off at all.
    const bool takeOff = std::fabs(a1) > 0 || std::fabs(a2) > 0;
    // The shift is applied to both angles or to neither. Stored 370 and 350 become 10 and -10
    // degrees, then about 0.175 and -0.175 radians.
    if (std::fabs(a1) > 180 && std::fabs(a2) > 180) {
        a1 -= 360;
        a2 -= 360;
    }
    a1 *= kDegToRad;
    a2 *= kDegToRad;
    double m1 = f.magnitudes[0], m2 = f.magnitudes[1];
    // A magnitude of practically 0 counts as not set and becomes 1, so entities that never stored
    // one still get a usable take-off.
    if (std::fabs(m1) < 0.0001)
        m1 = 1.0;
    if (std::fabs(m2) < 0.0001)
        m2 = 1.0;
    BODY* body = nullptr;
    AcisApiBlock(result, [&] {
        // The order of the tests sets the priority. Perpendicular wins over guides and angles,
        // neither of which is passed to the kernel in that form; after it, the presence of guides
        // and of take-off angles picks one of the other four.
        if (perpendicular) {
            Watch(AcisSkinForm::Normals, &options, n, g);
            result = api_skin_wires(n, made.wires.data(), body, all_normal, &options);
        } else if (g == 0 && !takeOff) {
            // Turned off only around this form. The matching call after it must stay, because the
            // setting would otherwise carry over into later kernel calls.
            AcisSetCornerOptions(0);
            Watch(AcisSkinForm::Plain, nullptr, n, 0);
            result = api_skin_wires(n, made.list, nullptr, body, arcLength, noTwist, align, simplify, closed,
                                    solid);
            AcisSetCornerOptions(1);
        } else if (g == 0) {
            Watch(AcisSkinForm::TakeOff, nullptr, n, 0, a1, a2, m1, m2);
            result = api_skin_wires(n, made.wires.data(), a1, a2, m1, m2, body, arcLength, noTwist, align,
                                    simplify, solid);
        } else {
            // The guided forms run at a finer resolution, restored whichever way the call ends.
            AcisResolutionScope fine(0.0001);
            if (!takeOff) {
                Watch(AcisSkinForm::Guided, &options, n, g);
                result = api_skin_wires(made.list, made.edgeList, body, &options);
            } else {
                // This form takes no magnitudes, so m1 and m2 go unused and the watcher sees 0 for
                // both.
                Watch(AcisSkinForm::GuidedTakeOff, &options, n, g, a1, a2);
                result = api_skin_wires(n, made.wires.data(), a1, a2, g, made.edges.data(), body, &options);
            }
        }
    });
    // The plain form's corner options come back even when the kernel raised an error inside the call.
    if (!perpendicular && g == 0 && !takeOff)
        AcisSetCornerOptions(1);
    if (result.ok() && body)
        return BindSheet(body, entity);
    if (report)
        AcisReportError(result, nullptr);
    return 0;
}

// Unlike AcisSkinWires it takes no guides or angles and always uses one kernel form. Only closure
// 2 closes the skin, closure 4 does not, and a closed skin is still not made periodic.
int16_t AcisSkinWiresBasic(DynArray* curves, DrawingEntity* entity) {
    AcisInterruptGuard guard;
    guard.Suspend(0);
    outcome result(1);
    if (!curves || !entity)
        return 0;
    MadeWires made;
    if (!made.AddWires(curves, 100))
        return 0;
    const int n = int(made.wires.size());
    if (n < 2) {
        AcisReportError(result, nullptr);
        return 0;
    }
    const SkinFields f = SkinFieldsOf(entity);
    skin_options options;
    options.set_arc_length(logical(f.values[0]));
    options.set_no_twist(logical(f.values[1]));
    options.set_align(logical(f.values[2]));
    options.set_simplify(logical(f.values[3]));
    options.set_closed(f.options[1] == 2 ? 2 : 0);
    options.set_solid(0);
    options.set_periodic(0);
    BODY* body = nullptr;
    Watch(AcisSkinForm::Basic, &options, n, 0);
    result = api_skin_wires(n, made.wires.data(), body, skinning_free, &options);
    if (result.ok() && body)
        return BindSheet(body, entity);
    AcisReportError(result, nullptr);
    return 0;
}

int16_t AcisSkinBranches(DynArray* curves, DrawingEntity* entity) {
    outcome result(1);
    if (!curves || !entity)
        return 0;
    const SkinFields f = SkinFieldsOf(entity);
    // Checked before any wire is made, so a bad section count costs no kernel work.
    const int sections = f.options[0];
    if (sections < 1 || sections > 200)
        return 0;
    MadeWires made;
    if (!made.AddWires(curves, 200))
        return 0;
    const int wires = int(made.wires.size());
    const int groups = f.options[1];
    if (groups <= 1) {
        AcisReportError(result, nullptr);
        return 0;
    }
    // Group counts come from the first six values; a count the list cannot fill would make the kernel read
    // past the wires that exist, so such a skin fails here, clearly.
    constexpr int kMostGroups = 7;
    std::vector<int> counts(kMostGroups, 0);
    int needed = sections;
    for (int i = 0; i < groups && i < kMostGroups; ++i) {
        // Only six values hold counts, so a seventh group is always empty. A negative count is
        // taken as 0, which keeps it from lowering the total needed.
        counts[i] = i < 6 ? int(f.values[i]) : 0;
        if (counts[i] < 0)
            counts[i] = 0;
        needed += counts[i];
    }
    // With 3 sections and two groups of 2 and 4 curves, needed is 3 + 2 + 4 = 9, so a list of 8
    // wires is refused here.
    if (sections > wires || needed > wires) {
        AcisReportError(outcome(KERN_BAD_SIZE), nullptr);
        return 0;
    }
    const int held = groups < kMostGroups ? groups : kMostGroups;
    std::vector<ENTITY_LIST> lists(kMostGroups);
    // The arrays must live until the kernel call returns, since groupWires holds bare pointers
    // into them. Growing this vector moves only the owning pointers, not the arrays, so pointers
    // taken earlier stay valid.
    std::vector<std::unique_ptr<AcisKernelArray<BODY*>>> arrays;
    std::vector<BODY**> groupWires(kMostGroups, nullptr);
    std::vector<int> groupCounts(kMostGroups, 0);
    // The wires are dealt out in list order. With 3 sections and groups of 2 and 4, wires 0 to 2
    // are the sections, 3 and 4 the first group and 5 to 8 the second.
    int next = sections;
    for (int i = 0; i < held; ++i) {
        for (int k = 0; k < counts[i]; ++k)
            lists[i].add(made.wires[size_t(next++)]);
        // One place more than the count, so an empty group still gets an array of nonzero size.
        arrays.push_back(
            std::make_unique<AcisKernelArray<BODY*>>(size_t(lists[i].count() + 1), gAcisSrfTag, __LINE__));
        for (int k = 0; k < lists[i].count(); ++k)
            (*arrays.back())[size_t(k)] = static_cast<BODY*>(lists[i][k]);
        groupWires[size_t(i)] = arrays.back()->get();
        groupCounts[size_t(i)] = lists[i].count();
    }
    BODY* body = nullptr;
    AcisApiBlock(result, [&] {
        // The settings are fixed and not read from the entity, because the values that hold flags
        // for the other skins hold the group counts here.
        skin_options options;
        options.set_arc_length(1);
        options.set_no_twist(1);
        options.set_align(1);
        options.set_simplify(0);
        options.set_closed(0);
        options.set_solid(1);
        options.set_periodic(0);
        Watch(AcisSkinForm::Branches, &options, sections, held);
        result = api_skin_wires(sections, made.wires.data(), held, groupCounts.data(), groupWires.data(),
                                body, ends_normal, &options);
    });
    if (result.ok() && body)
        return BindSheet(body, entity);
    AcisReportError(result, nullptr);
    return 0;
}

int16_t AcisIsClosedProfile(DrawingEntity* entity) {
    if (!entity)
        return 0;
    // Containers, polygons and groups are accepted by kind alone, without measuring a gap. Only
    // curves have their ends compared, and the family test must come before the cast to
    // CurveEntity.
    if (entity->Kind() == kSolidKind && entity->attributes.subtype == kContainerSubtype)
        return 1;
    if (entity->Kind() == kPolygonKind || entity->Kind() == kGroupKind)
        return 1;
    if (entity->GetFamily() == 1) {
        Vec3 start{0, 0, 0}, end{0, 0, 0};
        auto* curve = static_cast<CurveEntity*>(entity);
        curve->Evaluate(1, 0.0, &start, nullptr);
        curve->Evaluate(1, 1.0, &end, nullptr);
        return (end - start).Length() < 0.001 ? 1 : 0;
    }
    return 0;
}

void AcisOrderGuideCurves(DynArray* profiles, DynArray* guides, DynArray* ordered) {
    if (!ordered)
        return;
    // Stays -1 when no guide matches, and then the guides are appended in their own order.
    int chosen = -1;
    for (int p = 0; profiles && guides && p < profiles->GetCount(); ++p) {
        DrawingEntity* profile = EntityAt(profiles, p);
        if (!profile || profile->GetFamily() != 1)
            continue;
        Vec3 start{0, 0, 0};
        static_cast<CurveEntity*>(profile)->Evaluate(1, 0.0, &start, nullptr);
        for (int g = 0; g < guides->GetCount(); ++g) {
            DrawingEntity* guide = EntityAt(guides, g);
            if (!guide || guide->GetFamily() != 1)
                continue;
            Vec3 nearest{0, 0, 0}, tangent{0, 0, 0};
            double parameter = 0;
            // The test uses the guide's nearest point to the profile's start, so the guide need
            // not begin there. The loops run on after a match, and a later one replaces it.
            static_cast<CurveEntity*>(guide)->ClosestPoint(0, start, &nearest, &tangent, &parameter);
            if ((nearest - start).Length() < 0.005)
                chosen = g;
        }
    }
    // With guides 0, 1, 2 and guide 1 chosen, the result is 1, 0, 2. Guides that are null or not
    // curves were passed over in the search but are still appended, so none is lost. The list is
    // added to, not cleared first.
    if (chosen >= 0)
        ordered->Append(guides->At(chosen));
    for (int g = 0; guides && g < guides->GetCount(); ++g)
        if (g != chosen)
            ordered->Append(guides->At(g));
}

// Works in two stages: a skin call chosen by the feature's settings, with one retry, and then, if
// that gave a sheet, capping and healing. Every exit after the skin call either attaches one body
// to the feature or deletes what was made.
int16_t AcisSkinToSolid(DynArray* profiles, DynArray* guides, SolidEntity* feature) {
    if (!profiles || !feature)
        return 0;
    MadeWires made;
    if (!made.AddWires(profiles, 100))
        return 0;
    if (guides && guides->GetCount() > 0) {
        DynArray ordered;
        AcisOrderGuideCurves(profiles, guides, &ordered);
        if (!made.AddEdges(&ordered, 100))
            return 0;
    }
    // Any solid of the skin's subtype keeps its settings so, whichever class read it from a file.
    auto bit = [&](uint32_t b) { return logical(feature->attributes.TestStateBits(b, true)); };
    const double storedStart = feature->paramValues[4], storedEnd = feature->paramValues[5];
    // An angle counts as set only above 180 in size, as stored angles carry an offset of 360. The
    // test differs from the one in AcisSkinWires, where anything other than 0 counts.
    const bool hasAngles = std::fabs(storedStart) > 180 || std::fabs(storedEnd) > 180;
    const bool hasGuides = !made.edges.empty();
    const double first = feature->paramValues[0], second = feature->paramValues[1];
    // Arc length needs its state bit and also both of the first two values at 0.
    const logical arcLength = bit(kSkinArcLength) && first == 0 && second == 0;
    // The second value does double duty: anything but 0 asks the kernel for a solid directly, and
    // above 0.1 it also lets failures be reported.
    const logical solid = second != 0 ? 1 : 0;
    const logical noTwist = bit(kSkinNoTwist), align = bit(kSkinAlignDirections),
                  simplify = bit(kSkinSimplify), perpendicular = bit(kSkinPerpendicular);
    const logical virtualGuides = feature->optionWords[1] == 1 ? 1 : 0;
    const int closed = bit(kSkinClosed) ? 2 : 0;
    skin_options options;
    options.set_arc_length(arcLength);
    options.set_no_twist(noTwist);
    options.set_align(align);
    options.set_simplify(simplify);
    options.set_perpendicular(perpendicular);
    options.set_virtualGuides(virtualGuides);
    options.set_solid(solid);
    options.set_periodic(0);
    options.set_closed(closed);
    if (closed == 2)
        options.set_periodic(1);

    // With fewer than two wires no kernel call is made, and this initial error carries the
    // function into the failure exit below.
    outcome result(1);
    BODY* body = nullptr;
    bool retried = false;
    const int n = int(made.wires.size());
    if (n >= 2) {
        // Covers the first call and the retry alike, and ends with this block, before the capping
        // and healing.
        AcisResolutionScope coarse(0.001, SPAresfit);
        BODY** wires = made.wires.data();
        // Guides come first here, ahead of perpendicular, the reverse of AcisSkinWires. When
        // guides are given, stored angles are not used at all.
        if (hasGuides) {
            Watch(AcisSkinForm::Guided, &options, n, int(made.edges.size()));
            result = api_skin_wires(made.list, made.edgeList, body, &options);
        } else if (perpendicular) {
            Watch(AcisSkinForm::Normals, &options, n, 0);
            result = api_skin_wires(n, wires, body, all_normal, &options);
        } else if (hasAngles) {
            double m1 = feature->xAxis.x, m2 = feature->xAxis.y;
            if (std::fabs(m1) < 0.0001)
                m1 = 1.0;
            if (std::fabs(m2) < 0.0001)
                m2 = 1.0;
            // The offset is taken off both angles at once: stored 370 and 345 become 10 and -15
            // degrees, about 0.175 and -0.262 radians.
            const double a1 = (storedStart - 360) * kDegToRad, a2 = (storedEnd - 360) * kDegToRad;
            Watch(AcisSkinForm::TakeOff, nullptr, n, 0, a1, a2, m1, m2);
            result =
                api_skin_wires(n, wires, a1, a2, m1, m2, body, arcLength, noTwist, align, simplify, solid);
        } else {
            Watch(AcisSkinForm::Options, &options, n, 0);
            result = api_skin_wires(n, wires, body, &options);
        }
        if (!result.ok()) {
            // Once more with the corners left as they are; whatever it makes is capped and healed.
            retried = true;
            // Cleared so that nothing left by the failed call can be mistaken for the retry's
            // result.
            body = nullptr;
            AcisSetCornerOptions(0);
            Watch(AcisSkinForm::Retry, nullptr, n, int(made.edges.size()));
            // The solid flag is passed as 0 whatever the feature asks, so the retry gives a sheet;
            // retried then sends it to the capping even when the second value is not 0. Without
            // guides the edge list is simply empty.
            result = api_skin_wires(made.list, made.edgeList, body, arcLength, noTwist, align, simplify,
                                    closed, 0, virtualGuides);
            AcisSetCornerOptions(1);
        }
    }
    if (!result.ok() || !body) {
        if (second > 0.1)
            AcisReportError(result, feature);
        return 0;
    }
    // Only a body from a first call that was asked for a solid is attached as it is.
    if (second != 0 && !retried)
        return AcisAttachBody(feature, body, 0);

    // A sheet: capped over its first and last profiles and healed into one solid.
    auto fail = [&](bool report) {
        api_del_entity(body);
        if (report && second > 0.1)
            AcisReportError(outcome(1), feature);
        return int16_t(0);
    };
    DrawingEntity* firstProfile = EntityAt(profiles, 0);
    // Each profile used gave exactly one wire, so n - 1 is the last profile skinned, not always
    // the last in the list: with 150 profiles it is index 99.
    DrawingEntity* lastProfile = EntityAt(profiles, n - 1);
    // An open end profile cannot be covered, so the skin is given up without a report.
    if (!AcisIsClosedProfile(firstProfile) || !AcisIsClosedProfile(lastProfile))
        return fail(false);
    BODY* caps[2] = {nullptr, nullptr};
    for (int c = 0; c < 2; ++c) {
        DynArray one;
        one.Append(c == 0 ? firstProfile : lastProfile);
        if (!AcisCoverCurves(&one, &caps[c]) || !caps[c]) {
            // When the second cap fails the first already exists and has to go; when the first
            // fails there is nothing to delete.
            if (caps[0])
                api_del_entity(caps[0]);
            return fail(false);
        }
    }
    // The sheet is made double-sided before it joins the caps for healing.
    api_body_to_2d(body);
    ENTITY_LIST pieces, healed;
    pieces.add(body);
    pieces.add(caps[0]);
    pieces.add(caps[1]);
    HealOptions heal;
    heal.simplify = 0;
    heal.unused = 1;
    heal.stitchTolerance = 0.1;
    heal.geometryTolerance = 0.1;
    heal.makeTolerant = 1;
    heal.splitFailedBodies = 0;
    heal.checkResult = 1;
    const int16_t joined = AcisHealToSingleBody(pieces, healed, &heal);
    // The healed body is attached on its own, so the sheet and both caps are deleted as used-up
    // input.
    if (joined == 1 && healed.count() > 0) {
        api_del_entity(body);
        api_del_entity(caps[0]);
        api_del_entity(caps[1]);
        return AcisAttachBody(feature, healed[0], 0);
    }
    // Healing may leave partial results even when it fails, so these are deleted along with the
    // caps; the helper then deletes the sheet.
    for (int i = 0; i < healed.count(); ++i)
        api_del_entity(healed[i]);
    api_del_entity(caps[0]);
    api_del_entity(caps[1]);
    return fail(true);
}

// Works on copies of both bodies, so the loft never touches the bodies the two entities hold.
int16_t AcisLoftFaces(DrawingEntity* first, DrawingEntity* second, DynArray* guides, SolidEntity* feature) {
    if (!first || !second || !feature)
        return 0;
    BODY* a = nullptr;
    BODY* b = nullptr;
    if (!AcisCopyBody(first, &a) || !a)
        return 0;
    if (!AcisCopyBody(second, &b) || !b) {
        // The guard below does not exist yet, so the first copy has to be deleted by hand.
        api_del_entity(a);
        return 0;
    }
    struct Copies {
        BODY* a;
        BODY* b;
        // The faces passed to the kernel belong to these copies, so they are deleted only when the
        // function ends, after the loft is bound or reported.
        ~Copies() {
            api_del_entity(a);
            api_del_entity(b);
        }
    } copies{a, b};
    // The ids are looked up in the copies, not in the originals, so the faces found can be handed
    // to the loft.
    auto* fa = static_cast<FACE*>(AcisFindFaceById(a, feature->refId1, 0));
    auto* fb = static_cast<FACE*>(AcisFindFaceById(b, feature->refId2, 0));
    if (!fa || !fb)
        return 0;
    ENTITY_LIST ea, eb;
    // The edge lists serve only as a test: a face without boundary edges, such as a whole sphere,
    // ends the loft silently.
    if (!api_get_edges(fa, ea).ok() || ea.count() == 0 || !api_get_edges(fb, eb).ok() || eb.count() == 0)
        return 0;
    const double m1 = feature->paramValues[0], m2 = feature->paramValues[1];
    BODY* body = nullptr;
    outcome result;
    if (guides && guides->GetCount() > 0) {
        skin_options options;
        options.set_arc_length(0);
        options.set_no_twist(1);
        options.set_align(1);
        options.set_simplify(1);
        options.set_perpendicular(1);
        options.set_guide_constraint_preference(1);
        options.set_virtualGuides(1);
        MadeWires made;
        for (int i = 0; i < guides->GetCount(); ++i)
            made.AddEdge(EntityAt(guides, i));
        // A guide that makes no edge was skipped above without failing the loft, so the count
        // comes from the edges made and not from the guide list.
        result = api_loft_faces(fa, m1, fb, m2, int(made.edges.size()), made.edges.data(), body, &options,
                                nullptr);
    } else {
        result = api_loft_faces(fa, m1, fb, m2, body, 0, 1, 1, 1, 1, nullptr);
    }
    // Success and failure of both loft forms meet here, after the guide edges are gone but while
    // the two copies still exist.
    return AcisBindOrReport(result, feature, body);
}
