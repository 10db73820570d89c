// The Object Info pages of instances: the translated, scaled, mirrored and rotated copies of a solid or
// surface, each edited through the transform that its link to the source carries.
#pragma once

#include "Dialogs/EditPage.h"
#include "Foundation/Transform.h"

#include <cstdint>

class NumberEdit;

// Type codes of the pages.
constexpr int32_t kInstanceTransPageCode = 49;
constexpr int32_t kInstanceScalePageCode = 50;
constexpr int32_t kInstanceMirrorPageCode = 51;
constexpr int32_t kInstanceRotatePageCode = 52;

// What the four pages share: exactly one instance of the page's transform kind, a picked face standing
// for the instance it lies on.
class InstanceEditPage : public EditPage {
public:
    InstanceEditPage(ObjectInfoDialog* dialog, int32_t typeCode, const char16_t* title, int32_t flags,
                     int16_t transformKind);

    bool ShowValues() override;
    void Reset() override;
    bool AcceptsEntity(SelectionSet* selection, int32_t index) override {
        return AcceptsOwnedEntity(selection, index);
    }
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

    const Transform& Frame() const { return mFrame; }

protected:
    // Puts the frame's values into the edits.
    virtual void ShowFrame() = 0;
    // Changes the frame by what the user typed; false when nothing is to be written (unchanged or refused).
    virtual bool EditFrame() = 0;

    // A row: the label (with its id) and the number edit to its right.
    NumberEdit* AddRow(int32_t labelId, uint32_t text, int32_t labelLeft, int32_t labelTop, int32_t editId,
                       int32_t editTop, int16_t unit, bool angle = false);
    // The changed value of a length edit, in inches; of a plain edit, as typed.
    static bool ReadLength(NumberEdit* edit, double* inches);
    // A point or direction of three length edits with its changed coordinates replaced; whether any was.
    static bool ReadPoint(NumberEdit* const edits[3], Vec3& point);
    static void ShowPoint(NumberEdit* const edits[3], const Vec3& point);
    // Puts the changed coordinates of a point (the frame's origin) and a direction (its X axis) into the
    // frame; `changed` tells that the frame changed otherwise too. False when nothing changed, or when the
    // direction would be zero (the user is told and nothing is taken).
    bool EditPointAndDirection(NumberEdit* const point[3], NumberEdit* const direction[3], bool changed);
    // Tells the user why the input cannot be used, in the box of the dialog's refusals.
    void RefuseInput(uint32_t text);

    Transform mFrame;

private:
    int16_t mTransformKind;
};

class InstanceTransEditPage : public InstanceEditPage {
public:
    InstanceTransEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

protected:
    void ShowFrame() override;
    bool EditFrame() override;

private:
    NumberEdit* mOffset[3] = {};
};

class InstanceScaleEditPage : public InstanceEditPage {
public:
    InstanceScaleEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    void Show(bool show, bool focus) override;
    bool IsUniform() const { return mUniform != 0; }

protected:
    void ShowFrame() override;
    bool EditFrame() override;

private:
    int16_t mUniform = 1;
    NumberEdit* mFactor[3] = {};
    NumberEdit* mCentre[3] = {};
};

class InstanceMirrorEditPage : public InstanceEditPage {
public:
    InstanceMirrorEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

protected:
    void ShowFrame() override;
    bool EditFrame() override;

private:
    NumberEdit* mPoint[3] = {};
    NumberEdit* mNormal[3] = {};
};

class InstanceRotateEditPage : public InstanceEditPage {
public:
    InstanceRotateEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

protected:
    void ShowFrame() override;
    bool EditFrame() override;

private:
    NumberEdit* mAngle = nullptr;
    NumberEdit* mPoint[3] = {};
    NumberEdit* mAxis[3] = {};
};
