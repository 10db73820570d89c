// The set-up of the object tree tests.
#include "ObjectTreeFixture.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "Curves/LineEntity.h"
#include "Dialogs/ModelExplorer.h"
#include "Model/EntityLink.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidEntity.h"
#include "UserIo/UndoList.h"

#include "Kernel/Api.h"

#include <cmath>

// Sets up the globals the object tree works from (named colours, layers, drawing, application
// state, undo list, selection and the running kernel), takes them down again, and gives the tests
// helpers to build solids and read the tree back. A test adds its entities, opens the tree,
// rebuilds it through SelectOnly and then looks at Rows or RowOf. The rows handed out are the live
// items of the list, not copies, so they are fetched again after a rebuild. Faces are found by
// FaceInPlane and passed to AddHole as kernel ids.
void ObjectTreeTest::SetUp() {
    PrefsTest::SetUp();
    ASSERT_TRUE(SYS_InitDialogClasses());
    ASSERT_TRUE(SYS_RegisterWindowClasses());
    ASSERT_TRUE(SYS_CreateFrameWindow());
    gNamedColors = &colours;
    gLayers = new LayerTree(false);
    const String layerName(u"Solids");
    layer = gLayers->CreateLayer(&layerName, kRootLayer, false);
    gLayers->SetWorkLayer(layer);
    gDrawing = &drawing;
    // Only the application state is put back as it was; the other globals set here go back to null
    // in TearDown.
    savedState = gAppState;
    gAppState = &state;
    // A drawing window is current: the tree rebuilds only then.
    state.currentWindow = 0;
    gUndoList = new UndoList;
    gSelection = new SelectionSet;
    ASSERT_EQ(AcisStartModeller(), 1);
}

// The order matters: the explorer command runs first, while the selection, drawing and layers
// behind the tree still exist. The drawing is cleared before the modeller stops, because its
// solids hold kernel bodies, and the layers go after the entities that lie on them.
void ObjectTreeTest::TearDown() {
    ModelExplorerCommand(0, 0);
    SYS_EndScriptedAnswers();
    delete gUndoList;
    gUndoList = nullptr;
    delete gSelection;
    gSelection = nullptr;
    drawing.Clear(true);
    AcisStopModeller();
    gDrawing = nullptr;
    gAppState = savedState;
    delete gLayers;
    gLayers = nullptr;
    gNamedColors = nullptr;
    SYS_DestroyFrameWindow();
    SYS_UnregisterWindowClasses();
    PrefsTest::TearDown();
}

// Checks with EXPECT, since a fatal assertion cannot be used in a function that returns a value.
// Callers therefore assert that the result is not null.
TreeView* ObjectTreeTest::OpenTree() {
    EXPECT_EQ(ModelExplorerCommand(1, kObjectTreePaneId), 1);
    EXPECT_NE(gObjectTreePane, nullptr);
    return gObjectTreePane ? gObjectTreePane->List() : nullptr;
}

// A null entity leaves nothing selected, which gives an empty tree.
void ObjectTreeTest::SelectOnly(DrawingEntity* entity) {
    gSelection->SelectEntity(entity, true, 1, true);
    RefreshObjectTree(0);
}

std::vector<ObjectTreeTest::ShownRow> ObjectTreeTest::Rows() const {
    std::vector<ShownRow> rows;
    if (!gObjectTreePane || !gObjectTreePane->List())
        return rows;
    struct Collect : TreeItemVisitor {
        std::vector<ShownRow>* out = nullptr;
        bool Visit(TreeItem* item, TreeView*) override {
            // The cast is unchecked: it relies on the pane putting only ObjectTreeRow items in its
            // list.
            out->push_back({int(item->GetDepth()), static_cast<ObjectTreeRow*>(item)});
            return true;
        }
    } collect;
    collect.out = &rows;
    TreeView* list = gObjectTreePane->List();
    list->Root().Visit(collect, list, true, true);
    return rows;
}

