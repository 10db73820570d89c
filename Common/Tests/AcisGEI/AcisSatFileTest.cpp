// SAT files: the drawing's solids, curves and points written out and read back into a drawing, units,
// damaged files, a file checked by the geometry engine's own tool, and the kernel data block of older
// native drawing files.
#include "AcisGEI/AcisSatFile.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisBodyFile.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Curves/CircleEntity.h"
#include "Curves/PointEntity.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Drafting/LineStyleTable.h"
#include "Files/DrawingBody.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/RgbColor.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"
#include "Platform/SysSound.h"
#include "Shell/Progress.h"
#include "Shell/QuickBar.h"
#include "Solids/SolidEntity.h"
#include "Views/ViewRecord.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class AcisSatFileTest : public AcisTest {
protected:
    void SetUp() override {
        AcisTest::SetUp();
        dir_ = fs::temp_directory_path() / ("acissatfile-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        saved_ = {gDrawing, gLayers, gWindowView, gCurrentView, gPrefsManager};
        gDrawing = &drawing_;
        gLayers = &layers_;
        gWindowView = &view_;
        gCurrentView = &view_;
        gPrefsManager = &prefs_;
        prefs_.unitsGroup->unit = kUnitInch;
        ownTable_ = !gLineStyleTable;
        if (ownTable_)
            CreateLineStyleTable();
    }
    void TearDown() override {
        drawing_.Clear(true);
        if (ownTable_)
            DestroyLineStyleTable();
        gDrawing = saved_.drawing;
        gLayers = saved_.layers;
        gWindowView = saved_.view;
        gCurrentView = saved_.current;
        gPrefsManager = saved_.prefs;
        fs::remove_all(dir_);
        AcisTest::TearDown();
    }

    std::string Path(const char* name) const { return (dir_ / name).string(); }
    static DrawingFileName Reference(const std::string& path) {
        const std::u16string wide(path.begin(), path.end());
        return DrawingFileName::FromPath(wide.c_str());
    }
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    SolidEntity* AddBox(double w, double d, double h, RgbColor colour) {
        auto* solid = new SolidEntity;
        AcisAttachBody(solid, BoxAt(0, 0, 0, w, d, h), 1);
        solid->SetColor(colour);
        drawing_.AddEntity(solid);
        return solid;
    }
    CircleEntity* AddCircle(const Vec3& centre, double radius, RgbColor colour) {
        auto* circle = new CircleEntity(centre, radius, Vec3{0, 0, 1});
        circle->SetColor(colour);
        drawing_.AddEntity(circle);
        return circle;
    }
    PointEntity* AddPoint(double x, double y, double z) {
        auto* point = new PointEntity(x, y, z);
        drawing_.AddEntity(point);
        return point;
    }

    // Exports the drawing as SAT text (curves and points too, every entity, coloured) into the file.
    int16_t Export(const std::string& path, int16_t drawingUnits, int major = 16) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        if (!file)
            return 0;
        const int16_t result = AcisExportSatFile(file, 1, 1, 1, major, 0, 10, 0, 1, drawingUnits);
        std::fclose(file);
        return result;
    }
    int16_t Import(const std::string& path) {
        return AcisImportSatFile(Reference(path), nullptr, 1, nullptr, 0);
    }

    std::vector<DrawingEntity*> Entities() const {
        std::vector<DrawingEntity*> out;
        for (EntityListNode* n = drawing_.head; n; n = n->next)
            out.push_back(n->entity);
        return out;
    }
    // Restores the file's first entity list as the kernel wrote it, without units scaling.
    static std::vector<ENTITY*> Restore(const std::string& path) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        ENTITY_LIST list;
        EXPECT_TRUE(api_restore_entity_list(file, 1, list).ok());
        std::fclose(file);
        std::vector<ENTITY*> out;
        for (int i = 0; i < list.count(); ++i)
            out.push_back(list[i]);
        return out;
    }

    EntityList drawing_;
    LayerTree layers_{true};
    ViewRecord view_;
    PreferencesManager prefs_;
    fs::path dir_;

