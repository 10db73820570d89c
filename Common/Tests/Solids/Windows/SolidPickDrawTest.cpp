// A cone solid in a drawing window under the X server: picked by its edges and faces, and drawn shaded with
// its edges and silhouettes over the faces (compared with a stored picture).
#include "AcisGEI/AcisGei.h"
#include "Curves/CurveEntity.h"
#include "Dialogs/EdgePrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"
#include "Model/Picking.h"
#include "Model/SelectionSet.h"
#include "Platform/QtDraw.h"
#include "Platform/QtGL.h"
#include "Platform/QtHandles.h"
#include "Platform/QtWindowTable.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDraw.h"
#include "Platform/SysFolders.h"
#include "Platform/SysGL.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/Application.h"
#include "Solids/SolidEntity.h"
#include "Views/RenderOptions.h"
#include "Views/ShadedDisplay.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

namespace {

constexpr int kWidth = 160, kHeight = 120;

class SolidPickDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
        ASSERT_TRUE(LoadStringTable());
        gAppState = &state;
        gPrefsManager = &prefs;
        gRenderOptions = &options;
        g3DDrawingSuspended = 0;
        ASSERT_EQ(SYS_GLInit(), 1);
        state.openGLUsable = 1;
        number = SYS_CreateCanvasWindow(10, 10, kWidth, kHeight);
        ASSERT_GE(number, 0);
        state.currentWindow = int16_t(number);
        window = WindowInSlot(number);
        SYS_3DLibInit(window);
        ASSERT_NE(CurrentGL(), nullptr) << "no OpenGL context on this display";
        ASSERT_EQ(AcisStartModeller(), 1);

        view.SetScreenRect(0, 0, kWidth, kHeight);
        view.SetCamera(Vec3{30, -40, 20}, Vec3{0, 0, 1.5}, Vec3{0, 0, 1});
        view.SetViewWindow(Vec3{-4, -3, -50}, Vec3{4, 3, 50});
        gWindowView = &view;
        gCurrentView = &view;
        gDrawing = &drawing;

        cone = new SolidEntity;
        cone->attributes.subtype = 160;
        const Vec3 base{0, 0, 0};
        cone->SetPoints(&base, 1);
        cone->paramValues[0] = 2;
        cone->paramValues[1] = 1;
        cone->paramValues[2] = 0.5;
        cone->paramValues[3] = 3;
        cone->SetColor(RgbColor{60, 90, 200});
        ASSERT_GT(cone->Regenerate(), 0);
        drawing.AddEntity(cone);
        cone->UpdateExtents(3);
    }
    void TearDown() override {
        drawing.Clear(true);
        AcisStopModeller();
        DeleteKernelDeltaState();
        gDrawing = nullptr;
        gWindowView = gCurrentView = nullptr;
        SYS_3DLibClose(window);
        SYS_DestroyWindowNumber(number);
        g3DDrawingSuspended = 1;
        gRenderOptions = nullptr;
        gPrefsManager = nullptr;
        gAppState = nullptr;
        SYS_EndScriptedAnswers();
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
    }

    QImage Canvas() { return SYS_GetWindowContext(number)->image->convertToFormat(QImage::Format_RGB32); }

    // At most 1 % of the pixels may differ by more than 24 in a channel. MORVELTA_UPDATE_IMAGES=1 stores it.
    void ExpectMatchesReference(const char* name) {
        const QImage actual = Canvas();
        const std::string path = std::string(MORVELTA_TEST_DATA) + "/Solids/" + name + ".png";
        if (std::getenv("MORVELTA_UPDATE_IMAGES")) {
            ASSERT_TRUE(actual.save(QString::fromStdString(path)));
            return;
        }
        QImage expected(QString::fromStdString(path));
        ASSERT_FALSE(expected.isNull()) << "no reference picture " << path;
        expected = expected.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(expected.size(), actual.size());
        int differing = 0;
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x) {
                const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
                if (std::abs(qRed(a) - qRed(e)) > 24 || std::abs(qGreen(a) - qGreen(e)) > 24 ||
                    std::abs(qBlue(a) - qBlue(e)) > 24)
                    ++differing;
            }
        EXPECT_LE(differing, actual.width() * actual.height() / 100) << name;
    }

    // A small pick box around a world point, in the view plane.
    PickBox BoxAround(const Vec3& world, double half) {
        Vec3 p = world;
        view.ProjectPoints(1, &p);
        return PickBox{p.x - half, p.y - half, p.x + half, p.y + half};
    }

    AppState state;
    PreferencesManager prefs;
    RenderOptions options{RenderOptions::NoSettingsFile{}};
    ViewRecord view;
    EntityList drawing;
    SolidEntity* cone = nullptr;
    int32_t number = -1;
    QWidget* window = nullptr;
};

