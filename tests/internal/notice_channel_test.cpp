// The notice on channels a host may hand it: standard error as a pipe or a
// socket whose reader is gone, a file at the size limit, a closed
// descriptor, a non-blocking pipe that is full; and the terminal box in the
// modes a host may have set.  Each case runs in a child process, since the
// faults it guards against end or stop the host: the child sets the
// condition up, refuses a request and reports back what it saw.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "ORVANE.h"
#include "frame/frame.h"
#include "test_support.h"

namespace {

using namespace orvane_test;
using Clock = std::chrono::steady_clock;

// ---- child processes --------------------------------------------------------

// Forks a child that runs `body` and exits with status 0.
template <class Body>
pid_t spawn(Body body) {
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  return pid;
}

// Waits for the child, killing it after 30 s; how it ended, as text.
std::string wait_for(pid_t pid) {
  if (pid < 0) return "not started";
  int status = 0;
  auto deadline = Clock::now() + std::chrono::seconds(30);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return "hung, killed";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) return "exited " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status))
    return std::string("killed by ") + strsignal(WTERMSIG(status));
  return "ended oddly";
}

// Everything `fd` gives until its writers are gone (or 30 s pass), read in
// pieces of `piece` bytes with `pause` between them.
std::string read_all(int fd, std::size_t piece = 4096,
                     std::chrono::microseconds pause = std::chrono::microseconds(0)) {
  std::string text;
  std::vector<char> buffer(piece);
  auto deadline = Clock::now() + std::chrono::seconds(30);
  while (Clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    ssize_t n = read(fd, buffer.data(), piece);
    if (n <= 0) break;
    text.append(buffer.data(), static_cast<std::size_t>(n));
    if (pause.count() > 0) std::this_thread::sleep_for(pause);
  }
  return text;
}

std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start) + "<no newline>");
  return lines;
}

// ---- the host's signals -----------------------------------------------------

// What a host can see of its signals: the calling thread's mask, the pending
// set and its handlers of the two signals a write can raise.
struct SignalState {
  sigset_t mask, pending;
  struct sigaction on_pipe, on_size;
};

SignalState signal_state() {
  SignalState s;
  pthread_sigmask(SIG_SETMASK, nullptr, &s.mask);
  sigpending(&s.pending);
  sigaction(SIGPIPE, nullptr, &s.on_pipe);
  sigaction(SIGXFSZ, nullptr, &s.on_size);
  return s;
}

bool same_set(const sigset_t &a, const sigset_t &b) {
  for (int sig = 1; sig < NSIG; ++sig)
    if (sigismember(&a, sig) != sigismember(&b, sig)) return false;
  return true;
}

bool same_action(const struct sigaction &a, const struct sigaction &b) {
  return a.sa_handler == b.sa_handler && a.sa_flags == b.sa_flags &&
         same_set(a.sa_mask, b.sa_mask);
}

bool same(const SignalState &a, const SignalState &b) {
  return same_set(a.mask, b.mask) && same_set(a.pending, b.pending) &&
         same_action(a.on_pipe, b.on_pipe) && same_action(a.on_size, b.on_size);
}

volatile sig_atomic_t handler_runs = 0;
void count_run(int) { handler_runs = handler_runs + 1; }

// How the host has set up SIGPIPE and SIGXFSZ before it calls.
enum class HostSignals { Default, Handled, Blocked, AlreadyPending };

const char *name(HostSignals s) {
  switch (s) {
    case HostSignals::Default: return "default actions";
    case HostSignals::Handled: return "own handlers";
    case HostSignals::Blocked: return "blocked";
    case HostSignals::AlreadyPending: return "blocked and already pending";
  }
  return "?";
}

void set_up(HostSignals s) {
  if (s == HostSignals::Handled) {
    struct sigaction action {};
    action.sa_handler = count_run;
    sigaction(SIGPIPE, &action, nullptr);
    sigaction(SIGXFSZ, &action, nullptr);
  }
  if (s == HostSignals::Blocked || s == HostSignals::AlreadyPending) {
    sigset_t both;
    sigemptyset(&both);
    sigaddset(&both, SIGPIPE);
    sigaddset(&both, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &both, nullptr);
  }
  if (s == HostSignals::AlreadyPending) {
    raise(SIGPIPE);
    raise(SIGXFSZ);
  }
}

// What the child saw of its refused call.
struct Report {
  bool returned = false;
  bool signals_kept = false;
  int handler_runs = -1;
};

