// The elimination of lsolve_plain reordered so that nearly all of its
// updates run as rank-k updates through the micro-kernel, which is faster
// because each packed factor is loaded once per tile instead of once per
// element, and the tile stays in registers across the steps.
//
// Why the bits stay the same.  In the plain loop an element W(i,j) (or
// b[i]) receives, for every step k < min(i, j), the update
// W(i,j) - W(i,k)*u_k[j], skipped when the multiplier W(i,k) is 0.0 or NaN
// at that time.  Here every element receives exactly those updates, each
// the same expression with the same two factors, in ascending k; only the
// moment at which an element receives them changes.  What has to hold:
//   - the u of a step is kept, indexed by column, until every row has
//     taken that step (the U strip of the panel); a column exchange moves
//     every row of W and the U strip's entries of the steps still pending,
//     so each element stays paired with the factors of its column;
//   - when step k searches row k, that row has taken every step before k,
//     and so has every multiplier W(i,k) when it is used;
//   - a skipped (row, step) stays skipped: a zero factor is not a skip
//     (W - 0*inf is NaN, -0.0 - 0*(-1) is +0.0), so a row block with any
//     skipped multiplier leaves the micro-kernel for the masked loop.
// At every exchange all columns from the pivot on hold the same steps in
// every row, which is what lets exchanges be applied at once to all rows.
//
// The panel of steps [k0, k1) is factored recursively on its pivot rows
// (halves: factor the first, bring the second's multipliers and rows up to
// date, factor the second); then the multipliers of the rows below are
// completed (a triangular solve, again by halves) and the trailing rows
// and columns take the panel's steps at once.
#include "solve/lsolve_blocked.h"

#include <algorithm>

#include "kernels/gemm.h"
#include "solve/solve_plain.h"

namespace orvane {
namespace {

constexpr std::int64_t kPanelSteps = 64;
constexpr std::int64_t kChunkRows = 128;
constexpr std::int64_t kChunkCols = 1024;
constexpr std::int64_t kMaxChunkRows = 1024;  // bounds the flags on the stack
constexpr std::int64_t kMaxWorkDoubles = (std::int64_t{4} << 20) / 8;
constexpr std::int64_t kAlignDoubles = 8;  // 64 bytes, a cache line

// A multiplier that takes part in its step: neither 0.0 nor NaN.
inline bool takes_part(double x) { return x < 0.0 || x > 0.0; }

double *aligned(double *p) {
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t bytes = kAlignDoubles * sizeof(double);
  return p + ((bytes - a % bytes) % bytes) / sizeof(double);
}

// The shape actually used: chunks whole multiples of the tile.
struct Chunks {
  std::int64_t rows, cols;
};

Chunks chunks_of(Path path, const Blocking &shape) {
  const std::int64_t mr = tile_rows(path), nr = tile_cols(path);
  return {std::max(mr, std::min(shape.rows, kMaxChunkRows) / mr * mr),
          std::max(nr, shape.cols / nr * nr)};
}

struct Elimination {
  Path path;
  std::int64_t mr, nr;
  std::int64_t steps;  // rows of the U strip
  Chunks chunk;
  double *w;
  std::int64_t n;
  std::int32_t *ord;
  double *b;
  double *u;       // U strip: u_s[j] of the panel's step s at u[(s-k0) + steps*j]
  double *ub;      // u_b of the panel's steps
  double *a_pack;  // chunk.rows x steps
  double *b_pack;  // steps x chunk.cols
  std::int64_t k0 = 0;  // the panel's first step

  double &W(std::int64_t r, std::int64_t c) const { return w[r + n * c]; }
  double &U(std::int64_t s, std::int64_t j) const { return u[(s - k0) + steps * j]; }

  // Steps [s0, s1) for rows [r0, r1) and columns [c0, c1), one element at
  // a time, each skipped where its row's multiplier does not take part.
  void masked(std::int64_t r0, std::int64_t r1, std::int64_t c0, std::int64_t c1,
              std::int64_t s0, std::int64_t s1) const {
    for (std::int64_t j = c0; j < c1; ++j) {
      double *wj = w + n * j;
      for (std::int64_t s = s0; s < s1; ++s) {
        const double us = U(s, j);
        const double *xs = w + n * s;
        for (std::int64_t i = r0; i < r1; ++i) {
          const double x = xs[i];
          const double t = wj[i] - x * us;
          wj[i] = takes_part(x) ? t : wj[i];
        }
      }
    }
  }

  bool all_take_part(std::int64_t r0, std::int64_t r1, std::int64_t s0,
                     std::int64_t s1) const {
    for (std::int64_t s = s0; s < s1; ++s)
      for (std::int64_t i = r0; i < r1; ++i)
        if (!takes_part(W(i, s))) return false;
    return true;
  }

