// The camera animation key: its record by version, its names, its extents at a zoom and its copies.
#include "Views/CameraAnimation.h"

#include "../Model/RecordFiles.h"
#include "Files/FileValues.h"
#include "Foundation/Transform.h"
#include "Model/RgbColor.h"
#include "Platform/SysDraw.h"
#include "ViewTestSupport.h"
#include "Views/NamedViews.h"

#include <cstdio>

namespace {

// A key of the subtype.
struct Key : CameraAnimation {
    // The kind lives in the inherited attributes, so a test can pick it in the declaration itself.
    explicit Key(uint8_t subtype) { attributes.subtype = subtype; }
};

using CameraAnimationTest = ViewFixture;

// Runs the same write, rewind and read for both encodings. The six single values all differ and
// the three triples run from 1 to 9, so a reader that swaps two of them or slips by one number
// fails a check.
TEST_F(CameraAnimationTest, EveryFieldRoundTripsInTextAndBinary) {
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        CameraAnimation key;
        key.attributes.subtype = 5;
        CameraAnimation::Fields& f = key.fields;
        f.value1 = 1.5, f.value2 = -2.25, f.value3 = 3.125, f.value4 = 0.5, f.value5 = 5e-3, f.value6 = 6e6;
        f.triple1 = Vec3{1, 2, 3}, f.triple2 = Vec3{4, 5, 6}, f.triple3 = Vec3{7, 8, 9};
        f.xAxis = Vec3{0, 1, 0}, f.yAxis = Vec3{-1, 0, 0}, f.origin = Vec3{10, 20, 30};
        f.countWord = 12, f.flag = 1, f.upVector = Vec3{0, 0.6, 0.8};
        std::FILE* file = std::tmpfile();
        ASSERT_EQ(key.WriteData(file, int16_t(encoding), 13), kRecordDone);
        std::rewind(file);
        // The reading key is a second object with no subtype set, so what the checks find must
        // have come through the file and not from the key that wrote it.
        CameraAnimation back;
        ASSERT_EQ(back.ReadData(file, int16_t(encoding)), kRecordDone) << encoding;
        std::fclose(file);
        const CameraAnimation::Fields& b = back.fields;
        // The comparisons are exact on purpose. Numbers such as 5e-3 and 0.8 have no exact binary
        // form, so the text encoding must write enough digits to give back the same double.
        EXPECT_EQ(b.value1, 1.5);
        EXPECT_EQ(b.value2, -2.25);
        EXPECT_EQ(b.value3, 3.125);
        EXPECT_EQ(b.value4, 0.5);
        EXPECT_EQ(b.value5, 5e-3);
        EXPECT_EQ(b.value6, 6e6);
        EXPECT_EQ(b.triple1.z, 3.0);
        EXPECT_EQ(b.triple2.y, 5.0);
        EXPECT_EQ(b.triple3.x, 7.0);
        EXPECT_EQ(b.xAxis.y, 1.0);
        EXPECT_EQ(b.yAxis.x, -1.0);
        EXPECT_EQ(b.origin.z, 30.0);
        EXPECT_EQ(b.countWord, 12);
        EXPECT_EQ(b.flag, 1);
        EXPECT_EQ(b.upVector.z, 0.8);
    }
}

