#include "frame/workspace.h"

#include <atomic>

#include "frame/frame.h"
#include "platform/platform.h"

namespace orvane {
namespace {

// The seam's state.  Unarmed, an acquisition costs one relaxed load more
// than the heap's own call.
std::atomic<bool> seam_armed{false};
std::atomic<std::int64_t> seam_fail_at{0};
std::atomic<std::int64_t> seam_acquisitions{0};
std::atomic<std::int64_t> seam_live{0};

void *acquire_counted(std::size_t bytes) {
  const std::int64_t n = seam_acquisitions.fetch_add(1, std::memory_order_relaxed) + 1;
  if (n == seam_fail_at.load(std::memory_order_relaxed)) return nullptr;
  void *p = platform_acquire_block(bytes);
  if (p != nullptr) seam_live.fetch_add(1, std::memory_order_relaxed);
  return p;
}

// The bytes of a valid request: at least one.
std::size_t block_bytes(std::int64_t count, std::size_t size) {
  const std::size_t bytes = static_cast<std::size_t>(count) * size;
  return bytes > 0 ? bytes : 1;
}

}  // namespace

void *acquire_work_bytes(std::int64_t count, std::size_t size) {
  if (count < 0) return nullptr;
  const std::uint64_t max_count = std::numeric_limits<std::size_t>::max() / size;
  if (static_cast<std::uint64_t>(count) > max_count) return nullptr;
  const std::size_t bytes = block_bytes(count, size);
  if (seam_armed.load(std::memory_order_relaxed)) return acquire_counted(bytes);
  return platform_acquire_block(bytes);
}

void release_work_bytes(void *p, std::int64_t count, std::size_t size) {
  if (p == nullptr) return;
  if (seam_armed.load(std::memory_order_relaxed)) seam_live.fetch_sub(1, std::memory_order_relaxed);
  platform_release_block(p, block_bytes(count, size));
}

void arm_work_seam(std::int64_t fail_at) {
  seam_acquisitions.store(0, std::memory_order_relaxed);
  seam_live.store(0, std::memory_order_relaxed);
  seam_fail_at.store(fail_at, std::memory_order_relaxed);
  seam_armed.store(true, std::memory_order_release);
}

void disarm_work_seam() { seam_armed.store(false, std::memory_order_release); }

WorkCounts work_counts() {
  return {seam_acquisitions.load(std::memory_order_relaxed),
          seam_live.load(std::memory_order_relaxed)};
}

void report_no_work_memory() {
  platform_show_notice("Not enough memory for the work arrays !",
                       kNoticeCaption);
}

}  // namespace orvane
