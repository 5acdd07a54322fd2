// The cases shared with the hosts of both Windows DLLs (tests/cases), run here
// against the shared library.
#include <ostream>

#include "all_cases.h"
#include "direct_api.h"
#include "test_support.h"

namespace orvane_cases {
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }
void PrintTo(const Refusal &r, std::ostream *os) { *os << r.name; }
}  // namespace orvane_cases

namespace {

using orvane_cases::Case;
using orvane_cases::Outcome;
using orvane_cases::Refusal;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SharedCase : public ::testing::TestWithParam<Case> {};

TEST_P(SharedCase, GivesTheExpectedBits) {
  Outcome out;
  std::vector<std::string> notices =
      orvane_test::notices_of([&] { GetParam().run(orvane_cases::direct_api(), out); });
  EXPECT_THAT(out.failures(), IsEmpty());
  EXPECT_THAT(notices, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(All, SharedCase, ::testing::ValuesIn(orvane_cases::all_cases()),
                         [](const auto &info) { return std::string(info.param.name); });

class SharedRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(SharedRefusal, ShowsItsNoticeOnceAndWritesNothing) {
  Outcome out;
  std::vector<std::string> notices =
      orvane_test::notices_of([&] { GetParam().run(orvane_cases::direct_api(), out); });
  EXPECT_THAT(notices, ElementsAre(orvane_test::notice(GetParam().text)));
  EXPECT_THAT(out.failures(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(All, SharedRefusal, ::testing::ValuesIn(orvane_cases::kRefusals),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
