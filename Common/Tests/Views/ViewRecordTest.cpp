// The view record: defaults, its file record in every file version and encoding, and damaged records.
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Views/NamedViews.h"

#include "ViewTestSupport.h"

#include <cstdio>
#include <string>

namespace {

// A temporary stream in binary mode, so that the bytes on disk are exactly what was written.
class Stream {
public:
    // The file has no name and disappears when it is closed, so a test leaves nothing behind.
    Stream() : file(std::tmpfile()) {}
    ~Stream() { std::fclose(file); }
    // Copying is ruled out because both copies would close the same file in their destructors.
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Returns everything written so far and leaves the position at the first byte. Several tests
    // call it only for that rewind, between writing a record and reading it back. The flush and
    // rewind are also required by C when a stream changes from writing to reading.
    std::string Bytes() {
        std::fflush(file);
        std::rewind(file);
        std::string bytes;
        // The variable is an int so that a 0xFF byte in the record is not taken for EOF.
        for (int c = std::getc(file); c != EOF; c = std::getc(file))
            bytes.push_back(static_cast<char>(c));
        std::rewind(file);
        return bytes;
    }
    // This consumes a byte when the stream is not at its end, so it belongs after the last read.
    bool AtEnd() { return std::getc(file) == EOF; }
    // The content goes into a new file, because writing a shorter record over the old one would
    // leave the old tail behind it and hide a cut.
    void Replace(const std::string& bytes) {
        std::fclose(file);
        file = std::tmpfile();
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::rewind(file);
    }

    // Public because the record and list functions take the plain FILE pointer. Replace changes
    // it, so a pointer fetched earlier must not be kept.
    std::FILE* file;
};

// A view whose every stored field differs from the defaults.
void Fill(ViewRecord& view, const String& name) {
    view.name = name;
    view.SetCamera(Vec3{12.5, -30, 44}, Vec3{1, 2, 3}, Vec3{0, 0, 1});
    view.setting1 = 7;
    view.setting2 = -3;
    // The screen rectangle comes before the window, since the fit takes its scale from the pixels.
    // Here 24 by 18 units go into 800 by 600 pixels, the same 4:3 shape, so the fit does not widen
    // the window.
    view.SetScreenRect(5, 6, 805, 606);
    view.SetViewWindow(Vec3{-12, -9, -40}, Vec3{12, 9, 40});
    // Stored after the fit, so slot 0 holds this window and not the default one. Slot 0 is the one
    // slot whose content comes back from a file.
    view.HomeView(1);
    view.depth = 0.75;
    view.viewAngle = 33.0;
    // Written directly to the field; a positive distance also means that perspective is on.
    view.perspectiveDistance = 250.0;
}

// Binary files keep doubles exactly; text files to the digits they print.
void ExpectSameStoredFields(const ViewRecord& a, const ViewRecord& b, double tolerance) {
    // A tolerance of 0.0 makes EXPECT_NEAR demand equal values, which is how the binary files are
    // compared.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(a.viewMatrix.m[r][c], b.viewMatrix.m[r][c], tolerance);
            EXPECT_NEAR(a.inverseMatrix.m[r][c], b.inverseMatrix.m[r][c], tolerance);
        }
    EXPECT_EQ(a.setting1, b.setting1);
    EXPECT_EQ(a.setting2, b.setting2);
    EXPECT_NEAR(a.eye.x, b.eye.x, tolerance);
    EXPECT_NEAR(a.ref.y, b.ref.y, tolerance);
    EXPECT_NEAR(a.up.z, b.up.z, tolerance);
    EXPECT_NEAR(a.viewNormal.x, b.viewNormal.x, tolerance);
    EXPECT_NEAR(a.viewMin.x, b.viewMin.x, tolerance);
    EXPECT_NEAR(a.viewMax.z, b.viewMax.z, tolerance);
    EXPECT_EQ(a.SMinX, b.SMinX);
    EXPECT_EQ(a.SMaxX, b.SMaxX);
    EXPECT_EQ(a.SMinY, b.SMinY);
    EXPECT_EQ(a.SMaxY, b.SMaxY);
    EXPECT_NEAR(a.xScale, b.xScale, tolerance);
    EXPECT_NEAR(a.yScale, b.yScale, tolerance);
    EXPECT_NEAR(a.depth, b.depth, tolerance);
    // Only slot 0 is compared, because the other slots are refilled from it on reading and need
    // not match those of the written view.
    EXPECT_NEAR(a.oldViewMin.x[0], b.oldViewMin.x[0], tolerance);
    EXPECT_NEAR(a.oldViewMax.y[0], b.oldViewMax.y[0], tolerance);
    EXPECT_NEAR(a.depthMin, b.depthMin, tolerance);
    EXPECT_NEAR(a.depthMax, b.depthMax, tolerance);
    EXPECT_NEAR(a.viewAngle, b.viewAngle, tolerance);
    EXPECT_NEAR(a.perspectiveDistance, b.perspectiveDistance, tolerance);
}

} // namespace

