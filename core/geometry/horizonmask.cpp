#include "core/geometry/horizonmask.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"

std::optional<HorizonMask::Fault> HorizonMask::Check(const std::vector<MaskPoint> &points) {
    if (points.size() > kMaxMaskPoints)
        return Fault{kMaxMaskPoints, FaultKind::TooManyPoints};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const MaskPoint &p = points[i];
        if (!std::isfinite(p.azimuth) || !std::isfinite(p.elevation))
            return Fault{i, FaultKind::NotFinite};
        if (p.azimuth < 0.0 || p.azimuth > 360.0)
            return Fault{i, FaultKind::AzimuthOutside, p.azimuth};
        if (p.elevation < 0.0 || p.elevation > 90.0)
            return Fault{i, FaultKind::ElevationOutside, p.elevation};
        if (i > 0 && p.azimuth < points[i - 1].azimuth)
            return Fault{i, FaultKind::Unsorted, p.azimuth, points[i - 1].azimuth};
    }
    return std::nullopt;
}

std::optional<HorizonMask> HorizonMask::FromPoints(std::vector<MaskPoint> points) {
    if (Check(points))
        return std::nullopt;
    return HorizonMask(std::move(points));
}

double HorizonMask::ElevationAtDegrees(double azimuth) const {
    // A lone corner joined to itself would be a wall all round: it waits for a second one.
    if (!Masks())
        return 0.0;
    double a = std::fmod(azimuth, 360.0);
    if (a < 0.0)
        a += 360.0;
    // A point at 360 stands where 0 does: seen from a in [0, 360) it is a point at 0.
    const auto at = [&](std::size_t i) {
        const MaskPoint &p = m_points[i];
        return p.azimuth == 360.0 ? 0.0 : p.azimuth;
    };

    // Exactly on one or more points: the highest of them (the top of a wall's edge).
    bool onPoint = false;
    double highest = 0.0;
    for (std::size_t i = 0; i < m_points.size(); ++i)
        if (at(i) == a) {
            highest = onPoint ? std::max(highest, m_points[i].elevation) : m_points[i].elevation;
            onPoint = true;
        }
    if (onPoint)
        return highest;

    // Between the last point at or before a and the first after it, wrapping across north.
    const auto after = std::upper_bound(m_points.begin(), m_points.end(), a,
                                        [](double v, const MaskPoint &p) { return v < p.azimuth; });
    MaskPoint left = after == m_points.begin() ? m_points.back() : *(after - 1);
    MaskPoint right = after == m_points.end() ? m_points.front() : *after;
    if (after == m_points.begin())
        left.azimuth -= 360.0;
    if (after == m_points.end())
        right.azimuth += 360.0;
    const double span = right.azimuth - left.azimuth;
    if (!(span > 0.0))
        return std::max(left.elevation, right.elevation);
    return left.elevation + (right.elevation - left.elevation) * (a - left.azimuth) / span;
}

double HorizonMask::ElevationAt(double azimuth) const {
    if (!Masks())
        return 0.0;
    return ElevationAtDegrees(azimuth * constants::kDegPerRad) * constants::kPi / 180.0;
}

double HorizonMask::MaskedThreshold(double azimuth, double cutoff) const {
    return std::max(cutoff, ElevationAt(azimuth));
}

std::vector<MaskPoint> HorizonMask::Outline(double maxStep) const {
    std::vector<MaskPoint> outline;
    if (!Masks() || !(maxStep > 0.0))
        return outline;
    const std::size_t n = m_points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const MaskPoint &a = m_points[i];
        MaskPoint b = m_points[(i + 1) % n];
        if (i + 1 == n)
            b.azimuth += 360.0;
        outline.push_back(a);
        const double span = b.azimuth - a.azimuth;
        const int pieces = static_cast<int>(std::ceil(span / maxStep));
        for (int k = 1; k < pieces; ++k)
            outline.push_back({a.azimuth + span * k / pieces,
                               a.elevation + (b.elevation - a.elevation) * k / pieces});
    }
    outline.push_back({m_points.front().azimuth + 360.0, m_points.front().elevation});
    return outline;
}
