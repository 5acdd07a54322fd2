// The choice of the kernel path from what the CPU and the OS report, over
// feature sets no machine at hand has (kernels/cpu.h's best_path_for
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
#include "kernels/cpu.h"
#include "kernels/path_table.h"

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
    {"nothing beyond the baseline", {0, 0, 0x3}, Path::Sse2},
    {"everything", {kLeaf1, kLeaf7, kXcr0}, Path::Avx512},
    {"everything, XCR0 with further state bits", {kLeaf1, kLeaf7, kXcr0 | 0x2e8}, Path::Avx512},
    {"no OSXSAVE (XCR0 is then unreadable)", {kLeaf1 & ~kOsxsave, kLeaf7, kXcr0}, Path::Sse2},
    {"no AVX", {kLeaf1 & ~kAvx, kLeaf7, kXcr0}, Path::Sse2},
    {"AVX2 without AVX", {kLeaf1 & ~kAvx, kAvx2, 0x7}, Path::Sse2},
    {"XCR0 without the YMM state", {kLeaf1, kLeaf7, kXcr0 & ~0x4ull}, Path::Sse2},
    {"XCR0 without the XMM state", {kLeaf1, kLeaf7, kXcr0 & ~0x2ull}, Path::Sse2},
    {"no AVX2", {kLeaf1, kLeaf7 & ~kAvx2, kXcr0}, Path::Sse2},
    {"AVX2 only", {kLeaf1, kBmi | kAvx2, 0x7}, Path::Avx2},
    {"AVX-512F and DQ without AVX2", {kLeaf1, kF | kDq, kXcr0}, Path::Sse2},
    {"AVX-512F without DQ", {kLeaf1, kLeaf7 & ~kDq, kXcr0}, Path::Avx2},
    {"AVX-512DQ without F", {kLeaf1, kLeaf7 & ~kF, kXcr0}, Path::Avx2},
    {"AVX-512F and DQ without VL and BW", {kLeaf1, kBmi | kAvx2 | kF | kDq, kXcr0}, Path::Avx512},
    {"opmask state not saved", {kLeaf1, kLeaf7, kXcr0 & ~0x20ull}, Path::Avx2},
    {"ZMM upper halves not saved", {kLeaf1, kLeaf7, kXcr0 & ~0x40ull}, Path::Avx2},
    {"ZMM16-31 not saved", {kLeaf1, kLeaf7, kXcr0 & ~0x80ull}, kWithoutHighZmm},
    {"only the YMM state saved", {kLeaf1, kLeaf7, 0x7}, Path::Avx2},
    {"ZMM state saved, YMM not", {kLeaf1, kLeaf7, kXcr0 & ~0x4ull}, Path::Sse2},
};

}  // namespace dispatch

inline void dispatch_rule(orvane_cases::Outcome &out) {
  for (const dispatch::FeatureCase &c : dispatch::kFeatureCases) {
    const std::string got = orvane::path_name(orvane::best_path_for(c.features));
    out.expect(got == orvane::path_name(c.expected),
               std::string(c.what) + ": " + got + ", not " + orvane::path_name(c.expected));
  }
}
#endif

// Every path's table in its place, with every kernel of the paths this
// build has.
inline void path_tables(orvane_cases::Outcome &out) {
  for (int p = 0; p < orvane::kPathCount; ++p) {
    const orvane::Path path = static_cast<orvane::Path>(p);
    const std::string name = orvane::path_name(path);
    out.expect(orvane::path_table(path).path == path, name + ": the table of another path");
    out.expect(orvane::table_complete(path), name + ": a kernel missing from its table");
  }
}

}  // namespace orvane_paths

#endif
