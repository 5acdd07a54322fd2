// The packing of the product's operands, and the blocked product built on
// the tiles of each kernel set.
#include "kernels/gemm.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "frame/operand.h"
#include "kernels/path_table.h"

namespace orvane {

namespace {

// Element (x, p) of the operand lies at src[x * across + p * along]; the
// panels hold `width` consecutive x each, step after step, padded with 0.0
// beyond `count`.  The width is a constant so that a full panel's step is
// a fixed run of loads and stores.  Every element is moved, never computed,
// so packing keeps its bits.
template <int width>
void pack_panels(PackSteps pack_steps, std::int64_t count, std::int64_t k, const double *src,
                 std::int64_t across, std::int64_t along, double *out) {
  // How far ahead the next steps' lines are requested: the operand comes
  // from memory or L3, and its columns are too many short streams for the
  // hardware prefetcher.
  constexpr std::int64_t ahead = 8;
  const std::int64_t full = count / width * width;
  if (across == 1) {
    // Each step of the operand is contiguous: read it straight through,
    // a fixed-size copy into each panel.
    for (std::int64_t p = 0; p < k; ++p) {
      const double *step = src + p * along;
      for (std::int64_t x0 = 0; x0 < full; x0 += width) {
        __builtin_prefetch(step + ahead * along + x0);
        std::memcpy(out + x0 * k + p * width, step + x0, sizeof(double) * width);
      }
    }
    if (full == count) return;
    src += full;
    out += full * k;
    count -= full;
  }
  for (std::int64_t x0 = 0; x0 < count; x0 += width, out += width * k) {
    const double *s = src + x0 * across;
    if (count - x0 < width) {
      const std::int64_t valid = count - x0;
      for (std::int64_t p = 0; p < k; ++p) {
        for (std::int64_t x = 0; x < valid; ++x) out[p * width + x] = s[x * across + p * along];
        for (std::int64_t x = valid; x < width; ++x) out[p * width + x] = 0.0;
      }
      continue;
    }
    if (along == 1 && pack_steps != nullptr && pack_steps(width, k, s, across, out)) continue;
    std::int64_t p = 0;
#if defined(__SSE2__)
    if (along == 1) {
      // `width` contiguous streams: two steps of two streams at a time,
      // transposed in registers.
      for (; p + 2 <= k; p += 2) {
        if (p % 8 == 0)
          for (int x = 0; x < width; ++x) __builtin_prefetch(s + x * across + p + 8 * ahead);
        double *o = out + p * width;
        for (int x = 0; x + 2 <= width; x += 2) {
          const __m128d u = _mm_loadu_pd(s + x * across + p);
          const __m128d v = _mm_loadu_pd(s + (x + 1) * across + p);
          _mm_storeu_pd(o + x, _mm_unpacklo_pd(u, v));
          _mm_storeu_pd(o + width + x, _mm_unpackhi_pd(u, v));
        }
        if (width % 2 != 0) {
          o[width - 1] = s[(width - 1) * across + p];
          o[2 * width - 1] = s[(width - 1) * across + p + 1];
        }
      }
    }
#endif
    for (; p < k; ++p)
#pragma GCC unroll 8
      for (int x = 0; x < width; ++x) out[p * width + x] = s[x * across + p * along];
  }
}

}  // namespace

// The widths are those of packs_width in kernels/gemm.h.
void pack_lines(PackSteps steps, int width, std::int64_t count, std::int64_t k,
                const double *src, std::int64_t across, std::int64_t along, double *out) {
  switch (width) {
    case 2:
      return pack_panels<2>(steps, count, k, src, across, along, out);
    case 3:
      return pack_panels<3>(steps, count, k, src, across, along, out);
    case 4:
      return pack_panels<4>(steps, count, k, src, across, along, out);
    case 6:
      return pack_panels<6>(steps, count, k, src, across, along, out);
    case 8:
      return pack_panels<8>(steps, count, k, src, across, along, out);
    case 16:
      return pack_panels<16>(steps, count, k, src, across, along, out);
    case 24:
      return pack_panels<24>(steps, count, k, src, across, along, out);
    default:
      return;
  }
}

namespace {

std::int64_t round_up(std::int64_t x, std::int64_t step) {
  return (x + step - 1) / step * step;
}

// The blocks of one product, clipped to its size.
struct Plan {
  int mr, nr;
  std::int64_t mc, kc, nc, mb;
  bool held;  // partial sums in the work memory, not in C
  std::int64_t a_doubles, b_doubles, held_doubles;
};

// Room to align the packed panels to a cache line, whatever the heap gives.
constexpr std::int64_t kAlignSlack = 8;

Plan plan_of(const KernelSet &set, const Blocking &blocking, const Product &p) {
  Plan plan;
  plan.mr = set.tile_rows;
  plan.nr = set.tile_cols;
  plan.kc = std::min(blocking.kc, p.k);
  plan.held = !beta_overwrites(p.beta) && p.k > plan.kc;
  plan.nc = std::min(plan.held ? std::min(blocking.nb, blocking.nc) : blocking.nc, p.n);
  plan.mb = plan.held ? std::min(blocking.mb, p.m) : p.m;
  plan.mc = std::min(blocking.mc, plan.mb);
  plan.a_doubles = round_up(plan.mc, plan.mr) * plan.kc;
  plan.b_doubles = round_up(plan.nc, plan.nr) * plan.kc;
  plan.held_doubles = plan.held ? plan.mb * plan.nc : 0;
  return plan;
}

}  // namespace

std::int64_t product_work_doubles(const KernelSet &set, const Blocking &blocking,
                                  const Product &p) {
  const Plan plan = plan_of(set, blocking, p);
  return kAlignSlack + plan.a_doubles + plan.b_doubles + plan.held_doubles;
}

namespace {

// One k block of one mc x nc block of C, its operands packed.
struct Block {
  decltype(ProductKernels::tile) tile;
  int mr, nr;
  std::int64_t mc, nc, kc;
  const double *a_pack, *b_pack;
  bool first, last;      // k block
  double *partial;       // the partial sums of the block's C(0, 0) ...
  std::int64_t ldp;      // ... and their column stride
  double *c;             // the block's C(0, 0)
  std::int64_t ldc;
  TileEnd end;           // of the last k block
};

// The tile at (ir, jr) in the block, `rows` x `cols` of it valid.  A full
// tile runs straight from and to C (or the held partial sums); an edge tile
// runs in a scratch tile on the stack, of which only the valid part is read
// and written, so the panels' zero padding never reaches C.
void tile_step(const Block &b, std::int64_t ir, std::int64_t jr, int rows, int cols) {
  const int mr = b.mr, nr = b.nr;
  double *const partial = b.partial + ir + b.ldp * jr;
  const double *const ap = b.a_pack + ir * b.kc, *const bp = b.b_pack + jr * b.kc;
  double *const to = b.last ? b.c + ir + b.ldc * jr : partial;
  const std::int64_t ldt = b.last ? b.ldc : b.ldp;
  const TileEnd *const end = b.last ? &b.end : nullptr;
  if (rows == mr && cols == nr) {
    b.tile(Form::Add, b.kc, ap, bp, b.first ? nullptr : partial, b.ldp, to, ldt, end);
    return;
  }
  alignas(64) double t[kMaxTileRows * kMaxTileCols];
  if (!b.first) {
    std::fill(t, t + mr * nr, 0.0);
    for (int c = 0; c < cols; ++c)
      for (int r = 0; r < rows; ++r) t[r + mr * c] = partial[r + b.ldp * c];
  }
  b.tile(Form::Add, b.kc, ap, bp, b.first ? nullptr : t, mr, t, mr, nullptr);
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) {
      if (end != nullptr)
        store_product(end->alpha, t[r + mr * c], end->overwrite, end->beta, &to[r + ldt * c]);
      else
        to[r + ldt * c] = t[r + mr * c];
    }
  }
}

