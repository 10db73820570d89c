// The group entity: its record, undo image, membership, box, transforms, copies, picking and drawing.
#include "Model/GroupEntity.h"

#include "Curves/CurveFit.h"
#include "Drafting/PolygonEntity.h"
#include "Drafting/PolylineDrawing.h"
#include "Files/FileValues.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/Picking.h"
#include "Model/RecordBounds.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Solids/PrimitiveInput.h"
#include "UserIo/UndoList.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"
#include "Views/ViewRedraw.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {

// Implements a group as an entity whose members hang on its link chain: GroupMemberAt walks that
// chain, and the operations here loop over it and pass the call on, nested groups included by
// recursion. The group's own data is one GroupPlacement block with two owned texts, which is
// saved, read and captured for undo as a unit. A plain group also keeps the corners of its
// members' box as its points; ComputeMemberBox rebuilds them, so a change to the members has to be
// followed by Regenerate. A placed group keeps its own points instead.
constexpr int kSkippedCopyKind = 36;

// One buffer shared by all captures. The pointer that CaptureBlock returns is good only until the
// next capture overwrites it.
GroupPlacement gCapturedBlock;

const void* CaptureBlock(DrawingEntity* entity) {
    if (!IsGroupEntity(entity))
        return nullptr;
    // A plain copy: the texts are shared with the group, never freed through an image.
    std::memcpy(static_cast<void*>(&gCapturedBlock), &static_cast<GroupEntity*>(entity)->block,
                sizeof(GroupPlacement));
    return &gCapturedBlock;
}

// The length must be exactly the size of the block, because the raw copy below always reads that
// many bytes from the image.
void RestoreBlock(DrawingEntity* entity, const void* data, int32_t length) {
    if (!IsGroupEntity(entity) || !data || length != int32_t(sizeof(GroupPlacement)))
        return;
    std::memcpy(static_cast<void*>(&static_cast<GroupEntity*>(entity)->block), data, sizeof(GroupPlacement));
}

void WriteLongText(FILE* file, int16_t encoding, const char* text) {
    if (!text) {
        WriteLongValue(file, encoding, 0);
        return;
    }
    // The count includes the terminator: "abc" is stored as 4 and an empty text as 1. A null text
    // is stored as 0, so the two stay distinct when read back.
    const int32_t n = int32_t(std::strlen(text)) + 1;
    WriteLongValue(file, encoding, n);
    WriteCharArray(file, encoding, text, n);
}

// A long length and that many characters, the terminator included. The length is bounded by what is
// left of the record, and the text is terminated whatever was stored; false for a length that cannot be
// or a text stored without its terminator.
bool ReadLongText(FILE* file, int16_t encoding, const RecordBounds& bounds, char** out) {
    const int32_t n = ReadLongValue(file, encoding);
    *out = nullptr;
    if (n == 0)
        return true;
    if (n < 0 || n > bounds.Remaining(file))
        return false;
    // One character more than stored, so that a terminator can be added even when the stored text
    // has none.
    char* text = new (std::nothrow) char[size_t(n) + 1];
    if (!text)
        return false;
    ReadCharArray(file, encoding, text, n);
    const bool terminated = text[n - 1] == 0;
    text[n] = 0;
    *out = text;
    // The text is handed out even when the result is false, so the caller has to free it on
    // failure too; ReadData does so through FreeTexts.
    return terminated;
}

// Nulls the pointers after freeing, so a second call on the same block does nothing.
void FreeTexts(GroupPlacement& block) {
    delete[] block.textA;
    delete[] block.textB;
    block.textA = block.textB = nullptr;
}

// Whether the member moves with its group: it is a group, nothing links to it, or a group does first.
bool MovesWithGroup(DrawingEntity* member) {
    if (IsGroupEntity(member))
        return true;
    DrawingEntity* linker = nullptr;
    if (!FindLinkedFrom(member->links, kLinkAnyKind, 1, &linker) || !linker)
        return true;
    // A member whose first linker is not a group gives false, and GroupEntity::Transform then
    // leaves it where it is.
    return IsGroupEntity(linker);
}

void WidenBox(Vec3& minimum, Vec3& maximum, const Vec3& a, const Vec3& b) {
    if (a.x > b.x)
        return; // an unset box
    minimum = {std::min(minimum.x, a.x), std::min(minimum.y, a.y), std::min(minimum.z, a.z)};
    maximum = {std::max(maximum.x, b.x), std::max(maximum.y, b.y), std::max(maximum.z, b.z)};
}

