// A thread cancelled while it waits in a notice must leave no work memory
// behind: the library is built without exceptions, so no destructor of its
// own runs on the way out, and whatever it held when the notice began would
// stay acquired.  Each case runs in a child on a terminal, so that the
// notice waits for Enter; the parent sees the box, has the child cancel the
// waiting thread, and reads back what the seam counted.
#include <dirent.h>
#include <pthread.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include <cinttypes>
#include <cstdio>

#include "ORVANE.h"
#include "frame/workspace.h"
#include "test_support.h"

namespace {

using namespace orvane;
using namespace orvane_test;
using ::testing::HasSubstr;

// Singular after one elimination step: row 1 is twice row 0.
void lsolve_singular() {
  double a[9] = {1, 2, 0, 2, 4, 0, 0, 0, 1}, b[3] = {1, 2, 3};
  LSolve("N", a, 3, b);
}
void lsolve_regular() {
  double a[9] = {4, 1, 0, 1, 4, 1, 0, 1, 4}, b[3] = {1, 2, 3};
  LSolve("T", a, 3, b);
}
void interpolation_singular() {  // two equal abscissae
  double t[3] = {1, 1, 2}, y[3] = {1, 2, 3}, p[3];
  LPolyFit(t, y, 3, p, 2);
}
void least_squares_singular() {  // one abscissa for a line
  double t[4] = {2, 2, 2, 2}, y[4] = {1, 2, 3, 4}, p[2];
  LPolyFit(t, y, 4, p, 1);
}
void least_squares_regular() {
  double t[10], y[10], p[3];
  for (int i = 0; i < 10; ++i) t[i] = i, y[i] = 0.5 * i * i - 3;
  LPolyFit(t, y, 10, p, 2);
}
void mmmul_plain_flag() {
  double a[6] = {1, 2, 3, 4, 5, 6}, b[6] = {1, 0, 0, 1, 1, 1}, c[4];
  MMMul("N", 1.0, a, 2, 3, b, 2, 0.0, c);
}

struct Waiting {
  const char *name;
  void (*call)();
  const char *text;
  bool refuse_each;  // the memory notice, after each work array refused in turn
};

const Waiting kWaiting[] = {
    {"LSolveSingular", lsolve_singular, kSingularText, false},
    {"InterpolationSingular", interpolation_singular, kSingularText, false},
    {"LeastSquaresSingular", least_squares_singular, kSingularText, false},
    {"LSolveNoMemory", lsolve_regular, kNoMemoryText, true},
    {"LPolyFitNoMemory", least_squares_regular, kNoMemoryText, true},
    {"MMMulNoMemory", mmmul_plain_flag, kNoMemoryText, true},
};

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer clears its marks on a stack frame when the frame returns
// or an exception passes it, but not when cancellation unwinds it: the
// marks of the cancelled frames stay below this one and would be taken for
// an overflow when the thread's exit reuses that stack.  Clear them here,
// as the unwinding reaches the thread's first frame.
struct ClearStackBelow {
  ~ClearStackBelow() {
    pthread_attr_t attr;
    void *low = nullptr;
    std::size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
    pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    char here;
    __asan_unpoison_memory_region(low, static_cast<std::size_t>(&here - static_cast<char *>(low)));
  }
};
#else
struct ClearStackBelow {};
#endif

void *run_call(void *call) {
  [[maybe_unused]] const ClearStackBelow clear;
  reinterpret_cast<void (*)()>(call)();
  return nullptr;
}

int open_descriptors() {
  DIR *d = opendir("/proc/self/fd");
  if (d == nullptr) return -1;
  int n = 0;
  while (readdir(d) != nullptr) ++n;
  closedir(d);
  return n;
}

// In the child: `call` on a thread of its own, cancelled once the parent
// has seen the notice; then one line of what the seam counted, and whether
// the notice left a descriptor open.
[[noreturn]] void child(const Waiting &w, std::int64_t fail_at, int go) {
  const int descriptors = open_descriptors();
  arm_work_seam(fail_at);
  pthread_t thread;
  if (pthread_create(&thread, nullptr, run_call, reinterpret_cast<void *>(w.call)) != 0) _exit(2);
  char c;
  if (read(go, &c, 1) != 1) _exit(3);
  pthread_cancel(thread);
  void *result = nullptr;
  pthread_join(thread, &result);
  const WorkCounts counts = work_counts();
  char line[128];
  const int n = std::snprintf(line, sizeof line,
                              "<cancelled %d acquired %" PRId64 " live %" PRId64 " fds %d>",
                              result == PTHREAD_CANCELED, counts.acquisitions, counts.live,
                              open_descriptors() - descriptors);
  (void)!write(STDOUT_FILENO, line, static_cast<std::size_t>(n));
  _exit(0);
}

void cancel_in_notice(const Waiting &w, std::int64_t fail_at) {
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(go[1]);
    child(w, fail_at, go[0]);
  }
  close(go[0]);
  std::string seen;
  EXPECT_TRUE(read_until(master, seen, "Press Enter")) << seen;
  EXPECT_THAT(seen, HasSubstr(w.text));
  EXPECT_EQ(write(go[1], "c", 1), 1);
  close(go[1]);
  EXPECT_TRUE(read_until(master, seen, " fds ")) << seen;
  EXPECT_TRUE(read_until(master, seen, ">")) << seen;
  const std::string report = seen.substr(seen.find("<cancelled"));
  long long acquired = -1, live = -1;
  int cancelled = 0, descriptors = -1;
  ASSERT_EQ(std::sscanf(report.c_str(), "<cancelled %d acquired %lld live %lld fds %d>",
                        &cancelled, &acquired, &live, &descriptors),
            4)
      << report;
  EXPECT_EQ(cancelled, 1) << "the thread was not cancelled in the notice";
  EXPECT_GE(acquired, 1) << "no work memory was acquired before the notice";
  EXPECT_EQ(live, 0) << "work arrays left acquired by the cancelled thread";
  EXPECT_EQ(descriptors, 0) << "descriptors left open by the cancelled notice";
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  close(master);
}

TEST(CancelledInNotice, LeavesNoWorkMemory) {
  for (const Waiting &w : kWaiting) {
    SCOPED_TRACE(w.name);
    if (!w.refuse_each) {
      cancel_in_notice(w, 0);
      continue;
    }
    arm_work_seam(0);
    (void)notices_of(w.call);
    const std::int64_t acquisitions = work_counts().acquisitions;
    disarm_work_seam();
    ASSERT_GE(acquisitions, 1);
    for (std::int64_t i = 1; i <= acquisitions; ++i) {
      SCOPED_TRACE("acquisition " + std::to_string(i) + " refused");
      // A refused packing buffer is no notice: the routine falls back.
      arm_work_seam(i);
      const bool noticed = !notices_of(w.call).empty();
      disarm_work_seam();
      if (noticed) cancel_in_notice(w, i);
    }
  }
}

}  // namespace
