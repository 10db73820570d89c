// Shared set-up of the curve tests.
#include "CurveFixture.h"

CurveFixture::CurveFixture() : savedState_(gAppState), savedDrawing_(gDrawing) {
    gAppState = &state;
    gDrawing = &list;
}

CurveFixture::~CurveFixture() {
    list.Clear(true);
    gAppState = savedState_;
    gDrawing = savedDrawing_;
}

Bytes Contents(std::FILE* file) {
    Bytes bytes;
    std::fflush(file);
    std::rewind(file);
    int c;
    while ((c = std::fgetc(file)) != EOF)
        bytes.push_back(static_cast<uint8_t>(c));
    return bytes;
}

std::FILE* FileOf(const Bytes& bytes) {
    std::FILE* file = std::tmpfile();
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}
