// Solids swept about an axis or along a path: the revolve, the path sweep, the pipe, the placing of a
// profile at the start of a path and the circular wire.
#include "AcisGEI/AcisSol.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisExtrusionFeatures.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisHeal.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisSrf.h"
#include "Curves/CurveGeometry.h"
#include "Drafting/PolygonEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Shell/MessageBox.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfaceFeatureFields.h"

#include "Kernel/FaceOps.h"
#include "Kernel/SweepOps.h"

namespace {

constexpr int kCompositeMemberLink = 27;
constexpr int kPathSweepPlaces = 200;
constexpr int kMostPipeEdges = 100;
constexpr uint32_t kTextCompositeTooLarge = 5925;
constexpr uint32_t kTextCompositeCaption = 5926;

SPAunit_vector UnitDirection(const Vec3& v) {
    Vec3 unit = v;
    unit.Normalize(unit);
    return SPAunit_vector(unit.x, unit.y, unit.z);
}

// The volume test every sweep makes before it binds: a body turned inside out by the sweep is turned
// back once.
void ReverseIfInsideOut(BODY* body) {
    double volume = 0;
    AcisGetBodyVolume(body, &volume);
    if (volume < 1e-14)
        api_reverse_body(body);
}

FACE* NthFace(ENTITY* body, int index) {
    ENTITY_LIST faces;
    api_get_faces(body, faces);
    return index >= 0 && index < faces.count() ? static_cast<FACE*>(faces[index]) : nullptr;
}

// The first coedge of the face's first loop, or null.
COEDGE* FirstCoedgeOfFace(FACE* face) {
    ENTITY_LIST loops, coedges;
    if (!face || !api_get_loops(face, loops).ok() || loops.count() == 0)
        return nullptr;
    if (!api_get_coedges(loops[0], coedges).ok() || coedges.count() == 0)
        return nullptr;
    return static_cast<COEDGE*>(coedges[0]);
}

// The first coedge of the body's wire, or null.
COEDGE* FirstCoedgeOfWire(BODY* body) {
    ENTITY_LIST wires, coedges;
    if (!body || !api_get_wires(body, wires).ok() || wires.count() == 0)
        return nullptr;
    if (!api_get_coedges(wires[0], coedges).ok() || coedges.count() == 0)
        return nullptr;
    return static_cast<COEDGE*>(coedges[0]);
}

int CountCompositeMembers(DrawingEntity* polygon) {
    int count = 0;
    DrawingEntity* member = nullptr;
    for (int n = 1; FindLinkedFrom(polygon->links, kCompositeMemberLink, n, &member) && member;
         ++n, member = nullptr)
        ++count;
    return count;
}

bool IsComposite(const DrawingEntity* entity) {
    return entity->Kind() == kPolygonKind && entity->attributes.subtype == 6;
}

} // namespace

int16_t AcisMakeCircleWire(const Vec3& centre, const Vec3& normal, double radius, BODY** out) {
    *out = nullptr;
    if (!(radius > 0))
        return 0;
    Vec3 n = normal;
    n.Normalize(n);
    // A normal a hair off an axis is taken as the axis, so that circles drawn on the axis planes stay on
    // them.
    for (double* c : {&n.x, &n.y, &n.z}) {
        if (*c > -1e-6 && *c < 1e-6)
            *c = 0;
        else if (*c > 0.999999 && *c < 1.000001)
            *c = 1;
        else if (*c > -1.000001 && *c < -0.999999)
            *c = -1;
    }
    n.Normalize(n);
    Vec3 major, minor;
    MakePerpendicularAxes(n, major, minor);
    major.SetLength(major, radius);
    EDGE* edge = nullptr;
    outcome result =
        api_mk_ed_ellipse(SPAposition(centre.x, centre.y, centre.z), SPAunit_vector(n.x, n.y, n.z),
                          SPAvector(major.x, major.y, major.z), 1.0, 0.0, 6.283185307179586, edge);
    BODY* body = nullptr;
    if (result.ok()) {
        EDGE* edges[] = {edge};
        result = api_make_ewire(1, edges, body);
        api_del_entity(edge);
    }
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        return 0;
    }
    *out = body;
    return 1;
}