// The tiles of a block: B's packed panel of tile columns stays in L1 while
// A's packed panels stream past it from L2.
void block_tiles(const Block &b) {
  const int mr = b.mr, nr = b.nr;
  double *const to = b.last ? b.c : b.partial;
  const std::int64_t ldt = b.last ? b.ldc : b.ldp;
  for (std::int64_t jr = 0; jr < b.nc; jr += nr) {
    const int cols = static_cast<int>(std::min<std::int64_t>(nr, b.nc - jr));
    for (std::int64_t ir = 0; ir < b.mc; ir += mr) {
      // The next tile's elements of C come in while this tile's k steps
      // run, instead of stalling its first load or store: every line of
      // each column, which spans one more unless C happens to be aligned.
      const std::int64_t next_ir = ir + mr < b.mc ? ir + mr : 0;
      const std::int64_t next_jr = ir + mr < b.mc ? jr : jr + nr;
      const std::int64_t last_row = std::min<std::int64_t>(mr, b.mc - next_ir) - 1;
      for (std::int64_t c = next_jr; c < std::min(next_jr + nr, b.nc); ++c) {
        for (std::int64_t r = 0; r < last_row; r += 8)
          __builtin_prefetch(to + next_ir + r + ldt * c, 1);
        __builtin_prefetch(to + next_ir + last_row + ldt * c, 1);
      }
      tile_step(b, ir, jr, static_cast<int>(std::min<std::int64_t>(mr, b.mc - ir)), cols);
    }
  }
}

}  // namespace