// The box starts inverted: the first real box then replaces both corners through min and max, and
// WidenBox recognises a box to which nothing was added by its minimum x lying above its maximum x.
void UnsetBox(Vec3& minimum, Vec3& maximum) {
    minimum = {kUnsetExtent, kUnsetExtent, kUnsetExtent};
    maximum = {-kUnsetExtent, -kUnsetExtent, -kUnsetExtent};
}

bool OnHiddenLayer(DrawingEntity* entity) {
    return gLayers && !gLayers->IsLayerVisible(entity->GetLayer());
}

bool FilledPolygon(DrawingEntity* entity) {
    return entity->Kind() == kPolygonKind && static_cast<PolygonEntity*>(entity)->FillTest();
}

// In a shaded view with two passes a member is drawn in the pass that suits it: members without the
// transparency byte (and filled areas) in the first, transparent ones in the later passes.
void DrawGroupMember(DrawingEntity* member, int mode, int16_t layerTest, bool groupSelected) {
    // The layer is tested only when the group asks for it through memberLayerTest; otherwise
    // members on hidden layers are drawn with the group.
    if (member->IsErased() || !member->attributes.displayed || (layerTest && OnHiddenLayer(member)))
        return;
    const int displayMode = gRenderOptions ? gRenderOptions->DrawingMode : 1;
    if (displayMode == 1 || displayMode == 12 || !gRenderOptions || !gRenderOptions->UseTransparency) {
        member->Draw(mode);
    } else {
        const uint8_t own = member->attributes.selected;
        // Raised for the drawing only, so that a member of a selected group looks selected. Its
        // own flag is put back afterwards.
        member->attributes.selected = own || groupSelected ? 1 : 0;
        const bool printing = gAppState && gAppState->printing;
        // A nested group is drawn in each pass, since its own members are sorted into passes when
        // its Draw comes back here.
        if (IsGroupEntity(member)) {
            member->Draw(mode);
        } else if (gTransparentPass == 0) {
            if (member->displayOption != 0) {
                if (printing)
                    member->Draw(mode);
            } else if (member->Kind() == kPolygonKind) {
                // With direct drawing on, the first pass leaves out unfilled polygons.
                if (!(gAppState && gAppState->directDraw) || FilledPolygon(member))
                    member->Draw(1);
            } else {
                member->Draw(mode);
            }
        } else if (member->displayOption != 0 || printing) {
            member->Draw(mode);
        }
        member->attributes.selected = own;
    }
    member->attributes.ownerState = kOwnerGroupMember;
}

// The eight corners of the box spanned by two opposite corners, as the current view sees them.
void ViewBoxOfCorners(const Vec3& a, const Vec3& b, Vec3& minimum, Vec3& maximum) {
    // All eight corners are projected, because after a view rotation any one of them can be the
    // outermost on screen.
    Vec3 corners[8];
    MakeBoxCorners(a, b, corners);
    UnsetBox(minimum, maximum);
    ExtendBoundingBox(corners, 8, 1, kBoxInViewCoordinates, minimum, maximum);
}

void ReleaseMember(DrawingEntity* member) {
    member->attributes.ownerState = kOwnerFree;
    member->attributes.groupSubtype = 0;
    member->Display(1);
    member->UpdateExtents(17);
}

} // namespace

bool IsGroupEntity(const DrawingEntity* entity) {
    return entity && entity->Kind() == kGroupKind;
}

// Counts only links of the member kind with end 2, so other links in between do not use up an
// index: in the chain member, other, member, index 1 gives the second member. Erased members are
// counted, and callers skip them where it matters. Each call starts at the head of the chain, so a
// loop must not remove links while it counts up, or it would step over members.
DrawingEntity* GroupMemberAt(const DrawingEntity* group, int index) {
    int n = 0;
    for (const EntityLink* node = group ? group->links : nullptr; node; node = node->next) {
        if (node->kind != kLinkGroupMember || node->end != 2 || !node->other)
            continue;
        if (n++ == index)
            return node->other;
    }
    return nullptr;
}

