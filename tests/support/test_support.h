// Shared helpers of the test suites: capture of the notices a call shows,
// and comparison of doubles by their bits.
#ifndef ORVANE_TEST_SUPPORT_H
#define ORVANE_TEST_SUPPORT_H

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "bits.h"
#include "texts.h"

namespace orvane_test {

// A notice as the library prints it when nobody is at a terminal.
inline std::string notice(const std::string &text) { return "DLL_Error: " + text; }

// Runs `call` with standard error captured (so no notice can wait for a
// person) and returns the lines it printed.
std::vector<std::string> notices_of(const std::function<void()> &call);

// Reads from `fd` (a terminal's master side, a pipe) until `wanted` has
// appeared in `seen`, the other side has gone, or ten seconds have passed.
bool read_until(int fd, std::string &seen, const std::string &wanted);

inline std::vector<std::uint64_t> bits(const std::vector<double> &v) {
  std::vector<std::uint64_t> out;
  out.reserve(v.size());
  for (double x : v) out.push_back(bits(x));
  return out;
}

// Fills the parts of an array a routine must leave alone.
inline const double kSentinel = -777.25;

// Fills with values that are neither small integers nor repeated, so that a
// wrong index shows.
std::vector<double> sample(std::size_t n, unsigned seed = 1);

}  // namespace orvane_test

#define EXPECT_SAME_BITS(expected, actual) \
  EXPECT_EQ(::orvane_test::bits(expected), ::orvane_test::bits(actual))

#endif
