// Render colours and interactive hidden lines: bodies coloured from their entities, and the kernel's
// hidden-line pieces drawn at once with the line attributes of the entity that owns each body, or made
// into line entities.
#include "AcisGEI/AcisHiddenLine.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisFacets.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisHiddenLineBodies.h"
#include "AcisGEI/AcisId.h"
#include "Curves/CurveEntity.h"
#include "Curves/LineEntity.h"
#include "Dialogs/ColorPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/SelectionPrefs.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/RgbColor.h"
#include "Platform/SysDraw.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "Views/FacetSettings.h"
#include "Views/ViewCamera.h"
#include "Views/ViewRecord.h"

#include "Kernel/Api.h"
#include "Kernel/HiddenLine.h"

#include <map>
#include <memory>
#include <vector>

namespace {

// Guards the kernel's one-time set-up. AcisInitHiddenLine sets it and nothing here clears it, so
// every later run skips the initialisation.
bool gIhlInitialised = false;

// The kernel takes channels from 0 to 1. Dividing by 255.0 rather than 255 keeps the fraction: 51
// gives 0.2, where integer division would give 0.
rgb_color KernelColour(const RgbColor& c) {
    return rgb_color(c.red / 255.0, c.green / 255.0, c.blue / 255.0);
}

RgbColor SelectionColour() {
    if (gPrefsManager && gPrefsManager->selectionGroup)
        return gPrefsManager->selectionGroup->selectColor;
    return RgbColor{255, 0, 0};
}

// Any pen byte but 0 counts, including 255. With hidden = 255 the hidden pieces are produced, but
// LineCollector::Add applies no pen to them and they keep the body's colour.
bool HasHiddenPen(const HiddenLineStyles* styles) {
    return styles && styles->hidden != 0;
}

// A merged line holds at most as many points as the scratch point buffer; further pieces of the same
// edge start a line of their own.
constexpr int32_t kMaxLinePoints = 4000;

// Turns the pieces into line entities of the out list: consecutive pieces of one edge, and pieces of an
// edge that already has a line, are added to that line as separate segments.
class LineCollector {
public:
    LineCollector(DynArray& out, const HiddenLineStyles* styles) : out_(out), styles_(styles) {}

    // Either extends the line that already stands for edge `id` or appends a new one to the out
    // list. Pieces with id -1 have no edge to be matched by, so each becomes a line of its own and
    // its edgeId is left alone.
    void Add(const Vec3& a, const Vec3& b, int32_t id, int style, const RgbColor& colour, ENTITY* model) {
        LineEntity* line = made_ && id != -1 ? LineOfEdge(id) : nullptr;
        if (!line && made_ && id != -1 && id == lastId_ && last_ && last_->pointCount + 2 <= kMaxLinePoints)
            line = last_;
        if (line) {
            // The old points are copied out first because SetPoints takes the whole array. A line
            // of one piece holds 2 points, so a second piece makes it 4.
            std::vector<Vec3> points(line->points, line->points + line->pointCount);
            points.push_back(a);
            points.push_back(b);
            line->SetPoints(points.data(), int32_t(points.size()));
            // Points are read in pairs (0-1, 2-3), so the gap between two pieces of an edge is not
            // bridged by a stroke.
            line->attributes.subtype = kLineSegmentPairs;
            // `model` may be null only together with id -1, and such a piece never reaches this
            // branch, which needs a line found by its id.
            CURVE* geometry = is_EDGE(model) ? static_cast<EDGE*>(model)->geometry() : nullptr;
            if (geometry && geometry->equation().type() == ellipse_type)
                line->attributes.linkCount = 1;
        } else {
            line = new LineEntity(a, b);
            line->attributes.linkCount = 0;
            line->SetColor(colour);
            out_.Append(line);
            if (id != -1)
                line->edgeId = id;
            // Style 2 is a hidden piece that has a pen; other styles look at the visible pen. Only
            // styles 1 and 2 go on to ApplyPen, so a dimmed piece of style 0 from mode 8 keeps
            // just the colour set above.
            const uint8_t pen = !styles_ ? 255 : style == 2 ? styles_->hidden : styles_->visible;
            if (styles_ && (style == 1 || style == 2) && pen != 255)
                line->attributes.lineAttributes.ApplyPen(line, pen);
        }
        made_ = true;
        lastId_ = id;
        last_ = line;
    }

private:
    // Lines that are full are passed over, so the search goes on to the edge's continuation line.
    // With the limit of 4000 points a line takes 2000 pieces: piece 2001 starts a second line with
    // the same edge id, and piece 2002 finds that one.
    LineEntity* LineOfEdge(int32_t id) const {
        for (int i = 0; i < out_.GetCount(); ++i) {
            auto* line = dynamic_cast<LineEntity*>(static_cast<DrawingEntity*>(out_.At(i)));
            if (line && line->edgeId == id && line->pointCount + 2 <= kMaxLinePoints)
                return line;
        }
        return nullptr;
    }

