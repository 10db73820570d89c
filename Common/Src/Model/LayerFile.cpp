// The layer records of the native drawing file: writing the tree, reading it back (the current records
// and the old fixed table of 256 layers), and re-pointing the entities read onto the layers made.
#include "Model/LayerTree.h"

#include "Files/FileValues.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Platform/SysSound.h"
#include "Solids/SolidServices.h"

#include <map>
#include <string>

namespace {

constexpr int kOldLayerSlots = 256;
// Longest old-table name kept; a longer count marks the table as damaged.
constexpr int kOldNameLimit = 1024;

void WriteLayerText(FILE* file, int16_t encoding, int version, const String& text) {
    if (version >= 2) {
        WriteCountedString(file, encoding, text);
        return;
    }
    std::string narrow;
    for (int i = 0; i < text.Length(); ++i)
        narrow.push_back(static_cast<char>(text[i] & 0xFF));
    WriteCountedText(file, encoding, narrow.c_str());
}

void ReadLayerText(FILE* file, int16_t encoding, int version, String& out) {
    if (version >= 2) {
        ReadCountedString(file, encoding, out);
        return;
    }
    // The counted read keeps at most the buffer and consumes the rest of the text.
    char buffer[1024];
    ReadCountedText(file, encoding, buffer, sizeof buffer);
    out.Clear();
    for (const char* p = buffer; *p; ++p)
        out.AppendChar(static_cast<char16_t>(static_cast<uint8_t>(*p)));
}

uint32_t Ref(const LayerItem* item) {
    return item ? item->layerId + 1u : 0u;
}

// One item record as the file holds it.
struct StoredLayer {
    String name;
    int32_t id = 0;
    uint32_t parent = 0, previous = 0, next = 0, firstChild = 0;
    RgbColor color;
    uint32_t flags = 0;
    String note;
};

bool ReadStoredLayer(FILE* file, int16_t encoding, StoredLayer& out) {
    uint32_t failures = ValueReadFailureCount();
    ReadValueGroupStart(file, encoding);
    int16_t version = ReadShortValue(file, encoding);
    if (version != 1 && version != 2)
        return false;
    ReadLayerText(file, encoding, version, out.name);
    out.id = ReadLongValue(file, encoding);
    out.parent = ReadReferenceValue(file, encoding);
    out.previous = ReadReferenceValue(file, encoding);
    out.next = ReadReferenceValue(file, encoding);
    out.firstChild = ReadReferenceValue(file, encoding);
    out.color.Read(file, encoding);
    ReadValueGroupStart(file, encoding);
    ReadShortValue(file, encoding);
    out.flags = static_cast<uint32_t>(ReadLongValue(file, encoding));
    ReadValueGroupEnd(file, encoding);
    ReadLayerText(file, encoding, version, out.note);
    ReadValueGroupEnd(file, encoding);
    return ValueReadFailureCount() == failures;
}

} // namespace

void LayerTree::WriteLayers(FILE* file, int16_t encoding, int fileVersion) const {
    const int version = fileVersion < 9 ? 1 : 2;
    WriteByteValue(file, encoding, 0xFF);
    WriteValueGroupStart(file, encoding, u"LayerClass");
    WriteShortValue(file, encoding, 1);
    WriteLongValue(file, encoding, static_cast<int16_t>(workLayer));
    for (uint16_t id = FirstLayer(kAllLayerTypes, true, -1); id != kNoLayer;
         id = NextLayer(id, kAllLayerTypes, true, -1)) {
        const LayerItem* item = GetItem(id);
        WriteValueGroupStart(file, encoding, u"LayerItem");
        WriteShortValue(file, encoding, static_cast<int16_t>(version));
        WriteLayerText(file, encoding, version, item->layerName);
        WriteLongValue(file, encoding, item->layerId);
        WriteReferenceValue(file, encoding, Ref(item->parentItem));
        WriteReferenceValue(file, encoding, Ref(item->prevSibling));
        WriteReferenceValue(file, encoding, Ref(item->nextSibling));
        WriteReferenceValue(file, encoding, Ref(item->firstChild));
        item->layerColor.Write(file, encoding);
        WriteValueGroupStart(file, encoding, u"vekBitField");
        WriteShortValue(file, encoding, 1);
        WriteLongValue(file, encoding, static_cast<int32_t>(item->layerFlags));
        WriteValueGroupEnd(file, encoding);
        WriteLayerText(file, encoding, version, item->layerNote);
        WriteValueGroupEnd(file, encoding);
    }
    WriteValueGroupEnd(file, encoding);
}

