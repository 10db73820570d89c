// Two 2-inch boxes that overlap by 1 inch in x, both selected: Measure > Interference lists their common
// part in the results dialog and adds it as a solid of 4 cubic inches. With the keep box ticked, OK keeps
// it, and one Undo (named after the check) takes it away; OK with the box left clear takes it away at
// once; kept and saved, the solid is still there when the program starts again with the file. Two boxes
// that only touch give one row saying so and no solid. The rows save as a log and print as a report.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <cmath>

using namespace Acceptance;

namespace {

class InterferenceScenario : public ConeScenario {
protected:
    // The drawing's solids as the program saves it now.
    std::vector<SolidVolume> Saved(const std::string& name) {
        std::vector<SolidVolume> solids;
        const std::string path = FilesFolder() + "/" + name;
        if (!SaveAs(path) || !ReadSolidVolumes(path, &solids))
            Note("the drawing could not be saved as " + name);
        return solids;
    }
    // Edit > Select All, then Measure > Interference: the results dialog, its rows read.
    bool CheckInterference(TopWindow* report, std::vector<TextLine>* text, const std::string& expected) {
        if (!ChooseMenuItem("Edit", "Select All"))
            return false;
        std::this_thread::sleep_for(milliseconds(500));
        const std::set<unsigned long> before = WindowIds();
        if (!ChooseMenuItem("Measure", "Interference"))
            return false;
        if (!WaitForNewWindow(before, report, seconds(20))) {
            Note("Measure > Interference showed no results");
            return false;
        }
        if (report->title.find("Interference Check Results") == std::string::npos)
            Note("Measure > Interference showed \"" + report->title + "\"");
        WaitForScreen(
            "interference results",
            [&](const QImage& screen) {
                *text = ReadText(screen, report->frame);
                return FindText(*text, expected);
            },
            seconds(10));
        return true;
    }
    // A point of the dialog's 560 by 170 layout on the screen (client pixels: the window has no frame
    // here).
    static QPoint At(const TopWindow& report, int x, int y) {
        return QPoint(report.frame.left() + report.frame.width() * x / 560,
                      report.frame.top() + report.frame.height() * y / 170);
    }
    // Ticks the keep box when asked, then presses OK; whether the dialog went.
    bool Press(const TopWindow& report, bool keep) {
        if (keep) {
            const QPoint box = At(report, 69, 160);
            desktop.Glide(box.x(), box.y());
            desktop.Click(box.x(), box.y());
            std::this_thread::sleep_for(milliseconds(300));
        }
        const QPoint ok = At(report, 522, 28);
        desktop.Glide(ok.x(), ok.y());
        desktop.Click(ok.x(), ok.y());
        return WaitUntil([&] { return !WindowIds().count(report.id); }, seconds(5));
    }
    // Save: the file dialog, the path typed into it, and the log once it is written; "" when none came.
    std::string SaveList(const TopWindow& report, const std::string& path) {
        const std::set<unsigned long> before = WindowIds();
        const QPoint save = At(report, 522, 83);
        desktop.Glide(save.x(), save.y());
        desktop.Click(save.x(), save.y());
        TopWindow dialog;
        if (!WaitForNewWindow(before, &dialog)) {
            Note("Save showed no file dialog");
            return "";
        }
        std::this_thread::sleep_for(milliseconds(500));
        desktop.Key("a", Control);
        desktop.Type(path);
        desktop.Key("Return");
        QFile file(QString::fromStdString(path));
        if (!WaitUntil([&] { return QFileInfo(file).size() > 0; }, seconds(10)) ||
            !WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(10)) ||
            !file.open(QIODevice::ReadOnly))
            return "";
        return file.readAll().toStdString();
    }
    // Print: the report in the PDF file that stands in for a printer, as text; "" when none came.
    std::string PrintList(const TopWindow& report) {
        const QString pdf = QString::fromStdString(Folder() + "/home/Documents/Morvelta/print.pdf");
        QFile::remove(pdf);
        const QPoint print = At(report, 522, 115);
        desktop.Glide(print.x(), print.y());
        desktop.Click(print.x(), print.y());
        if (!WaitUntil([&] { return QFileInfo(pdf).size() > 500; }, seconds(30)))
            return "";
        std::string text;
        WaitUntil(
            [&] {
                QProcess read;
                read.start(QStringLiteral("pdftotext"),
                           {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
                if (!read.waitForFinished(30000) || read.exitCode() != 0)
                    return false;
                text = read.readAllStandardOutput().toStdString();
                return !text.empty();
            },
            seconds(30));
        return text;
    }
    // The solids of the volume, leaving out the result solids (subtype 53) that carry their bodies.
    static int CountVolume(const std::vector<SolidVolume>& solids, double volume) {
        int n = 0;
        for (const SolidVolume& solid : solids)
            n += solid.subtype != 53 && std::fabs(solid.volume - volume) < 1e-3;
        return n;
    }
};

} // namespace

TEST_F(InterferenceScenario, InterferenceOfTwoBoxes) {
    const std::string overlap = FilesFolder() + "/overlap.mvu";
    ASSERT_TRUE(
        QFile::copy(MORVELTA_TEST_DATA "/Solids/TwoBoxesOverlap.mvu", QString::fromStdString(overlap)));
    ASSERT_TRUE(StartAndWait({overlap}));
    ASSERT_TRUE(FindDrawingArea());

    TopWindow report;
    std::vector<TextLine> text;
    ASSERT_TRUE(CheckInterference(&report, &text, "4.0000"));
    EXPECT_TRUE(FindText(text, "4.0000")) << "the report reads:\n" << JoinText(text);

    // Saved, the rows make a UTF-8 log with a byte-order mark: title, blank line, headings, rule and the
    // row; printed, they make one page that says so. The dialog stays for both.
    const std::string log = SaveList(report, FilesFolder() + "/pairs.log");
    ASSERT_FALSE(log.empty()) << "no log written";
    EXPECT_EQ(log.rfind("\xEF\xBB\xBF", 0), 0u) << "the log starts without a byte-order mark";
    const QStringList lines = QString::fromStdString(log).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 6) << log;
    EXPECT_TRUE(lines[4].contains(QStringLiteral("4.0000"))) << log;
    EXPECT_TRUE(lines[3].startsWith(QString(110, QLatin1Char('-')))) << log;
    const std::string printed = PrintList(report);
    EXPECT_NE(printed.find("1 / 1"), std::string::npos) << "the printed report reads:\n" << printed;
    EXPECT_NE(printed.find("4.0000"), std::string::npos) << "the printed report reads:\n" << printed;
    ASSERT_TRUE(WindowIds().count(report.id)) << "saving or printing closed the results";
    ASSERT_TRUE(Press(report, true));
    std::vector<SolidVolume> solids = Saved("checked.mvu");
    ASSERT_EQ(CountVolume(solids, 4), 1) << "no solid of 4 cubic inches among " << solids.size();
    for (const SolidVolume& solid : solids) {
        if (solid.subtype != 53 && std::fabs(solid.volume - 4) < 1e-3) {
            EXPECT_NEAR(solid.centroid[0], 0.5, 1e-3) << "the common part lies between the boxes' centres";
        }
    }

