// The surface entity: its record across file versions, with and without the compact display data, bodies
// that do not load, names by construction, leaving a construction, the undo of its values and a failed
// rebuild.
#include "Solids/SurfaceEntity.h"
#include "Foundation/SafeMath.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisBodyCurves.h"
#include "AcisGEI/AcisSatFile.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Dialogs/FilePrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/StringTable.h"
#include "Kernel/Api.h"
#include "Model/EntityLink.h"
#include "Model/Regeneration.h"
#include "Platform/ScriptedAnswers.h"
#include "Shell/MessageBox.h"
#include "Solids/BodyDisplay.h"
#include "Solids/FaceList.h"
#include "Solids/SilhouettesWait.h"
#include "UserIo/UndoList.h"

#include "SolidFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// The preference "CompactFile" for the life of the object.
class CompactFile {
public:
    // The destructor sets the global pointer to null and does not bring back an earlier manager,
    // so two of these objects must not overlap. The setting ends with the enclosing block.
    explicit CompactFile(bool on) {
        prefs_.fileGroup->CompactFile = on ? 1 : 0;
        gPrefsManager = &prefs_;
    }
    ~CompactFile() { gPrefsManager = nullptr; }

private:
    PreferencesManager prefs_;
};

// The file version goes in as an argument, but callers also hold a SaveVersion of the same number
// around the call, so both routes to the version agree. A failed write is reported by the EXPECT
// and does not stop the test; the bytes written so far still come back.
Bytes WriteSurfaceRecord(SurfaceEntity& surface, int encoding, int fileVersion) {
    std::FILE* file = std::tmpfile();
    EXPECT_EQ(surface.WriteData(file, int16_t(encoding), fileVersion), kRecordDone);
    Bytes bytes = Contents(file);
    std::fclose(file);
    return bytes;
}

// A 2 x 3 one-face sheet in the z = 0 plane.
BODY* FlatSheet() {
    // The sheet is built from the first face the kernel lists, and the box is deleted before the
    // return, so the sheet has to stand on its own. Which side of the box comes first is the
    // kernel's choice; a test that needs the flat direction should measure it. The caller takes
    // over the returned body.
    BODY* box = nullptr;
    EXPECT_TRUE(api_make_cuboid(2, 3, 4, box).ok());
    ENTITY_LIST faces;
    EXPECT_TRUE(api_get_faces(box, faces).ok());
    FACE* first[1] = {static_cast<FACE*>(faces[0])};
    BODY* sheet = nullptr;
    EXPECT_TRUE(api_sheet_from_ff(1, first, sheet).ok());
    api_del_entity(box);
    return sheet;
}

// A sheet counts with one side only: a tube of radius 1 and length 10 gives about 62.8. Without a
// body the check fails and the result is 0.
double SheetArea(DrawingEntity* entity) {
    double area = 0, accuracy = 0;
    ENTITY* body = AcisGetEntity(entity);
    EXPECT_NE(body, nullptr);
    if (body) {
        EXPECT_TRUE(api_ent_area(body, 0.001, area, accuracy).ok());
    }
    return area;
}

// Expected names are looked up in the string table by number, so the tests hold whatever wording
// the table carries.
std::u16string Numbered(uint32_t number) {
    const String& text = StringRef(number).GetString();
    return std::u16string(text.Text(), text.Length());
}

std::u16string NameOf(SurfaceEntity& surface, bool withId = false) {
    String name;
    surface.GetDefaultName(name, withId);
    return std::u16string(name.Text(), name.Length());
}

// The angle is in degrees, so 360 closes the circle. The caller hands the new entity to the
// drawing.
CircleEntity* Circle(const Vec3& centre, double radius) {
    auto* circle = new CircleEntity;
    circle->data.center = centre;
    circle->data.normal = Vec3{0, 0, 1};
    circle->data.xAxis = Vec3{1, 0, 0};
    circle->data.radius = radius;
    circle->data.angle = 360;
    return circle;
}

