// The "Define Work Plane" dialog: a work plane's origin, its two axis directions and, when it has one,
// its name, each typed or picked in the drawing.
#pragma once

#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "UserIo/DialogBase.h"

#include <cstdint>
#include <memory>

class DialogPickStep;

// Flags of the dialog: a name row, a name that cannot be edited, the editing caption.
constexpr int16_t kPlaneDialogNamed = 0x1;
constexpr int16_t kPlaneDialogNameFixed = 0x2;
constexpr int16_t kPlaneDialogEditCaption = 0x4;

class DefineWorkPlaneDialog : public DialogBase {
public:
    explicit DefineWorkPlaneDialog(int16_t flags);
    ~DefineWorkPlaneDialog() override;
    void OnEvent(int32_t id, vekEvent& event) override;

    void SetName(const String& name) { mName = name; }
    const String& GetName() const { return mName; }

    // Set before the run (the origin in the current length unit); after an accepting run the origin and
    // the two axes as unit vectors. OK refuses an axis without length and two parallel axes.
    Vec3 origin{0, 0, 0};
    Vec3 firstAxis{1, 0, 0};
    Vec3 secondAxis{0, 1, 0};

private:
    void OnOpen();
    // Reads the fields back; false (with a message, the dialog staying open) for unusable axes.
    bool OnOk();
    int32_t RowTop(int row) const;

    int16_t mFlags;
    String mName;
    std::unique_ptr<DialogPickStep> mOriginStep;
    std::unique_ptr<DialogPickStep> mFirstStep;
    std::unique_ptr<DialogPickStep> mSecondStep;
};
