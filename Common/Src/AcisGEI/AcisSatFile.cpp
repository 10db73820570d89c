// SAT files: the drawing's kernel entities written out and read back as drawing entities, and the
// whole-drawing kernel data block of older native drawing files.
#include "AcisGEI/AcisSatFile.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisBodyFile.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisSave.h"
#include "Curves/CurveEntity.h"
#include "Dialogs/EdgePrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/EntityBuilders.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/SnapManager.h"
#include "Model/UnknownKindEntity.h"
#include "Platform/SysSound.h"
#include "Shell/MessageBox.h"
#include "Shell/Progress.h"
#include "Shell/Prompt.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

namespace {

// Moves kernel entities between the drawing and kernel save files in both directions. Export
// gathers the kernel entities that pass the filter into one list, sets version, product id and
// file units, and saves it. Import runs one restore loop for two purposes: a separate file is
// scaled to inches and turned into new entities, while a block inside a drawing file is bound to
// entities already holding the placeholder body. Version, product id and file units are
// kernel-wide state, so they are set before a write. Bodies made just for a save are deleted after
// it.
constexpr int kFamilyCurve = 1;
constexpr int kFamilyPoint = 8;
constexpr double kInchesPerMillimetre = 0.03937007874015748;

// Numbered texts.
constexpr uint32_t kTextExporting = 3;
constexpr uint32_t kTextWarningCaption = 4;
constexpr uint32_t kTextTopLevelWire = 5;
constexpr uint32_t kTextBodiesMissing = 10;
constexpr uint32_t kTextReading = 11;
constexpr uint32_t kTextEntity = 12;

void SetOurProductId() {
    String productId;
    productId.FormatNarrow("Morvelta v%ld", kProductMajorVersion);
    AcisSetProductId(productId);
}

void StampSave(int major, int minor) {
    SetOurProductId();
    AcisSetSaveVersion(major, minor);
}

// Below major version 7 a body with a law surface goes out as a copy, so that the drawing's own body is
// never changed for an old version; the copies made are added to `copies`. The kernel has no
// simplification of law surfaces (it makes none), so the copy goes out as it is.
void ListForVersion(const ENTITY_LIST& list, int major, ENTITY_LIST& out, std::vector<ENTITY*>& copies) {
    // The order of the list is kept, since stored bodies are matched to entities by position on
    // reading. The law test runs only for old versions, and a body that cannot be copied goes out
    // itself. The caller deletes the copies after the save.
    for (int i = 0; i < list.count(); ++i) {
        ENTITY* e = list[i];
        ENTITY* copy = nullptr;
        if (major < 7 && AcisHasLawSurface(e) && api_copy_entity(e, copy).ok() && copy) {
            copies.push_back(copy);
            out.add(copy);
        } else {
            out.add(e);
        }
    }
}

void DeleteEntities(const std::vector<ENTITY*>& entities) {
    for (ENTITY* e : entities)
        api_del_entity(e);
}

// The scale from inches to the unit, and the file units of that unit; 0 for inches.
double ScaleForUnit(int16_t unit, double& fileUnits) {
    // Scale times file units is 25.4 in each scaled case (0.08333 x 304.8, 25.4 x 1, 2.54 x 10,
    // 0.0254 x 1000), so the real size stays the same whichever unit is written. A new unit must
    // keep that product.
    switch (unit) {
    case 2:
    case 3:
        fileUnits = 304.8;
        return 0.08333333333333333;
    case 4:
        fileUnits = 1.0;
        return 25.4;
    case 5:
        fileUnits = 10.0;
        return 2.54;
    case 6:
        fileUnits = 1000.0;
        return 0.0254;
    default:
        fileUnits = kMillimetresPerInch;
        return 0;
    }
}

void Warn(uint32_t message) {
    ShowMessageBox(3, StringRef(message).GetString(), StringRef(kTextWarningCaption).GetString());
}

// A new entity made from the kernel joins the drawing with the kernel's colour.
int16_t AddImported(DrawingEntity* made, ENTITY* from) {
    AcisGetEntityColour(from, made);
    if (gDrawing)
        gDrawing->AddEntity(made);
    return 1;
}

// A point entity at the position joins the drawing with the colour of the kernel entity it came from.
int16_t ImportPointAt(const SPAposition& at, ENTITY* from) {
    Vec3 position;
    AcisPointFromPosition(position, at);
    DrawingEntity* made = nullptr;
    int32_t status = 0;
    MakePointEntity(&status, position, &made);
    if (status != 0 || !made)
        return 0;
    return AddImported(made, from);
}

// The placeholder marks an entity whose body is still to come from the block; it is known by its
// address alone.
bool HoldsPlaceholder(DrawingEntity* entity) {
    return AcisGetEntity(entity) == AcisStoredBodyPlaceholder();
}

// The walk of the native-file steps: the entities of a stored kind after `last`.
template <class Step>
void ForStoredAfter(DrawingEntity* last, Step step) {
    if (!gDrawing)
        return;
    EntityListNode* first = gDrawing->NextNodeAfter(last);
    EntitiesAhead ahead(first);
    for (EntityListNode* n = first; n; n = n->next, ahead.Step())
        if (n->entity && AcisIsStoredKind(n->entity))
            step(n->entity);
}

// The bound mark: the entity attribute word the block reader keeps for it.
void SetBound(DrawingEntity* entity, bool bound) {
    entity->attributes.linkCount = bound ? 1 : 0;
}

bool IsBound(DrawingEntity* entity) {
    return entity->attributes.linkCount == 1;
}

void Bind(DrawingEntity* entity, ENTITY* restored) {
    AcisSetEntity(entity, restored);
    // Curves skip the numbering. For the others the order matters: ids are made unique and
    // numbered before the entity's next id is brought in line with them.
    if (entity->GetFamily() != kFamilyCurve) {
        AcisMakeIdsUnique(restored);
        AcisNumberBody(restored, 0);
        AcisSyncNextId(entity);
    }
    SetBound(entity, true);
}

} // namespace

