// The drawing body: empty drawings and drawings with entities, links, layers and placeholders written
// and read back identically in both encodings and every save version; drawings saved by an earlier
// build opened and saved again to the same bytes; damaged files refused without touching the drawing
// already open; the preview picture through the file.
#include "Files/DrawingBody.h"

#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/ConicEntity.h"
#include "Curves/EllipseEntity.h"
#include "Curves/LineEntity.h"
#include "Curves/NurbDataClass.h"
#include "Curves/PointEntity.h"
#include "Curves/SplineEntity.h"
#include "Drafting/DimensionCommands.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/HatchEntity.h"
#include "Drafting/IconMarkerEntity.h"
#include "Drafting/LineStyleTable.h"
#include "Drafting/PolygonEntity.h"
#include "Drafting/RasterMarkerEntity.h"
#include "Drafting/SymbolInstanceEntity.h"
#include "Drafting/TextEntity.h"

#include "Files/DrawingFileName.h"
#include "Files/DrawingFileSettings.h"
#include "Files/DrawingPreview.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/DynArray.h"
#include "Foundation/Memory.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/EntityRecord.h"
#include "Model/GroupEntity.h"
#include "Model/HotspotEntity.h"
#include "Model/LayerTree.h"
#include "Model/SnapManager.h"
#include "Model/StringPairEntity.h"
#include "Model/UnknownKindEntity.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysBitmapPlanes.h"
#include "Platform/SysFolders.h"
#include "Platform/SysImages.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidPrimitives.h"
#include "Solids/SurfaceEntity.h"
#include "Views/CameraAnimation.h"
#include "Views/CoordSystem.h"
#include "Views/LightEntity.h"
#include "Views/LightingRecord.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A drawing of its own (entity list, layers, application state) for as long as it lives.
class Drawing {
public:
    Drawing() : savedDrawing_(gDrawing), savedLayers_(gLayers), savedState_(gAppState) { Install(); }
    ~Drawing() {
        list.Clear(true);
        gDrawing = savedDrawing_;
        gLayers = savedLayers_;
        gAppState = savedState_;
    }
    void Install() {
        gDrawing = &list;
        gLayers = &layers;
        gAppState = &state;
    }
    int Count() const {
        int n = 0;
        for (EntityListNode* node = list.head; node; node = node->next)
            ++n;
        return n;
    }
    DrawingEntity* At(int index) const {
        EntityListNode* node = list.head;
        while (node && index-- > 0)
            node = node->next;
        return node ? node->entity : nullptr;
    }

    AppState state;
    EntityList list;
    LayerTree layers{true}; // a new drawing's layers

private:
    EntityList* savedDrawing_;
    LayerTree* savedLayers_;
    AppState* savedState_;
};

DrawingEntity* AddBare(Drawing& drawing, const char16_t* name, uint16_t layer, int points) {
    auto* entity = new DrawingEntity;
    entity->attributes.kind = 27;
    entity->attributes.subtype = 3;
    entity->attributes.layer = layer;
    entity->SetName(String(name));
    if (points > 0) {
        std::vector<Vec3> at;
        for (int i = 0; i < points; ++i)
            at.push_back(Vec3{i * 1.5, -i / 3.0, 1e-7 * i});
        entity->SetPoints(at.data(), points);
    }
    drawing.list.AddEntity(entity);
    return entity;
}

// A placeholder as the reader leaves it for a record of a kind this program does not build.
DrawingEntity* AddPlaceholder(Drawing& drawing, uint8_t storedKind, int bytes) {
    auto* entity = new UnknownKindEntity;
    entity->storedKind = storedKind;
    entity->rawLength = bytes;
    entity->rawData = static_cast<uint8_t*>(AllocBlock(static_cast<size_t>(bytes)));
    for (int i = 0; i < bytes; ++i)
        entity->rawData[i] = static_cast<uint8_t>(i * 7 + 1);
    drawing.list.AddEntity(entity);
    return entity;
}

// Layers, bare entities on them, a link between two of them and two placeholders.
void Populate(Drawing& drawing) {
    const String parts(u"Parts"), bolts(u"Bolts"), notes(u"Notes");
    const uint16_t partsId = drawing.layers.CreateLayer(&parts, kRootLayer, false);
    const uint16_t boltsId = drawing.layers.CreateLayer(&bolts, partsId, false);
    drawing.layers.CreateLayer(&notes, kRootLayer, false);
    DrawingEntity* a = AddBare(drawing, u"Alpha", partsId, 3);
    DrawingEntity* b = AddBare(drawing, u"Beta", boltsId, 0);
    AddPlaceholder(drawing, 42, 20);
    AddPlaceholder(drawing, 12, 45);
    AddBare(drawing, u"", boltsId, 1);
    auto* text = new TextEntity(Vec3{1, 2, 0}, u"Note text");
    text->attributes.layer = partsId;
    drawing.list.AddEntity(text);
    CreateLink(a, b, kLinkFeature, 0, kLinkPlain);
}

// One damage done to the bytes of a good file, whose header ends at `header`.
struct Damage {
    const char* what;
    std::function<void(std::string& bytes, long header)> apply;
};

class DrawingBodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("drawingbody-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        savedVersion = GetSaveFileVersion();
        // One window view for every drawing of the test: a view made afresh would take a new id.
        savedView = gWindowView;
        gWindowView = &view;
    }
    void TearDown() override {
        SetSaveFileVersion(savedVersion);
        SetBinaryCharWidth(3);
        gWindowView = savedView;
        SYS_EndScriptedAnswers();
        fs::remove_all(folder);
    }

    std::u16string Path(const std::string& name) const {
        const std::string text = (folder / name).string();
        return std::u16string(text.begin(), text.end());
    }
    std::string Bytes(const std::string& name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }

    // Writes the current drawing; the header's size comes back in `headerSize`.
    bool Write(const std::string& name, int type, int version, long* headerSize = nullptr) {
        SetSaveFileVersion(static_cast<int16_t>(version));
        SetHeaderVersion(HeaderVersionOf(version));
        std::FILE* file = OpenDrawingFile(type, kFileModeWrite, Path(name).c_str(), nullptr);
        if (!file)
            return false;
        if (headerSize)
            *headerSize = std::ftell(file);
        DrawingFileName reference = DrawingFileName::FromPath(Path(name).c_str());
        if (WriteDrawingFile(reference, false, file, static_cast<int16_t>(type)))
            return true;
        CloseDrawingFile(file, type);
        return false;
    }

    // Reads a file into the current drawing.
    bool Read(const std::string& name, int type, DrawingFileSettings* settings = nullptr) {
        double version = 0;
        std::FILE* file = OpenDrawingFile(type, kFileModeRead, Path(name).c_str(), &version);
        if (!file)
            return false;
        DrawingFileName reference = DrawingFileName::FromPath(Path(name).c_str());
        reference.stream = file;
        const bool ok =
            ReadDrawingEntities(reference, static_cast<int16_t>(type), settings, version, 101, 1, 1);
        CloseDrawingFile(file, type);
        return ok;
    }

    // The bytes of a drawing made by Populate, written at version 13; empty when the write fails.
    std::string PopulatedFile(int type, long* header) {
        Drawing source;
        Populate(source);
        return Write("good", type, 13, header) ? Bytes("good") : std::string();
    }
    // Reads each damaged copy of a good file over an open drawing: every one fails, and the drawing keeps
    // its entities and layers.
    template <size_t N>
    void ExpectEachDamageRefused(const std::string& good, long header, const Damage (&damages)[N], int type);

    fs::path folder;
    int16_t savedVersion = 13;
    ViewRecord view;
    ViewRecord* savedView = nullptr;
};

const int kTypes[] = {kFileTextDrawing, kFileBinaryDrawing};

template <size_t N>
void DrawingBodyTest::ExpectEachDamageRefused(const std::string& good, long header,
                                              const Damage (&damages)[N], int type) {
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::string bytes = good;
        damage.apply(bytes, header);
        ASSERT_NE(bytes, good);
        Put("bad", bytes);

        Drawing open;
        AddBare(open, u"Kept", 0, 2);
        AddBare(open, u"Also kept", 0, 0);
        DrawingEntity* first = open.At(0);
        const int layers = open.layers.CountLayers(kAllLayerTypes, true, -1);
        // A file the header already refuses is not opened at all; any other shows one warning.
        SYS_ScriptBoxAnswer(SysButtonOk);
        EXPECT_FALSE(Read("bad", type));
        SYS_EndScriptedAnswers();
        ASSERT_EQ(open.Count(), 2);
        EXPECT_EQ(open.At(0), first);
        EXPECT_EQ(first->pointCount, 2);
        EXPECT_EQ(open.layers.CountLayers(kAllLayerTypes, true, -1), layers);
    }
}

