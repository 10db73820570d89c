// The DWG/DXF import driver, the walk over the kit database's block table, and the import's layers,
// layouts and line types.
#include "Files/DwgImport.h"

#include "Curves/CircleEntity.h"
#include "Drafting/LinePatterns.h"
#include "Drafting/SymbolInstanceEntity.h"
#include "Files/CadFormats.h"
#include "Files/CadTranslators.h"
#include "Files/DrawingFileName.h"
#include "Files/DwgExport.h"
#include "Files/DwgServices.h"
#include "Foundation/EntityBuilders.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Foundation/Transform.h"
#include "Foundation/WideText.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/LayerTree.h"
#include "Shell/MessageBox.h"
#include "Shell/Progress.h"
#include "Shell/Prompt.h"
#include "Solids/SolidServices.h"
#include "Views/AuxViewEntity.h"

#include "DwgKit/OdStreamBuf.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <set>

// Reads a DWG or DXF file into a kit database and builds the drawing's own entities from it.
// ImportDwgDxfFile sets the options, installs the converters, runs DwgImportDatabase and, on
// failure, takes out again whatever was added. The database pass makes the layers and line types
// first, then one group per block record, into which the converters' entities are gathered. Block
// references start as placeholders and are replaced by placed copies before the content of the
// model and layout groups is scaled and moved into the drawing. The walk's shared state sits in
// file-level pointers to locals of DwgImportDatabase, valid only while that function runs.
int16_t gDwgImportUnits = 1;
int16_t gDwgIncludeLayouts = 1;
// Zero means that there is no import layer; the functions that work beneath it then do nothing or
// fall back.
uint16_t gImportRootLayer = 0;
const OdDbDatabase* gImportDatabase = nullptr;

