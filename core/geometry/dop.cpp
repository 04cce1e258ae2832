#include "core/geometry/dop.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/geometry/matrix.h"

namespace {

// Beyond this estimate of the normal matrix's condition number (trace N x trace N^-1,
// never below the true 2-norm condition) the inverse carries no trustworthy digits.
constexpr double kMaxCondition = 1e12;
// Largest element of N N^-1 - I still accepted as an inverse.
constexpr double kMaxResidual = 1e-6;

// The cofactor matrix (A^T A)^-1 of the lines of sight, 3 position columns then one per
// clock, and its trace; nothing when it is no trustworthy inverse.
struct Cofactor {
    Matrix q;
    double trace = 0.0;
};

std::optional<Cofactor> ComputeCofactor(std::span<const SpaceVector> lines,
                                        std::span<const std::uint8_t> clocks) {
    int clockCount = 1;
    if (!clocks.empty()) {
        if (clocks.size() != lines.size())
            return std::nullopt;
        const std::uint8_t highest = *std::max_element(clocks.begin(), clocks.end());
        if (highest >= kMaxClocks)
            return std::nullopt;
        clockCount = highest + 1;
    }
    const int m = 3 + clockCount;
    // Fewer lines than unknowns leave the normal matrix singular.
    if (lines.size() < static_cast<std::size_t>(m))
        return std::nullopt;
    for (const SpaceVector &u : lines)
        if (!std::isfinite(u.x) || !std::isfinite(u.y) || !std::isfinite(u.z))
            return std::nullopt;

    // The normal matrix A^T A of the design matrix A (rows: u, then a 1 in the line's clock
    // column). With one clock, the product itself, whose sums the GPS forecast has always
    // had, bit for bit. With several, summed line by line, leaving out the terms of the
    // clock columns' zeros: the product would spend most of its work on them.
    Matrix normal(m, m);
    if (clocks.empty()) {
        Matrix a(static_cast<int>(lines.size()), m);
        double *row = a.Row(0);
        for (int j = 0; j < a.Rows(); ++j, row += m) {
            row[0] = lines[j].x;
            row[1] = lines[j].y;
            row[2] = lines[j].z;
            row[3] = 1.0;
        }
        normal = a.Transpose() * a;
    } else {
        for (std::size_t j = 0; j < lines.size(); ++j) {
            const double u[3] = {lines[j].x, lines[j].y, lines[j].z};
            const int clock = 3 + clocks[j];
            for (int r = 0; r < 3; ++r) {
                double *nr = normal.Row(r);
                for (int c = 0; c < 3; ++c)
                    nr[c] += u[r] * u[c];
                nr[clock] += u[r];
                normal.Row(clock)[r] += u[r];
            }
            normal.Row(clock)[clock] += 1.0;
        }
    }
    Cofactor c{normal.Inverse(), 0.0};

    double normalTrace = 0.0;
    for (int i = 0; i < m; ++i) {
        c.trace += c.q.Row(i)[i];
        normalTrace += normal.Row(i)[i];
    }
    if (!std::isfinite(c.trace) || !(c.trace > 0.0))
        return std::nullopt;
    if (!(normalTrace * c.trace < kMaxCondition))
        return std::nullopt;
    // The inversion never reports a singular matrix (it reuses the last pivot), so check
    // that what came back is an inverse at all. A clock without any line is caught here.
    const double *qe = c.q.Row(0);
    for (int i = 0; i < m; ++i) {
        const double *ni = normal.Row(i);
        // row i of N N^-1, each element summed over k in ascending order
        double sum[3 + kMaxClocks] = {};
        for (int k = 0; k < m; ++k) {
            const double nik = ni[k];
            const double *qk = qe + k * m;
            for (int j = 0; j < m; ++j)
                sum[j] += nik * qk[j];
        }
        for (int j = 0; j < m; ++j)
            if (!(std::fabs(sum[j] - (i == j ? 1.0 : 0.0)) <= kMaxResidual))
                return std::nullopt;
    }
    return c;
}

} // namespace

double ComputeDop(std::span<const SpaceVector> lines) {
    const auto c = ComputeCofactor(lines, {});
    return c ? std::sqrt(c->trace) : DopValues::kNoValue;
}

DopValues ComputeDops(std::span<const SpaceVector> lines, const SiteFrame &site,
                      std::span<const std::uint8_t> clocks) {
    DopValues d;
    const auto c = ComputeCofactor(lines, clocks);
    if (!c)
        return d;
    const Matrix &q = c->q;
    d.m_gdop = std::sqrt(c->trace);
    d.m_pdop = std::sqrt(q.Row(0)[0] + q.Row(1)[1] + q.Row(2)[2]);
    double clockSum = 0.0;
    for (int i = 3; i < q.Rows(); ++i)
        clockSum += q.Row(i)[i];
    d.m_tdop = std::sqrt(clockSum);

    // The position block in the site's frame: R Q R^T with R's rows the north, east and up
    // directions in earth-fixed components (the columns of ToLocal's rotation).
    const SpaceVector cx = site.ToLocal({1.0, 0.0, 0.0});
    const SpaceVector cy = site.ToLocal({0.0, 1.0, 0.0});
    const SpaceVector cz = site.ToLocal({0.0, 0.0, 1.0});
    const double r[3][3] = {{cx.x, cy.x, cz.x}, {cx.y, cy.y, cz.y}, {cx.z, cy.z, cz.z}};
    const auto variance = [&](int axis) {
        double v = 0.0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                v += r[axis][i] * q.Row(i)[j] * r[axis][j];
        return v;
    };
    const double north = variance(0), east = variance(1), up = variance(2);
    d.m_hdop = north + east >= 0.0 ? std::sqrt(north + east) : DopValues::kNoValue;
    d.m_vdop = up >= 0.0 ? std::sqrt(up) : DopValues::kNoValue;
    return d;
}
