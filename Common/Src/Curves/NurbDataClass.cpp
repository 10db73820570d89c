// The NURB record of a kernel-held NURB curve.
#include "Curves/NurbDataClass.h"

#include "Foundation/Memory.h"

NurbDataClass::~NurbDataClass() {
    FreeBlock(controlPoints);
    FreeBlock(weights);
    FreeBlock(knots);
}