DrawingEntity* AcisCopyCompositeProfile(DrawingEntity* polygon, const Transform* transform,
                                        DrawingEntity** out, int16_t* count) {
    auto* copy = new PolygonEntity;
    copy->attributes.subtype = 6;
    DrawingEntity* member = nullptr;
    for (int n = 1; FindLinkedFrom(polygon->links, kCompositeMemberLink, n, &member) && member;
         ++n, member = nullptr) {
        DrawingEntity* d = member->Duplicate(transform);
        if (!d)
            continue;
        CreateLink(d, copy, kCompositeMemberLink, 0, 1);
        out[(*count)++] = d;
    }
    return copy;
}

int16_t AcisPlaceProfileOnPath(int16_t mode, DrawingEntity* profile, const Vec3& start, const Vec3& tangent,
                               const Vec3* reference, DrawingEntity** placed, int16_t* count) {
    *count = 0;
    const bool composite = IsComposite(profile);
    // The places hold the new polygon and its members: a composite that cannot fit is refused whole rather
    // than written past the end.
    if (composite && CountCompositeMembers(profile) > kPathSweepPlaces - 1) {
        ShowMessageBox(3, StringRef(kTextCompositeTooLarge).GetString(),
                       StringRef(kTextCompositeCaption).GetString());
        return 0;
    }
    if (mode == 1 || mode == 2) {
        const Transform identity;
        placed[0] = profile->Duplicate(&identity);
        *count = placed[0] ? 1 : 0;
        return 1;
    }
    Vec3 n{0, 0, 1};
    const int16_t planar = GetEntityNormal(profile, &n);
    Vec3 t = tangent;
    t.Normalize(t);
    n.Normalize(n);
    if (Dot(n, t) < 0)
        n.Negate(n);
    Vec3 r{0, 0, 0};
    if (reference)
        r = *reference;
    else
        GetEntityBoxCentre(profile, &r);
    Transform m;
    m.Translate(m, -r.x, -r.y, -r.z);
    if (planar == 1) {
        Transform turn;
        turn.SetRotationBetween(n, t);
        MultiplyTransforms(m, m, turn);
    }
    m.Translate(m, start.x, start.y, start.z);
    m.SetKind(kTransformRotation);
    if (composite) {
        *count = 1;
        placed[0] = AcisCopyCompositeProfile(profile, &m, placed, count);
        return 1;
    }
    placed[0] = profile->Duplicate(&m);
    *count = placed[0] ? 1 : 0;
    return 1;
}

int16_t AcisRevolveFace(DrawingEntity* profile, const Vec3& axisDirection, const Vec3& axisPoint,
                        SolidEntity* feature) {
    outcome own(1);
    if (!profile)
        return 0;
    if (ENTITY* held = AcisGetEntity(profile)) {
        ENTITY_LIST edges;
        api_get_edges(held, edges);
        if (edges.count() == 0) {
            AcisReportError(own, nullptr);
            return 0;
        }
    }
    Vec3 n{0, 0, 1};
    GetEntityNormal(profile, &n);
    BODY* swept = nullptr;
    FACE* face = nullptr;
    if (!AcisMakeWire(profile, &swept) || !swept || !AcisCoverWires(swept, n, &face)) {
        if (swept)
            api_del_entity(swept);
        AcisReportError(own, feature);
        return 0;
    }
    const double sweepAngle = feature->paramValues[0] * kDegToRad;
    const double twistAngle = feature->paramValues[1] * kDegToRad;
    BODY* copy = nullptr;
    if (AcisCopyBody(profile, &copy) && copy) {
        ENTITY_LIST faces;
        api_get_faces(copy, faces);
        if (faces.count() > 1 && feature->optionWords[0] == 0 && profile->Kind() == kSurfaceKind) {
            const int32_t selected = GetSurfaceSelectedFace(static_cast<SurfaceEntity*>(profile));
            if (selected > 0)
                face = NthFace(copy, selected);
            BODY* one = nullptr;
            FACE* faceList[] = {face};
            if (face && api_mk_by_faces(nullptr, 1, faceList, one).ok() && one) {
                api_del_entity(swept);
                swept = one;
                face = NthFace(one, 0);
            }
        }
        api_del_entity(copy);
    }
    if (!face) {
        api_del_entity(swept);
        return 0;
    }
    const SPAposition root(axisPoint.x, axisPoint.y, axisPoint.z);
    if (feature->optionWords[0] == 0) {
        AcisApiBlock(own, [&] {
            own = api_sw_face_axis(face, 1, root, UnitDirection(axisDirection), sweepAngle, 0, twistAngle, 2);
        });
        if (own.ok()) {
            ReverseIfInsideOut(swept);
            return AcisAttachBody(feature, swept, 0);
        }
        if (AcisInterruptMarked()) {
            api_del_entity(swept);
            return 0;
        }
    }
    api_del_entity(swept);
    // The retry sweeps the profile's whole body in place, with the angles as sweep settings.
    sweep_options options;
    options.set_sweep_angle(sweepAngle);
    options.set_twist_angle(twistAngle);
    BODY* whole = nullptr;
    if (!AcisCopyBody(profile, &whole) || !whole) {
        AcisReportError(outcome(1), feature);
        return 0;
    }
    BODY* made = nullptr;
    outcome retry(1);
    AcisApiBlock(retry, [&] {
        retry = api_sweep_with_options(
            whole, root, SPAvector(axisDirection.x, axisDirection.y, axisDirection.z), &options, made);
    });
    return AcisBindOrReport(retry, feature, whole);
}