// The member takes the group's subtype as it is at this moment; a later change of the group's
// subtype does not reach it. Its own selection and display flags are cleared, as it now acts
// through the group.
void AddGroupMember(GroupEntity* group, DrawingEntity* member) {
    CreateLink(member, group, kLinkGroupMember, 0, kLinkMembership);
    member->attributes.groupSubtype = group->attributes.subtype;
    member->attributes.ownerState = kOwnerGroupMember;
    member->attributes.selected = 0;
    member->attributes.displayFlags = 0;
}

GroupEntity::GroupEntity() {
    attributes.kind = kGroupKind;
    // Subtype 0 is what DetachLinks leaves behind, and Draw and PickTest do nothing for it, so a
    // new group has to start at another value.
    attributes.subtype = 1;
}

GroupEntity::~GroupEntity() {
    FreeTexts(block);
}

int16_t GroupEntity::WriteData(FILE* file, int16_t encoding, int fileVersion) {
    const long start = BeginSizedRecord(file, encoding);
    // File versions up to 2 give record version 1, 3 to 8 give 2, and 9 onwards give 3. ReadData
    // branches on the same numbers and must keep the same order of fields.
    const int16_t version = fileVersion > 8 ? 3 : fileVersion >= 3 ? 2 : 1;
    WriteShortValue(file, encoding, version);
    block.spareVectorA.Write(file, encoding);
    block.scale.Write(file, encoding);
    block.rotation.Write(file, encoding);
    block.spareVectorB.Write(file, encoding);
    if (version < 3) {
        char title[kGroupTitleUnits] = {};
        // Stops one short of the array, so the last character stays zero. Only the low seven bits
        // survive: U+00E9 becomes 0x69, the letter i.
        for (int i = 0; i < kGroupTitleUnits - 1 && block.groupTitle[i]; ++i)
            title[i] = char(block.groupTitle[i] & 0x7f);
        WriteCharArray(file, encoding, title, kGroupTitleUnits);
        WriteCharArray(file, encoding, block.groupCode, kGroupCodeBytes);
    } else {
        // One unit longer than the field, so that a title filling the whole field is still
        // terminated. The code buffer below has its extra byte for the same reason.
        char16_t title[kGroupTitleUnits + 1] = {};
        CopyWideN(title, block.groupTitle, kGroupTitleUnits);
        WriteCountedWideText(file, encoding, title);
        char code[kGroupCodeBytes + 1] = {};
        std::memcpy(code, block.groupCode, kGroupCodeBytes);
        WriteCountedText(file, encoding, code);
    }
    if (version >= 2) {
        WriteShortValue(file, encoding, block.memberLayerTest);
        WriteLongText(file, encoding, block.textA);
        WriteLongText(file, encoding, block.textB);
        WriteLongValue(file, encoding, block.groupNumber);
        block.placement.WriteChunks(file, encoding);
    }
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

int16_t GroupEntity::ReadData(FILE* file, int16_t encoding) {
    if (EncodingOfFileType(encoding) == ValueEncoding::Raw)
        return kRecordNotThis;
    // The failure count is a running total, so it is remembered here and compared at the end. Any
    // value that fails in between then rejects the whole record.
    const uint32_t failures = ValueReadFailureCount();
    RecordBounds bounds;
    if (!bounds.Begin(file, encoding))
        return DamagedRecord(u"group", u"its length does not fit the file");
    const int16_t version = ReadShortValue(file, encoding);
    if (version <= 0)
        return kRecordNotThis;

    // Read into a fresh block so that a damaged record leaves the group at its defaults.
    GroupPlacement read;
    read.spareVectorA.Read(file, encoding);
    read.scale.Read(file, encoding);
    read.rotation.Read(file, encoding);
    read.spareVectorB.Read(file, encoding);
    bool good = true;
    if (version < 3) {
        char title[kGroupTitleUnits] = {};
        ReadCharArray(file, encoding, title, kGroupTitleUnits);
        // Forces a terminator, so that the loop below stops inside the array whatever was stored.
        title[kGroupTitleUnits - 1] = 0;
        for (int i = 0; title[i]; ++i)
            read.groupTitle[i] = char16_t(int16_t(static_cast<signed char>(title[i])));
        ReadCharArray(file, encoding, read.groupCode, kGroupCodeBytes);
    } else {
        good = bounds.CountedTextFits(file, encoding);
        if (good) {
            ReadCountedWideText(file, encoding, read.groupTitle, kGroupTitleUnits);
            // The second length can be checked only once the first text has been read, because the
            // check works at the current file position.
            good = bounds.CountedTextFits(file, encoding);
        }
        if (good) {
            char code[kGroupCodeBytes] = {};
            ReadCountedText(file, encoding, code, kGroupCodeBytes);
            std::memcpy(read.groupCode, code, kGroupCodeBytes);
        }
    }
    if (good && version >= 2) {
        read.memberLayerTest = ReadShortValue(file, encoding);
        // A failure in the first text skips the second, whose pointer then stays null.
        good = ReadLongText(file, encoding, bounds, &read.textA) &&
               ReadLongText(file, encoding, bounds, &read.textB);
        if (good) {
            read.groupNumber = ReadLongValue(file, encoding);
            read.placement.ReadChunks(file, encoding);
        }
    }
    if (!good || !bounds.Holds(file) || ValueReadFailureCount() != failures) {
        // The local block does not free its texts by itself, so whatever was read before the
        // failure is released here.
        FreeTexts(read);
        return DamagedRecord(u"group", u"a text length does not fit the record");
    }
    FreeTexts(block);
    // The pointers are copied as they are, so the old texts are freed first, and the local
    // pointers are nulled afterwards to leave the group as the sole owner.
    block = read;
    read.textA = read.textB = nullptr;
    return kRecordDone;
}

void GroupEntity::RecordUndo(int itemKind, intptr_t mode) {
    // Only kinds 2 and 7 save the block and go down to the members. Other kinds take the common
    // path and record the group alone.
    if (itemKind != 2 && itemKind != 7) {
        RecordCommonUndoItem(this, itemKind, mode);
        return;
    }
    if (!gUndoList)
        return;
    gUndoList->RecordData(this, CaptureBlock(this), int32_t(sizeof(GroupPlacement)), RestoreBlock,
                          CaptureBlock);
    for (int i = 0; DrawingEntity* member = GroupMemberAt(this, i); ++i) {
        if (member->IsErased())
            continue;
        member->RecordUndo(itemKind, mode);
        DrawingEntity* owner = nullptr;
        FindLinkedTo(member->links, kLinkGroupMember, 1, &owner);
        if (owner && (owner->attributes.subtype == 2 || owner->attributes.subtype == 3))
            member->RecordUndo(7, 0);
    }
    // The points are recorded as well because they are stored state, not part of the block; for a
    // plain group they are the corners of its box.
    gUndoList->RecordPoints(this);
}

void GroupEntity::SetResolutionLevel(int level) {
    DrawingEntity::SetResolutionLevel(level);
    for (int i = 0; DrawingEntity* member = GroupMemberAt(this, i); ++i)
        member->SetResolutionLevel(level);
}

// The result replaces what the caller passed in instead of widening it. With no visible member and
// no placed points it stays inverted, that is, unset.
void GroupEntity::AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) {
    Vec3 a, b;
    UnsetBox(a, b);
    for (int i = 0; DrawingEntity* member = GroupMemberAt(this, i); ++i) {
        if (member->IsErased() || !member->attributes.displayed)
            continue;
        Vec3 ma, mb;
        // Each member gets a fresh box, since a nested group overwrites the corners it is given;
        // passing the running box would lose the members before it.
        UnsetBox(ma, mb);
        member->AccumulateExtents(mode, ma, mb);
        WidenBox(a, b, ma, mb);
    }
    minimum = a;
    maximum = b;
    if (IsPlaced() && points && pointCount > 0)
        ExtendBoundingBox(points, pointCount, 0, uint8_t(mode), minimum, maximum);
}

