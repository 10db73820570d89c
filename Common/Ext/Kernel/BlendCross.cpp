// The cross blend between two entities of a body: round marks on the seam edges where a face of one
// meets a face of the other, sheets that only cross split where they cross and trimmed first.
#include "Kernel/Blends.h"

#include "Kernel/BlendsPrivate.h"
#include "Kernel/KernelPrivate.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_BuilderAlgo.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace {

// Faces of two normals closer than this (radians) meet smoothly: no seam of either kind.
constexpr double kCrossSmoothAngle = 1e-3;

// The edges of the shape, each with its distinct faces.
struct CrossEdgeFaces {
    TopoDS_Edge edge;
    std::vector<TopoDS_Face> faces;
};

std::vector<CrossEdgeFaces> CrossEdgesWithFaces(const TopoDS_Shape& shape) {
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(shape, TopAbs_EDGE, edges);
    std::vector<CrossEdgeFaces> out(edges.Extent());
    for (int i = 1; i <= edges.Extent(); ++i)
        out[i - 1].edge = TopoDS::Edge(edges(i));
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
            const int i = edges.FindIndex(e.Current());
            if (i == 0)
                continue;
            std::vector<TopoDS_Face>& around = out[i - 1].faces;
            if (std::none_of(around.begin(), around.end(),
                             [&](const TopoDS_Face& g) { return g.IsSame(face); }))
                around.push_back(face);
        }
    }
    return out;
}

// The faces an entity of the blend stands for: a face itself, an edge the faces that meet there.
void CrossEntityFaces(ENTITY* entity, ENTITY* body, TopTools_IndexedMapOfShape& faces) {
    CheckEntity(entity);
    if (RootOf(entity) != body)
        Fail(KERN_WRONG_TYPE, "a cross blend joins entities of the body it is set on", entity);
    if (is_FACE(entity)) {
        faces.Add(ShapeOf(entity));
        return;
    }
    if (!is_EDGE(entity))
        Fail(KERN_WRONG_TYPE, "a cross blend joins faces or edges", entity);
    for (const CrossEdgeFaces& e : CrossEdgesWithFaces(Data(body).shape))
        if (e.edge.IsSame(ShapeOf(entity)))
            for (const TopoDS_Face& f : e.faces)
                faces.Add(f);
}

// The middle of the edge's range.
double CrossMidParameter(const TopoDS_Edge& edge) {
    BRepAdaptor_Curve c(edge);
    return (c.FirstParameter() + c.LastParameter()) / 2;
}

// How the two faces meet at the middle of the edge: bl_convex, bl_concave, or unset when smoothly.
bl_convexity CrossConvexity(const TopoDS_Edge& edge, const TopoDS_Face& a, const TopoDS_Face& b) {
    const double t = CrossMidParameter(edge);
    gp_Vec na, nb;
    if (!BlendNormalAt(a, edge, t, na) || !BlendNormalAt(b, edge, t, nb) || na.Angle(nb) < kCrossSmoothAngle)
        return bl_convexity_unset;
    return na.Crossed(nb).Dot(BlendTangentInFace(a, edge, t)) > 0 ? bl_convex : bl_concave;
}

// The direction from the edge's middle into the face, square to the edge.
bool CrossIntoFace(const TopoDS_Edge& edge, const TopoDS_Face& face, gp_Vec& into) {
    const double t = CrossMidParameter(edge);
    gp_Vec n;
    if (!BlendNormalAt(face, edge, t, n))
        return false;
    into = n.Crossed(BlendTangentInFace(face, edge, t));
    return into.Magnitude() > 1e-12;
}

// The seam edges of the shape: two faces, one of each set, meeting as asked.
std::vector<TopoDS_Edge> CrossSeams(const TopoDS_Shape& shape, const TopTools_IndexedMapOfShape& first,
                                    const TopTools_IndexedMapOfShape& second, bl_convexity convexity,
                                    bool* anyJoin) {
    std::vector<TopoDS_Edge> seams;
    for (const CrossEdgeFaces& e : CrossEdgesWithFaces(shape)) {
        if (e.faces.size() != 2)
            continue;
        const TopoDS_Face& a = e.faces[0];
        const TopoDS_Face& b = e.faces[1];
        if (!((first.Contains(a) && second.Contains(b)) || (first.Contains(b) && second.Contains(a))))
            continue;
        if (anyJoin)
            *anyJoin = true;
        const bl_convexity how = CrossConvexity(e.edge, a, b);
        if (how == bl_convexity_unset || (convexity != bl_convexity_unset && how != convexity))
            continue;
        seams.push_back(e.edge);
    }
    return seams;
}