int16_t AcisWireStartTangent(BODY* wire, EDGE* fallback, Vec3* point, Vec3* tangent) {
    EDGE* edge = fallback;
    ENTITY_LIST edges;
    if (wire && api_get_edges(wire, edges).ok() && edges.count() > 0)
        edge = static_cast<EDGE*>(edges[0]);
    if (!edge || !edge->geometry())
        return 0;
    SPAposition p;
    SPAvector d;
    outcome own;
    const outcome block = AcisApiBlock(own, [&] {
        const double t = edge->sense() == REVERSED ? -double(edge->end_param()) : double(edge->start_param());
        edge->geometry()->equation().eval(t, p, d);
        SPAtransf placement;
        AcisGetBodyTransform(fallback ? static_cast<ENTITY*>(fallback) : static_cast<ENTITY*>(edge),
                             placement);
        p = p * placement;
        d = d * placement;
    });
    if (!block.ok())
        return 0;
    AcisMakePoint(*point, p.x(), p.y(), p.z());
    AcisMakePoint(*tangent, d.x(), d.y(), d.z());
    return 1;
}

int16_t AcisSweepAlongPath(DrawingEntity* profile, DynArray* path, SolidEntity* feature,
                           const Vec3* reference, DrawingEntity* upTo) {
    outcome own(0);
    if (!profile || !path || path->GetCount() == 0)
        return 0;
    auto* first = static_cast<DrawingEntity*>(path->At(0));
    EDGE* firstEdge = nullptr;
    BODY* w = nullptr;
    if (!AcisMakeEdge(first, &firstEdge) || !AcisMakeWire(first, &w) || !w) {
        if (firstEdge)
            api_del_entity(firstEdge);
        if (w)
            api_del_entity(w);
        return 0;
    }
    Vec3 p{0, 0, 0}, t{0, 0, 1};
    AcisWireStartTangent(w, firstEdge, &p, &t);
    api_del_entity(firstEdge);

    DrawingEntity* placed[kPathSweepPlaces] = {};
    int16_t count = 0;
    AcisPlaceProfileOnPath(feature->optionWords[0], profile, p, t, reference, placed, &count);
    const bool direct = IsCurvePlanar(first) && feature->optionWords[0] == 0 && feature->optionWords[1] == 0;
    for (int k = 1; k < path->GetCount(); ++k) {
        BODY* wk = nullptr;
        if (AcisMakeWire(static_cast<DrawingEntity*>(path->At(k)), &wk) && wk) {
            own = api_unite_wires(wk, w);
            if (!own.ok())
                api_del_entity(wk);
        }
    }

    BODY* s = nullptr;
    FACE* f = nullptr;
    if (count > 0 && placed[0]) {
        if (profile->Kind() == kSurfaceKind) {
            ENTITY* copy = nullptr;
            if (ENTITY* held = AcisGetEntity(placed[0]); held && api_copy_entity(held, copy).ok())
                s = static_cast<BODY*>(copy);
            const int32_t selected = GetSurfaceSelectedFace(static_cast<SurfaceEntity*>(profile));
            f = s ? NthFace(s, selected > 0 ? selected : 0) : nullptr;
        } else if (profile->Kind() == kSolidKind && profile->attributes.subtype == 237) {
            if (AcisCopyBody(profile, &s) && s)
                f = NthFace(s, 0);
        } else if (AcisMakeWire(placed[0], &s) && s) {
            AcisCoverWires(s, t, &f);
        }
    }
    BODY* spare = nullptr;
    if (s) {
        ENTITY* copy = nullptr;
        if (api_copy_entity(s, copy).ok())
            spare = static_cast<BODY*>(copy);
    }
    // The placed copies were only the profile moved to the path: they never reach the drawing.
    for (int i = 0; i < count; ++i)
        if (placed[i])
            placed[i]->DeleteThis(1);

    COEDGE* profileCoedge = FirstCoedgeOfFace(f);
    COEDGE* pathCoedge = FirstCoedgeOfWire(w);
    if (!f || !profileCoedge || !pathCoedge) {
        for (BODY* b : {s, spare, w})
            if (b)
                api_del_entity(b);
        return 0;
    }
    const double twist = feature->paramValues[0];
    const double draft = feature->paramValues[1];
    if (direct && twist == 0 && draft == 0) {
        outcome result(1);
        if (path->GetCount() == 1)
            AcisApiBlock(result, [&] { result = api_sw_chain_path(profileCoedge, 0, pathCoedge, 0.0); });
        if (!result.ok() && !AcisInterruptMarked())
            AcisApiBlock(result, [&] { result = api_sw_face_wire(f, 0, w, 0.0, 0); });
        if (result.ok()) {
            if (!AcisCheckBody(s)) {
                BODY* healed = nullptr;
                if (AcisHealOneBody(s, &healed, 0) && healed) {
                    if (healed != s)
                        api_del_entity(s);
                    s = healed;
                } else {
                    ReverseIfInsideOut(s);
                }
            } else {
                ReverseIfInsideOut(s);
            }
            for (BODY* b : {spare, w})
                if (b)
                    api_del_entity(b);
            return AcisAttachBody(feature, s, 0);
        }
        api_del_entity(s);
        s = spare;
        spare = nullptr;
    }
    if (spare)
        api_del_entity(spare);
    // The general sweep works on its own copies and binds its result itself.
    const outcome general = AcisExtrudeProfile(s, w, feature, upTo, 1);
    api_del_entity(w);
    if (s && !s->is_dead())
        api_del_entity(s);
    if (general.ok())
        return 1;
    AcisReportError(general, feature);
    return 0;
}

