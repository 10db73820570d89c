// The cone and slab commands driven through the event pump with mouse and key events sent to a real
// drawing window: each of the cone's three modes builds a cone whose body has the closed-form volume, in
// one undo group that undoes and redoes; typed values change the cone on the prompt bar or make a new one;
// a kernel failure shows one warning box and leaves nothing behind; a cone is drawn shaded in the window
// and comes back from its file; the Solid Primitives palette starts the cone; a clicked outline, ended by
// Escape or Enter, becomes a slab.
#include "CommandWindowFixture.h"

namespace {

class PrimitiveCommandTest : public CommandWindowTest {
protected:
    // Runs the cone command in the mode with one click at the pixel, ended once the cone is there.
    void ConeFromOneClick(int mode, int x, int y) {
        RememberSubTool(mode);
        std::vector<std::pair<int, std::function<void()>>> steps;
        Click(steps, x, y);
        EndAfter(steps, 1);
        Script(steps);
        ConeCommand();
    }

    // The slab command on a clicked outline of 4 by 3 inches, the given steps played after its second
    // and after its last corner; the command is ended once the slab is there. The slab is 0.5 thick.
    void SlabFromRectangle(std::vector<std::pair<int, std::function<void()>>> afterSecond,
                           std::vector<std::pair<int, std::function<void()>>> afterLast) {
        gSlabDefaults = SlabDefaults();
        gSlabDefaults.firstUse = false;
        gSlabDefaults.thickness = 0.5;
        std::vector<std::pair<int, std::function<void()>>> steps;
        const int corners[4][2] = {{100, 75}, {140, 75}, {140, 45}, {100, 45}};
        for (int i = 0; i < 4; ++i) {
            Click(steps, corners[i][0], corners[i][1]);
            steps.push_back({60, [] {}});
            const auto& more = i == 1   ? afterSecond
                               : i == 3 ? afterLast
                                        : std::vector<std::pair<int, std::function<void()>>>{};
            steps.insert(steps.end(), more.begin(), more.end());
        }
        EndAfter(steps, 1);
        Script(steps);
        SlabCommand();
    }
    void ExpectTheRectangleSlab() {
        ASSERT_EQ(Count(), 1);
        SolidEntity* slab = Last();
        EXPECT_EQ(slab->attributes.subtype, 110);
        EXPECT_NEAR(BodyVolume(slab), 4 * 3 * 0.5, 0.05);
        EXPECT_EQ(undo.CountGroups(), 1);
    }
};

} // namespace

TEST_F(PrimitiveCommandTest, OnePointBuildsAConeThatUndoesAndRedoes) {
    ConeFromOneClick(0, 100, 75);

    EXPECT_EQ(gCommandState, 1);
    EXPECT_TRUE(gQuickBar->commandName.IsEmpty()) << "the command ended on the prompt bar";
    ASSERT_EQ(Count(), 1);
    SolidEntity* cone = Last();
    ASSERT_NE(cone, nullptr);
    EXPECT_EQ(cone->attributes.subtype, 160);
    ASSERT_EQ(cone->pointCount, 1);
    EXPECT_NEAR(cone->points[0].x, World(100, 75).x, 0.11);
    EXPECT_NEAR(cone->points[0].y, World(100, 75).y, 0.11);
    EXPECT_NEAR(BodyVolume(cone), kPi / 3, 1e-3);
    EXPECT_EQ(undo.CountGroups(), 1);

    undo.Undo(1, 0);
    EXPECT_EQ(Count(), 0);
    undo.Redo(0, 0);
    ASSERT_EQ(Count(), 1);
    EXPECT_NEAR(BodyVolume(Last()), kPi / 3, 1e-3);
}

