// Helpers of the kernel tests: an id attribute like the program's own, and small queries.
#pragma once

#include "Kernel/Api.h"

#include <initializer_list>
#include <string>
#include <vector>

constexpr double kPi = 3.14159265358979323846;

// A saved integer id that a split copies and a merge hands to a survivor without one.
class TestId : public ATTRIB_TSL {
public:
    TestId(ENTITY* owner, int id) : ATTRIB_TSL(owner), id(id) {}
    int identity(int level = 0) const override;
    const char* type_name() const override { return "test_id"; }
    ATTRIB* make_copy() const override { return new TestId(nullptr, id); }
    void split_owner(ENTITY* piece) override {
        if (piece)
            new TestId(piece, id);
    }
    void merge_owner(ENTITY* other, logical deleted) override;
    void save() const override { write_int(id); }
    int id;
};

// The entity's id, or -1.
int IdOf(const ENTITY* e);
// Gives faces ids 1, 2, ... and edges 101, 102, ... in the kernel's order.
void NumberBody(BODY* body);
std::vector<ENTITY*> Faces(ENTITY* e);
std::vector<ENTITY*> Edges(ENTITY* e);
std::vector<ENTITY*> Vertices(ENTITY* e);
double Volume(BODY* body);
// A size x size x size cube centred at the origin, numbered.
BODY* NumberedCube(double size = 10);
// The point at the middle of the edge's range, in its body's own space.
SPAposition EdgeMiddle(ENTITY* edge);
// The edge of the body whose middle lies at the point; null when none does.
EDGE* EdgeWithMiddleAt(ENTITY* body, double x, double y, double z);
ENTITY_LIST EntityListOf(std::initializer_list<ENTITY*> entities);
// A w x d x h block centred on the point, placed there by its transform.
BODY* Box(double w, double d, double h, const SPAvector& centre);
// The entity's area to 0.001, expected to be measured.
double Area(ENTITY* e);
// The distance from the point to the entity, expected to be measured (-1 when it is not).
double Distance(ENTITY* e, const SPAposition& p);
// The ids of the entities (IdOf), in order.
std::vector<int> Ids(const std::vector<ENTITY*>& entities);
// A straight edge in z = 0, expected to be made.
EDGE* Line(double x0, double y0, double x1, double y1);
// The failure's own detail, or the message of its number.
std::string Detail(const outcome& result);
// The failure's number and detail.
std::string Why(const outcome& result);