// In the child: refuses a request (an unknown flag) and writes the report.
void refuse_and_report(int report_fd) {
  SignalState before = signal_state();
  double source = 1.0, dest = 2.0;
  MCpy(flag("x"), 1.0, &source, 1, 1, &dest);
  Report r{true, same(before, signal_state()), handler_runs};
  (void)!write(report_fd, &r, sizeof r);
}

// ---- channels that are gone -------------------------------------------------

// In the child, each makes standard error a channel that cannot take the line.
void broken_pipe() {
  int p[2];
  if (pipe(p) != 0) _exit(3);
  close(p[0]);
  dup2(p[1], STDERR_FILENO);
  close(p[1]);
}

void peerless_socket() {
  int s[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, s) != 0) _exit(3);
  close(s[1]);
  dup2(s[0], STDERR_FILENO);
  close(s[0]);
}

// A log file the host may grow to 64 bytes, holding 64 - room.
void file_with_room(rlim_t room) {
  std::FILE *log = std::tmpfile();
  if (log == nullptr) _exit(3);
  constexpr rlim_t kLimit = 64;
  std::string filler(kLimit - room, 'f');
  (void)!write(fileno(log), filler.data(), filler.size());
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = kLimit;
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
  dup2(fileno(log), STDERR_FILENO);
}
void full_file() { file_with_room(0); }
void file_nearly_full() { file_with_room(5); }  // the line starts, its rest is refused

void closed_stderr() { close(STDERR_FILENO); }

struct GoneChannel {
  const char *name;
  void (*make)();
};
const GoneChannel kGoneChannels[] = {
    {"pipe without a reader", broken_pipe},
    {"socket without a peer", peerless_socket},
    {"file at its size limit", full_file},
    {"file 5 bytes short of its size limit", file_nearly_full},
    {"closed standard error", closed_stderr},
};

TEST(NoticeChannel, AGoneChannelDropsTheLineAndLeavesTheHostsSignalsAlone) {
  for (const GoneChannel &channel : kGoneChannels) {
    for (HostSignals host : {HostSignals::Default, HostSignals::Handled, HostSignals::Blocked,
                             HostSignals::AlreadyPending}) {
      SCOPED_TRACE(std::string(channel.name) + ", " + name(host));
      int report[2];
      ASSERT_EQ(pipe(report), 0);
      pid_t pid = spawn([&] {
        close(report[0]);
        set_up(host);
        channel.make();
        refuse_and_report(report[1]);
      });
      close(report[1]);
      EXPECT_EQ(wait_for(pid), "exited 0");
      Report r;
      EXPECT_EQ(read(report[0], &r, sizeof r), static_cast<ssize_t>(sizeof r));
      close(report[0]);
      EXPECT_TRUE(r.returned);
      EXPECT_TRUE(r.signals_kept) << "mask, pending signals or handlers changed";
      EXPECT_EQ(r.handler_runs, 0) << "the host's handler saw the library's signal";
    }
  }
}

// ---- channels that are momentarily full ------------------------------------

// Small channels whose write end does not block: {read end, write end}.
bool small_pipe(int ends[2]) {
  if (pipe(ends) != 0) return false;
  (void)fcntl(ends[1], F_SETPIPE_SZ, 4096);  // one page; the default size does as well
  return fcntl(ends[1], F_SETFL, O_NONBLOCK) == 0;
}

bool small_socket(int ends[2]) {
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return false;
  const int smallest = 1;  // the kernel raises it to its minimum
  setsockopt(ends[1], SOL_SOCKET, SO_SNDBUF, &smallest, sizeof smallest);
  return fcntl(ends[1], F_SETFL, O_NONBLOCK) == 0;
}

// A small pipe filled to the brim.
struct FullPipe {
  int read_end = -1, write_end = -1;
  std::string contents;
};

FullPipe full_pipe() {
  FullPipe p;
  int ends[2];
  if (!small_pipe(ends)) return p;
  p.read_end = ends[0];
  p.write_end = ends[1];
  const std::string chunk(512, 'f');
  for (std::size_t piece : {chunk.size(), std::size_t{1}}) {
    ssize_t n;
    while ((n = write(p.write_end, chunk.data(), piece)) > 0)
      p.contents.append(chunk.data(), static_cast<std::size_t>(n));
  }
  return p;
}

