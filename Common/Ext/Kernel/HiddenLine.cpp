// Interactive hidden lines over the engine's polygonal hidden-line algorithm: each body is copied,
// meshed and projected, and the algorithm's straight pieces come back as visible or hidden segments that
// name the body edge they lie on.
#include "Kernel/HiddenLine.h"

#include "Kernel/KernelPrivate.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <HLRAlgo_EdgeIterator.hxx>
#include <HLRAlgo_EdgeStatus.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_PolyAlgo.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_TShape.hxx>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

// The segments of the last computation; the caller's list points into them.
std::vector<std::unique_ptr<ihl_segment>>& LastSegments() {
    static std::vector<std::unique_ptr<ihl_segment>> segments;
    return segments;
}

// What a piece of the algorithm's output lies on: the body, and the body's edge (null for a face).
struct PieceOwner {
    BODY* body;
    EDGE* edge;
};

SPAposition Between(const gp_XYZ& a, const gp_XYZ& b, double t) {
    const gp_XYZ p = a + (b - a) * t;
    return SPAposition(p.X(), p.Y(), p.Z());
}

} // namespace

outcome api_initialize_interactive_hidden_line() {
    return outcome();
}

outcome api_ihl_compute(const ENTITY_LIST& bodies, void*, const SPAposition& eye, const SPAposition& target,
                        logical perspective, logical no_hidden, logical, logical silhouettes, logical,
                        ENTITY_LIST& segments) {
    return Guarded([&] {
        CheckFinite(eye, "eye point");
        CheckFinite(target, "target point");
        const SPAvector sight = eye - target;
        if (sight.len() <= SPAresabs)
            Fail(KERN_ZERO_VECTOR, "eye and target coincide");
        if (bodies.count() == 0)
            Fail(KERN_EMPTY_LIST, "no bodies to draw");
        for (int i = 0; i < bodies.count(); ++i) {
            CheckBody(bodies[i]);
        }

        // The viewing frame looks from its +Z towards its origin at the target.
        const gp_Dir towardsEye(sight.x(), sight.y(), sight.z());
        const gp_Ax2 frame(gp_Pnt(target.x(), target.y(), target.z()), towardsEye);
        const HLRAlgo_Projector projector =
            perspective ? HLRAlgo_Projector(frame, sight.len()) : HLRAlgo_Projector(frame);

        Handle(HLRBRep_PolyAlgo) algo = new HLRBRep_PolyAlgo;
        std::map<const TopoDS_TShape*, PieceOwner> owners;
        for (int i = 0; i < bodies.count(); ++i) {
            BODY* body = static_cast<BODY*>(bodies[i]);
            // The algorithm works on faces; a wire body would throw it off its ranges, and hides nothing.
            if (Data(body).topology->lists[kFace].empty())
                continue;
            // A copy, so that meshing for hidden lines never changes the body's own facets.
            const TopoDS_Shape copy =
                BRepBuilderAPI_Copy(PlacedShape(body), Standard_True, Standard_False).Shape();
            BRepMesh_IncrementalMesh mesher(copy, 0.001 * BoxSize(copy), Standard_False, 0.2);
            if (!mesher.IsDone())
                Fail(KERN_FACET_FAILED, "the body could not be meshed for hidden lines", body);
            // The copy has the body's structure, so its edges come in the order of the body's edges.
            TopTools_IndexedMapOfShape edges, faces;
            TopExp::MapShapes(copy, TopAbs_EDGE, edges);
            TopExp::MapShapes(copy, TopAbs_FACE, faces);
            const std::vector<ENTITY*>& handles = Data(body).topology->lists[kEdge];
            const bool sameEdges = edges.Extent() == static_cast<int>(handles.size());
            for (int k = 1; k <= edges.Extent(); ++k)
                owners[edges(k).TShape().get()] = {body,
                                                   sameEdges ? static_cast<EDGE*>(handles[k - 1]) : nullptr};
            for (int k = 1; k <= faces.Extent(); ++k)
                owners[faces(k).TShape().get()] = {body, nullptr};
            algo->Load(copy);
        }
        if (algo->NbShapes() == 0)
            return;
        algo->Projector(projector);
        algo->Update();

        std::vector<std::unique_ptr<ihl_segment>> made;
        for (algo->InitHide(); algo->MoreHide(); algo->NextHide()) {
            HLRAlgo_EdgeStatus status;
            TopoDS_Shape piece;
            Standard_Boolean reg1 = Standard_False, regn = Standard_False, outline = Standard_False,
                             internal = Standard_False;
            const HLRAlgo_BiPoint::PointsT& points = algo->Hide(status, piece, reg1, regn, outline, internal);
            // Seams and lines inside smooth surfaces are not edges a user sees; a face's outline comes
            // marked as both inside and outline.
            if (piece.IsNull() || ((internal || regn) && !outline))
                continue;
            const auto found = owners.find(piece.TShape().get());
            if (found == owners.end())
                continue;
            const PieceOwner owner = found->second;
            // A piece on a face, not on an edge, is an outline of that curved face.
            if (!owner.edge && !silhouettes)
                continue;
            const auto add = [&](double start, double end, int visibility) {
                made.push_back(std::make_unique<ihl_segment>(Between(points.Pnt1, points.Pnt2, start),
                                                             Between(points.Pnt1, points.Pnt2, end),
                                                             owner.edge, owner.body, visibility));
            };
            double start, end;
            Standard_ShortReal startTol, endTol;
            HLRAlgo_EdgeIterator it;
            for (it.InitVisible(status); it.MoreVisible(); it.NextVisible()) {
                it.Visible(start, startTol, end, endTol);
                add(start, end, 1);
            }
            for (it.InitHidden(status); !no_hidden && it.MoreHidden(); it.NextHidden()) {
                it.Hidden(start, startTol, end, endTol);
                add(start, end, 0);
            }
        }
        std::vector<std::unique_ptr<ihl_segment>>& kept = LastSegments();
        kept = std::move(made);
        for (const auto& segment : kept)
            segments.add(segment.get());
    });
}
