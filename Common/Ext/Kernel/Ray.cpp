// Rays through bodies: the faces a ray meets, and the edges, faces or vertices it passes near, nearest first.
#include "Kernel/Api.h"
#include "Kernel/KernelPrivate.h"

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <Bnd_Box.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <Precision.hxx>
#include <TopoDS.hxx>
#include <gp_Lin.hxx>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The ray's direction as a vector, once its point and direction are finite and the direction has a length.
SPAvector CheckedRay(const SPAposition& point, const SPAunit_vector& direction) {
    CheckFinite(point, "ray point");
    const SPAvector along(direction.x(), direction.y(), direction.z());
    CheckFinite(along, "ray direction");
    if (along.len() == 0)
        Fail(KERN_ZERO_VECTOR, "ray direction");
    return along;
}

} // namespace

outcome api_ray_test_body(const SPAposition& ray_point, const SPAunit_vector& ray_direction,
                          double ray_radius, int hits_wanted, BODY* target_body, ENTITY_LIST& hit_entities,
                          double*& ray_parameters) {
    ray_parameters = nullptr;
    return Guarded([&] {
        CheckBody(target_body);
        const SPAvector along = CheckedRay(ray_point, ray_direction);
        if (hits_wanted < 1 || !(ray_radius >= 0))
            Fail(KERN_BAD_SIZE, "ray hits or radius");
        const SPAtransf placement = BodyTransf(target_body);
        if (!EngineCanPlace(placement))
            Fail(KERN_TRANSFORM_FAILED, "a body placement the ray cannot follow");
        // The ray goes into the body's own space, so that the faces met are the body's own.
        const gp_Trsf toModel = ToTrsf(placement);
        const gp_Trsf toBody = toModel.Inverted();
        gp_Pnt start(ray_point.x(), ray_point.y(), ray_point.z());
        gp_Dir direction(along.x(), along.y(), along.z());
        const gp_Pnt modelStart = start;
        const gp_Dir modelDirection = direction;
        start.Transform(toBody);
        direction.Transform(toBody);
        IntCurvesFace_ShapeIntersector intersector;
        intersector.Load(Data(target_body).shape, Precision::Confusion());
        intersector.Perform(gp_Lin(start, direction), -Precision::Infinite(), Precision::Infinite());
        std::vector<std::pair<double, ENTITY*>> hits;
        for (int i = 1; intersector.IsDone() && i <= intersector.NbPnt(); ++i) {
            ENTITY* face = HandleOf(target_body, intersector.Face(i), kFace);
            if (!face)
                continue;
            // The parameter along the ray in model space: the hit taken back there.
            gp_Pnt hit = intersector.Pnt(i);
            hit.Transform(toModel);
            const double t = gp_Vec(modelStart, hit).Dot(gp_Vec(modelDirection));
            // Faces behind the start are no hits, except those within the ray's radius of it.
            if (t < -ray_radius)
                continue;
            hits.emplace_back(t, face);
        }
        std::stable_sort(hits.begin(), hits.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // A face met twice (a cylinder entering and leaving) counts once, where it is met first.
        std::vector<std::pair<double, ENTITY*>> kept;
        for (const auto& hit : hits)
            if (int(kept.size()) < hits_wanted &&
                std::none_of(kept.begin(), kept.end(), [&](const auto& k) { return k.second == hit.second; }))
                kept.push_back(hit);
        hits.swap(kept);
        if (hits.empty())
            return;
        ray_parameters =
            static_cast<double*>(acis_allocate(hits.size() * sizeof(double), 0, 0, nullptr, 0, nullptr));
        for (size_t i = 0; i < hits.size(); ++i) {
            hit_entities.add(hits[i].second);
            ray_parameters[i] = hits[i].first;
        }
    });
}

outcome api_get_ents(const SPAposition& ray_point, const SPAunit_vector& ray_direction, double ray_radius,
                     int type, BODY* target_body, ENTITY_LIST& entities, double*& ray_parameters) {
    ray_parameters = nullptr;
    return Guarded([&] {
        CheckBody(target_body);
        const SPAvector along = CheckedRay(ray_point, ray_direction);
        if (!(ray_radius >= 0) || !std::isfinite(ray_radius))
            Fail(KERN_BAD_SIZE, "ray radius");
        HandleKind kind;
        switch (type) {
        case EDGE_TYPE:
            kind = kEdge;
            break;
        case FACE_TYPE:
            kind = kFace;
            break;
        case VERTEX_TYPE:
            kind = kVertex;
            break;
        default:
            Fail(KERN_WRONG_TYPE, "rays find edges, faces or vertices");
        }
        const SPAtransf placement = BodyTransf(target_body);
        if (!EngineCanPlace(placement))
            Fail(KERN_TRANSFORM_FAILED, "a body placement the ray cannot follow");
        const gp_Trsf toModel = ToTrsf(placement);
        gp_Pnt start(ray_point.x(), ray_point.y(), ray_point.z());
        gp_Dir direction(along.x(), along.y(), along.z());
        const gp_Pnt modelStart = start;
        const gp_Dir modelDirection = direction;
        start.Transform(toModel.Inverted());
        direction.Transform(toModel.Inverted());
        const TopoDS_Shape& shape = Data(target_body).shape;
        if (!Data(target_body).topology)
            return;
        Bnd_Box box;
        BRepBndLib::Add(shape, box, Standard_False);
        if (box.IsVoid())
            return;
        // The ray as a line edge long enough to pass the whole body: from its start past the box's far side.
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        const gp_Pnt mid((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
        const double reach =
            start.Distance(mid) + gp_Pnt(x0, y0, z0).Distance(gp_Pnt(x1, y1, z1)) + ray_radius;
        const TopoDS_Shape line =
            BRepBuilderAPI_MakeEdge(start, start.Translated(gp_Vec(direction) * reach)).Edge();
        std::vector<std::pair<double, ENTITY*>> near;
        for (ENTITY* handle : Data(target_body).topology->lists[kind]) {
            PollInterrupt();
            BRepExtrema_DistShapeShape search(line, Data(handle).shape);
            if (!search.IsDone() || search.NbSolution() < 1 || search.Value() > ray_radius)
                continue;
            // Where the ray passes the entity more than once (a circle crossed twice), the first pass counts.
            double first = Precision::Infinite();
            for (int i = 1; i <= search.NbSolution(); ++i) {
                gp_Pnt onRay = search.PointOnShape1(i);
                onRay.Transform(toModel);
                first = std::min(first, gp_Vec(modelStart, onRay).Dot(gp_Vec(modelDirection)));
            }
            near.emplace_back(first, handle);
        }
        std::stable_sort(near.begin(), near.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        if (near.empty())
            return;
        ray_parameters =
            static_cast<double*>(acis_allocate(near.size() * sizeof(double), 0, 0, nullptr, 0, nullptr));
        for (size_t i = 0; i < near.size(); ++i) {
            entities.add(near[i].second);
            ray_parameters[i] = near[i].first;
        }
    });
}
