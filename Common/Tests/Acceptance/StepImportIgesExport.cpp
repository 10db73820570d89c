// File > Import of a STEP file that another program wrote (the engine's own exchange calls, outside our
// code): "STEP" chosen in the list of formats, the file typed into the file dialog. Its red block and blue
// roller come into the current drawing, shaded in their colours; one Undo takes both away and Redo brings
// them back; the drawing saved then holds two solids of the file's volumes (1e-6 relative). File > Export
// as "IGES" writes both, which the engine's own reader finds with their names, colours and volumes.
// "Catia v4" or "ProE" chosen and a file typed shows the box that refuses it, and the drawing keeps its
// two solids.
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

// A shape of an IGES or STEP file as the engine's own reader finds it: its kind, volume (in inches),
// colour (-1 when none) and name.
struct ExchangedShape {
    std::string type;
    double volume = 0, red = -1, green = -1, blue = -1;
    std::string name;
};
bool ReadExchangedShapes(const std::string& path, std::vector<ExchangedShape>* shapes) {
    std::FILE* out = ::popen((MORVELTA_XDE_PARTS " --read '" + path + "'").c_str(), "r");
    if (!out)
        return false;
    shapes->clear();
    char type[32], name[256];
    ExchangedShape shape;
    while (std::fscanf(out, "%31s %lf %lf %lf %lf", type, &shape.volume, &shape.red, &shape.green,
                       &shape.blue) == 5) {
        shape.type = type;
        shape.name = std::fgets(name, sizeof name, out) ? QString(name).trimmed().toStdString() : "";
        shapes->push_back(shape);
    }
    return ::pclose(out) == 0;
}

} // namespace

TEST_F(Scenario, StepImportIgesExport) {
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

    ASSERT_TRUE(TransferThroughTable("Import", "STEP", step));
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

    // Out again as IGES: both solids, with their names, colours and volumes.
    const std::string iges = FilesFolder() + "/parts.igs";
    // IGES stands just above STEP in the list; only its export options offer "No 2D curves".
    ASSERT_TRUE(TransferThroughTable("Export", "STEP", iges, "Up", "No 2D curves"));
    std::vector<ExchangedShape> shapes;
    EXPECT_TRUE(
        WaitUntil([&] { return ReadExchangedShapes(iges, &shapes) && shapes.size() >= 2; }, seconds(20)))
        << "the exported IGES file holds " << shapes.size() << " shapes";
    ASSERT_EQ(shapes.size(), 2u);
    // The file's volumes in order: the roller (21.2) before the block (24).
    struct Wanted {
        const char* name;
        double volume, red, green, blue;
    };
    for (const Wanted& wanted : {Wanted{"Red block", fileVolumes[1], 0.85, 0.1, 0.1},
                                 Wanted{"Blue roller", fileVolumes[0], 0.1, 0.2, 0.9}}) {
        const auto shape = std::find_if(shapes.begin(), shapes.end(),
                                        [&](const ExchangedShape& s) { return s.name == wanted.name; });
        ASSERT_NE(shape, shapes.end()) << "no shape named " << wanted.name << " in the IGES file";
        EXPECT_EQ(shape->type, "solid");
        EXPECT_NEAR(shape->volume, wanted.volume, wanted.volume * 1e-6) << wanted.name;
        // The drawing keeps colours in bytes: half a step of 1/255 either way, and the file's rounding.
        EXPECT_NEAR(shape->red, wanted.red, 0.003) << wanted.name;
        EXPECT_NEAR(shape->green, wanted.green, 0.003) << wanted.name;
        EXPECT_NEAR(shape->blue, wanted.blue, 0.003) << wanted.name;
    }

    // CATIA v4 and Pro/E have no translator here: a box says so and nothing comes in.
    struct Refusal {
        const char* format;
        const char* file;
        const char* caption;
        const char* says;
    };
    for (const Refusal& refusal :
         {Refusal{"Catia v4", "part.model", "CATIA v4 Import", "CATIA v4 model files cannot be read"},
          Refusal{"ProE", "part.prt", "Pro/E Import", "Pro/E parts and assemblies cannot be read"}}) {
        const std::string model = FilesFolder() + "/" + refusal.file;
        std::ofstream(model) << "not a model the program can read\n";
        ASSERT_TRUE(TransferThroughTable("Import", refusal.format, model));
        TopWindow box;
        ASSERT_TRUE(WaitForWindow(refusal.caption, &box, seconds(20)))
            << "the " << refusal.format << " import said nothing";
        const std::string text = JoinWords(ReadWindowText(box));
        EXPECT_TRUE(Reads(text, refusal.says)) << "the box reads: " << text;
        EXPECT_TRUE(DismissBox(box));
    }
    const std::string again = FilesFolder() + "/refused.mvu";
    ASSERT_TRUE(SaveAs(again));
    solids.clear();
    ASSERT_TRUE(WaitUntil([&] { return ReadSolidVolumes(again, &solids) && !solids.empty(); }, seconds(20)));
    EXPECT_EQ(solids.size(), 2u) << "the refused import changed the drawing";
    ASSERT_TRUE(Running(Program()));
}
