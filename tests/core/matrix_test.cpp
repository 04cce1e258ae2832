#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/geometry/matrix.h"

namespace {

Matrix Make(int rows, int cols, const std::vector<double> &v) {
    Matrix m(rows, cols);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            m.Row(i)[j] = v[static_cast<std::size_t>(i * cols + j)];
    return m;
}

void ExpectNear(const Matrix &m, const std::vector<double> &v, double tol) {
    for (int i = 0; i < m.Rows(); ++i)
        for (int j = 0; j < m.Cols(); ++j)
            EXPECT_NEAR(m.Row(i)[j], v[static_cast<std::size_t>(i * m.Cols() + j)], tol)
                << i << "," << j;
}

TEST(Matrix, Inverses) {
    struct Case {
        int n;
        std::vector<double> m, inverse;
    };
    const Case cases[] = {
        {2, {0, 1, 1, 0}, {0, 1, 1, 0}}, // one row exchange, undone by one column exchange
        {2, {2, 0, 0, 4}, {0.5, 0, 0, 0.25}},
        {2, {1, 2, 3, 4}, {-2, 1, 1.5, -0.5}},
        {3, {0, 0, 2, 0, 3, 0, 5, 0, 0}, {0, 0, 0.2, 0, 1.0 / 3, 0, 0.5, 0, 0}},
        {1, {-4}, {-0.25}},
    };
    for (const Case &c : cases)
        ExpectNear(Make(c.n, c.n, c.m).Inverse(), c.inverse, 1e-15);
}

TEST(Matrix, FourByFourTimesInverseIsIdentity) {
    const Matrix m = Make(4, 4, {4, 1, -2, 0.5, 1, 5, 0.3, -1, -2, 0.3, 6, 2, 0.5, -1, 2, 7});
    const Matrix i = m * m.Inverse();
    ExpectNear(i, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1e-15);
    ExpectNear(m.Inverse() * m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1e-15);
}

TEST(Matrix, ProductTransposeCopyAssign) {
    const Matrix a = Make(2, 3, {1, 2, 3, 4, 5, 6});
    const Matrix t = a.Transpose();
    ASSERT_EQ(t.Rows(), 3);
    ASSERT_EQ(t.Cols(), 2);
    ExpectNear(t, {1, 4, 2, 5, 3, 6}, 0);
    ExpectNear(a * t, {14, 32, 32, 77}, 0);
    // four columns, the shape of a GDOP's design matrix, and its normal matrix
    const Matrix d = Make(3, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const Matrix dt = d.Transpose();
    ExpectNear(dt, {1, 5, 9, 2, 6, 10, 3, 7, 11, 4, 8, 12}, 0);
    ExpectNear(dt * d,
               {107, 122, 137, 152, 122, 140, 158, 176, 137, 158, 179, 200, 152, 176, 200, 224}, 0);
    ExpectNear(d * dt, {30, 70, 110, 70, 174, 278, 110, 278, 446}, 0);
    Matrix b(1, 1);
    b = a; // resized to the source
    ASSERT_EQ(b.Rows(), 2);
    ASSERT_EQ(b.Cols(), 3);
    b.Row(0)[0] = 9;
    ExpectNear(a, {1, 2, 3, 4, 5, 6}, 0); // a deep copy
    const Matrix c(b);
    ExpectNear(c, {9, 2, 3, 4, 5, 6}, 0);
    ExpectNear(Matrix(2, 2), {0, 0, 0, 0}, 0);
}

TEST(Matrix, MisuseThrows30) {
    const Matrix m34(3, 4);
    const std::function<void()> misuse[] = {
        [] { Matrix(0, 4); },         [] { Matrix(4, 0); },      [] { Matrix(-1, 1); },
        [&] { (void)(m34 * m34); },   [&] { (void)m34.Row(3); }, [&] { (void)m34.Row(-1); },
        [&] { (void)m34.Inverse(); },
    };
    for (std::size_t k = 0; k < std::size(misuse); ++k) {
        try {
            misuse[k]();
            ADD_FAILURE() << "case " << k << " did not throw";
        } catch (int code) {
            EXPECT_EQ(code, 30) << "case " << k;
        }
    }
}

TEST(Matrix, HugeSizeThrows10) {
    try {
        Matrix m(1 << 20, 1 << 20);
        ADD_FAILURE() << "no throw";
    } catch (int code) {
        EXPECT_EQ(code, 10);
    }
}

} // namespace
