// Solids from surfaces: stitching sheets into a closed solid, with healing as the fall-back.
#include "AcisGEI/AcisSolStitch.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisHeal.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisPolygonBodies.h"
#include "AcisGEI/AcisSolBoolean.h"
#include "AcisGEI/AcisTransform.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/GroupEntity.h"
#include "Platform/SysDraw.h"
#include "Shell/MessageBox.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"
#include "Kernel/Separate.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kStitchLink = 63;
constexpr int kMaxStitchInputs = 25;
constexpr int kMaxShellSheets = 490;

// Deletes the bodies but the kept one.
void DeleteBodiesBut(const std::vector<ENTITY*>& bodies, ENTITY* kept) {
    for (ENTITY* body : bodies)
        if (body && body != kept)
            api_del_entity(body);
}

std::vector<ENTITY*> Listed(const ENTITY_LIST& list) {
    std::vector<ENTITY*> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list[i]);
    return out;
}

// The edges of the body that bound fewer than two faces, in the kernel's edge order.
std::vector<EDGE*> OpenEdges(ENTITY* body) {
    std::vector<EDGE*> open;
    ENTITY_LIST edges;
    api_get_edges(body, edges);
    for (int i = 0; i < edges.count(); ++i) {
        ENTITY_LIST faces;
        api_get_faces(edges[i], faces);
        if (faces.count() < 2)
            open.push_back(static_cast<EDGE*>(edges[i]));
    }
    return open;
}

int16_t Interrupted(int16_t otherwise) {
    return AcisInterruptMarked() ? -1 : otherwise;
}

} // namespace

int16_t AcisCollectSheets(DynArray* entities, ENTITY_LIST& sheets, int16_t reverse, int16_t singleSided) {
    const int count = entities ? entities->GetCount() : 0;
    if (count == 0)
        return 0;
    int16_t made = 1;
    for (int i = 0; i < count; ++i) {
        DrawingEntity* entity = EntityAt(entities, i);
        if (!entity || entity->Kind() != kMeshKind)
            continue;
        BODY* body = AcisBodyFromMeshEntity(entity, 3);
        if (AcisInterruptMarked()) {
            if (body)
                api_del_entity(body);
            return 0;
        }
        if (body)
            sheets.add(body);
    }
    for (int k = 0; k < count; ++k) {
        DrawingEntity* entity = EntityAt(entities, reverse ? count - 1 - k : k);
        ENTITY* kernelEntity = entity && entity->Kind() != kMeshKind ? AcisGetEntity(entity) : nullptr;
        if (!kernelEntity)
            continue;
        ENTITY_LIST faces;
        api_get_faces(kernelEntity, faces);
        for (int i = 0; i < faces.count(); ++i) {
            FACE* one[1] = {static_cast<FACE*>(faces[i])};
            BODY* sheet = nullptr;
            if (!api_sheet_from_ff(1, one, sheet).ok() || !sheet) {
                made = 0;
                continue;
            }
            // A one-sided sheet is the new sheet's own face, never the input's: the input body is not
            // changed by collecting its faces.
            if (!singleSided)
                api_body_to_2d(sheet);
            else
                AcisMakeSheetSingleSided(sheet);
            sheets.add(sheet);
            made = 1;
        }
        if (!made)
            break;
    }
    return made;
}

int16_t AcisShellAndEncloseVoid(ENTITY_LIST& sheets, DrawingEntity* target) {
    const int n = sheets.count();
    if (n == 0 || n > kMaxShellSheets)
        return 0;
    auto* shell = static_cast<BODY*>(sheets[0]);
    std::vector<char> done(static_cast<size_t>(n), 0);
    done[0] = 1;
    // A stitched sheet is used up: it leaves the list, whichever way the operation ends.
    const std::vector<ENTITY*> given = Listed(sheets);
    struct Prune {
        ENTITY_LIST& sheets;
        const std::vector<ENTITY*>& given;
        const std::vector<char>& done;
        ~Prune() {
            for (size_t k = 1; k < given.size(); ++k)
                if (done[k])
                    sheets.remove(given[k]);
        }
    } prune{sheets, given, done};
    bool lastFailed = false;
    for (int k = 1; k < n; ++k) {
        if (done[static_cast<size_t>(k)])
            continue;
        if (api_stitch(shell, static_cast<BODY*>(sheets[k]), 1).ok()) {
            done[static_cast<size_t>(k)] = 1;
            lastFailed = false;
            continue;
        }
        lastFailed = true;
        if (AcisInterruptMarked())
            return -1;
        // The sheet may not touch the shell yet: the next one that does goes first.
        for (int j = k + 1; j < n; ++j) {
            if (done[static_cast<size_t>(j)])
                continue;
            const bool stitched = api_stitch(shell, static_cast<BODY*>(sheets[j]), 1).ok();
            if (AcisInterruptMarked())
                return -1;
            if (stitched) {
                done[static_cast<size_t>(j)] = 1;
                lastFailed = false;
                break;
            }
        }
    }
    for (int k = 1; k < n; ++k) {
        if (done[static_cast<size_t>(k)])
            continue;
        lastFailed = !api_stitch(shell, static_cast<BODY*>(sheets[k]), 1).ok();
        if (!lastFailed)
            done[static_cast<size_t>(k)] = 1;
        if (AcisInterruptMarked())
            return -1;
    }
    if (lastFailed)
        return Interrupted(0);
    ENTITY_LIST faces;
    api_get_faces(shell, faces);
    bool enclosed = false;
    for (int i = 0; i < faces.count() && !enclosed; ++i)
        enclosed = api_enclose_void(static_cast<FACE*>(faces[i]), 0, nullptr).ok();
    if (!enclosed)
        return Interrupted(0);
    double volume = 0;
    AcisGetBodyVolume(shell, &volume);
    if (std::fabs(volume) <= 1e-7)
        return Interrupted(0);
    if (volume < 1e-14)
        api_reverse_body(shell);
    AcisAttachBody(target, shell, 0);
    return 1;
}

