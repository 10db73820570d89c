// File > Export of the orange box, circle and point drawing as a binary STL file: "STL" chosen, "Binary"
// clicked, the file typed over an existing one (and its replacement confirmed). While Mesh Parameters is up
// the window shows the box alone, crossed by its facet edges, without the circle; Cancel leaves the
// existing file byte for byte and brings the circle back; the export again with OK writes the box's twelve
// facets, which span a box of the solid's volume about its centroid (in the drawing's unit).
#include "Acceptance/Driver/Scenario.h"

#include <QFile>

#include <cmath>
#include <cstring>

using namespace Acceptance;

namespace {

// Pixels of the region that are neither the orange of the box nor near the background of the corner.
int StlOtherPixels(const QImage& screen, const QRect& region, QRgb background) {
    return CountOtherThan(screen, region, background) - CountOranges(screen, region);
}

QByteArray StlFileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(Scenario, StlExportMeshParameters) {
    const std::string drawing = FilesFolder() + "/parts.mvu";
    const std::string stl = FilesFolder() + "/parts.stl";
    ASSERT_TRUE(
        QFile::copy(MORVELTA_TEST_DATA "/AcisGEI/BoxCirclePoint.mvu", QString::fromStdString(drawing)));
    {
        QFile existing(QString::fromStdString(stl));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("the user's own file");
    }
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(drawing, &solids));
    ASSERT_EQ(solids.size(), 1u);
    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    const QRect area = DrawingArea(frame);
    ASSERT_TRUE(OpenFile(drawing));
    int orange = 0;
    ASSERT_TRUE(WaitForScreen(
        "the box", [&](const QImage& s) { return (orange = CountOranges(s, area)) > 2000; }, seconds(20)))
        << orange << " orange pixels";
    const QImage drawn = Look("the drawing");
    const QRgb background = drawn.pixel(area.left() + 3, area.top() + 3);
    const QRect box = BoxOfOranges(drawn, area);
    // The circle lies right of the box, where no dialog covers it.
    const QRect beside(box.right() + 20, area.top(), area.right() - box.right() - 20, area.height());
    const int circle = StlOtherPixels(drawn, beside, background);
    const int boxLines = StlOtherPixels(drawn, box, background);
    ASSERT_GT(circle, 1000) << "the circle right of the box";

    auto exportWithAnswer = [&](const std::string& answer) {
        // The Binary radio button of the STL panel, at its place of the dialog's 465 by 221 layout (the
        // reader joins its word to the list's row beside it).
        auto binary = [&](const TopWindow& table, const std::vector<TextLine>& text) {
            if (!FindText(text, "Binary"))
                return false;
            const QRect& f = table.frame;
            desktop.Click(f.left() + f.width() * 180 / 465, f.top() + f.height() * 72 / 221);
            return true;
        };
        if (!TransferThroughTable("Export", "STL", stl, nullptr, "", binary))
            return false;
        // The file exists: Qt's file dialog asks in a small box of its own whether to replace it.
        TopWindow confirm;
        if (!WaitUntil(
                [&] {
                    for (const TopWindow& w : desktop.Windows())
                        if (w.title.find("Save As") != std::string::npos && w.frame.width() < 400)
                            confirm = w;
                    return confirm.id != 0;
                },
                seconds(20))) {
            Note("no box asked to replace the file");
            return false;
        }
        // Its Yes button, by its key (the text reader does not read the buttons' small icons and words).
        const std::set<unsigned long> windows = WindowIds();
        desktop.Key("y", Alt);
        TopWindow next;
        if (!WaitForNewWindow(windows, &next, seconds(30))) {
            Note("no Mesh Parameters dialog");
            return false;
        }
        // Mesh Parameters, over the box alone with its facet edges drawn across it.
        int shownCircle = 0, shownLines = 0;
        const bool alone = WaitForScreen(
            "the box alone",
            [&](const QImage& s) {
                orange = CountOranges(s, box);
                shownLines = StlOtherPixels(s, box, background);
                shownCircle = StlOtherPixels(s, beside, background);
                return orange > 2000 && shownCircle < circle / 10 && shownLines > boxLines + 100;
            },
            seconds(20));
        EXPECT_TRUE(alone) << orange << " orange pixels, " << shownCircle << " pixels beside the box (of "
                           << circle << "), " << shownLines << " edge pixels in it (of " << boxLines << ")";
        // OK and Cancel stand side by side at the same place of the dialog's 410 by 178 layout (OK, the
        // default button, has a frame that hides its word from the reader).
        const int column = std::string(answer) == "OK" ? 300 : 371;
        desktop.Click(next.frame.left() + next.frame.width() * column / 410,
                      next.frame.top() + next.frame.height() * 141 / 178);
        return WaitUntil([&] { return WindowIds().count(next.id) == 0; }, seconds(20));
    };

    ASSERT_TRUE(exportWithAnswer("Cancel"));
    int back = 0;
    EXPECT_TRUE(WaitForScreen(
        "the circle again",
        [&](const QImage& s) { return (back = StlOtherPixels(s, beside, background)) > circle * 3 / 4; },
        seconds(20)))
        << back << " pixels of the circle, of " << circle;
    EXPECT_EQ(StlFileBytes(stl), QByteArray("the user's own file"));

    ASSERT_TRUE(exportWithAnswer("OK"));
    QByteArray written;
    ASSERT_TRUE(WaitUntil(
        [&] {
            written = StlFileBytes(stl);
            return written.size() == 84 + 50 * 12;
        },
        seconds(30)))
        << written.size() << " bytes written";
    EXPECT_TRUE(written.startsWith("Created by Morvelta    "));
    uint32_t count = 0;
    std::memcpy(&count, written.constData() + 80, 4);
    EXPECT_EQ(count, 12u);
    double low[3] = {1e30, 1e30, 1e30}, high[3] = {-1e30, -1e30, -1e30};
    for (int r = 0; r < 12; ++r) {
        EXPECT_EQ(written.mid(84 + 50 * r + 48, 2), QByteArray("  ")) << r;
        for (int v = 0; v < 3; ++v)
            for (int k = 0; k < 3; ++k) {
                float value = 0;
                std::memcpy(&value, written.constData() + 84 + 50 * r + 12 + 12 * v + 4 * k, 4);
                low[k] = std::fmin(low[k], value), high[k] = std::fmax(high[k], value);
            }
    }
    // The drawing is in inches: the box's corners span its volume about its centroid.
    const double volume = (high[0] - low[0]) * (high[1] - low[1]) * (high[2] - low[2]);
    EXPECT_NEAR(volume, solids[0].volume, solids[0].volume * 1e-4);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR((low[k] + high[k]) / 2, solids[0].centroid[k], 1e-4) << k;
}