// ---- Export ----

int16_t AcisHasLawSurface(ENTITY* entity) {
    ENTITY_LIST faces;
    if (!entity || !api_get_faces(entity, faces).ok())
        return 0;
    for (int i = 0; i < faces.count(); ++i) {
        SURFACE* surface = static_cast<FACE*>(faces[i])->geometry();
        if (surface && std::strstr(surface->type_name(), "lawsur"))
            return 1;
    }
    return 0;
}

// Writes the list in the drawing's unit. With a scale of 0 it goes out directly; otherwise copies
// are scaled, so a length of 2 inches with unit 4 is written as 50.8 with file units of 1. The
// file units stay changed afterwards and the caller puts them back.
outcome AcisSaveInDrawingUnits(const ENTITY_LIST& list, std::FILE* file, int16_t text) {
    double fileUnits = kMillimetresPerInch;
    const double scale = ScaleForUnit(GetDrawingUnit(), fileUnits);
    if (scale == 0) {
        AcisSetFileUnits(fileUnits);
        return api_save_entity_list(file, text, list);
    }
    // The drawing's own entities stay as they are: copies are scaled and saved.
    ENTITY_LIST scaled;
    std::vector<ENTITY*> copies;
    const SPAtransf transf = scale_transf(scale);
    outcome result;
    for (int i = 0; i < list.count() && result.ok(); ++i) {
        ENTITY* copy = nullptr;
        result = api_copy_entity(list[i], copy);
        if (!result.ok())
            break;
        copies.push_back(copy);
        result = api_apply_transf(copy, transf);
        scaled.add(copy);
    }
    // One failed copy or transform stops the save: nothing is written instead of a part of the
    // list.
    if (result.ok()) {
        AcisSetFileUnits(fileUnits);
        result = api_save_entity_list(file, text, scaled);
    }
    DeleteEntities(copies);
    return result;
}

