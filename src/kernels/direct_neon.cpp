// The direct product with NEON (without fused multiply-adds): tiles of
// 8 x 6, 24 accumulators of 2, A's four registers and B's factor, as the
// set's product tile has them.
#include "kernels/sets.h"

#if defined(__aarch64__)
#include <arm_neon.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "frame/operand.h"

#define ORVANE_NEON_LANES 1

namespace orvane {
namespace {

#include "kernels/lanes.h"
#include "kernels/direct_body.h"

constexpr int kRowVecs = 4, kRowCols = 6;

}  // namespace

namespace neon {

void direct(const Product &p) { direct_of<NeonLanes, kRowVecs, kRowCols, NeonLanes>(p); }

}  // namespace neon
}  // namespace orvane
#endif
