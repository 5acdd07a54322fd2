#include "kernels/tuning.h"

#include <algorithm>

namespace orvane {
namespace {

// The shares of each set's tile, in 48ths, in the order of Path.  On Zen 3
// (32 KiB L1d, 512 KiB L2, 32 MiB L3) the SSE2, AVX2 and portable tiles'
// give the blocking measured best there: kc 512, mc 48, nc 1020 on x86-64
// (B's panel in 3/4 of L1d, A's block in 3/8 of L2, B's block in 1/8 of
// L3); kc 256, mc 96, nc 1020 for the 32-bit tiles, which their few
// accumulators bind.  The AVX-512 tile's were measured on Zen 5 (48 KiB
// L1d, 1 MiB L2): kc 256 and mc 240, B's panel in 1/3 of L1d and A's
// block in 1/2 of L2; on Zen 5's AVX2 path kc 224-512 with mc 48-192 were
// within noise of each other, so the AVX2 tile keeps Zen 3's.  The NEON
// tile (8 x 6, as AVX2's on x86-64) takes the AVX2 tile's shares, not
// measured: no ARM machine was at hand.
#if defined(__i386__)
constexpr CacheShares kSharesOfEachTile[kPathCount] = {
    {12, 18, 3}, {12, 18, 3}, {9, 18, 3}, {18, 18, 3}, {16, 24, 12}, {36, 18, 6}};
#else
constexpr CacheShares kSharesOfEachTile[kPathCount] = {
    {36, 18, 6}, {36, 18, 6}, {36, 18, 6}, {36, 18, 6}, {16, 24, 12}, {36, 18, 6}};
#endif

// The crossovers were measured on Zen 3, one thread, with the routines'
// own work memory; Zen 5 was measured only for the AVX-512 blocking above
// and takes Zen 3's crossovers, as does every CPU nobody measured, AArch64
// cores among them.
constexpr Tuning with_name(const char *name) {
  Tuning t{};
  t.name = name;
  for (int p = 0; p < kPathCount; ++p) t.shares[p] = kSharesOfEachTile[p];
  t.vector_fast_from = 16;
  t.matrix_fast_from = 64;
  t.stream_from = std::int64_t{1} << 20;
  t.transpose_stream_from = std::int64_t{1} << 22;
  t.scan_from = 32;
  t.mini_runs_from = 16;
  t.direct_max_elements = 32 * 32;
  t.direct_max_a_elements = 32768;
  // LSolve on Zen 3: the steps through the kernels from order 12 (below
  // it their calls cost more than the vectors win: their time over the
  // plain loop's 1.1 at 9, 0.93 at 12, 0.8 at 16), the blocked form from
  // order 100 (its time over the steps': 1.2-1.3 at 32-48, 1.1 at 80-88,
  // 1.0-1.1 at 96-104, 0.9 at 112).
  t.steps_min_order = 12;
  t.blocked_min_order = 100;
  t.elimination_chunk_rows = 256;
  return t;
}

constexpr Tuning kZen3 = with_name("zen3");
constexpr Tuning kZen5 = with_name("zen5");
constexpr Tuning kDefault = with_name("default");
// Every AArch64 CPU: nothing measured, Zen 3's crossovers and the shares
// above.
constexpr Tuning kAarch64 = with_name("aarch64");

// The CPUs each measured row is for: a vendor, a family and a range of
// models, as CPUID leaf 1 reports them.
struct Row {
  Vendor vendor;
  int family, model_from, model_to;
  const Tuning *tuning;
};
constexpr Row kRows[] = {
    // Zen 3 and Zen 3+: Milan, Vermeer, Rembrandt, Cezanne (family 19h;
    // its other models are Zen 4).
    {Vendor::Amd, 0x19, 0x00, 0x0f, &kZen3},
    {Vendor::Amd, 0x19, 0x20, 0x2f, &kZen3},
    {Vendor::Amd, 0x19, 0x40, 0x5f, &kZen3},
    // Zen 5: every model of family 1Ah.
    {Vendor::Amd, 0x1a, 0x00, 0xff, &kZen5},
};

std::int64_t at_least(std::int64_t x, std::int64_t low) { return x < low ? low : x; }

}  // namespace

const Tuning &zen3_tuning() { return kZen3; }
const Tuning &zen5_tuning() { return kZen5; }
const Tuning &default_tuning() { return kDefault; }
const Tuning &aarch64_tuning() { return kAarch64; }

const Tuning &tuning_for(const CpuFeatures &cpu) {
#if defined(__aarch64__)
  (void)cpu;
  return kAarch64;
#else
  for (const Row &r : kRows)
    if (cpu.vendor == r.vendor && cpu.family == r.family && cpu.model >= r.model_from &&
        cpu.model <= r.model_to)
      return *r.tuning;
  return kDefault;
#endif
}

Blocking blocking_for(int tile_rows, int tile_cols, const CacheShares &shares,
                      const CacheSizes &caches) {
  const std::int64_t mr = at_least(tile_rows, 1), nr = at_least(tile_cols, 1);
  const std::int64_t l1 = caches.l1d > 0 ? caches.l1d : 32 << 10;
  const std::int64_t l2 = caches.l2 > 0 ? caches.l2 : 512 << 10;
  const std::int64_t l3 = caches.l3 > 0 ? caches.l3 : 8 << 20;
  constexpr std::int64_t kDouble = sizeof(double);
  const std::int64_t kc =
      std::clamp<std::int64_t>(l1 * shares.l1 / 48 / (nr * kDouble) / 16 * 16, 64, 512);
  const std::int64_t mc =
      at_least(std::min<std::int64_t>(l2 * shares.l2 / 48 / (kc * kDouble), 1024) / mr * mr, mr);
  const std::int64_t nc =
      at_least(std::min<std::int64_t>(l3 * shares.l3 / 48 / (kc * kDouble), 4096) / nr * nr, nr);
  // The held partial sums: about 512 x 512 (2 MiB), whole blocks of mc
  // rows and of tile columns.
  const std::int64_t mb = at_least(512 / mc, 1) * mc;
  const std::int64_t nb = std::min(nc, at_least(512 / nr, 1) * nr);
  return {mc, kc, nc, mb, nb};
}

}  // namespace orvane