class SurfaceEntityTest : public SolidTest {
protected:
    // Nearly every field gets a value that differs from its neighbour and from the constructor's
    // default (4 and 5 for the two line counts, -2 and 10 for the options). A field that the
    // record drops or swaps with another then shows up in the round trip.
    void SetUp() override {
        SolidTest::SetUp();
        sheet = new SurfaceEntity;
        sheet->attributes.subtype = kSurfacePlain;
        ASSERT_EQ(AcisAttachBody(sheet, FlatSheet(), 0), 1);
        sheet->constructionValue = 12;
        sheet->bodyIndex = 3;
        sheet->optionA = -2;
        sheet->optionB = 10;
        sheet->isoLinesU = 4;
        sheet->isoLinesV = 5;
        sheet->xAxis = Vec3{0, 1, 0};
        sheet->yAxis = Vec3{0, 0, 1};
        sheet->paramValues[3] = 2.5;
        sheet->reversed = 1;
        sheet->displayStyle = 101;
        // The second argument names the parameter record and the first the slot in it:
        // FindParameterRecord(901) later gives 1.5 from slot 1 and -7 from slot 10.
        sheet->SetParameter(1, 901, 1.5, nullptr, nullptr);
        sheet->SetParameter(10, 901, -7, nullptr, nullptr);
        drawing.AddEntity(sheet);
        ASSERT_TRUE(sheet->Facet());
        // One stored edge curve stands for the display curves (those the drawing built when it took the
        // sheet go first).
        DeleteDisplayCurves(sheet->edgeCurves);
        // The end at x = 2 is looked for again in the extents of a reopened surface. Append takes
        // the address of the pointer, and At later returns the address of the stored one, which is
        // why readers of edgeCurves dereference twice.
        DrawingEntity* edge = new LineEntity(Vec3{0, 0, 0}, Vec3{2, 0, 0});
        sheet->edgeCurves.Append(&edge);
        sheet->viewStamp = 9;
    }

    SurfaceEntity* sheet = nullptr;
};

TEST_F(SurfaceEntityTest, RecordVersionFollowsTheFileVersion) {
    // Each pair is a file version and the record version it must give. The steps lie at file
    // versions 3, 6, 8 and 9; from 9 on the record version stays 5.
    const int table[][2] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 2},  {5, 2},
                            {6, 3}, {7, 3}, {8, 4}, {9, 5}, {12, 5}, {13, 5}};
    for (const auto& row : table) {
        SaveVersion version{int16_t(row[0])};
        EXPECT_EQ(SurfaceRecordVersionForFile(row[0]), row[1]) << row[0];
        // The version is also read back from the written bytes, so the mapping function and the
        // writer cannot drift apart.
        EXPECT_EQ(StoredVersion(WriteSurfaceRecord(*sheet, kFileBinaryDrawing, row[0])), row[1]) << row[0];
    }
}

