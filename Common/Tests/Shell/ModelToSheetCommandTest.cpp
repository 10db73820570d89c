// Model to sheet: the scale rounding, the numbering of the sheet layers, the test manager's run on a
// solid and a template (title block filled, views set up, one undo group), and the press that drags the
// shown sheet's origin.
#include "Shell/ModelToSheet.h"

#include "../Views/ViewTestSupport.h"
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Curves/LineEntity.h"
#include "Drafting/TextEntity.h"
#include "Files/DrawingBody.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Files/SystemFolders.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFonts.h"
#include "Platform/SysFrame.h"
#include "Shell/ModelToSheetSettings.h"
#include "Solids/SolidEntity.h"
#include "UserIo/DialogBase.h"
#include "UserIo/UndoList.h"
#include "Views/AuxViewEntity.h"
#include "Views/PrintLayout.h"

#include "Kernel/Api.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Cuts each UTF-16 unit to one char, which is right for ASCII only. The names, texts and paths
// passed to it must therefore be plain ASCII.
std::string Narrowed(const String& text) {
    std::string out;
    for (int i = 0; i < text.Length(); ++i)
        out += static_cast<char>(text.Text()[i]);
    return out;
}

TEST(RoundDownSheetScale, RoundsDownToTheNextStep) {
    // From 1 upwards the steps are tenths, so 2.34 gives 2.3 and 1.25 gives 1.2. Below 1 they are
    // uneven: 0.7 falls to 0.5, 0.37 to 0.25 and 0.02 to 0.01. The smallest input, 0.004, comes
    // back unchanged. A value already on a step stays there: 2.3 has no exact binary form, yet
    // must not slip down to 2.2.
    const struct {
        double in, out;
    } cases[] = {{0.37, 0.25}, {2.34, 2.3},  {0.5, 0.5},   {0.7, 0.5},     {0.22, 0.2},
                 {0.15, 0.1},  {0.07, 0.05}, {0.02, 0.01}, {0.007, 0.005}, {0.004, 0.004},
                 {0.25, 0.25}, {3.0, 3.0},   {1.25, 1.2},  {2.3, 2.3}};
    for (const auto& c : cases)
        EXPECT_NEAR(RoundDownSheetScale(c.in), c.out, 1e-12) << c.in;
}