private:
    struct {
        EntityList* drawing;
        LayerTree* layers;
        ViewRecord* view;
        ViewRecord* current;
        PreferencesManager* prefs;
    } saved_{};
    bool ownTable_ = false;
};

// The width along x of the placed body.
double BoxWidth(ENTITY* entity) {
    auto* body = static_cast<BODY*>(entity);
    const TRANSFORM* placement = body->transform();
    const SPAbox box = get_body_box(body, placement ? &placement->transform() : nullptr);
    return box.high().x() - box.low().x();
}

// The geometry engine's own text form of the first body in a SAT text file.
std::string FirstShapeText(const std::string& sat) {
    std::istringstream in(sat);
    std::string line;
    std::getline(in, line); // the header
    double units;
    int major, minor, length, count, kind, placed;
    in >> units >> major >> minor >> length;
    in.get();
    in.ignore(length);
    in >> count >> kind >> placed >> length;
    if (placed)
        return std::string();
    in.get();
    std::string shape(static_cast<size_t>(length), '\0');
    in.read(&shape[0], length);
    return shape;
}

// What the writer puts into a binary drawing file.
std::string Written(const std::function<void(std::FILE*)>& writer) {
    std::FILE* file = std::tmpfile();
    writer(file);
    std::string bytes(static_cast<size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    EXPECT_EQ(std::fread(&bytes[0], 1, bytes.size(), file), bytes.size());
    std::fclose(file);
    return bytes;
}

// The layer table of older drawing files: 256 slots, none named.
void WriteOldLayerTable(std::FILE* file) {
    WriteByteValue(file, kFileBinaryDrawing, 0);
    for (int i = 0; i < 3; ++i)
        WriteShortValue(file, kFileBinaryDrawing, 0);
    for (int i = 0; i < 2 * 256; ++i)
        WriteByteValue(file, kFileBinaryDrawing, 1);
    for (int i = 0; i < 256; ++i)
        WriteReferenceValue(file, kFileBinaryDrawing, 0);
    for (int i = 0; i < 2 * 256; ++i)
        WriteByteValue(file, kFileBinaryDrawing, 0);
    for (int i = 0; i < 256; ++i)
        WriteShortValue(file, kFileBinaryDrawing, 0);
}

// The geometry engine's command tool, when installed.
std::string DrawTool() {
    for (const char* name : {"occt-draw", "DRAWEXE"}) {
        const std::string command = std::string("command -v ") + name + " 2>/dev/null";
        if (std::FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512] = {};
            const bool found = std::fgets(buffer, sizeof buffer, pipe) != nullptr;
            pclose(pipe);
            if (found) {
                std::string path(buffer);
                path.erase(path.find_last_not_of("\r\n") + 1);
                return path;
            }
        }
    }
    return std::string();
}

std::string RunDraw(const std::string& tool, const std::string& script) {
    const std::string command = "timeout 120 " + tool + " -b -f " + script + " 2>&1";
    std::string output;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, got);
        pclose(pipe);
    }
    return output;
}

} // namespace

TEST_F(AcisSatFileTest, BoxCircleAndPointComeBackIntoAnotherDrawing) {
    AddBox(2, 3, 4, RgbColor{200, 40, 10});
    AddCircle(Vec3{5, 0, 0}, 1, RgbColor{0, 0, 255});
    AddPoint(7, 8, 9);
    const std::string path = Path("three.sat");
    ASSERT_EQ(Export(path, 1), 1);
    EXPECT_EQ(Bytes(path).compare(0, 5, "MVKT "), 0);
    EXPECT_NE(Bytes(path).find("Morvelta v4"), std::string::npos);
    drawing_.Clear(true);

    ASSERT_EQ(Import(path), 1);
    const std::vector<DrawingEntity*> read = Entities();
    ASSERT_EQ(read.size(), 3u);
    ASSERT_EQ(read[0]->Kind(), 4);
    EXPECT_EQ(read[0]->attributes.subtype, 16);
    EXPECT_NEAR(Volume(static_cast<BODY*>(AcisGetEntity(read[0]))), 24, 1e-6);
    ASSERT_NE(read[0]->extents, nullptr) << "the solid is measured for the zoom after the import";
    const Vec3 size = read[0]->extents->worldMax - read[0]->extents->worldMin;
    EXPECT_NEAR(size.x, 2, 1e-6) << "measured whole without facets";
    EXPECT_NEAR(size.y, 3, 1e-6);
    EXPECT_NEAR(size.z, 4, 1e-6);
    RgbColor colour;
    read[0]->GetColor(colour);
    EXPECT_EQ(colour.red, 200);
    EXPECT_EQ(colour.green, 40);
    EXPECT_EQ(colour.blue, 10);
    EXPECT_EQ(read[1]->GetFamily(), 1) << "the circle comes back as a curve";
    read[1]->GetColor(colour);
    EXPECT_EQ(colour.blue, 255);
    ASSERT_EQ(read[2]->GetFamily(), 8);
    ASSERT_GT(read[2]->pointCount, 0);
    EXPECT_NEAR(read[2]->points[0].x, 7, 1e-9);
    EXPECT_NEAR(read[2]->points[0].y, 8, 1e-9);
    EXPECT_NEAR(read[2]->points[0].z, 9, 1e-9);
}

