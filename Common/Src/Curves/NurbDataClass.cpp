// The NURB record of a kernel-held NURB curve.
#include "Curves/NurbDataClass.h"

#include "Files/FileValues.h"
#include "Foundation/Memory.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityRecord.h"

#include <cstring>
#include <initializer_list>
#include <new>

namespace {

constexpr int16_t kNurbRecordVersion = 1;

template <typename T>
T* CopyOf(const T* source, int32_t count) {
    if (!source || count <= 0)
        return nullptr;
    auto* copy = static_cast<T*>(AllocBlock(sizeof(T) * size_t(count)));
    if (copy)
        std::memcpy(copy, source, sizeof(T) * size_t(count));
    return copy;
}

} // namespace

NurbDataClass::~NurbDataClass() {
    FreeArrays();
}

void NurbDataClass::Clear() {
    closed = periodic = degree = rational = controlPointCount = 0;
    controlPoints = nullptr;
    weights = nullptr;
    knotCount = 0;
    knots = nullptr;
    startParameter = endParameter = 0;
}

void NurbDataClass::FreeArrays() {
    FreeBlock(controlPoints);
    FreeBlock(weights);
    FreeBlock(knots);
    controlPoints = nullptr;
    weights = nullptr;
    knots = nullptr;
}

NurbDataClass* NurbDataClass::Clone() const {
    auto* copy = new (std::nothrow) NurbDataClass;
    if (!copy)
        return nullptr;
    copy->closed = closed, copy->periodic = periodic, copy->degree = degree, copy->rational = rational;
    copy->controlPointCount = controlPointCount;
    copy->knotCount = knotCount;
    copy->startParameter = startParameter, copy->endParameter = endParameter;
    copy->controlPoints = CopyOf(controlPoints, controlPointCount);
    copy->weights = CopyOf(weights, controlPointCount);
    copy->knots = CopyOf(knots, knotCount);
    if ((controlPoints && controlPointCount > 0 && !copy->controlPoints) ||
        (weights && controlPointCount > 0 && !copy->weights) || (knots && knotCount > 0 && !copy->knots)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

int16_t NurbDataClass::Write(FILE* file, int16_t encoding) const {
    if (!file || controlPointCount < 0 || knotCount < 0 || (controlPointCount > 0 && !controlPoints) ||
        (knotCount > 0 && !knots))
        return kRecordFailed;
    WriteShortValue(file, encoding, kNurbRecordVersion);
    WriteValueGroupStart(file, encoding, u"NurbDataClass");
    for (int16_t v : {closed, periodic, degree, rational, controlPointCount})
        WriteShortValue(file, encoding, v);
    WriteShortValue(file, encoding, knotCount);
    WriteDoubleValue(file, encoding, startParameter);
    WriteDoubleValue(file, encoding, endParameter);
    for (int32_t i = 0; i < controlPointCount; ++i) {
        WriteDoubleValue(file, encoding, controlPoints[i].x);
        WriteDoubleValue(file, encoding, controlPoints[i].y);
        WriteDoubleValue(file, encoding, controlPoints[i].z);
        WriteDoubleValue(file, encoding, weights ? weights[i] : 1.0);
    }
    for (int32_t i = 0; i < knotCount; ++i)
        WriteDoubleValue(file, encoding, knots[i]);
    WriteValueGroupEnd(file, encoding);
    return kRecordDone;
}

int16_t NurbDataClass::Read(FILE* file, int16_t encoding) {
    if (!file)
        return kRecordFailed;
    const uint32_t failures = ValueReadFailureCount();
    const int16_t version = ReadShortValue(file, encoding);
    // Anything after a version this program does not know has a layout it cannot follow: the record
    // that holds this one cannot be read on from here.
    if (ValueReadFailureCount() != failures || version != kNurbRecordVersion)
        return kRecordFailed;
    NurbDataClass read;
    ReadValueGroupStart(file, encoding);
    read.closed = ReadShortValue(file, encoding);
    read.periodic = ReadShortValue(file, encoding);
    read.degree = ReadShortValue(file, encoding);
    read.rational = ReadShortValue(file, encoding);
    read.controlPointCount = ReadShortValue(file, encoding);
    read.knotCount = ReadShortValue(file, encoding);
    read.startParameter = ReadDoubleValue(file, encoding);
    read.endParameter = ReadDoubleValue(file, encoding);
    if (ValueReadFailureCount() != failures || read.controlPointCount < 0 || read.knotCount < 0)
        return kRecordFailed;
    // Each double takes at least eight bytes: counts the rest of the file cannot hold are damage.
    const int64_t doubles = int64_t(read.controlPointCount) * 4 + read.knotCount;
    if (doubles * 8 > int64_t(RemainingFileBytes(file)))
        return kRecordFailed;
    const int32_t n = read.controlPointCount;
    if (n > 0) {
        read.controlPoints = static_cast<Vec3*>(AllocBlock(sizeof(Vec3) * size_t(n)));
        read.weights = static_cast<double*>(AllocBlock(sizeof(double) * size_t(n)));
    }
    if (read.knotCount > 0)
        read.knots = static_cast<double*>(AllocBlock(sizeof(double) * size_t(read.knotCount)));
    if ((n > 0 && (!read.controlPoints || !read.weights)) || (read.knotCount > 0 && !read.knots))
        return kRecordFailed;
    for (int32_t i = 0; i < n; ++i) {
        read.controlPoints[i].x = ReadDoubleValue(file, encoding);
        read.controlPoints[i].y = ReadDoubleValue(file, encoding);
        read.controlPoints[i].z = ReadDoubleValue(file, encoding);
        read.weights[i] = ReadDoubleValue(file, encoding);
    }
    for (int32_t i = 0; i < read.knotCount; ++i)
        read.knots[i] = ReadDoubleValue(file, encoding);
    ReadValueGroupEnd(file, encoding);
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    FreeArrays();
    closed = read.closed, periodic = read.periodic, degree = read.degree, rational = read.rational;
    controlPointCount = read.controlPointCount, knotCount = read.knotCount;
    startParameter = read.startParameter, endParameter = read.endParameter;
    controlPoints = read.controlPoints, weights = read.weights, knots = read.knots;
    read.Clear();
    return kRecordDone;
}
