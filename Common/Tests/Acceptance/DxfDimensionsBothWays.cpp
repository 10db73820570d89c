// The suite's drawing of dimensions (a horizontal dimension that reads WIDTH 12.5, a diameter that reads
// BORE 7.25 and a balloon that reads ITEM 42) opened and written with File > Export as DXF, which ezdxf
// reads with an audit of no errors; File > New, then File > Import of that file with "DWG/DXF" chosen and
// "Into the current drawing" as it stands checked: the three texts show again and read the same numbers;
// one Undo takes them all away and Redo brings them back; saved, the drawing holds the horizontal
// dimension again as a dimension of subtype 77 measuring 3 (1e-6) with its text WIDTH 12.5. The diameter,
// kept with one point and measuring nothing, and the balloon, which DXF has no dimension for, come back as
// their drawn parts.
#include "Acceptance/Driver/Scenario.h"

#include <QFile>

#include <cmath>

using namespace Acceptance;

namespace {

// Each text of the drawing read off the screen, its number compared as a number.
bool DxfDimensionTextsShown(const QImage& screen, const QRect& area, std::string* read) {
    double width = 0, bore = 0, item = 0;
    return ReadNumberAfter(screen, area, "WIDTH", &width, read) && width == 12.5 &&
           ReadNumberAfter(screen, area, "BORE", &bore, read) && bore == 7.25 &&
           ReadNumberAfter(screen, area, "ITEM", &item, read) && item == 42;
}

bool DxfDimensionTextsGone(const QImage& screen, const QRect& area, std::string* read) {
    double value = 0;
    return !ReadNumberAfter(screen, area, "WIDTH", &value, read) &&
           !ReadNumberAfter(screen, area, "BORE", &value, read) &&
           !ReadNumberAfter(screen, area, "ITEM", &value, read);
}

} // namespace

TEST_F(Scenario, DxfDimensionsBothWays) {
    const std::string path = FilesFolder() + "/dimensions.mvu";
    {
        QFile fixture(QString::fromStdString(MORVELTA_TEST_DATA "/Drafting/Dimensions.mvu"));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        QFile copy(QString::fromStdString(path));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(fixture.readAll());
    }
    ASSERT_TRUE(StartAndWait({path}));
    TopWindow frame;
    ASSERT_TRUE(WaitForWindow("[dimensions.mvu", &frame));
    const QRect area = DrawingArea(frame);
    std::string read;
    ASSERT_TRUE(WaitForScreen(
        "the fixture's dimension texts",
        [&](const QImage& s) { return DxfDimensionTextsShown(s, area, &read); }, seconds(20)))
        << "the drawing window reads:\n"
        << read;

    const std::string dxf = FilesFolder() + "/dimensions.dxf";
    ASSERT_TRUE(ExportAsDxf(dxf));
    int auditErrors = -1;
    std::vector<DxfEntity> entities;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return QFile::exists(QString::fromStdString(dxf)) &&
                   ReadDxfEntities(dxf, &auditErrors, &entities) && !entities.empty();
        },
        seconds(30)))
        << "ezdxf reads no entity in the exported file";
    EXPECT_EQ(auditErrors, 0);
    int dimensions = 0;
    for (const DxfEntity& e : entities)
        dimensions += e.type == "DIMENSION";
    EXPECT_EQ(dimensions, 1) << "the horizontal dimension is written as a DXF dimension";

    ASSERT_TRUE(ChooseMenuItem("File", "New"));
    ASSERT_TRUE(WaitForScreen(
        "a new empty drawing",
        [&](const QImage& s) { return DxfDimensionTextsGone(s, DrawingArea(frame), &read); }, seconds(20)))
        << "File > New still reads:\n"
        << read;
    TopWindow current;
    ASSERT_TRUE(WaitForFrame(&current));
    const QRect newArea = DrawingArea(current);

    // DWG/DXF stands two rows above IGES in the list of formats; its import panel alone offers layouts.
    auto chooseDwgDxf = [&](const TopWindow& table, const std::vector<TextLine>&) {
        desktop.Key("Up");
        desktop.Key("Up");
        return WaitUntil([&] { return FindText(ReadWindowText(table), "Include layouts"); }, seconds(10));
    };
    ASSERT_TRUE(TransferThroughTable("Import", "IGES", dxf, nullptr, "", chooseDwgDxf));
    // The import fits the view to what came in, the texts' edges at the window's: once the imported texts
    // are drawn, a turn of the wheel away from the user zooms out around the middle, so that the texts
    // stand clear of the edges (a turn the loaded machine lost is made again).
    ASSERT_TRUE(WaitForScreen(
        "the imported drawing", [&](const QImage& s) { return CountColour(s, newArea, qRgb(0, 0, 0)) > 500; },
        seconds(20)));
    const QPoint middle = newArea.center();
    desktop.MoveTo(middle.x(), middle.y());
    bool shown = false;
    for (int turn = 0; turn < 3 && !shown; ++turn) {
        desktop.Click(middle.x(), middle.y(), WheelAway);
        shown = WaitForScreen(
            "the imported dimension texts",
            [&](const QImage& s) { return DxfDimensionTextsShown(s, newArea, &read); }, seconds(10));
    }
    EXPECT_TRUE(shown) << "after the import the drawing window reads:\n" << read;

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the import undone", [&](const QImage& s) { return DxfDimensionTextsGone(s, newArea, &read); },
        seconds(20)))
        << "after one Undo the drawing window still reads:\n"
        << read;
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the import redone", [&](const QImage& s) { return DxfDimensionTextsShown(s, newArea, &read); },
        seconds(20)))
        << "after Redo the drawing window reads:\n"
        << read;

    const std::string back = FilesFolder() + "/back.mvu";
    ASSERT_TRUE(SaveAs(back));
    std::vector<Dimension> saved;
    ASSERT_TRUE(WaitUntil([&] { return ReadDimensions(back, &saved) && !saved.empty(); }, seconds(20)))
        << "the saved drawing holds no dimension";
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].subtype, 77);
    EXPECT_NEAR(saved[0].value, 3.0, 1e-6);
    ASSERT_FALSE(saved[0].texts.empty());
    EXPECT_EQ(saved[0].texts[0], "WIDTH 12.5");
}
