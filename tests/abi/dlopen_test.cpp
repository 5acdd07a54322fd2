// A host that knows only the library's file: load it with dlopen, resolve
// every exported routine by name, call a few.
#include <dlfcn.h>


#include "ORVANE.h"
#include "orvane_routines.h"
#include "test_support.h"

namespace {

using orvane_test::notices_of;
using orvane_test::notice;

class DlopenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    handle_ = dlopen(ORVANE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
  }
  void TearDown() override {
    if (handle_ != nullptr) {
      EXPECT_EQ(dlclose(handle_), 0);
    }
  }
  template <typename F>
  F resolve(const char *name) {
    return reinterpret_cast<F>(dlsym(handle_, name));
  }
  void *handle_ = nullptr;
};

TEST_F(DlopenTest, ResolvesEveryRoutineOfTheHeader) {
  const char *names[] = {
#define ORVANE_ROUTINE_NAME(ordinal, name, bytes) #name,
      ORVANE_ROUTINES(ORVANE_ROUTINE_NAME)
#undef ORVANE_ROUTINE_NAME
  };
  for (const char *name : names) EXPECT_NE(dlsym(handle_, name), nullptr) << name;
  for (const char *name : {"MsgErrore", "DllEntryPoint", "DLL_Instance"})
    EXPECT_EQ(dlsym(handle_, name), nullptr) << name << " must stay internal";
}

TEST_F(DlopenTest, CallsThroughResolvedAddresses) {
  auto vini = resolve<decltype(&VIni)>("VIni");
  auto vprod = resolve<decltype(&VProd)>("VProd");
  auto mcpy = resolve<decltype(&MCpy)>("MCpy");
  ASSERT_TRUE(vini && vprod && mcpy);

  double v[4];
  vini(v, 4, 0.0, 3.0);
  EXPECT_EQ(vprod(v, v, 4), 14.0);

  double m[4] = {1, 2, 3, 4};
  char flag[] = "N";
  EXPECT_THAT(notices_of([&] { mcpy(flag, 1.0, m, 2, 2, m); }),
              ::testing::ElementsAre(notice(orvane_test::kSameArrayText)));
}

}  // namespace