    DynArray& out_;
    const HiddenLineStyles* styles_;
    bool made_ = false;
    int32_t lastId_ = -1;
    LineEntity* last_ = nullptr;
};

} // namespace

// A body reached through two entities is prepared once, with the colours and refinement of the
// first. A null array adds nothing.
void AcisPrepareBodiesForDisplay(DynArray* entities, ENTITY_LIST& bodies) {
    for (int i = 0; entities && i < entities->GetCount(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(entities->At(i));
        if (!entity)
            continue;
        const int kind = entity->Kind();
        if (kind != kSolidKind && kind != kSurfaceKind)
            continue;
        auto* solid = kind == kSolidKind ? dynamic_cast<SolidEntity*>(entity) : nullptr;
        // Must come before AcisGetEntity, so that the body collected and coloured is the one
        // EnsureBody leaves in the solid.
        if (solid)
            solid->EnsureBody();
        ENTITY* body = AcisGetEntity(entity);
        if (!is_BODY(body) || bodies.lookup(body) >= 0)
            continue;
        bodies.add(body);
        // The old colours have to be recorded before AcisSetBodyColours overwrites them, or the
        // running keeper would put the run's own colours back.
        KeepRenderColours(body);
        AcisSetBodyColours(entity, solid ? &solid->silhouetteCurves : nullptr, body);
        FacetSettings settings;
        int16_t triangles = 0;
        GetRenderFacetSettings(entity, settings, &triangles);
        AcisSetRefinement(body, settings, triangles);
    }
}

void AcisSetBodyColours(DrawingEntity* entity, DynArray* silhouettes, ENTITY* body) {
    if (!entity || !body)
        return;
    RgbColor own;
    entity->GetColor(own);
    ENTITY_LIST edges;
    api_get_edges(body, edges);
    // Selection with vertex marks means that only parts are picked. The body then takes its own
    // colour here and the marked edges are recoloured further down.
    const bool wholeSelected = entity->attributes.selected && entity->vertexMarkCount == 0;
    const rgb_color colour = KernelColour(wholeSelected ? SelectionColour() : own);
    api_rh_set_entity_rgb(body, colour);
    for (int i = 0; i < edges.count(); ++i)
        api_rh_set_entity_rgb(edges[i], colour);
    if (wholeSelected || entity->vertexMarkCount == 0 || !entity->vertexMarks)
        return;
    // The first mark decides whether marks are handled at all; after that each mark is tested by
    // its own kind. A list starting with kind 5 may therefore also hold marks of kind 6.
    const int16_t firstKind = entity->vertexMarks[0].kind;
    if (firstKind != 5 && firstKind != 6)
        return;
    const rgb_color selected = KernelColour(SelectionColour());
    for (int32_t m = 0; m < entity->vertexMarkCount; ++m) {
        const VertexMark& mark = entity->vertexMarks[m];
        if (mark.kind == 5) {
            if (ENTITY* edge = AcisFindEdgeById(body, mark.vertex, 0))
                api_rh_set_entity_rgb(edge, selected);
        } else if (mark.kind == 6 && silhouettes) {
            // A silhouette mark names the edge of every silhouette curve cut from it.
            for (int c = 0; c < silhouettes->GetCount(); ++c) {
                // The array stores pointers by value, so At gives the address of a slot that must
                // be dereferenced once more to reach the curve.
                auto* slot = static_cast<CurveEntity**>(silhouettes->At(c));
                CurveEntity* curve = slot ? *slot : nullptr;
                // The mark's number is compared with the curve's two face ids, while the edge to
                // colour comes from the curve's edgeId. One mark can thus highlight several edges.
                if (curve && (curve->firstFaceId == mark.vertex || curve->secondFaceId == mark.vertex))
                    if (ENTITY* edge = AcisFindEdgeById(body, curve->edgeId, 0))
                        api_rh_set_entity_rgb(edge, selected);
            }
        }
    }
}

// The defaults are written first, so a null entity yields them with a flag of 0. Otherwise the
// settings are asked of the top solid, or of the entity itself when it has none. `triangles` may
// be null.
void GetRenderFacetSettings(DrawingEntity* entity, FacetSettings& settings, int16_t* triangles) {
    settings = FacetSettings{};
    settings.gridAspectRatio = 3.0;
    settings.surfaceTolerance = 0;
    settings.normalTolerance = 20.0;
    settings.maxEdgeLength = 0;
    settings.triangulate = 0;
    int16_t flag = 0;
    if (entity) {
        DrawingEntity* top = FindTopSolid(entity, false);
        GetFacetSettings(top ? top : entity, settings, &flag);
    }
    if (triangles)
        *triangles = flag;
}

namespace {

struct GroupMembers {
    DynArray* out;
};

int AddSolidOrSurfaceMember(DrawingEntity* member, void* data) {
    if (member && (member->Kind() == kSolidKind || member->Kind() == kSurfaceKind))
        static_cast<GroupMembers*>(data)->out->Append(member);
    return 1;
}

} // namespace

void CollectDisplayedModelEntities(DynArray* out) {
    if (!out)
        return;
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || !IsDrawableEntity(entity))
            continue;
        const int kind = entity->Kind();
        if (kind == kSolidKind || kind == kSurfaceKind) {
            out->Append(entity);
        } else if (kind == kGroupKind) {
            // Only the group itself has passed IsDrawableEntity; its members are taken by kind
            // alone, and a group inside the group is not opened. A member that is also met in the
            // drawing list is appended twice, which the body lookup in AcisPrepareBodiesForDisplay
            // absorbs.
            GroupMembers members{out};
            ForEachLinkedFrom(entity, kLinkGroupMember, AddSolidOrSurfaceMember, &members);
        }
    }
}

