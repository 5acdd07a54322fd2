// MMMul between its checks and its loops: the choice between the kernels
// of the kernel path (the direct product, or the packed and blocked one)
// and the plain loops of reference/matrix.h, which give the same bits.
#ifndef ORVANE_MATRIX_MMMUL_H
#define ORVANE_MATRIX_MMMUL_H

#include <cstdint>

#include "frame/workspace.h"
#include "kernels/gemm.h"
#include "kernels/path_table.h"
#include "reference/matrix.h"

namespace orvane {

// One product as MMMul was asked for it, dimensions as element counts:
// dest = alpha * A * B [+ beta * dest] with A (ar x ac) and B (ac x bc), or
// with A's transpose and B (ar x bc).
struct MMMulRequest {
  bool transposed;
  double alpha;
  const double *a;
  std::int64_t ar, ac;
  const double *b;
  std::int64_t bc;
  double beta;
  double *dest;
  double *tmp;  // the scratch column of the untransposed form (ar doubles)
};

enum class ProductRoute { Plain, Direct, Blocked };

// How a product of m x n elements summed over k runs on `kn`: small
// destinations and small A on the direct product, whose tiles read the
// operands where they are and cost almost nothing to set up
// (kernels/direct.h); the others packed and blocked, whose tiles find
// their operands in L1 and L2 however large (kernels/gemm.h).  m * n and
// m * k stay far inside 64 bits for any count_of() dimensions.
inline ProductRoute product_route(const Kernels &kn, std::int64_t m, std::int64_t n,
                                  std::int64_t k) {
  if (kn.plain()) return ProductRoute::Plain;
  const Tuning &t = *kn.tuning;
  return m * n <= t.direct_max_elements || m * k <= t.direct_max_a_elements
             ? ProductRoute::Direct
             : ProductRoute::Blocked;
}

// The plain loop of `r`'s form, which states its result.
inline void mmmul_plain_loop(const MMMulRequest &r) {
  if (r.transposed)
    mmmul_transposed_plain(r.alpha, r.a, r.ar, r.ac, r.b, r.bc, r.beta, r.dest);
  else
    mmmul_plain(r.alpha, r.a, r.ar, r.ac, r.b, r.bc, r.beta, r.dest, r.tmp);
}

// The product on the kernels of `kn` by its route, the blocked product with
// its work memory; the plain loop where dest shares an element with A or B
// (the plain loop's order then decides the result) or where the heap
// refuses the work memory, silently and with the same bits.  A non-null
// `blocking` takes the blocked product with those blocks, whatever the
// route: tests shrink them to cross every block edge cheaply.
void mmmul_kernels(const Kernels &kn, const Blocking *blocking, const MMMulRequest &r);

// Runs `r` on `kn`: on its kernels, or on the plain loop where the path is
// the plain loops'.
inline void mmmul_on_path(const Kernels &kn, const Blocking *blocking, const MMMulRequest &r) {
  if (kn.plain())
    mmmul_plain_loop(r);
  else
    mmmul_kernels(kn, blocking, r);
}

// The untransposed product with its scratch column already requested: when
// the heap refused it, reports that and writes nothing.  Separate from the
// exported routine so that the refusal can be exercised without exhausting
// the heap.
void mmmul_with_scratch(double alpha, const double *a, std::int64_t rows,
                        std::int64_t inner, const double *b, std::int64_t cols,
                        double beta, double *dest,
                        const WorkArray<double> &tmp);

}  // namespace orvane

#endif
