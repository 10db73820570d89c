// The 3DM surface and brep conversion: NURBS surfaces and brep faces with their trims become trimmed
// surface entities through the trim-curve IGES file; with AutoHeal a closed brep's faces are sewn into one
// solid.
#include "Files/RhinoImport.h"

#include "AcisGEI/AcisSolStitch.h"
#include "Files/RhinoModel.h"
#include "Files/TrimCurvesLog.h"
#include "Foundation/DynArray.h"
#include "Foundation/Memory.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/EntityList.h"
#include "Shell/Progress.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfacePointGrid.h"

#include <cstring>

namespace {

constexpr int kRhinoSpareKnots = 10;
constexpr double kRhinoSmallSurfaceWeight = 0.00001;
constexpr double kRhinoSewTolerance = 0.1;

// The entities of a trim list, which never enter the drawing.
struct RhinoCurveList {
    DynArray list;
    ~RhinoCurveList() {
        for (int k = 0; k < list.GetCount(); ++k)
            static_cast<DrawingEntity*>(list.At(k))->DeleteThis(1);
    }
};

void SetRhinoStep(int stringNumber, int i, int n) {
    if (!gRhinoProgress)
        return;
    gRhinoProgress->SetLabel2(
        String().Format(u"%s %d of %d", StringRef(uint32_t(stringNumber)).GetString().Text(), i, n).Text(),
        0);
    gRhinoProgress->SetFraction(n > 0 ? double(i) / n : 0);
}

double* RhinoKnots(const ON_NurbsSurface& surface, int dir) {
    const int count = surface.KnotCount(dir);
    auto* knots = static_cast<double*>(AllocBlock(size_t(count + kRhinoSpareKnots) * sizeof(double)));
    if (!knots)
        return nullptr;
    std::memset(knots, 0, size_t(count + kRhinoSpareKnots) * sizeof(double));
    for (int k = 0; k < count; ++k)
        knots[k] = surface.Knot(dir, k);
    return knots;
}

} // namespace

void AddEndKnots(SurfacePointGrid& grid) {
    // The spare entries leave room for the two more knots.
    for (int dir = 0; dir < 2; ++dir) {
        double* knots = dir ? grid.knotsV : grid.knotsU;
        int32_t& count = dir ? grid.knotCountV : grid.knotCountU;
        if (!knots || count < 1)
            continue;
        const double first = knots[0];
        const double last = knots[count - 1];
        std::memmove(knots + 1, knots, size_t(count) * sizeof(double));
        knots[0] = first;
        knots[count + 1] = last;
        count += 2;
    }
}

bool ConvertRhinoNurbsSurface(const RhinoModelObject& record, const ON_NurbsSurface& surface,
                              DynArray* parameterCurves, DynArray* modelCurves, SurfaceEntity** out) {
    if (out)
        *out = nullptr;
    SurfacePointGrid grid;
    grid.Clear();
    grid.dimension = 3;
    grid.rationalU = grid.rationalV = surface.IsRational() ? 1 : 0;
    grid.countU = surface.CVCount(0);
    grid.countV = surface.CVCount(1);
    grid.formU = int16_t(surface.IsPeriodic(0) ? 2 : surface.IsClosed(0) ? 1 : 0);
    grid.formV = int16_t(surface.IsPeriodic(1) ? 2 : surface.IsClosed(1) ? 1 : 0);
    grid.degreeU = int16_t(surface.Degree(0));
    grid.degreeV = int16_t(surface.Degree(1));
    grid.knotCountU = surface.KnotCount(0);
    grid.knotCountV = surface.KnotCount(1);
    const size_t points = size_t(grid.countU) * size_t(grid.countV);
    grid.weights = static_cast<double*>(AllocBlock(points * sizeof(double)));
    grid.controlPoints = static_cast<Vec3*>(AllocBlock(points * sizeof(Vec3)));
    grid.knotsU = RhinoKnots(surface, 0);
    grid.knotsV = RhinoKnots(surface, 1);
    bool made = false;
    if (grid.weights && grid.controlPoints && grid.knotsU && grid.knotsV) {
        AddEndKnots(grid);
        for (int u = 0; u < grid.countU; ++u)
            for (int v = 0; v < grid.countV; ++v) {
                double w = surface.Weight(u, v);
                if (w < kRhinoSmallSurfaceWeight)
                    w = 1;
                const double* cv = surface.CV(u, v);
                const size_t index = size_t(u) * size_t(grid.countV) + size_t(v);
                grid.weights[index] = w;
                grid.controlPoints[index] = {cv[0] / w, cv[1] / w, cv[2] / w};
            }
        SurfaceEntity* entity = nullptr;
        if (WriteTrimCurvesLog(&grid, parameterCurves, modelCurves, &entity,
                               gRhinoPreferParameterCurves ? 1 : 0) == 1 &&
            entity) {
            ApplyRhinoAttributes(entity, record, true);
            if (gDrawing)
                gDrawing->AddEntity(entity);
            if (out)
                *out = entity;
            made = gDrawing != nullptr;
            if (!gDrawing)
                entity->DeleteThis(1);
        }
    }
    grid.Free();
    return made;
}