namespace {

constexpr uint32_t kImportTextStatus = 747;
constexpr uint32_t kTextBlocks = 730;
constexpr uint32_t kTextReferences = 731;
constexpr uint32_t kTextConverting = 822;
constexpr uint32_t kTextImportTitle = 3195;
constexpr uint32_t kTextNotRead = 5978;
constexpr uint32_t kTextDwgNotRead = 5979;
constexpr uint32_t kTextBodiesSkipped = 5996;
constexpr int kPlaceholderKind = 21;

// Owns nothing itself: it points to a local list in DwgImportDatabase and is null outside it,
// which the functions here take to mean that no walk is running.
std::vector<GroupEntity*>* gImportBlockGroups = nullptr;
// The members each record's group gathered and has not linked yet.
std::map<GroupEntity*, std::vector<DrawingEntity*>>* gImportMembers = nullptr;
std::map<OdDbObjectId, DrawingEntity*>* gImportIdMap = nullptr;
// Shared by all blocks of one import and set back to 1 at its start, so the numbers after repeated
// names need not begin at 1 for each name.
int32_t gImportGroupCounter = 1;
// The placed copies of blocks the resolution made: their members are in the drawing's list already.
std::set<DrawingEntity*>* gImportPlacedBlocks = nullptr;

// The file's layers, sorted by name without regard to case.
std::vector<std::pair<String, ImportLayerRecord>> gImportLayerTable;

bool NameLess(const std::pair<String, ImportLayerRecord>& a, const String& b) {
    return CompareStringsNoCase(a.first.Text(), b.Text()) < 0;
}

const ImportLayerRecord* FindImportLayer(const String& name) {
    // The binary search relies on the order DwgImportLayers gives the table, with the same
    // comparison that ignores case. Of several equal names it finds the first. The pointer
    // returned is valid only until the table is changed or cleared.
    const auto found = std::lower_bound(gImportLayerTable.begin(), gImportLayerTable.end(), name, NameLess);
    if (found == gImportLayerTable.end() || CompareStringsNoCase(found->first.Text(), name.Text()) != 0)
        return nullptr;
    return &found->second;
}

String Utf8Text(const std::string& text) {
    String out;
    out.FromUtf8(text.c_str());
    return out;
}

void SetProgress(double first, uint32_t label, double second) {
    // A negative first fraction leaves the main bar as it is and a label of 0 keeps the current
    // text; the second bar is set on every call.
    if (!gDwgProgress)
        return;
    if (first >= 0)
        gDwgProgress->SetFraction(first);
    if (label)
        gDwgProgress->SetLabel2(StringRef(label).GetString().Text(), 1);
    gDwgProgress->SetFraction2(second);
}

// The members of a group, in link order.
std::vector<DrawingEntity*> MembersOf(DrawingEntity* group) {
    // Returns a list of its own, so a caller can detach or delete members while going through it.
    std::vector<DrawingEntity*> out;
    for (const EntityLink* node = group ? group->links : nullptr; node; node = node->next)
        if (node->kind == kLinkGroupMember && node->end == 2 && node->other)
            out.push_back(node->other);
    return out;
}

// The members a group gathered during the walk, taken from it.
std::vector<DrawingEntity*> TakeCollected(GroupEntity* group) {
    std::vector<DrawingEntity*> out;
    if (!gImportMembers)
        return out;
    const auto found = gImportMembers->find(group);
    if (found != gImportMembers->end()) {
        // Swapping the list out and erasing the entry hands each member over just once. A second
        // call for the same group gives an empty list, so the clean-up cannot delete members that
        // were already moved.
        out.swap(found->second);
        gImportMembers->erase(found);
    }
    return out;
}

void Detach(DrawingEntity* member, DrawingEntity* group) {
    // The link is held on both sides and has to go from both, or one entity would keep a link to
    // the other after that one is deleted.
    RemoveLinkTo(group, member);
    RemoveLinkTo(member, group);
    member->attributes.ownerState = kOwnerFree;
    member->attributes.groupSubtype = 0;
    member->UpdateExtents(0);
}

// Deletes a group that is not in the drawing, with the members it still holds.
void DeleteGroupAndMembers(DrawingEntity* group) {
    // Each member is detached before it is deleted, and nested groups go the same way, so the
    // group itself is deleted last without links to freed entities.
    for (DrawingEntity* member : MembersOf(group)) {
        Detach(member, group);
        if (IsGroupEntity(member))
            DeleteGroupAndMembers(member);
        else
            member->DeleteThis(1);
    }
    group->DeleteThis(1);
}

GroupEntity* DwgImportBlockGroup(const OdDbBlockTableRecord& record) {
    // Cleared first, so that the previous block's group does not collect this record's entities if
    // no group is made.
    gImportOwner = nullptr;
    if (!gImportBlockGroups)
        return nullptr;
    String first;
    int index = -1;
    DwgBlockGroupName(*gImportDatabase, record, first, &index, true);
    String name = first;
    while (DwgFindImportGroup(name)) {
        // The number is added to the first name, not to the last try: with "***:Door" taken the
        // tries are "***:Door1", "***:Door2" and so on, from wherever the counter stands.
        name.Format(u"%s%d", first, gImportGroupCounter);
        ++gImportGroupCounter;
    }
    auto* group = new GroupEntity();
    const Vec3 base{record.origin.x, record.origin.y, record.origin.z};
    group->SetPoints(&base, 1);
    group->SetName(name);
    group->SetLabel(name);
    CopyWideN(group->block.groupTitle, name.Text(), kGroupTitleUnits);
    // The list keeps the group until the import ends. The group itself does not enter the drawing;
    // only members or placed copies do, and the clean-up in DwgImportDatabase deletes it.
    gImportBlockGroups->push_back(group);
    gImportOwner = group;
    return group;
}

void DwgImportBlocks(OdDbDatabase& database) {
    const size_t count = database.blockRecords.size();
    SetProgress(0.6, kTextBlocks, 0);
    for (size_t k = 0; k < count; ++k) {
        const OdDbBlockTableRecord& record = database.blockRecords[k];
        // A dimension's anonymous block is its drawn form: the dimension converter builds it anew.
        if (record.name.size() > 2 && record.name.compare(0, 2, "*D") == 0 &&
            std::isdigit(static_cast<unsigned char>(record.name[2])))
            continue;
        // This also sets gImportOwner, which DwgImportLayerFor consults, so the group has to exist
        // before the record's entities are converted.
        GroupEntity* group = DwgImportBlockGroup(record);
        for (const auto& entity : record.entities)
            DwgImportEntity(entity.get());
        const Vec3 base{record.origin.x, record.origin.y, record.origin.z};
        // With a base point of (10, 5, 0) content at x = 12 moves to x = 2. Bases within 1e-6 of
        // the origin are left alone.
        if (group && (std::fabs(base.x) >= 1e-6 || std::fabs(base.y) >= 1e-6 || std::fabs(base.z) >= 1e-6)) {
            // Block content is kept relative to the block's base point.
            Transform move;
            move.Translate(move, -base.x, -base.y, -base.z);
            move.SetKind(kTransformTranslation);
            for (DrawingEntity* member : (*gImportMembers)[group])
                member->Transform(2, move, nullptr);
        }
        // Groups whose content stays out of the drawing hold their members by links.
        if (group && !DwgIsIncludedGroupName(group)) {
            // DwgResolveBlockReferences duplicates these groups and reads the content of the
            // copies through their links, so the members must be linked before any reference is
            // resolved.
            int32_t status = 0;
            for (DrawingEntity* member : TakeCollected(group))
                AttachToOwnerEntity(&status, member, group);
        }
        SetProgress(-1, 0, double(k + 1) / double(count));
    }
    gImportOwner = nullptr;
}

// A placeholder stands for a block reference. It carries the block's name, its placement and its
// attribute texts until DwgResolveBlockReferences has made the copy, and it is deleted afterwards.
bool IsPlaceholder(const DrawingEntity* entity) {
    return entity && entity->Kind() == kPlaceholderKind && entity->attributes.subtype == kSymbolInstance;
}

// The members of a group, gathered during the walk or linked.
std::vector<DrawingEntity*> AllMembersOf(GroupEntity* group) {
    std::vector<DrawingEntity*> out;
    if (gImportMembers) {
        const auto found = gImportMembers->find(group);
        if (found != gImportMembers->end())
            out = found->second;
    }
    for (DrawingEntity* linked : MembersOf(group))
        out.push_back(linked);
    return out;
}

// The name is kept in three places that have to agree; the title is a fixed buffer, so the text is
// copied there with a limit on its length.
void SetGroupName(GroupEntity* group, const String& name) {
    group->SetName(name);
    group->SetLabel(name);
    CopyWideN(group->block.groupTitle, name.Text(), kGroupTitleUnits);
}

// A group's members live in the drawing's list beside it, ahead of it.
void AddGroupMembersToDrawing(DrawingEntity* group) {
    // Goes depth first, so the content of a nested group enters the list before that group. The
    // caller adds the outermost group itself afterwards.
    for (DrawingEntity* member : MembersOf(group)) {
        if (IsGroupEntity(member))
            AddGroupMembersToDrawing(member);
        gDrawing->AddEntity(member);
    }
}

// Moves the members of an included group into the drawing in the drawing's unit.
void MoveIntoDrawing(GroupEntity* group) {
    // Gathered and linked members end up in one list. The linked ones are detached first, so that
    // deleting the group later does not delete them as well.
    std::vector<DrawingEntity*> members = TakeCollected(group);
    for (DrawingEntity* linked : MembersOf(group)) {
        Detach(linked, group);
        members.push_back(linked);
    }
    for (DrawingEntity* member : members) {
        // Undoes the marks of DwgImportCollectMember, which set the entity as consumed by its
        // group.
        member->attributes.ownerState = kOwnerFree;
        member->attributes.groupSubtype = 0;
        member->attributes.selected = 0;
        // By now the copy for this reference has been made, or no block had its name; in either
        // case the placeholder must not reach the drawing.
        if (IsPlaceholder(member)) {
            member->DeleteThis(1);
            continue;
        }
        if (gImportPlacedBlocks && gImportPlacedBlocks->count(member)) {
            // A placed block: its members are in the drawing already.
            DwgFlattenGroup(static_cast<GroupEntity*>(member));
            // Flattening deletes leftover placeholders and emptied nested groups, so a copy can
            // end up with nothing in it. Such a copy is deleted instead of being added as an empty
            // group.
            if (MembersOf(member).empty()) {
                member->DeleteThis(1);
                continue;
            }
            DwgScaleImported(member);
            gDrawing->AddEntity(member);
            continue;
        }
        DwgScaleImported(member);
        if (IsGroupEntity(member))
            AddGroupMembersToDrawing(member);
        gDrawing->AddEntity(member);
    }
}

// Takes out of the drawing what this import added: the entities after `last` and the layers from the
// first new id on.
void TakeOutImport(EntityListNode* last, size_t layerSlots) {
    if (gDrawing) {
        // A null `last` means that the list was empty before the import, so everything from the
        // head on is new.
        EntityListNode* first = last ? last->next : gDrawing->head;
        if (first)
            gDrawing->DeleteRange(first, nullptr, true);
    }
    // Runs from the highest id down. With 10 slots before the import and 13 now, ids 12, 11 and 10
    // are deleted; slots without a layer are passed over.
    if (gLayers)
        for (size_t id = gLayers->layerItems.size(); id-- > layerSlots;)
            if (gLayers->GetItem(uint16_t(id)))
                gLayers->DeleteLayer(uint16_t(id), false);
}

// Taken before the import begins, to mark where its entities start. An empty drawing gives null,
// which TakeOutImport understands.
EntityListNode* LastImportNode() {
    EntityListNode* node = gDrawing ? gDrawing->head : nullptr;
    while (node && node->next)
        node = node->next;
    return node;
}

std::string ReadWholeFile(DwgServices& services, const std::string& path) {
    std::unique_ptr<OdStreamBuf> stream = services.createFile(path, 0x80000000u, 64, 3);
    std::string text(size_t(stream->length()), '\0');
    if (!text.empty())
        stream->getBytes(&text[0], uint32_t(text.size()));
    stream->close();
    return text;
}

} // namespace

