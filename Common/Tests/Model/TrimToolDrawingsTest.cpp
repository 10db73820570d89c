// The drawings of the trim palette's and the polyconic command's scenarios of the acceptance suite, written
// as native drawing files and read back; MORVELTA_UPDATE_FIXTURES=1 writes the shipped copies in
// Common/Tests/Data/Curves anew. The drawings are given about (10, 10) and shifted by (90, 90) when written,
// so that the work plane's axes at the origin lie outside the window that shows them.
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "FixtureDrawing.h"
#include "Model/EntityLink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kTrimDrawingShift = 90;
const RgbColor kTrimBlue{0, 0, 255};
const RgbColor kTrimGreen{0, 160, 0};
const RgbColor kTrimOrange{255, 128, 0};
const RgbColor kTrimMagenta{255, 0, 255};

struct TrimLines {
    std::vector<std::pair<Vec3, Vec3>> ends;
    RgbColor colour;
};

class TrimToolDrawings : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("trimdrawings-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Writes the drawing that `fill` makes, reads it back, checks the entity count and ships it.
    void Ship(const std::string& name, const std::function<void(FixtureDrawing&, uint16_t)>& fill,
              int entities, const std::function<void(FixtureDrawing&)>& check = nullptr) {
        {
            FixtureDrawing source;
            String layerName(u"Curves");
            const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
            source.layers.SetWorkLayer(layer);
            fill(source, layer);
            ASSERT_TRUE(source.Write(folder / name));
        }
        FixtureDrawing copy;
        ASSERT_TRUE(copy.Read(folder / name));
        EXPECT_NE(copy.At(entities - 1), nullptr);
        EXPECT_EQ(copy.At(entities), nullptr);
        if (check)
            check(copy);
        UpdateShippedFixture(folder / name, fs::path(MORVELTA_TEST_DATA) / "Curves" / name);
    }
    static Vec3 Shifted(const Vec3& p) { return Vec3{p.x + kTrimDrawingShift, p.y + kTrimDrawingShift, p.z}; }
    static LineEntity* AddLine(FixtureDrawing& d, uint16_t layer, const Vec3& a, const Vec3& b,
                               const RgbColor& colour) {
        return d.AddLine({Shifted(a), Shifted(b)}, colour, layer);
    }
    static void AddLines(FixtureDrawing& d, uint16_t layer, const TrimLines& lines) {
        for (const auto& [a, b] : lines.ends)
            AddLine(d, layer, a, b, lines.colour);
    }
    static CircleEntity* AddCircle(FixtureDrawing& d, uint16_t layer, const Vec3& centre, double radius,
                                   const RgbColor& colour) {
        auto* circle = new CircleEntity(Shifted(centre), radius, Vec3{0, 0, 1});
        circle->attributes.lineAttributes.SetColor(colour);
        circle->attributes.lineAttributes.lineWidth = 5;
        circle->SetLayer(layer);
        d.drawing.list.AddEntity(circle);
        return circle;
    }
    fs::path folder;
};

// A blue circle of radius 5 about (10, 10) crossed by the green lines x = 7 and x = 13; below them an
// orange line that nothing crosses, and beside them a magenta line that a point is made from (linked).
TEST_F(TrimToolDrawings, CircleBetweenLines) {
    Ship(
        "TrimCircle.mvu",
        [](FixtureDrawing& d, uint16_t layer) {
            AddCircle(d, layer, {10, 10, 0}, 5, kTrimBlue);
            AddLines(d, layer, {{{{7, 2, 0}, {7, 18, 0}}, {{13, 2, 0}, {13, 18, 0}}}, kTrimGreen});
            AddLines(d, layer, {{{{8, 0, 0}, {12, 0, 0}}}, kTrimOrange});
            LineEntity* linked = AddLine(d, layer, {1, 0, 0}, {4, 0, 0}, kTrimMagenta);
            auto* point = new PointEntity(2.5 + kTrimDrawingShift, -1 + kTrimDrawingShift, 0);
            point->SetLayer(layer);
            d.drawing.list.AddEntity(point);
            ASSERT_TRUE(CreateLink(linked, point, 24, 0, 0));
        },
        6,
        [](FixtureDrawing& copy) {
            DrawingEntity* point = nullptr;
            ASSERT_TRUE(FindLinkedTo(copy.At(4)->links, kLinkAnyKind, 1, &point));
            EXPECT_EQ(point, copy.At(5));
        });
}

// Green boundaries x = 4 (y 6 to 14) and x = 16 (y 10 to 14); blue lines between them at y = 12 (both
// boundaries beyond its ends) and y = 8 (only the left one).
TEST_F(TrimToolDrawings, ExtendBetweenBoundaries) {
    Ship(
        "TrimExtend.mvu",
        [](FixtureDrawing& d, uint16_t layer) {
            AddLines(d, layer, {{{{4, 6, 0}, {4, 14, 0}}, {{16, 10, 0}, {16, 14, 0}}}, kTrimGreen});
            AddLines(d, layer, {{{{8, 12, 0}, {12, 12, 0}}, {{8, 8, 0}, {12, 8, 0}}}, kTrimBlue});
        },
        4);
}

// A blue line from (5, 5) to (15, 5), ten units long, and a green circle of radius 2 about (10, 11).
TEST_F(TrimToolDrawings, SegmentLineAndCircle) {
    Ship(
        "TrimSegment.mvu",
        [](FixtureDrawing& d, uint16_t layer) {
            AddLines(d, layer, {{{{5, 5, 0}, {15, 5, 0}}}, kTrimBlue});
            AddCircle(d, layer, {10, 11, 0}, 2, kTrimGreen);
        },
        2);
}

