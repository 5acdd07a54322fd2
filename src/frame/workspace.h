// Work arrays: heap scratch space owned by one call and released on every
// way out of it.  The heap may refuse; nothing may throw or crash then, so a
// routine checks its arrays, reports with report_no_work_memory() and
// returns having written nothing.
#ifndef ORVANE_WORKSPACE_H
#define ORVANE_WORKSPACE_H

#include <cstddef>
#include <cstdint>
#include <limits>

namespace orvane {

// Raw acquisition of `count` elements of `size` bytes, through the
// platform's work blocks (platform/platform.h); nullptr when the request
// cannot be met, including a byte count that does not fit size_t.  At
// least one byte is always requested, so a zero count still yields a
// distinct array.  A block is released with the count and size it was
// acquired with.
void *acquire_work_bytes(std::int64_t count, std::size_t size);
void release_work_bytes(void *p, std::int64_t count, std::size_t size);

// Test seam of the static library, inert until a test arms it.  While it
// is armed, acquisitions and live arrays are counted, and acquisition
// number `fail_at` after arming (1 = the next one; 0 = none) is refused as
// an exhausted heap would refuse it.  Arm it only while no work array is
// live, so that every release it counts is of an array it counted.
struct WorkCounts {
  std::int64_t acquisitions;
  std::int64_t live;
};
void arm_work_seam(std::int64_t fail_at);
void disarm_work_seam();
WorkCounts work_counts();

// Shows the notice "Not enough memory for the work arrays !" (a platform
// notice with the usual caption, not an entry of the message table).
void report_no_work_memory();

// One work array, released when it goes out of scope.
template <typename T>
class WorkArray {
 public:
  explicit WorkArray(std::int64_t count)
      : data_(static_cast<T *>(acquire_work_bytes(count, sizeof(T)))), count_(count) {}
  ~WorkArray() { release_work_bytes(data_, count_, sizeof(T)); }
  WorkArray(const WorkArray &) = delete;
  WorkArray &operator=(const WorkArray &) = delete;

  explicit operator bool() const { return data_ != nullptr; }
  T *get() const { return data_; }
  T &operator[](std::int64_t i) const { return data_[i]; }

 private:
  T *data_;
  std::int64_t count_;
};

// Where a routine needs several work arrays at once, they share one block:
// one acquisition (and one refusal) instead of one per array.  The layout
// places each array on a 64-byte boundary from the block's start; an array
// too large for any block makes the whole layout one that is refused.
class WorkLayout {
 public:
  // Room for `count` elements of T; returns their offset in the block.
  template <typename T>
  std::int64_t add(std::int64_t count) {
    const std::int64_t at = bytes_;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max() - kAlign;
    if (at < 0 || count < 0 || count > (kMax - at) / std::int64_t{sizeof(T)}) {
      bytes_ = -1;
      return 0;
    }
    bytes_ = (at + count * std::int64_t{sizeof(T)} + kAlign - 1) / kAlign * kAlign;
    return at;
  }
  // The block's size; negative when it cannot exist.
  std::int64_t bytes() const { return bytes_; }

 private:
  static constexpr std::int64_t kAlign = 64;
  std::int64_t bytes_ = 0;
};

// The block of a layout, released when it goes out of scope.
class WorkBlock {
 public:
  explicit WorkBlock(const WorkLayout &layout) : bytes_(layout.bytes()) {}
  explicit operator bool() const { return static_cast<bool>(bytes_); }
  // The array at `offset` (as WorkLayout::add returned it).
  template <typename T>
  T *at(std::int64_t offset) const {
    return reinterpret_cast<T *>(bytes_.get() + offset);
  }

 private:
  WorkArray<unsigned char> bytes_;
};

}  // namespace orvane

#endif
