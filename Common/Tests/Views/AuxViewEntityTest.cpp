// The auxiliary view entity: its record by version and damage, the frame hit test, scale fitting and the
// flattening of its contents onto the sheet.
#include "Views/AuxViewEntity.h"

#include "../Model/RecordFiles.h"
#include "Curves/LineEntity.h"
#include "Files/DrawingBody.h"
#include "Files/FileValues.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/UnknownKindEntity.h"
#include "ViewTestSupport.h"

#include <cstdio>
#include <memory>

namespace {

// Tests the auxiliary view entity without a real window: its record is written to temporary files
// and read back, whole, altered or cut short, and its geometry is checked against small frames on
// a sheet seen from above. The views live in the tests and not in the drawing, while the curves
// they show are added to the drawing. The two are joined by links, which the tests undo before a
// view is destroyed.
class AuxViewEntityTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        Aim(window, Vec3{0, 0, 100}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, 400, 300);
        window.SetViewWindow(Vec3{-20, -15, -1000}, Vec3{20, 15, 1000});
        gWindowView = gCurrentView = &window;
        savedDrawing = gDrawing;
        gDrawing = &drawing;
    }
    void TearDown() override {
        drawing.Clear(true);
        gDrawing = savedDrawing;
        ViewFixture::TearDown();
    }
    // A top view of the sheet framed from (x0, y1) to (x1, y0).
    std::unique_ptr<AuxViewEntity> MakeView(double x0, double y0, double x1, double y1, double scale = 1.0) {
        // The constructor takes the top left corner first and the bottom right one second, hence
        // y1 before y0.
        return std::make_unique<AuxViewEntity>(&window, Vec3{x0, y1, 0}, Vec3{x1, y0, 0}, scale);
    }

    ViewRecord window;
    EntityList drawing;
    EntityList* savedDrawing = nullptr;
};

// Writes only the entity's own data, without the common part that Write puts in front. The file
// comes back rewound, and the caller closes it.
std::FILE* Written(AuxViewEntity& view, int encoding, int fileVersion) {
    std::FILE* file = std::tmpfile();
    EXPECT_EQ(view.WriteData(file, int16_t(encoding), fileVersion), kRecordDone);
    std::rewind(file);
    return file;
}

TEST_F(AuxViewEntityTest, VersionThreeRoundTripsInTextAndBinary) {
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        auto view = MakeView(-4, -3, 4, 3, 2.5);
        AuxViewSettings& s = view->settings;
        // The values differ from one another, so fields read in the wrong order would show up.
        s.windowXMin = -1.5, s.windowXMax = 2.25, s.windowYMin = -0.5, s.windowYMax = 3.75;
        s.fitFrame = 1, s.opaque = 1, s.showFrame = 1, s.showLabel = 0, s.reverse = 1;
        s.displayMode = 4, s.needsRefit = 0, s.directionMode = 2, s.hatch = 1, s.sectionOnly = 1,
        s.flatten = 1;
        s.hiddenWidth = 0.35, s.reservedValue = 7, s.simplify = 1, s.frozen = 2;
        s.sheetNormal = Vec3{0, 1, 0};
        s.styles = HiddenLineStyles{3, 4, 5, 6, 7};
        std::FILE* file = Written(*view, encoding, 13);
        AuxViewEntity back;
        ASSERT_EQ(back.ReadData(file, int16_t(encoding)), kRecordDone) << encoding;
        std::fclose(file);
        const AuxViewSettings& b = back.settings;
        EXPECT_EQ(b.scale, 2.5);
        EXPECT_EQ(b.windowXMin, -1.5);
        EXPECT_EQ(b.windowYMax, 3.75);
        // Flags are checked as a sum: 4 is reached only when all four come back as 1.
        EXPECT_EQ(b.fitFrame + b.opaque + b.showFrame + b.reverse, 4);
        EXPECT_EQ(b.showLabel, 0);
        EXPECT_EQ(b.displayMode, 4);
        // Written as 0 but read as 1, because reading asks for a refit whatever the record says.
        EXPECT_EQ(b.needsRefit, 1);
        EXPECT_EQ(b.directionMode, 2);
        EXPECT_EQ(b.hatch + b.sectionOnly + b.flatten, 3);
        EXPECT_EQ(b.hiddenWidth, 0.35);
        EXPECT_EQ(b.reservedValue, 7.0);
        EXPECT_EQ(b.frozen, 2.0);
        ExpectNear(b.sheetNormal, Vec3{0, 1, 0}, "sheet normal");
        EXPECT_EQ(b.styles.visible, 3);
        EXPECT_EQ(b.styles.outline, 7);
        // Reading creates the view's own view record and marks it as auxiliary. Its eye is that of
        // the window the view was made from.
        ASSERT_NE(b.ownView, nullptr);
        EXPECT_EQ(b.ownView->auxViewFlag, 1);
        ExpectNear(b.ownView->eye, Vec3{0, 0, 100}, "own view eye");
    }
}

