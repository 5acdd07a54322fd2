// One table per kernel path: everything that differs between the paths
// (the product's tile shape, tile, strip and packing, its small-product
// form, the streaming kernels, the elimination's kernels), in one place,
// chosen by the path the process runs; the blocking follows from the tile
// shape and the caches.
//
// Adding a path (say Path::Neon):
//   1. Add it to Path in kernels/cpu.h (kPathCount follows) and teach
//      best_path_for which CPUs run it; give path_name its name.
//   2. Write its kernel files, named by instruction set
//      (kernels/gemm_neon.cpp ...); src/CMakeLists.txt gives files so named
//      that set's flags.  Declare the kernels in kernels/gemm.h.
//   3. Add its entry to kTables in kernels/path_table.cpp.  The entries
//      are checked at compile time (one per path, in order; tile shapes
//      within kMaxTileRows x kMaxTileCols and among the packed widths),
//      and by a test (every kernel present, for each path this build has).
//      Its streaming kernels are a namespace of kernels/stream.h (declare
//      it there, define it in kernels/stream_neon.cpp over its lanes of
//      kernels/lanes.h); its elimination kernels are declared in
//      kernels/elimination.h and instantiated from
//      kernels/elimination_body.h over the same lanes (a file of its own,
//      compiled with its flags).  A path may name another's kernels in its
//      entry where its own would be no faster (Avx512 takes AVX2's B
//      packing).
//   4. Add it to the lists of the path tests (tests/internal/paths.h,
//      tests/internal/path_cases_test.cpp), which compare every kernel with
//      the plain loops on it; has_kernels in kernels/path_table.cpp names
//      the builds that have it.
#ifndef ORVANE_KERNELS_PATH_TABLE_H
#define ORVANE_KERNELS_PATH_TABLE_H

#include <cstdint>

#include "kernels/cpu.h"
#include "kernels/elimination.h"
#include "kernels/gemm.h"
#include "kernels/stream.h"

namespace orvane {

using TileKernel = void (*)(Form form, std::int64_t k, const double *a, const double *b,
                            const double *from, std::int64_t ldf, double *to, std::int64_t ldt,
                            const TileEnd *end);
using StripKernel = void (*)(Form form, std::int64_t count, std::int64_t k, const double *a,
                             const double *b, double *c, std::int64_t ldc);
using PackSteps = bool (*)(int width, std::int64_t k, const double *src, std::int64_t across,
                           double *out);
using DirectProduct = void (*)(const Product &p);

// The shares of the caches a path's blocking fills, in 48ths (see
// blocking_for).
struct CacheShares {
  int l1, l2, l3;
};

struct PathTable {
  Path path;
  int tile_rows, tile_cols;  // the tile shape, MR x NR
  TileKernel tile;           // one tile (kernels/gemm.h's contract)
  StripKernel strip;         // tiles down a strip on one panel of B
  // A full panel whose steps are contiguous, turned in registers; null
  // where the portable packing is as fast.
  PackSteps pack_steps;
  // Small products without packing (kernels/gemm.h); null where every
  // product is packed.
  DirectProduct direct;
  StreamKernels stream;            // kernels/stream.h
  EliminationKernels elimination;  // kernels/elimination.h
  CacheShares shares;              // of the product's blocking
};

// The table of `path`.  Plain's has no tile: it never packs.  Entries of
// paths this build has no kernels for (the x86 paths elsewhere) are empty;
// those paths are never available.
const PathTable &path_table(Path path);

// Whether `path`'s entry names every kernel, where this build has the
// path's kernels (tests/internal/path_table_test.cpp asks for every path).
bool table_complete(Path path);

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

}  // namespace orvane

#endif
