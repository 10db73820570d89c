// The drawing of the acceptance suite's auxiliary view scenario: a red box, a model view of it from the
// front and a section view of that across the middle with a blue hatch, inside a grey sheet border; saved
// as a native drawing file and read back with the views, their generated curves and the hatch. With
// MORVELTA_UPDATE_FIXTURES=1 the shipped copy in Common/Tests/Data/Views is written anew.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Drafting/HatchEntity.h"
#include "Drafting/TextEntity.h"
#include "FixtureDrawing.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/Regeneration.h"
#include "Solids/SolidEntity.h"
#include "Views/AuxViewEntity.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using AuxViewDrawingFile = DrawingFileTest;

const RgbColor kBoxRed{255, 0, 0};
const RgbColor kHatchBlue{0, 0, 255};
// Below the box, and seen through the front model view right of the box's image, inside the frame.
const Vec3 kNotePoint{1.5, -4, 0};

int CountLinked(AuxViewEntity* view, int kind, int entityKind = -1) {
    DynArray list;
    CollectLinkedTo(view, kind, list);
    int n = 0;
    for (int i = 0; i < list.GetCount(); ++i)
        if (entityKind < 0 || EntityAt(&list, i)->Kind() == entityKind)
            ++n;
    return n;
}

AuxViewEntity* FramedView(ViewRecord* source, double left, uint8_t subtype) {
    auto* view = new AuxViewEntity(source, Vec3{left, 4, 0}, Vec3{left + 6, -2, 0}, 1.0);
    view->attributes.subtype = subtype;
    view->settings.windowXMin = -3, view->settings.windowXMax = 3;
    view->settings.windowYMin = -3, view->settings.windowYMax = 3;
    view->settings.showFrame = 1;
    view->settings.displayMode = 7;
    return view;
}

