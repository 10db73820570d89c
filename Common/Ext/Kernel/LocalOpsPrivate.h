// What the local operations on faces share.
#pragma once

#include "Kernel/KernelPrivate.h"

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