TEST_F(AcisSatFileTest, NothingToExportWritesNothingAndAnswersZero) {
    AddCircle(Vec3{0, 0, 0}, 1, RgbColor{0, 0, 255});
    std::FILE* file = std::fopen(Path("none.sat").c_str(), "wb");
    EXPECT_EQ(AcisExportSatFile(file, 0, 1, 1, 16, 0, 10, 0, 1, 1), 0);
    std::fclose(file);
    EXPECT_EQ(fs::file_size(Path("none.sat")), 0u);
}

TEST_F(AcisSatFileTest, AFailedSaveIsReportedAndAnswersZero) {
    AddBox(1, 1, 1, RgbColor{255, 0, 0});
    Write(Path("readonly.sat"), "");
    std::FILE* file = std::fopen(Path("readonly.sat").c_str(), "rb"); // a stream that takes no writing
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(AcisExportSatFile(file, 1, 1, 1, 16, 0, 10, 0, 1, 1), 0);
    std::fclose(file);
    EXPECT_EQ(Text(SYS_LastScriptedBox().caption), Numbered(1));
    EXPECT_NE(AcisGetEntity(Entities()[0]), nullptr) << "the drawing's body stays";
}

// A millimetre drawing exported in drawing units holds coordinates 25.4 times larger with units 1.0; read
// back, every file is scaled to inches by its units, and a file without units is taken as millimetres.
TEST_F(AcisSatFileTest, UnitsOfExportAndImport) {
    prefs_.unitsGroup->unit = kUnitMillimetre;
    AddBox(2, 3, 4, RgbColor{0, 255, 0});
    const std::string mm = Path("mm.sat");
    ASSERT_EQ(Export(mm, 1), 1);
    std::vector<ENTITY*> raw = Restore(mm);
    EXPECT_DOUBLE_EQ(get_file_info().units(), 1.0);
    ASSERT_EQ(raw.size(), 1u);
    EXPECT_NEAR(BoxWidth(raw[0]), 2 * 25.4, 1e-5);
    api_del_entity(raw[0]);
    EXPECT_NEAR(BoxWidth(AcisGetEntity(Entities()[0])), 2, 1e-6) << "the drawing's own body is not scaled";

    const std::string inches = Path("inches.sat");
    ASSERT_EQ(Export(inches, 0), 1);
    raw = Restore(inches);
    EXPECT_DOUBLE_EQ(get_file_info().units(), 25.4);
    EXPECT_NEAR(BoxWidth(raw[0]), 2, 1e-6);
    api_del_entity(raw[0]);

    // The bare text form of the geometry engine, without our header: no units recorded.
    const std::string bare = Path("bare.brep");
    Write(bare, FirstShapeText(Bytes(inches)));
    drawing_.Clear(true);
    struct Case {
        std::string path;
        double width;
    };
    for (const Case& c : {Case{mm, 2.0}, Case{inches, 2.0}, Case{bare, 2 / 25.4}}) {
        SCOPED_TRACE(c.path);
        ASSERT_EQ(Import(c.path), 1);
        ASSERT_EQ(Entities().size(), 1u);
        EXPECT_EQ(Entities()[0]->Kind(), 4);
        EXPECT_NEAR(BoxWidth(AcisGetEntity(Entities()[0])), c.width, 1e-6 * c.width);
        drawing_.Clear(true);
    }
}

