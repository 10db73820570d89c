// The DWG/DXF export driver and the export dispatch: DXF_Write writes the drawing through the drawing
// kit into a file beside the target that replaces it only when everything was written.
#include "Files/DwgExport.h"

#include "Files/CadFormats.h"
#include "Files/CadTranslators.h"
#include "Files/DrawingFileName.h"
#include "Files/DwgServices.h"
#include "Files/SystemFolders.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Platform/DwgStreams.h"
#include "Shell/MessageBox.h"
#include "Shell/Progress.h"
#include "Shell/Prompt.h"
#include "Views/AuxViewEntity.h"

#include "DwgKit/OdStreamBuf.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

// Exports the open drawing as DXF in two stages: the driver sets the unit and version globals, has
// an in-memory kit database filled, audits it and writes it to a scratch file that is renamed over
// the target. Filling sets the header values, then layers and line types, then walks the entity
// list and hands each entity that passes the filter to a converter chosen by kind. The converters
// read the unit, layer-table and target-block globals, so these must be set before an entity is
// written. In units other than inches a scaled duplicate is written and then removed, leaving the
// drawing's own entities in inches.
int32_t gDwgExportUnits = 1;
int32_t gDwgExportVersion = kDwgVersionR14;
ProgressDialog* gDwgProgress = nullptr;
time_t (*gDwgExportClock)() = nullptr;
// Points at a local table of DwgWriteDrawing while that runs and is null otherwise; DwgFindLayerId
// relies on this.
std::vector<DwgExportLayer>* gDwgExportLayers = nullptr;

namespace {

constexpr uint32_t kTextStatus = 747;
constexpr uint32_t kTextApplicationName = 2726;
constexpr uint32_t kTextExportTitle = 5653;
constexpr uint32_t kTextDwgRefused = 5656;
constexpr uint32_t kTextDxfNotWritten = 5657;
constexpr uint32_t kTextLeftOut = 5658;

constexpr int kConicKind = 11;

OdDbDate DateOf(time_t now, int millisecond) {
    std::tm local{};
    localtime_r(&now, &local);
    OdDbDate date;
    // The C library counts months from 0 and years from 1900: January 2024 arrives as 0 and 124
    // and becomes 1 and 2024.
    date.month = local.tm_mon + 1;
    date.day = local.tm_mday;
    date.year = local.tm_year + 1900;
    date.hour = local.tm_hour;
    date.minute = local.tm_min;
    date.second = local.tm_sec;
    date.millisecond = millisecond;
    return date;
}

// Takes out of the drawing's list, and deletes, the entities a duplicate appended behind `last`.
void DropAppendedCopies(EntityListNode* last) {
    if (!gDrawing)
        return;
    // A null `last` means the list was empty before the duplicate, so the copies start at the
    // head.
    EntityListNode* first = last ? last->next : gDrawing->head;
    if (first)
        gDrawing->DeleteRange(first, nullptr, true);
}

// Walks the list to its end; null for an empty list or no drawing.
EntityListNode* LastNode() {
    EntityListNode* node = gDrawing ? gDrawing->head : nullptr;
    while (node && node->next)
        node = node->next;
    return node;
}

// Callback for ForEachLinkedFrom: it only collects the members, so that they are written after the
// walk over the links has ended.
int GroupMemberVisit(DrawingEntity* member, void* data) {
    auto* members = static_cast<std::vector<DrawingEntity*>*>(data);
    members->push_back(member);
    return 1; // the walk goes on to the next member
}

// The audit's report file: each line goes to the stream as soon as the kit prints it.
class DwgAuditReport : public OdDbAuditInfo {
public:
    explicit DwgAuditReport(const std::string& path)
        : mStream(mServices.createFile(path, kDwgAccessWrite, kDwgShareDenyNo, kDwgCreateAlways)) {}
    void printError(const std::string& name, const std::string& value, const std::string& validation,
                    const std::string& defaultValue) override {
        mStream->putText(name + " " + value + " " + validation + " " + defaultValue + "\n");
    }
    void printInfo(const std::string& text) override { mStream->putText(text + "\n"); }
    // Closes the report and lets go of the stream. Nothing may be printed afterwards, as the print
    // methods use the stream unchecked; a second call does nothing.
    void Release() {
        if (mStream)
            mStream->close();
        mStream.reset();
    }

private:
    // Must stay declared before mStream: members are built in declaration order, and the stream is
    // opened through this object.
    DwgSystemServices mServices;
    std::unique_ptr<OdStreamBuf> mStream;
};

// Shows one message made of the fixed text, the target's full path, a colon and the reason.
void ReportFailure(const DrawingFileName& file, const String& reason) {
    String text = StringRef(kTextDxfNotWritten).GetString();
    text += u" ";
    text += file.GetFullPathText();
    text += u": ";
    text += reason;
    ShowMessageBox(1, text, StringRef(kTextExportTitle).GetString());
}

} // namespace