// Walks the drawing once for bodies, spline curves and groups, and a second time for other curves
// and points when asked; the progress step runs on through both walks, so total has to cover both.
int16_t AcisExportSatFile(std::FILE* file, int16_t curves, int16_t text, int16_t mode, int major, int minor,
                          int32_t total, int16_t wire, int16_t colour, int16_t drawingUnits) {
    ENTITY_LIST list;
    // The kernel entities the drawing's entities own; everything else in the list was made for the export.
    std::set<ENTITY*> owned;
    const String& progressText = StringRef(kTextExporting).GetString();
    int32_t step = 0;
    EntityListNode* head = gDrawing ? gDrawing->head : nullptr;
    for (EntityListNode* n = head; n; n = n->next) {
        DrawingEntity* entity = n->entity;
        ShowProgress(progressText, total, step++);
        // Noted before the filter, so that a body belonging to an entity that is left out is also
        // known as owned.
        if (ENTITY* own = AcisGetEntity(entity))
            owned.insert(own);
        if (!AcisExportFilter(entity, mode))
            continue;
        switch (entity->Kind()) {
        case kSolidKind:
        case kSurfaceKind:
            AcisCollectBody(entity, list, 1, colour);
            break;
        case kNurbCurveKind:
            AcisCollectCurveWire(entity, list, wire, colour);
            break;
        case kGroupKind:
            AcisCollectGroup(entity, list, wire, colour);
            break;
        default:
            break;
        }
    }
    if (curves) {
        for (EntityListNode* n = head; n; n = n->next) {
            DrawingEntity* entity = n->entity;
            ShowProgress(progressText, total, step++);
            // Spline curves were gathered in the first walk and would otherwise be written twice.
            if (entity->Kind() == kNurbCurveKind || !AcisExportFilter(entity, mode))
                continue;
            const int16_t family = entity->GetFamily();
            if (family == kFamilyCurve) {
                EDGE* edge = nullptr;
                if (AcisMakeEdge(entity, &edge) && edge) {
                    AcisSetEntityColour(entity, edge);
                    list.add(edge);
                }
            } else if (family == kFamilyPoint && entity->attributes.subtype == 0 && entity->pointCount > 0 &&
                       entity->points) {
                const Vec3& p = entity->points[0];
                list.add(new APOINT(SPAposition(p.x, p.y, p.z)));
            }
        }
    }
    // Picks what must be deleted after the save. An entity counts when it is its own topmost owner
    // and no drawing entity holds it; an edge inside a body has the body as owner and is left
    // alone, because deleting it would damage the body.
    std::vector<ENTITY*> made;
    for (int i = 0; i < list.count(); ++i) {
        ENTITY* owner = nullptr;
        if (api_get_owner(list[i], owner).ok() && owner == list[i] && !owned.count(list[i]))
            made.push_back(list[i]);
    }

    int16_t result = 0;
    if (list.count() > 0) {
        StampSave(major, minor);
        ENTITY_LIST saved;
        std::vector<ENTITY*> copies;
        ListForVersion(list, major, saved, copies);
        outcome written;
        if (drawingUnits) {
            written = AcisSaveInDrawingUnits(saved, file, text);
        } else {
            AcisSetFileUnits(kMillimetresPerInch);
            written = api_save_entity_list(file, text, saved);
        }
        // The file units go back to the drawing's own for the saves that follow.
        AcisSetFileUnits(kMillimetresPerInch);
        if (written.ok())
            result = 1;
        else
            AcisReportError(written, nullptr);
        DeleteEntities(copies);
    }
    DeleteEntities(made);
    if (curves)
        EndProgress(1);
    return result;
}

void AcisSaveEntityListToFile(const ENTITY_LIST& list, const char16_t* path) {
    std::FILE* file = OpenDrawingFile(17, kFileModeWrite, path, nullptr);
    if (!file)
        return;
    AcisSaveEntityListToStream(list, file);
    CloseDrawingFile(file, 17);
}

int16_t AcisSaveEntityListToStream(const ENTITY_LIST& list, std::FILE* file) {
    SetOurProductId();
    AcisSetFileUnits(kMillimetresPerInch);
    const outcome result = api_save_entity_list(file, 1, list);
    if (!result.ok())
        AcisReportError(result, nullptr);
    return result.ok() ? 1 : 0;
}

