// Kernel data of drawing entities in native drawing files: which entities take part, their colours, the
// inline and packed forms at each file version, damaged blocks and the ids of bodies read back.
#include "AcisGEI/AcisBodyFile.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisSave.h"
#include "AcisTestSupport.h"
#include "Curves/ACurveEntity.h"
#include "Files/FileValues.h"
#include "Model/EntityLink.h"
#include "Model/RgbColor.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace {

// Follows a body's data in the file and is read back after the load. A load that takes too many or
// too few bytes leaves the file at the wrong place, and another value comes out here.
constexpr int32_t kBodyFileMarker = 0x5A17C0DE;

// Gives each test a directory of its own and a known export filter mode. Several tests use the
// same file name, such as solids.drw, and stay apart because the directory name holds the test's
// name.
class AcisBodyFileTest : public AcisTest {
protected:
    void SetUp() override {
        AcisTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("acisbodyfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        // The filter mode is a global that outlives a test. Mode 1 lets entities through that are
        // not selected, which the saves below rely on, so it is set before each test and again in
        // TearDown.
        gAcisExportFilterMode = 1;
    }
    void TearDown() override {
        gAcisExportFilterMode = 1;
        std::filesystem::remove_all(dir_);
        AcisTest::TearDown();
    }

    std::u16string Path(const char* name) const { return (dir_ / name).u16string(); }
    // Text drawings go through their own open function, the others through fopen in binary mode.
    // The handle has to be closed by the matching function.
    FILE* Open(const char* name, int type, bool write) const {
        if (EncodingOfFileType(type) == ValueEncoding::Text)
            return OpenTextDrawingFile(Path(name).c_str(), write ? kFileModeWrite : kFileModeRead);
        return std::fopen((dir_ / name).c_str(), write ? "wb" : "rb");
    }
    // Needs the type that was given to Open, since that type decided which function made the
    // handle.
    void Close(FILE* file, int type) const {
        if (EncodingOfFileType(type) == ValueEncoding::Text)
            CloseTextDrawingFile(file);
        else
            std::fclose(file);
    }

    std::filesystem::path dir_;
};

// A solid of the box with the colour, bound and numbered.
void MakeSolid(SolidEntity& solid, double w, double d, double h, uint8_t red) {
    // The 1 asks for renumbering, so the faces take fresh ids from gNextEntityId on. A test that
    // wants known ids sets the counter before this call or sets the ids afterwards.
    AcisAttachBody(&solid, BoxAt(0, 0, 0, w, d, h), 1);
    solid.SetColorRgb(red, 128, 0);
}

// The entity holds colour bytes, the kernel fractions of 1: 255 becomes 1.0 and 128 becomes 128 /
// 255, about 0.50196. The second half goes the other way, through a face instead of the body.
TEST_F(AcisBodyFileTest, ColourGoesToTheKernelAsFractionsAndComesBackAsBytes) {
    SolidEntity solid;
    MakeSolid(solid, 1, 1, 1, 255);
    AcisSetEntityColour(&solid, nullptr);
    rgb_color colour;
    logical found = 0;
    ASSERT_TRUE(api_rh_get_entity_rgb(solid.body, colour, 0, found).ok());
    EXPECT_DOUBLE_EQ(colour.red(), 1.0);
    EXPECT_NEAR(colour.green(), 128 / 255.0, 1e-12);
    EXPECT_DOUBLE_EQ(colour.blue(), 0.0);

    SolidEntity other;
    AcisGetEntityColour(Faces(solid.body)[2], &other); // inherited from the body
    RgbColor back;
    other.GetColor(back);
    // 128 / 255 has no exact binary form, so times 255 it may fall just under 128. A conversion
    // that cut off the fraction could then give 127.
    EXPECT_EQ(back.red, 255);
    EXPECT_EQ(back.green, 128);
    EXPECT_EQ(back.blue, 0);
}

TEST_F(AcisBodyFileTest, ExportFilterModes) {
    struct Case {
        int16_t mode;
        uint8_t selected;
        uint8_t erased;
        int16_t expected;
    };
    // The rows are mode, selected, erased, expected. Mode 1 passes even an erased entity, mode 3
    // wants it selected and not erased, mode 4 only asks that it is not erased, and mode 7 passes
    // an erased one as mode 1 does.
    const Case cases[] = {
        {1, 0, 0, 1}, {1, 0, 1, 1}, {3, 1, 0, 1}, {3, 0, 0, 0},
        {3, 1, 1, 0}, {4, 0, 0, 1}, {4, 0, 1, 0}, {7, 0, 1, 1},
    };
    for (const Case& c : cases) {
        DrawingEntity entity;
        entity.attributes.kind = 4;
        entity.attributes.selected = c.selected;
        entity.attributes.erased = c.erased;
        EXPECT_EQ(AcisExportFilter(&entity, c.mode), c.expected) << c.mode << " " << int(c.selected);
    }
    // Mode 1 passes both entities in the table, so the 0 here comes from the missing entity and
    // not from the mode.
    EXPECT_EQ(AcisExportFilter(nullptr, 1), 0);
}

// The outer group holds the solid and an inner group, and the inner group holds the curve.
// Collecting has to go down into the inner group and give two bodies, not one entry for each link.
TEST_F(AcisBodyFileTest, GroupGivesItsSolidAndTheNestedCurveEachWithItsColour) {
    SolidEntity solid;
    MakeSolid(solid, 1, 1, 1, 255);
    ACurveEntity curve;
    EDGE* edge = nullptr;
    BODY* source = BoxAt(5, 5, 5, 1, 1, 1);
    // api_edge makes a separate edge from the box's first one, so the curve's edge outlives the
    // box deleted on the next line.
    ASSERT_TRUE(api_edge(static_cast<EDGE*>(Edges(source)[0]), edge).ok());
    api_del_entity(source);
    AcisSetEntity(&curve, edge);
    curve.SetColorRgb(0, 0, 255);
    DrawingEntity group, inner;
    group.attributes.kind = 22;
    inner.attributes.kind = 22;
    ASSERT_TRUE(CreateLink(&solid, &group, kLinkGroupMember, 0, 3));
    ASSERT_TRUE(CreateLink(&inner, &group, kLinkGroupMember, 0, 3));
    ASSERT_TRUE(CreateLink(&curve, &inner, kLinkGroupMember, 0, 3));

    ENTITY_LIST list;
    AcisCollectGroup(&group, list, 0, 0);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list[0], solid.body);
    // The curve's own edge stays with the curve; a one-edge wire of a copy goes in its place.
    ASSERT_TRUE(is_BODY(list[1]));
    // The solid's entry is its own body, but the curve's entry is a new one. That is why the end
    // of the test deletes list[1] and leaves list[0] to the solid.
    EXPECT_NE(list[1], edge);
    EXPECT_EQ(Edges(list[1]).size(), 1u);
    rgb_color colour;
    logical found = 0;
    // The wire is a new body, so it shows the curve's blue only if collecting also put the colour
    // on it.
    api_rh_get_entity_rgb(list[1], colour, 0, found);
    EXPECT_TRUE(found);
    EXPECT_DOUBLE_EQ(colour.blue(), 1.0);
    api_rh_get_entity_rgb(list[0], colour, 0, found);
    EXPECT_DOUBLE_EQ(colour.red(), 1.0);
    api_del_entity(list[1]);
    // The linked entities are locals, so the links are taken apart before any of them goes out of
    // scope.
    UnlinkPair(&solid, &group);
    UnlinkPair(&inner, &group);
    UnlinkPair(&curve, &inner);
}

