// The kernel sets' tables, the tuning chosen for a CPU, and the blocking
// derived from the caches and the tile shape.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "dispatch_paths.h"
#include "kernels/path_table.h"
#include "kernels/tuning.h"
#include "test_support.h"

namespace {

using namespace orvane;

TEST(PathTables, NameEveryKernelOfEveryPathTheBuildHas) {
  orvane_cases::Outcome out;
  orvane_paths::path_tables(out);
  EXPECT_THAT(out.failures(), ::testing::IsEmpty());
}

TEST(PathTables, GiveEachSetTheDocumentedBlockingOfEachTuning) {
  orvane_cases::Outcome out;
  orvane_paths::documented_blocking(out);
  EXPECT_THAT(out.failures(), ::testing::IsEmpty());
}

TEST(Tuning, IsChosenFromTheVendorFamilyAndModel) {
  const struct {
    const char *what;
    Vendor vendor;
    int family, model;
    const Tuning &expected;
  } cases[] = {
      {"Zen 3 Milan (EPYC 7003)", Vendor::Amd, 0x19, 0x01, zen3_tuning()},
      {"Zen 3 Vermeer (Ryzen 5000)", Vendor::Amd, 0x19, 0x21, zen3_tuning()},
      {"Zen 3+ Rembrandt", Vendor::Amd, 0x19, 0x44, zen3_tuning()},
      {"Zen 3 Cezanne", Vendor::Amd, 0x19, 0x50, zen3_tuning()},
      {"Zen 4 Genoa, not measured", Vendor::Amd, 0x19, 0x11, default_tuning()},
      {"Zen 4 Raphael, not measured", Vendor::Amd, 0x19, 0x61, default_tuning()},
      {"Zen 5 Turin (EPYC family 26 model 2)", Vendor::Amd, 0x1a, 0x02, zen5_tuning()},
      {"Zen 5 Granite Ridge", Vendor::Amd, 0x1a, 0x44, zen5_tuning()},
      {"Zen 2, not measured", Vendor::Amd, 0x17, 0x31, default_tuning()},
      {"Hygon, family 18h", Vendor::Hygon, 0x18, 0x01, default_tuning()},
      {"an Intel CPU with Zen 3's numbers", Vendor::Intel, 0x19, 0x01, default_tuning()},
      {"an unknown vendor", Vendor::Other, 0x1a, 0x02, default_tuning()},
  };
  for (const auto &c : cases) {
    const CpuFeatures f = {c.vendor, c.family, c.model, 0, 0, 0, 0};
#if defined(__aarch64__)
    // An AArch64 build has its one row, whatever the CPU's description.
    EXPECT_STREQ(tuning_for(f).name, aarch64_tuning().name) << c.what;
#else
    EXPECT_STREQ(tuning_for(f).name, c.expected.name) << c.what;
#endif
  }
  const CpuFeatures here = cpu_features();
  std::printf("this CPU: vendor %d, family %#x, model %#x: the %s tuning\n",
              static_cast<int>(here.vendor), here.family, here.model, tuning_for(here).name);
}

TEST(Tuning, KeepsEveryCrossoverWithinItsKernelsBounds) {
  for (const Tuning *t : {&zen3_tuning(), &zen5_tuning(), &default_tuning(), &aarch64_tuning()}) {
    EXPECT_GE(t->vector_fast_from, 1) << t->name;
    EXPECT_GE(t->steps_min_order, 1) << t->name;
    EXPECT_GE(t->blocked_min_order, std::max<std::int64_t>(2, t->steps_min_order)) << t->name;
    EXPECT_GT(t->elimination_chunk_rows, 0) << t->name;
  }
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
  const Blocking best = default_blocking(kernels());
  std::printf("blocking of %s: mc %lld, kc %lld, nc %lld\n", path_name(best_path()),
              static_cast<long long>(best.mc), static_cast<long long>(best.kc),
              static_cast<long long>(best.nc));
}

// The size sysfs gives a cache of this level and type ("Data",
// "Unified"), in bytes; -1 where it lists none.
std::int64_t sysfs_cache(int level, const std::string &type) {
  for (int index = 0; index < 16; ++index) {
    const std::string dir = "/sys/devices/system/cpu/cpu0/cache/index" + std::to_string(index);
    std::ifstream level_file(dir + "/level"), type_file(dir + "/type"), size_file(dir + "/size");
    int l = 0;
    std::string t, size;
    if (!(level_file >> l) || !(type_file >> t) || !(size_file >> size)) break;
    if (l != level || t != type) continue;
    std::int64_t bytes = std::stoll(size);
    if (size.back() == 'K') bytes <<= 10;
    if (size.back() == 'M') bytes <<= 20;
    return bytes;
  }
  return -1;
}

// The reader decodes what the kernel's own cache description decodes from
// the same CPUID leaves: a mistake in the decoding (the ways without their
// +1, two levels swapped) would change the blocking and only the speed.
TEST(CacheSizes, AgreeWithWhatTheOsReports) {
  const CacheSizes here = cache_sizes();
  std::printf("caches reported: L1d %lld, L2 %lld, L3 %lld bytes\n",
              static_cast<long long>(here.l1d), static_cast<long long>(here.l2),
              static_cast<long long>(here.l3));
  const std::int64_t l1d = sysfs_cache(1, "Data"), l2 = sysfs_cache(2, "Unified"),
                     l3 = sysfs_cache(3, "Unified");
  if (l1d < 0 && l2 < 0 && l3 < 0) GTEST_SKIP() << "the OS describes no cache here";
  if (l1d >= 0) {
    EXPECT_EQ(here.l1d, l1d);
  }
  if (l2 >= 0) {
    EXPECT_EQ(here.l2, l2);
  }
  if (l3 >= 0) {
    EXPECT_EQ(here.l3, l3);
  }
}

}  // namespace
