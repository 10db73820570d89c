// The hatch entity: boundaries, regeneration, drawing, freezing, undo and its file record.
#include "Drafting/HatchEntity.h"

#include "Curves/LineEntity.h"
#include "Files/FileValues.h"
#include "Foundation/CodePage.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/LineAttributes.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Shell/Prompt.h"
#include "UserIo/UndoList.h"

#include <cstring>
#include <vector>

namespace {

// Keeps a pattern fill as point pairs, two points to a hatch line, made from the pattern and the
// linked boundaries. CollectBoundaries finds the shapes, RegenGeometry turns them into float
// points, and Regenerate adds extents, snap points and the marking of dependents. DetachLinks
// freezes a hatch: the lines move to the ordinary points, and the frozen subtype then stops
// boundary collection, so they stay as they are. The subtype steers collection and drawing and
// must be set before a regeneration. Undo and the file record carry the pattern, with the undo
// copies passing through one shared pointer.
constexpr int kMaxUtf8Name = 1024;
constexpr uint8_t kSegmentPairs = 2;

// File versions up to 8 get record version 1, with the name as bytes; later ones get version 2,
// with a wide name. ReadData chooses by the number stored in the record.
int16_t HatchRecordVersion(int fileVersion) {
    return fileVersion <= 8 ? 1 : 2;
}

// Undo keeps a pattern by one pointer to a copy; the copy belongs to the undo item until restored.
HatchPattern* gCapturedPattern = nullptr;

// Returns the address of the shared pointer, so the block recorded is the pointer's own bytes and
// not the pattern. The pattern has variable content in its families, which a plain copy of its
// bytes would not duplicate. A new capture overwrites the pointer without deleting, so the earlier
// copy must have an owner by then.
const void* CaptureHatchPattern(DrawingEntity* entity) {
    gCapturedPattern = nullptr;
    if (!entity || entity->Kind() != kHatchKind)
        return nullptr;
    gCapturedPattern = new HatchPattern(static_cast<HatchEntity*>(entity)->hatchPattern);
    return &gCapturedPattern;
}

void RestoreHatchPattern(DrawingEntity* entity, const void* block, int32_t length) {
    if (!entity || entity->Kind() != kHatchKind || !block || length != int32_t(sizeof(HatchPattern*)))
        return;
    HatchPattern* saved = nullptr;
    // The block holds the bytes of a pointer and is copied out rather than cast, which makes no
    // demand on its alignment. The copy is deleted after use, so a block can be restored once.
    std::memcpy(&saved, block, sizeof saved);
    if (!saved)
        return;
    static_cast<HatchEntity*>(entity)->hatchPattern = *saved;
    delete saved;
}

} // namespace

HatchEntity::HatchEntity(const HatchPattern* pattern) {
    attributes.kind = kHatchKind;
    attributes.subtype = kHatchBounded;
    if (gAppState)
        attributes.lineAttributes = gAppState->lineAttributes;
    if (pattern)
        hatchPattern = *pattern;
}

DrawingEntity* CreateHatchEntity() {
    return new HatchEntity;
}

DrawingEntity* HatchEntity::DeleteThis(int flags) {
    hatchPattern.ClearFamilies();
    return DrawingEntity::DeleteThis(flags);
}

const char16_t* HatchEntity::GetPatternName(char16_t* buffer, int length) const {
    // Without a buffer the caller gets the hatch's own name, which changes with the pattern. With
    // one, the name is cut to fit and terminated: length 4 turns BRICK into BRI.
    if (!buffer || length <= 0)
        return hatchPattern.name;
    int i = 0;
    for (; i < length - 1 && hatchPattern.name[i]; ++i)
        buffer[i] = hatchPattern.name[i];
    buffer[i] = 0;
    return buffer;
}

double HatchEntity::GetScale(bool raw) const {
    if (raw)
        return hatchPattern.scale;
    return hatchPattern.scale * GetEntityViewScale(this, attributes.auxViewId);
}

void HatchEntity::SetScale(double value, bool raw) {
    const double viewScale = raw ? 1.0 : GetEntityViewScale(this, attributes.auxViewId);
    // Undoes the factor that GetScale applies: with a view scale of 2, setting 3 stores 1.5 and
    // GetScale gives 3 again. A view scale near zero or below is not divided by, and the value is
    // stored as given.
    hatchPattern.scale = viewScale > 1e-12 ? value / viewScale : value;
}

// --- Boundaries ---

int16_t HatchEntity::AddBoundary(DrawingEntity* entity) {
    if (!entity)
        return 0;
    CreateLink(entity, this, kLinkHatchBoundary, 0, kLinkDependent);
    return 1;
}

