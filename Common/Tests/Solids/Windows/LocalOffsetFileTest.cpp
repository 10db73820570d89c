// An offset of three faces of a 2-inch cube saved to a native file and opened again: after a typed value
// and its Undo, the file gives back the feature with its three items of 0.25, owning the cube, and it
// rebuilds from them to the same body.
#include "CommandWindowFixture.h"

#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Solids/LocalFaceCommands.h"
#include "Solids/SolidPalettes.h"
#include "Solids/SolidServices.h"

namespace {

class LocalOffsetFileTest : public CommandWindowTest {
protected:
    void SetUp() override {
        CommandWindowTest::SetUp();
        gSelection = &selection;
        selection.records.assign(8, PickRecord());
        gFeatureDefaults.offsetLength = 0.25;
    }
    void TearDown() override {
        AttachPromptEntity(nullptr);
        gSelection = nullptr;
        CommandWindowTest::TearDown();
    }
    static SolidEntity* FindSubtype(const EntityList& list, int subtype) {
        for (EntityListNode* node = list.head; node; node = node->next)
            if (node->entity && node->entity->Kind() == kSolidKind &&
                node->entity->attributes.subtype == subtype)
                return static_cast<SolidEntity*>(node->entity);
        return nullptr;
    }

    SelectionSet selection;
};

} // namespace

TEST_F(LocalOffsetFileTest, TheOffsetOfThreeFacesComesBackFromItsFileAndRebuilds) {
    auto* cube = new BlockSolid(Vec3{1, 1, 0}, 2, 2, 2);
    list.AddEntity(cube);
    std::vector<int32_t> faces;
    for (const Vec3& at : {Vec3{1, 1, 2}, Vec3{2, 1, 1}, Vec3{1, 0, 1}}) {
        int32_t id = -1;
        Vec3 found;
        double u = 0, v = 0;
        ASSERT_TRUE(PickFaceAtPoint(cube, at, &id, &found, &u, &v));
        faces.push_back(id);
    }
    // One entry holding the three faces, as a pick that returned them at once.
    selection.recordCount = 1;
    PickRecord& record = selection.records[0];
    record.entity = cube;
    record.pickKind = kPickFace;
    record.hitItems = faces;
    record.hitItems.resize(10, -1);
    record.hitCount = 3;
    SolidEntity* offset = BuildOffsetFaces(cube);
    ASSERT_NE(offset, nullptr);
    const int32_t firstFace = offset->refId1;
    AttachPromptEntity(offset);
    const String typed[1] = {String(u"0.5")};
    OffsetFacesFieldCallback(typed, nullptr, 0, 0);
    ASSERT_EQ(FaceItemValues(offset), (std::vector<double>{0.5, 0.5, 0.5}));
    undo.Undo(1, 0);
    AttachPromptEntity(nullptr);

    const std::string path = (root / "offset.mvu").string();
    DrawingFileName file = DrawingFileName::FromPath(std::u16string(path.begin(), path.end()).c_str());
    ASSERT_TRUE(SaveFileByType(file, 1, kSaveAsMode));
    undo.ClearAll();
    list.Clear(true);
    ASSERT_EQ(OpenFileByType(file, 1, kOpenStartDrawing, 0, 0), 1);

    SolidEntity* read = FindSubtype(list, 239);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->refId1, firstFace);
    EXPECT_EQ(read->paramValues[0], 0.25);
    EXPECT_EQ(FaceItemValues(read), (std::vector<double>{0.25, 0.25, 0.25}));
    EXPECT_NEAR(BodyVolume(read), 2.25 * 2.25 * 2.25, 1e-6);
    DrawingEntity* source = nullptr;
    FindLinkedFrom(read->links, 85, 1, &source);
    ASSERT_NE(source, nullptr);
    EXPECT_NE(source->attributes.ownerState, kOwnerFree) << "the cube is still owned by the offset";
    // The rebuild works from the links and items the file gave back, not from the stored body.
    ASSERT_GT(read->Regenerate(), 0);
    EXPECT_NEAR(BodyVolume(read), 2.25 * 2.25 * 2.25, 1e-6);
}