// Builds the record by hand, because the order of the writes is itself what is tested. Of the
// eight doubles the second must land in value2 and the eighth in triple2.z, which leaves none for
// value3 to value6 or triple3.
TEST_F(CameraAnimationTest, AVersionOneRecordLeavesTheLaterFieldsAtTheirDefaults) {
    const int e = kFileBinaryDrawing;
    std::FILE* file = std::tmpfile();
    WriteLongValue(file, e, 0); // the record size, which the reader does not need
    WriteShortValue(file, e, 1);
    WriteValueGroupStart(file, e, u"Animate");
    for (double v : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0})
        WriteDoubleValue(file, e, v);
    for (const char16_t* label : {u"XAXIS", u"YAXIS", u"Origin"})
        Vec3{9, 9, 9}.WriteChunk(file, e, label);
    WriteShortValue(file, e, 3);
    WriteValueGroupEnd(file, e);
    std::rewind(file);
    CameraAnimation key;
    // Cleared before the read, so the zero length checked below shows that a version one record
    // leaves the vector as it was, whatever its default is.
    key.fields.upVector = Vec3{0, 0, 0};
    ASSERT_EQ(key.ReadData(file, e), kRecordDone);
    std::fclose(file);
    EXPECT_EQ(key.fields.value2, 2.0);
    EXPECT_EQ(key.fields.triple2.z, 8.0);
    EXPECT_EQ(key.fields.origin.x, 9.0);
    EXPECT_EQ(key.fields.countWord, 3);
    // The default here is 1, unlike the zeros expected of the other absent values. Getting 4
    // instead would mean the fourth double of the record had been taken for this field.
    EXPECT_EQ(key.fields.value4, 1.0);
    EXPECT_EQ(key.fields.value3, 0.0);
    EXPECT_EQ(key.fields.flag, 0);
    EXPECT_EQ(key.fields.upVector.Length(), 0.0);
    EXPECT_EQ(key.fields.value5, 0.0);
    EXPECT_EQ(key.fields.triple3.Length(), 0.0);
}

// Tries the nearest version on each side of the accepted range, 0 and 5, and a negative one, which
// a check of the upper bound alone would let through.
TEST_F(CameraAnimationTest, VersionsOutsideOneToFourAndRawFilesAreDeclined) {
    for (int16_t version : {int16_t{0}, int16_t{5}, int16_t{-3}}) {
        std::FILE* file = std::tmpfile();
        WriteLongValue(file, kFileBinaryDrawing, 6);
        WriteShortValue(file, kFileBinaryDrawing, version);
        std::rewind(file);
        CameraAnimation key;
        EXPECT_EQ(key.ReadData(file, kFileBinaryDrawing), kRecordNotThis) << version;
        // The first read moved the file position, so the raw attempt needs it back at the start.
        std::rewind(file);
        EXPECT_EQ(key.ReadData(file, kFileRawBytes), kRecordNotThis);
        std::fclose(file);
    }
}

// Subtypes 1, 2, 3 and 5 have a text of their own. Any change to the table of names has to keep 4
// on the fallback: a general text followed by the subtype number, and by an underscore and the
// entity id when the flag is set, so it ends in "4_77" here.
TEST_F(CameraAnimationTest, NamesByKindWithTheIdFlag) {
    const struct {
        uint8_t subtype;
        uint32_t text;
    } named[] = {{1, 5601}, {2, 5602}, {3, 5603}, {5, 5604}};
    for (const auto& c : named) {
        Key key(c.subtype);
        String name;
        EXPECT_TRUE(key.GetDefaultName(name, false) == Text(c.text));
    }
    Key other(4);
    other.attributes.entityId = 77;
    String plain, withId, expected;
    other.GetDefaultName(plain, false);
    other.GetDefaultName(withId, true);
    expected.Format(u"%s 4", Text(5144));
    EXPECT_TRUE(plain == expected);
    expected.Append(String(u"_77"));
    EXPECT_TRUE(withId == expected);
}

// The result of a setter says whether the value applies to the key's subtype, not whether it was
// stored. A caller must not take false to mean that the key is unchanged.
TEST_F(CameraAnimationTest, AccessorsStoreAlwaysAndAnswerForTheirKind) {
    Key camera(5), target(2);
    EXPECT_TRUE(camera.SetUpVector(Vec3{0, 0, 1}));
    EXPECT_FALSE(target.SetUpVector(Vec3{0, 1, 0}));
    EXPECT_EQ(target.fields.upVector.y, 1.0) << "stored all the same";
    EXPECT_TRUE(target.SetTriple1(1, 2, 3));
    EXPECT_FALSE(camera.SetTriple1(4, 5, 6));
    EXPECT_FALSE(target.SetValue5(1.0));
    EXPECT_TRUE(camera.SetValue6(2.0));
    EXPECT_TRUE(target.SetValue1(3.0));
}

