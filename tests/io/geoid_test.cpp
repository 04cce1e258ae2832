// The EGM96 geoid through the 15' grid PROJ ships: the undulations NGA publishes with its
// EGM96 program as test values (interpolated there by spline, here bilinearly: within a
// decimetre), and those the elevation tiles' notes give at the suggested sites.
#include <gtest/gtest.h>

#include "core/constants.h"
#include "io/geoid.h"

namespace {

using constants::kRadPerDeg;

TEST(Geoid, Egm96AgreesWithPublishedUndulations) {
    Geoid::Opened opened = Geoid::Egm96();
    if (const auto *why = std::get_if<std::string>(&opened))
        GTEST_FAIL() << *why;
    const Geoid &egm96 = std::get<Geoid>(opened);
    struct Case {
        double lat, lon, n, tolerance;
    } cases[] = {
        // NGA's test points (lon 0..360 as given there)
        {38.6281550, 269.7791550, -31.628, 0.1},
        {-14.6212170, 305.0211140, -2.969, 0.1},
        {46.8743190, 102.4487290, -43.575, 0.1},
        {-23.6174460, 133.8747120, 15.871, 0.1},
        {38.6254730, 359.9995000, 50.066, 0.1},
        {-0.4667440, 0.0023000, 17.329, 0.1},
        // the sites of the elevation tiles' notes, to the half metre they give
        {44.1850000, -71.4025000, -27.5, 0.7},
        {46.7858333, -121.7350000, -18.5, 0.7},
        {57.6325000, 11.6050000, 36.0, 0.7},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(egm96.UndulationAt(c.lat * kRadPerDeg, c.lon * kRadPerDeg), c.n, c.tolerance)
            << c.lat << " " << c.lon;
}

TEST(Geoid, AFileThatIsNoGridIsRefusedByName) {
    const auto opened = Geoid::Open("/no/such/grid.gtx");
    ASSERT_TRUE(std::holds_alternative<std::string>(opened));
    EXPECT_NE(std::get<std::string>(opened).find("/no/such/grid.gtx"), std::string::npos);
}

} // namespace
