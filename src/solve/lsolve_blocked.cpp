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
// date, factor the second; a few rows one by one); then the multipliers of
// the rows below are completed (a triangular solve, again by halves) and
// the trailing rows and columns take the panel's steps at once.
#include "solve/lsolve_blocked.h"

#include <algorithm>
#include <cstring>

#include "kernels/path_table.h"
#include "reference/solve.h"
#include "solve/lsolve_steps.h"

namespace orvane {
namespace {

// A panel's steps: deep enough that the trailing update's tiles run long,
// shallow enough that the packed multipliers of one chunk (the tuning's rows x
// steps) take no more than a quarter of L2, where they stay while every
// panel of divided pivot rows passes over them, beside those panels and
// the tiles of W streaming through (64 steps on a 512 KiB L2, 128 on
// 1 MiB); never more than n/4, so that the work block stays small beside
// the n x n working matrix (a heap that trims its top would otherwise give
// pages back and fault them in again at every call).
constexpr std::int64_t kMinPanelSteps = 8;
constexpr std::int64_t kMaxPanelSteps = 256;
constexpr std::int64_t kDefaultL2 = std::int64_t{512} << 10;  // where the CPU reports none
// The most rows of multipliers packed at once (the tuning's chunk, rounded
// to whole tiles), which bounds the flags on the stack.
constexpr std::int64_t kMaxChunkRows = 1024;
constexpr std::int64_t kMaxWorkDoubles = (std::int64_t{4} << 20) / 8;  // 4 MiB
constexpr std::int64_t kAlignDoubles = 8;                              // 64 bytes, a cache line
// Up to kFewRows pivot rows are factored one by one, and up to kFewSteps
// steps of multipliers completed column by column: a rank-k update of so
// few rows or steps would spend more on packing than on arithmetic.
constexpr std::int64_t kFewRows = 8;
constexpr std::int64_t kFewSteps = 8;

double *aligned(double *p) {
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t bytes = kAlignDoubles * sizeof(double);
  return p + ((bytes - a % bytes) % bytes) / sizeof(double);
}

// Rows of multipliers packed at once: a whole number of tiles, no more
// than the system needs.
std::int64_t chunk_rows(const KernelSet &set, const EliminationBlocking &shape, std::int64_t n) {
  const std::int64_t mr = set.tile_rows;
  return std::max(mr, std::min({shape.rows, kMaxChunkRows, n + mr - 1}) / mr * mr);
}

struct Elimination {
  const KernelSet &set;
  std::int64_t mr, nr;
  std::int64_t chunk;  // rows of multipliers packed at once
  double *w;
  std::int64_t n;
  std::int32_t *ord;
  double *b;
  double *u;            // U strip: u_s[j] of the panel's step s at u[(s-k0)*n + j]
  double *ub;           // u_b of the panel's steps
  double *strip;        // the few pivot rows factored one by one, row by row:
                        // W(a + r, a + j) at strip[r*n + j]
  double *a_pack;       // chunk x steps
  double *b_pack;       // steps x nr
  std::int64_t k0 = 0;  // the panel's first step

  double &W(std::int64_t r, std::int64_t c) const { return w[r + n * c]; }
  double &U(std::int64_t s, std::int64_t j) const { return u[(s - k0) * n + j]; }

  // dst[j + n*i] = src[i + n*j] for i < m, j < cols, every element's bytes
  // moved unchanged: a few rows of W gathered row by row, and back.
  void gather(std::int64_t m, std::int64_t cols, const double *src, double *dst) const {
    set.stream.transpose_copy(Alpha::Unit, 1.0, src, n, m, cols, dst, n, false);
  }

  void masked(std::int64_t r0, std::int64_t r1, std::int64_t c0, std::int64_t c1, std::int64_t s0,
              std::int64_t s1) const {
    set.elimination.masked_update(r1 - r0, c1 - c0, s1 - s0, &W(r0, s0), n, &U(s0, c0), n,
                                  &W(r0, c0), n);
  }

  // An edge tile (rows x cols below the full shape) through the full tile
  // `edge` in scratch.  Whatever the padding of the scratch holds (zeros,
  // or what earlier tiles left there) never reaches W.
  void edge_tile(std::int64_t k, const double *a, const double *bp, std::int64_t i, std::int64_t j,
                 std::int64_t rows, std::int64_t cols, double *edge) const {
    for (std::int64_t c = 0; c < cols; ++c)
      for (std::int64_t r = 0; r < rows; ++r) edge[r + mr * c] = W(i + r, j + c);
    set.product.tile(Form::Subtract, k, a, bp, edge, mr, edge, mr, nullptr);
    for (std::int64_t c = 0; c < cols; ++c)
      for (std::int64_t r = 0; r < rows; ++r) W(i + r, j + c) = edge[r + mr * c];
  }