using ViewRecordFile = ViewFixture;

TEST_F(ViewRecordFile, DefaultsOfANewView) {
    ViewRecord view;
    EXPECT_EQ(view.attributes.kind, kViewKind);
    EXPECT_TRUE(view.name.Equals(Text(563)));
    EXPECT_GT(view.name.Length(), 0);
    EXPECT_EQ(view.viewMin.z, -1000);
    EXPECT_EQ(view.viewMax.x, 1000);
    // The last slot is checked to show that the ring starts out filled with the default window.
    EXPECT_EQ(view.oldViewMin.z[7], -1000);
    EXPECT_EQ(view.perspectiveDistance, -100.0);
    EXPECT_EQ(view.oldViewIndex, 1);
    EXPECT_EQ(view.setting1, 1);
}

// Every file version in both encodings: record version 1 with 8-bit names up to file version 8, record
// version 2 with wide names from 9.
TEST_F(ViewRecordFile, RoundTripsInEveryFileVersion) {
    for (int type : {kFileTextDrawing, kFileBinaryDrawing}) {
        // The range runs across the change of record version between 8 and 9.
        for (int version = 8; version <= 13; ++version) {
            SCOPED_TRACE(testing::Message() << "type " << type << " version " << version);
            ViewRecord written;
            Fill(written, String(u"Side A"));
            Stream stream;
            ASSERT_EQ(written.WriteRecord(stream.file, type, version), kRecordDone);
            const std::string bytes = stream.Bytes();
            const bool wide = version >= 9;
            // The byte checks apply to binary files only. Bytes 0 to 3 are the length, 4 and 5 the
            // record version, 6 and 7 the name count, high byte first, and the name starts at byte
            // 8.
            if (type == kFileBinaryDrawing) {
                // Length, record version, name count (6 + terminator), then the name.
                EXPECT_EQ(bytes.substr(4, 4), (std::string{'\0', char(wide ? 2 : 1), '\0', '\x07'}));
                // Wide names take two bytes a character, high byte first, so four bytes cover
                // "Si". The 8-bit form needs seven for the whole name and its terminator.
                if (wide)
                    EXPECT_EQ(bytes.substr(8, 4), std::string("\0S\0i", 4));
                else
                    EXPECT_EQ(bytes.substr(8, 7), std::string("Side A\0", 7));
            }
            ViewRecord read;
            // The ring is disturbed first, so that the checks below fail if reading leaves the old
            // index or slots in place.
            read.oldViewIndex = 5;
            read.oldViewMin.x[3] = 99;
            ASSERT_EQ(read.ReadRecord(stream.file, type), kRecordDone);
            EXPECT_TRUE(read.name.Equals(String(u"Side A")));
            ExpectSameStoredFields(written, read, type == kFileBinaryDrawing ? 0.0 : 1e-9);
            // The earlier-view ring comes back as the stored slot 0 everywhere, at index 1.
            EXPECT_EQ(read.oldViewIndex, 1);
            for (int i = 1; i < kOldViewSlots; ++i) {
                EXPECT_EQ(read.oldViewMin.x[i], read.oldViewMin.x[0]);
                EXPECT_EQ(read.oldViewMax.z[i], read.oldViewMax.z[0]);
            }
        }
    }
}

