// The modal notice on Linux, in MessageBoxA's role.
//
// With a person at a terminal (standard input and standard error both
// terminals) the notice is drawn on the controlling terminal and the calling
// thread waits until Enter is pressed.  Anywhere else (a service, CI, a test
// harness capturing standard error) nobody could answer, so the notice is one
// line "DLL_Error: <text>" on standard error and the call returns at once.
// Requiring both streams to be terminals means that a harness that captures
// either one can never hang on a notice.
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/platform.h"

namespace orvane {
namespace {

void write_all(int fd, const char *data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// One writev, so that lines of notices from several threads do not mix.
void write_notice_line(const char *text, const char *caption) {
  char separator[] = ": ";
  char newline[] = "\n";
  iovec parts[] = {
      {const_cast<char *>(caption), std::strlen(caption)},
      {separator, 2},
      {const_cast<char *>(text), std::strlen(text)},
      {newline, 1},
  };
  ssize_t n;
  do {
    n = ::writev(STDERR_FILENO, parts, 4);
  } while (n < 0 && errno == EINTR);
}

bool has_person_at_terminal() {
  return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1;
}

void append(char *box, std::size_t &used, std::size_t capacity,
            const char *text, std::size_t n) {
  if (n > capacity - used) n = capacity - used;
  std::memcpy(box + used, text, n);
  used += n;
}

void append_repeated(char *box, std::size_t &used, std::size_t capacity,
                     char c, std::size_t n) {
  while (n-- > 0 && used < capacity) box[used++] = c;
}

// Draws the notice as a box and blocks until a line is entered (or the
// terminal goes away).
void show_on_terminal(int tty, const char *text, const char *caption) {
  constexpr std::size_t kCapacity = 2048;
  constexpr std::size_t kTextWidth = 64;
  char box[kCapacity];
  std::size_t used = 0;
  std::size_t text_len = std::strlen(text);
  if (text_len > kTextWidth) text_len = kTextWidth;
  std::size_t caption_len = std::strlen(caption);
  if (caption_len > kTextWidth) caption_len = kTextWidth;
  const std::size_t inner = kTextWidth + 10;  // "  (X)  " + text + margin

  append(box, used, kCapacity, "\n+- ", 4);
  append(box, used, kCapacity, caption, caption_len);
  append(box, used, kCapacity, " ", 1);
  append_repeated(box, used, kCapacity, '-', inner - caption_len - 2);
  append(box, used, kCapacity, "+\n|", 3);
  append_repeated(box, used, kCapacity, ' ', inner);
  append(box, used, kCapacity, "|\n|  (X)  ", 10);
  append(box, used, kCapacity, text, text_len);
  append_repeated(box, used, kCapacity, ' ', inner - 7 - text_len);
  append(box, used, kCapacity, "|\n|", 3);
  append_repeated(box, used, kCapacity, ' ', inner);
  append(box, used, kCapacity, "|\n|", 3);
  append_repeated(box, used, kCapacity, ' ', (inner - 6) / 2);
  append(box, used, kCapacity, "[ OK ]", 6);
  append_repeated(box, used, kCapacity, ' ', inner - 6 - (inner - 6) / 2);
  append(box, used, kCapacity, "|\n+", 3);
  append_repeated(box, used, kCapacity, '-', inner);
  append(box, used, kCapacity, "+\n  Press Enter to continue. ", 28);
  write_all(tty, box, used);

  char c;
  for (;;) {
    ssize_t n = ::read(tty, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || c == '\n' || c == '\r') break;
  }
  write_all(tty, "\n", 1);
}

}  // namespace

void platform_show_notice(const char *text, const char *caption) {
  if (has_person_at_terminal()) {
    int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty >= 0) {
      show_on_terminal(tty, text, caption);
      ::close(tty);
      return;
    }
  }
  write_notice_line(text, caption);
}

}  // namespace orvane