TEST_F(SolidPickDrawTest, EdgesBecomeCurvesWithTheirIds) {
    ASSERT_EQ(cone->EnsureBody(), 1);
    // A cone has two circular edges and a seam; each curve carries its edge id and its two faces.
    ASSERT_GE(cone->edgeCurves.GetCount(), 2);
    std::set<int32_t> edges;
    for (int i = 0; i < cone->edgeCurves.GetCount(); ++i) {
        auto* curve = *static_cast<CurveEntity**>(cone->edgeCurves.At(i));
        edges.insert(curve->edgeId);
        EXPECT_GT(curve->firstFaceId, 0);
    }
    EXPECT_EQ(int(edges.size()), cone->edgeIds.GetCount());
    EXPECT_EQ(cone->faceIds.GetCount(), 3);
    EXPECT_GT(cone->silhouetteCurves.GetCount(), 0)
        << "the conical face has silhouettes in the default style";
}

TEST_F(SolidPickDrawTest, PickedByItsEdgesAndFaces) {
    ASSERT_EQ(cone->EnsureBody(), 1);
    SelectRequest request;
    PickRecord record;

    // An edge: a box on the base circle picks the base edge and marks it.
    request.partFlags = 2;
    PickBox onBase = BoxAround(Vec3{2, 0, 0}, 0.15);
    ASSERT_TRUE(cone->PickTest(&request, &onBase, &record));
    EXPECT_EQ(record.pickKind, kPickEdge);
    const int32_t edge = record.hitItems[0];
    EXPECT_TRUE(std::any_of(cone->vertexMarks, cone->vertexMarks + cone->vertexMarkCount,
                            [&](const VertexMark& m) { return m.vertex == edge && m.kind == 5; }));
    cone->SetVertexMarks(0, nullptr, 0);

    // Faces: a box over the whole cone hits every edge curve, so every face is picked.
    request.partFlags = 4;
    ResetPickRecord(record);
    PickBox all{-50, -50, 50, 50};
    ASSERT_TRUE(cone->PickTest(&request, &all, &record));
    EXPECT_EQ(record.pickKind, kPickFace);
    EXPECT_EQ(record.hitCount, 3);
    // A box on the base circle wholly bounds only the base disc; the side also needs the top circle.
    ResetPickRecord(record);
    cone->SetVertexMarks(0, nullptr, 0);
    ASSERT_TRUE(cone->PickTest(&request, &onBase, &record));
    EXPECT_EQ(record.hitCount, 1);
    // With no edge curve hit, no face.
    ResetPickRecord(record);
    PickBox inside = BoxAround(Vec3{0, 0, 1.5}, 0.05);
    EXPECT_FALSE(cone->PickTest(&request, &inside, &record));

    // Away from the cone nothing is hit; the shaded facets answer a plain pick in the middle.
    request.partFlags = 32;
    ResetPickRecord(record);
    PickBox away = BoxAround(Vec3{30, 30, 0}, 0.1);
    EXPECT_FALSE(cone->PickTest(&request, &away, &record));
    ASSERT_TRUE(cone->Facet());
    PickBox middle = BoxAround(Vec3{0, 0, 1.5}, 0.05);
    EXPECT_TRUE(cone->PickTest(&request, &middle, &record));
}