void ComputeMemberBox(int mode, GroupEntity* group, Vec3* minimum, Vec3* maximum) {
    // A placed group keeps its own points, so it is left alone and the output corners are not
    // written either.
    if (!group || group->IsPlaced())
        return;
    Vec3 a, b;
    UnsetBox(a, b);
    for (int i = 0; DrawingEntity* member = GroupMemberAt(group, i); ++i) {
        if (member->IsErased() || !member->attributes.displayed)
            continue;
        // Brought up to date first, so that the box is not built from the extents of an earlier
        // shape.
        member->UpdateExtents(mode);
        Vec3 ma, mb;
        UnsetBox(ma, mb);
        member->AccumulateExtents(2, ma, mb);
        WidenBox(a, b, ma, mb);
    }
    Vec3 corners[8];
    MakeBoxCorners(a, b, corners);
    // The corners become the group's points; points 0 and 6 are opposite corners, from which
    // picking and the drag outline rebuild the box.
    group->SetPoints(corners, 8);
    if (minimum)
        *minimum = a;
    if (maximum)
        *maximum = b;
}

int16_t GroupEntity::Regenerate() {
    // The box comes first because the extents and snap points that follow are built for the group
    // with its new points.
    ComputeMemberBox(17, this, nullptr, nullptr);
    UpdateExtents(17);
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(this);
    MarkDependentsDirty(0, this, 1);
    attributes.dirty = 0;
    return 1;
}