TEST_F(AuxViewEntityTest, AFileOfVersionFiveGetsVersionTwoWithShadedModesAsTwentyAndDefaultStyles) {
    auto view = MakeView(-4, -3, 4, 3);
    view->settings.displayMode = 3;
    // The nines differ from every default, so the values checked at the end cannot have come from
    // this view.
    view->settings.styles = HiddenLineStyles{9, 9, 9, 9, 9};
    std::FILE* file = Written(*view, kFileBinaryDrawing, 5);
    // The record size precedes the version and has to be consumed before the version can be read.
    ReadRecordSize(file, kFileBinaryDrawing);
    EXPECT_EQ(ReadShortValue(file, kFileBinaryDrawing), 2);
    std::rewind(file);
    AuxViewEntity back;
    ASSERT_EQ(back.ReadData(file, kFileBinaryDrawing), kRecordDone);
    std::fclose(file);
    EXPECT_EQ(back.settings.displayMode, 20);
    const HiddenLineStyles& st = back.settings.styles;
    EXPECT_EQ(st.visible, 255);
    EXPECT_EQ(st.hidden, 0);
    EXPECT_EQ(st.hiddenHole, 0);
    EXPECT_EQ(st.tangent, 255);
    EXPECT_EQ(st.outline, 0);
}

// A record written value by value, of any version, cut short after `values` values when asked.
std::FILE* HandRecord(int16_t version, int values = 1000, double windowWidth = 8) {
    const int e = kFileBinaryDrawing;
    std::FILE* file = std::tmpfile();
    int written = 0;
    // Each call uses up one value, whether or not it is written. A full version 3 record has 33:
    // version, group start, five doubles, twelve shorts, four doubles, the own view, three doubles
    // for the normal, five styles and the group end.
    auto more = [&] { return written++ < values; };
    // The size is not counted, so even a record of 0 values has one.
    WriteLongValue(file, e, 0);
    if (more())
        WriteShortValue(file, e, version);
    if (more())
        WriteValueGroupStart(file, e, u"AuxView");
    // With the default width the window runs from -4 to 4 and from -3 to 3. A width of 0 makes
    // both x limits equal, which is the degenerate case.
    for (double v : {-windowWidth / 2, windowWidth / 2, -3.0, 3.0, 1.0})
        if (more())
            WriteDoubleValue(file, e, v);
    for (int i = 0; i < 12; ++i)
        if (more())
            WriteShortValue(file, e, int16_t(i == 6 ? 7 : 0)); // the display mode is the seventh
    for (int i = 0; i < 4; ++i)
        if (more())
            WriteDoubleValue(file, e, 0.0);
    if (more()) {
        ViewRecord own;
        own.Write(file, e, 13);
    }
    // Version 2 added the sheet normal and version 3 the line styles, so an older record simply
    // lacks them.
    if (version >= 2)
        for (double v : {0.0, 0.0, -1.0})
            if (more())
                WriteDoubleValue(file, e, v);
    if (version >= 3)
        for (int i = 0; i < 5; ++i)
            if (more())
                WriteShortValue(file, e, 1);
    if (more())
        WriteValueGroupEnd(file, e);
    std::rewind(file);
    return file;
}

TEST_F(AuxViewEntityTest, AVersionOneRecordKeepsTheSheetNormalAndEveryReadNeedsARefit) {
    std::FILE* file = HandRecord(1);
    AuxViewEntity back;
    // Cleared first, so that the 1 found afterwards must come from the read.
    back.settings.needsRefit = 0;
    ASSERT_EQ(back.ReadData(file, kFileBinaryDrawing), kRecordDone);
    std::fclose(file);
    // The record holds no normal, so the entity's initial one stays. It differs from the 0, 0, -1
    // that HandRecord writes for later versions, which would reveal a wrong read.
    ExpectNear(back.settings.sheetNormal, Vec3{0, 0, 1}, "sheet normal");
    EXPECT_EQ(back.settings.needsRefit, 1);
}