int16_t HatchEntity::CollectBoundaries(DynArray& list) {
    list.RemoveAll();
    // A frozen hatch reports no boundaries even if links remain, which is what keeps RegenGeometry
    // from replacing its lines.
    if (attributes.subtype == kHatchFrozen)
        return 0;
    DrawingEntity* first = nullptr;
    if (attributes.subtype == kHatchAuxView) {
        // For an auxiliary view the first boundary link must lead to an entity of family 31. The
        // shapes to hatch are then the entities linked to that one, not the hatch's own links.
        if (!FindLinkedFrom(links, kLinkHatchBoundary, 1, &first) || !first || first->GetFamily() != 31)
            return 0;
        DrawingEntity* member = nullptr;
        for (int n = 1; FindLinkedTo(first->links, kLinkAuxView, n, &member); ++n)
            if (member && !member->IsErased())
                list.Append(member);
        return list.GetCount() > 0 ? 1 : 0;
    }
    DrawingEntity* boundary = nullptr;
    // Links are numbered from 1 until the search fails. Erased entities are passed over, so a
    // hatch whose boundaries are all erased returns 0.
    for (int n = 1; FindLinkedFrom(links, kLinkHatchBoundary, n, &boundary); ++n)
        if (boundary && !boundary->IsErased())
            list.Append(boundary);
    return list.GetCount() > 0 ? 1 : 0;
}

int16_t HatchEntity::ReplaceBoundaries(DynArray& entities, int linkKind) {
    DynArray old;
    // The old boundaries are gathered in a list first, because detaching links while searching by
    // number would shift the ones still to come. They are erased, not just unlinked.
    CollectBoundaries(old);
    for (int i = 0; i < old.GetCount(); ++i) {
        auto* boundary = static_cast<DrawingEntity*>(old.At(i));
        DetachAllLinks(boundary, false, false);
        boundary->attributes.erased = 1;
    }
    for (int i = 0; i < entities.GetCount(); ++i)
        CreateLink(static_cast<DrawingEntity*>(entities.At(i)), this, linkKind, 0, kLinkPlain);
    return 1;
}

bool IsHatchable(DrawingEntity* entity) {
    if (!entity)
        return false;
    const int family = entity->GetFamily();
    if (family == 1 || family == 7)
        return true;
    if (family != 22)
        return false;
    DynArray members;
    CollectGroupMembers(entity, &members, true, nullptr);
    for (int i = 0; i < members.GetCount(); ++i) {
        auto* member = static_cast<DrawingEntity*>(members.At(i));
        // The group itself may be among its collected members; without the comparison the call
        // would repeat on the same entity without end. One hatchable member is enough for the
        // group.
        if (member && member != entity && IsHatchable(member))
            return true;
    }
    return false;
}

// --- Regeneration and drawing ---

void HatchEntity::RegenGeometry(int, int, int) {
    DynArray boundaries;
    // Returning before SetFloatPoints leaves the present lines alone. DetachLinks relies on this
    // when it regenerates a hatch it has just frozen.
    if (!CollectBoundaries(boundaries))
        return;
    DynArray points(int(sizeof(Vec3)), 100);
    hatchPattern.GenerateLines(boundaries, points);
    int size = 0;
    const auto* data = static_cast<const Vec3*>(points.GetData(&size));
    SetFloatPoints(data, 6, points.GetCount());
}

int16_t HatchEntity::Regenerate() {
    // When the inputs fail, the old lines and the dirty mark stay, and the global regeneration
    // state is cleared for the caller to see.
    if (!RegenerateInputs(this)) {
        if (gAppState)
            gAppState->regenerationState = 0;
        return 0;
    }
    RegenGeometry(0, 0, 0);
    // Extents and snap points are taken from the new lines, so they follow RegenGeometry. The
    // dirty mark is cleared last, after the dependents have been marked.
    UpdateExtents(17);
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(this);
    MarkDependentsDirty(0, this, 1);
    attributes.dirty = 0;
    return 1;
}

void HatchEntity::Draw(int mode) {
    // Lines are made on the first draw if there are none yet. A frozen hatch has no float points
    // by design and is drawn from its ordinary points.
    if (floatPointCount == 0 && attributes.subtype != kHatchFrozen)
        RegenGeometry(0, 0, 0);
    LineAttributes& line = attributes.lineAttributes;
    const uint8_t pen = line.penIndex;
    const uint8_t lineType = line.lineType;
    // Hatch lines are drawn continuous: the pattern's dashes are already in the segments.
    line.SetLineType(0);
    if (attributes.subtype == kHatchFrozen) {
        // The base drawing takes a point array as pairs only from a segment-pair line.
        const uint8_t kind = attributes.kind, subtype = attributes.subtype;
        // The kind and subtype are borrowed for this one call and must be put back: undo
        // recognises a hatch by its kind, and CollectBoundaries goes by the subtype.
        attributes.kind = kLineKind;
        attributes.subtype = kSegmentPairs;
        DrawingEntity::Draw(mode);
        attributes.kind = kind;
        attributes.subtype = subtype;
    } else {
        DrawingEntity::Draw(mode);
    }
    // Gives back the line type changed for drawing: a hatch with a pen has the pen applied again,
    // and one without gets its saved line type directly.
    if (pen)
        line.ApplyPen(this, pen);
    else
        line.lineType = lineType;
}