TEST_F(SurfaceEntityTest, RecordRoundTripsForEachFileVersion) {
    int32_t points = 0, facets = 0, normals = 0;
    // The null arguments leave the data out and ask for the counts alone. The count must be above
    // 0, or the later comparison with the facets read back would prove nothing.
    sheet->faceList->CopyFacets(&points, &facets, &normals, nullptr, nullptr, nullptr);
    ASSERT_GT(facets, 0);
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing})
        for (int fileVersion : {2, 3, 6, 8, 9, 13}) {
            SCOPED_TRACE(testing::Message() << "encoding " << encoding << " file version " << fileVersion);
            SaveVersion version{int16_t(fileVersion)};
            const Bytes written = WriteSurfaceRecord(*sheet, encoding, fileVersion);
            // From here on the expectations depend on the record version, not the file version.
            // File version 8 gives 4, for example: body and parameter records are there, stored
            // curves are not.
            const int16_t rv = SurfaceRecordVersionForFile(fileVersion);
            std::FILE* in = FileOf(written);
            auto read = std::make_unique<SurfaceEntity>();
            ASSERT_EQ(read->ReadData(in, int16_t(encoding)), kRecordDone);
            // Records follow each other without a gap in a file, so a reader that stops one byte
            // early or late would spoil the next record.
            EXPECT_EQ(std::ftell(in), long(written.size())) << "the reader ends at the record's end";
            std::fclose(in);
            EXPECT_EQ(read->constructionValue, 12);
            EXPECT_EQ(read->bodyIndex, 3);
            EXPECT_EQ(read->optionA, -2);
            EXPECT_EQ(read->optionB, 10);
            EXPECT_EQ(read->isoLinesU, 4);
            EXPECT_EQ(read->isoLinesV, 5);
            EXPECT_EQ(read->yAxis.z, 1.0);
            EXPECT_EQ(read->paramValues[3], 2.5);
            // The fixture does not set this slot; 1e-6 is the constructor's default and has to
            // survive the trip as well.
            EXPECT_EQ(read->paramValues[6], 1e-6);
            EXPECT_EQ(read->reversed, 1);
            EXPECT_EQ(read->displayStyle, 101);
            // The body travels in the record from record version 3; before, it waits in the drawing's
            // kernel data block and the stored reference is never taken for a pointer.
            const ENTITY* body = AcisGetEntity(read.get());
            // The two checks together also rule out null for old records: at file version 3
            // (record version 2) the body must be exactly the placeholder, at file version 6
            // (record version 3) a real body.
            EXPECT_EQ(body != nullptr && body != AcisStoredBodyPlaceholder(), rv >= 3);
            EXPECT_EQ(body == AcisStoredBodyPlaceholder(), rv < 3);
            // The placeholder is a marker and not a body, so it is taken out before the surface is
            // destroyed at the end of the pass.
            if (body == AcisStoredBodyPlaceholder())
                AcisSetEntity(read.get(), nullptr);
            // The parameter records from record version 4.
            SolidParamTable* record = read->FindParameterRecord(901);
            EXPECT_EQ(record != nullptr, rv >= 4);
            if (record) {
                EXPECT_EQ(record->Get(1), 1.5);
                EXPECT_EQ(record->Get(10), -7);
            }
            // Record version 1 offers its inline facets to a face 0 the surface does not have.
            int32_t p = 0, f = 0, n = 0;
            read->faceList->CopyFacets(&p, &f, &n, nullptr, nullptr, nullptr);
            EXPECT_EQ(f, rv >= 2 ? facets : 0);
            EXPECT_EQ(read->edgeCurves.GetCount(), rv >= 5 ? 1 : 0);
            EXPECT_EQ(read->displayState, rv >= 5 ? kSurfaceDisplayBuilt : kSurfaceDisplayNotBuilt);
        }
}

TEST_F(SurfaceEntityTest, AReopenedCompactSurfaceShowsItsStoredCurvesWithoutARebuild) {
    SaveVersion version(13);
    const Bytes written = WriteSurfaceRecord(*sheet, kFileBinaryDrawing, 13);
    std::FILE* in = FileOf(written);
    auto* read = new SurfaceEntity;
    // A construction whose rebuild cannot succeed (no inputs): any rebuild would mark the body lost.
    read->attributes.subtype = 11;
    ASSERT_EQ(read->ReadData(in, kFileBinaryDrawing), kRecordDone);
    std::fclose(in);
    drawing.AddEntity(read);
    ASSERT_EQ(read->edgeCurves.GetCount(), 1);
    // The address of the curve is kept, not its shape. A rebuild could make an equal line, but the
    // comparison further down would still see a different entity.
    DrawingEntity* stored = *static_cast<DrawingEntity**>(read->edgeCurves.At(0));
    EXPECT_EQ(read->viewStamp, 9);
    EXPECT_EQ(read->displayState, kSurfaceDisplayBuilt);
    {
        // What opening a drawing asks of every entity it read.
        const SilhouettesWaitForAView opening;
        read->RegenGeometry(1, 0, 0);
    }
    // The guard above has ended with its block, so these calls run under ordinary conditions and
    // must still be content with the stored display data.
    EXPECT_EQ(read->EnsureDisplayData(), 1);
    read->UpdateExtents(17);
    read->Draw(1);
    EXPECT_EQ(read->bodyState, kSurfaceBodyNormal) << "nothing was rebuilt";
    ASSERT_EQ(read->edgeCurves.GetCount(), 1);
    EXPECT_EQ(*static_cast<DrawingEntity**>(read->edgeCurves.At(0)), stored);
    // The box holds the stored facets and the stored curve.
    Vec3 minimum{1e30, 1e30, 1e30}, maximum{-1e30, -1e30, -1e30};
    // The corners start inside out at 1e30 and -1e30, so the call only has to widen them. A
    // surface that added nothing would leave minimum.x at 1e30 and fail.
    read->AccumulateExtents(0, minimum, maximum);
    EXPECT_LE(minimum.x, 0.0);
    EXPECT_GE(maximum.x, 2.0);
}