// A solid written at each file version, in binary and text drawings, reads back with its volume, ids and
// colour, and the value after it is read where it belongs.
TEST_F(AcisBodyFileTest, SolidReopensAtEveryFileVersion) {
    struct Case {
        int version;
        int type;
    };
    // Version 8 stores the body inline, version 9 and later store it packed. The rows take both
    // sides of that change and run the packed form in text drawings as well.
    const Case cases[] = {{8, kFileBinaryDrawing},
                          {9, kFileBinaryDrawing},
                          {13, kFileBinaryDrawing},
                          {9, kFileTextDrawing},
                          {13, kFileTextDrawing}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " type " + std::to_string(c.type));
        // The ids begin at 40 here and the counter drops to 1 before the load. Faces numbered
        // afresh instead of read would begin at 1 and fail the comparison with faceIds.
        gNextEntityId = 40;
        SolidEntity solid;
        MakeSolid(solid, 2, 3, 4, 200);
        std::vector<int32_t> faceIds = FaceIds(solid.body);
        std::vector<int32_t> edgeIds = EdgeIds(solid.body);

        FILE* out = Open("solid.drw", c.type, true);
        ASSERT_NE(out, nullptr);
        // A value ahead of the body makes its data begin away from the start of the file, as it
        // would inside a drawing.
        WriteShortValue(out, c.type, 1);
        ASSERT_EQ(AcisSaveBodyToFile(&solid, out, c.type, c.version), 1);
        WriteLongValue(out, c.type, kBodyFileMarker);
        Close(out, c.type);

        gNextEntityId = 1;
        FILE* in = Open("solid.drw", c.type, false);
        ASSERT_NE(in, nullptr);
        ASSERT_EQ(ReadShortValue(in, c.type), 1);
        SolidEntity read;
        // The last argument tells the reader which form to expect. The test derives it from the
        // version, and it has to agree with the form the save chose.
        ASSERT_EQ(AcisLoadBodyFromFile(&read, in, c.type, c.version >= 9 ? 1 : 0), 1);
        EXPECT_EQ(ReadLongValue(in, c.type), kBodyFileMarker);
        Close(in, c.type);
        EXPECT_STREQ(get_file_info().product_id(), "Morvelta v4");
        EXPECT_DOUBLE_EQ(get_file_info().units(), 25.4);
        ASSERT_NE(read.body, nullptr);
        EXPECT_NEAR(Volume(read.body), 24, 1e-6);
        EXPECT_EQ(FaceIds(read.body), faceIds);
        EXPECT_EQ(EdgeIds(read.body), edgeIds);
        // The counter stood at 1 before the load, so it is past these ids only if loading raised
        // it. Otherwise the next new entity could repeat an id from the file.
        EXPECT_GT(gNextEntityId, std::max(faceIds.back(), edgeIds.back()));
        // The entity read is new and its colour was never set, so the 200 and 128 below can only
        // have come with the kernel data.
        AcisGetEntityColour(read.body, &read);
        RgbColor colour;
        read.GetColor(colour);
        EXPECT_EQ(colour.red, 200);
        EXPECT_EQ(colour.green, 128);
    }
}

