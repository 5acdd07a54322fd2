// The kernel sets, one per instruction set: each a namespace holding its
// lanes' width, its product tile's shape and its kernels, declared here
// from the families' lists and defined by the set's own files, named by
// instruction set (kernels/gemm_avx2.cpp, stream_avx2.cpp,
// elimination_avx2.cpp) and compiled with that set's flags.  A set's
// table (kernels/path_table.cpp) names them.
//
// A tile's accumulators, a column of A and the factor of B being applied
// must fit in the vector registers: 32 with AVX-512 and on AArch64, 16 on
// x86-64, 8 in 32-bit x86 code.
#ifndef ORVANE_KERNELS_SETS_H
#define ORVANE_KERNELS_SETS_H

#include <cstdint>

#include "kernels/direct.h"
#include "kernels/elimination.h"
#include "kernels/gemm.h"
#include "kernels/kernel_list.h"
#include "kernels/stream.h"

// Every kernel a set must have.
#define ORVANE_SET_KERNELS                          \
  ORVANE_PRODUCT_KERNELS(ORVANE_KERNEL_DECLARATION) \
  ORVANE_DIRECT_KERNELS(ORVANE_KERNEL_DECLARATION)  \
  ORVANE_STREAM_KERNELS(ORVANE_KERNEL_DECLARATION)  \
  ORVANE_ELIMINATION_KERNELS(ORVANE_KERNEL_DECLARATION)

namespace orvane {

// The reference shape of the contracts in plain C++, one double a lane.
namespace portable {
constexpr int kLanes = 1, kTileRows = 4, kTileCols = 4;
ORVANE_SET_KERNELS
}  // namespace portable

#if defined(__x86_64__) || defined(__i386__)
namespace sse2 {
#if defined(__i386__)
constexpr int kLanes = 2, kTileRows = 4, kTileCols = 3;  // 6 accumulators of 2
#else
constexpr int kLanes = 2, kTileRows = 4, kTileCols = 6;   // 12 accumulators of 2
#endif
ORVANE_SET_KERNELS
}  // namespace sse2

namespace avx2 {
#if defined(__i386__)
constexpr int kLanes = 4, kTileRows = 4, kTileCols = 6;  // 6 accumulators of 4
#else
constexpr int kLanes = 4, kTileRows = 8, kTileCols = 6;   // 12 accumulators of 4
#endif
ORVANE_SET_KERNELS
bool pack_steps(int width, std::int64_t k, const double *src, std::int64_t across, double *out);
}  // namespace avx2

namespace avx512 {
#if defined(__i386__)
// Four accumulators of 8: two products in flight beside the adds, and A's
// two registers and B's broadcast in the other three.
constexpr int kLanes = 8, kTileRows = 16, kTileCols = 2;
#else
constexpr int kLanes = 8, kTileRows = 24, kTileCols = 8;  // 24 accumulators of 8
#endif
ORVANE_SET_KERNELS
}  // namespace avx512
#endif

#if defined(__aarch64__)
namespace neon {
// 24 accumulators of 2, a step's 4 registers of A and B's factors in the
// 32 registers.
constexpr int kLanes = 2, kTileRows = 8, kTileCols = 6;
ORVANE_SET_KERNELS
}  // namespace neon
#endif

}  // namespace orvane

#endif