// Damaged files give one error box and leave the drawing as it was.
TEST_F(AcisSatFileTest, DamagedFilesAreRefusedWithOneErrorAndTheDrawingUnchanged) {
    AddBox(1, 2, 3, RgbColor{255, 0, 0});
    const std::string good = Path("good.sat");
    ASSERT_EQ(Export(good, 0), 1);
    const std::string bytes = Bytes(good);
    const size_t headerEnd = bytes.find("\r\n") + 2;
    std::string badChecksum = bytes;
    badChecksum[headerEnd + 40] ^= 0x01;
    std::string hugeLength = bytes;
    hugeLength.replace(5, bytes.find(' ', 7) - 5, "1 4000000000");
    std::string wrongHeader = bytes;
    wrongHeader.replace(0, 4, "MVKX");
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"truncated", bytes.substr(0, bytes.size() / 2)},
        {"header only", bytes.substr(0, headerEnd)},
        {"wrong header", wrongHeader},
        {"huge length", hugeLength},
        {"bad checksum", badChecksum},
        {"text", "solid box 1 2 3\r\n"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        const std::string path = Path("damaged.sat");
        Write(path, content);
        SYS_ScriptBoxAnswer(SysButtonOk); // a second box would find no answer and fail the test
        EXPECT_EQ(Import(path), 0);
        EXPECT_EQ(Text(SYS_LastScriptedBox().caption), Numbered(1));
        SYS_EndScriptedAnswers();
        ASSERT_EQ(Entities().size(), 1u);
        EXPECT_NEAR(Volume(static_cast<BODY*>(AcisGetEntity(Entities()[0]))), 6, 1e-9);
    }
}

TEST_F(AcisSatFileTest, TopLevelPartsOfBodiesGiveOneWarningAndNothing) {
    WIRE wire;
    LUMP lump;
    SHELL shell;
    LOOP loop;
    COEDGE coedge;
    const std::pair<ENTITY*, uint32_t> cases[] = {
        {&wire, 5}, {&lump, 6}, {&shell, 7}, {&loop, 8}, {&coedge, 9}};
    for (const auto& [entity, message] : cases) {
        SCOPED_TRACE(message);
        SYS_ScriptBoxAnswer(SysButtonOk);
        EXPECT_EQ(AcisMakeEntityFromKernel(entity), 0);
        EXPECT_EQ(Text(SYS_LastScriptedBox().text), Numbered(message));
        EXPECT_EQ(Text(SYS_LastScriptedBox().caption), Numbered(4));
        SYS_EndScriptedAnswers();
    }
    EXPECT_TRUE(Entities().empty());
}

TEST_F(AcisSatFileTest, ABodyOfVerticesGivesOnePointEach) {
    BODY* box = BoxAt(0, 0, 0, 1, 1, 1);
    ENTITY_LIST list;
    api_get_vertices(box, list);
    for (int i = 0; i < list.count(); ++i)
        EXPECT_EQ(AcisImportVertex(list[i]), 1);
    api_del_entity(box);
    ASSERT_EQ(Entities().size(), 8u);
    double sum = 0;
    for (DrawingEntity* point : Entities())
        sum += point->points[0].x + point->points[0].y + point->points[0].z;
    EXPECT_NEAR(sum, 12, 1e-9);
}

