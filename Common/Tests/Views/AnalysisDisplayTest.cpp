// The analysis displays: fine facets for the targets, the other entities hidden only while the display
// shows (and never in a saved drawing), the display modes given back, and the box when nothing fits.
#include "Views/AnalysisDisplay.h"
#include "Views/ViewTools.h"
#include "Views/ZebraSettings.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Curves/LineEntity.h"
#include "Files/FileValues.h"
#include "Foundation/StringTable.h"
#include "Model/EntityList.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDraw.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"
#include "UserIo/DialogBase.h"
#include "ViewTestSupport.h"

#include "Kernel/Api.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Runs the analysis display command on solids built by the modeller and watches what it draws
// through a redraw hook. A non-zero gCommandState stands for another command waiting and ends the
// display, so tests set it beforehand or from inside the hook. The checks then compare facets,
// displayed flags, the static mode and pixels with what they should be during and after the
// display.
class AnalysisDisplayTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        ASSERT_EQ(AcisStartModeller(), 1);
        savedDrawing_ = gDrawing;
        gDrawing = &drawing;
        Aim(view, Vec3{100, -120, 90}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
        view.SetViewWindow(Vec3{-60, -45, -500}, Vec3{60, 45, 500});
        gCurrentView = &view;
        gCommandState = 0;
    }
    // The solids carry modeller bodies, so the drawing is cleared before AcisStopModeller. The
    // hook is removed as well, so that no later redraw calls into a finished test.
    void TearDown() override {
        SYS_EndScriptedAnswers();
        drawing.Clear(true);
        gDrawing = savedDrawing_;
        gCommandState = 0;
        state.SetRedrawHook(nullptr);
        AcisStopModeller();
        ViewFixture::TearDown();
    }

    // Failures are reported with EXPECT because the fatal ASSERT forms cannot be used in a
    // function that returns a value. The extents are brought up to date before the solid joins the
    // drawing, since the facet settings depend on its box.
    SolidEntity* AddBox(double x, double y, double z) {
        BODY* body = nullptr;
        EXPECT_TRUE(api_make_cuboid(x, y, z, body).ok());
        auto* solid = new SolidEntity;
        EXPECT_EQ(AcisAttachBody(solid, body, 0), 1);
        solid->UpdateExtents(3);
        drawing.AddEntity(solid);
        return solid;
    }

    EntityList drawing;
    ViewRecord view;

private:
    EntityList* savedDrawing_ = nullptr;
};

// An entity without a face list counts as 0 facets, which is what the check on an unselected solid
// relies on.
int FacetCount(DrawingEntity* entity) {
    int32_t facets = 0;
    FaceListClass* faces = FaceListOf(entity);
    for (int f = 0; faces && f < faces->GetFaceCount(); ++f)
        facets += faces->GetFacetCount(f);
    return facets;
}

TEST_F(AnalysisDisplayTest, FineFacetsFollowTheResolutionLevelAndTheBox) {
    // 30 x 60 x 60: a box diagonal of 90.
    SolidEntity* solid = AddBox(30, 60, 60);
    struct Case {
        uint8_t level;
        double normal, edge;
    };
    // With a diagonal of 90, level 5 allows edges of 4.5, a twentieth of it, and levels 2 and 3
    // share 9, a tenth. Level 4 is the finest, with edges of 2 and a normal tolerance of 5.
    const Case cases[] = {{4, 5, 2}, {5, 7, 4.5}, {2, 12, 9}, {3, 12, 9}};
    for (const Case& c : cases) {
        solid->attributes.resolutionLevel = c.level;
        const FacetSettings settings = AnalysisFacetSettings(solid);
        EXPECT_NEAR(settings.maxEdgeLength, c.edge, 1e-9) << int(c.level);
        EXPECT_EQ(settings.normalTolerance, c.normal) << int(c.level);
        EXPECT_EQ(settings.gridAspectRatio, 6);
        EXPECT_EQ(settings.surfaceTolerance, 0);
    }

    // Only the selection is faceted for analysis.
    solid->attributes.selected = 1;
    // The second box has the same size as the first, so only the selected flag can explain a
    // difference in facets.
    SolidEntity* unselected = AddBox(30, 60, 60);
    PrepareAnalysisFacets();
    EXPECT_GT(FacetCount(solid), 0);
    EXPECT_EQ(FacetCount(unselected), 0);
}

// What each redraw shows of an entity the display hides: its displayed flag, the static mode, and the
// flag a drawing saved at that moment would hold.
struct Seen {
    int shown, mode, shownInFile;
};
std::vector<Seen> gSeen;
// The hook receives nothing but an int, so the entity to watch and the results travel through
// these globals. A test sets gWatched and empties gSeen before it installs the hook.
DrawingEntity* gWatched = nullptr;

// Writes the attributes to a temporary file in the middle of a redraw and reads them back. That
// way the flag as saved can be compared with the flag in memory at the same moment.
int WatchRedraw(int) {
    std::FILE* file = std::tmpfile();
    gWatched->attributes.Write(file, kFileBinaryDrawing, 13);
    std::rewind(file);
    EntityAttributes read;
    read.Read(file, kFileBinaryDrawing);
    std::fclose(file);
    gSeen.push_back(Seen{gWatched->attributes.displayed, gRenderOptions->StaticMode, read.displayed});
    return 0;
}

