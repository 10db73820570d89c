// File > Import of a STEP file that another program wrote (the engine's own exchange calls, outside our
// code): "STEP" chosen in the list of formats, the file typed into the file dialog. Its red block and blue
// roller come into the current drawing, shaded in their colours; one Undo takes both away and Redo brings
// them back; the drawing saved then holds two solids of the file's volumes (1e-6 relative). "Catia v4"
// chosen and a file typed shows the box that refuses it, and the drawing keeps its two solids only.
#include "Acceptance/Driver/Scenario.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

using namespace Acceptance;

namespace {

// Pixels of the region in any shade of the block's red (`blue` false) or the roller's blue.
int StepSolidPixels(const QImage& screen, const QRect& area, bool blue) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = screen.pixel(x, y);
            const int main = blue ? qBlue(c) : qRed(c), other = blue ? qRed(c) : qGreen(c);
            n += main > 90 && other < main / 3 && (blue ? qGreen(c) < main / 2 : qBlue(c) < main / 3);
        }
    return n;
}

// The volumes of the solids of the file the engine's own program writes, as its reader finds them.
bool WriteStepParts(const std::string& path, std::vector<double>* volumes) {
    std::FILE* out = ::popen((MORVELTA_XDE_PARTS " '" + path + "'").c_str(), "r");
    if (!out)
        return false;
    double volume = 0;
    while (std::fscanf(out, "%lf", &volume) == 1)
        volumes->push_back(volume);
    return ::pclose(out) == 0;
}

class StepImportScenario : public Scenario {
protected:
    // File > Import, the format chosen in the list, OK, and the path typed into the file dialog.
    bool ImportThroughTable(const std::string& format, const std::string& path) {
        const std::set<unsigned long> before = WindowIds();
        const QImage under = desktop.Grab();
        if (!ChooseMenuItem("File", "Import"))
            return false;
        TopWindow table;
        if (!WaitForNewWindow(before, &table)) {
            Note("File > Import showed no dialog");
            return false;
        }
        WaitUntilPainted(table.frame, under);
        std::vector<TextLine> text = ReadWindowText(table);
        // The list of formats fills the dialog's left column and OK heads its right one (the dialog is
        // laid out on a 465 by 221 grid).
        const QRect& f = table.frame;
        QRect item;
        auto inList = [&] {
            return FindText(text, format, &item) && item.left() < f.left() + f.width() * 155 / 465;
        };
        if (!inList()) {
            // The format lies further down the list: its first row clicked, then End scrolls to its foot.
            desktop.Click(f.left() + f.width() * 60 / 465, f.top() + f.height() * 30 / 221);
            desktop.Key("End");
            if (!WaitUntil(
                    [&] {
                        text = ReadWindowText(table);
                        return inList();
                    },
                    seconds(10))) {
                Note("the Import dialog reads:\n" + JoinText(text));
                return false;
            }
        }
        desktop.Click(f.left() + f.width() * 60 / 465, item.center().y());
        Look(format + " chosen");
        const std::set<unsigned long> withTable = WindowIds();
        const QImage tableShown = desktop.Grab();
        desktop.Click(f.left() + f.width() * 417 / 465, f.top() + f.height() * 22 / 221);
        TopWindow files;
        if (!WaitForNewWindow(withTable, &files)) {
            Note("OK in the Import dialog showed no file dialog");
            return false;
        }
        WaitUntilPainted(files.frame, tableShown);
        Keep("file dialog of the " + format + " import", desktop.Grab());
        desktop.Type(path);
        desktop.Key("Return");
        return true;
    }
};

} // namespace

TEST_F(StepImportScenario, StepImportIntoDrawing) {
    const std::string step = FilesFolder() + "/parts.stp";
    std::vector<double> fileVolumes;
    ASSERT_TRUE(WriteStepParts(step, &fileVolumes));
    ASSERT_EQ(fileVolumes.size(), 2u);
    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    const QRect area = DrawingArea(frame);
    const std::string title = frame.title;
    // Both solids cover much of the window once the view zooms to them.
    const int enough = area.width() * area.height() / 200;

    ASSERT_TRUE(ImportThroughTable("STEP", step));
    int red = 0, blue = 0;
    auto both = [&](const QImage& s) {
        red = StepSolidPixels(s, area, false);
        blue = StepSolidPixels(s, area, true);
        return red > enough && blue > enough;
    };
    auto neither = [&](const QImage& s) {
        red = StepSolidPixels(s, area, false);
        blue = StepSolidPixels(s, area, true);
        return red < enough / 20 && blue < enough / 20;
    };
    EXPECT_TRUE(WaitForScreen("the imported solids", both, seconds(30)))
        << red << " red and " << blue << " blue pixels in the drawing window";
    // Into the current drawing: the frame still shows the same drawing.
    ASSERT_TRUE(WaitForFrame(&frame));
    EXPECT_EQ(QString::fromStdString(frame.title).remove('*').toStdString(), title);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen("the import undone", neither, seconds(20)))
        << red << " red and " << blue << " blue pixels left after one Undo";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForScreen("the import redone", both, seconds(20)))
        << red << " red and " << blue << " blue pixels after Redo";

    const std::string saved = FilesFolder() + "/imported.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(
        WaitUntil([&] { return ReadSolidVolumes(saved, &solids) && solids.size() >= 2; }, seconds(20)));
    ASSERT_EQ(solids.size(), 2u);
    std::vector<double> volumes = {solids[0].volume, solids[1].volume};
    std::sort(volumes.begin(), volumes.end());
    std::sort(fileVolumes.begin(), fileVolumes.end());
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(volumes[i], fileVolumes[i], fileVolumes[i] * 1e-6) << "solid " << i;

    // CATIA v4 has no translator here: a box says so and nothing comes in.
    const std::string model = FilesFolder() + "/part.model";
    std::ofstream(model) << "not a model the program can read\n";
    const std::set<unsigned long> before = WindowIds();
    ASSERT_TRUE(ImportThroughTable("Catia v4", model));
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(before, &box, seconds(20))) << "the CATIA v4 import said nothing";
    const std::string text = JoinWords(ReadWindowText(box));
    EXPECT_TRUE(Reads(text, "CATIA v4 model files cannot be read")) << "the box reads: " << text;
    EXPECT_TRUE(DismissBox(box));
    const std::string again = FilesFolder() + "/refused.mvu";
    ASSERT_TRUE(SaveAs(again));
    solids.clear();
    ASSERT_TRUE(WaitUntil([&] { return ReadSolidVolumes(again, &solids) && !solids.empty(); }, seconds(20)));
    EXPECT_EQ(solids.size(), 2u) << "the refused import changed the drawing";
    ASSERT_TRUE(Running(Program()));
}