// Puts a drawing, layers, a selection and an undo list of its own into the globals, starts the
// solid modeller and redirects a base folder to a temporary one. RunModelToSheetTest takes no
// arguments: it works on these globals and on the template file at templatePath, so a test
// prepares both before it calls it. `window` is the current view, while `front` only serves as the
// source of the template's view.
class ModelToSheetCommandTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        root = fs::temp_directory_path() / ("modeltosheet-" + std::to_string(::getpid()));
        fs::create_directories(root);
        const std::string base = root.string() + "/";
        SYS_OverrideBaseFolder(3, std::u16string(base.begin(), base.end()).c_str());
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        SYS_BuildFontList();
        ASSERT_EQ(AcisStartModeller(), 1);
        // The old pointers are kept before the globals are redirected, in the order in which the
        // struct `saved` declares them.
        saved = {gDrawing, gLayers, gSelection, gUndoList};
        gDrawing = &drawing;
        gLayers = &layers;
        gSelection = &selection;
        gUndoList = &undo;
        // This is the name that the run puts in place of <Designer>.
        prefs.userName = u"Ada Lovelace";
        // `window` looks down the z axis with y up, and `front` looks along y with z up. Both view
        // windows, 80 by 60 and 40 by 30, have the 4 to 3 shape of the 400 by 300 given here.
        Aim(window, Vec3{0, 0, 100}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, 400, 300);
        window.SetViewWindow(Vec3{-40, -30, -1000}, Vec3{40, 30, 1000});
        Aim(front, Vec3{0, -100, 0}, Vec3{0, 0, 0}, Vec3{0, 0, 1}, 400, 300);
        front.SetViewWindow(Vec3{-20, -15, -1000}, Vec3{20, 15, 1000});
        gWindowView = gCurrentView = &window;
        gCommandState = 0;
        // The tests put their template at this path. Its folder is made here because neither
        // rename nor copy_file creates one.
        ASSERT_NE(GetFolderFilePath(5, u"Model To Sheet.mvu", &templatePath), nullptr);
        fs::create_directories(fs::path(Narrowed(templatePath)).parent_path());
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        // The undo groups and the drawing are emptied while the modeller still runs, since the
        // solids hold bodies made by it. The globals are put back after that, before the members
        // they point to are destroyed.
        undo.ClearAll();
        drawing.Clear(true);
        gDrawing = saved.drawing;
        gLayers = saved.layers;
        gSelection = saved.selection;
        gUndoList = saved.undo;
        AcisStopModeller();
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        SYS_OverrideBaseFolder(3, nullptr);
        fs::remove_all(root);
        ViewFixture::TearDown();
    }

    // A sheet template: its title block's placeholders and one drawing view of the front.
    void WriteTemplate(bool withView) {
        // The template is built in the test's own drawing, written out and cleared again. A test
        // must therefore call this before it adds entities that it wants to keep.
        drawing.AddEntity(new TextEntity(Vec3{1, 1, 0}, u"<Designer>"));
        drawing.AddEntity(new TextEntity(Vec3{1, 2, 0}, u"<Date>"));
        drawing.AddEntity(new TextEntity(Vec3{1, 3, 0}, u"<Description>"));
        if (withView)
            drawing.AddEntity(new AuxViewEntity(&front, Vec3{-10, 8, 0}, Vec3{10, -8, 0}, 1.0));
        const String written = WriteDrawing("Model To Sheet.mvu");
        // A failing ASSERT returns from the function it stands in, which is why this helper
        // returns nothing.
        ASSERT_FALSE(written.IsEmpty());
        fs::rename(Narrowed(written), Narrowed(templatePath));
        drawing.Clear(true);
    }
    // The drawing as a native file in the test's folder; its path, empty when it could not be written.
    String WriteDrawing(const char* name) {
        const std::string path = (root / name).string();
        String wide;
        wide.FromUtf8(path.c_str());
        std::FILE* file = OpenDrawingFile(kFileBinaryDrawing, kFileModeWrite, wide.Text(), nullptr);
        if (!file)
            return String();
        DrawingFileName reference = DrawingFileName::FromPath(wide.Text());
        // An empty path stands for both failures, a file that could not be opened and a write that
        // went wrong, so callers need only one check.
        return WriteDrawingFile(reference, false, file, kFileBinaryDrawing) ? wide : String();
    }
    // Makes a 4 by 2 by 2 block in the kernel, attaches it to a new solid and regenerates that
    // before it joins the drawing. The tests use the returned pointer to compare links and never
    // delete it; it is of no use once the drawing has been cleared.
    SolidEntity* AddBox() {
        BODY* body = nullptr;
        EXPECT_TRUE(api_make_cuboid(4, 2, 2, body).ok());
        auto* solid = new SolidEntity;
        EXPECT_EQ(AcisAttachBody(solid, body, 1), 1);
        solid->Regenerate();
        drawing.AddEntity(solid);
        return solid;
    }
    // Unlike Count and FirstView, this does not skip erased entities. A placeholder missing from
    // the result is thus really gone from the list's texts and not just marked as erased.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            if (auto* text = dynamic_cast<TextEntity*>(node->entity))
                out.push_back(Narrowed(String(text->GetText())));
        return out;
    }
    // Leaves out erased entities, so the count returns to its old value whether undoing takes an
    // entity out of the list or only marks it as erased.
    int Count() const {
        int n = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            n += node->entity->IsErased() ? 0 : 1;
        return n;
    }
    // Takes the first view in list order that is not erased, or null when there is none, which is
    // how the tests check that no view was left behind.
    AuxViewEntity* FirstView() const {
        for (EntityListNode* node = drawing.head; node; node = node->next)
            if (AuxViewEntity* view = AsAuxView(node->entity))
                if (!view->IsErased())
                    return view;
        return nullptr;
    }

    struct {
        EntityList* drawing;
        LayerTree* layers;
        SelectionSet* selection;
        UndoList* undo;
    } saved{};
    EntityList drawing;
    LayerTree layers{true};
    SelectionSet selection;
    UndoList undo;
    ViewRecord window, front;
    String templatePath;
    fs::path root;
};