void ConvertRhinoSurface(const RhinoModelObject& record) {
    const ON_Object* object = record.object.get();
    ON_NurbsSurface nurbs;
    const ON_NurbsSurface* surface = ON_NurbsSurface::Cast(object);
    if (!surface) {
        const ON_PlaneSurface* plane = ON_PlaneSurface::Cast(object);
        if (!plane || !plane->GetNurbForm(nurbs, 0.0))
            return;
        surface = &nurbs;
    }
    if (ConvertRhinoNurbsSurface(record, *surface, nullptr, nullptr, nullptr))
        --gRhinoNotConverted[kRhinoSurfaces];
}

bool CollectRhinoFaceTrims(const RhinoModelObject& record, const ON_Brep& brep, int face,
                           DynArray* parameterCurves, DynArray* modelCurves) {
    if (face < 0 || size_t(face) >= brep.m_F.size() || !brep.FaceSurface(face))
        return false;
    for (int loop : brep.m_F[size_t(face)].m_li)
        for (int trim : brep.m_L[size_t(loop)].m_ti) {
            const ON_Curve* curve = brep.TrimCurve(trim);
            if (!curve)
                return false;
            const int before = parameterCurves->GetCount();
            ConvertRhinoCurve(record, curve, true, false, parameterCurves);
            if (parameterCurves->GetCount() == before)
                return false;
            const int edge = brep.m_T[size_t(trim)].m_ei;
            if (edge < 0)
                continue;
            const ON_Curve* edgeCurve = brep.EdgeCurve(edge);
            if (!edgeCurve)
                return false;
            const int modelBefore = modelCurves->GetCount();
            ConvertRhinoCurve(record, edgeCurve, false, false, modelCurves);
            if (modelCurves->GetCount() == modelBefore)
                return false;
        }
    return true;
}

void SewRhinoFacesIntoSolid(const RhinoModelObject& record, DynArray* surfaces) {
    if (gRhinoProgress)
        gRhinoProgress->SetLabel2(StringRef(4523).GetString().Text(), 0);
    auto* solid = new SolidEntity;
    solid->attributes.subtype = 16;
    if (AcisStitchSurfacesToSolid(surfaces, solid, 0, 0, 0, 1, 0, kRhinoSewTolerance, kRhinoSewTolerance) ==
            1 &&
        solid->optionWords[2] == 1 && gDrawing) {
        ApplyRhinoAttributes(solid, record, false);
        gDrawing->AddEntity(solid);
        for (int k = 0; k < surfaces->GetCount(); ++k)
            static_cast<DrawingEntity*>(surfaces->At(k))->attributes.erased = kErasedUndoable;
        return;
    }
    solid->DeleteThis(1);
}

void ConvertRhinoBrep(const RhinoModelObject& record) {
    const ON_Brep* brep = ON_Brep::Cast(record.object.get());
    const int n = int(brep->m_F.size());
    if (brep->IsSurface()) {
        for (int i = 1; i <= n; ++i) {
            SetRhinoStep(4524, i, n);
            ON_NurbsSurface nurbs;
            const ON_Surface* surface = brep->m_S.empty() ? nullptr : brep->m_S[0].get();
            if (surface && surface->GetNurbForm(nurbs, 0.0) &&
                ConvertRhinoNurbsSurface(record, nurbs, nullptr, nullptr, nullptr))
                --gRhinoNotConverted[kRhinoBreps];
        }
        return;
    }
    if (!brep->IsManifold())
        return;
    DynArray surfaces;
    bool whole = true;
    for (int i = 0; i < n; ++i) {
        ON_NurbsSurface nurbs;
        const ON_Surface* surface = brep->FaceSurface(i);
        RhinoCurveList parameterCurves, modelCurves;
        if (!surface || !surface->GetNurbForm(nurbs, 0.0) ||
            !CollectRhinoFaceTrims(record, *brep, i, &parameterCurves.list, &modelCurves.list)) {
            whole = false;
            continue;
        }
        SetRhinoStep(4525, i + 1, n);
        SurfaceEntity* made = nullptr;
        if (ConvertRhinoNurbsSurface(record, nurbs, &parameterCurves.list, &modelCurves.list, &made) && made)
            surfaces.Append(made);
        else
            whole = false;
    }
    // A brep that lost faces on the way is not what the file holds: it stays counted as not converted.
    if (whole)
        --gRhinoNotConverted[kRhinoBreps];
    if (whole && brep->IsSolid() && gRhinoAutoHeal)
        SewRhinoFacesIntoSolid(record, &surfaces);
}