TEST_F(AuxViewEntityTest, ADegenerateWindowIsRebuiltFromTheFrame) {
    std::FILE* file = HandRecord(3, 1000, 0.0);
    AuxViewEntity back;
    const Vec3 corners[2] = {Vec3{1, 2, 0}, Vec3{5, -1, 0}};
    // The frame must be set before the read, because the window is rebuilt from these corners. The
    // y limits of -3 and 3 in the record were usable, yet they too give way to -1 and 2.
    back.SetPoints(corners, 2);
    ASSERT_EQ(back.ReadData(file, kFileBinaryDrawing), kRecordDone);
    std::fclose(file);
    EXPECT_NEAR(back.settings.windowXMin, 1, 1e-9);
    EXPECT_NEAR(back.settings.windowXMax, 5, 1e-9);
    EXPECT_NEAR(back.settings.windowYMin, -1, 1e-9);
    EXPECT_NEAR(back.settings.windowYMax, 2, 1e-9);
}

TEST_F(AuxViewEntityTest, AVersionFourRecordAnswers100AndIsKeptAsAnUnrecognisedEntity) {
    auto view = MakeView(-4, -3, 4, 3);
    std::FILE* file = std::tmpfile();
    ASSERT_EQ(view->Write(file, kFileBinaryDrawing, 13), kRecordDone);
    Bytes whole = Contents(file);
    std::fclose(file);
    // Writing the own data alone gives its length; subtracting that from the whole record leaves
    // the length of the common part.
    std::FILE* data = Written(*view, kFileBinaryDrawing, 13);
    const size_t dataSize = Contents(data).size();
    std::fclose(data);
    // The version short follows the common part and the 4-byte record size, high byte first.
    const size_t versionAt = whole.size() - dataSize + 4;
    // With the high byte first, the 3 sits in the second byte. The check confirms the offset
    // before that byte is changed.
    ASSERT_EQ(whole[versionAt + 1], 3);
    whole[versionAt + 1] = 4;
    std::FILE* four = FileOf(whole);
    // The refused read must leave the drawing empty. The same bytes are then read again from the
    // start as an unknown kind, so the entity is kept and not lost.
    EXPECT_EQ(CreateOtherEntityForRead(four, kFileBinaryDrawing, kAuxViewKind), kRecordNotThis);
    EXPECT_EQ(drawing.head, nullptr);
    std::rewind(four);
    ASSERT_EQ(CreateUnknownKindEntity(four, kFileBinaryDrawing, kAuxViewKind), kRecordDone);
    std::fclose(four);
    ASSERT_NE(drawing.head, nullptr);
    EXPECT_NE(dynamic_cast<UnknownKindEntity*>(drawing.head->entity), nullptr);
}

TEST_F(AuxViewEntityTest, DamagedRecordsAnswer100Or102) {
    // Versions 1 to 3 are readable; these lie below and above that range.
    for (int16_t version : {int16_t(0), int16_t(-3), int16_t(9)}) {
        std::FILE* file = HandRecord(version);
        AuxViewEntity view;
        EXPECT_EQ(view.ReadData(file, kFileBinaryDrawing), kRecordNotThis) << version;
        std::fclose(file);
    }
    // The cuts fall in different sections: 0 lacks even the version, 3 stops among the window
    // doubles, 8 after the first short, 23 just before the own view, 26 inside the normal, and 29
    // and 31 among the styles.
    for (int values : {0, 1, 3, 8, 20, 23, 24, 26, 29, 31}) {
        std::FILE* file = HandRecord(3, values);
        AuxViewEntity view;
        const int16_t result = view.ReadData(file, kFileBinaryDrawing);
        EXPECT_TRUE(result == kRecordFailed || result == kRecordNotThis) << values << " gave " << result;
        std::fclose(file);
    }
}

