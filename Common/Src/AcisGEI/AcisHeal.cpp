// Healing of kernel bodies: the healing run over the kernel's healing steps, its option callbacks and
// log, tolerant bodies and the highlighting of a failed operation's entity.
#include "AcisGEI/AcisHeal.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisTransform.h"
#include "Files/SystemFolders.h"
#include "Foundation/ScratchFile.h"
#include "Foundation/String.h"
#include "Platform/SysDraw.h"

#include "Kernel/Api.h"
#include "Kernel/Healing.h"

#include <cstdio>

// Joins kernel bodies into one new body and runs the kernel's healing steps on it as the caller's
// options say. AcisHealToSingleBody is the outer route: it may first break failing bodies into
// healed sheets, leaves the join and the steps to AcisHealBodies, and turns the closed and
// soundness checks into its answer. The three values below are shared state: the option callbacks
// receive just the body, so a run stores its tolerances and simplify flag here before the steps
// start, and a second run overwrites them.
double gHealStitchTolerance = 0;
double gHealGeometryTolerance = 0;
int16_t gHealSimplify = 0;

namespace {

constexpr int16_t kPrivateTemporaryFolder = -6;
// Fixed for each run; the caller's options switch simplification on or off but do not set its
// tolerance.
constexpr double kSimplifyTolerance = 0.001;

// "healing.log" in the private temporary folder, replacing an earlier one. A link planted under the
// name is not followed: the open fails and healing runs without a log.
FILE* OpenHealingLog() {
    String path;
    // Null means no log to the caller, so a missing folder does not stop the healing.
    if (!GetFolderFilePath(kPrivateTemporaryFolder, u"healing.log", &path))
        return nullptr;
    return OpenFileNoFollow(path.Text(), false);
}

// The healing steps on the joined body, inside one API block; 1 when every tested step succeeded.
int16_t RunHealingSteps(BODY* body, const HealOptions& options, ENTITY_LIST& bodies) {
    const double s = options.stitchTolerance;
    const double g = options.geometryTolerance;
    // Stays 0 until the last step has succeeded, so a block that is left early by an error or
    // interrupt counts as failed.
    int16_t result = 0;
    // Declared outside the block so that the cleanup below still has the open file when the block
    // ends early.
    FILE* log = nullptr;
    outcome own(1);
    AcisApiBlock(own, [&] {
        gHealSimplify = options.simplify;
        AcisPresetStitchTolerance(body, s, g);
        hh_set_stitch_opt_callback(AcisStitchOptionsCallback);
        hh_set_geombuild_opt_callback(AcisGeomBuildOptionsCallback);
        hh_set_simplify_opt_callback(AcisSimplifyOptionsCallback);
        log = OpenHealingLog();
        if (log)
            hh_set_bhl_log_file(log);
        else
            hh_reset_bhl_log_file();
        own = api_hh_init_body_for_healing(body);
        own = api_hh_preprocess(body);
        // The stitch and geometry callbacks are registered above and also called by hand here,
        // after the body is prepared, so their attributes hold this run's values before the first
        // automatic step. The simplify callback relies on its registration alone.
        AcisStitchOptionsCallback(body);
        AcisGeomBuildOptionsCallback(body);
        // The first failed step turns this false and the && chain skips the steps after it, so
        // they neither work on a half-healed body nor add reports of their own.
        bool ok = true;
        if (options.simplify)
            ok = AcisCheckHealStep(api_hh_simplify_auto(body));
        ok = ok && AcisCheckHealStep(api_hh_stitch_auto(body));
        if (ok && g > 0)
            ok = AcisCheckHealStep(api_hh_geombuild_auto(body));
        ok = ok && AcisCheckHealStep(api_hh_postprocess(body));
        // The answer is not folded into ok: a body that cannot be made tolerant is reported, but
        // the run goes on and can still succeed.
        if (ok && options.makeTolerant)
            AcisMakeTolerantReported(body);
        ok = ok && AcisCheckHealStep(api_hh_end_body_for_healing(body));
        if (ok) {
            bodies.clear();
            result = 1;
        }
    });
    // The kernel lets go of the log on every path, also after an interrupt, before it is closed.
    if (log) {
        hh_reset_bhl_log_file();
        std::fflush(log);
        std::fclose(log);
    }
    return result;
}

} // namespace

int16_t AcisReturnTrue() {
    return 1;
}

void AcisDoNothing(void*) {}

// Turns a kernel outcome into a plain 1 or 0, which lets RunHealingSteps chain its steps and stop
// at the first failure.
int16_t AcisCheckHealStep(outcome result) {
    if (result.ok())
        return 1;
    if (!AcisInterruptMarked())
        AcisReportError(result, nullptr);
    return 0;
}