TEST_F(ModelToSheetCommandTest, SheetLayersAreNumberedAfterTheOnesThere) {
    EXPECT_EQ(NextSheetNumber(), 1);
    // The sheet layers are named by the aux views' plain name and the number.
    for (const char16_t* number : {u" 1", u" 2"}) {
        // The name's first part comes from the string table, as for the sheet looked up in the
        // next test. With " 1" and " 2" taken, the next free number is 3.
        String text = Text(3740);
        text += number;
        layers.CreateLayer(&text, kRootLayer, false);
    }
    EXPECT_EQ(NextSheetNumber(), 3);
}

TEST_F(ModelToSheetCommandTest, TheTestRunFillsTheTitleBlockAndSetsUpTheViewsInOneUndoGroup) {
    WriteTemplate(true);
    SolidEntity* box = AddBox();
    // The template was cleared from the drawing after it was written, so only the box is counted
    // here.
    const int before = Count();
    const int32_t groups = undo.CountGroups();
    RunModelToSheetTest();

    const std::vector<std::string> texts = Texts();
    const std::string designer = "Ada Lovelace";
    EXPECT_NE(std::find(texts.begin(), texts.end(), designer), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "<Date>"), texts.end()) << "today's date went in";
    EXPECT_NE(std::find(texts.begin(), texts.end(), "<Description>"), texts.end()) << "no description given";
    // The layer tree held no sheet before the run, so this one gets number 1.
    String sheetName = Text(3740);
    sheetName += u" 1";
    const uint16_t sheet = layers.FindLayerByNameAny(sheetName, true, kRootLayer);
    ASSERT_NE(sheet, kNoLayer);
    const uint16_t views = layers.FindLayerByNameAny(String(u"Views 1"), true, kRootLayer);
    ASSERT_NE(views, kNoLayer);
    // The run makes two layers, one inside the other: the views' layer lies under the sheet's and
    // is left as the work layer, so that the view is found on it.
    EXPECT_EQ(layers.GetParentId(views), sheet);
    EXPECT_EQ(layers.GetWorkLayer(), views);
    AuxViewEntity* view = FirstView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->attributes.subtype, kAuxModelView);
    EXPECT_EQ(view->attributes.layer, views);
    EXPECT_EQ(view->settings.styles.visible, 255);
    DynArray sources;
    // The links are followed both ways: from the view to the one solid it shows, and from the
    // generated curves back to the view.
    CollectLinkedFrom(view, kLinkAuxSource, sources);
    ASSERT_EQ(sources.GetCount(), 1);
    EXPECT_EQ(sources.At(0), box);
    DynArray curves;
    CollectLinkedTo(view, kLinkAuxView, curves);
    EXPECT_GT(curves.GetCount(), 0) << "the view shows the box's edges";
    EXPECT_GT(view->settings.scale, 0.0);
    // Rounding a value that is already on a step changes nothing, so equality shows that the run
    // had rounded the scale.
    EXPECT_DOUBLE_EQ(view->settings.scale, RoundDownSheetScale(view->settings.scale)) << "a rounded scale";

    // Saved and opened again, the drawing keeps the sheet.
    const String saved = WriteDrawing("sheet.mvu");
    ASSERT_FALSE(saved.IsEmpty());

    // The run adds exactly one group, so a single Undo must take back everything: the template's
    // entities, the view and the sheet's layer.
    ASSERT_EQ(undo.CountGroups(), groups + 1);
    undo.Undo(1, 0);
    EXPECT_EQ(Count(), before);
    EXPECT_EQ(FirstView(), nullptr);
    EXPECT_EQ(layers.FindLayerByNameAny(sheetName, true, kRootLayer), kNoLayer);

    // Opened as a drawing of its own: its own layers, its own entities.
    drawing.Clear(true);
    // Reading goes into an empty drawing and a new layer tree, so whatever is found afterwards can
    // only come from the file.
    LayerTree opened(false);
    gLayers = &opened;
    double version = 0;
    // Opening the file also yields its version, which ReadDrawingEntities needs to be given.
    std::FILE* file = OpenDrawingFile(kFileBinaryDrawing, kFileModeRead, saved.Text(), &version);
    ASSERT_NE(file, nullptr);
    DrawingFileName reference = DrawingFileName::FromPath(saved.Text());
    reference.stream = file;
    const bool read = ReadDrawingEntities(reference, kFileBinaryDrawing, nullptr, version, 101, 1, 1);
    // The file is closed before the result is checked, because a failing ASSERT would leave the
    // test with the file still open.
    CloseDrawingFile(file, kFileBinaryDrawing);
    ASSERT_TRUE(read);
    const std::vector<std::string> reopened = Texts();
    EXPECT_NE(std::find(reopened.begin(), reopened.end(), designer), reopened.end());
    AuxViewEntity* kept = FirstView();
    ASSERT_NE(kept, nullptr);
    // Compared by name, since the layer belongs to the tree filled from the file and not to the
    // fixture's.
    String layerName;
    EXPECT_EQ(Narrowed(opened.GetLayerName(kept->attributes.layer, layerName)), "Views 1");
    DynArray keptSources;
    CollectLinkedFrom(kept, kLinkAuxSource, keptSources);
    ASSERT_EQ(keptSources.GetCount(), 1);
    // The solid was made anew by reading, so it is known by its kind and cannot be compared with
    // `box`.
    EXPECT_EQ(EntityAt(&keptSources, 0)->Kind(), kSolidKind);
    // The drawing is emptied while its layer tree is still in place. Then the global goes back to
    // the fixture's tree, before the local one is destroyed.
    drawing.Clear(true);
    gLayers = &layers;
}

