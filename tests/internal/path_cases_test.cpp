// Every path case (tests/paths) on every kernel path this machine can run,
// with the machine's tuning and again with a shrunken one, whose
// crossovers and blocks small cases cross.
#include <ostream>
#include <tuple>

#include "all_paths.h"
#include "paths.h"
#include "test_support.h"

namespace orvane_paths {
// A case prints as its name: its bytes hold the addresses of its functions.
void PrintTo(const PathCase &c, std::ostream *os) { *os << c.name; }
}  // namespace orvane_paths

namespace {

using orvane::Path;
using orvane_paths::PathCase;

class PathCases : public ::testing::TestWithParam<std::tuple<PathCase, Path>> {
 protected:
  void TearDown() override {
    orvane::select_path(orvane::best_path());
    orvane::select_tuning(nullptr);
  }

  void run_case() {
    const PathCase c = std::get<0>(GetParam());
    const Path path = std::get<1>(GetParam());
    if (!orvane::path_available(path))
      GTEST_SKIP() << "path " << orvane::path_name(path) << " is not available on this CPU and OS";
    orvane_cases::Outcome out;
    EXPECT_THAT(orvane_test::notices_of([&] { c.run(path, out); }), ::testing::IsEmpty());
    EXPECT_THAT(out.failures(), ::testing::IsEmpty());
  }
};

TEST_P(PathCases, MatchThePlainLoopsBitForBit) { run_case(); }

class ShrunkTuningPathCases : public PathCases {};

TEST_P(ShrunkTuningPathCases, MatchThePlainLoopsBitForBit) {
  static const orvane::Tuning shrunk = orvane_paths::shrunk_tuning();
  orvane::select_tuning(&shrunk);
  run_case();
}

std::string case_label(const ::testing::TestParamInfo<std::tuple<PathCase, Path>> &info) {
  return std::string(std::get<0>(info.param).name) + "_" +
         orvane::path_name(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(
    All, PathCases,
    ::testing::Combine(::testing::ValuesIn(orvane_paths::kPathCases),
                       ::testing::ValuesIn(orvane_test::paths_from(Path::Portable))),
    case_label);
INSTANTIATE_TEST_SUITE_P(
    All, ShrunkTuningPathCases,
    ::testing::Combine(::testing::ValuesIn(orvane_paths::kPathCases),
                       ::testing::ValuesIn(orvane_test::paths_from(Path::Portable))),
    case_label);

}  // namespace
