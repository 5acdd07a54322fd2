// Shared helpers of the test suites: the five notices as a user reads them,
// capture of the notices a call shows, and comparison of doubles by their
// bits.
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

namespace orvane_test {

// The texts are written out here on purpose rather than taken from the
// library's table: the tests check the table, not restate it.
inline const std::string kFlagText = "Only 'T' or 'N' flag allowed !";
inline const std::string kSameArrayText = "Destination and source array can't be the same !";
inline const std::string kDegreeText = "Polynomial degree too large with this number of data !";
inline const std::string kDimensionText = "Dimension of array is incompatible !";
inline const std::string kSingularText = "Matrix is singular or bad scaled !";
inline const std::string kNoMemoryText = "Not enough memory for the work arrays !";

// A notice as the library prints it when nobody is at a terminal.
inline std::string notice(const std::string &text) { return "DLL_Error: " + text; }

// Runs `call` with standard error captured (so no notice can wait for a
// person) and returns the lines it printed.
std::vector<std::string> notices_of(const std::function<void()> &call);

inline std::vector<std::uint64_t> bits(const std::vector<double> &v) {
  std::vector<std::uint64_t> out;
  out.reserve(v.size());
  for (double x : v) out.push_back(bits(x));
  return out;
}

// The routines take the flag as char * but never write through it.
inline char *flag(const char *text) { return const_cast<char *>(text); }

// Fills the parts of an array a routine must leave alone.
inline const double kSentinel = -777.25;

// Fills with values that are neither small integers nor repeated, so that a
// wrong index shows.
std::vector<double> sample(std::size_t n, unsigned seed = 1);

}  // namespace orvane_test

#define EXPECT_SAME_BITS(expected, actual) \
  EXPECT_EQ(::orvane_test::bits(expected), ::orvane_test::bits(actual))

#endif
