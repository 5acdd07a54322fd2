// Every acquisition of work memory refused in turn, through the allocation
// seam: a refused named work array gives its notice once and leaves every
// array as it was, a refused packing buffer makes the routine fall back to
// its plain loop with the same bits, nothing stays acquired, and the next
// call with memory works.
#include <functional>

#include "ORVANE.h"
#include "frame/workspace.h"
#include "paths.h"
#include "test_support.h"

namespace {

using namespace orvane;
using namespace orvane_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Arrays = std::vector<std::vector<double>>;

// A call and every array it is given, inputs included.
struct Request {
  const char *name;
  bool needs_work;  // acquires at least one work array on every path
  Arrays arrays;
  std::function<void(Arrays &)> run;
};

std::vector<std::vector<std::uint64_t>> bits_of(const Arrays &arrays) {
  std::vector<std::vector<std::uint64_t>> out;
  for (const auto &a : arrays) out.push_back(bits(a));
  return out;
}

std::vector<double> filled(std::size_t n, double value) { return std::vector<double>(n, value); }

// Shapes past the block edges of the fast kernels, and small ones.
std::vector<Request> requests() {
  std::vector<Request> r;
  auto mmmul = [&r](const char *name, const char *flag, int rows, int inner, int cols,
                    double beta) {
    const bool t = flag[0] == 'T';
    const int ar = t ? inner : rows, ac = t ? rows : inner;
    r.push_back({name, !t,
                 {sample(std::size_t(ar) * ac, 1), sample(std::size_t(inner) * cols, 2),
                  beta == 0.0 ? filled(std::size_t(rows) * cols, kNaN)
                              : sample(std::size_t(rows) * cols, 3)},
                 [=](Arrays &a) {
                   MMMul(flag, 1.25, a[0].data(), ar, ac, a[1].data(), cols,
                         beta, a[2].data());
                 }});
  };
  mmmul("MMMulSmall", "N", 3, 4, 2, 0.0);
  mmmul("MMMulLarge", "N", 100, 260, 40, 1.5);
  mmmul("MMMulTransposed", "T", 70, 90, 30, 0.0);
  auto lsolve = [&r](const char *name, const char *flag, int n) {
    r.push_back({name, true, {sample(std::size_t(n) * n, 4), sample(n, 5)}, [=](Arrays &a) {
                   LSolve(flag, a[0].data(), n, a[1].data());
                 }});
  };
  lsolve("LSolveSmall", "N", 3);
  lsolve("LSolveTransposed", "T", 40);
  lsolve("LSolveLarge", "N", 150);
  auto fit = [&r](const char *name, int points, int degree) {
    r.push_back({name, true, {sample(points, 6), sample(points, 7), filled(degree + 1, kSentinel)},
                 [=](Arrays &a) { LPolyFit(a[0].data(), a[1].data(), points, a[2].data(), degree); }});
  };
  fit("LPolyFitInterpolation", 6, 5);
  fit("LPolyFitLeastSquares", 60, 4);
  return r;
}

class WorkFaults : public OnEveryPath {
 protected:
  void TearDown() override {
    disarm_work_seam();
    OnEveryPath::TearDown();
  }
};

TEST_P(WorkFaults, EachAcquisitionRefusedInTurn) {
  for (const Request &req : requests()) {
    SCOPED_TRACE(req.name);
    Arrays expected = req.arrays;
    ASSERT_THAT(notices_of([&] { req.run(expected); }), IsEmpty());

    Arrays counted = req.arrays;
    arm_work_seam(0);
    req.run(counted);
    const WorkCounts clean = work_counts();
    disarm_work_seam();
    EXPECT_EQ(clean.live, 0);
    EXPECT_EQ(bits_of(counted), bits_of(expected));
    if (req.needs_work) {
      EXPECT_GE(clean.acquisitions, 1);
    }

    for (std::int64_t i = 1; i <= clean.acquisitions; ++i) {
      SCOPED_TRACE("acquisition " + std::to_string(i) + " of " +
                   std::to_string(clean.acquisitions) + " refused");
      Arrays a = req.arrays;
      arm_work_seam(i);
      const std::vector<std::string> lines = notices_of([&] { req.run(a); });
      const WorkCounts refused = work_counts();
      disarm_work_seam();
      EXPECT_EQ(refused.live, 0) << "work memory still held";
      if (lines.empty()) {
        EXPECT_NE(GetParam(), Path::Plain) << "the plain loops acquire only named work arrays";
        EXPECT_EQ(bits_of(a), bits_of(expected)) << "the fallback changed the result";
      } else {
        EXPECT_THAT(lines, ElementsAre(notice(kNoMemoryText)));
        EXPECT_EQ(bits_of(a), bits_of(req.arrays)) << "written before the refusal";
      }
      Arrays again = req.arrays;
      EXPECT_THAT(notices_of([&] { req.run(again); }), IsEmpty());
      EXPECT_EQ(bits_of(again), bits_of(expected));
    }
  }
}

ORVANE_ON_EVERY_PATH(WorkFaults);

TEST(WorkSeam, DisarmedItRefusesNothing) {
  arm_work_seam(1);
  disarm_work_seam();
  double a[4] = {2, 0, 0, 4}, b[2] = {2, 4};
  EXPECT_THAT(notices_of([&] { LSolve("N", a, 2, b); }), IsEmpty());
  EXPECT_THAT(b, ElementsAre(1.0, 1.0));
}

}  // namespace
