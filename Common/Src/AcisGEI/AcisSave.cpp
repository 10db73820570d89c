// Save settings and collection of kernel data, and render colours.
#include "AcisGEI/AcisSave.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisGei.h"
#include "Foundation/String.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/RgbColor.h"

#include "Kernel/Api.h"

#include <algorithm>
#include <string>

namespace {

// Carries the target list and the wire flag through the link walk's untyped data pointer. It lives
// on the stack of AcisCollectGroup, so it is valid only while that walk runs.
struct GroupCollection {
    ENTITY_LIST* list;
    int16_t wire;
};

// Sends each group member to the collector for its kind, with colouring on. A nested group starts
// a walk of its own into the same list, and other kinds add nothing.
int CollectMember(DrawingEntity* member, void* data) {
    auto* collection = static_cast<GroupCollection*>(data);
    switch (member->Kind()) {
    case kSolidKind:
    case kSurfaceKind:
        AcisCollectBody(member, *collection->list, 1, 1);
        break;
    case kNurbCurveKind:
        AcisCollectCurveWire(member, *collection->list, collection->wire, 1);
        break;
    case kGroupKind:
        AcisCollectGroup(member, *collection->list, collection->wire, 1);
        break;
    default:
        break;
    }
    return 1;
}

double ColourPart(uint8_t value) {
    // The factor is 1/255, so 0 gives 0.0, 128 about 0.502 and 255 about 1.0. The clamp keeps
    // rounding from leaving the 0 to 1 range.
    return std::clamp(value * 0.00392156862745098, 0.0, 1.0);
}

} // namespace

int16_t AcisExportFilter(DrawingEntity* entity, int16_t mode) {
    if (!entity)
        return 0;
    if (mode == 3)
        return entity->attributes.selected && !entity->IsErased() ? 1 : 0;
    if (mode == 4)
        return entity->IsPickable(false) ? 1 : 0;
    return 1;
}

void AcisSetProductId(const String& productId) {
    std::string text;
    // Each character becomes one byte: codes below 256 keep their value, and higher ones become a
    // question mark instead of being cut to an unrelated byte.
    for (int i = 0; i < productId.Length(); ++i)
        text += static_cast<char>(productId[i] < 256 ? productId[i] : u'?');
    FileInfo info;
    info.set_product_id(text.c_str());
    api_set_file_info(FileId, info);
}

int16_t AcisSetSaveVersion(int major, int minor) {
    outcome result = api_save_version(major, minor);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        return 0;
    }
    return 1;
}

void AcisCollectBody(DrawingEntity* entity, ENTITY_LIST& list, int16_t, int16_t colour) {
    ENTITY* body = AcisGetEntity(entity);
    if (!body)
        return;
    if (colour)
        AcisSetEntityColour(entity, body);
    // The list receives the entity's own body, not a copy, so the colour set above stays on the
    // drawing's body after the save.
    list.add(body);
}

int16_t AcisCollectCurveWire(DrawingEntity* curve, ENTITY_LIST& list, int16_t wire, int16_t colour) {
    if (wire) {
        BODY* made = nullptr;
        int16_t result = AcisMakeWire(curve, &made);
        // The list grows only when the builder both succeeds and hands back a body, but its result
        // is returned either way.
        if (result && made) {
            if (colour)
                AcisSetEntityColour(curve, made);
            list.add(made);
        }
        return result;
    }
    ENTITY* own = AcisGetEntity(curve);
    if (!own)
        return 0;
    // A body goes in whole: the kernel saves only top-level entities, and the body read back must be
    // the curve's own again, every edge of it.
    ENTITY* saved = own;
    if (is_EDGE(own)) {
        // The curve keeps its own edge: the saved wire is made from a copy.
        API_BEGIN
        EDGE* copy = nullptr;
        result = api_edge(static_cast<EDGE*>(own), copy);
        if (result.ok()) {
            BODY* madeWire = nullptr;
            EDGE* one[1] = {copy};
            result = api_make_ewire(1, one, madeWire);
            // Comes before the wire's outcome is tested, so the temporary edge is removed on
            // failure too.
            api_del_entity(copy);
            if (result.ok())
                saved = madeWire;
        }
        API_END
        if (!result.ok())
            return 0;
    }
    // For a bare edge the colour goes on the new wire and the curve's edge stays untouched;
    // otherwise it goes on the curve's own entity.
    if (colour)
        AcisSetEntityColour(curve, saved);
    list.add(saved);
    // The result is 0 here even though an entity was added, so callers must look at the list to
    // see whether anything was collected.
    return 0;
}

void AcisCollectGroup(DrawingEntity* group, ENTITY_LIST& list, int16_t wire, int16_t) {
    if (!group)
        return;
    GroupCollection collection{&list, wire};
    ForEachLinkedFrom(group, kLinkGroupMember, CollectMember, &collection);
}

void AcisSetEntityColour(DrawingEntity* entity, ENTITY* kernelEntity) {
    if (!kernelEntity)
        kernelEntity = AcisGetEntity(entity);
    if (!kernelEntity || !entity)
        return;
    RgbColor colour;
    entity->GetColor(colour);
    api_rh_set_entity_rgb(
        kernelEntity, rgb_color(ColourPart(colour.red), ColourPart(colour.green), ColourPart(colour.blue)));
}

void AcisGetEntityColour(ENTITY* kernelEntity, DrawingEntity* entity) {
    if (!kernelEntity || !entity)
        return;
    rgb_color colour;
    logical found = 0;
    if (!api_rh_get_entity_rgb(kernelEntity, colour, 1, found).ok())
        return;
    RgbColor out;
    // The cast drops the fraction: a part of 0.5 gives 127.5 and is stored as 127.
    out.red = static_cast<uint8_t>(colour.red() * 255);
    out.green = static_cast<uint8_t>(colour.green() * 255);
    out.blue = static_cast<uint8_t>(colour.blue() * 255);
    entity->SetColor(out);
}
