// The pack's curve export (its cell on the palette of Window > View Palette) on the typed line from (2, 1)
// to (3, 1) and a circle of diameter 3: 5 typed into the prompt bar's "Pieces:" field, both curves fenced
// and the file named in the save dialog. The file starts with "//## units=in"; the line is written as
// "LINE 2" with its own two vertices, the circle as "CURVE 5" with five points on it (1e-5, the file's six
// decimals) at 0, 1/4, 1/2, 3/4 and all of its circumference, the last on the first. 5000 typed into the
// field ends the tool; started again, it exports five points still.
#include "SailvaneScenario.h"

#include <QFile>
#include <QTextStream>

#include <cmath>

using namespace Acceptance;

namespace {

struct ExportedBlock {
    std::string kind;
    int count = 0;
    std::vector<std::array<double, 3>> points;
};

// The header line and the blocks of an export file.
bool ReadExportFile(const std::string& path, std::string* header, std::vector<ExportedBlock>* blocks) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QTextStream in(&file);
    *header = in.readLine().toStdString();
    blocks->clear();
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        if (words.size() >= 2 && (words[0] == "LINE" || words[0] == "CURVE")) {
            blocks->push_back({words[0].toStdString(), words[1].toInt(), {}});
        } else if (words.size() == 3 && !blocks->empty()) {
            blocks->back().points.push_back({words[0].toDouble(), words[1].toDouble(), words[2].toDouble()});
        }
    }
    return true;
}

double ExportDistance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

} // namespace

class ExportCurvesScenario : public SailvaneScenario {
protected:
    // The export cell, the curves fenced (below the pack's palette) and the file named; the blocks written.
    bool ExportFencedCurves(const std::string& path, std::string* header,
                            std::vector<ExportedBlock>* blocks) {
        if (!ClickPackCell("SAIL_EXPORTCURVE") || !WaitForPrompt("Pick the curves to export"))
            return false;
        const std::set<unsigned long> before = WindowIds();
        const QImage under = desktop.Grab();
        FenceBelowPackPalette();
        // The fence's own rubber band is a window too, without a title: the dialog is the new window with
        // a title, typed into once it is painted. Its words are not what finds it: the file list's dates
        // change from run to run, and with some of them the whole dialog reads without its buttons.
        TopWindow dialog;
        const bool found = WaitUntil(
            [&] {
                for (const TopWindow& w : desktop.Windows())
                    if (!before.count(w.id) && w.frame.width() > 200 && !w.title.empty()) {
                        dialog = w;
                        return true;
                    }
                return false;
            },
            seconds(30));
        if (!found) {
            Note("the fence opened no save dialog");
            return false;
        }
        WaitUntilPainted(dialog.frame, under);
        Keep("the export's save dialog", desktop.Grab());
        // Typed once the dialog holds the keyboard: until then keys go to the window under it.
        if (!WaitUntil([&] { return desktop.FocusWindow() == dialog.id; }, seconds(10))) {
            Note("the export's save dialog never took the keyboard");
            return false;
        }
        EnterPathInFileDialog(path);
        // Written once both blocks read whole: the last one's points all there.
        const auto whole = [&] {
            return ReadExportFile(path, header, blocks) && blocks->size() == 2 &&
                   int(blocks->back().points.size()) == blocks->back().count;
        };
        if (!WaitUntil(whole, seconds(20))) {
            Note("no export file of two whole blocks written");
            return false;
        }
        return true;
    }
};

TEST_F(ExportCurvesScenario, ExportCurvesToFile) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(DrawTypedLineAndCircle());
    const std::string drawing = FilesFolder() + "/curves.mvu";
    ASSERT_TRUE(SaveAs(drawing));
    std::vector<Curve> curves;
    ASSERT_TRUE(ReadCurves(drawing, &curves));
    ASSERT_EQ(curves.size(), 2u);
    const Curve& line = curves[0].kind == 9 ? curves[0] : curves[1];
    const Curve& circle = curves[0].kind == 9 ? curves[1] : curves[0];
    ASSERT_EQ(line.kind, 9);
    ASSERT_EQ(line.vertices.size(), 2u);
    ASSERT_EQ(circle.vertices.size(), 2u);
    const double radius = ExportDistance(circle.vertices[0], circle.vertices[1]);
    ASSERT_NEAR(radius, 1.5, 1e-9) << "the typed diameter";

    ASSERT_TRUE(ClickPackCell("SAIL_EXPORTCURVE"));
    ASSERT_TRUE(WaitForPrompt("Pick the curves to export"));
    ASSERT_TRUE(TypeIntoField("Pieces:", "5"));
    const auto check = [&](const std::string& path, const std::string& which) {
        std::string header;
        std::vector<ExportedBlock> blocks;
        ASSERT_TRUE(ExportFencedCurves(path, &header, &blocks)) << which;
        EXPECT_EQ(header, "//## units=in") << which;
        ASSERT_EQ(blocks.size(), 2u) << which;
        for (const ExportedBlock& block : blocks) {
            EXPECT_EQ(block.count, int(block.points.size())) << which;
            if (block.kind == "LINE") {
                ASSERT_EQ(block.points.size(), 2u) << which;
                for (size_t i = 0; i < 2; ++i)
                    for (size_t k = 0; k < 3; ++k)
                        EXPECT_NEAR(block.points[i][k], line.vertices[i][k], 1e-5) << which;
                continue;
            }
            ASSERT_EQ(block.points.size(), 5u) << which << ": the typed count";
            // Equal arcs on a circle: the chords from the first point are 0, r√2, 2r, r√2 and 0.
            const double chords[5] = {0, radius * std::sqrt(2.0), 2 * radius, radius * std::sqrt(2.0), 0};
            for (size_t i = 0; i < 5; ++i)
                EXPECT_NEAR(ExportDistance(block.points[i], block.points[0]), chords[i], 1e-5) << which << i;
            // On the saved circle (its centre and start point are its defining points), from its start.
            for (const auto& p : block.points)
                EXPECT_NEAR(ExportDistance(p, circle.vertices[0]), radius, 1e-5) << which;
            EXPECT_LT(ExportDistance(block.points[0], circle.vertices[1]), 1e-5) << which;
        }
    };
    check(FilesFolder() + "/export.spl", "first export");

    // Out of range: the tool ends; the count stays.
    ASSERT_TRUE(WaitForPrompt("Pick the curves to export"));
    ASSERT_TRUE(TypeIntoField("Pieces:", "5000"));
    EXPECT_TRUE(WaitUntil(
        [&] {
            QRect box;
            return !FindText(ReadPromptBar(), "Pick the curves to export", &box);
        },
        seconds(10)))
        << "5000 did not end the tool: " << JoinText(ReadPromptBar());
    check(FilesFolder() + "/again.spl", "after 5000");
}
