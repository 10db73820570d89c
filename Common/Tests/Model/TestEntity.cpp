// The drawing fixture of the model tests.
#include "TestEntity.h"

DrawingFixture::DrawingFixture() : savedDrawing_(gDrawing), savedState_(gAppState) {
    gDrawing = &list;
    gAppState = &state;
}

DrawingFixture::~DrawingFixture() {
    // Runs while gDrawing and gAppState still point at this fixture; the saved pointers go back
    // only afterwards, so fixtures can nest.
    list.Clear(true);
    gDrawing = savedDrawing_;
    gAppState = savedState_;
}

TestEntity* DrawingFixture::Add(int kind) {
    auto* entity = new TestEntity(kind, &log);
    list.AddEntity(entity);
    return entity;
}
