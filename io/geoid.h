#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

// A geoid model: the height of the geoid above the WGS-84 ellipsoid (the undulation N), read
// through GDAL from a global grid such as the EGM96 15' grid PROJ ships (proj-data). A height
// above the geoid h_g is h_g + N above the ellipsoid.
class Geoid {
public:
    // The grid file, or why it cannot serve (in the user's language).
    using Opened = std::variant<Geoid, std::string>;
    static Opened Open(const std::string &file);
    // The EGM96 grid where PROJ keeps its data (PROJ_DATA, PROJ_LIB, /usr/share/proj).
    static Opened Egm96();

    // N [m] at latitude, longitude [rad], bilinear between the grid's posts, longitude taken
    // round the globe.
    double UndulationAt(double latitude, double longitude) const;

private:
    Geoid() = default;
    std::shared_ptr<const std::vector<float>> m_values; // row by row from the north
    int m_cols = 0, m_rows = 0;
    double m_lon0 = 0.0, m_lat0 = 0.0; // the first post's longitude and latitude [deg]
    double m_step = 0.0;               // [deg] between posts, both ways
};
