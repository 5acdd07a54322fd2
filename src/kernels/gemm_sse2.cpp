// The SSE2 micro-kernel: the tile of kernels/gemm.h in 128-bit registers,
// two rows of a column in one register.  SSE2 is the baseline of x86-64 and
// of the 32-bit DLL, so this is the fast path of every x86 CPU.
#include "kernels/sets.h"

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>

#include <cstdint>
#include <cstring>

#define ORVANE_X86_LANES 1

namespace orvane {
namespace {

#include "kernels/lanes.h"
#include "kernels/gemm_tile.h"

}  // namespace

namespace sse2 {

// A's registers are loaded for each product (see kernels/gemm_tile.h).
void strip(Form form, std::int64_t count, std::int64_t k, const double *a, const double *b,
           double *c, std::int64_t ldc) {
  strip_of<Sse2Lanes, kTileRows, kTileCols, true>(form, count, k, a, b, c, ldc);
}

void tile(Form form, std::int64_t k, const double *a, const double *b, const double *from,
          std::int64_t ldf, double *to, std::int64_t ldt, const TileEnd *end) {
  tile_of<Sse2Lanes, kTileRows, kTileCols, true>(form, k, a, b, from, ldf, to, ldt, end);
}

}  // namespace sse2
}  // namespace orvane
#endif
