// The 3DM object conversion: each object of the model into drawing entities by its class, with the
// object's units, name, layer, colour and visibility; what is not converted stays in its class's counter.
#include "Files/RhinoImport.h"

#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisReports.h"
#include "Curves/ACurveEntity.h"
#include "Curves/CircleEntity.h"
#include "Drafting/Fonts.h"
#include "Drafting/TextEntity.h"
#include "Files/IndexedMesh.h"
#include "Files/RhinoModel.h"
#include "Foundation/DynArray.h"
#include "Foundation/EntityBuilders.h"
#include "Foundation/String.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/EntityList.h"
#include "Model/LineAttributes.h"
#include "Model/RgbColor.h"
#include "Shell/MessageLog.h"
#include "Shell/Progress.h"
#include "Solids/MeshEntity.h"

#include <memory>
#include <vector>

namespace {

// The largest control-point count a 3DM curve may bring.
constexpr int kRhinoMaxCurvePoints = 9999;
constexpr double kRhinoSmallWeight = 0.0001;
constexpr double kRhinoCheckedLength = 0.00001;
constexpr double kRhinoRepairTolerance = 0.005;

void SetRhinoLabel2(int number) {
    if (gRhinoProgress)
        SetRhinoProgress(number, 0);
}

Vec3 RhinoPoint(const ON_3dPoint& p, bool flatten) {
    return {p.x, p.y, flatten ? 0.0 : p.z};
}

// Appends a finished entity: to the collect list, or to the drawing, where it counts as converted.
void PlaceRhinoCurve(DrawingEntity* entity, const RhinoModelObject& record, bool applyUnits,
                     DynArray* collect) {
    ApplyRhinoAttributes(entity, record, applyUnits);
    if (collect) {
        collect->Append(entity);
        return;
    }
    if (gDrawing)
        gDrawing->AddEntity(entity);
    else
        entity->DeleteThis(1);
    --gRhinoNotConverted[kRhinoCurves];
}

void AddRhinoEntity(DrawingEntity* entity, const RhinoModelObject& record, RhinoCounter counter) {
    ApplyRhinoAttributes(entity, record, true);
    if (gDrawing)
        gDrawing->AddEntity(entity);
    else
        entity->DeleteThis(1);
    --gRhinoNotConverted[counter];
}

} // namespace

void ApplyRhinoAttributes(DrawingEntity* entity, const RhinoModelObject& record, bool applyUnits) {
    if (applyUnits)
        ScaleRhinoEntity(entity, RhinoUnitFactor());
    const ON_3dmObjectAttributes& attributes = record.attributes;
    if (!attributes.m_name.empty())
        entity->SetName(RhinoEntityName(attributes.m_name));
    const int layer = attributes.m_layer_index;
    const bool layerValid = layer >= 0 && size_t(layer) < gRhinoModel.layers.size();
    int32_t status = 0;
    if (layerValid)
        SetEntityLayerByName(&status, entity,
                             RhinoText(gRhinoModel.layers[size_t(layer)].LayerName()).Text());
    ON_Color color;
    bool setColor = true;
    if (attributes.ColorSource() == ON_3dmObjectAttributes::color_from_layer) {
        setColor = layerValid;
        if (layerValid)
            color = gRhinoModel.layers[size_t(layer)].Color();
    } else if (attributes.ColorSource() == ON_3dmObjectAttributes::color_from_object) {
        color = attributes.m_color;
    }
    if (setColor) {
        RgbColor rgb;
        rgb.red = uint8_t(color.Red());
        rgb.green = uint8_t(color.Green());
        rgb.blue = uint8_t(color.Blue());
        SetEntityColor(&status, entity, rgb);
    }
    if (attributes.Mode() == ON::hidden_object)
        entity->attributes.displayed = 0;
    else if (attributes.Mode() == ON::locked_object)
        entity->attributes.auxState = 1;
}