TEST_F(AnalysisDisplayTest, OthersAreHiddenOnlyWhileTheStripesShowAndNeverInTheFile) {
    for (int16_t item : {1, 5}) {
        SCOPED_TRACE(item);
        // Clearing between passes leaves one target and one other entity each time; gWatched is
        // then pointed at the new line.
        drawing.Clear(true);
        SolidEntity* target = AddBox(6, 6, 6);
        target->attributes.selected = 1;
        auto* other = new LineEntity;
        drawing.AddEntity(other);
        options.StaticMode = kModeGouraud;
        gWatched = other;
        gSeen.clear();
        state.SetRedrawHook(WatchRedraw);
        // Another command is already waiting, so the display ends after its first picture.
        gCommandState = 1;
        AnalysisDisplayCommand(item);

        // At least two redraws are needed, one with the stripes and one that restores the drawing.
        // Only the first and the last are examined, so further redraws in between do no harm.
        ASSERT_GE(gSeen.size(), 2u);
        EXPECT_EQ(gSeen.front().shown, 0) << "hidden while the stripes show";
        EXPECT_EQ(gSeen.front().mode, item == 1 ? 33 : 34);
        EXPECT_EQ(gSeen.front().shownInFile, 1) << "a save during the display keeps the entity shown";
        EXPECT_EQ(gSeen.back().shown, 1) << "shown again when the drawing is put back";
        EXPECT_EQ(gSeen.back().mode, kModeGouraud);
        EXPECT_EQ(options.StaticMode, kModeGouraud);
        EXPECT_EQ(gCommandState, 1);
    }
}

// Acts only once mode 33 is being drawn, so the command state changes while the stripes are on the
// window and not before.
int EndAfterTheStripes(int) {
    if (gRenderOptions->DrawingMode == 33)
        gCommandState = 1;
    return 0;
}

int CountNear(SysDC* dc, int width, int height, RgbColor c) {
    // The colour is packed with red in the high byte to match the pixel layout: 60, 110, 200
    // becomes 0x3C6EC8. Each channel may then differ by up to 2.
    const uint32_t colour = uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue;
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t p = uint32_t(SYS_GetContextPixel(dc, x, y));
            bool near = true;
            for (int shift : {16, 8, 0})
                near = near && std::abs(int(p >> shift & 255) - int(colour >> shift & 255)) <= 2;
            count += near;
        }
    return count;
}

// The user chooses another tool while the stripes show: the drawing comes back in its own shaded mode
// and no stripe is left on the window.
TEST_F(AnalysisDisplayTest, AnotherCommandPutsTheShadedPictureBackOverTheStripes) {
    constexpr int kWidth = 160, kHeight = 120;
    Aim(view, Vec3{100, -120, 90}, Vec3{0, 0, 0}, Vec3{0, 0, 1}, kWidth - 1, kHeight - 1);
    view.SetViewWindow(Vec3{-40, -30, -500}, Vec3{40, 30, 500});
    SysDC* dc = SYS_CreateMemoryContext(kWidth, kHeight);
    {
        // The inner block ends the scope object before the memory context it uses is deleted.
        DrawingContextScope scope(dc);
        SolidEntity* target = AddBox(30, 30, 30);
        target->attributes.selected = 1;
        target->attributes.lineAttributes.color = RgbColor{60, 110, 200};
        options.StaticMode = kModeGouraud;
        state.SetRedrawHook(EndAfterTheStripes);
        AnalysisDisplayCommand(1);

        const ZebraSettings bands;
        EXPECT_EQ(CountNear(dc, kWidth, kHeight, bands.darkColour), 0);
        EXPECT_EQ(CountNear(dc, kWidth, kHeight, bands.lightColour), 0);
        int bluish = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t p = uint32_t(SYS_GetContextPixel(dc, x, y));
                // Blue must exceed red by more than 40. The box colour has a difference of 140, so
                // its faces still pass when shaded well below full brightness. The limit of 500 is
                // a small part of the 19200 pixels.
                bluish += (p & 255) > (p >> 16 & 255) + 40;
            }
        EXPECT_GT(bluish, 500) << "the box is shaded again";
        EXPECT_EQ(gCommandState, 1) << "the chosen command still runs";
    }
    SYS_DeleteMemoryContext(dc);
}

TEST_F(AnalysisDisplayTest, OnlyCurvesSelectedShowsTheBoxAndChangesNothing) {
    auto* line = new LineEntity;
    line->attributes.selected = 1;
    drawing.AddEntity(line);
    options.StaticMode = kModePhong;
    // The answer is queued before the command runs, because the message box opens inside it.
    SYS_ScriptBoxAnswer(SysButtonOk);
    AnalysisDisplayCommand(1);
    EXPECT_TRUE(SYS_LastScriptedBox().text == Text(3311));
    EXPECT_TRUE(SYS_LastScriptedBox().caption == Text(3150));
    EXPECT_EQ(line->attributes.displayed, 1);
    EXPECT_EQ(options.StaticMode, kModePhong);
    // The command state is still 0, and the line was neither hidden nor drawn in another mode.
    EXPECT_EQ(gCommandState, 0);
}

} // namespace
