// The kernel path: chosen once from the CPU, and selectable by the tests.
#include <cstdint>

#include "dispatch_paths.h"
#include "kernels/path_table.h"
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

#if defined(__x86_64__) || defined(__i386__) || defined(__aarch64__)
TEST(KernelPath, IsChosenFromTheCpuAndTheStateTheOsSaves) {
  orvane_cases::Outcome out;
  orvane_paths::dispatch_rule(out);
  EXPECT_THAT(out.failures(), ::testing::IsEmpty());
}
#endif

}  // namespace
