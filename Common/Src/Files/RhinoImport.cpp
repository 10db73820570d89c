// The 3DM import driver: reads the model, then walks it once, writing the dump log "3dmInputResults.log"
// and creating the file's layers, spot lights and objects; a summary box lists what was not converted.
#include "Files/RhinoImport.h"

#include "Files/DrawingFileName.h"
#include "Files/FormatPanels.h"
#include "Files/MeshTranslators.h"
#include "Files/RhinoModel.h"
#include "Files/SystemFolders.h"
#include "Foundation/EntityBuilders.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/EntityList.h"
#include "Shell/MessageBox.h"
#include "Shell/MessageLog.h"
#include "Shell/Progress.h"
#include "Views/LightEntity.h"

#include <cstdio>
#include <string>

// Loads the 3DM file into gRhinoModel, then passes that model through six sections in a fixed
// order, some of which also add to the drawing. ImportRhinoFile sets the options, zeroes the
// counters, opens the log and the progress dialog, and starts the sections only when the whole
// object table was read. State is shared through globals: the sections and RhinoUnitFactor read
// gRhinoModel, the progress calls use gRhinoProgress, and the closing box reads the counters. The
// model may therefore be cleared only after the last section, and the layer section has to run
// before the lights that refer to layers by name.
int32_t gRhinoNotConverted[kRhinoCounterCount];
bool gRhinoAutoHeal = false;
bool gRhinoPreferParameterCurves = true;

namespace {

// The string is used as a format with the path as its one argument, so a changed or translated
// text must not ask for more.
constexpr uint32_t kTextRhinoUnreadable = 5982;

// Tests the pointer because ImportRhinoFile sets it back to null once the dialog is deleted.
void SetRhinoLabel1(const String& text) {
    if (gRhinoProgress)
        gRhinoProgress->SetLabel1(text.Text(), 0);
}

Vec3 RhinoVec(const ON_3dPoint& p) {
    return {p.x, p.y, p.z};
}

} // namespace

double RhinoUnitFactor() {
    // Inches per unit of the archive's unit systems.
    switch (gRhinoModel.settings.m_unit_system) {
    // The unit's length in metres is divided by 0.0254, the metres in an inch, which makes a
    // micron about 3.94e-5 inches.
    case 1:
        return 1e-6 / 0.0254; // microns
    case 2:
        return 1 / 25.4; // millimetres
    case 3:
        return 1 / 2.54; // centimetres
    case 4:
        return 1 / 0.0254; // metres
    case 5:
        return 1000 / 0.0254; // kilometres
    case 6:
        return 1e-6; // microinches
    case 7:
        return 1e-3; // mils
    case 9:
        return 12; // feet
    case 10:
        return 63360; // miles
    case 13:
        return 1e-9 / 0.0254; // nanometres
    case 14:
        return 0.1 / 0.0254; // decimetres
    case 19:
        return 36; // yards
    // The exact 1 lets ScaleRhinoEntity return without transforming anything.
    default:
        return 1; // inches, none, and systems no file of a drawing uses
    }
}

// Output is split: the counts and headings go to LogDebug, while the properties and settings dump
// themselves into log.
void DumpRhinoModelSummary(ON_TextLog& log) {
    const RhinoModel& model = gRhinoModel;
    LogDebug(String().Format(u"File version: %d", model.fileVersion), u"3DM", 101);
    // The length comes from the archive's end mark, which is read last and may fail without
    // failing the import; the line is left out when it is 0.
    if (model.fileLength != 0)
        LogDebug(String().Format(u"File length: %d bytes", model.fileLength), u"3DM", 102);
    if (!model.comments.empty()) {
        LogDebug(String(u"Start section comments:"), u"3DM", 103);
        String comments;
        comments.AppendNarrow(model.comments.c_str());
        LogDebug(comments, u"3DM", 104);
    }
    model.properties.Dump(log);
    log.Print("\n");
    model.settings.Dump(log);
    log.Print("\n");
    LogDebug(String(u"Contents:"), u"3DM", 105);
    // Each format takes a %d, so the size_t counts are cast to int32_t in the loop; passing them
    // uncast would give the wrong argument width on 64-bit builds.
    const struct {
        const char16_t* format;
        size_t count;
    } contents[] = {{u"%d embedded bitmaps", model.bitmaps.size()},
                    {u"%d render material definitions", model.materials.size()},
                    {u"%d layers", model.layers.size()},
                    {u"%d render lights", model.lights.size()},
                    {u"%d groups", model.groups.size()},
                    {u"%d objects", model.objects.size()},
                    {u"%d user data objects", model.userData.size()}};
    // The seven lines get message numbers 106 to 112 in table order, so a line inserted in the
    // middle renumbers those after it.
    int number = 106;
    for (const auto& line : contents)
        LogDebug(String().Format(line.format, int32_t(line.count)), u"3DM", number++);
}