TEST_F(SurfaceEntityTest, WithoutCompactFilesNoFacetsFaceListOrCurvesAreWritten) {
    Bytes withData, without;
    {
        SaveVersion version(13);
        // This record is written before the preference is switched off and serves as the measure
        // for the smaller one.
        withData = WriteSurfaceRecord(*sheet, kFileBinaryDrawing, 13);
        CompactFile off(false);
        without = WriteSurfaceRecord(*sheet, kFileBinaryDrawing, 13);
    }
    // Three totals of 0 after the size and the version.
    for (size_t i = 6; i < 18; ++i)
        EXPECT_EQ(without[i], 0) << i;
    // The margin of 100 bytes catches a writer that sets the totals to 0 but still writes the data
    // behind them.
    EXPECT_LT(without.size() + 100, withData.size());
    std::FILE* in = FileOf(without);
    SurfaceEntity read;
    ASSERT_EQ(read.ReadData(in, kFileBinaryDrawing), kRecordDone);
    EXPECT_EQ(std::ftell(in), long(without.size()));
    std::fclose(in);
    EXPECT_EQ(read.faceList->GetFaceCount(), 0);
    EXPECT_EQ(read.edgeCurves.GetCount(), 0);
    // The display data are left to be built later, while the body itself must have come through:
    // the preference drops only what can be made again from it.
    EXPECT_EQ(read.displayState, kSurfaceDisplayNotBuilt);
    EXPECT_NE(read.body, nullptr);
}

TEST_F(SurfaceEntityTest, ABodyThatDoesNotLoadLeavesTheSurfaceLostAndTheNextRecordReads) {
    Bytes first, second;
    {
        SaveVersion version(13);
        CompactFile off(false);
        // Without parameter tables the part after the kernel data shrinks to a bare count, which
        // the offset computed below depends on. Both records must be written before the body is
        // deleted.
        delete sheet->paramTables;
        sheet->paramTables = nullptr;
        first = WriteSurfaceRecord(*sheet, kFileBinaryDrawing, 13);
        sheet->optionA = 77;
        second = WriteSurfaceRecord(*sheet, kFileBinaryDrawing, 13);
        AcisDeleteBody(sheet);
        const Bytes bare = WriteSurfaceRecord(*sheet, kFileBinaryDrawing, 13);
        // The kernel data follow the presence short, which a record without a body ends with, but for
        // the parameter count and the display byte.
        const size_t kernelData = bare.size() - 5;
        ASSERT_EQ(bare[kernelData - 1], 0);
        ASSERT_EQ(first[kernelData - 1], 1);
        // The exclusive or changes each of the 16 bytes but not the length, so the record's stored
        // size stays true and the reader can still find its end.
        for (size_t i = kernelData; i < kernelData + 16; ++i)
            first[i] ^= 0xA5;
    }
    Bytes file = first;
    file.insert(file.end(), second.begin(), second.end());
    std::FILE* in = FileOf(file);
    SurfaceEntity lost, next;
    // A body the kernel cannot load is not a failed record: the answer is kRecordDone, and the
    // loss shows only in bodyState and the null body. The reader must still move to the record's
    // end, or the second record could not be read.
    EXPECT_EQ(lost.ReadData(in, kFileBinaryDrawing), kRecordDone);
    EXPECT_EQ(lost.bodyState, kSurfaceBodyLost);
    EXPECT_EQ(lost.body, nullptr);
    EXPECT_EQ(std::ftell(in), long(first.size()));
    ASSERT_EQ(next.ReadData(in, kFileBinaryDrawing), kRecordDone);
    EXPECT_EQ(next.optionA, 77);
    EXPECT_NE(next.body, nullptr);
    EXPECT_EQ(next.bodyState, kSurfaceBodyNormal);
    EXPECT_EQ(std::ftell(in), long(file.size()));
    std::fclose(in);
}