int16_t AcisMakeTolerant(BODY* body) {
    return api_hh_make_tolerant(body).ok() ? 1 : 0;
}

int16_t AcisMakeTolerantReported(BODY* body) {
    if (!AcisCheckHealStep(api_hh_make_tolerant(body)))
        return 0;
    AcisDoNothing(body);
    return 1;
}

// Runs before the body is initialised for healing, so it has an effect just on a body that brings
// a stitch attribute along. The geometry tolerance is ignored.
void AcisPresetStitchTolerance(BODY* body, double stitchTolerance, double) {
    if (auto* stitch =
            static_cast<ATTRIB_HH_AGGR_STITCH*>(find_leaf_attrib(body, ATTRIB_HH_AGGR_STITCH_TYPE)))
        stitch->set_max_tol(stitchTolerance);
}

void AcisStitchOptionsCallback(BODY* body) {
    auto* stitch = static_cast<ATTRIB_HH_AGGR_STITCH*>(find_leaf_attrib(body, ATTRIB_HH_AGGR_STITCH_TYPE));
    if (!stitch)
        return;
    stitch->set_max_tol(gHealStitchTolerance);
    // A tolerance of 0 switches the step off, while 0.01 switches it on with gaps up to 0.01.
    stitch->set_do_stitch(gHealStitchTolerance == 0 ? 0 : 1);
}

void AcisGeomBuildOptionsCallback(BODY* body) {
    auto* build =
        static_cast<ATTRIB_HH_AGGR_GEOMBUILD*>(find_leaf_attrib(body, ATTRIB_HH_AGGR_GEOMBUILD_TYPE));
    if (!build)
        return;
    const double g = gHealGeometryTolerance;
    hh_geombuild_options* options = build->get_geombuild_options();
    options->max_tolerance = g;
    // Keeps the working tolerance from exceeding the maximum: with g = 0.01 a tolerance of 0.05
    // drops to 0.01, while one of 0.001 stays.
    if (g < options->tolerance)
        options->tolerance = g;
    options->set();
    options->enable = g == 0 ? 0 : 1;
    options->set();
}

void AcisSimplifyOptionsCallback(BODY* body) {
    auto* simplify =
        static_cast<ATTRIB_HH_AGGR_SIMPLIFY*>(find_leaf_attrib(body, ATTRIB_HH_AGGR_SIMPLIFY_TYPE));
    if (!simplify)
        return;
    hh_simplify_options options;
    options.set_do_curve_simplification(gHealSimplify);
    simplify->set_simplification_options(options);
    simplify->set_do_simplify(gHealSimplify);
    simplify->set_tol(kSimplifyTolerance);
    simplify->set_do_simplify_log(1);
}

int16_t AcisHealBodies(ENTITY_LIST& bodies, HealOptions* options, BODY** out) {
    *out = nullptr;
    // Stored before the kernel can call back. The simplify flag follows in RunHealingSteps, since
    // the shortcuts below do not use the callbacks.
    gHealStitchTolerance = options->stitchTolerance;
    gHealGeometryTolerance = options->geometryTolerance;
    if (bodies.count() > 0) {
        outcome own(0);
        AcisApiBlock(own, [&] {
            // Rewinds the list's iterator so that the join starts at the first body.
            bodies.init();
            if (options->spentBodies)
                hh_make_single_body_of_spent(bodies, *out);
            else
                hh_make_single_body(bodies, *out);
        });
    }
    // Still null when the list was empty or the join made nothing.
    BODY* body = *out;
    if (!body)
        return 0;
    const double s = options->stitchTolerance;
    const double g = options->geometryTolerance;
    // With both tolerances 0 there is nothing to stitch or rebuild, so a request for just one of
    // tolerant or simplify is met by a single kernel call. Asking for both, or for neither, still
    // takes the full run.
    if (s == 0 && g == 0) {
        if (options->makeTolerant && !options->simplify)
            return AcisMakeTolerantReported(body);
        if (!options->makeTolerant && options->simplify) {
            api_simplify_body(body);
            return 1;
        }
    }
    return RunHealingSteps(body, *options, bodies);
}

BODY* AcisHealSheet(BODY* sheet, HealOptions* options) {
    ENTITY_LIST one;
    one.add(sheet);
    BODY* healed = nullptr;
    if (AcisHealBodies(one, options, &healed) && healed)
        return healed;
    // A failed run can leave a joined body behind; it is deleted because the caller gets the
    // original sheet instead.
    if (healed)
        api_del_entity(healed);
    return sheet;
}