DrawingEntity* ConvertRhinoNurbsCurve(const ON_NurbsCurve& curve, bool flatten) {
    SetRhinoLabel2(4520);
    const int count = curve.CVCount();
    if (count < 1 || count > kRhinoMaxCurvePoints)
        return nullptr;
    std::vector<Vec3> points(static_cast<size_t>(count));
    std::vector<double> weights(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        double w = curve.Weight(i);
        if (w < kRhinoSmallWeight)
            w = 1;
        const double* cv = curve.CV(i);
        points[size_t(i)] = {cv[0] / w, cv[1] / w, flatten ? 0.0 : cv[2] / w};
        weights[size_t(i)] = w;
    }
    // The archive leaves out the two end knots that the kernel's knot vector has.
    std::vector<double> knots;
    knots.push_back(curve.Knot(0));
    for (int k = 0; k < curve.KnotCount(); ++k)
        knots.push_back(curve.Knot(k));
    knots.push_back(curve.Knot(curve.KnotCount() - 1));
    auto* entity = new ACurveEntity;
    AcisMakeWireFromNurbArrays(int16_t(curve.Order() - 1), curve.IsRational() ? 1 : 0, count,
                               int32_t(knots.size()), knots.data(), points.data(), weights.data(), entity);
    if (!flatten) {
        entity->attributes.subtype = 20;
        entity->EnsureNurbData();
    }
    DrawingEntity* result = entity;
    if (entity->GetLength(0, 1) > kRhinoCheckedLength) {
        String report;
        if (AcisCheckEdgeReport(entity, &report) > 6) {
            DrawingEntity* repaired = nullptr;
            if (AcisRepairCurveEntity(entity, kRhinoRepairTolerance, &repaired) && repaired) {
                entity->DeleteThis(1);
                result = repaired;
            }
        }
    }
    if (!result->Regenerate()) {
        result->DeleteThis(1);
        return nullptr;
    }
    return result;
}

DrawingEntity* ConvertRhinoLineCurve(const ON_LineCurve& curve, bool flatten) {
    SetRhinoLabel2(4521);
    DrawingEntity* line = nullptr;
    int32_t status = 0;
    MakeLineEntity(&status, RhinoPoint(curve.from, flatten), RhinoPoint(curve.to, flatten), &line);
    return status == 0 ? line : nullptr;
}

void ConvertRhinoCurve(const RhinoModelObject& record, const ON_Curve* curve, bool flatten, bool applyUnits,
                       DynArray* collect) {
    SetRhinoLabel2(4522);
    if (!curve)
        return;
    DrawingEntity* made = nullptr;
    if (const ON_NurbsCurve* nurbs = ON_NurbsCurve::Cast(curve)) {
        made = ConvertRhinoNurbsCurve(*nurbs, flatten);
    } else if (const ON_ArcCurve* arcCurve = ON_ArcCurve::Cast(curve)) {
        ON_Arc arc;
        if (arcCurve->IsCircle() && arcCurve->Radius() > 0) {
            made = new CircleEntity(RhinoPoint(arcCurve->m_arc.Center(), flatten), arcCurve->Radius(),
                                    RhinoPoint(arcCurve->m_arc.Normal(), false));
        } else if (arcCurve->GetArc(arc)) {
            const Vec3 start = RhinoPoint(arc.StartPoint(), flatten);
            const Vec3 middle = RhinoPoint(arc.MidPoint(), flatten);
            const Vec3 end = RhinoPoint(arc.EndPoint(), flatten);
            const Vec3 normal = RhinoPoint(arc.Normal(), false);
            made = new CircleEntity(kArcThreePointsAlt, &middle, nullptr, &start, &end, &normal);
        } else {
            LogDebug(String(u"WARNING: ARC not proccessed."), u"3DM", 201);
            return;
        }
    } else if (ON_CurveOnSurface::Cast(curve)) {
        LogDebug(String(u"WARNING: CURVE ON SURFACE not proccessed."), u"3DM", 202);
        return;
    } else if (ON_BrepEdge::Cast(curve)) {
        LogDebug(String(u"WARNING: BREP EDGE not proccessed."), u"3DM", 203);
        return;
    } else if (const ON_LineCurve* line = ON_LineCurve::Cast(curve)) {
        made = ConvertRhinoLineCurve(*line, flatten);
    } else if (const ON_PolylineCurve* polyline = ON_PolylineCurve::Cast(curve)) {
        if (polyline->PointCount() < 2)
            return;
        std::vector<Vec3> points;
        for (const ON_3dPoint& p : polyline->m_pline)
            points.push_back(RhinoPoint(p, flatten));
        int32_t status = 0;
        MakePolylineEntity(&status, points.data(), int32_t(points.size()), &made);
        if (status != 0)
            made = nullptr;
    } else if (const ON_PolyCurve* poly = ON_PolyCurve::Cast(curve)) {
        for (int k = 0; k < poly->Count(); ++k) {
            const ON_Curve* segment = poly->SegmentCurve(k);
            if (!segment)
                continue;
            if (!collect)
                ++gRhinoNotConverted[kRhinoCurves];
            ConvertRhinoCurve(record, segment, flatten, applyUnits, collect);
        }
        // The dispatcher counts the polycurve itself once; its segments have counted for themselves.
        if (!collect)
            --gRhinoNotConverted[kRhinoCurves];
        return;
    }
    if (made)
        PlaceRhinoCurve(made, record, applyUnits, collect);
}