TEST_F(SurfaceEntityTest, DamagedAndUnknownRecordsFailCleanly) {
    SaveVersion version(13);
    const Bytes good = WriteSurfaceRecord(*sheet, kFileBinaryDrawing, 13);
    // Unknown versions are stepped over whole.
    for (int16_t v : {int16_t(0), int16_t(-3), int16_t(6)}) {
        Bytes other = good;
        // The version is stored high byte first, after the 4 bytes of the size: 6 becomes 00 06
        // and -3 becomes FF FD.
        other[4] = uint8_t(v >> 8), other[5] = uint8_t(v);
        // One byte more than the record needs: a reader that ran to the end of the file would stop
        // at good.size() + 1 and be caught.
        other.push_back(0x12);
        std::FILE* in = FileOf(other);
        SurfaceEntity unknown;
        EXPECT_EQ(unknown.ReadData(in, kFileBinaryDrawing), kRecordNotThis) << v;
        EXPECT_EQ(std::ftell(in), long(good.size())) << v;
        std::fclose(in);
    }
    // The raw encoding is refused before anything is read.
    std::FILE* in = FileOf(good);
    SurfaceEntity raw;
    // The position must still be 0, so a caller can hand the same file to another reader.
    EXPECT_EQ(raw.ReadData(in, 4), kRecordNotThis);
    EXPECT_EQ(std::ftell(in), 0L);
    std::fclose(in);
    // A cut-short record never leaves a body.
    const Bytes cut(good.begin(), good.begin() + 160);
    in = FileOf(cut);
    SurfaceEntity shortOne;
    // Here the file ends inside the record, which is kRecordFailed, unlike a complete record with
    // an unusable body. Both leave the surface marked lost.
    EXPECT_EQ(shortOne.ReadData(in, kFileBinaryDrawing), kRecordFailed);
    EXPECT_EQ(shortOne.body, nullptr);
    EXPECT_EQ(shortOne.bodyState, kSurfaceBodyLost);
    std::fclose(in);
}

TEST_F(SurfaceEntityTest, CutAndFlippedRecordsGiveAnAnswerAndNoStrayBody) {
    for (int fileVersion : {8, 13}) {
        SaveVersion version{int16_t(fileVersion)};
        const Bytes good = WriteSurfaceRecord(*sheet, kFileBinaryDrawing, fileVersion);
        // Any of the three answers will do, since a changed byte may hit a plain value and read
        // well. The firm demand is on failure: no half-built body may stay behind.
        auto check = [&](const Bytes& bytes, const std::string& what) {
            std::FILE* in = FileOf(bytes);
            SurfaceEntity read;
            const int16_t result = read.ReadData(in, kFileBinaryDrawing);
            EXPECT_TRUE(result == kRecordNotThis || result == kRecordDone || result == kRecordFailed)
                << what << ": " << result;
            if (result == kRecordFailed) {
                EXPECT_EQ(read.body, nullptr) << what;
                EXPECT_EQ(read.bodyState, kSurfaceBodyLost) << what;
            }
            std::fclose(in);
        };
        // Cuts begin at 6 so that the size and the version stay whole and the reader gets into the
        // contents. Steps of 7 bytes reach many different fields without trying each length.
        for (size_t cut = 6; cut < good.size(); cut += 7)
            check(Bytes(good.begin(), good.begin() + long(cut)), "cut at " + std::to_string(cut));
        // The flips also spare the first 6 bytes, so the version is still known and the damage
        // falls on counts, values and kernel data.
        for (size_t at = 6; at < good.size(); at += 11) {
            Bytes flipped = good;
            flipped[at] ^= 0x5A;
            check(flipped, "flipped at " + std::to_string(at));
        }
    }
}

