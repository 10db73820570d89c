// Pattern features: the driver by subtype, the seven pattern operations and the kernel file pass.
#include "AcisGEI/AcisPattern.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisFace.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisSatFile.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Files/SystemFolders.h"
#include "Foundation/SafeMath.h"
#include "Foundation/ScratchFile.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Patterns.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Rebuilds a feature solid as a kernel pattern of a seed body. The driver finds the seed through
// the feature's links, reads counts, spacings and face ids from the feature's fields and picks an
// operation by subtype. Each operation hands RunPattern a small function that creates its kind of
// pattern; RunPattern copies the seed, applies the pattern to the copy and either binds the copy
// or deletes it. After a success the driver sends the bound body through a temporary kernel file
// and binds what comes back. Outcomes climb unreported to the driver, which reports them unless
// the user interrupted.
constexpr int kSeedLink = 130;
constexpr int kListCountCap = 49;

// A copy of the seed's body with its ids. A seed without a body cannot be patterned: that is a failure,
// not a feature that keeps whatever it had.
outcome CopySeed(DrawingEntity* seed, BODY*& copy) {
    copy = nullptr;
    ENTITY* body = AcisGetEntity(seed);
    if (!body || !is_BODY(body))
        return outcome(KERN_NULL_ENTITY);
    return api_copy_body(static_cast<BODY*>(body), copy);
}

// What a face id names on the copy: -1 the whole copy, else the face with the id (null when none).
ENTITY* PatternTarget(BODY* copy, int32_t faceId) {
    // Only -1 means the whole copy; other values, 0 included, are searched for as face ids.
    return faceId == -1 ? static_cast<ENTITY*>(copy) : AcisFindFaceById(copy, faceId, 0);
}

// The common road of the operations: copy the seed, make the pattern (`make` may look at the copy), apply
// it to the target in one API block, bind the copy on success, and free the pattern on every path.
template <class Make>
outcome RunPattern(DrawingEntity* seed, int32_t faceId, SolidEntity* feature, bool foldPlacement, Make make) {
    BODY* copy = nullptr;
    outcome own = CopySeed(seed, copy);
    if (!own.ok())
        return own;
    // The list patterns ask for this: the copy's placement is folded into its geometry, so turns
    // and points given in model space act on a body without a placement of its own. It precedes
    // the creation of the pattern, which may measure the copy.
    if (foldPlacement)
        api_change_body_trans(copy, nullptr, 0);
    ENTITY* target = PatternTarget(copy, faceId);
    pattern* pat = nullptr;
    const outcome raised = AcisApiBlock(own, [&] {
        // A refusal to create the pattern skips its application and stays in `own`.
        own = make(copy, pat);
        if (own.ok()) {
            ENTITY_LIST made;
            own = api_pattern_apply_to_entity(target, pat, 0, made, -1, nullptr);
        }
    });
    // An error raised inside the block may show only in `raised`. The operation's own failure
    // comes first when there are both.
    if (own.ok() && !raised.ok())
        own = raised;
    api_pattern_destroy(pat, nullptr);
    if (own.ok())
        AcisAttachBody(feature, copy, 0);
    else
        api_del_entity(copy);
    return own;
}

// The normal of the copy's axis face at its point nearest `root`, when the copy has that face.
void AxisFromFace(BODY* copy, int32_t axisFaceId, const Vec3& root, Vec3& axis) {
    // With no such face the caller's axis stands, which for the driver is the cross product of the
    // feature's axes.
    if (axisFaceId <= 0 || !AcisFindFaceById(copy, axisFaceId, 0))
        return;
    Vec3 nearest{0, 0, 0}, position{0, 0, 0}, normal{0, 0, 0};
    double u = 0, v = 0;
    int32_t id = axisFaceId;
    // The pick turns the root into u and v on the face, and the evaluation turns those into a
    // normal. If either fails, the axis is left as it was.
    if (AcisPickFace(copy, root, nearest, &u, &v, &id) &&
        AcisEvalFace(copy, axisFaceId, u, v, position, normal))
        axis = normal;
}

// A stop can show as the outcome's error number or only as the interrupt mark, so both are looked
// at.
bool Stopped(const outcome& result) {
    return result.error_number() == KERN_INTERRUPTED || AcisInterruptMarked();
}

} // namespace