bool LayerTree::ReadLayers(FILE* file, int16_t encoding, DrawingEntity* firstNewEntity, int masterVersion,
                           const String* importName, bool remap) {
    LayerItem* parent = layerItems[0];
    LayerItem* container = nullptr;
    if (importName) {
        // The import container: an ordinary layer under the root with a unique variant of the name.
        String name = MakeUniqueLayerName(-1, importName, kLayerTypeOrdinary, false, -1, nullptr);
        container = GetItem(CreateLayer(&name, kRootLayer, false));
        if (container)
            parent = container;
    }
    std::map<int32_t, uint16_t> map; // old id -> new id
    // A read into a drawing that holds nothing but what it reads.
    const bool opening = !gDrawing || !gDrawing->head || gDrawing->head->entity == firstNewEntity;
    int32_t storedWork = -1;
    bool read = false;
    uint32_t failures = ValueReadFailureCount();

    uint8_t first = ReadByteValue(file, encoding);
    if (first != 0xFF || masterVersion < 2) {
        // The old fixed table of 256 slots; the byte just read is its first.
        storedWork = ReadShortValue(file, encoding);
        ReadShortValue(file, encoding);
        ReadShortValue(file, encoding);
        uint8_t visible[kOldLayerSlots], locked[kOldLayerSlots], colors[kOldLayerSlots];
        uint32_t names[kOldLayerSlots];
        for (uint8_t& v : visible)
            v = ReadByteValue(file, encoding);
        for (int i = 0; i < kOldLayerSlots; ++i)
            ReadByteValue(file, encoding);
        for (uint32_t& n : names)
            n = ReadReferenceValue(file, encoding);
        for (uint8_t& v : locked)
            v = ReadByteValue(file, encoding);
        for (uint8_t& v : colors)
            v = ReadByteValue(file, encoding);
        read = ValueReadFailureCount() == failures;
        for (int slot = 0; read && slot < kOldLayerSlots; ++slot) {
            int16_t count = ReadShortValue(file, encoding);
            if (count < 0 || count > kOldNameLimit) {
                read = false;
                break;
            }
            char buffer[kOldNameLimit + 1] = {};
            if (count > 0)
                ReadCharArray(file, encoding, buffer, count);
            if (ValueReadFailureCount() != failures) {
                read = false;
                break;
            }
            String name;
            for (int i = 0; i < count && buffer[i]; ++i)
                name.AppendChar(static_cast<char16_t>(static_cast<uint8_t>(buffer[i])));
            if (names[slot] == 0 || name.IsEmpty())
                continue;
            uint8_t type = slot == 255 ? kLayerTypeSymbol : kLayerTypeOrdinary;
            uint16_t id = container ? kNoLayer : FindLayerByName(name, kAllLayerTypes, true, -1);
            if (id == kNoLayer)
                id = CreateLayerOfType(type, &name, parent->layerId, false);
            LayerItem* item = GetItem(id);
            if (!item)
                continue;
            item->layerFlags =
                visible[slot] ? item->layerFlags | kLayerVisible : item->layerFlags & ~kLayerVisible;
            item->layerFlags =
                locked[slot] ? item->layerFlags | kLayerLocked : item->layerFlags & ~kLayerLocked;
            SetLayerColorIndex(id, colors[slot]);
            map[slot] = id;
        }
    } else {
        ReadValueGroupStart(file, encoding);
        // Only class version 1 is known; anything else reads no layers.
        if (ReadShortValue(file, encoding) != 1)
            storedWork = -1;
        else
            read = true;
    }
    if (first == 0xFF && masterVersion >= 2 && read) {
        if (container)
            map[0] = container->layerId;
        storedWork = ReadLongValue(file, encoding);
        read = ValueReadFailureCount() == failures;
        // Records nest as the tree did: children follow their parent when its first-child reference was
        // set, siblings follow while the next-sibling reference was. Each frame is (parent, whether a
        // sibling of the layer that opened it follows).
        std::vector<std::pair<LayerItem*, bool>> stack;
        LayerItem* under = parent;
        while (read) {
            StoredLayer stored;
            if (!ReadStoredLayer(file, encoding, stored)) {
                read = false; // an unknown record version or a record cut short ends the layers
                break;
            }
            int type = static_cast<int>(stored.flags & 0xFF);
            if (type != kLayerTypeSymbol && type != kLayerTypeOther)
                type = kLayerTypeOrdinary;
            const size_t layersBefore = layerItems.size();
            uint16_t id = CreateLayerOfType(type, &stored.name, under->layerId, false);
            LayerItem* item = GetItem(id);
            if (!item) {
                read = false;
                break;
            }
            // Opened, the drawing's layers come in the file's order: a layer it already had (a new
            // drawing's own) moves behind those read before it. Left where it was, it would keep the
            // order of the drawing the file was read into, and the ids, given in reading order, would
            // not follow the order the next save writes.
            if (opening && id < layersBefore)
                LinkLastChild(item, under);
            // A reused layer that is the work layer stays the work layer.
            uint32_t keep = item->layerFlags & kLayerWork ? kLayerWork | kLayerVisible : 0;
            item->layerColor = stored.color;
            item->layerFlags = (stored.flags & ~(kLayerWork | 0xFFu)) | keep | static_cast<uint32_t>(type);
            item->layerNote = stored.note;
            map[stored.id] = id;
            if (stored.firstChild) {
                stack.emplace_back(under, stored.next != 0);
                under = item;
                continue;
            }
            if (stored.next)
                continue;
            bool more = false;
            while (!stack.empty() && !more) {
                under = stack.back().first;
                more = stack.back().second;
                stack.pop_back();
            }
            if (!more)
                break;
        }
        if (read) {
            ReadValueGroupEnd(file, encoding);
            read = ValueReadFailureCount() == failures;
        }
    }

    if (firstNewEntity && !container) {
        auto found = map.find(storedWork);
        uint16_t work = found != map.end() ? found->second : kNoLayer;
        if (!GetItem(work))
            work = FirstLayer(kLayerTypeOrdinary, true, -1);
        if (work == kNoLayer)
            work = FirstLayer(kLayerTypeOther, true, -1);
        if (work == kNoLayer) {
            String base = StringRef(3001).GetString();
            String name = MakeUniqueLayerName(-1, &base, kLayerTypeOrdinary, false, -1, nullptr);
            work = CreateLayer(&name, kRootLayer, false);
            SYS_Beep();
        }
        SetWorkLayer(work);
    }

    // Re-point the entities read.
    EntityListNode* start = gDrawing && firstNewEntity ? gDrawing->FindNode(firstNewEntity) : nullptr;
    bool secondPass = false;
    LayerItem* lost = nullptr;
    int32_t lastStored = -1;
    int32_t lastMapped = -1;
    EntitiesAhead ahead(start);
    for (EntityListNode* node = start; node; node = node->next, ahead.Step()) {
        DrawingEntity* e = node->entity;
        if (!remap) {
            e->SetLayer(workLayer);
            continue;
        }
        if (e->Kind() == 4 && e->attributes.subtype == 237) {
            if (int16_t* ids = SolidStoredLayerIds(e)) {
                for (int i = 0; i < 3; ++i) {
                    auto mapped = map.find(ids[i]);
                    ids[i] = mapped != map.end() ? static_cast<int16_t>(mapped->second) : int16_t{-1};
                }
            }
        }
        uint16_t stored = e->GetLayer();
        // Entities come in runs on one layer: the last look-up answers most of them.
        if (stored != lastStored) {
            lastStored = stored;
            const auto found = map.find(stored);
            lastMapped = found != map.end() ? found->second : -1;
        }
        if (lastMapped >= 0) {
            e->SetLayer(static_cast<uint16_t>(lastMapped));
        } else if (e->attributes.ownerState != 0 || e->IsErased()) {
            e->SetLayer(container ? container->layerId : workLayer);
        } else if (e->Kind() == 33 && stored == 0 && e->attributes.auxViewId != 0) {
            secondPass = true;
        } else {
            if (!lost) {
                String base = StringRef(745).GetString();
                String name =
                    MakeUniqueLayerName(-1, &base, kLayerTypeOrdinary, false, parent->layerId, nullptr);
                lost = GetItem(CreateLayer(&name, parent->layerId, false));
                SYS_Beep();
            }
            if (!lost) {
                e->SetLayer(workLayer);
                continue;
            }
            String name;
            name.Format(u"%s_%s_%lu", StringRef(745).GetString(), StringRef(2112).GetString(),
                        static_cast<uint32_t>(stored));
            uint16_t id = CreateLayer(&name, lost->layerId, false);
            e->SetLayer(id != kNoLayer ? id : lost->layerId);
        }
    }
    if (secondPass) {
        for (EntityListNode* node = start; node; node = node->next) {
            DrawingEntity* e = node->entity;
            for (EntityLink* link = e->links; link; link = link->next) {
                if (link->kind == 95 && link->other && FindLayer(link->other->GetLayer())) {
                    e->SetLayer(link->other->GetLayer());
                    break;
                }
            }
        }
    }
    if (!remap && container)
        DeleteLayer(container->layerId, false);
    countsStale = 1;
    return read;
}
