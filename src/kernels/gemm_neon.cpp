// The NEON micro-kernel: the tile of kernels/gemm.h in AArch64's 128-bit
// registers, two rows of a column in one register, 8 x 6 so that the 24
// accumulators, a step's 4 registers of A and B's factors fit in the 32
// registers.  A step is 4 loads of A, 6 of B, 24 multiplies and 24
// separate adds (never fused): every core of the kind issues multiplies
// and adds on the same two to four vector pipes, so the unfused step does
// half the FMA's FLOPs a cycle (docs/kernels.md has the estimate).
#include "kernels/sets.h"

#if defined(__aarch64__)
#include <arm_neon.h>

#include <cstdint>
#include <cstring>

#define ORVANE_NEON_LANES 1

namespace orvane {
namespace {

#include "kernels/lanes.h"
#include "kernels/gemm_tile.h"

}  // namespace

namespace neon {

void strip(Form form, std::int64_t count, std::int64_t k, const double *a, const double *b,
           double *c, std::int64_t ldc) {
  strip_of<NeonLanes, kTileRows, kTileCols, false>(form, count, k, a, b, c, ldc);
}

void tile(Form form, std::int64_t k, const double *a, const double *b, const double *from,
          std::int64_t ldf, double *to, std::int64_t ldt, const TileEnd *end) {
  tile_of<NeonLanes, kTileRows, kTileCols, false>(form, k, a, b, from, ldf, to, ldt, end);
}

}  // namespace neon
}  // namespace orvane
#endif