// Starts a child whose standard error is the write end of `full`: it
// refuses once and exits.  Returns when the child is about to refuse.
pid_t refuse_into(FullPipe &full) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  pid_t pid = spawn([&] {
    close(ready[0]);
    close(full.read_end);
    dup2(full.write_end, STDERR_FILENO);
    close(full.write_end);
    (void)!write(ready[1], "r", 1);
    orvane::MsgErrore(orvane::ErrDegree);
  });
  close(ready[1]);
  close(full.write_end);
  char c;
  (void)!read(ready[0], &c, 1);
  close(ready[0]);
  return pid;
}

TEST(NoticeChannel, AFullPipeTakesTheLineOnceTheReaderCatchesUp) {
  FullPipe p = full_pipe();
  ASSERT_GE(p.read_end, 0);
  pid_t pid = refuse_into(p);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let it meet the full pipe
  const std::string received = read_all(p.read_end);
  close(p.read_end);
  EXPECT_EQ(wait_for(pid), "exited 0");
  ASSERT_EQ(received.compare(0, p.contents.size(), p.contents), 0) << "the filling was lost";
  EXPECT_EQ(received.substr(p.contents.size()), notice(kDegreeText) + "\n");
}

TEST(NoticeChannel, APipeThatStaysFullDelaysTheHostOnlyBriefly) {
  FullPipe p = full_pipe();
  ASSERT_GE(p.read_end, 0);
  pid_t pid = refuse_into(p);
  EXPECT_EQ(wait_for(pid), "exited 0");  // nobody reads until the child is gone
  const std::string received = read_all(p.read_end);
  ASSERT_EQ(received.compare(0, p.contents.size(), p.contents), 0) << "the filling was lost";
  EXPECT_EQ(received.substr(p.contents.size()), "") << "no part of the line";
  close(p.read_end);
}

TEST(NoticeChannel, ThreadsRefusingIntoAFullChannelEachGiveOneWholeLine) {
  constexpr int kThreads = 16, kEach = 25;
  const char *const texts[] = {kFlagText, kSameArrayText, kDegreeText, kDimensionText,
                               kSingularText};
  std::map<std::string, int> expected;
  for (int t = 0; t < kThreads; ++t) expected[notice(texts[t % 5])] += kEach;

  const struct {
    const char *name;
    bool (*make)(int[2]);
  } channels[] = {{"pipe of one page", small_pipe}, {"socket", small_socket}};
  for (const auto &channel : channels) {
    SCOPED_TRACE(channel.name);
    int ends[2];  // a slow reader keeps the channel full most of the time
    ASSERT_TRUE(channel.make(ends));
    pid_t pid = spawn([&] {
      close(ends[0]);
      dup2(ends[1], STDERR_FILENO);
      close(ends[1]);
      std::vector<std::thread> threads;
      for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
          for (int i = 0; i < kEach; ++i) orvane::MsgErrore(1 + t % 5);
        });
      for (std::thread &th : threads) th.join();
    });
    close(ends[1]);
    const std::string received = read_all(ends[0], 64, std::chrono::microseconds(200));
    close(ends[0]);
    EXPECT_EQ(wait_for(pid), "exited 0");
    std::map<std::string, int> seen;
    for (const std::string &line : lines_of(received)) ++seen[line];
    EXPECT_EQ(seen, expected);
  }
}

// ---- the terminal -----------------------------------------------------------

struct TerminalCase {
  const char *name;
  bool canonical;
  cc_t vmin, vtime;
  const char *dismissal;  // typed by the user; nullptr: the terminal goes away
};
const TerminalCase kTerminalCases[] = {
    {"canonical, Enter", true, 1, 0, "\n"},
    // The first end-of-file key ends the line holding the stray key, the
    // second, on an empty line, is the end of input.
    {"canonical, end of input", true, 1, 0, "\x04\x04"},
    {"raw with VMIN 0, Return", false, 0, 0, "\r"},
    {"raw with VMIN 0 and VTIME 2, Return", false, 0, 2, "\r"},
    {"raw with VMIN 1, Return", false, 1, 0, "\r"},
    {"canonical, terminal closed", true, 1, 0, nullptr},
    {"raw with VMIN 0, terminal closed", false, 0, 0, nullptr},
};