TEST_F(CameraAnimationTest, ALoneKeysExtentsAreACubeOfThreePixelsAtEveryZoom) {
    ViewRecord* view =
        CreateView(Vec3{0, 0, 100}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, kViewSubtypeSaved, String(u"Top"));
    // The key is never handed the view, so the scale has to reach it through this global.
    gCurrentView = view;
    view->SetScreenRect(0, 0, 400, 300);
    Key key(1);
    const Vec3 at{5, 6, 7};
    key.SetPoints(&at, 1);
    // The window is 40 and then 4 units wide on 400 pixels, so a pixel is 0.1 and then 0.01 units
    // and the margin 0.3 and then 0.03.
    for (double half : {20.0, 2.0}) {
        view->SetViewWindow(Vec3{-half, -half * 0.75, 0}, Vec3{half, half * 0.75, 0});
        const double pixel = 2 * half / 400;
        // The box starts inside out, so the first point accumulated replaces both corners.
        Vec3 min{1e12, 1e12, 1e12}, max{-1e12, -1e12, -1e12};
        key.AccumulateExtents(0, min, max);
        EXPECT_NEAR(max.x - at.x, 3 * pixel, 1e-9) << half;
        // Depth gets the same margin although the view looks along z, which makes the box a cube
        // and not a flat square.
        EXPECT_NEAR(at.z - min.z, 3 * pixel, 1e-9) << half;
    }
}

TEST_F(CameraAnimationTest, CopiesTakeTheFieldsAndTheMovedPointButNoKeyWithoutPoints) {
    Key key(3);
    key.fields.value1 = 42;
    key.SetName(String(u"Mine"));
    // The key has no points yet, and that alone makes the copy fail; the later call succeeds once
    // a point is set.
    EXPECT_EQ(key.Duplicate(nullptr), nullptr);
    const Vec3 at{1, 0, 0};
    key.SetPoints(&at, 1);
    Transform move;
    // The translation sits in the fourth row, so the point's x goes from 1 to 11.
    move.m[3][0] = 10;
    DrawingEntity* copy = key.Duplicate(&move);
    ASSERT_NE(copy, nullptr);
    auto* moved = static_cast<CameraAnimation*>(copy);
    EXPECT_EQ(moved->fields.value1, 42.0);
    EXPECT_EQ(moved->points[0].x, 11.0);
    EXPECT_EQ(moved->attributes.subtype, 3);
    String name;
    EXPECT_FALSE(moved->GetName(name) == String(u"Mine")) << "the name is not copied";
    // The copy belongs to the caller, and moved points to the same object, so this comes after the
    // last check.
    copy->DeleteThis(1);
}

// The marker is drawn for the named kinds only.
TEST_F(CameraAnimationTest, OnlyTheNamedKindsAreDrawnWithTheMarker) {
    constexpr int kSize = 80;
    ViewRecord* view =
        CreateView(Vec3{0, 0, 100}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, kViewSubtypeSaved, String(u"Top"));
    gCurrentView = view;
    view->SetScreenRect(0, 0, kSize - 1, kSize - 1);
    // Twenty units on about 80 pixels puts the point in the middle, with room for the whole
    // marker.
    view->SetViewWindow(Vec3{-10, -10, 0}, Vec3{10, 10, 0});
    for (uint8_t subtype : {uint8_t{1}, uint8_t{4}}) {
        Key key(subtype);
        const Vec3 at{0, 0, 0};
        key.SetPoints(&at, 1);
        SysDC* dc = SYS_CreateMemoryContext(kSize, kSize);
        int marked = 0;
        {
            // The inner block ends the scope before the context it draws into is deleted.
            DrawingContextScope scope(dc);
            SYS_SetColorRGB(RgbColor{255, 255, 255});
            // A white ground and a black key let every pixel that is not white count as part of
            // the marker.
            SYS_FillRect(2, 0, 0, kSize, kSize, 0);
            key.attributes.lineAttributes.color = RgbColor{0, 0, 0};
            key.Draw(1);
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                    marked += (uint32_t(SYS_GetContextPixel(dc, x, y)) & 0xFFFFFF) != 0xFFFFFF;
        }
        SYS_DeleteMemoryContext(dc);
        if (subtype == 1)
            EXPECT_GE(marked, 16) << "the square round the point";
        else
            EXPECT_EQ(marked, 0);
    }
}

} // namespace
