// A large drawing (thousands of polylines read from a curve text file) saved with File > Save As, all of
// it grouped (Edit > Select All, Edit > Group > Group), File > Save, and the program killed (SIGKILL)
// while that save writes. The drawing's file then holds the previous drawing or the new one, whole: the
// suite's reader finds every polyline, with the group or without it, and the program started on the
// file opens it as it is.
#include "Acceptance/Driver/Scenario.h"

#include <QFileInfo>

#include <csignal>
#include <fstream>
#include <signal.h>

using namespace Acceptance;

namespace {

constexpr int kKilledSaveCurves = 3000; // the polylines of the drawing saved first
constexpr int kKilledSavePoints = 100;
constexpr QRgb kKilledSaveOrange = qRgb(255, 128, 0);

void WriteKilledSaveCurves(const std::string& path, int count, double firstY) {
    std::ofstream out(path, std::ios::binary);
    out << "//## color #FF8000\r\n";
    for (int c = 0; c < count; ++c) {
        out << "POLYLINE\r\n";
        for (int i = 0; i < kKilledSavePoints; ++i)
            out << i * 0.05 << ' ' << firstY + c * 0.002 + (i % 2) * 0.01 << " 0\r\n";
    }
}

bool KilledSaveFileExists(const std::string& path) {
    return QFileInfo::exists(QString::fromStdString(path));
}

} // namespace

TEST_F(Scenario, SaveKilledPartWay) {
    const std::string first = FilesFolder() + "/first.spl";
    const std::string drawing = FilesFolder() + "/large.mvu";
    WriteKilledSaveCurves(first, kKilledSaveCurves, 0);

    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    const QRect area = DrawingArea(frame);
    ASSERT_TRUE(OpenFile(first));
    int orange = 0;
    ASSERT_TRUE(WaitForScreen(
        "the imported polylines",
        [&](const QImage& screen) {
            return (orange = CountColour(screen, area, kKilledSaveOrange, 40)) > 2000;
        },
        seconds(120)))
        << orange << " orange pixels";
    ASSERT_TRUE(SaveAs(drawing));
    std::vector<EntityContents> entities;
    ASSERT_TRUE(ReadDrawingContents(drawing, &entities));
    ASSERT_EQ(entities.size(), size_t(kKilledSaveCurves)) << "the first save did not hold every polyline";
    ASSERT_TRUE(WaitForWindow("[large.mvu--", nullptr)) << "the saved drawing is still marked changed";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
    int red = 0;
    ASSERT_TRUE(WaitForScreen(
        "selected", [&](const QImage& s) { return (red = CountColour(s, area, qRgb(255, 0, 0), 40)) > 2000; },
        seconds(60)))
        << "Edit > Select All marked " << red << " pixels";
    ASSERT_TRUE(ChooseSubMenuItem("Edit", "Group", "Group"));
    ASSERT_TRUE(WaitForWindow("[large.mvu*", nullptr, seconds(60))) << "grouping did not change the drawing";

    // The save is under way once the file it writes, beside the drawing or in its place, holds bytes (the
    // first ones reach it after a megabyte is written) or the previous file is moved aside; the program
    // is killed then.
    const std::string beside = FilesFolder() + "/.large.mvu.saving";
    const std::string aside = drawing + "A";
    const QDateTime savedBefore = QFileInfo(QString::fromStdString(drawing)).lastModified();
    ASSERT_TRUE(ChooseMenuItem("File", "Save"));
    // Looked at often: the whole save takes a moment.
    const bool underWay = WaitUntil(
        [&] {
            return QFileInfo(QString::fromStdString(beside)).size() > 0 || KilledSaveFileExists(aside) ||
                   QFileInfo(QString::fromStdString(drawing)).lastModified() != savedBefore;
        },
        seconds(60), std::chrono::microseconds(200));
    ASSERT_EQ(::kill(Program(), SIGKILL), 0);
    int exitCode = 0;
    ASSERT_TRUE(WaitForExit(Program(), seconds(10), &exitCode));
    ASSERT_TRUE(underWay) << "File > Save wrote nothing";
    Note("killed with " + std::to_string(QFileInfo(QString::fromStdString(beside)).size()) +
         " bytes of the new drawing beside the file");

    // The previous drawing or the new one, whole.
    entities.clear();
    ASSERT_TRUE(ReadDrawingContents(drawing, &entities)) << "the drawing's file does not open as a drawing";
    EXPECT_TRUE(entities.size() == size_t(kKilledSaveCurves) ||
                entities.size() == size_t(kKilledSaveCurves + 1))
        << entities.size() << " entities on disk";
    int polylines = 0;
    for (const EntityContents& entity : entities)
        polylines += entity.kind == 9;
    EXPECT_EQ(polylines, kKilledSaveCurves);

    // The program opens it as the drawing of its window, unchanged: a damaged file would show a message
    // and leave the window untitled, or offer a copy and mark it changed.
    ASSERT_GT(StartProgram({drawing}), 0);
    EXPECT_TRUE(WaitForWindow("[large.mvu--", nullptr, seconds(120))) << "the drawing did not open";
    EXPECT_TRUE(WaitForScreen(
        "the reopened drawing",
        [&](const QImage& screen) {
            return (orange = CountColour(screen, area, kKilledSaveOrange, 40)) > 2000;
        },
        seconds(60)))
        << orange << " orange pixels";
}
