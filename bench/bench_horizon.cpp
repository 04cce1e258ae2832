// The terrain horizon round one site: 360 rays out to 30 km, from a model of 1" posts
// (30 m, a Copernicus GLO-30 tile) and of 3" posts (90 m, SRTM), read through GDAL from
// rasters made in GDAL's memory file system. Rolling terrain, so that no ray ends early.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include "core/constants.h"
#include "io/elevationmodel.h"

namespace {

constexpr double kLat = 46.75, kLon = -121.8; // degrees

// A 1 deg x 1 deg tile of `perDegree` posts per degree round the site, hills 500 m high
// every few kilometres.
std::string MakeTile(int perDegree) {
    GDALAllRegister();
    const std::string path = "/vsimem/bench-" + std::to_string(perDegree) + ".tif";
    const int n = perDegree + 1;
    GDALDataset *d = GetGDALDriverManager()->GetDriverByName("GTiff")->Create(path.c_str(), n, n, 1,
                                                                              GDT_Int16, nullptr);
    const double post = 1.0 / perDegree;
    double gt[6] = {kLon - 0.5 - post / 2, post, 0.0, kLat + 0.5 + post / 2, 0.0, -post};
    d->SetGeoTransform(gt);
    OGRSpatialReference wgs;
    wgs.SetWellKnownGeogCS("WGS84");
    d->SetSpatialRef(&wgs);
    std::vector<std::int16_t> row(n);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c)
            row[c] = static_cast<std::int16_t>(1000.0 + 250.0 * std::sin(c * post * 90.0) +
                                               250.0 * std::cos(r * post * 70.0));
        if (d->GetRasterBand(1)->RasterIO(GF_Write, 0, r, n, 1, row.data(), n, 1, GDT_Int16, 0, 0,
                                          nullptr) != CE_None)
            std::abort();
    }
    GDALClose(d);
    return path;
}

void Horizon(benchmark::State &state) {
    const std::string tile = MakeTile(static_cast<int>(state.range(0)));
    const double lat = kLat * constants::kRadPerDeg, lon = kLon * constants::kRadPerDeg;
    TerrainHorizonSettings settings; // 1 deg, 30 km, k = 0.13
    auto opened = ElevationModel::Open({tile}, lat, lon, settings.maxDistance);
    auto &model = *std::get<std::unique_ptr<ElevationModel>>(opened);
    const double eye = model.At(lat, lon).height + 1.5;
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeTerrainHorizon(model, lat, lon, eye, settings));
    state.SetLabel(state.range(0) == 3600 ? "1\" posts" : "3\" posts");
}
BENCHMARK(Horizon)->Arg(3600)->Arg(1200)->Unit(benchmark::kMillisecond);

// Reading the model round the site: the window of 30 km from each tile.
void OpenModel(benchmark::State &state) {
    const std::string tile = MakeTile(static_cast<int>(state.range(0)));
    const double lat = kLat * constants::kRadPerDeg, lon = kLon * constants::kRadPerDeg;
    for (auto _ : state)
        benchmark::DoNotOptimize(ElevationModel::Open({tile}, lat, lon, 30000.0));
}
BENCHMARK(OpenModel)->Arg(3600)->Arg(1200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
