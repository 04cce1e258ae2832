#pragma once
// The instant of the desktop's time slider on the time charts: a vertical line at its time.

#include "views/canvas.h"
#include "views/timeaxis.h"

#include <cstdint>
#include <optional>

//! The line's colour, apart from every system's family and the level colours.
inline constexpr Rgb kInstantColour{220, 0, 120};

//! A vertical line across r at the instant gpsTime [GPS s] on the axis of span (R.left at
//! span.start, R.right at span.right), from a little above R.top down to R.bottom; nothing
//! without an instant or for one off the axis. Restores the pen.
void DrawInstantLine(Canvas &canvas, const Rect &r, const TimeAxisSpan &span,
                     std::optional<std::int32_t> gpsTime);
