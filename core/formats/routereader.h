#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/refusal.h"
#include "core/time/isotime.h"

// One point of a route as its file gives it.
struct RoutePoint {
    double latitude = 0.0;  // [rad]
    double longitude = 0.0; // [rad]
    double height = 0.0;    // [m] as the file gives it (GPX, KML: above the geoid), 0 if none
    std::optional<UtcMillis> time; // when the route passes it, if the file says
    std::int64_t line = 0;         // where the point is written [1-based]
};

enum class RouteFormat { Gpx, Kml, Csv };

struct RouteRead {
    RouteFormat format = RouteFormat::Gpx;
    std::vector<RoutePoint> points; // in the file's order; none when refused
    std::optional<Refusal> refusal;
};

// What the first bytes show: a GPX or KML document (after an XML declaration, comments,
// a byte-order mark), or a CSV whose header names lat and lon columns.
std::optional<RouteFormat> RouteFormatOf(std::string_view head);

// Reads a route:
//   GPX   every <trkpt> of every <trk> (or, with none, every <rtept>), lat and lon
//         attributes, <ele> and <time> when given;
//   KML   the <coordinates> of a <LineString> ("lon,lat[,alt]" tuples) or a <gx:Track>'s
//         <when> and <gx:coord> ("lon lat alt") in pairs;
//   CSV   a header naming time (optional), lat, lon and height (optional) in any order,
//         then a point a line; degrees; times as ISO 8601.
// Either every point has a time or none has. A route of fewer than two points, a latitude
// outside -90..90 or longitude outside -180..360, a time that does not read, or times that
// do not increase are refused with their line.
RouteRead ReadRoute(std::istream &in);