TEST_F(PrimitiveCommandTest, TwoPointsGiveTheAxisAndTheNextHeight) {
    RememberSubTool(1);
    std::vector<std::pair<int, std::function<void()>>> steps;
    Click(steps, 100, 75);
    steps.push_back({0, Until([] { return gLastPoint.x > -1 && gLastPoint.x < 1; })});
    Click(steps, 130, 75);
    EndAfter(steps, 1);
    Script(steps);
    ConeCommand();

    ASSERT_EQ(Count(), 1);
    SolidEntity* cone = Last();
    EXPECT_EQ(cone->attributes.subtype, 161);
    ASSERT_EQ(cone->pointCount, 2);
    EXPECT_NEAR(cone->points[1].x - cone->points[0].x, 3.0, 0.11);
    EXPECT_NEAR(BodyVolume(cone), kPi * cone->paramValues[3] / 3, 1e-3);
    EXPECT_NEAR(gConeDefaults.height, cone->paramValues[3], 1e-9);
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(PrimitiveCommandTest, ABoxOnTheWorkPlaneGivesAnEllipticConeOfTheDefaultHeight) {
    RememberSubTool(2);
    gConeDefaults.firstUse = false;
    gConeDefaults.height = 2.0;
    std::vector<std::pair<int, std::function<void()>>> steps;
    Click(steps, 100, 75); // the first corner at the origin
    Click(steps, 140, 55); // the opposite corner at (4, 2)
    Click(steps, 140, 55); // seen from above the top cannot be dragged: the default height stands
    EndAfter(steps, 1);
    Script(steps);
    ConeCommand();

    ASSERT_EQ(Count(), 1);
    SolidEntity* cone = Last();
    EXPECT_EQ(cone->attributes.subtype, 162);
    ASSERT_EQ(cone->pointCount, 3);
    EXPECT_NEAR(cone->points[2].z, 2.0, 1e-9);
    EXPECT_NEAR(BodyVolume(cone), kPi * 2.0 * 1.0 * 2.0 / 3, 0.05);
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(PrimitiveCommandTest, TypedValuesChangeTheConeOnTheBarInOneUndoGroup) {
    RememberSubTool(0);
    std::vector<std::pair<int, std::function<void()>>> steps;
    Click(steps, 100, 75);
    steps.push_back({0, Until([this] { return Count() >= 1; })});
    steps.push_back({50, [] {
                         gQuickBar->Edit(3)->SetText(u"4");
                         AcceptPromptFields(0);
                     }});
    steps.push_back({50, Escape()});
    Script(steps);
    ConeCommand();

    ASSERT_EQ(Count(), 1);
    SolidEntity* cone = Last();
    EXPECT_NEAR(cone->paramValues[0], 2.0, 1e-9);
    EXPECT_NEAR(BodyVolume(cone), kPi * 4 / 3, 1e-3);
    EXPECT_EQ(undo.CountGroups(), 2);
    undo.Undo(1, 0);
    EXPECT_NEAR(cone->paramValues[0], 1.0, 1e-9);
    EXPECT_NEAR(BodyVolume(cone), kPi / 3, 1e-3);
}

TEST_F(PrimitiveCommandTest, ATypedHeightKeepsATruncatedConesTopRadius) {
    RememberSubTool(0);
    std::vector<std::pair<int, std::function<void()>>> steps;
    Click(steps, 100, 75);
    steps.push_back({0, Until([this] { return Count() >= 1; })});
    steps.push_back({50, [this] {
                         // No field shows the top radius: the cone got it elsewhere (a file, Object Info).
                         Last()->paramValues[2] = 0.5;
                         gQuickBar->Edit(4)->SetText(u"2");
                         AcceptPromptFields(0);
                     }});
    steps.push_back({50, Escape()});
    Script(steps);
    ConeCommand();

    ASSERT_EQ(Count(), 1);
    SolidEntity* cone = Last();
    EXPECT_NEAR(cone->paramValues[2], 0.5, 1e-9);
    EXPECT_NEAR(BodyVolume(cone), kPi * 2 / 3 * (1 + 0.5 + 0.25), 1e-3) << "the frustum, not a pointed cone";
}

TEST_F(PrimitiveCommandTest, TypedValuesWithoutAConeMakeOne) {
    RememberSubTool(1);
    std::vector<std::pair<int, std::function<void()>>> steps;
    steps.push_back({50, [] {
                         gQuickBar->Edit(0)->SetText(u"1");
                         gQuickBar->Edit(3)->SetText(u"2");
                         gQuickBar->Edit(4)->SetText(u"-3");
                         AcceptPromptFields(0);
                     }});
    steps.push_back({50, Escape()});
    Script(steps);
    ConeCommand();

    ASSERT_EQ(Count(), 1);
    SolidEntity* cone = Last();
    EXPECT_EQ(cone->attributes.subtype, 161);
    ASSERT_EQ(cone->pointCount, 2);
    EXPECT_NEAR(cone->points[0].x, 1.0, 1e-9);
    EXPECT_NEAR(cone->points[1].z, -3.0, 1e-9) << "a negative height points the other way";
    EXPECT_NEAR(BodyVolume(cone), kPi * 3 / 3, 1e-3);
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(PrimitiveCommandTest, BadTypedSizesChangeNothingAndSayWhy) {
    // The cone of one click (diameter 2, height 1) stays as it is: a size of ours refused with our own
    // message, a text the calculator cannot read with its message; the text stays in its field.
    const struct {
        int field;
        const char16_t* text;
        uint32_t message; // numbered text the box begins with
    } kCases[] = {
        {3, u"-2", 3360}, {3, u"0", 3360},    {4, u"0", 3361},    {4, u"abc", 949},
        {4, u"", 949},    {4, u"1e999", 949}, {3, u"1e999", 949},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "field " << c.field << " message " << c.message);
        undo.ClearAll();
        list.Clear(true);
        gConeDefaults = ConeDefaults();
        gCommandState = 0;
        RememberSubTool(0);
        std::vector<std::pair<int, std::function<void()>>> steps;
        Click(steps, 100, 75);
        steps.push_back({0, Until([this] { return Count() >= 1; })});
        String shown;
        steps.push_back({50, [&] {
                             SYS_ScriptBoxAnswer(SysButtonOk);
                             gQuickBar->Edit(c.field)->SetText(c.text);
                             AcceptPromptFields(0);
                             gQuickBar->Edit(c.field)->GetText(shown);
                         }});
        steps.push_back({50, Escape()});
        Script(steps);
        ConeCommand();

        ASSERT_EQ(Count(), 1);
        SolidEntity* cone = Last();
        EXPECT_NEAR(cone->paramValues[0], 1.0, 1e-9);
        EXPECT_NEAR(cone->paramValues[3], 1.0, 1e-9);
        EXPECT_NEAR(BodyVolume(cone), kPi / 3, 1e-3);
        EXPECT_EQ(undo.CountGroups(), 1) << "no change recorded";
        EXPECT_NEAR(gConeDefaults.radius, 1.0, 1e-9) << "the next cone starts from the last good sizes";
        EXPECT_NEAR(gConeDefaults.height, 1.0, 1e-9);
        const String message = SYS_LastScriptedBox().text;
        const String expected = StringRef(c.message).GetString();
        EXPECT_EQ(std::u16string(message.Text(), size_t(std::min(message.Length(), expected.Length()))),
                  std::u16string(expected.Text(), size_t(expected.Length())));
        EXPECT_EQ(std::u16string(shown.Text(), size_t(shown.Length())), std::u16string(c.text));
        SYS_EndScriptedAnswers();
    }
}

TEST_F(PrimitiveCommandTest, EscapeTypedInAFieldEndsTheCommand) {
    RememberSubTool(0);
    QWidget* edit = WidgetOf(gQuickBar->Edit(4)->Window());
    ASSERT_NE(edit, nullptr);
    bool ended = false;
    Script({{0, Until([] { return gQuickBar->subTools.count == 3; })},
            {50,
             [edit, &ended] {
                 edit->setFocus();
                 QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
                 QCoreApplication::sendEvent(edit, &press);
                 QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, "\x1b");
                 QCoreApplication::sendEvent(edit, &release);
                 ended = gCommandState != 0;
             }},
            // Without the mend the command would wait for ever: the drawing's Escape ends it then.
            {1000, [this] {
                 if (!gQuickBar->commandName.IsEmpty())
                     Escape()();
             }}});
    ConeCommand();

    EXPECT_TRUE(ended) << "the field's Escape ended the command";
    EXPECT_TRUE(gQuickBar->commandName.IsEmpty()) << "the command ended on the prompt bar";
    EXPECT_EQ(Count(), 0);
}

TEST_F(PrimitiveCommandTest, AKernelFailureShowsOneWarningAndLeavesNothing) {
    RememberSubTool(0);
    gConeDefaults.firstUse = false;
    gConeDefaults.radius = -1.0; // typed once as a negative diameter, which the kernel cannot build
    SYS_ScriptBoxAnswer(SysButtonOk);
    std::vector<std::pair<int, std::function<void()>>> steps;
    Click(steps, 100, 75);
    steps.push_back({300, Escape()});
    Script(steps);
    ConeCommand();

    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(list.head, nullptr) << "no half-made entity";
    EXPECT_EQ(undo.CountGroups(), 0);
    EXPECT_EQ(SYS_LastScriptedBox().icon, SysIconWarning);
}

TEST_F(PrimitiveCommandTest, ATorusRadiusNoLargerThanItsTubeIsRefused) {
    RememberSubTool(1, "torusuio_torus");
    gSphereTorusDefaults = SphereTorusDefaults();
    gSphereTorusDefaults.torusFirstUse = false;
    gSphereTorusDefaults.torusMinorRadius = 2.0;
    SYS_ScriptBoxAnswer(SysButtonOk);
    // A centre circle of radius 1.5 around a tube of radius 2, then one of radius 3.
    std::vector<std::pair<int, std::function<void()>>> steps;
    Click(steps, 100, 75);
    steps.push_back({0, Until([] { return gLastPoint.x > -1 && gLastPoint.x < 1; })});
    Click(steps, 115, 75);
    steps.push_back({300, [] {}});
    Click(steps, 60, 75);
    steps.push_back({0, Until([] { return gLastPoint.x < -3; })});
    Click(steps, 90, 75);
    EndAfter(steps, 1);
    Script(steps);
    TorusCommand();

    ASSERT_EQ(Count(), 1) << "only the torus whose tube fits";
    EXPECT_NEAR(Last()->paramValues[0], 3.0, 0.11);
    EXPECT_NEAR(Last()->paramValues[1], 2.0, 1e-9);
    EXPECT_NEAR(BodyVolume(Last()), 2 * kPi * kPi * Last()->paramValues[0] * 4, 0.5);
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(PrimitiveCommandTest, TheSolidPrimitivesPaletteStartsTheConeWithItsRememberedSubTool) {
    // A stand-in for the main palette, whose cell 18 opens the Solid Primitives palette.
    auto* main = new PopupPalette(u"Main Popup");
    main->paletteNumber = kToolBarGroup;
    main->columns = 32;
    main->cellCount = 32;
    main->rows = 1;
    main->buttonWidth = main->buttonHeight = 24;
    ASSERT_GE(RegisterPopupPalette(main, 0), 0);
    BuildSolidPalettes();
    PopupPalette* primitives = nullptr;
    ASSERT_TRUE(FindPopupPalette(kSolidPrimitivesPalette, &primitives));
    ASSERT_EQ(primitives, gSolidPrimitivesPopup);
    EXPECT_EQ(primitives->cellCount, 9);
    EXPECT_EQ(primitives->parentGroup, kToolBarGroup);
    EXPECT_EQ(main->mirrorIds[18], kSolidPrimitivesPalette) << "cell 18 of the main palette opens it";
    EXPECT_EQ(std::string(primitives->cellBitmaps[3]), "CONEUIO_3PT.bmp");

    RememberSubTool(0);
    primitives->SetCurrentTool(3, 0);
    int subTools = 0;
    std::u16string name;
    Script({{0, Until([] { return gQuickBar->subTools.count > 0; })},
            {20,
             [&] {
                 subTools = gQuickBar->subTools.count;
                 name.assign(gQuickBar->commandName.Text(), gQuickBar->commandName.Length());
             }},
            {20, Escape()}});
    SolidPrimitivesTool();

    EXPECT_EQ(name, u"coneuio");
    EXPECT_EQ(subTools, 3);
    EXPECT_EQ(std::string(primitives->cellBitmaps[3]), "CONEUIO_1PT.bmp") << "the sub-tool's image";
    EXPECT_EQ(std::string(main->cellBitmaps[18]), "CONEUIO_1PT.bmp");
}

TEST_F(PrimitiveCommandTest, AClickedOutlineFinishedByEscapeBecomesASlab) {
    // Escape held with more than the outline's least points finishes it; the next one ends the command.
    SlabFromRectangle({}, {{60,
                            [this] {
                                QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
                                QCoreApplication::sendEvent(drawing, &press);
                            }},
                           {100, [this] {
                                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, "\x1b");
                                QCoreApplication::sendEvent(drawing, &release);
                            }}});
    ExpectTheRectangleSlab();
}

TEST_F(PrimitiveCommandTest, EnterEndsASlabOutlineOnceItHasEnoughPoints) {
    // Enter after two points is too early for an outline and leaves the input running; the cursor
    // point at the last Enter is no corner.
    SlabFromRectangle({{30, Enter()}}, {{30, Mouse(QEvent::MouseMove, 120, 60)}, {30, Enter()}});
    ExpectTheRectangleSlab();
}

TEST_F(PrimitiveCommandTest, APointPickedOnASolidFindsTheFaceAlongTheView) {
    auto* cone = new ConeSolid(Vec3{0, 0, 0}, 3.0, 3.0);
    ASSERT_NE(cone->body, nullptr);
    list.AddEntity(cone);
    std::vector<std::pair<int, std::function<void()>>> steps;
    Click(steps, 115, 75); // halfway between the apex and the base's edge, far from both
    steps.push_back({500, Escape()});
    Script(steps);
    int32_t faceId = -1;
    Vec3 point{0, 0, 0};
    double u = -1, v = -1;
    ASSERT_EQ(PickPointOnSolidFace(cone, &faceId, 0, point, &u, &v), 1);
    EXPECT_NE(faceId, -1);
    EXPECT_NEAR(point.x, 1.5, 0.11);
    EXPECT_NEAR(point.z, 3.0 - std::hypot(point.x, point.y), 1e-3) << "on the cone's side, seen from above";
}

TEST_F(PrimitiveCommandTest, TheFirstConeInMillimetresIsTenMillimetresLarge) {
    prefs.unitsGroup->unit = kUnitMillimetre;
    ConeFromOneClick(0, 100, 75);

    ASSERT_EQ(Count(), 1);
    SolidEntity* cone = Last();
    const double r = 10 / 25.4;
    EXPECT_NEAR(cone->paramValues[0], r, 1e-9);
    EXPECT_NEAR(cone->paramValues[3], r, 1e-9);
    EXPECT_NEAR(BodyVolume(cone), kPi * r * r * r / 3, 1e-4);
}

TEST_F(PrimitiveCommandTest, ASubToolClickDuringInputRestartsInTheNewMode) {
    RememberSubTool(0);
    std::vector<std::pair<int, std::function<void()>>> steps;
    steps.push_back({0, Until([] { return gQuickBar->subTools.count == 3; })});
    steps.push_back({50, [] {
                         // As the palette's click does: the cell made current and the running loop stopped.
                         PopupPalette* row = QuickBar::SubToolPalette();
                         row->SetCurrentTool(1, 0);
                         gCommandState = 1;
                         OnSubToolClicked(row, 1);
                     }});
    Click(steps, 100, 75);
    steps.push_back({0, Until([] { return gLastPoint.x > -1 && gLastPoint.x < 1; })});
    Click(steps, 100, 45);
    EndAfter(steps, 1);
    Script(steps);
    ConeCommand();

    ASSERT_EQ(Count(), 1);
    SolidEntity* cone = Last();
    EXPECT_EQ(cone->attributes.subtype, 161) << "the two-point mode made it";
    EXPECT_NEAR(cone->points[1].y - cone->points[0].y, 3.0, 0.11);
}

TEST_F(PrimitiveCommandTest, TheConeIsDrawnShadedAndComesBackFromItsFile) {
    const RgbColor blue{60, 90, 200};
    state.lineAttributes.color = blue;
    gLayers = &layers;
    ConeFromOneClick(0, 100, 75);
    ASSERT_EQ(Count(), 1);
    SolidEntity* cone = Last();
    RgbColor own;
    cone->GetColor(own);
    ASSERT_TRUE(own.Equals(blue)) << "the cone takes the current colour";
    const double volume = BodyVolume(cone);
    ASSERT_NEAR(volume, kPi / 3, 1e-3);

    // The drawing window shaded, looking down at the cone from the side at 50 pixels per inch.
    ASSERT_EQ(SYS_GLInit(), 1);
    state.openGLUsable = 1;
    SYS_3DLibInit(drawing);
    ASSERT_NE(CurrentGL(), nullptr) << "no OpenGL context on this display";
    shaded = true;
    gRenderOptions = &options;
    g3DDrawingSuspended = 0;
    view.SetCamera(Vec3{30, -40, 20}, Vec3{0, 0, 0.5}, Vec3{0, 0, 1});
    view.SetViewWindow(Vec3{-2, -1.5, -50}, Vec3{2, 1.5, 50});
    view.Redraw(options.StaticMode, 0);
    const QImage image =
        SYS_GetWindowContext(record.windowNumber)->image->convertToFormat(QImage::Format_RGB32);

    // The cone's silhouette lies inside the screen box of its bounding box.
    int32_t left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p{corner & 1 ? 1.0 : -1.0, corner & 2 ? 1.0 : -1.0, corner & 4 ? 1.0 : 0.0};
        int32_t x = 0, y = 0;
        view.PointToScreen(p, &x, &y);
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (!(qBlue(p) > qRed(p) + 40 && qBlue(p) > qGreen(p) + 40))
                continue;
            if (x >= left - 1 && x <= right + 1 && y >= top - 1 && y <= bottom + 1)
                ++inside;
            else
                ++outside;
        }
    EXPECT_GT(inside, (right - left) * (bottom - top) / 4) << "the faces are lit in the cone's colour";
    EXPECT_EQ(outside, 0);

    // Saved to a native file and opened again, the drawing holds the same cone.
    const std::string path = (root / "cone.mvu").string();
    DrawingFileName file = DrawingFileName::FromPath(std::u16string(path.begin(), path.end()).c_str());
    ASSERT_TRUE(SaveFileByType(file, 1, kSaveAsMode));
    undo.ClearAll();
    list.Clear(true);
    ASSERT_EQ(OpenFileByType(file, 1, kOpenStartDrawing, 0, 0), 1);
    ASSERT_EQ(Count(), 1);
    SolidEntity* read = Last();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->attributes.subtype, 160);
    EXPECT_NEAR(BodyVolume(read), volume, 1e-9);
    read->GetColor(own);
    EXPECT_TRUE(own.Equals(blue));
}