// The sheet template the program ships: an 11 x 8.5 inch landscape sheet with its border, a title block
// whose placeholders the command fills in, and four drawing views (front, top, right, isometric) in
// third-angle placement. Built here; with MORVELTA_UPDATE_FIXTURES=1 the shipped copy in
// Resources/Templates is written anew, and the shipped copy is what the test then runs on.
constexpr char16_t kShippedTemplate[] = u"A Landscape.mvu";

// The eye and up vectors are in model space, the eye being relative to the origin; the corners are
// the upper left and lower right of the frame on the sheet, in inches. The test below finds the
// row for a view by its name.
struct TemplateView {
    const char* name;
    Vec3 eye, up, corner0, corner1;
};
// Top stands over Front with the same x range, 0.9 to 4.9, and Right stands beside it with the
// same y range, 2.4 to 4.9. Every frame lies inside the border and above the title block, whose
// upper edge is at 2.0. The isometric eye has equal parts along the three axes and lies 100 from
// the origin, like the others.
const TemplateView kTemplateViews[] = {
    {"Front", {0, -100, 0}, {0, 0, 1}, {0.9, 4.9, 0}, {4.9, 2.4, 0}},
    {"Top", {0, 0, 100}, {0, 1, 0}, {0.9, 7.8, 0}, {4.9, 5.3, 0}},
    {"Right", {100, 0, 0}, {0, 0, 1}, {5.3, 4.9, 0}, {9.3, 2.4, 0}},
    {"Isometric",
     {57.735027, -57.735027, 57.735027},
     {-0.408248, 0.408248, 0.816497},
     {5.7, 7.8, 0},
     {10.1, 5.3, 0}},
};
// Each placeholder with the label written above it.
const struct {
    // x is 0.1 to the right of the cell's left edge and y is the middle of its row: 1.75 for the
    // row from 1.5 to 2.0. Moving a line of the title block means moving these with it.
    const char16_t* label;
    const char16_t* placeholder;
    double x, y;
} kTitleFields[] = {
    {u"COMPANY", u"<Company>", 6.6, 1.75},         {u"TITLE", u"<Project>", 6.6, 1.25},
    {u"DRAWN BY", u"<Designer>", 6.6, 0.75},       {u"DATE", u"<Date>", 8.6, 0.75},
    {u"DESCRIPTION", u"<Description>", 8.6, 1.25},
};

