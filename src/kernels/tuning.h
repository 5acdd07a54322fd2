// The tuning: how the kernels are cut for a CPU and where the crossovers
// between the plain loops and the kernels lie, one row of data per CPU
// measured, chosen from the CPU's vendor, family and model, with a stated
// default for CPUs nobody measured.  A tuning changes only speed: every
// kernel and every plain loop gives the same bits, so any crossover gives
// the same results.
//
// Which kernels run is the kernel set's (kernels/path_table.h); a tuning
// holds for every set, with the cache shares of each set's tile.
#ifndef ORVANE_KERNELS_TUNING_H
#define ORVANE_KERNELS_TUNING_H

#include <cstdint>

#include "frame/overlap.h"
#include "kernels/cpu.h"
#include "kernels/gemm.h"

namespace orvane {

// The shares of the caches a set's product blocking fills, in 48ths (see
// blocking_for).
struct CacheShares {
  int l1, l2, l3;
};

struct Tuning {
  const char *name;
  // Of each kernel set's tile, in the order of Path (Plain's unused).
  CacheShares shares[kPathCount];
  // Vectors shorter than this take the plain loops (VCpy, VSum, VSwap,
  // VIni, VProdT's columns): the kernels' set-up (the overlap tests, the
  // call, the peeling of unaligned elements) would cost more than they win.
  std::int64_t vector_fast_from;
  // Matrices of fewer elements take the plain loops (MVMul, MCpyBlock 'N',
  // the transposes).
  std::int64_t matrix_fast_from;
  // A destination this many doubles long or longer is written past the
  // caches when it shares nothing with its sources: it would not fit in
  // them anyway, and its lines need not be read first.
  std::int64_t stream_from;
  // A transposed copy of this many elements or more streams its
  // destination (where its layout lets its vectors be aligned).
  std::int64_t transpose_stream_from;
  // VNormMax: shorter vectors take the plain loop.
  std::int64_t scan_from;
  // MIni: matrices of fewer rows take the plain loop (their runs of zeros
  // are too short for memset to pay).
  std::int64_t mini_runs_from;
  // MMMul: a product into at most `direct_max_elements` destination
  // elements (however long its sums), or whose op(A) has at most
  // `direct_max_a_elements` (m * k: a block of its rows over a chunk of k
  // stays in L1, all of it in L2), runs on the set's direct product
  // (kernels/direct.h); the others are packed and blocked.
  std::int64_t direct_max_elements, direct_max_a_elements;
  // LSolve: systems of lower order than `steps_min_order` take the plain
  // loop, from it on its steps through the set's kernels, from
  // `blocked_min_order` on the blocked elimination, which packs
  // `elimination_chunk_rows` rows of multipliers at once.
  std::int64_t steps_min_order, blocked_min_order, elimination_chunk_rows;
};

// The tuning of a CPU: the row of its vendor, family and model, else the
// default; in an AArch64 build, the AArch64 row for every CPU.
const Tuning &tuning_for(const CpuFeatures &cpu);

// The measured rows and the defaults (of x86 CPUs nobody measured, and of
// AArch64, where nothing was measured), for the tests and the
// documentation.
const Tuning &zen3_tuning();
const Tuning &zen5_tuning();
const Tuning &default_tuning();
const Tuning &aarch64_tuning();

// The blocking of a tile shape on caches of these sizes (0: not reported):
//   kc  so that B's packed panel (kc x NR) takes shares.l1 / 48 of L1d,
//       leaving room for A's panel streaming past it and for the tile of C;
//   mc  so that A's packed block (mc x kc) takes shares.l2 / 48 of L2;
//   nc  so that B's packed block (kc x nc) takes shares.l3 / 48 of L3,
//       which the other cores share.
// Each is rounded down to a whole number of tiles (kc to 16 steps) and
// kept within bounds (kc 64..512, mc up to 1024, nc up to 4096); caches
// not reported count as 32 KiB, 512 KiB and 8 MiB.
Blocking blocking_for(int tile_rows, int tile_cols, const CacheShares &shares,
                      const CacheSizes &caches);

// Whether a copy of n doubles from x to y should write y past the caches:
// long enough by the tuning, y aligned to whole doubles so that its
// vectors can be aligned, and sharing nothing with x.
inline bool copy_streams(const Tuning &t, const double *x, const double *y, std::int64_t n) {
  const std::int64_t bytes = n * static_cast<std::int64_t>(sizeof(double));
  return n >= t.stream_from && reinterpret_cast<std::uintptr_t>(y) % sizeof(double) == 0 &&
         disjoint(x, bytes, y, bytes);
}

}  // namespace orvane

#endif