// --- the driver ---

String DwgImportLayerName(const String& fileName) {
    // "/plans/House.v2.dxf" gives "DXF_House.v2": the folder is cut at the last slash and the
    // extension at the last dot. An extension that is neither DWG nor DXF, or none at all, is
    // shown as DWG.
    String name = fileName;
    const int slash = name.ReverseFind(u'/');
    if (slash >= 0)
        name = name.MidFrom(slash + 1);
    String stem = name, extension;
    const int dot = name.ReverseFind(u'.');
    if (dot >= 0) {
        stem = name.Mid(0, dot);
        extension = name.MidFrom(dot + 1);
        extension.SetCase(1);
    }
    if (!(extension == u"DWG") && !(extension == u"DXF"))
        extension = String(u"DWG");
    String out;
    out.Format(u"%s_%s", extension, stem);
    return out;
}

int16_t ImportDwgDxfFile(const DrawingFileName& file, FormatDescriptor* options) {
    // Set back on every call, so that a choice from an earlier import does not carry over when no
    // DWG options are passed.
    gDwgImportUnits = 1;
    gDwgIncludeLayouts = 1;
    gDwgSkippedBodies = 0;
    if (const auto* format = dynamic_cast<const DwgDxfFormat*>(options)) {
        // Maps the option's position to a unit code. Position 2 gives code 4, for which
        // DwgImportUnitFactor answers 1 / 25.4, millimetres to inches. A position outside 0 to 4
        // leaves code 1.
        static const int16_t units[] = {1, 2, 4, 5, 6};
        if (format->units >= 0 && format->units <= 4)
            gDwgImportUnits = units[format->units];
        gDwgIncludeLayouts = format->includeLayouts;
    }
    gDwgProgress = new ProgressDialog(1, 0, 0);
    gDwgProgress->RunModal();
    gDwgProgress->SetLabel1(StringRef(kTextImportTitle).GetString().Text(), 1);
    gDwgProgress->SetFraction(0.2);
    gDwgProgress->SetLabel2(StringRef(kImportTextStatus).GetString().Text(), 1);
    gDwgProgress->SetFraction2(0);

    // The modified flag, the last entity and the number of layer slots are noted before anything
    // is added, since a failed import is undone from these three.
    const uint8_t wasModified = gAppState ? gAppState->modified : 0;
    EntityListNode* last = LastImportNode();
    const size_t layerSlots = gLayers ? gLayers->layerItems.size() : 0;
    bool read = false;
    String failure;
    int failureCode = 0;
    {
        DwgServices services;
        if (!DwgStaticModulesRegistered())
            RegisterDwgStaticModules();
        // Declared outside the try block, so that the code after the catches can still see whether
        // the converters are installed.
        DwgImportConverters converters;
        try {
            converters.Install();
            DwgCreateImportRootLayer(DwgImportLayerName(file.GetFullPathText()));
            gDwgProgress->SetFraction(0.4);
            const std::string path = DwgUtf8(file.GetFullPathText());
            {
                // The inner block destroys the database before the converters are uninstalled.
                OdDbDatabase database(0);
                database.readDxf(ReadWholeFile(services, path), path);
                DwgImportDatabase(database);
            }
            converters.Uninstall();
            // Set only after the uninstall as well. An error thrown there counts as a failed
            // import and everything is taken out again.
            read = true;
        } catch (const OdError& error) {
            failureCode = error.code();
            // The error's own detail is preferred; the kit's general text for the code is used
            // only when there is none.
            failure =
                Utf8Text(error.detail().empty() ? services.formatMessage(error.code()) : error.detail());
        } catch (const std::exception& error) {
            failure = Utf8Text(error.what());
        }
        // An exception skips the uninstall above, so it is made up for here. A second kit error is
        // dropped, because the first one is the one to report.
        if (converters.Installed()) {
            try {
                converters.Uninstall();
            } catch (const OdError&) {
            }
        }
        gImportOwner = nullptr;
    }
    gDwgProgress->Close();
    delete gDwgProgress;
    // SetProgress tests this pointer, so it must not keep the address of the deleted dialog.
    gDwgProgress = nullptr;
    if (read) {
        // Solids the kernel could not take are named once, by their number.
        if (gDwgSkippedBodies > 0) {
            String text;
            text.Format(StringRef(kTextBodiesSkipped).GetString().Text(), gDwgSkippedBodies);
            ShowPrompt(4, 0, text);
        }
        return 1;
    }
    // A file that could not be read leaves the drawing as it was, and says so once.
    gImportOwner = nullptr;
    TakeOutImport(last, layerSlots);
    DwgClearImportLayerTable();
    // Comes after the entities and layers are out again, so the flag ends at its value from before
    // the import whatever those steps did to it.
    if (gAppState)
        gAppState->modified = wasModified;
    String text;
    if (failureCode == eInvalidVersion) {
        text.Format(u"%s %s", StringRef(kTextDwgNotRead).GetString(), file.GetFullPathText());
    } else {
        text.Format(u"%s %s: %s", StringRef(kTextNotRead).GetString(), file.GetFullPathText(), failure);
    }
    ShowMessageBox(1, text, StringRef(kTextImportTitle).GetString());
    return 0;
}

