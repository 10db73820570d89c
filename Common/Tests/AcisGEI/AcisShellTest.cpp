// Shells, offsets and thickening of feature solids: volumes against their closed forms, the three shell
// attempts with their options and resolutions, the one report of a failure and the body a failure keeps.
#include "AcisGEI/AcisShell.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Curves/LineEntity.h"
#include "Drafting/Fonts.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFonts.h"
#include "Shell/MessageBox.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidRegeneration.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Shelling.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kShelled = 1000 - 8 * 8 * 9;

// The face whose vertices all lie at x.
int32_t FaceIdAtX(BODY* body, double x) {
    for (ENTITY* face : Faces(body)) {
        ENTITY_LIST vertices;
        api_get_vertices(face, vertices);
        // A face without vertices must not match, which the loop alone would let happen since it
        // would find nothing to refute. The other faces of a block touch both ends of x, so just
        // one face can match; -1 means that none did.
        bool all = vertices.count() > 0;
        for (int i = 0; i < vertices.count(); ++i)
            all = all && std::fabs(static_cast<VERTEX*>(vertices[i])->geometry()->coords().x() - x) < 1e-6;
        if (all)
            return AcisGetId(face);
    }
    return -1;
}

// What the stand-in hollow call saw at each attempt.
struct Attempt {
    // The body's extent along x, which shows whether an attempt ran at full size or shrunk.
    double width;
    // The kernel's global resolution at the moment of the call, to be compared with the value
    // before and after.
    double resabs;
    int repair;
    int checkInvert;
};
std::vector<Attempt> gAttempts;
bool gEscape = false;

// The kernel's call, passing only for a body shrunk below 2 across; with gEscape, the user's Escape.
outcome PassesOnlyShrunk(BODY* body, int count, FACE* open[], double offset) {
    const SPAbox box = PlacedBox(body);
    const double width = box.high().x() - box.low().x();
    // Logged ahead of every return, so refused and interrupted attempts are counted too.
    gAttempts.push_back(
        {width, SPAresabs, get_int_option("lop_repair_self_int"), get_int_option("lop_check_invert")});
    if (gEscape) {
        // Escape shows in two places, the application's error code and the returned outcome. The
        // code stays set until a test clears it.
        gAppState->errorCode = kErrorInterrupted;
        return outcome(KERN_INTERRUPTED);
    }
    // A 10 block is refused at full size and passes at a tenth, 1 across. A 30 block is still 3
    // across at a tenth and is refused each time.
    if (width > 2)
        return outcome(KERN_FAILED);
    return api_hollow_body(body, count, open, offset, SPAposition(0, 0, 0), SPAposition(0, 0, 0));
}

// Counts the kernel's hollow calls and passes them on.
outcome Counted(BODY* body, int count, FACE* open[], double offset) {
    // Only the number of entries and the resolution mean anything here; the zeros are not
    // measurements.
    gAttempts.push_back({0, SPAresabs, 0, 0});
    return api_hollow_body(body, count, open, offset, SPAposition(0, 0, 0), SPAposition(0, 0, 0));
}

class AcisShellTest : public AcisTest {
protected:
    void SetUp() override {
        AcisTest::SetUp();
        gAttempts.clear();
        gEscape = false;
        // Known starting values: the retries switch the two options to 1 and 0, and the tests
        // expect to find 0 and 1 again afterwards.
        api_set_int_option("lop_repair_self_int", 0);
        api_set_int_option("lop_check_invert", 1);
    }
    void TearDown() override {
        AcisSetHollowCall(nullptr);
        // Also covers a test that an ASSERT ended before its own call to this.
        SYS_EndScriptedAnswers();
        // All links go before the first entity is destroyed, so none is left pointing at a deleted
        // partner. Both orders of each pair are tried because the list does not tell which is the
        // source; most pairs have no link at all.
        for (auto& e : owned_)
            for (auto& other : owned_)
                if (e != other)
                    UnlinkPair(e.get(), other.get());
        owned_.clear();
        AcisTest::TearDown();
    }
    template <class T>
    T* Own(T* e) {
        // The fixture takes ownership; the returned pointer stays valid until TearDown.
        owned_.emplace_back(e);
        return e;
    }
    // Without a body the solid starts empty, as a feature does before its first regeneration.
    SolidEntity* Solid(BODY* body = nullptr) {
        auto* solid = Own(new SolidEntity);
        if (body)
            AcisAttachBody(solid, body, 1);
        return solid;
    }
    // The 10 block from the origin, and a shell feature of it with the top face picked.
    SolidEntity* Block() { return Solid(BoxAt(0, 0, 0, 10, 10, 10)); }
    SolidEntity* ShellOf(SolidEntity* source, std::vector<int32_t> picked, double wall) {
        // The feature starts with a body of volume 1, far from the source at x = 20. A failure
        // that keeps the old body is then told from a changed one by pointer and by volume.
        SolidEntity* feature = Solid(BoxAt(20, 0, 0, 1, 1, 1));
        feature->attributes.subtype = 230;
        feature->paramValues[0] = wall;
        for (int32_t id : picked) {
            // The pick is identified by the face id; the position is left at the origin.
            FeatureItem item{Vec3{0, 0, 0}, id};
            feature->itemList.Append(&item);
        }
        CreateLink(source, feature, 79, 0, kLinkDependent);
        return feature;
    }
    std::vector<std::unique_ptr<DrawingEntity>> owned_;
};