outcome AcisLinearPattern(DrawingEntity* seed, int32_t faceId, const Vec3 vectors[3], const int32_t counts[3],
                          int16_t hexagonal, SolidEntity* feature) {
    return RunPattern(seed, faceId, feature, false, [&](BODY*, pattern*& pat) {
        // The hexagonal grid uses the third vector as its normal and the first as its row
        // direction; the second vector is not read, though all three counts are. The linear form
        // pairs each vector with its own count.
        if (hexagonal)
            return api_pattern_create_hex(pat, AcisVector(vectors[2]), AcisVector(vectors[0]), counts[0],
                                          counts[1], counts[2], nullptr);
        return api_pattern_create_linear(pat, AcisVector(vectors[0]), counts[0], AcisVector(vectors[1]),
                                         counts[1], AcisVector(vectors[2]), counts[2], 0, 0, 0, nullptr);
    });
}

outcome AcisListPattern(DrawingEntity* seed, int32_t faceId, int32_t axisFaceId, const Vec3& root, Vec3& axis,
                        int32_t count, SolidEntity* feature) {
    return RunPattern(seed, faceId, feature, true, [&](BODY* copy, pattern*& pat) {
        // Runs inside the function because the face must be read from the copy after its placement
        // was folded in.
        AxisFromFace(copy, axisFaceId, root, axis);
        // The table holds 50 turns; a longer list is cut to 49 evenly spaced ones.
        const int n = count > kMostListedPlaces ? kListCountCap : count;
        std::vector<SPAtransf> turns;
        if (n > 0) {
            // A count of 50 gives turns of 7.2 degrees. A count of 51 is cut to 49, and the step
            // is taken from the cut number, about 7.35 degrees, so the ring still closes evenly.
            const double step = (360.0 / n) * kDegToRad;
            const SPAvector toOrigin = AcisPosition(root) - SPAposition(0, 0, 0);
            // Each entry moves the root to the origin, turns there and moves back, the leftmost
            // factor acting first. Entry 0 is no turn at all, so the seed's own place is part of
            // the list.
            for (int i = 0; i < n; ++i)
                turns.push_back(translate_transf(-toOrigin) * rotate_transf(i * step, AcisVector(axis)) *
                                translate_transf(toOrigin));
        }
        return api_pattern_create_from_list(pat, turns.data(), n, static_cast<const SPAtransf*>(NULL_REF),
                                            nullptr);
    });
}

outcome AcisRadialPattern(DrawingEntity* seed, int32_t faceId, int32_t axisFaceId, const Vec3& centre,
                          Vec3& normal, int32_t count1, int32_t count2, double spacing, int16_t polar,
                          int32_t grid, SolidEntity* feature) {
    return RunPattern(seed, faceId, feature, false, [&](BODY* copy, pattern*& pat) {
        AxisFromFace(copy, axisFaceId, centre, normal);
        // The axis may be a cross product of arbitrary length, while the kernel wants a unit
        // vector.
        const SPAunit_vector n = normalise(AcisVector(normal));
        // The polar grid uses `count1` and `grid` and ignores `count2`; the radial form uses both
        // counts and ignores `grid`. The driver passes 0 for whichever is ignored. Both span a
        // full turn, from 0 to two pi.
        if (polar)
            return api_pattern_create_polar_grid(pat, AcisPosition(centre), n, count1, spacing, NULL_REF, 0,
                                                 grid, 0.0, kTwoPi, 1.0, nullptr);
        return api_pattern_create_radial(pat, AcisPosition(centre), n, count1, count2, spacing, NULL_REF, 0,
                                         0.0, kTwoPi, 1.0, nullptr);
    });
}

outcome AcisCylindricalPattern(DrawingEntity* seed, int32_t cylinderFaceId, int32_t faceId, int32_t count1,
                               int32_t count2, double spacing, int16_t hexagonal, SolidEntity* feature) {
    return RunPattern(seed, faceId, feature, false, [&](BODY* copy, pattern*& pat) {
        // The cylinder is looked up on the copy, not on the seed, so that the pattern refers to
        // the body it is applied to.
        auto* cylinder = static_cast<FACE*>(AcisFindFaceById(copy, cylinderFaceId, 0));
        if (hexagonal)
            return api_pattern_create_hex_cylindrical(pat, cylinder, count1, count2, spacing, nullptr);
        return api_pattern_create_cylindrical(pat, cylinder, count1, count2, spacing, 0, nullptr);
    });
}

