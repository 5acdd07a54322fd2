// One table per kernel path: everything that differs between the paths
// of the blocked product (and of what is built on its tiles, LSolve's
// trailing update), in one place, chosen by the path the process runs.
//
// Adding a path (say Path::Neon):
//   1. Add it to Path in kernels/cpu.h (kPathCount follows) and teach
//      best_path_for which CPUs run it; give path_name its name.
//   2. Write its kernel files, named by instruction set
//      (kernels/gemm_neon.cpp ...); src/CMakeLists.txt gives files so named
//      that set's flags.  Declare the kernels in kernels/gemm.h.
//   3. Add its entry to kTables in kernels/path_table.cpp.  The entries
//      are checked at compile time (one per path, in order; tile shapes
//      within kMaxTileRows x kMaxTileCols and among the packed widths).
//   4. The streaming and elimination kernels are still chosen by the
//      switches of kernels/stream.h and kernels/elimination.cpp: add a case
//      for the path to each (the compiler warns of a missing one).
//   5. Add it to the lists of the path tests (tests/internal/paths.h,
//      tests/internal/path_cases_test.cpp); tests/internal/path_table_test.cpp
//      fails for a path whose entry is incomplete.
#ifndef ORVANE_KERNELS_PATH_TABLE_H
#define ORVANE_KERNELS_PATH_TABLE_H

#include <cstdint>

#include "kernels/cpu.h"
#include "kernels/gemm.h"

namespace orvane {

using TileKernel = void (*)(Form form, std::int64_t k, const double *a, const double *b,
                            const double *from, std::int64_t ldf, double *to, std::int64_t ldt,
                            const TileEnd *end);
using StripKernel = void (*)(Form form, std::int64_t count, std::int64_t k, const double *a,
                             const double *b, double *c, std::int64_t ldc);
using PackSteps = bool (*)(int width, std::int64_t k, const double *src, std::int64_t across,
                           double *out);
using DirectProduct = void (*)(const Product &p);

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
};

// The table of `path`.  Plain's has no tile: it never packs.
const PathTable &path_table(Path path);

// Whether `t` is complete for a path that packs: a tile shape and the
// kernels.  Entries of paths this build has no kernels for are empty.
bool table_complete(const PathTable &t);

// The blocking of a tile shape on caches of these sizes (0: not reported):
//   kc  so that B's packed panel (kc x NR) takes a third of L1d, leaving
//       room for A's panel streaming past it and for the tile of C;
//   mc  so that A's packed block (mc x kc) takes half of L2;
//   nc  so that B's packed block (kc x nc) takes a quarter of L3, shared
//       with the other cores.
// Each is rounded down to a whole number of tiles (kc to 16 steps) and
// kept within bounds; caches not reported count as 32 KiB, 512 KiB and
// 8 MiB.
Blocking blocking_for(int tile_rows, int tile_cols, const CacheSizes &caches);

}  // namespace orvane

#endif
