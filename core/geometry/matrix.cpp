#include "core/geometry/matrix.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <utility>

namespace {

// Element arrays beyond this are refused as memory that cannot be obtained: the
// program's matrices have a few hundred elements at most.
constexpr std::int64_t kMaxElements = std::int64_t{1} << 26;

// Gauss-Jordan elimination with full pivoting in place on the n x n elements a, then
// the column exchanges that undo the pivoting. kOrder > 0 fixes n at compile time; the
// arithmetic is the same either way.
template <int kOrder>
void GaussJordan(double *a, int order, bool *used, int *pivotRows, int *pivotCols) {
    const int n = kOrder > 0 ? kOrder : order;
    int row = 0;
    int col = 0;
    for (int s = 0; s < n; ++s) {
        // Full pivot search; when nothing nonzero is left the previous pivot is reused,
        // so a singular matrix yields a meaningless result rather than an error.
        double big = 0.0;
        for (int j = 0; j < n; ++j) {
            if (used[j])
                continue;
            const double *rowj = a + j * n;
#pragma GCC unroll 4
            for (int k = 0; k < n; ++k) {
                if (used[k])
                    continue;
                const double v = std::fabs(rowj[k]);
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
        double *pivot = a + col * n;
        if (row != col) {
            double *other = a + row * n;
            for (int l = 0; l < n; ++l)
                std::swap(other[l], pivot[l]);
        }
        const double p = pivot[col];
        pivot[col] = 1.0;
#pragma GCC unroll 4
        for (int l = 0; l < n; ++l)
            pivot[l] /= p;
        for (int r = 0; r < n; ++r) {
            if (r == col)
                continue;
            double *rowr = a + r * n;
            const double d = rowr[col];
            rowr[col] = 0.0;
#pragma GCC unroll 4
            for (int l = 0; l < n; ++l)
                rowr[l] -= pivot[l] * d;
        }
    }
    for (int s = n - 1; s >= 0; --s) {
        if (pivotRows[s] == pivotCols[s])
            continue;
        for (int r = 0; r < n; ++r)
            std::swap(a[r * n + pivotRows[s]], a[r * n + pivotCols[s]]);
    }
}

} // namespace

// Points m_pData at room for rows x cols elements, all 0.0 when zero is set.
void Matrix::Allocate(int rows, int cols, bool zero) {
    const std::int64_t count = std::int64_t{rows} * cols;
    if (count > kMaxElements)
        throw 10;
    if (count <= kInlineElements) {
        m_pHeap.reset();
        m_pData = m_inline;
    } else {
        try {
            m_pHeap.reset(new double[static_cast<std::size_t>(count)]);
        } catch (const std::bad_alloc &) {
            throw 10;
        }
        m_pData = m_pHeap.get();
    }
    if (zero)
        std::fill_n(m_pData, count, 0.0);
}

Matrix::Matrix(int rows, int cols) : m_nRows(rows), m_nCols(cols) {
    if (rows <= 0 || cols <= 0)
        throw 30;
    Allocate(rows, cols, true);
}

Matrix::Matrix(int rows, int cols, Uninitialised) : m_nRows(rows), m_nCols(cols) {
    if (rows <= 0 || cols <= 0)
        throw 30;
    Allocate(rows, cols, false);
}

Matrix::Matrix(const Matrix &other) : m_nRows(other.m_nRows), m_nCols(other.m_nCols) {
    if (m_nRows <= 0 || m_nCols <= 0)
        throw 30;
    Allocate(m_nRows, m_nCols, false);
    std::copy_n(other.m_pData, m_nRows * m_nCols, m_pData);
}

Matrix &Matrix::operator=(const Matrix &other) {
    if (this == &other)
        return *this;
    if (m_nRows != other.m_nRows || m_nCols != other.m_nCols) {
        Allocate(other.m_nRows, other.m_nCols, false);
        m_nRows = other.m_nRows;
        m_nCols = other.m_nCols;
    }
    std::copy_n(other.m_pData, m_nRows * m_nCols, m_pData);
    return *this;
}

Matrix::~Matrix() = default;

Matrix Matrix::Transpose() const {
    Matrix t(m_nCols, m_nRows, Uninitialised{});
    if (m_nCols == 4) {
        // the design matrix of a GDOP: one pass over its rows
        const int n = m_nRows;
        double *dst = t.m_pData;
        const double *src = m_pData;
        for (int i = 0; i < n; ++i, src += 4) {
            dst[i] = src[0];
            dst[n + i] = src[1];
            dst[2 * n + i] = src[2];
            dst[3 * n + i] = src[3];
        }
        return t;
    }
    double *dst = t.m_pData;
    for (int j = 0; j < m_nCols; ++j) {
        const double *src = m_pData + j;
        for (int i = 0; i < m_nRows; ++i, src += m_nCols)
            *dst++ = *src;
    }
    return t;
}

Matrix Matrix::operator*(const Matrix &other) const {
    if (other.m_nRows != m_nCols)
        throw 30;
    const int n = m_nCols;
    const int cols = other.m_nCols;
    Matrix p(m_nRows, cols, Uninitialised{});
    const double *left = m_pData;
    double *out = p.m_pData;
    if (cols == 4) {
        // The normal matrix of a GDOP: the four sums of a row side by side, each still
        // taken over k in ascending order from 0.0.
        for (int i = 0; i < m_nRows; ++i, left += n, out += 4) {
            double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
            const double *right = other.m_pData;
            for (int k = 0; k < n; ++k, right += 4) {
                const double l = left[k];
                s0 += l * right[0];
                s1 += l * right[1];
                s2 += l * right[2];
                s3 += l * right[3];
            }
            out[0] = s0;
            out[1] = s1;
            out[2] = s2;
            out[3] = s3;
        }
        return p;
    }
    for (int i = 0; i < m_nRows; ++i, left += n, out += cols) {
        for (int j = 0; j < cols; ++j) {
            const double *right = other.m_pData + j;
            double sum = 0.0;
            for (int k = 0; k < n; ++k, right += cols)
                sum += left[k] * *right;
            out[j] = sum;
        }
    }
    return p;
}

Matrix Matrix::Inverse() const {
    if (m_nRows != m_nCols)
        throw 30;
    const int n = m_nRows;
    Matrix w(*this);
    // Bookkeeping of the pivots: on the stack for the small matrices of a GDOP.
    constexpr int kInlineOrder = 8;
    bool usedInline[kInlineOrder] = {};
    int rowsInline[kInlineOrder] = {};
    int colsInline[kInlineOrder] = {};
    std::unique_ptr<bool[]> usedHeap;
    std::unique_ptr<int[]> rowsHeap;
    std::unique_ptr<int[]> colsHeap;
    bool *used = usedInline;
    int *pivotRows = rowsInline;
    int *pivotCols = colsInline;
    if (n > kInlineOrder) {
        try {
            usedHeap.reset(new bool[static_cast<std::size_t>(n)]());
            rowsHeap.reset(new int[static_cast<std::size_t>(n)]());
            colsHeap.reset(new int[static_cast<std::size_t>(n)]());
        } catch (const std::bad_alloc &) {
            throw 10;
        }
        used = usedHeap.get();
        pivotRows = rowsHeap.get();
        pivotCols = colsHeap.get();
    }
    // The order of a GDOP's normal matrix gets its own copy with fixed loop bounds.
    if (n == 4)
        GaussJordan<4>(w.m_pData, n, used, pivotRows, pivotCols);
    else
        GaussJordan<0>(w.m_pData, n, used, pivotRows, pivotCols);
    return w;
}
