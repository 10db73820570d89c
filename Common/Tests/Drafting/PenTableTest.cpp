// The pen table per unit system, the start-up reading of the current attributes, the attributes that
// new entities take, and the attribute summary of a selection.
#include "Drafting/PenTable.h"

#include "Drafting/LineStyleTable.h"
#include "Drafting/PolygonFill.h"
#include "Drafting/TextEntity.h"
#include "DraftingFixture.h"
#include "Foundation/Units.h"
#include "Model/DrawingEntity.h"

#include <gtest/gtest.h>

namespace {

// The line style table is created after the base fixture is up and destroyed before it goes down,
// so it exists only inside the fixture's lifetime. The PenStyle test takes its values from a
// style.
class PenTableTest : public DraftingFixture {
protected:
    void SetUp() override {
        DraftingFixture::SetUp();
        CreateLineStyleTable();
    }
    void TearDown() override {
        DestroyLineStyleTable();
        DraftingFixture::TearDown();
    }

    std::u16string Label(int n) {
        const char16_t* label = GetPenLabel(n, nullptr, 0);
        return label ? label : u"<none>";
    }
};

} // namespace

// Keys whose value is not a positive width take no pen number: "word" and "zero" are passed over,
// so "fourth" becomes pen 2 and pen 3 does not exist.
TEST_F(PenTableTest, SectionOfTheUnitSystemWithUsableKeysOnly) {
    std::string ini = WriteInstallFile("prefs.ini", "[MetricPens]\nfirst=0.1\nword=abc\nzero=0\nfourth=0.6\n"
                                                    "[ImperialPens]\nthin=0.004\n");
    String path = W(ini.c_str());
    // The unit must be set before the load, since it decides which section is read.
    SetUnit(kUnitMillimetre);
    LoadPenTable(path.Text());
    EXPECT_EQ(Label(1), u"first");
    EXPECT_EQ(Label(2), u"fourth");
    EXPECT_EQ(Label(3), u"<none>");
    // Widths are held in inches whatever the section: 0.1 mm is 0.1 / 25.4, about 0.00394.
    EXPECT_NEAR(GetPenWidth(1), 0.1 / 25.4, 1e-7);
    EXPECT_NEAR(GetPenWidth(2), 0.6 / 25.4, 1e-7);
    EXPECT_EQ(GetPenWidth(3), 0.0);
    // Switching the drawing to inches switches the pen table.
    SetUnit(kUnitInch);
    LoadPenTable(path.Text());
    EXPECT_EQ(Label(1), u"thin");
    EXPECT_NEAR(GetPenWidth(1), 0.004, 1e-7);
    EXPECT_TRUE(PenWidthIs(1, float(0.004)));
    // The sign counts in the match: -0.004 is not pen 1's width.
    EXPECT_FALSE(PenWidthIs(1, -0.004));
}

TEST_F(PenTableTest, AtMostEightPensInFileOrder) {
    std::string text = "[ImperialPens]\n";
    // Ten valid keys are written, p1=0.01 up to p10=0.010. The first eight become pens, and
    // looking up a ninth gives null.
    for (int i = 1; i <= 10; ++i)
        text += "p" + std::to_string(i) + "=0.0" + std::to_string(i) + "\n";
    String path = W(WriteInstallFile("prefs.ini", text).c_str());
    LoadPenTable(path.Text());
    EXPECT_EQ(Label(8), u"p8");
    EXPECT_EQ(FindPen(9), nullptr);
}

// The ini file is not written here, so the pens come from the built-in defaults, which also follow
// the unit set before each load.
TEST_F(PenTableTest, DefaultPensOfEachUnitSystem) {
    String path = W(InstallPath("missing.ini").c_str());
    LoadPenTable(path.Text());
    EXPECT_EQ(Label(1), u"0.002\"");
    EXPECT_NEAR(GetPenWidth(8), 0.05, 1e-7);
    SetUnit(kUnitMillimetre);
    LoadPenTable(path.Text());
    EXPECT_EQ(Label(1), u"0.18mm");
    EXPECT_EQ(Label(2), u"0.25");
    EXPECT_NEAR(GetPenWidth(8), 2.0 / 25.4, 1e-7);
    // Room for three characters and the terminator, so "0.18mm" is cut to "0.1".
    char16_t buffer[4];
    EXPECT_EQ(std::u16string(GetPenLabel(1, buffer, 4)), u"0.1");
}

