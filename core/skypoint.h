#pragma once

#include <cstdint>

#include "core/lookangles.h"

// One satellite's look angles at one time step of a prediction run.
class SkyPoint : public LookAngles {
public:
    std::int32_t m_time = 0; // GPS seconds of the time step

    SkyPoint() = default;
    SkyPoint(const LookAngles &angles, std::int32_t time) : LookAngles(angles), m_time(time) {}
    SkyPoint(const SkyPoint &) = default;
    SkyPoint &operator=(const SkyPoint &) = default;
    ~SkyPoint() override = default;
};