    // One step, named after the check, takes the solid away.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Interference"));
    std::this_thread::sleep_for(seconds(1));
    solids = Saved("undone.mvu");
    EXPECT_EQ(CountVolume(solids, 4), 0);
    EXPECT_EQ(CountVolume(solids, 8), 2);

    // OK with the keep box clear leaves nothing behind.
    ASSERT_TRUE(CheckInterference(&report, &text, "4.0000"));
    ASSERT_TRUE(Press(report, false));
    solids = Saved("cancelled.mvu");
    EXPECT_EQ(CountVolume(solids, 4), 0);

    // Kept again, saved, and the program started again with the file: the solid is there.
    ASSERT_TRUE(CheckInterference(&report, &text, "4.0000"));
    ASSERT_TRUE(Press(report, true));
    const std::string kept = FilesFolder() + "/kept.mvu";
    ASSERT_TRUE(SaveAs(kept));
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode)) << "the program still runs after File > Exit";
    EXPECT_EQ(exitCode, 0);
    ASSERT_TRUE(StartAndWait({kept}));
    ASSERT_TRUE(FindDrawingArea());
    solids = Saved("reopened.mvu");
    EXPECT_EQ(CountVolume(solids, 4), 1);

    // Boxes that only touch: one line that says so, and no solid.
    const std::string touch = FilesFolder() + "/touch.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/TwoBoxesTouch.mvu", QString::fromStdString(touch)));
    ASSERT_TRUE(OpenFile(touch));
    std::this_thread::sleep_for(seconds(1));
    ASSERT_TRUE(CheckInterference(&report, &text, "touch"));
    EXPECT_TRUE(FindText(text, "touch")) << "the report reads:\n" << JoinText(text);
    EXPECT_FALSE(FindText(text, "4.0000")) << "the report reads:\n" << JoinText(text);
    ASSERT_TRUE(Press(report, false));
    solids = Saved("touching.mvu");
    EXPECT_EQ(CountVolume(solids, 8), 2);
    EXPECT_EQ(CountVolume(solids, 4) + CountVolume(solids, 0), 0);
}