// Blue collinear lines touching end to start along y = 15, and magenta lines of an open triangle whose
// gaps are below a thousandth.
TEST_F(TrimToolDrawings, ConnectAndJoin) {
    Ship(
        "TrimConnect.mvu",
        [](FixtureDrawing& d, uint16_t layer) {
            AddLines(d, layer, {{{{5, 15, 0}, {9, 15, 0}}, {{9, 15, 0}, {15, 15, 0}}}, kTrimBlue});
            AddLines(d, layer,
                     {{{{6, 5, 0}, {14, 5, 0}},
                       {{14.0005, 5, 0}, {10, 11, 0}},
                       {{10, 11.0004, 0}, {6.0003, 5, 0}}},
                      kTrimMagenta});
        },
        5);
}

// Two blue lines meeting at a corner: (5, 5) to (15, 5) and up to (15, 15).
TEST_F(TrimToolDrawings, OffsetCorner) {
    Ship(
        "TrimOffset.mvu",
        [](FixtureDrawing& d, uint16_t layer) {
            AddLines(d, layer, {{{{5, 5, 0}, {15, 5, 0}}, {{15, 5, 0}, {15, 15, 0}}}, kTrimBlue});
        },
        2);
}

// Two hash signs of blue lines: the middle squares (8, 8) to (12, 8) to (12, 12) and (20, 8) to (24, 12).
TEST_F(TrimToolDrawings, RegionHashSigns) {
    Ship(
        "TrimRegion.mvu",
        [](FixtureDrawing& d, uint16_t layer) {
            for (double dx : {0.0, 12.0})
                AddLines(d, layer,
                         {{{{5 + dx, 8, 0}, {15 + dx, 8, 0}},
                           {{5 + dx, 12, 0}, {15 + dx, 12, 0}},
                           {{8 + dx, 5, 0}, {8 + dx, 15, 0}},
                           {{12 + dx, 5, 0}, {12 + dx, 15, 0}}},
                          kTrimBlue});
        },
        8);
}

// The polyconic command's control curves: a blue line along x from (0, 5, 0) to (10, 5, 0), a green one
// 5 above the x axis from (0, 0, 5) to (10, 0, 5), and the magenta spine from (0, -4, 0) to (10, -4, 0).
TEST_F(TrimToolDrawings, PolyconicControlCurves) {
    Ship(
        "PolyconicCurves.mvu",
        [](FixtureDrawing& d, uint16_t layer) {
            AddLines(d, layer, {{{{0, 5, 0}, {10, 5, 0}}}, kTrimBlue});
            AddLines(d, layer, {{{{0, 0, 5}, {10, 0, 5}}}, kTrimGreen});
            AddLines(d, layer, {{{{0, -4, 0}, {10, -4, 0}}}, kTrimMagenta});
        },
        3);
}

// The surface revolve's profiles: three blue lines 2 long beside the y axis at x = 1, 2 and 3, and the
// magenta axis from (0, 0, 0) to (0, 5, 0).
TEST_F(TrimToolDrawings, SurfaceRevolveProfiles) {
    Ship(
        "SurfaceRevolveLines.mvu",
        [](FixtureDrawing& d, uint16_t layer) {
            AddLines(d, layer,
                     {{{{1, 0, 0}, {1, 2, 0}}, {{2, 0, 0}, {2, 2, 0}}, {{3, 0, 0}, {3, 2, 0}}}, kTrimBlue});
            AddLines(d, layer, {{{{0, 0, 0}, {0, 5, 0}}}, kTrimMagenta});
        },
        4);
}

// The tube's path: a blue line 10 long along x.
TEST_F(TrimToolDrawings, SurfaceTubePath) {
    Ship(
        "SurfaceTubeLine.mvu",
        [](FixtureDrawing& d, uint16_t layer) {
            AddLines(d, layer, {{{{0, 0, 0}, {10, 0, 0}}}, kTrimBlue});
        },
        1);
}

// The vector sweep's curve and vector: a blue line 10 long along x and a magenta one 3 long up the y axis.
TEST_F(TrimToolDrawings, SurfaceSweepVector) {
    Ship(
        "SurfaceSweepLines.mvu",
        [](FixtureDrawing& d, uint16_t layer) {
            AddLines(d, layer, {{{{0, 0, 0}, {10, 0, 0}}}, kTrimBlue});
            AddLines(d, layer, {{{{0, 0, 0}, {0, 3, 0}}}, kTrimMagenta});
        },
        2);
}

// The cover's boundaries: a blue square of side 4 at the origin, two green lines along y = 6 of which the
// shorter lies on the longer, and an orange corner of two lines that leaves its boundary open; two magenta
// lines well left and right of them keep them clear of the window's edges.
TEST_F(TrimToolDrawings, SurfaceCoverBoundaries) {
    Ship(
        "SurfaceCoverLines.mvu",
        [](FixtureDrawing& d, uint16_t layer) {
            AddLines(d, layer,
                     {{{{0, 0, 0}, {4, 0, 0}},
                       {{4, 0, 0}, {4, 4, 0}},
                       {{4, 4, 0}, {0, 4, 0}},
                       {{0, 4, 0}, {0, 0, 0}}},
                      kTrimBlue});
            AddLines(d, layer, {{{{0, 6, 0}, {4, 6, 0}}, {{1, 6, 0}, {3, 6, 0}}}, kTrimGreen});
            AddLines(d, layer, {{{{6, 0, 0}, {10, 0, 0}}, {{10, 0, 0}, {10, 4, 0}}}, kTrimOrange});
            AddLines(d, layer, {{{{-3, -3, 0}, {-3, 9, 0}}, {{13, -3, 0}, {13, 9, 0}}}, kTrimMagenta});
        },
        10);
}

} // namespace
