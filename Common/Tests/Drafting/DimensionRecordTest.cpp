// The dimension's record in the drawing file: every record version in both encodings, field for field,
// the old unit codes and negated lower limits, frame dimensions in old files, and damaged records.
#include "Drafting/DimensionEntity.h"

#include "Drafting/EdgeRecord.h"
#include "Drafting/Fonts.h"
#include "Drafting/GdtFrame.h"
#include "Drafting/LineStyleTable.h"
#include "Drafting/TextEntity.h"
#include "DraftingFixture.h"
#include "DraftingTestSupport.h"
#include "Files/DrawingBody.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/CodePage.h"
#include "Foundation/String.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/UnknownKindEntity.h"
#include "Platform/SysFonts.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// Bytes of a binary record before the slot count, after its 4-byte size: version, 5 doubles, 3 shorts,
// 5 bytes, 2 shorts, 6 doubles, 3 bytes, 3 points, short, byte, double.
constexpr size_t kSlotCountAt = 4 + 2 + 40 + 6 + 5 + 4 + 48 + 3 + 72 + 2 + 1 + 8;
// The style name follows the count and 55 empty 4-byte references.
constexpr size_t kNameAt = kSlotCountAt + 2 + 55 * 4;

// A dimension with every field away from its first value.
DimensionEntity* MakeDimension(uint8_t subtype) {
    auto* d = new DimensionEntity;
    d->attributes.subtype = subtype;
    DimensionStyle& s = d->style;
    s.extensionOver = 0.11;
    s.extensionGap = 0.12;
    s.textOffset = 0.13;
    s.nextOffset = 0.14;
    s.firstOffset = 0.15;
    s.textToleranceType = 5; // Limit2
    s.linearNumDec = 4;
    s.linearTol = 2;
    s.textPlacement = 1;
    s.dimLeadingZeros = 0;
    s.dimTrailingZeros = 1;
    s.tolLeadingZeros = 0;
    s.tolTrailingZeros = 1;
    s.units = kUnitMillimetre;
    s.arrowType = 7;
    s.arrowLeader = 0.21;
    s.arrowHeight = 0.22;
    s.arrowLength = 0.23;
    s.tolTextSizePct = 0.75;
    s.upperTolerance = 0.02;
    s.lowerTolerance = -0.01;
    s.dimLineInside = 1;
    s.witnessStart = 0;
    s.witnessEnd = 1;
    s.textXAxis = Vec3{0, 1, 0};
    s.textYAxis = Vec3{-1, 0, 0};
    s.textNormal = Vec3{0, 0, 1};
    s.fontStyle = 2;
    s.fontHeight = 0.3;
    s.index = -1;
    s.SetName(u"Shop drawings");
    s.showMeasuredValue = 0;
    s.dimFlags = 0x22;
    d->SetSubText(0, u"12.5");
    d->SetSubText(5, u" TYP");
    for (int i = 0; i < 4; ++i) {
        d->extensionLinePoints[i] = Vec3{double(i), 1, 0};
        d->dimensionLinePoints[i] = Vec3{double(i), 2, 0};
    }
    d->assocEdgeIds[0] = 70000;
    d->assocPointCodes[1] = -4;
    d->assocParams[0] = 0.25;
    d->assocEdgeRecords[1] = new EdgeRecord;
    d->assocEdgeRecords[1]->length = 3.5;
    d->assocEdgeRecords[1]->curveType = 11;
    if (subtype == kDimGdtFrame) {
        s.gdtFrameSlot = new GdtFrame;
        s.gdtFrameSlot->nominalValue = 4.5;
    }
    return d;
}

// Writes the whole entity (common record and data) and reads it into a new dimension.
int16_t RoundTrip(DimensionEntity& dimension, int fileVersion, int encoding, DimensionEntity& out,
                  int16_t* written) {
    SaveVersion version{int16_t(fileVersion)};
    std::FILE* file = std::tmpfile();
    *written = dimension.Write(file, int16_t(encoding), fileVersion);
    std::rewind(file);
    int16_t result = out.Read(file, int16_t(encoding));
    std::fclose(file);
    return result;
}

Bytes DataRecord(DimensionEntity& dimension, int fileVersion) {
    SaveVersion version{int16_t(fileVersion)};
    std::FILE* file = std::tmpfile();
    dimension.WriteData(file, kFileBinaryDrawing, fileVersion);
    Bytes bytes = Contents(file);
    std::fclose(file);
    return bytes;
}

