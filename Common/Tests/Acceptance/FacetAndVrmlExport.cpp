// File > Export of the orange box, circle and point drawing as "VRML" and as "Facet": the VRML world and
// the facet file hold the box alone, their points spanning a box of the solid's volume about its centroid;
// after File > New, File > Open of the facet file shows the box again as a mesh, which the drawing saved
// then holds with the same span.
#include "Acceptance/Driver/Scenario.h"

#include <QFile>

#include <cmath>
#include <sstream>

using namespace Acceptance;

namespace {

// An axis-aligned box grown point by point. It starts inside out (low at 1e30, high at -1e30), so
// the first point sets both corners. With no points the extents stay negative and Volume() means
// nothing, so the count has to be checked before the span is used.
struct PointSpan {
    double low[3] = {1e30, 1e30, 1e30}, high[3] = {-1e30, -1e30, -1e30};
    int points = 0;
    void Add(const double* p) {
        for (int k = 0; k < 3; ++k)
            low[k] = std::fmin(low[k], p[k]), high[k] = std::fmax(high[k], p[k]);
        ++points;
    }
    // Equals a solid's volume only when the solid is a box with its edges along the axes, as this
    // test needs.
    double Volume() const { return (high[0] - low[0]) * (high[1] - low[1]) * (high[2] - low[2]); }
};

// The points of a VRML 1.0 world's Coordinate3 nodes.
PointSpan VrmlPoints(const QByteArray& text) {
    PointSpan span;
    // Words split at white space, so "point" is found only where it stands alone, with its bracket
    // as the next word. The points of several nodes gather in one span.
    std::istringstream in(text.toStdString());
    std::string word;
    while (in >> word)
        if (word == "point") {
            in >> word; // "["
            double p[3];
            char separator = 0;
            // A comma after a triple promises another; any other character ends the list. In "0 0
            // 0, 4 3 1 ]" two points are added and the "]" stops the loop.
            while (in >> p[0] >> p[1] >> p[2]) {
                span.Add(p);
                if (!(in >> separator) || separator != ',')
                    break;
            }
            // A comma before the closing bracket makes the next number fail to read; without
            // clearing that failure the outer loop would stop before any later node. At the end of
            // the text the next word fails again, so the loop still ends.
            in.clear();
        }
    return span;
}

} // namespace

TEST_F(Scenario, FacetAndVrmlExport) {
    const std::string drawing = FilesFolder() + "/parts.mvu";
    const std::string wrl = FilesFolder() + "/parts.wrl", fac = FilesFolder() + "/parts.fac";
    const std::string saved = FilesFolder() + "/again.mvu";
    ASSERT_TRUE(
        QFile::copy(MORVELTA_TEST_DATA "/AcisGEI/BoxCirclePoint.mvu", QString::fromStdString(drawing)));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(drawing, &solids));
    ASSERT_EQ(solids.size(), 1u);
    const SolidVolume& box = solids[0];
    // The volume alone would pass a box written in the wrong place, so the span's middle is held
    // against the centroid too. The volume's tolerance is relative, the middle's absolute.
    auto expectBoxSpan = [&](const double* low, const double* high, const std::string& what) {
        EXPECT_NEAR((high[0] - low[0]) * (high[1] - low[1]) * (high[2] - low[2]), box.volume,
                    box.volume * 1e-4)
            << what;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR((low[k] + high[k]) / 2, box.centroid[k], 1e-4) << what << " " << k;
    };
    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    const QRect area = DrawingArea(frame);
    // Taken before anything is opened: both later pixel counts are differences from this picture.
    const QImage empty = Look("the empty drawing");
    ASSERT_TRUE(OpenFile(drawing));
    int orange = 0;
    ASSERT_TRUE(WaitForScreen(
        "the box", [&](const QImage& s) { return (orange = CountOranges(s, area)) > 2000; }, seconds(20)))
        << orange << " orange pixels";

    ASSERT_TRUE(TransferThroughTable("Export", "VRML", wrl));
    const QByteArray world = SettledFileBytes(wrl, seconds(20));
    EXPECT_TRUE(world.startsWith("#VRML V1.0 ascii")) << world.left(40).toStdString();
    const PointSpan vrml = VrmlPoints(world);
    ASSERT_GE(vrml.points, 8);
    expectBoxSpan(vrml.low, vrml.high, "the VRML points");

    ASSERT_TRUE(TransferThroughTable("Export", "Facet", fac));
    std::istringstream facets(SettledFileBytes(fac, seconds(20)).toStdString());
    std::string line;
    // getline drops only the line feed, so the carriage return stays in the text compared below.
    std::getline(facets, line);
    EXPECT_EQ(line, "FACET FILE Morvelta\r");
    int objects = 0, vertices = 0;
    facets >> objects;
    // Reading a number leaves the rest of its line unread; this takes it, or the name's line would
    // be off by one.
    std::getline(facets, line);
    std::getline(facets, line); // the name
    std::getline(facets, line); // the type code
    facets >> vertices;
    std::getline(facets, line);
    EXPECT_EQ(objects, 1) << "the box alone: the circle and the point have no facets";
    ASSERT_GE(vertices, 8);
    PointSpan written;
    for (int v = 0; v < vertices; ++v) {
        double p[3];
        ASSERT_TRUE(facets >> p[0] >> p[1] >> p[2]) << "vertex " << v;
        written.Add(p);
    }
    expectBoxSpan(written.low, written.high, "the facet file's vertices");

    // Clears the first box from the screen, so that the pixels counted after the next opening can
    // come only from the facet file.
    ASSERT_TRUE(ChooseMenuItem("File", "New"));
    int changed = 0;
    ASSERT_TRUE(WaitForScreen(
        "a new empty drawing", [&](const QImage& s) { return (changed = CountChanged(empty, s, area)) < 50; },
        seconds(20)))
        << changed << " pixels changed";
    ASSERT_TRUE(OpenFile(fac));
    EXPECT_TRUE(WaitForScreen(
        "the box as a mesh",
        [&](const QImage& s) {
            // A fiftieth of the area, whatever the colour: 16000 pixels of a 1000 x 800 area.
            return (changed = CountChanged(empty, s, area)) > area.width() * area.height() / 50;
        },
        seconds(30)))
        << changed << " pixels changed";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<EntityContents> entities;
    ASSERT_TRUE(
        WaitUntil([&] { return ReadDrawingContents(saved, &entities) && !entities.empty(); }, seconds(20)));
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_EQ(entities[0].kind, 3);
    EXPECT_GE(entities[0].facets, 6);
    expectBoxSpan(entities[0].low, entities[0].high, "the mesh read back");
}