  // Steps [s0, s1) for rows [r0, r1) and columns [c0, c1) (c0 >= s1): the
  // tiles of rows without a skip through the micro-kernel, the rest masked.
  void update(std::int64_t r0, std::int64_t r1, std::int64_t c0, std::int64_t c1, std::int64_t s0,
              std::int64_t s1) const {
    const std::int64_t k = s1 - s0;
    if (r0 >= r1 || c0 >= c1 || k <= 0) return;
    bool clean[kMaxChunkRows];
    double edge[kMaxTileRows * kMaxTileCols];
    std::fill(edge, edge + mr * nr, 0.0);
    for (std::int64_t ic = r0; ic < r1; ic += chunk) {
      const std::int64_t in = std::min(chunk, r1 - ic);
      const std::int64_t blocks = (in + mr - 1) / mr, full = in / mr;
      // Multiplier x(i, p) at W(ic + i, s0 + p), and below the divided pivot
      // row u(p, j) at U(s0 + p, jt + j): both lines with contiguous runs.
      pack_lines(set.pack_steps, static_cast<int>(mr), in, k, &W(ic, s0), 1, n, a_pack);
      bool any = false;
      auto rows_of = [&](std::int64_t q) { return std::min(mr, in - q * mr); };
      for (std::int64_t q = 0; q < blocks; ++q) {
        clean[q] = set.elimination.all_take_part(rows_of(q), k, &W(ic + q * mr, s0), n);
        any |= clean[q];
      }
      // Columns beyond the last whole tile take the masked loop, which costs
      // less than a tile through scratch when the rows are many.
      const std::int64_t c_tiles = c0 + (c1 - c0) / nr * nr;
      if (any)
        for (std::int64_t jt = c0; jt < c_tiles; jt += nr) {
          pack_lines(set.pack_steps, static_cast<int>(nr), nr, k, &U(s0, jt), 1, n, b_pack);
          for (std::int64_t q = 0; q < blocks; ++q) {
            if (!clean[q]) continue;
            if (q == full) {  // the chunk's short last tile
              edge_tile(k, a_pack + q * mr * k, b_pack, ic + q * mr, jt, rows_of(q), nr, edge);
              continue;
            }
            // A run of whole tiles without a skip goes down the strip in one call.
            std::int64_t e = q + 1;
            while (e < full && clean[e]) ++e;
            set.product.strip(Form::Subtract, e - q, k, a_pack + q * mr * k, b_pack,
                              &W(ic + q * mr, jt), n);
            q = e - 1;
          }
        }
      masked(ic, ic + in, c_tiles, c1, s0, s1);
      for (std::int64_t q = 0; q < blocks; ++q)
        if (!clean[q]) masked(ic + q * mr, ic + q * mr + rows_of(q), c0, c_tiles, s0, s1);
    }
  }

  // b as one more column, with u_b as its factors.
  void update_b(std::int64_t r0, std::int64_t r1, std::int64_t s0, std::int64_t s1) const {
    set.elimination.masked_update(r1 - r0, 1, s1 - s0, &W(r0, s0), n, ub + (s0 - k0), 1, b + r0,
                                  n);
  }

  // The multipliers W(i, c), c in [a, m), of rows [r0, r1) take the steps
  // [a, c) that they still lack: a forward substitution, by halves.
  void complete_multipliers(std::int64_t r0, std::int64_t r1, std::int64_t a,
                            std::int64_t m) const {
    if (m - a <= kFewSteps) {
      for (std::int64_t c = a + 1; c < m; ++c) masked(r0, r1, c, c + 1, a, c);
      return;
    }
    // The columns of the update a whole number of tiles where the halves
    // allow it, so that none of them is left to the masked loop.
    const std::int64_t half = (m - a) / 2;
    const std::int64_t right = (half + nr - 1) / nr * nr;
    const std::int64_t h = right < m - a ? m - right : a + half;
    complete_multipliers(r0, r1, a, h);
    update(r0, r1, h, m, a, h);
    complete_multipliers(r0, r1, h, m);
  }