// --- the walk ---

void DwgImportEntity(OdDbEntity* entity) {
    if (!entity || !gDumperClass)
        return;
    // The converter is found through the entity's kit class, where it is registered as an
    // extension under gDumperClass. An entity whose class has no converter is skipped without a
    // message.
    OdRxObject* extension = entity->isA() ? entity->isA()->getX(gDumperClass) : nullptr;
    if (auto* converter = dynamic_cast<OdDbEntity_Dumper*>(extension))
        converter->Convert(entity);
}

void DwgImportMapId(OdDbObjectId id, DrawingEntity* entity) {
    if (!gImportIdMap)
        return;
    const auto found = gImportIdMap->find(id);
    if (found != gImportIdMap->end()) {
        if (found->second)
            found->second->attributes.displayed = 0;
        return;
    }
    // An id entered without an entity hides the entity that comes for it later.
    (*gImportIdMap)[id] = entity;
}

bool DwgImportCollectMember(GroupEntity* group, DrawingEntity* entity) {
    // False means that nothing was gathered and that the caller has to attach the entity some
    // other way, as DwgResolveBlockReferences does.
    if (!gImportMembers || !group || !entity)
        return false;
    entity->attributes.groupSubtype = group->attributes.subtype;
    entity->attributes.ownerState = kOwnerConsumed;
    (*gImportMembers)[group].push_back(entity);
    return true;
}