int16_t HatchEntity::DetachLinks(bool withUndo, bool resetMade) {
    DrawingEntity::DetachLinks(withUndo, resetMade);
    if (floatPointCount > 0 && floatPoints) {
        // The lines are copied out before the float points are dropped. Undo is recorded between
        // the copy and SetPoints, so that it sees the hatch before the change.
        std::vector<Vec3> frozen(static_cast<size_t>(floatPointCount));
        for (int32_t i = 0; i < floatPointCount; ++i)
            frozen[size_t(i)] = Vec3{floatPoints[i].x, floatPoints[i].y, floatPoints[i].z};
        if (withUndo)
            RecordUndo(6, 10);
        SetPoints(frozen.data(), floatPointCount);
        SetFloatPoints(nullptr, 6, 0);
    } else if (withUndo) {
        RecordUndo(6, 10);
    }
    // The subtype changes before Regenerate, so the call refreshes extents, snap points and
    // dependents without making new lines.
    attributes.subtype = kHatchFrozen;
    Regenerate();
    return 1;
}

int16_t HatchEntity::ExplodeToLines(DynArray& out) {
    if (floatPointCount == 0 && pointCount == 0)
        RegenGeometry(0, 0, 0);
    // Two points make a line, and an odd one at the end is left out: 5 points give the pairs 0-1
    // and 2-3. The new lines are put in the list but not added to the drawing.
    for (int32_t i = 0; i + 1 < floatPointCount; i += 2) {
        const Vec3 a{floatPoints[i].x, floatPoints[i].y, floatPoints[i].z};
        const Vec3 b{floatPoints[i + 1].x, floatPoints[i + 1].y, floatPoints[i + 1].z};
        out.Append(new LineEntity(a, b));
    }
    // The ordinary points are used when there are no float points, as in a frozen hatch. The test
    // in the loop condition keeps a hatch with both from giving its lines twice.
    for (int32_t i = 0; floatPointCount == 0 && i + 1 < pointCount; i += 2)
        out.Append(new LineEntity(points[i], points[i + 1]));
    return 1;
}

// --- Undo ---

void HatchEntity::RecordUndo(int itemKind, intptr_t mode) {
    // The undo list gets the first chance at the item; the code below handles the kinds that
    // concern the pattern when it declines.
    if (!gUndoList || gUndoList->RecordCommonItem(this, itemKind, mode))
        return;
    if (itemKind == 7) {
        const void* block = CaptureHatchPattern(this);
        if (!block || !gUndoList->RecordData(this, block, int32_t(sizeof(HatchPattern*)), RestoreHatchPattern,
                                             CaptureHatchPattern))
            delete gCapturedPattern; // no item took the copy
        // The copy now belongs to the undo item or has been deleted, so the shared pointer is
        // cleared in either case.
        gCapturedPattern = nullptr;
    } else if (itemKind == 8 && mode) {
        // An undo item frees a block it never restored: the copy goes with it.
        HatchPattern* freed = nullptr;
        // Here mode carries the address of a block laid out as CaptureHatchPattern made it: the
        // bytes of one pattern pointer.
        std::memcpy(&freed, reinterpret_cast<const void*>(mode), sizeof freed);
        delete freed;
    }
}

// --- File record ---

