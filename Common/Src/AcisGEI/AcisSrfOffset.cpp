// Offset surfaces: each face offset on its own and the offsets sewn into one sheet, with a retry at a
// coarser fit tolerance for faces whose offsets leave gaps at their edges.
#include "AcisGEI/AcisSrfOffset.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisHeal.h"
#include "AcisGEI/AcisId.h"
#include "Model/EntityKinds.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"
#include "Kernel/FaceOps.h"
#include "Kernel/LocalOps.h"
#include "Kernel/OffsetFaces.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kMaxOffsetFaces = 100;
constexpr int kMaxSheetFaces = 200;
constexpr double kRetryFit = 0.005;

// A copy of the face in a body of its own (`holder`), so that the offset reads the face alone; null when it
// cannot be made.
FACE* CopyFaceContents(FACE* face, BODY** holder) {
    ENTITY* copy = nullptr;
    ENTITY_LIST copied;
    if (!api_copy_entity_contents(face, copy, SPAtransf()).ok() || !copy)
        return nullptr;
    *holder = static_cast<BODY*>(copy);
    if (!api_get_faces(copy, copied).ok() || copied.count() == 0)
        return nullptr;
    return static_cast<FACE*>(copied[0]);
}

} // namespace

int16_t AcisOffsetSurface(DrawingEntity* source, SurfaceEntity* target) {
    BODY* copy = nullptr;
    if (!source || !target || !AcisCopyBody(source, &copy) || !copy)
        return 0;
    api_change_body_trans(copy, nullptr, 0);
    ENTITY_LIST faces;
    BODY* faceCopy = nullptr;
    if (source->Kind() == kSurfaceKind) {
        api_get_faces(copy, faces);
    } else {
        auto* face = static_cast<FACE*>(AcisFindFaceById(copy, int32_t(target->paramValues[1]), 0));
        if (face) {
            if (FACE* alone = CopyFaceContents(face, &faceCopy))
                face = alone;
            faces.add(face);
        }
    }
    int16_t result = 0;
    if (faces.count() > 0) {
        if (target->paramValues[0] == 0) {
            result = AcisSheetFromFaces(faces, target);
        } else {
            result = AcisOffsetFace(faces, copy, target, 0);
            if (!result) {
                AcisResolutionScope coarser(SPAresabs, kRetryFit);
                result = AcisOffsetFace(faces, copy, target, 1);
            }
        }
    }
    // The sheets bound hold copies of their own: the working bodies go.
    if (faceCopy)
        api_del_entity(faceCopy);
    api_del_entity(copy);
    return result;
}

int16_t AcisOffsetFace(const ENTITY_LIST& faces, BODY*, SurfaceEntity* target, int16_t retry) {
    const double distance = target->paramValues[0];
    outcome result(KERN_FAILED);
    std::vector<FACE*> offsets;
    for (int i = 0; i < std::min(faces.count(), kMaxOffsetFaces); ++i) {
        if (distance == 0)
            continue;
        FACE* offset = nullptr;
        const outcome made = api_offset_face(static_cast<FACE*>(faces[i]), distance, offset);
        if (made.ok() && offset)
            offsets.push_back(offset);
        else
            result = made;
    }
    if (offsets.empty()) {
        if (retry)
            AcisReportError(result, nullptr);
        return 0;
    }
    // Read before the sheet uses the offset faces up.
    const int surfaceType = offsets[0]->geometry() ? offsets[0]->geometry()->identity(2) : 0;
    BODY* body = nullptr;
    result = api_mk_by_faces(nullptr, int(offsets.size()), offsets.data(), body);
    if (!result.ok()) {
        for (FACE* offset : offsets)
            api_del_entity(offset);
        AcisReportError(result, nullptr);
        return 0;
    }
    if (offsets.size() > 1)
        api_merge_faces(body, surfaceType, nullptr);
    api_body_to_2d(body);
    if (retry)
        AcisMakeTolerant(body);
    AcisAttachBody(target, body, 0);
    return 1;
}

int16_t AcisSheetFromFaces(const ENTITY_LIST& faces, SurfaceEntity* target) {
    // Only as many faces as were copied go to the kernel: a longer list is cut at 200 faces, never read
    // past what the array holds.
    const int count = std::min(faces.count(), kMaxSheetFaces);
    std::vector<FACE*> copied(count);
    for (int i = 0; i < count; ++i)
        copied[i] = static_cast<FACE*>(faces[i]);
    BODY* sheet = nullptr;
    const outcome result = api_sheet_from_ff(count, copied.data(), sheet);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        return 0;
    }
    api_body_to_2d(sheet);
    AcisAttachBody(target, sheet, 0);
    return 1;
}