int16_t AcisIsStoredKind(DrawingEntity* entity) {
    if (!entity)
        return 0;
    int kind = entity->Kind();
    // An entity of an unknown kind still answers for the kind it was stored as; without this, it
    // would be passed over and the bodies after it would no longer line up.
    if (kind == kUnknownKind)
        if (auto* placeholder = dynamic_cast<UnknownKindEntity*>(entity))
            kind = placeholder->storedKind;
    return kind == kSolidKind || kind == kSurfaceKind || kind == kNurbCurveKind ? 1 : 0;
}

// Writes the kernel entities in drawing order, which is the order AcisBindStoredBodies relies on.
// 0 means there was nothing to write; otherwise the answer is 1, also after a failed write, which
// has then been reported.
int16_t AcisSaveDrawingBodies(std::FILE* file, int major, int minor, int16_t mode) {
    ENTITY_LIST list;
    int32_t count = 0;
    EntityListNode* head = gDrawing ? gDrawing->head : nullptr;
    for (EntityListNode* n = head; n; n = n->next) {
        DrawingEntity* entity = n->entity;
        ENTITY* own = AcisGetEntity(entity);
        if (!AcisIsStoredKind(entity) || !own || own == AcisStoredBodyPlaceholder() ||
            !AcisExportFilter(entity, mode))
            continue;
        list.add(own);
        ++count;
        // The entity's id travels with the body, so that AcisBodyMatchesEntity can check the pair
        // on reading.
        if (is_BODY(own))
            AcisSetId(own, entity->attributes.entityId);
    }
    // The list drops duplicates, count does not: five entities of which two share a body give 4
    // against 5, and the beep warns that bodies and entities no longer pair one to one.
    if (list.count() < count)
        SYS_Beep();
    if (list.count() == 0)
        return 0;
    StampSave(major, minor);
    AcisSetFileUnits(kMillimetresPerInch);
    ENTITY_LIST saved;
    std::vector<ENTITY*> copies;
    ListForVersion(list, major, saved, copies);
    // The second argument is the text flag: version 6 takes binary, the others text.
    outcome result = api_save_entity_list(file, GetSaveFileVersion() == 6 ? 0 : 1, saved);
    DeleteEntities(copies);
    if (!result.ok())
        AcisReportError(result, nullptr);
    return 1;
}

// ---- Import ----

ENTITY* AcisStoredBodyPlaceholder() {
    // An entity the kernel never sees: no list, no save, no deletion.
    static BODY placeholder;
    return &placeholder;
}

void AcisScaleRestoredToInches(ENTITY_LIST& list) {
    const double units = get_file_info().units();
    double scale = kInchesPerMillimetre;
    if (units == kMillimetresPerInch)
        return;
    // Units are millimetres per model unit, and -1, meaning none given, is read as millimetres. A
    // file in centimetres has 10, so its scale is 0.3937; one with 25.4 is in inches already and
    // returns above. Zero or another negative value leaves the entities as they are.
    if (units != -1) {
        scale = units * kInchesPerMillimetre;
        if (scale <= 0)
            return;
    }
    const SPAtransf transf = scale_transf(scale);
    for (int i = 0; i < list.count(); ++i)
        api_apply_transf(list[i], transf);
}

int16_t AcisImportClosedBody(ENTITY* body) {
    auto* solid = new SolidEntity;
    AcisGetEntityColour(body, solid);
    AcisAttachBody(solid, body, 0);
    solid->attributes.subtype = 16;
    // No facets are made here: a large file would spend most of its import on them, and the solid is
    // faceted when it is first shaded. Its extents come from the edge curves made now.
    solid->RegenGeometry(1, 0, 0);
    solid->UpdateExtents(17);
    if (gDrawing)
        gDrawing->AddEntity(solid);
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(solid);
    solid->UpdateIdLists(false);
    return 1;
}