void DumpRhinoMaterials(ON_TextLog& log) {
    for (size_t i = 0; i < gRhinoModel.materials.size(); ++i) {
        LogDebug(String().Format(u"Material %d:", int32_t(i)), u"3DM", 120);
        log.PushIndent();
        gRhinoModel.materials[i].Dump(log);
        log.PopIndent();
    }
}

// Besides logging, this creates the drawing's layers, so it must run before any section that
// assigns entities to them.
void DumpRhinoLayers(ON_TextLog& log) {
    for (size_t i = 0; i < gRhinoModel.layers.size(); ++i) {
        const ON_Layer& layer = gRhinoModel.layers[i];
        log.Print(L"Layer %d:\n", int(i));
        log.PushIndent();
        layer.Dump(log);
        log.PopIndent();
        int32_t status = 0;
        // The name goes through RhinoText here and again when a light looks up its layer; both
        // must use the same conversion or the names would no longer match.
        CreateLayerIfMissing(&status, RhinoText(layer.LayerName()).Text(), layer.IsVisible(),
                             layer.IsLocked(), 255);
    }
}

// Every light is logged, but only spot lights become entities.
void ImportRhinoLights(ON_TextLog& log) {
    for (size_t i = 0; i < gRhinoModel.lights.size(); ++i) {
        const RhinoModelLight& record = gRhinoModel.lights[i];
        const ON_Light& light = record.light;
        log.Print("Light %d:\n", int(i));
        log.PushIndent();
        record.attributes.Dump(log);
        light.Dump(log);
        log.PopIndent();
        if (!light.IsSpotLight())
            continue;
        auto* entity = new LightEntity(kLightSpot, RhinoVec(light.Location()), RhinoVec(light.Direction()),
                                       light.Intensity());
        const int layer = record.attributes.m_layer_index;
        int32_t status = 0;
        // The index comes from the file, and a damaged layer table may have been read only in
        // part. An index of -1 or one past the last layer read therefore skips the assignment
        // instead of reading outside the vector.
        if (layer >= 0 && size_t(layer) < gRhinoModel.layers.size())
            SetEntityLayerByName(&status, entity,
                                 RhinoText(gRhinoModel.layers[size_t(layer)].LayerName()).Text());
        if (!light.LightName().empty())
            entity->SetName(RhinoEntityName(light.LightName()));
        entity->SetColorRgb(light.Diffuse().Red(), light.Diffuse().Green(), light.Diffuse().Blue());
        entity->enabled = light.IsEnabled() ? 1 : 0;
        entity->coneAngle = light.SpotAngleDegrees();
        // The hot spot is a fraction of the cone, and the penumbra gets the rest of the half
        // angle: a spot angle of 40 with a hot spot of 0.75 gives 40 * 0.5 * 0.25 = 5 degrees.
        entity->penumbraAngle = light.SpotAngleDegrees() * 0.5 * (1 - light.HotSpot());
        const double shadow = light.ShadowIntensity();
        // The comparisons are strict, so an intensity of exactly 0.75 gives 2, not 1.
        entity->shadowPreset = shadow > 0.75 ? 1 : shadow > 0.5 ? 2 : shadow > 0.25 ? 4 : 3;
        // The highest non-zero term decides: z is tested before y, so (1, 0.5, 0) gives 4 and (1,
        // 0.5, 0.1) gives 5. The coefficients themselves are not passed on.
        const ON_3dVector attenuation = light.Attenuation();
        entity->SetAttenuation(attenuation.z != 0 ? 5 : attenuation.y != 0 ? 4 : 1);
        // Scaled as the objects are, so that a light keeps its place among them in any unit system.
        ScaleRhinoEntity(entity, RhinoUnitFactor());
        // With no drawing to add it to, the entity is disposed of here, since nothing else holds
        // it.
        if (gDrawing)
            gDrawing->AddEntity(entity);
        else
            entity->DeleteThis(1);
    }
}

