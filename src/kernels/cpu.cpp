#include "kernels/cpu.h"

#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#define ORVANE_X86 1
#endif

namespace orvane {
namespace {

#ifdef ORVANE_X86
// XCR0, the register of the state components the OS saves on a context
// switch.  Read with the raw instruction so that this file needs no ISA
// flag of its own.
unsigned long long read_xcr0() {
  unsigned lo = 0, hi = 0;
  __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
  return (static_cast<unsigned long long>(hi) << 32) | lo;
}

bool cpu_has_avx2() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
  const bool osxsave = (ecx & (1u << 27)) != 0;
  const bool avx = (ecx & (1u << 28)) != 0;
  if (!osxsave || !avx) return false;
  // The OS must save both the XMM (bit 1) and the YMM (bit 2) halves.
  if ((read_xcr0() & 0x6) != 0x6) return false;
  if (__get_cpuid_max(0, nullptr) < 7) return false;
  __cpuid_count(7, 0, eax, ebx, ecx, edx);
  return (ebx & (1u << 5)) != 0;
}
#endif

bool detect(Path path) {
  switch (path) {
    case Path::Plain:
    case Path::Portable:
      return true;
#ifdef ORVANE_X86
    case Path::Sse2:
      return true;  // the baseline the library is built for
    case Path::Avx2:
      return cpu_has_avx2();
#else
    case Path::Sse2:
    case Path::Avx2:
      return false;
#endif
  }
  return false;
}

Path detect_best() {
  for (int p = kPathCount - 1; p > 0; --p)
    if (detect(static_cast<Path>(p))) return static_cast<Path>(p);
  return Path::Plain;
}

// -1 until the first call decides; every thread that finds it so stores
// the same answer.
std::atomic<int> chosen_path{-1};

}  // namespace

bool path_available(Path path) { return detect(path); }

Path best_path() { return detect_best(); }

Path kernel_path() {
  int p = chosen_path.load(std::memory_order_relaxed);
  if (p < 0) {
    p = static_cast<int>(best_path());
    chosen_path.store(p, std::memory_order_relaxed);
  }
  return static_cast<Path>(p);
}

bool select_path(Path path) {
  if (!detect(path)) return false;
  chosen_path.store(static_cast<int>(path), std::memory_order_relaxed);
  return true;
}

const char *path_name(Path path) {
  switch (path) {
    case Path::Plain:
      return "plain";
    case Path::Portable:
      return "portable";
    case Path::Sse2:
      return "sse2";
    case Path::Avx2:
      return "avx2";
  }
  return "?";
}

}  // namespace orvane