// What splitting the faces where they cross made of a set of faces.
void CrossImages(const TopTools_IndexedMapOfShape& faces, const Handle(BRepTools_History) & history,
                 TopTools_IndexedMapOfShape& images) {
    for (int i = 1; i <= faces.Extent(); ++i) {
        const TopTools_ListOfShape& made = history->Modified(faces(i));
        if (made.IsEmpty()) {
            if (!history->IsRemoved(faces(i)))
                images.Add(faces(i));
            continue;
        }
        for (TopTools_ListOfShape::Iterator it(made); it.More(); it.Next())
            images.Add(it.Value());
    }
}

// Of several pieces of one set at a seam, those that lie on the side of the other set's surface that
// the convexity asks for: concave (and unset) the side its normal faces, convex the other.
void CrossTrimPieces(const TopoDS_Edge& edge, const std::vector<TopoDS_Face>& pieces,
                     const TopoDS_Face& other, bl_convexity convexity, TopTools_IndexedMapOfShape& removed) {
    if (pieces.size() < 2)
        return;
    gp_Vec n;
    if (!BlendNormalAt(other, edge, CrossMidParameter(edge), n))
        return;
    const double want = convexity == bl_convex ? -1.0 : 1.0;
    for (const TopoDS_Face& piece : pieces) {
        gp_Vec into;
        if (!CrossIntoFace(edge, piece, into) || into.Dot(n) * want <= 0)
            removed.Add(piece);
    }
}

// The body's faces split where they cross, the unwanted pieces at each seam left out: the new shape and
// its history, or a null shape when nothing crosses. The pieces kept on either side of a seam join the
// sets they stand with (`firstKept`, `secondKept`: the sets' images and those).
TopoDS_Shape CrossSplitSheets(ENTITY* body, const TopTools_IndexedMapOfShape& first,
                              const TopTools_IndexedMapOfShape& second, bl_convexity convexity,
                              Handle(BRepTools_History) & history, TopTools_IndexedMapOfShape& firstKept,
                              TopTools_IndexedMapOfShape& secondKept) {
    const TopoDS_Shape& shape = Data(body).shape;
    TopTools_ListOfShape args;
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next())
        args.Append(f.Current());
    if (args.Extent() < 2)
        return TopoDS_Shape();
    BRepAlgoAPI_BuilderAlgo split;
    split.SetArguments(args);
    split.SetRunParallel(Standard_False);
    split.SetToFillHistory(Standard_True);
    if (SPAresabs > 1e-6)
        split.SetFuzzyValue(SPAresabs);
    Handle(InterruptProgress) progress = new InterruptProgress;
    split.Build(progress->Start());
    progress->RaiseIfInterrupted();
    if (split.HasErrors() || !split.IsDone()) {
        std::ostringstream why;
        split.DumpErrors(why);
        Fail(KERN_BOOLEAN_FAILED, why.str().c_str(), body);
    }
    history = split.History();
    TopTools_IndexedMapOfShape& firstPieces = firstKept;
    TopTools_IndexedMapOfShape& secondPieces = secondKept;
    TopTools_IndexedMapOfShape removed;
    CrossImages(first, history, firstPieces);
    CrossImages(second, history, secondPieces);
    std::vector<TopoDS_Face> joinFirst, joinSecond;
    for (const CrossEdgeFaces& e : CrossEdgesWithFaces(split.Shape())) {
        // The faces round the seam that go on either sheet: those along the surface of a face of the
        // first set there, and those along one of the second (a united body holds the other pieces of
        // the sheets too, with no part in either set).
        const TopoDS_Face* a0 = nullptr;
        const TopoDS_Face* b0 = nullptr;
        for (const TopoDS_Face& f : e.faces) {
            if (!a0 && firstPieces.Contains(f))
                a0 = &f;
            else if (!b0 && secondPieces.Contains(f))
                b0 = &f;
        }
        if (!a0 || !b0)
            continue;
        const double t = CrossMidParameter(e.edge);
        gp_Vec na, nb;
        if (!BlendNormalAt(*a0, e.edge, t, na) || !BlendNormalAt(*b0, e.edge, t, nb))
            continue;
        std::vector<TopoDS_Face> a, b;
        for (const TopoDS_Face& f : e.faces) {
            gp_Vec n;
            if (!BlendNormalAt(f, e.edge, t, n))
                continue;
            if (std::fabs(n.Dot(na)) > 1 - 1e-9)
                a.push_back(f);
            else if (std::fabs(n.Dot(nb)) > 1 - 1e-9)
                b.push_back(f);
        }
        const TopoDS_Face firstFace = *a0, secondFace = *b0;
        CrossTrimPieces(e.edge, a, secondFace, convexity, removed);
        CrossTrimPieces(e.edge, b, firstFace, convexity, removed);
        joinFirst.insert(joinFirst.end(), a.begin(), a.end());
        joinSecond.insert(joinSecond.end(), b.begin(), b.end());
    }
    for (const TopoDS_Face& f : joinFirst)
        if (!removed.Contains(f))
            firstPieces.Add(f);
    for (const TopoDS_Face& f : joinSecond)
        if (!removed.Contains(f))
            secondPieces.Add(f);
    BRep_Builder builder;
    TopoDS_Shell shell;
    builder.MakeShell(shell);
    int kept = 0;
    for (TopExp_Explorer f(split.Shape(), TopAbs_FACE); f.More(); f.Next())
        if (!removed.Contains(f.Current())) {
            builder.Add(shell, f.Current());
            ++kept;
        }
    if (kept == 0)
        return TopoDS_Shape();
    for (int i = 1; i <= removed.Extent(); ++i)
        history->Remove(removed(i));
    return shell;
}

