// The kernel sets' tables, and the choice of the set and the tuning a
// process runs.
//
// A kernel set is an instruction set's kernels (kernels/sets.h): its
// table holds its tile shape, its lanes, every kernel, its optional ones
// and its own rule of availability.  A tuning (kernels/tuning.h) is a row
// of data for a CPU: cache shares and crossovers.  A routine asks for the
// pair once per call (kernels()) and passes it down.
//
// Adding a kernel set (Path::Neon was added so):
//   1. kernels/cpu.h: add it to Path and count it in kPathCount, declare
//      its availability rule (runs_neon); kernels/cpu.cpp: give path_name
//      its name, define the rule and read what it needs into CpuFeatures.
//   2. kernels/sets.h: its namespace, with its lanes' width, its tile
//      shape and ORVANE_SET_KERNELS (and any optional kernels it has).
//   3. Its kernel files, named by instruction set (kernels/gemm_neon.cpp,
//      direct_neon.cpp, stream_neon.cpp, elimination_neon.cpp), each
//      compiling the shared bodies (kernels/gemm_tile.h, direct_body.h,
//      stream_body.h, elimination_body.h with elimination_set.h) over its
//      lanes, which it adds to
//      kernels/lanes.h with every operation the other lanes have (the
//      direct product's `part`, `load_part`, `store_part`, `transpose` and
//      `row1` among them);
//      src/CMakeLists.txt gives files so named that set's flags (one line
//      in its architecture's list of sets and their flags).
//   4. kernels/path_table.cpp: its entry in kSets, and absent(path) where
//      the build has no kernels for it (checked at compile time: one per
//      path, in order; tiles within kMaxTileRows x kMaxTileCols and among
//      the packed widths), with its rule.
//   5. kernels/tuning.cpp: its tile's cache shares in kSharesOfEachTile,
//      and rows for the CPUs it was measured on (or a stated default).
//   6. tests/paths/dispatch_paths.h: its optional kernels (path_tables),
//      its blocking as docs/kernels.md documents it, and cases of its
//      rule over CPU descriptions (dispatch_rule); docs/kernels.md: its
//      row in the table of paths, its blocking.
// The tests run every case on every path without a list to edit
// (tests/internal/paths.h, tests/internal/path_cases_test.cpp).  A set of
// a new architecture needs that architecture's branch in
// src/CMakeLists.txt and its fused multiply-adds in
// tests/abi/check_arithmetic.sh too.
#ifndef ORVANE_KERNELS_PATH_TABLE_H
#define ORVANE_KERNELS_PATH_TABLE_H

#include <cstdint>

#include "kernels/cpu.h"
#include "kernels/direct.h"
#include "kernels/elimination.h"
#include "kernels/gemm.h"
#include "kernels/stream.h"
#include "kernels/tuning.h"

namespace orvane {

struct KernelSet {
  Path path;
  // Whether a CPU with these features (and the state its OS saves) runs
  // the set; null where this build has no kernels for it (the x86 sets
  // elsewhere).
  bool (*runs_on)(const CpuFeatures &features);
  int lanes;                       // doubles a register of its streaming kernels
  int tile_rows, tile_cols;        // the product tile, MR x NR
  ProductKernels product;          // kernels/gemm.h
  PackSteps pack_steps;            // optional
  DirectKernels small;             // kernels/direct.h
  StreamKernels stream;            // kernels/stream.h
  EliminationKernels elimination;  // kernels/elimination.h
};

// The table of `path`.  Plain's has no tile: it never packs, and what it
// would stream or eliminate (nothing: its routines take the plain loops)
// goes to the portable kernels.
const KernelSet &kernel_set(Path path);

// Whether `path`'s table names every kernel, where this build has the set.
bool set_complete(Path path);

// What one call runs on: asked for once per call.
struct Kernels {
  const KernelSet *set;
  const Tuning *tuning;
  Path path() const { return set->path; }
  bool plain() const { return set->path == Path::Plain; }
};
Kernels kernels();

// The path every routine takes: the best one, until a test selects
// another.
Path kernel_path();

// Whether this CPU and OS run `path` (Plain and Portable always do).
bool path_available(Path path);

// The fastest available path: the last, in the order of Path, whose rule
// holds.
Path best_path();

// The fastest path a CPU with `features` runs, given which sets this
// build has kernels for; the seam that lets tests try feature sets no
// machine at hand has.
Path best_path_for(const CpuFeatures &features);

// Test seams of the static library: make every later call take `path`
// (false, and nothing changed, where the machine cannot run it), or
// `tuning` (null: the machine's own, tuning_for(cpu_features())).  The
// tuning must outlive its use.
bool select_path(Path path);
void select_tuning(const Tuning *tuning);

// The blocking of the product on `k` on this machine: from its set's tile,
// its tuning's shares of the caches and the cache sizes the CPU reports.
Blocking default_blocking(const Kernels &k);

}  // namespace orvane

#endif
