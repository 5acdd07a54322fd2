// The AVX-512 micro-kernel: the tile of kernels/gemm.h in 512-bit
// registers, eight rows of a column in one register, 24 x 8 so that the
// 24 accumulators, a step's three registers of A and one broadcast of B
// fit in the 32 registers.  A step is 3 loads, 8 broadcasts, 24 multiplies
// and 24 separate adds: Zen 5 issues multiplies and adds on separate
// pipes, two of each a cycle, so the unfused step runs at the FMA's FLOP
// rate, and its few broadcasts per multiply keep it within the core's
// instruction rate.  The broadcasts stay instructions of their own: folded
// into the multiplies as {1to8} operands they ran about 11 % slower.
// In 32-bit mode, with 8 registers, the tile is 16 x 2 (kernels/sets.h).
#include "kernels/sets.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#define ORVANE_X86_LANES 1

namespace orvane {
namespace {

#include "kernels/lanes.h"
#include "kernels/gemm_tile.h"

}  // namespace

namespace avx512 {

void strip(Form form, std::int64_t count, std::int64_t k, const double *a, const double *b,
           double *c, std::int64_t ldc) {
  strip_of<Avx512Lanes, kTileRows, kTileCols, false>(form, count, k, a, b, c, ldc);
}

void tile(Form form, std::int64_t k, const double *a, const double *b, const double *from,
          std::int64_t ldf, double *to, std::int64_t ldt, const TileEnd *end) {
  tile_of<Avx512Lanes, kTileRows, kTileCols, false>(form, k, a, b, from, ldf, to, ldt, end);
}

}  // namespace avx512
}  // namespace orvane
#endif
