// File > Export as DXF: a line typed as X 2, Y 1 (from (2, 1) to (3, 1)) and a circle drawn by two clicks
// and given the diameter 3 on the prompt bar. "DWG/DXF" chosen in the list of formats, DXF clicked in its
// panel and a path typed: the file on disk, read by Debian's ezdxf, holds the line from (2, 1, 0) to
// (3, 1, 0) and a circle of radius 1.5 about the centre the saved drawing gives it (1e-9), and ezdxf's
// audit finds nothing to mend.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <cmath>
#include <cstdio>
#include <fstream>

using namespace Acceptance;

namespace {

// One entity of a DXF file as ezdxf reads it: its type and its numbers (start and end, or centre and
// radius).
struct DxfReadEntity {
    std::string type;
    std::vector<double> numbers;
};

bool ReadDxfWithEzdxf(const std::string& folder, const std::string& path, int* auditErrors,
                      std::vector<DxfReadEntity>* entities) {
    const std::string script = folder + "/read-dxf.py";
    std::ofstream(script) << "import sys, ezdxf\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "print('audit', len(doc.audit().errors))\n"
                             "for e in doc.modelspace():\n"
                             "    t = e.dxftype()\n"
                             "    if t == 'LINE':\n"
                             "        print(t, *e.dxf.start, *e.dxf.end)\n"
                             "    elif t == 'CIRCLE':\n"
                             "        print(t, *e.dxf.center, e.dxf.radius)\n"
                             "    else:\n"
                             "        print(t)\n";
    std::FILE* out = ::popen(("/usr/bin/python3 '" + script + "' '" + path + "' 2>&1").c_str(), "r");
    if (!out)
        return false;
    entities->clear();
    char word[64];
    *auditErrors = -1;
    if (std::fscanf(out, "audit %d", auditErrors) == 1) {
        char line[512];
        while (std::fgets(line, sizeof line, out)) {
            DxfReadEntity entity;
            int used = 0;
            if (std::sscanf(line, "%63s%n", word, &used) != 1)
                continue;
            entity.type = word;
            double value = 0;
            int more = 0;
            const char* rest = line + used;
            while (std::sscanf(rest, "%lf%n", &value, &more) == 1) {
                entity.numbers.push_back(value);
                rest += more;
            }
            entities->push_back(entity);
        }
    }
    return ::pclose(out) == 0 && *auditErrors >= 0;
}

} // namespace

TEST_F(ConeScenario, DxfExportLineAndCircle) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();

    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));
    ASSERT_TRUE(WaitForPrompt("start point"));
    ASSERT_TRUE(TypeIntoField("X:", "2", "Tab"));
    ASSERT_TRUE(TypeIntoField("Y:", "1"));

    // A circle about a point left of the middle, then its diameter typed once it is picked.
    const int cx = area.left() + area.width() / 4, cy = area.top() + area.height() * 3 / 4;
    const int r = area.height() / 10;
    ASSERT_TRUE(PickFromFlyout({"CIRCLE_1", "CIRCLE_3"}, "CIRCLE_1"));
    ASSERT_TRUE(WaitForPrompt("centre"));
    desktop.Glide(cx, cy);
    desktop.Click(cx, cy);
    ASSERT_TRUE(WaitForPrompt("point"));
    desktop.Glide(cx + r, cy);
    desktop.Click(cx + r, cy);
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    desktop.Glide(cx - r, cy);
    desktop.Click(cx - r, cy);
    ASSERT_TRUE(WaitForPrompt("Diameter")) << "the click did not pick the circle";
    ASSERT_TRUE(TypeIntoField("Diameter:", "3"));

    // The saved drawing gives the circle's centre, which the clicks chose.
    const std::string saved = FilesFolder() + "/drawn.mvu";
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> curves;
    ASSERT_TRUE(WaitUntil([&] { return ReadCurves(saved, &curves) && curves.size() >= 2; }, seconds(20)));
    double centre[3] = {0, 0, 0}, radius = 0;
    bool circleFound = false;
    for (const Curve& curve : curves) {
        if (curve.kind != 10 || curve.points.empty())
            continue;
        double low[3] = {1e30, 1e30, 1e30}, high[3] = {-1e30, -1e30, -1e30};
        for (const auto& p : curve.points)
            for (int k = 0; k < 3; ++k)
                low[k] = std::min(low[k], p[k]), high[k] = std::max(high[k], p[k]);
        for (int k = 0; k < 3; ++k)
            centre[k] = (low[k] + high[k]) / 2;
        radius = (high[0] - low[0]) / 2;
        circleFound = true;
    }
    ASSERT_TRUE(circleFound) << "the saved drawing holds no circle";
    ASSERT_NEAR(radius, 1.5, 1e-3) << "the typed diameter did not reach the circle";

    // DWG/DXF stands five rows above CGM in the list of formats (the text reader does not read the slashed
    // name alone): from CGM, Up five times; its panel alone shows both a Version and a Units choice. Its
    // DXF radio button is clicked at its place of the dialog's 465 by 221 layout.
    auto chooseDxf = [&](const TopWindow& table, const std::vector<TextLine>&) {
        for (int step = 0; step < 5; ++step)
            desktop.Key("Up");
        std::vector<TextLine> text;
        if (!WaitUntil(
                [&] {
                    text = ReadWindowText(table);
                    return FindText(text, "Version") && FindText(text, "Units");
                },
                seconds(10)))
            return false;
        const QRect& f = table.frame;
        desktop.Click(f.left() + f.width() * 269 / 465, f.top() + f.height() * 54 / 221);
        return true;
    };
    const std::string dxf = FilesFolder() + "/drawn.dxf";
    ASSERT_TRUE(TransferThroughTable("Export", "CGM", dxf, nullptr, "", chooseDxf));
    int auditErrors = -1;
    std::vector<DxfReadEntity> entities;
    auto holdsBoth = [&] {
        if (!QFile::exists(QString::fromStdString(dxf)) ||
            !ReadDxfWithEzdxf(FilesFolder(), dxf, &auditErrors, &entities))
            return false;
        int lines = 0, circles = 0;
        for (const DxfReadEntity& e : entities)
            lines += e.type == "LINE", circles += e.type == "CIRCLE";
        return lines == 1 && circles == 1;
    };
    ASSERT_TRUE(WaitUntil(holdsBoth, seconds(30)))
        << "the DXF file does not hold one line and one circle (" << entities.size() << " entities read)";
    EXPECT_EQ(auditErrors, 0) << "ezdxf's audit mended the file";
    for (const DxfReadEntity& e : entities) {
        if (e.type == "LINE") {
            ASSERT_EQ(e.numbers.size(), 6u);
            const double expected[6] = {2, 1, 0, 3, 1, 0};
            for (int k = 0; k < 6; ++k)
                EXPECT_NEAR(e.numbers[size_t(k)], expected[k], 1e-9) << "line number " << k;
        } else if (e.type == "CIRCLE") {
            ASSERT_EQ(e.numbers.size(), 4u);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(e.numbers[size_t(k)], centre[k], 1e-6) << "centre coordinate " << k;
            EXPECT_NEAR(e.numbers[3], 1.5, 1e-9) << "not the typed diameter's radius";
        }
    }
}
