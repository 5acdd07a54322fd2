// The modal notice on Linux, in MessageBoxA's role.
//
// With a person at a terminal (standard input and standard error both
// terminals) the notice is drawn on standard error and the calling thread
// waits until Enter is pressed on standard input.  No descriptor of its own
// is opened for it: a thread cancelled while it waits (the wait is a
// cancellation point) runs no code of ours on the way out, and would leave
// such a descriptor open for good.  Anywhere else (a service, CI, a test
// harness capturing standard error) nobody could answer, so the notice is one
// line "DLL_Error: <text>" on standard error and the call returns at once.
// Requiring both streams to be terminals means that a harness that captures
// either one can never hang on a notice.
//
// Standard error may be anything the host was started with, and the notice
// must never hurt the host through it:
// - The line goes out in one write() of at most PIPE_BUF bytes.  Pipes and
//   FIFOs take such a write whole or not at all, AF_UNIX stream sockets take
//   a line this short in one piece as well, and Linux's local file systems
//   write a regular file under its inode lock, so notices from many threads
//   (or processes) never mix inside a line without any lock of ours.  Only
//   where the channel itself may take part of a write (a terminal, a TCP
//   socket, a file reaching its size limit) is the rest written after it,
//   and there another writer's bytes may come between.
// - A full channel that does not block (EAGAIN) is waited for with poll, a
//   second in all; a short write is finished.  The line is dropped when the
//   channel is gone (EPIPE, ECONNRESET, EFBIG, EBADF, EIO...) or stays full.
// - SIGPIPE (a reader or peer gone) and SIGXFSZ (a file at RLIMIT_FSIZE),
//   whose default actions end the host, are blocked in the calling thread
//   around our writes.  A signal our write raised is taken back with
//   sigtimedwait before the mask is restored, unless one was already
//   pending, into which ours merged; so the host's mask, handlers and
//   pending signals are as they were.
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/platform.h"

