// The kernel-held NURB curve (kind 16): a curve whose geometry is a kernel edge or wire body.
#pragma once

#include "Curves/CurveEntity.h"

// Minimal until kernel NURB curves are built: the kind and the kernel entity of its own.
class ACurveEntity : public CurveEntity {
public:
    ACurveEntity();
    // Frees its kernel entity through the kernel layer.
    ~ACurveEntity() override;

    ENTITY* kernelEntity = nullptr; // owned; takes the place of the kernel edge for this kind
};
