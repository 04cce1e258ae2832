#include "core/matrix.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <utility>

namespace {

// Element arrays beyond this are refused as memory that cannot be obtained: the
// program's matrices have a few hundred elements at most.
constexpr std::int64_t kMaxElements = std::int64_t{1} << 26;

} // namespace

// Points m_pData at room for rows x cols elements, all 0.0.
void Matrix::Allocate(int rows, int cols) {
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
    std::fill_n(m_pData, count, 0.0);
}

Matrix::Matrix(int rows, int cols) : m_nRows(rows), m_nCols(cols) {
    if (rows <= 0 || cols <= 0)
        throw 30;
    Allocate(rows, cols);
}

Matrix::Matrix(const Matrix &other) : m_nRows(other.m_nRows), m_nCols(other.m_nCols) {
    if (m_nRows <= 0 || m_nCols <= 0)
        throw 30;
    Allocate(m_nRows, m_nCols);
    std::copy_n(other.m_pData, m_nRows * m_nCols, m_pData);
}

Matrix &Matrix::operator=(const Matrix &other) {
    if (this == &other)
        return *this;
    if (m_nRows != other.m_nRows || m_nCols != other.m_nCols) {
        Allocate(other.m_nRows, other.m_nCols);
        m_nRows = other.m_nRows;
        m_nCols = other.m_nCols;
    }
    std::copy_n(other.m_pData, m_nRows * m_nCols, m_pData);
    return *this;
}

Matrix::~Matrix() = default;

Matrix Matrix::Transpose() const {
    Matrix t(m_nCols, m_nRows);
    const double *src = m_pData;
    for (int i = 0; i < m_nRows; ++i, src += m_nCols)
        for (int j = 0; j < m_nCols; ++j)
            t.m_pData[j * m_nRows + i] = src[j];
    return t;
}

Matrix Matrix::operator*(const Matrix &other) const {
    if (other.m_nRows != m_nCols)
        throw 30;
    const int n = m_nCols;
    const int cols = other.m_nCols;
    Matrix p(m_nRows, cols);
    const double *left = m_pData;
    double *out = p.m_pData;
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
    double *a = w.m_pData;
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