  // Steps [a, e), e - a <= kFewRows, one by one on rows [a, e), which have
  // taken every step before a.  The rows are gathered into the strip, so
  // that each row is read and written along its length, and put back
  // after the last step.
  bool factor_few(std::int64_t a, std::int64_t e) const {
    const std::int64_t rows = e - a;
    gather(rows, n - a, &W(a, a), strip);
    for (std::int64_t i = a; i < e; ++i) {
      double *r = strip + (i - a) * n;  // r[j - a] = W(i, j)
      // Its multipliers of steps [a, i), then the rest of the row and b[i].
      for (std::int64_t c = a + 1; c < i; ++c)
        for (std::int64_t s = a; s < c; ++s)
          if (takes_part(r[s - a])) r[c - a] = r[c - a] - r[s - a] * U(s, c);
      double *pivot_row = r + (i - a);
      set.elimination.row_update(n - i, i - a, r, 1, &U(a, i), n, pivot_row);
      set.elimination.masked_update(1, 1, i - a, r, 1, ub + (a - k0), 1, b + i, 1);
      const std::int64_t p = set.elimination.pivot_search(pivot_row, n - i);
      if (p < 0) return false;
      if (p > 0) {
        exchange_columns(set, w, n, ord, i, i + p);
        for (std::int64_t q = 0; q < rows; ++q)
          std::swap(strip[q * n + i - a], strip[q * n + i + p - a]);
        // The panel's earlier steps are still pending in other rows.
        for (std::int64_t s = k0; s < i; ++s) std::swap(U(s, i), U(s, i + p));
      }
      set.elimination.divide_row(n - i - 1, pivot_row + 1, pivot_row[0], &U(i, i + 1));
      ub[i - k0] = b[i] / pivot_row[0];
    }
    gather(n - a, rows, strip, &W(a, a));
    return true;
  }

  // Steps [a, e): rows [a, e) have taken every step before a.
  bool factor(std::int64_t a, std::int64_t e) const {
    if (e - a <= kFewRows) return factor_few(a, e);
    const std::int64_t m = a + (e - a) / 2;
    if (!factor(a, m)) return false;
    complete_multipliers(m, e, a, m);
    update(m, e, m, n, a, m);
    update_b(m, e, a, m);
    return factor(m, e);
  }
};

// The largest power of two at most x, and 1 for x < 2.
std::int64_t power_of_two_below(std::int64_t x) {
  std::int64_t p = 1;
  while (p <= x / 2) p *= 2;
  return p;
}

// The panel steps that l2 bytes of cache allow (kDefaultL2 for 0, not
// reported) for chunks of `chunk` rows.
std::int64_t panel_steps(std::int64_t l2, std::int64_t chunk) {
  const std::int64_t cache = l2 > 0 ? l2 : kDefaultL2;
  return std::clamp(power_of_two_below(std::max<std::int64_t>(
                        1, cache / 4 / (chunk * std::int64_t{sizeof(double)}))),
                    kMinPanelSteps, kMaxPanelSteps);
}

}  // namespace

EliminationBlocking elimination_blocking(const Kernels &k, std::int64_t n) {
  const std::int64_t chunk = k.tuning->elimination_chunk_rows;
  // A power of two: the panel's recursive halves are then equal and whole
  // tiles wide down to the rows factored one by one (on Zen 5, 72 steps
  // measured 8 % slower than 64 at n = 300).
  const std::int64_t steps = std::min(panel_steps(cache_sizes().l2, chunk),
                                      std::max(kMinPanelSteps, power_of_two_below(n / 4)));
  // The work block is a part for every step (its rows of U and packed
  // multipliers) and a part for the few pivot rows of the strip.
  const std::int64_t fixed = elimination_work_doubles(*k.set, n, {0, chunk});
  const std::int64_t per_step = elimination_work_doubles(*k.set, n, {1, chunk}) - fixed;
  return {power_of_two_below(std::max<std::int64_t>(
              1, std::min(steps, (kMaxWorkDoubles - fixed) / per_step))),
          chunk};
}

std::int64_t elimination_work_doubles(const KernelSet &set, std::int64_t n,
                                      const EliminationBlocking &shape) {
  return shape.steps * (n + 1 + chunk_rows(set, shape, n) + set.tile_cols) + kFewRows * n +
         2 * kAlignDoubles;
}

bool lsolve_blocked(const KernelSet &set, const EliminationBlocking &shape, double *w,
                    std::int64_t n, std::int32_t *ord, double *b, double *x, double *work) {
  Elimination e{set,
                set.tile_rows,
                set.tile_cols,
                chunk_rows(set, shape, n),
                w,
                n,
                ord,
                b,
                nullptr,
                nullptr,
                nullptr,
                nullptr,
                nullptr};
  e.u = work;
  e.ub = e.u + shape.steps * n;
  e.strip = e.ub + shape.steps;
  e.a_pack = aligned(e.strip + kFewRows * n);
  e.b_pack = aligned(e.a_pack + e.chunk * shape.steps);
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
