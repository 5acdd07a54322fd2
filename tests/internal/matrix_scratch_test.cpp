// The scratch column of the untransposed MMMul when the heap refuses it.
// On a 64-bit host even the largest column MMMul can ask for (INT32_MAX
// doubles, 16 GiB) may well be granted, so the refusal cannot be provoked
// reliably through the exported routine; a work array whose request can
// never be met stands in for an exhausted heap on the same path.
#include "frame/workspace.h"
#include "matrix/mmmul.h"
#include "test_support.h"

namespace {

using namespace orvane;
using namespace orvane_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(MMMulScratch, RefusedColumnIsReportedAndNothingIsWritten) {
  const WorkArray<double> refused(-1);  // no heap can meet this request
  ASSERT_FALSE(refused);
  double a[] = {1, 2, 3, 4}, b[] = {1, 0, 0, 1};
  for (double beta : {0.0, 1.0}) {
    std::vector<double> dest = {kPayloadNaN, kNegZero, 3, 4};
    const std::vector<double> before = dest;
    EXPECT_THAT(notices_of([&] {
                  mmmul_with_scratch(1.0, a, 2, 2, b, 2, beta, dest.data(), refused);
                }),
                ElementsAre(notice(kNoMemoryText)));
    EXPECT_EQ(bits(dest), bits(before));
  }
}

// The plain loop's use of the column: the kernels (the direct product
// takes a product this small) leave it alone.
TEST(MMMulScratch, GrantedColumnIsLeftClearedForTheNextColumn) {
  const WorkArray<double> tmp(2);
  ASSERT_TRUE(tmp);
  tmp[0] = kNaN;  // whatever the heap handed out is cleared first
  tmp[1] = 5.0;
  double a[] = {1, 2, 3, 4}, b[] = {1, 0, 0, 1}, dest[4];
  ASSERT_TRUE(select_path(Path::Plain));
  EXPECT_THAT(notices_of([&] { mmmul_with_scratch(1.0, a, 2, 2, b, 2, 0.0, dest, tmp); }),
              IsEmpty());
  select_path(best_path());
  EXPECT_THAT(dest, ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(tmp[0], 0.0);
  EXPECT_EQ(tmp[1], 0.0);
}

}  // namespace