TEST_F(AuxViewEntityTest, DefaultNamesComposeTheLetter) {
    // Sections and arrow views repeat the letter, details use it once, and a subtype with no name
    // of its own gets a plain label without it.
    const struct {
        uint8_t subtype;
        const char16_t* name;
    } cases[] = {{kAuxDetailView, u"Detail B"},
                 {kAuxSectionView, u"Section B-B"},
                 {kAuxArrowView, u"View B-B"},
                 {3, u"View:"}};
    for (const auto& c : cases) {
        auto view = MakeView(-4, -3, 4, 3);
        view->attributes.subtype = c.subtype;
        view->SetDefaultName(u"B");
        String name;
        char shown[80] = {};
        EXPECT_TRUE(view->GetName(name).EqualsWide(c.name))
            << int(c.subtype) << " " << name.ToUtf8(shown, 80);
    }
    // A model view takes its name from its own view record, so no letter is needed and null is
    // accepted.
    auto model = MakeView(-4, -3, 4, 3);
    model->attributes.subtype = kAuxModelView;
    model->settings.ownView->name = String(u"Front");
    model->SetDefaultName(nullptr);
    String name;
    EXPECT_TRUE(model->GetName(name).EqualsWide(u"Front"));
}

TEST_F(AuxViewEntityTest, AlignmentPutsTheModelOriginAtTheSameSheetHeightOrWidth) {
    auto left = MakeView(-10, -3, -2, 3);
    left->attributes.subtype = kAuxModelView;
    // The frame centres lie at y 0 and y 1.5, so the heights do not agree merely by symmetry.
    auto right = MakeView(2, -2, 10, 5);
    right->attributes.subtype = kAuxModelView;
    right->AlignWith(left.get());
    EXPECT_NEAR(right->GetSheetOrigin().y, left->GetSheetOrigin().y, 1e-9) << "side by side: the same height";
    // This frame lies under the left one, with its centre at x -5 against -6, so here it is x that
    // has to be matched.
    auto below = MakeView(-8, -14, -2, -8);
    below->attributes.subtype = kAuxModelView;
    below->AlignWith(left.get());
    EXPECT_NEAR(below->GetSheetOrigin().x, left->GetSheetOrigin().x, 1e-9)
        << "one below the other: the same x";
}

struct FrameHit {
    int32_t x, y;
    int code;
};

TEST_F(AuxViewEntityTest, HitTestFrameFindsCornersSidesAndHandles) {
    auto view = MakeView(-4, -3, 4, 3);
    view->settings.ownView->SetScreenRect(100, 50, 300, 200);
    // Codes run clockwise from the top left: 1 to 4 for corners, 5 to 8 for the middles of the
    // sides, 9 to 12 for the rest of each side. Points one or two pixels off still hit, as 98 does
    // for the left side at 100, while 96 and 104 miss.
    const FrameHit cases[] = {{100, 50, 1},  {300, 50, 2},  {300, 200, 3},  {100, 200, 4},
                              {200, 50, 5},  {300, 125, 6}, {200, 200, 7},  {100, 125, 8},
                              {150, 50, 9},  {301, 90, 10}, {150, 199, 11}, {98, 80, 12},
                              {150, 100, 0}, {104, 60, 0},  {96, 125, 0},   {10, 10, 0}};
    for (const FrameHit& c : cases)
        EXPECT_EQ(view->HitTestFrame(c.x, c.y), c.code) << c.x << ", " << c.y;
}

// A view whose contents are one line of the given size, with a window box 10 by 10.
std::unique_ptr<AuxViewEntity> ViewOfLine(AuxViewEntityTest&, ViewRecord& window, EntityList& drawing,
                                          double w, double h) {
    auto view = std::make_unique<AuxViewEntity>(&window, Vec3{-5, 5, 0}, Vec3{5, -5, 0}, 1.0);
    view->attributes.subtype = kAuxModelView;
    auto* line = new LineEntity(Vec3{0, 0, 0}, Vec3{w, h, 0});
    drawing.AddEntity(line);
    // The link, not the drawing, makes the line part of the view's contents. The caller has to
    // undo it before the view goes away.
    CreateLink(view.get(), line, kLinkAuxView, 0, kLinkDependent);
    return view;
}

