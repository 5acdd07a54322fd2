#include "kernels/path_table.h"

#include <atomic>

#include "kernels/sets.h"

namespace orvane {
namespace {

bool runs_everywhere(const CpuFeatures &) { return true; }
// SSE2 is the baseline the x86 builds assume.
[[maybe_unused]] bool runs_sse2(const CpuFeatures &) { return true; }

// The table entries of one set's kernels, written inside the set's
// namespace so that the lists name its own functions.
#define ORVANE_SET_TABLE(Set, rule, pack)                                                \
  KernelSet {                                                                            \
    Set, rule, kLanes, kTileRows, kTileCols,                                             \
        ProductKernels{ORVANE_PRODUCT_KERNELS(ORVANE_KERNEL_ENTRY)}, pack,               \
        DirectKernels{ORVANE_DIRECT_KERNELS(ORVANE_KERNEL_ENTRY)},                       \
        StreamKernels{ORVANE_STREAM_KERNELS(ORVANE_KERNEL_ENTRY)}, EliminationKernels {  \
      ORVANE_ELIMINATION_KERNELS(ORVANE_KERNEL_ENTRY)                                    \
    }                                                                                    \
  }

}  // namespace

namespace portable {
namespace {
constexpr KernelSet kSet = ORVANE_SET_TABLE(Path::Portable, runs_everywhere, nullptr);
// Plain never packs; what it would stream or eliminate goes to the portable
// kernels.
constexpr KernelSet kPlain = {
    Path::Plain, runs_everywhere, 1, 0, 0, {}, nullptr, {}, kSet.stream, kSet.elimination};
}  // namespace
}  // namespace portable

#if defined(__x86_64__) || defined(__i386__)
namespace sse2 {
namespace {
constexpr KernelSet kSet = ORVANE_SET_TABLE(Path::Sse2, runs_sse2, nullptr);
}  // namespace
}  // namespace sse2
namespace avx2 {
namespace {
constexpr KernelSet kSet = ORVANE_SET_TABLE(Path::Avx2, runs_avx2, pack_steps);
}  // namespace
}  // namespace avx2
namespace avx512 {
namespace {
// B's panels are 8 (2) wide, which the AVX2 packing turns in registers.
constexpr KernelSet kSet = ORVANE_SET_TABLE(Path::Avx512, runs_avx512, avx2::pack_steps);
}  // namespace
}  // namespace avx512
#endif

#if defined(__aarch64__)
namespace neon {
namespace {
constexpr KernelSet kSet = ORVANE_SET_TABLE(Path::Neon, runs_neon, nullptr);
}  // namespace
}  // namespace neon
#endif

namespace {

#undef ORVANE_SET_TABLE

// A set this build has no kernels for: never available.
[[maybe_unused]] constexpr KernelSet absent(Path path) {
  return {path, nullptr, 1, 0, 0, {}, nullptr, {}, {}, {}};
}

constexpr KernelSet kSets[] = {
    portable::kPlain, portable::kSet,
#if defined(__x86_64__) || defined(__i386__)
    sse2::kSet,       avx2::kSet,     avx512::kSet,
#else
    absent(Path::Sse2), absent(Path::Avx2), absent(Path::Avx512),
#endif
#if defined(__aarch64__)
    neon::kSet,
#else
    absent(Path::Neon),
#endif
};

constexpr bool sets_in_order() {
  for (int p = 0; p < kPathCount; ++p)
    if (kSets[p].path != static_cast<Path>(p)) return false;
  return true;
}
constexpr bool tiles_fit() {
  for (const KernelSet &s : kSets)
    if (s.tile_rows > kMaxTileRows || s.tile_cols > kMaxTileCols ||
        (s.tile_rows != 0 && !(packs_width(s.tile_rows) && packs_width(s.tile_cols))))
      return false;
  return true;
}
static_assert(sizeof(kSets) / sizeof(kSets[0]) == kPathCount, "one table for every path");
static_assert(sets_in_order(), "the tables in the order of Path");
static_assert(tiles_fit(), "every tile within the scratch tile and among the packed widths");

bool complete(const StreamKernels &kernels) {
  return true ORVANE_STREAM_KERNELS(ORVANE_KERNEL_PRESENT);
}
bool complete(const EliminationKernels &kernels) {
  return true ORVANE_ELIMINATION_KERNELS(ORVANE_KERNEL_PRESENT);
}
bool complete(const ProductKernels &kernels) {
  return true ORVANE_PRODUCT_KERNELS(ORVANE_KERNEL_PRESENT);
}
bool complete(const DirectKernels &kernels) {
  return true ORVANE_DIRECT_KERNELS(ORVANE_KERNEL_PRESENT);
}

// The machine's best path, found once (path_available is asked for every
// test case); atomics rather than guarded statics, which would need the
// C++ runtime in C hosts of the static library.  -1 until found; every
// thread that finds it so stores the same answer.
std::atomic<int> found_best{-1};
// The path and the tuning every call takes: -1 and null until the first
// call decides.
std::atomic<int> chosen_path{-1};
std::atomic<const Tuning *> chosen_tuning{nullptr};

}  // namespace

const KernelSet &kernel_set(Path path) {
  const int p = static_cast<int>(path);
  return kSets[p >= 0 && p < kPathCount ? p : 0];
}

bool set_complete(Path path) {
  const KernelSet &s = kernel_set(path);
  if (s.runs_on == nullptr) return true;
  return complete(s.stream) && complete(s.elimination) &&
         (path == Path::Plain || (s.tile_rows > 0 && complete(s.product) && complete(s.small)));
}

Path best_path_for(const CpuFeatures &features) {
  for (int p = kPathCount - 1; p > 0; --p) {
    const KernelSet &s = kSets[p];
    if (s.runs_on != nullptr && s.runs_on(features)) return s.path;
  }
  return Path::Plain;
}

Path best_path() {
  int p = found_best.load(std::memory_order_relaxed);
  if (p < 0) {
    p = static_cast<int>(best_path_for(cpu_features()));
    found_best.store(p, std::memory_order_relaxed);
  }
  return static_cast<Path>(p);
}

bool path_available(Path path) {
  const int p = static_cast<int>(path);
  if (p < 0 || p >= kPathCount) return false;
  const KernelSet &s = kSets[p];
  return s.runs_on != nullptr && s.runs_on(cpu_features());
}

Path kernel_path() {
  int p = chosen_path.load(std::memory_order_relaxed);
  if (p < 0) {
    p = static_cast<int>(best_path());
    chosen_path.store(p, std::memory_order_relaxed);
  }
  return static_cast<Path>(p);
}

Kernels kernels() {
  const Tuning *t = chosen_tuning.load(std::memory_order_acquire);
  if (t == nullptr) {
    t = &tuning_for(cpu_features());
    chosen_tuning.store(t, std::memory_order_release);
  }
  return {&kSets[static_cast<int>(kernel_path())], t};
}

bool select_path(Path path) {
  if (!path_available(path)) return false;
  chosen_path.store(static_cast<int>(path), std::memory_order_relaxed);
  return true;
}

void select_tuning(const Tuning *tuning) {
  chosen_tuning.store(tuning != nullptr ? tuning : &tuning_for(cpu_features()),
                      std::memory_order_release);
}

Blocking default_blocking(const Kernels &k) {
  return blocking_for(k.set->tile_rows, k.set->tile_cols,
                      k.tuning->shares[static_cast<int>(k.path())], cache_sizes());
}

}  // namespace orvane
