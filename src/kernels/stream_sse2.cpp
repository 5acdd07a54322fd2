// The streaming kernels for SSE2, two doubles a lane.
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "kernels/sets.h"

#define ORVANE_X86_LANES 1
namespace orvane {
namespace {
#include "kernels/lanes.h"
}  // namespace
namespace sse2 {
using L = Sse2Lanes;
#include "kernels/stream_body.h"
static_assert(W == kLanes, "the lanes of this set");
#include "kernels/stream_copies.h"
#include "kernels/stream_largest.h"
#include "kernels/stream_products.h"
#include "kernels/stream_transposes.h"
}  // namespace sse2
}  // namespace orvane
#endif
