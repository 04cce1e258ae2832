#pragma once

#include <chrono>

#include "core/geometry/geodeticpoint.h"
#include "plan/civiltime.h"

// The observation plan as the document holds it: where, what counts as above the horizon,
// and when. CRuZideDoc::SetPlan takes it as a whole and CRuZideDoc::Plan gives it back.
struct PlanValues {
    GeodeticPoint m_site;                 // latitude, longitude [rad], height [m]
    int m_nElevMask = 10;                 // elevation cut-off, whole degrees 0..90
    std::chrono::sys_seconds m_timeStart; // window start, UTC
    std::chrono::sys_seconds m_timeEnd;   // window end, UTC
    bool m_bLocalTime = false;            // the window was entered in local time
    civiltime::TimeZone m_zone{};         // the zone local time is read in; the computer's

    friend bool operator==(const PlanValues &, const PlanValues &) = default;
};
