// The set-up of the object tree tests: the model explorer's window over a frame, a drawing of its own with
// layers, a selection and an undo list, the kernel started, and cones with holes in their histories.
#pragma once

#include "Dialogs/ObjectTreePane.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "PrefsTestSupport.h"
#include "UserIo/NamedColorTable.h"

#include <string>
#include <vector>

class HoleSolid;
class SolidEntity;
class SurfaceEntity;

class ObjectTreeTest : public PrefsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The explorer opened on its object tree tab; the tree list.
    TreeView* OpenTree();
    // Selects the entity alone, as a click in the drawing does, and rebuilds the tree.
    void SelectOnly(DrawingEntity* entity);
    // The rows of the tree in walk order, collapsed ones too, with their depth.
    struct ShownRow {
        int depth;
        ObjectTreeRow* row;
    };
    std::vector<ShownRow> Rows() const;
    // The first row of the entity in walk order; null for none.
    ObjectTreeRow* RowOf(const DrawingEntity* entity) const;
    static std::string Label(const TreeItem* row);

    // A cone lying along -y from the point, its base (radius 2, facing +y) at the point's y; height 3.
    SolidEntity* AddCone(const Vec3& base = Vec3{0, 0, 0});
    // A blind hole at (u, v) of the face of the parent (0.5, 0.5 its middle), made as the hole command makes
    // one: the parent's next feature, the parent consumed. Regenerated.
    HoleSolid* AddHole(SolidEntity* parent, int32_t faceId, double radius, double depth, double u = 0.5,
                       double v = 0.5);
    // The id of the face of the solid whose vertices all lie in the plane y = y0; -1 for none.
    static int32_t FaceInPlane(SolidEntity* solid, double y0);
    static double Volume(DrawingEntity* solid);
    // A curve (a line from a to b) added to the drawing.
    DrawingEntity* AddLine(const Vec3& a, const Vec3& b);
    int32_t Groups() const;

    NamedColorTable colours;
    EntityList drawing;
    AppState state;
    AppState* savedState = nullptr;
    // The work layer, on which the fixture's entities lie.
    uint16_t layer = 0;
};

constexpr double kTreePi = 3.14159265358979323846;
// The cone of the tests: base radius 2, pointed, 3 high.
constexpr double kConeVolume = kTreePi * 3 * 4 / 3;
