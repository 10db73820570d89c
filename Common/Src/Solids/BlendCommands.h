// The fillet and chamfer commands: their settings, the builders that fill a new blend solid from the
// picks of the selection, the re-apply of typed values to a blend solid, and the Ctrl hooks that open the
// Advanced Blend Options dialog.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class CurveEntity;
class DrawingEntity;
class SolidEntity;
class String;

// --- Fillet settings (lengths in inches); they outlive the command ---
extern double gBlendRadius;
extern double gBlendEndRadius;
extern double gBlendSecondValue;
extern int16_t gBlendSmoothChain;
extern int16_t gBlendGuideCurve;
extern int16_t gBlendRemoteInts;
// Sub-tool x 256 + option index of the running turn.
extern int16_t gFilletMode;
// The radii of the radius points of one turn of the radius-points input; null outside that turn.
constexpr int kBlendPointRadii = 50;
extern double* gRadiusPoints;

// --- Chamfer settings (lengths in inches, angles in degrees) ---
extern double gChamferDistance1;
extern double gChamferDistance2;
extern double gChamferDistance3;
extern double gChamferDistance4;
extern double gChamferAngle1;
extern double gChamferAngle2;
extern int16_t gChamferMode;

// gBlendSecondValue 0, gBlendSmoothChain 1, gBlendRemoteInts 0: every start of either command.
void ResetFilletSettings();

// One turn of the fillet's sub-tools; an option the sub-tool does not have waits for a command.
void ConstantFilletMode(int16_t option);
void VariableFilletMode(int16_t option);

// What the picks of constant option 0 ask for: 1 edges, 2 two faces, 3 an edge and a face, 4 the edges of
// one face, 6 every edge of a solid; 0 with *ok false when they are refused (with the warning shown
// where the picks are of a kind the command has no blend for).
int16_t ClassifyFilletPick(bool* ok);

// The builders of the fillet: each reads the selection's picks, makes the new blend solid and commits
// it. 1 built, 0 not (nothing half made is left in the drawing's view).
int16_t BuildEdgeRoundFillet(bool everyEdge);
int16_t BuildTwoRadiusFillet();
int16_t BuildChainTwoRadiusFillet();
int16_t BuildVertexFillet(const Vec3& vertex);
int16_t BuildPointRadiusFillet(const Vec3* points, int32_t count, int subtype);
int16_t BuildFaceFaceBlend(const Vec3& helpPoint);
int16_t BuildEdgeFaceBlend(const Vec3& helpPoint);
int16_t BuildFaceEdgesRound();
int16_t BuildCurveRadiusFillet();
// A radius profile: a planar curve that starts and ends at z 0 and runs toward +x (x along the chain,
// y the radius).
bool IsRadiusProfileCurve(CurveEntity* curve);

// The pair (gBlendRadius, gBlendEndRadius) for pair 0, (gChamferDistance1, gChamferDistance2) for pair 1,
// exchanged (answer 1) when the point lies past the middle of the solid's edge of the id, so that the
// first value applies at the end of the edge nearest the point.
int16_t RadiiForPickedEdge(SolidEntity* solid, const Vec3& point, int32_t edgeId, double* first,
                           double* second, int pair);
// Writes the current radii into the blend solid and rebuilds it in one undo group of the text; a failed
// rebuild is taken back.
void ReapplyBlendRadius(SolidEntity* solid, int16_t undoText);
// The same for a chamfer solid, by the rule of its own subtype and sequence word.
void ReapplyChamfer(SolidEntity* solid, int16_t undoText);
// The items a vertex blend or chamfer gives each edge that meets at the base body's vertex at the point:
// faces -1 and -1, the value and gBlendSmoothChain.
void AddVertexEdgeItems(SolidEntity* base, SolidEntity* blend, const Vec3& point, double value);
// 1 when the point lies within 0.01 of the smooth chains of the picks' first edges.
bool IsPointOnPickedChain(const Vec3& point);

// The Ctrl hooks (always 1): on the release of a Ctrl tap the full (fillet) or short (chamfer) Advanced
// Blend Options dialog runs with the settings, copied back on OK.
int BlendOptionsCtrlHook(int argument);
int ChamferOptionsCtrlHook(int argument);

// The field callbacks of the fillet's options.
void StartEndFieldsChanged(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
void VertexRadiusFieldChanged(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
void TwoRadiusFieldsChanged(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
void RadiusFieldChanged(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
void PointRadiusFieldChanged(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
void DefineRadiusField();

// The field callbacks of the chamfer's options.
void ChamferDistanceFieldsChanged(const String* texts, const uint8_t* types, uint8_t lastFocused,
                                  int16_t flag);
void ChamferVertexFieldChanged(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
void ChamferVarDistanceFieldsChanged(const String* texts, const uint8_t* types, uint8_t lastFocused,
                                     int16_t flag);
void ChamferFourFieldsChanged(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
void ChamferTwoAngleFieldsChanged(const String* texts, const uint8_t* types, uint8_t lastFocused,
                                  int16_t flag);

// The chamfer builders by option (sub-tool x 256 + option); 1 built.
int16_t BuildChamfer(int16_t mode);

// The parameter items of the blend solids, keyed by edge id (point number for a radius point).
void SetBlendItem(SolidEntity* solid, int32_t key, int32_t face1, int32_t face2, double radius, int16_t flag);
void SetVarBlendItem(SolidEntity* solid, int32_t key, int32_t face1, int32_t face2, double start, double end,
                     int16_t flag);
void SetBlendPointItem(SolidEntity* solid, int32_t number, int32_t edgeId, double radius, double parameter);
void SetChamferItem(SolidEntity* solid, int32_t key, double a, double b, double c, double d);

// Copies the display attributes all kinds share from one entity to another.
void CopyBaseAttributes(const DrawingEntity* from, DrawingEntity* to);