void AcisSplitFailedBodies(ENTITY_LIST& bodies, HealOptions* options, ENTITY_LIST& result) {
    const int count = bodies.count();
    // The loop walks a copy because AcisHealToSingleBody passes one list as both input and result.
    // The list then grows during the loop, and the sheets added to it must not be examined in
    // turn.
    std::vector<ENTITY*> start;
    for (int i = 0; i < count; ++i)
        start.push_back(bodies[i]);
    for (ENTITY* entity : start) {
        if (!is_BODY(entity))
            continue;
        if (AcisCheckBody(entity)) {
            result.add(entity);
            continue;
        }
        ENTITY_LIST faces;
        api_get_faces(entity, faces);
        for (int i = 0; i < faces.count(); ++i) {
            FACE* one[1] = {static_cast<FACE*>(faces[i])};
            BODY* sheet = nullptr;
            // A face that cannot be made into a sheet is left out, and the other faces carry on.
            if (api_sheet_from_ff(1, one, sheet).ok() && sheet)
                result.add(AcisHealSheet(sheet, options));
        }
    }
}

int16_t AcisHealToSingleBody(ENTITY_LIST& bodies, ENTITY_LIST& result, HealOptions* options) {
    if (bodies.count() == 0 || !options)
        return 0;
    if (options->splitFailedBodies)
        AcisSplitFailedBodies(bodies, options, bodies);
    BODY* body = nullptr;
    if (!AcisHealBodies(bodies, options, &body) || !body) {
        // The joined body of a failed run is bound to nothing.
        if (body)
            api_del_entity(body);
        return 0;
    }
    const int16_t closed = AcisIsBodyClosed(body, 0);
    // Added before the check, so the caller finds the body in the list for -2 as well and has to
    // deal with it. A failed check outranks closedness: a closed but unsound body gives -2, an
    // open sound one -1.
    result.add(body);
    if (options->checkResult && !AcisCheckBody(body))
        return -2;
    return closed ? 1 : -1;
}

int16_t AcisHealOneBody(BODY* body, BODY** out, int16_t makeTolerant) {
    HealOptions options;
    options.simplify = 0;
    options.unused = 1;
    // Both tolerances are above 0, so this takes the full run with stitching and geometry
    // building, not one of the shortcuts in AcisHealBodies.
    options.stitchTolerance = 0.01;
    options.geometryTolerance = 0.01;
    options.makeTolerant = makeTolerant;
    options.splitFailedBodies = 0;
    options.checkResult = 1;
    ENTITY_LIST bodies, result;
    bodies.add(body);
    const int16_t healed = AcisHealToSingleBody(bodies, result, &options);
    BODY* made = result.count() > 0 ? static_cast<BODY*>(result[0]) : nullptr;
    // Just a closed body that passed the check is handed out. Answers -1 and -2 also leave a body
    // in the list, which is deleted below because the caller never sees it.
    if (healed == 1 && made) {
        *out = made;
        return 1;
    }
    if (made)
        api_del_entity(made);
    return 0;
}

void AcisShowErrorEntity(const outcome* result) {
    if (!result || result->ok())
        return;
    const error_info* info = result->get_error_info();
    // The type is compared first because the static cast below is valid for a standard_error_info
    // alone.
    if (!info || info->type() != standard_error_info::id())
        return;
    ENTITY* named = static_cast<const standard_error_info*>(info)->entity();
    if (!named)
        return;
    SYS_SetPen(1, 2, 1);
    SYS_SetColorIndex(4);
    AcisDrawEntity(named, nullptr);
}

int16_t AcisCountTolerantEntities(DrawingEntity* entity, int16_t draw, int32_t* edges, int32_t* vertices) {
    *edges = 0;
    *vertices = 0;
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (!kernelEntity)
        return 0;
    ENTITY_LIST tolerantEdges, tolerantVertices;
    api_get_tedges(kernelEntity, tolerantEdges);
    api_get_tvertices(kernelEntity, tolerantVertices);
    // One loop serves both lists; the list's address decides which of the two counters goes up.
    for (ENTITY_LIST* list : {&tolerantEdges, &tolerantVertices}) {
        for (int i = 0; i < list->count(); ++i) {
            ++*(list == &tolerantEdges ? edges : vertices);
            if (!draw)
                continue;
            SYS_SetPen(1, 2, 1);
            SYS_SetColorIndex(4);
            AcisDrawEntity((*list)[i], nullptr);
            // Pen and colour are set back after each entity, so later drawing does not inherit the
            // highlight.
            SYS_SetPen(1, 1, 1);
            SYS_SetColorIndex(0);
        }
    }
    return *edges > 0 || *vertices > 0 ? 1 : 0;
}