TEST_F(SolidPickDrawTest, WithoutFacetsTheKernelPicksTheFacesUnderTheBox) {
    ASSERT_EQ(cone->EnsureBody(), 1);
    cone->FreeFacets();
    SelectRequest request;
    request.partFlags = 4;
    PickRecord record;
    record.testFlag = 1;
    // The view ray through the middle of the cone meets its side twice (in and out), recorded once, first.
    PickBox middle = BoxAround(Vec3{0, 0, 1.5}, 0.05);
    ASSERT_TRUE(cone->PickTest(&request, &middle, &record));
    EXPECT_EQ(record.pickKind, kPickFace);
    ASSERT_GE(record.hitCount, 1);
    const int32_t side = record.hitItems[0];
    EXPECT_TRUE(std::find(static_cast<int32_t*>(cone->faceIds.At(0)),
                          static_cast<int32_t*>(cone->faceIds.At(0)) + cone->faceIds.GetCount(),
                          side) != static_cast<int32_t*>(cone->faceIds.At(0)) + cone->faceIds.GetCount());
    // The hit lies on the cone's side, nearer the eye than the axis.
    const Vec3 hit = record.hitPoints[0];
    EXPECT_GT(Dot(hit - Vec3{0, 0, hit.z}, view.eye - Vec3{0, 0, 1.5}), 0);
    // Away from the cone the ray meets nothing.
    ResetPickRecord(record);
    PickBox away = BoxAround(Vec3{30, 30, 0}, 0.1);
    EXPECT_FALSE(cone->PickTest(&request, &away, &record));
}

// A tool asking for one face with the default request: a click in the middle of the shaded cone's
// side, where no edge is near, picks the side face.
TEST_F(SolidPickDrawTest, ClickOnTheShadedSidePicksThatFace) {
    ASSERT_EQ(cone->EnsureBody(), 1);
    ASSERT_TRUE(cone->Facet());
    SelectionSet selection;
    gSelection = &selection;
    SelectRequest request = selection.defaultRequest;
    request.partFlags = 4;
    request.picksWanted = 1;
    request.maxPicks = 1;
    int32_t x = 0, y = 0;
    view.PointToScreen(Vec3{0, 0, 1.5}, &x, &y);
    const int32_t rect[4] = {x - 4, y - 4, x + 4, y + 4};
    selection.SelectInRect(request, rect, true, 1);
    ASSERT_EQ(selection.recordCount, 1);
    const PickRecord& picked = selection.Record(0);
    EXPECT_EQ(picked.entity, cone);
    EXPECT_EQ(picked.pickKind, kPickFace);
    // Not one of the two flat discs: the side is the face both circular edges bound.
    int bounding = 0;
    for (int i = 0; i < cone->edgeCurves.GetCount(); ++i) {
        auto* curve = *static_cast<CurveEntity**>(cone->edgeCurves.At(i));
        bounding += curve->firstFaceId == picked.FirstItem() || curve->secondFaceId == picked.FirstItem();
    }
    EXPECT_GE(bounding, 2);
    selection.DeselectAll(false);
    gSelection = nullptr;
}

TEST_F(SolidPickDrawTest, DrawsShadedWithEdgesAndSilhouettes) {
    ASSERT_EQ(options.StaticMode, kModePhongEdges);
    ASSERT_NE(prefs.edgeGroup, nullptr);
    for (EdgeDisplayRecord& record : prefs.edgeGroup->current) {
        record.edgeMode = 3;
        record.edgeColor = RgbColor{0, 255, 0};
    }
    view.Redraw(options.StaticMode, 0);
    const QImage image = Canvas();
    const QRgb background = image.pixel(1, 1);
    // The faces are lit in the solid's colour; the edge and silhouette curves take the edge colour.
    int lit = 0, edges = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const QRgb p = image.pixel(x, y);
            if (p == background)
                continue;
            lit += qBlue(p) > qRed(p) + 40 && qBlue(p) > qGreen(p) + 40;
            edges += qGreen(p) > 200 && qRed(p) < 60 && qBlue(p) < 60;
        }
    EXPECT_GT(lit, 500) << "the faces, shaded in the solid's colour";
    EXPECT_GT(edges, 60) << "the base and top circles and both silhouettes";
    EXPECT_GT(cone->silhouetteCurves.GetCount(), 0);
    ExpectMatchesReference("ConeShaded");

    // In modes 7 and 8 a solid draws nothing of its own.
    options.DrawingMode = 7;
    cone->Draw(1);
}