int16_t HatchEntity::WriteData(FILE* file, int16_t encoding, int fileVersion) {
    // The start position is kept for EndSizedRecord, which closes the record. The order of the
    // values between the two must match ReadData.
    const long start = BeginSizedRecord(file, encoding);
    const int16_t version = HatchRecordVersion(fileVersion);
    WriteShortValue(file, encoding, version);
    WriteValueGroupStart(file, encoding, u"Hatch");
    if (version == 1) {
        char bytes[kMaxUtf8Name + 1] = {};
        const String text(hatchPattern.name);
        try {
            text.ToUtf8(bytes, sizeof bytes);
        } catch (const StrException&) {
            // A lone surrogate cannot be UTF-8: the name goes in the single-byte code page instead.
            for (int i = 0; i < text.Length() && i < kMaxUtf8Name; ++i)
                bytes[i] = WideToSingleByte(text[i]);
        }
        WriteCountedText(file, encoding, bytes);
    } else {
        WriteCountedWideText(file, encoding, hatchPattern.name);
    }
    hatchPattern.origin.Write(file, encoding);
    hatchPattern.normal.Write(file, encoding);
    hatchPattern.xAxis.Write(file, encoding);
    hatchPattern.yAxis.Write(file, encoding);
    WriteDoubleValue(file, encoding, hatchPattern.scale);
    WriteDoubleValue(file, encoding, hatchPattern.rotation);
    WriteHatchFamilies(hatchPattern.families, file, encoding);
    WriteValueGroupEnd(file, encoding);
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

int16_t HatchEntity::ReadData(FILE* file, int16_t encoding) {
    if (EncodingOfFileType(encoding) == ValueEncoding::Raw)
        return kRecordNotThis;
    // The reads below are not checked one by one. The failure count is noted here and compared at
    // the end, so one bad value anywhere rejects the record.
    const uint32_t failures = ValueReadFailureCount();
    ReadRecordSize(file, encoding);
    const int16_t version = ReadShortValue(file, encoding);
    if (version != 1 && version != 2)
        return kRecordNotThis;
    ReadValueGroupStart(file, encoding);
    // Values go into a separate pattern, and the hatch takes it over after the families and the
    // failure count have been checked. A record cut short can't leave it with half a pattern.
    HatchPattern read;
    if (version == 1) {
        char bytes[kMaxUtf8Name + 1] = {};
        ReadCountedText(file, encoding, bytes, sizeof bytes);
        String text;
        try {
            text.FromUtf8(bytes);
        } catch (const StrException&) {
            // Not UTF-8 after all: read it in the single-byte code page, as older writers did.
            text.Clear();
            for (int i = 0; bytes[i]; ++i)
                text.AppendChar(SingleByteToWide(static_cast<unsigned char>(bytes[i])));
        }
        read.SetName(text.Text());
    } else {
        // A name of 64 characters leaves no room for the terminator: it is cut to 63.
        char16_t wide[kHatchNameChars] = {};
        ReadCountedWideText(file, encoding, wide, kHatchNameChars);
        read.SetName(wide);
    }
    read.origin.Read(file, encoding);
    read.normal.Read(file, encoding);
    read.xAxis.Read(file, encoding);
    read.yAxis.Read(file, encoding);
    read.scale = ReadDoubleValue(file, encoding);
    read.rotation = ReadDoubleValue(file, encoding);
    const int16_t familiesRead = ReadHatchFamilies(read.families, file, encoding);
    ReadValueGroupEnd(file, encoding);
    if (!familiesRead || ValueReadFailureCount() != failures)
        return kRecordFailed; // the hatch keeps what it had
    hatchPattern = read;
    return kRecordDone;
}

// --- Making hatches ---

HatchEntity* CreateDefaultHatch(DynArray& boundaries, int subtype, double scale) {
    if (boundaries.GetCount() == 0 || !gDrawing)
        return nullptr;
    LoadDefaultHatch();
    auto* hatch = new HatchEntity(gDefaultHatchPattern);
    // A scale of exactly -1 keeps the one in the default pattern. Another value is stored raw,
    // without regard to the view scale.
    if (scale != -1.0)
        hatch->SetScale(scale, true);
    // The subtype must be set before Regenerate, as it decides how the boundary links are
    // followed. For kHatchAuxView the first boundary has to be the family 31 entity, or no lines
    // are made.
    hatch->attributes.subtype = uint8_t(subtype);
    gDrawing->AddEntity(hatch);
    for (int i = 0; i < boundaries.GetCount(); ++i)
        CreateLink(static_cast<DrawingEntity*>(boundaries.At(i)), hatch, kLinkHatchBoundary, 0, kLinkPlain);
    hatch->Regenerate();
    return hatch;
}

void HatchSelectedShapes() {
    DynArray selected;
    CollectSelectedEntities(true, &selected);
    if (selected.GetCount() == 0) {
        ShowPrompt(1, 0, StringRef(696).GetString());
        return;
    }
    if (!gDrawing)
        return;
    auto* hatch = new HatchEntity;
    // The hatch is in the drawing before it is linked to its boundaries, and the links are
    // complete before Regenerate looks for them.
    gDrawing->AddEntity(hatch);
    for (int i = 0; i < selected.GetCount(); ++i)
        hatch->AddBoundary(static_cast<DrawingEntity*>(selected.At(i)));
    hatch->Regenerate();
    hatch->Display(kDrawNormal);
    if (gUndoList) {
        // The undo item is recorded after the hatch exists and is drawn, in a list of its own with
        // its own title. Without an undo list the hatch is still made.
        gUndoList->InitList(StringRef(2195).GetText());
        hatch->RecordUndo(4, 0);
        gUndoList->CloseList();
    }
}
