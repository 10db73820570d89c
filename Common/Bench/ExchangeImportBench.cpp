// File > Import of a STEP file of 400 named, coloured solids on eight layers, and of the same model as
// IGES, both written by a small program over the engine's own exchange calls: the translation into drawing
// entities with their names, colours and layers, against the engine's own read and transfer of the same
// file into its exchange document with names, colours and layers. The display facets of the imported
// solids are timed apart.
#include "BenchSupport.h"

#include "AcisGEI/AcisGei.h"
#include "Exchange/XdeModels.h"
#include "Files/CadFormats.h"
#include "Files/CadTranslators.h"
#include "Files/DrawingFileName.h"
#include "Foundation/StringTable.h"
#include "Foundation/Utf8Text.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/RgbColor.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"

#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <IGESCAFControl_Reader.hxx>
#include <Interface_Static.hxx>
#include <Poly_Triangulation.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_LayerTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kBodies = 400;
constexpr int kLayers = 8;
constexpr double kGoal = 1.3;

// Boxes, cylinders and blocks with rounded edges in rows of 20, 3 apart, each named, coloured and on one of
// eight layers.
std::vector<xde::Part> Model() {
    std::vector<xde::Part> parts(kBodies);
    for (int i = 0; i < kBodies; ++i) {
        xde::Part& p = parts[size_t(i)];
        p.x = 3.0 * (i % 20), p.y = 3.0 * (i / 20);
        switch (i % 3) {
        case 0:
            p.kind = xde::Part::Box;
            p.a = 1 + 0.001 * i, p.b = 2, p.c = 1.5;
            break;
        case 1:
            p.kind = xde::Part::Cylinder;
            p.x += 1, p.y += 1, p.a = 0.8, p.b = 2 + 0.001 * i;
            break;
        default:
            p.kind = xde::Part::FilletedBlock;
            p.a = 2, p.b = 1.5, p.c = 1 + 0.001 * i, p.d = 0.2;
            break;
        }
        p.name = "Part " + std::to_string(i + 1);
        p.coloured = true;
        p.red = (i % 5) / 4.0, p.green = (i % 7) / 6.0, p.blue = (i % 11) / 10.0;
        p.layer = std::to_string(1 + i % kLayers);
    }
    return parts;
}

DrawingFileName FileName(const std::filesystem::path& path) {
    const std::u16string wide = path.u16string();
    return DrawingFileName::FromPath(wide.c_str());
}

// A drawing and layer tree of their own for one import.
struct ImportDrawing {
    ImportDrawing() {
        gDrawing = &list;
        gLayers = &layers;
    }
    ~ImportDrawing() {
        list.Clear(true);
        gDrawing = nullptr;
        gLayers = nullptr;
    }
    EntityList list;
    LayerTree layers{true};
};

// The import through File > Import's translator call. A message box it shows is answered and its text
// kept in `shown`; a second one would end the program with its text.
// IGES files are healed when `heal` is set (the format's own setting, on by default); STEP files are not
// (the STEP format's setting, off by default).
bool Import(xde::Format format, const DrawingFileName& file, bool heal, std::string* shown = nullptr) {
    const String before = SYS_LastScriptedBox().text;
    SYS_ScriptBoxAnswer(SysButtonOk);
    IgesFormat iges(nullptr);
    iges.autoHeal = heal ? 1 : 0;
    const bool imported =
        (format == xde::Format::Step ? ImportStepFile(file, nullptr) : IgesTranslate(file, &iges)) == 1;
    if (shown && !SYS_LastScriptedBox().text.EqualsWide(before.Text()))
        *shown = Utf8OfText(SYS_LastScriptedBox().text);
    SYS_EndScriptedAnswers();
    return imported;
}