int16_t AcisStitchSurfacesToSolid(DynArray* entities, SolidEntity* target, int16_t makeTolerant,
                                  int16_t reverse, int16_t drawOpenEdges, int16_t tryStitch, int16_t simplify,
                                  double stitchTolerance, double geometryTolerance) {
    if (!entities || !target)
        return 0;
    if (simplify || makeTolerant)
        tryStitch = 0;
    const double fourth = target->paramValues[3];
    HealOptions options;
    options.simplify = simplify;
    options.unused = fourth == 0 ? 1 : 0;
    options.stitchTolerance = stitchTolerance;
    options.geometryTolerance = geometryTolerance;
    options.makeTolerant = makeTolerant;
    options.splitFailedBodies = 0;
    options.checkResult = 1;
    // Every body healed here is a copy or a sheet made for the run, deleted after it.
    options.spentBodies = 1;

    const int count = entities->GetCount();
    ENTITY_LIST sheets;
    if (count == 1 && EntityAt(entities, 0) && EntityAt(entities, 0)->Kind() == kSolidKind) {
        ENTITY* copy = nullptr;
        if (!api_copy_entity(AcisGetEntity(EntityAt(entities, 0)), copy).ok() || !copy)
            return 0;
        sheets.add(copy);
        options.checkResult = 0;
    } else {
        if ((count == 1 || tryStitch) && count < kMaxStitchInputs) {
            ENTITY_LIST stitchSheets;
            AcisCollectSheets(entities, stitchSheets, 0, fourth == 0 ? 1 : 0);
            const int16_t stitched = AcisShellAndEncloseVoid(stitchSheets, target);
            DeleteBodiesBut(Listed(stitchSheets), stitched == 1 ? stitchSheets[0] : nullptr);
            if (stitched == 1) {
                target->optionWords[2] = 1;
                return 1;
            }
            if (stitched == -1)
                return 0;
        }
        if (!AcisCollectSheets(entities, sheets, reverse, fourth == 0 ? 1 : 0)) {
            DeleteBodiesBut(Listed(sheets), nullptr);
            return 0;
        }
    }
    const std::vector<ENTITY*> inputs = Listed(sheets);
    target->optionWords[2] = 0;
    ENTITY_LIST healed;
    const int16_t result = AcisHealToSingleBody(sheets, healed, &options);
    DeleteBodiesBut(inputs, nullptr);
    auto* body = healed.count() > 0 ? static_cast<BODY*>(healed[0]) : nullptr;
    if (result == 1)
        target->optionWords[2] = 1;
    else if (result == -1 && fourth > 0)
        target->optionWords[2] = 2;
    else if (result == -2) {
        ShowMessageBox(3, StringRef(kTextHealedBodyUnsound).GetString(),
                       StringRef(kTextSolidFromFaces).GetString());
        if (body)
            api_del_entity(body);
        return 0;
    } else if (result == 0) {
        if (drawOpenEdges && body)
            AcisDrawOpenEdges(body);
        if (body)
            api_del_entity(body);
        return 0;
    }
    if (fourth != 0)
        AcisMakeSheetSingleSided(body);
    AcisAttachBody(target, body, 0);
    return 1;
}

int16_t AcisRegenStitchFeature(SolidEntity* feature) {
    if (!feature)
        return 0;
    DynArray inputs;
    DrawingEntity* linked = nullptr;
    for (int n = 1; FindLinkedFrom(feature->links, kStitchLink, n, &linked) && linked;
         ++n, linked = nullptr) {
        if (linked->Kind() != kGroupKind) {
            inputs.Append(linked);
            continue;
        }
        DynArray members;
        CollectGroupMembers(linked, &members, false, nullptr);
        for (int i = 0; i < members.GetCount(); ++i) {
            auto* member = static_cast<DrawingEntity*>(members.At(i));
            if (member && (member->Kind() == kSurfaceKind || member->Kind() == kMeshKind))
                inputs.Append(member);
        }
    }
    const double geometryTolerance =
        feature->paramValues[1] != 0 ? feature->paramValues[2] : 3 * feature->paramValues[0];
    if (AcisStitchSurfacesToSolid(&inputs, feature, feature->optionWords[3], 0, 0, 1, feature->optionWords[0],
                                  feature->paramValues[0], geometryTolerance))
        return 1;
    if (feature->optionWords[1] != 0)
        return 0;
    return AcisStitchSurfacesToSolid(&inputs, feature, feature->optionWords[3], 1, 1, 0,
                                     feature->optionWords[0], feature->paramValues[0], geometryTolerance);
}

void AcisDrawOpenEdges(BODY* body) {
    for (EDGE* edge : OpenEdges(body)) {
        SYS_SetPen(1, 2, 1);
        SYS_SetColorIndex(3);
        AcisDrawEntity(edge, nullptr);
    }
}

void AcisCollectOpenEdges(DrawingEntity* entity, DynArray* curves) {
    ENTITY* body = AcisGetEntity(entity);
    if (!body || !curves)
        return;
    SPAtransf transform;
    AcisGetBodyTransform(body, transform);
    for (EDGE* edge : OpenEdges(body)) {
        CurveEntity* curve = nullptr;
        if (AcisEdgeToCurveEntity(edge, transform, 6, 2, &curve) && curve)
            curves->Append(curve);
    }
}