void AddSheetTemplate(EntityList& list) {
    const RgbColor black{0, 0, 0};
    auto polyline = [&](std::vector<Vec3> points) {
        LineEntity* line = MakeLineEntity(points.data(), int32_t(points.size()));
        line->attributes.lineAttributes.SetColor(black);
    };
    auto box = [&](double x0, double y0, double x1, double y1) {
        // The first point is given again at the end, as the polyline does not close by itself.
        polyline({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, {x0, y0, 0}});
    };
    // The outer box is the edge of the sheet, the next one its border half an inch inside, and the
    // third the title block in the lower right corner of the border.
    box(0, 0, 11, 8.5);
    box(0.5, 0.5, 10.5, 8);
    box(6.5, 0.5, 10.5, 2.0);
    // Two lines across make three rows of half an inch. The upright at 8.5 stops at 1.5, so the
    // top row stays undivided for the company.
    polyline({{6.5, 1.0, 0}, {10.5, 1.0, 0}});
    polyline({{6.5, 1.5, 0}, {10.5, 1.5, 0}});
    polyline({{8.5, 0.5, 0}, {8.5, 1.5, 0}});
    for (const auto& field : kTitleFields) {
        // Each field gives two texts, a small label above the middle of the row and a larger
        // placeholder below it. For DATE, with y at 0.75, the label goes to 0.87 and the
        // placeholder to 0.60. Both tuples must have the same types, or the braced list does not
        // compile.
        for (const auto& [text, dy, height] :
             {std::tuple{field.label, 0.12, 0.08}, std::tuple{field.placeholder, -0.15, 0.15}}) {
            auto* entity = new TextEntity(Vec3{field.x, field.y + dy, 0}, text);
            entity->SetHeight(height, true);
            entity->attributes.lineAttributes.SetColor(black);
            list.AddEntity(entity);
        }
    }
    for (const TemplateView& v : kTemplateViews) {
        ViewRecord source;
        source.SetCamera(v.eye, Vec3{0, 0, 0}, v.up);
        auto* view = new AuxViewEntity(&source, v.corner0, v.corner1, 1.0);
        view->attributes.subtype = kAuxModelView;
        // Each view looks at the world's origin, one sheet inch to the model inch: a part at the origin
        // shows in the middle of its frame at scale 1.
        const double halfWidth = std::fabs(v.corner1.x - v.corner0.x) / 2;
        const double halfHeight = std::fabs(v.corner1.y - v.corner0.y) / 2;
        AuxViewSettings& settings = view->settings;
        // The window is held twice, in the settings and in the view's own record, and both get the
        // same numbers. Front's frame of 4 by 2.5 gives -2 to 2 across and -1.25 to 1.25 up.
        settings.windowXMin = -halfWidth, settings.windowXMax = halfWidth;
        settings.windowYMin = -halfHeight, settings.windowYMax = halfHeight;
        settings.ownView->viewMin.x = -halfWidth, settings.ownView->viewMin.y = -halfHeight;
        settings.ownView->viewMax.x = halfWidth, settings.ownView->viewMax.y = halfHeight;
        String name;
        name.FromUtf8(v.name);
        view->SetName(name);
        list.AddEntity(view);
    }
}