// Model lengths are in inches: 12 inches give 1 in code 2 or 3 and 304.8 in code 4. Code 1 and
// unknown codes leave lengths unchanged.
double DwgExportUnitFactor() {
    switch (gDwgExportUnits) {
    case 2:
    case 3:
        return 1.0 / 12.0;
    case 4:
        return 25.4;
    case 5:
        return 2.54;
    case 6:
        return 0.0254;
    default:
        return 1.0;
    }
}

int16_t DXF_Write(const DrawingFileName& fileIn, int16_t, int16_t mode, int16_t kind,
                  FormatDescriptor* options) {
    const DrawingFileName file = fileIn;
    // DWG files have no writer here: the user is offered DXF.
    if (kind != 1) {
        ShowMessageBox(1, StringRef(kTextDwgRefused).GetString(), StringRef(kTextExportTitle).GetString());
        return 0;
    }
    // Both globals are set anew on each run, so an earlier export's choice does not carry over.
    // They stay at inches and R14 when `options` is null or describes another format.
    gDwgExportUnits = 1;
    gDwgExportVersion = kDwgVersionR14;
    if (const auto* format = dynamic_cast<const DwgDxfFormat*>(options)) {
        gDwgExportVersion = format->exportVersion;
        static const int32_t units[] = {1, 2, 4, 5, 6};
        // The format's unit index is no unit code: index 2 becomes code 4, millimetres. An index
        // outside 0 to 4 keeps inches.
        if (format->units >= 0 && format->units <= 4)
            gDwgExportUnits = units[format->units];
    }

    gDwgProgress = new ProgressDialog(1, 0, 0);
    gDwgProgress->SetText(StringRef(kTextExportTitle).GetString().Text());
    gDwgProgress->RunModal();
    gDwgProgress->SetLabel1(StringRef(kTextExportTitle).GetString().Text(), 1);
    gDwgProgress->SetFraction(0.2);
    gDwgProgress->SetLabel2(StringRef(kTextStatus).GetString().Text(), 1);
    gDwgProgress->SetFraction2(0);

    // Kept here and put back after the export, so that the temporary copies made on the way cannot
    // leave the drawing marked as modified.
    const uint8_t wasModified = gAppState ? gAppState->modified : 0;
    const std::string target = DwgUtf8(file.GetFullPathText());
    const size_t slash = target.rfind('/');
    // The scratch file lies in the target's own folder, so the rename stays within one file
    // system: "/a/plan.dxf" is written as "/a/.plan.dxf.saving". Without a slash, rfind gives
    // npos, npos + 1 wraps to 0, and the whole name is used.
    const std::string scratch = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".saving";
    bool written = false;
    String failure;
    int32_t leftOut = 0;
    {
        DwgServices services;
        services.meter.outputOff = 1;
        if (!DwgStaticModulesRegistered())
            RegisterDwgStaticModules();
        // Declared outside the try block so that the stream can still be closed after an
        // exception, and after `services`, so that it is destroyed first.
        std::unique_ptr<OdStreamBuf> output;
        try {
            // A file or link of the scratch name is removed, and the scratch file made anew, so that a
            // planted link cannot redirect the write.
            ::unlink(scratch.c_str());
            output = services.createFile(scratch, kDwgAccessWrite, kDwgShareDenyNo, kDwgCreateNew);
            OdDbDatabase database(0);
            leftOut = DwgWriteDrawing(database, mode);
            gDwgProgress->SetFraction(0.8);

            String reportPath;
            GetInstallFolder(-6, reportPath);
            reportPath += u"Audit report.txt";
            DwgAuditReport audit(DwgUtf8(reportPath));
            // The audit may repair the database, so it has to run before writeDxf for the repairs
            // to reach the file.
            audit.setFixErrors(true);
            audit.setPrintDest(3);
            database.auditDatabase(audit);
            if (leftOut > 0)
                audit.printInfo(std::to_string(leftOut) +
                                " entities of kinds without a DXF form were left out");
            audit.Release();
            gDwgProgress->SetFraction(1.0);

            database.writeDxf(*output, gDwgExportVersion, 16);
            // The stream is closed before the rename, so the target is replaced by a finished file
            // and an error on closing still counts as a failed export.
            output->close();
            output.reset();
            // A read-only target is not replaced, as the user protected it.
            struct stat status;
            // The check is needed because rename asks for write permission on the folder, not on
            // the file it replaces. Mode 0444 is refused, 0644 is replaced, and a target that does
            // not exist yet passes because stat fails.
            if (stat(target.c_str(), &status) == 0 && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
                throw OdError_FileException(eCantOpenFile, target);
            if (std::rename(scratch.c_str(), target.c_str()) != 0)
                throw OdError_FileException(eCantOpenFile, target);
            // Set only after the rename; an exception from any earlier step leaves it false, which
            // removes the scratch file and reports the failure.
            written = true;
        } catch (const OdError& error) {
            failure.FromUtf8(services.formatMessage(error.code()).c_str());
        } catch (const std::exception& error) {
            failure.FromUtf8(error.what());
        }
        // The stream is still held only when an exception came before the reset above. An error on
        // this close is dropped, so that the first failure is the one reported.
        if (output)
            try {
                output->close();
            } catch (const OdError&) {
            }
        if (!written)
            ::unlink(scratch.c_str());
    }
    if (gAppState)
        gAppState->modified = wasModified;
    gDwgProgress->Close();
    delete gDwgProgress;
    gDwgProgress = nullptr;
    if (!written) {
        ReportFailure(file, failure);
        return 0;
    }
    // Entities left out do not make the export fail: the user is told their number and the answer
    // is still 1.
    if (leftOut > 0) {
        String text;
        text.AppendInt(leftOut);
        text += u" ";
        text += StringRef(kTextLeftOut).GetString();
        ShowPrompt(4, 0, text);
    }
    return 1;
}

int32_t DwgWriteDrawing(OdDbDatabase& database, int32_t scope) {
    const double f = DwgExportUnitFactor();
    // The extents are computed now: those stored last may be stale.
    double minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
    // The refresh has to come first, as the next call gathers the box from it.
    RefreshAllExtents(1);
    ComputeDrawingExtents(1, minX, minY, minZ, maxX, maxY, maxZ, 0);
    // A minimum above the maximum marks a box to which nothing was added. The replacement box
    // starts inverted in the same way, so it stays inverted if no entity qualifies.
    if (minX > maxX && gDrawing) {
        // Without a view the entities keep no boxes: their points give the box.
        Vec3 low{kUnsetExtent, kUnsetExtent, kUnsetExtent}, high{-kUnsetExtent, -kUnsetExtent, -kUnsetExtent};
        for (EntityListNode* node = gDrawing->head; node; node = node->next)
            if (node->entity && node->entity->attributes.auxViewId == 0 && node->entity->IsPickable(false))
                node->entity->AccumulateExtents(2, low, high);
        minX = low.x, minY = low.y, minZ = low.z, maxX = high.x, maxY = high.y, maxZ = high.z;
    }
    // Scaled like the entities, so that header and geometry agree: a drawing 24 inches wide is 2
    // wide in feet.
    database.extmin = {minX * f, minY * f, minZ * f};
    database.extmax = {maxX * f, maxY * f, maxZ * f};

    const time_t now = gDwgExportClock ? gDwgExportClock() : std::time(nullptr);
    database.tdcreate = DateOf(now, 0);
    // One millisecond later than the creation date, both taken from the same reading of the clock.
    database.tdupdate = DateOf(now, 1);
    database.tilemode = 1;
    static const int insunits[] = {0, 1, 2, 2, 4, 5, 6};
    // Codes 2 and 3 both mean feet in the file, so both give 2. Entry 0 only fills the array up,
    // as the range check keeps it from being used.
    database.insunits = gDwgExportUnits >= 1 && gDwgExportUnits <= 6 ? insunits[gDwgExportUnits] : 1;

    const std::string application = DwgUtf8(StringRef(kTextApplicationName).GetString(), 255);
    if (!application.empty() && !database.hasRegApp(application))
        database.addRegApp(application);
    // The dialog exists only when the driver runs, so this function can also be called without it.
    if (gDwgProgress)
        gDwgProgress->SetFraction(0.6);

    std::vector<DwgExportLayer> layers;
    gDwgExportLayers = &layers;
    int32_t leftOut = 0;
    try {
        // Layers and line types go in before the entities, because DwgSetCommonProperties looks
        // them up for each entity it appends.
        DwgWriteLayers(database);
        database.appendToPaperSpace(std::make_unique<OdDbViewport>());
        DwgWriteLineTypes(database);
        if (gDrawing) {
            // The walk stops at the last entity of the drawing as it was: copies appended meanwhile are
            // the export's own.
            EntityListNode* last = LastNode();
            for (EntityListNode* node = gDrawing->head; node; node = node->next) {
                DrawingEntity* entity = node->entity;
                // The write comes last in the condition, so an entity that was filtered out is
                // neither written nor counted as left out.
                if (entity && DwgExportFilter(entity, scope) && entity->attributes.auxViewId == 0 &&
                    !DwgWriteEntity(entity, database, true))
                    ++leftOut;
                if (node == last)
                    break;
            }
        }
        database.zoomExtents(database.extmin, database.extmax);
    } catch (...) {
        // The table is a local about to be destroyed, so the global is cleared on this path as
        // well as on the normal one.
        gDwgExportLayers = nullptr;
        throw;
    }
    gDwgExportLayers = nullptr;
    return leftOut;
}

// Scope 3 takes entities that are both selected and pickable. Other scopes drop erased entities
// and those with a nonzero ownerState; an auxiliary view is judged by IsPickable instead of its
// ownerState.
bool DwgExportFilter(DrawingEntity* entity, int32_t scope) {
    if (scope == 3)
        return entity->IsPickable(false) && entity->attributes.selected;
    if (entity->IsErased())
        return false;
    if (entity->Kind() == kAuxViewKind)
        return entity->IsPickable(false);
    return entity->attributes.ownerState == 0;
}

bool DwgWriteEntity(DrawingEntity* entity, OdDbDatabase& database, bool scaledCopy) {
    DrawingEntity* written = entity;
    EntityListNode* last = nullptr;
    // An auxiliary view is not scaled as a whole, since the flattened copies made from it below
    // are scaled one by one. Inches need no copy, so the entity itself is written.
    if (scaledCopy && entity->Kind() != kAuxViewKind && gDwgExportUnits >= 2 && gDwgExportUnits <= 6) {
        // Noted before duplicating, because a duplicate may append further entities to the list;
        // whatever lies behind this node afterwards is the export's own.
        last = LastNode();
        const Transform identity;
        if (DrawingEntity* copy = entity->Duplicate(&identity)) {
            const double f = DwgExportUnitFactor();
            Transform scale;
            scale.Translate(scale, 0, 0, 0);
            scale.Scale(scale, f, f, f);
            scale.SetKind(4);
            copy->Transform(2, scale, nullptr);
            written = copy;
        }
    }
    bool known = true;
    struct Cleanup {
        DrawingEntity* entity;
        DrawingEntity* written;
        EntityListNode* last;
        // Runs on return and on an exception alike. The copy leaves the list before it is deleted;
        // otherwise its node would hold a dangling pointer and DropAppendedCopies could delete it
        // a second time. When the original was written, nothing is touched.
        ~Cleanup() {
            if (written != entity) {
                if (gDrawing && gDrawing->FindNode(written))
                    gDrawing->RemoveEntity(written);
                written->DeleteThis(1);
                DropAppendedCopies(last);
            }
        }
    } cleanup{entity, written, last};
    switch (written->Kind()) {
    case kPolygonKind:
        DwgWritePolygon(written, database);
        break;
    case kMeshKind:
        DwgWriteMesh(written, database);
        break;
    case kInfinitePlaneKind:
    case kSolidKind:
    case kSurfaceKind:
        DwgWriteSolidBody(written, database);
        break;
    case kPointKind:
        DwgWritePoint(written, database);
        break;
    case kLineKind:
        DwgWritePolyline(written, database);
        break;
    case kCircleKind:
        DwgWriteCircle(written, database);
        break;
    case kConicKind:
        DwgWriteConic(written, database);
        break;
    case kEllipseKind:
        DwgWriteEllipse(written, database);
        break;
    case kNurbCurveKind:
        // This converter's answer is passed on, so a curve it declines counts as left out. The
        // other converters' answers are not used.
        known = DwgWriteNurbCurve(written, database);
        break;
    case kBSplineKind:
        DwgWriteBSpline(written, database);
        break;
    case kTextKind:
        DwgWriteText(written, database);
        break;
    case kDimensionKind:
        DwgWriteDimension(written, database);
        break;
    case kGroupKind: {
        std::vector<DrawingEntity*> members;
        ForEachLinkedFrom(written, kLinkGroupMember, GroupMemberVisit, &members);
        for (DrawingEntity* member : members) {
            if (member->IsErased())
                continue;
            const uint8_t state = member->attributes.ownerState;
            // Cleared only while the member is written; the old value is put back on the normal
            // path and on an exception.
            member->attributes.ownerState = 0;
            try {
                // The group has already been through the scaling step above, so its members ask
                // for none: a second one in millimetres would give 25.4 * 25.4 = 645.16.
                DwgWriteEntity(member, database, false);
            } catch (...) {
                member->attributes.ownerState = state;
                throw;
            }
            member->attributes.ownerState = state;
        }
        break;
    }
    case kAuxViewKind: {
        DynArray copies(sizeof(DrawingEntity*), 8);
        // The flattened copies belong to this function, which deletes each one once it is written.
        static_cast<AuxViewEntity*>(written)->FlattenToSheet(copies);
        for (int i = 0; i < copies.GetCount(); ++i) {
            DrawingEntity* copy = EntityAt(&copies, i);
            try {
                DwgWriteEntity(copy, database, true);
            } catch (...) {
                // Copies before `i` are already deleted, so the clean-up starts with the one that
                // failed.
                for (int k = i; k < copies.GetCount(); ++k)
                    EntityAt(&copies, k)->DeleteThis(1);
                throw;
            }
            copy->DeleteThis(1);
        }
        break;
    }
    default:
        known = false;
    }
    return known;
}

// Takes over the kit entity and passes it on to the database, so a converter must finish filling
// it before this call.
void DwgSetCommonProperties(DrawingEntity* entity, std::unique_ptr<OdDbEntity> kitEntity,
                            OdDbDatabase& database) {
    if (entity) {
        RgbColor colour;
        entity->GetColor(colour);
        OdCmColor color;
        color.setRGB(colour.red, colour.green, colour.blue);
        kitEntity->setColor(color);
        DwgFindLinetypeId(entity, kitEntity.get(), database);
        // The line width is no line-type scale: the pattern keeps its own size.
        kitEntity->setLinetypeScale(1.0);
        kitEntity->setVisibility(entity->attributes.displayed != 0);
        OdDbObjectId layer = 0;
        // When the layer is not in the table, the kit entity keeps its default layer.
        if (DwgFindLayerId(entity, &layer))
            kitEntity->setLayer(layer);
    }
    // The dimension converter points gDwgExportBlock at its own block while its drawn parts are
    // written, so that they land there and not in model space.
    if (gDwgExportBlock == kDwgModelSpace)
        database.appendToModelSpace(std::move(kitEntity));
    else
        database.appendToBlock(gDwgExportBlock, std::move(kitEntity));
}

// Returns the first table entry with the entity's layer number. When there is no table or no
// match, it answers false and leaves `id` unchanged.
bool DwgFindLayerId(DrawingEntity* entity, OdDbObjectId* id) {
    if (!gDwgExportLayers)
        return false;
    const uint16_t layer = entity->GetLayer();
    for (const DwgExportLayer& written : *gDwgExportLayers)
        if (written.drawingLayer == layer) {
            *id = written.id;
            return true;
        }
    return false;
}
