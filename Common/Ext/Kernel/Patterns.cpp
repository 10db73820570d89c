// Patterns: the places of each layout as model-space transforms, and their application to a body (copies
// united in one boolean) or to a face (the face's feature moved to every place and cut or added in one).
#include "Kernel/Patterns.h"

#include "Kernel/KernelPrivate.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Defeaturing.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepGProp.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax2.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Trsf.hxx>

#include <cmath>
#include <set>
#include <sstream>

namespace {

SPAvector FromOrigin(const SPAposition& p) {
    return p - SPAposition(0, 0, 0);
}

// A turn by `angle` radians about the line through `point` along `axis`.
SPAtransf TurnAbout(const SPAposition& point, const SPAvector& axis, double angle) {
    // Transforms compose left to right: the point goes to the origin, the turn happens there, and
    // the last move takes it back. A quarter turn about z through (10,0,0) takes (11,0,0) to
    // (1,0,0), (0,1,0) and then (10,1,0).
    return translate_transf(-FromOrigin(point)) * rotate_transf(angle, axis) *
           translate_transf(FromOrigin(point));
}

// A unit vector across `v`, the same one for the same direction.
SPAunit_vector AnyPerpendicular(const SPAvector& v) {
    // The engine derives the X direction from the components of the main direction, so equal input
    // gives equal output. `v` must have a length, since gp_Dir raises on a null vector.
    const gp_Dir d = gp_Ax2(gp::Origin(), gp_Dir(v.x(), v.y(), v.z())).XDirection();
    return SPAunit_vector(d.X(), d.Y(), d.Z());
}

// The turn about `point` that takes direction a onto direction b (both unit).
SPAtransf TurnOnto(const SPAposition& point, const SPAunit_vector& a, const SPAunit_vector& b) {
    // `*` between vectors is the cross product and `%` the dot product, so for unit vectors these
    // are the turn's axis, its sine and its cosine.
    const SPAvector axis = a * b;
    const double sine = axis.len(), cosine = a % b;
    // Parallel directions leave no axis to turn about. The same direction needs no turn; opposite
    // ones take a half turn about any line across `a`.
    if (sine < 1e-12)
        return cosine > 0 ? SPAtransf() : TurnAbout(point, AnyPerpendicular(a), M_PI);
    return TurnAbout(point, axis, std::atan2(sine, cosine));
}

void CheckCount(int count, const char* what) {
    if (count < 1)
        Fail(KERN_BAD_SIZE, what);
}

// A total equal to the limit still passes. Callers with fixed counts check before they build the
// first place, so an oversized request costs nothing.
void CheckTotal(long long total) {
    if (total > kMostPatternElements)
        Fail(KERN_BAD_SIZE, "a pattern of more than 10,000 places");
}

// The caller owns the result. The zero beside each transform is its radial step, which makes
// element_transf return the transform as it stands.
pattern* NewPattern(std::vector<SPAtransf> places) {
    auto* made = new pattern;
    made->elements.reserve(places.size());
    for (const SPAtransf& t : places)
        made->elements.push_back({t, 0.0});
    return made;
}

// The angle between neighbours of `count` places over the range: a whole turn closes on itself.
double AngleStep(double start, double end, int count) {
    const double range = end - start;
    // Four places over a whole turn stand 90 degrees apart, as a fifth would fall on the first;
    // four over a half turn stand 60 degrees apart and reach both ends. A single place would
    // divide by zero below, and its step is multiplied by index 0 anyway.
    if (std::fabs(std::fabs(range) - kTwoPi) < 1e-9 || count < 2)
        return range / count;
    return range / (count - 1);
}

// Rings of a radial layout: radial direction fixed now when given, else taken from the seed later.
pattern* NewRingPattern(const SPAposition& centre, const SPAunit_vector& normal, const SPAvector* first_dir) {
    auto* made = new pattern;
    made->centre = centre;
    made->normal = normal;
    // Only the presence of `first_dir` matters here: AddRingPlace works the direction itself into
    // each place. Without it, centre and normal stay in the pattern so that element_transf can
    // find the direction from the seed.
    made->radial_from_seed = first_dir == nullptr;
    return made;
}

void AddRingPlace(pattern* made, const SPAvector* first_dir, double radial, double angle) {
    const SPAtransf turn = TurnAbout(made->centre, made->normal, angle);
    if (!first_dir) {
        // The direction is not known yet, so the distance is stored beside the turn and
        // element_transf joins the two.
        made->elements.push_back({turn, radial});
        return;
    }
    // The part along the normal is taken out, so a tilted first direction does not lift the rings
    // off their plane. This relies on `made->normal` being of unit length.
    const SPAvector across = *first_dir - (*first_dir % made->normal) * made->normal;
    if (across.len() < SPAresabs)
        Fail(KERN_ZERO_VECTOR, "the first direction lies along the normal");
    // The seed moves outwards first and is then turned about the centre. With the centre at the
    // origin, a radial distance of 5 along x and a quarter turn about z take the origin to (5,0,0)
    // and on to (0,5,0).
    made->elements.push_back({translate_transf(radial * normalise(across)) * turn, 0.0});
}

void CheckAxis(const SPAvector& normal) {
    CheckFinite(normal, "the pattern's axis");
    if (normal.len() < SPAresabs)
        Fail(KERN_ZERO_VECTOR, "the pattern's axis has no length");
}

// The place's transform in the body's own space, or false when it leaves the copy where it is.
bool LocalMove(const SPAtransf& place, const SPAtransf& placement, gp_Trsf& out) {
    // Places are in model space but the shape is stored in the body's own space, so the move goes
    // out through the placement, applies the place and comes back. For a body placed at x = 10, a
    // half turn about the model's z axis takes its own origin to 10, to -10, and back to -20.
    const SPAtransf local = placement * place * placement.inverse();
    const SPAmatrix& m = local.affine();
    // A place counts as still only if translation, scale and every matrix element agree with the
    // identity. Such a place is the seed itself, which is already in the body.
    bool still = local.translation().len() < SPAresabs && std::fabs(local.scaling() - 1) < 1e-12;
    for (int i = 0; still && i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            still = still && std::fabs(m.element(i, j) - (i == j ? 1.0 : 0.0)) < 1e-12;
    if (still)
        return false;
    try {
        // A transform the engine refuses raises its own exception type, which is turned here into
        // a kernel error that carries the engine's words.
        out = ToTrsf(local);
    } catch (const Standard_Failure& f) {
        Fail(KERN_TRANSFORM_FAILED, f.GetMessageString());
    }
    return true;
}

void CopyAttributes(const ENTITY* from, ENTITY* to) {
    Data(to).sides = Data(from).sides;
    Data(to).cont = Data(from).cont;
    // The walk follows the source's chain and moves just the copies, so the source keeps its
    // attributes. An attribute that gives no copy is left out.
    for (ATTRIB* a = from->attrib(); a; a = a->next())
        if (ATTRIB* copy = a->make_copy())
            copy->move(to);
}

// What a shape became through an operation: nothing when removed, itself when untouched.
std::vector<TopoDS_Shape> Images(const Handle(BRepTools_History) & history, const TopoDS_Shape& s) {
    // The history keeps records for certain shape types alone; for others, or with no history at
    // all, the shape stands for itself.
    if (history.IsNull() || !BRepTools_History::IsSupportedType(s))
        return {s};
    if (history->IsRemoved(s))
        return {};
    // An empty list means that the operation did not change the shape, not that it vanished;
    // removal was tested above.
    const TopTools_ListOfShape& modified = history->Modified(s);
    if (modified.IsEmpty())
        return {s};
    return std::vector<TopoDS_Shape>(modified.begin(), modified.end());
}

// The copies moved to each place, as one new body whose handles carry the attributes of the handles of
// `from` that each part comes from (`route` gives the parts of the original a handle's shape became).
template <class Route>
BODY* PlacedCopies(const TopoDS_Shape& original, const std::vector<gp_Trsf>& moves, const ENTITY* from,
                   Route route, TopTools_ListOfShape& tools) {
    BRep_Builder builder;
    TopoDS_Compound all;
    builder.MakeCompound(all);
    // The location objects are kept for the attribute pass below. Two locations built separately
    // from one transform do not compare equal, so a part moved by a fresh one would not match the
    // same part inside the copy.
    std::vector<TopLoc_Location> places;
    places.reserve(moves.size());
    for (const gp_Trsf& m : moves) {
        places.emplace_back(m);
        const TopoDS_Shape copy = original.Moved(places.back());
        builder.Add(all, copy);
        // The boolean gets the very shapes that the compound holds, so its history speaks of the
        // shapes that the handles of `copies` stand for.
        tools.Append(copy);
    }
    BODY* copies = NewBody(all);
    // Several handles, or several routes from one handle, may lead to the same part of a copy. The
    // first to arrive gives its attributes, and the set keeps later ones from adding theirs.
    std::set<ENTITY*> given;
    for (HandleKind k : {kFace, kEdge, kVertex}) {
        for (ENTITY* h : Data(from).topology->lists[k]) {
            // A single-sided handle without attributes is passed over, which spares the search
            // through every place.
            if (!h->attrib() && Data(h).sides == SINGLE_SIDED)
                continue;
            for (const TopoDS_Shape& part : route(ShapeOf(h)))
                for (const TopLoc_Location& place : places)
                    if (ENTITY* dst = HandleOf(copies, part.Moved(place), k))
                        if (given.insert(dst).second)
                            CopyAttributes(h, dst);
        }
    }
    return copies;
}

template <class Algo>
void RunAlgorithm(Algo& algo, err_mess_type failure, const char* what, ENTITY* named) {
    algo.SetRunParallel(Standard_False);
    // At an SPAresabs of 1e-6 or less the engine's own tolerances stand; a coarser setting is
    // handed on as the fuzzy value.
    if (SPAresabs > 1e-6)
        algo.SetFuzzyValue(SPAresabs);
    // History has to be asked for before Build, because Combine and PatternFace read it
    // afterwards.
    algo.SetToFillHistory(Standard_True);
    Handle(InterruptProgress) progress = new InterruptProgress;
    algo.Build(progress->Start());
    // This comes before the error test: a stopped build is also unfinished, and would otherwise be
    // reported as a plain failure instead of an interruption.
    progress->RaiseIfInterrupted();
    if (algo.HasErrors() || !algo.IsDone()) {
        std::ostringstream why;
        why << what << ": ";
        algo.DumpErrors(why);
        Fail(failure, why.str().c_str(), named);
    }
}

// One boolean of the body with every copy; the copies' handles move into the body.
void Combine(BODY* body, bool cut, const TopTools_ListOfShape& tools, BODY* copies) {
    TopTools_ListOfShape args;
    // The body is the one argument and all copies are tools, so copies that overlap each other are
    // resolved in the same operation.
    args.Append(Data(body).shape);
    std::unique_ptr<BRepAlgoAPI_BooleanOperation> algo;
    if (cut)
        algo = std::make_unique<BRepAlgoAPI_Cut>();
    else
        algo = std::make_unique<BRepAlgoAPI_Fuse>();
    algo->SetArguments(args);
    algo->SetTools(tools);
    RunAlgorithm(*algo, KERN_BOOLEAN_FAILED, "the copies cannot be combined with the body", body);
    // The commit comes last: a failed boolean raises in RunAlgorithm and leaves the body's shape
    // as it was.
    Commit(body, algo->Shape(), algo->History(), {copies});
}

void PatternBody(BODY* body, const std::vector<gp_Trsf>& moves) {
    const TopoDS_Shape seed = Data(body).shape;
    TopTools_ListOfShape tools;
    // The copies are the seed's own shape moved, so each handle's shape is its own single part and
    // the route hands it back unchanged.
    BODY* copies = PlacedCopies(
        seed, moves, body, [](const TopoDS_Shape& s) { return std::vector<TopoDS_Shape>{s}; }, tools);
    Combine(body, false, tools, copies);
}

// The face and the faces that touch nothing but it and each other: a blind hole's floor or a boss's top
// goes with its wall, since the faces round it cannot grow over it.
TopTools_IndexedMapOfShape FeatureFaces(const TopoDS_Shape& body, const TopoDS_Shape& face) {
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
    // The map covers the whole body, so every edge met below has an entry; FindFromKey raises on a
    // key it does not hold.
    TopExp::MapShapesAndAncestors(body, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
    TopTools_IndexedMapOfShape faces, set;
    TopExp::MapShapes(body, TopAbs_FACE, faces);
    set.Add(face);
    for (bool grown = true; grown;) {
        grown = false;
        for (int i = 1; i <= faces.Extent(); ++i) {
            const TopoDS_Shape& f = faces(i);
            if (set.Contains(f))
                continue;
            // The face joins if each of its edges is shared just with itself (a seam) or with
            // faces in the set. With a blind hole's wall picked, the floor's rim touches the wall
            // alone and joins; the plate's top also touches the side faces and stays out.
            bool enclosed = true;
            for (TopExp_Explorer e(f, TopAbs_EDGE); enclosed && e.More(); e.Next())
                for (const TopoDS_Shape& other : edgeFaces.FindFromKey(e.Current()))
                    if (!other.IsSame(f) && !set.Contains(other))
                        enclosed = false;
            if (enclosed) {
                set.Add(f);
                grown = true;
            }
        }
    }
    return set;
}

// The feature that the face bounds: the body without the face set against the body. A body that grows
// without the face lost material to it (cut the copies), one that shrinks gained it (add them).
void PatternFace(BODY* body, ENTITY* face, const std::vector<gp_Trsf>& moves) {
    const TopoDS_Shape seed = Data(body).shape;
    // The feature is told from a change of volume, so a sheet or wire body cannot be used.
    if (!TopExp_Explorer(seed, TopAbs_SOLID).More())
        Fail(KERN_WRONG_TYPE, "a face is patterned on a solid body", face);
    BRepAlgoAPI_Defeaturing without;
    without.SetShape(seed);
    const TopTools_IndexedMapOfShape feature_faces = FeatureFaces(seed, ShapeOf(face));
    for (int i = 1; i <= feature_faces.Extent(); ++i)
        without.AddFaceToRemove(feature_faces(i));
    RunAlgorithm(without, KERN_FAILED, "the body cannot do without the face", face);
    const double before = VolumeOf(seed), after = VolumeOf(without.Shape());
    // The threshold scales with the body but does not fall below 1e-9. For a volume of 1000 the
    // change must exceed 1e-6 to count as a feature.
    if (std::fabs(after - before) <= 1e-9 * std::max(1.0, std::fabs(before)))
        Fail(KERN_FAILED, "the face bounds no feature of the body", face);
    // A block of volume 1000 with a hole of 50 becomes 1050 without the wall: the larger minus the
    // smaller is the plug of 50, and its copies are cut. With a boss of 50 it becomes 950, the
    // operands swap, and the copies are added.
    const bool cut = after > before;
    BRepAlgoAPI_Cut feature;
    TopTools_ListOfShape args, tools;
    args.Append(cut ? without.Shape() : seed);
    tools.Append(cut ? seed : without.Shape());
    feature.SetArguments(args);
    feature.SetTools(tools);
    RunAlgorithm(feature, KERN_BOOLEAN_FAILED, "the face's feature cannot be made", face);
    // `removal` leads from the body to the body without the face, and `parting` from either
    // operand to the feature, so the second route has to pass through both in that order.
    const Handle(BRepTools_History) removal = without.History();
    const Handle(BRepTools_History) parting = feature.History();
    // A handle's shape reaches the feature directly (the body is one operand) and through the body
    // without the face (the other).
    auto route = [&](const TopoDS_Shape& s) {
        // A part may appear twice in the list, or not belong to the feature at all. PlacedCopies
        // copes with both: it gives attributes once per handle and skips a part that yields no
        // handle.
        std::vector<TopoDS_Shape> parts = Images(parting, s);
        for (const TopoDS_Shape& kept : Images(removal, s))
            for (const TopoDS_Shape& part : Images(parting, kept))
                parts.push_back(part);
        return parts;
    };
    TopTools_ListOfShape placed;
    BODY* copies = PlacedCopies(feature.Shape(), moves, body, route, placed);
    // The feature already in the body is not touched by this: the moves leave out the place where
    // the seed stands.
    Combine(body, cut, placed, copies);
}

} // namespace

int pattern::num_elements() const {
    return static_cast<int>(elements.size());
}

SPAtransf pattern::element_transf(int i) const {
    // With the pattern's own centre as the seed's, no direction can be read from the seed, so
    // rings without a first direction run along an arbitrary line across the normal.
    return element_transf(i, centre);
}

SPAtransf pattern::element_transf(int i, const SPAposition& seed_centre) const {
    // An index out of range gives the identity instead of an error.
    if (i < 0 || i >= num_elements())
        return SPAtransf();
    const Element& e = elements[static_cast<size_t>(i)];
    if (!radial_from_seed || e.radial_step == 0.0)
        return e.turn;
    // The direction from centre to seed, flattened into the ring plane. With the centre at the
    // origin, normal z and a seed at (3,0,7) it is x; a radial step of 10 and a quarter turn then
    // take the seed to (13,0,7) and on to (0,13,7). A seed on the axis gets an arbitrary direction
    // across it.
    SPAvector towards = seed_centre - centre;
    towards = towards - (towards % normal) * normal;
    const SPAunit_vector radial = towards.len() < SPAresabs ? AnyPerpendicular(normal) : normalise(towards);
    return translate_transf(e.radial_step * radial) * e.turn;
}

outcome api_pattern_create_linear(pattern*& pat, const SPAvector& x_vec, int num_x, const SPAvector& y_vec,
                                  int num_y, const SPAvector& z_vec, int num_z, logical, logical, logical,
                                  void*) {
    return Guarded([&] {
        for (const SPAvector* v : {&x_vec, &y_vec, &z_vec})
            CheckFinite(*v, "a pattern vector");
        CheckCount(num_x, "a pattern count below 1");
        CheckCount(num_y, "a pattern count below 1");
        CheckCount(num_z, "a pattern count below 1");
        CheckTotal(static_cast<long long>(num_x) * num_y * num_z);
        std::vector<SPAtransf> places;
        // x runs fastest, then y, then z: with three by two places, index 4 is one x step and one
        // y step. Index 0 is the zero move, the seed's own place.
        for (int k = 0; k < num_z; ++k)
            for (int j = 0; j < num_y; ++j)
                for (int i = 0; i < num_x; ++i)
                    places.push_back(translate_transf(i * x_vec + j * y_vec + k * z_vec));
        // `pat` is set as the last step, so a call that fails leaves the caller's pointer
        // unchanged.
        pat = NewPattern(std::move(places));
    });
}

outcome api_pattern_create_hex(pattern*& pat, const SPAvector& normal, const SPAvector& x_vec, int num_x,
                               int num_y, int num_z, void*) {
    return Guarded([&] {
        CheckAxis(normal);
        CheckFinite(x_vec, "a pattern vector");
        CheckCount(num_x, "a pattern count below 1");
        CheckCount(num_y, "a pattern count below 1");
        CheckCount(num_z, "a pattern count below 1");
        CheckTotal(static_cast<long long>(num_x) * num_y * num_z);
        const SPAunit_vector n = normalise(normal);
        const SPAvector flat = x_vec - (x_vec % n) * n;
        if (flat.len() < SPAresabs)
            Fail(KERN_ZERO_VECTOR, "the row direction lies along the normal");
        // Both vectors carry sizes as well as directions: the whole length of `x_vec` is the pitch
        // within a layer, and the length of `normal` is the distance between layers.
        const double s = x_vec.len(), layer = normal.len();
        const SPAunit_vector e1 = normalise(flat);
        const SPAvector e2 = n * e1;
        std::vector<SPAtransf> places;
        for (int k = 0; k < num_z; ++k)
            for (int j = 0; j < num_y; ++j)
                for (int i = 0; i < num_x; ++i) {
                    // Odd rows shift by half a pitch and rows lie 0.866 of a pitch apart, which
                    // puts all nearest neighbours at one pitch. With a pitch of 10, row 1 starts
                    // at (5, 8.66), 10 away from both (0,0) and (10,0).
                    double a = i + (j % 2 ? 0.5 : 0.0), b = j * std::sqrt(3.0) / 2;
                    // Odd layers sit over the centres of the triangles below: with a pitch of 10
                    // they shift by (5, 2.89). Every second layer lines up again.
                    if (k % 2) {
                        a += 0.5;
                        b += std::sqrt(3.0) / 6;
                    }
                    places.push_back(translate_transf(a * s * e1 + b * s * e2 + (k * layer) * n));
                }
        pat = NewPattern(std::move(places));
    });
}

outcome api_pattern_create_radial(pattern*& pat, const SPAposition& centre, const SPAunit_vector& normal,
                                  int num_radial, int num_angular, double spacing, const SPAvector* first_dir,
                                  logical, double start_angle, double end_angle, double, void*) {
    return Guarded([&] {
        CheckFinite(centre, "the pattern's centre");
        CheckAxis(normal);
        CheckCount(num_radial, "a pattern count below 1");
        CheckCount(num_angular, "a pattern count below 1");
        // The cast comes before the product: 100000 by 100000 overflows an int, but two int counts
        // fit in 64 bits.
        CheckTotal(static_cast<long long>(num_radial) * num_angular);
        if (!std::isfinite(spacing) || !std::isfinite(start_angle) || !std::isfinite(end_angle))
            Fail(KERN_BAD_SIZE, "a pattern spacing or angle that is not a number");
        // AddRingPlace can raise halfway, so the pattern has an owner until it is complete and
        // released to the caller.
        std::unique_ptr<pattern> made(NewRingPattern(centre, normalise(normal), first_dir));
        const double step = AngleStep(start_angle, end_angle, num_angular);
        // Ring 0 has radius 0 and still gets all its angular places: there the seed is turned
        // about the centre without being moved outwards.
        for (int r = 0; r < num_radial; ++r)
            for (int a = 0; a < num_angular; ++a)
                AddRingPlace(made.get(), first_dir, r * spacing, start_angle + a * step);
        pat = made.release();
    });
}

outcome api_pattern_create_polar_grid(pattern*& pat, const SPAposition& centre, const SPAunit_vector& normal,
                                      int num_rings, double spacing, const SPAvector* first_dir, logical,
                                      int hex_symmetry, double start_angle, double end_angle, double, void*) {
    return Guarded([&] {
        CheckFinite(centre, "the pattern's centre");
        CheckAxis(normal);
        CheckCount(num_rings, "a pattern count below 1");
        if (!std::isfinite(spacing) || !std::isfinite(start_angle) || !std::isfinite(end_angle))
            Fail(KERN_BAD_SIZE, "a pattern spacing or angle that is not a number");
        auto ringCount = [&](int r) {
            // Ring r has a circumference of 2 pi r spacings, so rounding that number keeps
            // neighbours about one spacing apart: 1, 6, 13, 19. Hexagonal symmetry gives 1, 6, 12,
            // 18. The count is for a whole turn, whatever the angle range.
            return r == 0 ? 1 : hex_symmetry ? 6 * r : std::max(1, static_cast<int>(std::lround(kTwoPi * r)));
        };
        long long total = 0;
        // The sum stops as soon as it passes the limit, so a huge ring count neither runs long nor
        // overflows.
        for (int r = 0; r < num_rings && total <= kMostPatternElements; ++r)
            total += ringCount(r);
        CheckTotal(total);
        std::unique_ptr<pattern> made(NewRingPattern(centre, normalise(normal), first_dir));
        for (int r = 0; r < num_rings; ++r) {
            const int count = ringCount(r);
            const double step = AngleStep(start_angle, end_angle, count);
            // The single place of ring 0 ignores the start angle, so the seed there is not turned.
            for (int a = 0; a < count; ++a)
                AddRingPlace(made.get(), first_dir, r * spacing, r == 0 ? 0.0 : start_angle + a * step);
        }
        pat = made.release();
    });
}

outcome api_pattern_create_cylindrical(pattern*& pat, const FACE* in_face, int num_angular, int num_axial,
                                       double spacing, logical alternating, void*) {
    return Guarded([&] {
        CheckEntity(in_face);
        if (!is_FACE(in_face))
            Fail(KERN_WRONG_TYPE, "a cylindrical pattern needs a face", const_cast<FACE*>(in_face));
        CheckCount(num_angular, "a pattern count below 1");
        CheckCount(num_axial, "a pattern count below 1");
        CheckTotal(static_cast<long long>(num_angular) * num_axial);
        if (!std::isfinite(spacing))
            Fail(KERN_BAD_SIZE, "a pattern spacing that is not a number");
        BRepAdaptor_Surface surface(TopoDS::Face(ShapeOf(in_face)));
        if (surface.GetType() != GeomAbs_Cylinder)
            Fail(KERN_WRONG_TYPE, "a cylindrical pattern needs a cylindrical face",
                 const_cast<FACE*>(in_face));
        const gp_Ax1 axis = surface.Cylinder().Axis();
        const SPAtransf placement = BodyTransf(RootOf(in_face));
        // The cylinder is read in the body's own space; the placement brings its axis into model
        // space, where places are kept.
        const SPAposition point = Pos(axis.Location()) * placement;
        const SPAvector along =
            SPAvector(axis.Direction().X(), axis.Direction().Y(), axis.Direction().Z()) * placement;
        // The direction is made unit again after the placement, so the spacing is measured in
        // model units.
        const SPAunit_vector unit = normalise(along);
        const double step = kTwoPi / num_angular;
        std::vector<SPAtransf> places;
        for (int k = 0; k < num_axial; ++k)
            for (int a = 0; a < num_angular; ++a) {
                // Alternating rows shift by half a step: with six places round, row 0 starts at 0
                // degrees and row 1 at 30.
                const double angle = (a + (alternating && k % 2 ? 0.5 : 0.0)) * step;
                places.push_back(translate_transf((k * spacing) * unit) * TurnAbout(point, unit, angle));
            }
        pat = NewPattern(std::move(places));
    });
}

outcome api_pattern_create_hex_cylindrical(pattern*& pat, const FACE* in_face, int num_angular, int num_axial,
                                           double spacing, void* ao) {
    return api_pattern_create_cylindrical(pat, in_face, num_angular, num_axial, spacing, 1, ao);
}

outcome api_pattern_create_spherical(pattern*& pat, const SPAposition& centre, int num_latitudes,
                                     const SPAposition& root, double spacing, void*) {
    return Guarded([&] {
        CheckFinite(centre, "the pattern's centre");
        CheckFinite(root, "the pattern's root");
        CheckCount(num_latitudes, "a pattern count below 1");
        if (!std::isfinite(spacing) || spacing < 0)
            Fail(KERN_BAD_SIZE, "a pattern spacing below 0");
        const SPAvector pole = root - centre;
        const double radius = pole.len();
        if (radius < SPAresabs)
            Fail(KERN_ZERO_VECTOR, "the root lies at the sphere's centre");
        const SPAunit_vector p = normalise(pole);
        const SPAunit_vector across = AnyPerpendicular(p);
        // Latitudes run evenly from the root to the point opposite it: five of them lie at 0, 45,
        // 90, 135 and 180 degrees. One latitude is the root alone.
        const double polar = num_latitudes > 1 ? M_PI / (num_latitudes - 1) : 0.0;
        // A spacing of 0 takes the arc between latitudes as the distance along each circle too.
        const double arc = spacing > 0 ? spacing : radius * polar;
        std::vector<SPAtransf> places;
        for (int l = 0; l < num_latitudes; ++l) {
            const double angle = l * polar;
            const double around = kTwoPi * radius * std::sin(angle);
            // With radius 10, five latitudes and spacing 0 the arc is 7.85, which gives 1, 6, 8, 6
            // and 1 places. At the poles the circle shrinks to nothing and one place remains; an
            // arc of 0 must not be divided by.
            const long long count = arc > 0 ? std::max(1LL, std::llround(around / arc)) : 1;
            CheckTotal(static_cast<long long>(places.size()) + count);
            // The seed is tilted away from the root first and then turned round the pole axis.
            for (long long j = 0; j < count; ++j)
                places.push_back(TurnAbout(centre, across, angle) *
                                 TurnAbout(centre, p, j * (kTwoPi / count)));
        }
        pat = NewPattern(std::move(places));
    });
}

outcome api_pattern_create_on_edge(pattern*& pat, const EDGE* edge, int num_elements, const SPAposition& root,
                                   logical, const SPAvector*, const SPAvector*, void*) {
    return Guarded([&] {
        CheckEntity(edge);
        if (!is_EDGE(edge))
            Fail(KERN_WRONG_TYPE, "an edge pattern needs an edge", const_cast<EDGE*>(edge));
        CheckFinite(root, "the pattern's root");
        CheckCount(num_elements, "a pattern count below 1");
        CheckTotal(num_elements);
        BRepAdaptor_Curve curve(CurveEdgeOf(edge));
        const SPAtransf placement = BodyTransf(RootOf(edge));
        const double length = GCPnts_AbscissaPoint::Length(curve);
        if (!(length > SPAresabs))
            Fail(KERN_ZERO_VECTOR, "the edge has no length", const_cast<EDGE*>(edge));
        const bool closed =
            curve.Value(curve.FirstParameter()).Distance(curve.Value(curve.LastParameter())) < SPAresabs;
        // A closed edge has as many gaps as places, since the last one leads back to the start.
        // Five places on a length of 100 stand at 0, 20, 40, 60, 80 when closed and at 0, 25, 50,
        // 75, 100 when open. The lower bound of 1 keeps a single place from dividing by zero.
        const int gaps = closed ? num_elements : std::max(1, num_elements - 1);
        // The edge's own direction: a reversed edge runs from its curve's end.
        const bool reversed = CurveEdgeOf(edge).Orientation() == TopAbs_REVERSED;
        auto at = [&](int k, SPAposition& point, SPAunit_vector& tangent) {
            // A reversed edge is measured back from the curve's end: with four gaps on a length of
            // 100, place 1 lies at 75.
            const double along = reversed ? length * (1 - double(k) / gaps) : length * k / gaps;
            // Curve parameters need not be proportional to length, so the parameter is looked up
            // by arc length.
            const double u = GCPnts_AbscissaPoint(curve, along, curve.FirstParameter()).Parameter();
            gp_Pnt p;
            gp_Vec d;
            curve.D1(u, p, d);
            if (reversed)
                d.Reverse();
            point = Pos(p) * placement;
            tangent = normalise(SVec(d) * placement);
        };
        SPAposition first;
        SPAunit_vector firstTangent;
        at(0, first, firstTangent);
        std::vector<SPAtransf> places;
        for (int k = 0; k < num_elements; ++k) {
            SPAposition point;
            SPAunit_vector tangent;
            at(k, point, tangent);
            // The root is carried to the point on the edge, and the turn about that point then
            // follows the change of tangent since the start. Place 0 is thus a pure move, and no
            // move at all when the root is the edge's start.
            places.push_back(translate_transf(point - root) * TurnOnto(point, firstTangent, tangent));
        }
        pat = NewPattern(std::move(places));
    });
}

outcome api_pattern_create_from_list(pattern*& pat, const SPAtransf transfs[], int num_elements,
                                     const SPAtransf* root_transf, void*) {
    return Guarded([&] {
        if (!transfs)
            Fail(KERN_NULL_ENTITY, "no transforms");
        CheckCount(num_elements, "a pattern count below 1");
        CheckTotal(num_elements);
        std::vector<SPAtransf> places;
        for (int i = 0; i < num_elements; ++i) {
            CheckFinite(transfs[i].translation(), "a pattern transform");
            // With a root, the list tells where the seed's copies stand while the seed itself
            // stands at the root: the root is undone first and the listed transform applied after
            // it. An entry equal to the root leaves the seed in place.
            places.push_back(root_transf ? root_transf->inverse() * transfs[i] : transfs[i]);
        }
        pat = NewPattern(std::move(places));
    });
}

outcome api_pattern_create_from_list(pattern*& pat, const SPAposition positions[], int num_elements,
                                     const SPAposition* root, void*) {
    return Guarded([&] {
        if (!positions)
            Fail(KERN_NULL_ENTITY, "no positions");
        CheckCount(num_elements, "a pattern count below 1");
        CheckTotal(num_elements);
        // Reading the first position relies on the count check above. Without a root, positions at
        // x = 1 and x = 4 give moves of 0 and 3.
        const SPAposition from = root ? *root : positions[0];
        std::vector<SPAtransf> places;
        for (int i = 0; i < num_elements; ++i) {
            CheckFinite(positions[i], "a pattern position");
            places.push_back(translate_transf(positions[i] - from));
        }
        pat = NewPattern(std::move(places));
    });
}

outcome api_pattern_apply_to_entity(ENTITY* target, const pattern* pat, logical, ENTITY_LIST& list, int,
                                    void*) {
    return Guarded([&] {
        if (!pat)
            Fail(KERN_NULL_ENTITY, "no pattern");
        CheckEntity(target);
        ENTITY* root = RootOf(target);
        if (!is_BODY(root) || !(is_BODY(target) || is_FACE(target)))
            Fail(KERN_WRONG_TYPE, "a pattern applies to a body or to a face of one", target);
        auto* body = static_cast<BODY*>(root);
        if (!TopExp_Explorer(Data(body).shape, TopAbs_FACE).More())
            Fail(KERN_EMPTY_BODY, nullptr, body);
        const SPAtransf placement = BodyTransf(body);
        // The middle of this box, in model space like the places, is the seed centre for rings
        // without a first direction. For a face it is the face's own box, not the body's.
        const SPAbox box = is_FACE(target) ? get_face_box(static_cast<FACE*>(target), &placement)
                                           : get_body_box(body, &placement);
        std::vector<gp_Trsf> moves;
        for (int i = 0; i < pat->num_elements(); ++i) {
            gp_Trsf move;
            // Places that leave the seed where it is are dropped, so the body is not combined with
            // itself.
            if (LocalMove(pat->element_transf(i, box.mid()), placement, move))
                moves.push_back(move);
        }
        if (!moves.empty()) {
            if (is_FACE(target))
                PatternFace(body, target, moves);
            else
                PatternBody(body, moves);
        }
        // The body is changed in place and is the one result, also when no place called for a
        // copy.
        list.add(body);
    });
}

outcome api_pattern_destroy(pattern* pat, void*) {
    // Deleting null does nothing, so a null pattern succeeds too.
    delete pat;
    return outcome(0);
}
