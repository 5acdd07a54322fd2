// libxsmm's kernels for small products, generated for each shape when the
// row is made, as a libxsmm user keeps the kernel of a shape it calls often.
#include <libxsmm.h>

#include <cstdlib>
#include <string>
#include <type_traits>

#include "peers.h"

namespace peers {

static_assert(std::is_same_v<XsmmKernel, libxsmm_dmmfunction>,
              "the kernel is called through libxsmm's own type");

XsmmKernel xsmm_kernel(int m, int n, int k) {
  static const bool ready = (libxsmm_init(), true);
  (void)ready;
  const double alpha = 1.0, beta = 0.0;
  const int flags = LIBXSMM_GEMM_FLAG_NONE;
  return libxsmm_dmmdispatch(m, n, k, nullptr, nullptr, nullptr, &alpha, &beta, &flags, nullptr);
}

std::string xsmm_description() {
  const char *forced = std::getenv("LIBXSMM_TARGET");
  return std::string(LIBXSMM_VERSION) + ", code generated for " + libxsmm_get_target_arch() +
         (forced != nullptr ? std::string(" (LIBXSMM_TARGET=") + forced + ")"
                            : std::string(" (its own choice)")) +
         ", 'N' only";
}

}  // namespace peers
