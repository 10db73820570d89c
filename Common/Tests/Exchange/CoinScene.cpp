// A tool of the VRML tests: reads a VRML 1.0 file with the Coin scene library, as a viewer outside our
// code would, and prints the number of triangles its shapes give and the number of its lights. Exit code
// 2 when the library does not read the file.
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoPrimitiveVertex.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoLight.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShape.h>

#include <cstdio>

namespace {

void CountTriangle(void* count, SoCallbackAction*, const SoPrimitiveVertex*, const SoPrimitiveVertex*,
                   const SoPrimitiveVertex*) {
    ++*static_cast<long*>(count);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <VRML file>\n", argv[0]);
        return 2;
    }
    SoDB::init();
    SoInput in;
    if (!in.openFile(argv[1]))
        return 2;
    SoSeparator* root = SoDB::readAll(&in);
    if (!root)
        return 2;
    root->ref();
    long triangles = 0;
    SoCallbackAction triangulate;
    triangulate.addTriangleCallback(SoShape::getClassTypeId(), CountTriangle, &triangles);
    triangulate.apply(root);
    SoSearchAction lights;
    lights.setType(SoLight::getClassTypeId());
    lights.setInterest(SoSearchAction::ALL);
    lights.apply(root);
    std::printf("%ld %d\n", triangles, lights.getPaths().getLength());
    std::fflush(stdout);
    root->unref();
    return 0;
}
