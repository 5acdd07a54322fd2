// The streaming kernels in portable C++, one double a lane: the blocked
// algorithms of the other paths without intrinsics.
#include "kernels/sets.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace orvane {
namespace {
#include "kernels/lanes.h"
}  // namespace
namespace portable {
using L = PortableLanes;
#include "kernels/stream_body.h"
static_assert(W == kLanes, "the lanes of this set");
#include "kernels/stream_copies.h"
#include "kernels/stream_largest.h"
#include "kernels/stream_products.h"
#include "kernels/stream_transposes.h"
}  // namespace portable
}  // namespace orvane
