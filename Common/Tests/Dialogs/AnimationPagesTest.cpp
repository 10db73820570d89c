// The animation pages: values that differ stay blank, a typed value reaches (with undo) only the keys
// that do not have it, the camera's up vector shows in the drawing's unit and the vector as stored.
#include "Dialogs/AnimationPages.h"
#include "Foundation/Units.h"
#include "PageTestSupport.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/CameraAnimation.h"

namespace {

// Builds camera animation keys, puts them in front of one page with Offer() or the whole dialog
// with Fill(), types into controls by number, applies, and reads back the keys' fields and the
// undo list. The subtype given to Key() steers the choice of page: the tests use 1 for the edit
// page, 2 for the vector page and 5 for the up-vector page. Controls are read or typed into after
// the keys have been offered, since their contents come from those keys.
class AnimationPagesTest : public PageTest {
protected:
    CameraAnimation* Key(uint8_t subtype) {
        auto* key = Add(new CameraAnimation);
        key->attributes.subtype = subtype;
        return key;
    }
    double Shown(int32_t id) {
        double value = 0;
        EXPECT_TRUE(dialog->GetControlDouble(id, &value)) << id;
        return value;
    }
};

TEST_F(AnimationPagesTest, AValueOneKeyHasAlreadyIsWrittenWithUndoOnlyToTheOther) {
    CameraAnimation* a = Key(1);
    CameraAnimation* b = Key(1);
    a->SetValue1(2);
    b->SetValue1(3);
    ASSERT_TRUE(Offer(PageOf<AnimationEditPage>(kAnimationPageCode), {a, b}));
    EXPECT_TRUE(TextOf(4580).IsEmpty());
    dialog->ApplyChanges();
    EXPECT_EQ(UndoGroups(), 0) << "a blank value left alone writes nothing";

    // Key a holds 2 and is changed; b holds 3 already and is skipped. The one undo group therefore
    // has a record for a and none for b.
    Type(4580, u"3");
    dialog->ApplyChanges();
    EXPECT_DOUBLE_EQ(a->fields.value1, 3);
    ASSERT_EQ(UndoGroups(), 1);
    EXPECT_EQ(CountLastItems(kUndoData, a), 1);
    EXPECT_EQ(CountLastItems(kUndoData, b), 0);
    gUndoList->Undo(1, 0);
    EXPECT_DOUBLE_EQ(a->fields.value1, 2);
}

TEST_F(AnimationPagesTest, InMillimetresTheUpVectorShowsConvertedAndATypedZIsStoredInInches) {
    SetUnit(kUnitMillimetre);
    CameraAnimation* camera = Key(5);
    camera->SetUpVector(Vec3{0, 0, 1});
    camera->SetValue5(7);
    EXPECT_EQ(Fill({camera}), (std::vector<int32_t>{kUpVectorPageCode, kEntDataPageCode}));
    EXPECT_DOUBLE_EQ(Shown(4624), 0);
    // The vector is stored in inches: z = 1 shows as 1 x 25.4. Value 5 is no length, so its 7
    // shows as 7 in the same drawing.
    EXPECT_DOUBLE_EQ(Shown(4626), 25.4);
    EXPECT_DOUBLE_EQ(Shown(4622), 7);
    // 50.8 / 25.4 gives the 2 expected below, while the -1 typed into 4623 is stored in value6
    // without conversion.
    Type(4626, u"50.8");
    Type(4623, u"-1");
    dialog->ApplyChanges();
    Vec3 up;
    camera->GetUpVector(up);
    EXPECT_NEAR(up.z, 2, 1e-12);
    EXPECT_DOUBLE_EQ(up.x, 0);
    EXPECT_DOUBLE_EQ(camera->fields.value6, -1);
    EXPECT_DOUBLE_EQ(camera->fields.value5, 7);
}

TEST_F(AnimationPagesTest, TheVectorShowsAsStoredAndAChangedZAloneIsWritten) {
    SetUnit(kUnitMillimetre);
    CameraAnimation* key = Key(2);
    key->SetTriple1(1, 2, 3);
    ASSERT_TRUE(Offer(PageOf<AnimationVectorEditPage>(kAnimationVectorPageCode), {key}));
    // A converted z would show as 76.2 here, 3 x 25.4.
    EXPECT_DOUBLE_EQ(Shown(4604), 3);
    Type(4604, u"9");
    dialog->ApplyChanges();
    double x = 0, y = 0, z = 0;
    key->GetTriple1(x, y, z);
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 2);
    EXPECT_DOUBLE_EQ(z, 9);
}

TEST_F(AnimationPagesTest, TheCameraSwitchIsWrittenOnlyWhenChanged) {
    CameraAnimation* a = Key(5);
    CameraAnimation* b = Key(5);
    // One key on and one off make the box indeterminate, and an Apply in that state must not level
    // them.
    b->fields.flag = 1;
    ASSERT_TRUE(Offer(PageOf<UpVectorEditPage>(kUpVectorPageCode), {a, b}));
    auto* box = ControlOf<MultiValueCheckBox>(4627);
    EXPECT_TRUE(box->IsIndeterminate());
    dialog->ApplyChanges();
    EXPECT_EQ(UndoGroups(), 0);
    box->SetCheck(1);
    // SetCheck() sets the state a click would leave; the event then goes through the box's own
    // handler, as a real click does.
    vekEvent click(kEventCheckClick, kGroupCheckBox, box);
    box->OnControlEvent(dialog.get(), click);
    dialog->ApplyChanges();
    EXPECT_EQ(a->fields.flag, 1);
    EXPECT_EQ(CountLastItems(kUndoData, b), 0) << "the key that had it on is left alone";
}

TEST_F(AnimationPagesTest, KeysOfTwoSubtypesShowNeitherPage) {
    CameraAnimation* a = Key(1);
    CameraAnimation* b = Key(2);
    EXPECT_EQ(Fill({a, b}), std::vector<int32_t>{kEntDataPageCode});
}

} // namespace