TEST_F(AcisShellTest, ABlockShelledWithItsTopOpen) {
    SolidEntity* block = Block();
    SolidEntity* shell = ShellOf(block, {FaceIdAt(block->body, 10)}, 1);
    NoBoxesFromHereOn();
    ASSERT_EQ(RegenerateFeature(shell), 1);
    // The cavity is 10 - 1 - 1 = 8 across each way and, with the top open, 10 - 1 = 9 deep: 1000 -
    // 576 = 424.
    EXPECT_NEAR(Volume(shell->body), kShelled, 1e-6);
    // Five outer faces, five faces of the cavity and the rim left of the top.
    EXPECT_EQ(Faces(shell->body).size(), 11u);
    // The outer faces keep the ids they had on the block.
    EXPECT_EQ(FaceIdAt(shell->body, 0), FaceIdAt(block->body, 0));
    // The feature works on its own body, so the source block must come through whole.
    EXPECT_NEAR(Volume(block->body), 1000, 1e-6);
}

TEST_F(AcisShellTest, EqualThicknessesHollowOnceDifferingOnesFaceByFace) {
    struct Case {
        const char* what;
        double bottom, side;
        size_t hollowCalls;
        double volume;
    };
    const Case cases[] = {
        {"every wall 1", 1, 1, 1, kShelled},
        // The x = 0 wall 1 like the rest, the bottom 2: the cavity is 8 x 8 x 8.
        {"a thicker bottom", 2, 1, 0, 1000 - 8 * 8 * 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gAttempts.clear();
        AcisSetHollowCall(Counted);
        SolidEntity* block = Block();
        const int32_t top = FaceIdAt(block->body, 10), bottom = FaceIdAt(block->body, 0);
        const int32_t side = FaceIdAtX(block->body, 0);
        SolidEntity* shell = ShellOf(block, {top, bottom, side}, 1);
        // The top gets thickness 0 and is the open side in both cases. With a bottom of 2 the
        // cavity is 10 - 2 = 8 deep, leaving 1000 - 512 = 488.
        SetShellFaceParams(shell, top, 0, 0);
        SetShellFaceParams(shell, bottom, c.bottom, 0);
        SetShellFaceParams(shell, side, c.side, 0);
        NoBoxesFromHereOn();
        ASSERT_EQ(AcisRepairSelfIntersections(block, shell), 1);
        // One hollow call does for equal walls. A single wall that differs means the hollow call
        // is not used at all, so the log stays empty.
        EXPECT_EQ(gAttempts.size(), c.hollowCalls);
        EXPECT_NEAR(Volume(shell->body), c.volume, 1e-6);
        SYS_EndScriptedAnswers();
    }
}

TEST_F(AcisShellTest, AShellThatPassesOnlyShrunkComesBackFullSize) {
    AcisSetHollowCall(PassesOnlyShrunk);
    const double resabs = SPAresabs;
    SolidEntity* block = Block();
    SolidEntity* shell = ShellOf(block, {FaceIdAt(block->body, 10)}, 1);
    NoBoxesFromHereOn();
    ASSERT_EQ(AcisRepairSelfIntersections(block, shell), 1);
    ASSERT_EQ(gAttempts.size(), 3u);
    // The first attempt runs with the options as they were. The second keeps size and resolution
    // but turns repair on and the invert check off. The third works on a body a tenth of the size,
    // 1 across, at a resolution of 0.001.
    EXPECT_EQ(gAttempts[0].repair, 0);
    EXPECT_EQ(gAttempts[1].repair, 1);
    EXPECT_EQ(gAttempts[1].checkInvert, 0);
    EXPECT_NEAR(gAttempts[2].width, 1.0, 1e-3);
    EXPECT_EQ(gAttempts[2].resabs, 0.001);
    EXPECT_EQ(gAttempts[1].resabs, resabs);
    EXPECT_NEAR(Volume(shell->body), kShelled, 1e-6);
    const SPAbox box = PlacedBox(shell->body);
    // Tolerant: the box takes in the edges' tolerances, made at a tenth of the size and grown with it.
    EXPECT_NEAR(box.high().x() - box.low().x(), 10, 0.05);
    // Resolution and options are global to the kernel, so a value left over from a retry would
    // affect all later modelling.
    EXPECT_EQ(SPAresabs, resabs);
    EXPECT_EQ(get_int_option("lop_repair_self_int"), 0);
    EXPECT_EQ(get_int_option("lop_check_invert"), 1);
}

TEST_F(AcisShellTest, FailedAttemptsReportOnceAndEscapeEndsThemSilently) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "three failures");
        gAttempts.clear();
        gEscape = escape;
        AcisSetHollowCall(PassesOnlyShrunk);
        // Large enough to fail all three attempts: 30, 30 and then 3 across, each above the limit
        // of 2.
        SolidEntity* block = Solid(BoxAt(0, 0, 0, 30, 30, 30));
        SolidEntity* shell = ShellOf(block, {FaceIdAt(block->body, 30)}, 1);
        BODY* before = shell->body;
        // Just one of the two watchers may be set up in a pass, hence the pointer: Escape must
        // stay silent, three failures must report once.
        std::unique_ptr<OneReport> report;
        if (escape)
            NoBoxesFromHereOn();
        else
            report = std::make_unique<OneReport>();
        EXPECT_EQ(AcisRepairSelfIntersections(block, shell), 0);
        // An interruption ends the series at the first attempt instead of going on to the next
        // way.
        EXPECT_EQ(gAttempts.size(), escape ? 1u : 3u);
        if (report) {
            EXPECT_TRUE(report->Came());
        }
        EXPECT_EQ(shell->body, before);
        // The pointer alone would not show a body that was altered in place, so the volume is
        // checked as well.
        EXPECT_NEAR(Volume(shell->body), 1, 1e-9);
        EXPECT_EQ(get_int_option("lop_repair_self_int"), 0);
        EXPECT_EQ(get_int_option("lop_check_invert"), 1);
        SYS_EndScriptedAnswers();
        gAppState->errorCode = 0;
    }
}

