// The library's two module-wide values under many threads: the kernel path,
// decided by whichever thread asks first, and DLL_Instance, refreshed by a
// loader notification while other threads report.  Run under
// ThreadSanitizer in the build-tsan tree.
#include <thread>

#include "frame/frame.h"
#include "kernels/path_table.h"
#include "test_support.h"

namespace {

using namespace orvane;
using namespace orvane_test;

// Each test runs in a process of its own under ctest, so this is the
// process's first choice of the path.
TEST(SharedValues, FirstChoiceOfThePathFromManyThreadsAgrees) {
  std::vector<Path> seen(16);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < seen.size(); ++t)
    threads.emplace_back([&seen, t] { seen[t] = kernel_path(); });
  for (auto &th : threads) th.join();
  for (Path p : seen) EXPECT_EQ(p, best_path());
}

TEST(SharedValues, NotificationsWhileOtherThreadsReport) {
  const ModuleHandle module = DLL_Instance.load();
  const std::vector<std::string> lines = notices_of([module] {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([module, t] {
        for (int i = 0; i < 100; ++i) {
          if (t % 2 == 0)
            EXPECT_EQ(DllEntryPoint(module, kThreadAttach, nullptr), 1);
          else
            MsgErrore(ErrDimension);
        }
      });
    for (auto &th : threads) th.join();
  });
  EXPECT_EQ(lines, std::vector<std::string>(400, notice(kDimensionText)));
  EXPECT_EQ(DLL_Instance.load(), module);
}

}  // namespace