GroupEntity* DwgFindImportGroup(const String& name) {
    // Names are compared whole, with the four-character prefix that DwgBlockGroupName puts in
    // front.
    if (!gImportBlockGroups)
        return nullptr;
    for (GroupEntity* group : *gImportBlockGroups)
        if (group->GetNameText() == name)
            return group;
    return nullptr;
}

double DwgImportUnitFactor() {
    // Gives the factor from the file's unit to inches: 12 for feet, then millimetres, centimetres
    // and metres. A length of 100 under code 4 becomes about 3.937.
    switch (gDwgImportUnits) {
    case 2:
    case 3:
        return 12;
    case 4:
        return 1 / 25.4;
    case 5:
        return 1 / 2.54;
    case 6:
        return 39.37007874015748;
    default:
        return 1;
    }
}

void DwgScaleImported(DrawingEntity* entity) {
    // Code 1 is already in inches, so the entity is left as it is, without a transform by 1.
    if (gDwgImportUnits < 2 || gDwgImportUnits > 6)
        return;
    const double factor = DwgImportUnitFactor();
    Transform scale;
    scale.Scale(scale, factor, factor, factor);
    scale.SetKind(kTransformScaling);
    scale.SetScale(factor);
    entity->Transform(2, scale, nullptr);
    // A dimension lays itself out again at its new size.
    if (entity->Kind() == kDimensionKind) {
        Transform identity;
        identity.SetKind(kTransformTranslation);
        entity->Transform(1, identity, nullptr);
    }
    // A circle too small for the drawing's unit goes at the next purge.
    if (entity->Kind() == kCircleKind && static_cast<CircleEntity*>(entity)->data.radius < 1e-14)
        entity->attributes.erased = kErasedPurge;
}

void DwgImportDatabase(OdDbDatabase& database) {
    gImportGroupCounter = 1;
    std::vector<GroupEntity*> groups;
    std::map<OdDbObjectId, DrawingEntity*> ids;
    std::map<GroupEntity*, std::vector<DrawingEntity*>> members;
    gImportMembers = &members;
    gImportBlockGroups = &groups;
    gImportIdMap = &ids;
    gImportDatabase = &database;
    gDwgTextCodePage = database.textCodePage();
    std::set<DrawingEntity*> placed;
    gImportPlacedBlocks = &placed;
    // Declared after the containers, so it is destroyed before them: the file-level pointers are
    // still valid during the clean-up, also when a kit error ends the walk early.
    struct Finish {
        ~Finish() {
            gImportPlacedBlocks = nullptr;
            delete gImportViews;
            gImportViews = nullptr;
            delete gImportAttributeDefs;
            gImportAttributeDefs = nullptr;
            gImportOwner = nullptr;
            if (gImportBlockGroups)
                for (GroupEntity* group : *gImportBlockGroups) {
                    // Members gathered and never placed (a walk a kit error ended) go with their group.
                    for (DrawingEntity* member : TakeCollected(group))
                        member->DeleteThis(1);
                    DeleteGroupAndMembers(group);
                }
            // The pointers are cleared only after the loop above, because TakeCollected needs
            // gImportMembers and would return nothing without it.
            gImportMembers = nullptr;
            gImportBlockGroups = nullptr;
            gImportIdMap = nullptr;
            gImportDatabase = nullptr;
            gDwgTextCodePage = 1252;
            DwgClearImportLayerTable();
        }
    } finish;
    // The order matters: converting an entity looks its layer up in the table made here and places
    // it under a layout's layer, so both must exist before DwgImportBlocks runs.
    DwgImportLayers(database);
    DwgImportLinetypes(database);
    DwgImportBlocks(database);
    SetProgress(0.8, kTextReferences, 0);
    if (gDrawing) {
        // All references are resolved before any group is moved, because MoveIntoDrawing deletes
        // the placeholders. Block definitions are skipped here; references inside them are
        // resolved in each placed copy.
        for (size_t i = 0; i < groups.size(); ++i) {
            if (DwgIsIncludedGroupName(groups[i]))
                DwgResolveBlockReferences(groups[i]);
            SetProgress(-1, 0, double(i + 1) / double(groups.size()));
        }
        SetProgress(1.0, kTextConverting, 0);
        for (size_t i = 0; i < groups.size(); ++i) {
            if (DwgIsIncludedGroupName(groups[i]))
                MoveIntoDrawing(groups[i]);
            SetProgress(-1, 0, double(i + 1) / double(groups.size()));
        }
    }
    // Waits until the content is in place, since a layer counts as empty by the entities on it.
    // The views are linked after that, from the drawing's own list.
    DwgDeleteEmptyImportLayers();
    if (gImportViews && gDwgIncludeLayouts)
        DwgLinkModelToViews(*gImportViews);
}

