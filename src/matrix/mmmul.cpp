#include "matrix/mmmul.h"

#include <cstdint>

#include "ORVANE.h"
#include "frame/frame.h"
#include "frame/operand.h"
#include "frame/workspace.h"
#include "frame/overlap.h"
#include "kernels/path_table.h"
#include "reference/matrix.h"

namespace orvane {

namespace {

// C = op(A) * B in the kernels' terms: m x n, summed over k.
Product product_of(const MMMulRequest &r) {
  Product p;
  p.m = r.transposed ? r.ac : r.ar;
  p.k = r.transposed ? r.ar : r.ac;
  p.n = r.bc;
  p.a = r.a;
  // A^T is packed straight from A's contiguous columns.
  p.a_row_stride = r.transposed ? r.ar : 1;
  p.a_col_stride = r.transposed ? 1 : r.ar;
  p.b = r.b;
  p.ldb = p.k;
  p.alpha = r.alpha;
  p.beta = r.beta;
  p.c = r.dest;
  p.ldc = p.m;
  return p;
}

// Whether dest shares an element with A or B, whose order of reads and
// writes then decides the result.
bool dest_overlaps(const MMMulRequest &r, std::int64_t m, std::int64_t k) {
  constexpr std::int64_t kBytes = sizeof(double);
  const std::int64_t dest_bytes = kBytes * m * r.bc;
  return !disjoint(r.dest, dest_bytes, r.a, kBytes * r.ar * r.ac) ||
         !disjoint(r.dest, dest_bytes, r.b, kBytes * k * r.bc);
}

}  // namespace

void mmmul_kernels(const Kernels &kn, const Blocking *blocking, const MMMulRequest &r) {
  const std::int64_t m = r.transposed ? r.ac : r.ar, k = r.transposed ? r.ar : r.ac;
  if (dest_overlaps(r, m, k)) {
    mmmul_plain_loop(r);
    return;
  }
  const Product p = product_of(r);
  if (blocking == nullptr && product_route(kn, p.m, p.n, p.k) == ProductRoute::Direct) {
    kn.set->small.direct(p);
    return;
  }
  const Blocking blocks = blocking != nullptr ? *blocking : default_blocking(kn);
  // Packed panels keep the tile's operands in L1 and L2 and the tile in
  // registers across each k block.
  const WorkArray<double> block(product_work_doubles(*kn.set, blocks, p));
  if (!block) {
    mmmul_plain_loop(r);
    return;
  }
  product_blocked(*kn.set, blocks, p, block.get());
}

void mmmul_with_scratch(double alpha, const double *a, std::int64_t rows,
                        std::int64_t inner, const double *b, std::int64_t cols,
                        double beta, double *dest,
                        const WorkArray<double> &tmp) {
  if (!tmp) {
    report_no_work_memory();
    return;
  }
  mmmul_on_path(kernels(), nullptr,
                {false, alpha, a, rows, inner, b, cols, beta, dest, tmp.get()});
}

}  // namespace orvane

using namespace orvane;

// A negative destination dimension writes nothing; a negative sum length is
// an empty sum.  A bad flag is refused with message 1 like in every other
// routine that reads one, so a caller's typo does not pass in silence.
void ORVANE_CALL MMMul(const char *pcFlag, double dAlpha, const double *pdMatA,
                       int32_t wDimAR, int32_t wDimAC, const double *pdMatB,
                       int32_t wDimBC, double dBeta, double *pdDest) {
  if (pdDest == pdMatA || pdDest == pdMatB) {
    MsgErrore(ErrSameArray);
    return;
  }
  switch (read_flag(pcFlag)) {
    case Flag::Transposed:
      mmmul_on_path(kernels(), nullptr,
                    {true, dAlpha, pdMatA, count_of(wDimAR), count_of(wDimAC), pdMatB,
                     count_of(wDimBC), dBeta, pdDest, nullptr});
      break;
    case Flag::Plain: {
      // One scratch column per call, even when nothing is addressed.
      const WorkArray<double> tmp(count_of(wDimAR));
      mmmul_with_scratch(dAlpha, pdMatA, count_of(wDimAR), count_of(wDimAC),
                         pdMatB, count_of(wDimBC), dBeta, pdDest, tmp);
      break;
    }
    case Flag::Invalid:
      MsgErrore(ErrFlag);
      break;
  }
}