TEST_F(ViewRecordFile, WideNamesSurviveOnlyInNewerBinaryFiles) {
    // The omega is at index 8 and the accented e at index 10. In one byte 0x03A9 becomes 0xA9, a
    // different character, while 0x00E9 fits and is unchanged.
    const String name(u"Ansicht \u03a9 \u00e9");
    for (int version : {8, 9, 13}) {
        ViewRecord written;
        Fill(written, name);
        Stream stream;
        written.WriteRecord(stream.file, kFileBinaryDrawing, version);
        // Called for its rewind; the bytes are not needed.
        stream.Bytes();
        ViewRecord read;
        ASSERT_EQ(read.ReadRecord(stream.file, kFileBinaryDrawing), kRecordDone);
        if (version >= 9) {
            EXPECT_TRUE(read.name.Equals(name)) << version;
        } else {
            // The older record keeps the low byte of each character.
            EXPECT_EQ(read.name.Text()[8], char16_t(0xA9));
            EXPECT_EQ(read.name.Text()[10], char16_t(0xE9));
        }
    }
}

TEST_F(ViewRecordFile, PixelsAreStoredInSixteenBits) {
    ViewRecord written;
    Fill(written, String(u"Wide"));
    // 40000 does not fit a signed 16-bit value and comes back as 40000 - 65536 = -25536, while -5
    // fits and is kept.
    written.SetScreenRect(-5, 0, 40000, 300);
    Stream stream;
    written.WriteRecord(stream.file, kFileBinaryDrawing, 13);
    stream.Bytes();
    ViewRecord read;
    ASSERT_EQ(read.ReadRecord(stream.file, kFileBinaryDrawing), kRecordDone);
    EXPECT_EQ(read.SMinX, -5);
    EXPECT_EQ(read.SMaxX, 40000 - 65536);
}

TEST_F(ViewRecordFile, AnAngleOutsideItsRangeReadsAsSixty) {
    for (double angle : {0.0, 181.0, -5.0}) {
        ViewRecord written;
        Fill(written, String(u"A"));
        // Set after Fill, which stores a valid 33. The value is written as it stands, and the
        // replacement by 60 shows up in the view that is read.
        written.viewAngle = angle;
        Stream stream;
        written.WriteRecord(stream.file, kFileBinaryDrawing, 13);
        stream.Bytes();
        ViewRecord read;
        ASSERT_EQ(read.ReadRecord(stream.file, kFileBinaryDrawing), kRecordDone);
        EXPECT_EQ(read.viewAngle, 60.0);
    }
}

TEST_F(ViewRecordFile, UnknownVersionsAndRawFilesAreNotRead) {
    ViewRecord written;
    Fill(written, String(u"A"));
    Stream stream;
    written.WriteRecord(stream.file, kFileBinaryDrawing, 13);
    std::string bytes = stream.Bytes();
    // Byte 5 is the low byte of the record version. Versions 1 and 2 are the ones written, so 3 is
    // unknown and gives kRecordNotThis rather than kRecordFailed.
    bytes[5] = 3;
    stream.Replace(bytes);
    ViewRecord read;
    EXPECT_EQ(read.ReadRecord(stream.file, kFileBinaryDrawing), kRecordNotThis);
    EXPECT_EQ(read.ReadRecord(stream.file, kFileRawBytes), kRecordNotThis);
    // The refused reads must leave the defaults in place.
    EXPECT_EQ(read.viewMax.x, 1000);
}