TEST_F(DrawingBodyTest, BinaryFileStartsWithTheMagic) {
    Drawing drawing;
    ASSERT_TRUE(Write("a.mv2", kFileBinaryDrawing, 13));
    EXPECT_EQ(Bytes("a.mv2").substr(0, 15), std::string("TRAX-PRO\x01\x02\x04\x04\x08\x04\x04", 15));
}

TEST_F(DrawingBodyTest, EveryVersionAndEncodingReadsBackIdentically) {
    for (int type : kTypes) {
        for (int version = 8; version <= 13; ++version) {
            SCOPED_TRACE("type " + std::to_string(type) + " version " + std::to_string(version));
            for (bool empty : {true, false}) {
                long header = 0;
                std::string first;
                {
                    Drawing source;
                    if (!empty)
                        Populate(source);
                    ASSERT_TRUE(Write("first", type, version, &header));
                    first = Bytes("first");
                }
                Drawing copy;
                ASSERT_TRUE(Read("first", type));
                EXPECT_EQ(copy.Count(), empty ? 0 : 6);
                EXPECT_EQ(GetHeaderEntityCount(), empty ? 0 : 6);
                ASSERT_TRUE(Write("second", type, version));
                const std::string second = Bytes("second");
                // The header differs only in its time of writing.
                ASSERT_GT(first.size(), static_cast<size_t>(header));
                EXPECT_TRUE(first.compare(header, std::string::npos, second, header, std::string::npos) == 0)
                    << "empty " << empty;
                if (empty)
                    continue;
                String name;
                EXPECT_TRUE(copy.At(0)->GetName(name).EqualsWide(u"Alpha"));
                EXPECT_EQ(copy.At(0)->pointCount, 3);
                EXPECT_EQ(copy.At(0)->points[2].x, 3.0);
                EXPECT_EQ(copy.At(2)->Kind(), kUnknownKind);
                EXPECT_EQ(static_cast<UnknownKindEntity*>(copy.At(3))->storedKind, 12);
                ASSERT_EQ(copy.At(5)->Kind(), kTextKind);
                EXPECT_EQ(std::u16string(static_cast<TextEntity*>(copy.At(5))->GetText()), u"Note text");
                DrawingEntity* linked = nullptr;
                EXPECT_TRUE(FindLinkedTo(copy.At(0)->links, kLinkFeature, 1, &linked));
                EXPECT_EQ(linked, copy.At(1));
                String layer;
                EXPECT_TRUE(
                    copy.layers.GetLayerName(copy.At(1)->attributes.layer, layer).EqualsWide(u"Bolts"));
                EXPECT_TRUE(
                    copy.layers.GetLayerName(copy.layers.GetParentId(copy.At(1)->attributes.layer), layer)
                        .EqualsWide(u"Parts"));
            }
        }
    }
}

