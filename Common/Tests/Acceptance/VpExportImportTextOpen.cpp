// File > Export of the orange 2 x 3 x 4 box with its landmark point "CS" and its point "Sc1" as a VP file:
// "Tolvane" chosen, part.vp typed, OK in the Mesh Parameters dialog that shows. part.vp holds the box's
// twelve triangles over vertices spanning the box, the mark CS and the point Sc1 at the two corners, and
// part.zip beside it holds the one entry part.vp, byte for byte. File > New, then File > Import of part.vp
// "Into the current drawing" as it stands checked: the mesh shows, and the drawing saved holds the mesh of
// twelve facets over the box and the two points; one Undo takes the mesh and both points away (the window
// is empty again and the drawing saved then holds nothing). File > Open of a text file that python's csv
// module writes shows its fields as texts in columns and rows, evenly spaced.
#include "Acceptance/Driver/Scenario.h"

#include <QFile>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

using namespace Acceptance;

namespace {

QByteArray VpSceneBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines after the key line "<key>: <count>", as many as it counts (CR LF ends taken off).
std::vector<std::string> VpSceneSection(const QByteArray& bytes, const std::string& key) {
    std::istringstream in(bytes.toStdString());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(0, line.find('\r')));
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t at = lines[i].find(key + ":");
        if (at == std::string::npos || (at > 0 && lines[i][at - 1] != ' '))
            continue;
        const size_t count = std::strtoul(lines[i].c_str() + at + key.size() + 1, nullptr, 10);
        if (i + 1 + count > lines.size())
            return {};
        return std::vector<std::string>(lines.begin() + long(i) + 1, lines.begin() + long(i + 1 + count));
    }
    return {};
}

} // namespace

