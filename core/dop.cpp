#include "core/dop.h"

#include <cmath>
#include <limits>

#include "core/matrix.h"

namespace {

// Beyond this estimate of the normal matrix's condition number (trace N x trace N^-1,
// never below the true 2-norm condition) the inverse carries no trustworthy digits.
constexpr double kMaxCondition = 1e12;
// Largest element of N N^-1 - I still accepted as an inverse.
constexpr double kMaxResidual = 1e-6;

} // namespace

double ComputeDop(std::span<const SpaceVector> lines) {
    constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
    // Fewer than four lines of sight leave the normal matrix singular.
    if (lines.size() < 4)
        return kNoValue;
    for (const SpaceVector &u : lines)
        if (!std::isfinite(u.x) || !std::isfinite(u.y) || !std::isfinite(u.z))
            return kNoValue;

    Matrix a(static_cast<int>(lines.size()), 4);
    double *row = a.Row(0);
    for (int j = 0; j < a.Rows(); ++j, row += 4) {
        row[0] = lines[j].x;
        row[1] = lines[j].y;
        row[2] = lines[j].z;
        row[3] = 1.0;
    }
    const Matrix normal = a.Transpose() * a;
    const Matrix q = normal.Inverse();

    double trace = 0.0;
    double normalTrace = 0.0;
    for (int i = 0; i < 4; ++i) {
        trace += q.Row(i)[i];
        normalTrace += normal.Row(i)[i];
    }
    if (!std::isfinite(trace) || !(trace > 0.0))
        return kNoValue;
    if (!(normalTrace * trace < kMaxCondition))
        return kNoValue;
    // The inversion never reports a singular matrix (it reuses the last pivot), so check
    // that what came back is an inverse at all.
    const double *qe = q.Row(0);
    for (int i = 0; i < 4; ++i) {
        const double *ni = normal.Row(i);
        // the four elements of row i of N N^-1, each summed over k in ascending order
        double sum[4] = {0.0, 0.0, 0.0, 0.0};
        for (int k = 0; k < 4; ++k) {
            const double nik = ni[k];
            const double *qk = qe + k * 4;
            sum[0] += nik * qk[0];
            sum[1] += nik * qk[1];
            sum[2] += nik * qk[2];
            sum[3] += nik * qk[3];
        }
        for (int j = 0; j < 4; ++j)
            if (!(std::fabs(sum[j] - (i == j ? 1.0 : 0.0)) <= kMaxResidual))
                return kNoValue;
    }
    return std::sqrt(trace);
}
