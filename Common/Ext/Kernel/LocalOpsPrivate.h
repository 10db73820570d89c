// What the local operations on faces share.
#pragma once

#include "Kernel/KernelPrivate.h"

#include <BRepBuilderAPI_ModifyShape.hxx>
#include <BRepTools_Modification.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Trsf.hxx>

#include <vector>

// The body that all the faces lie on, their shapes added to `shapes`; raises a clear error for no faces,
// a dead or wrong entity or faces of different bodies.
BODY* LocalOpFaces(int count, FACE* faces[], std::vector<TopoDS_Face>& shapes);
// The map from model space into the body's own space.
gp_Trsf ModelToBody(const ENTITY* root);
// Raises `what` naming `named` unless the result has faces and checks, and, where the body was solid,
// encloses a positive volume.
void CheckLocalOpResult(const TopoDS_Shape& result, const TopoDS_Shape& before, ENTITY* named,
                        const char* what);
// Moves the faces of the body along their outward normals by their distances (in the body's own space), the
// neighbours extended or trimmed to meet them, each face keeping its handle; raises `what` unless the result
// checks.
void OffsetFacesOfBody(BODY* body, const std::vector<TopoDS_Face>& faces,
                       const std::vector<double>& distances, const char* what);

using FaceSurfaceMap = NCollection_DataMap<TopoDS_Shape, Handle(Geom_Surface), TopTools_ShapeMapHasher>;

// A modification's new surface of a face: the one the map holds for it, already in the body's space, the
// face's wires and orientation kept; false for a face the map does not hold.
bool MappedSurface(const FaceSurfaceMap& surfaces, const TopoDS_Face& face, Handle(Geom_Surface) & s,
                   TopLoc_Location& location, double& tolerance, Standard_Boolean& reverseWires,
                   Standard_Boolean& reverseFace);

// Runs a modification as a shape algorithm, so that its history can be read.
class ModifiedShape : public BRepBuilderAPI_ModifyShape {
public:
    ModifiedShape(const TopoDS_Shape& shape, const Handle(BRepTools_Modification) & modification)
        : BRepBuilderAPI_ModifyShape(modification) {
        DoModif(shape);
    }
};