// Lights, named coordinate systems and lighting records come back as themselves, not as placeholders
// that would only keep their bytes.
TEST_F(DrawingBodyTest, LightsCoordinateSystemsAndLightingRecordsReadBackAsThemselves) {
    for (int type : kTypes) {
        for (int version = 8; version <= 13; ++version) {
            SCOPED_TRACE("type " + std::to_string(type) + " version " + std::to_string(version));
            long header = 0;
            std::string first;
            {
                Drawing source;
                auto* light = new LightEntity(kLightSpot, Vec3{1, 2, 3}, Vec3{0, 0, -1}, 0.5);
                light->coneAngle = 30.0;
                source.list.AddEntity(light);
                auto* plane = new CoordSystem(kCoordSystemNamed);
                plane->SetName(String(u"Top plate"));
                plane->SetAxes(Vec3{0, 1, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{5, 6, 7});
                plane->UpdateWorldAxes();
                source.list.AddEntity(plane);
                auto* lighting = new LightingRecord;
                lighting->fields.level = 2.5f;
                std::strcpy(lighting->fields.recordName, "Hall");
                source.list.AddEntity(lighting);
                ASSERT_TRUE(Write("first", type, version, &header));
                first = Bytes("first");
            }
            Drawing copy;
            ASSERT_TRUE(Read("first", type));
            ASSERT_EQ(copy.Count(), 3);
            ASSERT_EQ(copy.At(0)->Kind(), kLightKind);
            auto* light = static_cast<LightEntity*>(copy.At(0));
            EXPECT_EQ(light->attributes.subtype, kLightSpot);
            EXPECT_DOUBLE_EQ(light->intensity, 0.5);
            EXPECT_DOUBLE_EQ(light->coneAngle, 30.0);
            EXPECT_EQ(light->points[0].z, 3.0);
            ASSERT_EQ(copy.At(1)->Kind(), kCoordSystemKind);
            Vec3 origin, x;
            auto* plane = static_cast<CoordSystem*>(copy.At(1));
            EXPECT_EQ(plane->GetOrigin(origin).y, 6.0);
            EXPECT_EQ(plane->GetXAxis(x).y, 1.0);
            String name;
            EXPECT_TRUE(plane->GetName(name).EqualsWide(u"Top plate"));
            ASSERT_EQ(copy.At(2)->Kind(), kLightingRecordKind);
            auto* lighting = static_cast<LightingRecord*>(copy.At(2));
            EXPECT_FLOAT_EQ(lighting->fields.level, 2.5f);
            EXPECT_STREQ(lighting->fields.recordName, "Hall");

            ASSERT_TRUE(Write("second", type, version));
            EXPECT_TRUE(
                first.compare(header, std::string::npos, Bytes("second"), header, std::string::npos) == 0);
        }
    }
}

TEST_F(DrawingBodyTest, CameraKeysReadBackAndUnknownKeyVersionsAreKeptAsTheyWere) {
    for (int type : kTypes) {
        SCOPED_TRACE(type);
        long header = 0;
        size_t commonSize = 0;
        {
            Drawing source;
            auto* key = new CameraAnimation;
            key->attributes.subtype = 5;
            const Vec3 at{1, 2, 3};
            key->SetPoints(&at, 1);
            key->fields.value4 = 2.5;
            key->SetUpVector(Vec3{0, 0.6, 0.8});
            source.list.AddEntity(key);
            ASSERT_TRUE(Write("key.mv2", type, 13, &header));
            std::FILE* scratch = std::tmpfile();
            WriteEntityCommon(scratch, type, key, 13);
            commonSize = static_cast<size_t>(std::ftell(scratch));
            std::fclose(scratch);
        }
        {
            Drawing copy;
            ASSERT_TRUE(Read("key.mv2", type));
            ASSERT_EQ(copy.Count(), 1);
            ASSERT_EQ(copy.At(0)->Kind(), kCameraAnimationKind);
            auto* key = static_cast<CameraAnimation*>(copy.At(0));
            EXPECT_EQ(key->attributes.subtype, 5);
            EXPECT_EQ(key->fields.value4, 2.5);
            EXPECT_EQ(key->fields.upVector.z, 0.8);
            EXPECT_EQ(key->points[0].y, 2.0);
        }
        if (type != kFileBinaryDrawing)
            continue;
        // Record versions 0 and 5: settings (21 bytes), the empty preview (4), the entity code (2), the
        // common record, then the key's sized record (4) and its version.
        std::string bytes = Bytes("key.mv2");
        const size_t version = static_cast<size_t>(header) + 21 + 4 + 2 + commonSize + 4;
        ASSERT_EQ(bytes[version + 1], 4);
        for (char later : {char{0}, char{5}}) {
            bytes[version + 1] = later;
            Put("later.mv2", bytes);
            Drawing copy;
            ASSERT_TRUE(Read("later.mv2", type));
            ASSERT_EQ(copy.Count(), 1);
            ASSERT_EQ(copy.At(0)->Kind(), kUnknownKind);
            EXPECT_EQ(static_cast<UnknownKindEntity*>(copy.At(0))->storedKind, kCameraAnimationKind);
        }
    }
}

TEST_F(DrawingBodyTest, HeaderCountsTheEntitiesWrittenNotThoseLookedAt) {
    Drawing source;
    Populate(source);
    source.At(1)->attributes.erased = kErasedUndoable; // not written from version 9
    ASSERT_TRUE(Write("a.mv2", kFileBinaryDrawing, 13));
    Drawing copy;
    ASSERT_TRUE(Read("a.mv2", kFileBinaryDrawing));
    EXPECT_EQ(GetHeaderEntityCount(), 5);
    EXPECT_EQ(copy.Count(), 5);
}

TEST_F(DrawingBodyTest, SelectionOnlyWithNothingSelectedWritesNoEntities) {
    Drawing source;
    Populate(source);
    SetSaveFileVersion(13);
    SetHeaderVersion(HeaderVersionOf(13));
    std::FILE* file = OpenDrawingFile(kFileBinaryDrawing, kFileModeWrite, Path("sel.mv2").c_str(), nullptr);
    ASSERT_NE(file, nullptr);
    DrawingFileName reference;
    ASSERT_TRUE(WriteDrawingFile(reference, true, file, kFileBinaryDrawing));
    Drawing copy;
    ASSERT_TRUE(Read("sel.mv2", kFileBinaryDrawing));
    EXPECT_EQ(GetHeaderEntityCount(), 0);
    EXPECT_EQ(copy.Count(), 0);
}

TEST_F(DrawingBodyTest, NewerOrOlderHeaderVersionsAreRefused) {
    Drawing drawing;
    DrawingFileName reference;
    std::FILE* file = std::tmpfile();
    reference.stream = file;
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_FALSE(ReadDrawingEntities(reference, kFileBinaryDrawing, nullptr, 6.55, 101, 1, 1));
    EXPECT_GE(SYS_LastScriptedBox().text.FindText(u"(655 / 654)"), 0);
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_FALSE(ReadDrawingEntities(reference, kFileBinaryDrawing, nullptr, 4.9, 101, 1, 1));
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_FALSE(ReadDrawingEntities(reference, kFileRawBytes, nullptr, 6.54, 101, 1, 1));
    std::fclose(file);
}

void PutShort(std::string& bytes, size_t at, int16_t value) {
    bytes[at] = static_cast<char>((value >> 8) & 0xFF);
    bytes[at + 1] = static_cast<char>(value & 0xFF);
}

// Offsets into a body written by Populate at version 13: the settings block, then the entities.
TEST_F(DrawingBodyTest, DamagedFilesFailAndLeaveTheOpenDrawingAlone) {
    long header = 0;
    const std::string good = PopulatedFile(kFileBinaryDrawing, &header);
    ASSERT_FALSE(good.empty());
    // In the binary encoding the settings take 4 + 1 + 4 + 6 x 2 bytes, then the preview group (a long
    // width 0, since no window is open), then the first entity code.
    const size_t firstCode = static_cast<size_t>(header) + 21 + 4;
    const Damage damages[] = {
        {"cut after the header", [](std::string& b, long h) { b.resize(static_cast<size_t>(h)); }},
        {"cut in the settings", [](std::string& b, long h) { b.resize(static_cast<size_t>(h) + 10); }},
        {"cut in the first entity", [=](std::string& b, long) { b.resize(firstCode + 30); }},
        {"cut before the end marker", [](std::string& b, long) { b.resize(b.size() * 2 / 3); }},
        {"cut in the trailing sections", [](std::string& b, long) { b.resize(b.size() - 6); }},
        {"kind 43", [=](std::string& b, long) { PutShort(b, firstCode, 43 * 256); }},
        {"negative code", [=](std::string& b, long) { PutShort(b, firstCode, -300); }},
        {"code that is not the record's kind",
         [=](std::string& b, long) { PutShort(b, firstCode, 4 * 256); }},
        {"placeholder's code that is not its record's kind",
         [](std::string& b, long) {
             // The code of the placeholder of kind 42, followed by its record version, made kind 38's.
             const size_t at = b.find(std::string("\x2A\x00\x00\x06", 4));
             ASSERT_NE(at, std::string::npos);
             PutShort(b, at, 38 * 256);
         }},
        {"record version 9", [=](std::string& b, long) { PutShort(b, firstCode + 2, 9); }},
        {"huge point count", [=](std::string& b, long) { b[firstCode + 4] = '\x7F'; }},
        {"preview announced with a huge size",
         [=](std::string& b, long) {
             PutShort(b, firstCode - 6, 1);                      // the misc flags
             b.replace(firstCode - 4, 4, "\x7F\xFF\xFF\xFF", 4); // width
         }},
        {"garbage everywhere after the settings",
         [=](std::string& b, long) {
             for (size_t i = firstCode; i < b.size(); ++i)
                 b[i] = static_cast<char>(0xA5 ^ i);
         }},
    };
    ExpectEachDamageRefused(good, header, damages, kFileBinaryDrawing);
}

// Replaces the first `what` after `from` with `with`; the damage must find its place.
void ReplaceFirst(std::string& bytes, const std::string& what, const std::string& with, size_t from = 0) {
    const size_t at = bytes.find(what, from);
    ASSERT_NE(at, std::string::npos) << what;
    bytes.replace(at, what.size(), with);
}

TEST_F(DrawingBodyTest, DamagedTextFilesFailAndLeaveTheOpenDrawingAlone) {
    long header = 0;
    const std::string good = PopulatedFile(kFileTextDrawing, &header);
    ASSERT_FALSE(good.empty());
    // The first entity's code (kind 27, subtype 3), its record version and its point count, each a line.
    const std::string firstEntity = "\r\n6915\r\n6\r\n3\r\n";
    ASSERT_NE(good.find(firstEntity), std::string::npos);
    const Damage damages[] = {
        {"cut after the header", [](std::string& b, long h) { b.resize(static_cast<size_t>(h)); }},
        {"cut in the settings", [](std::string& b, long) { b.resize(b.find("# Master Version") + 18); }},
        {"cut in the first entity", [&](std::string& b, long) { b.resize(b.find(firstEntity) + 40); }},
        {"cut before the end marker", [](std::string& b, long) { b.resize(b.size() / 2); }},
        {"cut in the trailing sections", [](std::string& b, long) { b.resize(b.size() - 6); }},
        {"kind 43", [&](std::string& b, long) { ReplaceFirst(b, firstEntity, "\r\n11008\r\n6\r\n3\r\n"); }},
        {"negative code",
         [&](std::string& b, long) { ReplaceFirst(b, firstEntity, "\r\n-300\r\n6\r\n3\r\n"); }},
        {"code that is not the record's kind",
         [&](std::string& b, long) { ReplaceFirst(b, firstEntity, "\r\n1024\r\n6\r\n3\r\n"); }},
        {"placeholder's code that is not its record's kind",
         [&](std::string& b, long) { ReplaceFirst(b, "\r\n10752\r\n6\r\n", "\r\n9728\r\n6\r\n"); }},
        {"code that is no number",
         [&](std::string& b, long) { ReplaceFirst(b, firstEntity, "\r\nzz\r\n6\r\n3\r\n"); }},
        {"record version 9",
         [&](std::string& b, long) { ReplaceFirst(b, firstEntity, "\r\n6915\r\n9\r\n3\r\n"); }},
        {"huge point count",
         [&](std::string& b, long) { ReplaceFirst(b, firstEntity, "\r\n6915\r\n6\r\n2000000000\r\n"); }},
        {"negative point count",
         [&](std::string& b, long) { ReplaceFirst(b, firstEntity, "\r\n6915\r\n6\r\n-5\r\n"); }},
        {"huge name length",
         [](std::string& b, long) { ReplaceFirst(b, "\r\n6\r\nAlpha\r\n", "\r\n99999999\r\nAlpha\r\n"); }},
        {"preview announced with a huge size",
         [](std::string& b, long) {
             ReplaceFirst(b, "# Preview Image Data\r\n0 ", "# Preview Image Data\r\n2147483647 ");
         }},
        {"garbage everywhere after the settings",
         [&](std::string& b, long) {
             for (size_t i = b.find(firstEntity); i < b.size(); ++i)
                 b[i] = static_cast<char>(0x21 + (i * 37) % 90);
         }},
    };
    ExpectEachDamageRefused(good, header, damages, kFileTextDrawing);
}

// Cut short at many lengths and damaged at many places: a read that fails leaves the open drawing as
// it was, one that succeeds only adds after it, and none crashes.
TEST_F(DrawingBodyTest, EveryCutAndEveryDamagedByteIsReadWithoutHarm) {
    // Damaged ids that still read move the id counter: it is put back for the tests that follow.
    const int32_t idCounter = PeekNextEntityId();
    for (int type : kTypes) {
        long header = 0;
        const std::string good = PopulatedFile(type, &header);
        ASSERT_FALSE(good.empty());
        std::vector<std::string> damaged;
        // Steps that are prime to the records' sizes reach every kind of field in a few hundred reads.
        for (size_t cut = static_cast<size_t>(header); cut < good.size(); cut += 31)
            damaged.push_back(good.substr(0, cut));
        // Binary bytes take their complement; text characters become a digit or a letter in turn, which
        // changes numbers or makes them unreadable.
        const size_t step = type == kFileBinaryDrawing ? 5 : 11;
        for (size_t at = static_cast<size_t>(header); at < good.size(); at += step) {
            std::string bytes = good;
            if (type == kFileBinaryDrawing)
                bytes[at] = static_cast<char>(~bytes[at]);
            else
                bytes[at] = at % 2 ? '9' : 'x'; // the step is odd: both occur
            if (bytes != good)
                damaged.push_back(bytes);
        }
        for (size_t i = 0; i < damaged.size(); ++i) {
            Put("bad", damaged[i]);
            Drawing open;
            DrawingEntity* kept = AddBare(open, u"Kept", 0, 2);
            SYS_ScriptBoxAnswer(SysButtonOk);
            const bool read = Read("bad", type);
            SYS_EndScriptedAnswers();
            ASSERT_EQ(open.At(0), kept) << type << " case " << i;
            ASSERT_EQ(kept->pointCount, 2) << type << " case " << i;
            if (!read) {
                ASSERT_EQ(open.Count(), 1) << type << " case " << i;
            }
        }
    }
    SetEntityIdCounterAfterRead(idCounter - 1);
}

TEST_F(DrawingBodyTest, ReadingAddsAfterTheEntitiesAlreadyThere) {
    {
        Drawing source;
        Populate(source);
        ASSERT_TRUE(Write("a.asc", kFileTextDrawing, 12));
    }
    Drawing open;
    DrawingEntity* kept = AddBare(open, u"Kept", 0, 1);
    ASSERT_TRUE(Read("a.asc", kFileTextDrawing));
    EXPECT_EQ(open.Count(), 7);
    EXPECT_EQ(open.At(0), kept);
}

// Reading lines into a drawing measures the drawing box of the lines there and those read, hidden ones
// left out, whether the lines read are linked (measured after all of them are regenerated) or not
// (measured as each one is).
TEST_F(DrawingBodyTest, ReadingMeasuresTheDrawingBoxOfTheEntitiesThereAndRead) {
    ViewRecord* const savedCurrent = gCurrentView;
    gCurrentView = &view;
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "linked" : "not linked");
        {
            Drawing source;
            auto* a = new LineEntity(Vec3{-4, 1, 0}, Vec3{2, 3, 0});
            auto* b = new LineEntity(Vec3{0, -7, 2}, Vec3{1, 1, 1});
            auto* hidden = new LineEntity(Vec3{-100, -100, -100}, Vec3{100, 100, 100});
            hidden->attributes.displayed = 0;
            for (LineEntity* e : {a, b, hidden})
                source.list.AddEntity(e);
            if (linked)
                CreateLink(a, b, kLinkFeature, 0, kLinkPlain);
            ASSERT_TRUE(Write("box.mvu", kFileBinaryDrawing, 13));
        }
        Drawing open;
        open.list.AddEntity(new LineEntity(Vec3{5, 0, -1}, Vec3{6, 0.5, 0}));
        ASSERT_TRUE(Read("box.mvu", kFileBinaryDrawing));
        ASSERT_EQ(open.Count(), 4);
        EXPECT_EQ(open.state.drawingMin.x, -4);
        EXPECT_EQ(open.state.drawingMin.y, -7);
        EXPECT_EQ(open.state.drawingMin.z, -1);
        EXPECT_EQ(open.state.drawingMax.x, 6);
        EXPECT_EQ(open.state.drawingMax.y, 3);
        EXPECT_EQ(open.state.drawingMax.z, 2);
    }
    gCurrentView = savedCurrent;
}

