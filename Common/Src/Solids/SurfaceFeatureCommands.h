// The commands of the "Surface Feature Popup": offsets of faces and planes, blends between edges, drafts
// from an edge, fillets between two faces and tangent covers. Each collects its inputs into a new surface
// whose regeneration builds the body, and keeps one value on a prompt-bar field whose callback changes
// the surface made last.
#pragma once

#include <cstdint>
#include <initializer_list>

class DrawingEntity;
class DynArray;
class String;
class SurfaceEntity;
struct SelectRequest;

// The pick request of the surface edit commands: the selection set's default with only the kinds (1 stands
// for the curves), the parts (2 edges, 4 faces) and the number of picks wanted.
SelectRequest SurfacePickRequest(std::initializer_list<int> kinds, int32_t parts, int16_t wanted);
// The pick with the prompt and cursor (selection start 1 new, 2 added); whether something was picked.
bool SurfacePick(SelectRequest& request, uint32_t prompt, uint16_t cursor, uint8_t start = 1);

// The commands; each runs until gCommandState is set.
void SurfOffsetCommand();
void SurfLoftCommand();
void SurfDraftCommand();
void SurfFilletCommand();
void SurfTangentCoverCommand();

// The values the commands keep for the program's run (the offset, draft and fillet lengths live in
// gSurfaceDefaults).
extern DynArray gOffsetSurfaces; // the surfaces and planes the last offset pick made
extern double gBlendValue;       // parameters 1 and 2 of a blend
// The surface draft's angle in degrees; the face draft of solids keeps its own, which starts elsewhere.
extern double gSurfaceDraftAngle;
extern int16_t gDraftOption;      // 1 while Ctrl is held during a draft pick
extern int16_t gFilletTrimOption; // 1 while Ctrl is held during a fillet pick: the inputs become owned
extern double gTangentValue;      // the flattening of a tangent cover, 0 to 1

// The prompt-bar fields of a surface of the owning subtype (the command's own values without one).
void DefineOffsetField(SurfaceEntity* surface);
void DefineDraftFields(SurfaceEntity* surface);
void DefineTangentField(SurfaceEntity* surface);

// The field callbacks: mode 1 only keeps the typed values, 0 also changes the surfaces.
void OffsetValueCallback(const String* texts, const uint8_t* types, uint8_t edited, int16_t mode);
void BlendValueCallback(const String* texts, const uint8_t* types, uint8_t edited, int16_t mode);
void DraftFieldsCallback(const String* texts, const uint8_t* types, uint8_t edited, int16_t mode);
void FilletRadiusCallback(const String* texts, const uint8_t* types, uint8_t edited, int16_t mode);
void TangentValueCallback(const String* texts, const uint8_t* types, uint8_t edited, int16_t mode);

// The Ctrl hooks: the offset's flips the last offset pick to the other side when Ctrl comes up alone;
// the draft's and the fillet's turn their option on while Ctrl is held.
int OffsetFlipCtrlHook(int argument);
int DraftCtrlHook(int argument);
int FilletTrimCtrlHook(int argument);

// The offsets of the selection at the offset value: a moved copy of each plane and one offset surface
// per picked face of each surface or solid, in one undo group; the selection then holds what was made,
// which becomes gOffsetSurfaces. The number made.
int32_t BuildOffsets();
// The blend (subtype 25) between the picked edges, shaped by the guides when given; null when it did not
// build (it stays, unlinked and erased) or the blend value is 0.
SurfaceEntity* BuildBlendSurface(DynArray* picked, const int32_t edges[2], const int32_t faces[2],
                                 DynArray* guides);
// The draft (subtype 27) from the owner's edge; `first` is the curve or solid picked first, or null when
// a surface edge was picked directly. Null when it did not build (it stays erased).
SurfaceEntity* BuildDraftSurface(DrawingEntity* owner, DrawingEntity* first, int32_t edgeId,
                                 int32_t secondId);
// The fillet (subtype 30) between the first two selection records' faces; with the trim option the two
// inputs become owned in its group. Null when it did not build (it stays, unlinked and erased).
SurfaceEntity* BuildFilletSurface();
// The tangent cover (subtype 63) of the selection's surface edges, shaped by the guides when given, in
// its own undo group; null when nothing was picked or it did not build (then it is unlinked and deleted).
SurfaceEntity* BuildTangentCover(DynArray* guides);