void GroupEntity::Transform(int mode, const ::Transform& transform, void* target) {
    if (IsSpatial() || (attributes.subtype == 2 && mode == 1)) {
        TransformInstance(this, mode, transform, static_cast<const Vec3*>(target));
    } else {
        // Mode 1 drags a marked vertex. Without a mark or points there is nothing to stretch, so
        // the group is moved as a whole.
        if (vertexMarkCount == 0 || pointCount == 0)
            mode = 2;
        ::Transform memberTransform;
        bool moveMembers = true;
        if (mode == 1 && pointCount >= 2) {
            const Vec3 a0 = points[0], a1 = points[1];
            const int32_t i = vertexMarks[0].vertex;
            if (i >= 0 && i < pointCount)
                points[i] = points[i] + Vec3{transform.m[3][0], transform.m[3][1], transform.m[3][2]};
            const Vec3 b0 = points[0], b1 = points[1];
            // An axis without a positive length before the drag keeps factor 1, which also avoids
            // a division by zero.
            auto factor = [](double before, double after) { return before > 0 ? after / before : 1.0; };
            const Vec3 f{factor(a1.x - a0.x, b1.x - b0.x), factor(a1.y - a0.y, b1.y - b0.y),
                         factor(a1.z - a0.z, b1.z - b0.z)};
            // The end that was not dragged stays put: dragging point 0 fixes point 1, and
            // otherwise point 0 is fixed.
            const Vec3 fixed = i == 0 ? a1 : a0;
            // Scales about the fixed point by moving it to the origin and back. With ends at x 2
            // and 12 and the second dragged by 5, the factor is 15/10 = 1.5, and a member point at
            // x 6 goes to (6 - 2) * 1.5 + 2 = 8.
            memberTransform.Translate(memberTransform, -fixed.x, -fixed.y, -fixed.z);
            memberTransform.Scale(memberTransform, f.x, f.y, f.z);
            memberTransform.Translate(memberTransform, fixed.x, fixed.y, fixed.z);
            memberTransform.SetKind(kTransformGeneral);
        } else if (mode == 2 || mode == 3) {
            TransformPoints(pointCount, points, transform);
            memberTransform = transform;
            ::Transform product;
            // The block's placement gathers up each whole move. The product goes into a separate
            // variable so that the placement is not overwritten while it is being read.
            MultiplyTransforms(product, block.placement, transform);
            block.placement = product;
        } else {
            moveMembers = false;
        }
        for (int i = 0; moveMembers; ++i) {
            DrawingEntity* member = GroupMemberAt(this, i);
            if (!member)
                break;
            // Members get mode 2 even when the group was stretched, because the stretch is already
            // expressed in memberTransform.
            if (!member->IsErased() && MovesWithGroup(member))
                member->Transform(2, memberTransform, nullptr);
        }
    }
    Regenerate();
    if (mode != 3)
        MarkDependentsDirty(0, this, 1);
}