// A damaged record (a negative name length, a name longer than its record, a record cut short) fails
// and leaves the view as it was.
TEST_F(ViewRecordFile, DamagedRecordsLeaveTheViewAsItWas) {
    ViewRecord written;
    Fill(written, String(u"Damaged"));
    Stream stream;
    written.WriteRecord(stream.file, kFileBinaryDrawing, 13);
    const std::string bytes = stream.Bytes();

    std::string negative = bytes;
    // Bytes 6 and 7 hold the name count; 0xFFF0 read as a signed 16-bit value is -16.
    negative[6] = '\xFF';
    negative[7] = '\xF0';
    stream.Replace(negative);
    ViewRecord read;
    EXPECT_EQ(read.ReadRecord(stream.file, kFileBinaryDrawing), kRecordFailed);
    EXPECT_TRUE(read.name.Equals(Text(563)));

    // A name longer than its record, in a file that goes on with more records, is not read on into them.
    for (int version : {8, 13}) {
        Stream older;
        written.WriteRecord(older.file, kFileBinaryDrawing, version);
        const std::string record = older.Bytes();
        // Three copies supply enough bytes for the claimed name, so the read cannot fail merely by
        // reaching the end of the file. Only a comparison with the record's own length can refuse
        // it.
        std::string tooLong = record + record + record;
        // One character more than the record has bytes is too long for 8-bit and wide names alike.
        const size_t length = record.size() + 1;
        tooLong[6] = char(length >> 8);
        tooLong[7] = char(length & 0xFF);
        stream.Replace(tooLong);
        // A new view for each case, so the checks for default values are not affected by an
        // earlier read.
        ViewRecord longName;
        EXPECT_EQ(longName.ReadRecord(stream.file, kFileBinaryDrawing), kRecordFailed) << version;
        EXPECT_TRUE(longName.name.Equals(Text(563))) << version;
        EXPECT_EQ(longName.viewMax.x, 1000) << version;
    }

    // The cuts fall inside the name, which starts at byte 8, then among the fields after it, and
    // finally three bytes before the end. The last one shows that a view whose record is nearly
    // complete is still not changed in part.
    for (size_t cut : {size_t(12), size_t(100), bytes.size() - 3}) {
        stream.Replace(bytes.substr(0, cut));
        ViewRecord shortRead;
        EXPECT_EQ(shortRead.ReadRecord(stream.file, kFileBinaryDrawing), kRecordFailed) << cut;
        EXPECT_EQ(shortRead.viewMax.x, 1000) << cut;
        EXPECT_TRUE(shortRead.name.Equals(Text(563))) << cut;
    }
}

// Tests the whole view section of a file: a count followed by view records. Each test starts from
// the standard views and works through the global view list and gWindowView.
class ViewListFile : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // WriteViewList takes no version argument, so the version is set here for every test.
        SetSaveFileVersion(13);
        CreateStandardViews(false);
    }
    // A new drawing: its standard views only.
    void NewDrawing() {
        views.Clear(true);
        // Both pointers may refer to records in the list just cleared, so they are reset before
        // CreateStandardViews makes new ones.
        gWindowView = gCurrentView = nullptr;
        CreateStandardViews(false);
    }
    // Writes the current views, rewinds, starts a new drawing and reads the section into it. The
    // new drawing comes before the read, so a saved view found afterwards can only have come from
    // the file. Returns the result of ReadViewList, where 1 is success.
    int16_t WriteAndReadBack(Stream& stream) {
        WriteViewList(stream.file, kFileBinaryDrawing);
        stream.Bytes();
        NewDrawing();
        return ReadViewList(stream.file, kFileBinaryDrawing, true);
    }
};