void DwgResolveBlockReferences(GroupEntity* group) {
    if (!group || !gImportBlockGroups || !gDrawing)
        return;
    // The new copies are kept aside until the loop ends and only then join the group.
    std::vector<DrawingEntity*> copies;
    for (DrawingEntity* member : AllMembersOf(group)) {
        if (!IsPlaceholder(member))
            continue;
        auto* reference = static_cast<SymbolInstanceEntity*>(member);
        // A copy: the entities' name texts share one buffer.
        const String name = reference->GetNameText();
        GroupEntity* block = nullptr;
        for (GroupEntity* candidate : *gImportBlockGroups) {
            const String& full = candidate->GetNameText();
            // Skips the four-character prefix, so "***:Door" matches a reference named "Door". The
            // first match in the order of the block records wins.
            if (full.Length() >= 4 && full.MidFrom(4) == name) {
                block = candidate;
                break;
            }
        }
        if (!block)
            continue;
        auto* copy = dynamic_cast<GroupEntity*>(block->Duplicate(&reference->placement));
        if (!copy)
            continue;
        // The attribute texts of references inside the block stand in the block's coordinates: they are
        // placed with it.
        for (DrawingEntity* inner : MembersOf(copy))
            if (IsPlaceholder(inner))
                for (DrawingEntity* text : static_cast<SymbolInstanceEntity*>(inner)->extraEntities)
                    text->Transform(2, reference->placement, nullptr);
        // The block's content takes the reference's layer; its attribute texts then take their
        // definition's.
        SetGroupName(copy, name);
        // The layer goes to the copy and its direct members. Nested placeholders are passed over
        // and keep the layer of their own reference.
        copy->SetLayer(reference->attributes.layer);
        for (DrawingEntity* placed : MembersOf(copy))
            if (!IsPlaceholder(placed))
                placed->SetLayer(reference->attributes.layer);
        int32_t status = 0;
        // An attribute text is matched to its definition by tag, which is the text's name. With a
        // definition it takes that colour and layer; without one it takes only the reference's
        // layer.
        for (DrawingEntity* text : reference->extraEntities) {
            const ImportAttributeDef* definition = nullptr;
            if (gImportAttributeDefs)
                for (const ImportAttributeDef& candidate : *gImportAttributeDefs)
                    if (candidate.tag == text->GetNameText()) {
                        definition = &candidate;
                        break;
                    }
            if (definition) {
                text->SetColor(definition->colour);
                text->SetLayer(definition->layer);
            } else {
                text->SetLayer(reference->attributes.layer);
            }
            AttachToOwnerEntity(&status, text, copy);
        }
        // The texts belong to the copy now, so the placeholder, which is deleted later, must no
        // longer list them.
        reference->extraEntities.clear();
        if (reference->mirror != 0) {
            // Mirrored content lays its texts and arcs out again.
            Transform mirror;
            mirror.SetKind(kTransformMirror);
            copy->Transform(2, mirror, nullptr);
        }
        // Handles references inside the block. The copy has no entry in gImportMembers, so what is
        // made for it is attached by links instead of being gathered.
        DwgResolveBlockReferences(copy);
        copy->Regenerate();
        if (gImportPlacedBlocks)
            gImportPlacedBlocks->insert(copy);
        copies.push_back(copy);
    }
    int32_t status = 0;
    // A group with an entry in the member table takes the copy there, to be moved with the rest.
    // For other groups null is passed, gathering is refused and the copy is linked.
    for (DrawingEntity* copy : copies)
        if (!DwgImportCollectMember(gImportMembers && gImportMembers->count(group) ? group : nullptr, copy))
            AttachToOwnerEntity(&status, copy, group);
}

void DwgFlattenGroup(GroupEntity* group) {
    if (!group || !gDrawing)
        return;
    for (DrawingEntity* member : MembersOf(group)) {
        // Each member leaves the drawing's list first: placeholders must not be in it when they
        // are deleted, and the others are added again so that content precedes its group. Nested
        // groups are flattened before they are put back and deleted when nothing is left in them.
        gDrawing->RemoveEntity(member);
        if (IsPlaceholder(member)) {
            Detach(member, group);
            member->DeleteThis(1);
        } else if (IsGroupEntity(member)) {
            DwgFlattenGroup(static_cast<GroupEntity*>(member));
            if (MembersOf(member).empty()) {
                Detach(member, group);
                member->DeleteThis(1);
            } else {
                gDrawing->AddEntity(member);
            }
        } else {
            gDrawing->AddEntity(member);
        }
    }
}

