// A drawing of lines, a point, circles and splines saved as a native drawing file in both
// encodings and opened again: the same entities, and the same bytes when saved again.
#include "Curves/LineEntity.h"

#include "AcisGEI/AcisEdgeQueries.h"
#include "CurveFixture.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/PointEntity.h"
#include "Files/DrawingBody.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/String.h"
#include "Model/EntityAttributes.h"
#include "Model/LayerTree.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A drawing of its own with the layers of a new drawing.
class Drawing : public CurveFixture {
public:
    Drawing() : savedLayers_(gLayers) { gLayers = &layers; }
    ~Drawing() { gLayers = savedLayers_; }
    DrawingEntity* At(int index) const {
        EntityListNode* node = list.head;
        while (node && index-- > 0)
            node = node->next;
        return node ? node->entity : nullptr;
    }

    LayerTree layers{true};

private:
    LayerTree* savedLayers_;
};

class CurveDrawingFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("curvefile-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        savedVersion = GetSaveFileVersion();
        savedView = gWindowView;
        gWindowView = &view;
    }
    void TearDown() override {
        SetSaveFileVersion(savedVersion);
        SetBinaryCharWidth(3);
        gWindowView = savedView;
        fs::remove_all(folder);
    }
    std::u16string Path(const std::string& name) const {
        const std::string text = (folder / name).string();
        return std::u16string(text.begin(), text.end());
    }
    std::string Contents(const std::string& name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Write(const std::string& name, int type, int version, long* headerSize) {
        SetSaveFileVersion(static_cast<int16_t>(version));
        SetHeaderVersion(HeaderVersionOf(version));
        std::FILE* file = OpenDrawingFile(type, kFileModeWrite, Path(name).c_str(), nullptr);
        if (!file)
            return false;
        *headerSize = std::ftell(file);
        DrawingFileName reference = DrawingFileName::FromPath(Path(name).c_str());
        if (WriteDrawingFile(reference, false, file, static_cast<int16_t>(type)))
            return true;
        CloseDrawingFile(file, type);
        return false;
    }
    bool Read(const std::string& name, int type) {
        double version = 0;
        std::FILE* file = OpenDrawingFile(type, kFileModeRead, Path(name).c_str(), &version);
        if (!file)
            return false;
        DrawingFileName reference = DrawingFileName::FromPath(Path(name).c_str());
        reference.stream = file;
        const bool ok =
            ReadDrawingEntities(reference, static_cast<int16_t>(type), nullptr, version, 101, 1, 1);
        CloseDrawingFile(file, type);
        return ok;
    }

    fs::path folder;
    int16_t savedVersion = 13;
    ViewRecord view;
    ViewRecord* savedView = nullptr;
};

} // namespace

TEST_F(CurveDrawingFileTest, LinesAndPointReopenIdentical) {
    for (int type : {kFileTextDrawing, kFileBinaryDrawing}) {
        for (int version : {8, 13}) {
            SCOPED_TRACE("type " + std::to_string(type) + " version " + std::to_string(version));
            long header = 0;
            std::string first;
            {
                Drawing source;
                const Vec3 polyline[3] = {{0, 0, 0}, {1.25, -2, 3}, {4, 4, 1e-7}};
                MakeLineEntity(polyline, 3)->edgeId = 41;
                const Vec3 ends[2] = {{-1, 0, 0}, {1, 0.5, 0}};
                MakeLineEntity(ends, 2)->MakeConstructionLine();
                source.list.AddEntity(new PointEntity(2, 3, 4));
                ASSERT_TRUE(Write("first", type, version, &header));
                first = Contents("first");
            }
            Drawing copy;
            ASSERT_TRUE(Read("first", type));
            ASSERT_EQ(copy.At(0)->Kind(), 9);
            EXPECT_EQ(static_cast<LineEntity*>(copy.At(0))->edgeId, 41);
            EXPECT_EQ(copy.At(0)->points[2].z, 1e-7);
            ASSERT_EQ(copy.At(1)->Kind(), 9);
            EXPECT_EQ(copy.At(1)->attributes.subtype, kLineConstruction);
            ASSERT_EQ(copy.At(2)->Kind(), 8);
            EXPECT_EQ(copy.At(2)->points[0].y, 3);
            long again = 0;
            ASSERT_TRUE(Write("second", type, version, &again));
            const std::string second = Contents("second");
            // The header differs only in its time of writing.
            EXPECT_TRUE(first.compare(header, std::string::npos, second, header, std::string::npos) == 0);
        }
    }
}

