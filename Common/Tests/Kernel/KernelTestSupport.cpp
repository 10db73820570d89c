// Helpers of the kernel tests.
#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Gives the kernel tests a persistent integer id on entities and short wrappers for common
// queries. NumberBody attaches TestId attributes, IdOf finds them again by this type number, and
// the attribute's own hooks carry ids through splits, merges, copies and saving. The number is
// shared by the registration below, identity and IdOf, so all three must use this one variable.
// The wrappers that build or measure mostly report a failed call as a test failure and still
// return a value.
int gTestIdType = -1;

// Must read exactly what TestId::save writes, one integer; a field added to one has to be added to
// the other in the same order. The attribute is made without an owner.
ATTRIB* RestoreTestId() {
    return new TestId(nullptr, read_int());
}

const restore_def gTestIdDef("test_id", &gTestIdType, &RestoreTestId);

std::vector<ENTITY*> ToVector(const ENTITY_LIST& list) {
    std::vector<ENTITY*> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list[i]);
    return out;
}

} // namespace

// Level 0 asks for the most derived type and level 3 is this class's own depth, so both give the
// same number. Levels 1 and 2 belong to the base classes, and a level outside 0 to 3 gives -1.
int TestId::identity(int level) const {
    if (level == 0 || level == 3)
        return gTestIdType;
    return level > 0 && level < 3 ? ATTRIB_TSL::identity(level) : -1;
}

// The id moves only when its owner is going away and the survivor has none. A dying face with id 3
// hands it to an unnumbered one, but a survivor with id 5 keeps 5.
void TestId::merge_owner(ENTITY* other, logical deleted) {
    if (other && deleted && IdOf(other) == -1)
        move(other);
}

int IdOf(const ENTITY* e) {
    auto* a = static_cast<TestId*>(find_attrib(e, ATTRIB_TSL_TYPE, gTestIdType));
    return a ? a->id : -1;
}

// The new attributes are not stored here because the constructor passes each one its owner. Edge
// ids start at 101, so they stay apart from face ids on bodies of up to 100 faces.
void NumberBody(BODY* body) {
    int n = 1;
    for (ENTITY* f : Faces(body))
        new TestId(f, n++);
    n = 101;
    for (ENTITY* e : Edges(body))
        new TestId(e, n++);
}

std::vector<ENTITY*> Faces(ENTITY* e) {
    ENTITY_LIST list;
    api_get_faces(e, list);
    return ToVector(list);
}

std::vector<ENTITY*> Edges(ENTITY* e) {
    ENTITY_LIST list;
    api_get_edges(e, list);
    return ToVector(list);
}

std::vector<ENTITY*> Vertices(ENTITY* e) {
    ENTITY_LIST list;
    api_get_vertices(e, list);
    return ToVector(list);
}

double Volume(BODY* body) {
    // The outcome is not checked; a call that writes no volume shows up as -1, which no solid
    // measures.
    double volume = -1, accuracy = 0;
    SPAposition centroid;
    tensor inertia;
    double moments[3];
    SPAunit_vector axes[3];
    api_body_mass_pr(body, SPAposition(), z_axis, 2, 0.001, volume, centroid, inertia, moments, axes,
                     accuracy);
    return volume;
}

BODY* NumberedCube(double size) {
    BODY* body = nullptr;
    EXPECT_TRUE(api_make_cuboid(size, size, size, body).ok());
    NumberBody(body);
    return body;
}

// The body's transform is not applied: an edge of Box(2, 2, 2, (10, 0, 0)) has its middle between
// -1 and 1 in x, not near 10. EdgeWithMiddleAt compares in the same space.
SPAposition EdgeMiddle(ENTITY* edge) {
    const curve& c = static_cast<EDGE*>(edge)->geometry()->equation();
    double a = 0, b = 0;
    c.param_range(a, b);
    return c.eval_position((a + b) / 2);
}

EDGE* EdgeWithMiddleAt(ENTITY* body, double x, double y, double z) {
    for (ENTITY* e : Edges(body)) {
        SPAposition m = EdgeMiddle(e);
        if (std::fabs(m.x() - x) < 1e-6 && std::fabs(m.y() - y) < 1e-6 && std::fabs(m.z() - z) < 1e-6)
            return static_cast<EDGE*>(e);
    }
    return nullptr;
}

ENTITY_LIST EntityListOf(std::initializer_list<ENTITY*> entities) {
    ENTITY_LIST list;
    for (ENTITY* e : entities)
        list.add(e);
    return list;
}

BODY* Box(double w, double d, double h, const SPAvector& centre) {
    BODY* b = nullptr;
    EXPECT_TRUE(api_make_cuboid(w, d, h, b).ok());
    EXPECT_TRUE(api_apply_transf(b, translate_transf(centre)).ok());
    return b;
}

double Area(ENTITY* e) {
    double area = 0, accuracy = 0;
    EXPECT_TRUE(api_ent_area(e, 0.001, area, accuracy).ok());
    return area;
}

double Distance(ENTITY* e, const SPAposition& p) {
    SPAposition foot;
    double distance = -1;
    EXPECT_TRUE(api_entity_point_distance(e, p, foot, distance).ok());
    return distance;
}

std::vector<int> Ids(const std::vector<ENTITY*>& entities) {
    std::vector<int> out;
    for (ENTITY* e : entities)
        out.push_back(IdOf(e));
    return out;
}

EDGE* Line(double x0, double y0, double x1, double y1) {
    EDGE* edge = nullptr;
    EXPECT_TRUE(api_mk_ed_line(SPAposition(x0, y0, 0), SPAposition(x1, y1, 0), edge).ok());
    return edge;
}

// The detail is optional at two levels, the info and its text, so both are tested before falling
// back to the general message.
std::string Detail(const outcome& result) {
    const error_info* info = result.get_error_info();
    return info && info->detail() ? info->detail() : find_err_mess(result.error_number());
}

std::string Why(const outcome& result) {
    const error_info* info = result.get_error_info();
    return std::to_string(result.error_number()) + " " + (info && info->detail() ? info->detail() : "");
}
