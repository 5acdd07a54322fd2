// Eigen's spellings of the benchmarked operations.  This file alone
// includes Eigen, so its templates are built with one set of flags.
#include <Eigen/Dense>

#include "peers.h"

namespace peers {
namespace {

using Eigen::Map;
using Eigen::MatrixXd;
using Eigen::OuterStride;
using Eigen::VectorXd;
using CMatrix = Map<const MatrixXd>;
using CVector = Map<const VectorXd>;
using StridedC = Map<const MatrixXd, 0, OuterStride<>>;
using Strided = Map<MatrixXd, 0, OuterStride<>>;

}  // namespace

struct EigenLu {
  explicit EigenLu(int n) : lu(n) {}
  Eigen::PartialPivLU<MatrixXd> lu;
};

void eigen_gemm(bool trans_a, int m, int n, int k, const double *a, const double *b, double *c) {
  Map<MatrixXd> C(c, m, n);
  if (trans_a)
    C.noalias() = CMatrix(a, k, m).transpose() * CMatrix(b, k, n);
  else
    C.noalias() = CMatrix(a, m, k) * CMatrix(b, k, n);
}

void eigen_gemv(bool trans, int n, const double *a, const double *x, double *y) {
  Map<VectorXd> Y(y, n);
  if (trans)
    Y.noalias() = CMatrix(a, n, n).transpose() * CVector(x, n);
  else
    Y.noalias() = CMatrix(a, n, n) * CVector(x, n);
}

EigenLu *eigen_lu_new(int n) { return new EigenLu(n); }
void eigen_lu_delete(EigenLu *lu) { delete lu; }

void eigen_lu_solve(EigenLu *lu, int n, const double *a, const double *b, double *x) {
  lu->lu.compute(CMatrix(a, n, n));
  Map<VectorXd>(x, n) = lu->lu.solve(CVector(b, n));
}

void eigen_copy(bool trans, int rows, int cols, const double *a, int lda, double *b,
                int ldb) {
  const StridedC A(a, rows, cols, OuterStride<>(lda));
  if (trans)
    Strided(b, cols, rows, OuterStride<>(ldb)) = A.transpose();
  else
    Strided(b, rows, cols, OuterStride<>(ldb)) = A;
}

void eigen_add(bool trans, int n, double alpha, const double *a, double *b) {
  Map<MatrixXd> B(b, n, n);
  if (trans)
    B.noalias() += alpha * CMatrix(a, n, n).transpose();
  else
    B.noalias() += alpha * CMatrix(a, n, n);
}

void eigen_vcopy(int n, const double *x, double *y) { Map<VectorXd>(y, n) = CVector(x, n); }

void eigen_axpy(int n, double alpha, const double *x, double *y) {
  Map<VectorXd>(y, n) += alpha * CVector(x, n);
}

void eigen_swap(int n, double *x, double *y) {
  Map<VectorXd> X(x, n), Y(y, n);
  X.swap(Y);
}

void eigen_outer(int n, double alpha, const double *a, const double *b, double *m) {
  Map<MatrixXd>(m, n, n).noalias() = alpha * CVector(a, n) * CVector(b, n).transpose();
}

std::string eigen_description() {
  std::string simd;
  for (const char *set : {
#ifdef EIGEN_VECTORIZE_AVX512
           "AVX-512",
#endif
#ifdef EIGEN_VECTORIZE_AVX2
           "AVX2",
#endif
#ifdef EIGEN_VECTORIZE_FMA
           "FMA",
#endif
#ifdef EIGEN_VECTORIZE_AVX
           "AVX",
#endif
           "SSE2"})
    simd += simd.empty() ? set : std::string(", ") + set;
  return std::to_string(EIGEN_WORLD_VERSION) + "." + std::to_string(EIGEN_MAJOR_VERSION) + "." +
         std::to_string(EIGEN_MINOR_VERSION) + ", single-threaded, built -O3 -march=native (" +
         simd + ")";
}

}  // namespace peers
