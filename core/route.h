#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/formats/routereader.h"
#include "core/geometry/geodeticpoint.h"

// A route the site moves along: points with the times it passes them, the position at any
// time between the first and the last interpolated along the great circle between the two
// points about it, the height linearly.
class Route {
public:
    // A route whose points carry their times (strictly increasing).
    static std::variant<Route, std::string> Timed(std::vector<RoutePoint> points);
    // A route without times, travelled from start at a steady speed [m/s, > 0].
    static std::variant<Route, std::string> AtSpeed(std::vector<RoutePoint> points, UtcMillis start,
                                                    double speed);

    UtcMillis Start() const { return *m_points.front().time; }
    UtcMillis End() const { return *m_points.back().time; }
    const std::vector<RoutePoint> &Points() const { return m_points; }
    // Where the route is at t; none before its start or after its end.
    std::optional<GeodeticPoint> At(UtcMillis t) const;
    // Its length along great circles [m].
    double Length() const;

private:
    std::vector<RoutePoint> m_points;
};