// The lines of an opened drawing hold no snap points until the snap search first asks for them, and
// then offer the ends and midpoint they were saved with.
TEST_F(DrawingBodyTest, LinesReadOfferTheirSnapPointsWhenFirstAsked) {
    struct Installed {
        SnapManager manager;
        SnapManager* const saved = gSnapManager;
        Installed() { gSnapManager = &manager; }
        ~Installed() { gSnapManager = saved; }
    } installed;
    SnapManager& snaps = installed.manager;
    {
        Drawing source;
        source.list.AddEntity(new LineEntity(Vec3{-4, 1, 0}, Vec3{2, 3, 0}));
        ASSERT_TRUE(Write("snaps.mvu", kFileBinaryDrawing, 13));
    }
    Drawing open;
    ASSERT_TRUE(Read("snaps.mvu", kFileBinaryDrawing));
    ASSERT_EQ(open.Count(), 1);
    DrawingEntity* line = open.At(0);
    EXPECT_EQ(line->snapPoints, nullptr);
    SnapPointCache* cache = snaps.GetSnapPointCache(line, false);
    int32_t n = 0;
    const Vec3* ends = snaps.AddSnapPoints(cache, SnapEndPoint, nullptr, &n);
    ASSERT_NE(ends, nullptr);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(ends[0].x, -4);
    EXPECT_EQ(ends[1].y, 3);
    const Vec3* middle = snaps.AddSnapPoints(cache, SnapMidpoint, nullptr, &n);
    ASSERT_NE(middle, nullptr);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(middle->x, -1);
    EXPECT_EQ(middle->y, 2);
}

TEST_F(DrawingBodyTest, RecordItsClassDeclinesIsKeptAndWrittenBackUnchanged) {
    long header = 0;
    size_t commonSize = 0;
    {
        Drawing source;
        auto* text = new TextEntity(Vec3{1, 2, 0}, u"Later layout");
        source.list.AddEntity(text);
        ASSERT_TRUE(Write("text.mv2", kFileBinaryDrawing, 13, &header));
        std::FILE* scratch = std::tmpfile();
        WriteEntityCommon(scratch, kFileBinaryDrawing, text, 13);
        commonSize = static_cast<size_t>(std::ftell(scratch));
        std::fclose(scratch);
    }
    // A text record of a layout version this program does not know: settings (21 bytes), the empty
    // preview (4), the entity code (2), the common record, then the text's sized record (4) and version.
    std::string bytes = Bytes("text.mv2");
    const size_t version = static_cast<size_t>(header) + 21 + 4 + 2 + commonSize + 4;
    ASSERT_EQ(bytes[version + 1], 4);
    bytes[version + 1] = 9;
    Put("later.mv2", bytes);

    Drawing copy;
    ASSERT_TRUE(Read("later.mv2", kFileBinaryDrawing));
    ASSERT_EQ(copy.Count(), 1);
    ASSERT_EQ(copy.At(0)->Kind(), kUnknownKind);
    EXPECT_EQ(static_cast<UnknownKindEntity*>(copy.At(0))->storedKind, kTextKind);
    ASSERT_TRUE(Write("again.mv2", kFileBinaryDrawing, 13));
    // A placeholder goes under its kind with subtype 0; the subtype itself stays in the common record.
    bytes[static_cast<size_t>(header) + 21 + 4 + 1] = 0;
    EXPECT_TRUE(bytes.compare(header, std::string::npos, Bytes("again.mv2"), header, std::string::npos) == 0);
}

SysBitmap* SamplePicture();

TEST_F(DrawingBodyTest, PreviewOfADrawingIsReadWithoutTheDrawing) {
    SetHeaderVersion(HeaderVersionOf(13));
    std::FILE* file = OpenDrawingFile(kFileBinaryDrawing, kFileModeWrite, Path("p.mv2").c_str(), nullptr);
    ASSERT_NE(file, nullptr);
    // The settings as the binary encoding holds them, with the misc flag that announces a preview.
    const uint8_t settings[21] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 1, 0, 0};
    std::fwrite(settings, 1, sizeof settings, file);
    DrawingFileSettings written;
    written.preview = SamplePicture();
    ASSERT_TRUE(written.WritePreview(file, kFileBinaryDrawing));
    std::fclose(file);

    float version = 0;
    SysBitmap* preview = ReadDrawingPreview(Path("p.mv2").c_str(), &version);
    ASSERT_NE(preview, nullptr);
    EXPECT_FLOAT_EQ(version, 6.54f);
    int32_t w = 0, h = 0, bits = 0;
    ASSERT_TRUE(SYS_GetBitmapInfo(preview, &w, &h, &bits));
    EXPECT_EQ(w, 5);
    SYS_DeleteBitmap(&preview);

    // A drawing written without a window has no preview to show.
    {
        Drawing drawing;
        ASSERT_TRUE(Write("none.mv2", kFileBinaryDrawing, 13));
    }
    EXPECT_EQ(ReadDrawingPreview(Path("none.mv2").c_str(), &version), nullptr);
    EXPECT_EQ(ReadDrawingPreview(Path("missing.mv2").c_str(), &version), nullptr);
}