namespace orvane {
namespace {

// How long a notice waits, in all, for a channel that is momentarily full.
constexpr std::int64_t kFullChannelWaitMs = 1000;

std::int64_t now_ms() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t{t.tv_sec} * 1000 + t.tv_nsec / 1000000;
}

// Waits until `fd` can take more or `deadline` passes; false when time is up.
bool wait_until_writable(int fd, std::int64_t deadline) {
  for (;;) {
    const std::int64_t left = deadline - now_ms();
    if (left <= 0) return false;
    pollfd p{fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready > 0) return true;  // writable, or gone: the next write says which
    if (ready == 0 || errno != EINTR) return false;
  }
}

// Removes a pending `sig` that our write raised; one that was pending before
// is the host's, and ours merged into it.
void take_back(int sig, const sigset_t &pending_before) {
  if (sigismember(&pending_before, sig) == 1) return;
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  const timespec at_once{0, 0};
  while (::sigtimedwait(&only, nullptr, &at_once) < 0 && errno == EINTR) {
  }
}

// Writes all of `data` to `fd` (see the top of the file), leaving the
// host's signals as they were.
void write_quietly(int fd, const char *data, std::size_t size) {
  sigset_t quiet, saved, pending;
  sigemptyset(&quiet);
  sigaddset(&quiet, SIGPIPE);
  sigaddset(&quiet, SIGXFSZ);
  ::pthread_sigmask(SIG_BLOCK, &quiet, &saved);

  std::int64_t deadline = -1;
  int error = 0;
  while (size > 0) {
    sigpending(&pending);
    const ssize_t n = ::write(fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
      continue;
    }
    error = n == 0 ? EAGAIN : errno;
    if (error == EINTR) continue;
    if (error != EAGAIN) break;
    if (deadline < 0) deadline = now_ms() + kFullChannelWaitMs;
    if (!wait_until_writable(fd, deadline)) break;
  }
  if (error == EPIPE) take_back(SIGPIPE, pending);
  if (error == EFBIG) take_back(SIGXFSZ, pending);
  ::pthread_sigmask(SIG_SETMASK, &saved, nullptr);
}

void append(char *buffer, std::size_t &used, std::size_t capacity,
            const char *text, std::size_t n) {
  if (n > capacity - used) n = capacity - used;
  std::memcpy(buffer + used, text, n);
  used += n;
}

// "<caption>: <text>" and a newline, in one write.
void write_notice_line(const char *text, const char *caption) {
  constexpr std::size_t kCapacity = 256;
  static_assert(kCapacity <= PIPE_BUF, "a line must reach a pipe in one piece");
  char line[kCapacity];
  std::size_t used = 0;
  append(line, used, kCapacity - 1, caption, std::strlen(caption));
  append(line, used, kCapacity - 1, ": ", 2);
  append(line, used, kCapacity - 1, text, std::strlen(text));
  line[used++] = '\n';
  write_quietly(STDERR_FILENO, line, used);
}

// A literal's characters without its terminating zero, counted by the
// compiler rather than by hand.
template <std::size_t N>
void append_literal(char *buffer, std::size_t &used, std::size_t capacity,
                    const char (&text)[N]) {
  append(buffer, used, capacity, text, N - 1);
}

bool has_person_at_terminal() {
  return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1;
}

void append_repeated(char *box, std::size_t &used, std::size_t capacity,
                     char c, std::size_t n) {
  while (n-- > 0 && used < capacity) box[used++] = c;
}

// Blocks until Enter is pressed on `in`, or the terminal goes away (end of
// input, hangup, EIO).  It polls before each read so that a terminal the
// host put in non-canonical mode with VMIN 0, where read() returns at once
// with nothing, still waits; the terminal's settings stay as the host left
// them.
void wait_for_enter(int in) {
  for (;;) {
    pollfd p{in, POLLIN, 0};
    if (::poll(&p, 1, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return;
    char c;
    const ssize_t n = ::read(in, &c, 1);
    if (n > 0) {
      if (c == '\n' || c == '\r') return;
      continue;
    }
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return;
    }
    // Nothing read although poll saw input: the end of input in canonical
    // mode; in non-canonical mode another reader was quicker.
    termios mode{};
    if (::tcgetattr(in, &mode) != 0 || (mode.c_lflag & ICANON) != 0) return;
  }
}

// Draws the notice as a box and blocks until it is dismissed.
void show_on_terminal(int in, int out, const char *text, const char *caption) {
  constexpr std::size_t kCapacity = 2048;
  constexpr std::size_t kTextWidth = 64;
  char box[kCapacity];
  std::size_t used = 0;
  std::size_t text_len = std::strlen(text);
  if (text_len > kTextWidth) text_len = kTextWidth;
  std::size_t caption_len = std::strlen(caption);
  if (caption_len > kTextWidth) caption_len = kTextWidth;
  // Every line is inner + 2 columns wide: the top one is "+- " + caption +
  // " " + dashes + "+".
  const std::size_t inner = kTextWidth + 10;  // "  (X)  " + text + margin

  append_literal(box, used, kCapacity, "\n+- ");
  append(box, used, kCapacity, caption, caption_len);
  append_literal(box, used, kCapacity, " ");
  append_repeated(box, used, kCapacity, '-', inner - caption_len - 3);
  append_literal(box, used, kCapacity, "+\n|");
  append_repeated(box, used, kCapacity, ' ', inner);
  append_literal(box, used, kCapacity, "|\n|  (X)  ");
  append(box, used, kCapacity, text, text_len);
  append_repeated(box, used, kCapacity, ' ', inner - 7 - text_len);
  append_literal(box, used, kCapacity, "|\n|");
  append_repeated(box, used, kCapacity, ' ', inner);
  append_literal(box, used, kCapacity, "|\n|");
  append_repeated(box, used, kCapacity, ' ', (inner - 6) / 2);
  append_literal(box, used, kCapacity, "[ OK ]");
  append_repeated(box, used, kCapacity, ' ', inner - 6 - (inner - 6) / 2);
  append_literal(box, used, kCapacity, "|\n+");
  append_repeated(box, used, kCapacity, '-', inner);
  append_literal(box, used, kCapacity, "+\n  Press Enter to continue. ");
  write_quietly(out, box, used);
  wait_for_enter(in);
  write_quietly(out, "\n", 1);
}

}  // namespace

void platform_show_notice(const char *text, const char *caption) {
  if (has_person_at_terminal()) {
    show_on_terminal(STDIN_FILENO, STDERR_FILENO, text, caption);
    return;
  }
  write_notice_line(text, caption);
}

}  // namespace orvane