DrawingEntity* GroupEntity::Duplicate(const ::Transform* transform) {
    auto* copy = new (std::nothrow) GroupEntity;
    if (!copy)
        return nullptr;
    copy->SetPoints(points, pointCount);
    if (transform && copy->points)
        TransformPoints(copy->pointCount, copy->points, *transform);
    copy->attributes.CopyWithNewId(&attributes);
    copy->attributes.subtype = attributes.subtype;
    // The copy starts outside any group. When it is itself a member copy, the outer Duplicate sets
    // this value after the call returns.
    copy->attributes.groupSubtype = 0;
    // Of the block only the title is carried over; the two texts, the code, the number and the
    // placement keep the defaults of a new group.
    std::memcpy(copy->block.groupTitle, block.groupTitle, sizeof block.groupTitle);
    for (int i = 0; DrawingEntity* member = GroupMemberAt(this, i); ++i) {
        if (member->IsErased() || member->Kind() == kSkippedCopyKind)
            continue;
        DrawingEntity* memberCopy = member->Duplicate(transform);
        if (!memberCopy)
            continue;
        memberCopy->attributes.groupSubtype = copy->attributes.subtype;
        // Member copies move to the group's layer, except entities of kind 21 with subtype 2,
        // which keep the layer their own copy has.
        if (!(memberCopy->Kind() == 21 && memberCopy->attributes.subtype == 2))
            memberCopy->SetLayer(copy->attributes.layer);
        CreateLink(memberCopy, copy, kLinkGroupMember, 0, kLinkMembership);
        memberCopy->attributes.ownerState = kOwnerGroupMember;
        // The member copies are added to the drawing here, but the group copy is only returned:
        // adding it is left to the caller, as this loop does for nested groups.
        if (gDrawing)
            gDrawing->AddEntity(memberCopy);
    }
    ComputeMemberBox(17, copy, nullptr, nullptr);
    return copy;
}

int16_t GroupEntity::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    if (attributes.subtype == 0)
        return 0;
    // Handles are tried before the members, so that a visible vertex wins over the geometry lying
    // under it.
    if (request && request->vertexPass &&
        ((attributes.displayFlags & 0x09) || (attributes.selected && IsPlaced()))) {
        if (const int16_t hit = PickVertices(this, request, box, record))
            return hit;
    }
    Vec3 low, high;
    if (IsPlaced() && extents && !extents->IsViewUnset()) {
        low = extents->viewMin;
        high = extents->viewMax;
    } else {
        if (!points || pointCount == 0)
            ComputeMemberBox(17, this, nullptr, nullptr);
        if (!points || pointCount == 0)
            return 0;
        if (pointCount > 5 && gCurrentView) {
            ViewBoxOfCorners(points[0], points[6], low, high);
        } else {
            // Without a usable box the bounds are made unlimited, so the quick test below rejects
            // nothing and the members decide.
            low = {-kUnsetExtent, -kUnsetExtent, -kUnsetExtent};
            high = {kUnsetExtent, kUnsetExtent, kUnsetExtent};
        }
    }
    if (box && (box->x1 < low.x || box->x0 > high.x || box->y1 < low.y || box->y0 > high.y))
        return 0;
    for (int i = 0; DrawingEntity* member = GroupMemberAt(this, i); ++i) {
        if (member->IsErased())
            continue;
        if (!member->PickTest(request, box, record))
            continue;
        // A nested group has already filled the record. For a line in H inside G, a request for
        // group members reports the line at both levels; otherwise H reports itself, and G then
        // reports G with H as the substitute.
        DrawingEntity* named = IsGroupEntity(member) && record->entity ? record->entity : member;
        record->substitute = named;
        record->pickKind = 3;
        record->entity = request && request->groupMembers ? named : this;
        record->hitPoints[0] = points[0];
        if (!record->hitItems.empty())
            record->hitItems[0] = 0;
        record->hitCount = 1;
        return 1;
    }
    return 0;
}

void GroupEntity::Draw(int mode) {
    if (attributes.subtype == 0)
        return;
    if (attributes.selected && mode == 1)
        mode = 10;
    SetEntityDrawPen(this, mode, nullptr);
    // The two drag modes draw no members, only the box outline of a plain group.
    if (mode == 2 || mode == -2) {
        if (!IsPlaced())
            DrawBoxOutline();
    } else {
        for (int i = 0; DrawingEntity* member = GroupMemberAt(this, i); ++i)
            DrawGroupMember(member, mode, block.memberLayerTest, attributes.selected != 0);
    }
    if (gAppState)
        gAppState->somethingDrawn = 1;
    const bool handles = (attributes.displayFlags & 0x09) != 0;
    if (handles) {
        // Set again because drawing the members may have changed the pen.
        SetEntityDrawPen(this, mode, nullptr);
        DrawVertexHandles(2, mode);
    }
    // Inside another group a placed group shows its frame only when it is selected or has handles.
    if (IsPlaced() && (attributes.groupSubtype == 0 || attributes.selected || handles))
        DrawInstanceFrame(this, mode);
    if (!HighlightByColor() && (mode == 10 || mode == -10 || attributes.selected) &&
        attributes.groupSubtype == 0)
        DrawEntityGrips(this, mode);
    if (vertexMarkCount)
        DrawVertexMarks(this, mode);
}