void DwgLinkModelToViews(const std::vector<AuxViewEntity*>& views) {
    if (!gLayers || !gDrawing || views.empty() || gImportRootLayer == 0)
        return;
    // Relies on DwgImportLayers creating the layout layers in tab order, which puts the model's
    // layer first under the import's root.
    const uint16_t model = gLayers->FirstLayer(kAllLayerTypes, false, gImportRootLayer);
    if (model == kNoLayer || model == 0)
        return;
    auto underModel = [&](uint16_t layer) {
        // Climbs from parent to parent until it meets the model's layer or the root. The depth
        // limit ends the climb if the parent chain should never get there.
        for (int depth = 0; layer != kNoLayer && depth < 1000; ++depth) {
            if (layer == model)
                return true;
            if (layer == 0 || layer == gImportRootLayer)
                return false;
            layer = gLayers->GetParentId(layer);
        }
        return false;
    };
    std::vector<DrawingEntity*> shown;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        // Hidden, erased and owned entities are not linked, nor are the views themselves or
        // anything outside the model's layers.
        if (!entity || !entity->attributes.displayed || entity->IsErased() ||
            entity->attributes.ownerState != kOwnerFree || entity->Kind() == kAuxViewKind ||
            !underModel(entity->attributes.layer))
            continue;
        // A solid is replaced by its result solid, and left out if it has none.
        if (entity->Kind() == kSolidKind)
            entity = GetResultSolid(entity, true);
        if (entity)
            shown.push_back(entity);
    }
    // Views made in blocks or excluded layouts went with their groups.
    for (AuxViewEntity* view : views)
        if (gDrawing->FindNode(view))
            for (DrawingEntity* entity : shown)
                CreateLink(entity, view, kLinkAuxOwnCurve, 0, kLinkPlain);
}

// --- layers, layouts and line types ---

void DwgClearImportLayerTable() {
    gImportLayerTable.clear();
}

void DwgCreateImportRootLayer(const String& name) {
    // Stays zero if no layer can be made, and the layer functions then do without a root. The
    // unique name gives a second import of the same file a layer of its own.
    gImportRootLayer = 0;
    if (!gLayers)
        return;
    const String unique = gLayers->MakeUniqueLayerName(-1, &name, kAllLayerTypes, false, kRootLayer, nullptr);
    const uint16_t id = gLayers->CreateLayer(&unique, kRootLayer, false);
    if (id != kNoLayer)
        gImportRootLayer = id;
}

RgbColor ColourOf(const OdCmColor& colour) {
    // Indexed colours are held within the palette: an index of 300 reads entry 255 and a negative
    // one entry 0.
    if (colour.isByColorIndex())
        return gAciPalette[std::clamp<int>(colour.index, 0, 255)];
    return RgbColor{colour.red, colour.green, colour.blue};
}