TEST_F(ViewListFile, SavedViewsAndTheWindowViewComeBack) {
    ViewRecord* detail =
        CreateView(Vec3{10, -10, 10}, Vec3{0, 0, 0}, Vec3{0, 0, 1}, kViewSubtypeSaved, String(u"Detail"));
    detail->SetScreenRect(0, 0, 400, 400);
    // The 8 by 8 unit window fits the square screen as it is, so a width of 8 is expected back.
    detail->SetViewWindow(Vec3{-3, -2, 0}, Vec3{5, 6, 0});
    const double width = detail->viewMax.x - detail->viewMin.x;
    Stream stream;
    ASSERT_EQ(WriteAndReadBack(stream), 1);
    EXPECT_EQ(CountSavedViews(), 1);
    // The name was saved as "Detail", so this also shows that the lookup ignores case.
    ViewRecord* read = FindNamedView(String(u"detail"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->attributes.subtype, kViewSubtypeSaved);
    EXPECT_EQ(read->eye.x, 10.0);
    // The stored window view becomes the window view again, with its window.
    EXPECT_EQ(gWindowView, read);
    EXPECT_NEAR(gWindowView->viewMax.x - gWindowView->viewMin.x, width, 1e-9);
}

TEST_F(ViewListFile, WithoutSavedViewsOnlyTheWindowViewIsWritten) {
    Stream stream;
    WriteViewList(stream.file, kFileBinaryDrawing);
    const std::string bytes = stream.Bytes();
    // The section starts with a 16-bit count, high byte first. It is 1 even though no view was
    // saved, because the window view is written too.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\0\x01", 2));
    NewDrawing();
    EXPECT_EQ(ReadViewList(stream.file, kFileBinaryDrawing, true), 1);
    EXPECT_EQ(CountSavedViews(), 0);
    // The read must consume exactly what was written, or whatever follows the section in a file
    // would be read from the wrong place.
    EXPECT_TRUE(stream.AtEnd());
}

// A saved view named like a standard view is kept under a free name, and the standard view stays.
TEST_F(ViewListFile, ASavedViewNamedLikeAStandardViewIsKept) {
    const String top = Text(565);
    // The eye height of 30 identifies this view after it has been renamed.
    CreateView(Vec3{1, 2, 30}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, kViewSubtypeSaved, top);
    Stream stream;
    ASSERT_EQ(WriteAndReadBack(stream), 1);
    EXPECT_EQ(CountSavedViews(), 1);
    // The plain name must still find the standard view, subtype 3, and not the one from the file.
    ViewRecord* standard = FindNamedView(top);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->attributes.subtype, 3);
    String renamed;
    renamed.Format(u"%s (2)", top.Text());
    ViewRecord* kept = FindNamedView(renamed);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->eye.z, 30.0);
}

TEST_F(ViewListFile, CountsOutOfRangeAndRawFilesAreRefused) {
    for (int16_t count : {int16_t(-1), int16_t(10001)}) {
        Stream stream;
        // The file holds nothing but the count, written with the same helper type as a real
        // section. A refused count returns 0, while a raw file gives kRecordNotThis.
        WriteShortValue(stream.file, kFileBinaryDrawing, count);
        stream.Bytes();
        EXPECT_EQ(ReadViewList(stream.file, kFileBinaryDrawing, true), 0) << count;
    }
    Stream empty;
    EXPECT_EQ(ReadViewList(empty.file, kFileRawBytes, true), kRecordNotThis);
    EXPECT_EQ(CountSavedViews(), 0);
}

TEST_F(ViewListFile, ADamagedSavedViewEndsTheSectionWithAFailure) {
    CreateView(Vec3{1, 2, 30}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, kViewSubtypeSaved, String(u"Cut"));
    Stream stream;
    WriteViewList(stream.file, kFileBinaryDrawing);
    const std::string bytes = stream.Bytes();
    // A third of the section keeps the count at the front but cuts the records short.
    stream.Replace(bytes.substr(0, bytes.size() / 3));
    NewDrawing();
    // Taken after NewDrawing, which replaces the window view. The failed read must leave this
    // pointer in place and add no saved view.
    ViewRecord* window = gWindowView;
    EXPECT_EQ(ReadViewList(stream.file, kFileBinaryDrawing, true), 0);
    EXPECT_EQ(CountSavedViews(), 0);
    EXPECT_EQ(gWindowView, window);
}
