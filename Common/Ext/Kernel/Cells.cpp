// The general boolean and the cells of a body: the cellular union is the engine's cells builder, keeping
// every region the two bodies bound; each cell is copied out as a body of its own.
#include "Kernel/Cells.h"

#include "Kernel/KernelPrivate.h"

#include <BOPAlgo_CellsBuilder.hxx>
#include <TopoDS_Iterator.hxx>

#include <sstream>

std::vector<TopoDS_Shape> Pieces(const TopoDS_Shape& shape);

namespace {

bool gCellularUnionFailing = false;

// The cells of one body, held by an attribute so that they go with the body. Copies of the body get none.
class CellsAttrib : public ATTRIB {
public:
    explicit CellsAttrib(ENTITY* owner) : ATTRIB(owner) {}
    std::vector<std::unique_ptr<CELL>> cells;
};

CellsAttrib* CellsOf(const ENTITY* body) {
    for (ATTRIB* a = body->attrib(); a; a = a->next())
        if (auto* cells = dynamic_cast<CellsAttrib*>(a))
            return cells;
    return nullptr;
}

TopTools_ListOfShape ListOf(std::initializer_list<TopoDS_Shape> shapes) {
    TopTools_ListOfShape list;
    for (const TopoDS_Shape& s : shapes)
        list.Append(s);
    return list;
}

// The blank becomes every region of the two bodies, one solid each; the tool is used up. Runs inside the
// guard.
void CellularUnion(BODY* tool, BODY* blank) {
    if (gCellularUnionFailing)
        Fail(KERN_BOOLEAN_FAILED, "cellular unions are made to fail", blank);
    PlacementAlign aligned(tool, blank);
    const TopoDS_Shape toolShape = aligned.Shape();
    const TopoDS_Shape blankShape = Data(blank).shape;
    BOPAlgo_CellsBuilder builder;
    builder.SetArguments(ListOf({toolShape, blankShape}));
    builder.SetRunParallel(Standard_False);
    // A caller that loosened the resolution for a retry gets a fuzzier split.
    if (SPAresabs > 1e-6)
        builder.SetFuzzyValue(SPAresabs);
    Handle(InterruptProgress) progress = new InterruptProgress;
    builder.Perform(progress->Start());
    progress->RaiseIfInterrupted();
    if (builder.HasErrors()) {
        std::ostringstream why;
        builder.DumpErrors(why);
        Fail(KERN_BOOLEAN_FAILED, why.str().c_str(), blank);
    }
    // The regions in a fixed order, whatever order the engine finds them in: the tool's alone, then the
    // ones inside both, then the blank's alone.
    const TopTools_ListOfShape none;
    const std::pair<TopTools_ListOfShape, TopTools_ListOfShape> classes[] = {
        {ListOf({toolShape}), ListOf({blankShape})},
        {ListOf({toolShape, blankShape}), none},
        {ListOf({blankShape}), ListOf({toolShape})},
    };
    std::vector<TopoDS_Shape> regions;
    for (const auto& [take, avoid] : classes) {
        builder.RemoveAllFromResult();
        builder.AddToResult(take, avoid, 0, Standard_False);
        for (TopoDS_Iterator it(builder.Shape()); it.More(); it.Next()) {
            bool listed = false;
            for (const TopoDS_Shape& r : regions)
                listed = listed || r.IsSame(it.Value());
            if (!listed)
                regions.push_back(it.Value());
        }
    }
    // The history of the split faces and edges runs to the whole result.
    builder.RemoveAllFromResult();
    builder.AddAllToResult(0, Standard_False);
    if (builder.HasErrors() || regions.empty())
        Fail(KERN_BOOLEAN_FAILED, "the bodies gave no regions", blank);
    aligned.Keep();
    Commit(blank, SingleOrCompound(regions), builder.History(), {tool});
}

outcome BooleanOfType(BOOL_TYPE type, BODY* tool, BODY* blank) {
    switch (type) {
    case BOOL_UNION:
        return api_unite(tool, blank);
    case BOOL_INTERSECTION:
        return api_intersect(tool, blank);
    case BOOL_SUBTRACTION:
        return api_subtract(tool, blank);
    case BOOL_CELLULAR_UNION:
        return Guarded([&] {
            CheckBody(tool);
            CheckBody(blank);
            if (tool == blank)
                Fail(KERN_WRONG_TYPE, "a body cannot be combined with itself", tool);
            for (BODY* body : {tool, blank})
                if (Data(body).topology->lists[kFace].empty())
                    Fail(KERN_EMPTY_BODY, nullptr, body);
            CellularUnion(tool, blank);
        });
    }
    return Guarded([] { Fail(KERN_BAD_SIZE, "no such boolean"); });
}

} // namespace

