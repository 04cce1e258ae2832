// Elevation models through GDAL: real SRTM crops (ground heights the tiles' notes give at
// the suggested sites), voids, a model in a projected grid, the refusals, and the horizon
// computed on a real notch.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include "core/constants.h"
#include "io/elevationmodel.h"
#include "tests/support/englishtexts.h"

namespace {

using constants::kRadPerDeg;

const std::string kDem = std::string(TRIVORA_FIXTURES) + "/dem/";

std::unique_ptr<ElevationModel> OpenOrFail(const std::vector<std::string> &files, double latDeg,
                                           double lonDeg, double radius = 5000.0) {
    ElevationModel::Opened opened =
        ElevationModel::Open(files, latDeg * kRadPerDeg, lonDeg * kRadPerDeg, radius);
    if (auto *refusal = std::get_if<ElevationModel::Refusal>(&opened)) {
        ADD_FAILURE() << refusal->file << ": " << refusal->reason;
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<ElevationModel>>(opened));
}

std::string RefusalOf(const std::vector<std::string> &files, double latDeg, double lonDeg) {
    ElevationModel::Opened opened =
        ElevationModel::Open(files, latDeg * kRadPerDeg, lonDeg * kRadPerDeg, 5000.0);
    const auto *refusal = std::get_if<ElevationModel::Refusal>(&opened);
    return refusal ? refusal->reason : std::string("(taken)");
}

// A GeoTIFF in GDAL's memory file system: cols x rows posts of `post` units of `epsg`, the
// north-west corner at (x0, y0), heights from a formula of column and row.
std::string MakeModel(const std::string &name, int epsg, double x0, double y0, double post,
                      int cols, int rows, const std::function<double(int, int)> &height,
                      const char *unit = "", bool georeferenced = true) {
    GDALAllRegister();
    const std::string path = "/vsimem/" + name + ".tif";
    GDALDriver *tiff = GetGDALDriverManager()->GetDriverByName("GTiff");
    GDALDataset *d = tiff->Create(path.c_str(), cols, rows, 1, GDT_Float32, nullptr);
    if (georeferenced) {
        double gt[6] = {x0, post, 0.0, y0, 0.0, -post};
        d->SetGeoTransform(gt);
        OGRSpatialReference srs;
        srs.importFromEPSG(epsg);
        d->SetSpatialRef(&srs);
    }
    GDALRasterBand *band = d->GetRasterBand(1);
    band->SetNoDataValue(-9999.0);
    band->SetUnitType(unit);
    std::vector<float> h(static_cast<std::size_t>(cols) * rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            h[static_cast<std::size_t>(r) * cols + c] = static_cast<float>(height(c, r));
    EXPECT_EQ(band->RasterIO(GF_Write, 0, 0, cols, rows, h.data(), cols, rows, GDT_Float32, 0, 0,
                             nullptr),
              CE_None);
    GDALClose(d);
    return path;
}

TEST(ElevationModel, RealTilesGiveTheGroundAtTheirPostsAndKeepVoidsApart) {
    struct Case {
        const char *file;
        double lat, lon, ground;
    } cases[] = {
        {"crawford-notch.tif", 44.1850000, -71.4025000, 453.0},
        {"pheriche.tif", 27.8950000, 86.8191667, 4258.0},
    };
    for (const Case &c : cases) {
        auto model = OpenOrFail({kDem + c.file}, c.lat, c.lon);
        ASSERT_TRUE(model) << c.file;
        const TerrainModel::Sample s = model->At(c.lat * kRadPerDeg, c.lon * kRadPerDeg);
        EXPECT_EQ(s.cover, TerrainModel::Cover::Height) << c.file;
        EXPECT_NEAR(s.height, c.ground, 0.01) << c.file;
        // 3" posts: 92.6 m north-south, 92.6 cos(lat) m east-west.
        EXPECT_NEAR(model->PostSpacing(c.lat * kRadPerDeg), 92.6 * std::cos(c.lat * kRadPerDeg),
                    0.5)
            << c.file;
        // Beyond the crop, nothing.
        EXPECT_EQ(model->At((c.lat + 0.2) * kRadPerDeg, c.lon * kRadPerDeg).cover,
                  TerrainModel::Cover::Outside);
    }
    // The Everest crop's voids (-32768) read as voids, never as heights: every height read
    // lies within the crop's real range, 3704..5844 m, and some points are voids.
    auto everest = OpenOrFail({kDem + "pheriche.tif"}, 27.895, 86.8191667, 9000.0);
    ASSERT_TRUE(everest);
    int voids = 0;
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j) {
            const auto s = everest->At((27.846 + i * 0.00098) * kRadPerDeg,
                                       (86.770 + j * 0.00098) * kRadPerDeg);
            ASSERT_NE(s.cover, TerrainModel::Cover::Outside);
            if (s.cover == TerrainModel::Cover::Void)
                ++voids;
            else
                ASSERT_TRUE(s.height >= 3704.0 && s.height <= 5844.0) << s.height;
        }
    EXPECT_GT(voids, 100);
}

TEST(ElevationModel, AProjectedModelIsReadThroughItsTransformation) {
    // UTM zone 32 N, 30 m posts, heights rising 1 m per post eastward from 100 m; its
    // north-west corner at 500 000 E, 5 100 000 N (on the zone's central meridian, 9 E).
    const std::string path =
        MakeModel("utm", 32632, 500000.0 - 15.0, 5100000.0 + 15.0, 30.0, 201, 201,
                  [](int c, int r) { return r == 100 && c == 150 ? -9999.0 : 100.0 + c; });
    // The post 100 columns east and 100 rows south: 503 000 E, 5 097 000 N, which is
    // 46.0265670 N, 9.0387621 E (gdaltransform, PROJ 9.1); bilinear over a plane is exact.
    const double lat = 46.0265669534 * kRadPerDeg, lon = 9.0387620707 * kRadPerDeg;
    auto model = OpenOrFail({path}, lat / kRadPerDeg, lon / kRadPerDeg, 2000.0);
    ASSERT_TRUE(model);
    const auto s = model->At(lat, lon);
    ASSERT_EQ(s.cover, TerrainModel::Cover::Height);
    EXPECT_NEAR(s.height, 200.0, 0.05);
    EXPECT_NEAR(model->PostSpacing(lat), 30.0, 1e-9);
    // At a void post the neighbours are weighted up: 50 posts east of it, the plane holds.
    OGRSpatialReference utm, wgs;
    utm.importFromEPSG(32632);
    wgs.SetWellKnownGeogCS("WGS84");
    wgs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    std::unique_ptr<OGRCoordinateTransformation> back(
        OGRCreateCoordinateTransformation(&utm, &wgs));
    double x = 504500.0, y = 5097000.0;
    ASSERT_TRUE(back->Transform(1, &x, &y));
    const auto atVoid = model->At(y * kRadPerDeg, x * kRadPerDeg);
    ASSERT_EQ(atVoid.cover, TerrainModel::Cover::Void);
    x = 504510.0, y = 5097000.0;
    ASSERT_TRUE(back->Transform(1, &x, &y));
    const auto nextToVoid = model->At(y * kRadPerDeg, x * kRadPerDeg);
    ASSERT_EQ(nextToVoid.cover, TerrainModel::Cover::Height);
    EXPECT_NEAR(nextToVoid.height, 100.0 + 150.0 + 1.0 / 3.0, 0.7);
    VSIUnlink(path.c_str());
}

TEST(ElevationModel, ModelsThatCannotServeAreRefusedSayingWhy) {
    plantest::EnglishTexts english;
    const std::string text = testing::TempDir() + "/not-a-model.txt";
    std::ofstream(text) << "just some words\n";
    const auto flat = [](int, int) { return 10.0; };
    const std::string plain = MakeModel("plain", 4326, 0, 0, 1, 10, 10, flat, "", false);
    const std::string feet = MakeModel("feet", 32632, 500000, 5100000, 30, 10, 10, flat, "ft");
    const std::string metres = MakeModel("metres", 4326, 9.0, 47.0, 0.001, 100, 100, flat, "metre");
    struct Case {
        std::vector<std::string> files;
        double lat, lon;
        const char *reason;
    } cases[] = {
        {{text}, 46.0, 9.0, "not an elevation model"},
        {{kDem + "no-such-file.tif"}, 46.0, 9.0, "not an elevation model"},
        {{plain}, 0.5, 0.5, "no georeference"},
        {{feet}, 46.0, 9.0, "ft, not metres"},
        {{metres}, 30.0, 9.0, "outside every elevation model"},
        {{metres, kDem + "crawford-notch.tif"}, 30.0, 9.0, "outside every elevation model"},
        {{metres, kDem + "crawford-notch.tif"}, 44.185, -71.4025, "(taken)"},
    };
    for (const Case &c : cases)
        EXPECT_NE(RefusalOf(c.files, c.lat, c.lon).find(c.reason), std::string::npos)
            << RefusalOf(c.files, c.lat, c.lon);
    for (const std::string &p : {plain, feet, metres})
        VSIUnlink(p.c_str());
}

TEST(ElevationModel, TheHorizonOfARealNotch) {
    // Crawford Notch, on the notch's floor: the walls stand high to the east and west,
    // the notch opens to the north and south.
    const double lat = 44.185 * kRadPerDeg, lon = -71.4025 * kRadPerDeg;
    TerrainHorizonSettings settings;
    settings.maxDistance = 3500.0; // the crop reaches 4 km east and west
    auto model = OpenOrFail({kDem + "crawford-notch.tif"}, 44.185, -71.4025, settings.maxDistance);
    ASSERT_TRUE(model);
    const TerrainHorizon h = ComputeTerrainHorizon(*model, lat, lon, 453.0 + 1.5, settings);
    EXPECT_TRUE(h.CutShortAzimuths().empty());
    double highest = -90.0;
    for (double e : h.elevation)
        highest = std::max(highest, e);
    // "up to 34 deg high horizon", as the tiles' notes describe the notch
    EXPECT_NEAR(highest, 34.0, 3.0);
    EXPECT_GT(h.ElevationAtDegrees(90.0), 15.0);
    EXPECT_GT(h.ElevationAtDegrees(270.0), 15.0);
}

} // namespace
