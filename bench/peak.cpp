// The core's clock and double-precision peak: on their own, so that the
// product's parts (product_parts.cpp) can name the peak without the peers.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>

#include "bench.h"
#include "kernels/cpu.h"
#include "kernels/tuning.h"

namespace bench {

double measure_clock() {
#if defined(__x86_64__) || defined(__aarch64__)
  constexpr std::int64_t kSteps = 1 << 22;  // of 16 additions: about 20 ms
  double best = 0.0;
  for (int run = 0; run < 7; ++run) {
    std::uint64_t x = 0;
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < kSteps; ++i) {
      // Each addition waits for the one before: one a cycle.  The loop's
      // own count and branch run beside them on other units.
#if defined(__x86_64__)
#define ORVANE_ADD4 "add $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\t"
#else
#define ORVANE_ADD4 "add %0, %0, #1\n\tadd %0, %0, #1\n\tadd %0, %0, #1\n\tadd %0, %0, #1\n\t"
#endif
      asm volatile(ORVANE_ADD4 ORVANE_ADD4 ORVANE_ADD4 ORVANE_ADD4 : "+r"(x));
#undef ORVANE_ADD4
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::max(best, 16.0 * kSteps / took.count());
  }
  return best;
#else
  return std::nan("");
#endif
}

orvane::Path library_path(const orvane::CpuFeatures &f) {
#if defined(__x86_64__)
  if (orvane::runs_avx512(f)) return orvane::Path::Avx512;
  if (orvane::runs_avx2(f)) return orvane::Path::Avx2;
  return orvane::Path::Sse2;
#else
  (void)f;
  return orvane::Path::Portable;
#endif
}

Peak peak_at(double clock_hz) {
  const orvane::CpuFeatures f = orvane::cpu_features();
  const orvane::Path path = library_path(f);
  const int lanes = path == orvane::Path::Avx512 ? 8 : path == orvane::Path::Avx2 ? 4 : 2;
  Peak peak{clock_hz, 0.0, ""};
  const bool zen3 = &orvane::tuning_for(f) == &orvane::zen3_tuning();
  if (f.vendor == orvane::Vendor::Amd && f.family == 0x19 && !zen3) {
    // Zen 4 runs AVX-512 on 256-bit pipes, two passes an instruction.
    peak.flops_per_cycle = 16;
    peak.basis = "Zen 4: two 256-bit multiply (or FMA) pipes and two add pipes";
  } else {
    peak.flops_per_cycle = 2.0 * 2.0 * lanes;
    const std::string bits = std::to_string(64 * lanes);
    peak.basis = "two " + bits + "-bit FMA pipes, or two multiply and two add pipes (" +
                 (zen3 ? std::string("Zen 3") : f.vendor == orvane::Vendor::Amd && f.family == 0x1a
                                                    ? std::string("Zen 5")
                                                    : std::string("assumed for this CPU")) +
                 ")";
  }
  return peak;
}

}  // namespace bench