TEST_F(PenTableTest, StartUpReadsThePenLineTypeWidthAndColour) {
    // With PenStyle=0 no style takes over, so the separate pattern, scale, weight and colour keys
    // take effect. The negative weight keeps its sign.
    std::string ini =
        WriteInstallFile("prefs.ini", "[DefaultPen]\nPenStyle=0\nPenPattern=4\nPenPatScale=2.5\n"
                                      "PenWeight=-0.02\nPenColor=10,20,30\nPenArrowEndShow=1\n"
                                      "[DefaultDimPen]\nPenColor=1,2,3\nPenWeight=2\n"
                                      "[DefaultFill]\nFillColor=4,5,6\nFillPattern=3\n");
    LoadDefaultPen(W(ini.c_str()).Text());
    // A reference, so the checks read the live state that new entities copy from.
    const LineAttributes& current = state->lineAttributes;
    EXPECT_EQ(current.lineType, 4);
    EXPECT_FLOAT_EQ(current.lineTypeScale, 2.5f);
    EXPECT_FLOAT_EQ(current.lineWidth, -0.02f);
    EXPECT_EQ(current.color.green, 20);
    EXPECT_TRUE(current.GetEndArrowFlag());
    EXPECT_EQ(gDimensionPen.color.blue, 3);
    EXPECT_FLOAT_EQ(gDimensionPen.lineWidth, 2.0f);
    EXPECT_EQ(state->fillColor.red, 4);
    EXPECT_EQ(gCurrentFillPattern, 3);

    // Every new entity takes the current pen, line type, width and colour.
    TextEntity text;
    DrawingEntity line;
    EXPECT_EQ(line.attributes.lineAttributes.lineType, 4);
    EXPECT_FLOAT_EQ(line.attributes.lineAttributes.lineWidth, -0.02f);
    EXPECT_EQ(line.attributes.lineAttributes.color.red, 10);
    EXPECT_EQ(text.attributes.lineAttributes.color.blue, 30);
    // The fill pattern is a global that the load set to 3; it is put back so that later tests do
    // not start with it.
    SetCurrentFillPattern(0);
}

// PenPattern=4 and PenWeight=5 lose to style 3, which supplies line type 7, width -0.016 and the
// red of 255.
TEST_F(PenTableTest, StoredPenStyleWinsOverTheOtherLineKeys) {
    std::string ini = WriteInstallFile("prefs.ini", "[DefaultPen]\nPenStyle=3\nPenPattern=4\nPenWeight=5\n");
    LoadDefaultPen(W(ini.c_str()).Text());
    const LineAttributes& current = state->lineAttributes;
    EXPECT_EQ(current.penIndex, 3);
    EXPECT_EQ(current.lineType, 7); // style 3's
    EXPECT_FLOAT_EQ(current.lineWidth, -0.016f);
    EXPECT_EQ(current.color.red, 255);
    DrawingEntity e;
    EXPECT_EQ(e.attributes.lineAttributes.penIndex, 3);
    // A number beyond the styles is ignored.
    state->lineAttributes.Init();
    // The attributes were initialised first because the earlier load left pen index 3; the 0 below
    // then shows that 40 was not taken.
    ini = WriteInstallFile("prefs.ini", "[DefaultPen]\nPenStyle=40\n");
    LoadDefaultPen(W(ini.c_str()).Text());
    EXPECT_EQ(state->lineAttributes.penIndex, 0);
}

TEST_F(PenTableTest, SummaryOfASelection) {
    // The entity is marked selected before it joins the drawing, and this test never deletes it.
    auto add = [&](int kind, int lineType, int red) {
        DrawingEntity* e = new DrawingEntity;
        e->attributes.kind = uint8_t(kind);
        e->attributes.selected = 1;
        e->attributes.lineAttributes.lineType = uint8_t(lineType);
        e->attributes.lineAttributes.color.red = uint8_t(red);
        drawing.AddEntity(e);
        return e;
    };
    // With nothing selected the summary falls back to the current attributes, which is where the 5
    // below comes from.
    state->lineAttributes.lineType = 5;
    AttributeSummary empty(true);
    EXPECT_EQ(empty.count, 0);
    EXPECT_EQ(empty.lineType, 5);
    EXPECT_TRUE(empty.LineTypeApplies());
    EXPECT_TRUE(empty.WidthApplies());

    add(kTextKind, 3, 10);
    AttributeSummary textOnly(true);
    EXPECT_EQ(textOnly.count, 1);
    EXPECT_FALSE(textOnly.LineTypeApplies()); // a text carries only its colour
    EXPECT_FALSE(textOnly.WidthApplies());
    EXPECT_EQ(textOnly.color.red, 10);

    add(4, 2, 10);
    add(7, 3, 20);
    // The entities of kind 4 and 7 have line types 2 and 3, so the types differ even with the text
    // left out. The reds are 10, 10 and 20, so the colour differs too.
    AttributeSummary mixed(true);
    EXPECT_EQ(mixed.count, 3);
    EXPECT_TRUE(mixed.lineTypeSeen);
    EXPECT_TRUE(mixed.lineTypeDiffers);
    EXPECT_TRUE(mixed.colorDiffers);
    EXPECT_TRUE(mixed.fillSeen);
    EXPECT_TRUE(mixed.FillApplies());
    EXPECT_FALSE(mixed.ArrowsApply());
}
