#include "core/matrix.h"

#include <cmath>
#include <cstdint>
#include <new>
#include <utility>

namespace {

// Element arrays beyond this are refused as memory that cannot be obtained: the
// program's matrices have a few hundred elements at most.
constexpr std::int64_t kMaxElements = std::int64_t{1} << 26;

std::unique_ptr<double[]> Allocate(int rows, int cols) {
    const std::int64_t count = std::int64_t{rows} * cols;
    if (count > kMaxElements)
        throw 10;
    try {
        return std::unique_ptr<double[]>(new double[static_cast<std::size_t>(count)]());
    } catch (const std::bad_alloc &) {
        throw 10;
    }
}

} // namespace

Matrix::Matrix(int rows, int cols) : m_nRows(rows), m_nCols(cols) {
    if (rows <= 0 || cols <= 0)
        throw 30;
    m_pData = Allocate(rows, cols);
}

Matrix::Matrix(const Matrix &other) : m_nRows(other.m_nRows), m_nCols(other.m_nCols) {
    if (m_nRows <= 0 || m_nCols <= 0)
        throw 30;
    m_pData = Allocate(m_nRows, m_nCols);
    const int count = m_nRows * m_nCols;
    for (int k = 0; k < count; ++k)
        m_pData[k] = other.m_pData[k];
}

Matrix &Matrix::operator=(const Matrix &other) {
    if (this == &other)
        return *this;
    if (m_nRows != other.m_nRows || m_nCols != other.m_nCols) {
        m_pData = Allocate(other.m_nRows, other.m_nCols);
        m_nRows = other.m_nRows;
        m_nCols = other.m_nCols;
    }
    const int count = m_nRows * m_nCols;
    for (int k = 0; k < count; ++k)
        m_pData[k] = other.m_pData[k];
    return *this;
}

Matrix::~Matrix() = default;

Matrix Matrix::Transpose() const {
    Matrix t(m_nCols, m_nRows);
    for (int i = 0; i < m_nRows; ++i)
        for (int j = 0; j < m_nCols; ++j)
            t.m_pData[j * m_nRows + i] = m_pData[i * m_nCols + j];
    return t;
}

Matrix Matrix::operator*(const Matrix &other) const {
    if (other.m_nRows != m_nCols)
        throw 30;
    Matrix p(m_nRows, other.m_nCols);
    for (int i = 0; i < m_nRows; ++i) {
        for (int j = 0; j < other.m_nCols; ++j) {
            double sum = 0.0;
            for (int k = 0; k < m_nCols; ++k)
                sum += m_pData[i * m_nCols + k] * other.m_pData[k * other.m_nCols + j];
            p.m_pData[i * other.m_nCols + j] = sum;
        }
    }
    return p;
}

Matrix Matrix::Inverse() const {
    if (m_nRows != m_nCols)
        throw 30;
    const int n = m_nRows;
    Matrix w(*this);
    std::unique_ptr<bool[]> used;
    std::unique_ptr<int[]> pivotRows;
    std::unique_ptr<int[]> pivotCols;
    try {
        used.reset(new bool[static_cast<std::size_t>(n)]());
        pivotRows.reset(new int[static_cast<std::size_t>(n)]());
        pivotCols.reset(new int[static_cast<std::size_t>(n)]());
    } catch (const std::bad_alloc &) {
        throw 10;
    }
    double *a = w.m_pData.get();
    int row = 0;
    int col = 0;
    for (int s = 0; s < n; ++s) {
        // Full pivot search; when nothing nonzero is left the previous pivot is reused,
        // so a singular matrix yields a meaningless result rather than an error.
        double big = 0.0;
        for (int j = 0; j < n; ++j) {
            if (used[j])
                continue;
            for (int k = 0; k < n; ++k) {
                if (used[k])
                    continue;
                const double v = std::fabs(a[j * n + k]);
                if (v > big) {
                    big = v;
                    row = j;
                    col = k;
                }
            }
        }
        used[col] = true;
        pivotRows[s] = row;
        pivotCols[s] = col;
        if (row != col)
            for (int l = 0; l < n; ++l)
                std::swap(a[row * n + l], a[col * n + l]);
        const double p = a[col * n + col];
        a[col * n + col] = 1.0;
        for (int l = 0; l < n; ++l)
            a[col * n + l] /= p;
        for (int r = 0; r < n; ++r) {
            if (r == col)
                continue;
            const double d = a[r * n + col];
            a[r * n + col] = 0.0;
            for (int l = 0; l < n; ++l)
                a[r * n + l] -= a[col * n + l] * d;
        }
    }
    for (int s = n - 1; s >= 0; --s) {
        if (pivotRows[s] == pivotCols[s])
            continue;
        for (int r = 0; r < n; ++r)
            std::swap(a[r * n + pivotRows[s]], a[r * n + pivotCols[s]]);
    }
    return w;
}
