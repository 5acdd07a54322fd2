// The peers that are not a BLAS call: Eigen, and plain C loops.  Both are
// compiled for this machine's instruction set (-march=native), so each
// peer runs its best code.
#ifndef ORVANE_BENCH_PEERS_H
#define ORVANE_BENCH_PEERS_H

#include <string>

namespace peers {

// Eigen 3, single-threaded.  Matrices are n x n and column-major unless a
// leading dimension is given.
void eigen_gemm(bool trans_a, int n, const double *a, const double *b, double *c);
void eigen_gemv(bool trans, int n, const double *a, const double *x, double *y);
struct EigenLu;
EigenLu *eigen_lu_new(int n);
void eigen_lu_delete(EigenLu *lu);
// x = A^-1 b by partial-pivoting LU; A is copied into the LU's storage.
void eigen_lu_solve(EigenLu *lu, int n, const double *a, const double *b, double *x);
void eigen_copy(bool trans, int rows, int cols, const double *a, int lda, double *b,
                int ldb);
void eigen_add(bool trans, int n, double alpha, const double *a, double *b);
void eigen_vcopy(int n, const double *x, double *y);
void eigen_axpy(int n, double alpha, const double *x, double *y);
void eigen_swap(int n, double *x, double *y);
void eigen_outer(int n, double alpha, const double *a, const double *b, double *m);
// Version, build and instruction sets in use.
std::string eigen_description();

// Plain C loops: what the contract's order costs without any library.
double loop_dot(int n, const double *x, const double *y);  // one dependent add a term
double loop_sum(int n, const double *x);
double loop_max(int n, const double *x);  // the sequential maximum of VNormMax
void loop_fill(int n, double first, double last, double *x);
void loop_diagonal(int n, const double *v, double *m);

}  // namespace peers

#endif