// What the import must have made: every part a solid with its name and colour, on a sub-layer of the
// import layer named after its layer number.
bool Checked(const ImportDrawing& drawing, const std::vector<xde::Part>& parts) {
    int solids = 0, named = 0, coloured = 0;
    std::set<uint16_t> layers;
    for (EntityListNode* node = drawing.list.head; node; node = node->next) {
        DrawingEntity* e = node->entity;
        solids += e->Kind() == 4;
        if (!e->name)
            continue;
        const std::string name = Utf8OfText(*e->name);
        for (const xde::Part& p : parts) {
            if (p.name != name)
                continue;
            ++named;
            RgbColor colour;
            e->GetColor(colour);
            coloured += std::abs(colour.red - std::lround(p.red * 255)) <= 1 &&
                        std::abs(colour.green - std::lround(p.green * 255)) <= 1 &&
                        std::abs(colour.blue - std::lround(p.blue * 255)) <= 1;
            String layerName;
            const std::string layer = Utf8OfText(drawing.layers.GetLayerName(e->GetLayer(), layerName));
            if (layer.size() > p.layer.size() + 1 &&
                layer.compare(layer.size() - p.layer.size() - 1, std::string::npos, " " + p.layer) == 0)
                layers.insert(e->GetLayer());
            break;
        }
    }
    std::printf("  %d solids, %d named, %d in their colours, on %zu layers\n", solids, named, coloured,
                layers.size());
    return solids == kBodies && named == kBodies && coloured == kBodies && layers.size() == kLayers;
}

// The engine's own read and transfer of the file into its exchange document, names, colours and layers
// on, in the drawing's inches; the number of free shapes.
int EngineImport(xde::Format format, const std::string& path, std::vector<TopoDS_Shape>* shapes) {
    Handle(TDocStd_Document) document;
    XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", document);
    Interface_Static::SetCVal("xstep.cascade.unit", "INCH");
    bool read = false;
    if (format == xde::Format::Step) {
        STEPCAFControl_Reader reader;
        reader.SetColorMode(true);
        reader.SetNameMode(true);
        reader.SetLayerMode(true);
        read = reader.ReadFile(path.c_str()) == IFSelect_RetDone && reader.Transfer(document);
    } else {
        IGESCAFControl_Reader reader;
        reader.SetColorMode(true);
        reader.SetNameMode(true);
        reader.SetLayerMode(true);
        read = reader.ReadFile(path.c_str()) == IFSelect_RetDone && reader.Transfer(document);
    }
    TDF_LabelSequence free;
    if (read)
        XCAFDoc_DocumentTool::ShapeTool(document->Main())->GetFreeShapes(free);
    if (shapes)
        for (int i = 1; i <= free.Length(); ++i)
            shapes->push_back(XCAFDoc_ShapeTool::GetShape(free(i)));
    // A layer and its shapes point at each other: closing the document alone would keep both.
    Handle(XCAFDoc_LayerTool) layerTool = XCAFDoc_DocumentTool::LayerTool(document->Main());
    TDF_LabelSequence layers;
    layerTool->GetLayerLabels(layers);
    for (int i = 1; i <= layers.Length(); ++i)
        layerTool->RemoveLayer(layers(i));
    XCAFApp_Application::GetApplication()->Close(document);
    return free.Length();
}

std::vector<SolidEntity*> Solids(const EntityList& drawing) {
    std::vector<SolidEntity*> solids;
    for (EntityListNode* node = drawing.head; node; node = node->next)
        if (node->entity->Kind() == 4)
            solids.push_back(static_cast<SolidEntity*>(node->entity));
    return solids;
}

long long FacetAll(const std::vector<SolidEntity*>& solids) {
    long long triangles = 0;
    for (SolidEntity* solid : solids) {
        solid->FreeFacets();
        if (!solid->Facet())
            std::abort();
        for (int f = 0; f < solid->faceList->GetFaceCount(); ++f)
            triangles += solid->faceList->GetFacetCount(f);
    }
    return triangles;
}

// The engine's mesher over the same solids one by one, 15 degrees and a deflection of 0.002 of a part's
// size, for scale.
long long EngineMesh(const std::vector<TopoDS_Shape>& shapes) {
    long long triangles = 0;
    for (const TopoDS_Shape& shape : shapes) {
        BRepMesh_IncrementalMesh(shape, 0.002 * 3.0, Standard_False, 15 * M_PI / 180);
        for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
            TopLoc_Location loc;
            if (Handle(Poly_Triangulation) t = BRep_Tool::Triangulation(TopoDS::Face(faces.Current()), loc))
                triangles += t->NbTriangles();
        }
    }
    return triangles;
}

