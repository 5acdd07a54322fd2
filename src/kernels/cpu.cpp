#include "kernels/cpu.h"

#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#define ORVANE_X86 1
#endif

namespace orvane {
namespace {

// CPUID leaf 1, ECX.
constexpr std::uint32_t kOsxsave = 1u << 27, kAvx = 1u << 28;
// CPUID leaf 7, EBX.
constexpr std::uint32_t kAvx2 = 1u << 5, kAvx512f = 1u << 16, kAvx512dq = 1u << 17;
// XCR0: the SSE (bit 1) and AVX (bit 2) halves of the vector registers,
// then the opmask registers (5), the upper halves of zmm0-15 (6) and
// zmm16-31 (7).  A path may run only where the OS saves all it uses.
constexpr std::uint64_t kYmmState = 0x6, kZmmState = 0xe6;

bool has(std::uint64_t bits, std::uint64_t wanted) { return (bits & wanted) == wanted; }

#ifdef ORVANE_X86
// XCR0, read with the raw instruction so that this file needs no ISA flag
// of its own.  Only defined where CPUID reports OSXSAVE.
std::uint64_t read_xcr0() {
  unsigned lo = 0, hi = 0;
  __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
  return (static_cast<std::uint64_t>(hi) << 32) | lo;
}

CpuFeatures read_features() {
  CpuFeatures f{0, 0, 0};
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return f;
  f.leaf1_ecx = ecx;
  if (has(ecx, kOsxsave)) f.xcr0 = read_xcr0();
  if (__get_cpuid_max(0, nullptr) >= 7) {
    __cpuid_count(7, 0, eax, ebx, ecx, edx);
    f.leaf7_ebx = ebx;
  }
  return f;
}
#endif

// The machine's best path, found once (CPUID traps to some hypervisors,
// and path_available is asked for every test case); an atomic rather than
// a guarded static, which would need the C++ runtime in C hosts of the
// static library.  -1 until found.
std::atomic<int> found_best{-1};

Path machine_best() {
  int p = found_best.load(std::memory_order_relaxed);
  if (p < 0) {
#ifdef ORVANE_X86
    p = static_cast<int>(best_path_for(read_features()));
#else
    p = static_cast<int>(Path::Portable);
#endif
    found_best.store(p, std::memory_order_relaxed);
  }
  return static_cast<Path>(p);
}

// -1 until the first call decides; every thread that finds it so stores
// the same answer.
std::atomic<int> chosen_path{-1};

}  // namespace

Path best_path_for(const CpuFeatures &f) {
#ifdef ORVANE_X86
  const bool ymm = has(f.leaf1_ecx, kOsxsave | kAvx) && has(f.xcr0, kYmmState);
  if (!ymm || !has(f.leaf7_ebx, kAvx2)) return Path::Sse2;
#if defined(__x86_64__)
  if (has(f.leaf7_ebx, kAvx512f | kAvx512dq) && has(f.xcr0, kZmmState)) return Path::Avx512;
#endif
  return Path::Avx2;
#else
  (void)f;
  return Path::Portable;
#endif
}

// The paths form a ladder: a CPU that runs one runs every path below it.
bool path_available(Path path) {
  return static_cast<int>(path) >= 0 && static_cast<int>(path) <= static_cast<int>(machine_best());
}

Path best_path() { return machine_best(); }

Path kernel_path() {
  int p = chosen_path.load(std::memory_order_relaxed);
  if (p < 0) {
    p = static_cast<int>(best_path());
    chosen_path.store(p, std::memory_order_relaxed);
  }
  return static_cast<Path>(p);
}

bool select_path(Path path) {
  if (!path_available(path)) return false;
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
    case Path::Avx512:
      return "avx512";
  }
  return "?";
}

}  // namespace orvane