// Reads a binary data record as a reader of that file version would (the texts inside follow the
// version's character width).
int16_t ReadDataRecord(DimensionEntity& dimension, const Bytes& bytes, int fileVersion = 13) {
    SaveVersion version{int16_t(fileVersion)};
    std::FILE* file = FileOf(bytes);
    int16_t result = dimension.ReadData(file, kFileBinaryDrawing);
    std::fclose(file);
    return result;
}

void ExpectSameRecord(const DimensionEntity& a, const DimensionEntity& b, int rv) {
    const DimensionStyle& s = a.style;
    const DimensionStyle& r = b.style;
    EXPECT_EQ(b.attributes.subtype, a.attributes.subtype);
    for (auto pair : {std::make_pair(s.extensionOver, r.extensionOver),
                      {s.extensionGap, r.extensionGap},
                      {s.textOffset, r.textOffset},
                      {s.nextOffset, r.nextOffset},
                      {s.firstOffset, r.firstOffset},
                      {s.arrowLeader, r.arrowLeader},
                      {s.arrowHeight, r.arrowHeight},
                      {s.arrowLength, r.arrowLength},
                      {s.tolTextSizePct, r.tolTextSizePct},
                      {s.upperTolerance, r.upperTolerance},
                      {s.lowerTolerance, r.lowerTolerance},
                      {s.fontHeight, r.fontHeight}})
        EXPECT_DOUBLE_EQ(pair.second, pair.first);
    EXPECT_EQ(r.textToleranceType, s.textToleranceType);
    EXPECT_EQ(r.linearNumDec, s.linearNumDec);
    EXPECT_EQ(r.linearTol, s.linearTol);
    EXPECT_EQ(r.textPlacement, s.textPlacement);
    const bool zerosShown = rv <= 5;
    EXPECT_EQ(r.dimLeadingZeros, zerosShown ? 1 : s.dimLeadingZeros);
    EXPECT_EQ(r.dimTrailingZeros, zerosShown ? 1 : s.dimTrailingZeros);
    EXPECT_EQ(r.tolLeadingZeros, zerosShown ? 1 : s.tolLeadingZeros);
    EXPECT_EQ(r.tolTrailingZeros, zerosShown ? 1 : s.tolTrailingZeros);
    EXPECT_EQ(r.units, s.units);
    EXPECT_EQ(r.arrowType, s.arrowType);
    EXPECT_EQ(r.dimLineInside, s.dimLineInside);
    EXPECT_EQ(r.witnessStart, s.witnessStart);
    EXPECT_EQ(r.witnessEnd, s.witnessEnd);
    EXPECT_DOUBLE_EQ(r.textXAxis.y, s.textXAxis.y);
    EXPECT_DOUBLE_EQ(r.textYAxis.x, s.textYAxis.x);
    EXPECT_DOUBLE_EQ(r.textNormal.z, s.textNormal.z);
    EXPECT_EQ(r.fontId, s.fontId);
    EXPECT_EQ(r.fontStyle, s.fontStyle);
    EXPECT_EQ(TextOf(b, 0), TextOf(a, 0));
    EXPECT_EQ(TextOf(b, 5), TextOf(a, 5));
    EXPECT_EQ(r.styleFactor, 0.0);
    if (rv >= 4) {
        EXPECT_EQ(std::u16string(r.name), std::u16string(s.name));
        EXPECT_EQ(r.index, -1);
    } else {
        EXPECT_EQ(r.index, 0);
    }
    EXPECT_EQ(r.showMeasuredValue, rv >= 2 ? s.showMeasuredValue : 0);
    if (rv >= 5) {
        EXPECT_EQ(r.dimFlags, s.dimFlags);
        if (a.attributes.subtype == kDimGdtFrame) {
            ASSERT_NE(r.gdtFrameSlot, nullptr);
            EXPECT_DOUBLE_EQ(r.gdtFrameSlot->nominalValue, s.gdtFrameSlot->nominalValue);
        }
    }
    if (rv >= 6) {
        EXPECT_DOUBLE_EQ(b.extensionLinePoints[3].x, 3.0);
        EXPECT_DOUBLE_EQ(b.dimensionLinePoints[2].y, 2.0);
        EXPECT_EQ(b.assocEdgeIds[0], a.assocEdgeIds[0]);
        EXPECT_EQ(b.assocPointCodes[1], a.assocPointCodes[1]);
        EXPECT_DOUBLE_EQ(b.assocParams[0], a.assocParams[0]);
    }
    if (rv >= 8) {
        EXPECT_EQ(b.assocEdgeRecords[0], nullptr);
        ASSERT_NE(b.assocEdgeRecords[1], nullptr);
        EXPECT_DOUBLE_EQ(b.assocEdgeRecords[1]->length, 3.5);
        EXPECT_EQ(b.assocEdgeRecords[1]->curveType, 11);
    } else {
        EXPECT_EQ(b.assocEdgeRecords[1], nullptr);
    }
}

