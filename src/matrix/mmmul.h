// MMMul between its checks and its loops: the choice between the blocked
// kernels of the kernel path and the plain loops of reference/matrix.h, which
// give the same bits.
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

// Whether a product of m x n elements summed over k runs on `path`'s direct
// product (kernels/gemm.h) rather than packed: small ones, whose operands
// stay in L1 and L2 unpacked, lose more to packing and blocking than their
// tiles win from them.
constexpr std::int64_t kDirectMaxElements = 160 * 160;
inline bool takes_direct(Path path, std::int64_t m, std::int64_t n, std::int64_t k) {
  return path_table(path).direct != nullptr && k <= kDirectMaxSteps &&
         m * n <= kDirectMaxElements;
}

// Whether the blocked kernels of `path` beat the plain loop for a product
// of m x n elements summed over k (measured on Zen 3 with the routine's own
// work memory).  Tiny products cost more in packing and in the work memory
// than the tiles win (LPolyFit's normal equations are far below).  The
// plain form walks short columns slowly, so it gives way early unless the
// destination is tiny; the transposed form's dot products stay fast while
// the tiles would be mostly padding.
inline bool packing_pays(Path path, bool transposed, std::int64_t m, std::int64_t n, std::int64_t k) {
  // Tiny products, LPolyFit's among them, are told apart first and without
  // a division: m * n stays far inside 64 bits for any count_of()
  // dimensions, and m * n * k is formed only when both factors are small.
  // The direct product packs at most a panel of A's rows, so a transposed
  // A costs it little more than an untransposed one.
  const bool direct = takes_direct(path, m, n, k);
  const std::int64_t mn = m * n, least = transposed && !direct ? 4096 : 512;
  if (path == Path::Plain || mn == 0 || k == 0) return false;
  if (mn < least && k < least && mn * k < least) return false;
  if (!transposed || direct) return mn >= 16;
  const std::int64_t mr = tile_rows(path), nr = tile_cols(path);
  const std::int64_t tiled = (m + mr - 1) / mr * mr * ((n + nr - 1) / nr * nr);
  return mn >= (tiled + 3) / 4;
}

// The plain loop of `r`'s form, which states its result.
inline void mmmul_plain_loop(const MMMulRequest &r) {
  if (r.transposed)
    mmmul_transposed_plain(r.alpha, r.a, r.ar, r.ac, r.b, r.bc, r.beta, r.dest);
  else
    mmmul_plain(r.alpha, r.a, r.ar, r.ac, r.b, r.bc, r.beta, r.dest, r.tmp);
}

// The product on the blocked kernels of `path`, with their work memory;
// the plain loop where dest shares an element with A or B (the plain
// loop's order then decides the result) or where the heap refuses the work
// memory, silently and with the same bits.  A null `blocking` is
// default_blocking(path); tests shrink it to cross every block edge
// cheaply.
void mmmul_packed(Path path, const Blocking *blocking, MMMulRequest r);

// Runs `r` on `path`: packed where packing pays, else the plain loop.
// Inline, so that a tiny product goes from the routine's checks to its
// plain loop without building anything on the way.
inline void mmmul_on_path(Path path, const Blocking *blocking, const MMMulRequest &r) {
  const std::int64_t m = r.transposed ? r.ac : r.ar, k = r.transposed ? r.ar : r.ac;
  if (packing_pays(path, r.transposed, m, r.bc, k))
    mmmul_packed(path, blocking, r);
  else
    mmmul_plain_loop(r);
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