// Groups are only logged; this section creates nothing in the drawing.
void DumpRhinoGroups(ON_TextLog& log) {
    for (size_t i = 0; i < gRhinoModel.groups.size(); ++i) {
        log.Print(L"Group %d:\n", int(i));
        log.PushIndent();
        gRhinoModel.groups[i].Dump(log);
        log.PopIndent();
    }
}

void DumpAndConvertRhinoObjects(ON_TextLog& log) {
    const int n = int(gRhinoModel.objects.size());
    for (int i = 0; i < n; ++i) {
        // The dialog counts from 1 and the log from 0: the first of three objects shows as "1 of
        // 3" but is logged as "Object 0:".
        SetRhinoLabel1(String().Format(u"%s %d of %d", StringRef(4528).GetString().Text(), i + 1, n));
        if (gRhinoProgress)
            gRhinoProgress->SetFraction(0);
        SetRhinoProgress(4529, 0);
        log.Print("Object %d:\n", i);
        log.PushIndent();
        // The record is a reference into the model's vector, so a converter must not clear the
        // model or add objects to it while it runs.
        const RhinoModelObject& record = gRhinoModel.objects[size_t(i)];
        record.attributes.Dump(log);
        ConvertRhinoObject(record, log);
        log.PopIndent();
    }
    SetRhinoLabel1(StringRef(4530).GetString());
    if (gRhinoProgress)
        gRhinoProgress->SetLabel2(StringRef(4531).GetString().Text(), 0);
}

// Runs the sections in table order. Layers have to stay ahead of lights and objects, and each
// function writes inside one extra indent level that is undone here, so it must leave its own
// PushIndent and PopIndent calls balanced.
void DumpAndConvertRhinoModel(ON_TextLog& log) {
    const struct {
        const char* title;
        int label;
        void (*contents)(ON_TextLog&);
    } sections[] = {{"Model summary:\n", 4532, DumpRhinoModelSummary},
                    {"Material table:\n", 4533, DumpRhinoMaterials},
                    {"Layer table:\n", 4534, DumpRhinoLayers},
                    {"Light table:\n", 4535, ImportRhinoLights},
                    {"Group table:\n", 4536, DumpRhinoGroups},
                    {"Object table:\n", 4537, DumpAndConvertRhinoObjects}};
    const size_t count = sizeof sections / sizeof sections[0];
    for (size_t k = 0; k < count; ++k) {
        if (gRhinoProgress)
            gRhinoProgress->SetLabel2(StringRef(uint32_t(sections[k].label)).GetString().Text(), 0);
        log.Print("%s", sections[k].title);
        log.PushIndent();
        sections[k].contents(log);
        log.PopIndent();
        // Blank lines separate the sections, with none after the last.
        if (k + 1 < count)
            log.Print("\n");
    }
}

// Expects a capacity of at least 1, because the terminator is written even when the text is empty.
void BuildRhinoSummaryText(char16_t* out, int capacity) {
    String text;
    const int32_t* counts = gRhinoNotConverted;
    bool any = false;
    for (int k = 0; k < kRhinoCounterCount; ++k)
        any = any || counts[k] != 0;
    if (any) {
        // Indexed by RhinoCounter, so it must follow the order of that enum. The two zeros belong
        // to the classes whose labels are literals below and are never looked up.
        const uint32_t labels[kRhinoCounterCount] = {4538, 4539, 4540, 4541, 5277, 5279,
                                                     4542, 0,    0,    4543, 745};
        // Curves start the text with Format, while the other classes append a line that begins
        // with a newline. With 3 curves and 2 meshes the result is two lines, ending in 3 and 2.
        if (counts[kRhinoCurves] != 0)
            text.Format(u"%s:\t\t%4d", StringRef(4538).GetString().Text(), counts[kRhinoCurves]);
        for (int k = 1; k < kRhinoCounterCount; ++k) {
            if (counts[k] == 0)
                continue;
            const String label = k == kRhinoAnnotationArrows ? String(u"Annotation Arrows")
                                 : k == kRhinoAnnotations2   ? String(u"Annotation2")
                                                             : String(StringRef(labels[k]).GetString());
            text.AppendFormat(u"%c%s:\t%4d", int32_t(u'\n'), label.Text(), counts[k]);
        }
    }
    // Longer text is cut to leave room for the terminator: a capacity of 1024 keeps at most 1023
    // units.
    const int length = text.Length() < capacity - 1 ? text.Length() : capacity - 1;
    for (int k = 0; k < length; ++k)
        out[k] = text.Text()[k];
    out[length > 0 ? length : 0] = 0;
}

