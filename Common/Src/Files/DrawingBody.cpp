// The drawing body writer and reader.
#include "Files/DrawingBody.h"

#include "AcisGEI/AcisBodyFile.h"
#include "AcisGEI/AcisSatFile.h"
#include "Dialogs/FilePrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/PrintPages.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/DimensionSettings.h"
#include "Drafting/LinePatterns.h"
#include "Drafting/LineStyleTable.h"
#include "Files/DrawingFileName.h"
#include "Files/DrawingFileSettings.h"
#include "Files/FileTypes.h"
#include "Files/FileValueState.h"
#include "Files/FileValues.h"
#include "Files/OpenSave.h"
#include "Files/SavedValueCheck.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/EntityRecord.h"
#include "Model/LayerTree.h"
#include "Model/LinkRecords.h"
#include "Model/SnapManager.h"
#include "Model/UnknownKindEntity.h"
#include "Platform/SysPrint.h"
#include "Shell/MessageBox.h"
#include "Shell/Progress.h"
#include "Shell/Prompt.h"
#include "Solids/SilhouettesWait.h"
#include "Views/CoordSystem.h"
#include "Views/NamedViews.h"
#include "Views/PrintLayout.h"
#include "Views/ViewPlacement.h"
#include "Views/ViewRecord.h"

#include <optional>
#include <vector>

namespace {

constexpr int16_t kEndMarker = -1;
constexpr int16_t kKernelDataMark = 2000;
constexpr int16_t kNoKernelDataMark = -2000;
constexpr int16_t kErrorCannotWrite = -34;
// Entities on this layer are not regenerated after a read.
constexpr uint16_t kHiddenLayer = 30000;

bool PreviewWanted() {
    if (!gPrefsManager || !gPrefsManager->fileGroup)
        return true;
    return gPrefsManager->fileGroup->PreviewImage != 0;
}

// Whether a write to the stream failed. The writer asks before every entity; the stream has one writer,
// so its error flag is read without taking its lock.
bool WriteFailed(FILE* file) {
#if defined(__GLIBC__)
    return ferror_unlocked(file) != 0;
#else
    return std::ferror(file) != 0;
#endif
}

void WriteShortGroup(FILE* file, int16_t type, const char16_t* label, int16_t value) {
    WriteValueGroupStart(file, type, label);
    WriteShortValue(file, type, value);
    WriteValueGroupEnd(file, type);
}

int16_t ReadShortGroup(FILE* file, int16_t type) {
    ReadValueGroupStart(file, type);
    const int16_t value = ReadShortValue(file, type);
    ReadValueGroupEnd(file, type);
    return value;
}

void WriteSettings(FILE* file, int16_t type, int saveVersion, bool withPreview, uint8_t zoomExtents) {
    WriteValueGroupStart(file, type, u"Background Color");
    for (int i = 0; i < 4; ++i)
        WriteByteValue(file, type, 0);
    WriteValueGroupEnd(file, type);
    WriteValueGroupStart(file, type, u"Zoom Extents");
    WriteByteValue(file, type, zoomExtents);
    WriteValueGroupEnd(file, type);
    WriteValueGroupStart(file, type, u"Window width/height");
    WriteShortValue(file, type, 0);
    WriteShortValue(file, type, 0);
    WriteValueGroupEnd(file, type);
    WriteShortGroup(file, type, u"Auto spin", 0);
    WriteShortGroup(file, type, u"Ascii ACIS Data", saveVersion == 6 ? 1 : 0);
    WriteShortGroup(file, type, u"Tutorial File", 0);
    WriteShortGroup(file, type, u"Master Version", MasterVersionOf(saveVersion));
    WriteShortGroup(file, type, u"16 Misc Bit Flags", withPreview ? 1 : 0);
    WriteShortGroup(file, type, u"Future", 0);
}

} // namespace

