// The peers that are not an OpenBLAS call: BLIS and libxsmm through their
// own interfaces, Eigen, and plain C loops.  Eigen and the loops are
// compiled for this machine's instruction set (-march=native), so each
// peer runs its best code.
#ifndef ORVANE_BENCH_PEERS_H
#define ORVANE_BENCH_PEERS_H

#include <string>

namespace peers {

// BLIS by its typed interface (bli_dgemm), loaded apart from OpenBLAS:
// both libraries define the BLAS and CBLAS names, and in one process every
// caller's dgemm_ would bind to whichever loaded first.  blis_load is
// false, and BLIS left out, where libblis is not installed.
bool blis_load();
// C = op(A) B, all column-major and contiguous: m x n, summed over k.
void blis_gemm(bool trans_a, int m, int n, int k, const double *a, const double *b, double *c);
// The version, the kernel set it runs and how that was chosen.
std::string blis_description();
// The index BLIS_ARCH_TYPE takes for the kernel set `name` (-1 for none),
// and the set BLIS runs in this process: its own choice unless
// BLIS_ARCH_TYPE is set.
int blis_arch_id(const std::string &name);
std::string blis_arch();

// libxsmm's generated kernel for C = A B (m x n, summed over k, no
// transpose: its only form here), or null where it makes none; made once,
// before the timing, as a user of libxsmm keeps it.
// The type is libxsmm's own libxsmm_dmmfunction, called as libxsmm's
// users call it.
using XsmmKernel = void (*)(const double *a, const double *b, double *c, ...);
XsmmKernel xsmm_kernel(int m, int n, int k);
std::string xsmm_description();

// Eigen 3, single-threaded.  Matrices are n x n and column-major unless a
// leading dimension is given.
// C = op(A) B: m x n, summed over k.
void eigen_gemm(bool trans_a, int m, int n, int k, const double *a, const double *b, double *c);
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
