// The start of deformable modelling, which every deformation and patch operation makes sure of first.
#pragma once

#include <cstdint>

// 1 once deformable modelling has been started in this run; never cleared.
extern int16_t gAcisDmStarted;

// Starts deformable modelling and sets gAcisDmStarted; 1.
int16_t AcisDmInit();