// The solid drawn in a frame of its own: as the redraw draws it, or with its faces and then each display
// curve drawn by itself, as a solid whose curves cannot be drawn at once draws them.
QImage FrameOf(int32_t number, ViewRecord& view, SolidEntity* solid, bool curveByCurve) {
    const int mode = gRenderOptions->StaticMode;
    gRenderOptions->DrawingMode = uint8_t(mode);
    EXPECT_EQ(SYS_GLCommand(1, &view, int16_t(mode)), 1);
    gAppState->directDraw = 1;
    if (!curveByCurve) {
        solid->Draw(kDrawNormal);
    } else {
        DrawEntityShaded(solid, mode);
        ApplyDepthOffset(0, mode);
        for (DynArray* curves : {&solid->edgeCurves, &solid->silhouetteCurves, &solid->isoCurves})
            for (int i = 0; i < curves->GetCount(); ++i) {
                ApplyDepthOffset(4, mode);
                (*static_cast<DrawingEntity**>(curves->At(i)))->Draw(kDrawNormal);
                ApplyDepthOffset(5, mode);
            }
        ApplyDepthOffset(1, mode);
    }
    gAppState->directDraw = 0;
    SYS_GLCommand(2, &view, int16_t(mode));
    return SYS_GetWindowContext(number)->image->convertToFormat(QImage::Format_RGB32);
}

TEST_F(SolidPickDrawTest, EdgesDrawnInOneCallShowAsEachCurveDrawnByItself) {
    ASSERT_NE(prefs.edgeGroup, nullptr);
    for (EdgeDisplayRecord& record : prefs.edgeGroup->current) {
        record.edgeMode = 3;
        record.edgeColor = RgbColor{0, 255, 0};
    }
    const auto edgePixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qGreen(image.pixel(x, y)) > 200 && qRed(image.pixel(x, y)) < 60;
        return count;
    };
    const QImage atOnce = FrameOf(number, view, cone, false);
    EXPECT_GT(edgePixels(atOnce), 60);
    EXPECT_EQ(atOnce, FrameOf(number, view, cone, true));

    // Moved, the solid's kept segments move with its curves.
    Transform move;
    move.Translate(move, 1.5, 0, 0);
    move.SetKind(kTransformTranslation);
    cone->Transform(1, move, nullptr);
    const QImage moved = FrameOf(number, view, cone, false);
    EXPECT_NE(moved, atOnce);
    EXPECT_EQ(moved, FrameOf(number, view, cone, true));

    // A finer resolution makes new curves, and the segments follow them.
    cone->SetResolutionLevel(1);
    const QImage finer = FrameOf(number, view, cone, false);
    EXPECT_GT(edgePixels(finer), 60);
    EXPECT_EQ(finer, FrameOf(number, view, cone, true));
}

TEST_F(SolidPickDrawTest, TransparentSolidDrawsItsFacesAfterItsCurves) {
    cone->displayOption = 1;
    ASSERT_EQ(options.UseTransparency, 1);
    view.Redraw(options.StaticMode, 0);
    const QImage image = Canvas();
    const QRgb background = image.pixel(1, 1);
    int lit = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const QRgb p = image.pixel(x, y);
            lit += p != background && qBlue(p) > qRed(p) + 40 && qBlue(p) > qGreen(p) + 40;
        }
    EXPECT_GT(lit, 500) << "the faces, drawn after the curves";
}

} // namespace