// Solids written one after another read back each into its own entity, inline as well as packed: the
// inline reader must stop at the end of its own data.
TEST_F(AcisBodyFileTest, SolidsReadBackIntoTheirOwnEntities) {
    // One version for each form: 8 is inline, 13 is packed.
    for (int version : {8, 13}) {
        SCOPED_TRACE(version);
        SolidEntity small, large;
        MakeSolid(small, 1, 1, 1, 10);
        MakeSolid(large, 2, 3, 4, 20);
        FILE* out = Open("two.drw", kFileBinaryDrawing, true);
        ASSERT_EQ(AcisSaveBodyToFile(&small, out, kFileBinaryDrawing, version), 1);
        ASSERT_EQ(AcisSaveBodyToFile(&large, out, kFileBinaryDrawing, version), 1);
        std::fclose(out);

        FILE* in = Open("two.drw", kFileBinaryDrawing, false);
        SolidEntity readSmall, readLarge;
        const int16_t packed = version >= 9 ? 1 : 0;
        ASSERT_EQ(AcisLoadBodyFromFile(&readSmall, in, kFileBinaryDrawing, packed), 1);
        ASSERT_EQ(AcisLoadBodyFromFile(&readLarge, in, kFileBinaryDrawing, packed), 1);
        std::fclose(in);
        EXPECT_NEAR(Volume(readSmall.body), 1, 1e-6);
        EXPECT_NEAR(Volume(readLarge.body), 24, 1e-6);
        // Both solids took their ids from one running counter, so faces mixed up between the two
        // would show here as well as in the volumes.
        EXPECT_EQ(FaceIds(readSmall.body), FaceIds(small.body));
        EXPECT_EQ(FaceIds(readLarge.body), FaceIds(large.body));
    }
}

TEST_F(AcisBodyFileTest, PackedBlockIsTheTwoLengthsAndOneZlibStream) {
    SolidEntity solid;
    MakeSolid(solid, 1, 1, 1, 10);
    FILE* out = Open("packed.drw", kFileBinaryDrawing, true);
    ASSERT_EQ(AcisSaveBodyToFile(&solid, out, kFileBinaryDrawing, 13), 1);
    std::fclose(out);
    std::ifstream file(dir_ / "packed.drw", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 10u);
    // Puts four bytes together with the highest first: 00 00 01 02 gives 258. The cast matters
    // where char is signed, since a byte such as 0x80 would otherwise spread its sign over the
    // bits already gathered.
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
        return v;
    };
    // The two lengths fill bytes 0 to 7. The second counts the stream after them, so a file of
    // 1008 bytes has m = 1000; the first is only required to be above zero.
    uint32_t n = be32(0), m = be32(4);
    EXPECT_EQ(m, bytes.size() - 8);
    EXPECT_GT(n, 0u);
    EXPECT_EQ(static_cast<uint8_t>(bytes[8]), 0x78); // a zlib stream's header
}