void ShowRhinoImportSummary() {
    char16_t text[1024];
    BuildRhinoSummaryText(text, 1024);
    // An empty text means that every counter is 0, so no box appears.
    if (text[0] == 0)
        return;
    ShowMessageBox(1, String(text), StringRef(746).GetString());
}

int16_t ImportRhinoFile(const DrawingFileName& file, FormatDescriptor* descriptor) {
    // The cast gives null for a null descriptor and for one of another class; the defaults then
    // apply, which are no healing and parameter curves preferred.
    const auto* format = dynamic_cast<const Rhino3dmFormat*>(descriptor);
    gRhinoAutoHeal = format && format->autoHeal != 0;
    gRhinoPreferParameterCurves = !format || format->curveOption == 0;
    for (int32_t& count : gRhinoNotConverted)
        count = 0;

    // The dump log; the import goes on without it when it cannot be made.
    ON_Workspace workspace;
    std::FILE* logFile = nullptr;
    String folder;
    if (GetInstallFolder(-6, folder)) {
        folder.Append(u"3dmInputResults.log");
        logFile = workspace.OpenFile(RhinoWidePath(folder).c_str(), L"w");
    }
    std::string discarded;
    // Both logs are built, but only one is used. Without a file the dump goes into a string that
    // is dropped, so the sections never need to test for a missing log.
    ON_TextLog fileLog(logFile);
    ON_TextLog stringLog(discarded);
    ON_TextLog& log = logFile ? fileLog : stringLog;

    gRhinoProgress = new ProgressDialog(1, 0, 0);
    gRhinoProgress->SetText(StringRef(4544).GetString().Text());
    gRhinoProgress->RunModal();
    gRhinoProgress->SetLabel1(StringRef(4544).GetString().Text(), 1);
    gRhinoProgress->SetFraction(0);
    gRhinoProgress->SetLabel2(StringRef(4545).GetString().Text(), 1);
    gRhinoProgress->SetFraction(0);

    String path;
    path.Format(u"%s%s", file.folder.Text(), file.name.Text());
    const bool read = ReadRhinoModel(path, gRhinoModel);
    std::string narrowPath;
    // The log takes narrow text, so each unit outside ASCII becomes a question mark; a character
    // stored as a surrogate pair gives two.
    for (int k = 0; k < path.Length(); ++k)
        narrowPath += char(path.Text()[k] < 128 ? path.Text()[k] : '?');
    log.Print("FILE: %s\n", narrowPath.c_str());
    log.PushIndent();
    // A file whose object table cannot be read whole would come in partly: it is refused instead.
    const bool whole = read && !gRhinoModel.objectTableCut;
    if (whole)
        DumpAndConvertRhinoModel(log);
    // Comes after the conversion because the sections and RhinoUnitFactor read this model; it also
    // empties what a failed read left behind.
    gRhinoModel.Clear();
    log.PopIndent();

    // The dialog is closed before any message box opens, and the pointer is nulled so that later
    // progress calls do nothing.
    gRhinoProgress->Close();
    delete gRhinoProgress;
    gRhinoProgress = nullptr;
    if (!whole) {
        ShowMessageBox(1, String().Format(StringRef(kTextRhinoUnreadable).GetString().Text(), path.Text()),
                       StringRef(746).GetString());
        return 0;
    }
    ShowRhinoImportSummary();
    return 1;
}
