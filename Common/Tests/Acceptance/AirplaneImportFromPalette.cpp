// The pack's airplane import (its cell on the palette of Window > View Palette): a two-panel wing of
// ".geo" file, mirrored about y = 0, typed into the Open dialog. The saved drawing holds the four chord
// lines at the file's points (1e-6), eight section curves, five skins (two upper, two lower, one over the
// tip) and their five mirrored copies (every copy's box within y -8 to 0, every skin's within 0 to 8, all
// less than 0.3 thick), all on the layer "Main Wing" under "Test Plane [two-panel-wing.geo]", which is the
// work layer, every layer shown; one Undo removes the import, its layers too.
#include "Acceptance/Driver/Processes.h"
#include "SailvaneScenario.h"

#include <QFile>

#include <sstream>

using namespace Acceptance;

namespace {

// One entity of the saved drawing: its kind and subtype numbers, the two opposite corners of its
// box in x, y, z order, and the path of its layer.
struct ImportedEntity {
    int kind = 0, subtype = 0;
    double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    std::string layer;
};

struct ImportedDrawing {
    std::string work;
    std::vector<std::pair<int, std::string>> layers; // shown, path
    std::vector<ImportedEntity> entities;
};

// Runs the reader program on the saved file and sorts its printed lines by their first word; lines
// with another first word are skipped. False comes only from a failed run, so true with no
// entities means an empty drawing. The result is cleared first, so a polling caller never adds one
// reading to the next, and the raw text stays in output for failure messages.
bool ReadImportedDrawing(const std::string& path, ImportedDrawing* out, std::string* output) {
    *out = ImportedDrawing();
    if (!RunReader({MORVELTA_DRAWING_LAYERS, path}, *output))
        return false;
    std::istringstream lines(*output);
    std::string line;
    while (std::getline(lines, line)) {
        // The name is cut off at the first " |" before the fields are read, because >> stops at
        // blanks and layer names hold them: "layer 1 |Test Plane" gives the fields "layer 1" and
        // the name "Test Plane". A line without a bar has an empty name.
        const size_t bar = line.find(" |");
        const std::string name = bar == std::string::npos ? "" : line.substr(bar + 2);
        std::istringstream fields(line.substr(0, bar));
        std::string what;
        fields >> what;
        if (what == "work") {
            out->work = name;
        } else if (what == "layer") {
            int shown = 0;
            fields >> shown;
            out->layers.emplace_back(shown, name);
        } else if (what == "entity") {
            ImportedEntity e;
            fields >> e.kind >> e.subtype >> e.low[0] >> e.low[1] >> e.low[2] >> e.high[0] >> e.high[1] >>
                e.high[2];
            e.layer = name;
            out->entities.push_back(e);
        }
    }
    return true;
}

// A negative subtype matches every subtype of the kind.
int CountImported(const ImportedDrawing& d, int kind, int subtype = -1) {
    int n = 0;
    for (const ImportedEntity& e : d.entities)
        n += e.kind == kind && (subtype < 0 || e.subtype == subtype);
    return n;
}

} // namespace

TEST_F(SailvaneScenario, AirplaneImportFromPalette) {
    const std::string geo = FilesFolder() + "/two-panel-wing.geo";
    // QFile::copy does not overwrite: it fails if the target already exists.
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Aircraft/two-panel-wing.geo", QString::fromStdString(geo)));
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Aircraft/geo-section.dat",
                            QString::fromStdString(FilesFolder() + "/geo-section.dat")));
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    // Taken before the import cell is clicked, as the picture that both the file dialog and the
    // drawn wing are compared with.
    const QImage empty = desktop.Grab();

    const std::set<unsigned long> before = WindowIds();
    ASSERT_TRUE(ClickPackCell("SAIL_IMPORT_AIRPLANE"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForFileDialog(before, empty, "the import cell", &dialog));
    EnterPathInFileDialog(geo);
    ASSERT_TRUE(WaitForScreen(
        "the wing drawn", [&](const QImage& s) { return CountChanged(empty, s, Area()) > 2000; },
        seconds(30)))
        << "the import drew nothing";
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));

    const std::string saved = FilesFolder() + "/wing.mvu";
    ASSERT_TRUE(SaveAs(saved));
    ImportedDrawing d;
    std::string output;
    // Reading is repeated until all ten surfaces, five skins and five copies, are there; on a
    // timeout the last reading is printed.
    ASSERT_TRUE(WaitUntil(
        [&] { return ReadImportedDrawing(saved, &d, &output) && CountImported(d, 15) == 10; }, seconds(20)))
        << output;
    Note("the drawing's layers and entities:\n" + output);

    const std::string wing = "Test Plane [two-panel-wing.geo]";
    EXPECT_EQ(d.work, wing);
    int wingLayers = 0;
    // Other layers may exist but must be shown too; only the import's layer and its child are
    // counted.
    for (const auto& layer : d.layers) {
        EXPECT_EQ(layer.first, 1) << layer.second << " is hidden";
        wingLayers += layer.second == wing || layer.second == wing + ":Main Wing";
    }
    EXPECT_EQ(wingLayers, 2);
    EXPECT_EQ(CountImported(d, 9), 4) << "chord lines";
    EXPECT_EQ(CountImported(d, 17), 8) << "section curves";
    EXPECT_EQ(CountImported(d, 15, 13), 5) << "skins";
    EXPECT_EQ(CountImported(d, 15, 225), 5) << "mirrored copies";
    // Each row is a box's low corner, then its high one. A chord runs along x, so these are its
    // ends. The row at y 5 stands twice: the tip of the first panel is the root of the second.
    // Rows are matched in the order the reader lists the lines.
    const double chords[4][6] = {
        {0, 0, 0, 4, 0, 0}, {1, 5, 0, 4, 5, 0}, {1, 5, 0, 4, 5, 0}, {2, 8, 0, 4, 8, 0}};
    int chord = 0;
    for (const ImportedEntity& e : d.entities) {
        EXPECT_EQ(e.layer, wing + ":Main Wing") << "kind " << e.kind;
        // The count of chord lines above is only an EXPECT, so a fifth line can get here; the
        // bound keeps it from reading past the table.
        if (e.kind == 9 && chord < 4) {
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(e.low[k], chords[chord][k], 1e-6) << "chord " << chord;
                EXPECT_NEAR(e.high[k], chords[chord][3 + k], 1e-6) << "chord " << chord;
            }
            ++chord;
        }
        if (e.kind == 15) {
            const bool copy = e.subtype == 225;
            EXPECT_GT(e.low[1], copy ? -8.001 : -0.001) << (copy ? "a copy" : "a skin");
            EXPECT_LT(e.high[1], copy ? 0.001 : 8.001) << (copy ? "a copy" : "a skin");
            EXPECT_LT(e.high[2] - e.low[2], 0.3) << "thickness";
            // The shortest chord is the tip's, from x 2 to 4, so even the narrowest skin is about
            // 2 long.
            EXPECT_GT(e.high[0] - e.low[0], 1.9) << "along the chord";
        }
    }

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    const std::string undone = FilesFolder() + "/undone.mvu";
    ASSERT_TRUE(SaveAs(undone));
    ImportedDrawing after;
    ASSERT_TRUE(WaitUntil([&] { return ReadImportedDrawing(undone, &after, &output); }, seconds(20)))
        << output;
    EXPECT_TRUE(after.entities.empty()) << after.entities.size() << " entities after one Undo";
    // The child layer's path begins with its parent's name, so this one search finds either.
    for (const auto& layer : after.layers)
        EXPECT_EQ(layer.second.find("Test Plane"), std::string::npos) << layer.second << " stayed";
}
