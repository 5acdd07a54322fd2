// Arrays placed against an inaccessible page, so that a kernel reading or
// writing one element past an operand's end (or before its start) faults at
// once instead of touching whatever the heap happens to hold there.
// Framework-free: the Linux suite and the hosts of both Windows DLLs share it.
#ifndef ORVANE_TEST_GUARD_PAGES_H
#define ORVANE_TEST_GUARD_PAGES_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace orvane_test {

// Which side of the array touches the inaccessible page.
enum class Guard {
  After,   // the last element ends where the inaccessible page begins
  Before,  // the first element starts where the inaccessible page ends
};

// n doubles (n >= 1) between two inaccessible pages, pushed against the one
// `guard` names.  The array starts on a double's boundary but, for Guard::After,
// usually not on a vector's.
class GuardedArray {
 public:
  GuardedArray(std::size_t n, Guard guard) {
    const std::size_t page = page_size(), bytes = n * sizeof(double);
    span_ = (bytes + page - 1) / page * page + 2 * page;
#ifdef _WIN32
    base_ = static_cast<char *>(
        VirtualAlloc(nullptr, span_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old = 0;
    if (base_ != nullptr &&
        (!VirtualProtect(base_, page, PAGE_NOACCESS, &old) ||
         !VirtualProtect(base_ + span_ - page, page, PAGE_NOACCESS, &old)))
      release();
#else
    void *p = mmap(nullptr, span_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    base_ = p == MAP_FAILED ? nullptr : static_cast<char *>(p);
    if (base_ != nullptr && (mprotect(base_, page, PROT_NONE) != 0 ||
                             mprotect(base_ + span_ - page, page, PROT_NONE) != 0))
      release();
#endif
    if (base_ != nullptr)
      data_ = reinterpret_cast<double *>(guard == Guard::Before ? base_ + page
                                                                : base_ + span_ - page - bytes);
  }
  GuardedArray(const GuardedArray &) = delete;
  GuardedArray &operator=(const GuardedArray &) = delete;
  GuardedArray(GuardedArray &&other) noexcept
      : base_(other.base_), span_(other.span_), data_(other.data_) {
    other.base_ = nullptr;
    other.data_ = nullptr;
  }
  ~GuardedArray() { release(); }

  // Null when the system refused the mapping.
  double *data() const { return data_; }

 private:
  static std::size_t page_size() {
#ifdef _WIN32
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
#else
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
  }
  void release() {
    if (base_ == nullptr) return;
#ifdef _WIN32
    VirtualFree(base_, 0, MEM_RELEASE);
#else
    munmap(base_, span_);
#endif
    base_ = nullptr;
    data_ = nullptr;
  }

  char *base_ = nullptr;
  std::size_t span_ = 0;
  double *data_ = nullptr;
};

}  // namespace orvane_test

#endif