// The BREP part of an exported file is a valid shape of the same volume for the geometry engine's own
// tool, and a box that tool saves imports as a solid, scaled as millimetres.
TEST_F(AcisSatFileTest, TheGeometryEngineToolReadsTheExportAndWritesWhatImports) {
    const std::string tool = DrawTool();
    if (tool.empty())
        GTEST_SKIP() << "the geometry engine's command tool (Debian occt-draw) is not installed";
    AddBox(2, 3, 4, RgbColor{10, 20, 30});
    const std::string sat = Path("box.sat");
    ASSERT_EQ(Export(sat, 0), 1);
    const std::string shape = FirstShapeText(Bytes(sat));
    ASSERT_FALSE(shape.empty());
    Write(Path("box.brep"), shape);
    const std::string saved = Path("saved.brep");
    std::ofstream(Path("check.tcl")) << "pload MODELING\n"
                                     << "restore " << Path("box.brep") << " b\n"
                                     << "puts \"check: [checkshape b]\"\n"
                                     << "puts \"props: [vprops b]\"\n"
                                     << "box c 10 20 30\n"
                                     << "save c " << saved << "\n"
                                     << "exit\n";
    const std::string output = RunDraw(tool, Path("check.tcl"));
    EXPECT_NE(output.find("check: This shape seems to be valid"), std::string::npos) << output;
    const size_t mass = output.find("Mass :");
    ASSERT_NE(mass, std::string::npos) << output;
    EXPECT_NEAR(std::atof(output.c_str() + mass + 6), 24, 1e-6) << output;

    drawing_.Clear(true);
    ASSERT_EQ(Import(saved), 1);
    ASSERT_EQ(Entities().size(), 1u);
    EXPECT_EQ(Entities()[0]->Kind(), 4);
    EXPECT_EQ(Entities()[0]->attributes.subtype, 16);
    const double inch = 1 / 25.4;
    EXPECT_NEAR(Volume(static_cast<BODY*>(AcisGetEntity(Entities()[0]))), 6000 * inch * inch * inch, 1e-9);
}

// An older native drawing file keeps every body in one block at its end: each solid read waits for its
// body and is bound to it; a solid whose body the block lacks is erased (kept for undo) with a beep, and
// the file reads on.
TEST_F(AcisSatFileTest, AnOlderDrawingBindsTheBodiesOfItsBlockAndErasesSolidsWithout) {
    SolidEntity* small = AddBox(1, 1, 1, RgbColor{255, 0, 0});
    AddBox(2, 3, 4, RgbColor{0, 0, 255});
    SolidEntity* third = AddBox(1, 2, 1, RgbColor{0, 255, 0});
    const int32_t smallId = small->attributes.entityId;
    const std::string path = Path("old.mvu");
    const std::u16string wide(path.begin(), path.end());
    const int16_t savedVersion = GetSaveFileVersion();
    // The body in the old layout (master version 1) under a header this program reads.
    SetSaveFileVersion(5);
    SetHeaderVersion(HeaderVersionOf(13));
    std::FILE* out = OpenDrawingFile(kFileBinaryDrawing, kFileModeWrite, wide.c_str(), nullptr);
    ASSERT_NE(out, nullptr);
    DrawingFileName reference = DrawingFileName::FromPath(wide.c_str());
    ASSERT_TRUE(WriteDrawingFile(reference, false, out, kFileBinaryDrawing));
    // The writer keeps the layer tree in today's form; older files hold the fixed table of 256 layers.
    std::string bytes = Bytes(path);
    const std::string layers = Written([&](std::FILE* f) { layers_.WriteLayers(f, kFileBinaryDrawing, 5); });
    const size_t at = bytes.find(layers);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find(layers, at + 1), std::string::npos);
    bytes.replace(at, layers.size(), Written(WriteOldLayerTable));
    // The block at the end holds the first two bodies only.
    AcisDeleteBody(third);
    const std::string block = Written([](std::FILE* f) { AcisSaveDrawingBodies(f, 16, 0, 1); });
    const size_t blockAt = bytes.rfind("MVKT ");
    ASSERT_NE(blockAt, std::string::npos);
    bytes.replace(blockAt - 4, std::string::npos, Written([&](std::FILE* f) {
                                                      WriteLongValue(f, kFileBinaryDrawing,
                                                                     int32_t(4 + block.size()));
                                                  }) + block);
    Write(path, bytes);
    SetSaveFileVersion(savedVersion);
    drawing_.Clear(true);

    const int beeps = SYS_BeepCount();
    double version = 0;
    std::FILE* in = OpenDrawingFile(kFileBinaryDrawing, kFileModeRead, wide.c_str(), &version);
    ASSERT_NE(in, nullptr);
    reference.stream = in;
    ASSERT_TRUE(ReadDrawingEntities(reference, kFileBinaryDrawing, nullptr, version, 101, 1, 1));
    CloseDrawingFile(in, kFileBinaryDrawing);
    const std::vector<DrawingEntity*> read = Entities();
    ASSERT_EQ(read.size(), 3u);
    ASSERT_NE(AcisGetEntity(read[0]), nullptr);
    EXPECT_NEAR(Volume(static_cast<BODY*>(AcisGetEntity(read[0]))), 1, 1e-6);
    EXPECT_EQ(AcisGetId(AcisGetEntity(read[0])), smallId);
    ASSERT_NE(AcisGetEntity(read[1]), nullptr);
    EXPECT_NEAR(Volume(static_cast<BODY*>(AcisGetEntity(read[1]))), 24, 1e-6);
    EXPECT_EQ(read[0]->attributes.erased, kErasedNone);
    EXPECT_EQ(AcisGetEntity(read[2]), nullptr);
    EXPECT_EQ(read[2]->attributes.erased, kErasedUndoable);
    EXPECT_GT(SYS_BeepCount(), beeps);
}

