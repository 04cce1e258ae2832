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
        return m_pData + static_cast<std::ptrdiff_t>(i) * m_nCols;
    }
    const double *Row(int i) const {
        if (i < 0 || i >= m_nRows)
            throw 30;
        return m_pData + static_cast<std::ptrdiff_t>(i) * m_nCols;
    }

    // New Cols() x Rows() matrix with element (j, i) = this (i, j).
    Matrix Transpose() const;
    // this x other; throws 30 unless other.Rows() == Cols().
    Matrix operator*(const Matrix &other) const;
    // Gauss-Jordan inverse with full pivoting; throws 30 unless square. A singular matrix
    // gives a meaningless result and no error.
    Matrix Inverse() const;

private:
    // Matrices of a GDOP (up to 16 lines of sight by 4) live in the object itself, so
    // the prediction run does not go to the heap at every step.
    static constexpr int kInlineElements = 64;

    // Sized but not zeroed, for results whose every element is written at once.
    struct Uninitialised {};
    Matrix(int rows, int cols, Uninitialised);

    // zero: whether the new elements must read 0.0 (not when they are written at once).
    void Allocate(int rows, int cols, bool zero);

    double *m_pData = nullptr;         // row-major, element (i, j) at i * cols + j
    std::unique_ptr<double[]> m_pHeap; // owns m_pData when the matrix is too big to inline
    double m_inline[kInlineElements];
    int m_nRows;
    int m_nCols;
};
