// The line style table: built-in widths by unit system, user styles, the drawing's style record and
// the renumbering of pens on reading into another table.
#include "Drafting/LineStyleTable.h"

#include "DraftingFixture.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Model/DrawingEntity.h"

#include <gtest/gtest.h>

namespace {

// Checks the line style table, where numbers 1 to 9 are built-in styles and the user's follow from
// 10. Entities refer to a style by this number in penIndex, so reading a drawing into another
// table has to renumber them and take over the style's attributes. The table is global: SetUp
// replaces it once the base fixture is ready, and TearDown destroys it before the base goes.
class LineStyleTableTest : public DraftingFixture {
protected:
    void SetUp() override {
        DraftingFixture::SetUp();
        DestroyLineStyleTable();
        CreateLineStyleTable();
    }
    void TearDown() override {
        DestroyLineStyleTable();
        DraftingFixture::TearDown();
    }

    // Sets the pen number alone; the colour, width and line type checked after a reading come from
    // the style that Read assigns.
    DrawingEntity* AddEntity(int pen) {
        DrawingEntity* e = new DrawingEntity;
        e->attributes.kind = 27;
        e->attributes.lineAttributes.penIndex = uint8_t(pen);
        drawing.AddEntity(e);
        return e;
    }

    static RgbColor Rgb(int r, int g, int b) { return RgbColor{uint8_t(r), uint8_t(g), uint8_t(b)}; }
};

} // namespace

TEST_F(LineStyleTableTest, BuiltinWidthsFollowTheUnitSystem) {
    ASSERT_EQ(gLineStyleTable->Count(), kBuiltinLineStyles);
    EXPECT_FLOAT_EQ(gLineStyleTable->At(2)->width, -0.02f);
    EXPECT_EQ(gLineStyleTable->At(3)->lineType, 7);
    EXPECT_EQ(gLineStyleTable->At(3)->color.red, 255);
    EXPECT_TRUE(gLineStyleTable->At(9)->name.Equals(W("Construction")));
    EXPECT_EQ(gLineStyleTable->At(0), nullptr);
    EXPECT_EQ(gLineStyleTable->At(10), nullptr);
    SetUnit(kUnitMillimetre);
    // Recomputes the widths for the unit just set: 0.7 mm / 25.4 = 0.0275591 and 0.35 mm / 25.4 =
    // 0.0137795, kept negative.
    gLineStyleTable->SetBuiltinWidths();
    EXPECT_FLOAT_EQ(gLineStyleTable->At(2)->width, -0.027559055f);
    EXPECT_FLOAT_EQ(gLineStyleTable->At(1)->width, -0.013779527f);
    SetUnit(kUnitInch);
    gLineStyleTable->SetBuiltinWidths();
    EXPECT_FLOAT_EQ(gLineStyleTable->At(2)->width, -0.02f);
}

TEST_F(LineStyleTableTest, UserStylesAddModifyRemoveAndFind) {
    gLineStyleTable->Add(W("A"), Rgb(1, 2, 3), 2.0f, 1, 1.0f);
    gLineStyleTable->Add(W("B"), Rgb(1, 2, 3), 2.0f, 1, 1.0f);
    gLineStyleTable->Add(W("C"), Rgb(1, 2, 3), 2.0f, 1, 1.0f);
    // The lookup ignores case and returns the number in the whole table: nine built-in styles and
    // the second user style make 11.
    EXPECT_EQ(LineStyleNumberByName(u"b"), 11);
    EXPECT_EQ(gLineStyleTable->Modify(2, u"Bee", Rgb(9, 9, 9), -0.1f, 3, 2.0f), 1);
    EXPECT_EQ(gLineStyleTable->Modify(9, u"X", Rgb(9, 9, 9), -0.1f, 3, 2.0f), 0);
    EXPECT_TRUE(gLineStyleTable->At(11)->name.Equals(W("Bee")));
    EXPECT_EQ(gLineStyleTable->Remove(0), 0);
    // Removing A closes the gap: Bee moves from 11 to 10 and C from 12 to 11, so a number kept
    // from before names another style.
    EXPECT_EQ(gLineStyleTable->Remove(1), 1);
    EXPECT_TRUE(gLineStyleTable->At(10)->name.Equals(W("Bee")));
    EXPECT_TRUE(gLineStyleTable->At(11)->name.Equals(W("C")));
    EXPECT_EQ(LineStyleNumberByName(u"nothing"), 0);
}