// A drawing of many solids opens with each body in its own solid, in order, the bodies read together at
// the end of the records; a damaged body among them refuses the open with one error and leaves the
// drawing open as it was.
TEST_F(AcisSatFileTest, ADrawingOfManySolidsBindsEachBodyAndADamagedOneRefusesTheOpen) {
    constexpr int kSolids = 10;
    std::vector<SolidEntity*> saved;
    for (int i = 0; i < kSolids; ++i)
        saved.push_back(AddBox(1, 1, 1 + i, RgbColor{uint8_t(20 * i), 0, 0}));
    const std::string path = Path("solids.mvu");
    const std::u16string wide(path.begin(), path.end());
    const int16_t savedVersion = GetSaveFileVersion();
    SetSaveFileVersion(13);
    SetHeaderVersion(HeaderVersionOf(13));
    std::FILE* out = OpenDrawingFile(kFileBinaryDrawing, kFileModeWrite, wide.c_str(), nullptr);
    ASSERT_NE(out, nullptr);
    DrawingFileName reference = DrawingFileName::FromPath(wide.c_str());
    ASSERT_TRUE(WriteDrawingFile(reference, false, out, kFileBinaryDrawing));
    SetSaveFileVersion(savedVersion);
    const std::string sound = Bytes(path);
    // The packed body of the seventh solid, as its record holds it.
    const std::string block =
        Written([&](std::FILE* f) { AcisSaveBodyToFile(saved[6], f, kFileBinaryDrawing, 13); });
    const size_t blockAt = sound.find(block);
    ASSERT_NE(blockAt, std::string::npos);
    drawing_.Clear(true);
    SolidEntity* kept = AddBox(2, 2, 2, RgbColor{0, 0, 255});

    auto open = [&](const std::string& bytes) {
        Write(path, bytes);
        double version = 0;
        std::FILE* in = OpenDrawingFile(kFileBinaryDrawing, kFileModeRead, wide.c_str(), &version);
        EXPECT_NE(in, nullptr);
        reference.stream = in;
        const bool read =
            in && ReadDrawingEntities(reference, kFileBinaryDrawing, nullptr, version, 101, 1, 1);
        if (in)
            CloseDrawingFile(in, kFileBinaryDrawing);
        return read;
    };
    std::string damaged = sound;
    damaged[blockAt + 20] ^= 0x5A;
    SYS_ScriptBoxAnswer(SysButtonOk); // a second box would find no answer and fail the test
    EXPECT_FALSE(open(damaged));
    SYS_EndScriptedAnswers();
    ASSERT_EQ(Entities().size(), 1u);
    EXPECT_EQ(Entities()[0], kept);
    EXPECT_NEAR(Volume(kept->body), 8, 1e-9);

    ASSERT_TRUE(open(sound));
    const std::vector<DrawingEntity*> read = Entities();
    ASSERT_EQ(read.size(), 1u + kSolids);
    for (int i = 0; i < kSolids; ++i) {
        ASSERT_NE(AcisGetEntity(read[1 + i]), nullptr) << i;
        EXPECT_NEAR(Volume(static_cast<BODY*>(AcisGetEntity(read[1 + i]))), 1 + i, 1e-6) << i;
    }
}