class DimensionRecordTest : public DraftingFixture {};

} // namespace

TEST_F(DimensionRecordTest, EveryRecordVersionReadsBackFieldForField) {
    struct Case {
        int fileVersion;
        int recordVersion;
    } cases[] = {{13, 9}, {8, 8}, {5, 7}, {4, 5}, {3, 4}, {1, 2}};
    for (const Case& c : cases) {
        for (int encoding : {kFileBinaryDrawing, kFileTextDrawing}) {
            for (uint8_t subtype : {kDimHorizontal, kDimDiameter, kDimBalloonCircle, kDimGdtFrame}) {
                SCOPED_TRACE(testing::Message() << "file version " << c.fileVersion << " encoding "
                                                << encoding << " subtype " << int(subtype));
                std::unique_ptr<DimensionEntity> source(MakeDimension(subtype));
                DimensionEntity read;
                int16_t written = 0;
                int16_t result = RoundTrip(*source, c.fileVersion, encoding, read, &written);
                if (subtype == kDimGdtFrame && c.fileVersion < 4) {
                    EXPECT_EQ(written, kRecordNotThis) << "frame dimensions are left out of old files";
                } else {
                    EXPECT_EQ(written, kRecordDone);
                    ASSERT_EQ(result, kRecordDone);
                    ExpectSameRecord(*source, read, c.recordVersion);
                }
            }
        }
    }
}

TEST_F(DimensionRecordTest, OldUnitCodesAndTheNegatedLowerLimit) {
    std::unique_ptr<DimensionEntity> dimension(MakeDimension(kDimHorizontal));
    Bytes record5 = DataRecord(*dimension, 4);
    ASSERT_EQ(record5[5], 5);
    const size_t unitsAt = 4 + 2 + 40 + 6 + 5;
    EXPECT_EQ(int16_t(record5[unitsAt] << 8 | record5[unitsAt + 1]), -7);
    // The lower limit is stored as a positive value: the last double before the three flag bytes.
    const size_t lowerAt = unitsAt + 4 + 40;
    double stored = 0;
    std::FILE* file = FileOf(Bytes(record5.begin() + long(lowerAt), record5.begin() + long(lowerAt) + 8));
    stored = ReadDoubleValue(file, kFileBinaryDrawing);
    std::fclose(file);
    EXPECT_DOUBLE_EQ(stored, 0.01);
    DimensionEntity read;
    ASSERT_EQ(ReadDataRecord(read, record5, 4), kRecordDone);
    EXPECT_EQ(read.style.units, kUnitMillimetre);
    EXPECT_DOUBLE_EQ(read.style.lowerTolerance, -0.01);

    dimension->style.units = -1;
    DimensionEntity drawingUnit;
    Bytes unitless = DataRecord(*dimension, 4);
    EXPECT_EQ(int16_t(unitless[unitsAt] << 8 | unitless[unitsAt + 1]), 0);
    ASSERT_EQ(ReadDataRecord(drawingUnit, unitless, 4), kRecordDone);
    EXPECT_EQ(drawingUnit.style.units, -1);
}