TEST_F(AuxViewEntityTest, FitScaleToFrameLeavesARatioWithinOnePercentAndOtherwiseTakes85PercentOfIt) {
    {
        auto view = ViewOfLine(*this, window, drawing, 10.05, 10.05);
        view->FitScaleToFrame();
        // The box allows 10 / 10.05, about 0.995, which is within one percent of the present
        // scale, so nothing changes.
        EXPECT_EQ(view->settings.scale, 1.0);
        UnlinkPair(view.get(), drawing.head->entity);
    }
    {
        auto view = ViewOfLine(*this, window, drawing, 5, 4);
        view->FitScaleToFrame();
        // The width allows 10 / 5 = 2 and the height 10 / 4 = 2.5. The smaller ratio counts, and
        // 85 percent of it is 1.7.
        EXPECT_NEAR(view->settings.scale, 0.85 * 2.0, 1e-9);
        // The first line is still at the head of the drawing, though no longer linked, so this
        // view's line is the next one.
        UnlinkPair(view.get(), drawing.head->next->entity);
    }
}

TEST_F(AuxViewEntityTest, FlatteningDoublesWidthsAtScaleTwoAndGivesModelSpaceCopies) {
    auto view = MakeView(0, 0, 8, 6, 2.0);
    // The window is centred on the model origin, which therefore lands on the frame's centre at 4,
    // 3. At scale 2 the ends at x -1 and 1 come out at 2 and 6.
    view->settings.windowXMin = -4, view->settings.windowXMax = 4;
    view->settings.windowYMin = -3, view->settings.windowYMax = 3;
    auto* line = new LineEntity(Vec3{-1, 0, 0}, Vec3{1, 0, 0});
    line->attributes.lineAttributes.lineWidth = 1.5f;
    line->attributes.auxViewId = view->attributes.entityId;
    drawing.AddEntity(line);
    CreateLink(view.get(), line, kLinkAuxView, 0, kLinkDependent);
    DynArray flat;
    view->FlattenToSheet(flat);
    ASSERT_EQ(flat.GetCount(), 1);
    auto* copy = static_cast<DrawingEntity*>(flat.At(0));
    // The copy belongs to no auxiliary view, unlike the line it was made from.
    EXPECT_EQ(copy->attributes.auxViewId, 0);
    EXPECT_FLOAT_EQ(copy->attributes.lineAttributes.lineWidth, 3.0f);
    // Two units of the model are four on the sheet, centred on the frame's centre (the window box's).
    ASSERT_GE(copy->pointCount, 2);
    EXPECT_NEAR((copy->points[1] - copy->points[0]).Length(), 4.0, 1e-9);
    EXPECT_NEAR((copy->points[0].x + copy->points[1].x) / 2, 4.0, 1e-9);
    EXPECT_NEAR(copy->points[0].y, 3.0, 1e-9);
    // The copies are handed over in the array and are not in the drawing, so the caller has to
    // delete them.
    copy->DeleteThis(1);
    UnlinkPair(view.get(), line);
}

TEST_F(AuxViewEntityTest, AFlattenedDetailViewAddsOneCircleAndNothingPastTheWindow) {
    auto view = MakeView(0, 0, 8, 6, 1.0);
    view->attributes.subtype = kAuxDetailView;
    // A detail view is given two points beyond the two corners of its frame.
    const Vec3 pts[4] = {view->points[0], view->points[1], Vec3{0, 0, 0}, Vec3{1, 0, 0}};
    view->SetPoints(pts, 4);
    auto* inside = new LineEntity(Vec3{1, 1, 0}, Vec3{2, 1, 0});
    // This line starts inside the 8 by 6 frame but ends at x 30. It is left out whole and not
    // trimmed, so only one line is expected.
    auto* past = new LineEntity(Vec3{1, 1, 0}, Vec3{30, 1, 0});
    for (LineEntity* e : {inside, past}) {
        drawing.AddEntity(e);
        // Here the curve comes first in the link and the view second, the reverse of the links for
        // contents, because these are the view's own curves.
        CreateLink(e, view.get(), kLinkAuxOwnCurve, 0, kLinkPlain);
    }
    DynArray flat;
    view->FlattenToSheet(flat);
    int circles = 0, lines = 0;
    for (int i = 0; i < flat.GetCount(); ++i) {
        auto* e = static_cast<DrawingEntity*>(flat.At(i));
        circles += e->Kind() == kCircleKind;
        lines += e->Kind() == 9;
        // The kind is read before the copy is deleted.
        e->DeleteThis(1);
    }
    // The test added no circle, so this one is produced by the view itself.
    EXPECT_EQ(circles, 1);
    EXPECT_EQ(lines, 1);
    UnlinkPair(view.get(), inside);
    UnlinkPair(view.get(), past);
}

} // namespace