// Bodies carry the id of the entity they were saved for: one whose id belongs to no waiting entity is not
// bound to whichever entity comes next.
TEST_F(AcisSatFileTest, ABlockBodyIsBoundOnlyToTheEntityOfItsId) {
    SolidEntity* first = AddBox(1, 1, 1, RgbColor{255, 0, 0});
    SolidEntity* second = AddBox(2, 2, 2, RgbColor{0, 0, 255});
    const std::string path = Path("block.sat");
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_EQ(AcisSaveDrawingBodies(out, 16, 0, 1), 1);
    std::fclose(out);
    // The drawing read again: both wait; the first has another id now, the second keeps its own.
    AcisDeleteBody(first);
    AcisDeleteBody(second);
    AcisSetEntity(first, AcisStoredBodyPlaceholder());
    AcisSetEntity(second, AcisStoredBodyPlaceholder());
    first->attributes.entityId = 9001;
    first->fileId = 9001;
    EXPECT_EQ(AcisCountStoredBodies(nullptr), 2);

    std::FILE* in = std::fopen(path.c_str(), "rb");
    EXPECT_EQ(AcisImportSatFile(DrawingFileName(), in, 1, nullptr, 0), 1);
    std::fclose(in);
    EXPECT_EQ(AcisGetEntity(first), nullptr);
    EXPECT_EQ(first->attributes.erased, kErasedUndoable);
    ASSERT_NE(AcisGetEntity(second), nullptr);
    EXPECT_NEAR(Volume(static_cast<BODY*>(AcisGetEntity(second))), 8, 1e-6);
}

// A block that cannot be restored leaves no entity waiting, and one kernel error box says so.
TEST_F(AcisSatFileTest, AnUnreadableBlockClearsEveryPlaceholder) {
    SolidEntity* solid = AddBox(1, 1, 1, RgbColor{255, 0, 0});
    AcisDeleteBody(solid);
    AcisSetEntity(solid, AcisStoredBodyPlaceholder());
    Write(Path("bad.sat"), "MVKT 1 10 00000000\r\n0123456789");
    std::FILE* in = std::fopen(Path("bad.sat").c_str(), "rb");
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(AcisImportSatFile(DrawingFileName(), in, 1, nullptr, 0), 0);
    std::fclose(in);
    EXPECT_EQ(Text(SYS_LastScriptedBox().caption), Numbered(1));
    EXPECT_EQ(AcisGetEntity(solid), nullptr);
    EXPECT_EQ(AcisCountStoredBodies(nullptr), 0);
}

// The drawing the acceptance suite exports as SAT and imports again: an orange box, a blue circle beside
// it and a point, as the writer writes them. MORVELTA_UPDATE_FIXTURES=1 writes it anew.
TEST_F(AcisSatFileTest, TheShippedBoxCircleAndPointDrawingReads) {
    const std::string fixture = std::string(MORVELTA_TEST_DATA) + "/AcisGEI/BoxCirclePoint.mvu";
    const std::string path = std::getenv("MORVELTA_UPDATE_FIXTURES") ? fixture : Path("fixture.mvu");
    const std::u16string wide(path.begin(), path.end());
    if (std::getenv("MORVELTA_UPDATE_FIXTURES")) {
        fs::create_directories(fs::path(fixture).parent_path());
        AddBox(2, 3, 4, RgbColor{255, 128, 0});
        AddCircle(Vec3{5, 1.5, 0}, 1.5, RgbColor{0, 0, 255});
        AddPoint(-2, 1.5, 0);
        SetSaveFileVersion(13);
        SetHeaderVersion(HeaderVersionOf(13));
        std::FILE* out = OpenDrawingFile(kFileBinaryDrawing, kFileModeWrite, wide.c_str(), nullptr);
        ASSERT_NE(out, nullptr);
        const long header = std::ftell(out);
        DrawingFileName reference = DrawingFileName::FromPath(wide.c_str());
        ASSERT_TRUE(WriteDrawingFile(reference, false, out, kFileBinaryDrawing));
        // Shown zoomed to its extents when opened (the byte after the background colour).
        std::string bytes = Bytes(path);
        bytes[size_t(header + 4)] = 1;
        Write(path, bytes);
        drawing_.Clear(true);
    }
    const std::u16string shipped(fixture.begin(), fixture.end());
    double version = 0;
    std::FILE* in = OpenDrawingFile(kFileBinaryDrawing, kFileModeRead, shipped.c_str(), &version);
    ASSERT_NE(in, nullptr);
    DrawingFileName reference = DrawingFileName::FromPath(shipped.c_str());
    reference.stream = in;
    ASSERT_TRUE(ReadDrawingEntities(reference, kFileBinaryDrawing, nullptr, version, 101, 1, 1));
    CloseDrawingFile(in, kFileBinaryDrawing);
    const std::vector<DrawingEntity*> read = Entities();
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0]->Kind(), 4);
    EXPECT_NEAR(Volume(static_cast<BODY*>(AcisGetEntity(read[0]))), 24, 1e-6);
    EXPECT_EQ(read[1]->GetFamily(), 1);
    EXPECT_EQ(read[2]->GetFamily(), 8);
}

