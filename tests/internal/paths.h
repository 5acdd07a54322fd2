// Runs a test once on every kernel path: the plain loops, the portable
// kernels and each instruction set's kernels.  A path this machine cannot
// run is reported as skipped, with the reason.
#ifndef ORVANE_TEST_ON_EVERY_PATH_H
#define ORVANE_TEST_ON_EVERY_PATH_H

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kernels/path_table.h"

namespace orvane {
// A path prints as its name, not as the bytes of the enum.
inline void PrintTo(Path p, std::ostream *os) { *os << path_name(p); }
}  // namespace orvane

namespace orvane_test {

class OnEveryPath : public ::testing::TestWithParam<orvane::Path> {
 protected:
  void SetUp() override {
    if (!orvane::select_path(GetParam()))
      GTEST_SKIP() << "path " << orvane::path_name(GetParam())
                   << " is not available on this CPU and OS";
  }
  void TearDown() override { orvane::select_path(orvane::best_path()); }
};

inline std::string path_label(const ::testing::TestParamInfo<orvane::Path> &info) {
  return orvane::path_name(info.param);
}

// Every path from `first` on, in the order of Path: a new path is tested
// without a list to edit.
inline std::vector<orvane::Path> paths_from(orvane::Path first) {
  std::vector<orvane::Path> paths;
  for (int p = static_cast<int>(first); p < orvane::kPathCount; ++p)
    paths.push_back(static_cast<orvane::Path>(p));
  return paths;
}

}  // namespace orvane_test

// Instantiates the TEST_P tests of `fixture` (derived from OnEveryPath)
// for every path.
#define ORVANE_ON_EVERY_PATH(fixture)                                                   \
  INSTANTIATE_TEST_SUITE_P(Paths, fixture,                                             \
                           ::testing::ValuesIn(::orvane_test::paths_from(orvane::Path::Plain)), \
                           ::orvane_test::path_label)

#endif
