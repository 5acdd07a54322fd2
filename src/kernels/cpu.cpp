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
// zmm16-31 (7).  A path may run only where the OS saves all it uses:
// 32-bit code reaches no zmm16-31, so it needs no bit 7.
constexpr std::uint64_t kYmmState = 0x6;
#if defined(__x86_64__)
constexpr std::uint64_t kZmmState = 0xe6;
#else
constexpr std::uint64_t kZmmState = 0x66;
#endif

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

// The sizes of the deterministic cache parameters leaf, whose subleaves
// list the caches, one each, until one of type 0: type (EAX 4:0, 1 data,
// 3 unified), level (EAX 7:5); ways, partitions and line size less one in
// EBX 31:22, 21:12 and 11:0; sets less one in ECX.  AMD's leaf 0x8000001D
// has the layout of Intel's leaf 4.
CacheSizes read_caches(unsigned leaf) {
  CacheSizes sizes{0, 0, 0};
  for (unsigned sub = 0; sub < 16; ++sub) {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    __cpuid_count(leaf, sub, eax, ebx, ecx, edx);
    const unsigned type = eax & 0x1f, level = (eax >> 5) & 0x7;
    if (type == 0) break;
    if (type != 1 && type != 3) continue;  // instruction caches
    const std::int64_t bytes = std::int64_t{(ebx >> 22) + 1} * (((ebx >> 12) & 0x3ff) + 1) *
                               ((ebx & 0xfff) + 1) * (std::int64_t{ecx} + 1);
    if (level == 1) sizes.l1d = bytes;
    if (level == 2) sizes.l2 = bytes;
    if (level == 3) sizes.l3 = bytes;
  }
  return sizes;
}

CacheSizes read_cache_sizes() {
  unsigned max = 0, ebx = 0, ecx = 0, edx = 0;
  __cpuid(0, max, ebx, ecx, edx);
  // "AuthenticAMD" and "HygonGenuine" in EBX, EDX, ECX: the first four.
  const bool amd = ebx == 0x68747541u || ebx == 0x6f677948u;
  if (amd) {
    unsigned ext = 0, e1 = 0, e2 = 0, e3 = 0;
    __cpuid(0x80000000u, ext, e1, e2, e3);
    if (ext < 0x8000001Du) return {0, 0, 0};
    __cpuid(0x80000001u, ext, e1, e2, e3);
    if ((e2 & (1u << 22)) == 0) return {0, 0, 0};  // no topology extensions
    return read_caches(0x8000001Du);
  }
  return max >= 4 ? read_caches(4) : CacheSizes{0, 0, 0};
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
  if (has(f.leaf7_ebx, kAvx512f | kAvx512dq) && has(f.xcr0, kZmmState)) return Path::Avx512;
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

CacheSizes cache_sizes() {
  // Read once: -1 until then.  Every thread that finds them unread stores
  // the same sizes.
  static std::atomic<std::int64_t> l1d{-1}, l2{-1}, l3{-1};
  if (l3.load(std::memory_order_acquire) < 0) {
#ifdef ORVANE_X86
    const CacheSizes found = read_cache_sizes();
#else
    const CacheSizes found{0, 0, 0};
#endif
    l1d.store(found.l1d, std::memory_order_relaxed);
    l2.store(found.l2, std::memory_order_relaxed);
    l3.store(found.l3, std::memory_order_release);
  }
  return {l1d.load(std::memory_order_relaxed), l2.load(std::memory_order_relaxed),
          l3.load(std::memory_order_relaxed)};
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
