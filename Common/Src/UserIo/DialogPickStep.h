// Pick steps of dialogs: a dialog's number fields filled by picking in the drawing while the dialog
// stays open. Each step knows the label and number-edit pairs it fills, shows its prompt, collects its
// points through an InputContext and tells the dialog when it was activated, deactivated and done.
#pragma once

#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Platform/SysControls.h"

#include <cstdint>

class DialogBase;
class DialogControl;
class DrawingEntity;

// Style of a dialog whose fields run pick steps.
constexpr ControlFlags kRunsPickSteps = 0x80;

// Dialog events of a pick step (group 1). Changing (267) carries the current step and the candidate and
// refuses the change when handled; changed (268) carries the new step and the previous one.
constexpr int16_t kEventPickStepChanging = 267;
constexpr int16_t kEventPickStepChanged = 268;
constexpr int16_t kEventPickStepActivated = 269;
constexpr int16_t kEventPickStepDone = 270;
constexpr int16_t kEventPickStepDeactivated = 271;

// Kinds of pick steps.
constexpr int16_t kPickPoint = 1;
constexpr int16_t kPickDistance = 2;
constexpr int16_t kPickDelta = 3;
constexpr int16_t kPickAngle = 4;
constexpr int16_t kPickDirection = 5;

// A label and the number edit it names; a pair of id 0, or whose edit is not a number field, is empty.
struct PickFieldPair {
    DialogControl* label = nullptr;
    DialogControl* edit = nullptr;
};

class DialogPickStep {
public:
    // The pick button (id, or 0 for none) gets a trailing "*" in its caption.
    DialogPickStep(DialogBase* dialog, int16_t enabled, int32_t buttonId, int16_t kind);
    virtual ~DialogPickStep();
    DialogPickStep(const DialogPickStep&) = delete;
    DialogPickStep& operator=(const DialogPickStep&) = delete;

    // Collects the input; 1 when the step got its points. The base waits until the dialog ends.
    virtual int16_t Pick();
    virtual bool OwnsControl(const DialogControl* control) const;
    virtual bool OwnsControlId(int32_t id) const;
    // When on, the first edit takes the focus with its text selected.
    virtual void OnActivate(int16_t on);
    // As OwnsControl; a matching pair's edit also takes the focus with its text selected.
    bool TakeControl(const DialogControl* control);
    bool TakeControlId(int32_t id);

    // Shows the prompt, picks, and asks the dialog to accept the result; 1 when both happened.
    int16_t Run();
    // Tells the dialog of the activation (269) or deactivation (271); its handler's answer.
    int16_t Activate(int16_t on);
    void SetPrompt(const String& text);
    int16_t SetButton(int32_t id);
    void SetProjectToWorkPlane(int16_t flag) { projectFlag = flag; }

    int16_t enabled = 1;
    int16_t advance = 1;
    DialogBase* dialog = nullptr;
    int16_t kind = 0;
    DialogControl* pickButton = nullptr;
    String prompt;
    int32_t spare = 0;
    int16_t projectFlag = 0;
    PickFieldPair pairs[4];
    int16_t pairCount = 0;

protected:
    // Looks up the label and edit of pair `index`; an unsuitable edit beeps twice and stays empty.
    void BindPair(int index, int32_t labelId, int32_t editId);
    // Writes a value into a pair's edit without edit events.
    void WriteField(int index, double value);
    // Runs an (n, n) input context in mode 1 under the pick cursor; the count taken.
    int32_t CollectPoints(int16_t n, Vec3* out);
    int FindPair(const DialogControl* control, int32_t id) const;
    // Pair `index` (-1 none) takes the step: its edit gets the focus with its text selected.
    virtual bool TakePair(int index);
};

class PointPickStep : public DialogPickStep {
public:
    PointPickStep(DialogBase* dialog, int16_t enabled, int32_t buttonId, int32_t xLabel, int32_t xEdit,
                  int32_t yLabel, int32_t yEdit, int32_t zLabel, int32_t zEdit);
    int16_t Pick() override;
    // Shows a picked point (inches) in the drawing's unit, projected into the work plane when asked.
    void ShowPoint(Vec3 p);
    DrawingEntity* snapEntity = nullptr;
};

class DistancePickStep : public DialogPickStep {
public:
    DistancePickStep(DialogBase* dialog, int16_t enabled, int32_t buttonId, int32_t distanceLabel,
                     int32_t distanceEdit, int32_t dxLabel, int32_t dxEdit, int32_t dyLabel, int32_t dyEdit,
                     int32_t dzLabel, int32_t dzEdit);
    int16_t Pick() override;
    void OnActivate(int16_t on) override;
    // Keeps two picked points (inches) and shows their distance and second-minus-first deltas in the
    // drawing's unit.
    void Measure(const Vec3& a, const Vec3& b);
    Vec3 first{0, 0, 0}, second{0, 0, 0}; // inches
    double distance = 0.0;                // drawing unit

protected:
    // The distance pair makes the step a distance pick, any delta pair a delta pick.
    bool TakePair(int index) override;
};

class DirectionPickStep : public DialogPickStep {
public:
    DirectionPickStep(DialogBase* dialog, int16_t enabled, int32_t buttonId, int32_t xLabel, int32_t xEdit,
                      int32_t yLabel, int32_t yEdit, int32_t zLabel, int32_t zEdit);
    int16_t Pick() override;
};

class AnglePickStep : public DialogPickStep {
public:
    AnglePickStep(DialogBase* dialog, int16_t enabled, int32_t buttonId, int32_t angleLabel,
                  int32_t angleEdit, int32_t secondLabel, int32_t secondEdit, const String& promptText);
    int16_t Pick() override;
    // The angle of two picked points: 360 minus the direction of the line from the first to the
    // second in the work plane; coinciding points measure from the origin, and two origins give 0.
    static double AngleOfPoints(Vec3 first, const Vec3& second);
    double angle = 0.0;
};

class ThreePointAnglePickStep : public DialogPickStep {
public:
    ThreePointAnglePickStep(DialogBase* dialog, int16_t enabled, int32_t buttonId, int32_t angleLabel,
                            int32_t angleEdit, int32_t complementLabel, int32_t complementEdit);
    int16_t Pick() override;
    // Shows the angle at the second of three picked points; 0, showing nothing, when two coincide.
    int16_t Measure(const Vec3* points);
    double angle = 0.0;
};

// Forwards to the object's TakeControlId.
bool PickStepTakeControlId(DialogPickStep* step, int32_t id);