// The BLIS loop nest: columns of C by nc, (rows by mb when partial sums are
// held), k by kc with B's block packed once, rows by mc with A's block
// packed once, then tile after tile.  Each tile starts at 0.0 in the first
// k block, else from its stored partial sums, and is stored back as partial
// sums, or in the last k block given alpha and beta by the plain loops'
// rule.  So every element sums its terms in ascending k from 0.0.
void product_blocked(const KernelSet &set, const Blocking &blocking, const Product &p,
                     double *work) {
  const Plan plan = plan_of(set, blocking, p);
  double *const a_pack = work + (-reinterpret_cast<std::uintptr_t>(work) / sizeof(double) &
                                 (kAlignSlack - 1));
  double *const b_pack = a_pack + plan.a_doubles;
  double *const held = b_pack + plan.b_doubles;

  Block b;
  b.tile = set.product.tile;
  b.mr = plan.mr;
  b.nr = plan.nr;
  b.a_pack = a_pack;
  b.b_pack = b_pack;
  b.ldc = p.ldc;
  b.end = {p.alpha, p.beta, beta_overwrites(p.beta)};
  // Partial sums wait between k blocks in C itself, or where C's previous
  // contents still count, in the held block.
  b.ldp = plan.held ? plan.mb : p.ldc;
  for (std::int64_t jc = 0; jc < p.n; jc += plan.nc) {
    b.nc = std::min(plan.nc, p.n - jc);
    for (std::int64_t ib = 0; ib < p.m; ib += plan.mb) {
      const std::int64_t mb = std::min(plan.mb, p.m - ib);
      for (std::int64_t pc = 0; pc < p.k; pc += plan.kc) {
        b.kc = std::min(plan.kc, p.k - pc);
        b.first = pc == 0;
        b.last = pc + b.kc == p.k;
        // B(p, j) at b[p + ldb*j]: column j is line j, its steps contiguous.
        pack_lines(set.pack_steps, plan.nr, b.nc, b.kc, p.b + pc + p.ldb * jc, p.ldb, 1, b_pack);
        for (std::int64_t ic = ib; ic < ib + mb; ic += plan.mc) {
          b.mc = std::min(plan.mc, ib + mb - ic);
          pack_lines(set.pack_steps, plan.mr, b.mc, b.kc, p.a + ic * p.a_row_stride + pc * p.a_col_stride,
                     p.a_row_stride, p.a_col_stride, a_pack);
          b.c = p.c + ic + p.ldc * jc;
          b.partial = plan.held ? held + (ic - ib) : b.c;
          block_tiles(b);
        }
      }
    }
  }
}

}  // namespace orvane
