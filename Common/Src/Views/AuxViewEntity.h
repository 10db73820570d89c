// The auxiliary view entity (kind 31): a detail, section, arrow or model view placed in a frame on the
// sheet, with its own view record, scale and settings, its "AuxView" record, the mapping between the frame
// and its view window, and the queries other areas ask of it.
#pragma once

#include "AcisGEI/AcisHiddenLine.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"

#include <cstdint>

class ViewRecord;

// Subtypes.
constexpr uint8_t kAuxDetailView = 1;
constexpr uint8_t kAuxSectionView = 2;
constexpr uint8_t kAuxArrowView = 4;
constexpr uint8_t kAuxModelView = 6;

// Links of a view (see also kLinkAuxView 91 and kLinkAuxMember 93).
constexpr int kLinkAuxSource = 90;    // source -> view
constexpr int kLinkAuxCallout = 95;   // callout -> view
constexpr int kLinkAuxPasted = 97;    // view -> placed copy
constexpr int kLinkAuxOwnCurve = 126; // curve drawn in the view -> view

// The settings that undo and Duplicate copy as one block, from the scale to the last style byte.
struct AuxViewSettings {
    double scale = 1.0;
    double windowXMin = 0, windowXMax = 0, windowYMin = 0, windowYMax = 0;
    int16_t reservedWord = 1;
    ViewRecord* ownView = nullptr;
    int16_t active = 0;
    int16_t fitFrame = 0;
    int16_t opaque = 0;
    int16_t showFrame = 0;
    int16_t showLabel = 0;
    int16_t reverse = 0;
    int16_t displayMode = 7;
    uint8_t needsRefit = 1;
    int16_t directionMode = 0;
    int16_t hatch = 0;
    int16_t sectionOnly = 0;
    int16_t flatten = 0;
    double hiddenWidth = 0.2;
    double reservedValue = 0;
    double simplify = 0;
    double frozen = 0;
    Vec3 sheetNormal{0, 0, 1};
    HiddenLineStyles styles;
};

class AuxViewEntity : public DrawingEntity {
public:
    // The reader's and Duplicate's view: scale 1, no own view yet.
    AuxViewEntity();
    // A view of the source view framed by the two corners at the scale (kept only when positive).
    AuxViewEntity(ViewRecord* source, const Vec3& corner0, const Vec3& corner1, double scale);
    ~AuxViewEntity() override;

    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    int16_t ReadData(FILE* file, int16_t encoding) override;
    void RecordUndo(int itemKind, intptr_t mode) override;
    void UpdateExtents(int flags) override;
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    int16_t PickTest(SelectRequest* request, PickBox* box, PickRecord* record) override;
    int16_t Regenerate() override;
    void Draw(int mode) override;

    bool IsShaded() const { return settings.displayMode >= 2 && settings.displayMode < 7; }
    // The rectangle of the view plane the frame shows: top-left, bottom-right.
    void GetModelWindow(Vec3& first, Vec3& second) const;
    Vec3 ViewToSheet(double x, double y) const;
    Vec3 GetSheetOrigin() const { return ViewToSheet(0, 0); }
    // The own view's screen box and view window from the frame, through the window view.
    void UpdateScreenFrame();
    // The window box from the frame corners, projected by the standard view (string 565) or the window view.
    void ResetWindowFromFrame(bool useStandardView);
    void AlignWith(AuxViewEntity* other);
    void CentreOnContents();
    void FitScaleToFrame();
    void FitFrameToContents();
    // Placed copies (kind 97) take over their source entities again.
    void RefreshViewCopies();
    void SetDefaultName(const char16_t* letter);
    void SetShowLabel(bool on) { settings.showLabel = on ? 1 : 0; }
    void SetActive(bool on);
    // 0 off the frame, 1-4 corners, 5-8 side midpoints, 9-12 sides (top, right, bottom, left).
    int HitTestFrame(int32_t x, int32_t y) const;
    void CollectMembers(DynArray& out);
    int CountMembers();
    // Frames drawn with handles while edited; also used alone to erase and redraw the frame.
    void DrawFrame(int mode, bool withHandles, bool wasActive);
    // Flattened copies of the contents, on the sheet, unlinked and in no list.
    void FlattenToSheet(DynArray& out);
    int16_t RebuildSnapPoints();
    // Whether the window looks at the sheet head-on (within `tolerance` of 1).
    bool SeenHeadOn(double limit) const;

    AuxViewSettings settings;
    DynArray displayList; // solids made for shaded display, in no list
    int16_t sectionStale = 1;
};

DrawingEntity* CreateAuxViewEntity();
AuxViewEntity* AsAuxView(DrawingEntity* entity);

// Entities the entity links to (or that link to it) with the kind, skipping erased ones and aux views.
void CollectLinkedTo(DrawingEntity* entity, int kind, DynArray& out);
void CollectLinkedFrom(DrawingEntity* entity, int kind, DynArray& out);
// The own view of the aux view that generated the entity (kind 91) or that it is annotation of (kind 93);
// gCurrentView when neither.
ViewRecord* GetEntityViewRecord(DrawingEntity* entity);
bool IsGeneratedByAuxView(DrawingEntity* entity);
// The solid of the generating view's sources whose body carries the curve's edge; the curve itself when
// the curve has no generating view or the view no solids.
DrawingEntity* FindSourceSolid(DrawingEntity* curve);
// Draws every visible auxiliary view of the drawing in mode 1.
void RedrawVisibleAuxViews();
// Flattens the view into the drawing.
void AddFlattenedAuxViewGeometry(AuxViewEntity* view);
// Clips the screen box to the window in place; false when it lies wholly outside.
bool ClipFrameToWindow(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom);
