// The deformable modelling that every deformation and patch shares: starting it once, preparing the face,
// splitting the face's patch by a resolution, the stiffness gains, holding the boundary, the model of a face
// with its neighbours, and healing the deformed face back into its body.
#pragma once

#include <cstdint>

class ATTRIB_DM2ACIS;
class BODY;
class DrawingEntity;
class EDGE;
class ENTITY;
class ENTITY_LIST;
class FACE;
class outcome;

// 1 once deformable modelling was started in this run; never cleared.
extern int16_t gAcisDmStarted;

// Starts deformable modelling with automatic elevation on; 1.
int16_t AcisDmInit();
// AcisDmInit unless deformable modelling was started already in this run: only the first deformation or
// patch of a run starts it.
void AcisDmStartWhenNeeded();
// The deformation parameters of a feature: its value, its resolution (a solid's stored word, another
// entity's stored double truncated toward zero) and its boundary flag.
void AcisDmReadParams(DrawingEntity* entity, double* value, int16_t* resolution, int16_t* boundary);
// Readies a face for deformation: mode 0 as it is, mode 1 with its surface trimmed to it in place, any other
// mode taken out of its body into a sheet (`body`) whose face (`face`, with the face's id) is trimmed. 0 when
// the face cannot be taken out.
int16_t AcisDmPrepareFace(int16_t mode, FACE* face, FACE** outFace, BODY** outBody);
// The number of elements each way the resolution asks for: 0.13 x resolution + 2, rounded, at most 70.
int16_t AcisDmSplitCount(int16_t resolution);
// Splits the patch uniformly by the resolution's count unless it has 30 elements or more both ways.
void AcisDmElevateAndSplit(ATTRIB_DM2ACIS* attribute, int tag, int16_t resolution);
// Sets the stiffness gains of the patch from a solid's or surface's alpha and beta ({100, 100, 0} for any
// other entity) and solves.
void AcisDmSetStiffness(ATTRIB_DM2ACIS* attribute, int tag, DrawingEntity* entity);
// Holds the model along every coedge of the face with the behaviour and solves; 0 (without the solve) at
// the first coedge without a curve on its face.
int16_t AcisDmConstrainBoundary(ATTRIB_DM2ACIS* attribute, FACE* face, int behaviour);
// Makes the model the face with its neighbours across its edges: types 3 and 4 hold each neighbour still,
// types 1 and 2 split it by the resolution; the links join the faces in position (types 1 and 3) or also in
// tangent (2 and 4). `edges` receives the face's edges (the face must have one loop when it comes empty);
// `result` receives the kernel's outcomes. A failed addition is reported; 0.
int16_t AcisDmAreaConstraint(ATTRIB_DM2ACIS* attribute, FACE* face, int16_t type, int16_t resolution,
                             ENTITY_LIST& edges, outcome& result);
// The face across the edge from the face, or null.
FACE* AcisDmNeighbourFace(FACE* face, EDGE* edge);
// The entity's fresh deformable model (any model it had taken off first), or null with the cause in `result`.
ATTRIB_DM2ACIS* AcisDmFreshModel(ENTITY* entity, outcome& result);
// Solves, commits and removes the model; the commit's outcome. A kernel error of the solve leaves the shape.
outcome AcisDmSolveAndCommit(ATTRIB_DM2ACIS* attribute);
// Heals the body and the face's sheet into one body (`out`); 0 when healing gives none.
int16_t AcisDmHealWithFace(BODY* body, BODY* faceBody, BODY** out);
// Heals the body alone: `out` is the healed body or null; 1.
int16_t AcisDmHealBody(BODY* body, FACE* face, BODY** out);