void ConvertRhinoPoint(const RhinoModelObject& record) {
    SetRhinoLabel2(4526);
    const ON_Point* point = ON_Point::Cast(record.object.get());
    if (!point || ON_BrepVertex::Cast(point))
        return;
    DrawingEntity* entity = nullptr;
    int32_t status = 0;
    if (const ON_AnnotationTextDot* dot = ON_AnnotationTextDot::Cast(point)) {
        if (dot->m_text.empty())
            return;
        MakeTextEntity(&status, RhinoPoint(dot->point, false), &entity);
        if (status != 0 || !entity)
            return;
        const String text = RhinoText(dot->m_text.substr(0, 127));
        SetTextString(&status, text.Text(), entity);
    } else {
        MakePointEntity(&status, RhinoPoint(point->point, false), &entity);
    }
    if (status == 0 && entity)
        AddRhinoEntity(entity, record, kRhinoPoints);
}

void ConvertRhinoAnnotationArrow(const RhinoModelObject& record) {
    if (gRhinoProgress)
        gRhinoProgress->SetLabel2(u"Processing annotation arrow...", 0);
    const ON_AnnotationArrow* arrow = ON_AnnotationArrow::Cast(record.object.get());
    DrawingEntity* line = nullptr;
    int32_t status = 0;
    MakeLineEntity(&status, RhinoPoint(arrow->Head(), false), RhinoPoint(arrow->Tail(), false), &line);
    if (status != 0 || !line)
        return;
    line->attributes.lineAttributes.SetStartArrowFlag(true);
    AddRhinoEntity(line, record, kRhinoAnnotationArrows);
}

void ConvertRhinoText(const RhinoModelObject& record) {
    const ON_Annotation* text = ON_Annotation::Cast(record.object.get());
    DrawingEntity* entity = nullptr;
    int32_t status = 0;
    MakeTextEntity(&status, RhinoPoint(text->Plane().Origin(), false), &entity);
    if (status != 0 || !entity)
        return;
    std::string narrow;
    for (size_t k = 0; k < text->UserText().size() && k < 511; ++k)
        narrow += char(uint32_t(text->UserText()[k]) & 255);
    SetTextStringNarrow(&status, narrow.c_str(), entity);
    if (status == 0)
        SetTextHeightDouble(&status, text->m_textheight, entity);
    if (status == 0)
        if (auto* made = dynamic_cast<TextEntity*>(entity))
            made->SetFont(uint16_t(FontNameToId(RhinoText(text->m_fontface))));
    if (status != 0) {
        entity->DeleteThis(1);
        return;
    }
    AddRhinoEntity(entity, record, kRhinoAnnotations);
}

void ConvertRhinoAnnotation(const RhinoModelObject& record) {
    // Dimensions and leaders of the first generation are not converted.
    if (ON_TextEntity::Cast(record.object.get()))
        ConvertRhinoText(record);
}

void ConvertRhinoAnnotation2(const RhinoModelObject& record) {
    const ON_Annotation2* annotation = ON_Annotation2::Cast(record.object.get());
    ON_Xform ecsToWorld;
    // Dimensions and texts of the second generation are not converted, and stay counted.
    if (!annotation->IsLeader() || !annotation->GetECStoWCSXform(ecsToWorld) || annotation->PointCount() < 2)
        return;
    // The whole transform: a leader drawn in a turned plane keeps its turn.
    std::vector<Vec3> points;
    for (const ON_2dPoint& p : annotation->Points())
        points.push_back(RhinoPoint(ecsToWorld * ON_3dPoint{p.x, p.y, 0}, false));
    DrawingEntity* line = nullptr;
    int32_t status = 0;
    MakePolylineEntity(&status, points.data(), int32_t(points.size()), &line);
    if (status != 0 || !line)
        return;
    LineAttributes& arrows = line->attributes.lineAttributes;
    if (annotation->Index() != 0) {
        arrows.SetStartArrow(1);
    } else {
        ON_DimStyle style;
        style.SetDefaults();
        arrows.SetArrowWidth(style.ArrowSize() * 0.5);
        arrows.SetArrowLength(style.ArrowSize());
        arrows.SetStartArrow(style.ArrowType() != 0 ? 1 : 2);
    }
    arrows.SetStartArrowFlag(true);
    AddRhinoEntity(line, record, kRhinoAnnotations2);
}