// Makes a sheet body from the face and gives it to a new surface entity. The face stays with its
// caller, who deletes it or the body it belongs to.
int16_t AcisImportFace(ENTITY* face) {
    if (!is_FACE(face))
        return 0;
    FACE* faces[1] = {static_cast<FACE*>(face)};
    BODY* sheet = nullptr;
    if (!api_sheet_from_ff(1, faces, sheet).ok() || !sheet)
        return 0;
    api_body_to_2d(sheet);
    auto* surface = new SurfaceEntity;
    AcisGetEntityColour(face, surface);
    AcisAttachBody(surface, sheet, 0);
    surface->attributes.subtype = 225;
    surface->Regenerate();
    if (gDrawing)
        gDrawing->AddEntity(surface);
    return 1;
}

int16_t AcisImportEdge(ENTITY* edge) {
    if (!is_EDGE(edge))
        return 0;
    int level = 2;
    if (gPrefsManager && gPrefsManager->edgeGroup)
        level = gPrefsManager->edgeGroup->GetResolution(kNurbCurveKind);
    CurveEntity* curve = nullptr;
    if (!AcisEdgeToCurveEntity(static_cast<EDGE*>(edge), PlacementOf(edge), 6, level, &curve) || !curve)
        return 0;
    return AddImported(curve, edge);
}

int16_t AcisImportPoint(ENTITY* point) {
    if (!point || point->identity(1) != APOINT_TYPE)
        return 0;
    return ImportPointAt(static_cast<APOINT*>(point)->coords(), point);
}

int16_t AcisImportVertex(ENTITY* vertex) {
    if (!is_VERTEX(vertex))
        return 0;
    APOINT* point = static_cast<VERTEX*>(vertex)->geometry();
    if (!point)
        return 0;
    // The point is stored without the body's placement, which is applied here; AcisImportPoint
    // takes its coordinates as they stand.
    return ImportPointAt(point->coords() * PlacementOf(vertex), vertex);
}

// Descends until something is found: a closed body with lumps becomes one solid, otherwise its
// faces become surfaces, a body without faces gives curves, and one without edges gives points.
// Lower levels are not visited once a level has items, so the edges of faces do not come in as
// curves too. The closed body returns early because the solid has taken it over.
int16_t AcisImportBody(ENTITY* body) {
    ENTITY_LIST lumps;
    if (AcisIsBodyClosed(body, 0) && api_get_lumps(body, lumps).ok() && lumps.count() > 0)
        return AcisImportClosedBody(body);
    int16_t result = 0;
    ENTITY_LIST faces;
    if (api_get_faces(body, faces).ok() && faces.count() > 0) {
        for (int i = 0; i < faces.count(); ++i)
            result = AcisImportFace(faces[i]);
    } else {
        ENTITY_LIST edges;
        if (api_get_edges(body, edges).ok() && edges.count() > 0) {
            for (int i = 0; i < edges.count(); ++i)
                result = AcisImportEdge(edges[i]);
        } else {
            ENTITY_LIST vertices;
            api_get_vertices(body, vertices);
            for (int i = 0; i < vertices.count(); ++i)
                result = AcisImportVertex(vertices[i]);
        }
    }
    // The drawing's entities were made from copies: the body itself is not kept.
    api_del_entity(body);
    return result;
}

int16_t AcisMakeEntityFromKernel(ENTITY* entity) {
    if (!entity)
        return 0;
    switch (entity->identity(1)) {
    case BODY_TYPE:
        return AcisImportBody(entity);
    // AcisImportFace leaves its face alone because it also serves the faces of a body, which go
    // with that body. A face at the top level has no such owner and is deleted here; the edge case
    // below follows the same rule.
    case FACE_TYPE: {
        const int16_t result = AcisImportFace(entity);
        api_del_entity(entity);
        return result;
    }
    case EDGE_TYPE: {
        const int16_t result = AcisImportEdge(entity);
        api_del_entity(entity);
        return result;
    }
    case APOINT_TYPE: {
        const int16_t result = AcisImportPoint(entity);
        api_del_entity(entity);
        return result;
    }
    case VERTEX_TYPE:
        return AcisImportVertex(entity);
    case WIRE_TYPE:
    case LUMP_TYPE:
    case SHELL_TYPE:
    case LOOP_TYPE:
    case COEDGE_TYPE:
        // Texts 5 to 9 name the five kinds in this order.
        Warn(kTextTopLevelWire + static_cast<uint32_t>(entity->identity(1) == WIRE_TYPE    ? 0
                                                       : entity->identity(1) == LUMP_TYPE  ? 1
                                                       : entity->identity(1) == SHELL_TYPE ? 2
                                                       : entity->identity(1) == LOOP_TYPE  ? 3
                                                                                           : 4));
        return 0;
    default:
        return 0;
    }
}