TEST_F(ModelToSheetCommandTest, TheShippedTemplateGivesASheetOfFourViewsOfThePart) {
    AddSheetTemplate(drawing);
    const String written = WriteDrawing("A Landscape.mvu");
    ASSERT_FALSE(written.IsEmpty());
    drawing.Clear(true);
    // The run below uses the shipped file and not the one just written. A change to
    // AddSheetTemplate or its tables shows up here only after the shipped copy has been renewed;
    // the variable merely has to be set for that, whatever its value.
    const fs::path shipped = fs::path(MORVELTA_RESOURCES) / "Templates" / Narrowed(String(kShippedTemplate));
    if (std::getenv("MORVELTA_UPDATE_FIXTURES"))
        fs::copy_file(Narrowed(written), shipped, fs::copy_options::overwrite_existing);
    fs::copy_file(shipped, Narrowed(templatePath), fs::copy_options::overwrite_existing);

    SolidEntity* box = AddBox();
    RunModelToSheetTest();
    int views = 0;
    for (EntityListNode* node = drawing.head; node; node = node->next) {
        AuxViewEntity* view = AsAuxView(node->entity);
        if (!view || view->IsErased())
            continue;
        ++views;
        // The views are told apart by the names they carry in the template, so the run must keep
        // these. A view with any other name fails here.
        const std::string name = Narrowed(view->GetNameText());
        const TemplateView* expected = nullptr;
        for (const TemplateView& v : kTemplateViews)
            expected = name == v.name ? &v : expected;
        ASSERT_NE(expected, nullptr) << name;
        ASSERT_NE(view->settings.ownView, nullptr) << name;
        const ViewRecord& own = *view->settings.ownView;
        // Only the direction from the target to the eye is compared, with both vectors brought to
        // length 1, so the run may move the eye nearer or farther. The tolerance fits the six
        // decimals of the isometric row.
        const Vec3 seen{own.eye.x - own.ref.x, own.eye.y - own.ref.y, own.eye.z - own.ref.z};
        const double length = std::sqrt(seen.x * seen.x + seen.y * seen.y + seen.z * seen.z);
        const double eye = std::sqrt(expected->eye.x * expected->eye.x + expected->eye.y * expected->eye.y +
                                     expected->eye.z * expected->eye.z);
        EXPECT_NEAR(seen.x / length, expected->eye.x / eye, 1e-6) << name;
        EXPECT_NEAR(seen.y / length, expected->eye.y / eye, 1e-6) << name;
        EXPECT_NEAR(seen.z / length, expected->eye.z / eye, 1e-6) << name;
        // Every point of the view is checked against the border from 0.5 to 10.5 by 0.5 to 8, and
        // against the corner right of 6.5 and below 2.0 that the title block fills.
        for (int32_t i = 0; i < view->pointCount; ++i) {
            const Vec3& p = view->points[i];
            EXPECT_TRUE(p.x > 0.5 && p.x < 10.5 && p.y > 0.5 && p.y < 8) << name << " inside the border";
            EXPECT_FALSE(p.x > 6.5 && p.y < 2.0) << name << " clear of the title block";
        }
        DynArray sources, curves;
        CollectLinkedFrom(view, kLinkAuxSource, sources);
        ASSERT_EQ(sources.GetCount(), 1) << name;
        EXPECT_EQ(sources.At(0), box) << name;
        CollectLinkedTo(view, kLinkAuxView, curves);
        // Looking straight at a face of the box shows at least the four edges of its outline. From
        // the isometric corner nine of its twelve edges can be seen.
        EXPECT_GE(curves.GetCount(), name == "Isometric" ? 9 : 4) << name << " shows the box's edges";
    }
    EXPECT_EQ(views, int(std::size(kTemplateViews)));
    const std::vector<std::string> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Ada Lovelace"), texts.end()) << "the designer went in";
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "<Date>"), texts.end()) << "today's date went in";
    EXPECT_NE(std::find(texts.begin(), texts.end(), "DRAWN BY"), texts.end()) << "the labels stay";
}