// Of the seams, those joined end to end with the one nearest the point.
std::vector<TopoDS_Edge> CrossNearestChain(const std::vector<TopoDS_Edge>& seams, const gp_Pnt& help) {
    const TopoDS_Vertex point = BRepBuilderAPI_MakeVertex(help).Vertex();
    size_t nearest = 0;
    double best = -1;
    for (size_t i = 0; i < seams.size(); ++i) {
        BRepExtrema_DistShapeShape d(point, seams[i]);
        if (d.IsDone() && d.NbSolution() > 0 && (best < 0 || d.Value() < best)) {
            best = d.Value();
            nearest = i;
        }
    }
    std::vector<bool> in(seams.size(), false);
    in[nearest] = true;
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = 0; i < seams.size(); ++i) {
            if (in[i])
                continue;
            TopoDS_Vertex a1, a2;
            TopExp::Vertices(seams[i], a1, a2);
            for (size_t j = 0; j < seams.size() && !in[i]; ++j) {
                if (!in[j])
                    continue;
                TopoDS_Vertex b1, b2;
                TopExp::Vertices(seams[j], b1, b2);
                if (a1.IsSame(b1) || a1.IsSame(b2) || a2.IsSame(b1) || a2.IsSame(b2))
                    in[i] = grew = true;
            }
        }
    }
    std::vector<TopoDS_Edge> chain;
    for (size_t i = 0; i < seams.size(); ++i)
        if (in[i])
            chain.push_back(seams[i]);
    return chain;
}

// What a cross blend comes to on the body as it is: the shape to blend (split and trimmed when the body's
// sheets only cross, with the history from the body's shape; else the body's own, with no history) and the
// seam edges in it.
struct CrossPlan {
    TopoDS_Shape shape;
    Handle(BRepTools_History) history;
    std::vector<TopoDS_Edge> seams;
};

