#include "test_support.h"

#include <poll.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define ORVANE_TEST_SANITIZED 1
#endif

#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>

namespace orvane_test {

std::vector<std::string> notices_of(const std::function<void()> &call) {
  std::fflush(stderr);
  std::FILE *sink = std::tmpfile();
  if (sink == nullptr) {
    ADD_FAILURE() << "no temporary file for standard error";
    return {};
  }
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(::fileno(sink), STDERR_FILENO);
#ifdef ORVANE_TEST_SANITIZED
  // A sanitizer report raised inside the call must reach the real standard
  // error, not vanish into the capture with the dying process.
  __sanitizer_set_report_fd(reinterpret_cast<void *>(static_cast<std::intptr_t>(saved)));
#endif
  call();
  std::fflush(stderr);
#ifdef ORVANE_TEST_SANITIZED
  __sanitizer_set_report_fd(reinterpret_cast<void *>(static_cast<std::intptr_t>(STDERR_FILENO)));
#endif
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);

  std::rewind(sink);
  std::string text;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, sink)) > 0) text.append(buffer, n);
  std::fclose(sink);

  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool read_until(int fd, std::string &seen, const std::string &wanted) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (seen.find(wanted) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[512];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

std::vector<double> sample(std::size_t n, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  std::vector<double> v(n);
  for (double &x : v) x = dist(gen);
  return v;
}

}  // namespace orvane_test
