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

// Raw acquisition of `count` elements of `size` bytes; nullptr when the
// request cannot be met, including a byte count that does not fit size_t.
// At least one byte is always requested, so a zero count still yields a
// distinct array.
void *acquire_work_bytes(std::int64_t count, std::size_t size);
void release_work_bytes(void *p);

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
      : data_(static_cast<T *>(acquire_work_bytes(count, sizeof(T)))) {}
  ~WorkArray() { release_work_bytes(data_); }
  WorkArray(const WorkArray &) = delete;
  WorkArray &operator=(const WorkArray &) = delete;

  explicit operator bool() const { return data_ != nullptr; }
  T *get() const { return data_; }
  T &operator[](std::int64_t i) const { return data_[i]; }

 private:
  T *data_;
};

}  // namespace orvane

#endif
