// File > Export of the orange box, circle and point drawing as "Viewpoint Media": the scene file on disk
// parses as XML and holds the box alone, as one mesh placed by one instance in a material of the box's
// own colour; its vertices span the box scaled to a largest side of 1, centred across and standing on the
// margin of 0.1 x the scale (so that their box's volume over the scale cubed is the solid's volume); the
// default quality 0.9 is handed to the writer as 1.45.
#include "Acceptance/Driver/Scenario.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <sstream>

using namespace Acceptance;

namespace {

struct ViewpointSceneRead {
    bool parsed = false;
    std::string error;
    int instances = 0, meshes = 0, materials = 0;
    double colour[3] = {-1, -1, -1};
    double geometry = -1;
    std::vector<double> vertices;
    int triangles = -1, vertexIndices = -1, materialIndices = -1;
};

ViewpointSceneRead ReadViewpointScene(const QByteArray& bytes) {
    ViewpointSceneRead read;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QStringView name = xml.name();
        if (name == u"instance") {
            ++read.instances;
        } else if (name == u"material") {
            ++read.materials;
            read.colour[0] = a.value(QStringLiteral("red")).toDouble();
            read.colour[1] = a.value(QStringLiteral("green")).toDouble();
            read.colour[2] = a.value(QStringLiteral("blue")).toDouble();
        } else if (name == u"mesh") {
            ++read.meshes;
            read.triangles = a.value(QStringLiteral("triangles")).toInt();
        } else if (name == u"compression") {
            read.geometry = a.value(QStringLiteral("geometry")).toDouble();
        } else if (name == u"points" && a.value(QStringLiteral("set")) == u"0") {
            std::istringstream in(xml.readElementText().toStdString());
            for (double v; in >> v;)
                read.vertices.push_back(v);
        } else if (name == u"indices") {
            const int count = int(xml.readElementText().split(u' ', Qt::SkipEmptyParts).size());
            if (a.value(QStringLiteral("set")) == u"0")
                read.vertexIndices = count;
            else if (a.value(QStringLiteral("set")) == u"3")
                read.materialIndices = count;
        }
    }
    read.parsed = !xml.hasError();
    read.error = xml.errorString().toStdString();
    return read;
}

} // namespace

TEST_F(Scenario, ViewpointSceneExport) {
    const std::string drawing = FilesFolder() + "/parts.mvu";
    const std::string mtx = FilesFolder() + "/parts.mtx";
    ASSERT_TRUE(
        QFile::copy(MORVELTA_TEST_DATA "/AcisGEI/BoxCirclePoint.mvu", QString::fromStdString(drawing)));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(drawing, &solids));
    ASSERT_EQ(solids.size(), 1u);
    std::vector<EntityLook> looks;
    ASSERT_TRUE(ReadEntityLooks(drawing, &looks));
    const auto box =
        std::find_if(looks.begin(), looks.end(), [](const EntityLook& l) { return l.kind == 4; });
    ASSERT_NE(box, looks.end());

    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    const QRect area = DrawingArea(frame);
    ASSERT_TRUE(OpenFile(drawing));
    int orange = 0;
    ASSERT_TRUE(WaitForScreen(
        "the box", [&](const QImage& s) { return (orange = CountOranges(s, area)) > 2000; }, seconds(20)))
        << orange << " orange pixels";

    ASSERT_TRUE(TransferThroughTable("Export", "Viewpoint", mtx));
    const QByteArray bytes = SettledFileBytes(mtx, seconds(20));
    const ViewpointSceneRead scene = ReadViewpointScene(bytes);
    ASSERT_TRUE(scene.parsed) << scene.error << "\n" << bytes.left(400).toStdString();
    EXPECT_EQ(scene.instances, 1) << "the box alone: the circle and the point have no facets";
    EXPECT_EQ(scene.meshes, 1);
    ASSERT_EQ(scene.materials, 1);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(scene.colour[k], box->colour[k] / 255.0, 1e-4) << "colour component " << k;
    EXPECT_NEAR(scene.geometry, 1.45, 1e-6) << "the quality is kept as a float";
    ASSERT_GE(scene.triangles, 12);
    EXPECT_EQ(scene.vertexIndices, 3 * scene.triangles);
    EXPECT_EQ(scene.materialIndices, scene.triangles);

    ASSERT_GE(scene.vertices.size(), 24u);
    double low[3] = {1e30, 1e30, 1e30}, high[3] = {-1e30, -1e30, -1e30};
    for (size_t k = 0; k < scene.vertices.size(); ++k) {
        low[k % 3] = std::min(low[k % 3], scene.vertices[k]);
        high[k % 3] = std::max(high[k % 3], scene.vertices[k]);
    }
    // The scene's up is y: the box stands at 0.1 x the scale, which gives the scale.
    const double scale = low[1] / 0.1;
    ASSERT_GT(scale, 0) << "the box does not stand above the floor: lowest " << low[1];
    const double spans[3] = {high[0] - low[0], high[1] - low[1], high[2] - low[2]};
    EXPECT_NEAR(std::max({spans[0], spans[1], spans[2]}), 1, 1e-4) << "the largest side";
    EXPECT_NEAR(spans[0] * spans[1] * spans[2] / (scale * scale * scale), solids[0].volume,
                solids[0].volume * 1e-3);
    EXPECT_NEAR((low[0] + high[0]) / 2, 0, 1e-4) << "centred across";
    EXPECT_NEAR((low[2] + high[2]) / 2, 0, 1e-4) << "centred in depth";
}
