#include <cstring>

#include "ORVANE.h"
#include "frame/operand.h"
#include "frame/overlap.h"
#include "kernels/path_table.h"
#include "reference/matrix.h"

using namespace orvane;

namespace {

// The same pass with each run of zeros between two values written by
// memset (all bytes zero is 0.0).  The runs only write, so how memset
// orders its stores cannot matter; each value is still read from pdVet
// after everything before it in storage order is written and before
// anything after it, as in the loop.
void mini_runs(double *m, std::int64_t rows, std::int64_t cols, const double *diag) {
  const std::int64_t count = rows * cols;
  std::int64_t done = 0;
  for (std::int64_t next = 0; next < count; next += rows + 1) {
    std::memset(m + done, 0, static_cast<std::size_t>(next - done) * sizeof(double));
    copy_bits(&m[next], &diag[next / rows]);
    done = next + 1;
  }
  std::memset(m + done, 0, static_cast<std::size_t>(count - done) * sizeof(double));
}

// When pdVet shares no byte with the matrix nothing the pass writes can
// change what it reads, so the order of the writes no longer matters: one
// memset of the whole matrix, then the values.  Faster than a memset per
// run on large matrices (3x at 4000 x 4000): one long run of stores instead
// of thousands of short ones.
void mini_whole(double *m, std::int64_t rows, std::int64_t cols, const double *diag) {
  const std::int64_t count = rows * cols;
  std::memset(m, 0, static_cast<std::size_t>(count) * sizeof(double));
  for (std::int64_t next = 0; next < count; next += rows + 1)
    copy_bits(&m[next], &diag[next / rows]);
}

}  // namespace

void ORVANE_CALL MIni(double *pdMat, int32_t wNumR, int32_t wNumC,
                      const double *pdVet) {
  const std::int64_t rows = count_of(wNumR), cols = count_of(wNumC);
  // Below the tuning's number of rows the runs are too short for memset to
  // pay.
  const Kernels k = kernels();
  if (!k.plain() && rows >= k.tuning->mini_runs_from && cols > 0) {
    // pdVet is read at indices below cols.
    const std::int64_t bytes = static_cast<std::int64_t>(sizeof(double)) * rows * cols;
    if (disjoint(pdMat, bytes, pdVet, static_cast<std::int64_t>(sizeof(double)) * cols))
      mini_whole(pdMat, rows, cols, pdVet);
    else
      mini_runs(pdMat, rows, cols, pdVet);
  } else
    mini_plain(pdMat, rows, cols, pdVet);
}