TEST(Notice, AtATerminalWaitsForTheUserInEveryModeAndKeepsTheModeAsItWas) {
  for (const TerminalCase &c : kTerminalCases) {
    SCOPED_TRACE(c.name);
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    std::fflush(nullptr);
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(report[0]);
      signal(SIGHUP, SIG_IGN);  // the host outlives its terminal
      termios mode{};
      tcgetattr(STDIN_FILENO, &mode);
      if (!c.canonical) {
        cfmakeraw(&mode);
        mode.c_cc[VMIN] = c.vmin;
        mode.c_cc[VTIME] = c.vtime;
      }
      tcsetattr(STDIN_FILENO, TCSANOW, &mode);
      termios before{};
      tcgetattr(STDIN_FILENO, &before);
      orvane::MsgErrore(orvane::ErrDegree);
      termios after{};
      tcgetattr(STDIN_FILENO, &after);
      const bool kept = before.c_iflag == after.c_iflag && before.c_oflag == after.c_oflag &&
                        before.c_lflag == after.c_lflag &&
                        std::memcmp(before.c_cc, after.c_cc, sizeof before.c_cc) == 0;
      (void)!write(report[1], kept ? "K" : "C", 1);
      _exit(0);
    }
    close(report[1]);
    std::string seen;
    ASSERT_TRUE(read_until(master, seen, "Press Enter")) << seen;
    EXPECT_THAT(seen, ::testing::HasSubstr("DLL_Error"));
    EXPECT_THAT(seen, ::testing::HasSubstr(kDegreeText));
    EXPECT_THAT(seen, ::testing::HasSubstr("[ OK ]"));

    // Another key, and time, do not dismiss it.
    ASSERT_EQ(write(master, "x", 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "returned before dismissal";

    if (c.dismissal != nullptr) {
      const ssize_t size = static_cast<ssize_t>(std::strlen(c.dismissal));
      ASSERT_EQ(write(master, c.dismissal, static_cast<std::size_t>(size)), size);
      EXPECT_EQ(wait_for(pid), "exited 0");
      char kept = 0;
      EXPECT_EQ(read(report[0], &kept, 1), 1);
      EXPECT_EQ(kept, 'K') << "the terminal's mode changed";
      close(master);
    } else {
      close(master);
      EXPECT_EQ(wait_for(pid), "exited 0");
    }
    close(report[0]);
  }
}

// The box as the user sees it, line by line: every line 76 columns wide,
// the text padded to the right border, the button centred.
std::vector<std::string> box_picture(const std::string &text) {
  const std::string blank = "|" + std::string(74, ' ') + "|";
  return {"+- DLL_Error " + std::string(62, '-') + "+",
          blank,
          "|  (X)  " + text + std::string(67 - text.size(), ' ') + "|",
          blank,
          "|" + std::string(34, ' ') + "[ OK ]" + std::string(34, ' ') + "|",
          "+" + std::string(74, '-') + "+",
          "  Press Enter to continue. "};
}

// What the terminal shows of one box: its lines without the carriage
// returns of the terminal's output processing and without the blank lines
// around it.
std::vector<std::string> screen_lines(const std::string &seen) {
  std::string text;
  for (char ch : seen)
    if (ch != '\r') text += ch;
  std::vector<std::string> lines;
  std::size_t from = text.find_first_not_of('\n');
  while (from != std::string::npos && from < text.size()) {
    const std::size_t end = text.find('\n', from);
    lines.push_back(text.substr(from, end == std::string::npos ? end : end - from));
    from = end == std::string::npos ? end : end + 1;
  }
  return lines;
}

TEST(Notice, AtATerminalDrawsTheWholeBoxOfEveryMessage) {
  const char *const texts[] = {kFlagText, kSameArrayText, kDegreeText, kDimensionText,
                               kSingularText};
  std::fflush(nullptr);
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    termios mode{};
    tcgetattr(STDIN_FILENO, &mode);
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO);  // only the library's output on the screen
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);
    for (int code = 1; code <= 5; ++code) orvane::MsgErrore(code);
    _exit(0);
  }
  for (const char *text : texts) {
    SCOPED_TRACE(text);
    std::string seen;
    ASSERT_TRUE(read_until(master, seen, "Press Enter to continue. ")) << seen;
    const std::vector<std::string> lines = screen_lines(seen);
    EXPECT_EQ(lines, box_picture(text));
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
      EXPECT_EQ(lines[i].size(), 76u) << "line " << i << ": " << lines[i];
    ASSERT_EQ(write(master, "\n", 1), 1);
  }
  EXPECT_EQ(wait_for(pid), "exited 0");
  close(master);
}

}  // namespace
