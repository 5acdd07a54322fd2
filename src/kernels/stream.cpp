// The streaming kernels in portable C++, one double a lane: the blocked
// algorithms of the other paths without intrinsics.
#include "kernels/stream.h"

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
static_assert(W == stream_lanes(Path::Portable), "the lanes of this path");
#include "kernels/stream_copies.h"
#include "kernels/stream_largest.h"
#include "kernels/stream_products.h"
#include "kernels/stream_transposes.h"
}  // namespace portable
}  // namespace orvane