// The result points into the entity found, so it is valid only as long as that entity lives. If
// several entities share the body, the first in the array wins.
LineAttributes* AcisFindOwnerEntity(ENTITY* kernelEntity, DynArray* entities) {
    ENTITY* owner = nullptr;
    if (!kernelEntity || !entities || !api_get_owner(kernelEntity, owner).ok() || !owner)
        return nullptr;
    for (int i = 0; i < entities->GetCount(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(entities->At(i));
        if (entity && AcisGetEntity(entity) == owner)
            return &entity->attributes.lineAttributes;
    }
    return nullptr;
}

void AcisInitHiddenLine() {
    if (gIhlInitialised)
        return;
    api_initialize_interactive_hidden_line();
    gIhlInitialised = true;
}

RgbColor& AcisGetFaceColour(RgbColor& colour, ENTITY* kernelEntity, int16_t full) {
    rgb_color found_colour;
    logical found = 0;
    // Black stands when there is no kernel entity or the query fails. The 1 passed to the query
    // lets a part without a colour take its owner's.
    colour = RgbColor{0, 0, 0};
    if (kernelEntity && api_rh_get_entity_rgb(kernelEntity, found_colour, 1, found).ok())
        colour = RgbColor{uint8_t(found_colour.red() * 255), uint8_t(found_colour.green() * 255),
                          uint8_t(found_colour.blue() * 255)};
    if (!full) {
        RgbColor background{255, 255, 255};
        if (gPrefsManager && gPrefsManager->colorGroup)
            background = gPrefsManager->colorGroup->background;
        // A channel of 0 on a background of 255 becomes 255 + (0 - 255) * 0.2 = 204, and a channel
        // equal to the background stays as it is.
        auto dim = [](uint8_t b, uint8_t c) { return uint8_t(b + (int(c) - int(b)) * 0.2); };
        colour = RgbColor{dim(background.red, colour.red), dim(background.green, colour.green),
                          dim(background.blue, colour.blue)};
    }
    SYS_SetColorRGB(colour);
    return colour;
}

int16_t AcisInteractiveHiddenLine(ViewRecord* view, int mode, double, int16_t perspective, DynArray* entities,
                                  DynArray* outList, const HiddenLineStyles* styles, int) {
    if (!view)
        return 0;
    AcisInitHiddenLine();
    Vec3 eye, reference;
    double nearDistance = 0, farDistance = 0;
    GetViewCamera(view, eye, reference, nearDistance, farDistance, perspective);
    // The reference point is projected to find its depth, then the window's middle and that point
    // are both taken back to world space at the same depth. In a window from 0 to 10, a reference
    // projected at x = 3 is moved by the world vector leading from 3 to 5. Eye and reference get
    // the same shift, so the viewing direction and distance do not change.
    if (perspective) {
        // The camera is centred on the middle of the view window.
        Vec3 projected = reference;
        view->ProjectPoints(1, &projected);
        Vec3 middle, referenceAgain;
        view->ViewToWorld((view->viewMin.x + view->viewMax.x) / 2, (view->viewMin.y + view->viewMax.y) / 2,
                          projected.z, &middle.x, &middle.y, &middle.z);
        view->ViewToWorld(projected.x, projected.y, projected.z, &referenceAgain.x, &referenceAgain.y,
                          &referenceAgain.z);
        const Vec3 shift = middle - referenceAgain;
        eye = eye + shift;
        reference = reference + shift;
    }
    // The run colours the bodies for its own use; the keeper puts their colours back when it ends.
    RenderColourKeeper colours;
    ENTITY_LIST bodies, temporary, segments;
    DynArray programEntities;
    if (entities) {
        AcisCollectHiddenLineBodies(view, entities, bodies, temporary, &programEntities);
    } else {
        CollectDisplayedModelEntities(&programEntities);
        AcisPrepareBodiesForDisplay(&programEntities, bodies);
    }
    // Stays 0 for an empty body list and for a kernel failure. Neither returns early, because the
    // temporary bodies still have to be deleted at the end.
    int16_t result = 0;
    if (bodies.count() > 0) {
        const outcome computed = api_ihl_compute(bodies, nullptr, SPAposition(eye.x, eye.y, eye.z),
                                                 SPAposition(reference.x, reference.y, reference.z),
                                                 perspective, 0, 1, 1, 0, segments);
        if (!computed.ok()) {
            AcisReportError(computed, nullptr);
        } else {
            AcisIhlSegmentsToLines(segments, mode, outList, view, styles,
                                   entities ? entities : &programEntities);
            result = 1;
        }
    }
    // The triangles of meshes and the wires of iso-curves were made for this run only.
    for (int i = 0; i < temporary.count(); ++i)
        api_del_entity(temporary[i]);
    return result;
}

void AcisIhlSegmentsToLines(const ENTITY_LIST& segments, int mode, DynArray* outList, ViewRecord*,
                            const HiddenLineStyles* styles, DynArray* entities) {
    // The owners of this run's bodies, looked up once: a cache kept across runs could name an entity
    // whose body has since been replaced.
    std::map<const ENTITY*, DrawingEntity*> owners;
    // emplace keeps the first entity for a body that occurs twice, the same choice
    // AcisFindOwnerEntity makes.
    for (int i = 0; entities && i < entities->GetCount(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(entities->At(i));
        if (ENTITY* body = entity ? AcisGetEntity(entity) : nullptr)
            owners.emplace(body, entity);
    }
    std::unique_ptr<LineCollector> lines;
    if (outList)
        lines = std::make_unique<LineCollector>(*outList, styles);
    for (int i = segments.count() - 1; i >= 0; --i) {
        // The static_cast below checks nothing, so anything that is not a hidden-line segment must
        // be turned away here.
        if (!segments[i] || segments[i]->identity(1) != IHL_SEGMENT_TYPE)
            continue;
        const auto* segment = static_cast<const ihl_segment*>(segments[i]);
        // The low two bits hold the style, and 0 marks a hidden piece. In mode 7, style 1 is kept;
        // style 0 is dropped unless the styles have a hidden pen.
        int style = segment->flags() & 3;
        if (mode == 8) {
            // every piece, hidden ones dimmed
        } else if ((mode == 7 || mode == 20) && style != 0) {
            // the visible pieces
        } else if (style == 0 && HasHiddenPen(styles)) {
            // Changing 0 to 2 has two effects: AcisGetFaceColour below gives the full colour
            // instead of the dimmed one, and LineCollector::Add picks the hidden pen.
            style = 2;
        } else {
            continue;
        }
        // A piece that comes from no model edge takes the colour of its body.
        ENTITY* model = segment->model_entity() ? segment->model_entity() : segment->body();
        RgbColor colour;
        // Needed on both paths: it fills `colour` for the line entities and also makes it the
        // current drawing colour. DrawPolyline below is handed no colour, so this call must stay
        // ahead of it.
        AcisGetFaceColour(colour, model, style != 0);
        Vec3 points[2] = {Vec3{segment->start().x(), segment->start().y(), segment->start().z()},
                          Vec3{segment->end().x(), segment->end().y(), segment->end().z()}};
        if (lines) {
            const int32_t id = segment->model_entity() ? AcisGetId(segment->model_entity()) : -1;
            lines->Add(points[0], points[1], id, style, colour, segment->model_entity());
            continue;
        }
        // find leaves the map unchanged for a body without an entity among those given; such a
        // piece is drawn with null line attributes.
        const auto owner = owners.find(segment->body());
        DrawPolyline(2, points, owner != owners.end() ? &owner->second->attributes.lineAttributes : nullptr,
                     2);
    }
}
