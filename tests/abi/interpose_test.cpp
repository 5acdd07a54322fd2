// A host with functions of its own under the names of the routines the
// library calls internally.  Built twice: linked against the shared library
// the usual way, and as a -rdynamic program that loads it with dlopen.  In
// both the dynamic linker resolves these names to the host first, and the
// library's own calls must still reach its own routines.
#include <dlfcn.h>

#include <atomic>
#include <cmath>

#include "ORVANE.h"
#include "test_support.h"

namespace {
std::atomic<int> host_calls{0};

void scribble(double *to, std::int64_t n) {
  ++host_calls;
  for (std::int64_t i = 0; i < n; ++i) to[i] = 666.0;
}
}  // namespace

// The host's functions: they count their calls and write nonsense.
extern "C" {
void ORVANE_CALL VCpy(double, const double *, double *pdDest, int32_t wDim) {
  scribble(pdDest, wDim);
}
void ORVANE_CALL VSum(double, const double *, int32_t wDim, double *pdVetB) {
  scribble(pdVetB, wDim);
}
void ORVANE_CALL MCpy(const char *, double, const double *, int32_t wDim1, int32_t wDim2,
                      double *pdDest) {
  scribble(pdDest, std::int64_t{wDim1} * wDim2);
}
void ORVANE_CALL MMMul(const char *, double, const double *, int32_t wDimAR, int32_t wDimAC,
                       const double *, int32_t wDimBC, double, double *pdDest) {
  scribble(pdDest, std::int64_t{wDimAR > wDimAC ? wDimAR : wDimAC} * wDimBC);
}
void ORVANE_CALL MVMul(const char *, double, const double *, int32_t wDimR, int32_t wDimC,
                       const double *, double, double *pdDest) {
  scribble(pdDest, wDimR > wDimC ? wDimR : wDimC);
}
void ORVANE_CALL LSolve(const char *, const double *, int32_t wDim, double *pdDest) {
  scribble(pdDest, wDim);
}
}

namespace {

using namespace orvane_test;
using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::Pointwise;

class Interposed : public ::testing::Test {
 protected:
  void SetUp() override {
    handle_ = dlopen(ORVANE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
    host_calls = 0;
  }
  void TearDown() override {
    EXPECT_EQ(host_calls, 0) << "the library called the host's functions";
    if (handle_ != nullptr) dlclose(handle_);
  }
  // The library's own definition of `name`.
  template <typename F>
  F own(const char *name) {
    void *address = dlsym(handle_, name);
    EXPECT_NE(address, nullptr) << name;
    return reinterpret_cast<F>(address);
  }
  void *handle_ = nullptr;
};

// The setup is only a test if the global lookup finds the host's functions.
TEST_F(Interposed, TheDynamicLinkerSeesTheHostFirst) {
  for (const char *name : {"VCpy", "VSum", "MCpy", "MMMul", "MVMul", "LSolve"}) {
    EXPECT_NE(dlsym(RTLD_DEFAULT, name), nullptr) << name;
    EXPECT_NE(dlsym(RTLD_DEFAULT, name), dlsym(handle_, name)) << name;
  }
#ifdef ORVANE_LINKED_HOST
  // Linked the usual way: the other routines come from the library.
  EXPECT_EQ(reinterpret_cast<void *>(&VNorm1), dlsym(handle_, "VNorm1"));
#endif
}

TEST_F(Interposed, InternalCallsStayInTheLibrary) {
  double a[4] = {1, 2, 3, 4}, d[4] = {0, 0, 0, 0};
  own<decltype(&::MCpy)>("MCpy")("N", 2.0, a, 2, 2, d);  // through VCpy
  EXPECT_THAT(d, ElementsAre(2, 4, 6, 8));

  own<decltype(&::MSum)>("MSum")("N", 1.0, a, 2, 2, d);  // through VSum
  EXPECT_THAT(d, ElementsAre(3, 6, 9, 12));

  double x[2] = {1, 2}, y[2] = {3, 5}, outer[4];
  own<decltype(&::VProdT)>("VProdT")(1.0, x, 2, y, 2, outer);  // a VCpy per column
  EXPECT_THAT(outer, ElementsAre(3, 6, 5, 10));

  double m[4] = {2, 0, 0, 4}, b[2] = {2, 4};
  own<decltype(&::LSolve)>("LSolve")("T", m, 2, b);  // through MCpy
  EXPECT_THAT(b, ElementsAre(1, 1));

  // Interpolation copies through VCpy; least squares forms the normal
  // equations with MMMul and MVMul.  Both fit t^2 + 1.
  double t[4] = {0, 1, 2, 3}, v[4] = {1, 2, 5, 10}, p[3];
  auto fit = own<decltype(&::LPolyFit)>("LPolyFit");
  fit(t, v, 3, p, 2);
  EXPECT_THAT(p, ElementsAre(1, 0, 1));
  fit(t, v, 4, p, 2);
  EXPECT_THAT(p, Pointwise(DoubleNear(1e-12), {1.0, 0.0, 1.0}));
}

}  // namespace