ObjectTreeRow* ObjectTreeTest::RowOf(const DrawingEntity* entity) const {
    for (const ShownRow& shown : Rows())
        if (shown.row->Entity() == entity)
            return shown.row;
    return nullptr;
}

// A null row gives an empty string, so a comparison fails instead of crashing.
std::string ObjectTreeTest::Label(const TreeItem* row) {
    return row ? Narrow(row->GetLabelText()) : std::string();
}

SolidEntity* ObjectTreeTest::AddCone(const Vec3& base) {
    auto* cone = new SolidEntity;
    cone->attributes.subtype = 160;
    cone->SetPoints(&base, 1);
    cone->paramValues[0] = 2;
    cone->paramValues[1] = 1;
    cone->paramValues[2] = 0;
    cone->paramValues[3] = 3;
    // The solid's direction is the cross product of the axes: (1, 0, 0) x (0, 0, 1) = (0, -1, 0).
    // With its base at the origin the apex is thus at (0, -3, 0).
    cone->xAxis = Vec3{1, 0, 0};
    cone->yAxis = Vec3{0, 0, 1};
    cone->SetLayer(layer);
    EXPECT_GT(cone->Regenerate(), 0);
    drawing.AddEntity(cone);
    return cone;
}

HoleSolid* ObjectTreeTest::AddHole(SolidEntity* parent, int32_t faceId, double radius, double depth, double u,
                                   double v) {
    auto* hole = new HoleSolid(212, 0);
    hole->paramValues[0] = radius;
    hole->paramValues[1] = depth;
    // Placed by its face's parameters relative to the face's box, from 0 to 1 (1000 marks them relative).
    hole->paramValues[5] = 1000 + u;
    hole->paramValues[6] = 1000 + v;
    hole->refId1 = faceId;
    // Catches the -1 of FaceInPlane when no face lay in the plane.
    EXPECT_NE(faceId, -1);
    // Its placement point, where the hole command leaves it: on the face.
    Vec3 at{0, 0, 0}, normal{0, 0, 0};
    EXPECT_TRUE(AcisEvalEntityFace(parent, faceId, 1000 + u, 1000 + v, at, normal));
    hole->SetPoints(&at, 1);
    EXPECT_TRUE(CreateLink(parent, hole, 55, 0, kLinkOwned));
    parent->attributes.ownerState = 1;
    hole->SetLayer(layer);
    drawing.AddEntity(hole);
    // Regenerated last, once the link to the parent, whose body the hole is cut from, is in place.
    EXPECT_GT(hole->Regenerate(), 0);
    return hole;
}

// Returns the first face that fits. A face without vertices never does, and one vertex off the
// plane by 1e-9 or more rules a face out: with y0 = 0, a vertex at the apex, y = -3, is enough.
int32_t ObjectTreeTest::FaceInPlane(SolidEntity* solid, double y0) {
    ENTITY_LIST faces;
    api_get_faces(AcisGetEntity(solid), faces);
    for (int i = 0; i < faces.count(); ++i) {
        ENTITY_LIST vertices;
        api_get_vertices(faces[i], vertices);
        bool inPlane = vertices.count() > 0;
        for (int k = 0; k < vertices.count(); ++k)
            inPlane =
                inPlane && std::fabs(static_cast<VERTEX*>(vertices[k])->geometry()->coords().y() - y0) < 1e-9;
        if (inPlane)
            return AcisGetId(faces[i]);
    }
    return -1;
}

double ObjectTreeTest::Volume(DrawingEntity* solid) {
    double volume = 0;
    AcisGetBodyVolume(static_cast<BODY*>(AcisGetEntity(solid)), &volume);
    return volume;
}

DrawingEntity* ObjectTreeTest::AddLine(const Vec3& a, const Vec3& b) {
    auto* line = new LineEntity(a, b);
    line->SetLayer(layer);
    drawing.AddEntity(line);
    return line;
}

int32_t ObjectTreeTest::Groups() const {
    return gUndoList->CountGroups();
}