CrossPlan PlanCrossBlend(BODY* body, ENTITY* first, ENTITY* second, bl_convexity convexity,
                         const SPAposition* help) {
    TopTools_IndexedMapOfShape a, b;
    CrossEntityFaces(first, body, a);
    CrossEntityFaces(second, body, b);
    if (a.Extent() == 0 || b.Extent() == 0)
        Fail(KERN_WRONG_TYPE, "a cross blend needs faces on both sides", a.Extent() ? second : first);
    CrossPlan plan;
    plan.shape = Data(body).shape;
    bool joined = false;
    plan.seams = CrossSeams(plan.shape, a, b, convexity, &joined);
    const bool solid = TopExp_Explorer(plan.shape, TopAbs_SOLID).More();
    if (plan.seams.empty() && !joined && !solid) {
        TopTools_IndexedMapOfShape a2, b2;
        Handle(BRepTools_History) history;
        TopoDS_Shape split = CrossSplitSheets(body, a, b, convexity, history, a2, b2);
        if (!split.IsNull()) {
            plan.seams = CrossSeams(split, a2, b2, convexity, nullptr);
            plan.shape = split;
            plan.history = history;
        }
    }
    if (plan.seams.empty())
        Fail(KERN_FAILED, "the two entities meet at no seam of that kind to blend", body);
    if (help)
        plan.seams = CrossNearestChain(plan.seams, Pnt(*help * BodyTransf(body).inverse()));
    return plan;
}

// Round marks of the radius on the plan's seams, which the body holds.
void MarkCrossSeams(BODY* body, const CrossPlan& plan, double radius) {
    for (const TopoDS_Edge& seam : plan.seams) {
        ENTITY* edge = HandleOf(body, seam, kEdge);
        if (!edge)
            Fail(KERN_FAILED, "a seam edge of the cross blend has no handle", body);
        ATTRIB_FFBLEND* mark = NewBlendMark(edge);
        mark->radius.start = mark->radius.end = radius;
        mark->cross = true;
    }
}

// Takes away the marks and the request of an earlier cross blend on the body.
void ForgetCrossBlend(BODY* body) {
    for (ENTITY* e : Data(body).topology->lists[kEdge])
        if (ATTRIB_FFBLEND* earlier = find_blend_attrib(e); earlier && earlier->cross)
            earlier->lose();
    while (ATTRIB* request = find_attrib(body, ATTRIB_SYS_TYPE, ATTRIB_BLEND_TYPE, ATTRIB_CROSS_TYPE))
        request->lose();
}

} // namespace

CrossRequest::CrossRequest(ENTITY* owner) : ATTRIB_BLEND(owner) {}

std::vector<CrossRequest*> ApplyCrossRequests(const ENTITY_LIST& list) {
    std::vector<CrossRequest*> applied;
    for (int i = 0; i < list.count(); ++i) {
        if (!is_BODY(list[i]))
            continue;
        auto* body = static_cast<BODY*>(list[i]);
        auto* request = static_cast<CrossRequest*>(
            find_attrib(body, ATTRIB_SYS_TYPE, ATTRIB_BLEND_TYPE, ATTRIB_CROSS_TYPE));
        if (!request)
            continue;
        CrossPlan plan = PlanCrossBlend(body, request->first, request->second, request->convexity,
                                        request->has_help ? &request->help : nullptr);
        if (!plan.history.IsNull())
            Commit(body, plan.shape, plan.history);
        MarkCrossSeams(body, plan, request->radius);
        applied.push_back(request);
    }
    return applied;
}

outcome api_set_ee_cr_blend(BODY* body, ENTITY* first, ENTITY* second, bl_convexity convexity,
                            const SPAposition* help, double radius) {
    return Guarded([&] {
        CheckBody(body);
        CheckBlendLength(radius, "a round's radius must be above 0");
        if (convexity != bl_convexity_unset && convexity != bl_convex && convexity != bl_concave)
            Fail(KERN_BAD_SIZE, "a cross blend's convexity must be convex or concave");
        if (help)
            CheckFinite(*help, "the cross blend's help point");
        const CrossPlan plan = PlanCrossBlend(body, first, second, convexity, help);
        ForgetCrossBlend(body);
        if (plan.history.IsNull()) {
            MarkCrossSeams(body, plan, radius);
            return;
        }
        // The split waits for the fix, which makes it and the rounds as one change or neither.
        auto* request = new CrossRequest(body);
        request->first = first;
        request->second = second;
        request->convexity = convexity;
        request->has_help = help != nullptr;
        if (help)
            request->help = *help;
        request->radius = radius;
    });
}