  // Steps [s0, s1) for rows [r0, r1) and columns [c0, c1) (c0 >= s1): whole
  // tiles of rows without a skip through the micro-kernel, the rest masked.
  void update(std::int64_t r0, std::int64_t r1, std::int64_t c0, std::int64_t c1,
              std::int64_t s0, std::int64_t s1) const {
    const std::int64_t k = s1 - s0;
    if (r0 >= r1 || c0 >= c1 || k <= 0) return;
    const std::int64_t rows = (r1 - r0) / mr * mr, cols = (c1 - c0) / nr * nr;
    if (rows == 0 || cols == 0) {
      masked(r0, r1, c0, c1, s0, s1);
      return;
    }
    bool clean[kMaxChunkRows];
    for (std::int64_t jc = c0; jc < c0 + cols; jc += chunk.cols) {
      const std::int64_t jn = std::min(chunk.cols, c0 + cols - jc);
      pack_b(path, k, jn, &U(s0, jc), 1, steps, b_pack);
      for (std::int64_t ic = r0; ic < r0 + rows; ic += chunk.rows) {
        const std::int64_t blocks = std::min(chunk.rows, r0 + rows - ic) / mr;
        pack_a(path, blocks * mr, k, &W(ic, s0), 1, n, a_pack);
        for (std::int64_t q = 0; q < blocks; ++q)
          clean[q] = all_take_part(ic + q * mr, ic + (q + 1) * mr, s0, s1);
        for (std::int64_t t = 0; t < jn / nr; ++t)
          for (std::int64_t q = 0; q < blocks; ++q)
            if (clean[q])
              tile_update(path, Form::Subtract, k, a_pack + q * mr * k, b_pack + t * nr * k,
                          &W(ic + q * mr, jc + t * nr), n);
        for (std::int64_t q = 0; q < blocks; ++q)
          if (!clean[q]) masked(ic + q * mr, ic + (q + 1) * mr, jc, jc + jn, s0, s1);
      }
    }
    masked(r0, r1, c0 + cols, c1, s0, s1);
    masked(r0 + rows, r1, c0, c0 + cols, s0, s1);
  }

  // b as one more column, with u_b as its factors.
  void update_b(std::int64_t r0, std::int64_t r1, std::int64_t s0, std::int64_t s1) const {
    for (std::int64_t i = r0; i < r1; ++i)
      for (std::int64_t s = s0; s < s1; ++s) {
        const double x = W(i, s);
        if (takes_part(x)) b[i] = b[i] - x * ub[s - k0];
      }
  }

  // The multipliers W(i, c), c in [a, m), of rows [r0, r1) take the steps
  // [a, c) that they still lack: a forward substitution, by halves.
  void complete_multipliers(std::int64_t r0, std::int64_t r1, std::int64_t a,
                            std::int64_t m) const {
    if (m - a < 2) return;
    const std::int64_t h = a + (m - a) / 2;
    complete_multipliers(r0, r1, a, h);
    update(r0, r1, h, m, a, h);
    complete_multipliers(r0, r1, h, m);
  }

  // Step k on row k, which has taken every earlier step.
  bool step(std::int64_t k) const {
    const std::int64_t cL = pivot_column(w, n, k);
    if (cL < 0) return false;
    if (cL > k) {
      exchange_columns(w, n, ord, k, cL);
      // The panel's earlier steps are still pending in other rows.
      std::swap_ranges(&U(k0, k), &U(k0, k) + (k - k0), &U(k0, cL));
    }
    const double pivot = W(k, k);
    for (std::int64_t j = k + 1; j < n; ++j) U(k, j) = W(k, j) / pivot;
    ub[k - k0] = b[k] / pivot;
    return true;
  }

  // Steps [a, e): rows [a, e) have taken every step before a.
  bool factor(std::int64_t a, std::int64_t e) const {
    if (e - a == 1) return step(a);
    const std::int64_t m = a + (e - a) / 2;
    if (!factor(a, m)) return false;
    complete_multipliers(m, e, a, m);
    update(m, e, m, n, a, m);
    update_b(m, e, a, m);
    return factor(m, e);
  }
};

}  // namespace

Blocking blocking_for(Path path, std::int64_t n) {
  Blocking shape{kPanelSteps, kChunkRows, kChunkCols};
  const std::int64_t per_step = blocked_work_count(path, n, {1, shape.rows, shape.cols});
  shape.steps = std::max<std::int64_t>(1, std::min(shape.steps, kMaxWorkDoubles / per_step));
  return shape;
}

std::int64_t blocked_work_count(Path path, std::int64_t n, const Blocking &shape) {
  const Chunks c = chunks_of(path, shape);
  return shape.steps * (n + 1 + c.rows + c.cols) + 2 * kAlignDoubles;
}

bool lsolve_blocked(Path path, const Blocking &shape, double *w, std::int64_t n,
                    std::int32_t *ord, double *b, double *x, double *work) {
  Elimination e{path, tile_rows(path), tile_cols(path), shape.steps, chunks_of(path, shape),
                w, n, ord, b, nullptr, nullptr, nullptr, nullptr};
  e.u = work;
  e.ub = e.u + shape.steps * n;
  e.a_pack = aligned(e.ub + shape.steps);
  e.b_pack = aligned(e.a_pack + e.chunk.rows * shape.steps);
  for (std::int64_t c = 0; c < n; ++c) ord[c] = static_cast<std::int32_t>(c);

  for (std::int64_t k0 = 0; k0 + 1 < n; k0 += shape.steps) {
    const std::int64_t k1 = std::min(k0 + shape.steps, n - 1);
    e.k0 = k0;
    if (!e.factor(k0, k1)) return false;
    e.complete_multipliers(k1, n, k0, k1);
    e.update(k1, n, k1, n, k0, k1);
    e.update_b(k1, n, k0, k1);
  }
  return substitute_back(w, n, ord, b, x);
}

}  // namespace orvane
