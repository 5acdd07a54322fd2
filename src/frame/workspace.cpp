#include "frame/workspace.h"

#include <cstdlib>

#include "frame/frame.h"

namespace orvane {

void *acquire_work_bytes(std::int64_t count, std::size_t size) {
  if (count < 0) return nullptr;
  const std::uint64_t max_count = std::numeric_limits<std::size_t>::max() / size;
  if (static_cast<std::uint64_t>(count) > max_count) return nullptr;
  const std::size_t bytes = static_cast<std::size_t>(count) * size;
  return std::malloc(bytes > 0 ? bytes : 1);
}

void release_work_bytes(void *p) { std::free(p); }

void report_no_work_memory() {
  platform_show_notice("Not enough memory for the work arrays !",
                       kNoticeCaption);
}

}  // namespace orvane