// The kernel save version of every native file version, read from the version being written.
TEST_F(AcisSatFileTest, TheKernelSaveVersionFollowsTheFileVersionBeingWritten) {
    const int16_t saved = GetSaveFileVersion();
    const int expected[][2] = {{0, 4},  {1, 5},  {2, 5},   {3, 16},  {4, 16},  {5, 6},   {6, 7},   {7, 8},
                               {8, 12}, {9, 13}, {10, 14}, {11, 14}, {12, 15}, {13, 16}, {14, 16}, {-1, 16}};
    for (const auto& row : expected) {
        SCOPED_TRACE(row[0]);
        SetSaveFileVersion(static_cast<int16_t>(row[0]));
        int major = -7, minor = -7;
        EXPECT_EQ(AcisSaveVersionForFile(&major, &minor), static_cast<double>(row[1]));
        EXPECT_EQ(major, row[1]);
        EXPECT_EQ(minor, 0);
        EXPECT_EQ(AcisSaveVersionForFile(nullptr, nullptr), static_cast<double>(row[1]));
    }
    SetSaveFileVersion(saved);
}

// Progress of a kernel restore shows only for data of 256 entities and 25,000 bytes or more, then for
// every entity under text 11.
TEST_F(AcisSatFileTest, RestoreProgressShowsOnlyForLargeData) {
    ASSERT_TRUE(SYS_InitDialogClasses());
    ASSERT_TRUE(SYS_RegisterWindowClasses());
    gQuickBar = new QuickBar();
    state_->busyFeedback = 1;
    state_->currentWindow = 0;
    struct Case {
        const char* what;
        int count, index;
        long size;
        int answer;
        int interval;     // after the call
        int shownPercent; // -1: nothing shown
    };
    const Case cases[] = {
        {"count not known", 0, 0, 100000, 0, 1, -1}, {"255 entities", 255, 0, 100000, -1, 12, -1},
        {"24,999 bytes", 300, 0, 24999, -1, 15, -1}, {"large", 300, 0, 25000, 0, 1, 0},
        {"size not known", 300, 0, 0, 0, 1, 0},      {"half way", 300, 150, 100000, 0, 15, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EndProgress(1);
        restore_progress_data data(c.count, c.index, c.size);
        EXPECT_EQ(AcisRestoreProgress(&data), c.answer);
        EXPECT_EQ(data.interval(), c.interval);
        if (c.shownPercent < 0) {
            EXPECT_EQ(gQuickBar->progress, nullptr);
            continue;
        }
        ASSERT_NE(gQuickBar->progress, nullptr);
        EXPECT_EQ(Text(gQuickBar->progress->label1), Numbered(11));
        EXPECT_EQ(gQuickBar->progress->Position1(), c.shownPercent);
    }
    EndProgress(1);
    delete gQuickBar;
    gQuickBar = nullptr;
}