// While dragged a plain group shows only its box: the view-box rectangle when the view looks straight
// along an axis, else the twelve edges.
void GroupEntity::DrawBoxOutline() {
    if (!points || pointCount < 7 || !gCurrentView)
        return;
    const Vec3& n = gCurrentView->viewNormal;
    // A component of exactly 1 or -1 means a view straight along an axis. A view that is only
    // nearly aligned falls through to the twelve edges.
    if (std::fabs(n.x) == 1 || std::fabs(n.y) == 1 || std::fabs(n.z) == 1) {
        Vec3 low, high;
        ViewBoxOfCorners(points[0], points[6], low, high);
        const double corners[4][2] = {{low.x, low.y}, {high.x, low.y}, {high.x, high.y}, {low.x, high.y}};
        Vec3 outline[5];
        // The rectangle is found in view coordinates, so its corners are turned back into world
        // points for the polyline. The fifth point repeats the first to close it.
        for (int k = 0; k < 4; ++k)
            gCurrentView->ViewToWorld(corners[k][0], corners[k][1], 0, &outline[k].x, &outline[k].y,
                                      &outline[k].z);
        outline[4] = outline[0];
        DrawPolyline(5, outline, nullptr, 0);
        return;
    }
    Vec3 corners[8];
    MakeBoxCorners(points[0], points[6], corners);
    DrawBoxEdges(corners);
}

int16_t GroupEntity::DetachLinks(bool withUndo, bool resetMade) {
    // Members are released while the links still exist, because GroupMemberAt finds them through
    // those links and DetachAllLinks comes next.
    for (int i = 0; DrawingEntity* member = GroupMemberAt(this, i); ++i)
        if (!member->IsErased())
            ReleaseMember(member);
    DetachAllLinks(this, withUndo, resetMade);
    // Recorded before the subtype and the erased mark change, so that the undo item is taken from
    // the group as it was.
    if (withUndo)
        RecordUndo(6, 10);
    attributes.subtype = 0;
    attributes.erased = kErasedUndoable;
    return 1;
}

int16_t GroupEntity::SetColorRgb(int red, int green, int blue) {
    return SetColor(RgbColor{uint8_t(red & 0xff), uint8_t(green & 0xff), uint8_t(blue & 0xff)});
}

int16_t GroupEntity::SetColor(const RgbColor& color) {
    attributes.lineAttributes.SetColor(color);
    for (int i = 0; DrawingEntity* member = GroupMemberAt(this, i); ++i)
        member->SetColor(color);
    return 1;
}

GroupEntity* CreateGroupFromEntities(const DynArray* entities, bool recordUndo) {
    auto* group = new (std::nothrow) GroupEntity;
    if (!group)
        return nullptr;
    const int n = entities ? entities->GetCount() : 0;
    RgbColor reference{}, color{};
    bool sameColour = true;
    uint8_t option = 0;
    for (int i = 0; i < n; ++i) {
        auto* entity = static_cast<DrawingEntity*>(entities->At(i));
        if (!entity)
            continue;
        entity->GetColor(color);
        if (i == 0)
            reference = color;
        else if (!color.Equals(reference))
            sameColour = false;
        // Recorded before AddGroupMember changes the owner state, selection and display flags of
        // the entity.
        if (recordUndo)
            entity->RecordUndo(3, 0);
        AddGroupMember(group, entity);
        // The group takes the first non-zero display option among its members.
        if (option == 0)
            option = entity->displayOption;
    }
    // Mixed colours leave the group with its default colour; the members keep their own in either
    // case.
    if (n > 0 && sameColour)
        group->attributes.lineAttributes.SetColor(reference);
    group->displayOption = option;
    group->Regenerate();
    return group;
}

// With recursion a nested group is replaced by its members and not listed itself. Owners grows in
// step with the output, so the two match by index only if they start at equal length. Erased
// members are included, and the result also counts items that were in the output before the call.
bool CollectGroupMembers(DrawingEntity* entity, DynArray* out, bool recurse, DynArray* owners) {
    if (!IsGroupEntity(entity) || !out)
        return false;
    for (int i = 0; DrawingEntity* member = GroupMemberAt(entity, i); ++i) {
        if (recurse && IsGroupEntity(member)) {
            CollectGroupMembers(member, out, true, owners);
            continue;
        }
        out->Append(member);
        if (owners)
            owners->Append(entity);
    }
    return out->GetCount() > 0;
}