TEST_F(SurfaceEntityTest, NamesFollowTheConstruction) {
    SurfaceEntity skin;
    skin.attributes.subtype = 13;
    EXPECT_EQ(NameOf(skin), Numbered(1516));
    auto* guide = new LineEntity(Vec3{0, 0, 0}, Vec3{0, 0, 1});
    drawing.AddEntity(guide);
    // The guide link alone changes the name, from string 1516 to 1517; the subtype stays 13.
    ASSERT_TRUE(CreateLink(guide, &skin, 108, 0, kLinkDependent));
    EXPECT_EQ(NameOf(skin), Numbered(1517));
    // The skin lives on the stack and the guide in the drawing, so the pair is parted while both
    // still exist.
    UnlinkPair(guide, &skin);
    // Three outcomes are covered: a string for the subtype, the question marks, and a general
    // string followed by the subtype number, as for 200.
    const struct {
        uint8_t subtype;
        std::u16string name;
    } table[] = {{225, Numbered(3884)},
                 {20, Numbered(3867)},
                 {61, u"???"},
                 {226, u"???"},
                 {200, Numbered(3609) + u" 200"}};
    for (const auto& row : table) {
        SurfaceEntity surface;
        surface.attributes.subtype = row.subtype;
        EXPECT_EQ(NameOf(surface), row.name) << int(row.subtype);
    }
    SurfaceEntity plain;
    plain.attributes.subtype = 225;
    plain.attributes.entityId = 41;
    EXPECT_EQ(NameOf(plain, true), Numbered(3884) + u"_41");
}

TEST_F(SurfaceEntityTest, LeavingItsConstructionKeepsTheSkinsBody) {
    UndoList undo;
    gUndoList = &undo;
    auto* skin = new SurfaceEntity;
    skin->attributes.subtype = 13;
    drawing.AddEntity(skin);
    // Two unit circles 2 apart give a cylinder of area 2 * pi * 1 * 2, about 12.57. The kind 61
    // used for these links is the one searched for after the detaching.
    for (double z : {0.0, 2.0}) {
        CircleEntity* circle = Circle(Vec3{0, 0, z}, 1);
        drawing.AddEntity(circle);
        ASSERT_TRUE(CreateLink(circle, skin, 61, 0, kLinkDependent));
    }
    ASSERT_EQ(skin->Regenerate(), 1);
    BODY* body = skin->body;
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(SheetArea(skin), 2 * kPi * 2, 0.05);
    undo.InitList(u"Detach");
    // Leaving the construction turns the skin into a plain surface and drops its inputs, but the
    // body must be the very same object and not a copy.
    skin->DetachLinks(true, false);
    undo.CloseList();
    EXPECT_EQ(skin->attributes.subtype, kSurfacePlain);
    EXPECT_EQ(skin->body, body);
    EXPECT_EQ(NameOf(*skin), Numbered(3884));
    DrawingEntity* input = nullptr;
    EXPECT_EQ(FindLinkedFrom(skin->links, 61, 1, &input), 0);
    // A plain surface keeps its body through a rebuild.
    ASSERT_EQ(skin->Regenerate(), 1);
    EXPECT_EQ(skin->body, body);
    gUndoList = nullptr;
}

TEST_F(SurfaceEntityTest, UndoingAParameterChangeRebuildsTheOldSurface) {
    UndoList undo;
    gUndoList = &undo;
    auto* path = new LineEntity(Vec3{0, 0, 0}, Vec3{0, 0, 10});
    drawing.AddEntity(path);
    auto* tube = new SurfaceEntity;
    tube->attributes.subtype = 20;
    // Slot 0 is the tube's radius: 1 over a path of 10 gives an area of about 62.8, and 2 doubles
    // it.
    tube->paramValues[0] = 1;
    drawing.AddEntity(tube);
    ASSERT_TRUE(CreateLink(path, tube, 44, 0, kLinkDependent));
    ASSERT_EQ(tube->Regenerate(), 1);
    EXPECT_NEAR(SheetArea(tube), 2 * kPi * 10, 0.05);

    undo.InitList(u"Edit");
    // The record has to be made before the values change, because it holds what undo will put
    // back.
    tube->RecordUndo(7, 0);
    undo.CloseList();
    tube->paramValues[0] = 2;
    // Parameter record 5 does not exist before this call, so undo has to remove the whole record
    // and not just reset a value.
    tube->SetParameter(1, 5, 3.5, nullptr, nullptr);
    ASSERT_EQ(tube->Regenerate(), 1);
    EXPECT_NEAR(SheetArea(tube), 2 * kPi * 20, 0.05);

    undo.Undo(1, 0);
    EXPECT_EQ(tube->paramValues[0], 1);
    EXPECT_EQ(tube->FindParameterRecord(5), nullptr);
    // The restored values rebuild the tube (the undo's own pass, or the drawing's next one).
    RegenerateDrawing(0);
    EXPECT_NEAR(SheetArea(tube), 2 * kPi * 10, 0.05);

    // Redo gives the changed values back.
    undo.Redo(1, 0);
    EXPECT_EQ(tube->paramValues[0], 2);
    ASSERT_NE(tube->FindParameterRecord(5), nullptr);
    EXPECT_EQ(tube->FindParameterRecord(5)->Get(1), 3.5);
    gUndoList = nullptr;
}

