// A host linking the static library that defines names the library uses
// internally: the C names here, and C++ functions in the global namespace
// in static_host_names.cpp.  It must link without a clash, and the library
// must keep to its own definitions.
#include <cstdint>

#include "ORVANE.h"
#include "test_support.h"

int static_host_calls = 0;

extern "C" {
void *DLL_Instance = &static_host_calls;
void MsgErrore(std::int32_t) { ++static_host_calls; }
int DllEntryPoint(void *, std::uint32_t, void *) { return ++static_host_calls; }
void vcpy_plain(double *to, std::int64_t n) {
  ++static_host_calls;
  for (std::int64_t i = 0; i < n; ++i) to[i] = 666.0;
}
void lsolve_plain() { ++static_host_calls; }
void solve_system() { ++static_host_calls; }
void kernel_path() { ++static_host_calls; }
}

namespace {

using namespace orvane_test;
using ::testing::ElementsAre;

TEST(StaticHost, OwnNamesAndTheLibraryLiveSideBySide) {
  double a[4] = {1, 2, 3, 4}, d[4];
  MCpy("N", 1.0, a, 2, 2, d);
  EXPECT_THAT(d, ElementsAre(1, 2, 3, 4));
  double m[4] = {2, 0, 0, 4}, b[2] = {2, 4};
  LSolve("N", m, 2, b);
  EXPECT_THAT(b, ElementsAre(1, 1));
  // The library's reporter, with its own table.
  double singular[4] = {0, 0, 0, 0};
  EXPECT_THAT(notices_of([&] { LSolve("N", singular, 2, b); }),
              ElementsAre(notice(kSingularText)));
  EXPECT_THAT(notices_of([&] { LSolve("N", nullptr, INT32_MAX, b); }),
              ElementsAre(notice(kNoMemoryText)));
  EXPECT_EQ(static_host_calls, 0) << "the library called one of the host's functions";
  EXPECT_EQ(DLL_Instance, &static_host_calls) << "the library wrote the host's variable";
}

}  // namespace