// A part whose regeneration fails, as one whose history no longer builds: a view of it cannot be made.
class BrokenSolid : public SolidEntity {
public:
    // 0 reports the failure. The body is attached as for a sound solid, so regeneration is the
    // only thing that goes wrong.
    int16_t Regenerate() override { return 0; }
};

TEST_F(ModelToSheetCommandTest, AViewThatCannotBeGeneratedLeavesTheDrawingAsItWas) {
    WriteTemplate(true);
    // Both passes read the same template file, written once above, while the drawing is filled and
    // cleared anew in each.
    for (bool callerGroup : {false, true}) {
        SCOPED_TRACE(callerGroup ? "inside the caller's undo group" : "in its own undo group");
        BODY* body = nullptr;
        ASSERT_TRUE(api_make_cuboid(4, 2, 2, body).ok());
        auto* broken = new BrokenSolid;
        ASSERT_EQ(AcisAttachBody(broken, body, 1), 1);
        drawing.AddEntity(broken);
        // Marks the part as waiting for regeneration, as an edit would leave it.
        broken->attributes.dirty = 1;
        const int before = Count();
        const int32_t groups = undo.CountGroups();
        if (callerGroup)
            BeginUndo(u"Caller");
        // The regeneration's own report, then the run's; undoing its own group regenerates the part
        // once more, whose report then comes last.
        SYS_ScriptBoxAnswer(SysButtonOk);
        SYS_ScriptBoxAnswer(SysButtonOk);
        RunModelToSheetTest();
        if (callerGroup) {
            EXPECT_EQ(Narrowed(SYS_LastScriptedBox().text), Narrowed(Text(3747)));
        }
        EXPECT_EQ(Count(), before) << "the template's entities went again";
        EXPECT_EQ(FirstView(), nullptr);
        // A group that the run opened itself must be closed again when it fails, but one that was
        // already open is not the run's to close.
        EXPECT_EQ(IsUndoOpen(), callerGroup) << "the caller's group stays open for the caller";
        if (callerGroup)
            EndUndo();
        // The caller's own group may add one to the count. The failed run must not add another in
        // either case.
        EXPECT_LE(undo.CountGroups(), groups + (callerGroup ? 1 : 0));
        drawing.Clear(true);
    }
}

TEST_F(ModelToSheetCommandTest, APressNearTheShownSheetsOriginIsTakenForItsDrag) {
    // The layout is local to the test, so the state's pointer to it is cleared at the end. Only
    // EXPECT checks are used in between, which do not leave the test early.
    PrintLayout layout;
    layout.showSheet = 1;
    layout.scale = 1.0;
    layout.origin = Vec3{5, 5, 0};
    state.printLayout = &layout;
    int32_t px = 0, py = 0;
    // The origin is turned into pixels by the window itself, so the offsets below are exact pixel
    // distances from it.
    window.ViewPlaneToScreen(5, 5, 0, &px, &py);
    // Up to three pixels count as near, measured separately across and down: 3,-3 is near although
    // it is more than four pixels away in a straight line. Four pixels on one axis are too many
    // even with none on the other.
    const struct {
        int dx, dy;
        bool near;
    } cases[] = {{0, 0, true}, {3, -3, true}, {4, 0, false}, {0, -4, false}, {-3, 5, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsNearPrintOrigin(px + c.dx, py + c.dy), c.near) << c.dx << "," << c.dy;
    layout.showSheet = 0;
    EXPECT_FALSE(IsNearPrintOrigin(px, py)) << "only a shown sheet";
    // With the sheet hidden, a press on the very same spot starts no drag and is answered with 0.
    EXPECT_EQ(DragSheetOrigin(px, py), 0);
    state.printLayout = nullptr;
}

} // namespace
