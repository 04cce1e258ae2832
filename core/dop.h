#pragma once

#include <span>

#include "core/epochsummary.h"
#include "core/spacevector.h"

// Geometric dilution of precision of the given unit lines of sight (earth-fixed, in the
// order the satellites were met): sqrt of the trace of (A^T A)^-1, A's rows (u, 1).
// Returns NaN when no value exists: fewer than four lines of sight, a singular or
// numerically singular geometry, or a trace that is not finite and positive.
double ComputeDop(std::span<const SpaceVector> lines);
