// The per-path tables, and the blocking derived from the caches and the
// tile shape.
#include <cstdint>

#include "dispatch_paths.h"
#include "kernels/path_table.h"
#include "test_support.h"

namespace {

using namespace orvane;

TEST(PathTables, NameEveryKernelOfEveryPathTheBuildHas) {
  orvane_cases::Outcome out;
  orvane_paths::path_tables(out);
  EXPECT_THAT(out.failures(), ::testing::IsEmpty());
}

TEST(PathTables, BlockingFollowsTheCachesAndTheTile) {
  const CacheShares zen5 = {16, 24, 12}, zen3 = {36, 18, 6}, small = {9, 18, 3};
  const struct {
    const char *what;
    int mr, nr;
    CacheShares shares;
    CacheSizes caches;
    Blocking expected;
  } cases[] = {
      // B's panel, A's block and B's block in their shares of L1d, L2 and
      // L3, each in whole tiles; the held block about 512 x 512.
      {"24 x 8, Zen 5", 24, 8, zen5, {48 << 10, 1 << 20, 32 << 20}, {240, 256, 4096, 480, 512}},
      {"8 x 6, Zen 3", 8, 6, zen3, {32 << 10, 512 << 10, 32 << 20}, {48, 512, 1020, 480, 510}},
      {"8 x 6, Zen 5", 8, 6, zen3, {48 << 10, 1 << 20, 32 << 20}, {96, 512, 1020, 480, 510}},
      {"4 x 3, Zen 3", 4, 3, small, {32 << 10, 512 << 10, 32 << 20}, {96, 256, 1023, 480, 510}},
      {"nothing reported", 8, 6, zen3, {0, 0, 0}, {48, 512, 252, 480, 252}},
      // Tiny caches keep at least 64 steps and one tile; huge ones stay
      // within the bounds that size the work memory.
      {"tiny caches", 24, 8, zen5, {1024, 4096, 8192}, {24, 64, 8, 504, 8}},
      {"huge caches", 4, 4, zen3, {1 << 20, 64 << 20, 1 << 30}, {1024, 512, 4096, 1024, 512}},
  };
  for (const auto &c : cases) {
    const Blocking b = blocking_for(c.mr, c.nr, c.shares, c.caches);
    EXPECT_EQ(b.mc, c.expected.mc) << c.what;
    EXPECT_EQ(b.kc, c.expected.kc) << c.what;
    EXPECT_EQ(b.nc, c.expected.nc) << c.what;
    EXPECT_EQ(b.mb, c.expected.mb) << c.what;
    EXPECT_EQ(b.nb, c.expected.nb) << c.what;
  }
  const CacheSizes here = cache_sizes();
  std::printf("caches reported: L1d %lld, L2 %lld, L3 %lld bytes\n",
              static_cast<long long>(here.l1d), static_cast<long long>(here.l2),
              static_cast<long long>(here.l3));
  const Blocking best = default_blocking(best_path());
  std::printf("blocking of %s: mc %lld, kc %lld, nc %lld\n", path_name(best_path()),
              static_cast<long long>(best.mc), static_cast<long long>(best.kc),
              static_cast<long long>(best.nc));
}

}  // namespace
