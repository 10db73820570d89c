// Stitching: sews a second body into the first along their common edges; a closed result becomes a solid.
#include "Kernel/KernelPrivate.h"

#include <BRepBuilderAPI_Sewing.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ShapeFix_Solid.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include <algorithm>

// What the sewing made of each face, edge and vertex of the inputs (also used by healing's stitch step).
Handle(BRepTools_History)
    SewingHistory(const BRepBuilderAPI_Sewing& sew, const TopoDS_Shape& a, const TopoDS_Shape& b) {
    Handle(BRepTools_History) history = new BRepTools_History;
    for (const TopoDS_Shape* s : {&a, &b})
        for (TopAbs_ShapeEnum kind : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
            TopTools_IndexedMapOfShape parts;
            TopExp::MapShapes(*s, kind, parts);
            // One look-up a part: asking first whether it was modified rebuilds the same answer twice.
            for (int i = 1; i <= parts.Extent(); ++i) {
                const TopoDS_Shape now = sew.ModifiedSubShape(parts(i));
                if (!now.IsNull() && !now.IsSame(parts(i)))
                    history->AddModified(parts(i), now);
            }
        }
    return history;
}

namespace {

// Closed shells become solids that face outward; the rest stays as it is.
TopoDS_Shape Solidify(const TopoDS_Shape& sewn) {
    BRep_Builder builder;
    TopoDS_Compound out;
    builder.MakeCompound(out);
    int solids = 0, parts = 0;
    TopoDS_Shape single;
    for (TopExp_Explorer ex(sewn, TopAbs_SHELL); ex.More(); ex.Next(), ++parts) {
        TopoDS_Shell shell = TopoDS::Shell(ex.Current());
        single = shell;
        if (BRep_Tool::IsClosed(shell)) {
            single = ShapeFix_Solid().SolidFromShell(shell);
            ++solids;
        }
        builder.Add(out, single);
    }
    for (TopExp_Explorer ex(sewn, TopAbs_FACE, TopAbs_SHELL); ex.More(); ex.Next(), ++parts)
        builder.Add(out, ex.Current());
    if (solids == 0)
        return sewn;
    return parts == 1 ? single : TopoDS_Shape(out);
}

} // namespace

outcome api_stitch(BODY* body1, BODY* body2, logical) {
    return Guarded([&] {
        CheckBody(body1);
        CheckBody(body2);
        if (body1 == body2)
            Fail(KERN_WRONG_TYPE, "a body cannot be stitched to itself", body1);
        PlacementAlign aligned(body2, body1);
        BRepBuilderAPI_Sewing sew(std::max(1e-5, SPAresabs));
        sew.Add(Data(body1).shape);
        sew.Add(aligned.Shape());
        Handle(InterruptProgress) progress = new InterruptProgress;
        sew.Perform(progress->Start());
        progress->RaiseIfInterrupted();
        TopoDS_Shape sewn = sew.SewedShape();
        if (sewn.IsNull())
            Fail(KERN_STITCH_FAILED, nullptr, body1);
        Handle(BRepTools_History) history = SewingHistory(sew, Data(body1).shape, aligned.Shape());
        aligned.Keep();
        Commit(body1, Solidify(sewn), history, {body2});
    });
}