void ConvertRhinoPointCloud(const RhinoModelObject& record) {
    SetRhinoLabel2(5278);
    const ON_PointCloud* cloud = ON_PointCloud::Cast(record.object.get());
    DrawingEntity* group = nullptr;
    int32_t status = 0;
    if (cloud->PointCount() > 1)
        MakeGroupEntity(&status, u"", &group);
    for (const ON_3dPoint& p : cloud->m_P) {
        DrawingEntity* entity = nullptr;
        MakePointEntity(&status, RhinoPoint(p, false), &entity);
        if (status != 0 || !entity)
            continue;
        ApplyRhinoAttributes(entity, record, true);
        if (gDrawing)
            gDrawing->AddEntity(entity);
        if (group)
            AttachToOwnerEntity(&status, entity, group);
    }
    if (group) {
        ApplyRhinoAttributes(group, record, true);
        if (gDrawing)
            gDrawing->AddEntity(group);
    }
    --gRhinoNotConverted[kRhinoPointClouds];
}

void ConvertRhinoMesh(const RhinoModelObject& record) {
    SetRhinoLabel2(4527);
    const ON_Mesh* mesh = ON_Mesh::Cast(record.object.get());
    const int vertexCount = mesh->VertexCount();
    if (vertexCount == 0 || mesh->FaceCount() == 0)
        return;
    std::vector<double> vertices(mesh->m_V.begin(), mesh->m_V.end());
    std::vector<IndexedFace> faces;
    for (const ON_MeshFace& face : mesh->m_F)
        faces.push_back({face.vi[0], face.vi[1], face.vi[2], face.IsQuad() ? face.vi[3] : -1});
    MeshEntity* entity = nullptr;
    // Face normals are the mesh's own business: the vertex normals, or normals of the faces' planes, serve
    // the drawing.
    if (mesh->HasVertexNormals()) {
        std::vector<double> normals(mesh->m_N.begin(), mesh->m_N.end());
        std::vector<int32_t> records;
        for (const IndexedFace& f : faces)
            records.insert(records.end(), {f[0], f[1], f[2], f[3], f[0], f[1], f[2], f[3], 0, 0});
        std::unique_ptr<MeshEntity> made(new MeshEntity);
        if (made->SetPoints(vertices.data(), vertexCount) && made->SetNormals(normals.data(), vertexCount)) {
            made->SetFacets(records.data(), int32_t(faces.size()));
            entity = made.release();
        }
    } else {
        entity = MakeIndexedMesh(vertices, faces);
    }
    if (!entity)
        return;
    if (!entity->Regenerate()) {
        entity->DeleteThis(1);
        return;
    }
    AddRhinoEntity(entity, record, kRhinoMeshes);
}

void ConvertRhinoObject(const RhinoModelObject& record, ON_TextLog& log) {
    const ON_Object* object = record.object.get();
    object->Dump(log);
    RhinoCounter counter = kRhinoOthers;
    if (ON_AnnotationArrow::Cast(object)) {
        counter = kRhinoAnnotationArrows;
        ConvertRhinoAnnotationArrow(record);
    } else if (ON_Annotation2::Cast(object)) {
        counter = kRhinoAnnotations2;
        ConvertRhinoAnnotation2(record);
    } else if (const ON_Curve* curve = ON_Curve::Cast(object)) {
        counter = kRhinoCurves;
        ConvertRhinoCurve(record, curve, false, true, nullptr);
    } else if (ON_Surface::Cast(object)) {
        counter = kRhinoSurfaces;
        ConvertRhinoSurface(record);
    } else if (ON_Brep::Cast(object)) {
        counter = kRhinoBreps;
        ConvertRhinoBrep(record);
    } else if (ON_Mesh::Cast(object)) {
        counter = kRhinoMeshes;
        ConvertRhinoMesh(record);
    } else if (ON_Annotation::Cast(object)) {
        counter = kRhinoAnnotations;
        ConvertRhinoAnnotation(record);
    } else if (ON_Point::Cast(object)) {
        counter = kRhinoPoints;
        ConvertRhinoPoint(record);
    } else if (ON_PointCloud::Cast(object)) {
        counter = kRhinoPointClouds;
        ConvertRhinoPointCloud(record);
    } else if (ON_TextDot::Cast(object)) {
        counter = kRhinoTextDots;
    }
    ++gRhinoNotConverted[counter];
}
