// The library loaded and unloaded many times, and used in children forked
// while another thread of the parent is inside it.
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "ORVANE.h"
#include "test_support.h"

namespace {

using namespace orvane_test;
using ::testing::ElementsAre;

struct Library {
  explicit Library(void *h)
      : handle(h),
        vini(get<decltype(&::VIni)>("VIni")),
        vprod(get<decltype(&::VProd)>("VProd")),
        mmmul(get<decltype(&::MMMul)>("MMMul")),
        lsolve(get<decltype(&::LSolve)>("LSolve")),
        mcpy(get<decltype(&::MCpy)>("MCpy")) {}
  template <typename F>
  F get(const char *name) {
    return reinterpret_cast<F>(dlsym(handle, name));
  }
  bool complete() const { return vini && vprod && mmmul && lsolve && mcpy; }

  // A few routines on fixed arrays, everything they return or write.
  std::vector<double> work() const {
    std::vector<double> v(64), c(64), m = sample(64, 3), b = sample(8, 4);
    vini(v.data(), 64, -1.0, 1.0);
    std::vector<double> r{vprod(v.data(), m.data(), 64)};
    mmmul("N", 1.5, v.data(), 8, 8, m.data(), 8, 0.0, c.data());
    lsolve("T", m.data(), 8, b.data());
    r.insert(r.end(), c.begin(), c.end());
    r.insert(r.end(), b.begin(), b.end());
    return r;
  }
  // A refusal: the destination must stay as it was.
  bool refuse() const {
    double a[4] = {1, 2, 3, 4};
    mcpy("T", 2.0, a, 2, 2, a);
    return a[0] == 1 && a[1] == 2 && a[2] == 3 && a[3] == 4;
  }

  void *handle;
  decltype(&::VIni) vini;
  decltype(&::VProd) vprod;
  decltype(&::MMMul) mmmul;
  decltype(&::LSolve) lsolve;
  decltype(&::MCpy) mcpy;
};

// What the other end writes until it closes (at most ten seconds, so that a
// child stuck on a lock fails the test instead of hanging it).
std::string read_to_end(int fd) {
  std::string seen;
  read_until(fd, seen, std::string(1, '\0'));
  return seen;
}

void *load() { return dlopen(ORVANE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL); }

TEST(Loading, LoadedAndUnloadedTwoHundredTimes) {
  std::vector<std::uint64_t> first;
  for (int i = 0; i < 200; ++i) {
    SCOPED_TRACE("load " + std::to_string(i));
    const Library lib(load());
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    ASSERT_TRUE(lib.complete());
    const std::vector<std::uint64_t> got = bits(lib.work());
    if (i == 0) first = got;
    EXPECT_EQ(got, first);
    bool untouched = false;
    EXPECT_THAT(notices_of([&] { untouched = lib.refuse(); }), ElementsAre(notice(kSameArrayText)));
    EXPECT_TRUE(untouched);
    ASSERT_EQ(dlclose(lib.handle), 0);
    // Really gone, so the next round loads it afresh.
    void *still = dlopen(ORVANE_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(still, nullptr) << "dlclose left the library loaded";
    if (still != nullptr) dlclose(still);
  }
}

TEST(Loading, UsedInChildrenForkedWhileAThreadIsInside) {
  const Library lib(load());
  ASSERT_NE(lib.handle, nullptr) << dlerror();
  const std::vector<std::uint64_t> want = bits(lib.work());

  std::atomic<bool> stop{false};
  std::atomic<int> parent_mismatches{0};
  std::thread busy([&] {
    while (!stop)
      if (bits(lib.work()) != want) ++parent_mismatches;
  });
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE("child " + std::to_string(i));
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Only this thread lives on in the child; its notice goes to the pipe.
      close(out[0]);
      dup2(out[1], STDERR_FILENO);
      const bool same = bits(lib.work()) == want;
      const bool untouched = lib.refuse();
      _exit(same && untouched ? 0 : 1);
    }
    close(out[1]);
    const std::string seen = read_to_end(out[0]);
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(seen, notice(kSameArrayText) + "\n");
  }
  stop = true;
  busy.join();
  EXPECT_EQ(parent_mismatches, 0);
  bool untouched = false;
  EXPECT_THAT(notices_of([&] { untouched = lib.refuse(); }), ElementsAre(notice(kSameArrayText)));
  EXPECT_TRUE(untouched);
  EXPECT_EQ(dlclose(lib.handle), 0);
}

}  // namespace
