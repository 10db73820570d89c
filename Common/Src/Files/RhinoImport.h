// The Rhino 3DM import: the driver that reads the model, writes the dump log "3dmInputResults.log" and
// walks the model's tables, and the converters that turn its objects into drawing entities.
#pragma once

#include <cstdint>

class DrawingEntity;
class DrawingFileName;
class DynArray;
class FormatDescriptor;
class ON_Brep;
class ON_Curve;
class ON_NurbsCurve;
class ON_LineCurve;
class ON_NurbsSurface;
class ON_TextLog;
class SurfaceEntity;
struct RhinoModelObject;
struct SurfacePointGrid;

// The classes whose objects the summary counts when they were not converted, in the summary's order.
enum RhinoCounter {
    kRhinoCurves,
    kRhinoSurfaces,
    kRhinoBreps,
    kRhinoPoints,
    kRhinoPointClouds,
    kRhinoTextDots,
    kRhinoAnnotations,
    kRhinoAnnotationArrows,
    kRhinoAnnotations2,
    kRhinoMeshes,
    kRhinoOthers,
    kRhinoCounterCount
};

// Objects not converted, by class; zeroed at the start of each import.
extern int32_t gRhinoNotConverted[kRhinoCounterCount];
// The running import's options: sew closed breps into solids; trims follow the parameter-space curves.
extern bool gRhinoAutoHeal;
extern bool gRhinoPreferParameterCurves;

// Imports the file (with the options of the descriptor, a Rhino3dmFormat, or the defaults without one).
// 0 when the file's object table cannot be read: the user is told and nothing is added.
int16_t ImportRhinoFile(const DrawingFileName& file, FormatDescriptor* descriptor);

// The dump log's six sections, converting as they go.
void DumpAndConvertRhinoModel(ON_TextLog& log);
void DumpRhinoModelSummary(ON_TextLog& log);
void DumpRhinoMaterials(ON_TextLog& log);
void DumpRhinoLayers(ON_TextLog& log);
void ImportRhinoLights(ON_TextLog& log);
void DumpRhinoGroups(ON_TextLog& log);
void DumpAndConvertRhinoObjects(ON_TextLog& log);
// The warning box of the non-zero counters; none when every object was converted.
void ShowRhinoImportSummary();
// The summary's text; empty when every counter is 0.
void BuildRhinoSummaryText(char16_t* out, int capacity);

// The model's unit factor to inches: 1/25.4 for millimetres, 1/2.54 for centimetres, 1/0.0254 for metres
// and the factor of any other unit system the archive names; 1 for inches and for no unit system.
double RhinoUnitFactor();

// Dumps the object into the log, converts it and counts it.
void ConvertRhinoObject(const RhinoModelObject& record, ON_TextLog& log);
// The object's unit scale (with applyUnits), name, layer, colour and visibility onto a new entity.
void ApplyRhinoAttributes(DrawingEntity* entity, const RhinoModelObject& record, bool applyUnits);
// Converts the curve: into the drawing (counting it), or with `collect` into that list (not counted).
void ConvertRhinoCurve(const RhinoModelObject& record, const ON_Curve* curve, bool flatten, bool applyUnits,
                       DynArray* collect);
DrawingEntity* ConvertRhinoNurbsCurve(const ON_NurbsCurve& curve, bool flatten);
DrawingEntity* ConvertRhinoLineCurve(const ON_LineCurve& curve, bool flatten);
void ConvertRhinoPoint(const RhinoModelObject& record);
void ConvertRhinoPointCloud(const RhinoModelObject& record);
void ConvertRhinoMesh(const RhinoModelObject& record);
void ConvertRhinoAnnotationArrow(const RhinoModelObject& record);
void ConvertRhinoAnnotation(const RhinoModelObject& record);
void ConvertRhinoText(const RhinoModelObject& record);
void ConvertRhinoAnnotation2(const RhinoModelObject& record);

// Surfaces and breps: trimmed surface entities through the trim-curve IGES file, closed breps sewn into
// solids with AutoHeal.
void ConvertRhinoSurface(const RhinoModelObject& record);
bool ConvertRhinoNurbsSurface(const RhinoModelObject& record, const ON_NurbsSurface& surface,
                              DynArray* parameterCurves, DynArray* modelCurves, SurfaceEntity** out);
// Repeats each knot vector's first knot at its front and its last at its end; the counts grow by 2.
void AddEndKnots(SurfacePointGrid& grid);
void ConvertRhinoBrep(const RhinoModelObject& record);
bool CollectRhinoFaceTrims(const RhinoModelObject& record, const ON_Brep& brep, int face,
                           DynArray* parameterCurves, DynArray* modelCurves);
void SewRhinoFacesIntoSolid(const RhinoModelObject& record, DynArray* surfaces);
