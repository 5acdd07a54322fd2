// Work blocks on Linux: the C library's heap, and a mapping of their own
// for the blocks the heap would map afresh at every call.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "platform/platform.h"

namespace orvane {
namespace {

// glibc's heap serves a block from a mapping of its own, unmapped again
// when it is freed, from its mapping threshold on; the threshold follows
// the blocks freed, up to 32 MiB on 64-bit hosts (16 MiB on 32-bit ones),
// so below that a block freed at one call is reused at the next, while a
// larger one is faulted in, a page at a time, at every call (LSolve's
// working matrix from order 2048 on: 128 MB, and 12 % of its time, at
// order 4000).
constexpr std::size_t kOwnMappingFrom = (std::size_t{4} << 20) * sizeof(long);
// A transparent huge page where base pages are 4 KiB (x86-64, and arm64
// as most distributions build it); with larger base pages the block is
// only page-aligned and the advice is the kernel's to take or leave.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

bool small_pages() { return sysconf(_SC_PAGESIZE) == 4096; }

// The length of the mapping of a block: whole huge pages, so that its
// last part is one too; 0 when that does not fit size_t.
std::size_t mapped_length(std::size_t bytes) {
  if (bytes > SIZE_MAX - kHugePage) return 0;
  return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

void *map_block(std::size_t bytes) {
  const std::size_t length = mapped_length(bytes);
  if (length == 0 || length > SIZE_MAX - kHugePage) return nullptr;
  const std::size_t align = small_pages() ? kHugePage : 0;
  void *raw = mmap(nullptr, length + align, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  // The huge-page-aligned part of the mapping, the rest given back.
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t block = align == 0 ? start : (start + align - 1) / align * align;
  if (block > start) munmap(raw, block - start);
  if (start + align > block)
    munmap(reinterpret_cast<void *>(block + length), start + align - block);
  // Advice only: refused (no THP in this kernel), the block is an ordinary
  // mapping.
  madvise(reinterpret_cast<void *>(block), length, MADV_HUGEPAGE);
  return reinterpret_cast<void *>(block);
}

}  // namespace

void *platform_acquire_block(std::size_t bytes) {
  if (bytes < kOwnMappingFrom) return std::malloc(bytes);
  return map_block(bytes);
}

void platform_release_block(void *p, std::size_t bytes) {
  if (p == nullptr) return;
  if (bytes < kOwnMappingFrom) {
    std::free(p);
    return;
  }
  munmap(p, mapped_length(bytes));
}

}  // namespace orvane
