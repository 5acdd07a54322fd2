#include "kernels/cpu.h"

#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#define ORVANE_X86 1
#else
#include <cstdio>
#include <cstdlib>
#endif
#if defined(__aarch64__) && defined(__linux__)
#include <sys/auxv.h>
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

// AT_HWCAP on AArch64 Linux: FP (bit 0) and ASIMD (bit 1).
constexpr std::uint64_t kHwcapFp = 1u << 0, kHwcapAsimd = 1u << 1;

bool has(std::uint64_t bits, std::uint64_t wanted) { return (bits & wanted) == wanted; }

#ifdef ORVANE_X86
// XCR0, read with the raw instruction so that this file needs no ISA flag
// of its own.  Only defined where CPUID reports OSXSAVE.
std::uint64_t read_xcr0() {
  unsigned lo = 0, hi = 0;
  __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
  return (static_cast<std::uint64_t>(hi) << 32) | lo;
}

// "GenuineIntel", "AuthenticAMD" and "HygonGenuine": the first four
// characters, CPUID leaf 0's EBX.
Vendor vendor_of(unsigned ebx) {
  switch (ebx) {
    case 0x756e6547u:
      return Vendor::Intel;
    case 0x68747541u:
      return Vendor::Amd;
    case 0x6f677948u:
      return Vendor::Hygon;
    default:
      return Vendor::Other;
  }
}

CpuFeatures read_features() {
  CpuFeatures f{Vendor::Other, 0, 0, 0, 0, 0, 0};
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  __cpuid(0, eax, ebx, ecx, edx);
  f.vendor = vendor_of(ebx);
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return f;
  // The extended family adds to a base family of 15; the extended model is
  // the high half of the model where the base family is 6 or 15.
  const int base_family = static_cast<int>((eax >> 8) & 0xf);
  const int base_model = static_cast<int>((eax >> 4) & 0xf);
  f.family = base_family == 0xf ? base_family + static_cast<int>((eax >> 20) & 0xff) : base_family;
  f.model = base_family == 0x6 || base_family == 0xf
                ? base_model | static_cast<int>(((eax >> 16) & 0xf) << 4)
                : base_model;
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
  const Vendor vendor = vendor_of(ebx);
  if (vendor == Vendor::Amd || vendor == Vendor::Hygon) {
    unsigned ext = 0, e1 = 0, e2 = 0, e3 = 0;
    __cpuid(0x80000000u, ext, e1, e2, e3);
    if (ext < 0x8000001Du) return {0, 0, 0};
    __cpuid(0x80000001u, ext, e1, e2, e3);
    if ((e2 & (1u << 22)) == 0) return {0, 0, 0};  // no topology extensions
    return read_caches(0x8000001Du);
  }
  return max >= 4 ? read_caches(4) : CacheSizes{0, 0, 0};
}
#else
CpuFeatures read_features() {
  CpuFeatures f{Vendor::Other, 0, 0, 0, 0, 0, 0};
#if defined(__aarch64__) && defined(__linux__)
  f.hwcap = getauxval(AT_HWCAP);
#endif
  return f;
}

// The first word of a small sysfs file, at most 31 characters; false where
// there is none.
bool read_word(const char *path, char (&word)[32]) {
  std::FILE *file = std::fopen(path, "r");
  if (file == nullptr) return false;
  const int got = std::fscanf(file, "%31s", word);
  std::fclose(file);
  return got == 1;
}

// Linux's description of cpu0's caches: index0, index1... each with its
// level, its type ("Data", "Instruction", "Unified") and its size ("48K",
// "1024K", "32M").  Caches it does not list stay 0, for the defaults of
// blocking_for.
CacheSizes read_cache_sizes() {
  CacheSizes sizes{0, 0, 0};
  for (int index = 0; index < 16; ++index) {
    char path[80], level[32], type[32], size[32];
    const char *const dir = "/sys/devices/system/cpu/cpu0/cache/index";
    std::snprintf(path, sizeof path, "%s%d/level", dir, index);
    if (!read_word(path, level)) break;
    std::snprintf(path, sizeof path, "%s%d/type", dir, index);
    if (!read_word(path, type)) continue;
    std::snprintf(path, sizeof path, "%s%d/size", dir, index);
    if (!read_word(path, size)) continue;
    if (type[0] != 'D' && type[0] != 'U') continue;  // instruction caches
    char *unit = nullptr;
    long long bytes = std::strtoll(size, &unit, 10);
    if (bytes <= 0 || bytes > (1ll << 40)) continue;
    if (*unit == 'K') bytes <<= 10;
    if (*unit == 'M') bytes <<= 20;
    if (level[0] == '1' && level[1] == '\0') sizes.l1d = bytes;
    if (level[0] == '2' && level[1] == '\0') sizes.l2 = bytes;
    if (level[0] == '3' && level[1] == '\0') sizes.l3 = bytes;
  }
  return sizes;
}
#endif

}  // namespace

bool runs_avx2(const CpuFeatures &f) {
  return has(f.leaf1_ecx, kOsxsave | kAvx) && has(f.xcr0, kYmmState) && has(f.leaf7_ebx, kAvx2);
}

bool runs_avx512(const CpuFeatures &f) {
  return runs_avx2(f) && has(f.leaf7_ebx, kAvx512f | kAvx512dq) && has(f.xcr0, kZmmState);
}

bool runs_neon(const CpuFeatures &f) { return has(f.hwcap, kHwcapFp | kHwcapAsimd); }

CpuFeatures cpu_features() {
  // Read once (CPUID traps to some hypervisors), into atomics rather than a
  // guarded static, which would need the C++ runtime in C hosts of the
  // static library.  Every thread that finds them unread stores the same
  // values; `read` is set last.
  static std::atomic<std::uint64_t> identity{0}, leaves{0}, xcr0{0}, hwcap{0};
  static std::atomic<bool> read{false};
  if (!read.load(std::memory_order_acquire)) {
    const CpuFeatures f = read_features();
    identity.store(static_cast<std::uint64_t>(f.vendor) << 32 |
                       static_cast<std::uint64_t>(f.family) << 16 |
                       static_cast<std::uint64_t>(f.model),
                   std::memory_order_relaxed);
    leaves.store(std::uint64_t{f.leaf7_ebx} << 32 | f.leaf1_ecx, std::memory_order_relaxed);
    xcr0.store(f.xcr0, std::memory_order_relaxed);
    hwcap.store(f.hwcap, std::memory_order_relaxed);
    read.store(true, std::memory_order_release);
  }
  const std::uint64_t id = identity.load(std::memory_order_relaxed);
  const std::uint64_t l = leaves.load(std::memory_order_relaxed);
  return {static_cast<Vendor>(id >> 32), static_cast<int>(id >> 16 & 0xffff),
          static_cast<int>(id & 0xffff), static_cast<std::uint32_t>(l),
          static_cast<std::uint32_t>(l >> 32), xcr0.load(std::memory_order_relaxed),
          hwcap.load(std::memory_order_relaxed)};
}

CacheSizes cache_sizes() {
  // Read once: -1 until then.  Every thread that finds them unread stores
  // the same sizes.
  static std::atomic<std::int64_t> l1d{-1}, l2{-1}, l3{-1};
  if (l3.load(std::memory_order_acquire) < 0) {
    const CacheSizes found = read_cache_sizes();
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
    case Path::Neon:
      return "neon";
  }
  return "?";
}

}  // namespace orvane
