// The streaming kernels for NEON, two doubles a lane, with AArch64's 32
// registers.
#if defined(__aarch64__)
#include <arm_neon.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "kernels/sets.h"

#define ORVANE_NEON_LANES 1
namespace orvane {
namespace {
#include "kernels/lanes.h"
}  // namespace
namespace neon {
using L = NeonLanes;
#include "kernels/stream_body.h"
static_assert(W == kLanes, "the lanes of this set");
#include "kernels/stream_copies.h"
#include "kernels/stream_largest.h"
#include "kernels/stream_products.h"
#include "kernels/stream_transposes.h"
}  // namespace neon
}  // namespace orvane
#endif
