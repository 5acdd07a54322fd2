#include "kernels/path_table.h"

#include <algorithm>

#include "kernels/elimination.h"
#include "kernels/stream.h"

namespace orvane {
namespace {

// Each namespace's streaming kernels, in the order of StreamKernels.
#define ORVANE_STREAM_OF(ns)                                                                    \
  StreamKernels {                                                                             \
    ns::scale_copy, ns::scale_copy_streamed, ns::scaled_add, ns::swap_elements, ns::fill_bits,  \
        ns::fill_steps, ns::largest, ns::mvmul_rows, ns::mvmul_columns, ns::transpose_copy,     \
        ns::transpose_add                                                                      \
  }
#define ORVANE_ELIMINATION_OF(isa)                                                     \
  EliminationKernels {                                                                 \
    masked_update_##isa, row_update_##isa, divide_row_##isa, pivot_search_##isa,       \
        all_take_part_##isa                                                            \
  }

constexpr StreamKernels kPortableStream = ORVANE_STREAM_OF(portable);
constexpr EliminationKernels kPortableElimination = ORVANE_ELIMINATION_OF(portable);
#if !defined(__x86_64__) && !defined(__i386__)
// The x86 paths' entries where this build has no x86 kernels.
constexpr StreamKernels kNoStream = {};
constexpr EliminationKernels kNoElimination = {};
#endif

// The shares of the caches, in 48ths.  Those of the SSE2, AVX2 and portable
// tiles give, on Zen 3 (32 KiB L1d, 512 KiB L2, 32 MiB L3), the blocking
// measured best there: kc 512, mc 48, nc 1020 on x86-64 (B's panel in 3/4
// of L1d, A's block in 3/8 of L2, B's block in 1/8 of L3); kc 256, mc 96,
// nc 1020 for the 32-bit tiles, which their few accumulators bind.  The
// AVX-512 tile's were measured on Zen 5 (48 KiB L1d, 1 MiB L2): kc 256 and
// mc 240, B's panel in 1/3 of L1d and A's block in 1/2 of L2.
#if defined(__x86_64__)
constexpr CacheShares kZen3Shares = {36, 18, 6};
constexpr CacheShares kSse2Shares = kZen3Shares, kAvx2Shares = kZen3Shares;
#else
constexpr CacheShares kSse2Shares = {9, 18, 3}, kAvx2Shares = {18, 18, 3};
#endif
constexpr CacheShares kAvx512Shares = {16, 24, 12};
#if defined(__x86_64__)
constexpr CacheShares kPortableShares = kZen3Shares;
#else
constexpr CacheShares kPortableShares = {12, 18, 3};
#endif

#if defined(__x86_64__) || defined(__i386__)
constexpr PathTable kSse2 = {Path::Sse2,
                             kSse2TileRows,
                             kSse2TileCols,
                             tile_sse2,
                             strip_sse2,
                             nullptr,
                             nullptr,
                             ORVANE_STREAM_OF(sse2),
                             ORVANE_ELIMINATION_OF(sse2),
                             kSse2Shares};
constexpr PathTable kAvx2 = {Path::Avx2,
                             kAvx2TileRows,
                             kAvx2TileCols,
                             tile_avx2,
                             strip_avx2,
                             pack_steps_avx2,
                             nullptr,
                             ORVANE_STREAM_OF(avx2),
                             ORVANE_ELIMINATION_OF(avx2),
                             kAvx2Shares};
#else
constexpr PathTable kSse2 = {Path::Sse2, 0, 0, nullptr, nullptr, nullptr, nullptr, kNoStream,
                             kNoElimination, kSse2Shares};
constexpr PathTable kAvx2 = {Path::Avx2, 0, 0, nullptr, nullptr, nullptr, nullptr, kNoStream,
                             kNoElimination, kAvx2Shares};
#endif
#if defined(__x86_64__) || defined(__i386__)
// B's panels are 8 (2) wide, which the AVX2 packing turns in registers.
constexpr PathTable kAvx512 = {Path::Avx512,
                               kAvx512TileRows,
                               kAvx512TileCols,
                               tile_avx512,
                               strip_avx512,
                               pack_steps_avx2,
#if defined(__x86_64__)
                               product_direct_avx512,
#else
                               nullptr,
#endif
                               ORVANE_STREAM_OF(avx512),
                               ORVANE_ELIMINATION_OF(avx512),
                               kAvx512Shares};
#else
constexpr PathTable kAvx512 = {Path::Avx512, 0,       0, nullptr, nullptr, nullptr, nullptr,
                               kNoStream,    kNoElimination, kAvx512Shares};
#endif

// Plain never packs; what it streams or eliminates (nothing today: its
// routines take the plain loops) goes to the portable kernels.
constexpr PathTable kTables[] = {
    {Path::Plain, 0, 0, nullptr, nullptr, nullptr, nullptr, kPortableStream,
     kPortableElimination, kPortableShares},
    {Path::Portable, kPortableTileRows, kPortableTileCols, tile_portable, strip_portable, nullptr,
     nullptr, kPortableStream, kPortableElimination, kPortableShares},
    kSse2,
    kAvx2,
    kAvx512,
};

constexpr bool tables_in_order() {
  for (int p = 0; p < kPathCount; ++p)
    if (kTables[p].path != static_cast<Path>(p)) return false;
  return true;
}
constexpr bool tiles_fit() {
  for (const PathTable &t : kTables)
    if (t.tile_rows > kMaxTileRows || t.tile_cols > kMaxTileCols ||
        (t.tile_rows != 0 && !(packs_width(t.tile_rows) && packs_width(t.tile_cols))))
      return false;
  return true;
}
static_assert(sizeof(kTables) / sizeof(kTables[0]) == kPathCount, "one table for every path");
static_assert(tables_in_order(), "the tables in the order of Path");
static_assert(tiles_fit(), "every tile within the scratch tile and among the packed widths");

#undef ORVANE_STREAM_OF
#undef ORVANE_ELIMINATION_OF

std::int64_t at_least(std::int64_t x, std::int64_t low) { return x < low ? low : x; }

bool complete(const StreamKernels &k) {
  return k.scale_copy && k.scale_copy_streamed && k.scaled_add && k.swap_elements && k.fill_bits &&
         k.fill_steps && k.largest && k.mvmul_rows && k.mvmul_columns && k.transpose_copy &&
         k.transpose_add;
}
bool complete(const EliminationKernels &k) {
  return k.masked_update && k.row_update && k.divide_row && k.pivot_search && k.all_take_part;
}
// The paths this build has kernels for: all of them on x86, Plain and
// Portable elsewhere.
bool has_kernels(Path path) {
#if defined(__x86_64__) || defined(__i386__)
  return static_cast<int>(path) < kPathCount;
#else
  return path == Path::Plain || path == Path::Portable;
#endif
}

}  // namespace

const StreamKernels &stream_kernels(Path path) { return path_table(path).stream; }

const PathTable &path_table(Path path) {
  const int p = static_cast<int>(path);
  return kTables[p >= 0 && p < kPathCount ? p : 0];
}

bool table_complete(Path path) {
  if (!has_kernels(path)) return true;
  const PathTable &t = path_table(path);
  return complete(t.stream) && complete(t.elimination) &&
         (path == Path::Plain || (t.tile_rows > 0 && t.tile != nullptr && t.strip != nullptr));
}

Blocking blocking_for(int tile_rows, int tile_cols, const CacheShares &shares,
                      const CacheSizes &caches) {
  const std::int64_t mr = at_least(tile_rows, 1), nr = at_least(tile_cols, 1);
  const std::int64_t l1 = caches.l1d > 0 ? caches.l1d : 32 << 10;
  const std::int64_t l2 = caches.l2 > 0 ? caches.l2 : 512 << 10;
  const std::int64_t l3 = caches.l3 > 0 ? caches.l3 : 8 << 20;
  constexpr std::int64_t kDouble = sizeof(double);
  const std::int64_t kc =
      std::clamp<std::int64_t>(l1 * shares.l1 / 48 / (nr * kDouble) / 16 * 16, 64, 512);
  const std::int64_t mc =
      at_least(std::min<std::int64_t>(l2 * shares.l2 / 48 / (kc * kDouble), 1024) / mr * mr, mr);
  const std::int64_t nc =
      at_least(std::min<std::int64_t>(l3 * shares.l3 / 48 / (kc * kDouble), 4096) / nr * nr, nr);
  // The held partial sums: about 512 x 512 (2 MiB), whole blocks of mc
  // rows and of tile columns.
  const std::int64_t mb = at_least(512 / mc, 1) * mc;
  const std::int64_t nb = std::min(nc, at_least(512 / nr, 1) * nr);
  return {mc, kc, nc, mb, nb};
}

}  // namespace orvane
