#pragma once

#include <cstddef>
#include <memory>

// Small dense row-major matrix of doubles (at most a few tens of rows by 4 columns).
// Misuse is reported by throwing a plain int: 30 for a size or index that is not
// acceptable, 10 when memory cannot be obtained.
class Matrix {
public:
    // rows, cols >= 1 (else throws 30); every element 0.0.
    Matrix(int rows, int cols);
    Matrix(const Matrix &other);
    Matrix &operator=(const Matrix &other);
    virtual ~Matrix();

    int Rows() const { return m_nRows; }
    int Cols() const { return m_nCols; }

    // First element of row i, 0 <= i < Rows() (else throws 30); Cols() elements follow.
    double *Row(int i) {
        if (i < 0 || i >= m_nRows)
            throw 30;
        return m_pData.get() + static_cast<std::ptrdiff_t>(i) * m_nCols;
    }
    const double *Row(int i) const {
        if (i < 0 || i >= m_nRows)
            throw 30;
        return m_pData.get() + static_cast<std::ptrdiff_t>(i) * m_nCols;
    }

    // New Cols() x Rows() matrix with element (j, i) = this (i, j).
    Matrix Transpose() const;
    // this x other; throws 30 unless other.Rows() == Cols().
    Matrix operator*(const Matrix &other) const;
    // Gauss-Jordan inverse with full pivoting; throws 30 unless square. A singular matrix
    // gives a meaningless result and no error.
    Matrix Inverse() const;

private:
    std::unique_ptr<double[]> m_pData; // row-major, element (i, j) at i * cols + j
    int m_nRows;
    int m_nCols;
};