bool ReadDrawingSettings(FILE* file, int16_t type, DrawingFileSettings& settings) {
    const uint32_t failures = ValueReadFailureCount();
    ReadValueGroupStart(file, type);
    settings.backgroundFlag = ReadByteValue(file, type);
    settings.background.red = ReadByteValue(file, type);
    settings.background.green = ReadByteValue(file, type);
    settings.background.blue = ReadByteValue(file, type);
    ReadValueGroupEnd(file, type);
    ReadValueGroupStart(file, type);
    settings.zoomExtents = ReadByteValue(file, type);
    ReadValueGroupEnd(file, type);
    ReadValueGroupStart(file, type);
    settings.windowWidth = ReadShortValue(file, type);
    settings.windowHeight = ReadShortValue(file, type);
    ReadValueGroupEnd(file, type);
    settings.autoSpin = ReadShortGroup(file, type);
    settings.asciiKernelData = ReadShortGroup(file, type);
    settings.tutorialFile = ReadShortGroup(file, type);
    settings.masterVersion = ReadShortGroup(file, type);
    settings.miscFlags = ReadShortGroup(file, type);
    settings.future = ReadShortGroup(file, type);
    return ValueReadFailureCount() == failures;
}

namespace {

// The entity code: kind x 256 + subtype from save file version 5, the kind alone before. A placeholder
// goes under the kind it was read with.
int16_t EntityCodeOf(DrawingEntity* entity, int saveVersion) {
    int kind = entity->Kind();
    int subtype = entity->attributes.subtype;
    if (kind == kUnknownKind) {
        if (auto* placeholder = dynamic_cast<UnknownKindEntity*>(entity)) {
            kind = placeholder->storedKind;
            subtype = 0;
        }
    }
    return static_cast<int16_t>(saveVersion >= 5 ? kind * 256 + subtype : kind);
}

bool IsWritten(DrawingEntity* entity, bool selectionOnly, int saveVersion) {
    if (saveVersion >= 9 && entity->IsErased())
        return false;
    if (entity->Kind() == kViewKind && entity->attributes.subtype <= 4)
        return false;
    if (selectionOnly && !entity->attributes.selected)
        return false;
    // The base's first slot answers whether an owned entity without links is still written.
    if (saveVersion >= 9 && entity->attributes.ownerState != 0 && entity->attributes.linkCount == 0 &&
        entity->Reserved1() == 0)
        return false;
    return true;
}

// One entity: its code, its record; false when the record fails.
bool WriteEntity(FILE* file, int16_t type, DrawingEntity* entity, int saveVersion) {
    WriteShortValue(file, type, EntityCodeOf(entity, saveVersion));
    return entity->Write(file, type, saveVersion) == kRecordDone;
}

// The creator of a kind; null for a kind above 42, which no file of ours holds.
using Creator = int16_t (*)(FILE*, int16_t, int);
Creator CreatorOfKind(int kind) {
    switch (kind) {
    case 2:
    case 3:
    case 15:
        return CreateSurfaceEntityForRead;
    case 4:
        return CreateSolidEntityForRead;
    case 5:
    case 7:
    case 26:
    case 28:
    case 29:
    case 33:
    case 38:
    case 37:
        return CreateDraftingEntityForRead;
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 16:
    case 17:
        return CreateCurveEntityForRead;
    case 14:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 27:
    case 31:
    case 40:
    case 41:
        return CreateOtherEntityForRead;
    default:
        return kind <= 42 ? static_cast<Creator>(CreateUnknownKindEntity) : nullptr;
    }
}

// The text layer's nesting state, so that a record declined half-way can be read again from its start.
struct TextState {
    uint16_t depth = file_values::gTextDepth;
    int blanks = file_values::gPendingBlanks;
    void Restore() const {
        file_values::gTextDepth = depth;
        file_values::gPendingBlanks = blanks;
    }
};

// The entity loop: codes and records up to the end marker. False when the file is damaged.
bool ReadEntityRecords(FILE* file, int16_t type, int32_t progressTotal) {
    const String& text = StringRef(StringNo(3763)).GetString();
    // The solids' bodies are restored together once every record is read; nothing before needs them.
    AcisBodiesAhead bodies;
    int32_t step = 0;
    for (;;) {
        ShowProgress(text, progressTotal, ++step);
        const uint32_t failures = ValueReadFailureCount();
        const int16_t code = ReadShortValue(file, type);
        if (ValueReadFailureCount() != failures)
            return false; // the file ends without its end marker
        if (code == kEndMarker)
            return bodies.Finish();
        const uint16_t word = static_cast<uint16_t>(code);
        const int kind = (word >> 8) != 0 ? (word >> 8) : word;
        const Creator create = CreatorOfKind(kind);
        if (!create)
            return false;
        const long position = TellDrawingFile(file);
        const TextState state;
        const uint32_t refused = ValueRefusedCount();
        int16_t result = create(file, type, kind);
        if (result == kRecordNotThis) {
            state.Restore();
            // What the declining reader refused is not the drawing's: the placeholder keeps the record's
            // bytes unread, so a value refused in them refuses nothing. Otherwise a damaged record whose
            // reader gives up before its first bad value opens, and the same record saved back does not.
            file_values::gRefusedValues = refused;
            if (position < 0 || SeekDrawingFile(file, position) != 0)
                return false;
            result = CreateUnknownKindEntity(file, type, kind);
        }
        if (result != kRecordDone)
            return false;
    }
}

// The kernel data of old layouts: the short 2000 and a sized record holding the drawing's kernel bodies,
// bound to the entities read after `last` that wait for one; or -2000 for none. The stream is left at
// the record's end whatever the bodies gave.
bool ReadOldKernelData(FILE* file, int16_t type, const DrawingFileSettings& settings, DrawingEntity* last) {
    const uint32_t failures = ValueReadFailureCount();
    const int16_t mark = ReadShortValue(file, type);
    if (ValueReadFailureCount() != failures)
        return false;
    if (mark == kNoKernelDataMark)
        return true;
    if (mark != kKernelDataMark)
        return false;
    const long start = TellDrawingFile(file);
    const int32_t length = ReadRecordSize(file, type);
    if (start < 0 || length <= 0 || length > RemainingFileBytes(file) + (TellDrawingFile(file) - start))
        return false;
    DrawingFileName unused;
    AcisImportSatFile(unused, file, settings.asciiKernelData == 0 ? 1 : 0, last, 0);
    return SeekDrawingFile(file, start + length) == 0;
}

// Whether the file ends at the stream's position: no byte follows in a binary file, nothing but line
// ends and blanks in a text one.
bool NothingFollows(FILE* file, int16_t type) {
    if (EncodingOfFileType(type) != ValueEncoding::Text)
        return FileBytesLeft(file) == 0;
    const long here = TellDrawingFile(file);
    if (here < 0)
        return false;
    int c = 0;
    while ((c = std::fgetc(file)) == ' ' || c == '\r' || c == '\n' || c == '\t') {
    }
    const bool end = c == EOF;
    std::clearerr(file);
    return SeekDrawingFile(file, here) == 0 && end;
}

// What the regeneration after a read found, so that the steps after it walk the new entities only
// where they can change something.
struct RegeneratedRead {
    // A dimension was read: its text may follow the drawing's unit, and the conversion regenerates it.
    bool dimensions = false;
    // Every new entity that a layer refresh would touch was regenerated here, after the layers were read.
    bool allRegenerated = true;
    // A new entity holds links: its regeneration may reach entities regenerated before it.
    bool links = false;
};

// Brings the entities read to a displayable state. First, an entity read as owned (consumed, or a group
// member) whose owner the file did not hold is made free: the next save would leave it out as an orphan,
// so it stays in the drawing. Only the entity's own links and slot decide this, so it is done entity by
// entity in the same walk. Each entity, once regenerated, is handed to `box` when there is one.
RegeneratedRead RegenerateNewEntities(EntityListNode* first, DrawingExtentsWalk* box) {
    // No view shows the drawing yet: the solids' silhouettes are made by the first view that draws them.
    const SilhouettesWaitForAView postponed;
    const String& text = StringRef(StringNo(3604)).GetString();
    ShowPrompt(4, 0, StringRef(StringNo(3605)).GetString());
    int32_t total = 0;
    for (EntityListNode* n = first; n; n = n->next)
        ++total;
    RegeneratedRead found;
    int32_t step = 0;
    EntitiesAhead ahead(first);
    for (EntityListNode* n = first; n; n = n->next, ahead.Step()) {
        DrawingEntity* entity = n->entity;
        if (entity->attributes.ownerState != kOwnerFree && CountLinks(entity, true) == 0 &&
            entity->Reserved1() == 0)
            entity->attributes.ownerState = kOwnerFree;
        ShowProgress(text, total, ++step);
        found.dimensions = found.dimensions || entity->Kind() == kDimensionKind;
        found.links = found.links || entity->links;
        if (entity->IsErased() || entity->attributes.layer == kHiddenLayer) {
            // Left as it was: a later refresh of the layers must reach it.
            found.allRegenerated = found.allRegenerated && !entity->IsPickable(false);
        } else {
            if (entity->IsPickable(false)) {
                entity->RegenGeometry(1, 0, 0);
                entity->UpdateExtents(17);
            }
            // No snap points yet: the snap search builds an entity's own when the cursor first comes near
            // it. Built here, a large drawing would hold them for every entity, most never snapped to.
        }
        if (box)
            box->Take(entity);
    }
    return found;
}

// What reading a file's layers may change in the layer tree of the drawing open, so that a read that
// fails later leaves the tree as it was: the layers it made go, the ones it reused get their fields and
// places back.
class LayerRollback {
public:
    explicit LayerRollback(LayerTree* tree) : tree_(tree) {
        if (!tree_)
            return;
        count_ = tree_->layerItems.size();
        work_ = tree_->workLayer;
        for (const LayerItem* item : tree_->layerItems)
            saved_.push_back(item ? *item : LayerItem());
    }
    void Undo() {
        if (!tree_)
            return;
        // Newest first, so that layers made under layers the read made go before their parents.
        for (size_t id = tree_->layerItems.size(); id-- > count_;) {
            LayerItem* item = tree_->layerItems[id];
            if (!item)
                continue;
            if (item->parentItem)
                tree_->Unlink(item);
            tree_->DiscardItem(item);
        }
        tree_->layerItems.resize(count_);
        for (size_t id = 0; id < count_; ++id) {
            LayerItem* item = tree_->layerItems[id];
            if (!item)
                continue;
            item->layerName = saved_[id].layerName;
            item->layerColor = saved_[id].layerColor;
            item->layerFlags = saved_[id].layerFlags;
            item->layerNote = saved_[id].layerNote;
            item->nextNumber = saved_[id].nextNumber;
            // Opening moves the layers it reuses into the file's order: they go back to their places.
            item->parentItem = saved_[id].parentItem;
            item->prevSibling = saved_[id].prevSibling;
            item->nextSibling = saved_[id].nextSibling;
            item->firstChild = saved_[id].firstChild;
        }
        tree_->workLayer = work_;
        tree_->countsStale = 1;
    }

private:
    LayerTree* tree_;
    size_t count_ = 0;
    uint16_t work_ = kNoLayer;
    std::vector<LayerItem> saved_;
};

} // namespace