void ChainGroupCurves(DrawingEntity* group, DynArray* out) {
    if (!IsGroupEntity(group) || !out)
        return;
    DynArray list;
    // Only members of family 1 and points are chained; nested groups are not entered.
    for (int i = 0; DrawingEntity* member = GroupMemberAt(group, i); ++i)
        if (!member->IsErased() && (FamilyOfKind(member->Kind()) == 1 || member->Kind() == kPointKind))
            list.Append(member);
    ChainCurves(&list, out, 0, 1e-4, 0);
}

// Reaches one level only: for kind 3 a nested group records itself and not its members.
void RecordMemberAttributes(GroupEntity* group) {
    for (int i = 0; DrawingEntity* member = GroupMemberAt(group, i); ++i)
        member->RecordUndo(3, 0);
}

// Changes the width of the group and of all levels below it. Undo records and redrawing are left
// to the caller.
void SetGroupLineWidth(GroupEntity* group, float width) {
    group->attributes.lineAttributes.SetWidth(width);
    for (int i = 0; DrawingEntity* member = GroupMemberAt(group, i); ++i) {
        if (IsGroupEntity(member))
            SetGroupLineWidth(static_cast<GroupEntity*>(member), width);
        else
            member->attributes.lineAttributes.SetWidth(width);
    }
}

// Sets the flag on all levels below the group but not on the group itself.
void MarkMembersSelected(DrawingEntity* group, uint8_t value) {
    for (int i = 0; DrawingEntity* member = GroupMemberAt(group, i); ++i) {
        member->attributes.selected = value;
        if (IsGroupEntity(member))
            MarkMembersSelected(member, value);
    }
}

void DrawGroupAnnotations(int mode, DrawingEntity* group) {
    if (!IsGroupEntity(group))
        return;
    // Each nested group applies its own layer setting to its members, not that of the group around
    // it.
    const int16_t layerTest = static_cast<GroupEntity*>(group)->block.memberLayerTest;
    for (int i = 0; DrawingEntity* member = GroupMemberAt(group, i); ++i) {
        if (member->IsErased() || (layerTest && OnHiddenLayer(member)))
            continue;
        if (IsGroupEntity(member)) {
            DrawGroupAnnotations(mode, member);
            continue;
        }
        const int kind = member->Kind();
        if (kind == kTextKind || kind == kDimensionKind || (kind == kPolygonKind && !FilledPolygon(member))) {
            member->Draw(mode);
            member->attributes.ownerState = kOwnerGroupMember;
        }
    }
}

void ClearGroupHandles(DrawingEntity* group) {
    if (!IsGroupEntity(group))
        return;
    for (int i = 0; DrawingEntity* member = GroupMemberAt(group, i); ++i) {
        if (member->IsErased())
            continue;
        if (IsGroupEntity(member) && static_cast<GroupEntity*>(member)->IsPlaced())
            member->attributes.displayFlags &= uint8_t(~0x08);
        member->attributes.selected = 0;
        member->Display(0);
    }
    if (static_cast<GroupEntity*>(group)->IsPlaced()) {
        // Clears one bit and keeps the rest, so 0x09 becomes 0x01. The snap points are rebuilt
        // afterwards, so that they follow the new flags.
        group->attributes.displayFlags &= uint8_t(~0x08);
        if (gSnapManager)
            gSnapManager->BuildEntitySnapPoints(group);
    }
}

namespace {

void PropagateToMembers(DrawingEntity* group, uint8_t value) {
    for (int i = 0; DrawingEntity* member = GroupMemberAt(group, i); ++i) {
        // A member with owner state 0 is passed over together with everything below it, unlike in
        // MarkMembersSelected.
        if (member->attributes.ownerState == 0)
            continue;
        member->attributes.selected = value;
        if (IsGroupEntity(member))
            PropagateToMembers(member, value);
    }
}

} // namespace

// Passes the value to the members of the groups in the drawing's list, or of the selected groups
// only. A listed group's own flag changes only when it is a member of another group handled here.
void PropagateGroupSelection(int onlySelected, int value) {
    if (!gDrawing)
        return;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!IsGroupEntity(entity) || (onlySelected && !entity->attributes.selected))
            continue;
        PropagateToMembers(entity, uint8_t(value));
    }
}