TEST_F(DimensionRecordTest, DamagedRecordsAreRefusedAndTheDimensionKeepsWhatItHad) {
    DimensionEntity empty;
    empty.style.index = -1;
    empty.style.SetName(u"X");
    const Bytes good = DataRecord(empty, 13);
    ASSERT_EQ(good[kSlotCountAt + 1], 55);
    ASSERT_EQ(good[kNameAt + 1], 1);

    struct Damage {
        const char* what;
        Bytes bytes;
        int16_t expected;
    };
    std::vector<Damage> damages;
    Bytes count56 = good;
    count56[kSlotCountAt + 1] = 56;
    damages.push_back({"56 slots", count56, kRecordNotThis});
    Bytes countMinus1 = good;
    countMinus1[kSlotCountAt] = countMinus1[kSlotCountAt + 1] = 0xFF;
    damages.push_back({"-1 slots", countMinus1, kRecordNotThis});
    Bytes version10 = good;
    version10[5] = 10;
    damages.push_back({"record version 10", version10, kRecordNotThis});
    for (size_t cut : {size_t(3), size_t(20), kSlotCountAt + 1, kNameAt + 3, good.size() - 1})
        damages.push_back({"cut short", Bytes(good.begin(), good.begin() + long(cut)), kRecordFailed});

    for (const Damage& damage : damages) {
        SCOPED_TRACE(testing::Message() << damage.what << " at " << damage.bytes.size());
        DimensionEntity kept;
        kept.SetSubText(0, u"kept");
        kept.style.firstOffset = 0.5;
        EXPECT_EQ(ReadDataRecord(kept, damage.bytes), damage.expected);
        EXPECT_EQ(TextOf(kept, 0), u"kept");
        EXPECT_DOUBLE_EQ(kept.style.firstOffset, 0.5);
    }
}

TEST_F(DimensionRecordTest, ALongStyleNameIsCutTo31Characters) {
    DimensionEntity empty;
    empty.style.index = -1;
    empty.style.SetName(u"X");
    Bytes bytes = DataRecord(empty, 13);
    // The name "X" (length, one wide character, terminator) becomes 40 characters.
    Bytes name = {0, 40};
    for (int i = 0; i < 40; ++i) {
        name.push_back(0);
        name.push_back(uint8_t('a' + i % 26));
    }
    name.push_back(0);
    name.push_back(0);
    bytes.erase(bytes.begin() + long(kNameAt), bytes.begin() + long(kNameAt) + 6);
    bytes.insert(bytes.begin() + long(kNameAt), name.begin(), name.end());
    DimensionEntity read;
    ASSERT_EQ(ReadDataRecord(read, bytes), kRecordDone);
    std::u16string expected;
    for (int i = 0; i < 31; ++i)
        expected.push_back(char16_t('a' + i % 26));
    EXPECT_EQ(std::u16string(read.style.name), expected);
    EXPECT_EQ(read.style.dimFlags, empty.style.dimFlags) << "the fields after the name are read in step";
}

TEST_F(DimensionRecordTest, AStyleNameThatIsNotUtf8IsReadInTheCodePage) {
    // Records before wide names keep the name as 8-bit text; a damaged or older one need not be UTF-8.
    DimensionEntity named;
    named.style.index = -1;
    named.style.SetName(u"Q");
    Bytes bytes = DataRecord(named, 8);
    const auto q = std::find(bytes.begin() + long(kSlotCountAt), bytes.end(), uint8_t('Q'));
    ASSERT_NE(q, bytes.end());
    *q = 0xC3; // a lead byte with nothing after it
    DimensionEntity read;
    ASSERT_EQ(ReadDataRecord(read, bytes, 8), kRecordDone);
    EXPECT_EQ(std::u16string(read.style.name), std::u16string(1, SingleByteToWide(0xC3)));
}

namespace {

// Writes the fixture's drawing into a drawing file and reads the file into it again.
class DimensionDrawingFileTest : public DimensionRecordTest {
protected:
    void SetUp() override {
        DimensionRecordTest::SetUp();
        savedLayers = gLayers;
        gLayers = &layers;
        savedView = gWindowView;
        gWindowView = &view;
        savedVersion = GetSaveFileVersion();
        savedStyles = gLineStyleTable;
        gLineStyleTable = &styles; // a drawing file carries the line-style table, as the program writes it
        path = InstallPath("dimensions.mv2");
    }
    void TearDown() override {
        gLineStyleTable = savedStyles;
        SetSaveFileVersion(savedVersion);
        SetBinaryCharWidth(3);
        gWindowView = savedView;
        gLayers = savedLayers;
        DimensionRecordTest::TearDown();
    }
    std::u16string Path() const { return std::u16string(path.begin(), path.end()); }