void ShowFileError(const String* text) {
    StringRef caption(StringNo(3765));
    ShowMessageBox(1, text ? *text : caption.GetString(), caption.GetString());
}

bool WriteDrawingFile(DrawingFileName& file, bool selectionOnly, FILE* stream, int16_t type) {
    if (!stream || !gDrawing)
        return false;
    const int saveVersion = GetSaveFileVersion();
    const int16_t master = MasterVersionOf(saveVersion);
    bool ok = true;

    DrawingFileSettings settings;
    const bool previewWanted = PreviewWanted();
    if (previewWanted) {
        settings.file.Assign(file);
        settings.RenderPreview();
    }
    const bool withPreview = previewWanted && saveVersion >= 9;
    StartSavedValueCheck();
    WriteSettings(stream, type, saveVersion, withPreview, gDrawing->zoomExtents);
    if (withPreview)
        settings.WritePreview(stream, type);
    ok = SavedValuesReadable(nullptr);

    // The entities looked at, for the progress, and the solids among them, found in one walk over the
    // drawing. The solids' kernel data is packed on worker threads while the records are written; those
    // that turn out not to be written only cost the work.
    int32_t considered = 0;
    std::vector<DrawingEntity*> solids;
    for (EntityListNode* n = gDrawing->head; n; n = n->next) {
        DrawingEntity* entity = n->entity;
        if (selectionOnly && !entity->attributes.selected)
            continue;
        ++considered;
        if (entity->Kind() == kSolidKind && !entity->IsErased())
            solids.push_back(entity);
    }
    const String& text = StringRef(StringNo(801)).GetString();
    ShowProgress(StringRef(StringNo(800)).GetString(), 4 * considered, 0);
    int32_t written = 0;
    int32_t step = 0;
    bool anyLinks = false;
    const AcisBodiesPackedAhead packedAhead(solids, saveVersion, type);
    // Every entity's pattern goes in the drawing's record of patterns, whether its record is written or
    // not.
    LinePatternsInUse patterns;
    for (EntityListNode* n = gDrawing->head; ok && n; n = n->next) {
        if (WriteFailed(stream)) {
            ok = false;
            break;
        }
        DrawingEntity* entity = n->entity;
        ShowProgress(text, 4 * considered, ++step);
        anyLinks = anyLinks || entity->links;
        entity->attributes.linkCount = static_cast<int16_t>(CountLinks(entity, saveVersion >= 9));
        if (IsWritten(entity, selectionOnly, saveVersion)) {
            ok = WriteEntity(stream, type, entity, saveVersion) && SavedValuesReadable(entity);
            ++written;
        }
        patterns.Take(entity);
    }
    if (ok) {
        WriteShortValue(stream, type, kEndMarker);
        // The count is what a reader will find: the entities written, not those looked at.
        PatchEntityCount(stream, type, written);

        // The links section is the nodes alone, with no count or marker: a drawing whose entities hold
        // none writes nothing there, and another walk over them all would only find that out.
        if (anyLinks)
            WriteEntityLinks(!selectionOnly, stream, type, saveVersion);
        WriteViewList(stream, type);
        if (gLayers) {
            gLayers->WriteLayers(stream, type, saveVersion);
        } else {
            // A tree without layers cannot be read back: write the tree a new drawing starts with.
            const LayerTree fresh(true);
            fresh.WriteLayers(stream, type, saveVersion);
        }
        patterns.Write(stream, type, saveVersion);
        WriteCurrentCoordSystem(stream, type);
        if (master >= 1) {
            WriteShortValue(stream, type, 1);
            ViewPlacement* placement = GetActiveViewPlacement();
            ViewPlacement fallback;
            (placement ? placement : &fallback)->Write(stream, type, saveVersion);
        }
        if (master >= 2 && gLineStyleTable)
            gLineStyleTable->Write(stream, type, saveVersion);
        // Old layouts carry the kernel bodies after everything else, in one block.
        if (master < 2) {
            WriteShortValue(stream, type, kKernelDataMark);
            const long position = BeginSizedRecord(stream, type);
            int major = 16;
            int minor = 0;
            AcisSaveVersionForFile(&major, &minor);
            AcisSaveDrawingBodies(stream, major, minor, selectionOnly ? 3 : 1);
            if (!std::ferror(stream))
                EndSizedRecord(stream, type, position);
        }
        ok = SavedValuesReadable(nullptr) && !std::ferror(stream) && FlushDrawingFile(stream);
    }
    if (ok) {
        CloseDrawingFile(stream, type);
        settings.ClearPreview();
    } else if (gAppState) {
        gAppState->errorCode = kErrorCannotWrite;
    }
    EndProgress(0);
    ShowPrompt(5, 0, String());
    return ok;
}

