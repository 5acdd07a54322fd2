// The elimination's loops with NEON: two rows or columns per instruction.
#include "kernels/sets.h"

#if defined(__aarch64__)
#include <arm_neon.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#define ORVANE_NEON_LANES 1

namespace orvane {
namespace {

#include "kernels/lanes.h"
#include "kernels/elimination_body.h"

}  // namespace

namespace neon {

using L = NeonLanes;
constexpr int kMaskedRowVecs = 4;
#include "kernels/elimination_set.h"

}  // namespace neon
}  // namespace orvane

#endif
