// Shared set-up of the curve tests.
#include "CurveFixture.h"

#include "Files/FileValues.h"
#include "Foundation/Vec3.h"

#include <gtest/gtest.h>

// Both globals are saved before they are redirected, so fixtures must end in the reverse order of
// their start; otherwise a global would be left pointing at a dead fixture.
CurveFixture::CurveFixture() : savedState_(gAppState), savedDrawing_(gDrawing) {
    gAppState = &state;
    gDrawing = &list;
}

CurveFixture::~CurveFixture() {
    // Cleared while the globals still point here, so whatever looks at them during the clearing
    // finds this fixture's state and list.
    list.Clear(true);
    gAppState = savedState_;
    gDrawing = savedDrawing_;
}

Bytes Contents(std::FILE* file) {
    Bytes bytes;
    std::fflush(file);
    std::rewind(file);
    // An int, because EOF lies outside the byte range; held in a uint8_t, a 0xFF byte could not be
    // told from it.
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

void ExpectPoint(const Vec3& p, const Vec3& q, double tol) {
    EXPECT_NEAR(p.x, q.x, tol);
    EXPECT_NEAR(p.y, q.y, tol);
    EXPECT_NEAR(p.z, q.z, tol);
}

void ExpectPoint(const Vec3& p, double x, double y, double z, double tol) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

int16_t RecordVersion(const Bytes& binary) {
    std::FILE* file = FileOf(binary);
    ReadRecordSize(file, kFileBinaryDrawing);
    const int16_t version = ReadShortValue(file, kFileBinaryDrawing);
    std::fclose(file);
    return version;
}