TEST_F(CurveDrawingFileTest, CirclesReopenIdentical) {
    for (int type : {kFileTextDrawing, kFileBinaryDrawing}) {
        SCOPED_TRACE("type " + std::to_string(type));
        long header = 0;
        std::string first;
        {
            Drawing source;
            source.list.AddEntity(new CircleEntity(Vec3{1, 2, 3}, 2.5, Vec3{0, 0, 1}));
            source.list.AddEntity(new CircleEntity(Vec3{0, 0, 0}, Vec3{0, 1, 0}, Vec3{1, 0, 0}, 1, 30, 120));
            ASSERT_TRUE(Write("first", type, 13, &header));
            first = Contents("first");
        }
        Drawing copy;
        ASSERT_TRUE(Read("first", type));
        ASSERT_EQ(copy.At(0)->Kind(), 10);
        auto* circle = static_cast<CircleEntity*>(copy.At(0));
        EXPECT_EQ(circle->GetRadius(), 2.5);
        EXPECT_EQ(circle->GetCenter().z, 3);
        ASSERT_EQ(copy.At(1)->Kind(), 10);
        auto* arc = static_cast<CircleEntity*>(copy.At(1));
        EXPECT_EQ(arc->attributes.subtype, kArcCentreStartEndAlt);
        EXPECT_NEAR(arc->GetSweepAngle(), 90, 1e-9);
        long again = 0;
        ASSERT_TRUE(Write("second", type, 13, &again));
        EXPECT_TRUE(first.compare(header, std::string::npos, Contents("second"), header, std::string::npos) ==
                    0);
    }
}

// Drawings saved by an earlier build of the program, kept in Common/Tests/Data/Curves: each opens to the
// same entities and saves again to the same bytes after its dated header. MORVELTA_UPDATE_FIXTURES=1
// writes them anew, which only a change of the file format may ask for.
TEST_F(CurveDrawingFileTest, DrawingsSavedEarlierReopenAndSaveAgainByteForByte) {
    const fs::path data = fs::path(MORVELTA_TEST_DATA) / "Curves";
    for (int type : {kFileTextDrawing, kFileBinaryDrawing}) {
        const std::string name = type == kFileTextDrawing ? "Earlier.asc" : "Earlier.mvu";
        SCOPED_TRACE(name);
        long header = 0;
        // Entities (and the window view's frame) take their ids from the program's counter as they are
        // made or read: each drawing starts from a fresh counter, as in a fresh start.
        if (std::getenv("MORVELTA_UPDATE_FIXTURES")) {
            ResetEntityIdCounter();
            ViewRecord fresh;
            gWindowView = &fresh;
            Drawing source;
            for (int i = 0; i < 40; ++i) {
                const Vec3 ends[2] = {{0.5 * i, -0.25 * i, 0}, {0.5 * i + 3, 1.0 / (i + 1), 1e-9 * i}};
                MakeLineEntity(ends, 2);
            }
            source.list.AddEntity(new PointEntity(2, 3, 4));
            source.list.AddEntity(new CircleEntity(Vec3{1, 2, 3}, 2.5, Vec3{0, 0, 1}));
            source.list.AddEntity(new CircleEntity(Vec3{0, 0, 0}, Vec3{0, 1, 0}, Vec3{1, 0, 0}, 1, 30, 120));
            ASSERT_TRUE(Write(name, type, 13, &header));
            fs::create_directories(data);
            fs::copy_file(folder / name, data / name, fs::copy_options::overwrite_existing);
        }
        fs::copy_file(data / name, folder / name, fs::copy_options::overwrite_existing);
        const std::string earlier = Contents(name);
        ResetEntityIdCounter();
        ViewRecord fresh;
        gWindowView = &fresh;
        Drawing copy;
        ASSERT_TRUE(Read(name, type));
        ASSERT_NE(copy.At(42), nullptr);
        EXPECT_EQ(copy.At(39)->Kind(), 9);
        EXPECT_NEAR(copy.At(39)->points[1].z, 1e-9 * 39, 1e-16);
        EXPECT_EQ(copy.At(40)->Kind(), 8);
        EXPECT_EQ(copy.At(41)->Kind(), 10);
        EXPECT_EQ(copy.At(42)->Kind(), 10);
        ASSERT_TRUE(Write("again", type, 13, &header));
        const std::string again = Contents("again");
        ASSERT_EQ(again.size(), earlier.size());
        const auto differ = std::mismatch(earlier.begin() + header, earlier.end(), again.begin() + header);
        EXPECT_EQ(differ.first - earlier.begin(), static_cast<long>(earlier.size()))
            << "the first byte that differs";
    }
}

// A handle spline of which no segment can be made (every handle on its anchor, the anchors on one point),
// as the program's own writer writes it: the drawing opens in both encodings with the spline in it and
// without an edge, where asking for its edge once recursed until the stack overflowed.
TEST_F(CurveDrawingFileTest, HandleSplineWithoutSegmentsOpensWithoutAnEdge) {
    for (int type : {kFileTextDrawing, kFileBinaryDrawing}) {
        SCOPED_TRACE(type);
        long header = 0;
        {
            Drawing source;
            auto* spline = new BSplineEntity;
            spline->attributes.subtype = 4;
            const Vec3 onePoint[4] = {{2, 3, 0}, {2, 3, 0}, {2, 3, 0}, {2, 3, 0}};
            spline->SetPoints(onePoint, 4);
            spline->Regenerate();
            source.list.AddEntity(spline);
            source.list.AddEntity(new PointEntity(5, 6, 0));
            ASSERT_TRUE(Write("handles", type, 13, &header));
        }
        Drawing copy;
        ASSERT_TRUE(Read("handles", type));
        ASSERT_EQ(copy.At(0)->Kind(), 17);
        EXPECT_EQ(AcisGetEntityEdge(copy.At(0)), nullptr);
        ASSERT_NE(copy.At(1), nullptr);
        EXPECT_EQ(copy.At(1)->points[0].x, 5);
    }
}