void set_cellular_union_failing(logical on) {
    gCellularUnionFailing = on != 0;
}

BODY* CELL::body() const {
    return static_cast<BODY*>(Data(this).root);
}

outcome api_boolean(BODY* tool, BODY* blank, BOOL_TYPE type, NDBOOL_KEEP keep, BODY*& result) {
    result = nullptr;
    if (keep < NDBOOL_KEEP_NEITHER || keep > NDBOOL_KEEP_BOTH)
        return Guarded([] { Fail(KERN_BAD_SIZE, "no such keep form"); });
    BODY* usedTool = tool;
    BODY* usedBlank = blank;
    // The bodies to keep are worked on as copies, which a failure deletes again.
    if (keep == NDBOOL_KEEP_TOOL || keep == NDBOOL_KEEP_BOTH) {
        const outcome copied = api_copy_body(tool, usedTool);
        if (!copied.ok())
            return copied;
    }
    if (keep == NDBOOL_KEEP_BLANK || keep == NDBOOL_KEEP_BOTH) {
        const outcome copied = api_copy_body(blank, usedBlank);
        if (!copied.ok()) {
            if (usedTool != tool)
                api_del_entity(usedTool);
            return copied;
        }
    }
    const outcome made = BooleanOfType(type, usedTool, usedBlank);
    if (!made.ok()) {
        if (usedTool != tool)
            api_del_entity(usedTool);
        if (usedBlank != blank)
            api_del_entity(usedBlank);
        return made;
    }
    result = usedBlank;
    return made;
}

outcome api_ct_attach(const ENTITY_LIST& bodies) {
    return Guarded([&] {
        if (bodies.count() == 0)
            Fail(KERN_EMPTY_LIST, "no bodies to give cells");
        for (int i = 0; i < bodies.count(); ++i)
            CheckBody(bodies[i]);
        for (int i = 0; i < bodies.count(); ++i) {
            ENTITY* body = bodies[i];
            if (CellsAttrib* old = CellsOf(body))
                old->lose();
            auto* cells = new CellsAttrib(body);
            for (const TopoDS_Shape& region : Pieces(Data(body).shape)) {
                auto cell = std::make_unique<CELL>();
                Data(cell.get()).shape = region;
                Data(cell.get()).root = body;
                cells->cells.push_back(std::move(cell));
            }
        }
    });
}

void get_all_cells(const ENTITY_LIST& bodies, ENTITY_LIST& cells) {
    for (int i = 0; i < bodies.count(); ++i)
        if (is_BODY(bodies[i]) && !bodies[i]->is_dead())
            if (CellsAttrib* held = CellsOf(bodies[i]))
                for (const auto& cell : held->cells)
                    cells.add(cell.get());
}

outcome api_ct_copy_cell(CELL* cell, BODY*& piece) {
    piece = nullptr;
    return Guarded([&] {
        CheckEntity(cell);
        if (cell->identity() != CELL_TYPE)
            Fail(KERN_WRONG_TYPE, "a cell was expected", cell);
        BODY* body = cell->body();
        CheckBody(body);
        const std::vector<TopoDS_Shape> regions = Pieces(Data(body).shape);
        size_t place = regions.size();
        for (size_t i = 0; i < regions.size() && place == regions.size(); ++i)
            if (regions[i].IsSame(Data(cell).shape))
                place = i;
        if (place == regions.size())
            Fail(KERN_DEAD_ENTITY, "the cell's region is no longer in its body", cell);
        // A copy of the whole body cut down to the region, so that its faces and edges keep copies of
        // the attributes the body's own carry.
        BODY* copy = nullptr;
        const outcome copied = api_copy_body(body, copy);
        if (!copied.ok())
            sys_error(copied.error_number());
        Commit(copy, Pieces(Data(copy).shape)[place], nullptr);
        piece = copy;
    });
}