// Times one format; false when the import is not what the file holds or misses the goal. The goal is
// judged on the translation without healing, as the engine's read and transfer has none of its own on top;
// the healed IGES import, the format's default, is timed and reported beside it.
bool RunFormat(xde::Format format, const std::filesystem::path& path, const std::vector<xde::Part>& parts,
               int runs) {
    const bool step = format == xde::Format::Step;
    const char* label = step ? "STEP" : "IGES";
    const DrawingFileName file = FileName(path);
    std::printf("%s file of %d solids, %.1f MB\n", label, kBodies,
                double(std::filesystem::file_size(path)) / (1 << 20));
    bool checked = true;
    for (bool heal : step ? std::vector<bool>{false} : std::vector<bool>{false, true}) {
        std::string shown;
        ImportDrawing drawing;
        if (!step)
            std::printf("  healed: %s\n", heal ? "yes" : "no");
        checked = Import(format, file, heal, &shown) && Checked(drawing, parts) && checked;
        if (!shown.empty())
            std::printf("  the import's message: %s\n", shown.c_str());
    }
    if (!checked || EngineImport(format, path.string(), nullptr) != kBodies) {
        std::fprintf(stderr, "the %s file of %d parts did not import as written\n", label, kBodies);
        return false;
    }
    const bench::Timings plain = bench::Interleaved(
        runs,
        [&] {
            ImportDrawing drawing;
            if (!Import(format, file, false))
                std::abort();
        },
        [&] { EngineImport(format, path.string(), nullptr); });
    bench::Timings healed{};
    if (!step)
        healed = bench::Interleaved(
            runs,
            [&] {
                ImportDrawing drawing;
                if (!Import(format, file, true))
                    std::abort();
            },
            [&] { EngineImport(format, path.string(), nullptr); });
    const std::string name = std::string("import ") + label + " of 400 solids with names, colours and layers";
    const bool met = bench::ReportGoal(name.c_str(), plain, kGoal);
    if (!step) {
        bench::Report("  the same healed and joined (the IGES format's default; not judged)",
                      healed.oursMedian, healed.bareMedian);
        std::printf("    of which the healing, against the unhealed import: %.3f ms\n",
                    1e3 * (healed.oursMedian - plain.oursMedian));
    }

    // The display facets of the imported solids, apart from the import.
    ImportDrawing drawing;
    if (!Import(format, file, false))
        return false;
    const std::vector<SolidEntity*> solids = Solids(drawing.list);
    long long triangles = 0;
    const double facets = bench::Median(runs, [&] { triangles = FacetAll(solids); });
    std::vector<TopoDS_Shape> shapes;
    EngineImport(format, path.string(), &shapes);
    long long engineTriangles = 0;
    const double mesh = bench::Median(1, [&] { engineTriangles = EngineMesh(shapes); });
    std::printf("  display facets of the %zu imported solids: %.3f ms, %lld triangles (apart from the "
                "import; the engine's mesher on the same shapes: %.3f ms, %lld triangles)\n",
                solids.size(), 1e3 * facets, triangles, 1e3 * mesh, engineTriangles);
    std::fflush(stdout);
    return met;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 5);
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    if (!LoadStringTable())
        return 1;
    AppState state;
    gAppState = &state;
    if (AcisStartModeller() != 1)
        return 1;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("exchange-import-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::vector<xde::Part> parts = Model();
    bool met = true;
    for (xde::Format format : {xde::Format::Step, xde::Format::Iges}) {
        const std::filesystem::path path = folder / (format == xde::Format::Step ? "parts.stp" : "parts.igs");
        if (!xde::WriteParts(path.string(), format, parts)) {
            std::fprintf(stderr, "the engine did not write %s\n", path.c_str());
            met = false;
            continue;
        }
        met = RunFormat(format, path, parts, runs) && met;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    AcisStopModeller();
    gAppState = nullptr;
    UnloadStringTable();
    return met ? 0 : 1;
}