TEST_F(SurfaceEntityTest, AFailedRebuildLeavesTheBodyLostAfterOneReport) {
    // An imprint of a curve that falls on nothing: the kernel refuses it, the wrapper reports once.
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(10, 10, 4, box).ok());
    auto* block = new SolidEntity;
    drawing.AddEntity(block);
    ASSERT_EQ(AcisAttachBody(block, box, 0), 1);
    auto* away = new LineEntity(Vec3{30, -2, 50}, Vec3{30, 12, 50});
    drawing.AddEntity(away);
    auto* imprint = new SurfaceEntity;
    imprint->attributes.subtype = 60;
    // The second point is the direction of the imprint, straight down. The line stays at x = 30 on
    // its way and passes beside the block, which is only 10 wide.
    const Vec3 direction[2] = {{0, 0, 0}, {0, 0, -1}};
    imprint->SetPoints(direction, 2);
    drawing.AddEntity(imprint);
    ASSERT_TRUE(CreateLink(block, imprint, 106, 0, kLinkDependent));
    ASSERT_TRUE(CreateLink(away, imprint, 106, 0, kLinkDependent));

    SYS_ScriptBoxAnswer(SysButtonOk);
    // This box leaves a known text behind. If the rebuild showed no box, the last text would still
    // be "before" and the comparison below would fail.
    ShowMessageBox(1, String(u"before"), String(u""));
    // One answer only: a second box would stop the test.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(imprint->Regenerate(), 0);
    const String& shown = SYS_LastScriptedBox().text;
    EXPECT_NE(std::u16string(shown.Text(), shown.Length()), u"before");
    EXPECT_EQ(imprint->bodyState, kSurfaceBodyLost);
    EXPECT_EQ(imprint->body, nullptr);
    // The failed surface is not left marked for another rebuild, so the same report does not come
    // up again on that account.
    EXPECT_EQ(imprint->attributes.dirty, 0);
    EXPECT_EQ(imprint->attributes.ownerState, 0);
}

TEST_F(SurfaceEntityTest, ConstructionDefaultsAndDisplaySettings) {
    SurfaceEntity plain;
    EXPECT_EQ(plain.Kind(), 15);
    EXPECT_EQ(plain.bodyIndex, -1);
    EXPECT_EQ(plain.paramValues[6], 1e-6);
    EXPECT_NE(plain.faceList, nullptr);
    EXPECT_EQ(plain.displayStyle, 2);
    EXPECT_EQ(plain.attributes.resolutionLevel, 2);
    EXPECT_EQ(plain.isoLinesU, 0);
    // The first five subtypes start with the coarser 0.001 in slot 6; 11 stands for those that
    // keep the constructor's 1e-6.
    for (int16_t subtype : {15, 16, 17, 26, 65, 11}) {
        std::unique_ptr<SurfaceEntity> made(NewConstructionSurface(subtype));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->attributes.subtype, subtype);
        EXPECT_EQ(made->paramValues[6], subtype == 11 ? 1e-6 : 0.001) << subtype;
    }
    CopySurfaceDisplaySettings(sheet, &plain);
    EXPECT_EQ(plain.displayStyle, 101);
    EXPECT_EQ(plain.isoLinesV, 5);
    EXPECT_EQ(plain.reversed, 1);
    // A null source has to be accepted; the call only needs to return.
    CopySurfaceDisplaySettings(nullptr, &plain);
    // The stored 101 reads as style 1 with an override, while the default 2 of a fresh surface
    // reads as 2 without one.
    EXPECT_EQ(SolidEntity::GetDisplayStyle(sheet), 1);
    EXPECT_TRUE(SolidEntity::HasDisplayStyleOverride(sheet));
    EXPECT_FALSE(SolidEntity::HasDisplayStyleOverride(nullptr));
    SurfaceEntity fresh;
    EXPECT_FALSE(SolidEntity::HasDisplayStyleOverride(&fresh));
    EXPECT_EQ(SolidEntity::GetDisplayStyle(&fresh), 2);
}