TEST(DrawingPreview, SizeKeepsProportions) {
    const struct {
        int32_t w, h, pw, ph;
    } cases[] = {{448, 206, 224, 103}, {224, 412, 112, 206}, {224, 206, 224, 206}, {1000, 1, 224, 1}};
    for (const auto& c : cases) {
        int32_t w = 0, h = 0;
        ASSERT_TRUE(PreviewSizeOf(c.w, c.h, &w, &h));
        EXPECT_EQ(w, c.pw) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.ph) << c.w << "x" << c.h;
    }
    int32_t w = 0, h = 0;
    EXPECT_FALSE(PreviewSizeOf(0, 10, &w, &h));
}

// A picture of a few colours, as a preview shows it.
SysBitmap* SamplePicture() {
    const std::string path = (fs::temp_directory_path() / "preview-sample.bmp").string();
    // A 24-bit BMP of 5 x 3 pixels made by hand keeps this test free of the platform's image types.
    const int w = 5, h = 3, row = 16;
    std::string bmp = "BM";
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&](uint16_t v) {
        bmp.push_back(static_cast<char>(v & 0xFF));
        bmp.push_back(static_cast<char>(v >> 8));
    };
    put32(54 + row * h), put32(0), put32(54), put32(40), put32(w), put32(h), put16(1), put16(24), put32(0);
    put32(row * h), put32(2835), put32(2835), put32(0), put32(0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bmp.push_back(static_cast<char>(x * 50));  // blue
            bmp.push_back(static_cast<char>(200));     // green
            bmp.push_back(static_cast<char>(y * 100)); // red
        }
        bmp.push_back(0);
    }
    std::ofstream(path, std::ios::binary) << bmp;
    const std::u16string wide(path.begin(), path.end());
    SysBitmap* bitmap = SYS_LoadBitmapFile(wide.c_str());
    fs::remove(path);
    return bitmap;
}

// The three coded colour planes of a picture, one after the other.
std::string PlanesOf(const SysBitmap* picture) {
    uint8_t* planes[3] = {};
    int32_t lengths[3] = {}, w = 0, h = 0;
    if (!EncodeBitmapPlanes(picture, &planes[0], &planes[1], &planes[2], &lengths[0], &lengths[1],
                            &lengths[2], &w, &h))
        return std::string();
    std::string out;
    for (int i = 0; i < 3; ++i) {
        out.append(reinterpret_cast<const char*>(planes[i]), static_cast<size_t>(std::abs(lengths[i])));
        out += '|';
        FreeBlock(planes[i]);
    }
    return out;
}

TEST(DrawingPreview, RoundTripsThroughBothEncodingsAndRefusesDamage) {
    for (int type : kTypes) {
        DrawingFileSettings written;
        written.preview = SamplePicture();
        ASSERT_NE(written.preview, nullptr);
        std::FILE* file = std::tmpfile();
        ASSERT_TRUE(written.WritePreview(file, static_cast<int16_t>(type)));
        const long end = std::ftell(file);
        std::rewind(file);
        DrawingFileSettings read;
        SysBitmap* picture = read.ReadPreview(file, static_cast<int16_t>(type));
        ASSERT_NE(picture, nullptr) << type;
        EXPECT_EQ(std::ftell(file), end);
        int32_t w = 0, h = 0, bits = 0;
        ASSERT_TRUE(SYS_GetBitmapInfo(picture, &w, &h, &bits));
        EXPECT_EQ(w, 5);
        EXPECT_EQ(h, 3);
        // Pixel for pixel: the colour planes of the picture read equal those of the picture written.
        const std::string planes = PlanesOf(written.preview);
        ASSERT_FALSE(planes.empty());
        EXPECT_EQ(PlanesOf(picture), planes) << type;

        // Every shorter file fails cleanly.
        std::string bytes(static_cast<size_t>(end), '\0');
        std::rewind(file);
        ASSERT_EQ(std::fread(&bytes[0], 1, bytes.size(), file), bytes.size());
        std::fclose(file);
        for (size_t cut = 1; cut < bytes.size(); cut += 3) {
            std::FILE* shorter = std::tmpfile();
            std::fwrite(bytes.data(), 1, cut, shorter);
            std::rewind(shorter);
            DrawingFileSettings damaged;
            EXPECT_FALSE(damaged.ReadPreviewGroup(shorter, static_cast<int16_t>(type))) << type << " " << cut;
            EXPECT_EQ(damaged.preview, nullptr);
            std::fclose(shorter);
        }
    }
}

} // namespace