TEST_F(AcisShellTest, AWallThickerThanHalfTheBlockFailsWithOneReport) {
    SolidEntity* block = Block();
    SolidEntity* shell = ShellOf(block, {FaceIdAt(block->body, 10)}, 6);
    BODY* before = shell->body;
    OneReport report;
    EXPECT_EQ(AcisRepairSelfIntersections(block, shell), 0);
    EXPECT_TRUE(report.Came());
    EXPECT_EQ(shell->body, before);
    EXPECT_EQ(get_int_option("lop_check_invert"), 1);
}

TEST_F(AcisShellTest, OffsetsOfASolidWholeOrByOneFace) {
    struct Case {
        const char* what;
        int16_t mode;
        bool topFace;
        double volume;
    };
    // Each side moves, so a distance of 1 changes a length by 2: 10 becomes 12 outward or 8
    // inward. Moving just the top gives 10 * 10 * 11 = 1100.
    const Case cases[] = {
        {"a 10 block offset by 1 is a 12 block", 0, false, 12 * 12 * 12},
        {"mode 2 offsets inward", 2, false, 8 * 8 * 8},
        {"the top face alone", 0, true, 1100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SolidEntity* block = Block();
        SolidEntity* offset = Solid();
        offset->attributes.subtype = 242;
        offset->paramValues[0] = 1;
        offset->optionWords[0] = c.mode;
        // A face id picks that one face; 0 offsets the whole body.
        offset->refId1 = c.topFace ? FaceIdAt(block->body, 10) : 0;
        CreateLink(block, offset, 89, 0, kLinkDependent);
        NoBoxesFromHereOn();
        ASSERT_EQ(RegenerateFeature(offset), 1);
        EXPECT_NEAR(Volume(offset->body), c.volume, 1e-6);
        SYS_EndScriptedAnswers();
    }
}

TEST_F(AcisShellTest, ASurfaceThickensToOneSideTheOtherOrBoth) {
    struct Case {
        int16_t mode;
        double low, high;
    };
    // The volume is 2 * 3 * 1 = 6 in all three modes, so only the extent in z shows to which side
    // the sheet grew.
    const Case cases[] = {{0, 0, 1}, {2, -1, 0}, {3, -0.5, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        BODY* wire = nullptr;
        // The fifth point repeats the first to close the wire, which covering then turns into a
        // sheet.
        const SPAposition square[] = {SPAposition(0, 0, 0), SPAposition(2, 0, 0), SPAposition(2, 3, 0),
                                      SPAposition(0, 3, 0), SPAposition(0, 0, 0)};
        ASSERT_TRUE(api_make_wire(nullptr, 5, square, wire).ok());
        ENTITY_LIST faces;
        ASSERT_TRUE(api_cover_wires(wire, nullptr, faces).ok());
        auto* surface = Own(new SurfaceEntity);
        AcisAttachBody(surface, wire, 1);
        SolidEntity* offset = Solid();
        offset->paramValues[0] = 1;
        offset->optionWords[0] = c.mode;
        NoBoxesFromHereOn();
        // Called directly with the source as an argument, so no subtype or link is needed here,
        // unlike a run through RegenerateFeature.
        ASSERT_EQ(AcisOffsetBody(surface, offset), 1);
        EXPECT_NEAR(Volume(offset->body), 6, 1e-6);
        const SPAbox box = PlacedBox(offset->body);
        EXPECT_NEAR(box.low().z(), c.low, 1e-6);
        EXPECT_NEAR(box.high().z(), c.high, 1e-6);
        SYS_EndScriptedAnswers();
    }
}

// Each letter's face is thickened on its own and the pieces made one body: two letters, twice one.
TEST_F(AcisShellTest, ATextIsOffsetLetterByLetter) {
    const String families[] = {u"Arial"};
    const bool trueType[] = {true};
    // Registers the font name ahead of the lookup by name below.
    SYS_FillFontList(families, trueType, 1);
    // Indexed by the number of letters, 1 or 2; slot 0 stays unused.
    double volumes[3] = {};
    for (int letters : {1, 2}) {
        SCOPED_TRACE(letters);
        // The same letter twice, with a space that adds no volume, so the second text must give
        // exactly double the first.
        TextEntity text(Vec3{0, 0, 0}, letters == 1 ? u"I" : u"I I");
        text.SetFont(uint16_t(FontNameToId(u"Arial")));
        text.SetHeight(1.0, true);
        text.Regenerate();
        SolidEntity* offset = Solid();
        offset->attributes.subtype = 242;
        offset->paramValues[0] = 0.5;
        CreateLink(&text, offset, 89, 0, kLinkDependent);
        NoBoxesFromHereOn();
        ASSERT_EQ(RegenerateFeature(offset), 1);
        volumes[letters] = Volume(offset->body);
        EXPECT_NEAR(PlacedBox(offset->body).high().z() - PlacedBox(offset->body).low().z(), 0.5, 1e-4);
        // The text is a local that TearDown knows nothing of, so its link has to go before it is
        // destroyed at the end of the pass.
        UnlinkPair(&text, offset);
        SYS_EndScriptedAnswers();
    }
    // Without this, two empty results would pass the next check, as 0 is twice 0.
    EXPECT_GT(volumes[1], 0.01);
    EXPECT_NEAR(volumes[2], 2 * volumes[1], 1e-3 * volumes[1]);
}

TEST_F(AcisShellTest, FacesOffsetByTheirValue) {
    SolidEntity* block = Block();
    const int32_t top = FaceIdAt(block->body, 10);
    SolidEntity* offset = Solid();
    offset->attributes.subtype = 239;
    FeatureItem item{Vec3{0, 0, 0}, top};
    offset->itemList.Append(&item);
    // The distance is stored under the face's id, so each picked face can have its own value.
    SetSolidParam(offset, 3, top, 2);
    CreateLink(block, offset, 85, 0, kLinkDependent);
    NoBoxesFromHereOn();
    ASSERT_EQ(RegenerateFeature(offset), 1);
    // The top moves up by 2: 10 * 10 * 12 = 1200. It is then found at z = 12, still under its old
    // id.
    EXPECT_NEAR(Volume(offset->body), 1200, 1e-6);
    EXPECT_EQ(FaceIdAt(offset->body, 12), top);
}

// Each failure is reported once and the feature keeps the body it had.
TEST_F(AcisShellTest, OffsetsWithNothingToMoveFailWithOneReport) {
    struct Case {
        const char* what;
        int16_t subtype;
        int32_t face; // 0: the block's top face
        double distance;
    };
    const Case cases[] = {
        {"faces offset by 0", 239, 0, 0},
        {"faces that are gone", 239, 987654, 2},
        {"a solid's face that is gone", 242, 987654, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SolidEntity* block = Block();
        const int32_t face = c.face ? c.face : FaceIdAt(block->body, 10);
        SolidEntity* offset = Solid(BoxAt(20, 0, 0, 1, 1, 1));
        BODY* before = offset->body;
        OneReport report;
        // The subtype only chooses which call the case makes; it is not written to the feature,
        // since regeneration is bypassed.
        if (c.subtype == 239) {
            FeatureItem item{Vec3{0, 0, 0}, face};
            offset->itemList.Append(&item);
            SetSolidParam(offset, 3, face, c.distance);
            EXPECT_EQ(AcisOffsetFaces(block, offset), 0);
        } else {
            offset->refId1 = face;
            offset->paramValues[0] = c.distance;
            EXPECT_EQ(AcisOffsetBody(block, offset), 0);
        }
        EXPECT_TRUE(report.Came());
        EXPECT_EQ(offset->body, before);
        EXPECT_NEAR(Volume(offset->body), 1, 1e-9);
        SYS_EndScriptedAnswers();
    }
}

TEST_F(AcisShellTest, AThinProfileSweptAndThickened) {
    // The line along x swept 3 up z and thickened 0.5 across y: mode 1 about the sheet, 2 and 3 to either
    // side of it.
    double lows[4] = {};
    for (int16_t mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        auto* line = Own(new LineEntity(Vec3{0, 0, 0}, Vec3{2, 0, 0}));
        DynArray curves;
        curves.Append(line);
        SolidEntity* thin = Solid();
        thin->paramValues[0] = 3;
        thin->paramValues[1] = 0.5;
        thin->paramValues[6] = 1;
        thin->optionWords[0] = mode;
        NoBoxesFromHereOn();
        ASSERT_EQ(AcisThickenProfile(&curves, thin), 1);
        // Length 2, height 3 and thickness 0.5 give 3 in each mode; the modes differ only in where
        // the 0.5 lies across y.
        EXPECT_NEAR(Volume(thin->body), 3, 1e-6);
        const SPAbox box = PlacedBox(thin->body);
        EXPECT_NEAR(box.high().z(), 3, 1e-6);
        EXPECT_NEAR(box.high().y() - box.low().y(), 0.5, 1e-6);
        lows[mode] = box.low().y();
        SYS_EndScriptedAnswers();
    }
    EXPECT_NEAR(lows[1], -0.25, 1e-6);
    // One side reaches from -0.5 to 0 and the other from 0 to 0.5, so the lows add up to -0.5
    // whichever mode takes which side. The check after it rules out two centred results, whose
    // lows of -0.25 would give the same sum.
    EXPECT_NEAR(lows[2] + lows[3], -0.5, 1e-6);
    EXPECT_NE(lows[2], lows[3]);
    DynArray none;
    SolidEntity* thin = Solid();
    NoBoxesFromHereOn();
    // An empty profile is turned down without a message box, unlike the failures above that
    // report, and the feature stays without a body.
    EXPECT_EQ(AcisThickenProfile(&none, thin), 0);
    EXPECT_EQ(thin->body, nullptr);
}

} // namespace
