// LSolve's refusals on every path, with systems large enough for the blocked
// elimination: one notice, the right-hand side as passed, whichever panel
// the refusing step falls in.
#include <cstdint>
#include <random>
#include <vector>

#include "ORVANE.h"
#include "paths.h"
#include "test_support.h"

namespace {

using namespace orvane_test;
using ::testing::ElementsAre;

class LSolveRefusals : public OnEveryPath {};

TEST_P(LSolveRefusals, SingularAtAnyStepGivesOneNoticeAndKeepsTheRightHandSide) {
  const std::int32_t n = 150;
  std::mt19937_64 gen(5);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  std::vector<double> random(static_cast<std::size_t>(n) * n), b(n);
  for (double &x : random) x = dist(gen);
  for (double &x : b) x = dist(gen);
  // A row that is zero (or NaN) from the start takes no step, since every
  // multiplier in it is skipped, and refuses when it becomes the pivot row;
  // the last row refuses at the test of the last diagonal entry.
  struct Case {
    std::int32_t row;
    double value;
  };
  const Case cases[] = {{0, 0.0},   {1, kNegZero}, {63, 0.0},    {64, 0.0},
                        {65, kNaN}, {100, 0.0},    {n - 2, 0.0}, {n - 1, 0.0}};
  for (const Case &c : cases) {
    std::vector<double> a = random, x = b;
    for (std::int32_t col = 0; col < n; ++col)
      a[c.row + static_cast<std::size_t>(n) * col] = c.value;
    char flag[] = "N";
    EXPECT_THAT(notices_of([&] { LSolve(flag, a.data(), n, x.data()); }),
                ElementsAre(notice(kSingularText)))
        << "zero row " << c.row;
    EXPECT_EQ(bits(x), bits(b)) << "zero row " << c.row;
  }
}

ORVANE_ON_EVERY_PATH(LSolveRefusals);

}  // namespace
