// The engine's checked marks of a body's shapes, which a save must neither write nor lose.
#include "KernelTestSupport.h"

#include "Kernel/KernelPrivate.h"

#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_TShape.hxx>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Saved(BODY* body, bool text) {
    FILE* f = std::tmpfile();
    EXPECT_TRUE(api_save_entity_list(f, text, EntityListOf({body})).ok());
    std::string bytes;
    std::rewind(f);
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        bytes.append(buf, n);
    std::fclose(f);
    return bytes;
}

// Every shape of the body, at every level: solid, shell, face, wire, edge, vertex.
std::vector<Handle(TopoDS_TShape)> AllShapes(BODY* body) {
    TopTools_IndexedMapOfShape all;
    TopExp::MapShapes(Data(body).shape, all);
    std::vector<Handle(TopoDS_TShape)> shapes;
    for (int i = 1; i <= all.Extent(); ++i)
        shapes.push_back(all(i).TShape());
    return shapes;
}

// A body whose shapes are marked checked, some or all, saves as the same body unmarked does, and keeps
// its marks: a body meshed or not, read or made here, saves alike.
TEST(KernelSaveCheckedMarks, MarksOfAnyShapeLeaveTheBytesAloneAndStay) {
    for (bool text : {false, true}) {
        SCOPED_TRACE(text ? "text" : "binary");
        BODY* body = Box(2, 3, 4, SPAvector(0, 0, 0));
        const std::vector<Handle(TopoDS_TShape)> shapes = AllShapes(body);
        ASSERT_GT(shapes.size(), 20u);
        for (const Handle(TopoDS_TShape) & shape : shapes)
            shape->Checked(Standard_False);
        const std::string unmarked = Saved(body, text);
        // Each level's shapes marked in turn (the solid, shells, ... down to the vertices), then all.
        for (size_t mark = 0; mark <= shapes.size(); ++mark) {
            for (size_t i = 0; i < shapes.size(); ++i)
                shapes[i]->Checked(mark == shapes.size() || i == mark ? Standard_True : Standard_False);
            EXPECT_EQ(Saved(body, text), unmarked) << "shape " << mark;
            for (size_t i = 0; i < shapes.size(); ++i)
                EXPECT_EQ(shapes[i]->Checked() != 0, mark == shapes.size() || i == mark) << i;
        }
        api_del_entity(body);
    }
}

} // namespace
