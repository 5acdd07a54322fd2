// The choice of the kernel path from what the CPU and the OS report, over
// feature sets no machine at hand has (kernels/path_table.h's best_path_for
// seam), and the tables of the paths.  Framework-free, so that the Linux
// suite (tests/internal/cpu_test.cpp, path_table_test.cpp) and the Windows
// hosts (tests/windows/paths_host.cpp) check their own build's rule and
// tables: 64-bit and 32-bit code need different state saved and have
// different tiles.
#ifndef ORVANE_TEST_DISPATCH_PATHS_H
#define ORVANE_TEST_DISPATCH_PATHS_H

#include <cstdint>
#include <string>

#include "cases.h"
#include "kernels/path_table.h"
#include "kernels/tuning.h"

namespace orvane_paths {

#if defined(__x86_64__) || defined(__i386__)
namespace dispatch {

using orvane::CpuFeatures;
using orvane::Path;

// Leaf 1 ECX.
inline constexpr std::uint32_t kOsxsave = 1u << 27, kAvx = 1u << 28;
inline constexpr std::uint32_t kLeaf1 = kOsxsave | kAvx | (1u << 0) | (1u << 19) | (1u << 20);
// Leaf 7 EBX: AVX2 5, AVX512F 16, DQ 17, BW 30, VL 31 (BMI1 3, BMI2 8 as
// a real CPU reports them beside).
inline constexpr std::uint32_t kAvx2 = 1u << 5, kF = 1u << 16, kDq = 1u << 17, kBw = 1u << 30,
                        kVl = 1u << 31, kBmi = (1u << 3) | (1u << 8);
inline constexpr std::uint32_t kLeaf7 = kBmi | kAvx2 | kF | kDq | kBw | kVl;
// XCR0: x87 0, SSE 1, AVX 2, opmask 5, ZMM upper halves 6, ZMM16-31 7.
inline constexpr std::uint64_t kXcr0 = 0x1 | 0x2 | 0x4 | 0x20 | 0x40 | 0x80;

#if defined(__x86_64__)
inline constexpr Path kWithoutHighZmm = Path::Avx2;
#else
inline constexpr Path kWithoutHighZmm = Path::Avx512;  // 32-bit code reaches no zmm16-31
#endif

struct FeatureCase {
  const char *what;
  CpuFeatures features;
  Path expected;
};

inline const FeatureCase kFeatureCases[] = {
    {"nothing beyond the baseline", {orvane::Vendor::Other, 0, 0, 0, 0, 0x3, 0}, Path::Sse2},
    {"everything", {orvane::Vendor::Other, 0, 0, kLeaf1, kLeaf7, kXcr0, 0}, Path::Avx512},
    {"everything, XCR0 with further state bits", {orvane::Vendor::Other, 0, 0, kLeaf1, kLeaf7, kXcr0 | 0x2e8, 0}, Path::Avx512},
    {"no OSXSAVE (XCR0 is then unreadable)", {orvane::Vendor::Other, 0, 0, kLeaf1 & ~kOsxsave, kLeaf7, kXcr0, 0}, Path::Sse2},
    {"no AVX", {orvane::Vendor::Other, 0, 0, kLeaf1 & ~kAvx, kLeaf7, kXcr0, 0}, Path::Sse2},
    {"AVX2 without AVX", {orvane::Vendor::Other, 0, 0, kLeaf1 & ~kAvx, kAvx2, 0x7, 0}, Path::Sse2},
    {"XCR0 without the YMM state", {orvane::Vendor::Other, 0, 0, kLeaf1, kLeaf7, kXcr0 & ~0x4ull, 0}, Path::Sse2},
    {"XCR0 without the XMM state", {orvane::Vendor::Other, 0, 0, kLeaf1, kLeaf7, kXcr0 & ~0x2ull, 0}, Path::Sse2},
    {"no AVX2", {orvane::Vendor::Other, 0, 0, kLeaf1, kLeaf7 & ~kAvx2, kXcr0, 0}, Path::Sse2},
    {"AVX2 only", {orvane::Vendor::Other, 0, 0, kLeaf1, kBmi | kAvx2, 0x7, 0}, Path::Avx2},
    {"AVX-512F and DQ without AVX2", {orvane::Vendor::Other, 0, 0, kLeaf1, kF | kDq, kXcr0, 0}, Path::Sse2},
    {"AVX-512F without DQ", {orvane::Vendor::Other, 0, 0, kLeaf1, kLeaf7 & ~kDq, kXcr0, 0}, Path::Avx2},
    {"AVX-512DQ without F", {orvane::Vendor::Other, 0, 0, kLeaf1, kLeaf7 & ~kF, kXcr0, 0}, Path::Avx2},
    {"AVX-512F and DQ without VL and BW", {orvane::Vendor::Other, 0, 0, kLeaf1, kBmi | kAvx2 | kF | kDq, kXcr0, 0}, Path::Avx512},
    {"opmask state not saved", {orvane::Vendor::Other, 0, 0, kLeaf1, kLeaf7, kXcr0 & ~0x20ull, 0}, Path::Avx2},
    {"ZMM upper halves not saved", {orvane::Vendor::Other, 0, 0, kLeaf1, kLeaf7, kXcr0 & ~0x40ull, 0}, Path::Avx2},
    {"ZMM16-31 not saved", {orvane::Vendor::Other, 0, 0, kLeaf1, kLeaf7, kXcr0 & ~0x80ull, 0}, kWithoutHighZmm},
    {"only the YMM state saved", {orvane::Vendor::Other, 0, 0, kLeaf1, kLeaf7, 0x7, 0}, Path::Avx2},
    {"ZMM state saved, YMM not", {orvane::Vendor::Other, 0, 0, kLeaf1, kLeaf7, kXcr0 & ~0x4ull, 0}, Path::Sse2},
};

}  // namespace dispatch
#elif defined(__aarch64__)
namespace dispatch {

using orvane::CpuFeatures;
using orvane::Path;

// AT_HWCAP: FP 0, ASIMD 1; AES 3, PMULL 4, SHA1 5, SHA2 6, CRC32 7,
// atomics 8 and SVE 22, as a server core reports them beside.
inline constexpr std::uint64_t kFp = 1u << 0, kAsimd = 1u << 1;
inline constexpr std::uint64_t kServer = kFp | kAsimd | (0x3fu << 3) | (1u << 22);

struct FeatureCase {
  const char *what;
  CpuFeatures features;
  Path expected;
};

inline const FeatureCase kFeatureCases[] = {
    {"FP and ASIMD", {orvane::Vendor::Other, 0, 0, 0, 0, 0, kFp | kAsimd}, Path::Neon},
    {"with further features, SVE among them", {orvane::Vendor::Other, 0, 0, 0, 0, 0, kServer}, Path::Neon},
    {"nothing reported", {orvane::Vendor::Other, 0, 0, 0, 0, 0, 0}, Path::Portable},
    {"FP without ASIMD", {orvane::Vendor::Other, 0, 0, 0, 0, 0, kServer & ~kAsimd}, Path::Portable},
    {"ASIMD without FP", {orvane::Vendor::Other, 0, 0, 0, 0, 0, kServer & ~kFp}, Path::Portable},
    {"x86 state bits only", {orvane::Vendor::Other, 0, 0, ~0u, ~0u, ~0ull, 0}, Path::Portable},
};

}  // namespace dispatch
#endif

#if defined(__x86_64__) || defined(__i386__) || defined(__aarch64__)

inline void dispatch_rule(orvane_cases::Outcome &out) {
  for (const dispatch::FeatureCase &c : dispatch::kFeatureCases) {
    const std::string got = orvane::path_name(orvane::best_path_for(c.features));
    out.expect(got == orvane::path_name(c.expected),
               std::string(c.what) + ": " + got + ", not " + orvane::path_name(c.expected));
  }
}
#endif

// Every path's table in its place, with every kernel of the paths this
// build has, and the optional kernel docs/kernels.md says each set has:
// a set that lost it would still give the right bits, only slower.
inline void path_tables(orvane_cases::Outcome &out) {
  using orvane::Path;
  struct Optional {
    Path path;
    bool pack_steps;
  };
  const Optional optional[] = {
      {Path::Plain, false},
      {Path::Portable, false},
#if defined(__x86_64__) || defined(__i386__)
      {Path::Sse2, false},
      {Path::Avx2, true},
      {Path::Avx512, true},
#endif
#if defined(__aarch64__)
      {Path::Neon, false},
#endif
  };
  for (int p = 0; p < orvane::kPathCount; ++p) {
    const Path path = static_cast<Path>(p);
    const std::string name = orvane::path_name(path);
    out.expect(orvane::kernel_set(path).path == path, name + ": the table of another path");
    out.expect(orvane::set_complete(path), name + ": a kernel missing from its table");
  }
  for (const Optional &o : optional) {
    const orvane::KernelSet &set = orvane::kernel_set(o.path);
    const std::string name = orvane::path_name(o.path);
    out.expect((set.pack_steps != nullptr) == o.pack_steps,
               name + (o.pack_steps ? ": its packing kernel missing" : ": a packing kernel"));
  }
}

// The blocking each set gets from each measured tuning on the caches of
// the CPU it was measured on, as docs/kernels.md gives it: a tuning whose
// shares were swapped between sets, or a set whose tile changed, moves
// these.
inline void documented_blocking(orvane_cases::Outcome &out) {
  using orvane::Path;
  const orvane::CacheSizes zen3 = {32 << 10, 512 << 10, 32 << 20};
  [[maybe_unused]] const orvane::CacheSizes zen5 = {48 << 10, 1 << 20, 32 << 20};
  // Neoverse N1 (Graviton2, Ampere Altra's 1 MiB L2; 32 MiB of system
  // cache as L3), and a Cortex-A72 with 1 MiB of L2 and no L3 (the
  // defaults' 8 MiB).
  [[maybe_unused]] const orvane::CacheSizes neoverse_n1 = {64 << 10, 1 << 20, 32 << 20};
  [[maybe_unused]] const orvane::CacheSizes cortex_a72 = {32 << 10, 1 << 20, 0};
  struct Documented {
    Path path;
    const orvane::Tuning &tuning;
    orvane::CacheSizes caches;
    std::int64_t mc, kc, nc;
  };
  const Documented documented[] = {
#if defined(__x86_64__)
      {Path::Portable, orvane::zen3_tuning(), zen3, 48, 512, 1024},
      {Path::Sse2, orvane::zen3_tuning(), zen3, 48, 512, 1020},
      {Path::Avx2, orvane::zen3_tuning(), zen3, 48, 512, 1020},
      {Path::Avx2, orvane::zen5_tuning(), zen5, 96, 512, 1020},
      {Path::Avx512, orvane::zen5_tuning(), zen5, 240, 256, 4096},
#elif defined(__i386__)
      {Path::Sse2, orvane::zen3_tuning(), zen3, 96, 256, 1023},
      {Path::Avx2, orvane::zen3_tuning(), zen3, 96, 256, 1020},
      {Path::Sse2, orvane::zen5_tuning(), zen5, 128, 384, 681},
      {Path::Avx2, orvane::zen5_tuning(), zen5, 128, 384, 678},
#elif defined(__aarch64__)
      {Path::Portable, orvane::aarch64_tuning(), zen3, 48, 512, 1024},
      {Path::Neon, orvane::aarch64_tuning(), neoverse_n1, 96, 512, 1020},
      {Path::Neon, orvane::aarch64_tuning(), cortex_a72, 96, 512, 252},
#else
      {Path::Portable, orvane::zen3_tuning(), zen3, 48, 512, 1024},
#endif
  };
  for (const Documented &d : documented) {
    const orvane::KernelSet &set = orvane::kernel_set(d.path);
    const orvane::Blocking b =
        orvane::blocking_for(set.tile_rows, set.tile_cols,
                             d.tuning.shares[static_cast<int>(d.path)], d.caches);
    const std::string what = std::string(orvane::path_name(d.path)) + " with the " +
                             d.tuning.name + " tuning: mc " + std::to_string(b.mc) + ", kc " +
                             std::to_string(b.kc) + ", nc " + std::to_string(b.nc);
    out.expect(b.mc == d.mc && b.kc == d.kc && b.nc == d.nc, what + ", not as documented");
  }
}

}  // namespace orvane_paths

#endif
