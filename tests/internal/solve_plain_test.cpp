// The elimination loop of LSolve directly: the column order it chooses,
// which the solution alone does not show.
#include <cstdint>
#include <vector>

#include "reference/solve.h"
#include "test_support.h"

namespace {

using namespace orvane;
using namespace orvane_test;

TEST(LSolvePlain, PivotSearchKeepsTheLeftmostOfEqualMagnitudes) {
  struct Case {
    const char *what;
    std::vector<double> w;  // column-major
    std::vector<std::int32_t> ord;
  };
  const Case cases[] = {
      {"rows (1, -1), (1, 1): no exchange", {1, 1, -1, 1}, {0, 1}},
      {"rows (-2, 2), (1, 1): no exchange", {-2, 1, 2, 1}, {0, 1}},
      {"rows (1, 2), (3, 4): column 1", {1, 3, 2, 4}, {1, 0}},
      {"rows (NaN, 2), (1, 0): column 1", {kNaN, 1, 2, 0}, {1, 0}},
      // Rows (1, 3, -3), (0, 1, 0), (0, 0, 1): step 0 takes column 1, the
      // first of the two threes; step 1 then sees row (-1/3, 1) and takes
      // column 2.
      {"3 x 3", {1, 0, 0, 3, 1, 0, -3, 0, 1}, {1, 2, 0}},
  };
  for (const Case &c : cases) {
    std::vector<double> w = c.w, b(c.ord.size(), 1.0), u(c.ord.size()), x(c.ord.size());
    std::vector<std::int32_t> ord(c.ord.size(), -1);
    EXPECT_TRUE(lsolve_plain(w.data(), static_cast<std::int64_t>(ord.size()), ord.data(),
                             b.data(), u.data(), x.data()))
        << c.what;
    EXPECT_EQ(ord, c.ord) << c.what;
  }
}

}  // namespace
