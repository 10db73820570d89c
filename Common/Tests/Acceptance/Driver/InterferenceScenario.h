// The fixture of the interference scenarios: Measure > Interference on the selected solids, and the
// Interference Check Results dialog driven as a user does (its keep box, OK, Save and Print). Header
// only: the drawings' folder is the scenario's.
#pragma once

#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cmath>
#include <string>
#include <vector>

namespace Acceptance {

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
    // Starts the program on a copy of a drawing of the solids fixtures ("TwoBoxesOverlap.mvu") and waits
    // for its drawing area.
    bool StartWithSolids(const std::string& fixture) {
        const std::string copy = FilesFolder() + "/" + fixture;
        return QFile::copy(QString::fromStdString(MORVELTA_TEST_DATA "/Solids/" + fixture),
                           QString::fromStdString(copy)) &&
               StartAndWait({copy}) && FindDrawingArea();
    }
    // Edit > Select All, then Measure > Interference: the results dialog, its rows read; false (with a
    // note) when a step fails or the rows never read `expected`.
    bool CheckInterference(TopWindow* report, std::vector<TextLine>* text, const std::string& expected) {
        if (!ChooseMenuItem("Edit", "Select All"))
            return false;
        // Selected, the boxes' edges are drawn in the selection colour.
        if (!WaitForScreen(
                "solids selected", [&](const QImage& s) { return CountColour(s, Area(), kRed) > 400; },
                seconds(10))) {
            Note("Edit > Select All did not mark the solids");
            return false;
        }
        const std::set<unsigned long> before = WindowIds();
        const QImage under = desktop.Grab();
        if (!ChooseMenuItem("Measure", "Interference"))
            return false;
        if (!WaitForNewWindow(before, report, seconds(20))) {
            Note("Measure > Interference showed no results");
            return false;
        }
        if (report->title.find("Interference Check Results") == std::string::npos)
            Note("Measure > Interference showed \"" + report->title + "\"");
        // Mapped is neither placed nor painted yet: the rows are read where the dialog lies once it
        // covers what lay under it and holds still.
        if (!WaitUntilPainted(report->frame, under, nullptr, seconds(20)))
            Note("the results dialog did not settle at " + std::to_string(report->frame.x()) + "," +
                 std::to_string(report->frame.y()));
        for (const TopWindow& window : desktop.Windows())
            if (window.id == report->id)
                *report = window;
        const bool read = WaitForScreen(
            "interference results",
            [&](const QImage& screen) {
                *text = ReadText(screen, QRect(At(*report, 3, 17), At(*report, 478, 151)));
                return FindText(*text, expected);
            },
            seconds(10));
        if (!read)
            Note("the results never read \"" + expected + "\"; they read:\n" + JoinText(*text));
        return read;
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
            // Ticked, the inside of the box shows the dark check mark.
            const QRect inside(box - QPoint(3, 3), QSize(7, 7));
            if (!WaitForScreen(
                    "keep box ticked",
                    [&](const QImage& s) { return CountOtherThan(s, inside, kWhite, 100) > 4; },
                    seconds(10))) {
                Note("the click did not tick the keep box");
                return false;
            }
        }
        const QPoint ok = At(report, 522, 28);
        desktop.Glide(ok.x(), ok.y());
        desktop.Click(ok.x(), ok.y());
        return WaitUntil([&] { return !WindowIds().count(report.id); }, seconds(5));
    }
    // Save: the file dialog, the path typed into it, and the log once it is written; "" when none came.
    std::string SaveList(const TopWindow& report, const std::string& path) {
        const std::set<unsigned long> before = WindowIds();
        const QImage under = desktop.Grab();
        const QPoint save = At(report, 522, 83);
        desktop.Glide(save.x(), save.y());
        desktop.Click(save.x(), save.y());
        TopWindow dialog;
        if (!WaitForFileDialog(before, under, "Save in the report", &dialog))
            return "";
        EnterPathInFileDialog(path);
        QFile file(QString::fromStdString(path));
        if (!WaitUntil([&] { return QFileInfo(file).size() > 0; }, seconds(10)) ||
            !WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(10)) ||
            !file.open(QIODevice::ReadOnly)) {
            NoteFileDialog(dialog, "the report's list not saved");
            return "";
        }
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

} // namespace Acceptance
