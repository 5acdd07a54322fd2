#include "kernels/path_table.h"

#include <algorithm>

namespace orvane {
namespace {

#if defined(__x86_64__) || defined(__i386__)
constexpr PathTable kSse2 = {Path::Sse2, kSse2TileRows, kSse2TileCols, tile_sse2, strip_sse2,
                             nullptr,   nullptr};
constexpr PathTable kAvx2 = {Path::Avx2,  kAvx2TileRows, kAvx2TileCols,
                             tile_avx2,   strip_avx2,    pack_steps_avx2, nullptr};
#else
constexpr PathTable kSse2 = {Path::Sse2, 0, 0, nullptr, nullptr, nullptr, nullptr};
constexpr PathTable kAvx2 = {Path::Avx2, 0, 0, nullptr, nullptr, nullptr, nullptr};
#endif
#if defined(__x86_64__)
// B's panels are 8 wide, which the AVX2 packing turns in registers.
constexpr PathTable kAvx512 = {Path::Avx512, kAvx512TileRows, kAvx512TileCols,
                               tile_avx512,  strip_avx512,    pack_steps_avx2,
                               product_direct_avx512};
#else
constexpr PathTable kAvx512 = {Path::Avx512, 0, 0, nullptr, nullptr, nullptr, nullptr};
#endif

constexpr PathTable kTables[] = {
    {Path::Plain, 0, 0, nullptr, nullptr, nullptr, nullptr},
    {Path::Portable, kPortableTileRows, kPortableTileCols, tile_portable, strip_portable, nullptr,
     nullptr},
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

std::int64_t at_least(std::int64_t x, std::int64_t low) { return x < low ? low : x; }

}  // namespace

const PathTable &path_table(Path path) {
  const int p = static_cast<int>(path);
  return kTables[p >= 0 && p < kPathCount ? p : 0];
}

bool table_complete(const PathTable &t) {
  return t.tile_rows > 0 && t.tile_cols > 0 && t.tile != nullptr && t.strip != nullptr;
}

Blocking blocking_for(int tile_rows, int tile_cols, const CacheSizes &caches) {
  const std::int64_t mr = at_least(tile_rows, 1), nr = at_least(tile_cols, 1);
  const std::int64_t l1 = caches.l1d > 0 ? caches.l1d : 32 << 10;
  const std::int64_t l2 = caches.l2 > 0 ? caches.l2 : 512 << 10;
  const std::int64_t l3 = caches.l3 > 0 ? caches.l3 : 8 << 20;
  constexpr std::int64_t kDouble = sizeof(double);
  const std::int64_t kc = std::clamp<std::int64_t>(l1 / 3 / (nr * kDouble) / 16 * 16, 64, 512);
  const std::int64_t mc =
      at_least(std::min<std::int64_t>(l2 / 2 / (kc * kDouble), 1024) / mr * mr, mr);
  const std::int64_t nc =
      at_least(std::min<std::int64_t>(l3 / 4 / (kc * kDouble), 4096) / nr * nr, nr);
  // The held partial sums: about 512 x 512 (2 MiB), whole blocks of mc
  // rows and of tile columns.
  const std::int64_t mb = at_least(512 / mc, 1) * mc;
  const std::int64_t nb = std::min(nc, at_least(512 / nr, 1) * nr);
  return {mc, kc, nc, mb, nb};
}

}  // namespace orvane