bool ReadDrawingEntities(DrawingFileName& file, int16_t type, DrawingFileSettings* settingsOut,
                         double headerVersion, int namingMode, int layerOption, int keepPrint) {
    FILE* stream = file.stream;
    const int32_t refusal = type == kFileRawBytes ? StringNo(5112) : CheckHeaderVersion(headerVersion);
    if (refusal != 0 || !stream || !gDrawing) {
        StringRef message(refusal ? refusal : StringNo(3766));
        String text = message.GetString();
        if (refusal == StringNo(3768))
            text.Format(u"%s (%ld / %ld)", &message.GetString(),
                        static_cast<int32_t>(headerVersion * 100 + 0.5),
                        static_cast<int32_t>(kProgramHeaderVersion * 10 + 0.5));
        ShowFileError(&text);
        return false;
    }
    // The records are read from the file held whole in memory, and every record checks its counts
    // against what is left of it: its size is asked once.
    const ReadAheadStream whole(stream);
    stream = whole.Stream();
    const KnownFileSize knownSize(stream);
    DrawingFileSettings localSettings;
    DrawingFileSettings& settings = settingsOut ? *settingsOut : localSettings;
    // A value refused anywhere in the file (a coordinate that is not finite or lies beyond the largest
    // model) refuses the whole file, even where the record that held it did not look at its read failures.
    const uint32_t refusedBefore = ValueRefusedCount();
    const ModelRangeReads inModelRange;

    bool ok = ReadDrawingSettings(stream, type, settings);
    if (ok && (settings.miscFlags & 1))
        ok = settings.ReadPreviewGroup(stream, type);
    const int master = settings.masterVersion;

    SetBinaryCharWidth(static_cast<int16_t>(master));
    ShowPrompt(4, 0, StringRef(StringNo(3763)).GetString());
    for (EntityListNode* n = gDrawing->head; n; n = n->next)
        n->entity->attributes.linkCount = 0;
    DrawingEntity* lastOld = LastEntity();
    const int64_t total = 3 * static_cast<int64_t>(GetHeaderEntityCount());
    const int32_t progressTotal = total > INT32_MAX ? INT32_MAX : static_cast<int32_t>(total);

    ok = ok && ReadEntityRecords(stream, type, progressTotal);
    EntityListNode* firstNew = gDrawing->NextNodeAfter(lastOld);
    if (ok)
        ok = ReadEntityLinks(stream, type, lastOld, master, headerVersion) != 0;
    // A drawing opened on its own into an empty drawing shows the view it was saved in, however it was
    // opened: only a read into a drawing that already shows something keeps that drawing's view.
    const bool ownView = keepPrint == 0 || (namingMode == kOpenStartDrawing && !lastOld);
    if (ok)
        ok = ReadViewList(stream, type, ownView) == 1;
    LayerRollback layerRollback(gLayers);
    if (ok) {
        String layerName;
        const String* importName = nullptr;
        if (namingMode == 102) {
            layerName = file.name;
            const int dot = layerName.ReverseFind(u'.');
            if (dot >= 0)
                layerName.Truncate(dot);
            importName = &layerName;
        }
        DrawingEntity* firstNewEntity = firstNew ? firstNew->entity : nullptr;
        if (gLayers) {
            ok = gLayers->ReadLayers(stream, type, firstNewEntity, master, importName, layerOption != 0);
        } else {
            LayerTree scratch;
            ok = scratch.ReadLayers(stream, type, nullptr, master, importName, false);
        }
    }
    if (ok) {
        // The line patterns the drawing's entities use; a record cut short is damage.
        const uint32_t failures = ValueReadFailureCount();
        EntityListNode* first = gDrawing->NextNodeAfter(lastOld);
        ok = ReadLinePatterns(stream, type, first ? first->entity : nullptr, master) == 1 &&
             ValueReadFailureCount() == failures;
    }
    ok = ok && ReadCurrentCoordSystem(stream, type) == kRecordDone;
    if (ok && master >= 1) {
        const uint32_t failures = ValueReadFailureCount();
        ok = ReadShortValue(stream, type) == 1 && ValueReadFailureCount() == failures;
        ViewPlacement* placement = GetActiveViewPlacement();
        ViewPlacement scratch;
        ok = ok && (placement ? placement : &scratch)->Read(stream, type) == kRecordDone;
    }
    if (ok && master >= 2 && gLineStyleTable) {
        EntityListNode* first = gDrawing->NextNodeAfter(lastOld);
        DrawingEntity* firstEntity = first ? first->entity : nullptr;
        // A writer without a line-style table writes none: such a file ends here, and its entities take
        // the built-in styles.
        if (NothingFollows(stream, type))
            gLineStyleTable->RemapEntityPens(firstEntity);
        else
            ok = gLineStyleTable->Read(stream, type, firstEntity) == 1;
    }
    if (ok && master < 2)
        ok = ReadOldKernelData(stream, type, settings, lastOld);
    // An entity still waiting for a body (a record of an older layout in a file without the block) has
    // none.
    if (ok && AcisCountStoredBodies(lastOld) > 0)
        AcisDropStoredBodies(lastOld);
    ok = ok && ValueRefusedCount() == refusedBefore;

    if (!ok) {
        // Whatever was read goes again; the entities that were there before stay as they were.
        gDrawing->RemoveFrom(gDrawing->NextNodeAfter(lastOld), true);
        layerRollback.Undo();
        EndProgress(0);
        ShowPrompt(5, 0, String());
        StringRef message(StringNo(3766));
        ShowFileError(&message.GetString());
        return false;
    }

    firstNew = gDrawing->NextNodeAfter(lastOld);
    // A drawing read whole (not merged into one open) keeps the file's choice, to write it back.
    if (!lastOld)
        gDrawing->zoomExtents = settings.zoomExtents;
    if (gAppState)
        gAppState->extentsValid = 0;
    // The drawing box is measured in the regeneration's walk, each entity as soon as it is regenerated.
    // That box is the one a walk after it would measure unless a regeneration reached an entity measured
    // before (through links), a dimension is converted after it, or the view boxes went stale: then the
    // box is measured again after all.
    std::optional<DrawingExtentsWalk> box;
    if (gAppState && !gAppState->extentsStale) {
        box.emplace(1, 0);
        for (EntityListNode* n = gDrawing->head; n && n != firstNew; n = n->next)
            box->Take(n->entity);
    }
    const RegeneratedRead regenerated = RegenerateNewEntities(firstNew, box ? &*box : nullptr);
    // Dimensions written in another unit show their values in this drawing's.
    if (regenerated.dimensions)
        ConvertDimensionTexts(lastOld);
    ShowPrompt(5, 0, String());
    // The saved views the file brought are offered in the View menu.
    RebuildSavedViewMenus();
    double minX, minY, minZ, maxX, maxY, maxZ;
    if (box && !regenerated.dimensions && !regenerated.links && !gAppState->extentsStale)
        box->Finish(minX, minY, minZ, maxX, maxY, maxZ);
    else
        ComputeDrawingExtents(1, minX, minY, minZ, maxX, maxY, maxZ, 0);
    // The new entities were regenerated after the layers were read; a converted dimension may still want
    // its extents measured again.
    const bool refreshNew = regenerated.dimensions || !regenerated.allRegenerated;
    RefreshLayerDisplays(1, 1, refreshNew ? nullptr : firstNew);
    RefreshLayerDisplays(1024, 0);
    ApplyReadCoordSystem();
    // The printer takes the window's orientation again and its pages are measured anew for the sheet.
    if (keepPrint == 0 && gAppState && gAppState->printLayout) {
        SYS_SetPrintLandscape(gAppState->printLayout->landscape != 0);
        QueryPrinterPageMetrics();
    }
    EndProgress(0);
    return true;
}
