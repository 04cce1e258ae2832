#include "io/geoid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include <cpl_error.h>
#include <gdal_priv.h>

#include "core/constants.h"
#include "core/text/texts.h"

namespace {

struct GdalCloser {
    void operator()(GDALDataset *d) const { GDALClose(d); }
};

} // namespace

Geoid::Opened Geoid::Open(const std::string &file) {
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
    CPLErrorReset();
    std::unique_ptr<GDALDataset, GdalCloser> data(GDALDataset::FromHandle(
        GDALOpenEx(file.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr)));
    double gt[6];
    if (!data || data->GetRasterCount() < 1 || data->GetGeoTransform(gt) != CE_None ||
        gt[2] != 0.0 || gt[4] != 0.0 || !(gt[1] > 0.0) || std::abs(gt[1] + gt[5]) > 1e-12)
        return texts::Arg(texts::Tr("Geoid", "%1 不是能读取的大地水准面格网"), {file});
    Geoid g;
    g.m_cols = data->GetRasterXSize();
    g.m_rows = data->GetRasterYSize();
    g.m_step = gt[1];
    g.m_lon0 = gt[0] + gt[1] / 2;
    g.m_lat0 = gt[3] + gt[5] / 2;
    auto values =
        std::make_shared<std::vector<float>>(static_cast<std::size_t>(g.m_cols) * g.m_rows);
    if (data->GetRasterBand(1)->RasterIO(GF_Read, 0, 0, g.m_cols, g.m_rows, values->data(),
                                         g.m_cols, g.m_rows, GDT_Float32, 0, 0, nullptr) != CE_None)
        return texts::Arg(texts::Tr("Geoid", "%1 不是能读取的大地水准面格网"), {file});
    g.m_values = std::move(values);
    return g;
}

Geoid::Opened Geoid::Egm96() {
    std::vector<std::string> folders;
    for (const char *name : {"PROJ_DATA", "PROJ_LIB"})
        if (const char *v = std::getenv(name); v && *v)
            folders.emplace_back(v);
    folders.emplace_back("/usr/share/proj");
    for (const std::string &folder : folders)
        for (const char *file : {"/egm96_15.gtx", "/us_nga_egm96_15.tif"}) {
            Opened g = Open(folder + file);
            if (std::holds_alternative<Geoid>(g))
                return g;
        }
    return texts::Tr("Geoid", "找不到 EGM96 大地水准面格网（Debian 的 proj-data 软件包带有它）");
}

double Geoid::UndulationAt(double latitude, double longitude) const {
    const double lat = latitude * constants::kDegPerRad;
    double lon = std::fmod(longitude * constants::kDegPerRad - m_lon0, 360.0);
    if (lon < 0.0)
        lon += 360.0;
    const double c = lon / m_step;
    const double r = std::clamp((m_lat0 - lat) / m_step, 0.0, m_rows - 1.0);
    const int r0 = std::min(static_cast<int>(r), m_rows - 2);
    const int c0 = static_cast<int>(c);
    const double fr = r - r0, fc = c - c0;
    // A global grid: the column after the last is the first again (a grid that repeats its
    // first column at 360 deg simply never needs this).
    const auto at = [this](int row, int col) {
        return static_cast<double>(
            (*m_values)[static_cast<std::size_t>(row) * m_cols + col % m_cols]);
    };
    return (at(r0, c0) * (1 - fc) + at(r0, c0 + 1) * fc) * (1 - fr) +
           (at(r0 + 1, c0) * (1 - fc) + at(r0 + 1, c0 + 1) * fc) * fr;
}