void DwgImportLayers(const OdDbDatabase& database) {
    if (!gLayers)
        return;
    gImportLayerTable.clear();
    for (const OdDbLayerTableRecord& layer : database.layers()) {
        ImportLayerRecord record;
        record.colour = ColourOf(layer.color);
        record.frozen = layer.frozen, record.off = layer.off, record.locked = layer.locked;
        record.linetype = Utf8Text(layer.linetypeName);
        gImportLayerTable.push_back({Utf8Text(layer.name), record});
    }
    // A stable sort keeps equal names in file order, so FindImportLayer answers with the first of
    // them.
    std::stable_sort(gImportLayerTable.begin(), gImportLayerTable.end(), [](const auto& a, const auto& b) {
        return CompareStringsNoCase(a.first.Text(), b.first.Text()) < 0;
    });
    const size_t n = database.layouts.size();
    if (n == 0)
        return;
    // Names are stored by tab order, whatever the order of the block records, so the layers below
    // are created in tab order. Blocks and excluded layouts have index -1 and leave no name.
    std::vector<String> names(n);
    size_t current = 0;
    for (const OdDbBlockTableRecord& record : database.blockRecords) {
        String name;
        int index = -1;
        DwgBlockGroupName(database, record, name, &index, false);
        if (index >= 0 && size_t(index) < n) {
            names[size_t(index)] = name;
            if (name == Utf8Text(database.currentLayout))
                current = size_t(index);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        if (names[i].IsEmpty())
            continue;
        const String unique =
            gLayers->MakeUniqueLayerName(-1, &names[i], kAllLayerTypes, false, gImportRootLayer, nullptr);
        const uint16_t id = gLayers->CreateLayer(&unique, gImportRootLayer, false);
        // Only the current layout's layer is shown. If no layout has the current name, the first
        // one is taken.
        if (id != kNoLayer)
            gLayers->SetLayerVisible(id, i == current);
    }
}

void DwgImportLinetypes(const OdDbDatabase& database) {
    // Patterns are in inches, the file's dashes in its unit.
    const double factor = DwgImportUnitFactor();
    for (const OdDbLinetypeTableRecord& record : database.linetypes()) {
        // A line type without dashes is a continuous line and needs no pattern.
        if (record.dashes.empty())
            continue;
        std::vector<double> dashes;
        for (double d : record.dashes)
            dashes.push_back(d * factor);
        // The count is passed as a 16-bit number, so it is capped at 32000 to stay within its
        // range.
        AddLinePattern(Utf8Text(record.name), Utf8Text(record.comments),
                       int16_t(std::min<size_t>(dashes.size(), 32000)), dashes.data());
    }
}

// Gives a layout its layout name and tab order, and a plain block its own name with index -1. With
// the prefix, a block Door becomes "***:Door" and a layout Plan on tab 2 "002:Plan". The other
// functions depend on this form: they cut four characters off to get the name and take a leading
// asterisk as excluded. The answer tells whether the content goes into the drawing.
bool DwgBlockGroupName(const OdDbDatabase& database, const OdDbBlockTableRecord& record, String& name,
                       int* index, bool prefix) {
    name = Utf8Text(record.name);
    *index = -1;
    if (record.isLayout() && size_t(record.layout) < database.layouts.size()) {
        const OdDbLayout& layout = database.layouts[size_t(record.layout)];
        name = Utf8Text(layout.name);
        *index = layout.tabOrder;
        // Tab 0, the model, stays included even when layouts are switched off.
        if (!gDwgIncludeLayouts && layout.tabOrder != 0)
            *index = -1;
    }
    if (prefix) {
        String prefixed;
        if (*index < 0)
            prefixed.Format(u"***:%s", name);
        else
            prefixed.Format(u"%03d:%s", *index, name);
        name = prefixed;
    }
    return *index >= 0;
}

bool DwgIsIncludedGroupName(GroupEntity* group) {
    if (!group)
        return false;
    const String& name = group->GetNameText();
    return !name.IsEmpty() && name.Text()[0] != u'*';
}

uint16_t DwgOwnerLayer(GroupEntity* group) {
    if (!gLayers || !group)
        return kNoLayer;
    // A layout's content goes under the layer with the layout's name, found without the prefix.
    // Block content has no layout of its own and goes under the first layer, the model's.
    if (DwgIsIncludedGroupName(group)) {
        const String& name = group->GetNameText();
        const String bare = name.Length() > 4 ? name.MidFrom(4) : String();
        return gLayers->FindLayerByNameAny(bare, false, gImportRootLayer);
    }
    return gLayers->FirstLayer(kAllLayerTypes, false, gImportRootLayer);
}

uint16_t DwgImportLayerFor(const OdDbEntity& entity) {
    if (!gLayers)
        return kNoLayer;
    uint16_t parent = DwgOwnerLayer(gImportOwner);
    // Without an owner, or when the owner's layer is not found, the import's root layer serves as
    // the parent.
    if (parent == kNoLayer || parent == 0)
        parent = gImportRootLayer;
    const String name = Utf8Text(entity.layerName);
    const uint16_t found = gLayers->FindLayerByNameAny(name, true, parent);
    // The search can also answer with the parent, when a layer bears the name of its layout. That
    // is not the entity's layer, so it is not accepted.
    if (found != kNoLayer && found != parent)
        return found;
    const ImportLayerRecord* record = FindImportLayer(name);
    // A layer name that is missing from the file's table has no colour or state to copy, so the
    // entity goes on the root layer.
    if (!record)
        return gImportRootLayer;
    // Frozen layers are placed under one common layer that is hidden and locked. It is created
    // when first needed and found by its name after that; if it cannot be made, the usual parent
    // is kept.
    if (record->frozen) {
        const String frozen(u"Frozen");
        uint16_t holder = gLayers->FindLayerByNameAny(frozen, false, gImportRootLayer);
        if (holder == kNoLayer) {
            holder = gLayers->CreateLayer(&frozen, gImportRootLayer, false);
            if (holder != kNoLayer) {
                gLayers->SetLayerVisible(holder, false);
                gLayers->SetLayerLocked(holder, true);
            }
        }
        if (holder != kNoLayer)
            parent = holder;
    }
    const uint16_t id = gLayers->CreateLayer(&name, parent, false);
    if (id == kNoLayer)
        return gImportRootLayer;
    gLayers->SetLayerColor(id, record->colour);
    const RgbColor black{0, 0, 0}, white{255, 255, 255};
    // Pure black and pure white do not count as colours of the layer's own; other colours, such as
    // red, switch the override on.
    gLayers->SetColorOverride(id, !(record->colour.Equals(black) || record->colour.Equals(white)));
    gLayers->SetLayerVisible(id, !record->off);
    if (record->locked)
        gLayers->SetLayerLocked(id, true);
    return id;
}

void DwgImportLayerLinetype(const OdDbEntity& entity, String& name) {
    // The name is left as the caller set it when the entity's layer is not in the table.
    if (const ImportLayerRecord* record = FindImportLayer(Utf8Text(entity.layerName)))
        name = record->linetype;
}

void DwgDeleteEmptyImportLayers() {
    if (!gLayers || gImportRootLayer == 0)
        return;
    std::vector<uint16_t> layouts;
    gLayers->CollectLayers(layouts, kAllLayerTypes, false, gImportRootLayer);
    // Marks the entity counts as out of date before they are relied on, since the import has added
    // entities since.
    gLayers->countsStale = 1;
    // The layers are collected into lists first, so deleting one does not disturb the walk. Only
    // layers below those directly listed under the root are deleted; a layout's own layer stays
    // even if nothing is on it.
    for (uint16_t layout : layouts) {
        std::vector<uint16_t> layers;
        gLayers->CollectLayers(layers, kAllLayerTypes, false, layout);
        for (uint16_t layer : layers)
            if (!gLayers->LayerHasEntities(layer))
                gLayers->DeleteLayer(layer, false);
    }
}