outcome AcisSphericalPattern(DrawingEntity* seed, int32_t faceId, int32_t sphereFaceId, const Vec3& root,
                             int32_t count, double spacing, SolidEntity* feature) {
    Vec3 centre{0, 0, 0}, point{0, 0, 0}, direction{0, 0, 0};
    double reserved1 = 0, reserved2 = 0;
    // The sphere is read from the seed before any copy is made. The direction and the two reserved
    // values only fill the call's parameters.
    if (AcisGetFaceGeometry(seed, sphereFaceId, &point, &direction, &reserved1, &reserved2, nullptr) ==
        kFaceSphere)
        centre = point;
    return RunPattern(seed, faceId, feature, false, [&](BODY*, pattern*& pat) {
        return api_pattern_create_spherical(pat, AcisPosition(centre), count, AcisPosition(root), spacing,
                                            nullptr);
    });
}

outcome AcisEdgePattern(DrawingEntity* seed, int32_t faceId, const Vec3& root, DrawingEntity* curve,
                        int32_t edgeId, int32_t count, SolidEntity* feature) {
    EDGE* made = nullptr;
    // Checked before the seed is copied, so a missing path fails with nothing to undo.
    if (edgeId == -1 && (!curve || !AcisMakeEdge(curve, &made) || !made))
        return outcome(-1);
    const outcome result = RunPattern(seed, faceId, feature, false, [&](BODY* copy, pattern*& pat) {
        // An edge made from the curve is used when there is one; otherwise the path is the copy's
        // own edge with the id.
        EDGE* path = made ? made : static_cast<EDGE*>(AcisFindEdgeById(copy, edgeId, 0));
        return api_pattern_create_on_edge(pat, path, count, AcisPosition(root), 0, NULL_REF, NULL_REF,
                                          nullptr);
    });
    // The made edge must outlive RunPattern, where the pattern built on it is applied and
    // destroyed; it is then freed on success and failure alike.
    if (made)
        api_del_entity(made);
    return result;
}

outcome AcisPointListPattern(DrawingEntity* seed, int32_t faceId, const Vec3* points, int32_t count,
                             SolidEntity* feature) {
    return RunPattern(seed, faceId, feature, true, [&](BODY*, pattern*& pat) {
        // The position table holds 50 points: further points are left out.
        const int n = std::min<int32_t>(count, kMostListedPlaces);
        std::vector<SPAposition> positions;
        for (int i = 0; points && i < n; ++i)
            positions.push_back(AcisPosition(points[i]));
        // The vector's size is passed rather than `n`, because a null `points` leaves the list
        // empty whatever the count says. With 60 points the size is 50.
        return api_pattern_create_from_list(pat, positions.data(), static_cast<int>(positions.size()),
                                            static_cast<const SPAposition*>(NULL_REF), nullptr);
    });
}

// Each failure along the way falls back to the given body, so the pass can never turn a finished
// pattern into a failed one.
ENTITY* AcisRestorePatternBody(ENTITY* body) {
    if (!body)
        return body;
    String path;
    if (!GetInstallFolder(-6, path))
        return body;
    if (!FolderKindExists(-6))
        CreateFolderOfKind(-6, nullptr);
    JoinFolderAndName(path.Text(), u"pattern.sab", &path);
    const std::string native = NativePath(path.Text());
    // The folder is the user's own; the file is still made afresh and exclusively, never through
    // whatever bears its name.
    std::FILE* out = CreateFileExclusively(native);
    if (!out)
        return body;
    ENTITY_LIST written;
    written.add(body);
    const int16_t saved = AcisSaveEntityListToStream(written, out);
    // Buffered data may reach the disk only on closing, so a failed close counts as a failed save
    // and the file is not read back.
    const bool closed = std::fclose(out) == 0;
    ENTITY* result = body;
    if (saved && closed) {
        if (std::FILE* in = OpenDrawingFile(18, kFileModeRead, path.Text(), nullptr)) {
            ENTITY_LIST restored;
            const outcome read = api_restore_entity_list(in, 1, restored);
            CloseDrawingFile(in, 18);
            if (read.ok() && restored.count() > 0) {
                // The first entity read is the answer; further ones are deleted, as nothing else
                // would hold them.
                result = restored[0];
                for (int i = 1; i < restored.count(); ++i)
                    api_del_entity(restored[i]);
            }
        }
    }
    // Reached on every path once the file exists, including a failed save or read, so the next
    // exclusive creation is not blocked by a leftover.
    std::remove(native.c_str());
    return result;
}

