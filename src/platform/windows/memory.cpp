// Work blocks on Windows: the C runtime's heap, for every size.  Large
// pages there need a privilege that hosts do not hold, and the heap
// already keeps what it is given back.
#include <cstdlib>

#include "platform/platform.h"

namespace orvane {

void *platform_acquire_block(std::size_t bytes) { return std::malloc(bytes); }

void platform_release_block(void *p, std::size_t) { std::free(p); }

}  // namespace orvane