    // The header (which holds the time of writing) ends at *headerSize.
    bool Write(long* headerSize = nullptr) {
        SetSaveFileVersion(13);
        SetHeaderVersion(HeaderVersionOf(13));
        std::FILE* file = OpenDrawingFile(kFileBinaryDrawing, kFileModeWrite, Path().c_str(), nullptr);
        if (!file)
            return false;
        if (headerSize)
            *headerSize = std::ftell(file);
        DrawingFileName reference = DrawingFileName::FromPath(Path().c_str());
        if (WriteDrawingFile(reference, false, file, kFileBinaryDrawing))
            return true;
        CloseDrawingFile(file, kFileBinaryDrawing);
        return false;
    }
    bool Read() {
        double version = 0;
        std::FILE* file = OpenDrawingFile(kFileBinaryDrawing, kFileModeRead, Path().c_str(), &version);
        if (!file)
            return false;
        DrawingFileName reference = DrawingFileName::FromPath(Path().c_str());
        reference.stream = file;
        const bool ok = ReadDrawingEntities(reference, kFileBinaryDrawing, nullptr, version, 101, 1, 1);
        CloseDrawingFile(file, kFileBinaryDrawing);
        return ok;
    }
    std::vector<DrawingEntity*> Entities() const {
        std::vector<DrawingEntity*> out;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            out.push_back(node->entity);
        return out;
    }
    std::string Bytes() const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    LayerTree layers{true};
    LineStyleTable styles;
    LineStyleTable* savedStyles = nullptr;
    ViewRecord view;
    LayerTree* savedLayers = nullptr;
    ViewRecord* savedView = nullptr;
    int16_t savedVersion = 13;
    std::string path;
};

// The big-endian bytes of a double, to find a field in a written file.
std::string DoubleBytes(double value) {
    std::FILE* file = std::tmpfile();
    WriteDoubleValue(file, kFileBinaryDrawing, value);
    ::Bytes bytes = Contents(file);
    std::fclose(file);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST_F(DimensionDrawingFileTest, DimensionsInADrawingFileReadBackAsDimensions) {
    drawing.AddEntity(new TextEntity(Vec3{1, 2, 0}, u"Note"));
    drawing.AddEntity(MakeDimension(kDimHorizontal));
    drawing.AddEntity(MakeDimension(kDimGdtFrame));
    std::unique_ptr<DimensionEntity> expected(MakeDimension(kDimHorizontal));
    ASSERT_TRUE(Write());
    drawing.Clear(true);
    ASSERT_TRUE(Read());
    std::vector<DrawingEntity*> read = Entities();
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0]->Kind(), kTextKind);
    ASSERT_EQ(read[1]->Kind(), kDimensionKind);
    ASSERT_EQ(read[2]->Kind(), kDimensionKind);
    ExpectSameRecord(*expected, *static_cast<DimensionEntity*>(read[1]), 9);
    ASSERT_NE(static_cast<DimensionEntity*>(read[2])->style.gdtFrameSlot, nullptr);
    // Read once (and so regenerated), the drawing is written again the same, after the header.
    long header = 0;
    ASSERT_TRUE(Write(&header));
    const std::string first = Bytes();
    drawing.Clear(true);
    ASSERT_TRUE(Read());
    ASSERT_TRUE(Write(&header));
    ASSERT_GT(header, 0);
    EXPECT_EQ(Bytes().substr(size_t(header)), first.substr(size_t(header)));
}

TEST_F(DimensionDrawingFileTest, ARecordOfALaterVersionIsKeptWholeAndTheRestIsRead) {
    DimensionEntity* dimension = MakeDimension(kDimHorizontal);
    dimension->style.extensionOver = 1234.5678; // the first field after the record version
    drawing.AddEntity(dimension);
    drawing.AddEntity(new TextEntity(Vec3{1, 2, 0}, u"After"));
    ASSERT_TRUE(Write());
    std::string bytes = Bytes();
    const size_t at = bytes.find(DoubleBytes(1234.5678));
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes[at - 1], 9);
    bytes[at - 1] = 10;
    std::ofstream(path, std::ios::binary) << bytes;

    drawing.Clear(true);
    ASSERT_TRUE(Read());
    std::vector<DrawingEntity*> read = Entities();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->Kind(), kUnknownKind) << "kept whole, to be written back as it was";
    EXPECT_EQ(read[1]->Kind(), kTextKind);
    ASSERT_TRUE(Write());
    EXPECT_NE(Bytes().find(DoubleBytes(1234.5678)), std::string::npos);
}