int16_t AcisSweepPipe(DynArray* path, SolidEntity* feature) {
    if (!path || path->GetCount() == 0)
        return 0;
    EDGE* edges[kMostPipeEdges] = {};
    const int count = AcisMakeCurveEdges(path, kMostPipeEdges, edges);
    if (count == 0)
        return 0;
    BODY* w = nullptr;
    outcome result = api_make_ewire(count, edges, w);
    for (int i = 0; i < count; ++i)
        api_del_entity(edges[i]);
    if (!result.ok()) {
        AcisReportError(result, feature);
        return 0;
    }
    ENTITY_LIST pathEdges;
    api_get_edges(w, pathEdges);
    Vec3 p{0, 0, 0}, t{0, 0, 1};
    AcisWireStartTangent(w, nullptr, &p, &t);
    const double outer = feature->paramValues[0];
    const double inner = feature->paramValues[1];
    BODY* outerCircle = nullptr;
    FACE* outerFace = nullptr;
    if (!AcisMakeCircleWire(p, t, outer, &outerCircle) || !AcisCoverWires(outerCircle, t, &outerFace)) {
        for (BODY* b : {outerCircle, w})
            if (b)
                api_del_entity(b);
        return 0;
    }
    sweep_options options;
    BODY* made = nullptr;
    AcisApiBlock(result, [&] { result = api_sweep_with_options(outerCircle, w, &options, made); });
    if (!result.ok()) {
        api_del_entity(w);
        return AcisBindOrReport(result, feature, outerCircle);
    }
    // The bore is taken out when it can be; a bore that cannot be made leaves the solid pipe.
    BODY* innerCircle = nullptr;
    FACE* innerFace = nullptr;
    if (inner > 0 && inner < outer && AcisMakeCircleWire(p, t, inner, &innerCircle) &&
        AcisCoverWires(innerCircle, t, &innerFace)) {
        outcome bore(1);
        AcisApiBlock(bore, [&] { bore = api_sweep_with_options(innerCircle, w, &options, made); });
        if (bore.ok()) {
            AcisApiBlock(bore, [&] { bore = api_subtract(innerCircle, outerCircle); });
            if (bore.ok())
                innerCircle = nullptr;
        }
    }
    if (innerCircle)
        api_del_entity(innerCircle);
    api_del_entity(w);
    return AcisAttachBody(feature, outerCircle, 0);
}