int32_t AcisCountStoredBodies(DrawingEntity* last) {
    int32_t count = 0;
    ForStoredAfter(last, [&](DrawingEntity* entity) { count += HoldsPlaceholder(entity) ? 1 : 0; });
    return count;
}

void AcisClearBodyMarks(DrawingEntity* last) {
    if (!gDrawing)
        return;
    // Clears the mark on all kinds, not just stored ones, so an old link count of 1 cannot pass
    // for a bound body.
    for (EntityListNode* n = gDrawing->NextNodeAfter(last); n; n = n->next)
        if (n->entity)
            SetBound(n->entity, false);
}

// Answers whether the pair may belong together, so missing information counts as a match: a null,
// a non-body, an entity other than a solid or surface, or the id -1 gives 1. Only a numbered body
// tested against a solid or surface can fail, as with body id 12 against entity id 40 and file id
// 41.
int16_t AcisBodyMatchesEntity(ENTITY* restored, DrawingEntity* entity) {
    if (!restored || !entity || !is_BODY(restored))
        return 1;
    const int kind = entity->Kind();
    if (kind != kSolidKind && kind != kSurfaceKind)
        return 1;
    const int32_t id = AcisGetId(restored);
    if (id == -1)
        return 1;
    return id == entity->attributes.entityId || id == entity->fileId ? 1 : 0;
}

// Gives each waiting entity a body in list order, correcting by id where the order is off. With
// bodies 7 and 9 and entities 9 and 7, the first entity finds 7 in front, beeps and takes 9; the
// second then takes 7.
void AcisBindStoredBodies(DrawingEntity* last, ENTITY_LIST& restored) {
    std::vector<ENTITY*> left;
    for (int i = 0; i < restored.count(); ++i)
        left.push_back(restored[i]);
    const size_t total = left.size();
    size_t bound = 0;
    ForStoredAfter(last, [&](DrawingEntity* entity) {
        if (!HoldsPlaceholder(entity) || left.empty())
            return;
        // The next body in order, unless the ids bodies carry say it belongs to another entity: then the
        // body of this entity's id, wherever it is; an entity without one waits on.
        auto pick = left.begin();
        if (!AcisBodyMatchesEntity(*pick, entity)) {
            SYS_Beep();
            // Entities that are not bodies match everything, so the search leaves them out.
            pick = std::find_if(left.begin(), left.end(),
                                [&](ENTITY* e) { return AcisBodyMatchesEntity(e, entity) && is_BODY(e); });
            if (pick == left.end())
                return;
        }
        ENTITY* body = *pick;
        left.erase(pick);
        Bind(entity, body);
        ++bound;
    });
    if (bound != total)
        SYS_Beep();
    // Bodies no entity claimed are deleted; the rest belong to the drawing now, and clearing the
    // list afterwards only empties it.
    for (ENTITY* e : left)
        api_del_entity(e);
    restored.clear();
}

void AcisFinishStoredBodies(DrawingEntity* last) {
    ForStoredAfter(last, [&](DrawingEntity* entity) {
        // Still on the placeholder and unmarked means no body came. The pointer is cleared so the
        // placeholder cannot reach the kernel later, and the entity is marked erased.
        if (HoldsPlaceholder(entity) && !IsBound(entity)) {
            AcisSetEntity(entity, nullptr);
            entity->attributes.erased = kErasedUndoable;
            ShowPrompt(4, 0, StringRef(kTextBodiesMissing).GetString());
            SYS_Beep();
        } else if (IsBound(entity) && entity->IsErased()) {
            // An erased entity still took its body from the sequence, which kept the later ones in
            // line; the body can go now.
            AcisDeleteBody(entity);
        }
    });
}

