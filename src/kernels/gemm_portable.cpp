// The portable micro-kernel: the tile contract of kernels/gemm.h in plain
// C++, one double a lane, for the Portable path and as the reference shape
// of the others.
#include <cstdint>
#include <cstring>

#include "kernels/sets.h"

namespace orvane {
namespace {

#include "kernels/lanes.h"
#include "kernels/gemm_tile.h"

}  // namespace

namespace portable {

void strip(Form form, std::int64_t count, std::int64_t k, const double *a, const double *b,
           double *c, std::int64_t ldc) {
  strip_of<PortableLanes, kTileRows, kTileCols, false>(form, count, k, a, b, c, ldc);
}

void tile(Form form, std::int64_t k, const double *a, const double *b, const double *from,
          std::int64_t ldf, double *to, std::int64_t ldt, const TileEnd *end) {
  tile_of<PortableLanes, kTileRows, kTileCols, false>(form, k, a, b, from, ldf, to, ldt, end);
}

}  // namespace portable
}  // namespace orvane