TEST_F(AcisBodyFileTest, CutShortBlockLeavesTheEntityWithoutABodyAndTheNextRecordStillReads) {
    SolidEntity first, second;
    MakeSolid(first, 1, 1, 1, 10);
    MakeSolid(second, 1, 2, 3, 20);
    FILE* out = Open("full.drw", kFileBinaryDrawing, true);
    AcisSaveBodyToFile(&first, out, kFileBinaryDrawing, 13);
    // The file holds only this record, so the position after the save is also its full length.
    long firstEnd = std::ftell(out);
    std::fclose(out);
    // The first block loses its last 20 bytes; the second record follows at once.
    std::ifstream file(dir_ / "full.drw", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    out = Open("cut.drw", kFileBinaryDrawing, true);
    // The lengths at the front of the record stay as they were, so the block still claims the 20
    // bytes that are gone. Reading it by that claim runs into the second record.
    std::fwrite(bytes.data(), 1, firstEnd - 20, out);
    long secondStart = std::ftell(out);
    AcisSaveBodyToFile(&second, out, kFileBinaryDrawing, 13);
    std::fclose(out);

    FILE* in = Open("cut.drw", kFileBinaryDrawing, false);
    SolidEntity readFirst, readSecond;
    readFirst.body = BoxAt(0, 0, 0, 1, 1, 1); // what a failed read must not leave behind
    // The failed load clears the field but does not free the body, so the pointer is kept here and
    // deleted by the test.
    BODY* stale = readFirst.body;
    EXPECT_EQ(AcisLoadBodyFromFile(&readFirst, in, kFileBinaryDrawing, 1), 0);
    EXPECT_EQ(readFirst.body, nullptr);
    api_del_entity(stale);
    // The record reader goes on at the next record by its stored length.
    std::fseek(in, secondStart, SEEK_SET);
    // The stream stood somewhere inside the second record after the failure. Once it is placed at
    // the record's start, the load needs nothing from the failed one.
    EXPECT_EQ(AcisLoadBodyFromFile(&readSecond, in, kFileBinaryDrawing, 1), 1);
    std::fclose(in);
    ASSERT_NE(readSecond.body, nullptr);
    EXPECT_NEAR(Volume(readSecond.body), 6, 1e-6);
}

TEST_F(AcisBodyFileTest, StatedLengthsOutOfBoundsAreRefusedBeforeAnythingIsSized) {
    // Each pair is the first and second length. Some are negative or far beyond the file; in
    // {100000000, 20} the second is quite possible, so the first has to be judged on its own
    // account too.
    const int32_t lengths[][2] = {{0x7FFFFFFF, 16}, {1000, 0x7FFFFFF0}, {-5, 10}, {100, -1}, {100000000, 20}};
    for (const auto& pair : lengths) {
        FILE* out = Open("bad.drw", kFileBinaryDrawing, true);
        WriteLongValue(out, kFileBinaryDrawing, pair[0]);
        WriteLongValue(out, kFileBinaryDrawing, pair[1]);
        // Forty bytes follow the lengths, so the pairs with 16, 10 or 20 as second length are not
        // refused for lack of data.
        for (int i = 0; i < 40; ++i)
            WriteByteValue(out, kFileBinaryDrawing, static_cast<uint8_t>(i));
        std::fclose(out);
        FILE* in = Open("bad.drw", kFileBinaryDrawing, false);
        SolidEntity read;
        EXPECT_EQ(AcisLoadBodyFromFile(&read, in, kFileBinaryDrawing, 1), 0) << pair[0] << " " << pair[1];
        EXPECT_EQ(read.body, nullptr);
        std::fclose(in);
    }
}

TEST_F(AcisBodyFileTest, RepeatedIdsAreSeparatedAndTheCounterPassesEveryId) {
    SolidEntity solid;
    MakeSolid(solid, 1, 1, 1, 10);
    // The first face with id 5 keeps it and the second gets 5 + 100000 = 100005. The ids that
    // occur once stay as they are.
    const int32_t ids[] = {5, 5, 9, 10, 11, 12};
    std::vector<ENTITY*> faces = Faces(solid.body);
    for (size_t i = 0; i < faces.size(); ++i)
        AcisSetId(faces[i], ids[i]);
    FILE* out = Open("ids.drw", kFileBinaryDrawing, true);
    ASSERT_EQ(AcisSaveBodyToFile(&solid, out, kFileBinaryDrawing, 13), 1);
    std::fclose(out);

    gNextEntityId = 1;
    FILE* in = Open("ids.drw", kFileBinaryDrawing, false);
    SolidEntity read;
    ASSERT_EQ(AcisLoadBodyFromFile(&read, in, kFileBinaryDrawing, 1), 1);
    std::fclose(in);
    EXPECT_EQ(FaceIds(read.body), (std::vector<int32_t>{5, 100005, 9, 10, 11, 12}));
    // The greatest id in this list is 12, but separating the repeated one made 100005. The counter
    // has to pass that too, not just the ids set above.
    EXPECT_GT(gNextEntityId, 100005);
}

// Solids of boxes 1, 2, ... high saved one after another into the file; the third's faces share ids,
// which its read must separate with fresh ones.
void SaveSolids(FILE* out, int count) {
    // An ASSERT in this helper leaves only the helper, so the calling test goes on after a failed
    // save.
    for (int i = 0; i < count; ++i) {
        SolidEntity solid;
        MakeSolid(solid, 1, 1, 1 + i, static_cast<uint8_t>(i));
        std::vector<ENTITY*> faces = Faces(solid.body);
        // Solid i gets ids from 100 * (i + 1): the first has 100 to 105, the second 200 to 205.
        // All faces of the third get 7.
        for (size_t f = 0; f < faces.size(); ++f)
            AcisSetId(faces[f], i == 2 ? 7 : static_cast<int32_t>(100 * (i + 1) + f));
        ASSERT_EQ(AcisSaveBodyToFile(&solid, out, kFileBinaryDrawing, 13), 1);
    }
}

// What the solids read hold: each one's volume (0 without a body) and face ids.
struct ReadSolids {
    std::vector<double> volumes;
    std::vector<std::vector<int32_t>> ids;
    // The id counter after the reading, compared as well because both ways of reading must leave
    // it at the same value.
    int32_t next = 0;
    bool operator==(const ReadSolids& o) const {
        return volumes == o.volumes && ids == o.ids && next == o.next;
    }
};

// Has to run after waiting bodies are bound, or they count as missing. A solid that was deleted
// and one without a body both give volume 0 and no ids.
ReadSolids Held(const std::vector<std::unique_ptr<SolidEntity>>& solids) {
    ReadSolids held;
    for (const auto& solid : solids) {
        // Rounding to six decimals lets operator== compare the doubles exactly: 4.0000000003 and 4
        // both become 4.
        held.volumes.push_back(solid && solid->body ? std::round(Volume(solid->body) * 1e6) / 1e6 : 0);
        held.ids.push_back(solid && solid->body ? FaceIds(solid->body) : std::vector<int32_t>());
    }
    held.next = gNextEntityId;
    return held;
}

// Bodies taken ahead and bound together come out as a reading in order gives them: the same bodies, ids
// and id counter; an erased solid loses its body as it would, and a solid that goes before the bodies are
// bound is left alone.
TEST_F(AcisBodyFileTest, BodiesTakenAheadBindAsAReadingInOrderWould) {
    constexpr int kSolids = 12;
    FILE* out = Open("solids.drw", kFileBinaryDrawing, true);
    SaveSolids(out, kSolids);
    std::fclose(out);
    // Reads the same file with or without a scope for taking bodies ahead. The counter starts at 1
    // both times, so the two results can be compared in full.
    auto read = [&](bool ahead) {
        gNextEntityId = 1;
        std::vector<std::unique_ptr<SolidEntity>> solids;
        FILE* in = Open("solids.drw", kFileBinaryDrawing, false);
        // Declared after the solids and so destroyed before them, which means the scope never
        // outlives the entities it may still refer to.
        std::optional<AcisBodiesAhead> scope;
        if (ahead)
            scope.emplace();
        for (int i = 0; i < kSolids; ++i) {
            solids.push_back(std::make_unique<SolidEntity>());
            if (i == 5)
                solids.back()->attributes.erased = 1;
            EXPECT_EQ(AcisLoadBodyFromFile(solids.back().get(), in, kFileBinaryDrawing, 1), 1);
            // With a scope each load returns 1 but leaves the body null until Finish. Without one,
            // only the erased solid 5 has none.
            EXPECT_EQ(solids.back()->body == nullptr, ahead || i == 5) << i;
        }
        std::fclose(in);
        // In the ahead pass this solid goes while its body still waits, so Finish has to manage
        // without it. Reading in order, it goes together with its body.
        solids[8].reset();
        if (ahead) {
            EXPECT_TRUE(scope->Finish());
        }
        return Held(solids);
    };
    const ReadSolids inOrder = read(false);
    // Solid 3 is a box 1 by 1 by 4. These two checks make sure that the comparison below is not
    // between two empty results.
    EXPECT_EQ(inOrder.volumes[3], 4);
    EXPECT_EQ(inOrder.volumes[5], 0);
    EXPECT_TRUE(read(true) == inOrder);
}

// A damaged body among those taken fails the bind: the solids before it hold theirs, it and those after
// hold none, and the loads after the failure are refused at once.
TEST_F(AcisBodyFileTest, DamagedBodyTakenAheadFailsTheBind) {
    FILE* out = Open("solids.drw", kFileBinaryDrawing, true);
    SaveSolids(out, 3);
    // The position after three solids is where the fourth block begins. Its lengths take 8 bytes,
    // so 20 bytes on is 12 bytes into the stream.
    const long damagedAt = std::ftell(out) + 20; // within the fourth block's zlib bytes
    SaveSolids(out, 6);
    std::fclose(out);
    {
        std::fstream file(dir_ / "solids.drw", std::ios::in | std::ios::out | std::ios::binary);
        file.seekg(damagedAt);
        const char c = static_cast<char>(file.get());
        // A file stream needs a reposition between reading and writing, and the read has moved it
        // on by one byte.
        file.seekp(damagedAt);
        // XOR with a value other than zero changes the byte whatever it was.
        file.put(static_cast<char>(c ^ 0x5A));
    }
    std::vector<std::unique_ptr<SolidEntity>> solids;
    FILE* in = Open("solids.drw", kFileBinaryDrawing, false);
    AcisBodiesAhead scope;
    for (int i = 0; i < 9; ++i) {
        solids.push_back(std::make_unique<SolidEntity>());
        // Taking a body ahead does not reveal the damage: the load of solid 3 returns 1 like the
        // others, and only Finish reports it.
        EXPECT_EQ(AcisLoadBodyFromFile(solids.back().get(), in, kFileBinaryDrawing, 1), 1) << i;
    }
    EXPECT_FALSE(scope.Finish());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(solids[i]->body != nullptr, i < 3) << i;
    std::fclose(in);
}

// A fresh id asked for while bodies wait binds them first, so that it passes every id they hold.
TEST_F(AcisBodyFileTest, FreshIdBindsTheBodiesTakenFirst) {
    FILE* out = Open("solids.drw", kFileBinaryDrawing, true);
    SaveSolids(out, 2);
    std::fclose(out);
    gNextEntityId = 1;
    std::vector<std::unique_ptr<SolidEntity>> solids;
    FILE* in = Open("solids.drw", kFileBinaryDrawing, false);
    AcisBodiesAhead scope;
    for (int i = 0; i < 2; ++i) {
        solids.push_back(std::make_unique<SolidEntity>());
        ASSERT_EQ(AcisLoadBodyFromFile(solids.back().get(), in, kFileBinaryDrawing, 1), 1);
    }
    std::fclose(in);
    ASSERT_EQ(solids[1]->body, nullptr);
    BODY* box = BoxAt(0, 0, 0, 1, 1, 1);
    // Numbering the box asks for fresh ids while two bodies wait. The counter is still 1, so ids
    // given without binding first could clash with those in the file.
    AcisNumberBody(box, 1);
    ASSERT_NE(solids[1]->body, nullptr);
    // 205 is the last face id of the second solid: 100 * 2 + 5.
    for (int32_t id : FaceIds(box))
        EXPECT_GT(id, 205);
    api_del_entity(box);
    EXPECT_TRUE(scope.Finish());
}

TEST_F(AcisBodyFileTest, FilteredOutEntityWritesNothing) {
    SolidEntity solid;
    MakeSolid(solid, 1, 1, 1, 10);
    // Mode 3 passes only selected entities and this solid is not selected. The file position stays
    // at 0, so not even a length goes out for it.
    AcisSetExportFilterMode(3);
    FILE* out = Open("none.drw", kFileBinaryDrawing, true);
    EXPECT_EQ(AcisSaveBodyToFile(&solid, out, kFileBinaryDrawing, 13), 0);
    EXPECT_EQ(std::ftell(out), 0);
    // Selecting the solid is the only change, and the same call now writes it.
    solid.attributes.selected = 1;
    EXPECT_EQ(AcisSaveBodyToFile(&solid, out, kFileBinaryDrawing, 13), 1);
    SolidEntity empty;
    EXPECT_EQ(AcisSaveBodyToFile(&empty, out, kFileBinaryDrawing, 13), 0);
    std::fclose(out);
}

TEST_F(AcisBodyFileTest, FailedInlineSaveIsReported) {
    SolidEntity solid;
    MakeSolid(solid, 1, 1, 1, 10);
    { std::ofstream(dir_ / "readonly.drw") << ""; }
    FILE* readOnly = std::fopen((dir_ / "readonly.drw").c_str(), "rb");
    // The answer is set before the save because the failure puts up a message box, which takes its
    // answer from the script.
    SYS_ScriptBoxAnswer(SysButtonOk);
    // The file is open for reading only, so writing to it fails. Version 8 makes the save use the
    // inline form.
    EXPECT_EQ(AcisSaveBodyToFile(&solid, readOnly, kFileBinaryDrawing, 8), 0);
    EXPECT_EQ(Text(SYS_LastScriptedBox().text).empty(), false);
    std::fclose(readOnly);
    // A failed save leaves the solid with its body.
    EXPECT_NE(solid.body, nullptr);
}

// A kernel curve made of several edges keeps all of them: its wire body is saved whole and bound again.
TEST_F(AcisBodyFileTest, KernelCurveWireKeepsEveryEdgeAndBindsToItsCurve) {
    BODY* box = BoxAt(0, 0, 0, 1, 1, 1);
    std::vector<ENTITY*> boxEdges = Edges(box);
    EDGE* three[3] = {static_cast<EDGE*>(boxEdges[0]), static_cast<EDGE*>(boxEdges[1]),
                      static_cast<EDGE*>(boxEdges[2])};
    BODY* wire = nullptr;
    // The wire does not depend on the box, which is deleted right after it is made.
    ASSERT_TRUE(api_make_ewire(3, three, wire).ok());
    api_del_entity(box);
    ACurveEntity curve;
    AcisSetEntity(&curve, wire);
    FILE* out = Open("curve.drw", kFileBinaryDrawing, true);
    ASSERT_EQ(AcisSaveBodyToFile(&curve, out, kFileBinaryDrawing, 13), 1);
    std::fclose(out);
    // Saving leaves the curve holding the very wire it was given, not a copy.
    EXPECT_EQ(curve.kernelEntity, wire);

    FILE* in = Open("curve.drw", kFileBinaryDrawing, false);
    ACurveEntity read;
    ASSERT_EQ(AcisLoadBodyFromFile(&read, in, kFileBinaryDrawing, 1), 1);
    std::fclose(in);
    ASSERT_NE(read.kernelEntity, nullptr);
    EXPECT_EQ(Edges(read.kernelEntity).size(), 3u);
}

TEST_F(AcisBodyFileTest, ErasedEntityKeepsNoBodyAfterReading) {
    SolidEntity solid;
    MakeSolid(solid, 1, 1, 1, 10);
    FILE* out = Open("erased.drw", kFileBinaryDrawing, true);
    ASSERT_EQ(AcisSaveBodyToFile(&solid, out, kFileBinaryDrawing, 9), 1);
    std::fclose(out);
    FILE* in = Open("erased.drw", kFileBinaryDrawing, false);
    SolidEntity read;
    read.attributes.erased = 1;
    // The load returns 1 although the entity ends up without a body, so a caller cannot take 1 to
    // mean that a body is there.
    EXPECT_EQ(AcisLoadBodyFromFile(&read, in, kFileBinaryDrawing, 1), 1);
    std::fclose(in);
    EXPECT_EQ(read.body, nullptr);
}

} // namespace