namespace {

// The dimensions of the shipped test drawing: texts large enough to read on the screen.
void AddShownDimensions(EntityList& list) {
    const int16_t arial = FontNameToId(W("Arial"));
    struct Shown {
        uint8_t subtype;
        const char16_t* text;
        Vec3 at;
    } shown[] = {
        {kDimHorizontal, u"WIDTH 12.5", Vec3{-4, 2, 0}},
        {kDimDiameter, u"BORE 7.25", Vec3{-4, 0, 0}},
        {kDimBalloonCircle, u"ITEM 42", Vec3{-4, -2, 0}},
    };
    for (const Shown& s : shown) {
        DimensionEntity* d = MakeDimension(s.subtype);
        d->SetPoints(&s.at, 1);
        d->style.fontHeight = 0.6;
        d->style.fontId = arial;
        d->DeleteSubEntity(5);
        // Lettering in the view's own plane, so that it reads left to right on the screen.
        d->SetTextPlane(Vec3{1, 0, 0}, Vec3{0, 1, 0});
        TextEntity* text = d->SetSubText(0, s.text);
        text->SetPoints(&s.at, 1);
        text->attributes.subtype = kTextInPlane; // drawn in its plane at its height, whatever the view
        text->Regenerate();
        list.AddEntity(d);
    }
}

} // namespace

namespace {

// The parts of the dimensions' data records that a save keeps, each after its 4-byte length.
std::string RecordParts(const std::vector<DrawingEntity*>& entities) {
    std::string records;
    auto append = [&records](const ::Bytes& bytes, size_t from, size_t to) {
        const size_t n = to - from;
        for (int shift : {24, 16, 8, 0})
            records.push_back(char(n >> shift & 0xFF));
        records.append(bytes.begin() + long(from), bytes.begin() + long(to));
    };
    for (DrawingEntity* entity : entities) {
        auto* dimension = static_cast<DimensionEntity*>(entity);
        const ::Bytes whole = DataRecord(*dimension, 13);
        DrawingEntity* texts[kDimensionTextSlots];
        std::copy(std::begin(dimension->style.textSlots), std::end(dimension->style.textSlots), texts);
        std::fill(std::begin(dimension->style.textSlots), std::end(dimension->style.textSlots), nullptr);
        const ::Bytes bare = DataRecord(*dimension, 13);
        std::copy(std::begin(texts), std::end(texts), dimension->style.textSlots);
        append(whole, 0, kSlotCountAt + 2);
        append(whole, whole.size() - (bare.size() - kNameAt), whole.size());
    }
    return records;
}

} // namespace

// The drawing the acceptance suite opens in the real program, and beside it the parts of its dimensions'
// data records that a save must write again unchanged, each after its 4-byte length: the fields before
// the texts, and those from the style name on. The texts inside are left out, as each keeps the pixel size
// of the view it was last shown in. Run the tests with MORVELTA_UPDATE_FIXTURES=1 to write both again
// after a change of the record.
TEST_F(DimensionDrawingFileTest, TheShippedDimensionDrawingIsWhatTheWriterWrites) {
    // A font the program has, so that the texts keep their font when the program saves them again.
    const String families[] = {W("Arial")};
    const bool trueType[] = {true};
    SYS_FillFontList(families, trueType, 1);
    const std::string data = std::string(MORVELTA_TEST_DATA) + "/Drafting/";
    if (std::getenv("MORVELTA_UPDATE_FIXTURES")) {
        ResetEntityIdCounter();
        AddShownDimensions(drawing);
        // The drawing opens in the view it is saved in: one that frames the dimensions, as the window they
        // were made in would.
        view.SetScreenRect(0, 0, 1200, 800);
        view.SetViewWindow(Vec3{-6, -4, -1000}, Vec3{6, 4, 1000});
        ASSERT_TRUE(Write());
        std::filesystem::create_directories(data);
        std::ofstream(data + "Dimensions.mvu", std::ios::binary) << Bytes();
        std::ofstream(data + "Dimensions.records", std::ios::binary) << RecordParts(Entities());
        drawing.Clear(true);
    }
    // The shipped drawing reads, and its dimensions are written again as the parts beside it say.
    std::ifstream shipped(data + "Dimensions.mvu", std::ios::binary);
    std::ofstream(path, std::ios::binary) << shipped.rdbuf();
    ASSERT_TRUE(Read());
    ASSERT_EQ(Entities().size(), 3u);
    std::ifstream parts(data + "Dimensions.records", std::ios::binary);
    EXPECT_EQ(RecordParts(Entities()), std::string(std::istreambuf_iterator<char>(parts), {}))
        << "run the tests with MORVELTA_UPDATE_FIXTURES=1";
}