// Coordinates that are not finite (a text beyond every double, an infinity or NaN bit pattern) or lie
// beyond the largest model refuse the file, even where the record itself does not look at its values.
TEST_F(DrawingBodyTest, ValuesThatAreNotFiniteOrBeyondTheLargestModelRefuseTheFile) {
    const auto fileWithPoint = [&](int type) {
        Drawing source;
        const Vec3 point{12345.5, 2, 3};
        AddBare(source, u"Marked", 0, 0)->SetPoints(&point, 1);
        EXPECT_TRUE(Write("marked", type, 13));
        return Bytes("marked");
    };
    std::string bigEndian(8, '\0');
    const double marked = 12345.5;
    uint64_t bits;
    std::memcpy(&bits, &marked, 8);
    for (int i = 0; i < 8; ++i)
        bigEndian[size_t(i)] = static_cast<char>(bits >> (56 - 8 * i));
    const struct {
        const char* what;
        int type;
        std::string replaced, with;
    } cases[] = {
        {"text beyond every double", kFileTextDrawing, "12345.5000000000000000", "4.00000001e308"},
        {"text infinity", kFileTextDrawing, "12345.5000000000000000", "inf"},
        {"binary infinity", kFileBinaryDrawing, bigEndian, std::string("\x7F\xF0\0\0\0\0\0\0", 8)},
        {"binary NaN", kFileBinaryDrawing, bigEndian, std::string("\xFF\xF8\0\0\0\0\0\1", 8)},
        {"text far beyond the largest model", kFileTextDrawing, "12345.5000000000000000", "1e300"},
        {"text just beyond the largest model", kFileTextDrawing, "12345.5000000000000000",
         "-4600000000.0000000000000000"},
        {"binary far beyond the largest model", kFileBinaryDrawing, bigEndian,
         std::string("\x7E\x37\xE4\x3C\x88\x00\x75\x9C", 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = fileWithPoint(c.type);
        ReplaceFirst(bytes, c.replaced, c.with);
        Put("bad", bytes);
        Drawing open;
        SYS_ScriptBoxAnswer(SysButtonOk);
        EXPECT_FALSE(Read("bad", c.type));
        SYS_EndScriptedAnswers();
        EXPECT_EQ(open.Count(), 0);
    }
}

// The writer never leaves a file that the reader refuses: a value beyond the largest model stops the
// write with a box that names the entity holding it.
TEST_F(DrawingBodyTest, ValuesTheReaderRefusesStopTheWriteAndNameTheirEntity) {
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    ASSERT_TRUE(LoadStringTable());
    for (const double far : {1e300, -4.6e9, std::nan("")}) {
        for (const int type : kTypes) {
            SCOPED_TRACE(std::to_string(far) + (type == kFileTextDrawing ? " text" : " binary"));
            Drawing source;
            const Vec3 good{1, 2, 3}, bad{1, far, 3};
            AddBare(source, u"Good", 0, 0)->SetPoints(&good, 1);
            AddBare(source, u"Bad", 0, 0)->SetPoints(&bad, 1);
            SYS_ScriptBoxAnswer(SysButtonOk);
            EXPECT_FALSE(Write("far", type, 13));
            SYS_EndScriptedAnswers();
            String kind;
            EntityTypeName(27, 3, kind, -1);
            ASSERT_FALSE(kind.IsEmpty());
            EXPECT_GE(SYS_LastScriptedBox().text.FindText(kind.Text()), 0);
            EXPECT_GE(SYS_LastScriptedBox().text.FindText(u"not saved"), 0);
            // The next write of a drawing that holds nothing of the kind goes through.
            Drawing fine;
            AddBare(fine, u"Good", 0, 0)->SetPoints(&good, 1);
            EXPECT_TRUE(Write("fine", type, 13));
        }
    }
    UnloadStringTable();
    SYS_OverrideBaseFolder(0, nullptr);
}

// An owner-state byte that is out of range, or a consumed entity whose owner the file does not hold: the
// entity opens free and is written by the next save, instead of being left out of it. (A group member
// without its group is purged by the link repair, as a group's remains.)
TEST_F(DrawingBodyTest, EntitiesWithoutAValidOwnerOpenFreeAndAreSavedAgain) {
    for (int type : kTypes) {
        for (uint8_t ownerState : {uint8_t(3), uint8_t(255), kOwnerConsumed}) {
            SCOPED_TRACE("type " + std::to_string(type) + " owner state " + std::to_string(ownerState));
            {
                // Version 8 files still write owned entities without links.
                Drawing source;
                AddBare(source, u"Owned", 0, 2)->attributes.ownerState = ownerState;
                AddBare(source, u"Free", 0, 1);
                ASSERT_TRUE(Write("owned", type, 8));
            }
            {
                Drawing opened;
                ASSERT_TRUE(Read("owned", type));
                ASSERT_EQ(opened.Count(), 2);
                EXPECT_EQ(opened.At(0)->attributes.ownerState, kOwnerFree);
                ASSERT_TRUE(Write("saved", type, 13));
            }
            Drawing reopened;
            ASSERT_TRUE(Read("saved", type));
            ASSERT_EQ(reopened.Count(), 2);
            EXPECT_EQ(reopened.At(0)->pointCount, 2);
        }
    }
}

// A header version no program could have written reads as no version, so that the refusal's message
// never has to print it.
TEST_F(DrawingBodyTest, HeaderVersionsBeyondAnyVersionReadAsNone) {
    {
        Drawing source;
        ASSERT_TRUE(Write("good", kFileTextDrawing, 13));
    }
    const struct {
        const char* field; // the 8 bytes of the version field, in hexadecimal
        double version;
    } cases[] = {{"362E353400000000", 6.54},
                 {"332E354537000000", 0},
                 {"696E660000000000", 0},
                 {"2D312E3000000000", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        std::string bytes = Bytes("good");
        ReplaceFirst(bytes, "362E353400000000", c.field);
        Put("bad", bytes);
        double version = -1;
        std::FILE* file = OpenDrawingFile(kFileTextDrawing, kFileModeRead, Path("bad").c_str(), &version);
        ASSERT_NE(file, nullptr);
        CloseDrawingFile(file, kFileTextDrawing);
        EXPECT_EQ(version, c.version);
    }
}

namespace {

// Coordinates that no short decimal holds, so that the text encoding's digits are tried as well.
const std::vector<Vec3> kEarlierPolyline = {{0, 0, 0}, {1.0 / 3, -2.0 / 7, 1e-7}, {12345.678901, 0.1, -0.2}};
const std::vector<Vec3> kEarlierPairs = {{-1, -1, 0}, {1, 1, 0}, {2.5, -3.25, 0.125}, {1e6, -1e-6, 3}};

// A small drawing of lines, curves and notes: lines of three subtypes with their pens, a circle arc, a
// point, a text, a bare entity, a kind this program does not build, a link and a layer tree.
void PopulateEarlier(Drawing& drawing) {
    const String parts(u"Parts"), bolts(u"Bolts");
    const uint16_t partsId = drawing.layers.CreateLayer(&parts, kRootLayer, false);
    const uint16_t boltsId = drawing.layers.CreateLayer(&bolts, partsId, false);
    LineEntity* polyline =
        MakeLineEntity(kEarlierPolyline.data(), static_cast<int32_t>(kEarlierPolyline.size()));
    polyline->attributes.lineAttributes.SetColor(RgbColor{200, 10, 30});
    polyline->attributes.lineAttributes.lineWidth = 5;
    polyline->SetLayer(partsId);
    polyline->SetName(String(u"Edge of plate"));
    LineEntity* pairs = MakeLineEntity(kEarlierPairs.data(), static_cast<int32_t>(kEarlierPairs.size()));
    pairs->attributes.subtype = kLineSegmentPairs;
    pairs->SetLayer(boltsId);
    const Vec3 across[2] = {{-5, 2, 0}, {5, 2, 0}};
    MakeLineEntity(across, 2)->MakeConstructionLine();
    auto* arc = new CircleEntity(Vec3{3, 4, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 2.75, 0.5, 4.0);
    drawing.list.AddEntity(arc);
    const Vec3 at{-1.5, 7, 0.25};
    drawing.list.AddEntity(new PointEntity(&at));
    auto* text = new TextEntity(Vec3{1, 2, 0}, u"Bolt M8 x 40");
    text->attributes.layer = boltsId;
    drawing.list.AddEntity(text);
    AddBare(drawing, u"", boltsId, 2);
    AddPlaceholder(drawing, 42, 24);
    CreateLink(polyline, arc, kLinkFeature, 0, kLinkPlain);
}

// The line-style table as the program has it, for as long as it lives.
struct LineStyles {
    LineStyles() : own(!gLineStyleTable) {
        if (own)
            CreateLineStyleTable();
    }
    ~LineStyles() {
        if (own)
            DestroyLineStyleTable();
    }
    bool own;
};

} // namespace

// Drawings saved by an earlier build, in both encodings and in an older layout, open to the same entities
// and save again to the same bytes: a faster writer or reader must not change a byte of what users have
// on disk. MORVELTA_UPDATE_FIXTURES=1 writes the shipped copies in Common/Tests/Data/Files anew; do that
// only from a build whose files are known to be right, since the copies are what later builds answer to.
TEST_F(DrawingBodyTest, DrawingsSavedEarlierOpenToTheSameEntitiesAndSaveTheSameBytes) {
    const struct {
        const char* fixture;
        int type;
        int version;
    } cases[] = {{"Lines.mvu", kFileBinaryDrawing, 13},
                 {"Lines.mvt", kFileTextDrawing, 13},
                 {"LinesVersion8.mv3", kFileBinaryDrawing, 8}};
    // The window view is written from the window, not from the file read: one id for it whatever views
    // were made before. The line-style table is written as the program has it.
    view.attributes.entityId = 9000;
    const LineStyles styles;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const fs::path fixture = fs::path(MORVELTA_TEST_DATA) / "Files" / c.fixture;
        if (std::getenv("MORVELTA_UPDATE_FIXTURES")) {
            Drawing source;
            PopulateEarlier(source);
            ASSERT_TRUE(Write("fixture", c.type, c.version));
            fs::copy_file(folder / "fixture", fixture, fs::copy_options::overwrite_existing);
        }
        std::ifstream in(fixture, std::ios::binary);
        const std::string earlier(std::istreambuf_iterator<char>(in), {});
        ASSERT_FALSE(earlier.empty());
        Put("earlier", earlier);

        Drawing opened;
        ASSERT_TRUE(Read("earlier", c.type));
        ASSERT_EQ(opened.Count(), 8);
        const int kinds[] = {9, 9, 9, 10, 8, kTextKind, 27, kUnknownKind};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(opened.At(i)->Kind(), kinds[i]) << "entity " << i;
        // Binary files hold every bit of a coordinate, text files 16 digits behind the point.
        const double tolerance = c.type == kFileBinaryDrawing ? 0 : 1e-10;
        DrawingEntity* polyline = opened.At(0);
        ASSERT_EQ(polyline->pointCount, 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(polyline->points[i].x, kEarlierPolyline[i].x, tolerance);
            EXPECT_NEAR(polyline->points[i].y, kEarlierPolyline[i].y, tolerance);
            EXPECT_NEAR(polyline->points[i].z, kEarlierPolyline[i].z, tolerance);
        }
        EXPECT_EQ(polyline->attributes.lineAttributes.lineWidth, 5);
        String name;
        EXPECT_TRUE(polyline->GetName(name).EqualsWide(u"Edge of plate"));
        EXPECT_EQ(opened.At(1)->attributes.subtype, kLineSegmentPairs);
        ASSERT_EQ(opened.At(1)->pointCount, 4);
        EXPECT_EQ(opened.At(1)->points[3].x, 1e6);
        EXPECT_EQ(opened.At(2)->attributes.subtype, kLineConstruction);
        EXPECT_EQ(std::u16string(static_cast<TextEntity*>(opened.At(5))->GetText()), u"Bolt M8 x 40");
        EXPECT_EQ(static_cast<UnknownKindEntity*>(opened.At(7))->storedKind, 42);
        DrawingEntity* linked = nullptr;
        EXPECT_TRUE(FindLinkedTo(polyline->links, kLinkFeature, 1, &linked));
        EXPECT_EQ(linked, opened.At(3));
        String layer;
        EXPECT_TRUE(opened.layers.GetLayerName(opened.At(1)->attributes.layer, layer).EqualsWide(u"Bolts"));

        // Saved again, the body is the earlier one byte for byte; only the header's time differs.
        long header = 0;
        ASSERT_TRUE(Write("again", c.type, c.version, &header));
        const std::string again = Bytes("again");
        EXPECT_EQ(again.size(), earlier.size());
        EXPECT_TRUE(again.compare(header, std::string::npos, earlier, header, std::string::npos) == 0);
    }
}

// A drawing larger than what saving holds in memory at a time, so that records are patched across the
// blocks written and the header's count is patched in the file itself; and larger than what opening reads
// at a time, so that values straddle its blocks. It reads back whole and saves again to the same bytes.
TEST_F(DrawingBodyTest, DrawingsLargerThanTheBlocksInMemoryReadBackWhole) {
    constexpr int kLines = 12000;
    for (int type : kTypes) {
        SCOPED_TRACE(type == kFileTextDrawing ? "text" : "binary");
        long header = 0;
        std::string first;
        {
            Drawing source;
            for (int i = 0; i < kLines; ++i) {
                const Vec3 ends[2] = {{i / 3.0, -i * 0.7, 1e-3 * i}, {i + 0.5, i / 7.0, 0}};
                MakeLineEntity(ends, 2);
            }
            ASSERT_TRUE(Write("large", type, 13, &header));
            first = Bytes("large");
        }
        ASSERT_GT(first.size(), size_t{1} << 20);
        Drawing copy;
        ASSERT_TRUE(Read("large", type));
        ASSERT_EQ(copy.Count(), kLines);
        EXPECT_EQ(GetHeaderEntityCount(), kLines);
        const double tolerance = type == kFileBinaryDrawing ? 0 : 1e-12;
        int i = 0;
        for (EntityListNode* node = copy.list.head; node; node = node->next, ++i) {
            ASSERT_EQ(node->entity->pointCount, 2) << i;
            EXPECT_NEAR(node->entity->points[0].x, i / 3.0, tolerance) << i;
            EXPECT_NEAR(node->entity->points[1].y, i / 7.0, tolerance) << i;
        }
        ASSERT_TRUE(Write("again", type, 13));
        const std::string again = Bytes("again");
        EXPECT_EQ(again.size(), first.size());
        EXPECT_TRUE(again.compare(header, std::string::npos, first, header, std::string::npos) == 0);
    }
}

namespace {

// The layer tree in writing order: each layer's depth, name and id.
std::string LayerOutline(const LayerTree& tree) {
    std::string outline;
    for (uint16_t id = tree.FirstLayer(kAllLayerTypes, true, -1); id != kNoLayer;
         id = tree.NextLayer(id, kAllLayerTypes, true, -1)) {
        String name;
        tree.GetLayerName(id, name);
        int depth = 0;
        for (uint16_t up = tree.GetParentId(id); up != kRootLayer && up != kNoLayer;
             up = tree.GetParentId(up))
            ++depth;
        outline += std::string(2 * depth, ' ');
        for (int i = 0; i < name.Length(); ++i)
            outline += static_cast<char>(name[i] & 0x7F);
        outline += " #" + std::to_string(id) + "\n";
    }
    return outline;
}

} // namespace

// A drawing whose layers are not in the order a new drawing has its own (a damaged file whose records
// do not match their sibling references; a drawing whose first layer the user moved to the end) opens in
// the file's order, saves in the order it shows, and opened again and saved gives the same bytes.
TEST_F(DrawingBodyTest, LayersOpenInTheFilesOrderAndSaveStably) {
    std::string reordered;
    {
        Drawing moved;
        const uint16_t first = moved.layers.FirstLayer(kAllLayerTypes, true, -1);
        ASSERT_NE(first, kNoLayer);
        moved.layers.LinkLastChild(moved.layers.GetItem(first), moved.layers.GetItem(kRootLayer));
        AddBare(moved, u"On the moved layer", first, 1);
        ASSERT_TRUE(Write("reordered", kFileBinaryDrawing, 13));
        reordered = LayerOutline(moved.layers);
    }
    std::ifstream in(fs::path(MORVELTA_TEST_DATA) / "Files" / "LayersOutOfOrder.mvu", std::ios::binary);
    Put("damaged", std::string(std::istreambuf_iterator<char>(in), {}));
    for (const char* name : {"damaged", "reordered"}) {
        SCOPED_TRACE(name);
        long header = 0;
        std::string first, outline;
        {
            Drawing opened;
            ASSERT_TRUE(Read(name, kFileBinaryDrawing));
            outline = LayerOutline(opened.layers);
            if (name == std::string("reordered")) {
                EXPECT_EQ(outline, reordered);
            }
            ASSERT_TRUE(Write("first", kFileBinaryDrawing, 13, &header));
            first = Bytes("first");
        }
        Drawing reopened;
        ASSERT_TRUE(Read("first", kFileBinaryDrawing));
        EXPECT_EQ(LayerOutline(reopened.layers), outline);
        ASSERT_TRUE(Write("second", kFileBinaryDrawing, 13));
        const std::string second = Bytes("second");
        EXPECT_TRUE(first.compare(header, std::string::npos, second, header, std::string::npos) == 0);
    }
}

namespace {

// A 3 x 2 picture of a few colours.
SysBitmap* SmallPicture() {
    const uint8_t red[6] = {255, 255, 255, 0, 0, 0}, green[6] = {0, 10, 20, 30, 40, 50},
                  blue[6] = {7, 7, 7, 7, 7, 7};
    SysBitmap* bitmap = nullptr;
    int16_t kind = 0;
    DecodeBitmapPlanes(red, green, blue, -6, -6, -6, 3, 2, &bitmap, &kind);
    return bitmap;
}

void AddCurves(Drawing& drawing) {
    const Vec3 at{-1.5, 7, 0.25};
    drawing.list.AddEntity(new PointEntity(&at));
    MakeLineEntity(kEarlierPolyline.data(), static_cast<int32_t>(kEarlierPolyline.size()));
    drawing.list.AddEntity(new CircleEntity(Vec3{3, 4, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 2.75, 0.5, 4.0));
    const Vec3 conic[4] = {{0, 0, 0}, {4, 0, 0}, {2, 2, 0}, {2, 1, 0}};
    drawing.list.AddEntity(MakeConicFromFourPoints(conic));
    drawing.list.AddEntity(new EllipseEntity(Vec3{0, 5, 0}, Vec3{2, 0, 0}, Vec3{0, 0, 1}, 0.5, 0, 360, 2));
    auto* spline = new SplineEntity;
    const Vec3 through[4] = {{0, -3, 0}, {1, -2, 0}, {2, -3, 0}, {3, -2, 0}};
    spline->SetThroughPoints(4, through, nullptr);
    drawing.list.AddEntity(spline);
    drawing.list.AddEntity(new BSplineEntity(through, 4, 1));
    NurbDataClass data;
    data.degree = 3;
    data.controlPointCount = 4;
    data.knotCount = 8;
    data.controlPoints = static_cast<Vec3*>(AllocBlock(sizeof(Vec3) * 4));
    data.weights = static_cast<double*>(AllocBlock(sizeof(double) * 4));
    data.knots = static_cast<double*>(AllocBlock(sizeof(double) * 8));
    const double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        data.controlPoints[i] = through[i];
        data.weights[i] = 1;
    }
    std::memcpy(data.knots, knots, sizeof knots);
    data.endParameter = 1;
    auto* nurb = new ACurveEntity(data);
    nurb->EnsureNurbData();
    drawing.list.AddEntity(nurb);
}

void AddDrafting(Drawing& drawing) {
    drawing.list.AddEntity(new TextEntity(Vec3{1, 2, 0}, u"Bolt M8 x 40"));
    auto* hotspot = new HotspotEntity;
    const Vec3 anchor{1, 2, 0};
    hotspot->SetPoints(&anchor, 1);
    hotspot->label = u"Next layer";
    hotspot->layerName = u"Parts";
    drawing.list.AddEntity(hotspot);
    auto* pair = new StringPairEntity;
    pair->SetTexts("key", "value");
    drawing.list.AddEntity(pair);
    const Vec3 measured[2] = {{0, 0, 0}, {4, 0, 0}};
    ASSERT_NE(CreateLinearDimension(kDimHorizontal, false, measured, 2, 1.0), nullptr);
    const Vec3 corners[5] = {{1, 1, 0}, {5, 1, 0}, {5, 4, 0}, {1, 4, 0}, {1, 1, 0}};
    LineEntity* square = MakeLineEntity(corners, 5);
    auto* hatch = new HatchEntity;
    drawing.list.AddEntity(hatch);
    hatch->AddBoundary(square);
    auto* polygon = new PolygonEntity;
    polygon->attributes.subtype = kPolygonRectangle;
    polygon->SetPoints(&corners[2], 1);
    polygon->width = 4;
    polygon->height = 2;
    drawing.list.AddEntity(polygon);
}

void AddMarkersSymbolAndGroup(Drawing& drawing) {
    auto* picture =
        RasterMarkerEntity::Create(SmallPicture(), 4, kRasterBitmap, nullptr, 3, 2, kRasterShowImage);
    const Vec3 corners[2] = {Vec3{0, 2, 0}, Vec3{3, 0, 0}};
    picture->SetPoints(corners, 2);
    drawing.list.AddEntity(picture);
    auto* icon = new IconMarkerEntity;
    icon->SetPoints(&corners[1], 1);
    icon->SetBitmap(SmallPicture());
    drawing.list.AddEntity(icon);
    auto* definition = new SymbolInstanceEntity;
    definition->attributes.subtype = kSymbolDefinition;
    definition->SetPoints(&corners[0], 1);
    definition->symbolName = String(u"Valve");
    // As inserting a symbol's file leaves its definition: consumed by its instances.
    definition->attributes.ownerState = kOwnerConsumed;
    drawing.list.AddEntity(definition);
    DrawingEntity* member = AddBare(drawing, u"Stem", drawing.layers.workLayer, 1);
    CreateLink(member, definition, kLinkSymbolMember, 0, kLinkDependent);
    auto* instance = new SymbolInstanceEntity;
    instance->attributes.subtype = kSymbolInstance;
    instance->SetPoints(corners, 2);
    drawing.list.AddEntity(instance);
    CreateLink(definition, instance, kLinkSymbolInstance, 0, kLinkDependent);
    DynArray members;
    members.Append(new LineEntity(Vec3{0, 0, 0}, Vec3{4, 0, 0}));
    members.Append(new LineEntity(Vec3{0, 2, 0}, Vec3{4, 2, 0}));
    for (int i = 0; i < members.GetCount(); ++i)
        drawing.list.AddEntity(static_cast<DrawingEntity*>(members.At(i)));
    drawing.list.AddEntity(CreateGroupFromEntities(&members, false));
}

void AddSurfaces(Drawing& drawing) {
    auto* mesh = new MeshEntity;
    mesh->AddQuad(Vec3{0, 0, 0}, Vec3{2, 0, 0}, Vec3{2, 1, 0.5}, Vec3{0, 1, 0.5});
    drawing.list.AddEntity(mesh);
    auto* surface = new SurfaceEntity;
    surface->attributes.subtype = 225;
    surface->BeginFace(7, 4, 2, 4);
    const double corners[4][3] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
    for (const auto& c : corners) {
        surface->AddPointXYZ(7, c[0], c[1], c[2]);
        surface->AddNormal(7, Vec3f{0, 0, 1});
    }
    const int32_t first[4] = {0, 1, 2, -1}, second[4] = {0, 2, 3, -1};
    surface->AddFacet(7, first, first);
    surface->AddFacet(7, second, second);
    drawing.list.AddEntity(surface);
    drawing.list.AddEntity(new InfinitePlaneEntity);
}

void AddSolid(Drawing& drawing) {
    drawing.list.AddEntity(new BlockSolid(Vec3{0, 0, 0}, 1, 2, 3));
}

void AddViewsAndLights(Drawing& drawing) {
    drawing.list.AddEntity(new LightEntity(kLightSpot, Vec3{1, 2, 3}, Vec3{0, 0, -1}, 0.5));
    auto* plane = new CoordSystem(kCoordSystemNamed);
    plane->SetName(String(u"Top plate"));
    plane->SetAxes(Vec3{0, 1, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{5, 6, 7});
    plane->UpdateWorldAxes();
    drawing.list.AddEntity(plane);
    drawing.list.AddEntity(new LightingRecord);
    auto* camera = new CameraAnimation;
    camera->attributes.subtype = 5;
    const Vec3 at{1, 2, 3};
    camera->SetPoints(&at, 1);
    camera->SetUpVector(Vec3{0, 0, 1});
    drawing.list.AddEntity(camera);
    AddPlaceholder(drawing, 42, 20);
}

// Two saved views, as View > Save View leaves them in the drawing's list of views.
void AddSavedViews(EntityList& views) {
    const struct {
        const char16_t* name;
        Vec3 eye, ref, up;
    } saved[] = {{u"Corner", {10, -10, 10}, {0, 0, 0}, {0, 0, 1}},
                 {u"Front close", {0, -5, 1}, {0, 0, 1}, {0, 0, 1}}};
    for (const auto& v : saved) {
        auto* view = new ViewRecord;
        view->attributes.subtype = kViewSubtypeSaved;
        view->name = String(v.name);
        view->SetCamera(v.eye, v.ref, v.up);
        views.AddEntity(view);
    }
}

std::string SavedViewsOf(const EntityList& views) {
    std::string out;
    for (EntityListNode* node = views.head; node; node = node->next) {
        if (node->entity->Kind() != kViewKind || node->entity->attributes.subtype != kViewSubtypeSaved)
            continue;
        const auto* view = static_cast<const ViewRecord*>(node->entity);
        for (int i = 0; i < view->name.Length(); ++i)
            out += static_cast<char>(view->name[i] & 0x7F);
        for (const Vec3& v : {view->eye, view->ref, view->up})
            out += " " + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z);
        out += "\n";
    }
    return out;
}

// The named views of the drawing being read or written, for as long as it lives.
struct NamedViewList {
    NamedViewList() : saved(gNamedViews) { gNamedViews = &list; }
    ~NamedViewList() {
        list.Clear(true);
        gNamedViews = saved;
    }
    NamedViewList(const NamedViewList&) = delete;
    NamedViewList& operator=(const NamedViewList&) = delete;
    EntityList list;
    EntityList* saved;
};

} // namespace

// Every kind of entity the writer knows, with layers, links and saved views, written as text and as
// binary, reads back to the same entities, layers and views, and written again gives the same bytes.
TEST_F(DrawingBodyTest, EveryKindOfEntityRoundTripsToTheSameBytes) {
    const LineStyles styles;
    const struct {
        const char* what;
        void (*add)(Drawing&);
    } fixtures[] = {{"curves", AddCurves},
                    {"drafting", AddDrafting},
                    {"markers, symbol and group", AddMarkersSymbolAndGroup},
                    {"surfaces", AddSurfaces},
                    {"solid", AddSolid},
                    {"views and lights", AddViewsAndLights},
                    {"layers and links", Populate}};
    for (int type : kTypes) {
        for (const auto& fixture : fixtures) {
            SCOPED_TRACE(std::string(type == kFileTextDrawing ? "text, " : "binary, ") + fixture.what);
            long header = 0;
            std::string first, layers, views;
            std::vector<std::pair<int, int>> kinds;
            {
                Drawing source;
                NamedViewList named;
                AddSavedViews(named.list);
                fixture.add(source);
                if (HasFatalFailure())
                    return;
                source.list.zoomExtents = 1;
                for (EntityListNode* n = source.list.head; n; n = n->next) {
                    n->entity->Regenerate();
                    kinds.emplace_back(n->entity->Kind(), n->entity->attributes.subtype);
                }
                layers = LayerOutline(source.layers);
                views = SavedViewsOf(named.list);
                ASSERT_TRUE(Write("first", type, 13, &header));
                first = Bytes("first");
            }
            Drawing copy;
            const NamedViewList named;
            DrawingFileSettings settings;
            ASSERT_TRUE(Read("first", type, &settings));
            std::vector<std::pair<int, int>> read;
            for (EntityListNode* n = copy.list.head; n; n = n->next)
                read.emplace_back(n->entity->Kind(), n->entity->attributes.subtype);
            EXPECT_EQ(read, kinds);
            EXPECT_EQ(LayerOutline(copy.layers), layers);
            EXPECT_EQ(SavedViewsOf(named.list), views);
            EXPECT_EQ(settings.zoomExtents, 1);
            ASSERT_TRUE(Write("second", type, 13));
            const std::string second = Bytes("second");
            EXPECT_EQ(second.size(), first.size());
            EXPECT_TRUE(first.compare(header, std::string::npos, second, header, std::string::npos) == 0);
        }
    }
}

// A drawing written where no line-style table exists ends before the table: it opens, with its entities,
// in either encoding.
TEST_F(DrawingBodyTest, DrawingWithoutALineStyleTableOpens) {
    for (int type : kTypes) {
        SCOPED_TRACE(type == kFileTextDrawing ? "text" : "binary");
        ASSERT_EQ(gLineStyleTable, nullptr);
        {
            Drawing source;
            Populate(source);
            ASSERT_TRUE(Write("without", type, 13));
        }
        const LineStyles styles;
        Drawing opened;
        ASSERT_TRUE(Read("without", type));
        EXPECT_EQ(opened.Count(), 6);
    }
}