// Writes the drawing of the box and its two views, in the binary form and, given a path, the text form;
// with a note, a magenta text "Note" stands on the sheet below the box.
void WriteBoxWithViews(const fs::path& path, const fs::path& textPath, const char16_t* note) {
    FixtureDrawing source;
    source.view.SetCamera(Vec3{0, 0, 100}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    source.view.SetScreenRect(0, 0, 800, 600);
    source.view.SetViewWindow(Vec3{-13, -10, -1000}, Vec3{13, 10, 1000});
    gCurrentView = &source.view;
    ASSERT_EQ(AcisStartModeller(), 1);
    String layerName(u"Sheet");
    const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
    source.layers.SetWorkLayer(layer);
    source.AddLine({{-4, -6, 0}, {22, -6, 0}, {22, 6, 0}, {-4, 6, 0}, {-4, -6, 0}}, RgbColor{128, 128, 128},
                   layer);
    BODY* body = nullptr;
    ASSERT_TRUE(api_make_cuboid(2, 2, 2, body).ok());
    auto* box = new SolidEntity;
    box->attributes.subtype = 16;
    ASSERT_EQ(AcisAttachBody(box, body, 1), 1);
    box->attributes.lineAttributes.SetColor(kBoxRed);
    box->SetLayer(layer);
    source.drawing.list.AddEntity(box);

    ViewRecord front;
    front.SetCamera(Vec3{0, -100, 0}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
    AuxViewEntity* model = FramedView(&front, 4, kAuxModelView);
    model->SetLayer(layer);
    source.drawing.list.AddEntity(model);
    ASSERT_TRUE(CreateLink(box, model, kLinkAuxSource, 0, kLinkPlain));
    ASSERT_EQ(model->Regenerate(), 1);
    ASSERT_EQ(CountLinked(model, kLinkAuxView), 4);

    AuxViewEntity* section = FramedView(&front, 12, kAuxSectionView);
    section->settings.hatch = 1;
    section->settings.sectionOnly = 1;
    const Vec3 points[4] = {section->points[0], section->points[1], Vec3{0, 0, -10}, Vec3{0, 0, 10}};
    section->SetPoints(points, 4);
    section->SetLayer(layer);
    source.drawing.list.AddEntity(section);
    ASSERT_TRUE(CreateLink(model, section, kLinkAuxSource, 0, kLinkPlain));
    ASSERT_EQ(section->Regenerate(), 1);
    ASSERT_EQ(CountLinked(section, kLinkAuxView), 4);
    DynArray hatches;
    CollectLinkedTo(section, kLinkAuxMember, hatches);
    ASSERT_EQ(hatches.GetCount(), 1);
    EntityAt(&hatches, 0)->attributes.lineAttributes.SetColor(kHatchBlue);
    if (note) {
        auto* text = new TextEntity(kNotePoint, note);
        text->SetHeight(0.4, true);
        text->Regenerate();
        text->attributes.lineAttributes.SetColor(RgbColor{255, 0, 255});
        text->SetLayer(layer);
        source.drawing.list.AddEntity(text);
    }
    // The views leave their annotation waiting for the drawing's regeneration pass.
    RegenerateDrawing(0);
    ASSERT_EQ(CountDirtyEntities(1), 0);
    ASSERT_TRUE(source.Write(path));
    if (!textPath.empty()) {
        ASSERT_TRUE(source.Write(textPath, 1));
    }
    gCurrentView = nullptr;
    AcisStopModeller();
}

TEST_F(AuxViewDrawingFile, ABoxWithAModelViewAndASectionViewReadsBack) {
    const fs::path path = folder / "BoxWithViews.mvu";
    const fs::path textPath = folder / "BoxWithViews.text";
    WriteBoxWithViews(path, textPath, nullptr);
    ASSERT_FALSE(HasFatalFailure());
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        AuxViewEntity* model = nullptr;
        AuxViewEntity* section = nullptr;
        for (EntityListNode* node = copy.drawing.list.head; node; node = node->next)
            if (AuxViewEntity* view = AsAuxView(node->entity))
                (view->attributes.subtype == kAuxModelView ? model : section) = view;
        ASSERT_NE(model, nullptr);
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->attributes.subtype, kAuxSectionView);
        EXPECT_EQ(CountLinked(model, kLinkAuxView), 4);
        EXPECT_EQ(CountLinked(section, kLinkAuxView), 4);
        EXPECT_EQ(CountLinked(section, kLinkAuxMember, kHatchKind), 1);
        EXPECT_EQ(model->settings.showFrame, 1);
        ASSERT_NE(model->settings.ownView, nullptr);
        EXPECT_NEAR(model->settings.ownView->eye.y, -100, 1e-9);
        // Regenerated after the read, the views keep what they show.
        ASSERT_EQ(model->Regenerate(), 1);
        EXPECT_EQ(CountLinked(model, kLinkAuxView), 4);
        AcisStopModeller();
    }
    {
        FixtureDrawing text;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(text.Read(textPath, 1));
        int views = 0;
        for (EntityListNode* node = text.drawing.list.head; node; node = node->next)
            views += AsAuxView(node->entity) != nullptr;
        EXPECT_EQ(views, 2);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Views" / "BoxWithViews.mvu");
    // The drawing reader's fuzz target starts from both forms.
    const fs::path corpus = fs::path(MORVELTA_TEST_DATA) / ".." / ".." / "Fuzz" / "Corpus" / "DrawingFuzz";
    UpdateShippedFixture(path, corpus / "aux-views.binary");
    UpdateShippedFixture(textPath, corpus / "aux-views.text");
}

// The same drawing with a note on the sheet, for the scenario that pastes a text into a view.
TEST_F(AuxViewDrawingFile, TheBoxWithViewsAndANoteReadsBackWithTheNote) {
    const fs::path path = folder / "BoxWithViewsAndNote.mvu";
    WriteBoxWithViews(path, fs::path(), u"Note");
    ASSERT_FALSE(HasFatalFailure());
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        TextEntity* note = nullptr;
        int views = 0;
        for (EntityListNode* node = copy.drawing.list.head; node; node = node->next) {
            views += AsAuxView(node->entity) != nullptr;
            if (node->entity->Kind() == kTextKind)
                note = static_cast<TextEntity*>(node->entity);
        }
        EXPECT_EQ(views, 2);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(std::u16string(note->GetText()), u"Note");
        EXPECT_EQ(note->attributes.auxViewId, 0);
        ASSERT_GE(note->pointCount, 1);
        EXPECT_NEAR(note->points[0].x, kNotePoint.x, 1e-9);
        EXPECT_NEAR(note->points[0].y, kNotePoint.y, 1e-9);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Views" / "BoxWithViewsAndNote.mvu");
}

} // namespace
