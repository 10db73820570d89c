// The Object Info pages of camera animation keys: the two values every animated object has, the vector
// of an animated object that carries one, and the further values, up vector and switch of an animated
// camera. They lay their rows out over the width of the tab's display area.
#pragma once

#include "Dialogs/EditPage.h"

#include <cstdint>
#include <functional>
#include <vector>

class CameraAnimation;
class MultiValueCheckBox;
class NumberEdit;

// Type codes of the pages.
constexpr int32_t kAnimationPageCode = 111;
constexpr int32_t kAnimationVectorPageCode = 112;
constexpr int32_t kUpVectorPageCode = 113;

// Animated objects (kind 41, subtype 1): values 1 and 2. The base of the other two pages.
class AnimationEditPage : public EditPage {
public:
    AnimationEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

protected:
    // The first ids are those of the value edits; the rows below them are the derived page's.
    AnimationEditPage(ObjectInfoDialog* dialog, int32_t typeCode, const char16_t* title, int32_t flags,
                      uint8_t subtype, int32_t firstId);

    // Records the key's undo before its first write, once.
    using FirstWrite = std::function<void()>;
    // The derived page's share: collecting a key, reading what the user changed (whether anything) and
    // writing it to one key.
    virtual void CollectMore(CameraAnimation*) {}
    virtual bool ReadMore() { return false; }
    virtual void WriteMore(CameraAnimation*, const FirstWrite&) {}

    // A value row: the label at the left, the number edit at the right of the area.
    NumberEdit* AddValueRow(int32_t id, uint32_t label, int32_t top);
    // Three edits of a vector in one row.
    void AddVectorRow(PointFieldGroup& group, int32_t firstId, int32_t top, int16_t unit);

    bool mPlaced = false;
    IntRect mArea;
    std::vector<NumberEdit*> mValues;

private:
    uint8_t mSubtype;
};

// Animated objects with a vector (subtype 2): values 1 and 2 and the vector, shown as stored.
class AnimationVectorEditPage : public AnimationEditPage {
public:
    AnimationVectorEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool ShowValues() override;
    void Reset() override;

protected:
    void CollectMore(CameraAnimation* key) override;
    bool ReadMore() override;
    void WriteMore(CameraAnimation* key, const FirstWrite& first) override;

private:
    PointFieldGroup mVector;
    Vec3 mTyped;
    int32_t mSkip[3] = {1, 1, 1};
};

// Animated cameras (subtype 5): values 1 to 4, the up vector in the drawing's unit and the switch.
class UpVectorEditPage : public AnimationEditPage {
public:
    UpVectorEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool ShowValues() override;
    void Reset() override;

protected:
    void CollectMore(CameraAnimation* key) override;
    bool ReadMore() override;
    void WriteMore(CameraAnimation* key, const FirstWrite& first) override;

private:
    PointFieldGroup mUp;
    Vec3 mTyped;
    int32_t mSkip[3] = {1, 1, 1};
    MultiValueCheckBox* mSwitch = nullptr;
    bool mSwitchChanged = false;
    int16_t mSwitchValue = 0;
};