TEST_F(LineStyleTableTest, OldRecordsNegateThinWidths) {
    // 0.01 comes back as -0.01 and 2.0 as it was, so a thin positive width does not survive a
    // version 8 record unchanged.
    for (float width : {0.01f, 2.0f}) {
        LineStyle style(u"Old");
        style.width = width;
        std::FILE* file = std::tmpfile();
        style.Write(file, kFileBinaryDrawing, 8);
        std::rewind(file);
        LineStyle read;
        EXPECT_EQ(read.Read(file, kFileBinaryDrawing), 1);
        std::fclose(file);
        EXPECT_TRUE(read.name.Equals(W("Old")));
        EXPECT_FLOAT_EQ(read.width, width <= 0.02f ? -width : width);
    }
}

// A drawing's user styles go with it; reading reuses equal styles (colour aside) and renumbers pens.
TEST_F(LineStyleTableTest, DrawingStylesAreWrittenAndRenumberedOnReading) {
    for (int fileVersion : {6, 11}) {
        for (int encoding : {kFileBinaryDrawing, kFileTextDrawing}) {
            SCOPED_TRACE(testing::Message() << fileVersion << " " << encoding);
            SaveVersion version{int16_t(fileVersion)};
            DestroyLineStyleTable();
            CreateLineStyleTable();
            gLineStyleTable->Add(W("Shared"), Rgb(1, 1, 1), -0.05f, 2, 1.5f);
            gLineStyleTable->Add(W("Own"), Rgb(2, 2, 2), 3.0f, 0, 1.0f);
            std::FILE* file = std::tmpfile();
            // The drawing has no entities at this point, so user styles are written whether used
            // or not.
            EXPECT_EQ(gLineStyleTable->Write(file, int16_t(encoding), fileVersion), 1);
            std::rewind(file);

            // The reading program has its own user style first, and "Shared" in another colour.
            DestroyLineStyleTable();
            CreateLineStyleTable();
            gLineStyleTable->Add(W("Theirs"), Rgb(5, 5, 5), 1.0f, 0, 1.0f);
            gLineStyleTable->Add(W("Shared"), Rgb(7, 7, 7), -0.05f, 2, 1.5f);
            DrawingEntity* onBuiltin = AddEntity(3);
            DrawingEntity* onShared = AddEntity(10);
            DrawingEntity* onOwn = AddEntity(11);
            DrawingEntity* onMissing = AddEntity(14);
            EXPECT_EQ(gLineStyleTable->Read(file, int16_t(encoding), onBuiltin), 1);
            std::fclose(file);
            ASSERT_EQ(gLineStyleTable->Count(), 12);
            EXPECT_EQ(onBuiltin->attributes.lineAttributes.penIndex, 3);
            // The file's 10 becomes 11 and its 11 becomes 12. Each pen must be mapped once, from
            // its old number: changing 10 to 11 and then every 11 to 12 would carry this entity on
            // to 12.
            EXPECT_EQ(onShared->attributes.lineAttributes.penIndex, 11);
            EXPECT_EQ(onShared->attributes.lineAttributes.color.red, 7); // the existing style's colour
            EXPECT_EQ(onShared->attributes.lineAttributes.lineType, 2);
            EXPECT_EQ(onOwn->attributes.lineAttributes.penIndex, 12);
            EXPECT_FLOAT_EQ(onOwn->attributes.lineAttributes.lineWidth, 3.0f);
            // Neither the file nor the table has a style 14, so the pen falls back to 1.
            EXPECT_EQ(onMissing->attributes.lineAttributes.penIndex, 1);
            drawing.Clear(true);
        }
    }
}

TEST_F(LineStyleTableTest, NoRecordBeforeVersionSixAndUnknownVersionsAreRefused) {
    std::FILE* file = std::tmpfile();
    EXPECT_EQ(gLineStyleTable->Write(file, kFileBinaryDrawing, 5), 0);
    EXPECT_EQ(Contents(file).size(), 0u);
    std::fclose(file);
    // The two bytes after the first four hold 2 here and 1 in the record below; Read refuses the 2
    // and returns 0.
    Bytes unknown = {0, 0, 0, 10, 0, 2, 0, 0, 0, 0};
    file = FileOf(unknown);
    EXPECT_EQ(gLineStyleTable->Read(file, kFileBinaryDrawing, nullptr), 0);
    std::fclose(file);
    // A count far beyond what the file holds stops at the damage.
    Bytes cut = {0, 0, 0, 10, 0, 1, 0x7F, 0xFF, 0xFF, 0xFF};
    file = FileOf(cut);
    EXPECT_EQ(gLineStyleTable->Read(file, kFileBinaryDrawing, nullptr), 1);
    std::fclose(file);
    EXPECT_EQ(gLineStyleTable->Count(), kBuiltinLineStyles);
}
