// Stitching: sews a second body into the first along their common edges; a closed result becomes a solid.
#include "Kernel/KernelPrivate.h"

#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <NCollection_DataMap.hxx>
#include <ShapeFix_Solid.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include <algorithm>

namespace {

// What the sewing's replacements make of a sub-shape, as the sewing itself answers it, found without
// rebuilding: the sewing's own answer rebuilds an empty copy of each face, wire and edge on the way to
// learn that nothing below it changed. The replacements are followed to their last one; a shape none of
// whose parts is replaced is its own answer, and only a shape with a replaced part below it is handed to
// the sewing's rebuild.
class SewnParts {
public:
    explicit SewnParts(const BRepBuilderAPI_Sewing& sew) : sew_(sew), reshape_(sew.GetContext()) {
        // Another kind of replacement record may rebuild differently: its answers are asked for as they are.
        if (!reshape_.IsNull() && reshape_->DynamicType() == STANDARD_TYPE(BRepTools_ReShape)) {
            plain_ = true;
            location_ = reshape_->ModeConsiderLocation();
        }
    }

    TopoDS_Shape Result(const TopoDS_Shape& part) {
        if (!plain_)
            return sew_.ModifiedSubShape(part);
        TopoDS_Shape last = part;
        if (!Last(last))
            return TopoDS_Shape();
        if (last.ShapeType() == TopAbs_VERTEX || Unchanged(last))
            return last;
        return sew_.ModifiedSubShape(part);
    }

private:
    bool Replaced(const TopoDS_Shape& now, const TopoDS_Shape& before) const {
        return location_ ? !now.IsPartner(before) : !now.IsSame(before);
    }

    // Follows the replacements of the shape to the last; false when it was removed.
    bool Last(TopoDS_Shape& shape) const {
        for (;;) {
            const TopoDS_Shape next = reshape_->Value(shape);
            if (next.IsNull())
                return false;
            if (!Replaced(next, shape))
                return true;
            shape = next;
        }
    }

    // True when no part below the shape is replaced or removed.
    bool Unchanged(const TopoDS_Shape& shape) {
        if (const bool* known = unchanged_.Seek(shape))
            return *known;
        bool same = true;
        for (TopoDS_Iterator it(shape, Standard_False); same && it.More(); it.Next()) {
            const TopoDS_Shape& part = it.Value();
            const TopoDS_Shape now = reshape_->Value(part);
            same = !now.IsNull() && !Replaced(now, part) &&
                   (part.ShapeType() == TopAbs_VERTEX || Unchanged(part));
        }
        unchanged_.Bind(shape, same);
        return same;
    }

    const BRepBuilderAPI_Sewing& sew_;
    Handle(BRepTools_ReShape) reshape_;
    bool plain_ = false;
    bool location_ = false;
    NCollection_DataMap<TopoDS_Shape, bool, TopTools_ShapeMapHasher> unchanged_;
};

} // namespace

namespace {

// Records in the history what the sewing made of each part listed (an indexed map of parts, numbered from
// 1), where that is another shape.
template <class Parts>
void AddSewn(BRepTools_History& history, SewnParts& sewn, const Parts& parts) {
    for (int i = 1; i <= parts.Extent(); ++i) {
        const TopoDS_Shape now = sewn.Result(parts(i));
        if (!now.IsNull() && !now.IsSame(parts(i)))
            history.AddModified(parts(i), now);
    }
}

} // namespace

// What the sewing made of each face, edge and vertex of the inputs (also used by healing's stitch step).
Handle(BRepTools_History)
    SewingHistory(const BRepBuilderAPI_Sewing& sew, const TopoDS_Shape& a, const TopoDS_Shape& b) {
    Handle(BRepTools_History) history = new BRepTools_History;
    SewnParts sewn(sew);
    for (const TopoDS_Shape* s : {&a, &b})
        for (TopAbs_ShapeEnum kind : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
            TopTools_IndexedMapOfShape parts;
            TopExp::MapShapes(*s, kind, parts);
            AddSewn(*history, sewn, parts);
        }
    return history;
}

// The same for the faces, edges and vertices of a body sewn on its own, taken from the body's own lists of
// them rather than found again.
Handle(BRepTools_History) SewingHistory(const BRepBuilderAPI_Sewing& sew, const Topology& sewn) {
    Handle(BRepTools_History) history = new BRepTools_History;
    SewnParts parts(sew);
    for (HandleKind kind : {kFace, kEdge, kVertex})
        AddSewn(*history, parts, sewn.maps[kind]);
    return history;
}

namespace {

// Closed shells become solids that face outward; the rest stays as it is.
TopoDS_Shape SolidifySewn(const TopoDS_Shape& sewn) {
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
        Commit(body1, SolidifySewn(sewn), history, {body2});
    });
}