TEST_F(SurfaceEntityTest, SurfacesAreMadeFromBodies) {
    DynArray bodies, made;
    for (int i = 0; i < 2; ++i)
        bodies.Append(FlatSheet());
    // The first argument lends its display settings, which is why the new surfaces show style 101.
    ASSERT_EQ(MakeSurfacesFromBodies(sheet, &bodies, &made, true), 1);
    ASSERT_EQ(made.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* surface = static_cast<SurfaceEntity*>(made.At(i));
        EXPECT_EQ(surface->attributes.subtype, kSurfacePlain);
        EXPECT_EQ(surface->bodyIndex, i);
        // The surfaces take over the bodies handed in and do not copy them. DynArray returns the
        // stored pointer itself, so no second dereference is needed here.
        EXPECT_EQ(static_cast<void*>(surface->body), bodies.At(i));
        EXPECT_EQ(surface->displayStyle, 101);
        EXPECT_EQ(surface->bodyState, kSurfaceBodyNormal);
    }
}

TEST_F(SurfaceEntityTest, ReversingTwiceRestoresTheFacetsAndTheFlag) {
    // The normal is copied by value, because Reverse changes the stored facets in place. The
    // fixture starts with the flag at 1, so the first reversal has to give 0.
    const Vec3f before = sheet->faceList->GetFaceNormals(0)[0];
    sheet->Reverse();
    EXPECT_EQ(sheet->reversed, 0);
    EXPECT_EQ(sheet->faceList->GetFaceNormals(0)[0].z, -before.z);
    sheet->Reverse();
    EXPECT_EQ(sheet->reversed, 1);
    EXPECT_EQ(sheet->faceList->GetFaceNormals(0)[0].z, before.z);
}

} // namespace

TEST_F(SurfaceEntityTest, ADeformationSurfaceRebuildsItsBasesFacePushedByPressure) {
    auto* pushed = new SurfaceEntity;
    pushed->attributes.subtype = 58;
    pushed->optionA = 0; // pressure
    pushed->paramValues[0] = 100;
    pushed->paramValues[1] = 100;
    pushed->paramValues[2] = 100;
    pushed->paramValues[5] = 20;
    drawing.AddEntity(pushed);
    // This link makes the fixture's sheet the base whose face is deformed.
    ASSERT_TRUE(CreateLink(sheet, pushed, 94, 0, kLinkDependent));
    // The flat face's box is thin across the face; that is the direction the pressure pushes in.
    Vec3 low, high;
    AcisGetEntityBox(sheet, 0, low, high);
    const Vec3 flat = high - low;
    // The thin axis is measured because the sheet may come from any side of the box. The value 2
    // is also the fallback when neither x nor y is thin, so the next check confirms the choice.
    const int across = flat.x < 1e-6 ? 0 : flat.y < 1e-6 ? 1 : 2;
    ASSERT_LT((&flat.x)[across], 1e-6);

    ASSERT_EQ(pushed->Regenerate(), 1);
    ASSERT_NE(pushed->body, nullptr);
    // The pressure must work on a separate body; otherwise the bulge would show up in the base
    // too, which the last lines measure again.
    EXPECT_NE(pushed->body, sheet->body);
    EXPECT_EQ(pushed->bodyState, kSurfaceBodyNormal);
    AcisGetEntityBox(pushed, 0, low, high);
    const Vec3 bulged = high - low;
    EXPECT_GT((&bulged.x)[across], 0.01);
    // The base keeps its flat face.
    AcisGetEntityBox(sheet, 0, low, high);
    const Vec3 after = high - low;
    EXPECT_LT((&after.x)[across], 1e-6);
}