int16_t AcisPatternDriver(SolidEntity* feature) {
    if (!feature)
        return 0;
    // Starts as a failure, so a subtype without a case ends in the report below and not in a
    // binding.
    outcome result(-1);
    DrawingEntity* seed = nullptr;
    if (!FindLinkedFrom(feature->links, kSeedLink, 1, &seed) || !seed)
        return 0;
    const Vec3 x = feature->xAxis, y = feature->yAxis;
    // The cross product of the feature's axes: x (1,0,0) and y (0,1,0) give z (0,0,1). It is not
    // const because the list and radial operations may overwrite it with a face normal.
    Vec3 z{x.y * y.z - x.z * y.y, x.z * y.x - x.x * y.z, x.x * y.y - x.y * y.x};
    // The first stored point serves as root or centre; a feature without points uses the origin.
    const Vec3 root = feature->points && feature->pointCount > 0 ? feature->points[0] : Vec3{0, 0, 0};
    const int16_t* words = feature->optionWords;
    const double* values = feature->paramValues;
    const int32_t faceId = feature->refId1, otherId = feature->refId2;
    switch (feature->attributes.subtype) {
    case 57: {
        Vec3 vectors[3];
        // The three parameter values set the steps along x, y and z, and the first three option
        // words the matching counts.
        ScaleToLength(vectors[0], x, values[0]);
        ScaleToLength(vectors[1], y, values[1]);
        ScaleToLength(vectors[2], z, values[2]);
        const int32_t counts[3] = {words[0], words[1], words[2]};
        result = AcisLinearPattern(seed, faceId, vectors, counts, words[3] != 0, feature);
        break;
    }
    case 58:
        result = AcisListPattern(seed, faceId, otherId, root, z, words[0], feature);
        break;
    case 59:
        result =
            AcisRadialPattern(seed, faceId, otherId, root, z, words[0], words[1], values[0], 0, 0, feature);
        break;
    case 60:
        // The two words are swapped on purpose of the signature: word 1 is the count about the
        // axis and word 0 the count along it.
        result = AcisCylindricalPattern(seed, otherId, faceId, words[1], words[0], values[0], words[3] != 0,
                                        feature);
        break;
    case 61:
        result = AcisSphericalPattern(seed, faceId, otherId, root, words[0], values[0], feature);
        break;
    case 63: {
        DrawingEntity* path = nullptr;
        // The path curve hangs on the same link kind as the seed but as number 2. It is looked up
        // only when no edge id is stored; if it is missing, `path` stays null and AcisEdgePattern
        // fails with -1.
        if (otherId == -1)
            FindLinkedFrom(feature->links, kSeedLink, 2, &path);
        result = AcisEdgePattern(seed, faceId, root, path, otherId, words[0], feature);
        break;
    }
    case 64:
        result = AcisPointListPattern(seed, faceId, feature->points,
                                      feature->points ? feature->pointCount : 0, feature);
        break;
    case 65:
        result =
            AcisRadialPattern(seed, faceId, otherId, root, z, words[0], 0, values[0], 1, words[3], feature);
        break;
    default:
        // 62 has no pattern of its own: it fails with the starting outcome, reported.
        break;
    }
    if (!result.ok()) {
        // An interrupted rebuild still answers 0, but without a message.
        if (!Stopped(result))
            AcisReportError(result, nullptr);
        return 0;
    }
    // The operation has already bound its copy, so the feature's current body is what goes through
    // the file.
    ENTITY* bound = AcisRestorePatternBody(AcisGetEntity(feature));
    AcisAttachBody(feature, bound, 0);
    return 1;
}