// Used when nothing could be read: the placeholders go, but unlike AcisFinishStoredBodies the
// entities are not marked erased.
void AcisDropStoredBodies(DrawingEntity* last) {
    ShowPrompt(4, 0, StringRef(kTextBodiesMissing).GetString());
    ForStoredAfter(last, [&](DrawingEntity* entity) {
        if (HoldsPlaceholder(entity))
            AcisSetEntity(entity, nullptr);
    });
}

int AcisRestoreProgress(restore_progress_data* data) {
    if (!data || data->count() <= 0)
        return 0;
    if (data->index() == 0) {
        // Small restores show no progress: 200 entities, or 300 in a file of size 20000, answer -1
        // on the first call. A size of 0 counts as unknown and leaves the decision to the entity
        // count.
        if (data->count() < 256 || (data->file_size() > 0 && data->file_size() < 25000))
            return -1;
        data->interval(1);
    }
    ShowProgress(StringRef(kTextReading).GetString(), data->count(), data->index());
    return 0;
}

// With a stream, reads the block for the entities after last; without one, opens the named file
// and adds new entities. The stream stays open for the caller, while a file opened here is closed
// here.
int16_t AcisImportSatFile(const DrawingFileName& file, std::FILE* stream, int16_t text, DrawingEntity* last,
                          int16_t) {
    if (stream && AcisCountStoredBodies(last) == 0)
        return 1;
    ShowPrompt(4, 0, StringRef(kTextReading).GetString());
    std::FILE* input = stream;
    if (!stream) {
        String path;
        file.GetFullPath(path);
        input = OpenDrawingFile(10, kFileModeRead, path.Text(), nullptr);
        if (!input) {
            ShowPrompt(5, 0, String()); // the tool's own prompt again
            return 0;
        }
    } else {
        // Has to come before the binding, whose marks AcisFinishStoredBodies reads.
        AcisClearBodyMarks(last);
    }
    set_restore_progress_callback(AcisRestoreProgress);
    AcisInterruptGuard guard;
    guard.Suspend(0);
    int32_t restoredCount = 0;
    outcome failure;
    const String& entityText = StringRef(kTextEntity).GetString();
    for (;;) {
        ENTITY_LIST list;
        outcome result = api_restore_entity_list(input, text, list);
        // A file may hold several lists one after another, so the loop runs until a restore fails
        // or comes back empty. That is the normal end once something was read; only a failure with
        // nothing read is kept for the report.
        if (!result.ok() || list.count() == 0) {
            if (restoredCount == 0)
                failure = result;
            break;
        }
        if (!stream)
            AcisScaleRestoredToInches(list);
        const int32_t shown = std::max(list.count(), 5);
        for (int i = 0; i < list.count(); ++i) {
            ++restoredCount;
            String progress(entityText);
            progress.AppendFormat(u"_%ld", static_cast<long>(restoredCount));
            ShowProgress(progress, shown, i);
            if (!stream)
                AcisMakeEntityFromKernel(list[i]);
        }
        // A block is read as one list, so the loop ends after it.
        if (stream) {
            AcisBindStoredBodies(last, list);
            AcisFinishStoredBodies(last);
            break;
        }
    }
    if (restoredCount > 0) {
        if (!stream) {
            CloseDrawingFile(input, 10);
            // The drawing grew: its extents are measured again for the zoom that follows an import.
            if (gAppState)
                gAppState->extentsValid = 0;
        }
        ShowPrompt(5, 0, String()); // the tool's own prompt again
        if (!stream)
            EndProgress(1);
        return 1;
    }
    AcisSetFileUnits(kMillimetresPerInch);
    if (stream)
        AcisDropStoredBodies(last);
    ShowPrompt(5, 0, String()); // the tool's own prompt again
    if (!stream) {
        EndProgress(1);
        CloseDrawingFile(input, 10);
    }
    // An empty result without an error is reported as a damaged file.
    AcisReportError(failure.ok() ? outcome(KERN_RESTORE_DAMAGED) : failure, nullptr);
    return 0;
}
