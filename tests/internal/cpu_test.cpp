// The kernel path: chosen once from the CPU, and selectable by the tests.
#include <cstdint>

#include "kernels/cpu.h"
#include "test_support.h"

namespace {

using namespace orvane;

TEST(KernelPath, StartsAtTheBestPathAndCanBeSelected) {
  EXPECT_EQ(kernel_path(), best_path());
  EXPECT_TRUE(path_available(Path::Plain));
  EXPECT_TRUE(path_available(Path::Portable));
  EXPECT_TRUE(path_available(best_path()));
  for (int p = 0; p < kPathCount; ++p) {
    const Path path = static_cast<Path>(p);
    const Path before = kernel_path();
    EXPECT_EQ(select_path(path), path_available(path)) << path_name(path);
    EXPECT_EQ(kernel_path(), path_available(path) ? path : before) << path_name(path);
  }
  select_path(best_path());
  std::printf("best kernel path on this machine: %s\n", path_name(best_path()));
}

#if defined(__x86_64__) || defined(__i386__)
// Leaf 1 ECX.
constexpr std::uint32_t kOsxsave = 1u << 27, kAvx = 1u << 28;
constexpr std::uint32_t kLeaf1 = kOsxsave | kAvx | (1u << 0) | (1u << 19) | (1u << 20);
// Leaf 7 EBX: AVX2 5, AVX512F 16, DQ 17, BW 30, VL 31 (BMI1 3, BMI2 8 as
// a real CPU reports them beside).
constexpr std::uint32_t kAvx2 = 1u << 5, kF = 1u << 16, kDq = 1u << 17, kBw = 1u << 30,
                        kVl = 1u << 31, kBmi = (1u << 3) | (1u << 8);
constexpr std::uint32_t kLeaf7 = kBmi | kAvx2 | kF | kDq | kBw | kVl;
// XCR0: x87 0, SSE 1, AVX 2, opmask 5, ZMM upper halves 6, ZMM16-31 7.
constexpr std::uint64_t kXcr0 = 0x1 | 0x2 | 0x4 | 0x20 | 0x40 | 0x80;

constexpr Path kWithZmm = Path::Avx512;

struct FeatureCase {
  const char *what;
  CpuFeatures features;
  Path expected;
};

const FeatureCase kFeatureCases[] = {
    {"nothing beyond the baseline", {0, 0, 0x3}, Path::Sse2},
    {"everything", {kLeaf1, kLeaf7, kXcr0}, kWithZmm},
    {"everything, XCR0 with further state bits", {kLeaf1, kLeaf7, kXcr0 | 0x2e8}, kWithZmm},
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
    {"AVX-512F and DQ without VL and BW", {kLeaf1, kBmi | kAvx2 | kF | kDq, kXcr0}, kWithZmm},
    {"opmask state not saved", {kLeaf1, kLeaf7, kXcr0 & ~0x20ull}, Path::Avx2},
    {"ZMM upper halves not saved", {kLeaf1, kLeaf7, kXcr0 & ~0x40ull}, Path::Avx2},
    {"ZMM16-31 not saved", {kLeaf1, kLeaf7, kXcr0 & ~0x80ull}, Path::Avx2},
    {"only the YMM state saved", {kLeaf1, kLeaf7, 0x7}, Path::Avx2},
    {"ZMM state saved, YMM not", {kLeaf1, kLeaf7, kXcr0 & ~0x4ull}, Path::Sse2},
};

TEST(KernelPath, IsChosenFromTheCpuAndTheStateTheOsSaves) {
  for (const FeatureCase &c : kFeatureCases)
    EXPECT_EQ(path_name(best_path_for(c.features)), std::string(path_name(c.expected))) << c.what;
}
#endif

}  // namespace