TEST_F(Scenario, VpExportImportTextOpen) {
    const std::string drawing = FilesFolder() + "/marked.mvu";
    const std::string vp = FilesFolder() + "/part.vp";
    const std::string zip = FilesFolder() + "/part.zip";
    const std::string imported = FilesFolder() + "/imported.mvu";
    const std::string undone = FilesFolder() + "/undone.mvu";
    const std::string texts = FilesFolder() + "/parts.txt";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Files/BoxWithMarks.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    const QRect area = DrawingArea(frame);
    const QImage empty = Look("the empty drawing");
    ASSERT_TRUE(OpenFile(drawing));
    int orange = 0;
    ASSERT_TRUE(WaitForScreen(
        "the box", [&](const QImage& s) { return (orange = CountOranges(s, area)) > 2000; }, seconds(20)))
        << orange << " orange pixels";

    // The reader does not read the chosen row: the row above is clicked and Down moves the choice to the
    // format, the list's last row.
    ASSERT_TRUE(TransferThroughTable("Export", "Viewpoint Media", vp, "Down", "Viewpoint Media"));
    std::set<unsigned long> windows = WindowIds();
    TopWindow parameters;
    ASSERT_TRUE(WaitForNewWindow(windows, &parameters, seconds(30))) << "no Mesh Parameters dialog";
    std::vector<TextLine> read;
    EXPECT_TRUE(WaitUntil(
        [&] {
            read = ReadWindowText(parameters);
            return FindText(read, "Mesh Parameters") || FindText(read, "Aspect");
        },
        seconds(10)))
        << JoinText(read);
    // OK, at its place of the dialog's 410 by 178 layout (its frame hides its word from the reader).
    desktop.Click(parameters.frame.left() + parameters.frame.width() * 300 / 410,
                  parameters.frame.top() + parameters.frame.height() * 141 / 178);
    QByteArray bytes;
    ASSERT_TRUE(WaitUntil(
        [&] {
            bytes = VpSceneBytes(vp);
            return bytes.contains("ObjectEnd:") && QFile::exists(QString::fromStdString(zip));
        },
        seconds(30)))
        << bytes.size() << " bytes of part.vp";
    const std::vector<std::string> vertices = VpSceneSection(bytes, "Vertices");
    ASSERT_GE(vertices.size(), 10u);
    double low[3] = {1e30, 1e30, 1e30}, high[3] = {-1e30, -1e30, -1e30};
    for (size_t v = 0; v + 2 < vertices.size(); ++v) {
        double p[3];
        ASSERT_EQ(std::sscanf(vertices[v].c_str(), "%lf %lf %lf", &p[0], &p[1], &p[2]), 3) << vertices[v];
        for (int k = 0; k < 3; ++k)
            low[k] = std::fmin(low[k], p[k]), high[k] = std::fmax(high[k], p[k]);
    }
    const double boxLow[3] = {10, 0, 0}, boxHigh[3] = {12, 3, 4};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(low[k], boxLow[k], 1e-4) << k;
        EXPECT_NEAR(high[k], boxHigh[k], 1e-4) << k;
    }
    const size_t n = vertices.size() - 2;
    EXPECT_EQ(vertices[n], " 10.0000   0.0000   0.0000");
    EXPECT_EQ(vertices[n + 1], " 12.0000   3.0000   4.0000");
    EXPECT_EQ(VpSceneSection(bytes, "Marks"), std::vector<std::string>{std::to_string(n) + " CS"});
    EXPECT_EQ(VpSceneSection(bytes, "Points"), std::vector<std::string>{std::to_string(n + 1) + " Sc1"});
    EXPECT_EQ(VpSceneSection(bytes, "Polygons").size(), 12u);
    // The archive holds part.vp alone, as it is on the disk.
    const std::string check = FilesFolder() + "/zip-check.txt";
    ASSERT_EQ(std::system(("/usr/bin/python3 -I -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
                           "print(z.namelist(), z.read('part.vp') == open(sys.argv[2], 'rb').read())\" '" +
                           zip + "' '" + vp + "' > '" + check + "'")
                              .c_str()),
              0);
    std::ifstream listing(check);
    std::string archive((std::istreambuf_iterator<char>(listing)), std::istreambuf_iterator<char>());
    EXPECT_EQ(archive, "['part.vp'] True\n");

    ASSERT_TRUE(ChooseMenuItem("File", "New"));
    int changed = 0;
    ASSERT_TRUE(WaitForScreen(
        "a new empty drawing", [&](const QImage& s) { return (changed = CountChanged(empty, s, area)) < 50; },
        seconds(20)))
        << changed << " pixels changed";
    ASSERT_TRUE(TransferThroughTable("Import", "Grid Surface", vp, "Down", "Grid Surface"));
    const int enough = area.width() * area.height() / 50;
    EXPECT_TRUE(WaitForScreen(
        "the imported mesh",
        [&](const QImage& s) { return (changed = CountChanged(empty, s, area)) > enough; }, seconds(30)))
        << changed << " pixels changed";
    ASSERT_TRUE(SaveAs(imported));
    std::vector<EntityContents> entities;
    ASSERT_TRUE(WaitUntil([&] { return ReadDrawingContents(imported, &entities) && entities.size() >= 3; },
                          seconds(20)));
    ASSERT_EQ(entities.size(), 3u);
    EXPECT_EQ(entities[0].kind, 3);
    EXPECT_EQ(entities[0].facets, 12);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(entities[0].low[k], boxLow[k], 1e-4) << k;
        EXPECT_NEAR(entities[0].high[k], boxHigh[k], 1e-4) << k;
    }
    EXPECT_EQ(entities[1].kind, 8);
    EXPECT_EQ(entities[2].kind, 8);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the import undone",
        [&](const QImage& s) { return (changed = CountChanged(empty, s, area)) < enough / 20; }, seconds(20)))
        << changed << " pixels left changed";
    ASSERT_TRUE(SaveAs(undone));
    entities.assign(1, EntityContents{});
    EXPECT_TRUE(
        WaitUntil([&] { return ReadDrawingContents(undone, &entities) && entities.empty(); }, seconds(20)))
        << entities.size() << " entities left after one Undo";

    // Three rows of a numbered table that python's csv module writes.
    ASSERT_EQ(std::system(
                  ("/usr/bin/python3 -I -c \"import csv,sys\nwith open(sys.argv[1], 'w', newline='') as f:\n"
                   "    csv.writer(f).writerows([['No.', 'Part', 'Qty', 'Finish'], [1, 'Bolt', 12, 'Zinc'], "
                   "[2, 'Nut', 40, 'Black']])\" '" +
                   texts + "'")
                      .c_str()),
              0);
    ASSERT_TRUE(OpenFile(texts));
    const char* words[3][3] = {{"Part", "Qty", "Finish"}, {"Bolt", "12", "Zinc"}, {"Nut", "40", "Black"}};
    QRect boxes[3][3];
    // The view fits the texts to the window, the first column against the tool palette that floats over
    // the window's left side: the columns after it are judged.
    auto allRead = [&](const QImage& s) {
        read = ReadText(s, area, true);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (!FindText(read, words[r][c], &boxes[r][c]))
                    return false;
        return true;
    };
    ASSERT_TRUE(WaitForScreen("the texts of the file", allRead, seconds(30))) << JoinText(read);
    // Columns 1.125 inches apart (0.75 heights of the longest field, 6 letters) and rows 0.275 apart (1.1
    // heights): each column starts at one x, each row stands at one y, and a column step is about 4.1
    // row steps on the screen (within a fifth, for the reader's boxes).
    const double rowStep = (boxes[2][0].center().y() - boxes[0][0].center().y()) / 2.0;
    const double columnStep = (boxes[0][2].left() - boxes[0][0].left()) / 2.0;
    ASSERT_GT(rowStep, 5) << "the first row stands highest";
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(boxes[r][c].left(), boxes[0][0].left() + c * columnStep, rowStep / 3) << words[r][c];
            EXPECT_NEAR(boxes[r][c].center().y(), boxes[0][0].center().y() + r * rowStep, rowStep / 3)
                << words[r][c];
        }
    EXPECT_NEAR(columnStep / rowStep, 1.125 / 0.275, 1.125 / 0.275 / 5);
}
